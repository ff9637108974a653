// The skinned form controller on the headless display with the Foggy skin: caption buttons under the
// mouse, the system menu from Alt+Space and from a right click on the caption, Alt+F4, the caption's
// double click, what reaches the window itself, a skin that cannot be loaded, and a panel showing the
// form's client area behind it.
#include <gmock/gmock.h>

#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Resources.h"
#include "tests/ui/skins/forms/SkinnedFormTestSupport.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

using skinformtest::SkinnedFormTest;

struct Seen {
  UINT Msg;
  WPARAM WParam;
};

// A form that records the messages that reach its own window procedure, below the controller.
class TRecordingForm : public TForm {
  KX_CLASS(TRecordingForm, TForm)
 public:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_SYSCOMMAND || Message.Msg == WM_NCMOUSEMOVE || Message.Msg == WM_VSCROLL ||
        (Message.Msg >= WM_NCLBUTTONDOWN && Message.Msg <= WM_NCLBUTTONDBLCLK))
      Log.push_back({Message.Msg, Message.WParam});
    Inherited::WndProc(Message);
  }
  std::vector<WPARAM> Of(UINT AMsg) const {
    std::vector<WPARAM> AResult;
    for (const Seen& S : Log)
      if (S.Msg == AMsg) AResult.push_back(AMsg == WM_VSCROLL ? LOWORD(S.WParam) : S.WParam);
    return AResult;
  }
  std::vector<WPARAM> SysCommands() const {
    std::vector<WPARAM> AResult;
    for (WPARAM W : Of(WM_SYSCOMMAND))
      AResult.push_back(W & 0xFFF0);
    return AResult;
  }
  std::vector<Seen> Log;
};

