// The owner-drawn list box on the headless display: navigation keys (with and without looping),
// incremental search timed on the fake clock, clamped selection, hit tests below the last item, separators,
// scrolling line by line, clicks, and a sheet of the list in its states under each look.
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "ui/controls/gxListBox.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// The control's scroll handler, called as the scroll bar calls it.
struct TScroller : TkxCustomListBox {
  // Naming Scroll through the derived struct is allowed even where the list keeps it protected,
  // and the resulting member pointer still applies to a plain list, so no TScroller is ever
  // created. APos goes by reference because the handler writes the resulting position back into
  // it.
  static void Do(TkxCustomListBox* AList, TScrollCode ACode, Integer& APos) {
    (AList->*(&TScroller::Scroll))(sbVertical, ACode, APos);
  }
};

// Builds lists on the fixture's form and sends them keys. Keys go to whichever control has the
// focus, so a test calls Focus before Key.
class TkxCustomListBoxTest : public controlstest::ControlFormFixture {
 protected:
  TkxCustomListBoxTest() : ControlFormFixture(520, 300, clBtnFace) {}
  TkxCustomListBox* MakeList(const TRect& R, std::initializer_list<const char16_t*> ACaptions) {
    auto* AList = New<TkxCustomListBox>(Form);
    AList->SetBoundsRect(R);
    AList->SetParent(Form);
    for (const char16_t* ACaption : ACaptions)
      AList->Items()->Add(ACaption);
    // Every list made here adds to the same counter, so a test sets Clicks to zero just before the
    // step it wants to measure.
    AList->OnClick = [this](TObject*) { ++Clicks; };
    return AList;
  }
  // Each caption carries its item's index, "Item 0" upwards, and the adds are bracketed as one
  // update. A count of 0 gives an empty list.
  TkxCustomListBox* MakeNumbered(const TRect& R, Integer ACount) {
    TkxCustomListBox* AList = MakeList(R, {});
    AList->Items()->BeginUpdate();
    for (Integer I = 0; I < ACount; ++I)
      AList->Items()->Add(u"Item " + IntToStr(I));
    AList->Items()->EndUpdate();
    return AList;
  }
  // The form is shown first because a control on a hidden form cannot take the focus.
  void Focus(TkxCustomListBox* AList) {
    ShowForm();
    AList->SetFocus();
    Pump();
  }
  // The pump delivers the key before returning, so the caller can check the list at once.
  void Key(Integer AKey, Integer AModifier = 0) {
    KxHeadlessKey(AKey, AModifier);
    Pump();
  }
  TPoint ScreenPoint(TkxCustomListBox* AList, const TPoint& P) { return AList->ClientToScreen(P); }

  Integer Clicks = 0;
};

// One list serves all the cases. Each sets its own looping and start, but the scroll position
// carries over from the case before.
TEST_F(TkxCustomListBoxTest, NavigationKeys) {
  struct Case {
    const char* Name;
    bool Looped;
    Integer Start;
    Integer Key;
    Integer Modifier;
    Integer Expected;
  };
  // 20 items, 16 pixels each, in a list whose client holds 5 whole rows: a page is 5 items.
  const Case kCases[] = {
      {"Down on the last wraps to the first", true, 19, VK_DOWN, 0, 0},
      {"Down on the last stays without looping", false, 19, VK_DOWN, 0, 19},
      {"Up on the first wraps to the last", true, 0, VK_UP, 0, 19},
      {"Up on the first stays without looping", false, 0, VK_UP, 0, 0},
      {"Down moves one", false, 3, VK_DOWN, 0, 4},
      {"Up moves one", true, 3, VK_UP, 0, 2},
      {"Down from no selection takes the first", false, -1, VK_DOWN, 0, 0},
      {"Home", false, 12, VK_HOME, 0, 0},
      {"End", false, 2, VK_END, 0, 19},
      {"Page Down moves a page", false, 2, VK_NEXT, 0, 7},
      {"Page Down stops at the last", false, 17, VK_NEXT, 0, 19},
      {"Page Up moves a page", false, 12, VK_PRIOR, 0, 7},
      {"Page Up stops at the first", false, 3, VK_PRIOR, 0, 0},
      {"Ctrl+Page Down takes the last", false, 2, VK_NEXT, VK_CONTROL, 19},
      {"Ctrl+Page Up takes the first", false, 12, VK_PRIOR, VK_CONTROL, 0},
  };
  TkxCustomListBox* AList = MakeNumbered(Bounds(10, 10, 150, 5 * 16 + 4), 20);
  Focus(AList);
  // The page cases depend on this: from 2, Page Down gives 2 + 5 = 7, and from 12, Page Up gives
  // 12 - 5 = 7.
  ASSERT_EQ(AList->PageSize(), 5);
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    AList->SetLoopedNavigation(C.Looped);
    AList->SetItemIndex(C.Start);
    Key(C.Key, C.Modifier);
    EXPECT_EQ(AList->ItemIndex(), C.Expected);
    EXPECT_GE(AList->ItemIndex(), AList->TopIndex()) << "the selection is scrolled into view";
    // With 5 rows in view the selection must lie in TopIndex to TopIndex + 4. After End, item 19
    // therefore needs a top index of 15.
    EXPECT_LT(AList->ItemIndex(), AList->TopIndex() + AList->PageSize());
  }
}

