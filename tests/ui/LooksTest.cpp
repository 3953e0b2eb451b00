/*
 * Checks small UI components that change how a graphic looks or how it takes the pointer: material
 * copies, shader lookup, touch targets, a tip panel and shared fonts. Each test puts its objects
 * under the canvas made in SetUp, centred on the screen, so (640, 360) lies in the middle of them.
 * Tests that depend on frames or time step the client and read the components' state in between.
 */
#include <gmock/gmock.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/window/Input.h"
#include "support/ClientTest.h"
#include "ui/Guide.h"
#include "ui/MaterialComponents.h"

namespace pz::framework {
namespace {

using engine::Vector2;
using engine::Vector4;

// Objects added later are drawn in front of earlier ones and get the pointer first, so the order
// of Add calls matters where they overlap.
class LooksTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
  }

  engine::SceneObject& Add(std::string name, Vector2 size = {100, 100}) {
    engine::SceneObject& object = engine::SceneObject::Create(std::move(name), canvas->GetTransform());
    object.AddComponent<engine::RectTransform>().SetSizeDelta(size);
    return object;
  }

  static engine::Ref<engine::Sprite> SpriteOf(engine::Texture& atlas, engine::Rect rect) {
    return engine::Sprite::Create(atlas, rect);
  }

  engine::Handle<engine::SceneObject> canvas;
};

// A failed init is not remembered: it is tried again on the next call and succeeds once the image
// has a material. Until then the setters do nothing and material stays null.
TEST_F(LooksTest, AMaterialCopyIsMadeOnlyWhereThereIsOneToCopy) {
  engine::SceneObject& object = Add("Plain");
  engine::Image& image = object.AddComponent<engine::Image>();
  MaterialInstance& instance = object.AddComponent<MaterialInstance>();
  EXPECT_FALSE(instance.init()) << "no material on the image";
  EXPECT_FALSE(instance.init()) << "and still none the next time";
  instance.SetVector4("_Tint", 1, 2, 3, 4);
  EXPECT_FALSE(instance.material);

  const engine::Ref<engine::Material> shared = engine::Material::Create("UI/Default");
  image.SetMaterial(shared);
  ASSERT_TRUE(instance.init());
  // The image now uses the copy, so values set through the component show on this image and leave
  // other users of the shared material alone.
  EXPECT_NE(image.GetMaterial(), shared);
  EXPECT_EQ(image.GetMaterial(), instance.material);
  instance.SetVector4("_Color", 1, 0.5f, 0.25f, 1);
  EXPECT_EQ(instance.material->GetVector("_Color"), (Vector4{1, 0.5f, 0.25f, 1}));
  EXPECT_NE(shared->GetVector("_Color"), (Vector4{1, 0.5f, 0.25f, 1})) << "the shared one is left alone";

  const engine::Ref<engine::Texture> atlas = engine::New<engine::Texture>(400, 400);
  engine::SceneObject& source = Add("Source");
  engine::Image& picture = source.AddComponent<engine::Image>();
  picture.SetSprite(SpriteOf(*atlas, {100, 200, 50, 100}));
  instance.SetImg("_MainTex", picture);
  EXPECT_EQ(instance.material->GetTexture("_MainTex"), atlas);
  // The sprite's rectangle is passed as a fraction of the 400 by 400 atlas: the offset is 100 /
  // 400 and 200 / 400, the scale 50 / 400 and 100 / 400.
  EXPECT_EQ(instance.material->GetTextureOffset("_MainTex"), (Vector2{0.25f, 0.5f}));
  EXPECT_EQ(instance.material->GetTextureScale("_MainTex"), (Vector2{0.125f, 0.25f}));

  struct Case {
    engine::Rect rect;
    Vector4 expected;
  };
  // Both sides are divided by the longer side or by the 100 passed in, whichever is larger. 200 by
  // 100 is divided by 200 and gives 1 and 0.5; 100 by 300 is divided by 300; 50 by 80 stays below
  // 100 and is divided by 100, giving 0.5 and 0.8.
  const Case cases[] = {{{0, 0, 200, 100}, {1, 0.5f, 1, 1}},
                        {{0, 0, 100, 300}, {1 / 3.0f, 1, 1, 1}},
                        {{0, 0, 50, 80}, {0.5f, 0.8f, 1, 1}}};
  for (const Case& c : cases) {
    picture.SetSprite(SpriteOf(*atlas, c.rect));
    instance.SetVector_ImgScale("_Scale", picture, 100);
    const Vector4 v = instance.material->GetVector("_Scale");
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.rect.width;
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.rect.width;
  }
}

