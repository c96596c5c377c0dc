#pragma once
// Every saved key of the game, with its type and meaning. A key never
// written reads 0, 0.0 or "". Screens read and write them directly.
#include <string>

namespace prowl::PrefsKeys {

// float: master volume 0..1 (the splash sets 1.0 on the first start).
inline constexpr const char* kSound = "Sound";
// int: graphics quality level index.
inline constexpr const char* kQuality = "Quality";
// int: 1 once the opening cutscene has been shown.
inline constexpr const char* kFirstTime = "firstTime";
// int: 1-based level to play in the snow world (mode 0).
inline constexpr const char* kLevel = "level";
// int: 1-based level to play in the green world (mode 1).
inline constexpr const char* kLevel2 = "level2";
// int: highest unlocked level of mode 0; no upper bound.
inline constexpr const char* kUnlockedLevel = "UnlockedLevel";
// int: highest unlocked level of mode 1; no upper bound.
inline constexpr const char* kUnlockedLevelMode2 = "UnlockedLevelMode2";
// int: coin balance, spent on tigers.
inline constexpr const char* kCoins = "Coins";
// int: second balance, spent on animals.
inline constexpr const char* kTotalEarning = "TotalEarning";
// int: 1-based index of the chosen animal.
inline constexpr const char* kSelectedAnimal = "SelectedAnimal";
// int: 1 shows the snow-mode panel of the mode selection.
inline constexpr const char* kSnowMode = "snowmode";
// int: 1 once the consent dialog was shown.
inline constexpr const char* kGDPRShown = "GDPRShown";
// int: 1 consent given, 0 refused.
inline constexpr const char* kConsent = "consent";

// int: 1 when tiger `index` (0-based) is owned.
inline std::string Tiger(int index) { return "tiger" + std::to_string(index); }
// int: 1 when animal `index` (0-based) is owned.
inline std::string AnimalStatus(int index) { return "AnimalStatus" + std::to_string(index); }

// The level and unlock keys of a world: mode 0 is snow, any other is green.
inline const char* LevelKey(int mode) { return mode == 0 ? kLevel : kLevel2; }
inline const char* UnlockedLevelKey(int mode) { return mode == 0 ? kUnlockedLevel : kUnlockedLevelMode2; }

}  // namespace prowl::PrefsKeys
