// The bar unit: its state, start-up and shut-down, the item-class registry, components, groups,
// categories and the shared routines.
#include "ui/bars/kxBar.h"

#include <algorithm>

#include "platform/forms/InitProc.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/window/MMSystem.h"
#include "platform/window/MouseButtons.h"
#include "platform/window/WinUserModule.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarCustomizationForm.h"
#include "ui/bars/kxBarCustomizeDialogs.h"
#include "ui/bars/kxBarCustomizingForm.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarEdit.h"
#include "ui/bars/kxBarItemControl.h"
#include "ui/bars/kxBarOffice11Painter.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarQuickControl.h"
#include "ui/bars/kxBarStdPainters.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/bars/kxBarXPPainter.h"
#include "ui/foundation/gxControls.h"

namespace {

using TSetLayeredWindowAttributes = BOOL (*)(HWND, COLORREF, BYTE, DWORD);

// The state shared by the bar routines. Started and Finalized only ever go from false to true, so
// start-up runs at most once and cannot follow shut-down.
struct TkxBarUnit {
  bool Started = false;
  bool Finalized = false;
  // The initialization procedure found at start-up, while kxBarInitProc stands in its place.
  bool InitProcInstalled = false;
  TInitProc FPrevInitProc = nullptr;
  // Null when user32 does not export the function or the lookup has not run; kxBlendAnimateWindow
  // then shows its window at once, without a fade.
  TSetLayeredWindowAttributes SetLayeredWindowAttributes = nullptr;
  // Managers in order of registration, each at most once. The list does not own them: shut-down
  // clears it without freeing a manager.
  std::vector<TkxBarManager*> Managers;
  TkxBarItemList* ItemList = nullptr;
  TkxBarNavigationControllerBase* DefaultNavigationController = nullptr;
  // Either the default controller or one set by a caller. Only the default is freed by this unit.
  TkxBarNavigationControllerBase* NavigationController = nullptr;
  IkxBarActiveControl* ActiveBarControl = nullptr;
  TkxBarKeyState KeyState;
};
TkxBarUnit Unit;

// Releases what the managers share. It runs when the last manager unregisters, or at shut-down if
// some are still registered.
void FinalizationBars() {
  kxReleaseHook(&kxBarKeyboardHook);
  kxReleaseHook(&kxBarMouseHook);
  kxReleaseHook(&kxBarWndProcHook);
  kxBarFreeHintWindow();
}

} // namespace

// Undoes start-up. Finalized is set before anything is freed, because RegkxItemList would
// otherwise build a new item list when a late caller asks for one.
void kxBarsFinalize() {
  Unit.Finalized = true;
  if (Unit.InitProcInstalled) {
    InitProc = Unit.FPrevInitProc;
    Unit.InitProcInstalled = false;
  }
  FreeAndNil(Unit.DefaultNavigationController);
  // This may point to the default controller that was just freed, so it must not outlive it.
  Unit.NavigationController = nullptr;
  kxBarFreeDesignController();
  // Destroying the list also unregisters each item class that is still in it.
  FreeAndNil(Unit.ItemList);
  kxBarFreePatternBrush();
  kxBarFreeFlatPainter();
  // With no managers left, the last UnregisterkxBarManager has already released the hooks.
  if (!Unit.Managers.empty()) FinalizationBars();
  Unit.Managers.clear();
}

namespace {

// The cursors of the bar manager, in the screen's cursor table.
struct TkxBarCursor {
  // The number under which the cursor is stored in the screen's table; the resource of the same
  // row supplies its picture.
  Integer Id;
  const char16_t* ResourceName;
};
const TkxBarCursor kxBarCursors[] = {{1041, u"KXBARDRAGCURSOR"},
                                     {1042, u"KXBARDRAGCOPYCURSOR"},
                                     {1043, u"KXBARDRAGNODROPCURSOR"},
                                     {1044, u"KXBAREDITSIZINGCURSOR"}};

} // namespace

std::function<void(TkxBarManager*)> FOnRegisterBarManager;
std::function<void(TkxBarManager*)> FOnUnregisterBarManager;
bool kxBarPlaySound = true;
Integer kxBarWaitForSubMenuTime = 400;
TClass kxBarPainterClasses[kxBarRealPaintStyleCount] = {};
TClass kxBarSkinPainterClass = nullptr;

// ---------------------------------------------------------------------------------------------------
// Start-up and shut-down

