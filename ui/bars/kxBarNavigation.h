// The keyboard of the bar suite: one controller, reached through BarNavigationController, keeps the
// object the keyboard selected, moves it with the arrows (spatial search) and Tab (tree order), enters
// menu mode on Alt or F10 and runs key tips (waiting for a held Alt, collecting, narrowing as the user
// types, executing, stepping back on Escape).
#pragma once

#include <memory>
#include <vector>

#include "ui/bars/kxBarAccessibility.h"
#include "ui/bars/kxBarControls.h"

class TgxTimer;

struct TkxBarKeyTipsShowingState {
  IkxBarAccessibilityHelper* ActiveContainer = nullptr;
  std::vector<TkxBarKeyTipData*> KeyTipsData; // owned
  String TypingString;
};

class TkxBarNavigationController : public TkxBarNavigationControllerBase {
  KX_CLASS(TkxBarNavigationController, TkxBarNavigationControllerBase)
 public:
  // Frees the key-tip data and ends the waiting without showing anything.
  void Destroy() override;

  // What the hooks call.
  bool NeedsKey(Word AKey, const TShiftState& AShift) override;
  void HandleKey(Word AKey, const TShiftState& AShift) override { HandleKey(AKey, AShift, nullptr, nullptr); }
  bool HasSelectedObject() override { return SelectedObject() != nullptr; }
  bool IsKeyTipsWaiting() override { return FKeyTipsWaitingRootObject != nullptr; }
  bool IsKeyTipsMode() override { return KeyTipsHandlingMode(); }
  void StopKeyboardHandling() override;
  void ResetNavigationMode() override { FNavigationMode = false; }
  // The root of the manager's keyboard: the open bar, the program's hook, the main menu.
  void SelectDefaultObject(TkxBarManager* ABarManager) override;
  void BeginKeyTipsWaiting(TkxBarManager* ABarManager) override;
  void EndKeyTipsWaiting(bool AShowKeyTipWindows) override;

  // One key press. Nil objects are the current selection and its parent.
  void HandleKey(Word AKey, const TShiftState& AShift, IkxBarAccessibilityHelper* ASelectedObject,
                 IkxBarAccessibilityHelper* ASelectedObjectParent);
  void SelectDefaultObject(IkxBarAccessibilityHelper* ARootObject);
  void BeginKeyTipsWaiting(IkxBarAccessibilityHelper* ARootObject);
  bool KeyTipsHandlingMode() const { return FKeyTipsShowingState.ActiveContainer != nullptr; }
  void SetKeyTipsShowingState(IkxBarAccessibilityHelper* ANewContainer, const String& AKeyTipsTypingString);
  void StopKeyTipsHandlingMode();
  void ChangeSelectedObject(bool ASetFocus, IkxBarAccessibilityHelper* ANewSelectedObject,
                            IkxBarAccessibilityHelper* APrevSelectedObject);
  IkxBarAccessibilityHelper* SelectedObject();
  IkxBarAccessibilityHelper* SelectedObjectParent();
  // The open bar that has the keyboard, when it can be reached and is not customizing.
  TCustomkxBarControl* GetActiveBarControl();
  // Forgets a helper whose owner goes.
  void UnassignObject(IkxBarAccessibilityHelper* AObject);
  void UnselectAssignedSelectedObject();
  bool IsNavigationBarControl(TCustomkxBarControl* ABarControl);
  bool NavigationMode() const { return FNavigationMode; }
  // The stored selection (what the base Select and Unselect write).
  void SetSelection(IkxBarAccessibilityHelper* AObject, IkxBarAccessibilityHelper* AParent);

  bool IsNavigationKey(Word AKey);
  bool IsNavigationControllerKey(Word AKey);
  bool IsKeyTipsKey(Word AKey, const TShiftState& AShift);
  bool IsKeyTipsKey(Word AKey, const TShiftState& AShift, bool& AIsKeyAcceptable);
  bool IsKeyTipsKey(Word AKey, const TShiftState& AShift, TNotifyEvent& AOnExecute, bool& AIsKeyAcceptable);
  void HandleKeyTipKey(Word AKey, const TShiftState& AShift);
  void KeyTipsEscapeHandler();
  void KeyTipsWaitingTimerHandler(TObject* Sender);
  void DestroyKeyTipsWaitingTimer();
  String GetKeyFromKeyCode(Word AKey);
  const TkxBarKeyTipsShowingState& KeyTipsShowingState() const { return FKeyTipsShowingState; }
  IkxBarAccessibilityHelper* KeyTipsWaitingRootObject() const { return FKeyTipsWaitingRootObject; }

  // Single-menu-window mode.
  bool UseSingleMenuWindowMode(TkxBarItemControl* AItemControl);
  void PrepareNewSingleMenuLevel(TkxBarItemLinks* AItemLinks, TkxBarKind AParentKind);
  void RestorePreviousSingleMenuLevel(TkxBarItemControl* AParentItemControl, TkxBarKind AParentKind);

 private:
  IkxBarAccessibilityHelper* RootFor(TkxBarManager* ABarManager);
  void FreeKeyTipsData();
  void SynchronizeKeyTipWindows();
  IkxBarKeyTipWindowsManager* ContainerManager();

  bool FHandleKey = false;
  TkxBarKeyTipsShowingState FKeyTipsShowingState;
  IkxBarAccessibilityHelper* FKeyTipsWaitingRootObject = nullptr;
  TgxTimer* FKeyTipsWaitingTimer = nullptr;
  TgxTimer* FDeadTimer = nullptr;
  bool FInTimerHandler = false;
  bool FNavigationMode = false;
  IkxBarAccessibilityHelper* FSelectedObject = nullptr;
  IkxBarAccessibilityHelper* FSelectedObjectParent = nullptr;
  TkxBarItem* FSingleMenuBackButton = nullptr;
  TkxBarItem* FSingleMenuCaption = nullptr;
};

// Installs a navigation controller of this unit as the hooks' controller once (the bar unit's start-up
// calls it); the same one afterwards.
TkxBarNavigationController* kxBarNavigationController();
