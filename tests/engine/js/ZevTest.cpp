/*
 * Drives the zev script library through the interface its host uses and checks what it reports
 * back. Scripts are compiled into signed code files and loaded; a call into the page then returns
 * a queue of module calls, whose arguments reach the host element by element before each module is
 * called. A Recorder turns those callbacks into lines of text that the tests compare. The
 * callbacks have to be installed and the runtime started before code is loaded, and tests that
 * restart the client repeat both steps.
 */
#include "engine/js/Zev.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include "engine/base/Encoding.h"
#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/base/Signature.h"
#include "engine/js/CodeFile.h"
#include "support/ClientTest.h"
#include "support/PageCode.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Records what the library tells the host, one line per callback, and numbers containers as the host does.
struct Recorder {
  std::vector<std::string> lines;
  std::vector<std::string> logs;
  // Number of the newest nested container in the value being delivered. The top-level array or map
  // sets it back to 0, which is also the number that its own elements carry.
  int containers = 0;
  /// Runs inside each module call.
  std::function<void(int, int, int)> onCall;

  // The library takes plain functions, which cannot capture anything, so the callbacks find their
  // recorder through this static pointer. One recorder is current at a time.
  static Recorder*& Current() {
    static Recorder* current = nullptr;
    return current;
  }
  static void Line(std::string line) { Current()->lines.push_back(std::move(line)); }
  // Returns the number by which the library names this container in later callbacks. After "1: map
  // -> 2", an entry k of that map is reported as "2.k".
  static int Nest(std::string line) {
    const int id = ++Current()->containers;
    Line(fmt::format("{} -> {}", line, id));
    return id;
  }

  void Install() {
    // Has to be set before a callback can fire, since each one goes through the pointer.
    Current() = this;
    zev::InitAppSideDelegate([](const char* message) { Current()->logs.emplace_back(message); });
    zev::InitCallNativeModule([](int32_t module, int32_t method, int32_t key) {
      // The line is written before the hook runs, so whatever the hook records or breaks comes
      // after it.
      Line(fmt::format("call {} {}", module, method));
      if (Current()->onCall) Current()->onCall(module, method, key);
    });
    // The order of these arguments is the contract: top-level values first, then array elements by
    // container number, then map entries by container number and key. Neighbours such as the
    // integer and boolean callbacks have the same signature, so swapping them would still compile.
    zev::InitUnmanagedJSDataMethod(
        [](int32_t, int32_t v) { Line(fmt::format("I {}", v)); },
        [](int32_t, int32_t v) { Line(fmt::format("B {}", v)); }, [](int32_t) { Line("null"); },
        [](int32_t, double v) { Line(fmt::format("D {}", v)); },
        [](int32_t, const char* v) { Line(fmt::format("S {}", v)); },
        [](int32_t) {
          Current()->containers = 0;
          Line("array");
        },
        [](int32_t) {
          Current()->containers = 0;
          Line("map");
        },
        [] { Line("end"); }, [](int32_t c, int32_t v) { Line(fmt::format("{}: I {}", c, v)); },
        [](int32_t c, int32_t v) { Line(fmt::format("{}: B {}", c, v)); },
        [](int32_t c) { Line(fmt::format("{}: null", c)); },
        [](int32_t c, double v) { Line(fmt::format("{}: D {}", c, v)); },
        [](int32_t c, const char* v) { Line(fmt::format("{}: S {}", c, v)); },
        [](int32_t c) { return Nest(fmt::format("{}: array", c)); },
        [](int32_t c) { return Nest(fmt::format("{}: map", c)); },
        [](int32_t c, const char* k, int32_t v) { Line(fmt::format("{}.{}: I {}", c, k, v)); },
        [](int32_t c, const char* k, int32_t v) { Line(fmt::format("{}.{}: B {}", c, k, v)); },
        [](int32_t c, const char* k) { Line(fmt::format("{}.{}: null", c, k)); },
        [](int32_t c, const char* k, double v) { Line(fmt::format("{}.{}: D {}", c, k, v)); },
        [](int32_t c, const char* k, const char* v) { Line(fmt::format("{}.{}: S {}", c, k, v)); },
        [](int32_t c, const char* k) { return Nest(fmt::format("{}.{}: array", c, k)); },
        [](int32_t c, const char* k) { return Nest(fmt::format("{}.{}: map", c, k)); });
  }
};

class ZevTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // The callbacks go in before the runtime starts, so nothing it reports is missed.
    recorder.Install();
    zev::InitRuntime();
  }
  void TearDown() override {
    // The pointer is cleared last, because a callback made during the free would still go through
    // it.
    zev::FreeRuntime();
    Recorder::Current() = nullptr;
  }

  /// Compiles a script into a code file and loads it.
  int Load(std::string_view source) { return zev::LoadApplicationScriptBytecode(WriteCode(source).c_str()); }
  std::string WriteCode(std::string_view source) {
    // The counter gives each script its own folder, page1/code, page2/code and so on, so an
    // earlier path stays valid after another script is written.
    return data.Write(fmt::format("page{}/code", ++pages_), test::PageCode(source, "page.js"));
  }
  /// Calls `__fbBatchedBridge.callFunctionReturnFlushedQueue("M", "f", [])`.
  void Call() { zev::CallFunction("M", "f", zev::CreateJSArray()); }

  Recorder recorder;

 private:
  int pages_ = 0;
};

/// A bridge whose call returns the queue that `queue` builds from the arguments.
std::string BridgeReturning(std::string_view queue) {
  // Doubled braces come out as single ones, and the lone pair takes `queue`. That text becomes the
  // return expression, so it is evaluated anew on each call and may use `args`.
  return fmt::format(R"(
    globalThis.__fbBatchedBridge = {{
      callFunctionReturnFlushedQueue(module, method, args) {{ return {}; }},
      invokeCallbackAndReturnFlushedQueue(id, args) {{ return null; }},
      flushedQueue() {{ return null; }},
    }};)",
                     queue);
}

TEST_F(ZevTest, LoadsOnlyWholeCodeOfThisEngine) {
  EXPECT_EQ(Load("log('ran');"), 0);
  EXPECT_THAT(recorder.logs, ElementsAre("ran"));
  // Each outcome has its own code: 0 for a script that ran, -3 for one that threw, -1 for a file
  // that cannot be read and, below, -2 for one that is refused.
  EXPECT_EQ(Load("throw new Error('at load');"), -3);
  EXPECT_EQ(zev::LoadApplicationScriptBytecode((data / "absent/code").c_str()), -1);

  // Each refused file is derived from this one. Had any of them run, its "never" would show up in
  // the final check of the logs.
  const std::string good = test::PageCode("log('never');", "page.js");
  const auto changed = [&](size_t at, char byte) {
    std::string file = good;
    file[at] = byte;
    return file;
  };
  // The header ends with the digest and then the signature: the signed part stops at kSignedSize,
  // the signature at kHeaderSize, and the payload follows. These are the last bytes of the two
  // fields.
  const size_t digestEnd = CodeFile::kSignedSize - 1, signatureEnd = CodeFile::kHeaderSize - 1;
  const struct {
    const char* fault;
    std::string file;
  } refused[] = {
      {"empty", ""},
      {"header cut short", good.substr(0, CodeFile::kHeaderSize - 1)},
      {"other magic", changed(0, 'Z')},
      {"other engine version", changed(8, 'Q')},
      {"longer than its length", good + "x"},
      {"payload cut short", good.substr(0, good.size() - 1)},
      {"payload changed", changed(good.size() - 1, static_cast<char>(good.back() ^ 1))},
      {"digest changed", changed(digestEnd, static_cast<char>(good[digestEnd] ^ 1))},
      {"signature changed", changed(signatureEnd, static_cast<char>(good[signatureEnd] ^ 1))},
  };
  for (const auto& [fault, file] : refused) {
    EXPECT_EQ(zev::LoadApplicationScriptBytecode(data.Write("bad/code", file).c_str()), -2) << fault;
  }
  EXPECT_THAT(recorder.logs, ElementsAre("ran", HasSubstr("at load")));
}

