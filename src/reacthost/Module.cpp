#include "reacthost/Module.h"

#include "engine/reflect/Class.h"
#include "reacthost/runtime/CSReflection.h"
#include "reacthost/runtime/Common.h"
#include "reacthost/runtime/GameInteraction.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/HostModules.h"
#include "reacthost/runtime/PageTelemetry.h"
#include "reacthost/runtime/PublisherSdk.h"
#include "reacthost/runtime/RHConfig.h"
#include "reacthost/runtime/TimerModule.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/runtime/dev/DevModules.h"
#include "reacthost/views/BaseViewManager.h"
#include "reacthost/views/IPointerEvent.h"
#include "reacthost/views/ReactView.h"
#include "reacthost/views/UiManagerModule.h"
#include "reacthost/views/animated/HostAnimatedModule.h"
#include "reacthost/views/widgets/ReactButton.h"
#include "reacthost/views/widgets/ReactImage.h"
#include "reacthost/views/widgets/ReactInputField.h"
#include "reacthost/views/widgets/ReactPicker.h"
#include "reacthost/views/widgets/ReactPrefabTmp.h"
#include "reacthost/views/widgets/ReactScrollView.h"
#include "reacthost/views/widgets/ReactSlider.h"
#include "reacthost/views/widgets/ReactText.h"
#include "reacthost/views/widgets/ReactToggle.h"
#include "reacthost/views/widgets/ReactTouchableWithoutFeedback.h"
#include "reacthost/views/widgets/ReactVideo.h"
#include "reacthost/views/widgets/ReactViewShot.h"
#include "reacthost/views/widgets/ReactViewWithOtherParent.h"

namespace reacthost {

void RegisterReactHostTypes() {
  engine::Register<RHConfig>("reacthost.RHConfig");
  engine::Register<Callback>("reacthost.Callback");
  engine::Register<Promise>("reacthost.Promise");
  engine::Register<ReflectedType>("reacthost.ReflectedType");
  engine::Register<SimpleHostModule>("reacthost.SimpleHostModule");
  engine::Register<TimerModule, SimpleHostModule>("reacthost.TimerModule");
  engine::Register<DeviceInfoModule, SimpleHostModule>("reacthost.DeviceInfoModule");
  engine::Register<ExceptionsManagerModule, SimpleHostModule>("reacthost.ExceptionsManagerModule");
  engine::Register<AsyncStorage, SimpleHostModule>("reacthost.AsyncStorage");
  engine::Register<GameUIEffect, SimpleHostModule>("reacthost.GameUIEffect");
  engine::Register<Common, SimpleHostModule>("reacthost.Common");
  engine::Register<WebSocketModule, SimpleHostModule>("reacthost.WebSocketModule");
  engine::Register<LogBoxModule, SimpleHostModule>("reacthost.LogBoxModule");
  engine::Register<NetworkingModule, SimpleHostModule>("reacthost.NetworkingModule");
  engine::Register<SourceCodeModule, SimpleHostModule>("reacthost.SourceCodeModule");
  engine::Register<DevSettingsModule, SimpleHostModule>("reacthost.DevSettingsModule");
  engine::Register<WatchParentGo, engine::Component>("reacthost.WatchParentGo");
  engine::Register<StaticCommonScript, engine::Component>("reacthost.StaticCommonScript");
  engine::Register<ScriptToOpenNewPage, engine::Component>("reacthost.ScriptToOpenNewPage");
  engine::Register<UiManagerModule, SimpleHostModule>("reacthost.UiManagerModule");
  engine::Register<BaseViewManager, SimpleHostModule>("reacthost.BaseViewManager");
  engine::Register<ReactViewManager, BaseViewManager>("reacthost.ReactViewManager");
  engine::Register<IPointerEvent, engine::Component>("reacthost.IPointerEvent");
  engine::Register<ReactBaseTextManager, BaseViewManager>("reacthost.ReactBaseTextManager");
  engine::Register<ReactTextManager, ReactBaseTextManager>("reacthost.ReactTextManager");
  engine::Register<ExperimentalReactRichTextManager, ReactBaseTextManager>(
      "reacthost.ExperimentalReactRichTextManager");
  engine::Register<ReactRawTextManager, BaseViewManager>("reacthost.ReactRawTextManager");
  engine::Register<ReactImageManager, BaseViewManager>("reacthost.ReactImageManager");
  engine::Register<ReactImageScreenShotManager, BaseViewManager>("reacthost.ReactImageScreenShotManager");
  engine::Register<LoadScript, engine::Component>("reacthost.LoadScript");
  engine::Register<ReactButtonManager, BaseViewManager>("reacthost.ReactButtonManager");
  engine::Register<ScrollViewHandler, engine::Component>("reacthost.ScrollViewHandler");
  engine::Register<ReactScrollViewManager, BaseViewManager>("reacthost.ReactScrollViewManager");
  engine::Register<ReactScrollViewContentManager, BaseViewManager>("reacthost.ReactScrollViewContentManager");
  engine::Register<ReactPrefabTmpManager, BaseViewManager>("reacthost.ReactPrefabTmpManager");
  engine::Register<BorderMatHandler, engine::Component>("reacthost.BorderMatHandler");
  engine::Register<ReactTouchableWithoutFeedbackManager, BaseViewManager>(
      "reacthost.ReactTouchableWithoutFeedbackManager");
  engine::Register<ReactViewWithOtherParentManager, BaseViewManager>("reacthost.ReactViewWithOtherParentManager");
  engine::Register<HostAnimatedModule, SimpleHostModule>("reacthost.HostAnimatedModule");
  engine::Register<ReactSliderManager, BaseViewManager>("reacthost.ReactSliderManager");
  engine::Register<ReactSliderFillManager, BaseViewManager>("reacthost.ReactSliderFillManager");
  engine::Register<ReactSliderHandlerManager, BaseViewManager>("reacthost.ReactSliderHandlerManager");
  engine::Register<ReactToggleManager, BaseViewManager>("reacthost.ReactToggleManager");
  engine::Register<ReactPickerManager, BaseViewManager>("reacthost.ReactPickerManager");
  engine::Register<ReactInputFieldManager, BaseViewManager>("reacthost.ReactInputFieldManager");
  engine::Register<ReactViewShotManager, BaseViewManager>("reacthost.ReactViewShotManager");
  engine::Register<ReactVideoManager, BaseViewManager>("reacthost.ReactVideoManager");
  engine::Register<VideoEventHelper, engine::Component>("reacthost.VideoEventHelper");
}

void InstallReactHost() {
  InfoAndErrorReporter::Use(&PageTelemetry::Instance());
  UsePublisherSdk();
}

}  // namespace reacthost
