/*
 * Flattens a built navmesh into one byte buffer and parses it back. SaveNavCache fills a Writer
 * with header and tiles, appends a checksum of all that, then puts the buffer on disk.
 * LoadNavCache checks the raw bytes first, then walks them with a bounds-checked Reader. Both
 * sides must keep the same field order and widths.
 */
#include "engine/nav/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace prowl {

namespace {

// Compared over all eight bytes, with no terminator. Change it whenever the layout changes, or
// older files with a valid checksum would be parsed by the new rules.
constexpr char kMagic[8] = {'P', 'R', 'N', 'A', 'V', 'C', '0', '1'};
constexpr uintmax_t kMaxFileBytes = 1ull << 30;  // far above any real level

// Each byte is xored in before the multiply, so order counts as well as value; overflow wraps
// modulo 2^64. Changing either constant makes existing files read as corrupt.
uint64_t Checksum(const unsigned char* p, size_t n) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

class Writer {
 public:
  // Appends the value's memory as it is, in native byte order, so callers cast integers to
  // fixed-width types first.
  template <class T>
  void Put(const T& v) {
    const auto* b = reinterpret_cast<const unsigned char*>(&v);
    bytes.insert(bytes.end(), b, b + sizeof v);
  }
  void Raw(const unsigned char* p, size_t n) { bytes.insert(bytes.end(), p, p + n); }
  std::vector<unsigned char> bytes;
};

// Borrows the buffer, which must outlive it. at_ never passes n_, so n_ - at_ cannot wrap: with 2
// bytes left, a 4-byte Get returns false and moves nothing.
class Reader {
 public:
  Reader(const unsigned char* p, size_t n) : p_(p), n_(n) {}
  template <class T>
  bool Get(T& v) {
    if (n_ - at_ < sizeof v) return false;
    std::memcpy(&v, p_ + at_, sizeof v);
    at_ += sizeof v;
    return true;
  }
  const unsigned char* Take(size_t n) {
    if (n_ - at_ < n) return nullptr;
    const unsigned char* r = p_ + at_;
    at_ += n;
    return r;
  }
  size_t left() const { return n_ - at_; }

 private:
  const unsigned char* p_;
  size_t n_;
  size_t at_ = 0;
};

}  // namespace

// Zero-padded hex keeps names the same length: hash 255 gives 00000000000000ff.navmesh, 24
// characters plus the terminator.
std::filesystem::path NavCacheFile(const std::filesystem::path& dataDir, uint64_t hash) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(hash));
  return dataDir / "navmesh" / name;
}

