// The nav bar's two scroll bars: one for the whole control and one beside the open group's links. Each
// wraps a painted bar of the foundation that lies inside the nav bar (its mouse and painting go through
// the nav bar's scroll-bars manager), keeps the range it was given and moves by lines and pages.
#pragma once

#include "platform/forms/StdCtrlsScrollBar.h"
#include "ui/foundation/basecontrol/gxControlsScrollBarsManager.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/skins/gxLookAndFeels.h"

class TkxCustomNavBar;

class TkxNavBarScrollBar : public TgxIUnknownObject, public IgxScrollBarOwner {
  KX_CLASS(TkxNavBarScrollBar, TgxIUnknownObject)
 public:
  virtual void Create(TkxCustomNavBar* AParent, TScrollBarKind AKind);
  void Destroy() override;

  // EInvalidOperation "Scrollbar property out of range" when AMax < AMin or the page exceeds AMax; the
  // position is kept inside [AMin, AMax - APageSize]. The large change follows the page.
  void SetScrollParams(Integer AMin, Integer AMax, Integer APosition, Integer APageSize, bool ARedraw = true);
  // The bar's own look follows the nav bar's view; it is hidden when the view needs none.
  void UpdateStyle();
  // A bar of the class the painter asks for replaces one of another class.
  void CheckScrollBarClass();
  void RecreategxScrollBar();
  void ResetScrollInfo();
  void Paint(TgxCanvas* ACanvas);

  virtual bool IsInClientArea() { return false; }
  virtual bool NeedScrollBar();

  TRect Bounds() const;
  void SetBounds(const TRect& Value);
  Integer Height() const;
  // The system's scroll-bar width.
  Integer Width() const;
  Integer Min() const { return FMin; }
  Integer Max() const { return FMax; }
  Integer PageSize() const { return FPageSize; }
  Integer Position() const { return FPosition; }
  void SetPosition(Integer Value) { SetScrollParams(FMin, FMax, Value, FPageSize, true); }
  bool Visible() const;
  void SetVisible(bool Value);
  Integer LargeChange() const { return FLargeChange; }
  void SetLargeChange(Integer Value) { FLargeChange = Value; }
  Integer SmallChange() const { return FSmallChange; }
  void SetSmallChange(Integer Value) { FSmallChange = Value; }
  TScrollBarKind Kind() const { return FKind; }
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  TgxControlScrollBarHelper* ScrollBar() const { return FScrollBar; }
  TkxCustomNavBar* Parent() const { return FParent; }
  // Moves the bar as its scroll code says (lines, pages, ends, or the given position for a drag).
  void Scroll(TObject* Sender, TScrollCode AScrollCode, Integer& AScrollPos);

  // Told after every scroll with the new position before it was kept inside the range.
  TScrollEvent OnScroll;

  // IgxScrollBarOwner
  TWinControl* GetControl() override;
  TgxLookAndFeel* GetLookAndFeel() override { return FLookAndFeel; }

 protected:
  virtual void VisibleChanged();

  TkxCustomNavBar* FParent = nullptr;

 private:
  void LookAndFeelChanged();

  TScrollBarKind FKind = sbVertical;
  TgxLookAndFeel* FLookAndFeel = nullptr;          // owned
  TgxControlScrollBarHelper* FScrollBar = nullptr; // owned
  Integer FMin = 0, FMax = 100, FPageSize = 0, FPosition = 0;
  Integer FLargeChange = 1, FSmallChange = 1;
};

// The bar beside the open group's links: it lies in the client area and shows when the view asks for it.
class TkxNavBarGroupScrollBar : public TkxNavBarScrollBar {
  KX_CLASS(TkxNavBarGroupScrollBar, TkxNavBarScrollBar)
 public:
  bool IsInClientArea() override { return true; }
  bool NeedScrollBar() override;
};
