#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "engine/platform/Platform.hpp"

namespace Engine {
namespace {

TEST(PlatformTest, LocaleNamesBecomeEnglishLanguageNames) {
  const std::pair<const char*, const char*> cases[] = {{"ru_RU.UTF-8", "Russian"},
                                                       {"de", "German"},
                                                       {"en_GB.utf8", "English"},
                                                       {"pt_BR", "Portuguese"},
                                                       {"zh_CN.UTF-8", "ChineseSimplified"},
                                                       {"zh_TW", "ChineseTraditional"},
                                                       {"zh-Hant", "ChineseTraditional"},
                                                       {"sr_RS@latin", "SerboCroatian"},
                                                       {"nb_NO.UTF-8", "Norwegian"},
                                                       {"uk_UA", "Ukrainian"},
                                                       {"C", "English"},
                                                       {"POSIX", "English"},
                                                       {"", "English"},
                                                       {"xx_YY", "Unknown"},
                                                       {"EN_us", "English"}};
  for (const auto& [locale, language] : cases) EXPECT_EQ(Platform::LanguageOfLocale(locale), language) << locale;
}

// The one table of languages: names in any case, codes, locales and the codes older systems use;
// the localisation asks it too (Localization::DeviceLanguage).
TEST(PlatformTest, LanguageNamedKnowsNamesCodesAndLocalesAndNothingElse) {
  const std::pair<const char*, const char*> cases[] = {{"german", "German"},
                                                       {"GERMAN", "German"},
                                                       {"de", "German"},
                                                       {"de_DE.UTF-8@euro", "German"},
                                                       {"pt-BR", "Portuguese"},
                                                       {"iw_IL", "Hebrew"},
                                                       {"in", "Indonesian"},
                                                       {"hi_IN", "Hindi"},
                                                       {"bs_BA", "SerboCroatian"},
                                                       {"zh_HK", "ChineseTraditional"},
                                                       {"zh", "ChineseSimplified"},
                                                       {"chinesetraditional", "ChineseTraditional"},
                                                       {"C", ""},
                                                       {"POSIX", ""},
                                                       {"", ""},
                                                       {"xx", ""},
                                                       {"Klingon", ""}};
  for (const auto& [text, language] : cases) EXPECT_EQ(Platform::LanguageNamed(text), language) << text;
}

// Sets locale variables for one test and puts the old values back.
struct LocaleEnvironment : testing::Test {
  std::map<std::string, std::optional<std::string>> saved;
  void Set(const char* name, const char* value) {
    if (!saved.count(name)) {
      const char* old = std::getenv(name);
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  void SetUp() override {
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) Set(v, nullptr);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved)
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
  }
};

TEST_F(LocaleEnvironment, TheDeviceLanguageFollowsThePrecedenceOfTheLocaleVariables) {
  EXPECT_EQ(Platform::DeviceLanguage(), "English") << "nothing set";
  Set("LANG", "fr_FR.UTF-8");
  EXPECT_EQ(Platform::DeviceLanguage(), "French");
  Set("LC_MESSAGES", "es_ES.UTF-8");
  EXPECT_EQ(Platform::DeviceLanguage(), "Spanish");
  Set("LC_ALL", "it_IT.UTF-8");
  EXPECT_EQ(Platform::DeviceLanguage(), "Italian");
  Set("LANGUAGE", "ru:en");
  EXPECT_EQ(Platform::DeviceLanguage(), "Russian") << "the language list comes first for messages";
  Set("LC_ALL", "C");
  EXPECT_EQ(Platform::DeviceLanguage(), "English") << "but never under the C locale";
}

TEST(PlatformTest, EscapeUrlIsFormEncodingOfUtf8) {
  EXPECT_EQ(Platform::EscapeURL("Snackasaurus Feedback"), "Snackasaurus+Feedback");
  EXPECT_EQ(Platform::EscapeURL("a+b&c=d/é?"), "a%2Bb%26c%3Dd%2F%C3%A9%3F");
  EXPECT_EQ(Platform::EscapeURL("keep-_.*AZaz09"), "keep-_.*AZaz09");
  EXPECT_EQ(Platform::EscapeURL(std::string("nul\0", 4)), "nul%00");
  EXPECT_EQ(Platform::EscapeURL(""), "");
}

TEST(PlatformTest, OnlyHttpsAndMailtoLinksAreOpened) {
  std::vector<std::string> opened;
  Platform::SetURLOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {{"https://example.org/privacy", true},
                        {"HTTPS://example.org", true},
                        {"mailto:help@example.org?subject=Snackasaurus%20Feedback&body=Hi", true},
                        {"market://details?id=snackasaurus", false},
                        {"http://example.org", false},
                        {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},
                        {"https://", false},
                        {"https://example.org/a b", false},
                        {"https://example.org/\n--help", false},
                        {"", false}};
  for (const Case& c : cases) {
    opened.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Platform::OpenURL(c.url), c.opens) << c.url;
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    if (!c.opens) {
      EXPECT_NE(log.find("not opening"), std::string::npos) << c.url;
      EXPECT_EQ(log.find('\n'), log.size() - 1) << "a control character reached the log: " << log;
    }
  }
  Platform::SetURLOpener(nullptr);
}

TEST(PlatformTest, TheStorePageIsTheStoreAppsLinkOnlyOnAPhone) {
  const std::string web = "https://store.example.org/apps/snackasaurus";
  EXPECT_EQ(Platform::StorePageURL("Android", "org.example.snack", web), "market://details?id=org.example.snack");
  for (const char* elsewhere : {"Linux", "Web", "Windows", "macOS", "iOS"})
    EXPECT_EQ(Platform::StorePageURL(elsewhere, "org.example.snack", web), web) << elsewhere;
  EXPECT_EQ(Platform::StorePageURL("Android", "", web), web) << "no identifier, no store-app link";
}

TEST(PlatformTest, OpeningTheStorePageHereOpensTheWebPageUnderTheGeneralRule) {
  ASSERT_NE(Platform::Name(), "Android") << "this test runs where no store app exists";
  std::vector<std::string> opened, storeOpened;
  Platform::SetURLOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Platform::SetStoreOpener([&](const std::string& url) {
    storeOpened.push_back(url);
    return true;
  });
  EXPECT_TRUE(Platform::OpenStorePage("https://store.example.org/apps/snackasaurus"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.org/apps/snackasaurus"});
  EXPECT_TRUE(storeOpened.empty()) << "the store app's link exists only on a phone";

  // A store page that is not https is refused like any other link, and no store-app link sneaks out.
  opened.clear();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Platform::OpenStorePage("market://details?id=snackasaurus"));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(storeOpened.empty());
  Platform::SetURLOpener(nullptr);
  Platform::SetStoreOpener(nullptr);
}

TEST(PlatformTest, ApplicationFactsHaveDefaultsAndCanBeSet) {
  EXPECT_FALSE(Platform::Name().empty());
  const ApplicationInfo old = Platform::Application();
  EXPECT_EQ(old.productName, "Snackasaurus");
  Platform::SetApplicationInfo({"Snack Test", "2.3.4", "test.snack"});
  EXPECT_EQ(Platform::ProductName(), "Snack Test");
  EXPECT_EQ(Platform::Version(), "2.3.4");
  EXPECT_EQ(Platform::Identifier(), "test.snack");
  Platform::SetApplicationInfo(old);
}

}  // namespace
}  // namespace Engine
