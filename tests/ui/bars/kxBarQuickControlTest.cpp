// The quick-customization pop-up of a toolbar's mark: where it opens, what it holds, and its closing a
// little after the selection went to another bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "BarControlTestSupport.h"
#include "BarsDesignTestSupport.h"
#include "platform/runtime/FakeClock.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarOffice11Painter.h"
#include "ui/bars/kxBarQuickControl.h"
#include "ui/foundation/gxControls.h"

namespace {

using barstest::BarControlFixture;

class QuickControl : public BarControlFixture {
 protected:
  void SetUp() override {
    BarControlFixture::SetUp();
    SetClock(&Clock);
  }
  void TearDown() override {
    for (TkxBarControl* T : {Toolbar, Other})
      if (T) T->SetMarkState(msNone);
    BarControlFixture::TearDown();
  }
  static TRect WindowRect(TWinControl* C) {
    RECT R{};
    GetWindowRect(C->Handle(), &R);
    return {R.left, R.top, R.right, R.bottom};
  }
  TkxBarPopupControl* Open(TkxBarControl* T) {
    T->SetMarkState(msPressed);
    Pump();
    return T->FQuickPopup;
  }
  void Advance(Int64 AMilliseconds) {
    Clock.Advance(AMilliseconds);
    Pump();
  }
  static void Pump() {
    MSG M;
    while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&M);
      DispatchMessageW(&M);
    }
  }

  TFakeClock Clock;
  TkxBarControl* Other = nullptr;
};

// Below the mark of a toolbar docked at the top, right-aligned with it; beside the mark of a vertical
// one, at its top (places worked from the mark's rectangle). The pop-up is the design controller's quick
// control until the mark goes back to normal.
TEST_F(QuickControl, OpensBelowTheMarkOfADockedToolbarAndBesideAVerticalOne) {
  for (TkxBarDockingStyle Dock : {dsTop, dsLeft}) {
    SCOPED_TRACE(Dock);
    Toolbar->Bar()->SetDockingStyle(Dock);
    Pump();
    ASSERT_TRUE(Toolbar->MarkExists());
    const TRect Mark = Toolbar->MarkScreenRect();
    ASSERT_FALSE(Mark.IsEmpty());
    TkxBarPopupControl* Popup = Open(Toolbar);
    ASSERT_NE(Popup, nullptr);
    EXPECT_EQ(BarDesignController()->QuickControl(), Popup);
    EXPECT_EQ(Popup->Kind(), bkBarQuickControl);
    ASSERT_TRUE(Popup->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(Popup->Handle()));
    const TRect R = WindowRect(Popup);
    if (Dock == dsTop) {
      EXPECT_EQ(R.Top, Mark.Bottom);
      EXPECT_EQ(R.Right, Mark.Right);
    } else {
      EXPECT_EQ(R.Left, Mark.Right);
      EXPECT_EQ(R.Top, Mark.Top);
    }
    Toolbar->SetMarkState(msNone);
    EXPECT_EQ(Toolbar->FQuickPopup, nullptr);
    EXPECT_EQ(BarDesignController()->QuickControl(), nullptr);
  }
}

// At the work area's edges (0, 0, 800, 600 here) a pop-up of 100 x 50 flips: above the mark of a
// horizontal toolbar at the bottom, to the left of a vertical toolbar's mark at the right, never left of
// the work area, its top kept inside (places worked by hand).
TEST_F(QuickControl, FlipsAtTheWorkAreasEdges) {
  struct Case {
    TkxBarDockingStyle Dock;
    TRect Mark;
    TPoint Expected;
  };
  const Case kCases[] = {
      {dsTop, {300, 100, 311, 122}, {211, 122}},  {dsTop, {300, 570, 311, 592}, {211, 520}},
      {dsTop, {20, 100, 31, 122}, {0, 122}},      {dsLeft, {0, 100, 22, 111}, {22, 100}},
      {dsLeft, {780, 100, 802, 111}, {680, 100}}, {dsLeft, {0, 580, 22, 591}, {22, 550}}};
  const TRect Work{0, 0, 800, 600};
  const TSize Size{100, 50};
  for (const Case& C : kCases) {
    SCOPED_TRACE(::testing::Message() << C.Dock << " " << C.Mark.Left << "," << C.Mark.Top);
    Toolbar->Bar()->SetDockingStyle(C.Dock);
    Pump();
    TkxBarPopupControl* Popup = Open(Toolbar);
    ASSERT_NE(Popup, nullptr);
    TPoint P = Popup->GetPopupPosition(C.Mark, Size, 0);
    Popup->CorrectPopupPosition(P, Size, C.Mark, Work);
    EXPECT_EQ(P, C.Expected);
    Toolbar->SetMarkState(msNone);
  }
}

