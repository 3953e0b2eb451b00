/*
 * Exercises the base library: JSON and binary trees, containers, text and encodings, ciphers and
 * signatures, compression, archives, files and math. Formats and ciphers are checked against fixed
 * expected output as well as by round trips, so an encoder and decoder that are wrong in the same
 * way do not pass. The containers are compared with a simpler model or with the same work done one
 * step at a time. Much of the rest pins down failures: input that is cut, oversized or malformed
 * must give an error or an empty result.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/base/Aes.h"
#include "engine/base/BinaryTree.h"
#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Gzip.h"
#include "engine/base/Json.h"
#include "engine/base/Lzma.h"
#include "engine/base/Math.h"
#include "engine/base/OpenList.h"
#include "engine/base/Random.h"
#include "engine/base/Regex.h"
#include "engine/base/Signature.h"
#include "engine/base/Text.h"
#include "engine/base/Xxtea.h"
#include "engine/base/Zip.h"
#include "support/ClientTest.h"
#include "support/Folders.h"
#include "support/FullDisk.h"
#include "support/Packages.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

TEST(Json, KeepsKeyOrderAndNumberKinds) {
  // 640000000000000001 lies beyond 2^53, so a detour through double would lose its last digit. 5.0
  // has to stay a double to be written with its fraction again.
  const std::string text = R"({"z":1,"a":640000000000000001,"m":5.0,"n":null,"l":[true,-0.5,"\"\n\u0001é"],"e":{}})";
  const Value tree = ParseJson(text);
  EXPECT_EQ(tree["z"].GetKind(), Value::Kind::Int32);
  EXPECT_EQ(tree["a"].AsInt64(), 640000000000000001);
  EXPECT_EQ(tree["m"].GetKind(), Value::Kind::Double);
  // A key that holds null is present, unlike a key that is absent.
  EXPECT_TRUE(tree.Find("n") && !tree.Find("absent"));
  EXPECT_EQ(WriteJson(tree), text);

  // The tree is const, yet it changes: const covers the handle and not the contents. A key set
  // again after its removal goes to the end, and a float is written with the digits a float needs,
  // 0.1 rather than 0.10000000149.
  tree.Remove("z");
  tree.Set("z", 0.1f);
  EXPECT_THAT(WriteJson(tree), testing::EndsWith(R"("z":0.1})"));
  // The emoji becomes a surrogate pair, the stray byte a replacement character, and NaN, which
  // JSON cannot express, null.
  EXPECT_EQ(WriteJson(Value::List({"😀\xFF", NAN}), {.asciiOnly = true}), R"(["\ud83d\ude00\ufffd",null])");
  EXPECT_EQ(WriteJson(Value::Map({{"a", Value::List({1})}}), {.indent = 2}), "{\n  \"a\": [\n    1\n  ]\n}");
}

TEST(Json, RefusesMalformedAndEndlessInputWithoutQuotingIt) {
  // The last input nests 100000 lists and must end in an Error, not in an exhausted stack.
  for (const std::string& text :
       {""s, "{"s, "[1,]"s, "{} x"s, "{\"key\":\"secret"s, "1e999"s, std::string(100000, '[')}) {
    try {
      ParseJson(text);
      ADD_FAILURE() << text;
    } catch (const Error& error) {
      // The message may end up in a log, so it must not repeat the text being parsed.
      EXPECT_THAT(error.what(), testing::Not(testing::HasSubstr("secret")));
    }
  }
  const Value cycle = Value::List();
  // Adding a value to itself shares it rather than copying it, which makes an endless tree.
  cycle.Add(cycle);
  EXPECT_THROW(WriteJson(cycle), Error);
  EXPECT_THROW(cycle.DeepCopy(), Error);
  // Takes the list's reference to itself away, so that no cycle is left when the test ends.
  cycle.AsList().clear();
}

TEST(BinaryTree, RoundTripsAndRefusesEveryCut) {
  const Value tree =
      Value::Map({{"bytes", "\0\xFF"s}, {"all", Value::List({nullptr, true, 1, int64_t{1} << 40, 0.1f, 0.1})}});
  const std::string bytes = WriteBinaryTree(tree);
  EXPECT_EQ(ParseBinaryTree(bytes), tree);
  // No shorter prefix may pass for a complete tree, not even the empty one.
  for (size_t size = 0; size < bytes.size(); ++size)
    EXPECT_THROW(ParseBinaryTree(bytes.substr(0, size)), Error) << size;
}

TEST(SlotMap, ReusesTheLatestFreedSlot) {
  // "x" takes the slot of "c", which was freed last, "y" takes that of "a", and "z" finds no gap
  // and is appended. Iteration goes by slot, hence y, b, x, d, z.
  SlotMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
  map.erase("a");
  map.erase("c");
  for (const char* key : {"x", "y", "z"}) map[key] = 0;
  EXPECT_THAT(map.Keys(), ElementsAre("y", "b", "x", "d", "z"));
}

TEST(SlotMap, AgreesWithAnOrdinaryMap) {
  SlotMap<int, int> map;
  std::map<int, int> model;
  // The fixed seed makes a failure repeatable.
  RandomGenerator random(1);
  for (int step = 0; step < 20000; ++step) {
    const int key = random.Range(0, 300);
    // Erasing a little less often than writing keeps the map partly filled, so slots are freed and
    // reused all the time. Many erased keys are absent, and then both maps must report 0.
    if (random.Value() < 0.45f) {
      ASSERT_EQ(map.erase(key), model.erase(key));
    } else {
      map[key] = model[key] = step;
    }
    if (step % 5000 == 0) map.Compact();
    // Room made ahead, in a map without buckets as well as in one with them, and a map that starts over.
    if (step % 5000 == 2500) map.reserve(map.size() + 400);
    // Starting over midway checks that clear leaves nothing of the old keys for later lookups to
    // find.
    if (step == 12000) {
      map.clear();
      model.clear();
      map.reserve(4);
    }
  }
  // With equal sizes, finding each key of the model also proves that the map holds no others.
  // Order is not compared, since std::map sorts its keys.
  ASSERT_EQ(map.size(), model.size());
  for (const auto& [key, value] : model) EXPECT_EQ(map.Get(key), value);
}

/// Marked destroyed as it closes, as bundles are.
class Closing : public Object {
 public:
  void Close() { MarkDestroyed(); }
};

TEST(OpenList, KeepsTheOrderOfOpeningAndLetsGoOfWhatCloses) {
  std::vector<Ref<Closing>> made;
  // The index in "made" is also the order of creation, by which the list is expected to sort.
  for (int i = 0; i < 9; ++i) made.push_back(New<Closing>());
  OpenList<Closing> open;
  const auto all = [&] {
    std::vector<Closing*> objects;
    for (const Ref<Closing>& object : open.All()) objects.push_back(object.Get());
    return objects;
  };
  // Marks the object first and removes it second, so the list has to find an entry that is already
  // destroyed. The result tells whether it was in the list.
  const auto close = [&](int i) {
    made[i]->Close();
    return open.Remove(*made[i]);
  };
  for (const int i : {1, 2, 4, 5, 7, 8}) open.Add(made[i]);
  // Closing most of them compacts the list on the way; closing one twice or one never opened changes nothing.
  for (const int i : {2, 7, 1, 8}) EXPECT_TRUE(close(i)) << i;
  EXPECT_FALSE(close(2));
  EXPECT_FALSE(close(3));
  EXPECT_THAT(all(), ElementsAre(made[4].Get(), made[5].Get()));
  // A count of 1 means that "made" holds the last reference; a closed object left in the list's
  // storage would show as 2.
  for (const int i : {1, 2, 3, 7, 8}) EXPECT_EQ(made[i]->ReferenceCount(), 1) << i << " is still held";
  // One made earlier than the last one opened goes to its place by creation.
  for (const int i : {0, 2, 6}) open.Add(made[i]);
  EXPECT_THAT(all(), ElementsAre(made[0].Get(), made[2].Get(), made[4].Get(), made[5].Get(), made[6].Get()));
  EXPECT_EQ(open.size(), 5u);
  for (const int i : {0, 2, 4, 5, 6}) EXPECT_TRUE(close(i)) << i;
  EXPECT_TRUE(all().empty());
  for (const Ref<Closing>& object : made) EXPECT_EQ(object->ReferenceCount(), 1);
}

TEST(SlotMap, AssigningManyAtOnceMatchesAssigningInTurn) {
  // Keys repeat within a few pairs and far apart; the map begins without buckets, with a gap that a removal left, and
  // grows buckets and rehashes while the pairs come.
  RandomGenerator random(2);
  std::vector<std::string> keys;
  // The first 40 keys come from a handful of names and so repeat close together; the later ones
  // are spread widely enough to make the map grow.
  for (int i = 0; i < 3000; ++i) keys.push_back("k" + std::to_string(random.Range(0, i < 40 ? 6 : 1500)));
  // "k3" is one of the names that can come up, so an existing value may be overwritten, and the
  // gap left by "a" must be filled by the same key in both maps.
  SlotMap<std::string, int> inTurn{{"a", -1}, {"k3", -2}, {"b", -3}};
  inTurn.erase("a");
  SlotMap<std::string, int> atOnce = inTurn;
  // Two rounds: the first starts from a tiny map, the second from one that is already large.
  for (const size_t end : {keys.size() / 2, keys.size()}) {
    const size_t begin = end == keys.size() ? keys.size() / 2 : 0;
    for (size_t i = begin; i < end; ++i) inTurn[keys[i]] = static_cast<int>(i);
    size_t next = begin;
    // The callback hands out one pair per call and ends with nullopt. The views point into "keys",
    // which outlives the call.
    atOnce.AssignEach([&]() -> std::optional<std::pair<std::string_view, int>> {
      if (next == end) return std::nullopt;
      const size_t index = next++;
      return std::pair<std::string_view, int>(keys[index], static_cast<int>(index));
    });
    // Compares the order as well, so both ways must have given the keys the same slots.
    ASSERT_EQ(atOnce.Keys(), inTurn.Keys());
    for (const std::string& key : inTurn.Keys()) EXPECT_EQ(atOnce.Get(key), inTurn.Get(key)) << key;
  }
  EXPECT_FALSE(atOnce.contains("a"));

  // A failure on the way leaves the pairs given before it, those still waiting to be stored too.
  SlotMap<std::string, int> cut;
  int given = 0;
  EXPECT_THROW(cut.AssignEach([&]() -> std::optional<std::pair<std::string_view, int>> {
    // Thrown on the 21st call, after twenty pairs have been handed over.
    if (given == 20) throw std::runtime_error("cut");
    const int index = given++;
    return std::pair<std::string_view, int>(keys[index], index);
  }),
               std::runtime_error);
  SlotMap<std::string, int> before;
  // Builds the expected result from the same twenty pairs. Keys repeat among them, so the later
  // value has to win in both maps.
  for (int i = 0; i < 20; ++i) before[keys[i]] = i;
  EXPECT_EQ(cut.Keys(), before.Keys());
  for (const std::string& key : before.Keys()) EXPECT_EQ(cut.Get(key), before.Get(key)) << key;
}

TEST(Text, CountsUtf16UnitsAndRepairsBadBytes) {
  // One unit each for the first two characters and a surrogate pair for the emoji.
  EXPECT_EQ(Utf16Length("a中😀"), 4u);
  EXPECT_EQ(Utf16Substring("a中😀b", 1, 3), "中😀");
  // Two units from position 1 would run past the end; that is an error and not a shorter result.
  EXPECT_THROW(Utf16Substring("ab", 1, 2), Error);
  // C0 80 and the encoded surrogate ED A0 80 get one replacement per byte, while E4 B8, the valid
  // start of a character that is cut off, gets a single one.
  EXPECT_EQ(RepairUtf8("a\xC0\x80 \xED\xA0\x80 \xE4\xB8"), "a�� ��� �");
  EXPECT_EQ(Excerpt("abc", 3), "abc");
  // The limit counts bytes. 4 would fall inside the three-byte character, so the cut moves back to
  // 2.
  EXPECT_EQ(Excerpt("ab中", 4), "ab... (5 bytes in all)");
  EXPECT_EQ(Excerpt("ab中", 3), "ab... (5 bytes in all)");
  EXPECT_EQ(Trim("　 a b\t\n"), "a b");
  // CR LF counts as one line end, an empty line in between is kept, and the final newline adds no
  // line.
  EXPECT_THAT(SplitLines("a\r\nb\rc\n\nd\n"), ElementsAre("a", "b", "c", "", "d"));
  EXPECT_EQ(ParseInt(" +12 "), 12);
  // The last one is a single step beyond the largest 32-bit integer.
  for (const char* text : {"", "1x", "1.5", "+-1", "2147483648"}) EXPECT_FALSE(ParseInt(text)) << text;
}

TEST(Encoding, MatchesTheStandardsExamples) {
  EXPECT_EQ(EncodeText("A≢Α.", TextEncoding::Utf7), "A+ImIDkQ-.");
  EXPECT_EQ(DecodeText("Hi Mom -+Jjo--! 1 +- 1 A+ImIDkQ.", TextEncoding::Utf7), "Hi Mom -☺-! 1 + 1 A≢Α.");
  EXPECT_EQ(EncodeText("😀", TextEncoding::Utf16), "\x3D\xD8\x00\xDE"s);
  // FF FE 00 00 marks little-endian UTF-32 but begins like the UTF-16 mark, so the longer one must
  // be tried first. The mark wins over the encoding that was passed in.
  EXPECT_EQ(DecodeMarkedText("\xFF\xFE\0\0\x2D\x4E\0\0"s, TextEncoding::Ascii), "中");
  for (const auto& [plain, text] :
       std::map<std::string, std::string>{{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
    EXPECT_EQ(ToBase64(plain), text);
    EXPECT_EQ(FromBase64(text), plain);
  }
  // Missing padding, too much of it, data after it, and a character outside the alphabet.
  for (const char* text : {"Zg", "Z===", "Zg=a", "Zm9*"}) EXPECT_FALSE(FromBase64(text)) << text;
  EXPECT_EQ(PercentEncode("a b/é"), "a%20b%2F%C3%A9");
  // Escapes that are not two hex digits stay as they are: "%zz" and "%4" pass through, and "%41"
  // becomes A.
  EXPECT_EQ(PercentDecode("a%20b%zz%4%41"), "a b%zz%4A");
}

TEST(Ciphers, MatchPublishedVectors) {
  EXPECT_EQ(ToHex(Digest::Of(Digest::Md5, "abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ToHex(Digest::Hmac(Digest::Sha1, "Jefe", "what do ya want for nothing?")),
            "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
  // Just the first block is compared: 32 hex digits are 16 bytes.
  EXPECT_EQ(ToHex(Aes128EcbEncrypt(std::string(16, 0), std::string(16, 0))).substr(0, 32),
            "66e94bd4ef8a2c3b884cfa59ca342b2e");
  EXPECT_TRUE(Regex("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$").IsMatch(NewUuid()));

  const std::string key(32, 'k');
  std::string sealed = Aes256GcmSeal("message", key);
  EXPECT_EQ(Aes256GcmOpen(sealed, key), "message");
  // Sealing the same message twice gives different bytes, so sealed texts cannot be compared to
  // tell whether their messages match.
  EXPECT_NE(sealed, Aes256GcmSeal("message", key));
  // One flipped bit makes opening give no result instead of altered text.
  sealed[14] ^= 1;
  EXPECT_FALSE(Aes256GcmOpen(sealed, key));
}

TEST(Signatures, MatchTheStandardsVectorAndVerifyNothingElse) {
  // The first example of RFC 8032.
  const SigningKey key =
      SigningKey::FromSeed(FromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60").value());
  EXPECT_EQ(ToHex(key.PublicKey()), "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
  // Ed25519 signatures are deterministic, which is why this one can be compared with a fixed
  // value.
  const std::string signature = key.Sign("");
  EXPECT_EQ(
      ToHex(signature),
      "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bb"
      "e24655141438e7a100b");
  EXPECT_TRUE(VerifySignature(key.PublicKey(), "", signature));
  std::string changed = signature;
  changed[5] ^= 1;
  const std::string other = SigningKey::FromSeed(std::string(32, 'o')).PublicKey();
  // Each row spoils one thing: a bit of the signature, the message, the key, the key's length, the
  // signature's length, or the whole signature.
  for (const auto& [publicKey, message, signed_] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {key.PublicKey(), "", changed},
           {key.PublicKey(), "x", signature},
           {other, "", signature},
           {key.PublicKey().substr(1), "", signature},
           {key.PublicKey(), "", signature.substr(1)},
           {key.PublicKey(), "", ""},
       }) {
    EXPECT_FALSE(VerifySignature(publicKey, message, signed_)) << ToHex(publicKey) << " " << message;
  }
  // The last PEM is well formed but holds a public key, with which nothing can be signed.
  for (const char* pem : {"", "not a key",
                          "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEASKiP0mwVVpD3ipNI81o0bZpmgCJncoKfH+04PPWKmTQ=\n"
                          "-----END PUBLIC KEY-----\n"}) {
    EXPECT_THROW(SigningKey::FromPem(pem), Error) << pem;
  }
  EXPECT_THROW(SigningKey::FromSeed("short"), Error);

  EXPECT_EQ(FromHex("00fFa9"), "\x00\xff\xa9"s);
  // Empty text is valid and gives empty bytes, which differs from the nullopt for an odd length or
  // a character that is not a hex digit.
  EXPECT_EQ(FromHex(""), "");
  for (const char* text : {"0", "0g", "-1", " 0"}) EXPECT_FALSE(FromHex(text)) << text;
}

TEST(Xxtea, MatchesAnIndependentComputationAndChecksTheLength) {
  // 13 bytes fill four 32-bit words after padding, and one more word brings the output to 20
  // bytes.
  EXPECT_EQ(ToHex(XxteaEncrypt("Hello, world!", "1234567890abc")), "bb513316ab0048a02a80e56c79ce852d0b28c51a");
  // Sizes 0 to 9 cover whole words and every remainder. The second key is the first 16 bytes of
  // the first one, and anything beyond those is ignored.
  for (size_t size = 0; size < 10; ++size) {
    const std::string plain(size, 'x');
    EXPECT_EQ(XxteaDecrypt(XxteaEncrypt(plain, "a key that is longer than 16"), "a key that is lo"), plain);
  }
  EXPECT_FALSE(XxteaDecrypt(XxteaEncrypt("print('hello')", "one"), "other"));
  EXPECT_FALSE(XxteaDecrypt("x", "key"));
}

TEST(Gzip, RefusesCutOffAndOversizedStreams) {
  const std::string plain(100000, 'a');
  const std::string packed = GzipCompress(plain);
  EXPECT_EQ(GzipDecompress(packed), plain);
  // The data itself is complete here; only the last byte of the trailer is gone, and that is
  // enough to refuse it.
  EXPECT_THROW(GzipDecompress(packed.substr(0, packed.size() - 1)), Error);
  EXPECT_THROW(GzipDecompress(packed, 50000), Error);
  // A small stream that inflates past the default limit stops there.
  const std::string bomb = GzipCompress(std::string(kLargestGzipOutput + 1, '\0'));
  // Confirms that the input really is small, so its size alone gives no warning.
  EXPECT_LT(bomb.size(), 100000u);
  EXPECT_EQ(test::ErrorOf([&] { GzipDecompress(bomb); }), "gzip: the stream holds more than 67108864 bytes");
}

TEST(Lzma, RefusesAStreamLargerThanItsLimit) {
  MemoryStream plain(std::string(5000, 'z'));
  std::string packed;
  const Lzma coder;
  coder.Encode(plain, [&](std::string_view piece) { packed += piece; });
  std::string unpacked;
  MemoryStream input(packed);
  coder.Decode(input, 5000, [&](std::string_view piece) { unpacked += piece; });
  EXPECT_EQ(unpacked, std::string(5000, 'z'));
  // A fresh stream, because decoding has moved the first one on.
  MemoryStream again(packed);
  // The stream still holds just 5000 bytes: the size that is asked for is judged, not what comes
  // out.
  EXPECT_EQ(test::ErrorOf([&] { coder.Decode(again, Lzma::kLargestOutput + 1, [](std::string_view) {}); }),
            "LZMA: a stream of 1073741825 bytes is too large; at most 1073741824");
}

TEST(Zip, RefusesEntriesPastItsLimits) {
  const test::TemporaryFolder folder;
  const std::string path = folder.Write(
      "three.zip", test::Zip({{"a", std::string(3000, 'a')}, {"b", test::Noise(3000)}, {"c", std::string(3000, 'c')}}));
  // Reads the entries from 0 up to the given one with a single reader, so that the total can build
  // up across them.
  const auto read = [&](const ZipLimits& limits, int64_t entry) {
    ZipReader zip(path, {}, limits);
    size_t size = 0;
    for (int64_t index = 0; index <= entry; ++index)
      zip.ReadEntry(index, [&](std::string_view piece) { size += piece.size(); });
    return size;
  };
  EXPECT_EQ(read({}, 2), 9000u);
  // Limits that are met exactly still pass.
  EXPECT_EQ(read({.entries = 3, .entrySize = 3000, .totalSize = 9000}, 2), 9000u);
  // Too many entries are refused even though only the first is asked for.
  EXPECT_THAT(test::ErrorOf([&] { read({.entries = 2}, 0); }), testing::HasSubstr("it holds 3 entries, more than 2"));
  EXPECT_THAT(test::ErrorOf([&] { read({.entrySize = 2999}, 0); }),
              testing::HasSubstr("entry 0 holds 3000 bytes, more than 2999"));
  // Entry 0 fits with 3000 bytes; entry 1 would bring the total to 6000.
  EXPECT_THAT(test::ErrorOf([&] { read({.totalSize = 5000}, 1); }),
              testing::HasSubstr("its entries hold more than 5000 bytes"));
}

TEST(Regex, FindsGroupsAndReplaces) {
  // (?s) lets the dot match the newline inside the second tag.
  const Regex tag("(?s)<(\\w+)(=.*?)?>");
  const auto matches = tag.FindAll("中<b><color=\n1>");
  ASSERT_EQ(matches.size(), 2u);
  // Positions count bytes, and the character in front takes three.
  EXPECT_EQ(matches[0].position, 3u);
  EXPECT_THAT(matches[0].groups, ElementsAre("<b>", "b", ""));
  EXPECT_EQ(tag.Replace("<b>x", "[[[$1]]]"), "[[[b]]]x");
  // Empty matches before each character and at the end make 3. Advancing by bytes would give 5 and
  // split a character.
  EXPECT_EQ(Regex("x*").FindAll("中a").size(), 3u);
  EXPECT_THROW(Regex("("), Error);
}

TEST(Files, ConfineRefusesNamesThatLeaveTheFolder) {
  // "a/.." is refused because it comes out at the folder itself, and the last name because of the
  // zero byte inside it.
  for (const std::string& name : {"../x"s, "/x"s, "a/../../x"s, "a\\..\\..\\x"s, ""s, "a/.."s, "a\0b"s})
    EXPECT_FALSE(Confine("/root", name)) << name;
  // A backslash separates like a slash, "b/.." cancels out, and "..c" is an ordinary name.
  EXPECT_EQ(Confine("/root", "a\\b/../..c"), "/root/a/..c");
}

TEST(Files, AnUnfinishedReplacementLeavesTheOldFileAndNothingElse) {
  const test::TemporaryFolder folder;
  WriteFile(folder / "save", "old");
  // The temporary object is gone at the end of this line without having been committed, and it
  // must take its unfinished file along.
  AtomicFile(folder / "save").Write("half");
  EXPECT_EQ(folder.Read("save"), "old");
  EXPECT_THAT(ListFiles(folder.Path()), ElementsAre("save"));
  EXPECT_THROW(WriteFile(folder / "missing/save", ""), Error);
  EXPECT_THROW(ReadFile(folder.Path()), Error);
}

TEST(Files, AWriteOrAppendThatMeetsAFullDiskFailsAndLeavesTheFileAsItWas) {
  const test::TemporaryFolder folder;
  WriteFile(folder / "save", "the old save");
  {
    // The disk is full for as long as this object lives, so the write after the block finds room
    // again.
    const test::FullDisk disk(4);
    try {
      WriteFile(folder / "save", "a new save, longer than the room that is left");
      ADD_FAILURE() << "the write reported no failure";
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(folder / "save"));
    }
    EXPECT_EQ(folder.Read("save"), "the old save");
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre("save"));
  }
  WriteFile(folder / "save", "a new save, once there is room");
  EXPECT_EQ(folder.Read("save"), "a new save, once there is room");

  AppendFile(folder / "lines", "one\n");
  {
    const test::FullDisk disk(6);
    EXPECT_THROW(AppendFile(folder / "lines", "two\n"), Error);
  }
  // Anything left of "two" would now stand between the other two lines.
  AppendFile(folder / "lines", "three\n");
  EXPECT_EQ(folder.Read("lines"), "one\nthree\n") << "a refused append leaves nothing of itself";
}

MATCHER_P(IsNear, expected, "") { return Distance(arg, expected) < 1e-3f; }

TEST(Math, RotationsAreLeftHandedAndTurnAboutZThenXThenY) {
  EXPECT_THAT(Quaternion::Euler({0, 90, 0}) * Vector3::Forward(), IsNear(Vector3::Right()));
  // Traced in order: 90 about z takes right to up, 90 about x takes up to forward, and 90 about y
  // takes forward back to right. Another order would end elsewhere.
  EXPECT_THAT(Quaternion::Euler({90, 90, 90}) * Vector3::Right(), IsNear(Vector3::Right()));
  // Angles given and angles read back. They return within 0 to 360, so -30 reads as 330. At x = 90
  // the y and z turns share an axis and fold into y: 40 - 10 = 30. An x of 120 reads as 60 with
  // the other two turned by 180.
  const std::pair<Vector3, Vector3> angles[] = {{{10, 20, 30}, {10, 20, 30}},
                                                {{-30, -90, 400}, {330, 270, 40}},
                                                {{90, 40, 10}, {90, 30, 0}},
                                                {{120, 0, 0}, {60, 180, 180}}};
  for (const auto& [given, read] : angles) EXPECT_THAT(Quaternion::Euler(given).EulerAngles(), IsNear(read)) << given.x;
  // Looking straight up and straight back are the cases where a simple construction breaks down.
  for (const Vector3 forward : {Vector3{1, 2, -3}.Normalized(), Vector3::Up(), -Vector3::Forward()}) {
    EXPECT_THAT(Quaternion::LookRotation(forward) * Vector3::Forward(), IsNear(forward));
  }
  // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
  // 0), then (3, 2, 3).
  const Matrix4 matrix = Matrix4::TRS({1, 2, 3}, Quaternion::Euler({0, 90, 0}), {2, 2, 2});
  EXPECT_THAT(matrix.MultiplyPoint({0, 0, 1}), IsNear(Vector3{3, 2, 3}));
  EXPECT_THAT(matrix.Inverse().MultiplyPoint({3, 2, 3}), IsNear(Vector3{0, 0, 1}));
}

TEST(Math, DegenerateInputGivesDefinedResults) {
  EXPECT_EQ(Vector3().Normalized(), Vector3());
  // Length and direction are blended separately: halfway between lengths 2 and 4 is 3, and at 45
  // degrees that is 3 / sqrt(2) = 2.1213 on each axis.
  EXPECT_THAT(Slerp(Vector3{2, 0, 0}, Vector3{0, 4, 0}, 0.5f), IsNear(Vector3{2.1213f, 2.1213f, 0}));
  // Opposite directions have no single arc between them, so only the length is checked.
  EXPECT_NEAR(Slerp(Vector3::Right(), -Vector3::Right(), 0.5f).Magnitude(), 1, 1e-5);
  // NaN gives 0, values out of range stop at the limit, and halves round to the even neighbour.
  EXPECT_THAT((std::vector{TruncateToInt(NAN), TruncateToInt(1e30), RoundToInt(2.5), RoundToInt(3.5)}),
              ElementsAre(0, INT32_MAX, 2, 4));
  float position = 0, velocity = 0;
  // The velocity is carried from call to call by reference. The position must never overshoot
  // during the 4 s.
  for (int i = 0; i < 200; ++i) ASSERT_LE(position = SmoothDamp(position, 10, velocity, 0.3f, kInfinity, 0.02f), 10);
  EXPECT_NEAR(position, 10, 1e-3);
}

}  // namespace
}  // namespace engine
