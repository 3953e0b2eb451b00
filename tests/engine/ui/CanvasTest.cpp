/*
 * Drives whole frames of a 400 by 300 screen and checks what canvases do with the graphics below
 * them: batching, rebuilding, sorting, clipping, masking, fading and the debug windows. A test
 * builds objects with the fixture's Add, changes them, and calls Step, since most effects are
 * looked at after a frame has passed. The CanvasTest cases read counters and lists of drawn
 * graphics, and the CanvasPixelTest cases read colours from a captured picture. The rebuild and
 * update counters are static and run on, so tests compare them with a value taken earlier. Picture
 * positions count from the bottom left, with the centre at (200, 150).
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/window/Input.h"

namespace engine {
namespace {

/// A 4 by 4 atlas of four sprites with the colours red, green, blue and white.
struct Atlas {
  Atlas() : texture(New<Texture>(4, 4)) {
    const Color32 colors[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    std::vector<Color32> pixels(16);
    for (int y = 0; y < 4; ++y) {
      // Integer division turns the 16 pixels into four blocks of 2 by 2. For x = 3, y = 0 the
      // index is 0 * 2 + 1 = 1, green, which is the block that sprite 1 cuts out at (2, 0).
      for (int x = 0; x < 4; ++x) pixels[static_cast<size_t>(y * 4 + x)] = colors[(y / 2) * 2 + x / 2];
    }
    texture->SetPixels(pixels);
    texture->Apply();
    // Point sampling keeps the colours pure when a sprite of 2 by 2 pixels is stretched. Blending
    // with the neighbouring block would upset the exact comparisons in the pixel tests.
    texture->filterMode = FilterMode::Point;
    for (int i = 0; i < 4; ++i)
      sprites[i] = Sprite::Create(*texture, {static_cast<float>(i % 2 * 2), static_cast<float>(i / 2 * 2), 2, 2});
  }
  Ref<Texture> texture;
  Ref<Sprite> sprites[4];
};

using CanvasTest = UiTest;

TEST_F(CanvasTest, ImagesOfOneAtlasTakeOneDrawCall) {
  Atlas atlas;
  // The four sprites alternate but share one texture, so the 2000 images can stay in a single run.
  for (int i = 0; i < 2000; ++i) Add<Image>("Cell", {8, 8}).SetSprite(atlas.sprites[i % 4]);
  Step();
  EXPECT_EQ(canvas->DrawCallCount(), 1);
  // Another texture in between splits the run; a graphic that draws with the atlas again starts a new one.
  const Ref<Texture> other = New<Texture>(2, 2);
  Add<RawImage>("Other").SetTexture(other);
  Add<Image>("After").SetSprite(atlas.sprites[0]);
  Step();
  // The three runs are the 2000 cells, the image with the other texture, and the atlas image after
  // it. The last cannot join the first, as that would change the order of drawing.
  EXPECT_EQ(canvas->DrawCallCount(), 3);
}

TEST_F(CanvasTest, OnlyWhatChangedIsRebuilt) {
  Atlas atlas;
  for (int i = 0; i < 50; ++i) Add<Image>("Cell", {8, 8}).SetSprite(atlas.sprites[0]);
  Text& label = Add<Text>("Label", {200, 40});
  label.SetText("Score 1");
  Step();
  // Both counters are read after the first frame, so that the initial fill of the 50 images and
  // the label is not counted below.
  const int64_t rebuilt = Canvas::GraphicsRebuilt();
  const int64_t updated = Canvas::CanvasesUpdated();
  Step(3);
  EXPECT_EQ(Canvas::GraphicsRebuilt(), rebuilt) << "an unchanged screen rebuilds nothing";
  EXPECT_EQ(Canvas::CanvasesUpdated(), updated);
  label.SetText("Score 2");
  Step();
  // One new text costs one rebuild, although 50 other graphics share the canvas.
  EXPECT_EQ(Canvas::GraphicsRebuilt(), rebuilt + 1);
  // Moving an image sends its vertices again without filling its mesh anew.
  label.GetTransform().SetLocalPosition({5, 5, 0});
  Step();
  EXPECT_EQ(Canvas::GraphicsRebuilt(), rebuilt + 1);
  // Two updates in all: one for the new text and one for the move, which added no rebuild.
  EXPECT_EQ(Canvas::CanvasesUpdated(), updated + 2);
}

TEST_F(CanvasTest, NestedCanvasesDrawWithTheirRootUnlessTheyOverrideSorting) {
  Atlas atlas;
  Add<Image>("Back").SetSprite(atlas.sprites[0]);
  // The inner object carries a canvas but no graphic, so the counts below come from Back and Front
  // alone.
  Canvas& inner = Add("Inner").GetSceneObject().AddComponent<Canvas>();
  Add<Image>("Front", {100, 100}, inner.GetSceneObject()).SetSprite(atlas.sprites[1]);
  Step();
  // Without an override the root lists the graphics of the nested canvas as its own, and the
  // nested one reports the root's sorting order and scale.
  EXPECT_EQ(canvas->DrawnGraphics().size(), 2u);
  EXPECT_EQ(inner.SortingOrder(), canvas->SortingOrder());
  EXPECT_EQ(inner.ScaleFactor(), canvas->ScaleFactor());
  // With the override the inner canvas takes Front out of the root's list and sorts by its own
  // order, so the two graphics split into one and one.
  inner.SetOverrideSorting(true);
  inner.SetSortingOrder(5);
  Step();
  EXPECT_EQ(canvas->DrawnGraphics().size(), 1u);
  EXPECT_EQ(inner.DrawnGraphics().size(), 1u);
  EXPECT_EQ(inner.SortingOrder(), 5);
}

TEST_F(CanvasTest, AHeadUpItemThatComesAndGoesLeavesTheScreensCanvasAlone) {
  Atlas atlas;
  Image& first = Add<Image>("First");
  first.SetSprite(atlas.sprites[0]);
  Add<Image>("Second").SetSprite(atlas.sprites[1]);
  // An item of a pool: a canvas of its own, kept outside the screen while it rests.
  SceneObject& pool = SceneObject::Create("Pool");
  SceneObject& item = SceneObject::Create("Item", pool.GetTransform());
  Canvas& own = item.AddComponent<Canvas>();
  own.SetOverrideSorting(true);
  Add<Image>("Mark", {10, 10}, item).SetSprite(atlas.sprites[2]);
  Step();
  // Runs a change, lets one frame pass and returns how many canvases were updated in it. The
  // counter covers all canvases, so a result of 1 leaves no room for the screen's canvas beside
  // the item's own.
  const auto updates = [this](const auto& change) {
    const int64_t before = Canvas::CanvasesUpdated();
    change();
    Step();
    return Canvas::CanvasesUpdated() - before;
  };
  EXPECT_EQ(updates([&] { item.GetTransform().SetParent(canvasObject->GetTransform()); }), 1) << "moved in";
  EXPECT_EQ(updates([&] { item.SetActive(false); }), 0) << "put away";
  EXPECT_EQ(updates([&] { item.SetActive(true); }), 1) << "shown again";
  // Both steps happen before the frame, so the item is already inactive when it leaves the
  // screen's hierarchy, and no canvas has to update.
  EXPECT_EQ(updates([&] {
              item.SetActive(false);
              item.GetTransform().SetParent(pool.GetTransform());
            }),
            0)
      << "given back";
  // First and Second remain. Mark was never in this list, since its own canvas overrides sorting.
  EXPECT_EQ(canvas->DrawnGraphics().size(), 2u);

  // What the screen's canvas draws still counts: its order, and an item whose own canvas is switched off.
  EXPECT_EQ(updates([&] { first.GetTransform().SetAsLastSibling(); }), 1) << "reordered";
  EXPECT_EQ(canvas->DrawnGraphics().back(), Handle<Graphic>(first));
  item.GetTransform().SetParent(canvasObject->GetTransform());
  item.SetActive(true);
  // With its own canvas switched off, Mark falls to the next canvas above. The screen's canvas
  // then draws First, Second and Mark, and hands Mark back once the canvas is enabled again.
  own.SetEnabled(false);
  Step();
  EXPECT_EQ(canvas->DrawnGraphics().size(), 3u);
  own.SetEnabled(true);
  Step();
  EXPECT_EQ(canvas->DrawnGraphics().size(), 2u);
  EXPECT_EQ(own.DrawnGraphics().size(), 1u);
}

TEST_F(CanvasTest, ACanvasThatLosesTheOneAboveItPlacesItselfOverTheScreen) {
  RectTransform& item = Add("Item", {50, 50});
  Canvas& own = item.GetSceneObject().AddComponent<Canvas>();
  own.SetOverrideSorting(true);
  Add<Image>("Mark", {10, 10}, item.GetSceneObject());
  Step();
  EXPECT_FALSE(own.IsRootCanvas());
  EXPECT_EQ(item.SizeDelta(), (Vector2{50, 50}));
  // This destroys the canvas component and not its object, which gets a new Canvas further down.
  // The item stays where it is in the hierarchy but has no canvas above it any more.
  Destroy(Handle<Object>(canvas.Get()));
  Step(2);
  EXPECT_TRUE(own.IsRootCanvas());
  EXPECT_EQ(item.SizeDelta(), (Vector2{400, 300})) << "a root fills the screen";
  // A canvas that comes above it again makes it part of that one's drawing.
  canvasObject->AddComponent<Canvas>();
  // The size was overwritten while the canvas was a root, so it is set again here. That it
  // survives the next frame shows that the canvas no longer sizes itself to the screen.
  item.SetSizeDelta({50, 50});
  Step();
  EXPECT_FALSE(own.IsRootCanvas());
  EXPECT_EQ(item.SizeDelta(), (Vector2{50, 50}));
}

TEST_F(CanvasTest, AClipLeavesOutWhatLiesWhollyOutside) {
  RectTransform& clip = Add("Clip", {100, 100});
  clip.GetSceneObject().AddComponent<RectMask2D>();
  Add<Image>("Inside", {20, 20}, clip.GetSceneObject());
  Image& outside = Add<Image>("Outside", {20, 20}, clip.GetSceneObject());
  // Measured from the centre, the clip spans -50 to 50 and this image 290 to 310, so the two do
  // not touch anywhere.
  outside.GetRectTransform().SetAnchoredPosition({300, 0});
  Step();
  EXPECT_EQ(canvas->DrawCallCount(), 1);
  // Being clipped away does not take a graphic off the canvas's list: both images are still
  // counted here.
  EXPECT_EQ(canvas->DrawnGraphics().size(), 2u);
}

/// The same with a real picture.
class CanvasPixelTest : public UiTest {
 protected:
  // GoogleTest constructs the fixture before it calls SetUp, so the output mode is chosen before
  // any set-up code runs.
  CanvasPixelTest() { environment.output = Output::Headless; }

  // Lets one frame pass before reading the picture, so a change made just before the call is
  // already visible in the result.
  Bitmap Frame() {
    Step();
    return ScreenCapture::Read();
  }
};

TEST_F(CanvasPixelTest, AClipFollowsItsObjectWhenItMoves) {
  Atlas atlas;
  // The clip spans 170 to 230 across and the red image 180 to 220. After the move by 100 the image
  // covers 280 to 320, where a clip left at its old place would hide it.
  RectTransform& clip = Add("Clip", {60, 60});
  clip.GetSceneObject().AddComponent<RectMask2D>();
  Add<Image>("Red", {40, 40}, clip.GetSceneObject()).SetSprite(atlas.sprites[0]);
  const Color32 red{255, 0, 0, 255};
  EXPECT_EQ(Frame().At(200, 150), red);
  clip.SetAnchoredPosition({100, 0});
  const Bitmap moved = Frame();
  EXPECT_EQ(moved.At(300, 150), red) << "the clipping moved with its object";
  EXPECT_NE(moved.At(200, 150), red);
}

TEST_F(CanvasPixelTest, GraphicsThatMoveTogetherAllShowWhereTheyWent) {
  Atlas atlas;
  Image& first = Add<Image>("First", {20, 20});
  first.SetSprite(atlas.sprites[0]);
  Image& still = Add<Image>("Still", {20, 20});
  still.SetSprite(atlas.sprites[1]);
  still.GetRectTransform().SetAnchoredPosition({0, 50});
  Image& last = Add<Image>("Last", {20, 20});
  last.SetSprite(atlas.sprites[2]);
  // This frame draws all three at their first places. The moves that follow touch the first and
  // the last graphic but not the one between them, so the changed vertices do not lie in one
  // stretch.
  Frame();
  first.GetRectTransform().SetAnchoredPosition({-100, 0});
  last.GetRectTransform().SetAnchoredPosition({100, 0});
  const Bitmap moved = Frame();
  EXPECT_EQ(moved.At(100, 150), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(moved.At(300, 150), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(moved.At(200, 200), (Color32{0, 255, 0, 255})) << "what lies between stays";
  // Last covered the centre before it moved, so blue here would mean that its old vertices were
  // still drawn.
  EXPECT_NE(moved.At(200, 150), (Color32{0, 0, 255, 255}));
}

TEST_F(CanvasPixelTest, LaterSiblingsDrawOverEarlierOnes) {
  Atlas atlas;
  Add<Image>("Red", {100, 100}).SetSprite(atlas.sprites[0]);
  Image& green = Add<Image>("Green", {50, 50});
  green.SetSprite(atlas.sprites[1]);
  // Green now covers 200 to 250 across and 150 to 200 up, the upper right quarter of the red
  // square. (160, 110) therefore shows red alone, while (240, 190) lies in both.
  green.GetRectTransform().SetAnchoredPosition({25, 25});
  const Bitmap picture = Frame();
  EXPECT_EQ(picture.At(160, 110), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(picture.At(240, 190), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(picture.At(20, 20).r, picture.At(390, 290).r) << "the background";
  green.GetTransform().SetAsFirstSibling();
  EXPECT_EQ(Frame().At(240, 190), (Color32{255, 0, 0, 255}));
}

TEST_F(CanvasPixelTest, AMaskOfAlmostClearPixelsStillCutsAndMayHide) {
  Image& mask = Add<Image>("Mask", {100, 100});
  // An alpha of 1/255 is the smallest step above clear in eight bits. The mask has to cut by its
  // shape even so, and not treat such pixels as empty.
  mask.SetColor({1, 1, 1, 1.0f / 255});
  Mask& stencil = mask.GetSceneObject().AddComponent<Mask>();
  stencil.SetShowMaskGraphic(false);
  // The content spans 50 to 350 across and the mask 150 to 250, so the pixel at 100 is blue just
  // when nothing cuts the content.
  Image& content = Add<Image>("Content", {300, 300}, mask.GetSceneObject());
  content.SetColor({0, 0, 1, 1});
  const Bitmap picture = Frame();
  EXPECT_EQ(picture.At(200, 150), (Color32{0, 0, 255, 255})) << "inside the mask";
  EXPECT_NE(picture.At(100, 150), (Color32{0, 0, 255, 255})) << "outside the mask";
  content.SetMaskable(false);
  EXPECT_EQ(Frame().At(100, 150), (Color32{0, 0, 255, 255})) << "an unmaskable graphic ignores it";
  content.SetMaskable(true);
  stencil.SetEnabled(false);
  EXPECT_EQ(Frame().At(100, 150), (Color32{0, 0, 255, 255})) << "a disabled mask cuts nothing";
}

TEST_F(CanvasPixelTest, NestedMasksCutToWhereBothLieAndEndWithTheirChildren) {
  Image& back = Add<Image>("Back", {400, 300});
  // A black backdrop over the whole screen gives every pixel that the masks cut away a known
  // colour.
  back.SetColor(Color::Black());
  Image& outer = Add<Image>("Outer", {200, 200});
  outer.GetSceneObject().AddComponent<Mask>().SetShowMaskGraphic(false);
  Image& inner = Add<Image>("Inner", {100, 100}, outer.GetSceneObject());
  inner.GetRectTransform().SetAnchoredPosition({75, 0});
  inner.GetSceneObject().AddComponent<Mask>().SetShowMaskGraphic(false);
  // Centred on the inner mask at 275, the content reaches from 75 to 475. It covers the three
  // points checked between 150 and 310, so black there can only come from a mask.
  Add<Image>("Content", {400, 300}, inner.GetSceneObject()).SetColor({0, 0, 1, 1});
  Image& after = Add<Image>("After", {20, 20});
  // This image is a sibling of the outer mask and lies outside both masks. It would vanish if
  // their cutting went on past their children.
  after.SetColor({0, 1, 0, 1});
  after.GetRectTransform().SetAnchoredPosition({-150, 0});
  const Bitmap picture = Frame();
  // The outer mask spans 100 to 300 across, the inner one 225 to 325: both hold 225 to 300.
  EXPECT_EQ(picture.At(250, 150), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(picture.At(310, 150), (Color32{0, 0, 0, 255})) << "inside the inner mask only";
  EXPECT_EQ(picture.At(150, 150), (Color32{0, 0, 0, 255})) << "inside the outer mask only";
  EXPECT_EQ(picture.At(50, 150), (Color32{0, 255, 0, 255})) << "what follows the masks is not cut";
}

TEST_F(CanvasPixelTest, AGroupFadesEverythingBelowIt) {
  Image& white = Add<Image>("Back", {400, 300});
  white.SetColor(Color::Black());
  RectTransform& group = Add("Group", {200, 200});
  CanvasGroup& fade = group.GetSceneObject().AddComponent<CanvasGroup>();
  Add<Image>("Lit", {100, 100}, group.GetSceneObject()).SetColor(Color::White());
  fade.SetAlpha(0.5f);
  const Color32 half = Frame().At(200, 150);
  // White at half alpha over black gives 255 * 0.5 = 127.5, and the tolerance leaves room for
  // rounding.
  EXPECT_NEAR(half.r, 128, 2);
  fade.SetAlpha(0);
  EXPECT_EQ(Frame().At(200, 150), (Color32{0, 0, 0, 255}));
}

TEST_F(CanvasPixelTest, ANewColourShowsWithoutAFreshFillUnlessAnEffectMadeTheMesh) {
  Atlas atlas;
  Add<Image>("Back", {400, 300}).SetColor(Color::Black());
  Image& image = Add<Image>("Fading", {100, 100});
  image.SetColor({1, 0, 0, 1});
  EXPECT_EQ(Frame().At(200, 150), (Color32{255, 0, 0, 255}));
  // Taken after the first fill, so the colour changes that follow must leave this number as it is.
  const int64_t rebuilt = Canvas::GraphicsRebuilt();
  image.SetColor({0, 1, 0, 1});
  EXPECT_EQ(Frame().At(200, 150), (Color32{0, 255, 0, 255}));
  image.SetColor({0, 1, 0, 0.5f});
  EXPECT_NEAR(Frame().At(200, 150).g, 128, 2) << "a fade";
  image.CrossFadeAlpha(0);
  EXPECT_EQ(Frame().At(200, 150), (Color32{0, 0, 0, 255})) << "a tint";
  EXPECT_EQ(Canvas::GraphicsRebuilt(), rebuilt) << "colours are written into the mesh as it is";
  // The mesh holds the image's colour multiplied by its tint: green stays 255, and the alpha is
  // 0.5 * 0 = 0.
  for (const UIVertex& vertex : image.Mesh().Vertices()) EXPECT_EQ(vertex.color, (Color32{0, 255, 0, 0}));
  // What else changes after colours alone still shows: a sprite of another texture, and a shape.
  image.CrossFadeAlpha(1);
  // The colour multiplies the sprite, so white is needed for the blue of the atlas to come out
  // unchanged.
  image.SetColor(Color::White());
  image.SetSprite(atlas.sprites[2]);
  EXPECT_EQ(Frame().At(200, 150), (Color32{0, 0, 255, 255}));
  // The wider image spans 50 to 350. The point at 330 lay outside the former 150 to 250, so it
  // turns blue only if the shape is filled anew.
  image.GetRectTransform().SetSizeDelta({300, 100});
  EXPECT_EQ(Frame().At(330, 150), (Color32{0, 0, 255, 255}));

  // A shadow keeps its own colour when the image takes a new one.
  image.SetSprite(nullptr);
  image.GetRectTransform().SetSizeDelta({100, 100});
  Shadow& shadow = image.GetSceneObject().AddComponent<Shadow>();
  shadow.effectColor = Color::White();
  // The shadow is the image's shape moved 40 to the right, 190 to 290 across. At 270 it shows
  // beside the image, which ends at 250.
  shadow.effectDistance = {40, 0};
  shadow.Refresh();
  image.SetColor({1, 0, 0, 1});
  EXPECT_EQ(Frame().At(270, 150), (Color32{255, 255, 255, 255}));
  // This second change meets a mesh that already holds the shadow. Writing the new colour into all
  // its vertices would turn the shadow blue too.
  image.SetColor({0, 0, 1, 1});
  const Bitmap shadowed = Frame();
  EXPECT_EQ(shadowed.At(200, 150), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(shadowed.At(270, 150), (Color32{255, 255, 255, 255}));
}

TEST_F(CanvasPixelTest, TextIsDrawn) {
  Image& back = Add<Image>("Back", {400, 300});
  back.SetColor(Color::Black());
  Text& text = Add<Text>("Label", {400, 100});
  text.SetText("中文 Latin");
  text.SetFontSize(48);
  text.SetAlignment(TextAnchor::MiddleCenter);
  const Bitmap picture = Frame();
  // Counts bright pixels in the label's own band, 100 to 200 up. The backdrop is black, so what is
  // lit there belongs to the text.
  int lit = 0;
  for (int x = 0; x < 400; ++x) {
    for (int y = 100; y < 200; ++y) lit += picture.At(x, y).r > 128;
  }
  EXPECT_GT(lit, 500);
  int outside = 0;
  // One row well below the label has to stay dark, which catches glyphs drawn outside their place.
  for (int x = 0; x < 400; ++x) outside += picture.At(x, 20).r > 128;
  EXPECT_EQ(outside, 0);
}

TEST_F(CanvasPixelTest, DebugWindowsDrawOverEverythingAndTakeClicks) {
  Image& back = Add<Image>("Back", {400, 300});
  back.SetColor(Color::Black());
  canvasObject->AddComponent<GraphicRaycaster>();
  int underneath = 0;
  back.GetSceneObject().AddComponent<Button>().onClick.Add([&underneath] { ++underneath; });
  int pressed = 0;
  bool fail = false;
  // The handler stays registered and runs again in later frames. It reads fail through its
  // reference, so setting that flag outside changes what the next frame does.
  DebugGui::OnGui().Add([&] {
    DebugGui::Begin("Console", {20, 20, 200, 120});
    DebugGui::Label("hello");
    if (DebugGui::Button("Press")) ++pressed;
    // Throwing here skips End, so one bad frame yields two errors: the exception itself and a
    // window left open.
    if (fail) throw Error("broken");
    DebugGui::End();
  });
  const Bitmap picture = Frame();
  // The window's top left corner lies at (20, 20) from the top of the screen, which is y 280 from the bottom.
  EXPECT_NE(picture.At(100, 230), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(picture.At(350, 40), (Color32{0, 0, 0, 255}));
  // The button sits below the title bar and the label.
  for (int y = 50; y < 90 && pressed == 0; y += 4) {
    // Debug windows measure from the top and the mouse from the bottom, so 50 below the top
    // becomes 250. The loop tries heights 4 apart and stops at the first press, which spares the
    // test the exact layout.
    Input::InjectClick({40, static_cast<float>(300 - y)});
    Step(3);
  }
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(underneath, 0) << "the window keeps its clicks";
  // This point lies outside the window, which spans 20 to 220 across and 160 to 280 up, so the
  // click reaches the button on the backdrop.
  Input::InjectClick({350, 40});
  Step(3);
  EXPECT_EQ(underneath, 1);
  fail = true;
  Step();
  EXPECT_EQ(TakeError("broken"), 1);
  EXPECT_EQ(TakeError("left open"), 1);
  fail = false;
  // A sound frame after the broken one, so the next check starts with no window left open.
  Step();
  EXPECT_EQ(test::ErrorOf([] { DebugGui::Button("outside"); }),
            "debug windows are laid out only in a handler of DebugGui.OnGui");
}

}  // namespace
}  // namespace engine
