// The login exchange with the queue server (the password code: common/LoginCode.h).
//
// On the server's "HELLO" + version the client either runs the mandatory update (the first four
// characters of the versions differ) or logs in: with the stored login when "SaveLogin" is set, otherwise
// through the login dialog. The password travels as StrToUTF8(EncryptStr(password, kLoginKey)). The
// server refuses a login with "<NOLOGINALLOWED>".
#pragma once

#include <functional>

#include "common/LoginCode.h"
#include "platform/runtime/Types.h"

namespace dorvex {

struct TWallboardSettings;

// What the login dialog shows and gives back.
struct TLoginPrompt {
  String UserName;
  String Password;
  bool SavePassword = false;
};

// The greeting and refusal handling, on the main thread inside the dispatcher. The windows fill the
// seams; a seam left empty does nothing (a missing dialog counts as Cancel).
class TLoginExchange {
 public:
  TLoginExchange(TWallboardSettings& Settings, const String& OwnVersion)
      : FSettings(Settings), FOwnVersion(OwnVersion) {}

  // The connection counts as confirmed from the greeting on.
  std::function<void()> OnConfirmed;
  std::function<bool(const String& Message)> OnSend;
  // Modal login dialog, prefilled with the last user name; true for OK.
  std::function<bool(TLoginPrompt& Prompt)> OnLoginDialog;
  // "Logon failed. Your username and password did not match, or you do not have sufficient rights"
  std::function<void()> OnRefusalMessage;
  // The update check with the server's version; Forced for a different major version.
  std::function<void(const String& ServerVersion, bool Forced)> OnUpdateCheck;
  // Writes the settings at once.
  std::function<void()> OnStoreSettings;
  // Ends the program (without the close query).
  std::function<void()> OnEndProgram;
  // Lets pending window messages run.
  std::function<void()> OnProcessMessages;

  // The server's greeting on a connection (the text after "HELLO" is its version): only the first
  // greeting of a connection logs in or updates; a later one is traced and ignored.
  void Greeting(const String& ServerVersion, Integer Connection);
  // The connection that greeted is gone: the next greeting, on whatever connection, is a first one.
  void ConnectionEnded() { FGreeted = false; }
  // Logs in (or runs the mandatory update) for the server's version.
  void Hello(const String& ServerVersion);
  // "<NOLOGINALLOWED>".
  void LoginRefused();

  // Whether two versions agree on their first four characters (each trimmed).
  static bool SameMajorVersion(const String& A, const String& B);

  // The optional update check after a login runs at most once a connection and once in this time.
  static constexpr UInt64 kOptionalCheckEveryMs = 60 * 60 * 1000;

 private:
  bool SendLogin(const String& UserName, const String& Code);
  void OptionalUpdateCheck(const String& ServerVersion);

  TWallboardSettings& FSettings;
  String FOwnVersion;
  bool FGreeted = false;
  Integer FGreetedConnection = 0;
  bool FCheckedThisConnection = false;
  bool FEverChecked = false;
  UInt64 FLastCheckTick = 0; // the runtime clock's tick count at the last optional check
};

} // namespace dorvex
