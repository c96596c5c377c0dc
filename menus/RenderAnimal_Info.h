#pragma once
// One animal's record for the animal selection and the specs display: a
// data asset written in content.
#include <string>

namespace prowl {

class Registry;

struct RenderAnimal_Info {
  enum class AnimalType { Fighter = 0, Runner = 1 };

  std::string Animal_name;
  float speed = 0;
  float power = 0;
  AnimalType animaltype = AnimalType::Fighter;

  static void Register(Registry& registry);
};

}  // namespace prowl
