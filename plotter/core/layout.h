#pragma once
// Where the window's controls go, from the height of its inner area alone.
// Sizes are twips as 32-bit floats, measured from the top-left corner of the
// inner area below the menu bar; the window turns them into pixels.

namespace zorvane {

struct TwipRect {
    float left, top, width, height;
};

struct PlotLayout {
    TwipRect plot;     // the canvas
    TwipRect text1;    // the description panel
    TwipRect label3;   // "Geschwindigkeit"
    TwipRect label1;   // "schnell"
    TwipRect label2;   // "langsam"
    TwipRect lblZoom;  // the speed bar's value
    TwipRect hscZoom;  // the speed bar
};

// The canvas is as wide as the inner height and 120 twips less high; the
// column of controls follows its right edge. An inner height below 120 twips
// leaves the canvas with no height rather than a negative one.
PlotLayout layoutForInnerHeight(float innerHeightTwips);

inline constexpr float TwipsPerPixel = 15.0f;  // 1440 twips to the inch at 96 dots per inch

// Nearest logical pixel.
int twipsToNearestPixel(float twips);
float pixelsToTwips(int pixels);

} // namespace zorvane
