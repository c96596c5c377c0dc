#pragma once
// Builds small UIs in code for the layout, hit-test and scroll tests.
#include <map>
#include <string>

#include "platform/ui.h"
#include "tests/support/EngineFixture.h"

namespace prowl {

class UiTest : public test::EngineTest {
 protected:
  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, float match = 0) {
    GameObject* go = CreateGameObject(name);
    go->AddComponent<RectTransform>();
    Canvas* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->matchWidthOrHeight = match;
    return c;
  }
  // A rectangle centred on its anchor point (the parent's centre unless
  // anchored elsewhere).
  RectTransform* MakeRect(const std::string& name, Component& parent, Vector2 pos, Vector2 size,
                          Vector2 anchor = {0.5f, 0.5f}) {
    RectTransform* rt = CreateGameObject(name, &parent.transform())->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  // An Image with a Button that counts its clicks under its name.
  Button* MakeButton(const std::string& name, Component& parent, Vector2 pos, Vector2 size = {200, 100}) {
    RectTransform* rt = MakeRect(name, parent, pos, size);
    rt->gameObject().AddComponent<Image>();
    Button* b = rt->gameObject().AddComponent<Button>();
    clicks[name] = 0;
    b->onClick.AddListener([this, name] { ++clicks[name]; });
    return b;
  }
  Image* MakePanel(const std::string& name, Component& parent) {
    RectTransform* rt = MakeRect(name, parent, {0, 0}, {0, 0});
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    return rt->gameObject().AddComponent<Image>();
  }
  // The names of the buttons that clicked, one entry per click.
  std::string Clicked() const {
    std::string out;
    for (const auto& [name, n] : clicks)
      for (int i = 0; i < n; ++i) out += (out.empty() ? "" : ",") + name;
    return out;
  }
  void ResetClicks() {
    for (auto& [name, n] : clicks) n = 0;
  }

  std::map<std::string, int> clicks;
};

}  // namespace prowl
