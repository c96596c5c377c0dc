/*
 * Exercises camera choice, particle playback, quality levels and renderer materials through the
 * engine fixture. Tests build objects by hand, change their state, and advance time only by
 * calling Tick or Run, so the time that passes is exactly what they ask for. Activation order
 * matters throughout: a component added to an active object wakes at once, while one added to an
 * inactive object waits.
 */
#include "engine/rendering/RenderingSystem.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

using RenderingTest = test::EngineTest;

TEST_F(RenderingTest, MainCameraPrefersTheTagThenTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = CreateGameObject("Minimap Camera")->AddComponent<Camera>();
  Camera* second = CreateGameObject("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);

  GameObject* tagged = CreateGameObject("Main Camera");
  tagged->SetTag("MainCamera");
  Camera* main = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), main);

  // From here the candidates drop out one by one, in three ways: a disabled component, an inactive
  // object and a destroyed object. The tag wins only while its camera is usable.
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  Destroy(&second->gameObject());
  engine().Tick(0.02f);
  EXPECT_EQ(Camera::main(), nullptr);
}

class ParticlesTest : public test::EngineTest {
 protected:
  // Blood -> Splat -> Drops, plus an inactive Mist under Blood.
  void SetUp() override {
    test::EngineTest::SetUp();
    root = AddParticles("Blood", nullptr);
    child = AddParticles("Splat", root);
    grandchild = AddParticles("Drops", child);
    inactive = AddParticles("Mist", root, false);
  }
  ParticleSystem* AddParticles(const std::string& name, ParticleSystem* parent, bool active = true) {
    GameObject* go = CreateGameObject(name, parent ? &parent->transform() : nullptr);
    // Must come before AddComponent: Mist would otherwise start through playOnAwake, and its
    // playCount would be 1 instead of 0.
    go->SetActive(active);
    return go->AddComponent<ParticleSystem>();
  }
  ParticleSystem *root = nullptr, *child = nullptr, *grandchild = nullptr, *inactive = nullptr;
};

TEST_F(ParticlesTest, PlayAndStopReachChildrenUnlessAskedNotTo) {
  // AddComponent on an active object runs playOnAwake at once.
  for (ParticleSystem* p : {root, child, grandchild}) EXPECT_EQ(p->playCount(), 1);
  root->Stop();
  for (ParticleSystem* p : {root, child, grandchild}) EXPECT_FALSE(p->isPlaying());

  root->Play(false);
  EXPECT_TRUE(root->isPlaying());
  EXPECT_FALSE(child->isPlaying());

  root->Play();
  for (ParticleSystem* p : {root, child, grandchild}) EXPECT_TRUE(p->isPlaying());
  // Root has played on awake, by Play(false) and by Play(), which makes 3. Play(false) skipped the
  // grandchild, so it has 2.
  EXPECT_EQ(root->playCount(), 3);
  EXPECT_EQ(grandchild->playCount(), 2);
  EXPECT_FALSE(inactive->isPlaying());
  EXPECT_EQ(inactive->playCount(), 0);

  child->Stop(false);
  EXPECT_FALSE(child->isPlaying());
  EXPECT_TRUE(grandchild->isPlaying());
  // The child is already stopped, yet Stop still has to pass on to the grandchild. Root plays on
  // because the call travels down only.
  child->Stop();
  EXPECT_FALSE(grandchild->isPlaying());
  EXPECT_TRUE(root->isPlaying());
}

TEST_F(ParticlesTest, OneCycleEndsInScaledTimeAndDeactivationStops) {
  root->loop = false;
  root->duration = 0.5f;
  root->Play(false);
  // 0.3 + 0.1 = 0.4 s stays under the 0.5 s duration. The five paused ticks add nothing, and the
  // last 0.2 s brings the total to 0.6 s, past the end.
  engine().Tick(0.3f);
  engine().Tick(0.1f);
  EXPECT_TRUE(root->isPlaying());
  engine().SetTimeScale(0);
  engine().Run(5, 0.3f);
  EXPECT_TRUE(root->isPlaying()) << "a paused game freezes its effects";
  engine().SetTimeScale(1);
  engine().Tick(0.2f);
  EXPECT_FALSE(root->isPlaying());
  EXPECT_TRUE(child->isPlaying()) << "a looping effect plays on";

  child->gameObject().SetActive(false);
  EXPECT_FALSE(child->isPlaying());
  EXPECT_FALSE(grandchild->isPlaying());
  child->gameObject().SetActive(true);
  EXPECT_TRUE(grandchild->isPlaying()) << "playOnAwake plays again on activation";
}

TEST_F(RenderingTest, QualityLevelClampsToTheNames) {
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  struct Case {
    int set, expected;
  };
  // Three names make 0 to 2 the valid range, so -3 becomes 0 and 3 or 99 becomes 2.
  for (Case c : {Case{1, 1}, Case{0, 0}, Case{-3, 0}, Case{3, 2}, Case{99, 2}}) {
    QualitySettings::SetQualityLevel(c.set);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.expected) << "set " << c.set;
  }
  auto& rendering = engine().GetSystem<RenderingSystem>();
  rendering.SetQualityNames({"Fast", "Fancy"});
  QualitySettings::SetQualityLevel(5);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(RenderingTest, MaterialIsSlotZeroOfMaterials) {
  GameObject* go = CreateGameObject("Tiger");
  // Kept inactive while materials is filled, so the renderer wakes with the list in place and
  // takes "fur" from slot zero.
  go->SetActive(false);
  auto* r = go->AddComponent<Renderer>();
  r->materials = {"fur", "eyes"};
  go->SetActive(true);  // content sets fields before Awake
  EXPECT_EQ(r->material, "fur");

  r->SetMaterial("fur_snow");
  EXPECT_EQ(r->materials, (std::vector<std::string>{"fur_snow", "eyes"}));
  // With no slot zero, material reads as empty. The next SetMaterial then has to create the slot
  // rather than overwrite one.
  r->SetMaterials({});
  EXPECT_EQ(r->material, "");
  r->SetMaterial("ghost");
  EXPECT_EQ(r->materials, (std::vector<std::string>{"ghost"}));
}

}  // namespace
}  // namespace prowl
