#pragma once
// One tiger of the tiger selection: its four ratings and its price.
#include "platform/engine.h"

namespace prowl {

class Registry;

class TigerInfo : public Component {
 public:
  // --- Content ---
  int attack = 0;
  int speed = 0;
  int health = 0;
  int power = 0;
  int price = 0;  // coins to unlock

  static void Register(Registry& registry);
};

}  // namespace prowl
