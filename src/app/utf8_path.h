// Paths from UTF-8 text, the way arguments reach the program on every system: the same bytes on
// Linux, the same characters on Windows, whatever the code page.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace talvex {

inline std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

// The path as UTF-8 text, for messages.
inline std::string utf8Text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace talvex
