// The painters of the customization window's lists: the command rows, drawn like menu entries of the
// manager's paint style (a side strip with the glyph, the caption, a drop-down arrow area or a sub-menu
// arrow, and a small edit box for edit and combo commands), and the check boxes of the toolbar list.
//
// The painters are stateless: their operations are asked of one never-created prototype per class
// (kxBarCustomizationFormPainterOps). The window picks the class by the manager's bar painter
// (kxBarCustomizationFormPainterClass); the items draw their own rows through it
// (TkxBarItem::DrawCustomizingImage). Fixed sizes are given at 96 DPI and follow the screen's DPI.
#pragma once

#include "platform/forms/Graphics.h"

class TkxBarItem;
class TkxBarManager;
class TkxCustomBarEdit;

// The check box's frame states by its check (DFCS_CHECKED) and by its enabled state (DFCS_INACTIVE).
constexpr Cardinal CheckState[2] = {0, 0x400};
constexpr Cardinal EnabledState[2] = {0x100, 0};

// The root of the painters; only its descendants are chosen.
class TkxBarCustomizationFormPainter : public TObject {
  KX_ABSTRACT_CLASS(TkxBarCustomizationFormPainter, TObject)
 public:
  // Edit rows: the caption, then the edge and the content while room is left. ARect moves its left edge
  // past what was drawn.
  virtual void DrawCaption(TCanvas* ACanvas, TRect& ARect, TkxCustomBarEdit* AItem, bool ASelected);
  virtual void DrawEditEdge(TCanvas* ACanvas, TRect& ARect, TkxCustomBarEdit* AItem, bool ASelected);
  virtual void DrawEditContent(TCanvas* ACanvas, const TRect& ARect, TkxCustomBarEdit* AItem, bool AIsCombo,
                               bool ASelected);
  // Draws the caption in ARect (as wide as the text) and gives back in ARect.Right where the caption's
  // background ends.
  virtual void InternalDrawCaption(TCanvas* ACanvas, TRect& ARect, const String& ACaption,
                                   TkxCustomBarEdit* AItem, bool ASelected);
  virtual void InternalDrawEditContent(TCanvas* ACanvas, const TRect& ARect, TkxCustomBarEdit* AItem,
                                       bool ASelected);
  // Button and sub-item rows: the side strip (a square at the left), the text and the drop-down arrow
  // area of R.
  virtual void CalcButtonOrSubItemRects(TkxBarItem* AItem, const TRect& R, TRect& AArrowRect,
                                        TRect& ATextRect, TRect& ASideStripRect);
  virtual void DrawButtonOrSubItemArrowBackground(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem,
                                                  bool ASelected);
  virtual void DrawButtonOrSubItemBackground(TCanvas* ACanvas, TkxBarItem* AItem, const TRect& ARect,
                                             const TRect& ASideStripRect, const TRect& AArrowRect,
                                             bool ASelected);
  virtual void DrawButtonOrSubItemGlyph(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem,
                                        bool ASelected);
  // A small filled triangle pointing right, its left corners at (X, Y) and below.
  virtual void DrawSubItemArrow(TCanvas* ACanvas, Integer X, Integer Y, bool ASelected);
  virtual void DrawButtonOrSubItem(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem,
                                   const String& ACaption, bool ASelected);
  // The toolbar list's check box in ARect less one pixel on each side.
  virtual void DrawCheckBox(TCanvas* ACanvas, const TRect& ARect, bool AChecked, bool AEnabled);
  virtual void DrawComboBoxButton(TCanvas* ACanvas, TkxBarItem* AItem, const TRect& ARect, bool ASelected);
  virtual void DrawEdit(TCanvas* ACanvas, const TRect& ARect, TkxCustomBarEdit* AItem, bool AIsCombo,
                        bool ASelected);
  // The focus mark of the focused row.
  virtual void DrawFocusedRect(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem);
  // The row's background colour (also the list's below its last row) and its text colour.
  virtual TColor BrushColors(bool ASelected, TkxBarItem* AItem);
  virtual TColor FontColors(bool ASelected);
  virtual TColor GetButtonColor(TkxBarItem* AItem, bool ASelected);
  virtual TColor SideStripColor(bool ASelected, TkxBarItem* AItem);
  virtual Integer GetBarButtonHeight();
  virtual Integer GetComboBoxButtonWidth();

  // The glyph's size: the item's current image list's image size.
  TSize GetGlyphSize(TkxBarItem* AItem);
  // The item's image index refers to an image of its current list.
  bool GetIsGlyphItem(TkxBarItem* AItem);
  // Drop-down buttons, sub items and container items that stay themselves at run time.
  bool GetIsNeedDrawSubItemArrow(TkxBarItem* AItem);
  // The caption in the row's text colour, transparently; a container that gives way to its listed links
  // at run time shows its caption in parentheses.
  void DrawButtonOrSubItemText(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem,
                               const String& ACaption, bool ASelected);
};

