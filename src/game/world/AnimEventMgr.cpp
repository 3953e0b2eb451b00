/*
 * Runs the callback set for each animation event, if there is one; the callback for the end may
 * destroy this component, so that is checked before its object is switched off.
 */
#include "game/world/AnimEventMgr.h"

#include "engine/reflect/Class.h"

namespace vesk {

void AnimEventMgr::Reflect(engine::Class<AnimEventMgr>& type) {
  type.Field("screenBlack", &AnimEventMgr::screenBlack)
      .Field("animOver", &AnimEventMgr::animOver)
      .Method("ScreenBlack", &AnimEventMgr::ScreenBlack)
      .Method("AnimOver", &AnimEventMgr::AnimOver);
}

void AnimEventMgr::ScreenBlack() {
  if (screenBlack) screenBlack();
}

void AnimEventMgr::AnimOver() {
  if (animOver) animOver();
  if (!IsDestroyed()) GetSceneObject().SetActive(false);
}

}  // namespace vesk
