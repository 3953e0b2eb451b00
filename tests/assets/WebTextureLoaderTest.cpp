/*
 * Drives WebTextureLoader from a Lua script against a local HTTP server and checks what reaches
 * the callback, the image and the error log. Load adds the component by script, waits for the
 * callback and hands its answer back. The server chooses its reply by path: a real PNG, a plain
 * text with status 200, or a 404.
 */
#include "assets/WebTextureLoader.h"

#include <gmock/gmock.h>

#include "engine/content/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "support/ClientTest.h"
#include "support/Peer.h"

namespace pz::framework {
namespace {

using test::Connection;
using test::HttpAnswer;
using test::HttpPeer;
using test::HttpRequest;

class WebTexture : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    Boot();
    // The 4 by 2 picture needs 8 pixels. Its sides differ so that a swap of width and height would
    // show in the sprite's rectangle.
    engine::Bitmap bitmap{.width = 4, .height = 2, .pixels = std::vector<engine::Color32>(8, {255, 0, 0, 255})};
    picture = engine::EncodePng(bitmap);
  }

  /// Loads `path` of the server with a loader on `object`, from Lua, and gives what the callback was given.
  std::optional<bool> Load(engine::SceneObject& object, std::string_view path) {
    // `done` is cleared first, so the answer of an earlier Load in the same test cannot end this
    // wait. The script finds the object by its name, so the name has to be unique in the scene.
    Lua(
        fmt::format("done = nil\n"
                    "local loader = engine.SceneObject.Find('{}'):AddComponent('pz.framework.WebTextureLoader')\n"
                    "loader:LoadWeb('{}', 3, function(shown) done = shown end)",
                    object.name, server.Url(path)));
    loader = object.GetComponent<WebTextureLoader>();
    // No answer in time gives nullopt, which equals neither true nor false, so a callback that
    // never comes fails both kinds of expectation.
    if (!WaitUntil([this] { return Lua<bool>("return done ~= nil"); })) return std::nullopt;
    return Lua<bool>("return done");
  }

  std::string picture;
  // Declared after `picture`, so it is destroyed before the bytes that its handler sends.
  HttpPeer server{[this](const HttpRequest& request, Connection& connection) {
    if (request.path == "/lake.png")
      connection.Send(HttpAnswer(200, picture, "Content-Type: image/png\r\n"));
    else if (request.path == "/notes.txt")
      connection.Send(HttpAnswer(200, "not a picture"));
    else
      connection.Send(HttpAnswer(404, "gone"));
  }};
  engine::Handle<WebTextureLoader> loader;
};

TEST_F(WebTexture, ShowsThePictureOnTheNearestImageAbove) {
  engine::SceneObject& frame = engine::SceneObject::Create("Frame");
  const engine::Handle<engine::Image> image = frame.AddComponent<engine::Image>();
  engine::SceneObject& child = engine::SceneObject::Create("Child");
  // The loader sits on the child, which has no image of its own, so the sprite can only turn up on
  // the parent's.
  child.GetTransform().SetParent(frame.GetTransform());

  EXPECT_EQ(Load(child, "/lake.png"), true);
  const engine::Ref<engine::Sprite>& sprite = image->GetSprite();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->GetRect().width, 4);
  EXPECT_EQ(sprite->GetRect().height, 2);
  EXPECT_EQ(sprite->Pivot(), engine::Vector2(0, 0));
  EXPECT_EQ(loader->url, server.Url("/lake.png"));
  EXPECT_EQ(loader->timeout, 3);
}

TEST_F(WebTexture, ReportsSuccessWithNoImageToShowItOn) {
  // The callback tells whether the picture was loaded, not whether it was shown anywhere.
  EXPECT_EQ(Load(engine::SceneObject::Create("Bare"), "/lake.png"), true);
}

TEST_F(WebTexture, FailsWithALoggedErrorForAnErrorOrABodyThatIsNoPicture) {
  engine::SceneObject& frame = engine::SceneObject::Create("Frame");
  const engine::Handle<engine::Image> image = frame.AddComponent<engine::Image>();
  EXPECT_EQ(Load(frame, "/missing.png"), false);
  EXPECT_EQ(TakeError("HTTP status 404"), 1);
  // The request itself succeeds with status 200 here, so the failure has to come from decoding the
  // body.
  EXPECT_EQ(Load(frame, "/notes.txt"), false);
  EXPECT_EQ(TakeError("not a picture"), 1);
  EXPECT_FALSE(image->GetSprite());
}

}  // namespace
}  // namespace pz::framework
