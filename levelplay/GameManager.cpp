/*
 * Drives one level from its opening to the next scene load, with immediate state changes in plain
 * methods and everything timed in sequences. Start either shows the cutscene or calls StartGame,
 * which picks the level and freezes time until ObjectiveOkButton releases it. A kill reported to
 * EnemykilledMsgFunction starts a sequence that either hands control back to the player or enters
 * LevelCompletedFunction, whose sequences stage the victory and count out the figures. The
 * started, paused, completed and failed flags decide which calls take effect, and stored
 * preferences carry level, unlocks, coins and volume from one scene to the next.
 */
#include "levelplay/GameManager.h"

#include <algorithm>
#include <string>

#include "ads/AdsPluginScript.h"
#include "levelplay/AudioScript.h"
#include "levelplay/CoinsManager.h"
#include "levelplay/PlayerHealthSystem.h"
#include "levelplay/PrefsKeys.h"
#include "menus/ModeSelectionScript.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/rendering.h"
#include "platform/scenes.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/vcam.h"
#include "levelplay/TigerController.h"

namespace prowl {

Ref<GameManager> GameManager::instance;

namespace {

// Added to earning once per reported kill, so three kills bring earning to 600.
constexpr int kKillEarning = 200;
// Serves both as the lowest bonus and as the earning up to which the bonus is fixed instead of
// random.
constexpr int kMinBonus = 100;
constexpr int kLastLevel = 10;  // each world has ten levels
constexpr float kLoadingBarFactor = 112.0f;  // the bar's art runs past 100
constexpr const char* kMenuScene = "MenuQN";

// References filled in the scene content may be empty, so panel and camera switches go through
// this null check.
void SetActive(const Ref<GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

// Takes a member pointer so that one null check covers every sound; without an audio instance the
// cue is dropped.
void Cue(void (AudioScript::*play)()) {
  if (AudioScript* audio = AudioScript::instance) (audio->*play)();
}

// Figures on the outcome panels: one leading space, digits scrambled on the way.
void CountTo(const Ref<Text>& label, int value, float duration) {
  if (label) Tweens::TextTo(*label, " " + std::to_string(value), duration, true, ScrambleMode::Numerals);
}

// Gives null when the prefab is unset, yields no object or holds no particle system. The callers
// store that null and it is tested before the effect is moved or played.
ParticleSystem* MakeStoppedEffect(const Prefab& effect) {
  if (!effect) return nullptr;
  GameObject* go = Instantiate(effect);
  ParticleSystem* ps = go ? go->GetComponentInChildren<ParticleSystem>(true) : nullptr;
  if (ps) ps->Stop(true);
  return ps;
}

// A missing marker counts as the origin, so the coin flight still starts but begins or ends at (0,
// 0, 0).
Vector3 PositionOf(const Ref<GameObject>& go) { return go ? go->transform().position() : Vector3::zero(); }

}  // namespace

// Other components read this reference when they start, PlayerHealthSystem::Start among them, so
// it is set in Awake and does not depend on which component starts first.
void GameManager::Awake() { instance = this; }

void GameManager::Start() {
  _circleparticles = MakeStoppedEffect(circleParticles);
  enemyDeathEffect = MakeStoppedEffect(enemyDeathEffectTemplate);

  Vcam = Eatingvcam ? Eatingvcam->GetComponent<VirtualCamera>() : nullptr;
  perlin = Vcam ? Vcam->GetComponent<CameraNoise>() : nullptr;

  SetActive(maincam, false);

  // The health component is looked up first; the tiger then stays inactive until EnablePlayer has
  // placed it at a spawn point.
  if (player) {
    playerhealth = player->GetComponent<PlayerHealthSystem>();
    player->SetActive(false);
  }

  // Writing 0 sends the test below into the first-visit branch, which stores 1 again. The flag
  // thus forces the cutscene on each visit, yet the preference still ends at 1.
  if (Playcutscene) PrefsStore::SetInt(PrefsKeys::kFirstTime, 0);

  if (PrefsStore::GetInt(PrefsKeys::kFirstTime) != 0) {
    StartGame();
  } else {
    // First visit: the cutscene content calls StartGame when it ends.
    PrefsStore::SetInt(PrefsKeys::kFirstTime, 1);
    SetActive(cutscene, true);
    SetActive(bgSound, false);
    SetMinimapAlpha(0);
  }
}

// Leaves the game frozen behind the objective panel with the level chosen. Time runs again once
// ObjectiveOkButton is called.
void GameManager::StartGame() {
  SetActive(cutscene, false);
  SetActive(maincam, true);
  // This member only switches on level play in Selectmodelevels and EnablePlayer. The preference
  // keys are built from ModeSelectionScript::modeno, a separate value.
  modeno = 2;

  // Stored levels count from 1 and the table from 0: a stored 3 gives index 2, and a stored 0
  // gives -1, which Selectmodelevels raises to 0.
  currentLevel = PrefsStore::GetInt(PrefsKeys::LevelKey(ModeSelectionScript::modeno)) - 1;

  SetActive(bgSound, false);
  SetActive(ObjectivePanel, true);
  SetMinimapAlpha(0);
  SetActive(GamePlayPanel, false);

  if (testing) currentLevel = testinglevel - 1;

  // This may start before the level is settled because the sequence opens with a wait and reads
  // currentLevel only after a second one, 1.3 seconds in. Shortening those waits to nothing would
  // make the order of these two calls matter.
  StartSequence(EnablePlayer());

  Selectmodelevels();

  if (player) {
    auto* controller = player->GetComponent<TigerController>();
    playercam = controller && controller->vcam ? &controller->vcam->gameObject() : nullptr;
    // The order of the tiger's children matters: index 1 is taken as the eating position here and
    // again in WaitforEnemydeath.
    Transform* eat = player->transform().GetChild(1);
    eatingpos = eat ? &eat->gameObject() : nullptr;
    anim = player->GetComponent<Animator>();
  }

  SetListenerToStoredVolume();

  Time::SetTimeScale(0);
}

// Settles currentLevel to a valid row, shows that row's content and sets the total that kills are
// counted against.
void GameManager::Selectmodelevels() {
  if (modeno != 2) return;
  if (levels.empty()) {
    Log::Error("GameManager: the level table is empty");
    return;
  }
  // The menus only store levels of the table; a fresh install or a bad key
  // must not index past it.
  const int count = static_cast<int>(levels.size());
  // With ten rows, index 10 is logged as level 11 and becomes 9, while index -1 is logged as level
  // 0 and becomes 0.
  if (currentLevel < 0 || currentLevel >= count) {
    const int clamped = std::clamp(currentLevel, 0, count - 1);
    Log::Error("GameManager: level " + std::to_string(currentLevel + 1) + " is not in the level table (1.." +
               std::to_string(count) + "); playing level " + std::to_string(clamped + 1));
    currentLevel = clamped;
  }
  Level_Info& level = levels[currentLevel];
  SetActive(level.levelObject, true);
  // EnemykilledMsgFunction subtracts the kills from this total to see whether the level is won.
  // The creatures are hidden here and come back in EnablePlayer, just before the tiger appears.
  totalanimal = static_cast<int>(level.enemies.size());
  for (auto& enemy : level.enemies) SetActive(enemy, false);
}

GameObject* GameManager::RandomSpawnPoint() {
  const int count = spawnpoints ? spawnpoints->transform().childCount() : 0;
  if (count == 0) {
    Log::Warning("GameManager: no spawn points; the tiger stays where it is");
    return nullptr;
  }
  // The upper end is excluded: four children give an index from 0 to 3, so GetChild stays within
  // bounds.
  const int index = Random::Range(0, count);
  Log::Info("Index" + std::to_string(index));
  return &spawnpoints->transform().GetChild(index)->gameObject();
}

// isGameStarted gates pause, completion and failure, so none of them changes the level's state
// before this button is pressed.
void GameManager::ObjectiveOkButton() {
  Time::SetTimeScale(1);
  isGameStarted = true;
  PlayClick();
  SetActive(ObjectivePanel, false);
  SetActive(GamePlayPanel, true);
  SetMinimapAlpha(1);
  SetActive(bgSound, true);
}

// The caller must raise dead first, as the creature death hook does. With five animals and dead
// just raised to 2, alive becomes 3; WaitforEnemydeath reads it four seconds later.
void GameManager::EnemykilledMsgFunction() {
  SetActive(enemykilledmsg, true);
  alive = totalanimal - dead;
  earning += kKillEarning;
  HideGamePlayPanel();
  StartSequence(WaitforEnemydeath());
}

void GameManager::StopEating() {
  SetActive(bgSound, true);
  SetActive(Eatingvcam, false);
  SetActive(playercam, true);
}

void GameManager::ShowGamePlayPanel() {
  SetActive(GamePlayPanel, true);
  SetMinimapAlpha(1);
}

void GameManager::HideGamePlayPanel() {
  SetActive(GamePlayPanel, false);
  SetMinimapAlpha(0);
}

void GameManager::AnimalRendererBack() {
  SetActive(GamePlayPanel, true);
  SetMinimapAlpha(1);
  SetActive(RenderAnimalPanel, false);
}

void GameManager::PlayParticles() {
  if (enemyDeathEffect) enemyDeathEffect->Play();
}

void GameManager::LevelCompletedFunction() {
  ShowInterstitial();
  // Completion and failure exclude each other: the first to set its flag makes the other return
  // early. A tiger that dies during the victory sequence therefore keeps the win.
  if (isGamePaused || !isGameStarted || isLevelCompleted || isLevelFailed) return;

  isLevelCompleted = true;
  SetActive(GamePlayPanel, false);
  SetMinimapAlpha(0);
  SetActive(bgSound, false);

  // At an earning of 100 or less, a range from 100 up to earning would be empty or reversed, hence
  // the fixed value. One kill earns 200 and draws 100 to 199; five kills earn 1000 and draw 100 to
  // 999.
  bonus = earning <= kMinBonus ? kMinBonus : Random::Range(kMinBonus, earning);

  // The balance is stored before the victory sequences begin, so leaving during them loses no
  // coins. A stored 1000 with an earning of 600 and a bonus of 250 becomes 1850.
  Coins = PrefsStore::GetInt(PrefsKeys::kCoins) + earning + bonus;
  PrefsStore::SetInt(PrefsKeys::kCoins, Coins);

  // Completing the highest unlocked level, picked from the selection, opens
  // the next one. No upper bound: level 10 of 10 stores 11.
  const int mode = ModeSelectionScript::modeno;
  const char* unlockedKey = PrefsKeys::UnlockedLevelKey(mode);
  const int unlocked = PrefsStore::GetInt(unlockedKey);
  // With level 3 unlocked and selected, currentLevel is 2, both tests hold and 4 is stored.
  // Replaying level 1 fails the first test. The second fails when the testing override plays level
  // 3 while level 1 is the stored selection.
  if (currentLevel == unlocked - 1 && unlocked == PrefsStore::GetInt(PrefsKeys::LevelKey(mode)))
    PrefsStore::SetInt(unlockedKey, unlocked + 1);
  if (mode != 0) Log::Info(std::to_string(PrefsStore::GetInt(unlockedKey)));

  StartSequence(WaitForCutScene());
}

// Writes nothing to the preferences: coins and unlocks stay as they were, and earning is only
// displayed by Waitforlevelfail.
void GameManager::LevelFailedFunction() {
  ShowInterstitial();
  if (isLevelFailed || isLevelCompleted || isGamePaused || !isGameStarted) return;

  isLevelFailed = true;
  SetActive(bgSound, false);
  SetActive(GamePlayPanel, false);
  SetMinimapAlpha(0);
  StartSequence(Waitforlevelfail());
}

// The stored level is left alone, so reloading the scene plays the same level again, with a newly
// drawn spawn point.
void GameManager::RestartButtonFunction() {
  if (sceneMoveStarted_) return;
  Time::SetTimeScale(1);
  SetListenerToStoredVolume();
  PlayClick();
  isGamePaused = false;
  SetActive(PausePanel, false);
  SetActive(loadingPanel, true);
  StartSceneMove(SceneManager::activeSceneName());
}

void GameManager::NextButtonFunction() {
  if (sceneMoveStarted_) return;
  PlayClick();
  SetMinimapAlpha(0);
  SetListenerToStoredVolume();
  SetActive(loadingPanel, true);
  // The objective panel and the pause both set the scale to 0, and a new scene should not inherit
  // a frozen clock.
  Time::SetTimeScale(1);

  const char* levelKey = PrefsKeys::LevelKey(ModeSelectionScript::modeno);
  const int level = PrefsStore::GetInt(levelKey);
  // The stored selection is advanced, not currentLevel, because the reloaded scene reads its level
  // from the preference. A stored 9 becomes 10 and reloads this scene; a stored 10 is left
  // unchanged and leads to the menu.
  if (level < kLastLevel) {
    PrefsStore::SetInt(levelKey, level + 1);
    StartSceneMove(SceneManager::activeSceneName());
  } else {
    StartSceneMove(kMenuScene);
  }
}

void GameManager::HomeButtonFunction() {
  if (sceneMoveStarted_) return;
  Time::SetTimeScale(1);
  SetActive(PausePanel, false);
  isGamePaused = false;
  SetMinimapAlpha(0);
  SetActive(loadingPanel, true);
  PlayClick();
  StartSceneMove(kMenuScene);
  SetListenerToStoredVolume();
}

void GameManager::StartSceneMove(const std::string& sceneName) {
  // One move per visit: a second tap on Next would otherwise skip a level
  // and queue a second load behind the first.
  sceneMoveStarted_ = true;
  // The flag has to be set before this call, since WaitForLoading clears it when the load fails.
  // Setting it afterwards could undo that and leave the buttons locked.
  StartSequence(WaitForLoading(sceneName));
}

void GameManager::PauseButtonFunction() {
  ShowInterstitial();
  if (!isGameStarted || isGamePaused || isLevelCompleted || isLevelFailed) return;
  SetMinimapAlpha(0);
  isGamePaused = true;
  PlayClick();
  // Only the listener is muted. The stored volume keeps its value, and ResumeButtonFunction
  // restores the sound from it.
  AudioListener::SetVolume(0);
  SetActive(PausePanel, true);
  Time::SetTimeScale(0);
}

void GameManager::ResumeButtonFunction() {
  Time::SetTimeScale(1);
  SetListenerToStoredVolume();
  SetActive(PausePanel, false);
  SetMinimapAlpha(1);
  SetActive(GamePlayPanel, true);
  PlayClick();
  isGamePaused = false;
}

// The listener follows on the next resume, restart, next or home.
void GameManager::SetVolume(float vol) { PrefsStore::SetFloat(PrefsKeys::kSound, vol); }

void GameManager::ShowInterstitial() {
  if (AdsPluginScript* ads = AdsPluginScript::Instance) ads->ShowInterstitial();
}

void GameManager::SetMinimapAlpha(float alpha) {
  if (minimap) minimap->SetAlpha(alpha);
}

void GameManager::SetListenerToStoredVolume() { AudioListener::SetVolume(PrefsStore::GetFloat(PrefsKeys::kSound)); }

void GameManager::PlayClick() { Cue(&AudioScript::PlayClickSound); }

// --- Timed sequences ---

Sequence GameManager::EnablePlayer() {
  co_await WaitRealtime{0.2f};
  spawnpoint = RandomSpawnPoint();
  if (player && spawnpoint) player->transform().SetPosition(spawnpoint->transform().position());
  co_await WaitRealtime{1.1f};
  // The index is tested again because Selectmodelevels returns without clamping when the table is
  // empty.
  if (modeno == 2 && currentLevel >= 0 && currentLevel < static_cast<int>(levels.size()))
    for (auto& enemy : levels[currentLevel].enemies) SetActive(enemy, true);
  SetActive(player, true);
}

Sequence GameManager::WaitforEnemydeath() {
  // Outlasts the creature's own sequence: the corpse goes after 3 seconds and its effect plays 0.1
  // seconds later, so the view changes only after both.
  co_await WaitSeconds{4.0f};
  if (player) {
    if (Transform* eat = player->transform().GetChild(1)) {
      eat->gameObject().SetActive(true);
      eat->gameObject().SetActive(false);
    }
  }
  if (anim) anim->SetBool("Eating", false);
  if (perlin) perlin->ClearProfile();
  // alive is read after the wait, not captured at the kill. If the last two kills fall within four
  // seconds, both sequences find 0 here, and isLevelCompleted stops the second from paying out
  // again.
  if (alive <= 0) {
    LevelCompletedFunction();
  } else {
    StopEating();
    // The kill hid the control panel, and the healing sequence brings it back when it finishes,
    // even if the tiger was already at full health.
    if (playerhealth) playerhealth->PlayerHealingSys();
  }
}

// The waits add up to 12 seconds before WaitLevelComplete takes over the panel.
Sequence GameManager::WaitForCutScene() {
  co_await WaitSeconds{2.0f};
  SetActive(playercam, false);
  SetActive(VictoryVcam, true);
  co_await WaitSeconds{1.5f};
  if (anim) anim->SetTrigger("Howl");
  Cue(&AudioScript::PlayRoarSound);
  co_await WaitSeconds{3.0f};
  Cue(&AudioScript::PlayRoarSound);
  co_await WaitSeconds{2.0f};
  Cue(&AudioScript::PlayLevelCompletedSound);
  SetActive(levelcomletedImage, true);
  co_await WaitSeconds{3.5f};
  SetActive(levelcomletedImage, false);
  StartSequence(WaitLevelComplete());
}

// Only displays figures that LevelCompletedFunction has already fixed. Each of the first two
// counts runs 1.0 second and is followed by a 1.1 second wait, so one finishes before the next
// begins.
Sequence GameManager::WaitLevelComplete() {
  SetActive(levelCompletedPanel, true);
  co_await WaitSeconds{1.0f};
  SetActive(player, false);
  Cue(&AudioScript::EnableAudioSource);
  co_await WaitSeconds{0.5f};
  CountTo(levelBonusText, bonus, 1.0f);
  Cue(&AudioScript::PlayCoinCaluclationSound);
  co_await WaitSeconds{1.1f};
  CountTo(levelScoreText, earning, 1.0f);
  Cue(&AudioScript::PlayCoinCaluclationSound);
  co_await WaitSeconds{1.1f};
  if (CoinsManager* coins = CoinsManager::instance) coins->AddCoins(PositionOf(starsource), PositionOf(startarget));
  co_await WaitSeconds{2.0f};
  CountTo(FinalScoretext, Coins, 1.0f);
  Cue(&AudioScript::PlayCoinCaluclationSound);
  Cue(&AudioScript::PlayCoinCaluclationSound);
}

Sequence GameManager::Waitforlevelfail() {
  co_await WaitSeconds{1.0f};
  Cue(&AudioScript::PlayLevelFailedSound);
  SetActive(levelfailImage, true);
  co_await WaitSeconds{2.0f};
  SetActive(levelfailImage, false);
  co_await WaitSeconds{0.5f};
  SetActive(LevelFailedPanel, true);
  CountTo(levelBonusText, earning, 1.6f);
}

// The name is taken by value because the sequence outlives its caller's string, which for the menu
// is a temporary. A reference could dangle after the first suspension.
Sequence GameManager::WaitForLoading(std::string levelname) {
  AsyncOperation load = SceneManager::LoadSceneAsync(levelname);
  if (!load.valid()) {
    sceneMoveStarted_ = false;
    co_return;
  }
  load.SetAllowSceneActivation(true);
  while (!load.isDone()) {
    // Truncated to a whole number: progress 0.5 gives 56, 0.9 gives 100 and 1.0 gives 112.
    const int percent = static_cast<int>(load.progress() * kLoadingBarFactor);
    int shown = percent;
    if (Slider* slider = loadingSlider) {
      slider->SetValue(static_cast<float>(percent));
      // Read back so that the label agrees with whatever the slider kept of the value; without a
      // slider the label shows the computed percentage.
      shown = static_cast<int>(slider->value());
    }
    if (Text* label = LoadingText) label->SetText(" " + std::to_string(shown) + "%");
    co_await NextFrame{};
  }
  // A scene that could not load leaves this one playing: let the buttons work again.
  if (load.failed()) sceneMoveStarted_ = false;
}

void GameManager::Register(Registry& registry) {
  registry.Record<Level_Info>("Level_Info")
      .Field("levelName", &Level_Info::levelName)
      .Field("levelObject", &Level_Info::levelObject)
      .Field("spawnPoint", &Level_Info::spawnPoint)
      .Field("enemies", &Level_Info::enemies);

  // Operations are exposed under string names. The creature death hook invokes PlayParticles by
  // exactly that name, so a rename has to cover both places.
  registry.Component<GameManager>("GameManager")
      .Field("levels", &GameManager::levels)
      .Field("spawnpoints", &GameManager::spawnpoints)
      .Field("cutscene", &GameManager::cutscene)
      .Field("ObjectivePanel", &GameManager::ObjectivePanel)
      .Field("GamePlayPanel", &GameManager::GamePlayPanel)
      .Field("RenderAnimalPanel", &GameManager::RenderAnimalPanel)
      .Field("levelCompletedPanel", &GameManager::levelCompletedPanel)
      .Field("levelcomletedImage", &GameManager::levelcomletedImage)
      .Field("LevelFailedPanel", &GameManager::LevelFailedPanel)
      .Field("levelfailImage", &GameManager::levelfailImage)
      .Field("PausePanel", &GameManager::PausePanel)
      .Field("loadingPanel", &GameManager::loadingPanel)
      .Field("bgSound", &GameManager::bgSound)
      .Field("player", &GameManager::player)
      .Field("minimap", &GameManager::minimap)
      .Field("Eatingvcam", &GameManager::Eatingvcam)
      .Field("VictoryVcam", &GameManager::VictoryVcam)
      .Field("DeathVcam", &GameManager::DeathVcam)
      .Field("enemykilledmsg", &GameManager::enemykilledmsg)
      .Field("maincam", &GameManager::maincam)
      .Field("starsource", &GameManager::starsource)
      .Field("startarget", &GameManager::startarget)
      .Field("circleParticles", &GameManager::circleParticles)
      .Field("enemyDeathEffectTemplate", &GameManager::enemyDeathEffectTemplate)
      .Field("levelBonusText", &GameManager::levelBonusText)
      .Field("levelScoreText", &GameManager::levelScoreText)
      .Field("FinalScoretext", &GameManager::FinalScoretext)
      .Field("LoadingText", &GameManager::LoadingText)
      .Field("loadingSlider", &GameManager::loadingSlider)
      .Field("testing", &GameManager::testing)
      .Field("testinglevel", &GameManager::testinglevel)
      .Field("Playcutscene", &GameManager::Playcutscene)
      .Op("StartGame", &GameManager::StartGame)
      .Op("ObjectiveOkButton", &GameManager::ObjectiveOkButton)
      .Op("PauseButtonFunction", &GameManager::PauseButtonFunction)
      .Op("ResumeButtonFunction", &GameManager::ResumeButtonFunction)
      .Op("SetVolume", &GameManager::SetVolume)
      .Op("RestartButtonFunction", &GameManager::RestartButtonFunction)
      .Op("NextButtonFunction", &GameManager::NextButtonFunction)
      .Op("HomeButtonFunction", &GameManager::HomeButtonFunction)
      .Op("AnimalRendererBack", &GameManager::AnimalRendererBack)
      .Op("EnemykilledMsgFunction", &GameManager::EnemykilledMsgFunction)
      .Op("LevelCompletedFunction", &GameManager::LevelCompletedFunction)
      .Op("LevelFailedFunction", &GameManager::LevelFailedFunction)
      .Op("ShowGamePlayPanel", &GameManager::ShowGamePlayPanel)
      .Op("HideGamePlayPanel", &GameManager::HideGamePlayPanel)
      .Op("StopEating", &GameManager::StopEating)
      .Op("PlayParticles", &GameManager::PlayParticles);

  // The reference is static and not owned by a manager object, so it is cleared through the
  // registry's static reset.
  registry.AddStaticReset([] { instance = nullptr; });
}

}  // namespace prowl