TEST_F(LooksTest, AShaderNameIsLookedUpOnce) {
  // The counter is static and may already have counted other lookups, so only the difference is
  // compared.
  const int before = ShaderUtil::Lookups();
  EXPECT_FALSE(ShaderUtil::GetShader("No/Such"));
  EXPECT_FALSE(ShaderUtil::GetShader("No/Such"));
  EXPECT_TRUE(ShaderUtil::GetShader("UI/Gray"));
  EXPECT_TRUE(ShaderUtil::GetShader("UI/Gray"));
  // Four calls with two distinct names make two lookups: a name that was not found is remembered
  // just like one that was.
  EXPECT_EQ(ShaderUtil::Lookups() - before, 2);
}

TEST_F(LooksTest, IgnoredAndInvisibleTargetsOfThePointer) {
  int clicks = 0;
  engine::SceneObject& back = Add("Back", {400, 400});
  back.AddComponent<engine::Image>();
  back.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
  // Same size and place as the button behind it, so a click in the middle could go to either.
  engine::SceneObject& front = Add("Front", {400, 400});
  front.AddComponent<Touchable>();
  int frontClicks = 0;
  front.AddComponent<engine::Button>().onClick.Add([&frontClicks] { ++frontClicks; });
  Step();
  engine::Input::InjectClick({640, 360});
  Step(2);
  EXPECT_EQ(frontClicks, 1) << "an empty text takes the pointer";
  EXPECT_EQ(front.GetComponent<Touchable>()->Mesh().CurrentVertCount(), 0) << "and draws nothing";
  // The graphic and the button in front stay as they are; this component alone lets the pointer
  // pass through.
  front.AddComponent<UITouchIgnore>();
  Step();
  engine::Input::InjectClick({640, 360});
  Step(2);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(clicks, 1) << "ignored, the pointer reaches what lies behind";
}

TEST_F(LooksTest, APolygonImageTakesThePointerOnlyInsideItsPolygon) {
  engine::SceneObject& object = Add("Shape", {200, 200});
  PolygonCollider2DImage& image = object.AddComponent<PolygonCollider2DImage>();
  EXPECT_FALSE(image.Raycast({640, 360}, nullptr)) << "no polygon, no hit";
  engine::SceneObject& other = Add("Triangle", {200, 200});
  engine::PolygonCollider2D& polygon = other.AddComponent<engine::PolygonCollider2D>();
  // A triangle in the lower left half of the rectangle, in the object's own units.
  polygon.SetPathCount(1);
  // The slanted side is the line x + y = 0. The point (-50, -50) lies below it and hits, while
  // (50, 50) lies above it and misses, though both are inside the 200 by 200 rectangle. The third
  // point, at x -150, is outside the rectangle as well.
  polygon.SetPath(0, {{-100, -100}, {100, -100}, {-100, 100}});
  PolygonCollider2DImage& triangle = other.AddComponent<PolygonCollider2DImage>();
  Step();
  EXPECT_TRUE(triangle.Raycast({640 - 50, 360 - 50}, nullptr));
  EXPECT_FALSE(triangle.Raycast({640 + 50, 360 + 50}, nullptr)) << "inside the rectangle, outside the polygon";
  EXPECT_FALSE(triangle.Raycast({640 - 150, 360}, nullptr));
}

