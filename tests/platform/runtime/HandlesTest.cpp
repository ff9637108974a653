#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/runtime/Handles.h"

namespace {

using kxhandle::Add;
using kxhandle::Find;
using kxhandle::Remove;
using kxhandle::SlotOf;

constexpr THandleKind kMenu = THandleKind::hkMenu;
constexpr THandleKind kKey = THandleKind::hkRegKey;

void* Value(std::uintptr_t V) {
  return reinterpret_cast<void*>(V);
}

TEST(HandlesTest, AFreedHandleStaysRefusedWhenItsSlotServesANewObject) {
  int first = 1, second = 2;
  void* old = Add(kMenu, &first);
  ASSERT_EQ(Find(old, kMenu), &first);
  EXPECT_EQ(Remove(old, kMenu), &first);
  void* fresh = Add(kMenu, &second);
  ASSERT_EQ(SlotOf(fresh), SlotOf(old)); // the slot is taken again at once
  EXPECT_NE(fresh, old);
  EXPECT_EQ(Find(old, kMenu), nullptr);
  EXPECT_EQ(Remove(old, kMenu), nullptr); // a second free does not free the new object
  EXPECT_EQ(Find(fresh, kMenu), &second);
  EXPECT_EQ(Remove(fresh, kMenu), &second);
}

TEST(HandlesTest, AHandleOfOneKindIsRefusedWhereAnotherIsWanted) {
  int obj = 0;
  void* h = Add(kMenu, &obj);
  EXPECT_EQ(Find(h, kKey), nullptr);
  EXPECT_EQ(Remove(h, kKey), nullptr);
  EXPECT_EQ(Find(h, kMenu), &obj); // the wrong-kind free left it alone
  Remove(h, kMenu);
}

TEST(HandlesTest, ValuesThatAreNoHandlesAreRefusedAndNeverHandedOut) {
  int obj = 0;
  std::vector<void*> made;
  for (int i = 0; i < 64; ++i)
    made.push_back(Add(kKey, &obj));
  const std::uintptr_t windowLike = (std::uintptr_t{4321} << 32) | (7 << 4);
  const std::uintptr_t others[] = {0,           ~std::uintptr_t{0}, // INVALID_HANDLE_VALUE
                                   0x80000001u,
                                   0x80000002u, // the predefined registry roots
                                   1,
                                   31, // system colour brushes
                                   0xFFFF,      windowLike,         reinterpret_cast<std::uintptr_t>(&obj)};
  for (std::uintptr_t v : others) {
    SCOPED_TRACE(v);
    EXPECT_EQ(Find(Value(v), kKey), nullptr);
    EXPECT_EQ(Remove(Value(v), kKey), nullptr);
    for (void* h : made)
      EXPECT_NE(h, Value(v));
  }
  // A made-up generation of a live slot.
  EXPECT_EQ(Find(Value(reinterpret_cast<std::uintptr_t>(made[0]) ^ (std::uintptr_t{1} << 30)), kKey),
            nullptr);
  for (void* h : made)
    EXPECT_EQ(Remove(h, kKey), &obj);
}

// Threads add, find and free at once; each must only ever see its own objects through its handles, and
// a handle it freed must stay refused while the others keep taking slots.
TEST(HandlesTest, ThreadsAddingFindingAndFreeingSeeOnlyTheirOwnObjects) {
  constexpr int kThreads = 4, kRounds = 5000;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      int objs[8];
      void* stale = nullptr;
      for (int r = 0; r < kRounds; ++r) {
        void* hs[8];
        for (int k = 0; k < 8; ++k)
          hs[k] = Add(t % 2 ? kMenu : kKey, &objs[k]);
        for (int k = 0; k < 8; ++k)
          if (Find(hs[k], t % 2 ? kMenu : kKey) != &objs[k]) ++wrong;
        if (stale && Find(stale, t % 2 ? kMenu : kKey)) ++wrong;
        for (int k = 0; k < 8; ++k)
          if (Remove(hs[k], t % 2 ? kMenu : kKey) != &objs[k]) ++wrong;
        stale = hs[r % 8];
      }
    });
  for (auto& th : threads)
    th.join();
  EXPECT_EQ(wrong.load(), 0);
}

} // namespace
