/*
 * Checks conversion between UTF-16 text and bytes, the choice of an encoding for unknown bytes,
 * and the UTF-8 validity test behind well-formed input. Expected bytes are written out by hand, so
 * an error shared by the encoder and decoder cannot hide. Encodings are compared by pointer, which
 * relies on each accessor returning the same object every time.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/SysUtils.h"

namespace {

// Copies by the string's length, so zero bytes inside it are kept.
TBytes B(const std::string& S) {
  return TBytes(S.begin(), S.end());
}

TEST(EncodingConvert, EncodesAndDecodesEachEncoding) {
  const String Text = u"A\u00FC\u20AC\U0001F600";
  struct Case {
    TEncoding* Encoding;
    std::string Bytes;
    std::string Preamble;
    String Decoded; // what the bytes read back as
  };
  // U+1F600 takes two UTF-16 units, D83D and DE00. The ANSI encoding cannot hold it and writes one
  // question mark per unit, so that row does not read back as the original text.
  const Case kCases[] = {
      {TEncoding::UTF8(), "A\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", "\xEF\xBB\xBF", Text},
      {TEncoding::Unicode(), std::string("A\0\xFC\0\xAC\x20\x3D\xD8\x00\xDE", 10), "\xFF\xFE", Text},
      {TEncoding::BigEndianUnicode(), std::string("\0A\0\xFC\x20\xAC\xD8\x3D\xDE\x00", 10), "\xFE\xFF", Text},
      {TEncoding::ANSI(), "A\xFC\x80??", "", u"A\u00FC\u20AC??"},
  };
  for (const Case& C : kCases) {
    EXPECT_EQ(C.Encoding->GetBytes(Text), B(C.Bytes)) << StringToUTF8(C.Encoding->EncodingName());
    EXPECT_EQ(C.Encoding->GetString(B(C.Bytes)), C.Decoded);
    EXPECT_EQ(C.Encoding->GetPreamble(), B(C.Preamble));
    EXPECT_TRUE(TEncoding::IsStandardEncoding(C.Encoding));
  }
  EXPECT_EQ(TEncoding::Default(), TEncoding::ANSI());
  EXPECT_EQ(TEncoding::Unicode()->GetString(B(std::string("A\0B", 3))), u"A"); // odd byte dropped
  EXPECT_EQ(TEncoding::UTF8()->GetString(B("xAy"), 1, 1), u"A");
  // Two bytes from index 2 would run past the three available.
  EXPECT_THROW(TEncoding::UTF8()->GetString(B("xAy"), 2, 2), EEncodingError);
  EXPECT_EQ(TEncoding::Convert(TEncoding::ANSI(), TEncoding::UTF8(), B("\xFC")), B("\xC3\xBC"));
}

TEST(EncodingDetect, FindsByteOrderMarksThenUtf8ThenDefault) {
  struct Case {
    std::string Bytes;
    TEncoding* Given;
    TEncoding* Expected;
    Integer Preamble;
  };
  // Byte-order marks written out by hand.
  const Case kCases[] = {
      {"\xEF\xBB\xBFx", nullptr, TEncoding::UTF8(), 3},
      {"\xFF\xFEx\0", nullptr, TEncoding::Unicode(), 2},
      {"\xFE\xFF\0x", nullptr, TEncoding::BigEndianUnicode(), 2},
      {"plain", nullptr, TEncoding::UTF8(), 0},
      {"", nullptr, TEncoding::UTF8(), 0},
      {"caf\xE9", nullptr, TEncoding::ANSI(), 0},
      {"\xEF\xBB\xBFx", TEncoding::ANSI(), TEncoding::ANSI(), 0},
      {"\xFF\xFEx\0", TEncoding::Unicode(), TEncoding::Unicode(), 2},
  };
  for (const Case& C : kCases) {
    // Goes in as the caller's choice and comes out as the result. Null asks for detection; a given
    // encoding is kept, and only its own preamble is counted, so ANSI gives 0 even before a UTF-8
    // mark.
    TEncoding* Enc = C.Given;
    EXPECT_EQ(TEncoding::GetBufferEncoding(B(C.Bytes), Enc), C.Preamble) << C.Bytes;
    EXPECT_EQ(Enc, C.Expected) << C.Bytes;
  }
  TEncoding* Enc = nullptr;
  TEncoding::GetBufferEncoding(B("caf\xE9"), Enc, TEncoding::Unicode());
  EXPECT_EQ(Enc, TEncoding::Unicode());
}

TEST(EncodingDetect, AcceptsOnlyWellFormedUtf8) {
  struct Case {
    std::string Bytes;
    bool Valid;
  };
  // Well-formed and ill-formed UTF-8 sequences written out by hand.
  const Case kCases[] = {
      {"ascii", true},
      {"\xC3\xBC", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"\xC3", false},
      {"\xC0\xAF", false},
      {"\xE0\x80\xAF", false},
      {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false},
      {"\xBC", false},
      {"\xE2\x82", false},
      {"\xF8\x88\x80\x80\x80", false},
  };
  for (const Case& C : kCases) {
    TBytes Bytes = B(C.Bytes);
    EXPECT_EQ(IsValidUTF8(Bytes.data(), Bytes.size()), C.Valid) << C.Bytes;
  }
}

} // namespace
