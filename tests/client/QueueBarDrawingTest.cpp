// The bars on the headless display: agent rows by view mode and by agent (not by extension), state icons
// and their blinking, the bars' labels against the label windows they stand for, the history graph's scale
// and time axis, the graph left out of a narrow bar, the saved order and drag and drop, and one picture of a
// busy wallboard.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "client/QueueForm.h"
#include "client/QueueGraph.h"
#include "client/WaitingCalls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Graphics.h"
#include "platform/runtime/Owned.h"
#include "tests/client/QueueBarFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/PaintCount.h"

namespace barstest {
namespace {

class QueueBarDrawing : public BarsFixture {
 protected:
  static std::vector<const TQMember*> RowMembers(TQueueRec* Bar) {
    std::vector<const TQMember*> members;
    for (const auto& row : Bar->AgentRows())
      members.push_back(row.Member);
    return members;
  }
  static const TQueueRec::TAgentRow& RowOf(TQueueRec* Bar, const TQMember* Member) {
    static const TQueueRec::TAgentRow kNone;
    for (const auto& row : Bar->AgentRows())
      if (row.Member == Member) return row;
    ADD_FAILURE() << "no row for " << StringToUTF8(Member->FName);
    return kNone;
  }
  static bool IsWhite(TColor C) { return ColorToRGB(C) == 0xFFFFFF; }
  // What a row draws of its icon over a colour that no icon has (what the icon leaves out shows it).
  static constexpr TColor kUnder = 0x123456;
  static std::vector<TColor> IconPicture(const TQueueRec::TAgentRow& Row) {
    TOwned<TBitmap> picture = MakeOwned<TBitmap>();
    picture->SetSize(19, 19);
    picture->Canvas()->Brush()->SetColor(kUnder);
    picture->Canvas()->FillRect(Rect(0, 0, 19, 19));
    Row.View->DrawRow(picture->Canvas(), -180, -Row.View->RowTop());
    std::vector<TColor> pixels;
    for (Integer y = 0; y < 19; ++y)
      for (Integer x = 0; x < 19; ++x)
        pixels.push_back(ColorToRGB(picture->Canvas()->Pixels(x, y)));
    return pixels;
  }
  // The graph's last layout drawn, row by row.
  static std::vector<TColor> GraphPixels(const TQueueGraph* Graph) {
    TOwned<TBitmap> picture = MakeOwned<TBitmap>();
    Graph->Render(picture.get());
    std::vector<TColor> all;
    for (Integer y = 0; y < picture->Height(); ++y)
      for (Integer x = 0; x < picture->Width(); ++x)
        all.push_back(picture->Canvas()->Pixels(x, y));
    return all;
  }
};

// View mode 0 shows every agent in every bar (another queue's agent as offline without a status), mode 1
// the agents of the queue that are not offline, mode 2 none; rows come and go with the mode.
TEST_F(QueueBarDrawing, AgentRowsByViewMode) {
  TQueueRec* bar = AddBar(1, u"Sales");
  const TQMember* anna = PutAgent(u"Anna", {u"201"}, kStateFree, {1});
  const TQMember* bert = PutAgent(u"Bert", {u"202"}, kStateBusyIn, {2});
  const TQMember* cleo = PutAgent(u"Cleo", {u"203"}, kStateOffline, {1});
  const TQMember* dirk = PutAgent(u"Dirk", {u"204"}, kStateDoNotDisturb, {1, 2});

  struct Case {
    Integer Mode;
    std::vector<const TQMember*> Rows;
  };
  const Case kCases[] = {
      {0, {anna, bert, cleo, dirk}}, {1, {anna, dirk}}, {2, {}}, {0, {anna, bert, cleo, dirk}}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Mode);
    FViewMemberType = C.Mode;
    bar->RefreshInformationElements();
    std::vector<const TQMember*> rows = RowMembers(bar);
    std::sort(rows.begin(), rows.end());
    std::vector<const TQMember*> expected = C.Rows;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
  }
  // Mode 0: rows in list order, 21 pixels apart; Bert of another queue as offline without a status.
  const struct {
    const TQMember* Member;
    Integer Row;
    NativeInt IconTag;
    const char16_t* Status;
  } kRows[] = {{anna, 0, kStateFree, u"Free"},
               {bert, 1, kStateOffline, u""},
               {cleo, 2, kStateOffline, u"Offline"},
               {dirk, 3, kStateDoNotDisturb, u"Do not disturb"}};
  for (const auto& R : kRows) {
    SCOPED_TRACE(StringToUTF8(R.Member->FName));
    const Integer top = 21 * R.Row + 11;
    const TAgentRowView* view = RowOf(bar, R.Member).View;
    EXPECT_EQ(view->RowTop(), top);
    EXPECT_EQ(view->IconRect(), Bounds(180, top, 19, 19));
    EXPECT_EQ(view->Tag(), R.IconTag);
    EXPECT_EQ(view->NameText(), R.Member->FName);
    EXPECT_EQ(view->NameRect(), Bounds(204, top - 4, 120, 21));
    EXPECT_EQ(view->StatusText(), String(R.Status));
    EXPECT_EQ(view->StatusRect().TopLeft(), TPoint(204 + 120 + 5, top + 1));
  }
  // The status boxes as wide and high as the labels that showed them were ("Free", none).
  EXPECT_EQ(RowOf(bar, anna).View->StatusRect(), Bounds(329, 12, 27, 16));
  EXPECT_EQ(RowOf(bar, bert).View->StatusRect(), Bounds(329, 33, 7, 16));
  EXPECT_EQ(RowOf(bar, dirk).View->Hint(), u"Dirk (204)");
  EXPECT_EQ(bar->Height(), 100); // four rows fit into the height setting
}

// Rows belong to an agent, not to an extension: extensions that are no identifier, an agent without
// one, and two agents sharing one each get a row of their own; a bar grows to hold five rows.
TEST_F(QueueBarDrawing, RowsKeyedByAgentNotExtension) {
  TQueueRec* bar = AddBar(3, u"Helpdesk");
  const TQMember* agents[] = {
      PutAgent(u"Ed", {u"+31 20-555"}, kStateFree, {3}), PutAgent(u"Fay", {}, kStateBusyOut, {3}),
      PutAgent(u"Gus", {u"300"}, kStateLocked, {3}),     PutAgent(u"Hal", {u"300"}, kStateBusyOut2, {3}),
      PutAgent(u"Ivy", {u"3.1"}, 7, {3}, true),
  };
  bar->RefreshInformationElements();
  ASSERT_EQ(bar->AgentRows().size(), 5u);
  for (const TQMember* agent : agents)
    EXPECT_EQ(RowOf(bar, agent).View->NameText(), agent->FName);
  EXPECT_EQ(RowOf(bar, agents[2]).View->StatusText(), u"Locked");
  EXPECT_EQ(RowOf(bar, agents[3]).View->StatusText(), u"Busy-Out");
  EXPECT_EQ(RowOf(bar, agents[4]).View->StatusText(), u"Lunch");
  EXPECT_EQ(bar->Height(), 21 * 4 + 11 + 19 + 5);
  // The same refresh again neither makes nor loses rows.
  const TAgentRowView* view = RowOf(bar, agents[3]).View;
  bar->RefreshInformationElements();
  EXPECT_EQ(bar->AgentRows().size(), 5u);
  EXPECT_EQ(RowOf(bar, agents[3]).View, view);
}

// With the logged-on agents shown, the row of an agent that goes offline waits hidden and shows again
// when the agent comes back, the same components; it goes when the agent leaves the queue.
TEST_F(QueueBarDrawing, RowOfAnOfflineAgentWaitsForItsReturn) {
  FViewMemberType = 1;
  TQueueRec* bar = AddBar(1, u"Sales");
  PutAgent(u"Anna", {u"201"}, kStateFree, {1});
  bar->RefreshInformationElements();
  ASSERT_EQ(bar->AgentRows().size(), 1u);
  const TAgentRowView* view = bar->AgentRows()[0].View;
  const Integer components = bar->ComponentCount();
  struct Step {
    Integer State;
    Integer Queue;
    bool Shown;
    Integer ComponentsLess; // than with the row made
  };
  const Step kSteps[] = {
      {kStateOffline, 1, false, 0}, {kStateFree, 1, true, 0},     {kStateOffline, 1, false, 0},
      {kStateBusyIn, 1, true, 0},   {kStateOffline, 2, false, 1},
  };
  for (const Step& S : kSteps) {
    SCOPED_TRACE(testing::Message() << S.State << " in " << S.Queue);
    PutAgent(u"Anna", {u"201"}, S.State, {S.Queue});
    bar->RefreshInformationElements();
    EXPECT_EQ(bar->AgentRows().size(), S.Shown ? 1u : 0u);
    EXPECT_EQ(bar->ComponentCount(), components - S.ComponentsLess);
    if (S.Shown) {
      EXPECT_EQ(bar->AgentRows()[0].View, view);
      EXPECT_TRUE(view->Visible());
    } else if (S.ComponentsLess == 0) {
      EXPECT_FALSE(view->Visible());
    }
  }
}

// Icons are drawn anew only on a change of state; ringing and time-out blink with the display timer's flag
// and CTI errors are drawn anew every time (their tag is 999).
TEST_F(QueueBarDrawing, StateIconsAndBlinking) {
  TQueueRec* bar = AddBar(1, u"Sales");
  TQMember* agent = PutAgent(u"Anna", {u"201"}, kStateRinging, {1});
  // A pixel inside every picture of the icon list.
  auto centre = [&] { return IconPicture(RowOf(bar, agent))[15 * 19 + 5]; };
  struct Step {
    Integer State;
    bool Blink;
    NativeInt Tag;
    bool Drawn;
  };
  const Step kSteps[] = {
      {kStateRinging, true, 999, true},      {kStateRinging, false, 999, false},
      {kStateTimeout, false, 999, false},    {kStateTimeout, true, 999, true},
      {kStateCTIError, false, 999, true},    {kStateBusyOut3, false, kStateBusyOut3, true},
      {kStateFree, false, kStateFree, true}, {12, false, 12, true},
  };
  for (const Step& S : kSteps) {
    SCOPED_TRACE(S.State);
    agent->FPauzeID = S.State;
    FBlinkActive = S.Blink;
    bar->RefreshInformationElements();
    EXPECT_EQ(RowOf(bar, agent).View->Tag(), S.Tag);
    EXPECT_EQ(centre() != kUnder, S.Drawn);
  }
  // A state that did not change is not drawn again: its picture keeps the background it was drawn on.
  const TColor saved = wbBackGroundColor;
  wbBackGroundColor = clYellow;
  const TColor background = RowOf(bar, agent).View->IconBackground();
  bar->RefreshInformationElements();
  EXPECT_EQ(RowOf(bar, agent).View->IconBackground(), background);
  agent->FPauzeID = kStateFree;
  bar->RefreshInformationElements();
  EXPECT_EQ(RowOf(bar, agent).View->IconBackground(), clYellow);
  wbBackGroundColor = saved;
}

// A blinking icon shows the same two pictures tick after tick, and takes a new background colour for the
// icons at its next tick.
TEST_F(QueueBarDrawing, BlinkingIconRepeatsItsPictures) {
  TQueueRec* bar = AddBar(1, u"Sales");
  TQMember* agent = PutAgent(u"Anna", {u"201"}, kStateRinging, {1});
  auto picture = [&] { return IconPicture(RowOf(bar, agent)); };
  std::vector<TColor> bright, dark;
  for (Integer tick = 0; tick < 5; ++tick) {
    FBlinkActive = tick % 2 == 0;
    bar->RefreshInformationElements();
    std::vector<TColor>& first = FBlinkActive ? bright : dark;
    if (first.empty())
      first = picture();
    else
      EXPECT_EQ(picture(), first) << "tick " << tick;
  }
  EXPECT_NE(bright, dark);
  const TColor saved = wbBackGroundColor;
  wbBackGroundColor = clYellow;
  bar->RefreshInformationElements();
  EXPECT_EQ(RowOf(bar, agent).View->IconBackground(), clYellow);
  wbBackGroundColor = saved;
}

// A row takes the mouse on its icon, its name and its status, each in its own box, and leaves the bar
// between them; only the name shows the agent's hint, over the part under the mouse.
TEST_F(QueueBarDrawing, RowTakesTheMouseOnItsPartsAndHintsOnItsName) {
  TQueueRec* bar = AddBar(1, u"Sales");
  const TQMember* anna = PutAgent(u"Anna", {u"201"}, kStateFree, {1});
  bar->RefreshInformationElements();
  TAgentRowView* view = RowOf(bar, anna).View;
  // The icon at (180, 11, 19 x 19), the name's box (204, 7, 120 x 21), the status's (329, 12, 27 x 16).
  const struct {
    TPoint At;
    bool OnRow;
    bool Hint;
  } kCases[] = {
      {{185, 15}, true, false},  {{201, 15}, false, false}, {{210, 8}, true, true},
      {{323, 27}, true, true},   {{326, 15}, false, false}, {{340, 15}, true, false},
      {{357, 15}, false, false}, {{210, 29}, false, false}, {{190, 31}, false, false},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.At.X << "," << C.At.Y);
    EXPECT_EQ(bar->ControlAtPos(C.At, false, true) == view, C.OnRow);
    if (!C.OnRow) continue;
    THintInfo info;
    info.HintControl = view;
    info.CursorPos = TPoint(C.At.X - view->Left(), C.At.Y - view->Top());
    info.HintStr = view->Hint();
    EXPECT_EQ(view->Perform(CM_HINTSHOW, 0, &info), 0);
    EXPECT_EQ(info.HintStr, C.Hint ? u"Anna (201)" : u"");
    const TPoint screen = bar->ClientToScreen(C.At);
    EXPECT_TRUE(info.CursorRect.Contains(screen));
    EXPECT_FALSE(info.CursorRect.Contains(TPoint(screen.X, screen.Y + 21)));
  }
}

