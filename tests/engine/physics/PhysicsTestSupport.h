#pragma once
// Small scene builders for the physics tests, and a component that writes
// the trigger and contact callbacks it receives into a shared list.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"

namespace prowl::test {

template <class C>
C* AddCollider(const std::string& name, Vector3 position, bool trigger = false, int layer = 0) {
  GameObject* go = CreateGameObject(name);
  go->transform().SetPosition(position);
  go->SetLayer(layer);
  C* c = go->AddComponent<C>();
  c->isTrigger = trigger;
  return c;
}

inline BoxCollider* AddBox(const std::string& name, Vector3 position, Vector3 size, bool trigger = false,
                           int layer = 0) {
  auto* b = AddCollider<BoxCollider>(name, position, trigger, layer);
  b->size = size;
  return b;
}

inline SphereCollider* AddSphere(const std::string& name, Vector3 position, float radius, bool trigger = false,
                                 int layer = 0) {
  auto* s = AddCollider<SphereCollider>(name, position, trigger, layer);
  s->radius = radius;
  return s;
}

// Flat ground: the square [-half, half] around the origin in x and z, top at y.
inline TerrainCollider* AddGround(float y = 0, float half = 50) {
  auto* t = AddCollider<TerrainCollider>("Ground", {-half, y, -half});
  t->size = {2 * half, 0, 2 * half};
  return t;
}

struct Callbacks : Component {
  std::vector<std::string>* lines = nullptr;
  std::function<void(Collider&)> onEnter;
  std::vector<Collision> contacts;

  void Note(const char* what, Collider& other) {
    lines->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
  void OnTriggerEnter(Collider& other) override {
    Note("enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(Collision& c) override {
    Note("contact", *c.collider);
    contacts.push_back(c);
  }
};

inline Callbacks* Listen(Collider& c, std::vector<std::string>& lines) {
  auto* cb = c.gameObject().AddComponent<Callbacks>();
  cb->lines = &lines;
  return cb;
}

}  // namespace prowl::test
