// The bar model: "<QUEUELINE>" and "<Q>" into bars, the total bar's sums, the 30-minute history, the
// counters' day reset, group ids after deletions and the window letting go of freed bars.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "client/QueueGraph.h"
#include "client/WaitingCalls.h"
#include "tests/client/QueueBarFixture.h"
#include "ui/controls/gxCheckListBox.h"
#include "ui/controls/gxLabel.h"

namespace barstest {
namespace {

class QueueBarModel : public BarsFixture {};

TDateTime Minutes(double M) {
  return M / (24 * 60);
}

// "<Q>" bodies against a bar that waits 2 calls with an average of 00:00:45: what each sets, what it
// leaves, and whether the total bar follows.
TEST_F(QueueBarModel, QueueValuesTable) {
  struct Case {
    const char16_t* Text;
    Integer Waiting, Abandoned, DTMF, Offered;
    const char16_t* Average;
    Integer NewPoints;    // history points added to the bar
    Integer TotalWaiting; // the total bar's count afterwards (2 + the other bar's 1 before)
    Integer TotalOffered;
  };
  const Case kCases[] = {
      // waiting count only: history and waiting, counters and average untouched
      {u"7,5", 5, 0, 0, 0, u"00:00:45", 1, 6, 0},
      // a full message with the same waiting count: counters and average, no point
      {u"7,2,3,1,10,0,\"00:01:30.250\"", 2, 3, 1, 10, u"00:01:30", 0, 3, 10},
      // "#" keeps the average
      {u"7,2,3,1,10,0,#", 2, 3, 1, 10, u"00:00:45", 0, 3, 10},
      // an average that does not convert keeps the old one
      {u"7,2,3,1,10,0,soon", 2, 3, 1, 10, u"00:00:45", 0, 3, 10},
      // five or six fields: the counters are set, the missing average fails, the totals still follow
      {u"7,4,3,1,10", 4, 3, 1, 10, u"00:00:45", 1, 5, 10},
      {u"7,4,3,1,10,0", 4, 3, 1, 10, u"00:00:45", 1, 5, 10},
      // a waiting count that is no number changes nothing
      {u"7,x,3,1,10,0,#", 2, 0, 0, 0, u"00:00:45", 0, 3, 0},
      // an abandoned count that is no number: the waiting count stays changed and counted
      {u"7,6,x,1,10,0,#", 6, 0, 0, 0, u"00:00:45", 1, 7, 0},
      // a queue without a bar
      {u"99,5,3,1,10,0,#", 2, 0, 0, 0, u"00:00:45", 0, 3, 0},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << StringToUTF8(C.Text));
    Form->FQueueRecList->Clear();
    Form->CreateToTalBar();
    TQueueRec* bar = AddBar(7, u"Sales", 2);
    AddBar(8, u"Support", 1);
    bar->AverageWaitTime = EncodeTime(0, 0, 45, 0);
    TQueueRec* total = Form->FQueueRecList->GetQueueWithID(TotalBarID);
    Form->FQueueRecList->UpdateTotals();
    ASSERT_EQ(total->CurrentWaiting(), 3);

    Form->SetValues(C.Text);
    EXPECT_EQ(bar->CurrentWaiting(), C.Waiting);
    EXPECT_EQ(bar->aWaitingLabel->Caption(), IntToStr(C.Waiting));
    EXPECT_EQ(bar->Abandoned, C.Abandoned);
    EXPECT_EQ(bar->DTMFExits, C.DTMF);
    EXPECT_EQ(bar->Handled, C.Offered);
    EXPECT_EQ(FormatDateTime(u"hh:nn:ss", bar->AverageWaitTime), String(C.Average));
    EXPECT_EQ(bar->FQueueHis->Count(), C.NewPoints);
    if (C.NewPoints) {
      EXPECT_EQ(bar->FQueueHis->Items(0)->FWaiting, C.Waiting);
    }
    EXPECT_EQ(total->CurrentWaiting(), C.TotalWaiting);
    EXPECT_EQ(total->Handled, C.TotalOffered);
    EXPECT_EQ(total->Abandoned, C.Abandoned);
  }
}

// The total bar sums every other bar, takes the earliest waiting call that is not 0, adds a point with
// the sum and keeps no DTMF exits or average of its own; without a total bar nothing is summed.
TEST_F(QueueBarModel, TotalsSumEveryQueue) {
  TQueueRec* a = AddBar(1, u"A", 3);
  TQueueRec* b = AddBar(2, u"B", 4);
  TQueueRec* c = AddBar(3, u"C", 0);
  Form->FQueueRecList->UpdateTotals(); // no total bar yet: nothing to do, nothing breaks
  Form->CreateToTalBar();
  TQueueRec* total = Form->FQueueRecList->GetQueueWithID(TotalBarID);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->Name(), u"Total");
  EXPECT_TRUE(total->ChangeMember);
  a->Handled = 10, a->Abandoned = 2, a->DTMFExits = 1;
  b->Handled = 5, b->Abandoned = 1, b->DTMFExits = 4;
  a->OldestRecTimeStamp = Now() - Minutes(3);
  b->OldestRecTimeStamp = 0;
  c->OldestRecTimeStamp = Now() - Minutes(5);
  Form->FQueueRecList->UpdateTotals();
  EXPECT_EQ(total->CurrentWaiting(), 7);
  EXPECT_EQ(total->Handled, 15);
  EXPECT_EQ(total->Abandoned, 3);
  EXPECT_EQ(total->DTMFExits, 0);
  EXPECT_EQ(total->AverageWaitTime, 0);
  EXPECT_EQ(total->OldestRecTimeStamp, c->OldestRecTimeStamp);
  ASSERT_EQ(total->FQueueHis->Count(), 1);
  EXPECT_EQ(total->FQueueHis->Items(0)->FWaiting, 7);
  c->OldestRecTimeStamp = 0, a->OldestRecTimeStamp = 0;
  Form->FQueueRecList->UpdateTotals();
  EXPECT_EQ(total->OldestRecTimeStamp, 0);

