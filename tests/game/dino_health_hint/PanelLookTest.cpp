// Panels with depth and offers that say they are paid with a video.
#include <gtest/gtest.h>

#include <string>

#include "DinoFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/scene/ui/UiPalette.hpp"

namespace DinoTesting {
namespace {

class PanelLook : public DinoTest {};

TEST_F(PanelLook, CardsCastAShadowAndAdvertButtonsCarryAVideoIcon) {
  ComposeGame(MakeLevel());
  Frames(1);
  int cards = 0, adverts = 0;
  for (Engine::Image* image : scene->FindObjectsOfType<Engine::Image>(true)) {
    Engine::Transform* parent = image->transform().Parent();
    // The level flow's own cards: the summary, the revive offer and the policy gate.
    const bool levelFlow = parent && parent->Parent() &&
                           (parent->Parent()->gameObject().name == "LevelSummaryPanel" ||
                            parent->Parent()->gameObject().name == "RevivePanel" ||
                            parent->Parent()->gameObject().name == "PolicyPanel");
    if (image->gameObject().name == "Card" && levelFlow) {
      ++cards;
      const Engine::RectTransform* card = image->rectTransform();
      bool shadowed = false;
      for (Engine::Transform* sibling : parent->Children()) {
        if (sibling == &image->transform()) break;  // drawn before the card: under it
        if (sibling->gameObject().name != "CardShadow") continue;
        const auto* shadow = sibling->gameObject().GetComponent<Engine::RectTransform>();
        const float shadowBottom = shadow->anchoredPosition.y - shadow->sizeDelta.y * 0.5f;
        const float cardBottom = card->anchoredPosition.y - card->sizeDelta.y * 0.5f;
        shadowed |= shadowBottom < cardBottom && shadow->sizeDelta.x >= card->sizeDelta.x;
      }
      EXPECT_TRUE(shadowed) << "a card on " << parent->gameObject().name << " has no shadow below it";
    }
    const std::string& name = image->gameObject().name;
    const bool offer = name == "ReviveButton" || name == "ShotsButton" || name == "MultiplyButton" || name == "ClaimButton";
    if (image->gameObject().GetComponent<Engine::Button>() && image->color == UiPalette::Advert && offer) {
      ++adverts;
      bool icon = false;
      for (Engine::Transform* child : image->transform().Children()) icon |= child->gameObject().name == "VideoIcon";
      EXPECT_TRUE(icon) << image->gameObject().name << " offers a video without saying so";
    }
  }
  EXPECT_EQ(cards, 3);
  EXPECT_GE(adverts, 3) << "revive, extra shots, claim x2 (and the reward's claim)";
}

}  // namespace
}  // namespace DinoTesting
