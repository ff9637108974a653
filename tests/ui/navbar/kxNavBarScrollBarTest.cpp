// The nav bar's scroll bars: the range a bar keeps and the moves of its scroll codes, the look each view
// gives the bars, and the bar beside an open group whose child groups reach below it (layout, scrolling
// by the bar's arrows, the wheel and the keyboard's focus walk, golden pictures of views 0 and 1).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/runtime/Finally.h"
#include "platform/window/WinUser.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"

namespace {

// Drives a nav bar's scroll bars by direct calls and by simulated mouse, wheel and keyboard input,
// then checks positions against the laid-out rectangles. BuildMail makes an open group too tall
// for its area. A test records the Tops, scrolls, and expects the new Tops to equal the old ones
// passed through Shifted by the distance moved. The bar's position and the rectangles are thus
// checked against each other rather than against fixed pixels. Tests that build the groups in a
// loop call Clear at the end of each round, because BuildMail adds to whatever is already there.
class NavBarScrollBar : public navbartest::NavBarViewFixture {
 protected:
  // Mail holds two links and two child groups of twelve links each, which reach below the nav bar; Notes
  // is empty.
  TkxNavBarGroup* BuildMail() {
    NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
    TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Outbox"});
    // Walks the addresses of the two fields, so one body creates and stores both groups. Each is
    // moved to the end of Mail's children, which keeps Folders above Archive and makes Archive's
    // twelfth link the lowest object of the open group.
    for (TkxNavBarGroup** AChild : {&Folders, &Archive}) {
      *AChild = AddGroup(AChild == &Folders ? u"Folders" : u"Archive",
                         {u"One", u"Two", u"Three", u"Four", u"Five", u"Six", u"Seven", u"Eight", u"Nine",
                          u"Ten", u"Eleven", u"Twelve"});
      (*AChild)->MoveTo(AMail, AMail->ChildCount());
    }
    // Notes is created after Mail and stays at the top level, so its caption can be clicked to
    // close Mail, and being empty it also serves as an open group with nothing to scroll.
    Notes = AddGroup(u"Notes");
    NavBar->SetActiveGroup(AMail);
    return AMail;
  }
  TkxNavBarGroupScrollBar* Bar() { return NavBar->ActiveGroupScrollBar(); }
  // The tops of the open group's links and child groups.
  std::vector<Integer> Tops(TkxNavBarGroup* AGroup) {
    std::vector<Integer> AResult;
    TkxNavBarGroupViewInfo* AInfo = GroupInfo(AGroup);
    for (Integer I = 0; I < AInfo->InfoCount(); ++I)
      AResult.push_back(AInfo->Infos(I)->Rect().Top);
    return AResult;
  }
  // Scrolling down by D lifts the content, so D is subtracted: a top of 60 scrolled by 10 becomes
  // 50. The vector is taken by value, so the caller's recorded tops stay usable for later
  // comparisons.
  static std::vector<Integer> Shifted(std::vector<Integer> ATops, Integer D) {
    for (Integer& T : ATops)
      T -= D;
    return ATops;
  }
  void Key(Word AKey) {
    KxHeadlessKey(AKey);
    Pump();
  }
  // Aims at the middle of the open group's items area, converted to screen coordinates. A negative
  // delta scrolls down, and 120 is one notch.
  void Wheel(Integer ADelta) {
    const TPoint S = Screen(Center(GroupInfo(NavBar->ActiveGroup())->ItemsRect()));
    KxHeadlessWheel(S.X, S.Y, ADelta);
    Pump();
  }

  // Both loops run from the last index to the first, so an entry that leaves its collection when
  // freed does not shift those still to be visited. Folders, Archive and Notes must not be used
  // afterwards until BuildMail has set them again.
  void Clear() {
    for (Integer I = NavBar->Groups()->Count() - 1; I >= 0; --I)
      NavBar->Groups()->Items(I)->Free();
    for (Integer I = NavBar->Items()->Count() - 1; I >= 0; --I)
      NavBar->Items()->Items(I)->Free();
  }

