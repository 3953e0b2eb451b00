#pragma once

#include <cstdint>

#include "engine/base/Callback.h"
#include "engine/base/Object.h"
#include "sdk/services/Result.h"

// The real-name and anti-addiction services' records, enumerations and callbacks.

namespace QSDK {

enum class RealNameAuthLevel : int32_t { Default = 0, Low = 1, Medium = 2, High = 3 };
enum class RealNameAuthType : int32_t { DeterminedByServer = 0, CanSkipAuth = 2, EnforceAuth = 3 };
enum class AntiAddictionOperation : int32_t {
  Fail = -1,
  Ignore = 0,
  MinorRemind = 1,
  ForceOffline = 2,
  MinorLimit = 3,
  MinorCurfew = 4,
  VisitorLimit = 5,
  VisitorRemind = 6,
  RemindOffline = 7,
  VisitorCurfew = 8,
  MinorLoginTips = 10,
  VisitorLoginTips = 11,
};

class RealNameState : public engine::Record {
 public:
  bool IsVerified = false;
  bool NeedParentVerify = false;
};

class RealNameInfo : public engine::Record {
 public:
  bool IsVerified = false;
  int32_t Age = 0;
  Text RealName;
  Text IdentityNumber;
};

class RealNameAuthResult : public engine::Record {
 public:
  RealNameAuthLevel AuthLevel = RealNameAuthLevel::Default;
  int32_t Age = 0;
  /// So spelled.
  Text AntiAdditionTips;
};

/// Read from the verification event's "code" and "message".
class ComplianceRealNameAuthResult : public engine::Record {
 public:
  int32_t code = 0;
  Text message;
};

/// An anti-addiction decision of the Android side, read from its event's keys of these names.
class AntiAddictionInfo : public engine::Record {
 public:
  AntiAddictionOperation operation = AntiAddictionOperation::Ignore;
  Text message;
  Text loginMessage;
  Text ruleMessage;
};

using FetchRealNameStateDelegate = engine::Action<Ref<Result>, Ref<RealNameState>>;
using FetchRealNameInfoDelegate = engine::Action<Ref<Result>, Ref<RealNameInfo>>;
using ComplianceRealNameAuthResultDelegate = engine::Action<int32_t, Text>;
using ComplianceRealNameAuthEventHandler = engine::Action<Ref<Result>, Ref<RealNameAuthResult>>;
using AntiAddictionStatusEventHandler = engine::Action<Ref<AntiAddictionInfo>>;

void RegisterRealNameRecordTypes();

}  // namespace QSDK
