// What of a frame a platform really has to show again: the core marks every rectangle it wrote,
// but a figure printed anew mostly prints the same digits. The written parts are compared with
// the platform's copy of the screen cell by cell (the 8 x 16 cells of the text grid), and only
// the runs of cells that differ are painted (the page) or sent to the window system (the window).
#pragma once

#include <cstdint>

#include "platform/changed_regions.h"
#include "platform/platform.h"

namespace talvex {

constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;

// Copies the rectangle written of frame (SCREEN_WIDTH x SCREEN_HEIGHT colour indices) into shown,
// the platform's copy, and adds to changed one rectangle for each run of side-by-side cells whose
// pixels inside written differed (a run carries on across one unchanged cell), cut to written.
// Adds nothing when nothing differed.
void copyChangedCells(const uint8_t* frame, PixelRect written, uint8_t* shown,
                      ChangedRegions& changed);

}  // namespace talvex