void kxBarsInitialize() {
  // A second call does nothing, and neither does a call after shut-down.
  if (Unit.Started || Unit.Finalized) return;
  Unit.Started = true;
  RegisterClasses({TkxBar::StaticClass(), TkxBarGroup::StaticClass()});
  kxBarLoadSetLayeredWindowAttributes(GetModuleHandleW(u"user32.dll"));
  Unit.DefaultNavigationController = kxBarNewNavigationController();
  kxBarRegisterStdPainters();
  kxBarRegisterOffice11Painter();
  kxBarRegisterXPPainter();
  Unit.NavigationController = Unit.DefaultNavigationController;
  // The order of these calls is the order in which VisibleItemClass counts. A last argument of
  // false leaves the class out of the visible count but still lets its control class be found.
  kxBarRegisterItem(TkxBarButton::StaticClass(), TkxBarButtonControl::StaticClass(), true);
  kxBarRegisterItem(TkxBarSubMenuBackButton::StaticClass(), TkxBarSubMenuBackButtonControl::StaticClass(),
                    false);
  kxBarRegisterItem(TkxBarLargeButton::StaticClass(), TkxBarLargeButtonControl::StaticClass(), true);
  kxBarRegisterItem(TkxBarEdit::StaticClass(), TkxBarEditControl::StaticClass(), true);
  kxBarRegisterItem(TCustomkxBarCombo::StaticClass(), TCustomkxBarComboControl::StaticClass(), true);
  kxBarRegisterItem(TkxBarCombo::StaticClass(), TkxBarComboControl::StaticClass(), true);
  kxBarRegisterItem(TkxBarSubItem::StaticClass(), TkxBarSubItemControl::StaticClass(), true);
  kxBarRegisterItem(TkxBarListItem::StaticClass(), TkxBarContainerItemControl::StaticClass(), true);
  kxBarRegisterItem(TkxBarContainerItem::StaticClass(), TkxBarContainerItemControl::StaticClass(), true);
  kxBarRegisterItem(TkxBarLabel::StaticClass(), TkxBarCustomStaticControl::StaticClass(), false);
  kxBarRegisterItem(TkxBarSeparator::StaticClass(), TkxBarSeparatorControl::StaticClass(), true);
  kxBarRegisterItem(TkxBarQuickCustExtButton::StaticClass(), TkxBarQuickCustExtButtonControl::StaticClass(),
                    false);
  kxBarRegisterItem(TkxBarQuickCustItem::StaticClass(), TkxBarQuickCustItemControl::StaticClass(), false);
  kxBarRegisterItem(TkxBarQuickAccessItem::StaticClass(), TkxBarSubItemControl::StaticClass(), false);
  kxBarRegisterItem(TSystemMenuSubItem::StaticClass(), TSystemMenuSubItemControl::StaticClass(), false);
  kxBarRegisterDesignEditors();
  // Without a screen the cursors are skipped; a cursor resource that does not load leaves its
  // table entry as it was.
  if (Screen)
    for (const TkxBarCursor& C : kxBarCursors)
      if (HCURSOR H = LoadCursorW(HInstance, C.ResourceName)) Screen->SetCursors(C.Id, H);
  // The old procedure has to be saved before it is replaced: kxBarInitProc calls it and
  // kxBarsFinalize puts it back.
  Unit.FPrevInitProc = InitProc;
  InitProc = &kxBarInitProc;
  Unit.InitProcInstalled = true;
  // Hands the shut-down routine to the units loader, when there is one; no start-up routine is
  // passed, since start-up is already under way here.
  if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->AddUnit(nullptr, &kxBarsFinalize);
  kxBarRegisterBuiltInPopupMenuAdapter();
  kxBarCustomizingFormInitialize();
  kxBarCustomizationFormInitialize();
  kxBarCustomizeDialogsUnitInitialize();
}

// Stands in InitProc's place, so it runs the procedure it displaced first and then does its own
// work.
void kxBarInitProc() {
  if (Unit.FPrevInitProc) Unit.FPrevInitProc();
  InitMMSystem();
}

bool kxBarUnitIsFinalized() {
  return Unit.Finalized;
}

// Creates the list on first use, so classes can be registered before or during start-up. After
// shut-down it returns null, and callers must check for that.
TkxBarItemList* RegkxItemList() {
  if (!Unit.ItemList && !Unit.Finalized) Unit.ItemList = New<TkxBarItemList>();
  return Unit.ItemList;
}

void kxBarRegisterItem(TClass AItemClass, TClass AItemControlClass, bool AVisible) {
  if (TkxBarItemList* L = RegkxItemList()) L->Register(AItemClass, AItemControlClass, AVisible);
}

TkxBarNavigationControllerBase* BarNavigationController() {
  return Unit.NavigationController;
}

// Null brings back the default controller. The previous controller is returned, not freed, so a
// caller can put it back later.
TkxBarNavigationControllerBase* kxBarSetNavigationController(TkxBarNavigationControllerBase* AController) {
  TkxBarNavigationControllerBase* Old = Unit.NavigationController;
  Unit.NavigationController = AController ? AController : Unit.DefaultNavigationController;
  return Old;
}

IkxBarActiveControl* ActiveBarControl() {
  return Unit.ActiveBarControl;
}

// Returns the control that was active before, which lets a caller restore it when its own control
// is done.
IkxBarActiveControl* kxBarSetActiveBarControl(IkxBarActiveControl* AControl) {
  IkxBarActiveControl* Old = Unit.ActiveBarControl;
  Unit.ActiveBarControl = AControl;
  return Old;
}

TkxBarKeyState& kxBarKeyState() {
  return Unit.KeyState;
}

// ---------------------------------------------------------------------------------------------------
// Managers

const std::vector<TkxBarManager*>& kxBarManagerList() {
  return Unit.Managers;
}

// The first manager installs the three hooks, and later ones share them. Registering a manager
// again changes nothing and does not call the callback; the callback runs once the manager is
// already in the list.
void RegisterkxBarManager(TkxBarManager* ABarManager) {
  if (std::find(Unit.Managers.begin(), Unit.Managers.end(), ABarManager) == Unit.Managers.end()) {
    if (Unit.Managers.empty()) {
      kxSetHook(htKeyboard, &kxBarKeyboardHook);
      kxSetHook(htMouse, &kxBarMouseHook);
      kxSetHook(htWndProc, &kxBarWndProcHook);
    }
    Unit.Managers.push_back(ABarManager);
    if (FOnRegisterBarManager) FOnRegisterBarManager(ABarManager);
  }
}

