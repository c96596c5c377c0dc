// Asset names in content are checked at load: each kind against what the
// content declares (assets.json, the files of animators/), with the file and
// JSON path of the name, and the nearest declared name when one is near.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/content/ContentLoader.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/registry.h"
#include "platform/rendering.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

// Stands in for a text widget with a font.
struct TestLabel : Component {
  std::string font;
};

// Creates the missing folders first, because an ofstream does not. The stream is a temporary, so
// the file is flushed and closed by the end of the statement and can be read straight away.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// One object "A" with the given components.
std::string SceneOf(const std::string& components) {
  // The text goes into the array as it is, so several components need commas between them. Their
  // position, counted from 0, is the number after "components" in the expected paths.
  return R"({ "objects": [ { "name": "A", "components": [ )" + components + " ] } ] }";
}

// One scene with a single wrong name. The scene string is the file's stem, the name to load and
// the test's name, so it must be unique and hold only letters, digits or underscores. The message
// leaves out the leading "scenes/<scene>.json: ", which the test adds.
struct AssetCase {
  const char* scene;
  std::string components;
  std::string message;
  // GoogleTest finds this by argument-dependent lookup and prints the scene name for a failing
  // case.
  friend void PrintTo(const AssetCase& c, std::ostream* os) { *os << c.scene; }
};

// Must be defined above kMisspelt, whose initialisers use it: objects in one source file are
// initialised in order of definition.
const std::string kAt = "/objects/0/components/";

// A name can arrive as a field, as an entry of a list, as the argument of a button's operation or
// inside a clip event. A path such as 1/fields/onClick/0/arg means the second component and its
// first click entry. Near names get a suggestion ("clik" is one letter short of "click"), while
// "Gold" and "Dog" resemble nothing declared and get none. Clip event faults are reported at the
// controller field that pulls the animator in, with the place inside the animator file in
// brackets.
const AssetCase kMisspelt[] = {
    {"AudioClip", R"({ "type": "AudioSource", "fields": { "clip": "clik" } })",
     kAt + "0/fields/clip: unknown audio clip \"clik\" (not in assets.json \"audioClips\"; did you mean \"click\"?)"},
    {"AudioClipArgument",
     R"({ "type": "AudioSource" }, { "type": "Button", "fields": { "onClick": [ { "target": "A", "op": "PlayOneShot", "arg": "rour" } ] } })",
     kAt + "1/fields/onClick/0/arg: unknown audio clip \"rour\" (not in assets.json \"audioClips\"; did you mean "
           "\"roar\"?)"},
    {"Material", R"({ "type": "Renderer", "fields": { "material": "TigerSkn" } })",
     kAt + "0/fields/material: unknown material \"TigerSkn\" (not in assets.json \"materials\"; did you mean "
           "\"TigerSkin\"?)"},
    {"MaterialList", R"({ "type": "Renderer", "fields": { "materials": ["TigerSkin", "SnowTigr"] } })",
     kAt + "0/fields/materials/1: unknown material \"SnowTigr\" (not in assets.json \"materials\"; did you mean "
           "\"SnowTiger\"?)"},
    {"MaterialArgument",
     R"({ "type": "Renderer" }, { "type": "Button", "fields": { "onClick": [ { "target": "A", "op": "Renderer.SetMaterial", "arg": "Gold" } ] } })",
     kAt + "1/fields/onClick/0/arg: unknown material \"Gold\" (not in assets.json \"materials\")"},
    {"Texture", R"({ "type": "RawImage", "fields": { "texture": "minimapp" } })",
     kAt + "0/fields/texture: unknown texture \"minimapp\" (not in assets.json \"textures\"; did you mean \"minimap\"?)"},
    {"Sprite", R"({ "type": "Image", "fields": { "sprite": "Coin" } })",
     kAt + "0/fields/sprite: unknown sprite \"Coin\" (not in assets.json \"sprites\"; did you mean \"coin\"?)"},
    {"Font", R"({ "type": "TestLabel", "fields": { "font": "Titl" } })",
     kAt + "0/fields/font: unknown font \"Titl\" (not in assets.json \"fonts\"; did you mean \"Title\"?)"},
    {"AnimatorController", R"({ "type": "Animator", "fields": { "controller": "Catt" } })",
     kAt + "0/fields/controller: unknown animator controller \"Catt\" (no file animators/Catt.json; did you mean "
           "\"Cat\"?)"},
    {"AnimatorControllerArgument",
     R"({ "type": "Animator" }, { "type": "Button", "fields": { "onClick": [ { "target": "A", "op": "SetController", "arg": "Dog" } ] } })",
     kAt + "1/fields/onClick/0/arg: unknown animator controller \"Dog\" (no file animators/Dog.json)"},
    // A controller is a file of animators/, never a path to another file.
    {"AnimatorControllerPath", R"({ "type": "Animator", "fields": { "controller": "../scenes/Home" } })",
     kAt + "0/fields/controller: unknown animator controller \"../scenes/Home\" (no file animators/../scenes/Home.json)"},
    {"ClipEventOperation", R"({ "type": "AudioSource" }, { "type": "Animator", "fields": { "controller": "Typo" } })",
     kAt + "1/fields/controller: clip event \"PlayOneShott\" of state \"Idle\" (animators/Typo.json: "
           "/states/0/events/0): no component of \"A\" has this operation (it has: AudioSource, Animator)"},
    {"ClipEventArgument", R"({ "type": "AudioSource" }, { "type": "Animator", "fields": { "controller": "Roar" } })",
     kAt + "1/fields/controller: clip event \"PlayOneShot\" of state \"Idle\" (animators/Roar.json: "
           "/states/0/events/0): unknown audio clip \"rour\" (not in assets.json \"audioClips\"; did you mean "
           "\"roar\"?)"},
};

