// The layout store: writing each control's section, the check of a whole store into a plan (no control
// is touched), and the plan's application with the previous layout kept in memory to come back to.
#include "ui/docking/kxDockLayoutStore.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/registry/Registry.h"
#include "platform/runtime/Components.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"
#include "ui/docking/kxDockSite.h"
#include "ui/docking/kxFloatSite.h"
#include "ui/docking/kxTabContainer.h"

namespace {

// The five sides in the order of their keys.
const char16_t* const kSideNames[] = {u"Left", u"Top", u"Right", u"Bottom", u"Client"};
constexpr TkxDockingType kSideTypes[] = {dtLeft, dtTop, dtRight, dtBottom, dtClient};
const char16_t* const kButtonNames[] = {u"Close", u"Hide", u"Maximize"};
constexpr TkxCaptionButton kButtons[] = {cbClose, cbHide, cbMaximize};

// A tab container's tab settings: the plain integer and yes-or-no keys in the order they are written,
// each with the default a store without it gives and its range.
struct TTabKey {
  const char16_t* Name;
  bool IsBool;
  Integer Default, Min, Max;
};
const TTabKey kTabKeys[] = {
    {u"CloseTabWithMiddleClick", true, 0, 0, 1},
    {u"HotTrack", true, 0, 0, 1},
    {u"MultiLine", true, 0, 0, 1},
    {u"RaggedRight", true, 0, 0, 1},
    {u"Rotate", true, 0, 0, 1},
    {u"TabsScroll", true, 1, 0, 1},
    {u"CloseButtonMode", false, cbmNone, cbmNone, cbmActiveAndHoverTabs},
    {u"ImageBorder", false, 0, 0, 256},
    {u"NavigatorPosition", false, npRightTop, npLeftTop, npRightBottom},
    {u"RotatedTabsMaxWidth", false, 0, 0, kxDockLayoutMaxSize},
    {u"Style", false, 0, 0, 255},
    {u"TabCaptionAlignment", false, taCenter, taLeftJustify, taCenter},
    {u"TabHeight", false, 0, 0, 1024},
    {u"TabsPosition", false, tpBottom, tpTop, tpRight},
    {u"TabWidth", false, 0, 0, 4096},
    {u"TabSlantsLeft", true, 1, 0, 1},
    {u"TabSlantsRight", true, 0, 0, 1},
    {u"TabSlantsKind", false, skSlant, skCutCorner, skSlant},
};
constexpr int kTabKeyCount = static_cast<int>(sizeof(kTabKeys) / sizeof(kTabKeys[0]));
// The options by their order, with their defaults.
const char16_t* const kOptionNames[] = {
    u"AlwaysShowGoDialogButton", u"CloseButton", u"FixedTabWidthWhenRotated", u"GoDialog", u"Gradient",
    u"GradientClientArea",       u"NoArrows",    u"RedrawOnResize",           u"Sort",     u"TopToBottomText",
    u"UsePageColorForTab"};
constexpr bool kOptionDefaults[] = {true, false, false, false, true, true, false, true, false, false, false};
constexpr int kOptionCount = 11;

// The key names the check looks up, made once (most are too long to be kept in a string without memory of
// its own), with those made of a prefix and a side, button or option name.
struct TKeyNames {
  String ClassName = u"ClassName", Name = u"Name", ParentForm = u"ParentForm", ChildCount = u"ChildCount",
         Version = u"Version", DockType = u"DockType", AllowFloating = u"AllowFloating",
         Dockable = u"Dockable", Visible = u"Visible", Width = u"Width", Height = u"Height",
         OriginalWidth = u"OriginalWidth", OriginalHeight = u"OriginalHeight", AutoHide = u"AutoHide",
         StoredAutoHide = u"StoredAutoHide", AutoHidePosition = u"AutoHidePosition", FloatLeft = u"FloatLeft",
         FloatTop = u"FloatTop", AutoSize = u"AutoSize", ActiveChildIndex = u"ActiveChildIndex",
         ShowCaption = u"ShowCaption";
  String AllowDock[5], AllowDockClients[5], Buttons[3], Options[kOptionCount], TabKeys[kTabKeyCount];
};
const TKeyNames& KeyNames() {
  static const TKeyNames N = [] {
    TKeyNames R;
    for (int I = 0; I < kTabKeyCount; ++I)
      R.TabKeys[I] = kTabKeys[I].Name;
    for (int I = 0; I < 5; ++I) {
      R.AllowDock[I] = String(u"AllowDock") + kSideNames[I];
      R.AllowDockClients[I] = String(u"AllowDockClients") + kSideNames[I];
    }
    for (int I = 0; I < 3; ++I)
      R.Buttons[I] = String(u"CaptionButton") + kButtonNames[I];
    for (int I = 0; I < kOptionCount; ++I)
      R.Options[I] = String(u"Option") + kOptionNames[I];
    return R;
  }();
  return N;
}

std::vector<Integer> TabValues(TgxCustomTabControlProperties* T) {
  const TgxTabSlantPositions S = T->TabSlants()->Positions();
  return {T->CloseTabWithMiddleClick(),
          T->HotTrack(),
          T->MultiLine(),
          T->RaggedRight(),
          T->Rotate(),
          T->TabsScroll(),
          T->CloseButtonMode(),
          T->ImageBorder(),
          T->NavigatorPosition(),
          T->RotatedTabsMaxWidth(),
          T->Style(),
          T->TabCaptionAlignment(),
          T->TabHeight(),
          T->TabPosition(),
          T->TabWidth(),
          S.Contains(spLeft),
          S.Contains(spRight),
          T->TabSlants()->Kind()};
}

// In the reading order: the middle click, the plain keys, the slants, then the options at once.
void SetTabValues(TgxCustomTabControlProperties* T, const std::vector<Integer>& V,
                  const std::vector<bool>& AOptions) {
  T->SetCloseTabWithMiddleClick(V[0] != 0);
  T->SetCloseButtonMode(static_cast<TgxPCButtonMode>(V[6]));
  T->SetHotTrack(V[1] != 0);
  T->SetImageBorder(V[7]);
  T->SetMultiLine(V[2] != 0);
  T->SetNavigatorPosition(static_cast<TgxPCNavigatorPosition>(V[8]));
  T->SetRaggedRight(V[3] != 0);
  T->SetRotate(V[4] != 0);
  T->SetRotatedTabsMaxWidth(V[9]);
  T->SetStyle(V[10]);
  T->SetTabCaptionAlignment(static_cast<TAlignment>(V[11]));
  T->SetTabHeight(static_cast<SmallInt>(V[12]));
  T->SetTabPosition(static_cast<TgxTabPosition>(V[13]));
  T->SetTabsScroll(V[5] != 0);
  T->SetTabWidth(static_cast<SmallInt>(V[14]));
  TgxTabSlantPositions S;
  if (V[15]) S.Include(spLeft);
  if (V[16]) S.Include(spRight);
  T->TabSlants()->SetPositions(S);
  T->TabSlants()->SetKind(static_cast<TgxTabSlantKind>(V[17]));
  TgxPCOptions O;
  for (int I = 0; I < kOptionCount; ++I)
    if (AOptions[static_cast<size_t>(I)]) O.Include(static_cast<TgxPCOption>(I));
  T->SetOptions(O);
}

String IntText(Integer V) {
  return IntToStr(V);
}

[[noreturn]] void Refuse(const String& ASection, const String& AReason) {
  throw EkxException(u"The docking layout cannot be read: section \"" + ASection + u"\": " + AReason);
}

// A dock site that stands on a form by itself: a site that docking never makes (not a layout site, a
// container or a float site).
bool IsFormSite(TClass C) {
  return TObject::ClassInheritsFrom(C, TkxCustomDockSite::StaticClass()) &&
         !TObject::ClassInheritsFrom(C, TkxLayoutDockSite::StaticClass()) &&
         !TObject::ClassInheritsFrom(C, TkxContainerDockSite::StaticClass()) &&
         !TObject::ClassInheritsFrom(C, TkxFloatDockSite::StaticClass());
}

// --- writing ---------------------------------------------------------------------------------------

void WriteBaseBody(TCustomIniFile* F, const String& S, TkxCustomDockControl* C) {
  F->WriteInteger(S, u"ChildCount", C->ChildCount());
  for (Integer I = 0; I < C->ChildCount(); ++I)
    F->WriteString(S, u"Children" + IntText(I),
                   IntText(kxDockingController()->IndexOfDockControl(C->Children(I))));
  F->WriteInteger(S, u"Version", 1);
  F->WriteInteger(S, u"DockType", static_cast<Integer>(C->DockType()));
  for (int I = 0; I < 5; ++I)
    F->WriteBool(S, KeyNames().AllowDock[I], C->AllowDock().Contains(kSideTypes[I]));
  for (int I = 0; I < 5; ++I)
    F->WriteBool(S, KeyNames().AllowDockClients[I], C->AllowDockClients().Contains(kSideTypes[I]));
  F->WriteBool(S, u"AllowFloating", C->AllowFloating());
  for (int I = 0; I < 3; ++I)
    F->WriteBool(S, KeyNames().Buttons[I], C->CaptionButtons().Contains(kButtons[I]));
  F->WriteBool(S, u"Dockable", C->Dockable());
  F->WriteInteger(S, u"Width", C->Width());
  F->WriteInteger(S, u"Height", C->Height());
  F->WriteInteger(S, u"OriginalWidth", C->OriginalWidth());
  F->WriteInteger(S, u"OriginalHeight", C->OriginalHeight());
  F->WriteBool(S, u"Visible", C->Visible());
  F->WriteBool(S, u"AutoHide", C->AutoHide());
  F->WriteBool(S, u"StoredAutoHide", C->StoredAutoHide());
  if (C->AutoHide()) F->WriteInteger(S, u"AutoHidePosition", static_cast<Integer>(C->AutoHidePosition()));
}

// A dock site keeps only what a site that is never docked has: its children, the sides it takes clients
// on, its sizes, its visibility and whether it sizes itself to what it holds.
void WriteSiteBody(TCustomIniFile* F, const String& S, TkxDockSite* C) {
  F->WriteInteger(S, u"ChildCount", C->ChildCount());
  for (Integer I = 0; I < C->ChildCount(); ++I)
    F->WriteString(S, u"Children" + IntText(I),
                   IntText(kxDockingController()->IndexOfDockControl(C->Children(I))));
  for (int I = 0; I < 5; ++I)
    F->WriteBool(S, KeyNames().AllowDockClients[I], C->AllowDockClients().Contains(kSideTypes[I]));
  F->WriteInteger(S, u"Width", C->Width());
  F->WriteInteger(S, u"Height", C->Height());
  F->WriteInteger(S, u"OriginalWidth", C->OriginalWidth());
  F->WriteInteger(S, u"OriginalHeight", C->OriginalHeight());
  F->WriteBool(S, u"Visible", C->Visible());
  F->WriteBool(S, u"AutoSize", C->AutoSize());
}

} // namespace

