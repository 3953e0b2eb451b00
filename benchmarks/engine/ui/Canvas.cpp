/*
 * Times a canvas of 2,000 graphics in three cases: drawing images against the same quads sent by
 * hand, running the UI updates of a still screen, and changing one text against rebuilding
 * everything. FillScreen builds the scene from an Atlas and steps one frame, so its callers get a
 * canvas that has already been through an update. RawQuads, the hand-drawn baseline, copies the
 * canvas's built meshes into buffers of its own the first time it draws. The canvas and RawQuads
 * must not draw in the same frame, so the benchmark enables one only while the other is off.
 */
#include <GLES3/gl3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Bench.h"

namespace {

// The report texts spell this number out, and two benchmarks split it into half images and half
// texts, so keep it even and change the texts with it.
constexpr int kGraphics = 2000;
constexpr int kFrames = 20;

/// A 64 by 64 atlas of four colours and its four sprites.
struct Atlas {
  Atlas() : texture(engine::New<engine::Texture>(64, 64)) {
    for (int y = 0; y < 64; ++y) {
      // Rows follow one another, x running fastest, the order in which RawQuads hands the same
      // array to glTexImage2D. The largest value, 63 * 4 = 252, still fits a byte.
      for (int x = 0; x < 64; ++x)
        pixels.push_back({static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 128, 255});
    }
    texture->SetPixels(pixels);
    texture->Apply();
    // Integer division picks the row and the remainder the column: sprite 3 starts at (3 % 2 * 32,
    // 3 / 2 * 32) = (32, 32).
    for (int i = 0; i < 4; ++i)
      sprites.push_back(
          engine::Sprite::Create(*texture, {static_cast<float>(i % 2 * 32), static_cast<float>(i / 2 * 32), 32, 32}));
  }
  std::vector<engine::Color32> pixels;
  engine::Ref<engine::Texture> texture;
  std::vector<engine::Ref<engine::Sprite>> sprites;
};

/// A screen of small images in rows, 32 pixels each.
engine::Canvas& FillScreen(const Atlas& atlas, int images, int texts = 0) {
  engine::SceneObject& root = engine::SceneObject::Create("Canvas");
  engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
  for (int i = 0; i < images + texts; ++i) {
    engine::SceneObject& object = engine::SceneObject::Create("Cell", root.GetTransform());
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({32, 32});
    // Forty columns run from -624 to 39 * 32 - 624 = 624, and 22 rows from -336 to 336, both
    // centred on zero. After 40 * 22 = 880 cells the rows start over, so cell 880 lies on cell 0
    // and 2,000 cells overlap up to three deep.
    rect.SetAnchoredPosition({static_cast<float>(i % 40 * 32 - 624), static_cast<float>(i / 40 % 22 * 32 - 336)});
    // Images come first and texts last; the textchange benchmark relies on this when it casts the
    // last drawn graphic to a Text.
    if (i < images) {
      object.AddComponent<engine::Image>().SetSprite(atlas.sprites[static_cast<size_t>(i % 4)]);
    } else {
      object.AddComponent<engine::Text>().SetText("Item " + std::to_string(i));
    }
  }
  engine::FrameLoop::Step(0.02);
  return canvas;
}

void RunFrames() {
  for (int i = 0; i < kFrames; ++i) engine::FrameLoop::Step(0.02);
  engine::Graphics::Finish();
}

/// The canvas's vertices, drawn by hand with one GL call from a program, buffers and texture of its own.
class RawQuads final : public engine::Drawable {
 public:
  RawQuads(const engine::Canvas& canvas, const Atlas& atlas) : canvas_(canvas), atlas_(atlas) {}
  ~RawQuads() override {
    // The GL objects exist only once Draw has run, so an instance that never drew has nothing to
    // delete.
    if (program_) {
      glDeleteProgram(program_);
      glDeleteBuffers(2, buffers_);
      glDeleteVertexArrays(1, &array_);
      glDeleteTextures(1, &texture_);
    }
  }

  void Start() { StartDrawing(engine::DrawStage::Overlay); }
  void Stop() { StopDrawing(); }