TEST_F(ZevTest, RunsOnlyCodeThatThePackersKeySigned) {
  // Uses closures, templates, a private field and a BigInt to give the bytecode some variety. Only
  // table.one is logged, because JSON.stringify throws on the BigInt in table.two.
  const std::string source = R"(
    function greet(name, times) { let text = ''; for (let i = 0; i < times; i++) text += `hi ${name} `; return text; }
    class Counter { #n = 0; up() { return ++this.#n; } }
    globalThis.table = {one: [1, 2.5, 'x', null], two: {deep: [new Counter().up(), 2n ** 70n]}};
    log(greet('page', 2) + JSON.stringify(table.one));)";
  const std::string good = test::PageCode(source, "page.js");
  ASSERT_EQ(zev::LoadApplicationScriptBytecode(data.Write("good/code", good).c_str()), 0);

  // Bytecode changed anywhere, behind a header whose length and digest fit it, never reaches the engine's reader.
  const size_t payload = good.size() - CodeFile::kHeaderSize;
  // Tries about eighty places spread over the payload: 1000 bytes give steps of 12 and 84 places.
  // The lower bound of 1 keeps the loop moving when the payload is shorter than 80 bytes.
  for (size_t at = 0; at < payload; at += std::max<size_t>(1, payload / 80)) {
    EXPECT_EQ(zev::LoadApplicationScriptBytecode(data.Write("forged/code", test::ForgedPageCode(good, at)).c_str()), -2)
        << at;
  }
  // Nor does code that is not signed at all, or signed by a key that the settings do not name.
  std::string unsigned_ = good;
  // Overwrites the signature with zeros of the same length, so the length, digest and payload stay
  // as they were.
  unsigned_.replace(CodeFile::kSignedSize, SigningKey::kSignatureSize, SigningKey::kSignatureSize, '\0');
  EXPECT_EQ(zev::LoadApplicationScriptBytecode(data.Write("unsigned/code", unsigned_).c_str()), -2);
  const SigningKey other = SigningKey::FromSeed(std::string(32, 'o'));
  const std::string misSigned = data.Write("other/code", CodeFile::Compile(source, "page.js", other));
  EXPECT_EQ(zev::LoadApplicationScriptBytecode(misSigned.c_str()), -2);
  EXPECT_EQ(recorder.logs.size(), 1u) << "only the good file ran";

  // The key comes from the settings: name the other key, and its code runs while the tests' key's is refused.
  zev::FreeRuntime();
  environment.settings.Set("pagePublicKey", ToHex(other.PublicKey()));
  // The key changes before the restart, and the new client then needs its callbacks and runtime
  // set up as in SetUp.
  Restart();
  recorder.Install();
  zev::InitRuntime();
  EXPECT_EQ(zev::LoadApplicationScriptBytecode(misSigned.c_str()), 0);
  EXPECT_EQ(zev::LoadApplicationScriptBytecode((data / "good/code").c_str()), -2);
  // The recorder keeps its logs across the restart, so there is one line from the first run and
  // one from the newly accepted file. Both files hold the same source and therefore log the same
  // text.
  EXPECT_THAT(recorder.logs, ElementsAre(HasSubstr("hi page hi page [1,2.5,\"x\",null]"),
                                         HasSubstr("hi page hi page [1,2.5,\"x\",null]")));
}

TEST_F(ZevTest, AcceptsNoCodeWithoutThePackersKeyInTheSettings) {
  const std::string file = WriteCode("log('ran');");
  // A null stands for removing the setting. The others are an empty text, a key one byte short, a
  // key one byte long, 64 characters that are not hex digits, and a number in place of text.
  for (const Value& setting :
       {Value(), Value(""), Value(ToHex(test::PageKey().PublicKey()).substr(2)),
        Value(ToHex(test::PageKey().PublicKey()) + "00"), Value(std::string(64, 'g')), Value(int64_t{7})}) {
    zev::FreeRuntime();
    if (setting.IsNull()) {
      environment.settings.Remove("pagePublicKey");
    } else {
      environment.settings.Set("pagePublicKey", setting);
    }
    Restart();
    recorder.Install();
    zev::InitRuntime();
    // Cleared after the runtime has started, so the one message expected below comes from the load
    // itself.
    recorder.logs.clear();
    EXPECT_EQ(zev::LoadApplicationScriptBytecode(file.c_str()), -2) << WriteJson(setting);
    EXPECT_THAT(recorder.logs, ElementsAre(HasSubstr("the setting pagePublicKey is missing"))) << WriteJson(setting);
  }
}

