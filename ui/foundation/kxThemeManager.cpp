/*
 * Keeps a cache of open visual-style handles, one slot per kind of themed object, in a single
 * file-wide record. OpenTheme and CloseTheme first ask AreVisualStylesAvailable, which starts the
 * unit on demand, so the hidden window and the listener list appear only once the theme library is
 * loaded. When that window hears a theme or colour change, it closes the handles, reads the active
 * flag again and then tells the listeners, who can therefore reopen against the new theme. Once
 * Stop has run, the unit does not start again.
 */
#include "ui/foundation/kxThemeManager.h"

#include <algorithm>

#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Strings.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxUxTheme.h"

// Indexed by TkxThemedObjectType, so the order must follow the enum: totExplorerListView is 26 and
// finds u"Explorer::ListView" at index 26.
const char16_t* const kxThemedObjectNameA[kxThemedObjectTypeCount] = {
    u"Button",    u"Clock",       u"ComboBox",
    u"Edit",      u"ExplorerBar", u"Header",
    u"ListBox",   u"ListView",    u"Menu",
    u"Page",      u"Progress",    u"Rebar",
    u"ScrollBar", u"Spin",        u"StartPanel",
    u"Status",    u"Tab",         u"TaskBand",
    u"TaskBar",   u"ToolBar",     u"ToolTip",
    u"TrackBar",  u"TrayNotify",  u"TreeView",
    u"Window",    u"Navigation",  u"Explorer::ListView",
    u"TEXTSTYLE"};

namespace {

// Kept in upper case because IsStandardTheme upper-cases the file name before comparing.
const char16_t* const StandardThemeFileNames[] = {u"LUNA.MSSTYLES", u"ROYALE.MSSTYLES"};

class TkxThemeChangedEventReceiver : public TgxMessageWindow {
  KX_CLASS(TkxThemeChangedEventReceiver, TgxMessageWindow)
 public:
  void Destroy() override;

 protected:
  void WndProc(TMessage& Message) override;

 private:
  void DoNotifyListeners();
};

struct TkxThemeManagerUnit {
  bool Started = false;
  bool Finalized = false;
  bool IsGlobalThemeActive = false;
  TkxThemeData ThemeDataA[kxThemedObjectTypeCount];
  TkxThemeChangedEventReceiver* Receiver = nullptr;
  std::vector<TkxThemeChangedNotificator*>* NotificatorList = nullptr;

