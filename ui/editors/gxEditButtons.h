// Edit buttons: the settings of an editor's buttons (ellipsis, drop-down arrow, glyph, caption) and their
// collection owned by the edit properties, the link of a button to an action, the per-paint state of a
// button that the view data fills and the view info paints, and the hot-track fading of a button on the
// process's fader.
#pragma once

#include <functional>

#include "platform/forms/ActnList.h"
#include "platform/forms/Graphics.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/Strings.h"
#include "ui/foundation/basecontrol/kxFading.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/skins/gxLookAndFeelPainters.h"

class TCustomImageList;
class TgxCustomEdit;
class TgxCustomEditProperties;
class TgxCustomEditViewData;
class TgxCustomEditViewInfo;
class TgxEditButtonViewInfo;

enum TgxEditButtonKind { bkEllipsis, bkDown, bkGlyph, bkText };
enum TgxEditButtonState { ebsDisabled, ebsNormal, ebsPressed, ebsSelected };
enum TgxEditButtonStyle { btsDefault, bts3D, btsFlat, btsSimple, btsHotFlat, btsUltraFlat, btsOffice11 };

// The painter's button state of an edit button state (selected is hot).
TgxButtonState EditButtonStateToButtonState(TgxEditButtonState AState);

// What the owner of an editor's view offers to a button that fades when the view has no editor.
class IgxEditOwner {
 public:
  virtual ~IgxEditOwner() = default;
  // A view data for recomputing a button; AIsViewDataCreated: the caller frees it.
  virtual TgxCustomEditViewData* GetViewData(bool& AIsViewDataCreated) = 0;
  // Invalidates R of the owner's window.
  virtual void Invalidate(const TRect& R, bool AEraseBackground = true) = 0;
};

class TgxEditButtonActionLink;
class TgxCustomEditButtons;

// ---------------------------------------------------------------------------------------------------
// Buttons

class TgxCustomEditButton : public TCollectionItem {
  KX_CLASS(TgxCustomEditButton, TCollectionItem)
 public:
  void Create(TCollection* Collection) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  virtual void FreeNotification(TComponent* Sender);
  virtual TBasicAction* GetAction() const;
  virtual TClass GetActionLinkClass() const;
  virtual void InitiateAction();

  TBasicAction* Action() const { return GetAction(); }
  void SetAction(TBasicAction* Value);
  TgxEditButtonActionLink* ActionLink() const { return FActionLink; }
  const String& Caption() const { return FCaption; }
  // Also rebuilds the visible caption (the accelerator marks removed).
  void SetCaption(const String& Value);
  TAlignment ContentAlignment() const { return FContentAlignment; }
  void SetContentAlignment(TAlignment Value);
  // At most one default button per collection: setting one clears the others.
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // Made on first read.
  TBitmap* Glyph();
  // nil frees the bitmap; another bitmap is copied into the button's own.
  void SetGlyph(TBitmap* Value);
  bool HasGlyph() const;
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  TgxEditButtonKind Kind() const { return FKind; }
  void SetKind(TgxEditButtonKind Value);
  bool LeftAlignment() const { return FLeftAlignment; }
  void SetLeftAlignment(bool Value);
  bool Stretchable() const { return FStretchable; }
  void SetStretchable(bool Value);
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value);
  TColor TextColor() const { return FTextColor; }
  void SetTextColor(TColor Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  const String& VisibleCaption() const { return FVisibleCaption; }
  // 0 is the default width; a negative width is taken as 0.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);

  // Filed only while the value is not the linked action's.
  bool IsCaptionStored() const;
  bool IsEnabledStored() const;
  bool IsHintStored() const;
  bool IsImageIndexStored() const;
  bool IsVisibleStored() const;
  bool IsTagStored() const { return FTag != 0; }

 protected:
  friend class TgxEditButtonActionLink;
  friend class TgxCustomEditButtons;
  virtual void ActionChange(TObject* Sender, bool ACheckDefaults);
  void DoActionChange(TObject* Sender);
  void GlyphChanged(TObject* Sender);
  TgxCustomEditButtons* Buttons() const;

  TgxEditButtonActionLink* FActionLink = nullptr;
  String FCaption;
  TAlignment FContentAlignment = taCenter;
  bool FDefault = false;
  bool FEnabled = true;
  TBitmap* FGlyph = nullptr;
  String FHint;
  Integer FImageIndex = -1;
  TgxEditButtonKind FKind = bkDown;
  bool FLeftAlignment = false;
  bool FStretchable = true;
  Integer FTag = 0;
  TColor FTextColor = clBtnText;
  bool FVisible = true;
  String FVisibleCaption;
  Integer FWidth = 0;
};

class TgxEditButton : public TgxCustomEditButton {
  KX_CLASS(TgxEditButton, TgxCustomEditButton)
  KX_PUBLISHED(TgxEditButton)
};

class TgxCustomEditButtons : public TCollection {
  KX_CLASS(TgxCustomEditButtons, TCollection)
 public:
  // AButtonClass nil: the collection's own button class.
  virtual void Create(TPersistent* AOwner, TClass AButtonClass);
  void Destroy() override;

  virtual TClass GetButtonClass() const;
  virtual void InitiateActions();
  Integer GetVisibleCount() const;

  TgxCustomEditButton* Items(Integer Index) const {
    return static_cast<TgxCustomEditButton*>(GetItem(Index));
  }
  // Made on first use: only buttons with actions need it.
  TgxFreeNotificator* FreeNotificator();
  TNotifyEvent OnChange;

 protected:
  friend class TgxCustomEditButton;
  virtual void DoFreeNotification(TComponent* Sender);
  TPersistent* GetOwner() const override { return FOwner; }
  void Update(TCollectionItem* Item) override;