// A bar's label is as large as the transparent label it stands for and draws the same pixels, on a
// coloured panel (nothing of its own behind the text): an empty text, a counter, the small caption font,
// an ampersand marking a letter and the large waiting count, each beside such a label on a twin panel.
TEST_F(QueueBarDrawing, BarLabelShowsWhatATransparentLabelShows) {
  const struct {
    Integer Points;
    const char16_t* Text;
  } kCases[] = {
      {16, u""}, {16, u"3 - 2"}, {8, u"Average waiting time (Last 10 calls)"}, {18, u"R&D"}, {40, u"17"},
  };
  TPanel* panels[2] = {};
  for (Integer k = 0; k < 2; ++k) {
    panels[k] = New<TPanel>(Form);
    panels[k]->SetParent(Form->ScrollBox);
    panels[k]->SetBounds(k * 600, 0, 600, 120);
    panels[k]->SetBevelOuter(bvNone);
    panels[k]->SetShowCaption(false);
    panels[k]->SetParentBackground(false);
    panels[k]->SetColor(TColor(0xC8E0F0));
  }
  Form->Show();
  for (const auto& C : kCases) {
    SCOPED_TRACE(StringToUTF8(C.Text));
    auto* mine = New<TBarLabel>(panels[0]);
    mine->Font()->SetName(u"Arial");
    mine->Font()->SetSize(C.Points);
    mine->Font()->SetColor(TColor(0x203040));
    mine->SetParent(panels[0]);
    mine->SetBounds(30, 20, mine->Width(), mine->Height());
    mine->SetCaption(C.Text);
    auto* label = New<TgxLabel>(panels[1]);
    label->SetTransparent(true);
    label->Style()->Font()->SetName(u"Arial");
    label->Style()->Font()->SetSize(C.Points);
    label->Style()->Font()->SetStyle(TFontStyles());
    label->Style()->Font()->SetColor(TColor(0x203040));
    label->SetParent(panels[1]);
    label->SetLeft(30);
    label->SetTop(20);
    label->SetCaption(C.Text);
    EXPECT_EQ(mine->BoundsRect(), label->BoundsRect());
    Form->Repaint();
    Application->ProcessMessages();
    const kxtest::RgbaImage image = kxtest::WindowImage(Form->Handle());
    const TPoint origin = Form->ClientToScreen(TPoint(0, 0));
    TPoint at[2];
    for (Integer k = 0; k < 2; ++k) {
      const TPoint p = panels[k]->ClientToScreen(TPoint(0, 0));
      at[k] = TPoint(p.X - origin.X, p.Y - origin.Y);
    }
    Integer differing = 0, inked = 0;
    for (Integer y = 0; y < 120; ++y)
      for (Integer x = 0; x < 600; ++x) {
        const std::uint8_t* a = image.At(at[0].X + x, at[0].Y + y);
        const std::uint8_t* b = image.At(at[1].X + x, at[1].Y + y);
        differing += !std::equal(a, a + 3, b);
        inked += a[0] != 0xF0 || a[1] != 0xE0 || a[2] != 0xC8;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(inked > 0, *C.Text != 0);
    mine->Free();
    label->Free();
  }
}

// A label measures its text again whenever what of its font shapes the glyphs changes, texts measured
// before included: it keeps the size a transparent label of the same font and text takes.
TEST_F(QueueBarDrawing, BarLabelFollowsItsFontBackAndForth) {
  struct Step {
    const char16_t* Name;
    Integer Points;
    TFontStyles Style;
    const char16_t* Text;
  } kSteps[] = {
      {u"Arial", 16, {}, u"17"},          {u"Arial", 8, {}, u"17"},
      {u"Arial", 8, {fsBold}, u"17"},     {u"Arial", 8, {fsBold, fsItalic}, u"17"},
      {u"Courier New", 8, {}, u"17"},     {u"Arial", 16, {}, u"17"},
      {u"Arial", 16, {}, u"Handled : 3"}, {u"Arial", 16, {fsUnderline}, u"Handled : 3"},
  };
  Form->Show();
  auto* mine = New<TBarLabel>(Form);
  mine->SetParent(Form->ScrollBox);
  auto* label = New<TgxLabel>(Form);
  label->SetTransparent(true);
  label->SetParent(Form->ScrollBox);
  for (const Step& S : kSteps) {
    SCOPED_TRACE(StringToUTF8(S.Name) + " " + std::to_string(S.Points) + " " + StringToUTF8(S.Text));
    mine->Font()->SetName(S.Name);
    mine->Font()->SetSize(S.Points);
    mine->Font()->SetStyle(S.Style);
    mine->SetCaption(S.Text);
    label->Style()->Font()->SetName(S.Name);
    label->Style()->Font()->SetSize(S.Points);
    label->Style()->Font()->SetStyle(S.Style);
    label->SetCaption(S.Text);
    EXPECT_EQ(mine->Width(), label->Width());
    EXPECT_EQ(mine->Height(), label->Height());
  }
  mine->Free();
  label->Free();
}

// A bar's labels take the mouse as the label windows they stand for did: a click on the waiting count
// opens the waiting-calls window, a press on another label neither picks the bar (for its menu) nor
// starts a drag of it, while a press on the bar beside them does.
TEST_F(QueueBarDrawing, BarLabelsTakeTheMouseAsLabelsDid) {
  TQueueRec* bar = AddBar(1, u"Sales", 3);
  Form->SetValues(u"1,3,4,2,57,0,\"00:00:38.000\"");
  Form->ShowLines();
  Form->Show();
  KxHeadlessActivate(Form->Handle());
  bar->RefreshInformationElements();
  Application->ProcessMessages();
  auto click = [&](const TPoint& At) {
    const TPoint p = bar->ClientToScreen(At);
    KxHeadlessClick(p.X, p.Y);
    Application->ProcessMessages();
  };
  for (TBarLabel* label :
       {bar->aNameCaption, bar->aHandledLabel, bar->aAbandonedLabel, bar->aAverageCaptionLabel}) {
    SCOPED_TRACE(StringToUTF8(label->Caption()));
    Form->FClickedBar = nullptr;
    const TPoint at(label->Left() + 3, label->Top() + 3);
    EXPECT_EQ(FindDragTarget(bar->ClientToScreen(at), false), label);
    click(at);
    EXPECT_EQ(Form->FClickedBar, nullptr);
    EXPECT_FALSE(bar->Dragging());
    EXPECT_EQ(Form->VisibleQueue, nullptr);
  }
  click(TPoint(5, bar->Height() - 5));
  EXPECT_EQ(Form->FClickedBar, bar);
  EXPECT_EQ(Form->VisibleQueue, nullptr);
  click(TPoint(bar->aWaitingLabel->Left() + 5, bar->aWaitingLabel->Top() + 10));
  ASSERT_NE(Form->VisibleQueue, nullptr);
  FreeObject(Form->VisibleQueue);
  Application->ProcessMessages();
}

// The graph: one pixel per second with now at the right edge; the available agents' step for a point
// 40 s old stands 40 pixels left of the edge, its time label just left of it; the scale has 5 rows up to a
// largest value of 3 and largest value + 1 rows above.
TEST_F(QueueBarDrawing, GraphScaleAndTime) {
  TQueueRec* bar = AddBar(1, u"Sales");
  bar->SetWidth(1400);
  THisRec* older = bar->FQueueHis->Add();
  older->FLoggedon = 0;
  AdvanceSeconds(60);
  bar->FQueueHis->Add()->FLoggedon = 2;
  AdvanceSeconds(40);
  bar->RefreshInformationElements();
  TQueueGraph* graph = bar->FGraphImage;
  ASSERT_TRUE(graph->Visible());
  const Integer w = graph->Width(), h = graph->Height();
  EXPECT_EQ(w, 500);
  EXPECT_EQ(h, 94);
  // The graph as its last refresh laid it out.
  TOwned<TBitmap> picture = MakeOwned<TBitmap>();
  graph->Render(picture.get());
  EXPECT_EQ(picture->Width(), w);
  EXPECT_EQ(picture->Height(), h);
  TCanvas* canvas = picture->Canvas();
  const Integer r = 19; // 94 / 5
  const Integer low = h - 2, high = h - 2 + 3 - 2 * r;
  const Integer mid = (low + high) / 2;
  auto green = [&](Integer X, Integer Y) { return ColorToRGB(canvas->Pixels(X, Y)) == 0x008000; };
  // The vertical step sits at w - 40 (a 2-pixel pen), nowhere else between the two levels.
  EXPECT_TRUE(green(w - 40, mid) || green(w - 41, mid));
  for (Integer x : {w - 44, w - 36, w - 10, w - 80})
    EXPECT_FALSE(green(x, mid)) << x;
  // Level 2 from the edge to the step, level 0 from the step back to the older point at 100 s.
  EXPECT_TRUE(green(w - 20, high));
  EXPECT_FALSE(green(w - 60, high));
  EXPECT_TRUE(green(w - 60, low) || green(w - 60, low - 1));
  EXPECT_FALSE(green(w - 120, low) || green(w - 120, low - 1));
  // Each point's time stands upright just left of where its value starts (18 pixels), none at the edge.
  auto greyIn = [&](Integer X0, Integer X1) {
    for (Integer x = X0; x < X1; ++x)
      for (Integer y = 0; y < h; ++y)
        if (ColorToRGB(canvas->Pixels(x, y)) == 0x808080) return true;
    return false;
  };
  EXPECT_TRUE(greyIn(w - 58, w - 42));
  EXPECT_TRUE(greyIn(w - 118, w - 102));
  EXPECT_FALSE(greyIn(w - 40, w));
  EXPECT_FALSE(greyIn(w - 100, w - 60));

  struct Case {
    Integer Largest;
    Integer Rows;
  };
  for (const Case& C : {Case{2, 5}, Case{3, 5}, Case{9, 10}}) {
    SCOPED_TRACE(C.Largest);
    bar->FQueueHis->Clear();
    bar->FQueueHis->Add()->FWaiting = C.Largest;
    bar->RefreshInformationElements();
    graph->Render(picture.get());
    const Integer rowHeight = static_cast<Integer>(std::nearbyint(static_cast<double>(h) / C.Rows));
    for (Integer k = 1; k < C.Rows; ++k) {
      EXPECT_FALSE(IsWhite(canvas->Pixels(w / 2, k * rowHeight))) << k;
      EXPECT_TRUE(IsWhite(canvas->Pixels(w / 2, k * rowHeight + rowHeight / 2))) << k;
    }
  }
}

// A point that went off the graph since the last layout, behind the one where the walk stops, shows no
// time label where it stood before (it used to keep its old x, and with it a label at the left edge).
TEST_F(QueueBarDrawing, GraphDropsTheLabelsOfPointsThatLeftIt) {
  TQueueRec* bar = AddBar(1, u"Sales");
  bar->SetWidth(1400);
  bar->FQueueHis->Add()->FWaiting = 1;
  AdvanceSeconds(10);
  bar->FQueueHis->Add()->FWaiting = 2;
  AdvanceSeconds(440); // the two points at x 50 and 60 of the 500-pixel graph
  bar->RefreshInformationElements();
  TOwned<TBitmap> picture = MakeOwned<TBitmap>();
  auto greyIn = [&](Integer X0, Integer X1) {
    bar->FGraphImage->Render(picture.get());
    for (Integer x = X0; x < X1; ++x)
      for (Integer y = 0; y < picture->Height(); ++y)
        if (ColorToRGB(picture->Canvas()->Pixels(x, y)) == 0x808080) return true;
    return false;
  };
  ASSERT_TRUE(greyIn(20, 60));
  AdvanceSeconds(100);
  bar->FQueueHis->Add()->FWaiting = 0;
  bar->RefreshInformationElements();
  EXPECT_FALSE(greyIn(0, 400));
}

// A graph laid out tick after tick shows what a graph laid out once at that moment shows: the time labels
// of points that stay on it keep their texts while they move left, points that leave take theirs along,
// and a point labelled only once its close neighbour left (A at 25 px labelled, B 10 s later not; then A
// at 15 px and B at 25 px labelled) gets its own text.
TEST_F(QueueBarDrawing, GraphLaidOutTickAfterTickShowsWhatAFreshOneShows) {
  TQueueRec* bar = AddBar(1, u"Sales");
  bar->SetWidth(1400);
  bar->RefreshInformationElements();
  TQueueGraph* graph = bar->FGraphImage;
  ASSERT_EQ(graph->Width(), 500);
  bar->FQueueHis->Add()->FWaiting = 1;
  AdvanceSeconds(10);
  bar->FQueueHis->Add()->FWaiting = 2;
  AdvanceSeconds(30);
  bar->FQueueHis->Add()->FWaiting = 3;
  for (Integer seconds : {435, 10, 7, 30, 60}) {
    SCOPED_TRACE(seconds);
    AdvanceSeconds(seconds);
    graph->Layout(bar->FQueueHis, clSilver, 85);
    TOwned<TQueueGraph> fresh = MakeOwned<TQueueGraph>(nullptr);
    fresh->SetBounds(0, 0, graph->Width(), graph->Height());
    fresh->Layout(bar->FQueueHis, clSilver, 85);
    EXPECT_EQ(GraphPixels(graph), GraphPixels(fresh.get()));
  }
}

// A time label's picture outlives the graphs that showed it for a while, then gives way to newer ones: a
// graph shows the same times whether its labels were kept, made anew, or made after forty other times.
TEST_F(QueueBarDrawing, GraphTimesAfterOtherGraphsCameAndWent) {
  const TDateTime now = ServerNow();
  auto graphAt = [&](Integer SecondsAgo) {
    TQueueHisList history;
    history.Add(now - SecondsAgo / 86400.0)->FWaiting = 1;
    TOwned<TQueueGraph> graph = MakeOwned<TQueueGraph>(nullptr);
    graph->SetBounds(0, 0, 500, 94);
    graph->Layout(&history, clSilver, 85);
    return graph;
  };
  const std::vector<TColor> first = GraphPixels(graphAt(60).get());
  EXPECT_EQ(GraphPixels(graphAt(60).get()), first);
  for (Integer seconds = 100; seconds < 140; ++seconds)
    graphAt(seconds);
  EXPECT_EQ(GraphPixels(graphAt(60).get()), first);
}

// The graph shows what the last refresh laid out: a refresh while more than 10 messages wait leaves it as
// it was though the history moved on, and the next refresh lays it out again.
TEST_F(QueueBarDrawing, GraphKeptWhileMessagesWait) {
  TQueueRec* bar = AddBar(1, u"Sales");
  bar->SetWidth(1400);
  bar->FQueueHis->Add()->FWaiting = 1;
  AdvanceSeconds(60);
  bar->RefreshInformationElements();
  auto pixels = [&] { return GraphPixels(bar->FGraphImage); };
  const std::vector<TColor> laidOut = pixels();
  ASSERT_EQ(laidOut.size(), 500u * 94u);
  bar->FQueueHis->Add()->FWaiting = 4;
  AdvanceSeconds(30);
  aBufferSize = 11;
  bar->RefreshInformationElements();
  EXPECT_EQ(pixels(), laidOut);
  aBufferSize = 0;
  bar->RefreshInformationElements();
  EXPECT_NE(pixels(), laidOut);
}

// The graph is laid out again and redrawn only when what it shows moved: a refresh with the same
// history, size and second of every point's age leaves it alone (nothing of it to repaint), a new point
// or a second later lays it out anew.
TEST_F(QueueBarDrawing, GraphLaidOutAgainOnlyWhenItChanges) {
  Form->Show();
  TQueueRec* bar = AddBar(1, u"Sales");
  // At the top of the bars area: only what is in view waits to be painted.
  bar->SetBounds(0, 0, 1400, bar->Height());
  bar->FQueueHis->Add()->FWaiting = 1;
  AdvanceSeconds(60);
  bar->RefreshInformationElements();
  TQueueGraph* graph = bar->FGraphImage;
  ASSERT_TRUE(graph->Visible());
  auto pixels = [&] { return GraphPixels(graph); };
  // Whether the graph's part of the bar waits to be repainted.
  auto graphInvalid = [&] {
    RECT pending{};
    if (!GetUpdateRect(bar->Handle(), &pending, FALSE)) return false;
    const TRect area = graph->BoundsRect();
    return pending.right > area.Left && pending.left < area.Right && pending.bottom > area.Top &&
           pending.top < area.Bottom;
  };

  struct Case {
    const char* What;
    Integer AdvanceMs;
    bool NewPoint;
    bool LaidOut;
  };
  const Case kCases[] = {
      {"nothing changed", 0, false, false},
      {"within the same second", 400, false, false},
      {"a new point with a label of its own", 0, true, true},
      {"unchanged after the new point", 0, false, false},
      {"the rest of that second", 598, false, false},
      {"the next second: the lines move left", 2, false, true},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    Application->ProcessMessages();
    ASSERT_FALSE(graphInvalid());
    const std::vector<TColor> before = pixels();
    Clock.Advance(C.AdvanceMs);
    if (C.NewPoint) bar->FQueueHis->Add();
    bar->RefreshInformationElements();
    EXPECT_EQ(graphInvalid(), C.LaidOut);
    EXPECT_EQ(pixels() != before, C.LaidOut);
  }
}

// A tick of the display timer after a second in which every queue got a new point, with blinking icons:
// the windows in view that changed are painted once each, and no window scrolled out of the bars area
// is painted (there were a dozen out of view for each one in it).
TEST_F(QueueBarDrawing, ATickPaintsOnlyWhatIsInViewOnce) {
  FViewMemberType = 1;
  const Integer kStates[] = {kStateFree, kStateBusyIn, kStateRinging, kStateTimeout, 3, kStateBusyOut};
  for (Integer q = 1; q <= 20; ++q) {
    AddBar(q, u"Queue " + IntToStr(q));
    for (Integer a = 0; a < 8; ++a)
      PutAgent(u"Agent " + IntToStr(q) + u"." + IntToStr(a), {}, kStates[(q + a) % 6], {q});
  }
  Form->ShowLines();
  Form->Show();
  auto tick = [&] {
    FBlinkActive = !FBlinkActive;
    Form->FQueueRecList->RefreshGraphs();
    Form->Update();
    Application->ProcessMessages();
  };
  tick();
  RECT view{};
  GetWindowRect(Form->ScrollBox->Handle(), &view);
  for (Integer round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    AdvanceSeconds(1);
    for (Integer q = 1; q <= 20; ++q)
      Form->SetValues(IntToStr(q) + u"," + IntToStr(round));
    kxtest::TPaintCount paints(true);
    tick();
    long long inView = 0, outOfView = 0, most = 0;
    std::function<void(TWinControl*)> walk = [&](TWinControl* Control) {
      for (Integer i = 0; i < Control->ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(Control->Controls(i));
        if (!child || !child->HandleAllocated()) continue;
        RECT r{}, shown{};
        GetWindowRect(child->Handle(), &r);
        const long long n = paints.Of(child->Handle());
        (IntersectRect(&shown, &r, &view) ? inView : outOfView) += n;
        most = std::max(most, n);
        walk(child);
      }
    };
    walk(Form->ScrollBox);
    EXPECT_GT(inView, 0);
    EXPECT_EQ(outOfView, 0);
    EXPECT_EQ(most, 1);
  }
}

// A bar out of view spends nothing on what it shows: messages and ticks leave its rows and its waiting
// count as they were, while its height follows its agents (the bars below and the scroll range stay
// right). Scrolled into view, shown by a growing area, or pulled up when bars above it are hidden, it
// shows what a bar in view shows.
TEST_F(QueueBarDrawing, BarsOutOfViewFillInWhenTheyComeIntoView) {
  FViewMemberType = 1;
  const struct {
    const char* Name;
    std::function<void()> BringIntoView;
  } kCases[] = {
      {"scrolled to the end",
       [&] { Form->ScrollBox->VertScrollBar()->SetPosition(Form->ScrollBox->VertScrollBar()->Range()); }},
      {"the window grows", [&] { Form->SetBounds(0, 0, 1400, 1000); }},
      {"bars above it are hidden",
       [&] {
         Form->FQueueRecList->Items(0)->Hide();
         Form->FQueueRecList->Items(1)->Hide();
       }},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Name);
    Form->FQueueRecList->Clear();
    FQMemberList->Clear();
    Form->SetBounds(0, 0, 1400, 500);
    Form->ScrollBox->VertScrollBar()->SetPosition(0);
    for (Integer q = 1; q <= 6; ++q) {
      AddBar(q, u"Queue " + IntToStr(q));
      for (Integer a = 0; a < 6; ++a)
        PutAgent(u"Agent " + IntToStr(q) + u"." + IntToStr(a), {}, kStateFree, {q});
    }
    Form->ShowLines();
    Form->Show();
    Form->FQueueRecList->RefreshGraphs();
    TQueueRec* top = Form->FQueueRecList->Items(0);
    TQueueRec* bottom = Form->FQueueRecList->Items(5);
    ASSERT_TRUE(bottom->OutOfView());

    // Every queue waits 7 calls; the bottom queue's agents take calls and two more join it.
    std::vector<const TQMember*> joined;
    for (Integer a = 0; a < 8; ++a)
      joined.push_back(PutAgent(u"Agent " + IntToStr(bottom->QueueID) + u"." + IntToStr(a), {}, kStateBusyIn,
                                {bottom->QueueID}));
    for (Integer q = 1; q <= 6; ++q)
      Form->SetValues(IntToStr(q) + u",7");
    Form->FQueueRecList->RefreshGraphs();
    EXPECT_EQ(top->aWaitingLabel->Caption(), u"7");
    EXPECT_EQ(top->AgentRows().size(), 6u);
    EXPECT_TRUE(bottom->ViewStale());
    EXPECT_EQ(bottom->aWaitingLabel->Caption(), u"0");
    EXPECT_TRUE(bottom->AgentRows().empty());
    EXPECT_EQ(bottom->Height(), 21 * 7 + 11 + 19 + 5);
    EXPECT_EQ(Form->ScrollBox->VertScrollBar()->Range(), 5 * (21 * 5 + 35) + bottom->Height());

    C.BringIntoView();
    EXPECT_FALSE(bottom->OutOfView());
    EXPECT_FALSE(bottom->ViewStale());
    EXPECT_EQ(bottom->aWaitingLabel->Caption(), u"7");
    ASSERT_EQ(bottom->AgentRows().size(), joined.size());
    for (size_t i = 0; i < joined.size(); ++i) {
      const auto& row = RowOf(bottom, joined[i]);
      EXPECT_EQ(row.View->RowTop(), 21 * static_cast<Integer>(i) + 11);
      EXPECT_EQ(row.View->Tag(), kStateBusyIn);
      EXPECT_EQ(row.View->NameText(), joined[i]->FName);
      EXPECT_EQ(row.View->StatusText(), joined[i]->FStatusText);
    }
  }
}

