// The button: a platform button window switched to owner drawing, its face drawn by the look-and-feel
// painters. Five kinds (plain, drop-down, split, command link, Office-style drop-down), a speed-button
// mode with exclusive groups, per-state colours, a glyph or an image-list image, a drop-down menu.
//
// gxButton.cpp: the control, its options, colours, state machine, menus and speed-button groups.
// gxButtonPaint.cpp: the view info, the layout calculators, the painter, the glyph and the glyph cache.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/forms/Buttons.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "ui/foundation/basecontrol/kxFading.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/gxImageList.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeels.h"

class TgxCustomButton;
class TgxButtonViewInfo;

enum TgxButtonKind { gxbkStandard, gxbkDropDown, gxbkDropDownButton, gxbkCommandLink, gxbkOfficeDropDown };
enum TgxButtonPaintStyle { bpsDefault, bpsCaption, bpsGlyph };
enum TgxButtonInternalStateItem {
  bisDown,
  bisHot,
  bisPressed,
  bisMenuButtonPressed,
  bisMenuVisible,
  bisAccelExecute
};
using TgxButtonInternalState = TSet<TgxButtonInternalStateItem, 6>;
enum TgxButtonAssignedColor {
  gxbcDefault,
  gxbcDefaultText,
  gxbcDisabled,
  gxbcDisabledText,
  gxbcHot,
  gxbcHotText,
  gxbcNormal,
  gxbcNormalText,
  gxbcPressed,
  gxbcPressedText
};
using TgxButtonAssignedColors = TSet<TgxButtonAssignedColor, 10>;
// The states a glyph bitmap holds side by side.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// The button's own messages: open the drop-down menu, the menu closed, a group member went down.
constexpr UINT CM_DROPDOWNPOPUPMENU = 32920;
constexpr UINT CM_CLOSEUPPOPUPMENU = 32921;

class TgxButtonCustomPersistent : public TPersistent {
  KX_CLASS(TgxButtonCustomPersistent, TPersistent)
 public:
  virtual void Create(TgxCustomButton* AOwner);
  TgxCustomButton* Button() const { return FButton; }

 protected:
  TPersistent* GetOwner() const override;
  TgxCustomButton* FButton = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Per-state colours

class TgxButtonColors : public TgxButtonCustomPersistent {
  KX_CLASS(TgxButtonColors, TgxButtonCustomPersistent)
  KX_PUBLISHED(TgxButtonColors)
 public:
  void Create(TgxCustomButton* AOwner) override;
  void Assign(TPersistent* Source) override;
  TColor Color(TgxButtonAssignedColor AIndex) const { return FColors[AIndex]; }
  // clNone and clDefault reset the colour; the button repaints.
  void SetColor(TgxButtonAssignedColor AIndex, TColor Value);
  TgxButtonAssignedColors AssignedColors() const { return FAssignedColors; }
  // Only at design time: colours outside the set are reset, unset colours leave it.
  void SetAssignedColors(TgxButtonAssignedColors Value);
  // The face and text colours of a state: its own when assigned, else Normal's, and Default's for Normal.
  TColor GetColorByState(TgxButtonState AState) const;
  TColor GetTextColorByState(TgxButtonState AState) const;

