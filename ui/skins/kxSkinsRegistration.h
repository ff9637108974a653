// The built-in skins: one skin painter class per skin, generated from one table, and the units that
// register one painter of each with the painters manager (only when the 2-D graphics library is there).
// A skin's stream is the "KXSKINS" resource named after it; registering reads nothing, the first drawing
// call of a painter loads its skin.
//
// kxSkinsInitializeSkins() brings the skins up after the skin model and the library (kxSkinsCoreInitialize
// and kxSkinsInitialize, which it runs first):
// the built-in skins and the default user skin, each unit once, their shut-downs handed to the units
// loader. kxSkinsFinalizeSkins() runs those shut-downs now.
#pragma once

#include "ui/skins/kxSkinsPainter.h"

// The built-in skins, by the class part of the painter's name (TkxSkin<part>Painter), which is also the
// skin's name and its resource's name.
#define KX_BUILT_IN_SKINS(X)                                                                                 \
  X(Black)                                                                                                   \
  X(Blue)                                                                                                    \
  X(Blueprint)                                                                                               \
  X(Caramel)                                                                                                 \
  X(Coffee)                                                                                                  \
  X(Darkroom)                                                                                                \
  X(DarkSide)                                                                                                \
  X(FernhollowDarkStyle)                                                                                     \
  X(FernhollowStyle)                                                                                         \
  X(Foggy)                                                                                                   \
  X(GlassOceans)                                                                                             \
  X(HighContrast)                                                                                            \
  X(iMaginary)                                                                                               \
  X(Lilian)                                                                                                  \
  X(LiquidSky)                                                                                               \
  X(LondonLiquidSky)                                                                                         \
  X(McSkin)                                                                                                  \
  X(Metropolis)                                                                                              \
  X(MetropolisDark)                                                                                          \
  X(MoneyTwins)                                                                                              \
  X(Office2007Black)                                                                                         \
  X(Office2007Blue)                                                                                          \
  X(Office2007Green)                                                                                         \
  X(Office2007Pink)                                                                                          \
  X(Office2007Silver)                                                                                        \
  X(Office2010Black)                                                                                         \
  X(Office2010Blue)                                                                                          \
  X(Office2010Silver)                                                                                        \
  X(Office2013DarkGray)                                                                                      \
  X(Office2013LightGray)                                                                                     \
  X(Office2013White)                                                                                         \
  X(Office2016Colorful)                                                                                      \
  X(Office2016Dark)                                                                                          \
  X(Pumpkin)                                                                                                 \
  X(Seven)                                                                                                   \
  X(SevenClassic)                                                                                            \
  X(Sharp)                                                                                                   \
  X(SharpPlus)                                                                                               \
  X(Silver)                                                                                                  \
  X(Springtime)                                                                                              \
  X(Stardust)                                                                                                \
  X(Summer2008)                                                                                              \
  X(TheAsphaltWorld)                                                                                         \
  X(Valentine)                                                                                               \
  X(VisualStudio2013Blue)                                                                                    \
  X(VisualStudio2013Dark)                                                                                    \
  X(VisualStudio2013Light)                                                                                   \
  X(VS2010)                                                                                                  \
  X(Whiteprint)                                                                                              \
  X(Xmas2008Blue)

// The painter of one built-in skin: its name is a constant, so listing the painters loads no skin.
#define KX_DECLARE_SKIN_PAINTER(Part)                                                                        \
  class TkxSkin##Part##Painter : public TkxSkinLookAndFeelPainter {                                          \
    KX_CLASS(TkxSkin##Part##Painter, TkxSkinLookAndFeelPainter)                                              \
   public:                                                                                                   \
    String LookAndFeelName() override { return u## #Part; }                                                  \
  };
KX_BUILT_IN_SKINS(KX_DECLARE_SKIN_PAINTER)
#undef KX_DECLARE_SKIN_PAINTER

// One row of the table of built-in skins: the skin's name and its painter class.
struct TkxBuiltInSkin {
  const char16_t* Name;
  TClass PainterClass;
};
constexpr Integer kxBuiltInSkinCount = 50;
extern const TkxBuiltInSkin kxBuiltInSkins[kxBuiltInSkinCount];

// The built-in skins' unit: creates one painter per row (with the program's module) and registers it,
// only while the 2-D graphics library is available and the painters manager exists; unregisters them.
void kxSkinsRegisterBuiltInPainters();
void kxSkinsUnregisterBuiltInPainters();

void kxSkinsInitializeSkins();
void kxSkinsFinalizeSkins();
