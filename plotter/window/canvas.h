#pragma once
// The drawing area `plot`: black lines and pixels on white in a square user
// scale. It keeps every primitive it was given, in user units, so that a
// figure survives being covered, uncovered or resized: the picture is redrawn
// at the current size from what was kept.

#include "blocklist.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace zorvane {

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    // size × size user units across and down, for what is added from now on.
    void setScale(float size);
    void clear();
    void addSegment(float x1, float y1, float x2, float y2);
    void addDot(float x, float y);
    // Draws what was added since into the picture and repaints at once.
    void showPending();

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
        BlockList<Segment> segments;
        BlockList<Dot> dots;
    };
    // How far the backing image is drawn.
    struct Mark {
        size_t layer = 0, segments = 0, dots = 0;
    };

    void ensureImage();
    // Draw what the image does not show yet, from the marks on.
    void drawPending();
    void drawPendingSegments(const Layer &layer);
    void drawPendingDots(const Layer &layer);

    float m_scale;
    std::vector<Layer> m_layers;
    QImage m_image;  // device pixels, rebuilt from the layers when the size changes
    Mark m_drawn;
};

} // namespace zorvane