  TkxNavBarGroup* Folders = nullptr;
  TkxNavBarGroup* Archive = nullptr;
  TkxNavBarGroup* Notes = nullptr;
};

TEST_F(NavBarScrollBar, TheRangeKeepsThePositionInsideAndABadRangeIsRefused) {
  struct Case {
    Integer Min, Max, Position, Page;
    Integer Expected; // -1: refused
  };
  // The highest position is Max less Page: 95 in 0..100 with page 20 becomes 100 - 20 = 80, and a
  // page of 100 leaves only 0. A position below Min is raised to Min, so -5 becomes 10. A page of
  // 0 is accepted; a Min above Max, or a page of 101 over a range of 100, is refused.
  const Case kCases[] = {{0, 100, 50, 20, 50},  {0, 100, 95, 20, 80}, {10, 100, -5, 20, 10},
                         {0, 100, 100, 100, 0}, {0, 100, 5, 0, 5},    {50, 40, 0, 0, -1},
                         {0, 100, 0, 101, -1}};
  TkxNavBarScrollBar* ABar = NavBar->ScrollBar();
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Min << ".." << C.Max << " at " << C.Position << " page " << C.Page);
    // Puts the bar in a known state before each case, so a refused call can be shown to have left
    // the old maximum and position in place.
    ABar->SetScrollParams(0, 30, 7, 3);
    if (C.Expected < 0) {
      EXPECT_THROW(ABar->SetScrollParams(C.Min, C.Max, C.Position, C.Page), EInvalidOperation);
      EXPECT_EQ(ABar->Max(), 30);
      EXPECT_EQ(ABar->Position(), 7);
      continue;
    }
    ABar->SetScrollParams(C.Min, C.Max, C.Position, C.Page);
    EXPECT_EQ(ABar->Position(), C.Expected);
    EXPECT_EQ(ABar->LargeChange(), C.Page);
    // The inner scroll bar has to hold the same corrected position, not the one that was asked
    // for.
    EXPECT_EQ(ABar->ScrollBar()->Position(), C.Expected);
  }
}

TEST_F(NavBarScrollBar, ScrollCodesMoveByLinesPagesAndToTheEnds) {
  struct Case {
    TScrollCode Code;
    Integer From, Given, Expected, Told;
  };
  // With lines of 10 and pages of 40 in 0..200, the position stops at 200 - 40 = 160. Told is the
  // value the handler sees, before it is brought into range: a page up from 20 tells 20 - 40 = -20
  // while the bar ends at 0, and scBottom tells 200 while it ends at 160. Given matters only to
  // scTrack and scPosition.
  const Case kCases[] = {
      {scLineUp, 50, 0, 40, 40},   {scLineDown, 50, 0, 60, 60}, {scPageUp, 50, 0, 10, 10},
      {scPageDown, 50, 0, 90, 90}, {scPageUp, 20, 0, 0, -20},   {scTop, 50, 0, 0, 0},
      {scBottom, 50, 0, 160, 200}, {scTrack, 50, 75, 75, 75},   {scPosition, 50, 300, 160, 300}};
  TkxNavBarScrollBar* ABar = NavBar->ScrollBar();
  ABar->SetSmallChange(10);
  // Not reset between cases. No two neighbouring cases expect the same told value, so a handler
  // that was not called would still show up as a mismatch.
  Integer ATold = -1;
  ABar->OnScroll = [&](TObject*, TScrollCode, Integer& APos) { ATold = APos; };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Code);
    ABar->SetScrollParams(0, 200, C.From, 40);
    Integer APos = C.Given;
    ABar->Scroll(ABar, C.Code, APos);
    EXPECT_EQ(ABar->Position(), C.Expected);
    EXPECT_EQ(ATold, C.Told);
  }
}

