// Content files that are not what they seem: directories and FIFOs where a
// file should be, a build order naming scenes that are not there, pointers
// too long for one line. Each fails with a message naming the file, and
// nothing blocks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/content/BuildOrder.h"
#include "engine/content/ContentFile.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

namespace fs = std::filesystem;

// Gives each test a temporary directory and ways to fill it; no engine is started. The helpers are
// public because the lambdas in kBuildOrderCases call them from outside the class.
class HostileContentTest : public ::testing::Test {
 public:
  void SetUp() override { dir_ = test::MakeTempDir("prowl-hostile-content"); }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& rel, const std::string& text) {
    // ofstream does not create directories, so the parents have to exist first.
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel) << text;
  }
  void Fifo(const std::string& rel) {
    fs::create_directories((dir_ / rel).parent_path());
    // Opening a FIFO for reading normally waits until something opens it for writing. Nothing here
    // does, so a reader that opens it without looking at the file type would hang the test.
    ASSERT_EQ(::mkfifo((dir_ / rel).c_str(), 0600), 0);
  }
  // The path itself becomes a directory despite its .json ending, and it gets a child so that it
  // is not empty.
  void Directory(const std::string& rel) { fs::create_directories(dir_ / rel / "inside"); }

 protected:
  fs::path dir_;
};

// Start and end are compared separately because the text between them can hold the temporary
// directory's path, which the table cannot know. Messages without that path stand whole in
// errorStart.
struct BuildOrderCase {
  const char* name;
  std::function<void(HostileContentTest&)> make;
  std::string errorStart;  // empty: the order reads
  std::string errorEnd;
};

class BuildOrderCases : public HostileContentTest, public ::testing::WithParamInterface<BuildOrderCase> {};

TEST_P(BuildOrderCases, FaultsNameBuildJson) {
  const BuildOrderCase& c = GetParam();
  // The files are made here, since dir_ is set by SetUp, long after the table was built.
  c.make(*this);
  const BuildOrder order = BuildOrder::Read(dir_);
  if (c.errorStart.empty()) {
    EXPECT_EQ(order.error(), "");
    EXPECT_EQ(order.scenes(), (std::vector<std::string>{"Home", "Away"}));
    return;
  }
  // One fault empties the whole list: in SceneWithNoFile, Home is a good entry beside Ghost, yet
  // it is not returned either.
  EXPECT_TRUE(order.scenes().empty());
  EXPECT_TRUE(order.error().starts_with(c.errorStart)) << order.error();
  EXPECT_TRUE(order.error().ends_with(c.errorEnd)) << order.error();
}

const BuildOrderCase kBuildOrderCases[] = {
    {"Valid",
     [](HostileContentTest& t) {
       t.Write("build.json", R"({ "scenes": ["Home", "Away"] })");
       t.Write("scenes/Home.json", "{}");
       t.Write("scenes/Away.json", "{}");
     },
     "", ""},
    // Used to size its buffer from tellg() of a directory: std::bad_alloc.
    {"BuildJsonIsADirectory", [](HostileContentTest& t) { t.Directory("build.json"); },
     "build.json: cannot read the file (", "): a directory, not a regular file"},
    // Used to block for ever waiting for a writer.
    {"BuildJsonIsAFifo", [](HostileContentTest& t) { t.Fifo("build.json"); }, "build.json: cannot read the file (",
     "): a FIFO, not a regular file"},
    {"SceneWithNoFile",
     [](HostileContentTest& t) {
       t.Write("build.json", R"({ "scenes": ["Home", "Ghost"] })");
       t.Write("scenes/Home.json", "{}");
     },
     "build.json: /scenes/1: scene \"Ghost\" is listed but there is no file scenes/Ghost.json", ""},
    {"SceneFileIsADirectory",
     [](HostileContentTest& t) {
       // It is not enough that the path exists: a directory counts as no file, and the message is
       // the same as for an absent one.
       t.Write("build.json", R"({ "scenes": ["Home"] })");
       t.Directory("scenes/Home.json");
     },
     "build.json: /scenes/0: scene \"Home\" is listed but there is no file scenes/Home.json", ""},
    {"NoScenes", [](HostileContentTest& t) { t.Write("build.json", R"({ "scenes": [] })"); },
     "build.json: /scenes: the build order lists no scenes", ""},
};

