/*
 * Passes names through byte for byte and copies the arguments into strings.
 */
#include "platform/files/path_text.h"

namespace talvex {

std::filesystem::path pathOfText(std::string_view text) {
  return std::filesystem::path(text);
}

std::string textOfPath(const std::filesystem::path& path) {
  return path.string();
}

std::vector<std::string> programArguments(int argc, char** argv) {
  // Skips argv[0]; argc must be at least 1.
  return {argv + 1, argv + argc};
}

}  // namespace talvex
