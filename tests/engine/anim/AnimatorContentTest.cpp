// Controller assets: bad files are reported once with file, path and what
// was expected, and play as an empty controller; the game's own
// controllers load clean and do what the game expects of them.
#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "platform/scenes.h"

#include "tests/engine/anim/AnimTestSupport.h"

namespace prowl::test {
namespace {

using AnimatorContent = AnimTest;

// Two animators are spawned on each bad controller: the first load logs the error and the second
// finds the failure remembered. Both must then behave as if they had no states and no parameters,
// without adding errors as they run.
TEST_F(AnimatorContent, BadControllersFailWithTheirPlaceAndPlayEmpty) {
  struct Case {
    const char* controller;
    const char* message;
  };
  // Messages are compared whole. Places are JSON pointers with indexes from zero, so
  // /transitions/1/to is the target of the second transition. A slash inside a key is written ~1,
  // which makes run~1walk the key "run/walk".
  const Case cases[] = {
      {"BadUnknownState", "animators/BadUnknownState.json: /transitions/1/to: unknown state \"Runn\""},
      {"BadParameterType",
       "animators/BadParameterType.json: /parameters/0/type: expected one of bool, int, float, trigger (got "
       "\"boolean\")"},
      {"BadLength", "animators/BadLength.json: /states/0/length: expected a number"},
      {"BadConditionParameter",
       "animators/BadConditionParameter.json: /transitions/0/conditions/0/parameter: unknown parameter \"Speeed\""},
      {"BadConditionMode",
       "animators/BadConditionMode.json: /transitions/0/conditions/0/mode: Greater needs an int or float parameter "
       "(\"Run\" is bool)"},
      {"BadKey",
       "animators/BadKey.json: /states/0/lenght: unknown key (expected one of name, length, loop, speed, "
       "speedParameter, events)"},
      {"Missing", "animators/Missing.json: no such controller"},
      // Numbers past a double, a float or an int; a key that needs escaping
      // in the pointer; a name that would leave animators/.
      {"BadOverflow",
       "animators/BadOverflow.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
      {"BadFloatRange", "animators/BadFloatRange.json: /states/0/speed: expected a number that fits a float"},
      {"BadIntRange", "animators/BadIntRange.json: /parameters/1/default: expected an integer that fits 32 bits"},
      {"BadKeyPointer",
       "animators/BadKeyPointer.json: /states/0/run~1walk: unknown key (expected one of name, length, loop, speed, "
       "speedParameter, events)"},
      {"../animators/Cat", "animators/../animators/Cat.json: \"../animators/Cat\" is not a controller name"},
  };
  for (const Case& c : cases) {
    // The log is emptied for each case, so the one expected line can only come from the two spawns
    // that follow.
    ClearLog();
    Animator* a = Spawn(c.controller, "First");
    Animator* b = Spawn(c.controller, "Second");  // the cached failure is not logged again
    EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>{c.message}) << c.controller;

    engine().Run(3, 0.1f);
    for (Animator* x : {a, b}) {
      EXPECT_FALSE(x->hasController());
      EXPECT_EQ(x->GetCurrentStateName(), "");
      EXPECT_FALSE(x->HasParameter("Run"));
      EXPECT_EQ(x->currentClipLength(), 0.0f);
    }
    // Setting a parameter that the empty controller lacks must not store it, nor add an error to
    // the one already logged.
    a->SetBool("Run", true);
    EXPECT_FALSE(a->GetBool("Run"));
    EXPECT_EQ(Lines(LogLevel::Error).size(), 1u) << c.controller;
  }

  ClearLog();
  // Kept out of the table because the end of the message is the JSON library's own wording. rfind
  // with position 0 tests for a prefix.
  Spawn("BadSyntax");
  auto errors = Lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("animators/BadSyntax.json: not valid JSON: ", 0), 0u) << errors[0];
}

// Content that names a controller is checked as it loads, like any other
// content fault: the controller must exist and load, and its clip events
// need receivers on the Animator's object.
TEST_F(AnimatorContent, ContentNamingABadControllerFailsToLoad) {
  // These go into the scratch copy of the fixtures, which is the folder this test's engine reads
  // its content from.
  WriteController("NoStates", R"({ "parameters": [], "states": [] })");
  WriteController("ZeroLength", R"({ "states": [ { "name": "Idle", "length": 0 } ] })");
  WriteController("WrongArg", R"({ "states": [ { "name": "Idle", "length": 1,
                                   "events": [ { "time": 0.5, "op": "Count", "arg": "seven" } ] } ] })");
  WriteContent("scenes", "Home", R"({ "objects": [ { "name": "HomeMarker" } ] })");
  // Mute has no operations, so the clip event "Tick" in Cat's Idle state finds no receiver in this
  // prefab.
  WriteContent("prefabs", "MuteCat",
               R"({ "components": [ { "type": "Mute" }, { "type": "Animator", "fields": { "controller": "Cat" } } ] })");
  WriteContent("scenes", "PrefabCat", R"({ "objects": [ { "name": "Cat", "prefab": "MuteCat" } ] })");
  struct Case {
    const char* controller;
    // Written before the Animator in the scene's component list, so the Animator is index 1 and
    // the expected path below reads /components/1.
    const char* receiver;  // the component beside the Animator
    std::string message;   // after the scene's file and the field's path
    bool prefixOnly = false;
  };
  // Three kinds of fault are covered: a controller that does not exist, one that exists but does
  // not load, whose own message is quoted inside the scene's, and one that loads but whose clip
  // events do not suit the components beside the Animator.
  const Case cases[] = {
      {"Nope", "Probe", "unknown animator controller \"Nope\" (no file animators/Nope.json)"},
      {"BadSyntax", "Probe", "animator controller \"BadSyntax\" does not load: animators/BadSyntax.json: not valid JSON: ",
       true},
      {"NoStates", "Probe",
       "animator controller \"NoStates\" does not load: animators/NoStates.json: /states: expected at least one state"},
      {"ZeroLength", "Probe",
       "animator controller \"ZeroLength\" does not load: animators/ZeroLength.json: /states/0/length: expected a clip "
       "length above 0 seconds"},
      {"BadLength", "Probe",
       "animator controller \"BadLength\" does not load: animators/BadLength.json: /states/0/length: expected a number"},
      {"Cat", "Mute",
       "clip event \"Tick\" of state \"Idle\" (animators/Cat.json: /states/0/events/0): no component of \"Cat\" has "
       "this operation (it has: Mute, Animator)"},
      {"WrongArg", "Probe",
       "clip event \"Count\" of state \"Idle\" (animators/WrongArg.json: /states/0/events/0): Probe.Count takes an "
       "integer, the event gives a string"},
  };
  // A good scene is made active first, so that each failed load below can be seen to leave it in
  // place.
  ASSERT_TRUE(ContentLoader::Current().LoadScene("Home").ok);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    // Each case gets a scene file of its own, such as WithNope.json, and the expected message
    // starts with that file's name.
    const std::string scene = std::string("With") + c.controller;
    WriteContent("scenes", scene,
                 std::string(R"({ "objects": [ { "name": "Cat", "components": [ { "type": ")") + c.receiver +
                     R"(" }, { "type": "Animator", "fields": { "controller": ")" + c.controller + R"(" } } ] } ] })");
    ClearLog();
    LoadResult r = ContentLoader::Current().LoadScene(scene);
    EXPECT_FALSE(r.ok);
    const std::string expected = "scenes/" + scene + ".json: /objects/0/components/1/fields/controller: " + c.message;
    // For broken JSON the library's wording follows, so just the start is compared.
    if (c.prefixOnly)
      EXPECT_TRUE(r.error.starts_with(expected)) << r.error;
    else
      EXPECT_EQ(r.error, expected);
    // A refused scene must not replace the active one.
    EXPECT_EQ(SceneManager::activeSceneName(), "Home");
    // The logged line is the same text the caller gets back. A second line would mean that an
    // Animator had woken and reported the controller again.
    EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>{r.error});  // the load's one error, nothing in play
  }

  // A prefab's Animator is checked where the prefab is written.
  LoadResult r = ContentLoader::Current().LoadScene("PrefabCat");
  // The fault is placed in the prefab's file and not in the scene that uses it. The object is
  // therefore called "MuteCat", the prefab's name, although the scene names its instance "Cat".
  EXPECT_EQ(r.error, "prefabs/MuteCat.json: /components/1/fields/controller: clip event \"Tick\" of state \"Idle\" "
                     "(animators/Cat.json: /states/0/events/0): no component of \"MuteCat\" has this operation (it "
                     "has: Mute, Animator)");
}

