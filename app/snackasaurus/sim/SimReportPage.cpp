#include "app/snackasaurus/sim/SimReportPage.hpp"

#include <algorithm>
#include <cstdio>

namespace Sim {

namespace {

std::string Printf(const char* format, auto... args) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// The chart's frame, in SVG user units.
constexpr double Width = 900.0, Height = 320.0;
constexpr double Left = 48.0, Right = 12.0, Top = 16.0, Bottom = 36.0;

struct Chart {
  int first = 1, last = 1;
  double X(double level) const {
    const double span = std::max(1, last - first);
    return Left + (level - first) / span * (Width - Left - Right);
  }
  static double Y(double percent) { return Top + (100.0 - percent) / 100.0 * (Height - Top - Bottom); }
};

std::string CurveSvg(const std::vector<LevelStats>& levels) {
  Chart chart;
  chart.first = levels.front().level;
  chart.last = levels.back().level;
  const double half = levels.size() > 1 ? (chart.X(chart.first + 1) - chart.X(chart.first)) / 2.0 : 20.0;
  std::string svg = Printf(
      "<svg viewBox=\"0 0 %.0f %.0f\" role=\"img\" "
      "aria-label=\"win rate per level\">\n",
      Width, Height);
  // Each level's band, so a point outside it stands out.
  for (const LevelStats& s : levels) {
    const TargetBand band = TargetBandOf(s.level);
    svg +=
        Printf("<rect class=\"band\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\"/>\n", chart.X(s.level) - half,
               Chart::Y(band.maxPercent), 2.0 * half, Chart::Y(band.minPercent) - Chart::Y(band.maxPercent));
  }
  for (int percent = 0; percent <= 100; percent += 20)
    svg += Printf(
        "<line class=\"grid\" x1=\"%.0f\" x2=\"%.0f\" y1=\"%.1f\" y2=\"%.1f\"/>"
        "<text x=\"%.0f\" y=\"%.1f\" text-anchor=\"end\">%d%%</text>\n",
        Left, Width - Right, Chart::Y(percent), Chart::Y(percent), Left - 6.0, Chart::Y(percent) + 4.0, percent);
  const int step = std::max(1, static_cast<int>(levels.size()) / 20);
  for (const LevelStats& s : levels)
    if ((s.level - chart.first) % step == 0)
      svg += Printf("<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\">%d</text>\n", chart.X(s.level),
                    Height - Bottom + 16.0, s.level);
  svg += Printf("<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"middle\">level</text>\n", (Left + Width - Right) / 2.0,
                Height - 4.0);
  std::string points;
  for (const LevelStats& s : levels) points += Printf("%.1f,%.1f ", chart.X(s.level), Chart::Y(s.WinPercent()));
  svg += "<polyline class=\"curve\" points=\"" + points + "\"/>\n";
  for (const LevelStats& s : levels) {
    const bool inside = TargetBandOf(s.level).Contains(s.WinPercent());
    svg += Printf("<circle class=\"%s\" cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\"><title>level %d: %d%%</title></circle>\n",
                  inside ? "in" : "out", chart.X(s.level), Chart::Y(s.WinPercent()), inside ? 3.5 : 5.0, s.level,
                  s.WinPercent());
  }
  return svg + "</svg>\n";
}

std::string Row(const LevelStats& s) {
  const TargetBand band = TargetBandOf(s.level);
  const bool inside = band.Contains(s.WinPercent());
  std::string row =
      Printf("<tr%s><td>%d</td><td>%d%%</td><td>%d&ndash;%d%%</td><td>%d / %d</td>", inside ? "" : " class=\"out\"",
             s.level, s.WinPercent(), band.minPercent, band.maxPercent, s.wins, s.runs);
  if (s.wins == 0) {
    row += "<td>&ndash;</td><td>&ndash;</td><td>&ndash;</td>";
  } else {
    const double n = s.wins;
    row += Printf("<td>%.1f</td><td>%.1f s</td><td>%.0f</td>", s.wonShots / n, s.wonSeconds / n, s.wonScore / n);
  }
  const char* verdict = inside ? "" : s.WinPercent() < band.minPercent ? "too hard" : "too easy";
  return row + Printf("<td>%s</td></tr>\n", verdict);
}

}  // namespace

std::string ReportPage(const std::vector<LevelStats>& levels, std::uint32_t seed) {
  int runs = 0, wins = 0, outside = 0;
  for (const LevelStats& s : levels) {
    runs += s.runs;
    wins += s.wins;
    outside += TargetBandOf(s.level).Contains(s.WinPercent()) ? 0 : 1;
  }
  const int first = levels.empty() ? 0 : levels.front().level, last = levels.empty() ? 0 : levels.back().level;
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Snackasaurus difficulty report</title>\n<style>\n"
      "body{font-family:sans-serif;margin:2em;color:#222}\n"
      "svg{width:100%;max-width:900px;height:auto;display:block;margin:1em 0}\n"
      "svg text{font-size:12px;fill:#444}\n"
      ".band{fill:#d8f0d8}\n.grid{stroke:#ddd;stroke-width:1}\n"
      ".curve{fill:none;stroke:#3366aa;stroke-width:2}\n"
      "circle.in{fill:#3366aa}\ncircle.out{fill:#cc2222;stroke:#fff;stroke-width:1}\n"
      "table{border-collapse:collapse}\nth,td{padding:.25em .8em;text-align:right;border-bottom:1px solid #eee}\n"
      "tr.out td{background:#fde2e2}\ntr.out td:last-child{color:#a00;font-weight:bold}\n"
      "</style>\n</head>\n<body>\n<h1>Difficulty report</h1>\n";
  page += Printf(
      "<p>Levels %d&ndash;%d, %d runs, seed %u: %d%% won overall. %d level%s outside %s target band "
      "(levels 1&ndash;%d: %d%%&ndash;100%%, later: %d%%&ndash;%d%%).</p>\n",
      first, last, runs, seed, runs ? wins * 100 / runs : 0, outside, outside == 1 ? "" : "s",
      outside == 1 ? "its" : "their", TeachingLevels, TargetBandOf(1).minPercent,
      TargetBandOf(TeachingLevels + 1).minPercent, TargetBandOf(TeachingLevels + 1).maxPercent);
  if (!levels.empty()) page += "<h2>Win rate per level</h2>\n" + CurveSvg(levels);
  page +=
      "<h2>Levels</h2>\n<p>Shots, time and score are means over the won runs.</p>\n"
      "<table>\n<tr><th>level</th><th>won</th><th>target</th><th>runs won</th><th>shots</th><th>time</th>"
      "<th>score</th><th></th></tr>\n";
  for (const LevelStats& s : levels) page += Row(s);
  page += "</table>\n</body>\n</html>\n";
  return page;
}

}  // namespace Sim
