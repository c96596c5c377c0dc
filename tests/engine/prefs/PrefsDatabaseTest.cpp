// PrefsDatabase: defaults, typed values, persistence, awkward keys, the
// free functions of platform/prefs.h and the default directory.
#include <cmath>
#include <limits>

#include "platform/prefs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace prowl::prefs_test {
namespace {

// Checks the preference store from the outside: each test writes through a PrefsDatabase or the
// PrefsStore free functions, then reads back what it expects. Tests of persistence hold the first
// store in an inner block, so it is destroyed at the closing brace and the second store must get
// its values from the file. The free functions act on whichever store was last passed to
// SetCurrent, a process-wide setting that the tests share. Many tests end by checking the captured
// log, so an unexpected warning or error fails them even when the values are right.
TEST_F(PrefsTest, MissingKeysReadDefaults) {
  auto store = OpenStore();
  ASSERT_TRUE(store->persistent());
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetFloat("missing"), 0.0f);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_EQ(store->GetInt("missing", 42), 42);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
  EXPECT_EQ(store->FindString("missing"), nullptr);
  // Reads must not insert: after all the lookups above the store is still empty.
  EXPECT_EQ(store->size(), 0u);

  PrefsDatabase::SetCurrent(store.get());
  EXPECT_EQ(PrefsStore::GetInt("missing"), 0);
  EXPECT_EQ(PrefsStore::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PrefsStore::GetString("missing"), "");
  EXPECT_EQ(PrefsStore::GetInt("missing", -7), -7);
  EXPECT_EQ(PrefsStore::GetFloat("missing", -1.25f), -1.25f);
  EXPECT_EQ(PrefsStore::GetString("missing", "dflt"), "dflt");
  // A miss is an ordinary result, so no line of any level may be logged for it.
  EXPECT_TRUE(LogSink::Get().lines().empty());
}

TEST_F(PrefsTest, ValuesPersistAcrossCloseAndReopen) {
  // The explicit length 3 keeps the embedded NUL; built from the bare literal, the string would
  // end after "a".
  const std::string withNul("a\0b", 3);
  const std::string longText(100000, 'z');
  {
    auto store = OpenStore();
    store->SetInt("int", 12345);
    store->SetInt("negative", -99);
    store->SetInt("max", std::numeric_limits<int>::max());
    store->SetInt("min", std::numeric_limits<int>::min());
    store->SetFloat("float", 3.25f);
    // The smallest positive float turns into 0 if any step on the way to the file and back flushes
    // denormals.
    store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->SetFloat("inf", -std::numeric_limits<float>::infinity());
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("negzero", -0.0f);
    // One third has no exact binary form, so a round trip through text with too few digits would
    // come back as a different float.
    store->SetFloat("third", 1.0f / 3.0f);
    store->SetString("string", "hello");
    store->SetString("empty", "");
    store->SetString("utf8", "caf\xC3\xA9 \xE2\x9C\x93");
    store->SetString("nul", withNul);
    store->SetString("long", longText);
    store->SetInt("overwritten", 1);
    store->SetInt("overwritten", 2);
    EXPECT_EQ(store->GetInt("overwritten"), 2);
  }
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("int"), 12345);
  EXPECT_EQ(store->GetInt("negative"), -99);
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store->GetFloat("float"), 3.25f);
  EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
  // NaN compares unequal even to itself, hence isnan. The default of 1.0f makes a lost key fail
  // here.
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
  // -0.0f == 0.0f holds, so this line proves only that the key was found; the signbit check below
  // proves that the sign was kept.
  EXPECT_EQ(store->GetFloat("negzero", 1.0f), 0.0f);
  EXPECT_TRUE(std::signbit(store->GetFloat("negzero", 1.0f)));
  EXPECT_EQ(store->GetFloat("third"), 1.0f / 3.0f);
  EXPECT_EQ(store->GetString("string"), "hello");
  // A stored empty string is a value, not a missing key, so the default must not appear.
  EXPECT_EQ(store->GetString("empty", "not this"), "");
  EXPECT_EQ(store->GetString("utf8"), "caf\xC3\xA9 \xE2\x9C\x93");
  EXPECT_EQ(store->GetString("nul"), withNul);
  EXPECT_EQ(store->GetString("long"), longText);
  EXPECT_EQ(store->GetInt("overwritten"), 2);
  // 17 set calls on 16 distinct keys: the second write to "overwritten" replaces the first one's
  // entry.
  EXPECT_EQ(store->size(), 16u);
  EXPECT_TRUE(Warnings().empty());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefsTest, TypeMismatchReadsDefault) {
  {
    auto store = OpenStore();
    store->SetInt("i", 5);
    store->SetFloat("f", 1.5f);
    store->SetString("s", "7");
    store->SetString("changes", "text");
    store->SetInt("changes", 9);  // a key holds one value of one type

    // Numbers are not converted between types: the stored int 5 reads as the float default 0.0f,
    // not 5.0f.
    EXPECT_EQ(store->GetFloat("i"), 0.0f);
    EXPECT_EQ(store->GetFloat("i", 2.0f), 2.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", 3), 3);
    EXPECT_EQ(store->GetString("f"), "");
    // Strings are not parsed either: "7" gives 0, not 7.
    EXPECT_EQ(store->GetInt("s"), 0);
    EXPECT_EQ(store->GetFloat("s", 4.0f), 4.0f);
    EXPECT_EQ(store->FindString("i"), nullptr);
    EXPECT_EQ(store->GetInt("changes"), 9);
    EXPECT_EQ(store->GetString("changes", "gone"), "gone");
  }
  // The type has to survive in the file along with the value, so the mismatches are checked again
  // after a reopen.
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("i"), 5);
  EXPECT_EQ(store->GetFloat("i", 2.0f), 2.0f);
  EXPECT_EQ(store->GetFloat("f"), 1.5f);
  EXPECT_EQ(store->GetInt("f", 3), 3);
  EXPECT_EQ(store->GetString("s"), "7");
  EXPECT_EQ(store->GetInt("s", 1), 1);
  EXPECT_EQ(store->GetInt("changes"), 9);
  EXPECT_EQ(store->GetString("changes", "gone"), "gone");
}

