#pragma once
// Registers the wildlife components.

namespace prowl {

class Registry;
void RegisterWildlife(Registry& registry);

}  // namespace prowl
