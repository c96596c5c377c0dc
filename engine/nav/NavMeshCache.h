#pragma once
// The navmesh cache: built tiles kept in the user's data folder, one file
// per geometry-and-settings hash. A file is trusted only when its size, its
// magic, its hash and its checksum all agree; anything else reads as
// corrupt and is rebuilt by the caller.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/nav/NavMeshBuilder.h"

namespace prowl {

enum class NavCacheRead { Missing, Loaded, Corrupt };

std::filesystem::path NavCacheFile(const std::filesystem::path& dataDir, uint64_t hash);

// Writes through a temporary file and a rename, so a crash leaves either the
// old file or the whole new one. False (with why) when it cannot be written.
bool SaveNavCache(const std::filesystem::path& file, uint64_t hash, const NavBuildResult& build, std::string& why);

NavCacheRead LoadNavCache(const std::filesystem::path& file, uint64_t hash, NavBuildResult& out, std::string& why);

}  // namespace prowl
