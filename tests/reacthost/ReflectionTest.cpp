/*
 * Drives the reflection bridge from page scripts. A small game class is registered under
 * "test.Counter", and each test runs a script in a page on a RecordingHost, then checks the lines
 * it logged, the number of host objects still held, or both. In the scripts `ask` turns an Error
 * in the answer into a thrown one, and `say` turns a result or a caught error into one log line,
 * so failures can be compared as text. The class keeps a shared object and a callback in static
 * members, which outlive a page, so the fixture empties them around the page's life.
 */
#include "reacthost/runtime/CSReflection.h"

#include <gmock/gmock.h>

#include "engine/base/MainThread.h"
#include "engine/reflect/Class.h"
#include "reacthost/RecordingHost.h"
#include "support/ClientTest.h"

namespace reacthost {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A game class as pages see it.
class Counter : public engine::Object {
 public:
  // "F" is registered twice on purpose, so that a call has to choose between int and double and
  // the returned text tells which ran. "doubled" has no storage of its own: setting it to 20
  // leaves `count` at 10.
  static void Reflect(engine::Class<Counter>& type) {
    type.Constructor([](int32_t start) {
          if (start < 0) engine::Fail("no negative start");
          auto counter = engine::New<Counter>();
          counter->count = start;
          return counter;
        })
        .Field("count", &Counter::count)
        .Property(
            "doubled", [](const Counter& counter) { return counter.count * 2; },
            [](Counter& counter, int32_t value) { counter.count = value / 2; })
        .Property("broken", [](const Counter&) -> int32_t { engine::Fail("a broken getter"); })
        .Method("Add", [](Counter& counter, int32_t amount) { counter.count += amount; })
        .Static("F", [](int32_t) { return std::string("int"); })
        .Static("F", [](double) { return std::string("double"); })
        .Static("List",
                [] {
                  // The page gets this as a host object, not as a JavaScript array, so it counts
                  // as an object held until the page lets go.
                  return std::vector<int32_t>{1, 2};
                })
        .Static("Big", [] { return (int64_t{1} << 53) + 1; })
        .Static("Shared", [] { return engine::Ref<Counter>(shared); })
        .Static("Fail", []() -> int32_t { engine::Fail("the game refused"); })
        .Static("Keep", [](engine::Action<int32_t> callback) { kept = std::move(callback); })
        .Static("Every", [](engine::Action<int32_t, std::string> each) {
          // Both calls happen before "Every" returns, so the page's function runs while the page's
          // own call into the host is still under way.
          each(1, "one");
          each(2, "two");
        });
  }
  int32_t count = 0;
  // "Shared" hands out this one object on each call, which lets the tests tell wrappers from the
  // objects they wrap.
  static inline engine::Ref<Counter> shared;
  // Holds a delegate after the script has ended, so that a test can fire it from C++ or drop it on
  // another thread.
  static inline engine::Action<int32_t> kept;
};

/// The page's side: `ask` throws the host's failure; `say` logs a result.
constexpr std::string_view kHelpers = R"(
  const ask = (request) => { const answer = reflect(request); if (answer[0] instanceof Error) throw answer[0]; return answer[0]; };
  const call = (methodName, params, extraTypes = null, callee = null) =>
    ask({type: 'callInfo', callee, params, extraTypes, classPath: 'test.Counter', methodName});
  const typeOf = (name) => ask({type: 'callInfo', callee: null, params: [name], extraTypes: null,
                                classPath: 'reacthost.ReflectedType', methodName: 'ByName'});
  const say = (label, f) => { try { log(label + ' ' + String(f())); } catch (e) { log(label + ' ' + e.name + ': ' + e.message); } };
)";

class ReflectionTest : public test::ClientTest {
 protected:
  // Runs anew for each test, while the class is registered through RegisterOnce. Open has to come
  // before Run, because it makes the executor that loads the script.
  void SetUp() override {
    RegisterOnce([] { engine::Register<Counter>("test.Counter"); });
    ClientTest::SetUp();
    Counter::shared = engine::New<Counter>();
    host.emplace();
    host->Open();
  }
  // The callback goes first, while the host still exists, because dropping it releases the page
  // function behind it.
  void TearDown() override {
    Counter::kept = nullptr;
    host.reset();
    Counter::shared = nullptr;
  }

  /// Runs the script and gives what it said.
  std::vector<std::string> Run(std::string_view script) {
    // Without this the result would also hold what was logged before the script ran.
    host->logs.clear();
    // Bridge, helpers and script are joined into one source, so a test script must not declare a
    // top-level name such as `queue`, `ask` or `call` again.
    host->LoadSource(data.Path(),
                     std::string(test::RecordingHost::kLoggingBridge) + std::string(kHelpers) + std::string(script));
    return host->logs;
  }

