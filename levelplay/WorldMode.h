#pragma once
// The world of the current run: 0 the snow world, 1 the green world. The
// mode selection screen sets it (it is ModeSelectionScript::modeno); level
// play reads it here, so the level needs no menu header. Kept across scene
// loads, never stored.
#include <cstdint>

namespace prowl {

struct WorldMode {
  static int32_t current;
};

}  // namespace prowl
