// Dragging commands and links while a bar manager is customized: one drag at a time per manager, run
// as a modal loop on the manager's capture window. The pointer's place decides what a drop does (add,
// move, copy with Ctrl, change a group start, move a command to another category, or remove a link
// dropped outside any bar); the cursor and an inverted insertion mark show it meanwhile.
#pragma once

#include <functional>

#include "ui/bars/kxBar.h"

class TCustomkxBarControl;
class TkxBarItemControl;
class TgxObjectLink;

enum TkxBarDraggingState { dsNoDrag, dsNoDrop, dsBeginGroup, dsCategory, dsCopy, dsDrag };

// The cursors of a drag, in the screen's cursor table (the bar unit's start-up loads them).
constexpr Integer kxBarDragCursor = 1041;
constexpr Integer kxBarDragCopyCursor = 1042;
constexpr Integer kxBarDragNoDropCursor = 1043;

// The list of categories a dragged command may be dropped on: the customization window's, while it is
// open. Rows are category indexes.
class IkxBarDragCategoriesList {
 public:
  virtual ~IkxBarDragCategoriesList() = default;
  virtual HWND Handle() = 0;
  // The row under the client point, -1 over no row.
  virtual Integer RowAtPos(const TPoint& P) = 0;
  virtual Integer Selected() = 0;
  virtual void SetSelected(Integer ARow) = 0;
};

class TkxBarDragInfo : public TObject {
  KX_CLASS(TkxBarDragInfo, TObject)
 public:
  virtual void Create(TkxBarManager* ABarManager);
  void Destroy() override;

  TkxBarManager* BarManager() const { return FBarManager; }

  // One drag: begin, the loop, and the end whatever the loop did.
  void BeginDrag(TkxBarItem* AItem, TkxBarItemLink* AItemLink);
  void HandleDragging();
  void EndDrag();

  void BeginUpdate() { ++FLockCount; }
  void EndUpdate();

  TkxBarItem* DraggingItem() const { return FDraggingItem; }
  // None once the dragged link is gone (its bar was destroyed during the drag).
  TkxBarItemLink* DraggingItemLink() const;
  TkxBarDraggingState DraggingState() const { return FDraggingState; }
  void SetDraggingState(TkxBarDraggingState AValue);
  TkxBarItemControl* DraggingControl() const;
  TCustomkxBarControl* DragOverBarControl() const;
  TkxBarItemLinks* DragOverBarItemLinks() const;
  TkxBarItemControl* DragOverItemControl() const;
  TkxBarItemLink* DragOverItemLink() const;
  bool DragOverFirstPart() const { return FDragOverFirstPart; }
  bool DragOverBeginGroup() const { return FDragOverBeginGroup; }
  bool DragOverVerticalDirection() const { return FDragOverVerticalDirection; }
  TCustomkxBarControl* DragLineBarControl() const;
  bool DragLineVisible() const { return FDragLineVisible; }
  // The insertion mark's rectangle as last drawn (client coordinates of the mark's bar control).
  TRect DragLineRect() const { return FDragLineRect; }
  bool DragLineVerticalDirection() const { return FDragLineVerticalDirection; }
  // A window kept (hidden) for the dragged link's menu, destroyed when the drag ends.
  HWND DraggingItemLinkParentHandle() const { return FDraggingItemLinkParentHandle; }
  void SetDraggingItemLinkParentHandle(HWND AValue) { FDraggingItemLinkParentHandle = AValue; }

  // The category list a command may be dropped on; none until a customization window offers one.
  static void SetCategoriesListSource(std::function<IkxBarDragCategoriesList*(TkxBarManager*)> ASource);
  static const std::function<IkxBarDragCategoriesList*(TkxBarManager*)>& CategoriesListSource();
  IkxBarDragCategoriesList* CategoriesList() const;
  // The open sub-menu editor's window (none without one), which the dialogs unit registers: a drag over
  // it activates the editor (CM_ACTIVATE), which opens its sub-menu.
  static void SetSubMenuEditorSource(std::function<HWND()> ASource);
  static const std::function<HWND()>& SubMenuEditorSource();
  // There is an item control under the pointer, or a bar control without visible links.
  bool HasTarget() const;
  // Ctrl is down, or a command (no link) is dragged.
  bool IsDragCopy() const;
  // No mark is needed: the drop would leave the dragged link where it is.
  bool NoNeedDragLine() const;

  // Where the pointer (screen) is: the bar control under it and its report.
  void CalcDragOverItemParameters(const TPoint& APoint);
  void DragInfoChanged();
  void DrawDraggingLine(bool AVisible);
  void DragDrop();

 private:
  void SetDragOverBarControl(TCustomkxBarControl* AValue);
  void SetDragOverItemLink(TkxBarItemLink* AValue);
  void SetDragOverFirstPart(bool AValue);
  void SetDragOverBeginGroup(bool AValue);
  void SetDragOverVerticalDirection(bool AValue);
  void CalcDragLinePosition();
  void PaintDragLine();
  void MouseMoved(const TPoint& AScreenPoint);
  void ChangeBeginGroup();
  void MoveItemToAnotherCategory();
  void CreateNewItemLink(bool AMove);
  void DeleteDraggingItemLink();
  TkxBarItemLink* VisibleNeighbour(TkxBarItemLink* ALink, Integer ADelta) const;
  TPoint DragLinkClientPoint(const TPoint& AScreenPoint) const;

  TkxBarManager* FBarManager = nullptr;
  Integer FLockCount = 0;
  bool FModified = false;
  HWND FCaptureWnd = nullptr;
  TCursor FDefaultCursor = crDefault;
  TPoint FDragDownPoint{};
  // The bar control of the dragged link, kept to measure the grab offset in its client coordinates.
  TgxObjectLink* FDraggingBarControlLink = nullptr;
  bool FDragLineVisible = false;
  TgxObjectLink* FDragLineBarControlLink = nullptr;
  bool FDragLineFirstPart = false;
  TRect FDragLineRect{};
  bool FDragLineVerticalDirection = false;
  TkxBarItem* FDraggingItem = nullptr;
  TkxBarItemLink* FDraggingItemLink = nullptr;
  TgxObjectLink* FDraggingLinkLink = nullptr;
  HWND FDraggingItemLinkParentHandle = nullptr;
  TkxBarDraggingState FDraggingState = dsNoDrag;
  bool FDragOverFirstPart = false;
  bool FDragOverBeginGroup = false;
  bool FDragOverVerticalDirection = false;
  TkxBarItemLink* FDragOverItemLink = nullptr;
  TgxObjectLink* FDragOverBarControlLink = nullptr;
};
