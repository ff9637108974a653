// The layout store: the keys of a small layout one by one, the old format's dock type, the order of
// children by key, round trips of a layout through the registry, an ini file and a stream, and a table
// of hostile stores run on each kind of store (the clear error, the layout and the file unchanged).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "platform/forms/StdCtrlsEdit.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Strings.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/docking/DockTestSupport.h"
#include "ui/docking/kxDockLayoutStore.h"
#include "ui/docking/kxDockPanel.h"
#include "ui/docking/kxDockSite.h"
#include "ui/docking/kxTabContainer.h"

namespace {

using namespace docktest;

class DockLayout : public DockFixture {
 protected:
  void SetUp() override {
    DockFixture::SetUp();
    RegisterClasses({TTestDockRoot::StaticClass(), TTestPanel::StaticClass()});
    static_cast<TComponent*>(Form)->SetName(u"LayoutForm");
    FreeAndNil(Root);
    Site = New<TkxDockSite>(Form);
    Site->SetParent(Form);
    Site->SetAlign(alClient);
    static_cast<TComponent*>(Site)->SetName(u"Root");
    ShowForm();
  }
  TTestPanel* Named(const char16_t* AName, Integer W = 120, Integer H = 90) {
    TTestPanel* P = MakePanel(AName, W, H);
    static_cast<TComponent*>(P)->SetName(AName);
    return P;
  }
  TkxDockPanel* NamedDockPanel(const char16_t* AName, Integer W, Integer H) {
    auto* P = MakePanel<TkxDockPanel>(AName, W, H);
    static_cast<TComponent*>(P)->SetName(AName);
    return P;
  }
  // Auto-hides AControl without sliding it out.
  void HideToBar(TkxCustomDockControl* AControl) {
    TkxDockingOptions O = kxDockingDefaultOptions;
    O.Include(doImmediatelyHideOnAutoHide);
    kxDockingController()->SetOptions(O);
    AControl->SetAutoHide(true);
    kxDockingController()->SetOptions(kxDockingDefaultOptions);
  }
  // Left, top and right panels, a fourth under the right one (a side container) with a fifth beside it
  // (a side container inside it), a floating one and a hidden one at the bottom. An auto-hidden panel at
  // the bottom, an auto-hidden tab container on the left and a panel hidden while it was auto-hidden. An
  // auto-sized site along the form's right edge holds one more panel.
  void MakeRichLayout() {
    Left = Named(u"Left", 130, 90);
    Top = Named(u"Top", 120, 70);
    Right = Named(u"Right", 140, 90);
    Under = Named(u"Under", 140, 80);
    Beside = Named(u"Beside", 70, 80);
    Float = Named(u"Floating", 160, 110);
    Hidden = Named(u"Hidden", 100, 60);
    Left->DockTo(Site, dtLeft, -1);
    Top->DockTo(Site, dtTop, -1);
    Right->DockTo(Site, dtRight, -1);
    Under->DockTo(Right, dtBottom, -1);
    Beside->DockTo(Under, dtRight, -1);
    Hidden->DockTo(Site, dtBottom, -1);
    Hidden->SetVisible(false);
    Float->DockTo(Site, dtBottom, -1);
    Float->MakeFloating(500, 320);
    Pinned = NamedDockPanel(u"Pinned", 150, 95);
    Pinned->DockTo(Site, dtBottom, -1);
    HideToBar(Pinned);
    Note = NamedDockPanel(u"Note", 110, 100);
    Note->DockTo(Site, dtLeft, -1);
    NamedDockPanel(u"Note2", 110, 100)->DockTo(Note, dtClient, -1);
    ASSERT_NE(dynamic_cast<TkxTabContainerDockSite*>(Note->ParentDockControl()), nullptr);
    HideToBar(Note->ParentDockControl());
    Stowed = NamedDockPanel(u"Stowed", 100, 80);
    Stowed->DockTo(Site, dtTop, -1);
    HideToBar(Stowed);
    Site->ImmediatelyShow(Stowed);
    Stowed->SetVisible(false);
    Side = New<TkxDockSite>(Form);
    static_cast<TComponent*>(Side)->SetName(u"Side");
    Side->SetParent(Form);
    Side->SetOriginalWidth(30);
    Side->SetOriginalHeight(40);
    Side->SetAlign(alRight);
    Side->SetAutoSize(true);
    Tool = Named(u"Tool", 150, 120);
    Tool->DockTo(Side, dtClient, -1);
    // Three tabs on the top panel, with settings of their own.
    Tab2 = Named(u"Tab2");
    Tab3 = Named(u"Tab3");
    Tab2->DockTo(Top, dtClient, -1);
    Tab3->DockTo(Tab2, dtClient, -1);
    Tabs = dynamic_cast<TkxTabContainerDockSite*>(Top->ParentDockControl());
    Tabs->TabsProperties()->SetTabPosition(tpTop);
    Tabs->TabsProperties()->SetHotTrack(true);
    Tabs->TabsProperties()->SetOptions(TgxPCOptions{pcoCloseButton, pcoSort});
    Tabs->SetActiveChildIndex(1);
    Pump();
  }
  // The tree of the form as text: class, name, side, size and visibility of each control (one that is
  // not on the screen by the size it comes back with), children indented, float forms with their place,
  // auto-hidden controls with the hide bar they are on. The trees of the form one after the other, by
  // their text.
  std::string Describe() {
    std::ostringstream S;
    for (TkxCustomDockControl* C : TopLevel())
      DescribeControl(S, C, 0);
    return S.str();
  }
  void DescribeControl(std::ostringstream& S, TkxCustomDockControl* C, int ADepth) {
    S << std::string(static_cast<size_t>(ADepth) * 2, ' ') << StringToUTF8(C->ClassName()) << " '"
      << StringToUTF8(C->Name()) << "' " << C->DockType() << ' ';
    if (C->Showing())
      S << C->Width() << 'x' << C->Height();
    else
      S << "off screen, back as " << C->OriginalWidth() << 'x' << C->OriginalHeight();
    S << (C->Visible() ? "" : " hidden");
    if (auto* F = dynamic_cast<TkxFloatDockSite*>(C); F && F->FloatForm())
      S << " at " << F->FloatForm()->Left() << ',' << F->FloatForm()->Top();
    if (auto* D = dynamic_cast<TkxDockSite*>(C); D && D->AutoSize()) S << " auto-sized";
    if (C->AutoHide()) {
      auto* H = dynamic_cast<TkxDockSite*>(C->AutoHideHostSite());
      S << " auto-hidden on bar " << (H ? H->GetPositionByControl(C) : ahpUndefined) << " in "
        << (C->AutoHideContainer() ? "its container" : "no container");
    }
    if (C->StoredAutoHide()) S << " auto-hidden once shown";
    if (auto* T = dynamic_cast<TkxTabContainerDockSite*>(C)) {
      TgxCustomTabControlProperties* P = T->TabsProperties();
      S << " tabs " << P->TabPosition() << (P->HotTrack() ? " hot" : "") << " options "
        << gxPCOptionsToWord(P->Options()) << " active " << T->ActiveChildIndex();
    }
    S << '\n';
    for (Integer I = 0; I < C->ChildCount(); ++I)
      DescribeControl(S, C->Children(I), ADepth + 1);
  }
  String Section(TkxCustomDockControl* C) { return IntToStr(kxDockingController()->IndexOfDockControl(C)); }
  // The zones every control of the form lends, each by its class, owner and width, in tree order.
  std::string DescribeZones() {
    std::ostringstream S;
    for (TkxCustomDockControl* C : TopLevel())
      DescribeZonesOf(S, C);
    return S.str();
  }
  void DescribeZonesOf(std::ostringstream& S, TkxCustomDockControl* C) {
    for (TkxZoneList* L : {C->DockZones(), C->ResizeZones()}) {
      S << StringToUTF8(C->ClassName()) << " '" << StringToUTF8(C->Name()) << "':";
      for (Integer I = 0; I < L->Count(); ++I) {
        TkxZone* Z = L->Zones(I);
        S << ' ' << StringToUTF8(Z->ClassName()) << '(' << StringToUTF8(Z->Owner()->ClassName()) << " '"
          << StringToUTF8(Z->Owner()->Name()) << "' " << Z->Width() << ')';
      }
      S << '\n';
    }
    for (Integer I = 0; I < C->ChildCount(); ++I)
      DescribeZonesOf(S, C->Children(I));
  }
  // The zones of every control made again from what the controls are now.
  void RebuildZones() {
    for (TkxCustomDockControl* C : TopLevel()) {
      C->UpdateDockZones();
      C->UpdateResizeZones();
    }
  }
  // The form's controls that no dock control holds, in the order of their trees' descriptions.
  std::vector<TkxCustomDockControl*> TopLevel() {
    std::vector<std::pair<std::string, TkxCustomDockControl*>> ATops;
    TkxDockingController* K = kxDockingController();
    for (Integer I = 0; I < K->DockControlCount(); ++I) {
      TkxCustomDockControl* C = K->DockControls(I);
      if (C->Owner() != Form || C->ParentDockControl() || C->IsDestroying()) continue;
      std::ostringstream S;
      DescribeControl(S, C, 0);
      ATops.emplace_back(S.str(), C);
    }
    std::sort(ATops.begin(), ATops.end());
    std::vector<TkxCustomDockControl*> AResult;
    for (const auto& T : ATops)
      AResult.push_back(T.second);
    return AResult;
  }

