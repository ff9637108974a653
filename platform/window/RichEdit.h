// The rich edit window class: its messages, records and class name; and, as our additions, the reader
// of rich text and the character runs a window holds.
#pragma once

#include <vector>

#include "platform/gdi/WinGDI.h"
#include "platform/window/WinUser.h"

// Our "RICHEDIT50W" window class: an edit control whose text may come as rich text.
// Text set on the window (WM_SETTEXT) that starts with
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
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFE_BOLD = CFM_BOLD;
constexpr DWORD CFE_ITALIC = CFM_ITALIC;
constexpr DWORD CFE_UNDERLINE = CFM_UNDERLINE;
constexpr DWORD CFE_STRIKEOUT = CFM_STRIKEOUT;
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
struct KxRichRun {
  int Start; // in the text with one character per paragraph break
  int Length;
  DWORD Effects;  // CFE_BOLD, CFE_ITALIC, CFE_UNDERLINE, CFE_STRIKEOUT
  int Size;       // points, 0: the default
  COLORREF Color; // CLR_NONE: the default
  String Face;    // empty: the default
};
// The plain text of a rich text, paragraphs ended by CR LF, with the character runs.
String KxRichTextToPlain(const String& Rtf, std::vector<KxRichRun>* Runs = nullptr);
// The character runs of a rich edit window's text (none while its text has no formatting).
std::vector<KxRichRun> KxRichEditRuns(HWND Wnd);
