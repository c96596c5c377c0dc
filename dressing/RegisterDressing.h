#pragma once
// Registers the scene-dressing components.

namespace prowl {

class Registry;
void RegisterDressing(Registry& registry);

}  // namespace prowl