  void Collect(engine::DrawQueue& queue) override { queue.Add(*this, {}); }

  void Draw(engine::DrawContext&, int) override {
    // Made here and not in the constructor, so the cost falls in the first frame after Start,
    // which the benchmark runs untimed.
    if (!program_) Make();
    glUseProgram(program_);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The shader divides pixel positions by this size: x = 0 becomes -1 and x = width becomes 1 in
    // clip space.
    glUniform2f(glGetUniformLocation(program_, "u_screen"), static_cast<float>(viewport[2]),
                static_cast<float>(viewport[3]));
    glBindVertexArray(array_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Set on every draw, since whatever drew before may have left other state behind.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
    // Unbound so that a later binding of an element buffer cannot change this array.
    glBindVertexArray(0);
  }

 private:
  void Make() {
    const char* vertex = R"(#version 300 es
      uniform vec2 u_screen;
      layout(location = 0) in vec3 a_position;
      layout(location = 1) in vec4 a_color;
      layout(location = 2) in vec2 a_uv;
      out vec4 v_color;
      out vec2 v_uv;
      void main() {
        v_color = a_color;
        v_uv = a_uv;
        gl_Position = vec4(a_position.xy / u_screen * 2.0 - 1.0, 0.0, 1.0);
      })";
    const char* fragment = R"(#version 300 es
      precision mediump float;
      uniform sampler2D u_texture;
      in vec4 v_color;
      in vec2 v_uv;
      out vec4 color;
      void main() { color = texture(u_texture, v_uv) * v_color; })";
    program_ = glCreateProgram();
    for (const auto& [kind, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
      const GLuint shader = glCreateShader(kind);
      glShaderSource(shader, 1, &source, nullptr);
      glCompileShader(shader);
      glAttachShader(program_, shader);
      // GL only marks an attached shader for deletion; it lives until the program lets go of it,
      // so linking below still works.
      glDeleteShader(shader);
    }
    glLinkProgram(program_);
    // The same vertices as the canvas's, in screen pixels.
    std::vector<engine::DrawVertex> vertices;
    std::vector<uint32_t> indices;
    const engine::Matrix4& model = canvas_.GetTransform().LocalToWorld();
    // Reads the meshes as they stand at the first draw, when the benchmark has already disabled
    // the canvas, so the canvas must still list its graphics then. Later changes to it are not
    // picked up.
    for (const engine::Handle<engine::Graphic>& graphic : const_cast<engine::Canvas&>(canvas_).DrawnGraphics()) {
      // Goes from the graphic to the world, into the canvas and back out. With an invertible
      // canvas transform the last two cancel, leaving world positions, which the vertex shader
      // takes as screen pixels.
      const engine::Matrix4 place =
          model * canvas_.GetTransform().WorldToLocal() * graphic->GetTransform().LocalToWorld();
      // Each mesh numbers its vertices from zero, so its indices shift by the vertices already
      // gathered: after a mesh of 4, index 2 becomes 6.
      const auto first = static_cast<uint32_t>(vertices.size());
      // Taken by value, so placing the vertex leaves the canvas's own mesh unchanged.
      for (engine::DrawVertex vertex : graphic->Mesh().Vertices()) {
        vertex.position = place.MultiplyPoint(vertex.position);
        vertices.push_back(vertex);
      }
      for (const uint32_t index : graphic->Mesh().Indices()) indices.push_back(first + index);
    }
    count_ = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &array_);
    // Bound before the buffers because the array records the element buffer and the attribute
    // pointers set while it is bound; Draw then needs to bind only the array.
    glBindVertexArray(array_);
    glGenBuffers(2, buffers_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(engine::DrawVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(engine::DrawVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(engine::DrawVertex, position)));
    glEnableVertexAttribArray(1);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(engine::DrawVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::DrawVertex, uv0)));
    glBindVertexArray(0);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas_.pixels.data());
    // The default minifying filter needs mipmaps; with the single level uploaded here the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }

  // Held by reference, so the canvas and the atlas must outlive this object up to its first draw.
  const engine::Canvas& canvas_;
  const Atlas& atlas_;
  GLuint program_ = 0;
  GLuint buffers_[2] = {};
  GLuint array_ = 0;
  GLuint texture_ = 0;
  GLsizei count_ = 0;
};

