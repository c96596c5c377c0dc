/*
 * Tests the small scene scripts for water, a turning plane, tiger skins, result stars, the follow
 * camera, foot dust and creature facing. Each test builds just the objects a script needs, then
 * either runs engine frames or calls the script's method directly, as with Animate and the trigger
 * callbacks. Results are read from what the script changes: texture offsets, materials,
 * transforms, active flags, played sounds and log lines. The shared fixture adds a way to count
 * exact log lines.
 */
#include <string>
#include <vector>

#include "dressing/CameraFollow.h"
#include "dressing/EnemyMover.h"
#include "dressing/FootDust.h"
#include "dressing/MaterialChanger.h"
#include "dressing/PlaneRotator.h"
#include "dressing/WaterMover.h"
#include "dressing/starFxController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "levelplay/AudioScript.h"
#include "menus/TigersSelection.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/rendering.h"
#include "platform/timing.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

class DressingTest : public test::EngineTest {
 protected:
  // Only whole lines equal to `text` count; each comparison adds 0 or 1.
  size_t CountLines(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : LogTexts()) n += line == text;
    return n;
  }
};

// --- WaterMover ---

class WaterMoverRateTest : public DressingTest, public ::testing::WithParamInterface<int> {};

TEST_P(WaterMoverRateTest, AddsATenthEveryHundredthOfASecondAtAnyFrameRate) {
  const int fps = GetParam();
  GameObject* water = CreateGameObject("Water");
  auto* renderer = water->AddComponent<Renderer>();
  renderer->textureOffset = {0.25f, 0};
  water->AddComponent<WaterMover>();
  const float dt = 1.0f / static_cast<float>(fps);
  engine().Tick(dt);  // Start schedules the steps from this frame's time
  const double start = Time::time();
  // Read after the first frame, so that whatever that frame did to the offset is left out of the
  // measured growth.
  const float before = renderer->textureOffset.y;
  engine().Run(fps * 2, dt);
  // 2 s of play: 200 steps of 0.1, whatever the frame rate.
  EXPECT_NEAR(Time::time() - start, 2.0, 1e-4);
  // The last step may fall just before or just after the final frame, so one step of 0.1 is
  // allowed either way, plus a little for float rounding.
  EXPECT_NEAR(renderer->textureOffset.y - before, 20.0f, 0.1f + 1e-3f) << fps << " fps";
  EXPECT_EQ(renderer->textureOffset.x, 0.25f);
}

// At 30 and 60 fps a frame is longer than the 0.01 s step, so some frames must catch up with
// several steps; at 144 fps a frame is shorter and some have none.
INSTANTIATE_TEST_SUITE_P(FrameRates, WaterMoverRateTest, ::testing::Values(30, 60, 144));

TEST_F(DressingTest, WaterWrapsToZeroAtOneHundredThousand) {
  GameObject* water = CreateGameObject("Water");
  auto* renderer = water->AddComponent<Renderer>();
  auto* mover = water->AddComponent<WaterMover>();
  // Set by hand because Animate is called directly here, with no frame run first.
  mover->mat = renderer;
  renderer->textureOffset = {0.5f, 99999.8f};
  int calls = 0;
  // From 99999.8, two steps of 0.1 come to about 100000. Floats of that size are about 0.008
  // apart, so rounding may cost one more step, hence the limit of 3 below. The cap of 100 ends the
  // loop if the wrap never comes.
  while (renderer->textureOffset.y != 0 && calls < 100) {
    mover->Animate();
    ++calls;
    if (renderer->textureOffset.y != 0) {
      EXPECT_EQ(renderer->textureOffset.x, 0.5f);
    }
  }
  EXPECT_LE(calls, 3);
  // The wrap clears both parts of the offset, so the 0.5 kept in x until now is lost with it.
  EXPECT_EQ(renderer->textureOffset.x, 0.0f);
  EXPECT_EQ(renderer->textureOffset.y, 0.0f);
  mover->Animate();
  EXPECT_FLOAT_EQ(renderer->textureOffset.y, 0.1f);
}