void kxSaveDockControlToCustomIni(TCustomIniFile* F, TkxCustomDockControl* C) {
  const String S = IntText(kxDockingController()->IndexOfDockControl(C));
  F->WriteString(S, u"ClassName", C->ClassName());
  F->WriteString(S, u"Name", C->Name());
  F->WriteString(S, u"ParentForm", C->ParentForm() ? C->ParentForm()->Name() : String());
  if (auto* D = kxDockAs<TkxDockSite>(C))
    WriteSiteBody(F, S, D);
  else
    WriteBaseBody(F, S, C);
  for (Integer I = 0; I < C->ChildCount(); ++I)
    kxSaveDockControlToCustomIni(F, C->Children(I));
  if (auto* K = kxDockAs<TkxContainerDockSite>(C))
    F->WriteInteger(S, u"ActiveChildIndex", K->ActiveChildIndex());
  if (auto* T = kxDockAs<TkxTabContainerDockSite>(C)) {
    F->WriteBool(S, u"ShowCaption", T->ShowCaption());
    const std::vector<Integer> V = TabValues(T->TabsProperties());
    for (int I = 0; I < kTabKeyCount; ++I)
      if (kTabKeys[I].IsBool)
        F->WriteBool(S, kTabKeys[I].Name, V[static_cast<size_t>(I)] != 0);
      else
        F->WriteInteger(S, kTabKeys[I].Name, V[static_cast<size_t>(I)]);
    const TgxPCOptions O = T->TabsProperties()->Options();
    for (int I = 0; I < kOptionCount; ++I)
      F->WriteBool(S, KeyNames().Options[I], O.Contains(static_cast<TgxPCOption>(I)));
  }
  if (auto* L = kxDockAs<TkxFloatDockSite>(C)) {
    F->WriteInteger(S, u"FloatLeft", L->FloatLeft());
    F->WriteInteger(S, u"FloatTop", L->FloatTop());
  }
}

