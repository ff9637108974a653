/*
 * Implements byte streams over descriptors, files, memory and encoded text. The base class builds
 * exact transfers, copying and size measurement on the virtual Read, Write and Seek. Memory
 * streams read through a pointer, a size and a position; the growing kind owns a vector whose
 * length is the capacity, and it must renew that pointer whenever the vector may have moved. File
 * streams open, lock and only then truncate, raising an exception when one of these steps fails.
 */
#include "platform/runtime/Streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/runtime/Owned.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"

namespace {

String ErrnoText(int Code) {
  return UTF8ToString(std::error_code(Code, std::generic_category()).message());
}

const char16_t kSharingViolation[] =
    u"The process cannot access the file because it is being used by another process";

// No share bits at all counts as exclusive, which is what a plain fmCreate leaves after masking
// with 0xF0.
bool IsExclusiveShare(Word Share) {
  return Share != fmShareDenyWrite && Share != fmShareDenyRead && Share != fmShareDenyNone;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TStream

void TStream::ReadBuffer(void* Buffer, Integer Count) {
  // A short read, whether from the end of the data or from an error that Read reported as 0, ends
  // up as the same exception.
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError(u"Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, Integer Count) {
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError(u"Stream write error");
}

Int64 TStream::CopyFrom(TStream* Source, Int64 Count) {
  if (Count <= 0) {
    Source->SetPosition(0);
    Count = Source->Size();
  }
  const Int64 Result = Count;
  // The buffer is at most 61440 bytes, so copying 100000 bytes takes two rounds, 61440 and then
  // 38560.
  std::vector<Byte> Buffer(static_cast<std::size_t>(std::min<Int64>(Count, 0xF000)));
  while (Count > 0) {
    Integer N = static_cast<Integer>(std::min<Int64>(Count, static_cast<Int64>(Buffer.size())));
    Source->ReadBuffer(Buffer.data(), N);
    WriteBuffer(Buffer.data(), N);
    Count -= N;
  }
  return Result;
}

Int64 TStream::Size() {
  // Measures by seeking to the end, then puts the position back, so the stream must be seekable.
  Int64 Pos = Seek(0, soCurrent);
  Int64 Result = Seek(0, soEnd);
  Seek(Pos, soBeginning);
  return Result;
}

void TStream::SetSize(Int64) {}

// ---------------------------------------------------------------------------------------------------
// THandleStream

void THandleStream::Create(int AHandle) {
  Inherited::Create();
  FHandle = AHandle;
}

Integer THandleStream::Read(void* Buffer, Integer Count) {
  if (Count <= 0) return 0;
  ssize_t N;
  do
    N = ::read(FHandle, Buffer, static_cast<std::size_t>(Count));
  while (N < 0 && errno == EINTR);
  // Errors other than an interrupted call are reported as 0 bytes; ReadBuffer turns that into an
  // exception, direct callers see it as the end.
  return N < 0 ? 0 : static_cast<Integer>(N);
}

Integer THandleStream::Write(const void* Buffer, Integer Count) {
  if (Count <= 0) return 0;
  ssize_t N;
  do
    N = ::write(FHandle, Buffer, static_cast<std::size_t>(Count));
  while (N < 0 && errno == EINTR);
  return N < 0 ? 0 : static_cast<Integer>(N);
}

Int64 THandleStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  int Whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  return static_cast<Int64>(::lseek(FHandle, static_cast<off_t>(Offset), Whence));
}

void THandleStream::SetSize(Int64 NewSize) {
  if (::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0) throw EOSError(ErrnoText(errno), errno);
  Seek(NewSize, soBeginning);
}

// ---------------------------------------------------------------------------------------------------
// TFileStream

void TFileStream::Create(const String& AFileName, Word Mode) {
  // All eight high bits must be set, which leaves the low byte of Mode free for a share mode.
  const bool Creating = (Mode & fmCreate) == fmCreate;
  const Word Share = Mode & 0xF0;
  FFileName = AFileName;
  auto Fail = [&](const String& Reason) {
    if (Creating) throw EFCreateError(u"Cannot create file \"" + AFileName + u"\". " + Reason);
    throw EFOpenError(u"Cannot open file \"" + AFileName + u"\". " + Reason);
  };

  int Flags = O_CLOEXEC;
  switch (Creating ? fmOpenReadWrite : Mode & 0x0F) {
  case fmOpenRead:
    Flags |= O_RDONLY;
    break;
  case fmOpenWrite:
    Flags |= O_WRONLY;
    break;
  case fmOpenReadWrite:
    Flags |= O_RDWR;
    break;
  default:
    Fail(ErrnoText(EINVAL));
  }
  // O_TRUNC is left out on purpose: the file may be emptied only after the lock below is held.
  if (Creating) Flags |= O_CREAT;

  const std::string Path = NativePath(AFileName);
  int Fd;
  do
    Fd = ::open(Path.c_str(), Flags, 0666);
  while (Fd < 0 && errno == EINTR);
  if (Fd < 0) Fail(ErrnoText(errno));
  // From here FHandle holds the descriptor, so Destroy can close it when a later check raises.
  Inherited::Create(Fd);

  struct stat St {};
  // Opening a directory for reading succeeds on Linux, so it has to be refused separately.
  if (::fstat(Fd, &St) == 0 && S_ISDIR(St.st_mode)) Fail(ErrnoText(EISDIR));
  int Lock = IsExclusiveShare(Share) ? LOCK_EX : LOCK_SH;
  int Rc;
  // LOCK_NB makes a conflict fail at once with EWOULDBLOCK instead of waiting for the other
  // holder.
  do
    Rc = ::flock(Fd, Lock | LOCK_NB);
  while (Rc != 0 && errno == EINTR);
  if (Rc != 0) Fail(errno == EWOULDBLOCK ? String(kSharingViolation) : ErrnoText(errno));
  if (Creating && ::ftruncate(Fd, 0) != 0) Fail(ErrnoText(errno));
}

void TFileStream::Destroy() {
  if (FHandle >= 0) ::close(FHandle);
  // Resetting the handle keeps a second call from closing a descriptor number that has been reused
  // meanwhile.
  FHandle = -1;
  Inherited::Destroy();
}

// ---------------------------------------------------------------------------------------------------
// TCustomMemoryStream

void TCustomMemoryStream::SetPointer(Pointer Ptr, Int64 ASize) {
  FMemory = Ptr;
  FSize = ASize;
}

Integer TCustomMemoryStream::Read(void* Buffer, Integer Count) {
  if (FPosition < 0 || Count <= 0) return 0;
  Int64 Available = FSize - FPosition;
  // Seek does not clamp, so the position may lie past the end; such a read moves nothing.
  if (Available <= 0) return 0;
  Integer N = static_cast<Integer>(std::min<Int64>(Available, Count));
  std::memcpy(Buffer, static_cast<const Byte*>(FMemory) + FPosition, static_cast<std::size_t>(N));
  FPosition += N;
  return N;
}

Int64 TCustomMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  switch (Origin) {
  case soBeginning:
    FPosition = Offset;
    break;
  case soCurrent:
    FPosition += Offset;
    break;
  case soEnd:
    // The offset is added to the size, so positions before the end need a negative one: size 10
    // and offset -4 give 6.
    FPosition = FSize + Offset;
    break;
  }
  return FPosition;
}

void TCustomMemoryStream::SaveToStream(TStream* Stream) {
  if (FSize != 0) Stream->WriteBuffer(FMemory, static_cast<Integer>(FSize));
}

void TCustomMemoryStream::SaveToFile(const String& FileName) {
  TOwned<TFileStream> Stream = MakeOwned<TFileStream>(FileName, fmCreate);
  SaveToStream(Stream.get());
}

// ---------------------------------------------------------------------------------------------------
// TMemoryStream

void TMemoryStream::SetCapacity(Int64 NewCapacity) {
  FBuffer.resize(static_cast<std::size_t>(NewCapacity));
  if (NewCapacity == 0) FBuffer.shrink_to_fit();
  // Resizing may move the buffer, so the base class's pointer is set again and addresses taken
  // from Memory() earlier are no longer valid. The content size stays, unless the new capacity is
  // below it.
  SetPointer(FBuffer.empty() ? nullptr : FBuffer.data(), std::min(Size(), NewCapacity));
}

void TMemoryStream::SetSize(Int64 NewSize) {
  const Int64 OldSize = Size();
  if (NewSize > Capacity()) SetCapacity(NewSize);
  // The capacity may still hold bytes from before an earlier shrink, so the newly exposed range is
  // cleared.
  if (NewSize > OldSize) std::fill(FBuffer.begin() + OldSize, FBuffer.begin() + NewSize, Byte(0));
  SetPointer(FBuffer.empty() ? nullptr : FBuffer.data(), NewSize);
  if (FPosition > NewSize) FPosition = NewSize;
}

Integer TMemoryStream::Write(const void* Buffer, Integer Count) {
  if (FPosition < 0 || Count <= 0) return 0;
  const Int64 End = FPosition + Count;
  if (End > Size()) {
    // Growing to at least double keeps many small writes cheap: with capacity 100, a write ending
    // at 101 gives 200, one ending at 300 gives 300.
    if (End > Capacity()) SetCapacity(std::max(End, Capacity() * 2));
    const Int64 Start = FPosition;
    // This also zeroes any gap before the position: with size 4 and position 10, writing 2 bytes
    // clears bytes 4 to 9 first.
    SetSize(End);
    FPosition = Start;
  }
  std::memcpy(FBuffer.data() + FPosition, Buffer, static_cast<std::size_t>(Count));
  FPosition = End;
  return Count;
}

void TMemoryStream::Clear() {
  SetPointer(nullptr, 0);
  SetCapacity(0);
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
  Stream->SetPosition(0);
  Int64 Count = Stream->Size();
  // The old content is replaced, but this stream's own position stays where it was, lowered only
  // when it lies past the new size.
  SetSize(Count);
  if (Count != 0) Stream->ReadBuffer(FBuffer.data(), static_cast<Integer>(Count));
}

void TMemoryStream::LoadFromFile(const String& FileName) {
  TOwned<TFileStream> Stream =
      MakeOwned<TFileStream>(FileName, static_cast<Word>(fmOpenRead | fmShareDenyWrite));
  LoadFromStream(Stream.get());
}

// ---------------------------------------------------------------------------------------------------
// TBytesStream, TStringStream

void TBytesStream::Create(const TBytes& ABytes) {
  Inherited::Create();
  FBuffer = ABytes;
  SetPointer(FBuffer.empty() ? nullptr : FBuffer.data(), static_cast<Int64>(FBuffer.size()));
}

TBytes TBytesStream::Bytes() const {
  // The buffer can be longer than the content because its length is the capacity, so the copy
  // stops at FSize.
  return TBytes(FBuffer.begin(), FBuffer.begin() + FSize);
}

void TStringStream::Create(const String& AString, TEncoding* AEncoding) {
  // Must be set before the text is encoded on the next line. Only the pointer is kept, so the
  // encoding has to outlive the stream.
  FEncoding = AEncoding ? AEncoding : TEncoding::Default();
  Inherited::Create(FEncoding->GetBytes(AString));
}

void TStringStream::Create(const TBytes& ABytes) {
  FEncoding = TEncoding::Default();
  Inherited::Create(ABytes);
}

String TStringStream::DataString() const {
  return FEncoding->Decode(FBuffer.data(), static_cast<std::size_t>(FSize));
}

String TStringStream::ReadString(Integer Count) {
  Int64 N = std::max<Int64>(0, std::min<Int64>(Count, Size() - FPosition));
  // When nothing is left to read, the offset is dropped so that no pointer beyond the buffer is
  // formed for a position past the end.
  String Result = FEncoding->Decode(FBuffer.data() + (N ? FPosition : 0), static_cast<std::size_t>(N));
  FPosition += N;
  return Result;
}

void TStringStream::WriteString(const String& AString) {
  TBytes Bytes = FEncoding->GetBytes(AString);
  WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
}
