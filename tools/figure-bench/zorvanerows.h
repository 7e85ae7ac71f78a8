#pragma once
// zorvane's rows: its window at speed 0 against the core and the drawing
// alone, the processor share of paced and paused figures, the idle window,
// the animated GIF and the figure dialog's preview.

#include "driver.h"

namespace figurebench {

void dotFigures(const Programs &programs);
void pacedFigure(const Programs &programs);
void pausingDotFigure(const Programs &programs);
void pacedDotFigure(const Programs &programs);
void idleRepaints(const Programs &programs);
void animations(const Programs &programs);
void previews();
void zoomedViews(const Programs &programs);

}  // namespace figurebench
