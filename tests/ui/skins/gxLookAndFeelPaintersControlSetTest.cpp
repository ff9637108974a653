// The control set drawn side by side by the Flat, Standard, UltraFlat, Office 11 and native painters, the
// native set again at 144 dpi, and the native painter without visual styles drawing exactly what the
// Standard painter draws.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/UxTheme.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/skins/ControlSet.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

using paintertest::ScopedDpi;
using paintertest::ScopedVisualStyles;
using paintertest::Surface;

constexpr Integer kMargin = 8; // around the sheet and between the columns, at 96 dpi

class PainterControlSet : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitialize();
    // Another test of this binary may have taken a standard painter away; a name still registered keeps
    // its painter.
    RegisterStandardLookAndFeelPainters();
    // The radio images take their body colours from the registered painters when they are built; an
    // earlier test may have built them before any painter was registered.
    RadioButtonImageList()->Reset();
    Font->SetName(u"Tahoma");
    Font->SetSize(8);
  }

  static TgxCustomLookAndFeelPainter* Painter(const String& AName) {
    TgxCustomLookAndFeelPainter* APainter = nullptr;
    gxLookAndFeelPaintersManager()->GetPainter(AName, APainter);
    return APainter;
  }

  // A sheet of the sets of the painters named, side by side under their names, the row names at the left.
  Surface Sheet(std::initializer_list<const char16_t*> ANames) {
    const Integer M = gxGetValueCurrentDPI(kMargin), ATitle = gxGetValueCurrentDPI(20);
    const TSize ASet = controlset::ControlSetSize();
    const Integer ACount = static_cast<Integer>(ANames.size());
    Surface S(M + controlset::LabelColumnWidth() + ACount * (ASet.cx + M), M + ATitle + ASet.cy + M,
              clBtnFace);
    TgxCanvas* C = S.Canvas();
    controlset::DrawControlSetLabels(C, TPoint(M, M + ATitle), Font.get());
    Integer X = M + controlset::LabelColumnWidth();
    for (const char16_t* AName : ANames) {
      TgxCustomLookAndFeelPainter* APainter = Painter(AName);
      EXPECT_NE(APainter, nullptr) << "no painter named " << StringToUTF8(AName);
      if (!APainter) continue;
      C->Font()->Assign(Font.get());
      C->Font()->SetStyle(TFontStyles{fsBold});
      C->Brush()->SetStyle(bsClear);
      C->DrawTexT(AName, TRect(X, M, X + ASet.cx, M + ATitle), gxtfLeft | gxtfVCenter | gxtfSingleLine);
      controlset::DrawControlSet(APainter, C, TPoint(X, M + ATitle), Font.get());
      X += ASet.cx + M;
    }
    return S;
  }

  TOwned<TFont> Font = MakeOwned<TFont>();
};

TEST_F(PainterControlSet, GoldenEveryPainterSideBySide) {
  ScopedVisualStyles AStyles(true);
  const Surface S = Sheet({u"Flat", u"Standard", u"UltraFlat", u"Office11", u"Native"});
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersControlSet_painters.png"));
}

TEST_F(PainterControlSet, GoldenNativeAt144Dpi) {
  ScopedVisualStyles AStyles(true);
  ScopedDpi ADpi(144);
  const Surface S = Sheet({u"Native"});
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersControlSet_native144.png"));
}

// Without visual styles the native painter's operations that fall back draw what the Standard painter
// draws, pixel for pixel, at either resolution. Rows left out hold operations that draw their own way
// whatever the setting.
TEST_F(PainterControlSet, NativeWithoutVisualStylesDrawsAsStandard) {
  const std::set<String> kOwnWay = {
      u"Headers",         // the sorting marks: the base's arrows in the button-shadow colour
      u"Track bars",      // range thumbs: the regular thumb with ticks on both sides
      u"Splitters",       // none drawn
      u"Month headers",   // every border, the last one without a right neighbour
      u"Clocks",          // the modern clock
      u"Breadcrumb",      // the background colour, delimiter glyphs and the drop-down button
      u"Toggle switches", // the track's own colours and frame
  };
  ScopedVisualStyles AStyles(false);
  for (const int ADpiValue : {96, 144}) {
    ScopedDpi ADpi(ADpiValue);
    const TSize ASize = controlset::ControlSetSize();
    Surface ANative(ASize.cx, ASize.cy, clBtnFace), AStandard(ASize.cx, ASize.cy, clBtnFace);
    controlset::DrawControlSet(Painter(u"Native"), ANative.Canvas(), TPoint(0, 0), Font.get());
    controlset::DrawControlSet(Painter(u"Standard"), AStandard.Canvas(), TPoint(0, 0), Font.get());
    std::set<String> ALeftOut;
    for (const controlset::TControlSetRow& ARow : controlset::ControlSetRows()) {
      if (kOwnWay.count(ARow.Name)) {
        ALeftOut.insert(ARow.Name);
        continue;
      }
      Integer ADiffering = 0;
      std::string AFirst;
      for (Integer Y = ARow.Bounds.Top; Y < ARow.Bounds.Bottom; ++Y)
        for (Integer X = ARow.Bounds.Left; X < ARow.Bounds.Right; ++X)
          if (ANative.Pixel(X, Y) != AStandard.Pixel(X, Y) && ADiffering++ == 0)
            AFirst = " first at (" + std::to_string(X) + ", " + std::to_string(Y) + ")";
      EXPECT_EQ(ADiffering, 0) << StringToUTF8(ARow.Name) << " at " << ADpiValue << " dpi" << AFirst;
    }
    EXPECT_EQ(ALeftOut, kOwnWay); // each name is a row of the set
  }
}

} // namespace
