/*
 * Turns the kept texts into figures and back. recentFiguresFrom reads each text at
 * FigureCheck::Values, withDrawnFigure moves a drawn figure to the front, and recentFigureTexts
 * writes the text forms. readRecentFigures and writeRecentFigures carry that list to and from the
 * one settings key.
 */
#include "recentfigures.h"

#include "figures/figuretext.h"

#include <QSettings>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zorvane {

namespace {

QString passedOver(const QString &why)
{
    return u"Eine gespeicherte eigene Figur wird übergangen: "_s + why;
}

}  // namespace

RecentFigures recentFiguresFrom(const QStringList &texts)
{
    RecentFigures recent;
    for (const QString &text : texts) {
        // The cap counts figures taken, not texts read, so bad texts and duplicates do not use up
        // places; texts after the tenth figure are not read and so not reported.
        if (recent.figures.size() >= std::size_t(MaxRecentFigures))
            break;
        const FigureReading reading = figureFromText(text.toStdString(), FigureCheck::Values);
        if (!reading.figure) {
            recent.problems << passedOver(QString::fromStdString(reading.problem));
            continue;
        }
        // An equal figure already taken came from a newer text, so the later duplicate is dropped
        // without a sentence.
        if (std::find(recent.figures.begin(), recent.figures.end(), *reading.figure) == recent.figures.end())
            recent.figures.push_back(*reading.figure);
    }
    return recent;
}

std::vector<OwnFigure> withDrawnFigure(std::vector<OwnFigure> figures, const OwnFigure &drawn)
{
    // Removing first leaves one copy: with 1,2,3 kept and 3 drawn the list is 3,1,2; with ten kept
    // and a new one drawn, the oldest is cut off.
    std::erase(figures, drawn);
    figures.insert(figures.begin(), drawn);
    if (figures.size() > std::size_t(MaxRecentFigures))
        figures.resize(MaxRecentFigures);
    return figures;
}

QStringList recentFigureTexts(const std::vector<OwnFigure> &figures)
{
    QStringList texts;
    for (const OwnFigure &figure : figures)
        texts << QString::fromStdString(figureText(figure));
    return texts;
}

RecentFigures readRecentFigures(const QSettings &settings)
{
    if (!settings.contains(RecentFiguresKey))
        return {};
    const QVariant value = settings.value(RecentFiguresKey);
    // An INI file's single value without a comma reads as one text.
    if (value.typeId() == QMetaType::QString)
        return recentFiguresFrom({value.toString()});
    if (value.typeId() == QMetaType::QStringList)
        return recentFiguresFrom(value.toStringList());
    // Any other type gives no figures and one sentence.
    return {{}, {passedOver(u"Der Wert von „%1“ ist keine Liste von Texten."_s.arg(RecentFiguresKey))}};
}

void writeRecentFigures(QSettings &settings, const std::vector<OwnFigure> &figures)
{
    // An empty list would be kept as "@Invalid()", which reads as no list.
    if (figures.empty())
        settings.remove(RecentFiguresKey);
    else
        settings.setValue(RecentFiguresKey, recentFigureTexts(figures));
    settings.sync();
}

}  // namespace zorvane