 private:
  // One colour entry as a property, filed only when assigned.
  template <TgxButtonAssignedColor I> TColor ColorAt() const { return FColors[I]; }
  template <TgxButtonAssignedColor I> void SetColorAt(TColor Value) { SetColor(I, Value); }
  template <TgxButtonAssignedColor I> bool IsColorAssigned() const { return FAssignedColors.Contains(I); }
  TColor ColorOf(TgxButtonState AState, bool AText) const;
  TgxButtonAssignedColors FAssignedColors;
  std::array<TColor, 10> FColors{clDefault, clDefault, clDefault, clDefault, clDefault,
                                 clDefault, clDefault, clDefault, clDefault, clDefault};
};

// ---------------------------------------------------------------------------------------------------
// Speed-button and image options

class TgxSpeedButtonOptions : public TgxButtonCustomPersistent {
  KX_CLASS(TgxSpeedButtonOptions, TgxButtonCustomPersistent)
  KX_PUBLISHED(TgxSpeedButtonOptions)
 public:
  void Assign(TPersistent* Source) override;
  bool Active() const;
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  bool CanBeFocused() const { return FCanBeFocused; }
  void SetCanBeFocused(bool Value);
  bool Down() const;
  void SetDown(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  void BeginUpdate() { ++FLockCount; }
  void EndUpdate() { --FLockCount; }
  bool Locked() const { return FLockCount > 0; }
  // Not filed while the button's action supplies them.
  bool IsDownStored() const;
  bool IsGroupIndexStored() const;

 private:
  friend class TgxCustomButton;
  void Changed(bool AUpdateGroup);
  bool FAllowAllUp = false;
  bool FCanBeFocused = true;
  Integer FGroupIndex = 0;
  bool FFlat = false;
  Integer FLockCount = 0;
  bool FTransparent = false;
};

class TgxButtonImageOptions : public TgxButtonCustomPersistent {
  KX_CLASS(TgxButtonImageOptions, TgxButtonCustomPersistent)
  KX_PUBLISHED(TgxButtonImageOptions)
 public:
  void Assign(TPersistent* Source) override;
  TBitmap* Glyph() const;
  void SetGlyph(TBitmap* Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  // -1: automatic; values below -1 are ignored.
  Integer Margin() const { return FMargin; }
  void SetMargin(Integer Value);
  Integer NumGlyphs() const;
  void SetNumGlyphs(Integer Value);
  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer Value);
  // Not filed while the button's action supplies it.
  bool IsImageIndexStored() const;
  bool HasGlyph() const;

 private:
  friend class TgxCustomButton;
  void Changed();
  Integer FImageIndex = -1;
  TCustomImageList* FImages = nullptr;
  TButtonLayout FLayout = blGlyphLeft;
  Integer FMargin = -1;
  Integer FSpacing = 4;
};

// ---------------------------------------------------------------------------------------------------
// Glyphs: per-state images kept in image lists of one size shared by every button.

class TgxGlyphList : public TgxImageList {
  KX_CLASS(TgxGlyphList, TgxImageList)
 public:
  // Takes the first free slot (the list grows only when none is free) and returns it.
  Integer AddGlyph(TBitmap* AImage, TBitmap* AMask);
  void DeleteGlyph(Integer AIndex);
  Integer UsedCount() const { return FCount; }

 private:
  std::vector<bool> FUsed;
  Integer FCount = 0;
};

class TgxGlyphCache : public TObject {
  KX_CLASS(TgxGlyphCache, TObject)
 public:
  void Destroy() override;
  // The list of that size, newest first; made when missing.
  TgxGlyphList* GetList(Integer AWidth, Integer AHeight);
  // Frees the list when it no longer holds images.
  void ReturnList(TgxGlyphList* AList);
  Integer ListCount() const { return static_cast<Integer>(FGlyphLists.size()); }

 private:
  std::vector<TgxGlyphList*> FGlyphLists;
};

// The process-wide cache while any glyph object lives; nil otherwise.
TgxGlyphCache* GlyphCache();

class TgxButtonGlyph : public TObject {
  KX_CLASS(TgxButtonGlyph, TObject)
 public:
  virtual void Create(TgxCustomButton* AButton);
  void Destroy() override;
  virtual void DrawButtonGlyph(TgxCanvas* ACanvas, const TPoint& P, TgxButtonState AState);

