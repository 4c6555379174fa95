#include "app/sim/script_keys.h"

#include <array>

#include "platform/pc_keys.h"

namespace talvex {
namespace {

constexpr std::string_view CTRL = "Ctrl+";
constexpr std::string_view ALT = "Alt+";

// The only Ctrl forms of the named keys that scripts need; the others stay unnamed so that every
// accepted name is one the program is known to read.
constexpr std::array<PcKey, 3> CTRL_NAMED_KEYS = {PcKey::Left, PcKey::Right, PcKey::End};

bool isCapitalLetter(std::string_view text) {
  return text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z';
}

std::optional<KeyStroke> ctrlKeyNamed(std::string_view rest) {
  if (isCapitalLetter(rest)) return ctrlLetter(rest[0]);
  const std::optional<PcKey> key = pcKeyNamed(rest);
  if (!key) return std::nullopt;
  for (PcKey allowed : CTRL_NAMED_KEYS) {
    if (*key == allowed) return pcKeyStroke(*key, KeyModifier::Ctrl);
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyStroke> scriptKeyNamed(std::string_view name) {
  if (name.starts_with(CTRL)) return ctrlKeyNamed(name.substr(CTRL.size()));
  if (name.starts_with(ALT)) {
    const std::string_view letter = name.substr(ALT.size());
    if (isCapitalLetter(letter)) return altLetter(letter[0]);
    return std::nullopt;
  }
  const std::optional<PcKey> key = pcKeyNamed(name);
  if (!key) return std::nullopt;
  return pcKeyStroke(*key, KeyModifier::None);
}

}  // namespace talvex
