#pragma once
// Reveals a text one character at a time in real time, so it also runs
// while a level is paused.
#include <string>

#include "platform/engine.h"
#include "platform/timing.h"

namespace prowl {

class AudioSource;
class Registry;

class TypeWriterTextEffects : public Component {
 public:
  // --- Content ---
  float delay = 0.1f;  // seconds per character
  std::string fullText;
  bool activeSound = false;  // play the type cue at each step

  void OnEnable() override;
  void Start() override;

  const std::string& shownText() const { return currentText; }

  static void Register(Registry& registry);

 private:
  Sequence ShowText();
  std::string currentText;
  Ref<AudioSource> playsound;
};

}  // namespace prowl
