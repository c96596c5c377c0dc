// Input scripts: the text format, its strict errors, and playback onto the
// input layer frame by frame.
#include <sstream>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "platform/ui.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

// Reads the text through a string stream as if it were a file. The name run.txt given here is the
// prefix of each parse error the tests below expect, and error is filled in when the result is
// empty.
std::optional<InputScript> ParseText(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return InputScript::Parse(in, "run.txt", error);
}

TEST(InputScriptParse, ReadsEveryKindOfChange) {
  std::string error;
  // Each line tries a different liberty of the format: a trailing comment, an exponent, leading
  // blanks, a tab as separator, and two changes at the same time, which is allowed because times
  // need only not go backwards.
  auto script = ParseText(
      "# a comment line\n"
      "\n"
      "0 axis Vertical 1   # trailing comment\n"
      "0.5 axis Mouse -2.5e1\n"
      "  1.25\tbutton Jump down\n"
      "1.25 key LeftShift up\n"
      "2 click Canvas/Objective Panel/Ok\n",
      error);
  ASSERT_TRUE(script) << error;
  const auto& c = script->changes();
  // Seven lines give five changes, since the comment line and the blank one yield none. Stops the
  // test here on a mismatch, as the indexing below would run past the end.
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].kind, InputChange::Kind::Axis);
  EXPECT_EQ(c[0].name, "Vertical");
  EXPECT_FLOAT_EQ(c[0].value, 1);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_FLOAT_EQ(c[1].value, -25);
  EXPECT_EQ(c[2].kind, InputChange::Kind::Button);
  EXPECT_TRUE(c[2].press);
  EXPECT_DOUBLE_EQ(c[2].time, 1.25);
  EXPECT_EQ(c[3].kind, InputChange::Kind::Key);
  EXPECT_EQ(c[3].key, KeyCode::LeftShift);
  EXPECT_FALSE(c[3].press);
  EXPECT_EQ(c[4].kind, InputChange::Kind::Click);
  // The path of a click runs to the end of the line, so the space in an object's name is part of
  // it.
  EXPECT_EQ(c[4].name, "Canvas/Objective Panel/Ok");
}

