/*
 * Holds a game object's own small state and passes on whatever concerns more than the object. A
 * layer change marks the transform, activation and component attachment go to the current Engine,
 * and the subtree walk follows the transform's children.
 */
#include "engine/core/Engine.h"
#include "platform/app.h"

namespace prowl {

GameObject::GameObject(Private, std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // TryCurrent, because an object can be destroyed when no engine is left to tell.
  if (transform_.changeSlot_ >= 0)
    if (Engine* e = Engine::TryCurrent()) e->ForgetChanged(transform_);
}

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  transform_.MarkChanged();  // physics re-reads which layers it meets
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine::Current().RefreshActivation(*this);
}

Component* GameObject::AddComponent(const std::string& typeName) {
  Engine& e = Engine::Current();
  const TypeInfo* type = e.registry().Find(typeName);
  if (!type || !type->create) {
    Log::Error("AddComponent: unknown component type \"" + typeName + "\"");
    return nullptr;
  }
  std::shared_ptr<Component> c = type->create();
  // Taken before the move below, which leaves c empty.
  Component* raw = c.get();
  e.Attach(*this, std::move(c), type->type, true);
  return raw;
}

void GameObject::Attach(std::shared_ptr<Component> c, std::type_index type) {
  Engine::Current().Attach(*this, std::move(c), type, true);
}

void GameObject::VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
  // An inactive object hides its whole subtree here, not just itself.
  if (!includeInactive && !activeInHierarchy_) return;
  if (visit(*this)) return;
  for (Transform* child : transform_.children_) {
    bool stop = false;
    // The recursive call returns nothing, so the wrapper records in stop that visit said true,
    // which ends the siblings' walk too.
    child->gameObject().VisitSubtree(includeInactive, [&](const GameObject& g) { return stop = visit(g); });
    if (stop) return;
  }
}

const std::string& GameObject::sceneName() const {
  static const std::string kNone;
  return scene_ ? scene_->name : kNone;
}

}  // namespace prowl
