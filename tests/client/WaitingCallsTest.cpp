// Waiting calls: the calls of a queue ("<+>" adds or updates, "<->" removes) and the waiting-calls window
// with its grouped rows, its icons, the red wait after 2 minutes and the 800 ms alternation of the start
// column, on the headless display with the fake clock.
#include <gtest/gtest.h>

#include "client/QueueForm.h"
#include "client/WaitingCalls.h"
#include "platform/forms/ComCtrlsListView.h"
#include "tests/client/QueueBarFixture.h"
#include "tests/support/GoldenImage.h"

using namespace dorvex;

namespace {

std::string U8(const String& S) {
  return StringToUTF8(S);
}

} // namespace

TEST(WaitingCallList, AddUpdatesDeleteRemovesAndTheOldestStartCounts) {
  TQRecList list;
  EXPECT_EQ(list.OldestRecord(), 0);
  TKvCall* a = list.Add(u"c1");
  a->FStartCall = 100.5;
  TKvCall* b = list.Add(u"c2");
  b->FStartCall = 100.25;
  EXPECT_EQ(list.Add(u"c1"), a); // the same id is the same call
  EXPECT_NE(list.Add(u"C1"), a); // ids are case-sensitive
  list.Delete(u"C1");
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.OldestRecord(), 100.25);
  EXPECT_FALSE(list.Delete(u"c9"));
  EXPECT_TRUE(list.Delete(u"c2"));
  EXPECT_FALSE(list.Delete(u"c2"));
  EXPECT_EQ(list.OldestRecord(), 100.5);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Calls(0), a);
}

TEST(WaitingCallRows, IconsByDeliveryAndVIP) {
  struct Case {
    const char16_t* DeliveredTo;
    bool VIP;
    Integer Image;
    bool Small;
  };
  const Case kCases[] = {
      {u"#12", false, kForwardedImage, true},
      {u"#12", true, kForwardedImage, true},
      {u"201", false, kDeliveredImage, false},
      {u"201", true, kVIPImage, true},
      {u"", true, kVIPImage, true},
      {u"", false, -1, true},
  };
  for (const Case& c : kCases) {
    bool small = false;
    EXPECT_EQ(TQueueForm::RowImage(c.DeliveredTo, c.VIP, small), c.Image)
        << StringToUTF8(c.DeliveredTo) << c.VIP;
    if (c.Image >= 0) {
      EXPECT_EQ(small, c.Small);
    }
  }
}

namespace {

class WaitingCallsTest : public barstest::BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    Sales = AddBar(5, u"Sales");
    Support = AddBar(7, u"Support");
  }
  void TearDown() override {
    if (Form && Form->VisibleQueue) {
      FreeObject(Form->VisibleQueue);
      Application->ProcessMessages();
    }
    BarsFixture::TearDown();
  }
  // The server's start text of a call that began Seconds ago (server time).
  static String StartedAgo(Integer Seconds) {
    return ServerDateTimeToStr(ServerNow() - Seconds / static_cast<double>(SecsPerDay));
  }
  TQueueForm* Open() {
    Sales->ShowQueueContent(Sales->aWaitingLabel);
    Application->ProcessMessages();
    return Form->VisibleQueue;
  }
  // The pixels of one cell of a row (column 0 .. 4) as the screen shows them.
  kxtest::RgbaImage Cell(TQueueForm* W, const String& CallID, Integer Column) {
    TListItem* item = W->GetCallIDItem(CallID, false);
    EXPECT_NE(item, nullptr);
    if (!item) return {};
    const TRect row = item->DisplayRect(drBounds);
    Integer left = row.Left;
    for (Integer i = 0; i < Column; ++i)
      left += W->ListView->Column(i)->Width();
    const TPoint p = W->ListView->ClientToScreen(TPoint(left, row.Top));
    return kxtest::ScreenImage(p.X, p.Y, p.X + W->ListView->Column(Column)->Width(), p.Y + row.Height());
  }
  static Integer RedPixels(const kxtest::RgbaImage& Image) {
    Integer n = 0;
    for (Integer y = 0; y < Image.Height; ++y)
      for (Integer x = 0; x < Image.Width; ++x) {
        const std::uint8_t* p = Image.At(x, y);
        if (p[0] > 160 && p[1] < 90 && p[2] < 90) ++n;
      }
    return n;
  }
  void Tick(Integer Ms) {
    Clock.Advance(Ms);
    Application->ProcessMessages();
  }

  TQueueRec* Sales = nullptr;
  TQueueRec* Support = nullptr;
};

} // namespace

