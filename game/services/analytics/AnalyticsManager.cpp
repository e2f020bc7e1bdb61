/*
 * Sits between the event bus and the analytics adapter. It receives records wrapped in
 * EventProcessed, serializes the marked ones, adds the registered parameters and publishes the
 * result as AnalyticsEventInvoked. The registered parameters come from
 * AnalyticsParameterRegistered or AddRegisteredParameters and stay for the manager's lifetime.
 */
#include "game/services/analytics/AnalyticsManager.hpp"

#include <algorithm>
#include <memory>

#include "game/services/analytics/AnalyticsEventSerializer.hpp"

void AnalyticsManager::Awake() {
  Orvel::Event<Orvel::EventProcessed>::AddListener(this, &AnalyticsManager::OnEventProcessed);
  Orvel::Event<AnalyticsParameterRegistered>::AddListener(this, &AnalyticsManager::OnAnalyticsParameterRegistered);
}

void AnalyticsManager::OnDestroy() {
  Orvel::Event<Orvel::EventProcessed>::RemoveListener(this, &AnalyticsManager::OnEventProcessed);
  Orvel::Event<AnalyticsParameterRegistered>::RemoveListener(this, &AnalyticsManager::OnAnalyticsParameterRegistered);
}

void AnalyticsManager::OnEventProcessed(const Orvel::EventProcessed& record) {
  // Most records are not reported: this check is all they cost.
  if (!record.InnerEvent || !record.InnerEvent->Describe().IsAnalyticsEvent) return;
  auto serialized = Analytics::Internal::AnalyticsEventSerializer::Serialize(*record.InnerEvent);
  if (!serialized) return;
  AnalyticsParameterList& parameters = serialized->Parameters;
  // An event's own parameter wins over a registered one of the same name, and the earlier of two
  // registrations wins over the later. ValueFunc runs anew for each event, so the value is that of
  // the moment.
  for (const auto& registered : registeredParameters) {
    const bool present = std::any_of(parameters.begin(), parameters.end(),
                                     [&](const auto& parameter) { return parameter.first == registered->Name; });
    if (!present && registered->ValueFunc) parameters.emplace_back(registered->Name, registered->ValueFunc());
  }
  Orvel::Event<AnalyticsEventInvoked>::Invoke(
      std::make_shared<const AnalyticsEventInvoked>(std::move(serialized->EventId), std::move(parameters)));
}

void AnalyticsManager::OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& record) {
  // The delivered record is Last while its listeners run: keep that one rather than a copy.
  auto last = Orvel::Event<AnalyticsParameterRegistered>::Last();
  // Compared by address: if Last is empty or a different record, as after a direct call, a copy is
  // stored so the list never points to a record it does not own.
  if (last.get() != &record) last = std::make_shared<const AnalyticsParameterRegistered>(record);
  registeredParameters.push_back(std::move(last));
}

void AnalyticsManager::AddRegisteredParameters(
    const std::vector<std::shared_ptr<const AnalyticsParameterRegistered>>& parameters) {
  // Null entries are left out because OnEventProcessed dereferences the stored pointers without a
  // check.
  for (const auto& parameter : parameters)
    if (parameter) registeredParameters.push_back(parameter);
}
