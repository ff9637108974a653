// The gallery control: cell sizes and column counts, group layout and hit tests, auto size, the model's
// changes relaid; arrow keys over the grid of all groups, Space, mouse clicks and hot tracking; checked and
// hot items seen under each look; a golden sheet of a colour palette under each look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/ComponentStream.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "ui/controls/kxGalleryControl.h"
#include "ui/foundation/kxGDIPlusClasses.h"

namespace {

// Gives an item a swatch of 19 x 17 pixels in the colour.
void SetSwatch(TkxGalleryControlItem* AItem, TColor AColor);

// The fixture builds galleries on one form and collects the tags of clicked items, so that tests
// can name items by number, whatever group they are in.
class TkxGalleryControlTest : public controlstest::ControlFormFixture {
 protected:
  TkxGalleryControlTest() : ControlFormFixture(1100, 300, clBtnFace) {}

  // Tags run on across the groups: sizes 6, 2, 3 give 0 to 5, 6 and 7, 8 to 10. The tests'
  // expected numbers rest on this order. The standard look keeps borders and sizes the same from
  // test to test.
  TkxGalleryControl* MakeGallery(const TRect& R, std::initializer_list<Integer> AGroupSizes) {
    auto* AControl = New<TkxGalleryControl>(Form);
    AControl->SetBoundsRect(R);
    AControl->SetParent(Form);
    AControl->LookAndFeel()->SetKind(lfStandard);
    Integer ATag = 0;
    for (Integer ASize : AGroupSizes) {
      TkxGalleryControlGroup* AGroup = AControl->Gallery()->Groups()->AddGroup();
      for (Integer I = 0; I < ASize; ++I, ++ATag)
        AGroup->AddItem()->SetTag(ATag);
    }
    // The handler writes into the fixture, so clicks of several galleries in one test end up in
    // the same list.
    AControl->OnItemClick = [this](TObject*, TkxGalleryControlItem* AItem) {
      Clicks.push_back(static_cast<Integer>(AItem->Tag()));
    };
    return AControl;
  }
  static TkxGalleryControlItem* ItemByTag(TkxGalleryControl* AControl, Integer ATag) {
    return static_cast<TkxGalleryControlItem*>(AControl->Gallery()->FindItemByTag(ATag));
  }
  // Joins the tags with commas in the order the gallery lists them, such as "2,3,4"; an empty text
  // means nothing is checked.
  static std::string CheckedTags(TkxGalleryControl* AControl) {
    TkxGalleryItemList AList;
    AControl->Gallery()->GetCheckedItems(AList);
    std::string AResult;
    for (TkxGalleryItem* AItem : AList)
      AResult += (AResult.empty() ? "" : ",") + std::to_string(AItem->Tag());
    return AResult;
  }
  // The centre of an item's cell on the screen.
  static TPoint ScreenCentre(TkxGalleryControl* AControl, Integer ATag) {
    // Reads the laid-out cell, so the form has to be shown before a centre is asked for.
    const TRect R = ItemByTag(AControl, ATag)->ViewInfo()->Bounds();
    return AControl->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }
  // Press and release are given apart, so that a test can let go over another item than the one it
  // pressed.
  void ClickAt(const TPoint& ADown, const TPoint& AUp) {
    KxHeadlessMouseMove(ADown.X, ADown.Y);
    KxHeadlessMouseDown();
    Pump();
    KxHeadlessMouseMove(AUp.X, AUp.Y);
    KxHeadlessMouseUp();
    Pump();
  }

  // Not emptied between the rows of a table; a test that compares it row by row has to clear it
  // first.
  std::vector<Integer> Clicks;
};

// ---------------------------------------------------------------------------------------------------
// Layout

TEST_F(TkxGalleryControlTest, CellSizesAndColumnCounts) {
  // Room for the scroll bar counts in the fixed-width rows: 150 - 2 * 3 - 17 = 127 holds four
  // cells of 28 (112) but not five (140). Column auto width divides the full inner width instead:
  // (300 - 6) / 3 = 98.
  struct Case {
    const char* Name;
    Integer Width;
    TkxAutoSizeMode AutoSizeMode;
    // 0 leaves the count to the control; any other value here is taken even if the columns do not
    // fit the width.
    Integer ColumnCountOption;
    bool ColumnAutoWidth;
    TgxPosition TextPosition;
    Integer Columns;
    TSize Cell;
  };
  // A border of 2 and a content offset of 1 on each side, room for a 17-pixel scroll bar: 150 leaves
  // 127 pixels, four cells of 28.
  const Case kCases[] = {
      {"default cells of 28 x 28", 150, asNone, 0, false, posNone, 4, TSize(28, 28)},
      {"narrower than one cell: one column", 20, asNone, 0, false, posNone, 1, TSize(28, 28)},
      {"auto width: five columns", 150, asAutoWidth, 0, false, posNone, 5, TSize(28, 28)},
      {"auto width wins over column auto width", 150, asAutoWidth, 0, true, posNone, 5, TSize(28, 28)},
      {"a column count is taken as it is", 150, asNone, 7, false, posNone, 7, TSize(28, 28)},
      {"column auto width: at most the largest group, cells spread", 300, asNone, 0, true, posNone, 3,
       TSize(98, 28)},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    // The largest group has 3 items, which is the upper limit that column auto width runs into.
    TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, K.Width, 100), {3, 2});
    ShowForm();
    // The options change after the form is shown, so the checks also cover the relayout that each
    // setter causes.
    AControl->OptionsView()->SetColumnAutoWidth(K.ColumnAutoWidth);
    AControl->SetColumnCount(K.ColumnCountOption);
    AControl->SetAutoSizeMode(K.AutoSizeMode);
    EXPECT_EQ(AControl->ViewInfo()->ColumnCount(), K.Columns);
    EXPECT_EQ(AControl->ViewInfo()->ItemSize().cx, K.Cell.cx);
    EXPECT_EQ(AControl->ViewInfo()->ItemSize().cy, K.Cell.cy);
    if (K.AutoSizeMode == asAutoWidth) {
      // Auto width fits the control to its five columns, 6 + 140 = 146, and adds the bar's 17
      // pixels if a bar is showing.
      EXPECT_EQ(AControl->Width(), 2 * 3 + 5 * 28 + (AControl->VScrollBarVisible() ? 17 : 0));
    }
    FreeObject(AControl);
  }
  TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, 150, 100), {1});
  AControl->SetColumnCount(-3);
  EXPECT_EQ(AControl->ColumnCount(), 0) << "a negative count is automatic";
}

