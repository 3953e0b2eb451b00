/*
 * Forwards sample marks to two static hooks, shared by the whole program and exposed to scripts.
 * Each hook is tested separately, so set both for balanced samples.
 */
#include "sdk/services/QSDKProfilerTools.h"

namespace QSDK {

void QSDKProfilerTools::BeginSample(std::string_view tag) {
  if (OnBeginSample) OnBeginSample(std::string(tag));
}

void QSDKProfilerTools::EndSample() {
  if (OnEndSample) OnEndSample();
}

void QSDKProfilerTools::Reflect(engine::Class<QSDKProfilerTools>& type) {
  type.Static("BeginSample", &QSDKProfilerTools::BeginSample)
      .Static("EndSample", &QSDKProfilerTools::EndSample)
      .StaticField("OnBeginSample", &OnBeginSample)
      .StaticField("OnEndSample", &OnEndSample);
}

}  // namespace QSDK