  // The total bar shows only with its setting, and is made again after the list was cleared.
  EXPECT_FALSE(total->Visible());
  Form->FQueueRecList->Clear();
  Form->FSettings.FTotalBarCheck = true;
  Form->CreateToTalBar();
  total = Form->FQueueRecList->GetQueueWithID(TotalBarID);
  ASSERT_NE(total, nullptr);
  EXPECT_TRUE(total->Visible());
  EXPECT_EQ(total->Top(), 1 + 10500);
}

// The total follows queues that come and go with "<QUEUELINE>", and sums beyond the counters' range stop
// at the limit instead of wrapping.
TEST_F(QueueBarModel, TotalsFollowQueuesThatComeAndGo) {
  Form->CreateToTalBar();
  TQueueRec* total = Form->FQueueRecList->GetQueueWithID(TotalBarID);
  ASSERT_NE(total, nullptr);
  Form->LoadQueueLine(u"5,Sales,3,0");
  EXPECT_EQ(total->CurrentWaiting(), 3);
  Form->LoadQueueLine(u"6,Support,4,0");
  EXPECT_EQ(total->CurrentWaiting(), 7);
  Form->SetValues(u"5,3,2147483647,0,2147483647,0,#");
  Form->SetValues(u"6,4,5,0,10,0,#");
  EXPECT_EQ(total->Handled, 2147483647);
  EXPECT_EQ(total->Abandoned, 2147483647);
  Form->LoadQueueLine(u"5,Sales,3,1");
  EXPECT_EQ(total->CurrentWaiting(), 4);
  EXPECT_EQ(total->Handled, 10);
  EXPECT_EQ(total->Abandoned, 5);
}

