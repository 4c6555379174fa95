#include "app/sim/script_source.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/files/path_text.h"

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
  if (std::filesystem::is_directory(pathOfText(path), error)) return std::nullopt;
  std::ifstream file(pathOfText(path), std::ios::binary);
  if (!file) return std::nullopt;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}

void anchorOutputPaths(Script& script, const std::filesystem::path& base) {
  for (ScriptCommand& command : script.commands) {
    if (command.kind == CommandKind::Keys) continue;
    const std::filesystem::path path = pathOfText(command.path);
    if (path.is_relative()) command.path = textOfPath(base / path);
  }
}

}  // namespace talvex