TEST_F(PrefsTest, KeysAndValuesWithQuotesAndSqlRoundTrip) {
  const std::vector<std::string> keys = {
      "it's",
      "\"double\"",
      "'); DROP TABLE prefs; --",
      "x' OR '1'='1",
      "key\"; DELETE FROM prefs WHERE 1; --",
      "?1",
      ":name",
      "%_*",
      "back\\slash",
      "",
      "new\nline",
      "\xE2\x9C\x93 ascii-not",
  };
  {
    auto store = OpenStore();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // Each value contains its own key, so swapped or merged entries show up. The key "?1", for
      // example, stores "v?1'); DROP TABLE prefs; --".
      store->SetString(keys[i], "v" + keys[i] + "'); DROP TABLE prefs; --");
    }
    store->SetInt("plain", 1);
  }
  auto store = OpenStore();
  // 12 awkward keys plus "plain" make 13. The empty string counts as a key like the others.
  EXPECT_EQ(store->size(), keys.size() + 1);
  for (const auto& key : keys) {
    EXPECT_EQ(store->GetString(key), "v" + key + "'); DROP TABLE prefs; --") << key;
  }
  EXPECT_EQ(store->GetInt("plain"), 1);
  EXPECT_TRUE(Warnings().empty());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefsTest, FileIsInWalMode) {
  {
    auto store = OpenStore();
    store->SetInt("k", 1);
    // Committed but not checkpointed: the WAL holds the write.
    EXPECT_TRUE(Present(db().string() + "-wal"));
    EXPECT_EQ(store->file(), db());
  }
  const std::string header = ReadBytes(db());
  // An assertion rather than an expectation: it ends the test on a short file, before the substr
  // and index reads below.
  ASSERT_GE(header.size(), 100u);
  // The magic is 16 bytes including its trailing NUL, so the length is given explicitly.
  EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
  // Bytes 18 and 19 (file format write/read version) are 2 in WAL mode.
  EXPECT_EQ(header[18], 2);
  EXPECT_EQ(header[19], 2);
}

TEST_F(PrefsTest, FreeFunctionsWithNoStoreReturnDefaultsAndLogOnSet) {
  // Precondition: a store left current by another test would accept the writes below and no error
  // would be logged.
  ASSERT_EQ(PrefsDatabase::Current(), nullptr);
  EXPECT_EQ(PrefsStore::GetInt("k", 3), 3);
  EXPECT_EQ(PrefsStore::GetFloat("k", 0.5f), 0.5f);
  EXPECT_EQ(PrefsStore::GetString("k", "d"), "d");
  EXPECT_TRUE(Errors().empty());

  PrefsStore::SetInt("k", 1);
  PrefsStore::SetFloat("k", 1.0f);
  PrefsStore::SetString("k", "v");
  const auto errors = Errors();
  // One error for each of the three setters; the getters above logged none.
  ASSERT_EQ(errors.size(), 3u);
  for (const auto& e : errors) EXPECT_EQ(e, "PrefsStore used with no store open");
  EXPECT_EQ(PrefsStore::GetInt("k", 3), 3);
}

