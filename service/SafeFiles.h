// File work of the service that neither follows a link out of the folders it may touch nor leaves a
// half-written file under a real name: paths are resolved before they are checked, and new content is
// written beside its file under a temporary name and renamed over it once whole.
#pragma once

#include <vector>

#include "platform/runtime/Types.h"

class TFileStream;

namespace quilmar {

// Temporary files end in this; whatever of them is left at start is removed.
extern const Char* const kPartSuffix;

// The physical path of a full path: every symbolic link along it resolved, dangling ones included, and
// "." and ".." applied to what they stand for. Empty for a relative path or links that loop.
String ResolvePath(const String& Path);

// Whether Path, resolved, lies inside one of Folders, resolved as well; Resolved gets the physical path.
bool ResolveInside(const std::vector<String>& Folders, const String& Path, String& Resolved);

// A new, unused temporary name beside Path.
String PartNameBeside(const String& Path);

// Replaces Dest (a resolved path) by a copy of Source: written beside Dest under a temporary name,
// put on the disk, closed, and renamed over it, so that Dest is at every moment either whole old or whole
// new. The new file keeps Dest's permissions when Dest existed (else Source's) and takes Source's last-write
// time. Raises Exception with the reason; the temporary is gone then.
void CopyBeside(const String& Source, const String& Dest);

// Puts a temporary file's content on the disk before it is renamed over its file, so that not even a
// power cut leaves the real name with less than whole content. Raises EInOutError with the reason.
void FlushPart(TFileStream* Part);

// Renames a whole temporary file over Dest; false, with the reason in Error, when that fails.
bool RenameOver(const String& Part, const String& Dest, String& Error);

// Removes the temporary files left under Folder (links are not followed); the removed paths.
std::vector<String> RemoveLeftoverParts(const String& Folder);

// Whether two files exist and hold the same bytes.
bool SameContent(const String& A, const String& B);

// Whether a file can be created in Folder; the reason when it cannot.
bool FolderWritable(const String& Folder, String& Reason);

} // namespace quilmar
