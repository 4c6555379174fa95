#include "app/sim/script_source.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace talvex {

std::optional<std::string> readScriptSource(const std::string& path) {
  std::ostringstream text;
  if (path == "-") {
    text << std::cin.rdbuf();
    if (std::cin.bad()) return std::nullopt;
    return text.str();
  }
  // A folder opens like a file on some systems and then reads as empty; refuse it by name.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}

void anchorOutputPaths(Script& script, const std::filesystem::path& base) {
  for (ScriptCommand& command : script.commands) {
    if (command.kind == CommandKind::Keys) continue;
    const std::filesystem::path path(command.path);
    if (path.is_relative()) command.path = (base / path).string();
  }
}

}  // namespace talvex
