// The bar unit's base: enumerations, shared routines, drawing helpers, listeners and base components, the
// item-class registry, keyboard navigation as the hooks see it, the unit's process-wide state and hints.
// Reached through ui/bars/kxBar.h.
#pragma once

#include <functional>
#include <vector>

#include "platform/forms/ActnList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrlsListBox.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Strings.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/hints/gxHint.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxHooks.h"
#include "ui/skins/gxLookAndFeels.h"

class TkxBar;
class TkxBarControl;
class TkxBarItem;
class TkxBarItemLink;
class TkxBarItemLinks;
class TkxBarManager;
class TkxBars;
class TCustomkxBarSubItem;
class TCustomkxBarControl;
class TkxBarItemControlBase;
class TkxDockControl;
class TkxBarDockControl;
class TkxDockRow;
class TkxBarCaptionButtons;

// ---------------------------------------------------------------------------------------------------
// Enumerations and sets

enum TkxBarItemVisible { ivNever, ivInCustomizing, ivAlways, ivNotInCustomizing };
enum TkxBarDockingStyle { dsNone, dsLeft, dsTop, dsRight, dsBottom };
using TkxBarDockingStyles = TSet<TkxBarDockingStyle, 8>;
enum TkxBarManagerStyle { bmsStandard, bmsEnhanced, bmsFlat, bmsXP, bmsOffice11, bmsUseLookAndFeel };
enum TkxBarRealPaintStyle { rpsStandard, rpsEnhanced, rpsFlat, rpsXP, rpsOffice11, rpsSkin };
constexpr Integer kxBarRealPaintStyleCount = 6;
enum TkxBarMenuAnimations { maNone, maRandom, maUnfold, maSlide, maFade };
enum TkxBarPaintStyle { psStandard, psCaption, psCaptionInMenu, psCaptionGlyph };
enum TkxBarUserDefine { udCaption, udGlyph, udPaintStyle, udWidth };
using TkxBarUserDefines = TSet<TkxBarUserDefine, 8>;
enum TkxBarButtonGroupPosition { bgpNone, bgpStart, bgpMember };
enum TkxBarItemPosition { ipBeginsNewRow, ipBeginsNewColumn, ipContinuesRow };
enum TkxBarItemViewLevel {
  ivlLargeIconWithText,
  ivlLargeControlOnly,
  ivlSmallIconWithText,
  ivlSmallIcon,
  ivlControlOnly,
  ivlDefault
};
using TkxBarItemViewLevels = TSet<TkxBarItemViewLevel, 8>;
enum TkxBarItemMergeKind { mkAdd, mkMergeByCaption, mkNone };
enum TkxBarStoringKind { skIni, skReg };
enum TkxBarButtonStyle { bsDefault, bsChecked, bsDropDown, bsCheckedDropDown };
enum TkxBarButtonInternalState { bstChecked, bstDropDown };
using TkxBarButtonInternalStates = TSet<TkxBarButtonInternalState, 8>;
enum TkxBarBorderStyle { bbsNone, bbsSingle };
enum TkxBarItemAlign { iaLeft, iaCenter, iaRight, iaClient };
enum TkxBarCustomizationAction {
  caReset,
  caDelete,
  caDeleteItem,
  caDeleteLink,
  caSelectLink,
  caChangeCaption,
  caChangeButtonPaintStyle,
  caChangePosition,
  caChangeViewLevels,
  caChangeButtonGroup,
  caChangeDistributed,
  caChangeBeginGroup,
  caChangeVisible,
  caChangeRecentList
};
using TkxBarCustomizationActions = TSet<TkxBarCustomizationAction, 16>;
enum TkxBarInternalState {
  bisAfterLoading,
  bisBarsLoading,
  bisCreating,
  bisHandleCreating,
  bisModalActivating,
  bisFormActivating,
  bisToolbarsVisibleChanging,
  bisWasActive,
  bisStateSaving,
  bisStyleChanging,
  bisLoadingFromIni
};
using TkxBarInternalStates = TSet<TkxBarInternalState, 16>;
enum TkxBarFormKind { fkAny, fkMainOrMDIChild, fkMain };
enum TkxBarMDIButton { mdibMinimize, mdibRestore, mdibClose };
enum TkxBarMDIStateChange { scChildActivated, scChildDeactivated, scMaximizedChanged };
enum TkxBarMergeOperation { moMerge, moUnmerge };
enum TkxBarPlaySoundType { psMenuPopup, psMenuCommand, psStopPlay };
enum TkxBarItemOptionValue { ioShowDescriptions, ioShowShortCuts, ioSize };
using TkxBarItemOptionValues = TSet<TkxBarItemOptionValue, 8>;
enum TkxBarMenuItemSize { misNormal, misLarge };

