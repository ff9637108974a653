// Files and folders on the native file system, with the runtime's and the platform's semantics.
#include "platform/runtime/FileUtils.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/FileAppend.h"
#include "platform/runtime/LastError.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"

// Several errno values share one code, so the mapping cannot be reversed. With no path at hand,
// ENOENT becomes ERROR_FILE_NOT_FOUND here; Fail tells a missing file from a missing folder.
void SetLastErrorFromErrno(int Errno) {
  DWORD code;
  switch (Errno) {
  case 0:
    code = ERROR_SUCCESS;
    break;
  case ENOENT:
    code = ERROR_FILE_NOT_FOUND;
    break;
  case ENOTDIR:
    code = ERROR_PATH_NOT_FOUND;
    break;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR:
    code = ERROR_ACCESS_DENIED;
    break;
  case EEXIST:
    code = ERROR_ALREADY_EXISTS;
    break;
  case EBUSY:
  case ETXTBSY:
  case EWOULDBLOCK:
    code = ERROR_SHARING_VIOLATION;
    break;
  case ENOTEMPTY:
    code = ERROR_DIR_NOT_EMPTY;
    break;
  case ENOSPC:
  case EDQUOT:
    code = ERROR_DISK_FULL;
    break;
  case ENAMETOOLONG:
    code = ERROR_FILENAME_EXCED_RANGE;
    break;
  case EXDEV:
    code = ERROR_NOT_SAME_DEVICE;
    break;
  case EBADF:
    code = ERROR_INVALID_HANDLE;
    break;
  case EINVAL:
    code = ERROR_INVALID_PARAMETER;
    break;
  case ENOMEM:
    code = ERROR_NOT_ENOUGH_MEMORY;
    break;
  default:
    code = ERROR_GEN_FAILURE;
  }
  SetLastError(code);
}

