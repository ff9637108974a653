// Edit and combo items on a toolbar: the focus going into the item's window and back, what leaving by each
// key stores, the text limit and long texts, the combo's list opened by keys and by the mouse, the entry
// moved by the arrows and the wheel, the list's size and its place at the screen's edges, and the editor's
// resizing while customizing.
#include "ui/bars/kxBarEdit.h"
#include "BarsTestSupport.h"
#include "platform/forms/StdCtrlsEdit.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/gxControls.h"

using namespace barstest;

namespace {

std::string Narrow(const String& S) {
  std::string R;
  for (char16_t C : S)
    R += static_cast<char>(C);
  return R;
}

class EditItems : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    RestoreItemControlClasses();
    Form->SetBounds(100, 100, 500, 300);
    Other = New<TEdit>(Form);
    Other->SetParent(Form);
    Other->SetBounds(20, 200, 100, 22);
    Edit = Item<TkxBarEdit>(u"Edit1");
    Edit->SetText(u"old");
    Combo = Item<TkxBarCombo>(u"Combo1");
    for (const char16_t* S : {u"Apple", u"Apricot", u"Banana"})
      Combo->Items()->Add(S);
    Combo->SetItemIndex(1);
    Tools = Bar(u"Tools");
    Tools->ItemLinks()->Add(Edit);
    Tools->ItemLinks()->Add(Combo);
    Tools->SetDockingStyle(dsTop);
    Tools->SetVisible(true);
    Form->Show();
    Application->ProcessMessages();
    Other->SetFocus();
    KxHeadlessProcessMessages();
  }
  void TearDown() override {
    if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);
    BarsFixture::TearDown();
  }

  static TkxBarEditControl* ControlOf(TkxBarItem* AItem) {
    return dynamic_cast<TkxBarEditControl*>(AItem->Links(0)->Control());
  }
  TkxBarComboControl* ComboControl() { return dynamic_cast<TkxBarComboControl*>(ControlOf(Combo)); }
  static TPoint Screen(TkxBarItemControl* C, const TPoint& P) {
    POINT S{P.X, P.Y};
    ClientToScreen(C->Parent()->Handle(), &S);
    return {S.x, S.y};
  }
  // The middle of the editor, or of a part of the control.
  static TPoint Middle(TkxBarItemControl* C, std::size_t APart = 0) {
    const TRect R = C->FParts.at(APart);
    return Screen(C, {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  }
  static void ClickAt(const TPoint& P) {
    KxHeadlessClick(P.X, P.Y);
    KxHeadlessProcessMessages();
  }
  // The key is handled while it is down (as a held Escape is seen), the modifier around it (let go before
  // the key with AModifierUpFirst).
  static void Press(int AKey, int AModifier = 0, bool AModifierUpFirst = false) {
    if (AModifier) KxHeadlessKeyDown(AModifier);
    KxHeadlessKeyDown(AKey);
    KxHeadlessProcessMessages();
    if (AModifier && AModifierUpFirst) {
      KxHeadlessKeyUp(AModifier);
      KxHeadlessProcessMessages();
    }
    KxHeadlessKeyUp(AKey);
    if (AModifier && !AModifierUpFirst) KxHeadlessKeyUp(AModifier);
    KxHeadlessProcessMessages();
  }
  // Into the item's editor by a click, its text then all selected.
  void Enter(TkxBarItem* AItem) {
    TkxBarEditControl* C = ControlOf(AItem);
    ASSERT_NE(C, nullptr);
    ClickAt(Middle(C));
    ASSERT_TRUE(C->Focused());
  }
  static bool ListShows(TCustomkxBarCombo* C) {
    HWND W = C->GetDropDownWindow();
    return W && IsWindowVisible(W);
  }

  TEdit* Other = nullptr;
  TkxBarEdit* Edit = nullptr;
  TkxBarCombo* Combo = nullptr;
  TkxBar* Tools = nullptr;
};

// A click puts the keyboard focus into the item's own window, shown over the editor; leaving gives the focus
// back to the window that had it, and the item's window hides.
TEST_F(EditItems, TheFocusGoesIntoTheItemsWindowAndBack) {
  TkxBarEditControl* C = ControlOf(Edit);
  ASSERT_NE(C, nullptr);
  ASSERT_NE(C->GetHandle(), nullptr) << "made with the control";
  EXPECT_FALSE(IsWindowVisible(C->GetHandle()));
  ClickAt(Middle(C));
  EXPECT_EQ(GetFocus(), C->GetHandle());
  EXPECT_TRUE(IsWindowVisible(C->GetHandle()));
  RECT W{};
  GetWindowRect(C->GetHandle(), &W);
  const TPoint TL = Screen(C, C->FParts[0].TopLeft());
  EXPECT_EQ(W.left, TL.X);
  EXPECT_EQ(W.top, TL.Y);
  EXPECT_EQ(W.right - W.left, C->FParts[0].Width());
  EXPECT_EQ(W.bottom - W.top, C->FParts[0].Height());
  Press(VK_ESCAPE);
  EXPECT_FALSE(C->Focused());
  EXPECT_FALSE(IsWindowVisible(C->GetHandle()));
  EXPECT_EQ(GetFocus(), Other->Handle());
}

// What each way out does with the typed text. Escape alone keeps the old text even when the manager always
// saves it; with Ctrl it saves then.
TEST_F(EditItems, LeavingStoresTheTypedTextByReturnAndTabNotByEscape) {
  struct Case {
    int Key;
    int Modifier;
    bool AlwaysSaveText;
    const char* Text;
  };
  const Case kCases[] = {
      {VK_RETURN, 0, false, "new"},          {VK_TAB, 0, false, "new"},
      {VK_ESCAPE, 0, false, "old"},          {VK_ESCAPE, 0, true, "old"},
      {VK_ESCAPE, VK_CONTROL, false, "old"}, {VK_ESCAPE, VK_CONTROL, true, "new"},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(std::to_string(K.Key) + " " + std::to_string(K.Modifier) + " " +
                 std::to_string(K.AlwaysSaveText));
    Manager->SetAlwaysSaveText(K.AlwaysSaveText);
    Edit->SetText(u"old");
    Enter(Edit);
    KxHeadlessText(u"new");
    KxHeadlessProcessMessages();
    EXPECT_EQ(Narrow(ControlOf(Edit)->GetText()), "new");
    EXPECT_EQ(Narrow(Edit->Text()), "old") << "nothing stored while typing";
    const int Beeps = KxHeadlessMessageBeepCount();
    Press(K.Key, K.Modifier);
    EXPECT_EQ(Narrow(Edit->Text()), K.Text);
    EXPECT_FALSE(ControlOf(Edit)->Focused());
    EXPECT_EQ(KxHeadlessMessageBeepCount(), Beeps);
    if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);
    Other->SetFocus();
    KxHeadlessProcessMessages();
  }
}

