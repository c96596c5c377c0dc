#pragma once
// The assets a content folder declares by name in assets.json: audio clips,
// materials, textures, sprites and fonts. Content that names one of these
// kinds must use a declared name; the registry's asset checks ask here.
//
//   { "about": "...",
//     "audioClips": ["click", ...], "materials": [...], "textures": [...],
//     "sprites": [...],
//     "fonts": { "DejaVuSans": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" } }
//
// Every key is optional; a folder without assets.json declares nothing but
// the default font. Font files are absolute or relative to the content
// folder; they are opened by the renderer that draws text, not at load.
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/registry.h"

namespace prowl {

class AssetManifest {
 public:
  explicit AssetManifest(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

  // "" when the name is declared, else the reason, with the closest declared
  // name when there is one near it. Reads assets.json on first use; throws
  // ContentError ("assets.json: <pointer>: <what>") when it is bad.
  std::string Check(AssetKind kind, const std::string& name);
  // The file of a declared font; empty when the font is not declared.
  std::filesystem::path FontFile(const std::string& name);

 private:
  void Load();

  std::filesystem::path contentDir_;
  bool loaded_ = false;
  bool present_ = false;  // the folder has an assets.json
  std::map<AssetKind, std::set<std::string, std::less<>>> names_;
  std::map<std::string, std::filesystem::path, std::less<>> fonts_;
};

}  // namespace prowl
