#pragma once
// The coin flight of the completion panel: a pool of coin objects that fly
// from one point to another and go back to the pool when they land.
#include <queue>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace prowl {

class Registry;

class CoinsManager : public Component {
 public:
  static Ref<CoinsManager> instance;

  // --- Content ---
  Prefab animatedCoinTemplate;  // one flying coin
  int maxCoins = 0;             // pool size
  int amount = 0;               // coins launched per AddCoins
  float minAnimDuration = 0.6f;  // seconds
  float maxAnimDuration = 1.0f;
  Ease easeType = Ease::Linear;
  float spread = 0;  // launch scatter along x, either side

  // Idle coins; a coin is either here or flying. Never destroyed.
  std::queue<Ref<GameObject>> coinsQueue;

  // Launches up to `amount` coins from source to target; with the pool
  // empty the remaining launches are skipped.
  void AddCoins(Vector3 source, Vector3 target);

  void Awake() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
