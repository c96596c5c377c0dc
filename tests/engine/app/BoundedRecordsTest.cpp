// In-memory histories stay bounded: the newest records are kept, the count of
// the dropped ones is exact.
#include <string>

#include "engine/app/AppServices.h"
#include "engine/app/BoundedRecords.h"
#include "engine/app/LogSink.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/creature_ai/CreatureAiSystem.h"
#include "platform/app.h"
#include "platform/creature_ai.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

TEST(BoundedRecords, KeepsTheNewestAndCountsWhatWent) {
  // Kept and dropped counts are both exact here because the cap is a small fixed number; the later
  // tests know their caps only as named constants.
  BoundedRecords<int> r(8);
  for (int i = 0; i < 8; ++i) r.Add(i);
  EXPECT_EQ(r.items().size(), 8u);
  EXPECT_EQ(r.dropped(), 0u);
  r.Add(8);  // over the cap: the older half goes
  // The ninth record overflows the cap of 8: 0 to 3 are dropped, 4 to 7 stay and 8 is appended, so
  // five are kept and four counted.
  EXPECT_EQ(r.items(), (std::vector<int>{4, 5, 6, 7, 8}));
  EXPECT_EQ(r.dropped(), 4u);
  for (int i = 9; i < 1000; ++i) r.Add(i);
  EXPECT_LE(r.items().size(), 8u);
  EXPECT_EQ(r.items().back(), 999);
  // The numbers 0 to 999 make 1000 adds, and each one must be either kept or counted, however the
  // trims happened to fall.
  EXPECT_EQ(r.dropped() + r.items().size(), 1000u);
  // Together with 999 at the back, steps of exactly one prove that the kept records are the newest
  // ones, in order.
  for (size_t i = 1; i < r.items().size(); ++i) EXPECT_EQ(r.items()[i], r.items()[i - 1] + 1);  // no gap among kept
  r.Clear();
  EXPECT_TRUE(r.items().empty());
  EXPECT_EQ(r.dropped(), 0u);
}

class Histories : public test::EngineTest {};

TEST_F(Histories, LogLinesPastTheCap) {
  // The exact sum at the end needs the history to start from zero, so lines logged during set-up
  // must go first.
  ClearLog();
  // At least two caps and seven lines must be dropped, more than one trim can remove, so the count
  // has to add up over several trims.
  const size_t n = LogSink::kLineCap * 3 + 7;
  for (size_t i = 0; i < n; ++i) Log::Info("line " + std::to_string(i));
  const auto& lines = LogSink::Get().lines();
  EXPECT_LE(lines.size(), LogSink::kLineCap);
  EXPECT_EQ(lines.back().text, "line " + std::to_string(n - 1));
  EXPECT_EQ(LogSink::Get().droppedLines() + lines.size(), n);
}

TEST_F(Histories, PlayedSoundsPastTheCap) {
  HeadlessAudioDevice* device = engine().GetSystem<AudioSystem>().headless();
  ASSERT_NE(device, nullptr);
  const size_t n = HeadlessAudioDevice::kPlayedCap * 2 + 1;
  for (size_t i = 0; i < n; ++i) {
    PlayedSound s;
    s.clip = "clip" + std::to_string(i);
    device->StartVoice(i + 1, s);
    // Stopping each voice at once leaves only its record behind, so the history grows while the
    // number of sounding voices returns to zero.
    device->StopVoice(i + 1);
  }
  EXPECT_LE(device->played().size(), HeadlessAudioDevice::kPlayedCap);
  EXPECT_EQ(device->played().back().clip, "clip" + std::to_string(n - 1));
  EXPECT_EQ(device->droppedPlayed() + device->played().size(), n);
  EXPECT_EQ(device->voicesSounding(), 0u);
}

TEST_F(Histories, CombatTextsPastTheCap) {
  const size_t n = CreatureAiSystem::kCombatTextCap * 2 + 3;
  for (size_t i = 0; i < n; ++i) CombatText::Show({}, std::to_string(i), false);
  const auto& system = engine().GetSystem<CreatureAiSystem>();
  EXPECT_LE(system.combatTexts().size(), CreatureAiSystem::kCombatTextCap);
  EXPECT_EQ(system.combatTexts().back().text, std::to_string(n - 1));
  EXPECT_EQ(system.droppedCombatTexts() + system.combatTexts().size(), n);
}

TEST_F(Histories, OpenedUrlsPastTheCap) {
  // One past the cap is the smallest number that forces a trim.
  const size_t n = AppServices::kOpenedUrlCap + 1;
  for (size_t i = 0; i < n; ++i) Application::OpenURL("https://example.org/" + std::to_string(i));
  const auto& urls = AppServices::Get().openedUrls;
  EXPECT_LE(urls.items().size(), AppServices::kOpenedUrlCap);
  EXPECT_EQ(urls.items().back(), "https://example.org/" + std::to_string(n - 1));
  EXPECT_EQ(urls.dropped() + urls.items().size(), n);
}

}  // namespace
}  // namespace prowl
