// The names a save writes its new file under before it takes the file's place: hidden, beside
// it, told apart by a random number, so that a leftover of a killed save is known by its name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace talvex {

// ".NAME." and the number as 16 lower-case hexadecimal digits.
std::string newFileNameFor(std::string_view name, uint64_t number);

// Whether entry is a name newFileNameFor gives for name, and nothing else.
bool isNewFileNameFor(std::string_view entry, std::string_view name);

}  // namespace talvex
