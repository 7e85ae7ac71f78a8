/*
 * Manages a FigurePicture's layers and draws catalogue entries without a window. setScale reuses
 * an empty last layer or opens a new one, clear keeps only an empty layer of the last scale, and
 * snapshot copies each layer's lists as far as they reach when read. drawEntry looks up a menu
 * entry, runs its figure into a PictureRecorder with a timer that never waits, and hands back the
 * recorded picture under the entry's caption.
 */
#include "figurepicture.h"

#include "figures/figurecatalogue.h"

namespace zorvane {

namespace {

// A picture drawn without a window waits for nothing: at speed 0 a pause
// reads the clock once and ends.
class NoPauseTimer : public PaceTimer {
public:
    float secondsSinceMidnight() override { return 0.0f; }
    bool sleepUntilReading(float) override { return true; }
};

const MenuItem *figureEntry(std::string_view entryName)
{
    // The first item of that name decides: a separator of that name gives null, as does no match
    // at all.
    for (const MenuItem &item : menuItems())
        if (item.name == entryName)
            return item.separator ? nullptr : &item;
    return nullptr;
}

}  // namespace

FigurePicture::FigurePicture()
{
    m_layers.push_back(std::make_unique<Layer>(InitialCanvasScale));
}

void FigurePicture::setScale(float size)
{
    Layer &current = *m_layers.back();
    // An unchanged scale does nothing, so repeated calls add no empty layers.
    if (current.m_scale == size)
        return;
    // An empty last layer just takes the new scale; after something was drawn, a new layer starts
    // and earlier primitives keep theirs.
    if (current.empty())
        current.m_scale = size;
    else
        m_layers.push_back(std::make_unique<Layer>(size));
}

void FigurePicture::clear()
{
    // Read before clearing, since scale() reads the last layer and needs one to exist.
    const float size = scale();
    m_layers.clear();
    m_layers.push_back(std::make_unique<Layer>(size));
}

FigurePicture FigurePicture::snapshot() const
{
    FigurePicture copy;
    // Drops the default constructor's initial layer, so the copy's layers match this picture's one
    // for one.
    copy.m_layers.clear();
    for (const auto &layer : m_layers) {
        Layer &into = *copy.m_layers.emplace_back(std::make_unique<Layer>(layer->scale()));
        for (const DrawnSegment &segment : layer->segments())
            into.m_segments.push_back(segment);
        for (const DrawnDot &dot : layer->dots())
            into.m_dots.push_back(dot);
    }
    copy.caption = caption;
    copy.description = description;
    return copy;
}

std::size_t FigurePicture::segmentCount() const
{
    std::size_t count = 0;
    for (const auto &layer : m_layers)
        count += layer->segments().size();
    return count;
}

std::size_t FigurePicture::dotCount() const
{
    std::size_t count = 0;
    for (const auto &layer : m_layers)
        count += layer->dots().size();
    return count;
}

std::optional<std::string_view> entryCaption(std::string_view entryName)
{
    if (const MenuItem *entry = figureEntry(entryName))
        return entry->caption;
    return std::nullopt;
}

std::optional<FigurePicture> drawEntry(std::string_view entryName)
{
    const MenuItem *entry = figureEntry(entryName);
    if (!entry)
        return std::nullopt;
    PictureRecorder recorder;
    NoPauseTimer timer;
    FigureContext context{recorder, timer, recorder};
    // A figure that runFigure reports as failed gives none rather than a partial picture.
    if (!runFigure(entryName, context))
        return std::nullopt;
    // The caption comes from the menu entry; the description was set by the figure through the
    // recorder's showDescription.
    recorder.picture.caption.assign(entry->caption);
    return std::move(recorder.picture);
}

}  // namespace zorvane
