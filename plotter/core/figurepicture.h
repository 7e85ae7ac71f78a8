#pragma once
// A figure as a picture to keep: what it drew, in user units and grouped by
// the scale it was drawn under, exactly as the window's canvas keeps it,
// with the caption of its menu entry and its description. Saving, copying,
// printing and the headless export all start from one of these.

#include "engine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// The canvas's scale before any figure has set its own.
inline constexpr float InitialCanvasScale = 9.889935f;

struct DrawnSegment {
    float x1, y1, x2, y2;
};

struct DrawnDot {
    float x, y;
};

// What was drawn under one scale: size × size user units across and down.
struct DrawnLayer {
    float scale;
    std::vector<DrawnSegment> segments;
    std::vector<DrawnDot> dots;
};

struct FigurePicture {
    std::string caption;      // the menu entry's, e.g. "Venus-Erde-Konj."
    std::string description;  // as the description panel shows it, lines joined by "\r\n"
    std::vector<DrawnLayer> layers;

    // The scale of the last layer: the one the whole picture is shown in.
    float scale() const;
    std::size_t segmentCount() const;
    std::size_t dotCount() const;
};

// A surface that keeps every primitive as the canvas does: a scale set
// before anything is drawn under it replaces the layer's scale, a scale set
// after starts a new layer, and a clear leaves one empty layer. Also the
// panel of a figure that runs without a window: it keeps the description and
// answers speed 0, so that no pass pauses.
class PictureRecorder : public Surface, public FigurePanel {
public:
    PictureRecorder();

    void setScale(float size) override;
    void clear() override;
    void segment(float x1, float y1, float x2, float y2) override;
    void dot(float x, float y) override;
    bool endPass(Present) override { return true; }
    void endFigure() override {}

    void showDescription(std::string_view utf8Text) override;
    short speed() override { return 0; }

    FigurePicture picture;

private:
    float m_scale;
};

// The caption of a figure entry; none for a separator or an unknown name.
std::optional<std::string_view> entryCaption(std::string_view entryName);

// Runs the entry's whole figure through the core, at once and without a
// window, into a picture; none for a separator or an unknown name.
std::optional<FigurePicture> drawEntry(std::string_view entryName);

} // namespace zorvane
