// The physics types as content names them: addable by name, with their own
// fields and the ones every collider shares.
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

class PhysicsContentTypes : public test::EngineTest {};

TEST_F(PhysicsContentTypes, EachShapeIsAddableByNameWithItsFields) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {"BoxCollider", {"size"}},
      {"SphereCollider", {"radius"}},
      {"CapsuleCollider", {"radius", "height", "direction"}},
      {"TerrainCollider", {"size", "resolution", "heights"}},
      {"CharacterMover", {"radius", "height", "stepOffset", "slopeLimit", "skinWidth"}},
  };
  GameObject* go = CreateGameObject("Holder");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Component* added = go->AddComponent(c.type);
    ASSERT_NE(dynamic_cast<Collider*>(added), nullptr);
    const TypeInfo* info = added->type();
    ASSERT_NE(info, nullptr);
    for (const char* f : c.fields) EXPECT_NE(info->FindField(f), nullptr) << f;
    EXPECT_NE(info->FindField("isTrigger"), nullptr);
    EXPECT_NE(info->FindField("center"), nullptr);
  }
  // The bare base has no shape: content cannot add it.
  EXPECT_EQ(go->AddComponent("Collider"), nullptr);
}

}  // namespace
}  // namespace prowl
