// The filtering popup's "No matches found" panel (its size from the font, and its picture) and the
// filtering helper's search edit.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/gxTextEdit.h"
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

// ---------------------------------------------------------------------------------------------------
// The filtering helper's search edit

namespace {

// Records what the search edit hands on.
class TTestFilteringHelper : public TkxCustomIncrementalFilteringHelper {
  KX_CLASS(TTestFilteringHelper, TkxCustomIncrementalFilteringHelper)
 public:
  std::vector<Word> KeysDown;
  String KeysPressed;
  std::vector<Integer> WheelDeltas;
  Integer Changes = 0;
  Integer ButtonsDrawn = 0;

 protected:
  TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() override {
    return gxLookAndFeelPaintersManager()->GetPainter(lfsStandard);
  }
  void SearchEditKeyDown(TObject*, Word& Key, TShiftState) override { KeysDown.push_back(Key); }
  void SearchEditKeyPress(TObject*, Char& Key) override { KeysPressed += Key; }
  void SearchEditMouseWheel(TObject*, TShiftState, Integer WheelDelta, const TPoint&,
                            bool& Handled) override {
    WheelDeltas.push_back(WheelDelta);
    Handled = true;
  }
  void SearchEditValueChanged(TObject*) override { ++Changes; }
  void DrawSearchEditButton(TgxCustomEditViewInfo* AViewInfo, TgxCanvas* ACanvas,
                            TgxEditButtonViewInfo* AButtonViewInfo, bool& AHandled) override {
    if (ACanvas) ++ButtonsDrawn;
    Inherited::DrawSearchEditButton(AViewInfo, ACanvas, AButtonViewInfo, AHandled);
  }
};

class TkxCustomIncrementalFilteringHelperTest : public edittest::EditFixture {
 protected:
  void SetUp() override {
    EditFixture::SetUp();
    gxTextEditUnitInitialize();
    Helper = New<TTestFilteringHelper>();
  }
  void TearDown() override {
    // The helper owns its search edit, wherever it is placed.
    FreeObject(Helper);
    EditFixture::TearDown();
  }
  TTestFilteringHelper* Helper = nullptr;
};

} // namespace

// The search edit is made on first use; what the user types, the keys, the wheel and each change of
// its text reach the helper, and its button shows the painter's search glyph.
TEST_F(TkxCustomIncrementalFilteringHelperTest, SearchEditHandsItsEventsOn) {
  EXPECT_FALSE(Helper->HasSearchEdit());
  EXPECT_EQ(Helper->GetSearchText(), u"");
  TgxCustomTextEdit* AEdit = Helper->SearchEdit();
  EXPECT_EQ(Helper->SearchEdit(), AEdit);
  ASSERT_EQ(AEdit->Properties()->Buttons()->Count(), 1);
  EXPECT_EQ(AEdit->Properties()->Buttons()->Items(0)->Kind(), bkGlyph);
  AEdit->SetBoundsRect(Bounds(20, 20, 160, 21));
  AEdit->SetParent(Form);
  ShowForm();
  AEdit->SetFocus();
  Pump();
  EXPECT_GT(Helper->ButtonsDrawn, 0);
  // The glyph: dark pixels on the light button.
  const TRect AButton = AEdit->ViewInfo()->ButtonsInfo[0]->Bounds;
  Integer ADark = 0;
  for (Integer Y = AButton.Top; Y < AButton.Bottom; ++Y)
    for (Integer X = AButton.Left; X < AButton.Right; ++X)
      ADark += GetGValue(KxHeadlessWindowPixel(AEdit->Handle(), X, Y)) < 0x80;
  EXPECT_GT(ADark, 10);
  Type(u"de");
  EXPECT_EQ(Helper->KeysPressed, u"de");
  EXPECT_EQ(Helper->Changes, 2);
  EXPECT_EQ(Helper->GetSearchText(), u"de");
  Key(VK_DOWN);
  EXPECT_EQ(Helper->KeysDown.back(), VK_DOWN);
  const TPoint P = ScreenOf(AEdit, 10, 10);
  KxHeadlessWheel(P.X, P.Y, -120);
  Pump();
  EXPECT_EQ(Helper->WheelDeltas, std::vector<Integer>{-120});
}
