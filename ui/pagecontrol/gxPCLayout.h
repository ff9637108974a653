// The tab layout: the control view info turns the tab collection into geometry (which tabs are laid out
// and in which order, the navigator and header buttons, the rows, every tab's place, the scroll position,
// the main tab) and keeps the interaction state painting depends on (focused, hot, pressed and tracked
// tabs and buttons). Every size comes from the painter; the layout is the same for all painters.
#pragma once

#include "platform/forms/Controls.h"
#include "ui/foundation/gxClasses.h"
#include "ui/pagecontrol/gxPCTabControl.h"

class TgxTab;
class TgxTabs;
class TgxTabViewInfo;
class TgxPCCustomButtonViewInfo;
class TgxPCCustomTabButtonViewInfo;
class TgxPCCustomHeaderButtonViewInfo;
class TgxPCNavigatorButtonViewInfo;
class TgxCustomTabControlHitTest;

// The size of a text on the screen canvas, in AFont or else in the tab's prepared font.
TSize TextSize(TgxTabViewInfo* ATabViewInfo, const String& AText, TFont* AFont = nullptr);
// The screen canvas with the tab's font prepared for measuring.
TgxCanvas* PrepareMeasureCanvas(TgxTabViewInfo* ATabViewInfo);

// The tab view infos in visible order (the list position is the visible index).
class TgxTabsViewInfo : public TObject {
  KX_CLASS(TgxTabsViewInfo, TObject)
 public:
  virtual void Create(TgxTabs* ATabs, TgxCustomTabControlViewInfo* AControlViewInfo);
  void Destroy() override;

  virtual void CreateViewInfos();
  virtual void DestroyViewInfos();
  virtual Integer GetTabDefaultHeight();

  // Rebuilds the view infos when marked, unless the properties are update-locked.
  void RecreateViewInfos();
  // Runs a pending tab-index check: the tab index becomes the tab of the main visible index.
  void CheckTabIndex();
  void RemoveViewInfo(TgxTabViewInfo* AViewInfo);

  Integer ViewInfoCount() const { return FViewInfos->Count(); }
  TgxTabViewInfo* ViewInfos(Integer AIndex) const;
  Integer IndexOf(TgxTabViewInfo* AViewInfo) const { return FViewInfos->IndexOf(AViewInfo); }
  TgxTabs* Tabs() const { return FTabs; }
  TgxCustomTabControlViewInfo* ControlViewInfo() const { return FControlViewInfo; }
  Integer TabNormalHeight() const { return FTabNormalHeight; }
  void SetTabNormalHeight(Integer Value) { FTabNormalHeight = Value; }
  bool NeedRecreateViewInfos() const { return FNeedRecreateViewInfos; }

 protected:
  void TabsChangedHandler(TObject* Sender, const void* AEventArgs);
  void TabsDestroyHandler(TObject* Sender, const void* AEventArgs);

 private:
  TgxCustomTabControlViewInfo* FControlViewInfo = nullptr;
  TgxTabs* FTabs = nullptr;
  TgxObjectList* FViewInfos = nullptr;
  bool FNeedCheckTabIndex = false;
  bool FNeedRecreateViewInfos = true;
  Integer FTabNormalHeight = 0;
};

// Exact comparison of row deviations: a row's deviation is 2 to the power of its free space, so a sum of
// deviations is kept as counts of powers of two, carried so that every exponent appears at most once. The
// order is the order of the real sums, at any free space (a double overflows from 1024 pixels on).
class TgxPCRowDeviation {
 public:
  TgxPCRowDeviation() = default;
  // 2 to the power of AFreeSpace; a negative free space gives the exact fraction.
  static TgxPCRowDeviation Power(Integer AFreeSpace);
  TgxPCRowDeviation& operator+=(const TgxPCRowDeviation& AOther);
  bool operator<(const TgxPCRowDeviation& AOther) const;
  bool operator==(const TgxPCRowDeviation& AOther) const { return FExponents == AOther.FExponents; }
  bool operator>(const TgxPCRowDeviation& AOther) const { return AOther < *this; }
  bool operator<=(const TgxPCRowDeviation& AOther) const { return !(AOther < *this); }
  // The value as a double (infinite where the double form is).
  double ToDouble() const;