  TBitmap* Glyph() const { return FGlyph; }
  // NumGlyphs follows the bitmap: width div height when that is a whole number below 5, else 1.
  void SetGlyph(TBitmap* Value);
  Integer NumGlyphs() const { return FNumGlyphs; }
  // 1 .. 4.
  void SetNumGlyphs(Integer Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  bool IsImageAssigned() const;
  TSize GetImageSize() const;
  // The glyph state a button state shows.
  TButtonState GetStandardButtonState(TgxButtonState AState) const;
  // The glyph-list index of a state's image, built on first use; -1 without an image.
  Integer CreateButtonGlyph(TButtonState AState);
  TgxGlyphList* GlyphList() const { return FGlyphList; }
  // Frees the built images.
  void Invalidate();
  TNotifyEvent OnChange;

 private:
  void GlyphChanged(TObject* Sender);
  TgxCustomButton* FButton = nullptr;
  TBitmap* FGlyph = nullptr;
  TgxGlyphList* FGlyphList = nullptr;
  TChangeLink* FImageChangeLink = nullptr;
  Integer FImageIndex = -1;
  TCustomImageList* FImages = nullptr;
  std::array<Integer, 4> FIndexs{-1, -1, -1, -1};
  Integer FNumGlyphs = 1;
};

// ---------------------------------------------------------------------------------------------------
// Painting

class TgxButtonPainter : public TgxButtonCustomPersistent {
  KX_CLASS(TgxButtonPainter, TgxButtonCustomPersistent)
 public:
  virtual void DrawButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, TColor AColor,
                          TgxButtonPart APart);
  virtual void DrawDropDownArrow(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual void DrawFocusRect(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawParentBackground(TgxCanvas* ACanvas, const TRect& R);
  virtual Integer GetDropDownArrowSize();
  virtual Integer GetDropDownButtonSize();
  virtual void DrawText(TgxCanvas* ACanvas, const String& AText, TRect R, UINT AFlags);
  virtual void DrawText(TgxCanvas* ACanvas, const String& AText, UINT AFlags, TgxButtonState AState,
                        const TRect& R);
  virtual TColor GetDescriptionTextColor(TgxButtonState AState, TColor ADefault);
  virtual Integer GetPressedTextShift();
  virtual TColor GetTextColor(TgxButtonState AState, TColor ADefault);
  virtual void DrawCommandLinkButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                     TColor AColor);
  virtual TSize GetCommandLinkGlyphSize();
  virtual TRect GetCommandLinkMargins();
  virtual void DrawSpeedButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, TColor AColor,
                               TgxButtonPart APart);

  TgxCustomLookAndFeelPainter* LookAndFeelPainter() const;
  TgxLookAndFeelStyle LookAndFeelStyle() const;
};

class TgxButtonCustomLayoutCalculator : public TObject {
  KX_CLASS(TgxButtonCustomLayoutCalculator, TObject)
 public:
  virtual void Create(TgxButtonViewInfo* AViewInfo);
  virtual void Calculate() {}
  TgxButtonImageOptions* OptionsImage() const;
  TgxButtonPainter* Painter() const;
  TgxButtonViewInfo* ViewInfo() const { return FViewInfo; }

 protected:
  TgxButtonViewInfo* FViewInfo = nullptr;
};

class TgxButtonCommandLinkLayoutCalculator : public TgxButtonCustomLayoutCalculator {
  KX_CLASS(TgxButtonCommandLinkLayoutCalculator, TgxButtonCustomLayoutCalculator)
 public:
  void Calculate() override;
  virtual void CalculateLayout(const TRect& AContentRect, Integer AMargin, Integer ASpacing);
};

class TgxButtonStandardLayoutCalculator : public TgxButtonCustomLayoutCalculator {
  KX_CLASS(TgxButtonStandardLayoutCalculator, TgxButtonCustomLayoutCalculator)
 public:
  void Calculate() override;
  virtual void CalculateDropDownArrowRect();
  virtual void CalculateGlyphPosition(const TRect& R);
  virtual void CalculateLayout(TRect R);
  virtual void CalculateMargins(const TRect& R, Integer& AMargin, Integer& ASpacing);
  virtual void CalculateTextAreaBounds(const TRect& R, TRect& ATextR);
  virtual void CalculateTextAreaLayout(const TRect& ATextR);
  virtual void CalculateTextAreaSize(const TRect& R);
  virtual TRect GetTextOffsets();

  Integer Margin() const { return FMargin; }
  Integer Spacing() const { return FSpacing; }
  const TSize& TextAreaSize() const { return FTextAreaSize; }

