// Takes typed values off the front of a fuzz input, then hands out the rest as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace talvex::fuzzing {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size)
      : text_(reinterpret_cast<const char*>(data), size) {}

  // The next sizeof(T) bytes as a T (zero bytes where the input has run out).
  template <class T>
  T take() {
    unsigned char bytes[sizeof(T)] = {};
    const std::size_t n = text_.size() < sizeof(T) ? text_.size() : sizeof(T);
    std::memcpy(bytes, text_.data(), n);
    text_.remove_prefix(n);
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

  uint8_t byte() { return take<uint8_t>(); }
  bool empty() const { return text_.empty(); }

  // At most n bytes of what is left.
  std::string_view text(std::size_t n) {
    const std::string_view part = text_.substr(0, n);
    text_.remove_prefix(part.size());
    return part;
  }
  std::string_view rest() { return text(text_.size()); }

 private:
  std::string_view text_;
};

}  // namespace talvex::fuzzing
