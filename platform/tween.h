#pragma once
// Tweens: a value driven from its start to an end over a duration, eased,
// optionally delayed and looped. Tweens advance once a frame after the
// animation controllers, in scaled time unless SetUpdate(true).
//
//   Tweens::Value(*slider, 1.0f, 0.5f).SetEase(Ease::OutCubic).OnComplete([&] { ... });
//
// A Tween is a weak handle: copying it is cheap, and it reads as inactive
// once its tween ended (completed with autoKill, or killed). Calls on an
// inactive handle do nothing. A tween whose target (component or object) is
// destroyed ends silently: no further value, no callback.
//
// Start values are read when the tween first runs (after its delay), so a
// tween made now picks up changes made before it starts.
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/math.h"

namespace prowl {

class Slider;
class Image;
class Graphic;
class Text;
class CanvasGroup;
class Registry;

// Each maps 0 to 0 and 1 to 1 exactly. Registered enum "Ease".
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,
  OutBack,
  InOutBack,
  InExpo,
  OutExpo,
  InOutExpo,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
};

// Registered enum "LoopType". Restart jumps back to the start each loop,
// Yoyo plays every other loop backwards, Incremental adds the change of one
// loop to every next loop (a float or vector keeps climbing).
enum class LoopType { Restart, Yoyo, Incremental };

// Characters shown in place of the text not yet revealed by a text tween.
// Registered enum "ScrambleMode".
enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals };

class Tween {
 public:
  Tween() = default;

  // Alive: not killed, and not ended by completing with autoKill.
  bool isActive() const;
  // Alive, not paused, not at its end (or its start, going backwards).
  bool isPlaying() const;
  bool isBackwards() const;
  bool isComplete() const;
  // Seconds played, loops included, delay excluded.
  float elapsed() const;
  float duration() const;
  int completedLoops() const;

  // Chainable settings; each returns this handle.
  Tween SetEase(Ease ease);
  // loops: total number of plays; -1 plays forever; 0 and 1 play once.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween SetDelay(float seconds);
  // true: real time, unaffected by Time::SetTimeScale.
  Tween SetUpdate(bool unscaledTime);
  // The end value is start + end (read when the tween starts).
  Tween SetRelative(bool relative = true);
  // false: the tween stays alive at its end, to be played backwards,
  // restarted or rewound. Default true.
  Tween SetAutoKill(bool autoKill);
  Tween SetId(std::string id);
  // Ties the tween to an object's life (for To with lambdas): it ends
  // silently when the target is destroyed, and Tweens::Kill(object) finds it.
  Tween SetTarget(GameObject& target);
  Tween SetTarget(Component& target);
  // Swaps start and end: the target jumps to the end value now and tweens
  // to the value it had.
  Tween From();

  // After the final value is applied, once per completion (after the last
  // loop); never when played backwards to the start.
  Tween OnComplete(std::function<void()> callback);
  // After every applied value.
  Tween OnUpdate(std::function<void()> callback);
  // When a backward play reaches the start, or on Rewind.
  Tween OnRewind(std::function<void()> callback);
  // When each loop ends (the last one included).
  Tween OnStepComplete(std::function<void()> callback);
  // When the tween ends for any reason but its target's destruction.
  Tween OnKill(std::function<void()> callback);

  // Ends the tween; with complete, first sends it to its end (and fires
  // OnComplete).
  void Kill(bool complete = false);
  // Sends it to its end and fires OnComplete. No effect on infinite loops.
  void Complete();
  void Pause();
  // Resumes in the current direction.
  void Play();
  // Runs from the current point towards the start; fires OnRewind there.
  void PlayBackwards();
  void PlayForward();
  // Back to the start (delay included) and plays forward.
  void Restart();
  // Back to the start and paused.
  void Rewind();

  const std::string& id() const;
  friend bool operator==(const Tween& a, const Tween& b) = default;

 private:
  friend class TweenSystem;
  Tween(uint32_t slot, uint64_t serial) : slot_(slot), serial_(serial) {}
  uint32_t slot_ = 0;
  uint64_t serial_ = 0;
};

