// The "LISTBOX" window class with rows of their own heights (LBS_OWNERDRAWVARIABLE): the parent measures
// each item as it comes, and drawing, hit tests, item rectangles and scrolling follow those heights; and
// a plain list's one row height following its font.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/window/StdWindowClasses.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;

namespace {

// Row heights of the list; its client area is 60 pixels high.
const std::vector<int> kHeights = {10, 30, 15, 25, 40, 5};

class VariableListBox : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    KxRegisterStdWindowClasses();
    top_ = MakeTop(100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
    SetHandler(top_, [this](HWND, UINT Msg, WPARAM, LPARAM LParam, LRESULT* Result) {
      if (Msg == WM_MEASUREITEM) {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(LParam);
        measured_.push_back(*m);
        m->itemHeight = static_cast<UINT>(kHeights[m->itemID % kHeights.size()]);
      } else if (Msg == WM_DRAWITEM) {
        auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(LParam);
        drawn_[d->itemID] = d->rcItem;
      } else {
        return false;
      }
      *Result = TRUE;
      return true;
    });
    list_ = CreateWindowExW(0, WC_LISTBOX, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE,
                            10, 10, 120, 60, top_, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    for (std::size_t i = 0; i < kHeights.size(); ++i)
      SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"row"));
    KxHeadlessProcessMessages();
  }
  RECT ItemRect(int I) {
    RECT r{};
    EXPECT_EQ(SendMessageW(list_, LB_GETITEMRECT, static_cast<WPARAM>(I), reinterpret_cast<LPARAM>(&r)), 0);
    return r;
  }
  int Top() { return static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0)); }
  void Scroll(WORD Code) { SendMessageW(list_, WM_VSCROLL, Code, 0); }

  HWND top_ = nullptr, list_ = nullptr;
  std::vector<MEASUREITEMSTRUCT> measured_;
  std::map<UINT, RECT> drawn_;
};

TEST_F(VariableListBox, MeasuresEachItemAndLaysRowsOutByTheirHeights) {
  ASSERT_EQ(measured_.size(), kHeights.size());
  RECT client;
  GetClientRect(list_, &client);
  ASSERT_EQ(client.bottom, 60);
  for (UINT i = 0; i < measured_.size(); ++i) {
    EXPECT_EQ(measured_[i].CtlType, ODT_LISTBOX);
    EXPECT_EQ(measured_[i].CtlID, 7u);
    EXPECT_EQ(measured_[i].itemID, i);
    EXPECT_GT(measured_[i].itemHeight, 0u) << "the preset height is the list's one row height";
  }
  const int tops[] = {0, 10, 40, 55, 80, 120};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(SendMessageW(list_, LB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0), kHeights[std::size_t(i)]);
    RECT r = ItemRect(i);
    EXPECT_EQ(r.top, tops[i]);
    EXPECT_EQ(r.bottom, tops[i] + kHeights[std::size_t(i)]);
    EXPECT_EQ(r.right, client.right);
  }
  // Painting draws the rows that reach into the client area, each in its own rectangle.
  drawn_.clear();
  RedrawWindow(list_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_EQ(drawn_.size(), 4u);
  for (UINT i = 0; i < 4; ++i) {
    EXPECT_EQ(drawn_[i].top, tops[i]);
    EXPECT_EQ(drawn_[i].bottom, tops[i] + kHeights[i]);
  }
  // Hit tests, by LB_ITEMFROMPOINT and by clicks.
  const struct {
    int y, item;
  } hits[] = {{0, 0}, {9, 0}, {10, 1}, {39, 1}, {40, 2}, {54, 2}, {55, 3}, {59, 3}};
  for (auto h : hits) {
    SCOPED_TRACE(h.y);
    SendMessageW(list_, LB_SETTOPINDEX, 0, 0); // a click on a row cut off at the bottom scrolls it in
    EXPECT_EQ(SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, h.y)), MAKELRESULT(h.item, 0));
    SendMessageW(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, h.y));
    SendMessageW(list_, WM_LBUTTONUP, 0, MAKELPARAM(5, h.y));
    EXPECT_EQ(SendMessageW(list_, LB_GETCURSEL, 0, 0), h.item);
  }
  EXPECT_EQ(Top(), 2) << "row 3 cut off at the bottom, clicked, comes into view";
  // Changing one row's height moves the rows below it.
  SendMessageW(list_, LB_SETTOPINDEX, 0, 0);
  EXPECT_EQ(SendMessageW(list_, LB_SETITEMHEIGHT, 1, MAKELPARAM(20, 0)), 0);
  EXPECT_EQ(ItemRect(2).top, 30);
  EXPECT_EQ(SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 35)), MAKELRESULT(2, 0));
  // An index that is no row sets the height rows are measured from.
  SendMessageW(list_, LB_SETITEMHEIGHT, static_cast<WPARAM>(-1), MAKELPARAM(12, 0));
  SendMessageW(list_, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"new"));
  EXPECT_EQ(measured_.back().itemHeight, 12u);
}

