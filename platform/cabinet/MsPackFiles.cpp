/*
 * Gives libmspack its file, memory and copy routines as a table of C-style callbacks over
 * TFileStream. The handle the library passes around is the stream pointer itself under another
 * type, made in OpenFile and freed in CloseFile. The file callbacks that can meet a runtime
 * Exception turn it into the library's failure value, null or -1, because C code cannot handle it.
 */
#include "platform/cabinet/CabinetInternal.h"

#include <mspack.h>

#include <cstdlib>
#include <cstring>

#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"

namespace kxcab {

namespace {

TFileStream* Stream(mspack_file* File) {
  return reinterpret_cast<TFileStream*>(File);
}

mspack_file* OpenFile(mspack_system*, const char* FileName, int Mode) {
  Word mode;
  switch (Mode) {
  case MSPACK_SYS_OPEN_READ:
    // Other programs may read the file meanwhile but not write it.
    mode = fmOpenRead | fmShareDenyWrite;
    break;
  case MSPACK_SYS_OPEN_WRITE:
    mode = fmCreate;
    break;
  case MSPACK_SYS_OPEN_UPDATE:
  case MSPACK_SYS_OPEN_APPEND:
    // Unlike fmCreate, this keeps the contents of an existing file.
    mode = fmOpenReadWrite;
    break;
  default:
    return nullptr;
  }
  try {
    TFileStream* f = New<TFileStream>(UTF8ToString(FileName), mode);
    if (Mode == MSPACK_SYS_OPEN_APPEND) f->Seek(0, soEnd);
    return reinterpret_cast<mspack_file*>(f);
  } catch (const Exception&) {
    return nullptr;
  }
}

void CloseFile(mspack_file* File) {
  if (File) Stream(File)->Free();
}

int ReadFile(mspack_file* File, void* Buffer, int Bytes) {
  if (!File || Bytes < 0) return -1;
  try {
    return Stream(File)->Read(Buffer, Bytes);
  } catch (const Exception&) {
    return -1;
  }
}

int WriteFile(mspack_file* File, void* Buffer, int Bytes) {
  if (!File || Bytes < 0) return -1;
  try {
    return Stream(File)->Write(Buffer, Bytes);
  } catch (const Exception&) {
    return -1;
  }
}

int SeekFile(mspack_file* File, off_t Offset, int Mode) {
  if (!File) return -1;
  TSeekOrigin origin;
  switch (Mode) {
  case MSPACK_SYS_SEEK_START:
    origin = soBeginning;
    break;
  case MSPACK_SYS_SEEK_CUR:
    origin = soCurrent;
    break;
  case MSPACK_SYS_SEEK_END:
    origin = soEnd;
    break;
  default:
    return -1;
  }
  try {
    // Seek answers the new position, while the library expects 0 for success.
    return Stream(File)->Seek(static_cast<Int64>(Offset), origin) < 0 ? -1 : 0;
  } catch (const Exception&) {
    return -1;
  }
}

off_t TellFile(mspack_file* File) {
  if (!File) return -1;
  try {
    return static_cast<off_t>(Stream(File)->Position());
  } catch (const Exception&) {
    return -1;
  }
}

// The library's diagnostics are dropped; callers learn of failures through return values.
void Message(mspack_file*, const char*, ...) {}

void* Alloc(mspack_system*, size_t Bytes) {
  return std::malloc(Bytes);
}

void Free(void* Buffer) {
  std::free(Buffer);
}

void CopyBytes(void* Src, void* Dest, size_t Bytes) {
  // The library passes the source first, memmove takes the destination first.
  std::memmove(Dest, Src, Bytes);
}

// The entries are matched by position, so their order must follow the fields of mspack_system; the
// last field has to be null.
mspack_system GSystem = {OpenFile, CloseFile, ReadFile, WriteFile, SeekFile, TellFile,
                         Message,  Alloc,     Free,     CopyBytes, nullptr};

} // namespace

// One table serves all decompressors; it holds no state of an open file.
mspack_system* MsPackSystem() {
  return &GSystem;
}

} // namespace kxcab
