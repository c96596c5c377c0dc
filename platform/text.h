#pragma once
// Numbers as the game writes them in log lines and labels.
#include <charconv>
#include <limits>
#include <string>

namespace prowl {

// The shortest decimal text that reads back as the same float ("1.5", "2",
// "0.8333333"); "NaN", "Infinity" and "-Infinity" for the special values.
inline std::string FloatText(float value) {
  if (value != value) return "NaN";
  if (value == std::numeric_limits<float>::infinity()) return "Infinity";
  if (value == -std::numeric_limits<float>::infinity()) return "-Infinity";
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace prowl
