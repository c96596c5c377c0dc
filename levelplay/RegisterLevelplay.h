#pragma once
// Registration of the level-play folder: the level manager, the tiger's
// health, its bar, the sound cues, and the game's hooks in the creature-AI
// package. Everything goes into the registry it is given.
namespace prowl {

class Registry;

void RegisterLevelplay(Registry& registry);
// The tiger's health, its bar and the sound cues (called by RegisterLevelplay).
void RegisterLevelplayVitality(Registry& registry);

}  // namespace prowl
