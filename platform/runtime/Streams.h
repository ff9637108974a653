// Streams: the abstract stream, file handles and files, memory, bytes and strings.
#pragma once

#include <vector>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Object.h"

enum TSeekOrigin { soBeginning, soCurrent, soEnd };
// The older names of the seek origins, with the same values.
inline constexpr TSeekOrigin soFromBeginning = soBeginning;
inline constexpr TSeekOrigin soFromCurrent = soCurrent;
inline constexpr TSeekOrigin soFromEnd = soEnd;

// Open modes: one access mode or'ed with one share mode; fmCreate creates or truncates (read-write).
inline constexpr Word fmCreate = 0xFF00;
inline constexpr Word fmOpenRead = 0x0000;
inline constexpr Word fmOpenWrite = 0x0001;
inline constexpr Word fmOpenReadWrite = 0x0002;
inline constexpr Word fmShareCompat = 0x0000; // as exclusive
inline constexpr Word fmShareExclusive = 0x0010;
inline constexpr Word fmShareDenyWrite = 0x0020;
inline constexpr Word fmShareDenyRead = 0x0030;
inline constexpr Word fmShareDenyNone = 0x0040;

class TComponent;

class TStream : public TObject {
  KX_ABSTRACT_CLASS(TStream, TObject)
 public:
  // Read and Write move up to Count bytes and return how many they moved.
  virtual Integer Read(void* Buffer, Integer Count) = 0;
  virtual Integer Write(const void* Buffer, Integer Count) = 0;
  // Returns the new position.
  virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;

  // Exactly Count bytes or EReadError "Stream read error" / EWriteError "Stream write error".
  void ReadBuffer(void* Buffer, Integer Count);
  void WriteBuffer(const void* Buffer, Integer Count);
  // Copies Count bytes from the source's position; Count 0 copies the whole source from its start.
  Int64 CopyFrom(TStream* Source, Int64 Count);

  Int64 Position() { return Seek(0, soCurrent); }
  void SetPosition(Int64 Pos) { Seek(Pos, soBeginning); }
  virtual Int64 Size();
  virtual void SetSize(Int64 NewSize);

  // Component trees (platform/runtime/Filer.h): reads a tree into Instance, or into a new root of the
  // stream's class when Instance is nil (the caller owns it); writes one, or only what differs from an
  // ancestor tree.
  TComponent* ReadComponent(TComponent* Instance);
  void WriteComponent(TComponent* Instance);
  void WriteDescendent(TComponent* Instance, TComponent* Ancestor);
};

// A stream over an open file descriptor, which it does not close.
class THandleStream : public TStream {
  KX_CLASS(THandleStream, TStream)
 public:
  void Create(int AHandle);
  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  // Truncates or extends the file and leaves the position at NewSize.
  void SetSize(Int64 NewSize) override;
  int Handle() const { return FHandle; }

 protected:
  int FHandle = -1;
};

// A file opened with an open mode and a share mode. The path goes through NativePath(). Failures raise
// EFCreateError "Cannot create file "%s". <reason>" or EFOpenError "Cannot open file "%s". <reason>".
//
// Share modes are kept with flock() on the open file, so they hold between processes and between two
// streams of one process: an exclusive open (fmShareExclusive, fmShareCompat, and fmCreate without a share
// mode) takes the lock exclusively, every other open takes it shared, and a conflicting open fails at
// once. Deny-read and deny-write therefore keep exclusive openers out but not each other. fmCreate takes
// the lock before it truncates, so a file held by another is never emptied. Programs that do not lock
// are not seen.
class TFileStream : public THandleStream {
  KX_CLASS(TFileStream, THandleStream)
 public:
  void Create(const String& AFileName, Word Mode);
  void Destroy() override;
  const String& FileName() const { return FFileName; }

 private:
  String FFileName;
};

// A stream over a block of memory.
class TCustomMemoryStream : public TStream {
  KX_ABSTRACT_CLASS(TCustomMemoryStream, TStream)
 public:
  Integer Read(void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override { return FSize; }
  void SaveToStream(TStream* Stream);
  void SaveToFile(const String& FileName);
  Pointer Memory() const { return FMemory; }

 protected:
  void SetPointer(Pointer Ptr, Int64 ASize);
  Int64 FPosition = 0;
  Int64 FSize = 0;

 private:
  Pointer FMemory = nullptr;
};

// A memory stream that grows as it is written.
class TMemoryStream : public TCustomMemoryStream {
  KX_CLASS(TMemoryStream, TCustomMemoryStream)
 public:
  Integer Write(const void* Buffer, Integer Count) override;
  void SetSize(Int64 NewSize) override;
  void Clear();
  void LoadFromStream(TStream* Stream); // the whole stream, from its start
  void LoadFromFile(const String& FileName);
  Int64 Capacity() const { return static_cast<Int64>(FBuffer.size()); }
  void SetCapacity(Int64 NewCapacity);

 protected:
  std::vector<Byte> FBuffer;
};

// A memory stream over a byte array.
class TBytesStream : public TMemoryStream {
  KX_CLASS(TBytesStream, TMemoryStream)
 public:
  void Create() { Inherited::Create(); }
  void Create(const TBytes& ABytes);
  TBytes Bytes() const; // the first Size bytes
};

// A memory stream holding text in an encoding (TEncoding::Default() when none is given).
class TStringStream : public TBytesStream {
  KX_CLASS(TStringStream, TBytesStream)
 public:
  void Create() { Create(String()); }
  void Create(const String& AString) { Create(AString, TEncoding::Default()); }
  void Create(const String& AString, TEncoding* AEncoding);
  void Create(const TBytes& ABytes);
  // The whole content decoded.
  String DataString() const;
  // Reads Count bytes from the position and decodes them.
  String ReadString(Integer Count);
  // Writes the encoded text at the position.
  void WriteString(const String& AString);
  TEncoding* Encoding() const { return FEncoding; }

 private:
  TEncoding* FEncoding = nullptr;
};
