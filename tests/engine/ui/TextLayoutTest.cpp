#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FontMetrics.hpp"
#include "engine/ui/TextLayout.hpp"
#include "engine/ui/Utf8.hpp"

namespace Engine {
namespace {

std::vector<std::string> LineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const auto& line : layout.lines) out.push_back(line.text);
  return out;
}

TEST(Utf8, DecodesValidTextAndReplacesEachBadByte) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<char32_t> expected;
  };
  const Case cases[] = {
      {"ascii", "Ab", {U'A', U'b'}},
      {"two, three and four bytes", "\xD0\x96\xE2\x82\xAC\xF0\x9F\x8D\xA9", {0x416, 0x20AC, 0x1F369}},
      {"stray continuation byte", "a\x80z", {U'a', Utf8::Replacement, U'z'}},
      {"truncated sequence at the end", "a\xE2\x82", {U'a', Utf8::Replacement, Utf8::Replacement}},
      {"overlong slash", "\xC0\xAF", {Utf8::Replacement, Utf8::Replacement}},
      {"surrogate", "\xED\xA0\x80", {Utf8::Replacement, Utf8::Replacement, Utf8::Replacement}},
      {"above U+10FFFF",
       "\xF4\x90\x80\x80",
       {Utf8::Replacement, Utf8::Replacement, Utf8::Replacement, Utf8::Replacement}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf8::Decode(c.bytes), c.expected);
  }
  EXPECT_EQ(Utf8::Encode(Utf8::Decode("Привет, €!")), "Привет, €!");
}

TEST(TextLayout, MeasuresCodePointsNotBytes) {
  const FixedFontMetrics metrics;
  // Six Cyrillic letters are twelve bytes but six glyphs.
  EXPECT_FLOAT_EQ(MeasureText("Привет", 100, false, metrics), 6 * 55.0f);
  EXPECT_FLOAT_EQ(MeasureText("Hi", 100, true, metrics), 2 * 60.0f);
}

TEST(TextLayout, WrapsAtSpacesAndBreaksWordsLongerThanALine) {
  const FixedFontMetrics metrics;
  TextStyle style;
  style.fontSize = 20;  // 11 units per glyph
  style.alignment = TextAlignment::UpperLeft;
  const Rect box{0, 0, 110, 500};  // ten glyphs per line

  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"short", {"short"}},
      {"one two three four", {"one two", "three four"}},
      {"abcdefghijklmnop", {"abcdefghij", "klmnop"}},
      {"first\nsecond line here", {"first", "second", "line here"}},
      {"ends with a line feed\n", {"ends with", "a line", "feed", ""}},
      {"fits exactly", {"fits", "exactly"}},
      {"ten chars!", {"ten chars!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LineTexts(LayoutText(c.text, style, box, metrics)), c.lines);
  }
  style.wrap = false;
  EXPECT_EQ(LineTexts(LayoutText("one two three four", style, box, metrics)),
            (std::vector<std::string>{"one two three four"}));
}

TEST(TextLayout, AlignsLinesAndTheBlockInTheBox) {
  const FixedFontMetrics metrics;
  TextStyle style;
  style.fontSize = 20;  // glyph 11, ascent 16, descent 4, line 24
  const Rect box{-100, -50, 200, 100};

  style.alignment = TextAlignment::UpperLeft;
  TextLayout upper = LayoutText("ab\nabcd", style, box, metrics);
  ASSERT_EQ(upper.lines.size(), 2u);
  EXPECT_EQ(upper.lines[0].baselineStart, Vector2(-100, 50 - 16));
  EXPECT_EQ(upper.lines[1].baselineStart, Vector2(-100, 50 - 16 - 24));
  EXPECT_FLOAT_EQ(upper.size.y, 24 + 16 + 4);
  EXPECT_FLOAT_EQ(upper.size.x, 44);

  style.alignment = TextAlignment::MiddleCenter;
  TextLayout middle = LayoutText("ab\nabcd", style, box, metrics);
  EXPECT_FLOAT_EQ(middle.lines[0].baselineStart.x, -11);
  EXPECT_FLOAT_EQ(middle.lines[1].baselineStart.x, -22);
  EXPECT_FLOAT_EQ(middle.lines[0].baselineStart.y, 22 - 16);  // block of 44 centred: top at 22

  style.alignment = TextAlignment::LowerRight;
  TextLayout lower = LayoutText("ab  ", style, box, metrics);  // trailing spaces do not count
  EXPECT_FLOAT_EQ(lower.lines[0].width, 22);
  EXPECT_FLOAT_EQ(lower.lines[0].baselineStart.x, 100 - 22);
  EXPECT_FLOAT_EQ(lower.lines[0].baselineStart.y, -50 + 4);
  ASSERT_EQ(lower.lines[0].glyphs.size(), 4u);
  EXPECT_FLOAT_EQ(lower.lines[0].glyphs[1].pen.x, 100 - 11);
}

TEST(TextLayout, InstalledMetricsReplaceTheDefault) {
  struct Narrow : FontMetrics {
    float Advance(char32_t, float size, bool) const override { return size * 0.25f; }
  };
  FontMetrics::SetCurrent(std::make_shared<Narrow>());
  EXPECT_FLOAT_EQ(MeasureText("abcd", 40, false), 40.0f);
  FontMetrics::SetCurrent(nullptr);
  EXPECT_FLOAT_EQ(MeasureText("abcd", 40, false), 4 * 22.0f);
}

}  // namespace
}  // namespace Engine
