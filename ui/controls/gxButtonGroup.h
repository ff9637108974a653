// The button group: the base of editors that fill a group box with a grid of captioned option buttons, one
// per item. It holds the items, the column arithmetic, the layout of the buttons column by column, arrow-key
// movement between them, and the child button windows a descendant makes.
#pragma once

#include <vector>

#include "platform/forms/Controls.h"
#include "ui/controls/gxCheckStates.h"
#include "ui/controls/gxGroupBox.h"
#include "ui/editors/gxEditButtons.h"

enum TgxCollectionOperation { copAdd, copDelete, copChanged };

class TgxButtonGroupItems;

class TgxButtonGroupItem : public TgxCaptionItem {
  KX_CLASS(TgxButtonGroupItem, TgxCaptionItem)
  KX_PUBLISHED(TgxButtonGroupItem)
 public:
  void Create(TCollection* Collection) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool IsCollectionDestroying() const;

 protected:
  // Tells the collection that this item (AIndex -1) or the item that was at AIndex changed.
  void DoChanged(TgxCollectionOperation AOperation, Integer AIndex = -1);

 private:
  bool FEnabled = true;
};

class TgxCustomButtonGroupProperties;

class TgxButtonGroupItems : public TgxCaptionItems {
  KX_CLASS(TgxButtonGroupItems, TgxCaptionItems)
 public:
  TgxButtonGroupItem* Items(Integer AIndex) const {
    return static_cast<TgxButtonGroupItem*>(GetItem(AIndex));
  }
  // One item added, deleted or changed: the owner's Changed sees which while it runs.
  void InternalNotify(TgxButtonGroupItem* AItem, Integer AIndex, TgxCollectionOperation AOperation);

  Integer ChangedItemIndex() const { return FChangedItemIndex; }
  TgxCollectionOperation ChangedItemOperation() const { return FChangedItemOperation; }
  bool ItemChanged() const { return FItemChanged; }
  TgxCustomButtonGroupProperties* Properties() const;

 protected:
  void Update(TCollectionItem* AItem) override;

 private:
  Integer FChangedItemIndex = -1;
  TgxCollectionOperation FChangedItemOperation = copChanged;
  bool FItemChanged = false;
};

// Sizes and corrections a descendant gives the layout.
struct TgxEditMetrics {
  Integer AutoHeightColumnWidthCorrection = 0;
  Integer AutoHeightWidthCorrection = 0;
  Integer ColumnWidthCorrection = 0;
  Integer WidthCorrection = 0;
  Integer ClientLeftBoundCorrection = 0;
  Integer ClientWidthCorrection = 0;
  Integer ColumnOffset = 0;
  TSize ButtonSize{0, 0};
};

class TgxCustomButtonGroupProperties : public TgxCustomGroupBoxProperties {
  KX_CLASS(TgxCustomButtonGroupProperties, TgxCustomGroupBoxProperties)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  TgxEditSpecialFeatures GetSpecialFeatures() override;
  TgxEditSupportedOperations GetSupportedOperations() override;

  // --- introduced virtual operations, in slot order
  virtual TgxButtonGroupItems* CreateItems();
  // The fewest columns that need no more rows than Columns does (5 items in 4 columns: 3).
  virtual Integer GetColumnCount();
  Integer GetButtonsPerColumn();

  Integer Columns() const { return FColumns; }
  // Below 1 becomes 1.
  void SetColumns(Integer Value);
  TgxButtonGroupItems* Items() const { return FItems; }
  void SetItems(TgxButtonGroupItems* Value) { FItems->Assign(Value); }
  bool ShowEndEllipsis() const { return FShowEndEllipsis; }
  void SetShowEndEllipsis(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

 protected:
  void DoAssign(TgxCustomEditProperties* AProperties) override;

 private:
  Integer FColumns = 1;
  TgxButtonGroupItems* FItems = nullptr;
  bool FShowEndEllipsis = false;
  bool FWordWrap = false;
};

class TgxGroupBoxButtonViewInfo : public TgxEditButtonViewInfo {
  KX_CLASS(TgxGroupBoxButtonViewInfo, TgxEditButtonViewInfo)
 public:
  // A rectangle of the glyph's size, vertically centred, at the left (AAlignment 1) or right edge.
  virtual TRect GetGlyphRect(const TSize& AGlyphSize, Integer AAlignment, bool AIsPaintCopy);

  String Caption;
  bool Enabled = true;
  TColor TextColor = clDefault;
  Integer Column = 0;
  Integer Row = 0;
  TgxEditButtonState State = ebsNormal;
  TgxEditButtonStyle Style = bts3D;
  bool NativeStyle = false;
  bool Transparent = false;
  TColor BackgroundColor = clDefault;
};

class TgxButtonGroupButtonViewInfo : public TgxGroupBoxButtonViewInfo {
  KX_CLASS(TgxButtonGroupButtonViewInfo, TgxGroupBoxButtonViewInfo)
};

class TgxButtonGroupViewInfo : public TgxGroupBoxViewInfo {
  KX_CLASS(TgxButtonGroupViewInfo, TgxGroupBoxViewInfo)
 public:
  virtual void DrawButtonCaption(TgxCanvas*, TgxGroupBoxButtonViewInfo*, const TRect&) {}
  virtual void DrawButtonGlyph(TgxCanvas*, TgxGroupBoxButtonViewInfo*, const TRect&) {}
  virtual TSize GetGlyphSize() { return GlyphSize; }
  virtual bool IsButtonGlypthTransparent(TgxGroupBoxButtonViewInfo*) { return Transparent; }
  TClass GetButtonViewInfoClass() override;
  // In a cell: the glyph (or its fade frame) and the caption of one button.
  void DrawEditButton(TgxCanvas* ACanvas, Integer AButtonVisibleIndex) override;
  // A cell drawn without an editor, or a paint copy, has no button windows: the view info draws the
  // buttons itself, last.
  void InternalPaint(TgxCanvas* ACanvas) override;
  void Destroy() override;
  // The option buttons are kept apart from the editor's own buttons, whose clicks and shortcuts they lack.
  void SetGroupButtonCount(Integer ACount);
  Integer GroupButtonCount() const { return static_cast<Integer>(GroupButtons.size()); }
  TgxGroupBoxButtonViewInfo* Button(Integer AIndex) const {
    return GroupButtons[static_cast<size_t>(AIndex)];
  }

