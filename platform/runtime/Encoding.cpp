/*
 * Turns strings into bytes and back for four encodings, each a subclass behind the abstract
 * TEncoding. Callers reach one shared instance of each through the static accessors, and encodings
 * are told apart by comparing those pointers. GetBufferEncoding picks an encoding for raw bytes,
 * first by the mark at their start, then by a UTF-8 check, and returns the mark's length.
 * GetString hands its bytes to Decode with a mark still in place, so a caller passes that length
 * on as ByteIndex. Convert decodes to a String and encodes that again.
 */
#include "platform/runtime/Encoding.h"

#include <algorithm>
#include <string_view>

#include "platform/runtime/SysUtils.h"

namespace {

std::string_view AsChars(const Byte* Bytes, std::size_t Count) {
  return {reinterpret_cast<const char*>(Bytes), Count};
}

TBytes ToBytes(const std::string& S) {
  return TBytes(S.begin(), S.end());
}

class TUTF8Encoding : public TEncoding {
 public:
  TBytes GetPreamble() const override { return {0xEF, 0xBB, 0xBF}; }
  TBytes GetBytes(const String& S) const override { return ToBytes(StringToUTF8(S)); }
  String Decode(const Byte* Bytes, std::size_t Count) const override {
    return UTF8ToString(AsChars(Bytes, Count));
  }
  Integer CodePage() const override { return 65001; }
  String EncodingName() const override { return u"Unicode (UTF-8)"; }
};

class TUnicodeEncoding : public TEncoding {
 public:
  explicit TUnicodeEncoding(bool BigEndian) : FBigEndian(BigEndian) {}
  TBytes GetPreamble() const override { return FBigEndian ? TBytes{0xFE, 0xFF} : TBytes{0xFF, 0xFE}; }
  TBytes GetBytes(const String& S) const override {
    TBytes Result;
    Result.reserve(S.size() * 2);
    // Works unit by unit, so a surrogate pair goes out as its two units in order. U+20AC is
    // written AC 20 in little endian and 20 AC in big endian.
    for (Char C : S) {
      Byte Lo = static_cast<Byte>(C & 0xFF), Hi = static_cast<Byte>(C >> 8);
      Result.push_back(FBigEndian ? Hi : Lo);
      Result.push_back(FBigEndian ? Lo : Hi);
    }
    return Result;
  }
  // A trailing odd byte is dropped.
  String Decode(const Byte* Bytes, std::size_t Count) const override {
    String Result;
    Result.reserve(Count / 2);
    // Testing I + 1 < Count rather than I < Count - 1 matters for an empty buffer, where the
    // unsigned subtraction would wrap.
    for (std::size_t I = 0; I + 1 < Count; I += 2) {
      unsigned First = Bytes[I], Second = Bytes[I + 1];
      Result.push_back(static_cast<Char>(FBigEndian ? (First << 8) | Second : (Second << 8) | First));
    }
    return Result;
  }
  Integer CodePage() const override { return FBigEndian ? 1201 : 1200; }
  String EncodingName() const override {
    return FBigEndian ? u"Unicode (UTF-16 big endian)" : u"Unicode (UTF-16)";
  }

 private:
  bool FBigEndian;
};

class TAnsiEncoding : public TEncoding {
 public:
  TBytes GetPreamble() const override { return {}; }
  TBytes GetBytes(const String& S) const override { return ToBytes(StringToAnsi(S)); }
  String Decode(const Byte* Bytes, std::size_t Count) const override {
    return AnsiToString(AsChars(Bytes, Count));
  }
  Integer CodePage() const override { return 1252; }
  String EncodingName() const override { return u"Western European (Windows)"; }
};

// An empty prefix is no match, so an encoding without a mark is not taken as found. The size test
// must precede std::equal, which would read past the end of a shorter buffer.
bool StartsWith(const TBytes& Buffer, const TBytes& Prefix) {
  return !Prefix.empty() && Buffer.size() >= Prefix.size() &&
         std::equal(Prefix.begin(), Prefix.end(), Buffer.begin());
}

} // namespace

TEncoding* TEncoding::UTF8() {
  static TUTF8Encoding Instance;
  return &Instance;
}

