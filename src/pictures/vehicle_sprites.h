// The six vehicle pictures of the automobile animation, drawn once at start-up and captured.
#pragma once

#include <cstdint>

#include "state/program.h"

namespace talvex {

// The screen rectangle every vehicle is drawn in and captured from: 73 x 23 pixels.
constexpr int16_t VEHICLE_LEFT = 0;
constexpr int16_t VEHICLE_TOP = 3;
constexpr int16_t VEHICLE_RIGHT = 72;
constexpr int16_t VEHICLE_BOTTOM = 25;

// Draws the two shapes in their body colours on the visible screen and captures them into
// vehicleSprites 1-6 (sedans 1, 2, 3, 6; wagons 4, 5). Leaves the screen cleared.
void makeVehicleSprites(Program& program);

// Clears the screen and draws the sedan at the top-left corner; its hubs are always colour 15.
void drawSedanShape(Display& display, int16_t bodyColour, int16_t wheelColour);

// Clears the screen and draws the wagon at the top-left corner.
void drawWagonShape(Display& display, int16_t bodyColour, int16_t wheelColour, int16_t hubColour);

}  // namespace talvex