  std::vector<TgxGroupBoxButtonViewInfo*> GroupButtons;

  TRect CaptionExtent;
  TSize GlyphSize{0, 0};
};

class TgxButtonGroupViewData : public TgxGroupBoxViewData {
  KX_CLASS(TgxButtonGroupViewData, TgxGroupBoxViewData)
 public:
  void Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, TgxMouseButton Button,
                 TShiftState Shift, TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void CalculateButtonsViewInfo(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                TgxMouseButton Button, TShiftState Shift, TgxCustomEditViewInfo* AViewInfo,
                                bool AIsMouseEvent) override;

  // --- introduced virtual operations, in slot order
  virtual void CalculateButtonPositions(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo);
  virtual void CalculateButtonViewInfos(TgxCustomEditViewInfo* AViewInfo);
  virtual Integer GetDrawTextFlags();
  virtual void GetEditMetrics(bool AAutoHeight, TgxCanvas* ACanvas, TgxEditMetrics& AMetrics);
  virtual TRect GetCaptionRectExtent() { return TRect(); }
  static bool IsButtonNativeStyle(TgxLookAndFeel* ALookAndFeel);
  // The native part and state of a button (set by descendants).
  virtual void CalculateButtonNativePart(TgxGroupBoxButtonViewInfo*) {}
  // Auto size. Without a width: the widest caption with its button in every column, rows as high as a
  // line of text or the button; with a width: the captions wrapped (WordWrap) in the columns that width
  // gives. Outside a cell the frame and caption of the group come on top.
  TSize InternalGetEditConstantPartSize(TgxCanvas* ACanvas, bool AIsInplace,
                                        const TgxEditSizeProperties& AEditSizeProperties,
                                        TSize& AMinContentSize, TgxCustomEditViewInfo* AViewInfo) override;

  TgxCustomButtonGroupProperties* Properties() const {
    return static_cast<TgxCustomButtonGroupProperties*>(TgxGroupBoxViewData::Properties());
  }
};

class TgxCustomButtonGroup : public TgxCustomGroupBox {
  KX_ABSTRACT_CLASS(TgxCustomButtonGroup, TgxCustomGroupBox)
 public:
  void Initialize() override;
  void Destroy() override;

  // --- introduced virtual operations, in slot order
  virtual void ArrangeButtons();
  virtual HDC GetButtonDC(Integer AIndex);
  virtual TWinControl* GetButtonInstance() = 0;
  virtual void InitButtonInstance(TWinControl* AButton);
  virtual void SetButtonCount(Integer ACount);
  virtual void SynchronizeButtonsStyle();
  virtual void UpdateButtons();

  // --- overrides
  bool IsContainerClass() override { return IsAccelCharHandling(); }
  bool IsNonClientAreaSupported() override { return false; }
  bool CanAutoSize() override;
  bool Focused() override;
  bool IsButtonDC(HDC ADC) override;
  void PropertiesChanged(TObject* Sender) override;
  // The buttons are the items' option buttons, not edit buttons with click actions of their own.
  void DoButtonClick(Integer) override {}

  Integer GetButtonIndexAt(const TPoint& P);
  Integer GetFocusedButtonIndex();
  const std::vector<TWinControl*>& InternalButtons() const { return FButtons; }
  Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }
  TgxCustomButtonGroupProperties* ActiveProperties() {
    return static_cast<TgxCustomButtonGroupProperties*>(TgxCustomGroupBox::ActiveProperties());
  }
  TgxCustomButtonGroupProperties* Properties() const {
    return static_cast<TgxCustomButtonGroupProperties*>(TgxCustomGroupBox::Properties());
  }
  TgxButtonGroupViewInfo* ViewInfo() const {
    return static_cast<TgxButtonGroupViewInfo*>(TgxCustomGroupBox::ViewInfo());
  }

 protected:
  // Arrows move the focus between enabled buttons: Up and Down in a column, Left and Right across.
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  bool DoRefreshContainer(const TPoint& P, TgxMouseButton Button, TShiftState Shift,
                          bool AIsMouseEvent) override;
  void CreateHandle() override;
  void CursorChanged() override;
  void EnabledChanged() override;
  void ContainerStyleChanged(TObject* Sender) override;
  void ReadState(TReader* Reader) override;
  void GetTabOrderList(TList* List) override;
  // The buttons are the group's own parts, made again from the items: never filed as children.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  std::vector<TWinControl*> FButtons;
};