TEST_F(AnimatorContent, ContentControllerWithReceiversLoadsAndPlays) {
  WriteContent("scenes", "S", R"({ "objects": [ { "name": "Cat", "components": [
      { "type": "Probe" }, { "type": "Animator", "fields": { "controller": "Cat" } } ] } ] })");
  LoadResult r = ContentLoader::Current().LoadScene("S");
  ASSERT_TRUE(r.ok) << r.error;
  auto* probe = Find("Cat")->GetComponent<Probe>();
  // Six frames bring the 1 s clip to 0.6 s, past the event at 0.5 s and short of the next cycle,
  // so one call is expected.
  engine().Run(6, 0.1f);  // Idle's event at half its second
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Tick"});
  EXPECT_TRUE(Lines(LogLevel::Error).empty());
  EXPECT_TRUE(Lines(LogLevel::Warning).empty());
}

TEST_F(AnimatorContent, ControllerNamedLaterOrChangedIsPickedUp) {
  GameObject* go = CreateGameObject("Late");
  // An Animator with no controller named is not a fault, so nothing is logged when it wakes.
  auto* a = go->AddComponent<Animator>();  // wakes with no controller named
  EXPECT_FALSE(a->hasController());
  EXPECT_TRUE(Lines(LogLevel::Error).empty());

  a->controller = "Cat";
  // The field was assigned directly, and the new controller answers at once, before a frame has
  // run.
  EXPECT_TRUE(a->IsName("Idle"));
  a->SetBool("Run", true);
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Run"));

  // Switching starts the new controller from its defaults.
  a->SetController("Cat");
  // Naming the controller already in use still starts it afresh: the state goes back from Run to
  // Idle and the Run parameter to false.
  EXPECT_TRUE(a->IsName("Idle"));
  EXPECT_FALSE(a->GetBool("Run"));
}