TEST_F(NavBarScrollBar, EachViewGivesTheBarsItsLook) {
  struct Case {
    Integer View;
    TgxLookAndFeelKind Kind;
  };
  for (const Case& C : {Case{kxNavBarBaseViewID, lfStandard}, Case{kxNavBarFlatViewID, lfFlat}}) {
    SCOPED_TRACE(C.View);
    NavBar->SetView(C.View);
    // The cast gives both list entries one pointer type, which the braced list needs in order to
    // deduce its element type.
    for (TkxNavBarScrollBar* ABar : {NavBar->ScrollBar(), static_cast<TkxNavBarScrollBar*>(Bar())}) {
      EXPECT_EQ(ABar->LookAndFeel()->Kind(), C.Kind);
      EXPECT_FALSE(ABar->LookAndFeel()->NativeStyle());
    }
    // The side-bar views scroll only the open group.
    EXPECT_FALSE(NavBar->Painter()->NeedScrollBar());
    EXPECT_TRUE(NavBar->Painter()->NeedActiveGroupScrollBar());
  }
}

TEST_F(NavBarScrollBar, ChildGroupsReachingBelowTheOpenGroupShowTheBarBesideThem) {
  TkxNavBarGroup* AMail = BuildMail();
  TkxNavBarViewInfo* ALayout = Layout();
  TkxNavBarGroupViewInfo* AInfo = GroupInfo(AMail);
  ASSERT_TRUE(Bar()->Visible());
  const TRect AItems = AInfo->ItemsRect();
  // The bar starts where the items area ends and shares its top and bottom, so the area gives up
  // exactly the bar's width of 16.
  EXPECT_EQ(Bar()->Bounds(), TRect(AItems.Right, AItems.Top, AItems.Right + Bar()->Width(), AItems.Bottom));
  EXPECT_EQ(Bar()->Width(), 16);
  EXPECT_EQ(AItems.Right, AInfo->Rect().Right - 16);
  // The links and child groups keep off the bar; the scroll buttons are not shown.
  for (Integer I = 0; I < AInfo->InfoCount(); ++I)
    EXPECT_LE(AInfo->Infos(I)->Rect().Right, AItems.Right) << I;
  EXPECT_LE(GroupInfo(Folders)->Items(0)->Rect().Right, AItems.Right);
  EXPECT_TRUE(ALayout->TopScrollButtonRect().IsEmpty());
  EXPECT_TRUE(ALayout->BottomScrollButtonRect().IsEmpty());
  const Integer S = ALayout->GetGroupCaptionSeparatorWidth();
  const std::vector<Integer> ATops = Tops(AMail);
  EXPECT_EQ(ATops.front(), AItems.Top + S);
  // The first top lies one separator below the area's top, so the separators cancel out and Max is
  // the distance from the area's top to the last object's bottom. With an area top of 30, a
  // separator of 5 and a last bottom of 530, it is 530 + 5 - 35 = 500.
  EXPECT_EQ(Bar()->Max(), AInfo->Infos(AInfo->InfoCount() - 1)->Rect().Bottom + S - ATops.front());
  EXPECT_EQ(Bar()->PageSize(), AItems.Height());
  EXPECT_EQ(Bar()->SmallChange(), 10);
  EXPECT_EQ(Bar()->Position(), 0);
  // The bar is a part of the nav bar: a caption below still takes its click.
  Click(Center(GroupInfo(Notes)->CaptionRect()));
  EXPECT_EQ(NavBar->ActiveGroup(), Notes);
  EXPECT_FALSE(Bar()->Visible());
}

