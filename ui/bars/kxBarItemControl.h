// The item control as the painter sees it: the drawn form of one item link on one bar control, with its
// draw parameters, its part rectangles and the states painting reads.
#pragma once

#include <vector>

#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarItemControlDrawParams.h"

class TCustomkxBarControl;

class TkxBarItemControl : public TkxBarItemControlBase {
  KX_CLASS(TkxBarItemControl, TkxBarItemControlBase)
 public:
  void Create(TkxBarItemLink* AItemLink) override;
  void Destroy() override;
  // The class of the draw parameters the control fills.
  virtual TClass GetDrawParamsClass() const { return TkxBarItemControlDrawParams::StaticClass(); }
  TkxBarItemControlDrawParams* DrawParams() const { return FDrawParams; }
  TCustomkxBarControl* Parent() const { return FParent; }
  void SetParent(TCustomkxBarControl* AParent) { FParent = AParent; }
  TkxBarItem* Item() const;

  // The item is enabled and its bar control too.
  virtual bool GetEnabled() const;
  virtual TkxBarPaintType GetPaintType() const;
  virtual bool DrawSelected() const { return FDrawParams && FDrawParams->DrawSelected; }
  virtual bool IsBkColorAssigned() const { return FBkBrush != nullptr; }
  // The background brush: the item's own colour, else its bar control's.
  virtual HBRUSH BkBrush() const;
  // The popup the control opened, or none.
  virtual TCustomkxBarControl* GetOwnedBarControl() const { return nullptr; }
  virtual Integer GetTextAreaOffset() const;
  virtual bool HasIcon() const { return false; }
  // The glyph layout of a button-like item's large view.
  virtual TkxBarGlyphLayout GetGlyphLayout() const { return glLeft; }
  // The glyph size of a view size, and the current image (a bitmap, or an image list and index): false
  // when the control has none.
  virtual TSize GetGlyphSize(TkxBarItemControlViewSize AViewSize) const;
  virtual bool GetCurrentImage(TkxBarItemControlViewSize AViewSize, TBitmap*& AGlyph,
                               TCustomImageList*& AImages, Integer& AImageIndex) const;
  // The two colours of the control's text: colour 1 drawn one pixel down-right under colour 2 when they
  // differ.
  virtual void GetTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor1, TColor& AColor2);
  // The edit rectangle of window items.
  virtual TRect GetEditRect() const { return FEditRect; }

  // What the bar control asks of its item controls and tells them: mouse and keys, selection,
  // activation and clicking.
  virtual bool WantsDblClick() { return false; }
  virtual void DblClick() {}
  virtual void KeyDown(Word& /*Key*/, const TShiftState& /*Shift*/) {}
  virtual void MouseDown(TMouseButton /*Button*/, const TShiftState& /*Shift*/, Integer /*X*/,
                         Integer /*Y*/) {}
  virtual void MouseEnter(const TShiftState& /*Shift*/, Integer /*X*/, Integer /*Y*/) {}
  virtual void MouseLeave() {}
  virtual void MouseMove(const TShiftState& /*Shift*/, Integer /*X*/, Integer /*Y*/) {}
  virtual void MouseUp(TMouseButton /*Button*/, const TShiftState& /*Shift*/, Integer /*X*/, Integer /*Y*/) {}
  virtual bool CanClicked() { return true; }
  virtual bool CanSelect() { return true; }
  virtual bool CanMouseSelect() { return CanSelect(); }
  virtual bool CanCustomize() { return true; }
  virtual bool CanHide() { return true; }
  virtual bool CanDeselect() { return CanHide(); }
  // The part under the mouse can be selected or clicked.
  virtual bool HotPartWantMouse() { return CanSelect() || CanClicked(); }
  virtual void Click(bool /*AByMouse*/, Char /*AKey*/ = 0) {}
  virtual void ControlClick(bool /*AByMouse*/, Char /*AKey*/ = 0) {}
  virtual void ControlUnclick(bool /*AByMouse*/) {}
  virtual void ControlActivate(bool /*AImmediately*/, bool /*AByMouse*/) { FIsActive = true; }
  virtual void ControlInactivate(bool /*AImmediately*/) { FIsActive = false; }
  bool IsActive() const { return FIsActive; }
  virtual bool WantsKey(Word /*AKey*/) { return false; }
  virtual bool IsDroppedDown() { return false; }
  virtual bool IsExpandable() { return false; }
  virtual bool IsHiddenForCustomization() { return false; }
  virtual bool HasWindow() { return false; }
  virtual void ParentVisibleChange(bool /*AVisible*/) {}
  virtual void BeforeDestroyParentHandle() {}
  // Draws the control into R of ACanvas.
  virtual void Paint(TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TkxBarPaintType /*APaintType*/) {}
  virtual Integer RealHeight() { return FBounds.Height(); }
  bool FIsActive = false;
  bool FSelectedByMouse = false;
  bool FIsDestroying = false;
  // The bounds the control was laid out in, and where its glyph was drawn.
  TRect FBounds{};
  TRect FImageBounds{};

  bool FNonRecent = false;
  bool FChangeRecentGroup = false;
  HBRUSH FBkBrush = nullptr;
  Integer FTextSize = 0;
  std::vector<TRect> FParts;
  TRect FEditRect{};

 protected:
  TCustomkxBarControl* FParent = nullptr;
  TkxBarItemControlDrawParams* FDrawParams = nullptr;
};

// An item with an edit field (edits and combos): the brushes of its caption's background and its field.
class TkxBarEditControl : public TkxBarItemControl {
  KX_CLASS(TkxBarEditControl, TkxBarItemControl)
 public:
  TClass GetDrawParamsClass() const override { return TkxBarEditLikeControlDrawParams::StaticClass(); }
  virtual HBRUSH GetCaptionBkBrush() const { return BkBrush(); }
  virtual HBRUSH GetEditBkBrush() const { return GetSysColorBrush(COLOR_WINDOW); }
};
