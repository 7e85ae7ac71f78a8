#pragma once
// The hour rulers' pictures are dark discs on a black sky. At a panel's 16
// to 22 pixels their edge vanishes on a dark panel, so the small sizes get a
// light ring just inside the disc's edge, its dark rim left outside the ring:
// the ring reads on a dark panel, the rim on a light one.

#include <QImage>

namespace velmora {

// Sizes up to this get the ring; larger pictures show their own detail.
inline constexpr int PanelRingMostPixels = 24;

// Draws the ring onto a square picture whose disc fills it, where the
// picture is at most PanelRingMostPixels wide; leaves larger ones as they are.
void ringForPanel(QImage &picture);

}  // namespace velmora
