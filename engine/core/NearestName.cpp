#include "engine/core/NearestName.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace prowl {

namespace {

size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string NearestName(const std::string& name, const std::set<std::string, std::less<>>& names) {
  // Names far longer than any known one are not worth the table.
  constexpr size_t kLongest = 256;
  if (name.size() > kLongest) return {};
  const std::string lower = Lower(name);
  std::string best;
  size_t bestDistance = 3;  // two edits at most
  for (const std::string& n : names) {
    if (n.size() > kLongest) continue;
    const size_t d = Lower(n) == lower ? 0 : EditDistance(n, name);
    // A short name two edits away is another name, not a typo of this one.
    if (d < bestDistance && d < std::max<size_t>(name.size() / 2, 1)) {
      bestDistance = d;
      best = n;
    }
  }
  return best;
}

}  // namespace prowl
