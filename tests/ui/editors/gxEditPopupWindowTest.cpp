// The drop-down editors' popup window on the headless display, dropped from a stand-in editor: where it
// lands and where its grip goes, its size rules, the shadow's window region, what the mouse can resize
// (live and with a size frame), the close button, Escape during a drag, and its pictures.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/WinGDI.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/gxEditPopupWindow.h"
#include "ui/foundation/basecontrol/gxControlsPopupSizeFrame.h"
#include "ui/foundation/gxControls.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// An editor as the popup sees it: its bounds (3 pixels wider with a shadow), a preferred client size,
// and a record of what the popup told it.
class TStandInDropDownEdit : public TCustomControl, public IgxEditPopupWindowOwner {
  KX_CLASS(TStandInDropDownEdit, TCustomControl)
 public:
  TRect GetPopupWindowOwnerControlBounds() override {
    TRect R = BoundsRect();
    if (Shadow) R.Right += 3;
    return R;
  }
  TSize GetPopupWindowClientPreferredSize() override { return PreferredSize; }
  void PositionPopupWindowChilds(const TRect& AClientRect) override { ChildrenRect = AClientRect; }
  bool PopupWindowAcceptsAnySize() override { return true; }
  bool PopupWindowUsesSearchControl() override { return false; }
  IgxTextEditLookupData* PopupWindowVisualLookupData() override { return nullptr; }
  void SetPopupSizeChanged(bool Value) override { PopupSizeChanged = Value; }
  void StorePopupSize() override { StoredSizes.push_back(PopupWindow->BoundsRect()); }
  void DoFinalizePopup() override {}
  void CloseUp(TgxEditCloseUpReason AReason) override {
    CloseReasons.push_back(AReason);
    PopupWindow->CloseUp();
  }
  bool PopupWindowMouseWheel(TShiftState, Integer, const TPoint&) override { return false; }

  bool Shadow = false;
  TSize PreferredSize{90, 60};
  TRect ChildrenRect;
  bool PopupSizeChanged = false;
  std::vector<TRect> StoredSizes;
  std::vector<TgxEditCloseUpReason> CloseReasons;
  TgxCustomEditPopupWindow* PopupWindow = nullptr;
};

struct PopupSettings {
  TRect EditBounds;
  TgxPopupDirection Direction = pdVertical;
  TgxPopupAlignHorz AlignHorz = pahLeft;
  TgxPopupAlignVert AlignVert = pavBottom;
  bool Shadow = false;
  bool Sizeable = false;
  bool SysPanel = false;
  bool CloseButton = false;
  TSize Size{150, 100};
};

class TgxCustomEditPopupWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitialize();
    WorkArea = GetDesktopWorkArea(TPoint(0, 0));
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(WorkArea);
    Form->Show();
    Pump();
  }
  void TearDown() override {
    for (TgxCustomEditPopupWindow* APopup : Popups)
      FreeObject(APopup);
    FreeObject(Form);
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }

  // A popup of the settings, shown from a new editor in the form (EditBounds in screen coordinates).
  TgxCustomEditPopupWindow* Show(const PopupSettings& S) {
    Edit = New<TStandInDropDownEdit>(Form);
    Edit->SetBoundsRect(TRect(S.EditBounds.Left - WorkArea.Left, S.EditBounds.Top - WorkArea.Top,
                              S.EditBounds.Right - WorkArea.Left, S.EditBounds.Bottom - WorkArea.Top));
    Edit->SetParent(Form);
    Edit->Shadow = S.Shadow;
    auto* APopup = New<TgxCustomEditPopupWindow>(Edit);
    Popups.push_back(APopup);
    Edit->PopupWindow = APopup;
    APopup->SetModalMode(false);
    APopup->Style()->LookAndFeel()->SetKind(lfStandard);
    APopup->Style()->LookAndFeel()->SetNativeStyle(false);
    APopup->SetOwnerParent(Form);
    APopup->SetDirection(S.Direction);
    APopup->SetAlignHorz(S.AlignHorz);
    APopup->SetAlignVert(S.AlignVert);
    APopup->SetBorderStyle(epbsSingle);
    APopup->SetShadow(S.Shadow);
    APopup->SetSizeable(S.Sizeable);
    APopup->SetSysPanelStyle(S.SysPanel);
    APopup->SetCloseButton(S.CloseButton);
    APopup->SetPopupWidth(S.Size.cx);
    APopup->SetPopupHeight(S.Size.cy);
    // As the drop-down editor does once the popup has appeared.
    APopup->OnShowed = [APopup](TObject*) { APopup->RefreshPopupWindow(); };
    APopup->Popup(nullptr);
    Pump();
    EXPECT_TRUE(APopup->IsVisible());
    return APopup;
  }
  // A point of the popup (client coordinates) on the screen.
  static TPoint At(TgxCustomEditPopupWindow* APopup, Integer X, Integer Y) {
    return APopup->ClientToScreen(TPoint(X, Y));
  }
  void Drag(const TPoint& AFrom, const TPoint& ATo, bool ARelease = true) {
    KxHeadlessMouseMove(AFrom.X, AFrom.Y);
    Pump();
    KxHeadlessMouseDown();
    Pump();
    KxHeadlessMouseMove((AFrom.X + ATo.X) / 2, (AFrom.Y + ATo.Y) / 2);
    Pump();
    KxHeadlessMouseMove(ATo.X, ATo.Y);
    Pump();
    if (!ARelease) return;
    KxHeadlessMouseUp();
    Pump();
  }

  TRect WorkArea;
  TForm* Form = nullptr;
  TStandInDropDownEdit* Edit = nullptr;
  std::vector<TgxCustomEditPopupWindow*> Popups;
};

