/*
 * Works on the entries of one folder through a descriptor held open on it, so names are looked up
 * in that folder whatever happens to its path meanwhile. Open starts at the root and hands the
 * rest to OpenFolder, which goes down one name at a time. The methods that take a single name pass
 * it through CheckName and then use the *at calls against FHandle. Fail turns errno into an
 * EOSError, and share modes are kept as flock locks on the streams.
 */
#include "platform/runtime/FolderHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/runtime/FileUtils.h"
#include "platform/runtime/LastError.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"

namespace {

const char16_t kInUse[] = u"The process cannot access the file because it is being used by another process";

// Errno is an argument because the calls made here can change errno itself. The overrides give a
// clearer text for a link refused by O_NOFOLLOW and for a lock held by another opener.
[[noreturn]] void Fail(const String& What, int Errno) {
  SetLastErrorFromErrno(Errno);
  DWORD code = GetLastError();
  String reason = UTF8ToString(std::error_code(Errno, std::generic_category()).message());
  if (Errno == ELOOP || Errno == EMLINK) reason = u"a symbolic link stands in the way";
  if (Errno == EWOULDBLOCK) {
    code = ERROR_SHARING_VIOLATION;
    reason = kInUse;
  }
  throw EOSError(What + u": " + reason, code);
}

// Repeats Call while a signal interrupts it; other results come back as they are, with errno still
// set.
template <typename F> int NoIntr(F Call) {
  int rc;
  do
    rc = Call();
  while (rc < 0 && errno == EINTR);
  return rc;
}

// A handle stream that closes its descriptor when it goes.
class TOwnedHandleStream : public THandleStream {
  KX_CLASS(TOwnedHandleStream, THandleStream)
 public:
  void Destroy() override {
    // Once closed, the number may be given to another file, so FHandle is reset before the
    // inherited part runs.
    if (FHandle >= 0) ::close(FHandle);
    FHandle = -1;
    Inherited::Destroy();
  }
};

// Decides by exclusion: a value that is none of the three deny modes counts as exclusive, unknown
// ones included.
bool IsExclusive(Word Share) {
  return Share != fmShareDenyWrite && Share != fmShareDenyRead && Share != fmShareDenyNone;
}

// Gives 24 hexadecimal digits, two for each of 12 random bytes. getrandom may deliver fewer bytes
// than asked, so the loop goes on from what it has.
std::string RandomPart() {
  unsigned char bytes[12];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got < sizeof bytes) { // no kernel randomness: the library's generator stands in
    std::random_device rd;
    for (unsigned char& b : bytes)
      b = static_cast<unsigned char>(rd());
  }
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

} // namespace

TFolderHandle::~TFolderHandle() {
  if (FHandle >= 0) ::close(FHandle);
}

// A separator or ".." would lead out of the folder, and the system calls would cut the name at a
// NUL. The backslash is refused too, since OpenFolder treats it as a separator.
void TFolderHandle::CheckName(const String& Name) {
  if (Name.empty() || Name == u"." || Name == u".." || Name.find(u'/') != String::npos ||
      Name.find(u'\\') != String::npos || Name.find(u'\0') != String::npos)
    throw EOSError(u"\"" + Name + u"\" is no plain file name", ERROR_INVALID_NAME);
}

