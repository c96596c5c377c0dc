/*
 * Counts a delay down each frame and, when it runs out, switches on the next star and plays its
 * sound, until ea stars are shown or the row ends. Then isEnd stops the countdown. Reset hides the
 * first stars and restores the counters, so the reveal runs again. Awake publishes the instance in
 * a static reference.
 */
#include "dressing/starFxController.h"

#include <algorithm>

#include "levelplay/AudioScript.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/registry.h"
#include "platform/timing.h"

namespace prowl {

Ref<starFxController> starFxController::myStarFxController;

void starFxController::Awake() { myStarFxController = this; }

void starFxController::OnDestroy() {
  // Clears the reference only while it points here, since the Awake of a newer controller may have
  // replaced it.
  if (myStarFxController.Get() == this) myStarFxController = nullptr;
}

void starFxController::Update() {
  if (!isEnd) {
    currentDelay -= Time::deltaTime();
    // With currentDelay at its default of 0, the first star shows on the first update. With ea 3
    // and delay 0.5, the others follow after about 0.5 s and 1 s, and the end is reached one delay
    // later.
    if (currentDelay <= 0) {
      // A count larger than the row ends the reveal at its last star.
      const int last = std::min(ea, static_cast<int>(starFX.size()));
      if (currentEa >= last) {
        if (ea > last && currentEa == last)
          Log::Warning("starFxController on \"" + gameObject().name() + "\": ea " + std::to_string(ea) +
                       " is more than its " + std::to_string(starFX.size()) + " stars");
        isEnd = true;
        currentEa = 0;
        currentDelay = delay;
      } else {
        currentDelay = delay;
        if (GameObject* star = starFX[static_cast<size_t>(currentEa)].Get()) star->SetActive(true);
        if (AudioScript* audio = AudioScript::instance.Get()) audio->PlaystarCoinSound();
        // Advances even if the entry is empty, so a gap in the row costs one delay but does not
        // stall the reveal.
        ++currentEa;
      }
    }
  }
  if (Input::GetKeyDown(KeyCode::DownArrow)) Reset();
}

void starFxController::Reset() {
  const int n = std::min(kResetStars, static_cast<int>(starFX.size()));
  for (int i = 0; i < n; ++i)
    if (GameObject* star = starFX[static_cast<size_t>(i)].Get()) star->SetActive(false);
  currentEa = 0;
  isEnd = false;
  currentDelay = delay;
}

void starFxController::Register(Registry& registry) {
  // This is the Reset of the reference itself, not the controller's method above.
  registry.AddStaticReset([] { myStarFxController.Reset(); });
  registry.Component<starFxController>("starFxController")
      .Field("starFX", &starFxController::starFX)
      .Field("ea", &starFxController::ea)
      .Field("currentEa", &starFxController::currentEa)
      .Field("delay", &starFxController::delay)
      .Field("currentDelay", &starFxController::currentDelay)
      .Field("isEnd", &starFxController::isEnd)
      .Field("idStar", &starFxController::idStar);
}

}  // namespace prowl