TEST_F(DressingTest, WaterWithoutARendererDoesNothing) {
  auto* mover = CreateGameObject("Water")->AddComponent<WaterMover>();
  engine().Run(10, 0.02f);
  EXPECT_EQ(mover->mat.Get(), nullptr);
}

// --- PlaneRotator ---

TEST_F(DressingTest, PlaneKeepsTurningWhileTheGameIsPaused) {
  GameObject* plane = CreateGameObject("Plane");
  plane->AddComponent<PlaneRotator>()->speed = 90;
  // Scaled time stands still at 0, so any turning seen below must come from unscaled time: 90
  // degrees a second over 10 frames of 0.1 s.
  Time::SetTimeScale(0);
  engine().Run(10, 0.1f);
  const Vector3 f = plane->transform().forward();
  // A quarter turn about up in one real second.
  EXPECT_NEAR(f.x, 1.0f, 1e-3f);
  EXPECT_NEAR(f.z, 0.0f, 1e-3f);
  EXPECT_NEAR(f.y, 0.0f, 1e-5f);
}

// --- MaterialChanger ---

struct SkinCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  int tigerIndex;
  std::vector<std::string> expected;
  bool warns;
};

class MaterialChangerTest : public DressingTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(MaterialChangerTest, DressesTheModelInTheChosenSkin) {
  const SkinCase& c = GetParam();
  // The chosen tiger is a static shared by the whole process, so each case sets it before the
  // frame in which the changer reads it.
  TigersSelection::tigerIndex = c.tigerIndex;
  GameObject* tiger = CreateGameObject("Tiger");
  auto* renderer = tiger->AddComponent<Renderer>();
  renderer->SetMaterials({"Default"});
  auto* changer = tiger->AddComponent<MaterialChanger>();
  // Entry 1 exists but is empty: the model keeps its material and nothing is warned. Indexes 3 and
  // -1 lie outside the table: the material stays as well, but a warning is logged.
  changer->mats = {MaterialData{{"Bengal", "BengalEyes"}}, MaterialData{}, MaterialData{{"White"}}};
  engine().Tick(0.02f);
  EXPECT_EQ(renderer->materials, c.expected);
  EXPECT_EQ(CountLines("tIGERSelection" + std::to_string(c.tigerIndex)), 1u);
  bool warned = false;
  for (const std::string& line : LogTexts()) warned |= line.find("no skin for tiger") != std::string::npos;
  EXPECT_EQ(warned, c.warns);
}

INSTANTIATE_TEST_SUITE_P(
    Skins, MaterialChangerTest,
    ::testing::Values(SkinCase{"First", 0, {"Bengal", "BengalEyes"}, false}, SkinCase{"EmptyEntry", 1, {"Default"}, false},
                      SkinCase{"Last", 2, {"White"}, false}, SkinCase{"PastTheTable", 3, {"Default"}, true},
                      SkinCase{"Negative", -1, {"Default"}, true}),
    [](const ::testing::TestParamInfo<SkinCase>& info) { return std::string(info.param.name); });

// --- starFxController ---

class StarsTest : public DressingTest {
 protected:
  // Builds a row of three hidden stars and a controller that counts down half a second for each.
  // `currentDelay` starts equal to `delay`, so the first star has to wait a full delay too.
  void SetUp() override {
    DressingTest::SetUp();
    audio = CreateGameObject("Audio")->AddComponent<AudioScript>();
    audio->starCoinSound = AudioClip{"star"};
    GameObject* row = CreateGameObject("Stars");
    for (int i = 0; i < 3; ++i) {
      GameObject* star = CreateGameObject("Star" + std::to_string(i), &row->transform());
      star->SetActive(false);
      stars.push_back(star);
    }
    fx = row->AddComponent<starFxController>();
    for (GameObject* s : stars) fx->starFX.push_back(s);
    fx->ea = 3;
    fx->delay = 0.5f;
    fx->currentDelay = 0.5f;
  }
  int Shown() const {
    int n = 0;
    for (GameObject* s : stars) n += s->activeSelf();
    return n;
  }
  // Counts all clips the audio system has played; in these tests that is the star cue.
  size_t Cues() { return engine().GetSystem<AudioSystem>().played().size(); }

