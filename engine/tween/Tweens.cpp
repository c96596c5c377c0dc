/*
 * Builds tweens for common properties and offers bulk operations on them. Each property tween
 * passes a getter and a setter to MakeValueTween, and Tie then records the object whose
 * destruction ends the tween and the GameObject that Kill and IsTweening match. Kills walk the
 * live records directly. The operations by id go first to matching TweenAnimation components and
 * then to records that no animation owns, so none is handled twice. Without a running engine,
 * creation gives an empty handle and the bulk calls do nothing.
 */
#include "engine/tween/TextTweenDriver.h"
#include "engine/tween/TweenAnimationAccess.h"
#include "engine/tween/TweenSystem.h"
#include "platform/ui.h"

namespace prowl {

namespace {

// Ties a fresh tween to what it drives.
Tween Tie(Tween t, Object& life, GameObject& owner) {
  if (TweenSystem* sys = TweenSystem::Find())
    if (TweenRecord* r = sys->Get(t)) {
      // The getters and setters below use their Ref without a check; this entry is what lets a
      // step end the tween before it calls them for a destroyed object.
      r->lives.emplace_back(&life);
      r->owner = &owner;
    }
  return t;
}

template <class C>
Tween Tie(Tween t, C& component) {
  // The component is the life and its GameObject the owner, so destroying just the component ends
  // the tween too.
  return Tie(t, component, component.gameObject());
}

}  // namespace

namespace Tweens {

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  // Not tied to any object: whatever the two functions use must last as long as the tween, and
  // Kill by GameObject does not find it.
  return MakeValueTween<float>(std::move(getter), std::move(setter), end, duration, false);
}

Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
  return MakeValueTween<Vector3>(std::move(getter), std::move(setter), end, duration, false);
}

