// The control a group hosts: made and freed with UseControl, bound to one group and parented only by its
// nav bar, laid out in the open group (never lower than its minimum height), clipped where child groups
// scroll it out of view, filed as the nav bar's child and kept or dropped by a stored layout.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/WinGDI.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Owned.h"
#include "tests/support/ComponentStream.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "ui/foundation/gxContainerRoutines.h"
#include "ui/navbar/kxNavBarGroupControl.h"

namespace {

class NavBarGroupControl : public navbartest::NavBarViewFixture {
 protected:
  // The box of the control's window region; empty without one.
  static TRect RegionBox(TkxNavBarGroupControl* AControl) {
    HRGN ARegion = GetWindowRegion(AControl->Handle());
    if (!ARegion) return TRect();
    RECT R{};
    GetRgnBox(ARegion, &R);
    DeleteObject(ARegion);
    return TRect(R.left, R.top, R.right, R.bottom);
  }
};

TEST_F(NavBarGroupControl, UseControlMakesABoundControlAndFreesIt) {
  TkxNavBarGroup* A = AddGroup(u"Mail");
  static_cast<TComponent*>(A)->SetName(u"Mail");
  A->SetUseControl(true);
  TkxNavBarGroupControl* AControl = A->Control();
  ASSERT_NE(AControl, nullptr);
  EXPECT_TRUE(A->ShowControl());
  EXPECT_EQ(AControl->Group(), A);
  EXPECT_EQ(AControl->Parent(), NavBar);
  EXPECT_EQ(AControl->Owner(), A->Owner());
  EXPECT_EQ(AControl->Name(), u"MailControl");
  A->SetUseControl(true);
  EXPECT_EQ(A->Control(), AControl) << "made only once";
  // Another parent than the group's nav bar is refused, the control staying where it is.
  EXPECT_THROW(AControl->SetParent(Form), EkxException);
  EXPECT_EQ(AControl->Parent(), NavBar);
  // Freed by someone else: the group is left without control and stops using one.
  AControl->Free();
  EXPECT_EQ(A->Control(), nullptr);
  EXPECT_FALSE(A->UseControl());
  EXPECT_FALSE(A->ShowControl());
  // ShowControl alone turns it on again; UseControl off frees it.
  A->SetShowControl(true);
  ASSERT_NE(A->Control(), nullptr);
  EXPECT_TRUE(A->UseControl());
  const Integer AComponents = Form->ComponentCount();
  A->SetUseControl(false);
  EXPECT_EQ(A->Control(), nullptr);
  EXPECT_EQ(Form->ComponentCount(), AComponents - 1);
  // A control of another nav bar is not taken.
  auto* AOther = New<TkxNavBar>(Form);
  AOther->SetParent(Form);
  TkxNavBarGroup* B = AOther->Groups()->Add();
  B->SetUseControl(true);
  A->AcceptControl(B->Control());
  EXPECT_EQ(A->Control(), nullptr);
  EXPECT_EQ(B->Control()->Group(), B);
}

TEST_F(NavBarGroupControl, TheOpenGroupHoldsTheControlAtLeastAtItsMinimumHeight) {
  TkxNavBarGroup* A = AddGroup(u"Mail", {u"Inbox", u"Sent"});
  TkxNavBarGroup* B = AddGroup(u"Notes", {u"Today"});
  NavBar->SetActiveGroup(A);
  A->SetUseControl(true);
  TkxNavBarGroupControl* AControl = A->Control();
  TkxNavBarGroupViewInfo* AInfo = GroupInfo(A);
  EXPECT_EQ(AInfo->ItemCount(), 0) << "no links beside a control";
  // The open group takes the free height; the control fills its items area.
  EXPECT_EQ(AControl->BoundsRect(), AInfo->GetControlRect());
  EXPECT_TRUE(AControl->Visible());
  EXPECT_EQ(AInfo->ItemsRect().Bottom, GroupInfo(B)->Rect().Top);
  // The control's minimum height holds the open group open however small the nav bar.
  AControl->Constraints()->SetMinHeight(120);
  NavBar->SetHeight(100);
  NavBar->InvalidateAll(doRecalc);
  EXPECT_EQ(GroupInfo(A)->ItemsRect().Height(), 120);
  EXPECT_EQ(AControl->Height(), 120);
  // Another group opens: the control is hidden where it was.
  NavBar->SetActiveGroup(B);
  Layout();
  EXPECT_FALSE(AControl->Visible());
  EXPECT_EQ(GroupInfo(B)->ItemCount(), 1);
}

TEST_F(NavBarGroupControl, AChildGroupsControlIsClippedToTheVisiblePartOfTheOpenGroup) {
  NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
  TkxNavBarGroup* A = AddGroup(u"Mail", {u"Inbox", u"Sent", u"Drafts"});
  TkxNavBarGroup* C = AddGroup(u"Archive");
  C->MoveTo(A, 3);
  NavBar->SetActiveGroup(A);
  C->SetUseControl(true);
  TkxNavBarGroupControl* AControl = C->Control();
  AControl->SetHeight(400);
  Layout();
  TkxNavBarGroupViewInfo* AOpen = GroupInfo(A);
  const TRect AControlRect = GroupInfo(C)->GetControlRect();
  ASSERT_GT(AControlRect.Bottom, AOpen->ItemsRect().Bottom);
  EXPECT_EQ(AControl->BoundsRect(), AControlRect);
  EXPECT_EQ(RegionBox(AControl),
            TRect(0, 0, AControlRect.Width(), AOpen->ItemsRect().Bottom - AControlRect.Top));
  // Small enough to fit: the clipping goes.
  AControl->SetHeight(20);
  Layout();
  EXPECT_EQ(AControl->Height(), 20);
  EXPECT_EQ(RegionBox(AControl), TRect());
}

TEST_F(NavBarGroupControl, AnExpandedGroupTakesTheClientHeightTheHandlerGives) {
  TkxNavBarGroup* A = AddGroup(u"Mail", {u"Inbox"});
  TkxNavBarGroup* B = AddGroup(u"Notes", {u"Today"});
  B->SetExpanded(false);
  NavBar->SetView(kxNavBarFlatViewID);
  NavBar->OnCalcGroupClientHeight = [](TkxCustomNavBar*, TkxNavBarGroupViewInfo*, Integer& AHeight) {
    AHeight += 7;
  };
  const Integer ANatural = [&] {
    auto ACalc = std::exchange(NavBar->OnCalcGroupClientHeight, nullptr);
    NavBar->InvalidateAll(doRecalc);
    const Integer H = GroupInfo(B)->Rect().Height();
    NavBar->OnCalcGroupClientHeight = ACalc;
    NavBar->InvalidateAll(doRecalc);
    return H;
  }();
  EXPECT_EQ(GroupInfo(B)->Rect().Height(), ANatural) << "a collapsed group keeps its height";
  B->SetExpanded(true);
  NavBar->InvalidateAll(doRecalc);
  EXPECT_EQ(GroupInfo(B)->Rect().Height(), ANatural + 7);
  (void)A;
}

TEST_F(NavBarGroupControl, TheControlIsFiledAsTheNavBarsChildAndBoundWhenRead) {
  RegisterClass(navbartest::TNavBarRoot::StaticClass());
  auto ASource = MakeOwned<navbartest::TNavBarRoot>(nullptr);
  auto* ABar = New<TkxNavBar>(ASource.get());
  static_cast<TComponent*>(ABar)->SetName(u"Bar");
  for (const char16_t* AName : {u"A", u"B"})
    static_cast<TComponent*>(ABar->Groups()->Add())->SetName(AName);
  TkxNavBarGroup* B = ABar->Groups()->Items(1);
  B->SetUseControl(true);
  B->Control()->SetHeight(90);
  B->Control()->SetUseStyle(true);
  B->Control()->SetParentShowHint(false);
  const TBytes ABytes = streamtest::WriteRoot(ASource.get());

  auto ATarget = MakeOwned<navbartest::TNavBarRoot>(nullptr);
  streamtest::ReadRoot(ABytes, ATarget.get());
  auto* ARead = static_cast<TkxNavBarGroup*>(ATarget->FindComponent(u"B"));
  auto* AControl = dynamic_cast<TkxNavBarGroupControl*>(ATarget->FindComponent(u"BControl"));
  ASSERT_NE(AControl, nullptr);
  EXPECT_EQ(ARead->Control(), AControl);
  EXPECT_EQ(AControl->Group(), ARead);
  EXPECT_EQ(AControl->Parent(), ATarget->FindComponent(u"Bar"));
  EXPECT_TRUE(ARead->UseControl());
  EXPECT_EQ(AControl->OriginalHeight(), 90);
  EXPECT_TRUE(AControl->UseStyle());
  EXPECT_EQ(static_cast<TkxNavBarGroup*>(ATarget->FindComponent(u"A"))->Control(), nullptr);
  EXPECT_EQ(streamtest::AsText(streamtest::WriteRoot(ATarget.get())), streamtest::AsText(ABytes));

  // A stored group index outside the groups, or naming a group that has a control, is refused.
  const std::string AText = StringToUTF8(streamtest::AsText(ABytes));
  const std::string AKey = "GroupIndex = 1";
  ASSERT_NE(AText.find(AKey), std::string::npos) << AText;
  for (const char* AIndex : {"GroupIndex = 2", "GroupIndex = -1"}) {
    std::string AHostile = AText;
    AHostile.replace(AHostile.find(AKey), AKey.size(), AIndex);
    auto ARoot = MakeOwned<navbartest::TNavBarRoot>(nullptr);
    try {
      streamtest::ReadRoot(streamtest::FromText(AHostile), ARoot.get());
      ADD_FAILURE() << AIndex << ": read";
    } catch (const Exception& E) {
      EXPECT_NE(StringToUTF8(E.Message()).find("Invalid the TkxNavBarGroupControl parent or group."),
                std::string::npos)
          << AIndex;
    }
  }
}

TEST_F(NavBarGroupControl, AStoredLayoutKeepsTheControlItNamesAndDropsTheOthers) {
  struct Case {
    const char* Name;
    const char16_t* Key;
    const char16_t* Value; // nullptr: as saved
    bool Kept;
  };
  const Case kCases[] = {
      {"as saved", u"ControlName", nullptr, true},
      {"name missing from the form", u"ControlName", u"Nowhere", false},
      {"control not used", u"UseControl", u"0", false},
  };
  for (const Case& C : kCases) {
    TkxNavBarGroup* A = AddGroup(u"Mail", {u"Inbox"});
    A->SetUseControl(true);
    TkxNavBarGroupControl* AControl = A->Control();
    auto AIni = MakeOwned<TMemIniFile>(String());
    NavBar->SaveToRegIni(AIni.get());
    EXPECT_EQ(AIni->ReadString(u"Group0", u"ControlName", String()), AControl->Name()) << C.Name;
    if (C.Value) AIni->WriteString(u"Group0", C.Key, C.Value);
    const Integer AComponents = Form->ComponentCount();
    NavBar->LoadFromRegIni(AIni.get());
    EXPECT_EQ(A->UseControl(), C.Kept) << C.Name;
    EXPECT_EQ(A->Control(), C.Kept ? AControl : nullptr) << C.Name;
    EXPECT_EQ(Form->ComponentCount(), AComponents - (C.Kept ? 0 : 1))
        << C.Name << ": a dropped control is freed";
    NavBar->Groups()->Clear();
    NavBar->Items()->Clear();
  }
}

} // namespace
