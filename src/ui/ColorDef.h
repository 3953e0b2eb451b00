/*
 * Declares a palette of shared colour constants and one helper that builds a colour from channel
 * values. The constants are static members without initialisers here, so their values come from
 * definitions in a source file. They belong to the class and not to an object, so callers read
 * them as ColorDef::chun_red without creating anything. Being const, they can be read freely once
 * start-up has initialised them, and no order of calls is needed after that.
 */
#pragma once

#include "engine/base/Math.h"

namespace engine {
// Reflect takes its argument by reference only, so this forward declaration is enough for the
// header. A source file that calls methods on the argument needs the full definition of the
// template.
template <class T>
class Class;
}

namespace pz::framework {

/// The game's fixed palette: opaque colours named by pinyin colour words with a family suffix.
class ColorDef {
 public:
  static void Reflect(engine::Class<ColorDef>& type);

  /// From 0-255 channels; alpha stays as it is, from 0 to 1.
  static engine::Color GetColor(float r, float g, float b, float a);

  // These lines only declare. A new colour needs a line here and exactly one definition in a
  // source file, or code that uses it fails to link. A static object in another source file must
  // not read a colour during its own start-up unless the colour is constant-initialised, because
  // the order of dynamic initialisation between source files is not fixed.
  static const engine::Color chun_black;
  static const engine::Color xiangya_black;
  static const engine::Color chun_gray;
  static const engine::Color leng_gray;
  static const engine::Color shiban_gray;
  static const engine::Color nuan_gray;
  static const engine::Color chun_white;
  static const engine::Color gudong_white;
  static const engine::Color tianlan_white;
  static const engine::Color baiyan_white;
  static const engine::Color baixingren_white;
  static const engine::Color cornsilk_white;
  static const engine::Color dankese_white;
  static const engine::Color hua_white;
  static const engine::Color gainsboro_white;
  static const engine::Color ghostwhite_white;
  static const engine::Color milucheng_white;
  static const engine::Color xiangyabai_white;
  static const engine::Color yamase_white;
  static const engine::Color navajowhite_white;
  static const engine::Color oldlace_white;
  static const engine::Color haibeikese_white;
  static const engine::Color xuebai_white;
  static const engine::Color chun_red;
  static const engine::Color zhuan_red;
  // The same first word can occur in several families, so the suffix is part of the identity:
  // ge_red and ge_yellow are separate constants, and so are cheng_red and cheng_yellow.
  static const engine::Color ge_red;
  static const engine::Color shanhu_red;
  static const engine::Color naihuo_red;
  static const engine::Color yindu_red;
  static const engine::Color li_red;
  static const engine::Color fen_red;
  static const engine::Color caomei_red;
  static const engine::Color cheng_red;
  static const engine::Color fanqie_red;
  static const engine::Color ju_red;
  static const engine::Color shen_red;
  static const engine::Color chun_yellow;
  static const engine::Color xiangjiao_yellow;
  static const engine::Color ge_yellow;
  static const engine::Color dougello_yellow;
  static const engine::Color forumgold_yellow;
  static const engine::Color jin_yellow;
  // Stands among the _yellow names without their suffix, so a search for that suffix misses it.
  static const engine::Color chun_jin;
  static const engine::Color huanghua_yellow;
  static const engine::Color gua_yellow;
  static const engine::Color cheng_yellow;
  static const engine::Color gecheng_yellow;
  static const engine::Color huluobo_yellow;
  static const engine::Color ju_yellow;
  static const engine::Color dan_yellow;
  static const engine::Color zong_yellow;
  static const engine::Color mi_yellow;
  static const engine::Color huangtu_yellow;
  static const engine::Color zongtu_yellow;
  static const engine::Color qiaokeli_yellow;
  static const engine::Color rou_yellow;
  static const engine::Color huanghese_yellow;
  static const engine::Color meiguihong_yellow;
  static const engine::Color gongtu_yellow;
  static const engine::Color biaotu_yellow;
  static const engine::Color wuzei_yellow;
  static const engine::Color he_yellow;
  static const engine::Color mazong_yellow;
  static const engine::Color shazong_yellow;
  static const engine::Color zonghe_yellow;
  static const engine::Color chun_blue;
  static const engine::Color gu_blue;
  static const engine::Color dodger_blue;
  static const engine::Color jackie_blue;
  static const engine::Color meng_blue;
  static const engine::Color shen_blue;
  static const engine::Color kongque_blue;
  static const engine::Color tuerqi_blue;
  static const engine::Color qian_blue;
  static const engine::Color jing_blue;
  static const engine::Color shiban_blue;
  static const engine::Color tian_blue;
  static const engine::Color qing_green;
  static const engine::Color tu_green;
  static const engine::Color dianqing_green;
  static const engine::Color bi_green;
  static const engine::Color qinlv_green;
  static const engine::Color chun_green;
  static const engine::Color huang_green;
  static const engine::Color zuan_green;
  static const engine::Color cui_green;
  static const engine::Color senlin_green;
  static const engine::Color caodi_green;
  static const engine::Color suancheng_green;
  static const engine::Color bohe_green;
  static const engine::Color caolv_green;
  static const engine::Color anlv_green;
  static const engine::Color hailv_green;
  static const engine::Color nenlv_green;
  static const engine::Color chun_purple;
  static const engine::Color ziluolan_purple;
  static const engine::Color jason_purple;
  static const engine::Color huzi_purple;
  static const engine::Color danzi_purple;
  static const engine::Color meihong_purple;
  // Has no family suffix, so a search by family does not find it either.
  static const engine::Color yanzi;
};

}  // namespace pz::framework
