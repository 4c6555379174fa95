// A flat JSON object written field by field, with numbers exact enough to recover their values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace talvex {

// A double in 17 significant digits, a single in 9: enough for strtod / strtof to give back the
// same bits. Infinities and NaN, which JSON numbers cannot hold, are written as the strings
// "inf", "-inf" and "nan".
std::string jsonDouble(double value);
std::string jsonSingle(float value);
// A JSON string holding text byte by byte: each byte stands for the character with its code
// (so a key's 0 and scan code survive). Quote, backslash, the control codes and every byte from
// 127 up are escaped, which keeps the file plain ASCII.
std::string jsonString(std::string_view text);

class JsonObject {
 public:
  void addDouble(std::string_view name, double value) { addRaw(name, jsonDouble(value)); }
  void addSingle(std::string_view name, float value) { addRaw(name, jsonSingle(value)); }
  void addInteger(std::string_view name, int64_t value) { addRaw(name, std::to_string(value)); }
  void addString(std::string_view name, std::string_view value) { addRaw(name, jsonString(value)); }
  // value must already be JSON text.
  void addRaw(std::string_view name, std::string_view value);

  // The object with one field per line, ended by a newline.
  std::string text() const;

 private:
  std::string fields_;
};

}  // namespace talvex
