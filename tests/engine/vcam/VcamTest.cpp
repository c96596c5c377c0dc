#include <cmath>

#include "engine/vcam/VcamSystem.h"
#include "platform/rendering.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

class VcamTest : public test::EngineTest {
 protected:
  VirtualCamera* MakeVcam(const std::string& name, int priority) {
    auto* v = CreateGameObject(name)->AddComponent<VirtualCamera>();
    v->priority = priority;
    return v;
  }
  Camera* MakeMainCamera() {
    GameObject* go = CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    return go->AddComponent<Camera>();
  }
};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(VcamTest, HighestPriorityIsLiveAndFollowsPriorityChanges) {
  EXPECT_EQ(VirtualCameras::live(), nullptr);
  VirtualCamera* low = MakeVcam("Low", 5);
  VirtualCamera* high = MakeVcam("High", 20);
  VirtualCamera* mid = MakeVcam("Mid", 10);  // activated last, still loses
  EXPECT_EQ(VirtualCameras::live(), high);
  EXPECT_TRUE(high->isLive());
  EXPECT_FALSE(mid->isLive());

  low->SetPriority(30);
  EXPECT_EQ(VirtualCameras::live(), low);
}

TEST_F(VcamTest, TieGoesToTheMostRecentlyActivated) {
  VirtualCamera* a = MakeVcam("A", 10);
  VirtualCamera* b = MakeVcam("B", 10);
  EXPECT_EQ(VirtualCameras::live(), b);
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  EXPECT_EQ(VirtualCameras::live(), a);
  b->SetEnabled(false);
  b->SetEnabled(true);
  EXPECT_EQ(VirtualCameras::live(), b);
}

TEST_F(VcamTest, LosingTheLiveCameraFallsBack) {
  VirtualCamera* base = MakeVcam("Base", 10);
  VirtualCamera* cut = MakeVcam("Cutscene", 50);
  VirtualCamera* aim = MakeVcam("Aim", 40);
  cut->gameObject().SetActive(false);
  EXPECT_EQ(VirtualCameras::live(), aim);
  aim->SetEnabled(false);
  EXPECT_EQ(VirtualCameras::live(), base);

  // A parent going inactive silences its cameras too; destroying the last
  // one leaves none.
  GameObject* rig = CreateGameObject("Rig");
  base->transform().SetParent(&rig->transform());
  rig->SetActive(false);
  EXPECT_EQ(VirtualCameras::live(), nullptr);
  rig->SetActive(true);
  EXPECT_EQ(VirtualCameras::live(), base);
  Destroy(rig);
  engine().Tick(0.02f);
  EXPECT_EQ(VirtualCameras::live(), nullptr);
}

// Moves the target in LateUpdate, as the game's cat controller does.
struct LateMover : Component {
  Vector3 to;
  void LateUpdate() override { transform().SetPosition(to); }
};

TEST_F(VcamTest, MainCameraTakesTheLiveShotEachFrame) {
  Camera* main = MakeMainCamera();
  GameObject* cat = CreateGameObject("Cat");
  cat->AddComponent<LateMover>()->to = {10, 0, 0};

  VirtualCamera* follow = MakeVcam("Follow", 10);
  follow->fieldOfView = 45;
  follow->follow = cat;
  follow->followOffset = {0, 2, -6};
  follow->lookAt = cat;
  engine().Tick(0.02f);
  ExpectNear(main->transform().position(), {10, 2, -6});
  ExpectNear(main->transform().forward(), (Vector3{0, -2, 6}).normalized());
  EXPECT_FLOAT_EQ(main->fieldOfView, 45);

  // A cut to a fixed camera: its own pose and lens, the same frame.
  VirtualCamera* fixed = MakeVcam("Fixed", 20);
  fixed->fieldOfView = 70;
  fixed->transform().SetPositionAndRotation({1, 5, 1}, Quaternion::Euler(30, 90, 0));
  engine().Tick(0.02f);
  ExpectNear(main->transform().position(), {1, 5, 1});
  ExpectNear(main->transform().forward(), Quaternion::Euler(30, 90, 0) * Vector3::forward());
  EXPECT_FLOAT_EQ(main->fieldOfView, 70);

  // Without a live camera the main camera stays where it was.
  fixed->gameObject().SetActive(false);
  follow->gameObject().SetActive(false);
  engine().Tick(0.02f);
  ExpectNear(main->transform().position(), {1, 5, 1});
}

