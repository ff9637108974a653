// The login dialog.
#include "client/LoginForm.h"

#include "client/QueueBar.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/ExtCtrlsImage.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Owned.h"
#include "ui/controls/gxCheckBox.h"
#include "ui/skins/gxLookAndFeels.h"

namespace dorvex {

namespace {

template <class T> T* Place(TLoginForm* Form, const TRect& Bounds) {
  T* control = New<T>(Form);
  control->SetBoundsRect(Bounds);
  control->SetParent(Form);
  return control;
}

// Automatic sizing goes off first, so that the caption cannot change the given bounds; the centred
// labels rely on keeping the full width of the form.
TLabel* PlaceLabel(TLoginForm* Form, const TRect& Bounds, const String& Caption,
                   TAlignment Alignment = taLeftJustify) {
  TLabel* label = New<TLabel>(Form);
  label->SetAutoSize(false);
  label->SetAlignment(Alignment);
  label->SetTransparent(true);
  label->SetBoundsRect(Bounds);
  label->SetCaption(Caption);
  label->SetParent(Form);
  return label;
}

// The product's mark: the picture of the resources, else a blue rounded square with three white bars.
void DrawLogo(TCanvas* C, const TRect& R) {
  C->Brush()->SetColor(0xA46F00);
  C->Pen()->SetColor(0xA46F00);
  C->RoundRect(R, 14, 14);
  C->Brush()->SetColor(clWhite);
  C->Pen()->SetColor(clWhite);
  const Integer w = R.Width(), h = R.Height();
  // Bar heights, rising from left to right. In the 64 by 64 square of LoadClientLogo they are 21,
  // 32 and 42; the bars are 10 wide, start at 48, 64 and 80, and all stand on 54.
  const Integer heights[] = {h / 3, h / 2, h * 2 / 3};
  for (Integer i = 0; i < 3; ++i) {
    const Integer left = R.Left + w / 6 + i * (w / 4);
    C->Rectangle(left, R.Bottom - h / 6 - heights[i], left + w / 6, R.Bottom - h / 6);
  }
}

} // namespace

void LoadClientLogo(TImage* Image) {
  TOwned<TBitmap> picture(NewClientPicture(u"WB_LOGO"));
  if (picture) {
    // The mask is set before Assign so that the image receives a picture already marked
    // transparent. tmFixed keeps this colour instead of taking one from the bitmap's own pixels.
    picture->SetTransparentColor(kPictureMaskColor);
    picture->SetTransparentMode(tmFixed);
    Image->Picture()->Assign(picture.get());
    return;
  }
  // Centres a 64-pixel square in the 140 by 64 image of the login form: (140 - 64) / 2 = 38, and
  // 38 + 64 = 102.
  DrawLogo(Image->Canvas(), TRect(38, 0, 102, 64));
}

void TLoginForm::Create(TComponent* AOwner) {
  // CreateNew loads no form resource, so the controls are built and the events connected by hand
  // below, and FormCreate is called directly.
  CreateNew(AOwner);
  SetCaption(u"Login Kavrin wallboard");
  SetPosition(poScreenCenter);
  SetColor(0xFCFCFC);
  SetClientWidth(388);
  SetClientHeight(244);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-13);