std::unique_ptr<TFolderHandle> TFolderHandle::Open(const String& Path) {
  const std::string native = NativePath(Path);
  if (native.empty() || native[0] != '/')
    throw EOSError(u"\"" + Path + u"\" is no full path", ERROR_INVALID_NAME);
  int fd = NoIntr([] { return ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) Fail(u"Cannot open the folder \"" + Path + u"\"", errno);
  std::unique_ptr<TFolderHandle> root(new TFolderHandle(fd, u"/"));
  // "/a/b" leaves "a/b" here, so OpenFolder checks each part below the root for links.
  const String rest = UTF8ToString(native.substr(1));
  if (rest.empty()) return root;
  std::unique_ptr<TFolderHandle> folder = root->OpenFolder(rest);
  folder->FPath = Path;
  return folder;
}

std::unique_ptr<TFolderHandle> TFolderHandle::OpenFolder(const String& Relative) const {
  // Starts from a duplicate, since the steps close the folder they leave and this object must keep
  // its own. An empty Relative gives a second handle on the same folder.
  int current = NoIntr([&] { return ::fcntl(FHandle, F_DUPFD_CLOEXEC, 0); });
  if (current < 0) Fail(u"Cannot open the folder \"" + FPath + u"\"", errno);
  std::unique_ptr<TFolderHandle> result(new TFolderHandle(current, FPath));
  String name;
  // Moves result one name down. O_NOFOLLOW covers only the last part of a path, so each name needs
  // its own openat. Empty names are skipped, so "a//b/" works like "a/b". When a step throws,
  // result still owns the last folder reached and closes it.
  auto step = [&] {
    if (name.empty()) return;
    if (name == u"." || name == u"..")
      throw EOSError(u"\"" + Relative + u"\" climbs out of its folder", ERROR_INVALID_NAME);
    const std::string n = StringToUTF8(name);
    int next = NoIntr([&] {
      return ::openat(result->FHandle, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    });
    if (next < 0) Fail(u"Cannot open the folder \"" + name + u"\" in \"" + result->FPath + u"\"", errno);
    ::close(result->FHandle);
    result->FHandle = next;
    result->FPath = IncludeTrailingPathDelimiter(result->FPath) + name;
    name.clear();
  };
  for (Char c : Relative) {
    if (c == u'/' || c == u'\\')
      step();
    else
      name += c;
  }
  step();
  return result;
}

TFolderEntry TFolderHandle::Entry(const String& Name) const {
  CheckName(Name);
  TFolderEntry e;
  struct stat st {};
  const std::string n = StringToUTF8(Name);
  // Any failure here, not only a missing name, gives the default entry with Exists false.
  if (::fstatat(FHandle, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return e;
  e.Exists = true;
  e.IsFile = S_ISREG(st.st_mode);
  e.IsFolder = S_ISDIR(st.st_mode);
  e.IsLink = S_ISLNK(st.st_mode);
  e.Size = static_cast<Int64>(st.st_size);
  return e;
}

THandleStream* TFolderHandle::OpenRead(const String& Name, Word ShareMode) const {
  CheckName(Name);
  const String what = u"Cannot open \"" + Name + u"\" in \"" + FPath + u"\"";
  const std::string n = StringToUTF8(Name);
  // Non-blocking, so that a pipe put there cannot hold the open up; cleared once it is known a file.
  int fd = NoIntr([&] {
    return ::openat(FHandle, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  });
  if (fd < 0) Fail(what, errno);
  // From here the stream owns fd, so the catch below only has to free it.
  THandleStream* stream = New<TOwnedHandleStream>(fd);
  try {
    struct stat st {};
    // The checks ask the open descriptor, not the name, so they hold for the very file that will
    // be read.
    if (::fstat(fd, &st) != 0) Fail(what, errno);
    if (!S_ISREG(st.st_mode)) throw EOSError(what + u": not a regular file", ERROR_ACCESS_DENIED);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) Fail(what, errno);
    const int lock = IsExclusive(Word(ShareMode & 0xF0)) ? LOCK_EX : LOCK_SH;
    // LOCK_NB makes a conflict fail at once with EWOULDBLOCK, which Fail reports as a sharing
    // violation.
    if (NoIntr([&] { return ::flock(fd, lock | LOCK_NB); }) != 0) Fail(what, errno);
  } catch (...) {
    stream->Free();
    throw;
  }
  return stream;
}

THandleStream* TFolderHandle::CreateTemporary(const String& Prefix, const String& Suffix, String& Name,
                                              int Mode) const {
  for (int attempt = 0;; ++attempt) {
    const String name = Prefix + UTF8ToString(RandomPart()) + Suffix;
    CheckName(name);
    const std::string n = StringToUTF8(name);
    int fd = NoIntr([&] {
      return ::openat(FHandle, n.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                      static_cast<mode_t>(Mode));
    });
    if (fd < 0) {
      // A taken name gets a new random part, up to 17 tries in all; other errors end the loop at
      // once.
      if (errno == EEXIST && attempt < 16) continue;
      Fail(u"Cannot create a file in \"" + FPath + u"\"", errno);
    }
    // Held exclusively, as a file being made is by TFileStream.
    ::flock(fd, LOCK_EX | LOCK_NB);
    Name = name;
    return New<TOwnedHandleStream>(fd);
  }
}

void TFolderHandle::Rename(const String& From, const String& To) const {
  CheckName(From);
  CheckName(To);
  const std::string f = StringToUTF8(From), t = StringToUTF8(To);
  if (NoIntr([&] { return ::renameat(FHandle, f.c_str(), FHandle, t.c_str()); }) != 0)
    Fail(u"Cannot rename \"" + From + u"\" to \"" + To + u"\" in \"" + FPath + u"\"", errno);
}

bool TFolderHandle::Remove(const String& Name) const {
  CheckName(Name);
  const std::string n = StringToUTF8(Name);
  // With flag 0 a folder is not removed but raises the error below.
  if (::unlinkat(FHandle, n.c_str(), 0) == 0) return true;
  if (errno == ENOENT) return false;
  Fail(u"Cannot remove \"" + Name + u"\" in \"" + FPath + u"\"", errno);
}

void TFolderHandle::Flush(THandleStream* File) {
  if (NoIntr([&] { return ::fsync(File->Handle()); }) != 0) Fail(u"Cannot write the file to the disk", errno);
}

int TFolderHandle::ModeOf(THandleStream* File) {
  struct stat st {};
  if (::fstat(File->Handle(), &st) != 0) Fail(u"Cannot read the file's attributes", errno);
  // Drops the file type and keeps the permission, setuid, setgid and sticky bits.
  return static_cast<int>(st.st_mode & 07777);
}

void TFolderHandle::CopyAttributes(THandleStream* From, THandleStream* To, int Mode) {
  struct stat st {};
  if (::fstat(From->Handle(), &st) != 0) Fail(u"Cannot read the file's attributes", errno);
  const mode_t mode = static_cast<mode_t>(Mode < 0 ? static_cast<int>(st.st_mode & 07777) : Mode);
  // Unlike the mode given at creation, fchmod is not reduced by the process's mask.
  if (::fchmod(To->Handle(), mode) != 0) Fail(u"Cannot set the file's permissions", errno);
  const timespec times[2] = {st.st_atim, st.st_mtim};
  // A later write to To would move its time again, so its content has to be complete before this
  // call.
  if (::futimens(To->Handle(), times) != 0) Fail(u"Cannot set the file's time", errno);
}