 private:
  void AddPower(Integer AExponent);
  std::vector<Integer> FExponents; // distinct, descending
};

using TgxPCAfterPaintTabEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, TgxTab* ATab,
                                                   const TgxPCOutTabImageAndTextData& AData)>;

class TgxCustomTabControlViewInfo : public TObject {
  KX_CLASS(TgxCustomTabControlViewInfo, TObject)
 public:
  virtual void Create(TObject* AOwner);
  void Destroy() override;

  // Virtual operations.
  virtual bool CanFocusOnClick(Integer X, Integer Y);
  virtual TClass GetPainterClass();
  virtual Integer DoGetTabIndex();
  virtual void DoSetTabIndex(Integer Value);
  virtual TColor GetActivePageColor() { return clNone; }
  virtual TColor GetTabColor(Integer ATabVisibleIndex);
  virtual bool HasActivePage() { return false; }
  virtual bool HasBorders() { return true; }
  virtual bool UseActivePageColor() { return false; }
  virtual void PrepareTabCanvasFont(TgxTabViewInfo* ATabViewInfo, TCanvas* ACanvas);
  // The window that owns popups of the control: the control itself when it is a windowed control.
  virtual TWinControl* GetPopupOwner();

  // The whole layout, once per call; the tab index is buffered while it runs.
  void Calculate();
  void CalculateHitTest(TgxCustomTabControlHitTest* AHitTest);
  void RearrangeRows();
  void MakeTabVisible(Integer ATabVisibleIndex);
  // Input the controller hands on: a pressed tab (pressed look for pressable tabs, else selected), a
  // scroll arrow (moves the first laid-out tab by one; true when it moved), whether the wheel at P
  // scrolls the row.
  void TabDown(Integer ATabVisibleIndex, TShiftState AShift);
  bool ArrowButtonClick(TgxPCNavigatorButton AButton);
  bool CanMouseWheel(const TPoint& P);
  // Whether a dragged tab at P scrolls a single-line row: -1 over the first laid-out tab with tabs
  // scrolled out before it, +1 over the last one with tabs after it or cut off, and P in that tab's
  // scrolling area.
  bool PtInScrollingArea(const TPoint& P, Integer& ADirection);

  // Queries.
  Integer GetTabIndex();
  void SetTabIndex(Integer Value);
  bool IsTabsVisible();
  bool IsTooSmallControlSize() const { return FTabsPosition.NormalRowWidth < 1; }
  bool IsTabVisibleIndexValid(Integer I) const { return I >= 0 && I < FTabsViewInfo->ViewInfoCount(); }
  bool IsTabAccessible(Integer I);
  bool IsTabActuallyVisible(TgxTabViewInfo* ATabViewInfo);
  bool IsTabFullVisible(Integer I);
  Integer VisibleIndexOfTabAt(Integer X, Integer Y);
  TRect GetTabExtendedTabsRect(TgxTabViewInfo* ATab);
  bool IsVerticalText();
  TgxRotationAngle GetTextRotationAngle();
  bool InternalIsVerticalText();
  TgxRotationAngle InternalGetTextRotationAngle();
  bool IsBottomToTopAlignment();
  bool IsRightToLeftAlignment();
  bool IsSpecialAlignment() { return IsBottomToTopAlignment() || IsRightToLeftAlignment(); }
  bool ActuallyRotate();
  Integer ActuallyRotatedTabsMaxWidth();
  bool IsTabsOnBothSides();
  bool IsInverseNavigatorButtonsOrder();
  TColor GetColor();
  TSize GetTabImageSize();
  Integer GetTabImageAreaWidth();
  Integer GetTabImageAreaHeight();
  TRect GetClientRect();
  TRect GetControlBounds();
  TRect GetPageClientRect();
  TRect GetPageFrameRect();
  TRect GetTabsAreaRect();
  bool AllowHotTrack();
  bool AllowMultiSelect();
  bool AllowDisabledTabAccess();
  bool IsDesigning();
  bool IsEnabled();
  TgxPCNavigatorButtonViewInfo* GetNavigatorButtonInfoByType(TgxPCNavigatorButton AButton);
  bool HasNavigatorButton(TgxPCNavigatorButton AButton) {
    return GetNavigatorButtonInfoByType(AButton) != nullptr;
  }
  // The painter's distance between two header elements (a custom header button counts as the go-dialog
  // button).
  Integer GetHeaderButtonsDistance(TgxPCCustomHeaderButtonViewInfo* AButton1,
                                   TgxPCCustomHeaderButtonViewInfo* AButton2);
  Integer GetLineWidth(const TgxPCLineIndexBoundsArray& ABounds, Integer ARow, Integer ADistance);
  void InitializeLineBoundsA(TgxPCLineIndexBoundsArray& ABounds, Integer AFirst, Integer ALast);
  void InitializeLineBoundsArray(TgxPCLineIndexBoundsArray& ABounds);
  Integer GetNextFocusedTabVisibleIndex(Integer AStart, Integer ADelta, bool ACycle, bool ASelectableOnly);
  // The distance between tabs of a row and between rows.
  Integer GetInRowDistance();
  Integer GetBetweenRowsDistance();

