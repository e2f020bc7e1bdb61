// Panels with depth and offers that say they are paid with a video.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DinoFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/currency/GainCurrencyButton.hpp"
#include "game/scene/ui/UiPalette.hpp"
#include "game/ui/Panel.hpp"

namespace DinoTesting {
namespace {

class PanelLook : public DinoTest {};

// A shadow drawn before the card (under it), reaching below its bottom and at least as wide.
bool Shadowed(const Engine::Image& card) {
  const Engine::Transform* parent = card.transform().Parent();
  const Engine::RectTransform* rect = card.rectTransform();
  bool shadowed = false;
  for (Engine::Transform* sibling : parent->Children()) {
    if (sibling == &card.transform()) break;
    if (sibling->gameObject().name != "CardShadow") continue;
    const auto* shadow = sibling->gameObject().GetComponent<Engine::RectTransform>();
    const float shadowBottom = shadow->AnchoredPosition().y - shadow->SizeDelta().y * 0.5f;
    const float cardBottom = rect->AnchoredPosition().y - rect->SizeDelta().y * 0.5f;
    shadowed |= shadowBottom < cardBottom && shadow->SizeDelta().x >= rect->SizeDelta().x;
  }
  return shadowed;
}

TEST_F(PanelLook, CardsCastAShadowAndAdvertButtonsCarryAVideoIcon) {
  ComposeGame(MakeLevel());
  Frames(1);
  // The level flow's cards, the rewards' prompts, settings, the developer panel, the purchase sheet
  // and the collection's tiles and featured view.
  const std::set<std::string> withCards{"LevelSummaryPanel", "RevivePanel",   "PolicyPanel",    "RewardPanel",
                                        "RatePanel",         "SettingsPanel", "DeveloperPanel", "PurchaseSheetPanel",
                                        "CollectionPanel",   "FakeAdPanel"};
  std::set<std::string> seen;
  int tiles = 0, adverts = 0;
  for (Engine::Image* image : scene->FindObjectsOfType<Engine::Image>(true)) {
    const std::string& name = image->gameObject().name;
    const ::Panel* owner = image->gameObject().GetComponentInParent<::Panel>();
    const std::string panel = owner ? owner->gameObject().name : "";
    if ((name == "Card" || name == "Sheet") && withCards.count(panel)) {
      seen.insert(panel);
      if (panel == "CollectionPanel") ++tiles;
      EXPECT_TRUE(Shadowed(*image)) << "a card on " << panel << " (" << image->transform().Parent()->gameObject().name
                                    << ") has no shadow below it";
    }
    const bool offer = name == "ReviveButton" || name == "ShotsButton" || name == "MultiplyButton" ||
                       name == "ClaimButton" || name == "GainCurrencyButton";
    if (image->gameObject().GetComponent<Engine::Button>() && image->color == UiPalette::Advert && offer) {
      ++adverts;
      Engine::RectTransform* icon = nullptr;
      for (Engine::Transform* child : image->transform().Children())
        if (child->gameObject().name == "VideoIcon") icon = child->gameObject().GetComponent<Engine::RectTransform>();
      ASSERT_NE(icon, nullptr) << name << " offers a video without saying so";
      // The label keeps clear of the icon.
      const Engine::Text* label = image->gameObject().GetComponentInChildren<Engine::Text>(true);
      ASSERT_NE(label, nullptr) << name;
      const float iconRight = icon->AnchoredPosition().x + icon->SizeDelta().x * 0.5f;
      const float labelLeft =
          label->rectTransform()->AnchoredPosition().x - label->rectTransform()->SizeDelta().x * 0.5f;
      EXPECT_GE(labelLeft, iconRight) << name;
    }
  }
  EXPECT_EQ(seen, withCards);
  EXPECT_EQ(tiles, 19) << "18 tiles in two sections and the featured view";
  EXPECT_GE(adverts, 5) << "revive, extra shots, claim x2, the reward's claim and +100 for a video";
}

}  // namespace
}  // namespace DinoTesting
