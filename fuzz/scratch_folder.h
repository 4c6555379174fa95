// One folder for the whole fuzz run, made current at the first call, inside the temporary folder
// (scripts/fuzz.sh points TMPDIR into memory, so that the saves' flushes cost nothing).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace talvex::fuzzing {

inline const std::filesystem::path& enterScratchFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("talvex-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made);
    std::filesystem::current_path(made);
    return made;
  }();
  return folder;
}

// Empties the scratch folder (it stays current).
inline void clearScratchFolder() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(enterScratchFolder(), ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

inline void writeScratchFile(const std::string& name, std::string_view bytes) {
  FILE* file = std::fopen(name.c_str(), "wb");
  if (!file) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

inline std::string readScratchFile(const std::string& name) {
  std::string bytes;
  FILE* file = std::fopen(name.c_str(), "rb");
  if (!file) return bytes;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

}  // namespace talvex::fuzzing