  AudioScript* audio = nullptr;
  starFxController* fx = nullptr;
  std::vector<GameObject*> stars;
};

TEST_F(StarsTest, ShowsAStarEveryHalfSecondWithItsCueThenStops) {
  // The static handle already points at the controller, though no frame has run since it was
  // added.
  EXPECT_EQ(starFxController::myStarFxController.Get(), fx);
  const float dt = 0.125f;  // exact in binary: the countdown meets 0 on time
  struct Moment {
    int frame;  // after this many frames
    int shown;
    size_t cues;
    bool isEnd;
  };
  // Each pair of rows sits on either side of a change. A delay of 0.5 s is 4 frames of 0.125 s, so
  // stars appear at frames 4, 8 and 12. `isEnd` comes one more full delay later, at 16, and frame
  // 40 shows that nothing follows.
  const std::vector<Moment> moments = {{3, 0, 0, false},  {4, 1, 1, false},  {7, 1, 1, false}, {8, 2, 2, false},
                                       {11, 2, 2, false}, {12, 3, 3, false}, {15, 3, 3, false}, {16, 3, 3, true},
                                       {40, 3, 3, true}};
  int frame = 0;
  for (const Moment& m : moments) {
    while (frame < m.frame) {
      engine().Tick(dt);
      ++frame;
    }
    SCOPED_TRACE(frame);
    EXPECT_EQ(Shown(), m.shown);
    EXPECT_EQ(Cues(), m.cues);
    EXPECT_EQ(fx->isEnd, m.isEnd);
  }
  EXPECT_EQ(fx->currentEa, 0);
  EXPECT_FLOAT_EQ(fx->currentDelay, 0.5f);
}

TEST_F(StarsTest, DownArrowStartsTheRevealOver) {
  engine().Run(16, 0.125f);
  ASSERT_TRUE(fx->isEnd);
  // The frame that sees the key only resets: the countdown still reads a full 0.5 afterwards, so
  // the first star is back exactly 4 frames later.
  engine().GetSystem<InputSystem>().PressKey(KeyCode::DownArrow);
  engine().Tick(0.125f);
  EXPECT_EQ(Shown(), 0);
  EXPECT_FALSE(fx->isEnd);
  EXPECT_EQ(fx->currentEa, 0);
  EXPECT_FLOAT_EQ(fx->currentDelay, 0.5f);
  engine().GetSystem<InputSystem>().ReleaseKey(KeyCode::DownArrow);
  engine().Run(4, 0.125f);
  EXPECT_EQ(Shown(), 1);
}

TEST_F(StarsTest, MoreStarsAskedThanThereAreEndsAtTheLastOne) {
  // Five are asked for with three in the list. The reveal has to end after the third, without a
  // cue for the stars that do not exist.
  fx->ea = 5;
  engine().Run(40, 0.125f);
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(Cues(), 3u);
  EXPECT_TRUE(fx->isEnd);
}

TEST_F(StarsTest, ResetOfAShortRowTouchesOnlyItsStars) {
  // The third star is shown and then dropped from the list, so a reset that assumed three entries
  // would hide it or read past the end.
  stars[2]->SetActive(true);
  fx->starFX.resize(2);
  engine().GetSystem<InputSystem>().PressKey(KeyCode::DownArrow);
  engine().Tick(0.125f);
  EXPECT_FALSE(stars[0]->activeSelf());
  EXPECT_TRUE(stars[2]->activeSelf());
}

