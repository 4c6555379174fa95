// The 16 colours the surface's indices stand for.
#pragma once

#include <array>
#include <cstdint>

namespace talvex {

constexpr int COLOUR_COUNT = 16;

struct Rgb {
  uint8_t red, green, blue;
};

// The fixed palette, 8-bit levels of the 6-bit values 0, 21, 42 and 63.
// clang-format off
constexpr std::array<Rgb, COLOUR_COUNT> PALETTE = {{
    {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};
// clang-format on

}  // namespace talvex
