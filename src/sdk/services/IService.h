#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/reflect/Class.h"

namespace QSDK {

using engine::Ref;
using engine::Value;

/// What every service class is. The registry keeps services as this and the facades view them as their area's
/// interface.
class IService : public engine::Object {};

// The service types, X(name, value); a member's name is the first half of the registry's key. 41 has no member.
#define QSDK_SERVICE_TYPES(X) \
  X(App, 0)                   \
  X(ABTest, 1)                \
  X(Account, 2)               \
  X(Bulletin, 3)              \
  X(CdKey, 4)                 \
  X(Channel, 5)               \
  X(Download, 6)              \
  X(Emoticon, 7)              \
  X(FriendChain, 8)           \
  X(GPMMonitor, 9)            \
  X(IM, 10)                   \
  X(Location, 11)             \
  X(MediaUpload, 12)          \
  X(Pay, 13)                  \
  X(GameNetDiagnosis, 14)     \
  X(NetExperience, 15)        \
  X(NetMna, 16)               \
  X(NetMpa, 17)               \
  X(GnaClient, 18)            \
  X(AgeGate, 19)              \
  X(AntiAddiction, 20)        \
  X(Cookie, 21)               \
  X(Protocol, 22)             \
  X(Compliance, 23)           \
  X(GameLive, 24)             \
  X(PointsSystem, 25)         \
  X(RecommendContact, 26)     \
  X(Live, 27)                 \
  X(DeepLink, 28)             \
  X(AdSorvin, 29)             \
  X(GameRoom, 30)             \
  X(RealName, 31)             \
  X(Privacy, 32)              \
  X(Push, 33)                 \
  X(Rating, 34)               \
  X(ReactNative, 35)          \
  X(Replay, 36)               \
  X(Report, 37)               \
  X(Role, 38)                 \
  X(Share, 39)                \
  X(System, 40)               \
  X(Voice, 42)                \
  X(RTC, 43)                  \
  X(Webview, 44)              \
  X(Diagnosis, 45)            \
  X(Vantorr, 46)              \
  X(Geas, 47)                 \
  X(Helvarin, 48)             \
  X(Upgrade, 49)              \
  X(Agreement, 50)            \
  X(QRCode, 51)               \
  X(InstallPopup, 52)         \
  X(CloudGame, 53)            \
  X(VideoUpload, 54)

/// The first argument of every service request.
enum class ServiceType : int32_t {
#define QSDK_SERVICE_MEMBER(name, value) name = value,
  QSDK_SERVICE_TYPES(QSDK_SERVICE_MEMBER)
#undef QSDK_SERVICE_MEMBER
};

/// The member's name; the decimal digits of a value without one.
std::string NameOf(ServiceType service);

/// Finds the service for a type and a module.
class IServiceProvider : public engine::Object {
 public:
  virtual Ref<IService> GetService(ServiceType service, std::string_view moduleName) = 0;
};

}  // namespace QSDK