class SkinnedFormController : public SkinnedFormTest {
 protected:
  void TearDown() override {
    KxHeadlessSetIdleHandler(nullptr);
    SkinnedFormTest::TearDown();
  }
  TRecordingForm* MakeRecordingForm() {
    TRecordingForm* AForm = MakeForm<TRecordingForm>();
    SetForegroundWindow(AForm->Handle());
    SetFocus(AForm->Handle());
    Application->ProcessMessages();
    AForm->Log.clear();
    return AForm;
  }
  static POINT Centre(TForm* AForm, TkxSkinFormIcon AIcon) {
    TkxSkinFormIconInfo* AInfo = ControllerOf(AForm)->IconsInfo()->Find(AIcon);
    EXPECT_NE(AInfo, nullptr);
    const TRect R = AInfo ? AInfo->HitBounds() : TRect();
    return At(AForm->Handle(), (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  static void MoveTo(const POINT& P) {
    KxHeadlessMouseMove(P.x, P.y);
    Application->ProcessMessages();
  }
};

TEST_F(SkinnedFormController, AFormWithTheSkinIsHookedAndDrawsItsFrame) {
  TForm* AForm = MakeForm();
  TkxSkinCustomFormController* C = ControllerOf(AForm);
  ASSERT_NE(C, nullptr);
  EXPECT_TRUE(C->UseSkin());
  EXPECT_TRUE(C->IsHooked());
  EXPECT_EQ(C->ViewInfo()->Caption(), u"Skinned form");
  AForm->SetCaption(u"Renamed");
  EXPECT_EQ(C->ViewInfo()->Caption(), u"Renamed");
}

// Hovering a caption button lights it and leaving it puts it back; a press and release on a button sends
// its command once, a release elsewhere sends none, and neither press reaches the window.
TEST_F(SkinnedFormController, CaptionButtonsLightUnderTheMouseAndSendTheirCommandOnRelease) {
  TRecordingForm* AForm = MakeRecordingForm();
  const HWND H = AForm->Handle();
  const POINT AClose = Centre(AForm, sfiClose);
  const POINT ACaption = At(H, 100, 12);
  MoveTo(ACaption);
  TkxSkinFormIconInfo* ACloseInfo = ControllerOf(AForm)->IconsInfo()->Find(sfiClose);
  EXPECT_EQ(ACloseInfo->State(), esNormal);
  const COLORREF ANormal = KxHeadlessWindowPixel(H, AClose.x - At(H, 0, 0).x - 8, AClose.y - At(H, 0, 0).y);
  MoveTo(AClose);
  EXPECT_EQ(ACloseInfo->State(), esHot);
  const COLORREF AHot = KxHeadlessWindowPixel(H, AClose.x - At(H, 0, 0).x - 8, AClose.y - At(H, 0, 0).y);
  EXPECT_NE(AHot, ANormal) << "the hot button is drawn lit";
  MoveTo(ACaption);
  EXPECT_EQ(ACloseInfo->State(), esNormal);

  struct Case {
    const char* what;
    TkxSkinFormIcon pressOn;
    bool releaseOnButton;
    std::vector<WPARAM> commands;
  };
  const Case kCases[] = {
      {"maximize, released on it", sfiMaximize, true, {SC_MAXIMIZE}},
      {"restore, released elsewhere", sfiRestore, false, {}},
      {"restore, released on it", sfiRestore, true, {SC_RESTORE}},
      {"close, released elsewhere", sfiClose, false, {}},
      {"close, released on it", sfiClose, true, {SC_CLOSE}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    AForm->Log.clear();
    const POINT AButton = Centre(AForm, c.pressOn);
    MoveTo(AButton);
    KxHeadlessMouseDown();
    Application->ProcessMessages();
    EXPECT_EQ(ControllerOf(AForm)->IconsInfo()->Find(c.pressOn)->State(), esPressed);
    if (!c.releaseOnButton) MoveTo(At(H, 100, 12));
    KxHeadlessMouseUp();
    Application->ProcessMessages();
    EXPECT_EQ(AForm->SysCommands(), c.commands);
    EXPECT_TRUE(AForm->Of(WM_NCLBUTTONDOWN).empty()) << "the press stays with the controller";
  }
  EXPECT_FALSE(AForm->Visible()) << "closed";
}

// A mouse move over the frame that changes nothing reaches the window as HTNOWHERE, so that the platform
// draws no hover of its own; a press on the caption reaches it as it is.
TEST_F(SkinnedFormController, TheWindowSeesNoHitTestOfItsOwnFrame) {
  TRecordingForm* AForm = MakeRecordingForm();
  MoveTo(At(AForm->Handle(), 100, 12));
  AForm->Log.clear();
  MoveTo(At(AForm->Handle(), 110, 12));
  EXPECT_THAT(AForm->Of(WM_NCMOUSEMOVE), ::testing::Each(static_cast<WPARAM>(HTNOWHERE)));
  EXPECT_FALSE(AForm->Of(WM_NCMOUSEMOVE).empty());
  KxHeadlessMouseDown();
  KxHeadlessMouseUp();
  Application->ProcessMessages();
  EXPECT_EQ(AForm->Of(WM_NCLBUTTONDOWN), std::vector<WPARAM>{static_cast<WPARAM>(HTCAPTION)});
}

// Alt+Space opens the system menu; its command arrives; Alt+F4 closes; a double click on the caption
// maximizes and restores; a right click on the caption opens the system menu, whose command arrives.
TEST_F(SkinnedFormController, KeyboardAndMouseReachTheSystemMenuAndTheCaption) {
  TRecordingForm* AForm = MakeRecordingForm();
  const HWND H = AForm->Handle();
  auto Pick = [](int AKey) {
    bool AKeyed = false;
    KxHeadlessSetIdleHandler([AKey, AKeyed]() mutable {
      KxHeadlessKey(AKeyed ? VK_ESCAPE : AKey);
      AKeyed = true;
    });
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    int menuKey; // 0: no menu
    std::vector<WPARAM> commands;
    bool zoomedAfter;
  };
  auto AltSpace = [] { KxHeadlessKey(VK_SPACE, VK_MENU); };
  auto DoubleClick = [H] {
    const POINT P = At(H, 100, 12);
    KxHeadlessDoubleClick(P.x, P.y);
  };
  auto RightClick = [H] {
    const POINT P = At(H, 100, 12);
    KxHeadlessClick(P.x, P.y, VK_RBUTTON);
  };
  const Case kCases[] = {
      {"Alt+Space, Maximize", AltSpace, 'X', {SC_KEYMENU, SC_MAXIMIZE}, true},
      {"Alt+Space, Restore", AltSpace, 'R', {SC_KEYMENU, SC_RESTORE}, false},
      {"caption double click maximizes", DoubleClick, 0, {SC_MAXIMIZE}, true},
      {"caption double click restores", DoubleClick, 0, {SC_RESTORE}, false},
      {"right click on the caption, Maximize", RightClick, 'X', {SC_MAXIMIZE}, true},
      {"right click on the caption, Restore", RightClick, 'R', {SC_RESTORE}, false},
      {"right click on the caption, Escape", RightClick, VK_ESCAPE, {0}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.menuKey)
      Pick(c.menuKey);
    else
      KxHeadlessSetIdleHandler(nullptr);
    AForm->Log.clear();
    c.act();
    Application->ProcessMessages();
    KxHeadlessSetIdleHandler(nullptr);
    Application->ProcessMessages();
    EXPECT_EQ(AForm->SysCommands(), c.commands);
    EXPECT_EQ(IsZoomed(H) != FALSE, c.zoomedAfter);
  }
  AForm->Log.clear();
  KxHeadlessKey(VK_F4, VK_MENU);
  Application->ProcessMessages();
  EXPECT_EQ(AForm->SysCommands(), std::vector<WPARAM>{SC_CLOSE});
  EXPECT_FALSE(AForm->Visible());
}

// A skin painter whose skin cannot be read.
class TBrokenSkinPainter : public TkxSkinLookAndFeelPainter {
  KX_CLASS(TBrokenSkinPainter, TkxSkinLookAndFeelPainter)
 public:
  String LookAndFeelName() override { return u"BrokenSkin"; }
};

// The reason is written once; the windows then draw their own frames.
TEST_F(SkinnedFormController, ASkinThatCannotBeLoadedIsReportedOnceAndTheWindowDrawsItsOwnFrame) {
  gxLookAndFeelPaintersManager()->Register(New<TBrokenSkinPainter>(u"NoSuchSkinResource", HInstance));
  FSkinController->SetSkinName(u"BrokenSkin");
  ::testing::internal::CaptureStderr();
  TForm* AFirst = MakeForm();
  TForm* ASecond = MakeForm();
  RedrawWindow(ASecond->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
  Application->ProcessMessages();
  const std::string AErrors = ::testing::internal::GetCapturedStderr();
  size_t ACount = 0;
  for (size_t P = AErrors.find("could not be loaded"); P != std::string::npos;
       P = AErrors.find("could not be loaded", P + 1))
    ++ACount;
  EXPECT_EQ(ACount, 1u) << AErrors;
  for (TForm* AForm : {AFirst, ASecond}) {
    TkxSkinCustomFormController* C = ControllerOf(AForm);
    ASSERT_NE(C, nullptr);
    EXPECT_FALSE(C->UseSkin());
    EXPECT_FALSE(C->IsHooked());
    RECT AClient{};
    GetClientRect(AForm->Handle(), &AClient);
    EXPECT_EQ(AClient.right, 320 - 8) << "the platform's frame";
    EXPECT_THAT(KxHeadlessWindowPixel(AForm->Handle(), 100, 10),
                ::testing::AnyOf(GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_INACTIVECAPTION)))
        << "the platform's caption is drawn";
  }
  for (TObject* AObject : FOwned)
    FreeObject(AObject);
  FOwned.clear();
  gxLookAndFeelPaintersManager()->Unregister(u"BrokenSkin");
}

} // namespace

namespace {

// The platform's scroll bars of a skinned window are the skin's: the client area leaves room for them,
// they are part of the skin's draw region, and a click on an arrow scrolls once and ends the scroll.
TEST_F(SkinnedFormController, ScrollBarsAreLaidOutDrawnAndClickedByTheSkin) {
  TRecordingForm* AForm = MakeRecordingForm();
  const HWND H = AForm->Handle();
  SetStyles(H, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0);
  SCROLLINFO AInfo{};
  AInfo.cbSize = sizeof AInfo;
  AInfo.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  AInfo.nMax = 99;
  AInfo.nPage = 20;
  SetScrollInfo(H, SB_VERT, &AInfo, TRUE);
  SetScrollInfo(H, SB_HORZ, &AInfo, TRUE);
  TkxSkinCustomFormController* C = ControllerOf(AForm);
  C->InvalidateBorders();
  Application->ProcessMessages();
  TkxSkinFormNonClientAreaInfo* V = Layout(AForm);
  ASSERT_TRUE(V->HasScrollsArea());
  RECT AClient{};
  GetClientRect(H, &AClient);
  EXPECT_EQ(TSize(AClient.right, AClient.bottom), TSize(312 - 16, 172 - 16));
  TkxSkinFormScrollBarViewInfo* AVert = C->ScrollBarsController()->ScrollBarViewInfo(sbVertical);
  EXPECT_EQ(AVert->Bounds(), TRect(300, 24, 316, 180));
  HRGN ARgn = V->CreateDrawRgn();
  const TRect& W = V->WindowRect();
  EXPECT_TRUE(PtInRegion(ARgn, W.Left + 308, W.Top + 100));
  EXPECT_FALSE(PtInRegion(ARgn, W.Left + 100, W.Top + 100));
  DeleteObject(ARgn);

  const TRect ADown = AVert->Parts(sbpLineDown)->Bounds();
  const POINT P = At(H, (ADown.Left + ADown.Right) / 2, (ADown.Top + ADown.Bottom) / 2);
  AForm->Log.clear();
  KxHeadlessMouseMove(P.x, P.y);
  KxHeadlessMouseDown();
  KxHeadlessMouseUp();
  Application->ProcessMessages();
  EXPECT_EQ(AForm->Of(WM_VSCROLL),
            (std::vector<WPARAM>{static_cast<WPARAM>(SB_LINEDOWN), static_cast<WPARAM>(SB_ENDSCROLL)}));
  EXPECT_TRUE(AForm->Of(WM_NCLBUTTONDOWN).empty()) << "the platform does not track the bar itself";
}

} // namespace

namespace {

// A form's window class is that of a message dialog: its labels become transparent in the skin's content
// text colour when the message the controller posts at its start comes back.
TEST_F(SkinnedFormController, AMessageDialogsLabelsTakeTheSkinsTextColour) {
  TForm* AForm = MakeForm(bsSizeable, TBorderIcons{biSystemMenu}, false);
  auto* ALabel = New<TLabel>(AForm);
  ALabel->SetParent(AForm);
  ALabel->SetTransparent(false);
  ALabel->Font()->SetColor(clRed);
  PostMessageW(AForm->Handle(), kxSkinsMsgInitializeMessageForm, 0, 0);
  Application->ProcessMessages();
  EXPECT_TRUE(ALabel->Transparent());
  EXPECT_EQ(ALabel->Font()->Color(), ControllerOf(AForm)->Painter()->GetFormContentTextColor());
  EXPECT_NE(ALabel->Font()->Color(), clRed);
}

// WM_PRINT with the non-client flag draws the skinned frame into the DC given.
TEST_F(SkinnedFormController, PrintingTheNonClientAreaDrawsTheSkinnedFrame) {
  TForm* AForm = MakeForm();
  const HWND H = AForm->Handle();
  HDC DC = CreateCompatibleDC(nullptr);
  HBITMAP ABitmap = CreateCompatibleBitmap(GetDC(nullptr), 320, 200);
  HGDIOBJ AOld = SelectObject(DC, ABitmap);
  RECT R{0, 0, 320, 200};
  FillRect(DC, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SendMessageW(H, WM_PRINT, reinterpret_cast<WPARAM>(DC), PRF_NONCLIENT);
  for (const POINT P : {POINT{100, 10}, POINT{1, 100}, POINT{300, 12}, POINT{160, 198}})
    EXPECT_EQ(GetPixel(DC, P.x, P.y), KxHeadlessWindowPixel(H, P.x, P.y)) << P.x << ", " << P.y;
  SelectObject(DC, AOld);
  DeleteObject(ABitmap);
  DeleteDC(DC);
}

// A panel that shows its parent's background shows the form's client area from its top row down: the
// form's caption and borders lie outside the client area the background is printed from.
TEST_F(SkinnedFormController, APanelShowsTheFormsClientAreaBehindItFromItsTopRow) {
  TForm* AForm = MakeForm();
  auto* APanel = New<TPanel>(AForm);
  APanel->SetBevelOuter(bvNone);
  APanel->SetCaption(u"");
  APanel->SetParentBackground(true);
  APanel->SetBoundsRect(Bounds(20, 20, 120, 60));
  APanel->SetParent(AForm);
  Application->ProcessMessages();
  const HWND H = AForm->Handle();
  RECT AWindow{};
  GetWindowRect(H, &AWindow);
  const TPoint AOrigin = APanel->ClientToScreen(TPoint(0, 0));
  const int DX = AOrigin.X - AWindow.left, DY = AOrigin.Y - AWindow.top;
  // What the form's client area shows there with the panel hidden.
  APanel->SetVisible(false);
  Application->ProcessMessages();
  std::vector<COLORREF> AWant;
  for (int Y = 0; Y < APanel->Height(); ++Y)
    for (int X = 0; X < APanel->Width(); ++X)
      AWant.push_back(KxHeadlessWindowPixel(H, DX + X, DY + Y));
  ASSERT_NE(AWant.front(), GetSysColor(COLOR_BTNFACE)) << "the client area looks like the button face";
  APanel->SetVisible(true);
  Application->ProcessMessages();
  int AFirstWrongRow = -1, AWrong = 0;
  for (int Y = 0; Y < APanel->Height(); ++Y)
    for (int X = 0; X < APanel->Width(); ++X)
      if (KxHeadlessWindowPixel(APanel->Handle(), X, Y) !=
          AWant[static_cast<size_t>(Y * APanel->Width() + X)]) {
        if (AFirstWrongRow < 0) AFirstWrongRow = Y;
        ++AWrong;
      }
  EXPECT_EQ(AWrong, 0) << "from row " << AFirstWrongRow;
}

} // namespace
