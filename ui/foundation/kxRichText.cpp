// Rich text measuring and drawing: the rich-edit side (loading, formatting in twips, the hidden control).
#include "ui/foundation/kxRichText.h"

#include <memory>

#include "platform/forms/ComCtrls.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "ui/foundation/gxControlsMessageWindows.h"

namespace {

constexpr Integer kTwipsPerInch = 1440;

// The twip rectangle of R: one inch high when measuring, R's height when drawing.
RECT PrepareRect(const TRect& R, bool ACalculate) {
  RECT Result;
  Result.left = kxPixelsToTwips(R.Left);
  Result.top = kxPixelsToTwips(R.Top);
  Result.right = Result.left + kxPixelsToTwips(R.Right - R.Left);
  Result.bottom = Result.top + (ACalculate ? kTwipsPerInch : kxPixelsToTwips(R.Bottom - R.Top));
  return Result;
}

// Sends EM_FORMATRANGE without a record when made and when gone.
class TFormatCacheClear {
 public:
  explicit TFormatCacheClear(HWND AWnd) : FWnd(AWnd) { SendMessageW(FWnd, EM_FORMATRANGE, 0, 0); }
  ~TFormatCacheClear() { SendMessageW(FWnd, EM_FORMATRANGE, 0, 0); }
  TFormatCacheClear(const TFormatCacheClear&) = delete;
  TFormatCacheClear& operator=(const TFormatCacheClear&) = delete;

 private:
  HWND FWnd;
};

} // namespace

bool kxIsRichText(const String& AText) {
  return AText.compare(0, 5, u"{\\rtf") == 0;
}

void kxRichLoadFromString(TStrings* AStrings, const String& AText) {
  TEncoding* Encoding = kxIsRichText(AText) ? TEncoding::Default() : TEncoding::Unicode();
  const TOwned<TStringStream> Stream = MakeOwned<TStringStream>(AText, Encoding);
  AStrings->LoadFromStream(Stream.get(), Encoding);
}

void kxDrawRichEdit(HDC ADC, const TRect& R, TRichEdit* ARichEdit, Integer AFirstChar, Integer ALastChar,
                    bool ACalculate, Integer& AHeight) {
  const HWND Wnd = ARichEdit->Handle();
  // Drops whatever formatting the control kept from an earlier call, now and in every case at the end.
  const TFormatCacheClear Clear(Wnd);
  AHeight = 0;
  FORMATRANGE Range{};
  Range.hdc = ADC;
  Range.hdcTarget = ADC;
  Range.chrg.cpMin = AFirstChar;
  Range.chrg.cpMax = ALastChar;
  Integer Start = AFirstChar;
  // Drawing takes one pass; measuring goes on one inch after another while the text goes on.
  for (;;) {
    Range.rc = PrepareRect(R, ACalculate);
    Range.rcPage = Range.rc;
    const Integer Next = static_cast<Integer>(
        SendMessageW(Wnd, EM_FORMATRANGE, ACalculate ? 0 : 1, reinterpret_cast<LPARAM>(&Range)));
    if (Next <= Start || !ACalculate) break;
    AHeight += Range.rc.bottom - Range.rc.top;
    Start = Next;
    Range.chrg.cpMin = Next;
  }
  if (ACalculate) AHeight = MulDiv(AHeight, GetDeviceCaps(ADC, LOGPIXELSY), kTwipsPerInch);
}

// ---------------------------------------------------------------------------------------------------
// TkxRichTextHelper: the control

void TkxRichTextHelper::Create() {
  Inherited::Create();
  FRichEdit = New<TRichEdit>(nullptr);
  if (TgxMessageWindow* Owner = gxMessageWindow()) FRichEdit->SetParentWindow(Owner->Handle());
  SendMessageW(FRichEdit->Handle(), EM_SETEVENTMASK, 0, 0);
}

void TkxRichTextHelper::Destroy() {
  FreeAndNil(FRichEdit);
  Inherited::Destroy();
}

void TkxRichTextHelper::InitRichEdit(TFont* AFont, const String& AText) {
  FRichEdit->HandleNeeded();
  const HWND Wnd = FRichEdit->Handle();
  SetWindowLongPtrW(Wnd, GWL_EXSTYLE, GetWindowLongPtrW(Wnd, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
  FRichEdit->DefAttributes()->Assign(AFont);
  kxRichLoadFromString(FRichEdit->Lines(), AText);
}
