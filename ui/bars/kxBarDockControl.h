// The dock controls: windowed controls along a form's edges (the manager's four main ones) or placed by the
// developer, that keep docked toolbar windows in rows of columns, lay every row out (squeezing toolbars that
// do not fit), grow or shrink to their rows, answer where a dragged toolbar would land and paint the
// background the toolbars continue.
#pragma once

#include <vector>

#include "ui/bars/kxBar.h"

class TkxBarPainter;

// One toolbar window's place in a dock row: its stored position in the dock's client coordinates.
class TkxDockCol : public TObject {
  KX_CLASS(TkxDockCol, TObject)
 public:
  void Create(TkxDockRow* ADockRow, TkxBarControl* ABarControl);
  // Takes the window's current left and top.
  void AssignPosition();
  TkxBarControl* BarControl() const { return FBarControl; }
  TkxDockRow* DockRow() const { return FDockRow; }
  const TPoint& Pos() const { return FPos; }
  void SetPos(const TPoint& AValue) { FPos = AValue; }

 private:
  TkxBarControl* FBarControl = nullptr;
  TkxDockRow* FDockRow = nullptr;
  TPoint FPos{};
};

// A row of a dock control: the bars assigned to it (also those without a shown window) and a column for
// each docked window, in order along the dock.
class TkxDockRow : public TObject {
  KX_CLASS(TkxDockRow, TObject)
 public:
  void Create(TkxDockControl* ADockControl);
  // Frees the columns and takes every bar out of the row.
  void Destroy() override;

  TkxDockControl* DockControl() const { return FDockControl; }
  Integer ColCount() const { return static_cast<Integer>(FColList.size()); }
  TkxDockCol* Cols(Integer AIndex) const { return FColList[static_cast<std::size_t>(AIndex)]; }
  Integer IndexOfCol(TkxBarControl* ABarControl) const;
  // A column for the window, appended or inserted at AIndex.
  TkxDockCol* AddCol(TkxBarControl* ABarControl);
  TkxDockCol* InsertCol(Integer AIndex, TkxBarControl* ABarControl);
  void DeleteCol(TkxBarControl* ABarControl);
  void DeleteCol(Integer AIndex);

  Integer BarCount() const { return static_cast<Integer>(FBars.size()); }
  TkxBar* Bars(Integer AIndex) const { return FBars[static_cast<std::size_t>(AIndex)]; }
  // Appends the bar; a bar whose window is docked in this dock gets a column at its docked position.
  void AddBar(TkxBar* ABar);
  // Removes the bar and its column; an emptied row leaves its dock and is freed when asked.
  void DeleteBar(TkxBar* ABar, bool AFreeEmptyRow);
  // Every bar of the row learns whether it is alone on it.
  void UpdateOneOnRows();
  // Some bar of the row shows a window docked in a docking style.
  bool Visible() const;

 private:
  TkxDockControl* FDockControl = nullptr;
  std::vector<TkxBar*> FBars;
  std::vector<TkxDockCol*> FColList;
};

