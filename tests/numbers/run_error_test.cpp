#include "numbers/run_error.h"

#include <gtest/gtest.h>

#include <vector>

namespace talvex {
namespace {

TEST(RunError, CarriesTheProgramsNumberAndText) {
  const RunError error(ErrorCode::Overflow);
  EXPECT_EQ(error.number(), 6);
  EXPECT_STREQ(error.what(), "Overflow");
  EXPECT_STREQ(errorText(ErrorCode::IllegalFunctionCall), "Illegal function call");
  EXPECT_STREQ(errorText(ErrorCode::DivisionByZero), "Division by zero");
  EXPECT_STREQ(errorText(ErrorCode::FileNotFound), "File not found");
}

// An operation of three steps, the second of which fails after doing part of its work.
std::vector<int> runThreeSteps(const ErrorRecovery& recovery, ErrorCode failure) {
  std::vector<int> done;
  guardStep(recovery, [&] { done.push_back(1); });
  guardStep(recovery, [&] {
    done.push_back(2);
    raiseError(failure);
    done.push_back(99);  // the rest of the failing step is abandoned
  });
  guardStep(recovery, [&] { done.push_back(3); });
  return done;
}

TEST(StepGuard, AbandonsTheRestOfTheStepAndGoesOn) {
  const ErrorRecovery installed{true};
  for (ErrorCode code : {ErrorCode::IllegalFunctionCall, ErrorCode::Overflow,
                         ErrorCode::DivisionByZero, ErrorCode::InputPastEndOfFile}) {
    EXPECT_EQ(runThreeSteps(installed, code), (std::vector<int>{1, 2, 3}));
  }
}

TEST(StepGuard, FileNotFoundUnwindsPastEveryGuard) {
  const ErrorRecovery installed{true};
  bool outerGoesOn = false;
  EXPECT_THROW(
      {
        guardStep(installed, [&] { runThreeSteps(installed, ErrorCode::FileNotFound); });
        outerGoesOn = true;
      },
      RunError);
  EXPECT_FALSE(outerGoesOn);
}

TEST(StepGuard, BeforeTheRecoveryIsInstalledEveryErrorUnwinds) {
  const ErrorRecovery notYet{false};
  EXPECT_THROW(runThreeSteps(notYet, ErrorCode::Overflow), RunError);
}

TEST(StepGuard, AnErrorInAnUnguardedOperationAbandonsItsCallersStep) {
  const ErrorRecovery installed{true};
  std::vector<int> done;
  auto unguardedOperation = [&] {
    done.push_back(1);
    raiseError(ErrorCode::IllegalFunctionCall);
    done.push_back(2);
  };
  guardStep(installed, [&] {
    unguardedOperation();
    done.push_back(3);
  });
  guardStep(installed, [&] { done.push_back(4); });
  EXPECT_EQ(done, (std::vector<int>{1, 4}));
}

}  // namespace
}  // namespace talvex