  TkxDockSite *Site = nullptr, *Side = nullptr;
  TTestPanel *Left = nullptr, *Top = nullptr, *Right = nullptr, *Under = nullptr, *Beside = nullptr,
             *Float = nullptr, *Hidden = nullptr, *Tab2 = nullptr, *Tab3 = nullptr, *Tool = nullptr;
  TkxDockPanel *Pinned = nullptr, *Stowed = nullptr, *Note = nullptr;
  TkxTabContainerDockSite* Tabs = nullptr;
};

TMemIniFile* IniOf(const std::string& AText) {
  TStringList* L = New<TStringList>();
  L->SetText(UTF8ToString(AText));
  auto* F = New<TMemIniFile>(String());
  F->SetStrings(L);
  L->Free();
  return F;
}

// A panel docked on the left of the form's dock site makes a layout site; the keys of the three sections.
// The dock site writes only its own keys, in their order.
TEST_F(DockLayout, TheKeysOfASmallLayoutOneByOne) {
  TTestPanel* P = Named(u"Panel");
  P->DockTo(Site, dtLeft, -1);
  TkxCustomDockControl* ASite = Site->Children(0) == P ? Site->Children(1) : Site->Children(0);
  auto* F = New<TMemIniFile>(String());
  kxSaveDockLayoutToCustomIni(F, Form);
  const String R = Section(Site), S = Section(ASite), A = Section(P);
  EXPECT_EQ(F->ReadString(R, u"ClassName", u""), u"TkxDockSite");
  EXPECT_EQ(F->ReadString(R, u"Name", u""), u"Root");
  EXPECT_EQ(F->ReadString(R, u"ParentForm", u""), u"LayoutForm");
  EXPECT_EQ(F->ReadInteger(R, u"ChildCount", -1), 2);
  EXPECT_EQ(F->ReadString(R, u"Children0", u""), Section(Site->Children(0)));
  EXPECT_EQ(F->ReadString(R, u"Children1", u""), Section(Site->Children(1)));
  TStringList* ASiteKeys = New<TStringList>();
  F->ReadSection(R, ASiteKeys);
  EXPECT_EQ(
      StringToUTF8(ASiteKeys->CommaText()),
      "ClassName,Name,ParentForm,ChildCount,Children0,Children1,AllowDockClientsLeft,AllowDockClientsTop,"
      "AllowDockClientsRight,AllowDockClientsBottom,AllowDockClientsClient,Width,Height,OriginalWidth,"
      "OriginalHeight,Visible,AutoSize");
  ASiteKeys->Free();
  EXPECT_EQ(F->ReadInteger(R, u"Width", -1), Site->Width());
  EXPECT_EQ(F->ReadInteger(R, u"AutoSize", -1), 0);
  EXPECT_EQ(F->ReadString(S, u"ClassName", u""), u"TkxLayoutDockSite");
  EXPECT_EQ(F->ReadString(S, u"Name", u"?"), u"");
  EXPECT_EQ(F->ReadInteger(S, u"ChildCount", -1), 0);
  EXPECT_EQ(F->ReadInteger(S, u"DockType", -1), 0);
  struct Key {
    const char16_t* Name;
    Integer Value;
  };
  const Key kPanelKeys[] = {
      {u"ChildCount", 0},       {u"Version", 1},         {u"DockType", 1},        {u"AllowDockLeft", 1},
      {u"AllowDockClient", 1},  {u"AllowFloating", 1},   {u"Dockable", 1},        {u"Width", P->Width()},
      {u"Height", P->Height()}, {u"OriginalWidth", 120}, {u"OriginalHeight", 90}, {u"Visible", 1},
      {u"AutoHide", 0},         {u"StoredAutoHide", 0},
  };
  for (const Key& K : kPanelKeys)
    EXPECT_EQ(F->ReadInteger(A, K.Name, -1), K.Value) << StringToUTF8(K.Name);
  EXPECT_FALSE(F->ValueExists(A, u"AutoHidePosition")) << "written only for an auto-hidden control";
  F->Free();
}

// An old-format store (no "Version") reading "DockType" 2 docks on the left; children come in the order
// of their keys, whatever the sections' names.
TEST_F(DockLayout, OldFormatDockTypeAndChildOrderByKey) {
  Named(u"One");
  Named(u"Two");
  TMemIniFile* F =
      IniOf("[0]\nClassName=TkxDockSite\nName=Root\nParentForm=LayoutForm\nChildCount=2\nChildren0="
            "5\nChildren1=3\n"
            "[5]\nClassName=TkxLayoutDockSite\nParentForm=LayoutForm\nVersion=1\nDockType=0\nChildCount=1\n"
            "Children0=7\n"
            "[7]\nClassName=TTestPanel\nName=Two\nParentForm=LayoutForm\nVersion=1\nDockType=0\n"
            "[3]\nClassName=TTestPanel\nName=One\nParentForm=LayoutForm\nDockType=2\nWidth=110\n");
  kxLoadDockLayoutFromCustomIni(F, nullptr);
  F->Free();
  ASSERT_EQ(Site->ChildCount(), 2);
  ASSERT_EQ(Site->Children(0)->ChildCount(), 1);
  EXPECT_EQ(Site->Children(0)->Children(0)->Name(), u"Two");
  EXPECT_EQ(Site->Children(0)->Children(0)->DockType(), dtClient);
  EXPECT_EQ(Site->Children(1)->Name(), u"One");
  EXPECT_EQ(Site->Children(1)->DockType(), dtLeft);
}

// A tab container stored without its tab settings takes the fixed defaults, not its current ones: tabs
// at the bottom, navigator right-top, captions centred, scrolling on, a left slant of kind slant, and the
// four default options.
TEST_F(DockLayout, TabSettingsMissingFromTheStoreComeBackAsTheDefaults) {
  MakeRichLayout();
  auto* F = New<TMemIniFile>(String());
  kxSaveDockLayoutToCustomIni(F, Form);
  const String T = Section(Tabs);
  TStringList* AKeys = New<TStringList>();
  F->ReadSection(T, AKeys);
  for (Integer I = 0; I < AKeys->Count(); ++I) {
    const String K = AKeys->Strings(I);
    if (K.rfind(u"Option", 0) == 0 || K.rfind(u"Tab", 0) == 0 || K == u"HotTrack" ||
        K == u"NavigatorPosition")
      F->DeleteKey(T, K);
  }
  AKeys->Free();
  Tabs->TabsProperties()->SetNavigatorPosition(npLeftBottom);
  Tabs->TabsProperties()->TabSlants()->SetKind(skCutCorner);
  kxLoadDockLayoutFromCustomIni(F, Form);
  F->Free();
  auto* ARead = dynamic_cast<TkxTabContainerDockSite*>(Top->ParentDockControl());
  ASSERT_NE(ARead, nullptr);
  TgxCustomTabControlProperties* P = ARead->TabsProperties();
  EXPECT_EQ(P->TabPosition(), tpBottom);
  EXPECT_EQ(P->NavigatorPosition(), npRightTop);
  EXPECT_EQ(P->TabCaptionAlignment(), taCenter);
  EXPECT_TRUE(P->TabsScroll());
  EXPECT_FALSE(P->HotTrack());
  EXPECT_EQ(P->TabSlants()->Positions(), TgxTabSlantPositions{spLeft});
  EXPECT_EQ(P->TabSlants()->Kind(), skSlant);
  EXPECT_EQ(P->Options(), (TgxPCOptions{pcoAlwaysShowGoDialogButton, pcoGradient, pcoGradientClientArea,
                                        pcoRedrawOnResize}));
}

// A hidden tab container that comes back auto-hidden once shown, in a side container beside two panels
// the store makes. Loading the first layout over it lets the named tab go first: the container shows
// again, goes to the bar, and the side container is let go with it before the container is. The container
// comes off the bar as the side container leaves, so that no button outlives it.
TEST_F(DockLayout, LettingGoOfAStoredLayoutLeavesNoButtonOnABar) {
  TkxDockPanel* A = NamedDockPanel(u"A", 120, 90);
  A->DockTo(Site, dtLeft, -1);
  auto* AFirst = New<TMemIniFile>(String());
  kxSaveDockLayoutToCustomIni(AFirst, Form);
  const auto RootTree = [this] {
    std::ostringstream S;
    DescribeControl(S, Site, 0);
    return S.str();
  };
  const std::string AExpected = RootTree();
  TMemIniFile* F =
      IniOf("[0]\nClassName=TkxDockSite\nName=Root\nChildCount=2\nChildren0=1\nChildren1=2\n"
            "[1]\nClassName=TkxLayoutDockSite\nVersion=1\nDockType=0\n"
            "[2]\nClassName=TkxVertContainerDockSite\nVersion=1\nDockType=1\nChildCount=3\nChildren0=3\n"
            "Children1=4\nChildren2=5\n"
            "[3]\nClassName=TkxDockPanel\nVersion=1\nDockType=2\n"
            "[4]\nClassName=TkxDockPanel\nVersion=1\nDockType=2\n"
            "[5]\nClassName=TkxTabContainerDockSite\nVersion=1\nDockType=2\nChildCount=3\nChildren0=6\n"
            "Children1=7\nChildren2=8\nVisible=0\nStoredAutoHide=1\n"
            "[6]\nClassName=TkxDockPanel\nName=A\nVersion=1\nDockType=0\n"
            "[7]\nClassName=TkxDockPanel\nVersion=1\nDockType=0\n"
            "[8]\nClassName=TkxDockPanel\nVersion=1\nDockType=0\n");
  kxLoadDockLayoutFromCustomIni(F, Form);
  F->Free();
  auto* T = dynamic_cast<TkxTabContainerDockSite*>(A->ParentDockControl());
  ASSERT_NE(T, nullptr);
  EXPECT_FALSE(T->Visible());
  EXPECT_TRUE(T->StoredAutoHide());
  kxLoadDockLayoutFromCustomIni(AFirst, Form);
  AFirst->Free();
  Pump();
  for (Integer I = 0; I < Site->HideBarCount(); ++I)
    EXPECT_EQ(Site->HideBars(I)->DockControlCount(), 0) << I;
  EXPECT_EQ(RootTree(), AExpected);
}

struct StoreKind {
  const char* Name;
  // Saves the form's layout; loads it back; puts an ini text in place of what is stored.
  std::function<void(TCustomForm*)> Save;
  std::function<void()> Load;
  std::function<void(TMemIniFile*)> Replace;
  std::function<std::string()> Stored;
};

class DockLayoutStores : public DockLayout {
 protected:
  void SetUp() override {
    DockLayout::SetUp();
    FFile = UTF8ToString(kxtest::MakeTempDir("docklayout") + "/Layout.ini");
    FStream = New<TMemoryStream>();
  }
  void TearDown() override {
    FreeAndNil(FStream);
    DockLayout::TearDown();
  }
  std::vector<StoreKind> Kinds() {
    const String ARegistry = u"Software\\KavrinTest\\DockLayout";
    return {
        {"registry", [ARegistry](TCustomForm* F) { kxSaveDockLayoutToRegistry(ARegistry, F); },
         [ARegistry] { kxLoadDockLayoutFromRegistry(ARegistry); },
         [ARegistry](TMemIniFile* AText) {
           auto* R = New<TRegistryIniFile>(ARegistry);
           TStringList* L = New<TStringList>();
           R->ReadSections(L);
           for (Integer I = 0; I < L->Count(); ++I)
             R->EraseSection(L->Strings(I));
           AText->ReadSections(L);
           TStringList* K = New<TStringList>();
           for (Integer I = 0; I < L->Count(); ++I) {
             AText->ReadSection(L->Strings(I), K);
             for (Integer J = 0; J < K->Count(); ++J)
               R->WriteString(L->Strings(I), K->Strings(J),
                              AText->ReadString(L->Strings(I), K->Strings(J), u""));
           }
           K->Free();
           L->Free();
           R->Free();
         },
         [] { return std::string(); }},
        {"ini file", [this](TCustomForm* F) { kxSaveDockLayoutToIniFile(FFile, F); },
         [this] { kxLoadDockLayoutFromIniFile(FFile); },
         [this](TMemIniFile* AText) {
           TStringList* L = New<TStringList>();
           AText->GetStrings(L);
           L->SaveToFile(FFile);
           L->Free();
         },
         [this] {
           TStringList* L = New<TStringList>();
           L->LoadFromFile(FFile);
           const std::string S = StringToUTF8(L->Text());
           L->Free();
           return S;
         }},
        {"stream",
         [this](TCustomForm* F) {
           FStream->Clear();
           kxSaveDockLayoutToStream(FStream, F);
         },
         [this] {
           FStream->SetPosition(0);
           kxLoadDockLayoutFromStream(FStream);
         },
         [this](TMemIniFile* AText) {
           TStringList* L = New<TStringList>();
           AText->GetStrings(L);
           FStream->Clear();
           L->SaveToStream(FStream);
           L->Free();
         },
         [] { return std::string(); }},
    };
  }
  String FFile;
  TMemoryStream* FStream = nullptr;
};

// Saved, then the layout changed, then read back: the same tree, sizes, sides, visibility, float window,
// hide bars and auto-size, and the zones each control lends.
TEST_F(DockLayoutStores, ALayoutComesBackFromEachKindOfStore) {
  MakeRichLayout();
  const std::string AExpected = Describe();
  for (const char* AShown :
       {"TkxHorizContainerDockSite", "TkxFloatDockSite", "tabs 0 hot options",
        "'Pinned' 4 off screen, back as 150x95 hidden auto-hidden on bar 3 in its container",
        "auto-hidden on bar 0 in its container tabs",
        "'Stowed' 2 off screen, back as 100x80 hidden auto-hidden once shown", "'Side' 5 150x600 auto-sized"})
    ASSERT_NE(AExpected.find(AShown), std::string::npos) << AShown << " in\n" << AExpected;
  RebuildZones();
  const std::string AZones = DescribeZones();
  for (const StoreKind& K : Kinds()) {
    SCOPED_TRACE(K.Name);
    K.Save(Form);
    // Another arrangement meanwhile.
    Float->DockTo(Site, dtLeft, -1);
    Under->DockTo(Site, dtTop, -1);
    Right->MakeFloating(50, 50);
    Pinned->SetAutoHide(false);
    Note->ParentDockControl()->SetAutoHide(false);
    Stowed->SetVisible(true);
    Tool->DockTo(Site, dtTop, -1);
    Side->SetAutoSize(false);
    Pump();
    ASSERT_NE(Describe(), AExpected);
    K.Load();
    Pump();
    EXPECT_EQ(Describe(), AExpected);
    // The zones a drag finds are those of the arrangement read, none left from the tree half built.
    EXPECT_EQ(DescribeZones(), AZones);
  }
}

// A layout with auto-hidden controls read over itself: they come off their bars as the old tree is let go
// and go back on them, and the form is as it was, with the zones it had; each control that shows on the
// form has its window.
TEST_F(DockLayout, ALayoutReadOverItselfComesBackTheSame) {
  MakeRichLayout();
  auto* F = New<TMemIniFile>(String());
  kxSaveDockLayoutToCustomIni(F, Form);
  RebuildZones();
  const std::string AExpected = Describe(), AZones = DescribeZones();
  // The same without the visibility of the controls that are not hidden: what the old tree let go of them
  // with stays.
  auto* AWithout = New<TMemIniFile>(String());
  kxSaveDockLayoutToCustomIni(AWithout, Form);
  TStringList* L = New<TStringList>();
  AWithout->ReadSections(L);
  for (Integer I = 0; I < L->Count(); ++I)
    if (AWithout->ReadBool(L->Strings(I), u"Visible", false)) AWithout->DeleteKey(L->Strings(I), u"Visible");
  L->Free();
  for (TMemIniFile* AStore : {F, AWithout, F}) {
    SCOPED_TRACE(AStore == F ? "whole" : "without visibility");
    kxLoadDockLayoutFromCustomIni(AStore, Form);
    Pump();
    EXPECT_EQ(Describe(), AExpected);
    EXPECT_EQ(DescribeZones(), AZones);
    TkxDockingController* K = kxDockingController();
    for (Integer I = 0; I < K->DockControlCount(); ++I) {
      TkxCustomDockControl* C = K->DockControls(I);
      if (C->Owner() == Form && !C->IsDestroying() && C->Visible() && C->Parent() && C->Parent()->Showing()) {
        EXPECT_TRUE(C->HandleAllocated())
            << StringToUTF8(C->ClassName()) << " '" << StringToUTF8(C->Name()) << "'";
      }
    }
  }
  AWithout->Free();
  F->Free();
}

// A dock site that counts the times its layout is worked out.
class TCountingDockSite : public TkxDockSite {
  KX_CLASS(TCountingDockSite, TkxDockSite)
 public:
  int Layouts = 0;
  void UpdateLayout() override {
    ++Layouts;
    Inherited::UpdateLayout();
  }
};

// Reading a layout works out the dock site's layout as often whatever the number of panels the layout
// puts into it: each control that arrives while the site takes its children leaves the site's layout to
// be worked out once they are all in, rather than working it out again up to the site itself.
TEST_F(DockLayout, ReadingALayoutWorksOutTheSiteLayoutAsOftenWhateverItHolds) {
  RegisterClasses({TCountingDockSite::StaticClass()});
  FreeAndNil(Site);
  auto* ACounted = New<TCountingDockSite>(Form);
  ACounted->SetParent(Form);
  ACounted->SetAlign(alClient);
  static_cast<TComponent*>(ACounted)->SetName(u"Root");
  auto* AOne = New<TMemIniFile>(String());
  auto* AMany = New<TMemIniFile>(String());
  auto FreeStores = Finally([&] {
    AOne->Free();
    AMany->Free();
  });
  TTestPanel* A = Named(u"A");
  A->DockTo(ACounted, dtLeft, -1);
  kxSaveDockLayoutToCustomIni(AOne, Form);
  // Sides, side containers inside one another and tabs.
  TTestPanel *B = Named(u"B"), *C = Named(u"C"), *D = Named(u"D"), *E = Named(u"E"), *G = Named(u"G");
  B->DockTo(ACounted, dtTop, -1);
  C->DockTo(ACounted, dtRight, -1);
  D->DockTo(C, dtBottom, -1);
  E->DockTo(D, dtRight, -1);
  G->DockTo(E, dtClient, -1);
  kxSaveDockLayoutToCustomIni(AMany, Form);
  // Each read starts from the one-panel layout, so that letting go of the old tree costs the same.
  auto LayoutsOf = [&](TMemIniFile* AStore) {
    kxLoadDockLayoutFromCustomIni(AOne, Form);
    ACounted->Layouts = 0;
    kxLoadDockLayoutFromCustomIni(AStore, Form);
    return ACounted->Layouts;
  };
  const int AForOne = LayoutsOf(AOne);
  EXPECT_EQ(LayoutsOf(AMany), AForOne);
  ASSERT_EQ(G->ParentDockControl()->ChildCount(), 2);
}

// A table of stores a reader must refuse: each is a saved layout with one thing broken, run on each kind
// of store. The error names the section and the reason; the layout and the stored file stay as they were.
TEST_F(DockLayoutStores, HostileStoresAreRefusedWithTheLayoutUnchanged) {
  MakeRichLayout();
  auto* AEdit = New<TEdit>(Form);
  static_cast<TComponent*>(AEdit)->SetName(u"Edit1");
  const String R = Section(Site), L = Section(Left), T = Section(Top), RS = Section(Right);
  const String U = Section(Under), FS = Section(Float->FloatDockSite()),
               RC = Section(Right->ParentDockControl());
  const String RP = Section(Right->ParentDockControl()->ParentDockControl()), TC = Section(Tabs);
  const String FP = Section(Float), N = Section(Note), LS = Section(Site->Children(0));
  struct Case {
    const char* What;
    std::function<void(TMemIniFile*)> Break;
    String Section;
    const char16_t* Reason;
  };
  const Case kCases[] = {
      {"a section naming itself", [&](TMemIniFile* F) { F->WriteString(RC, u"Children0", RC); }, RC,
       u"twice"},
      {"a cycle", [&](TMemIniFile* F) { F->WriteString(RC, u"Children1", RP); }, RP, u"twice"},
      {"two parents", [&](TMemIniFile* F) { F->WriteString(RC, u"Children1", L); }, L, u"twice"},
      {"a name twice", [&](TMemIniFile* F) { F->WriteString(T, u"Name", u"Left"); }, T, u"twice"},
      {"a name twice in another case", [&](TMemIniFile* F) { F->WriteString(T, u"Name", u"lEFT"); }, T,
       u"twice"},
      {"dock type out of range", [&](TMemIniFile* F) { F->WriteInteger(L, u"DockType", 9); }, L, u"DockType"},
      {"hide-bar edge out of range", [&](TMemIniFile* F) { F->WriteInteger(L, u"AutoHidePosition", 7); }, L,
       u"AutoHidePosition"},
      {"tab side out of range", [&](TMemIniFile* F) { F->WriteInteger(TC, u"TabsPosition", 9); }, TC,
       u"TabsPosition"},
      {"close-button mode out of range", [&](TMemIniFile* F) { F->WriteInteger(TC, u"CloseButtonMode", -3); },
       TC, u"CloseButtonMode"},
      {"negative width", [&](TMemIniFile* F) { F->WriteInteger(L, u"Width", -5); }, L, u"Width"},
      {"huge height", [&](TMemIniFile* F) { F->WriteInteger(T, u"Height", 100000000); }, T, u"Height"},
      {"a child count of two billion", [&](TMemIniFile* F) { F->WriteInteger(R, u"ChildCount", 2147483647); },
       R, u"ChildCount"},
      {"a panel with a child",
       [&](TMemIniFile* F) {
         F->WriteInteger(L, u"ChildCount", 1);
         F->WriteString(L, u"Children0", T);
       },
       L, u"children"},
      {"a float site with two children",
       [&](TMemIniFile* F) {
         F->WriteInteger(FS, u"ChildCount", 2);
         F->WriteString(FS, u"Children1", L);
       },
       FS, u"children"},
      {"the controller's class",
       [&](TMemIniFile* F) { F->WriteString(L, u"ClassName", u"TkxDockingController"); }, L,
       u"no dock control class"},
      {"an unknown class", [&](TMemIniFile* F) { F->WriteString(L, u"ClassName", u"TNoSuchPanel"); }, L,
       u"no dock control class"},
      {"a form's site as a child",
       [&](TMemIniFile* F) {
         F->WriteString(L, u"ClassName", u"TTestDockRoot");
         F->WriteString(L, u"Name", u"");
       },
       L, u"cannot be held"},
      {"a dock site the form does not have", [&](TMemIniFile* F) { F->WriteString(R, u"Name", u""); }, R,
       u"the form has no such"},
      {"a dock site holding no layout site",
       [&](TMemIniFile* F) { F->WriteString(LS, u"ClassName", u"TkxVertContainerDockSite"); }, R,
       u"layout site"},
      {"a layout site at the top",
       [&](TMemIniFile* F) { F->WriteString(R, u"ClassName", u"TkxLayoutDockSite"); }, R,
       u"without a parent"},
      {"a name of another component", [&](TMemIniFile* F) { F->WriteString(L, u"Name", u"Edit1"); }, L,
       u"no TTestPanel"},
      {"a missing section", [&](TMemIniFile* F) { F->WriteString(RC, u"Children1", u"99"); }, RC, u"missing"},
      {"text for a number", [&](TMemIniFile* F) { F->WriteString(U, u"Width", u"wide"); }, U,
       u"not a number"},
      {"text for a yes or no", [&](TMemIniFile* F) { F->WriteString(U, u"Visible", u"yes"); }, U,
       u"not a number"},
      {"text for the auto-size", [&](TMemIniFile* F) { F->WriteString(R, u"AutoSize", u"on"); }, R,
       u"not a number"},
      {"auto-hidden in a float window", [&](TMemIniFile* F) { F->WriteBool(FP, u"AutoHide", true); }, FP,
       u"needs a dock site"},
      {"auto-hidden inside an auto-hidden tab container",
       [&](TMemIniFile* F) { F->WriteBool(N, u"AutoHide", true); }, N, u"inside another auto-hidden"},
      {"a layout site auto-hidden", [&](TMemIniFile* F) { F->WriteBool(LS, u"AutoHide", true); }, LS,
       u"cannot be auto-hidden"},
      {"no layout at all",
       [&](TMemIniFile* F) {
         TStringList* S = New<TStringList>();
         F->ReadSections(S);
         for (Integer I = 0; I < S->Count(); ++I)
           F->EraseSection(S->Strings(I));
         S->Free();
         F->WriteString(u"Other", u"Key", u"1");
       },
       u"", u"no layout"},
  };
  const std::string AExpected = Describe();
  auto* AValid = New<TMemIniFile>(String());
  kxSaveDockLayoutToCustomIni(AValid, Form);
  TStringList* AValidLines = New<TStringList>();
  AValid->GetStrings(AValidLines);
  for (const StoreKind& K : Kinds()) {
    for (const Case& C : kCases) {
      SCOPED_TRACE(testing::Message() << K.Name << ": " << C.What);
      TMemIniFile* ABroken = New<TMemIniFile>(String());
      ABroken->SetStrings(AValidLines);
      C.Break(ABroken);
      K.Replace(ABroken);
      ABroken->Free();
      const std::string AStored = K.Stored();
      String AMessage;
      try {
        K.Load();
        ADD_FAILURE() << "read";
      } catch (EkxException& E) {
        AMessage = E.Message();
      }
      Pump();
      EXPECT_NE(AMessage.find(u"\"" + C.Section + u"\""), String::npos) << StringToUTF8(AMessage);
      EXPECT_NE(AMessage.find(C.Reason), String::npos) << StringToUTF8(AMessage);
      EXPECT_EQ(Describe(), AExpected);
      EXPECT_EQ(K.Stored(), AStored);
    }
  }
  AValidLines->Free();
  AValid->Free();
}

// Applying that fails half way (here a handler raising while the old arrangement is let go) brings the
// previous layout back and raises the clear error; a file that cannot be written keeps the old one.
TEST_F(DockLayoutStores, AFailedReadBringsTheLayoutBackAndAFailedSaveKeepsTheFile) {
  MakeRichLayout();
  const std::string AExpected = Describe();
  auto* AStore = New<TMemIniFile>(String());
  kxSaveDockLayoutToCustomIni(AStore, Form);
  Under->DockTo(Site, dtTop, -1);
  Pump();
  const std::string AChanged = Describe();
  bool ARaise = true;
  Left->OnUnDock = [&ARaise](TkxCustomDockControl*, TkxCustomDockControl*) {
    if (std::exchange(ARaise, false)) throw Exception(u"not now");
  };
  EXPECT_THROW(kxLoadDockLayoutFromCustomIni(AStore, Form), EkxException);
  Pump();
  EXPECT_EQ(Describe(), AChanged);
  Left->OnUnDock = nullptr;
  kxLoadDockLayoutFromCustomIni(AStore, Form);
  Pump();
  EXPECT_EQ(Describe(), AExpected);
  AStore->Free();

  kxSaveDockLayoutToIniFile(FFile, Form);
  TStringList* ABefore = New<TStringList>();
  ABefore->LoadFromFile(FFile);
  // The new file cannot be written beside the old one: a folder stands in its way.
  ASSERT_TRUE(CreateDir(FFile + u".new"));
  Left->DockTo(Site, dtRight, -1);
  EXPECT_THROW(kxSaveDockLayoutToIniFile(FFile, Form), EkxException);
  RemoveDir(FFile + u".new");
  TStringList* AAfter = New<TStringList>();
  AAfter->LoadFromFile(FFile);
  EXPECT_EQ(AAfter->Text(), ABefore->Text());
  AAfter->Free();
  ABefore->Free();
}

} // namespace
