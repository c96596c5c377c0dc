/*
 * Publishes the animal record to the registry under the names content uses; the enum is registered
 * before the record, whose last field has that type.
 */
#include "menus/RenderAnimal_Info.h"

#include "platform/registry.h"

namespace prowl {

void RenderAnimal_Info::Register(Registry& registry) {
  registry.Enum<AnimalType>("AnimalType", {{"Fighter", AnimalType::Fighter}, {"Runner", AnimalType::Runner}});
  registry.Record<RenderAnimal_Info>("RenderAnimal_Info")
      .Field("Animal_name", &RenderAnimal_Info::Animal_name)
      .Field("speed", &RenderAnimal_Info::speed)
      .Field("power", &RenderAnimal_Info::power)
      .Field("animaltype", &RenderAnimal_Info::animaltype);
}

}  // namespace prowl