  // Optional, so that it can be made after the base set-up and destroyed in the middle of
  // TearDown.
  std::optional<test::RecordingHost> host;
};

// A whole number picks the int overload and 2.5 the double one; an extra type overrides that
// choice and even converts the text "3". "Big" returns 2^53 + 1 = 9007199254740993, which a
// JavaScript number cannot hold, so the page sees 9007199254740992.
TEST_F(ReflectionTest, ChoosesTheOverloadByTheArgumentOrItsExtraType) {
  EXPECT_THAT(Run(R"(
    say('2', () => call('F', [2]));
    say('2.5', () => call('F', [2.5]));
    say('2 as double', () => call('F', [2], [typeOf('System.Double')]));
    say('"3" as int', () => call('F', ['3'], [typeOf('int')]));
    say('big', () => call('Big', []));
  )"),
              ElementsAre("2 int", "2.5 double", "2 as double double", "\"3\" as int int", "big 9007199254740992"));
}

// The first request leaves the key `callee` out, which is an error, whereas `callee: null` is how
// a static method is called.
TEST_F(ReflectionTest, AnswersEveryFailureWithAnErrorThatThePageCanCatch) {
  auto said = Run(R"(
    say('no callee', () => ask({type: 'callInfo', params: [], extraTypes: null, classPath: 'test.Counter', methodName: 'F'}));
    say('no class', () => ask({type: 'callInfo', callee: null, params: [], extraTypes: null, classPath: 'test.Nothing', methodName: 'F'}));
    say('no method', () => call('G', []));
    say('null without type', () => call('F', [null]));
    say('nine parameters', () => ask({type: 'createDelegate', paramTypes: Array(9).fill(typeOf('int')), classPath: 'System.Action', callId: keep(() => 0)}));
    say('unknown type', () => typeOf('Nothing'));
    say('other type', () => ask({type: 'other'}));
  )");
  // What the host log keeps of the game's errors is not the page's.
  std::erase_if(said, [](const std::string& line) { return line.starts_with("CSReflection: "); });
  // Asserted, because the checks below index into the list.
  ASSERT_EQ(said.size(), 7u);
  // Stops before the last line: a request of an unknown type is answered with null, not with an
  // error.
  for (size_t i = 0; i + 1 < said.size(); ++i)
    EXPECT_THAT(said[i], HasSubstr("ReflectionError: CSReflection error reason: "));
  EXPECT_THAT(said[0], HasSubstr("\"callee\""));
  EXPECT_THAT(said[1], HasSubstr("test.Nothing"));
  EXPECT_THAT(said[4], HasSubstr("at most 8"));
  EXPECT_EQ(said[6], "other type null");
}

// Three calls fail inside the game and give two lines each: the host log with the game's own
// message, then the page's error, which names only the member. The fourth passes a list as the
// callee, is refused before the game runs and so gives a single line.
TEST_F(ReflectionTest, AnErrorOfTheGameCodeReachesThePageOnlyAsAFailedInvocation) {
  const auto said = Run(R"(
    say('method', () => call('Fail', []));
    say('constructor', () => ask({type: 'constructorInfo', params: [-1], extraTypes: null, classPath: 'test.Counter'}));
    say('property', () => ask({type: 'getFieldInfo', member: call('Shared', []), classPath: 'test.Counter', fieldName: 'broken'}));
    say('wrong callee', () => call('Add', [1], null, call('List', [])));
  )");
  // The host log keeps what the game said, before each answer. A call that never reached the game says why.
  EXPECT_THAT(said, ElementsAre(HasSubstr("test.Counter.Fail threw: the game refused"),
                                "method ReflectionError: CSReflection error reason: test.Counter.Fail threw an error "
                                "when it was invoked",
                                HasSubstr("test.Counter.new threw: no negative start"),
                                HasSubstr("constructor ReflectionError: CSReflection error reason: test.Counter.new "
                                          "threw an error when it was invoked"),
                                HasSubstr("test.Counter.broken threw: a broken getter"),
                                HasSubstr("property ReflectionError: CSReflection error reason: test.Counter.broken "
                                          "threw an error when it was invoked"),
                                "wrong callee ReflectionError: CSReflection error reason: test.Counter.Add needs a "
                                "test.Counter to act on"));
}

