#pragma once
// The specs display: a set of animals plus the player's chosen one; one at
// a time shows its name, power, speed and type.
#include <vector>

#include "menus/RenderAnimal_Info.h"
#include "platform/engine.h"

namespace prowl {

class Slider;
class Text;
class Registry;

class RenderAnimalSpecs : public Component {
 public:
  // Buttons pass 1-based entries up to this one.
  static constexpr int kMaxEntry = 21;

  // --- Content ---
  std::vector<RenderAnimal_Info> RenderAniamlsSpecs;
  std::vector<Ref<GameObject>> animals;  // same order as the records
  std::vector<Ref<GameObject>> players;
  std::vector<RenderAnimal_Info> playerspecs;  // same order as players
  Ref<Slider> powerbar;
  Ref<Slider> speedbar;
  Ref<Text> nametext;
  Ref<Text> powertext;
  Ref<Text> speedtext;
  Ref<Text> typetext;

  void Start() override;

  void selectanimal(int num);
  void Switchfunction(int no);
  void DisableAllAnimals();
  void ShowSpecs(int num);

  // The lists built at start; the player's animal is last.
  const std::vector<RenderAnimal_Info>& specList() const { return RenderAnimal_Spec_list; }
  const std::vector<Ref<GameObject>>& displayList() const { return animal_List_Display; }

  static void Register(Registry& registry);

 private:
  std::vector<RenderAnimal_Info> RenderAnimal_Spec_list;
  std::vector<Ref<GameObject>> animal_List_Display;
};

}  // namespace prowl
