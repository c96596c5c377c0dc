#include "engine/tween/TextReveal.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "platform/app.h"

namespace prowl {

namespace {

struct Piece {
  bool tag;
  std::string_view text;
};

size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // stray continuation byte: keep it on its own
}

// A tag opens with '<' then a letter, '/' or '#', and closes before any other '<'.
size_t TagLength(std::string_view s, size_t at) {
  if (at + 1 >= s.size()) return 0;
  const unsigned char next = static_cast<unsigned char>(s[at + 1]);
  if (!std::isalpha(next) && next != '/' && next != '#') return 0;
  for (size_t j = at + 1; j < s.size(); ++j) {
    if (s[j] == '>') return j - at + 1;
    if (s[j] == '<') return 0;
  }
  return 0;
}

std::vector<Piece> Split(std::string_view s, bool richText) {
  std::vector<Piece> out;
  for (size_t i = 0; i < s.size();) {
    if (size_t tag = richText && s[i] == '<' ? TagLength(s, i) : 0) {
      out.push_back({true, s.substr(i, tag)});
      i += tag;
      continue;
    }
    size_t len = std::min(CodePointLength(static_cast<unsigned char>(s[i])), s.size() - i);
    out.push_back({false, s.substr(i, len)});
    i += len;
  }
  return out;
}

std::string_view ScrambleSet(ScrambleMode mode) {
  switch (mode) {
    case ScrambleMode::Numerals: return "0123456789";
    case ScrambleMode::Uppercase: return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    case ScrambleMode::Lowercase: return "abcdefghijklmnopqrstuvwxyz";
    case ScrambleMode::All: return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    case ScrambleMode::None: break;
  }
  return "";
}

}  // namespace

std::string RevealText(const std::string& from, const std::string& to, float progress, bool richText,
                       ScrambleMode mode) {
  if (progress >= 1) return to;
  const std::string_view set = ScrambleSet(mode);
  if (!(progress > 0) && set.empty()) return from;

  const std::vector<Piece> target = Split(to, richText);
  int visible = 0;
  for (const Piece& p : target) visible += p.tag ? 0 : 1;
  const int revealed = static_cast<int>(progress * static_cast<float>(visible));

  std::string out;
  out.reserve(to.size() + from.size());
  int index = 0;
  if (!set.empty()) {
    // Tags stay in place so the scrambled part already wears the final style.
    for (const Piece& p : target) {
      if (p.tag || index++ < revealed || p.text == "\n")
        out += p.text;
      else
        out += set[static_cast<size_t>(Random::Range(0, static_cast<int>(set.size())))];
    }
    return out;
  }
  // The revealed part of the new text (with the tags up to the next hidden
  // character), then the old text from the same character on.
  for (const Piece& p : target) {
    if (!p.tag && index >= revealed) break;
    out += p.text;
    if (!p.tag) ++index;
  }
  index = 0;
  for (const Piece& p : Split(from, richText)) {
    if (p.tag ? index >= revealed : index++ >= revealed) out += p.text;
  }
  return out;
}

}  // namespace prowl