TEST_F(TkxGalleryControlTest, TextBesideAboveOrBelowTheImageSizesTheCell) {
  TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, 400, 200), {2});
  AControl->ItemImageSize()->SetSize(TSize(32, 32));
  ItemByTag(AControl, 0)->SetCaption(u"Red");
  ItemByTag(AControl, 1)->SetCaption(u"Light grey");
  ShowForm();
  TFont* AFont = AControl->Font();
  // Text sizes are measured with the control's own font, so the expected cells hold whatever font
  // the machine provides.
  const Integer W = gxTextWidth(AFont, u"Light grey"), H = gxTextHeight(AFont);
  // A wrapped caption is as wide as its widest word, not as the whole line.
  const Integer AWord = std::max(gxTextWidth(AFont, u"Light"), gxTextWidth(AFont, u"grey"));
  // The cell is shared by all items, so the longer caption, "Light grey", sets the size for "Red"
  // too.
  struct Case {
    const char* Name;
    TgxPosition Position;
    bool WordWrap;
    TSize Cell;
    Integer TextHeight;
  };
  // Margins of 6 around a 32 x 32 image. Beside it: 2 + 12 + text + 32 + 4 wide, the caption on as many
  // rows as the image is high (2 here) when wrapped. Above or below: 12 + the wider of text and image,
  // 2 + 12 + text + 32 + 4 high, the caption wrapped within the wider of the image and three "W".
  const Case kCases[] = {
      {"no text", posNone, true, TSize(44, 44), 0},
      {"right, one line", posRight, false, TSize(2 + 12 + W + 32 + 4, 44), H},
      {"right, wrapped on two rows", posRight, true, TSize(2 + 12 + AWord + 32 + 4, 44), 2 * H},
      {"left, one line", posLeft, false, TSize(2 + 12 + W + 32 + 4, 44), H},
      {"below, one line", posBottom, false, TSize(12 + W, 2 + 12 + H + 32 + 4), H},
      {"below, wrapped", posBottom, true, TSize(44, 2 + 12 + 2 * H + 32 + 4), 2 * H},
      {"above, wrapped", posTop, true, TSize(44, 2 + 12 + 2 * H + 32 + 4), 2 * H},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    AControl->OptionsView()->Item()->Text()->SetWordWrap(K.WordWrap);
    AControl->SetItemTextPosition(K.Position);
    EXPECT_EQ(AControl->ViewInfo()->ItemSize().cx, K.Cell.cx);
    EXPECT_EQ(AControl->ViewInfo()->ItemSize().cy, K.Cell.cy);
    // The text height tells one row from two where the cell cannot: beside the image both cases
    // give a cell height of 44.
    EXPECT_EQ(AControl->ViewInfo()->TextAreaSize().cy, K.TextHeight);
    // The item with the longest caption is the one whose parts would overlap first.
    const TkxGalleryItemViewInfo* AInfo = ItemByTag(AControl, 1)->ViewInfo();
    EXPECT_EQ(AInfo->GlyphRect().Width(), 32);
    const TRect G = AInfo->GlyphRect(), T = AInfo->TextArea();
    // Image and text stay 6 pixels apart on whichever side the text is; the case checks the edge
    // that faces the image.
    switch (K.Position) {
    case posRight:
      EXPECT_EQ(G.Right + 6, T.Left);
      break;
    case posLeft:
      EXPECT_EQ(T.Right + 6, G.Left);
      break;
    case posBottom:
      EXPECT_EQ(G.Bottom + 6, T.Top);
      break;
    case posTop:
      EXPECT_EQ(T.Bottom + 6, G.Top);
      break;
    // Without a text position the captions are still set, but they get no area at all.
    case posNone:
      EXPECT_TRUE(gxRectIsEmpty(T));
      break;
    }
  }
}

