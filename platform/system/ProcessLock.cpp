#include "platform/system/ProcessLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"

String TProcessLock::FileName(const String& Name) {
  return KavrinRoot() + u"/locks/" + Name + u".lock";
}

TProcessLockResult TProcessLock::TryAcquire(const String& Name) {
  if (FFile >= 0) return plAcquired;
  const std::string path = NativePath(FileName(Name));
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return plUnavailable;
  // The lock belongs to this open file: a second open of the same file, in this process or another,
  // is refused while this one holds it.
  int rc;
  do
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? plHeld : plUnavailable;
  }
  FFile = fd;
  return plAcquired;
}

void TProcessLock::Release() {
  if (FFile < 0) return;
  ::flock(FFile, LOCK_UN);
  ::close(FFile);
  FFile = -1;
}
