/*
 * Makes and recognises new-file names from one shared prefix and digit set, so that whatever the
 * first function gives, the second accepts.
 */
#include "platform/files/save_names.h"

#include <algorithm>

namespace talvex {
namespace {

constexpr std::size_t NUMBER_DIGITS = 16;
constexpr std::string_view HEX_DIGITS = "0123456789abcdef";

std::string prefixFor(std::string_view name) {
  std::string prefix = ".";
  prefix += name;
  prefix += '.';
  return prefix;
}

}  // namespace

std::string newFileNameFor(std::string_view name, uint64_t number) {
  std::string digits(NUMBER_DIGITS, '0');
  // Filled from the last digit back, so leading zeros stay: 0x2f ends in "2f" after fourteen
  // zeros.
  for (std::size_t k = NUMBER_DIGITS; k-- > 0; number >>= 4) digits[k] = HEX_DIGITS[number & 15];
  return prefixFor(name) + digits;
}

bool isNewFileNameFor(std::string_view entry, std::string_view name) {
  const std::string prefix = prefixFor(name);
  // The exact length also keeps substr below within entry.
  if (entry.size() != prefix.size() + NUMBER_DIGITS || !entry.starts_with(prefix)) return false;
  const std::string_view digits = entry.substr(prefix.size());
  return std::all_of(digits.begin(), digits.end(),
                     [](char c) { return HEX_DIGITS.find(c) != std::string_view::npos; });
}

}  // namespace talvex
