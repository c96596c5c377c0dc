/*
 * Keeps `material` equal to the first entry of `materials` in both setters and Awake, and enrols
 * the renderer while it is enabled.
 */
#include "engine/rendering/RenderingSystem.h"

namespace prowl {

void Renderer::SetMaterial(const std::string& name) {
  material = name;
  // Later slots survive: {a, b} becomes {c, b} after SetMaterial("c").
  if (materials.empty())
    materials.push_back(name);
  else
    materials.front() = name;
}

void Renderer::SetMaterials(std::vector<std::string> names) {
  materials = std::move(names);
  // Reads the member because names has been moved from.
  material = materials.empty() ? std::string() : materials.front();
}

void Renderer::Awake() {
  // Content may write either field; `material` wins when both are set.
  if (!material.empty())
    SetMaterial(material);
  else if (!materials.empty())
    material = materials.front();
}

void Renderer::OnEnable() { Engine::Current().GetSystem<RenderingSystem>().AddRenderer(*this); }

void Renderer::OnDisable() { Engine::Current().GetSystem<RenderingSystem>().RemoveRenderer(*this); }

}  // namespace prowl
