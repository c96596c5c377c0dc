#pragma once
// A component that writes its call moments into a shared journal, so tests
// can assert the exact order across objects.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace prowl::test {

struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& l) { lines.push_back(l); }
  // Lines starting with the prefix, in order.
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& l : lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

struct Recorder : Component {
  Journal* journal = nullptr;
  std::string label;
  std::function<void()> onUpdate;
  std::function<void()> onEnable;

  void Note(const char* moment) {
    if (journal) journal->Add(label + ":" + moment);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override {
    Note("OnEnable");
    if (onEnable) onEnable();
  }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// Adds a Recorder to a new object. The object is created inactive when asked,
// so the recorder is fully set up before its first moment.
inline Recorder* MakeRecorder(Journal& j, const std::string& label, bool active = true, Transform* parent = nullptr) {
  GameObject* go = CreateGameObject(label, parent);
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->journal = &j;
  r->label = label;
  go->SetActive(active);
  return r;
}

}  // namespace prowl::test