// The last manager to leave releases the hooks. The callback runs after the removal, so it sees a
// list without this manager; an unknown manager causes no callback.
void UnregisterkxBarManager(TkxBarManager* ABarManager) {
  auto It = std::find(Unit.Managers.begin(), Unit.Managers.end(), ABarManager);
  if (It == Unit.Managers.end()) return;
  Unit.Managers.erase(It);
  if (Unit.Managers.empty()) FinalizationBars();
  if (FOnUnregisterBarManager) FOnUnregisterBarManager(ABarManager);
}

TkxBarManager* CustomizingBarManager() {
  for (TkxBarManager* M : Unit.Managers)
    if (M->IsCustomizing()) return M;
  return nullptr;
}

// Accepts a manager itself or the component that owns one. If a component owns several managers,
// the one registered first is returned.
TkxBarManager* GetBarManagerByComponent(TComponent* AComponent) {
  if (!AComponent) return nullptr;
  if (auto* M = dynamic_cast<TkxBarManager*>(AComponent)) return M;
  for (TkxBarManager* M : Unit.Managers)
    if (M->Owner() == AComponent) return M;
  return nullptr;
}

TkxBarManager* GetBarManagerByHandle(HWND AWnd) {
  return GetBarManagerByComponent(FindControl(AWnd));
}

namespace {

// A manager is valid for form F when F's window is its owner's window or an ancestor of it through child
// windows; a manager on an MDI child form must be on the frame's active child.
bool IsValidForForm(TkxBarManager* M, TCustomForm* F) {
  TWinControl* Owner = M->OwnerControl();
  if (!F || !Owner || !F->HandleAllocated() || !Owner->HandleAllocated()) return false;
  HWND W = Owner->Handle();
  bool Found = false;
  while (W) {
    if (W == F->Handle()) {
      Found = true;
      break;
    }
    // For a window without WS_CHILD, GetParent returns its owner rather than a containing window,
    // so the climb has to stop here.
    if (!(GetWindowLongW(W, GWL_STYLE) & WS_CHILD)) break;
    W = GetParent(W);
  }
  if (!Found) return false;
  TCustomForm* Master = M->MasterForm();
  if (Master && Master->FormStyle() == fsMDIChild) {
    // The parent of an MDI child form is the MDI client window, and that is the window which
    // answers WM_MDIGETACTIVE with the active child.
    HWND Client = GetParent(Master->Handle());
    if (!Client) return false;
    const HWND Active = reinterpret_cast<HWND>(SendMessageW(Client, WM_MDIGETACTIVE, 0, 0));
    return Active == Master->Handle();
  }
  return true;
}

} // namespace

// Goes round the registered managers from M, in either direction, and returns the first other one
// that is valid for the same main form. M itself comes back when it is not valid or not
// registered, or when no other manager qualifies.
TkxBarManager* NextActiveBarManager(TkxBarManager* M, bool AForward) {
  TCustomForm* F = M->MainForm();
  if (!IsValidForForm(M, F)) return M;
  const auto& L = Unit.Managers;
  auto It = std::find(L.begin(), L.end(), M);
  if (It == L.end()) return M;
  const Integer N = static_cast<Integer>(L.size());
  Integer I = static_cast<Integer>(It - L.begin());
  for (Integer Step = 1; Step < N; ++Step) {
    // Adding N keeps the backward index from going negative: with N = 4, I = 0 and Step = 1 it is
    // (0 - 1 + 4) % 4 = 3, the last manager.
    const Integer J = AForward ? (I + Step) % N : (I - Step + N) % N;
    if (IsValidForForm(L[static_cast<std::size_t>(J)], F)) return L[static_cast<std::size_t>(J)];
  }
  return M;
}

// ---------------------------------------------------------------------------------------------------
// Sets

namespace {

// Bit n of the byte for value n of the enumeration, values 0 to ALast; later bits are dropped.
template <class E, std::size_t N> Byte SetToByte(const TSet<E, N>& ASet, E ALast) {
  // A set holding values 0 and 2 becomes 1 + 4 = 5. A byte has room for values 0 to 7 only.
  Byte B = 0;
  for (Integer I = 0; I <= ALast; ++I)
    if (ASet.Contains(static_cast<E>(I))) B = static_cast<Byte>(B | (1 << I));
  return B;
}

// The reverse of SetToByte: 5 gives values 0 and 2. Bits above ALast are ignored, so with ALast =
// 1 the same byte gives value 0 alone.
template <class S, class E> S ByteToSet(Byte AValue, E ALast) {
  S Result;
  for (Integer I = 0; I <= ALast; ++I)
    if (AValue & (1 << I)) Result.Include(static_cast<E>(I));
  return Result;
}

} // namespace

Byte kxBarUserDefinesToByte(const TkxBarUserDefines& ASet) {
  return SetToByte(ASet, udWidth);
}

TkxBarUserDefines kxBarByteToUserDefines(Byte AValue) {
  return ByteToSet<TkxBarUserDefines>(AValue, udWidth);
}

Byte kxBarViewLevelsToByte(const TkxBarItemViewLevels& ASet) {
  return SetToByte(ASet, ivlControlOnly);
}

TkxBarItemViewLevels kxBarByteToViewLevels(Byte AValue) {
  return ByteToSet<TkxBarItemViewLevels>(AValue, ivlControlOnly);
}

// ---------------------------------------------------------------------------------------------------
// Routines

