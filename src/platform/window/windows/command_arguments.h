// The program's arguments as Windows keeps them, in UTF-8: a folder named in any language arrives
// whole, where the C runtime's argv would have turned what the code page lacks into "?".
#pragma once

#include <string>
#include <vector>

namespace talvex {

// The arguments after the program's name.
std::vector<std::string> commandArguments();

}  // namespace talvex
