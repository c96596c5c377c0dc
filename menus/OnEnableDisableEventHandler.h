#pragma once
// Raises content events when its object is enabled or disabled, and shows a
// dialogue on every `counter`-th enable, counted across all instances.
#include <string>

#include "platform/engine.h"

namespace prowl {

class Registry;

class OnEnableDisableEventHandler : public Component {
 public:
  // --- Content ---
  bool haveDialogue = false;  // kept for the content; nothing reads it
  int counter = 0;            // 0 never shows the dialogue
  Ref<GameObject> dialogue;
  Event onEnableEvent;
  Event onDisableEvent;

  void OnEnable() override;
  void OnDisable() override;

  void RegisterDesignEvent(const std::string& eventString);

  static int showCount() { return dialogueShowCounter; }

  static void Register(Registry& registry);

 private:
  // Enables counted over every instance since the process started.
  static int dialogueShowCounter;
};

}  // namespace prowl
