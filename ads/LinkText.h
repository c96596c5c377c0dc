#pragma once
// A clickable text that opens a web address: the façade's privacy policy,
// or the address this object's own text shows. Its click comes from a
// Button on the same object whose onClick calls OnPointerClick.
#include <string>

#include "platform/engine.h"

namespace prowl {

class Registry;

class LinkText : public Component {
 public:
  std::string privacyPolicy;     // copied from the façade at start
  bool isPrivacyPolicy = false;  // content

  void OnPointerClick();

  // Only an http(s) address with a host and no blanks or control characters
  // is opened; anything else is refused with a log line.
  static bool IsWebAddress(const std::string& text);

  void Start() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
