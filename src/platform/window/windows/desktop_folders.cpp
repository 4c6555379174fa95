#include "platform/window/windows/desktop_folders.h"

#include <windows.h>
// windows.h first: the shell's header builds on it.
#include <shlobj.h>

#include <string>

namespace talvex {

std::filesystem::path programFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    name.resize(name.size() * 2);  // a long path: asked again with room for it
  }
  return std::filesystem::path(name).parent_path();
}

std::optional<std::filesystem::path> roamingAppDataFolder() {
  PWSTR folder = nullptr;
  std::optional<std::filesystem::path> result;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK) {
    result = std::filesystem::path(folder);
  }
  CoTaskMemFree(folder);
  return result;
}

}  // namespace talvex
