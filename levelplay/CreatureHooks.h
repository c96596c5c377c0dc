#pragma once
// The game's hooks inside the creature-AI package: kill bookkeeping and the
// target circle under the creature whose health bar shows.
namespace prowl {

// Installs both hooks in the running engine.
void InstallCreatureHooks();

}  // namespace prowl
