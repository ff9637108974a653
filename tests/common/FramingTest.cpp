// The decimal text code, the strict comma list, transfer headers and the frame reader.
#include <gtest/gtest.h>

#include "common/Framing.h"
#include "platform/runtime/SysUtils.h"

using namespace dorvex;

// Each row is checked in both directions. Every character becomes its code number padded to three
// digits, so "abc" (97, 98, 99) gives 097098099. U+03E7 is 999, the last code that fits three
// digits.
TEST(DecimalCode, EncodesThreeDigitsPerCharacterAndDecodesBack) {
  struct Case {
    const char16_t* Text;
    const char16_t* Code;
  };
  // The "^^" row matters for framing: encoded it is 094094, all digits, so text holding the end
  // mark no longer contains one.
  const Case kCases[] = {{u"", u""},          {u"abc", u"097098099"},
                         {u"^^", u"094094"},  {u"\x01\x0A\x63", u"001010099"},
                         {u"\u00FF", u"255"}, {u"\u03E7", u"999"}};
  for (const Case& c : kCases) {
    EXPECT_EQ(StrToUTF8(c.Text), c.Code) << StringToUTF8(c.Text);
    EXPECT_EQ(UTF8ToStr(c.Code), c.Text) << StringToUTF8(c.Code);
  }
  // Codes of 1000 and up take more digits and do not decode back.
  EXPECT_EQ(StrToUTF8(u"\u20AC"), u"8364");
}

// When a group is no number, the result is only the input still unread; characters decoded before
// it are not kept. "097098zz9" therefore gives "zz9", not "abzz9".
TEST(DecimalCode, DecodingStopsAtTheFirstGroupThatIsNoNumber) {
  struct Case {
    const char16_t* Input;
    String Expected;
  };
  // "0970" ends in a short group, "0", which still counts as a number and yields a null character.
  // The expected String needs its explicit length 2, because a plain literal would end at that
  // null.
  const Case kCases[] = {
      {u"abc", u"abc"}, {u"097x", u"x"}, {u"097098zz9", u"zz9"}, {u"0970", String(u"a\0", 2)}, {u"", u""}};
  for (const Case& c : kCases)
    EXPECT_EQ(UTF8ToStr(c.Input), c.Expected) << StringToUTF8(c.Input);
}

