#pragma once
// Logs of what the bus delivers while a test runs. A RecordLog keeps the records of the types it is
// told to listen to, in delivery order, each with its name and the scaled game time of its delivery,
// and answers questions about them; it unsubscribes when it goes. Heard<T> is the one-type form.
//
//   TestSupport::RecordLog log;
//   log.Listen<LevelStarted, LevelFinished>();
//   ... run the scene ...
//   EXPECT_EQ(log.Count<LevelFinished>(), 1);
//   EXPECT_EQ(log.Sequence({"LevelStarted", "LevelFinished"}), (std::vector<std::string>{...}));
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.hpp"
#include "game/framework/events/Event.hpp"

namespace TestSupport {

// What a log notes of nothing but the record itself.
struct NoNotes {};

// One delivered record. `Notes` holds what a log wrote down of the world at the moment of delivery
// (an item's position, say), which the record alone no longer tells afterwards.
template <class Notes = NoNotes>
struct LoggedRecord : Notes {
  std::string name;
  double time = 0.0;  // Engine::Time::SinceStart() at delivery
  std::shared_ptr<const Orvel::Internal::AbstractEvent> record;
};

template <class Notes = NoNotes>
class BasicRecordLog {
 public:
  using Entry = LoggedRecord<Notes>;

  BasicRecordLog() = default;
  // Listens to these types from now on.
  template <class... T>
  static std::unique_ptr<BasicRecordLog> Of() {
    auto log = std::make_unique<BasicRecordLog>();
    log->template Listen<T...>();
    return log;
  }
  virtual ~BasicRecordLog() = default;
  BasicRecordLog(const BasicRecordLog&) = delete;
  BasicRecordLog& operator=(const BasicRecordLog&) = delete;

  // Keeps every record of these types delivered from now on.
  template <class... T>
  void Listen() {
    (Listen<T>(nullptr), ...);
  }
  // Keeps every record of type T delivered from now on; `note` fills the entry's notes at delivery.
  template <class T>
  void Listen(std::function<void(const T&, Entry&)> note) {
    listeners.push_back(std::make_unique<Listener<T>>(*this, std::move(note)));
  }

  std::vector<Entry> entries;

  // The kept records of type T, in delivery order.
  template <class T>
  std::vector<std::shared_ptr<const T>> All() const {
    std::vector<std::shared_ptr<const T>> out;
    for (const auto& e : entries)
      if (auto typed = std::dynamic_pointer_cast<const T>(e.record)) out.push_back(std::move(typed));
    return out;
  }
  template <class T>
  int Count() const {
    return static_cast<int>(All<T>().size());
  }
  int Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; }));
  }
  // The entries of the records of this name, in delivery order.
  std::vector<Entry> Named(const std::string& name) const {
    std::vector<Entry> out;
    for (const auto& e : entries)
      if (e.name == name) out.push_back(e);
    return out;
  }
  // The first / last entry of this name, or null.
  const Entry* FirstNamed(const std::string& name) const {
    for (const auto& e : entries)
      if (e.name == name) return &e;
    return nullptr;
  }
  const Entry* LastNamed(const std::string& name) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
  // The delivery time of the first / last record of this name; negative when there is none.
  double TimeOf(const std::string& name) const {
    const Entry* e = FirstNamed(name);
    return e ? e->time : -1.0;
  }
  double LastTimeOf(const std::string& name) const {
    const Entry* e = LastNamed(name);
    return e ? e->time : -1.0;
  }
  // The names of the kept records that are among `names`, in delivery order.
  std::vector<std::string> Sequence(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const auto& e : entries)
      if (std::find(names.begin(), names.end(), e.name) != names.end()) out.push_back(e.name);
    return out;
  }
  void Clear() { entries.clear(); }

 private:
  struct Subscription {
    virtual ~Subscription() = default;
  };
  template <class T>
  struct Listener final : Subscription {
    Listener(BasicRecordLog& log, std::function<void(const T&, Entry&)> note) : log(log), note(std::move(note)) {
      Orvel::Event<T>::AddListener(this, &Listener::On);
    }
    ~Listener() override { Orvel::Event<T>::RemoveListener(this, &Listener::On); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Last is the record being delivered while its listeners run: the log keeps that very record.
    void On(const T& record) {
      Entry entry{};
      entry.name = std::string(T::Info.Name);
      entry.time = Engine::Time::SinceStart();
      entry.record = Orvel::Event<T>::Last();
      log.entries.push_back(std::move(entry));
      if (note) note(record, log.entries.back());
    }

    BasicRecordLog& log;
    std::function<void(const T&, Entry&)> note;
  };

  std::vector<std::unique_ptr<Subscription>> listeners;
};

using RecordLog = BasicRecordLog<>;

// The records of one type delivered while it lives, in delivery order.
template <class T>
class Heard {
 public:
  Heard() { Orvel::Event<T>::AddListener(this, &Heard::On); }
  ~Heard() { Orvel::Event<T>::RemoveListener(this, &Heard::On); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;

  std::vector<std::shared_ptr<const T>> all;
  int Count() const { return static_cast<int>(all.size()); }
  const T& Back() const { return *all.back(); }
  void Clear() { all.clear(); }

 private:
  void On(const T&) { all.push_back(Orvel::Event<T>::Last()); }
};

}  // namespace TestSupport
