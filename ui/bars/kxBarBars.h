// Bars: a manager's toolbars and menus, their dock state and stored position, and the bar collection. Reached
// through ui/bars/kxBar.h.
#pragma once

#include "ui/bars/kxBarManager.h"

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

class TkxBar : public TgxComponentCollectionItem, public IkxBarLinksOwner, public IkxBarSelectableItem {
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
  // The user may customize the bar's links while the manager is customized (on by default).
  bool AllowCustomizing() const { return FAllowCustomizing; }
  void SetAllowCustomizing(bool V) { FAllowCustomizing = V; }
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
  // Back to the layout saved when the program started. The manager's OnBarReset may do it instead or
  // change whether to ask first; asking takes a message box's OK.
  void Reset(bool AShowConfirmation = false);
  void ResetWithConfirmation() { Reset(true); }

  // The stored layout.
  void SaveToIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind);
  void LoadFromIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind,
                   bool AReadProperties = true);
  void LoadUsageData(TCustomIniFile* AIniFile, const String& ASection);

  bool IsShortCut(TShortCut AShortCut);

  // IkxBarLinksOwner
  bool CanContainItem(TkxBarItem* AItem, String& AErrorText) override;
  TComponent* GetLinksOwnerComponent() override { return this; }

  // As a selectable object: it goes at design time, or when it is the user's own and can be closed (and
  // the manager agrees); its parent is its placed dock control, else the manager's owner; the next one is
  // the next bar.
  bool CanDelete(bool ADestruction) override;
  void DeleteSelection(IkxBarSelectableItem*& AReference, bool ADestruction) override;
  void ExecuteCustomizationAction(TkxBarCustomizationAction) override {}
  TkxBarManager* GetBarManager() override { return BarManager(); }
  void GetMasterObjects(TkxBarObjectList& AList) override;
  IkxBarSelectableItem* GetNextSelectableItem() override;
  TObject* GetSelectableParent() override;
  TkxBarCustomizationActions GetSupportedActions() override { return {caDelete}; }
  void Invalidate() override;
  bool IsComplex() override { return false; }
  bool IsComponentSelected() override;
  void SelectComponent(TkxBarSelectionOperation AOperation) override;
  bool SelectParentComponent() override;
  void SelectionChanged() override { Invalidate(); }
  TObject* GetInstance() override { return this; }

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
  bool FAllowCustomizing = true;
  bool FIsPredefined = false;
  bool FInternallyHidden = false;
  bool FLoadedVisible = false;
  // Destroys the window (freed; one the system is destroying is only let go).
  void DestroyControl();
  // While a layout loads, hiding the bar only puts its window aside (out of its dock, hidden, its handle
  // kept), for the bar to take back when the load shows it again where it was (in the same dock, or
  // floating); the load frees the windows still aside when it ends.
  void PutControlAside();
  void FreeControlAside();
  TkxBarControl* FControlAside = nullptr;
  bool FControlTakenBack = false; // the window shown next is the one taken back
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
