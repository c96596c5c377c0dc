/*
 * Checks the health bar's colour, its eased movement and its behaviour without a slider. SetHealth
 * takes the colour from the value the slider shows at the call, then eases the slider over the
 * following frames, so the colour lags one call behind.
 */
#include <vector>

#include "tests/levelplay/vitality/VitalityFixture.h"

namespace prowl {
namespace {

using test::kDt;
using HealthBarScriptTest = test::VitalityTest;

TEST_F(HealthBarScriptTest, ColourIsReadBeforeTheTweenMovesTheBar) {
  const Color full = bar->colorGradient.Evaluate(1.0f);
  bar->SetMaxHealth(100);
  EXPECT_FLOAT_EQ(slider->maxValue(), 100);
  EXPECT_FLOAT_EQ(slider->value(), 100);
  EXPECT_EQ(fill->color, full);

  bar->SetHealth(40);
  EXPECT_EQ(fill->color, full) << "the bar still showed 100";
  EXPECT_FLOAT_EQ(slider->value(), 100);
  engine().Run(5, kDt);
  EXPECT_GT(slider->value(), 40);
  EXPECT_LT(slider->value(), 100);
  EXPECT_EQ(fill->color, full) << "the colour does not follow the ease";
  engine().Run(6, kDt);
  EXPECT_FLOAT_EQ(slider->value(), 40);

  // The slider now stands at 40 of 100, so a repeated call finds 0.4 on the gradient.
  bar->SetHealth(40);
  EXPECT_EQ(fill->color, bar->colorGradient.Evaluate(0.4f));
}

TEST_F(HealthBarScriptTest, NewValueTakesOverARunningEase) {
  bar->SetMaxHealth(100);
  bar->SetHealth(0);
  engine().Run(5, kDt);
  float midway = slider->value();
  bar->SetHealth(80);
  std::vector<float> seen;
  for (int i = 0; i < 12; ++i) {
    engine().Tick(kDt);
    seen.push_back(slider->value());
  }
  // The old ease was falling, so even the first frame after the new call must rise.
  EXPECT_GT(seen.front(), midway) << "heading to 80, not still to 0";
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_FLOAT_EQ(seen.back(), 80);
}

TEST_F(HealthBarScriptTest, MissingSliderWarnsAndChangesNothing) {
  bar->slider = nullptr;
  fill->color = Color{0, 0, 1, 1};
  bar->SetMaxHealth(100);
  bar->SetHealth(10);
  engine().Run(12, kDt);
  EXPECT_EQ(fill->color, (Color{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(slider->value(), 0);
  int warnings = 0;
  // The comparison yields 0 or 1, so this counts lines: one for each of the two setters, none from
  // the frames.
  for (const std::string& line : LogTexts()) warnings += line.find("HealthBarScript") != std::string::npos;
  EXPECT_EQ(warnings, 2);
}

}  // namespace
}  // namespace prowl