// The bits of a stored one-byte set, and back; bits beyond the last value are dropped.
Byte kxBarUserDefinesToByte(const TkxBarUserDefines& ASet);
TkxBarUserDefines kxBarByteToUserDefines(Byte AValue);
Byte kxBarViewLevelsToByte(const TkxBarItemViewLevels& ASet);
TkxBarItemViewLevels kxBarByteToViewLevels(Byte AValue);
const TkxBarItemViewLevels kxBarAllViewLevels{ivlLargeIconWithText, ivlLargeControlOnly, ivlSmallIconWithText,
                                              ivlSmallIcon, ivlControlOnly};

// The build number written as a stored layout's "Version".
constexpr Integer kxBuildNumber = 20160102;
// The largest floating client size a stored layout may give.
constexpr Integer kxBarMaxTrackSize = 30000;

// ---------------------------------------------------------------------------------------------------
// Shared routines without state

// The shortcut of a key message: 0 for key 0; else the key plus 8192 with Shift, 16384 with Ctrl and
// 32768 when bit 29 of the key data (Alt) is set.
TShortCut GetShortCutFromMessageData(Word AKey, LPARAM AKeyData);
// " (" + the shortcut's text + ")", or empty for no shortcut.
String GetShortCutToHint(TShortCut AShortCut);
// The caption without its '&' markers.
String GetTextOf(const String& S);
// The 1-based position of the last character marked with '&' ("&&" is a literal ampersand), or 0; with
// AModifyString the markers are removed from AText. The last character is never examined.
Integer GetAccelPos(String& AText, bool AModifyString);
TkxBarItemVisible VisibleTokxBarVisible(bool AVisible);
// The highest view level in the set among 4 down to 0; 255 for an empty set.
Integer GetMinViewLevel(const TkxBarItemViewLevels& AViewLevels);
// "." for the ini kind, "\" for the registry.
String GetSectionDelimiter(TkxBarStoringKind AStoringKind);
// The small-caption font of the system; unless ASystemFont, with at least 11 pixels of height and
// AFont's face name (at most 31 characters, so that the terminator fits).
HFONT CreateToolbarCaptionFontHandle(TFont* AFont, bool AUseSystemFont);
// The face name copied into a field of 32 characters: at most 31 characters and a terminator.
void kxBarCopyFaceName(WCHAR (&ADest)[32], const String& AFaceName);
// GetWinControlOwner: the first windowed control up the owner chain.
TWinControl* GetWinControlOwner(TComponent* AComponent);
// The form of a control's window by kind: the last form met climbing the window parents, stopping at a
// window that is no child or at a form of the kind (fkMainOrMDIChild: an MDI child; fkMain: none).
TCustomForm* kxBarGetControlForm(TWinControl* AControl, TkxBarFormKind AFormKind);

// ---------------------------------------------------------------------------------------------------
// Drawing helpers of bars and menus

// A down arrow (ADown) or a right arrow in R: its size is Max((extent - 1) div 2, 3) of the width less 8
// (down) or the height less 6 (right), the constants scaled to the screen's DPI.
void DrawItemArrow(HDC DC, const TRect& R, bool ADown, bool AEnabled, bool ASelected, bool AFlat,
                   TColor AColor = clDefault);
// A filled triangle pointing down for ADown, else right; clDefault takes the highlight text (enabled and
// selected), the button text (enabled) or the button shadow (disabled), and a disabled arrow that is not
// flat gets a highlight line along its lower edges.
void DrawLargeItemArrow(HDC DC, const TRect& R, bool ADown, Integer ASize, bool ASelected, bool AEnabled,
                        bool AFlat, TColor AColor = clDefault);
