// Built-in popup-menu adapters: the items and separators the standard adapter builds, the registry's
// order and its empty state, and a menu shown and chosen from on scripted keys.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Menus.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxControlsPopupMenus.h"

namespace {

using TManager = TkxBuiltInPopupMenuAdapterManager;

// What a menu implementation of its own registers.
class TOtherAdapter : public TkxStandardBuiltInPopupMenuAdapter {
  KX_CLASS(TOtherAdapter, TkxStandardBuiltInPopupMenuAdapter)
};
class TThirdAdapter : public TkxStandardBuiltInPopupMenuAdapter {
  KX_CLASS(TThirdAdapter, TkxStandardBuiltInPopupMenuAdapter)
};

// Joins the captions of the direct children with "|", so A, a separator and B read "A|-|B". A
// sub-menu gives only its own caption, and an empty menu gives an empty string.
String Captions(TMenuItem* AParent) {
  String S;
  for (Integer I = 0; I < AParent->Count(); ++I)
    S += (I ? u"|" : u"") + AParent->Items(I)->Caption();
  return S;
}

// The cast is unchecked, so it holds only for an adapter whose PopupMenu() is a TPopupMenu. The
// fixture takes whatever class the registry serves, which is why the registry tests have to leave
// the standard adapter serving.
TMenuItem* Root(TkxCustomBuiltInPopupMenuAdapter* A) {
  return static_cast<TPopupMenu*>(A->PopupMenu())->Items();
}

struct AdapterFixture : ::testing::Test {
  // Made anew for each test through the registry, as a program would do it, and without an owner,
  // so TOwned is what frees it.
  TOwned<TkxCustomBuiltInPopupMenuAdapter> Adapter{
      NewOf<TkxCustomBuiltInPopupMenuAdapter>(TManager::GetActualAdapterClass(), nullptr)};
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// Items and separators

TEST_F(AdapterFixture, ASeparatorComesOnlyBeforeAFollowingItemAndNeverTwice) {
  // Steps: a caption adds an item (">" before it: under the last sub-menu), "-" asks for a separator,
  // "+" before a caption adds a sub-menu, "0" clears the menu.
  struct Case {
    std::vector<const char16_t*> Steps;
    const char16_t* Root;
    // Compared only when the steps made a sub-menu; in the other rows the empty string is not
    // looked at.
    const char16_t* SubMenu;
  } const Cases[] = {
      {{u"A", u"-", u"B"}, u"A|-|B", u""},          {{u"A", u"-"}, u"A", u""},
      {{u"A", u"-", u"-", u"B"}, u"A|-|B", u""},    {{u"-", u"A"}, u"-|A", u""},
      {{u"+S", u"-", u">x", u"B"}, u"S|B", u"-|x"}, {{u"+S", u">x", u"-", u"B"}, u"S|-|B", u"x"},
      {{u"A", u"-", u"0", u"B"}, u"B", u""},
  };
  int Index = 0;
  for (const Case& C : Cases) {
    SCOPED_TRACE(Index++);
    // The rows share one adapter. The second row ends with a separator still owed, and without
    // this call it would turn up in front of the third row's A. The last row checks that clearing
    // drops the debt: A, "-", "0", B leaves just B.
    Adapter->Clear();
    TComponent* SubMenu = nullptr;
    for (const char16_t* Step : C.Steps) {
      const String S = Step;
      // "-" and "0" are matched as whole strings, the two prefixes by the first character alone,
      // so a plain caption in the table must not begin with "+" or ">".
      if (S == u"-")
        Adapter->AddSeparator();
      else if (S == u"0")
        Adapter->Clear();
      else if (S[0] == u'+')
        SubMenu = Adapter->AddSubMenu(S.substr(1), nullptr);
      else if (S[0] == u'>')
        Adapter->Add(S.substr(1), nullptr, 0, -1, true, 0, SubMenu);
      else
        Adapter->Add(S, nullptr);
    }
    // An owed separator goes into the menu that receives the next item. In the fifth row it is
    // asked for after S, but x comes next and goes under S, so the root reads "S|B" and the
    // sub-menu "-|x".
    EXPECT_EQ(Captions(Root(Adapter.get())), String(C.Root));
    if (SubMenu) {
      EXPECT_EQ(Captions(static_cast<TMenuItem*>(SubMenu)), String(C.SubMenu));
    }
    // The count takes in separators but not what lies inside a sub-menu: "S|B" with "-|x" below it
    // counts 2.
    EXPECT_EQ(Adapter->Count(), Root(Adapter.get())->Count());
  }
}

// The separator is only made while the following item is being added, so that item's tag, image,
// disabled state and shortcut could end up on the line as well. The checks on the line guard
// against this.
TEST_F(AdapterFixture, AnItemCarriesWhatItWasGivenAndItsSeparatorThePlainDefaults) {
  int Clicks = 0;
  TObject* ClickedBy = nullptr;
  Adapter->Add(u"First", nullptr);
  Adapter->AddSeparator();
  TComponent* Added = Adapter->Add(
      u"&Second",
      [&](TObject* Sender) {
        ++Clicks;
        ClickedBy = Sender;
      },
      7, 3, false, ShortCut(u'S', TShiftState{ssCtrl}));
  // First, the line and Second. The indexes 1 and 2 used below rest on this, so a wrong count
  // stops the test here.
  ASSERT_EQ(Adapter->Count(), 3);
  auto* Item = dynamic_cast<TMenuItem*>(Adapter->Items(2));
  ASSERT_EQ(Item, Added);
  EXPECT_EQ(Item->Owner(), Adapter->PopupMenu());
  EXPECT_EQ(Item->Caption(), u"&Second");
  EXPECT_EQ(Item->Tag(), 7);
  EXPECT_EQ(Item->ImageIndex(), 3);
  EXPECT_FALSE(Item->Enabled());
  EXPECT_EQ(Item->ShortCut(), scCtrl | u'S');
  auto* Line = dynamic_cast<TMenuItem*>(Adapter->Items(1));
  ASSERT_TRUE(Line);
  EXPECT_TRUE(Line->IsLine());
  EXPECT_EQ(Line->Tag(), 0);
  EXPECT_EQ(Line->ImageIndex(), -1);
  EXPECT_TRUE(Line->Enabled());
  EXPECT_EQ(Line->ShortCut(), 0);
  EXPECT_FALSE(Line->OnClick);
  // The item was added disabled. Enabling it first keeps the click count independent of how a
  // disabled item treats a click.
  Item->SetEnabled(true);
  Item->Click();
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(ClickedBy, Item);

  Adapter->SetChecked(Item, true);
  Adapter->SetDefault(Item, true);
  EXPECT_TRUE(Item->Checked());
  EXPECT_TRUE(Item->Default());
  // Only the item itself goes. The separator made for it is an item of its own by now and stays
  // behind.
  Adapter->Remove(Item);
  EXPECT_EQ(Captions(Root(Adapter.get())), u"First|-");
  Adapter->Clear();
  EXPECT_EQ(Adapter->Count(), 0);
}

TEST_F(AdapterFixture, SomethingThatIsNotAMenuItemIsRefusedAndAddsNothing) {
  TOwned<TComponent> Stranger = MakeOwned<TComponent>(nullptr);
  Adapter->Add(u"A", nullptr);
  Adapter->AddSeparator();
  EXPECT_THROW(Adapter->SetChecked(Stranger.get(), true), EInvalidCast);
  EXPECT_THROW(Adapter->SetDefault(nullptr, true), EInvalidCast);
  EXPECT_THROW(Adapter->Add(u"B", nullptr, 0, -1, true, 0, Stranger.get()), EInvalidCast);
  // The refused Add left neither B nor the separator in the root menu, so a bad parent is found
  // before the menu is changed.
  EXPECT_EQ(Captions(Root(Adapter.get())), u"A");
  // The separator asked for is still owed to the next item.
  Adapter->Add(u"C", nullptr);
  EXPECT_EQ(Captions(Root(Adapter.get())), u"A|-|C");
}

// Popup runs its own loop until the menu closes, so the keys cannot be sent after the call. The
// idle handler sends one key each time that loop runs out of input.
TEST_F(AdapterFixture, APopupShowsTheMenuAtThePointAndTheChosenItemIsClicked) {
  // Keys go to the focused window, and the open menu takes them from there.
  WNDCLASSW Class{};
  Class.lpfnWndProc = &DefWindowProcW;
  Class.lpszClassName = u"KxAdapterTestWindow";
  RegisterClassW(&Class);
  HWND Focus = CreateWindowExW(0, Class.lpszClassName, u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_TRUE(Focus);
  SetFocus(Focus);
  String Chosen;
  for (const char16_t* Caption : {u"One", u"Two", u"Three"})
    Adapter->Add(Caption, [&Chosen, Caption](TObject*) { Chosen = Caption; });
  // With nothing selected at first, the first Down selects One and the second Two; Return then
  // chooses it.
  const std::vector<int> Keys = {VK_DOWN, VK_DOWN, VK_RETURN};
  std::size_t Step = 0;
  // Once the script is used up the handler sends Escape, so a menu that is still open closes
  // instead of keeping the test waiting.
  KxHeadlessSetIdleHandler([&] { KxHeadlessKey(Step < Keys.size() ? Keys[Step++] : VK_ESCAPE); });
  EXPECT_TRUE(Adapter->Popup(TPoint(120, 80)));
  // The handler refers to the local Step and Keys, so it must be gone before they are.
  KxHeadlessSetIdleHandler(nullptr);
  // Empties the queue before Chosen is read, so that a choice delivered by a posted message counts
  // too.
  KxHeadlessProcessMessages();
  EXPECT_EQ(Chosen, u"Two");
  EXPECT_EQ(static_cast<TPopupMenu*>(Adapter->PopupMenu())->PopupPoint(), TPoint(120, 80));
  DestroyWindow(Focus);
}

// ---------------------------------------------------------------------------------------------------
// The registry

TEST(BuiltInPopupMenuAdapterManager, TheClassRegisteredLastServesUntilItLeaves) {
  EXPECT_EQ(TManager::GetActualAdapterClass(), TkxStandardBuiltInPopupMenuAdapter::StaticClass());
  // Taken before the two registrations; the end of the test compares with it to show that nothing
  // was left behind.
  const Integer Count = TManager::RegisteredCount();
  TManager::Register(TOtherAdapter::StaticClass());
  TManager::Register(TThirdAdapter::StaticClass());
  EXPECT_EQ(TManager::GetActualAdapterClass(), TThirdAdapter::StaticClass());
  // The object is made from the class reference alone, and the cast below shows that its real type
  // is the class registered last.
  TOwned<TkxCustomBuiltInPopupMenuAdapter> Made{
      NewOf<TkxCustomBuiltInPopupMenuAdapter>(TManager::GetActualAdapterClass(), nullptr)};
  EXPECT_TRUE(dynamic_cast<TThirdAdapter*>(Made.get()));
  // Leaving out of order: the last one still in the list serves.
  TManager::Unregister(TOtherAdapter::StaticClass());
  EXPECT_EQ(TManager::GetActualAdapterClass(), TThirdAdapter::StaticClass());
  TManager::Unregister(TThirdAdapter::StaticClass());
  EXPECT_EQ(TManager::GetActualAdapterClass(), TkxStandardBuiltInPopupMenuAdapter::StaticClass());
  EXPECT_EQ(TManager::RegisteredCount(), Count);
  // A class that is not registered, or none, changes nothing.
  TManager::Unregister(TOtherAdapter::StaticClass());
  TManager::Register(nullptr);
  EXPECT_EQ(TManager::RegisteredCount(), Count);
}

TEST(BuiltInPopupMenuAdapterManager, AnEmptyRegistryAnswersTheStandardAdapterAndARegistrationStartsAgain) {
  const TClass Standard = TkxStandardBuiltInPopupMenuAdapter::StaticClass();
  // Taking out the standard class empties the registry only if it is the sole entry, so the tests
  // run before this one must have taken their own classes out.
  ASSERT_EQ(TManager::RegisteredCount(), 1);
  TManager::Unregister(Standard);
  EXPECT_EQ(TManager::RegisteredCount(), 0);
  // The answer is a fallback and not an entry: the count just above is 0.
  EXPECT_EQ(TManager::GetActualAdapterClass(), Standard);
  TManager::Register(TOtherAdapter::StaticClass());
  EXPECT_EQ(TManager::RegisteredCount(), 1);
  EXPECT_EQ(TManager::GetActualAdapterClass(), TOtherAdapter::StaticClass());
  TManager::Unregister(TOtherAdapter::StaticClass());
  EXPECT_EQ(TManager::RegisteredCount(), 0);
  // The registry is shared by the whole process. Without this the standard class would stay out of
  // the list for tests that run later.
  TManager::Register(Standard);
  EXPECT_EQ(TManager::GetActualAdapterClass(), Standard);
}
