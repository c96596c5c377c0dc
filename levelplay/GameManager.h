#pragma once
// Runs one level of a gameplay scene: level table, opening cutscene,
// objective, spawning, kill count, pause, completion, failure and the move
// to the next scene. One per gameplay scene, reached through `instance`.
#include <string>
#include <vector>

#include "levelplay/Level_Info.h"
#include "platform/engine.h"
#include "platform/timing.h"

namespace prowl {

class Animator;
class CanvasGroup;
class CameraNoise;
class ParticleSystem;
class PlayerHealthSystem;
class Slider;
class Text;
class VirtualCamera;
class Registry;

class GameManager : public Component {
 public:
  // The manager of the current gameplay scene; empty once that scene is gone.
  static Ref<GameManager> instance;

  // --- Content ---
  std::vector<Level_Info> levels;  // indexed by level number - 1
  Ref<GameObject> spawnpoints;     // its direct children are the spawn candidates
  Ref<GameObject> cutscene;
  Ref<GameObject> ObjectivePanel;
  Ref<GameObject> GamePlayPanel;
  Ref<GameObject> RenderAnimalPanel;
  Ref<GameObject> levelCompletedPanel;
  Ref<GameObject> levelcomletedImage;
  Ref<GameObject> LevelFailedPanel;
  Ref<GameObject> levelfailImage;
  Ref<GameObject> PausePanel;
  Ref<GameObject> loadingPanel;
  Ref<GameObject> bgSound;  // active = music plays
  Ref<GameObject> player;   // the tiger; child 1 is its eating position
  Ref<CanvasGroup> minimap;
  Ref<GameObject> Eatingvcam;
  Ref<GameObject> VictoryVcam;
  Ref<GameObject> DeathVcam;
  Ref<GameObject> enemykilledmsg;
  Ref<GameObject> maincam;
  Ref<GameObject> starsource;  // coin flight start
  Ref<GameObject> startarget;  // coin flight end
  Prefab circleParticles;
  Prefab enemyDeathEffectTemplate;
  Ref<Text> levelBonusText;
  Ref<Text> levelScoreText;
  Ref<Text> FinalScoretext;
  Ref<Text> LoadingText;
  Ref<Slider> loadingSlider;
  bool testing = false;  // play `testinglevel` instead of the stored level
  int testinglevel = 0;
  bool Playcutscene = false;  // show the opening cutscene on every visit

  // --- Run-time state ---
  bool isGameStarted = false;
  bool isGamePaused = false;
  bool isLevelCompleted = false;
  bool isLevelFailed = false;
  int alive = 0;
  int dead = 0;  // written by the creature kill hook
  int totalanimal = 0;
  int currentLevel = 0;  // 0-based
  int earning = 0;
  int Coins = 0;  // stored balance after completion
  int bonus = 0;
  int modeno = 0;  // 2 once StartGame ran (level play)
  Ref<Animator> anim;
  Ref<PlayerHealthSystem> playerhealth;
  Ref<GameObject> playercam;
  Ref<GameObject> eatingpos;
  Ref<GameObject> spawnpoint;  // the spawn child chosen this visit
  Ref<ParticleSystem> _circleparticles;
  Ref<ParticleSystem> enemyDeathEffect;
  Ref<VirtualCamera> Vcam;
  Ref<CameraNoise> perlin;

  // --- Operations (buttons, the cutscene, the kill hook, the tiger's health) ---
  void StartGame();
  void ObjectiveOkButton();
  void PauseButtonFunction();
  void ResumeButtonFunction();
  void SetVolume(float vol);
  void RestartButtonFunction();
  void NextButtonFunction();
  void HomeButtonFunction();
  void AnimalRendererBack();
  void EnemykilledMsgFunction();
  void LevelCompletedFunction();
  void LevelFailedFunction();
  void ShowGamePlayPanel();
  void HideGamePlayPanel();
  void StopEating();
  void PlayParticles();  // plays enemyDeathEffect; invoked by name after a kill

  // A random child of `spawnpoints` (logged as "Index<n>"); null when there is none.
  GameObject* RandomSpawnPoint();

  // --- Timed sequences ---
  Sequence EnablePlayer();  // real time: runs under the frozen objective panel
  Sequence WaitforEnemydeath();
  Sequence WaitForCutScene();
  Sequence WaitLevelComplete();
  Sequence Waitforlevelfail();
  Sequence WaitForLoading(std::string levelname);

  void Awake() override;
  void Start() override;

  static void Register(Registry& registry);

 private:
  void Selectmodelevels();
  void StartSceneMove(const std::string& sceneName);
  void ShowInterstitial();
  void SetMinimapAlpha(float alpha);
  void SetListenerToStoredVolume();
  void PlayClick();

  bool sceneMoveStarted_ = false;  // a scene load is under way
};

}  // namespace prowl
