/*
 * Opens and closes a panel by starting a scale tween on its owner; the completion action travels
 * with the tween, so neither call waits for the animation.
 */
#include "framework/tween/UIAnim.h"

#include "engine/reflect/Class.h"
#include "framework/tween/TweenTool.h"

namespace pz::framework {

namespace {
constexpr float kSeconds = 0.2f;
}

void UIAnimDefault::Open(engine::Action<> openComplete) {
  if (!mOwner) return;
  // Set before the tween starts, so that the panel grows from nothing whatever scale it had.
  mOwner->GetTransform().SetLocalScale({});
  TweenBindGameObject::ScaleTo(mOwner, engine::Vector3::One(), kSeconds, false, true, TweenEaseType::EaseOutBack,
                               std::move(openComplete));
}

void UIAnimDefault::Close(engine::Action<> closeComplete) {
  if (!mOwner) return;
  TweenBindGameObject::ScaleTo(mOwner, {}, kSeconds, false, true, TweenEaseType::EaseOutBack, std::move(closeComplete));
}

void UIAnim::Reflect(engine::Class<UIAnim>& type) {
  type.Field("mOwner", &UIAnim::mOwner).Method("Open", &UIAnim::Open).Method("Close", &UIAnim::Close);
}

void UIAnimDefault::Reflect(engine::Class<UIAnimDefault>&) {}
void UIData::Reflect(engine::Class<UIData>&) {}

}  // namespace pz::framework