TPoint Center(const TRect& R) {
  return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

TRect ScreenRect(const TRect& AWorkArea, Integer X, Integer Y, Integer W, Integer H) {
  return Bounds(AWorkArea.Left + X, AWorkArea.Top + Y, W, H);
}

} // namespace

// The popup lands below the editor, above it when there is no room below, beside it for a horizontal
// popup (on the left when there is no room on the right), and its grip goes to the corner away from the
// editor. Above the editor, a popup with a shadow comes 3 pixels down, over the editor's top edge.
TEST_F(TgxCustomEditPopupWindowTest, PlacementAndGripCorner) {
  const TRect W = WorkArea;
  struct Case {
    const char* Name;
    TRect Edit;
    TgxPopupDirection Direction;
    TgxPopupAlignHorz AlignHorz;
    bool Shadow;
    TPoint Expected;
    TkxCorner Corner;
  };
  const Case ACases[] = {
      {"below",
       ScreenRect(W, 20, 20, 100, 21),
       pdVertical,
       pahLeft,
       false,
       {W.Left + 20, W.Top + 41},
       coBottomRight},
      {"below, right-aligned",
       ScreenRect(W, 200, 20, 100, 21),
       pdVertical,
       pahRight,
       false,
       {W.Left + 150, W.Top + 41},
       coBottomLeft},
      {"above",
       ScreenRect(W, 20, W.Height() - 30, 100, 21),
       pdVertical,
       pahLeft,
       false,
       {W.Left + 20, W.Bottom - 130},
       coTopRight},
      {"above with a shadow",
       ScreenRect(W, 20, W.Height() - 30, 100, 21),
       pdVertical,
       pahLeft,
       true,
       {W.Left + 20, W.Bottom - 127},
       coTopRight},
      {"beside, right",
       ScreenRect(W, 20, 20, 100, 21),
       pdHorizontal,
       pahLeft,
       false,
       {W.Left + 120, W.Top + 20},
       coBottomRight},
      {"beside, left",
       ScreenRect(W, W.Width() - 120, 20, 100, 21),
       pdHorizontal,
       pahLeft,
       false,
       {W.Right - 270, W.Top + 20},
       coBottomLeft},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    PopupSettings S;
    S.EditBounds = C.Edit;
    S.Direction = C.Direction;
    S.AlignHorz = C.AlignHorz;
    S.AlignVert = C.Direction == pdHorizontal ? pavTop : pavBottom;
    S.Shadow = C.Shadow;
    TgxCustomEditPopupWindow* APopup = Show(S);
    EXPECT_EQ(APopup->BoundsRect(), Bounds(C.Expected.X, C.Expected.Y, 150, 100));
    EXPECT_EQ(APopup->ViewInfo()->SizeGripCorner, C.Corner);
    APopup->CloseUp();
    FreeObject(Edit);
  }
}

