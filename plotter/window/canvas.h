#pragma once
// The drawing area `plot`: black lines and pixels on white in a square user
// scale. It keeps every primitive it was given, in user units, so that a
// figure survives being covered, uncovered or resized: the picture is redrawn
// at the current size from what was kept.
//
// Threads: a figure draws on a thread of its own. addSegment and addDot may
// be called from one thread (the figure's) while the window's thread paints;
// everything else, setScale and clear included, belongs to the window's
// thread, and setScale and clear are called only while nothing is added.

#include "blocklist.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

namespace zorvane {

class Canvas : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        float x1, y1, x2, y2;
    };
    struct Dot {
        float x, y;
    };
    // What was drawn under one scale, size × size user units. A figure sets
    // its scale before it clears, so there is usually one layer; a scale set
    // without clearing starts another, and the earlier primitives keep their own.
    struct Layer {
        explicit Layer(float size) : scale(size) {}
        float scale;
        BlockList<Segment> segments;
        BlockList<Dot> dots;
    };

    explicit Canvas(QWidget *parent = nullptr);

    // size × size user units across and down, for what is added from now on.
    void setScale(float size);
    void clear();
    void addSegment(float x1, float y1, float x2, float y2);
    void addDot(float x, float y);
    // Draws what was added since into the picture and repaints that part at once.
    void showPending();

    // What the canvas keeps, to read on the window's thread (saving, copying,
    // printing): the layers in the order they were drawn, each with its scale,
    // its segments and its dots, all in user units, as exact as they were
    // handed over. While a figure draws, each list reads as far as the figure
    // has drawn; `for (const Canvas::Dot &dot : canvas.layer(i).dots)` walks
    // what has arrived when the loop starts.
    qsizetype layerCount() const { return qsizetype(m_layers.size()); }
    const Layer &layer(qsizetype index) const { return *m_layers[size_t(index)]; }
    float scale() const { return m_scale; }  // the last one set
    qsizetype segmentCount() const;
    qsizetype dotCount() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // How far the backing image is drawn.
    struct Mark {
        size_t layer = 0, segments = 0, dots = 0;
    };

    // Whether the image was made anew (and so is to be shown whole).
    bool ensureImage();
    // Draw what the image does not show yet, from the marks on; the part of
    // the widget that changed, in its own coordinates.
    QRect drawPending();
    QRect drawPendingSegments(const Layer &layer);
    QRect drawPendingDots(const Layer &layer);

    float m_scale;
    std::vector<std::unique_ptr<Layer>> m_layers;  // never empty
    Layer *m_current;  // the last layer, the one primitives are added to
    QImage m_image;  // device pixels, rebuilt from the layers when the size changes
    Mark m_drawn;
    QRect m_owed;  // drawn into the image by a paint that did not cover it
};

} // namespace zorvane
