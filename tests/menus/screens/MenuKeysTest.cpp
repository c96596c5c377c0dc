/*
 * Compares two separately kept tables of preference keys entry by entry, because a key that
 * differs in one of them would make the menus and level play read different stored values.
 */
#include <gtest/gtest.h>

#include <string>

#include "levelplay/PrefsKeys.h"
#include "menus/MenuKeys.h"

namespace prowl {
namespace {

// The menus' copy of the keys they share with level play names the same keys.
TEST(MenuKeys, MatchLevelPlaysKeyTable) {
  // Held as std::string, so the comparison below is by content and not by pointer.
  const std::pair<std::string, std::string> same[] = {
      {MenuKeys::kSound, PrefsKeys::kSound},
      {MenuKeys::kQuality, PrefsKeys::kQuality},
      {MenuKeys::kLevel, PrefsKeys::kLevel},
      {MenuKeys::kLevel2, PrefsKeys::kLevel2},
      {MenuKeys::kUnlockedLevel, PrefsKeys::kUnlockedLevel},
      {MenuKeys::kUnlockedLevelMode2, PrefsKeys::kUnlockedLevelMode2},
      {MenuKeys::kCoins, PrefsKeys::kCoins},
      {MenuKeys::kTotalEarning, PrefsKeys::kTotalEarning},
      {MenuKeys::kSelectedAnimal, PrefsKeys::kSelectedAnimal},
      {MenuKeys::kSnowMode, PrefsKeys::kSnowMode},
      {MenuKeys::Tiger(0), PrefsKeys::Tiger(0)},
      {MenuKeys::Tiger(12), PrefsKeys::Tiger(12)},
      {MenuKeys::AnimalStatus(3), PrefsKeys::AnimalStatus(3)},
  };
  for (const auto& [menus, levelplay] : same) EXPECT_EQ(menus, levelplay);
  // Modes 0 and 1 are the two worlds. Mode 2 is neither, and both tables must fall back to the
  // same key for it.
  for (int mode : {0, 1, 2}) {
    EXPECT_STREQ(MenuKeys::LevelKey(mode), PrefsKeys::LevelKey(mode));
    EXPECT_STREQ(MenuKeys::UnlockedLevelKey(mode), PrefsKeys::UnlockedLevelKey(mode));
  }
}

}  // namespace
}  // namespace prowl
