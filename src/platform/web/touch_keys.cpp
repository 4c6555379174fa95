#include "platform/web/touch_keys.h"

#include <array>
#include <utility>

namespace talvex {
namespace {

// Each screen's prompt, first match wins. The pager's prompt goes first: its box stands over the
// main screen, whose other lines stay in view.
constexpr std::array<std::pair<std::string_view, TouchKeys>, 4> PROMPTS = {{
    {"Press [E]nter for next page, [B]ack, [R]eturn:", TouchKeys::Pager},
    {"[Default = ", TouchKeys::Figures},
    {"Save new data to TALVEXIN.DAT file ? [Y or N]", TouchKeys::Figures},
    {"Press Enter to Continue", TouchKeys::Continue},
}};

}  // namespace

TouchKeys touchKeysFor(std::string_view screenText) {
  for (const auto& [prompt, keys] : PROMPTS) {
    if (screenText.find(prompt) != std::string_view::npos) return keys;
  }
  return TouchKeys::Commands;
}

std::string touchCommandsText(std::span<const TouchCommand> commands) {
  std::string text;
  for (const TouchCommand& command : commands) {
    text += command.key;
    text += ' ';
    text += command.word;
    text += '\n';
  }
  return text;
}

std::string_view touchKeysName(TouchKeys keys) {
  switch (keys) {
    case TouchKeys::Pager:
      return "pager";
    case TouchKeys::Continue:
      return "continue";
    case TouchKeys::Figures:
      return "figures";
    case TouchKeys::Commands:
      break;
  }
  return "commands";
}

}  // namespace talvex
