// Window, painting and menu routines: accelerator characters, the system menu of custom-drawn frames and
// its states, drag detection on scripted input, placing rectangles on the desktop and popup menus
// dropped from an owner.
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Format.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "platform/window/WinUserModule.h"
#include "tests/support/GoldenImage.h"
#include "ui/foundation/gxControls.h"

namespace {

// Makes a window without parent or owner, so X and Y are screen coordinates. Tests that create
// child windows of this class by hand must call this first, because the class is registered here.
HWND MakeWindow(DWORD AStyle, int X, int Y, int W, int H) {
  // A static initialiser runs on the first call only, and registering the same class name twice
  // would fail. The result is kept, so a failed registration is reported by each caller.
  static const bool Registered = [] {
    WNDCLASSW C{};
    C.lpfnWndProc = &DefWindowProcW;
    C.lpszClassName = u"KxPlainWindow";
    return RegisterClassW(&C) != 0;
  }();
  EXPECT_TRUE(Registered);
  return CreateWindowExW(0, u"KxPlainWindow", u"", AStyle, X, Y, W, H, nullptr, nullptr, nullptr, nullptr);
}

// A marker is dropped and a doubled one stands for one real "&": in "&&&x" the first two give "&",
// the third is dropped, and the result is "&x". A marker at the very end has no character to mark;
// it becomes "_" or vanishes, depending on the flag.
TEST(RemoveAccelChars, DropsMarkersAndEndsAFinalOneAsAnUnderscoreWhenAsked) {
  struct Case {
    const char16_t* Text;
    bool Underscore;
    const char16_t* Expected;
  } const Cases[] = {
      {u"&File", true, u"File"},
      {u"Save &As", true, u"Save As"},
      {u"Fish && Chips", true, u"Fish & Chips"},
      {u"&&&x", true, u"&x"},
      {u"End&", true, u"End_"},
      {u"End&", false, u"End"},
      {u"&", true, u"_"},
      {u"", true, u""},
      {u"a&&", false, u"a&"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(RemoveAccelChars(C.Text, C.Underscore), String(C.Expected)) << String(C.Text).size();
}

TEST(KeysAndShiftStates, SystemKeysNumericCharsAndMouseKeyBits) {
  // The system keys are ranges; the keys just outside each range are not.
  const Word SysKeys[] = {3, 9, 12, 13, 16, 20, 27, 33, 47, 91, 145, 160, 165, 229, 246, 254};
  // These values sit right beside the ones above. For example 32 and 48 enclose the range 33 to
  // 47, and 159 and 166 enclose 160 to 165, so a bound moved by one fails here or there.
  const Word OtherKeys[] = {0,  2,  4,  8,  10,  11,  14,  15,  21,  26,  28,
                            32, 48, 65, 90, 146, 159, 166, 228, 230, 245, 255};
  for (Word K : SysKeys)
    EXPECT_TRUE(IsSysKey(K)) << K;
  for (Word K : OtherKeys)
    EXPECT_FALSE(IsSysKey(K)) << K;

  // Read at run time, so the table row is right whatever decimal separator the settings hold.
  const Char Separator = FormatSettings.DecimalSeparator;
  struct NumericCase {
    Char C;
    // The kinds widen from left to right: the separator comes in with floats, and "e" or "E" only
    // with exponents.
    bool Integer, Float, Exponent;
  } const Numeric[] = {{u'7', true, true, true},       {u'-', true, true, true},   {u'+', true, true, true},
                       {Separator, false, true, true}, {u'e', false, false, true}, {u'E', false, false, true},
                       {u'x', false, false, false},    {u' ', false, false, false}};
  for (const NumericCase& N : Numeric) {
    EXPECT_EQ(IsNumericChar(N.C, ntInteger), N.Integer) << char(N.C);
    EXPECT_EQ(IsNumericChar(N.C, ntFloat), N.Float) << char(N.C);
    EXPECT_EQ(IsNumericChar(N.C, ntExponent), N.Exponent) << char(N.C);
  }
  EXPECT_TRUE(IsTextChar(u'a'));
  EXPECT_FALSE(IsTextChar(u'\t'));

  struct ShiftCase {
    TShiftState Shift;
    WPARAM Keys;
    // What the state counts as: no button or key at all, the left button alone, and the left
    // button alone when a double click is let through by the second argument.
    bool MoveOnly, LeftOnly, LeftOnlyWithDouble;
  } const Shifts[] = {
      {{}, 0, true, false, false},
      {{ssLeft}, MK_LBUTTON, false, true, true},
      {{ssLeft, ssDouble}, MK_LBUTTON, false, false, true},
      {{ssLeft, ssCtrl}, MK_LBUTTON | MK_CONTROL, false, false, false},
      {{ssAlt}, 0, false, false, false}, // Alt has no key bit
      {{ssShift, ssRight, ssMiddle}, MK_SHIFT | MK_RBUTTON | MK_MBUTTON, false, false, false},
  };
  for (const ShiftCase& S : Shifts) {
    EXPECT_EQ(ShiftStateToKeys(S.Shift), S.Keys);
    // Move-only cannot be worked out from the key bits: the Alt row has 0 bits, like the empty
    // state, and still is not a plain move.
    EXPECT_EQ(gxShiftStateMoveOnly(S.Shift), S.MoveOnly);
    EXPECT_EQ(gxShiftStateLeftOnly(S.Shift), S.LeftOnly);
    EXPECT_EQ(gxShiftStateLeftOnly(S.Shift, true), S.LeftOnlyWithDouble);
  }

  // The press area reaches less than the drag threshold from the press point.
  const Integer DX = GetSystemMetrics(SM_CXDRAG), DY = GetSystemMetrics(SM_CYDRAG);
  const TPoint Down(100, 100);
  // Both thresholds are exclusive. One pixel short of them, to the right and upwards, is still
  // inside; exactly DX or DY away is outside.
  EXPECT_TRUE(IsPointInDragDetectArea(Down, 100 + DX - 1, 100 - DY + 1));
  EXPECT_FALSE(IsPointInDragDetectArea(Down, 100 + DX, 100));
  EXPECT_FALSE(IsPointInDragDetectArea(Down, 100, 100 - DY));
}

// A control and a form that count the probe messages they perform.
constexpr UINT kProbe = WM_USER + 7;
// The comma lets the handler count the probe and then still pass the message on, so the control
// behaves as usual otherwise.
class TCountingControl : public TWinControl {
  KX_CLASS(TCountingControl, TWinControl)
 public:
  Integer Got = 0;
  void WndProc(TMessage& M) override { Got += M.Msg == kProbe, Inherited::WndProc(M); }
};
class TCountingForm : public TForm {
  KX_CLASS(TCountingForm, TForm)
 public:
  Integer Got = 0;
  void WndProc(TMessage& M) override { Got += M.Msg == kProbe, Inherited::WndProc(M); }
};

TEST(WindowTree, AMessageByQueueStopsBeforeTheFormAndHandlesWaitForAParentThatCanHaveOne) {
  auto* Form = New<TCountingForm>(nullptr);
  auto* Outer = New<TCountingControl>(Form);
  Outer->SetParent(Form);
  auto* Inner = New<TCountingControl>(Form);
  Inner->SetParent(Outer);
  // The counts are right directly after the call although no message loop runs here, so the
  // message is performed at once. It goes to Inner, then to its parent Outer, and ends before the
  // form.
  kxPerformMessageByQueue(Inner, kProbe);
  EXPECT_EQ(Inner->Got, 1);
  EXPECT_EQ(Outer->Got, 1);
  EXPECT_EQ(Form->Got, 0);

  auto* Orphan = New<TCountingControl>(nullptr);
  auto* OnOrphan = New<TCountingControl>(nullptr);
  OnOrphan->SetParent(Orphan);
  EXPECT_TRUE(CanAllocateHandle(Inner)); // through its form
  EXPECT_FALSE(CanAllocateHandle(Orphan));
  // Having a parent is not enough: the chain ends at Orphan, which has neither a parent nor a
  // parent window.
  EXPECT_FALSE(CanAllocateHandle(OnOrphan));
  HWND Host = MakeWindow(WS_POPUP, 0, 0, 50, 50);
  // A bare window handle as parent completes the chain, for Orphan and through it for the control
  // on it.
  Orphan->SetParentWindow(Host);
  EXPECT_TRUE(CanAllocateHandle(OnOrphan));
  // The child goes before its parent, and both before the window that hosts them.
  OnOrphan->Free();
  Orphan->Free();
  DestroyWindow(Host);
  // Outer and Inner were made with the form as owner and are freed with it.
  Form->Free();
}

// A floating form of the docking that floats for another form.
class TTestFloatForm : public TForm, public IkxFloatForm {
  KX_CLASS(TTestFloatForm, TForm)
 public:
  // Not owned, and null while the form has no dock site; the getter hands it out as it is.
  TCustomForm* Host = nullptr;
  TCustomForm* GetParentForm() override { return Host; }
};

TEST(WindowTree, TheDockingParentFormOfAFloatingFormIsTheFormItFloatsFor) {
  TForm* Host = New<TForm>(nullptr);
  TForm* Plain = New<TForm>(nullptr);
  TTestFloatForm* Floating = New<TTestFloatForm>(nullptr);
  Floating->Host = Host;
  TControl* OnPlain = New<TControl>(Plain);
  OnPlain->SetParent(Plain);
  TControl* OnFloating = New<TControl>(Floating);
  OnFloating->SetParent(Floating);
  TControl* Orphan = New<TControl>(nullptr);
  EXPECT_EQ(kxGetParentFormForDocking(OnPlain), Plain);
  // The search climbs to the floating form and then answers the form it floats for, not the
  // floating form itself.
  EXPECT_EQ(kxGetParentFormForDocking(OnFloating), Host);
  EXPECT_EQ(kxGetParentFormForDocking(Floating), Host);
  Floating->Host = nullptr; // a float form without its dock site
  // There is no falling back to the floating form when it has no host: callers get null and must
  // be ready for it.
  EXPECT_EQ(kxGetParentFormForDocking(OnFloating), nullptr);
  EXPECT_EQ(kxGetParentFormForDocking(Orphan), nullptr);
  EXPECT_EQ(kxGetParentFormForDocking(nullptr), nullptr);
  Orphan->Free();
  Floating->Free();
  Plain->Free();
  Host->Free();
}

// Child starts at (10, 20) in Top and Grand at (5, 5) in Child, so Grand's origin is (15, 25) in
// Top and (115, 125) on the screen. The points and rectangles below follow from these numbers.
TEST(WindowTree, QueriesFollowParentsOwnersAndEnabledStates) {
  HWND Top = MakeWindow(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
  HWND Child = CreateWindowExW(0, u"KxPlainWindow", u"", WS_CHILD | WS_VISIBLE, 10, 20, 100, 80, Top, nullptr,
                               nullptr, nullptr);
  HWND Grand = CreateWindowExW(0, u"KxPlainWindow", u"", WS_CHILD | WS_VISIBLE, 5, 5, 30, 30, Child, nullptr,
                               nullptr, nullptr);
  HWND Hidden =
      CreateWindowExW(0, u"KxPlainWindow", u"", WS_CHILD, 50, 50, 40, 20, Child, nullptr, nullptr, nullptr);
  EXPECT_TRUE(IsChildEx(Top, Grand));
  // A window counts as its own child here, whereas IsOwner below does not count a window as its
  // own owner.
  EXPECT_TRUE(IsChildEx(Grand, Grand));
  EXPECT_FALSE(IsChildEx(Grand, Top));
  EXPECT_FALSE(IsChildEx(nullptr, Grand));
  // Ownership is followed through several levels, as Child lies between the two.
  EXPECT_TRUE(IsOwner(Top, Grand));
  EXPECT_FALSE(IsOwner(Grand, Grand));
  EXPECT_TRUE(IsChildClassWindow(Child));
  EXPECT_FALSE(IsChildClassWindow(Top));
  // The deepest visible window under a point; a hidden child is looked through.
  EXPECT_EQ(gxWindowFromPoint(TPoint(100 + 10 + 5 + 1, 100 + 20 + 5 + 1)), Grand);
  // The point is (55, 55) in Child. Hidden covers 50 to 90 by 50 to 70 there and would be hit if
  // it were visible.
  EXPECT_EQ(gxWindowFromPoint(TPoint(100 + 10 + 55, 100 + 20 + 55)), Child);
  // Child ends at x = 210 on the screen, so x = 250 falls on Top itself.
  EXPECT_EQ(gxWindowFromPoint(TPoint(100 + 150, 100 + 120)), Top);
  // Mapping up adds Grand's origin: (1, 2) + (15, 25) = (16, 27). The rectangle on the next line
  // goes the other way and subtracts it.
  EXPECT_EQ(kxMapWindowPoint(Grand, Top, TPoint(1, 2)), TPoint(16, 27));
  EXPECT_EQ(kxMapWindowRect(Top, Grand, TRect(20, 30, 25, 33)), TRect(5, 5, 10, 8));
  // The bounds are relative to the window itself, so they start at (0, 0) and not at its place in
  // the parent.
  EXPECT_EQ(gxGetWindowBounds(Child), TRect(0, 0, 100, 80));
  EXPECT_EQ(gxGetWindowRect(static_cast<HWND>(nullptr)), TRect());
  EXPECT_TRUE(IsWindowEnabledEx(Grand));
  EnableWindow(Top, FALSE);
  // Grand's own state was not touched; a disabled window anywhere above it is enough.
  EXPECT_FALSE(IsWindowEnabledEx(Grand));
  EnableWindow(Top, TRUE);
  EnableWindow(Child, FALSE);
  EXPECT_FALSE(IsWindowEnabledEx(Grand));
  // The check looks upwards only, so the disabled Child does not affect Top.
  EXPECT_TRUE(IsWindowEnabledEx(Top));
  DestroyWindow(Hidden);
  // Takes Child and Grand with it, as destroying a window destroys its children.
  DestroyWindow(Top);
}

// ---------------------------------------------------------------------------------------------------
// System menu

UINT State(HMENU AMenu, WPARAM ACommand) {
  // For a command the menu does not have, this returns -1 with all bits set. Masked with MF_GRAYED
  // it would look grayed, so a test for a missing item must compare the whole value.
  return GetMenuState(AMenu, static_cast<UINT>(ACommand), MF_BYCOMMAND);
}

// Returns null both for an item without a bitmap and for a command the menu lacks, since the
// zeroed structure is then left unfilled. The dialog template's missing sizing commands are tested
// that way.
HBITMAP ItemBitmap(HMENU AMenu, WPARAM ACommand) {
  MENUITEMINFOW Info{};
  Info.cbSize = sizeof Info;
  Info.fMask = MIIM_BITMAP;
  GetMenuItemInfoW(AMenu, static_cast<UINT>(ACommand), FALSE, &Info);
  return Info.hbmpItem;
}

TEST(SystemMenu, TemplatesCarryTheCheckOrBitmapStyleAndTheWindowCommandBitmaps) {
  struct Case {
    TgxSystemMenuType Type;
    int Items;
    // Whether the template has the restore, minimize and maximize commands.
    bool Sizing;
  } const Cases[] = {{smSystem, 7, true}, {smChild, 9, true}, {smDialog, 3, false}};
  for (const Case& C : Cases) {
    HMENU Menu = gxLoadSysMenu(C.Type);
    ASSERT_NE(Menu, nullptr);
    // The loaded menu is only a holder, and its first sub-menu is the one shown. Item count and
    // style must be asked of the sub-menu, while a lookup by command also searches below the
    // holder.
    HMENU Popup = GetSubMenu(Menu, 0);
    EXPECT_EQ(GetMenuItemCount(Popup), C.Items) << C.Type;
    MENUINFO Info{};
    Info.cbSize = sizeof Info;
    Info.fMask = MIM_STYLE;
    ASSERT_TRUE(GetMenuInfo(Popup, &Info));
    EXPECT_EQ(Info.dwStyle & MNS_CHECKORBMP, MNS_CHECKORBMP) << C.Type;
    EXPECT_EQ(ItemBitmap(Menu, SC_CLOSE), HBMMENU_POPUP_CLOSE) << C.Type;
    EXPECT_EQ(ItemBitmap(Menu, SC_RESTORE), C.Sizing ? HBMMENU_POPUP_RESTORE : nullptr) << C.Type;
    EXPECT_EQ(ItemBitmap(Menu, SC_MINIMIZE), C.Sizing ? HBMMENU_POPUP_MINIMIZE : nullptr) << C.Type;
    EXPECT_EQ(ItemBitmap(Menu, SC_MAXIMIZE), C.Sizing ? HBMMENU_POPUP_MAXIMIZE : nullptr) << C.Type;
    DestroyMenu(Menu);
  }
}

TEST(SystemMenu, CommandsAreEnabledAsTheWindowsStateRequires) {
  constexpr DWORD kFull = WS_OVERLAPPEDWINDOW;
  // MF_ENABLED is zero, so masking a state with MF_GRAYED gives exactly one of these two values.
  constexpr UINT G = MF_GRAYED, E = MF_ENABLED;
  struct Case {
    const char* Name;
    DWORD Style;
    int Show;
    // The expected flag of each command, in the order in which the rows list them.
    UINT Size, Minimize, Maximize, Restore, Move;
    WPARAM Default;
  } const Cases[] = {
      {"normal", kFull, SW_SHOWNORMAL, E, E, E, G, E, SC_CLOSE},
      {"fixed frame, no boxes", WS_POPUP | WS_CAPTION | WS_SYSMENU, SW_SHOWNORMAL, G, G, G, G, E, SC_CLOSE},
      {"minimized", kFull, SW_MINIMIZE, G, G, E, E, E, SC_RESTORE},
      {"maximized", kFull, SW_MAXIMIZE, G, E, G, E, G, SC_CLOSE},
  };
  for (const Case& C : Cases) {
    HWND Wnd = MakeWindow(C.Style, 10, 10, 300, 200);
    // The style only decides which frame and boxes the window has; whether it is minimized or
    // maximized comes from this call.
    ShowWindow(Wnd, C.Show);
    HMENU Menu = gxLoadSysMenu(smSystem);
    // The state argument stays wsNormal even for the minimized and maximized rows, so what those
    // rows expect has to come from the window's real state.
    gxModifySystemMenu(Menu, Wnd, false, TBorderIcons{biSystemMenu}, wsNormal);
    const std::pair<WPARAM, UINT> Expected[] = {{SC_SIZE, C.Size},
                                                {SC_MINIMIZE, C.Minimize},
                                                {SC_MAXIMIZE, C.Maximize},
                                                {SC_RESTORE, C.Restore},
                                                {SC_MOVE, C.Move}};
    for (const auto& [Command, Flag] : Expected)
      EXPECT_EQ(State(Menu, Command) & MF_GRAYED, Flag) << C.Name << " command " << Command;
    // Just one of the two may be the default: Restore for a minimized window, Close in the other
    // rows.
    for (WPARAM Command : {SC_CLOSE, SC_RESTORE})
      EXPECT_EQ((State(Menu, Command) & MF_DEFAULT) != 0, Command == C.Default) << C.Name << " " << Command;
    DestroyMenu(Menu);
    DestroyWindow(Wnd);
  }
}

TEST(SystemMenu, ADialogKeepsMoveAndCloseAndAMenuWithoutSystemIconIsLeftAlone) {
  HWND Wnd = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  HMENU Menu = gxLoadSysMenu(smChild);
  gxModifySystemMenu(Menu, Wnd, true, TBorderIcons{}, wsNormal);
  // Without biSystemMenu in the border icons the call returns with the nine items of the child
  // template untouched, although the dialog flag is set.
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(Menu, 0)), 9);
  gxModifySystemMenu(Menu, Wnd, true, TBorderIcons{biSystemMenu}, wsNormal);
  // The sizing commands are removed and not merely grayed, so asking for their state gives -1.
  for (WPARAM Gone : {SC_MAXIMIZE, SC_MINIMIZE, SC_SIZE, SC_RESTORE})
    EXPECT_EQ(State(Menu, Gone), static_cast<UINT>(-1)) << Gone;
  EXPECT_EQ(State(Menu, SC_MOVE) & MF_GRAYED, 0u);
  EXPECT_EQ(State(Menu, SC_CLOSE) & MF_DEFAULT, static_cast<UINT>(MF_DEFAULT));
  DestroyMenu(Menu);
  DestroyWindow(Wnd);
}

TEST(SystemMenu, MovingItemsCopiesTextsStatesAndBitmaps) {
  HMENU Source = gxLoadSysMenu(smSystem);
  HMENU Dest = CreatePopupMenu();
  // An item already in the destination: the equal counts below show that it is cleared out before
  // the copying.
  AppendMenuW(Dest, MF_STRING, 1, u"old");
  HMENU Popup = GetSubMenu(Source, 0);
  // Grays one item in the source, so that the copy has a state to carry over that differs from the
  // other items.
  EnableMenuItem(Popup, static_cast<UINT>(SC_SIZE), MF_BYCOMMAND | MF_GRAYED);
  gxMoveMenuItems(Popup, Dest);
  // Despite the function's name the source keeps its items: both menus have seven afterwards.
  ASSERT_EQ(GetMenuItemCount(Dest), GetMenuItemCount(Popup));
  Char Text[64] = {};
  // Position 6 is the last of the seven items. The text includes the shortcut part after the tab.
  GetMenuStringW(Dest, 6, Text, 64, MF_BYPOSITION);
  EXPECT_EQ(String(Text), u"&Close\tAlt+F4");
  EXPECT_EQ(State(Dest, SC_SIZE) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(State(Dest, SC_CLOSE) & MF_GRAYED, 0u);
  EXPECT_EQ(ItemBitmap(Dest, SC_MINIMIZE), HBMMENU_POPUP_MINIMIZE);
  // With the same menu on both sides, clearing the destination first would lose the items, so this
  // case has to leave the menu alone.
  gxMoveMenuItems(Dest, Dest); // nothing
  EXPECT_EQ(GetMenuItemCount(Dest), 7);
  DestroyMenu(Dest);
  DestroyMenu(Source);
}

// TrackPopupMenu does not return while the menu is open, so the picture is taken from the idle
// handler inside its loop. The handler then clicks outside to close the menu and let the test go
// on.
TEST(SystemMenu, GoldenMenuOfANormalWindow) {
  HWND Wnd = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 200, 300, 200);
  HMENU Menu = gxLoadSysMenu(smSystem);
  gxModifySystemMenu(Menu, Wnd, false, TBorderIcons{biSystemMenu}, wsNormal);
  HMENU Popup = GetSubMenu(Menu, 0);
  kxtest::RgbaImage Shot;
  KxHeadlessSetIdleHandler([&] {
    // An empty image means no picture yet. If the loop becomes idle again, the handler only
    // repeats the click.
    if (Shot.Width == 0) {
      RECT First{}, Last{};
      ASSERT_TRUE(GetMenuItemRect(Wnd, Popup, 0, &First));
      ASSERT_TRUE(GetMenuItemRect(Wnd, Popup, static_cast<UINT>(GetMenuItemCount(Popup) - 1), &Last));
      const RECT Area{First.left - 2, First.top - 2, Last.right + 2, Last.bottom + 2}; // with the frame
      const std::vector<COLORREF> Pixels = KxHeadlessCaptureScreen(Area);
      Shot = kxtest::RgbaImage(Area.right - Area.left, Area.bottom - Area.top);
      for (int Y = 0; Y < Shot.Height; ++Y)
        for (int X = 0; X < Shot.Width; ++X) {
          // The captured pixels come row by row from the top left, so (X, Y) is at Y * Width + X.
          const COLORREF C = Pixels[static_cast<std::size_t>(Y * Shot.Width + X)];
          Shot.Set(X, Y, GetRValue(C), GetGValue(C), GetBValue(C));
        }
    }
    KxHeadlessClick(5, 5); // outside: the menu closes
  });
  // The menu opens at (20, 20), which leaves the handler's click at (5, 5) outside it.
  // TPM_RETURNCMD makes the call return the choice rather than send a command to the window.
  TrackPopupMenu(Popup, TPM_RETURNCMD, 20, 20, 0, Wnd, nullptr);
  KxHeadlessSetIdleHandler(nullptr);
  EXPECT_TRUE(kxtest::MatchesGolden(Shot, "gxControls_systemMenu.png"));
  DestroyMenu(Menu);
  DestroyWindow(Wnd);
}

// ---------------------------------------------------------------------------------------------------
// Drag detection: the loop waits for input, and the headless idle handler feeds it, as a user would.

TEST(DragDetect, ReleaseInsideGivesNoneLeavingTheSquareDragsEscapeCancels) {
  const int T = GetSystemMetrics(SM_CXDRAG);
  struct Case {
    const char* Name;
    // T - 1 is the last distance still inside the square and T the first outside it.
    int MoveBy; // along x from the press point
    int Key;    // 0: release the button instead
    TgxDragDetect Expected;
  } const Cases[] = {
      {"release inside", T - 1, 0, ddNone},
      {"leave the square", T, 0, ddDrag},
      {"escape", 1, VK_ESCAPE, ddCancel},
  };
  HWND Wnd = MakeWindow(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
  for (const Case& C : Cases) {
    KxHeadlessMouseMove(150, 150);
    KxHeadlessMouseDown();
    // Takes the button press out of the queue first. The detection loop then finds no input and
    // has to wait, which is what calls the idle handler.
    KxHeadlessProcessMessages();
    int Waits = 0;
    KxHeadlessSetIdleHandler([&] {
      // A second wait means the first batch of input did not end the loop. Escape ends it, and the
      // check on Waits fails instead of the test hanging.
      if (++Waits > 1) return KxHeadlessKey(VK_ESCAPE); // the loop should have ended already
      // Move and release are queued together. In the second row the move already leaves the
      // square, so the result is a drag before the release is looked at.
      KxHeadlessMouseMove(150 + C.MoveBy, 150);
      if (C.Key)
        KxHeadlessKey(C.Key);
      else
        KxHeadlessMouseUp();
    });
    EXPECT_EQ(gxDragDetect(Wnd, TPoint(150, 150)), C.Expected) << C.Name;
    EXPECT_EQ(Waits, 1) << C.Name;
    // The mouse capture must be given back whichever way the loop ends.
    EXPECT_EQ(GetCapture(), nullptr) << C.Name;
    KxHeadlessSetIdleHandler(nullptr);
    // Brings the button up again, as the Escape row never released it, and the next line drains
    // what is left so that the following row starts fresh.
    KxHeadlessMouseUp();
    KxHeadlessProcessMessages();
  }
  // A quit request ends the loop and stays queued for the program's own loop.
  PostQuitMessage(3);
  EXPECT_EQ(gxDragDetect(Wnd, TPoint(150, 150)), ddCancel);
  MSG Msg{};
  // Taking the quit message out proves that it was still queued with its exit code 3, and keeps it
  // from ending the loops of later tests.
  ASSERT_TRUE(PeekMessageW(&Msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(Msg.wParam, 3u);
  DestroyWindow(Wnd);
}

// ---------------------------------------------------------------------------------------------------
// Desktop and popups

TEST(MakeVisibleOnDesktop, MovesIntoTheWorkAreaLeftAndTopWinning) {
  const TRect A = GetDesktopWorkArea(TPoint(0, 0));
  struct Case {
    // The rectangle keeps its size and is only moved. In the second row a 40 by 40 one sticks out
    // by 20 and 30 and ends flush with the right and bottom edges. The last one is 100 larger than
    // the area both ways; its left and top edges are kept visible and it hangs over at the right
    // and bottom.
    TRect In, Expected;
  } const Cases[] = {
      {TRect(A.Left + 10, A.Top + 10, A.Left + 50, A.Top + 50),
       TRect(A.Left + 10, A.Top + 10, A.Left + 50, A.Top + 50)},
      {TRect(A.Right - 20, A.Bottom - 10, A.Right + 20, A.Bottom + 30),
       TRect(A.Right - 40, A.Bottom - 40, A.Right, A.Bottom)},
      {TRect(A.Left - 5, A.Top - 7, A.Left + 5, A.Top + 3), TRect(A.Left, A.Top, A.Left + 10, A.Top + 10)},
      {TRect(A.Left + 30, A.Top + 40, A.Right + 130, A.Bottom + 140),
       TRect(A.Left, A.Top, A.Right + 100, A.Bottom + 100)},
  };
  for (const Case& C : Cases) {
    // The function changes the rectangle in place, so it works on a copy and the message can still
    // show the input.
    TRect R = C.In;
    MakeVisibleOnDesktop(R, TPoint(A.Left + 1, A.Top + 1));
    EXPECT_EQ(R, C.Expected) << C.In.Left << "," << C.In.Top;
  }
}

// A menu component of another kind: it shows itself at a point, or beside an owner, and takes F5.
class TOwnPopupMenu : public TComponent, public IgxPopupMenu, public IgxPopupMenu2 {
  KX_CLASS(TOwnPopupMenu, TComponent)
 public:
  // Filled by both ways of showing, so its size counts the calls that reached the menu.
  std::vector<TPoint> Shown;
  TRect ShownOwner;
  TPopupAlignment ShownAlignment = paLeft;
  bool IsShortCutKey(TWMKey& Message) override { return Message.CharCode() == VK_F5; }
  void Popup(Integer X, Integer Y) override { Shown.emplace_back(X, Y); }
  // Also keeps the owner's rectangle and the alignment, which a plain Popup does not receive.
  void PopupEx(Integer X, Integer Y, const TRect& AOwnerBounds, TPopupAlignment AAlignment) override {
    Shown.emplace_back(X, Y);
    ShownOwner = AOwnerBounds;
    ShownAlignment = AAlignment;
  }
};

TEST(ShowPopupMenu, AMenuOfAnotherKindShowsItselfAtThePointOrBesideTheOwner) {
  auto* Own = New<TOwnPopupMenu>(nullptr);
  auto* Plain = New<TComponent>(nullptr);
  auto* Platform = New<TPopupMenu>(nullptr);
  EXPECT_TRUE(IsPopupMenu(Own));
  EXPECT_TRUE(IsPopupMenu(Platform));
  EXPECT_FALSE(IsPopupMenu(Plain));
  EXPECT_FALSE(IsPopupMenu(nullptr));
  TWMKey Key{};
  Key.WParam = VK_F5;
  EXPECT_TRUE(IsPopupMenuShortCut(Own, Key));
  EXPECT_FALSE(IsPopupMenuShortCut(Plain, Key));
  Key.WParam = VK_F5 + 1;
  EXPECT_FALSE(IsPopupMenuShortCut(Own, Key));

  EXPECT_TRUE(ShowPopupMenu(Plain, Own, TPoint(30, 40)));
  // A component that is no popup menu is refused with false rather than an exception.
  EXPECT_FALSE(ShowPopupMenu(Plain, Plain, 30, 40));
  // With automatic popup off the platform menu is refused and no menu loop starts, so this test
  // needs no idle handler to close one.
  Platform->SetAutoPopup(false);
  EXPECT_FALSE(ShowPopupMenu(Plain, Platform, 30, 40));
  // Dropped from an owner: from its bottom-left, moved by the width or half of it.
  const TRect Owner(100, 200, 180, 220);
  struct Case {
    TPopupAlignment Alignment;
    // With an owner from 100 to 180, left gives 100, right 100 + 80 = 180 and centre 100 + 40 =
    // 140.
    Integer X;
  } const Cases[] = {{paLeft, 100}, {paRight, 180}, {paCenter, 140}};
  for (const Case& C : Cases) {
    EXPECT_TRUE(ShowPopupMenu(Plain, Own, Owner, C.Alignment));
    EXPECT_EQ(Own->Shown.back(), TPoint(C.X, 220));
    EXPECT_EQ(Own->ShownOwner, Owner);
    EXPECT_EQ(Own->ShownAlignment, C.Alignment);
  }
  // One call with a point and three with an owner; the refused calls added nothing.
  EXPECT_EQ(Own->Shown.size(), 4u);
  EXPECT_EQ(Own->Shown.front(), TPoint(30, 40));
  Platform->Free();
  Plain->Free();
  Own->Free();
}

TEST(ShowPopupMenu, AMenuDroppedFromAButtonAtTheBottomOpensAboveIt) {
  TPopupMenu* Menu = New<TPopupMenu>(nullptr);
  for (const char16_t* Caption : {u"One", u"Two", u"Three"})
    Menu->Items()->Add(NewItem(Caption, 0, false, true, nullptr, String(), Menu));
  // Needed before the menu is ever shown, because the choice between opening below and above
  // depends on it.
  const Integer Height = GetPopupMenuHeight(Menu);
  EXPECT_GT(Height, 3 * 4 + 4);
  const TRect A = GetDesktopWorkArea(TPoint(0, 0));
  // Runs when the open menu waits for input. The click lands in the top right corner of the work
  // area, away from a menu that opens at x = 100.
  KxHeadlessSetIdleHandler([&] { KxHeadlessClick(A.Right - 2, A.Top + 2); }); // dismisses the menu
  struct Case {
    TRect Owner;
    // The first owner has room below, so the menu starts at its bottom edge. The second ends at
    // the bottom of the work area, so the menu moves up by its own height, the owner's height of
    // 20 and 2 more.
    TPoint Expected;
  } const Cases[] = {
      {TRect(100, A.Top + 100, 180, A.Top + 120), TPoint(100, A.Top + 120)},
      {TRect(100, A.Bottom - 20, 180, A.Bottom), TPoint(100, A.Bottom - Height - 20 - 2)},
  };
  for (const Case& C : Cases) {
    ASSERT_TRUE(ShowPopupMenu(nullptr, Menu, C.Owner, paLeft));
    EXPECT_EQ(Menu->PopupPoint(), C.Expected) << C.Owner.Top;
    EXPECT_EQ(Menu->Alignment(), paLeft); // restored after the popup
  }
  Menu->SetAutoPopup(false);
  EXPECT_FALSE(ShowPopupMenu(nullptr, Menu, TPoint(10, 10)));
  KxHeadlessSetIdleHandler(nullptr);
  Menu->Free();
}

} // namespace