Tween Value(Slider& slider, float end, float duration, bool snapping) {
  Ref<Slider> s(&slider);
  // SetValue clamps to the slider's range, rounds for whole numbers and raises onValueChanged
  // whenever the stored value changes.
  return Tie(MakeValueTween<float>([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, end, duration,
                                   snapping),
             slider);
}

Tween FillAmount(Image& image, float end, float duration) {
  Ref<Image> i(&image);
  // The setter clamps to 0 to 1, so the overshoot of an ease is cut off.
  return Tie(MakeValueTween<float>([i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, end,
                                   duration, false),
             image);
}

Tween Fade(Graphic& graphic, float endAlpha, float duration) {
  Ref<Graphic> g(&graphic);
  // Writes only the alpha, unclamped, and leaves the other channels to other code.
  return Tie(MakeValueTween<float>([g] { return g->color.a; }, [g](float v) { g->color.a = v; }, endAlpha, duration,
                                   false),
             graphic);
}

Tween Fade(CanvasGroup& group, float endAlpha, float duration) {
  Ref<CanvasGroup> g(&group);
  return Tie(MakeValueTween<float>([g] { return g->alpha(); }, [g](float v) { g->SetAlpha(v); }, endAlpha, duration,
                                   false),
             group);
}

Tween ColorTo(Graphic& graphic, Color end, float duration) {
  Ref<Graphic> g(&graphic);
  // Writes all four channels, alpha included, so a Fade running on the same graphic competes with
  // it.
  return Tie(
      MakeValueTween<Color>([g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration, false), graphic);
}

Tween TextTo(Text& text, std::string end, float duration, bool richText, ScrambleMode mode) {
  return Tie(MakeTextTween(text, std::move(end), duration, richText, mode), text);
}

Tween Move(Transform& transform, Vector3 end, float duration, bool snapping) {
  GameObject& go = transform.gameObject();
  Ref<GameObject> o(&go);
  // Holds the GameObject and asks it for the transform on each call; that object is both life and
  // owner.
  return Tie(MakeValueTween<Vector3>([o] { return o->transform().position(); },
                                     [o](Vector3 p) { o->transform().SetPosition(p); }, end, duration, snapping),
             go, go);
}

Tween LocalMove(Transform& transform, Vector3 end, float duration, bool snapping) {
  GameObject& go = transform.gameObject();
  Ref<GameObject> o(&go);
  return Tie(MakeValueTween<Vector3>([o] { return o->transform().localPosition(); },
                                     [o](Vector3 p) { o->transform().SetLocalPosition(p); }, end, duration, snapping),
             go, go);
}

Tween Scale(Transform& transform, Vector3 end, float duration) {
  GameObject& go = transform.gameObject();
  Ref<GameObject> o(&go);
  return Tie(MakeValueTween<Vector3>([o] { return o->transform().localScale(); },
                                     [o](Vector3 s) { o->transform().SetLocalScale(s); }, end, duration, false),
             go, go);
}

Tween LocalRotate(Transform& transform, Vector3 endEuler, float duration) {
  GameObject& go = transform.gameObject();
  Ref<GameObject> o(&go);
  // The three angles are mixed separately, not along the shortest turn: a start read as 350 with
  // an end of 10 passes through 180.
  return Tie(MakeValueTween<Vector3>([o] { return o->transform().localRotation().eulerAngles(); },
                                     [o](Vector3 e) { o->transform().SetLocalRotation(Quaternion::Euler(e)); },
                                     endEuler, duration, false),
             go, go);
}

Tween DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
  TweenSystem* sys = TweenSystem::Find();
  if (!sys) return {};
  // The delay is the duration of a tween without a driver, so nothing is shown and finishing it
  // runs the callback. A delay of 0 or less still waits for a later Animate.
  Tween t = sys->Create(nullptr, delay, true);
  return t.SetEase(Ease::Linear).SetUpdate(unscaledTime).OnComplete(std::move(callback));
}

namespace {
int KillWhere(const std::function<bool(const TweenRecord&)>& match, bool complete) {
  TweenSystem* sys = TweenSystem::Find();
  if (!sys) return 0;
  int count = 0;
  sys->ForEach([&](TweenRecord& r) {
    // Tweens that a callback kills during the walk are skipped by ForEach and not counted.
    if (!match(r)) return;
    sys->Kill(r, complete);
    ++count;
  });
  return count;
}

// Code tweens with the id; tween animations are reached through their
// components so an ended one can come back.
void ForEachCodeTween(const std::string& id, const std::function<void(TweenSystem&, TweenRecord&)>& fn) {
  TweenSystem* sys = TweenSystem::Find();
  if (!sys) return;
  sys->ForEach([&](TweenRecord& r) {
    if (!r.ownedByAnimation && r.id == id) fn(*sys, r);
  });
}

void ForEachAnimation(const std::string& id, void (TweenAnimation::*op)()) {
  Engine* e = Engine::TryCurrent();
  if (!e) return;
  // Collected before any call, because an operation can run callbacks that change the objects
  // being walked; the Ref check below drops components destroyed meanwhile.
  std::vector<Ref<TweenAnimation>> found;
  e->ForEachObject([&](GameObject& go) {
    for (TweenAnimation* a : go.GetComponents<TweenAnimation>())
      if (a->id == id && (a->tween().isActive() || TweenAnimationAccess::Created(*a))) found.emplace_back(a);
  });
  for (Ref<TweenAnimation>& a : found)
    if (a) ((*a).*op)();
}
}  // namespace

int KillAll(bool complete) {
  return KillWhere([](const TweenRecord&) { return true; }, complete);
}

int Kill(GameObject& target, bool complete) {
  return KillWhere([&](const TweenRecord& r) { return r.owner.Get() == &target; }, complete);
}

int Kill(const std::string& id, bool complete) {
  // Unlike the operations by id below, this also matches records that an animation owns.
  return KillWhere([&](const TweenRecord& r) { return r.id == id; }, complete);
}

bool IsTweening(GameObject& target) {
  TweenSystem* sys = TweenSystem::Find();
  if (!sys) return false;
  bool found = false;
  // Counts paused tweens, and finished ones that are kept alive, as tweening.
  sys->ForEach([&](TweenRecord& r) { found = found || r.owner.Get() == &target; });
  return found;
}

int ActiveCount() {
  TweenSystem* sys = TweenSystem::Find();
  return sys ? sys->activeCount() : 0;
}

void PlayById(const std::string& id) {
  ForEachAnimation(id, &TweenAnimation::DOPlay);
  ForEachCodeTween(id, [](TweenSystem& s, TweenRecord& r) { s.Play(r); });
}

void PlayForwardById(const std::string& id) {
  ForEachAnimation(id, &TweenAnimation::DOPlayForward);
  ForEachCodeTween(id, [](TweenSystem& s, TweenRecord& r) { s.PlayForward(r); });
}

void PlayBackwardsById(const std::string& id) {
  ForEachAnimation(id, &TweenAnimation::DOPlayBackwards);
  // A code tween still at its start has nowhere to go back to, so this stops it.
  ForEachCodeTween(id, [](TweenSystem& s, TweenRecord& r) { s.PlayBackwards(r); });
}

void RestartById(const std::string& id) {
  ForEachAnimation(id, &TweenAnimation::DORestart);
  // Reaches only code tweens still alive; one that finished with autoKill is gone.
  ForEachCodeTween(id, [](TweenSystem& s, TweenRecord& r) { s.Restart(r); });
}

void RewindById(const std::string& id) {
  ForEachAnimation(id, &TweenAnimation::DORewind);
  ForEachCodeTween(id, [](TweenSystem& s, TweenRecord& r) { s.Rewind(r); });
}

void PauseById(const std::string& id) {
  ForEachAnimation(id, &TweenAnimation::DOPause);
  // A pause also holds the remaining delay, since Step returns before counting it down.
  ForEachCodeTween(id, [](TweenSystem&, TweenRecord& r) { r.playing = false; });
}

void CompleteById(const std::string& id) {
  ForEachAnimation(id, &TweenAnimation::DOComplete);
  // Endless code tweens are left running, as they have no end to jump to.
  ForEachCodeTween(id, [](TweenSystem& s, TweenRecord& r) { s.Complete(r); });
}

}  // namespace Tweens

}  // namespace prowl