TEST_F(NavBarScrollBar, TheBarShowsOnlyWhenChildGroupsReachBelowTheOpenGroup) {
  struct Case {
    const char* Name;
    std::function<void(TkxNavBarGroup*)> Change;
  };
  const Case kCases[] = {
      {"child groups not allowed",
       [&](TkxNavBarGroup*) { NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(false); }},
      {"a tall nav bar", [&](TkxNavBarGroup*) { NavBar->SetHeight(1000); }},
      {"child groups collapsed",
       [&](TkxNavBarGroup*) {
         Folders->SetExpanded(false);
         Archive->SetExpanded(false);
       }},
      {"another group open", [&](TkxNavBarGroup*) { NavBar->SetActiveGroup(Notes); }}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    // Undoes the tall nav bar of an earlier round; BuildMail likewise allows child groups again
    // and opens the new Mail.
    NavBar->SetHeight(300);
    TkxNavBarGroup* AMail = BuildMail();
    Layout();
    ASSERT_TRUE(Bar()->Visible());
    Integer APos = 0;
    // Scrolls one line first, so the later check for position 0 proves that hiding the bar resets
    // it, and not merely that it never moved.
    Bar()->Scroll(Bar(), scLineDown, APos);
    C.Change(AMail);
    // Asks for the active group rather than Mail, since the last case opens Notes. Notes has no
    // objects, which is why the check of the first top is conditional.
    TkxNavBarGroupViewInfo* AInfo = GroupInfo(NavBar->ActiveGroup());
    EXPECT_FALSE(Bar()->Visible());
    EXPECT_EQ(Bar()->Position(), 0);
    EXPECT_EQ(AInfo->ItemsRect().Right, AInfo->Rect().Right);
    if (AInfo->InfoCount() > 0) {
      EXPECT_EQ(AInfo->Infos(0)->Rect().Top,
                AInfo->ItemsRect().Top + Layout()->GetGroupCaptionSeparatorWidth());
    }
    Clear();
  }
}

TEST_F(NavBarScrollBar, TheBarScrollsTheOpenGroupAndStopsAtItsEnd) {
  TkxNavBarGroup* AMail = BuildMail();
  Layout();
  const std::vector<Integer> ATops = Tops(AMail);
  Integer APos = 0;
  Bar()->Scroll(Bar(), scLineDown, APos);
  EXPECT_EQ(Tops(AMail), Shifted(ATops, 10));
  Bar()->Scroll(Bar(), scBottom, APos);
  // Max less the page is the furthest position: with a Max of 500 and a page of 200 it is 300,
  // which brings the last object's bottom level with the area's bottom.
  const Integer AEnd = Bar()->Max() - Bar()->PageSize();
  EXPECT_EQ(Bar()->Position(), AEnd);
  TkxNavBarGroupViewInfo* AInfo = GroupInfo(AMail);
  EXPECT_EQ(Tops(AMail), Shifted(ATops, AEnd));
  EXPECT_EQ(AInfo->Infos(AInfo->InfoCount() - 1)->Rect().Bottom, AInfo->ItemsRect().Bottom);
  // A link scrolled under the caption is not hit there; the last one is hit where it shows.
  TkxNavBarItemLink* ALast = Archive->Links(11);
  EXPECT_EQ(Layout()->GetLinkAtPos(Center(LinkInfo(ALast)->Rect())), ALast);
  // At the end position scrolled objects have rectangles that reach behind the caption, so hit
  // testing must respect the items area and not just the rectangles.
  EXPECT_EQ(Layout()->GetLinkAtPos(Center(GroupInfo(AMail)->CaptionRect())), nullptr);
}

TEST_F(NavBarScrollBar, TheMouseAndTheWheelMoveTheBar) {
  TkxNavBarGroup* AMail = BuildMail();
  Layout();
  const std::vector<Integer> ATops = Tops(AMail);
  // The arrow clicks below land four pixels inside the bar's ends, halfway across its width.
  const TRect B = Bar()->Bounds();
  // The arrows at its ends move a line.
  Click(TPoint{B.Left + B.Width() / 2, B.Bottom - 4});
  EXPECT_EQ(Bar()->Position(), 10);
  EXPECT_EQ(Tops(AMail), Shifted(ATops, 10));
  Click(TPoint{B.Left + B.Width() / 2, B.Top + 4});
  EXPECT_EQ(Bar()->Position(), 0);
  // The wheel moves a line, with Ctrl a page; it stops at the top.
  NavBar->SetFocus();
  Wheel(-120);
  EXPECT_EQ(Bar()->Position(), 10);
  KxHeadlessKeyDown(VK_CONTROL);
  Wheel(-120);
  // Ctrl has to be released before the upward notches, which are meant to move by lines.
  KxHeadlessKeyUp(VK_CONTROL);
  EXPECT_EQ(Bar()->Position(), 10 + Bar()->PageSize());
  EXPECT_EQ(Tops(AMail), Shifted(ATops, 10 + Bar()->PageSize()));
  // Forty notches of 10 cover 400, so 10 plus the page must not exceed that for the bar to get
  // back to 0. The surplus notches check that it stays there.
  for (Integer I = 0; I < 40; ++I)
    Wheel(120);
  EXPECT_EQ(Bar()->Position(), 0);
  EXPECT_EQ(Tops(AMail), ATops);
}

