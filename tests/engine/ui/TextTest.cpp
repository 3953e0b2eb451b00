/*
 * Checks the text generator on its own, then the fonts behind it, its Lua binding and the Text
 * component that draws with it. Most of the tests measure a word or a line first and derive the
 * extents from that, so they do not depend on the exact metrics of the font. Vertices and line
 * starts are indexed by UTF-16 unit, four vertices to a unit, including units that draw nothing.
 * The tests therefore count units to find a character's quad, and IsPoint() tells whether it is
 * drawn. The last two tests step the canvas, as the component fills its mesh there.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/base/Text.h"
#include "engine/content/AssetKind.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using TextTest = UiTest;

// The pivot (0, 1) puts the origin at the upper left, so text runs to positive x and down to
// negative y. A height of 0 cuts nothing off: tests that pass it still get their later lines
// drawn.
TextGenerationSettings Settings(Vector2 extents = {}, int size = 20) {
  TextGenerationSettings settings;
  settings.fontSize = size;
  settings.generationExtents = extents;
  settings.pivot = {0, 1};
  return settings;
}

// A unit that draws nothing keeps its four vertices, all in one place, so the indices of later
// units do not shift. The unit must lie within the text, as the index is not checked.
bool IsPoint(const std::vector<UIVertex>& vertices, size_t unit) {
  const UIVertex* quad = &vertices[unit * 4];
  return quad[0].position == quad[1].position && quad[1].position == quad[2].position &&
         quad[2].position == quad[3].position;
}

TEST_F(TextTest, EveryUtf16UnitHasFourVertices) {
  // This reference owns the generator; the plain one below only shortens the calls.
  const Ref<TextGenerator> keep = New<TextGenerator>();
  TextGenerator& generator = *keep;
  // Latin, Chinese, a pair of surrogates, a break, a blank and rich-text tags.
  for (const std::string text :
       {"Hello", "你好，世界", "a\xF0\x9F\x98\x80z", "one\ntwo three", "<b>bold</b> <color=#ff0000>red</color>"}) {
    // The emoji is one character but two UTF-16 units, so "a", the emoji and "z" come to 4 units
    // and 16 vertices.
    generator.Populate(text, Settings({0, 0}));
    EXPECT_EQ(generator.VertexCount(), static_cast<int>(Utf16Length(text) * 4)) << text;
    EXPECT_EQ(generator.CharacterCount(), static_cast<int>(Utf16Length(text))) << text;
  }
  // The quad of a glyph runs upper left, upper right, lower right, lower left.
  generator.Populate("H", Settings());
  const auto& v = generator.Verts();
  EXPECT_LT(v[0].position.x, v[1].position.x);
  EXPECT_EQ(v[0].position.y, v[1].position.y);
  EXPECT_GT(v[1].position.y, v[2].position.y);
  EXPECT_EQ(v[2].position.y, v[3].position.y);
  EXPECT_EQ(v[3].position.x, v[0].position.x);
  // Blanks, breaks, tags and second surrogates draw nothing.
  generator.Populate("a b\n<i>c</i>\xF0\x9F\x98\x80", Settings());
  // Units 4 to 6 are the opening tag, 7 is the "c", 8 to 11 the closing tag, and 12 and 13 the
  // emoji's two surrogates. Unit 12 is in neither list.
  for (const size_t unit : {1, 3, 4, 5, 6, 8, 9, 10, 11, 13}) EXPECT_TRUE(IsPoint(generator.Verts(), unit)) << unit;
  for (const size_t unit : {0, 2, 7}) EXPECT_FALSE(IsPoint(generator.Verts(), unit)) << unit;
}

TEST_F(TextTest, WrapsAtBlanksAndBetweenChineseCharacters) {
  const Ref<TextGenerator> keep = New<TextGenerator>();
  TextGenerator& generator = *keep;
  const float word = generator.GetPreferredWidth("word", Settings());
  // Two words and a blank fit into 2.5 words, a third does not. The line breaks after the second
  // blank, so the next one starts at unit 5 + 5 = 10.
  generator.Populate("word word word", Settings({word * 2.5f, 0}));
  ASSERT_EQ(generator.LineCount(), 2);
  EXPECT_EQ(generator.Lines()[1].startCharIdx, 10);
  const float han = generator.GetPreferredWidth("汉", Settings());
  // 2.2 characters leave room for two and some slack for rounding, so five characters split as 2,
  // 2 and 1 without any blank.
  generator.Populate("汉字汉字汉", Settings({han * 2.2f, 0}));
  ASSERT_EQ(generator.LineCount(), 3);
  EXPECT_EQ(generator.Lines()[1].startCharIdx, 2);
  EXPECT_EQ(generator.Lines()[2].startCharIdx, 4);
  // A word longer than the line is cut.
  generator.Populate("wordwordword", Settings({word, 0}));
  EXPECT_EQ(generator.LineCount(), 3);
}

TEST_F(TextTest, PreferredSizeMatchesWhatIsDrawn) {
  const Ref<TextGenerator> keep = New<TextGenerator>();
  TextGenerator& generator = *keep;
  for (const std::string text : {"Level 12", "背包已满", "two\nlines here"}) {
    const float width = generator.GetPreferredWidth(text, Settings());
    // The height is measured at the width just found, the way a layout asks for one after the
    // other.
    const float height = generator.GetPreferredHeight(text, Settings({width, 0}));
    generator.Populate(text, Settings({width, height}));
    // An extra line here would mean that the preferred width is too narrow for its own text.
    EXPECT_EQ(generator.LineCount(), static_cast<int>(Split(text, "\n").size())) << text;
    // Line breaks count as visible units too, so the whole length is expected.
    EXPECT_EQ(generator.CharacterCountVisible(), static_cast<int>(Utf16Length(text))) << text;
    const Rect ink = generator.RectExtents();
    // The ink of a glyph may reach a little past its advance, hence one unit of slack.
    EXPECT_LE(ink.Max().x, width + 1) << text;
    EXPECT_GE(ink.y, -height - 1) << text;
  }
  // Bigger text is wider, bold text a little wider still.
  TextGenerationSettings bold = Settings({}, 40);
  bold.fontStyle = FontStyle::Bold;
  // Twice the size should be about twice as wide; 1.9 leaves room for rounded advances.
  EXPECT_GT(generator.GetPreferredWidth("Level", Settings({}, 40)),
            generator.GetPreferredWidth("Level", Settings()) * 1.9f);
  EXPECT_GT(generator.GetPreferredWidth("Level", bold), generator.GetPreferredWidth("Level", Settings({}, 40)));
}

TEST_F(TextTest, TruncatesLinesThatDoNotFitAndCountsTheVisible) {
  const Ref<TextGenerator> keep = New<TextGenerator>();
  TextGenerator& generator = *keep;
  const float line = generator.GetPreferredHeight("x", Settings());
  // The height holds two and a half lines, so the third is dropped whole. "one" and "two" with
  // their breaks make 4 + 4 = 8 units, and unit 9 is the "h" of "three".
  generator.Populate("one\ntwo\nthree", Settings({200, line * 2.5f}));
  EXPECT_EQ(generator.CharacterCountVisible(), 8);
  EXPECT_TRUE(IsPoint(generator.Verts(), 9)) << "the third line is not drawn";
  TextGenerationSettings overflow = Settings({200, line * 2.5f});
  overflow.verticalOverflow = VerticalWrapMode::Overflow;
  generator.Populate("one\ntwo\nthree", overflow);
  // With overflow the units are 4 + 4 + 5 = 13.
  EXPECT_EQ(generator.CharacterCountVisible(), 13);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  const Ref<TextGenerator> keep = New<TextGenerator>();
  TextGenerator& generator = *keep;
  TextGenerationSettings settings = Settings({120, 30});
  settings.resizeTextForBestFit = true;
  settings.resizeTextMinSize = 8;
  settings.resizeTextMaxSize = 60;
  generator.Populate("Fit me", settings);
  const int used = generator.FontSizeUsedForBestFit();
  EXPECT_GT(used, 8);
  EXPECT_LT(used, 60);
  EXPECT_LE(generator.GetPreferredWidth("Fit me", Settings({}, used)), 120.01f);
  // One size up must fail in height or in width. A text that is too wide adds 100, which passes
  // the limit of 30 whatever its height is.
  EXPECT_GT(generator.GetPreferredHeight("Fit me", Settings({120, 0}, used + 1)) * 1.0f +
                (generator.GetPreferredWidth("Fit me", Settings({}, used + 1)) > 120 ? 100 : 0),
            30);
  settings.resizeTextMinSize = 50;
  // The range is now 50 to 60 in the same box, and the lower end comes back.
  generator.Populate("Fit me", settings);
  EXPECT_EQ(generator.FontSizeUsedForBestFit(), 50) << "never below the least size";
}

TEST_F(TextTest, NineAnchorsAndLineSpacingPlaceTheBlock) {
  const Ref<TextGenerator> keep = New<TextGenerator>();
  TextGenerator& generator = *keep;
  TextGenerationSettings settings = Settings({300, 200});
  settings.pivot = {0.5f, 0.5f};
  // The rectangle runs from -150 to 150 across and from -100 to 100 up.
  for (int anchor = 0; anchor < 9; ++anchor) {
    // The nine values run row by row from the upper left: the remainder by 3 is the column and the
    // quotient the row. Value 5 is 5 % 3 = 2, right, and 5 / 3 = 1, middle.
    settings.textAnchor = static_cast<TextAnchor>(anchor);
    generator.Populate("Wg", settings);
    const Rect ink = generator.RectExtents();
    const float expectX = anchor % 3 == 0 ? -150 + ink.width / 2 : anchor % 3 == 1 ? 0 : 150 - ink.width / 2;
    // The ink is not exactly as wide as the advances that are aligned, so 3 units of tolerance are
    // allowed.
    EXPECT_NEAR(ink.Center().x, expectX, 3) << anchor;
    const float top = generator.Lines()[0].topY;
    const float height = static_cast<float>(generator.Lines()[0].height);
    // A line's topY is its upper edge with y up: 100 at the top of the rectangle, half a line
    // above the centre, or one line above the bottom at -100.
    const float expectTop = anchor / 3 == 0 ? 100 : anchor / 3 == 1 ? height / 2 : -100 + height;
    EXPECT_NEAR(top, expectTop, 1) << anchor;
  }
  settings.textAnchor = TextAnchor::UpperLeft;
  generator.Populate("a\nb", settings);
  // The distance between two lines does not depend on where the block as a whole is anchored.
  const float single = generator.Lines()[0].topY - generator.Lines()[1].topY;
  settings.lineSpacing = 2;
  generator.Populate("a\nb", settings);
  EXPECT_NEAR(generator.Lines()[0].topY - generator.Lines()[1].topY, single * 2, 1e-3f);
}

TEST_F(TextTest, RichTextColoursAndUnknownTagsShowAsText) {
  const Ref<TextGenerator> keep = New<TextGenerator>();
  TextGenerator& generator = *keep;
  // The "a" is unit 0 and the colour tag takes units 1 to 15, which puts "b" at 16. The closing
  // tag takes 17 to 24, so the "u" of the unknown tag is unit 26.
  generator.Populate("a<color=#00ff00>b</color><u>c", Settings());
  EXPECT_EQ(generator.Verts()[0].color, (Color32{255, 255, 255, 255}));
  // The index comes to 64 - 64 + 64 = 64, the first vertex of unit 16.
  EXPECT_EQ(generator.Verts()[16 * 4 - 64 + 4 * 16].color, (Color32{0, 255, 0, 255}));
  EXPECT_FALSE(IsPoint(generator.Verts(), 26)) << "the unknown tag's 'u' is drawn";
  TextGenerationSettings plain = Settings();
  plain.richText = false;
  generator.Populate("<b>x</b>", plain);
  EXPECT_FALSE(IsPoint(generator.Verts(), 1)) << "without rich text, tags are text";
}

TEST_F(TextTest, AMissingGlyphIsLoggedOnceAndDrawnAsABox) {
  const Ref<TextGenerator> keep = New<TextGenerator>();
  TextGenerator& generator = *keep;
  // A character from a private use area, which no face has.
  generator.Populate("\xEE\x80\x80\xEE\x80\x80", Settings());
  // The character occurs three times over two calls, so the single log entry shows that it is
  // remembered from one call to the next.
  generator.Populate("\xEE\x80\x80", Settings());
  EXPECT_EQ(Logged("U+E000"), 1);
  EXPECT_FALSE(IsPoint(generator.Verts(), 0));
}

TEST_F(TextTest, OutlandishSettingsGiveATextWithoutHarm) {
  const Ref<TextGenerator> keep = New<TextGenerator>();
  TextGenerator& generator = *keep;
  TextGenerationSettings settings = Settings({100, 100}, 100000);
  generator.Populate("Big", settings);
  // The count depends on the text alone, 3 units * 4 = 12, even at a size at which no glyph can be
  // drawn.
  EXPECT_EQ(generator.VertexCount(), 12);
  settings.fontSize = -5;
  settings.lineSpacing = -1;
  generator.Populate("a\nb", settings);
  EXPECT_EQ(generator.VertexCount(), 12);
  // The bytes 0xFF and 0xFE never occur in valid UTF-8, and the tags after them are left open. How
  // many units come of that is not fixed here, just that there are some.
  generator.Populate(std::string("\xff\xfe<b><i><size=0><color=#zz>", 23), Settings());
  EXPECT_GT(generator.VertexCount(), 0);
  EXPECT_EQ(Logged("ran out of room"), 0) << "a glyph too big for the texture leaves the others alone";
}

TEST_F(TextTest, AMissingFontIsLoggedOnceAndTheBuiltInOneStandsIn) {
  // The fonts are compared by address: a missing one gives the built-in object itself, not a copy.
  // The second request must not log again.
  EXPECT_EQ(Font::Find("Nowhere.ttf").Get(), &Font::BuiltIn());
  EXPECT_EQ(Font::Find("Nowhere.ttf").Get(), &Font::BuiltIn());
  EXPECT_EQ(TakeError("Nowhere.ttf"), 1);
  EXPECT_EQ(Font::Find("Arial.ttf").Get(), &Font::BuiltIn());
  EXPECT_EQ(AssetKinds::GetBuiltIn("Arial.ttf").Get(), &Font::BuiltIn()) << "content names it builtin:Arial.ttf";
  // A font whose bytes cannot be read still gives an object, so text that refers to it has
  // something to work with.
  const Ref<Font> broken = New<Font>("Broken.ttf", "not a font");
  EXPECT_EQ(TakeError("Broken.ttf"), 1);
  const Ref<TextGenerator> keep = New<TextGenerator>();
  TextGenerator& generator = *keep;
  TextGenerationSettings settings = Settings();
  settings.font = broken;
  // The result reports the failure, yet the vertices are filled all the same, so a caller that
  // ignores it still gets a mesh of the right size.
  EXPECT_FALSE(generator.Populate("ab", settings));
  EXPECT_FALSE(IsPoint(generator.Verts(), 0)) << "boxes stand in";
}

TEST_F(TextTest, ScriptsMeasureTextWithoutAnyObject) {
  const Ref<TextGenerator> keep = New<TextGenerator>();
  const float width = keep->GetPreferredWidth("Level 12", Settings({}, 30));
  const float height = keep->GetPreferredHeight("Level 12 Level 12", Settings({width * 1.5f, 0}, 30));
  // The script follows the same steps as the C++ above it, so the sizes must match exactly. At 1.5
  // times the width of "Level 12", the text of 8 + 1 + 8 = 17 units wraps into two lines.
  const auto measured = Lua<std::vector<float>>(R"(
    local generator = engine.TextGenerator()
    local settings = engine.TextGenerationSettings()
    settings.fontSize = 30
    settings.pivot = engine.Vector2(0, 1)
    local width = generator:GetPreferredWidth("Level 12", settings)
    settings.generationExtents = engine.Vector2(width * 1.5, 0)
    local height = generator:GetPreferredHeight("Level 12 Level 12", settings)
    generator:Populate("Level 12 Level 12", settings)
    return {width, height, generator.vertexCount, generator.lineCount}
  )");
  EXPECT_EQ(measured, (std::vector<float>{width, height, 17 * 4, 2}));
}

TEST_F(TextTest, TheComponentLaysItselfOutAndReportsItsPreferredSize) {
  Text& text = Add<Text>("Label", {300, 100});
  text.SetText("Hello 世界");
  text.SetFontSize(24);
  Step();
  // Five letters, a blank and two Chinese characters are 8 units; the blank has its quad too.
  EXPECT_EQ(text.Mesh().CurrentVertCount(), 8 * 4);
  EXPECT_GT(text.PreferredWidth(), 24 * 4);
  EXPECT_EQ(text.CachedTextGenerator().LineCount(), 1);
  text.SetAlignment(TextAnchor::MiddleCenter);
  Step();
  const Rect ink = text.CachedTextGenerator().RectExtents();
  // The rectangle's pivot is its centre, so centred ink lies about x = 0.
  EXPECT_NEAR(ink.Center().x, 0, 3);
  // The script reads the width right after setting the text, with no Step() between, so it must be
  // measured on demand and not taken from the last layout.
  const auto fromScript = Lua<float>(R"(
    local text = engine.SceneObject.Find("Canvas/Label"):GetComponent(engine.Text)
    text.text = "<b>ab</b>"
    return text.preferredWidth
  )");
  EXPECT_EQ(text.GetText(), "<b>ab</b>");
  EXPECT_EQ(fromScript, text.PreferredWidth());
}

TEST_F(TextTest, ANewColourOrTintRecoloursTheGlyphsWithoutANewLayout) {
  Text& plain = Add<Text>("Plain", {300, 50});
  plain.SetText("Gold 120");
  Text& tagged = Add<Text>("Tagged", {300, 50});
  tagged.SetText("a<color=#00ff00>b</color>");
  Step();
  // Collects the colour of each vertex, those of blanks included, so Each() below also notices a
  // quad that was missed.
  const auto colors = [](const Text& text) {
    std::vector<Color32> found;
    for (const UIVertex& vertex : text.Mesh().Vertices()) found.push_back(vertex.color);
    return found;
  };
  // A copy of the vertices, to compare the positions with after the mesh has been recoloured.
  const std::vector<UIVertex> placed = plain.Mesh().Vertices();
  // The counter is read after the first Step(), when the initial fills of both texts are already
  // in it.
  const int64_t rebuilt = Canvas::GraphicsRebuilt();
  plain.SetColor({1, 0, 0, 1});
  Step();
  EXPECT_THAT(colors(plain), testing::Each(Color32{255, 0, 0, 255}));
  plain.CrossFadeAlpha(0);
  Step();
  EXPECT_THAT(colors(plain), testing::Each(Color32{255, 0, 0, 0})) << "the tint counts";
  // Neither the colour nor the fade raised the counter, so both went into the existing vertices
  // without a refill.
  EXPECT_EQ(Canvas::GraphicsRebuilt(), rebuilt) << "the glyphs stay where they were laid out";
  ASSERT_EQ(plain.Mesh().Vertices().size(), placed.size());
  for (size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(plain.Mesh().Vertices()[i].position, placed[i].position) << i;
  // A fresh fill gives the same colours.
  plain.SetVerticesDirty();
  Step();
  // Recolouring and refilling are two ways to the same mesh, and they have to agree on tint and
  // colour.
  EXPECT_THAT(colors(plain), testing::Each(Color32{255, 0, 0, 0}));

  // A colour tag keeps its own colour and takes the graphic's alpha, which only a fresh fill gives.
  tagged.SetColor({1, 1, 1, 0.5f});
  Step();
  // Taken through the engine's own conversion, so the test does not settle how half an alpha is
  // rounded.
  const uint8_t half = Color32::From(Color{1, 1, 1, 0.5f}).a;
  EXPECT_EQ(tagged.Mesh().Vertices()[0].color, (Color32{255, 255, 255, half}));
  // Unit 16 is the "b" after the "a" and the 15 units of the tag. Writing one colour over the
  // whole mesh would lose its green, so tagged text needs the refill.
  EXPECT_EQ(tagged.Mesh().Vertices()[16 * 4].color, (Color32{0, 255, 0, half}));
}

}  // namespace
}  // namespace engine
