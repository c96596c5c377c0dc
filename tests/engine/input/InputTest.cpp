/*
 * Checks how button, key and axis changes made on the input system appear to game code through the
 * static Input readings. Tests press and release between ticks, and a probe component writes down
 * what its Update sees, so each expected list reads as a frame-by-frame history. Buttons and keys
 * change only when a frame starts and their edges last one frame, while axes change at once and
 * keep their value. The later tests cover keys outside the valid range and the names of key codes.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "platform/registry.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

// What game code saw in its Update, one entry per frame.
struct JumpProbe : Component {
  std::vector<std::string> seen;
  // Capitals stand for the button and small letters for the key, each as down, held, up. "DH-dh-"
  // is a fresh press of both, and "D-Ud-u" a press and release within one frame.
  void Update() override {
    std::string s;
    s += Input::GetButtonDown("Jump") ? 'D' : '-';
    s += Input::GetButton("Jump") ? 'H' : '-';
    s += Input::GetButtonUp("Jump") ? 'U' : '-';
    s += Input::GetKeyDown(KeyCode::Space) ? 'd' : '-';
    s += Input::GetKey(KeyCode::Space) ? 'h' : '-';
    s += Input::GetKeyUp(KeyCode::Space) ? 'u' : '-';
    seen.push_back(s);
  }
};

class InputTest : public test::EngineTest {
 protected:
  InputSystem& input() { return engine().GetSystem<InputSystem>(); }
  // Drives the button and the key together, so the two halves of each probe entry must agree in
  // tests that use only this and Release.
  void Press() {
    input().PressButton("Jump");
    input().PressKey(KeyCode::Space);
  }
  void Release() {
    input().ReleaseButton("Jump");
    input().ReleaseKey(KeyCode::Space);
  }
  JumpProbe* probe = nullptr;
  void SetUp() override {
    test::EngineTest::SetUp();
    // Made before a test's first tick, so entry 0 of seen is the first frame the test runs.
    probe = CreateGameObject("Probe")->AddComponent<JumpProbe>();
  }
};

TEST_F(InputTest, DownHeldUpEachLastExactlyAsLongAsTheyShould) {
  Press();
  engine().Tick(0.02f);
  engine().Tick(0.02f);
  engine().Tick(0.02f);
  Release();
  engine().Tick(0.02f);
  engine().Tick(0.02f);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"DH-dh-", "-H--h-", "-H--h-", "--U--u", "------"}));
}

TEST_F(InputTest, TapBetweenTwoFramesShowsBothEdges) {
  Press();
  // Held reports the state after the last event while the edges report what happened on the way. A
  // tap therefore reads down and up but not held, and the release and new press further down read
  // as all three.
  Release();
  engine().Tick(0.02f);
  engine().Tick(0.02f);
  // Released and pressed again before the game looked: it still sees the
  // release and the new press.
  Press();
  engine().Tick(0.02f);
  Release();
  Press();
  engine().Tick(0.02f);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"D-Ud-u", "------", "DH-dh-", "DHUdhu"}));
}

TEST_F(InputTest, RepeatsAndStrayReleasesAddNoEdges) {
  // A release without a press must not give an up edge, so the first entry stays blank.
  input().ReleaseButton("Jump");  // never pressed
  engine().Tick(0.02f);
  Press();
  engine().Tick(0.02f);
  Press();  // key repeat while held
  engine().Tick(0.02f);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"------", "DH-dh-", "-H--h-"}));
}

// Presses from game code mid-frame (a touch button's click) wait for the
// next frame, so readings never change inside one.
struct MidFramePresser : Component {
  bool pressed = false;
  void LateUpdate() override {
    // LateUpdate comes after the Updates of the same frame, so this press arrives once the probe
    // has already looked.
    if (!pressed) Engine::Current().GetSystem<InputSystem>().PressButton("Jump");
    pressed = true;
  }
};

TEST_F(InputTest, PressDuringAFrameCountsFromTheNext) {
  CreateGameObject("Touch")->AddComponent<MidFramePresser>();
  engine().Tick(0.02f);
  // Still false after the tick in which the press was made, because the press is only queued until
  // the next frame starts.
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  engine().Tick(0.02f);
  // The key half stays blank because only the button was pressed.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"------", "DH----"}));
}

TEST_F(InputTest, AxesReadAtOnceAndStay) {
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  // An unknown axis name reads as 0 and is no error.
  EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
  input().SetAxis("Horizontal", -0.75f);
  input().SetAxis("Mouse X", 3.0f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), -0.75f);
  // Three frames pass without a new value. Even the mouse axis keeps its 3, so whoever sets an
  // axis must also set it back to 0.
  engine().Run(3, 0.02f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), -0.75f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -0.75f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);

  Press();
  engine().Tick(0.02f);
  // Axes drop to 0 at once, but held buttons and keys go through the usual queue and show their up
  // edge in the next frame.
  input().ReleaseAll();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  engine().Tick(0.02f);
  EXPECT_EQ(probe->seen.back(), "--U--u");
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, AnyKeyAndOutOfRangeKeys) {
  // None, Count and -1 are not real keys. Pressing them must change nothing, and reading Count
  // must simply give false.
  input().PressKey(KeyCode::None);
  input().PressKey(KeyCode::Count);
  input().PressKey(static_cast<KeyCode>(-1));
  engine().Tick(0.02f);
  EXPECT_FALSE(Input::anyKey());
  EXPECT_FALSE(Input::GetKey(KeyCode::Count));

  // Mouse buttons are key codes too, so they count for anyKey. anyKeyDown lasts one frame, and
  // anyKey as long as the button is held.
  input().PressKey(KeyCode::Mouse0);
  engine().Tick(0.02f);
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_TRUE(Input::anyKey());
  engine().Tick(0.02f);
  EXPECT_FALSE(Input::anyKeyDown());
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::GetKey(KeyCode::Mouse1));
}

TEST_F(InputTest, KeyNamesMatchTheirCodes) {
  struct Case {
    KeyCode key;
    const char* name;
  };
  // Samples both ends of the digit and letter ranges, where a shifted name table would show. Count
  // has no name of its own and falls back to None.
  for (Case c : {Case{KeyCode::Escape, "Escape"}, Case{KeyCode::LeftShift, "LeftShift"}, Case{KeyCode::Alpha0, "Alpha0"},
                 Case{KeyCode::Alpha9, "Alpha9"}, Case{KeyCode::A, "A"}, Case{KeyCode::Z, "Z"},
                 Case{KeyCode::F12, "F12"}, Case{KeyCode::Mouse1, "Mouse1"},
                 Case{KeyCode::JoystickButton7, "JoystickButton7"}, Case{KeyCode::Count, "None"}})
    EXPECT_STREQ(KeyCodeName(c.key), c.name);

  // Content reads keys by the same names.
  const EnumInfo* info = FindEnumInfo(typeid(KeyCode));
  // Both lookups are asserted, as the lines after them dereference the results.
  ASSERT_NE(info, nullptr);
  auto it = std::find_if(info->values.begin(), info->values.end(), [](auto& v) { return v.first == "Return"; });
  ASSERT_NE(it, info->values.end());
  EXPECT_EQ(static_cast<KeyCode>(it->second), KeyCode::Return);
}

}  // namespace
}  // namespace prowl
