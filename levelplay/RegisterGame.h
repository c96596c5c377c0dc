#pragma once
// Registration of every game component, record and enum with the engine.
// An explicit call per folder: a static library drops self-registering
// objects that nothing references.
namespace prowl {

class Registry;

void RegisterLevelplay(Registry& registry);
// The tiger's health, its bar and the sound cues (part of level play).
void RegisterLevelplayVitality(Registry& registry);
void RegisterPlayer(Registry& registry);
void RegisterMenus(Registry& registry);
void RegisterGame(Registry& registry);

}  // namespace prowl
