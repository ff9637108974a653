#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/Lists.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"

namespace {

// Counts how many of its kind are alive.
class TTracked : public TObject {
  KX_CLASS(TTracked, TObject)
 public:
  static inline int Alive = 0;
  void Create() { ++Alive; }
  void Destroy() override {
    --Alive;
    Inherited::Destroy();
  }
};

std::vector<Pointer> Items(TList* L) {
  std::vector<Pointer> Result;
  for (Integer I = 0; I < L->Count(); ++I)
    Result.push_back(L->Items(I));
  return Result;
}

TEST(ListsList, EditsSortsAndIndexErrors) {
  int V[5] = {};
  TOwned<TList> L = MakeOwned<TList>();
  for (int& X : V)
    L->Add(&X);
  L->Delete(0);
  L->Insert(0, nullptr);
  EXPECT_EQ(L->Remove(&V[2]), 2);
  EXPECT_EQ(L->Remove(&V[2]), -1);
  EXPECT_EQ(L->Extract(&V[4]), &V[4]);
  EXPECT_EQ(Items(L.get()), (std::vector<Pointer>{nullptr, &V[1], &V[3]}));
  L->Move(0, 2);
  L->Exchange(0, 1);
  EXPECT_EQ(Items(L.get()), (std::vector<Pointer>{&V[3], &V[1], nullptr}));
  L->Pack();
  L->Sort([](Pointer A, Pointer B) { return A < B ? -1 : A > B ? 1 : 0; });
  EXPECT_EQ(Items(L.get()), (std::vector<Pointer>{&V[1], &V[3]}));
  EXPECT_EQ(L->First(), &V[1]);
  EXPECT_EQ(L->Last(), &V[3]);

  struct Case {
    std::function<void()> Call;
    const char* Message;
  };
  const Case kCases[] = {
      {[&] { L->Items(2); }, "List index out of bounds (2)"},
      {[&] { L->Delete(-1); }, "List index out of bounds (-1)"},
      {[&] { L->Insert(3, nullptr); }, "List index out of bounds (3)"},
      {[&] { L->SetCount(-2); }, "List count out of bounds (-2)"},
  };
  for (const Case& C : kCases) {
    try {
      C.Call();
      ADD_FAILURE() << "no exception for " << C.Message;
    } catch (EListError& E) {
      EXPECT_STREQ(E.what(), C.Message);
    }
  }
  L->Clear();
  EXPECT_THROW(L->First(), EListError);
}

TEST(ListsObjectList, FreesOwnedObjectsThatLeave) {
  TTracked::Alive = 0;
  TOwned<TObjectList> L = MakeOwned<TObjectList>();
  ASSERT_TRUE(L->OwnsObjects());
  for (int I = 0; I < 5; ++I)
    L->Add(New<TTracked>());
  TObject* Kept = L->Extract(L->Items(0));
  EXPECT_EQ(TTracked::Alive, 5);
  L->Delete(0);
  L->Remove(L->Last());
  L->SetItems(0, New<TTracked>());
  EXPECT_EQ(TTracked::Alive, 3); // the kept one and the two in the list
  L->SetCount(1);
  EXPECT_EQ(TTracked::Alive, 2);
  L.reset();
  EXPECT_EQ(TTracked::Alive, 1);

  TOwned<TObjectList> Refs = MakeOwned<TObjectList>(false);
  Refs->Add(Kept);
  Refs->Clear();
  EXPECT_EQ(TTracked::Alive, 1);
  Kept->Free();
}

} // namespace