// --- CameraFollow ---

class CameraFollowTest : public DressingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CameraFollowTest, SmoothsTowardsTheTargetInEachFixedStep) {
  GameObject* target = CreateGameObject("Tiger");
  target->transform().SetPosition({10, 0, 0});
  GameObject* cam = CreateGameObject("Cam");
  // The component is made by its registered name and comes back as the base type; the cast relies
  // on both names giving a CameraFollow.
  auto* follow = static_cast<CameraFollow*>(cam->AddComponent(GetParam()));
  ASSERT_NE(follow, nullptr);
  follow->target = target;
  follow->offset = {0, 2, -4};
  follow->somoothSpeed = 5;
  // 0.05 s of play holds two fixed steps of 0.02; each moves a tenth of the way.
  engine().Tick(0.05f);
  const Vector3 goal{10, 2, -4};
  // Speed 5 times the 0.02 s step is the tenth. From the origin towards (10, 2, -4), the first
  // step reaches (1, 0.2, -0.4) and the second (1.9, 0.38, -0.76).
  Vector3 expected = goal * 0.1f;
  expected = expected + (goal - expected) * 0.1f;
  const Vector3 p = cam->transform().position();
  EXPECT_NEAR(p.x, expected.x, 1e-4f);
  EXPECT_NEAR(p.y, expected.y, 1e-4f);
  EXPECT_NEAR(p.z, expected.z, 1e-4f);
  // Measured from where the camera ended up, so its aim has to match the position after the last
  // move.
  const Vector3 look = (target->transform().position() - p).normalized();
  const Vector3 f = cam->transform().forward();
  EXPECT_NEAR(Vector3::Dot(look, f), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(BothNames, CameraFollowTest, ::testing::Values("CameraFollow", "CameraFollow1"));

// --- FootDust and EnemyMover (callbacks called as the physics step does) ---

TEST_F(DressingTest, DustRisesOnlyWhenTheFootLeavesLayerEight) {
  GameObject* foot = CreateGameObject("Foot");
  GameObject* puff = CreateGameObject("Dust", &foot->transform());
  auto* particles = puff->AddComponent<ParticleSystem>();
  auto* dust = foot->AddComponent<FootDust>();
  // The script finds the particle system on its child object during this frame; the test never
  // assigns it.
  engine().Tick(0.02f);
  ASSERT_EQ(dust->dustparticle.Get(), particles);

  GameObject* rock = CreateGameObject("Rock");
  auto* rockCollider = rock->AddComponent<BoxCollider>();
  // Later counts are compared with this one, so plays from before the trigger calls do not matter.
  const int before = particles->playCount();
  for (int layer : {0, 7, 9}) {
    rock->SetLayer(layer);
    dust->OnTriggerExit(*rockCollider);
  }
  EXPECT_EQ(particles->playCount(), before);
  rock->SetLayer(FootDust::kGroundLayer);
  dust->OnTriggerExit(*rockCollider);
  EXPECT_EQ(particles->playCount(), before + 1);
}

TEST_F(DressingTest, CreatureTurnsToFaceOnlyThePlayer) {
  GameObject* deer = CreateGameObject("Deer");
  auto* mover = deer->AddComponent<EnemyMover>();
  GameObject* other = CreateGameObject("Other");
  auto* collider = other->AddComponent<SphereCollider>();
  // The creature ends up facing -x, opposite to the player's own facing. Both stand at the origin,
  // so the result can only come from the player's rotation, not from where the player is.
  other->transform().SetRotation(Quaternion::Euler({0, 90, 0}));  // facing +x

  other->SetTag("Enemy");
  mover->OnTriggerStay(*collider);
  EXPECT_NEAR(deer->transform().forward().z, 1.0f, 1e-5f);

  other->SetTag("Player");
  mover->OnTriggerStay(*collider);
  EXPECT_NEAR(deer->transform().forward().x, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace prowl