// A control that answers the wheel itself, when it has a vertical scroll range of its own.
class TSelfScrolling : public TWinControl {
  KX_CLASS(TSelfScrolling, TWinControl)
 public:
  void DefaultHandler(TMessage& Message) override {
    // Everything but the wheel goes on to the inherited handler. Wheel messages are counted and
    // answered here without being passed on.
    if (Message.Msg != WM_MOUSEWHEEL) return Inherited::DefaultHandler(Message);
    ++Wheels;
    Message.Result = Answer;
  }
  Integer Wheels = 0;
  // Returned as the message result: nonzero says the control scrolled, and zero leaves the wheel
  // to the nav bar.
  LRESULT Answer = 1;
};

// Over another control inside the nav bar that scrolls itself (a vertical range with a page, and it says
// it scrolled), the wheel goes to that control and the nav bar's bar stays; otherwise the bar moves. With
// the pointer off the nav bar its wheel does nothing.
TEST_F(NavBarScrollBar, AControlUnderThePointerThatScrollsItselfTakesTheWheel) {
  struct Case {
    const char* What;
    UINT Page;
    int Max;
    LRESULT Answer;
    Integer Wheels, Position;
  };
  // Wheels tells whether the control was asked at all, Position whether the nav bar's own bar
  // moved its line of 10. In the second case both happen: the control is asked, answers 0, and the
  // bar moves after all. In the last two the range gives nothing to scroll, so an Answer of 1 is
  // never requested.
  const Case kCases[] = {{"its own range, scrolled", 10, 100, 1, 1, 0},
                         {"its own range, not scrolled", 10, 100, 0, 1, 10},
                         {"no page", 0, 100, 1, 0, 10},
                         {"a page above its range", 10, 5, 1, 0, 10}};
  TkxNavBarGroup* AMail = BuildMail();
  const TRect AItems = GroupInfo(AMail)->ItemsRect();
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    Bar()->SetPosition(0);
    auto* AControl = New<TSelfScrolling>(Form);
    // Frees the control when the round ends, so the next case finds only its own control under the
    // pointer.
    auto FreeControl = Finally([&] { AControl->Free(); });
    AControl->SetBounds(AItems.Left, AItems.Top, 60, 60);
    AControl->SetParent(NavBar);
    AControl->Answer = C.Answer;
    // Zero-initialised, so the range set through SIF_RANGE starts at 0.
    SCROLLINFO AInfo{};
    AInfo.cbSize = sizeof(AInfo);
    AInfo.fMask = SIF_RANGE | SIF_PAGE;
    AInfo.nMax = C.Max;
    AInfo.nPage = C.Page;
    SetScrollInfo(AControl->Handle(), SB_VERT, &AInfo, FALSE);
    MoveTo(TPoint{AItems.Left + 30, AItems.Top + 30});
    const TPoint S = Screen(TPoint{AItems.Left + 30, AItems.Top + 30});
    // Sent to the nav bar and not to the control, so the nav bar itself has to find what lies
    // under the pointer. The wheel message carries screen coordinates; the low word of 0 means no
    // Ctrl, hence a line and not a page.
    NavBar->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), MAKELPARAM(S.X, S.Y));
    EXPECT_EQ(AControl->Wheels, C.Wheels);
    EXPECT_EQ(Bar()->Position(), C.Position);
  }
  Bar()->SetPosition(0);
  MoveTo(TPoint{-30, 30});
  // The delta points down because the bar stands at 0: a handled notch would move it to 10,
  // whereas an upward one would show nothing.
  EXPECT_FALSE(NavBar->Controller()->DoMouseWheel(TShiftState(), -120, Screen(TPoint{-30, 30})));
  EXPECT_EQ(Bar()->Position(), 0);
}

