// The "^^" message framing of the queue-server protocol and the update port, in both directions, with
// the in-band "<FILE>" and "<STREAM>" transfers; the strict comma list; the decimal text code.
//
// Server to client: text + "^^"; "<FILE>" name "," size "^^" + size bytes; "<STREAM>" tag "," id ","
// size "^^" + size bytes. Client to server: text + "^^" CR LF; "<FILE>^^" name CR LF size CR LF + bytes;
// "<STREAM>^^" tag CR LF id CR LF size CR LF + bytes. A receiver trims every text message, which absorbs
// the CR LF after a sender's "^^".
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Strings.h"

namespace dorvex {

inline constexpr char16_t kFrameEnd[] = u"^^";

// ---------------------------------------------------------------------------------------------------
// Decimal text code: three decimal digits per character (codes 0-999). Despite the names this is not
// UTF-8. Decoding stops at the first group that is no number and then gives the undecoded rest.
String StrToUTF8(const String& S);
String UTF8ToStr(const String& S);

// ---------------------------------------------------------------------------------------------------
// A string list whose fields only the delimiter separates (strict), with '"' as quote character.
class TKRXStringList : public TStringList {
  KX_CLASS(TKRXStringList, TStringList)
 public:
  // The quote flag has no effect: the quote character is always '"'.
  virtual void Create(Char ADelimiter, bool AUseQuote);
};

// Splits Text as a strict comma list.
std::vector<String> SplitStrict(const String& Text, Char Delimiter = u',');
// Plain comma text: fields separated by commas and blanks, double quotes honoured.
std::vector<String> SplitCommaText(const String& Text);

// ---------------------------------------------------------------------------------------------------
// Headers of the server's in-band transfers (the text after "<FILE>" or "<STREAM>").
// A size that is no decimal number (or is negative) raises EConvertError.
void ParseFileHeader(const String& Header, String& Name, Int64& Size);
// A field that does not parse leaves it and the fields after it as they were.
void ParseStreamHeader(const String& Header, String& Tag, String& Id, Int64& Size);

// True for a plain file name that stays inside the folder it is joined to: not empty, no folder parts
// ('\', '/', a drive ':'), not "." or "..", no control characters and no characters file systems refuse.
bool IsPlainFileName(const String& Name);

// ---------------------------------------------------------------------------------------------------
// Builders of the bytes on the wire.
std::string ServerTextFrame(const String& Text);                                 // text "^^"
std::string ServerFileHeader(const String& Name, Int64 Size);                    // "<FILE>name,size^^"
std::string ServerStreamHeader(const String& Tag, const String& Id, Int64 Size); // "<STREAM>tag,id,size^^"
std::string ClientTextFrame(const String& Text);                                 // text "^^" CR LF

// ---------------------------------------------------------------------------------------------------
// An incremental reader of framed bytes: the client's socket thread feeds it what each read brings, and
// the simulator, the tests, the fuzzers and the benchmarks feed it whole buffers.
//
// A message longer than the reader's bound is dropped: one fkDropped frame says so, and reading goes on
// after the next "^^". Transfer payloads are handed out piece by piece as they arrive, never held whole,
// so the reader keeps at most about the bound plus one fed block.
inline constexpr std::size_t kMaxMessageBytes = 1 << 20;

enum TFrameLayout { flServerToClient, flClientToServer };
enum TFrameKind { fkText, fkFile, fkStream, fkData, fkError, fkDropped };

struct TFrame {
  TFrameKind Kind = fkText;
  String Text;      // fkText: the trimmed message; fkError, fkDropped: what was wrong
  String Name;      // fkFile: the file name; fkStream: the tag
  String Id;        // fkStream
  Int64 Size = 0;   // fkFile, fkStream: the payload's size (its pieces follow as fkData frames)
  std::string Data; // fkData: the next piece of the payload
  Int64 Left = 0;   // fkData: payload bytes still to come after this piece
};

class TFrameReader {
 public:
  explicit TFrameReader(TFrameLayout Layout, std::size_t MaxMessage = kMaxMessageBytes)
      : FLayout(Layout), FMaxMessage(MaxMessage) {}
  void Feed(const char* Data, std::size_t Size);
  void Feed(std::string_view Data) { Feed(Data.data(), Data.size()); }
  // Takes the next frame; false when more bytes are needed. Empty texts and "<NULL>" (server to client)
  // are skipped. A transfer header that does not parse gives one fkError frame, and the bytes after it
  // are read as messages again.
  bool Next(TFrame& Frame);
  // The rest of the payload under way is dropped as it arrives instead of being handed out.
  void SkipPayload() { FSkip = true; }
  // Payload bytes of the transfer under way that have not arrived yet; 0 outside a transfer.
  Int64 PayloadLeft() const { return FState == stPayload ? FLeft : 0; }
  // Bytes received and not yet taken.
  std::size_t Pending() const { return FData.size() - FHead; }
  // Forgets everything received: the next byte starts a message.
  void Reset();

 private:
  enum TState { stMessage, stLines, stPayload, stDropping, stDroppingLine };
  bool FindEnd(std::string_view Sep, std::size_t& At);
  bool NextMessage(TFrame& Frame);
  bool NextLines(TFrame& Frame);
  bool NextPayload(TFrame& Frame);
  bool NextDropping();
  bool Header(TFrame& Frame, TFrameKind Kind);
  bool Dropped(TFrame& Frame, const String& What);
  void Compact();

  TFrameLayout FLayout;
  std::size_t FMaxMessage;
  TState FState = stMessage;
  std::string FData;
  std::size_t FHead = 0;
  std::size_t FScanFrom = 0; // where the search for the next end mark goes on
  // A transfer in progress.
  TFrameKind FKind = fkText;
  int FLinesWanted = 0;
  String FLines[3];
  int FLinesRead = 0;
  Int64 FSize = 0;
  Int64 FLeft = 0;
  bool FSkip = false;
  String FName, FId;
};

// UTF-8 bytes to trimmed text (characters up to ' ' removed at both ends), with a fast path for ASCII.
void DecodeTrimmed(std::string_view Bytes, String& Out);

} // namespace dorvex