class AssetCheck : public test::EngineTest {
 protected:
  // Runs once per test suite, so AssetCheck and MisspeltAsset each build a folder of their own.
  // Within a suite the tests share it, and must therefore only read from it.
  static void SetUpTestSuite() {
    dir_ = new std::filesystem::path(test::MakeTempDir("prowl-assets"));
    Write(*dir_ / "assets.json", R"({
      "about": "test assets",
      "audioClips": ["click", "roar"],
      "materials": ["TigerSkin", "SnowTiger"],
      "textures": ["minimap"],
      "sprites": ["coin"],
      "fonts": { "Title": "fonts/Title.ttf" } })");
    // Everything up to the open event list; each controller below adds its one event and closes
    // the brackets.
    const std::string idle = R"({ "states": [ { "name": "Idle", "length": 1, "loop": true, "events": [ )";
    Write(*dir_ / "animators/Cat.json", idle + R"({ "time": 0.5, "op": "PlayOneShot", "arg": "roar" } ] } ] })");
    // Typo has a wrong operation with a declared clip, and Roar the right operation with a
    // misspelt clip, so each shows one fault. Scenes that do not name these controllers still
    // load, as Home and Good do in the same folder.
    Write(*dir_ / "animators/Typo.json", idle + R"({ "time": 0.5, "op": "PlayOneShott", "arg": "roar" } ] } ] })");
    Write(*dir_ / "animators/Roar.json", idle + R"({ "time": 0.5, "op": "PlayOneShot", "arg": "rour" } ] } ] })");
    Write(*dir_ / "scenes/Home.json", R"({ "objects": [ { "name": "HomeMarker" } ] })");
    // Names each kind of asset correctly, both in fields and in button arguments. DejaVuSans is
    // accepted although the manifest lists only Title.
    Write(*dir_ / "scenes/Good.json", SceneOf(R"(
        { "type": "AudioSource", "fields": { "clip": "click", "playOnAwake": false } },
        { "type": "Renderer", "fields": { "material": "TigerSkin", "materials": ["TigerSkin", "SnowTiger"] } },
        { "type": "RawImage", "fields": { "texture": "minimap" } },
        { "type": "Image", "fields": { "sprite": "" } },
        { "type": "TestLabel", "fields": { "font": "DejaVuSans" } },
        { "type": "Animator", "fields": { "controller": "Cat" } },
        { "type": "Button", "fields": { "onClick": [
            { "target": "A", "op": "PlayOneShot", "arg": "roar" },
            { "target": "A", "op": "Renderer.SetMaterial", "arg": "SnowTiger" },
            { "target": "A", "op": "SetController", "arg": "Cat" } ] } })"));
    // Every case becomes a scene file of its own, so one load meets exactly one fault.
    for (const AssetCase& c : kMisspelt) Write(*dir_ / "scenes" / (std::string(c.scene) + ".json"), SceneOf(c.components));
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*dir_);
    delete dir_;
  }
  std::filesystem::path ContentDir() const override { return *dir_; }
  // TestLabel goes into the engine's registry, so the base set-up has to come first, and it must
  // be there before a scene that uses the type is loaded. AssetField with the Font kind is what
  // has the string checked as a font name.
  void SetUp() override {
    EngineTest::SetUp();
    engine().registry().Component<TestLabel>("TestLabel").AssetField("font", &TestLabel::font, AssetKind::Font);
  }
  static std::filesystem::path* dir_;
};
std::filesystem::path* AssetCheck::dir_ = nullptr;

