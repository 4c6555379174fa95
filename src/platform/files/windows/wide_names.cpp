/*
 * Turns UTF-8 names into wide ones and works out full paths and their folders. Both conversions
 * call Windows twice, first for the size and then for the text.
 */
#include "platform/files/windows/wide_names.h"

#include <windows.h>

namespace talvex {

std::wstring wideNameOf(const char* name) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, name, -1, wide.data(), size);
  // The length -1 made Windows count the terminator: "a.txt" gives size 6, cut to 5 here.
  wide.resize(static_cast<std::size_t>(size - 1));  // without the terminating zero
  return wide;
}

std::wstring fullPathOf(const std::wstring& name) {
  const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) return name;
  std::wstring path(size, L'\0');
  const DWORD length = GetFullPathNameW(name.c_str(), size, path.data(), nullptr);
  // On success the length leaves out the terminator, so it is below size; a larger one means the
  // path grew between the calls.
  if (length == 0 || length >= size) return name;
  path.resize(length);
  return path;
}

std::wstring folderOf(const std::wstring& path) {
  const std::size_t last = path.find_last_of(L"\\/");
  return last == std::wstring::npos ? std::wstring() : path.substr(0, last + 1);
}

}  // namespace talvex