TEST(StrictList, OnlyTheDelimiterSeparatesAndQuotesGroup) {
  struct Case {
    const char16_t* Text;
    std::vector<String> Fields;
  };
  // Spaces are data and stay in the field, a doubled quote inside quotes stands for one quote, and
  // a trailing delimiter adds an empty last field. Empty text gives no fields at all, not one
  // empty field.
  const Case kCases[] = {
      {u"1,Sales desk,3,0", {u"1", u"Sales desk", u"3", u"0"}},
      {u"\"a,b\",\"say \"\"hi\"\"\",", {u"a,b", u"say \"hi\"", u""}},
      {u" 1 , 2", {u" 1 ", u" 2"}},
      {u"", {}},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(SplitStrict(c.Text), c.Fields) << StringToUTF8(c.Text);
  // With another delimiter the comma is an ordinary character, so "b,c" stays whole.
  EXPECT_EQ(SplitStrict(u"a;b,c", u';'), (std::vector<String>{u"a", u"b,c"}));
}

TEST(TransferHeaders, FileAndStreamHeaders) {
  String name, tag, id;
  Int64 size = -1;
  ParseFileHeader(u"\"my, report.txt\",5", name, size);
  EXPECT_EQ(name, u"my, report.txt");
  EXPECT_EQ(size, 5);
  // A file header must carry a size that is a number and not negative; a missing, empty,
  // non-numeric or negative one raises EConvertError.
  const char16_t* kBad[] = {u"report.txt", u"report.txt,five", u"report.txt,-1", u"report.txt,"};
  for (const char16_t* header : kBad)
    EXPECT_THROW(ParseFileHeader(header, name, size), EConvertError) << StringToUTF8(header);

  size = 0;
  ParseStreamHeader(u"IMG,7,12", tag, id, size);
  EXPECT_EQ(tag, u"IMG");
  EXPECT_EQ(id, u"7");
  EXPECT_EQ(size, 12);
  // The "-" presets show what a header with only a tag writes: the tag is replaced, while the id
  // keeps the value the caller gave it.
  tag = id = u"-";
  size = 0;
  ParseStreamHeader(u"LOG", tag, id, size);
  EXPECT_EQ(tag, u"LOG");
  EXPECT_EQ(id, u"-");
  EXPECT_EQ(size, 0);
}

TEST(TransferHeaders, PlainFileNames) {
  // Leading dots alone do not refuse a name: "...x" passes, while exactly "." and ".." are refused
  // below, as are names with a slash, backslash, colon, control character or wildcard.
  const char16_t* kPlain[] = {u"report.txt", u"file_1", u"a b.c", u"...x", u"\u00E4.txt"};
  const char16_t* kRefused[] = {u"",     u".",   u"..",  u"../x", u"a/b",  u"a\\b", u"C:x", u"/etc/passwd",
                                u"a\tb", u"a?b", u"a*b", u"a|b",  u"\"q\""};
  for (const char16_t* name : kPlain)
    EXPECT_TRUE(IsPlainFileName(name)) << StringToUTF8(name);
  for (const char16_t* name : kRefused)
    EXPECT_FALSE(IsPlainFileName(name)) << StringToUTF8(name);
}

namespace {
// The frames, each transfer's payload pieces joined into its header frame's Data. The reader holds no
// more than the bound, one fed chunk and the start of an end mark.
std::vector<TFrame> ReadAll(TFrameReader& Reader, const std::string& Bytes, std::size_t Chunk,
                            std::size_t Bound = kMaxMessageBytes) {
  std::vector<TFrame> frames;
  TFrame f;
  for (std::size_t at = 0; at < Bytes.size(); at += Chunk) {
    Reader.Feed(Bytes.substr(at, Chunk));
    while (Reader.Next(f)) {
      // Any frame other than fkData starts a new entry; the pieces that follow a file or stream
      // header are added to that entry, so callers see one frame per transfer however the bytes
      // were cut.
      if (f.Kind != fkData) {
        frames.push_back(f);
        continue;
      }
      EXPECT_TRUE(!frames.empty() && (frames.back().Kind == fkFile || frames.back().Kind == fkStream));
      frames.back().Data += f.Data;
      // Left counts the payload bytes still to come after this piece: with Size 5 and two bytes
      // joined so far, it must be 3.
      EXPECT_EQ(frames.back().Size - static_cast<Int64>(frames.back().Data.size()), f.Left);
    }
    // Checked after every chunk, once Next has nothing more to give, so a reader that piled up
    // payload would fail here even if its frames came out right. The 2 is the length of "^^".
    EXPECT_LE(Reader.Pending(), Bound + Chunk + 2);
  }
  return frames;
}
} // namespace

TEST(FrameReader, ServerLayoutInAnyChunking) {
  // Eight items give six frames: the padded "<NULL>" and the message holding only a line break
  // yield none, while "<NULL>x" is ordinary text. The "^^" inside "he^^o" is payload because the
  // header's size of 5 decides where the file ends. The bad size in "<FILE>bad,xx" costs one
  // fkError frame, and reading goes on after it.
  const std::string bytes = "HELLO8.1^^ <NULL> ^^<NULL>x^^\r\n^^" + ServerFileHeader(u"r.txt", 5) + "he^^o" +
                            ServerStreamHeader(u"IMG", u"7", 0) + "<FILE>bad,xx^^\xC3\xA4^^";
  // Chunks of one byte split each end mark and the two UTF-8 bytes of the last message, so both
  // must be put together across Feed calls.
  for (std::size_t chunk : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), bytes.size()}) {
    TFrameReader reader(flServerToClient);
    std::vector<TFrame> frames = ReadAll(reader, bytes, chunk);
    ASSERT_EQ(frames.size(), 6u) << chunk;
    EXPECT_EQ(frames[0].Text, u"HELLO8.1");
    EXPECT_EQ(frames[1].Text, u"<NULL>x");
    EXPECT_EQ(frames[2].Kind, fkFile);
    EXPECT_EQ(frames[2].Name, u"r.txt");
    EXPECT_EQ(frames[2].Data, "he^^o");
    EXPECT_EQ(frames[3].Kind, fkStream);
    EXPECT_EQ(frames[3].Name, u"IMG");
    EXPECT_EQ(frames[3].Data, "");
    EXPECT_EQ(frames[4].Kind, fkError);
    EXPECT_EQ(frames[5].Kind, fkText);
    EXPECT_EQ(frames[5].Text, u"\u00E4");
    EXPECT_EQ(reader.Pending(), 0u);
  }
}

