// The common controls on the headless display, driven by scripted input: a page control switched by
// its tabs, a grouped report list view chosen by clicks and keys and scrolled, a progress bar's fill,
// and a golden image of a form holding them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "tests/platform/forms/FormsTestUtil.h"
#include "tests/support/GoldenImage.h"

namespace {

// Drives a page control, a list view and a progress bar with scripted clicks, keys and wheel
// turns, and checks their state, event logs and pixels. The form owns the controls built here, so
// freeing it in teardown ends them too, whatever their parent is. Input helpers turn control
// coordinates into screen ones and pump messages at once, so a test can check the result on its
// next line. Tests read row and tab rectangles from the control after the form is shown instead of
// assuming them.
template <class T> T* Place(TComponent* Owner, TWinControl* Parent, TRect R) {
  T* c = New<T>(Owner);
  c->SetBoundsRect(R);
  c->SetParent(Parent);
  return c;
}

class ComCtrlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = New<TForm>(Application);
    form->SetPosition(poDesigned);
    form->SetBorderStyle(bsNone);
    form->SetColor(clBtnFace);
    form->SetBoundsRect(Bounds(40, 40, 460, 320));
  }
  void TearDown() override {
    FreeObject(form);
    Application->ProcessMessages();
  }
  void Pump() { Application->ProcessMessages(); }
  void Click(TControl* C, int X, int Y, int Button = VK_LBUTTON) {
    TPoint p = C->ClientToScreen(TPoint(X, Y));
    KxHeadlessClick(p.X, p.Y, Button);
    Pump();
  }
  void Key(int Vk) {
    KxHeadlessKey(Vk);
    Pump();
  }
  // The first page is made active here, before a test attaches its handlers, so that switch never
  // shows up in a test's log.
  TPageControl* MakePages(TWinControl* Parent, const std::vector<const char16_t*>& Captions) {
    auto* pages = Place<TPageControl>(form, Parent, Bounds(10, 10, 300, 200));
    for (const char16_t* caption : Captions) {
      auto* sheet = New<TTabSheet>(form);
      sheet->SetCaption(caption);
      sheet->SetPageControl(pages);
    }
    pages->SetActivePageIndex(0);
    return pages;
  }
  // A report view of the waiting-calls kind: two groups, five columns.
  TListView* MakeCalls(TWinControl* Parent, const TRect& R) {
    auto* list = Place<TListView>(form, Parent, R);
    list->SetViewStyle(vsReport);
    list->SetReadOnly(true);
    list->SetRowSelect(true);
    list->SetGroupView(true);
    list->SetColumnClick(false);
    // The comma operator finishes its left side first, so the column at Count() - 1 is the one
    // just added.
    for (auto [caption, width] : std::vector<std::pair<const char16_t*, int>>{
             {u"", 20}, {u"Start", 70}, {u"Waittime", 70}, {u"Number", 80}, {u"Name", 120}})
      list->Columns()->Add()->SetCaption(caption),
          list->Column(list->Columns()->Count() - 1)->SetWidth(width);
    // Groups show in the order they were added, not by number: Sales with ID 7 stands above
    // Support with ID 3.
    for (auto [header, id] : std::vector<std::pair<const char16_t*, int>>{{u"Sales", 7}, {u"Support", 3}}) {
      TListGroup* g = list->Groups()->Add();
      g->SetHeader(header);
      g->SetGroupID(id);
    }
    list->Items()->BeginUpdate();
    for (int i = 0; i < 6; ++i) {
      TListItem* item = list->Items()->Add();
      item->SetCaption(u"call" + IntToStr(i));
      // Even items go to Sales and odd ones to Support, so the order on screen differs from the
      // index order.
      item->SetGroupID(i % 2 ? 3 : 7);
      // Four texts fill columns 1 to 4, the caption being column 0. The empty one holds the
      // Waittime place, so that number and name stay under their own headers.
      for (const String& s : {String(u"09:15:0") + IntToStr(i), String(), String(u"0301234") + IntToStr(i),
                              String(u"Caller ") + IntToStr(i)})
        item->SubItems()->Add(s);
    }
    list->Items()->EndUpdate();
    return list;
  }
  TForm* form = nullptr;
};

