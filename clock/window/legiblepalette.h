#pragma once
// Texts that take their colours from the desktop's palette (tooltips, menus,
// selected text, the day overview) stay legible under any colour scheme:
// every text role reaches a contrast of 4.5:1 against the ground it is drawn
// on, the level the accessibility guidelines ask of normal text.

#include <QColor>
#include <QPalette>

#include <array>
#include <utility>

namespace velmora {

inline constexpr double LegibleContrast = 4.5;

// The contrast ratio of two colours (1 to 21) from their relative luminance.
double contrastRatio(const QColor &a, const QColor &b);

// Text roles and the grounds they are drawn on.
inline constexpr std::array<std::pair<QPalette::ColorRole, QPalette::ColorRole>, 6> TextOnGround{{
    {QPalette::WindowText, QPalette::Window},
    {QPalette::Text, QPalette::Base},
    {QPalette::Text, QPalette::AlternateBase},
    {QPalette::ButtonText, QPalette::Button},
    {QPalette::HighlightedText, QPalette::Highlight},
    {QPalette::ToolTipText, QPalette::ToolTipBase},
}};

// The palette with each pair of TextOnGround that falls short of the contrast
// mended, in the active and the inactive group (disabled texts are exempt).
// The scheme's grounds stay and its texts move towards black or white, except
// for selections: there the highlight darkens or lightens, so that a
// selection keeps the text colour people know from the rest of the desktop.
QPalette legiblePalette(QPalette palette);

}  // namespace velmora
