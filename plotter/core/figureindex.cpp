/*
 * Builds the per-layer box trees that FigureIndex's queries walk. BoxTree::build gathers one box
 * per item, and pack sorts the items by a Morton code of their centres within the union of all
 * boxes, then groups them Fanout to a leaf and nodes Fanout to a parent until the top level holds
 * at most Fanout nodes. The FigureIndex constructor feeds one tree with each layer's segment boxes
 * and another with the boxes of its dots taken DotsPerRun at a time, recording how many of each it
 * covered. inLayerUnits turns a view in canvas fractions into a layer's units before a query.
 */
#include "figureindex.h"

#include <algorithm>
#include <cmath>

namespace zorvane {

namespace {

// A comparison with NaN is false, so a coordinate that is not a number
// never widens the box (and meets nothing on its own).
void widen(float &low, float &high, float value)
{
    if (value < low)
        low = value;
    if (value > high)
        high = value;
}

// Widens a by both corners of b; starting from the inverted box {inf, inf, -inf, -inf}, the first
// unite yields b itself.
PrimitiveBox unite(PrimitiveBox a, const PrimitiveBox &b)
{
    widen(a.left, a.right, b.left);
    widen(a.left, a.right, b.right);
    widen(a.top, a.bottom, b.top);
    widen(a.top, a.bottom, b.bottom);
    return a;
}

// The two 16-bit numbers' bits interleaved.
std::uint32_t interleave(std::uint32_t x, std::uint32_t y)
{
    // Each step opens gaps between the low 16 bits, so bit k ends at bit 2k; x takes the even bits
    // and y the odd ones, e.g. x = 3, y = 1 gives 0b101 | 0b010 = 7.
    const auto spread = [](std::uint32_t v) {
        v = (v | (v << 8)) & 0x00FF00FFu;
        v = (v | (v << 4)) & 0x0F0F0F0Fu;
        v = (v | (v << 2)) & 0x33333333u;
        v = (v | (v << 1)) & 0x55555555u;
        return v;
    };
    return spread(x) | (spread(y) << 1);
}

}  // namespace

void BoxTree::pack(std::vector<std::uint64_t> &codes, const std::vector<PrimitiveBox> &boxes)
{
    m_items.clear();
    m_levels.clear();
    if (boxes.empty())
        return;
    PrimitiveBox all{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const PrimitiveBox &box : boxes)
        all = unite(all, box);
    const double width = double(all.right) - all.left;
    const double height = double(all.bottom) - all.top;
    // Maps an offset to 0..65535 along an extent, e.g. 5 of 10 gives 32767; a flat or NaN extent
    // or a non-finite ratio gives 0, so boxes lying on one line still sort by the other axis.
    const auto cell = [](double offset, double extent) -> std::uint32_t {
        if (!(extent > 0) || !std::isfinite(offset / extent))
            return 0;
        return std::uint32_t(std::clamp(offset / extent, 0.0, 1.0) * 65535.0);
    };
    // Near boxes near each other in the order, so that a node's children lie close.
    codes.resize(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const PrimitiveBox &box = boxes[i];
        const double x = (double(box.left) + box.right) / 2 - all.left;
        const double y = (double(box.top) + box.bottom) / 2 - all.top;
        // The Morton code fills the high 32 bits and the item's number the low 32, so sorting
        // orders by code, breaks ties by number, and the low half read back names the item.
        codes[i] = (std::uint64_t(interleave(cell(x, width), cell(y, height))) << 32) | i;
    }
    std::sort(codes.begin(), codes.end());
    m_items.resize(boxes.size());
    for (std::size_t i = 0; i < codes.size(); ++i)
        m_items[i] = std::uint32_t(codes[i]);
    // Gives back the caller's scratch memory once the order is in m_items.
    codes = {};

    const PrimitiveBox none{INFINITY, INFINITY, -INFINITY, -INFINITY};
    std::vector<Node> leaves;
    leaves.reserve((m_items.size() + Fanout - 1) / Fanout);
    // Consecutive items in sorted order form a leaf, Fanout at a time; 40 items give leaves of 16,
    // 16 and 8 starting at 0, 16 and 32.
    for (std::size_t first = 0; first < m_items.size(); first += Fanout) {
        const std::size_t count = std::min(Fanout, m_items.size() - first);
        Node node{none, std::uint32_t(first), std::uint32_t(count)};
        for (std::size_t i = first; i < first + count; ++i)
            node.box = unite(node.box, boxes[m_items[i]]);
        leaves.push_back(node);
    }
    m_levels.push_back(std::move(leaves));
    // Stops once the top level has at most Fanout nodes, which query pushes all at once; 300 items
    // give 19 leaves, then one level of 2 nodes.
    while (m_levels.back().size() > Fanout) {
        const std::vector<Node> &below = m_levels.back();
        std::vector<Node> level;
        level.reserve((below.size() + Fanout - 1) / Fanout);
        for (std::size_t first = 0; first < below.size(); first += Fanout) {
            const std::size_t count = std::min(Fanout, below.size() - first);
            Node node{none, std::uint32_t(first), std::uint32_t(count)};
            for (std::size_t i = first; i < first + count; ++i)
                node.box = unite(node.box, below[i].box);
            level.push_back(node);
        }
        m_levels.push_back(std::move(level));
    }
}

std::size_t BoxTree::bytes() const
{
    // Counts capacity, not size, so reserved but unused room is included.
    std::size_t total = m_items.capacity() * sizeof(std::uint32_t);
    for (const std::vector<Node> &level : m_levels)
        total += level.capacity() * sizeof(Node);
    return total;
}

FigureIndex::FigureIndex(const FigurePicture &picture)
{
    m_layers.reserve(picture.layerCount());
    for (std::size_t l = 0; l < picture.layerCount(); ++l) {
        const FigurePicture::Layer &layer = picture.layer(l);
        LayerIndex &index = m_layers.emplace_back();
        index.layer = &layer;
        const BlockList<DrawnSegment> &segments = layer.segments();
        const BlockList<DrawnDot> &dots = layer.dots();
        index.segments = segments.size();
        index.dots = dots.size();

        // Segment boxes are needed here only to pack the tree; queries compute them again from the
        // picture.
        index.segmentTree.build(index.segments, [&](std::size_t i) { return boxOf(segments[i]); });

        // One box per run of DotsPerRun consecutive dots, the last run possibly shorter: 70 dots
        // give runs 0..31, 32..63 and 64..69.
        index.runBoxes.reserve((index.dots + DotsPerRun - 1) / DotsPerRun);
        for (std::size_t first = 0; first < index.dots; first += DotsPerRun) {
            PrimitiveBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
            const std::size_t end = std::min(index.dots, first + DotsPerRun);
            for (std::size_t i = first; i < end; ++i) {
                const DrawnDot &dot = dots[i];
                widen(box.left, box.right, dot.x);
                widen(box.top, box.bottom, dot.y);
            }
            index.runBoxes.push_back(box);
        }
        // The run boxes are kept in the index, since the run tree's leaves test them again at
        // query time.
        index.runTree.build(index.runBoxes.size(), [&](std::size_t run) { return index.runBoxes[run]; });
    }
}

bool FigureIndex::inLayerUnits(const ViewBox &view, float scale, ViewBox &into)
{
    // A non-positive, NaN or infinite scale skips the layer; otherwise each edge is multiplied by
    // it, e.g. left 0.25 at scale 8 becomes 2.
    if (!(scale > 0.0f) || !std::isfinite(scale))
        return false;
    into = ViewBox{view.left * scale, view.top * scale, view.right * scale, view.bottom * scale};
    return true;
}

std::size_t FigureIndex::bytes() const
{
    std::size_t total = m_layers.capacity() * sizeof(LayerIndex);
    for (const LayerIndex &index : m_layers)
        total += index.runBoxes.capacity() * sizeof(PrimitiveBox) + index.segmentTree.bytes() + index.runTree.bytes();
    return total;
}

}  // namespace zorvane
