#pragma once
// The sides that the bench starts in processes of its own, one per run: each
// prints what it measured as "name value" lines for the driver to read (see
// main.cpp for the command line that chooses them).

namespace figurebench {

// The figure at speed 0 against a surface that draws nothing.
int coreAlone(const char *entry);
// The figure's dots and lines, computed first, drawn alone into an image like the canvas's.
int drawingFloor(const char *entry, int argc, char **argv);
// A window that draws the figure's next pass whenever a QTimer wakes it.
int timerFloor(const char *entry, int milliseconds, int argc, char **argv);
// An empty window the size of velmora's, to its first frame; `stays` keeps it open.
int emptyWindow(bool stays, int argc, char **argv);
// The figure's animated GIF against the same frames painted without encoding.
int animation(const char *entry, int side, double seconds);

// Views of a finished figure at a zoom, over a grid of centres: the index
// built once, then each view drawn anew into an image of the canvas's size
// (the zoomed canvas's repaint); with `floor`, every primitive drawn by
// drawPoints and drawLines into that image with no index instead. "all"
// for the entry times the worst view of every figure.
int viewRepaints(const char *entry, double zoom, bool floor, int argc, char **argv);
// The figure kept, then its index: the process's largest resident size
// before the figure, with it, and with its index.
int figureMemory(const char *entry);

}  // namespace figurebench