TEST(InputScriptParse, RejectsFaultsNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"x axis Vertical 1", "run.txt:1: expected a time in seconds (a number >= 0) first, got \"x\""},
      {"-1 axis Vertical 1", "run.txt:1: expected a time in seconds (a number >= 0) first, got \"-1\""},
      {"nan axis Vertical 1", "run.txt:1: expected a time in seconds (a number >= 0) first, got \"nan\""},
      {"1s axis Vertical 1", "run.txt:1: expected a time in seconds (a number >= 0) first, got \"1s\""},
      {"1", "run.txt:1: expected a change (axis, button, key or click) after the time"},
      {"# ok\n1 jump", "run.txt:2: unknown change \"jump\" (expected axis, button, key or click)"},
      {"1 axis Vertical", "run.txt:1: expected \"axis <name> <value>\""},
      {"1 axis Vertical fast", "run.txt:1: expected an axis value (a number), got \"fast\""},
      {"1 axis Vertical inf", "run.txt:1: expected an axis value (a number), got \"inf\""},
      {"1 axis Vertical 1 2", "run.txt:1: unexpected \"2\" after the axis change"},
      {"1 button Jump", "run.txt:1: expected \"button <name> down|up\""},
      {"1 button Jump pressed", "run.txt:1: expected down or up, got \"pressed\""},
      {"1 key f down", "run.txt:1: unknown key \"f\" (keys are written as F, LeftShift, Escape, Alpha1 ...)"},
      {"1 key None down", "run.txt:1: unknown key \"None\" (keys are written as F, LeftShift, Escape, Alpha1 ...)"},
      {"1 click", "run.txt:1: click needs the path of a button object"},
      {"2 key F down\n1 key F up", "run.txt:2: time 1 is before the previous change's 2"},
  };
  for (const Case& c : cases) {
    // Adds the script text to a failure message, so the failing row of the table can be told from
    // the others.
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseText(c.text, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(InputScriptParse, AMissingFileIsNamed) {
  std::string error;
  EXPECT_FALSE(InputScript::Load("/no/such/run.txt", error));
  EXPECT_EQ(error, "/no/such/run.txt: cannot open the input script");
}

struct Probe : Component {
  std::vector<std::string> seen;
  void Update() override {
    // Four fixed places: F for the key's down edge, h for held, J for the button's down edge, then
    // the axis cut to a whole number. "Fh- 1" is the frame in which F goes down with the axis at
    // 1.
    seen.push_back(std::string(Input::GetKeyDown(KeyCode::F) ? "F" : "-") + (Input::GetKey(KeyCode::F) ? "h" : "-") +
                   (Input::GetButtonDown("Jump") ? "J" : "-") + " " +
                   std::to_string(static_cast<int>(Input::GetAxis("Vertical"))));
  }
};

class InputScriptPlayback : public test::EngineTest {};

TEST_F(InputScriptPlayback, ChangesReachTheInputLayerFromTheFrameTheyAreDue) {
  std::string error;
  auto script = ParseText(
      "0.05 key F down\n"
      "0.05 axis Vertical 1\n"
      "0.1 key F up\n"
      "0.1 button Jump down\n"
      "0.1 button Jump up\n",
      error);
  ASSERT_TRUE(script) << error;
  // The player takes the script over by move, so script must not be read after this.
  InputScriptPlayer player(std::move(*script));
  auto* probe = CreateGameObject("Probe")->AddComponent<Probe>();
  for (int i = 0; i < 8; ++i) {
    // Comes before the tick because input given between frames is seen by the next Update. Applied
    // after it, each change would show up one frame later.
    player.ApplyNow();
    // As a float, 0.02 is slightly less than the decimal value, so the sixth frame starts just
    // short of 0.1 and the changes due then wait for the seventh.
    engine().Tick(0.02f);
  }
  EXPECT_TRUE(player.finished());
  // Frames start at 0, 0.02, 0.04, 0.06 ...: the 0.05 changes land in the
  // fourth frame, the 0.1 ones in the seventh (a tap still reads as down).
  const std::vector<std::string> expected = {"--- 0", "--- 0", "--- 0", "Fh- 1", "-h- 1", "-h- 1", "--J 1", "--- 1"};
  EXPECT_EQ(probe->seen, expected);
}

TEST_F(InputScriptPlayback, ClicksTapButtonsAndReportTheOnesNotThere) {
  GameObject* panel = CreateGameObject("Panel");
  auto* ok = CreateGameObject("Ok", &panel->transform())->AddComponent<Button>();
  int clicks = 0;
  ok->onClick.AddListener([&] { ++clicks; });
  std::string error;
  auto script = ParseText("0 click Panel/Ok\n0 click Panel/Missing\n1 click Panel/Ok\n", error);
  ASSERT_TRUE(script) << error;
  InputScriptPlayer player(std::move(*script));
  // Handles both changes due at time 0 and leaves the one at 1 waiting. The click reaches the
  // listener inside this call, with no tick needed.
  player.Apply(0);
  EXPECT_EQ(clicks, 1);
  // A path that leads to no button is counted and logged with its script line, and playback goes
  // on.
  EXPECT_EQ(player.missedClicks(), 1);
  const auto lines = LogTexts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "input script run.txt:2: no button to tap at \"Panel/Missing\""),
            lines.end());
  // A hidden panel's button cannot be tapped.
  panel->SetActive(false);
  // The same path worked at time 0, but with its parent inactive the tap counts as missed, taking
  // the total from 1 to 2 while clicks stays at 1.
  player.Apply(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(player.missedClicks(), 2);
}

}  // namespace
}  // namespace prowl