TEST_F(WaitingCallsTest, AddAndRemoveKeepEachQueuesCalls) {
  const String t1 = StartedAgo(90), t2 = StartedAgo(30), t3 = StartedAgo(200);
  Form->AddToQueue(u"5,c1,\"" + t1 + u"\",\"Ann Smith\",0301,201");
  Form->AddToQueue(u" 5 ,c2,\"" + t2 + u"\",Bob,0302,,1");
  Form->AddToQueue(u"7,c3,\"" + t3 + u"\",Cy,0303,#9,0");
  Form->AddToQueue(u"9,c4,\"" + t3 + u"\",Di,0304,,1"); // no bar for queue 9
  ASSERT_EQ(Sales->QRecList->Count(), 2);
  ASSERT_EQ(Support->QRecList->Count(), 1);
  const TKvCall* c1 = Sales->QRecList->Calls(0);
  EXPECT_EQ(U8(c1->FCallID), "c1");
  EXPECT_EQ(U8(c1->FOriginationName), "Ann Smith");
  EXPECT_EQ(U8(c1->FOriginationNumber), "0301");
  EXPECT_EQ(U8(c1->FDeliveredTo), "201");
  EXPECT_FALSE(c1->IsVIP);
  EXPECT_EQ(U8(ServerDateTimeToStr(c1->FStartCall)), U8(t1));
  EXPECT_TRUE(Sales->QRecList->Calls(1)->IsVIP);
  EXPECT_FALSE(Support->QRecList->Calls(0)->IsVIP); // field 6 "0"
  EXPECT_EQ(U8(ServerDateTimeToStr(Sales->OldestRecTimeStamp)), U8(t1));
  EXPECT_EQ(U8(ServerDateTimeToStr(Support->OldestRecTimeStamp)), U8(t3));

  // A second "<+>" with the same id updates the call; one that stops early keeps what it read.
  Form->AddToQueue(u"5,c1,\"" + t1 + u"\",\"Ann Smith\",0301,#4,1");
  Form->AddToQueue(u"5,c5,\"" + t2 + u"\",Eve");
  ASSERT_EQ(Sales->QRecList->Count(), 3);
  EXPECT_EQ(U8(c1->FDeliveredTo), "#4");
  EXPECT_TRUE(c1->IsVIP);
  const TKvCall* c5 = Sales->QRecList->Calls(2);
  EXPECT_EQ(U8(c5->FOriginationName), "Eve");
  EXPECT_EQ(U8(c5->FOriginationNumber), "");
  EXPECT_FALSE(c5->IsVIP);

  // "<->": an unknown id changes no list; a known one leaves its bar and its oldest start follows.
  Form->RemoveFromQueue(u"c9");
  EXPECT_EQ(Sales->QRecList->Count(), 3);
  EXPECT_EQ(Support->QRecList->Count(), 1);
  Form->RemoveFromQueue(u"c1");
  EXPECT_EQ(Sales->QRecList->Count(), 2);
  EXPECT_EQ(U8(ServerDateTimeToStr(Sales->OldestRecTimeStamp)), U8(t2));
  Form->RemoveFromQueue(u"c3");
  EXPECT_EQ(Support->QRecList->Count(), 0);
  EXPECT_EQ(Support->OldestRecTimeStamp, 0);
}

TEST_F(WaitingCallsTest, WindowRowsFollowTheCallsAndOneWindowAtATime) {
  const String t1 = StartedAgo(90);
  Form->AddToQueue(u"5,c1,\"" + t1 + u"\",Ann,0301,201");
  Form->AddToQueue(u"7,c2,\"" + t1 + u"\",Bob,0302,,1");
  TQueueForm* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Showing());
  EXPECT_EQ(Open(), w); // a second click opens no other window
  Support->ShowQueueContent(Support->aWaitingLabel);
  Support->ShowContent();
  EXPECT_EQ(Form->VisibleQueue, w);

  // Loaded rows: one group per bar (its name, its own id), every call's row in its bar's group.
  ASSERT_EQ(w->ListView->Groups()->Count(), 2);
  ASSERT_EQ(w->ListView->Items()->Count(), 2);
  TListItem* r1 = w->GetCallIDItem(u"c1", false);
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->GroupID(), Sales->FGroupID);
  EXPECT_EQ(U8(w->ListView->Groups()->FindItemByGroupID(Sales->FGroupID)->Header()), "Sales");
  EXPECT_EQ(w->GetCallIDItem(u"c2", false)->GroupID(), Support->FGroupID);
  EXPECT_NE(Sales->FGroupID, Support->FGroupID);
  const char16_t* expected[] = {t1.c_str(), u"", u"0301", u"Ann", u"201", u"0"};
  for (Integer i = 0; i < kSubCount; ++i)
    EXPECT_EQ(U8(r1->SubItems()->Strings(i)), U8(expected[i])) << i;
  EXPECT_EQ(U8(w->GetCallIDItem(u"c2", false)->SubItems()->Strings(kSubVIP)), "-1");

  // "<+>" and "<->" while open change the rows directly.
  Form->AddToQueue(u"7,c3,\"" + t1 + u"\",Cy,0303,#1");
  Form->AddToQueue(u"5,c1,\"" + t1 + u"\",Ann,0399,202");
  EXPECT_EQ(w->ListView->Items()->Count(), 3);
  EXPECT_EQ(w->GetCallIDItem(u"c3", false)->GroupID(), Support->FGroupID);
  EXPECT_EQ(U8(r1->SubItems()->Strings(kSubNumber)), "0399");
  Form->RemoveFromQueue(u"c2");
  EXPECT_EQ(w->GetCallIDItem(u"c2", false), nullptr);
  EXPECT_EQ(w->ListView->Items()->Count(), 2);
}

