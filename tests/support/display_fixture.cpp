/*
 * Runs a call and turns its outcome into a gtest result whose message tells a wrong error code
 * from no error; exceptions other than RunError pass through.
 */
#include "support/display_fixture.h"

namespace talvex {

::testing::AssertionResult raisesRunError(ErrorCode code, const std::function<void()>& call) {
  try {
    call();
  } catch (const RunError& error) {
    if (error.code() == code) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "raised error " << error.number() << " \""
                                         << error.what() << "\", not " << static_cast<int>(code);
  }
  return ::testing::AssertionFailure() << "raised no error, not " << static_cast<int>(code);
}

}  // namespace talvex
