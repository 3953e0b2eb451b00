/*
 * Checks where layout groups, size fitters and the canvas scaler put and size things, and how mesh
 * effects and the hollow mask change a graphic's mesh. A test builds a small tree under the
 * canvas, then lays it out with Step() or at once with
 * LayoutRebuilder::ForceRebuildLayoutImmediate(), and only then reads positions and sizes.
 * FromTopLeft() turns a child's transform into the y-down offsets in which paddings and cell steps
 * are reckoned. Several tests change one property afterwards and step again, to see that the
 * change alone brings a new layout or mesh.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleFile.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HollowOutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using LayoutTest = UiTest;

/// The upper left corner of a child within its parent's rectangle, y down.
Vector2 FromTopLeft(RectTransform& child) {
  // A child's local position runs from its parent's pivot to its own, and both rectangles are
  // relative to their pivots. In a centred 400 by 300 parent, a 10 by 10 child at (-195, 145)
  // gives -195 - 5 + 200 = 0 and 150 - (145 + 5) = 0. The child's own scale and rotation are not
  // counted, and its parent must have a RectTransform.
  const Rect parent = child.GetTransform().Parent()->GetSceneObject().GetComponent<RectTransform>()->GetRect();
  const Rect own = child.GetRect();
  const Vector3 local = child.GetTransform().LocalPosition();
  return {local.x + own.x - parent.x, parent.Max().y - (local.y + own.Max().y)};
}

TEST_F(LayoutTest, GridCellsLieAtExactMultiplesOfTheStep) {
  RectTransform& grid = Add("Grid", {400, 300});
  GridLayoutGroup& layout = grid.GetSceneObject().AddComponent<GridLayoutGroup>();
  // Steps of 13.8 and 7.6 have no exact float, so a position found by adding step after step would
  // drift. The last row starts at 42 * 7.6 = 319.2, where such errors would have had 42 additions
  // to grow.
  layout.cellSize = {13.1f, 7.3f};
  layout.spacing = {0.7f, 0.3f};
  layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout.constraintCount = 7;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 300; ++i) cells.push_back(&Add("Cell", {1, 1}, grid.GetSceneObject()));
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  for (int i = 0; i < 300; ++i) {
    const Vector2 at = FromTopLeft(*cells[static_cast<size_t>(i)]);
    EXPECT_NEAR(at.x, (13.1f + 0.7f) * static_cast<float>(i % 7), 1e-3f) << i;
    EXPECT_NEAR(at.y, (7.3f + 0.3f) * static_cast<float>(i / 7), 1e-3f) << i;
    EXPECT_EQ(cells[static_cast<size_t>(i)]->Size(), (Vector2{13.1f, 7.3f}));
  }
  // 300 cells in 7 columns need 43 rows, the last one partly filled, with 42 gaps between them.
  // The height follows the cells, though the grid itself is only 300 high.
  EXPECT_NEAR(layout.PreferredHeight(), 43 * 7.3f + 42 * 0.3f, 1e-3f);
}

TEST_F(LayoutTest, AGridKeepsThePaddingOfItsStoredTemplateWhenCopied) {
  const Ref<Bundle> bundle = Bundle::LoadFromMemory(BundleFile::Write("grid", {{{.path = "ui/Grid.prefab", .bytes = R"({
    "components": {
      "RectTransform": {"sizeDelta": [300, 200]},
      "GridLayoutGroup": {"cellSize": [40, 30], "spacing": [5, 5], "padding": {"left": 12, "right": 3, "top": 7, "bottom": 9},
                          "constraint": "FixedColumnCount", "constraintCount": 2}
    },
    "children": [{"name": "A", "components": {"RectTransform": {}}}, {"name": "B", "components": {"RectTransform": {}}},
                 {"name": "C", "components": {"RectTransform": {}}}]
  })"}}}));
  ASSERT_TRUE(bundle);
  const Ref<SceneObject> stored = bundle->Load<SceneObject>("Grid");
  ASSERT_TRUE(stored);
  // The template is checked before the copy, so a failure tells whether loading or copying lost
  // the padding.
  EXPECT_EQ(stored->GetComponent<GridLayoutGroup>()->padding.top, 7);
  SceneObject& grid = Instantiate(*stored, canvasObject->GetTransform());
  const GridLayoutGroup& layout = *grid.GetComponent<GridLayoutGroup>();
  EXPECT_EQ(layout.padding.left, 12);
  EXPECT_EQ(layout.padding.bottom, 9);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*grid.GetComponent<RectTransform>());
  // A starts at the left and top padding. B is a column on, 12 + 40 + 5 = 57; C wraps to the
  // second row, 7 + 30 + 5 = 42.
  const std::pair<const char*, Vector2> cells[] = {{"A", {12, 7}}, {"B", {57, 7}}, {"C", {12, 42}}};
  for (const auto& [name, at] : cells) {
    EXPECT_EQ(FromTopLeft(*grid.GetTransform().Find(name)->GetSceneObject().GetComponent<RectTransform>()), at) << name;
  }
  EXPECT_FLOAT_EQ(grid.GetComponent<GridLayoutGroup>()->PreferredHeight(), 7 + 30 + 5 + 30 + 9);
  // Unloading comes last, after the final look at the template and its copy.
  bundle->Unload(true);
}

TEST_F(LayoutTest, VerticalGroupsStackTheirChildrenAndShareTheSpace) {
  RectTransform& column = Add("Column", {100, 300});
  VerticalLayoutGroup& layout = column.GetSceneObject().AddComponent<VerticalLayoutGroup>();
  layout.padding = {5, 5, 10, 10};
  layout.spacing = 4;
  layout.childControlWidth = layout.childControlHeight = true;
  // With no forced expansion, the spare height goes by flexibleHeight alone: A keeps its preferred
  // 50 and B takes the rest.
  layout.childForceExpandHeight = false;
  RectTransform& a = Add("A", {10, 10}, column.GetSceneObject());
  RectTransform& b = Add("B", {10, 10}, column.GetSceneObject());
  LayoutElement& fixed = a.GetSceneObject().AddComponent<LayoutElement>();
  fixed.preferredHeight = 50;
  LayoutElement& flexible = b.GetSceneObject().AddComponent<LayoutElement>();
  flexible.flexibleHeight = 1;
  Step();
  EXPECT_EQ(a.Size(), (Vector2{90, 50}));
  EXPECT_EQ(b.Size(), (Vector2{90, 300 - 20 - 4 - 50}));
  EXPECT_EQ(FromTopLeft(a), (Vector2{5, 10}));
  // B starts below the top padding, A and one gap: 10 + 50 + 4 = 64.
  EXPECT_EQ(FromTopLeft(b), (Vector2{5, 64}));
  // An ignored child takes no part; a change queues the layout again.
  a.GetSceneObject().AddComponent<LayoutElement>().ignoreLayout = true;
  Step();
  // B moves up to the top padding itself, so an ignored child costs no spacing either.
  EXPECT_EQ(FromTopLeft(b), (Vector2{5, 10}));
}

TEST_F(LayoutTest, AFitterSizesItsObjectToItsText) {
  Text& text = Add<Text>("Label", {10, 10});
  text.SetText("A longer label");
  // Without wrapping, the preferred width is that of the whole line and does not depend on the 10
  // units the label starts with.
  text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  ContentSizeFitter& fitter = text.GetSceneObject().AddComponent<ContentSizeFitter>();
  fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Step();
  EXPECT_NEAR(text.GetRectTransform().Size().x, text.PreferredWidth(), 1e-3f);
  EXPECT_NEAR(text.GetRectTransform().Size().y, text.PreferredHeight(), 1e-3f);
  const float before = text.GetRectTransform().Size().x;
  text.SetText("A much, much longer label");
  // Only the text has changed, so the new text itself must queue the fitter's layout.
  Step();
  EXPECT_GT(text.GetRectTransform().Size().x, before);
}

TEST_F(LayoutTest, TheScalerFollowsTheScreen) {
  CanvasScaler& scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {800, 600};
  Step();
  // The screen is 400 by 300, half the reference both ways. The canvas then measures 400 / 0.5 =
  // 800 by 300 / 0.5 = 600 units.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  EXPECT_EQ(canvasObject->GetComponent<RectTransform>()->Size(), (Vector2{800, 600}));
  // A 1600 by 600 screen is 2 times the reference across and 1 time up, so the factor shows which
  // side was matched; here it is the width.
  EXPECT_FLOAT_EQ(scaler.FactorFor({1600, 600}, 96), 2);
  scaler.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(scaler.FactorFor({1600, 600}, 96), 1);
  scaler.matchWidthOrHeight = 0.5f;
  // The blend is geometric: halfway between 2 and 1 is 2^0.5, about 1.414, and not 1.5.
  EXPECT_NEAR(scaler.FactorFor({1600, 600}, 96), std::sqrt(2.0f), 1e-5f);
  scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  // Expand takes the smaller ratio, min(2, 1), so the whole reference area stays on the screen.
  EXPECT_FLOAT_EQ(scaler.FactorFor({1600, 600}, 96), 1);
}

TEST_F(LayoutTest, EffectsAddCopiesBehindTheGraphic) {
  Image& image = Add<Image>("Image", {20, 20});
  Step();
  ASSERT_EQ(image.Mesh().CurrentVertCount(), 4);
  // A copy, since the effects below rebuild the mesh.
  const UIVertex original = image.Mesh().PopulateUIVertex(0);
  image.GetSceneObject().AddComponent<Shadow>();
  Step();
  ASSERT_EQ(image.Mesh().CurrentVertCount(), 8);
  EXPECT_EQ(image.Mesh().PopulateUIVertex(4).position, original.position) << "the original comes last";
  EXPECT_EQ(image.Mesh().PopulateUIVertex(0).position, (original.position + Vector3{1, -1, 0}));
  EXPECT_EQ(image.Mesh().PopulateUIVertex(0).color.a, 128);
  image.GetSceneObject().AddComponent<Outline>();
  OutlineEx& ex = image.GetSceneObject().AddComponent<OutlineEx>();
  Step();
  // Each effect copies what the ones before it made, so the counts multiply: Shadow by 2, Outline
  // by 5 and OutlineEx by 9, from 4 vertices to 360.
  EXPECT_EQ(image.Mesh().CurrentVertCount(), 4 * 2 * 5 * 9);
  EXPECT_EQ(image.Mesh().CurrentIndexCount(), 6 * 2 * 5 * 9);
  ex.SetEnabled(false);
  Step();
  EXPECT_EQ(image.Mesh().CurrentVertCount(), 4 * 2 * 5);
  // GetComponent has to find OutlineEx although it is disabled by now.
  EXPECT_EQ(Lua<int>(R"(
    local object = engine.SceneObject.Find("Canvas/Image")
    return object:GetComponent(Host.OutlineEx) and object:GetComponent(engine.Outline) and 1 or 0
  )"),
            1);
}

TEST_F(LayoutTest, AHollowMaskLeavesAHoleThatPointersPassThrough) {
  HollowOutMask& mask = Add<HollowOutMask>("Dim", {400, 300});
  RectTransform& spot = Add("Spot", {100, 50});
  mask.target = spot;
  Step();
  float area = 0;
  const auto& vertices = mask.Mesh().Vertices();
  for (size_t quad = 0; quad + 3 < vertices.size(); quad += 4)
    area += (vertices[quad + 2].position.x - vertices[quad].position.x) *
            (vertices[quad + 2].position.y - vertices[quad].position.y);
  // The quads around the hole add up to 120000 - 5000 = 115000. One that reached into the hole, or
  // overlapped another, would raise the sum.
  EXPECT_FLOAT_EQ(area, 400 * 300 - 100 * 50);
  EXPECT_FALSE(mask.IsRaycastLocationValid({200, 150}, nullptr));
  EXPECT_TRUE(mask.IsRaycastLocationValid({10, 10}, nullptr));
  const int64_t rebuilt = Canvas::GraphicsRebuilt();
  spot.SetAnchoredPosition({50, 0});
  // Two frames but one rebuild: the mask notices that its target moved, and does not refill its
  // mesh in the frame that follows.
  Step(2);
  EXPECT_EQ(Canvas::GraphicsRebuilt(), rebuilt + 1) << "the hole follows its target";
}

}  // namespace
}  // namespace engine