// "<QUEUELINE>": a new bar starts hidden below everything with its name and count; a second line for
// the same queue keeps both; a delete flag removes it; faulty lines make no bar.
TEST_F(QueueBarModel, QueueLines) {
  XBarHeight = 120;
  Form->LoadQueueLine(u"5,Sales,3,0");
  Form->LoadQueueLine(u"6,Support desk,0,0");
  TQueueRec* sales = Form->FQueueRecList->GetQueueWithID(5);
  ASSERT_NE(sales, nullptr);
  EXPECT_FALSE(sales->Visible());
  EXPECT_EQ(sales->Parent(), Form->ScrollBox);
  EXPECT_EQ(sales->Name(), u"Sales");
  EXPECT_EQ(sales->CurrentWaiting(), 3);
  EXPECT_EQ(sales->Top(), 1 * 500 + 10000);
  EXPECT_EQ(sales->Height(), 120);
  EXPECT_EQ(sales->Tag(), 1);
  EXPECT_TRUE(sales->ShowHint());
  EXPECT_EQ(Form->FQueueRecList->GetQueueWithID(6)->Name(), u"Support desk");

  Form->LoadQueueLine(u"5,Renamed,9,0");
  EXPECT_EQ(sales->Name(), u"Sales");
  EXPECT_EQ(sales->CurrentWaiting(), 3);
  EXPECT_EQ(sales->Tag(), 2);

  for (const char16_t* faulty : {u"", u"x,Bad,0,0", u"9,Bad,x,0", u"9,Short"}) {
    Form->LoadQueueLine(faulty);
    EXPECT_EQ(Form->FQueueRecList->Count(), 2) << StringToUTF8(faulty);
  }
  Form->LoadQueueLine(u"5,Sales,3,1");
  EXPECT_EQ(Form->FQueueRecList->GetQueueWithID(5), nullptr);
  EXPECT_EQ(Form->FQueueRecList->Count(), 1);
  Form->LoadQueueLine(u"77,Gone,0,1"); // deleting a queue without a bar
  EXPECT_EQ(Form->FQueueRecList->Count(), 1);
}

// Every bar alive has a group id of its own, also after deletions (the waiting-calls window groups by
// it), and the first bar after a clear starts again at 0.
TEST_F(QueueBarModel, GroupIdsStayDistinctAfterDeletions) {
  for (Integer id : {1, 2, 3})
    AddBar(id, u"Q" + IntToStr(id));
  Form->LoadQueueLine(u"2,Q2,0,1");
  AddBar(4, u"Q4");
  AddBar(5, u"Q5");
  Form->LoadQueueLine(u"1,Q1,0,1");
  AddBar(6, u"Q6");
  std::set<Integer> ids;
  for (Integer i = 0; i < Form->FQueueRecList->Count(); ++i)
    ids.insert(Form->FQueueRecList->Items(i)->FGroupID);
  EXPECT_EQ(static_cast<Integer>(ids.size()), Form->FQueueRecList->Count());
  Form->FQueueRecList->Clear();
  EXPECT_EQ(AddBar(9, u"Q9")->FGroupID, 0);
}

// The day reset zeroes offered, abandoned and DTMF exits, so the handled column (offered - abandoned -
// DTMF exits) reads 0 and not minus the exits.
TEST_F(QueueBarModel, DayResetClearsEveryCounter) {
  TQueueRec* bar = AddBar(1, u"Sales");
  Form->SetValues(u"1,0,3,2,10,0,#");
  bar->RefreshInformationElements();
  EXPECT_EQ(bar->aDoneLabel->Caption(), u"5");
  EXPECT_EQ(bar->aAbandonedLabel->Caption(), u"3 - 2");
  Form->FQueueRecList->ResetCounters();
  EXPECT_EQ(bar->Handled, 0);
  EXPECT_EQ(bar->Abandoned, 0);
  EXPECT_EQ(bar->DTMFExits, 0);
  bar->RefreshInformationElements();
  EXPECT_EQ(bar->aHandledLabel->Caption(), u"0");
  EXPECT_EQ(bar->aDoneLabel->Caption(), u"0");
  EXPECT_EQ(bar->aAbandonedLabel->Caption(), u"0");
}