// Adds the parameter to the shared fixture, so the cases use the same content as the plain
// AssetCheck test.
class MisspeltAsset : public AssetCheck, public ::testing::WithParamInterface<AssetCase> {};

TEST_P(MisspeltAsset, FailsAtLoadWithFilePathAndTheNearestName) {
  const AssetCase& c = GetParam();
  // A good scene goes in first, so the checks at the end can tell that a failed load leaves the
  // running scene in place.
  ASSERT_TRUE(ContentLoader::Current().LoadScene("Home").ok);
  // Only messages of the failing load may count, since the log is compared as a whole.
  ClearLog();
  LoadResult r = ContentLoader::Current().LoadScene(c.scene);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "scenes/" + std::string(c.scene) + ".json: " + c.message);
  // The same text is returned and logged, exactly once.
  EXPECT_EQ(LogTexts(), std::vector<std::string>{r.error});
  EXPECT_EQ(SceneManager::activeSceneName(), "Home");
  // Object "A" is in every failing scene, so its absence shows that nothing of the rejected scene
  // is left behind.
  EXPECT_EQ(Find("A"), nullptr);
}

// The scene name serves as the test's name, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, MisspeltAsset, ::testing::ValuesIn(kMisspelt),
                         [](const ::testing::TestParamInfo<AssetCase>& info) { return std::string(info.param.scene); });

TEST_F(AssetCheck, DeclaredNamesLoadAndPlay) {
  LoadResult r = ContentLoader::Current().LoadScene("Good");
  ASSERT_TRUE(r.ok) << r.error;
  GameObject* a = Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetComponent<Renderer>()->materials, (std::vector<std::string>{"TigerSkin", "SnowTiger"}));
  EXPECT_EQ(a->GetComponent<Image>()->sprite, "");  // no sprite is no asset
  // Runs the three click entries: a roar, a new material and a controller. The material was
  // TigerSkin in the scene, so SnowTiger afterwards can only come from the click.
  a->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(a->GetComponent<Renderer>()->material, "SnowTiger");
  EXPECT_TRUE(a->GetComponent<Animator>()->hasController());

  // Fonts resolve to their files: relative ones inside the content folder;
  // the default font is known without being listed.
  AssetManifest& assets = ContentLoader::Current().assets();
  EXPECT_EQ(assets.FontFile("Title"), *dir_ / "fonts/Title.ttf");
  EXPECT_EQ(assets.FontFile(kDefaultFontName), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // An undeclared font gives an empty path rather than an error, and the log check that follows
  // shows it does so without a message.
  EXPECT_EQ(assets.FontFile("Titl"), "");
  EXPECT_TRUE(LogTexts().empty());
}

