#pragma once
// The game's hooks inside the creature-AI package: kill bookkeeping and the
// target circle under the creature whose health bar shows.
namespace prowl {

class Registry;

// Installs both hooks into the registry being filled.
void InstallCreatureHooks(Registry& registry);

}  // namespace prowl