TEST_F(PrefsTest, FreeFunctionsForwardToTheCurrentStore) {
  {
    auto store = OpenStore();
    // SetCurrent gets a raw pointer while the local variable keeps ownership, so the store must
    // not remain current after this block.
    PrefsDatabase::SetCurrent(store.get());
    EXPECT_EQ(PrefsDatabase::Current(), store.get());
    PrefsStore::SetInt("level", 4);
    PrefsStore::SetFloat("volume", 0.75f);
    PrefsStore::SetString("name", "Kit");
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_EQ(PrefsStore::GetInt("level"), 4);
    EXPECT_EQ(PrefsStore::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PrefsStore::GetString("name"), "Kit");
    // "name" holds a string, so the rule against converting types applies through the free
    // functions too.
    EXPECT_EQ(PrefsStore::GetInt("name", 8), 8);
  }
  // Destroying the current store clears Current().
  EXPECT_EQ(PrefsDatabase::Current(), nullptr);
  EXPECT_EQ(PrefsStore::GetInt("level", -1), -1);

  auto store = OpenStore();
  PrefsDatabase::SetCurrent(store.get());
  EXPECT_EQ(PrefsStore::GetInt("level"), 4);
  EXPECT_EQ(PrefsStore::GetFloat("volume"), 0.75f);
  EXPECT_EQ(PrefsStore::GetString("name"), "Kit");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefsTest, InMemoryStoreWorksWithoutAFile) {
  auto store = PrefsDatabase::OpenInMemory();
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(store->file().empty());
  store->SetInt("a", 1);
  store->SetString("b", "two");
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_EQ(store->GetString("b"), "two");
  // An in-memory store must leave the disk alone, down to not creating the directory.
  EXPECT_FALSE(Present(dir_));
  EXPECT_TRUE(LogSink::Get().lines().empty());
}

TEST_F(PrefsTest, OpenCreatesNestedDirectories) {
  const fs::path nested = dir_ / "a" / "b";
  {
    auto store = PrefsDatabase::Open(nested);
    ASSERT_TRUE(store->persistent());
    store->SetInt("k", 11);
  }
  EXPECT_TRUE(Present(nested / "prefs.db"));
  // The temporary store lives until the end of the full expression, so the value is read before
  // the store closes.
  EXPECT_EQ(PrefsDatabase::Open(nested)->GetInt("k"), 11);
}

TEST_F(PrefsTest, DefaultDirectoryHonoursProwlDataDirThenXdgThenHome) {
  // Set for the whole test so that the last fallback gives a known path on any machine.
  ScopedEnv home("HOME", "/home/tester");
  {
    ScopedEnv prowl("PROWL_DATA_DIR", "/data/prowl-here");
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    // PROWL_DATA_DIR is used exactly as given, whereas the XDG and HOME paths get a "prowl"
    // directory appended.
    EXPECT_EQ(PrefsDatabase::DefaultDirectory(), fs::path("/data/prowl-here"));
  }
  {
    ScopedEnv prowl("PROWL_DATA_DIR", "");  // empty counts as unset
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(PrefsDatabase::DefaultDirectory(), fs::path("/xdg/prowl"));
  }
  {
    ScopedEnv prowl("PROWL_DATA_DIR", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(PrefsDatabase::DefaultDirectory(), fs::path("/xdg/prowl"));
  }
  {
    ScopedEnv prowl("PROWL_DATA_DIR", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(PrefsDatabase::DefaultDirectory(), fs::path("/home/tester/.local/share/prowl"));
  }
  {
    ScopedEnv prowl("PROWL_DATA_DIR", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", "");
    EXPECT_EQ(PrefsDatabase::DefaultDirectory(), fs::path("/home/tester/.local/share/prowl"));
  }
  {
    // The XDG base directory spec: a relative path is invalid and ignored.
    ScopedEnv prowl("PROWL_DATA_DIR", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");
    // The relative value is skipped in favour of HOME, not resolved against the working directory.
    EXPECT_EQ(PrefsDatabase::DefaultDirectory(), fs::path("/home/tester/.local/share/prowl"));
  }
}

TEST_F(PrefsTest, ScopedEnvRestoresTheEnvironment) {
  const char* before = std::getenv("PROWL_DATA_DIR");
  // Copied at once because a later change to the environment may invalidate the pointer from
  // getenv. The optional keeps an unset variable distinct from an empty one.
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  {
    ScopedEnv prowl("PROWL_DATA_DIR", "/tmp/x");
    EXPECT_STREQ(std::getenv("PROWL_DATA_DIR"), "/tmp/x");
  }
  const char* after = std::getenv("PROWL_DATA_DIR");
  EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt, saved);
}

}  // namespace
}  // namespace prowl::prefs_test
