/*
 * Keeps one prompt function for the whole process and asks it for credentials.
 */
#include "webupdate/AuLogin.h"

#include <utility>

namespace webupdate {

namespace {
TAuLoginPrompt& Prompt() {
  static TAuLoginPrompt prompt;
  return prompt;
}
} // namespace

void SetLoginPrompt(TAuLoginPrompt Value) {
  Prompt() = std::move(Value);
}

bool GetLogin(const String& Caption, String& User, String& Password) {
  if (!Prompt()) return false;
  // Filled locally, so a cancelled prompt leaves the caller's variables as they were.
  String user, password;
  if (!Prompt()(Caption, user, password)) return false;
  User = user;
  Password = password;
  return true;
}

} // namespace webupdate