namespace {

// The controls of AForm that no dock control holds, in the controller's order.
std::vector<TkxCustomDockControl*> TopLevelControls(TCustomForm* AForm) {
  std::vector<TkxCustomDockControl*> AResult;
  TkxDockingController* K = kxDockingController();
  for (Integer I = 0; I < K->DockControlCount(); ++I) {
    TkxCustomDockControl* C = K->DockControls(I);
    if (C->Owner() == AForm && !C->ParentDockControl() && !C->IsDestroying()) AResult.push_back(C);
  }
  return AResult;
}

bool IsLayoutSection(TCustomIniFile* F, const String& S) {
  return F->ValueExists(S, KeyNames().ClassName);
}

std::vector<String> Sections(TCustomIniFile* F) {
  TStringList* L = New<TStringList>();
  auto FreeList = Finally([L] { L->Free(); });
  F->ReadSections(L);
  std::vector<String> AResult;
  for (Integer I = 0; I < L->Count(); ++I)
    AResult.push_back(L->Strings(I));
  return AResult;
}

void EraseLayoutSections(TCustomIniFile* F) {
  for (const String& S : Sections(F))
    if (IsLayoutSection(F, S)) F->EraseSection(S);
}

// --- checking --------------------------------------------------------------------------------------

// One section as it will be applied: every value checked.
struct TPlanSection {
  String Section, Name;
  TClass Class = nullptr;
  TCustomForm* Form = nullptr;
  // The section that names this one as a child (none at the top).
  std::optional<size_t> Parent;
  std::vector<size_t> Children;
  // A dock site of the form: it reads only its own keys, its visibility before its children.
  bool IsDockSite = false;
  std::optional<bool> AutoSize;
  bool AutoHide = false, StoredAutoHide = false;
  TkxAutoHidePosition AutoHidePosition = ahpUndefined;
  TkxDockingType DockType = dtClient;
  std::optional<bool> AllowDock[5], AllowDockClients[5], AllowFloating, Buttons[3], Dockable, Visible;
  std::optional<Integer> Width, Height, OriginalWidth, OriginalHeight, FloatLeft, FloatTop;
  Integer ActiveChildIndex = -1;
  // A tab container's caption and tab settings.
  std::optional<bool> ShowCaption;
  std::vector<Integer> TabValues;
  std::vector<bool> Options;
};

struct TPlan {
  std::vector<TPlanSection> Sections;
  std::vector<size_t> Tops;
  std::vector<TCustomForm*> Forms;
};

class TChecker {
 public:
  TChecker(TCustomIniFile* F, TCustomForm* AForm)
      : FIni(F), FContent(dynamic_cast<TContentIniFile*>(F)), FForm(AForm) {}

  TPlan Check() {
    std::vector<String> ALayout;
    for (const String& S : Sections(FIni))
      if (IsLayoutSection(FIni, S)) ALayout.push_back(S);
    if (ALayout.empty()) Refuse(u"", u"the store holds no layout");
    // Which sections the others name as children (read once more below, checked there).
    std::set<String> ANamed;
    for (const String& S : ALayout) {
      const Integer N = Int(S, KeyNames().ChildCount, 0, 0, static_cast<Integer>(ALayout.size()));
      for (Integer I = 0; I < N; ++I)
        ANamed.insert(FIni->ReadString(S, ChildKey(I), String()));
    }
    for (const String& S : ALayout) {
      if (ANamed.count(S)) continue;
      TCustomForm* AForm = FormOf(S);
      if (!AForm) {
        // Left out with its subtree: its form is not there.
        MarkLeftOut(S);
        continue;
      }
      FPlan.Tops.push_back(Read(S, std::nullopt, AForm));
    }
    // A section that was not reached while named by another is part of a cycle.
    for (const String& S : ALayout)
      if (ANamed.count(S) && !FVisited.count(S))
        Refuse(S, u"its section is named only from within its own children (a cycle)");
    return FPlan;
  }

 private:
  void MarkLeftOut(const String& S) {
    if (!IsLayoutSection(FIni, S) || !FVisited.insert(S).second) return;
    const Integer N = FIni->ReadInteger(S, KeyNames().ChildCount, 0);
    for (Integer I = 0; I < N; ++I)
      MarkLeftOut(FIni->ReadString(S, ChildKey(I), String()));
  }
  TCustomForm* FormOf(const String& S) {
    const String AName = FIni->ReadString(S, KeyNames().ParentForm, String());
    TComponent* C = AName.empty() ? nullptr : FindGlobalComponent(AName);
    if (C && !kxDockAs<TCustomForm>(C)) Refuse(S, u"\"ParentForm\" names " + AName + u", which is no form");
    if (FForm) return FForm;
    auto* F = kxDockAs<TCustomForm>(C);
    if (F && std::find(FPlan.Forms.begin(), FPlan.Forms.end(), F) == FPlan.Forms.end())
      FPlan.Forms.push_back(F);
    return F;
  }

