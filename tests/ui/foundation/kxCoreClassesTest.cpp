/*
 * Checks the basic containers and helpers: pointer and object lists, sorting, string comparison
 * and hashing, CRC-32, linked objects and free notification. Plain integers cast to pointers serve
 * as list and sort items, since only their values are compared and nothing is dereferenced.
 * Ownership is followed through a class that counts its own destructions. Several tests run as one
 * sequence on a single object, so a check often depends on the state left by the calls before it.
 */
#include "ui/foundation/kxCoreClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

class TCounted : public TObject {
  KX_CLASS(TCounted, TObject)
 public:
  static inline int Freed = 0;
  // Counting here, not at the calls to Free, shows when a list destroys an item by itself. The
  // counter is static, so a test sets it to zero first.
  void Destroy() override {
    ++Freed;
    Inherited::Destroy();
  }
};

TEST(kxCoreClasses, FastListGrowthAndBounds) {
  TkxFastList* L = New<TkxFastList>(0);
  std::vector<Integer> Capacities;
  for (int I = 0; I < 300; ++I) {
    // Stores I + 1 so that no item is null; the values run from 1 to 300.
    L->Add(reinterpret_cast<Pointer>(static_cast<NativeInt>(I + 1)));
    // Notes a capacity only when it changes. Growth is by 16 up to 32, by 32 up to 160, then by
    // half: 160 + 80 = 240, 240 + 120 = 360.
    if (Capacities.empty() || Capacities.back() != L->Capacity()) Capacities.push_back(L->Capacity());
  }
  EXPECT_EQ((std::vector<Integer>{16, 32, 64, 96, 128, 160, 240, 360}), Capacities);

  struct Case {
    const char* Name;
    std::function<void()> Call;
    const char16_t* Message;
  };
  // Each call must fail without changing the list, as later rows count on 300 items. In "move bad
  // new" both indexes are out of range and the message names 400, so the new index is checked
  // first. Capacity 10 is refused because it is below the count.
  const Case kCases[] = {
      {"insert past the end", [&] { L->Insert(L->Count() + 1, nullptr); }, u"List index out of bounds (301)"},
      {"delete", [&] { L->Delete(-1); }, u"List index out of bounds (-1)"},
      {"move bad new", [&] { L->Move(500, 400); }, u"List index out of bounds (400)"},
      {"move bad current", [&] { L->Move(500, 0); }, u"List index out of bounds (500)"},
      {"capacity", [&] { L->SetCapacity(10); }, u"List capacity out of bounds (10)"},
      {"count", [&] { L->SetCount(-1); }, u"List count out of bounds (-1)"},
      {"items", [&] { L->Items(300); }, u"List index out of bounds (300)"},
  };
  for (const Case& C : kCases) {
    try {
      C.Call();
      // Records the failure without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << C.Name << ": no error";
    } catch (EListError& E) {
      EXPECT_TRUE(E.Message() == C.Message) << C.Name;
    }
  }
  L->Insert(L->Count(), nullptr); // at Count: appends
  EXPECT_EQ(301, L->Count());
  // Slots 2 and 3 held the values 3 and 4 before the cut, so growing again shows that old contents
  // do not come back.
  L->SetCount(2);
  L->SetCount(4);
  EXPECT_EQ(nullptr, L->Items(3)); // new slots are zero
  // The list 1, 2, null, null becomes 2, 1, null, null.
  L->Move(0, 1);
  EXPECT_EQ(reinterpret_cast<Pointer>(2), L->Items(0));
  // A second 2 at index 4 makes the search direction matter: from the end it gives 4, from the
  // start 0.
  L->Add(reinterpret_cast<Pointer>(2));
  EXPECT_EQ(4, L->IndexOf(reinterpret_cast<Pointer>(2), ldFromEnd));
  EXPECT_EQ(0, L->IndexOf(reinterpret_cast<Pointer>(2)));
  L->Clear();
  EXPECT_EQ(0, L->Capacity());
  L->Free();
}

TEST(kxCoreClasses, ObjectListOwnership) {
  TCounted::Freed = 0;
  TkxFastObjectList* L = New<TkxFastObjectList>(true);
  TCounted* A = New<TCounted>();
  TCounted* B = New<TCounted>();
  L->Add(A);
  L->Add(B);
  L->Add(New<TCounted>());
  // Extract hands the object back alive, so the test must free A itself at the end; Remove below
  // destroys B.
  EXPECT_EQ(A, L->Extract(A));
  EXPECT_EQ(0, TCounted::Freed);
  L->Remove(B);
  EXPECT_EQ(1, TCounted::Freed);
  // Shrinking an owning list destroys the items cut off, here the third object.
  L->SetCount(0);
  EXPECT_EQ(2, TCounted::Freed);
  L->Free();
  A->Free();
}

Integer CompareInts(Pointer A, Pointer B) {
  NativeInt X = reinterpret_cast<NativeInt>(A), Y = reinterpret_cast<NativeInt>(B);
  // Compares instead of subtracting, because a difference of two NativeInt values may not fit in
  // an Integer.
  return X < Y ? -1 : (X > Y ? 1 : 0);
}

