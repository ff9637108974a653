// The skinned frame's layout and painting with the built-in Foggy skin: border widths, caption height,
// caption buttons by style, iconic and maximized windows, the hit test, thin borders, the system's widths
// without visual styles, the DPI, and golden pictures of the frame.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "tests/ui/skins/forms/SkinnedFormTestSupport.h"

namespace {

using skinformtest::SkinnedFormTest;

class SkinnedFrame : public SkinnedFormTest {};

constexpr DWORD kSizeable = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

// The caption buttons from left to right, one letter each: M menu, ? help, _ minimize, O maximize,
// R restore, x close.
std::string Buttons(TkxSkinFormNonClientAreaInfo* V) {
  static const char kLetters[] = "M?_ORx";
  std::vector<TkxSkinFormIconInfo*> AIcons;
  for (Integer I = 0; I < V->IconInfoList()->Count(); ++I)
    AIcons.push_back(V->IconInfoList()->Items(I));
  std::sort(AIcons.begin(), AIcons.end(),
            [](auto* A, auto* B) { return A->HitBounds().Left < B->HitBounds().Left; });
  std::string AResult;
  for (auto* AIcon : AIcons)
    AResult += kLetters[AIcon->IconType()];
  return AResult;
}

TEST_F(SkinnedFrame, CaptionButtonsFollowTheWindowStyles) {
  TForm* AForm = MakeForm();
  const HWND H = AForm->Handle();
  struct Case {
    const char* what;
    DWORD style, exStyle;
    const char* buttons;
    Integer captionHeight;
  };
  const Case kCases[] = {
      {"caption, system menu and both boxes", kSizeable, 0, "M_Ox", 24},
      {"minimize box only", kSizeable & ~WS_MAXIMIZEBOX, 0, "M_x", 24},
      {"no buttons: the text alone", WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 0, "", 18},
      {"help alone", WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, WS_EX_CONTEXTHELP, "?", 24},
      {"boxes leave out help", kSizeable, WS_EX_CONTEXTHELP, "M_Ox", 24},
      {"dialog: close only", kDialog, WS_EX_DLGMODALFRAME, "x", 24},
      {"dialog with help", kDialog, WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP, "?x", 24},
      {"tool window: the small caption", WS_CAPTION | WS_SYSMENU | WS_VISIBLE, WS_EX_TOOLWINDOW, "x", 20},
      {"no caption: the bottom width", WS_POPUP | WS_BORDER | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE, 0, "",
       4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetStyles(H, c.style, c.exStyle);
    TkxSkinFormNonClientAreaInfo* V = Layout(AForm);
    EXPECT_EQ(Buttons(V), c.buttons);
    EXPECT_EQ(V->BorderWidths().Top, c.captionHeight);
  }
}

// The normal window's layout to the pixel: 4-pixel frames, a 24-pixel caption (20 for the buttons and
// the skin's 2 + 2), buttons 26 x 20 from the right with 2 pixels between them, the window's icon at the
// small icon size, the text between them; the client area is what the frame leaves.
TEST_F(SkinnedFrame, ANormalWindowIsLaidOutFromTheSkinsElements) {
  TForm* AForm = MakeForm();
  TkxSkinFormNonClientAreaInfo* V = Layout(AForm);
  EXPECT_EQ(V->BorderWidths(), TRect(4, 24, 4, 4));
  EXPECT_FALSE(V->Suppressed());
  struct Case {
    TkxSkinFormIcon icon;
    TRect bounds, hit;
  };
  const Case kCases[] = {{sfiMenu, TRect(6, 4, 22, 20), TRect(6, 2, 22, 22)},
                         {sfiMinimize, TRect(234, 2, 260, 22), TRect(234, 2, 260, 22)},
                         {sfiMaximize, TRect(262, 2, 288, 22), TRect(262, 2, 288, 22)},
                         {sfiClose, TRect(290, 2, 316, 22), TRect(290, 2, 316, 22)}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.icon);
    TkxSkinFormIconInfo* AIcon = V->IconInfoList()->Find(c.icon);
    ASSERT_NE(AIcon, nullptr);
    EXPECT_EQ(AIcon->Bounds(), c.bounds);
    EXPECT_EQ(AIcon->HitBounds(), c.hit);
  }
  EXPECT_EQ(V->CaptionTextBounds(), TRect(26, 5, 227, 19));
  RECT AClient{};
  GetClientRect(AForm->Handle(), &AClient);
  EXPECT_EQ(TRect(AClient), TRect(0, 0, 312, 172));
  EXPECT_EQ(V->ClientBounds(), TRect(4, 24, 316, 196));
}

// Without visual styles the frame keeps the system's widths (a dialog's thinner frame, the system's
// caption) and the platform's client area; the theme's change reaches the cached state.
TEST_F(SkinnedFrame, WithoutVisualStylesTheFrameKeepsTheSystemsWidths) {
  TForm* AForm = MakeForm();
  const HWND H = AForm->Handle();
  struct Case {
    const char* what;
    DWORD style, exStyle;
    BOOL visualStyles;
    TRect widths;
    TSize client;
  };
  const Case kCases[] = {
      {"sizeable, skinned", kSizeable, 0, TRUE, TRect(4, 24, 4, 4), TSize(312, 172)},
      {"sizeable, native", kSizeable, 0, FALSE, TRect(4, 23, 4, 4), TSize(312, 173)},
      {"dialog, skinned", kDialog, WS_EX_DLGMODALFRAME, TRUE, TRect(4, 24, 4, 4), TSize(312, 172)},
      {"dialog, native", kDialog, WS_EX_DLGMODALFRAME, FALSE, TRect(3, 22, 3, 3), TSize(314, 175)},
      {"no border", WS_POPUP | WS_VISIBLE, 0, TRUE, TRect(0, 0, 0, 0), TSize(320, 200)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    KxSetVisualStyles(c.visualStyles);
    Application->ProcessMessages();
    SetStyles(H, c.style, c.exStyle);
    TkxSkinFormNonClientAreaInfo* V = Layout(AForm);
    EXPECT_EQ(V->BorderWidths(), c.widths);
    EXPECT_EQ(V->Suppressed(), !c.visualStyles);
    RECT AClient{};
    GetClientRect(H, &AClient);
    EXPECT_EQ(TSize(AClient.right, AClient.bottom), c.client);
  }
}

TEST_F(SkinnedFrame, AnIconicWindowIsAllCaption) {
  TForm* AForm = MakeForm();
  ShowWindow(AForm->Handle(), SW_MINIMIZE);
  Application->ProcessMessages();
  TkxSkinFormNonClientAreaInfo* V = Layout(AForm);
  ASSERT_TRUE(V->IsIconic());
  EXPECT_EQ(V->BorderWidths(), TRect(0, V->WindowBounds().Height(), 0, 0));
  EXPECT_EQ(V->WindowBounds().Height(), 28);
  EXPECT_EQ(Buttons(V), "MROx") << "minimize becomes restore";
}

// A maximized window's caption buttons reach the screen's edges and its region is the work area, whether
// the window stops at the work area or overhangs it by its frame; restored, the region is its bounds.
TEST_F(SkinnedFrame, AMaximizedWindowsButtonsReachTheScreensEdges) {
  TForm* AForm = MakeForm();
  const HWND H = AForm->Handle();
  RECT AWork{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &AWork, 0);
  for (const int AOverhang : {0, 4}) {
    SCOPED_TRACE(AOverhang);
    ShowWindow(H, SW_MAXIMIZE);
    if (AOverhang)
      SetWindowPos(H, nullptr, AWork.left - AOverhang, AWork.top - AOverhang,
                   AWork.right - AWork.left + 2 * AOverhang, AWork.bottom - AWork.top + 2 * AOverhang,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    Application->ProcessMessages();
    TkxSkinCustomFormController* C = ControllerOf(AForm);
    TkxSkinFormNonClientAreaInfo* V = Layout(AForm);
    ASSERT_TRUE(V->IsZoomed());
    EXPECT_EQ(V->GetHitTest(TPoint(AWork.right - 1, AWork.top)), HTCLOSE) << "the top-right pixel";
    EXPECT_EQ(V->GetHitTest(TPoint(AWork.left, AWork.top)), HTSYSMENU) << "the top-left pixel";
    EXPECT_EQ(Buttons(V), "M_Rx");
    ASSERT_TRUE(C->HasRegion());
    HRGN ARgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(H, ARgn), ERROR);
    RECT ABox{};
    GetRgnBox(ARgn, &ABox);
    DeleteObject(ARgn);
    EXPECT_EQ(TRect(ABox), TRect(AOverhang, AOverhang, AWork.right - AWork.left + AOverhang,
                                 AWork.bottom - AWork.top + AOverhang));
    ShowWindow(H, SW_RESTORE);
    Application->ProcessMessages();
    ARgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(H, ARgn), ERROR);
    GetRgnBox(ARgn, &ABox);
    DeleteObject(ARgn);
    EXPECT_EQ(TRect(ABox), TRect(0, 0, 320, 200)) << "restored: the whole bounds";
  }
}

TEST_F(SkinnedFrame, HitTestFindsCornersSidesButtonsAndCaption) {
  TForm* AForm = MakeForm();
  const HWND H = AForm->Handle();
  struct Case {
    int x, y; // window coordinates
    Integer want;
  };
  const Case kSizeableCases[] = {
      {0, 0, HTTOPLEFT},         {319, 0, HTTOPRIGHT}, {5, 23, HTTOPLEFT},   {0, 199, HTBOTTOMLEFT},
      {319, 199, HTBOTTOMRIGHT}, {2, 100, HTLEFT},     {317, 100, HTRIGHT},  {100, 1, HTTOP},
      {100, 197, HTBOTTOM},      {100, 12, HTCAPTION}, {10, 12, HTSYSMENU},  {250, 12, HTMINBUTTON},
      {270, 12, HTMAXBUTTON},    {300, 12, HTCLOSE},   {289, 12, HTCAPTION}, {100, 100, HTNOWHERE},
  };
  TkxSkinFormNonClientAreaInfo* V = Layout(AForm);
  for (const Case& c : kSizeableCases) {
    SCOPED_TRACE(testing::Message() << "sizeable (" << c.x << ", " << c.y << ")");
    EXPECT_EQ(V->GetHitTest(At(H, c.x, c.y)), c.want);
  }
  // Through the window: the client area is the platform's answer.
  EXPECT_EQ(SendMessageW(H, WM_NCHITTEST, 0, MAKELPARAM(At(H, 100, 100).x, At(H, 100, 100).y)), HTCLIENT);
  EXPECT_EQ(SendMessageW(H, WM_NCHITTEST, 0, MAKELPARAM(At(H, 300, 12).x, At(H, 300, 12).y)), HTCLOSE);
  // A dialog is not sized: its corners are caption or nothing.
  SetStyles(H, kDialog, WS_EX_DLGMODALFRAME);
  V = Layout(AForm);
  const Case kDialogCases[] = {
      {0, 0, HTCAPTION}, {0, 100, HTNOWHERE}, {300, 12, HTCLOSE}, {10, 12, HTCAPTION}};
  for (const Case& c : kDialogCases) {
    SCOPED_TRACE(testing::Message() << "dialog (" << c.x << ", " << c.y << ")");
    EXPECT_EQ(V->GetHitTest(At(H, c.x, c.y)), c.want);
  }
}

// A skin whose frame elements are narrower than 3 pixels takes the thin-border path: the frames are that
// narrow and the client background reaches them. At 144 dpi the frames grow to 3 pixels and stay thin.
TEST_F(SkinnedFrame, NarrowFrameElementsDrawThinBorders) {
  struct Case {
    int dpi;
    TRect widths;
    TSize client;
    int right; // the window's last column
  };
  const Case kCases[] = {{96, TRect(2, 24, 2, 2), TSize(316, 174), 319},
                         {144, TRect(3, 28, 3, 3), TSize(314, 169), 319}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.dpi);
    paintertest::ScopedDpi ADpi(c.dpi);
    TForm* AForm = MakeForm();
    TkxSkinFormNonClientAreaInfo* V = Layout(AForm);
    TkxSkinLookAndFeelPainterInfo* AInfo = V->PainterInfo();
    ASSERT_NE(AInfo, nullptr);
    TkxSkinElement* ASides[3] = {AInfo->FormFrames[1][bLeft], AInfo->FormFrames[1][bRight],
                                 AInfo->FormFrames[1][bBottom]};
    std::vector<TSize> ASaved;
    for (TkxSkinElement* E : ASides) {
      ASaved.push_back(E->MinSize()->Size());
      E->MinSize()->SetSize(TSize(2, 2));
    }
    ControllerOf(AForm)->Refresh();
    RedrawWindow(AForm->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    Application->ProcessMessages();
    V = Layout(AForm);
    EXPECT_EQ(V->BorderWidths(), c.widths);
    EXPECT_TRUE(V->HasThinBorders());
    RECT AClient{};
    GetClientRect(AForm->Handle(), &AClient);
    EXPECT_EQ(TSize(AClient.right, AClient.bottom), c.client);
    const COLORREF ABackground = KxHeadlessWindowPixel(AForm->Handle(), 100, 100);
    EXPECT_EQ(KxHeadlessWindowPixel(AForm->Handle(), c.widths.Left, 100), ABackground);
    EXPECT_NE(KxHeadlessWindowPixel(AForm->Handle(), 0, 100), ABackground);
    EXPECT_NE(KxHeadlessWindowPixel(AForm->Handle(), c.right, 100), ABackground);
    for (size_t I = 0; I < 3; ++I)
      ASides[I]->MinSize()->SetSize(ASaved[I]);
  }
}

// The caption grows with the caption font and the small icon, the buttons with the caption, and the
// skin's frames with the screen's DPI; the window's icon starts 2 pixels inside the left frame.
TEST_F(SkinnedFrame, FramesCaptionAndButtonsFollowTheDpi) {
  struct Case {
    int dpi;
    TRect widths;
    TSize close, menu;
    Integer menuLeft;
  };
  const Case kCases[] = {{96, TRect(4, 24, 4, 4), TSize(26, 20), TSize(16, 16), 6},
                         {144, TRect(6, 28, 6, 6), TSize(31, 24), TSize(24, 24), 8}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.dpi);
    paintertest::ScopedDpi ADpi(c.dpi);
    TForm* AForm = MakeForm();
    TkxSkinFormNonClientAreaInfo* V = Layout(AForm);
    EXPECT_EQ(V->BorderWidths(), c.widths);
    EXPECT_EQ(V->ClientBounds(), gxRectContent(V->WindowBounds(), c.widths));
    const TRect AClose = V->IconInfoList()->Find(sfiClose)->Bounds();
    EXPECT_EQ(TSize(AClose.Width(), AClose.Height()), c.close);
    const TRect AMenu = V->IconInfoList()->Find(sfiMenu)->Bounds();
    EXPECT_EQ(TSize(AMenu.Width(), AMenu.Height()), c.menu);
    EXPECT_EQ(AMenu.Left, c.menuLeft);
  }
}

