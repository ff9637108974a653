// A folder held open by descriptor, for work that a symbolic link swapped in at any moment must not send
// elsewhere: every part of the folder's path is opened without following a link, and the names handed to
// its methods are single names inside it, never followed when they are links. Errors raise EOSError with
// the text and the Win32-shaped code of the failure (ERROR_SHARING_VIOLATION for a file in use, as
// TFileStream's share modes see it).
#pragma once

#include <memory>

#include "platform/runtime/Streams.h"
#include "platform/runtime/Types.h"

// What a name in a folder is, without following it.
struct TFolderEntry {
  bool Exists = false;
  bool IsFile = false;   // a regular file
  bool IsFolder = false; // a folder
  bool IsLink = false;   // a symbolic link, wherever it leads
  Int64 Size = 0;
};

class TFolderHandle {
 public:
  ~TFolderHandle();
  TFolderHandle(const TFolderHandle&) = delete;
  TFolderHandle& operator=(const TFolderHandle&) = delete;

  // Opens the folder at a full path (Windows forms map under the path root), refusing a link at any
  // part of it.
  static std::unique_ptr<TFolderHandle> Open(const String& Path);
  // Opens a folder below this one; Relative holds names separated by '/' or '\' ("." and ".." refused).
  std::unique_ptr<TFolderHandle> OpenFolder(const String& Relative) const;

  // The path the folder was opened by (for messages).
  const String& Path() const { return FPath; }
  TFolderEntry Entry(const String& Name) const;

  // Opens a regular file of the folder for reading with a share mode (fmShareDenyNone ... fmShareExclusive,
  // kept as TFileStream keeps them). A link, a folder or anything else but a regular file is refused.
  // The stream owns the descriptor.
  THandleStream* OpenRead(const String& Name, Word ShareMode) const;
  // Makes a new, empty file whose name is Prefix, an unpredictable part and Suffix, with the permission
  // bits Mode (less the process's mask); it never takes over a name that exists, a link included. Name
  // gets the file's name in the folder.
  THandleStream* CreateTemporary(const String& Prefix, const String& Suffix, String& Name,
                                 int Mode = 0600) const;
  // Renames From over To inside the folder, in one step.
  void Rename(const String& From, const String& To) const;
  // Removes a file (or a link itself); false when there was none.
  bool Remove(const String& Name) const;

  // Puts an open file's content on the disk.
  static void Flush(THandleStream* File);
  // Gives To the permission bits (Mode < 0: From's) and the last-write time of From.
  static void CopyAttributes(THandleStream* From, THandleStream* To, int Mode = -1);
  // The permission bits of an open file.
  static int ModeOf(THandleStream* File);

 private:
  TFolderHandle(int AHandle, const String& APath) : FHandle(AHandle), FPath(APath) {}
  static void CheckName(const String& Name);

  int FHandle = -1;
  String FPath;
};
