/*
 * Pins down which failures a guarded step absorbs and which unwind through it. The steps append
 * numbers to a vector, so its final content shows what ran, what was cut off and what followed. An
 * ErrorRecovery flag passed to each guard switches between going on with the next step and letting
 * the error out. File not found and ProgramStopped get out even when the flag is set.
 */
#include "numbers/run_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/platform.h"

namespace talvex {
namespace {

TEST(RunError, CarriesTheProgramsNumberAndText) {
  const RunError error(ErrorCode::Overflow);
  EXPECT_EQ(error.number(), 6);
  EXPECT_STREQ(error.what(), "Overflow");
  EXPECT_STREQ(errorText(ErrorCode::IllegalFunctionCall), "Illegal function call");
  EXPECT_STREQ(errorText(ErrorCode::DivisionByZero), "Division by zero");
  EXPECT_STREQ(errorText(ErrorCode::FileNotFound), "File not found");
  EXPECT_EQ(RunError(ErrorCode::OutOfMemory).number(), 7);
  EXPECT_STREQ(RunError(ErrorCode::OutOfMemory).what(), "Out of memory");
  EXPECT_STREQ(RunError(ErrorCode::InternalError).what(), "Internal error");
}

// An operation of three steps, the second of which fails after doing part of its work.
std::vector<int> runThreeSteps(const ErrorRecovery& recovery, ErrorCode failure) {
  std::vector<int> done;
  guardStep(recovery, [&] { done.push_back(1); });
  guardStep(recovery, [&] {
    done.push_back(2);
    // Control leaves the lambda here; the 2 already pushed stays, since a guard undoes nothing.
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
  // The error has to leave the guard inside runThreeSteps and then the one around it; if either
  // absorbed it, outerGoesOn would become true.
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
  // With no guard of its own, the error leaves this lambda and ends the step that called it, so
  // both 2 and 3 are skipped and only the next guarded step adds 4.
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

// A failure of the library inside a step becomes the run error the guard knows: running out of
// memory is "Out of memory", anything else "Internal error".
struct ForeignFailure {
  const char* name;
  std::function<void()> raise;
  // Checked only where the error unwinds, because a recovering guard lets no code out to compare.
  ErrorCode becomes;
};

std::vector<ForeignFailure> foreignFailures() {
  // The oversized reserve throws std::length_error, which is no std::bad_alloc yet must still
  // count as out of memory. Its base std::logic_error is shared with the std::out_of_range from
  // at(3), so that base can't decide the code.
  return {
      {"bad_alloc", [] { throw std::bad_alloc(); }, ErrorCode::OutOfMemory},
      {"an array too long", [] { throw std::bad_array_new_length(); }, ErrorCode::OutOfMemory},
      {"a vector too long", [] { std::vector<double>().reserve(std::size_t(-1)); },
       ErrorCode::OutOfMemory},
      {"out_of_range", [] { (void)std::vector<int>().at(3); }, ErrorCode::InternalError},
      {"a plain std::exception", [] { throw std::exception(); }, ErrorCode::InternalError},
  };
}

TEST(StepGuard, AFailureOfTheLibraryIsARunErrorThatTheGuardRecovers) {
  const ErrorRecovery installed{true};
  for (const ForeignFailure& failure : foreignFailures()) {
    std::vector<int> done;
    // guardSteps guards each step separately: the second loses its 99, but the third still runs.
    EXPECT_NO_THROW(guardSteps(
        installed, [&] { done.push_back(1); },
        [&] {
          done.push_back(2);
          failure.raise();
          done.push_back(99);
        },
        [&] { done.push_back(3); }))
        << failure.name;
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3})) << failure.name;
  }
}

TEST(StepGuard, BeforeTheRecoveryIsInstalledALibraryFailureUnwindsAsItsRunError) {
  const ErrorRecovery notYet{false};
  for (const ForeignFailure& failure : foreignFailures()) {
    try {
      // A library exception that came out untranslated would miss the RunError handler below and
      // fail the test.
      guardStep(notYet, failure.raise);
      ADD_FAILURE() << failure.name << ": nothing unwound";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), failure.becomes) << failure.name;
    }
  }
}

TEST(StepGuard, TheStopFromOutsidePassesEveryGuard) {
  const ErrorRecovery installed{true};
  bool outerGoesOn = false;
  // The stop must arrive as ProgramStopped itself, not turned into an internal error as other
  // foreign exceptions are.
  EXPECT_THROW(
      {
        guardStep(installed, [&] { guardStep(installed, [] { throw ProgramStopped(); }); });
        outerGoesOn = true;
      },
      ProgramStopped);
  EXPECT_FALSE(outerGoesOn);
}

}  // namespace
}  // namespace talvex
