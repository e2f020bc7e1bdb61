#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BusFixture.hpp"

namespace {

TEST_F(BusTest, ListChangesDuringDeliveryApplyFromTheNextRecordOn) {
  // x removes itself and y (later in the list) and adds z, all while the first record is delivered.
  Recorder x(log, "x"), y(log, "y"), z(log, "z"), after(log, "after");
  x.action = [&](const auto&) {
    Orvel::Event<Ping>::RemoveListener(&x, &Recorder::On<Ping>);
    Orvel::Event<Ping>::RemoveListener(&y, &Recorder::On<Ping>);
    Orvel::Event<Ping>::AddListener(&z, &Recorder::On<Ping>);
  };
  Listen<Ping>(x);
  Listen<Ping>(after);
  Listen<Ping>(y);

  Ping(1).Invoke();
  Ping(2).Invoke();
  Orvel::Event<Ping>::RemoveListener(&z, &Recorder::On<Ping>);

  EXPECT_EQ(log, (Log{"xPing1", "afterPing1", "yPing1", "afterPing2", "zPing2"}));
}

// Within one top-level publish a list changes several times: twice before its first delivery of the
// cascade began (both changes reach that delivery), then during that delivery (which still runs the
// list it began with, while the next delivery of the cascade and later publishes see the change).
TEST_F(BusTest, EachDeliveryOfACascadeRunsTheListAsItWasWhenItBegan) {
  Recorder starter(log, "start"), p(log, "p"), s(log, "s"), q(log, "q"), r(log, "r"), t(log, "t");
  starter.action = [&](const auto&) {
    Listen<Ping>(q);
    Listen<Ping>(r);
    Ping(1).Invoke();
  };
  p.action = [&](const auto& record) {
    if (static_cast<const Ping&>(record).Value != 1) return;
    Orvel::Event<Ping>::RemoveListener(&s, &Recorder::On<Ping>);
    Listen<Ping>(t);
    Ping(2).Invoke();
  };
  Listen<A>(starter);
  Listen<Ping>(p);
  Listen<Ping>(s);
  Ping(0).Invoke();  // the list has been read before the publish that changes it

  A().Invoke();
  Ping(3).Invoke();

  EXPECT_EQ(log, (Log{"pPing0", "sPing0", "startA", "pPing1", "sPing1", "qPing1", "rPing1", "pPing2", "qPing2",
                      "rPing2", "tPing2", "pPing3", "qPing3", "rPing3", "tPing3"}));
}

TEST_F(BusTest, RemoveListenerRemovesOnlyTheLastEqualHandler) {
  Recorder first(log, "first"), second(log, "second"), stranger(log, "stranger");
  Listen<Ping>(first);
  Listen<Ping>(second);
  Listen<Ping>(first);  // added twice: runs twice

  Ping(1).Invoke();
  Orvel::Event<Ping>::RemoveListener(&first, &Recorder::On<Ping>);
  Orvel::Event<Ping>::RemoveListener(&stranger, &Recorder::On<Ping>);  // never added: same function, other owner
  Ping(2).Invoke();

  // The later occurrence went, not the earlier one.
  EXPECT_EQ(log, (Log{"firstPing1", "secondPing1", "firstPing1", "firstPing2", "secondPing2"}));
}

struct Unrelated {
  virtual ~Unrelated() = default;
  int padding = 0;
};
struct Listener {
  Log* log = nullptr;
  void OnPing(const Ping& ping) { log->push_back("member" + std::to_string(ping.Value)); }
  void OnPingConst(const Ping& ping) const { log->push_back("const" + std::to_string(ping.Value)); }
  void OnOtherPing(const Ping& ping) { log->push_back("other" + std::to_string(ping.Value)); }
};
// The base sits at an offset inside the owner, so equality must compare adjusted pointers.
struct Component : Unrelated, Listener {};

Log* freeLog = nullptr;
void OnPingFree(const Ping& ping) { freeLog->push_back("free" + std::to_string(ping.Value)); }

TEST_F(BusTest, HandlersAreEqualOnlyForTheSameFunctionOnTheSameOwner) {
  Component component;
  component.log = &log;
  freeLog = &log;
  const Component& constComponent = component;
  Orvel::Event<Ping>::AddListener(&component, &Listener::OnPing);
  Orvel::Event<Ping>::AddListener(&constComponent, &Listener::OnPingConst);
  Orvel::Event<Ping>::AddListener(&OnPingFree);

  Ping(1).Invoke();
  Orvel::Event<Ping>::RemoveListener(&component, &Listener::OnOtherPing);  // same owner, other function
  Ping(2).Invoke();
  Orvel::Event<Ping>::RemoveListener(&component, &Listener::OnPing);
  Orvel::Event<Ping>::RemoveListener(&constComponent, &Listener::OnPingConst);
  Orvel::Event<Ping>::RemoveListener(&OnPingFree);
  Ping(3).Invoke();

  EXPECT_EQ(log, (Log{"member1", "const1", "free1", "member2", "const2", "free2"}));
}

}  // namespace