TEST(FrameReader, ClientLayoutWithUploads) {
  // Here the marker and "^^" come first, then name and size on lines of their own, with an id
  // between them for a stream. The payload "ab^" ends in half an end mark, which must not join
  // what follows. The size "zz" gives an fkError, and "<TIME>" after it is still read.
  const std::string bytes = ClientTextFrame(u"<ALIVE>") + "<FILE>^^notes.bin\r\n3\r\nab^" +
                            "<STREAM>^^LOG\r\n42\r\n2\r\nxy" + ClientTextFrame(u"<BYE>") +
                            "<FILE>^^n\r\nzz\r\n" + ClientTextFrame(u"<TIME>");
  for (std::size_t chunk : {std::size_t(1), std::size_t(5), bytes.size()}) {
    TFrameReader reader(flClientToServer);
    std::vector<TFrame> frames = ReadAll(reader, bytes, chunk);
    ASSERT_EQ(frames.size(), 6u) << chunk;
    EXPECT_EQ(frames[0].Text, u"<ALIVE>");
    EXPECT_EQ(frames[1].Kind, fkFile);
    EXPECT_EQ(frames[1].Name, u"notes.bin");
    EXPECT_EQ(frames[1].Data, "ab^");
    EXPECT_EQ(frames[2].Kind, fkStream);
    EXPECT_EQ(frames[2].Id, u"42");
    EXPECT_EQ(frames[2].Data, "xy");
    EXPECT_EQ(frames[3].Text, u"<BYE>");
    EXPECT_EQ(frames[4].Kind, fkError);
    EXPECT_EQ(frames[5].Text, u"<TIME>");
  }
  // The line break after the end mark belongs to the client's frame; the reader must swallow it,
  // or it would turn up in the next message's text.
  EXPECT_EQ(ClientTextFrame(u"<ALIVE>"), "<ALIVE>^^\r\n");
}

// A message over the bound is dropped, whether its end mark comes in the same block or much later, and
// the next one is read; a transfer's payload goes by in pieces, or not at all once skipped.
TEST(FrameReader, LongMessagesAreDroppedAndPayloadsNeverHeld) {
  const std::size_t bound = kMaxMessageBytes;
  struct Case {
    std::size_t Length;
    bool Dropped;
  };
  // The bound itself is still allowed: a message of exactly that many bytes arrives as text, and
  // one byte more makes it an fkDropped frame.
  for (const Case& c : {Case{bound, false}, Case{bound + 1, true}, Case{3 * bound + 7, true}}) {
    const std::string bytes = std::string(c.Length, 'x') + "^^^<Q>,1,2^^";
    // The sizes move the end mark to different places within a chunk, and the last one delivers
    // both messages in a single Feed.
    for (std::size_t chunk : {std::size_t(65536), std::size_t(65535), bytes.size()}) {
      TFrameReader reader(flServerToClient);
      std::vector<TFrame> frames = ReadAll(reader, bytes, chunk);
      ASSERT_EQ(frames.size(), 2u) << c.Length << " " << chunk;
      EXPECT_EQ(frames[0].Kind, c.Dropped ? fkDropped : fkText);
      if (!c.Dropped) {
        EXPECT_EQ(frames[0].Text.size(), c.Length);
      }
      // The third '^' begins the next message.
      EXPECT_EQ(frames[1].Text, u"^<Q>,1,2");
    }
  }

  // The payload is five times the message bound and still arrives complete, since the bound limits
  // messages and not transfers. ReadAll's check on Pending shows that it was not collected inside
  // the reader.
  const std::string payload(5 * bound, 'p');
  const std::string bytes = ServerFileHeader(u"big.bin", static_cast<Int64>(payload.size())) + payload +
                            ServerStreamHeader(u"IMG", u"1", 4) + "ab^^" + "next^^";
  TFrameReader reader(flServerToClient);
  std::vector<TFrame> frames = ReadAll(reader, bytes, 65536);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].Data, payload);
  EXPECT_EQ(frames[1].Data, "ab^^");

  TFrameReader skipping(flServerToClient);
  skipping.Feed(ServerFileHeader(u"big.bin", 10) + "abc");
  TFrame f;
  ASSERT_TRUE(skipping.Next(f));
  EXPECT_EQ(f.Kind, fkFile);
  // Three payload bytes are already fed, but PayloadLeft still says 10 because Next has not passed
  // any of them yet.
  EXPECT_EQ(skipping.PayloadLeft(), 10);
  skipping.SkipPayload();
  EXPECT_FALSE(skipping.Next(f));
  // After the skip, Next returns no frame but uses up "abc", leaving 10 - 3 = 7. The next Feed
  // brings exactly those seven bytes, "defghij", and the text behind them must come out untouched.
  EXPECT_EQ(skipping.PayloadLeft(), 7);
  skipping.Feed("defghijnext^^");
  ASSERT_TRUE(skipping.Next(f));
  EXPECT_EQ(f.Kind, fkText);
  EXPECT_EQ(f.Text, u"next");
  EXPECT_EQ(skipping.PayloadLeft(), 0);
}
