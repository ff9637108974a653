// The bar suite's accessibility helpers: one per object the keyboard can reach (a dock control, a bar
// or menu window, a toolbar's mark, its caption buttons, an item control). They form a tree that serves
// screen readers through TgxAccessibilityHelper and the keyboard navigation through the operations of
// IkxBarAccessibilityHelper: the spatial search of the arrow keys, the tree walk of Tab and the key tips.
#pragma once

#include <vector>

#include "ui/bars/kxBar.h"
#include "ui/foundation/gxAccessibility.h"
#include "ui/foundation/gxGraphics.h"

class TkxBarAccessibilityHelper;
class TCustomkxBarControl;
class TkxBarControl;
class TkxBarItemControl;
class TkxBarCaptionButton;
class TkxBarCaptionButtons;
class TkxDockControl;
class TkxBarSubMenuControl;

// The display of key tips. No window of this system implements it; a program (or a test) that wants
// key tips shown supplies one through a helper's AreKeyTipsSupported.
class IkxBarKeyTipWindowsManager {
 public:
  virtual void AddKeyTipWindow(const String& AKeyTip, const TPoint& ABasePoint, TAlignment AHorzAlign,
                               TgxAlignmentVert AVertAlign, bool AEnabled, TObject*& AWindow) = 0;
  virtual void DeleteKeyTipWindow(TObject* AWindow) = 0;
  virtual void PrepareKeyTipWindows() = 0;
  virtual void UpdateKeyTipWindows() = 0;

 protected:
  ~IkxBarKeyTipWindowsManager() = default;
};

struct TkxBarKeyTipInfo {
  String KeyTip;
  TPoint BasePoint{};
  TAlignment HorzAlign = taLeftJustify;
  TgxAlignmentVert VertAlign = vaTop;
  bool Visible = false;
  bool Enabled = false;
  TNotifyEvent OnExecute;
};

// One key tip with the window that shows it (none while hidden).
class TkxBarKeyTipData : public TObject {
  KX_CLASS(TkxBarKeyTipData, TObject)
 public:
  void Create(const TkxBarKeyTipInfo& AInfo) { FKeyTipInfo = AInfo; }
  TkxBarKeyTipInfo& KeyTipInfo() { return FKeyTipInfo; }
  String KeyTip() const { return FKeyTipInfo.KeyTip; }
  void SetKeyTip(const String& AValue) { FKeyTipInfo.KeyTip = AValue; }
  String NormalizedKeyTip() const;
  TObject* FWindow = nullptr;

 private:
  TkxBarKeyTipInfo FKeyTipInfo;
};

// The navigation side of a bar helper. Every entry but GetHelper, GetBarHelper, GetRootAccessibleObject
// and IsSelected is the helper's virtual operation of the same name.
class IkxBarAccessibilityHelper {
 public:
  virtual TgxAccessibilityHelper* GetHelper() = 0;
  virtual void OwnerObjectDestroyed() = 0;
  virtual bool AreKeyTipsSupported(IkxBarKeyTipWindowsManager*& AKeyTipWindowsManager) = 0;
  virtual bool CanNavigateToChildren(Word AKey) = 0;
  virtual bool CanUnselectOnKeyDown(Word AKey, bool AKeyTipsWereHidden) = 0;
  virtual TkxBarAccessibilityHelper* GetBarHelper() = 0;
  virtual TkxBarManager* GetBarManager() = 0;
  virtual IkxBarAccessibilityHelper* GetDefaultAccessibleObject() = 0;
  virtual IkxBarAccessibilityHelper*
  GetNextAccessibleObject(TgxAccessibilityNavigationDirection ADirection) = 0;
  virtual IkxBarAccessibilityHelper* GetRootAccessibleObject() = 0;
  virtual bool HandleNavigationKey(Word& AKey) = 0;
  virtual bool IsNavigationKey(Word AKey) = 0;
  virtual bool IsSelected() = 0;
  virtual IkxBarAccessibilityHelper* LogicalNavigationGetNextAccessibleObject(const TShiftState& AShift) = 0;
  virtual void Select(bool ASetFocus) = 0;
  virtual void Unselect(IkxBarAccessibilityHelper* ANextSelectedObject) = 0;

 protected:
  ~IkxBarAccessibilityHelper() = default;
};

class TkxBarAccessibilityHelper : public TgxAccessibilityHelper, public IkxBarAccessibilityHelper {
  KX_CLASS(TkxBarAccessibilityHelper, TgxAccessibilityHelper)
 public:
  TgxAccessibilityHelper* GetHelper() override { return this; }
  // The base work, then the controller forgets this helper.
  void OwnerObjectDestroyed() override;
  TkxBarAccessibilityHelper* GetBarHelper() override { return this; }
  IkxBarAccessibilityHelper* GetRootAccessibleObject() override;
  bool IsSelected() override;

