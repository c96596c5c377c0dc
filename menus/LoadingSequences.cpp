#include "menus/LoadingSequences.h"

#include <cmath>

#include "menus/MenuCommon.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace prowl::Loading {

namespace {
constexpr float kStepSeconds = 0.005f;  // real time, and at least one frame
constexpr float kFirstWait = 1.0f;      // scaled, before the load starts
}  // namespace

void ShowStep(int step, Image* filler, Text* percentText) {
  // The label comes from the step itself: through the fill (0.99 × 100 in
  // floating point) step 99 would read 98 and never let the scene in.
  if (filler) filler->SetFillAmount(static_cast<float>(step) / kSteps);
  if (percentText) percentText->SetText(std::to_string(step) + " %");
}

Sequence Stepped(std::string sceneName, SteppedLoad s, AsyncOperation* handle) {
  if (Image* filler = s.filler) filler->SetFillAmount(0);
  Menu::SetActive(s.canvas, true);
  co_await WaitSeconds{kFirstWait};

  AsyncOperation load = SceneManager::LoadSceneAsync(sceneName);
  load.SetAllowSceneActivation(false);
  if (handle) *handle = load;
  for (int step = 0; step < kSteps; ++step) {
    ShowStep(step, s.filler, s.percentText);
    if (step >= kReleaseStep) load.SetAllowSceneActivation(true);
    co_await WaitRealtime{kStepSeconds};
  }
  while (!load.isDone()) co_await NextFrame{};
}

Sequence Timed(TimedBar s, Ref<GameObject> screen, Ref<GameObject> objectToActivate) {
  if (Slider* bar = s.bar) {
    if (s.resetsBar) bar->SetValue(0);
    Tweens::Value(*bar, bar->maxValue(), s.duration, true);
  }
  co_await WaitSeconds{s.duration};

  if (s.end == TimedEnd::PanelSwitch) {
    Menu::SetActive(objectToActivate, true);
  } else {
    if (Text* label = s.percentText) {
      const float value = s.bar ? s.bar->value() : 0.0f;
      label->SetText(" " + Menu::DecimalText(value) + " %");
    }
    Menu::LoadSceneByOffset(+1);
  }
  // Hiding the screen ends this sequence at its next wait; there is none.
  Menu::SetActive(screen, false);
  Menu::SetActive(s.loadingPanel, false);
}

void ShowProgress(float progress, Slider* bar, Text* percentText) {
  const int raw = static_cast<int>(progress * kProgressFactor);
  float shown = static_cast<float>(raw);
  if (bar) {
    bar->SetValue(shown);
    shown = bar->value();  // as the bar clamps it
  }
  if (percentText) percentText->SetText(" " + Menu::DecimalText(shown) + "%");
}

Sequence Progress(std::string sceneName, ProgressLoad s) {
  AsyncOperation load = SceneManager::LoadSceneAsync(sceneName);
  load.SetAllowSceneActivation(true);
  while (!load.isDone()) {
    ShowProgress(load.progress(), s.bar, s.percentText);
    if (s.roundSeconds > 0)
      co_await WaitSeconds{s.roundSeconds};
    else
      co_await NextFrame{};
  }
}

void Mirror(const Slider* bar, Text* label, MirrorForm form) {
  if (!bar || !label) return;
  const float value = bar->value();
  // trunc keeps the whole-part form safe for any value a slider can hold.
  const std::string number = Menu::DecimalText(form == MirrorForm::WholePart ? std::trunc(value) : value);
  label->SetText(" " + number + " %");
}

}  // namespace prowl::Loading
