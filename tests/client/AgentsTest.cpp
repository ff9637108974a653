// The agent list: "<U>" records, "<H>" and "<MISSED>" counters, look-ups and the availability rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/Agents.h"
#include "client/ClientState.h"
#include "common/Framing.h"
#include "platform/runtime/Encoding.h"
#include "tests/client/QueueBarFixture.h"

using namespace dorvex;

namespace {

std::string U8(const String& S) {
  return StringToUTF8(S);
}

String Join(const std::vector<String>& Items) {
  String text;
  for (const String& item : Items)
    text += (text.empty() ? u"" : u"|") + item;
  return text;
}

// One agent as a test expects it: name, extensions and queues joined by "|".
struct AgentView {
  const char16_t* Name;
  const char16_t* Extensions;
  Integer State;
  bool Temp;
  bool Free;
  const char16_t* Queues;
  const char16_t* Status;
};

void ExpectAgents(const TQMemberList& List, std::initializer_list<AgentView> Expected, const char* What) {
  ASSERT_EQ(List.Count(), static_cast<Integer>(Expected.size())) << What;
  Integer i = 0;
  for (const AgentView& e : Expected) {
    const TQMember* m = List.Items(i++);
    EXPECT_EQ(U8(m->FName), U8(e.Name)) << What;
    EXPECT_EQ(U8(Join(m->FExtensions)), U8(e.Extensions)) << What;
    EXPECT_EQ(m->FPauzeID, e.State) << What;
    EXPECT_EQ(m->FPauzeIsTemp, e.Temp) << What;
    EXPECT_EQ(m->FIsFree, e.Free) << What;
    EXPECT_EQ(U8(Join(m->FQueueIDList)), U8(e.Queues)) << What;
    EXPECT_EQ(U8(m->FStatusText), U8(e.Status)) << What;
  }
}

} // namespace

TEST(AgentRecords, MessagesIntoTheAgentList) {
  struct Case {
    const char* What;
    std::vector<const char16_t*> Messages;
    std::initializer_list<AgentView> Expected;
  };
  const Case kCases[] = {
      {"two records, each ending in ~~, sorted by name",
       {u"<U>\"201,202\",Zoe,,0,0,0,,\"5,7\"~~<U>301,adam,,1,-7,0,,5~~"},
       {{u"adam", u"301", -7, false, false, u"5", u"Busy-In"},
        {u"Zoe", u"201|202", 0, false, true, u"5|7", u"Free"}}},
      {"a record without a final ~~ is ignored",
       {u"<U>201,Zoe,,0,0,0,,5~~<U>301,Adam,,0,0,0,,5"},
       {{u"Zoe", u"201", 0, false, true, u"5", u"Free"}}},
      {"blank name, too few fields and a state that is no number are skipped; the next record stands",
       {u"<U>201, ,,0,0,0,,5~~<U>202,Bo,,0,0~~<U>203,Cy,,0,x,0,,5~~<U>204,Di,,0,-2,0,,5~~"},
       {{u"Di", u"204", -2, false, true, u"5", u"Timeout"}}},
      {"a later record for the same name replaces extensions and queues",
       {u"<U>\"201,202\",Zoe,,0,0,0,,\"5,7\"~~", u"<U>209,Zoe,,1,-6,1,,9~~"},
       {{u"Zoe", u"209", -6, true, false, u"9", u"Ringing"}}},
      {"names are case-sensitive keys",
       {u"<U>201,Zoe,,0,0,0,,5~~<U>202,zoe,,0,-5,0,,5~~"},
       {{u"Zoe", u"201", 0, false, true, u"5", u"Free"},
        {u"zoe", u"202", -5, false, true, u"5", u"Offline"}}},
      {"status texts of the fixed states and of a pause",
       {u"<U>1,A,,1,-1,0,x,5~~<U>2,B,,1,-3,0,x,5~~<U>3,C,,1,-4,0,x,5~~<U>4,D,,1,-8,0,x,5~~"
        u"<U>5,E,,1,-9,0,x,5~~<U>6,F,,1,-10,0,x,5~~<U>7,G,,1,-11,0,x,5~~<U>8,H,,1,3,1,Lunch break,5~~"},
       {{u"A", u"1", -1, false, false, u"5", u"DoNotDisturb"},
        {u"B", u"2", -3, false, false, u"5", u"Logging on"},
        {u"C", u"3", -4, false, false, u"5", u"Locked"},
        {u"D", u"4", -8, false, false, u"5", u"Busy-Out"},
        {u"E", u"5", -9, false, false, u"5", u"Busy-Out"},
        {u"F", u"6", -10, false, false, u"5", u"Busy-Out"},
        {u"G", u"7", -11, false, false, u"5", u"CTI Error"},
        {u"H", u"8", 3, true, false, u"5", u"Lunch break"}}},
  };
  for (const Case& c : kCases) {
    TQMemberList list;
    for (const char16_t* message : c.Messages)
      ApplyUserStatus(list, nullptr, message);
    ExpectAgents(list, c.Expected, c.What);
  }
}