  // State setters: each repaints what changed.
  void SetMainTabVisibleIndex(Integer I);
  void SetFocusedTabVisibleIndex(Integer I);
  Integer GetFocusedTabVisibleIndex();
  void SetTrackingTabVisibleIndex(Integer I);
  void SetPressedTabVisibleIndex(Integer I);
  void SetHotTrackTabVisibleIndex(Integer I);
  void SetHotTrackTabButton(TgxPCCustomTabButtonViewInfo* B);
  void SetHotTrackNavigatorButton(TgxPCCustomHeaderButtonViewInfo* B);
  void SetPressedTabButton(TgxPCCustomTabButtonViewInfo* B);
  void SetPressedNavigatorButton(TgxPCCustomHeaderButtonViewInfo* B);
  void ResetHotTrack();
  // The hot tab and buttons from what lies under the mouse cursor.
  void SynchronizeHotTrackStates(TShiftState AShift);
  void UpdateNavigatorButtonStates();
  // A button or tab view info is going: drop it wherever it is held.
  void ButtonDestroying(TgxPCCustomButtonViewInfo* AButton);
  void TabDestroying(TgxTabViewInfo* ATab);

  // Owner access.
  IgxTabControl* IControl() const { return FIControl; }
  TObject* Owner() const { return FOwner; }
  TgxCustomTabControlProperties* Properties() const;
  TgxPCCustomPainter* Painter() const;
  TgxCustomTabControlController* Controller() const;
  TgxTabs* Tabs() const;

  // State.
  TgxTabsViewInfo* TabsViewInfo() const { return FTabsViewInfo; }
  Integer TabsViewInfoCount() const { return FTabsViewInfo->ViewInfoCount(); }
  TgxTabViewInfo* TabViewInfos(Integer I) const { return FTabsViewInfo->ViewInfos(I); }
  const TgxPCTabsPosition& TabsPosition() const { return FTabsPosition; }
  const TRect& ExtendedTopOrLeftTabsRect() const { return FExtendedTopOrLeftTabsRect; }
  const TRect& ExtendedBottomOrRightTabsRect() const { return FExtendedBottomOrRightTabsRect; }
  Integer FirstTabVisibleIndex() const { return FFirstTabVisibleIndex; }
  void SetFirstTabVisibleIndex(Integer Value) { FFirstTabVisibleIndex = Value; }
  Integer LastTabVisibleIndex() const { return FLastTabVisibleIndex; }
  bool IsLastTabFullyVisible() const { return FIsLastTabFullyVisible; }
  Integer MainTabVisibleIndex() const { return FMainTabVisibleIndex; }
  Integer HotTrackTabVisibleIndex() const { return FHotTrackTabVisibleIndex; }
  Integer PressedTabVisibleIndex() const { return FPressedTabVisibleIndex; }
  Integer TrackingTabVisibleIndex() const { return FTrackingTabVisibleIndex; }
  TgxPCCustomTabButtonViewInfo* HotTrackTabButton() const { return FHotTrackTabButton; }
  TgxPCCustomHeaderButtonViewInfo* HotTrackNavigatorButton() const { return FHotTrackNavigatorButton; }
  TgxPCCustomTabButtonViewInfo* PressedTabButton() const { return FPressedTabButton; }
  TgxPCCustomHeaderButtonViewInfo* PressedNavigatorButton() const { return FPressedNavigatorButton; }
  Integer MaxTabCaptionWidth() const { return FMaxTabCaptionWidth; }
  Integer RowCount() const { return FRowCount; }
  Integer RowHeight() const { return FRowHeight; }
  Integer TabButtonHeight() const { return FTabButtonHeight; }
  Integer HeaderButtonHeight() const { return FHeaderButtonHeight; }
  Integer TopOrLeftPartRowCount() const { return FTopOrLeftPartRowCount; }
  bool Updating() const { return FUpdating; }
  TgxPCNavigatorButtons NavigatorButtons() const { return FNavigatorButtons; }
  Integer NavigatorButtonInfoCount() const { return FNavigatorButtonInfos->Count(); }
  TgxPCCustomHeaderButtonViewInfo* NavigatorButtonInfos(Integer I) const;
  TgxPCAfterPaintTabEvent OnAfterPaintTab;

