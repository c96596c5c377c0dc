// PrefsDatabase under hostile files: a store it may read but not write (a
// read-only file, a read-only folder, another copy holding the lock) is
// loaded and never moved; a FIFO or directory among its files is moved
// aside without blocking.
//
// Permissions do not stop root, so the read-only cases run in a child
// process switched to the user nobody when the tests run as root.
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <functional>
#include <map>
#include <sstream>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace prowl::prefs_test {
namespace {

constexpr int kKeys = 3001;
constexpr uid_t kNobody = 65534;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What a store looked like after Open, gathered where it ran (maybe a child
// process) and handed back as text.
using Report = std::map<std::string, std::string>;

std::string Encode(const Report& r) {
  std::string out;
  for (const auto& [k, v] : r) out += k + "=" + v + "\n";
  return out;
}

Report Decode(const std::string& text) {
  Report r;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) r[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return r;
}

// Runs fn as a user file permissions apply to: in a forked child as nobody
// when this runs as root, else here.
Report AsNormalUser(const std::function<Report()>& fn) {
  if (::geteuid() != 0) return fn();
  int fds[2];
  if (::pipe(fds) != 0) return {{"failure", "pipe"}};
  const pid_t pid = ::fork();
  if (pid < 0) return {{"failure", "fork"}};
  if (pid == 0) {
    ::close(fds[0]);
    Report r;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      r["failure"] = "cannot switch to nobody";
    } else {
      r = fn();
    }
    const std::string text = Encode(r);
    for (size_t at = 0; at < text.size();) {
      const ssize_t n = ::write(fds[1], text.data() + at, text.size() - at);
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return {{"failure", "child died"}};
  return Decode(text);
}

class PrefsHostileTest : public PrefsTest {
 protected:
  void TearDown() override {
    // Give the folder back to this user so it can be removed.
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    PrefsTest::TearDown();
  }

  // A store of kKeys keys, closed (so checkpointed into prefs.db alone).
  void WriteStore() {
    auto store = OpenStore();
    ASSERT_TRUE(store->persistent());
    for (int i = 0; i < kKeys; ++i) store->SetInt("level." + std::to_string(i), i * 7);
    store->SetString("name", "Amur");
  }

  // Opens the store, reads it, Sets one key, and describes what it saw.
  Report OpenAndDescribe() const {
    LogSink::Get().Clear();
    auto store = PrefsDatabase::Open(dir_);
    Report r;
    r["persistent"] = store->persistent() ? "1" : "0";
    r["size"] = std::to_string(store->size());
    r["level.3000"] = std::to_string(store->GetInt("level.3000", -1));
    r["name"] = store->GetString("name");
    store->SetInt("level.3000", 1);
    store->SetString("new", "in memory");
    r["afterSet"] = std::to_string(store->GetInt("level.3000")) + "," + store->GetString("new");
    const auto warnings = Warnings();
    const auto errors = Errors();
    r["warnings"] = std::to_string(warnings.size());
    r["errors"] = std::to_string(errors.size());
    r["warning"] = warnings.empty() ? "" : warnings.front();
    r["error"] = errors.empty() ? "" : errors.front();
    return r;
  }

  std::vector<std::string> CorruptCopies() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (Contains(entry.path().filename().string(), ".corrupt-")) out.push_back(entry.path().filename().string());
    return out;
  }

  // The intact file is untouched, and with write access back it opens whole.
  void ExpectKeptIntact(const std::string& bytesBefore) {
    EXPECT_TRUE(ReadBytes(db()) == bytesBefore) << "prefs.db was changed";
    EXPECT_TRUE(CorruptCopies().empty());
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(db(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    LogSink::Get().Clear();
    auto again = OpenStore();
    EXPECT_TRUE(again->persistent());
    EXPECT_EQ(again->size(), static_cast<size_t>(kKeys + 1));
    EXPECT_EQ(again->GetInt("level.3000"), 21000);
    EXPECT_TRUE(LogSink::Get().lines().empty());
  }
};

// Who can write what: a read-only file in a folder the user may write, and a
// writable file in a read-only folder.
struct ReadOnlyCase {
  const char* name;
  bool fileWritable;
  bool folderWritable;
};

class PrefsReadOnlyTest : public PrefsHostileTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(PrefsReadOnlyTest, IntactStoreIsLoadedInMemoryAndNeverMoved) {
  const ReadOnlyCase c = GetParam();
  WriteStore();
  const std::string before = ReadBytes(db());
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(Present(db().string() + "-wal"));

  fs::permissions(db(), c.fileWritable ? fs::perms(0666) : fs::perms(0444));
  fs::permissions(dir_, c.folderWritable ? fs::perms(0777) : fs::perms(0555));
  const Report r = AsNormalUser([&] { return OpenAndDescribe(); });

  ASSERT_EQ(r.count("failure"), 0u) << r.at("failure");
  EXPECT_EQ(r.at("persistent"), "0");
  EXPECT_EQ(r.at("size"), std::to_string(kKeys + 1));
  EXPECT_EQ(r.at("level.3000"), "21000");
  EXPECT_EQ(r.at("name"), "Amur");
  EXPECT_EQ(r.at("afterSet"), "1,in memory");
  // Said once, at open; no error per Set.
  EXPECT_EQ(r.at("warnings"), "1");
  EXPECT_EQ(r.at("errors"), "0") << r.at("error");
  EXPECT_TRUE(Contains(r.at("warning"), db().string())) << r.at("warning");
  EXPECT_TRUE(Contains(r.at("warning"), "read-only")) << r.at("warning");
  EXPECT_TRUE(Contains(r.at("warning"), "memory")) << r.at("warning");
  ExpectKeptIntact(before);
}

INSTANTIATE_TEST_SUITE_P(Permissions, PrefsReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFile", false, true},
                                           ReadOnlyCase{"ReadOnlyFileAndFolder", false, false},
                                           ReadOnlyCase{"ReadOnlyFolder", true, false}),
                         [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.name; });

// Keys still in the -wal (the game was killed before a checkpoint) are
// read too, though nothing here may write the folder.
TEST_F(PrefsHostileTest, ReadOnlyFolderStillReadsKeysInTheWal) {
  WriteStore();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto store = PrefsDatabase::Open(dir_);
    store->SetInt("level.3000", 99);
    store->SetString("late", "only in the wal");
    ::_exit(store->persistent() ? 0 : 1);  // killed: no close, no checkpoint
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(Present(db().string() + "-wal"));
  const std::string wal = ReadBytes(db().string() + "-wal");

  fs::permissions(db(), fs::perms(0444));
  fs::permissions(db().string() + "-wal", fs::perms(0444));
  fs::permissions(dir_, fs::perms(0555));
  const Report r = AsNormalUser([&] {
    Report out = OpenAndDescribe();
    auto again = PrefsDatabase::Open(dir_);
    out["late"] = again->GetString("late");
    return out;
  });
  ASSERT_EQ(r.count("failure"), 0u) << r.at("failure");
  EXPECT_EQ(r.at("persistent"), "0");
  EXPECT_EQ(r.at("level.3000"), "99");
  EXPECT_EQ(r.at("late"), "only in the wal");
  EXPECT_EQ(r.at("warnings"), "1") << r.at("warning");
  EXPECT_EQ(r.at("errors"), "0") << r.at("error");
  EXPECT_TRUE(ReadBytes(db().string() + "-wal") == wal) << "the -wal was changed";
  EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(PrefsHostileTest, UnreadableFileIsLeftWhereItIs) {
  WriteStore();
  const std::string before = ReadBytes(db());
  fs::permissions(db(), fs::perms::none);
  const Report r = AsNormalUser([&] { return OpenAndDescribe(); });
  ASSERT_EQ(r.count("failure"), 0u) << r.at("failure");
  EXPECT_EQ(r.at("persistent"), "0");
  EXPECT_EQ(r.at("level.3000"), "-1");
  EXPECT_EQ(r.at("errors"), "1");
  EXPECT_TRUE(Contains(r.at("error"), db().string())) << r.at("error");
  EXPECT_TRUE(Contains(r.at("error"), "memory")) << r.at("error");
  ExpectKeptIntact(before);
}

// A second connection holds the file's lock the way another running copy
// in exclusive locking mode would: the store waits out its busy timeout,
// then reads what is there.
TEST_F(PrefsHostileTest, StoreLockedByAnotherConnectionIsLoadedReadOnly) {
  WriteStore();
  const std::string before = ReadBytes(db());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(db().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                "UPDATE prefs SET value = value WHERE key = 'name'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(other);

  const Report r = OpenAndDescribe();
  EXPECT_EQ(r.at("persistent"), "0");
  EXPECT_EQ(r.at("size"), std::to_string(kKeys + 1));
  EXPECT_EQ(r.at("level.3000"), "21000");
  EXPECT_EQ(r.at("afterSet"), "1,in memory");
  EXPECT_EQ(r.at("warnings"), "1");
  EXPECT_EQ(r.at("errors"), "0") << r.at("error");
  EXPECT_TRUE(Contains(r.at("warning"), "in use by another running copy")) << r.at("warning");
  EXPECT_TRUE(Contains(r.at("warning"), "read-only")) << r.at("warning");

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  ExpectKeptIntact(before);
}

// A FIFO blocks whoever opens it to read; a directory -shm fails every Set.
struct OddFileCase {
  const char* name;
  const char* suffix;  // "" for prefs.db itself
  bool fifo;           // else a directory
};

class PrefsOddFileTest : public PrefsHostileTest, public ::testing::WithParamInterface<OddFileCase> {};

TEST_P(PrefsOddFileTest, IsReportedAtOpenAndMovedAside) {
  const OddFileCase c = GetParam();
  WriteStore();
  const fs::path odd = db().string() + c.suffix;
  if (std::string(c.suffix).empty()) fs::remove(db());
  if (c.fifo) {
    ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0);
  } else {
    fs::create_directories(odd / "inside");
  }

  LogSink::Get().Clear();
  auto store = OpenStore();
  const auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(Contains(warnings[0], odd.filename().string() + " is a " + (c.fifo ? "FIFO" : "directory")))
      << warnings[0];
  EXPECT_TRUE(Contains(warnings[0], db().string() + ".corrupt-1")) << warnings[0];
  EXPECT_TRUE(Errors().empty());
  const fs::path aside = db().string() + ".corrupt-1" + c.suffix;
  EXPECT_EQ(fs::symlink_status(aside).type(), c.fifo ? fs::file_type::fifo : fs::file_type::directory);

  // A fresh store that really saves.
  ASSERT_TRUE(store->persistent());
  EXPECT_EQ(store->size(), 0u);
  store->SetInt("fresh", 5);
  EXPECT_TRUE(Errors().empty());
  store.reset();
  auto again = OpenStore();
  EXPECT_TRUE(again->persistent());
  EXPECT_EQ(again->GetInt("fresh"), 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsOddFileTest,
                         ::testing::Values(OddFileCase{"FifoDatabase", "", true},
                                           OddFileCase{"FifoWal", "-wal", true},
                                           OddFileCase{"DirectoryShm", "-shm", false},
                                           OddFileCase{"DirectoryWal", "-wal", false}),
                         [](const ::testing::TestParamInfo<OddFileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace prowl::prefs_test
