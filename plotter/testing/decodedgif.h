#pragma once
// An animated GIF read back with giflib itself, frame by frame as a viewer
// composes it, for the tests of what writes one.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

namespace zorvane {

struct DecodedGif {
    int width = 0, height = 0;
    std::vector<QImage> frames;  // each frame as a viewer shows it, composed over the ones before
    std::vector<QRect> areas;    // the rectangle each frame was written in
    std::vector<int> delays;
    bool loops = false;
    int globalColours = 0;       // entries of the global palette, none with 0
    bool localPalettes = false;  // some frame brings a palette of its own
    QString problem;
};

// Empty frames and a reason in problem where giflib cannot read the bytes.
DecodedGif decodeGif(QByteArray bytes);

}  // namespace zorvane
