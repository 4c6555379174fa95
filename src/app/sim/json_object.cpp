/*
 * Turns values into JSON text and joins them as the lines of one object. Each field passes through
 * addRaw, which appends to the shared fields_, and text() adds the braces without changing it.
 * Fields keep the order in which they were added, and a repeated name is written twice.
 */
#include "app/sim/json_object.h"

#include <cmath>
#include <cstdio>

namespace talvex {
namespace {

std::string nonFiniteText(double value) {
  // NaN has to be tested first: it compares false with 0 and would come out as "-inf" below.
  if (std::isnan(value)) return "\"nan\"";
  return value > 0 ? "\"inf\"" : "\"-inf\"";
}

std::string formatted(const char* format, double value) {
  // Room enough: %.17g needs at most 24 characters, as in -1.7976931348623157e+308.
  char text[40];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string jsonDouble(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  return formatted("%.17g", value);
}

std::string jsonSingle(float value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  return formatted("%.9g", value);
}

std::string jsonString(std::string_view text) {
  std::string json = "\"";
  for (char character : text) {
    const auto code = static_cast<unsigned char>(character);
    switch (code) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\b':
        json += "\\b";
        break;
      case '\f':
        json += "\\f";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        if (code < 32 || code >= 127) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", code);
          json += escape;
        } else {
          json += character;
        }
    }
  }
  return json + "\"";
}

void JsonObject::addRaw(std::string_view name, std::string_view value) {
  // The separator goes before each field but the first, which leaves no comma after the last.
  if (!fields_.empty()) fields_ += ",\n";
  fields_ += "  ";
  fields_ += jsonString(name);
  fields_ += ": ";
  fields_ += value;
}

std::string JsonObject::text() const {
  return "{\n" + fields_ + "\n}\n";
}

}  // namespace talvex
