#include "game/meta/rating/RatePanel.hpp"

#include <fmt/format.h>

#include "engine/platform/Platform.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/Prefs.hpp"

namespace {
std::string EncodeForMail(const std::string& text) {
  std::string encoded = Engine::Platform::EscapeURL(text);
  std::string out;
  out.reserve(encoded.size() + 8);
  for (const char c : encoded) {
    if (c == '+')
      out += "%20";
    else
      out.push_back(c);
  }
  return out;
}
}  // namespace

void RatePanel::Awake() {
  if (rateSubmitButton) rateSubmitButton->onClick.AddListener(this, &RatePanel::OnRateSubmitButtonClicked);
  if (rateDeclineButton) rateDeclineButton->onClick.AddListener(this, &RatePanel::OnRateDeclineButtonClicked);
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) {
      const int rating = static_cast<int>(i) + 1;
      stars[i]->onClick.AddListener([this, rating] { SetRating(rating); });
    }
  Orvel::Event<LevelFinished>::AddListener(this, &RatePanel::OnLevelFinished);
  Orvel::Event<LevelSummaryFinished>::AddListener(this, &RatePanel::OnLevelSummaryFinished);
}

void RatePanel::OnDestroy() {
  Orvel::Event<LevelFinished>::RemoveListener(this, &RatePanel::OnLevelFinished);
  Orvel::Event<LevelSummaryFinished>::RemoveListener(this, &RatePanel::OnLevelSummaryFinished);
}

bool RatePanel::IsPromptLevel(int displayIndex, int initialLevel) {
  return displayIndex >= initialLevel && displayIndex > 0 && (displayIndex & (displayIndex - 1)) == 0;
}

std::string RatePanel::FeedbackMailUrl(const std::string& supportEmail, const std::string& productName) {
  return fmt::format("mailto:{0}?subject={1}&body={2}", supportEmail, EncodeForMail(productName + " Feedback"),
                     EncodeForMail("Send us some feedback."));
}

void RatePanel::SetRating(int rating) {
  currentRating = rating;
  for (size_t i = 0; i < starFills.size(); ++i)
    if (starFills[i]) starFills[i]->SetActive(static_cast<int>(i) + 1 <= rating);
}

void RatePanel::OnLevelFinished(const LevelFinished& record) {
  if (record.LevelResult != LevelResult::Completed) return;
  if (IsPromptLevel(record.DisplayIndex(), initialLevel) && Prefs::GetInt(RatedKey) != 1) showScheduled = true;
}

void RatePanel::OnLevelSummaryFinished(const LevelSummaryFinished&) {
  if (!showScheduled) return;
  showScheduled = false;
  Show(true);
}

void RatePanel::Show(bool shouldAnimate) {
  SetRating(0);
  Panel::Show(shouldAnimate);
  isOpen = true;
}

void RatePanel::OnHide() {
  Panel::OnHide();
  isOpen = false;
}

void RatePanel::OnRateSubmitButtonClicked() {
  if (!isOpen) return;
  Prefs::SetInt(RatedKey, 1);
  Prefs::Save();  // a rating given is never asked for again, even if the game is stopped now
  if (currentRating < StoreRating)
    Engine::Platform::OpenURL(FeedbackMailUrl(SupportEmail, Engine::Platform::ProductName()));
  else
    Engine::Platform::OpenStorePage(StorePageUrl);
  RatingSubmitted(currentRating).Invoke();
  Hide(true);
}

void RatePanel::OnRateDeclineButtonClicked() {
  if (!isOpen) return;
  Hide(true);
}