TEST_F(ZevTest, CompilesTheSameBytesAndNamesTheFileOfASyntaxError) {
  // Whole files are compared, header included, so the signature has to come out the same each time
  // as well.
  EXPECT_EQ(test::PageCode("var a = 1;", "a.js"), test::PageCode("var a = 1;", "a.js"));
  EXPECT_THAT(test::ErrorOf([] { test::PageCode("var = ;", "broken.js"); }), HasSubstr("broken.js"));
}

TEST_F(ZevTest, DeliversCallsElementByElementWithNumberedContainers) {
  // The queue holds modules, methods and argument lists side by side, here one call of module 3,
  // method 4. Undefined and the function arrive as null, and 2 ** 31 as a double because it is one
  // more than an int32_t can hold. "end" closes the arguments before the call, and "call -1 -1"
  // closes the batch.
  ASSERT_EQ(
      Load(BridgeReturning(R"([[3], [4], [[1, [2, {k: 'v'}], 2.5, 'x', true, null, undefined, () => 1, 2 ** 31]]])")),
      0);
  Call();
  EXPECT_THAT(recorder.lines, ElementsAre("array", "0: I 1", "0: array -> 1", "1: I 2", "1: map -> 2", "2.k: S v",
                                          "0: D 2.5", "0: S x", "0: B 1", "0: null", "0: null", "0: null",
                                          "0: D 2147483648", "end", "call 3 4", "call -1 -1"));
}

TEST_F(ZevTest, FailsTheDeliveryOfACyclicValueButStillMakesTheCall) {
  ASSERT_EQ(Load(BridgeReturning("(() => { const a = []; a.push(a); return [[1], [2], [[a]]]; })()")), 0);
  Call();
  // The key ends up holding null, which no reader of a list accepts.
  ASSERT_GE(recorder.lines.size(), 4u);
  // Only the tail is compared, since the number of lines before it depends on how deep the
  // delivery went before it gave up.
  EXPECT_THAT(std::vector(recorder.lines.end() - 4, recorder.lines.end()),
              ElementsAre("end", "null", "call 1 2", "call -1 -1"));
}

TEST_F(ZevTest, FailsTheDeliveryOfAValueTooLargeToHandOver) {
  // Each value is cheap to build and huge to deliver: an empty array of length 2^32 - 1, 3000
  // arrays of 1000 elements, and a hundred references to one text of a megabyte.
  ASSERT_EQ(Load(BridgeReturning(R"((() => {
    const sparse = []; sparse.length = 4294967295;
    const wide = {}; for (let i = 0; i < 3000; ++i) wide['k' + i] = new Array(1000).fill(0);
    // One megabyte of text in a hundred places.
    const texts = new Array(100).fill('x'.repeat(1 << 20));
    return [[1], [2], [[[sparse, wide, texts][args.length]]]];
  })())")),
            0);
  // The page picks the value by the number of arguments.
  for (const auto& [value, count] : {std::pair{"sparse", 0u}, std::pair{"wide", 1u}, std::pair{"texts", 2u}}) {
    recorder.lines.clear();
    const int64_t args = zev::CreateJSArray();
    for (uint32_t i = 0; i < count; ++i) zev::PutJSArrayI(args, i, 0);
    zev::CallFunction("M", "f", args);
    ASSERT_GE(recorder.lines.size(), 4u);
    EXPECT_THAT(std::vector(recorder.lines.end() - 4, recorder.lines.end()),
                ElementsAre("end", "null", "call 1 2", "call -1 -1"))
        << value;
    // Delivered whole, `wide` alone would give more than three million lines, so the bound shows
    // that the delivery was cut off part of the way through.
    EXPECT_LT(recorder.lines.size(), 2'200'000u) << "it stopped at the limit";
  }
  EXPECT_THAT(recorder.logs, testing::Each(HasSubstr("bytes of text was not delivered")));
  // Each() also accepts an empty list, so the count is what proves that there was one message for
  // each value.
  EXPECT_EQ(recorder.logs.size(), 3u);
}

