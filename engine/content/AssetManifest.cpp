/*
 * Answers whether an asset name is declared in the content folder's assets.json, and where a
 * font's file is. The first Check or FontFile call runs Load, which validates the whole manifest
 * and fills one name set per asset kind plus a map of font paths. A fault in the manifest is
 * thrown as a ContentError with a JSON pointer to the spot, whereas an undeclared name is returned
 * by Check as text for the caller to report.
 */
#include "engine/content/AssetManifest.h"

#include <system_error>

#include "engine/content/ContentFile.h"
#include "engine/core/NearestName.h"

namespace prowl {

namespace {

constexpr const char* kManifest = "assets.json";
constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct ListKey {
  const char* key;
  AssetKind kind;
};
// The kinds declared as plain lists of names. Fonts are absent because they map names to files and
// have their own branch in Load.
constexpr ListKey kLists[] = {{"audioClips", AssetKind::AudioClip},
                              {"materials", AssetKind::Material},
                              {"textures", AssetKind::Texture},
                              {"sprites", AssetKind::Sprite}};

const char* KeyOf(AssetKind kind) {
  for (const ListKey& l : kLists)
    if (l.kind == kind) return l.key;
  // Whatever kLists does not hold is taken to be a font, so a new list kind needs an entry there
  // to be named correctly in messages.
  return "fonts";
}

}  // namespace

// A bad manifest is read again at the next check, and fails it again.
void AssetManifest::Load() {
  // An earlier attempt may have thrown halfway and left some names behind; without clearing,
  // rereading them would report false duplicates.
  names_.clear();
  fonts_.clear();
  // Entered before the manifest is read, so the default font exists even without assets.json, and
  // a manifest entry of the same name replaces its path.
  fonts_[kDefaultFontName] = kDefaultFontFile;
  names_[AssetKind::Font].insert(kDefaultFontName);
  std::error_code ec;
  present_ = std::filesystem::exists(contentDir_ / kManifest, ec);
  if (!present_) {
    loaded_ = true;
    return;
  }
  // root below refers into this object, so file has to stay alive for the whole loop.
  auto file = ContentFile::Read(contentDir_, kManifest);
  const Json& root = file->root();
  if (!root.is_object()) file->Fail("", "expected an object of asset lists, got " + JsonKind(root));
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string& key = it.key();
    const std::string pointer = JsonPointer("", key);
    if (key == "about") {
      if (!it->is_string()) file->Fail(pointer, "expected a string, got " + JsonKind(*it));
      continue;
    }
    if (key == "fonts") {
      if (!it->is_object()) file->Fail(pointer, "expected an object of font names and files, got " + JsonKind(*it));
      for (auto f = it->begin(); f != it->end(); ++f) {
        const std::string at = JsonPointer(pointer, f.key());
        if (f.key().empty()) file->Fail(at, "expected a font name, got the empty name");
        if (!f->is_string() || f->get_ref<const std::string&>().empty())
          file->Fail(at, "expected the font's file, got " + (f->is_string() ? std::string("the empty string") : JsonKind(*f)));
        std::filesystem::path path = f->get<std::string>();
        // With the content folder "content", "fonts/A.ttf" becomes "content/fonts/A.ttf"; an
        // absolute path is kept as it is.
        fonts_[f.key()] = path.is_absolute() ? path : contentDir_ / path;
        names_[AssetKind::Font].insert(f.key());
      }
      continue;
    }
    const ListKey* list = nullptr;
    for (const ListKey& l : kLists)
      if (key == l.key) list = &l;
    if (!list)
      file->Fail(pointer, "unknown key \"" + key + "\" (expected one of about, audioClips, materials, textures, "
                                                   "sprites, fonts)");
    if (!it->is_array()) file->Fail(pointer, "expected a list of names, got " + JsonKind(*it));
    auto& names = names_[list->kind];
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& n = (*it)[i];
      const std::string at = JsonPointer(pointer, i);
      if (!n.is_string() || n.get_ref<const std::string&>().empty())
        file->Fail(at, "expected a name, got " + (n.is_string() ? std::string("the empty string") : JsonKind(n)));
      // insert reports false for a name already present, so ["click", "click"] under audioClips
      // fails at /audioClips/1.
      if (!names.insert(n.get<std::string>()).second)
        file->Fail(at, std::string("duplicate ") + AssetKindText(list->kind) + " \"" + n.get<std::string>() + "\"");
    }
  }
  // Set last, so an exception above leaves the manifest unloaded.
  loaded_ = true;
}

std::string AssetManifest::Check(AssetKind kind, const std::string& name) {
  if (!loaded_) Load();
  // Indexing creates an empty set for a kind the manifest leaves out, so the lookup and the search
  // for a near name work without a special case.
  auto& names = names_[kind];
  if (names.count(name)) return {};
  std::string why = std::string("unknown ") + AssetKindText(kind) + " \"" + name + "\" (";
  // Tells a missing manifest from a missing entry: an undeclared clip gives either "the content
  // has no assets.json" or "not in assets.json "audioClips"".
  why += present_ ? std::string("not in assets.json \"") + KeyOf(kind) + "\"" : "the content has no assets.json";
  if (std::string near = NearestName(name, names); !near.empty()) why += "; did you mean \"" + near + "\"?";
  return why + ")";
}

std::filesystem::path AssetManifest::FontFile(const std::string& name) {
  if (!loaded_) Load();
  auto it = fonts_.find(name);
  return it == fonts_.end() ? std::filesystem::path() : it->second;
}

}  // namespace prowl
