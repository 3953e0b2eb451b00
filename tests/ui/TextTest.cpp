/*
 * Tests the text components by what they leave behind: the string in the Text, the size of its
 * rectangle, and the vertices of the mesh that a Step builds. Each fixture places its texts under
 * a shared canvas. The emoji tests add a small table file before the client starts, and follow a
 * tag from the source string through its two placeholder signs to a textured quad. Strings are
 * measured in UTF-16 units in some components and in bytes in others, which the cases tell apart
 * with Chinese characters and emoji.
 */
#include <gmock/gmock.h>

#include "assets/AssetLoaderHelper.h"
#include "engine/base/Text.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/VertexHelper.h"
#include "support/ClientTest.h"
#include "ui/ColorDef.h"
#include "ui/EmojiText.h"
#include "ui/TextFilter.h"
#include "ui/VerticalText.h"

namespace pz::framework {
namespace {

using engine::Vector2;
using engine::Vector3;

class TextTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    AssetLoaderHelper::isUseBundle = false;
  }

  // The size is set before the text component is added, so the component finds its final rectangle
  // from the start.
  template <class T = engine::Text>
  T& AddText(Vector2 size) {
    engine::SceneObject& object = engine::SceneObject::Create("Text", canvas->GetTransform());
    object.AddComponent<engine::RectTransform>().SetSizeDelta(size);
    return object.AddComponent<T>();
  }

  /// The centre of character n's quad in the drawn mesh.
  static Vector3 Centre(const engine::Graphic& graphic, int n) {
    const auto& vertices = graphic.Mesh().Vertices();
    return (vertices[static_cast<size_t>(n) * 4].position + vertices[static_cast<size_t>(n) * 4 + 2].position) * 0.5f;
  }

  engine::Handle<engine::SceneObject> canvas;
};

// A line count of 3 puts a break after every third unit, and 0 leaves the text as it is. The count
// is read when the text is set, so it is assigned first.
TEST_F(TextTest, VerticalTextCutsColumnsOfUtf16Units) {
  engine::Text& text = AddText({200, 200});
  VerticalText& vertical = text.GetSceneObject().AddComponent<VerticalText>();
  struct Case {
    int lineCount;
    std::string value, shown;
  };
  const Case cases[] = {
      {3, "abcdefg", "abc\ndef\ng"},
      {0, "ab\ncd", "ab\ncd"},
      {2, "天地玄黄宇", "天地\n玄黄\n宇"},
      {1, "😀a", "😀a"},  // a unit pair is cut as units; both halves stay in order
  };
  for (const Case& c : cases) {
    vertical._lineCount = c.lineCount;
    vertical.setText(c.value);
    // The emoji is two UTF-16 units, so with the letter there are three pieces and two breaks, 5
    // units in all. A lone half of a pair is no valid character, so the length is compared instead
    // of the string.
    if (c.lineCount == 1) {
      EXPECT_EQ(engine::Utf16Length(text.GetText()), 5u) << "three pieces and two breaks";
      continue;
    }
    EXPECT_EQ(text.GetText(), c.shown);
  }
  EXPECT_EQ(text.HorizontalOverflow(), engine::HorizontalWrapMode::Overflow);
  EXPECT_FALSE(text.raycastTarget);
}

TEST_F(TextTest, VerticalTextPutsLinesInColumnsFromTheRight) {
  engine::Text& text = AddText({200, 100});
  text.SetFontSize(25);
  VerticalText& vertical = text.GetSceneObject().AddComponent<VerticalText>();
  // Line breaks count as characters, so c and d are numbers 4 and 5. The empty line keeps a column
  // of its own, which puts them two columns of 25 to the left: 88 - 50 = 38.
  vertical.setText("ab\n\ncd");
  Step();
  // Half of 25 is 12: the first character sits at (100 - 12, 50 - 12); columns step by the font size.
  EXPECT_EQ(vertical.xOffset, 88);
  EXPECT_EQ(vertical.yOffset, 38);
  const struct {
    int character;
    Vector2 centre;
  } cases[] = {{0, {88, 38}}, {1, {88, 13}}, {4, {88 - 50, 38}}, {5, {88 - 50, 13}}};
  for (const auto& c : cases) {
    const Vector3 centre = Centre(text, c.character);
    EXPECT_NEAR(centre.x, c.centre.x, 1e-3f) << c.character;
    EXPECT_NEAR(centre.y, c.centre.y, 1e-3f) << c.character;
  }
}