// Without auto size the popup takes PopupWidth, or the owner rectangle's width for 0 (3 pixels more for
// an editor with a shadow), and PopupHeight; auto size adds the border extent to the content's wish;
// a sizeable popup keeps its minimum; the "No matches found" panel widens a narrow popup.
TEST_F(TgxCustomEditPopupWindowTest, SizeRules) {
  struct Case {
    const char* Name;
    bool Shadow, AutoSize, Sizeable, SearchPanel;
    TSize PopupSize;
    TSize MinSize;
    TSize Expected;
  };
  // A single border is 1 pixel on each side; the shadow adds 3 right and bottom.
  const Case ACases[] = {
      {"width of the owner", false, false, false, false, {0, 80}, {0, 0}, {100, 80}},
      {"width of the owner with its shadow", true, false, false, false, {0, 80}, {0, 0}, {103, 80}},
      {"set size", false, false, false, false, {170, 90}, {0, 0}, {170, 90}},
      {"auto size", false, true, false, false, {0, 0}, {0, 0}, {92, 62}},
      {"auto size with a shadow", true, true, false, false, {0, 0}, {0, 0}, {95, 65}},
      {"minimum of a sizeable popup", false, false, true, false, {60, 40}, {120, 70}, {120, 70}},
      {"minimum ignored unless sizeable", false, false, false, false, {60, 40}, {120, 70}, {60, 40}},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    PopupSettings S;
    S.EditBounds = ScreenRect(WorkArea, 20, 20, 100, 21);
    S.Shadow = C.Shadow;
    S.Sizeable = C.Sizeable;
    S.Size = C.PopupSize;
    Edit = New<TStandInDropDownEdit>(Form);
    Edit->SetBoundsRect(TRect(20, 20, 120, 41));
    Edit->SetParent(Form);
    Edit->Shadow = C.Shadow;
    auto* APopup = New<TgxCustomEditPopupWindow>(Edit);
    Popups.push_back(APopup);
    APopup->SetOwnerParent(Form);
    APopup->SetBorderStyle(epbsSingle);
    APopup->SetShadow(C.Shadow);
    APopup->SetSizeable(C.Sizeable);
    APopup->SetPopupAutoSize(C.AutoSize);
    APopup->SetPopupWidth(C.PopupSize.cx);
    APopup->SetPopupHeight(C.PopupSize.cy);
    APopup->SetMinWidth(C.MinSize.cx);
    APopup->SetMinHeight(C.MinSize.cy);
    EXPECT_EQ(APopup->CalculateSize(), C.Expected);
  }
  // The panel's text is wider than a 20-pixel popup.
  TgxCustomEditPopupWindow* APopup = Popups.back();
  APopup->SetPopupWidth(20);
  APopup->SetShowSearchInfoPanel(true);
  EXPECT_EQ(APopup->CalculateSize().cx, APopup->ViewInfo()->GetSearchInfoPanelWidth());
}

// Which part of the popup the mouse would drag: only the grip's side resizes; with a system panel only
// the grip and the close button react.
TEST_F(TgxCustomEditPopupWindowTest, HitTests) {
  struct Probe {
    TPoint P;
    Integer Code;
  };
  struct Case {
    const char* Name;
    Integer EditTop;
    bool Sizeable, SysPanel;
    std::vector<Probe> Probes;
  };
  const Integer ABelow = 20, AAbove = WorkArea.Height() - 30;
  const Case ACases[] = {
      {"below",
       ABelow,
       true,
       false,
       {{{149, 99}, 1},
        {{149, 91}, 1},
        {{141, 99}, 1},
        {{140, 92}, -1},
        {{75, 99}, 3},
        {{149, 50}, 4},
        {{0, 50}, -1},
        {{75, 0}, -1},
        {{75, 50}, -1}}},
      {"above", AAbove, true, false, {{{149, 0}, 2}, {{75, 0}, 3}, {{149, 50}, 4}, {{75, 99}, -1}}},
      {"not sizeable", ABelow, false, false, {{{149, 99}, -1}, {{75, 99}, -1}, {{149, 50}, -1}}},
      {"system panel",
       ABelow,
       true,
       true,
       {{{147, 97}, 1}, {{149, 99}, -1}, {{75, 99}, -1}, {{149, 50}, -1}}},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    PopupSettings S;
    S.EditBounds = ScreenRect(WorkArea, 20, C.EditTop, 100, 21);
    S.Sizeable = C.Sizeable;
    S.SysPanel = C.SysPanel;
    TgxCustomEditPopupWindow* APopup = Show(S);
    for (const Probe& AProbe : C.Probes) {
      SCOPED_TRACE(testing::Message() << AProbe.P.X << ", " << AProbe.P.Y);
      EXPECT_EQ(APopup->ViewInfo()->GetHitTest(AProbe.P), AProbe.Code);
    }
    APopup->CloseUp();
    FreeObject(Edit);
  }
}

