// The sample texts of the source tree's data/, for tests that put them in a program's folder.
#pragma once

#include <string>

namespace talvex::testing {

// The bytes of data/NAME (pork.txt, S&L.txt); throws when it cannot be read.
std::string sampleText(const std::string& name);

}  // namespace talvex::testing
