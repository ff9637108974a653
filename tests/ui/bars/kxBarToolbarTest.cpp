// The toolbar window: the floating window's sizing and its place on the screen, and the MDI buttons of a
// main menu.
#include "ui/bars/kxBarToolbar.h"
#include "BarControlTestSupport.h"
#include "BarsMDITestSupport.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarFadingHelpers.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/foundation/gxControls.h"

using namespace barstest;

namespace {

// Wraps four 30 x 22 items into as few rows as the width or height allows.
class TWrappingToolbar : public TkxBarControl {
  KX_CLASS(TWrappingToolbar, TkxBarControl)
 public:
  void GetSizeForWidth(TkxBarDockingStyle, Integer AWidth, TSize& ASize) override {
    const Integer Cols = std::clamp(AWidth / 30, 1, 4);
    ASize = TSize{Cols * 30, (4 + Cols - 1) / Cols * 22};
  }
  void GetSizeForHeight(TkxBarDockingStyle, Integer AHeight, TSize& ASize, bool) override {
    const Integer Rows = std::clamp(AHeight / 22, 1, 4);
    ASize = TSize{(4 + Rows - 1) / Rows * 30, Rows * 22};
  }
  // Its own painter or none: no frame unless one is given.
  TkxBarPainter* Painter() const override { return FPainter; }
};

// Its window is a TWrappingToolbar.
class TWrappingBar : public TkxBar {
  KX_CLASS(TWrappingBar, TkxBar)
 public:
  TClass GetControlClass() const override { return TWrappingToolbar::StaticClass(); }
};

class FloatingToolbar : public BarControlFixture {
 protected:
  void TearDown() override {
    BarControlFixture::TearDown();
    FreeAndNil(FramePainter);
  }
  // A floating toolbar window at the screen rectangle, its four items laid out, with a frame drawn by
  // the base painter when asked.
  TkxBarControl* Float(const TRect& R, bool AFramed = false) {
    auto* B = New<TWrappingBar>(Form);
    static_cast<TComponent*>(B)->SetParentComponent(Manager);
    B->SetCaption(u"Floating");
    for (const char16_t* N : {u"W", u"X", u"Y", u"Z"})
      B->ItemLinks()->Add(Item(N));
    B->SetFloatLeft(R.Left);
    B->SetFloatTop(R.Top);
    B->SetVisible(true);
    TkxBarControl* C = B->Control();
    if (AFramed) {
      if (!FramePainter) FramePainter = NewOf<TkxBarPainter>(TkxBarPainter::StaticClass(), NativeUInt{0});
      C->SetPainter(FramePainter);
      kxRecalculateNonClientPart(C->Handle());
    }
    C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    Layout(C);
    return C;
  }
  // The screen point of a point in the window's coordinates.
  static TPoint ScreenOfWindowPoint(TkxBarControl* C, const TPoint& P) {
    RECT R;
    GetWindowRect(C->Handle(), &R);
    return {R.left + P.X, R.top + P.Y};
  }
  TkxBarPainter* FramePainter = nullptr;
  static TRect WindowRect(TkxBarControl* C) {
    RECT R;
    GetWindowRect(C->Handle(), &R);
    return TRect{R.left, R.top, R.right, R.bottom};
  }
  static TRect WorkArea() {
    MONITORINFO Info{};
    Info.cbSize = sizeof(Info);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &Info);
    return TRect{Info.rcWork.left, Info.rcWork.top, Info.rcWork.right, Info.rcWork.bottom};
  }
};

TEST_F(FloatingToolbar, IsAPopupOfItsOwnWhileADockedOneIsAChild) {
  TkxBarControl* F = Float({300, 200, 420, 222});
  EXPECT_TRUE(F->Floating());
  const LONG Style = GetWindowLongW(F->Handle(), GWL_STYLE);
  EXPECT_TRUE(Style & WS_POPUP);
  EXPECT_FALSE(Style & WS_CHILD);
  EXPECT_EQ(GetWindow(F->Handle(), GW_OWNER), Form->Handle());
  EXPECT_FALSE(Toolbar->Floating());
  EXPECT_TRUE(GetWindowLongW(Toolbar->Handle(), GWL_STYLE) & WS_CHILD);
}

