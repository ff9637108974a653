// The login exchange.
#include "client/Login.h"

#include "common/Framing.h"
#include "client/Settings.h"
#include "client/Trace.h"
#include "platform/runtime/SysUtils.h"

namespace dorvex {

bool TLoginExchange::SameMajorVersion(const String& A, const String& B) {
  return Trim(Copy(A, 1, 4)) == Trim(Copy(B, 1, 4));
}

bool TLoginExchange::SendLogin(const String& UserName, const String& Code) {
  String message;
  if (!MakeLoginMessage(UserName, Code, message)) {
    Trace(-2, u"Login not sent: the user name [" + UserName + u"] cannot be sent safely");
    return false;
  }
  if (OnSend) OnSend(message);
  return true;
}

void TLoginExchange::Hello(const String& ServerVersion) {
  if (OnConfirmed) OnConfirmed();
  if (!SameMajorVersion(ServerVersion, FOwnVersion)) {
    if (OnUpdateCheck) OnUpdateCheck(ServerVersion, true);
    if (OnEndProgram) OnEndProgram();
    return;
  }
  if (FSettings.FSaveLogin) {
    if (!SendLogin(FSettings.FLastLoginName, FSettings.FLastUserPass)) {
      LoginRefused();
      return;
    }
  } else {
    TLoginPrompt prompt;
    prompt.UserName = FSettings.FLastLoginName;
    if (!OnLoginDialog || !OnLoginDialog(prompt)) {
      if (OnEndProgram) OnEndProgram();
      return;
    }
    FSettings.FLastLoginName = prompt.UserName;
    FSettings.FLastUserPass = PasswordCode(prompt.Password);
    if (!SendLogin(FSettings.FLastLoginName, FSettings.FLastUserPass)) {
      LoginRefused();
      return;
    }
    if (prompt.SavePassword) {
      FSettings.FSaveLogin = true;
      if (OnStoreSettings) OnStoreSettings();
    }
  }
  if (OnUpdateCheck) OnUpdateCheck(ServerVersion, false);
  if (OnProcessMessages) OnProcessMessages();
}

void TLoginExchange::LoginRefused() {
  if (FSettings.FSaveLogin)
    FSettings.FSaveLogin = false;
  else if (OnRefusalMessage)
    OnRefusalMessage();
  Hello(FOwnVersion);
}

} // namespace dorvex