// 65 letters at 30 to a row give rows of 30, 30 and 5. Each row ends with a break, so the text has
// a fourth, empty line and the height is 4 * 23 = 92.
TEST_F(TextTest, TextFilterGrowsARowAtATime) {
  engine::Text& text = AddText({300, 20});
  text.SetFontSize(20);
  TextFilter& filter = text.GetSceneObject().AddComponent<TextFilter>();
  ASSERT_EQ(filter.single_word_height, 23);
  filter.AddRow(std::string(30, 'a') + std::string(30, 'b') + "ccccc");
  EXPECT_EQ(text.GetText(), std::string(30, 'a') + "\n" + std::string(30, 'b') + "\nccccc\n");
  EXPECT_EQ(text.GetRectTransform().SizeDelta(), (Vector2{300, 4 * 23}));
  EXPECT_TRUE(filter.GetRows("").empty());
  // With two units to a row, "a" and "é" share one, the emoji fills the next by itself, and "b" is
  // left over. The pair of the emoji is not split.
  filter.single_row_max_word = 2;
  EXPECT_EQ(filter.GetRows("a\u00e9\U0001F600b"), (std::vector<std::string>{"a\u00e9", "\U0001F600", "b"}))
      << "rows count UTF-16 units";
  filter.single_row_max_word = 30;
  // A row is 3 higher than the font size in both states, 20 to 23 and 22 to 25, and the rectangle
  // is resized for the four lines already there.
  filter.SetFontSize(0.5f);
  EXPECT_EQ(text.FontSize(), 22);
  EXPECT_EQ(text.GetRectTransform().SizeDelta().y, 4 * 25);
  // An empty text still keeps the height of one row.
  filter.Clear();
  EXPECT_EQ(text.GetText(), "");
  EXPECT_EQ(text.GetRectTransform().SizeDelta().y, 25);
}

TEST_F(TextTest, InputControllerLimitsBytesAndKeepsTheFirstAllowedRun) {
  engine::SceneObject& object = engine::SceneObject::Create("Input", canvas->GetTransform());
  object.AddComponent<engine::RectTransform>();
  engine::InputField& field = object.AddComponent<engine::InputField>();
  InputController& guard = object.AddComponent<InputController>();
  guard.Characterlimit = 12;
  guard.input_Field = field;
  // The guard is called through the field's change event, so setting the text below is enough to
  // run it, as typing would be.
  field.onValueChanged.Add([&guard](const std::string&) { guard.InptuChanged(); });
  Step();
  struct Case {
    std::string typed, kept;
  };
  // The order matters: the second case falls back to what the first one left. A Chinese character
  // here is 3 bytes in UTF-8, so four make 12 and just fit, while five make 15. The later cases
  // show that a hyphen belongs to a run but an underscore ends it.
  const Case cases[] = {
      {"天地玄黄", "天地玄黄"},    // 12 bytes
      {"天地玄黄宇", "天地玄黄"},  // 15: back to the last accepted text
      {"ab cd", "ab"},             // the space ends the run
      {"x-9_y", "x-9"},
      {"!!??", ""},
  };
  for (const Case& c : cases) {
    field.SetText(c.typed);
    EXPECT_EQ(field.GetText(), c.kept) << c.typed;
    EXPECT_EQ(guard.text, c.kept) << c.typed;
  }
}

TEST_F(TextTest, ThePaletteHasItsColoursInOrderAndBuildsFromChannels) {
  EXPECT_EQ(ColorDef::chun_jin.r, 253 / 255.0f);
  EXPECT_EQ(ColorDef::cheng_yellow.b, 0);
  EXPECT_EQ(ColorDef::gecheng_yellow.b, 3 / 255.0f);
  EXPECT_EQ(ColorDef::yanzi.g, 4 / 255.0f);
  EXPECT_EQ(ColorDef::yanzi.a, 1);
  const engine::Color made = ColorDef::GetColor(255, 128, 0, 0.5f);
  EXPECT_NEAR(made.g, 0.50196f, 1e-5f);
  EXPECT_EQ(made.a, 0.5f);
  // Scripts see all 101 by name, in the order of the table.
  const std::vector<std::string> names = Lua<std::vector<std::string>>(R"(
    local names = {}
    for _, name in ipairs({"chun_black", "xiangya_black", "chun_jin", "huanghua_yellow", "nenlv_green", "yanzi"}) do
      local c = Host.pz.framework.ColorDef[name]
      names[#names + 1] = string.format("%d %d %d", math.floor(c.r * 255 + 0.5), math.floor(c.g * 255 + 0.5), math.floor(c.b * 255 + 0.5))
    end
    return names)");
  EXPECT_THAT(names, testing::ElementsAre("0 0 0", "41 36 33", "253 173 4", "218 165 105", "0 255 127", "251 4 214"));
}

TEST_F(TextTest, TheEmojiTableSkipsWhatItCannotRead) {
  const auto table = EmojiText::ParseTable(
      "id\ttag\tname\tx\ty\tsize\n"
      "1\t[smile]\ts\t0\t0.5\t0.25\r\n"
      "\n"
      "2\t[short]\t0\t1\n"
      "3\t[smile]\tagain\t1\t1\t1\n"
      "4\t[Cat_9]\tc\t0.25\tx\t0.25\n"
      "5\t[Cat_9]\tc\t0.25\t0\t0.25\n"
      "6\t[nan]\tn\tnan\t0\t0.25\n"
      "7\t[inf]\ti\t0\tinf\t0.25\n"
      "8\t[exp]\te\t0\t0\t1e-1\n");
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at("[smile]").y, 0.5f) << "the first of a repeated tag";
  EXPECT_EQ(table.at("[Cat_9]").x, 0.25f);
  EXPECT_EQ(Logged("malformed"), 5) << "a short line, a word, and numbers that are no decimals";
  EXPECT_EQ(Logged("repeats"), 1);
}