 protected:
  Integer FMargin = -1;
  Integer FSpacing = 4;
  TSize FTextAreaSize;
};

class TgxButtonOfficeDropDownLayoutCalculator : public TgxButtonStandardLayoutCalculator {
  KX_CLASS(TgxButtonOfficeDropDownLayoutCalculator, TgxButtonStandardLayoutCalculator)
 public:
  void CalculateDropDownArrowRect() override;
  void CalculateLayout(TRect R) override;
  void CalculateTextAreaLayout(const TRect& ATextR) override;
  void CalculateTextAreaSize(const TRect& R) override;
  TRect GetTextOffsets() override;

 protected:
  TSize FCaptionSize;
  TSize FDescriptionSize;
};

class TgxButtonViewInfo : public TgxButtonCustomPersistent {
  KX_CLASS(TgxButtonViewInfo, TgxButtonCustomPersistent)
 public:
  void Create(TgxCustomButton* AOwner) override;
  void Destroy() override;

  virtual void CalculateButtonParts();
  virtual void CalculateContentLayout();
  virtual bool CanDrawCaption();
  virtual bool CanDrawGlyph();
  virtual TgxButtonCustomLayoutCalculator* CreateLayoutCalculator(TgxButtonKind AKind);
  virtual TgxButtonPainter* CreatePainter();
  virtual void CheckLayout(TButtonLayout& ALayout);
  virtual void DrawContent(TgxCanvas* ACanvas);
  virtual void InitializeFont();
  virtual UINT GetCaptionDrawTextFlags();
  virtual UINT GetDescriptionDrawTextFlags();
  virtual void Calculate(const TRect& ABounds);
  virtual void Draw(TgxCanvas* ACanvas);
  virtual void DrawBackground(TgxCanvas* ACanvas);
  virtual TRect GetContentRect(TgxButtonState AState);

  TgxButtonPainter* Painter() const { return FPainter; }
  TFont* Font() const { return FFont; }
  TFont* DescriptionFont() const { return FDescriptionFont; }
  TColor Color() const { return FColor; }
  TButtonLayout Layout() const { return FLayout; }
  TgxButtonState State() const { return FState; }
  void SetState(TgxButtonState Value) { FState = Value; }
  // The state the split part shows.
  TgxButtonState DropDownState();
  TSize GlyphSize();

  TRect FBounds;
  TRect FButtonRect;
  TRect FCaptionRect;
  TRect FDescriptionRect;
  TRect FDropDownArrowRect;
  TRect FDropDownButtonRect;
  TPoint FGlyphPos;

 protected:
  TColor FColor = clDefault;
  TFont* FDescriptionFont = nullptr;
  TFont* FFont = nullptr;
  TButtonLayout FLayout = blGlyphLeft;
  TgxButtonPainter* FPainter = nullptr;
  TgxButtonState FState = gxbsNormal;
};

// ---------------------------------------------------------------------------------------------------
// The control

using TgxButtonDropDownMenuPopupEvent =
    TNamedEvent<void(TObject* Sender, TPopupMenu*& APopupMenu, bool& AHandled)>;
using TgxButtonDropDownMenuPopupExEvent =
    TNamedEvent<void(TObject* Sender, TComponent*& APopupMenu, bool& AHandled)>;
using TgxButtonGetDrawParamsEvent =
    TNamedEvent<void(TgxCustomButton* Sender, TgxButtonState AState, TColor& AColor, TFont* AFont)>;
using TgxButtonCustomDrawEvent =
    TNamedEvent<void(TObject* Sender, TgxCanvas* ACanvas, TgxButtonViewInfo* AViewInfo, bool& AHandled)>;

// The link of a button to an action: the action's Checked puts the button down or up, its GroupIndex and
// ImageIndex become the button's while they are the action's.
class TgxButtonActionLink : public TControlActionLink {
  KX_CLASS(TgxButtonActionLink, TControlActionLink)
 public:
  void Destroy() override;
  bool IsCheckedLinked() override;
  bool IsGroupIndexLinked();
  bool IsImageIndexLinked() override;
  void SetChecked(bool Value) override;
  void SetGroupIndex(Integer Value) override;
  void SetImageIndex(Integer Value) override;

