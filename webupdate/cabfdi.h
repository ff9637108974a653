// Cabinet (.CAB) extraction into a folder.
#pragma once

#include "platform/runtime/Types.h"

namespace webupdate {

// Extracts every file of the cabinet below TargetDir, recreating the folders stored with the names,
// and gives each file the cabinet's date and time as its last-write time. An empty TargetDir extracts
// relative to the current folder. A cabinet holding an absolute name or one that climbs out with ".."
// is refused whole. Returns 0 on success, -1 on failure (files extracted before a failure stay).
Integer CabExtract(const String& CabFile, const String& TargetDir);

// Creates a folder with every missing parent; a trailing "\" or "/" is ignored.
bool ForceDir(const String& Dir);

// True when a name stored in a cabinet stays inside the folder it is extracted to.
bool CabNameIsSafe(const String& Name);

} // namespace webupdate
