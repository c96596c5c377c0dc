/*
 * Plays sounds through audio sources on a headless device and checks what reached it. A started
 * sound shows in two places: the played() history, which still holds it after it ends, and the
 * live voices, counted by both the system and the device. Comparing the two tells a sound that was
 * started from one that is still sounding. Clips end only as the tests tick the engine, so the
 * lengths and steps chosen decide what is still audible. The last test reaches a source by field
 * and operation name, with StringReader supplying the value that content would hold.
 */
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "platform/registry.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

class AudioTest : public test::EngineTest {
 protected:
  AudioSystem& audio() { return engine().GetSystem<AudioSystem>(); }
  const std::vector<PlayedSound>& played() { return audio().played(); }

  // A source that does not play by itself, as most of the game's are.
  AudioSource* MakeSource(const std::string& name, float volume = 1.0f) {
    GameObject* go = CreateGameObject(name);
    auto* s = go->AddComponent<AudioSource>();
    // The clip is still unset at this point, so nothing could have sounded before playOnAwake is
    // turned off.
    s->playOnAwake = false;
    s->volume = volume;
    return s;
  }
};

TEST_F(AudioTest, OneShotsInOneFrameOverlapAndKeepTheMainClip) {
  AudioSource* s = MakeSource("Tiger", 0.5f);
  s->clip = {"purr"};
  s->loop = true;
  s->Play();
  // Puts the one-shots in a later frame than the purr; no tick follows them, so their recorded
  // frame must equal the current count.
  engine().Tick(0.1f);
  s->PlayOneShot({"roar"});
  s->PlayOneShot({"growl"}, 0.5f);

  ASSERT_EQ(played().size(), 3u);
  // Index 0 is the purr. The reference points into the history itself, so no sound may be started
  // while it is in use.
  const PlayedSound& roar = played()[1];
  EXPECT_EQ(roar.clip, "roar");
  EXPECT_EQ(roar.source, "Tiger");
  EXPECT_EQ(roar.frame, engine().frameCount());
  EXPECT_FLOAT_EQ(roar.volume, 0.5f);
  EXPECT_TRUE(roar.oneShot);
  EXPECT_EQ(played()[2].clip, "growl");
  // The source's 0.5 times the one-shot's own 0.5 gives 0.25; the roar, played without a scale,
  // keeps the plain 0.5.
  EXPECT_FLOAT_EQ(played()[2].volume, 0.25f);
  // Neither one-shot cut the other nor the looping clip.
  EXPECT_EQ(audio().voiceCount(), 3u);
  EXPECT_EQ(audio().headless()->voicesSounding(), 3u);
}

TEST_F(AudioTest, EmptyClipPlaysAndLogsNothing) {
  AudioSource* s = MakeSource("Button");
  ClearLog();
  s->PlayOneShot({});
  s->PlayOneShot(AudioClip{""}, 1.0f);
  s->Play();  // clip unset
  // Gives a sound or message that is put off to the next frame the chance to show before the
  // checks.
  engine().Tick(0.1f);
  EXPECT_TRUE(played().empty());
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(LogTexts().empty());
}

TEST_F(AudioTest, SilencedSourcePlaysNothing) {
  // The lambdas capture nothing, which lets them convert to a plain function pointer; all they
  // work on comes from the source passed in or from static calls.
  struct Case {
    const char* what;
    void (*silence)(AudioSource&);
  };
  const Case cases[] = {
      {"disabled source", [](AudioSource& s) { s.SetEnabled(false); }},
      {"inactive object", [](AudioSource& s) { s.gameObject().SetActive(false); }},
      {"inactive parent",
       [](AudioSource& s) {
         GameObject* parent = CreateGameObject("Parent");
         s.transform().SetParent(&parent->transform());
         parent->SetActive(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One engine serves all the cases, so the history is emptied to keep a sound of one case from
    // failing the next.
    audio().headless()->ClearPlayed();
    AudioSource* s = MakeSource(c.what);
    s->clip = {"loop"};
    // Silencing comes after the clip is set and before either call, so a missing clip cannot be
    // the reason that nothing plays.
    c.silence(*s);
    s->PlayOneShot({"click"});
    s->Play();
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(s->isPlaying());
  }
}

TEST_F(AudioTest, ListenerVolumeClampsAndScalesEverySound) {
  struct Case {
    float set, expected;
  };
  // NaN compares false with both bounds, so a plain clamp would let it through; here it has to
  // come out as 0, like a negative volume.
  const Case cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    AudioListener::SetVolume(c.set);
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.expected);
    EXPECT_FLOAT_EQ(audio().headless()->masterVolume(), c.expected);
  }
  AudioListener::SetVolume(0.5f);
  MakeSource("Deer", 0.8f)->PlayOneShot({"snort"}, 0.5f);
  ASSERT_EQ(played().size(), 1u);
  // Source volume, one-shot scale and listener volume multiply: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(played()[0].volume, 0.8f * 0.5f * 0.5f);
}

TEST_F(AudioTest, ClipsEndAfterTheirLengthInRealTime) {
  // Half a second lets the ticks below land on either side of the end: 0.3 + 0.15 = 0.45 is still
  // playing, and 0.1 more makes 0.55, which is past it.
  audio().headless()->SetClipLength("step", 0.5f);
  AudioSource* s = MakeSource("Cat");
  engine().SetTimeScale(0);  // a paused game still finishes its sounds
  s->PlayOneShot({"step"});
  EXPECT_TRUE(s->isPlaying());
  engine().Tick(0.3f);
  engine().Tick(0.15f);
  EXPECT_TRUE(s->isPlaying());
  engine().Tick(0.1f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio().headless()->voicesSounding(), 0u);

  s->clip = {"step"};
  s->loop = true;
  s->Play();
  // Ten steps of 0.3 make 3 seconds, six times the clip's length, so only looping can keep it
  // playing until Stop.
  engine().Run(10, 0.3f);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayRestartsTheMainClipOnly) {
  AudioSource* s = MakeSource("Radio");
  s->clip = {"music"};
  s->loop = true;
  s->Play();
  s->PlayOneShot({"beep"});
  s->Play();
  // The history counts starts: music, beep, music. The second Play replaces the first music voice
  // and leaves the beep alone, hence three records but two voices.
  EXPECT_EQ(played().size(), 3u);
  EXPECT_EQ(audio().voiceCount(), 2u);  // one music voice, one beep
}

TEST_F(AudioTest, PlayOnAwakeOnEachActivationAndDisableStops) {
  GameObject* go = CreateGameObject("Ambience");
  // The object stays inactive while the source is set up, so the clip and loop flag are in place
  // when activation starts the sound.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = {"wind"};
  s->loop = true;
  go->SetActive(true);
  ASSERT_EQ(played().size(), 1u);
  EXPECT_TRUE(played()[0].loop);
  EXPECT_FALSE(played()[0].oneShot);
  EXPECT_TRUE(s->isPlaying());

  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio().headless()->voicesSounding(), 0u);
  go->SetActive(true);
  // Activating again starts the clip anew, which adds a second record.
  EXPECT_EQ(played().size(), 2u);
}