TEST_F(TkxGalleryControlTest, GroupsStackAndHiddenGroupsTakeNoRoomAndAreNeverHit) {
  TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, 200, 250), {6, 2, 3});
  // With four columns the groups take two rows, one row and one row, which the offsets below count
  // on.
  AControl->SetColumnCount(4);
  TkxGalleryControlGroups* AGroups = AControl->Gallery()->Groups();
  AGroups->Groups(0)->SetCaption(u"Basic colors");
  ShowForm();
  // This pointer is used again after a group is hidden, so the test relies on a relayout updating
  // the view info in place.
  TkxGalleryGroupViewInfo* AFirst = AGroups->Groups(0)->ViewInfo();
  EXPECT_GT(AFirst->CaptionRect().Height(), 0);
  EXPECT_EQ(AFirst->RowCount(), 2);
  EXPECT_EQ(AFirst->ItemsRect().Top, AFirst->CaptionRect().Bottom);
  EXPECT_EQ(AGroups->Groups(1)->ViewInfo()->CaptionRect().Height(), 0) << "no caption text, no caption line";
  const Integer AThirdTop = AGroups->Groups(2)->ViewInfo()->Bounds().Top;
  // The second group is a single row of 28 without a caption line, so that is the whole distance.
  EXPECT_EQ(AThirdTop, AFirst->Bounds().Bottom + 28);

  AGroups->Groups(1)->SetVisible(false);
  EXPECT_EQ(AGroups->Groups(2)->ViewInfo()->Bounds().Top, AFirst->Bounds().Bottom);
  EXPECT_EQ(AGroups->Groups(1)->ViewInfo()->Bounds().Height(), 0);
  // The hidden item still has a view info with bounds. Its cell now overlaps the third group's
  // first one, so a hit test that looked at hidden groups would find tag 6 here.
  const TRect AHiddenCell = ItemByTag(AControl, 6)->ViewInfo()->Bounds();
  EXPECT_EQ(AControl->GetItemAtPos(TPoint(AHiddenCell.Left + 3, AHiddenCell.Top + 3)), ItemByTag(AControl, 8))
      << "the point now lies in the third group";
  // First and last items of the two visible groups, probed at the bottom-left pixel; the bottom
  // edge itself is outside the cell.
  for (Integer ATag : {0, 5, 8, 10}) {
    const TRect R = ItemByTag(AControl, ATag)->ViewInfo()->Bounds();
    EXPECT_EQ(AControl->GetItemAtPos(TPoint(R.Left, R.Bottom - 1)), ItemByTag(AControl, ATag)) << ATag;
  }
  // Four columns of 28 end well before x = 199, so the point lies beside the cells.
  EXPECT_EQ(AControl->GetItemAtPos(TPoint(199, 5)), nullptr);
  // Hidden items are counted as well: 6 + 2 + 3.
  EXPECT_EQ(AControl->GetItemCount(), 11);
}

TEST_F(TkxGalleryControlTest, AnEmptyGalleryHasNoContentAndDoesNotAutoSize) {
  TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, 120, 90), {});
  ShowForm();
  EXPECT_TRUE(gxRectIsEmpty(AControl->ViewInfo()->ContentBounds()));
  // With no content to fit, the control keeps its size instead of shrinking to its borders.
  AControl->SetAutoSizeMode(asAutoSize);
  EXPECT_EQ(AControl->Width(), 120);
  EXPECT_EQ(AControl->Height(), 90);
  // Auto size is already on, so adding the items is enough to make the control fit itself.
  AControl->Gallery()->Groups()->AddGroup()->AddItem();
  AControl->Gallery()->Groups()->Groups(0)->AddItem();
  // The width stands for five columns although there are two items: 6 + 140 = 146. The height is
  // one row and the borders, 34.
  EXPECT_EQ(AControl->Width(), 2 * 3 + 5 * 28) << "five columns, no bars";
  EXPECT_EQ(AControl->Height(), 2 * 3 + 28);
}

TEST_F(TkxGalleryControlTest, ModelChangesAndOptionsLayTheControlOutAgain) {
  TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, 200, 120), {4});
  AControl->SetItemCheckMode(icmSingleRadio);
  ShowForm();
  TkxGalleryControlItem* AItem = ItemByTag(AControl, 2);
  // Setting the property also reports a click, which is why the list below holds tag 2 although no
  // mouse or key was used.
  AItem->SetChecked(true);
  EXPECT_TRUE(AItem->ViewInfo()->State().Checked) << "a check is a hard relayout";
  EXPECT_EQ(Clicks, std::vector<Integer>{2});
  // Checks do not carry over into the new mode, and the view info has to show this without a
  // repaint being asked for.
  AControl->SetItemCheckMode(icmMultiple);
  EXPECT_FALSE(AItem->ViewInfo()->State().Checked) << "a new check mode unchecks";

  // The offset surrounds the content on both sides: 16 + 2 * 2 = 20 here, and 16 + 2 * 4 = 24 once
  // the update ends.
  AControl->ContentOffsetItems()->SetAll(2);
  EXPECT_EQ(AControl->ViewInfo()->ItemSize().cx, 20);
  // Between the two calls the model changes but the layout keeps its old numbers, so several
  // changes cost one relayout.
  AControl->BeginUpdate();
  AControl->ContentOffsetItems()->SetAll(4);
  EXPECT_EQ(AControl->ViewInfo()->ItemSize().cx, 20) << "held back while updating";
  AControl->EndUpdate();
  EXPECT_EQ(AControl->ViewInfo()->ItemSize().cx, 24);
}

// ---------------------------------------------------------------------------------------------------
// Navigation and selection