TEST_F(ZevTest, DropsAQueueOfMoreCallsThanCouldBeDelivered) {
  // 4294967295 is the greatest length that an array can have. The queue is refused before the
  // first callback, so not even a batch end is recorded.
  ASSERT_EQ(Load(BridgeReturning("(() => { const m = []; m.length = 4294967295; return [m, m, m]; })()")), 0);
  Call();
  EXPECT_TRUE(recorder.lines.empty());
  EXPECT_THAT(recorder.logs, ElementsAre("zev: a queue of 4294967295 calls was not delivered"));
}

TEST_F(ZevTest, RunsPromiseJobsAndReplaysTheQueueBeforeReturning) {
  // The function returns while only call 1 is queued. The promise jobs run afterwards and put
  // calls 2 and 3 into the fresh queue, which flushedQueue then hands over. One batch end closes
  // all three.
  ASSERT_EQ(Load(R"(
    let queue = [[], [], []];
    const flush = () => { if (!queue[0].length) return null; const q = queue; queue = [[], [], []]; return q; };
    const call = (m) => { queue[0].push(m); queue[1].push(0); queue[2].push([]); };
    globalThis.__fbBatchedBridge = {
      callFunctionReturnFlushedQueue() { call(1); Promise.resolve().then(() => call(2)).then(() => call(3)); return flush(); },
      invokeCallbackAndReturnFlushedQueue() { return null; },
      flushedQueue: flush,
    };)"),
            0);
  recorder.onCall = [](int, int, int) { Recorder::Line("(module ran)"); };
  Call();
  // Leaves only the module calls, dropping the argument lines and those that the hook wrote.
  std::erase_if(recorder.lines, [](const std::string& line) { return !line.starts_with("call"); });
  EXPECT_THAT(recorder.lines, ElementsAre("call 1 0", "call 2 0", "call 3 0", "call -1 -1"));

  // A call that queues nothing sends no batch end.
  recorder.lines.clear();
  zev::InvokeCallback(1, zev::CreateJSArray());
  EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(ZevTest, FreesTheRuntimeOnlyOnceTheRunningCallHasReturned) {
  ASSERT_EQ(Load(BridgeReturning("[[1, 2], [0, 0], [[], []]]")), 0);
  // Frees the runtime from inside the first module call, while zev::CallFunction is still at work
  // on the queue.
  recorder.onCall = [](int module, int, int) {
    if (module == 1) zev::FreeRuntime();
  };
  Call();
  // The second call was dropped with the runtime, and no batch end went out for a page that is gone.
  EXPECT_THAT(recorder.lines, ElementsAre("array", "end", "call 1 0"));
  // Without a runtime a new handle is 0, and loading fails with the same -1 as a file that is not
  // there.
  EXPECT_EQ(zev::CreateJSArray(), 0);
  EXPECT_EQ(zev::LoadApplicationScriptBytecode(WriteCode("log('late')").c_str()), -1);
}

TEST_F(ZevTest, MeasuresItsHeapAfterACollection) {
  const int64_t empty = zev::HeapBytes();
  EXPECT_GT(empty, 0);
  ASSERT_EQ(Load("globalThis.big = []; for (let i = 0; i < 100000; i++) big.push({i});"), 0);
  const int64_t full = zev::HeapBytes();
  EXPECT_GT(full, empty + 2'000'000);
  // Garbage that only a cycle keeps is collected before the measure.
  ASSERT_EQ(Load("(() => { const a = {}; a.b = {a, pad: new Array(100000).fill(1)}; })(); globalThis.big = null;"), 0);
  const int64_t collected = zev::HeapBytes();
  // At most a tenth of the growth may remain: if the list added 5 MB, less than 500 KB may be left
  // once both it and the cycle are gone.
  EXPECT_LT(collected, empty + (full - empty) / 10);
  zev::FreeRuntime();
  EXPECT_EQ(zev::HeapBytes(), 0);
  // The size measured just before the free can still be read afterwards, while the live measure
  // has dropped to 0.
  EXPECT_EQ(zev::FreedHeapBytes(), collected);
}

TEST_F(ZevTest, AFreshRuntimeOfALaterClientHoldsNoMoreThanTheFirst) {
  const int64_t first = zev::HeapBytes();
  // Enough clients to outgrow the room that a runtime's class table has to spare.
  for (int client = 2; client <= 50; ++client) {
    Restart();
    recorder.Install();
    zev::InitRuntime();
    // The sizes have to match exactly, so even a few bytes left over by each client would show.
    ASSERT_EQ(zev::HeapBytes(), first) << "client " << client;
  }
}

TEST_F(ZevTest, NeverReusesTheIdOfAKeptFunction) {
  const std::string keeper = R"(
    globalThis.kept = keep((n) => log('first page ' + n));
    globalThis.__fbBatchedBridge = {
      callFunctionReturnFlushedQueue() { return [[7], [0], [[kept]]]; },
      flushedQueue() { return null; },
    };)";
  ASSERT_EQ(Load(keeper), 0);
  Call();
  // The id travelled as the call's first argument.
  const auto idLine = std::find_if(recorder.lines.begin(), recorder.lines.end(),
                                   [](const std::string& line) { return line.starts_with("0: I "); });
  ASSERT_NE(idLine, recorder.lines.end());
  // The prefix "0: I " is five characters long, and the id follows it.
  const int first = std::stoi(idLine->substr(5));
  const int64_t args = zev::CreateJSArray();
  zev::PutJSArrayI(args, 0, 1);
  zev::ReflectionJsFuncCall(first, args);
  EXPECT_THAT(recorder.logs, ElementsAre("first page 1"));

  // Starts a new runtime without freeing the old one first; the functions kept for the first page
  // go with it.
  zev::InitRuntime();
  ASSERT_EQ(Load("globalThis.kept = keep((n) => log('second page ' + n)); log('kept ' + kept);"), 0);
  EXPECT_NE(recorder.logs.back(), fmt::format("kept {}", first));
  // Calling and then releasing the old id has no effect: the check below finds no third log line.
  // Had the id been given out again, this would have run the second page's function.
  zev::ReflectionJsFuncCall(first, zev::CreateJSArray());
  zev::ReflectionJsFuncRelease(first);
  EXPECT_THAT(recorder.logs, ElementsAre("first page 1", HasSubstr("kept")));
}

