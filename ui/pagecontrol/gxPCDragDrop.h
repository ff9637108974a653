// Reordering tabs by dragging them: while a tab is dragged its picture follows the mouse, two arrows
// mark where it would go, and a scrolled row scrolls while the pointer rests at its ends; the drop moves
// the tab (a page control's page with it) and selects it.
#pragma once

#include "ui/foundation/basecontrol/gxControlsDragAndDrop.h"
#include "ui/pagecontrol/gxPCTabControl.h"

class TgxDragImage;
class TgxDragAndDropArrow;
class TgxTimer;

class TgxTabControlDragAndDropObject : public TgxDragAndDropObject {
  KX_CLASS(TgxTabControlDragAndDropObject, TgxDragAndDropObject)
 public:
  // Paints the dragged tab into the drag picture through the painter.
  virtual void DoPaintDragImage();
  // Applies an accepted drop: the dragged tab moves to the destination and becomes the selected tab.
  virtual void Drop(bool Accepted);
  // The control must offer IgxTabControl.
  void Create(TgxControl* AControl) override;
  // The dragged tab and the point (client coordinates) where the drag started.
  virtual void Init(Integer ATabVisibleIndex, const TPoint& P);

  void BeginDragAndDrop() override;
  void DragAndDrop(const TPoint& P, bool& Accepted) override;
  void EndDragAndDrop(bool Accepted) override;
  TCursor GetDragAndDropCursor(bool Accepted) override;
  TPoint GetClientCursorPos() override;
  void Destroy() override;

  // Where the dragged tab would go (its visible index after the move), -1 for nowhere.
  Integer DestinationTabVisibleIndex() const { return FDestinationTabVisibleIndex; }
  Integer HitTabVisibleIndex() const { return FHitTabVisibleIndex; }
  Integer TabVisibleIndex() const { return FTabVisibleIndex; }
  const TPoint& DragPointOffset() const { return FDragPointOffset; }
  Integer ScrollingDirection() const { return FScrollingDirection; }
  TgxDragImage* DragImage() const { return FDragImage; }
  TgxDragAndDropArrow* DestinationArrowFirst() const { return FDestinationArrowFirst; }
  TgxDragAndDropArrow* DestinationArrowSecond() const { return FDestinationArrowSecond; }
  TgxTimer* ScrollingTimer() const { return FScrollingTimer; }
  TgxCustomTabControlProperties* Properties() const;
  TgxCustomTabControlViewInfo* ViewInfo() const;

 protected:
  Integer CalculateDestinationTabVisibleIndex(const TPoint& P);
  void SetDestinationTabVisibleIndex(Integer Value);
  void PaintDragImage();
  // Starts the scrolling timer while P rests in a scrolling area of a single-line row, else stops it.
  void CheckScrolling(const TPoint& P);
  void ScrollingTimerHandler(TObject* Sender);
  void DestroyArrows();

 private:
  Integer FHitTabVisibleIndex = -1;
  TgxDragImage* FDragImage = nullptr;
  TgxDragAndDropArrow* FDestinationArrowFirst = nullptr;
  TgxDragAndDropArrow* FDestinationArrowSecond = nullptr;
  Integer FDestinationTabVisibleIndex = -1;
  IgxTabControl* FIControl = nullptr;
  Integer FScrollingDirection = 0;
  TgxTimer* FScrollingTimer = nullptr;
  TPoint FDragPointOffset{};
  Integer FTabVisibleIndex = -1;
};
