/*
 * Stores layer names and a matrix of one bit mask per layer, kept symmetric by writing both halves
 * of a pair together.
 */
#include "engine/core/LayerTable.h"

namespace prowl {

LayerTable::LayerTable() { Clear(); }

void LayerTable::Clear() {
  for (auto& n : names_) n.clear();
  names_[0] = "Default";
  meets_.fill(0xFFFFFFFFu);
  // Counts on instead of restarting, so a reader holding an older number sees the reset.
  ++version_;
}

int LayerTable::Find(const std::string& name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

const std::string& LayerTable::Name(int layer) const {
  static const std::string kNone;
  return layer >= 0 && layer < kCount ? names_[layer] : kNone;
}

bool LayerTable::Define(int layer, const std::string& name) {
  if (layer < 0 || layer >= kCount) return false;
  if (name.empty()) {
    names_[layer].clear();
    return true;
  }
  const int existing = Find(name);
  // Giving a layer the name it already has succeeds.
  if (existing >= 0 && existing != layer) return false;
  names_[layer] = name;
  return true;
}

void LayerTable::SetMeet(int a, int b, bool meet) {
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
  // For a = 2 and b = 5, bit 5 of meets_[2] and bit 2 of meets_[5] change.
  if (meet) {
    meets_[a] |= 1u << b;
    meets_[b] |= 1u << a;
  } else {
    meets_[a] &= ~(1u << b);
    meets_[b] &= ~(1u << a);
  }
  ++version_;
}

}  // namespace prowl
