// The login exchange.
#include "client/Login.h"

#include "client/Settings.h"
#include "client/Trace.h"
#include "common/Framing.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/SysUtils.h"

namespace dorvex {

// Copy counts from 1 and gives what there is when a version is shorter. "3.12.5" and "3.12.9" both
// cut to "3.12" and agree; "3.1.5" cuts to "3.1." and differs from them.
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

void TLoginExchange::Greeting(const String& ServerVersion, Integer Connection) {
  // ConnectionEnded clears the flag but not the number, so both are tested: after an end, even the
  // same number counts as a first greeting.
  if (FGreeted && Connection == FGreetedConnection) {
    Trace(0, u"Ignored a repeated greeting of the server [" + ServerVersion + u"]");
    return;
  }
  FGreeted = true;
  FGreetedConnection = Connection;
  FCheckedThisConnection = false;
  Hello(ServerVersion);
}

void TLoginExchange::OptionalUpdateCheck(const String& ServerVersion) {
  const UInt64 now = GetTickCount64();
  // FEverChecked lets the first check through: against the initial tick of 0, a tick count of
  // 600000 would fall below the limit of 3600000 and be skipped.
  if (FCheckedThisConnection || (FEverChecked && now - FLastCheckTick < kOptionalCheckEveryMs)) {
    Trace(0, u"Update check skipped: one ran " +
                 String(FCheckedThisConnection ? u"on this connection" : u"within the hour"));
    return;
  }
  FCheckedThisConnection = true;
  FEverChecked = true;
  FLastCheckTick = now;
  if (OnUpdateCheck) OnUpdateCheck(ServerVersion, false);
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
    // The settings hold the code, not the typed password, so the saved-login branch can send
    // FLastUserPass as it is.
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
  OptionalUpdateCheck(ServerVersion);
  if (OnProcessMessages) OnProcessMessages();
}

void TLoginExchange::LoginRefused() {
  if (FSettings.FSaveLogin)
    FSettings.FSaveLogin = false;
  else if (OnRefusalMessage)
    OnRefusalMessage();
  // The own version matches itself, so this round skips the mandatory update. FSaveLogin is false
  // by now, so the dialog comes up, and cancelling it ends the repetition.
  Hello(FOwnVersion);
}

} // namespace dorvex