// The states a glyph is drawn in, in the order a painter passes them.
struct TkxBarGlyphState {
  bool Enabled = true;
  bool Grayed = false;
  bool Flat = false;
  bool Selected = false;
  bool Checked = false;
  bool Down = false;
  bool Shadow = false;
  bool Faded = false;
};
// The first mode that applies: disabled, faded, grayscale, normal (no flat image), dingy (neither selected
// nor checked, dingy images allowed and more than 8 bits per pixel), shadowed (selected, not down), normal.
TgxImageDrawMode kxBarGlyphDrawMode(const TkxBarGlyphState& AState);
// With an item control whose manager caches glyphs, a mode other than shadowed is drawn once into the
// control's glyph cache and the cache drawn from then on, while the mode, glyph and image list stay.
void TransparentDraw(HDC DC, const TRect& R, TBitmap* AGlyph, TCustomImageList* AImages, Integer AImageIndex,
                     const TkxBarGlyphState& AState, class TkxBarItemControl* AItemControl = nullptr);
extern bool kxBarMakeInactiveImagesDingy;
// Black at alpha 170 and button face at alpha 20, step 2.
void DrawDisablingHatch(HDC DC, const TRect& R);
// Two nested one-pixel frames of a system colour (COLOR_...).
void kxBarFrameRect(HDC DC, const TRect& R, Integer ASysColor);
// Two nested dotted frames: the pixels whose x + y is even, in the button-text colour.
void kxBarFocusRect(HDC DC, const TRect& R);
void FrameFlatSelRect(HDC DC, const TRect& R);
// The system size grip over what is painted, button face left out.
void BarDrawSizeGrip(HDC DC, const TRect& R);
// Fills ADestRect with ABitmap tiled as if it covered the whole background from its origin (ASourceRect
// says where ADestRect lies in that background), else with AColor, else (AColor clNone) with ABrush.
void FillBackgroundRect(HDC DC, const TRect& ADestRect, const TRect& ASourceRect, TBitmap* ABitmap,
                        TColor AColor, HBRUSH ABrush);

// ---------------------------------------------------------------------------------------------------
// Selection of bar objects while customizing (items, links, bars) and the designer behind it

// Scoped, since the window-style operations of the foundation already use soAdd; the other two names
// stand alone as well.
enum class TkxBarSelectionOperation { soAdd, soExclude, soExclusive };
constexpr TkxBarSelectionOperation soExclude = TkxBarSelectionOperation::soExclude;
constexpr TkxBarSelectionOperation soExclusive = TkxBarSelectionOperation::soExclusive;
// Objects of a selection, in order; the list owns none of them.
using TkxBarObjectList = std::vector<TObject*>;

// What the customization asks of an object that can be selected: a bar, an item, a link, a group.
class IkxBarSelectableItem {
 public:
  // Whether it may go: with ADestruction the whole object, else what is selected of it.
  virtual bool CanDelete(bool ADestruction) = 0;
  // Deletes what is selected of it (with ADestruction the whole object); AReference is cleared when
  // the object itself went.
  virtual void DeleteSelection(IkxBarSelectableItem*& AReference, bool ADestruction) = 0;
  // Takes the customized link's value of the action (a multiple selection follows that link).
  virtual void ExecuteCustomizationAction(TkxBarCustomizationAction AAction) = 0;
  virtual TkxBarManager* GetBarManager() = 0;
  // The objects it is bound to: deleting one of them takes it along.
  virtual void GetMasterObjects(TkxBarObjectList& AList) = 0;
  virtual IkxBarSelectableItem* GetNextSelectableItem() = 0;
  virtual TObject* GetSelectableParent() = 0;
  virtual TkxBarCustomizationActions GetSupportedActions() = 0;
  // Repaints it where it shows.
  virtual void Invalidate() = 0;
  virtual bool IsComplex() = 0;
  virtual bool IsComponentSelected() = 0;
  virtual void SelectComponent(TkxBarSelectionOperation AOperation) = 0;
  // Makes its parent the only selection; false without one.
  virtual bool SelectParentComponent() = 0;
  // Told after it joined or left the selection.
  virtual void SelectionChanged() = 0;
  virtual TObject* GetInstance() = 0;

 protected:
  ~IkxBarSelectableItem() = default;
};

// The form designer of a manager at design time, or the customization window's stand-in at run time.
class IkxBarDesigner {
 public:
  virtual bool CanAddComponents() = 0;
  virtual bool CanDeleteComponent(TComponent* AComponent) = 0;
  // Appends the selected objects in order.
  virtual void GetSelection(TkxBarObjectList& AList) = 0;
  virtual bool IsComponentSelected(TObject* AObject) = 0;
  virtual void SelectComponent(TObject* AObject, TkxBarSelectionOperation AOperation) = 0;
  virtual void SetSelection(const TkxBarObjectList& AList) = 0;
  virtual String UniqueName(const String& ABaseName) = 0;
  // The design changed.
  virtual void Modified() = 0;