TEST_F(VcamTest, AxisProviderDrivesOrbit) {
  EXPECT_EQ(VirtualCameras::GetAxis("Mouse X"), 0.0f);
  float mouseX = 0.5f, mouseY = 1.0f;
  VirtualCameras::SetAxisProvider([&](const std::string& axis) {
    if (axis == "Mouse X") return mouseX;
    if (axis == "Mouse Y") return mouseY;
    return 0.0f;
  });
  EXPECT_EQ(VirtualCameras::GetAxis("Mouse X"), 0.5f);
  EXPECT_EQ(VirtualCameras::GetAxis("Jump"), 0.0f);

  Camera* main = MakeMainCamera();
  GameObject* cat = CreateGameObject("Cat");
  VirtualCamera* orbit = MakeVcam("Orbit", 10);
  orbit->follow = cat;
  orbit->followOffset = {0, 0, -4};
  orbit->orbitXAxis = "Mouse X";
  orbit->orbitYAxis = "Mouse Y";
  orbit->orbitSpeed = {180, 40};
  orbit->orbitPitchLimit = 30;

  engine().Tick(0.5f);  // deltaTime clamps to 0.333
  const float dt = Time::kMaxDeltaTime;
  EXPECT_NEAR(orbit->orbitYaw(), 0.5f * 180 * dt, 1e-3f);
  EXPECT_NEAR(orbit->orbitPitch(), 40 * dt, 1e-3f);
  Vector3 expected = Quaternion::Euler(40 * dt, 90 * dt, 0) * Vector3{0, 0, -4};
  ExpectNear(main->transform().position(), expected);

  mouseX = 0;
  engine().Run(10, 0.1f);
  EXPECT_FLOAT_EQ(orbit->orbitPitch(), 30);  // clamped, not wound up
  EXPECT_NEAR(orbit->orbitYaw(), 0.5f * 180 * dt, 1e-3f);
}

TEST_F(VcamTest, NoiseShakesOnlyTheMainCamerasRotation) {
  Camera* main = MakeMainCamera();
  VirtualCamera* v = MakeVcam("Shaky", 10);
  v->transform().SetPosition({0, 3, 0});
  auto* noise = v->gameObject().AddComponent<CameraNoise>();
  auto shakeAngle = [&] { return Quaternion::Angle(main->transform().rotation(), v->transform().rotation()); };
  auto unshaken = [&] { return main->transform().rotation() == v->transform().rotation(); };

  engine().Tick(0.02f);
  EXPECT_TRUE(unshaken()) << "no profile, no shake";

  noise->SetProfile("Handheld");
  float maxAngle = 0;
  for (int i = 0; i < 30; ++i) {
    engine().Tick(0.02f);
    maxAngle = std::max(maxAngle, shakeAngle());
    ExpectNear(main->transform().position(), {0, 3, 0});
  }
  EXPECT_GT(maxAngle, 0.1f);
  EXPECT_LT(maxAngle, 10.0f);

  noise->amplitudeGain = 0;
  engine().Tick(0.02f);
  EXPECT_TRUE(unshaken());
  noise->amplitudeGain = 1;
  noise->ClearProfile();
  engine().Tick(0.02f);
  EXPECT_TRUE(unshaken());
}


// The tiger's follow target: the controller turns it, the camera rides it.
class ThirdPersonFollow : public VcamTest {
 protected:
  void SetUp() override {
    VcamTest::SetUp();
    main = MakeMainCamera();
    target = CreateGameObject("FollowTarget");
    cam = MakeVcam("PlayerCam", 10);
    cam->follow = target;
    cam->followOffset = {0, 2, -6};
    cam->followRotation = true;
  }
  // Places the target and cuts to it, as a spawn does.
  void Place(Vector3 at, float yaw) {
    target->transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    cam->SnapToTarget();
    engine().Tick(0.02f);
  }
  Vector3 CamPos() const { return main->transform().position(); }
  Camera* main = nullptr;
  GameObject* target = nullptr;
  VirtualCamera* cam = nullptr;
};

