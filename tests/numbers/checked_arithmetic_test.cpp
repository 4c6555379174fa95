/*
 * Checks that division and the finiteness check either hand back the plain result or raise a
 * RunError with the expected code. The failing cases go through errorOf, which runs a callable and
 * returns the code it threw, so an error can be compared like a value.
 */
#include "numbers/checked_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numbers/run_error.h"

namespace talvex {
namespace {

ErrorCode errorOf(auto&& arithmetic) {
  try {
    arithmetic();
  } catch (const RunError& error) {
    return error.code();
  }
  ADD_FAILURE() << "no error raised";
  return ErrorCode::IllegalFunctionCall;
}

TEST(DivideChecked, QuotientOrTheErrorOfTheArithmetic) {
  EXPECT_EQ(divideChecked(4217332692117.0, 112492216.0f), 4217332692117.0 / 112492216.0f);
  EXPECT_EQ(divideChecked(0, 5), 0);
  EXPECT_EQ(errorOf([] { divideChecked(1, 0); }), ErrorCode::DivisionByZero);
  EXPECT_EQ(errorOf([] { divideChecked(0, 0); }), ErrorCode::DivisionByZero);
  // Negative zero compares equal to zero, so this divisor has to raise the error too.
  EXPECT_EQ(errorOf([] { divideChecked(-1, -0.0); }), ErrorCode::DivisionByZero);
  EXPECT_EQ(errorOf([] { divideChecked(1e300, 1e-300); }), ErrorCode::Overflow);
}

TEST(OverflowChecked, OnlyFiniteValuesPass) {
  EXPECT_EQ(overflowChecked(1.7e308), 1.7e308);
  EXPECT_EQ(errorOf([] { overflowChecked(1.7e308 * 10); }), ErrorCode::Overflow);
  EXPECT_EQ(errorOf([] { overflowChecked(-INFINITY); }), ErrorCode::Overflow);
}

}  // namespace
}  // namespace talvex
