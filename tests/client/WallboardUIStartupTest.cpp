// The UI layer's start-up as the client runs it: each library it starts registers its classes, painters,
// strings and cursors, and makes nothing else before first use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "client/WallboardForm.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/Resources.h"
#include "platform/window/WinUser.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/docking/kxDockConsts.h"
#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/foundation/kxCore.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarConsts.h"
#include "ui/navbar/kxNavBarCustomization.h"
#include "ui/navbar/kxNavBarCustomizationForm.h"
#include "ui/navbar/kxNavBarViews.h"
#include "ui/skins/kxSkinsCoreStream.h"

namespace {

// Start-up fills process-wide registries, and these tests read them back through lookups and
// indexed lists: classes by name, painters, string products, cursors, views and bar items. Tests
// that depend on registration call WallboardUIInitialize themselves, so each can run alone. Within
// one process the call therefore repeats, and the exact list comparisons hold only if a repeat
// adds no second entry. An ASSERT guards a pointer, count or index that later lines use, while an
// EXPECT lets the remaining checks run.
TEST(WallboardUIStartup, DockingRegistersItsClassesPaintersAndStringsOnly) {
  dorvex::WallboardUIInitialize();
  // The designed order: the dock-control unit's sites and the manager, then the dock panel's unit.
  const std::vector<std::string> ADockingClasses = {"TkxLayoutDockSite",        "TkxContainerDockSite",
                                                    "TkxTabContainerDockSite",  "TkxSideContainerDockSite",
                                                    "TkxVertContainerDockSite", "TkxHorizContainerDockSite",
                                                    "TkxFloatDockSite",         "TkxDockSite",
                                                    "TkxDockingManager",        "TkxDockPanel"};
  // Looking up each name first makes a missing class fail under its own name, before the
  // whole-list comparison below.
  for (const std::string& AName : ADockingClasses)
    EXPECT_NE(GetClass(String(AName.begin(), AName.end())), nullptr) << AName;
  std::vector<std::string> ARegistered;
  // The registry also holds other libraries' classes, so it is filtered to the ten docking names
  // while keeping registration order. The comparison then fails on a swapped pair and also on a
  // class registered twice.
  for (TClass AClass : GetRegisteredClasses())
    if (std::find(ADockingClasses.begin(), ADockingClasses.end(), AClass->Name) != ADockingClasses.end())
      ARegistered.emplace_back(AClass->Name);
  EXPECT_EQ(ARegistered, ADockingClasses);

  TkxDockingPaintersManager* M = kxDockingPaintersManagerIfMade();
  ASSERT_NE(M, nullptr);
  // The count must be exact before the indexed reads below: four entries make 3 the last valid
  // index. The position of each painter is part of what is checked, not just its presence.
  ASSERT_EQ(M->PainterClassCount(), 4);
  EXPECT_EQ(M->PainterClass(0), TkxDockControlXPPainter::StaticClass());
  EXPECT_EQ(M->PainterClass(1), TkxDockControlNETPainter::StaticClass());
  EXPECT_EQ(M->PainterClass(2), TkxDockControlOfficePainter::StaticClass());
  EXPECT_EQ(M->PainterClass(3), TkxDockControlPainter::StaticClass());

  TkxResourceStringsRepository* R = kxResourceStringsRepository();
  const Integer I = R->GetProductIndexByName(u"KavrinDocking");
  // A negative index means the product was not found, so the test has to stop before Products(I)
  // uses it.
  ASSERT_GE(I, 0);
  EXPECT_EQ(R->Products(I)->ResStringsCount(), kxDockResourceStringCount);
  // Three sampled rows pin the table's order. Rows 7 and 17 are ten apart and so are their ids,
  // 64496 and 64506, but row 0 holds 64521, so an id cannot be worked out from its row number
  // alone.
  EXPECT_EQ(kxDockResourceStrings[0].Id, 64521);
  EXPECT_EQ(kxDockResourceStrings[7].Id, 64496);
  EXPECT_EQ(kxDockResourceStrings[17].Id, 64506);

  // This holds only while nothing earlier in the same process has used the controller. A test that
  // needs it and runs before this one would break the check.
  EXPECT_EQ(kxDockingControllerIfMade(), nullptr) << "the controller is made on first use";
}

TEST(WallboardUIStartup, StartsTheNavigationBar) {
  dorvex::WallboardUIInitialize();
  for (const char16_t* AName : {u"TkxNavBar", u"TkxNavBarStyleItem"})
    EXPECT_NE(GetClass(AName), nullptr) << StringToUTF8(AName);
  ASSERT_NE(kxResourceStringsRepository(), nullptr);
  EXPECT_GE(kxResourceStringsRepository()->GetProductIndexByName(kxNavBarConstsProductName), 0);
  // Loaded cursors, each its own (an id without one answers the arrow).
  const HCURSOR AArrow = LoadCursorW(nullptr, IDC_ARROW);
  // The set drops equal handles, so two ids sharing one cursor would leave a size of 2 and fail,
  // even if neither is the arrow.
  std::set<HCURSOR> ACursors;
  for (TCursor ACursor : {crkxNavBarDrag, crkxNavBarDragCopy, crkxNavBarLinks}) {
    EXPECT_NE(Screen->Cursors(ACursor), AArrow) << ACursor;
    ACursors.insert(Screen->Cursors(ACursor));
  }
  EXPECT_EQ(ACursors.size(), 3u);
  // Both ends are included, so twenty view ids must be registered without a gap.
  for (Integer AView = 0; AView <= 19; ++AView)
    EXPECT_TRUE(kxNavBarViewsFactory()->IsViewRegistered(AView)) << AView;
  // The customization form: the dialog class a nav bar opens, its form text as a resource.
  ASSERT_NE(kxNavBarCustomizeFormManager(), nullptr);
  EXPECT_EQ(kxNavBarCustomizeFormManager()->GetDefaultCustomizationFormClass(),
            TkxNavBarCustomizationForm::StaticClass());
  EXPECT_NE(FindResourceBlock(HInstance, u"TKXNAVBARCUSTOMIZATIONFORM", u"RCDATA"), nullptr);
}

TEST(WallboardUIStartup, CarriesTheNavBarSkins) {
  // The Office 12 and Vista views read their skins from the program's own resources: skin streams.
  for (const char16_t* AName : {u"OFFICE12_BLUE", u"OFFICE12_BLACK", u"OFFICE12_SILVER", u"VISTA"}) {
    // Resources are found by name and type in the module itself, which is why this test makes no
    // start-up call.
    const TResourceBlock* ABlock = FindResourceBlock(HInstance, AName, kxNavBarSkinResourceType);
    ASSERT_NE(ABlock, nullptr) << StringToUTF8(AName);
    // The block must hold a whole header before the signature is read, or the comparison could run
    // past its end.
    ASSERT_GE(ABlock->Size, sizeof(TkxSkinHeader)) << StringToUTF8(AName);
    EXPECT_EQ(std::memcmp(ABlock->Data + offsetof(TkxSkinHeader, Signature), kxSkinSignature,
                          sizeof(kxSkinSignature)),
              0)
        << StringToUTF8(AName);
  }
}

TEST(WallboardUIStartup, BarManagerUnitIsReady) {
  dorvex::WallboardUIInitialize();
  TkxBarItemList* Items = RegkxItemList();
  ASSERT_NE(Items, nullptr);
  ASSERT_GT(Items->Count(), 0);
  for (Integer I = 0; I < Items->Count(); ++I) {
    const char* Name = Items->ItemClass(I)->Name;
    // The class listed for bar items must also be found by its name, and it needs a factory as
    // well as an entry.
    TClass Cls = GetClass(String(Name, Name + std::char_traits<char>::length(Name)));
    ASSERT_NE(Cls, nullptr) << Name;
    EXPECT_NE(Cls->Factory, nullptr) << Name;
  }
  // Seeding the set with the default cursor lets one insert check two things: each of the four ids
  // must differ from the default and from those before it. A repeated handle makes insert return
  // false.
  std::set<HCURSOR> Cursors{Screen->Cursors(crDefault)};
  for (Integer Id = 1041; Id <= 1044; ++Id)
    EXPECT_TRUE(Cursors.insert(Screen->Cursors(Id)).second) << Id;
  TkxResourceStringsRepository* R = kxResourceStringsRepository();
  const Integer P = R->GetProductIndexByName(kxBarStrsProductName);
  ASSERT_GE(P, 0);
  EXPECT_EQ(R->Products(P)->ResStringsCount(), kxBarResourceStringCount);
  // The line above ties the registered strings to the constant, and this one ties the constant to
  // a number. Adding or removing a string means changing 257 here too.
  EXPECT_EQ(kxBarResourceStringCount, 257);
}

// The bar unit's start-up tables are complete: the fifteen item classes in their order with the ones
// offered for customization, the four editors in their order, and the toolbar and menu design helpers.
TEST(WallboardUIStartup, BarItemRegistryEditorsAndDesignHelpersAreComplete) {
  dorvex::WallboardUIInitialize();
  TkxBarItemList* Items = RegkxItemList();
  ASSERT_NE(Items, nullptr);
  std::vector<std::string> Got, Offered;
  for (Integer I = 0; I < Items->Count(); ++I)
    Got.push_back(Items->ItemClass(I)->Name);
  // The offered classes are a subset in the same relative order: nine of the fifteen. TkxBarLabel,
  // for example, is registered but not offered.
  for (Integer I = 0; I < Items->VisibleItemCount(); ++I)
    Offered.push_back(Items->VisibleItemClass(I)->Name);
  EXPECT_EQ(Got, (std::vector<std::string>{
                     "TkxBarButton", "TkxBarSubMenuBackButton", "TkxBarLargeButton", "TkxBarEdit",
                     "TCustomkxBarCombo", "TkxBarCombo", "TkxBarSubItem", "TkxBarListItem",
                     "TkxBarContainerItem", "TkxBarLabel", "TkxBarSeparator", "TkxBarQuickCustExtButton",
                     "TkxBarQuickCustItem", "TkxBarQuickAccessItem", "TSystemMenuSubItem"}));
  EXPECT_EQ(Offered, (std::vector<std::string>{"TkxBarButton", "TkxBarLargeButton", "TkxBarEdit",
                                               "TCustomkxBarCombo", "TkxBarCombo", "TkxBarSubItem",
                                               "TkxBarListItem", "TkxBarContainerItem", "TkxBarSeparator"}));
  TkxBarDesignController* D = BarDesignController();
  ASSERT_NE(D, nullptr);
  std::vector<std::string> Editors;
  for (TClass C : D->RegisteredBarControlEditors())
    Editors.push_back(C->Name);
  EXPECT_EQ(Editors, (std::vector<std::string>{"TkxAddSubItemEditor", "TkxAddButtonEditor",
                                               "TkxAddLargeButtonEditor", "TkxItemsEditorEx"}));
  std::vector<std::string> Helpers;
  // Each pair is joined into one string, so a single comparison checks which helper belongs to
  // which control as well as the order of the pairs.
  for (const auto& [Control, Helper] : D->RegisteredBarControlDesignHelpers())
    Helpers.push_back(std::string(Control->Name) + " " + Helper->Name);
  EXPECT_EQ(Helpers, (std::vector<std::string>{"TkxBarControl TkxBarControlDesignHelper",
                                               "TkxBarSubMenuControl TkxBarSubMenuControlDesignHelper"}));
}

} // namespace
