#pragma once
// Where the window's controls go, from the height of its inner area alone.
// Sizes are twips as 32-bit floats, measured from the top-left corner of the
// inner area below the menu bar; the window turns them into pixels.

namespace zorvane {

struct TwipRect {
    float left, top, width, height;
};

struct PlotLayout {
    TwipRect plot;              // the canvas
    TwipRect descriptionPanel;  // Text1
    TwipRect speedCaption;      // Label3, "Geschwindigkeit"
    TwipRect fastLabel;         // Label1, "schnell"
    TwipRect slowLabel;         // Label2, "langsam"
    TwipRect speedValue;        // lblZoom, the speed bar's value
    TwipRect speedBar;          // hscZoom
};

// The canvas is as wide as the inner height and 120 twips less high; the
// column of controls follows its right edge. An inner height below 120 twips
// leaves the canvas with no height rather than a negative one.
PlotLayout layoutForInnerHeight(float innerHeightTwips);

inline constexpr float TwipsPerPixel = 15.0f;  // 1440 twips to the inch at 96 dots per inch

// Nearest logical pixel.
int twipsToNearestPixel(float twips);
float pixelsToTwips(int pixels);

}  // namespace zorvane
