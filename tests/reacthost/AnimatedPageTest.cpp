#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/content/BundleFile.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "support/ClientTest.h"
#include "support/PageCode.h"

namespace reacthost {
namespace {

struct Services final : PageServices {
  std::string PreBundlePath() override { return folder; }
  std::string folder;
};

/// The animated test page, opened by the page host under a canvas.
class AnimatedPageTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    services.folder = data.Path() + "/pages/";
    PageServices::Use(&services);
    Util::logFlag() = true;
    const std::string folder = services.folder + "animated";
    engine::CreateFolder(folder);
    engine::WriteFile(folder + "/zevbundles", engine::BundleFile::Write("zevbundles", {}));
    engine::WriteFile(folder + "/code", test::PageCode(engine::ReadFile(VESK_ANIMATED_PAGE), "animated.js"));
    canvas = engine::SceneObject::Create("Screen");
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    if (ZevMainCore::Instance()) ZevMainCore::Close();
    PageServices::Use(nullptr);
    Util::logFlag() = false;
    if (canvas) engine::DestroyImmediate(canvas);
  }

  void Open(const std::string& props = "") {
    ZevMain::OpenPage("vesksa10001://rhpage?rctModule=animated&rctModuleParams=" + props, canvas, [this] { ++closes; });
    ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
  }
  engine::SceneObject* Named(const std::string& name) const {
    for (const auto& rect : canvas->GetComponentsInChildren<engine::RectTransform>()) {
      if (rect->GetSceneObject().name == name) return &rect->GetSceneObject();
    }
    return nullptr;
  }
  /// The view's move right of its place, its scale and its opacity.
  std::tuple<float, float, float> Box(const std::string& name = "box") const {
    engine::SceneObject* box = Named(name);
    if (!box) throw engine::Error(name + " is missing");
    const auto& rect = *box->GetComponent<engine::RectTransform>();
    const auto group = box->GetComponent<engine::CanvasGroup>();
    return {rect.OffsetMin().x, box->GetTransform().LocalScale().x, group ? group->Alpha() : 1.0f};
  }

  Services services;
  engine::Handle<engine::SceneObject> canvas;
  int closes = 0;
};

TEST_F(AnimatedPageTest, ABoxMovesAndFadesInWithNoCallIntoThePageAndItsEndIsToldOnce) {
  Open();
  Step();  // the page's effects start the animation
  ASSERT_TRUE(Named("box"));
  ClearLog();

  std::vector<float> moves, alphas;
  for (int frame = 0; frame < 14; ++frame) {
    Step();
    const auto [move, scale, alpha] = Box();
    moves.push_back(move);
    alphas.push_back(alpha);
    EXPECT_EQ(scale, 2) << "the fixed part of the transform stays";
  }
  EXPECT_TRUE(std::is_sorted(moves.begin(), moves.end())) << testing::PrintToString(moves);
  EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end())) << testing::PrintToString(alphas);
  EXPECT_LT(moves.front(), 20);
  EXPECT_LT(alphas.front(), 0.5f);
  EXPECT_EQ(moves.back(), 100);
  EXPECT_EQ(alphas.back(), 1);

  // A text follows as a view does: the label faded in and the pulse grew it.
  const auto [labelMove, labelScale, labelAlpha] = Box("label");
  EXPECT_EQ(labelScale, 3);
  EXPECT_EQ(labelAlpha, 1);

  // The only calls into the page were the two ends; the page re-rendered with them, once each.
  EXPECT_EQ(Logged("page entered"), 2) << testing::PrintToString(LogEntries());
  EXPECT_EQ(Logged("page entered: invokeCallbackAndReturnFlushedQueue"), 2);
  EXPECT_TRUE(Named("ends true,true"));
  Step(5);
  EXPECT_EQ(Logged("page entered"), 2);
  EXPECT_EQ(closes, 0);
}

TEST_F(AnimatedPageTest, ClosingAPageAmidItsAnimationLeavesNothingRunning) {
  for (int round = 0; round < 3; ++round) {
    Open();
    Step(4);
    const float halfway = std::get<0>(Box());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 100);
    ZevMain::Close();
    Step(3);
  }
  EXPECT_EQ(closes, 3);
  EXPECT_EQ(StaticCommonScript::ListenerCount(), 0u);

  // The page closes itself from the first of two ends in one frame: the second finds the page gone.
  Open("close");
  Step(14);
  EXPECT_EQ(closes, 4);
  EXPECT_FALSE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
  EXPECT_EQ(Logged("page entered: invokeCallbackAndReturnFlushedQueue"), 1);
}

}  // namespace
}  // namespace reacthost
