#pragma once
// Where a kept figure's primitives lie, so that a view of a part of it
// touches only what it shows: per layer, a tree of bounding boxes over its
// segments, and one over its dots taken in runs of DotsPerRun as they were
// drawn (a dot figure walks a path, so a run lies close together and a few
// bytes per run index close to a million dots).
//
// The tree is packed once from all boxes, sorted along a Morton curve of
// their centres, Fanout to a node; it never changes, and a figure that grows
// on needs a new index. An index covers what its picture held when it was
// built, and reads the picture's primitives when asked, so the picture must
// outlive it and not be cleared before it.

#include "figurepicture.h"
#include "zoomview.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorvane {

// A box in a layer's user units, as the primitives are: float.
struct PrimitiveBox {
    float left, top, right, bottom;

    // Closed boxes: touching counts. Anything not a number meets nothing.
    bool meets(const ViewBox &box) const
    {
        return left <= box.right && right >= box.left && top <= box.bottom && bottom >= box.top;
    }
};

inline PrimitiveBox boxOf(const DrawnSegment &s)
{
    return PrimitiveBox{std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2)};
}

inline PrimitiveBox boxOf(const DrawnDot &d)
{
    return PrimitiveBox{d.x, d.y, d.x, d.y};
}

// A static tree of boxes over items 0..count-1, whose boxes it asks for.
class BoxTree {
public:
    static constexpr std::size_t Fanout = 16;

    template <typename BoxOfItem>
    void build(std::size_t count, BoxOfItem &&boxOfItem);

    // Calls visit(item) for every item whose box meets the view box, in no
    // particular order, each once.
    template <typename BoxOfItem, typename Visit>
    void query(const ViewBox &view, BoxOfItem &&boxOfItem, Visit &&visit) const;

    std::size_t bytes() const;

private:
    struct Node {
        PrimitiveBox box;
        std::uint32_t first, count;  // into the level below, or into m_items for the leaves
    };
    void pack(std::vector<std::uint64_t> &codes, const std::vector<PrimitiveBox> &boxes);

    std::vector<std::uint32_t> m_items;       // item numbers in the order of the leaves
    std::vector<std::vector<Node>> m_levels;  // [0] the leaves, back() the root's level
};

class FigureIndex {
public:
    static constexpr std::size_t DotsPerRun = 32;

    FigureIndex() = default;
    explicit FigureIndex(const FigurePicture &picture);

    // Calls visit(layer, index) for every segment or dot of the picture,
    // as far as the index covers it, whose box meets the view (in canvas
    // fractions: each layer's units divided by its scale).
    template <typename Visit>
    void forEachSegment(const ViewBox &view, Visit &&visit) const;
    template <typename Visit>
    void forEachDot(const ViewBox &view, Visit &&visit) const;

    std::size_t layerCount() const { return m_layers.size(); }
    const FigurePicture::Layer &layer(std::size_t l) const { return *m_layers[l].layer; }
    // What the index keeps of its own, beyond the picture.
    std::size_t bytes() const;

private:
    struct LayerIndex {
        const FigurePicture::Layer *layer;
        std::size_t segments, dots;  // as far as the index covers them
        std::vector<PrimitiveBox> runBoxes;
        BoxTree segmentTree, runTree;
    };
    // The view in a layer's units; none where the layer has no scale to show.
    static bool inLayerUnits(const ViewBox &view, float scale, ViewBox &into);

    std::vector<LayerIndex> m_layers;
};

template <typename BoxOfItem>
void BoxTree::build(std::size_t count, BoxOfItem &&boxOfItem)
{
    std::vector<PrimitiveBox> boxes;
    boxes.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        boxes.push_back(boxOfItem(i));
    std::vector<std::uint64_t> codes;
    pack(codes, boxes);
}

template <typename BoxOfItem, typename Visit>
void BoxTree::query(const ViewBox &view, BoxOfItem &&boxOfItem, Visit &&visit) const
{
    if (m_levels.empty())
        return;
    // Depth first; a level's nodes are few enough for a small stack.
    struct Pending {
        std::size_t level;
        std::uint32_t node;
    };
    std::vector<Pending> stack;
    const std::vector<Node> &top = m_levels.back();
    for (std::uint32_t i = 0; i < top.size(); ++i)
        stack.push_back({m_levels.size() - 1, i});
    while (!stack.empty()) {
        const Pending at = stack.back();
        stack.pop_back();
        const Node &node = m_levels[at.level][at.node];
        if (!node.box.meets(view))
            continue;
        if (at.level > 0) {
            for (std::uint32_t child = node.first; child < node.first + node.count; ++child)
                stack.push_back({at.level - 1, child});
            continue;
        }
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
            const std::uint32_t item = m_items[i];
            if (boxOfItem(item).meets(view))
                visit(item);
        }
    }
}

template <typename Visit>
void FigureIndex::forEachSegment(const ViewBox &view, Visit &&visit) const
{
    for (std::size_t l = 0; l < m_layers.size(); ++l) {
        const LayerIndex &index = m_layers[l];
        ViewBox box;
        if (!inLayerUnits(view, index.layer->scale(), box))
            continue;
        const BlockList<DrawnSegment> &segments = index.layer->segments();
        index.segmentTree.query(
            box, [&](std::size_t i) { return boxOf(segments[i]); }, [&](std::size_t i) { visit(l, i); });
    }
}

template <typename Visit>
void FigureIndex::forEachDot(const ViewBox &view, Visit &&visit) const
{
    for (std::size_t l = 0; l < m_layers.size(); ++l) {
        const LayerIndex &index = m_layers[l];
        ViewBox box;
        if (!inLayerUnits(view, index.layer->scale(), box))
            continue;
        const BlockList<DrawnDot> &dots = index.layer->dots();
        index.runTree.query(
            box, [&](std::size_t run) { return index.runBoxes[run]; },
            [&](std::size_t run) {
                const std::size_t end = std::min(index.dots, (run + 1) * DotsPerRun);
                for (std::size_t i = run * DotsPerRun; i < end; ++i)
                    if (boxOf(dots[i]).meets(box))
                        visit(l, i);
            });
    }
}

}  // namespace zorvane
