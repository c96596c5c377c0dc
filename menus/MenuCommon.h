#pragma once
// Small pieces every menu screen shares: guarded show/hide, the click cue,
// the ad façade when there is one, number labels and moves by build position.
#include <cstdint>
#include <string>

#include "platform/engine.h"

namespace prowl {

class AdsPluginScript;

namespace Menu {

// Shows or hides an object the content may have left unset.
void SetActive(const Ref<GameObject>& object, bool active);
// A cue of the scene's cue player ("PlayTypeSound"), when it has one.
void Cue(const std::string& operation);
// The click cue.
void ClickCue();
// The ad façade, or nullptr when the start scene never made one.
AdsPluginScript* Ads();
// A float in its shortest decimal form ("56", "0.5", "-1.25").
std::string DecimalText(float value);
// a + b held to the int range: a balance or count stored out of range must
// not overflow.
int ClampedSum(int64_t a, int64_t b);
// Loads the scene `offset` build positions from the active one, at once.
void LoadSceneByOffset(int offset);

}  // namespace Menu
}  // namespace prowl
