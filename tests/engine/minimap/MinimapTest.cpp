/*
 * Checks that a minimap marker's visibility and its circle area are switched independently, and
 * that the same operations can be called by name.
 */
#include "platform/minimap.h"
#include "platform/registry.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

using MinimapTest = test::EngineTest;

TEST_F(MinimapTest, HideAndCircleAreaAreSeparate) {
  auto* m = CreateGameObject("Deer")->AddComponent<MinimapMarker>();
  EXPECT_TRUE(m->shown());
  EXPECT_TRUE(m->showCircleArea);

  m->HideCircleArea();
  EXPECT_FALSE(m->showCircleArea);
  EXPECT_TRUE(m->shown());
  m->Hide();
  EXPECT_FALSE(m->shown());
  EXPECT_TRUE(m->gameObject().activeSelf()) << "hiding the marker keeps its object";
  m->Show();
  // Showing the marker again does not bring back the circle, which was switched off on its own.
  EXPECT_TRUE(m->shown());
  EXPECT_FALSE(m->showCircleArea);
  m->ShowCircleArea();
  EXPECT_TRUE(m->showCircleArea);

  m->gameObject().SetActive(false);
  // shown() also depends on the object being active, not just on Hide and Show.
  EXPECT_FALSE(m->shown());
}

TEST_F(MinimapTest, ContentEventsReachTheOperations) {
  auto* m = CreateGameObject("Target")->AddComponent<MinimapMarker>();
  // Looks the operation up by its text name, so renaming one breaks content that refers to it.
  EXPECT_TRUE(CallOperation(*m, "HideCircleArea"));
  EXPECT_TRUE(CallOperation(*m, "Hide"));
  EXPECT_FALSE(m->showCircleArea);
  EXPECT_FALSE(m->visible);
}

}  // namespace
}  // namespace prowl