  // The operations navigation and key tips use, with the base behaviour.
  bool AreKeyTipsSupported(IkxBarKeyTipWindowsManager*& AKeyTipWindowsManager) override;
  bool CanNavigateToChildren(Word /*AKey*/) override { return true; }
  bool CanUnselectOnKeyDown(Word AKey, bool AKeyTipsWereHidden) override;
  // Raise EkxException: every concrete helper answers them.
  TkxBarManager* GetBarManager() override;
  IkxBarAccessibilityHelper* GetDefaultAccessibleObject() override;
  // The spatial search over the whole tree (near objects only, wrapping left and right).
  IkxBarAccessibilityHelper* GetNextAccessibleObject(TgxAccessibilityNavigationDirection ADirection) override;
  bool HandleNavigationKey(Word& /*AKey*/) override { return false; }
  bool IsNavigationKey(Word /*AKey*/) override { return false; }
  IkxBarAccessibilityHelper* LogicalNavigationGetNextAccessibleObject(const TShiftState& AShift) override;
  void Select(bool ASetFocus) override;
  void Unselect(IkxBarAccessibilityHelper* ANextSelectedObject) override;

  // Key tips.
  virtual String GetAssignedKeyTip() { return String(); }
  virtual String GetDefaultKeyTip() { return String(); }
  // The assigned key tip, else the default one, cut to three characters.
  virtual String GetKeyTip();
  virtual TkxBarKeyTipData* CreateKeyTipData();
  virtual void GetKeyTipInfo(TkxBarKeyTipInfo& AKeyTipInfo);
  virtual void GetKeyTipData(std::vector<TkxBarKeyTipData*>& AKeyTipsData);
  // The key tips of the selectable objects under this helper (not below a selectable one).
  virtual void DoGetKeyTipsData(std::vector<TkxBarKeyTipData*>& AKeyTipsData);
  virtual TkxBarAccessibilityHelper* GetParentForKeyTip();
  virtual bool IsKeyTipContainer() { return GetSelectable(); }
  virtual void KeyTipHandler(TObject* /*Sender*/) {}
  virtual void KeyTipsEscapeHandler();

  // The tree walk of Tab.
  virtual TkxBarAccessibilityHelper* LogicalNavigationGetChild(Integer AIndex);
  virtual Integer LogicalNavigationGetChildCount() { return GetChildCount(); }
  virtual Integer LogicalNavigationGetChildIndex(TkxBarAccessibilityHelper* AChild);
  // The next selectable object after child AIndex, backwards with ssShift; none after one full round
  // of the tree (its start may have stopped being selectable, a tree may hold none).
  virtual IkxBarAccessibilityHelper* LogicalNavigationGetNextChild(Integer AIndex, const TShiftState& AShift);
  virtual IkxBarAccessibilityHelper*
  GetDefaultSelectableObject(TgxAccessibilityNavigationDirection ADirection);

  // The collection followed by GenerateUniqueKeyTips.
  void GetKeyTipsData(std::vector<TkxBarKeyTipData*>& AKeyTipsData);
  // Adds to AObjects the selectable, visible objects at AParentObject and below, except ASelectedObject
  // and what lies below it, that lie in ADirection from the bounds S (and overlap them across it when
  // only near objects are accepted).
  static void GetChildrenForNavigation(TkxBarAccessibilityHelper* ASelectedObject,
                                       TkxBarAccessibilityHelper* AParentObject, const TRect& S,
                                       TgxAccessibilityNavigationDirection ADirection,
                                       bool AAreOnlyNearObjectsAccepted,
                                       std::vector<TkxBarAccessibilityHelper*>& AObjects);
  TkxBarAccessibilityHelper* GetFirstSelectableObject();
  TkxBarAccessibilityHelper* BarParent() { return AsBarHelper(GetParent()); }
  TkxBarAccessibilityHelper* BarChild(Integer AIndex) { return AsBarHelper(GetChild(AIndex)); }
  TRect ScreenBounds() { return GetScreenBounds(0); }
  static TkxBarAccessibilityHelper* AsBarHelper(TgxAccessibilityHelper* AHelper);

 protected:
  // The first selectable object (or one with a selectable descendant) among AObject's children, from
  // the first or from the last.
  static TkxBarAccessibilityHelper* LogicalNavigationGetFirstChild(TkxBarAccessibilityHelper* AObject,
                                                                   bool AForward);
  void InternalKeyTipHandler(TObject* Sender) { KeyTipHandler(Sender); }
};

