#pragma once
// The drawing area `plot`: black lines and pixels on white in a square user
// scale. It keeps every primitive it was given, in user units, so that a
// figure survives being covered, uncovered or resized: the picture is redrawn
// at the current size from what was kept.

#include "engine.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <vector>

namespace zorvane {

class Canvas : public QWidget, public Surface {
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    void setScale(float size) override;
    void clear() override;
    void segment(float x1, float y1, float x2, float y2) override;
    void dot(float x, float y) override;
    // Now: repaint at once; WhenDue: at most once per display frame. Either
    // way the event loop then delivers what is not user input (paints,
    // exposes, resizes), so the window stays drawn while the figure runs.
    void present(Present when) override;

    float scale() const { return m_scale; }
    qsizetype segmentCount() const;
    qsizetype dotCount() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Segment {
        float x1, y1, x2, y2;
    };
    struct Dot {
        float x, y;
    };
    // What was drawn under one scale. A figure sets its scale before it
    // clears, so there is usually one; a scale set without clearing starts
    // another, and the earlier primitives keep their own.
    struct Layer {
        float scale;
        std::vector<Segment> segments;
        std::vector<Dot> dots;
    };
    // How far the backing image is drawn.
    struct Mark {
        size_t layer = 0, segments = 0, dots = 0;
    };

    void ensureImage();
    void drawPending();

    float m_scale;
    std::vector<Layer> m_layers;
    QImage m_image;  // device pixels, rebuilt from the layers when the size changes
    Mark m_drawn;
    QElapsedTimer m_sinceFrame;
};

} // namespace zorvane
