// One line of keyboard entry with the "? " prompt, editing keys and the "Redo from start" retry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "display/display.h"

namespace talvex {

enum class InputKind { Integer, Single, Double, Text };

using LineValue = std::variant<int16_t, float, double, std::string>;

// Asks at the text cursor until the line is a valid value of the kind; the result holds that
// kind's alternative.
LineValue readLineInput(Display& display, std::string_view prompt, InputKind kind);

}  // namespace talvex
