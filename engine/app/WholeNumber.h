#pragma once
// Whole numbers typed by a user (command-line flags): decimal digits only,
// the whole text, no sign, spaces, hex or exponent, at most max.
#include <cstdint>
#include <string_view>

namespace prowl {

inline bool IsDecimalDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

inline bool ParseWholeNumber(std::string_view text, uint64_t max, uint64_t& out) {
  if (!IsDecimalDigits(text)) return false;
  uint64_t v = 0;
  for (char c : text) {
    const auto digit = static_cast<uint64_t>(c - '0');
    if (v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  out = v;
  return true;
}

}  // namespace prowl