// Points carry the newest point's values forward; a point more than 30 minutes old (server time) leaves
// a history when a point is added to that same history, one exactly 30 minutes old stays.
TEST_F(QueueBarModel, HistoryKeepsThirtyMinutes) {
  aDeltaTime = Minutes(60); // the server runs an hour behind: ages are taken on its clock
  TQueueHisList history;
  TQueueHisList idle;
  THisRec* first = history.Add();
  first->FLoggedon = 4;
  idle.Add()->FWaiting = 1;
  EXPECT_NEAR(first->FTime, Now() - Minutes(60), 1e-9);
  AdvanceSeconds(60);
  THisRec* second = history.Add();
  EXPECT_EQ(second->FLoggedon, 4);
  second->FWaiting = 7;
  EXPECT_EQ(history.MaxValue(), 7);

  struct Step {
    Integer AdvanceSeconds;
    Integer Count; // points after one more Add
  };
  const Step kSteps[] = {
      {29 * 60 - 1, 3}, // the first point is 29:59 old
      {1, 4},           // exactly 30:00: kept
      {1, 4},           // 30:01: the first goes, the new one comes
      {60 * 60, 1},     // an hour later only the new point is left
  };
  for (const Step& S : kSteps) {
    AdvanceSeconds(S.AdvanceSeconds);
    THisRec* added = history.Add();
    EXPECT_EQ(history.Count(), S.Count);
    EXPECT_EQ(history.Items(history.Count() - 1), added);
    EXPECT_EQ(added->FWaiting, 7);
  }
  EXPECT_EQ(history.MaxValue(), 7);
  EXPECT_EQ(idle.Count(), 1); // no new point, no drop
  history.Clear();
  EXPECT_EQ(history.MaxValue(), 0);
}

// Whatever the rate of updates, a history holds about a point a second: adding a point settles the
// newest one into the point before it when both fall into one second. Server time set back drops the
// points of its future and keeps their values. Counts worked by hand from the steps' times.
TEST_F(QueueBarModel, HistoryHoldsAboutAPointASecond) {
  TQueueHisList history;
  struct Step {
    const char* What;
    Integer Every, Updates; // milliseconds between updates, how many
    Integer Count;          // points afterwards
    Integer Newest;         // the newest point's waiting count
  };
  // The updates set the waiting count to their number, counting on from the last step.
  const Step kSteps[] = {
      // points at 0, 1 s ... 119 s, and the newest at 119.9 s, not settled yet
      {"ten a second for two minutes", 100, 1200, 121, 1200},
      // ten more seconds at 120 s ... 129 s; the newest at 129.75 s
      {"four a second for ten seconds", 250, 40, 131, 1240},
      // 129.75 s settles into 129 s; then 130 s, 131.5 s ... 143.5 s
      {"one every 1.5 seconds", 1500, 10, 140, 1250},
  };
  Integer value = 0;
  for (const Step& S : kSteps) {
    SCOPED_TRACE(S.What);
    for (Integer u = 0; u < S.Updates; ++u) {
      history.Add()->FWaiting = ++value;
      Clock.Advance(S.Every);
    }
    EXPECT_EQ(history.Count(), S.Count);
    EXPECT_EQ(history.Items(history.Count() - 1)->FWaiting, S.Newest);
  }
  // The server's time goes back a minute, to 85 s after the first point: the 54 points after that are
  // from its future (86 s to 143.5 s).
  aDeltaTime = Minutes(1);
  history.Add()->FLoggedon = 3;
  EXPECT_EQ(history.Count(), 140 - 54 + 1);
  EXPECT_EQ(history.Items(history.Count() - 1)->FWaiting, 1250);
  EXPECT_EQ(history.Items(history.Count() - 1)->FLoggedon, 3);
}

// A history kept for hours holds its last 30 minutes in order, however often its points have come and
// gone and whatever it held before: a point a second, then moments of four points where the waiting line
// turns at each (more than a point a second, none settled), then a point a second again. A point's agents
// count is its second, counting on from phase to phase. The counts are worked by hand: the points of the
// 1,801 seconds up to the last one (601 of the first phase and 1,200 moments of four after the second).
TEST_F(QueueBarModel, HistoryKeepsItsLastThirtyMinutesInOrderForHours) {
  TQueueHisList history;
  struct Phase {
    const char* What;
    Integer Seconds, PerMoment;
    Integer Count;
  };
  const Phase kPhases[] = {
      {"two hours of a point a second", 2 * 3600, 1, 1801},
      {"twenty minutes of four points a moment", 20 * 60, 4, 601 + 4 * 1200},
      {"thirty-one minutes of a point a second", 31 * 60, 1, 1801},
  };
  struct TAdded {
    Integer Second, Waiting;
  };
  std::vector<TAdded> added;
  Integer second = 0;
  for (const Phase& P : kPhases) {
    SCOPED_TRACE(P.What);
    for (Integer s = 0; s < P.Seconds; ++s, ++second) {
      for (Integer m = 0; m < P.PerMoment; ++m) {
        const Integer waiting = P.PerMoment > 1 && m % 2 == 0 ? 9 : 0;
        THisRec* point = history.Add();
        point->FLoggedon = second;
        point->FWaiting = waiting;
        added.push_back({second, waiting});
      }
      AdvanceSeconds(1);
    }
    ASSERT_EQ(history.Count(), P.Count);
    const std::size_t first = added.size() - static_cast<std::size_t>(P.Count);
    EXPECT_EQ(added[first].Second, second - 1 - 1800);
    for (Integer i = 0; i < history.Count(); ++i) {
      const THisRec* point = history.Items(i);
      const TAdded& expected = added[first + static_cast<std::size_t>(i)];
      ASSERT_EQ(point->FLoggedon, expected.Second) << i;
      ASSERT_EQ(point->FWaiting, expected.Waiting) << i;
    }
  }
}

