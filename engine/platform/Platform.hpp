#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Application.hpp"

namespace Engine {

// Facts about the application and the device it runs on, and leaving the game for a link.
class Platform {
 public:
  // "Linux", "Web", "Android", "Windows" or "macOS".
  static std::string Name();
  static const ApplicationInfo& Application();
  static std::string ProductName() { return Application().productName; }
  static std::string Version() { return Application().version; }
  static std::string Identifier() { return Application().identifier; }
  static void SetApplicationInfo(ApplicationInfo application);

  // The device's language as an English name ("English", "German", "Russian", ...), read from the
  // locale environment (LC_ALL, LC_MESSAGES, LANG, then the first of LANGUAGE); "English" for the
  // C locale and "Unknown" for a language it does not know.
  static std::string DeviceLanguage();
  // The same for one locale name such as "pt_BR.UTF-8" or "zh_TW".
  static std::string LanguageOfLocale(std::string_view locale);
  // A language name in any case ("german"), a code ("de") or a locale ("de_DE.UTF-8") as the name
  // LanguageOfLocale spells; "" for anything it does not know (a neutral locale included).
  static std::string LanguageNamed(std::string_view nameCodeOrLocale);

  // UTF-8 form encoding: letters, digits and - _ . * stay, a space becomes '+', every other byte %XX.
  static std::string EscapeURL(std::string_view text);

  // Opens https and mailto links with the desktop's handler (xdg-open, given the link as its only
  // argument; no shell sees it). Any other link (a store link, http, file, a link with spaces or
  // control characters) is not opened: it is written to the log and false is returned.
  static bool OpenURL(const std::string& url);
  static bool IsOpenableURL(std::string_view url);
  // Replaces the desktop handler (tests; the browser build). Null restores xdg-open.
  static void SetURLOpener(std::function<bool(const std::string&)> opener);

  // This application's page in the store. On an Android phone it is the store app's own link
  // "market://details?id=" followed by the identifier, which only a phone can open; everywhere else
  // (desktop, browser, and phones without such a link) it is webStorePage, an https page the caller
  // takes from its settings.
  static std::string StorePageURL(std::string_view platformName, std::string_view identifier,
                                  const std::string& webStorePage);
  // Opens StorePageURL for this platform: a store-app link through the phone's store opener, since
  // OpenURL keeps refusing every link that is not https or mailto; an https page through OpenURL.
  // False when nothing was opened (no store opener on this build, or a page OpenURL refuses).
  static bool OpenStorePage(const std::string& webStorePage);
  // Installs the phone backend's opener of store-app links (and tests). Null removes it.
  static void SetStoreOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace Engine