TEST_F(TkxGalleryControlTest, ArrowKeysWalkTheGridAcrossGroups) {
  // Four columns: group A tags 0-5 (rows of 4 and 2), group B tags 6-8 (hidden in some cases),
  // group C tags 9-12 (one full row), group D tag 13.
  struct Case {
    const char* Name;
    TkxGalleryItemCheckMode Mode;
    // The key walk starts from this item; with -1 it starts from the first one, which is why Right
    // leads to 1 and Down to 4.
    Integer Checked; // -1: none
    bool HideB;
    const char* Keys; // L, R, U, D
    Integer Focused;
    // In the check modes the keys leave this alone; in radio mode it follows the focus.
    const char* CheckedAfter;
  };
  // From 0, five Downs go 4, 6, 9, 13 and then stay. From 11, Up gives 8 in the same column, and
  // the next Up meets a row of two and takes its last item, 5. In radio mode RRD goes 1, 2, 5 in
  // the same way.
  const Case kCases[] = {
      {"nothing focused or checked: Right focuses the second item", icmSingleCheck, -1, false, "R", 1, ""},
      {"the first key moves from the checked item", icmSingleCheck, 7, false, "R", 8, "7"},
      {"Right on a row's last item stays", icmSingleCheck, 3, false, "R", 3, "3"},
      {"Left on a row's first item stays", icmSingleCheck, 4, false, "L", 4, "4"},
      {"Down into a shorter row lands on its rightmost item", icmSingleCheck, 3, false, "D", 5, "3"},
      {"Down from a group's last row enters the next group", icmSingleCheck, 5, false, "D", 7, "5"},
      {"a hidden group's rows are skipped", icmSingleCheck, 5, true, "D", 10, "5"},
      {"Down through every group to the last", icmSingleCheck, 0, false, "DDDDD", 13, "0"},
      {"Up from the top row stays", icmSingleCheck, 2, false, "U", 2, "2"},
      {"Up and back keeps the column", icmSingleCheck, 11, false, "UU", 5, "11"},
      {"radio: the check follows the keys", icmSingleRadio, 0, false, "RRD", 5, "5"},
      {"radio: from nothing checked", icmSingleRadio, -1, false, "D", 4, "4"},
      {"none: keys only focus", icmNone, -1, false, "DR", 5, ""},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, 200, 250), {6, 3, 4, 1});
    AControl->SetColumnCount(4);
    AControl->SetItemCheckMode(K.Mode);
    AControl->Gallery()->Groups()->Groups(1)->SetVisible(!K.HideB);
    // The check is set through the gallery before the form shows, so the walk's starting point
    // comes from the model and not from an earlier click.
    if (K.Checked >= 0) AControl->Gallery()->CheckItem(ItemByTag(AControl, K.Checked), true);
    ShowForm();
    AControl->SetFocus();
    Pump();
    for (const char* P = K.Keys; *P; ++P) {
      // A letter other than L, R or U counts as Down.
      const int AKey = *P == 'L' ? VK_LEFT : *P == 'R' ? VK_RIGHT : *P == 'U' ? VK_UP : VK_DOWN;
      KxHeadlessKey(AKey);
      Pump();
    }
    // The focused item belongs to the controller and may differ from the checked one, so the two
    // are compared separately.
    TkxGalleryControlItem* AFocused = AControl->Controller()->KeySelectedItem();
    ASSERT_NE(AFocused, nullptr);
    EXPECT_EQ(AFocused->Tag(), K.Focused);
    EXPECT_TRUE(AFocused->ViewInfo()->State().Focused);
    EXPECT_EQ(CheckedTags(AControl), K.CheckedAfter);
    FreeObject(AControl);
    Clicks.clear();
  }
}

TEST_F(TkxGalleryControlTest, SpaceShowsTheFocusedItemPressedAndClicksItOnRelease) {
  TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, 200, 120), {5});
  AControl->SetColumnCount(5);
  AControl->SetItemCheckMode(icmSingleCheck);
  ShowForm();
  AControl->SetFocus();
  Pump();
  // Nothing is focused at first, so the first Right lands on item 1 and the second on item 2.
  KxHeadlessKey(VK_RIGHT);
  KxHeadlessKey(VK_RIGHT);
  Pump();
  TkxGalleryControlItem* AItem = ItemByTag(AControl, 2);
  // Down and up are sent apart here, because the pressed state exists only between them and the
  // click comes with the release.
  KxHeadlessKeyDown(VK_SPACE);
  Pump();
  EXPECT_TRUE(AItem->ViewInfo()->State().Pressed);
  EXPECT_TRUE(Clicks.empty());
  KxHeadlessKeyUp(VK_SPACE);
  Pump();
  EXPECT_FALSE(AItem->ViewInfo()->State().Pressed);
  EXPECT_EQ(Clicks, std::vector<Integer>{2});
  EXPECT_EQ(CheckedTags(AControl), "2");
  KxHeadlessKey(VK_SPACE);
  Pump();
  EXPECT_EQ(CheckedTags(AControl), "") << "a second Space unchecks in single check mode";

  // The item keeps the keyboard focus when it is disabled, so Space does reach it and has to be
  // refused there.
  AItem->SetEnabled(false);
  Clicks.clear();
  KxHeadlessKey(VK_SPACE);
  Pump();
  EXPECT_TRUE(Clicks.empty()) << "a disabled item is not clicked";
}