// A window moved wholly off the work area comes back on each axis it left, and a window that still
// touches the work area stays where it was put.
TEST_F(FloatingToolbar, MovedOffTheWorkAreaComesBackOnEveryAxis) {
  const TRect W = WorkArea();
  const Integer Wd = 120, Ht = 22;
  struct Case {
    const char* Name;
    TPoint Asked;
    TPoint Expected;
  };
  const Case Cases[] = {
      {"off the top left corner", {W.Left - 500, W.Top - 300}, {W.Left, W.Top}},
      {"off the bottom right corner", {W.Right + 50, W.Bottom + 40}, {W.Right - Wd, W.Bottom - Ht}},
      {"off the top right corner", {W.Right + 10, W.Top - 100}, {W.Right - Wd, W.Top}},
      {"off the left side only", {W.Left - 400, 100}, {W.Left, 100}},
      {"below only", {200, W.Bottom + 5}, {200, W.Bottom - Ht}},
      {"half off the left", {W.Left - 60, 100}, {W.Left - 60, 100}},
  };
  TkxBarControl* F = Float({300, 200, 300 + Wd, 200 + Ht});
  KxHeadlessMouseMove(W.Left + 10, W.Top + 10);
  for (const Case& C : Cases) {
    SetWindowPos(F->Handle(), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(F->Handle(), nullptr, C.Asked.X, C.Asked.Y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const TRect R = WindowRect(F);
    EXPECT_EQ(R.TopLeft(), C.Expected) << C.Name;
    EXPECT_EQ(R.Width(), Wd) << C.Name;
  }
}

// Dragging an edge gives the window a size its items allow: the dragged edge moves to fit it, the
// opposite edge stays; a corner drag changes nothing; the top never goes above -15.
TEST_F(FloatingToolbar, EdgeDragsTakeASizeTheItemsAllow) {
  struct Case {
    const char* Name;
    WPARAM Edge;
    RECT Asked;
    TRect Expected;
  };
  const Case Cases[] = {
      {"left edge keeps the right edge", 1, {350, 200, 420, 222}, {360, 200, 420, 244}},
      {"right edge keeps the left edge", 2, {300, 200, 375, 222}, {300, 200, 360, 244}},
      {"top edge keeps the bottom edge", 3, {300, 170, 420, 222}, {300, 178, 360, 222}},
      {"bottom edge keeps the top edge", 6, {300, 200, 420, 250}, {300, 200, 360, 244}},
      {"top edge stops at -15", 3, {300, -100, 420, 20}, {300, -15, 330, 73}},
      {"left edge of a window above -15", 1, {350, -40, 420, -18}, {360, -15, 420, 29}},
      {"a corner keeps the window", 8, {300, 200, 500, 400}, {300, 200, 420, 222}},
  };
  TkxBarControl* F = Float({300, 200, 420, 222});
  for (const Case& C : Cases) {
    RECT R = C.Asked;
    EXPECT_EQ(SendMessageW(F->Handle(), WM_SIZING, C.Edge, reinterpret_cast<LPARAM>(&R)), 1) << C.Name;
    EXPECT_EQ((TRect{R.left, R.top, R.right, R.bottom}), C.Expected) << C.Name;
  }
}

TEST_F(FloatingToolbar, TrackSizes) {
  TkxBarControl* F = Float({300, 200, 420, 222});
  MINMAXINFO Info{};
  SendMessageW(F->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&Info));
  EXPECT_EQ(Info.ptMinTrackSize.x, 10);
  EXPECT_EQ(Info.ptMinTrackSize.y, 10);
  EXPECT_EQ(Info.ptMaxTrackSize.x, 30000);
  EXPECT_EQ(Info.ptMaxSize.y, 30000);
}

// A docked toolbar is dragged by its grip and empty space: the answer stays HTCLIENT and HTCAPTION is
// recorded there; over an item that wants the mouse HTCLIENT is recorded.
TEST_F(FloatingToolbar, DockedHitTest) {
  struct Case {
    const char* Name;
    TPoint At; // client
    Integer Recorded;
  };
  const Case Cases[] = {
      {"item A", {10, 5}, HTCLIENT},
      {"item D", {100, 12}, HTCLIENT},
      {"empty space after the items", {150, 5}, HTCAPTION},
  };
  for (const Case& C : Cases) {
    const TPoint S = ScreenOf(Toolbar, C.At);
    EXPECT_EQ(SendMessageW(Toolbar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(S.X, S.Y)), HTCLIENT) << C.Name;
    EXPECT_EQ(Toolbar->HitTest(), C.Recorded) << C.Name;
  }
}

// A floating toolbar's frame: sizing borders, the caption that drags it, the close button, and its
// client area (items answer for themselves, empty space drags).
TEST_F(FloatingToolbar, FloatingHitTest) {
  TkxBarControl* F = Float({300, 200, 500, 280}, true);
  const Integer BX = FramePainter->BorderSizeX(), BY = FramePainter->BorderSizeY();
  ASSERT_GT(BX, 0);
  ASSERT_GT(BY, 0);
  const TRect Caption = F->GetCaptionNCRect(), Close = F->CloseButtonRectNC();
  ASSERT_FALSE(Close.IsEmpty());
  POINT Origin{0, 0};
  ClientToScreen(F->Handle(), &Origin);
  RECT W;
  GetWindowRect(F->Handle(), &W);
  const TPoint Client{Origin.x - W.left, Origin.y - W.top};
  struct Case {
    const char* Name;
    TPoint At; // window
    LRESULT Answer;
    Integer Recorded;
  };
  const Case Cases[] = {
      {"top border", {100, 0}, HTTOP, HTTOP},
      {"right border", {199, 40}, HTRIGHT, HTRIGHT},
      {"bottom border", {100, 79}, HTBOTTOM, HTBOTTOM},
      {"left border", {0, 40}, HTLEFT, HTLEFT},
      {"caption", {Caption.Left + 10, Caption.Top + 2}, HTCLIENT, HTCAPTION},
      {"close button", {(Close.Left + Close.Right) / 2, (Close.Top + Close.Bottom) / 2}, HTCLIENT, HTCLOSE},
      {"item W", {Client.X + 10, Client.Y + 5}, HTCLIENT, 0},
      {"client space after the items", {Client.X + 150, Client.Y + 5}, HTCLIENT, HTCAPTION},
  };
  for (const Case& C : Cases) {
    const TPoint S = ScreenOfWindowPoint(F, C.At);
    EXPECT_EQ(SendMessageW(F->Handle(), WM_NCHITTEST, 0, MAKELPARAM(S.X, S.Y)), C.Answer) << C.Name;
    EXPECT_EQ(F->HitTest(), C.Recorded) << C.Name;
  }
  EXPECT_EQ(Client.X, BX);
  EXPECT_EQ(Client.Y, BY + FramePainter->BarCaptionAreaSize());
}

// Dragging the left border sizes the window to a width the items allow and keeps its right edge.
TEST_F(FloatingToolbar, LeftBorderDragKeepsTheRightEdge) {
  TkxBarControl* F = Float({300, 200, 500, 280}, true);
  const TRect Before = WindowRect(F);
  const Integer NCX = F->Width() - F->ClientWidth();
  const TPoint S = ScreenOfWindowPoint(F, {0, 40});
  KxHeadlessDrag(S.X, S.Y, S.X + 75, S.Y, 4);
  KxHeadlessProcessMessages();
  const TRect After = WindowRect(F);
  EXPECT_EQ(After.Right, Before.Right);
  // 200 - 75 = 125 wide, less the frame, rounds down to whole items.
  EXPECT_EQ(After.Width() - NCX, (125 - NCX) / 30 * 30);
  EXPECT_EQ(After.Top, Before.Top);
}

// A click on the close button of the floating caption hides the bar; a press that leaves the button
// before the release does not.
TEST_F(FloatingToolbar, TheCloseButtonHidesTheBar) {
  TkxBarControl* F = Float({300, 200, 500, 280}, true);
  TkxBar* B = F->Bar();
  const TRect Close = F->CloseButtonRectNC();
  const TPoint On = ScreenOfWindowPoint(F, {(Close.Left + Close.Right) / 2, (Close.Top + Close.Bottom) / 2});
  const TPoint Off = ScreenOfWindowPoint(F, {Close.Left - 30, Close.Top + 2});
  KxHeadlessMouseMove(On.X, On.Y);
  KxHeadlessMouseDown();
  KxHeadlessMouseMove(Off.X, Off.Y);
  KxHeadlessMouseUp();
  KxHeadlessProcessMessages();
  EXPECT_TRUE(B->Visible());
  EXPECT_EQ(F->FCloseButtonState, msNone);
  KxHeadlessClick(On.X, On.Y);
  KxHeadlessProcessMessages();
  EXPECT_FALSE(B->Visible());
  EXPECT_EQ(B->Control(), nullptr);
}

// A double click on the grip of a docked toolbar floats it at its bar's floating place; one on the caption
// of a floating toolbar that was never docked docks it alone on a new last row of the top dock, and a
// toolbar that was docked goes back to its side.
TEST_F(FloatingToolbar, DoubleClicksFloatAndDock) {
  TkxBarControl* F = Float({300, 200, 500, 280}, true);
  TkxBar* B = F->Bar();
  B->SetVisible(true);
  TkxDockControl* Top = Manager->Bars()->DockControls(dsTop);
  ASSERT_NE(Top, nullptr);
  const Integer Rows = Top->RowCount();
  const TRect Caption = F->GetCaptionNCRect();
  TPoint S = ScreenOfWindowPoint(F, {Caption.Left + 10, Caption.Top + 3});
  KxHeadlessDoubleClick(S.X, S.Y);
  KxHeadlessProcessMessages();
  EXPECT_EQ(B->DockingStyle(), dsTop);
  EXPECT_EQ(F->Parent(), Top);
  EXPECT_FALSE(F->Floating());
  EXPECT_TRUE(GetWindowLongW(F->Handle(), GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(GetParent(F->Handle()), Top->Handle());
  ASSERT_NE(B->DockRow(), nullptr);
  EXPECT_EQ(Top->RowCount(), Rows + 1);
  EXPECT_EQ(Top->Rows(Rows), B->DockRow());
  EXPECT_EQ(B->DockRow()->ColCount(), 1);

  // The grip, before the items, floats it at the bar's floating place.
  B->SetFloatLeft(250);
  B->SetFloatTop(150);
  Application->ProcessMessages();
  S = ScreenOfWindowPoint(F, {1, 3});
  KxHeadlessDoubleClick(S.X, S.Y);
  KxHeadlessProcessMessages();
  EXPECT_TRUE(F->Floating());
  EXPECT_EQ(B->DockingStyle(), dsNone);
  EXPECT_EQ(B->DockRow(), nullptr);
  EXPECT_TRUE(GetWindowLongW(F->Handle(), GWL_STYLE) & WS_POPUP);
  EXPECT_EQ(WindowRect(F).TopLeft(), (TPoint{250, 150}));

  // Docked at the bottom before, it goes back there.
  B->SetDockedDockingStyle(dsBottom);
  F->FloatOrDock();
  EXPECT_EQ(F->Parent(), Manager->Bars()->DockControls(dsBottom));
  EXPECT_EQ(B->DockingStyle(), dsBottom);
}

// While dragged, the toolbar keeps a docked and a floating window and swaps between them as it crosses
// docks; at the end the one not in use goes, and the window in use stays the control's, with its items.
TEST_F(FloatingToolbar, ADragSwapsBetweenTwoWindowsAndDropsTheUnusedOne) {
  TkxBarControl* F = Float({300, 200, 500, 280}, true);
  F->Bar()->SetVisible(true);
  F->FloatOrDock();
  TkxDockControl* Top = Manager->Bars()->DockControls(dsTop);
  ASSERT_EQ(F->Parent(), Top);
  const HWND Docked = F->Handle();

  F->SetMoving(true);
  EXPECT_EQ(Manager->Bars()->MovingBarControl(), F);
  const HWND Floating = F->FloatingHandle();
  ASSERT_TRUE(IsWindow(Floating));
  EXPECT_NE(Floating, Docked);
  EXPECT_EQ(F->Handle(), Docked);
  for (Integer Pass = 0; Pass < 2; ++Pass) {
    SCOPED_TRACE(Pass);
    F->ChangeStyleWinTo(dsNone, nullptr);
    EXPECT_EQ(F->Handle(), Floating);
    EXPECT_TRUE(F->Floating());
    EXPECT_TRUE(IsWindowVisible(Floating));
    EXPECT_FALSE(IsWindowVisible(Docked));
    EXPECT_TRUE(GetWindowLongW(Floating, GWL_STYLE) & WS_POPUP);
    F->ChangeStyleWinTo(dsTop, Top);
    EXPECT_EQ(F->Handle(), Docked);
    EXPECT_EQ(GetParent(Docked), Top->Handle());
    EXPECT_TRUE(IsWindowVisible(Docked));
    EXPECT_FALSE(IsWindowVisible(Floating));
  }

  F->SetMoving(false);
  EXPECT_EQ(Manager->Bars()->MovingBarControl(), nullptr);
  EXPECT_FALSE(IsWindow(Floating));
  ASSERT_TRUE(F->HandleAllocated());
  EXPECT_EQ(F->Handle(), Docked);
  EXPECT_EQ(FindControl(Docked), F);
  EXPECT_EQ(F->Bar()->DockingStyle(), dsTop);
  for (const char16_t* N : {u"W", u"X", u"Y", u"Z"})
    EXPECT_NE(ControlOf(F, N), nullptr);

  // Started floating, it ends floating: the docked window made for the drag goes.
  F->FloatOrDock();
  const HWND Popup = F->Handle();
  F->SetMoving(true);
  const HWND Second = F->DockedHandle();
  ASSERT_TRUE(IsWindow(Second));
  EXPECT_FALSE(IsWindowVisible(Second));
  F->ChangeStyleWinTo(dsTop, Top);
  F->ChangeStyleWinTo(dsNone, nullptr);
  F->SetMoving(false);
  EXPECT_EQ(F->Handle(), Popup);
  EXPECT_FALSE(IsWindow(Second));
  EXPECT_TRUE(IsWindowVisible(Popup));
}

// A window the system destroys hides its bar, which the manager keeps to show again; a window the toolbar
// makes again itself leaves the bar alone.
TEST_F(FloatingToolbar, AWindowTheSystemDestroyedLeavesItsBarToBeRestored) {
  TkxBarControl* F = Float({300, 200, 500, 280}, true);
  TkxBar* B = F->Bar();
  B->SetVisible(true);
  F->FloatOrDock();
  EXPECT_TRUE(B->Visible());
  EXPECT_EQ(Manager->GetBarIndexInRestoringList(B), -1);
  DestroyWindow(F->Handle());
  EXPECT_FALSE(B->Visible());
  EXPECT_EQ(B->Control(), nullptr);
  EXPECT_EQ(Manager->GetBarIndexInRestoringList(B), 0);
  // Shown again from the list: a new window in the dock it left.
  Manager->ShowBarsFromRestoringList(nullptr);
  EXPECT_TRUE(B->Visible());
  ASSERT_NE(B->Control(), nullptr);
  EXPECT_TRUE(IsWindowVisible(B->Control()->Handle()));
  EXPECT_EQ(B->Control()->Parent(), Manager->Bars()->DockControls(dsTop));
  EXPECT_TRUE(Manager->BarRestoringList().empty());
  // Freed, the bar leaves the list.
  DestroyWindow(B->Control()->Handle());
  EXPECT_EQ(Manager->GetBarIndexInRestoringList(B), 0);
  B->Free();
  EXPECT_TRUE(Manager->BarRestoringList().empty());
}

// While another manager customizes, the toolbar is covered with the disabling hatch, its frame included;
// its own manager customizing leaves its frame as it is.
TEST_F(FloatingToolbar, HatchedWhileAnotherManagerCustomizes) {
  TkxBarControl* F = Float({300, 200, 500, 280}, true);
  const Integer BX = FramePainter->BorderSizeX();
  RECT C;
  GetClientRect(F->Handle(), &C);
  POINT O{0, 0};
  ClientToScreen(F->Handle(), &O);
  RECT W;
  GetWindowRect(F->Handle(), &W);
  const Integer CX = O.x - W.left, CY = O.y - W.top;
  // The pixels of the left border and of the client area.
  auto Pixels = [&](bool AClient) {
    std::vector<COLORREF> P;
    for (Integer Y = CY; Y < CY + C.bottom; ++Y)
      for (Integer X = AClient ? CX : 0; X < (AClient ? CX + C.right : BX); ++X)
        P.push_back(KxHeadlessWindowPixel(F->Handle(), X, Y));
    return P;
  };
  auto Repaint = [&] {
    RedrawWindow(F->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    KxHeadlessProcessMessages();
  };
  Repaint();
  const std::vector<COLORREF> Border = Pixels(false), Client = Pixels(true);
  auto* OtherForm = New<TForm>(Application);
  auto* Other = New<TkxBarManager>(OtherForm);
  Other->Customizing(true);
  ASSERT_TRUE(F->IsUncustomizable());
  Repaint();
  EXPECT_NE(Pixels(false), Border);
  EXPECT_NE(Pixels(true), Client);
  Other->Customizing(false);
  Manager->Customizing(true);
  EXPECT_FALSE(F->IsUncustomizable());
  // The switch repainted the window at its own size: it gets the test's size back.
  F->SetBounds(300, 200, 200, 80);
  Layout(F);
  Repaint();
  EXPECT_EQ(Pixels(false), Border);
  Manager->Customizing(false);
  OtherForm->Free();
}

// The main menu's toolbar on the MDI main form, docked at its top, with a maximized document.
class ToolbarMDIButtons : public MDIFixture {
 protected:
  ToolbarMDIButtons() { RealItemControls = true; }
  void SetUp() override {
    MDIFixture::SetUp();
    Doc = Document(u"DocA", u"EditA");
    Send(Doc, SC_MAXIMIZE);
    Menu = FrameMenu->Control();
    ASSERT_NE(Menu, nullptr);
  }
  void TearDown() override {
    KxHeadlessMouseUp();
    KxHeadlessProcessMessages();
    MDIFixture::TearDown();
  }
  // The screen point at the middle of a button, or off the buttons.
  TPoint At(TkxBarMDIButton AButton) const {
    const TRect R = Menu->RectMDI(AButton);
    POINT P{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    ClientToScreen(Menu->Handle(), &P);
    return {P.x, P.y};
  }
  // The middle of the menu bar, past its items.
  TPoint OffTheButtons() const {
    POINT P{Menu->ClientWidth() / 2, Menu->ClientHeight() / 2};
    ClientToScreen(Menu->Handle(), &P);
    return {P.x, P.y};
  }
  void Press(const TPoint& P) {
    KxHeadlessMouseMove(P.X, P.Y);
    KxHeadlessMouseDown();
    KxHeadlessProcessMessages();
  }
  void Release(const TPoint& P) {
    KxHeadlessMouseMove(P.X, P.Y);
    KxHeadlessMouseUp();
    KxHeadlessProcessMessages();
    Application->ProcessMessages();
  }

  TForm* Doc = nullptr;
  TkxBarControl* Menu = nullptr;
};

// The merged menu is laid out on the bar's window (the system-menu item, the frame's item, the document's)
// and the buttons lie within its client area, past the items.
TEST_F(ToolbarMDIButtons, ShownForAMaximizedDocumentAtTheEndOfTheMenu) {
  ASSERT_TRUE(Menu->RealMDIButtonsOnBar());
  ASSERT_EQ(Menu->ViewInfo()->ItemControlCount(), 3);
  const TRect Last = Menu->ViewInfo()->ItemControlViewInfos(2)->ItemBounds();
  const TRect Min = Menu->RectMDI(mdibMinimize), Res = Menu->RectMDI(mdibRestore),
              Cls = Menu->RectMDI(mdibClose);
  EXPECT_GT(Last.Width(), 0);
  EXPECT_GT(Min.Left, Last.Right);
  EXPECT_GE(Min.Top, 0);
  EXPECT_LE(Min.Bottom, Menu->ClientHeight());
  EXPECT_GT(Min.Height(), 0);
  EXPECT_EQ(Cls.Right, Menu->ClientWidth());
  EXPECT_EQ(Res.Left, Min.Right);
  EXPECT_EQ(Cls.Left, Res.Right + 2);
  EXPECT_EQ(Menu->GetMDIAreaSize(), 3 * Min.Width() + 2);
  EXPECT_EQ(Menu->GetMDIButtonState(mdibRestore), 0);
  Send(Doc, SC_RESTORE);
  EXPECT_FALSE(Menu->RealMDIButtonsOnBar());
}

// The frame's client window starts below the menu bar's dock: the maximized document's client area fills
// it (its caption lies above, clipped away), and the restored one's caption lies below the menu bar.
TEST_F(ToolbarMDIButtons, TheDocumentsLieBelowTheMenuBar) {
  RECT Dock, Client, D;
  GetWindowRect(Menu->RealDockControl()->Handle(), &Dock);
  GetWindowRect(Frame->ClientHandle(), &Client);
  ASSERT_GT(Dock.bottom, Dock.top);
  EXPECT_EQ(Client.top, Dock.bottom);
  POINT Inside{0, 0}, Area{0, 0};
  ClientToScreen(Doc->Handle(), &Inside);
  ClientToScreen(Frame->ClientHandle(), &Area);
  EXPECT_GE(Area.y, Dock.bottom);
  EXPECT_EQ(Inside.y, Area.y);
  Send(Doc, SC_RESTORE);
  GetWindowRect(Doc->Handle(), &D);
  EXPECT_GT(D.top, Dock.bottom);
}

// The system-menu item shows the document's small icon; a document with no icon of its own shows the
// system's application icon, in the middle of the item's cell.
TEST_F(ToolbarMDIButtons, TheSystemMenuItemShowsTheDocumentsIcon) {
  TkxBarItemControl* Item = Menu->ViewInfo()->ItemControlViewInfos(0);
  ASSERT_NE(dynamic_cast<TSystemMenuSubItemControl*>(Item), nullptr);
  RedrawWindow(Menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  KxHeadlessProcessMessages();
  // The cell in window coordinates.
  RECT W;
  GetWindowRect(Menu->Handle(), &W);
  POINT O{0, 0};
  ClientToScreen(Menu->Handle(), &O);
  const TRect Cell = gxRectOffset(Item->ItemBounds(), O.x - W.left, O.y - W.top);
  const COLORREF Back = KxHeadlessWindowPixel(Menu->Handle(), Cell.Left, Cell.Top);
  const Integer S = GetSystemMetrics(SM_CXSMICON);
  const Integer IconLeft = (Cell.Left + Cell.Right - S) / 2, IconTop = (Cell.Top + Cell.Bottom - S) / 2;
  Integer Inside = 0, Outside = 0;
  for (Integer Y = Cell.Top; Y < Cell.Bottom; ++Y)
    for (Integer X = Cell.Left; X < Cell.Right; ++X) {
      if (KxHeadlessWindowPixel(Menu->Handle(), X, Y) == Back) continue;
      const bool InIcon = X >= IconLeft && X < IconLeft + S && Y >= IconTop && Y < IconTop + S;
      ++(InIcon ? Inside : Outside);
    }
  EXPECT_GT(Inside, S * S / 4);
  EXPECT_EQ(Outside, 0);
}

// A press on a button holds it; released on the same button the command runs, released elsewhere
// nothing happens.
TEST_F(ToolbarMDIButtons, ReleasedOnTheButtonRunsItsCommandReleasedElsewhereNothing) {
  Press(At(mdibRestore));
  EXPECT_TRUE(TkxBarControl::MDIButtonPressed());
  EXPECT_EQ(TkxBarControl::PressedMDIButton(), mdibRestore);
  EXPECT_EQ(Menu->GetMDIButtonState(mdibRestore), 4);
  KxHeadlessMouseMove(OffTheButtons().X, OffTheButtons().Y);
  KxHeadlessProcessMessages();
  EXPECT_EQ(Menu->GetMDIButtonState(mdibRestore), 3);
  Release(OffTheButtons());
  EXPECT_FALSE(TkxBarControl::MDIButtonPressed());
  EXPECT_TRUE(IsZoomed(Doc->Handle()));
  EXPECT_NE(GetCapture(), Menu->Handle());

  // Pressed on one button and released on another: nothing either.
  Press(At(mdibRestore));
  Release(At(mdibClose));
  EXPECT_TRUE(IsZoomed(Doc->Handle()));
  EXPECT_TRUE(IsWindow(Doc->Handle()));

  Press(At(mdibRestore));
  Release(At(mdibRestore));
  EXPECT_FALSE(TkxBarControl::MDIButtonPressed());
  EXPECT_FALSE(IsZoomed(Doc->Handle()));
}

// A pressed button is let go when another window takes the mouse or the toolbar goes; the keyboard
// hook swallows keys only while a button is held.
TEST_F(ToolbarMDIButtons, APressedButtonIsLetGoWhenTheMouseIsTakenOrTheToolbarGoes) {
  Press(At(mdibMinimize));
  ASSERT_TRUE(kxBarKeyState().IsMDIButtonPressed);
  SetCapture(Frame->Handle());
  KxHeadlessProcessMessages();
  EXPECT_FALSE(kxBarKeyState().IsMDIButtonPressed);
  EXPECT_EQ(Menu->GetMDIButtonState(mdibMinimize), 0);
  ReleaseCapture();
  Release(At(mdibMinimize));
  EXPECT_TRUE(IsZoomed(Doc->Handle()));

  Press(At(mdibMinimize));
  ASSERT_TRUE(kxBarKeyState().IsMDIButtonPressed);
  FrameMenu->SetVisible(false);
  Menu = nullptr;
  EXPECT_FALSE(kxBarKeyState().IsMDIButtonPressed);
}

// A painter that fades (its MDI buttons drawn by the base painter).
class TFadingMenuPainter : public TkxBarPainter {
  KX_CLASS(TFadingMenuPainter, TkxBarPainter)
 public:
  bool IsFadingAvailable() override { return true; }
};

// With a painter that fades, the MDI button the mouse comes onto fades in and the one it leaves fades out;
// all of them are done a while after the mouse stops.
TEST_F(ToolbarMDIButtons, TheHotButtonFadesInAndTheOneLeftFadesOut) {
  TFakeClock Clock;
  SetClock(&Clock);
  const TkxFaderAnimationState State = kxFader()->State();
  kxFader()->SetState(fasEnabled);
  TOwned<TkxBarPainter> Painter(NewOf<TkxBarPainter>(TFadingMenuPainter::StaticClass(), NativeUInt{0}));
  Menu->SetPainter(Painter.get());
  auto Restore = Finally([&] {
    kxFader()->Clear();
    kxFader()->SetState(State);
    Menu->SetPainter(nullptr);
  });
  auto Fading = [&](TkxBarMDIButton B) { return kxFader()->Contains(Menu->MDIButtonFadingHelper(B)); };
  KxHeadlessMouseMove(At(mdibMinimize).X, At(mdibMinimize).Y);
  KxHeadlessProcessMessages();
  EXPECT_TRUE(Fading(mdibMinimize));
  EXPECT_FALSE(Fading(mdibClose));
  auto Ticks = [&](Integer ACount) {
    for (Integer I = 0; I < ACount; ++I) {
      Clock.Advance(10);
      KxHeadlessProcessMessages();
    }
  };
  Ticks(10);
  ASSERT_FALSE(Fading(mdibMinimize));
  KxHeadlessMouseMove(At(mdibClose).X, At(mdibClose).Y);
  KxHeadlessProcessMessages();
  EXPECT_TRUE(Fading(mdibMinimize)) << "the button left fades out";
  EXPECT_TRUE(Fading(mdibClose));
  EXPECT_FALSE(Fading(mdibRestore));
  Ticks(40);
  EXPECT_FALSE(Fading(mdibMinimize));
  EXPECT_FALSE(Fading(mdibClose));
}

} // namespace
