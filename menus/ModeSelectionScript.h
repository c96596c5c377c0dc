#pragma once
// The mode selection screen. Its world number outlives the screen.
#include "platform/engine.h"
#include "platform/registry.h"

namespace prowl {

class ModeSelectionScript : public Component {
 public:
  // World of the current run: 0 snow, 1 green. Not stored; 0 at start.
  static int modeno;

  // Puts the static back to its start value for each new engine.
  static void RegisterStatics(Registry& registry);
};

}  // namespace prowl
