#pragma once
// What an AsyncOperation reads. Shared between the game's handle and the
// scene loader; holds nothing of the engine, so a handle may outlive it.
namespace prowl {

struct AsyncLoadState {
  float progress = 0;
  bool done = false;
  bool failed = false;
  bool allowActivation = true;
};

}  // namespace prowl