// Unit routines.

// Tells the helper (if any) its owner is gone and drops the owner's reference.
void BarAccessibilityHelperOwnerObjectDestroyed(TkxBarAccessibilityHelper*& AHelper);
// Makes the owner's helper of class AClass once (the owner keeps one reference).
TkxBarAccessibilityHelper* kxBarMakeAccessibilityHelper(TkxBarAccessibilityHelper*& AField, TClass AClass,
                                                        TObject* AOwner);
// Where keyboard navigation starts for a window: the active bar control, the program's hook, the main
// menu of the window's manager; none.
IkxBarAccessibilityHelper* GetRootAccessibleObject(HWND AWnd);
extern IkxBarAccessibilityHelper* (*kxBarGetRootAccessibleObject)(HWND AWnd);
// The nearest key-tip parent up from AHelper that is a key-tip container or has no key-tip parent.
TkxBarAccessibilityHelper* GetKeyTipContainerParent(TkxBarAccessibilityHelper* AHelper);
// Picks the object among the candidates that lies next in ADirection from AHelper's bounds: the nearest
// by distance, then by angle; left and right wrap round when asked.
TkxBarAccessibilityHelper* GetNextAccessibleObject(TkxBarAccessibilityHelper* AHelper,
                                                   const std::vector<TkxBarAccessibilityHelper*>& AObjects,
                                                   TgxAccessibilityNavigationDirection ADirection,
                                                   bool ACycleHorizontally);
void HandleKeyTipsEscape(IkxBarAccessibilityHelper* AContainer);
IkxBarLinksOwner* GetLinksOwner(TObject* AObject);
TWinControl* GetChildWindowVCLParent(HWND AWnd);
// Gives every key tip that equals or begins another a numeric suffix, until none does.
void GenerateUniqueKeyTips(std::vector<TkxBarKeyTipData*>& AKeyTipsData);

// ---------------------------------------------------------------------------------------------------
// The concrete helpers

class TkxDockControlAccessibilityHelper : public TkxBarAccessibilityHelper {
  KX_CLASS(TkxDockControlAccessibilityHelper, TkxBarAccessibilityHelper)
 public:
  TkxDockControl* DockControl() const;
  TgxAccessibilityHelper* GetChild(Integer AIndex) override;
  Integer GetChildCount() override;
  Integer GetChildIndex(TgxAccessibilityHelper* AChild) override;
  HWND GetOwnerObjectWindow() override;
  TRect GetScreenBounds(Integer AChildID) override;
  Cardinal GetState(Integer AChildID) override;
  TkxBarManager* GetBarManager() override;
  IkxBarAccessibilityHelper* GetDefaultAccessibleObject() override {
    return GetDefaultSelectableObject(andRight);
  }
};

class TCustomkxBarControlAccessibilityHelper : public TkxBarAccessibilityHelper {
  KX_CLASS(TCustomkxBarControlAccessibilityHelper, TkxBarAccessibilityHelper)
 public:
  TCustomkxBarControl* BarControl() const;
  TgxAccessibilityHelper* GetChild(Integer AIndex) override;
  Integer GetChildCount() override;
  Integer GetChildIndex(TgxAccessibilityHelper* AChild) override;
  HWND GetOwnerObjectWindow() override;
  TRect GetScreenBounds(Integer AChildID) override;
  Cardinal GetState(Integer AChildID) override;
  TkxBarManager* GetBarManager() override;
  IkxBarAccessibilityHelper* GetDefaultAccessibleObject() override {
    return GetDefaultSelectableObject(andRight);
  }
  // False while the selected control is an edit that holds the focus.
  bool CanNavigateToChildren(Word AKey) override;
  IkxBarAccessibilityHelper* LogicalNavigationGetNextChild(Integer AIndex,
                                                           const TShiftState& AShift) override;

  virtual void DoClickItem(TkxBarAccessibilityHelper* /*AItemHelper*/) {}
  virtual void DoDropDownItem(TkxBarAccessibilityHelper* /*AItemHelper*/) {}
  virtual TkxBarAccessibilityHelper* Expand();
  virtual void InitializeItemKeyTipPosition(TkxBarAccessibilityHelper* AItemHelper,
                                            TkxBarKeyTipInfo& AKeyTipInfo);
  // The spatial search among this bar's own items, without wrapping.
  virtual IkxBarAccessibilityHelper*
  GetItemNextAccessibleObject(TkxBarAccessibilityHelper* AItemHelper,
                              TgxAccessibilityNavigationDirection ADirection);
  virtual bool IsCollapsed() { return false; }
  virtual void UnselectSelectedItemControl();
};

