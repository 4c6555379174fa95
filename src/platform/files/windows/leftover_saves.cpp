// A save killed while it wrote leaves its new file behind. A save still running holds its new
// file open to no one else for removing (system_save.cpp), so removing a file of that name fails
// (a sharing violation) for as long as any save holds it; Windows closes a killed process's files.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/files/record_save.h"
#include "platform/files/save_names.h"
#include "platform/files/windows/wide_names.h"

namespace talvex {
namespace {

// The user this process runs as, in a buffer that holds the SID.
std::vector<unsigned char> processUser() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> user(size);
  const bool got = size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size);
  CloseHandle(token);
  if (!got) return {};
  return user;
}

bool ownedBy(const std::wstring& path, const std::vector<unsigned char>& user) {
  if (user.empty()) return false;
  DWORD size = 0;
  GetFileSecurityW(path.c_str(), OWNER_SECURITY_INFORMATION, nullptr, 0, &size);
  if (size == 0) return false;
  std::vector<unsigned char> security(size);
  PSID owner = nullptr;
  BOOL defaulted = FALSE;
  if (!GetFileSecurityW(path.c_str(), OWNER_SECURITY_INFORMATION, security.data(), size, &size) ||
      !GetSecurityDescriptorOwner(security.data(), &owner, &defaulted) || owner == nullptr) {
    return false;
  }
  const auto* token = reinterpret_cast<const TOKEN_USER*>(user.data());
  return EqualSid(owner, token->User.Sid) != 0;
}

// The name in ASCII, or nothing for a name with any other character (no name of ours).
std::string asciiName(const wchar_t* name) {
  std::string narrow;
  for (; *name != L'\0'; ++name) {
    if (*name > 0x7F) return {};
    narrow += static_cast<char>(*name);
  }
  return narrow;
}

}  // namespace

void removeLeftoverSaves(const char* name) {
  const std::wstring pattern = wideNameOf(("." + std::string(name) + ".*").c_str());
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  const std::vector<unsigned char> user = processUser();
  do {
    const DWORD notPlain =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;
    if ((found.dwFileAttributes & notPlain) != 0) continue;
    if (!isNewFileNameFor(asciiName(found.cFileName), name)) continue;
    if (ownedBy(found.cFileName, user)) DeleteFileW(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace talvex
