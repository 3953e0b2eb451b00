#pragma once

#include <optional>
#include <string>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"

/// Opens a page in the SDK's web view, for the scripts. The callback hears "Webview exit." when the user leaves
/// it; a page that fails to show is silent, but for a missing parameter, which is logged.
class RXSDKWeb {
 public:
  static void Reflect(engine::Class<RXSDKWeb>& type);

  static void openWeb(const std::optional<std::string>& url, engine::Action<std::string> callback);
};

/// Shows the SDK's own rating dialog with the game's texts, for the scripts.
class AppRatingController {
 public:
  static void Reflect(engine::Class<AppRatingController>& type);

  /// The callback hears the code of each click on the dialog's feedback button.
  static void OnShowDefaultBtnClick(const std::optional<std::string>& title,
                                    const std::optional<std::string>& secondTitle,
                                    const std::optional<std::string>& positiveButtonText,
                                    const std::optional<std::string>& negativeButtonText,
                                    engine::Action<int32_t> callBack);
};