  // The key of child I, written into one string kept for it: use it before asking for another.
  const String& ChildKey(Integer I) {
    FChildKey.resize(8); // "Children"
    FChildKey += IntText(I);
    return FChildKey;
  }

  // The value of a key, looked up once; false when the section holds no such key.
  bool Value(const String& S, const String& K, String& V) {
    if (FContent) return FContent->TryReadString(S, K, V);
    if (!FIni->ValueExists(S, K)) return false;
    V = FIni->ReadString(S, K, String());
    return true;
  }
  std::optional<Integer> Number(const String& S, const String& K) {
    String T;
    if (!Value(S, K, T)) return std::nullopt;
    if (!T.empty() && (T.front() <= u' ' || T.back() <= u' ')) T = Trim(T);
    Integer V = 0;
    if (!TryStrToInt(T, V)) Refuse(S, u"\"" + K + u"\" is not a number: \"" + T + u"\"");
    return V;
  }
  std::optional<Integer> OptInt(const String& S, const String& K, Integer AMin, Integer AMax) {
    const std::optional<Integer> V = Number(S, K);
    if (V && (*V < AMin || *V > AMax))
      Refuse(S, u"\"" + K + u"\" is " + IntText(*V) + u", outside " + IntText(AMin) + u".." + IntText(AMax));
    return V;
  }
  Integer Int(const String& S, const String& K, Integer ADefault, Integer AMin, Integer AMax) {
    return OptInt(S, K, AMin, AMax).value_or(ADefault);
  }
  std::optional<bool> OptBool(const String& S, const String& K) {
    const std::optional<Integer> V = Number(S, K);
    if (!V) return std::nullopt;
    return *V != 0;
  }

  // The keys of a control that is not a dock site.
  void ReadControlValues(const String& S, TPlanSection& P, bool AIsFloat) {
    const Integer AVersion = Int(S, KeyNames().Version, 0, 0, 1);
    Integer AType = Int(S, KeyNames().DockType, 0, AVersion == 0 ? -32768 : 0, AVersion == 0 ? 6 : 5);
    if (AVersion == 0) AType = static_cast<Integer>(GetDockingTypeFromOldFormat(AType));
    P.DockType = static_cast<TkxDockingType>(AType);
    if (P.Parent && P.DockType == dtNone) Refuse(S, u"a held control needs a side (\"DockType\" is none)");
    for (int I = 0; I < 5; ++I) {
      P.AllowDock[I] = OptBool(S, KeyNames().AllowDock[I]);
      P.AllowDockClients[I] = OptBool(S, KeyNames().AllowDockClients[I]);
    }
    P.AllowFloating = OptBool(S, KeyNames().AllowFloating);
    for (int I = 0; I < 3; ++I)
      P.Buttons[I] = OptBool(S, KeyNames().Buttons[I]);
    P.Dockable = OptBool(S, KeyNames().Dockable);
    P.Visible = OptBool(S, KeyNames().Visible);
    P.Width = OptInt(S, KeyNames().Width, 0, kxDockLayoutMaxSize);
    P.Height = OptInt(S, KeyNames().Height, 0, kxDockLayoutMaxSize);
    P.OriginalWidth = OptInt(S, KeyNames().OriginalWidth, 0, kxDockLayoutMaxSize);
    P.OriginalHeight = OptInt(S, KeyNames().OriginalHeight, 0, kxDockLayoutMaxSize);
    P.AutoHide = OptBool(S, KeyNames().AutoHide).value_or(false);
    P.StoredAutoHide = OptBool(S, KeyNames().StoredAutoHide).value_or(false);
    P.AutoHidePosition = static_cast<TkxAutoHidePosition>(
        Int(S, KeyNames().AutoHidePosition, ahpUndefined, ahpLeft, static_cast<Integer>(ahpUndefined)));
    if (AIsFloat) {
      P.FloatLeft = OptInt(S, KeyNames().FloatLeft, -kxDockLayoutMaxSize, kxDockLayoutMaxSize);
      P.FloatTop = OptInt(S, KeyNames().FloatTop, -kxDockLayoutMaxSize, kxDockLayoutMaxSize);
    }
  }
  void ReadSiteValues(const String& S, TPlanSection& P) {
    for (int I = 0; I < 5; ++I)
      P.AllowDockClients[I] = OptBool(S, KeyNames().AllowDockClients[I]);
    P.Width = OptInt(S, KeyNames().Width, 0, kxDockLayoutMaxSize);
    P.Height = OptInt(S, KeyNames().Height, 0, kxDockLayoutMaxSize);
    P.OriginalWidth = OptInt(S, KeyNames().OriginalWidth, 0, kxDockLayoutMaxSize);
    P.OriginalHeight = OptInt(S, KeyNames().OriginalHeight, 0, kxDockLayoutMaxSize);
    P.Visible = OptBool(S, KeyNames().Visible);
    P.AutoSize = OptBool(S, KeyNames().AutoSize);
  }
  // An auto-hidden control sits on a hide bar of the dock site its tree stands in and holds no other
  // auto-hidden control.
  void CheckAutoHide(const String& S, const TPlanSection& P, const String& AClassName, bool AIsPlainSite) {
    if (AIsPlainSite) Refuse(S, AClassName + u" cannot be auto-hidden");
    if (!P.Parent) Refuse(S, u"an auto-hidden control needs a dock site to hold it");
    const TPlanSection* ATop = &P;
    for (std::optional<size_t> I = P.Parent; I; I = FPlan.Sections[*I].Parent) {
      ATop = &FPlan.Sections[*I];
      if (ATop->AutoHide) Refuse(S, u"an auto-hidden control lies inside another auto-hidden control");
    }
    if (!ATop->IsDockSite) Refuse(S, u"an auto-hidden control needs a dock site to hold it");
  }