void PlaySound(TkxBarPlaySoundType APlaySoundType) {
  if (!kxBarPlaySound) return;
  // Indexed by the enumeration's value, so the entries must keep its order. A null name makes
  // PlaySoundW stop the sound that is playing.
  static const char16_t* const Aliases[] = {u"MenuPopup", u"MenuCommand", nullptr};
  // SND_ASYNC returns without waiting for the sound to end, and SND_NODEFAULT keeps silent when
  // the alias has no sound instead of playing the system default.
  PlaySoundW(Aliases[APlaySoundType], nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT);
}

void InitMMSystem() {
  PlaySound(psStopPlay);
}

// Dispatches paint messages only and leaves input in the queue. PM_REMOVE does not take away a
// WM_PAINT while its window still has an update region; the loop ends because the paint handlers
// validate their windows.
void ProcessPaintMessages() {
  MSG Msg;
  while (PeekMessageW(&Msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
    DispatchMessageW(&Msg);
}

bool LeftButtonPressed() {
  // GetAsyncKeyState reports the physical buttons, so with swapped buttons the logical left one is
  // VK_RBUTTON. The top bit means "down now", which makes the result negative.
  return GetAsyncKeyState(KxMouseButtonsSwapped() ? VK_RBUTTON : VK_LBUTTON) < 0;
}

void ProcessMouseMessages() {
  MSG Msg;
  while (PeekMessageW(&Msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    // PeekMessageW returns WM_QUIT whatever the message filter. It is posted again so that the
    // main loop still gets it and the program can end.
    if (Msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(Msg.wParam));
      return;
    }
    DispatchMessageW(&Msg);
  }
}

// Looks the function up anew on each call and returns whether it was found; a failed call leaves
// the pointer null, even if an earlier one had succeeded.
bool kxBarLoadSetLayeredWindowAttributes(HMODULE AModule) {
  Unit.SetLayeredWindowAttributes = nullptr;
  // Module handles of 32 and below are treated as failed loads, which covers null as well.
  if (reinterpret_cast<std::uintptr_t>(AModule) > 32)
    Unit.SetLayeredWindowAttributes = reinterpret_cast<TSetLayeredWindowAttributes>(
        reinterpret_cast<void*>(GetProcAddress(AModule, "SetLayeredWindowAttributes")));
  return Unit.SetLayeredWindowAttributes != nullptr;
}

// Shows a window by raising its opacity from 0 to full over ATime milliseconds. The caller is held
// here until the fade ends, and only paint messages are dispatched meanwhile.
void kxBlendAnimateWindow(HWND AWnd, Integer ATime) {
  constexpr UINT ShowFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
  const TSetLayeredWindowAttributes SetAlpha = Unit.SetLayeredWindowAttributes;
  if (!SetAlpha || ATime <= 0) {
    SetWindowPos(AWnd, nullptr, 0, 0, 0, 0, ShowFlags);
    return;
  }
  const LONG_PTR ExStyle = GetWindowLongPtrW(AWnd, GWL_EXSTYLE);
  SetWindowLongPtrW(AWnd, GWL_EXSTYLE, ExStyle | WS_EX_LAYERED);
  // The window is made fully transparent before it is shown; the other way round it would flash up
  // opaque first.
  SetAlpha(AWnd, 0, 0, LWA_ALPHA);
  SetWindowPos(AWnd, nullptr, 0, 0, 0, 0, ShowFlags);
  Int64 Frequency = 0, Start = 0, Counter = 0;
  QueryPerformanceFrequency(Frequency);
  QueryPerformanceCounter(Start);
  // The duration in counter ticks: 200 ms at a frequency of 10,000,000 a second is 2,000,000
  // ticks.
  const Int64 Duration = static_cast<Int64>(ATime) * Frequency / 1000;
  for (;;) {
    QueryPerformanceCounter(Counter);
    const Int64 Elapsed = Counter - Start;
    if (Elapsed >= Duration) break;
    // Elapsed is below Duration here, so the value stays within 0 to 255; a quarter of the way it
    // is 63.75, rounded to 64.
    const Int64 Alpha = Round(255.0L * static_cast<Extended>(Elapsed) / static_cast<Extended>(Duration));
    SetAlpha(AWnd, 0, static_cast<BYTE>(Alpha), LWA_ALPHA);
    ProcessPaintMessages();
  }
  // Puts the former style back. If the window was not layered before, this drops the alpha and
  // leaves it fully opaque, whatever the last step of the loop had set.
  SetWindowLongPtrW(AWnd, GWL_EXSTYLE, ExStyle);
}

// Adds the modifier keys to the key code as single bits: 8192 for Shift, 16384 for Ctrl and 32768
// for Alt. Ctrl+S, with key code 83, gives 16384 + 83 = 16467. A key of 0 gives 0, whatever
// modifiers are down.
TShortCut GetShortCutFromMessageData(Word AKey, LPARAM AKeyData) {
  if (AKey == 0) return 0;
  Integer R = AKey;
  if (GetKeyState(VK_SHIFT) < 0) R += 8192;
  if (GetKeyState(VK_CONTROL) < 0) R += 16384;
  // Bit 29 of a key message's data is the context code, set while Alt is held down.
  if (AKeyData & (LPARAM(1) << 29)) R += 32768;
  return static_cast<TShortCut>(R);
}

// The result starts with a space and is empty for no shortcut, so it can be appended to a hint
// without a test.
String GetShortCutToHint(TShortCut AShortCut) {
  if (AShortCut == 0) return String();
  return u" (" + ShortCutToText(AShortCut) + u")";
}

String GetTextOf(const String& S) {
  return RemoveAccelChars(S, false);
}

// Finds the 1-based position of the accelerator character, or 0 if there is none; when several are
// marked, the last one counts. "&File" gives 2 with the text unchanged, or 1 with AModifyString,
// which turns the text into "File".
Integer GetAccelPos(String& AText, bool AModifyString) {
  Integer Result = 0;
  Integer I = 1;
  // The last character is not examined, as an '&' there has nothing after it to mark; it also
  // stays in the text.
  while (I < Length(AText)) {
    if (AText[static_cast<std::size_t>(I - 1)] == u'&') {
      if (AModifyString)
        Delete(AText, I, 1);
      else
        ++I;
      if (I <= Length(AText) && AText[static_cast<std::size_t>(I - 1)] != u'&') Result = I;
    }
    ++I;
  }
  return Result;
}

TkxBarItemVisible VisibleTokxBarVisible(bool AVisible) {
  return AVisible ? ivAlways : ivNever;
}

// Searches from ivlControlOnly down, so the result is the highest enumeration value in the set. An
// empty set gives 255.
Integer GetMinViewLevel(const TkxBarItemViewLevels& AViewLevels) {
  for (Integer I = ivlControlOnly; I >= ivlLargeIconWithText; --I)
    if (AViewLevels.Contains(static_cast<TkxBarItemViewLevel>(I))) return I;
  return 255;
}

String GetSectionDelimiter(TkxBarStoringKind AStoringKind) {
  return AStoringKind == skIni ? String(u".") : String(u"\\");
}

void kxBarCopyFaceName(WCHAR (&ADest)[32], const String& AFaceName) {
  // At most 31 characters are copied, since the 32nd place is needed for the terminating zero; a
  // longer name is cut.
  const std::size_t N = std::min<std::size_t>(AFaceName.size(), 31);
  for (std::size_t I = 0; I < N; ++I)
    ADest[I] = static_cast<WCHAR>(AFaceName[I]);
  ADest[N] = 0;
}

// Builds on the system's small caption font. Without AUseSystemFont it takes only the face name
// from AFont, not its size, and enforces a minimum height. The caller owns the returned handle and
// has to delete it.
HFONT CreateToolbarCaptionFontHandle(TFont* AFont, bool AUseSystemFont) {
  NONCLIENTMETRICSW NCM{};
  NCM.cbSize = sizeof(NCM);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(NCM), &NCM, 0);
  LOGFONTW LF = NCM.lfSmCaptionFont;
  if (!AUseSystemFont && AFont) {
    // A negative height measures the characters and a positive one the cell, so the sign is kept:
    // -9 becomes -11, 9 becomes 11, and -15 stays.
    if (LF.lfHeight < 0 ? -LF.lfHeight < 11 : LF.lfHeight < 11) LF.lfHeight = LF.lfHeight < 0 ? -11 : 11;
    kxBarCopyFaceName(LF.lfFaceName, AFont->Name());
  }
  return CreateFontIndirectW(&LF);
}

// The search starts at the component's owner, so a window control passed in is not returned for
// itself. The result is null when no owner up the chain is a window control.
TWinControl* GetWinControlOwner(TComponent* AComponent) {
  TComponent* C = AComponent ? AComponent->Owner() : nullptr;
  while (C && !dynamic_cast<TWinControl*>(C))
    C = C->Owner();
  return dynamic_cast<TWinControl*>(C);
}

// Climbs from the control's window through its parents and remembers the last form seen. fkAny
// stops at the nearest form and fkMainOrMDIChild at an MDI child; otherwise the outermost form
// reached is the result. A control without a window gives null.
TCustomForm* kxBarGetControlForm(TWinControl* AControl, TkxBarFormKind AFormKind) {
  if (!AControl || !AControl->HandleAllocated()) return nullptr;
  TCustomForm* Result = nullptr;
  HWND W = AControl->Handle();
  while (W) {
    if (auto* F = dynamic_cast<TCustomForm*>(FindControl(W))) {
      Result = F;
      if (AFormKind == fkAny) break;
      if (AFormKind == fkMainOrMDIChild && F->FormStyle() == fsMDIChild) break;
    }
    if (!(GetWindowLongW(W, GWL_STYLE) & WS_CHILD)) break;
    W = GetParent(W);
  }
  return Result;
}

// ---------------------------------------------------------------------------------------------------
// Item-class registry

void TkxBarItemList::Destroy() {
  // Goes through Unregister, so that each RegisterClass made by Register is undone. Working from
  // the end keeps the remaining indexes valid.
  while (!FItems.empty())
    Unregister(Count() - 1);
  Inherited::Destroy();
}

void TkxBarItemList::Register(TClass AItemClass, TClass AItemControlClass, bool AVisible) {
  FItems.push_back({AItemClass, AItemControlClass, AVisible});
  RegisterClass(AItemClass);
}

void TkxBarItemList::Unregister(Integer AIndex) {
  if (AIndex < 0 || AIndex >= Count()) return;
  UnRegisterClass(FItems[static_cast<std::size_t>(AIndex)].FItemClass);
  FItems.erase(FItems.begin() + AIndex);
}

TClass TkxBarItemList::ItemClass(Integer AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FItems[static_cast<std::size_t>(AIndex)].FItemClass : nullptr;
}

TClass TkxBarItemList::ItemControlClass(Integer AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FItems[static_cast<std::size_t>(AIndex)].FItemControlClass
                                         : nullptr;
}

// Matches the exact class only; ControlClassOf is the search that also considers ancestors.
Integer TkxBarItemList::IndexOf(TClass AItemClass) const {
  for (Integer I = 0; I < Count(); ++I)
    if (FItems[static_cast<std::size_t>(I)].FItemClass == AItemClass) return I;
  return -1;
}

// Takes the nearest registered class, starting with AItemClass itself and moving up its parents.
// An unregistered class derived directly from TkxBarButton therefore gets the control class
// registered for TkxBarButton.
TClass TkxBarItemList::ControlClassOf(TClass AItemClass) const {
  for (TClass C = AItemClass; C; C = C->Parent) {
    const Integer I = IndexOf(C);
    if (I >= 0) return ItemControlClass(I);
  }
  return nullptr;
}

// Changes the record of exactly this class; a class that is not registered is ignored, even if an
// ancestor is.
void TkxBarItemList::SetItemControlClass(TClass AItemClass, TClass AItemControlClass) {
  const Integer I = IndexOf(AItemClass);
  if (I >= 0) FItems[static_cast<std::size_t>(I)].FItemControlClass = AItemControlClass;
}

Integer TkxBarItemList::VisibleItemCount() const {
  return static_cast<Integer>(
      std::count_if(FItems.begin(), FItems.end(), [](const auto& R) { return R.FVisible; }));
}

TClass TkxBarItemList::VisibleItemClass(Integer AIndex) const {
  // AIndex is counted down at visible records only, because && skips the decrement for the others.
  // With visible, hidden, visible, index 1 gives the third record. A negative or too large index
  // ends in null.
  for (const TRegItemRecord& R : FItems)
    if (R.FVisible && AIndex-- == 0) return R.FItemClass;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Components

void TkxBarPersistent::Create(TkxBarManager* ABarManager) {
  FBarManager = ABarManager;
}

TPersistent* TkxBarPersistent::GetOwner() const {
  return FBarManager;
}

void TkxBarComponent::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FEnabled = true;
  FVisible = ivAlways;
}

void TkxBarComponent::Destroy() {
  FChangeNotifies.clear();
  Inherited::Destroy();
}

// A listener is kept once however often it is added, so a single RemoveChangeNotify takes it out.
void TkxBarComponent::AddChangeNotify(IkxBarComponentListener* AListener) {
  if (std::find(FChangeNotifies.begin(), FChangeNotifies.end(), AListener) == FChangeNotifies.end())
    FChangeNotifies.push_back(AListener);
}

void TkxBarComponent::RemoveChangeNotify(IkxBarComponentListener* AListener) {
  auto It = std::find(FChangeNotifies.begin(), FChangeNotifies.end(), AListener);
  if (It != FChangeNotifies.end()) FChangeNotifies.erase(It);
}

// With AClearLinks the listeners receive null in place of this component. Nothing is sent once
// destruction has begun.
void TkxBarComponent::Changed(bool AClearLinks) {
  if (ComponentState().Contains(csDestroying)) return;
  // The loop runs over a copy because a listener may add or remove listeners while it is being
  // called.
  const std::vector<IkxBarComponentListener*> L = FChangeNotifies;
  for (IkxBarComponentListener* Listener : L)
    Listener->BarComponentChanged(AClearLinks ? nullptr : this);
}

// ---------------------------------------------------------------------------------------------------
// Groups

void TkxBarGroup::PublishProperties(TPropertyTable&) {}

void TkxBarGroup::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
}