TEST_F(ZevTest, KeepsNoMoreFunctionsThanItCanHold) {
  // Keeping the same function again takes another place each time, so the loop counts places: 2^20
  // of them. The second attempt shows that a refusal frees none.
  ASSERT_EQ(Load(R"(
    const f = () => 0;
    let count = 0;
    try { for (;;) { keep(f); ++count; } } catch (e) { log(count + ' ' + e.name + ': ' + e.message); }
    try { keep(f); } catch (e) { log('still ' + e.name); }
  )"),
            0);
  EXPECT_THAT(recorder.logs, ElementsAre("1048576 RangeError: keep: too many kept functions", "still RangeError"));
  // A new runtime starts with none kept.
  zev::InitRuntime();
  ASSERT_EQ(Load("log(typeof keep(() => 0));"), 0);
  EXPECT_EQ(recorder.logs.back(), "number");
}

TEST_F(ZevTest, HandsWrappersBackByIdAndReportsTheirCollection) {
  // Static because the callback is a plain function that cannot capture it, and therefore emptied
  // at the start of each run.
  static std::vector<int> released;
  released.clear();
  zev::InitCSReflection([](int32_t) -> int64_t { return 0; }, [](int32_t id) { released.push_back(id); });
  ASSERT_EQ(Load(R"(
    globalThis.__fbBatchedBridge = {
      callFunctionReturnFlushedQueue(m, f, args) {
        if (f === 'give') return [[1], [0], [[{target: wrapper}]]];
        globalThis.wrapper = undefined;
        return null;
      },
      flushedQueue() { return null; },
    };)"),
            0);
  zev::SetGlobalVariable("wrapper", zev::CreateNativeObject(7));
  zev::CallFunction("M", "give", zev::CreateJSArray());
  // The argument list is container 0, the object around the wrapper 1 and the wrapper itself 2. It
  // crosses as a map that carries its id.
  EXPECT_THAT(recorder.lines, testing::Contains("2.__$$NativeObjectID__: I 7"));
  EXPECT_TRUE(released.empty());
  // Any name but "give" clears the global, the last thing that held the wrapper, and its release
  // is reported before the call returns.
  zev::CallFunction("M", "drop", zev::CreateJSArray());
  EXPECT_THAT(released, ElementsAre(7));
}

