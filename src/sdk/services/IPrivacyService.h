#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Class.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

using PrivacyShownEventHandler = engine::Action<bool>;

/// The privacy service, as the facade `Privacy` gives it: the privacy policy, the publisher's own or a text that the
/// game supplies, and whether the player has agreed to it.
class IPrivacyService : public IService {
 public:
  static void Reflect(engine::Class<IPrivacyService>& type);

  /// Whether the player agreed, each time the policy has been shown.
  engine::Event<bool> PrivacyShownEvent;
  /// False when the Android side gives no answer.
  virtual bool HasAgreePrivacy() = 0;
  /// With a text, even an empty one, that text is shown; with none, the publisher's own policy.
  virtual void ShowPrivacy(const Text& content) = 0;
};

}  // namespace QSDK