TEST_F(TkxCustomListBoxTest, IncrementalSearchOnTheClock) {
  TkxCustomListBox* AList =
      MakeList(Bounds(10, 10, 150, 120), {u"Apple", u"Banana", u"boat", u"Cherry", u"bolt"});
  Focus(AList);
  struct Step {
    const char16_t* Typed;
    DWORD PauseBefore;
    Integer Expected;
    const char16_t* SearchText;
  };
  // The order of the rows matters: each starts from the selection, search text and time left by
  // the one before. Matching ignores case, as "b" finds Banana and then "bo" finds boat, while
  // SearchText keeps the letters as typed. The new search for "c" starts after bolt at 4 and wraps
  // round to Cherry at 3.
  const Step kSteps[] = {
      {u"b", 0, 1, u"b"},      // the first item after none selected starting with B
      {u"o", 999, 2, u"bo"},   // within the second: "BO" from the item after Banana
      {u"l", 1000, 4, u"bol"}, // exactly a second later still continues
      {u"c", 1001, 3, u"c"},   // after more than a second a new search
      {u"a", 10, 3, u"ca"},    // no caption starts with "CA": the selection stays
      {u"b", 2000, 4, u"b"},   // searches from the item after the selection, round to the start
      {u"b", 5000, 1, u"b"},
  };
  for (const Step& S : kSteps) {
    SCOPED_TRACE(testing::Message() << S.Expected);
    // The pause is counted from the previous step and passes on the fake clock, so the limit of
    // one second is tested to the millisecond without waiting.
    Clock.Advance(S.PauseBefore);
    KxHeadlessText(S.Typed);
    Pump();
    EXPECT_EQ(AList->ItemIndex(), S.Expected);
    EXPECT_EQ(AList->SearchText(), String(S.SearchText));
  }
  Key(VK_DOWN);
  EXPECT_TRUE(AList->SearchText().empty()) << "a navigation key ends the search";
  AList->SetIncrementalSearch(false);
  // Starting on Apple makes a search visible if one still ran: "c" would move the selection to
  // Cherry at 3.
  AList->SetItemIndex(0);
  KxHeadlessText(u"c");
  Pump();
  EXPECT_EQ(AList->ItemIndex(), 0);
}

TEST_F(TkxCustomListBoxTest, SelectionIsClampedToTheItems) {
  struct Case {
    Integer Count;
    Integer Set;
    Integer Expected;
  };
  // Past the end the last item is taken, so 10 of 4 gives 3. A negative index gives -1, and an
  // empty list gives -1 even for index 0.
  const Case kCases[] = {{4, 10, 3},  {4, 4, 3},  {4, 2, 2},  {4, -1, -1},
                         {4, -5, -1}, {0, 3, -1}, {0, 0, -1}, {0, -7, -1}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Set << " of " << C.Count);
    TkxCustomListBox* AList = MakeNumbered(Bounds(10, 10, 150, 120), C.Count);
    AList->SetItemIndex(C.Set);
    EXPECT_EQ(AList->ItemIndex(), C.Expected);
    FreeObject(AList);
  }
  TkxCustomListBox* AList = MakeNumbered(Bounds(10, 10, 150, 120), 4);
  AList->SetItemIndex(3);
  // Zeroed after the first selection of item 3, so that only the next two calls count. Setting 3
  // again changes nothing, and 10 is clamped to the same 3.
  Clicks = 0;
  AList->SetItemIndex(3);
  AList->SetItemIndex(10);
  EXPECT_EQ(Clicks, 0) << "an unchanged selection raises no click";
  AList->Items()->FreeAndDelete(3);
  EXPECT_EQ(AList->ItemIndex(), 2) << "removing the selected last item selects the new last";
}

