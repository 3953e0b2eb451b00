#pragma once

#include <optional>
#include <string>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

/// The texts of the Android side's own praise dialog.
class DefaultPraiseViewElement : public engine::Record {
 public:
  static void Reflect(engine::Class<DefaultPraiseViewElement>& type);

  std::optional<std::string> Title;
  std::optional<std::string> SecondTitle;
  std::optional<std::string> PositiveButtonText;
  std::optional<std::string> NegativeButtonText;
};

/// What the player pressed in a dialog that the game draws itself. Each sends one message and waits for nothing.
class ICustomPraiseViewHandler : public engine::Object {
 public:
  virtual void OnFeedbackButtonClicked() = 0;
  virtual void OnCancelButtonClicked() = 0;
  virtual void OnPraiseButtonClicked() = 0;
};

class CustomPraiseViewHandler final : public ICustomPraiseViewHandler {
 public:
  void OnFeedbackButtonClicked() override;
  void OnCancelButtonClicked() override;
  void OnPraiseButtonClicked() override;
};

using ClickFeedbackDelegate = engine::Action<engine::Ref<Result>>;
using OnShowCustomViewDelegate = engine::Action<engine::Ref<Result>>;

class IRatingService : public IService {
 public:
  static void Reflect(engine::Class<IRatingService>& type);

  /// The Android side shows its dialog with these texts; the delegate hears each click on its feedback button.
  virtual void ShowDefaultPraiseView(const engine::Ref<DefaultPraiseViewElement>& element,
                                     ClickFeedbackDelegate callback, bool isServeJudge) = 0;
  /// The delegate hears each time the game is to show its own dialog, whose buttons it then reports through
  /// GetCustomPraiseViewHandler. Only the latest delegate of each kind hears anything.
  virtual void ShowCustomPraiseView(OnShowCustomViewDelegate callback, bool isServeJudge) = 0;
  virtual engine::Ref<ICustomPraiseViewHandler> GetCustomPraiseViewHandler() = 0;
};

}  // namespace QSDK
