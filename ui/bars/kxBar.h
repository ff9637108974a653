// The bar manager: the bar unit (its process-wide state, start-up and shut-down, the registered managers and
// the three input hooks, the item-class registry and the shared routines), the manager, bars, items, item
// links and the stored layout. Windows, painters and customization come from their own units, which fill
// the class references and procedure variables declared here.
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
class TkxBarComponent : public TgxCustomComponent {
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
  virtual TkxBarCustomizationActions GetSupportedActions() { return {caDelete}; }
  virtual bool IsComplex() { return false; }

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
};
TkxBarKeyState& kxBarKeyState();

// The system sound of a menu opening or a command, or a stop of the playing one; played only while
// kxBarPlaySound is set, asynchronously, without the default sound and without waiting for the device.
void PlaySound(TkxBarPlaySoundType APlaySoundType);
// Stops any playing sound, once, when the application initializes.
void InitMMSystem();

// Dispatches every pending WM_PAINT of the thread.
void ProcessPaintMessages();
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

// ---------------------------------------------------------------------------------------------------
// The manager

class TkxBarManagerMDIStateHelper;
class TkxBarPopupMenuLinks;
class TkxBarCustomPopupMenu;

class TkxBarManager : public TgxCustomComponent, public IkxSystemInfoListener {
  KX_CLASS(TkxBarManager, TgxCustomComponent)
  KX_PUBLISHED(TkxBarManager)
 public:
  // Raises EkxException when the owner is no windowed control or already has a manager; an owner of none
  // is replaced by the application's main form.
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  void BeginUpdate();
  void EndUpdate(bool AForceUpdate = true);
  void CancelUpdate();
  bool IsUpdateLocked() const { return FLockUpdateCount > 0; }
  // How many outermost unlocks rebuilt the bars (one per outermost EndUpdate that had changes).
  Integer RebuildCount() const { return FRebuildCount; }
  bool IsLoading() const;
  bool IsDestroying() const;
  bool IsDesigning() const;
  bool IsCustomizing() const { return FIsCustomizing || IsDesigning(); }
  void Customizing(bool AValue) { FIsCustomizing = AValue; }
  TkxBarInternalStates& InternalState() { return FInternalState; }

  // Items and groups.
  Integer ItemCount() const;
  TkxBarItem* Items(Integer AIndex) const;
  TkxBarItem* GetItemByName(const String& AName) const;
  void GetAllItemsByCategory(Integer ACategory, std::vector<TkxBarItem*>& AList) const;
  TkxBarItem* AddItem(TClass AItemClass);
  void MoveItem(Integer ACurIndex, Integer ANewIndex);
  String GetUniqueItemName(TClass AItemClass) const;
  Integer GroupCount() const { return static_cast<Integer>(FGroups.size()); }
  TkxBarGroup* Groups(Integer AIndex) const;
  TkxBarGroup* CreateGroup();
  void AddGroup(TkxBarGroup* AGroup);
  void RemoveGroup(TkxBarGroup* AGroup);
  TgxComponentList* ItemList() const { return FItems; }

  TkxBarManagerCategories* Categories() const { return FCategories; }
  TkxBarItemVisible GetCategoryItemsVisible(Integer AIndex);
  bool GetCategoryVisible(Integer AIndex);
  void SetCategoryItemsVisible(Integer AIndex, TkxBarItemVisible AValue);
  void SetCategoryVisible(Integer AIndex, bool AValue);

  TkxBars* Bars() const { return FBars; }
  TkxBar* MainMenuBar() const { return FMainMenuBar; }
  void SetMainMenuBar(TkxBar* ABar) { FMainMenuBar = ABar; }
  TkxBar* BarByCaption(const String& ACaption) const;
  String GetUniqueToolbarName(const String& ABase) const;
  String GetUniqueToolbarCaption() const;
  TkxBar* AddToolBar(bool AMainMenu);

  // Paint style.
  TkxBarManagerStyle Style() const { return FStyle; }
  void SetStyle(TkxBarManagerStyle AValue);
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  TkxBarManagerStyle GetPaintStyle() const;
  TkxBarRealPaintStyle GetRealPaintStyle() const;
  TClass GetPainterClass() const;
  // The painter of the paint style, the bar windows' own unless they are given one: of the class the
  // choice gives, Standard for a style whose painter is not part of this library. Made on first use, made
  // again after a change of the style.
  class TkxBarPainter* DefaultPainter() const;
  void InitPainter();
  bool CanShowRecentItems() const { return GetPaintStyle() != bmsStandard; }
  bool ShowRecentItemsFirst() const { return CanShowRecentItems() && FMenusShowRecentItemsFirst; }

  // Fonts. The font follows the system's menu font while UseSystemFont is set; any other change of the
  // font clears it. Scaled keeps the menu font's height.
  TFont* Font() const { return FFont; }
  void SetFont(TFont* AValue);
  bool UseSystemFont() const { return FUseSystemFont; }
  void SetUseSystemFont(bool AValue);
  bool Scaled() const { return FScaled; }
  void SetScaled(bool AValue);
  void AssignFont();
  // The font of edit items and the caption font of floating bars, rebuilt with the font.
  TFont* EditFont() const { return FEditFont; }
  HFONT BarCaptionFont() const { return FBarCaptionFont; }
  // A new menu font (non-client metrics) reassigns the font; a new work area brings the floating bars
  // into it.
  void SystemInfoChanged(Cardinal AParameter) override;

  // The colours of the flat look, worked from the system colours when the manager is made and again on a
  // change of the system colours; each has a brush.
  TColor FlatToolbarsBorderColor() const { return FFlatColors[0]; }
  TColor FlatToolbarsColor() const { return FFlatColors[1]; }
  TColor FlatToolbarsDownedColor() const { return FFlatColors[2]; }
  TColor FlatToolbarsDownedSelColor() const { return FFlatColors[3]; }
  TColor FlatToolbarsSelColor() const { return FFlatColors[4]; }
  HBRUSH FlatToolbarsBrush(Integer AIndex) const { return FFlatBrushes[AIndex]; }
  void CreateToolbarBrushes();
  void DestroyToolbarBrushes();

  // Forms.
  TCustomForm* MainForm() const;
  TCustomForm* MasterForm() const;
  TCustomForm* ParentForm() const;
  TWinControl* OwnerControl() const;