// The members are not freed; the group only withdraws its free notifications and then leaves its
// manager.
void TkxBarGroup::Destroy() {
  for (TkxBarComponent* C : FItems)
    C->RemoveFreeNotification(this);
  FItems.clear();
  FreeAndNil(FItemsNames);
  if (FBarManager) FBarManager->RemoveGroup(this);
  Inherited::Destroy();
}

// Searches nested groups to any depth and counts the group as containing itself. The recursion
// ends because Add refuses cycles.
bool TkxBarGroup::Contains(TkxBarComponent* AComponent) const {
  if (AComponent == this) return true;
  for (TkxBarComponent* C : FItems) {
    if (C == AComponent) return true;
    if (auto* G = dynamic_cast<TkxBarGroup*>(C); G && G->Contains(AComponent)) return true;
  }
  return false;
}

void TkxBarGroup::Add(TkxBarComponent* AComponent) {
  if (!AComponent || IndexOf(AComponent) >= 0) return;
  // If A already contains B, then adding A to B would close a cycle, and A->Contains(B) detects
  // it. Adding a group to itself fails the same way. The test comes before the list is changed, so
  // an exception leaves the group as it was.
  if (auto* G = dynamic_cast<TkxBarGroup*>(AComponent); G && G->Contains(this))
    throw EkxException(LoadResString(&kxSBAR_RECURSIVEGROUPS));
  FItems.push_back(AComponent);
  // Asks to be told when the component is destroyed; Notification then drops it from the list,
  // which would otherwise keep a dangling pointer.
  AComponent->FreeNotification(this);
}

