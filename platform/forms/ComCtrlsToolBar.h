// The tool bar and its buttons, drawn by themselves in the classic look.
//
// A tool bar (TToolBar) lays out its visible buttons in one row, left to right in the order they were
// put on it: every button ButtonWidth x ButtonHeight (grown to fit image and caption when ShowCaptions
// is on), separators and dividers as wide as they are. A button (TToolButton) shows the image of its
// ImageIndex from the bar's Images, below it the caption when the bar shows captions; linked to an
// action it takes the action's caption, hint, image, enabled and checked state, and a click runs it.
// A flat bar draws a button's edge only while the mouse is over it (hot) or it is pressed or down; a
// plain bar raises every button.
#pragma once

#include <vector>

#include "platform/forms/Controls.h"

class TChangeLink;
class TCustomImageList;
class TToolBar;

// tbsCheck stays down after a click until clicked again; tbsSeparator leaves a gap (with an etched line
// on a flat bar), tbsDivider a gap with the line on any bar.
enum TToolButtonStyle { tbsButton, tbsCheck, tbsSeparator, tbsDivider };

class TToolButton;

// A button shows the action's Checked as Down and its ImageIndex, as long as it still shows the
// action's values.
class TToolButtonActionLink : public TControlActionLink {
  KX_CLASS(TToolButtonActionLink, TControlActionLink)
 public:
  bool IsCheckedLinked() override;
  bool IsImageIndexLinked() override;
  void SetChecked(bool Value) override;
  void SetImageIndex(Integer Value) override;
};

class TToolButton : public TGraphicControl {
  KX_CLASS(TToolButton, TGraphicControl)
  KX_PUBLISHED(TToolButton)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  // A check button without an action flips Down; an action decides Checked (and so Down) itself.
  void Click() override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

  bool Down() const { return FDown; }
  void SetDown(bool Value);
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex Value);
  TToolButtonStyle Style() const { return FStyle; }
  // A button made a separator or divider (not while read from a form) becomes 8 pixels wide.
  void SetStyle(TToolButtonStyle Value);
  // The bar the button is on, or nil.
  TToolBar* ToolBar() const;
  // Whether the mouse is over the button (what a flat bar shows).
  bool Hot() const { return FHot; }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void ActionChange(TObject* Sender, bool CheckDefaults) override;
  TClass GetActionLinkClass() override { return TToolButtonActionLink::StaticClass(); }
  void CMVisibleChanged(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);

 private:
  friend class TToolButtonActionLink;
  friend class TToolBar;
  bool IsSpacer() const { return FStyle == tbsSeparator || FStyle == tbsDivider; }
  bool IsDownStored() const;
  bool IsImageIndexStored() const;
  void Rearrange();
  void SetHot(bool Value);
  void SetPressed(bool Value);
  bool FDown = false;
  TImageIndex FImageIndex = -1;
  TToolButtonStyle FStyle = tbsButton;
  bool FHot = false;
  bool FTracking = false; // the left button went down on it and is not up yet
  bool FPressed = false;  // tracking with the mouse inside
};

class TToolBar : public TCustomControl {
  KX_CLASS(TToolBar, TCustomControl)
  KX_PUBLISHED(TToolBar)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }
  TToolButton* Buttons(Integer Index) const;
  Integer ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(Integer Value);
  Integer ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(Integer Value);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void ChangeScale(Integer M, Integer D) override;
  void Paint() override;
  void CMControlChange(TMessage& Message);
  void CMFontChanged(TMessage& Message);

 private:
  friend class TToolButton;
  // Places the visible buttons; a button moved meanwhile does not ask again.
  void ArrangeButtons();
  // The size of every button that is not a separator or divider.
  TPoint ButtonSize();
  void ImageListChange(TObject* Sender);

  std::vector<TToolButton*> FButtons;
  Integer FButtonWidth = 23;
  Integer FButtonHeight = 22;
  bool FShowCaptions = false;
  bool FFlat = false;
  bool FArranging = false;
  TCustomImageList* FImages = nullptr;
  TChangeLink* FImageChangeLink = nullptr;
};
