#pragma once
// A kept figure as an SVG document, and the file name it is offered under.

#include "figureindex.h"
#include "figurepicture.h"
#include "zoomview.h"

#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

// Lines and dots of an exported picture are as wide as one pixel of a
// picture this many pixels across: on the canvas a pixel is all a line
// needs, on a poster it would vanish.
inline constexpr int ReferencePictureSide = 1000;

// The picture as SVG: a white square of the figure's scale in user units,
// every segment as a line and every dot as a square of a reference pixel at
// the exact float coordinates the figure drew, the caption as the title and
// the description as the desc. sidePixels is the size a viewer shows it at
// unless told otherwise.
std::string svgDocument(const FigurePicture &picture, int sidePixels = ReferencePictureSide);

// A view of the picture as SVG: the part the view shows, sidePixels square,
// with the primitives the index finds in it, cut at its edges; lines and
// dots one pixel of that side wide.
std::string svgViewDocument(const FigurePicture &picture, const FigureIndex &index, const ZoomView &view,
                            int sidePixels);

// A file name for a caption, without suffix: characters that a file system
// or a file manager would trip over become "_", leading and trailing blanks
// and dots go; everything else, umlauts included, stays.
std::string fileNameForCaption(std::string_view caption);

// An exported animation's length and side: what the command line checks and
// the animation writer uses.
inline constexpr double DefaultAnimationSeconds = 10;
inline constexpr double ShortestAnimationSeconds = 1;
inline constexpr double LongestAnimationSeconds = 600;
inline constexpr int LargestAnimationSidePixels = 2000;

enum class FigureFormat { Svg, Png };

// By the file name's suffix, .svg or .png in any case; none for another, and
// none for a name that ends in a folder's separator.
std::optional<FigureFormat> figureFormatOf(std::string_view path);

}  // namespace zorvane
