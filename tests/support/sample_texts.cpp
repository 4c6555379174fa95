/*
 * Loads a whole sample file into a string, in binary mode so that its line ends arrive unchanged
 * on Windows too.
 */
#include "support/sample_texts.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace talvex::testing {

std::string sampleText(const std::string& name) {
  std::ifstream in(std::string(TALVEX_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the sample text " + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace talvex::testing