// The seconds of the day of a time, as the time decoding gives them: the whole value rounded to the
// millisecond (half to even), the day dropped, a time before 1899 counted from its day's start.
TEST_F(QueueBarDrawing, SecondsOfDayAsDecoded) {
  struct Case {
    TDateTime Time;
    Integer Seconds;
  };
  const double ms = 1.0 / MSecsPerDay;
  const Case kCases[] = {
      {0, 0},
      {0.5, 12 * 3600},
      {EncodeTime(23, 59, 59, 999), 86399},
      {1 - 0.4 * ms, 0},                      // 23:59:59.9996 rounds to the next midnight
      {1 - 0.6 * ms, 86399},                  // 23:59:59.9994 stays
      {EncodeTime(0, 0, 1, 0) - 0.4 * ms, 1}, // rounded up into the next second
      {EncodeDate(2026, 12, 14) + EncodeTime(9, 0, 40, 500), 9 * 3600 + 40},
      {EncodeDate(2026, 12, 15), 0}, // midnight far from 1899
      {EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 0), 86399},
      {-1.25, 6 * 3600},       // 1899-12-29 06:00
      {-700000.75, 18 * 3600}, // centuries before 1899
      {40.0 / SecsPerDay, 40}, // an age of 40 s
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Time);
    Word hour = 0, minute = 0, second = 0, milli = 0;
    DecodeTime(C.Time, hour, minute, second, milli);
    EXPECT_EQ(hour * 3600 + minute * 60 + second, C.Seconds);
    EXPECT_EQ(Seconden(C.Time), C.Seconds);
    EXPECT_EQ(MillisecondOfDay(C.Time), C.Seconds * 1000 + milli);
  }
}