namespace {

constexpr Int64 kFileTimeEpochSeconds = 11644473600; // 1601-01-01 to 1970-01-01

bool IsSep(Char C) {
  return C == u'\\' || C == u'/';
}

// Works on the text alone: "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives "." for the
// current folder.
std::string ParentOf(const std::string& Native) {
  const size_t pos = Native.find_last_of('/');
  if (pos == std::string::npos) return ".";
  return pos == 0 ? "/" : Native.substr(0, pos);
}

// stat follows symbolic links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& Native) {
  struct stat st {};
  return ::stat(Native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Sets the error of a failed call on Native: a missing name is ERROR_FILE_NOT_FOUND when its folder
// exists and ERROR_PATH_NOT_FOUND when not, as the platform tells them apart.
bool Fail(int Err, const std::string& Native) {
  // Err comes in as a value because the stat inside IsFolder may overwrite errno. The result is
  // false in either case, so that callers can write "return Fail(...)".
  if (Err == ENOENT || Err == ENOTDIR)
    SetLastError(IsFolder(ParentOf(Native)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
  else
    SetLastErrorFromErrno(Err);
  return false;
}

bool FailWith(DWORD Code) {
  SetLastError(Code);
  return false;
}

// Looks at the owner's write bit only, whoever runs the program; FileSetAttr sets and clears the
// same bit.
bool IsReadOnly(const struct stat& St) {
  return (St.st_mode & S_IWUSR) == 0;
}

// True while a stream holds the file open (the streams keep their share modes with flock).
bool InUse(const std::string& Native) {
  // O_NONBLOCK keeps the open from hanging on a pipe that has no writer. A file that cannot be
  // opened for reading is reported as not in use.
  const int fd = ::open(Native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  // An exclusive request collides with shared and exclusive locks alike, so either kind shows.
  // flock locks belong to the open file, so one held elsewhere in this same process is seen too.
  // The result is taken before the close, which may change errno.
  const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd); // releases the probe's own lock only
  return busy;
}

Integer AttrOf(const struct stat& St, const std::string& Native) {
  Integer attr = S_ISDIR(St.st_mode) ? faDirectory : faArchive;
  if (IsReadOnly(St)) attr |= faReadOnly;
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is the
  // name. A leading dot means hidden, as in ".profile", except for "." and "..".
  const std::string name = Native.substr(Native.find_last_of('/') + 1);
  if (name.size() > 1 && name[0] == '.' && name != "..") attr |= faHidden;
  return attr;
}

// ---------------------------------------------------------------------------------------------------
// Time conversions (local time for TDateTime and DOS dates)

TDateTime LocalDateTime(const timespec& Ts) {
  // A TDateTime counts days, hence the division by the nanoseconds of a day, 86400e9.
  return UnixToDateTime(static_cast<Int64>(Ts.tv_sec), false) + static_cast<double>(Ts.tv_nsec) / 86400e9;
}

// To the millisecond.
bool DateTimeToTimespec(TDateTime DateTime, timespec& Ts) {
  if (!std::isfinite(DateTime) || DateTime < 0) return false;
  // Seconds and milliseconds are worked out apart and must round the same way, hence the half
  // millisecond added below. At 1.9996 s, msOfDay is 2000, which leaves 0 ns, while 2.0001 s goes
  // into the seconds, so the carry is not lost.
  const Int64 msOfDay = std::llround((DateTime - std::floor(DateTime)) * 86400000.0);
  Ts.tv_sec = static_cast<time_t>(DateTimeToUnix(DateTime + 0.5 / 86400000.0, false));
  Ts.tv_nsec = static_cast<long>(msOfDay % 1000 * 1000000);
  return true;
}

Integer DosDateOf(const timespec& Ts) {
  return DateTimeToFileDate(LocalDateTime(Ts));
}

bool DosDateToTimespec(Integer Age, timespec& Ts) {
  // An age that is no valid date makes the conversion throw; callers get false instead and turn it
  // into an error code.
  try {
    return DateTimeToTimespec(FileDateToDateTime(Age), Ts);
  } catch (const EConvertError&) {
    return false;
  }
}

FILETIME FileTimeOf(const timespec& Ts) {
  // A FILETIME counts 100 ns ticks since 1601, split into two 32-bit halves. Unix second 0 becomes
  // 116444736000000000 ticks; what is finer than 100 ns is cut off.
  const auto ticks = static_cast<UInt64>((Ts.tv_sec + kFileTimeEpochSeconds) * 10000000 + Ts.tv_nsec / 100);
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

timespec TimespecOf(const FILETIME& Ft) {
  const UInt64 ticks = static_cast<UInt64>(Ft.dwHighDateTime) << 32 | Ft.dwLowDateTime;
  timespec ts{};
  // The cast to the signed time_t comes before the subtraction, so that a time before 1970 turns
  // negative instead of wrapping.
  ts.tv_sec = static_cast<time_t>(ticks / 10000000) - kFileTimeEpochSeconds;
  ts.tv_nsec = static_cast<long>(ticks % 10000000 * 100);
  return ts;
}

Integer SetWriteTime(const String& FileName, const timespec& Ts) {
  const std::string n = NativePath(FileName);
  // UTIME_OMIT leaves the access time as it is; only the write time is set.
  const timespec times[2] = {{0, UTIME_OMIT}, Ts};
  if (::utimensat(AT_FDCWD, n.c_str(), times, 0) != 0) {
    Fail(errno, n);
    return static_cast<Integer>(GetLastError());
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------------
// Mask matching, as the platform's file search does it: a '*' followed by a '.' stops at the name's last
// dot, a '.' at the end of the mask or followed by '?' or '*' also matches the end of the name, and a
// '?' matches one character other than a dot, or nothing before a dot or at the end.
bool MatchFrom(std::u16string_view Name, size_t N, std::u16string_view Mask, size_t M, size_t LastDot) {
  while (M < Mask.size()) {
    const Char c = Mask[M];
    if (c == u'*') {
      // The star tries each length from nothing up to limit and recurses for the rest of the mask.
      // For "*.txt" on "a.b.txt" the limit is 3, the last dot: the try at the first dot fails on
      // "b", the one at 3 matches. If the last dot lies before N, the star may run to the end of
      // the name.
      size_t limit = Name.size();
      if (M + 1 < Mask.size() && Mask[M + 1] == u'.' && LastDot != std::u16string_view::npos && LastDot >= N)
        limit = LastDot;
      for (size_t k = N; k <= limit; ++k)
        if (MatchFrom(Name, k, Mask, M + 1, LastDot)) return true;
      return false;
    }
    if (c == u'?') {
      if (N < Name.size() && Name[N] != u'.' && MatchFrom(Name, N + 1, Mask, M + 1, LastDot)) return true;
      if (N < Name.size() && Name[N] != u'.') return false;
      ++M; // nothing, before a dot or at the end
      continue;
    }
    // This lets "*.*" match "readme", which has no dot. "*." matches "readme" too but not "a.txt",
    // where the star stops at the dot and "txt" is left over.
    if (c == u'.' && (M + 1 == Mask.size() || Mask[M + 1] == u'?' || Mask[M + 1] == u'*') &&
        N == Name.size()) {
      ++M;
      continue;
    }
    // The comparison is exact; FileNameMatchesMask has put both strings in upper case before.
    if (N >= Name.size() || Name[N] != c) return false;
    ++N;
    ++M;
  }
  return N == Name.size();
}

// ---------------------------------------------------------------------------------------------------
// Path names

// 1-based index of the last character of S that is in Delims; 0 when none.
Integer LastDelimiter(std::u16string_view Delims, const String& S) {
  const size_t pos = S.find_last_of(Delims);
  return pos == String::npos ? 0 : static_cast<Integer>(pos) + 1;
}

constexpr std::u16string_view kPathDelims = u"\\/:";
constexpr std::u16string_view kExtDelims = u".\\/:";

// At least one of the two must be a backslash, so a native path that begins with "//" is not taken
// for a share.
bool IsUncStart(const String& S) {
  return S.size() >= 2 && IsSep(S[0]) && IsSep(S[1]) && (S[0] == u'\\' || S[1] == u'\\');
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Files and folders

bool FileExists(const String& FileName) {
  // stat follows links, so a link whose target is gone does not exist here. Whatever is not a
  // folder counts as a file.
  struct stat st {};
  return !FileName.empty() && ::stat(NativePath(FileName).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const String& Directory) {
  return !Directory.empty() && IsFolder(NativePath(Directory));
}

bool ForceDirectories(const String& Dir) {
  if (Dir.empty()) throw EInOutError("Unable to create directory");
  const std::string n = NativePath(Dir);
  std::error_code ec;
  std::filesystem::create_directories(n, ec);
  // Success is judged by the folder being there at the end and not by ec, so a folder that existed
  // before, or that another process made meanwhile, is fine.
  if (IsFolder(n)) return true;
  if (ec)
    SetLastErrorFromErrno(ec.value());
  else
    SetLastError(ERROR_ALREADY_EXISTS);
  return false;
}

bool CreateDir(const String& Dir) {
  const std::string n = NativePath(Dir);
  return ::mkdir(n.c_str(), 0777) == 0 || Fail(errno, n);
}

bool RemoveDir(const String& Dir) {
  const std::string n = NativePath(Dir);
  if (::rmdir(n.c_str()) == 0) return true;
  struct stat st {};
  // ENOTDIR can mean that Dir itself is a file or that a part of its path is. If stat finds the
  // name, it is the first case. errno is tested before stat can change it.
  if (errno == ENOTDIR && ::stat(n.c_str(), &st) == 0) return FailWith(ERROR_DIRECTORY);
  return Fail(errno, n);
}

bool DeleteFile(const String& FileName) {
  const std::string n = NativePath(FileName);
  struct stat st {};
  // lstat looks at the link itself, as unlink removes the link and not its target. A link with a
  // missing target can therefore be deleted, and a read-only target does not stand in the way.
  if (::lstat(n.c_str(), &st) != 0) return Fail(errno, n);
  if (S_ISDIR(st.st_mode)) return FailWith(ERROR_ACCESS_DENIED);
  // unlink needs write permission on the folder only and would remove a read-only or open file, so
  // this check and the next one refuse it explicitly.
  if (!S_ISLNK(st.st_mode) && IsReadOnly(st)) return FailWith(ERROR_ACCESS_DENIED);
  if (S_ISREG(st.st_mode) && InUse(n)) return FailWith(ERROR_SHARING_VIOLATION);
  return ::unlink(n.c_str()) == 0 || Fail(errno, n);
}

namespace {

// Replaces Dst by a regular file of another file system: the copy is made whole and put on the disk
// beside Dst, then takes Dst's name in one rename. As on the platform, a source that cannot be removed
// afterwards stays and the move still succeeds.
bool CopyOver(const String& ExistingFileName, const String& NewFileName, const std::string& Src,
              const std::string& Dst) {
  // The process id tells processes apart and the atomic serial tells calls within one process
  // apart, so that moves to the same target do not share a part file.
  static std::atomic<unsigned> serial{0};
  // The part file lies beside the target, and thus on its file system, because rename cannot cross
  // from one to another.
  const String part = NewFileName + u".~mv" + IntToStr(static_cast<Int64>(::getpid())) + u"_" +
                      IntToStr(static_cast<Int64>(serial++));
  const std::string partNative = NativePath(part);
  ::unlink(partNative.c_str());
  if (!CopyFile(ExistingFileName, part, true)) return false;
  int err = 0;
  const int fd = ::open(partNative.c_str(), O_RDONLY | O_CLOEXEC);
  // The data must reach the disk before the rename; otherwise a crash could leave Dst naming a
  // file whose contents were not written yet.
  if (fd < 0 || ::fsync(fd) != 0) err = errno;
  if (fd >= 0) ::close(fd);
  if (!err && ::rename(partNative.c_str(), Dst.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(partNative.c_str());
    return Fail(err, Dst);
  }
  ::unlink(Src.c_str());
  return true;
}

} // namespace

// Tries a rename first, after refusing what the platform refuses but rename would do. Only when
// source and target lie on different file systems, the source is a regular file and the flags
// allow it does the move become a copy and a delete.
bool MoveFileEx(const String& ExistingFileName, const String& NewFileName, DWORD Flags) {
  const std::string src = NativePath(ExistingFileName), dst = NativePath(NewFileName);
  const bool replace = (Flags & MOVEFILE_REPLACE_EXISTING) != 0;
  struct stat st {};
  if (::lstat(src.c_str(), &st) != 0) return Fail(errno, src);
  if (S_ISREG(st.st_mode) && InUse(src)) return FailWith(ERROR_SHARING_VIOLATION);
  int err = 0;
  if (replace) {
    struct stat dst_st {};
    if (::lstat(dst.c_str(), &dst_st) == 0) {
      // rename(2) would let a folder take the place of an empty folder; here a folder on either
      // side refuses the replacement.
      if (S_ISDIR(st.st_mode) || S_ISDIR(dst_st.st_mode)) return FailWith(ERROR_ACCESS_DENIED);
      if (!S_ISLNK(dst_st.st_mode) && IsReadOnly(dst_st)) return FailWith(ERROR_ACCESS_DENIED);
      if (S_ISREG(dst_st.st_mode) && InUse(dst)) return FailWith(ERROR_SHARING_VIOLATION);
    }
    // rename(2) replaces in one step: Dst names the old file until it names the new one.
    if (::rename(src.c_str(), dst.c_str()) == 0) return true;
    err = errno;
  } else {
    // RENAME_NOREPLACE makes the kernel test for the target and rename in one step, so a file that
    // appears meanwhile is not overwritten.
    if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) return true;
    err = errno;
    if (err == EINVAL || err == ENOSYS) { // a file system that cannot refuse to replace
      struct stat dst_st {};
      if (::lstat(dst.c_str(), &dst_st) == 0) return FailWith(ERROR_ALREADY_EXISTS);
      if (::rename(src.c_str(), dst.c_str()) == 0) return true;
      err = errno;
    }
    if (err == EEXIST) return FailWith(ERROR_ALREADY_EXISTS);
  }
  // A folder or a link on another file system ends here as well, and Fail turns EXDEV into
  // ERROR_NOT_SAME_DEVICE.
  if (err != EXDEV || !S_ISREG(st.st_mode)) return Fail(err, dst);
  if ((Flags & MOVEFILE_COPY_ALLOWED) == 0) return FailWith(ERROR_NOT_SAME_DEVICE);
  if (replace) return CopyOver(ExistingFileName, NewFileName, src, dst);
  // Unlike CopyOver, this path takes the copy back when the source cannot be removed, and the move
  // fails as a whole. errno is saved first because the second unlink may change it.
  if (!CopyFile(ExistingFileName, NewFileName, true)) return false;
  if (::unlink(src.c_str()) == 0) return true;
  err = errno;
  ::unlink(dst.c_str());
  return Fail(err, src);
}

bool MoveFile(const String& ExistingFileName, const String& NewFileName) {
  // Without MOVEFILE_REPLACE_EXISTING an existing target is refused; a move to another file system
  // is allowed.
  return MoveFileEx(ExistingFileName, NewFileName, MOVEFILE_COPY_ALLOWED);
}

// The new name comes first, the reverse of CopyFile and MoveFile.
bool CreateHardLink(const String& FileName, const String& ExistingFileName) {
  const std::string name = NativePath(FileName), existing = NativePath(ExistingFileName);
  struct stat st {};
  if (::lstat(existing.c_str(), &st) != 0) return Fail(errno, existing);
  if (S_ISDIR(st.st_mode)) return FailWith(ERROR_ACCESS_DENIED);
  return ::link(existing.c_str(), name.c_str()) == 0 || Fail(errno, name);
}

bool LinkOrCopyFile(const String& ExistingFileName, const String& NewFileName) {
  // The arguments change places for CreateHardLink. If the name is taken, no copy is tried and the
  // link's error stays.
  if (CreateHardLink(NewFileName, ExistingFileName)) return true;
  // A file system without links, or another one: a copy (which fails as the link did otherwise).
  return GetLastError() != ERROR_ALREADY_EXISTS && CopyFile(ExistingFileName, NewFileName, true);
}

bool RenameFile(const String& OldName, const String& NewName) {
  return MoveFile(OldName, NewName);
}

namespace {

// Opens a file for appending as a stream that denies writing would; -1 (GetLastError) when refused.
int OpenForAppend(const std::string& Native, bool Create) {
  int fd;
  do
    fd = ::open(Native.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | (Create ? O_CREAT : 0), 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    Fail(errno, Native);
    return -1;
  }
  // The shared lock of a stream that denies writing: refused while a stream holds the file exclusively.
  while (::flock(fd, LOCK_SH | LOCK_NB) != 0)
    if (errno != EINTR) {
      // errno is saved before the close, which may overwrite it.
      const int err = errno;
      ::close(fd);
      if (err == EWOULDBLOCK)
        FailWith(ERROR_SHARING_VIOLATION);
      else
        Fail(err, Native);
      return -1;
    }
  // The lock lasts as long as the open file, so the caller's close also releases it.
  return fd;
}

// Writes all the bytes at the file's end; the errno of a failed write, 0 when all went.
int WriteAll(int Fd, const void* Data, std::size_t Count) {
  const char* bytes = static_cast<const char*>(Data);
  // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
  // interrupted call is repeated. With a Count of 0 nothing is written and the result is 0.
  for (std::size_t done = 0; done < Count;) {
    const ssize_t put = ::write(Fd, bytes + done, Count - done);
    if (put >= 0)
      done += static_cast<std::size_t>(put);
    else if (errno != EINTR)
      return errno;
  }
  return 0;
}

} // namespace

bool AppendToFile(const std::string& Native, const void* Data, std::size_t Count, bool Create) {
  const int fd = OpenForAppend(Native, Create);
  if (fd < 0) return false;
  const int err = WriteAll(fd, Data, Count);
  ::close(fd);
  return err ? Fail(err, Native) : true;
}

bool TAppendFile::Open(const std::string& Native, bool Create) {
  Close();
  // A refused open stores -1, so IsOpen is false and Append fails until an Open succeeds.
  FHandle = OpenForAppend(Native, Create);
  return FHandle >= 0;
}

bool TAppendFile::Append(const void* Data, std::size_t Count) {
  if (FHandle < 0) return FailWith(ERROR_INVALID_HANDLE);
  struct stat st {};
  if (::fstat(FHandle, &st) != 0) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  // Writes to a file without a name would still succeed, but the bytes would be gone after the
  // close. A renamed file keeps its link, so appends follow it to the new name.
  if (st.st_nlink == 0) return FailWith(ERROR_FILE_NOT_FOUND);
  const int err = WriteAll(FHandle, Data, Count);
  if (err) SetLastErrorFromErrno(err);
  return err == 0;
}

void TAppendFile::Close() {
  if (FHandle >= 0) ::close(FHandle);
  // Resetting the handle makes a second Close harmless; the system may by then have given the same
  // number to another file.
  FHandle = -1;
}

bool CopyFile(const String& ExistingFileName, const String& NewFileName, bool FailIfExists) {
  const std::string src = NativePath(ExistingFileName), dst = NativePath(NewFileName);
  const int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(errno, src);
  struct stat st {
  }, dst_st{};
  // For refusals before the target is opened: closes the source, then sets the error.
  auto failIn = [&](DWORD Code) {
    ::close(in);
    return FailWith(Code);
  };
  // Opening a folder for reading works on Unix, so it has to be refused here.
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) return failIn(ERROR_ACCESS_DENIED);
  if (::stat(dst.c_str(), &dst_st) == 0) {
    if (FailIfExists) return failIn(ERROR_FILE_EXISTS);
    // Both names lead to one file, by a link or another spelling; opening it with O_TRUNC would
    // empty the source before it is read.
    if (dst_st.st_dev == st.st_dev && dst_st.st_ino == st.st_ino) return failIn(ERROR_SHARING_VIOLATION);
    if (S_ISDIR(dst_st.st_mode) || IsReadOnly(dst_st)) return failIn(ERROR_ACCESS_DENIED);
    if (InUse(dst)) return failIn(ERROR_SHARING_VIOLATION);
  }
  // O_EXCL also refuses a target that appeared after the check above.
  const int out =
      ::open(dst.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (FailIfExists ? O_EXCL : O_TRUNC), 0666);
  if (out < 0) {
    const int err = errno;
    ::close(in);
    return err == EEXIST ? FailWith(ERROR_FILE_EXISTS) : Fail(err, dst);
  }
  int err = 0;
  std::vector<char> buf(65536);
  for (;;) {
    const ssize_t got = ::read(in, buf.data(), buf.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) err = errno;
      break;
    }
    // As in WriteAll, a short write continues with the rest of the buffer.
    for (ssize_t done = 0; done < got && !err;) {
      const ssize_t put = ::write(out, buf.data() + done, static_cast<size_t>(got - done));
      if (put >= 0)
        done += put;
      else if (errno != EINTR)
        err = errno;
    }
    if (err) break;
  }
  if (!err) {
    // Mode and times come after the data, since each write would set a new write time. The open
    // descriptor keeps working when the copied mode is read-only, and fchmod is not cut down by
    // the umask as the mode given to open is.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    if (::fchmod(out, st.st_mode & 07777) != 0 || ::futimens(out, times) != 0) err = errno;
  }
  // Some file systems report a failed write only at close, so its result counts too, unless an
  // earlier error is already kept.
  if (::close(out) != 0 && !err) err = errno;
  ::close(in);
  // A target that is incomplete or lacks its mode or times is removed, so a failed copy leaves no
  // partial file.
  if (err) {
    ::unlink(dst.c_str());
    SetLastErrorFromErrno(err);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Searching

struct TFindEntry {
  String Name;
  std::string Native;
  struct stat St;
  Integer Attr;
};

// The result of one search: FindFirst fills Entries once and FindNext moves Next through them, so
// changes in the folder after that are not seen.
struct TFindState {
  std::vector<TFindEntry> Entries;
  size_t Next = 0;
};

TDateTime TSearchRec::TimeStamp() const {
  // Reads the FILETIME and not the Time field, whose DOS date is good to two seconds only.
  return LocalDateTime(TimespecOf(FindData.ftLastWriteTime));
}

bool FileNameMatchesMask(const String& Name, const String& Mask) {
  const String name = AnsiUpperCase(Name), mask = AnsiUpperCase(Mask);
  return MatchFrom(name, 0, mask, 0, name.find_last_of(u'.'));
}

Integer FindFirst(const String& Path, Integer Attr, TSearchRec& F) {
  FindClose(F);
  // Attr adds kinds to the result and does not filter the others. With 0, hidden entries and
  // folders are left out; with faDirectory, folders come in beside the plain files. Read-only
  // files are returned in either case.
  F.ExcludeAttr = ~Attr & (faHidden | faSysFile | faVolumeID | faDirectory);
  const String folder = ExtractFilePath(Path), mask = ExtractFileName(Path);
  const std::string nativeFolder = NativePath(folder.empty() ? String(u".") : folder);
  DIR* dir = ::opendir(nativeFolder.c_str());
  if (!dir) {
    const int err = errno;
    SetLastError(err == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
    return static_cast<Integer>(GetLastError());
  }
  auto state = std::make_shared<TFindState>();
  while (const dirent* ent = ::readdir(dir)) {
    TFindEntry e;
    e.Name = UTF8ToString(ent->d_name);
    if (!FileNameMatchesMask(e.Name, mask)) continue;
    e.Native = nativeFolder + (nativeFolder.back() == '/' ? "" : "/") + ent->d_name;
    // stat shows a link as its target; lstat steps in for a link whose target is missing. An entry
    // that fails both, such as one deleted meanwhile, is skipped.
    if (::stat(e.Native.c_str(), &e.St) != 0 && ::lstat(e.Native.c_str(), &e.St) != 0) continue;
    e.Attr = AttrOf(e.St, e.Native);
    if (e.Attr & F.ExcludeAttr) continue;
    state->Entries.push_back(std::move(e));
  }
  ::closedir(dir);
  if (state->Entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return static_cast<Integer>(ERROR_FILE_NOT_FOUND);
  }
  // readdir gives no useful order. Names are sorted without regard to case, and the exact
  // comparison settles names that differ by case only, which may stand side by side here.
  std::sort(state->Entries.begin(), state->Entries.end(), [](const TFindEntry& A, const TFindEntry& B) {
    const Integer c = CompareText(A.Name, B.Name);
    return c != 0 ? c < 0 : A.Name < B.Name;
  });
  F.FindHandle = std::move(state);
  return FindNext(F);
}

Integer FindNext(TSearchRec& F) {
  TFindState* state = F.FindHandle.get();
  // A search that was closed or found nothing has no state and ends the same way as one that has
  // run out.
  if (!state || state->Next >= state->Entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return static_cast<Integer>(ERROR_NO_MORE_FILES);
  }
  const TFindEntry& e = state->Entries[state->Next++];
  F.Name = e.Name;
  F.Attr = e.Attr;
  F.Size = S_ISDIR(e.St.st_mode) ? 0 : static_cast<Int64>(e.St.st_size);
  F.Time = DosDateOf(e.St.st_mtim);
  F.FindData.dwFileAttributes = static_cast<DWORD>(e.Attr);
  F.FindData.ftCreationTime = FileTimeOf(e.St.st_ctim);
  F.FindData.ftLastAccessTime = FileTimeOf(e.St.st_atim);
  F.FindData.ftLastWriteTime = FileTimeOf(e.St.st_mtim);
  // The size is split into 32-bit halves: 5 GiB, 0x140000000, gives 1 and 0x40000000.
  F.FindData.nFileSizeHigh = static_cast<DWORD>(static_cast<UInt64>(F.Size) >> 32);
  F.FindData.nFileSizeLow = static_cast<DWORD>(F.Size);
  F.FindData.cFileName = e.Name;
  F.FindData.cAlternateFileName.clear();
  return 0;
}

void FindClose(TSearchRec& F) {
  F.FindHandle.reset();
}

// ---------------------------------------------------------------------------------------------------
// Dates, attributes, sizes

Integer FileAge(const String& FileName) {
  struct stat st {};
  // A folder gives -1 just as a missing file does.
  if (::stat(NativePath(FileName).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return DosDateOf(st.st_mtim);
}

bool FileAge(const String& FileName, TDateTime& FileDateTime) {
  struct stat st {};
  // On false, FileDateTime keeps the value it had.
  if (::stat(NativePath(FileName).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  FileDateTime = LocalDateTime(st.st_mtim);
  return true;
}

Integer FileGetDate(int Handle) {
  struct stat st {};
  return ::fstat(Handle, &st) == 0 ? DosDateOf(st.st_mtim) : -1;
}

Integer FileSetDate(const String& FileName, Integer Age) {
  timespec ts{};
  // The result is an error code, 0 for success; a date that cannot be converted is reported
  // through it without touching GetLastError.
  if (!DosDateToTimespec(Age, ts)) return static_cast<Integer>(ERROR_INVALID_PARAMETER);
  return SetWriteTime(FileName, ts);
}

Integer FileSetDateTime(const String& FileName, TDateTime DateTime) {
  timespec ts{};
  if (!DateTimeToTimespec(DateTime, ts)) return static_cast<Integer>(ERROR_INVALID_PARAMETER);
  return SetWriteTime(FileName, ts);
}

Integer FileGetAttr(const String& FileName) {
  const std::string n = NativePath(FileName);
  struct stat st {};
  if (::stat(n.c_str(), &st) != 0) {
    Fail(errno, n);
    return faInvalid;
  }
  return AttrOf(st, n);
}

Integer FileSetAttr(const String& FileName, Integer Attr) {
  const std::string n = NativePath(FileName);
  struct stat st {};
  if (::stat(n.c_str(), &st) != 0) {
    Fail(errno, n);
    return static_cast<Integer>(GetLastError());
  }
  // Read-only clears all three write bits, while its removal gives back the owner's alone: 0664
  // becomes 0444 and then 0644. Other bits of Attr have no effect.
  const mode_t mode =
      (Attr & faReadOnly) ? st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : st.st_mode | S_IWUSR;
  if (::chmod(n.c_str(), mode & 07777) != 0) {
    Fail(errno, n);
    return static_cast<Integer>(GetLastError());
  }
  return 0;
}

Int64 FileSize(const String& FileName) {
  struct stat st {};
  // An empty file gives 0, so -1 stands apart for a missing file or a folder.
  if (::stat(NativePath(FileName).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<Int64>(st.st_size);
}

DWORD GetFileSize(int Handle, DWORD* FileSizeHigh) {
  struct stat st {};
  if (::fstat(Handle, &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0xFFFFFFFF;
  }
  const auto size = static_cast<UInt64>(st.st_size);
  // The result holds the low 32 bits only; a caller that passes no FileSizeHigh cannot see that a
  // file is 4 GiB or larger.
  if (FileSizeHigh) *FileSizeHigh = static_cast<DWORD>(size >> 32);
  return static_cast<DWORD>(size);
}

bool FlushFileBuffers(int Handle) {
  if (::fsync(Handle) == 0) return true;
  SetLastErrorFromErrno(errno);
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Path names

String ExtractFilePath(const String& FileName) {
  // The 1-based position doubles as the count, so the delimiter stays: "C:\a\b.txt" gives "C:\a\",
  // and a name without a delimiter gives an empty string.
  return Copy(FileName, 1, LastDelimiter(kPathDelims, FileName));
}

String ExtractFileDir(const String& FileName) {
  Integer i = LastDelimiter(kPathDelims, FileName);
  // Drops the separator unless that would change the meaning: "C:\a\b.txt" gives "C:\a", but
  // "C:\b.txt" keeps "C:\" because a colon stands before it, and "\b.txt" keeps "\".
  if (i > 1 && IsSep(FileName[i - 1]) && kPathDelims.find(FileName[i - 2]) == std::u16string_view::npos) --i;
  return Copy(FileName, 1, i);
}

String ExtractFileName(const String& FileName) {
  return Copy(FileName, LastDelimiter(kPathDelims, FileName) + 1);
}

String ExtractFileExt(const String& FileName) {
  const Integer i = LastDelimiter(kExtDelims, FileName);
  // The dot counts only as the last delimiter, so "a.b\c" has no extension. The result includes
  // the dot.
  return i > 0 && FileName[i - 1] == u'.' ? Copy(FileName, i) : String();
}

String ExtractFileDrive(const String& FileName) {
  if (FileName.size() >= 2 && FileName[1] == DriveDelim) return FileName.substr(0, 2);
  if (!IsUncStart(FileName)) return {};
  // "\\server\share": up to the separator after the share
  size_t seps = 0, i = 2;
  for (; i < FileName.size(); ++i)
    if (IsSep(FileName[i]) && ++seps == 2) break;
  // "\\server\share\dir" gives "\\server\share"; if no second separator follows, the whole string
  // is the drive.
  return FileName.substr(0, i);
}

String ChangeFileExt(const String& FileName, const String& Extension) {
  Integer i = LastDelimiter(kExtDelims, FileName);
  // Without an extension the cut is placed one past the end, so the whole name stays. Extension
  // must bring its own dot: "a.txt" with ".bak" gives "a.bak".
  if (i == 0 || FileName[i - 1] != u'.') i = Length(FileName) + 1;
  return Copy(FileName, 1, i - 1) + Extension;
}

String IncludeTrailingPathDelimiter(const String& S) {
  // Either kind of slash counts as present. An empty string becomes the delimiter alone.
  return !S.empty() && IsSep(S.back()) ? S : S + PathDelim;
}

String ExcludeTrailingPathDelimiter(const String& S) {
  // Takes off one separator only, so a lone "/" becomes empty.
  return !S.empty() && IsSep(S.back()) ? S.substr(0, S.size() - 1) : S;
}

String GetCurrentDir() {
  std::vector<char> buf(4096);
  while (!::getcwd(buf.data(), buf.size())) {
    // ERANGE means that the buffer is too small, so it is doubled and the call repeated; another
    // error gives an empty string.
    if (errno != ERANGE) return {};
    buf.resize(buf.size() * 2);
  }
  return UTF8ToString(buf.data());
}

bool SetCurrentDir(const String& Dir) {
  const std::string n = NativePath(Dir);
  // The current folder belongs to the process, so this changes how relative paths resolve in all
  // its threads.
  return ::chdir(n.c_str()) == 0 || Fail(errno, n);
}
