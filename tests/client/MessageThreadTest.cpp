// The wallboard's message queue when the server sends faster than the screen follows.
#include <gtest/gtest.h>

#include <vector>

#include "client/MessageThread.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/WaitUntil.h"

using namespace dorvex;

namespace {

struct TOffer {
  String Text;
  Integer Source = 1;
  bool DayChanged = false;
};

// What the main thread was handed: text, source, and "+" for a day change.
String Handed(const String& Text, Integer Source, bool DayChanged) {
  return Text + u"|" + IntToStr(Source) + (DayChanged ? u"+" : u"");
}

// A full queue takes an update only in place of the older updates it makes redundant, and hands
// everything else over as it came: queue lines, calls and the day change are never lost.
TEST(MessageThread, AFullQueueCoalescesOnlyRedundantUpdates) {
  struct Case {
    const char* Name;
    std::vector<TOffer> Queued; // the last ones in a queue filled up with queue lines
    std::vector<TOffer> Offered;
    std::vector<bool> Taken;
    std::vector<String> Handed; // in order, the filling left out
  };
  const String avg = u"<Q>,1,1,0,0,3,0,\"00:00:20.000\"";
  const Case cases[] = {
      {"what replaces nothing waits",
       {{u"<Q>,2,7"}},
       {{u"<+>1,c1,\"01-07-2024 14:03:09.045\",A,1,,0"}, {u"<Q>,1,5"}, {u"<QUEUELINE>9,Q,0,0"}},
       {false, false, false},
       {u"<Q>,2,7|1"}},
      {"the newest values of a queue take the place of the older ones",
       {{u"<Q>,1,1,0,0,3,0,#"}, {u"<Q>,2,7"}, {u"<Q>,1,2,0,0,3,0,#"}},
       {{u"<Q>,1,3,0,0,4,0,#"}},
       {true},
       {u"<Q>,2,7|1", u"<Q>,1,3,0,0,4,0,#|1"}},
      {"an update keeps the older ones that set more",
       {{avg}, {u"<Q>,1,2,0,0,3,0,#"}},
       {{u"<Q>,1,3,0,0,3,0,#"}, {u"<Q>,1,4"}},
       {true, false},
       {avg + u"|1", u"<Q>,1,3,0,0,3,0,#|1"}},
      {"another connection's update stays", {{u"<Q>,1,1", 2}}, {{u"<Q>,1,2", 1}}, {false}, {u"<Q>,1,1|2"}},
      {"an agent's newest record takes the place of the older one",
       {{u"<U>201,Anna,,1,-7,0,Busy,1,1,3,0~~"}, {u"<U>202,Ben,,1,0,0,Free,1~~"}},
       {{u"<U>201, Anna ,,0,0,0,Free,1,1,4,0~~"}, {u"<U>201,Anna,,0,0,0,Free,\"1,2\",2,1,0~~"}},
       {true, false},
       {u"<U>202,Ben,,1,0,0,Free,1~~|1", u"<U>201, Anna ,,0,0,0,Free,1,1,4,0~~|1"}},
      {"the day change goes to the message after a replaced one",
       {{u"<Q>,1,1", 1, true}, {u"<EMPTY>"}, {u"<Q>,2,1", 1, true}},
       {{u"<Q>,2,2"}, {u"<Q>,1,2"}},
       {true, true},
       {u"<EMPTY>|1+", u"<Q>,2,2|1+", u"<Q>,1,2|1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<String> handed;
    TOwned<TMessageThread> thread(
        New<TMessageThread>([&](const String& Text, Integer Source, bool DayChanged) {
          if (!StartsStr(u"<QUEUELINE>", Text)) handed.push_back(Handed(Text, Source, DayChanged));
        }));
    for (Integer i = static_cast<Integer>(c.Queued.size()); i < kMaxQueuedMessages; ++i)
      ASSERT_TRUE(thread->OfferMessage(u"<QUEUELINE>" + IntToStr(i) + u",Q,0,0", 1));
    for (const TOffer& o : c.Queued)
      ASSERT_TRUE(thread->OfferMessage(o.Text, o.Source, o.DayChanged));
    for (std::size_t i = 0; i < c.Offered.size(); ++i)
      EXPECT_EQ(thread->OfferMessage(c.Offered[i].Text, c.Offered[i].Source, c.Offered[i].DayChanged),
                c.Taken[i])
          << StringToUTF8(c.Offered[i].Text);
    EXPECT_LE(thread->Count(), kMaxQueuedMessages);
    // What the server's side does not wait for: the queue takes it whatever it holds.
    thread->AddMessage(u"<DISCONNECTED>", 1);
    thread->Resume();
    ASSERT_TRUE(kxtest::WaitUntil([&] {
      while (CheckSynchronize(20)) {
      }
      return thread->Idle();
    }));
    std::vector<String> expected = c.Handed;
    expected.push_back(u"<DISCONNECTED>|1");
    EXPECT_EQ(handed, expected);
  }
}

// What is queued goes over to the main thread in one hand-over, in order. What the dispatcher queues
// meanwhile comes with the next one, a dispatch that fails keeps none after it from theirs, and a stop
// hands over nothing more.
TEST(MessageThread, WhatIsQueuedGoesOverInOneHandOver) {
  enum TAct { aNothing, aQueue, aFail, aStop };
  struct Case {
    const char* Name;
    TAct AtSecond; // what the dispatch of the second message does
    std::vector<String> First, All;
  };
  const Case cases[] = {
      {"in order", aNothing, {u"<A>", u"<B>", u"<C>"}, {u"<A>", u"<B>", u"<C>"}},
      {"queued by the dispatcher", aQueue, {u"<A>", u"<B>", u"<C>"}, {u"<A>", u"<B>", u"<C>", u"<ADDED>"}},
      {"a failing dispatch", aFail, {u"<A>", u"<B>", u"<C>"}, {u"<A>", u"<B>", u"<C>"}},
      {"stopped", aStop, {u"<A>", u"<B>"}, {u"<A>", u"<B>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<String> handed;
    TMessageThread* raw = nullptr;
    TOwned<TMessageThread> thread(New<TMessageThread>([&](const String& Text, Integer, bool) {
      handed.push_back(Text);
      if (Text != u"<B>") return;
      if (c.AtSecond == aQueue) raw->AddMessage(u"<ADDED>");
      if (c.AtSecond == aFail) throw Exception(u"the dispatch fails");
      if (c.AtSecond == aStop) raw->Stop();
    }));
    raw = thread.get();
    for (const char16_t* text : {u"<A>", u"<B>", u"<C>"})
      ASSERT_TRUE(thread->OfferMessage(text));
    thread->Resume();
    ASSERT_TRUE(kxtest::WaitUntil([] { return CheckSynchronize(); }));
    EXPECT_EQ(handed, c.First);
    ASSERT_TRUE(kxtest::WaitUntil([&] {
      while (CheckSynchronize(20)) {
      }
      return thread->Idle();
    }));
    EXPECT_EQ(handed, c.All);
  }
}

} // namespace
