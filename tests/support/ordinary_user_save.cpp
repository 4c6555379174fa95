/*
 * Saves the figures under an identity other than root and brings the result back to the caller,
 * through a child's exit status where needed.
 */
#include "support/ordinary_user_save.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace talvex::testing {

void saveAsAnOrdinaryUser(Program& program, std::optional<SaveFailure>& outcome) {
  if (::geteuid() != 0) {
    outcome = saveFigures(program);
    return;
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t NOBODY = 65534;
    // The group goes first: once setuid has given up root, setgid to another group would be
    // refused.
    const bool ordinary = ::setgid(NOBODY) == 0 && ::setuid(NOBODY) == 0;
    if (!ordinary) ::_exit(1);
    const std::optional<SaveFailure> failure = saveFigures(program);
    ::_exit(failure ? 10 + static_cast<int>(*failure) : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 1) << "the save did not run";
  // 0 is a successful save and 10 + n is SaveFailure n, which leaves 1 free for a failed change of
  // identity.
  const int code = WEXITSTATUS(status);
  ASSERT_TRUE(code == 0 || code >= 10) << "the save ended with " << code;
  outcome = code == 0 ? std::nullopt : std::optional(static_cast<SaveFailure>(code - 10));
}

}  // namespace talvex::testing
