// The windowed main scroll bars of a control: two child scroll-bar windows and a size grip in the
// corner between them, grouped as the control's default main scroll bars.
#pragma once

#include "ui/foundation/basecontrol/gxControlsScrollBars.h"
#include "ui/foundation/basecontrol/gxScrollBar.h"

// A child scroll-bar window of a control; never hit-tested by the designer and never shows a hint.
class TgxControlScrollBar : public TgxScrollBar, public IgxControlScrollBar {
  KX_CLASS(TgxControlScrollBar, TgxScrollBar)
  KX_MESSAGE_MAP
 public:
  // Creates the data object that GetData returns, so it must run before the bar is used through
  // the interface.
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // Focuses the parent control when a click on the bar should.
  virtual void FocusParent();
  void SetZOrder(bool TopMost) override;

  // IgxControlScrollBar
  void ApplyData() override;
  TgxControl* GetControl() override;
  TRect GetBoundsRect() override { return BoundsRect(); }
  // Changes made to this object reach the window only with the next ApplyData.
  TgxScrollBarData* GetData() override { return FData; }
  bool GetEnabled() override { return Enabled(); }
  Integer GetHeight() override { return Height(); }
  TScrollBarKind GetKind() override { return Kind(); }
  Integer GetLargeChange() override { return LargeChange(); }
  Integer GetLeft() override { return Left(); }
  Integer GetMax() override { return Max(); }
  Integer GetMin() override { return Min(); }
  Integer GetPageSize() override { return PageSize(); }
  Integer GetPosition() override { return Position(); }
  Integer GetSmallChange() override { return SmallChange(); }
  Integer GetTop() override { return Top(); }
  bool GetUnlimitedTracking() override { return UnlimitedTracking(); }
  bool GetVisible() override { return Visible(); }
  Integer GetWidth() override { return Width(); }
  // The base class has to be named in these forwarding setters: an unqualified call would find
  // this override again and recurse without end.
  void SetBoundsRect(const TRect& Value) override { TgxScrollBar::SetBoundsRect(Value); }
  void SetEnabled(bool Value) override { TgxScrollBar::SetEnabled(Value); }
  void SetHeight(Integer Value) override { TgxScrollBar::SetHeight(Value); }
  void SetKind(TScrollBarKind Value) override { TgxScrollBar::SetKind(Value); }
  // Limits the value to what the SmallInt setter of the base class can hold.
  void SetLargeChange(Integer Value) override;
  void SetLeft(Integer Value) override { TgxScrollBar::SetLeft(Value); }
  void SetMax(Integer Value) override { TgxScrollBar::SetMax(Value); }
  void SetMin(Integer Value) override { TgxScrollBar::SetMin(Value); }
  void SetPageSize(Integer Value) override { TgxScrollBar::SetPageSize(Value); }
  void SetPosition(Integer Value) override { TgxScrollBar::SetPosition(Value); }
  void SetScrollParams(Integer AMin, Integer AMax, Integer APosition, Integer APageSize,
                       bool ARedraw = true) override {
    TgxScrollBar::SetScrollParams(AMin, AMax, APosition, APageSize, ARedraw);
  }
  void SetSmallChange(Integer Value) override;
  void SetTop(Integer Value) override { TgxScrollBar::SetTop(Value); }
  void SetUnlimitedTracking(bool Value) override { TgxScrollBar::SetUnlimitedTracking(Value); }
  void SetVisible(bool Value) override { TgxScrollBar::SetVisible(Value); }
  void SetWidth(Integer Value) override { TgxScrollBar::SetWidth(Value); }

 protected:
  // Moves the focus to the parent before the base class handles a left button press.
  void WndProc(TMessage& Message) override;
  // Copies from the picture of a locked parent when there is one, else paints the bar normally.
  void DoPaint(TgxCanvas* ACanvas) override;
  // A nonzero result leaves the mouse to the bar itself at design time, so it can be scrolled
  // there.
  void CMDesignHitTest(TMessage& Message) { Message.Result = 1; }
  // A nonzero result refuses the hint, even though Create turns ShowHint on.
  void CMHintShow(TMessage& Message) { Message.Result = 1; }

 private:
  // Owned by the bar: made in Create and freed in Destroy.
  TgxScrollBarData* FData = nullptr;
};

// The square in the corner between the two bars.
class TgxSizeGrip : public TCustomControl {
  KX_CLASS(TgxSizeGrip, TCustomControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // The place to override for a different look. Paint skips it while a locked parent supplies a
  // picture, so it must not hold work that has to run on every paint.
  virtual void Draw(TgxCanvas* ACanvas);
  void SetZOrder(bool TopMost) override;
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }

 protected:
  void Paint() override;
  // Reports the background as erased. Paint covers the whole client rectangle, so erasing first
  // would only cause flicker.
  void WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

 private:
  // Owned by the grip. It exists from Create to Destroy, and Draw takes its painter from here
  // without a null test.
  TgxLookAndFeel* FLookAndFeel = nullptr;
};

// Works on the bars and grip as real child windows, so placing, repainting and z order go through
// ordinary window calls. Hidden ones are skipped and keep their old bounds;
// SetInternalControlsBounds therefore has to run after one becomes visible.
class TgxControlWindowedScrollBars : public TgxControlCustomScrollBars {
  KX_CLASS(TgxControlWindowedScrollBars, TgxControlCustomScrollBars)
 public:
  void BringInternalControlsToFront() override;
  // True means the thickness was changed, so bounds worked out from the old one no longer hold.
  bool CheckSize(TScrollBarKind AKind) override;
  void CheckSizeGripVisible(bool AVisible) override;
  TObject* CreateScrollBar(TScrollBarKind AKind) override;
  TObject* CreateSizeGrip() override;
  // Leaves the windows alone while the owner is being destroyed and the grip is still its child.
  void DestroyScrollBars() override;
  void InitScrollBars() override;
  bool IsInternalControl(TControl* AControl) override;
  void SetInternalControlsBounds() override;
  void UpdateInternalControlsState() override;
  void Invalidate() override;

  // The cast is unchecked, so the class the owner names for its bars must derive from
  // TgxControlScrollBar. A null field stays null.
  TgxControlScrollBar* HScrollBarControl() const { return static_cast<TgxControlScrollBar*>(FHScrollBar); }
  TgxControlScrollBar* VScrollBarControl() const { return static_cast<TgxControlScrollBar*>(FVScrollBar); }
  // The same rule as for the bars: the owner's grip class must derive from TgxSizeGrip.
  TgxSizeGrip* SizeGrip() const { return static_cast<TgxSizeGrip*>(FSizeGrip); }

 private:
  // The horizontal bar, the vertical bar and the grip, each when it is shown.
  template <class F> void ForEachVisible(F&& Proc);
};