// A bar no wider than its left part has no graph; it comes back when the bar is wide again. A window
// resize gives every bar a graph of the client width less the left part.
TEST_F(QueueBarDrawing, NoGraphInNarrowBar) {
  TQueueRec* bar = AddBar(1, u"Sales");
  bar->FQueueHis->Add()->FWaiting = 3;
  for (Integer width : {900, 600}) {
    bar->SetWidth(width);
    bar->RefreshInformationElements();
    EXPECT_FALSE(bar->FGraphImage->Visible()) << width;
  }
  bar->SetWidth(1000);
  bar->RefreshInformationElements();
  EXPECT_TRUE(bar->FGraphImage->Visible());
  EXPECT_EQ(bar->FGraphImage->Width(), 100);
  Form->SetBounds(0, 0, 800, 600);
  Form->FormResize(Form);
  EXPECT_FALSE(bar->FGraphImage->Visible());
  Form->SetBounds(0, 0, 1300, 600);
  Form->FormResize(Form);
  EXPECT_TRUE(bar->FGraphImage->Visible());
  EXPECT_EQ(bar->FGraphImage->Width(), 400);
}

// The saved order stacks its bars first, the others follow from the end of the list; hidden ids and the
// total-bar setting decide visibility; a drop on the lower half of a bar places the dragged one below it.
TEST_F(QueueBarDrawing, OrderVisibilityAndDrop) {
  for (Integer id : {1, 2, 3, 4})
    AddBar(id, u"Q" + IntToStr(id));
  Form->CreateToTalBar();
  Form->FSettings.FSortCommaText = u"3,x,1";
  Form->FSettings.FHiddenList = {u"2"};
  Form->FSettings.FTotalBarCheck = true;
  Form->ShowLines();
  auto order = [&] {
    std::vector<Integer> ids;
    for (Integer i = 0; i < Form->FQueueRecList->Count(); ++i)
      ids.push_back(Form->FQueueRecList->Items(i)->QueueID);
    return ids;
  };
  EXPECT_EQ(order(), (std::vector<Integer>{3, 1, TotalBarID, 4, 2}));
  EXPECT_FALSE(Form->FQueueRecList->GetQueueWithID(2)->Visible());
  EXPECT_TRUE(Form->FQueueRecList->GetQueueWithID(TotalBarID)->Visible());

  TQueueRec* four = Form->FQueueRecList->GetQueueWithID(4);
  TQueueRec* three = Form->FQueueRecList->GetQueueWithID(3);
  Form->RzBackgroundDragDrop(three, four, 10, three->Height() - 10);
  Form->FQueueRecList->Sort();
  EXPECT_EQ(order(), (std::vector<Integer>{3, 4, 1, TotalBarID, 2}));
  EXPECT_EQ(four->Tag(), 1);
  Form->RzBackgroundDragDrop(three, four, 10, 10); // upper half: above it
  Form->FQueueRecList->Sort();
  EXPECT_EQ(order()[0], 4);

  bool accept = false;
  Form->RzBackgroundDragOver(three, four, 0, 0, dsDragMove, accept);
  EXPECT_TRUE(accept);
  Form->ScrollBoxDragOver(Form->ScrollBox, four, 0, 0, dsDragMove, accept);
  EXPECT_TRUE(accept);
}

