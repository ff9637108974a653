// The images' memory stream on the library's allocator, and the stream the library reads and writes
// through.
#include <algorithm>
#include <cstring>

#include "ui/foundation/kxGDIPlusClasses.h"

// ---------------------------------------------------------------------------------------------------
// TkxGPMemoryStream

void TkxGPMemoryStream::Destroy() {
  // Releases the block while this class can still hand it back with GdipFree, before the base is
  // torn down.
  Clear();
  Inherited::Destroy();
}

// The new block is filled before the old one is freed, so a failed allocation throws with
// contents, size and capacity unchanged. Shrinking cuts the size to the new capacity, and a
// capacity of zero leaves no block.
void TkxGPMemoryStream::SetCapacity(Int64 NewCapacity) {
  if (NewCapacity == FCapacity) return;
  Byte* Old = static_cast<Byte*>(Memory());
  Byte* New = nullptr;
  if (NewCapacity > 0) {
    New = NewCapacity <= static_cast<Int64>(PTRDIFF_MAX)
              ? static_cast<Byte*>(GdipAlloc(static_cast<std::size_t>(NewCapacity)))
              : nullptr;
    if (!New) throw EStreamError("Out of memory while expanding memory stream");
    if (Old) std::memcpy(New, Old, static_cast<std::size_t>(std::min(FCapacity, NewCapacity)));
  }
  if (Old) GdipFree(Old);
  FCapacity = NewCapacity;
  SetPointer(New, std::min(Size(), NewCapacity));
}

void TkxGPMemoryStream::SetSize(Int64 NewSize) {
  const Int64 OldSize = Size();
  SetCapacity(NewSize);
  // Added bytes are cleared: growing from 10 to 16 zeroes offsets 10 to 15.
  if (NewSize > OldSize)
    std::memset(static_cast<Byte*>(Memory()) + OldSize, 0, static_cast<std::size_t>(NewSize - OldSize));
  SetPointer(Memory(), NewSize);
  if (FPosition > NewSize) FPosition = NewSize;
}

Integer TkxGPMemoryStream::Write(const void* Buffer, Integer Count) {
  if (FPosition < 0 || Count <= 0) return 0;
  const Int64 End = FPosition + Count;
  // Writing beyond the end grows the stream to exactly End. With size 4, position 6 and count 2
  // the size becomes 8, and bytes 4 and 5 read as zero.
  if (End > Size()) {
    const Int64 Start = FPosition;
    SetSize(End);
    FPosition = Start;
  }
  std::memcpy(static_cast<Byte*>(Memory()) + FPosition, Buffer, static_cast<std::size_t>(Count));
  FPosition = End;
  return Count;
}

void TkxGPMemoryStream::Clear() {
  SetCapacity(0);
  FPosition = 0;
}

// ---------------------------------------------------------------------------------------------------
// TkxGPStreamAdapter

HRESULT TkxGPStreamAdapter::Stat(TkxStreamStat* AStat) {
  if (!AStat) return S_OK;
  *AStat = TkxStreamStat{};
  // A C++ exception must not cross a COM call, so it is turned into an HRESULT.
  try {
    AStat->cbSize = static_cast<std::uint64_t>(Stream()->Size());
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}
