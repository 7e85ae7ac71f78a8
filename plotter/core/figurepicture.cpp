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
    for (const MenuItem &item : menuItems())
        if (item.name == entryName)
            return item.separator ? nullptr : &item;
    return nullptr;
}

} // namespace

float FigurePicture::scale() const
{
    return layers.empty() ? InitialCanvasScale : layers.back().scale;
}

std::size_t FigurePicture::segmentCount() const
{
    std::size_t count = 0;
    for (const DrawnLayer &layer : layers)
        count += layer.segments.size();
    return count;
}

std::size_t FigurePicture::dotCount() const
{
    std::size_t count = 0;
    for (const DrawnLayer &layer : layers)
        count += layer.dots.size();
    return count;
}

PictureRecorder::PictureRecorder() : m_scale(InitialCanvasScale)
{
    picture.layers.push_back(DrawnLayer{m_scale, {}, {}});
}

void PictureRecorder::setScale(float size)
{
    m_scale = size;
    DrawnLayer &current = picture.layers.back();
    if (current.scale == size)
        return;
    if (current.segments.empty() && current.dots.empty())
        current.scale = size;
    else
        picture.layers.push_back(DrawnLayer{size, {}, {}});
}

void PictureRecorder::clear()
{
    picture.layers.clear();
    picture.layers.push_back(DrawnLayer{m_scale, {}, {}});
}

void PictureRecorder::segment(float x1, float y1, float x2, float y2)
{
    picture.layers.back().segments.push_back(DrawnSegment{x1, y1, x2, y2});
}

void PictureRecorder::dot(float x, float y)
{
    picture.layers.back().dots.push_back(DrawnDot{x, y});
}

void PictureRecorder::showDescription(std::string_view utf8Text)
{
    picture.description.assign(utf8Text);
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
    if (!runFigure(entryName, context))
        return std::nullopt;
    recorder.picture.caption.assign(entry->caption);
    return std::move(recorder.picture);
}

} // namespace zorvane
