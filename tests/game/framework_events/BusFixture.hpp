#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/framework/events/Event.hpp"
#include "game/framework/events/EventProcessed.hpp"

// Records used only by these tests, so that no game component's listeners interfere.
struct A : Orvel::Event<A> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("A");
};
struct B : Orvel::Event<B> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("B");
};
struct C : Orvel::Event<C> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("C");
};
struct Ping : Orvel::Event<Ping> {
  const int Value;
  explicit Ping(int value) : Value(value) {}
  static constexpr Orvel::RecordInfo Info = Orvel::AnalyticsEvent("Ping", Orvel::Parameter<&Ping::Value>("Value"));
};

using Log = std::vector<std::string>;

// "A", "Ping2", "EventProcessed(B)": the record's class name followed by its marked values.
std::string Label(const Orvel::Internal::AbstractEvent& record);

// A listener that writes what it hears into a log, prefixed with its name, then runs its action.
class Recorder {
 public:
  Recorder(Log& log, std::string prefix = {}) : log(log), prefix(std::move(prefix)) {}

  template <class T>
  void On(const T& record) {
    log.push_back(prefix + Label(record));
    if (action) action(record);
  }

  std::function<void(const Orvel::Internal::AbstractEvent&)> action;

 private:
  Log& log;
  std::string prefix;
};

// Channels are process-wide, so every subscription a test makes through Listen is removed again
// when the test ends, whatever happened in it.
class BusTest : public ::testing::Test {
 protected:
  template <class T, class Owner>
  void Listen(Owner* owner, void (Owner::*function)(const T&)) {
    Orvel::Event<T>::AddListener(owner, function);
    cleanups.push_back([owner, function] { Orvel::Event<T>::RemoveListener(owner, function); });
  }
  template <class T>
  void Listen(Recorder& recorder) {
    Listen<T>(&recorder, &Recorder::On<T>);
  }

  void TearDown() override {
    for (auto cleanup = cleanups.rbegin(); cleanup != cleanups.rend(); ++cleanup) (*cleanup)();
  }

  Log log;

 private:
  std::vector<std::function<void()>> cleanups;
};