TEST(kxCoreClasses, QuickSortOrdersAndStaysInsideTheArray) {
  // A fixed seed gives the same data on each run.
  std::mt19937 Rng(7);
  for (Integer N : {0, 1, 2, 3, 34, 35, 36, 37, 100, 1000, 5000}) {
    std::vector<Pointer> V(static_cast<std::size_t>(N));
    for (auto& P : V)
      P = reinterpret_cast<Pointer>(static_cast<NativeInt>(Rng() % 50));
    std::vector<Pointer> Expected = V;
    std::sort(Expected.begin(), Expected.end(), [](Pointer A, Pointer B) { return CompareInts(A, B) < 0; });
    // Equal items are identical pointer values, so the result matches std::sort even if equal
    // items change places.
    kxInternalQuickSortList(V.data(), N, &CompareInts);
    EXPECT_EQ(Expected, V) << N;
  }
  // Many equal items: every scan stops at once, the sort ends.
  std::vector<Pointer> Same(200, reinterpret_cast<Pointer>(5));
  kxQuickSortList(Same.data(), 200, TkxListSortCompare(&CompareInts), false);
  EXPECT_EQ(200, std::count(Same.begin(), Same.end(), reinterpret_cast<Pointer>(5)));

  // A callback that is no consistent order (always "less") must not take the sort out of the array;
  // AddressSanitizer reports it if it does.
  std::vector<Pointer> Items(300);
  for (std::size_t I = 0; I < Items.size(); ++I)
    Items[I] = reinterpret_cast<Pointer>(static_cast<NativeInt>(I));
  kxInternalQuickSortList(Items.data(), 300,
                          TkxListSortCompare([](Pointer, Pointer) -> Integer { return -1; }));
  // The order after such a callback is arbitrary; sorting again shows that no item was lost or
  // doubled.
  std::sort(Items.begin(), Items.end());
  for (std::size_t I = 0; I < Items.size(); ++I)
    EXPECT_EQ(reinterpret_cast<Pointer>(static_cast<NativeInt>(I)), Items[I]);
}

TEST(kxCoreClasses, ComparerAndHash) {
  TkxOrdinalIStringComparer* C = TkxIStringComparer::Ordinal();
  // Case is ignored: by plain code units 'a' (97) would come after 'A' (65) and the result would
  // be positive.
  EXPECT_LT(C->Compare(u"abc", u"ABD"), 0);
  EXPECT_TRUE(C->Equals(u"abc", u"ABC"));
  EXPECT_LT(C->Compare(u"ab", u"abc"), 0);
  EXPECT_EQ(0, C->Compare(u"\u00C9t\u00E9", u"\u00E9T\u00C9"));
  EXPECT_EQ(C->GetHashCode(u"Hello"), C->GetHashCode(u"hELLO"));
  // Two accumulators of (h x 33) xor unit, joined with the multiplier.
  Cardinal H1 = (5381u * 33u) ^ u'a', H2 = (5381u * 33u) ^ u'b';
  H1 = (H1 * 33u) ^ u'c';
  EXPECT_EQ(static_cast<Integer>(H1 + H2 * 1566083941u), GetHashCodeOfString(u"abc"));
}

TEST(kxCoreClasses, CRC32) {
  EXPECT_EQ(0x352441C2u, kxCRC32("abc", 3));
  EXPECT_EQ(0u, kxCRC32("", 0));
  EXPECT_EQ(0xCBF43926u, kxCRC32("123456789", 9));
  // With a start value passed in, the result is the raw running value, which the next call
  // continues from; the caller inverts it once at the end. The short form does both steps itself.
  Cardinal Running = kxCRC32("1234", 4, 0xFFFFFFFFu);
  EXPECT_EQ(0xCBF43926u, ~kxCRC32("56789", 5, Running));
}

TEST(kxCoreClasses, DoublyLinkedList) {
  TgxDoublyLinkedObjectList* L = New<TgxDoublyLinkedObjectList>();
  TgxDoublyLinkedObject* A = L->Add();
  TgxDoublyLinkedObject* B = L->Add();
  TgxDoublyLinkedObject* C = L->Add();
  EXPECT_EQ(3, L->Count());
  // Extract joins the neighbours A and C but leaves B alive, so the test frees B.
  L->Extract(B);
  EXPECT_EQ(C, A->Next());
  EXPECT_EQ(A, C->Prev());
  EXPECT_EQ(A, B->Prev()); // the extracted object keeps its own links
  B->Free();
  L->Delete(A);
  EXPECT_EQ(C, L->First());
  EXPECT_EQ(C, L->Last());
  L->Free();
}

TEST(kxCoreClasses, FreeNotificatorAndOwnedAssign) {
  TgxFreeNotificator* N = New<TgxFreeNotificator>(nullptr);
  TComponent* Watched = New<TComponent>(nullptr);
  TComponent* Seen = nullptr;
  N->OnFreeNotification = [&](TComponent* C) { Seen = C; };
  N->AddSender(Watched);
  N->AddSender(nullptr);
  // After Free only the address may be compared; neither pointer may be followed any more.
  TComponent* Expected = Watched;
  Watched->Free();
  EXPECT_EQ(Expected, Seen);
  N->Free();

  TgxOwnedPersistent* P = New<TgxOwnedPersistent>(nullptr);
  TPersistent* Foreign = New<TPersistent>();
  // The refused Assign leaves both objects with the test, which frees them.
  EXPECT_THROW(P->Assign(Foreign), EConvertError);
  Foreign->Free();
  P->Free();
}

} // namespace
