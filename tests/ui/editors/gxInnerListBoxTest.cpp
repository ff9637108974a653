// The inner list box in a container on the headless display: type-ahead on the fake clock, the layer's
// scroll bars following the native ones (not while redraw is off), the wheel, the size grip in the
// painter's colour, and a picture with both bars and the grip.
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/StdWindowClasses.h"
#include "platform/window/WinUser.h"
#include "tests/support/GoldenImage.h"
#include "ui/editors/gxContainer.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/gxInnerListBox.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// An inner list box with a horizontal native bar too (as a list wider than its window has), that
// counts the synchronisations of the layer's bars made while redraw is on.
class TTestInnerListBox : public TgxCustomInnerListBox {
  KX_CLASS(TTestInnerListBox, TgxCustomInnerListBox)
 public:
  Integer Synchronisations = 0;
  void SetExternalScrollBarsParameters() override {
    if (!IsRedrawLocked()) ++Synchronisations;
    TgxCustomInnerListBox::SetExternalScrollBarsParameters();
  }

 protected:
  void CreateParams(TCreateParams& Params) override {
    TgxCustomInnerListBox::CreateParams(Params);
    Params.Style |= WS_HSCROLL;
  }
};

class TgxCustomInnerListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    Clock.Advance(10000);
    kxSkinsInitialize();
    KxHeadlessMouseMove(2, 2);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetColor(clWhite);
    Form->SetBoundsRect(Bounds(100, 100, 240, 160));
    Form->Show();
    Container = New<TgxContainer>(Form);
    Container->Style()->LookAndFeel()->SetKind(lfStandard);
    Container->Style()->LookAndFeel()->SetNativeStyle(false);
    Container->Style()->SetBorderStyle(cbsSingle);
    Container->SetBoundsRect(Bounds(10, 10, 160, 110));
    Container->SetParent(Form);
    ListBox = New<TTestInnerListBox>(Container);
    ListBox->SetParent(Container);
    Container->SetInnerControl(ListBox);
    Container->ShortRefreshContainer(false);
    Pump();
  }
  void TearDown() override {
    FreeObject(Form);
    Pump();
    SetClock(nullptr);
  }
  static void Pump() { Application->ProcessMessages(); }
  void AddItems(Integer ACount) {
    for (Integer I = 0; I < ACount; ++I)
      ListBox->Items()->Add(u"Item " + IntToStr(I));
  }
  void Type(Char AKey) { ListBox->Perform(WM_CHAR, static_cast<WPARAM>(AKey), static_cast<LPARAM>(0)); }
  void Wheel(Integer ADelta) {
    ListBox->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(ADelta))),
                     static_cast<LPARAM>(0));
  }
  // Both native bars with a range, so that both of the layer's bars show.
  void ShowBothBars() {
    AddItems(30);
    SCROLLINFO Info{};
    Info.cbSize = sizeof(Info);
    Info.fMask = SIF_ALL;
    Info.nMax = 299;
    Info.nPage = 100;
    SetScrollInfo(ListBox->Handle(), SB_HORZ, &Info, TRUE);
    ListBox->Perform(LB_SETHORIZONTALEXTENT, 300, static_cast<LPARAM>(0));
    Pump();
  }

  TFakeClock Clock;
  TForm* Form = nullptr;
  TgxContainer* Container = nullptr;
  TTestInnerListBox* ListBox = nullptr;
};

// Typing within AutoCompleteDelay extends the prefix; a longer pause starts a new one; Backspace takes
// the last letter back, and an empty prefix selects the first item. The keys do not reach the native
// list's own one-letter search.
TEST_F(TgxCustomInnerListBoxTest, TypeAheadOnTheClock) {
  for (const char16_t* S : {u"Alpha", u"Beta", u"Bravo", u"Charlie", u"Delta", u"Dora"})
    ListBox->Items()->Add(S);
  ASSERT_EQ(ListBox->AutoCompleteDelay(), 500u);
  struct Step {
    Integer Wait;
    Char Key;
    const char16_t* Filter;
    Integer ItemIndex;
  };
  const Step ASteps[] = {
      {0, u'b', u"b", 1},
      {100, u'r', u"br", 2},
      {499, u'a', u"bra", 2},
      {500, u'd', u"d", 4},
      {10, u'o', u"do", 5},
      {10, u'x', u"dox", 5},
      {10, Char(VK_BACK), u"do", 5},
      {10, Char(VK_BACK), u"d", 4},
      {10, Char(VK_BACK), u"", 0},
      {600, u'c', u"c", 3},
  };
  for (const Step& S : ASteps) {
    SCOPED_TRACE(StringToUTF8(S.Filter));
    Clock.Advance(S.Wait);
    Type(S.Key);
    EXPECT_EQ(ListBox->AutoCompleteFilter(), String(S.Filter));
    EXPECT_EQ(ListBox->ItemIndex(), S.ItemIndex);
  }
}

