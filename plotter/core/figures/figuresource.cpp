/*
 * Resolves an argument once into a FigureSource, then answers every question by which side of the
 * variant it holds. A menu entry is handed on by its name (caption, entryFigure, runFigure), while
 * a figure of one's own goes to figureText, its own caption and runOwnFigure. Each member tests
 * menuEntry() first, so ownFigure() is dereferenced only when the variant holds an OwnFigure.
 */
#include "figuresource.h"

#include "figuretext.h"
#include "ownfigurerun.h"

namespace zorvane {

std::optional<FigureSource> FigureSource::entry(std::string_view entryName)
{
    for (const MenuItem &item : menuItems())
        if (item.name == entryName && !item.separator)
            return FigureSource(item);
    return std::nullopt;
}

const MenuItem *FigureSource::menuEntry() const
{
    const MenuItem *const *entry = std::get_if<const MenuItem *>(&m_source);
    return entry ? *entry : nullptr;
}

std::string FigureSource::name() const
{
    if (const MenuItem *entry = menuEntry())
        return std::string(entry->name);
    return figureText(*ownFigure());
}

std::string FigureSource::caption() const
{
    if (const MenuItem *entry = menuEntry())
        return std::string(entry->caption);
    return ownFigure()->caption.empty() ? std::string("Eigene Figur") : ownFigure()->caption;
}

OwnFigure FigureSource::figure() const
{
    if (const MenuItem *entry = menuEntry())
        return *entryFigure(entry->name);
    return *ownFigure();
}

void FigureSource::run(FigureContext &context) const
{
    if (const MenuItem *entry = menuEntry())
        runFigure(entry->name, context);
    else
        runOwnFigure(*ownFigure(), context);
}

SourceReading figureSourceOf(std::string_view entryOrText, FigureCheck check)
{
    // A string without "=" goes straight to the catalogue, so an unknown name yields no source and
    // an empty problem.
    if (!looksLikeFigureText(entryOrText))
        return {FigureSource::entry(entryOrText), {}};
    FigureReading reading = figureFromText(entryOrText, check);
    if (!reading.figure)
        return {std::nullopt, std::move(reading.problem)};
    return {FigureSource(std::move(*reading.figure)), {}};
}

}  // namespace zorvane