// The pop-up holds a copy of each link the toolbar cannot show, in the toolbar's order, on a hidden bar
// of its own that goes with it.
TEST_F(QuickControl, HoldsTheLinksTheToolbarCannotShow) {
  ControlOf(u"B")->FBounds = {};
  ControlOf(u"D")->FBounds = {};
  const Integer Bars = Manager->Bars()->Count();
  TkxBarPopupControl* Popup = Open(Toolbar);
  ASSERT_NE(Popup, nullptr);
  // The two links, then "Add or Remove Buttons" after a separator.
  EXPECT_EQ(Names(Popup->ItemLinks()), "B D ");
  TkxBarItemLink* AddRemove = Popup->ItemLinks()->Items(2);
  EXPECT_NE(dynamic_cast<TkxBarQuickAccessItem*>(AddRemove->Item()), nullptr);
  EXPECT_EQ(AddRemove->Caption(), u"&Add or Remove Buttons");
  EXPECT_TRUE(AddRemove->BeginGroup());
  ASSERT_NE(Popup->InternalBar(), nullptr);
  EXPECT_TRUE(Popup->InternalBar()->Hidden());
  EXPECT_FALSE(Popup->InternalBar()->AllowQuickCustomizing());
  EXPECT_EQ(Popup->GetMasterBar(), Toolbar->Bar());
  EXPECT_EQ(Manager->Bars()->Count(), Bars + 1);
  Toolbar->SetMarkState(msNone);
  EXPECT_EQ(Manager->Bars()->Count(), Bars);
  EXPECT_EQ(Names(Toolbar->ItemLinks()), "A B C D");
}

// The selection moving to another bar closes the pop-up 200 ms later (fake clock), not before; a
// selection within the pop-up keeps it.
TEST_F(QuickControl, ClosesTwoHundredMillisecondsAfterTheSelectionWentToAnotherBar) {
  Other = MakeToolbar(u"Other", {u"E", u"F"}, 30);
  Pump();
  ControlOf(u"D")->FBounds = {};
  TkxBarPopupControl* Popup = Open(Toolbar);
  ASSERT_NE(Popup, nullptr);
  ASSERT_EQ(Names(Popup->ItemLinks()), "D ");
  Other->SetSelectedControl(ControlOf(Other, u"E"));
  Advance(199);
  EXPECT_EQ(Toolbar->FQuickPopup, Popup);
  Advance(1);
  EXPECT_EQ(Toolbar->FQuickPopup, nullptr);
  EXPECT_EQ(Toolbar->FMarkState, msNone);
  EXPECT_EQ(BarDesignController()->QuickControl(), nullptr);

  Popup = Open(Toolbar);
  ASSERT_NE(Popup, nullptr);
  auto* InPopup = dynamic_cast<TkxBarItemControl*>(Popup->ItemLinks()->Items(0)->Control());
  ASSERT_NE(InPopup, nullptr);
  Popup->SetSelectedControl(InPopup);
  Advance(400);
  EXPECT_EQ(Toolbar->FQuickPopup, Popup);
}

