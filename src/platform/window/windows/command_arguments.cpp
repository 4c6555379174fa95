/*
 * Splits the process's wide command line by the shell's rules and converts each word after the
 * first to UTF-8.
 */
#include "platform/window/windows/command_arguments.h"

#include <windows.h>
// windows.h first: the shell's header builds on it.
#include <shellapi.h>

namespace talvex {
namespace {

std::string utf8(const wchar_t* text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // The length counts the terminating zero: "abc" gives 4, an empty word 1, a failed conversion 0.
  if (length <= 1) return {};
  std::string result(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), length, nullptr, nullptr);
  result.pop_back();  // the terminating zero
  return result;
}

}  // namespace

std::vector<std::string> commandArguments() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; words != nullptr && i < count; ++i) arguments.push_back(utf8(words[i]));
  // The array and its strings are one block, freed together; null is accepted.
  LocalFree(words);
  return arguments;
}

}  // namespace talvex