// Points of one moment (the updates of one message) stay apart where a line turns at them, so the graph
// keeps drawing them; those a line passes straight through, and any beyond four of one moment, settle
// into the point before. Each step adds a point at its moment and sets its waiting count; the counts are
// the points after the next step's point is added (the newest is settled only then).
TEST_F(QueueBarModel, PointsOfOneMomentStayWhereTheLineTurns) {
  TQueueHisList history;
  struct Step {
    Integer AdvanceMs;
    Integer Waiting;
    Integer Count; // points once this step's point is added
  };
  const Step kSteps[] = {
      {0, 4, 1},    {1000, 2, 2}, // a new second
      {0, 3, 3},                  // the same moment as 2
      {0, 5, 4},                  // 2 turns between 4 and 3: stays
      {0, 1, 4},                  // 3 lies between 2 and 5: settled, 5 in its place
      {0, 6, 5},                  // 5 turns between 2 and 1: stays
      {0, 0, 6},                  // 1 turns: stays; the moment holds 2, 5, 1 and 6
      {1000, 0, 6},               // 6 turns too, but its moment holds four points: settled
  };
  for (const Step& S : kSteps) {
    Clock.Advance(S.AdvanceMs);
    history.Add()->FWaiting = S.Waiting;
    EXPECT_EQ(history.Count(), S.Count) << S.Waiting;
  }
}

// A bar that goes (deleted by its queue line or with the whole list) is no longer the clicked bar nor
// attached to a view-page item, so "Hide" after a disconnect touches nothing.
TEST_F(QueueBarModel, FreedBarsAreForgotten) {
  TQueueRec* sales = AddBar(1, u"Sales");
  TQueueRec* support = AddBar(2, u"Support");
  Form->QueueListBox = New<TgxCheckListBox>(Form);
  for (TQueueRec* bar : {sales, support}) {
    TgxCheckListBoxItem* item = Form->QueueListBox->Items()->Add();
    item->SetText(bar->Name());
    item->SetItemObject(bar);
  }
  Form->OnButtonMouseDown(sales, mbRight, TShiftState(), 5, 5);
  EXPECT_EQ(Form->FClickedBar, sales);
  Form->LoadQueueLine(u"1,Sales,0,1");
  EXPECT_EQ(Form->FClickedBar, nullptr);
  EXPECT_EQ(Form->QueueListBox->Items()->Items(0)->ItemObject(), nullptr);
  EXPECT_EQ(Form->QueueListBox->Items()->Items(1)->ItemObject(), support);

  Form->OnButtonMouseDown(support, mbRight, TShiftState(), 5, 5);
  Form->FQueueRecList->Clear();
  EXPECT_EQ(Form->FClickedBar, nullptr);
  EXPECT_EQ(Form->QueueListBox->Items()->Items(1)->ItemObject(), nullptr);
  Form->Hide1Click(nullptr);
  EXPECT_TRUE(Form->FSettings.FHiddenList.empty());
}