// The system panel lies on the grip's side with the grip in the corner and the close button at the
// other end; the client ends at the panel.
TEST_F(TgxCustomEditPopupWindowTest, SystemPanelLayout) {
  for (bool AAbove : {false, true}) {
    SCOPED_TRACE(AAbove ? "above" : "below");
    PopupSettings S;
    S.EditBounds = ScreenRect(WorkArea, 20, AAbove ? WorkArea.Height() - 30 : 20, 100, 21);
    S.Sizeable = S.SysPanel = S.CloseButton = true;
    TgxCustomEditPopupWindow* APopup = Show(S);
    TgxCustomEditPopupWindowViewInfo* V = APopup->ViewInfo();
    const TRect& APanel = V->SysPanelBounds;
    EXPECT_EQ(APanel.Height(), V->SysPanelHeight);
    EXPECT_EQ(AAbove ? APanel.Top : APanel.Bottom, AAbove ? 1 : 99);
    EXPECT_EQ(AAbove ? V->ClientRect.Top : V->ClientRect.Bottom, AAbove ? APanel.Bottom : APanel.Top);
    EXPECT_EQ(V->SizeGripSizingRect.Right, APanel.Right);
    EXPECT_EQ(AAbove ? V->SizeGripSizingRect.Top : V->SizeGripSizingRect.Bottom,
              AAbove ? APanel.Top : APanel.Bottom);
    EXPECT_LT(V->CloseButtonRect.Right, APanel.Left + APanel.Height());
    EXPECT_EQ(V->GetHitTest(Center(V->CloseButtonRect)), 0);
    APopup->CloseUp();
    FreeObject(Edit);
  }
}

// The shadow's window region leaves out the empty corners beside the shadow and, for a popup above its
// editor, the part of the bottom shadow that would lie over the editor.
TEST_F(TgxCustomEditPopupWindowTest, ShadowRegionSparesTheEditor) {
  PopupSettings S;
  S.EditBounds = ScreenRect(WorkArea, 20, WorkArea.Height() - 30, 100, 21);
  S.Shadow = true;
  TgxCustomEditPopupWindow* APopup = Show(S);
  ASSERT_EQ(APopup->ViewInfo()->SizeGripCorner, coTopRight);
  HRGN ARegion = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(APopup->Handle(), ARegion), ERROR);
  // The popup is 150 x 100 with the editor (its owner rectangle 103 wide) under its bottom 3 rows.
  struct Probe {
    TPoint P;
    bool Inside;
  };
  const Probe AProbes[] = {
      {{10, 10}, true},  {{146, 10}, true}, {{148, 1}, false}, {{148, 10}, true}, {{1, 98}, false},
      {{60, 98}, false}, {{99, 98}, false}, {{100, 98}, true}, {{148, 98}, true}, {{60, 96}, true},
  };
  for (const Probe& AProbe : AProbes) {
    SCOPED_TRACE(testing::Message() << AProbe.P.X << ", " << AProbe.P.Y);
    EXPECT_EQ(PtInRegion(ARegion, AProbe.P.X, AProbe.P.Y) != FALSE, AProbe.Inside);
  }
  DeleteObject(ARegion);
}