// The header takes 44 bytes, each tile 12 plus its data, the checksum 8: a single 1000-byte tile
// makes a 1064-byte file.
bool SaveNavCache(const std::filesystem::path& file, uint64_t hash, const NavBuildResult& build, std::string& why) {
  Writer w;
  w.Raw(reinterpret_cast<const unsigned char*>(kMagic), sizeof kMagic);
  w.Put(hash);
  w.Put(build.origin.x);
  w.Put(build.origin.y);
  w.Put(build.origin.z);
  w.Put(build.tileWorldSize);
  w.Put(static_cast<int32_t>(build.tilesX));
  w.Put(static_cast<int32_t>(build.tilesZ));
  w.Put(static_cast<uint32_t>(build.tiles.size()));
  for (const NavTileData& t : build.tiles) {
    w.Put(static_cast<int32_t>(t.tx));
    w.Put(static_cast<int32_t>(t.tz));
    w.Put(static_cast<uint32_t>(t.size));
    w.Raw(t.data, static_cast<size_t>(t.size));
  }
  w.Put(Checksum(w.bytes.data(), w.bytes.size()));

  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    why = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
    // A failed open or write leaves the stream failed, so this one test covers them too. The
    // enclosing block closes the file before the rename.
    if (!out.flush()) {
      why = "cannot write " + temp.string();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    why = "cannot rename " + temp.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

NavCacheRead LoadNavCache(const std::filesystem::path& file, uint64_t hash, NavBuildResult& out, std::string& why) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  // A status error also counts as Missing, and why is left untouched.
  if (ec || !std::filesystem::exists(status)) return NavCacheRead::Missing;
  if (!std::filesystem::is_regular_file(status)) {
    why = "not a regular file";
    return NavCacheRead::Corrupt;
  }
  const uintmax_t size = std::filesystem::file_size(file, ec);
  // The minimum is magic, hash and checksum, 24 bytes, so the subtractions below cannot wrap.
  if (ec || size > kMaxFileBytes || size < sizeof kMagic + sizeof(uint64_t) * 2) {
    why = "bad size";
    return NavCacheRead::Corrupt;
  }
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  {
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
      why = "cannot read";
      return NavCacheRead::Corrupt;
    }
  }
  const size_t body = bytes.size() - sizeof(uint64_t);
  uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + body, sizeof stored);
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    why = "not a navmesh cache";
    return NavCacheRead::Corrupt;
  }
  if (Checksum(bytes.data(), body) != stored) {
    why = "checksum mismatch (truncated or damaged)";
    return NavCacheRead::Corrupt;
  }
  Reader r(bytes.data() + sizeof kMagic, body - sizeof kMagic);
  uint64_t fileHash = 0;
  int32_t tilesX = 0, tilesZ = 0;
  uint32_t count = 0;
  NavBuildResult result;
  if (!r.Get(fileHash) || !r.Get(result.origin.x) || !r.Get(result.origin.y) || !r.Get(result.origin.z) ||
      !r.Get(result.tileWorldSize) || !r.Get(tilesX) || !r.Get(tilesZ) || !r.Get(count)) {
    why = "truncated header";
    return NavCacheRead::Corrupt;
  }
  if (fileHash != hash) {
    why = "made for other geometry";
    return NavCacheRead::Corrupt;
  }
  // The product is taken in 64 bits and capped at 1048576, so the 32-bit one after it cannot
  // overflow. count may be smaller, since tiles without walkable ground are left out.
  if (tilesX <= 0 || tilesZ <= 0 || static_cast<int64_t>(tilesX) * tilesZ > (1 << 20) ||
      count > static_cast<uint32_t>(tilesX * tilesZ)) {
    why = "bad tile layout";
    return NavCacheRead::Corrupt;
  }
  result.tilesX = tilesX;
  result.tilesZ = tilesZ;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t tx = 0, tz = 0;
    uint32_t n = 0;
    // These bounds guarantee that Take succeeds and that a whole dtMeshHeader can be copied from
    // src.
    if (!r.Get(tx) || !r.Get(tz) || !r.Get(n) || n < sizeof(dtMeshHeader) || n > r.left()) {
      why = "truncated tile";
      return NavCacheRead::Corrupt;
    }
    const unsigned char* src = r.Take(n);
    // Copied out because src may not be aligned for the struct. Detour's y is the grid's z.
    dtMeshHeader header;
    std::memcpy(&header, src, sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION || header.x != tx ||
        header.y != tz || tx < 0 || tz < 0 || tx >= tilesX || tz >= tilesZ) {
      why = "bad tile header";
      return NavCacheRead::Corrupt;
    }
    NavTileData tile;
    tile.tx = tx;
    tile.tz = tz;
    tile.size = static_cast<int>(n);
    tile.data = static_cast<unsigned char*>(dtAlloc(n, DT_ALLOC_PERM));
    std::memcpy(tile.data, src, n);
    result.tiles.push_back(std::move(tile));
  }
  if (r.left() != 0) {
    why = "trailing bytes";
    return NavCacheRead::Corrupt;
  }
  // Assigned only after every check, so a failed load leaves out as it was.
  out = std::move(result);
  return NavCacheRead::Loaded;
}

}  // namespace prowl
