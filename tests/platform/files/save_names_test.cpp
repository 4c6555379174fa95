/*
 * Pins one name format from both sides, the function that builds a new file's name from a target
 * name and a 64-bit number and the one that recognises such a name, so that what the first writes
 * the second accepts and near misses are refused.
 */
#include "platform/files/save_names.h"

#include <gtest/gtest.h>

#include <string>

namespace talvex {
namespace {

TEST(SaveNames, AreHiddenBesideTheFileWithSixteenHexDigits) {
  EXPECT_EQ(newFileNameFor("TALVEXIN.DAT", 0), ".TALVEXIN.DAT.0000000000000000");
  EXPECT_EQ(newFileNameFor("TALVEXIN.DAT", 0x0123456789abcdefULL),
            ".TALVEXIN.DAT.0123456789abcdef");
  EXPECT_EQ(newFileNameFor("TALVEXIN.DAT", ~0ULL), ".TALVEXIN.DAT.ffffffffffffffff");
}

TEST(SaveNames, ANameIsTakenForANewFileOnlyWhenItIsExactlyOne) {
  struct Case {
    const char* entry;
    bool taken;
  };
  // The last row has the full 30 characters of a right name, its second dot making up for the
  // missing digit, so a check of length alone would let it through.
  const Case cases[] = {
      {".TALVEXIN.DAT.0123456789abcdef", true},
      {".TALVEXIN.DAT.ffffffffffffffff", true},
      {"TALVEXIN.DAT", false},
      {".TALVEXIN.DAT.", false},
      {".TALVEXIN.DAT.0123456789abcde", false},    // a digit short
      {".TALVEXIN.DAT.0123456789abcdef0", false},  // a digit more
      {".TALVEXIN.DAT.0123456789ABCDEF", false},   // never written in capitals
      {".TALVEXIN.DAT.0123456789abcdeg", false},
      {".TALVEXIN.DAT.new", false},
      {"TALVEXIN.DAT.0123456789abcdef", false},  // not hidden
      {".OTHER.DAT.0123456789abcdef", false},
      {"..TALVEXIN.DAT.0123456789abcde", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isNewFileNameFor(c.entry, "TALVEXIN.DAT"), c.taken) << c.entry;
  }
  EXPECT_TRUE(isNewFileNameFor(newFileNameFor("TALVEXIN.DAT", 42), "TALVEXIN.DAT"));
}

}  // namespace
}  // namespace talvex
