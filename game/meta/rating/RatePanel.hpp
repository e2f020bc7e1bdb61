#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/ui/Panel.hpp"

struct LevelFinished;
struct LevelSummaryFinished;

// The rating prompt: offered after the summary of a completed level whose shown number is at least
// initialLevel and a power of two (4, 8, 16, ...), until the player has submitted a rating once
// (the plain key "Rated" holds 1). One to three stars, or none, open a feedback e-mail to the
// support address; four or five open the game's store page. Declining stores nothing, so the
// prompt returns at the next such level.
class RatePanel : public Panel {
 public:
  static constexpr const char* RatedKey = "Rated";
  static constexpr int StoreRating = 4;  // from this many stars the store page opens

  std::string SupportEmail;  // the support address (a setting)
  std::string StorePageUrl;  // the https store page for builds without a store app (a setting)
  Engine::Ref<Engine::Button> rateSubmitButton;
  Engine::Ref<Engine::Button> rateDeclineButton;
  std::vector<Engine::Ref<Engine::Button>> stars;          // in order of value: stars[k - 1] gives k
  std::vector<Engine::Ref<Engine::GameObject>> starFills;  // the filled graphic of each star
  int initialLevel = 4;

  void Show(bool shouldAnimate) override;

  void SetRating(int rating);
  int CurrentRating() const { return currentRating; }
  bool IsScheduled() const { return showScheduled; }
  // Shown and not yet closed (from Show until the hide has finished).
  bool IsOpen() const { return isOpen; }

  void OnLevelFinished(const LevelFinished& record);
  void OnLevelSummaryFinished(const LevelSummaryFinished& record);
  void OnRateSubmitButtonClicked();
  void OnRateDeclineButtonClicked();

  // Whether completing the level shown as displayIndex offers the prompt (before "Rated" is read).
  static bool IsPromptLevel(int displayIndex, int initialLevel);
  // "mailto:" to the address with the subject "<product> Feedback" and a short body, each
  // form-encoded with every "+" then written "%20" (mail programs keep a "+" as it is).
  static std::string FeedbackMailUrl(const std::string& supportEmail, const std::string& productName);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnHide() override;

 private:
  bool showScheduled = false;
  bool isOpen = false;
  int currentRating = 0;
};