// The wheel scrolls the bars only over the bars area (two lines per wheel line, down for a negative
// delta); full screen toggles the border and the maximized state.
TEST_F(QueueBarDrawing, WheelAndFullScreen) {
  Form->SetBounds(0, 0, 1400, 300);
  for (Integer id = 1; id <= 8; ++id)
    AddBar(id, u"Q" + IntToStr(id));
  Form->ShowLines();
  Form->Show();
  Application->ProcessMessages();
  TControlScrollBar* bar = Form->ScrollBox->VertScrollBar();
  ASSERT_GT(bar->Range(), Form->ScrollBox->ClientHeight());
  const TPoint inside = Form->ScrollBox->ClientToScreen(TPoint(50, 50));
  const TPoint outside = Form->ClientToScreen(TPoint(50, 5)); // the column titles
  bool handled = false;
  Form->FormMouseWheel(Form, TShiftState(), -120, outside, handled);
  EXPECT_FALSE(handled);
  EXPECT_EQ(bar->Position(), 0);
  Form->FormMouseWheel(Form, TShiftState(), -120, inside, handled);
  EXPECT_TRUE(handled);
  const Integer down = bar->Position();
  EXPECT_GT(down, 0);
  Form->FormMouseWheel(Form, TShiftState(), 120, inside, handled);
  EXPECT_LT(bar->Position(), down);

  Form->FullscreenMenuClick(nullptr);
  EXPECT_TRUE(Form->FFullScreen);
  EXPECT_EQ(Form->BorderStyle(), bsNone);
  EXPECT_EQ(Form->WindowState(), wsMaximized);
  Form->FullscreenMenuClick(nullptr);
  EXPECT_FALSE(Form->FFullScreen);
  EXPECT_EQ(Form->BorderStyle(), bsSizeable);
  EXPECT_EQ(Form->WindowState(), wsNormal);
}