  // The messages of the owner's window, as the window-procedure hook sees them: its creation brings back
  // the bars waiting in the restoring list, cancel-mode (a message box or a modal window is coming) closes
  // this manager's open menus, a help request asks for the help of the selected item or bar. The window
  // shown brings the floating bars with it, hidden it hides them (also for a window the owner lies in:
  // SendFormBroadcastMessage).
  // The activations: the form's (WM_ACTIVATE), the application's (WM_ACTIVATEAPP), a document's
  // (WM_CHILDACTIVATE, WM_MDIACTIVATE) take the floating bars along; a change of the display
  // (WM_DISPLAYCHANGE) brings them back into the work area. Nothing is done while the owner is destroyed.
  void OwnerWndProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam);
  // The messages of a form that the managers inside it follow too.
  static bool IsFormBroadcastMessage(UINT AMsg);
  // Hands a message of a form's window to the other managers whose owners lie in that window through
  // child windows and that have a main form, so that managers on frames and panels follow their form.
  static void SendFormBroadcastMessage(HWND AOwnerWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam);
  // The floating bars follow the form's activity: a change (or any call when forced) is kept and the
  // floating bars are shown or hidden.
  void ActivateFloatToolbars(bool AActive, bool AForce, HWND AWnd = nullptr);
  bool MainFormActive() const { return FMainFormActive; }
  // Off: the floating bars stay on the screen while the form is inactive (only their frames are drawn
  // again); hiding the form still hides them.
  bool HideFloatingBarsWhenInactive() const { return FHideFloatingBarsWhenInactive; }
  void SetHideFloatingBarsWhenInactive(bool V) { FHideFloatingBarsWhenInactive = V; }
  // Shows every visible floating bar (its window made now when the owner had none before) while the
  // owner is on the screen or lies in a multiple-document child; hides those that can hide when the
  // form goes inactive in favour of AWnd (none: the form is hidden), closing the open bar window first.
  void ShowToolbars(bool AShow, bool AForce, HWND AWnd = nullptr);
  // With the restoring list open and a form to show on: every dock gets its window (the form's alignment
  // held meanwhile), the listed bars are shown, and the list is closed when that left it empty.
  void DoCreate();
  void DoModalActivate();
  // The form AWnd activated (AState not WA_INACTIVE) or deactivated in favour of AOtherWnd. A document's
  // manager follows only while its document is the active one; the bar windows of the managers of the
  // same main form taking the activation change nothing. The floating bars stay while the main form takes
  // it, or while the form, active before, is disabled (a modal window of its own comes up).
  void DoActivate(Integer AState, bool AMinimized, HWND AOtherWnd, HWND AWnd);
  // The application deactivated hides the floating bars and closes this manager's open bar window; they
  // come back on its activation when the main form was active but disabled when it went (the activation
  // then goes to the modal window, not to the main form). Ignored while a modal window comes up.
  void DoActivateApp(bool AActive);
  // Moves every floating bar (its window, or only its stored floating place) into the work area of the
  // monitor at the owner's centre: up, down, left, then right.
  void CheckToolbarsVisibility();
  // Help about the active bar window's selected item (else the item it was opened from, else the bar):
  // the bar windows close, then a form with the help button shows the help as a popup (below the item),
  // another asks the application's help. Without a help context nothing is asked.
  void DoHelp(const HELPINFO& AInfo);

  // The documents of a multiple-document main form, followed by the main form's manager: while the active
  // document is maximized (or, with AlwaysMerge, whenever one is active) its manager's main menu is merged
  // into this one; a maximized document's system menu stands first on this main menu meanwhile. The merge
  // waits for the document's change to settle (a message to the manager's own window); the main form does
  // not redraw until the last change ends.
  TForm* ActiveMDIChild() const;
  bool IsMDIMaximized() const { return FIsMDIMaximized; }
  void MainFormClientWndProc(UINT AMsg, HWND AWnd);
  // Minimize, restore or close the active document.
  void DoMDIButtonCommand(TkxBarMDIButton AButton);
  bool IsMDIChildSystemMenuExist() const { return !FMDIChildSystemMenuItems.empty(); }
  // Called after a merge or unmerge with the document's manager.
  std::function<void(TkxBarManager*, TkxBarManager*, bool)> OnMerge;

  // Keys.
  bool HandleShortCut(TShortCut AShortCut);
  TkxBarItemLink* GetItemLinkWithAccel(Word AKey, const TShiftState& AShift);
  bool IsShortCutOfManager(TShortCut AShortCut);

  // Popup menus of the manager (not owned) and the links that make them context menus of the controls
  // of its form.
  TkxBarPopupMenuLinks* PopupMenuLinks() const { return FPopupMenuLinks; }
  Integer PopupMenuCount() const { return static_cast<Integer>(FPopupMenus.size()); }
  TkxBarCustomPopupMenu* PopupMenus(Integer AIndex) const {
    return FPopupMenus[static_cast<std::size_t>(AIndex)];
  }
  void AddPopupMenu(TkxBarCustomPopupMenu* APopupMenu);
  void RemovePopupMenu(TkxBarCustomPopupMenu* APopupMenu);
  // The manager of the nearest control above the owner's window, or none.
  TkxBarManager* ParentBarManager() const;

  // Options.
  bool AllowCallFromAnotherForm() const { return FAllowCallFromAnotherForm; }
  void SetAllowCallFromAnotherForm(bool V) { FAllowCallFromAnotherForm = V; }
  bool AlwaysMerge() const { return FAlwaysMerge; }
  void SetAlwaysMerge(bool V) { FAlwaysMerge = V; }
  bool AutoHideEmptyBars() const { return FAutoHideEmptyBars; }
  void SetAutoHideEmptyBars(bool V);
  Integer ButtonArrowWidth() const { return FButtonArrowWidth; }
  void SetButtonArrowWidth(Integer V);
  Integer LargeButtonArrowWidth() const { return FLargeButtonArrowWidth; }
  void SetLargeButtonArrowWidth(Integer V);
  bool LargeIcons() const { return FLargeIcons; }
  void SetLargeIcons(bool V) { FLargeIcons = V; }
  bool FlatCloseButton() const { return FFlatCloseButton; }
  void SetFlatCloseButton(bool V) { FFlatCloseButton = V; }
  bool MakeDisabledImagesFaded() const { return FMakeDisabledImagesFaded; }
  void SetMakeDisabledImagesFaded(bool V) { FMakeDisabledImagesFaded = V; }
  // The image list the items' image indexes refer to; a freed list is dropped.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* AValue);
  // The lists for large items, hot items and disabled items (small and large); a freed list is dropped.
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* AValue) { SetImageList(FLargeImages, AValue); }
  TCustomImageList* HotImages() const { return FHotImages; }
  void SetHotImages(TCustomImageList* AValue) { SetImageList(FHotImages, AValue); }
  TCustomImageList* DisabledImages() const { return FDisabledImages; }
  void SetDisabledImages(TCustomImageList* AValue) { SetImageList(FDisabledImages, AValue); }
  TCustomImageList* DisabledLargeImages() const { return FDisabledLargeImages; }
  void SetDisabledLargeImages(TCustomImageList* AValue) { SetImageList(FDisabledLargeImages, AValue); }
  // Toolbar items with large icons take their images from the large list.
  bool UseLargeImagesForLargeIcons() const { return FUseLargeImagesForLargeIcons; }
  void SetUseLargeImagesForLargeIcons(bool V) { FUseLargeImagesForLargeIcons = V; }
  bool CacheGlyphs() const { return FCacheGlyphs; }
  void SetCacheGlyphs(bool V) { FCacheGlyphs = V; }
  TkxBarMenuAnimations MenuAnimations() const { return FMenuAnimations; }
  void SetMenuAnimations(TkxBarMenuAnimations V) { FMenuAnimations = V; }
  bool MenusShowRecentItemsFirst() const { return FMenusShowRecentItemsFirst; }
  void SetMenusShowRecentItemsFirst(bool V) { FMenusShowRecentItemsFirst = V; }
  Byte MostRecentItemsPercents() const { return FMostRecentItemsPercents; }
  void SetMostRecentItemsPercents(Byte V);
  Integer MostRecentlyUsedUseCount() const { return FMostRecentlyUsedUseCount; }
  TkxBarDockingStyles NotDocking() const { return FNotDocking; }
  void SetNotDocking(const TkxBarDockingStyles& V) { FNotDocking = V; }
  bool ShowFullMenusAfterDelay() const { return FShowFullMenusAfterDelay; }
  void SetShowFullMenusAfterDelay(bool V) { FShowFullMenusAfterDelay = V; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool V) { FShowHint = V; }
  bool ShowShortCutInHint() const { return FShowShortCutInHint; }
  void SetShowShortCutInHint(bool V) { FShowShortCutInHint = V; }
  bool UseF10ForMenu() const { return FUseF10ForMenu; }
  void SetUseF10ForMenu(bool V) { FUseF10ForMenu = V; }
  bool UseFullReset() const { return FUseFullReset; }
  void SetUseFullReset(bool V) { FUseFullReset = V; }
  Integer WaitForDockingTime() const { return FWaitForDockingTime; }
  void SetWaitForDockingTime(Integer V) {
    if (V >= 0) FWaitForDockingTime = V;
  }
  bool AllowReset() const { return FAllowReset; }
  void SetAllowReset(bool V) { FAllowReset = V; }
  // Docked toolbars are packed along their rows, without gaps.
  bool AutoAlignBars() const { return FAutoAlignBars; }
  void SetAutoAlignBars(bool AValue);

  // The colour of the dock controls: their parent's while AutoDockColor is set, else DockColor (setting
  // it clears AutoDockColor).
  bool AutoDockColor() const { return FAutoDockColor; }
  void SetAutoDockColor(bool AValue);
  TColor DockColor() const { return FDockColor; }
  void SetDockColor(TColor AValue);
  // The dock controls draw a sunken border.
  bool SunkenBorder() const { return FSunkenBorder; }
  void SetSunkenBorder(bool AValue);

  // The dock controls of the manager: its four main ones and those placed on its forms.
  Integer DockControlCount() const { return static_cast<Integer>(FDockControls.size()); }
  TkxDockControl* DockControls(Integer AIndex) const {
    return FDockControls[static_cast<std::size_t>(AIndex)];
  }
  void AddDockControl(TkxDockControl* ADockControl);
  void RemoveDockControl(TkxDockControl* ADockControl);
  bool IsInternalDockControl(TkxDockControl* ADockControl) const;

  // The stored layout.
  const String& IniFileName() const { return FIniFileName; }
  void SetIniFileName(const String& V) { FIniFileName = V; }
  TStream* IniFileStream() const { return FIniFileStream; }
  void SetIniFileStream(TStream* V) { FIniFileStream = V; }
  const String& RegistryPath() const { return FRegistryPath; }
  void SetRegistryPath(const String& V);
  bool StoreInIniFile() const { return FStoreInIniFile; }
  void SetStoreInIniFile(bool V) { FStoreInIniFile = V; }
  bool StoreInRegistry() const { return FStoreInRegistry; }
  void SetStoreInRegistry(bool V) { FStoreInRegistry = V; }
  void SaveToIniFile(const String& AFileName);
  void LoadFromIniFile(const String& AFileName);
  void SaveToRegistry(const String& APath);
  void LoadFromRegistry(const String& APath);
  // The writer and the reader on any ini object. The reader checks the whole source first: a source that
  // holds no section of this manager loads nothing, a corrupt one raises EkxException naming the section
  // and key before anything changes.
  void SaveBarManager(TCustomIniFile* AIniFile, const String& ABaseSection, TkxBarStoringKind AStoringKind);
  void LoadBarManager(TCustomIniFile* AIniFile, const String& ABaseSection, TkxBarStoringKind AStoringKind);
  String GetBaseIniSection() const;
  static String GetBarManagerSection(const String& ABaseSection, TkxBarStoringKind AStoringKind);
  TMemIniFile* SavedState() const { return FSavedState; }
  void SaveState();
  Integer GetSavedBarIndex(const String& ACaption);
  void ResetUsageData();
  // The items that did not exist when the read layout was written (only while one is read).
  const std::vector<TkxBarItem*>& NewItems() const { return FNewItems; }

  // Hints. Item controls ask for the hint of an object (one that keeps hints, IkxBarHintKeeper) or for a
  // text of their own; the shared hint window shows it after the window's show time, hides it after its
  // hide time, and a request within 400 ms after a hint went shows at once.
  void ActivateHint(bool AShow, const String& AHint = String(), TObject* AHintObject = nullptr);
  void HideHint();
  void DisplayHint();
  bool IsHintActive() const;
  const String& HintShortCut() const { return FHintShortCut; }
  bool ShowHintForDisabledItems() const { return FShowHintForDisabledItems; }
  void SetShowHintForDisabledItems(bool V) { FShowHintForDisabledItems = V; }
  bool UseBarHintWindow() const { return FUseBarHintWindow; }
  void SetUseBarHintWindow(bool V) { FUseBarHintWindow = V; }

  // Events.
  std::function<void(TkxBarManager*, TkxBar*)> OnBarAdd, OnBarDelete, OnBarVisibleChange;
  std::function<void(TkxBarManager*, TkxBarItemLink*)> OnItemLinkAdd, OnItemLinkChange, OnItemLinkDelete;
  std::function<void(TkxBarManager*, TkxBarItem*)> OnClickItem;
  std::function<void(TObject*, Word, const TShiftState&, bool&)> OnHandleKey;
  std::function<void(TkxBarManager*, TkxBarItemLinks*, TkxBarItemLinks*, TkxBarItemLink*,
                     TkxBarItemMergeKind&, Integer&)>
      OnMergeItemLink;

  // The bar windows' shared state: the selected item control, the bar window with the manager's focus and
  // the one whose mouse leaving is watched, the item dragged while customizing, and a count raised while
  // the keyboard moves the selection.
  TkxBarItemControlBase* SelectedItem() const { return FSelectedItem; }
  void InternalSetSelectedItem(TkxBarItemControlBase* AValue) { FSelectedItem = AValue; }
  void SetSelectedItem(TkxBarItemControlBase* AValue) { FSelectedItem = AValue; }
  // Bars whose toolbar window the system destroyed, waiting to be shown again. The list is opened when a
  // dock's window is destroyed and closed, once empty, after the owner's new window has shown its bars.
  void CreateBarRestoringList() { FBarRestoringListOpen = true; }
  bool BarRestoringListOpen() const { return FBarRestoringListOpen; }
  void AddBarToRestoringList(TkxBar* ABar) {
    if (GetBarIndexInRestoringList(ABar) < 0) FBarRestoringList.push_back(ABar);
  }
  void RemoveBarFromRestoringList(TkxBar* ABar) { std::erase(FBarRestoringList, ABar); }
  const std::vector<TkxBar*>& BarRestoringList() const { return FBarRestoringList; }
  // Shows the bars of the list again, the last listed first: without a dock control those whose placed
  // dock control is none or has a window, with one those docked on it.
  void ShowBarsFromRestoringList(TkxDockControl* ADockControl);
  Integer GetBarIndexInRestoringList(TkxBar* ABar) const {
    for (std::size_t I = 0; I < FBarRestoringList.size(); ++I)
      if (FBarRestoringList[I] == ABar) return static_cast<Integer>(I);
    return -1;
  }
  TCustomkxBarControl* FocusedBarControl() const { return FFocusedBarControl; }
  void SetFocusedBarControl(TCustomkxBarControl* AValue) { FFocusedBarControl = AValue; }
  TCustomkxBarControl* MouseTrackingBarControl() const { return FMouseTrackingBarControl; }
  void BeginMouseTracking(TCustomkxBarControl* ABarControl);
  void EndMouseTracking(TCustomkxBarControl* ABarControl);
  // The outermost menu that changed while the updates were locked: repainted at the last unlock.
  TCustomkxBarControl* FChangedSubMenuControl = nullptr;
  TkxBarItem* DraggingItem() const { return FDraggingItem; }
  void SetDraggingItem(TkxBarItem* AValue) { FDraggingItem = AValue; }
  TkxBarItemLink* DraggingItemLink() const { return FDraggingItemLink; }
  void SetDraggingItemLink(TkxBarItemLink* AValue) { FDraggingItemLink = AValue; }
  Integer FChangingFocusedItemControlLockCount = 0;
  // Leaving an edit or combo item stores its text also when neither Return nor Tab left it.
  bool AlwaysSaveText() const { return FAlwaysSaveText; }
  void SetAlwaysSaveText(bool AValue) { FAlwaysSaveText = AValue; }
  // The window that had the focus before an edit or combo item took it.
  HWND FPrevFocusedControl = nullptr;

  void DoClickItem(TkxBarItem* AItem);
  void DoItemLinkChange(TkxBarItemLink* ALink);
  void BarVisibleChanged(TkxBar* ABar);
  void DesignerModified() {}
  // Whether the bar may dock at the style in the dock control: not at a style of NotDocking, in a placed
  // dock control only when it takes the bar; OnDocking has the last word.
  virtual bool DoDocking(TkxBar* ABar, TkxBarDockingStyle AStyle, TkxDockControl* ADockControl);
  std::function<void(TkxBarManager*, TkxBar*, TkxBarDockingStyle, TkxDockControl*, bool&)> OnDocking;

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  TComponent* GetChildOwner() override;

 private:
  void CalcMostRecentlyUsedUseCount();
  // The last unlock: the docks redraw again, lose their empty rows and lay out the visible ones.
  void DocksUnlocked();
  void FontChanged();
  friend class TkxBarManagerMDIStateHelper;
  void DoActiveChildChanged(HWND ANew, HWND AOld);
  void DoChildStateChanged(HWND AChild, TkxBarMDIStateChange AChange);
  void BeginChildStateChange();
  void EndChildStateChange();
  void DoMenuMerging(TkxBarManager* AChildManager, TkxBarMergeOperation AOperation);
  void CreateMDIChildSystemMenu(HWND AChild);
  void DestroyMDIChildSystemMenu();
  void FreeMDIStateHelper();
  TkxBarManagerMDIStateHelper* FMDIStateHelper = nullptr;
  mutable class TkxBarPainter* FDefaultPainter = nullptr;
  TkxBarItemControlBase* FSelectedItem = nullptr;
  TCustomkxBarControl* FFocusedBarControl = nullptr;
  std::vector<TkxBar*> FBarRestoringList;
  bool FBarRestoringListOpen = false;
  TCustomkxBarControl* FMouseTrackingBarControl = nullptr;
  TkxBarItem* FDraggingItem = nullptr;
  TkxBarItemLink* FDraggingItemLink = nullptr;
  HWND FPrevActiveMDIChild = nullptr;
  bool FIsMDIMaximized = false;
  bool FMainFormActive = false;
  bool FHideFloatingBarsWhenInactive = true;
  Integer FChildStateChangeCount = 0;
  std::vector<TkxBarItem*> FMDIChildSystemMenuItems;
  void DoActivateHint(bool AShow, const String& AHint, TObject* AHintObject);
  bool ActivateHintWindow(const String& AHint, const String& AShortCut);
  TObject* FHintObject = nullptr;
  String FHintShortCut;
  bool FShowHintForDisabledItems = true;
  bool FUseBarHintWindow = true;
  bool FAlwaysSaveText = false;
  TFont* FFont = nullptr;
  TFont* FEditFont = nullptr;
  HFONT FBarCaptionFont = nullptr;
  bool FUseSystemFont = true;
  bool FScaled = true;
  bool FInternalFontChange = false;
  TColor FFlatColors[5] = {};
  HBRUSH FFlatBrushes[5] = {};
  void DoLoadBarManager(TCustomIniFile* AIniFile, const String& ABaseSection, TkxBarStoringKind AStoringKind);
  bool FCreated = false;
  bool FIsCustomizing = false;
  Integer FLockUpdateCount = 0;
  Integer FRebuildCount = 0;
  TkxBarInternalStates FInternalState;

  TgxComponentList* FItems = nullptr;
  std::vector<TkxBarGroup*> FGroups;
  TkxBarManagerCategories* FCategories = nullptr;
  TkxBars* FBars = nullptr;
  TkxBar* FMainMenuBar = nullptr;
  TgxLookAndFeel* FLookAndFeel = nullptr;
  std::vector<TkxBarItem*> FNewItems;

  bool FAllowCallFromAnotherForm = false;
  bool FAllowReset = true;
  bool FAutoAlignBars = false;
  bool FAutoDockColor = true;
  TColor FDockColor = clBtnFace;
  bool FSunkenBorder = false;
  std::vector<TkxDockControl*> FDockControls;
  bool FAlwaysMerge = false;
  bool FAutoHideEmptyBars = false;
  Integer FButtonArrowWidth = 11;
  Integer FLargeButtonArrowWidth = 13;
  bool FLargeIcons = false;
  bool FMakeDisabledImagesFaded = false;
  TCustomImageList* FImages = nullptr;
  TCustomImageList* FLargeImages = nullptr;
  TCustomImageList* FHotImages = nullptr;
  TCustomImageList* FDisabledImages = nullptr;
  TCustomImageList* FDisabledLargeImages = nullptr;
  bool FUseLargeImagesForLargeIcons = false;
  void SetImageList(TCustomImageList*& AField, TCustomImageList* AValue);
  bool FCacheGlyphs = true;
  bool FFlatCloseButton = false;
  TkxBarMenuAnimations FMenuAnimations = maNone;
  bool FMenusShowRecentItemsFirst = true;
  Byte FMostRecentItemsPercents = 95;
  Integer FMostRecentlyUsedUseCount = 0;
  TkxBarDockingStyles FNotDocking;
  bool FShowFullMenusAfterDelay = true;
  bool FShowHint = true;
  bool FShowShortCutInHint = false;
  TkxBarManagerStyle FStyle = bmsUseLookAndFeel;
  bool FUseF10ForMenu = true;
  bool FUseFullReset = false;
  Integer FWaitForDockingTime = 21;

  String FIniFileName;
  TStream* FIniFileStream = nullptr;
  String FRegistryPath;
  bool FStoreInIniFile = false;
  bool FStoreInRegistry = false;
  TMemIniFile* FSavedState = nullptr;
  TkxBarPopupMenuLinks* FPopupMenuLinks = nullptr;
  std::vector<TkxBarCustomPopupMenu*> FPopupMenus;
};

