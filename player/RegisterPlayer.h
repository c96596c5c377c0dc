#pragma once
// Registration of the player folder: the tiger's controller.
namespace prowl {

class Registry;

void RegisterPlayer(Registry& registry);

}  // namespace prowl
