// A new file that takes its final name only once it is complete.
#pragma once

#include "platform/runtime/Streams.h"

// The file is created in AFolder under a fresh hidden name (".~" and numbers), only where no file or
// link has that name, so it is never written through a link. Commit renames it to NewName (replacing a
// file or a link of that name when Replace: the link itself is replaced, not followed); a stream freed
// without a successful Commit removes its file. Creating fails with EFCreateError.
class TTemporaryFileStream : public THandleStream {
  KX_CLASS(TTemporaryFileStream, THandleStream)
 public:
  void Create(const String& AFolder);
  void Destroy() override;
  // The temporary name until a Commit succeeds, then the final one.
  const String& FileName() const { return FFileName; }
  // Closes the file and renames it; false with the last error set (MoveFileEx's) when the rename fails,
  // which leaves the file under its temporary name for another Commit.
  bool Commit(const String& NewName, bool Replace);

 private:
  String FFileName;
  bool FCommitted = false;
};
