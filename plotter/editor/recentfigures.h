#pragma once
// The figures of one's own drawn last, newest first, as the settings keep
// them: their text forms, in one list under one key. QtCore only, so that
// the fuzzer reads the setting as the window does.
//
// A kept text that is no figure is passed over with a sentence (the window
// says it once on standard error); the list keeps each figure once and at
// most MaxRecentFigures of them. A figure is checked as far as its values go:
// one too large to draw is refused, with the core's sentence, when it is
// chosen, not every time the list is read.

#include "figures/ownfigure.h"

#include <QLatin1StringView>
#include <QStringList>

#include <vector>

class QSettings;

namespace zorvane {

inline constexpr int MaxRecentFigures = 10;
inline constexpr QLatin1StringView RecentFiguresKey{"figures/recent"};

struct RecentFigures {
    std::vector<OwnFigure> figures;  // newest first, each once, at most MaxRecentFigures
    QStringList problems;            // a German sentence for each text passed over
};

// The list that the kept texts, newest first, make.
RecentFigures recentFiguresFrom(const QStringList &texts);

// The list once the figure has been drawn: it first, the others after it
// without it, at most MaxRecentFigures.
std::vector<OwnFigure> withDrawnFigure(std::vector<OwnFigure> figures, const OwnFigure &drawn);

// The figures' text forms, as the setting keeps them.
QStringList recentFigureTexts(const std::vector<OwnFigure> &figures);

// The setting as the window reads and keeps it; no key is no figures.
RecentFigures readRecentFigures(const QSettings &settings);
void writeRecentFigures(QSettings &settings, const std::vector<OwnFigure> &figures);

}  // namespace zorvane
