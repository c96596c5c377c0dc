/*
 * Registers the key names for content and adds the InputSystem to the engine.
 */
#include <utility>
#include <vector>

#include "engine/input/InputSystem.h"
#include "platform/registry.h"

namespace prowl {

void RegisterInputKind(Engine& engine) {
  // Content names keys the way KeyCodeName writes them.
  std::vector<std::pair<std::string, KeyCode>> keys;
  // Starts at 0, so "None" is a valid name in content, unlike in input scripts.
  for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) {
    auto key = static_cast<KeyCode>(i);
    keys.emplace_back(KeyCodeName(key), key);
  }
  engine.registry().Enum<KeyCode>("KeyCode", std::move(keys));
  engine.AddSystem(std::make_unique<InputSystem>());
}

}  // namespace prowl
