/*
 * At start, takes the index held in TigersSelection, picks one material list by it and puts that
 * on a renderer found on this object or, failing that, below it. Each failed check returns before
 * SetMaterials, so the model keeps its materials.
 */
#include "dressing/MaterialChanger.h"

#include "menus/TigersSelection.h"
#include "platform/app.h"
#include "platform/registry.h"
#include "platform/rendering.h"

namespace prowl {

void MaterialChanger::Start() {
  const int index = TigersSelection::tigerIndex;
  Log::Info("tIGERSelection" + std::to_string(index));
  // The index comes from another scene's state: never trust it to fit.
  if (index < 0 || index >= static_cast<int>(mats.size())) {
    Log::Warning("MaterialChanger on \"" + gameObject().name() + "\": no skin for tiger " + std::to_string(index) +
                 " (" + std::to_string(mats.size()) + " skins)");
    return;
  }
  const MaterialData& skin = mats[static_cast<size_t>(index)];
  // An empty entry counts as "no change", so it ends here without a warning.
  if (skin.mats.empty()) return;
  Renderer* renderer = GetComponent<Renderer>();
  if (!renderer) renderer = GetComponentInChildren<Renderer>();
  if (!renderer) {
    Log::Warning("MaterialChanger on \"" + gameObject().name() + "\": no renderer to dress");
    return;
  }
  renderer->SetMaterials(skin.mats);
}

void MaterialChanger::Register(Registry& registry) {
  // MaterialData is registered as a record because the component's mats field is a list of them.
  registry.Record<MaterialData>("MaterialData").Field("mats", &MaterialData::mats);
  registry.Component<MaterialChanger>("MaterialChanger").Field("mats", &MaterialChanger::mats);
}

}  // namespace prowl