 protected:
  TgxCustomButton* Button() const;
};

class TgxCustomButton : public TButton, public IkxFadingObject {
  KX_CLASS(TgxCustomButton, TButton)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  virtual TgxButtonImageOptions* CreateOptionsImage();
  virtual TgxButtonViewInfo* CreateViewInfo();
  virtual void DoGetDrawParams(TgxButtonState AState, TColor& AColor, TFont* AFont);
  virtual bool DoDropDownMenuPopup(TComponent*& APopupMenu);
  virtual bool DoOnDropDownMenuPopup(TPopupMenu*& APopupMenu);
  virtual bool DoOnDropDownMenuPopupEx(TComponent*& APopupMenu);
  virtual bool GetAllowSpeedButtonOptions();
  virtual TClass GetGlyphClass();
  virtual bool StandardButton() { return false; }
  virtual TSize GetOptimalSize();
  // Shows the context menu at the screen point; whether a menu was shown.
  virtual bool DoShowPopupMenu(TComponent* AMenu, Integer X, Integer Y);

  // --- hot-tracking fades (native and skin painters)
  bool CanFade() override;
  void DrawFadeImage() override { Invalidate(); }
  void GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) override;

  void Click() override;
  bool CanFocus() override;

  // --- state
  TgxButtonInternalState InternalState() const { return FInternalState; }
  void SetInternalState(TgxButtonInternalState Value);
  TgxButtonState GetButtonState();
  bool CanHotTrack();
  bool CanBeFocused();
  Integer GroupIndex();
  bool SpeedButtonMode();
  bool NeedDrawParts();
  bool Down() const { return FInternalState.Contains(bisDown); }
  void SetDown(bool Value);
  TRect GetMenuButtonBounds();
  TgxCustomLookAndFeelPainter* GetButtonPainter();
  bool IsPaintDefault() const { return FIsPaintDefault; }
  bool IsPaintPressed() const { return FIsPaintPressed; }