TEST_F(ComCtrlsTest, PageControlSwitchesPagesByItsTabs) {
  TPageControl* pages = MakePages(form, {u"Main", u"Settings", u"View"});
  std::vector<std::string> log;
  bool allow = true;
  // This runs before the switch, so it logs the page being left. The answer comes from the
  // captured variable, which lets the test refuse later switches without a new handler.
  pages->OnChanging = [&](TObject*, bool& Allow) {
    log.push_back("changing " + std::to_string(pages->ActivePageIndex()));
    Allow = allow;
  };
  pages->OnChange = [&](TObject*) { log.push_back("change " + std::to_string(pages->ActivePageIndex())); };
  form->Show();
  Pump();
  ASSERT_EQ(pages->PageCount(), 3);
  EXPECT_TRUE(pages->Pages(0)->Visible());
  EXPECT_FALSE(pages->Pages(2)->Visible());

  TRect tab = pages->TabRect(2);
  Click(pages, tab.Left + 5, tab.Top + 5);
  EXPECT_EQ(pages->ActivePage(), pages->Pages(2));
  EXPECT_TRUE(pages->Pages(2)->Visible());
  EXPECT_FALSE(pages->Pages(0)->Visible());
  allow = false;
  tab = pages->TabRect(1);
  Click(pages, tab.Left + 5, tab.Top + 5);
  EXPECT_EQ(pages->ActivePageIndex(), 2);
  // The refused click leaves a "changing" entry with no "change" after it.
  const std::vector<std::string> expected = {"changing 0", "change 2", "changing 2"};
  EXPECT_EQ(log, expected);

  // Hidden tabs: the visible ones close up, and the page area takes the tabs' room.
  TRect withTabs;
  withTabs = pages->ClientRect();
  // Tab indexes count visible tabs only: with the first hidden, page 2 has tab index 1 but is
  // still reached as Pages(2).
  pages->Pages(0)->SetTabVisible(false);
  EXPECT_EQ(pages->Pages(0)->TabIndex(), -1);
  EXPECT_EQ(pages->Pages(2)->TabIndex(), 1);
  EXPECT_EQ(pages->TabIndex(), 1);
  for (int i = 1; i < 3; ++i)
    pages->Pages(i)->SetTabVisible(false);
  EXPECT_LT(pages->Pages(2)->Top(), 10);
  EXPECT_EQ(pages->IndexOfTabAt(10, 5), -1);
  (void)withTabs;

  // A page freed leaves the control; the active page goes to the next.
  pages->Pages(2)->Free();
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(pages->ActivePage(), pages->Pages(0));
}

TEST_F(ComCtrlsTest, ListViewChoosesByClicksAndKeysInGroupOrder) {
  TListView* list = MakeCalls(form, Bounds(10, 10, 380, 250));
  std::vector<std::string> log;
  list->OnSelectItem = [&](TObject*, TListItem* Item, bool Selected) {
    log.push_back(StringToUTF8(Item->Caption()) + (Selected ? "+" : "-"));
  };
  int clicks = 0;
  list->OnClick = [&](TObject*) { ++clicks; };
  form->Show();
  Pump();

  // Rows in group order: Sales (call0, call2, call4), then Support (call1, call3, call5).
  TRect r = list->Items()->Item(2)->DisplayRect(drBounds);
  ASSERT_FALSE(r.IsEmpty());
  EXPECT_LT(list->Items()->Item(4)->DisplayRect(drBounds).Top,
            list->Items()->Item(1)->DisplayRect(drBounds).Top);
  Click(list, 200, r.Top + 2); // row select: a click anywhere on the row
  EXPECT_EQ(list->Selected(), list->Items()->Item(2));
  EXPECT_EQ(list->ItemIndex(), 2);
  Key(VK_DOWN);
  EXPECT_EQ(list->Selected()->Caption(), u"call4");
  Key(VK_DOWN);
  EXPECT_EQ(list->Selected()->Caption(), u"call1");
  Key(VK_END);
  EXPECT_EQ(list->Selected()->Caption(), u"call5");
  EXPECT_EQ(list->SelCount(), 1);
  EXPECT_EQ(list->GetItemAt(5, 5), nullptr); // the column header
  // One mouse click and three keys: a selection moved by the keyboard raises OnClick as well.
  EXPECT_EQ(clicks, 4);
  // The old item is reported as unselected before the new one is selected. The first entry has no
  // such partner because nothing was selected yet.
  const std::vector<std::string> expected = {"call2+", "call2-", "call4+", "call4-",
                                             "call1+", "call1-", "call5+"};
  EXPECT_EQ(log, expected);

  // A collapsed group's items do not show; deleting the selected item leaves no selection.
  list->Groups()->FindItemByGroupID(7)->SetState({lgsCollapsed});
  EXPECT_TRUE(list->Items()->Item(0)->DisplayRect(drBounds).IsEmpty());
  list->Selected()->Delete();
  EXPECT_EQ(list->Selected(), nullptr);
  EXPECT_EQ(list->Items()->Count(), 5);
}

