#include <gtest/gtest.h>

#include "LevelFlowFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/meta/policy/PolicyPanel.hpp"
#include "game/screens/home/HomePanel.hpp"

namespace {
using namespace LevelFlowTesting;

class PolicyGateTest : public LevelFlowTest {};

TEST_F(PolicyGateTest, FirstTimePlayerReachesTheHomePanelOnlyByAcceptingThePolicy) {
  Compose(MakeLevel());
  StartAndSettle();
  ASSERT_TRUE(IsShown(*ui.policy));
  EXPECT_TRUE(IsHidden(*ui.home));

  // Where the play button shows once the home panel is up (hidden, the panel is scaled to nothing).
  Engine::Transform& homeContent = ui.home->content->transform();
  homeContent.localScale = Engine::Vector3(1.0f);
  const Engine::Vector2 playPlace =
      ui.home->playButton->gameObject().GetComponent<Engine::RectTransform>()->GetScreenRect().Center();
  homeContent.localScale = Engine::Vector3(0.0f);
  Engine::Testing::Tap(*scene, clock, playPlace);
  EXPECT_EQ(log->Count<LevelStartRequested>(), 0) << "nothing starts behind the gate";
  EXPECT_TRUE(openedUrls.empty());

  // Both links open, through the platform, the addresses of the settings.
  TapOn(*scene->Find("PrivacyPolicyButton"));
  TapOn(*scene->Find("TermsButton"));
  EXPECT_EQ(openedUrls, (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
  EXPECT_TRUE(IsHidden(*ui.home));

  TapOn(ui.policy->acceptButton);
  EXPECT_EQ(log->Count<PolicyAccepted>(), 1);
  EXPECT_TRUE(GameState::Default().Get<PolicyAcceptedSavable>()->Value()) << "kept for the next start";
  EXPECT_FALSE(IsShown(*ui.home)) << "the home panel animates in";
  Seconds(0.3f);
  EXPECT_TRUE(IsShown(*ui.home));
  EXPECT_TRUE(IsHidden(*ui.policy));
}

TEST_F(PolicyGateTest, ReturningPlayerGoesStraightToTheHomePanel) {
  AcceptPolicyBefore();
  Compose(MakeLevel());
  StartAndSettle();
  EXPECT_TRUE(IsShown(*ui.home));
  EXPECT_TRUE(IsHidden(*ui.policy));
  EXPECT_FALSE(ui.policy->WasShown()) << "the gate never appears once accepted";
}

}  // namespace
