/*
 * Expands a significand times a power of two into all of its decimal digits, without rounding. The
 * number is held as base 10^9 limbs, multiplied up by 2 or 5 in chunks, then written out as text
 * with the place of its point.
 */
#include "numbers/exact_decimal.h"

#include <algorithm>
#include <vector>

namespace talvex {
namespace {

constexpr uint32_t LIMB = 1'000'000'000;

// A whole number in base 10^9, lowest limb first.
using BigWhole = std::vector<uint32_t>;

void multiply(BigWhole& number, uint32_t factor) {
  uint64_t carry = 0;
  for (uint32_t& limb : number) {
    const uint64_t product = uint64_t{limb} * factor + carry;
    limb = static_cast<uint32_t>(product % LIMB);
    carry = product / LIMB;
  }
  // A factor of 2^31 exceeds one limb, so the carry can need two more limbs.
  while (carry > 0) {
    number.push_back(static_cast<uint32_t>(carry % LIMB));
    carry /= LIMB;
  }
}

void multiplyByPower(BigWhole& number, uint32_t base, int count) {
  // base^13 stays below 2^32 for base 5, base^31 for base 2: a few limbs' work per step.
  const int chunk = base == 2 ? 31 : 13;
  for (; count > 0; count -= chunk) {
    uint32_t factor = 1;
    for (int i = 0; i < std::min(count, chunk); ++i) factor *= base;
    multiply(number, factor);
  }
}

std::string decimalDigits(const BigWhole& number) {
  std::string text = std::to_string(number.back());
  for (auto limb = number.rbegin() + 1; limb != number.rend(); ++limb) {
    const std::string part = std::to_string(*limb);
    // Inner limbs need their leading zeros: limbs 5 and 1 mean 1000000005, not 15.
    text += std::string(9 - part.size(), '0') + part;
  }
  return text;
}

}  // namespace

ExactDecimal exactDecimal(uint64_t significand, int power) {
  // Zero has no nonzero limb, so the loop below would empty the vector.
  if (significand == 0) return {};
  BigWhole number{static_cast<uint32_t>(significand % LIMB),
                  static_cast<uint32_t>(significand / LIMB % LIMB),
                  static_cast<uint32_t>(significand / LIMB / LIMB)};
  while (number.back() == 0) number.pop_back();
  // significand x 2^-n = significand x 5^n x 10^-n
  multiplyByPower(number, power >= 0 ? 2 : 5, power >= 0 ? power : -power);
  ExactDecimal result;
  result.digits = decimalDigits(number);
  // The length is taken before the trailing zeros go: 5 x 2^1 gives "10" and pointPower 2, then
  // "1", thus 0.1e2. For 3 x 2^-2 the digits are 75 and pointPower is 2 - 2 = 0.
  result.pointPower = static_cast<int>(result.digits.size()) + std::min(power, 0);
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  return result;
}

std::string textOf(const ExactDecimal& decimal) {
  return "0." + decimal.digits + "e" + std::to_string(decimal.pointPower);
}

}  // namespace talvex
