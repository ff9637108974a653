// The "^^" framing, the strict comma list and the decimal text code.
#include "common/Framing.h"

#include <cstdint>
#include <cstring>

#include "platform/runtime/DelimitedText.h"
#include "platform/runtime/SysUtils.h"

namespace dorvex {

// ---------------------------------------------------------------------------------------------------
// Decimal text code

String StrToUTF8(const String& S) {
  String result;
  result.reserve(S.size() * 3);
  for (Char c : S) {
    if (c < 10)
      result += u"00";
    else if (c < 100)
      result += u"0";
    // With the zeros above, a code below 1000 takes exactly three digits: 'A' (65) gives "065".
    // UTF8ToStr depends on that width, as it cuts the text into groups of three.
    result += IntToStr(c);
  }
  return result;
}

String UTF8ToStr(const String& S) {
  String rest = S, result;
  while (!rest.empty()) {
    Integer code = 0;
    if (!TryStrToInt(Copy(rest, 1, 3), code)) return rest;
    result += static_cast<Char>(static_cast<Word>(code));
    Delete(rest, 1, 3);
  }
  return result;
}

// ---------------------------------------------------------------------------------------------------
// Strict comma list

void TKRXStringList::Create(Char ADelimiter, bool /*AUseQuote*/) {
  Inherited::Create();
  SetDelimiter(ADelimiter);
  SetQuoteChar(u'"');
  // Without this, blanks would separate fields too, and a name such as "day list.txt" would come
  // apart.
  SetStrictDelimiter(true);
}

std::vector<String> SplitCommaText(const String& Text) {
  return SplitDelimitedText(Text, u',', u'"', false);
}

std::vector<String> SplitStrict(const String& Text, Char Delimiter) {
  return SplitDelimitedText(Text, Delimiter, u'"', true);
}

namespace {

Int64 SizeField(const String& Field) {
  Int64 size = StrToInt64(Trim(Field));
  // Raises the same exception type as a text that is no number, so callers handle one type.
  // NextPayload casts the remaining size to unsigned, where a negative one would become huge.
  if (size < 0) throw EConvertError(u"'" + Field + u"' is not a valid size");
  return size;
}

} // namespace

void ParseFileHeader(const String& Header, String& Name, Int64& Size) {
  std::vector<String> fields = SplitStrict(Header);
  if (fields.size() < 2) throw EConvertError(u"'" + Header + u"' is not a valid file header");
  // Name is set before the size is parsed, so it has already changed when SizeField raises. Fields
  // after the second are ignored.
  Name = fields[0];
  Size = SizeField(fields[1]);
}

void ParseStreamHeader(const String& Header, String& Tag, String& Id, Int64& Size) {
  try {
    std::vector<String> fields = SplitStrict(Header);
    if (fields.size() < 1) return;
    Tag = fields[0];
    if (fields.size() < 2) return;
    Id = fields[1];
    if (fields.size() < 3) return;
    // Size is assigned only once SizeField has returned: "tag,id,abc" sets Tag and Id and leaves
    // Size at the caller's value.
    Size = SizeField(fields[2]);
  } catch (Exception&) {
  }
}

bool IsPlainFileName(const String& Name) {
  if (Name.empty() || Name == u"." || Name == u"..") return false;
  for (Char c : Name) {
    if (c < 32 || c == 0x7F) return false;
    switch (c) {
    case u'\\':
    case u'/':
    case u':':
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
      return false;
    default:
      break;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Frame builders

namespace {
// Quotes only where the field would otherwise split or be misread: a,b.txt goes out as "a,b.txt"
// in double quotes, and SplitStrict takes them off again.
String HeaderField(const String& Field) {
  if (Field.find_first_of(u",\"") != String::npos) return AnsiQuotedStr(Field, u'"');
  return Field;
}
} // namespace

std::string ServerTextFrame(const String& Text) {
  return StringToUTF8(Text) + "^^";
}

std::string ServerFileHeader(const String& Name, Int64 Size) {
  return StringToUTF8(u"<FILE>" + HeaderField(Name) + u"," + IntToStr(Size)) + "^^";
}

std::string ServerStreamHeader(const String& Tag, const String& Id, Int64 Size) {
  return StringToUTF8(u"<STREAM>" + HeaderField(Tag) + u"," + HeaderField(Id) + u"," + IntToStr(Size)) + "^^";
}

std::string ClientTextFrame(const String& Text) {
  return StringToUTF8(Text) + "^^\r\n";
}

// ---------------------------------------------------------------------------------------------------
// Frame reader

void DecodeTrimmed(std::string_view Bytes, String& Out) {
  // Characters up to ' ' are single bytes in UTF-8, so trimming bytes trims characters.
  std::size_t b = 0, e = Bytes.size();
  while (b < e && static_cast<unsigned char>(Bytes[b]) <= 32)
    ++b;
  while (e > b && static_cast<unsigned char>(Bytes[e - 1]) <= 32)
    --e;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(Bytes.data()) + b;
  const std::size_t n = e - b;
  // Widened as ASCII in one pass; when a byte turns out to be above 127 the UTF-8 decoder does it again.
  Out.resize(n);
  Char* out = Out.data();
  unsigned high = 0;
  for (std::size_t i = 0; i < n; ++i) {
    high |= p[i];
    out[i] = p[i];
  }
  // The OR of all bytes needs just one test after the loop. For the bytes C3 A9 it is EB, so the
  // two widened characters are replaced by the single decoded one.
  if (high & 0x80) Out = UTF8ToString(Bytes.substr(b, n));
}

namespace {
// N counts the literal's terminating zero, hence N - 1. The length test comes first so that memcmp
// never reads past a short text.
template <std::size_t N> bool HasPrefix(const String& Text, const char16_t (&Tag)[N]) {
  return Text.size() >= N - 1 && std::memcmp(Text.data(), Tag, (N - 1) * sizeof(char16_t)) == 0;
}
} // namespace

void TFrameReader::Feed(const char* Data, std::size_t Size) {
  // Compacting before the append moves only the unread rest, not the new block as well.
  Compact();
  FData.append(Data, Size);
}

void TFrameReader::Reset() {
  FData.clear();
  FData.shrink_to_fit();
  FHead = FScanFrom = 0;
  FState = stMessage;
  FLeft = FSize = 0;
  FSkip = false;
}

void TFrameReader::Compact() {
  // Taken bytes are erased when nothing else is left, or when they are at least 64 KiB and half of
  // the buffer, so a move never copies more than it frees. With 70000 taken, a buffer of 100000 is
  // compacted and one of 200000 is not.
  if (FHead > 0 && (FHead == FData.size() || (FHead >= 65536 && FHead * 2 >= FData.size()))) {
    FData.erase(0, FHead);
    FScanFrom = FScanFrom > FHead ? FScanFrom - FHead : 0;
    FHead = 0;
  }
}

// At is an index into FData, not relative to FHead. A failed search stores where the next one
// resumes, so long messages are not rescanned on every Feed; after a hit the caller moves FHead
// and FScanFrom.
bool TFrameReader::FindEnd(std::string_view Sep, std::size_t& At) {
  const char* base = FData.data();
  const std::size_t n = FData.size();
  std::size_t i = std::max(FScanFrom, FHead);
  if (Sep.size() == 1) {
    const void* p = i < n ? std::memchr(base + i, Sep[0], n - i) : nullptr;
    if (p) {
      At = static_cast<std::size_t>(static_cast<const char*>(p) - base);
      return true;
    }
    FScanFrom = n;
    return false;
  }
  // "^^": look for the first '^' whose next byte is another.
  while (i + 1 < n) {
    // Stops one byte short of the end so that base[k + 1] stays inside the buffer.
    const void* p = std::memchr(base + i, '^', n - 1 - i);
    if (!p) {
      // The last byte may be the first half of a mark. After "ab^" the search resumes at index 2,
      // and a following '^' completes the mark there.
      i = n - 1;
      break;
    }
    std::size_t k = static_cast<std::size_t>(static_cast<const char*>(p) - base);
    if (base[k + 1] == '^') {
      At = k;
      return true;
    }
    i = k + 1;
  }
  FScanFrom = i;
  return false;
}

bool TFrameReader::Dropped(TFrame& Frame, const String& What) {
  Frame.Kind = fkDropped;
  Frame.Text = What + u" longer than " + IntToStr(static_cast<Int64>(FMaxMessage)) + u" bytes dropped";
  return true;
}

bool TFrameReader::NextDropping() {
  std::size_t at = 0;
  if (FindEnd("^^", at)) {
    FHead = FScanFrom = at + 2;
    FState = stMessage;
    return true;
  }
  // Only the last byte may still begin the end mark.
  if (FData.size() > FHead + 1) FHead = FScanFrom = FData.size() - 1;
  return false;
}

bool TFrameReader::Header(TFrame& Frame, TFrameKind Kind) {
  FKind = Kind;
  FLeft = FSize;
  // A skip request covers one transfer only, so SkipPayload has to be called after the header
  // frame has been taken.
  FSkip = false;
  // An empty transfer has no fkData frames; its header is directly followed by the next message.
  FState = FSize > 0 ? stPayload : stMessage;
  Frame.Kind = Kind;
  Frame.Name = FName;
  Frame.Id = FId;
  Frame.Size = FSize;
  Frame.Text.clear();
  Frame.Data.clear();
  return true;
}

bool TFrameReader::NextMessage(TFrame& Frame) {
  for (;;) {
    std::size_t at = 0;
    if (!FindEnd("^^", at)) {
      // Past the bound without an end mark (a last '^' may still begin one): the message is dropped.
      if (Pending() > FMaxMessage + 1) {
        FState = stDropping;
        // The search has just failed, so this call finds no mark either. It gives up all buffered
        // bytes but the last.
        NextDropping();
        return Dropped(Frame, u"A message");
      }
      return false;
    }
    if (at - FHead > FMaxMessage) {
      // The end mark is already here, so the state stays stMessage and the next message is read
      // normally.
      FHead = FScanFrom = at + 2;
      return Dropped(Frame, u"A message");
    }
    DecodeTrimmed(std::string_view(FData.data() + FHead, at - FHead), Frame.Text);
    FHead = at + 2;
    FScanFrom = FHead;
    const String& text = Frame.Text;
    if (text.empty()) continue;
    if (text[0] != u'<') {
      Frame.Kind = fkText;
      return true;
    }
    if (FLayout == flServerToClient) {
      if (text.size() == 6 && HasPrefix(text, u"<NULL>")) continue;
      if (HasPrefix(text, u"<FILE>")) {
        // Header copies FId into the frame, and the id of an earlier stream would show up in a
        // file frame.
        FId.clear();
        try {
          ParseFileHeader(text.substr(6), FName, FSize);
        } catch (Exception& E) {
          Frame.Kind = fkError;
          Frame.Text = E.Message();
          return true;
        }
        return Header(Frame, fkFile);
      }
      if (HasPrefix(text, u"<STREAM>")) {
        FName.clear();
        FId.clear();
        // ParseStreamHeader leaves unparsed fields alone, so these resets make a missing or bad
        // size an empty transfer instead of reusing the previous size.
        FSize = 0;
        ParseStreamHeader(text.substr(8), FName, FId, FSize);
        return Header(Frame, fkStream);
      }
    } else if (text == u"<FILE>" || text == u"<STREAM>") {
      FKind = text == u"<FILE>" ? fkFile : fkStream;
      // The lines are name and size for a file; tag, id and size for a stream. The size is last in
      // both, which NextLines relies on.
      FLinesWanted = FKind == fkFile ? 2 : 3;
      FLinesRead = 0;
      FState = stLines;
      return NextLines(Frame);
    }
    Frame.Kind = fkText;
    return true;
  }
}

bool TFrameReader::NextLines(TFrame& Frame) {
  // The count is a member, so lines already read survive a return for more bytes.
  while (FLinesRead < FLinesWanted) {
    std::size_t at = 0;
    if (!FindEnd("\n", at)) {
      // Past the bound without a line end (a last CR may still belong to it): the line is dropped, and
      // the transfer with it up to the next "^^".
      if (Pending() > FMaxMessage + 1) {
        FHead = FScanFrom = FData.size();
        FState = stDroppingLine;
        return Dropped(Frame, u"A transfer header line");
      }
      return false;
    }
    std::size_t end = at;
    if (end > FHead && FData[end - 1] == '\r') --end;
    if (end - FHead > FMaxMessage) {
      FHead = FScanFrom = at + 1;
      FState = stDropping;
      return Dropped(Frame, u"A transfer header line");
    }
    FLines[FLinesRead++] = UTF8ToString(std::string_view(FData.data() + FHead, end - FHead));
    FHead = at + 1;
    FScanFrom = FHead;
  }
  FName = FLines[0];
  FId = FKind == fkStream ? FLines[1] : String();
  try {
    FSize = SizeField(FLines[FLinesWanted - 1]);
  } catch (Exception& E) {
    // All lines are read by now; staying in stLines would report the same error on every call.
    FState = stMessage;
    Frame.Kind = fkError;
    Frame.Text = E.Message();
    return true;
  }
  return Header(Frame, FKind);
}

bool TFrameReader::NextPayload(TFrame& Frame) {
  while (FState == stPayload) {
    // Takes no more than the payload's share: with 5 bytes left and 8 pending, the piece is 5 and
    // the other 3 begin the next message. Payload is counted, not searched, so "^^" inside it ends
    // nothing.
    const std::size_t piece =
        static_cast<std::size_t>(std::min<UInt64>(static_cast<UInt64>(FLeft), Pending()));
    if (piece == 0) return false;
    const char* from = FData.data() + FHead;
    FHead += piece;
    FScanFrom = FHead;
    FLeft -= static_cast<Int64>(piece);
    if (FLeft == 0) FState = stMessage;
    if (FSkip) continue;
    Frame.Kind = fkData;
    Frame.Text.clear();
    Frame.Data.assign(from, piece);
    Frame.Left = FLeft;
    return true;
  }
  return false;
}

bool TFrameReader::Next(TFrame& Frame) {
  // Only the fields of the frame's kind are set: the others are cleared (their storage kept).
  Frame.Name.clear();
  Frame.Id.clear();
  Frame.Data.clear();
  Frame.Size = Frame.Left = 0;
  for (;;) {
    switch (FState) {
    case stLines:
      return NextLines(Frame);
    case stPayload:
      if (NextPayload(Frame)) return true;
      // False from NextPayload has two meanings: still in stPayload, it needs more bytes;
      // otherwise a skipped payload has ended.
      if (FState == stPayload) return false;
      break; // a skipped payload ended: the next message follows
    case stDropping:
      if (!NextDropping()) return false;
      break;
    case stDroppingLine: {
      std::size_t at = 0;
      if (!FindEnd("\n", at)) {
        // A line end is a single byte, so nothing has to be kept back here, unlike in
        // NextDropping.
        FHead = FScanFrom = FData.size();
        return false;
      }
      FHead = FScanFrom = at + 1;
      FState = stDropping;
      break;
    }
    default:
      return NextMessage(Frame);
    }
  }
}

} // namespace dorvex
