#pragma once
// The saved keys the menus read and write, as level play's key table
// (levelplay/PrefsKeys.h) lists them. The menus sit below level play in the
// module graph and cannot include that table; a test keeps the two in step.
#include <string>

namespace prowl::MenuKeys {

inline constexpr const char* kSound = "Sound";
inline constexpr const char* kQuality = "Quality";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kLevel2 = "level2";
inline constexpr const char* kUnlockedLevel = "UnlockedLevel";
inline constexpr const char* kUnlockedLevelMode2 = "UnlockedLevelMode2";
inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kTotalEarning = "TotalEarning";
inline constexpr const char* kSelectedAnimal = "SelectedAnimal";
inline constexpr const char* kSnowMode = "snowmode";

inline std::string Tiger(int index) { return "tiger" + std::to_string(index); }
inline std::string AnimalStatus(int index) { return "AnimalStatus" + std::to_string(index); }

// Mode 0 is snow, any other is green.
inline const char* LevelKey(int mode) { return mode == 0 ? kLevel : kLevel2; }
inline const char* UnlockedLevelKey(int mode) { return mode == 0 ? kUnlockedLevel : kUnlockedLevelMode2; }

}  // namespace prowl::MenuKeys
