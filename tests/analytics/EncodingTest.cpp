/*
 * Pins down, with fixed inputs and known answers, the JSON, URL, cipher, signature and log
 * helpers. The cases call static functions directly and need no client or server. The logger is
 * the one piece of shared state they change, and the test that replaces it puts it back.
 */
#include <gmock/gmock.h>

#include <cstdio>

#include "analytics/DrumoSDK.h"
#include "analytics/HttpUtil.h"
#include "analytics/JsonUtil.h"
#include "analytics/Log.h"
#include "engine/base/Encoding.h"

namespace drumosdk {
namespace {

using engine::Value;

TEST(JsonUtil, WritesWhatTheServerReads) {
  // The integer is -(2^53 + 1), which no double can hold, so it shows that integers are not
  // written by way of a double. 0.1 keeps its short form, while a third takes 17 digits. The map's
  // keys stay in the order given: b, a, c.
  const struct {
    Value value;
    std::string text;
  } cases[] = {
      {Value("游戏加载资源"), R"("\u6e38\u620f\u52a0\u8f7d\u8d44\u6e90")"},
      {Value("a/b\"c\\\b\f\n\r\t\x01~\x7f"), R"("a/b\"c\\\b\f\n\r\t\u0001~\u007f")"},
      {Value("😀"), R"("\ud83d\ude00")"},
      {Value(1.5), "1.5"},
      {Value(100.0), "100"},
      {Value(0.1), "0.1"},
      {Value(1.0 / 3), "0.33333333333333331"},
      {Value(1e20), "1E+20"},
      {Value(int64_t{-9007199254740993}), "-9007199254740993"},
      {Value::Map({{"b", true}, {"a", Value()}, {"c", Value::List({Value(1), Value("x")})}}),
       R"({"b":true,"a":null,"c":[1,"x"]})"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(JsonUtil::ToJson(value), text) << text;
  // A null inside a map or list is written as null, but a null at the top gives no text.
  EXPECT_EQ(JsonUtil::ToJson(Value()), std::nullopt);
}

TEST(UrlUtil, JoinsParametersAsTheUrlCallsFor) {
  const struct {
    const char* url;
    const char* value;
    const char* result;
  } cases[] = {
      {"http://h/p", "1", "http://h/p?k=1"},
      {"http://h/p?a=1", "1", "http://h/p?a=1&k=1"},
      {"http://h/p?", "1", "http://h/p?k=1"},
      {"h%3Fa%3D1", "1", "h%3Fa%3D1%26k%3D1"},
      {"h%3F", "1", "h%3Fk%3D1"},
      {"h", "1", "h%3Fk%3D1"},
      {"http://h/p", "", "http://h/p"},
  };
  for (const auto& [url, value, result] : cases) EXPECT_EQ(UrlUtil::AddUrlParam(url, "k", value), result) << url;
}

TEST(EncryptUtil, KeysAesWithTheKeysFirstSixteenCharactersAndSignsTheCipherText) {
  // FIPS 197, appendix C.1, then a whole block of padding.
  std::string key;
  for (char byte = 0; byte < 16; ++byte) key += byte;
  std::string plain;
  for (int byte = 0; byte < 16; ++byte) plain += static_cast<char>(byte * 0x11);
  // The key is already 16 bytes long, so the suffix must change nothing, and decrypting without it
  // works.
  const std::string cipher = EncryptUtil::Encrypt(plain, key + "ignored");
  EXPECT_EQ(cipher.size(), 32u);
  EXPECT_EQ(engine::ToHex(cipher.substr(0, 16)), "69c4e0d86a7b0430d8cdb78070b4c55a");
  EXPECT_EQ(EncryptUtil::Decrypt(cipher, key), plain);
  // A key that is too short is filled up to 16 with zero bytes.
  EXPECT_EQ(EncryptUtil::GetSecretKey("abc"), std::string("abc") + std::string(13, '\0'));
  // RFC 2202, test case 2; RFC 1321's "abc".
  EXPECT_EQ(HmacSha1Util::HmacSHA1Encrypt("what do ya want for nothing?", "Jefe"),
            "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
  // The key is the MD5 of both parts joined, here "abc".
  EXPECT_EQ(DrumoSDK::BuildKey("a", "bc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Log, GoesToStandardOutputWithoutALogger) {
  // The logger is global, so it is kept and restored before the check.
  const std::shared_ptr<ILogger> kept = Log::Logger();
  Log::SetLogger(nullptr);
  testing::internal::CaptureStdout();
  Log::Warn("W");
  Log::Error("DSDK.OnEvent()", std::string("T"));
  const std::string out = testing::internal::GetCapturedStdout();
  Log::SetLogger(kept);
  EXPECT_EQ(out, "[Warn] W\n[Error] DSDK.OnEvent()T\n");
}

}  // namespace
}  // namespace drumosdk
