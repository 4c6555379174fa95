// The folders a Windows program keeps to: its own, where it was installed or unpacked with the
// sample texts, and the user's roaming application data, where it keeps its files.
#pragma once

#include <filesystem>
#include <optional>

namespace talvex {

// The folder the running program's file lies in.
std::filesystem::path programFolder();

// %APPDATA% (the user's roaming application data); nothing when Windows names none.
std::optional<std::filesystem::path> roamingAppDataFolder();

}  // namespace talvex
