// The one way a fuzz target reports a broken property: a line saying which, then abort, so that
// libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_CHECK(condition)                                                                 \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "property broken at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (0)

// A message the simulator may print: no control byte that a terminal would act on, and short
// whatever the input was (it quotes at most 80 characters of it, each at most a six-byte escape).
inline bool isPrintableMessage(std::string_view message) {
  constexpr std::size_t LONGEST_MESSAGE = 1024;
  if (message.empty() || message.size() > LONGEST_MESSAGE) return false;
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}