TEST_F(ThirdPersonFollow, ShotTurnsWithTheTargetsRotation) {
  target->transform().SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));  // facing +x
  engine().Tick(0.02f);
  ExpectNear(CamPos(), {-1, 2, 0});  // 6 behind, 2 above
  ExpectNear(main->transform().forward(), {1, 0, 0});

  // Pitch of the follow target tilts the shot about the target.
  target->transform().SetRotation(Quaternion::Euler(20, 90, 0));
  engine().Tick(0.02f);
  ExpectNear(CamPos(), Vector3{5, 0, 0} + Quaternion::Euler(20, 90, 0) * Vector3{0, 2, -6});
  ExpectNear(main->transform().forward(), Quaternion::Euler(20, 90, 0) * Vector3::forward());

  // The orbit adds to the target's turn.
  target->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  cam->SetOrbit(90, 0);
  engine().Tick(0.02f);
  ExpectNear(CamPos(), {5, 2, 6});
  ExpectNear(main->transform().forward(), {0, 0, -1});

  // Without followRotation only the position is followed.
  cam->SetOrbit(0, 0);
  cam->followRotation = false;
  engine().Tick(0.02f);
  ExpectNear(CamPos(), {5, 2, -6});
  ExpectNear(main->transform().forward(), {0, 0, 1});
}

TEST_F(ThirdPersonFollow, DampingTakesTheSameTimeAtAnyFrameRate) {
  cam->damping = {1, 1, 1};  // 99% of a gap closed in a second
  const std::vector<std::vector<float>> splits = {
      {0.25f, 0.25f}, {0.3f, 0.2f}, std::vector<float>(5, 0.1f), std::vector<float>(30, 1.0f / 60)};
  for (const auto& split : splits) {
    Place({0, 0, 0}, 0);
    ExpectNear(CamPos(), {0, 2, -6});  // the cut is not damped
    target->transform().SetPosition({10, 0, 0});
    for (float dt : split) engine().Tick(dt);
    // Half the damping time leaves 0.01^0.5 = 10% of the gap.
    ExpectNear(CamPos(), {9, 2, -6});
  }

  // A paused game holds the damped camera still.
  Place({0, 0, 0}, 0);
  target->transform().SetPosition({10, 0, 0});
  Time::SetTimeScale(0);
  engine().Tick(0.02f);  // the scale applies from the next frame
  const Vector3 held = CamPos();
  engine().Run(10, 0.1f);
  ExpectNear(CamPos(), held);
}

TEST_F(ThirdPersonFollow, DampingAxesAreTheShotsOwn) {
  // Only forward is damped. Facing +x, a move along x is damped, a move
  // along z (sideways to the shot) is not.
  cam->damping = {0, 0, 1};
  Place({0, 0, 0}, 90);
  ExpectNear(CamPos(), {-6, 2, 0});
  target->transform().SetPosition({10, 0, 4});
  engine().Tick(0.25f);
  engine().Tick(0.25f);
  ExpectNear(CamPos(), {-6 + 9, 2, 4});
}

TEST_F(ThirdPersonFollow, RotationDampingTurnsTheShotGradually) {
  cam->rotationDamping = 1;
  Place({0, 0, 0}, 0);
  target->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  engine().Tick(0.25f);
  engine().Tick(0.25f);
  // 10% of the 90 degrees is left; the position is rigid.
  EXPECT_NEAR(Quaternion::Angle(main->transform().rotation(), Quaternion::Euler(0, 90, 0)), 9.0f, 0.05f);
  ExpectNear(CamPos(), {-6, 2, 0});
  engine().RunFor(3, 0.1f);
  EXPECT_LT(Quaternion::Angle(main->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.1f);  // float acos resolution
}

TEST_F(ThirdPersonFollow, BecomingLiveOrANewTargetCutsWithoutDamping) {
  cam->damping = {1, 1, 1};
  cam->rotationDamping = 1;
  Place({0, 0, 0}, 0);

  // Another camera takes over while the target moves; coming back cuts.
  VirtualCamera* other = MakeVcam("Victory", 20);
  engine().Tick(0.02f);
  target->transform().SetPositionAndRotation({30, 0, 0}, Quaternion::Euler(0, 90, 0));
  engine().Tick(0.02f);
  other->gameObject().SetActive(false);
  engine().Tick(0.02f);
  ExpectNear(CamPos(), {24, 2, 0});
  ExpectNear(main->transform().forward(), {1, 0, 0});

  // A new follow target cuts too.
  GameObject* second = CreateGameObject("Second");
  second->transform().SetPosition({0, 0, 50});
  cam->follow = second;
  engine().Tick(0.02f);
  ExpectNear(CamPos(), {0, 2, 44});

  // And so does the target's teleport when the game asks for it.
  second->transform().SetPosition({0, 0, 100});
  engine().Tick(0.02f);
  EXPECT_LT(CamPos().z, 90.0f);  // damped
  cam->SnapToTarget();
  engine().Tick(0.02f);
  ExpectNear(CamPos(), {0, 2, 94});
}

}  // namespace
}  // namespace prowl
