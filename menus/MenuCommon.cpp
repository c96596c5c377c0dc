/*
 * Gives the menus helpers that tolerate unset objects and absent cue or ad components by doing
 * nothing or returning null, along with number and scene-move helpers.
 */
#include "menus/MenuCommon.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "ads/AdsPluginScript.h"
#include "levelplay/AudioScript.h"
#include "platform/registry.h"
#include "platform/scenes.h"

namespace prowl::Menu {

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* go = object.Get()) go->SetActive(active);
}

void Cue(const std::string& operation) {
  if (AudioScript* cues = AudioScript::instance.Get()) CallOperation(*cues, operation);
}

void ClickCue() { Cue("PlayClickSound"); }

AdsPluginScript* Ads() { return AdsPluginScript::Instance.Get(); }

std::string DecimalText(float value) {
  char buffer[32];
  // to_chars writes no terminating zero, so the string is built from the range up to end.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

int ClampedSum(int64_t a, int64_t b) {
  // Adding in 64 bits keeps int operands from wrapping: 2147483647 + 1 is held at 2147483647.
  const int64_t sum = a + b;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void LoadSceneByOffset(int offset) { SceneManager::LoadScene(SceneManager::activeSceneBuildIndex() + offset); }

}  // namespace prowl::Menu