Integer TkxBarGroup::IndexOf(TkxBarComponent* AComponent) const {
  auto It = std::find(FItems.begin(), FItems.end(), AComponent);
  return It == FItems.end() ? -1 : static_cast<Integer>(It - FItems.begin());
}

void TkxBarGroup::Remove(TkxBarComponent* AComponent) {
  const Integer I = IndexOf(AComponent);
  if (I < 0) return;
  FItems.erase(FItems.begin() + I);
  AComponent->RemoveFreeNotification(this);
}

void TkxBarGroup::Move(Integer ACurIndex, Integer ANewIndex) {
  if (ACurIndex < 0 || ACurIndex >= Count()) return;
  // ANewIndex is the place after the removal. In A B C D, Move(0, 2) gives B C A D; the highest
  // value, Count() - 1, inserts at the end of the shortened list.
  ANewIndex = std::clamp(ANewIndex, 0, Count() - 1);
  TkxBarComponent* AComponent = FItems[static_cast<std::size_t>(ACurIndex)];
  FItems.erase(FItems.begin() + ACurIndex);
  FItems.insert(FItems.begin() + ANewIndex, AComponent);
}

TkxBarComponent* TkxBarGroup::Items(Integer AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FItems[static_cast<std::size_t>(AIndex)] : nullptr;
}

