#pragma once
// "Did you mean": the known name nearest to a misspelt one.
#include <set>
#include <string>

namespace prowl {

// The name of names nearest to name: the same but for case, or a typo or two
// away (fewer for short names); empty when none is that near.
std::string NearestName(const std::string& name, const std::set<std::string, std::less<>>& names);

}  // namespace prowl
