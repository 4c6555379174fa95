// Where a script comes from and where its outputs go.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/sim/script.h"

namespace talvex {

// The whole text of the script file at path, or of standard input for "-"; nothing when it cannot
// be read (missing, a folder, unreadable).
std::optional<std::string> readScriptSource(const std::string& path);

// Makes every relative output path relative to base, so that outputs land where the simulator was
// started even though the program runs in another folder.
void anchorOutputPaths(Script& script, const std::filesystem::path& base);

}  // namespace talvex
