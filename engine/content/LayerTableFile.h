#pragma once
// content/layers.json: the layer names and the pairs of layers that never
// meet.
//
//   { "layers": [ { "number": 0, "name": "Default" }, ... ],
//     "neverMeet": [ ["Enemy", "Enemy"], ... ] }
//
// Every pair not listed in "neverMeet" meets (triggers, contacts and the
// sweeps of a mover on one layer against colliders on the other).
#include <filesystem>

#include "engine/core/LayerTable.h"

namespace prowl {

// Fills table from contentDir/layers.json. No file: the table keeps only
// "Default". A fault leaves "Default" only and sets table.error() to
// "layers.json: <JSON pointer>: <what>".
void ReadLayerTable(const std::filesystem::path& contentDir, LayerTable& table);

}  // namespace prowl
