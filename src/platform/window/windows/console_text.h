// Text for the user from a program with no console of its own: to the console it was started
// from, to a file or pipe its output was sent to, or, where there is neither (a double click, the
// Start menu), in a message box.
#pragma once

#include <string_view>

namespace talvex {

enum class TextKind { Output, Error };

// Shows text (UTF-8, lines ending in "\n") where the user sees it; nothing for empty text.
void showText(std::string_view text, TextKind kind);

}  // namespace talvex