 protected:
  ~IkxBarDesigner() = default;
};

// A message box with the application's title; the button id of the answer.
Integer kxBarMessageBox(const String& AText, UINT AFlags);

// ---------------------------------------------------------------------------------------------------
// Listeners and base components

class IkxBarComponentListener {
 public:
  virtual ~IkxBarComponentListener() = default;
  virtual void BarComponentChanged(class TkxBarComponent* AComponent) = 0;
};

// A persistent object of a bar manager.
class TkxBarPersistent : public TPersistent {
  KX_CLASS(TkxBarPersistent, TPersistent)
 public:
  virtual void Create(TkxBarManager* ABarManager);
  TkxBarManager* BarManager() const { return FBarManager; }

 protected:
  TPersistent* GetOwner() const override;
  TkxBarManager* FBarManager = nullptr;
};

// The base of items, groups and popup menus.
class TkxBarComponent : public TgxCustomComponent, public IkxBarSelectableItem {
  KX_CLASS(TkxBarComponent, TgxCustomComponent)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  void AddChangeNotify(IkxBarComponentListener* AListener);
  void RemoveChangeNotify(IkxBarComponentListener* AListener);
  // Tells every listener of the change (nothing while being destroyed).
  virtual void Changed(bool AClearLinks = false);
  virtual bool GetEnabled() const { return FEnabled; }
  virtual TkxBarItemVisible GetVisible() const { return FVisible; }
  virtual void SetBarManager(TkxBarManager* AValue) { FBarManager = AValue; }
  virtual void SetEnabled(bool AValue) { FEnabled = AValue; }
  virtual void SetVisible(TkxBarItemVisible AValue) { FVisible = AValue; }
  // As a selectable object: it asks the manager whether it may go and whether it is selected; its
  // master and parent are its owner; it supports deleting only.
  TkxBarCustomizationActions GetSupportedActions() override { return {caDelete}; }
  bool IsComplex() override { return false; }
  bool CanDelete(bool ADestruction) override;
  void DeleteSelection(IkxBarSelectableItem*& AReference, bool ADestruction) override;
  void ExecuteCustomizationAction(TkxBarCustomizationAction) override {}
  TkxBarManager* GetBarManager() override { return FBarManager; }
  void GetMasterObjects(TkxBarObjectList& AList) override;
  IkxBarSelectableItem* GetNextSelectableItem() override { return nullptr; }
  TObject* GetSelectableParent() override;
  void Invalidate() override {}
  bool IsComponentSelected() override;
  void SelectComponent(TkxBarSelectionOperation AOperation) override;
  bool SelectParentComponent() override { return false; }
  void SelectionChanged() override {}
  TObject* GetInstance() override { return this; }

  TkxBarManager* BarManager() const { return FBarManager; }
  bool Enabled() const { return GetEnabled(); }
  TkxBarItemVisible Visible() const { return GetVisible(); }

 protected:
  TkxBarManager* FBarManager = nullptr;
  bool FEnabled = true;
  TkxBarItemVisible FVisible = ivAlways;

 private:
  std::vector<IkxBarComponentListener*> FChangeNotifies;
};

// A named set of items and other groups whose Enabled and Visible are applied to all members.
class TkxBarGroup : public TkxBarComponent {
  KX_CLASS(TkxBarGroup, TkxBarComponent)
  KX_PUBLISHED(TkxBarGroup)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // Raises EkxException "You cannot create recursive groups" for the group itself or a group that holds
  // this one at any depth; none and members are ignored.
  void Add(TkxBarComponent* AComponent);
  Integer IndexOf(TkxBarComponent* AComponent) const;
  void Remove(TkxBarComponent* AComponent);
  // Moves the member at ACurIndex to ANewIndex (both clamped to the members).
  void Move(Integer ACurIndex, Integer ANewIndex);
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TkxBarComponent* Items(Integer AIndex) const;
  // True when AComponent is this group or lies inside it at any depth.
  bool Contains(TkxBarComponent* AComponent) const;

