#pragma once
// Reveals a row of stars one at a time (the victory panel), each with the
// star cue; the Down Arrow key starts the reveal over.
#include <vector>

#include "platform/engine.h"

namespace prowl {

class Registry;

class starFxController : public Component {
 public:
  static Ref<starFxController> myStarFxController;

  std::vector<Ref<GameObject>> starFX;
  int ea = 0;          // stars to reveal
  int currentEa = 0;   // stars revealed so far
  float delay = 0;     // seconds between stars
  float currentDelay = 0;
  bool isEnd = false;
  int idStar = 0;

  // The first stars that a reset hides.
  static constexpr int kResetStars = 3;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Register(Registry& registry);

 private:
  void Reset();
};

}  // namespace prowl