class TkxBarControlAccessibilityHelper : public TCustomkxBarControlAccessibilityHelper {
  KX_CLASS(TkxBarControlAccessibilityHelper, TCustomkxBarControlAccessibilityHelper)
 public:
  TkxBarControl* Toolbar() const;
  TgxAccessibilityHelper* GetChild(Integer AIndex) override;
  Integer GetChildCount() override;
  TgxAccessibilityHelper* GetParent() override;
  bool HandleNavigationKey(Word& AKey) override;
  void Select(bool ASetFocus) override;
  void Unselect(IkxBarAccessibilityHelper* ANextSelectedObject) override;
  IkxBarAccessibilityHelper*
  GetItemNextAccessibleObject(TkxBarAccessibilityHelper* AItemHelper,
                              TgxAccessibilityNavigationDirection ADirection) override;
  virtual void GetCaptionButtonKeyTipPosition(TkxBarCaptionButton* ACaptionButton, Integer& ABasePointY,
                                              TgxAlignmentVert& AVertAlign);
};

class TkxBarControlMarkAccessibilityHelper : public TkxBarAccessibilityHelper {
  KX_CLASS(TkxBarControlMarkAccessibilityHelper, TkxBarAccessibilityHelper)
 public:
  TkxBarControl* Toolbar() const;
  TgxAccessibilityHelper* GetParent() override;
  HWND GetOwnerObjectWindow() override;
  TRect GetScreenBounds(Integer AChildID) override;
  Cardinal GetState(Integer AChildID) override;
  bool GetSelectable() override { return GetVisible(); }
  TkxBarManager* GetBarManager() override;
  bool HandleNavigationKey(Word& AKey) override;
  bool IsNavigationKey(Word AKey) override;
  void Select(bool ASetFocus) override;
  void Unselect(IkxBarAccessibilityHelper* ANextSelectedObject) override;
};

class TkxBarCaptionButtonsAccessibilityHelper : public TkxBarAccessibilityHelper {
  KX_CLASS(TkxBarCaptionButtonsAccessibilityHelper, TkxBarAccessibilityHelper)
 public:
  TkxBarCaptionButtons* CaptionButtons() const;
  TkxBarControl* Toolbar() const;
  TgxAccessibilityHelper* GetChild(Integer AIndex) override;
  Integer GetChildCount() override;
  Integer GetChildIndex(TgxAccessibilityHelper* AChild) override;
  TgxAccessibilityHelper* GetParent() override;
  HWND GetOwnerObjectWindow() override;
  TRect GetScreenBounds(Integer AChildID) override;
  Cardinal GetState(Integer AChildID) override;
  TkxBarManager* GetBarManager() override;
  void Unselect(IkxBarAccessibilityHelper* ANextSelectedObject) override;
};

class TkxBarCaptionButtonAccessibilityHelper : public TkxBarAccessibilityHelper {
  KX_CLASS(TkxBarCaptionButtonAccessibilityHelper, TkxBarAccessibilityHelper)
 public:
  TkxBarCaptionButton* CaptionButton() const;
  TgxAccessibilityHelper* GetParent() override;
  HWND GetOwnerObjectWindow() override;
  TRect GetScreenBounds(Integer AChildID) override;
  Cardinal GetState(Integer AChildID) override;
  bool GetSelectable() override { return GetVisible(); }
  TkxBarManager* GetBarManager() override;
  bool HandleNavigationKey(Word& AKey) override;
  bool IsNavigationKey(Word AKey) override;
  void Select(bool ASetFocus) override;
  void Unselect(IkxBarAccessibilityHelper* ANextSelectedObject) override;
  String GetAssignedKeyTip() override;
  String GetDefaultKeyTip() override { return u"Y"; }
  void GetKeyTipInfo(TkxBarKeyTipInfo& AKeyTipInfo) override;
  void KeyTipHandler(TObject* Sender) override;
};

class TkxBarSubMenuControlAccessibilityHelper : public TCustomkxBarControlAccessibilityHelper {
  KX_CLASS(TkxBarSubMenuControlAccessibilityHelper, TCustomkxBarControlAccessibilityHelper)
 public:
  TkxBarSubMenuControl* SubMenuControl() const;
  TkxBarManager* GetBarManager() override;
  bool HandleNavigationKey(Word& AKey) override;
  bool IsKeyTipContainer() override { return true; }
  TkxBarAccessibilityHelper* GetParentForKeyTip() override;
  void KeyTipsEscapeHandler() override;
  void InitializeItemKeyTipPosition(TkxBarAccessibilityHelper* AItemHelper,
                                    TkxBarKeyTipInfo& AKeyTipInfo) override;
  virtual TkxBarItemLink* GetNextItemLink(TkxBarItemLink* ALink, bool AForward);
  virtual void HandleHorzNavigationKey(bool ALeftKey);
  virtual void HandleVertNavigationKey(bool AUpKey, bool AByTab);
};

