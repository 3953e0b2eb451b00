#pragma once

#include <optional>
#include <string>
#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/services/IRatingService.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

/// Asks the player to rate the app, through the client layer's rating module.
class RatingService final : public IRatingService {
 public:
  void ShowDefaultPraiseView(const engine::Ref<DefaultPraiseViewElement>& element, ClickFeedbackDelegate callback,
                             bool isServeJudge) override;
  void ShowCustomPraiseView(OnShowCustomViewDelegate callback, bool isServeJudge) override;
  engine::Ref<ICustomPraiseViewHandler> GetCustomPraiseViewHandler() override { return _handler; }

 private:
  engine::Ref<ICustomPraiseViewHandler> _handler = engine::New<CustomPraiseViewHandler>();
};

/// Registers the service for scripts, with its records and enumerations.
void RegisterRatingTypes();

}  // namespace QSDK
