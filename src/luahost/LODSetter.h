#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

/// Sits on the root of a scene's art and shows the groups of objects that the scene quality level asks for.
///
/// | level     | Lod2 | Lod1 | Lod0 | Lod0Common |
/// | 2         | on   | on   | off  | on         |
/// | 1         | off  | on   | off  | on         |
/// | any other | off  | off  | on   | on         |
class LODSetter : public engine::Component {
 public:
  static void Reflect(engine::Class<LODSetter>& type);

  /// A negative level is the asset loader's scene level.
  void SetLod(int level);
  /// Fills the four lists from the objects below named "lod0", "lod1", "lod2", "lod0_common" or "lod_common", in
  /// any case.
  void GetLOD();
  void ClearLOD();
  /// The level that the first objects of the lists show, or -1.
  int CheckLodLevel() const;
  /// Moves the direct child whose name holds "zd" to x = -1000 and the one whose name holds "pt" to x = 0.
  void SetSceneRoot();

  std::vector<engine::Handle<engine::SceneObject>> Lod2;
  std::vector<engine::Handle<engine::SceneObject>> Lod1;
  std::vector<engine::Handle<engine::SceneObject>> Lod0;
  std::vector<engine::Handle<engine::SceneObject>> Lod0Common;
  engine::Handle<engine::SceneObject> _zdRoot;
  engine::Handle<engine::SceneObject> _ptRoot;

 private:
  void Awake() override { SetLod(-1); }
};