// Under the application's own message loop, which lets the nearest control and then the form see a key
// first, Tab, the arrows and Return in an item's window are still the item's: Tab stores the text and
// moves to the next item, Left moves the caret, Down shows the next entry and Return takes it.
TEST_F(EditItems, KeysInTheItemsWindowAreTheItemsUnderTheApplicationsLoop) {
  const auto Key = [](int AKey) {
    KxHeadlessKeyDown(AKey);
    Application->ProcessMessages();
    KxHeadlessKeyUp(AKey);
    Application->ProcessMessages();
  };
  Enter(Edit);
  KxHeadlessText(u"new");
  Application->ProcessMessages();
  Key(VK_LEFT);
  EXPECT_TRUE(ControlOf(Edit)->Focused());
  DWORD Start = 0;
  SendMessageW(ControlOf(Edit)->GetHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&Start), 0);
  EXPECT_EQ(Start, 2u);
  Key(VK_TAB);
  EXPECT_EQ(Narrow(Edit->Text()), "new");
  EXPECT_TRUE(ComboControl()->Focused());
  Key(VK_DOWN);
  EXPECT_EQ(ComboControl()->LocalItemIndex(), 2);
  Key(VK_RETURN);
  EXPECT_EQ(Narrow(Combo->Text()), "Banana");
}

