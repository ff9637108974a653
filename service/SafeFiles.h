// File work of the service that neither follows a link out of the folders it may touch nor leaves a
// half-written file under a real name. Paths are resolved and checked first; the work itself is then done
// through descriptors of the folders, opened without following a link at any part, so that a link swapped
// in after the check makes the work fail instead of reaching elsewhere. New content is written beside its
// file under an unpredictable temporary name and renamed over it once whole.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/FolderHandle.h"
#include "platform/runtime/Types.h"

namespace quilmar {

// Temporary files end in this; whatever of them is left at start is removed.
extern const Char* const kPartSuffix;

// The physical path of a full path: every symbolic link along it resolved, dangling ones included, and
// "." and ".." applied to what they stand for. Empty for a relative path or links that loop.
String ResolvePath(const String& Path);

// Whether Path, resolved, lies inside one of Folders, resolved as well; Resolved gets the physical path.
bool ResolveInside(const std::vector<String>& Folders, const String& Path, String& Resolved);

// A file named by a resolved path, reached through its folder's descriptor.
struct TPlacedFile {
  std::shared_ptr<TFolderHandle> Folder;
  String Name;
  String Path;
};

// Opens the folder of a resolved full path (raises EOSError when it is missing or a link stands in the
// way) and names the file in it.
TPlacedFile PlaceFile(const String& ResolvedPath);

// Replaces Dest by a copy of Source: written beside Dest under a temporary name, put on the disk and
// renamed over it, so that Dest is at every moment either whole old or whole new. The new file keeps
// Dest's permissions when Dest existed (else Source's) and takes Source's last-write time. Source is
// opened with SourceShare. Raises EOSError (or a stream error) with the reason; the temporary is gone then.
void CopyOver(const TPlacedFile& Source, const TPlacedFile& Dest, Word SourceShare);

// Writes a new file in Dest's place from Fill, which gets the open temporary; on any failure the
// temporary goes and Dest stays as it was.
void WriteOver(const TPlacedFile& Dest, const std::function<void(TStream* Part)>& Fill);

// Removes the temporary files left under Folder (links are not followed); the removed paths.
std::vector<String> RemoveLeftoverParts(const String& Folder);

// Whether two files exist as regular files and hold the same bytes.
bool SameContent(const TPlacedFile& A, const TPlacedFile& B);

// Whether a file can be created in Folder; the reason when it cannot.
bool FolderWritable(const String& Folder, String& Reason);

// Tests only: called with the name of each step of the file work as it is reached ("folders opened",
// "source opened", "temporary written", "renamed"), so that a test can change the folders there.
extern std::function<void(const char* Step)> FileStepHook;
void FileStep(const char* Step);

} // namespace quilmar
