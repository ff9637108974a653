// Text encodings of byte buffers: UTF-8, UTF-16 in both byte orders and code page 1252.
//
// The standard encodings are process-wide singletons (never freed). TEncoding::Default() is code page
// 1252, the 8-bit text of our stream formats.
#pragma once

#include <vector>

#include "platform/runtime/Types.h"

using TBytes = std::vector<Byte>;

class TEncoding {
 public:
  virtual ~TEncoding() = default;

  static TEncoding* UTF8();
  static TEncoding* Unicode();          // UTF-16 little endian
  static TEncoding* BigEndianUnicode(); // UTF-16 big endian
  static TEncoding* ANSI();             // code page 1252
  static TEncoding* Default();          // the same as ANSI()
  static bool IsStandardEncoding(const TEncoding* AEncoding);

  // The byte-order mark written before the text (empty for 1252).
  virtual TBytes GetPreamble() const = 0;
  virtual TBytes GetBytes(const String& S) const = 0;
  String GetString(const TBytes& Bytes) const;
  String GetString(const TBytes& Bytes, Integer ByteIndex, Integer ByteCount) const;
  virtual String Decode(const Byte* Bytes, std::size_t Count) const = 0;
  virtual Integer CodePage() const = 0;
  virtual String EncodingName() const = 0;

  // Finds the encoding of a buffer. With AEncoding null, a byte-order mark of UTF-8, UTF-16 LE or UTF-16 BE
  // chooses the encoding; without one, UTF-8 when the buffer is valid UTF-8, else ADefault (1252 when
  // null). With AEncoding given, it stays. Returns the length of the byte-order mark found at the start
  // of the buffer that belongs to the chosen encoding (0 when there is none).
  static Integer GetBufferEncoding(const TBytes& Buffer, TEncoding*& AEncoding,
                                   TEncoding* ADefault = nullptr);
  static TBytes Convert(const TEncoding* Source, const TEncoding* Destination, const TBytes& Bytes);
};

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool IsValidUTF8(const Byte* Bytes, std::size_t Count);