  Label2 = PlaceLabel(this, Bounds(180, 20, 188, 16), u"Username");
  UserName = Place<TEdit>(this, Bounds(180, 38, 188, 21));
  Password = Place<TEdit>(this, Bounds(180, 86, 188, 21));
  Password->SetPasswordChar(u'*');
  // PasswordChange uses OKBtn, which is made further down, so the password text must not be
  // changed before that button exists.
  Password->OnChange = [this](TObject* Sender) { PasswordChange(Sender); };
  Label1 = PlaceLabel(this, Bounds(180, 68, 188, 16), u"Password");
  SavePassBox = New<TgxCheckBox>(this);
  SavePassBox->SetBoundsRect(Bounds(178, 114, 190, 21));
  SavePassBox->SetCaption(u"Save password");
  SavePassBox->Style()->LookAndFeel()->SetKind(lfOffice11);
  SavePassBox->Style()->LookAndFeel()->SetSkinName(u"Office2010Black");
  SavePassBox->Style()->Font()->Assign(Font());
  SavePassBox->SetParent(this);
  CancelBtn = Place<TButton>(this, Bounds(198, 144, 80, 25));
  CancelBtn->SetCaption(u"Cancel");
  CancelBtn->SetCancel(true);
  CancelBtn->SetModalResult(mrCancel);
  CancelBtn->OnClick = [this](TObject* Sender) { CancelBtnClick(Sender); };
  OKBtn = Place<TButton>(this, Bounds(288, 144, 80, 25));
  OKBtn->SetCaption(u"OK");
  OKBtn->SetDefault(true);
  OKBtn->SetModalResult(mrOk);
  // Matches the empty password field; PasswordChange enables the button later.
  OKBtn->SetEnabled(false);
  Image1 = Place<TImage>(this, Bounds(20, 40, 140, 64));
  Image1->SetTransparent(true);
  LoadClientLogo(Image1);
  Label4 = PlaceLabel(this, Bounds(0, 184, 388, 18), u"Kavrin Wallboard", taCenter);
  Label4->Font()->SetStyle({fsBold});
  Label5 = PlaceLabel(this, Bounds(0, 206, 388, 16), u"Copyright Varnholt. All rights reserved.", taCenter);
  Label5->Font()->SetColor(clGray);

  OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
  // Comes after the client size is set, because the window region is cut from the form's width and
  // height.
  FormCreate(this);
  SetActiveControl(UserName);
}

void TLoginForm::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // Replaces the style that the inherited call filled in, so it must follow that call; a bare
  // popup has neither caption nor frame. The class style is only added to.
  Params.Style = WS_POPUP;
  Params.WindowClass.style |= CS_DROPSHADOW;
}

void TLoginForm::FormCreate(TObject*) {
  SetBorderStyle(bsNone);
  // The region leaves out its right and bottom edges, hence the + 1. The 50s are the corner
  // ellipse's width and height, a radius of 25. Windows owns the region after this call, so it is
  // not deleted here. The border style is set first, as changing it can recreate the window, and
  // the region belongs to the window.
  SetWindowRgn(Handle(), CreateRoundRectRgn(0, 0, Width() + 1, Height() + 1, 50, 50), TRUE);
}

void TLoginForm::PasswordChange(TObject*) {
  // Four characters leave OK disabled, five enable it; deleting back to four disables it again.
  OKBtn->SetEnabled(Password->Text().size() > 4);
}

void TLoginForm::FormCloseQuery(TObject*, bool& CanClose) {
  // Runs for OK as well: a refused close keeps the modal dialog open, so ShowLoginDialog does not
  // return with an empty name from OK.
  if (!UserName->Text().empty()) return;
  CanClose = false;
  MessageDlg(kEmptyUserNameMessage, mtError, TMsgDlgButtons{mbOK}, 0);
}

void TLoginForm::CancelBtnClick(TObject*) {
  // The click handler runs before the modal loop acts on mrCancel, so dropping the query here lets
  // the form close even with an empty user name.
  OnCloseQuery = nullptr;
}

bool ShowLoginDialog(TLoginPrompt& Prompt) {
  TOwned<TLoginForm> form = MakeOwned<TLoginForm>(Application);
  form->UserName->SetText(Prompt.UserName);
  form->Password->SetText(String());
  form->SavePassBox->SetChecked(false);
  // Prompt is written only after OK, so a cancelled dialog leaves the caller's values as they
  // were. The fields are read while the form still exists; it is released on return.
  if (form->ShowModal() != mrOk) return false;
  Prompt.UserName = form->UserName->Text();
  Prompt.Password = form->Password->Text();
  Prompt.SavePassword = form->SavePassBox->Checked();
  return true;
}

} // namespace dorvex