// A member being destroyed leaves the list here. Its free notification needs no withdrawal, unlike
// in Remove.
void TkxBarGroup::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove) {
    auto It = std::find(FItems.begin(), FItems.end(), AComponent);
    if (It != FItems.end()) FItems.erase(It);
  }
}

void TkxBarGroup::SetEnabled(bool AValue) {
  Inherited::SetEnabled(AValue);
  // The manager is locked so that the members' changes come to one update. There is no lock while
  // the group is loading or being destroyed, or when it has no manager.
  const bool Lock =
      FBarManager && !ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying);
  if (Lock) FBarManager->BeginUpdate();
  // Runs on leaving the method, also when a member throws, so BeginUpdate and EndUpdate stay
  // paired.
  auto Unlock = Finally([&] {
    if (Lock) FBarManager->EndUpdate(true);
  });
  // Iterates over a copy, so the group's list may change while a member is being set.
  for (TkxBarComponent* C : std::vector<TkxBarComponent*>(FItems))
    C->SetEnabled(AValue);
}

void TkxBarGroup::SetVisible(TkxBarItemVisible AValue) {
  Inherited::SetVisible(AValue);
  const bool Lock =
      FBarManager && !ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying);
  if (Lock) FBarManager->BeginUpdate();
  auto Unlock = Finally([&] {
    if (Lock) FBarManager->EndUpdate(true);
  });
  // A copy here too, for the same reason as in SetEnabled.
  for (TkxBarComponent* C : std::vector<TkxBarComponent*>(FItems))
    C->SetVisible(AValue);
}

void TkxBarGroup::SetName(const String& NewName) {
  Inherited::SetName(NewName);
  Changed(false);
}

void TkxBarGroup::SetBarManager(TkxBarManager* AValue) {
  Inherited::SetBarManager(AValue);
}

void TkxBarGroup::SetParentComponent(TComponent* AValue) {
  // A parent that is not a bar manager is ignored.
  if (auto* M = dynamic_cast<TkxBarManager*>(AValue)) M->AddGroup(this);
}

TComponent* TkxBarGroup::GetParentComponent() const {
  return FBarManager;
}

// Names are looked up among the components of the manager's owner, or of the group's own owner
// when it has no manager. Unknown names and components of other types are skipped, and Add drops
// duplicates.
void TkxBarGroup::ResolveNames(TStrings* ANames) {
  TComponent* Root = FBarManager ? FBarManager->Owner() : Owner();
  if (!Root) return;
  for (Integer I = 0; I < ANames->Count(); ++I) {
    auto* C = dynamic_cast<TkxBarComponent*>(Root->FindComponent(ANames->Strings(I)));
    if (!C) continue;
    // A stored group goes through the same check as one added by code: a name that would close a cycle
    // is skipped like an unknown one.
    try {
      Add(C);
    } catch (EkxException&) {
    }
  }
}

// During loading the components named may not exist yet, so the names are put aside for Loaded to
// resolve. At other times the present members are replaced at once.
void TkxBarGroup::ReadItemNames(TStrings* ANames) {
  if (ComponentState().Contains(csLoading)) {
    if (!FItemsNames) FItemsNames = New<TStringList>();
    // The names are copied because the caller's list lives only as long as its reading callback.
    FItemsNames->Assign(ANames);
    return;
  }
  for (TkxBarComponent* C : FItems)
    C->RemoveFreeNotification(this);
  FItems.clear();
  ResolveNames(ANames);
}

void TkxBarGroup::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  // Members are stored by name under "Items", since they are references and not parts of the
  // group. An empty group writes nothing.
  Filer->DefineProperty(
      u"Items",
      [this](TReader* Reader) {
        auto Names = MakeOwned<TStringList>();
        Reader->ReadListBegin();
        while (!Reader->EndOfList())
          Names->Add(Reader->ReadString());
        Reader->ReadListEnd();
        ReadItemNames(Names.get());
      },
      [this](TWriter* Writer) {
        Writer->WriteListBegin();
        for (TkxBarComponent* C : FItems)
          Writer->WriteString(C->Name());
        Writer->WriteListEnd();
      },
      !FItems.empty());
}

void TkxBarGroup::Loaded() {
  Inherited::Loaded();
  // Set only if names were read during loading. Resolving waits until here so that components read
  // after the group can be found too.
  if (FItemsNames) {
    ResolveNames(FItemsNames);
    FreeAndNil(FItemsNames);
  }
}

// ---------------------------------------------------------------------------------------------------
// Categories

void TkxBarManagerCategories::Create(TkxBarManager* AOwner) {
  Inherited::Create();
  FOwner = AOwner;
  // A new list starts with the default category, except while the manager is loading.
  if (!AOwner || !AOwner->IsLoading()) Add(LoadResString(&kxSBAR_DEFAULTCATEGORYNAME));
}

