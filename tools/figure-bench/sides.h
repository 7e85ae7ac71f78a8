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

}  // namespace figurebench
