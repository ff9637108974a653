/*
 * Creates a uniquely named file, hands its descriptor to the handle stream for writing, then
 * either renames it in Commit or unlinks it in Destroy. FFileName and FCommitted decide which
 * file, if any, Destroy removes.
 */
#include "platform/runtime/TemporaryFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "platform/runtime/FileUtils.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"

void TTemporaryFileStream::Create(const String& AFolder) {
  static std::atomic<Cardinal> serial{0};
  String dir = AFolder;
  if (!dir.empty() && dir.back() != u'/' && dir.back() != u'\\') dir += u'/';
  int err = EEXIST;
  // Only a name already taken leads to another try, with the next serial; any other error ends the
  // loop at once.
  for (int tries = 0; tries < 100 && err == EEXIST; ++tries) {
    // Process id 4660 and serial 16 give ".~1234_10.tmp".
    FFileName =
        dir + u".~" + IntToHex(static_cast<Cardinal>(::getpid()), 1) + u"_" + IntToHex(serial++, 1) + u".tmp";
    int fd;
    do
      fd = ::open(NativePath(FFileName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      Inherited::Create(fd);
      return;
    }
    err = errno;
  }
  const String name = FFileName;
  // With the name empty, Destroy cannot unlink a file this stream did not create.
  FFileName.clear();
  throw EFCreateError(u"Cannot create file \"" + name + u"\". " +
                      UTF8ToString(std::error_code(err, std::generic_category()).message()));
}

void TTemporaryFileStream::Destroy() {
  if (FHandle >= 0) ::close(FHandle);
  FHandle = -1;
  if (!FCommitted && !FFileName.empty()) ::unlink(NativePath(FFileName).c_str());
  Inherited::Destroy();
}

bool TTemporaryFileStream::Commit(const String& NewName, bool Replace) {
  if (FHandle >= 0) ::close(FHandle);
  FHandle = -1;
  if (!MoveFileEx(FFileName, NewName, Replace ? MOVEFILE_REPLACE_EXISTING : 0)) return false;
  FFileName = NewName;
  FCommitted = true;
  return true;
}
