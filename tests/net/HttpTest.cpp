#include <gmock/gmock.h>

#include <thread>

#include "engine/base/Aes.h"
#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Gzip.h"
#include "net/codec/LuaZipHelper.h"
#include "net/codec/PacketCipher.h"
#include "net/http/HttpRequest.h"
#include "support/ClientTest.h"
#include "support/Peer.h"

namespace {

using namespace std::literals;
using pz::framework::LuaZipHelper;
using pz::framework::PacketCipher;
using test::HttpAnswer;

std::string Key() { return engine::Digest::Of(engine::Digest::Sha256, "secret"); }
std::string Seal(std::string_view text) { return engine::Aes256GcmSeal(engine::GzipCompress(text), Key()); }
std::string Open(std::string_view body) { return engine::GzipDecompress(engine::Aes256GcmOpen(body, Key()).value()); }

using Codec = test::ClientTest;

TEST_F(Codec, PacketCipherSealsUnderTheTrimmedConfigurationAndRefusesAllElse) {
  const LuaZipHelper& codec = LuaZipHelper::Inst();
  EXPECT_FALSE(codec.PCXClientEncrypt("early"));
  EXPECT_FALSE(codec.PcxClientSdkInit(" \n"));
  EXPECT_EQ(TakeError("[Debug] PcxClientSdkInit retCode:3"), 1);
  ASSERT_TRUE(codec.PcxClientSdkInit("\f se\tc\r\nr et "));
  EXPECT_EQ(Logged("secret"), 0);

  EXPECT_EQ(Open(*codec.PCXClientEncrypt("")), "");
  EXPECT_NE(codec.PCXClientEncrypt("same"), codec.PCXClientEncrypt("same"));
  const std::string sealed = Seal("\xff\0b"s);
  EXPECT_EQ(codec.PCXClientDecryptByte(sealed), "\xff\0b"s);
  EXPECT_EQ(codec.PCXClientDecrypt(sealed), "\uFFFD\0b"s);
  for (size_t i = 0; i < sealed.size(); ++i) {
    std::string altered = sealed;
    altered[i] ^= 1;
    EXPECT_FALSE(codec.PCXClientDecryptByte(altered)) << i;
    EXPECT_FALSE(codec.PCXClientDecryptByte(sealed.substr(0, i))) << i;
  }
  EXPECT_FALSE(codec.PCXClientDecryptByte(engine::Aes256GcmSeal("not gzip", Key())));

  char buffer[28];
  std::span<char> output = buffer;
  EXPECT_EQ(PacketCipher::Inst().Encrypt("x", output), PacketCipher::Status::OutputTooSmall);
  EXPECT_EQ(LuaZipHelper::TrimSdkCfgText(" a\fb c "), "a\fbc");
  EXPECT_EQ(LuaZipHelper::BytesHexString("\x0a\xff\x01", 2), "0AFF");
}

TEST_F(Codec, PacketCipherServesSeveralThreadsAtOnce) {
  const LuaZipHelper& codec = LuaZipHelper::Inst();
  ASSERT_TRUE(codec.PcxClientSdkInit("secret"));
  std::atomic<int> good = 0;
  {
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 4; ++thread) {
      threads.emplace_back([&, thread] {
        for (int i = 0; i < 200; ++i) {
          const std::string text = fmt::format("{} {}", thread, i);
          if (codec.PCXClientDecrypt(codec.PCXClientEncrypt(text)) == text) ++good;
        }
      });
    }
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(codec.PcxClientSdkInit("secret"));
  }
  EXPECT_EQ(good, 800);
}

TEST_F(Codec, ScriptsPackTextUnderTheirOwnKey) {
  Lua(R"(
    local codec = Host.pz.framework.LuaZipHelper()
    local packed = codec:GzipCompressAndEncrypt("存档 save", "key")
    assert(packed:match("^[%w+/]+=*$"))
    assert(codec:GzipDecompressAndDecrypt(packed, "key") == "存档 save")
    assert(codec:GzipDecompressAndDecrypt(packed, "other") == nil)
    assert(codec:GzipDecompressAndDecrypt("not Base64!", "key") == nil)
    assert(codec:GzipCompressAndEncrypt(nil, "key") == nil and codec:PCXClientDecrypt(nil) == nil))");
}

