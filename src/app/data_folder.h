// The folder the program keeps its files in when it is started from a desktop rather than in a
// folder of the user's choosing: made on first start and given the sample texts, never over the
// user's own copies.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace talvex {

// The texts the program pages through, as it ships them.
inline constexpr const char* SAMPLE_TEXTS[] = {"pork.txt", "S&L.txt"};

// The folder could not be made, or a sample could not be copied into it; what() says which.
class DataFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Makes folder (and the folders above it) where it is missing and copies each sample text that
// samples holds and folder lacks. A copy is written under a temporary name and renamed into place
// only once whole, so that one cut short is never taken for the user's own text later.
void prepareDataFolder(const std::filesystem::path& folder, const std::filesystem::path& samples);

}  // namespace talvex