// The dock control base.
class TkxDockControl : public TCustomControl {
  KX_CLASS(TkxDockControl, TCustomControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  // A main dock control of the manager along one edge of its owner.
  virtual void Create(TComponent* AOwner, TkxBarDockingStyle ADockingStyle, TkxBarManager* ABarManager);
  void Destroy() override;

  TkxBarManager* BarManager() const { return FBarManager; }
  // Leaves the old manager's dock controls and joins the new one's.
  void SetBarManager(TkxBarManager* AValue);
  bool AllowDocking() const { return FAllowDocking; }
  void SetAllowDocking(bool V) { FAllowDocking = V; }
  // The style as set for a main dock control; dsNone for a placed one.
  TkxBarDockingStyle DockingStyle() const { return FDockingStyle; }
  bool Main() const { return FDockingStyle != dsNone; }
  // The style the layout follows, from the alignment.
  virtual TkxBarDockingStyle GetDockingStyle() const;
  bool Horizontal() const;
  bool Vertical() const { return !Horizontal(); }
  bool TopLeft() const;
  TkxBars* Bars() const { return FBarManager ? FBarManager->Bars() : nullptr; }
  // The window is the one the bars are dragging.
  bool IsMoving(TkxBarControl* ABarControl) const;
  Integer RowMarginSize() const { return FRowMarginSize; }

  // Toolbars.
  void AddBarControl(TkxBarControl* ABarControl, const TPoint& APoint, bool AUpdate);
  void DeleteBarControl(TkxBarControl* ABarControl, TkxDockCol* ADockCol, bool AUpdate);
  void MoveBarControl(TkxBarControl* ABarControl, const TPoint& APoint);
  void AssignPositions();
  void UpdateDock();
  void BeginUpdate() { ++FLockCount; }
  void EndUpdate();
  bool IsUpdateLocked() const { return FLockCount > 0; }

  // Rows.
  Integer RowCount() const { return static_cast<Integer>(FRowList.size()); }
  TkxDockRow* Rows(Integer AIndex) const { return FRowList[static_cast<std::size_t>(AIndex)]; }
  Integer IndexOfRow(TkxDockRow* ARow) const;
  TkxDockRow* InsertRow(Integer AIndex);
  TkxDockRow* AddRow() { return InsertRow(RowCount()); }
  // Drops the row from the list without freeing it (a freed row calls it).
  void RemoveRow(TkxDockRow* ARow);
  // Frees the rows that hold no bar.
  void DeleteEmptyRows();

  // Geometry. Screen points, client-coordinate extents.
  Integer GetRowAtPos(const TPoint& APoint, bool& ANewRow);
  Integer GetColAtPos(Integer ARow, const TPoint& APoint);
  void GetPosForRow(Integer ARow, bool ANewRow, TPoint& APoint);
  TRect GetRectForRow(Integer ARow);
  Integer GetRowHeight(Integer ARow);
  TRect GetDockZoneBounds();
  void GetDockZoneMargins(Integer ARow, Integer AZone, Integer& AStart, Integer& AEnd);
  virtual Integer GetClientSize();
  Integer GetSize();
  virtual bool GetSunkenBorder() const { return FBarManager && FBarManager->SunkenBorder(); }
  virtual bool IsMultiRow() const { return true; }

  // Layout and painting.
  virtual void CalcLayout();
  virtual void CalcRowToolbarPositions(Integer ARowIndex, Integer AClientSize);
  virtual void SetSize();
  void PaintBarControls();
  virtual void RepaintBarControls();
  virtual bool CanDocking(TkxBar* ABar);
  virtual TkxBarPainter* GetPainter() const;
  // The class of the toolbar windows of the bars shown in the dock.
  virtual TClass GetDockedBarControlClass() const;
  virtual TClass GetAccessibilityHelperClass() const;
  TkxBarAccessibilityHelper* IAccessibilityHelper();
  TkxBarAccessibilityHelper* FIAccessibilityHelper = nullptr;
  // Paints the dock's background (its colour, else the brush) into ADestRect; ASourceRect is where that
  // rectangle lies in the whole background.
  virtual void FillBackground(HDC DC, const TRect& ADestRect, const TRect& ASourceRect, HBRUSH ABrush,
                              TColor AColor);

  // Colour, background and border.
  // The dock takes its parent's colour with no manager or the manager's AutoDockColor, else the manager's
  // DockColor.
  virtual void ColorChanged();
  // The border changed: the frame is worked out again, the docked windows redraw theirs, the rows are
  // laid out again.
  void NCChanged();
  TBitmap* BackgroundBitmap() const { return FBackgroundBitmap; }
  void SetBackgroundBitmap(TBitmap* AValue) { FBackgroundBitmap->Assign(AValue); }
  virtual bool IsBackgroundBitmap() const;
  // An own picture, or a painter drawing a native background: the dock is double-buffered then.
  virtual bool IsTransparent();
  virtual void UpdateDoubleBuffered();

  // Forms.
  TCustomForm* MainForm() const;
  TCustomForm* MasterForm() const;
  TCustomForm* ParentForm() const;

  TkxBarDockingStyle FDockingStyle = dsNone;
  bool FIsBarHandleDestroying = false;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void RequestAlign() override;
  void CreateParams(TCreateParams& Params) override;
  virtual void BarManagerChanged() { ColorChanged(); }
  virtual void BitmapChanged();
  void WMSize(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void WMMouseActivate(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  // The window going opens the manager's restoring list for the bars whose windows go with it.
  void WMDestroy(TMessage& Message);
  // Outside customizing, the toolbars pop-up when the manager lets the user customize.
  void WMRButtonDown(TMessage& Message);
  // A double click opens the customization when the manager lets the user customize.
  void WMLButtonDblClk(TMessage& Message);
  void CMParentColorChanged(TMessage& Message);

  TBitmap* FBackgroundBitmap = nullptr;
  bool FColorChanging = false;

  TkxBarManager* FBarManager = nullptr;
  std::vector<TkxDockRow*> FRowList;
  bool FAllowDocking = true;
  Integer FLockCount = 0;
  Integer FRowMarginSize = 10;
};

// A dock control placed by the developer.
enum TkxBarDockAlign { dalNone, dalTop, dalBottom, dalLeft, dalRight };

class TkxBarDockControl : public TkxDockControl {
  KX_CLASS(TkxBarDockControl, TkxDockControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  TkxBarDockAlign Align() const { return FAlign; }
  void SetAlign(TkxBarDockAlign AValue);
  bool AllowZeroSizeInDesignTime() const { return FAllowZeroSizeInDesignTime; }
  void SetAllowZeroSizeInDesignTime(bool AValue);
  // Its own sunken border when UseOwnSunkenBorder is set (setting SunkenBorder sets it), else the
  // manager's.
  bool SunkenBorder() const { return GetSunkenBorder(); }
  void SetSunkenBorder(bool AValue);
  bool UseOwnSunkenBorder() const { return FUseOwnSunkenBorder; }
  void SetUseOwnSunkenBorder(bool AValue);
  bool GetSunkenBorder() const override;
  // Its own colour: set by giving it a colour; switched off it takes the manager's again.
  bool UseOwnColor() const { return FUseOwnColor; }
  void SetUseOwnColor(bool AValue);
  void ColorChanged() override;
  bool AllowUndockWhenLoadFromIni() const { return true; }
  // The least size across: 3 at design time (0 when allowed), 0 at run time.
  virtual Integer GetMinSize() const;
  Integer GetClientSize() override;
  bool CanDocking(TkxBar* ABar) override;

 protected:
  void Resize() override;
  // Its new window brings back the bars docked on it whose windows went with its old one.
  void WMCreate(TMessage& Message);
  void CMColorChanged(TMessage& Message);

 private:
  TkxBarDockAlign FAlign = dalTop;
  bool FAllowZeroSizeInDesignTime = false;
  bool FSunkenBorder = false;
  bool FUseOwnColor = false;
  bool FUseOwnSunkenBorder = false;
};