// MaxLength limits what can be typed; without a limit a text longer than 255 characters is stored whole.
TEST_F(EditItems, TheTextLimitHoldsAndALongTextIsStoredWhole) {
  Edit->SetMaxLength(5);
  Enter(Edit);
  KxHeadlessText(u"abcdefgh");
  Press(VK_RETURN);
  EXPECT_EQ(Narrow(Edit->Text()), "abcde");

  Edit->SetMaxLength(-3);
  EXPECT_EQ(Edit->MaxLength(), 0);
  String Long;
  for (int I = 0; I < 300; ++I)
    Long += static_cast<char16_t>(u'a' + I % 26);
  Enter(Edit);
  SetWindowTextW(ControlOf(Edit)->GetHandle(), Long.c_str());
  EXPECT_EQ(ControlOf(Edit)->GetText().size(), 300u);
  Press(VK_RETURN);
  EXPECT_EQ(Edit->Text().size(), 300u);
  EXPECT_EQ(Edit->Text(), Long);
}

// Alt+Down, Alt+Up and F4 each open the list and close it again; leaving the combo closes it. Alt let go
// before the arrow is no lone Alt: the list stays open.
TEST_F(EditItems, KeysOpenAndCloseTheList) {
  struct Case {
    int Key;
    int Modifier;
    bool ModifierUpFirst;
  };
  const Case kCases[] = {{VK_DOWN, VK_MENU, false},
                         {VK_UP, VK_MENU, false},
                         {VK_DOWN, VK_MENU, true},
                         {VK_UP, VK_MENU, true},
                         {VK_F4, 0, false}};
  for (const Case& K : kCases) {
    SCOPED_TRACE(std::to_string(K.Key) + (K.ModifierUpFirst ? " Alt up first" : ""));
    Enter(Combo);
    Press(K.Key, K.Modifier, K.ModifierUpFirst);
    EXPECT_TRUE(Combo->DroppedDown());
    EXPECT_TRUE(ListShows(Combo));
    EXPECT_TRUE(ComboControl()->Focused()) << "the chain stays open after the Alt key";
    Press(K.Key, K.Modifier, K.ModifierUpFirst);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_FALSE(ListShows(Combo));
    EXPECT_TRUE(ComboControl()->Focused());
    Press(K.Key, K.Modifier, K.ModifierUpFirst);
    EXPECT_TRUE(ListShows(Combo));
    Press(VK_ESCAPE);
    EXPECT_FALSE(ComboControl()->Focused());
    EXPECT_FALSE(ListShows(Combo));
    Other->SetFocus();
    KxHeadlessProcessMessages();
  }
}

// A press on the button opens the list and its release keeps it open; a press on the open list's button
// closes it on the release.
TEST_F(EditItems, APressOnTheButtonOpensTheListAndItsReleaseKeepsItOpen) {
  TkxBarComboControl* C = ComboControl();
  ASSERT_NE(C, nullptr);
  const TPoint B = Middle(C, 3);
  KxHeadlessMouseMove(B.X, B.Y);
  KxHeadlessMouseDown();
  KxHeadlessProcessMessages();
  EXPECT_TRUE(C->Focused());
  EXPECT_TRUE(ListShows(Combo));
  KxHeadlessMouseUp();
  KxHeadlessProcessMessages();
  EXPECT_TRUE(ListShows(Combo)) << "the opening press's release";
  EXPECT_TRUE(C->Focused());
  KxHeadlessMouseDown();
  KxHeadlessProcessMessages();
  EXPECT_TRUE(ListShows(Combo)) << "closed on the release, not the press";
  KxHeadlessMouseUp();
  KxHeadlessProcessMessages();
  EXPECT_FALSE(ListShows(Combo));
  EXPECT_FALSE(Combo->DroppedDown());
}

