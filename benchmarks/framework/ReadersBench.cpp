/*
 * Checks that five text readers take time in proportion to their input. Each benchmark gives
 * Compare a maker, which builds a text of a wanted size through Text, and a reader, which parses
 * it into a new object. Compare times one large text against many small ones of about the same
 * total, so a reader whose cost grows faster than its input shows a ratio well above 1.
 */
#include <functional>
#include <string>

#include "engine/base/Object.h"
#include "framework/data/CSVTable.h"
#include "framework/data/JsonObject.h"
#include "framework/data/KeyValueObject.h"
#include "framework/data/LuaPrase.h"
#include "framework/data/XMLObject.h"
#include "support/Bench.h"

namespace {

constexpr size_t kSmall = 10 * 1024;
constexpr size_t kLarge = 10 * 1024 * 1024;

/// `head`, then rows made by `row` until the text reaches `size`, then `tail`.
std::string Text(size_t size, const std::string& head, const std::function<std::string(int)>& row,
                 const std::string& tail) {
  std::string text = head;
  // The tail is counted in, so the result reaches `size` and passes it by less than one row. If
  // head and tail alone fill `size`, no row is made.
  for (int i = 0; text.size() + tail.size() < size; ++i) text += row(i);
  return text + tail;
}

/// Reading 10 MB at once against reading 10 KB a thousand times: a linear reader takes about as long for both.
void Compare(std::string_view what, const std::function<std::string(size_t)>& make,
             const std::function<void(const std::string&)>& read) {
  const bench::Client client;
  // Both texts are built before the timing, which then covers reading alone.
  const std::string large = make(kLarge);
  const std::string small = make(kSmall);
  // Rounds down, so the small reads together cover at most the bytes of the large one, short by
  // less than one small text.
  const size_t repeats = large.size() / small.size();
  const bench::Pair seconds = bench::TimeBoth([&] { read(large); },
                                              [&] {
                                                for (size_t i = 0; i < repeats; ++i) read(small);
                                              },
                                              3);
  bench::Report(what, seconds, "s", "the same bytes as 10 KB texts", bench::AtMost(2));
}

}  // namespace

BENCH(framework, xml) {
  Compare(
      "reading 10 MB of framework XML",
      [](size_t size) {
        return Text(
            size, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root>\n",
            [](int i) { return "  <row  id = \"" + std::to_string(i) + "\"  name = \"knight\">value</row>\n"; },
            "</Root>");
      },
      [](const std::string& text) { engine::New<pz::framework::XMLObject>()->Load(text); });
}

BENCH(framework, csv) {
  Compare(
      "reading 10 MB of CSV",
      [](size_t size) {
        return Text(
            size, "id,name,hp\n", [](int i) { return std::to_string(i) + ",knight,100\n"; }, "");
      },
      [](const std::string& text) { engine::New<pz::framework::CSVTable>()->LoadCSV(text); });
}

BENCH(framework, luaTable) {
  Compare(
      "reading 10 MB of a Lua table literal",
      [](size_t size) {
        // Every row adds a new numbered key but sets "t" again, so the reader also meets a
        // repeated key throughout, and a comma before the closing brace.
        return Text(
            size, "{", [](int i) { return "[\"k" + std::to_string(i) + "\"] = {1, 2.5, 3}, [\"t\"] = \"x\", "; }, "}");
      },
      [](const std::string& text) { engine::New<LuaTablePrase>()->Prase(text); });
}

BENCH(framework, jsonTree) {
  Compare(
      "reading 10 MB of a framework JSON tree",
      [](size_t size) {
        return Text(
            size, "{\"rows\":[",
            [](int i) {
              // The comma goes before each row except row 0, so none is left hanging before the
              // closing bracket.
              return (i ? "," : "") + std::string("{\"id\":\"") + std::to_string(i) + "\",\"name\":\"knight\"}";
            },
            "]}");
      },
      [](const std::string& text) { engine::New<pz::framework::JsonObject>(text); });
}

BENCH(framework, keyValue) {
  Compare(
      "reading 10 MB of key-value text",
      [](size_t size) {
        // Each entry ends with its own separator, so the text also ends with one.
        return Text(
            size, "", [](int i) { return "text " + std::to_string(i) + ",translation " + std::to_string(i) + "|"; },
            "");
      },
      [](const std::string& text) { engine::New<pz::framework::KeyValueObject>()->Load(text); });
}