// ---------------------------------------------------------------------------------------------------
// Goldens

class SkinnedFrameGolden : public SkinnedFrame {
 protected:
  // The form with a window icon, repainted whole.
  static void Repaint(TForm* AForm) {
    const HWND H = AForm->Handle();
    RedrawWindow(H, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Application->ProcessMessages();
  }
  // A window icon, a button, a check box, a radio button, a panel over the form's background and both
  // scroll bars.
  static void Populate(TForm* AForm) {
    const HWND H = AForm->Handle();
    SendMessageW(H, WM_SETICON, 0, reinterpret_cast<LPARAM>(LoadIconW(nullptr, IDI_APPLICATION)));
    // Laid out at 96 dpi and grown with the screen's.
    const int ADpi = KxScreenDpi();
    auto Place = [AForm, ADpi](TWinControl* AControl, const TRect& R, const char16_t* ACaption) {
      auto Scale = [ADpi](Integer AValue) { return MulDiv(AValue, ADpi, 96); };
      AControl->SetBoundsRect(TRect(Scale(R.Left), Scale(R.Top), Scale(R.Right), Scale(R.Bottom)));
      AControl->SetCaption(ACaption);
      AControl->SetParent(AForm);
    };
    Place(New<TButton>(AForm), Bounds(12, 12, 90, 26), u"Button");
    auto* ACheck = New<TCheckBox>(AForm);
    Place(ACheck, Bounds(12, 48, 110, 20), u"Check box");
    ACheck->SetChecked(true);
    auto* ARadio = New<TRadioButton>(AForm);
    Place(ARadio, Bounds(12, 74, 110, 20), u"Radio button");
    ARadio->SetChecked(true);
    auto* APanel = New<TPanel>(AForm);
    APanel->SetParentBackground(true);
    Place(APanel, Bounds(140, 12, 130, 82), u"Panel");
    SetStyles(H, static_cast<DWORD>(GetWindowLongW(H, GWL_STYLE)) | WS_VSCROLL | WS_HSCROLL,
              static_cast<DWORD>(GetWindowLongW(H, GWL_EXSTYLE)));
    SCROLLINFO AInfo{};
    AInfo.cbSize = sizeof AInfo;
    AInfo.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    AInfo.nMax = 99;
    AInfo.nPage = 30;
    AInfo.nPos = 20;
    SetScrollInfo(H, SB_VERT, &AInfo, FALSE);
    SetScrollInfo(H, SB_HORZ, &AInfo, FALSE);
    Application->ProcessMessages();
  }
};

TEST_F(SkinnedFrameGolden, FoggyForms) {
  struct Case {
    const char* file;
    const char16_t* skin;
    TFormBorderStyle style;
    std::function<void(TForm*)> setup;
  };
  RECT AWork{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &AWork, 0);
  const Case kCases[] = {
      {"foggy_active.png", u"Foggy", bsSizeable, nullptr},
      {"foggy_inactive.png", u"Foggy", bsSizeable,
       [](TForm* F) { SendMessageW(F->Handle(), WM_NCACTIVATE, FALSE, 0); }},
      {"foggy_maximized.png", u"Foggy", bsSizeable,
       [](TForm* F) {
         RECT ASmall{0, 0, 400, 260};
         SystemParametersInfoW(SPI_SETWORKAREA, 0, &ASmall, 0);
         ShowWindow(F->Handle(), SW_MAXIMIZE);
       }},
      {"foggy_toolwindow.png", u"Foggy", bsSizeToolWin, nullptr},
      {"userskin_active.png", u"UserSkin", bsSizeable, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    FSkinController->SetSkinName(c.skin);
    TForm* AForm = MakeForm(c.style);
    if (c.setup) c.setup(AForm);
    Application->ProcessMessages();
    Populate(AForm);
    Repaint(AForm);
    EXPECT_TRUE(kxtest::MatchesGolden(WindowPixels(AForm->Handle()), c.file));
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &AWork, 0);
  }
}

TEST_F(SkinnedFrameGolden, FoggyFormAt144Dpi) {
  paintertest::ScopedDpi ADpi(144);
  TForm* AForm = MakeForm();
  AForm->SetBoundsRect(Bounds(100, 100, 480, 300));
  Populate(AForm);
  Repaint(AForm);
  EXPECT_TRUE(kxtest::MatchesGolden(WindowPixels(AForm->Handle()), "foggy_144dpi.png"));
}

} // namespace
