// The text form of a figure of one's own, read by the function that the
// dialog, --figure, --export and figure-trace call. A text it takes is a
// figure that can be drawn: written back it reads as the same figure, and
// drawn by the core it makes at least one and at most MaxOwnPrimitives lines
// and dots, the bound the dialog allows. A text it refuses gets a sentence
// that a terminal shows as it stands. Neither carries a direction control
// that would show the rest of a line the other way round.

#include "figures/figuretext.h"
#include "figures/ownfigurerun.h"
#include "figures/utf8text.h"
#include "fuzzing.h"

namespace {

// Counts what the figure draws, and stops it a little past the bound, so that
// a figure far over it cannot hold the fuzzer up.
class Counter : public zorvane::Surface, public zorvane::FigurePanel, public zorvane::PaceTimer {
public:
    void setScale(float) override {}
    void clear() override {}
    void segment(float, float, float, float) override { ++primitives; }
    void dot(float, float) override { ++primitives; }
    bool endPass(Present) override { return primitives <= zorvane::MaxOwnPrimitives; }
    void endFigure() override {}
    void showDescription(std::string_view) override {}
    short speed() override { return 0; }
    float secondsSinceMidnight() override { return 0; }
    bool sleepUntilReading(float) override { return true; }

    long primitives = 0;
};

bool withoutDirectionControls(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto character = zorvane::utf8CharacterAt(text, i);
        if (!character)
            return false;
        if (zorvane::isBidiControl(character->code))
            return false;
        i += character->length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text = fuzzing::textOf(data, size);
    const zorvane::FigureReading reading = zorvane::figureFromText(text);
    if (!reading.figure) {
        FUZZ_REQUIRE(!reading.problem.empty() && fuzzing::terminalSafe(reading.problem), reading.problem);
        FUZZ_REQUIRE(withoutDirectionControls(reading.problem), reading.problem);
        return 0;
    }
    const zorvane::OwnFigure &figure = *reading.figure;
    const std::string written = zorvane::figureText(figure);
    FUZZ_REQUIRE(reading.problem.empty(), reading.problem);
    FUZZ_REQUIRE(zorvane::figureProblem(figure).empty(), written + ": " + zorvane::figureProblem(figure));
    FUZZ_REQUIRE(fuzzing::terminalSafe(written) && written.find('\n') == std::string::npos, written);
    FUZZ_REQUIRE(withoutDirectionControls(written), written);

    const zorvane::FigureReading again = zorvane::figureFromText(written);
    FUZZ_REQUIRE(again.figure && *again.figure == figure,
                 written + " reads back " + (again.figure ? zorvane::figureText(*again.figure) : again.problem));

    Counter counter;
    zorvane::FigureContext context{counter, counter, counter};
    zorvane::runOwnFigure(figure, context);
    FUZZ_REQUIRE(counter.primitives >= 1 && counter.primitives <= zorvane::MaxOwnPrimitives,
                 written + " draws " + std::to_string(counter.primitives));
    return 0;
}
