#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Components.h"

namespace {
std::vector<String> gFreed;

class TProbe : public TComponent {
  KX_CLASS(TProbe, TComponent)
 public:
  TComponent* Watched = nullptr;
  void Destroy() override {
    gFreed.push_back(Name());
    Inherited::Destroy();
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    Inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == Watched) Watched = nullptr;
  }
};
} // namespace

TEST(Components, OwnerFreesOwnedComponentsLastFirst) {
  gFreed.clear();
  auto* owner = New<TProbe>(nullptr);
  owner->SetName(u"Owner");
  auto* a = New<TProbe>(owner);
  a->SetName(u"A");
  auto* b = New<TProbe>(owner);
  b->SetName(u"B");
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->FindComponent(u"b"), b);
  EXPECT_EQ(b->ComponentIndex(), 1);
  a->Free(); // leaves its owner's list
  EXPECT_EQ(owner->ComponentCount(), 1);
  owner->Free();
  EXPECT_EQ(gFreed, (std::vector<String>{u"A", u"Owner", u"B"}));
}

TEST(Components, NamesAreUniqueValidIdentifiers) {
  auto* owner = New<TComponent>(nullptr);
  auto* a = New<TComponent>(owner);
  a->SetName(u"Timer1");
  auto* b = New<TComponent>(owner);
  EXPECT_THROW(b->SetName(u"TIMER1"), EComponentError);
  EXPECT_THROW(b->SetName(u"1abc"), EComponentError);
  b->SetName(u"Timer2");
  a->SetName(u"timer1"); // renaming to itself in another case is fine
  EXPECT_EQ(a->Name(), u"timer1");
  owner->Free();
}

TEST(Components, FreeNotificationClearsReferences) {
  auto* watcher = New<TProbe>(nullptr);
  auto* other = New<TComponent>(nullptr);
  watcher->Watched = other;
  other->FreeNotification(watcher);
  other->Free();
  EXPECT_EQ(watcher->Watched, nullptr);
  // A watcher freed first is forgotten: freeing the watched one afterwards must not touch it.
  auto* third = New<TComponent>(nullptr);
  third->FreeNotification(watcher);
  watcher->Free();
  third->Free();
}

TEST(Components, AssignWithoutSupportRaises) {
  auto* a = New<TComponent>(nullptr);
  auto* b = New<TComponent>(nullptr);
  EXPECT_THROW(a->Assign(b), EConvertError);
  EXPECT_THROW(a->Assign(nullptr), EConvertError);
  a->Free();
  b->Free();
}
