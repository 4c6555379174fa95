#include "platform/window/windows/console_text.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace talvex {
namespace {

// Whether the handle leads somewhere: a console, a file or a pipe the starter gave the program.
bool leadsSomewhere(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Joins the console of the process that started this one, once; false where there is none.
bool parentConsole() {
  static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
  return attached;
}

std::wstring wide(std::string_view text) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                      length);
  return result;
}

// Writes to the standard stream, reopened on the parent's console where it led nowhere.
bool written(std::string_view text, TextKind kind) {
  const DWORD which = kind == TextKind::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
  FILE* stream = kind == TextKind::Output ? stdout : stderr;
  if (!leadsSomewhere(which)) {
    if (!parentConsole() || std::freopen("CONOUT$", "w", stream) == nullptr) return false;
  }
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
  return true;
}

}  // namespace

void showText(std::string_view text, TextKind kind) {
  if (text.empty() || written(text, kind)) return;
  const UINT icon = kind == TextKind::Output ? MB_ICONINFORMATION : MB_ICONERROR;
  MessageBoxW(nullptr, wide(text).c_str(), L"TALVEX", MB_OK | icon);
}

}  // namespace talvex
