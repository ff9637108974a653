// The bitmap button: a push button that draws itself (owner-drawn "BUTTON" window) with a glyph beside
// its caption. A kind other than bkCustom gives the button its caption, modal result and a glyph drawn
// by our own code; a glyph bitmap holds NumGlyphs images side by side (up, disabled, pushed, down), its
// bottom-left pixel giving the transparent colour.
#pragma once

#include "platform/forms/StdCtrls.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};
using TNumGlyphs = Integer;

class TBitBtn : public TButton {
  KX_CLASS(TBitBtn, TButton)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // bkClose closes the form; the others act as a button with their modal result.
  void Click() override;
  // The glyph the button draws: the one set, else its kind's own (nil for bkCustom).
  TBitmap* Glyph() const { return FGlyph; }
  // Copies the bitmap; the kind becomes bkCustom.
  void SetGlyph(TBitmap* Value);
  TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(TNumGlyphs Value);
  TBitBtnKind Kind() const { return FKind; }
  // Sets the kind's caption, modal result, Default (bkOK, bkYes) or Cancel (bkCancel, bkNo).
  void SetKind(TBitBtnKind Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  // Pixels from the edge to the glyph; -1 centres glyph and caption together.
  Integer Margin() const { return FMargin; }
  void SetMargin(Integer Value);
  // Pixels between glyph and caption.
  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CNDrawItem(TMessage& Message);
  void BMSetStyle(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMTextChanged(TMessage& Message);

 private:
  void DrawKindGlyph(TCanvas* Canvas, Integer X, Integer Y, bool Enabled);
  TBitmap* FGlyph = nullptr;
  TNumGlyphs FNumGlyphs = 1;
  TBitBtnKind FKind = bkCustom;
  TButtonLayout FLayout = blGlyphLeft;
  Integer FMargin = -1;
  Integer FSpacing = 4;
  bool FShowDefault = false;
};
