// The bevel: auto size of lines to the painter's thickness, the exchange of width and height when a line
// turns, no auto size when aligned to the client; and a sheet of every shape in both styles under the
// standard, flat, ultra-flat and Office 11 painters and skin "Foggy".
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "ui/controls/gxBevel.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

// Exercises the bevel control on the fixture's 400 x 300 form, which starts each test hidden and
// under the standard look. One test changes shape, bounds and alignment with auto size on and
// reads the resulting width and height without showing the form. The other fills the form with a
// grid of small bevels, shows it once and compares one cropped picture with the stored one.
class TkxBevelTest : public controlstest::ControlFormFixture {
 protected:
  TkxBevelTest() : ControlFormFixture(400, 300, clBtnFace) {}
  TkxBevel* MakeBevel(const TRect& R, TkxBevelShape AShape) {
    auto* ABevel = New<TkxBevel>(Form);
    ABevel->SetBoundsRect(R);
    ABevel->SetShape(AShape);
    ABevel->SetParent(Form);
    return ABevel;
  }
};

TEST_F(TkxBevelTest, AutoSizeOfLines) {
  // A top line runs across, so its thickness is the cy of the painter's minimal size. The bevel
  // has no look of its own here and follows the root, which SetUp set to standard.
  const Integer AThickness =
      gxLookAndFeelPaintersManager()->GetPainter(lfsStandard)->GetBevelMinimalShapeSize(kxbsLineTop).cy;
  TkxBevel* ABevel = MakeBevel(Bounds(10, 10, 120, 30), kxbsLineTop);
  ABevel->SetAutoSize(true);
  EXPECT_EQ(ABevel->Height(), AThickness);
  EXPECT_EQ(ABevel->Width(), 120);

  ABevel->SetShape(kxbsLineLeft);
  EXPECT_EQ(ABevel->Width(), AThickness) << "the line turned: width and height exchanged";
  EXPECT_EQ(ABevel->Height(), 120);

  ABevel->SetShape(kxbsBox);
  ABevel->SetBounds(10, 10, 60, 40);
  EXPECT_EQ(ABevel->Width(), 60) << "boxes do not size themselves";
  EXPECT_EQ(ABevel->Height(), 40);

  struct Case {
    TkxBevelShape Shape;
    TAlign Align;
    // True when one dimension must end up equal to the line's thickness.
    bool Sized;
  };
  // A line shrinks only if its alignment leaves its thickness free: a right line under alRight may
  // narrow, while a top line under alLeft keeps its width of 60.
  const Case kCases[] = {{kxbsLineBottom, alNone, true},       {kxbsLineCenteredVert, alTop, true},
                         {kxbsLineTop, alLeft, false},         {kxbsLineRight, alRight, true},
                         {kxbsLineCenteredHorz, alTop, false}, {kxbsLineTop, alClient, false},
                         {kxbsLineLeft, alClient, false},      {kxbsFrame, alNone, false}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Shape << " " << C.Align);
    TkxBevel* ALine = MakeBevel(Bounds(200, 200, 60, 40), C.Shape);
    ALine->SetAlign(C.Align);
    ALine->SetAutoSize(true);
    const bool ASized = ALine->Width() == AThickness || ALine->Height() == AThickness;
    EXPECT_EQ(ASized, C.Sized);
    // Freed so that an aligned bevel does not take room from the next case's.
    FreeObject(ALine);
  }
}

TEST_F(TkxBevelTest, GoldenSheet) {
  const TkxBevelShape kShapes[] = {kxbsBox,      kxbsFrame,     kxbsLineTop,          kxbsLineBottom,
                                   kxbsLineLeft, kxbsLineRight, kxbsLineCenteredHorz, kxbsLineCenteredVert,
                                   kxbsNone};
  struct Look {
    TgxLookAndFeelKind Kind;
    const char16_t* Skin;
  };
  const Look kLooks[] = {{lfStandard, nullptr},
                         {lfFlat, nullptr},
                         {lfUltraFlat, nullptr},
                         {lfOffice11, nullptr},
                         {lfStandard, u"Foggy"}};
  Integer ARow = 0;
  for (const Look& L : kLooks) {
    for (TkxBevelStyle AStyle : {kxbsLowered, kxbsRaised}) {
      Integer ACol = 0;
      for (TkxBevelShape AShape : kShapes) {
        // Cells are 28 pixels apart with 22-pixel bevels, leaving gaps of 6: column 8 starts at 6
        // + 8 * 28 = 230 and ends at 252.
        TkxBevel* ABevel = MakeBevel(Bounds(6 + ACol * 28, 6 + ARow * 28, 22, 22), AShape);
        ABevel->SetStyle(AStyle);
        // The look is set on the bevel itself, not the root, so all five looks fit in one picture.
        ABevel->LookAndFeel()->SetKind(L.Kind);
        if (L.Skin) ABevel->LookAndFeel()->SetSkinName(L.Skin);
        ++ACol;
      }
      ++ARow;
    }
  }
  ShowForm();
  // Five looks in two styles leave ARow at 10, so the crop is 258 x 286 and stays inside the form.
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(9 * 28 + 6, ARow * 28 + 6), "bevel_sheet.png"));
}

} // namespace
