// The login exchange and the password code.
#include "client/Login.h"

#include <initializer_list>

#include "client/Framing.h"
#include "client/Settings.h"
#include "client/Trace.h"
#include "platform/runtime/SysUtils.h"

namespace dorvex {

namespace {
Word NextKey(Word Key, Byte Scrambled) {
  std::uint32_t k = (static_cast<std::uint32_t>(Key) + Scrambled) * 0x9B4Du + 0x3C21u;
  return static_cast<Word>(k & 0xFFFF);
}
} // namespace

String EncryptStr(const String& S, Word Key) {
  String result;
  result.reserve(S.size());
  for (Char c : S) {
    Byte out = static_cast<Byte>((c & 0xFF) ^ (Key >> 8));
    result += static_cast<Char>(out);
    Key = NextKey(Key, out);
  }
  return result;
}

String DecryptStr(const String& S, Word Key) {
  String result;
  result.reserve(S.size());
  for (Char c : S) {
    Byte in = static_cast<Byte>(c & 0xFF);
    result += static_cast<Char>(static_cast<Byte>(in ^ (Key >> 8)));
    Key = NextKey(Key, in);
  }
  return result;
}

String PasswordCode(const String& Password) {
  return StrToUTF8(EncryptStr(Password, kLoginKey));
}

bool MakeLoginMessage(const String& UserName, const String& Code, String& Message) {
  // "^^" would end the message early, and the comma list stops reading at a null character.
  for (const String* field : {&UserName, &Code})
    if (Pos(kFrameEnd, *field) > 0 || field->find(u'\0') != String::npos) return false;
  Message = u"<ID>0," + AnsiQuotedStr(UserName, u'"') + u"," + AnsiQuotedStr(Code, u'"');
  return true;
}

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
