#pragma once
// What a FigureSession shows its figure on: the window's canvas, which turns
// what the figure's thread appended into pixels. The session calls it on
// the window's thread only.

namespace zorvane {

class FigureView {
public:
    // Draws what the figure added since and shows it at once.
    virtual void showPending() = 0;
    // The figure was cleared: the picture starts again from white.
    virtual void restart() = 0;
    // Frames a second of the screen it is shown on; 0 where that is unknown.
    virtual double refreshRate() const = 0;

protected:
    ~FigureView() = default;
};

}  // namespace zorvane