TEST_F(TkxGalleryControlTest, TheMouseClicksTheItemUnderTheRelease) {
  TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, 200, 120), {5});
  AControl->SetColumnCount(5);
  AControl->SetItemCheckMode(icmSingleRadio);
  ItemByTag(AControl, 4)->SetEnabled(false);
  ShowForm();
  // The rows share one gallery. The last row clicks nothing, so the 3 it expects is the check left
  // by the row before.
  struct Case {
    const char* Name;
    Integer Down, Up;
    std::vector<Integer> Clicks;
    const char* Checked;
  };
  const Case kCases[] = {
      {"press and release on one item", 1, 1, {1}, "1"},
      {"press on one, release on another", 0, 3, {3}, "3"},
      {"release over a disabled item", 2, 4, {}, "3"},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    // The list holds the clicks of earlier rows, while the check marks are meant to carry over.
    Clicks.clear();
    ClickAt(ScreenCentre(AControl, K.Down), ScreenCentre(AControl, K.Up));
    EXPECT_EQ(Clicks, K.Clicks);
    EXPECT_EQ(CheckedTags(AControl), K.Checked);
  }
  // Hot tracking: the enabled item under the mouse, none over a disabled one or outside.
  const TPoint AOver = ScreenCentre(AControl, 2);
  KxHeadlessMouseMove(AOver.X, AOver.Y);
  Pump();
  EXPECT_EQ(AControl->Controller()->MouseHoveredItem(), ItemByTag(AControl, 2));
  EXPECT_TRUE(ItemByTag(AControl, 2)->ViewInfo()->State().Hover);
  // Moving onto a disabled item also has to take the hot state off the item the mouse came from.
  const TPoint ADisabled = ScreenCentre(AControl, 4);
  KxHeadlessMouseMove(ADisabled.X, ADisabled.Y);
  Pump();
  EXPECT_EQ(AControl->Controller()->MouseHoveredItem(), nullptr);
  EXPECT_FALSE(ItemByTag(AControl, 2)->ViewInfo()->State().Hover);
}

TEST_F(TkxGalleryControlTest, ListViewSelectionChecksTheRangeFromTheAnchor) {
  TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, 200, 120), {4, 4});
  AControl->SetColumnCount(4);
  AControl->SetItemCheckMode(icmMultiple);
  AControl->OptionsBehavior()->SetItemMultiSelectKind(imskListView);
  ShowForm();
  // The click checks item 2 and sets the anchor that the Shift range starts from.
  ClickAt(ScreenCentre(AControl, 2), ScreenCentre(AControl, 2));
  EXPECT_EQ(CheckedTags(AControl), "2");
  AControl->SetFocus();
  Pump();
  // Down from 2 leads to 6 in the second group; the range follows the order of the items, 2 to 6,
  // and not the rectangle between the two cells.
  KxHeadlessKey(VK_DOWN, VK_SHIFT);
  Pump();
  EXPECT_EQ(CheckedTags(AControl), "2,3,4,5,6") << "Shift+Down: the range from the anchor";
  // Without Shift the focus goes from 6 to 7, and that item becomes the entire selection.
  KxHeadlessKey(VK_RIGHT);
  Pump();
  EXPECT_EQ(CheckedTags(AControl), "7") << "a plain move starts over";
}

TEST_F(TkxGalleryControlTest, AKeyboardFocusedItemIsScrolledIntoView) {
  TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, 150, 80), {12, 12});
  AControl->SetColumnCount(4);
  ShowForm();
  // Six rows of 28 make 168 pixels in a control 80 high, so there is something to scroll.
  ASSERT_TRUE(AControl->VScrollBarVisible());
  AControl->SetFocus();
  Pump();
  for (Integer I = 0; I < 5; ++I)
    KxHeadlessKey(VK_DOWN);
  Pump();
  TkxGalleryControlItem* AFocused = AControl->Controller()->KeySelectedItem();
  ASSERT_NE(AFocused, nullptr);
  // Column 0 all the way down, across the group border: 0, 4, 8, 12, 16, 20.
  EXPECT_EQ(AFocused->Tag(), 20);
  EXPECT_GT(AControl->TopPos(), 0);
  const TRect R = AFocused->ViewInfo()->Bounds(), C = AControl->ClientBounds();
  // The whole cell has to be inside the client area; a scroll that shows just part of it fails.
  EXPECT_TRUE(R.Top >= C.Top && R.Bottom <= C.Bottom) << "the focused cell shows whole";
  // The message is sent straight to the control, so no second control is needed to take the focus.
  AControl->Perform(WM_KILLFOCUS, 0, 0);
  Pump();
  EXPECT_EQ(AControl->Controller()->KeySelectedItem(), nullptr) << "losing the focus drops the focus cell";
}

TEST_F(TkxGalleryControlTest, AnEnabledItemsHintShowsOverItsCell) {
  TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, 150, 80), {3});
  AControl->SetHint(u"Palette");
  ItemByTag(AControl, 1)->SetHint(u"Red");
  ItemByTag(AControl, 2)->SetHint(u"Green");
  ItemByTag(AControl, 2)->SetEnabled(false);
  ShowForm();
  struct Case {
    bool ItemShowHint;
    Integer Over;
    const char16_t* Hint; // nullptr: the control's own handling
  };
  // The rows without an item hint are, in order, an item that has none, a disabled one, and item
  // hints switched off.
  const Case kCases[] = {{true, 1, u"Red"}, {true, 0, nullptr}, {true, 2, nullptr}, {false, 1, nullptr}};
  for (const Case& K : kCases) {
    SCOPED_TRACE(testing::Message() << K.ItemShowHint << " over " << K.Over);
    AControl->SetItemShowHint(K.ItemShowHint);
    const TRect R = ItemByTag(AControl, K.Over)->ViewInfo()->Bounds();
    // Filled by hand in place of the application's hint code, with the control's hint as the text
    // to start from; an item hint has to overwrite it.
    THintInfo AInfo;
    AInfo.HintControl = AControl;
    AInfo.CursorPos = TPoint(R.Left + 2, R.Top + 2);
    AInfo.HintStr = u"Palette";
    AControl->Perform(CM_HINTSHOW, 0, &AInfo);
    EXPECT_EQ(AInfo.HintStr, K.Hint ? String(K.Hint) : String(u"Palette"));
    if (K.Hint) {
      // The rectangle is the item's cell, so that moving on to another cell asks for a hint again.
      EXPECT_EQ(AInfo.CursorRect, R);
    }
  }
}

