// The house of the homes scene on its lawn, at the upper right of the animation frame.
#pragma once

#include <cstdint>

#include "state/program.h"

namespace talvex {

// A white house with a grey roof, a red chimney, two gabled dormers with blue panes, three blue
// windows between grey shutters and a grey door with a blue pane and a red step, on a green lawn
// with a light-green edge. It covers x 480-620 and y 80-155; the lawn is flood-filled within its
// edge, over whatever lies inside it.
void drawHouse(Program& program);

// A gable over a dormer: the triangle from (left, 103) up to (apex, 97) and down to (right, 103),
// outlined in colour 1 and filled with colour 15.
void drawDormer(Program& program, int16_t left, int16_t apex, int16_t right);

}  // namespace talvex