// What a queue line's bar shows and holds, but for what its queue line sets (its id, name and place).
std::vector<std::string> Look(TQueueRec* Bar) {
  auto rect = [](const TRect& R) {
    return std::to_string(R.Left) + "," + std::to_string(R.Top) + " " + std::to_string(R.Width()) + "x" +
           std::to_string(R.Height());
  };
  std::vector<std::string> look = {
      std::string("area ") + (Bar->Parent() == WallboardForm->ScrollBox ? "yes" : "no"),
      "shown " + std::to_string(Bar->Visible()) + " align " + std::to_string(Bar->Align()),
      "size " + std::to_string(Bar->Width()) + "x" + std::to_string(Bar->Height()),
      "color " + std::to_string(Bar->Color()) + " components " + std::to_string(Bar->ComponentCount()),
      "counters " + std::to_string(Bar->Handled) + " " + std::to_string(Bar->Abandoned) + " " +
          std::to_string(Bar->DTMFExits) + " " + std::to_string(Bar->CurrentWaiting()) + " " +
          std::to_string(Bar->AverageWaitTime) + " " + std::to_string(Bar->ChangeMember),
      "history " + std::to_string(Bar->FQueueHis->Count()) + " calls " +
          std::to_string(Bar->QRecList->Count()) + " rows " +
          std::to_string(Bar->AgentRows().size() + Bar->SpareRows().size()),
      "stale " + std::to_string(Bar->ViewStale()) + std::to_string(Bar->FInformationDirty),
      "graph " + std::to_string(Bar->FGraphImage->Width()) + " " +
          std::to_string(Bar->FGraphImage->Visible())};
  for (TBarLabel* label :
       {Bar->aWaitingLabel, Bar->aHandledLabel, Bar->aDoneLabel, Bar->aAbandonedLabel, Bar->aLongestTimeLabel,
        Bar->aLongestCaptionLabel, Bar->aAverageWaitingLabel, Bar->aAverageCaptionLabel})
    look.push_back("label '" + StringToUTF8(label->Caption()) + "' " + rect(label->BoundsRect()) + " " +
                   std::to_string(label->Font()->Color()));
  look.push_back("name " + rect(Bar->aNameCaption->BoundsRect()));
  return look;
}

// A bar that leaves the list, by its queue line or with the whole list, may be given out again: the next
// queue lines' bars then show and hold what a new bar does (no agent row, counter, label text or place,
// colour, history or call of the bar it was), and the bars area holds only the bars of the list.
TEST_F(QueueBarModel, BarsGivenOutAgainAreAsNew) {
  for (bool wholeList : {false, true}) {
    SCOPED_TRACE(wholeList ? "whole list" : "queue line");
    Form->FQueueRecList->Clear();
    FQMemberList->Clear();
    std::set<TQueueRec*> made;
    for (Integer i = 0; i < Form->FQueueRecList->Count(); ++i)
      made.insert(Form->FQueueRecList->Items(i));
    TQueueRec* used = AddBar(5, u"Sales", 3);
    made.insert(used);
    PutAgent(u"Anna", {u"201"}, kStateFree, {5});
    PutAgent(u"Bert", {u"202"}, kStateBusyIn, {5});
    Form->SetValues(u"5,4,3,1,10,0,\"00:01:30.250\"");
    Form->AddToQueue(u"5,c1,\"12-14-2026 08:59:00.000\",Caller,0123,,0");
    used->ChangeMember = true;
    used->SetColor(clYellow);
    Form->ShowLines();
    used->RefreshInformationElements();
    used->FInformationDirty = true;
    ASSERT_FALSE(used->AgentRows().empty());
    if (wholeList)
      Form->FQueueRecList->Clear();
    else
      Form->LoadQueueLine(u"5,Sales,3,1");
    EXPECT_EQ(Form->ScrollBox->ControlCount(), Form->FQueueRecList->Count());

    // Bars are asked for until a new one comes; every one before it was given out again.
    std::vector<TQueueRec*> again;
    TQueueRec* fresh = nullptr;
    for (Integer q = 10; !fresh; ++q) {
      TQueueRec* bar = AddBar(q, u"Sales", 3);
      if (made.insert(bar).second)
        fresh = bar;
      else
        again.push_back(bar);
    }
    ASSERT_NE(std::find(again.begin(), again.end(), used), again.end());
    for (TQueueRec* bar : again)
      EXPECT_EQ(Look(bar), Look(fresh)) << bar->QueueID;
    EXPECT_EQ(Form->ScrollBox->ControlCount(), Form->FQueueRecList->Count());
  }
}

} // namespace
} // namespace barstest
