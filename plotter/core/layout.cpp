/*
 * Places the window's controls from the inner height alone. It starts from fixed rectangles and
 * then moves only the left edges, the canvas size and the description panel's height. Both unit
 * conversions use the fixed 15 twips to a pixel.
 */
#include "layout.h"

#include <cmath>

namespace zorvane {

PlotLayout layoutForInnerHeight(float innerHeightTwips)
{
    const float h = innerHeightTwips;
    PlotLayout layout{};

    // Places the controls have before the first layout; the layout below
    // keeps every value it does not name.
    layout.plot = {120.0f, 0.0f, 6000.0f, 6000.0f};
    layout.descriptionPanel = {6240.0f, 840.0f, 2655.0f, 5175.0f};
    layout.speedCaption = {6240.0f, 0.0f, 2175.0f, 255.0f};
    layout.fastLabel = {6240.0f, 240.0f, 735.0f, 255.0f};
    layout.slowLabel = {8280.0f, 240.0f, 615.0f, 255.0f};
    layout.speedValue = {7320.0f, 240.0f, 495.0f, 255.0f};
    layout.speedBar = {6240.0f, 480.0f, 2655.0f, 255.0f};

    layout.plot.left = 120.0f;
    layout.plot.top = 0.0f;
    // With h at 6000, the canvas is 6000 by 5880 and the panel and speed column sit at left 6220.
    // The panel's height is 4800.
    layout.plot.width = h;
    const float plotHeight = h - 120.0f;
    layout.plot.height = plotHeight > 0.0f ? plotHeight : 0.0f;

    layout.descriptionPanel.left = h + 220.0f;
    layout.descriptionPanel.top = 840.0f;
    layout.descriptionPanel.height = h * 4.0f / 5.0f;

    layout.speedCaption.left = h + 220.0f;
    layout.fastLabel.left = h + 220.0f;
    layout.slowLabel.left = h + 1950.0f;
    layout.speedValue.left = h + 950.0f;
    layout.speedBar.left = h + 220.0f;
    return layout;
}

int twipsToNearestPixel(float twips)
{
    // lround rounds halves away from zero, so 7.5 twips, which is 0.5 pixel, becomes 1.
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

float pixelsToTwips(int pixels)
{
    return static_cast<float>(pixels) * TwipsPerPixel;
}

}  // namespace zorvane
