// What a faulty or hostile queue server can send through the dispatcher: values at and beyond the
// counters' range, hundreds of queues at once, greetings after the login, agents in hundreds of queues
// and counter messages for endless unknown extensions. Each case must cost the window what it changes,
// draw within the graph and keep the sums in range.
#include <functional>
#include <vector>

#include "client/Login.h"
#include "client/QueueGraph.h"
#include "platform/forms/Graphics.h"
#include "platform/runtime/Owned.h"
#include "tests/client/QueueBarFixture.h"
#include "ui/controls/gxLabel.h"

namespace barstest {
namespace {

class DispatcherLimits : public BarsFixture {
 protected:
  void Dispatch(const String& Message, Integer Source = 0) { Form->HandOver(Message, Source, false); }
  TCountingScrollBox* Area() { return static_cast<TCountingScrollBox*>(Form->ScrollBox); }
  // "<U>" record of an agent in queues 1 to Queues.
  static String AgentRecord(Integer Agent, Integer State, Integer Queues) {
    String queues;
    for (Integer q = 1; q <= Queues; ++q)
      queues += (q > 1 ? u"," : u"") + IntToStr(q);
    return u"<U>" + IntToStr(200 + Agent) + u",Agent " + IntToStr(100 + Agent) + u",," +
           (State == kStateFree ? u"0" : u"1") + u"," + IntToStr(State) + u",0,,\"" + queues + u"\"~~";
  }
};

// The graph of a bar as its refresh lays it out: the rows of the grid colour at the middle column, and
// the rows where the waiting calls' red line shows.
struct TGraphSeen {
  Integer Height = 0;
  std::vector<Integer> GridRows, RedRows;
};

TGraphSeen SeeGraph(TQueueRec* Bar) {
  TGraphSeen seen;
  TOwned<TBitmap> picture = MakeOwned<TBitmap>();
  Bar->FGraphImage->Render(picture.get());
  seen.Height = picture->Height();
  const Integer w = picture->Width();
  for (Integer y = 0; y < seen.Height; ++y) {
    // Rows 0 and Height - 1 are the frame.
    if (y > 0 && y < seen.Height - 1 && ColorToRGB(picture->Canvas()->Pixels(w / 2, y)) == 0xD8D8D8)
      seen.GridRows.push_back(y);
    for (Integer x = 1; x < w - 1; ++x)
      if (ColorToRGB(picture->Canvas()->Pixels(x, y)) == 0x0000FF) {
        seen.RedRows.push_back(y);
        break;
      }
  }
  return seen;
}

// Waiting counts, counters and totals from the edges of the counters' range, and below 0. Whatever the
// value, the graph has a grid line at most every 3 pixels (the freeze drew one per unit), a value below 0
// stands on the base line, and the handled column and the total bar hold their figures without wrapping.
// Expected texts worked by hand: handled = offered - abandoned - DTMF exits, in 64 bits.
TEST_F(DispatcherLimits, ValuesAtTheLimitsDrawAndSumWithinRange) {
  struct Case {
    const char* What;
    std::vector<const char16_t*> Messages; // after "<QUEUELINE>" of queues 1 (Big) and 2 (Small)
    Integer Waiting;                       // bar 1
    const char16_t* Done;                  // bar 1's handled column
    Integer TotalWaiting, TotalOffered, TotalAbandoned;
    bool RedAtBase; // the red line only on the bottom rows (the waiting count at or below 0)
  };
  const Case kCases[] = {
      {"two billion waiting, then the bars shown",
       {u"<Q>,1,2000000000", u"<SHOWLINES>"},
       2000000000,
       u"0",
       2000000001,
       0,
       0,
       false},
      {"the largest count", {u"<Q>,1,2147483647,0,0,0,0,#"}, 2147483647, u"0", 2147483647, 0, 0, false},
      {"a count below 0", {u"<Q>,1,-5,0,0,0,0,#"}, -5, u"0", -4, 0, 0, true},
      {"the smallest count",
       {u"<Q>,1,-2147483648,0,0,0,0,#"},
       -2147483647 - 1,
       u"0",
       -2147483647,
       0,
       0,
       true},
      {"counters at both ends",
       {u"<Q>,1,3,2147483647,2147483647,-2147483648,0,#", u"<Q>,2,1,5,0,10,0,#"},
       3,
       u"-6442450942",
       4,
       -2147483647 - 1 + 10,
       2147483647,
       false},
      {"sums beyond the range stop at its end",
       {u"<Q>,1,2147483647,2147483647,0,2147483647,0,#", u"<Q>,2,2147483647,2147483647,0,2147483647,0,#"},
       2147483647,
       u"0",
       2147483647,
       2147483647,
       2147483647,
       false},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    Form->FQueueRecList->Clear();
    Form->CreateToTalBar();
    Dispatch(u"<QUEUELINE>1,Big,0,0");
    Dispatch(u"<QUEUELINE>2,Small,1,0");
    TQueueRec* bar = Form->FQueueRecList->GetQueueWithID(1);
    ASSERT_NE(bar, nullptr);
    bar->Show();
    bar->SetWidth(1400);
    for (const char16_t* message : C.Messages)
      Dispatch(message);
    AdvanceSeconds(30);
    bar->Show();
    bar->RefreshInformationElements();
    EXPECT_EQ(bar->CurrentWaiting(), C.Waiting);
    EXPECT_EQ(bar->aDoneLabel->Caption(), String(C.Done));
    TQueueRec* total = Form->FQueueRecList->GetQueueWithID(TotalBarID);
    EXPECT_EQ(total->CurrentWaiting(), C.TotalWaiting);
    EXPECT_EQ(total->Handled, C.TotalOffered);
    EXPECT_EQ(total->Abandoned, C.TotalAbandoned);

    const TGraphSeen seen = SeeGraph(bar);
    ASSERT_EQ(seen.Height, 94);
    for (size_t i = 1; i < seen.GridRows.size(); ++i)
      EXPECT_GE(seen.GridRows[i] - seen.GridRows[i - 1], 3) << "grid rows " << seen.GridRows[i - 1];
    ASSERT_FALSE(seen.RedRows.empty());
    if (C.RedAtBase) {
      EXPECT_GE(seen.RedRows.front(), 94 - 6);
    } else {
      EXPECT_LT(seen.RedRows.front(), 94 / 2);
    }
  }
}

// Adding, showing, hiding, growing and freeing N bars: the bars area is aligned once per batch (once per
// new bar while loading, once for the whole "<SHOWLINES>"; a scroll bar coming or going may add one),
// not once per change of every bar.
TEST_F(DispatcherLimits, BarsAreAlignedOncePerBatch) {
  constexpr Integer kBars = 300;
  Form->Show();
  Application->ProcessMessages();
  FViewMemberType = 1;
  struct Step {
    const char* What;
    std::function<void()> Run;
    Int64 MostAligns;
  };
  const Step kSteps[] = {
      {"loading the queue lines",
       [&] {
         for (Integer q = 1; q <= kBars; ++q)
           Dispatch(u"<QUEUELINE>" + IntToStr(q) + u",Queue " + IntToStr(q) + u",0,0");
       },
       kBars + 3},
      {"showing them", [&] { Dispatch(u"<SHOWLINES>"); }, 3},
      {"hiding every other one",
       [&] {
         for (Integer q = 2; q <= kBars; q += 2)
           Form->FSettings.FHiddenList.push_back(IntToStr(q));
         Form->ShowLines();
       },
       3},
      {"agent rows that make every shown bar taller",
       [&] {
         String records;
         for (Integer a = 0; a < 6; ++a)
           records += AgentRecord(a, kStateFree, kBars);
         Dispatch(records);
         Form->FQueueRecList->RefreshGraphs();
       },
       3},
      {"freeing them all", [&] { Form->FQueueRecList->Clear(); }, 3},
  };
  for (const Step& S : kSteps) {
    SCOPED_TRACE(S.What);
    const Int64 before = Area()->Aligns;
    S.Run();
    EXPECT_LE(Area()->Aligns - before, S.MostAligns);
  }
}

// Only the first greeting of a connection logs in or updates: a repeated one, or one with another major
// version, is ignored; the optional check runs once per connection and at most once an hour on the
// clock; a refused login asks again without a second check; a new connection's first greeting of
// another major version runs the mandatory check. Columns: logins sent, checks run (! = mandatory),
// ends, in total after each step.
TEST_F(DispatcherLimits, OnlyTheFirstGreetingOfAConnectionCounts) {
  Form->FSettings.FSaveLogin = true;
  Form->FSettings.FLastLoginName = u"wall";
  Form->FSettings.FLastUserPass = u"016";
  Form->FLogin = new TLoginExchange(Form->FSettings, u"8.0.0.1");
  std::vector<String> sent, checks;
  int ends = 0;
  Form->FLogin->OnSend = [&](const String& M) {
    sent.push_back(M);
    return true;
  };
  Form->FLogin->OnUpdateCheck = [&](const String& V, bool Forced) {
    checks.push_back((Forced ? u"!" : u"") + V);
  };
  Form->FLogin->OnEndProgram = [&] { ++ends; };
  Form->FLogin->OnLoginDialog = [](TLoginPrompt& P) {
    P.UserName = u"wall";
    P.Password = u"secret";
    return true;
  };
  struct Step {
    Integer Source;
    Integer AdvanceMinutes;
    const char16_t* Message;
    size_t Sent;
    std::vector<const char16_t*> Checks;
    int Ends;
  };
  const Step kSteps[] = {
      {1, 0, u"HELLO8.0.0.1", 1, {u"8.0.0.1"}, 0},
      {1, 0, u"HELLO8.0.0.1", 1, {u"8.0.0.1"}, 0},
      {1, 1, u"HELLO9.0.0.0", 1, {u"8.0.0.1"}, 0},
      {1, 0, u"HELLO", 1, {u"8.0.0.1"}, 0},
      {2, 10, u"HELLO8.0.0.1", 2, {u"8.0.0.1"}, 0},
      {2, 0, u"HELLO8.0.0.1", 2, {u"8.0.0.1"}, 0},
      {3, 50, u"HELLO8.0.0.2", 3, {u"8.0.0.1", u"8.0.0.2"}, 0},
      {3, 0, u"<NOLOGINALLOWED>", 4, {u"8.0.0.1", u"8.0.0.2"}, 0},
      {3, 0, u"HELLO9.0.0.0", 4, {u"8.0.0.1", u"8.0.0.2"}, 0},
      {4, 1, u"HELLO9.0.0.0", 4, {u"8.0.0.1", u"8.0.0.2", u"!9.0.0.0"}, 1},
  };
  for (const Step& S : kSteps) {
    SCOPED_TRACE(StringToUTF8(S.Message) + " from " + std::to_string(S.Source));
    AdvanceSeconds(S.AdvanceMinutes * 60);
    Dispatch(S.Message, S.Source);
    EXPECT_EQ(sent.size(), S.Sent);
    std::vector<String> expected(S.Checks.begin(), S.Checks.end());
    EXPECT_EQ(checks, expected);
    EXPECT_EQ(ends, S.Ends);
  }
}

// Agents listed in every one of 500 queues, 1,000 records of their states: each record costs what it
// touches (its queues before and after, a point per bar), and the bars' histories keep at most a point
// a second. The availability each bar records follows the records.
TEST_F(DispatcherLimits, AgentRecordsCostWhatTheyTouch) {
  constexpr Integer kQueues = 500, kAgents = 20, kRecords = 1000;
  FViewMemberType = 1;
  // The bars stay hidden: what is measured is the model, not the drawing of 500 bars.
  for (Integer q = 1; q <= kQueues; ++q)
    Dispatch(u"<QUEUELINE>" + IntToStr(q) + u",Queue " + IntToStr(q) + u",0,0");
  for (Integer a = 0; a < kAgents; ++a)
    Dispatch(AgentRecord(a, kStateBusyIn, kQueues));
  const Int64 examined = FQMemberList->Examined();
  const Integer kStates[] = {kStateFree, kStateOffline, kStateBusyIn, 3};
  for (Integer r = 0; r < kRecords; ++r) {
    Clock.Advance(100);
    Dispatch(AgentRecord(r % kAgents, kStates[(r / kAgents) % 4], kQueues));
  }
  // The records change states only: each looks at its agent's queues twice and each bar once.
  EXPECT_LE(FQMemberList->Examined() - examined, Int64(4) * kRecords * kQueues);
  // The last round (the 50th) set every agent offline: no one is available. The histories hold the
  // first moment's first point, then at most a point a second over the 100 s of the records.
  for (Integer q : {1, 250, 500}) {
    TQueueRec* bar = Form->FQueueRecList->GetQueueWithID(q);
    ASSERT_NE(bar, nullptr);
    EXPECT_LE(bar->FQueueHis->Count(), 1 + 101) << q;
    EXPECT_EQ(bar->FQueueHis->Items(bar->FQueueHis->Count() - 1)->FLoggedon, 0) << q;
    EXPECT_EQ(bar->AvailableCount(), 0) << q;
  }
  TQueueRec* first = Form->FQueueRecList->GetQueueWithID(1);
  Dispatch(AgentRecord(3, kStateFree, kQueues));
  EXPECT_EQ(first->FQueueHis->Items(first->FQueueHis->Count() - 1)->FLoggedon, 1);
  // The agents put nothing of their own on the bars area: only the bars are there.
  EXPECT_EQ(Form->ScrollBox->ControlCount(), Form->FQueueRecList->Count());
}

// Counter messages for extensions no agent has make agents that only hold counters, up to a bound;
// past it they are dropped. Those agents get no row in any bar, and the known agents' counters still
// count.
TEST_F(DispatcherLimits, CountersForUnknownExtensionsAreBounded) {
  FViewMemberType = 0;
  TQueueRec* bar = AddBar(5, u"Sales");
  Dispatch(u"<U>201,Ann,,0,0,0,,5~~");
  for (Integer e = 0; e < 5000; ++e) {
    Dispatch(u"<H>5," + IntToStr(10000 + e) + u",1,0");
    if (e % 2) Dispatch(u"<MISSED>5,0," + IntToStr(20000 + e));
  }
  EXPECT_EQ(FQMemberList->Count(), 1 + TQMemberList::kCountersOnlyLimit);
  EXPECT_EQ(FQMemberList->CountersOnlyAgents(), TQMemberList::kCountersOnlyLimit);
  Dispatch(u"<H>5,201,7,2");
  Dispatch(u"<MISSED>5,0,201");
  const TQMember* ann = FQMemberList->GetFromName(u"Ann", false);
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->FQueueCounterList.Items(0)->FHandled, 7);
  EXPECT_EQ(ann->FQueueCounterList.Items(0)->FMissed, 3);
  bar->RefreshInformationElements();
  ASSERT_EQ(bar->AgentRows().size(), 1u);
  EXPECT_EQ(bar->AgentRows()[0].Member, ann);
}

} // namespace
} // namespace barstest
