#pragma once
// The parts of the UI composition, each laying out one screen below the canvas.
#include "engine/core/Scene.hpp"
#include "game/meta/policy/PolicySettings.hpp"

class HomePanel;
class LevelPanel;
class LevelSummaryPanel;
class LevelTransitionPanel;
class RevivePanel;
class PolicyPanel;
class ShotsLeft;
class ScoreFeedbackMessage;
class FeedbackMessage;

namespace UiSections {
LevelPanel& LevelHud(Engine::Scene& scene, Engine::Transform& canvas);
ShotsLeft& ShotsMessage(Engine::Scene& scene, Engine::Transform& canvas);
ScoreFeedbackMessage& ScorePopups(Engine::Scene& scene, Engine::Transform& canvas);
// Praise that the feedback table asks for at a gameplay moment, drawn above that moment's score.
FeedbackMessage& PraisePopups(Engine::Scene& scene, Engine::Transform& canvas);
HomePanel& Home(Engine::Scene& scene, Engine::Transform& canvas);
RevivePanel& Revive(Engine::Scene& scene, Engine::Transform& canvas);
LevelSummaryPanel& Summary(Engine::Scene& scene, Engine::Transform& canvas);
LevelTransitionPanel& Transition(Engine::Scene& scene, Engine::Transform& canvas);
PolicyPanel& Policy(Engine::Scene& scene, Engine::Transform& canvas, const PolicySettings& settings);
}  // namespace UiSections