INSTANTIATE_TEST_SUITE_P(Files, BuildOrderCases, ::testing::ValuesIn(kBuildOrderCases),
                         [](const ::testing::TestParamInfo<BuildOrderCase>& info) { return info.param.name; });

TEST_F(HostileContentTest, SceneOrPrefabThatIsNoRegularFileFailsWithoutBlocking) {
  Fifo("scenes/Pipe.json");
  Directory("prefabs/Folder.json");
  const std::pair<const char*, const char*> cases[] = {{"scenes/Pipe.json", "a FIFO, not a regular file"},
                                                       {"prefabs/Folder.json", "a directory, not a regular file"},
                                                       {"scenes/Missing.json", "no such file or directory"}};
  for (const auto& [rel, reason] : cases) {
    // Adds the path to failure output, since the three cases share the same checks.
    SCOPED_TRACE(rel);
    try {
      ContentFile::Read(dir_, rel);
      // Reached only if Read returns instead of throwing.
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      const std::string what = e.what();
      EXPECT_TRUE(what.starts_with(std::string(rel) + ": cannot read the file (" + (dir_ / rel).string() + ")"))
          << what;
      EXPECT_TRUE(what.ends_with(reason)) << what;
    }
  }
}

TEST_F(HostileContentTest, AnimatorThatIsNoRegularFileFailsWithoutBlocking) {
  Fifo("animators/Pipe.json");
  Directory("animators/Folder.json");
  // Unlike ContentFile::Read, this reports through the error member of its result and leaves out
  // the full path. A missing file has a wording of its own.
  EXPECT_EQ(LoadAnimatorController("Pipe", dir_).error, "animators/Pipe.json: cannot read the file: a FIFO, not a regular file");
  EXPECT_EQ(LoadAnimatorController("Folder", dir_).error,
            "animators/Folder.json: cannot read the file: a directory, not a regular file");
  EXPECT_EQ(LoadAnimatorController("Missing", dir_).error, "animators/Missing.json: no such controller");
}

std::string FailMessage(const std::string& pointer, const std::string& what) {
  // An empty document will do, because the pointers passed to Fail need not exist in it; the name
  // given here heads the message.
  auto file = ContentFile::Parse("scenes/Deep.json", "{}");
  try {
    file->Fail(pointer, what);
  } catch (const ContentError& e) {
    return e.what();
  }
  // Returned if Fail does not throw, so that the caller's comparison fails with readable text.
  return "no error";
}

TEST(ContentMessages, LongPointersAreShortenedInTheMiddle) {
  std::string deep = "/objects/0";
  // The pointer has 2 steps for /objects/0, 200 for the hundred children pairs and 1 for /name,
  // 203 in all. With 6 kept at each end, 191 are left out.
  for (int i = 0; i < 100; ++i) deep += "/children/" + std::to_string(i);
  const std::string message = FailMessage(deep + "/name", "expected a string");
  EXPECT_EQ(message,
            "scenes/Deep.json: /objects/0/children/0/children/1/...(191 more)/97/children/98/children/99/name: expected a "
            "string");

  // A pointer that fits is left whole.
  EXPECT_EQ(FailMessage("/objects/3/components/1/fields/speed", "bad"),
            "scenes/Deep.json: /objects/3/components/1/fields/speed: bad");

  // One very long member name is cut too.
  const std::string longKey = FailMessage(JsonPointer("/objects/0/fields", std::string(2000, 'k')), "unknown field");
  EXPECT_LT(longKey.size(), 200u) << longKey;
  EXPECT_TRUE(longKey.starts_with("scenes/Deep.json: /objects/0/fields/kkkk")) << longKey;
  EXPECT_TRUE(longKey.ends_with("k...: unknown field")) << longKey;
}

TEST(ContentMessages, AreOneLineWhateverTheKeysHold) {
  const std::string key = "bad\nkey\t\x01";
  const std::string message = FailMessage(JsonPointer("/objects/0", key), "unknown field \"" + key + "\"");
  EXPECT_EQ(message,
            "scenes/Deep.json: /objects/0/bad\\nkey\\t\\u0001: unknown field \"bad\\nkey\\t\\u0001\"");
}

}  // namespace
}  // namespace prowl
