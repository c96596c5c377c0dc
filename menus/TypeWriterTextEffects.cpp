/*
 * Shows ever longer prefixes of fullText from a sequence begun in Start, each cut at a character
 * end and followed by a real-time wait.
 */
#include "menus/TypeWriterTextEffects.h"

#include <vector>

#include "menus/MenuCommon.h"
#include "platform/audio.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace prowl {

namespace {

// Byte offsets where each character ends, so a step never splits a
// multi-byte character.
std::vector<size_t> CharacterEnds(const std::string& text) {
  std::vector<size_t> ends;
  for (size_t i = 0; i < text.size(); ++i) {
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so a character ends wherever the
    // next byte is not one. For "aé", bytes 61 C3 A9, the ends are 1 and 3.
    const auto next = static_cast<unsigned char>(i + 1 < text.size() ? text[i + 1] : 0);
    if (i + 1 == text.size() || (next & 0xC0) != 0x80) ends.push_back(i + 1);
  }
  return ends;
}

}  // namespace

void TypeWriterTextEffects::OnEnable() { playsound = GetComponent<AudioSource>(); }

void TypeWriterTextEffects::Start() { StartSequence(ShowText()); }

Sequence TypeWriterTextEffects::ShowText() {
  std::vector<size_t> ends = CharacterEnds(fullText);
  ends.insert(ends.begin(), 0);  // the first step shows nothing
  // Three characters make four steps, about 0.4 s at the default delay, as the last step waits
  // too. An empty text still clears the label once.
  for (size_t end : ends) {
    currentText = fullText.substr(0, end);
    if (Text* label = GetComponent<Text>()) label->SetText(currentText);
    if (activeSound) Menu::Cue("PlayTypeSound");
    co_await WaitRealtime{delay};
  }
}

void TypeWriterTextEffects::Register(Registry& registry) {
  registry.Component<TypeWriterTextEffects>("TypeWriterTextEffects")
      .Field("delay", &TypeWriterTextEffects::delay)
      .Field("fullText", &TypeWriterTextEffects::fullText)
      .Field("activeSound", &TypeWriterTextEffects::activeSound);
}

}  // namespace prowl