TEST_F(LooksTest, ANewTipOutlastsTheFadeOfTheOldOne) {
  engine::SceneObject& panel = Add("Tip", {300, 60});
  panel.AddComponent<engine::Image>();
  engine::SceneObject& label = engine::SceneObject::Create("Label", panel.GetTransform());
  label.AddComponent<engine::RectTransform>();
  TipManager& tips = panel.AddComponent<TipManager>();
  tips.displayText = label.AddComponent<engine::Text>();
  EXPECT_EQ(TipManager::Instance().Get(), &tips);
  engine::RectTransform& rect = *panel.GetComponent<engine::RectTransform>();
  // The panel is hidden by moving it aside to x 1000 and shown by moving it back to 0; it stays
  // active, so its timing can go on.
  EXPECT_EQ(rect.AnchoredPosition().x, 1000) << "hidden";

  tips.ShowMessage("first", 3);
  EXPECT_EQ(rect.AnchoredPosition().x, 0);
  StepSeconds(1);
  tips.ShowMessage("second", 3);
  // 3.8 s after the first message, whose 3 s are over, but 0.2 s before the second one's time
  // ends.
  StepSeconds(2.8);
  EXPECT_EQ(tips.displayText->GetText(), "second") << "3 s after the second, not the first";
  StepSeconds(0.45);
  // The fade may act on the text's colour or on its tint, so the product of the two alphas is what
  // can be seen.
  const float alpha = tips.displayText->GetColor().a * tips.displayText->Tint().a;
  EXPECT_GT(alpha, 0.3f) << "halfway through the fade-out";
  EXPECT_LT(alpha, 0.7f);
  // 3.6 s after the second message its fade has ended: the panel is aside again and the text
  // cleared.
  StepSeconds(0.35);
  EXPECT_EQ(rect.AnchoredPosition().x, 1000);
  EXPECT_EQ(tips.displayText->GetText(), "");

  // A message during the fade-out stays: the fade that was running does not wipe it.
  tips.ShowMessage("third", 1);
  // The message's 1 s is over and its fade has run for 0.2 s when the next one arrives.
  StepSeconds(1.2);
  tips.ShowMessage("fourth", 3);
  // Long enough for the old fade to have ended. Had it gone on, it would have cleared the text and
  // moved the panel aside.
  StepSeconds(1);
  EXPECT_EQ(tips.displayText->GetText(), "fourth");
  EXPECT_EQ(rect.AnchoredPosition().x, 0);
}

TEST_F(LooksTest, FontsAndSizesComeFromTheSharedSet) {
  struct Case {
    UIFontController::EFontType type;
    UIFontController::EFontSize size;
    int points;
  };
  const engine::Ref<engine::Font> word = engine::Font::Find(engine::Font::kBuiltInName);
  UIFontController::wordFont = word;
  // Type and size are independent of each other: NUMBER still sets 36 points although no number
  // font is assigned, and NONE leaves the text at its default 14.
  const Case cases[] = {{UIFontController::EFontType::WORD, UIFontController::EFontSize::WORD_FONT_120, 120},
                        {UIFontController::EFontType::NUMBER, UIFontController::EFontSize::WORD_FONT_36, 36},
                        {UIFontController::EFontType::NONE, UIFontController::EFontSize::NONE, 14}};
  for (const Case& c : cases) {
    engine::SceneObject& object = Add("Text");
    engine::Text& text = object.AddComponent<engine::Text>();
    UIFontController& font = object.AddComponent<UIFontController>();
    font.fontType = c.type;
    font.fontSize = c.size;
    // The component applies its fields when the frame runs, so they are set before this step.
    Step();
    EXPECT_EQ(text.FontSize(), c.points);
    EXPECT_EQ(text.GetFont() == word, c.type == UIFontController::EFontType::WORD) << "no number font is set";
  }
}

}  // namespace
}  // namespace pz::framework