TEST_F(ZevTest, BuildsValuesWithoutRunningThePagesSetters) {
  // Ordinary assignment would find these inherited setters and run them in place of storing the
  // value. Values handed in therefore have to be defined as own properties.
  ASSERT_EQ(Load(R"(
    Object.defineProperty(Object.prototype, 'trap', {set(v) { log('object setter ran'); }, configurable: true});
    Object.defineProperty(Array.prototype, '1', {set(v) { log('array setter ran'); }, configurable: true});
    globalThis.__fbBatchedBridge = {
      callFunctionReturnFlushedQueue(m, f, args) {
        log(JSON.stringify(args) + ' ' + (Object.getPrototypeOf(args[0]) === Object.prototype));
        return null;
      },
      flushedQueue() { return null; },
    };)"),
            0);
  const int64_t object = zev::CreateJSObject();
  zev::PutJSObjectI(object, "trap", 1);
  // Stored as a plain entry named __proto__, which leaves the object's real prototype alone; the
  // page confirms that with its "true".
  zev::PutJSObjectI(object, "__proto__", 2);
  const int64_t args = zev::CreateJSArray();
  zev::PutJSArrayObj(args, 0, object);
  // Index 1 is the one that the page's array setter waits for.
  zev::PutJSArrayStr(args, 1, "second");
  zev::CallFunction("M", "f", args);
  EXPECT_THAT(recorder.logs, ElementsAre(R"([{"trap":1,"__proto__":2},"second"] true)"));
}

TEST_F(ZevTest, RefusesARequestMadeWhileAValueIsHandedOver) {
  static int requests;
  requests = 0;
  zev::InitCSReflection(
      [](int32_t) {
        ++requests;
        return zev::CreateJSArray();
      },
      [](int32_t) {});
  // Reading `a` for the delivery runs the page's getter in the middle of it. The refusal reaches
  // the getter as an exception that it can catch, so its 1 is still delivered.
  ASSERT_EQ(Load(R"(
    const tricky = {get a() { try { reflect({}); } catch (e) { log('refused: ' + e.message); } return 1; }};
    globalThis.__fbBatchedBridge = {
      callFunctionReturnFlushedQueue(m, f) {
        if (f === 'ask') { reflect({}); return null; }
        return [[1], [0], [[tricky]]];
      },
      flushedQueue() { return null; },
    };)"),
            0);
  Call();
  // The delivery went on whole, and no other began inside it.
  EXPECT_THAT(recorder.lines, ElementsAre("array", "0: map -> 1", "1.a: I 1", "end", "call 1 0", "call -1 -1"));
  EXPECT_THAT(recorder.logs, ElementsAre(HasSubstr("refused: reflect cannot be called")));
  EXPECT_EQ(requests, 0);
  zev::CallFunction("M", "ask", zev::CreateJSArray());
  EXPECT_EQ(requests, 1) << "outside a delivery a request goes through";
}

TEST_F(ZevTest, InterruptsACallThatRunsTooLongAndStaysUsable) {
  static ManualClock* stepped;
  stepped = &clock;
  // The request moves the test's clock past the time limit, so the endless loop is stopped without
  // any real waiting.
  zev::InitCSReflection(
      [](int32_t) {
        // The page's own work takes eleven seconds.
        stepped->Advance(11);
        return zev::CreateJSArray();
      },
      [](int32_t) {});
  ASSERT_EQ(Load(R"(
    globalThis.__fbBatchedBridge = {
      callFunctionReturnFlushedQueue(m, f) {
        if (f === 'spin') { reflect({}); try { while (true) {} } catch (e) { log('caught'); } }
        log('answered ' + f);
        return null;
      },
      flushedQueue() { return null; },
    };)"),
            0);
  zev::CallFunction("M", "spin", zev::CreateJSArray());
  zev::CallFunction("M", "again", zev::CreateJSArray());
  // The page's own catch does not get the interrupt: neither "caught" nor "answered spin" is
  // logged. The clock is not set back, so the second call succeeds only because its time is
  // counted from its own start.
  EXPECT_THAT(recorder.logs, ElementsAre(HasSubstr("interrupted"), "answered again"));
}