TEST_F(TkxGalleryControlTest, GlyphsFromBitmapsAndImageListsFillTheirImageRect) {
  // A 32-bit bitmap filled through the 2-D graphics library (opaque alpha), as a palette makes its
  // swatches, and a bitmap of 24 bits whose corner colour is its transparent key.
  TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, 200, 80), {2});
  // The image area equals the bitmaps' size, so no scaling blurs the colours that are compared.
  AControl->ItemImageSize()->SetSize(TSize(19, 17));
  ShowForm();
  TOwned<TBitmap> ABitmap = MakeOwned<TBitmap>();
  ABitmap->SetPixelFormat(pf32bit);
  ABitmap->SetSize(19, 17);
  kxGpFillRect(ABitmap->Canvas()->Handle(), TRect(0, 0, 19, 17), clRed, 255);
  ItemByTag(AControl, 0)->SetGlyph(ABitmap.get());
  TOwned<TBitmap> AKeyed = MakeOwned<TBitmap>();
  AKeyed->SetPixelFormat(pf24bit);
  AKeyed->SetSize(19, 17);
  AKeyed->Canvas()->Brush()->SetColor(clBlue);
  AKeyed->Canvas()->FillRect(TRect(0, 0, 19, 17));
  // The bottom-left pixel, as the last of 17 rows is 16. Lime becomes the transparent colour, and
  // the blue in the middle has to stay visible.
  AKeyed->Canvas()->SetPixels(0, 16, clLime);
  ItemByTag(AControl, 1)->SetGlyph(AKeyed.get());
  const kxtest::RgbaImage AImage = Picture();
  struct Case {
    Integer Tag;
    std::uint8_t R, G, B;
  };
  for (const Case& K : {Case{0, 255, 0, 0}, Case{1, 0, 0, 255}}) {
    SCOPED_TRACE(K.Tag);
    const TRect G = ItemByTag(AControl, K.Tag)->ViewInfo()->GlyphRect();
    EXPECT_EQ(G.Width(), 19);
    // The picture is of the form, so the middle of the glyph is moved from the gallery's
    // coordinates to the form's.
    const TPoint P = AControl->ClientToParent(TPoint((G.Left + G.Right) / 2, (G.Top + G.Bottom) / 2), Form);
    const std::uint8_t* Pixel = AImage.At(P.X, P.Y);
    EXPECT_EQ(Pixel[0], K.R);
    EXPECT_EQ(Pixel[1], K.G);
    EXPECT_EQ(Pixel[2], K.B);
  }
  // Null takes the glyph away again.
  ItemByTag(AControl, 0)->SetGlyph(nullptr);
  EXPECT_FALSE(ItemByTag(AControl, 0)->HasGlyph());
}

// ---------------------------------------------------------------------------------------------------
// Filing

TEST_F(TkxGalleryControlTest, GroupsAndItemsAreFiledAsTheControlsChildren) {
  TkxGalleryControl* AControl = MakeGallery(Bounds(10, 10, 200, 120), {2, 1});
  static_cast<TComponent*>(AControl)->SetName(u"Palette");
  AControl->SetItemCheckMode(icmSingleRadio);
  AControl->SetColumnCount(8);
  AControl->Gallery()->Groups()->Groups(0)->SetCaption(u"Basic colors");
  ItemByTag(AControl, 1)->SetCaption(u"Red");
  SetSwatch(ItemByTag(AControl, 2), clRed);
  // Writes the form and not the gallery, since groups and items have to come along through their
  // parent control.
  const TBytes ABytes = streamtest::WriteRoot(Form);
  const String AText = streamtest::AsText(ABytes);
  EXPECT_NE(AText.find(u"object Palette: TkxGalleryControl"), String::npos) << StringToUTF8(AText);

  auto* ACopy = New<TForm>(Application);
  // Reads the bytes into a fresh form; the text form serves the check above and the failure
  // messages.
  streamtest::ReadRoot(ABytes, ACopy);
  auto* ARead = dynamic_cast<TkxGalleryControl*>(ACopy->FindComponent(u"Palette"));
  ASSERT_NE(ARead, nullptr);
  // An assertion, because the lines below index into the groups and would fail badly on an empty
  // gallery.
  ASSERT_EQ(ARead->Gallery()->Groups()->Count(), 2) << StringToUTF8(AText);
  EXPECT_EQ(ARead->Gallery()->Groups()->Groups(0)->Caption(), u"Basic colors");
  EXPECT_EQ(ARead->Gallery()->Groups()->Groups(0)->Item(1)->Caption(), u"Red");
  EXPECT_EQ(ARead->GetItemCount(), 3);
  EXPECT_EQ(ARead->ItemCheckMode(), icmSingleRadio);
  EXPECT_EQ(ARead->ColumnCount(), 8);
  TkxGalleryControlItem* ASwatch = ItemByTag(ARead, 2);
  // The swatch has to return with its size, and the item without one must not gain a glyph by
  // being read.
  ASSERT_TRUE(ASwatch->HasGlyph());
  EXPECT_EQ(ASwatch->Glyph()->Width(), 19);
  EXPECT_EQ(ASwatch->Glyph()->Height(), 17);
  EXPECT_FALSE(ItemByTag(ARead, 1)->HasGlyph());
  // The copy belongs to the application, not to the fixture's form, so the test frees it.
  FreeObject(ACopy);
}

