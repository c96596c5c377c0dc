// Keyboard, mouse, gamepad and touch reach the input layer as the game
// reads it: named axes, named buttons and keys with their frame edges.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "frontend/DesktopInput.h"
#include "frontend/DesktopOptions.h"
#include "frontend/TouchControls.h"
#include "platform/input.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTap.h"

namespace prowl {
namespace {

using frontend::DesktopInput;

// Builds the least a key event needs. The rest of the struct is zeroed, so the repeat field stays
// 0 and the event counts as a fresh press unless a test sets it.
SDL_Event KeyEvent(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event PadEvent(SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

// x and y are SDL window pixels with y counted from the top, so callers holding bottom-left
// positions must flip y first.
SDL_Event MouseButton(int x, int y, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

class DesktopInputTest : public test::EngineTest {
 protected:
  // Runs one game frame. The axes are worked out from the events handled so far before the engine
  // ticks, so a test must hand over its events first and read Input afterwards.
  void Frame() {
    input().UpdateAxes();
    engine().Tick(1.0f / 60);
  }
  // Created on first use and bound to this test's own input system; later calls in the same test
  // return the same object, so held keys carry over between frames.
  DesktopInput& input() {
    if (!input_) input_ = std::make_unique<DesktopInput>(engine().GetSystem<InputSystem>());
    return *input_;
  }
  // The input object was built on the engine's input system, so it goes before the base class
  // tears down. Left to the member's destructor, it would outlive that step.
  void TearDown() override {
    input_.reset();
    test::EngineTest::TearDown();
  }
  std::unique_ptr<DesktopInput> input_;
};

TEST_F(DesktopInputTest, KeysMapOntoAxesButtonsAndKeys) {
  input().Handle(KeyEvent(SDLK_w, true));
  input().Handle(KeyEvent(SDLK_LEFT, true));
  input().Handle(KeyEvent(SDLK_SPACE, true));
  input().Handle(KeyEvent(SDLK_LSHIFT, true));
  Frame();
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  // A and D together cancel; releasing W stops.
  input().Handle(KeyEvent(SDLK_d, true));
  input().Handle(KeyEvent(SDLK_a, true));
  // Left has been held since the first frame. Letting it go leaves just D and A on the horizontal
  // axis, +1 and -1, which gives 0.
  input().Handle(KeyEvent(SDLK_LEFT, false));
  input().Handle(KeyEvent(SDLK_w, false));
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  // Space was never released, so the button still reads as held, but its down edge lasted for the
  // first frame only.
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
}

TEST_F(DesktopInputTest, AQuickTapBetweenFramesIsNotLost) {
  input().Handle(KeyEvent(SDLK_f, true));
  // Both events arrive before the frame runs, so the key is already up when the game looks. The
  // press and the release must then both show as edges in that one frame.
  input().Handle(KeyEvent(SDLK_f, false));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::F));
  SDL_Event repeat = KeyEvent(SDLK_h, true);
  input().Handle(repeat);
  // This frame uses up the real down edge of H. A down edge seen after the next event could then
  // come only from the repeat.
  Frame();
  repeat.key.repeat = 1;  // key repeat is not a new press
  input().Handle(repeat);
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::H));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::H));
}

TEST_F(DesktopInputTest, KeyboardAndGamepadHoldingOneKeyReleaseItOnce) {
  input().Handle(KeyEvent(SDLK_SPACE, true));
  input().Handle(PadEvent(SDL_CONTROLLER_BUTTON_A, true));
  Frame();
  // Space and pad A both feed "Jump". With one of the two let go the button stays held and gives
  // no up edge; that edge comes when the second holder lets go.
  input().Handle(KeyEvent(SDLK_SPACE, false));
  Frame();
  EXPECT_TRUE(Input::GetButton("Jump")) << "the pad still holds it";
  EXPECT_FALSE(Input::GetButtonUp("Jump"));
  input().Handle(PadEvent(SDL_CONTROLLER_BUTTON_A, false));
  Frame();
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  // Pad X attacks, Start is the back key.
  input().Handle(PadEvent(SDL_CONTROLLER_BUTTON_X, true));
  input().Handle(PadEvent(SDL_CONTROLLER_BUTTON_START, true));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(DesktopInputTest, TouchControlsSteerAndPressWhileTheRestGoesToTheUi) {
  input().SetScreen(1280, 720);
  frontend::TouchControls& touch = input().touch();
  touch.Layout(1280, 720);
  touch.SetVisible(true);
  std::vector<Vector2> uiTaps;
  // Records presses only (phase 0), so the list holds one entry for each press that the touch
  // controls did not take.
  input().SetPointerSink([&](int, Vector2 p, int phase) {
    if (phase == 0) uiTaps.push_back(p);
  });
  // The mouse on the joystick, dragged to its right edge: full right.
  const Vector2 base = touch.stickBase();
  // The touch layout counts y from the bottom and SDL from the top, hence 720 - y.
  input().Handle(MouseButton(static_cast<int>(base.x), static_cast<int>(720 - base.y), true));
  SDL_Event drag{};
  drag.type = SDL_MOUSEMOTION;
  // Two radii is well past the rim, so a reading of 1 also shows that the axis is capped there.
  drag.motion.x = static_cast<int>(base.x + touch.stickRadius() * 2);
  drag.motion.y = static_cast<int>(720 - base.y);
  input().Handle(drag);
  Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-4f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.0f, 1e-4f);
  input().Handle(MouseButton(drag.motion.x, drag.motion.y, false));
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

  // A finger on the jump button presses "Jump".
  const auto& jump = touch.buttons()[0];
  // Pins down which control sits at index 0; if the order changed, the finger below would press
  // something else.
  ASSERT_STREQ(jump.label, "JUMP");
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  // SDL gives finger positions as fractions of the window, with y from the top. A centre 180
  // pixels above the bottom becomes 1 - 180 / 720 = 0.75.
  finger.tfinger.x = jump.center.x / 1280;
  finger.tfinger.y = 1 - jump.center.y / 720;
  input().Handle(finger);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  // The same event is reused, so the release carries finger id 3 and matches the press.
  finger.type = SDL_FINGERUP;
  input().Handle(finger);
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));

  // Left of the look pad and away from every control: a UI tap, in
  // bottom-left pixels.
  input().Handle(MouseButton(500, 100, true));
  // One entry in total: the earlier joystick press and jump touch were kept from the UI. Here y is
  // 720 - 100 = 620.
  ASSERT_EQ(uiTaps.size(), 1u);
  EXPECT_EQ(uiTaps[0], (Vector2{500, 620}));
}