// One picture of a busy wallboard: two queues with agents in every state (ringing and time-out on their
// lit tick), counters with DTMF exits, waiting calls with the longest wait, the averages, 20 minutes of
// history in both graphs, and the total bar.
TEST_F(QueueBarDrawing, WallboardGolden) {
  Form->SetBounds(0, 0, 1320, 384);
  FViewMemberType = 1;
  Form->FSettings.FTotalBarCheck = true;
  Form->FSettings.FSortCommaText = u"11,12";
  TQueueRec* sales = AddBar(11, u"Sales", 0);
  TQueueRec* support = AddBar(12, u"Support", 0);
  Form->CreateToTalBar();
  struct Agent {
    const char16_t* Name;
    const char16_t* Extension;
    Integer State;
    Integer Queue;
    bool Temp;
  };
  const Agent kAgents[] = {
      {u"Anna de Wit", u"201", kStateFree, 11, false},
      {u"Bram Vos", u"202", kStateBusyIn, 11, false},
      {u"Carla Smit", u"203", kStateRinging, 11, false},
      {u"Daan Bos", u"204", kStateDoNotDisturb, 11, false},
      {u"Eva Mulder", u"205", 3, 11, true},
      {u"Femke Peters", u"206", kStateBusyOut, 11, false},
      {u"Gijs Hendriks", u"301", kStateTimeout, 12, false},
      {u"Hanna Kok", u"302", kStateLoggingOn, 12, false},
      {u"Ids Jansen", u"303", kStateLocked, 12, false},
      {u"Joost Meijer", u"304", kStateCTIError, 12, false},
      {u"Kim Visser", u"305", kStateBusyOut3, 12, false},
      {u"Lotte Bakker", u"306", kStateOffline, 12, false},
  };
  for (const Agent& A : kAgents)
    PutAgent(A.Name, {A.Extension}, A.State, {A.Queue}, A.Temp);
  // Twenty minutes of history, a change every two minutes.
  const Integer kWaiting[] = {0, 1, 3, 2, 4, 2, 1, 0, 2, 3, 1};
  for (Integer step = 0; step < 11; ++step) {
    Form->SetValues(u"11," + IntToStr(kWaiting[step]));
    Form->SetValues(u"12," + IntToStr(kWaiting[10 - step] / 2));
    for (TQueueRec* bar : {sales, support})
      bar->FQueueHis->Add()->FLoggedon = bar->AvailableCount() - (step % 3 == 0);
    AdvanceSeconds(120);
  }
  Form->SetValues(u"11,3,4,2,57,0,\"00:00:38.000\"");
  Form->SetValues(u"12,1,1,0,23,0,\"00:01:12.000\"");
  for (const char16_t* id : {u"c1", u"c2", u"c3"})
    sales->QRecList->Add(id)->FStartCall = ServerNow() - 95.0 / 86400;
  support->QRecList->Add(u"c4")->FStartCall = ServerNow() - 20.0 / 86400;
  Form->FQueueRecList->UpdateTotals();
  Form->ShowLines();
  Form->Show();
  KxHeadlessActivate(Form->Handle());
  Application->ProcessMessages();
  Form->FQueueRecList->RefreshGraphs();
  Form->Repaint();
  Application->ProcessMessages();
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), "queue_bars.png"));
}

} // namespace
} // namespace barstest