// Listeners are called on the object and through the override their owner has, however the function
// was named: virtual or not, declared in a base at an offset, converted to a pointer of the owner's
// class.
struct Speaker {
  Log* log = nullptr;
  virtual ~Speaker() = default;
  virtual void OnPing(const Ping& ping) { log->push_back("speaker" + std::to_string(ping.Value)); }
};
struct LoudSpeaker : Speaker {
  void OnPing(const Ping& ping) override { log->push_back("loud" + std::to_string(ping.Value)); }
};
struct Stage : Unrelated, LoudSpeaker, Listener {};

TEST_F(BusTest, ListenersRunOnTheirOwnObjectThroughTheOverrideItHas) {
  Stage stage;
  Log speakerLog, listenerLog;
  stage.LoudSpeaker::log = &speakerLog;
  stage.Listener::log = &listenerLog;
  void (Stage::*converted)(const Ping&) = &Listener::OnOtherPing;  // carries the offset of Listener in Stage
  Listen<Ping>(static_cast<Speaker*>(&stage), &Speaker::OnPing);
  Listen<Ping>(&stage, converted);
  Listen<Ping>(static_cast<Listener*>(&stage), &Listener::OnPing);

  Ping(1).Invoke();

  EXPECT_EQ(speakerLog, (Log{"loud1"}));
  EXPECT_EQ(listenerLog, (Log{"other1", "member1"}));
}

// A listener the bus calls through its thunk (a virtual function, a free function) is found through
// the handler's own address: it must name the copy the handler is in after the list grew (moved to a
// larger block), was copied because it changed during a delivery, and closed up after a removal.
struct NumberedSpeaker : Speaker {
  int number = 0;
  std::function<void()> action;
  void OnPing(const Ping& ping) override {
    log->push_back(std::to_string(number) + ":" + std::to_string(ping.Value));
    if (action) action();
  }
};

TEST_F(BusTest, ThunkListenersSurviveTheListGrowingBeingCopiedAndClosingUp) {
  freeLog = &log;
  std::vector<NumberedSpeaker> speakers(9);
  for (int i = 0; i < 9; ++i) {
    speakers[i].number = i;
    speakers[i].log = &log;
    Listen<Ping>(static_cast<Speaker*>(&speakers[i]), &Speaker::OnPing);  // one at a time: the list grows
  }
  Orvel::Event<Ping>::AddListener(&OnPingFree);
  // While the first record is delivered, 0 removes 4: the list is copied, its snapshot stays.
  speakers[0].action = [&] {
    Orvel::Event<Ping>::RemoveListener(static_cast<Speaker*>(&speakers[4]), &Speaker::OnPing);
    speakers[0].action = nullptr;
  };

  Ping(1).Invoke();
  Ping(2).Invoke();
  Orvel::Event<Ping>::RemoveListener(&OnPingFree);

  Log expected;
  for (int value : {1, 2}) {
    for (int i = 0; i < 9; ++i) {
      if (value == 2 && i == 4) continue;
      expected.push_back(std::to_string(i) + ":" + std::to_string(value));
    }
    expected.push_back("free" + std::to_string(value));
  }
  EXPECT_EQ(log, expected);
}