TEST_F(TkxCustomListBoxTest, HitTestsAndClicks) {
  TkxCustomListBox* AList = MakeNumbered(Bounds(10, 10, 150, 120), 3);
  TkxCustomListBox* AEmpty = MakeNumbered(Bounds(200, 10, 150, 120), 0);
  ShowForm();
  const TRect AArea = AList->ClientBounds();
  const Integer X = AArea.Left + 20;
  struct Case {
    TkxCustomListBox* List;
    TPoint P;
    // Decides what a point in the list's area below the last item gives: -1 when true, the last
    // item when false.
    bool Exactly;
    Integer Expected;
  };
  // Three rows of 16 pixels fill offsets 0 to 47. Offset 16 + 15 = 31 is the last pixel of item 1,
  // and 3 * 16 + 5 = 53 is already below the items. A point outside the client area gives -1 even
  // when the test is not exact.
  const Case kCases[] = {
      {AList, TPoint(X, AArea.Top + 1), true, 0},
      {AList, TPoint(X, AArea.Top + 16 + 15), false, 1},
      {AList, TPoint(X, AArea.Top + 3 * 16 + 5), true, -1},
      {AList, TPoint(X, AArea.Top + 3 * 16 + 5), false, 2},
      {AList, TPoint(X, AArea.Bottom - 1), false, 2},
      {AList, TPoint(X, AArea.Bottom + 1), false, -1},
      {AEmpty, TPoint(X, AArea.Top + 1), true, -1},
      {AEmpty, TPoint(X, AArea.Top + 1), false, -1},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.P.X << "," << C.P.Y << " exactly " << C.Exactly);
    EXPECT_EQ(C.List->ItemAtPos(C.P, C.Exactly), C.Expected);
  }

  // Offset 16 + 8 = 24 is the middle of the second row. The simulated mouse takes screen
  // coordinates, hence the conversion.
  const TPoint AOnSecond = ScreenPoint(AList, TPoint(X, AArea.Top + 16 + 8));
  Clicks = 0;
  KxHeadlessClick(AOnSecond.X, AOnSecond.Y);
  Pump();
  EXPECT_EQ(AList->ItemIndex(), 1);
  EXPECT_GT(Clicks, 0);
  // Cleared again so that the first click cannot satisfy the check on the second.
  Clicks = 0;
  KxHeadlessClick(AOnSecond.X, AOnSecond.Y);
  Pump();
  EXPECT_GT(Clicks, 0) << "a press on the selected item still clicks";
  const TPoint ABelow = ScreenPoint(AList, TPoint(X, AArea.Top + 3 * 16 + 8));
  KxHeadlessClick(ABelow.X, ABelow.Y);
  Pump();
  EXPECT_EQ(AList->ItemIndex(), -1) << "a click below the last item selects nothing";
  // The hot item follows the pointer without a press and is kept apart from the selection, which
  // was just cleared.
  KxHeadlessMouseMove(AOnSecond.X, AOnSecond.Y);
  Pump();
  EXPECT_EQ(AList->HotIndex(), 1);
}

TEST_F(TkxCustomListBoxTest, HintsOnlyForTruncatedCaptions) {
  TkxCustomListBox* AList =
      MakeList(Bounds(10, 10, 120, 120), {u"Short", u"A caption far too long for the list"});
  AList->SetShowHint(true);
  Focus(AList);
  const TRect AArea = AList->ClientBounds();
  struct Case {
    Integer Row;
    bool Hint;
  };
  // The long caption comes up twice, to show that its hint returns after the pointer has been on a
  // caption that fits. Row 3 lies below the two items, where no hint may stay.
  const Case kCases[] = {{1, true}, {0, false}, {1, true}, {3, false}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Row);
    const TPoint P = ScreenPoint(AList, TPoint(AArea.Left + 30, AArea.Top + C.Row * 16 + 8));
    KxHeadlessMouseMove(P.X, P.Y);
    Pump();
    THintWindow* AHint = AList->HintHelper()->HintWindow();
    // The hint window may not exist yet or may have no handle, so both are tested before its
    // visibility is asked for.
    EXPECT_EQ(AHint && AHint->HandleAllocated() && IsWindowVisible(AHint->Handle()), C.Hint);
    if (C.Hint) {
      EXPECT_EQ(AList->HintHelper()->LastHintText(), u"A caption far too long for the list");
    }
  }
}