// The arrows and the wheel of a closed combo move the entry shown one step at a time and stop at either
// end of the list; Return makes the entry shown the item's.
TEST_F(EditItems, TheArrowsAndTheWheelStopAtTheEndsOfTheList) {
  struct Step {
    int Key;   // 0: the wheel
    int Delta; // the wheel's turn
    int Local; // the entry shown after it
  };
  const Step kSteps[] = {
      {0, -120, 2}, {0, -120, 2}, {0, -120, 2},  {VK_DOWN, 0, 2}, {0, 120, 1},
      {0, 120, 0},  {0, 120, 0},  {VK_UP, 0, 0}, {VK_DOWN, 0, 1}, {0, -120, 2},
  };
  Enter(Combo);
  TkxBarComboControl* C = ComboControl();
  EXPECT_EQ(C->LocalItemIndex(), 1);
  int N = 0;
  for (const Step& S : kSteps) {
    SCOPED_TRACE(N++);
    if (S.Key)
      Press(S.Key);
    else
      SendMessageW(C->GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, S.Delta), 0);
    EXPECT_EQ(C->LocalItemIndex(), S.Local);
    EXPECT_EQ(C->GetText(), Combo->Items()->Strings(S.Local));
  }
  EXPECT_EQ(Combo->ItemIndex(), 1) << "nothing taken before Return";
  Press(VK_RETURN);
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Narrow(Combo->Text()), "Banana");
}