// ---------------------------------------------------------------------------------------------------
// Bars

class IkxBarLinksOwner {
 public:
  virtual ~IkxBarLinksOwner() = default;
  virtual bool CanContainItem(TkxBarItem* AItem, String& AErrorText) = 0;
  virtual TComponent* GetLinksOwnerComponent() = 0;
};

// The owner of a menu's links that puts a side bar beside the items: its width, and its painting.
class IkxBarSubMenuOwner {
 public:
  virtual ~IkxBarSubMenuOwner() = default;
  virtual Integer GetBarSize() = 0;
  virtual void DrawBar(TgxCanvas* ACanvas, const TRect& R) = 0;
};

class TkxBar : public TgxComponentCollectionItem, public IkxBarLinksOwner {
  KX_CLASS(TkxBar, TgxComponentCollectionItem)
  KX_PUBLISHED(TkxBar)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void BeforeDestruction() override;

  TkxBarManager* BarManager() const;
  TkxBarItemLinks* ItemLinks() const { return FItemLinks; }
  TkxBar* GetNext() const;

  const String& Caption() const { return FCaption; }
  // Refused silently when another bar of the manager has the caption.
  void SetCaption(const String& AValue);
  TkxBarDockingStyle DockingStyle() const { return FDockingStyle; }
  void SetDockingStyle(TkxBarDockingStyle AValue);
  TkxBarDockingStyle DockedDockingStyle() const { return FDockedDockingStyle; }
  void SetDockedDockingStyle(TkxBarDockingStyle AValue) { FDockedDockingStyle = AValue; }
  Integer DockedLeft() const { return FDockedLeft; }
  void SetDockedLeft(Integer V) { FDockedLeft = V < 0 ? 0 : V; }
  Integer DockedTop() const { return FDockedTop; }
  void SetDockedTop(Integer V) { FDockedTop = V < 0 ? 0 : V; }
  Integer FloatLeft() const { return FFloatLeft; }
  void SetFloatLeft(Integer V) { FFloatLeft = V; }
  Integer FloatTop() const { return FFloatTop; }
  void SetFloatTop(Integer V) { FFloatTop = V; }
  Integer FloatClientWidth() const { return FFloatClientWidth; }
  void SetFloatClientWidth(Integer V) { FFloatClientWidth = V; }
  Integer FloatClientHeight() const { return FFloatClientHeight; }
  void SetFloatClientHeight(Integer V) { FFloatClientHeight = V; }
  bool OneOnRow() const { return FOneOnRow; }
  void SetOneOnRow(bool V) { FOneOnRow = V; }
  // The index of the bar's dock row in its dock control while it has one, else the row it is to join.
  Integer Row() const;
  // Clamped at 0. With a dock control the bar joins that row of it: outside an update of the manager and
  // the reading of bars one row at the most is added at the end, else rows are added until it exists.
  void SetRow(Integer AValue);
  bool Visible() const { return FVisible; }
  // Showing makes the bar's toolbar window and puts it in its dock at its docked place, or at its floating
  // place; hiding saves the window's place and destroys it. While the manager's form is read only the
  // value is kept, applied once the reading ends.
  void SetVisible(bool AValue);
  bool IsMainMenu() const { return FIsMainMenu; }
  void SetIsMainMenu(bool AValue);
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool AValue);
  bool WholeRow() const { return FWholeRow; }
  void SetWholeRow(bool V) { FWholeRow = V; }
  bool Hidden() const { return FHidden; }
  void SetHidden(bool V) { FHidden = V; }
  // The close button of the bar's floating window (on by default); a change redraws a floating caption.
  bool AllowClose() const { return FAllowClose; }
  void SetAllowClose(bool AValue);
  // The bar may be closed by the user: allowed, not the main menu, and its window, once made, has a
  // caption.
  bool CanClose() const;
  // The mark at the end of the bar's window (on by default), shown while items are cut off or where the
  // painter and the bar offer quick customizing; a change repaints the bar.
  bool ShowMark() const { return FShowMark; }
  void SetShowMark(bool AValue);
  // A change redraws a floating caption, and repaints a docked bar where recent items can be shown.
  bool AllowQuickCustomizing() const { return FAllowQuickCustomizing; }
  void SetAllowQuickCustomizing(bool AValue);
  bool AllowReset() const { return FAllowReset; }
  void SetAllowReset(bool V) { FAllowReset = V; }
  bool IsPredefined() const { return FIsPredefined; }
  void SetIsPredefined(bool V) { FIsPredefined = V; }
  bool UseRecentItems() const;
  void SetUseRecentItems(bool V);
  bool IsFloat() const { return FDockingStyle == dsNone; }
  TkxBarBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TkxBarBorderStyle V) { FBorderStyle = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  // No border, docked at the bottom and alone on its row.
  bool IsStatusBar() const { return FBorderStyle == bbsNone && FDockingStyle == dsBottom && FWholeRow; }
  // A status bar's size grip (on by default) shows while the manager's form is not maximized and the bar's
  // window, once made, lies at the bottom of every parent up to its form or MDI document.
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool AValue);
  bool HasSizeGrip() const;
  // The bar window showing the bar's links while the bar is shown.
  TkxBarControl* Control() const { return FControl; }
  // Binds a window made elsewhere (the painters' tests draw into one); hiding the bar frees it as its own.
  void SetControl(TkxBarControl* AControl) { FControl = AControl; }
  // The class of that window: the one its dock control docks, a toolbar window when floating.
  virtual TClass GetControlClass() const;
  // Makes the window (bound to the bar, no handle yet) unless there is one.
  void CreateControl();
  // Puts the window where the bar says, registered in its dock at its docked place or floating at its
  // floating place, and shows it; the bar leaves the manager's restoring list.
  void ShowControl();
  // A dock control placed by the developer; none docks the bar in the manager's main dock of its style.
  TkxBarDockControl* DockControl() const { return FDockControl; }
  void SetDockControl(TkxBarDockControl* AValue) { FDockControl = AValue; }
  // The placed dock control, else the manager's main dock control of the docking style (none floating).
  TkxDockControl* RealDockControl() const;
  // The glyph buttons the bar's window shows beside its items.
  TkxBarCaptionButtons* CaptionButtons() const { return FCaptionButtons; }
  // The window stretches over the rest of its dock row.
  bool UseRestSpace() const { return FUseRestSpace; }
  void SetUseRestSpace(bool V) { FUseRestSpace = V; }
  // The dock row the bar sits in. Setting another row leaves the current one (freed when it becomes
  // empty) and joins the new one.
  TkxDockRow* DockRow() const { return FDockRow; }
  void SetDockRow(TkxDockRow* ARow);
  void RemoveFromDockRow(bool AFreeEmptyRow);

  // Merging.
  void Merge(TkxBar* ABar);
  void Unmerge(TkxBar* ABar);
  bool IsMerged() const { return FMergedWith != nullptr; }
  TkxBar* MergedWith() const { return FMergedWith; }
  const std::vector<TkxBar*>& MergedBars() const { return FMergedBars; }
  bool CreatedByMerging() const { return FCreatedByMerging; }
  void SetCreatedByMerging(bool V) { FCreatedByMerging = V; }
  bool VisibleBeforeMerging() const { return FVisibleBeforeMerging; }
  void SetVisibility(bool AValue);

  // Reset from the manager's saved state.
  bool CanReset() const { return FIsPredefined && FAllowReset; }
  void Reset();

  // The stored layout.
  void SaveToIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind);
  void LoadFromIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind,
                   bool AReadProperties = true);
  void LoadUsageData(TCustomIniFile* AIniFile, const String& ASection);

  bool IsShortCut(TShortCut AShortCut);

  // IkxBarLinksOwner
  bool CanContainItem(TkxBarItem* AItem, String& AErrorText) override;
  TComponent* GetLinksOwnerComponent() override { return this; }

 protected:
  TgxComponentCollection* GetCollectionFromParent(TComponent* AParent) override;
  void SetParentComponent(TComponent* AParent) override;

 private:
  void InternalMerge(TkxBar* ABar, bool ASaveVisibility);
  void InternalUnmergeFromBar(TkxBar* ABar, bool ARestoreVisibility);
  TkxBarItemLinks* FItemLinks = nullptr;
  String FCaption;
  TkxBarDockingStyle FDockingStyle = dsNone;
  TkxBarDockingStyle FDockedDockingStyle = dsTop;
  Integer FDockedLeft = 0, FDockedTop = 0;
  Integer FFloatLeft = 0, FFloatTop = 0, FFloatClientWidth = 0, FFloatClientHeight = 0;
  bool FOneOnRow = false;
  Integer FRow = 0;
  bool FVisible = false;
  bool FIsMainMenu = false;
  bool FMultiLine = false;
  bool FWholeRow = false;
  bool FSizeGrip = true;
  bool FHidden = false;
  bool FAllowClose = true;
  bool FShowMark = true;
  bool FAllowQuickCustomizing = true;
  bool FAllowReset = true;
  bool FIsPredefined = false;
  bool FInternallyHidden = false;
  bool FLoadedVisible = false;
  // Destroys the window (freed; one the system is destroying is only let go).
  void DestroyControl();
  TkxBar* FMergedWith = nullptr;
  std::vector<TkxBar*> FMergedBars;
  bool FCreatedByMerging = false;
  bool FVisibleBeforeMerging = false;
  bool FShouldNotBeDestroyedIfEmptyAfterUnmerge = false;
  TkxBarBorderStyle FBorderStyle = bbsSingle;
  TColor FColor = clDefault;
  TkxBarControl* FControl = nullptr;
  TkxBarDockControl* FDockControl = nullptr;
  TkxDockRow* FDockRow = nullptr;
  TkxBarCaptionButtons* FCaptionButtons = nullptr;
  bool FUseRestSpace = false;
  friend class TkxBarManager;
  friend class TkxDockRow;
};