TEST_F(DesktopInputTest, AMouseClickOnAMenuButtonGoesThroughTheUiHitTest) {
  ASSERT_TRUE(SceneManager::LoadScene("MenuQN"));
  engine().Tick(1.0f / 60);
  GameObject* settings = Find("Canvas/SettingsButton");
  ASSERT_NE(settings, nullptr);
  Transform* panelT = Find("Canvas")->transform().Find("SettingsPanel");
  // A missing panel becomes null here and fails the assertion below, instead of being
  // dereferenced.
  GameObject* panel = panelT ? &panelT->gameObject() : nullptr;
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->activeSelf());
  input().SetScreen(Screen::width(), Screen::height());
  // Pointer events now go into the engine's own input layer, not a recording lambda, so the
  // scene's UI handles the click.
  input().SetPointerSink(DesktopInput::ToInputLayer(engine().GetSystem<InputSystem>()));
  // SDL counts y from the top; the UI from the bottom.
  const Vector2 c = CenterOf(*settings);
  const int x = static_cast<int>(c.x), y = Screen::height() - static_cast<int>(c.y);
  input().Handle(MouseButton(x, y, true));
  Frame();
  // The release falls in a later frame than the press, so the UI sees the pointer go down and then
  // up.
  input().Handle(MouseButton(x, y, false));
  Frame();
  Frame();
  EXPECT_TRUE(panel->activeSelf()) << "the click opened the settings panel";
  // A click on empty background opens nothing else and raises no error.
  input().Handle(MouseButton(5, 5, true));
  Frame();
  input().Handle(MouseButton(5, 5, false));
  Frame();
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(DesktopInputTest, LosingFocusReleasesEverythingHeld) {
  input().Handle(KeyEvent(SDLK_LSHIFT, true));
  input().Handle(PadEvent(SDL_CONTROLLER_BUTTON_A, true));
  Frame();
  // No key-up or button-up event was sent, so the release itself must clear both the keyboard and
  // the pad and still produce an up edge in the next frame.
  input().ReleaseEverything();
  Frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
  EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST(DesktopOptions, FlagsAndTheirErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: parses
  };
  const Case cases[] = {
      {{"--screenshot", "a.png", "--frames", "5", "--size", "640x360"}, ""},
      {{"--frames=10", "--fps=30", "--fullscreen"}, ""},
      {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
      {{"--size", "640"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
      {{"--frames", "0"}, "--frames needs a whole number >= 1"},
      {{"--seed", "-3"}, "--seed needs a non-negative whole number"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
      {{"--scene"}, "--scene needs a value"},
      {{"--seconds", "3"}, "unknown flag \"--seconds\""},
  };
  for (const Case& c : cases) {
    // The parser expects argv as main gets it, with the program name first. The pointers refer to
    // strings owned by the case, which outlive the call.
    std::vector<char*> argv{const_cast<char*>("prowl")};
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    // Fresh options for each case, so a value set by one cannot satisfy or break the next.
    frontend::DesktopOptions o;
    const std::string error = frontend::ParseDesktopArgs(static_cast<int>(argv.size()), argv.data(), o);
    SCOPED_TRACE(c.args.front());
    if (c.error.empty()) {
      EXPECT_EQ(error, "");
    } else {
      // The expected text need only appear somewhere in the message, so wording around it may
      // change.
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  frontend::DesktopOptions o;
  // Seven entries, counting the program name, which is the count passed to the parser. "800x600"
  // must split into width 800 and height 600.
  const char* argv[] = {"prowl", "--size", "800x600", "--screenshot", "s.png", "--frames", "7"};
  ASSERT_EQ(frontend::ParseDesktopArgs(7, const_cast<char**>(argv), o), "");
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.frames, 7);
  EXPECT_EQ(o.screenshot, "s.png");
}

}  // namespace
}  // namespace prowl