// ---------------------------------------------------------------------------------------------------
// Item states on the screen

// Four cells with the same swatch, item 0 plain: under every look a checked item, a hot one and a hot
// checked one each look different from the plain one, and hot checked from checked. The checked cell's
// outer band (where the selection frame lies over the swatch's image frame) is no paler than a plain one.
TEST_F(TkxGalleryControlTest, CheckedAndHotItemsStandOutUnderEveryLook) {
  for (const controlstest::TLook& L : controlstest::kLooks) {
    SCOPED_TRACE(L.Skin ? "skin" : std::to_string(L.Kind));
    TkxGalleryControl* AControl = MakeGallery(Bounds(6, 6, 200, 60), {4});
    controlstest::ApplyLook(AControl->LookAndFeel(), L);
    AControl->ItemImageSize()->SetSize(TSize(19, 17));
    AControl->ContentOffsetItems()->SetAll(3);
    AControl->SetColumnCount(4);
    AControl->SetItemCheckMode(icmSingleRadio);
    // One grey for all four, so a difference between two cells can come only from their states.
    for (Integer I = 0; I < 4; ++I)
      SetSwatch(ItemByTag(AControl, I), TColor(0x808080));
    ShowForm();
    ItemByTag(AControl, 1)->SetChecked(true);
    // Goes by way of the screen to the form's coordinates, which are those of the picture.
    auto Cell = [&](Integer ATag) {
      const TRect R = ItemByTag(AControl, ATag)->ViewInfo()->Bounds();
      return TRect(Form->ScreenToClient(AControl->ClientToScreen(R.TopLeft())),
                   Form->ScreenToClient(AControl->ClientToScreen(R.BottomRight())));
    };
    // Tells the controller directly, one pixel inside the cell, so the real mouse position plays
    // no part.
    auto Hover = [&](Integer ATag) {
      const TRect R = ItemByTag(AControl, ATag)->ViewInfo()->Bounds();
      AControl->Controller()->MouseMove(TShiftState(), R.Left + 1, R.Top + 1);
    };
    // Two cells' pixels compared, the same point of each.
    using kxtest::RgbaImage;
    // Compares red, green and blue and skips the fourth byte. The size is taken from the first
    // cell, so both cells have to be equally large.
    auto Differ = [](const RgbaImage& AImage, const TRect& A, const RgbaImage& BImage, const TRect& B) {
      for (Integer Y = 0; Y < A.Height(); ++Y)
        for (Integer X = 0; X < A.Width(); ++X)
          if (!std::equal(AImage.At(A.Left + X, A.Top + Y), AImage.At(A.Left + X, A.Top + Y) + 3,
                          BImage.At(B.Left + X, B.Top + Y)))
            return true;
      return false;
    };
    // The darkest pixel of the cell's two outer rows and columns, as a grey level.
    auto Darkest = [](const RgbaImage& AImage, const TRect& R) {
      // Starts at white and goes down. The integer weights add up to 1000, so levels run from 0 to
      // 255 and a lower one is darker.
      Integer ALevel = 255;
      for (Integer Y = R.Top; Y < R.Bottom; ++Y)
        for (Integer X = R.Left; X < R.Right; ++X)
          if (X < R.Left + 2 || X >= R.Right - 2 || Y < R.Top + 2 || Y >= R.Bottom - 2) {
            const auto* P = AImage.At(X, Y);
            ALevel = std::min<Integer>(ALevel, (P[0] * 299 + P[1] * 587 + P[2] * 114) / 1000);
          }
      return ALevel;
    };
    Hover(2);
    const RgbaImage AFirst = Picture();
    EXPECT_TRUE(Differ(AFirst, Cell(1), AFirst, Cell(0))) << "checked";
    // A checked frame may be as dark as the plain one or darker; a higher level means it was
    // painted paler.
    EXPECT_LE(Darkest(AFirst, Cell(1)), Darkest(AFirst, Cell(0))) << "checked paler than plain";
    EXPECT_TRUE(Differ(AFirst, Cell(2), AFirst, Cell(0))) << "hot";
    Hover(1);
    const RgbaImage ASecond = Picture();
    EXPECT_TRUE(Differ(ASecond, Cell(1), ASecond, Cell(0))) << "hot checked";
    EXPECT_TRUE(Differ(ASecond, Cell(1), AFirst, Cell(1))) << "hot checked and checked";
    // After the mouse has moved on, cell 2 has to equal the plain cell again, which shows that its
    // hot state was repainted.
    EXPECT_FALSE(Differ(ASecond, Cell(2), ASecond, Cell(0))) << "hot no more";
    FreeObject(AControl);
  }
}

