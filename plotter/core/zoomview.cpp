/*
 * Keeps a zoomed view of the figure's unit square consistent, and turns pointer input into new
 * views. Each function that returns a view passes it through clamped, which first replaces
 * non-finite values and then bounds the zoom to SmallestZoom..LargestZoom and the centre so that
 * the box of width 1/zoom stays inside 0..1. visibleBox and ViewMapping derive the shown part and
 * the pixels per fraction from the same half-width 0.5/zoom, and zoomedAround and pannedBy build
 * on that mapping. zoomText and viewDescription write a view as German text with comma decimals.
 */
#include "zoomview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zorvane {

namespace {

// NaN or infinity becomes fallback, so std::clamp never sees a value that is not finite.
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

ZoomView clamped(ZoomView view)
{
    view.zoom = std::clamp(finiteOr(view.zoom, SmallestZoom), SmallestZoom, LargestZoom);
    // The zoom is clamped first because half divides by it. Zoom ≥ 1 keeps half ≤ 0.5, so the
    // lower bound never exceeds the upper. At zoom 4, half is 0.125 and the centre may lie in
    // 0.125..0.875.
    const double half = 0.5 / view.zoom;
    view.centreX = std::clamp(finiteOr(view.centreX, 0.5), half, 1 - half);
    view.centreY = std::clamp(finiteOr(view.centreY, 0.5), half, 1 - half);
    // At 1× the only centre is the middle; say so exactly, whatever the
    // rounding of 1 - 0.5 made of it.
    if (view.zoom == SmallestZoom)
        view.centreX = view.centreY = 0.5;
    return view;
}

ZoomView viewOfUnits(const UnitView &view, double figureScale)
{
    // A scale that is zero, negative, NaN or infinite cannot divide the units, so the view falls
    // back to the middle at the zoom asked for.
    if (!(figureScale > 0) || !std::isfinite(figureScale))
        return clamped(ZoomView{0.5, 0.5, view.zoom});
    return clamped(ZoomView{view.x / figureScale, view.y / figureScale, view.zoom});
}

ViewBox visibleBox(const ZoomView &view)
{
    const double half = 0.5 / view.zoom;
    return ViewBox{view.centreX - half, view.centreY - half, view.centreX + half, view.centreY + half};
}

ViewMapping ViewMapping::of(const ZoomView &view, double widthPixels, double heightPixels)
{
    const ViewBox box = visibleBox(view);
    // At zoom 2 on an 800-pixel-wide canvas, xScale is 1600 pixels per fraction, and the fraction
    // box.left sits at pixel 0.
    return ViewMapping{box.left, box.top, view.zoom * widthPixels, view.zoom * heightPixels};
}

ZoomView zoomedAround(const ZoomView &view, double factor, double xPixels, double yPixels, double widthPixels,
                      double heightPixels)
{
    // An empty canvas or a factor that is not a positive finite number leaves the view as it was,
    // only clamped.
    if (!(widthPixels > 0 && heightPixels > 0) || !std::isfinite(factor) || !(factor > 0))
        return clamped(view);
    const ZoomView from = clamped(view);
    const double zoom = std::clamp(from.zoom * factor, SmallestZoom, LargestZoom);
    const ViewMapping before = ViewMapping::of(from, widthPixels, heightPixels);
    // This is the fraction under the pointer before zooming. A pointer position that is not finite
    // counts as the canvas's middle.
    const double pointX = before.left + finiteOr(xPixels, widthPixels / 2) / before.xScale;
    const double pointY = before.top + finiteOr(yPixels, heightPixels / 2) / before.yScale;
    // The new left edge puts the same point under the same pixel.
    const double left = pointX - finiteOr(xPixels, widthPixels / 2) / (zoom * widthPixels);
    const double top = pointY - finiteOr(yPixels, heightPixels / 2) / (zoom * heightPixels);
    // The centre is the left edge plus half the new width. The final clamp can shift it at the
    // square's edge, so there the point under the pointer moves.
    return clamped(ZoomView{left + 0.5 / zoom, top + 0.5 / zoom, zoom});
}

ZoomView pannedBy(const ZoomView &view, double dxPixels, double dyPixels, double widthPixels, double heightPixels)
{
    const ZoomView from = clamped(view);
    if (!(widthPixels > 0 && heightPixels > 0))
        return from;
    ZoomView to = from;
    // Dividing by zoom × width moves the figure one pixel per pixel dragged. At zoom 10 on 500
    // pixels, a 50-pixel drag moves the centre by 0.01. The sign is negative because a drag to the
    // right shows more of the left.
    to.centreX -= finiteOr(dxPixels, 0) / (from.zoom * widthPixels);
    to.centreY -= finiteOr(dyPixels, 0) / (from.zoom * heightPixels);
    return clamped(to);
}

std::string zoomText(double zoom)
{
    char text[32];
    // From 10 upwards and for whole numbers there are no decimals, otherwise one. For example,
    // 12.7 gives "13" and 1.5 gives "1,5".
    if (zoom >= 10 || zoom == std::floor(zoom))
        std::snprintf(text, sizeof text, "%.0f", zoom);
    else
        std::snprintf(text, sizeof text, "%.1f", zoom);
    std::string result(text);
    std::replace(result.begin(), result.end(), '.', ',');
    // %.1f can round up to a whole number: 1.96 prints "2.0", which becomes "2,0" and is cut to
    // "2".
    if (result.size() > 2 && result.compare(result.size() - 2, 2, ",0") == 0)
        result.resize(result.size() - 2);
    return result;
}

}  // namespace zorvane

namespace zorvane {

std::string viewDescription(const ZoomView &view, double figureScale)
{
    // Decimals grow with the zoom: 1 below 10×, 2 from 10×, 3 from 100×.
    const int decimals = view.zoom >= 100 ? 3 : view.zoom >= 10 ? 2 : 1;
    const auto number = [&](double fraction) {
        char text[64];
        // The fraction times the scale gives figure units. A centre of 0.5 under scale 310 at zoom
        // 5 prints "155.0", and the comma turns it into "155,0".
        std::snprintf(text, sizeof text, "%.*f", decimals, fraction * figureScale);
        std::string result(text);
        std::replace(result.begin(), result.end(), '.', ',');
        return result;
    };
    return "Ansicht " + zoomText(view.zoom) + "-fach, Mitte x " + number(view.centreX) + " und y "
           + number(view.centreY);
}

}  // namespace zorvane