// A command of the pop-up clicked (which closes the menus), a hide-all and a caption button's click close
// the pop-up up: the mark is back to normal and the pop-up and its bar are gone.
TEST_F(QuickControl, ClosesUpAfterAHideAllOrBeforeACaptionButtonClick) {
  const std::pair<const char*, std::function<void(TkxBarPopupControl*)>> kCases[] = {
      {"a command clicked", [this](TkxBarPopupControl* P) { ControlOf(P, u"D")->ControlUnclick(false); }},
      {"hide-all", [](TkxBarPopupControl* P) { P->HideAll(bcrEscape); }},
      {"caption button", [](TkxBarPopupControl* P) { P->CaptionButtonClick(0); }},
  };
  ControlOf(u"D")->FBounds = {};
  const Integer Bars = Manager->Bars()->Count();
  for (const auto& [Name, Close] : kCases) {
    SCOPED_TRACE(Name);
    TkxBarPopupControl* Popup = Open(Toolbar);
    ASSERT_NE(Popup, nullptr);
    ASSERT_NE(ControlOf(Popup, u"D"), nullptr);
    Close(Popup);
    Pump();
    EXPECT_EQ(Toolbar->FQuickPopup, nullptr);
    EXPECT_EQ(Toolbar->FMarkState, msNone);
    EXPECT_EQ(BarDesignController()->QuickControl(), nullptr);
    EXPECT_EQ(Manager->Bars()->Count(), Bars);
  }
}