void TkxBarManagerCategories::Destroy() {
  ClearObjects();
  Inherited::Destroy();
}

bool TkxBarManagerCategories::IsIndexValid(Integer AIndex) {
  return AIndex >= 0 && AIndex < Count();
}

// Null for an index out of range, and also for an entry with no object or with one of another
// type.
TkxBarCategoryData* TkxBarManagerCategories::Data(Integer AIndex) {
  return IsIndexValid(AIndex) ? dynamic_cast<TkxBarCategoryData*>(Objects(AIndex)) : nullptr;
}

void TkxBarManagerCategories::ClearObject(Integer AIndex) {
  if (!IsIndexValid(AIndex)) return;
  TObject* O = Objects(AIndex);
  // The entry is emptied before the object is freed, so the list never holds a pointer to a freed
  // object.
  SetObjects(AIndex, nullptr);
  FreeObject(O);
}

void TkxBarManagerCategories::ClearObjects() {
  for (Integer I = 0; I < Count(); ++I)
    ClearObject(I);
}

void TkxBarManagerCategories::Clear() {
  ClearObjects();
  Inherited::Clear();
}

void TkxBarManagerCategories::ChangeCategory(Integer AIndex, Integer ANewIndex) {
  if (!IsIndexValid(AIndex) || ANewIndex < 0 || !FOwner) return;
  std::vector<TkxBarItem*> L;
  // The items are collected first, as SetCategory alters the very property they are selected by.
  FOwner->GetAllItemsByCategory(AIndex, L);
  for (TkxBarItem* I : L)
    I->SetCategory(ANewIndex);
}

namespace {
// Writes an index into items directly, without the item's checks (the list is being renumbered).
void SetItemsCategory(TkxBarManager* M, Integer AFrom, Integer ATo) {
  if (!M) return;
  for (Integer I = 0; I < M->ItemCount(); ++I)
    if (M->Items(I)->Category() == AFrom) M->Items(I)->SetCategoryIndexDirect(ATo);
}
} // namespace

// Deleting a category also frees its items and lowers the index of those in later categories. With
// three categories, deleting index 1 frees the items of 1 and turns 2 into 1. While FMoving is set
// only the list entry goes, because Move has renumbered the items already.
void TkxBarManagerCategories::Delete(Integer Index) {
  if (!FMoving && FOwner && IsIndexValid(Index)) {
    std::vector<TkxBarItem*> L;
    FOwner->GetAllItemsByCategory(Index, L);
    for (TkxBarItem* I : L)
      I->Free();
    // Runs upwards so that each target index has just been vacated; downwards, items of
    // neighbouring categories would merge.
    for (Integer C = Index + 1; C < Count(); ++C)
      SetItemsCategory(FOwner, C, C - 1);
    ClearObject(Index);
  }
  Inherited::Delete(Index);
  // The list is not left empty: deleting the last category brings back the default one.
  if (!FMoving && Count() == 0) Add(LoadResString(&kxSBAR_DEFAULTCATEGORYNAME));
}

void TkxBarManagerCategories::Insert(Integer Index, const String& S) {
  // Makes room from the top down: inserting at 1 among three categories turns 2 into 3, then 1
  // into 2. Upwards, the items of 1 would become 2 and be carried on to 3. Appending at Count()
  // renumbers nothing.
  if (!FMoving && IsIndexValid(Index))
    for (Integer C = Count() - 1; C >= Index; --C)
      SetItemsCategory(FOwner, C, C + 1);
  Inherited::Insert(Index, S);
}

void TkxBarManagerCategories::Exchange(Integer Index1, Integer Index2) {
  if (IsIndexValid(Index1) && IsIndexValid(Index2) && FOwner) {
    // Both groups of items are collected before either is changed; otherwise the second query
    // would also return the items just given Index2.
    std::vector<TkxBarItem*> A, B;
    FOwner->GetAllItemsByCategory(Index1, A);
    FOwner->GetAllItemsByCategory(Index2, B);
    for (TkxBarItem* I : A)
      I->SetCategoryIndexDirect(Index2);
    for (TkxBarItem* I : B)
      I->SetCategoryIndexDirect(Index1);
  }
  Inherited::Exchange(Index1, Index2);
}

// Renumbers the items first and then moves the entry. Moving 0 to 2 parks the items of 0, turns 1
// into 0 and 2 into 1, and finally gives the parked items 2. Equal or invalid indexes change
// nothing.
void TkxBarManagerCategories::Move(Integer CurIndex, Integer NewIndex) {
  if (!IsIndexValid(CurIndex) || !IsIndexValid(NewIndex) || CurIndex == NewIndex) return;
  // A value outside the valid indexes, so the parked items cannot mix with those of a real
  // category while the others shift.
  constexpr Integer Parked = -1000;
  SetItemsCategory(FOwner, CurIndex, Parked);
  if (CurIndex < NewIndex)
    for (Integer C = CurIndex + 1; C <= NewIndex; ++C)
      SetItemsCategory(FOwner, C, C - 1);
  else
    for (Integer C = CurIndex - 1; C >= NewIndex; --C)
      SetItemsCategory(FOwner, C, C + 1);
  SetItemsCategory(FOwner, Parked, NewIndex);
  // Keeps Delete and Insert from freeing or renumbering items if the inherited Move works through
  // them. The flag is cleared even when that call throws.
  FMoving = true;
  auto Done = Finally([this] { FMoving = false; });
  Inherited::Move(CurIndex, NewIndex);
}