// Dragging the grip resizes the popup at once with live content, or shows a size frame that becomes the
// size on release; the editor is told the new size each time it is applied. A popup above its editor
// grows upwards, keeping the edge next to the editor.
TEST_F(TgxCustomEditPopupWindowTest, ResizingLiveAndByFrame) {
  for (bool ALive : {true, false})
    for (bool AAbove : {false, true}) {
      SCOPED_TRACE(testing::Message() << (ALive ? "live" : "frame") << (AAbove ? ", above" : ", below"));
      PopupSettings S;
      S.EditBounds = ScreenRect(WorkArea, 20, AAbove ? WorkArea.Height() - 30 : 20, 100, 21);
      S.Sizeable = true;
      TgxCustomEditPopupWindow* APopup = Show(S);
      APopup->SetShowContentWhileResize(ALive);
      const TRect AStart = APopup->BoundsRect();
      // The corner of the border: the only place without a system panel where both sides resize.
      const TPoint AGrip = At(APopup, 149, AAbove ? 0 : 99);
      Drag(AGrip, TPoint(AGrip.X + 30, AGrip.Y + (AAbove ? -20 : 20)), false);
      const TRect AExpected = AAbove ? TRect(AStart.Left, AStart.Top - 20, AStart.Right + 30, AStart.Bottom)
                                     : TRect(AStart.Left, AStart.Top, AStart.Right + 30, AStart.Bottom + 20);
      EXPECT_TRUE(APopup->IsResizing());
      if (ALive) {
        EXPECT_EQ(APopup->BoundsRect(), AExpected);
        EXPECT_EQ(APopup->SizeFrame(), nullptr);
      } else {
        EXPECT_EQ(APopup->BoundsRect(), AStart) << "the popup waits for the release";
        ASSERT_NE(APopup->SizeFrame(), nullptr);
        EXPECT_EQ(APopup->SizeFrame()->BoundsRect(), AExpected);
      }
      KxHeadlessMouseUp();
      Pump();
      EXPECT_FALSE(APopup->IsResizing());
      EXPECT_EQ(APopup->SizeFrame(), nullptr);
      EXPECT_EQ(APopup->BoundsRect(), AExpected);
      EXPECT_TRUE(Edit->PopupSizeChanged);
      ASSERT_FALSE(Edit->StoredSizes.empty());
      EXPECT_EQ(Edit->StoredSizes.back(), AExpected);
      EXPECT_EQ(Edit->ChildrenRect, APopup->ViewInfo()->ClientRect) << "the content follows the new size";
      APopup->CloseUp();
      FreeObject(Edit);
    }
}