TEST(AgentRecords, OneFaultyRecordRaisesAndChangesNothing) {
  struct Case {
    const char16_t* Record;
    const char* Message; // worked by hand from the conversion's text
  };
  const Case kCases[] = {
      {u"202,Bo,,0,0", "A member record needs 8 fields"},
      {u"203,Cy,,0,x,0,,5", "'x' is not a valid integer value"},
  };
  for (const Case& c : kCases) {
    TQMemberList list;
    std::vector<String> fields;
    try {
      ApplyUserRecord(list, c.Record, fields);
      ADD_FAILURE() << c.Message;
    } catch (EConvertError& E) {
      EXPECT_EQ(U8(E.Message()), c.Message);
    }
    EXPECT_EQ(list.Count(), 0) << c.Message;
  }
}

TEST(AgentRecords, GroupsFromFieldEightSetTheCountersOfTheFirstExtension) {
  TQMemberList list;
  // Two whole groups, then a partial one that is ignored; a group whose numbers do not convert
  // changes nothing and the next group still counts.
  ApplyUserStatus(list, nullptr, u"<U>\"201,202\",Zoe,,0,0,0,,\"5,7\",5,3,1,9,x,1,7,2,0,8,4~~");
  ASSERT_EQ(list.Count(), 1);
  TQueueCounterList& counters = list.Items(0)->FQueueCounterList;
  EXPECT_EQ(counters.Count(), 2);
  EXPECT_EQ(counters.GetCounter(5)->FHandled, 3);
  EXPECT_EQ(counters.GetCounter(5)->FMissed, 1);
  EXPECT_EQ(counters.GetCounter(7)->FHandled, 2);
  EXPECT_EQ(counters.GetCounter(7)->FMissed, 0);
  EXPECT_EQ(counters.Count(), 2); // 9 and 8 never made a counter
}

TEST(AgentRecords, HandledAndMissedCounters) {
  TQMemberList list;
  ApplyUserStatus(list, nullptr, u"<U>201,Zoe,,0,0,0,,5~~");
  TQMember* zoe = list.Items(0);

  // "<H>": replaces the counts; the extension is found without regard to case; an unknown extension
  // makes an agent without a name and without queues; an empty extension does nothing.
  ApplyHandledText(list, u"5,201,4,2");
  ApplyHandledText(list, u"5,201,6,3");
  EXPECT_EQ(zoe->FQueueCounterList.GetCounter(5)->FHandled, 6);
  EXPECT_EQ(zoe->FQueueCounterList.GetCounter(5)->FMissed, 3);
  ApplyHandledText(list, u"5,,9,9");
  ApplyHandledText(list, u"5,201,x,1"); // no number: nothing changes
  EXPECT_EQ(zoe->FQueueCounterList.GetCounter(5)->FHandled, 6);
  EXPECT_EQ(list.Count(), 1);
  ApplyHandledText(list, u"7,ABC,1,0");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetFromExtension(u"abc", false), list.Items(1));
  EXPECT_TRUE(list.Items(1)->FName.empty());
  EXPECT_TRUE(list.Items(1)->FQueueIDList.empty());

  // "<MISSED>": one more missed call for the first extension only, its agent made when missing.
  ApplyMissed(list, SplitCommaText(u"5,x,201;202"));
  EXPECT_EQ(zoe->FQueueCounterList.GetCounter(5)->FMissed, 4);
  EXPECT_EQ(list.GetFromExtension(u"202", false), nullptr);
  ApplyMissed(list, SplitCommaText(u"5,x,305;201"));
  ASSERT_NE(list.GetFromExtension(u"305", false), nullptr);
  EXPECT_EQ(list.GetFromExtension(u"305", false)->FQueueCounterList.GetCounter(5)->FMissed, 1);
  EXPECT_EQ(zoe->FQueueCounterList.GetCounter(5)->FMissed, 4);
}