class TkxBars : public TgxComponentCollection {
  KX_CLASS(TkxBars, TgxComponentCollection)
 public:
  void Create(TComponent* AParentComponent, TClass AItemClass) override;
  TkxBar* Items(Integer AIndex) const { return static_cast<TkxBar*>(GetItem(AIndex)); }
  TkxBar* Add() { return static_cast<TkxBar*>(TgxComponentCollection::Add()); }
  TkxBarManager* BarManager() const;
  void Destroy() override;

  // The manager's main dock control of a docking style (none for dsNone).
  TkxDockControl* DockControls(TkxBarDockingStyle AStyle) const { return FDockControls[AStyle]; }
  void SetDockControl(TkxBarDockingStyle AStyle, TkxDockControl* AValue) { FDockControls[AStyle] = AValue; }
  // How far around a dock control a dragged toolbar is taken for docking there.
  Integer DockingZoneSize() const { return FDockingZoneSize; }
  void SetDockingZoneSize(Integer V) { FDockingZoneSize = V; }
  // The toolbar window being dragged, with the offset of the cursor from the point the docks are asked.
  TkxBarControl* MovingBarControl() const { return FMovingBarControl; }
  void SetMovingBarControl(TkxBarControl* AValue) { FMovingBarControl = AValue; }
  const TPoint& MovingOffset() const { return FMovingOffset; }
  void SetMovingOffset(const TPoint& AValue) { FMovingOffset = AValue; }

