#pragma once
// The four loading patterns of the menus, written once. Each screen passes
// only its own widgets and timings.
//
//   stepped load      0..99 % in 100 real-time steps, then the new scene
//   timed loading bar a bar tweened full over a duration, then a panel
//                     switch or the next build position
//   progress load     the bar follows an asynchronous load's progress
//   percentage mirror a bar copied into its label every physics step
#include <string>

#include "platform/engine.h"
#include "platform/scenes.h"
#include "platform/timing.h"

namespace prowl {

class Image;
class Slider;
class Text;

namespace Loading {

// --- Stepped load ---
struct SteppedLoad {
  Ref<Image> filler;
  Ref<Text> percentText;
  Ref<GameObject> canvas;
};
// Steps shown before the scene may replace the current one.
inline constexpr int kSteps = 100;
// The step at which the held-back scene is let in.
inline constexpr int kReleaseStep = 99;
// `handle` (the owner's field) receives the running load.
Sequence Stepped(std::string sceneName, SteppedLoad settings, AsyncOperation* handle);
// One step: fill i / 100 and the label "i %".
void ShowStep(int step, Image* filler, Text* percentText);

// --- Timed loading bar ---
enum class TimedEnd {
  PanelSwitch,  // show the target, hide the screen and the loading panel
  NextScene,    // the next build position, at once
};
struct TimedBar {
  Ref<Slider> bar;
  Ref<Text> percentText;  // NextScene only
  float duration = 0;
  bool resetsBar = false;
  TimedEnd end = TimedEnd::PanelSwitch;
  Ref<GameObject> loadingPanel;
};
// `screen` is the owning screen's object; `objectToActivate` the panel a
// PanelSwitch shows.
Sequence Timed(TimedBar settings, Ref<GameObject> screen, Ref<GameObject> objectToActivate = nullptr);

// --- Progress load ---
struct ProgressLoad {
  Ref<Slider> bar;
  Ref<Text> percentText;
  // Seconds of scaled time between rounds; 0 waits one frame.
  float roundSeconds = 0.5f;
};
// The bar reaches its end a little before the load does.
inline constexpr float kProgressFactor = 112.0f;
Sequence Progress(std::string sceneName, ProgressLoad settings);
// One round: bar = whole part of progress × 112, label " " + bar + "%".
void ShowProgress(float progress, Slider* bar, Text* percentText);

// --- Percentage mirror ---
enum class MirrorForm {
  WholePart,  // " 56 %" from the truncated value
  Shortest,   // " 56 %" from the value's shortest decimal form
};
void Mirror(const Slider* bar, Text* label, MirrorForm form);

}  // namespace Loading
}  // namespace prowl