  void SetEnabled(bool AValue) override;
  void SetVisible(TkxBarItemVisible AValue) override;
  void SetName(const String& NewName) override;
  void SetParentComponent(TComponent* AValue) override;
  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }
  void SetBarManager(TkxBarManager* AValue) override;

  // The stored member names ("Items"): while loading kept until Loaded, else resolved at once, each
  // through Add (a name that would close a cycle is skipped).
  void ReadItemNames(TStrings* ANames);

 protected:
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void ResolveNames(TStrings* ANames);
  std::vector<TkxBarComponent*> FItems;
  TStringList* FItemsNames = nullptr;
};

// The category data of a category.
class TkxBarCategoryData : public TObject {
  KX_CLASS(TkxBarCategoryData, TObject)
 public:
  TkxBarItemVisible ItemsVisible = ivAlways;
  TkxBarItemVisible LoadedItemsVisible = ivAlways;
  bool Visible = true;
};

// The category names of a manager; each item stores the index of its category.
class TkxBarManagerCategories : public TStringList {
  KX_CLASS(TkxBarManagerCategories, TStringList)
 public:
  virtual void Create(TkxBarManager* AOwner);
  void Destroy() override;

  void Clear() override;
  void Delete(Integer Index) override;
  void Exchange(Integer Index1, Integer Index2) override;
  void Insert(Integer Index, const String& S) override;
  void Move(Integer CurIndex, Integer NewIndex) override;

  bool IsIndexValid(Integer AIndex);
  // Writes ANewIndex into every item of category AIndex.
  void ChangeCategory(Integer AIndex, Integer ANewIndex);
  void ClearObject(Integer AIndex);
  void ClearObjects();
  TkxBarCategoryData* Data(Integer AIndex);

 private:
  TkxBarManager* FOwner = nullptr;
  bool FMoving = false;
};

// ---------------------------------------------------------------------------------------------------
// The item-class registry

struct TRegItemRecord {
  TClass FItemClass = nullptr;
  TClass FItemControlClass = nullptr;
  bool FVisible = false;
};

class TkxBarItemList : public TObject {
  KX_CLASS(TkxBarItemList, TObject)
 public:
  void Destroy() override;
  void Register(TClass AItemClass, TClass AItemControlClass, bool AVisible);
  void Unregister(Integer AIndex);
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TClass ItemClass(Integer AIndex) const;
  TClass ItemControlClass(Integer AIndex) const;
  Integer IndexOf(TClass AItemClass) const;
  // The control class of an item class: its own entry, else the nearest registered ancestor's; none.
  TClass ControlClassOf(TClass AItemClass) const;
  // Gives a registered item class its control class (the item-control unit fills them in).
  void SetItemControlClass(TClass AItemClass, TClass AItemControlClass);
  Integer VisibleItemCount() const;
  TClass VisibleItemClass(Integer AIndex) const;

 private:
  std::vector<TRegItemRecord> FItems;
};

// ---------------------------------------------------------------------------------------------------
// Keyboard navigation as the hooks see it. The navigation unit installs its controller; without one the
// hooks run with the inactive default.
class TkxBarNavigationControllerBase : public TObject {
  KX_CLASS(TkxBarNavigationControllerBase, TObject)
 public:
  virtual bool NeedsKey(Word /*AKey*/, const TShiftState& /*AShift*/) { return false; }
  virtual void HandleKey(Word /*AKey*/, const TShiftState& /*AShift*/) {}
  virtual bool HasSelectedObject() { return false; }
  virtual bool IsKeyTipsWaiting() { return false; }
  virtual bool IsKeyTipsMode() { return false; }
  virtual void StopKeyboardHandling() {}
  virtual void ResetNavigationMode() {}
  // Menu mode on the manager's menu: Alt or F10 released alone.
  virtual void SelectDefaultObject(TkxBarManager* /*ABarManager*/) {}
  virtual void BeginKeyTipsWaiting(TkxBarManager* /*ABarManager*/) {}
  virtual void EndKeyTipsWaiting(bool /*AShowKeyTips*/) {}
};

// The bar window that has the keyboard (an open menu, or a toolbar in menu mode) as the unit sees it. A
// bar window makes itself the active one through kxBarSetActiveBarControl and puts the one before back
// when it stops being active.
class IkxBarActiveControl {
 public:
  virtual TkxBarManager* BarManager() = 0;
  // A click elsewhere closes it.
  virtual bool HideOnClick() = 0;
  // Closes it and the bars it was opened from.
  virtual void HideAll() = 0;
  // The help context of its selected item, or else of the nearest item its parent bars were opened from
  // that has one, with that item's rectangle on the screen; 0 when none has one.
  virtual Integer ItemHelpContext(TRect& AItemBounds) = 0;
  // The help context of the bar itself.
  virtual Integer BarHelpContext() = 0;

