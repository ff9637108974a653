// The flat scroll-bar function variables: the window layer's functions by default, and the way the
// scrolling controls reach their window scroll bars.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/FlatSB.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Finally.h"

namespace {

// Recording functions take the place of the two flat scroll-bar variables; each notes its
// arguments in gCalls and then passes the call on to the window function, so the bar really moves
// while the test sees which route was taken. The info flag tells the two recorders apart.
struct Call {
  int bar;
  int pos;
  BOOL redraw;
  bool info;
  bool operator==(const Call&) const = default;
};
std::vector<Call> gCalls;

int RecordPos(HWND h, int bar, int pos, BOOL redraw) {
  gCalls.push_back({bar, pos, redraw, false});
  return SetScrollPos(h, bar, pos, redraw);
}
int RecordInfo(HWND h, int bar, LPCSCROLLINFO si, BOOL redraw) {
  gCalls.push_back({bar, si->nPos, redraw, true});
  return SetScrollInfo(h, bar, si, redraw);
}

TEST(FlatSB, StartAsTheWindowFunctionsAndCarryTheScrollingControlsCalls) {
  EXPECT_EQ(FlatSB_SetScrollPos, &SetScrollPos);
  EXPECT_EQ(FlatSB_SetScrollInfo, &SetScrollInfo);

  FlatSB_SetScrollPos = &RecordPos;
  FlatSB_SetScrollInfo = &RecordInfo;
  // Declared before the form's guard and so run after it: the form is freed while the recorders
  // are still in place, and only then do the global variables get their defaults back for later
  // tests.
  auto Restore = Finally([] {
    FlatSB_SetScrollPos = &SetScrollPos;
    FlatSB_SetScrollInfo = &SetScrollInfo;
    gCalls.clear();
  });
  TForm* form = New<TForm>(Application);
  auto FreeForm = Finally([&] { FreeObject(form); });
  form->SetBorderStyle(bsNone);
  form->SetBoundsRect(Bounds(0, 0, 200, 100));
  form->HandleNeeded();
  // Drops whatever making the window recorded, so that front() is the call made by SetRange.
  gCalls.clear();
  form->VertScrollBar()->SetRange(400);
  form->VertScrollBar()->SetPosition(30);
  ASSERT_FALSE(gCalls.empty());
  EXPECT_EQ(gCalls.front(), (Call{SB_VERT, 0, TRUE, true}))
      << "the range reaches the bar through SetScrollInfo";
  EXPECT_EQ(gCalls.back(), (Call{SB_VERT, 30, TRUE, false})) << "the position through SetScrollPos";
  EXPECT_EQ(GetScrollPos(form->Handle(), SB_VERT), 30);
}

} // namespace
