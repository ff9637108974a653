// Popup menus built in code: separators only between items, sub-menus, check and default marks on the
// standard adapter, and the registry that answers the newest adapter class.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/runtime/SysUtils.h"
#include "ui/foundation/kxBuiltInPopupMenu.h"

namespace {

// The captions of the items under a parent, "-" for a separator.
std::vector<String> Captions(TMenuItem* AParent) {
  // Takes direct children only: a sub-menu gives one caption here, and its own items need a second
  // call with that sub-menu as the parent.
  std::vector<String> Result;
  for (Integer I = 0; I < AParent->Count(); ++I)
    Result.push_back(AParent->Items(I)->Caption());
  return Result;
}

TEST(StandardPopupMenuAdapter, ASeparatorIsAddedOnlyBeforeAFollowingItem) {
  using Step = std::function<void(TkxCustomBuiltInPopupMenuAdapter*)>;
  // The step keeps only the pointer C, so captions must outlive the table; string literals do.
  auto Item = [](const char16_t* C) {
    return Step([C](TkxCustomBuiltInPopupMenuAdapter* A) { A->Add(C, nullptr); });
  };
  const Step Sep = [](TkxCustomBuiltInPopupMenuAdapter* A) { A->AddSeparator(); };
  // Steps run in order on an empty menu. A repeated separator request counts once and one with no
  // item after it leaves no trace, yet a request ahead of the first item does produce a separator.
  struct Case {
    const char* Name;
    std::vector<Step> Steps;
    std::vector<String> Expected;
  } const Cases[] = {
      {"between items", {Item(u"A"), Sep, Item(u"B")}, {u"A", u"-", u"B"}},
      {"at the end", {Item(u"A"), Sep}, {u"A"}},
      {"twice in a row", {Item(u"A"), Sep, Sep, Item(u"B")}, {u"A", u"-", u"B"}},
      {"before the first item", {Sep, Item(u"A")}, {u"-", u"A"}},
  };
  for (const Case& C : Cases) {
    // A new adapter for each row, so the unanswered separator request of "at the end" cannot reach
    // the next row.
    auto* Adapter = New<TkxStandardBuiltInPopupMenuAdapter>(nullptr);
    for (const Step& S : C.Steps)
      S(Adapter);
    EXPECT_EQ(Captions(static_cast<TPopupMenu*>(Adapter->PopupMenu())->Items()), C.Expected) << C.Name;
    // Count takes in the separators really added: 3 for A, -, B, but 1 for A with a trailing
    // request.
    EXPECT_EQ(Adapter->Count(), static_cast<Integer>(C.Expected.size())) << C.Name;
    Adapter->Free();
  }
}

TEST(StandardPopupMenuAdapter, ItemsCarryTheirSettingsAndSubMenusTakeChildren) {
  auto* Adapter = New<TkxStandardBuiltInPopupMenuAdapter>(nullptr);
  int Clicks = 0;
  // After caption and handler come tag 7, image index 2, the enabled flag and the shortcut, read
  // back in that order below. The handler refers to the local Clicks, so the adapter is freed
  // before this scope ends.
  TComponent* Open = Adapter->Add(
      u"Open", [&](TObject*) { ++Clicks; }, 7, 2, false, scCtrl | 'O');
  TComponent* More = Adapter->AddSubMenu(u"More", nullptr);
  Adapter->Add(u"First", nullptr, 0, -1, true, 0, More);
  // No parent is given, yet the separator lands under More, because it goes in front of the next
  // item added, wherever that item belongs.
  Adapter->AddSeparator();
  Adapter->Add(u"Second", nullptr, 0, -1, true, 0, More);
  auto* OpenItem = static_cast<TMenuItem*>(Open);
  EXPECT_EQ(OpenItem->Tag(), 7);
  EXPECT_EQ(OpenItem->ImageIndex(), 2);
  EXPECT_FALSE(OpenItem->Enabled());
  EXPECT_EQ(OpenItem->ShortCut(), scCtrl | 'O');
  // Calls the handler directly, so it runs although the item is disabled.
  OpenItem->OnClick(OpenItem);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Captions(static_cast<TMenuItem*>(More)), (std::vector<String>{u"First", u"-", u"Second"}));
  // Open and More only; the three entries beneath More are not counted.
  EXPECT_EQ(Adapter->Count(), 2);

  Adapter->SetChecked(Open, true);
  Adapter->SetDefault(More, true);
  EXPECT_TRUE(OpenItem->Checked());
  EXPECT_TRUE(static_cast<TMenuItem*>(More)->Default());
  // A component that is no menu item must be refused with an exception. It has no owner, so the
  // test frees it.
  TComponent* Stranger = New<TComponent>(nullptr);
  EXPECT_THROW(Adapter->SetChecked(Stranger, true), EInvalidCast);
  EXPECT_THROW(Adapter->SetDefault(Stranger, true), EInvalidCast);
  Stranger->Free();

  Adapter->Remove(Open);
  EXPECT_EQ(Captions(static_cast<TPopupMenu*>(Adapter->PopupMenu())->Items()), std::vector<String>{u"More"});
  Adapter->Clear();
  EXPECT_EQ(Adapter->Count(), 0);
  Adapter->Free();
}

// Adds no behaviour; the registry hands out class references, and this gives the test a second one
// to tell from the standard.
class TBarAdapter : public TkxStandardBuiltInPopupMenuAdapter {
  KX_CLASS(TBarAdapter, TkxStandardBuiltInPopupMenuAdapter)
};

TEST(PopupMenuAdapterRegistry, TheNewestClassServesAndTheStandardAdapterWhenNoneIsLeft) {
  const TClass Standard = TkxStandardBuiltInPopupMenuAdapter::StaticClass();
  EXPECT_EQ(TkxBuiltInPopupMenuAdapterManager::GetActualAdapterClass(), Standard); // empty registry
  TkxBuiltInPopupMenuAdapterManager::Register(Standard);
  TkxBuiltInPopupMenuAdapterManager::Register(TBarAdapter::StaticClass());
  EXPECT_EQ(TkxBuiltInPopupMenuAdapterManager::GetActualAdapterClass(), TBarAdapter::StaticClass());
  // The class is known only at run time, so the result has the common base type and ClassType
  // shows what was really built.
  auto* Adapter = NewOf<TkxCustomBuiltInPopupMenuAdapter>(
      TkxBuiltInPopupMenuAdapterManager::GetActualAdapterClass(), static_cast<TComponent*>(nullptr));
  EXPECT_EQ(Adapter->ClassType(), TBarAdapter::StaticClass());
  Adapter->Free();
  // Taking out the newest class uncovers the one registered before it.
  TkxBuiltInPopupMenuAdapterManager::Unregister(TBarAdapter::StaticClass());
  EXPECT_EQ(TkxBuiltInPopupMenuAdapterManager::GetActualAdapterClass(), Standard);
  TkxBuiltInPopupMenuAdapterManager::Unregister(Standard);
  TkxBuiltInPopupMenuAdapterManager::Unregister(Standard); // not registered any more: nothing
  TkxBuiltInPopupMenuAdapterManager::Register(TBarAdapter::StaticClass());
  EXPECT_EQ(TkxBuiltInPopupMenuAdapterManager::GetActualAdapterClass(), TBarAdapter::StaticClass());
  // The registry is static and outlives the test, so it is emptied again; the first check above
  // relies on finding it empty.
  TkxBuiltInPopupMenuAdapterManager::Unregister(TBarAdapter::StaticClass());
  EXPECT_EQ(TkxBuiltInPopupMenuAdapterManager::GetActualAdapterClass(), Standard);
}

} // namespace