TEST_F(TkxCustomListBoxTest, SeparatorsAndHeights) {
  TkxCustomListBox* AList = MakeNumbered(Bounds(10, 10, 150, 120), 3);
  // The strip's size belongs to the painter and differs by look, so the expected heights are built
  // from it instead of a fixed number.
  const Integer ASeparator = AList->LookAndFeelPainter()->DropDownListBoxSeparatorSize();
  ASSERT_GT(ASeparator, 0);
  AList->Items()->Items(0)->SetHasSeparator(true);
  AList->Items()->Items(2)->SetHasSeparator(true);
  EXPECT_EQ(AList->GetItemHeight(0), 16 + ASeparator);
  EXPECT_EQ(AList->GetItemHeight(1), 16);
  EXPECT_EQ(AList->GetItemHeight(2), 16) << "the last item has no separator";
  // Asking for 10 rows counts just the 3 that exist. Only item 0 adds a strip, because item 2 is
  // last. The border is taken off twice, for top and bottom.
  EXPECT_EQ(AList->CalculateContentSize(10) - 2 * AList->BorderSize(), 3 * 16 + ASeparator);
  EXPECT_EQ(AList->CalculateContentSize(1) - 2 * AList->BorderSize(), 16 + ASeparator);
  const Integer ATop = AList->ClientBounds().Top;
  EXPECT_EQ(AList->ItemAtPos(TPoint(20, ATop + 17), true), -1) << "the separator strip is no item's content";
  // Item 0 takes 16 pixels and its strip ASeparator more, so this is the first pixel of item 1.
  EXPECT_EQ(AList->ItemAtPos(TPoint(20, ATop + 16 + ASeparator), true), 1);
  // Item 2 was marked while it was last. Its height follows its present place in the list, so
  // adding an item is enough to bring the strip in.
  AList->Items()->Add(u"Item 3");
  EXPECT_EQ(AList->GetItemHeight(2), 16 + ASeparator) << "no longer the last";
}

TEST_F(TkxCustomListBoxTest, ScrollingLineByLine) {
  TkxCustomListBox* AList = MakeNumbered(Bounds(10, 10, 150, 5 * 16 + 4), 20);
  ShowForm();
  ASSERT_TRUE(AList->VScrollBarVisible());
  // 20 items less the 5 in view leave 15 as the highest top index.
  EXPECT_EQ(AList->MaxTopIndex(), 15);
  Integer APos = 0;
  struct Case {
    TScrollCode Code;
    Integer Pos;
    Integer Expected;
  };
  // The rows run in order, each from the top index left by the last: 2 plus a page of 5 is 7, then
  // a line up gives 6. The given position counts only for scTrack and scPosition, where 40 is held
  // to 15 and 9 is taken as it is.
  const Case kCases[] = {{scLineDown, 0, 1}, {scLineDown, 0, 2},  {scPageDown, 0, 7}, {scLineUp, 0, 6},
                         {scBottom, 0, 15},  {scLineDown, 0, 15}, {scTop, 0, 0},      {scLineUp, 0, 0},
                         {scTrack, 40, 15},  {scPosition, 9, 9},  {scPageUp, 0, 4}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Code << " " << C.Pos);
    APos = C.Pos;
    TScroller::Do(AList, C.Code, APos);
    EXPECT_EQ(AList->TopIndex(), C.Expected);
    EXPECT_EQ(APos, C.Expected) << "the bar's position follows the top index";
  }
  AList->SetTopIndex(40);
  EXPECT_EQ(AList->TopIndex(), 15) << "the top index is held where the last page fills the list";
}

TEST_F(TkxCustomListBoxTest, GoldenSheet) {
  Integer ACol = 0;
  TkxCustomListBox* AFocused = nullptr;
  // One column for each look, with the enabled list above the disabled one. Steps of 102 and 120
  // pixels leave gaps of 6 and 10 around lists of 96 by 110.
  for (const controlstest::TLook& L : controlstest::kLooks) {
    for (Integer AState = 0; AState < 2; ++AState) {
      TkxCustomListBox* AList = MakeList(
          Bounds(6 + ACol * 102, 6 + AState * 120, 96, 110),
          {u"Inbox", u"Outbox", u"Sent items with a long name", u"Drafts", u"Archive", u"Junk", u"Trash"});
      controlstest::ApplyLook(AList->LookAndFeel(), L);
      AList->Items()->Items(1)->SetHasSeparator(true);
      AList->SetItemIndex(2);
      if (AState == 1) AList->SetEnabled(false);
      if (ACol == 0 && AState == 0) AFocused = AList;
    }
    ++ACol;
  }
  ShowForm();
  AFocused->SetFocus();
  Pump();
  const TRect AArea = AFocused->ClientBounds();
  // The separator under item 1 pushes item 3 down from offset 48. The extra 8 pixels keep the
  // point on that row while the strip is no taller than that.
  const TPoint AHot = ScreenPoint(AFocused, TPoint(AArea.Left + 20, AArea.Top + 16 * 3 + 8));
  KxHeadlessMouseMove(AHot.X, AHot.Y);
  Pump();
  // Checked before the sheet is compared, so a hover that missed its row is reported by itself and
  // not only as a picture difference.
  EXPECT_EQ(AFocused->HotIndex(), 3);
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(5 * 102 + 6, 2 * 120 + 6), "listbox_sheet.png"));
}

} // namespace
