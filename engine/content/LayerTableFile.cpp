/*
 * Reads the layer table from the content directory into a LayerTable that starts out cleared. Fill
 * checks the JSON by hand and writes each layer into the table as soon as its entry passes, then
 * resolves the pairs that never meet by name against that table. A ContentError thrown on the way
 * is caught at the entry point, which undoes the partial table and keeps the message in it.
 */
#include "engine/content/LayerTableFile.h"

#include "engine/content/ContentFile.h"

namespace prowl {
namespace {

constexpr const char* kFile = "layers.json";

void Fill(const ContentFile& file, LayerTable& table) {
  const Json& root = file.root();
  if (!root.is_object()) file.Fail("", "expected {\"layers\": [...], \"neverMeet\": [...]}, got " + JsonKind(root));
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "layers" && it.key() != "neverMeet")
      file.Fail(JsonPointer("", it.key()), "unknown field \"" + it.key() + "\" in the layer table");
  auto layers = root.find("layers");
  if (layers == root.end()) file.Fail("", "the layer table needs \"layers\"");
  if (!layers->is_array()) file.Fail("/layers", "expected a list of layers, got " + JsonKind(*layers));
  // Tracks the numbers this file has set, which tells a repeated entry apart from a name the
  // cleared table already held.
  bool defined[LayerTable::kCount] = {};
  for (size_t i = 0; i < layers->size(); ++i) {
    const Json& entry = (*layers)[i];
    const std::string at = JsonPointer("/layers", i);
    if (!entry.is_object()) file.Fail(at, "expected {\"number\": 0..31, \"name\": ...}, got " + JsonKind(entry));
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (it.key() != "number" && it.key() != "name")
        file.Fail(JsonPointer(at, it.key()), "unknown field \"" + it.key() + "\" of a layer");
    auto number = entry.find("number");
    auto name = entry.find("name");
    if (number == entry.end() || name == entry.end()) file.Fail(at, "a layer needs \"number\" and \"name\"");
    // The range is tested as long long before the value is narrowed to int: 4294967296 would
    // otherwise wrap to 0 on common platforms and pass as layer 0.
    if (!number->is_number_integer() || number->get<long long>() < 0 || number->get<long long>() >= LayerTable::kCount)
      file.Fail(JsonPointer(at, "number"), "expected a layer number 0..31, got " + number->dump());
    if (!name->is_string() || name->get<std::string>().empty())
      file.Fail(JsonPointer(at, "name"), "expected a layer name, got " + name->dump());
    const int n = number->get<int>();
    const std::string text = name->get<std::string>();
    if (defined[n]) file.Fail(JsonPointer(at, "number"), "layer " + std::to_string(n) + " is listed twice");
    // With 1 "A" then 2 "A", the second entry finds taken = 1, already defined, and fails. With
    // only 3 "Default", taken is 0 but not defined, so layer 0 gives the name up and layer 3 gets
    // it.
    const int taken = table.Find(text);
    if (taken >= 0 && taken != n && defined[taken])
      file.Fail(JsonPointer(at, "name"), "layer name \"" + text + "\" is listed twice");
    if (taken >= 0 && taken != n) table.Define(taken, "");  // the built-in "Default" moves
    table.Define(n, text);
    defined[n] = true;
  }
  // This has to follow the whole layers loop, since the names in the pairs are looked up in the
  // finished table.
  auto never = root.find("neverMeet");
  if (never == root.end()) return;
  if (!never->is_array()) file.Fail("/neverMeet", "expected a list of layer pairs, got " + JsonKind(*never));
  for (size_t i = 0; i < never->size(); ++i) {
    const Json& pair = (*never)[i];
    const std::string at = JsonPointer("/neverMeet", i);
    if (!pair.is_array() || pair.size() != 2) file.Fail(at, "expected a pair of layer names, got " + pair.dump());
    int sides[2];
    for (size_t k = 0; k < 2; ++k) {
      const Json& side = pair[k];
      if (!side.is_string()) file.Fail(JsonPointer(at, k), "expected a layer name, got " + JsonKind(side));
      sides[k] = table.Find(side.get<std::string>());
      if (sides[k] < 0) file.Fail(JsonPointer(at, k), "unknown layer \"" + side.get<std::string>() + "\"");
    }
    table.SetMeet(sides[0], sides[1], false);
  }
}

}  // namespace

void ReadLayerTable(const std::filesystem::path& contentDir, LayerTable& table) {
  table.Clear();
  table.SetError({});
  std::error_code ec;
  // The error_code overload reports a failed file check as false instead of throwing, so that case
  // counts as having no file.
  if (contentDir.empty() || !std::filesystem::is_regular_file(contentDir / kFile, ec)) return;
  try {
    auto file = ContentFile::Read(contentDir, kFile);
    Fill(*file, table);
  } catch (const ContentError& e) {
    // Layers before the faulty entry are already in the table, so it is cleared again.
    table.Clear();
    table.SetError(e.what());
  }
}

}  // namespace prowl
