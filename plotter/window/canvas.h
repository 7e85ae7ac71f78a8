#pragma once
// The drawing area `plot`: a view of the window's figure, black lines and
// pixels on white, stretched to the area. It turns the figure's primitives
// into pixels and keeps nothing of its own but those pixels, so that the
// figure survives being covered, uncovered or resized: the picture is drawn
// again at the current size from the figure.
//
// All of it runs on the window's thread, where it reads the figure while the
// figure's thread appends to it (see figurepicture.h).
//
// Once a figure is complete (or stopped), the canvas shows a view of it
// that the wheel, a pinch, a drag and the keys zoom and pan; at 1× that is
// the picture above, at any other zoom the view is drawn anew from an index
// of the figure's primitives, one pixel per line and dot.

#include "figureindex.h"
#include "figurepicture.h"
#include "figureview.h"
#include "zoomview.h"

#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>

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

    // The figure is done drawing: index it and take zoom and pan from now on.
    void figureComplete();
    // A figure begins: back to the whole picture, and no zoom until it is done.
    void figureBegins();
    bool isZoomable() const { return m_index != nullptr; }

    const ZoomView &view() const { return m_view; }
    // Clamped; does nothing before figureComplete().
    void setView(const ZoomView &view);
    // By factor around the canvas's middle, as the keys and the menu do.
    void zoomBy(double factor);
    // The picture of the whole figure at the canvas's pixels, as at 1×.
    QImage wholeImage();
    // The view as shown, in a picture of its own of the given pixels.
    QImage viewImage(QSize pixels) const;

    // What one press of + or - does, and a step of an arrow key in pixels.
    static constexpr double KeyZoomFactor = 2;
    static constexpr int ArrowPanPixels = 40;

signals:
    void viewChanged(const zorvane::ZoomView &view);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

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
    // The view's picture at the canvas's pixels, drawn again where the
    // view or the size changed.
    const QImage &zoomedImage();
    void zoomAround(double factor, QPointF at);

    const FigurePicture &m_figure;
    QImage m_image;  // device pixels, drawn anew from the figure when the size changes
    Mark m_drawn;
    QRect m_owed;  // drawn into the image by a paint that did not cover it
    // Shows what is owed a frame after the paint that found it, should
    // nothing show it before.
    static constexpr int OwedFrameMilliseconds = 16;
    QTimer m_owedFrame;

    std::unique_ptr<FigureIndex> m_index;  // of the complete figure; none while it draws
    ZoomView m_view;
    QImage m_zoomed;  // the view's picture, while not at 1×
    ZoomView m_zoomedView;
    std::optional<QPointF> m_dragFrom;  // where the left button went down, then moved to
};

}  // namespace zorvane
