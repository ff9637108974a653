// The one root under which every Windows-form path and special folder lives.
// XDG folders by default; KAVRIN_ROOT overrides the root (tests always set it).
#pragma once

#include <string>

#include "platform/runtime/Types.h"

// The root folder (native, absolute, no trailing separator).
String KavrinRoot();
// Maps a path to the native file system: Windows forms ("C:\...", "\" separators, drive letters, UNC)
// land under the root and a ".." never leaves it; native absolute and relative paths pass through.
std::string NativePath(const String& Path);
