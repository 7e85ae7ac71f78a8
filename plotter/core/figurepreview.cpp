#include "figurepreview.h"

#include "figures/ownfigurerun.h"

namespace zorvane {

namespace {

// Keeps the first primitives in the picture and ends the figure at the end
// of the pass after the one that reached the limit: only a primitive beyond
// the limit tells that the figure is larger than its preview.
class FirstPrimitives : public Surface, public FigurePanel, public PaceTimer {
public:
    FirstPrimitives(FigurePreview &preview, std::size_t limit) : m_preview(preview), m_limit(limit) {}

    void setScale(float size) override { m_preview.picture.setScale(size); }
    void clear() override { m_preview.picture.clear(); }
    void segment(float x1, float y1, float x2, float y2) override
    {
        if (keep())
            m_preview.picture.addSegment(x1, y1, x2, y2);
    }
    void dot(float x, float y) override
    {
        if (keep())
            m_preview.picture.addDot(x, y);
    }
    bool endPass(Present) override { return !m_beyond; }
    void endFigure() override {}

    void showDescription(std::string_view utf8Text) override { m_preview.picture.description.assign(utf8Text); }
    short speed() override { return 0; }  // no pause at all

    float secondsSinceMidnight() override { return 0; }
    bool sleepUntilReading(float) override { return true; }

    bool beyond() const { return m_beyond; }

private:
    bool keep()
    {
        if (m_preview.primitives < m_limit) {
            ++m_preview.primitives;
            return true;
        }
        m_beyond = true;
        return false;
    }

    FigurePreview &m_preview;
    std::size_t m_limit;
    bool m_beyond = false;
};

}  // namespace

FigurePreview previewFigure(const OwnFigure &figure, std::size_t limit)
{
    FigurePreview preview;
    FirstPrimitives surface(preview, limit);
    FigureContext context{surface, surface, surface};
    runOwnFigure(figure, context);
    preview.whole = !surface.beyond();
    return preview;
}

}  // namespace zorvane