// The game's controllers, from the real content folder.
class GameControllers : public AnimTest {
 protected:
  // The engine reads the real content here, but WriteController and WriteContent still write to
  // the scratch folder. A file written by a test of this class would not be found.
  std::filesystem::path ContentDir() const override { return PROWL_CONTENT_DIR; }
};

// A parameter that is missing or of the wrong type logs a warning, so an empty log shows that each
// name exists with a fitting type. Bools and triggers accept each other's calls, so this does not
// tell those two apart.
TEST_F(GameControllers, TigerOffersEveryParameterTheGameDrives) {
  Animator* a = Spawn("Tiger", "Tiger");
  for (const char* f : {"Speed", "MotionSpeed", "Vertical", "Horizontal"}) a->SetFloat(f, 0.0f);
  for (const char* b : {"Grounded", "Jump", "FreeFall", "Eating", "Run", "Walk"}) a->SetBool(b, false);
  for (const char* t : {"Howl", "specialAttack", "Attack", "Attack1", "hit", "hit1", "death", "death1"}) {
    a->SetTrigger(t);
    // Withdrawn before a frame runs, so no transition can take the trigger and the tiger is still
    // in Idle a second later.
    a->ResetTrigger(t);
  }
  engine().Run(60, 1.0f / 60);
  EXPECT_TRUE(a->IsName("Idle"));
  EXPECT_TRUE(Lines(LogLevel::Error).empty());
  EXPECT_TRUE(Lines(LogLevel::Warning).empty());
}