class EmojiTest : public TextTest {
 protected:
  // The table is written before the base set-up, so it is already in place when the client starts.
  void SetUp() override {
    data.Write("Resources/CommonData/faces.txt",
               "id\ttag\tname\tx\ty\tsize\n"
               "1\t[smile]\ts\t0\t0\t0.5\n"
               "2\t[Cry_2]\tc\t0.5\t0\t0.5\n");
    TextTest::SetUp();
  }

  EmojiText& AddEmoji(std::string text) {
    EmojiText& emoji = AddText<EmojiText>({400, 100});
    // The helper names the table, and is set up before the text is, so the first mesh is already
    // built with it.
    emoji.GetSceneObject().AddComponent<EmojiTextHelper>().emojiData = "faces";
    emoji.SetText(std::move(text));
    Step();
    return emoji;
  }

  /// The emoji quads of the mesh: those with second coordinates.
  static std::vector<std::array<engine::UIVertex, 4>> EmojiQuads(const engine::Graphic& graphic) {
    std::vector<std::array<engine::UIVertex, 4>> quads;
    const auto& vertices = graphic.Mesh().Vertices();
    for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
      if (vertices[i].uv1 != Vector2{})
        quads.push_back({vertices[i], vertices[i + 1], vertices[i + 2], vertices[i + 3]});
    }
    return quads;
  }
};

// The plain "%%" is the measure: its first sign gives the width and left edge from which the
// emoji's square is computed. Vertex 1 lies to the right of vertex 0 and vertex 3 above it.
TEST_F(EmojiTest, ATagBecomesASquareOnTheFirstSign) {
  engine::Text& plain = AddText({400, 100});
  plain.SetText("%%");
  Step();
  const auto& sign = plain.Mesh().Vertices();
  const float cw = sign[1].position.x - sign[0].position.x;
  ASSERT_GT(cw, 0);

  EmojiText& emoji = AddEmoji("[smile]");
  EXPECT_EQ(emoji.emojiText(), "%%");
  EXPECT_EQ(emoji.Mesh().CurrentVertCount(), 4) << "the second sign is dropped";
  const auto quads = EmojiQuads(emoji);
  ASSERT_EQ(quads.size(), 1u);
  const auto& q = quads[0];
  const float side = cw * EmojiText::ICON_SCALE_OF_DOUBLE_SYMBOLE;
  EXPECT_NEAR(q[1].position.x - q[0].position.x, side, 1e-3f);
  EXPECT_NEAR(q[3].position.y - q[0].position.y, side, 1e-3f);
  EXPECT_NEAR(q[0].position.x, sign[0].position.x, 1e-3f) << "from the sign's left edge";
  // The coordinates are drawn in by a 64th of the icon's size on each side. For a size of 0.5 that
  // is 0.0078125, so they run from there to 0.4921875.
  const float p = 0.5f / 32 / 2;
  EXPECT_EQ(q[0].uv1, (Vector2{p, p}));
  EXPECT_EQ(q[2].uv1, (Vector2{0.5f - p, 0.5f - p}));
  EXPECT_EQ(emoji.PreferredWidth(), plain.PreferredWidth()) << "a tag lays out as two signs";
}

TEST_F(EmojiTest, EveryTagCountsTowardsThePlacesOfTheLaterOnes) {
  // An unknown tag still takes two signs, so the emoji after it must not slip.
  EmojiText& emoji = AddEmoji("a[nope]b[Cry_2][smile]");
  EXPECT_EQ(emoji.emojiText(), "a%%b%%%%");
  const auto quads = EmojiQuads(emoji);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0][0].uv1.x, 0.5f + 0.5f / 64);
  EXPECT_EQ(quads[1][0].uv1.x, 0.5f / 64);
  // a, two signs of the unknown tag, b, and the two emoji.
  EXPECT_EQ(emoji.Mesh().CurrentVertCount(), 6 * 4);

  // A space or a hyphen inside the brackets makes it no tag, so the text stays literal.
  EmojiText& literal = AddEmoji("[with space] [a-b]");
  EXPECT_EQ(literal.emojiText(), "[with space] [a-b]");
  EXPECT_TRUE(EmojiQuads(literal).empty());

  EmojiText& plain = AddEmoji("[smile]");
  plain.SetSupportRichText(false);
  Step();
  EXPECT_EQ(plain.emojiText(), "%%");
  EXPECT_TRUE(EmojiQuads(plain).empty()) << "without rich text the signs stay";
}

TEST_F(EmojiTest, AMissingTableIsLoggedOnce) {
  // No helper is added, so the default table name is used, for which the fixture writes no file.
  // Two different texts need the table, yet the error may appear once only.
  EmojiText& emoji = AddText<EmojiText>({400, 100});
  emoji.SetText("[smile]");
  Step();
  emoji.SetText("[smile] again");
  Step();
  EXPECT_EQ(TakeError("emoji table emoji did not load"), 1);
  EXPECT_TRUE(EmojiQuads(emoji).empty());
}

}  // namespace
}  // namespace pz::framework