TEST(AgentRecords, LookUpsSearchFromTheLastAgentAndSortIgnoresCase) {
  TQMemberList list;
  TQMember* first = list.GetFromName(u"b", true);
  first->SetExtension(u"100");
  TQMember* second = list.GetFromName(u"C", true);
  second->SetExtension(u"100");
  second->SetExtension(u"100"); // already there: not added twice
  EXPECT_EQ(second->FExtensions.size(), 1u);
  EXPECT_EQ(list.GetFromExtension(u"100", false), second);
  EXPECT_EQ(list.GetFromName(u"c", false), nullptr);
  list.GetFromName(u"a", true);
  list.Sort();
  EXPECT_EQ(U8(list.Items(0)->FName + list.Items(1)->FName + list.Items(2)->FName), "abC");
  EXPECT_EQ(list.Items(0)->Extension(), u"");
}

TEST(AgentAvailability, StatesThatCountForTheirQueues) {
  struct Case {
    Integer State;
    bool Temp;
    bool Counts;
  };
  const Case kCases[] = {
      {0, false, true},   {-2, false, true},  {-6, false, true},   {-7, false, true}, {-8, false, true},
      {-9, false, true},  {-10, false, true}, {-1, true, false},   {-3, true, false}, {-4, true, false},
      {-5, false, false}, {-5, true, false},  {-11, false, false}, {-11, true, true}, {3, false, false},
      {3, true, true},    {-12, true, true},
  };
  for (const Case& c : kCases) {
    TQMemberList list;
    FQMemberList = &list;
    TQMember* member = list.GetFromName(u"A", true);
    member->FPauzeID = c.State;
    member->FPauzeIsTemp = c.Temp;
    member->FQueueIDList = {u"5", u"7"};
    TQMember* other = list.GetFromName(u"B", true); // free, but in another queue
    other->FQueueIDList = {u"8"};
    EXPECT_EQ(AvailableCountFor(5), c.Counts ? 1 : 0) << "state " << c.State << " temp " << c.Temp;
    EXPECT_EQ(AvailableCountFor(8), 1);
    FQMemberList = nullptr;
  }
  EXPECT_EQ(AvailableCountFor(5), 0); // no list
}

namespace {

class AgentBarsTest : public barstest::BarsFixture {};

} // namespace

