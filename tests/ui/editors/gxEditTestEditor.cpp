// The test editor and its fixture.
#include "tests/ui/editors/gxEditTestEditor.h"

#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace edittest {

// Draws, measures and edits the test editor's text, and sets up the form and headless input its
// tests share. A typed character goes through DoEditKeyPress, which changes Text, reports the
// change and refreshes the view, and Paint then draws Text from the editor. The content size takes
// its width from ContentWidth, not from the text, so a test controls it directly. The fixture's
// input helpers pump messages before they return, so a test can check the effect at once.
TSize TgxTestEditViewData::InternalGetEditContentSize(TgxCanvas* ACanvas, const Variant&,
                                                      const TgxEditSizeProperties&) {
  auto* AEdit = dynamic_cast<TgxTestEdit*>(Edit());
  ACanvas->SetFont(Style()->GetVisibleFont());
  return TSize(AEdit ? AEdit->ContentWidth : 0, ACanvas->TextHeight(u"Wg"));
}

void TgxTestEditViewInfo::Paint(TgxCanvas* ACanvas) {
  Inherited::Paint(ACanvas);
  auto* AEdit = dynamic_cast<TgxTestEdit*>(Edit());
  if (!AEdit || !Font) return;
  ACanvas->SetFont(Font);
  ACanvas->Font()->SetColor(TextColor == clDefault ? clWindowText : TextColor);
  ACanvas->Brush()->SetStyle(bsClear);
  TRect R = ClientRect;
  R.Left += 2;
  ACanvas->DrawTexT(AEdit->Text, R, gxtfLeft | gxtfVCenter | gxtfSingleLine);
}

TClass TgxTestEditProperties::GetContainerClass() const {
  return TgxTestEdit::StaticClass();
}

void TgxTestEdit::DoEditKeyPress(Char& Key) {
  Inherited::DoEditKeyPress(Key);
  // The inherited handler runs first and may consume the key by zeroing it; the text then stays as
  // it is.
  if (Key == 0) return;
  if (Key == 8) {
    if (!Text.empty()) Text.pop_back();
  } else if (Key >= 32) {
    Text += Key;
  } else {
    // Control characters other than Backspace keep their value and change nothing; Enter (13) is
    // one of them.
    return;
  }
  Key = 0;
  ChangeHandler(this);
  ShortRefreshContainer(false);
}

TgxEditButton* AddButton(TgxCustomEdit* AEdit, TgxEditButtonKind AKind, bool ADefault) {
  TgxEditButton* AButton = AEdit->Properties()->Buttons()->Add();
  AButton->SetKind(AKind);
  if (ADefault) AButton->SetDefault(true);
  return AButton;
}

void EditFixture::SetUp() {
  SetClock(&Clock);
  kxSkinsInitialize();
  gxEditUtilsInitialize();
  gxEditPropertiesUnitInitialize();
  TgxLookAndFeel* ARoot = RootLookAndFeel();
  ARoot->SetNativeStyle(false);
  ARoot->SetKind(lfStandard);
  Application->SetTitle(u"Editors");
  Form = New<TForm>(Application);
  Form->SetPosition(poDesigned);
  Form->SetBorderStyle(bsNone);
  Form->SetBoundsRect(Bounds(100, 100, 400, 300));
}

void EditFixture::TearDown() {
  // The handler set by AnswerMessageBoxes captures this fixture, so it must be gone before the
  // fixture is.
  KxHeadlessSetIdleHandler(nullptr);
  KxHeadlessMouseUp();
  // The pointer goes back to the screen's corner, away from the windows later tests make.
  KxHeadlessMouseMove(0, 0);
  if (Form) FreeObject(Form);
  Pump();
  EXPECT_EQ(GetCapture(), nullptr) << "a capture outlived the test";
}

void EditFixture::Pump() {
  Application->ProcessMessages();
}

void EditFixture::Tick(Int64 AMilliseconds) {
  Clock.Advance(AMilliseconds);
  Pump();
}

void EditFixture::Type(const String& AText) {
  KxHeadlessText(AText);
  Pump();
}

void EditFixture::Key(int AKey, int AModifier) {
  KxHeadlessKey(AKey, AModifier);
  Pump();
}

void EditFixture::ShowForm() {
  Form->Show();
  Pump();
}

TgxTestEdit* EditFixture::MakeEdit(const TRect& R) {
  auto* AEdit = New<TgxTestEdit>(Form);
  AEdit->SetBoundsRect(R);
  AEdit->SetParent(Form);
  return AEdit;
}

void EditFixture::AnswerMessageBoxes() {
  KxHeadlessSetIdleHandler([this] {
    HWND ABox = FindWindowW(u"#32770", nullptr);
    // The handler can run many times while no box is open, and then does nothing.
    if (!ABox) return;
    char16_t AText[256];
    Integer ALength = GetWindowTextW(GetDlgItem(ABox, 0xFFFF), AText, 256);
    // The buffer holds 256 characters with the terminator, so a longer text is remembered cut to
    // 255.
    BoxTexts.emplace_back(AText, static_cast<std::size_t>(ALength));
    ALength = GetWindowTextW(ABox, AText, 256);
    BoxCaptions.emplace_back(AText, static_cast<std::size_t>(ALength));
    // Sent last, because the text and caption can be read only while the box still exists.
    SendMessageW(ABox, WM_COMMAND, IDOK, 0);
  });
}

} // namespace edittest
