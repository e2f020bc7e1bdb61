#include "game/presentation/feedback/FeedbackMessage.hpp"

#include <vector>

#include "game/services/localization/LocalizationManager.hpp"

Engine::Text* FeedbackMessage::ShowRaw(const std::string& text, const Engine::Vector3& worldPosition) {
  Engine::Text* label = Show(worldPosition);
  if (label) label->text = text;
  return label;
}

Engine::Text* FeedbackMessage::Show(const std::string& key, const Engine::Vector3& worldPosition) {
  const std::vector<std::string> entries = LocalizationManager::LocalizeArray(key);
  if (entries.empty()) return ShowRaw(key, worldPosition);
  std::uniform_int_distribution<size_t> pick(0, entries.size() - 1);
  return ShowRaw(entries[pick(choice)], worldPosition);
}

Engine::Text* FeedbackMessage::Graphic() const {
  // Found lazily as well, so a pop-up asked for before the first frame still has its template.
  if (!message) message = gameObject().GetComponentInChildren<Engine::Text>(true);
  return message.Get();
}

void FeedbackMessage::Start() {
  Graphic();
  FeedbackGraphic::Start();
}

void FeedbackMessage::CopyLook(const Engine::Text& from, Engine::Text& to) const {
  to.fontSize = from.fontSize;
  to.bold = from.bold;
  to.alignment = from.alignment;
  to.wrap = from.wrap;
  to.lineSpacing = from.lineSpacing;
  to.outlineColor = from.outlineColor;
  to.outlineWidth = from.outlineWidth;
  to.shadowColor = from.shadowColor;
  to.shadowOffset = from.shadowOffset;
  to.text = from.text;
}
