#include "legiblepalette.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Relative luminance after the sRGB transfer curve (WCAG 2).
double luminance(const QColor &colour)
{
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

QColor mixed(const QColor &from, const QColor &to, double share)
{
    const QColor a = from.toRgb(), b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share), a.alphaF());
}

// The colour moved towards black or white, whichever parts it more from
// `other`, by the smallest step of a twentieth that reaches the contrast.
// Black or white always reach it: one of them has at least 4.58:1 against
// any colour.
QColor movedUntilLegible(const QColor &colour, const QColor &other)
{
    const QColor extreme = contrastRatio(Qt::black, other) > contrastRatio(Qt::white, other) ? QColor(Qt::black)
                                                                                             : QColor(Qt::white);
    for (int step = 1; step <= 20; ++step) {
        const QColor candidate = mixed(colour, extreme, step / 20.0);
        if (contrastRatio(candidate, other) >= LegibleContrast)
            return candidate;
    }
    return extreme;
}

}  // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette legiblePalette(QPalette palette)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto &[textRole, groundRole] : TextOnGround) {
            const QColor text = palette.color(group, textRole);
            const QColor ground = palette.color(group, groundRole);
            if (contrastRatio(text, ground) >= LegibleContrast)
                continue;
            if (groundRole == QPalette::Highlight)
                palette.setColor(group, groundRole, movedUntilLegible(ground, text));
            else
                palette.setColor(group, textRole, movedUntilLegible(text, ground));
        }
    }
    return palette;
}

}  // namespace velmora