  // Dragging a toolbar window (kxBarBarsMoving.cpp).
  //
  // Where a bar dragged to the screen point would go: the first dock control, by side left, right, top
  // and bottom, whose zone holds the point and that takes the bar; floating (dsNone, no dock control)
  // over none, or while the drag goes on with Ctrl held.
  TkxBarDockingStyle GetDockingStyleAtPos(TkxBar* ABar, const TPoint& APoint, TkxDockControl*& ADockControl);
  // Puts the dragged window where the point takes it: within its dock or, floating, under the cursor; into
  // another dock or out of it. A floating window over a dock docks only once the manager's
  // WaitForDockingTime has passed without a further move.
  void ChangeBarControlPos(TkxBarControl* ABarControl, const TPoint& APoint);
  // The drag loop: the window follows the mouse until the left button is released, Escape is pressed or
  // the mouse is taken. The window stays where the last move put it.
  void Moving(TkxBarControl* ABarControl);
  bool IsMoving() const { return FMoving; }

 protected:
  String GetItemPrefixName() override;

 private:
  void StartDockingTimer();
  void KillDockingTimer();
  static void DockingTimerProc(HWND, UINT, UINT_PTR, DWORD);
  TkxDockControl* FDockControls[5] = {};
  Integer FDockingZoneSize = 23;
  TkxBarControl* FMovingBarControl = nullptr;
  TPoint FMovingOffset{};
  bool FMoving = false;
  bool FDocking = false;
  UINT_PTR FDockingTimerID = 0;
};

// ---------------------------------------------------------------------------------------------------
// Items

class TkxBarItem : public TkxBarComponent {
  KX_CLASS(TkxBarItem, TkxBarComponent)
  KX_PUBLISHED(TkxBarItem)
 public:
  // The manager is the owner when it is one, else the owner's manager, else the first registered one.
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void BeforeDestruction() override;

  // Properties.
  virtual String GetCaption() const { return FCaption; }
  virtual void SetCaption(const String& AValue);
  String Caption() const { return GetCaption(); }
  Integer Category() const { return FCategory; }
  void SetCategory(Integer AValue);
  // Writes the index alone (the category list renumbers its items).
  void SetCategoryIndexDirect(Integer AValue) { FCategory = AValue; }
  const String& Description() const { return FDescription; }
  void SetDescription(const String& V) { FDescription = V; }
  const String& Hint() const { return FHint; }
  void SetHint(const String& V);
  Integer ImageIndex() const { return FImageIndex; }
  // A new index drops the glyph caches of the controls that show the item's glyph.
  virtual void SetImageIndex(Integer V);
  Integer LargeImageIndex() const { return FLargeImageIndex; }
  virtual void SetLargeImageIndex(Integer V) { FLargeImageIndex = V; }
  TkxBarItemMergeKind MergeKind() const { return FMergeKind; }
  void SetMergeKind(TkxBarItemMergeKind V) { FMergeKind = V; }
  Integer MergeOrder() const { return FMergeOrder; }
  void SetMergeOrder(Integer V) { FMergeOrder = V < 0 ? 0 : V; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut V) { FShortCut = V; }
  // The letters the keyboard's key tips give the item (empty: chosen from its shortcut or caption).
  const String& KeyTip() const { return FKeyTip; }
  void SetKeyTip(const String& V) { FKeyTip = V; }
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool V) { FShowCaption = V; }
  TkxBarItemAlign Align() const { return FAlign; }
  void SetAlign(TkxBarItemAlign V) { FAlign = V; }
  Integer Width() const { return FWidth; }
  void SetWidth(Integer V) {
    if (V >= 0) FWidth = V;
  }
  TkxBarPaintStyle PaintStyle() const { return FPaintStyle; }
  void SetPaintStyle(TkxBarPaintStyle V) { FPaintStyle = V; }
  bool IsPredefined() const { return FIsPredefined; }
  void SetIsPredefined(bool V) { FIsPredefined = V; }
  void SetEnabled(bool AValue) override;
  void SetVisible(TkxBarItemVisible AValue) override;

  // Links.
  Integer LinkCount() const { return static_cast<Integer>(FLinks.size()); }
  TkxBarItemLink* Links(Integer AIndex) const;
  // True when the item shows in the current mode: its Visible and the customizing state agree.
  bool ActuallyVisible() const;
  virtual bool InternalActuallyVisible() const { return true; }
  virtual TkxBarItemLinks* GetItemLinks() { return nullptr; }
  // Whether the item may stand on a parent of this kind (false with an error text).
  enum TkxBarParentKind { pkBar, pkSubItemOrPopupMenu };
  virtual bool CanBePlacedOn(TkxBarParentKind AParentKind, String& AErrorText);
  bool CanMergeWith(TkxBarItem* AItem);
  virtual bool InternalCanMergeWith(TkxBarItem* /*AItem*/) { return false; }
  virtual bool IsShortCut(TShortCut AShortCut);
  virtual bool HasAccel(TkxBarItemLink* ALink);

  // The action: its values reach the item (with ACheckDefaults only those the item still has at their
  // defaults), later changes only those the item still shows as the action's.
  TBasicAction* Action() const;
  void SetAction(TBasicAction* AValue);
  class TkxBarItemActionLink* ActionLink() const {
    return FActionLink;
  }
  virtual TClass GetActionLinkClass() const;
  virtual void ActionChange(TObject* Sender, bool ACheckDefaults);
  bool CheckDefaults() const { return FCheckDefaults; }
  // The image index an action gives (the large one for large buttons).
  virtual Integer GetActionImageIndex() const { return FImageIndex; }
  virtual void SetActionImageIndex(Integer AValue) { SetImageIndex(AValue); }
  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer V) { FHelpContext = V; }
  // True while OnClick is the action's own routine (the action then runs through its link).
  bool IsOnClickTheActions() const;
  bool IsCaptionStored() const;
  bool IsEnabledStored() const;
  bool IsHelpContextStored() const;
  bool IsHintStored() const;
  bool IsImageIndexStored() const;
  bool IsShortCutStored() const;
  bool IsVisibleStored() const;
  bool IsOnClickStored() const;
  // Copies the item's values into a TCustomAction; anything else is refused.
  void AssignTo(TPersistent* Dest) override;

  // Clicking.
  std::function<void(TObject*)> OnClick;
  virtual void Click();
  virtual void DirectClick();
  virtual void DoClick();

  // Change propagation to the controls of the links (item controls come from their own unit).
  virtual void Update();

  // The stored layout.
  virtual String GetIniSection(const String& ABaseSection, TkxBarStoringKind AStoringKind);
  virtual void SaveToIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                         TkxBarStoringKind AStoringKind);
  virtual void LoadFromIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                           TkxBarStoringKind AStoringKind);
  virtual void LoadUsageData(TCustomIniFile* AIniFile, const String& ABaseSection);

  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return FCategory >= 0; }
  void SetParentComponent(TComponent* AValue) override;

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  String FKeyTip;
  friend class TkxBarItemLink;
  class TkxBarItemActionLink* FActionLink = nullptr;
  bool FCheckDefaults = false;
  Integer FHelpContext = 0;
  String FCaption;
  Integer FCategory = -1;
  String FDescription;
  String FHint;
  Integer FImageIndex = -1;
  Integer FLargeImageIndex = -1;
  bool FIsPredefined = false;
  TkxBarItemMergeKind FMergeKind = mkAdd;
  Integer FMergeOrder = 0;
  TShortCut FShortCut = 0;
  bool FShowCaption = false;
  TkxBarItemAlign FAlign = iaLeft;
  Integer FWidth = 0;
  TkxBarPaintStyle FPaintStyle = psStandard;
  std::vector<TkxBarItemLink*> FLinks;
};