TEncoding* TEncoding::Unicode() {
  static TUnicodeEncoding Instance(false);
  return &Instance;
}

TEncoding* TEncoding::BigEndianUnicode() {
  static TUnicodeEncoding Instance(true);
  return &Instance;
}

TEncoding* TEncoding::ANSI() {
  static TAnsiEncoding Instance;
  return &Instance;
}

TEncoding* TEncoding::Default() {
  return ANSI();
}

// Compares addresses, so another object with the same code page does not count as standard.
bool TEncoding::IsStandardEncoding(const TEncoding* AEncoding) {
  return AEncoding && (AEncoding == UTF8() || AEncoding == Unicode() || AEncoding == BigEndianUnicode() ||
                       AEncoding == ANSI());
}

String TEncoding::GetString(const TBytes& Bytes) const {
  return Decode(Bytes.data(), Bytes.size());
}

String TEncoding::GetString(const TBytes& Bytes, Integer ByteIndex, Integer ByteCount) const {
  // The sign tests come first because the sum is unsigned, which also keeps two large values from
  // overflowing. An empty range at the very end passes: index 5, count 0 of 5 bytes.
  if (ByteIndex < 0 || ByteCount < 0 || static_cast<std::size_t>(ByteIndex) + ByteCount > Bytes.size())
    throw EEncodingError(u"Invalid byte range (" + IntToStr(ByteIndex) + u", " + IntToStr(ByteCount) + u")");
  return Decode(Bytes.data() + ByteIndex, static_cast<std::size_t>(ByteCount));
}

Integer TEncoding::GetBufferEncoding(const TBytes& Buffer, TEncoding*& AEncoding, TEncoding* ADefault) {
  if (AEncoding)
    return StartsWith(Buffer, AEncoding->GetPreamble())
               ? static_cast<Integer>(AEncoding->GetPreamble().size())
               : 0;
  for (TEncoding* Candidate : {UTF8(), Unicode(), BigEndianUnicode()}) {
    TBytes Preamble = Candidate->GetPreamble();
    if (StartsWith(Buffer, Preamble)) {
      AEncoding = Candidate;
      return static_cast<Integer>(Preamble.size());
    }
  }
  // An empty buffer and plain ASCII are valid UTF-8 too, so they choose UTF-8 and not ADefault.
  AEncoding = IsValidUTF8(Buffer.data(), Buffer.size()) ? UTF8() : (ADefault ? ADefault : Default());
  return 0;
}

TBytes TEncoding::Convert(const TEncoding* Source, const TEncoding* Destination, const TBytes& Bytes) {
  return Destination->GetBytes(Source->GetString(Bytes));
}

bool IsValidUTF8(const Byte* Bytes, std::size_t Count) {
  std::size_t I = 0;
  while (I < Count) {
    unsigned B = Bytes[I];
    if (B < 0x80) {
      ++I;
      continue;
    }
    // The lead byte gives the number of bytes to follow, its own payload bits and the smallest
    // code point that needs this length. E2 82 AC starts with 0x02, grows to 0x82 and ends as
    // 0x20AC.
    std::size_t Extra;
    unsigned CodePoint, Min;
    if ((B & 0xE0) == 0xC0) {
      Extra = 1, CodePoint = B & 0x1F, Min = 0x80;
    } else if ((B & 0xF0) == 0xE0) {
      Extra = 2, CodePoint = B & 0x0F, Min = 0x800;
    } else if ((B & 0xF8) == 0xF0) {
      Extra = 3, CodePoint = B & 0x07, Min = 0x10000;
    } else {
      return false;
    }
    // The sequence's last byte is at I + Extra, so one cut off by the end of the buffer is refused
    // before it is read.
    if (I + Extra >= Count) return false;
    for (std::size_t K = 1; K <= Extra; ++K) {
      unsigned Next = Bytes[I + K];
      if ((Next & 0xC0) != 0x80) return false;
      CodePoint = (CodePoint << 6) | (Next & 0x3F);
    }
    // Below Min the form is overlong: C0 80 decodes to 0, which is less than 0x80.
    if (CodePoint < Min || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)) return false;
    I += Extra + 1;
  }
  return true;
}
