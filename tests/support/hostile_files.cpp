/*
 * Makes awkward things to find under a file name: sparse files of a chosen size, repeatable junk,
 * and a list of non-files and malformed files. Each list entry pairs a description with a function
 * that creates the item at a given name.
 */
#include "support/hostile_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace talvex::testing {

void makeSparseFile(const std::string& name, const std::string& start, int64_t size) {
  {
    std::ofstream out(name, std::ios::binary);
    out << start;
    if (!out) throw std::runtime_error("cannot write " + name);
  }
  if (::truncate(name.c_str(), size) != 0) throw std::runtime_error("cannot extend " + name);
}

std::string junkBytes(std::size_t size, uint32_t seed) {
  // The standard fixes mt19937's output, so a seed gives the same bytes on each run.
  std::mt19937 bytes(seed);
  std::string junk(size, '\0');
  for (char& c : junk) c = static_cast<char>(bytes() & 0xff);
  return junk;
}

std::vector<HostileFile> hostileNonFiles() {
  auto writeBytes = [](const std::string& bytes) {
    // Captures a copy, because the returned function outlives the bytes parameter.
    return [bytes](const std::string& name) {
      std::ofstream out(name, std::ios::binary);
      out << bytes;
    };
  };
  const std::string junk = junkBytes(10000, 9);
  // The last value is the content for the two regular files and nullopt for the folder, the FIFO
  // and the link.
  return {
      {"a folder", [](const std::string& name) { std::filesystem::create_directory(name); },
       std::nullopt},
      {"a FIFO no one writes to",
       [](const std::string& name) {
         if (::mkfifo(name.c_str(), 0644) != 0) throw std::runtime_error("no FIFO");
       },
       std::nullopt},
      {"a link to the zero device",
       [](const std::string& name) { std::filesystem::create_symlink("/dev/zero", name); },
       std::nullopt},
      {"an empty file", writeBytes(""), std::string()},
      {"binary junk", writeBytes(junk), junk},
  };
}

}  // namespace talvex::testing