// The link of an item to its action: the action's changes reach the item for the values the item still
// shows as the action's.
class TkxBarItemActionLink : public TActionLink {
  KX_CLASS(TkxBarItemActionLink, TActionLink)
 public:
  TkxBarItem* Client() const { return FClient; }
  bool IsCaptionLinked() override;
  bool IsCheckedLinked() override;
  bool IsEnabledLinked() override;
  bool IsHelpContextLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsShortCutLinked() override;
  bool IsVisibleLinked() override;
  bool IsOnExecuteLinked() override;
  void SetCaption(const String& Value) override;
  void SetChecked(bool Value) override;
  void SetEnabled(bool Value) override;
  void SetHelpContext(Integer Value) override;
  void SetHint(const String& Value) override;
  void SetImageIndex(Integer Value) override;
  void SetShortCut(TShortCut Value) override;
  void SetVisible(bool Value) override;
  void SetOnExecute(const TNotifyEvent& Value) override;

 protected:
  void AssignClient(TObject* AClient) override;

 private:
  TkxBarItem* FClient = nullptr;
};

class TkxBarLabel : public TkxBarItem {
  KX_CLASS(TkxBarLabel, TkxBarItem)
 public:
  void Create(TComponent* AOwner) override;
};

class TkxBarSeparator : public TkxBarLabel {
  KX_CLASS(TkxBarSeparator, TkxBarLabel)
 public:
  bool CanBePlacedOn(TkxBarParentKind AParentKind, String& AErrorText) override;
};

class TkxBarWinControl;
class TkxBarEditControl;
class TkxBarDropDownListBox;

class TkxBarWindowItem : public TkxBarItem {
  KX_CLASS(TkxBarWindowItem, TkxBarItem)
 public:
  const String& Text() const { return FText; }
  virtual void SetText(const String& AValue);
  std::function<void(TObject*)> OnChange;
  virtual void Change();

  // What the item's window controls report: the text typed so far, the focus coming and going, keys.
  std::function<void(TObject*)> OnCurChange;
  std::function<void(TObject*)> OnEnter;
  std::function<void(TObject*)> OnExit;
  std::function<void(TObject*, Word&, TShiftState)> OnKeyDown;
  std::function<void(TObject*, Word&, TShiftState)> OnKeyUp;
  std::function<void(TObject*, Char&)> OnKeyPress;
  virtual void CurChange();
  virtual void DoEnter();
  virtual void DoExit();
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(Char& Key);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  // The text of the window control being edited, else Text.
  String CurText() const;
  // The window control of one of the item's links that has the focus, or none.
  TkxBarWinControl* FocusedWinControl() const;
  TkxBarItemLink* FocusedItemLink() const;
  bool EmptyWindow() const { return FEmptyWindow; }
  void SetEmptyWindow(bool AValue);

 protected:
  String FText;
  bool FEmptyWindow = false;
};

class TkxBarButtonLikeItem : public TkxBarItem {
  KX_CLASS(TkxBarButtonLikeItem, TkxBarItem)
 public:
  String GetIniSection(const String& ABaseSection, TkxBarStoringKind AStoringKind) override;
  void SaveToIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                 TkxBarStoringKind AStoringKind) override;
  void LoadFromIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                   TkxBarStoringKind AStoringKind) override;
  void LoadUsageData(TCustomIniFile* AIniFile, const String& ABaseSection) override;
};

class TkxBarButton : public TkxBarButtonLikeItem {
  KX_CLASS(TkxBarButton, TkxBarButtonLikeItem)
 public:
  TkxBarButtonStyle ButtonStyle() const;
  void SetButtonStyle(TkxBarButtonStyle AValue);
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer AValue);
  bool Down() const { return FDown; }
  void SetDown(bool AValue);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool AValue);
  String GetIniSection(const String& ABaseSection, TkxBarStoringKind AStoringKind) override;
  void ActionChange(TObject* Sender, bool ACheckDefaults) override;
  void Click() override;
  bool IsDownStored() const;

 private:
  bool FAllowAllUp = false;
  bool FDown = false;
  Integer FGroupIndex = 0;
  TkxBarButtonInternalStates FInternalStates;
};

class TkxBarLargeButton : public TkxBarButton {
  KX_CLASS(TkxBarLargeButton, TkxBarButton)
 public:
  void Create(TComponent* AOwner) override;
  bool SyncImageIndex() const { return FSyncImageIndex; }
  void SetSyncImageIndex(bool AValue);
  void SetImageIndex(Integer V) override;
  void SetLargeImageIndex(Integer V) override;
  Integer GetActionImageIndex() const override { return LargeImageIndex(); }
  void SetActionImageIndex(Integer AValue) override { SetLargeImageIndex(AValue); }

 private:
  bool FSyncImageIndex = true;
  bool FInSyncImageIndex = false;
};

class TkxBarSubMenuBackButton : public TkxBarButton {
  KX_CLASS(TkxBarSubMenuBackButton, TkxBarButton)
};

class TkxCustomBarEdit : public TkxBarWindowItem {
  KX_CLASS(TkxCustomBarEdit, TkxBarWindowItem)
 public:
  void Create(TComponent* AOwner) override;
};

class TkxBarEdit : public TkxCustomBarEdit {
  KX_CLASS(TkxBarEdit, TkxCustomBarEdit)
 public:
  Integer MaxLength() const { return FMaxLength; }
  // Below 0 gives 0 (no limit); the shown edit controls take the new limit.
  void SetMaxLength(Integer V);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue) { FReadOnly = AValue; }
  // Draws the text area of a control of the item while its window is not in use.
  virtual void DrawInterior(TkxBarEditControl* AControl, TgxCanvas* ACanvas, TkxBarItemLink* ALink,
                            const TRect& R);

 private:
  Integer FMaxLength = 0;
  bool FReadOnly = false;
};

class TCustomkxBarCombo : public TkxBarEdit {
  KX_CLASS(TCustomkxBarCombo, TkxBarEdit)
 public:
  std::function<void(TObject*, Word, TShiftState, bool&)> OnCheckKeyForDropDownWindow;
  std::function<void(TObject*)> OnCloseUp;
  std::function<void(TObject*)> OnDropDown;
  std::function<void(TObject*, HWND&)> OnGetDropDownWindow;
  bool ShowEditor() const { return !FEmptyWindow; }
  // The open state of the current link's combo control.
  bool DroppedDown() const;
  void SetDroppedDown(bool AValue);
  // Shows the drop-down window at the screen point (kept in the work area); CloseUp hides it.
  virtual void DropDown(Integer X, Integer Y);
  virtual void CloseUp();
  virtual void CheckDropDownPoint(Integer& X, Integer& Y);
  // The keys the open drop-down window takes: all but Tab, Return and Escape unless the event says.
  virtual bool CheckKeyForDropDownWindow(Word AKey, TShiftState AShift);
  virtual HWND GetDropDownWindow();
  virtual void InitDropDownWindow() {}
  virtual void AfterDropDown() {}
  // The combo control of the link being edited, else of the first shown link.
  class TCustomkxBarComboControl* CurrentComboControl() const;
};

class TkxBarCustomCombo : public TCustomkxBarCombo {
  KX_CLASS(TkxBarCustomCombo, TCustomkxBarCombo)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TStringList* Items() const { return FItems; }
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer AValue);
  void SetText(const String& AValue) override;
  // The first entry that starts with the whole text, else the one with the longest common prefix (the
  // earliest on ties); -1 without a shared first character or for an empty text. Letter case is ignored.
  Integer GetNearestItemIndex(const String& AText) const;

  // The drop-down list.
  Integer DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(Integer AValue) { FDropDownCount = AValue; }
  Integer DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(Integer AValue) { FDropDownWidth = AValue; }
  Integer ItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer AValue) { FItemHeight = AValue; }
  // Made with the first need, freed with the item.
  TkxBarDropDownListBox* ListBox();
  TgxCanvas* Canvas() const { return FCanvas; }
  // The canvas the entries are drawn on for a while; gives the one before.
  TgxCanvas* SetDrawingCanvas(TgxCanvas* ACanvas) {
    TgxCanvas* R = FCanvas;
    FCanvas = ACanvas;
    return R;
  }
  void FreeListBox();
  std::function<void(TObject*, Integer, TRect, TOwnerDrawState)> OnDrawItem;
  std::function<void(TObject*, Integer, Integer&)> OnMeasureItem;
  virtual void DrawItem(Integer AIndex, const TRect& R, TOwnerDrawState AState);
  virtual void MeasureItem(Integer AIndex, Integer& AHeight);
  virtual Integer MeasureItemWidth(Integer AIndex);
  virtual Integer GetDropDownWidth();
  void DrawInterior(TkxBarEditControl* AControl, TgxCanvas* ACanvas, TkxBarItemLink* ALink,
                    const TRect& R) override;
  bool CheckKeyForDropDownWindow(Word AKey, TShiftState AShift) override;
  HWND GetDropDownWindow() override;
  void InitDropDownWindow() override;
  void AfterDropDown() override;
  void CloseUp() override;
  void DropDown(Integer X, Integer Y) override;
  void CurChange() override;

 private:
  void ItemsChanged();
  // The local index of the focused control follows the typed text.
  void FollowTypedText();
  TStringList* FItems = nullptr;
  Integer FItemIndex = -1;
  Integer FDropDownCount = 8;
  Integer FDropDownWidth = 0;
  Integer FItemHeight = 0;
  TkxBarDropDownListBox* FListBox = nullptr;
  TgxCanvas* FCanvas = nullptr;
  bool FInteriorIsDrawing = false;
};

