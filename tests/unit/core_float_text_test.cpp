// A float's shortest decimal form, which JSON records and on-screen numbers are written in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/float_text.h"

namespace {

TEST(FloatTextTest, AFloatIsWrittenInTheFewestDigitsThatReadBackAsIt) {
  const struct {
    float Value;
    const char* Text;
  } cases[] = {
      {0.2f, "0.2"},
      {0.1f, "0.1"},
      {1.5f, "1.5"},
      {100.0f, "100"},
      {0.0f, "0"},
      {-2.25f, "-2.25"},
      {1.0f / 3.0f, "0.33333334"},
      {0.4f, "0.4"},
      {16777216.0f, "16777216"},
      {1e-7f, "1e-07"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::ShortestFloatText(c.Value), c.Text) << c.Text;
}

TEST(FloatTextTest, EveryTextReadsBackAsTheSameFloatIncludingTheExtremes) {
  for (float value : {std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                      std::numeric_limits<float>::denorm_min(), 123456789.0f, 0.3f, 2.7182817f}) {
    const std::string text = engine::ShortestFloatText(value);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
  }
  EXPECT_EQ(engine::ShortestFloatText(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(engine::ShortestFloatText(std::nanf("")), "nan");
}

}  // namespace