 protected:
  ~IkxBarActiveControl() = default;
};

// ---------------------------------------------------------------------------------------------------
// The bar unit

// Starts the bar unit once (class and item registrations, the look-up of SetLayeredWindowAttributes,
// cursors 1041 to 1044, kxBarInitProc chained into the application's initialization procedure) and hands
// its shut-down to the units loader.
void kxBarsInitialize();
// The unit's shut-down, which the units loader runs: it also puts back the initialization procedure it
// found at start-up. Nothing of the unit starts again afterwards.
void kxBarsFinalize();
// The unit's initialization procedure: the one installed before it, if any, then InitMMSystem.
void kxBarInitProc();
bool kxBarUnitIsFinalized();

TkxBarItemList* RegkxItemList();
void kxBarRegisterItem(TClass AItemClass, TClass AItemControlClass, bool AVisible);

// The registered managers, in registration order.
const std::vector<TkxBarManager*>& kxBarManagerList();
void RegisterkxBarManager(TkxBarManager* ABarManager);
void UnregisterkxBarManager(TkxBarManager* ABarManager);
// Called after a manager was registered or unregistered.
extern std::function<void(TkxBarManager*)> FOnRegisterBarManager;
extern std::function<void(TkxBarManager*)> FOnUnregisterBarManager;
// The manager that is customizing, or none.
TkxBarManager* CustomizingBarManager();
// The next manager of the ring of M's main form (see the unit), or M.
TkxBarManager* NextActiveBarManager(TkxBarManager* M, bool AForward);

TkxBarManager* GetBarManagerByComponent(TComponent* AComponent);
TkxBarManager* GetBarManagerByHandle(HWND AWnd);

// An owner's accessibility helper (kxBarAccessibility.h): made on first request, released when the owner
// goes (the helper learns its owner is gone and the keyboard forgets it).
class TkxBarAccessibilityHelper;
void BarAccessibilityHelperOwnerObjectDestroyed(TkxBarAccessibilityHelper*& AHelper);
// The navigation controller the unit's start-up installs as default.
TkxBarNavigationControllerBase* kxBarNewNavigationController();
// The key gives a character that is no blank.
bool IsTextCharForKeyTip(Word AKey);

// The navigation controller of the hooks; installing one (none puts the default back) returns the old.
TkxBarNavigationControllerBase* BarNavigationController();
TkxBarNavigationControllerBase* kxBarSetNavigationController(TkxBarNavigationControllerBase* AController);

// The active bar window, or none; setting one returns the one before.
IkxBarActiveControl* ActiveBarControl();
IkxBarActiveControl* kxBarSetActiveBarControl(IkxBarActiveControl* AControl);

// The hook procedures and the key state they keep (the tests drive them directly).
void kxBarKeyboardHook(Integer ACode, WPARAM wParam, LPARAM lParam, LRESULT& AHookResult);
void kxBarMouseHook(Integer ACode, WPARAM wParam, LPARAM lParam, LRESULT& AHookResult);
void kxBarWndProcHook(Integer ACode, WPARAM wParam, LPARAM lParam, LRESULT& AHookResult);
struct TkxBarKeyState {
  bool EatKey = false;
  Word EatingKey = 0;
  bool WaitForMenu = false;
  bool IsMDIButtonPressed = false;
  // The mouse hook is closing the open bars.
  bool InMouseHook = false;
};
TkxBarKeyState& kxBarKeyState();

// The system sound of a menu opening or a command, or a stop of the playing one; played only while
// kxBarPlaySound is set, asynchronously, without the default sound and without waiting for the device.
void PlaySound(TkxBarPlaySoundType APlaySoundType);
// Stops any playing sound, once, when the application initializes.
void InitMMSystem();

// The primary mouse button (the physical right one when the buttons are swapped) is down now.
bool LeftButtonPressed();