void Headless(engine::Environment& environment) { environment.output = engine::Output::Headless; }

}  // namespace

BENCH(ui, atlas) {
  const bench::Client client(Headless);
  const Atlas atlas;
  engine::Canvas& canvas = FillScreen(atlas, kGraphics);
  // One is taken off, so a canvas that draws everything in a single call reports 0.
  bench::ReportCount("draw calls of 2,000 images of one atlas, beyond one", canvas.DrawCallCount() - 1);
  RawQuads raw(canvas, atlas);
  // The two take turns, each timed whole after a frame to settle, so that a busy machine slows them alike and the
  // switch costs neither.
  double onCanvas = 1e300, straight = 1e300;
  // The fastest of four turns counts for each side; the starting 1e300 loses to any real time.
  for (int turn = 0; turn < 4; ++turn) {
    canvas.SetEnabled(true);
    RunFrames();
    onCanvas = std::min(onCanvas, bench::Time(RunFrames, 3));
    canvas.SetEnabled(false);
    raw.Start();
    RunFrames();
    straight = std::min(straight, bench::Time(RunFrames, 3));
    // Taken out again before the next turn enables the canvas, or the canvas's time would include
    // these quads.
    raw.Stop();
  }
  canvas.SetEnabled(true);
  const bench::Pair time{onCanvas, straight};
  // Both times cover a RunFrames call of kFrames frames, hence the division.
  bench::Report("a frame of 2,000 images on a canvas", {time.figure / kFrames, time.baseline / kFrames}, "s",
                "the same quads sent straight to GL", bench::AtMost(1.2));
}

BENCH(ui, still) {
  const bench::Client client(Headless);
  const Atlas atlas;
  FillScreen(atlas, kGraphics / 2, kGraphics / 2);
  engine::FrameLoop::Step(0.02);
  // These counters are running totals, so the report uses the difference from here.
  const int64_t rebuilt = engine::Canvas::GraphicsRebuilt();
  const int64_t updated = engine::Canvas::CanvasesUpdated();
  // Only the two UI steps run inside the count, so allocations elsewhere in a frame stay out of
  // it.
  const int64_t allocations = bench::Allocations([] {
    for (int i = 0; i < kFrames; ++i) {
      engine::EventSystem::Process();
      engine::CanvasUpdateRegistry::PerformUpdate();
    }
  });
  // One whole frame on top of the 20 updates makes the 21 in the second report.
  engine::FrameLoop::Step(0.02);
  bench::ReportCount("allocations of the UI in 20 frames of a still screen", allocations);
  bench::ReportCount("graphics and canvases rebuilt in 21 frames of a still screen",
                     engine::Canvas::GraphicsRebuilt() - rebuilt + engine::Canvas::CanvasesUpdated() - updated);
}

BENCH(ui, textchange) {
  const bench::Client client;
  const Atlas atlas;
  engine::Canvas& canvas = FillScreen(atlas, kGraphics / 2, kGraphics / 2);
  // A copy, so the baseline marks the same graphics in every round.
  const std::vector<engine::Handle<engine::Graphic>> graphics = canvas.DrawnGraphics();
  engine::Text& text = *engine::Cast<engine::Text>(graphics.back());
  int round = 0;
  const bench::Pair time = bench::TimeBoth(
      [&] {
        // The number differs from the one before on each call, even when 999 wraps to 0, so no
        // call sets the text that is already there.
        text.SetText("Item " + std::to_string(++round % 1000));
        engine::CanvasUpdateRegistry::PerformUpdate();
      },
      [&] {
        for (const engine::Handle<engine::Graphic>& graphic : graphics) graphic->SetVerticesDirty();
        engine::CanvasUpdateRegistry::PerformUpdate();
      });
  bench::Report("changing one text among 2,000 graphics", time, "s", "rebuilding them all", bench::AtMost(0.1));
}