// The count goes from 5 to 7 by "Add", then to 10 by setting "doubled" to 20. Unknown fields give
// null for both reading and writing, without an error.
TEST_F(ReflectionTest, KeepsHostObjectsOnTheHostAndReachesTheirMembers) {
  EXPECT_THAT(
      Run(R"(
    const counter = ask({type: 'constructorInfo', params: [5], extraTypes: null, classPath: 'test.Counter'});
    call('Add', [2], null, counter);
    const get = (fieldName) => ask({type: 'getFieldInfo', member: counter, classPath: 'test.Counter', fieldName});
    const set = (fieldName, value) => ask({type: 'setFieldInfo', member: counter, value, extraType: null, classPath: 'test.Counter', fieldName});
    say('count', () => get('count'));
    say('set property', () => set('doubled', 20));
    say('after', () => get('count'));
    say('unknown', () => set('nothing', 1) === null && get('nothing') === null);
    const list = call('List', []);
    say('list', () => Array.isArray(list) ? 'array' : typeof list);
    say('same object', () => call('Shared', []) === call('Shared', []));
  )"),
      ElementsAre("count 7", "set property null", "after 10", "unknown true", "list object", "same object false"));
  // The counter and the list; the two wrappers of the shared object were let go at once.
  EXPECT_EQ(CSReflection::ObjectCount(), 2u);
  CSReflection::ClearReflectionEnv();
  // Numbering starts again at 1 once the environment has been cleared.
  EXPECT_EQ(CSReflection::AddNewObject(engine::Value(1.5)), 1);
}

// Both globals wrap the same game object, yet the count is 2: wrappers are counted, not the
// objects behind them.
TEST_F(ReflectionTest, ReleasesAWrapperThatThePageLetsGo) {
  Run(R"(
    globalThis.kept = call('Shared', []);
    globalThis.dropped = call('Shared', []);
    globalThis.onCall = () => { globalThis.dropped = undefined; };
  )");
  ASSERT_EQ(CSReflection::ObjectCount(), 2u);
  // Entering the page runs `onCall`, which drops one wrapper; the count is already lower when the
  // call returns.
  host->CallJSFunction("M", "drop", {});
  EXPECT_EQ(CSReflection::ObjectCount(), 1u);
}

// "Every" wants an int and a string. The delegate made for a single int is refused with an error
// to the page, and its function is not run.
TEST_F(ReflectionTest, MakesADelegateThatFitsOnlyItsOwnSignature) {
  EXPECT_THAT(Run(R"(
    const each = ask({type: 'createDelegate', paramTypes: [typeOf('int'), typeOf('string')],
                      classPath: 'System.Action`2', callId: keep((n, name) => log('each ' + n + ' ' + name))});
    call('Every', [each]);
    const wrong = ask({type: 'createDelegate', paramTypes: [typeOf('int')], classPath: 'System.Action`1', callId: keep(() => 0)});
    say('wrong', () => call('Every', [wrong]));
  )"),
              ElementsAre("each 1 one", "each 2 two", HasSubstr("does not fit")));
}

TEST_F(ReflectionTest, AClosePageAskedForByADelegateThatTheGameFiresIsCarriedOut) {
  Run(R"(
    call('Keep', [ask({type: 'createDelegate', paramTypes: [typeOf('int')], classPath: 'System.Action`1',
                       callId: keep((n) => send(4, 0, ['fired ' + n, '', 1]))})]);
  )");
  // Fired from C++ with no page call around it, so the request that the page's function queues
  // must be flushed and carried out by this call itself.
  Counter::kept(3);
  EXPECT_EQ(host->CallsOf("ExceptionsManager.reportFatalException").at(0).at(0), engine::Value("fired 3"));
  EXPECT_EQ(host->closes, 1);
  // The page is gone; the delegate reaches nothing.
  Counter::kept(4);
  // Still the one report from before, so the second firing queued nothing.
  EXPECT_EQ(host->CallsOf("ExceptionsManager.reportFatalException").size(), 1u);
}

TEST_F(ReflectionTest, ReleasesADelegateLetGoOnAnotherThreadOnTheMainThread) {
  // The function wrapper keeps `held` out of the global scope; otherwise the script itself would
  // keep the object alive and the count could not reach 0.
  Run(R"((() => {
    const held = call('Shared', []);
    call('Keep', [ask({type: 'createDelegate', paramTypes: [typeOf('int')], classPath: 'System.Action`1',
                       callId: keep(() => held)})]);
  })();)");
  // Only the wrapper that the kept function holds is left; the game holds the delegate.
  ASSERT_EQ(CSReflection::ObjectCount(), 1u);
  // The callback is moved into the thread and emptied there, so its last reference goes on that
  // thread; the join makes sure this has happened before the count is read.
  std::thread([callback = std::move(Counter::kept)]() mutable { callback = nullptr; }).join();
  host->CallJSFunction("M", "look", {});
  EXPECT_EQ(CSReflection::ObjectCount(), 1u) << "the release waits for the main thread";
  engine::MainThread::RunPosted();
  // The same call into the page as before, so that RunPosted is the only difference between the
  // two counts.
  host->CallJSFunction("M", "look", {});
  EXPECT_EQ(CSReflection::ObjectCount(), 0u) << "releasing the function let go of what it held";
}

}  // namespace
}  // namespace reacthost
