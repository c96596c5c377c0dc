// Content tween animations (set up in code as the loader would) played by
// id, and tweens whose target goes away.
#include <algorithm>

#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

// A one-second tween needs ten of these steps. The tests run 11 or 12 where they want the end, so
// rounding in the summed time cannot leave a tween just short.
constexpr float kStep = 0.1f;

class TweenAnimations : public test::EngineTest {
 protected:
  void Frames(int n) { engine().Run(n, kStep); }

  // The fields are filled in after AddComponent returns, so they count only because no frame has
  // run yet. Callers change autoKill, autoPlay or isRelative on the result under the same
  // condition. The linear ease keeps positions proportional to time: five frames cover half the
  // way.
  TweenAnimation* Slide(const std::string& object, const std::string& id, Vector3 end) {
    auto* a = CreateGameObject(object)->AddComponent<TweenAnimation>();
    a->id = id;
    a->animationType = TweenAnimationType::LocalMove;
    a->endValueV3 = end;
    a->duration = 1;
    a->ease = Ease::Linear;
    return a;
  }
};

TEST_F(TweenAnimations, PlayedBackwardsByIdRunToTheStartWithoutCompleting) {
  // With autoKill on, the tween is already gone when the backwards play is asked for, so the call
  // by id has to work from the animation itself. Both passes must look the same from outside.
  for (bool autoKill : {false, true}) {
    SCOPED_TRACE(autoKill ? "autoKill" : "kept");
    TweenAnimation* panel = Slide("panel", "slide", {10, 0, 0});
    panel->autoKill = autoKill;
    int completes = 0, rewinds = 0;
    panel->onComplete.AddListener([&] { ++completes; });
    panel->onRewind.AddListener([&] { ++rewinds; });
    TweenAnimation* other = Slide("other", "other", {0, 5, 0});
    other->autoPlay = false;
    Transform& t = panel->transform();

    Frames(12);
    EXPECT_EQ(t.localPosition().x, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(panel->tween().isActive(), !autoKill);

    Tweens::PlayBackwardsById("slide");
    Frames(5);
    // The way back also takes one second, so five frames bring x from 10 to 5. Five of the next
    // six reach 0 and the last is slack.
    EXPECT_NEAR(t.localPosition().x, 5, 1e-4f);
    Frames(6);
    EXPECT_EQ(t.localPosition().x, 0);
    EXPECT_EQ(rewinds, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(other->transform().localPosition(), Vector3::zero());  // other ids untouched, never played

    Tweens::PlayById("other");
    Frames(11);
    EXPECT_EQ(other->transform().localPosition().y, 5);

    // The listeners hold references to counters that live for one pass of the loop, and the ids
    // are used again in the next pass. Both objects must be gone before then, and the extra frame
    // lets the destruction land.
    Destroy(&panel->gameObject());
    Destroy(&other->gameObject());
    Frames(1);
  }
}

TEST_F(TweenAnimations, RestartAndRewindActOnEveryAnimationWithTheId) {
  TweenAnimation* a = Slide("a", "pulse", {2, 0, 0});
  TweenAnimation* b = Slide("b", "pulse", {0, 0, 4});
  // A relative end value is added to the start: 1 + 4 = 5 at the end.
  b->isRelative = true;
  b->transform().SetLocalPosition({0, 0, 1});
  Frames(12);
  EXPECT_EQ(b->transform().localPosition().z, 5);

  Tweens::RestartById("pulse");
  // Half-way from the original start is 1 + 4 / 2 = 3. Reading the start again at the restart
  // would give 5 + 2 = 7.
  Frames(5);
  EXPECT_NEAR(a->transform().localPosition().x, 1, 1e-4f);
  EXPECT_NEAR(b->transform().localPosition().z, 3, 1e-4f);  // relative to the start read once

  Tweens::RewindById("pulse");
  // Rewinding also has to stop the animations. Had they gone on playing, three frames would have
  // moved x to 0.6 and z to 2.2.
  Frames(3);
  EXPECT_EQ(a->transform().localPosition().x, 0);
  EXPECT_EQ(b->transform().localPosition().z, 1);
}

TEST_F(TweenAnimations, FromAnimationShowsItsStartWhilePaused) {
  GameObject* go = CreateGameObject("banner");
  CanvasGroup* group = go->AddComponent<CanvasGroup>();
  auto* a = go->AddComponent<TweenAnimation>();
  a->animationType = TweenAnimationType::Fade;
  a->endValueFloat = 0;
  // This turns the direction round: the fade starts at endValueFloat and ends at the alpha the
  // group had before, which is 1. The start value must show even though nothing has been played.
  a->isFrom = true;
  a->autoPlay = false;
  a->duration = 1;
  Frames(3);
  EXPECT_EQ(group->alpha(), 0);
  a->DOPlay();
  Frames(11);
  EXPECT_EQ(group->alpha(), 1);
}

TEST_F(TweenAnimations, MissingTargetComponentIsLoggedNotPlayed) {
  auto* a = CreateGameObject("hud")->AddComponent<TweenAnimation>();
  a->id = "bar";
  a->animationType = TweenAnimationType::Value;
  // The missing Slider comes to light when the animation is set up during these frames, not when
  // the type is assigned.
  Frames(2);
  EXPECT_FALSE(a->tween().isActive());
  const auto lines = LogTexts();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Value needs a Slider on hud") != std::string::npos; }))
      << testing::PrintToString(lines);
}

TEST_F(TweenAnimations, TweensEndSilentlyWhenTheirTargetIsDestroyed) {
  GameObject* deer = CreateGameObject("deer");
  Text* label = CreateGameObject("label")->AddComponent<Text>();
  float carried = 0;
  int updates = 0, completes = 0, kills = 0;
  auto count = [&](Tween t) {
    return t.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  };
  Tween move = count(Tweens::Move(deer->transform(), {10, 0, 0}, 1));
  Tween fade = count(Tweens::Fade(*label, 0, 1));
  // A tween made from a getter and a setter knows no object by itself. SetTarget ties its life to
  // the deer, which is why it ends along with the move.
  Tween code = count(Tweens::To([&] { return carried; }, [&](float v) { carried = v; }, 1, 1).SetTarget(*deer));
  Frames(3);
  Destroy(deer);
  Destroy(label);  // the component only
  Frames(1);       // destruction lands at the end of this frame
  // The count is taken after the frame in which the destruction lands, since the tweens may still
  // update during that frame.
  const int updatesAtEnd = updates;
  Frames(12);
  EXPECT_EQ(updates, updatesAtEnd);
  EXPECT_EQ(completes, 0);
  // Losing the target does not run OnKill either, so cleanup placed in that callback does not
  // happen on this path.
  EXPECT_EQ(kills, 0);
  EXPECT_FALSE(move.isActive());
  EXPECT_FALSE(fade.isActive());
  EXPECT_FALSE(code.isActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenAnimations, KillByObjectEndsOnlyThatObjectsTweens) {
  GameObject* hud = CreateGameObject("hud");
  Slider* bar = hud->AddComponent<Slider>();
  Image* icon = hud->AddComponent<Image>();
  Image* elsewhere = CreateGameObject("other")->AddComponent<Image>();
  Tween a = Tweens::Value(*bar, 1, 1);
  Tween b = Tweens::FillAmount(*icon, 0, 1);
  Tween c = Tweens::FillAmount(*elsewhere, 0, 1);
  EXPECT_TRUE(Tweens::IsTweening(*hud));
  // The tweens were started on two components, but both belong to hud, so killing by object finds
  // them and returns 2. The same kind of tween on another object's Image stays active.
  EXPECT_EQ(Tweens::Kill(*hud), 2);
  EXPECT_FALSE(a.isActive());
  EXPECT_FALSE(b.isActive());
  EXPECT_TRUE(c.isActive());
  EXPECT_FALSE(Tweens::IsTweening(*hud));
}

}  // namespace
}  // namespace prowl