namespace Tweens {

// The eased value of t in [0, 1].
float Evaluate(Ease ease, float t);

// A float or a vector through a getter and a setter. Tie it to its owner
// with SetTarget when the lambdas capture one.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);

// Slider value; snapping rounds to whole numbers each step.
Tween Value(Slider& slider, float end, float duration, bool snapping = false);
Tween FillAmount(Image& image, float end, float duration);
// Alpha of a graphic (Image, Text, RawImage) or of a CanvasGroup.
Tween Fade(Graphic& graphic, float endAlpha, float duration);
Tween Fade(CanvasGroup& group, float endAlpha, float duration);
Tween ColorTo(Graphic& graphic, Color end, float duration);
// Changes the text from its current content to end over the duration,
// revealing the target's characters one by one. With a scramble mode the
// characters not yet revealed show random characters of that set (drawn
// from Random, so seeded runs repeat). With richText, tags (<b>, </color>)
// are never split or scrambled and count as no characters. At the end the
// text is exactly end.
Tween TextTo(Text& text, std::string end, float duration, bool richText = true,
             ScrambleMode mode = ScrambleMode::None);
// World position, local position, local scale; snapping rounds each axis.
Tween Move(Transform& transform, Vector3 end, float duration, bool snapping = false);
Tween LocalMove(Transform& transform, Vector3 end, float duration, bool snapping = false);
Tween Scale(Transform& transform, Vector3 end, float duration);
// Local rotation through Euler angles (degrees), axis by axis.
Tween LocalRotate(Transform& transform, Vector3 endEuler, float duration);
// Calls back after a delay (a tween with no value).
Tween DelayedCall(float delay, std::function<void()> callback, bool unscaledTime = false);

// Returns how many tweens it ended.
int KillAll(bool complete = false);
// Every tween whose target is the object or one of its components.
int Kill(GameObject& target, bool complete = false);
int Kill(const std::string& id, bool complete = false);
bool IsTweening(GameObject& target);
// Live tweens (for leak checks).
int ActiveCount();

// Tween animations and tweens with this id (see TweenAnimation).
void PlayById(const std::string& id);
void PlayForwardById(const std::string& id);
void PlayBackwardsById(const std::string& id);
void RestartById(const std::string& id);
void RewindById(const std::string& id);
void PauseById(const std::string& id);
void CompleteById(const std::string& id);

}  // namespace Tweens

// What a content tween animation drives. Registered enum
// "TweenAnimationType". The component each needs on the target object:
//   Move, LocalMove, Scale, LocalRotate: none (the transform; endValueV3)
//   Fade: a CanvasGroup, else a Graphic (endValueFloat)
//   FillAmount: an Image; Value: a Slider (endValueFloat)
//   Color: a Graphic (endValueColor)
//   Text: a Text (endValueString, scrambleMode)
enum class TweenAnimationType { Move, LocalMove, Scale, LocalRotate, Fade, FillAmount, Value, Color, Text };

// A tween set up in content. It is made when the component starts: with
// autoPlay it plays at once, else it waits paused for DOPlay. Its start
// values are read then, once. The DO ops act as if the tween were kept: an
// animation whose tween ended (completed with autoKill, or killed) makes it
// again from those values, at its end when it had completed, so
// DOPlayBackwards still runs it back and DOPlay leaves a finished one be.
// Calling an op before Start makes the tween then.
class TweenAnimation : public Component {
 public:
  std::string id;
  TweenAnimationType animationType = TweenAnimationType::Move;
  float endValueFloat = 0;
  Vector3 endValueV3;
  Color endValueColor;
  std::string endValueString;
  ScrambleMode scrambleMode = ScrambleMode::None;
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool isRelative = false;
  bool isFrom = false;
  bool isIndependentUpdate = false;
  bool snapping = false;
  bool autoPlay = true;
  bool autoKill = true;
  Event onComplete;
  Event onRewind;
  // Empty: this object.
  Ref<GameObject> targetObject;

  // The current tween (inactive before Start or once it ended).
  Tween tween() const { return tween_; }

  // Ops of the same names.
  void DOPlay();
  void DOPlayForward();
  void DOPlayBackwards();
  void DORestart();
  void DORewind();
  void DOPause();
  void DOComplete();
  void DOKill();

  void Start() override;
  void OnDestroy() override;

 private:
  friend class TweenAnimationAccess;
  Tween tween_;
  bool created_ = false;  // Start made it once; later tweens reuse its values
  float startFloat_ = 0;
  Vector3 startV3_;
  Color startColor_;
  std::string startString_;
  bool reachedEnd_ = false;  // the last tween completed forward
};

void RegisterTweenTypes(Registry& registry);

}  // namespace prowl