  // A dock site or layout site that holds two controls holds one layout site among them: undocking the
  // other dissolves the one left as a layout site (a named panel there would be freed).
  void CheckSiteChildren(const String& S, const std::vector<size_t>& AChildren) {
    if (AChildren.size() != 2) return;
    const auto ALayouts = std::count_if(AChildren.begin(), AChildren.end(), [this](size_t I) {
      return TObject::ClassInheritsFrom(FPlan.Sections[I].Class, TkxLayoutDockSite::StaticClass());
    });
    if (ALayouts != 1) Refuse(S, u"of its two children, not one is a layout site");
  }

  size_t Read(const String& S, std::optional<size_t> AParentIndex, TCustomForm* AForm) {
    const TPlanSection* AParent = AParentIndex ? &FPlan.Sections[*AParentIndex] : nullptr;
    if (!FIni->SectionExists(S) || !IsLayoutSection(FIni, S))
      Refuse(AParent ? AParent->Section : S, u"a child names the missing section \"" + S + u"\"");
    if (!FVisited.insert(S).second) Refuse(S, u"the section is named as a child twice or by itself");
    TPlanSection P;
    P.Section = S;
    P.Form = AForm;
    P.Parent = AParentIndex;
    const String AClassName = FIni->ReadString(S, KeyNames().ClassName, String());
    P.Class = GetClass(AClassName);
    if (!P.Class || !TObject::ClassInheritsFrom(P.Class, TkxCustomDockControl::StaticClass()))
      Refuse(S, u"\"" + AClassName + u"\" is no dock control class");
    const bool AIsFloat = TObject::ClassInheritsFrom(P.Class, TkxFloatDockSite::StaticClass());
    const bool AIsContainer = TObject::ClassInheritsFrom(P.Class, TkxContainerDockSite::StaticClass());
    const bool AIsLayout = TObject::ClassInheritsFrom(P.Class, TkxLayoutDockSite::StaticClass());
    const bool AIsFormSite = IsFormSite(P.Class);
    const bool AIsSite = TObject::ClassInheritsFrom(P.Class, TkxCustomDockSite::StaticClass());
    if (AParent && (AIsFloat || AIsFormSite))
      Refuse(S, AClassName + u" cannot be held by another dock control");
    if (!AParent && (AIsContainer || AIsLayout)) Refuse(S, AClassName + u" cannot stand without a parent");
    if (AParent && TObject::ClassInheritsFrom(AParent->Class, TkxFloatDockSite::StaticClass()) && AIsLayout)
      Refuse(S, u"a float site holds no layout site");

    P.Name = FIni->ReadString(S, KeyNames().Name, String());
    if (!P.Name.empty()) {
      if (!IsValidIdent(P.Name)) Refuse(S, u"\"" + P.Name + u"\" is no component name");
      // The form finds components without regard to case: so are the names stored compared.
      if (!FNames.insert({AForm, UpperCase(P.Name)}).second)
        Refuse(S, u"the name " + P.Name + u" is stored twice");
      TComponent* AExisting = AForm->FindComponent(P.Name);
      if (AExisting && AExisting->ClassType() != P.Class)
        Refuse(S, P.Name + u" on the form is no " + AClassName);
    }
    const bool AOnForm = !P.Name.empty() && AForm->FindComponent(P.Name);
    if (!P.Class->Factory && !AOnForm) Refuse(S, AClassName + u" cannot be made");
    // A site that stands on a form by itself is placed there by the form; a layout only finds it.
    if (AIsFormSite && !AOnForm) Refuse(S, u"the form has no such " + AClassName + u" by that name");

    P.IsDockSite = TObject::ClassInheritsFrom(P.Class, TkxDockSite::StaticClass());
    if (P.IsDockSite)
      ReadSiteValues(S, P);
    else
      ReadControlValues(S, P, AIsFloat);
    if (P.AutoHide) CheckAutoHide(S, P, AClassName, AIsSite && !AIsContainer);

    // How many children the class can hold.
    const Integer ACount = Int(S, KeyNames().ChildCount, 0, 0, 1 << 20);
    Integer AMin = 0, AMax = 0;
    if (AIsFloat)
      AMin = AMax = 1;
    else if (AIsContainer)
      AMin = 2, AMax = 1 << 20;
    else if (AIsSite)
      AMax = 2;
    if (ACount < AMin || ACount > AMax)
      Refuse(S, AClassName + u" cannot hold " + IntText(ACount) + u" children");
    if (AIsContainer) P.ActiveChildIndex = Int(S, KeyNames().ActiveChildIndex, -1, -1, ACount - 1);
    if (TObject::ClassInheritsFrom(P.Class, TkxTabContainerDockSite::StaticClass())) {
      P.ShowCaption = OptBool(S, KeyNames().ShowCaption);
      for (int I = 0; I < kTabKeyCount; ++I) {
        const TTabKey& K = kTabKeys[I];
        const String& AKey = KeyNames().TabKeys[I];
        P.TabValues.push_back(K.IsBool ? OptBool(S, AKey).value_or(K.Default != 0)
                                       : Int(S, AKey, K.Default, K.Min, K.Max));
      }
      for (int I = 0; I < kOptionCount; ++I)
        P.Options.push_back(OptBool(S, KeyNames().Options[I]).value_or(kOptionDefaults[I]));
    }

    const size_t AIndex = FPlan.Sections.size();
    FPlan.Sections.push_back(P);
    for (Integer I = 0; I < ACount; ++I) {
      const String AChild = FIni->ReadString(S, ChildKey(I), String());
      const size_t C = Read(AChild, AIndex, AForm);
      FPlan.Sections[AIndex].Children.push_back(C);
    }
    if (AIsSite && !AIsContainer && !AIsFloat) CheckSiteChildren(S, FPlan.Sections[AIndex].Children);
    return AIndex;
  }

