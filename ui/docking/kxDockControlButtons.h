// Caption buttons: small buttons a dock control draws into its own caption (close, auto-hide, maximize and
// user-defined ones). They are not windows: each has a rectangle in the control's window coordinates and
// gets its mouse events through the control's buttons controller, which tracks the hot and pressed button.
#pragma once

#include <vector>

#include "platform/forms/ImgList.h"
#include "platform/runtime/Collections.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/skins/gxLookAndFeelPainters.h"

class TkxCustomDockControl;
class TkxDockControlPainter;
class TkxDockControlButtonsController;
class TkxDockControlCaptionButton;

// Base of the caption buttons. Draw, Click and HitTest check visibility, enabled state or bounds
// and then rely on the virtual Do and Get methods, so a derived button overrides those and need
// not repeat the checks.
class TkxCustomDockControlButton : public TObject {
  KX_CLASS(TkxCustomDockControlButton, TObject)
 public:
  // Registers itself with the controller; Destroy unregisters.
  virtual void Create(TkxDockControlButtonsController* AController);
  void Destroy() override;

  void Draw(TgxCanvas* ACanvas);
  void Click();
  bool HitTest(const TPoint& pt);

  virtual void DoClick() {}
  virtual void DoDraw(TgxCanvas*) {}
  // Asked afresh at each use and not cached. A button whose answer changes is drawn accordingly at
  // the next paint, but its neighbours move only when the caption is laid out again.
  virtual bool GetEnabled() { return true; }
  virtual bool GetVisible() { return true; }
  virtual void MouseDown(const TPoint&) {}
  // Clicks when the point is inside the bounds. The click may free this button: nothing after it.
  virtual void MouseUp(const TPoint& pt);

  TkxDockControlButtonsController* Controller() const { return FController; }
  TkxCustomDockControl* DockControl() const;
  TkxDockControlPainter* Painter() const;
  const TRect& Bounds() const { return FBounds; }
  // Called by the caption layout for visible buttons. It stores the rectangle and repaints
  // nothing.
  void SetBounds(const TRect& Value) { FBounds = Value; }
  bool Enabled() { return GetEnabled(); }
  TgxButtonState State();
  bool Visible() { return GetVisible(); }

 protected:
  bool IsCaptionActive() const;
  TRect FBounds;
  // Null until Create. DockControl, Painter and State use it unchecked, so they need a created
  // button.
  TkxDockControlButtonsController* FController = nullptr;
};

// Keeps one dock control's buttons and their mouse state. Buttons enter and leave the list by
// themselves, in Create and Destroy, so code that makes one need not store it.
class TkxDockControlButtonsController : public TObject {
  KX_CLASS(TkxDockControlButtonsController, TObject)
 public:
  virtual void Create(TkxCustomDockControl* ADockControl);
  // Buttons still registered are freed with it.
  void Destroy() override;

  void RegisterButton(TkxCustomDockControlButton* AButton);
  // Also forgets the button as hot or pressed one.
  void UnregisterButton(TkxCustomDockControlButton* AButton);
  TkxCustomDockControlButton* HitTest(const TPoint& pt);
  void MouseDown(const TPoint& pt);
  void MouseMove(const TPoint& pt);
  void MouseUp(const TPoint& pt);
  // Clears just the hot button. The pressed one stays, so a release outside the control still ends
  // the press properly.
  void MouseLeave() { SetHotButton(nullptr); }

  TkxCustomDockControl* DockControl() const { return FDockControl; }
  TkxCustomDockControlButton* HotButton() const { return FHotButton; }
  void SetHotButton(TkxCustomDockControlButton* Value);
  TkxCustomDockControlButton* PressedButton() const { return FPressedButton; }
  void SetPressedButton(TkxCustomDockControlButton* Value);
  Integer ButtonsCount() const { return static_cast<Integer>(FButtonsList.size()); }
  // The index is not checked: it must lie between 0 and ButtonsCount() - 1.
  TkxCustomDockControlButton* Buttons(Integer AIndex) const {
    return FButtonsList[static_cast<size_t>(AIndex)];
  }

 protected:
  void Changed();

 private:
  std::vector<TkxCustomDockControlButton*> FButtonsList;
  TkxCustomDockControl* FDockControl = nullptr;
  TkxCustomDockControlButton* FHotButton = nullptr;
  // Set from press to release, independently of FHotButton; a button draws as pressed when both
  // point to it.
  TkxCustomDockControlButton* FPressedButton = nullptr;
};

