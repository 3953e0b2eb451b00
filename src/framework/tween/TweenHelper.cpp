/*
 * Steps the running tweens and keeps idle ones by class for reuse. Leaving the running list does
 * not put an item into the pool; that takes a call to ReturnItem.
 */
#include "framework/tween/TweenHelper.h"

#include "engine/base/Log.h"
#include "engine/reflect/Class.h"

namespace pz::framework {

void TweenItemPool::ReturnItem(engine::Ref<TweenItem> item) {
  if (!item) return;
  const TweenItem& object = *item;
  // The reference makes typeid give the object's real class, the key under which GetItem looks and
  // on which its cast relies.
  const std::type_index kind = typeid(object);
  itemPool[kind].push_back(std::move(item));
}

void TweenHelper::Init() {
  mPool = {};
  tweenItems.clear();
}

void TweenHelper::AddItem(engine::Ref<TweenItem> item) {
  if (item) tweenItems.push_back(std::move(item));
}

void TweenHelper::Update() {
  bool anyLeaving = false;
  for (size_t i = tweenItems.size(); i-- > 0;) {
    if (i >= tweenItems.size()) continue;  // a completion action cleared the list
    TweenItem* item = tweenItems[i].Get();
    if (!item->finish) {
      // A completion action may clear the list, and this reference keeps the item alive until its
      // Update returns.
      const engine::Ref<TweenItem> keep = tweenItems[i];
      engine::LogFailures([&] { item->Update(); });
    } else if (!item->isLoop || item->killed_) {
      item->leaving_ = true;
      anyLeaving = true;
    }
  }
  if (anyLeaving) std::erase_if(tweenItems, [](const engine::Ref<TweenItem>& item) { return item->leaving_; });
}

// Items are only marked here; the next Update removes them.
void TweenHelper::KillAll() {
  for (size_t i = tweenItems.size(); i-- > 0;) {
    if (i < tweenItems.size()) tweenItems[i]->Kill();
  }
}

void TweenHelper::Reflect(engine::Class<TweenHelper>& type) {
  type.Method("Update", &TweenHelper::Update)
      .Method("SetUnScale", &TweenHelper::SetUnScale)
      .Method("KillAll", &TweenHelper::KillAll)
      .Property("Count", &TweenHelper::Count);
}

}  // namespace pz::framework
