#include "ui/Module.h"

#include "engine/reflect/Class.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/MeshEffect.h"
#include "ui/Buttons.h"
#include "ui/ColorDef.h"
#include "ui/EmojiText.h"
#include "ui/LoopScrollView.h"
#include "ui/TextFilter.h"
#include "ui/VerticalText.h"

namespace pz::framework {
namespace {

using engine::Register;
using engine::RegisterEnum;

void RegisterLists() {
  using View = LoopScrollView;
  RegisterEnum<View::EVerticalFillOrder>(
      "pz.framework.EVerticalFillOrder",
      {{"TOP_DOWN", View::EVerticalFillOrder::TOP_DOWN}, {"BOTTOM_UP", View::EVerticalFillOrder::BOTTOM_UP}});
  RegisterEnum<View::EDirection>("pz.framework.EDirection", {{"HORIZONTAL", View::EDirection::HORIZONTAL},
                                                             {"VERTICAL", View::EDirection::VERTICAL}});
  RegisterEnum<View::EScrollViewActions>("pz.framework.EScrollViewActions",
                                         {{"INIT_CELL", View::EScrollViewActions::INIT_CELL},
                                          {"UPDATE_CELL", View::EScrollViewActions::UPDATE_CELL},
                                          {"PULL_REFRESH", View::EScrollViewActions::PULL_REFRESH}});
  RegisterEnum<View::ScrollViewTween>("pz.framework.ScrollViewTween",
                                      {{"No", View::ScrollViewTween::No},
                                       {"HORIZONTAL", View::ScrollViewTween::HORIZONTAL},
                                       {"VERTICAL", View::ScrollViewTween::VERTICAL}});
  Register<ScrollViewCell, engine::Component>("pz.framework.ScrollViewCell");
  Register<LoopScrollView, engine::Component>("pz.framework.LoopScrollView");
}

void RegisterText() {
  Register<EmojiText, engine::Text>("EmojiText");
  Register<EmojiTextHelper, engine::Component>("EmojiTextHelper");
  Register<LinkImageText>("LinkImageText");
  Register<VerticalText, engine::BaseMeshEffect>("VerticalText");
  Register<TextFilter, engine::Component>("TextFilter");
  Register<InputController, engine::Component>("InputController");
  Register<ColorDef>("pz.framework.ColorDef");
}

void RegisterGestures() {
  Register<ButtonTrigger, UIEventHandler>("pz.framework.ButtonTrigger");
  Register<ButtonScale, engine::Component>("ButtonScale");
  Register<ButtonController, engine::Component>("ButtonController");
  Register<ButtonAlpha, engine::Component>("ButtonAlpha");
  Register<ChangAn, engine::Component>("ChangAn");
  Register<ScrollRectClick, engine::Component>("ScrollRectClick");
}

}  // namespace

void RegisterToolkitTypes() {
  RegisterLists();
  RegisterText();
  RegisterGestures();
}

}  // namespace pz::framework
