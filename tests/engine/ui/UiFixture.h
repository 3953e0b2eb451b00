#pragma once

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/ClientTest.h"

namespace engine {

/// A client with an overlay canvas over a 400 by 300 screen.
class UiTest : public test::ClientTest {
 protected:
  UiTest() {
    environment.width = 400;
    environment.height = 300;
  }

  void SetUp() override {
    ClientTest::SetUp();
    canvasObject = SceneObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    Step();
  }

  /// A child of `parent` (the canvas when none) with a rectangle of that size at its centre.
  template <class T = RectTransform>
  T& Add(std::string name, Vector2 size = {100, 100}, Handle<SceneObject> parent = nullptr) {
    SceneObject& object =
        SceneObject::Create(std::move(name), parent ? parent->GetTransform() : canvasObject->GetTransform());
    RectTransform& rect = object.GetOrAddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    if constexpr (std::is_same_v<T, RectTransform>) {
      return rect;
    } else {
      return object.AddComponent<T>();
    }
  }

  static RectTransform& RectOf(Component& component) { return *component.GetComponent<RectTransform>(); }

  Handle<SceneObject> canvasObject;
  Handle<Canvas> canvas;
};

}  // namespace engine
