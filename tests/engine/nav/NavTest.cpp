/*
 * Builds small scenes in a running engine, lets a navigation mesh form from their colliders, and
 * checks agents, position sampling and the on-disk cache against numbers that follow from the
 * geometry. The base fixture places ground, rock and surface in that order and keeps pointers to
 * the last two. An agent takes a destination at once but acts on it only as the engine ticks, so
 * requests alternate with Tick or Run. The hills tests take the mesh itself, or Detour's own
 * query, as reference. The cache tests restart the engine and build the scene again, so a later
 * load can find what an earlier one wrote.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavSystem.h"
#include "platform/app.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

// A 40 x 40 plane centred on the origin with a 4 x 4 box standing in the
// middle, built through the real Recast path.
class NavTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Scene();
  }
  // The default y of 1.5 is half the rock's height of 3, so the rock stands on the plane and
  // covers x and z from -2 to 2. The distances in the tests below rest on that footprint.
  void Scene(Vector3 boxAt = {0, 1.5f, 0}) {
    GameObject* ground = CreateGameObject("Ground");
    ground->transform().SetPosition({-20, 0, -20});
    ground->AddComponent<TerrainCollider>()->size = {40, 0, 40};
    box = CreateGameObject("Rock");
    box->transform().SetPosition(boxAt);
    box->AddComponent<BoxCollider>()->size = {4, 3, 4};
    box->AddComponent<NavMeshObstacle>();
    // The surface comes last, when ground and obstacle already exist: tests read its tile count
    // straight after SetUp, with no tick in between.
    surface = CreateGameObject("NavMesh")->AddComponent<NavMeshSurface>();
  }
  // The position is set before the component is added, because callers ask isOnNavMesh right after
  // this returns. At acceleration 20 the agent reaches its speed of 4 in 0.2 s, which is ten ticks
  // of 0.02 s.
  NavMeshAgent* Agent(Vector3 at, const std::string& name = "Deer") {
    GameObject* go = CreateGameObject(name);
    go->transform().SetPosition(at);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = 4;
    a->acceleration = 20;
    a->stoppingDistance = 0.5f;
    return a;
  }
  bool LogHas(const std::string& part) const {
    for (const std::string& l : LogTexts())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // Returns the first match in directory order, which is unspecified, so the answer is only
  // definite while one such entry exists. An empty path means none was found; a missing navmesh
  // directory throws instead.
  std::filesystem::path CacheFile() const {
    for (const auto& e : std::filesystem::directory_iterator(dataDir() / "navmesh"))
      if (e.path().extension() == ".navmesh") return e.path();
    return {};
  }

  GameObject* box = nullptr;
  NavMeshSurface* surface = nullptr;
};

TEST_F(NavTest, BuildsTheGroundIntoTiles) {
  EXPECT_GT(surface->tileCount(), 1);
  EXPECT_FALSE(surface->fromCache());
  EXPECT_TRUE(LogHas("tiles built"));
}

TEST_F(NavTest, SamplePositionFindsTheMeshOrNothing) {
  struct Case {
    const char* name;
    Vector3 at;
    float maxDistance;
    bool hit;
  };
  // The rock's sides are 2 m from its centre, so from the origin a reach of 1 finds nothing while
  // 4 gets past the footprint and the agent radius. The point at 60 is 40 m beyond the ground's
  // edge at 20, far more than its reach of 5.
  const std::vector<Case> cases = {
      {"AboveOpenGround", {5, 1, 5}, 2, true},
      {"InsideTheRockNearby", {0, 0, 0}, 1, false},
      {"InsideTheRockFarEnough", {0, 0, 0}, 4, true},
      {"OffTheGround", {60, 0, 60}, 5, false},
      {"TooHighAbove", {5, 8, 5}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.at, hit, c.maxDistance, NavMesh::kWalkable), c.hit);
    EXPECT_EQ(hit.hit, c.hit);
    if (c.hit) {
      EXPECT_NEAR(hit.position.y, 0, 0.3f);
      EXPECT_LE(hit.distance, c.maxDistance);
      // Never on the rock: its footprint (and the agent radius around it,
      // give or take the mesh's simplification) is cut.
      EXPECT_TRUE(std::abs(hit.position.x) >= 2.0f || std::abs(hit.position.z) >= 2.0f);
    }
  }
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 2, 0)) << "an empty area mask matches nothing";
}

TEST_F(NavTest, AgentWalksAroundTheRockAndStopsWithinItsStoppingDistance) {
  // Starting 0.2 off the centre line makes the two ways round the rock differ in length.
  NavMeshAgent* a = Agent({-8, 0, 0.2f});
  ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->SetDestination({8, 0, 0}));
  // SetDestination only queues the request; the path is answered in the next tick, and until then
  // the remaining distance is infinite rather than zero, so a waiting agent can't be taken for one
  // that has arrived.
  EXPECT_TRUE(a->pathPending());
  EXPECT_TRUE(std::isinf(a->remainingDistance()));
  engine().Tick(0.02f);
  ASSERT_TRUE(a->hasPath());
  const float first = a->remainingDistance();
  // Even without an agent radius, going round two corners 2 m off the line takes about 2 * sqrt(36
  // + 4) + 4 = 16.65 m.
  EXPECT_GT(first, 16.0f) << "the path bends around the rock";
  EXPECT_LT(first, 22.0f);
  // The cap of 400 ticks is 8 s, or 32 m at speed 4, well over the 22 m allowed above; it ends the
  // loop for an agent that never arrives.
  for (int i = 0; i < 400 && !(a->remainingDistance() < a->stoppingDistance); ++i) {
    engine().Tick(0.02f);
    const Vector3 p = a->transform().position();
    ASSERT_FALSE(std::abs(p.x) < 2.0f && std::abs(p.z) < 2.0f) << "walked through the rock at frame " << i;
    EXPECT_NEAR(p.y, 0, 0.3f);
  }
  EXPECT_LT(a->remainingDistance(), a->stoppingDistance);
  EXPECT_LT(Vector3::Distance(a->transform().position(), {8, 0, 0}), 0.6f);
  engine().Run(20, 0.02f);
  EXPECT_LT(a->velocity().magnitude(), 0.05f) << "stands once arrived";
}

TEST_F(NavTest, SpeedAndAccelerationShapeTheWalk) {
  struct Case {
    float speed, acceleration;
    float expectedSpeedAfterHalfASecond;
  };
  // The expected speed is the smaller of speed and acceleration * 0.5 s: 4 * 0.5 = 2 stays below
  // 6. One tick at acceleration 4 adds 0.08, more than the tolerance of 0.05, so the tick that
  // answers the path must also be the first to accelerate.
  for (const Case& c : std::vector<Case>{{2, 100, 2}, {6, 4, 2}, {3, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " acceleration " << c.acceleration);
    NavMeshAgent* a = Agent({-15, 0, 10});
    a->speed = c.speed;
    a->acceleration = c.acceleration;
    a->autoBraking = false;
    ASSERT_TRUE(a->SetDestination({15, 0, 10}));
    engine().Run(25, 0.02f);
    EXPECT_NEAR(a->velocity().magnitude(), c.expectedSpeedAfterHalfASecond, 0.05f);
    a->speed = 0;  // speed 0 stops at once, whatever the acceleration
    engine().Tick(0.02f);
    EXPECT_EQ(a->velocity().magnitude(), 0.0f);
    // Each case starts an agent on the same spot, so the previous one is destroyed and a tick run
    // before the next is created.
    Destroy(&a->gameObject());
    engine().Tick(0.02f);
  }
}

TEST_F(NavTest, DisabledOrOffMeshAgentIgnoresRequests) {
  NavMeshAgent* a = Agent({-10, 0, -10});
  a->SetEnabled(false);
  const Vector3 before = a->transform().position();
  EXPECT_FALSE(a->SetDestination({10, 0, 10}));
  engine().Run(10, 0.02f);
  EXPECT_EQ(a->transform().position(), before);

  NavMeshAgent* far = Agent({100, 0, 100}, "Lost");
  EXPECT_FALSE(far->isOnNavMesh());
  EXPECT_FALSE(far->SetDestination({10, 0, 10}));
}

TEST_F(NavTest, PathRequestsBeyondTheBudgetWaitTheirTurn) {
  // Seven requests at three a tick leave 4, then 1, then 0 pending.
  NavSystem::Current().SetPathBudget(3);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 7; ++i) {
    agents.push_back(Agent({-15, 0, -15 + 3.0f * i}, "Deer" + std::to_string(i)));
    ASSERT_TRUE(agents.back()->SetDestination({15, 0, -15 + 3.0f * i}));
  }
  auto pending = [&] { return std::count_if(agents.begin(), agents.end(), [](auto* a) { return a->pathPending(); }); };
  engine().Tick(0.02f);
  EXPECT_EQ(pending(), 4);
  engine().Tick(0.02f);
  EXPECT_EQ(pending(), 1);
  engine().Tick(0.02f);
  EXPECT_EQ(pending(), 0);
  // The first answered moves first; the last is still where it stood.
  EXPECT_GT(agents[0]->transform().position().x, -15.0f);
}

TEST_F(NavTest, AgentMovedByOtherCodeContinuesFromWhereItIsPut) {
  NavMeshAgent* a = Agent({-15, 0, 15});
  ASSERT_TRUE(a->SetDestination({15, 0, 15}));
  engine().Run(10, 0.02f);
  // The goal is back at z = 15, but one tick at speed 4 covers at most 0.08 m. A z still near -15
  // therefore shows that the agent took over the new position instead of writing its old one back.
  a->transform().SetPosition({-15, 0, -15});
  engine().Tick(0.02f);
  EXPECT_LT(a->transform().position().z, -14.0f);
}

TEST_F(NavTest, SettingsOutOfRangeBuildNothing) {
  GameObject* go = CreateGameObject("BadMesh");
  // The object is inactive while the component is added, so the bad cell size is in place before
  // activation starts the build.
  go->SetActive(false);
  auto* bad = go->AddComponent<NavMeshSurface>();
  bad->settings.cellSize = 0;
  go->SetActive(true);
  EXPECT_EQ(bad->tileCount(), 0);
  EXPECT_TRUE(LogHas("cellSize must be"));
}

TEST_F(NavTest, RemainingDistanceFollowsEveryChangeOfTheAgent) {
  // Open ground, no bend: what is left is the straight line to the goal.
  const Vector3 goal{15, 0, -12};
  NavMeshAgent* a = Agent({-15, 0, -12});
  auto straight = [&] { return Vector3::Distance(a->transform().position(), a->destination()); };
  ASSERT_TRUE(a->SetDestination(goal));
  EXPECT_TRUE(std::isinf(a->remainingDistance())) << "pending";
  for (int i = 0; i < 30; ++i) {
    engine().Tick(0.02f);
    ASSERT_NEAR(a->remainingDistance(), straight(), 1e-3f) << "frame " << i;
  }
  a->transform().SetPosition({0, 0, -12});  // carried ahead by other code
  engine().Tick(0.02f);
  EXPECT_NEAR(a->remainingDistance(), straight(), 1e-3f);
  // From x = 0 the goal is 15 m away. A distance left over from before the move would be about 28,
  // as 30 ticks cover only some 2 m of the 30.
  EXPECT_LT(a->remainingDistance(), 15.1f);
  a->isStopped = true;  // stands, keeps its path and its distance
  engine().Tick(0.02f);
  EXPECT_NEAR(a->remainingDistance(), straight(), 1e-3f);
  a->isStopped = false;

  struct Case {
    const char* name;
    void (*apply)(NavMeshAgent&);
  };
  // Each of these must drop the path at once, not at the next tick, and the tick that follows must
  // not bring it back.
  const std::vector<Case> cases = {
      {"ResetPath", [](NavMeshAgent& x) { x.ResetPath(); }},
      {"Warp", [](NavMeshAgent& x) { x.Warp({-5, 0, 5}); }},
      {"Disabled", [](NavMeshAgent& x) { x.SetEnabled(false); }},
      {"ObjectInactive", [](NavMeshAgent& x) { x.gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases leave the agent disabled or its object inactive, and SetDestination refuses a
    // disabled agent.
    a->gameObject().SetActive(true);
    a->SetEnabled(true);
    ASSERT_TRUE(a->SetDestination(goal));
    engine().Run(3, 0.02f);
    // Only a finite value is asked for: after Warp the agent starts from the other side of the
    // rock, so its path bends and is longer than the straight line.
    ASSERT_TRUE(std::isfinite(a->remainingDistance()));
    c.apply(*a);
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    engine().Tick(0.02f);
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
  }
}

TEST_F(NavTest, TurnedByOtherCodeTheWalkerTurnsBackToItsWay) {
  NavMeshAgent* a = Agent({-15, 0, 12});
  a->angularSpeed = 720;
  ASSERT_TRUE(a->SetDestination({15, 0, 12}));
  engine().Run(40, 0.02f);  // up to speed, facing +x
  auto facing = [&] { return a->transform().forward(); };
  ASSERT_NEAR(facing().x, 1, 1e-4f);
  a->transform().SetRotation(Quaternion::Euler(0, 180, 0));  // as a look-at would
  // At 720 degrees a second one tick turns 14.4 degrees. Even a half turn needs 13 ticks, which
  // the 16 run here cover.
  engine().Tick(0.02f);
  EXPECT_LT(facing().x, 0.99f) << "at most angularSpeed a frame";
  engine().Run(15, 0.02f);
  EXPECT_NEAR(facing().x, 1, 1e-4f);
  EXPECT_NEAR(facing().z, 0, 1e-3f);
}

// Bumpy ground: the mesh's detail triangles tilt every way, so an agent
// that kept the height of a triangle it had left would float or sink.
class NavHillsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // 41 samples over 40 m put one on every metre. They are stored row by row along x, and the
    // sine and cosine product keeps each between 0 and 1.
    constexpr int kRes = 41;
    GameObject* ground = CreateGameObject("Ground");
    ground->transform().SetPosition({-20, 0, -20});
    auto* t = ground->AddComponent<TerrainCollider>();
    t->size = {40, 2, 40};
    t->resolution = kRes;
    t->heights.resize(kRes * kRes);
    for (int z = 0; z < kRes; ++z)
      for (int x = 0; x < kRes; ++x)
        t->heights[static_cast<size_t>(z * kRes + x)] = 0.5f + 0.5f * std::sin(x * 0.7f) * std::cos(z * 0.5f);
    // The rocks are 6 m tall around y = 1, reaching from -2 to 4, so they cut through the ground
    // whatever its height there.
    for (Vector3 at : {Vector3{8, 1, -8}, Vector3{-9, 1, 10}, Vector3{1, 1, -16}}) {
      GameObject* rock = CreateGameObject("Rock");
      rock->transform().SetPosition(at);
      rock->AddComponent<BoxCollider>()->size = {3, 6, 3};
      rock->AddComponent<NavMeshObstacle>();
    }
    CreateGameObject("NavMesh")->AddComponent<NavMeshSurface>();
  }
};

TEST_F(NavHillsTest, AgentsStayOnTheSurfaceEveryFrame) {
  struct Walk {
    Vector3 from, to;
    float baseOffset;
  };
  const std::vector<Walk> walks = {
      {{-16, 2, -16}, {16, 2, 16}, 0}, {{16, 2, -14}, {-15, 2, 13}, 0.5f}, {{-17, 2, 3}, {17, 2, 1}, 0}};
  std::vector<NavMeshAgent*> agents;
  for (const Walk& w : walks) {
    GameObject* go = CreateGameObject("Deer");
    go->transform().SetPosition(w.from);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = 5;
    a->baseOffset = w.baseOffset;
    ASSERT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination(w.to));
    agents.push_back(a);
  }
  float lowest = 1e9f, highest = -1e9f;
  // 700 frames are about 11.7 s, or 58 m at speed 5; the longest walk is some 45 m in a straight
  // line, which leaves room for bends and for getting up to speed.
  for (int frame = 0; frame < 700; ++frame) {
    engine().Tick(1.0f / 60);
    for (size_t i = 0; i < agents.size(); ++i) {
      // The transform rides baseOffset above the mesh, so that is taken off before comparing with
      // the surface.
      const Vector3 feet = agents[i]->transform().position() - Vector3{0, walks[i].baseOffset, 0};
      NavMeshHit hit;
      ASSERT_TRUE(NavMesh::SamplePosition(feet + Vector3{0, 0.05f, 0}, hit, 0.5f, NavMesh::kAllAreas));
      // Matching x and z show that the feet are over the mesh and not past its edge, where the
      // nearest point would lie to the side. Only then does the height comparison below mean
      // anything.
      ASSERT_NEAR(hit.position.x, feet.x, 1e-3f) << "agent " << i << " frame " << frame;
      ASSERT_NEAR(hit.position.z, feet.z, 1e-3f) << "agent " << i << " frame " << frame;
      ASSERT_NEAR(hit.position.y, feet.y, 1e-3f) << "agent " << i << " frame " << frame;
      lowest = std::min(lowest, feet.y);
      highest = std::max(highest, feet.y);
    }
  }
  EXPECT_GT(highest - lowest, 1.0f) << "the walks cross the hills";
  for (NavMeshAgent* a : agents) EXPECT_LT(a->remainingDistance(), 0.1f);
}

TEST_F(NavHillsTest, SamplePositionAnswersAsTheFullSearchBox) {
  // The sample looks in a narrow column first; its answer must be the one
  // Detour gives for the whole box: above and below the hills, beside the
  // rocks' holes, off the edge, near and far.
  const dtNavMeshQuery* query = NavSystem::Current().query();
  ASSERT_NE(query, nullptr);
  dtQueryFilter filter;
  filter.setIncludeFlags(NavMesh::kWalkable);
  int hits = 0, sideways = 0;
  for (int i = 0; i < 3000; ++i) {
    // The ranges reach 4 m past the ground's edge on each side, and well above and below the
    // hills, so misses are sampled as well as hits.
    const Vector3 p{Random::Range(-24.0f, 24.0f), Random::Range(-6.0f, 10.0f), Random::Range(-24.0f, 24.0f)};
    const float r = Random::Range(0.1f, 15.0f);
    const float extents[3] = {r, r, r};
    dtPolyRef ref = 0;
    Vector3 nearest;
    // Detour reads and writes three floats through these pointers, which relies on x, y and z
    // lying next to each other in Vector3.
    query->findNearestPoly(&p.x, extents, &filter, &ref, &nearest.x);
    // The box reaches further at its corners than r: with r = 1, a point 0.9 away in both x and z
    // is inside the box but 1.27 off, and must count as a miss. Testing ref first keeps an unset
    // nearest out of the comparison.
    const bool expected = ref != 0 && Vector3::Distance(nearest, p) <= r;
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(p, hit, r, NavMesh::kWalkable), expected) << "sample " << i;
    if (!expected) continue;
    ++hits;
    ASSERT_EQ(hit.position, nearest) << "sample " << i;
    sideways += std::abs(nearest.x - p.x) > 0.5f || std::abs(nearest.z - p.z) > 0.5f;
  }
  // These minimums keep the test from passing on samples that nearly all miss or all lie straight
  // above the mesh.
  EXPECT_GT(hits, 1000);
  EXPECT_GT(sideways, 50) << "some answers lie off to the side of the point";
}

// --- the cache ---

class NavCacheTest : public NavTest {
 protected:
  // The log is cleared after the restart and before the scene is built, so LogHas sees only lines
  // of the new load. Scene also points box and surface at the new objects; values wanted from the
  // old ones must be read first.
  void Reload(Vector3 boxAt = {0, 1.5f, 0}) {
    RestartEngine();
    ClearLog();
    Scene(boxAt);
  }
};

TEST_F(NavCacheTest, SecondLoadReadsTheCache) {
  const int tiles = surface->tileCount();
  ASSERT_FALSE(CacheFile().empty());
  Reload();
  EXPECT_TRUE(surface->fromCache());
  EXPECT_EQ(surface->tileCount(), tiles);
  EXPECT_TRUE(LogHas("tiles from the cache"));
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 1, NavMesh::kWalkable));
}

TEST_F(NavCacheTest, MovedObstacleMissesTheCache) {
  // The rock now covers 4 to 8 in x and z. Reusing the old tiles would leave the origin cut out,
  // with the nearest mesh at least 2 m away, beyond the reach of 0.5.
  Reload({6, 1.5f, 6});
  EXPECT_FALSE(surface->fromCache());
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::kWalkable)) << "the old footprint is open again";
}

TEST_F(NavCacheTest, DamagedFilesAreRebuiltNeverTrusted) {
  const std::filesystem::path file = CacheFile();
  ASSERT_FALSE(file.empty());
  // Taken while the file is whole, as the damages below derive their offsets from it.
  const auto size = std::filesystem::file_size(file);
  struct Damage {
    const char* name;
    void (*apply)(const std::filesystem::path&, uintmax_t);
  };
  const std::vector<Damage> damages = {
      {"Truncated", [](const std::filesystem::path& f, uintmax_t n) { std::filesystem::resize_file(f, n / 2); }},
      {"FlippedByte",
       [](const std::filesystem::path& f, uintmax_t n) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekg(static_cast<std::streamoff>(n / 3));
         char c = 0;
         io.read(&c, 1);
         // Reading moved the stream's position on by one, so it is set back to overwrite the same
         // byte. The XOR with a non-zero value guarantees that the byte changes.
         io.seekp(static_cast<std::streamoff>(n / 3));
         c = static_cast<char>(c ^ 0x5a);
         io.write(&c, 1);
       }},
      {"Garbage", [](const std::filesystem::path& f, uintmax_t) { std::ofstream(f, std::ios::trunc) << "not a mesh"; }},
      {"Directory",
       [](const std::filesystem::path& f, uintmax_t) {
         std::filesystem::remove(f);
         std::filesystem::create_directory(f);
       }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    d.apply(file, size);
    Reload();
    EXPECT_FALSE(surface->fromCache());
    EXPECT_GT(surface->tileCount(), 0);
    EXPECT_TRUE(LogHas("rebuilding"));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 1, NavMesh::kWalkable));
    // In this case the reload above could not write its result. With the folder gone, one more
    // reload builds and saves the mesh, and the next one reads it; for the other damages the first
    // reload has already rewritten the file.
    if (std::filesystem::is_directory(file)) {
      // Nothing can be saved over a folder; once it is gone the cache works.
      std::filesystem::remove(file);
      Reload();
    }
    Reload();
    EXPECT_TRUE(surface->fromCache()) << "rewritten after the rebuild";
  }
}

}  // namespace
}  // namespace prowl
