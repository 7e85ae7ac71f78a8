#pragma once
// A figure as it is kept: what it drew, in user units and grouped by the
// scale it was drawn under, with the caption of its menu entry and its
// description. The window's figure is one of these: its figure's thread
// appends to it, and the canvas paints it while saving, copying, printing
// and the headless export read it, all without a copy.
//
// Threads. One thread, the writer, appends segments and dots, and may do so
// while others read. What a reader sees while the figure grows: each of a
// layer's lists as far as its size() at the moment it is taken; everything
// below that size is complete and never moves, so a reader may walk it
// while the writer goes on appending behind it (`for (const DrawnDot &dot :
// layer.dots())` walks what has arrived when the loop starts). Everything
// else that changes the picture (setScale, clear, the caption and the
// description) is done while no one appends and no one reads: in the
// window, on the window's thread while the figure's thread waits for it to
// be done, so that the wait's hand-over orders it before the next append.
// Moving a picture, too, needs both sides quiet. A reader that must go on
// reading after the window may have changed the picture (a save on a
// thread of its own) reads a snapshot() taken where it may read, which is
// its own.

#include "blocklist.h"
#include "engine.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// The scale a picture has before any figure has set its own.
inline constexpr float InitialCanvasScale = 9.889935f;

struct DrawnSegment {
    float x1, y1, x2, y2;
};

struct DrawnDot {
    float x, y;
};

class FigurePicture {
public:
    // What was drawn under one scale: size × size user units across and down.
    class Layer {
    public:
        explicit Layer(float size) : m_scale(size) {}
        float scale() const { return m_scale; }
        const BlockList<DrawnSegment> &segments() const { return m_segments; }
        const BlockList<DrawnDot> &dots() const { return m_dots; }
        bool empty() const { return m_segments.empty() && m_dots.empty(); }

    private:
        friend class FigurePicture;
        float m_scale;
        BlockList<DrawnSegment> m_segments;
        BlockList<DrawnDot> m_dots;
    };

    // One empty layer at InitialCanvasScale.
    FigurePicture();
    FigurePicture(FigurePicture &&) noexcept = default;
    FigurePicture &operator=(FigurePicture &&) noexcept = default;

    // The writer's: to the last layer.
    void addSegment(float x1, float y1, float x2, float y2)
    {
        m_layers.back()->m_segments.push_back(DrawnSegment{x1, y1, x2, y2});
    }
    void addDot(float x, float y) { m_layers.back()->m_dots.push_back(DrawnDot{x, y}); }

    // size × size user units for what is added from now on. A figure sets its
    // scale before it clears, so there is usually one layer: a scale set
    // while the last layer is empty replaces that layer's, one set after
    // something was drawn under the old scale starts another layer, and the
    // earlier primitives keep their own.
    void setScale(float size);
    // Leaves one empty layer, of the last scale set.
    void clear();

    // The layers in the order they were drawn; never none.
    std::size_t layerCount() const { return m_layers.size(); }
    const Layer &layer(std::size_t index) const { return *m_layers[index]; }
    // The scale of the last layer, the last one set: the one the whole
    // picture is shown in.
    float scale() const { return m_layers.back()->scale(); }
    std::size_t segmentCount() const;
    std::size_t dotCount() const;

    // A picture of its own with the layers, primitives, caption and
    // description this one holds now (each list as far as its size when
    // it is read).
    FigurePicture snapshot() const;

    std::string caption;      // the menu entry's, e.g. "Venus-Erde-Konj."
    std::string description;  // as the description panel shows it, lines joined by "\r\n"

private:
    std::vector<std::unique_ptr<Layer>> m_layers;
};

// A surface that keeps every primitive in a picture, and the panel of a
// figure that runs without a window: it keeps the description and answers
// speed 0, so that no pass pauses.
class PictureRecorder : public Surface, public FigurePanel {
public:
    void setScale(float size) override { picture.setScale(size); }
    void clear() override { picture.clear(); }
    void segment(float x1, float y1, float x2, float y2) override { picture.addSegment(x1, y1, x2, y2); }
    void dot(float x, float y) override { picture.addDot(x, y); }
    bool endPass(Present) override { return true; }
    void endFigure() override {}

    void showDescription(std::string_view utf8Text) override { picture.description.assign(utf8Text); }
    short speed() override { return 0; }

    FigurePicture picture;
};

// The caption of a figure entry; none for a separator or an unknown name.
std::optional<std::string_view> entryCaption(std::string_view entryName);

// Runs the entry's whole figure through the core, at once and without a
// window, into a picture; none for a separator or an unknown name.
std::optional<FigurePicture> drawEntry(std::string_view entryName);

}  // namespace zorvane