// The toolbar moving while its pop-up is open takes the pop-up's owner bounds (where its frame joins the
// mark) along.
TEST_F(QuickControl, TheOwnerBoundsFollowTheMarkWhenTheToolbarMoves) {
  Toolbar->Bar()->SetDockingStyle(dsNone);
  Pump();
  ASSERT_TRUE(Toolbar->MarkExists());
  TkxBarPopupControl* Popup = Open(Toolbar);
  ASSERT_NE(Popup, nullptr);
  const TRect Before = Toolbar->MarkScreenRect();
  ASSERT_EQ(Popup->FOwnerBounds, Before);
  SetWindowPos(Toolbar->Handle(), nullptr, Toolbar->Left() + 40, Toolbar->Top() + 30, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  ASSERT_NE(Toolbar->MarkScreenRect(), Before);
  EXPECT_EQ(Popup->FOwnerBounds, Toolbar->MarkScreenRect());
}

// A hide-all while the left button is down on the mark (the press that closes the pop-up's menus) leaves
// that press and its release to nobody, instead of the toolbar opening the pop-up again; the next click on
// the mark opens it. Without the button down, or with it down on the form, the toolbar's next click is
// its own.
TEST_F(QuickControl, APressOnTheMarkThatClosesThePopupDoesNotOpenItAgain) {
  struct Case {
    const char* Name;
    bool Down;
    bool OnMark;
  };
  const Case kCases[] = {
      {"down on the mark", true, true}, {"down on the form", true, false}, {"up on the mark", false, true}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    TkxBarPopupControl* Popup = Open(Toolbar);
    ASSERT_NE(Popup, nullptr);
    const TRect Mark = Toolbar->MarkScreenRect();
    const TPoint At = C.OnMark ? TPoint{(Mark.Left + Mark.Right) / 2, (Mark.Top + Mark.Bottom) / 2}
                               : ScreenOf(Toolbar, {15, 100});
    KxHeadlessMouseMove(At.X, At.Y);
    if (C.Down) KxHeadlessMouseDown();
    Popup->HideAll(bcrCancel);
    EXPECT_EQ(Toolbar->FQuickPopup, nullptr);
    EXPECT_EQ(Toolbar->FIgnoreMouseClick, C.Down && C.OnMark);
    Pump();
    EXPECT_EQ(Toolbar->FQuickPopup, nullptr) << "the press does not open it again";
    if (C.Down) KxHeadlessMouseUp();
    Pump();
    EXPECT_FALSE(Toolbar->FIgnoreMouseClick);
    Toolbar->SetMarkState(msNone);
  }
  const TRect Mark = Toolbar->MarkScreenRect();
  KxHeadlessClick((Mark.Left + Mark.Right) / 2, (Mark.Top + Mark.Bottom) / 2);
  Pump();
  EXPECT_NE(Toolbar->FQuickPopup, nullptr) << "the next click on the mark is the toolbar's";
}

// Its window hidden (by whatever hides it: here ShowWindow, then its form minimized), the pop-up closes up
// once that message is over, not inside it; shown again before then, it stays.
TEST_F(QuickControl, ClosesUpAfterItsWindowWasHidden) {
  const Integer Bars = Manager->Bars()->Count();
  TkxBarPopupControl* Popup = Open(Toolbar);
  ASSERT_NE(Popup, nullptr);
  ShowWindow(Popup->Handle(), SW_HIDE);
  EXPECT_EQ(Toolbar->FQuickPopup, Popup);
  EXPECT_EQ(Toolbar->FMarkState, msPressed);
  Pump();
  EXPECT_EQ(Toolbar->FQuickPopup, nullptr);
  EXPECT_EQ(Toolbar->FMarkState, msNone);
  EXPECT_EQ(BarDesignController()->QuickControl(), nullptr);
  EXPECT_EQ(Manager->Bars()->Count(), Bars);

  Popup = Open(Toolbar);
  ASSERT_NE(Popup, nullptr);
  ShowWindow(Popup->Handle(), SW_HIDE);
  ShowWindow(Popup->Handle(), SW_SHOWNOACTIVATE);
  Pump();
  EXPECT_EQ(Toolbar->FQuickPopup, Popup);

  // The form it belongs to minimized hides it with the form's other windows.
  ShowWindow(Form->Handle(), SW_MINIMIZE);
  Pump();
  EXPECT_EQ(Toolbar->FQuickPopup, nullptr);
  EXPECT_EQ(Toolbar->FMarkState, msNone);
  ShowWindow(Form->Handle(), SW_RESTORE);
  Pump();
}

// The quick pop-up lets the other toolbars follow the mouse and starts its hiding timer when their
// selection moves; a pop-up that locks hot-tracking keeps them still and its timer off.
TEST_F(QuickControl, APopupThatLocksHotTrackingKeepsTheOtherToolbarsStill) {
  Other = MakeToolbar(u"Other", {u"E", u"F"}, 30);
  Pump();
  ControlOf(u"D")->FBounds = {};
  struct Case {
    const char* Name;
    bool Locks;
  };
  for (const Case& C : {Case{"the quick pop-up", false}, Case{"a pop-up that locks", true}}) {
    SCOPED_TRACE(C.Name);
    TkxBarPopupControl* Popup = nullptr;
    if (C.Locks) {
      Popup = New<TkxBarPopupControl>(static_cast<TComponent*>(Manager));
      Popup->InitializeForPopup(Toolbar, Toolbar->Bar());
      Popup->FOwnerBounds = {1500, 900, 1511, 922};
      BarDesignController()->ShowQuickControl(Popup, Toolbar->Painter());
      Pump();
    } else {
      Popup = Open(Toolbar);
    }
    ASSERT_NE(Popup, nullptr);
    ASSERT_EQ(BarDesignController()->QuickControl(), Popup);
    EXPECT_EQ(Popup->LocksHotTrack(), C.Locks);
    barstest::ItemLog().clear();
    MoveTo(Other, {45, 11});
    const auto& Log = barstest::ItemLog();
    EXPECT_EQ(std::find(Log.begin(), Log.end(), "F enter") != Log.end(), !C.Locks);
    Other->SetSelectedControl(ControlOf(Other, u"E"));
    EXPECT_EQ(Popup->HidingTimer()->Enabled(), !C.Locks);
    KxHeadlessMouseMove(0, 0);
    Pump();
    Other->SetSelectedControl(nullptr);
    if (C.Locks)
      Popup->Free();
    else
      Toolbar->SetMarkState(msNone);
    EXPECT_EQ(BarDesignController()->QuickControl(), nullptr);
  }
}

// A right click in the pop-up is its window's own: it opens no toolbars pop-up, as one on the toolbar does.
TEST_F(QuickControl, ARightClickInThePopupOpensNoToolbarsPopup) {
  int Asked = 0;
  Manager->OnShowToolbarsPopup = [&Asked](TkxBarManager*, TkxBarItemLinks* ALinks) {
    ++Asked;
    BarDesignController()->ClearOwnedItems(ALinks); // nothing to show: no menu opens
  };
  ControlOf(u"D")->FBounds = {};
  TkxBarPopupControl* Popup = Open(Toolbar);
  ASSERT_NE(Popup, nullptr);
  const TRect R = WindowRect(Popup);
  KxHeadlessClick(R.Left + 8, (R.Top + R.Bottom) / 2, VK_RBUTTON);
  Pump();
  EXPECT_EQ(Asked, 0);
  EXPECT_EQ(Toolbar->FQuickPopup, Popup);
  Toolbar->SetMarkState(msNone);
  const TPoint OnToolbar = ScreenOf(Toolbar, {15, 11});
  KxHeadlessClick(OnToolbar.X, OnToolbar.Y, VK_RBUTTON);
  Pump();
  EXPECT_EQ(Asked, 1);
}

// A press outside the pop-up closes it, a right one even on its toolbar's mark; a left one on the mark is
// the mark's own, and one in the pop-up the pop-up's. The mouse hook passes a click on the form to it.
TEST_F(QuickControl, APressOutsideClosesIt) {
  ControlOf(u"D")->FBounds = {};
  enum TWhere { OnForm, OnMark, InPopup };
  struct Case {
    const char* Name;
    UINT Msg;
    TWhere Where;
    bool Closes;
  };
  const Case kCases[] = {
      {"left on the form", WM_LBUTTONDOWN, OnForm, true},
      {"right on the form", WM_RBUTTONDOWN, OnForm, true},
      {"non-client left on the form", WM_NCLBUTTONDOWN, OnForm, true},
      {"left on the mark", WM_LBUTTONDOWN, OnMark, false},
      {"right on the mark", WM_RBUTTONDOWN, OnMark, true},
      {"left in the pop-up", WM_LBUTTONDOWN, InPopup, false},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    TkxBarPopupControl* Popup = Open(Toolbar);
    ASSERT_NE(Popup, nullptr);
    const TRect Mark = Toolbar->MarkScreenRect();
    const TRect R = WindowRect(Popup);
    HWND Wnd = C.Where == OnForm ? Form->Handle() : C.Where == OnMark ? Toolbar->Handle() : Popup->Handle();
    const TPoint P = C.Where == OnForm   ? ScreenOf(Toolbar, {15, 100})
                     : C.Where == OnMark ? TPoint{(Mark.Left + Mark.Right) / 2, (Mark.Top + Mark.Bottom) / 2}
                                         : TPoint{R.Left + 8, (R.Top + R.Bottom) / 2};
    kxBarQuickControlCheckButtonDown(C.Msg, Wnd, P);
    Pump();
    EXPECT_EQ(Toolbar->FQuickPopup == nullptr, C.Closes);
    EXPECT_EQ(BarDesignController()->QuickControl() == nullptr, C.Closes);
    Toolbar->SetMarkState(msNone);
  }
  ASSERT_NE(Open(Toolbar), nullptr);
  const TPoint OnTheForm = ScreenOf(Toolbar, {15, 100});
  KxHeadlessClick(OnTheForm.X, OnTheForm.Y);
  Pump();
  EXPECT_EQ(Toolbar->FQuickPopup, nullptr);
  EXPECT_EQ(Toolbar->FMarkState, msNone);
}

// The pop-up's own entries, with the registry's controls for them.
class QuickCustomization : public QuickControl {
 protected:
  void SetUp() override {
    QuickControl::SetUp();
    for (TClass C : {TkxBarQuickCustItem::StaticClass(), TkxBarQuickCustExtButton::StaticClass(),
                     TkxBarQuickAccessItem::StaticClass()})
      RegkxItemList()->SetItemControlClass(
          C, SavedControlClasses[static_cast<std::size_t>(RegkxItemList()->IndexOf(C))]);
  }
  // Opens the mark's pop-up and its last entry's menu ("Add or Remove Buttons").
  TkxBarSubMenuControl* OpenAddOrRemove() {
    TkxBarPopupControl* Popup = Open(Toolbar);
    if (!Popup) return nullptr;
    TkxBarItemLinks* L = Popup->ItemLinks();
    auto* Sub = dynamic_cast<TkxBarSubItemControl*>(L->Items(L->Count() - 1)->Control());
    if (!Sub) return nullptr;
    Sub->DropDown(false);
    Pump();
    return dynamic_cast<TkxBarSubMenuControl*>(Sub->GetSubMenuControl());
  }
  // The menu's entries: a link entry by its toolbar link's item, the others by caption; "|" before an
  // entry that starts a group.
  static std::string Entries(TkxBarItemLinks* ALinks) {
    std::string S;
    for (Integer I = 0; I < ALinks->Count(); ++I) {
      TkxBarItemLink* L = ALinks->Items(I);
      auto* Linked = reinterpret_cast<TkxBarItemLink*>(L->Data());
      const String Name = Linked ? Linked->Item()->Name() : L->Caption();
      if (!S.empty()) S += ' ';
      if (L->BeginGroup()) S += "| ";
      for (char16_t C : Name)
        S += static_cast<char>(C);
    }
    return S;
  }
  TkxBarQuickCustItemControl* EntryOf(TkxBarSubMenuControl* AMenu, const char16_t* AName) {
    for (Integer I = 0; I < AMenu->ItemLinks()->Count(); ++I) {
      auto* C = dynamic_cast<TkxBarQuickCustItemControl*>(AMenu->ItemLinks()->Items(I)->Control());
      if (C && C->LinkedItemLink() && C->LinkedItemLink()->Item()->Name() == AName) return C;
    }
    return nullptr;
  }
};

// The menu holds an entry per link of the toolbar whose control can be customized, then "Reset
// Toolbar" when the manager and the bar can be reset, then "Customize..." (a group of its own when
// there is no reset entry). A toolbar that does not allow quick customizing has no such menu.
TEST_F(QuickCustomization, TheAddOrRemoveMenuListsTheToolbarsLinksThenResetAndCustomize) {
  struct Case {
    const char* Name;
    std::function<void()> Setup;
    const char* Expected;
  };
  const Case kCases[] = {
      {"everything", [] {}, "A B C D | &Reset Toolbar &Customize..."},
      {"C cannot be customized", [this] { ControlOf(u"C")->Customizable = false; },
       "A B D | &Reset Toolbar &Customize..."},
      {"a bar the program made", [this] { Toolbar->Bar()->SetIsPredefined(false); },
       "A B C D | &Customize..."},
      {"the bar refuses resets", [this] { Toolbar->Bar()->SetAllowReset(false); }, "A B C D | &Customize..."},
      {"the manager refuses resets", [this] { Manager->SetAllowReset(false); }, "A B C D | &Customize..."},
      {"no customizing", [this] { Manager->SetCanCustomize(false); }, "A B C D | &Reset Toolbar"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Toolbar->Bar()->SetIsPredefined(true);
    Toolbar->Bar()->SetAllowReset(true);
    Manager->SetAllowReset(true);
    Manager->SetCanCustomize(true);
    for (const char16_t* N : {u"A", u"B", u"C", u"D"})
      ControlOf(N)->Customizable = true;
    C.Setup();
    TkxBarSubMenuControl* Menu = OpenAddOrRemove();
    ASSERT_NE(Menu, nullptr);
    EXPECT_NE(dynamic_cast<TkxBarQuickAccessSubControl*>(Menu), nullptr);
    EXPECT_EQ(Entries(Menu->ItemLinks()), C.Expected);
    Toolbar->SetMarkState(msNone);
  }
  Toolbar->Bar()->SetAllowQuickCustomizing(false);
  ControlOf(u"D")->FBounds = {};
  TkxBarPopupControl* Popup = Open(Toolbar);
  ASSERT_NE(Popup, nullptr);
  EXPECT_EQ(Names(Popup->ItemLinks()), "D");
}

// An entry shows its toolbar link's caption and is checked while that link is visible; clicking it hides
// or shows the link and leaves the menu open, checked again as the link now is.
TEST_F(QuickCustomization, EntriesCheckAndUncheckTheirLinks) {
  Toolbar->ItemLinks()->Items(1)->SetUserCaption(u"Bold");
  TkxBarSubMenuControl* Menu = OpenAddOrRemove();
  ASSERT_NE(Menu, nullptr);
  TkxBarItemLink* B = Toolbar->ItemLinks()->Items(1);
  TkxBarQuickCustItemControl* Entry = EntryOf(Menu, u"B");
  ASSERT_NE(Entry, nullptr);
  EXPECT_EQ(Entry->GetCaption(), u"Bold");
  struct Step {
    bool VisibleAfter;
  };
  const Step kSteps[] = {{false}, {true}, {false}};
  EXPECT_TRUE(Entry->IsDowned());
  for (const Step& S : kSteps) {
    Entry->ControlUnclick(false);
    Pump();
    ASSERT_EQ(EntryOf(Menu, u"B"), Entry) << "the menu stays open with its entries";
    EXPECT_EQ(B->Visible(), S.VisibleAfter);
    EXPECT_EQ(Entry->IsDowned(), S.VisibleAfter);
  }
  EXPECT_EQ(Toolbar->FQuickPopup, BarDesignController()->QuickControl());
  EXPECT_TRUE(Menu->HandleAllocated() && IsWindowVisible(Menu->Handle()));
  // A link gone from the toolbar leaves its entry standing for nothing.
  TkxBarQuickCustItemControl* A = EntryOf(Menu, u"A");
  ASSERT_NE(A, nullptr);
  Toolbar->ItemLinks()->Items(0)->Free();
  EXPECT_EQ(A->LinkedItemLink(), nullptr);
  EXPECT_FALSE(A->IsDowned());
}

// The pop-up keeps its place, right-aligned below the mark, once it is drawn and its menu is open.
TEST_F(QuickCustomization, ThePopupKeepsItsPlaceAtTheMark) {
  const TRect Mark = Toolbar->MarkScreenRect();
  ASSERT_FALSE(Mark.IsEmpty());
  TkxBarSubMenuControl* Menu = OpenAddOrRemove();
  ASSERT_NE(Menu, nullptr);
  Pump();
  const TRect R = WindowRect(Toolbar->FQuickPopup);
  EXPECT_EQ(R.Right, Mark.Right);
  EXPECT_EQ(R.Top, Mark.Bottom);
}

// "Reset Toolbar" asks first (the toolbar's caption in the question): Cancel keeps the toolbar as it is,
// OK brings back its links of the saved state. The manager's OnBarReset may do it without asking.
TEST_F(QuickCustomization, ResetToolbarAsksThenBringsBackTheSavedLinks) {
  Toolbar->Bar()->SetIsPredefined(true);
  Manager->SaveState();
  Toolbar->ItemLinks()->Items(3)->Free();
  Toolbar->ItemLinks()->Items(0)->Free();
  ASSERT_EQ(Names(Toolbar->ItemLinks()), "B C");
  auto ClickReset = [&](int AKey) {
    TkxBarSubMenuControl* Menu = OpenAddOrRemove();
    EXPECT_NE(Menu, nullptr);
    if (!Menu) return String();
    TkxBarItemControl* Reset = nullptr;
    for (Integer I = 0; I < Menu->ItemLinks()->Count(); ++I)
      if (Menu->ItemLinks()->Items(I)->Caption() == u"&Reset Toolbar")
        Reset = dynamic_cast<TkxBarItemControl*>(Menu->ItemLinks()->Items(I)->Control());
    EXPECT_NE(dynamic_cast<TkxBarQuickCustExtButtonControl*>(Reset), nullptr);
    if (!Reset) return String();
    const String Shown = barstest::AnswerMessageBox(AKey, [&] { Reset->ControlUnclick(false); });
    Pump();
    Toolbar->SetMarkState(msNone);
    return Shown;
  };
  EXPECT_EQ(ClickReset(VK_ESCAPE),
            u"Are you sure you want to reset the changes made to the 'Tools' toolbar?");
  EXPECT_EQ(Names(Toolbar->ItemLinks()), "B C");
  ClickReset(VK_RETURN);
  EXPECT_EQ(Names(Toolbar->ItemLinks()), "A B C D");

  Toolbar->ItemLinks()->Items(0)->Free();
  std::vector<std::string> Events;
  Manager->OnBarReset = [&](TkxBarManager*, TkxBar* ABar, bool&, bool& AShowConfirmation) {
    Events.push_back(ABar == Toolbar->Bar() ? "reset Tools" : "reset other");
    AShowConfirmation = false;
  };
  Manager->OnBarBeforeReset = [&](TkxBarManager*, TkxBar*) { Events.push_back("before"); };
  Manager->OnBarAfterReset = [&](TkxBarManager*, TkxBar*) { Events.push_back("after"); };
  EXPECT_EQ(ClickReset(VK_ESCAPE), u"") << "no question asked";
  EXPECT_EQ(Names(Toolbar->ItemLinks()), "A B C D");
  EXPECT_EQ(Events, (std::vector<std::string>{"reset Tools", "before", "after"}));
  Toolbar->ItemLinks()->Items(0)->Free();
  Manager->OnBarReset = [](TkxBarManager*, TkxBar*, bool& AHandled, bool&) { AHandled = true; };
  ClickReset(VK_RETURN);
  EXPECT_EQ(Names(Toolbar->ItemLinks()), "B C D") << "the handler did it (nothing)";
}

// The pop-up and the menu of "Add or Remove Buttons" show their items with check marks, so the Office 11
// painter does not draw the menu's sub item as a toolbar's drop-down joined to its menu, as it does on a
// toolbar.
TEST_F(QuickCustomization, ThePopupsSubItemIsNoToolbarDropDown) {
  TkxBarSubMenuControl* Menu = OpenAddOrRemove();
  ASSERT_NE(Menu, nullptr);
  EXPECT_TRUE(Menu->NeedShowGlyphAndCheckForItem());
  TkxBarPopupControl* Popup = Toolbar->FQuickPopup;
  ASSERT_NE(Popup, nullptr);
  EXPECT_TRUE(Popup->NeedShowGlyphAndCheckForItem());
  TkxBarItemLinks* L = Popup->ItemLinks();
  auto* InPopup = dynamic_cast<TkxBarSubItemControl*>(L->Items(L->Count() - 1)->Control());
  ASSERT_NE(InPopup, nullptr);
  EXPECT_FALSE(TkxBarOffice11Painter::IsMenuGradient(InPopup));
  Toolbar->SetMarkState(msNone);

  auto* Sub = Item<TkxBarQuickAccessItem>(u"S");
  Sub->ItemLinks()->Add(Item(u"X"));
  Toolbar->ItemLinks()->Add(Sub);
  Toolbar->RepaintBar();
  auto* OnToolbar = dynamic_cast<TkxBarSubItemControl*>(Toolbar->ItemLinks()->Items(4)->Control());
  ASSERT_NE(OnToolbar, nullptr);
  EXPECT_TRUE(TkxBarOffice11Painter::IsMenuGradient(OnToolbar));
}

// A real click on an entry of the menu (a window of its own, hanging from the pop-up) is the entry's: its
// link is hidden and the pop-up and the menu stay open.
TEST_F(QuickCustomization, AClickOnAnEntryKeepsThePopupOpen) {
  TkxBarSubMenuControl* Menu = OpenAddOrRemove();
  ASSERT_NE(Menu, nullptr);
  TkxBarPopupControl* Popup = Toolbar->FQuickPopup;
  TkxBarQuickCustItemControl* Entry = EntryOf(Menu, u"B");
  ASSERT_NE(Entry, nullptr);
  const TRect R = Menu->GetItemScreenRect(Entry);
  KxHeadlessClick((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  Pump();
  EXPECT_EQ(Toolbar->FQuickPopup, Popup);
  EXPECT_FALSE(Toolbar->ItemLinks()->Items(1)->Visible());
  EXPECT_EQ(EntryOf(Menu, u"B"), Entry);
  // While the menu is open, a press elsewhere is left to the menu's own closing.
  kxBarQuickControlCheckButtonDown(WM_LBUTTONDOWN, Form->Handle(), ScreenOf(Toolbar, {15, 100}));
  EXPECT_EQ(Toolbar->FQuickPopup, Popup);
}

} // namespace
