/*
 * Checks when objects, listeners, singletons, log entries and workers come to an end, and what
 * still refers to them afterwards. The first tests work on one thread with Ref, Handle, Event and
 * Callback: they drop or replace a target and then use whatever pointed at it. The later ones run
 * in a client fixture, where background threads meet the main one and the fixture's clock moves
 * when told to. Locals captured by reference have to outlive the listener or worker using them,
 * which decides where a test stops the client.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/base/Worker.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

struct Counter : Object {
  void Add(int amount) { total += amount; }
  int total = 0;
};

TEST(Handle, NeverFindsTheObjectThatReusesItsSlot) {
  Ref<Counter> owner = New<Counter>();
  const Handle<Counter> handle = owner;
  const Handle<Counter> copy = handle;
  // This drops the sole Ref before the next counter is made, so the new object can take over the
  // freed slot while the old handle still points there.
  owner = nullptr;
  const auto next = New<Counter>();
  EXPECT_TRUE(Handle<Counter>(next));
  EXPECT_FALSE(handle);
  EXPECT_THROW(handle->Add(1), Error);
  EXPECT_TRUE(handle == copy && handle != Handle<Counter>(next));
}

TEST(Event, RaisesASnapshotAndComparesMethodsByTarget) {
  Ref<Counter> counter = New<Counter>();
  Event<int> event;
  // Runs first and removes the listener behind it. The round under way still calls that listener,
  // so event(1) adds 1; event(10) no longer finds it, and the total stays 1 instead of 11.
  event.Add([&](int) { event.Remove({counter.Get(), &Counter::Add}); });
  event.Add({counter.Get(), &Counter::Add});
  event(1);
  event(10);
  EXPECT_EQ(counter->total, 1);

  event.Clear();
  event.Add({counter.Get(), &Counter::Add});
  counter = nullptr;
  // The listener's object is gone, so this call has nothing to run and must also leave the list
  // empty.
  event(1);
  EXPECT_TRUE(event.IsEmpty());
}

// Has an Add of the same shape as Counter's, so a comparison that ignored the class could confuse
// the two.
struct Tally : Object {
  void Add(int amount) { total += amount; }
  void Take(int amount) { total -= amount; }
  int total = 0;
};

TEST(Callback, AMethodEqualsOnlyTheSameMethodOfTheSameObject) {
  const Ref<Counter> counter = New<Counter>();
  const Ref<Tally> tally = New<Tally>(), other = New<Tally>();
  const Action<int> add{tally.Get(), &Tally::Add};
  EXPECT_TRUE(add == Action<int>(tally.Get(), &Tally::Add));
  const std::pair<const char*, Action<int>> different[] = {
      {"another object", {other.Get(), &Tally::Add}},
      {"another method", {tally.Get(), &Tally::Take}},
      {"a method of another class", {counter.Get(), &Counter::Add}},
      {"a function", [](int) {}},
  };
  for (const auto& [name, action] : different) EXPECT_FALSE(add == action || action == add) << name;
}

TEST(Callback, MayReplaceItselfWhileItRuns) {
  Callback<std::string()> callback;
  // The running lambda destroys its own holder and then reads its capture, so the callable must
  // survive until the call returns. A text of 100 characters is too long for the usual in-place
  // string storage, which makes a premature release easier to notice.
  callback = [&callback, text = std::string(100, 'x')] {
    callback = nullptr;
    return text;
  };
  EXPECT_EQ(callback().size(), 100u);
  EXPECT_THROW(callback(), Error);
}

using Threads = test::ClientTest;

TEST_F(Threads, ASingletonReEntersItsInitialisationAndEndsWithTheClient) {
  struct Service {
    // Asks for the singleton while it is still being initialised. That must yield the same
    // instance without a second Init or a deadlock, hence a count of 1 in the four threads.
    void Init() { ++Singleton<Service, &Service::Init>().inits; }
    int inits = 0;
  };
  std::vector<std::jthread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back([] { EXPECT_EQ((Singleton<Service, &Service::Init>().inits), 1); });
  // Destroying the jthreads joins them, so none is still using the singleton when the client
  // restarts.
  threads.clear();
  Restart();
  EXPECT_FALSE(ExistingSingleton<Service>());
}

TEST_F(Threads, EntriesOfOtherThreadsReachListenersOnTheMainOne) {
  std::vector<std::string> heard;
  Log::MessageReceived().Add(
      [&, main = std::this_thread::get_id()](const std::string& message, const std::string&, LogType) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        heard.push_back(message);
        Log::Info("an echo");
      });
  RunInBackground([] { Log::Warning("from afar"); });
  ASSERT_TRUE(WaitUntil([&] { return !heard.empty(); }));
  EXPECT_THAT(heard, testing::ElementsAre("from afar"));
  // The listener holds a reference to heard, which dies before the fixture does, so the client is
  // stopped first.
  Stop();
}

TEST_F(Threads, AnEntryThatQuotesMuchIsCutWithItsLength) {
  std::vector<std::pair<std::string, std::string>> heard;
  Log::MessageReceived().Add(
      [&](const std::string& message, const std::string& stack, LogType) { heard.emplace_back(message, stack); });
  const std::string quoted(3 << 20, 'q');
  Log::Info("the peer sent {}", quoted);
  Log::Write(LogType::Warning, "short", quoted);
  ASSERT_EQ(heard.size(), 2u);
  // The 14 is the length of "the peer sent ", so the note gives 3145728 + 14 = 3145742 bytes, the
  // size before the cut.
  const std::string note = fmt::format("... ({} bytes in all)", quoted.size() + 14);
  EXPECT_EQ(heard[0].first.size(), Log::kLongestText + note.size());
  EXPECT_TRUE(heard[0].first.starts_with("the peer sent qqq"));
  EXPECT_TRUE(heard[0].first.ends_with(note));
  EXPECT_EQ(heard[1].first, "short");
  EXPECT_EQ(heard[1].second, quoted.substr(0, Log::kLongestText) + fmt::format("... ({} bytes in all)", quoted.size()));
  Stop();
}

TEST_F(Threads, AWorkerSleepsOnTheSteadyClockAndStopsAtOnce) {
  std::atomic<int> rounds = 0;
  const Worker worker([&](Worker::Control& control) {
    while (control.Sleep(3600)) ++rounds;
  });
  EXPECT_EQ(rounds, 0);
  // Advances the clock at each poll: six steps of 600 make up the 3600 slept. The worker is
  // declared after rounds and so destroyed before it, in the middle of another long sleep that
  // must be cut short.
  EXPECT_TRUE(WaitUntil([&] { return clock.Advance(600), rounds > 0; }));
}

}  // namespace
}  // namespace engine