class TkxBarCombo : public TkxBarCustomCombo {
  KX_CLASS(TkxBarCombo, TkxBarCustomCombo)
};

class TkxBarSubMenuControlItemLinks;

class TCustomkxBarSubItem : public TkxBarButtonLikeItem, public IkxBarLinksOwner, public IkxBarSubMenuOwner {
  KX_CLASS(TCustomkxBarSubItem, TkxBarButtonLikeItem)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TkxBarItemLinks* ItemLinks() const;
  TkxBarItemLinks* GetItemLinks() override;
  bool CanContainItem(TkxBarItem* AItem, String& AErrorText) override;
  TComponent* GetLinksOwnerComponent() override { return this; }
  String GetIniSection(const String& ABaseSection, TkxBarStoringKind AStoringKind) override;
  void SaveToIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                 TkxBarStoringKind AStoringKind) override;
  void LoadFromIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                   TkxBarStoringKind AStoringKind) override;
  // The item's menu can be torn off into DetachingBar (an index of the manager's bars, -1: none; a bar
  // that is gone counts as none).
  bool Detachable() const { return FDetachable; }
  void SetDetachable(bool AValue) { FDetachable = AValue; }
  Integer DetachingBar() const;
  void SetDetachingBar(Integer AValue);
  TkxBar* DetachingBarObject() const;
  TNotifyEvent OnDetaching;
  virtual void DoDetaching() {
    if (OnDetaching) OnDetaching(this);
  }
  // The side bar of the item's menu: its width (never below 0) and its painting.
  Integer BarSize() const { return FBarSize; }
  void SetBarSize(Integer AValue) { FBarSize = AValue < 0 ? 0 : AValue; }
  std::function<void(TObject*, TgxCanvas*, const TRect&)> OnPaintBar;
  Integer GetBarSize() override { return FBarSize; }
  void DrawBar(TgxCanvas* ACanvas, const TRect& R) override {
    if (OnPaintBar) OnPaintBar(this, ACanvas, R);
  }

 private:
  TkxBarItemLinks* FItemLinks = nullptr;
  bool FDetachable = false;
  TkxBar* FDetachingBar = nullptr;
  Integer FBarSize = 0;
};

class TkxBarSubItem : public TCustomkxBarSubItem {
  KX_CLASS(TkxBarSubItem, TCustomkxBarSubItem)
 public:
  bool InternalCanMergeWith(TkxBarItem* AItem) override;
};

// A container link expanded in place: the container item, its own link, where that link stood and the
// links listed for it.
class TCustomkxBarContainerItem;
struct TkxBarContainerLinkData {
  TCustomkxBarContainerItem* FItem = nullptr;
  TkxBarItemLink* FItemLink = nullptr;
  Integer FItemIndex = 0;
  std::vector<TkxBarItemLink*> FExpandedItems;
};

class TCustomkxBarContainerItem : public TCustomkxBarSubItem {
  KX_CLASS(TCustomkxBarContainerItem, TCustomkxBarSubItem)
 public:
  // Lists the item's links into ALinks from AIndex on, recording them in AData; takes them away again.
  void AddListedItemLinks(TkxBarItemLinks* ALinks, TkxBarContainerLinkData& AData, Integer AIndex);
  void DeleteListedItemLinks(TkxBarContainerLinkData& AData);
  // The next listing starts from a cleared list.
  void NeedClearItemList() { FNeedClearItemList = true; }
  // The container's own link gives way to the listed links.
  virtual bool HideWhenRun() { return true; }

 protected:
  virtual void ClearItemList() { FNeedClearItemList = false; }
  virtual void PrepareListedItemLinks();
  virtual void PopulateListedItemLinks(TkxBarItemLinks*, TkxBarContainerLinkData&, Integer) {}
  TkxBarItemLink* AddListedItemLink(TkxBarItemLinks* ALinks, TkxBarContainerLinkData& AData,
                                    TkxBarItem* AItem, Integer AIndex);
  bool FIsListPopulation = false;
  bool FNeedClearItemList = false;
  Integer FItemsPopulationCount = 0;
};

class TkxBarListItem : public TCustomkxBarContainerItem {
  KX_CLASS(TkxBarListItem, TCustomkxBarContainerItem)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TStringList* Items() const { return FItems; }
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer V) { FItemIndex = V; }
  bool ShowNumbers() const { return FShowNumbers; }
  void SetShowNumbers(bool V) { FShowNumbers = V; }
  // "&" + the number + " " for the k-th entry that is no "-": "1" to "9", then "A", "B" ...; empty when
  // numbers are off.
  String GetDisplayNumber(Integer AIndex) const;
  Integer DataIndex() const;
  void SetDataIndex(Integer AValue);
  bool InternalActuallyVisible() const override;

 private:
  TStringList* FItems = nullptr;
  Integer FItemIndex = -1;
  bool FShowNumbers = true;
};

class TkxBarContainerItem : public TCustomkxBarContainerItem {
  KX_CLASS(TkxBarContainerItem, TCustomkxBarContainerItem)
 public:
  bool InternalCanMergeWith(TkxBarItem* AItem) override;

 protected:
  void PopulateListedItemLinks(TkxBarItemLinks* ALinks, TkxBarContainerLinkData& AData,
                               Integer AIndex) override;
};

// Items of other units, registered here so that the registry's order holds; their behaviour comes with
// their units.
class TkxBarQuickCustExtButton : public TkxBarButton {
  KX_CLASS(TkxBarQuickCustExtButton, TkxBarButton)
};
class TkxBarQuickCustItem : public TkxBarButton {
  KX_CLASS(TkxBarQuickCustItem, TkxBarButton)
};
class TkxBarQuickAccessItem : public TCustomkxBarSubItem {
  KX_CLASS(TkxBarQuickAccessItem, TCustomkxBarSubItem)
};
// The item standing for a maximized document's system menu, first on the main form's main menu.
class TSystemMenuSubItem : public TCustomkxBarSubItem {
  KX_CLASS(TSystemMenuSubItem, TCustomkxBarSubItem)
 public:
  HWND MDIChildHandle() const { return FMDIChildHandle; }
  void SetMDIChildHandle(HWND V) { FMDIChildHandle = V; }

 private:
  HWND FMDIChildHandle = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Item controls as links see them: the control of a shown link is made from the class the item-class
// registry gives its item's class (the item-control unit registers them); the link and its item tell it
// of changes.
class TkxBarItemControlBase : public TObject {
  KX_CLASS(TkxBarItemControlBase, TObject)
 public:
  virtual void Create(TkxBarItemLink* AItemLink) { FItemLink = AItemLink; }
  TkxBarItemLink* ItemLink() const { return FItemLink; }
  virtual void BeginGroupChanged() {}
  virtual void CaptionChanged() {}
  virtual void EnabledChanged() {}
  virtual void GlyphChanged() {}
  // Forgets the widths per view level (when asked) and always the cached glyph.
  virtual void ResetCachedValues(bool /*AResetViewInfo*/) {}
  virtual void PaintStyleChanged() {}
  virtual void VisibleChanged() {}
  virtual void WidthChanged() {}
  virtual void Repaint() {}

 private:
  TkxBarItemLink* FItemLink = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Item links

class TkxBarItemLink : public TCollectionItem {
  KX_CLASS(TkxBarItemLink, TCollectionItem)
 public:
  void Create(TCollection* ACollection) override;
  void Destroy() override;

  TkxBarItemLinks* Links() const;
  TkxBarItem* Item() const { return FItem; }
  // A different item: the link leaves the old one; the collection must accept the new one (else the
  // link is freed and EkxException raised). None frees the link.
  void SetItem(TkxBarItem* AValue);

  String Caption() const;
  TkxBarPaintStyle PaintStyle() const;
  Integer Width() const;
  const String& UserCaption() const { return FUserCaption; }
  void SetUserCaption(const String& AValue);
  TkxBarPaintStyle UserPaintStyle() const { return FUserPaintStyle; }
  void SetUserPaintStyle(TkxBarPaintStyle AValue);
  Integer UserWidth() const { return FUserWidth; }
  void SetUserWidth(Integer AValue);
  TkxBarUserDefines UserDefine() const { return FUserDefine; }
  void SetUserDefine(const TkxBarUserDefines& AValue);
  // The link's own glyph (kept in a registry layout only).
  TBitmap* UserGlyph() const { return FUserGlyph; }
  void SetUserGlyph(TBitmap* AValue);

  // The group start as shown.
  bool BeginGroup() const;
  bool OwnBeginGroup() const { return FBeginGroup; }
  void SetBeginGroup(bool AValue);
  TkxBarButtonGroupPosition ButtonGroup() const { return FButtonGroup; }
  void SetButtonGroup(TkxBarButtonGroupPosition V) { FButtonGroup = V; }
  TkxBarItemPosition Position() const { return FPosition; }
  void SetPosition(TkxBarItemPosition V) { FPosition = V; }
  TkxBarItemViewLevels ViewLevels() const { return FViewLevels; }
  void SetViewLevels(const TkxBarItemViewLevels& V) { FViewLevels = V; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool AValue);
  Integer UseCount() const { return FUseCount; }
  void SetUseCount(Integer V) { FUseCount = V < 0 ? 0 : V; }
  Integer RecentIndex() const;
  // Keeps the recent index while the link is out of its collection, and puts it back.
  void SaveRecentIndex() { FSavedRecentIndex = RecentIndex(); }
  void RestoreRecentIndex() { SetRecentIndex(FSavedRecentIndex); }
  void SetRecentIndex(Integer AValue);
  bool MostRecentlyUsed() const { return FMostRecentlyUsed; }
  void SetMostRecentlyUsed(bool AValue);
  void CheckMostRecentlyUsed();
  void BringToTopInRecentList(bool AIncCount);
  void SendToBottomInRecentList();
  TkxBar* CreatedFromMergingWith() const { return FCreatedFromMergingWith; }
  Integer VisibleIndex() const;
  bool IsAccel(Word AKey, const TShiftState& AShift) const;

