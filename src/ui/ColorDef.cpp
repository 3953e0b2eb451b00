/*
 * Holds a fixed palette of opaque colours and makes both the palette and a colour builder
 * available through reflection. The constants are written as 0 to 255 channels and turned into the
 * engine's 0 to 1 floats by Rgb, while GetColor does the same scaling for values known only at run
 * time and takes an alpha too. Reflect then registers each constant under its own identifier.
 * Nothing here changes after start-up, so the colours can be read in any order and from any place.
 */
#include "ui/ColorDef.h"

#include "engine/reflect/Class.h"

namespace pz::framework {
namespace {

// Scales each channel by 1/255, so 0 becomes 0, 128 becomes about 0.502 and 255 becomes exactly 1;
// alpha is fixed at 1. Channels are not clamped, so arguments have to stay within 0 to 255. Being
// constexpr, it lets the constants below be initialised before any dynamic initialisation runs, so
// static objects in other sources can read them during their own construction.
constexpr engine::Color Rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

}  // namespace

// The suffix groups the names, but the numbers decide what is drawn: several entries below lie
// outside the hue that their suffix suggests. Check the channels before choosing a colour by its
// name.
const engine::Color ColorDef::chun_black = Rgb(0, 0, 0);
const engine::Color ColorDef::xiangya_black = Rgb(41, 36, 33);
// Equal channels make a neutral grey, here 192 / 255, about 0.753 each.
const engine::Color ColorDef::chun_gray = Rgb(192, 192, 192);
// Red matches nuan_gray at 128, but green and blue are higher, 138 and 135 against 128 and 105, so
// this grey looks cooler.
const engine::Color ColorDef::leng_gray = Rgb(128, 138, 135);
// Shares its prefix with shiban_blue, which is a clearly different colour (106, 90, 205), so the
// suffix is a needed part of the name.
const engine::Color ColorDef::shiban_gray = Rgb(112, 128, 105);
const engine::Color ColorDef::nuan_gray = Rgb(128, 128, 105);
const engine::Color ColorDef::chun_white = Rgb(255, 255, 255);
const engine::Color ColorDef::gudong_white = Rgb(250, 235, 215);
// Differs from baiyan_white by 5 in red alone, about 0.02 after scaling, which is hardly visible
// on screen.
const engine::Color ColorDef::tianlan_white = Rgb(240, 255, 255);
const engine::Color ColorDef::baiyan_white = Rgb(245, 255, 255);
const engine::Color ColorDef::baixingren_white = Rgb(255, 235, 205);
const engine::Color ColorDef::cornsilk_white = Rgb(255, 248, 220);
const engine::Color ColorDef::dankese_white = Rgb(252, 230, 201);
// Has the red and green of xuebai_white; blue is 240 instead of 250, which makes it slightly
// warmer.
const engine::Color ColorDef::hua_white = Rgb(255, 250, 240);
// A neutral light grey of about 0.863 in each channel, clearly darker than chun_white when the two
// are side by side.
const engine::Color ColorDef::gainsboro_white = Rgb(220, 220, 220);
const engine::Color ColorDef::ghostwhite_white = Rgb(248, 248, 255);
const engine::Color ColorDef::milucheng_white = Rgb(240, 255, 240);
const engine::Color ColorDef::xiangyabai_white = Rgb(250, 255, 240);
const engine::Color ColorDef::yamase_white = Rgb(250, 240, 230);
const engine::Color ColorDef::navajowhite_white = Rgb(255, 222, 173);
const engine::Color ColorDef::oldlace_white = Rgb(253, 245, 230);
const engine::Color ColorDef::haibeikese_white = Rgb(255, 245, 238);
const engine::Color ColorDef::xuebai_white = Rgb(255, 250, 250);
const engine::Color ColorDef::chun_red = Rgb(255, 0, 0);
// Green is well above blue, 102 against 31, so this shows as a brown.
const engine::Color ColorDef::zhuan_red = Rgb(156, 102, 31);
const engine::Color ColorDef::ge_red = Rgb(227, 23, 13);
const engine::Color ColorDef::shanhu_red = Rgb(255, 127, 80);
const engine::Color ColorDef::naihuo_red = Rgb(178, 34, 34);
const engine::Color ColorDef::yindu_red = Rgb(176, 23, 31);
const engine::Color ColorDef::li_red = Rgb(176, 48, 96);
const engine::Color ColorDef::fen_red = Rgb(255, 192, 203);
const engine::Color ColorDef::caomei_red = Rgb(135, 38, 87);
const engine::Color ColorDef::cheng_red = Rgb(250, 128, 114);
const engine::Color ColorDef::fanqie_red = Rgb(255, 99, 71);
const engine::Color ColorDef::ju_red = Rgb(255, 69, 0);
// Red and blue are full and green is zero, so this draws magenta.
const engine::Color ColorDef::shen_red = Rgb(255, 0, 255);
const engine::Color ColorDef::chun_yellow = Rgb(255, 255, 0);
const engine::Color ColorDef::xiangjiao_yellow = Rgb(227, 207, 87);
const engine::Color ColorDef::ge_yellow = Rgb(255, 153, 18);
const engine::Color ColorDef::dougello_yellow = Rgb(235, 142, 85);
const engine::Color ColorDef::forumgold_yellow = Rgb(255, 227, 132);
const engine::Color ColorDef::jin_yellow = Rgb(255, 215, 0);
// Has no colour suffix, like yanzi at the end of the palette, so code that builds a name from a
// prefix and a suffix does not reach it. It scales to about (0.992, 0.678, 0.016).
const engine::Color ColorDef::chun_jin = Rgb(253, 173, 4);
const engine::Color ColorDef::huanghua_yellow = Rgb(218, 165, 105);
const engine::Color ColorDef::gua_yellow = Rgb(227, 168, 105);
// An orange that differs from gecheng_yellow by 3 in blue alone, about 0.012 after scaling. The
// two are separate entries, so changing one leaves the other as it is.
const engine::Color ColorDef::cheng_yellow = Rgb(255, 97, 0);
const engine::Color ColorDef::gecheng_yellow = Rgb(255, 97, 3);
const engine::Color ColorDef::huluobo_yellow = Rgb(237, 145, 33);
const engine::Color ColorDef::ju_yellow = Rgb(255, 128, 0);
const engine::Color ColorDef::dan_yellow = Rgb(245, 222, 179);
// Green and blue are equal and low, 42 against a red of 128, which gives a dark reddish brown.
const engine::Color ColorDef::zong_yellow = Rgb(128, 42, 42);
const engine::Color ColorDef::mi_yellow = Rgb(163, 148, 128);
const engine::Color ColorDef::huangtu_yellow = Rgb(138, 54, 15);
const engine::Color ColorDef::zongtu_yellow = Rgb(135, 51, 36);
const engine::Color ColorDef::qiaokeli_yellow = Rgb(210, 105, 30);
const engine::Color ColorDef::rou_yellow = Rgb(255, 125, 64);
const engine::Color ColorDef::huanghese_yellow = Rgb(240, 230, 140);
// Green and blue are equal at 143 under a red of 188, so this is a muted pink.
const engine::Color ColorDef::meiguihong_yellow = Rgb(188, 143, 143);
const engine::Color ColorDef::gongtu_yellow = Rgb(199, 97, 20);
const engine::Color ColorDef::biaotu_yellow = Rgb(115, 74, 18);
const engine::Color ColorDef::wuzei_yellow = Rgb(94, 38, 18);
const engine::Color ColorDef::he_yellow = Rgb(160, 82, 45);
const engine::Color ColorDef::mazong_yellow = Rgb(139, 69, 19);
const engine::Color ColorDef::shazong_yellow = Rgb(244, 164, 96);
const engine::Color ColorDef::zonghe_yellow = Rgb(210, 180, 140);
const engine::Color ColorDef::chun_blue = Rgb(0, 0, 255);
const engine::Color ColorDef::gu_blue = Rgb(61, 89, 171);
const engine::Color ColorDef::dodger_blue = Rgb(30, 144, 255);
const engine::Color ColorDef::jackie_blue = Rgb(11, 23, 70);
// Green is slightly above blue, 168 against 158, with almost no red: a teal.
const engine::Color ColorDef::meng_blue = Rgb(3, 168, 158);
const engine::Color ColorDef::shen_blue = Rgb(25, 25, 112);
const engine::Color ColorDef::kongque_blue = Rgb(51, 161, 201);
// Green leads blue, 199 against 140, so this looks more green than blue.
const engine::Color ColorDef::tuerqi_blue = Rgb(0, 199, 140);
const engine::Color ColorDef::qian_blue = Rgb(176, 224, 230);
const engine::Color ColorDef::jing_blue = Rgb(65, 105, 225);
const engine::Color ColorDef::shiban_blue = Rgb(106, 90, 205);
const engine::Color ColorDef::tian_blue = Rgb(135, 206, 235);
// Green and blue are both full and red is zero, so this draws cyan.
const engine::Color ColorDef::qing_green = Rgb(0, 255, 255);
const engine::Color ColorDef::tu_green = Rgb(56, 94, 15);
// Blue is the strongest channel, 84 against 46 and 8, so this shows as a very dark blue.
const engine::Color ColorDef::dianqing_green = Rgb(8, 46, 84);
const engine::Color ColorDef::bi_green = Rgb(127, 255, 212);
const engine::Color ColorDef::qinlv_green = Rgb(64, 224, 208);
const engine::Color ColorDef::chun_green = Rgb(0, 255, 0);
// Close to caodi_green (124, 252, 0), which is 3 lower in both red and green.
const engine::Color ColorDef::huang_green = Rgb(127, 255, 0);
const engine::Color ColorDef::zuan_green = Rgb(61, 145, 64);
const engine::Color ColorDef::cui_green = Rgb(0, 201, 87);
const engine::Color ColorDef::senlin_green = Rgb(34, 139, 34);
const engine::Color ColorDef::caodi_green = Rgb(124, 252, 0);
const engine::Color ColorDef::suancheng_green = Rgb(50, 205, 50);
const engine::Color ColorDef::bohe_green = Rgb(189, 252, 201);
const engine::Color ColorDef::caolv_green = Rgb(107, 142, 35);
const engine::Color ColorDef::anlv_green = Rgb(48, 128, 20);
const engine::Color ColorDef::hailv_green = Rgb(46, 139, 87);
const engine::Color ColorDef::nenlv_green = Rgb(0, 255, 127);
// Blue is the strongest channel here at 240 and red is 160; further down the group, danzi_purple
// has red above blue and meihong_purple has the two equal.
const engine::Color ColorDef::chun_purple = Rgb(160, 32, 240);
const engine::Color ColorDef::ziluolan_purple = Rgb(138, 43, 226);
const engine::Color ColorDef::jason_purple = Rgb(160, 102, 211);
const engine::Color ColorDef::huzi_purple = Rgb(153, 51, 250);
const engine::Color ColorDef::danzi_purple = Rgb(218, 112, 214);
const engine::Color ColorDef::meihong_purple = Rgb(221, 160, 221);
// Red 251 and blue 214 with almost no green make a strong pink. It belongs to no suffix group.
const engine::Color ColorDef::yanzi = Rgb(251, 4, 214);

// Takes red, green and blue from 0 to 255 but alpha from 0 to 1, and passes alpha on undivided:
// (255, 128, 0, 0.5) gives about (1, 0.502, 0, 0.5). An alpha of 255 would stay 255, as nothing is
// clamped here. With alpha 1 and the same channels the result equals that of Rgb.
engine::Color ColorDef::GetColor(float r, float g, float b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// The strings are the names by which reflection finds the colours, and they are typed separately
// from the identifiers. Renaming a constant therefore means changing its string too, or
// deliberately keeping the old one for those who look it up. A new constant needs its own entry
// here besides its definition above, otherwise C++ code can use it but a lookup by name cannot
// find it. The entries follow the order of the definitions, which makes the two lists easy to
// compare.
void ColorDef::Reflect(engine::Class<ColorDef>& type) {
  type.Static("GetColor", &ColorDef::GetColor)
      .StaticField("chun_black", &ColorDef::chun_black)
      .StaticField("xiangya_black", &ColorDef::xiangya_black)
      .StaticField("chun_gray", &ColorDef::chun_gray)
      .StaticField("leng_gray", &ColorDef::leng_gray)
      .StaticField("shiban_gray", &ColorDef::shiban_gray)
      .StaticField("nuan_gray", &ColorDef::nuan_gray)
      .StaticField("chun_white", &ColorDef::chun_white)
      .StaticField("gudong_white", &ColorDef::gudong_white)
      .StaticField("tianlan_white", &ColorDef::tianlan_white)
      .StaticField("baiyan_white", &ColorDef::baiyan_white)
      .StaticField("baixingren_white", &ColorDef::baixingren_white)
      .StaticField("cornsilk_white", &ColorDef::cornsilk_white)
      .StaticField("dankese_white", &ColorDef::dankese_white)
      .StaticField("hua_white", &ColorDef::hua_white)
      .StaticField("gainsboro_white", &ColorDef::gainsboro_white)
      .StaticField("ghostwhite_white", &ColorDef::ghostwhite_white)
      .StaticField("milucheng_white", &ColorDef::milucheng_white)
      .StaticField("xiangyabai_white", &ColorDef::xiangyabai_white)
      .StaticField("yamase_white", &ColorDef::yamase_white)
      .StaticField("navajowhite_white", &ColorDef::navajowhite_white)
      .StaticField("oldlace_white", &ColorDef::oldlace_white)
      .StaticField("haibeikese_white", &ColorDef::haibeikese_white)
      .StaticField("xuebai_white", &ColorDef::xuebai_white)
      .StaticField("chun_red", &ColorDef::chun_red)
      .StaticField("zhuan_red", &ColorDef::zhuan_red)
      .StaticField("ge_red", &ColorDef::ge_red)
      .StaticField("shanhu_red", &ColorDef::shanhu_red)
      .StaticField("naihuo_red", &ColorDef::naihuo_red)
      .StaticField("yindu_red", &ColorDef::yindu_red)
      .StaticField("li_red", &ColorDef::li_red)
      .StaticField("fen_red", &ColorDef::fen_red)
      .StaticField("caomei_red", &ColorDef::caomei_red)
      .StaticField("cheng_red", &ColorDef::cheng_red)
      .StaticField("fanqie_red", &ColorDef::fanqie_red)
      .StaticField("ju_red", &ColorDef::ju_red)
      .StaticField("shen_red", &ColorDef::shen_red)
      .StaticField("chun_yellow", &ColorDef::chun_yellow)
      .StaticField("xiangjiao_yellow", &ColorDef::xiangjiao_yellow)
      .StaticField("ge_yellow", &ColorDef::ge_yellow)
      .StaticField("dougello_yellow", &ColorDef::dougello_yellow)
      .StaticField("forumgold_yellow", &ColorDef::forumgold_yellow)
      .StaticField("jin_yellow", &ColorDef::jin_yellow)
      .StaticField("chun_jin", &ColorDef::chun_jin)
      .StaticField("huanghua_yellow", &ColorDef::huanghua_yellow)
      .StaticField("gua_yellow", &ColorDef::gua_yellow)
      .StaticField("cheng_yellow", &ColorDef::cheng_yellow)
      .StaticField("gecheng_yellow", &ColorDef::gecheng_yellow)
      .StaticField("huluobo_yellow", &ColorDef::huluobo_yellow)
      .StaticField("ju_yellow", &ColorDef::ju_yellow)
      .StaticField("dan_yellow", &ColorDef::dan_yellow)
      .StaticField("zong_yellow", &ColorDef::zong_yellow)
      .StaticField("mi_yellow", &ColorDef::mi_yellow)
      .StaticField("huangtu_yellow", &ColorDef::huangtu_yellow)
      .StaticField("zongtu_yellow", &ColorDef::zongtu_yellow)
      .StaticField("qiaokeli_yellow", &ColorDef::qiaokeli_yellow)
      .StaticField("rou_yellow", &ColorDef::rou_yellow)
      .StaticField("huanghese_yellow", &ColorDef::huanghese_yellow)
      .StaticField("meiguihong_yellow", &ColorDef::meiguihong_yellow)
      .StaticField("gongtu_yellow", &ColorDef::gongtu_yellow)
      .StaticField("biaotu_yellow", &ColorDef::biaotu_yellow)
      .StaticField("wuzei_yellow", &ColorDef::wuzei_yellow)
      .StaticField("he_yellow", &ColorDef::he_yellow)
      .StaticField("mazong_yellow", &ColorDef::mazong_yellow)
      .StaticField("shazong_yellow", &ColorDef::shazong_yellow)
      .StaticField("zonghe_yellow", &ColorDef::zonghe_yellow)
      .StaticField("chun_blue", &ColorDef::chun_blue)
      .StaticField("gu_blue", &ColorDef::gu_blue)
      .StaticField("dodger_blue", &ColorDef::dodger_blue)
      .StaticField("jackie_blue", &ColorDef::jackie_blue)
      .StaticField("meng_blue", &ColorDef::meng_blue)
      .StaticField("shen_blue", &ColorDef::shen_blue)
      .StaticField("kongque_blue", &ColorDef::kongque_blue)
      .StaticField("tuerqi_blue", &ColorDef::tuerqi_blue)
      .StaticField("qian_blue", &ColorDef::qian_blue)
      .StaticField("jing_blue", &ColorDef::jing_blue)
      .StaticField("shiban_blue", &ColorDef::shiban_blue)
      .StaticField("tian_blue", &ColorDef::tian_blue)
      .StaticField("qing_green", &ColorDef::qing_green)
      .StaticField("tu_green", &ColorDef::tu_green)
      .StaticField("dianqing_green", &ColorDef::dianqing_green)
      .StaticField("bi_green", &ColorDef::bi_green)
      .StaticField("qinlv_green", &ColorDef::qinlv_green)
      .StaticField("chun_green", &ColorDef::chun_green)
      .StaticField("huang_green", &ColorDef::huang_green)
      .StaticField("zuan_green", &ColorDef::zuan_green)
      .StaticField("cui_green", &ColorDef::cui_green)
      .StaticField("senlin_green", &ColorDef::senlin_green)
      .StaticField("caodi_green", &ColorDef::caodi_green)
      .StaticField("suancheng_green", &ColorDef::suancheng_green)
      .StaticField("bohe_green", &ColorDef::bohe_green)
      .StaticField("caolv_green", &ColorDef::caolv_green)
      .StaticField("anlv_green", &ColorDef::anlv_green)
      .StaticField("hailv_green", &ColorDef::hailv_green)
      .StaticField("nenlv_green", &ColorDef::nenlv_green)
      .StaticField("chun_purple", &ColorDef::chun_purple)
      .StaticField("ziluolan_purple", &ColorDef::ziluolan_purple)
      .StaticField("jason_purple", &ColorDef::jason_purple)
      .StaticField("huzi_purple", &ColorDef::huzi_purple)
      .StaticField("danzi_purple", &ColorDef::danzi_purple)
      .StaticField("meihong_purple", &ColorDef::meihong_purple)
      .StaticField("yanzi", &ColorDef::yanzi);
}

}  // namespace pz::framework