TEST_F(ComCtrlsTest, ListViewScrollsToTheChosenRowWhenRowsExceedItsHeight) {
  auto* list = Place<TListView>(form, form, Bounds(10, 10, 200, 100));
  list->SetViewStyle(vsReport);
  list->Columns()->Add()->SetWidth(180);
  for (int i = 0; i < 30; ++i)
    list->Items()->Add()->SetCaption(u"item " + IntToStr(i));
  form->Show();
  Pump();
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(list->Handle(), SB_VERT, &si));
  // The range is in pixels and covers the rows alone, without the header.
  EXPECT_EQ(si.nMax + 1, 30 * list->RowHeight());
  // A click on the first row, just below the header, comes before the key so that End has a list
  // to act on.
  Click(list, 20, list->HeaderHeight() + 2);
  Key(VK_END);
  TRect last = list->Items()->Item(29)->DisplayRect(drBounds);
  EXPECT_GT(list->ScrollPos(), 0);
  EXPECT_LE(last.Bottom, list->ClientHeight());
  EXPECT_GE(last.Top, list->HeaderHeight());
  // The wheel scrolls back up.
  TPoint p = list->ClientToScreen(TPoint(50, 50));
  KxHeadlessWheel(p.X, p.Y, 10 * WHEEL_DELTA);
  Pump();
  EXPECT_EQ(list->ScrollPos(), 0);
}

TEST_F(ComCtrlsTest, ListViewCustomDrawReplacesTheDefaultDrawing) {
  TListView* list = MakeCalls(form, Bounds(10, 10, 380, 250));
  std::vector<int> subItems;
  list->OnCustomDrawItem = [&](TCustomListView* Sender, TListItem* Item, TCustomDrawState,
                               bool& DefaultDraw) {
    if (Item->Index() != 0) return;
    TRect r = Item->DisplayRect(drBounds);
    Sender->Canvas()->Brush()->SetColor(clRed);
    Sender->Canvas()->FillRect(r);
    DefaultDraw = false;
  };
  list->OnCustomDrawSubItem = [&](TCustomListView*, TListItem* Item, Integer SubItem, TCustomDrawState,
                                  bool&) {
    // Only one item is recorded, and the exact match below also requires a single paint: a second
    // one would append 1 to 4 again. Column 0 belongs to the item handler and is not reported
    // here.
    if (Item->Index() == 2) subItems.push_back(SubItem);
  };
  form->Show();
  Pump();
  TRect r0 = list->Items()->Item(0)->DisplayRect(drBounds);
  TPoint at = list->ClientToParent(TPoint(300, r0.Top + 3));
  EXPECT_EQ(KxHeadlessWindowPixel(form->Handle(), at.X, at.Y), RGB(255, 0, 0));
  EXPECT_EQ(subItems, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ComCtrlsTest, ProgressBarFillsUpToItsPosition) {
  // At 100 of 200 the fill ends near the middle of the 204 pixels, so offset 50 is filled and 150
  // is not. At 180 it reaches about 183 and covers both.
  auto* bar = Place<TProgressBar>(form, form, Bounds(10, 10, 204, 17));
  bar->SetSmooth(true);
  bar->SetMax(200);
  bar->SetPosition(100);
  bar->SetStep(40);
  form->Show();
  Pump();
  auto pixel = [&](int X) { return KxHeadlessWindowPixel(form->Handle(), 10 + X, 18); };
  COLORREF fill = static_cast<COLORREF>(ColorToRGB(clHighlight));
  EXPECT_EQ(pixel(50), fill);
  EXPECT_NE(pixel(150), fill);
  bar->StepIt();
  bar->StepIt();
  EXPECT_EQ(bar->Position(), 180);
  Pump();
  EXPECT_EQ(pixel(150), fill);
  // 180 + 40 = 220, which is 20 past the maximum of 200, so the bar goes on from 20.
  bar->StepIt(); // past the end: round again from Min
  EXPECT_EQ(bar->Position(), 20);
  EXPECT_THROW(bar->SetParams(0, 10, 5), EInvalidOperation);
  // A position set directly is held at the maximum, whereas a step wraps round.
  bar->SetPosition(500);
  EXPECT_EQ(bar->Position(), 200);
}

TEST_F(ComCtrlsTest, CommonControlsFormMatchesItsGoldenImage) {
  TPageControl* pages = MakePages(form, {u"Queues", u"Settings", u"View"});
  pages->SetBoundsRect(Bounds(8, 8, 444, 270));
  TListView* list = MakeCalls(pages->Pages(0), Bounds(0, 0, 430, 150));
  list->SetGridLines(true);
  list->Items()->Item(2)->SetSelected(true);
  auto* bar = Place<TProgressBar>(form, pages->Pages(0), Bounds(0, 160, 200, 17));
  bar->SetPosition(60);
  form->Show();
  // Focus is given once the form is showing and before the messages are pumped, so the image has
  // the selected row as it looks in a focused list.
  list->SetFocus();
  Pump();
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(form->Handle()), "common_controls_form.png"));
}

} // namespace
