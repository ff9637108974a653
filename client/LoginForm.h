// The login dialog: user name, password (OK only above 4 characters), "Save password"; an empty user
// name keeps it open, Cancel always closes it.
#pragma once

#include "client/Login.h"
#include "platform/forms/Forms.h"

class TLabel;
class TEdit;
class TButton;
class TImage;
class TgxCheckBox;

namespace dorvex {

// The client's logo picture into Image, with its mask colour transparent (a drawn logo without the
// picture).
void LoadClientLogo(TImage* Image);

class TLoginForm : public TForm {
  KX_CLASS(TLoginForm, TForm)
 public:
  void Create(TComponent* AOwner) override;

  TLabel* Label2 = nullptr;
  TEdit* UserName = nullptr;
  TEdit* Password = nullptr;
  TLabel* Label1 = nullptr;
  TgxCheckBox* SavePassBox = nullptr;
  TButton* CancelBtn = nullptr;
  TButton* OKBtn = nullptr;
  TImage* Image1 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;

  void FormCreate(TObject* Sender);
  void PasswordChange(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void CancelBtnClick(TObject* Sender);

 protected:
  void CreateParams(TCreateParams& Params) override;
};

inline constexpr char16_t kEmptyUserNameMessage[] = u"User name can not be empty";

// Shows the login dialog modally, prefilled with Prompt.UserName, "Save password" unticked and an empty
// password; on OK fills Prompt and answers true. The login exchange's OnLoginDialog.
bool ShowLoginDialog(TLoginPrompt& Prompt);

} // namespace dorvex
