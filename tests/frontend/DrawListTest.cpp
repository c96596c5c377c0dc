// The window's draw lists: built from the scene, rebuilt only when its
// make-up changes, and never holding on to destroyed objects.
#include <gtest/gtest.h>

#include "engine/rendering/RenderingSystem.h"
#include "frontend/DrawList.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

using frontend::AnimalKind;
using frontend::DrawList;
using frontend::ItemKind;

class DrawListTest : public test::EngineTest {};

const frontend::DrawItem* FindItem(const DrawList& list, const std::string& name) {
  for (const auto& item : list.items())
    if (item.object && item.object->name() == name) return &item;
  return nullptr;
}

TEST_F(DrawListTest, SortsTheSceneIntoAnimalsObstaclesWaterAndTerrain) {
  GameObject* tiger = CreateGameObject("Tiger");
  tiger->SetTag("Player");
  tiger->AddComponent<CapsuleCollider>();  // the tiger's own collider: not an obstacle
  CreateGameObject("Model", &tiger->transform())->AddComponent<Renderer>()->SetMaterial("WhiteTiger");
  GameObject* deer = CreateGameObject("Deer2");
  deer->AddComponent<CreatureAgent>();
  CreateGameObject("Rock")->AddComponent<BoxCollider>();
  GameObject* zone = CreateGameObject("Zone");
  zone->AddComponent<BoxCollider>()->isTrigger = true;  // nobody sees a trigger zone
  GameObject* lake = CreateGameObject("Lake");
  lake->SetTag("water");
  lake->AddComponent<BoxCollider>()->isTrigger = true;
  CreateGameObject("Ground")->AddComponent<TerrainCollider>();

  DrawList list;
  ASSERT_TRUE(list.Refresh(engine()));
  ASSERT_EQ(list.items().size(), 5u);
  const auto* t = FindItem(list, "Tiger");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->kind, ItemKind::Animal);
  EXPECT_EQ(t->animal, AnimalKind::Tiger);
  EXPECT_TRUE(t->player);
  // The skin's material colours the tiger, so its mesh differs from the default coat.
  EXPECT_NE(t->meshKey.find("235,235,230"), std::string::npos) << t->meshKey;
  EXPECT_EQ(list.player(), tiger);
  EXPECT_EQ(FindItem(list, "Deer2")->animal, AnimalKind::Deer);
  EXPECT_EQ(FindItem(list, "Rock")->kind, ItemKind::Box);
  EXPECT_EQ(FindItem(list, "Lake")->kind, ItemKind::Water);
  EXPECT_EQ(FindItem(list, "Zone"), nullptr);
  EXPECT_EQ(FindItem(list, "Ground")->kind, ItemKind::Terrain);
  EXPECT_TRUE(list.hasTerrain());
  EXPECT_EQ(list.creatures().size(), 1u);
}

TEST_F(DrawListTest, RebuildsOnlyWhenTheSceneChanges) {
  CreateGameObject("Rock")->AddComponent<BoxCollider>();
  DrawList list;
  EXPECT_TRUE(list.Refresh(engine()));
  engine().Tick(1.0f / 60);
  // A steady frame, and objects that only move, cost no rebuild.
  FindItem(list, "Rock")->object->transform().SetPosition({5, 0, 5});
  EXPECT_FALSE(list.Refresh(engine()));
  EXPECT_EQ(list.rebuildCount(), 1);

  GameObject* boar = CreateGameObject("Boar1");
  boar->AddComponent<CreatureAgent>();
  EXPECT_TRUE(list.Refresh(engine()));
  EXPECT_NE(FindItem(list, "Boar1"), nullptr);

  // A renderer joining an existing object is a change too.
  FindItem(list, "Rock")->object->AddComponent<Renderer>();
  EXPECT_TRUE(list.Refresh(engine()));

  Destroy(boar);
  engine().Tick(1.0f / 60);
  EXPECT_TRUE(list.Refresh(engine()));
  EXPECT_EQ(FindItem(list, "Boar1"), nullptr);
  EXPECT_TRUE(list.creatures().empty());
  EXPECT_EQ(list.rebuildCount(), 4);
}

TEST_F(DrawListTest, ItemsOfObjectsDestroyedBeforeARefreshReadAsGone) {
  GameObject* yak = CreateGameObject("Yak1");
  yak->AddComponent<CreatureAgent>();
  DrawList list;
  list.Refresh(engine());
  Destroy(yak);
  engine().Tick(1.0f / 60);
  // Read before any refresh: the weak handle is empty, not dangling.
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_EQ(list.items()[0].object.Get(), nullptr);
  EXPECT_EQ(list.creatures()[0].Get(), nullptr);
}

TEST_F(DrawListTest, RenderingSystemListsRenderersWhileEnabled) {
  auto& rendering = engine().GetSystem<RenderingSystem>();
  GameObject* go = CreateGameObject("Sign");
  Renderer* r = go->AddComponent<Renderer>();
  const uint64_t serial = rendering.changeSerial();
  ASSERT_EQ(rendering.renderers().size(), 1u);
  go->SetActive(false);
  EXPECT_TRUE(rendering.renderers().empty());
  EXPECT_GT(rendering.changeSerial(), serial);
  go->SetActive(true);
  Destroy(r);
  engine().Tick(1.0f / 60);
  EXPECT_TRUE(rendering.renderers().empty());
}

}  // namespace
}  // namespace prowl