// Items added while redraw is off move no bar; switching redraw on synchronises the bars once.
TEST_F(TgxCustomInnerListBoxTest, RedrawOffHoldsTheBarsUntilItComesBack) {
  ASSERT_TRUE(UsegxScrollBars());
  ListBox->Perform(WM_SETREDRAW, 0, static_cast<LPARAM>(0));
  ListBox->Synchronisations = 0;
  AddItems(40);
  ListBox->SetTopIndex(10);
  EXPECT_EQ(ListBox->Synchronisations, 0);
  EXPECT_FALSE(ListBox->VScrollBar()->Visible());
  EXPECT_EQ(ListBox->VScrollBar()->Max(), 100) << "untouched defaults";

  ListBox->Perform(WM_SETREDRAW, 1, static_cast<LPARAM>(0));
  EXPECT_EQ(ListBox->Synchronisations, 1);
  EXPECT_TRUE(ListBox->VScrollBar()->Visible());
  EXPECT_EQ(ListBox->VScrollBar()->Max(), 39);
  EXPECT_EQ(ListBox->VScrollBar()->Position(), 10);
}

// A list filled while its form is hidden (as a form's list is when it is made, filled, then shown, or a
// combo's list before it drops down): showing the form sends the list no message of its own, yet once
// on the screen the layer's bar lies over the native one with the list's range; a list with room for
// all its rows, even one sized so only after it was filled, has none.
TEST_F(TgxCustomInnerListBoxTest, FilledWhileItsFormIsHidden) {
  struct Case {
    const char* Name;
    Integer Count;
    bool HandleFirst;    // the window made before the rows go in
    bool GrowAfterwards; // the window given room for all rows after they went in, still hidden
    bool Bar;
  };
  const Case ACases[] = {
      {"40 rows", 40, false, false, true},
      {"40 rows, window first", 40, true, false, true},
      {"3 rows", 3, false, false, false},
      {"40 rows, then room for all", 40, true, true, false},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    auto* AForm = New<TForm>(Application);
    AForm->SetPosition(poDesigned);
    AForm->SetBorderStyle(bsNone);
    AForm->SetBoundsRect(Bounds(400, 20, 240, 700));
    auto* AContainer = New<TgxContainer>(AForm);
    AContainer->Style()->LookAndFeel()->SetKind(lfStandard);
    AContainer->Style()->LookAndFeel()->SetNativeStyle(false);
    AContainer->SetBoundsRect(Bounds(10, 10, 160, 110));
    AContainer->SetParent(AForm);
    auto* AList = New<TgxCustomInnerListBox>(AContainer);
    AList->SetParent(AContainer);
    AContainer->SetInnerControl(AList);
    if (C.HandleFirst) AList->HandleNeeded();
    for (Integer I = 0; I < C.Count; ++I)
      AList->Items()->Add(u"Queue " + IntToStr(I));
    if (C.GrowAfterwards) AContainer->SetHeight(C.Count * AList->ItemHeight() + 20);
    ASSERT_EQ(AList->HandleAllocated(), C.HandleFirst);
    ASSERT_FALSE(AForm->Visible());
    AForm->Show();
    Pump();
    TgxScrollBar* ABar = AList->VScrollBar();
    SCROLLBARINFO AInfo{};
    AInfo.cbSize = sizeof(AInfo);
    ASSERT_TRUE(GetScrollBarInfo(AList->Handle(), OBJID_VSCROLL, &AInfo));
    EXPECT_EQ((AInfo.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0, C.Bar) << "the native bar's own state";
    EXPECT_EQ(ABar->Visible(), C.Bar);
    if (C.Bar) {
      ASSERT_EQ(ABar->Parent(), AContainer);
      EXPECT_EQ(ABar->Max(), C.Count - 1);
      const TRect ANative(AInfo.rcScrollBar.left, AInfo.rcScrollBar.top, AInfo.rcScrollBar.right,
                          AInfo.rcScrollBar.bottom);
      EXPECT_EQ(ABar->BoundsRect(), TRect(AContainer->ScreenToClient(ANative.TopLeft()),
                                          AContainer->ScreenToClient(ANative.BottomRight())));
      // What shows at the native bar's place is the layer's bar.
      const POINT AMiddle{(ANative.Left + ANative.Right) / 2, (ANative.Top + ANative.Bottom) / 2};
      EXPECT_EQ(WindowFromPoint(AMiddle), ABar->Handle());
    }
    FreeObject(AForm);
    Pump();
  }
}

// Two half notches make one notch: the list scrolls once, by three lines, and the bar follows.
TEST_F(TgxCustomInnerListBoxTest, TwoHalfNotchesScrollOnce) {
  AddItems(40);
  Pump();
  Wheel(-60);
  EXPECT_EQ(ListBox->TopIndex(), 0);
  Wheel(-60);
  EXPECT_EQ(ListBox->TopIndex(), 3);
  EXPECT_EQ(ListBox->VScrollBar()->Position(), 3);
  Wheel(-60);
  EXPECT_EQ(ListBox->TopIndex(), 3);
}

// The corner between both bars is the size grip: its rectangle touches both bars, and painting the
// non-client area fills it with the painter's colour.
TEST_F(TgxCustomInnerListBoxTest, SizeGripTakesThePaintersColour) {
  ShowBothBars();
  TgxScrollBar* H = ListBox->HScrollBar();
  TgxScrollBar* V = ListBox->VScrollBar();
  ASSERT_TRUE(H->Visible() && V->Visible());
  const TRect AGrip = ListBox->GetSizeGripRect();
  RECT AWindow{};
  GetWindowRect(ListBox->Handle(), &AWindow);
  const TPoint ACorner = Container->ClientToScreen(TPoint(V->Left(), H->Top()));
  EXPECT_EQ(AGrip, Bounds(ACorner.X - AWindow.left, ACorner.Y - AWindow.top, V->Width(), H->Height()));

  HDC DC = GetWindowDC(ListBox->Handle());
  RECT R = AGrip;
  HBRUSH ARed = CreateSolidBrush(0x0000FF);
  FillRect(DC, &R, ARed);
  DeleteObject(ARed);
  ASSERT_EQ(GetPixel(DC, AGrip.Left + 2, AGrip.Top + 2), 0x0000FFu);
  ListBox->Perform(WM_NCPAINT, 1, static_cast<LPARAM>(0));
  const auto AExpected =
      static_cast<COLORREF>(ColorToRGB(Container->LookAndFeelPainter()->DefaultSizeGripAreaColor()));
  EXPECT_EQ(GetPixel(DC, AGrip.Left + 2, AGrip.Top + 2), AExpected);
  EXPECT_EQ(GetPixel(DC, AGrip.Right - 1, AGrip.Bottom - 1), AExpected);
  ReleaseDC(ListBox->Handle(), DC);

  ShowScrollBar(ListBox->Handle(), SB_HORZ, FALSE);
  ListBox->Perform(LB_SETTOPINDEX, 0, static_cast<LPARAM>(0));
  EXPECT_FALSE(H->Visible());
  EXPECT_TRUE(ListBox->GetSizeGripRect().IsEmpty());
}

// The Standard painter's bars over the native ones and the grip between them.
TEST_F(TgxCustomInnerListBoxTest, PictureWithBothBarsAndTheGrip) {
  ListBox->LookAndFeel()->SetKind(lfStandard);
  ListBox->LookAndFeel()->SetNativeStyle(false);
  ShowBothBars();
  ListBox->SetItemIndex(2);
  Form->Repaint();
  Pump();
  kxtest::RgbaImage AWhole = kxtest::WindowImage(Form->Handle());
  kxtest::RgbaImage AImage(180, 130);
  for (int Y = 0; Y < AImage.Height; ++Y)
    for (int X = 0; X < AImage.Width; ++X)
      std::copy_n(AWhole.At(X, Y), 4, AImage.At(X, Y));
  EXPECT_TRUE(kxtest::MatchesGolden(AImage, "inner_list_box.png"));
}

} // namespace