// Escape during a drag drops it: the size frame goes and the popup keeps its size.
TEST_F(TgxCustomEditPopupWindowTest, EscapeCancelsAResizeDrag) {
  PopupSettings S;
  S.EditBounds = ScreenRect(WorkArea, 20, 20, 100, 21);
  S.Sizeable = true;
  TgxCustomEditPopupWindow* APopup = Show(S);
  const TRect AStart = APopup->BoundsRect();
  const TPoint AGrip = At(APopup, 149, 99);
  Drag(AGrip, TPoint(AGrip.X + 40, AGrip.Y + 30), false);
  ASSERT_NE(APopup->SizeFrame(), nullptr);
  KxHeadlessKey(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(APopup->IsResizing());
  EXPECT_EQ(APopup->SizeFrame(), nullptr);
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(APopup->BoundsRect(), AStart);
  EXPECT_TRUE(Edit->StoredSizes.empty());
}

// Shrinking a popup moves only the edge away from the editor: a popup beside its editor keeps the edge
// it touches the editor with, however far the mouse goes over the editor, and stops at its minimum.
TEST_F(TgxCustomEditPopupWindowTest, ShrinkingKeepsTheEdgeAtTheEditor) {
  for (TgxPopupDirection ADirection : {pdVertical, pdHorizontal}) {
    SCOPED_TRACE(ADirection == pdVertical ? "below" : "beside");
    PopupSettings S;
    S.EditBounds = ScreenRect(WorkArea, 40, 20, 100, 21);
    S.Direction = ADirection;
    S.AlignVert = ADirection == pdHorizontal ? pavTop : pavBottom;
    S.Sizeable = true;
    TgxCustomEditPopupWindow* APopup = Show(S);
    APopup->SetShowContentWhileResize(true);
    const TRect AStart = APopup->BoundsRect();
    const TPoint AEdge = At(APopup, 149, 50);
    Drag(AEdge, TPoint(WorkArea.Left + 5, AEdge.Y));
    // The minimum is the single border on both sides.
    EXPECT_EQ(APopup->BoundsRect(), TRect(AStart.Left, AStart.Top, AStart.Left + 2, AStart.Bottom));
    APopup->CloseUp();
    FreeObject(Edit);
  }
}

// A click on the close button closes the popup through its editor; pressing it and releasing the mouse
// elsewhere does not.
TEST_F(TgxCustomEditPopupWindowTest, CloseButton) {
  PopupSettings S;
  S.EditBounds = ScreenRect(WorkArea, 20, 20, 100, 21);
  S.Sizeable = S.SysPanel = S.CloseButton = true;
  TgxCustomEditPopupWindow* APopup = Show(S);
  const TPoint AButton = APopup->ClientToScreen(Center(APopup->ViewInfo()->CloseButtonRect));
  Drag(AButton, TPoint(AButton.X + 30, AButton.Y - 40));
  EXPECT_TRUE(APopup->IsVisible());
  EXPECT_TRUE(Edit->CloseReasons.empty());
  EXPECT_EQ(APopup->ViewInfo()->CloseButtonState, gxbsNormal);
  KxHeadlessMouseMove(AButton.X, AButton.Y);
  Pump();
  EXPECT_EQ(APopup->ViewInfo()->CloseButtonState, gxbsHot);
  KxHeadlessClick(AButton.X, AButton.Y);
  Pump();
  EXPECT_FALSE(APopup->IsVisible());
  EXPECT_EQ(Edit->CloseReasons, std::vector<TgxEditCloseUpReason>{crUnknown});
}

// The key the editor passes on (0x8096) reaches the popup's focused control as a typed character.
TEST_F(TgxCustomEditPopupWindowTest, PopupControlKeyReachesTheFocusedControl) {
  PopupSettings S;
  S.EditBounds = ScreenRect(WorkArea, 20, 20, 100, 21);
  TgxCustomEditPopupWindow* APopup = Show(S);
  auto* AInner = New<TEdit>(APopup);
  AInner->SetParent(APopup);
  AInner->SetBoundsRect(TRect(4, 4, 100, 24));
  AInner->SetFocus();
  Pump();
  SendMessageW(APopup->Handle(), gxMsgPopupControlKey, 'x', 0);
  EXPECT_EQ(AInner->Text(), u"x");
  APopup->CloseUp();
  SendMessageW(APopup->Handle(), gxMsgPopupControlKey, 'y', 0);
  EXPECT_EQ(AInner->Text(), u"x") << "a closed popup passes nothing on";
}

// The pictures of the Standard look: a sizeable popup below its editor with the system panel, close
// button, client edge and shadow; and one above its editor (grip at the top) with the "No matches
// found" panel.
TEST_F(TgxCustomEditPopupWindowTest, Goldens) {
  struct Case {
    const char* Golden;
    bool Above;
    bool SearchPanel;
  };
  const Case ACases[] = {{"edit_popup_below.png", false, false}, {"edit_popup_above.png", true, true}};
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Golden);
    PopupSettings S;
    S.EditBounds = ScreenRect(WorkArea, 20, C.Above ? WorkArea.Height() - 30 : 20, 100, 21);
    S.Sizeable = S.SysPanel = S.CloseButton = S.Shadow = true;
    S.Size = TSize(160, 110);
    TgxCustomEditPopupWindow* APopup = Show(S);
    APopup->SetClientEdge(true);
    APopup->SetShowSearchInfoPanel(C.SearchPanel);
    APopup->RefreshPopupWindow();
    Pump();
    EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(APopup->Handle()), C.Golden));
    APopup->CloseUp();
    FreeObject(Edit);
  }
}

// A click on the editor closes the popup and is remembered, so that the editor does not open it again
// with the same click; a click elsewhere is not.
TEST_F(TgxCustomEditPopupWindowTest, AClickOnTheEditorIsRememberedAsJustClosed) {
  PopupSettings S;
  S.EditBounds = ScreenRect(WorkArea, 20, 20, 100, 21);
  for (bool AOnEditor : {true, false}) {
    SCOPED_TRACE(AOnEditor ? "on the editor" : "elsewhere");
    TgxCustomEditPopupWindow* APopup = Show(S);
    const TPoint P =
        AOnEditor ? Edit->ClientToScreen(TPoint(50, 10)) : Form->ClientToScreen(TPoint(300, 300));
    KxHeadlessClick(P.X, P.Y);
    Pump();
    EXPECT_FALSE(APopup->IsVisible());
    EXPECT_EQ(APopup->JustClosed(), AOnEditor);
    FreeObject(Edit);
  }
}
