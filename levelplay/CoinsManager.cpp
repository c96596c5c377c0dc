/*
 * Flies coins from one point to another using a pool built once in Awake. AddCoins takes idle
 * coins from the queue, and each tween's completion hides its coin and puts it back, so a coin is
 * either queued or in flight.
 */
#include "levelplay/CoinsManager.h"

#include "platform/app.h"
#include "platform/registry.h"

namespace prowl {

Ref<CoinsManager> CoinsManager::instance;

void CoinsManager::Awake() {
  instance = this;
  for (int i = 0; i < maxCoins; ++i) {
    GameObject* coin = Instantiate(animatedCoinTemplate, &transform());
    if (!coin) break;  // Instantiate has logged the empty template
    coin->SetActive(false);
    coinsQueue.push(coin);
  }
}

void CoinsManager::AddCoins(Vector3 source, Vector3 target) {
  // The pool never grows here: with 5 idle coins and an amount of 8, only 5 fly.
  for (int i = 0; i < amount; ++i) {
    if (coinsQueue.empty()) continue;
    Ref<GameObject> coin = coinsQueue.front();
    coinsQueue.pop();
    if (!coin) continue;
    coin->SetActive(true);
    coin->transform().SetPosition(source + Vector3{Random::Range(-spread, spread), 0, 0});
    const float duration = Random::Range(minAnimDuration, maxAnimDuration);
    // The tween may finish after this component or the coin is gone, so the callback holds
    // references and checks both before use.
    Ref<CoinsManager> self = this;
    Tweens::Move(coin->transform(), target, duration).SetEase(easeType).OnComplete([self, coin] {
      if (!coin) return;
      coin->SetActive(false);
      if (self) self->coinsQueue.push(coin);
    });
  }
}

void CoinsManager::Register(Registry& registry) {
  registry.Component<CoinsManager>("CoinsManager")
      .Field("animatedCoinTemplate", &CoinsManager::animatedCoinTemplate)
      .Field("maxCoins", &CoinsManager::maxCoins)
      .Field("amount", &CoinsManager::amount)
      .Field("minAnimDuration", &CoinsManager::minAnimDuration)
      .Field("maxAnimDuration", &CoinsManager::maxAnimDuration)
      .Field("easeType", &CoinsManager::easeType)
      .Field("spread", &CoinsManager::spread);
  registry.AddStaticReset([] { instance = nullptr; });
}

}  // namespace prowl
