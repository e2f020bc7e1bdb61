#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "LocalizationFixture.hpp"

namespace {

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A format whose padding or precision would take gigabytes is refused when the table loads; the
// entry then shows its key like a missing one.
TEST_F(LocalizationFixture, FormatsThatWouldProduceHugeTextsAreRefusedAtLoad) {
  Table("Texts.tsv",
        "Key\tEnglish\tGerman\n"
        "Wide\tScore {0}\tPunkte {0:999999999}\n"
        "Precise\tPi {0:.999999999f}\tPi {0}\n"
        "Padded\tScore {0:>8}\tPunkte {0:08d}\n");
  ::testing::internal::CaptureStderr();
  LocalizationManager::SetLanguage(1);
  const std::string wide = LocalizationManager::Format("Wide", 5);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(wide, "Wide");
  EXPECT_EQ(LocalizationManager::Format("Padded", 5), "Punkte 00000005");
  EXPECT_EQ(Lines(err), 2) << err;
  EXPECT_NE(err.find("\"Wide\""), std::string::npos) << err;
  EXPECT_NE(err.find("German"), std::string::npos) << err;
  EXPECT_NE(err.find("\"Precise\""), std::string::npos) << err;
  EXPECT_NE(err.find("English"), std::string::npos) << err;
  LocalizationManager::SetLanguage(0);
  EXPECT_EQ(LocalizationManager::Format("Wide", 5), "Score 5");
  EXPECT_EQ(LocalizationManager::Format("Precise", 3.14), "Precise");
}

// Whatever reaches the formatter (a key used as its own format, a width taken from an argument),
// the text it produces stays small.
TEST_F(LocalizationFixture, FormattingIsBoundedWhateverTheFormat) {
  EXPECT_EQ(LocalizationManager::FormatText("{0:999999999}", "fallback", 5), "fallback");
  EXPECT_EQ(LocalizationManager::FormatText("{0:{1}}", "fallback", 5, 999999999), "fallback");
  EXPECT_EQ(LocalizationManager::FormatText("{0:.{1}f}", "fallback", 1.5, 999999999), "fallback");
  EXPECT_EQ(LocalizationManager::FormatText("{0:>6}|{{0:999999999}}", "fallback", 5), "     5|{0:999999999}");
  EXPECT_EQ(LocalizationManager::FormatText("{0:.2f}", "fallback", 2.0), "2.00");
}

// A table folder that is missing, or a table that is empty, binary or a folder, leaves the texts
// showing their keys: that is said once, naming what was wrong, instead of silently.
TEST_F(LocalizationFixture, UnusableTablesAreReported) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* mentioned;
  };
  const auto folder = root / LocalizationManager::ResourcesFolder;
  const Case cases[] = {
      {"no folder", [] {}, "localization"},
      {"empty folder", [&] { std::filesystem::create_directories(folder); }, "localization"},
      {"empty table", [this] { Table("Texts.tsv", ""); }, "Texts.tsv"},
      {"blank table", [this] { Table("Texts.tsv", "\n\n  \n"); }, "Texts.tsv"},
      {"binary table", [this] { Table("Texts.tsv", std::string("Key\tEnglish\nHello\0\x01\xff\xfe", 21)); },
       "Texts.tsv"},
      {"header without languages", [this] { Table("Texts.tsv", "Key\nHello\n"); }, "Texts.tsv"},
      {"folder where the table should be", [&] { std::filesystem::create_directories(folder / "Texts.tsv"); },
       "Texts.tsv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder);
    LocalizationManager::ResetForTests();
    c.prepare();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LocalizationManager::Localize("Hello"), "Hello");
    EXPECT_EQ(LocalizationManager::Localize("Bye"), "Bye");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find(c.mentioned), std::string::npos) << err;
  }
  // A sound table says nothing.
  std::filesystem::remove_all(folder);
  LocalizationManager::ResetForTests();
  Table("Texts.tsv", "Key\tEnglish\nHello\tHi\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(LocalizationManager::Localize("Hello"), "Hi");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
