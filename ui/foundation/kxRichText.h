// Rich text measuring and drawing: a text in Rich Text Format, or plain text, laid out and drawn on any
// device context by a hidden rich edit that formats it in twips, as for printing.
// The unit's sources keep the rich-edit side (kxRichText.cpp) apart from the canvas side
// (kxRichTextCanvas.cpp), so that this header needs neither.
#pragma once

#include "platform/forms/Graphics.h"

class TRichEdit;
class TgxCanvas;
class TStrings;

// Pixels of the screen (its vertical pixels per inch) to twips, 1/1440 inch, rounded.
Integer kxPixelsToTwips(Integer AValue);
// True when the text starts with the rich-text signature "{\rtf" (case-sensitive).
bool kxIsRichText(const String& AText);
// Loads the text into the strings through a string stream: in the default ANSI code page when it is
// rich text, as UTF-16 otherwise.
void kxRichLoadFromString(TStrings* AStrings, const String& AText);
// Formats the characters AFirstChar to ALastChar (-1: to the end) of the rich edit into R on ADC. When
// ACalculate is set, nothing is drawn: the text is laid out at R's width one inch at a time and AHeight
// receives its height in pixels of ADC; otherwise the text that fits is drawn into R and AHeight is 0.
void kxDrawRichEdit(HDC ADC, const TRect& R, TRichEdit* ARichEdit, Integer AFirstChar, Integer ALastChar,
                    bool ACalculate, Integer& AHeight);

// Measures and draws one text at a time with a hidden rich edit placed in the layer's message window.
class TkxRichTextHelper : public TObject {
  KX_CLASS(TkxRichTextHelper, TObject)
 public:
  virtual void Create();
  void Destroy() override;

  // Sets R.Bottom so that R holds the whole text laid out at R's width.
  virtual void CalculateTextHeight(TgxCanvas* ACanvas, TRect& R);
  virtual void DrawText(TgxCanvas* ACanvas, const TRect& R);
  // Takes the text, with the canvas's font (and its colour) as the default character format.
  virtual void Init(TgxCanvas* ACanvas, const String& AText);

  TRichEdit* RichEdit() const { return FRichEdit; }

 private:
  // Init's work on the control: the window made transparent, the font as default character format and
  // the text loaded.
  void InitRichEdit(TFont* AFont, const String& AText);
  TRichEdit* FRichEdit = nullptr;
};