  TCustomIniFile* FIni;
  // The same store when it keeps its content itself: a key is then looked up once.
  TContentIniFile* FContent;
  TCustomForm* FForm;
  TPlan FPlan;
  std::set<String> FVisited;
  std::set<std::pair<TCustomForm*, String>> FNames;
  String FChildKey = u"Children";
};

// --- the layout a form has -------------------------------------------------------------------------

// The plan of what C holds now, as the check would read it from C's saved sections.
size_t PlanControl(TPlan& APlan, TkxCustomDockControl* C, std::optional<size_t> AParent, TCustomForm* AForm) {
  TPlanSection P;
  P.Section = IntText(kxDockingController()->IndexOfDockControl(C));
  P.Name = C->Name();
  P.Class = C->ClassType();
  P.Form = AForm;
  P.Parent = AParent;
  for (int I = 0; I < 5; ++I)
    P.AllowDockClients[I] = C->AllowDockClients().Contains(kSideTypes[I]);
  P.Width = C->Width();
  P.Height = C->Height();
  P.OriginalWidth = C->OriginalWidth();
  P.OriginalHeight = C->OriginalHeight();
  P.Visible = C->Visible();
  if (auto* D = kxDockAs<TkxDockSite>(C)) {
    P.IsDockSite = true;
    P.AutoSize = D->AutoSize();
  } else {
    P.DockType = C->DockType();
    for (int I = 0; I < 5; ++I)
      P.AllowDock[I] = C->AllowDock().Contains(kSideTypes[I]);
    P.AllowFloating = C->AllowFloating();
    for (int I = 0; I < 3; ++I)
      P.Buttons[I] = C->CaptionButtons().Contains(kButtons[I]);
    P.Dockable = C->Dockable();
    P.AutoHide = C->AutoHide();
    P.StoredAutoHide = C->StoredAutoHide();
    if (C->AutoHide()) P.AutoHidePosition = C->AutoHidePosition();
  }
  if (auto* K = kxDockAs<TkxContainerDockSite>(C)) P.ActiveChildIndex = K->ActiveChildIndex();
  if (auto* T = kxDockAs<TkxTabContainerDockSite>(C)) {
    P.ShowCaption = T->ShowCaption();
    P.TabValues = TabValues(T->TabsProperties());
    const TgxPCOptions O = T->TabsProperties()->Options();
    for (int I = 0; I < kOptionCount; ++I)
      P.Options.push_back(O.Contains(static_cast<TgxPCOption>(I)));
  }
  if (auto* L = kxDockAs<TkxFloatDockSite>(C)) {
    P.FloatLeft = L->FloatLeft();
    P.FloatTop = L->FloatTop();
  }
  const size_t AIndex = APlan.Sections.size();
  APlan.Sections.push_back(std::move(P));
  for (Integer I = 0; I < C->ChildCount(); ++I) {
    const size_t AChild = PlanControl(APlan, C->Children(I), AIndex, AForm);
    APlan.Sections[AIndex].Children.push_back(AChild);
  }
  return AIndex;
}

// The layout AForm has, taken straight from its controls: what saving it to a store and checking that
// store would give, without writing and reading the store.
TPlan PlanOfForm(TCustomForm* AForm) {
  TPlan APlan;
  for (TkxCustomDockControl* C : TopLevelControls(AForm))
    APlan.Tops.push_back(PlanControl(APlan, C, std::nullopt, AForm));
  return APlan;
}

// --- applying --------------------------------------------------------------------------------------

// Every control of the form that docking holds is let go, and the sites docking made go with them.
void TearDown(TCustomForm* AForm) {
  TkxDockingController* K = kxDockingController();
  // The auto-hidden controls come off their hide bars first.
  for (Integer I = 0; I < K->DockControlCount(); ++I) {
    TkxCustomDockControl* C = K->DockControls(I);
    if (C->Owner() == AForm && !C->IsDestroying() && C->AutoHide()) C->SetAutoHide(false);
  }
  for (bool AChanged = true; AChanged;) {
    AChanged = false;
    for (Integer I = 0; I < K->DockControlCount(); ++I) {
      TkxCustomDockControl* C = K->DockControls(I);
      if (C->Owner() != AForm || C->IsDestroying() || !C->ParentDockControl() || !C->CanDock()) continue;
      C->UnDock();
      AChanged = true;
      break;
    }
  }
  K->DestroyControls();
  // Sites docking made that still hold nothing.
  for (bool AChanged = true; AChanged;) {
    AChanged = false;
    for (Integer I = 0; I < K->DockControlCount(); ++I) {
      TkxCustomDockControl* C = K->DockControls(I);
      if (C->Owner() != AForm || C->IsDestroying() || IsFormSite(C->ClassType()) || C->CanDock()) continue;
      if (auto* F = kxDockAs<TkxFloatDockSite>(C)) F->DestroyFloatForm();
      if (TkxCustomDockControl* P = C->ParentDockControl()) P->RemoveDockControl(C);
      C->Free();
      AChanged = true;
      break;
    }
  }
}

void Apply(const TPlan& APlan, size_t AIndex, TkxCustomDockControl* AParent,
           std::vector<TkxCustomDockControl*>& AMade);

TkxDockingTypes WithSides(TkxDockingTypes ATypes, const std::optional<bool> (&ASides)[5]) {
  for (int I = 0; I < 5; ++I)
    if (ASides[I]) *ASides[I] ? ATypes.Include(kSideTypes[I]) : ATypes.Exclude(kSideTypes[I]);
  return ATypes;
}

// A control takes what it reads with its layout held and marked as loading, until the scope ends.
auto LayoutLoading(TkxCustomDockControl* C) {
  C->BeginUpdateLayout();
  C->IncludeInternalState(dcisLayoutLoading);
  return Finally([C] {
    C->ExcludeInternalState(dcisLayoutLoading);
    C->EndUpdateLayout(true);
  });
}

// A dock site: its clients' sides, its visibility, its auto-size (taken while the site is still empty:
// one that holds controls cannot turn it on), its children, then its sizes.
void ApplySite(const TPlan& APlan, size_t AIndex, TkxDockSite* C, std::vector<TkxCustomDockControl*>& AMade) {
  const TPlanSection& P = APlan.Sections[AIndex];
  auto Done = LayoutLoading(C);
  C->SetAllowDockClients(WithSides(C->AllowDockClients(), P.AllowDockClients));
  if (P.Visible) C->SetVisible(*P.Visible);
  if (P.AutoSize) C->SetAutoSize(*P.AutoSize);
  for (size_t AChild : P.Children)
    Apply(APlan, AChild, C, AMade);
  C->SetSize(P.Width.value_or(C->Width()), P.Height.value_or(C->Height()));
  if (P.OriginalWidth) C->SetOriginalWidth(*P.OriginalWidth);
  if (P.OriginalHeight) C->SetOriginalHeight(*P.OriginalHeight);
}

void Apply(const TPlan& APlan, size_t AIndex, TkxCustomDockControl* AParent,
           std::vector<TkxCustomDockControl*>& AMade) {
  const TPlanSection& P = APlan.Sections[AIndex];
  TkxCustomDockControl* C =
      P.Name.empty() ? nullptr : kxDockAs<TkxCustomDockControl>(P.Form->FindComponent(P.Name));
  if (!C) {
    C = NewOf<TkxCustomDockControl>(P.Class, static_cast<TComponent*>(P.Form));
    if (!P.Name.empty()) static_cast<TComponent*>(C)->SetName(P.Name);
  }
  AMade[AIndex] = C;
  if (P.IsDockSite) {
    ApplySite(APlan, AIndex, static_cast<TkxDockSite*>(C), AMade);
    return;
  }
  auto* AFloat = kxDockAs<TkxFloatDockSite>(C);
  // A container's children keep the sizes read while they arrive.
  auto* AContainer = kxDockAs<TkxContainerDockSite>(C);
  if (AContainer) AContainer->BeginAdjustBounds();
  auto EndAdjust = Finally([AContainer] {
    if (AContainer) AContainer->EndAdjustBounds();
  });
  {
    auto Done = LayoutLoading(C);
    C->SetAllowDock(WithSides(C->AllowDock(), P.AllowDock));
    C->SetAllowDockClients(WithSides(C->AllowDockClients(), P.AllowDockClients));
    if (P.AllowFloating) C->SetAllowFloating(*P.AllowFloating);
    TkxCaptionButtons AButtons = C->CaptionButtons();
    for (int I = 0; I < 3; ++I)
      if (P.Buttons[I]) *P.Buttons[I] ? AButtons.Include(kButtons[I]) : AButtons.Exclude(kButtons[I]);
    C->SetCaptionButtons(AButtons);
    if (P.Dockable) C->SetDockable(*P.Dockable);
    const Integer W = P.Width.value_or(C->Width()), H = P.Height.value_or(C->Height());
    if (AFloat) {
      C->SetOriginalWidth(W);
      C->SetOriginalHeight(H);
    } else {
      C->SetSize(W, H);
      if (P.OriginalWidth) C->SetOriginalWidth(*P.OriginalWidth);
      if (P.OriginalHeight) C->SetOriginalHeight(*P.OriginalHeight);
    }
    if (AParent) {
      C->IncludeToDock(AParent, P.DockType, -1);
      // Joining the parent takes the current size as the docked extent: the stored one is put back.
      if (P.OriginalWidth) C->SetOriginalWidth(*P.OriginalWidth);
      if (P.OriginalHeight) C->SetOriginalHeight(*P.OriginalHeight);
    }
    for (size_t AChild : P.Children)
      Apply(APlan, AChild, C, AMade);
    if (P.Visible) C->SetVisible(*P.Visible);
    if (auto* K = kxDockAs<TkxContainerDockSite>(C); K && P.ActiveChildIndex >= 0)
      K->SetActiveChildIndex(P.ActiveChildIndex);
    if (auto* T = kxDockAs<TkxTabContainerDockSite>(C); T && !P.TabValues.empty()) {
      if (P.ShowCaption) T->SetShowCaption(*P.ShowCaption);
      SetTabValues(T->TabsProperties(), P.TabValues, P.Options);
    }
  }
  if (AFloat) {
    if (P.FloatLeft) AFloat->SetFloatLeft(*P.FloatLeft);
    if (P.FloatTop) AFloat->SetFloatTop(*P.FloatTop);
    AFloat->CreateFloatForm();
    AFloat->UpdateCaption();
    AFloat->ShowFloatForm();
    AFloat->SetFloatFormSize(AFloat->OriginalWidth(), AFloat->OriginalHeight());
  }
}

// The old arrangement let go, the plan's tree built, sizes, hide bars and auto-size settled.
void ApplyPlanTree(const TPlan& APlan, const std::vector<TCustomForm*>& AForms) {
  TkxDockingController* K = kxDockingController();
  std::vector<TkxCustomDockControl*> AMade(APlan.Sections.size(), nullptr);
  {
    K->BeginUpdateNC(true);
    auto Unlock = Finally([K] { K->EndUpdateNC(); });
    for (TCustomForm* F : AForms)
      TearDown(F);
    for (size_t T : APlan.Tops)
      Apply(APlan, T, nullptr, AMade);
  }
  // Aligning the new tree changed the docked extents: the stored ones come back, and the side containers
  // share their space by them again, outer ones first.
  for (size_t I = 0; I < AMade.size(); ++I) {
    const TPlanSection& P = APlan.Sections[I];
    if (!AMade[I] || kxDockAs<TkxFloatDockSite>(AMade[I])) continue;
    if (P.OriginalWidth) AMade[I]->SetOriginalWidth(*P.OriginalWidth);
    if (P.OriginalHeight) AMade[I]->SetOriginalHeight(*P.OriginalHeight);
  }
  for (size_t I = 0; I < AMade.size(); ++I) {
    auto* S = kxDockAs<TkxSideContainerDockSite>(AMade[I]);
    if (!S) continue;
    S->AdjustChildrenBounds(nullptr);
  }
  // Once the tree stands the auto-hidden controls go onto their hide bars, outer ones first, their frames
  // worked out once when all are on; then the auto-sized sites take the size of what they show.
  {
    K->BeginUpdateNC(true);
    auto Unlock = Finally([K] { K->EndUpdateNC(); });
    for (size_t I = 0; I < AMade.size(); ++I) {
      const TPlanSection& P = APlan.Sections[I];
      if (AMade[I] && !P.IsDockSite) AMade[I]->LoadAutoHide(P.AutoHide, P.StoredAutoHide, P.AutoHidePosition);
    }
  }
  for (TkxCustomDockControl* C : AMade) {
    auto* D = kxDockAs<TkxDockSite>(C);
    if (!D) continue;
    D->Realign();
    if (!D->AutoSize()) continue;
    if (TkxCustomDockControl* A = D->AutoSizeClientControl())
      D->ChildVisibilityChanged(A);
    else
      D->AdjustAutoSizeBounds();
  }
}

// The zones of every control are made once, when the tree stands: made while it grows, they would be made
// again for each control that joins it, and those of a control that is not touched afterwards would stay
// as the half-built tree gave them.
void ApplyPlan(const TPlan& APlan, const std::vector<TCustomForm*>& AForms) {
  TkxDockingController* K = kxDockingController();
  {
    K->BeginUpdateZones();
    auto Unlock = Finally([K] { K->EndUpdateZones(); });
    ApplyPlanTree(APlan, AForms);
  }
  for (TCustomForm* F : AForms)
    for (TkxCustomDockControl* C : TopLevelControls(F)) {
      C->UpdateDockZones();
      C->UpdateResizeZones();
    }
}

} // namespace

