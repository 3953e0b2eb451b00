#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace pz::framework {

/// Debug lines for rectangles and dots in the world.
class DebugEx {
 public:
  static void Reflect(engine::Class<DebugEx>& type);

  /// The rectangle moved by the position's x and y, its edges at depth z = the position's z; for one frame when
  /// `duration` is 0.
  static void DebugDrawRect(engine::Vector3 position, engine::Rect rect, engine::Color color, float duration = 0);
  /// A square of side `size` centred on the position.
  static void DebugDrawDot(engine::Vector3 position, float size, engine::Color color, float duration = 0);
};

class GizmoUtils {
 public:
  static void Reflect(engine::Class<GizmoUtils>& type);

  static constexpr float kPixels = 80;
  /// The world size that shows as 80 pixels at `position` through the main camera; 20 without one.
  static float GetGizmoSize(engine::Vector3 position);
};

/// Shows the frame rate over scaled time, every `fpsByDeltatime` seconds.
class FPSSetting : public engine::Component {
 public:
  static void Reflect(engine::Class<FPSSetting>& type);

  engine::Handle<engine::Text> showText;
  float fpsByDeltatime = 1.5f;
  float passedTime = 0;
  int frameCount = 0;
  float realTimeFps = 0;

  /// Asks the engine for 60 frames a second.
  void SetFPS();
  /// Cut toward zero to `digits` decimals.
  static float LimitNum(float number, int digits);

 private:
  void Update() override;
};

/// Shows "F : " and the smoothed frame rate in the text beside it, every `refreshFrameTime` seconds.
class FrameUI : public engine::Component {
 public:
  static void Reflect(engine::Class<FrameUI>& type);

  engine::Handle<engine::Text> m_frameText;
  float refreshFrameTime = 1;
  float curFrameTime = 0;

 private:
  void Awake() override;
  void Update() override;
};

/// A label for the object list of the editor; the client only keeps it.
class HierarchyViewText : public engine::Component {
 public:
  static void Reflect(engine::Class<HierarchyViewText>& type);

  std::string txt;
  engine::Color color{1, 0, 0, 1};
};

/// Logs each pending layout rebuild, frame after frame, to find what keeps remaking the UI's meshes.
class CheckBatchMesh : public engine::Component {
 public:
  static void Reflect(engine::Class<CheckBatchMesh>& type);

 private:
  void Update() override;
};

/// Space saves what `cropCamera` sees, at `TexSize`, as a PNG under the data folder's art output folder.
class CropPicture : public engine::Component {
 public:
  static void Reflect(engine::Class<CropPicture>& type);

  static constexpr const char* kArtFolder = "ArtOutput";

  engine::Handle<engine::Camera> cropCamera;
  engine::Vector2Int TexSize{512, 512};
  engine::Ref<engine::RenderTexture> renderTexture;
  engine::Ref<engine::Texture> texture2D;

  /// Saves the picture now; the file's path.
  std::string Capture();

 private:
  void Start() override;
  void Update() override;
};

}  // namespace pz::framework
