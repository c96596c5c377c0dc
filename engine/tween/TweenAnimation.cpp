/*
 * Runs the TweenAnimation component: it finds what the animation type drives, wraps its getter and
 * setter in a tween, and controls that tween on request. Ensure is the gate: it reuses a live
 * tween or has Build make a paused one, and the DO methods other than DOPause and DOKill pass
 * through it first. The start value is read at first creation and kept in the component, so a
 * tween built again later does not start from a half-animated value.
 */
#include "engine/tween/TweenAnimationAccess.h"
#include "engine/tween/TextTweenDriver.h"
#include "engine/tween/TweenSystem.h"
#include "platform/app.h"
#include "platform/ui.h"

namespace prowl {

namespace {

// Names for the log message when the target lacks the needed component.
const char* TypeName(TweenAnimationType t) {
  switch (t) {
    case TweenAnimationType::Move: return "Move";
    case TweenAnimationType::LocalMove: return "LocalMove";
    case TweenAnimationType::Scale: return "Scale";
    case TweenAnimationType::LocalRotate: return "LocalRotate";
    case TweenAnimationType::Fade: return "Fade";
    case TweenAnimationType::FillAmount: return "FillAmount";
    case TweenAnimationType::Value: return "Value";
    case TweenAnimationType::Color: return "Color";
    case TweenAnimationType::Text: return "Text";
  }
  return "?";
}

// Start and end from the value read at first creation: relative adds the
// end to it, From swaps the two.
template <class V>
Tween Make(const TweenAnimation& a, std::function<V()> get, std::function<void(V)> set, V& stored, V endValue,
           bool firstTime, bool snapping) {
  if (firstTime) stored = get();
  V start = stored;
  // With a stored value of 2 and an end value of 5, the tween runs 2 to 5, or 2 to 7 when
  // relative; isFrom turns the latter into 7 to 2.
  V end = a.isRelative ? tweenmath::Add(stored, endValue) : endValue;
  if (a.isFrom) std::swap(start, end);
  return MakeValueTween<V>(std::move(get), std::move(set), end, a.duration, snapping, &start);
}

}  // namespace

Tween TweenAnimationAccess::Build(TweenAnimation& a, bool firstTime) {
  GameObject* go = a.targetObject ? a.targetObject.Get() : &a.gameObject();
  if (!go) return {};  // target destroyed: nothing to drive
  Ref<GameObject> o(go);
  // Starts as the GameObject and is narrowed to the component written to, for the lives list
  // filled in below.
  Object* driven = go;
  // Returns an empty handle, so a case can return the result directly and Ensure then reports
  // false.
  auto missing = [&](const char* what) {
    Log::Error("TweenAnimation \"" + a.id + "\" on " + a.gameObject().name() + ": " + TypeName(a.animationType) +
               " needs a " + what + " on " + go->name());
    return Tween{};
  };

  Tween t;
  switch (a.animationType) {
    case TweenAnimationType::Move:
      t = Make<Vector3>(
          a, [o] { return o->transform().position(); }, [o](Vector3 v) { o->transform().SetPosition(v); },
          a.startV3_, a.endValueV3, firstTime, a.snapping);
      break;
    case TweenAnimationType::LocalMove:
      t = Make<Vector3>(
          a, [o] { return o->transform().localPosition(); }, [o](Vector3 v) { o->transform().SetLocalPosition(v); },
          a.startV3_, a.endValueV3, firstTime, a.snapping);
      break;
    case TweenAnimationType::Scale:
      t = Make<Vector3>(
          a, [o] { return o->transform().localScale(); }, [o](Vector3 v) { o->transform().SetLocalScale(v); },
          a.startV3_, a.endValueV3, firstTime, a.snapping);
      break;
    case TweenAnimationType::LocalRotate:
      // The angles pass through the tween as a Vector3 and become a Quaternion only in the setter.
      // The snapping field is ignored for this type.
      t = Make<Vector3>(
          a, [o] { return o->transform().localRotation().eulerAngles(); },
          [o](Vector3 v) { o->transform().SetLocalRotation(Quaternion::Euler(v)); }, a.startV3_, a.endValueV3,
          firstTime, false);
      break;
    case TweenAnimationType::Fade:
      // With both present the CanvasGroup wins, and the Graphic's own alpha is left alone.
      if (CanvasGroup* cg = go->GetComponent<CanvasGroup>()) {
        Ref<CanvasGroup> g(cg);
        driven = cg;
        t = Make<float>(
            a, [g] { return g->alpha(); }, [g](float v) { g->SetAlpha(v); }, a.startFloat_, a.endValueFloat,
            firstTime, false);
      } else if (Graphic* gr = go->GetComponent<Graphic>()) {
        Ref<Graphic> g(gr);
        driven = gr;
        t = Make<float>(
            a, [g] { return g->color.a; }, [g](float v) { g->color.a = v; }, a.startFloat_, a.endValueFloat,
            firstTime, false);
      } else {
        return missing("CanvasGroup or a Graphic");
      }
      break;
    case TweenAnimationType::FillAmount: {
      Image* img = go->GetComponent<Image>();
      if (!img) return missing("Image");
      Ref<Image> i(img);
      driven = img;
      t = Make<float>(
          a, [i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, a.startFloat_, a.endValueFloat,
          firstTime, false);
      break;
    }
    case TweenAnimationType::Value: {
      Slider* sl = go->GetComponent<Slider>();
      if (!sl) return missing("Slider");
      Ref<Slider> s(sl);
      driven = sl;
      t = Make<float>(
          a, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, a.startFloat_, a.endValueFloat, firstTime,
          a.snapping);
      break;
    }
    case TweenAnimationType::Color: {
      Graphic* gr = go->GetComponent<Graphic>();
      if (!gr) return missing("Graphic");
      Ref<Graphic> g(gr);
      driven = gr;
      t = Make<Color>(
          a, [g] { return g->color; }, [g](Color c) { g->color = c; }, a.startColor_, a.endValueColor, firstTime,
          false);
      break;
    }
    case TweenAnimationType::Text: {
      Text* tx = go->GetComponent<Text>();
      if (!tx) return missing("Text");
      // Follows the same rules as Make, with strings joined: a start of "ab" and a relative end of
      // "cd" run from "ab" to "abcd", and isFrom reverses that.
      if (firstTime) a.startString_ = tx->text;
      std::string start = a.startString_;
      std::string end = a.isRelative ? start + a.endValueString : a.endValueString;
      if (a.isFrom) std::swap(start, end);
      // Rich text is on whatever the Text holds, so tags are kept whole during the reveal.
      t = MakeTextTween(*tx, end, a.duration, true, a.scrambleMode, &start);
      driven = tx;
      break;
    }
  }

  TweenSystem* sys = TweenSystem::Find();
  TweenRecord* r = sys ? sys->Get(t) : nullptr;
  if (!r) return {};
  // Assigns instead of adding, so the list holds exactly the driven object and this component.
  r->lives = {Ref<Object>(driven), Ref<Object>(&a)};
  r->owner = go;
  r->ownedByAnimation = true;
  // The callbacks check this Ref first, so they do nothing once the component is destroyed.
  Ref<TweenAnimation> self(&a);
  t.SetEase(a.ease)
      .SetLoops(a.loops, a.loopType)
      .SetDelay(a.delay)
      .SetUpdate(a.isIndependentUpdate)
      .SetAutoKill(a.autoKill)
      .SetId(a.id)
      .OnComplete([self] {
        if (TweenAnimation* p = self.Get()) {
          // Kept in the component and not in the record, so it outlasts a tween killed at its end;
          // Ensure reads it when building the next one.
          p->reachedEnd_ = true;
          p->onComplete.Invoke();
        }
      })
      .OnRewind([self] {
        if (TweenAnimation* p = self.Get()) p->onRewind.Invoke();
      })
      .Pause();
  return t;
}

bool TweenAnimationAccess::Ensure(TweenAnimation& a) {
  // Settings are read in Build, so changing duration or ease does not reach a tween that is still
  // alive.
  if (a.tween_.isActive()) return true;
  const bool firstTime = !a.created_;
  Tween t = Build(a, firstTime);
  // created_ stays false here, so the next call tries again as a first creation and reads the
  // start value anew.
  if (!t.isActive()) return false;
  a.tween_ = t;
  a.created_ = true;
  TweenSystem* sys = TweenSystem::Find();
  TweenRecord* r = sys ? sys->Get(t) : nullptr;
  if (!r) return false;
  // After a tween has finished and been killed, DOPlayBackwards can thus run back from the end.
  if (a.reachedEnd_ && !firstTime) {
    // Carries on as the ended tween would have: at its end.
    sys->JumpToEnd(*r);
    r->playing = false;
  } else if (firstTime && a.isFrom) {
    // A From animation shows its from value at once, even paused.
    sys->Restart(*r);
    // Cleared again so that the caller, or autoPlay in Start, decides when it moves.
    r->playing = false;
  }
  // Used up by this build; the next completion has to set it again.
  a.reachedEnd_ = false;
  return true;
}

void TweenAnimation::Start() {
  // A DO call may have made the tween before Start ran. autoPlay must not override it, for example
  // after DORewind.
  if (created_) return;
  if (TweenAnimationAccess::Ensure(*this) && autoPlay) tween_.Play();
}

void TweenAnimation::OnDestroy() { tween_.Kill(); }

void TweenAnimation::DOPlay() {
  if (TweenAnimationAccess::Ensure(*this)) tween_.Play();
}

void TweenAnimation::DOPlayForward() {
  if (TweenAnimationAccess::Ensure(*this)) tween_.PlayForward();
}

void TweenAnimation::DOPlayBackwards() {
  if (TweenAnimationAccess::Ensure(*this)) tween_.PlayBackwards();
}

void TweenAnimation::DORestart() {
  if (TweenAnimationAccess::Ensure(*this)) tween_.Restart();
}

void TweenAnimation::DORewind() {
  if (TweenAnimationAccess::Ensure(*this)) tween_.Rewind();
}

// Skips Ensure, since pausing has no need to create a tween; without a live one it does nothing.
void TweenAnimation::DOPause() { tween_.Pause(); }

void TweenAnimation::DOComplete() {
  // Without a live tween, this builds one just to complete it.
  if (TweenAnimationAccess::Ensure(*this)) tween_.Complete();
}

// created_ stays true, so a later DOPlay builds a new tween from the stored start value.
void TweenAnimation::DOKill() { tween_.Kill(); }

}  // namespace prowl