void kxCheckDockLayout(TCustomIniFile* AIniFile, TCustomForm* AForm) {
  TChecker(AIniFile, AForm).Check();
}

void kxSaveDockLayoutToCustomIni(TCustomIniFile* AIniFile, TCustomForm* AForm) {
  EraseLayoutSections(AIniFile);
  for (TkxCustomDockControl* C : TopLevelControls(AForm))
    kxSaveDockControlToCustomIni(AIniFile, C);
}

void kxLoadDockLayoutFromCustomIni(TCustomIniFile* AIniFile, TCustomForm* AForm) {
  TPlan APlan = TChecker(AIniFile, AForm).Check();
  std::vector<TCustomForm*> AForms = AForm ? std::vector<TCustomForm*>{AForm} : APlan.Forms;
  // The layout each form has now, to come back to when applying fails.
  std::vector<TPlan> ABackups;
  for (TCustomForm* F : AForms)
    ABackups.push_back(PlanOfForm(F));
  try {
    ApplyPlan(APlan, AForms);
  } catch (Exception& E) {
    const String AReason = E.Message();
    for (size_t I = 0; I < AForms.size(); ++I)
      ApplyPlan(ABackups[I], {AForms[I]});
    Refuse(u"", u"applying failed (" + AReason + u"); the previous layout is back");
  }
}

