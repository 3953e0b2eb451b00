/*
 * Feeds the developer tools by hand, so no server or debugger takes part. Blocks of a multipart
 * stream go into a BundleDownHandler, and Events turns its callbacks into strings, so one list
 * comparison checks values and order together. The panel's text helpers are called directly. For
 * the request listener the test plays both sides: Do is one frame, Received is an answer, and
 * recording callbacks show which requests went out and which results came back.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "reacthost/runtime/UnmanageJSDataOp.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/runtime/ZevNative.h"
#include "reacthost/runtime/dev/DebugPanel.h"
#include "reacthost/runtime/dev/WebSocketJSExecutor.h"
#include "support/ClientTest.h"

namespace reacthost {
namespace {

using engine::ValueList;
using testing::ElementsAre;

// `headers` has to end with its own line break, because the one added here makes the blank line
// that ends the header block.
std::string Part(const std::string& headers, const std::string& body) {
  return "--b0und\r\n" + headers + "\r\n" + body + "\r\n";
}

const std::string kProgress = Part("Content-Type: application/json\r\n", R"({"done":3,"total":120})");
const std::string kBadProgress = Part("Content-Type: application/json\r\n", "not json");
// 2.5 is cut to 2, and 1e12 to 2147483647, the largest 32-bit integer.
const std::string kOddProgress = Part("Content-Type: application/json\r\n", R"({"done":2.5,"total":1e12})");
const std::string kOther = Part("Content-Type: text/plain\r\n", "ignored");
const std::string kError = Part("Content-Type: application/json\r\nX-Http-Status: 500\r\n",
                                R"({"name":"SyntaxError","message":"\u001b[31m错误\u001b[39m in a b","stack":""})");
// Stops after the blank line, so a test can add the script's bytes itself and cut the stream where
// it needs to.
const std::string kBundleHead =
    "--b0und\r\nX-Metro-Files-Changed-Count: 0\r\nContent-Type: application/javascript\r\nContent-Length: "
    "10000\r\n\r\n";

/// What the reader reports, and what it answers for each block.
struct Events {
  std::vector<std::string> seen;
  BundleDownHandler handler{
      [this](const BundleChunkInfo& info, const BundleDownHandler::Headers&) {
        seen.push_back("progress " + std::to_string(info.done) + "/" + std::to_string(info.total));
      },
      [this](int64_t received, int64_t total) {
        seen.push_back("complete " + std::to_string(received) + "/" + std::to_string(total));
      },
      [this](const BundleErrorChunkInfo& info) { seen.push_back("error " + info.name + " " + info.message); }};

  /// Feeds the stream in blocks of `size` bytes; the number of blocks taken before the reader said stop.
  size_t Feed(const std::string& stream, size_t size) {
    size_t blocks = 0;
    for (size_t start = 0; start < stream.size(); start += size) {
      ++blocks;
      if (!handler.ReceiveData(std::string_view(stream).substr(start, size))) return blocks;
    }
    // Zero means that the reader never said stop; a stop gives at least 1.
    return 0;
  }
};

TEST(BundleDownHandler, ReadsPartsTheSameWhereverTheBlocksAreCut) {
  // The preamble is dropped as it comes; a dash at the end of a block may still begin the first delimiter.
  // Counts that are no 32-bit integers are cut to one, and the stream goes on.
  const std::string stream =
      "pre-amble -\r\n" + kProgress + kBadProgress + kOddProgress + kOther + kError + "--b0und--\r\n";
  const std::vector<std::string> expected = {"progress 3/120", "progress 0/0", "progress 2/2147483647",
                                             "error SyntaxError \x1b[31m错误\x1b[39m in a b"};
  // One byte at a time cuts each character of the message apart.
  for (const size_t size : {stream.size(), size_t{1}, size_t{2}, size_t{7}, size_t{64}}) {
    Events events;
    const size_t taken = events.Feed(stream, size);
    EXPECT_EQ(events.seen, expected) << "blocks of " << size;
    // The last dash of the closing delimiter is at index size() - 3, and the block that holds it
    // is the last one taken. For 100 bytes in blocks of 7 that is 97 / 7 + 1 = 14: the reader does
    // not wait for the final line break.
    EXPECT_EQ(taken, (stream.size() - 3) / size + 1) << "the closing line ends it, blocks of " << size;
  }
}

TEST(BundleDownHandler, TakesTheBundlesLengthOnlyAsHttpWritesIt) {
  const std::pair<const char*, const char*> lengths[] = {
      {"10000", "10000"}, {" 42 ", "42"}, {"-5", "0"}, {"+5", "0"},
      {"1e4", "0"},       {"0x10", "0"},  {"", "0"},   {"99999999999999999999", "0"},
  };
  // Spaces around the digits are allowed; a sign, an exponent, a hex prefix, no digits, or a
  // number too large for 64 bits gives a total of 0. The bundle's three bytes are taken and
  // reported all the same.
  for (const auto& [length, total] : lengths) {
    Events events;
    const std::string head =
        "--b0und\r\nX-Metro-Files-Changed-Count: 0\r\nContent-Length: " + std::string(length) + "\r\n\r\nabc";
    EXPECT_TRUE(events.handler.ReceiveData(head)) << length;
    EXPECT_THAT(events.seen, ElementsAre("complete 3/" + std::string(total))) << length;
  }
}

TEST(BundleDownHandler, CountsTheBundleAndEndsItAtTheClosingLine) {
  Events events;
  // The cut at 70 falls inside the Content-Type line, so the reader has to keep half a header
  // block until the next call.
  EXPECT_TRUE(events.handler.ReceiveData(kProgress + kBundleHead.substr(0, 70)));
  EXPECT_FALSE(events.handler.IsBundleChunk()) << "the bundle's header block is not whole yet";
  EXPECT_TRUE(events.handler.ReceiveData(kBundleHead.substr(70) + std::string(67, 'j')));
  EXPECT_TRUE(events.handler.IsBundleChunk());
  EXPECT_TRUE(events.handler.ReceiveData(std::string(4500, 'k')));
  // The closing line split between two blocks.
  EXPECT_TRUE(events.handler.ReceiveData("\r\n--b0u"));
  EXPECT_FALSE(events.handler.ReceiveData("nd--\r\n"));
  // 67 bytes, then 67 + 4500 = 4567; the 7 bytes of the split delimiter count as script at first,
  // giving 4574. Once the closing line is whole, the last report gives the announced length,
  // although fewer bytes came.
  EXPECT_THAT(events.seen, ElementsAre("progress 3/120", "complete 67/10000", "complete 4567/10000",
                                       "complete 4574/10000", "complete 10000/10000"));
}

TEST(BundleDownHandler, APartThatNeverEndsIsAnErrorOnceItOutgrowsItsLimit) {
  const std::string endless(BundleDownHandler::kLargestPart / 4, 'e');
  // The first start leaves a delimiter line without an end, the second a body without one.
  for (const std::string& start : {std::string("--b0und"), kProgress + "--b0und\r\nContent-Type: text/plain\r\n\r\n"}) {
    Events events;
    EXPECT_TRUE(events.handler.ReceiveData(start));
    size_t blocks = 0;
    while (blocks < 100 && events.handler.ReceiveData(endless)) ++blocks;
    EXPECT_EQ(blocks, 3u) << "the fourth quarter takes it past the limit, after " << start;
    EXPECT_EQ(events.seen.back(), "error Error a part of the server's answer is larger than 1048576 bytes") << start;
  }
}

TEST(DebugPanel, ShowsTheShareDownloadedAndCleansErrorMessages) {
  EXPECT_EQ(DebugPanel::DownloadTip(4567, 10000), "Downloading: 45.67%");
  EXPECT_EQ(DebugPanel::DownloadTip(1, 3), "Downloading: 33.33%");
  // A total of 0, as a bundle without a usable length reports, must not be divided by.
  EXPECT_EQ(DebugPanel::DownloadTip(5, 0), "Downloading: 0%");
  EXPECT_EQ(DebugPanel::DownloadTip(7, 7), "Downloading: 100%");
  // Colour codes go with or without the ESC byte in front; `[m` has no digits and stays.
  EXPECT_EQ(DebugPanel::CleanErrorMessage("[31mSyntaxError[39m: no way"), "SyntaxError:  no  way");
  EXPECT_EQ(DebugPanel::CleanErrorMessage("\x1b[1m\x1b[31mbold[39m[m [x]"), "bold[m  [x]");
}

/// The executor's pacing, fed by hand: a JSON runtime of its own, as each developer executor has.
class RequestPacing : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    ZevNative::Init();
    JSONUtil::Init();
    Util::logFlag() = true;
  }
  void TearDown() override {
    // The flag is global, so it is put back for the tests that follow.
    Util::logFlag() = false;
    JSONUtil::Destroy();
  }
  WebSocketActionIFrameListener::Send Sender(std::string name) {
    return [this, name](int32_t id) { sent.push_back(name + " " + std::to_string(id)); };
  }
  WebSocketActionIFrameListener::Reply Replier(std::string name) {
    return [this, name](const ValueList& result) { replies.push_back(name + " " + engine::WriteJson(result)); };
  }

  engine::Ref<WebSocketActionIFrameListener> listener = engine::New<WebSocketActionIFrameListener>();
  std::vector<std::string> sent, replies;
};

TEST_F(RequestPacing, OneRequestAtATimeInIdOrderPastNoticesAndSecondAnswers) {
  const int32_t prepare = listener->TakeId();
  listener->AddAction(prepare, Sender("prepare"), Replier("prepared"));
  listener->Do();
  // Request 0 is still out, so this frame sends nothing.
  listener->Do();
  // Nobody answered: the prepare goes out again under its id, and the script waits behind it.
  listener->AddAction(prepare, Sender("prepare"), Replier("prepared"));
  // Queue takes the next id itself, here 1, and a request may go without a reply handler.
  listener->Queue(Sender("script"), nullptr);
  listener->Do();
  EXPECT_THAT(sent, ElementsAre("prepare 0", "prepare 0"));

  listener->Queue(Sender("call"), Replier("flushed"));
  listener->Received(R"({"$event":"debugger-attached"})");
  listener->Received("not json at all");
  listener->Received(R"({"replyID":0})");
  listener->Received(R"({"replyID":0})");
  // Takes the first answer to 0 and sends 1 in the same frame. The repeated answer waits for the
  // next frame, where it no longer matches the request that is out.
  listener->Do();
  EXPECT_THAT(sent, ElementsAre("prepare 0", "prepare 0", "script 1")) << "the frame of the reply sends the next";
  listener->Do();
  EXPECT_EQ(sent.size(), 3u) << "the second answer to the prepare does not release the call";
  listener->Received(R"({"replyID":1,"result":"null"})");
  // This answer is here before call 2 has gone out. The first Do below takes answer 1 and sends
  // call 2; the second takes answer 2. The result is JSON inside a JSON string, so it is parsed
  // twice.
  listener->Received(R"({"replyID":2,"result":"[[5,6],[1,0],[[\"a\"],[]],99]"})");
  listener->Do();
  listener->Do();
  EXPECT_THAT(sent, ElementsAre("prepare 0", "prepare 0", "script 1", "call 2"));
  listener->Do();
  EXPECT_THAT(replies, ElementsAre("prepared []", R"(flushed [[5,6],[1,0],[["a"],[]],99])"))
      << "two replies that came at once are both consumed, one a frame";
  EXPECT_EQ(listener->CurrentReqId(), 3);
}

TEST_F(RequestPacing, ARegistrationForAWaitingRequestIsDroppedAndOddResultsAreEmpty) {
  listener->Queue(Sender("first"), Replier("first"));
  const int32_t later = listener->Queue(Sender("second"), Replier("second"));
  // Id 1 has not gone out yet, so its first registration stands. In the test above id 0 had been
  // sent, and there a second registration was accepted.
  listener->AddAction(later, Sender("again"), Replier("again"));
  EXPECT_EQ(Logged("req has invoked with id:1"), 1);
  listener->Do();
  for (const char* reply : {R"({"replyID":0,"result":"{\"not\":\"a list\"}"})", R"({"replyID":1,"result":null})"}) {
    listener->Received(reply);
    listener->Do();
  }
  EXPECT_THAT(sent, ElementsAre("first 0", "second 1"));
  EXPECT_THAT(replies, ElementsAre("first []", "second []"));
}

}  // namespace
}  // namespace reacthost