 protected:
  virtual void DoCalculate();
  void BeginCalculate();
  void EndCalculate();
  void SetMainTab();
  Integer GetMaxMainTabIndex();
  void CalculateNormalSizes();
  void CalculateTabButtonHeight();
  void CalculateTabsPositions();
  void CalculateLongitudinalTabPositions();
  void CalculateMultiLineLongitudinalTabPositions();
  void CalculateScrollingSingleLineLongitudinalTabPositions();
  void CalculateSqueezingSingleLineLongitudinalTabPositions();
  void InternalCalculateLongitudinalTabPositions(Integer AFirst, Integer ALast, bool ACalculateAll);
  void StretchTabWidths(const TgxPCIndexInterval& ARowBounds, Integer ADelta);
  void PlaceVisibleTabsOnRows(Integer ARowWidth, Integer ADistance);
  void ImproveTabsLayout(Integer AFirst, Integer ALast, Integer ARowWidth, Integer ADistance);
  void CalculateRowHeight();
  void CalculateRowPositions();
  bool CorrectFirstTabVisibleIndex(Integer ATabVisibleIndex);
  void UpdateNavigatorButtons(bool AllTabsFit);
  void UpdateTabPosition(bool ACreateHeaderButtons);
  void CreateHeaderButtons();
  void DestroyHeaderButtons();
  void SynchronizeImagesRotation();
  void RepaintTab(Integer ATabVisibleIndex, TgxPCTabPropertyChanged AType);

 private:
  friend class TgxTabsViewInfo;
  TRect FExtendedBottomOrRightTabsRect{};
  TRect FExtendedTopOrLeftTabsRect{};
  Integer FFirstTabVisibleIndex = -1;
  Integer FFocusedTabVisibleIndex = -1;
  IgxTabControl* FIControl = nullptr;
  Integer FLastTabVisibleIndex = -1;
  TgxPCCustomTabButtonViewInfo* FHotTrackTabButton = nullptr;
  TgxPCCustomHeaderButtonViewInfo* FHotTrackNavigatorButton = nullptr;
  Integer FHotTrackTabVisibleIndex = -1;
  bool FIsLastTabFullyVisible = false;
  Integer FMainTabVisibleIndex = -1;
  Integer FMaxTabCaptionWidth = 0;
  TObject* FOwner = nullptr;
  TgxPCCustomHeaderButtonViewInfo* FPressedNavigatorButton = nullptr;
  TgxPCCustomTabButtonViewInfo* FPressedTabButton = nullptr;
  Integer FPressedTabVisibleIndex = -1;
  Integer FRowCount = 0;
  Integer FRowHeight = 0;
  Integer FTabButtonHeight = 0;
  Integer FTabCalculatingIndex = -1;
  TgxPCTabsPosition FTabsPosition{};
  TgxTabsViewInfo* FTabsViewInfo = nullptr;
  Integer FTopOrLeftPartRowCount = 0;
  Integer FTrackingTabVisibleIndex = -1;
  bool FUpdating = false;
  Integer FHeaderButtonHeight = 0;
  TgxPCNavigatorButtons FNavigatorButtons;
  TgxObjectList* FNavigatorButtonInfos = nullptr;
};
