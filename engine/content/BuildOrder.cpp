/*
 * Loads the ordered scene list from build.json and looks up a scene's position in it. Read checks
 * the shape of the file, then each name in turn, including that its scene file exists. Content
 * faults do not leave Read as exceptions: they end up as text in error(), with the scene list
 * empty, so callers check error() before relying on positions.
 */
#include "engine/content/BuildOrder.h"

#include <algorithm>

#include "engine/content/ContentFile.h"

namespace prowl {

BuildOrder BuildOrder::Read(const std::filesystem::path& contentDir) {
  BuildOrder order;
  // Caught here because an empty folder path would make "build.json" resolve against the working
  // directory.
  if (contentDir.empty()) {
    order.error_ = "no content folder was given";
    return order;
  }
  try {
    auto file = ContentFile::Read(contentDir, "build.json");
    const Json& root = file->root();
    if (!root.is_object()) file->Fail("", "expected {\"scenes\": [...]}, got " + JsonKind(root));
    for (auto it = root.begin(); it != root.end(); ++it)
      if (it.key() != "scenes") file->Fail(JsonPointer("", it.key()), "unknown field \"" + it.key() + "\" in the build order");
    auto scenes = root.find("scenes");
    if (scenes == root.end()) file->Fail("", "the build order needs \"scenes\"");
    if (!scenes->is_array()) file->Fail("/scenes", "expected a list of scene names, got " + JsonKind(*scenes));
    for (size_t i = 0; i < scenes->size(); ++i) {
      const Json& v = (*scenes)[i];
      std::string at = JsonPointer("/scenes", i);
      if (!v.is_string()) file->Fail(at, "expected a scene name, got " + JsonKind(v));
      std::string name = v.get<std::string>();
      // The name becomes part of scenes/<name>.json, so a separator would point into another
      // folder.
      if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        file->Fail(at, "expected a scene name without '/', got \"" + name + "\"");
      // IndexOf finds the first match, so the position of a second entry could never be found by
      // name.
      if (std::find(order.scenes_.begin(), order.scenes_.end(), name) != order.scenes_.end())
        file->Fail(at, "scene \"" + name + "\" is listed twice");
      // Found now rather than when that scene is first asked for, perhaps
      // an hour into play.
      std::error_code ec;
      const std::string rel = "scenes/" + name + ".json";
      // The error_code form does not throw; a path that cannot be examined counts as having no
      // file and gets the same message.
      if (!std::filesystem::is_regular_file(contentDir / rel, ec))
        file->Fail(at, "scene \"" + name + "\" is listed but there is no file " + rel);
      order.scenes_.push_back(std::move(name));
    }
    if (order.scenes_.empty()) file->Fail("/scenes", "the build order lists no scenes");
  } catch (const ContentError& e) {
    // Scenes ahead of the faulty entry are already in the list. If the third of four fails, the
    // first two are removed here so no partial order is seen.
    order.scenes_.clear();
    order.error_ = e.what();
  }
  return order;
}

int BuildOrder::IndexOf(const std::string& name) const {
  auto it = std::find(scenes_.begin(), scenes_.end(), name);
  // Positions count from 0: in ["Start", "Cave"], "Cave" gives 1.
  return it == scenes_.end() ? -1 : static_cast<int>(it - scenes_.begin());
}

}  // namespace prowl
