#pragma once
// The drawing area `plot`: a view of the window's figure, black lines and
// pixels on white, stretched to the area. It turns the figure's primitives
// into pixels and keeps nothing of its own but those pixels, so that the
// figure survives being covered, uncovered or resized: the picture is drawn
// again at the current size from the figure.
//
// All of it runs on the window's thread, where it reads the figure while the
// figure's thread appends to it (see figurepicture.h).

#include "figurepicture.h"
#include "figureview.h"

#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <cstddef>

namespace zorvane {

class Canvas : public QWidget, public FigureView {
    Q_OBJECT
public:
    explicit Canvas(const FigurePicture &figure, QWidget *parent = nullptr);

    // Draws what the figure added since into the picture and repaints that
    // part at once.
    void showPending() override;
    // The figure was cleared: the picture starts again from white.
    void restart() override;
    double refreshRate() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // How far the backing image is drawn.
    struct Mark {
        std::size_t layer = 0, segments = 0, dots = 0;
    };

    // Whether the image was made anew (and so is to be shown whole).
    bool ensureImage();
    // Draw what the image does not show yet, from the marks on; the part of
    // the widget that changed, in its own coordinates.
    QRect drawPending();
    QRect drawPendingSegments(const FigurePicture::Layer &layer);
    QRect drawPendingDots(const FigurePicture::Layer &layer);

    const FigurePicture &m_figure;
    QImage m_image;  // device pixels, drawn anew from the figure when the size changes
    Mark m_drawn;
    QRect m_owed;  // drawn into the image by a paint that did not cover it
    // Shows what is owed a frame after the paint that found it, should
    // nothing show it before.
    static constexpr int OwedFrameMilliseconds = 16;
    QTimer m_owedFrame;
};

}  // namespace zorvane