class Http : public test::ClientTest {
 protected:
  Http() { environment.settings.Set("httpBodyBytes", kLargestBody); }

  static constexpr int kLargestBody = 1 << 20;

  void SetUp() override {
    ClientTest::SetUp();
    Boot();
    Lua("url = '" + peer.Url() + R"('
      http, answers = Host.pz.framework.HttpRequest.Inst, {}
      function done(...) answers[#answers + 1] = ("%s|%s|%s|%s"):format(...) end)");
  }

  void Encipher() { Lua("Host.pz.framework.LuaZipHelper.Inst:PcxClientSdkInit('secret') http.vcd = 2"); }

  std::string Answer(std::string_view chunk = "") {
    Lua(chunk);
    EXPECT_TRUE(WaitUntil([&] { return Lua<bool>("return #answers > 0"); })) << chunk;
    return Lua<std::string>("local all = table.concat(answers, ' and ') answers = {} return all");
  }

  test::HttpRequest Last() const { return peer.Requests().back(); }

  std::atomic<int> abandoned = 0;
  test::HttpPeer peer{[this](const test::HttpRequest& request, test::Connection& connection) {
    if (request.path == "/stall") {
      connection.WaitForClose();
      ++abandoned;
    } else if (request.path == "/cut") {
      connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf");
    } else if (request.path == "/large") {
      connection.Send(HttpAnswer(200, std::string(kLargestBody + 1, 'x')));
    } else if (request.path == "/inflating") {
      connection.Send(HttpAnswer(200, Seal(std::string(kLargestBody + 1, 'x'))));
    } else if (request.path == "/missing") {
      connection.Send(HttpAnswer(404, "the body of an error"));
    } else if (request.path != "/mute") {
      connection.Send(HttpAnswer(200, request.path == "/sealed" ? Seal("pong") : "pong"));
    }
  }};
};

TEST_F(Http, PlainModeCarriesBase64AndTheOtherCallsCarryTextOrBytes) {
  EXPECT_EQ(Lua<std::string>("return http.ServerUrl"), "http://localhost:8080/VasGameHttpServer");
  EXPECT_EQ(Answer("http:SendMsg(url, 't', 'AP8=', 'POST', 5, done)"), "true|cG9uZw==|t|200");
  EXPECT_EQ(Last().body, "\0\xff"s);
  EXPECT_EQ(Last().headers["content-type"], "application/json");

  EXPECT_EQ(Answer("http:SendMsg(url, nil, nil, 'GET', 1e30, done)"), "true|pong|nil|200");
  EXPECT_EQ(Last().method, "GET");

  EXPECT_EQ(Answer("http:SendMsg2(url, 't', 'a\\0b', 'POST', 5, done)"), "true|pong|t|200");
  EXPECT_EQ(Last().body, "a\0b"s);
  EXPECT_EQ(Last().headers["content-type"], "application/octet-stream");
}

TEST_F(Http, EncipheredModeNeverSendsOrAcceptsWhatItCannotCipher) {
  EXPECT_EQ(Answer("http.vcd = 2 http:SendMsg(url, 't', 'ping', 'POST', 5, done)"), "false|is_network_error|t|0");
  EXPECT_TRUE(peer.Requests().empty());
  EXPECT_EQ(Logged("pz.framework.HttpRequest 发生错误 the body cannot be enciphered ; code : 0"), 1);

  Encipher();
  EXPECT_EQ(Answer("http:SendMsg(url .. '/sealed', 't', 'ping', 'POST', 5, done)"), "true|pong|t|200");
  EXPECT_EQ(Open(Last().body), "ping");
  EXPECT_EQ(Answer("http:SendMsg(url, 't', '', 'POST', 5, done)"), "false|is_network_error|t|200");
  EXPECT_EQ(Logged("pz.framework.HttpRequest 发生错误 the reply cannot be deciphered ; code : 200"), 1);
  EXPECT_EQ(Last().body, "");
  EXPECT_EQ(Last().headers["content-type"], "application/json");

  EXPECT_EQ(Answer(R"(http:SendMsgHasHeader(url, 't', 'ping', 'POST', 5, '{"A":"1","content-type":"a/b"}', done))"),
            "true|pong|t|200");
  EXPECT_EQ(Open(Last().body), "ping");
  EXPECT_EQ(Last().headers["a"], "1");
  EXPECT_EQ(Last().headers["content-type"], "a/b");

  EXPECT_EQ(Answer("http:SendMsg(url, 't', 'ping', 'GET', 5, done)"), "true|pong|t|200");
  EXPECT_EQ(Last().body, "");
  EXPECT_EQ(Answer("http:SendMsg(url, 't', 'ping', 'POST', 5, done) http.vcd = 1"), "true|cG9uZw==|t|200");
  EXPECT_EQ(Open(Last().body), "ping");
}

TEST_F(Http, ErrorsStallsAndCutsAnswerOnceInBothModes) {
  for (const int mode : {1, 2}) {
    if (mode == 2) Encipher();
    EXPECT_EQ(Answer("http:SendMsg(url .. '/missing', 't', 'AAAA', 'POST', 5, done)"), "false|is_http_error|t|404");
    EXPECT_EQ(Answer("http:SendMsg(url .. '/cut', 't', 'AAAA', 'POST', 5, done)"), "false|is_network_error|t|200");
    EXPECT_EQ(Answer("http:SendMsg(url .. '/mute', 't', 'AAAA', 'POST', 5, done)"), "false|is_network_error|t|0");
    EXPECT_EQ(Answer("http:SendMsg2(url .. '/missing', 't', 'x', 'POST', 5, done)"), "false|nil|t|404");

    Lua("http:SendMsg(url .. '/stall', 't', 'AAAA', 'POST', 2.9, done)");
    ASSERT_TRUE(WaitUntil([&] { return Last().path == "/stall"; }));
    Step(1, 1.9);
    EXPECT_EQ(Lua<int>("return #answers"), 0);
    Step(1, 0.2);
    EXPECT_THAT(Answer(), testing::AnyOf("false|is_http_request_time_out|t|0", "false|is_network_error|t|0"));
    EXPECT_TRUE(WaitUntil([&] { return abandoned == mode; }));
  }
  EXPECT_EQ(Logged("pz.framework.HttpRequest 发生错误 HTTP status 404 ; code : 404"), 4);

  EXPECT_EQ(Answer("http:SendMsg(url .. '/stall', 'brief', '', 'GET', 0.9, done) assert(#answers == 0)"),
            "false|is_http_request_time_out|brief|0");
  EXPECT_EQ(Logged("pz.framework.HttpRequest GET 请求超时 brief"), 1);
}

TEST_F(Http, RepliesAreHeldToTheBodyLimitAsTheyArriveAndAsTheyInflate) {
  EXPECT_EQ(Answer("http:SendMsg(url .. '/large', 't', 'AAAA', 'POST', 5, done)"), "false|is_network_error|t|200");
  EXPECT_EQ(Logged("the body is larger than the 1048576 bytes that a reply may hold ; code : 200"), 1);
  Encipher();
  EXPECT_EQ(Answer("http:SendMsg(url .. '/inflating', 't', 'ping', 'POST', 5, done)"), "false|is_network_error|t|200");
  EXPECT_EQ(Logged("the reply cannot be deciphered ; code : 200"), 1);
}

TEST_F(Http, MalformedRequestsAreLoggedAndNeitherSentNorAnswered) {
  const std::pair<const char*, const char*> cases[] = {
      {"http:SendMsg(url, 't', '', 'post', 5, done)", "当前Type没有类型post"},
      {"http:SendMsg2(url, 't', '', 'GET', 5, done)", "当前Type没有类型GET"},
      {"http:SendMsg(url, 't', '{}', 'POST', 5, done)", "not Base64"},
      {"http:SendMsgHasHeader(url, 't', '', 'POST', 5, '', done)", "not JSON"},
      {"http:SendMsgHasHeader(url, 't', '', 'POST', 5, '{\"a\":1}', done)", "not a string"},
      {R"(http:SendMsgHasHeader(url, 't', '', 'POST', 5, [[{"a":"b\r\nc: d"}]], done))", "line break"},
  };
  for (const auto& [chunk, error] : cases) {
    Lua(chunk);
    EXPECT_EQ(TakeError(error), 1) << chunk;
  }
  Lua("http:SendMsg('', 't', '', 'GET', 5, done)");
  StepSeconds(6);
  EXPECT_EQ(Lua<int>("return #answers"), 0);
  EXPECT_TRUE(peer.Requests().empty());
}

}  // namespace
