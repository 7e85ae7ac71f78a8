#pragma once
// The object names of the figure dialog "Figur bearbeiten …" and its
// controls: its contract with tests, tools and screen readers, which stays
// exactly as it is. Tests and tools find a control through control()
// (plotter/testing/controls.h).

#include <QLatin1StringView>

namespace zorvane::objectname {

inline constexpr QLatin1StringView figureDialog{"figureDialog"};
inline constexpr QLatin1StringView figureTemplate{"figureTemplate"};  // the 56 entries
inline constexpr QLatin1StringView figureRecent{"figureRecent"};      // the figures drawn lately
inline constexpr QLatin1StringView figureKind{"figureKind"};
inline constexpr QLatin1StringView figureCaption{"figureCaption"};
inline constexpr QLatin1StringView figureDescription{"figureDescription"};
inline constexpr QLatin1StringView figureCanvas{"figureCanvas"};
inline constexpr QLatin1StringView figureMarks{"figureMarks"};  // lines or dots
inline constexpr QLatin1StringView figureBody{"figureBody"};
inline constexpr QLatin1StringView figureRate{"figureRate"};
inline constexpr QLatin1StringView figureStep{"figureStep"};
inline constexpr QLatin1StringView figureInterval{"figureInterval"};
inline constexpr QLatin1StringView figureMultiple{"figureMultiple"};  // every n-th conjunction
inline constexpr QLatin1StringView figureBound{"figureBound"};
inline constexpr QLatin1StringView figureBoundSteps{"figureBoundSteps"};
inline constexpr QLatin1StringView figureFactor{"figureFactor"};
inline constexpr QLatin1StringView figureEarthPlace{"figureEarthPlace"};
inline constexpr QLatin1StringView figureEarthChord{"figureEarthChord"};
inline constexpr QLatin1StringView figureSecondLoop{"figureSecondLoop"};
inline constexpr QLatin1StringView figureSecondBody{"figureSecondBody"};
inline constexpr QLatin1StringView figureSecondRate{"figureSecondRate"};
inline constexpr QLatin1StringView figureSecondMultiple{"figureSecondMultiple"};
inline constexpr QLatin1StringView figureSecondBoundSteps{"figureSecondBoundSteps"};
inline constexpr QLatin1StringView figurePreview{"figurePreview"};
inline constexpr QLatin1StringView figurePreviewCaption{"figurePreviewCaption"};
inline constexpr QLatin1StringView figureProblem{"figureProblem"};  // why it cannot be drawn
inline constexpr QLatin1StringView figureText{"figureText"};
inline constexpr QLatin1StringView copyFigureText{"copyFigureText"};
inline constexpr QLatin1StringView pasteFigureText{"pasteFigureText"};
inline constexpr QLatin1StringView drawFigure{"drawFigure"};  // "Zeichnen"
inline constexpr QLatin1StringView cancelFigure{"cancelFigure"};

}  // namespace zorvane::objectname
