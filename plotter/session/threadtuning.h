#pragma once
// What a figure's thread sets for itself before it draws, so that its
// arithmetic and its pauses run at the pace they were written for.

namespace zorvane {

// Clears the vector register state the thread inherited from the thread
// that made it, and has its sleeps wake as close to their deadline as the
// system allows. Called first thing on the figure's thread.
void tuneFigureThread();

}  // namespace zorvane