TEST_F(AgentBarsTest, EveryRecordGivesEveryBarAHistoryPointWithItsAvailableAgents) {
  TQueueRec* sales = AddBar(5, u"Sales");
  TQueueRec* support = AddBar(7, u"Support");
  const Integer salesPoints = sales->FQueueHis->GetCount();
  const Integer supportPoints = support->FQueueHis->GetCount();
  // Two records: after the first, Sales has one available agent; after the second (-10, busy
  // outgoing) two; Support none.
  Form->SetUserStatus(u"<U>201,Ann,,0,0,0,,5~~<U>202,Bob,,1,-10,0,,\"5,7\"~~<U>203,,,0,0,0,,5~~");
  ASSERT_EQ(sales->FQueueHis->GetCount(), salesPoints + 2);
  EXPECT_EQ(sales->FQueueHis->Get(salesPoints)->FLoggedon, 1);
  EXPECT_EQ(sales->FQueueHis->Get(salesPoints + 1)->FLoggedon, 2);
  ASSERT_EQ(support->FQueueHis->GetCount(), supportPoints + 2);
  EXPECT_EQ(support->FQueueHis->Get(supportPoints + 1)->FLoggedon, 1);
  Form->SetUserStatus(u"<U>202,Bob,,1,-5,0,,\"5,7\"~~");
  EXPECT_EQ(sales->FQueueHis->Get(sales->FQueueHis->GetCount() - 1)->FLoggedon, 1);
  EXPECT_EQ(support->FQueueHis->Get(support->FQueueHis->GetCount() - 1)->FLoggedon, 0);
  // "<H>" and "<MISSED>" through the window reach the same agents.
  Form->SetUserHandled(u"5,202,7,1");
  Form->UpdateMissed(u"5,0,202;201");
  EXPECT_EQ(FQMemberList->GetFromName(u"Bob", false)->FQueueCounterList.GetCounter(5)->FMissed, 2);
  // A bar given another queue's id counts that queue's agents from the next record on.
  support->QueueID = 9;
  Form->SetUserStatus(u"<U>204,Cy,,0,0,0,,9~~");
  EXPECT_EQ(support->FQueueHis->Get(support->FQueueHis->GetCount() - 1)->FLoggedon, 1);
}

// With the logged-on agents of each queue shown, a record redraws at once the bars of the agent's queues
// before and after it: an agent leaving a queue leaves its bar, a new name takes its place in name order
// (also behind an agent that a counter message appended), and a changed state shows in every bar of the
// agent. Each row: the names from the top, the status texts in the same order.
TEST_F(AgentBarsTest, RecordsRedrawTheBarsOfTheAgentsOldAndNewQueues) {
  FViewMemberType = 1;
  TQueueRec* sales = AddBar(5, u"Sales");
  TQueueRec* support = AddBar(7, u"Support");
  auto rows = [](TQueueRec* Bar) {
    std::vector<const TQueueRec::TAgentRow*> shown;
    for (const TQueueRec::TAgentRow& row : Bar->AgentRows())
      shown.push_back(&row);
    std::sort(shown.begin(), shown.end(),
              [](const auto* A, const auto* B) { return A->View->RowTop() < B->View->RowTop(); });
    String names, states;
    for (const auto* row : shown) {
      names += (names.empty() ? u"" : u"|") + row->View->NameText();
      states += (states.empty() ? u"" : u"|") + row->View->StatusText();
    }
    return U8(names + u" / " + states);
  };
  struct Step {
    const char16_t* Message;
    const char* Sales;
    const char* Support;
  };
  const Step kSteps[] = {
      {u"<U>201,Ann,,0,0,0,,5~~<U>202,Bob,,1,-7,0,,\"5,7\"~~", "Ann|Bob / Free|Busy-In", "Bob / Busy-In"},
      {u"<U>201,Ann,,0,0,0,,7~~", "Bob / Busy-In", "Ann|Bob / Free|Busy-In"},
      {u"<U>202,Bob,,1,3,1,Lunch,\"5,7\"~~", "Bob / Lunch", "Ann|Bob / Free|Lunch"},
      {u"<U>203,Abe,,0,0,0,,\"7,5\"~~", "Abe|Bob / Free|Lunch", "Abe|Ann|Bob / Free|Free|Lunch"},
      {u"<U>202,Bob,,1,-5,0,,\"5,7\"~~", "Abe / Free", "Abe|Ann / Free|Free"},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(U8(step.Message));
    if (step.Message == kSteps[3].Message) Form->SetUserHandled(u"7,299,1,0"); // appends a nameless agent
    Form->SetUserStatus(step.Message);
    EXPECT_EQ(rows(sales), step.Sales);
    EXPECT_EQ(rows(support), step.Support);
  }
}

// Agents put nothing on the bars area (no picture of their own): only the bars are there.
TEST_F(AgentBarsTest, AgentsPutNothingOnTheBarsArea) {
  TQMemberList list;
  ApplyUserStatus(list, Form->FQueueRecList, u"<U>201,Ann,,0,0,0,,5~~<U>202,Bob,,1,-7,0,,5~~");
  ApplyHandledText(list, u"5,299,1,0");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(Form->ScrollBox->ControlCount(), 0);
}
