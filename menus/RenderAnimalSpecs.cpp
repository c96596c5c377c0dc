/*
 * Builds two parallel lists at start, one of spec records and one of models, each ending with the
 * player's chosen animal when the stored choice is valid. Buttons then pass a 1-based entry, which
 * hides every model, shows the matching one and animates its specs. The lists are matched by index
 * alone, so the content must keep records and models in the same order and number.
 */
#include "menus/RenderAnimalSpecs.h"

#include <algorithm>
#include <string>

#include "menus/MenuCommon.h"
#include "levelplay/PrefsKeys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace prowl {

namespace {
constexpr float kSpecsSeconds = 1.2f;
}

void RenderAnimalSpecs::Start() {
  // Works on copies, so adding the player's animal leaves the content lists as they were.
  RenderAnimal_Spec_list = RenderAniamlsSpecs;
  animal_List_Display = animals;
  // 1-based; 0 means the animal selection was never opened.
  const int s = PrefsStore::GetInt(PrefsKeys::kSelectedAnimal);
  // The shorter list sets the limit, so one index is valid in both players and playerspecs.
  const int choices = static_cast<int>(std::min(players.size(), playerspecs.size()));
  if (s >= 1 && s <= choices) {
    // With 5 animals and a stored choice of 2, record 1 of playerspecs and model 1 of players land
    // at index 5, which button 6 selects.
    RenderAnimal_Spec_list.push_back(playerspecs[static_cast<size_t>(s - 1)]);
    animal_List_Display.push_back(players[static_cast<size_t>(s - 1)]);
  } else {
    Log::Warning("RenderAnimalSpecs: no player animal " + std::to_string(s) + " (there are " +
                 std::to_string(choices) + "); the list goes without it");
  }
  // Runs after the player's model is appended so that it is hidden too; no model shows until an
  // entry is selected.
  DisableAllAnimals();
}

void RenderAnimalSpecs::selectanimal(int num) { Switchfunction(num); }

void RenderAnimalSpecs::Switchfunction(int no) {
  DisableAllAnimals();
  // Comes after the hiding, so a number outside 1 to 21 leaves no model on screen while the spec
  // texts keep their last values.
  if (no < 1 || no > kMaxEntry) return;
  const size_t entry = static_cast<size_t>(no - 1);
  // Each list bounds itself: a button past the end shows nothing.
  if (entry < animal_List_Display.size()) Menu::SetActive(animal_List_Display[entry], true);
  if (entry < RenderAnimal_Spec_list.size()) ShowSpecs(no - 1);
}

void RenderAnimalSpecs::DisableAllAnimals() {
  for (const Ref<GameObject>& model : animal_List_Display) Menu::SetActive(model, false);
}

// Takes a 0-based index, unlike Switchfunction, and checks it again because it is also registered
// as an operation of its own.
void RenderAnimalSpecs::ShowSpecs(int num) {
  if (num < 0 || num >= static_cast<int>(RenderAnimal_Spec_list.size())) return;
  const RenderAnimal_Info& spec = RenderAnimal_Spec_list[static_cast<size_t>(num)];
  // Both bars drop to 0 first so that each selection grows from empty instead of from the previous
  // animal's value.
  if (Slider* bar = powerbar) bar->SetValue(0);
  if (Slider* bar = speedbar) bar->SetValue(0);
  if (Text* t = nametext) t->SetText(spec.Animal_name);
  if (Slider* bar = powerbar) Tweens::Value(*bar, spec.power, kSpecsSeconds).SetEase(Ease::InOutBack);
  if (Slider* bar = speedbar) Tweens::Value(*bar, spec.speed, kSpecsSeconds).SetEase(Ease::InOutBack);
  // The numbers come from the record, not the bar, so they show the final value at once while the
  // bars are still moving.
  if (Text* t = powertext) t->SetText(Menu::DecimalText(spec.power));
  if (Text* t = speedtext) t->SetText(Menu::DecimalText(spec.speed));
  // Any type other than Fighter reads "Runner".
  if (Text* t = typetext)
    t->SetText(spec.animaltype == RenderAnimal_Info::AnimalType::Fighter ? "Warrior" : "Runner");
}

void RenderAnimalSpecs::Register(Registry& registry) {
  registry.Component<RenderAnimalSpecs>("RenderAnimalSpecs")
      .Field("RenderAniamlsSpecs", &RenderAnimalSpecs::RenderAniamlsSpecs)
      .Field("animals", &RenderAnimalSpecs::animals)
      .Field("players", &RenderAnimalSpecs::players)
      .Field("playerspecs", &RenderAnimalSpecs::playerspecs)
      .Field("powerbar", &RenderAnimalSpecs::powerbar)
      .Field("speedbar", &RenderAnimalSpecs::speedbar)
      .Field("nametext", &RenderAnimalSpecs::nametext)
      .Field("powertext", &RenderAnimalSpecs::powertext)
      .Field("speedtext", &RenderAnimalSpecs::speedtext)
      .Field("typetext", &RenderAnimalSpecs::typetext)
      .Op("selectanimal", &RenderAnimalSpecs::selectanimal)
      .Op("Switchfunction", &RenderAnimalSpecs::Switchfunction)
      .Op("DisableAllAnimals", &RenderAnimalSpecs::DisableAllAnimals)
      .Op("ShowSpecs", &RenderAnimalSpecs::ShowSpecs);
}

}  // namespace prowl