TEST_F(GameControllers, TigerDeathsCallPlayerDeathFunctionOnceAtTheirEnd) {
  struct Case {
    const char* trigger;
    const char* state;
    float length;
  };
  for (const Case& c : {Case{"death", "Death", 2.0f}, Case{"death1", "Death1", 2.2f}}) {
    // The Probe has to be on the object, since it is what answers the clip event
    // PlayerDeathFunction.
    Animator* a = Spawn<Probe>("Tiger", "Tiger");
    auto* probe = a->GetComponent<Probe>();
    // A blow lands one frame earlier, so the death trigger does not simply come to a tiger at
    // rest.
    a->SetTrigger("hit");
    engine().Tick(0.1f);
    a->SetTrigger(c.trigger);
    engine().Tick(0.1f);
    ASSERT_TRUE(a->IsName(c.state)) << c.trigger;
    EXPECT_FLOAT_EQ(a->currentClipLength(), c.length);

    // Rounded and not truncated, because a float quotient can fall just under the whole number.
    // The lengths 2.0 and 2.2 give 20 and 22 frames. The frame that enters the state leaves it at
    // time 0, so the event is due on the last of these.
    const int frames = static_cast<int>(std::lround(c.length / 0.1f));
    engine().Run(frames - 1, 0.1f);
    EXPECT_TRUE(probe->calls.empty()) << c.state;
    engine().Tick(0.1f);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"PlayerDeathFunction"}) << c.state;

    // Death is final: later blows neither leave nor call it again.
    a->SetTrigger("hit");
    a->SetTrigger("death");
    a->SetTrigger("Howl");
    // Five seconds is more than twice either clip, long enough for a looping or restarted death to
    // call again.
    engine().Run(50, 0.1f);
    EXPECT_TRUE(a->IsName(c.state));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_EQ(probe->calls.size(), 1u);
  }
}

TEST_F(GameControllers, TigerHowlEatAndRun) {
  Animator* a = Spawn("Tiger", "Tiger");
  a->SetTrigger("Howl");
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Howling"));
  // The tick above entered Howling at time 0. These 24 frames bring it to 2.4 s, and the next one
  // ends it.
  engine().Run(24, 0.1f);
  EXPECT_TRUE(a->IsName("Howling"));
  engine().Tick(0.1f);  // 2.5 s
  EXPECT_TRUE(a->IsName("Idle"));

  // Eating is a bool one controller fires as a trigger and the level
  // manager clears.
  a->SetTrigger("Eating");
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Eat"));
  // Four seconds pass with the bool still set and the tiger goes on eating. Clearing the bool is
  // what lets it leave.
  engine().Run(40, 0.1f);
  EXPECT_TRUE(a->IsName("Eat"));
  a->SetBool("Eating", false);
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Idle"));

  a->SetBool("Run", true);  // the cutscene's run
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Run"));
  a->SetBool("Run", false);
  a->SetFloat("Speed", 2.0f);  // walking speed
  // Run is cleared and Speed raised before the same frame, and that one frame must lead to Walk.
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Walk"));
  EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

TEST_F(GameControllers, DeerFollowsSpeedAndDies) {
  Animator* a = Spawn<Probe>("Deer", "Deer");
  struct Step {
    float speed;
    const char* state;
  };
  // Each step gets one frame and starts from the state the step before reached. The order covers
  // Idle to Walk, Walk to Run, Run to Walk, Walk to Idle and Idle to Run.
  for (Step s : {Step{0.5f, "Walk"}, Step{1.0f, "Run"}, Step{0.5f, "Walk"}, Step{0.0f, "Idle"}, Step{1.0f, "Run"}}) {
    // This controller spells the parameter "speed" where the tiger's is "Speed". Names are
    // case-sensitive, so the two cannot be swapped.
    a->SetFloat("speed", s.speed);
    engine().Tick(0.1f);
    EXPECT_TRUE(a->IsName(s.state)) << s.speed << " -> " << a->GetCurrentStateName();
  }
  a->SetTrigger("hit");
  // Speed is still 1 here, so the blow has to win over a deer that would otherwise keep running.
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Hit"));
  a->SetTrigger("death");
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Death"));
  a->SetFloat("speed", 0.5f);
  a->SetTrigger("hit");
  // Neither the walking speed nor the new blow may bring the deer back during three seconds.
  engine().Run(30, 0.1f);
  EXPECT_TRUE(a->IsName("Death"));

  // A second deer, because the first cannot leave Death. This one dies through the bool alone,
  // with no trigger set.
  Animator* b = Spawn("Deer", "Deer2");
  b->SetBool("isDead", true);
  engine().Tick(0.1f);
  EXPECT_TRUE(b->IsName("Death"));
  EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

}  // namespace
}  // namespace prowl::test