TEST_F(ZevTest, TellsThePageOfRejectionsThatNothingHandled) {
  // `lost` is never handled, `kept` gets its handler at once, and `later` is rejected only after
  // an await. Reports wait until the promise jobs are done, which is why "caught" comes first and
  // why a handler set after the rejections still receives them.
  ASSERT_EQ(Load(R"(
    globalThis.__fbBatchedBridge = {
      callFunctionReturnFlushedQueue(m, f) {
        Promise.reject(new Error('lost'));
        Promise.reject(new Error('kept')).catch(() => log('caught'));
        (async () => { await null; throw new Error('later'); })();
        if (f === 'handled') globalThis.onunhandledrejection = (event) => log('unhandled ' + event.reason.message);
        return null;
      },
      flushedQueue() { return null; },
    };)"),
            0);
  zev::CallFunction("M", "logged", zev::CreateJSArray());
  zev::CallFunction("M", "handled", zev::CreateJSArray());
  // The first call has no handler, so its rejections are logged; in the second the page's handler
  // gets them in place of the log.
  EXPECT_THAT(recorder.logs, ElementsAre("caught", HasSubstr("nothing handled it: Error: lost"),
                                         HasSubstr("nothing handled it: Error: later"), "caught", "unhandled lost",
                                         "unhandled later"));
}

TEST_F(ZevTest, ToleratesMisusedHandlesWithoutLeakingOrCrashing) {
  // Each of these consumes or drops its values; a leaked engine value would fail the runtime's own check when it is
  // freed at the end of the test.
  zev::SetGlobalVariable(nullptr, zev::CreateJSObject());
  const int64_t list = zev::CreateJSArray();
  zev::PutJSArrayList(987654, 0, list);
  // The first attempt used up the list although its target does not exist, so this one passes two
  // dead handles.
  zev::PutJSArrayList(987654, 0, list);
  zev::PutJSObjectStr(zev::CreateJSObject(), nullptr, "no key");
  zev::PutJSArrayStr(zev::CreateJSArray(), 0, nullptr);
  zev::CallFunction("M", "f", 424242);
  zev::InvokeCallback(1, -5);
  EXPECT_STREQ(zev::StringifyJSON(31337), "null");
  ASSERT_EQ(Load(BridgeReturning("[[1], [0], [[]]]")), 0);
  // Uses the interface after the runtime was freed, but from within the call that is still
  // running.
  recorder.onCall = [](int, int, int) {
    zev::FreeRuntime();
    const int64_t args = zev::CreateJSArray();
    zev::PutJSArrayI(args, 0, 1);
    zev::ReflectionJsFuncCall(1, args);
    zev::SetGlobalVariable("late", zev::CreateJSObject());
  };
  Call();
  EXPECT_EQ(zev::CreateJSArray(), 0);
  EXPECT_THAT(recorder.logs, testing::Contains(HasSubstr("unknown or already used")));
}

TEST_F(ZevTest, ParsesAndWritesJson) {
  // The parsed value arrives through the same callbacks as call arguments, with the outer object
  // as container 0.
  zev::ParseJSON(zev::kJsonKey, R"({"a": [1, 2.5], "b": null})");
  EXPECT_THAT(recorder.lines, ElementsAre("map", "0.a: array -> 1", "1: I 1", "1: D 2.5", "0.b: null", "end"));
  recorder.lines.clear();
  zev::ParseJSON(zev::kJsonKey, "{not json");
  // Malformed text produces no callback at all, not even an "end".
  EXPECT_TRUE(recorder.lines.empty());

  const int64_t object = zev::CreateJSObject();
  zev::PutJSObjectStr(object, "name", "x");
  const int64_t list = zev::CreateJSArray();
  zev::PutJSArrayB(list, 0, 1);
  zev::PutJSArrayNULL(list, 1);
  // The list moves into the object, and writing the object out then consumes that handle too.
  zev::PutJSObjectList(object, "list", list);
  EXPECT_STREQ(zev::StringifyJSON(object), R"({"name":"x","list":[true,null]})");
  // A consumed handle is gone.
  EXPECT_STREQ(zev::StringifyJSON(object), "null");
  EXPECT_EQ(zev::TTTT(), 48);
}

}  // namespace
}  // namespace engine