  // The control while the link is shown.
  TkxBarItemControlBase* Control() const { return FControl; }
  // The thickness of the row the link's control sits in, set by the bar control's layout.
  Integer FRowHeight = 0;
  void CreateControl();
  void DestroyControl();

  void Assign(TPersistent* Source) override;
  void SaveToIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind);
  // False when the stored item is unknown (the caller frees the link).
  bool LoadFromIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind);

 private:
  friend class TkxBarItemLinks;
  TkxBarItem* FItem = nullptr;
  bool FBeginGroup = false;
  TkxBarButtonGroupPosition FButtonGroup = bgpNone;
  TkxBar* FCreatedFromMergingWith = nullptr;
  bool FLoadedVisible = true;
  Integer FLoadedRecentIndex = -1;
  Integer FLoadedUseCount = 0;
  bool FMostRecentlyUsed = true;
  TkxBarItemPosition FPosition = ipBeginsNewRow;
  String FPrevItemName;
  bool FKept = false;
  Integer FUseCount = 0;
  String FUserCaption;
  TkxBarUserDefines FUserDefine;
  TkxBarPaintStyle FUserPaintStyle = psStandard;
  Integer FUserWidth = 0;
  TkxBarItemViewLevels FViewLevels = kxBarAllViewLevels;
  bool FVisible = true;
  TkxBarItemControlBase* FControl = nullptr;
  TBitmap* FUserGlyph = nullptr;
  Integer FSavedRecentIndex = -1;
};

// The menu item options of one link collection. A value set here is the collection's own; one never set
// comes from the collection (its parent menu's value, else the default).
class TkxBarItemOptions : public TPersistent {
  KX_CLASS(TkxBarItemOptions, TPersistent)
 public:
  virtual void Create(TkxBarItemLinks* AItemLinks);
  TkxBarItemLinks* ItemLinks() const { return FItemLinks; }
  const TkxBarItemOptionValues& AssignedValues() const { return FAssignedValues; }
  bool ShowDescriptions() const;
  void SetShowDescriptions(bool AValue);
  bool ShowShortCuts() const;
  void SetShowShortCuts(bool AValue);
  TkxBarMenuItemSize Size() const;
  void SetSize(TkxBarMenuItemSize AValue);
  bool IsShowDescriptionsStored() const { return FAssignedValues.Contains(ioShowDescriptions); }
  bool IsShowShortCutsStored() const { return FAssignedValues.Contains(ioShowShortCuts); }
  bool IsSizeStored() const { return FAssignedValues.Contains(ioSize); }
  void Assign(TPersistent* Source) override;

 protected:
  TPersistent* GetOwner() const override;

 private:
  TkxBarItemLinks* FItemLinks = nullptr;
  TkxBarItemOptionValues FAssignedValues;
  bool FShowDescriptions = false;
  bool FShowShortCuts = true;
  TkxBarMenuItemSize FSize = misNormal;
};

class TkxBarItemLinks : public TCollection {
  KX_CLASS(TkxBarItemLinks, TCollection)
 public:
  virtual void Create(TkxBarManager* ABarManager, IkxBarLinksOwner* ALinksOwner);
  void Destroy() override;

  TkxBarManager* BarManager() const { return FBarManager; }
  IkxBarLinksOwner* LinksOwner() const { return FLinksOwner; }
  TkxBarItemLink* Items(Integer AIndex) const { return static_cast<TkxBarItemLink*>(GetItem(AIndex)); }
  TkxBarItemLink* Add();
  TkxBarItemLink* Add(TkxBarItem* AItem);
  TkxBarItemLink* Insert(Integer AIndex);
  void Move(Integer ACurIndex, Integer ANewIndex);
  Integer IndexOf(TkxBarItemLink* ALink) const;
  TkxBarItemLink* FindByItem(TkxBarItem* AItem) const;
  bool HasItem(TkxBarItem* AItem) const;
  Integer GetIndexByItemName(const String& AName) const;
  bool CanContainItem(TkxBarItem* AItem, String& AErrorText);
  // True when the owner's links are this collection or some link refers to it, at any depth.
  bool IsReferencedBy(IkxBarLinksOwner* AOwner) const;
  bool IsBarLinks() const;

  // Visibility lists.
  void RefreshVisibilityLists();
  const std::vector<TkxBarItemLink*>& AvailableItems() const { return FAvailableItems; }
  const std::vector<TkxBarItemLink*>& CanVisibleItems() const { return FCanVisibleItems; }
  const std::vector<TkxBarItemLink*>& VisibleItems() const { return FVisibleItems; }
  const std::vector<TkxBarItemLink*>& RecentItems() const { return FRecentItems; }
  Integer RecentItemCount() const { return FRecentItemCount; }
  // Keeps the count it replaces, which RestoreRecentItemCount brings back.
  void SetRecentItemCount(Integer AValue);
  void RestoreRecentItemCount();
  bool UseRecentItems() const { return FUseRecentItems; }
  void SetUseRecentItems(bool V) { FUseRecentItems = V; }
  bool CanUseRecentItems() const;
  Integer MostRecentItemCount() const;
  void CheckVisibleIntegrity();

  TkxBarItemLink* FindItemWithAccel(Word AKey, const TShiftState& AShift, TkxBarItemLink* AStartLink);
  bool IsShortCut(TShortCut AShortCut);

  // Menu item options: the collection's own, and the values in force (an option the collection leaves
  // unassigned follows the links of the menu above, when there is one).
  TkxBarItemOptions* ItemOptions() const { return FItemOptions; }
  void SetItemOptions(TkxBarItemOptions* AValue) { FItemOptions->Assign(AValue); }
  bool ItemShowDescriptions() const { return GetOptionsValue(ioShowDescriptions) != 0; }
  bool ItemShowShortCuts() const { return GetOptionsValue(ioShowShortCuts) != 0; }
  TkxBarMenuItemSize ItemSize() const { return static_cast<TkxBarMenuItemSize>(GetOptionsValue(ioSize)); }
  // The links of the bar control's parent bar (a shown sub-menu's), or none.
  TkxBarItemLinks* ParentLinks() const;
  virtual Integer GetDefaultValue(TkxBarItemOptionValue AOption) const;
  virtual Integer GetOptionsValue(TkxBarItemOptionValue AOption) const;

  // Merging: the source links join this collection (marked as created by ABar), by caption or by merge
  // order; Unmerge frees exactly the links a bar's merge added (all merged links for none).
  void Merge(TkxBarItemLinks* ASource) { MergeFromBar(ASource, nullptr); }
  void MergeFromBar(TkxBarItemLinks* ASource, TkxBar* ABar);
  void Unmerge(TkxBar* ABar);

  // The stored layout.
  void SaveToIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind);
  void LoadFromIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind);
  void LoadUsageData(TCustomIniFile* AIniFile, const String& ASection);
  void Loaded(bool AFromLayout);

  // Controls for the visible links (a bar window shows them), and away again.
  void CreateControls();
  void DestroyControls();
  bool HasControls() const { return FHasControls; }
  // The bar control that shows the links, or none.
  TCustomkxBarControl* BarControl() const { return FBarControl; }
  void SetBarControl(TCustomkxBarControl* AValue) { FBarControl = AValue; }
  // Keyboard order over the leading links that are in view: the first and last whose control can be
  // selected, and the next or previous one from a link, cyclically (any link, or only those whose control
  // can be selected); none when the walk comes back to its start.
  TkxBarItemLink* First();
  TkxBarItemLink* Last();
  TkxBarItemLink* Next(TkxBarItemLink* ALink, bool AAny = false);
  TkxBarItemLink* Prev(TkxBarItemLink* ALink, bool AAny = false);
  Integer RealVisibleItemCount();

  void BeginUpdate() override;
  void EndUpdate() override;

 protected:
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

 private:
  friend class TkxBarItemLink;
  TkxBarManager* FBarManager = nullptr;
  IkxBarLinksOwner* FLinksOwner = nullptr;
  std::vector<TkxBarItemLink*> FAvailableItems, FCanVisibleItems, FVisibleItems, FRecentItems;
  Integer FRecentItemCount = -1;
  Integer FPrevRecentItemCount = -1;
  bool FUseRecentItems = true;
  bool FAssigning = false;
  bool FHasControls = false;
  TCustomkxBarControl* FBarControl = nullptr;
  TkxBarItemOptions* FItemOptions = nullptr;
};

class TkxBarControlItemLinks : public TkxBarItemLinks {
  KX_CLASS(TkxBarControlItemLinks, TkxBarItemLinks)
};

class TkxBarSubMenuControlItemLinks : public TkxBarItemLinks {
  KX_CLASS(TkxBarSubMenuControlItemLinks, TkxBarItemLinks)
};

// The one-byte sets and integers of a stored layout as the store reads them (the tests and the fuzz
// target check the reader's limits through them).
struct TkxBarStoreLimits {
  static constexpr Integer MaxUseCount = 0x7FFF;
};
