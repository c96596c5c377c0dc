/*
 * Registers a tiger's five whole-number values under the names content uses; the component has no
 * behaviour of its own.
 */
#include "menus/TigerInfo.h"

#include "platform/registry.h"

namespace prowl {

void TigerInfo::Register(Registry& registry) {
  registry.Component<TigerInfo>("TigerInfo")
      .Field("attack", &TigerInfo::attack)
      .Field("speed", &TigerInfo::speed)
      .Field("health", &TigerInfo::health)
      .Field("power", &TigerInfo::power)
      .Field("price", &TigerInfo::price);
}

}  // namespace prowl
