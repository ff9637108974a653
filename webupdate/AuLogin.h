// The credential prompt of the update engine. The login dialog belongs to the window layer; until it
// is installed, no prompt is shown and every request for credentials counts as cancelled.
#pragma once

#include <functional>

#include "platform/runtime/Types.h"

namespace webupdate {

// Shows the prompt with a caption; true with the entered user and password on OK.
using TAuLoginPrompt = std::function<bool(const String& Caption, String& User, String& Password)>;

// Installs the prompt (an empty function removes it). Set it before any update runs.
void SetLoginPrompt(TAuLoginPrompt Prompt);

// Asks for credentials; the edits start empty. False when cancelled or when no prompt is installed.
bool GetLogin(const String& Caption, String& User, String& Password);

} // namespace webupdate
