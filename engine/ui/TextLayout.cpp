#include "engine/ui/TextLayout.hpp"

#include <algorithm>

#include "engine/ui/Utf8.hpp"

namespace Engine {

namespace {

struct Measure {
  const FontMetrics& metrics;
  float size;
  bool bold;
  float Advance(char32_t cp) const { return metrics.Advance(cp, size, bold); }
  float Width(const std::vector<char32_t>& cps, size_t begin, size_t end) const {
    float w = 0.0f;
    for (size_t i = begin; i < end; ++i) {
      w += Advance(cps[i]);
      if (i + 1 < end) w += metrics.Kerning(cps[i], cps[i + 1], size, bold);
    }
    return w;
  }
};

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// Breaks one paragraph (no line feeds) into [begin, end) ranges of code points.
void BreakParagraph(const std::vector<char32_t>& cps, size_t begin, size_t end, float maxWidth, bool wrap,
                    const Measure& m, std::vector<std::pair<size_t, size_t>>& out) {
  if (!wrap || begin == end) {
    out.emplace_back(begin, end);
    return;
  }
  constexpr float tolerance = 1e-3f;
  size_t lineBegin = begin;
  size_t i = begin;
  bool firstLine = true;
  while (i < end) {
    // Leading spaces of a wrapped line are dropped; those of the paragraph's first line stay.
    if (!firstLine)
      while (i < end && IsSpace(cps[i])) ++i;
    lineBegin = i;
    if (i == end) break;
    size_t lastFit = lineBegin;  // end of the longest run of whole words that fits
    size_t j = lineBegin;
    while (j < end) {
      size_t wordEnd = j;
      while (wordEnd < end && IsSpace(cps[wordEnd])) ++wordEnd;
      while (wordEnd < end && !IsSpace(cps[wordEnd])) ++wordEnd;
      if (m.Width(cps, lineBegin, wordEnd) > maxWidth + tolerance) break;
      lastFit = j = wordEnd;
    }
    if (j >= end) {
      out.emplace_back(lineBegin, end);
      return;
    }
    if (lastFit == lineBegin) {
      // A word longer than the line: take as many of its characters as fit, at least one.
      size_t k = lineBegin + 1;
      while (k < end && !IsSpace(cps[k]) && m.Width(cps, lineBegin, k + 1) <= maxWidth + tolerance) ++k;
      lastFit = k;
    }
    out.emplace_back(lineBegin, lastFit);
    i = lastFit;
    firstLine = false;
  }
}

}  // namespace

float MeasureText(std::string_view text, float fontSize, bool bold, const FontMetrics& metrics) {
  const auto cps = Utf8::Decode(text);
  return Measure{metrics, fontSize, bold}.Width(cps, 0, cps.size());
}

TextLayout LayoutText(std::string_view text, const TextStyle& style, const Rect& box, const FontMetrics& metrics) {
  const Measure m{metrics, style.fontSize, style.bold};
  const auto cps = Utf8::Decode(text);

  std::vector<std::pair<size_t, size_t>> ranges;
  size_t start = 0;
  for (size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i] == U'\n') {
      size_t end = i;
      if (end > start && cps[end - 1] == U'\r') --end;  // a CR LF line break
      BreakParagraph(cps, start, end, box.width, style.wrap, m, ranges);
      start = i + 1;
    }
  }

  TextLayout layout;
  const float lineHeight = metrics.LineHeight(style.fontSize) * style.lineSpacing;
  const float ascent = metrics.Ascent(style.fontSize), descent = metrics.Descent(style.fontSize);
  const size_t count = ranges.size();
  const float blockHeight = count == 0 ? 0.0f : static_cast<float>(count - 1) * lineHeight + ascent + descent;

  const int column = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(style.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  float top = box.yMax();
  if (row == 1) top = box.y + box.height * 0.5f + blockHeight * 0.5f;
  if (row == 2) top = box.yMin() + blockHeight;

  float widest = 0.0f;
  for (size_t n = 0; n < count; ++n) {
    auto [b, e] = ranges[n];
    size_t visibleEnd = e;
    while (visibleEnd > b && IsSpace(cps[visibleEnd - 1])) --visibleEnd;
    TextLine line;
    line.width = m.Width(cps, b, visibleEnd);
    widest = std::max(widest, line.width);
    float x = box.xMin();
    if (column == 1) x = box.x + (box.width - line.width) * 0.5f;
    if (column == 2) x = box.xMax() - line.width;
    const float baseline = top - ascent - static_cast<float>(n) * lineHeight;
    line.baselineStart = Vector2(x, baseline);
    float pen = x;
    for (size_t i = b; i < e; ++i) {
      const float advance = m.Advance(cps[i]);
      line.glyphs.push_back({cps[i], Vector2(pen, baseline), advance});
      Utf8::Append(line.text, cps[i]);
      pen += advance;
      if (i + 1 < e) pen += metrics.Kerning(cps[i], cps[i + 1], style.fontSize, style.bold);
    }
    layout.lines.push_back(std::move(line));
  }
  layout.size = Vector2(widest, blockHeight);
  return layout;
}

}  // namespace Engine