// One content of assets.json and the error expected when a scene that needs a sprite is loaded.
// Unlike in AssetCase, the message is complete, because the fault may lie in either file.
struct ManifestCase {
  std::string json;  // assets.json; none when empty
  std::string message;
  bool prefixOnly = false;  // the tail is nlohmann's own wording
  friend void PrintTo(const ManifestCase& c, std::ostream* os) { *os << c.json; }
};

// Without a manifest the scene's own name is at fault, so the error points into the scene; the
// other rows point into assets.json. List positions count from 0, so /sprites/1 is the second
// entry. Faults under fonts, audioClips or about fail the load too, even though the scene names
// only a declared sprite.
const ManifestCase kManifests[] = {
    {"", "scenes/S.json: /objects/0/components/0/fields/sprite: unknown sprite \"coin\" (the content has no assets.json)"},
    {"[]", "assets.json: /: expected an object of asset lists, got a list"},
    {R"({ "sprite": ["coin"] })",
     "assets.json: /sprite: unknown key \"sprite\" (expected one of about, audioClips, materials, textures, sprites, "
     "fonts)"},
    {R"({ "sprites": ["coin", 3] })", "assets.json: /sprites/1: expected a name, got an integer"},
    {R"({ "sprites": ["coin", ""] })", "assets.json: /sprites/1: expected a name, got the empty string"},
    {R"({ "sprites": ["coin", "coin"] })", "assets.json: /sprites/1: duplicate sprite \"coin\""},
    {R"({ "sprites": ["coin"], "fonts": { "Title": "" } })",
     "assets.json: /fonts/Title: expected the font's file, got the empty string"},
    {R"({ "sprites": ["coin"], "audioClips": "click" })",
     "assets.json: /audioClips: expected a list of names, got a string"},
    {R"({ "sprites": ["coin"], "about": 1 })", "assets.json: /about: expected a string, got an integer"},
    {R"({ "sprites": [ "coin" )", "assets.json: malformed JSON: ", true},
};

// A content folder of one scene naming a sprite, and the case's assets.json.
class Manifest : public test::EngineTest, public ::testing::WithParamInterface<ManifestCase> {
 protected:
  // The folder is filled before the base set-up, so the content is complete by the time the engine
  // starts.
  void SetUp() override {
    dir_ = test::MakeTempDir("prowl-manifest");
    Write(dir_ / "scenes/S.json", SceneOf(R"({ "type": "Image", "fields": { "sprite": "coin" } })"));
    // The first case needs the file to be absent; an empty file would instead be malformed JSON.
    if (!GetParam().json.empty()) Write(dir_ / "assets.json", GetParam().json);
    EngineTest::SetUp();
  }
  // The reverse order of set-up: the engine goes first, then the folder it was reading from.
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path ContentDir() const override { return dir_; }
  // Belongs to one test, unlike AssetCheck's shared folder, because each case needs a different
  // assets.json.
  std::filesystem::path dir_;
};

TEST_P(Manifest, BadManifestFailsEveryLoadThatNeedsIt) {
  const ManifestCase& c = GetParam();
  // Both attempts use the same loader and must give the same error, so a failed read may not leave
  // behind a manifest that looks loaded.
  for (int attempt = 0; attempt < 2; ++attempt) {  // a bad manifest is not taken as empty the second time
    LoadResult r = ContentLoader::Current().LoadScene("S");
    EXPECT_FALSE(r.ok);
    if (c.prefixOnly)
      EXPECT_TRUE(r.error.starts_with(c.message)) << r.error;
    else
      EXPECT_EQ(r.error, c.message) << attempt;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, Manifest, ::testing::ValuesIn(kManifests),
                         [](const ::testing::TestParamInfo<ManifestCase>& info) {
                           // The JSON text could not be a test name, so the row's index is used:
                           // Case0 is the missing manifest.
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace prowl
