#pragma once
// A marker on menu objects; it has no behaviour of its own.
#include "platform/engine.h"

namespace prowl {

class Registry;

class MenuItems : public Component {
 public:
  static void Register(Registry& registry);
};

}  // namespace prowl
