#pragma once
// The saved-keys store behind platform/prefs.h, kept in an SQLite file.
//
// Every key is loaded into memory when the store opens, so reads never touch
// SQLite. Every Set writes through to the file (one upsert, one transaction)
// before it returns and then updates memory. A key holds one value of one
// type (int, float or string); reading it as another type yields the default.
//
// Not thread-safe: use it from the thread that runs the engine (as the log).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace prowl {

class PrefsDatabase {
 public:
  // Opens or creates <directory>/prefs.db, creating the directory. Never
  // throws and never returns null: a file that is corrupt, or is no regular
  // file (nor are its -wal, -shm, -journal), is moved aside (to
  // prefs.db.corrupt-<n>, with its -wal and -shm) with a warning on the log
  // and a fresh store is started. An intact file that cannot be written (a
  // read-only file or folder, another running copy holding the lock after
  // a wait) is never moved: its keys are loaded and the store keeps changes
  // in memory only, said once by a warning. If no file store can be opened
  // at all, the store lives in memory only (an error is logged).
  static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& directory);
  // A store that keeps its values in memory only (for tests and tools).
  static std::unique_ptr<PrefsDatabase> OpenInMemory();

  // The store the free functions of platform/prefs.h use (set by the engine).
  // A store clears this when it is destroyed while current.
  static PrefsDatabase* Current();
  static void SetCurrent(PrefsDatabase* store);

  // $PROWL_DATA_DIR if set and non-empty, else $XDG_DATA_HOME/prowl, else
  // $HOME/.local/share/prowl (else a relative "prowl-data" as a last resort).
  static std::filesystem::path DefaultDirectory();

  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // The stored string without a copy, or null when the key holds no string.
  // Valid until that key is set again or the store is destroyed.
  const std::string* FindString(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // True when Sets reach a file; false for a memory-only store.
  bool persistent() const { return sql_ != nullptr; }
  // The database file (empty for a memory-only store).
  const std::filesystem::path& file() const { return file_; }
  std::size_t size() const { return values_.size(); }

 private:
  struct Sql;  // SQLite handles, defined in the .cpp.
  using Value = std::variant<int, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  PrefsDatabase();
  void Store(std::string_view key, Value value);
  bool Write(std::string_view key, const Value& value);

  std::unique_ptr<Sql> sql_;
  std::filesystem::path file_;
  Map values_;
};

}  // namespace prowl