TEST_F(VariableListBox, ScrollsByItemsThatFit) {
  // The last top row is 4: rows 4 and 5 (45 pixels) fit, row 3 more would not.
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(list_, SB_VERT, &si);
  EXPECT_EQ(si.nMax, 5);
  EXPECT_EQ(si.nMax - static_cast<int>(si.nPage) + 1, 4);

  const struct {
    WORD code;
    int top;
  } steps[] = {{SB_LINEDOWN, 1}, {SB_BOTTOM, 4}, {SB_LINEDOWN, 4}, {SB_PAGEUP, 2},
               {SB_PAGEDOWN, 4}, {SB_TOP, 0},    {SB_PAGEDOWN, 3}};
  for (auto s : steps) {
    Scroll(s.code);
    EXPECT_EQ(Top(), s.top) << "after code " << s.code;
  }
  Scroll(SB_BOTTOM);
  EXPECT_EQ(ItemRect(5).top, 40);
  EXPECT_EQ(ItemRect(3).top, -25);
  EXPECT_EQ(ItemRect(2).top, -40);
  EXPECT_EQ(SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 42)), MAKELRESULT(5, 0));
  EXPECT_EQ(SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 50)), MAKELRESULT(5, 1));

  // Selecting shows the item: the rows above it that fit stay in view.
  SendMessageW(list_, LB_SETCURSEL, 0, 0);
  EXPECT_EQ(Top(), 0);
  SendMessageW(list_, LB_SETCURSEL, 3, 0);
  EXPECT_EQ(Top(), 2) << "rows 1..3 (70 pixels) do not fit, rows 2..3 do";
}

// A list of the one row height takes it from its font, measured again after each WM_SETFONT: row
// rectangles, hit tests and the rows a page holds follow the font set last, also for rows added after it.
TEST_F(WindowTest, APlainListsRowsFollowEachFontSet) {
  KxRegisterStdWindowClasses();
  HWND top = MakeTop(100, 100, 300, 300, WS_POPUP | WS_VISIBLE);
  HWND list = CreateWindowExW(0, WC_LISTBOX, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10, 120, 120, top,
                              nullptr, nullptr, nullptr);
  auto add = [&](int n) {
    for (int i = 0; i < n; ++i)
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"row"));
  };
  add(20);
  HFONT big = CreateFontW(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
  HFONT small = CreateFontW(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
  auto lineHeight = [](HFONT f) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, f ? f : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    return static_cast<int>(tm.tmHeight);
  };
  ASSERT_GT(lineHeight(big), lineHeight(nullptr));
  ASSERT_LT(lineHeight(small), lineHeight(nullptr));
  // The default font first (rows measured before any font is set), then each font in turn and back.
  bool first = true;
  for (HFONT f : {HFONT(nullptr), big, small, HFONT(nullptr), big}) {
    const int h = lineHeight(f);
    SCOPED_TRACE(h);
    if (!first) SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
    first = false;
    add(2);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), h);
    RECT r{};
    SendMessageW(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.top, 3 * h);
    EXPECT_EQ(r.bottom, 4 * h);
    EXPECT_EQ(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 2 * h + 1)), MAKELRESULT(2, 0));
    // The last top row leaves a page of whole rows below it.
    SendMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
    RECT c{};
    GetClientRect(list, &c);
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), count - std::max(1, static_cast<int>(c.bottom) / h));
    SendMessageW(list, LB_SETTOPINDEX, 0, 0);
  }
  DestroyWindow(list);
  DeleteObject(big);
  DeleteObject(small);
}

} // namespace
