#include "sdk/services/ErrorCode.h"

namespace QSDK {
namespace {

#define QSDK_NAMED_CODE(name, value) ErrorCode::Named{#name, value},
constexpr ErrorCode::Named kCodes[] = {QSDK_ERROR_CODES(QSDK_NAMED_CODE)};
#undef QSDK_NAMED_CODE

}  // namespace

std::span<const ErrorCode::Named> ErrorCode::All() { return kCodes; }

void ErrorCode::Reflect(engine::Class<ErrorCode>& type) {
  for (const Named& code : kCodes) type.Constant(code.name, code.value);
}

}  // namespace QSDK