  // Runs during static initialisation, so it only registers Stop; creating the window is left to
  // StartUnit.
  TkxThemeManagerUnit() {
    if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->AddUnit(nullptr, &Stop);
  }
  static void Stop();
};

TkxThemeManagerUnit Unit;

bool ThemeActive() {
  const auto& K = kxThemeLibraryMethodPointers();
  return K.FIsThemeActive && K.FIsThemeActive();
}

// The unit starts on first use: its window needs the display, which is chosen once the program runs.
void StartUnit() {
  // Without the library Started stays false, so a later call tries again.
  if (Unit.Started || Unit.Finalized || !IsThemeLibraryLoaded()) return;
  Unit.Started = true;
  Unit.IsGlobalThemeActive = ThemeActive();
  Unit.Receiver = New<TkxThemeChangedEventReceiver>();
  Unit.NotificatorList = new std::vector<TkxThemeChangedNotificator*>();
}

void TkxThemeManagerUnit::Stop() {
  if (Unit.Finalized) return;
  Unit.Finalized = true;
  if (!Unit.Started) return;
  // Destroying the receiver clears IsGlobalThemeActive, after which CloseTheme would answer
  // S_FALSE and close nothing. CloseAllThemes does not ask that flag and still releases the
  // handles.
  FreeAndNil(Unit.Receiver);
  CloseAllThemes();
  // A notificator that outlives the unit finds the null list in its Destroy and skips the removal.
  delete Unit.NotificatorList;
  Unit.NotificatorList = nullptr;
}

void TkxThemeChangedEventReceiver::Destroy() {
  Unit.IsGlobalThemeActive = false;
  Inherited::Destroy();
}

void TkxThemeChangedEventReceiver::WndProc(TMessage& Message) {
  if (Message.Msg == WM_THEMECHANGED || Message.Msg == WM_SYSCOLORCHANGE) {
    // An exception goes on to the message window, which reports it and answers 0.
    Message.Result = 0;
    // Must come before the listeners are told: OpenTheme would otherwise hand them the cached
    // handle of the old theme.
    CloseAllThemes();
    Inherited::WndProc(Message);
    Unit.IsGlobalThemeActive = ThemeActive();
    DoNotifyListeners();
    Message.Result = 0;
  } else {
    Inherited::WndProc(Message);
  }
}

void TkxThemeChangedEventReceiver::DoNotifyListeners() {
  if (!Unit.NotificatorList) return;
  // A listener may go away while others are told.
  const std::vector<TkxThemeChangedNotificator*> List = *Unit.NotificatorList;
  // The copy may hold freed listeners, so each pointer is looked up in the live list before it is
  // called. A listener added during the round is not in the copy and waits for the next change.
  for (TkxThemeChangedNotificator* N : List)
    if (std::find(Unit.NotificatorList->begin(), Unit.NotificatorList->end(), N) !=
        Unit.NotificatorList->end())
      N->DoThemeChanged();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The cache

const TkxThemeData& kxThemeData(TkxThemedObjectType AType) {
  return Unit.ThemeDataA[AType];
}

bool InternalCompareString(const String& S1, const String& S2) {
  return AnsiUpperCase(S1) == AnsiUpperCase(S2);
}

bool AreVisualStylesAvailable(const TkxThemedObjectTypes& ATypes) {
  StartUnit();
  if (!(Unit.IsGlobalThemeActive && IsThemeLibraryLoaded())) return false;
  for (Integer I = 0; I < kxThemedObjectTypeCount; ++I) {
    const auto T = static_cast<TkxThemedObjectType>(I);
    // Opens the handles as a side effect, and those opened before a failing kind stay cached.
    // OpenTheme calls back with the empty set, which opens nothing, so the recursion ends there.
    if (ATypes.Contains(T) && !OpenTheme(T)) return false;
  }
  return true;
}

bool AreVisualStylesAvailable(TkxThemedObjectType AType) {
  return AreVisualStylesAvailable(TkxThemedObjectTypes()) && OpenTheme(AType) != nullptr;
}

TkxTheme OpenTheme(TkxThemedObjectType AObjectType, const char16_t* AClassList) {
  if (!AreVisualStylesAvailable(TkxThemedObjectTypes())) return nullptr;
  TkxThemeData& Data = Unit.ThemeDataA[AObjectType];
  if (Data.Theme) {
    // The comparison ignores case: a kind opened as "Button" and asked for as "BUTTON" keeps its
    // handle, while a different list closes it and opens anew.
    if (!AClassList || InternalCompareString(AClassList, Data.ClassNameList)) return Data.Theme;
    CloseTheme(AObjectType);
  }
  String ClassList;
  // The caller's list wins, then the one remembered across CloseAllThemes, then the kind's default
  // name.
  if (AClassList)
    ClassList = AClassList;
  else if (!Data.ClassNameList.empty())
    ClassList = Data.ClassNameList;
  else
    ClassList = kxThemedObjectNameA[AObjectType];
  const auto& K = kxThemeLibraryMethodPointers();
  Data.Theme = K.FOpenThemeData ? K.FOpenThemeData(nullptr, ClassList.c_str()) : nullptr;
  if (Data.Theme)
    Data.ClassNameList = ClassList;
  else
    Data.ClassNameList.clear();
  return Data.Theme;
}

Integer CloseTheme(TkxThemedObjectType AType) {
  if (!AreVisualStylesAvailable(TkxThemedObjectTypes())) return S_FALSE;
  TkxThemeData& Data = Unit.ThemeDataA[AType];
  if (!Data.Theme) return 0;
  const auto& K = kxThemeLibraryMethodPointers();
  const Integer Result = K.FCloseThemeData ? K.FCloseThemeData(Data.Theme) : 0;
  Data.Theme = nullptr;
  Data.ClassNameList.clear();
  return Result;
}

// Leaves ClassNameList alone, unlike CloseTheme, so that the next OpenTheme without a list reopens
// the same classes.
void CloseAllThemes() {
  const auto& K = kxThemeLibraryMethodPointers();
  for (TkxThemeData& Data : Unit.ThemeDataA) {
    if (Data.Theme && K.FCloseThemeData) K.FCloseThemeData(Data.Theme);
    Data.Theme = nullptr;
  }
}

bool IsStandardTheme() {
  if (!AreVisualStylesAvailable(TkxThemedObjectTypes())) return false;
  String FileName, ColorName, SizeName;
  if (GetCurrentThemeName(FileName, ColorName, SizeName) != S_OK) return false;
  // Only the last part of the path counts: a file named Luna.msstyles matches in whatever folder
  // it lies.
  const String Name = AnsiUpperCase(ExtractFileName(FileName));
  for (const char16_t* Standard : StandardThemeFileNames)
    if (Name == Standard) return true;
  return false;
}

HWND kxThemeChangedEventReceiverHandle() {
  StartUnit();
  return Unit.Receiver ? Unit.Receiver->Handle() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Notificators

void TkxThemeChangedNotificator::Create() {
  Inherited::Create();
  StartUnit();
  // A notificator made while the library is not loaded, or after Stop, is not listed and hears of
  // no change.
  if (IsThemeLibraryLoaded() && Unit.NotificatorList) Unit.NotificatorList->push_back(this);
}

void TkxThemeChangedNotificator::Destroy() {
  if (IsThemeLibraryLoaded() && Unit.NotificatorList) {
    auto& L = *Unit.NotificatorList;
    L.erase(std::remove(L.begin(), L.end(), this), L.end());
  }
  Inherited::Destroy();
}

void TkxThemeChangedNotificator::DoThemeChanged() {
  if (FOnThemeChanged) FOnThemeChanged(this);
}
