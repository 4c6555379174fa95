/*
 * Checks, with plain numbers and no file touched, how Windows attributes and error codes are
 * turned into the answers a save acts on. One table covers what stands under the target's name, a
 * second what a failed write or open is reported as, and the last test which errors mean that a
 * name is in use.
 */
#include "platform/files/windows_save_rules.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

namespace codes = windows_numbers;

TEST(WindowsSaveRules, TheAttributesSayWhatStandsUnderTheName) {
  struct Case {
    const char* what;
    uint32_t attributes;
    uint32_t lookError;
    WindowsTarget expected;
  };
  // Bits that must not sway the answer: a file counts as writable with either set, so the rule
  // cannot compare the attributes with zero.
  constexpr uint32_t ARCHIVE = 0x20;
  constexpr uint32_t HIDDEN = 0x2;
  // The error counts only beside INVALID_ATTRIBUTES. On Windows that value has every bit set, the
  // folder bit too, so it must be ruled out before single bits are tested. A folder's bit
  // outweighs the read-only one.
  const Case cases[] = {
      {"a plain file", ARCHIVE, 0, WindowsTarget::Writable},
      {"a hidden file", ARCHIVE | HIDDEN, 0, WindowsTarget::Writable},
      {"a read-only file", ARCHIVE | codes::ATTRIBUTE_READONLY, 0, WindowsTarget::ReadOnly},
      {"a folder", codes::ATTRIBUTE_DIRECTORY, 0, WindowsTarget::NotARegularFile},
      {"a read-only folder", codes::ATTRIBUTE_DIRECTORY | codes::ATTRIBUTE_READONLY, 0,
       WindowsTarget::NotARegularFile},
      {"a device", codes::ATTRIBUTE_DEVICE, 0, WindowsTarget::NotARegularFile},
      {"no file", codes::INVALID_ATTRIBUTES, codes::FILE_NOT_FOUND, WindowsTarget::Missing},
      {"no folder", codes::INVALID_ATTRIBUTES, codes::PATH_NOT_FOUND, WindowsTarget::Missing},
      {"a look refused", codes::INVALID_ATTRIBUTES, codes::ACCESS_DENIED, WindowsTarget::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowsTargetOf(c.attributes, c.lookError), c.expected) << c.what;
  }
}

TEST(WindowsSaveRules, ErrorsAreTheSameFailuresAsOnPosix) {
  struct Case {
    uint32_t error;
    SaveFailure writing;
    SaveFailure opening;
  };
  // The same code can mean different things by the step that failed: ACCESS_DENIED is a protected
  // file when opening but a plain write error later. Code 31 shows where an unlisted error lands
  // in each column.
  const Case cases[] = {
      {codes::DISK_FULL, SaveFailure::DiskFull, SaveFailure::NotARegularFile},
      {codes::HANDLE_DISK_FULL, SaveFailure::DiskFull, SaveFailure::NotARegularFile},
      {codes::DISK_QUOTA_EXCEEDED, SaveFailure::DiskFull, SaveFailure::NotARegularFile},
      {codes::WRITE_PROTECT, SaveFailure::DiskWriteProtected, SaveFailure::DiskWriteProtected},
      {codes::ACCESS_DENIED, SaveFailure::WriteError, SaveFailure::FileWriteProtected},
      {codes::SHARING_VIOLATION, SaveFailure::WriteError, SaveFailure::WriteError},
      {31, SaveFailure::WriteError, SaveFailure::NotARegularFile},  // a device not working
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowsWriteFailureOf(c.error), c.writing) << c.error;
    EXPECT_EQ(windowsOpenFailureOf(c.error), c.opening) << c.error;
  }
}

TEST(WindowsSaveRules, OnlyATakenNameIsTriedAgain) {
  EXPECT_TRUE(windowsNameTaken(codes::FILE_EXISTS));
  EXPECT_TRUE(windowsNameTaken(codes::ALREADY_EXISTS));
  EXPECT_FALSE(windowsNameTaken(codes::ACCESS_DENIED));
  EXPECT_FALSE(windowsNameTaken(codes::DISK_FULL));
}

}  // namespace
}  // namespace talvex
