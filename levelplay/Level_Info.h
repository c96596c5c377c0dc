#pragma once
// One row of a gameplay scene's level table, filled in the scene content.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace prowl {

struct Level_Info {
  std::string levelName;               // designers' label; play does not read it
  Ref<GameObject> levelObject;         // the level's content root, activated when played
  Ref<GameObject> spawnPoint;          // kept for content; spawning uses GameManager::spawnpoints
  std::vector<Ref<GameObject>> enemies;  // the huntable creatures; their count is the level's total
};

}  // namespace prowl
