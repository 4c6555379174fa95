// Double arithmetic that fails the way the program's arithmetic fails, for the few places where
// a figure from outside (the data file, the update dialog) can make it fail.
#pragma once

namespace talvex {

// numerator / divisor; error 11 "Division by zero" when divisor is 0 (0 / 0 included), error 6
// "Overflow" when the quotient is beyond the range of a double.
double divideChecked(double numerator, double divisor);

// value itself; error 6 "Overflow" when it is not finite, that is, when the arithmetic that
// produced it went beyond the range of a double.
double overflowChecked(double value);

}  // namespace talvex
