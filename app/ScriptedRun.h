#pragma once
// `prowl --input FILE`: a run driven by an input script, and the level's
// outcome printed at its end.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"

namespace prowl {

// Prints the fault ("prowl: <file>:<line>: ...") and returns nothing when
// the script cannot be read.
std::optional<InputScriptPlayer> LoadInputScript(const std::string& file);
// Up to `frames` frames of dt, the script's due changes applied before each;
// stops early when the game quits. Returns the frames run.
int64_t RunScriptedFrames(Engine& engine, InputScriptPlayer& script, int64_t frames, float dt);
// One line on stdout: how the level stands, its kills and earning, and the
// stored coins and unlocked level of the current world.
std::string LevelOutcome();

}  // namespace prowl