TEST_F(NavBarScrollBar, TheFocusWalkScrollsEachFocusedObjectIntoView) {
  TkxNavBarGroup* AMail = BuildMail();
  NavBar->SetFocus();
  Pump();
  // Every link and child-group caption of the open group, down to the last and back up, shows whole.
  auto FocusedRect = [&]() -> TRect {
    // Accessible bounds come in screen coordinates and are converted to the nav bar's own, so they
    // can be compared with the items area.
    const TRect R = NavBar->FocusedAccessibleObject()->GetScreenBounds(0);
    const TPoint P = NavBar->ScreenToClient(TPoint{R.Left, R.Top});
    return TRect(P.X, P.Y, P.X + R.Width(), P.Y + R.Height());
  };
  TkxNavBarItemLink* ALast = Archive->Links(11);
  Integer ASteps = 0;
  for (Key(VK_DOWN); NavBar->FocusedLink() != ALast; Key(VK_DOWN)) {
    // Mail has 2 links, 2 child captions and 24 links below those, 28 stops in all, so 100 steps
    // only ends a walk that is stuck.
    ASSERT_LT(++ASteps, 100) << "the walk never reached the last link";
    // Mail's own caption lies above the items area and is exempt from the check.
    if (NavBar->FocusedGroup() == AMail) continue;
    const TRect R = FocusedRect(), AItems = GroupInfo(AMail)->ItemsRect();
    EXPECT_GE(R.Top, AItems.Top) << ASteps;
    EXPECT_LE(R.Bottom, AItems.Bottom) << ASteps;
  }
  // The loop ends on the last link without checking its rectangle; the end position stands in for
  // that, as it puts the link's bottom at the area's bottom.
  EXPECT_EQ(Bar()->Position(), Bar()->Max() - Bar()->PageSize());
  for (Key(VK_UP); NavBar->FocusedGroup() != AMail; Key(VK_UP)) {
    const TRect R = FocusedRect(), AItems = GroupInfo(AMail)->ItemsRect();
    EXPECT_GE(R.Top, AItems.Top);
    EXPECT_LE(R.Bottom, AItems.Bottom);
  }
}

TEST_F(NavBarScrollBar, GoldenPicturesOfTheBarInViewsZeroAndOne) {
  struct Case {
    Integer View, Dpi;
    const char* Golden;
  };
  const Case kCases[] = {{kxNavBarBaseViewID, 96, "base_view_group_scroll_bar.png"},
                         {kxNavBarFlatViewID, 96, "flat_view_group_scroll_bar.png"},
                         {kxNavBarBaseViewID, 144, "base_view_group_scroll_bar_144dpi.png"},
                         {kxNavBarFlatViewID, 144, "flat_view_group_scroll_bar_144dpi.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    // Set before the view, bounds and layout so that they are all made at this resolution. The
    // size scales with it: at 144 dpi, 180 by 260 becomes 270 by 390.
    paintertest::ScopedDpi ADpi(C.Dpi);
    NavBar->SetView(C.View);
    NavBar->SetBounds(0, 0, MulDiv(180, C.Dpi, 96), MulDiv(260, C.Dpi, 96));
    BuildMail();
    Layout();
    ASSERT_TRUE(Bar()->Visible());
    Integer APos = 0;
    // Two lines down, so the picture shows a moved thumb and links cut off at the area's top.
    Bar()->Scroll(Bar(), scLineDown, APos);
    Bar()->Scroll(Bar(), scLineDown, APos);
    NavBar->Repaint();
    Pump();
    EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(NavBar->Handle()), C.Golden));
    Clear();
  }
}

} // namespace
