#pragma once
// Which part of a kept figure the canvas shows, and how input moves it.
//
// A view is told in fractions of the canvas, so that it outlives a resize
// and a figure's own scale: (0, 0) is the canvas's top-left corner, (1, 1)
// its bottom-right, and a point of a figure drawn under a scale of S units
// lies at (x / S, y / S). At zoom z the canvas shows a 1/z-wide part of that
// square around the centre, stretched to the canvas's pixels in each
// direction as the whole figure is at 1×, so that 1× is today's picture.

#include <string>

namespace zorvane {

inline constexpr double SmallestZoom = 1;
inline constexpr double LargestZoom = 1000;

// A part of the canvas in its fractions, or of a layer in its units.
struct ViewBox {
    double left, top, right, bottom;
};

struct ZoomView {
    double centreX = 0.5, centreY = 0.5;  // fractions of the canvas
    double zoom = 1;

    bool isWhole() const { return zoom == SmallestZoom; }
    bool operator==(const ZoomView &) const = default;
};

// The view with its zoom in SmallestZoom..LargestZoom and its centre where
// the view stays on the figure's square; anything not a number falls back to
// the whole figure's value. Every function below returns a clamped view.
ZoomView clamped(ZoomView view);

// A view told in a figure's own units, as --view gives it: its centre where
// the figure draws (x, y of a square of the figure's scale) and its zoom.
struct UnitView {
    double x, y, zoom;
};
// The same view in fractions of the canvas, clamped.
ZoomView viewOfUnits(const UnitView &view, double figureScale);

// The part of the canvas the view shows, in its fractions.
ViewBox visibleBox(const ZoomView &view);

// Zoomed by factor around a point given in pixels of a canvas of
// widthPixels × heightPixels: the figure's point under it stays under it,
// unless the edge of the figure or the zoom's range holds the view back.
ZoomView zoomedAround(const ZoomView &view, double factor, double xPixels, double yPixels, double widthPixels,
                      double heightPixels);

// Moved with the hand by a drag of dx, dy pixels: the figure follows the
// pointer by as many pixels at every zoom, as far as the edge allows.
ZoomView pannedBy(const ZoomView &view, double dxPixels, double dyPixels, double widthPixels, double heightPixels);

// From canvas fractions to pixels of a canvas widthPixels × heightPixels
// across at this view, and back.
struct ViewMapping {
    double left, top;       // the fractions at pixel (0, 0)
    double xScale, yScale;  // pixels per fraction

    static ViewMapping of(const ZoomView &view, double widthPixels, double heightPixels);
    double x(double fraction) const { return (fraction - left) * xScale; }
    double y(double fraction) const { return (fraction - top) * yScale; }
};

// The zoom as a German text: "12" at 12×, "1,5" at 1.5×; whole numbers
// from 10× on.
std::string zoomText(double zoom);

// What a screen reader says of a view of a figure drawn under a scale of
// figureScale units: "Ansicht 12-fach, Mitte x 155,0 und y 120,3", the
// centre in the figure's units, with more decimals the closer the view.
std::string viewDescription(const ZoomView &view, double figureScale);

}  // namespace zorvane
