#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/framework/events/AnalyticsRecords.hpp"
#include "game/framework/events/EventProcessed.hpp"

// Turns every delivered record that is marked for analytics into AnalyticsEventInvoked: the
// record's own parameters first, then each registered global parameter, in registration order,
// that the record does not carry itself (a record's LevelIndex wins over the saved one). Globals
// are evaluated when the event is made, which for a top-level record is after every consequence
// of it was delivered.
class AnalyticsManager : public Engine::Component {
 public:
  void OnEventProcessed(const Orvel::EventProcessed& record);
  void OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& record);
  // Registers parameters as if each had been announced; duplicates are kept (the first one wins).
  void AddRegisteredParameters(const std::vector<std::shared_ptr<const AnalyticsParameterRegistered>>& parameters);

  const std::vector<std::shared_ptr<const AnalyticsParameterRegistered>>& RegisteredParameters() const {
    return registeredParameters;
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<std::shared_ptr<const AnalyticsParameterRegistered>> registeredParameters;
};
