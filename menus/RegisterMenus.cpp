/*
 * Gathers the registration of the menu types into one call, which passes the same registry to each
 * type in turn. A menu type added to this folder needs its own line here for its fields and
 * operations to be registered.
 */
#include "menus/RegisterMenus.h"

#include "menus/AnimalSelectionScript.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuQN.h"
#include "menus/MainMenuScript.h"
#include "menus/ModeSelectionScript.h"
#include "menus/OnEnableDisableButton.h"
#include "menus/OnEnableDisableDialogues.h"
#include "menus/OnEnableDisableEventHandler.h"
#include "menus/PanelFadeInOut.h"
#include "menus/RenderAnimalSpecs.h"
#include "menus/RenderAnimal_Info.h"
#include "menus/RewindAnimation.h"
#include "menus/SelectLevel.h"
#include "menus/SettingScript.h"
#include "menus/SplashLoader.h"
#include "menus/TigerInfo.h"
#include "menus/TigersSelection.h"
#include "menus/TypeWriterTextEffects.h"
#include "platform/registry.h"

namespace prowl {

void RegisterMenus(Registry& registry) {
  // ModeSelectionScript keeps its static reset apart from Register, so it needs both calls;
  // without this one the chosen world would carry over into the next engine.
  ModeSelectionScript::RegisterStatics(registry);
  // This record type is registered ahead of RenderAnimalSpecs, whose registered fields include
  // lists of it.
  RenderAnimal_Info::Register(registry);
  SplashLoader::Register(registry);
  MainMenuQN::Register(registry);
  MainMenuScript::Register(registry);
  ModeSelectionScript::Register(registry);
  TigerInfo::Register(registry);
  TigersSelection::Register(registry);
  AnimalSelectionScript::Register(registry);
  RenderAnimalSpecs::Register(registry);
  SelectLevel::Register(registry);
  LevelSelectionScript::Register(registry);
  SettingScript::Register(registry);
  PanelFadeInOut::Register(registry);
  RewindAnimation::Register(registry);
  TypeWriterTextEffects::Register(registry);
  OnEnableDisableButton::Register(registry);
  OnEnableDisableDialogues::Register(registry);
  OnEnableDisableEventHandler::Register(registry);
}

}  // namespace prowl