// Dispatches every pending WM_PAINT of the thread.
void ProcessPaintMessages();
// Dispatches every pending mouse message; a quit message met is posted again and ends it.
void ProcessMouseMessages();
// Looks SetLayeredWindowAttributes up in AModule for the fade-in (the start-up looks in user32); none when
// the handle is 32 or below or the module lacks it. True when found.
bool kxBarLoadSetLayeredWindowAttributes(HMODULE AModule);
// Shows AWnd without moving, sizing, reordering or activating it, fading it in over ATime milliseconds of
// the high-resolution counter while it is layered; shown at once when ATime is 0 or less or the look-up
// found nothing. The window's extended style is the one it had before.
void kxBlendAnimateWindow(HWND AWnd, Integer ATime);

// Settings of the unit.
extern bool kxBarPlaySound;
extern Integer kxBarWaitForSubMenuTime;
// The painter class of each real paint style, filled in by the painter units; none until then.
extern TClass kxBarPainterClasses[kxBarRealPaintStyleCount];
extern TClass kxBarSkinPainterClass;

// ---------------------------------------------------------------------------------------------------
// Hints

class TkxBarHintWindow;

// The layout of a bar hint; a screen tip shows longer and in a rounded window.
class TkxBarCustomHintViewInfo : public TkxCustomHintViewInfo {
  KX_ABSTRACT_CLASS(TkxBarCustomHintViewInfo, TkxCustomHintViewInfo)
 public:
  virtual bool IsScreenTip() { return false; }
  virtual void SetWindowDrawParams(TkxBarHintWindow* AWindow);
};

// The plain hint of a manager: the hint and the shortcut text in the manager's font (the system's hint
// font while the manager follows the system font).
class TkxBarHintViewInfoHelper : public TkxHintViewInfoHelper {
  KX_CLASS(TkxBarHintViewInfoHelper, TkxHintViewInfoHelper)
 public:
  void PrepareCanvasFont(TgxCanvas* ACanvas) override;
  TkxBarManager* FBarManager = nullptr;
};

class TkxBarHintViewInfo : public TkxBarCustomHintViewInfo {
  KX_CLASS(TkxBarHintViewInfo, TkxBarCustomHintViewInfo)
 public:
  virtual void Create(TkxBarManager* ABarManager, const TPoint& ACursorPos, const String& AHint,
                      const String& AShortCut);
  void SetWindowDrawParams(TkxBarHintWindow* AWindow) override;

 protected:
  TkxCustomHintViewInfoHelper* CreateHelper() override;

 private:
  TkxBarManager* FBarManager = nullptr;
  TPoint FCursorPos;
  String FHint, FShortCut;
};

// What an object that has hints (an item control) answers.
class IkxBarHintKeeper {
 public:
  virtual ~IkxBarHintKeeper() = default;
  // Whether there is a hint; it may clear ANeedHide to leave the current hint standing.
  virtual bool GetHintInfo(String& AHint, String& AShortCut, bool& ANeedHide) = 0;
  virtual bool IsHintObjectEnabled() = 0;
  // A layout of its own for the hint (a screen tip), or none for the plain one.
  virtual TkxBarCustomHintViewInfo* CreateHintViewInfo(const String& /*AHint*/, const String& /*AShortCut*/) {
    return nullptr;
  }
  // Where the hint goes for a cursor position and the hint's height.
  virtual TPoint GetHintPosition(const TPoint& ACursorPos, Integer /*AHeight*/) { return ACursorPos; }
};

class TkxBarHintWindow : public TgxBaseHintWindow {
  KX_CLASS(TkxBarHintWindow, TgxBaseHintWindow)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TRect CalcHintRect(Integer AMaxWidth, const String& AHint, TkxBarManager* AManager, TObject* AHintObject,
                     const String& AShortCut);
  // 1000 and 10000 ms; for a screen tip 900 and 200000 ms.
  virtual Integer GetShowHintTime();
  virtual Integer GetHideHintTime();
  bool IsScreenTipWindow() const { return FIsScreenTipWindow; }
  void SetIsScreenTipWindow(bool V) { FIsScreenTipWindow = V; }
  TkxBarCustomHintViewInfo* ViewInfo() const { return FViewInfo; }
  void HideWindow();
  void AdjustActivateRect(TRect& R) override;
  void EnableRegion() override;
  bool HasWindowRegion() override;

 protected:
  void Paint() override;

 private:
  bool FIsScreenTipWindow = false;
  TkxBarCustomHintViewInfo* FViewInfo = nullptr;
};

// The hint window the managers share (none until a hint was shown); kills the hint timers and frees it.
TkxBarHintWindow* kxBarHintWindow();
void kxBarFreeHintWindow();