// Twelve entries with DropDownCount 8: the list is eight rows high inside the painter's border and scrolls;
// it is as wide as the editor (the scroll bar within that width).
TEST_F(EditItems, TwelveEntriesShowEightRowsAndAScrollBar) {
  Combo->Items()->Clear();
  for (int I = 1; I <= 12; ++I)
    Combo->Items()->Add(u"E" + IntToStr(I));
  Combo->SetItemHeight(15);
  Enter(Combo);
  Press(VK_F4);
  HWND L = Combo->GetDropDownWindow();
  ASSERT_TRUE(L && IsWindowVisible(L));
  const Integer Border = ComboControl()->Painter()->DropDownListBoxBorderSize();
  RECT W{}, C{};
  GetWindowRect(L, &W);
  GetClientRect(L, &C);
  EXPECT_EQ(W.bottom - W.top, 8 * 15 + 2 * Border);
  EXPECT_EQ(W.right - W.left, ComboControl()->GetEditRect().Width());
  EXPECT_NE(GetWindowLongPtrW(L, GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_EQ(C.right, W.right - W.left - 2 * Border - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(SendMessageW(L, LB_GETCOUNT, 0, 0), 12);
  // The list opens under the editor's left edge.
  const TPoint Under =
      Screen(ComboControl(), {ComboControl()->GetEditRect().Left, ComboControl()->ItemBounds().Bottom});
  EXPECT_EQ(W.left, Under.X);
  EXPECT_EQ(W.top, Under.Y);
}

// The rows of the open list are as high as the combo measures them, its own height or the text's (none
// given): the eighth row ends where the list does, none cut, and the ninth lies below it.
TEST_F(EditItems, TheListsRowsAreAsHighAsMeasured) {
  Combo->Items()->Clear();
  for (int I = 1; I <= 12; ++I)
    Combo->Items()->Add(u"E" + IntToStr(I));
  for (const Integer Given : {0, 15, 23}) {
    SCOPED_TRACE(Given);
    if (Given) Combo->SetItemHeight(Given);
    Enter(Combo);
    Press(VK_F4);
    HWND L = Combo->GetDropDownWindow();
    ASSERT_TRUE(L && IsWindowVisible(L));
    Integer Measured = 0;
    Combo->MeasureItem(0, Measured);
    if (Given != 0) {
      EXPECT_EQ(Measured, Given);
    }
    RECT C{}, Row{};
    GetClientRect(L, &C);
    EXPECT_EQ(C.bottom, 8 * Measured);
    for (int I = 0; I < 8; ++I) {
      ASSERT_NE(SendMessageW(L, LB_GETITEMRECT, static_cast<WPARAM>(I), reinterpret_cast<LPARAM>(&Row)),
                LB_ERR);
      EXPECT_EQ(Row.top, I * Measured) << I;
      EXPECT_EQ(Row.bottom - Row.top, Measured) << I;
    }
    Press(VK_ESCAPE);
    Other->SetFocus();
    KxHeadlessProcessMessages();
  }
}

// An entry chosen with the mouse in the open list is taken and the list closes, clicked in the list opened
// by F4 or reached from a press on the button with the button held; the form stays the active window all
// along (the list takes neither the activation nor the focus, so the form's caption never greys).
TEST_F(EditItems, AnEntryChosenWithTheMouseIsTakenAndTheFormStaysActive) {
  for (const bool Dragged : {false, true}) {
    SCOPED_TRACE(Dragged);
    Combo->SetItemIndex(1);
    KxHeadlessActivate(Form->Handle());
    TPoint B{};
    if (Dragged) {
      B = Middle(ComboControl(), 3);
      KxHeadlessMouseMove(B.X, B.Y);
      KxHeadlessMouseDown();
      KxHeadlessProcessMessages();
    } else {
      Enter(Combo);
      Press(VK_F4);
    }
    HWND L = Combo->GetDropDownWindow();
    ASSERT_TRUE(ListShows(Combo));
    RECT Row{};
    ASSERT_NE(SendMessageW(L, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&Row)), LB_ERR);
    POINT P{(Row.left + Row.right) / 2, (Row.top + Row.bottom) / 2};
    ClientToScreen(L, &P);
    KxHeadlessMouseMove(P.x, P.y);
    KxHeadlessProcessMessages();
    if (!Dragged) {
      KxHeadlessMouseDown();
      KxHeadlessProcessMessages();
    }
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
    KxHeadlessMouseUp();
    KxHeadlessProcessMessages();
    EXPECT_FALSE(ListShows(Combo));
    EXPECT_EQ(Narrow(Combo->Text()), "Banana");
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
    EXPECT_EQ(GetCapture(), nullptr);
    if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);
    Other->SetFocus();
    KxHeadlessProcessMessages();
  }
}

// Near the bottom of the work area the list opens above the item when there is more room there; near the
// right edge it moves left to stay inside.
TEST_F(EditItems, TheListStaysInsideTheWorkArea) {
  const TRect A = GetMonitorWorkArea(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
  struct Case {
    const char* Name;
    Integer Left, Top; // the form's place from the work area's bottom right
    Integer Width;     // of the list (0: the editor's)
    bool Above;
    bool AtRight;
  };
  const Case kCases[] = {
      {"middle", 300, 400, 0, false, false},
      {"bottom", 300, 60, 0, true, false},
      {"right", 260, 400, 200, false, true},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    Combo->SetDropDownWidth(K.Width);
    Form->SetBounds(A.Right - K.Left, A.Bottom - K.Top, 500, 300);
    Application->ProcessMessages();
    ComboControl()->Parent()->BarGetFocus(ComboControl());
    ComboControl()->Click(false);
    ASSERT_TRUE(ComboControl()->Focused());
    Press(VK_F4);
    HWND L = Combo->GetDropDownWindow();
    RECT W{};
    GetWindowRect(L, &W);
    TkxBarComboControl* C = ComboControl();
    const TPoint Top = Screen(C, {0, C->ItemBounds().Top});
    const TPoint Bottom = Screen(C, {0, C->ItemBounds().Bottom});
    const TPoint Left = Screen(C, {C->GetEditRect().Left, 0});
    EXPECT_EQ(W.top, K.Above ? Top.Y - (W.bottom - W.top) : Bottom.Y);
    EXPECT_EQ(W.left, K.AtRight ? A.Right - (W.right - W.left) : Left.X);
    EXPECT_LE(W.bottom, A.Bottom);
    EXPECT_LE(W.right, A.Right);
    Press(VK_ESCAPE);
    Other->SetFocus();
    KxHeadlessProcessMessages();
  }
}

// The frame inverted on the screen while the editor is resized: it shows over the toolbar at the editor's
// width, follows the mouse (the old frame taken away), and nothing of it is left once sizing ends,
// accepted or not. Every pixel of the toolbar's area is compared with the screen before.
TEST_F(EditItems, TheSizingFrameShowsOnTheScreenAndGoesWhenSizingEnds) {
  Manager->Customizing(true);
  KxHeadlessProcessMessages();
  const TRect B = ControlOf(Edit)->ItemBounds();
  const HWND Toolbar = ControlOf(Edit)->Parent()->Handle();
  RECT Area{};
  GetWindowRect(Toolbar, &Area);
  const Integer W = Area.right - Area.left;
  // Pixels of the area that differ from ABefore with the frame's 2-pixel bands inverted (an empty frame:
  // none).
  const auto Wrong = [&](const std::vector<COLORREF>& ABefore, const TRect& AFrame) {
    const std::vector<COLORREF> Now = KxHeadlessCaptureScreen(Area);
    int N = 0;
    for (Integer Y = Area.top; Y < Area.bottom; ++Y)
      for (Integer X = Area.left; X < Area.right; ++X) {
        const bool Band = AFrame.Contains({X, Y}) && !(X >= AFrame.Left + 2 && X < AFrame.Right - 2 &&
                                                       Y >= AFrame.Top + 2 && Y < AFrame.Bottom - 2);
        const COLORREF Was = ABefore[static_cast<size_t>((Y - Area.top) * W + X - Area.left)];
        N += Now[static_cast<size_t>((Y - Area.top) * W + X - Area.left)] != (Band ? ~Was & 0xFFFFFFu : Was);
      }
    return N;
  };
  const TPoint TL = Screen(ControlOf(Edit), B.TopLeft());
  const auto Frame = [&](Integer AWidth) { return TRect(TL.X, TL.Y, TL.X + AWidth, TL.Y + B.Height()); };
  for (const bool Accept : {false, true}) {
    SCOPED_TRACE(Accept);
    TkxBarEditControl* C = ControlOf(Edit); // accepting a width makes the controls anew
    const TRect Now = C->ItemBounds();
    // The screen before, with the editor drawn as sizing draws it when it starts.
    C->BeginResize({Now.Right - 1, Now.Top + 3});
    C->EndResize(false);
    KxHeadlessProcessMessages();
    const std::vector<COLORREF> Before = KxHeadlessCaptureScreen(Area);
    C->BeginResize({Now.Right - 1, Now.Top + 3});
    EXPECT_EQ(Wrong(Before, Frame(Now.Width())), 0);
    C->Resizing({Now.Left + 150, Now.Top + 3});
    EXPECT_EQ(Wrong(Before, Frame(150)), 0);
    C->EndResize(Accept);
    KxHeadlessProcessMessages();
    if (!Accept) {
      EXPECT_EQ(Wrong(Before, {}), 0);
    }
  }
  // Accepted, the toolbar is drawn again at the new width and no inverted band is left over it.
  EXPECT_EQ(ControlOf(Edit)->ItemBounds().Width(), 150);
  const std::vector<COLORREF> Drawn = KxHeadlessCaptureScreen(Area);
  RedrawWindow(Toolbar, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  EXPECT_EQ(Wrong(Drawn, {}), 0);
  Manager->Customizing(false);
}

// While customizing, the editor's edges resize it; it never gets narrower than the control's minimum, and
// the width taken becomes the link's.
TEST_F(EditItems, ResizingTheEditorNeverGoesBelowTheMinimum) {
  Manager->Customizing(true);
  TkxBarEditControl* C = ControlOf(Edit);
  const TRect B = C->ItemBounds();
  EXPECT_TRUE(C->CanResize({B.Right - 2, B.Top + 3}));
  EXPECT_TRUE(C->CanResize({B.Left + 2, B.Top + 3}));
  EXPECT_FALSE(C->CanResize({(B.Left + B.Right) / 2, B.Top + 3}));
  const Integer Min = C->GetMinWidth();
  struct Case {
    Integer X; // the mouse from the item's left edge
    Integer Width;
  };
  const Case kCases[] = {{130, 130}, {60, 60}, {2, Min}, {-40, Min}, {Min + 1, Min + 1}};
  C->BeginResize({B.Right - 1, B.Top + 3});
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.X);
    C->Resizing({B.Left + K.X, B.Top + 3});
    EXPECT_EQ(C->SizingEditWidth(), K.Width);
  }
  C->Resizing({B.Left - 100, B.Top});
  C->EndResize(true);
  EXPECT_EQ(Edit->Links(0)->UserWidth(), Min);
  Manager->Customizing(false);
}

} // namespace
