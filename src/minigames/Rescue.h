#pragma once

#include <string>
#include <vector>

#include "engine/physics/ContactListener.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/util/ComponentSingleton.h"

namespace engine {
class Camera;
class LineRenderer;
class PolygonCollider2D;
class RectTransform;
class Rigidbody2D;
}  // namespace engine

namespace pz::framework {
class LuaBehaviour;
}

namespace minigames {

class Timer;
class DogHead;

enum class gameStage { Wait = 0, DramLine = 1, InGame = 2, GameOver = 3 };
enum class LineType { Mesh = 0, Render = 1 };

/// The dog rescue: one stroke drawn across the play area becomes a solid body, then the dog falls and bees fly at
/// it while a countdown runs. A bee or a wall on the dog loses the run ("game_over_" and the dog's name); the
/// countdown's end wins it ("game_over_successu").
class HelpDogManager final : public pz::framework::ComponentSingleton<HelpDogManager> {
 public:
  static void Reflect(engine::Class<HelpDogManager>& type);

  void initTime(int time);
  void initBeeNum(int beenum) { beeNums = beenum; }
  void startGame();
  void Game_End() { GameOver(true, "successu"); }
  void GameOver(bool isSuccessu, const std::string& reason);

  int game_time = 10;
  engine::Handle<Timer> timer;
  engine::Handle<pz::framework::LuaBehaviour> luaBehaviour;
  gameStage now_stage = gameStage::Wait;
  int beeNums = 6;
  engine::Handle<DogHead> _dogHead;

 private:
  // Its own wake: it neither claims the singleton nor outlives the scene; Instance finds it on demand.
  void Awake() override;
  engine::Routine StartTimerAtFrameEnd();
};

/// A stroke: the line the player draws, which becomes a body when the drawing ends.
class LineBase : public engine::MaskableGraphic {
 public:
  static void Reflect(engine::Class<LineBase>& type);

  virtual void InitLine() {}
  virtual void AddPoint(engine::Vector3 /*point*/) {}
  virtual void ClearPoint() {}
  virtual void StartGame() {}

 protected:
  void OnPopulateMesh(engine::VertexHelper& mesh) override;
};

/// A stroke drawn as a UI mesh, its collider one triangle path per corner triple.
class LineByMesh final : public LineBase {
 public:
  static void Reflect(engine::Class<LineByMesh>& type);

  void InitLine() override;
  void AddPoint(engine::Vector3 point) override;
  void ClearPoint() override;
  void StartGame() override;
  /// Builds the mesh and the collider paths from the points.
  void Build(engine::VertexHelper& mesh);

  engine::Color lineColor = engine::Color::White();
  float lineThickness = 5;
  engine::Handle<engine::Rigidbody2D> rig;
  std::vector<engine::Vector2> points;
  engine::Handle<engine::PolygonCollider2D> pCollider;
  std::vector<engine::Vector2> cPahtPoint;

 protected:
  void OnPopulateMesh(engine::VertexHelper& mesh) override { Build(mesh); }

 private:
  void Start() override;
};

/// A stroke drawn by the engine's line strip, wiped when it reaches 400 points.
class LineByRenderer final : public LineBase {
 public:
  static void Reflect(engine::Class<LineByRenderer>& type);
  static constexpr int kMostPoints = 400;

  void InitLine() override;
  void AddPoint(engine::Vector3 point) override;
  void ClearPoint() override;
  void StartGame() override;
  /// The stroke's outline: down one side and back up the other.
  std::vector<engine::Vector2> Outline() const;

  engine::Color lineColor = engine::Color::White();
  float lineThickness = 1;
  engine::Handle<engine::LineRenderer> line;
  engine::Handle<engine::Rigidbody2D> rig;
  std::vector<engine::Vector3> points;
  engine::Handle<engine::PolygonCollider2D> pCollider;
  std::vector<engine::Vector2> pColliderPath;

 private:
  void Start() override;
};

/// The play area's drag input, drawn into the stroke.
class DrawLine final : public engine::Component,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
 public:
  static void Reflect(engine::Class<DrawLine>& type);

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void ClearPoint();

  engine::Handle<LineBase> curline;
  engine::Vector3 lastPoint;
  bool inArea = true;
  float thresholdTwoPoints = 0.2f;
  engine::Handle<engine::Camera> camera_main;
  engine::Handle<engine::SceneObject> cube;
  LineType lineType = LineType::Mesh;

 private:
  void Start() override;
};

/// The hive: releases its bees over `interval` seconds, at random gaps.
class Cellular final : public engine::Component {
 public:
  static void Reflect(engine::Class<Cellular>& type);

  void StartGame();

  engine::Handle<engine::Transform> spawnPos;
  engine::Handle<engine::SceneObject> beePre;
  float launchForce = 13500;
  std::string dogTag = "Dog";
  int beesCount = 5;
  float interval = 3;

 private:
  engine::Routine Release(std::vector<int> weights);
};

/// A bee: flies straight at the nearest dog.
class Bee final : public engine::Component {
 public:
  static void Reflect(engine::Class<Bee>& type);

  const std::vector<engine::Handle<DogHead>>& dogHead();
  void SetDogHead(std::vector<engine::Handle<DogHead>> dogs) { dog = std::move(dogs); }

  std::string dogTag = "Dog";
  std::vector<engine::Handle<DogHead>> dog;
  float speed = 1500;
  engine::Handle<engine::Rigidbody2D> rig;
  float impactForce = 55000;
  engine::Handle<DogHead> tager_dog;
  engine::Handle<engine::RectTransform> Rect;
  float current_speed = 0;
  engine::Vector2 dir;

 private:
  void Awake() override;
  void Update() override;
  bool found_ = false;
};

/// The dog: falls once the game starts; a bee or a wall on it loses the run.
class DogHead final : public engine::Component, public engine::ContactListener {
 public:
  static void Reflect(engine::Class<DogHead>& type);

  void setDogDravity();
  void setDogDravityisFalse();
  void OnCollisionEnter2D(engine::Collider2D& other) override;

  engine::Handle<engine::Rigidbody2D> rigidbody2D;
  engine::Handle<engine::RectTransform> Rect;

 private:
  void Awake() override;
};

/// An aid while laying out a level: in the editor it outlines the polygon through `points`, closing it from the last
/// back to the first; a missing point leaves out its two sides.
class LineObjMgr final : public engine::Component {
 public:
  static void Reflect(engine::Class<LineObjMgr>& type);

  std::vector<engine::Handle<engine::Transform>> points;
  engine::Color line_Color = engine::Color::White();

 private:
  void Update() override;
};

}  // namespace minigames
