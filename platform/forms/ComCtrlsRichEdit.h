// The rich edit, over the "RICHEDIT50W" window class (platform/window/RichEdit.h): Text and Lines,
// LoadFromStream included, reach the window as WM_SETTEXT, which reads rich text unless PlainText is set.
#pragma once

#include <vector>

#include "platform/forms/StdCtrlsMemo.h"
#include "platform/window/RichEdit.h"

// A character run of a rich text.
struct TRichRun {
  Integer Start; // in the text with one character per paragraph break
  Integer Length;
  TFontStyles Style;
  Integer Size;   // points, 0: the default
  TColor Color;   // clNone: the default
  TFontName Name; // empty: the default
};
// The plain text of a rich text, paragraphs ended by CR LF, with the character runs.
String RichTextToPlain(const String& Rtf, std::vector<TRichRun>* Runs = nullptr);

class TCustomRichEdit;

// The default character format of a rich edit (DefAttributes).
class TTextAttributes : public TPersistent {
  KX_CLASS(TTextAttributes, TPersistent)
 public:
  virtual void Create(TCustomRichEdit* AOwner);
  // From a font or other attributes.
  void Assign(TPersistent* Source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  const TFontName& Name() const { return FName; }
  void SetName(const TFontName& Value);
  Integer Size() const { return FSize; }
  void SetSize(Integer Value);
  const TFontStyles& Style() const { return FStyle; }
  void SetStyle(const TFontStyles& Value);

 private:
  friend class TCustomRichEdit;
  void Changed();
  TCustomRichEdit* FOwner = nullptr;
  TColor FColor = clWindowText;
  TFontName FName = u"Tahoma";
  Integer FSize = 8;
  TFontStyles FStyle;
};

class TCustomRichEdit : public TCustomMemo {
  KX_CLASS(TCustomRichEdit, TCustomMemo)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // Text given to the control is taken as it is, never read as rich text.
  bool PlainText() const { return FPlainText; }
  void SetPlainText(bool Value);
  TTextAttributes* DefAttributes() const { return FDefAttributes; }
  void SetDefAttributes(TTextAttributes* Value) { FDefAttributes->Assign(Value); }
  // The window's character runs (for drawing checks and tests).
  std::vector<TRichRun> Runs();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;

 private:
  friend class TTextAttributes;
  void SendAttributes();
  TTextAttributes* FDefAttributes = nullptr;
  bool FPlainText = false;
  String FCreateText;
};

class TRichEdit : public TCustomRichEdit {
  KX_CLASS(TRichEdit, TCustomRichEdit)
};
