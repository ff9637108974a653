// The filtering popup's "No matches found" panel: its size from the font, and its picture.
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/kxIncrementalFiltering.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

class TkxCustomIncrementalFilteringPopupWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitialize();
    Popup = New<TkxCustomIncrementalFilteringPopupWindow>(static_cast<TWinControl*>(nullptr));
    Popup->Style()->LookAndFeel()->SetKind(lfStandard);
    Popup->Style()->LookAndFeel()->SetNativeStyle(false);
    Popup->SetShowSearchInfoPanel(true);
    ViewInfo()->UpdateStyle(Popup->Style());
  }
  void TearDown() override { FreeObject(Popup); }
  TkxCustomIncrementalFilteringPopupWindowViewInfo* ViewInfo() const { return Popup->ViewInfo(); }

  TkxCustomIncrementalFilteringPopupWindow* Popup = nullptr;
};

} // namespace

// The panel is as high as the font's text plus 8 unless a height is set, and as wide as its text plus 4
// on each side, so a larger font makes it larger.
TEST_F(TkxCustomIncrementalFilteringPopupWindowTest, PanelSizeFollowsTheFont) {
  EXPECT_TRUE(ViewInfo()->ShowSearchInfoPanel);
  Integer APrevWidth = 0;
  for (Integer ASize : {8, 14}) {
    SCOPED_TRACE(ASize);
    Popup->Style()->Font()->SetSize(ASize);
    ViewInfo()->UpdateStyle(Popup->Style());
    TFont* AFont = ViewInfo()->Font;
    ViewInfo()->SearchInfoPanelHeight = 0;
    EXPECT_EQ(ViewInfo()->GetSearchInfoPanelHeight(), gxTextHeight(AFont) + 8);
    ViewInfo()->SearchInfoPanelHeight = 30;
    EXPECT_EQ(ViewInfo()->GetSearchInfoPanelHeight(), 30);
    const Integer AWidth = ViewInfo()->GetSearchInfoPanelWidth();
    EXPECT_EQ(AWidth, gxTextWidth(AFont, u"No matches found") + 8);
    EXPECT_GT(AWidth, APrevWidth);
    APrevWidth = AWidth;
  }
}

// The panel in the window-content colour with its text 4 pixels in from the left, centred vertically,
// in the window-content text colour; nothing is drawn outside the panel.
TEST_F(TkxCustomIncrementalFilteringPopupWindowTest, NoMatchesPanelGolden) {
  paintertest::Surface ASurface(140, 32, clWindow);
  const Integer AHeight = ViewInfo()->GetSearchInfoPanelHeight();
  ViewInfo()->SearchInfoPanelBounds = Bounds(4, 4, ViewInfo()->GetSearchInfoPanelWidth() + 20, AHeight);
  ViewInfo()->DrawSearchInfoPanel(ASurface.Canvas());
  EXPECT_EQ(ASurface.Pixel(2, 2), ColorToRGB(clWindow));
  EXPECT_EQ(ASurface.Pixel(5, 5), ColorToRGB(clBtnFace));
  EXPECT_GT(ASurface.Count(ColorToRGB(clBtnText), ViewInfo()->SearchInfoPanelBounds), 0);
  EXPECT_TRUE(kxtest::MatchesGolden(ASurface.Image(), "filtering_no_matches_panel.png"));
}