 private:
  TgxFreeNotificator* FFreeNotificator = nullptr;
  TPersistent* FOwner = nullptr;
};

class TgxEditButtons : public TgxCustomEditButtons {
  KX_CLASS(TgxEditButtons, TgxCustomEditButtons)
 public:
  TClass GetButtonClass() const override;
  TgxEditButton* Add() { return static_cast<TgxEditButton*>(TCollection::Add()); }
  TgxEditButton* Items(Integer Index) const { return static_cast<TgxEditButton*>(GetItem(Index)); }
};

// ---------------------------------------------------------------------------------------------------
// Action link

class TgxEditButtonActionLink : public TActionLink {
  KX_CLASS(TgxEditButtonActionLink, TActionLink)
 public:
  // Lets the action adjust the hint; adds the action's shortcut when the application shows shortcuts
  // in hints.
  virtual void PrepareHint(String& AHint);
  TgxCustomEditButton* Client() const { return FClient; }

  bool IsCaptionLinked() override;
  bool IsEnabledLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsVisibleLinked() override;
  void SetCaption(const String& Value) override;
  void SetEnabled(bool Value) override;
  void SetHint(const String& Value) override;
  void SetImageIndex(Integer Value) override;
  void SetVisible(bool Value) override;

 protected:
  void AssignClient(TObject* AClient) override;

 private:
  TgxCustomEditButton* FClient = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Per-paint state of a button

struct TgxEditButtonViewInfoData {
  TgxEditButtonActionLink* ActionLink = nullptr;
  TColor BackgroundColor = clDefault;
  String Caption;
  TAlignment ContentAlignment = taCenter;
  bool Default = false;
  bool Gradient = false;
  String Hint;
  bool IsInplace = false;
  TgxEditButtonKind Kind = bkDown;
  bool LeftAlignment = false;
  bool Leftmost = false;
  bool NativeStyle = false;
  bool Rightmost = false;
  TgxEditButtonState State = ebsNormal;
  TgxEditButtonStyle Style = btsDefault;
  TColor TextColor = clBtnText;
  bool Transparent = false;
  String VisibleCaption;
  bool BackgroundPartiallyTransparent = false;
  bool ComboBoxStyle = false;
  Integer NativePart = 0;
  Integer NativeState = 0;
  bool UseSkins = false;
};

class TgxEditButtonFadingHelper;

class TgxEditButtonViewInfo : public TPersistent {
  KX_CLASS(TgxEditButtonViewInfo, TPersistent)
 public:
  virtual void Create();
  void AfterConstruction() override;
  void Destroy() override;
  // NativeState, BackgroundColor, Bounds, Style and State.
  void Assign(TPersistent* Source) override;

  virtual TgxEditButtonFadingHelper* CreateFadingHelper();
  // Empty when nothing drawn differs from AOld; otherwise the bounds.
  virtual HRGN GetUpdateRegion(TgxEditButtonViewInfo* AOld);
  // Redraws the bounds moved by AOffset when the look changed or the button fades.
  virtual bool Repaint(TWinControl* AControl, TgxEditButtonViewInfo* AOld, const TPoint& AOffset);

  // Whether the drawn look differs from AOld's.
  bool LookDiffers(const TgxEditButtonViewInfo* AOld) const;

  TRect Bounds{};
  Integer ButtonIndex = -1;
  Integer ButtonVisibleIndex = -1;
  TgxEditButtonViewInfoData Data;
  TgxCustomEditViewInfo* EditViewInfo = nullptr;
  TgxEditButtonFadingHelper* FadingHelper = nullptr;
  TBitmap* Glyph = nullptr;
  bool HasBackground = false;
  Integer ImageIndex = -1;
  TCustomImageList* Images = nullptr;
  bool Stretchable = true;
  TRect VisibleBounds{};
  Integer Width = 0;
};

// ---------------------------------------------------------------------------------------------------
// Fading

class TgxCustomEditFadingHelper : public TkxFadingObjectHelper {
  KX_ABSTRACT_CLASS(TgxCustomEditFadingHelper, TkxFadingObjectHelper)
 public:
  bool CanFade() override;
  void DrawFadeImage() override;
  virtual TgxCustomEditViewInfo* GetEditViewInfo() = 0;
  virtual void Invalidate() = 0;
};

class TgxEditButtonFadingHelper : public TgxCustomEditFadingHelper {
  KX_CLASS(TgxEditButtonFadingHelper, TgxCustomEditFadingHelper)
 public:
  virtual void Create(TgxEditButtonViewInfo* AViewInfo);

  bool CanFade() override;
  void GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) override;
  TgxCustomEditViewInfo* GetEditViewInfo() override;
  void Invalidate() override;

  // Starts a fade when the button's state changed since the last call.
  virtual void UpdateState();
  virtual void DrawButton(TgxCanvas* ACanvas);
  virtual TRect GetButtonRect();
  virtual TgxBitmap* PrepareFadingImage(TgxEditButtonState AState);

  TgxEditButtonState State() const { return FState; }
  TgxEditButtonViewInfo* ViewInfo() const { return FViewInfo; }

 protected:
  // Whether the view has an editor, or an owner object that serves it through IgxEditOwner.
  bool HasEditOwner();
  // A view data from the editor or the owner object; AIsViewDataCreated: the caller frees it.
  TgxCustomEditViewData* GetOwnerViewData(bool& AIsViewDataCreated);

 private:
  TgxEditButtonState FState = ebsNormal;
  TgxEditButtonViewInfo* FViewInfo = nullptr;
};
