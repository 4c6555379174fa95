#include "platform/window/windows/console_text.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace talvex {
namespace {

// Where a standard handle leads: a file or pipe the starter gave the program, a device (a
// console the program is not attached to, or NUL), or nowhere (a start from Explorer).
enum class Destination { Redirected, Device, Nowhere };

Destination destinationOf(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return Destination::Nowhere;
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE:
      return Destination::Redirected;
    case FILE_TYPE_CHAR:
      return Destination::Device;
    default:
      return Destination::Nowhere;
  }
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

// Writes to what the standard stream was redirected to, else to the console of the parent (a
// desktop program's own console handles are not its to write to), else to the device it has.
bool written(std::string_view text, TextKind kind) {
  const DWORD which = kind == TextKind::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
  FILE* stream = kind == TextKind::Output ? stdout : stderr;
  const Destination destination = destinationOf(which);
  if (destination != Destination::Redirected && parentConsole()) {
    if (std::freopen("CONOUT$", "w", stream) == nullptr) return false;
  } else if (destination == Destination::Nowhere) {
    return false;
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
