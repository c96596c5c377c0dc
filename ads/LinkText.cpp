/*
 * Opens a web address when its text is clicked. The click picks the stored privacy policy address
 * or the object's own text, and IsWebAddress must accept it before it is handed to the platform.
 */
#include "ads/LinkText.h"

#include <cctype>

#include "ads/AdsPluginScript.h"
#include "platform/app.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace prowl {

namespace {

constexpr size_t kMaxAddressLength = 2048;

// Only `text` is lowered, so `prefix` must be given in lower case. The cast matters because
// std::tolower is undefined for negative char values.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool LinkText::IsWebAddress(const std::string& text) {
  if (text.size() > kMaxAddressLength) return false;
  size_t hostStart = 0;
  if (StartsWithNoCase(text, "https://"))
    hostStart = 8;
  else if (StartsWithNoCase(text, "http://"))
    hostStart = 7;
  else
    return false;
  for (unsigned char c : text)
    if (c <= ' ' || c >= 0x7f) return false;  // blanks, control characters, non-ASCII
  // A host must follow the scheme.
  return hostStart < text.size() && text[hostStart] != '/' && text[hostStart] != '?' && text[hostStart] != '#';
}

void LinkText::Start() {
  if (AdsPluginScript* facade = AdsPluginScript::Instance) privacyPolicy = facade->privacyPolicyURL;
}

void LinkText::OnPointerClick() {
  std::string address;
  if (isPrivacyPolicy) {
    address = privacyPolicy;
  } else if (Text* own = GetComponent<Text>()) {
    address = own->text;
  }
  if (!IsWebAddress(address)) {
    Log::Warning("LinkText: not opening \"" + address + "\": only http(s) addresses open");
    return;
  }
  Application::OpenURL(address);
}

void LinkText::Register(Registry& registry) {
  registry.Component<LinkText>("LinkText")
      .Field("isPrivacyPolicy", &LinkText::isPrivacyPolicy)
      .Op("OnPointerClick", &LinkText::OnPointerClick);
}

}  // namespace prowl
