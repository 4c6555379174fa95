// Names as Windows takes them: wide characters, so that a folder named in any language works.
#pragma once

#include <string>

namespace talvex {

// A name in UTF-8 (the program's own names are ASCII) in wide characters.
std::wstring wideNameOf(const char* name);

// The whole path of a name in the current folder, or the name itself where that fails.
std::wstring fullPathOf(const std::wstring& name);

// The folder part of a whole path, with its last separator.
std::wstring folderOf(const std::wstring& path);

}  // namespace talvex
