// The rich edit component over the window layer's "RICHEDIT50W" class, and its runs as font styles and
// colours.
#include <algorithm>

#include "platform/forms/ComCtrlsInternal.h"
#include "platform/forms/ComCtrlsRichEdit.h"
#include "platform/window/StdWindowClasses.h"

namespace {
// The window layer's runs as the component's.
std::vector<TRichRun> ToRichRuns(const std::vector<KxRichRun>& Runs) {
  std::vector<TRichRun> result;
  for (const KxRichRun& r : Runs) {
    TFontStyles style;
    // Each bit is tested on its own, so a run with CFE_BOLD and CFE_ITALIC gets both styles.
    // Effect bits outside this table are dropped.
    for (auto [bit, item] : {std::pair{CFE_BOLD, fsBold},
                             {CFE_ITALIC, fsItalic},
                             {CFE_UNDERLINE, fsUnderline},
                             {CFE_STRIKEOUT, fsStrikeOut}})
      if (r.Effects & bit) style.Include(item);
    // CLR_NONE marks a run without a colour and has to be caught before the cast, which would turn
    // it into an ordinary colour number.
    result.push_back(TRichRun{r.Start, r.Length, style, r.Size,
                              r.Color == CLR_NONE ? clNone : static_cast<TColor>(r.Color), r.Face});
  }
  return result;
}
} // namespace

String RichTextToPlain(const String& Rtf, std::vector<TRichRun>* Runs) {
  std::vector<KxRichRun> runs;
  String text = KxRichTextToPlain(Rtf, &runs);
  // Runs may be nil when only the text is wanted. Otherwise its old content is replaced, not added
  // to.
  if (Runs) *Runs = ToRichRuns(runs);
  return text;
}

// --- the component ---------------------------------------------------------------------------------

namespace {
// The rich edit's lines work on its window, so that text given to them is read as the window reads it.
class TRichEditStrings : public TMemoStrings {
  KX_CLASS(TRichEditStrings, TMemoStrings)
 public:
  void Create(TCustomRichEdit* AEdit) {
    Inherited::Create(AEdit);
    FEdit = AEdit;
  }

 protected:
  void SetTextStr(const String& Value) override {
    // Makes sure the window exists first, so that the inherited call has a window to read the
    // text.
    FEdit->HandleNeeded();
    Inherited::SetTextStr(Value);
  }

 private:
  TCustomRichEdit* FEdit = nullptr;
};
} // namespace

void TTextAttributes::Create(TCustomRichEdit* AOwner) {
  FOwner = AOwner;
}

// Copies the fields directly and calls Changed() once, where the four setters would send the
// format four times. A source of another type, or nil, fails both casts and goes to the inherited
// Assign without a Changed().
void TTextAttributes::Assign(TPersistent* Source) {
  if (auto* font = dynamic_cast<TFont*>(Source)) {
    FColor = font->Color();
    FName = font->Name();
    FSize = font->Size();
    FStyle = font->Style();
  } else if (auto* attrs = dynamic_cast<TTextAttributes*>(Source)) {
    FColor = attrs->FColor;
    FName = attrs->FName;
    FSize = attrs->FSize;
    FStyle = attrs->FStyle;
  } else {
    Inherited::Assign(Source);
    return;
  }
  Changed();
}

void TTextAttributes::SetColor(TColor Value) {
  FColor = Value;
  Changed();
}

void TTextAttributes::SetName(const TFontName& Value) {
  FName = Value;
  Changed();
}

void TTextAttributes::SetSize(Integer Value) {
  FSize = Value;
  Changed();
}

void TTextAttributes::SetStyle(const TFontStyles& Value) {
  FStyle = Value;
  Changed();
}

void TTextAttributes::Changed() {
  // The owner sends the whole set of attributes again, whichever one changed.
  if (FOwner) FOwner->SendAttributes();
}

void TCustomRichEdit::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // The inherited Create has already made a plain line list, so it is freed before the rich one
  // takes its place.
  FLines->Free();
  FLines = New<TRichEditStrings>(this);
  FDefAttributes = New<TTextAttributes>(this);
  FDefAttributes->Assign(Font());
}

void TCustomRichEdit::Destroy() {
  // Leaves the pointer nil, so a SendAttributes() during the inherited teardown returns at once.
  FreeAndNil(FDefAttributes);
  Inherited::Destroy();
}

void TCustomRichEdit::CreateParams(TCreateParams& Params) {
  // The class must be registered before CreateSubClass can build on RICHEDIT_CLASS.
  KxRegisterStdWindowClasses();
  Inherited::CreateParams(Params);
  CreateSubClass(Params, RICHEDIT_CLASS);
  // Kept for CreateWnd, which sets the text again once the text mode is known to the window.
  FCreateText = Params.Caption;
}

void TCustomRichEdit::CreateWnd() {
  Inherited::CreateWnd();
  // The mode goes first, because it decides whether the text set below is read as rich or plain.
  SendMessageW(Handle(), EM_SETTEXTMODE, FPlainText ? TM_PLAINTEXT : TM_RICHTEXT, 0);
  SendAttributes();
  // The text the window was made with, read in the control's mode.
  if (!FCreateText.empty()) SetWindowTextW(Handle(), FCreateText.c_str());
  FCreateText.clear();
}

void TCustomRichEdit::SetPlainText(bool Value) {
  FPlainText = Value;
  // Without a window the flag is enough, as CreateWnd sends the mode later.
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETTEXTMODE, Value ? TM_PLAINTEXT : TM_RICHTEXT, 0);
}

void TCustomRichEdit::SendAttributes() {
  // Nothing is lost by returning early: the values stay in FDefAttributes and CreateWnd sends them
  // when the window is made.
  if (!FDefAttributes || !HandleAllocated()) return;
  CHARFORMAT2W cf{};
  cf.cbSize = sizeof cf;
  cf.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
  const TFontStyles& s = FDefAttributes->FStyle;
  cf.dwEffects = (s.Contains(fsBold) ? CFE_BOLD : 0) | (s.Contains(fsItalic) ? CFE_ITALIC : 0) |
                 (s.Contains(fsUnderline) ? CFE_UNDERLINE : 0);
  // The height is in twips, twenty to a point, so size 10 is sent as 200.
  cf.yHeight = FDefAttributes->FSize * 20;
  cf.crTextColor = static_cast<COLORREF>(ColorToRGB(FDefAttributes->FColor));
  // szFaceName holds 32 characters. Copying at most 31 leaves the final zero from cf{} in place,
  // so a name of 40 characters is cut to 31 and still ends properly.
  std::copy_n(FDefAttributes->FName.begin(), std::min<std::size_t>(FDefAttributes->FName.size(), 31),
              cf.szFaceName);
  // SCF_DEFAULT sets the control's default format and not that of the selection.
  SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
}

std::vector<TRichRun> TCustomRichEdit::Runs() {
  // Read from the window on each call, so the result is a snapshot that does not follow later
  // edits.
  return ToRichRuns(KxRichEditRuns(Handle()));
}
