/*
 * Carries text between UTF-8 and Windows' wide characters, for paths and for the program's
 * arguments, which are read from the wide command line where it matches argv.
 */
#include "platform/files/path_text.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace talvex {
namespace {

std::string utf8Of(const wchar_t* wide) {
  // The length -1 makes size count the ending null: "ab" gives 3, cut to 2 below.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  text.resize(static_cast<std::size_t>(size - 1));
  return text;
}

}  // namespace

std::filesystem::path pathOfText(std::string_view text) {
  // As char8_t the bytes are read as UTF-8, not in the process's code page.
  const std::u8string utf8(text.begin(), text.end());
  return std::filesystem::path(utf8);
}

std::string textOfPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
}

std::vector<std::string> programArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr || count != argc) {  // not the command line main was given: take argv
    if (wide != nullptr) LocalFree(wide);
    return {argv + 1, argv + argc};
  }
  std::vector<std::string> arguments;
  for (int k = 1; k < count; ++k) arguments.push_back(utf8Of(wide[k]));
  // One block holds the array and its strings.
  LocalFree(wide);
  return arguments;
}

}  // namespace talvex
