/*
 * Supports runs driven by an input script: loading the script, stepping the engine with it, and
 * summing up the level afterwards. The summary reads the static game state and the saved keys, so
 * it has to be taken while the engine still exists.
 */
#include "app/ScriptedRun.h"

#include <cstdio>

#include "levelplay/GameManager.h"
#include "levelplay/PrefsKeys.h"
#include "menus/ModeSelectionScript.h"
#include "platform/app.h"
#include "platform/prefs.h"

namespace prowl {

std::optional<InputScriptPlayer> LoadInputScript(const std::string& file) {
  std::string error;
  std::optional<InputScript> script = InputScript::Load(file, error);
  if (!script) {
    std::fprintf(stderr, "prowl: %s\n", error.c_str());
    return std::nullopt;
  }
  return InputScriptPlayer(std::move(*script));
}

int64_t RunScriptedFrames(Engine& engine, InputScriptPlayer& script, int64_t frames, float dt) {
  int64_t ran = 0;
  while (ran < frames && !Application::quitRequested()) {
    // Input goes in before the tick so that this frame already sees it.
    script.ApplyNow();
    engine.Tick(dt);
    ++ran;
  }
  return ran;
}

std::string LevelOutcome() {
  const int mode = ModeSelectionScript::modeno;
  const std::string stored = "; Coins " + std::to_string(PrefsStore::GetInt(PrefsKeys::kCoins)) + "; " +
                             PrefsKeys::UnlockedLevelKey(mode) + " " +
                             std::to_string(PrefsStore::GetInt(PrefsKeys::UnlockedLevelKey(mode)));
  GameManager* gm = GameManager::instance;
  if (!gm) return "prowl: outcome: no level in this scene" + stored;
  // The first true flag wins: a completed level reads as completed even if isGameStarted is still
  // set.
  const char* state = gm->isLevelCompleted ? "level completed"
                      : gm->isLevelFailed  ? "level failed"
                      : gm->isGameStarted  ? "level still in play"
                                           : "level not started";
  // currentLevel counts from 0, so a stored 0 prints as level 1.
  return std::string("prowl: outcome: ") + state + "; level " + std::to_string(gm->currentLevel + 1) + "; kills " +
         std::to_string(gm->dead) + " of " + std::to_string(gm->totalanimal) + "; earning " +
         std::to_string(gm->earning) + stored;
}

}  // namespace prowl
