#pragma once
// The game's layers: up to 32 numbered names, and which layers meet which.
// Content gives both (content/layers.json); an engine without content knows
// only "Default" (0). The physics world reads the matrix for triggers,
// contacts and the queries a collider makes (a mover's sweeps).
#include <array>
#include <cstdint>
#include <string>

namespace prowl {

class LayerTable {
 public:
  static constexpr int kCount = 32;

  LayerTable();

  // -1 when no layer has the name.
  int Find(const std::string& name) const;
  const std::string& Name(int layer) const;
  // False when the number is out of 0..31 or another layer has the name;
  // an empty name leaves the number unnamed.
  bool Define(int layer, const std::string& name);
  void Clear();

  // Every layer meets every layer until told otherwise.
  void SetMeet(int a, int b, bool meet);
  bool Meet(int a, int b) const {
    return a >= 0 && a < kCount && b >= 0 && b < kCount && ((meets_[a] >> b) & 1u);
  }
  // The layers that a meets, as a mask.
  uint32_t MeetMask(int a) const { return a >= 0 && a < kCount ? meets_[a] : 0; }
  // Bumped by every change of the matrix, so readers can refresh.
  uint64_t version() const { return version_; }

  // A fault of the file the table was read from: every content load fails
  // with it. Empty when the table is sound.
  const std::string& error() const { return error_; }
  void SetError(std::string error) { error_ = std::move(error); }

 private:
  std::string error_;
  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> meets_;
  uint64_t version_ = 1;
};

}  // namespace prowl
