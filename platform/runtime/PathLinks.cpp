/*
 * Asks lstat and readlink afresh on each call, keeping nothing between calls.
 */
#include "platform/runtime/PathLinks.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

int LinkStatus(const std::string& Path, bool& IsLink) {
  struct stat st {};
  if (::lstat(Path.c_str(), &st) != 0) {
    IsLink = false;
    return errno;
  }
  IsLink = S_ISLNK(st.st_mode);
  return 0;
}

bool ReadLink(const std::string& Path, std::string& Target) {
  char buf[PATH_MAX + 1];
  const ssize_t n = ::readlink(Path.c_str(), buf, sizeof(buf));
  // readlink cuts a long target without an error and adds no null, so a completely filled buffer
  // counts as failure.
  if (n < 0 || static_cast<size_t>(n) >= sizeof(buf)) return false;
  Target.assign(buf, static_cast<size_t>(n));
  return true;
}
