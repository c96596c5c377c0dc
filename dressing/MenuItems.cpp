/*
 * Registers a component without fields under the name MenuItems.
 */
#include "dressing/MenuItems.h"

#include "platform/registry.h"

namespace prowl {

void MenuItems::Register(Registry& registry) { registry.Component<MenuItems>("MenuItems"); }

}  // namespace prowl