TEST_F(AudioTest, DestroyedSourceLeavesNoVoice) {
  AudioSource* s = MakeSource("Bird");
  s->clip = {"song"};
  // A looping clip does not run out, so its voice can only disappear because the source was
  // destroyed.
  s->loop = true;
  s->Play();
  s->PlayOneShot({"chirp"});
  Destroy(&s->gameObject());
  engine().Tick(0.1f);
  EXPECT_EQ(audio().voiceCount(), 0u);
  EXPECT_EQ(audio().headless()->voicesSounding(), 0u);
  engine().Tick(2.0f);  // ageing must not touch the freed source
}

// Reads one string; anything else is a content fault.
class StringReader final : public ContentReader {
 public:
  explicit StringReader(std::string value) : value_(std::move(value)) {}
  void Read(std::string& out) override { out = value_; }
  void Read(bool&) override { Fail("bool"); }
  void Read(int&) override { Fail("int"); }
  void Read(unsigned&) override { Fail("unsigned"); }
  void Read(float&) override { Fail("float"); }
  void Read(Vector2&) override { Fail("Vector2"); }
  void Read(Vector3&) override { Fail("Vector3"); }
  void Read(Quaternion&) override { Fail("Quaternion"); }
  void Read(Color&) override { Fail("Color"); }
  void Read(Gradient&) override { Fail("Gradient"); }
  void Read(AnimationCurve&) override { Fail("AnimationCurve"); }
  // Accepts any asset name, so the test can read a clip without declaring it anywhere.
  void CheckAsset(AssetKind, const std::string&) override {}
  [[noreturn]] void Error(const std::string& what) const override { throw std::runtime_error(what); }
  void Read(LayerMask&) override { Fail("LayerMask"); }
  void Read(Prefab&) override { Fail("Prefab"); }
  void Read(Event&) override { Fail("Event"); }
  // Fail is marked noreturn, so this and ReadEnum need no return value.
  GameObject* ReadObject() override { Fail("object"); }
  void ReadList(const std::function<void(size_t)>&, const std::function<void(size_t, ContentReader&)>&) override {
    Fail("list");
  }
  void ReadRecord(const RecordInfo&, void*) override { Fail("record"); }
  int ReadEnum(const EnumInfo&) override { Fail("enum"); }
  [[noreturn]] void Fail(const std::string& expected) override { throw std::runtime_error("asked for " + expected); }

 private:
  std::string value_;
};

TEST_F(AudioTest, ContentWritesClipsByNameAndButtonsPlayThem) {
  AudioSource* s = MakeSource("Menu");
  const TypeInfo* type = engine().registry().Find("AudioSource");
  ASSERT_NE(type, nullptr);
  const FieldInfo* field = type->FindField("clip");
  ASSERT_NE(field, nullptr);
  StringReader reader("click");
  field->read(s, reader);
  EXPECT_EQ(s->clip, AudioClip{"click"});

  OpArg arg;
  arg.kind = OpArg::Kind::String;
  arg.s = "buttonclick";
  // The argument is a string while PlayOneShot takes a clip, so the name has to be converted on
  // the way to the call.
  EXPECT_TRUE(CallOperation(*s, "PlayOneShot", arg));
  ASSERT_EQ(played().size(), 1u);
  EXPECT_EQ(played()[0].clip, "buttonclick");
}

}  // namespace
}  // namespace prowl