// ---------------------------------------------------------------------------------------------------
// Golden sheet

// The colour dialog's palette: 48 basic colours and 16 custom ones (the first four set, the rest
// white), 8 columns of 19 x 17 swatches in two captioned groups, in radio mode.
const TColor kBasicColors[48] = {
    TColor(0x8080FF), TColor(0x80FFFF), TColor(0x80FF80), TColor(0x80FF00), TColor(0xFFFF80),
    TColor(0xFF8000), TColor(0xC080FF), TColor(0xFF80FF), TColor(0x0000FF), TColor(0x00FFFF),
    TColor(0x00FF80), TColor(0x40FF00), TColor(0xFFFF00), TColor(0xC08000), TColor(0xC08080),
    TColor(0xFF00FF), TColor(0x404080), TColor(0x4080FF), TColor(0x00FF00), TColor(0x808000),
    TColor(0x804000), TColor(0xFF8080), TColor(0x400080), TColor(0x8000FF), TColor(0x000080),
    TColor(0x0080FF), TColor(0x008000), TColor(0x408000), TColor(0xFF0000), TColor(0xA00000),
    TColor(0x800080), TColor(0xFF0080), TColor(0x000040), TColor(0x004080), TColor(0x004000),
    TColor(0x404000), TColor(0x800000), TColor(0x400000), TColor(0x400040), TColor(0x800040),
    TColor(0x000000), TColor(0x008080), TColor(0x408080), TColor(0x808080), TColor(0x808040),
    TColor(0xC0C0C0), TColor(0x400040), TColor(0xFFFFFF)};

void SetSwatch(TkxGalleryControlItem* AItem, TColor AColor) {
  // A TColor has red in its lowest byte, while RGBQUAD starts with blue. 0x8080FF is therefore red
  // FF, green 80, blue 80.
  const auto C = static_cast<Cardinal>(AColor);
  RGBQUAD Q{static_cast<BYTE>(C >> 16), static_cast<BYTE>(C >> 8), static_cast<BYTE>(C), 255};
  // Fills all 323 pixels with one opaque value; the alpha of 255 keeps the swatch visible where
  // alpha is used in drawing.
  AItem->Glyph()->LoadFromBits(19, 17, TRGBColorArray(19 * 17, Q), true);
}

TEST_F(TkxGalleryControlTest, GoldenPaletteSheet) {
  using controlstest::kLooks;
  std::vector<TkxGalleryControl*> AGalleries;
  Integer ALeft = 6;
  for (const controlstest::TLook& L : kLooks) {
    TkxGalleryControl* AControl = MakeGallery(Bounds(6, 6, 100, 100), {48, 16});
    // Kind and skin name are set apart, as not every look names a skin.
    AControl->LookAndFeel()->SetKind(L.Kind);
    if (L.Skin) AControl->LookAndFeel()->SetSkinName(L.Skin);
    AControl->ItemImageSize()->SetSize(TSize(19, 17));
    AControl->ContentOffsetItems()->SetAll(3);
    AControl->SetColumnCount(8);
    AControl->SetItemCheckMode(icmSingleRadio);
    TkxGalleryControlGroups* AGroups = AControl->Gallery()->Groups();
    AGroups->Groups(0)->SetCaption(u"Basic colors");
    AGroups->Groups(1)->SetCaption(u"Custom colors");
    // The four custom colours are every seventh basic one: tags 48 to 51 take entries 0, 7, 14 and
    // 21.
    for (Integer I = 0; I < 64; ++I)
      SetSwatch(ItemByTag(AControl, I), I < 48   ? kBasicColors[I]
                                        : I < 52 ? kBasicColors[(I - 48) * 7]
                                                 : clWhite);
    ItemByTag(AControl, 63)->SetEnabled(false);
    AGalleries.push_back(AControl);
  }
  ShowForm();
  for (TkxGalleryControl* AControl : AGalleries) { // the content is measured once there is a window
    AControl->SetAutoSizeMode(asAutoSize);
    AControl->SetLeft(ALeft);
    // After the loop this is the right edge of the last gallery plus 8, which later serves as the
    // width of the picture.
    ALeft += AControl->Width() + 8;
  }
  // Each: 9 checked, 44 hot, 63 disabled. The standard one has the focus: Right moves the check and the
  // focus to 10, held Space shows it pressed.
  for (TkxGalleryControl* AControl : AGalleries) {
    ItemByTag(AControl, 9)->SetChecked(true);
    const TRect R = ItemByTag(AControl, 44)->ViewInfo()->Bounds();
    // Hot items are set through the controllers, because one mouse could be over just one of the
    // galleries.
    AControl->Controller()->MouseMove(TShiftState(), R.Left + 2, R.Top + 2);
  }
  AGalleries[0]->SetFocus();
  Pump();
  KxHeadlessKey(VK_RIGHT);
  // Held down until the picture is taken; the release would end the pressed state.
  KxHeadlessKeyDown(VK_SPACE);
  Pump();
  ASSERT_TRUE(ItemByTag(AGalleries[0], 10)->ViewInfo()->State().Pressed);
  // The galleries start at 6, so 12 leaves the same margin below.
  const Integer AHeight = AGalleries[0]->Height() + 12;
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(ALeft, AHeight), "gallery_palette.png"));
  // Lets the key go after the picture, so it does not stay down beyond the test.
  KxHeadlessKeyUp(VK_SPACE);
}

} // namespace
