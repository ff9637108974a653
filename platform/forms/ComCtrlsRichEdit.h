// The rich edit, over our "RICHEDIT50W" window class.
#pragma once

#include <vector>

#include "platform/forms/StdCtrlsMemo.h"

// The rich edit, over our "RICHEDIT50W" window class: an edit control whose text may come as rich text.
// Text set on the window (WM_SETTEXT, so Text and Lines, LoadFromStream included) that starts with
// "{\rtf" is read as rich text unless the window is in plain-text mode (EM_SETTEXTMODE, which PlainText
// sets): the paragraphs' text is kept with the character runs' bold, italic, underline, size, colour
// and font (\b \i \ul and their ends, \fs, \cf with \colortbl, \f with \fonttbl, \plain, \par and
// \line; other words and the groups of other destinations are skipped). The window formats any range of
// its text on any device context (EM_FORMATRANGE, in twips, as for printing) and draws its own client
// area the same way while the text has formatting; plain text is edited and drawn as in an edit control.
// Character positions count a paragraph break as one character.
constexpr UINT EM_FORMATRANGE = WM_USER + 57;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_SETTEXTMODE = WM_USER + 89;
constexpr UINT EM_GETTEXTMODE = WM_USER + 90;
constexpr UINT EM_GETTEXTLENGTHEX = WM_USER + 95;
constexpr WPARAM TM_PLAINTEXT = 1;
constexpr WPARAM TM_RICHTEXT = 2;
constexpr DWORD SCF_DEFAULT = 0x0000;
constexpr DWORD SCF_SELECTION = 0x0001;
constexpr DWORD SCF_ALL = 0x0004;
constexpr DWORD GTL_DEFAULT = 0;
constexpr DWORD GTL_USECRLF = 1;
constexpr DWORD GTL_NUMCHARS = 8;
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFE_BOLD = CFM_BOLD;
constexpr DWORD CFE_ITALIC = CFM_ITALIC;
constexpr DWORD CFE_UNDERLINE = CFM_UNDERLINE;
constexpr DWORD CFE_AUTOCOLOR = CFM_COLOR;
inline constexpr const char16_t* RICHEDIT_CLASS = u"RICHEDIT50W";

struct GETTEXTLENGTHEX {
  DWORD flags;
  UINT codepage;
};
struct CHARFORMAT2W {
  UINT cbSize;
  DWORD dwMask;
  DWORD dwEffects;
  LONG yHeight; // twips
  LONG yOffset;
  COLORREF crTextColor;
  BYTE bCharSet;
  BYTE bPitchAndFamily;
  WCHAR szFaceName[32];
};
struct CHARRANGE {
  LONG cpMin;
  LONG cpMax; // -1: to the end
};
// EM_FORMATRANGE's record (WParam non-zero: draw, else only measure; LParam 0 drops what the last
// calls kept): rc and rcPage in twips of hdc; on return rc.bottom is where the formatted text ends.
// The reply is the first character that did not fit.
struct FORMATRANGE {
  HDC hdc;
  HDC hdcTarget;
  RECT rc;
  RECT rcPage;
  CHARRANGE chrg;
};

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
