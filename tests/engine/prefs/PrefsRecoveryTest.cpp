// PrefsDatabase on a bad file: moved aside with a warning, a fresh store
// started; with no usable directory, a memory-only store and an error.
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace prowl::prefs_test {
namespace {

std::string Garbage(std::size_t size) {
  std::string out;
  const std::string pattern = "this is not an SQLite database \x01\x02\xff ";
  while (out.size() < size) out += pattern;
  out.resize(size);
  return out;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PrefsRecoveryTest : public PrefsTest {
 protected:
  // After a bad file was moved aside: one warning naming the file, the file
  // at prefs.db.corrupt-<n>, and a fresh store that works and persists.
  void ExpectMovedAsideAndFresh(PrefsDatabase& store, const std::string& reasonPart, int n = 1) {
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "" : warnings.front());
    EXPECT_TRUE(Contains(warnings[0], db().string())) << warnings[0];
    EXPECT_TRUE(Contains(warnings[0], reasonPart)) << warnings[0];
    const fs::path aside = db().string() + ".corrupt-" + std::to_string(n);
    EXPECT_TRUE(Contains(warnings[0], aside.string())) << warnings[0];
    EXPECT_TRUE(Present(aside));
    EXPECT_TRUE(Errors().empty());

    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.size(), 0u);
    store.SetInt("fresh", 77);
    store.SetString("text", "after recovery");
  }

  void ExpectFreshStorePersisted() {
    LogSink::Get().Clear();
    auto again = OpenStore();
    EXPECT_TRUE(again->persistent());
    EXPECT_EQ(again->GetInt("fresh"), 77);
    EXPECT_EQ(again->GetString("text"), "after recovery");
    EXPECT_TRUE(LogSink::Get().lines().empty());
  }
};

TEST_F(PrefsRecoveryTest, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
  fs::create_directories(dir_);
  const std::string garbage = Garbage(8192);
  WriteBytes(db(), garbage);
  WriteBytes(db().string() + "-wal", Garbage(100));  // its side files go along
  {
    auto store = OpenStore();
    ExpectMovedAsideAndFresh(*store, "not a database");
  }
  EXPECT_EQ(ReadBytes(db().string() + ".corrupt-1"), garbage);
  EXPECT_TRUE(Present(db().string() + ".corrupt-1-wal"));
  ExpectFreshStorePersisted();
}

TEST_F(PrefsRecoveryTest, ShortGarbageFileIsMovedAside) {
  fs::create_directories(dir_);
  WriteBytes(db(), "garbage!");
  {
    auto store = OpenStore();
    ExpectMovedAsideAndFresh(*store, "not a database");
  }
  ExpectFreshStorePersisted();
}

TEST_F(PrefsRecoveryTest, EachCorruptFileGetsItsOwnName) {
  fs::create_directories(dir_);
  WriteBytes(db(), Garbage(4096));
  OpenStore().reset();
  ASSERT_TRUE(Present(db().string() + ".corrupt-1"));
  WriteBytes(db(), Garbage(5000));
  LogSink::Get().Clear();
  {
    auto store = OpenStore();
    ExpectMovedAsideAndFresh(*store, "not a database", 2);
  }
  EXPECT_EQ(ReadBytes(db().string() + ".corrupt-2").size(), 5000u);
  ExpectFreshStorePersisted();
}

TEST_F(PrefsRecoveryTest, DamagedPagesFailTheCheckAndAreMovedAside) {
  {
    auto store = OpenStore();
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(50, 'a' + i % 26));
  }
  ASSERT_FALSE(Present(db().string() + "-wal"));  // checkpointed at close
  std::string bytes = ReadBytes(db());
  ASSERT_GT(bytes.size(), 3u * 4096u);
  // Keep the header page, wreck the b-tree page after it.
  for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
  WriteBytes(db(), bytes);
  {
    auto store = OpenStore();
    ExpectMovedAsideAndFresh(*store, "quick_check");
  }
  ExpectFreshStorePersisted();
}

TEST_F(PrefsRecoveryTest, UnusableSchemaIsMovedAside) {
  {
    auto store = OpenStore();
    store->SetInt("old", 1);
  }
  // Rename the value column in the stored CREATE TABLE text (same length, so
  // the file stays a well-formed database).
  std::string bytes = ReadBytes(db());
  const std::string column = "kind INTEGER NOT NULL, value)";
  const auto at = bytes.find(column);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, column.size(), "kind INTEGER NOT NULL, other)");
  WriteBytes(db(), bytes);
  {
    auto store = OpenStore();
    ExpectMovedAsideAndFresh(*store, "schema unusable");
  }
  ExpectFreshStorePersisted();
}

TEST_F(PrefsRecoveryTest, UnreadableFileIsMovedAside) {
  // A directory where the file should be cannot be opened as a database
  // (a permission test would not work when the tests run as root).
  fs::create_directories(db() / "inside");
  {
    auto store = OpenStore();
    ExpectMovedAsideAndFresh(*store, "cannot open");
  }
  EXPECT_TRUE(fs::is_directory(db().string() + ".corrupt-1"));
  ExpectFreshStorePersisted();
}

TEST_F(PrefsRecoveryTest, OrphanWalWithoutDatabaseIsMovedAside) {
  fs::create_directories(dir_);
  WriteBytes(db().string() + "-wal", Garbage(4096));
  auto store = OpenStore();
  EXPECT_TRUE(store->persistent());
  const auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(Contains(warnings[0], db().string())) << warnings[0];
  EXPECT_TRUE(Present(db().string() + ".corrupt-1-wal"));
  store->SetInt("fresh", 77);
  store->SetString("text", "after recovery");
  store.reset();
  ExpectFreshStorePersisted();
}

TEST_F(PrefsRecoveryTest, NoUsableDirectoryFallsBackToMemory) {
  // A regular file where the directory should be: nothing can be created.
  WriteBytes(dir_, "a file, not a directory");
  auto store = PrefsDatabase::Open(dir_ / "sub");
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->persistent());
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Contains(errors[0], "memory")) << errors[0];
  EXPECT_TRUE(Contains(errors[0], (dir_ / "sub").string())) << errors[0];

  // The game still runs: values live for the session.
  store->SetInt("k", 5);
  store->SetString("s", "v");
  EXPECT_EQ(store->GetInt("k"), 5);
  EXPECT_EQ(store->GetString("s"), "v");
  EXPECT_EQ(Errors().size(), 1u);  // no error per Set
}

}  // namespace
}  // namespace prowl::prefs_test
