/*
 * Recognises RTF, decodes a downloaded stream and shows the text in one of two controls that share
 * a place, either in a caller's own pane or in TAuTextDialog. NewAuTextDialog shows the order of
 * calls: Create builds the text controls and the OK button, Setup adds what the dialog's kind
 * needs and places the buttons, and LoadText fills the pane. Answer then turns the modal result
 * into 0 or -1. For an agreement Setup has to come before Answer, because it makes the radio
 * button that Answer reads.
 */
#include "webupdate/AuDialogs.h"

#include <algorithm>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"

namespace webupdate {

bool AuIsRTF(TStream* Stream) {
  if (!Stream) return false;
  Stream->SetPosition(0);
  char head[5] = {};
  Integer n = Stream->Read(head, 5);
  Stream->SetPosition(0);
  // Fewer than five bytes cannot hold the signature; the stream is already rewound here.
  if (n < 5) return false;
  const char kRtf[] = "{\\RTF";
  for (int i = 0; i < 5; ++i)
    if (static_cast<char>(std::toupper(static_cast<unsigned char>(head[i]))) != kRtf[i]) return false;
  return true;
}

bool AuIsRTFText(const String& Text) {
  return SameText(Copy(Text, 1, 5), u"{\\RTF");
}

String AuStreamText(TStream* Stream) {
  if (!Stream) return String();
  Stream->SetPosition(0);
  TBytes bytes(static_cast<std::size_t>(std::max<Int64>(Stream->Size(), 0)));
  // Read may deliver less than Size announced; the buffer is cut to what arrived, so that no zero
  // bytes are decoded as text.
  bytes.resize(static_cast<std::size_t>(Stream->Read(bytes.data(), static_cast<Integer>(bytes.size()))));
  Stream->SetPosition(0);
  TEncoding* encoding = nullptr;
  Integer preamble = TEncoding::GetBufferEncoding(bytes, encoding);
  // The preamble is skipped, so that a byte-order mark (three bytes in UTF-8) does not become a
  // character of the text.
  return encoding->Decode(bytes.data() + preamble, bytes.size() - static_cast<std::size_t>(preamble));
}

void AuLoadTextPane(const String& Text, TMemo* Memo, TRichEdit* Rich) {
  bool rtf = AuIsRTFText(Text);
  if (rtf) {
    // The control that will be hidden is emptied, so that no earlier text stays behind in it.
    Memo->Lines()->Clear();
    Rich->SetText(Text);
  } else {
    Rich->SetText(String());
    // Lines ended by LF alone or CR alone show as lines too; the text goes in at once, so that empty
    // lines stay.
    TOwned<TStringList> lines = MakeOwned<TStringList>();
    lines->SetText(Text);
    String joined;
    // The break goes before each line but the first: "a\nb" becomes "a\r\nb", with none at the
    // end.
    for (Integer i = 0; i < lines->Count(); ++i)
      joined += (i ? u"\r\n" : u"") + lines->Strings(i);
    // Set even when the memo holds the same text, so that it shows from its top again.
    Memo->SetTextBuf(joined.c_str());
  }
  Rich->SetVisible(rtf);
  Memo->SetVisible(!rtf);
}

// ---------------------------------------------------------------------------------------------------
// TAuTextDialog

void TAuTextDialog::Create(TComponent* AOwner) {
  CreateNew(AOwner);
  SetBorderStyle(bsDialog);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetPosition(poScreenCenter);
  SetWidth(400);
  SetHeight(400);
  // The box starts 10 pixels down, so 50 of the 60 pixels remain below it for the gap and the
  // buttons.
  Integer w = ClientWidth() - 20, h = ClientHeight() - 60;
  auto pane = [&](TCustomMemo* Box) {
    Box->SetParent(this);
    Box->SetBounds(10, 10, w, h);
    Box->SetReadOnly(true);
    Box->SetWordWrap(true);
    Box->SetScrollBars(ssVertical);
  };
  Memo = New<TMemo>(this);
  pane(Memo);
  Rich = New<TRichEdit>(this);
  pane(Rich);
  Rich->SetVisible(false);
  OkButton = New<TButton>(this);
  OkButton->SetParent(this);
  OkButton->SetModalResult(mrOk);
  OkButton->SetDefault(true);
}

void TAuTextDialog::Setup(TAutoUpdate* AutoUpdate, TAuTextDialogKind AKind) {
  Kind = AKind;
  const bool eula = Kind == tdkEULA;
  const String section = eula ? u"eula" : u"whatsnew";
  auto value = [&](const String& Key, const String& Default) {
    // An empty value counts as none, so an empty entry cannot leave a button without a caption.
    String v = AutoUpdate ? AutoUpdate->ControlValue(section, Key) : String();
    return v.empty() ? Default : v;
  };
  // Shown again, the dialog starts as a new one would: focus on its first control.
  SetActiveControl(nullptr);
  SetCaption(value(u"caption", eula ? u"License agreement" : u"What's new"));
  OkButton->SetCaption(value(u"okbtn", u"Ok"));
  const Integer right = Memo->Left() + Memo->Width();
  const Integer top = Memo->Top() + Memo->Height() + 10;
  const Integer bw = OkButton->Width(), bh = OkButton->Height();
  if (!eula) {
    // Made by the first Setup only; a later call finds the button and just renews its caption and
    // place.
    if (!CancelButton) {
      CancelButton = New<TButton>(this);
      CancelButton->SetParent(this);
      CancelButton->SetModalResult(mrCancel);
      CancelButton->SetCancel(true);
    }
    CancelButton->SetCaption(value(u"cancelbtn", u"Cancel"));
    OkButton->SetBounds(right - 2 * bw - 10, top, bw, bh);
    CancelButton->SetBounds(right - bw, top, bw, bh);
    return;
  }
  OkButton->SetBounds(right - bw, top, bw, bh);
  // Each choice as wide as its caption beside the check circle; the second 20 pixels after the first.
  Canvas()->Font()->Assign(Font());
  auto choice = [&](TRadioButton*& Button, const String& Caption, Integer Left) {
    if (!Button) {
      Button = New<TRadioButton>(this);
      Button->SetParent(this);
    }
    // (bh - 17) / 2 centres the choice on the button row: beside a button 25 high it sits 4 pixels
    // lower.
    Button->SetCaption(Caption);
    Button->SetBounds(Left, top + (bh - 17) / 2, Canvas()->TextWidth(Caption) + 24, 17);
  };
  choice(AcceptButton, value(u"accept", u"I accept"), 10);
  choice(NotAcceptButton, value(u"notaccept", u"I do not accept"), 10 + AcceptButton->Width() + 20);
  NotAcceptButton->SetChecked(true);
}

void TAuTextDialog::LoadText(TStream* Text) {
  LoadText(AuStreamText(Text));
}

void TAuTextDialog::LoadText(const String& Text) {
  AuLoadTextPane(Text, Memo, Rich);
}

bool TAuTextDialog::ShowsRTF() const {
  return Rich->Visible();
}

Integer TAuTextDialog::Answer(Integer AModalResult) const {
  if (AModalResult != mrOk) return -1;
  if (Kind == tdkEULA && !AcceptButton->Checked()) return -1;
  return 0;
}

TAuTextDialog* NewAuTextDialog(TAutoUpdate* AutoUpdate, TAuTextDialogKind Kind, TStream* Text) {
  TAuTextDialog* dialog = New<TAuTextDialog>(nullptr);
  dialog->Setup(AutoUpdate, Kind);
  dialog->LoadText(Text);
  return dialog;
}

} // namespace webupdate
