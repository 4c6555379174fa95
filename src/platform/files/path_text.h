// File names as the program holds them, in UTF-8 text, and as the system takes them: POSIX takes
// the bytes as they are; Windows takes wide characters, so a name in UTF-8 is converted both ways
// (its C library would read a narrow name in the machine's code page and lose what that page
// lacks).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talvex {

std::filesystem::path pathOfText(std::string_view text);
std::string textOfPath(const std::filesystem::path& path);

// The program's arguments in UTF-8 (on Windows taken again from the wide command line).
std::vector<std::string> programArguments(int argc, char** argv);

}  // namespace talvex
