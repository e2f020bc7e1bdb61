#include <gtest/gtest.h>

#include "LocalizationFixture.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/localization/LocalizeText.hpp"

namespace {

class LocalizeTextTest : public LocalizationFixture {
 protected:
  LocalizeTextTest() {
    Table("Texts.tsv",
          "Key\tEnglish\tGerman\tFrench\n"
          "Play\tPlay\tSpielen\tJouer\n"
          "Untranslated\tEnglish only\t\t\n");
  }

  // A label composed with `text`, localised by a LocalizeText added after it.
  Engine::Text& Label(const std::string& text) {
    Engine::Text* label = nullptr;
    scene.Batch([&] {
      GameObject& object = scene.CreateObject("Label");
      label = object.AddComponent<Engine::Text>();
      label->text = text;
      object.AddComponent<LocalizeText>();
    });
    return *label;
  }
  using GameObject = Engine::GameObject;

  Engine::Scene scene;
};

TEST_F(LocalizeTextTest, FollowsTheLanguageAlsoAfterBeingDisabledAndEnabled) {
  Engine::Text& label = Label("Play");
  EXPECT_EQ(label.text, "Play");
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(label.text, "Spielen");

  // Switched while the label was inactive: it catches up when enabled again, still by its key.
  label.gameObject().SetActive(false);
  LocalizationManager::SetLanguage(2);
  EXPECT_EQ(label.text, "Spielen");
  label.gameObject().SetActive(true);
  EXPECT_EQ(label.text, "Jouer");
  LocalizationManager::SetLanguage(0);
  EXPECT_EQ(label.text, "Play");

  Engine::Text& untranslated = Label("Untranslated");
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(untranslated.text, "Untranslated");
  LocalizationManager::SetLanguage(0);
  EXPECT_EQ(untranslated.text, "English only");
}

TEST_F(LocalizeTextTest, AnEmptyLabelIsLeftAloneUntilItGetsItsKey) {
  Engine::Text& label = Label("");
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(label.text, "");
  label.text = "Play";  // set later by code: becomes the key at the next localisation
  LocalizationManager::SetLanguage(2);
  EXPECT_EQ(label.text, "Jouer");
  label.text = "something else";  // the remembered key stays
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(label.text, "Spielen");
}

TEST_F(LocalizeTextTest, ADestroyedLabelHearsNoMoreChanges) {
  Engine::Text& label = Label("Play");
  scene.Destroy(label.gameObject());
  LocalizationManager::SetLanguage(1);  // must not reach the freed component
  Engine::Text& other = Label("Play");
  EXPECT_EQ(other.text, "Spielen");
}

}  // namespace