class TkxBarItemAccessibilityHelper : public TkxBarAccessibilityHelper {
  KX_CLASS(TkxBarItemAccessibilityHelper, TkxBarAccessibilityHelper)
 public:
  virtual TkxBarItem* GetItem() { return nullptr; }
  virtual TShortCut GetShortCut();
  virtual void DoClick() {}
  virtual void DoDropDown() {}
  virtual bool IsDropDownControl();
  TkxBarManager* GetBarManager() override;
  // The item's KeyTip; by default the letter of a Ctrl+letter shortcut, else the caption's accelerator,
  // else "Y".
  String GetAssignedKeyTip() override;
  String GetDefaultKeyTip() override;
  void KeyTipHandler(TObject* Sender) override;
};

class TkxBarItemLinkAccessibilityHelper : public TkxBarItemAccessibilityHelper {
  KX_CLASS(TkxBarItemLinkAccessibilityHelper, TkxBarItemAccessibilityHelper)
 public:
  virtual TkxBarItemLink* GetItemLink();
  TkxBarItemControl* GetItemControl();
  TkxBarItem* GetItem() override;
  TgxAccessibilityHelper* GetParent() override;
  bool GetSelectable() override { return GetVisible(); }
  void GetKeyTipInfo(TkxBarKeyTipInfo& AKeyTipInfo) override;
};

class TkxBarItemControlAccessibilityHelper : public TkxBarItemLinkAccessibilityHelper {
  KX_CLASS(TkxBarItemControlAccessibilityHelper, TkxBarItemLinkAccessibilityHelper)
 public:
  TkxBarItemControl* ItemControl() const;
  TkxBarItemLink* GetItemLink() override;
  TgxAccessibilityHelper* GetParent() override;
  HWND GetOwnerObjectWindow() override;
  TRect GetScreenBounds(Integer AChildID) override;
  Cardinal GetState(Integer AChildID) override;
  bool GetSelectable() override;
  bool HandleNavigationKey(Word& AKey) override;
  bool IsNavigationKey(Word AKey) override;
  IkxBarAccessibilityHelper* GetNextAccessibleObject(TgxAccessibilityNavigationDirection ADirection) override;
  void Select(bool ASetFocus) override;
  void Unselect(IkxBarAccessibilityHelper* ANextSelectedObject) override;
  void DoClick() override;
  void DoDropDown() override;
  void GetKeyTipInfo(TkxBarKeyTipInfo& AKeyTipInfo) override;
  virtual bool NeedsVisibilityForKeyTipHandling() { return false; }
  void InvisibleKeyTipHandler(TObject* Sender);
  TCustomkxBarControlAccessibilityHelper* ParentBarHelper();
};

class TkxBarButtonLikeControlAccessibilityHelper : public TkxBarItemControlAccessibilityHelper {
  KX_CLASS(TkxBarButtonLikeControlAccessibilityHelper, TkxBarItemControlAccessibilityHelper)
 public:
  void DoClick() override;
  void DoDropDown() override;
  bool NeedsVisibilityForKeyTipHandling() override { return IsDropDownControl(); }
  virtual bool ShowDropDownWindow();
};

class TkxBarButtonControlAccessibilityHelper : public TkxBarButtonLikeControlAccessibilityHelper {
  KX_CLASS(TkxBarButtonControlAccessibilityHelper, TkxBarButtonLikeControlAccessibilityHelper)
 public:
  bool IsDropDownControl() override;
  bool ShowDropDownWindow() override;
};

class TkxBarSubItemControlAccessibilityHelper : public TkxBarButtonLikeControlAccessibilityHelper {
  KX_CLASS(TkxBarSubItemControlAccessibilityHelper, TkxBarButtonLikeControlAccessibilityHelper)
 public:
  bool IsDropDownControl() override { return true; }
  bool ShowDropDownWindow() override;
};

// Edit-like item controls: a key tip focuses the control (and clicks one that allows selection without
// focusing).
class TkxBarWinControlAccessibilityHelper : public TkxBarItemControlAccessibilityHelper {
  KX_CLASS(TkxBarWinControlAccessibilityHelper, TkxBarItemControlAccessibilityHelper)
 public:
  void KeyTipHandler(TObject* Sender) override;
  bool NeedsVisibilityForKeyTipHandling() override { return true; }
};
