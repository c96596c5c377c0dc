#include "tests/menus/MenuFixture.h"

namespace prowl::test {
namespace {

class SceneContent : public MenuTest, public ::testing::WithParamInterface<const char*> {};

// Every scene of the build loads from its file and runs a second of frames
// without an error on the log.
TEST_P(SceneContent, LoadsAndRuns) {
  Load(GetParam());
  RunFor(1.0f);
  for (const std::string& line : LogTexts()) EXPECT_EQ(line.find("rror"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Menus, SceneContent,
                         ::testing::Values("Start", "Splash", "MenuQN", "TigerSelection", "ModeSelection",
                                           "LevelSelectionQN", "GreenGamePlay", "MainMenu", "MainMenu 1", "GamePlay"),
                         [](const auto& info) {
                           std::string n = info.param;
                           std::erase(n, ' ');
                           return n;
                         });

}  // namespace
}  // namespace prowl::test