void kxSaveDockLayoutToIniFile(const String& AFileName, TCustomForm* AForm) {
  TMemIniFile* F = New<TMemIniFile>(FileExists(AFileName) ? AFileName : String());
  auto FreeIni = Finally([F] { F->Free(); });
  kxSaveDockLayoutToCustomIni(F, AForm);
  TStringList* L = New<TStringList>();
  auto FreeList = Finally([L] { L->Free(); });
  F->GetStrings(L);
  const String ATemp = AFileName + u".new";
  try {
    L->SaveToFile(ATemp);
  } catch (Exception& E) {
    DeleteFile(ATemp);
    throw EkxException(u"The docking layout cannot be written to " + AFileName + u": " + E.Message());
  }
  if (!MoveFileEx(ATemp, AFileName, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFile(ATemp);
    throw EkxException(u"The docking layout cannot be written to " + AFileName);
  }
}

void kxLoadDockLayoutFromIniFile(const String& AFileName, TCustomForm* AForm) {
  TMemIniFile* F = New<TMemIniFile>(AFileName);
  auto FreeIni = Finally([F] { F->Free(); });
  kxLoadDockLayoutFromCustomIni(F, AForm);
}

void kxSaveDockLayoutToRegistry(const String& ARegistryPath, TCustomForm* AForm) {
  TRegistryIniFile* F = New<TRegistryIniFile>(ARegistryPath);
  auto FreeIni = Finally([F] { F->Free(); });
  kxSaveDockLayoutToCustomIni(F, AForm);
}

void kxLoadDockLayoutFromRegistry(const String& ARegistryPath, TCustomForm* AForm) {
  TRegistryIniFile* F = New<TRegistryIniFile>(ARegistryPath);
  auto FreeIni = Finally([F] { F->Free(); });
  kxLoadDockLayoutFromCustomIni(F, AForm);
}

void kxSaveDockLayoutToStream(TStream* AStream, TCustomForm* AForm) {
  TMemIniFile* F = New<TMemIniFile>(String());
  auto FreeIni = Finally([F] { F->Free(); });
  kxSaveDockLayoutToCustomIni(F, AForm);
  TStringList* L = New<TStringList>();
  auto FreeList = Finally([L] { L->Free(); });
  F->GetStrings(L);
  L->SaveToStream(AStream);
}

void kxLoadDockLayoutFromStream(TStream* AStream, TCustomForm* AForm) {
  TStringList* L = New<TStringList>();
  auto FreeList = Finally([L] { L->Free(); });
  L->LoadFromStream(AStream);
  TMemIniFile* F = New<TMemIniFile>(String());
  auto FreeIni = Finally([F] { F->Free(); });
  F->SetStrings(L);
  kxLoadDockLayoutFromCustomIni(F, AForm);
}