  // --- properties
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) override;
  TgxButtonColors* Colors() const { return FColors; }
  void SetColors(TgxButtonColors* Value) { FColors->Assign(Value); }
  const String& Description() const { return FDescription; }
  void SetDescription(const String& Value);
  TComponent* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TComponent* Value);
  TgxButtonGlyph* ButtonGlyph() const { return FGlyph; }
  TgxButtonKind Kind() const { return FKind; }
  void SetKind(TgxButtonKind Value);
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  void SetLookAndFeel(TgxLookAndFeel* Value) { FLookAndFeel->Assign(Value); }
  TgxButtonImageOptions* OptionsImage() const { return FOptionsImage; }
  // The link to the button's action, if any.
  TgxButtonActionLink* ButtonActionLink() const { return dynamic_cast<TgxButtonActionLink*>(ActionLink()); }
  TgxButtonPaintStyle PaintStyle() const { return FPaintStyle; }
  void SetPaintStyle(TgxButtonPaintStyle Value);
  TPopupAlignment PopupAlignment() const { return FPopupAlignment; }
  void SetPopupAlignment(TPopupAlignment Value) { FPopupAlignment = Value; }
  bool ShowFocusRect() const { return FShowFocusRect; }
  void SetShowFocusRect(bool Value);
  TgxSpeedButtonOptions* SpeedButtonOptions() const { return FSpeedButtonOptions; }
  // The context menu: any popup-menu component, else none.
  TComponent* PopupMenuComponent() const { return FPopupMenu; }
  void SetPopupMenuComponent(TComponent* Value);
  void SetPopupMenu(TPopupMenu* Value) override { SetPopupMenuComponent(Value); }
  // The glyph shows OptionsImage's image list and index.
  void UpdateImageInfo();
  bool UseSystemPaint() const { return FUseSystemPaint; }
  void SetUseSystemPaint(bool Value) { FUseSystemPaint = Value; }
  TgxButtonViewInfo* ViewInfo() const { return FViewInfo; }
  TgxCanvas* gxCanvas() const { return FCanvas; }

  TgxButtonDropDownMenuPopupEvent OnDropDownMenuPopup;
  TgxButtonDropDownMenuPopupExEvent OnDropDownMenuPopupEx;
  TgxButtonGetDrawParamsEvent OnGetDrawParams;
  TgxButtonCustomDrawEvent OnCustomDraw;

  // Puts every other down member of the group up.
  void UpdateGroup();
  void DoDropDownMenu();
  // Draws the face onto a canvas of the client size (the owner-draw step, also for pictures).
  void Draw(TgxCanvas* ACanvas);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;
  void WndProc(TMessage& Message) override;
  bool GetChecked() override { return Down(); }
  void SetChecked(bool Value) override { SetDown(Value); }
  TPopupMenu* GetPopupMenu() override;
  TClass GetActionLinkClass() override { return TgxButtonActionLink::StaticClass(); }
  void ActionChange(TObject* Sender, bool CheckDefaults) override;
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  void DblClick() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseEnter() override;
  void MouseLeave() override;

  void CNDrawItem(TMessage& Message);
  void CNCommand(TMessage& Message);
  void CNMeasureItem(TMessage& Message);
  void CMDialogChar(TMessage& Message);
  void CMButtonPressed(TMessage& Message);
  void CMDropDownPopupMenu(TMessage& Message);
  void CMCloseUpPopupMenu(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void BMSetStyle(TMessage& Message);
  void BCMSetNote(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMCaptureChanged(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  void WMContextMenu(TMessage& Message);
  // A shortcut of the context menu is the menu's, not the button's.
  void CNKeyDown(TMessage& Message);
  void CNSysKeyDown(TMessage& Message);

  // Fades in when the state turns hot from normal or default, out on the way back; stops otherwise.
  void CheckStartFading(TgxButtonState APrevious, TgxButtonState ACurrent);
  void CheckPressedState(const TPoint& P);
  // With AutoSize, the optimal size at the same left and top.
  void AdjustToOptimalSize();
  void CheckShowMenu(const TPoint& P);
  void InternalSetDown(bool Value);
  void UpdateGroupValues(TgxSpeedButtonOptions* AOptions);
  void LookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AValues);
  void GlyphChanged(TObject* Sender);
  // A popup-menu component (else none) into AField, with free notifications.
  void SetMenuField(TComponent*& AField, TComponent* Value);

 private:
  friend class TgxSpeedButtonOptions;
  friend class TgxButtonActionLink;
  bool FAutoSize = false;
  TgxCanvas* FCanvas = nullptr;
  TgxButtonColors* FColors = nullptr;
  TControlCanvas* FControlCanvas = nullptr;
  String FDescription;
  TComponent* FDropDownMenu = nullptr;
  TgxButtonGlyph* FGlyph = nullptr;
  TgxButtonInternalState FInternalState;
  bool FIsDropDownMenuClosing = false;
  bool FIsFocused = false;
  bool FIsPaintDefault = false;
  bool FIsPaintPressed = false;
  TgxButtonKind FKind = gxbkStandard;
  TgxLookAndFeel* FLookAndFeel = nullptr;
  TgxButtonImageOptions* FOptionsImage = nullptr;
  TgxButtonPaintStyle FPaintStyle = bpsDefault;
  TPopupAlignment FPopupAlignment = paLeft;
  TComponent* FPopupMenu = nullptr;
  bool FShowFocusRect = true;
  TgxSpeedButtonOptions* FSpeedButtonOptions = nullptr;
  bool FUseSystemPaint = false;
  TgxButtonViewInfo* FViewInfo = nullptr;
};

class TgxButton : public TgxCustomButton {
  KX_CLASS(TgxButton, TgxCustomButton)
  KX_PUBLISHED(TgxButton)

 private:
  // The older shortcuts to the options (Glyph, GroupIndex, ...): published, never filed.
  template <auto Options, auto Get> auto Forwarded() const {
    return std::invoke(Get, std::invoke(Options, this));
  }
  template <auto Options, auto Set, class V> void SetForwarded(V Value) {
    std::invoke(Set, std::invoke(Options, this), Value);
  }
};