TEST_F(WaitingCallsTest, ClosingFreesTheWindowAfterItsHandlerAndFreeingTheBarForgetsIt) {
  TQueueForm* w = Open();
  ASSERT_NE(w, nullptr);
  // The close handler asks for the window to be freed; it still stands when the handler returns.
  TCloseAction action = caHide;
  w->FormClose(w, action);
  EXPECT_EQ(action, caFree);
  EXPECT_EQ(Form->VisibleQueue, nullptr);
  Form->VisibleQueue = w;
  const Integer forms = Screen->CustomFormCount();
  w->Close();
  EXPECT_EQ(Form->VisibleQueue, nullptr);
  Application->ProcessMessages();
  EXPECT_EQ(Screen->CustomFormCount(), forms - 1);

  // A window open while its bar is freed goes with it.
  w = Open();
  ASSERT_NE(w, nullptr);
  Form->LoadQueueLine(u"5,Sales,0,1");
  Application->ProcessMessages();
  EXPECT_EQ(Form->VisibleQueue, nullptr);
  EXPECT_EQ(Screen->CustomFormCount(), forms - 1);
  Sales = nullptr;
}

TEST_F(WaitingCallsTest, WaitTurnsRedAfterTwoMinutesAndStartAlternatesWithDelivery) {
  const String atTwo = StartedAgo(120), pastTwo = StartedAgo(121);
  Form->AddToQueue(u"5,two,\"" + atTwo + u"\",Ann,0301,201");
  TQueueForm* w = Open();
  ASSERT_NE(w, nullptr);
  Form->AddToQueue(u"5,past,\"" + pastTwo + u"\",Bob,0302,");
  // A call that arrives while the window is open is drawn as one loaded with it.
  Form->AddToQueue(u"5,again,\"" + atTwo + u"\",Ann,0301,201");
  Application->ProcessMessages();
  w->Repaint();

  EXPECT_EQ(RedPixels(Cell(w, u"two", 2)), 0);
  EXPECT_GT(RedPixels(Cell(w, u"past", 2)), 10);
  bool longWait = true;
  TQueueForm::WaitTime(ServerNow() - 120.0 / SecsPerDay, longWait);
  EXPECT_FALSE(longWait);
  EXPECT_EQ(Cell(w, u"two", 1).Pixels, Cell(w, u"again", 1).Pixels);
  EXPECT_EQ(Cell(w, u"two", 2).Pixels, Cell(w, u"again", 2).Pixels);

  // Every 800 ms a call with a delivered-to text switches between "->" + delivered-to and its start;
  // one without keeps its start.
  const auto start = Cell(w, u"two", 1).Pixels;
  const auto plain = Cell(w, u"past", 1).Pixels;
  Tick(799);
  EXPECT_EQ(Cell(w, u"two", 1).Pixels, start);
  Tick(1);
  const auto delivered = Cell(w, u"two", 1).Pixels;
  EXPECT_NE(delivered, start);
  EXPECT_EQ(Cell(w, u"past", 1).Pixels, plain);
  Tick(800);
  EXPECT_EQ(Cell(w, u"two", 1).Pixels, start);
  Tick(800);
  EXPECT_EQ(Cell(w, u"two", 1).Pixels, delivered);
  // 2.4 s later the call of exactly two minutes is red too.
  EXPECT_GT(RedPixels(Cell(w, u"two", 2)), 10);
}

TEST_F(WaitingCallsTest, WindowLooksFinished) {
  Form->AddToQueue(u"5,s1,\"" + StartedAgo(135) + u"\",\"Ann Smith\",\"0301 55 21\",#12,0");
  Form->AddToQueue(u"5,s2,\"" + StartedAgo(47) + u"\",\"Bob Jones\",\"0302 77 34\",,1");
  Form->AddToQueue(u"7,p1,\"" + StartedAgo(62) + u"\",\"Cy Brown\",\"0303 12 09\",214");
  Form->AddToQueue(u"7,p2,\"" + StartedAgo(12) + u"\",\"Di Green\",\"0304 98 76\",");
  TQueueForm* w = Open();
  ASSERT_NE(w, nullptr);
  w->Repaint();
  Application->ProcessMessages();
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(w->Handle()), "waiting_calls.png"));
}
