// The bar suite's design controller: one process-wide object that knows what customization is doing.
// Here it keeps its state flags (a drag or a menu's tear-off is running) and the open quick-customization
// pop-up of a toolbar; the customization pop-ups and the design-time selection build on it.
#pragma once

#include <vector>

#include "ui/bars/kxBar.h"
#include "ui/foundation/gxControlsWindowProc.h"

class TCustomkxBarControl;
class TkxBarPainter;
class TkxBarControl;
class TkxBarPopupControl;

// Bit 0: a drag runs (customization's drag or a menu being torn off); the keyboard and the mouse hooks
// leave the messages to that loop.
enum TkxBarDesignState { kxdsDragging };
using TkxBarDesignStates = TSet<TkxBarDesignState, 8>;

class TkxBarDesignController : public TgxDesignController {
  KX_CLASS(TkxBarDesignController, TgxDesignController)
 public:
  void Destroy() override;

  TkxBarDesignStates DesignStates() const { return FDesignStates; }
  void IncludeDesignState(TkxBarDesignState AState) { FDesignStates.Include(AState); }
  void ExcludeDesignState(TkxBarDesignState AState) { FDesignStates.Exclude(AState); }
  bool IsDragging() const { return FDesignStates.Contains(kxdsDragging); }

  // The open quick-customization pop-up, or none: it is forgotten as it is destroyed (its own destroy
  // handler still runs after).
  TCustomkxBarControl* QuickControl() const { return FQuickControl; }
  // Takes APopupControl as the open quick control and gives it APainter; the control pops itself up.
  // A pop-up control (a toolbar's quick control) pops up at its owner bounds.
  void ShowQuickControl(TCustomkxBarControl* APopupControl, TkxBarPainter* APainter, Integer AParam = 0);
  // The mark of the toolbar was pressed: its quick control, filled by the toolbar, shown with its
  // painter.
  TkxBarPopupControl* ShowQuickControl(TkxBarControl* ABarControl, Integer AParam);
  // A hidden bar of the manager for a pop-up control, without quick customizing.
  TkxBar* AddInternalBar(TkxBarManager* ABarManager);

  // The items of a customization pop-up: a new item of AItemClass, linked into AItemLinks, is taken out of
  // its manager's item list and owned by this controller alone until the next pop-up clears them all.
  TkxBarItemLink* AddInternalItem(TkxBarItemLinks* AItemLinks, TClass AItemClass, bool ABeginGroup,
                                  NativeInt ATag, TNotifyEvent AOnClick, const String& ACaption);
  void ClearInternalItems();
  Integer InternalItemCount() const { return static_cast<Integer>(FInternalItems.size()); }

 private:
  void QuickControlDestroy(TObject* Sender);

  std::vector<TkxBarItem*> FInternalItems;
  TkxBarDesignStates FDesignStates;
  TCustomkxBarControl* FQuickControl = nullptr;
  TNotifyEvent FPrevQuickControlDestroy;
};

// The process-wide controller: made on first use; none after the bar unit's shut-down.
TkxBarDesignController* BarDesignController();
// Frees it (the bar unit's shut-down).
void kxBarFreeDesignController();