class TkxDockControlCloseButton : public TkxCustomDockControlButton {
  KX_CLASS(TkxDockControlCloseButton, TkxCustomDockControlButton)
 public:
  void DoClick() override;
  void DoDraw(TgxCanvas* ACanvas) override;
  bool GetVisible() override;
};

// Besides the caption option, this button needs a control that can auto-hide, so it may come and
// go as the control is docked elsewhere.
class TkxDockControlHideButton : public TkxCustomDockControlButton {
  KX_CLASS(TkxDockControlHideButton, TkxCustomDockControlButton)
 public:
  void DoClick() override;
  void DoDraw(TgxCanvas* ACanvas) override;
  bool GetVisible() override;
};

class TkxDockControlMaximizeButton : public TkxCustomDockControlButton {
  KX_CLASS(TkxDockControlMaximizeButton, TkxCustomDockControlButton)
 public:
  void DoClick() override;
  void DoDraw(TgxCanvas* ACanvas) override;
  bool GetVisible() override;
};

// ---------------------------------------------------------------------------------------------------
// User-defined buttons

class TkxDockControlCaptionButton : public TCollectionItem {
  KX_CLASS(TkxDockControlCaptionButton, TCollectionItem)
 public:
  void Assign(TPersistent* Source) override;
  // Raises OnClick with the item as sender.
  void DoClick();

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  bool Visible() const { return FVisible; }
  // A change of visibility is a change of the whole collection.
  void SetVisible(bool Value);
  // Assign copies the handler too, so a copied item calls the same one.
  TNotifyEvent OnClick;

 private:
  bool FEnabled = true;
  // -1 stands for no picture.
  Integer FImageIndex = -1;
  bool FVisible = true;
};

class TkxDockControlCaptionButtons : public TOwnedCollection {
  KX_CLASS(TkxDockControlCaptionButtons, TOwnedCollection)
 public:
  TkxDockControlCaptionButton* Items(Integer AIndex) const {
    // The static cast is sound because the owning set creates the collection with this item class.
    return static_cast<TkxDockControlCaptionButton*>(TCollection::Items(AIndex));
  }
  TkxDockControlCaptionButton* Add() { return static_cast<TkxDockControlCaptionButton*>(TCollection::Add()); }
  TNotifyEvent OnChanged;

 protected:
  void Update(TCollectionItem* Item) override;
};

// Joins the user-defined items and their image list into one object with a single OnChanged,
// raised for changes in either.
class TkxDockControlCustomCaptionButtons : public TgxOwnedPersistent {
  KX_CLASS(TkxDockControlCustomCaptionButtons, TgxOwnedPersistent)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;

  TkxDockControlCaptionButtons* Buttons() const { return FButtons; }
  // Copies the items; the passed collection stays with the caller.
  void SetButtons(TkxDockControlCaptionButtons* Value) { FButtons->Assign(Value); }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TNotifyEvent OnChanged;

 protected:
  void DoAssign(TgxOwnedPersistent* Source) override;
  void ChangeHandler(TObject* Sender);
  void DoFreeNotification(TComponent* AComponent);

 private:
  TkxDockControlCaptionButtons* FButtons = nullptr;
  TgxFreeNotificator* FFreeNotifier = nullptr;
  TChangeLink* FImageLink = nullptr;
  // Not owned. FImageLink reports changes of its contents, and FFreeNotifier its destruction.
  TCustomImageList* FImages = nullptr;
};

// The drawn half of a user-defined button: position and mouse state live here, while enabled
// state, visibility, picture index and click handler come from the item.
class TkxDockControlCustomButton : public TkxCustomDockControlButton {
  KX_CLASS(TkxDockControlCustomButton, TkxCustomDockControlButton)
 public:
  using TkxCustomDockControlButton::Create;
  virtual void Create(TkxDockControlButtonsController* AController, TkxDockControlCaptionButton* AButton);
  void DoClick() override;
  void DoDraw(TgxCanvas* ACanvas) override;
  bool GetEnabled() override;
  bool GetVisible() override;
  TkxDockControlCaptionButton* Button() const { return FButton; }
  TCustomImageList* Images() const;

 private:
  // Not owned and used unchecked, so the item must outlive this button; when items are removed,
  // the buttons have to be rebuilt.
  TkxDockControlCaptionButton* FButton = nullptr;
};