class TkxBarCustomizationFormStandardPainter : public TkxBarCustomizationFormPainter {
  KX_CLASS(TkxBarCustomizationFormStandardPainter, TkxBarCustomizationFormPainter)
 public:
  void DrawFocusedRect(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem) override;
};

class TkxBarCustomizationFormFlatPainter : public TkxBarCustomizationFormPainter {
  KX_CLASS(TkxBarCustomizationFormFlatPainter, TkxBarCustomizationFormPainter)
 public:
  void DrawEditEdge(TCanvas* ACanvas, TRect& ARect, TkxCustomBarEdit* AItem, bool ASelected) override;
  void InternalDrawCaption(TCanvas* ACanvas, TRect& ARect, const String& ACaption, TkxCustomBarEdit* AItem,
                           bool ASelected) override;
  void DrawButtonOrSubItemArrowBackground(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem,
                                          bool ASelected) override;
  void DrawButtonOrSubItemGlyph(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem,
                                bool ASelected) override;
  void DrawButtonOrSubItem(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem, const String& ACaption,
                           bool ASelected) override;
  void DrawComboBoxButton(TCanvas* ACanvas, TkxBarItem* AItem, const TRect& ARect, bool ASelected) override;
  void DrawFocusedRect(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem) override;
  TColor BrushColors(bool ASelected, TkxBarItem* AItem) override;
  TColor FontColors(bool ASelected) override;
  TColor SideStripColor(bool ASelected, TkxBarItem* AItem) override;
};

class TkxBarCustomizationFormOffice11Painter : public TkxBarCustomizationFormFlatPainter {
  KX_CLASS(TkxBarCustomizationFormOffice11Painter, TkxBarCustomizationFormFlatPainter)
 public:
  void DrawEditEdge(TCanvas* ACanvas, TRect& ARect, TkxCustomBarEdit* AItem, bool ASelected) override;
  void InternalDrawCaption(TCanvas* ACanvas, TRect& ARect, const String& ACaption, TkxCustomBarEdit* AItem,
                           bool ASelected) override;
  void DrawButtonOrSubItemArrowBackground(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem,
                                          bool ASelected) override;
  void DrawButtonOrSubItemBackground(TCanvas* ACanvas, TkxBarItem* AItem, const TRect& ARect,
                                     const TRect& ASideStripRect, const TRect& AArrowRect,
                                     bool ASelected) override;
  void DrawButtonOrSubItemGlyph(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem,
                                bool ASelected) override;
  void DrawButtonOrSubItem(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem, const String& ACaption,
                           bool ASelected) override;
  void DrawComboBoxButton(TCanvas* ACanvas, TkxBarItem* AItem, const TRect& ARect, bool ASelected) override;
  TColor BrushColors(bool ASelected, TkxBarItem* AItem) override;
  TColor FontColors(bool ASelected) override;
  TColor GetButtonColor(TkxBarItem* AItem, bool ASelected) override;
};

// Draws with the theme's toolbar, combo box and edit parts.
class TkxBarCustomizationFormXPPainter : public TkxBarCustomizationFormPainter {
  KX_CLASS(TkxBarCustomizationFormXPPainter, TkxBarCustomizationFormPainter)
 public:
  void DrawEditEdge(TCanvas* ACanvas, TRect& ARect, TkxCustomBarEdit* AItem, bool ASelected) override;
  void InternalDrawEditContent(TCanvas* ACanvas, const TRect& ARect, TkxCustomBarEdit* AItem,
                               bool ASelected) override;
  void DrawButtonOrSubItemArrowBackground(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem,
                                          bool ASelected) override;
  void DrawButtonOrSubItemGlyph(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem,
                                bool ASelected) override;
  void DrawComboBoxButton(TCanvas* ACanvas, TkxBarItem* AItem, const TRect& ARect, bool ASelected) override;
  void DrawFocusedRect(TCanvas* ACanvas, const TRect& ARect, TkxBarItem* AItem) override;
  Integer GetComboBoxButtonWidth() override;
};

// The prototype of a painter class for its operations (nil for nil or a class that is no such painter).
TkxBarCustomizationFormPainter* kxBarCustomizationFormPainterOps(TClass APainterClass);
// The painter class of the manager's customization window, by the exact class of its bar painter: Flat,
// Office 11 and XP have their own, every other class (and no manager) the Standard one.
TClass kxBarCustomizationFormPainterClass(TkxBarManager* ABarManager);
