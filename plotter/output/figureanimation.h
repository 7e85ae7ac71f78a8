#pragma once
// A figure growing pass by pass, as the frames of an animation and as an
// animated GIF written with giflib. The frames are the still picture's
// pixels (pictureImage) painted a few passes at a time, so the last frame
// is the still picture of the same size.

#include "figureexport.h"
#include "figurepicture.h"
#include "figures/figuresource.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace zorvane {

// What a figure draws, with where each pass ends.
struct GrowingFigure {
    FigurePicture picture;  // everything it drew, in its last layer
    // After pass k (from 0): the segments and dots drawn so far.
    struct PassEnd {
        std::size_t segments, dots;
    };
    std::vector<PassEnd> passEnds;
};

// Runs the figure through the core, at once and without a window. The
// figure ends early, after a pass, where keepGoing says to stop.
GrowingFigure growFigure(const FigureSource &source, const std::function<bool()> &keepGoing = {});

inline constexpr int AnimationHoldCentiseconds = 300;  // the last frame stays this long
inline constexpr int AnimationFramesPerSecond = 25;

// How the passes are spread over the frames: frame k shows the first
// passesShown[k] passes and stays for delays[k] hundredths of a second.
struct AnimationPlan {
    std::vector<long> passesShown;
    std::vector<int> delays;
};
// As many frames as passes, but at most 25 a second; the delays add up to
// the duration, and the last frame is held 3 s on top.
AnimationPlan planAnimation(long passes, double seconds);

// Paints the frames one after the other onto one image of side pixels and
// hands each to the callback with the rectangle in which it differs from
// the frame before (the whole image for the first frame; empty when a frame
// changes nothing), its delay, and the frame before's pixels of that
// rectangle. False when the callback said to stop.
using FrameSink = std::function<bool(const QImage &frame, const QRect &changed, const QImage &before, int delay)>;
bool paintFrames(const GrowingFigure &figure, int sidePixels, double seconds, const FrameSink &sink);

// The whole animation as GIF bytes, looping; empty with a reason in
// problem when giflib failed. Progress is told the share of the frames
// written after each; empty, and no problem, when it said to stop.
QByteArray gifBytes(const GrowingFigure &figure, int sidePixels, double seconds, QString *problem,
                    const std::function<bool(double shareDone)> &progress = {});

}  // namespace zorvane
