#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "platform/runtime/Filer.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/StreamValueTypes.h"

namespace {

using namespace std::string_literals;

std::string Convert(void (*Fn)(TStream*, TStream*), const std::string& Input) {
  auto In = MakeOwned<TBytesStream>(TBytes(Input.begin(), Input.end()));
  auto Out = MakeOwned<TBytesStream>();
  Fn(In.get(), Out.get());
  const TBytes B = Out->Bytes();
  return std::string(B.begin(), B.end());
}

std::string ToText(const std::string& Binary) {
  return Convert(ObjectBinaryToText, Binary);
}

std::string ToBinary(const std::string& Text) {
  return Convert(ObjectTextToBinary, Text);
}

// Streams and their text, worked out by hand from the binary format; each converts to the other exactly.
struct TPair {
  const char* What;
  std::string Binary;
  std::string Text;
};

const TPair kPairs[] = {
    {"integers, strings, identifiers, Booleans, sets",
     "TPF0\x06TForm1\x05"
     "Form1"
     "\x04Left\x02\x0A"
     "\x03Top\x02\xF6"
     "\x05Width\x03\x2C\x01"
     "\x04High\x04\x00\x00\x00\x80"
     "\x03"
     "Big\x13\x00\x00\x00\x00\x01\x00\x00\x00"
     "\x07"
     "Caption\x06\x09"
     "It's\r\n\xE9\x80!"
     "\x05"
     "Empty\x06\x00"
     "\x05"
     "Color\x07\x05"
     "clRed"
     "\x05"
     "Owner\x07\x0B"
     "Form2.Edit1"
     "\x03Yes\x09\x02No\x08\x03Ref\x0D"
     "\x07Options\x0B\x03opA\x03opB\x00"
     "\x04None\x0B\x00"
     "\x00\x00"s,
     "object Form1: TForm1\n"
     "  Left = 10\n"
     "  Top = -10\n"
     "  Width = 300\n"
     "  High = -2147483648\n"
     "  Big = 4294967296\n"
     "  Caption = 'It''s'#13#10'\xC3\xA9\xE2\x82\xAC!'\n"
     "  Empty = ''\n"
     "  Color = clRed\n"
     "  Owner = Form2.Edit1\n"
     "  Yes = True\n"
     "  No = False\n"
     "  Ref = nil\n"
     "  Options = [opA, opB]\n"
     "  None = []\n"
     "end\n"},
    // Extended 1.5 = 3FFF C000000000000000, 0.1 = 3FFB CCCCCCCCCCCCCCCD; single 0.1 = 3DCCCCCD;
    // double 0.1 = 3FB999999999999A; date 2.5 = 4004000000000000; currency 12.3456 = 123456.
    {"floats of each kind",
     "TPF0\x04TBox\x00"
     "\x01"
     "A\x05\x00\x00\x00\x00\x00\x00\x00\xC0\xFF\x3F"
     "\x01"
     "B\x05\xCD\xCC\xCC\xCC\xCC\xCC\xCC\xCC\xFB\x3F"
     "\x01"
     "C\x0F\xCD\xCC\xCC\x3D"
     "\x01"
     "D\x15\x9A\x99\x99\x99\x99\x99\xB9\x3F"
     "\x01"
     "E\x11\x00\x00\x00\x00\x00\x00\x04\x40"
     "\x01"
     "F\x10\x40\xE2\x01\x00\x00\x00\x00\x00"
     "\x01"
     "G\x10\xF0\xD8\xFF\xFF\xFF\xFF\xFF\xFF"
     "\x01"
     "H\x05\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80"
     "\x01"
     "I\x05\x00\x00\x00\x00\x00\x00\x00\x80\xFF\xFF"
     "\x01"
     "J\x15\x00\x00\x00\x00\x00\x00\xF8\xFF"
     "\x00\x00"s,
     "object TBox\n"
     "  A = 1.5\n"
     "  B = 0.1\n"
     "  C = 0.1s\n"
     "  D = 0.1r\n"
     "  E = 2.5d\n"
     "  F = 12.3456c\n"
     "  G = -1.0c\n"
     "  H = -0.0\n"
     "  I = -Inf\n"
     "  J = -NaNr\n"
     "end\n"},
    {"lists, binary data and collections",
     "TPF0\x05TGrid\x00"
     "\x0DItems.Strings\x01\x06\x03one\x01\x02\x01\x00\x00"
     "\x04"
     "Data\x0A\x03\x00\x00\x00\x0A\x0B\xFF"
     "\x07"
     "Columns\x0E"
     "\x01\x05Width\x02\x14\x00"
     "\x02\x03\x01\x04"
     "Kind\x07\x04"
     "left\x00"
     "\x00"
     "\x04List\x01\x00"
     "\x05"
     "Blank\x0A\x00\x00\x00\x00"
     "\x04"
     "Cols\x0E\x00"
     "\x00\x00"s,
     "object TGrid\n"
     "  Items.Strings = (\n"
     "    'one'\n"
     "    (\n"
     "      1))\n"
     "  Data = {\n"
     "    0A0BFF}\n"
     "  Columns = <\n"
     "    item\n"
     "      Width = 20\n"
     "    end\n"
     "    item [3]\n"
     "      Kind = left\n"
     "    end>\n"
     "  List = ()\n"
     "  Blank = {}\n"
     "  Cols = <>\n"
     "end\n"},
    // A property's null value is the code that ends a list, so inside a list "Null" is an identifier.
    {"the null value",
     "TPF0\x04TBox\x00"
     "\x04Gray\x00"
     "\x05Names\x01\x07\x04Null\x07\x03Two\x00"
     "\x00\x00"s,
     "object TBox\n"
     "  Gray = Null\n"
     "  Names = (\n"
     "    Null\n"
     "    Two)\n"
     "end\n"},
    {"flags, child positions, nameless components, children",
     "TPF0\xF1\x06TForm2\x05"
     "Form2\x00"
     "\xF4\x06TFrame\x00\x00\x00"
     "\xF5\x06TFrame\x02"
     "F1\x00\x00"
     "\xF3\x02\x02\x06TLabel\x02L1\x03Tag\x02\x07\x00\x00"
     "\x06TPanel\x02P1\x00\x07TButton\x02"
     "B1\x00\x00\x00"
     "\x00"s,
     "inherited Form2: TForm2\n"
     "  inline TFrame\n"
     "  end\n"
     "  inherited inline F1: TFrame\n"
     "  end\n"
     "  inherited L1: TLabel [2]\n"
     "    Tag = 7\n"
     "  end\n"
     "  object P1: TPanel\n"
     "    object B1: TButton\n"
     "    end\n"
     "  end\n"
     "end\n"},
};

TEST(ObjectText, HandBuiltStreamsConvertBothWays) {
  for (const TPair& P : kPairs) {
    SCOPED_TRACE(P.What);
    EXPECT_EQ(ToText(P.Binary), P.Text);
    EXPECT_EQ(ToBinary(P.Text), P.Binary);
  }
}

// The string kind follows the text: short 1252, long 1252, UTF-16; long strings are split over lines.
TEST(ObjectText, StringKindsAndLongStrings) {
  const std::string Long300(300, 'x');
  std::string Bin = ToBinary("object TA\n  S = '" + Long300 + "'\nend\n");
  EXPECT_EQ(Bin.substr(8, 7), "\x01S\x0C\x2C\x01\x00\x00"s); // vaLString, 300 bytes
  std::string Text = ToText(Bin);
  EXPECT_EQ(Text.find("  S =\n    'xxxx"), 10u) << Text;
  EXPECT_NE(Text.find("' +\n    'xxxx"), std::string::npos);
  EXPECT_EQ(ToBinary(Text), Bin);

  // A Greek letter, a character outside the first plane and a lone surrogate: UTF-16, kept exactly.
  Bin = ToBinary("object TA\n  W = 'a'#955#55357#56832#56832\nend\n");
  EXPECT_EQ(Bin, "TPF0\x02TA\x00\x01W\x12\x05\x00\x00\x00"
                 "a\x00\xBB\x03\x3D\xD8\x00\xDE\x00\xDE\x00\x00"s);
  Text = ToText(Bin);
  EXPECT_NE(Text.find("W = 'a'#955#55357#56832#56832\n"), std::string::npos) << Text;
  EXPECT_EQ(ToBinary(Text), Bin);

  // The unassigned places of 1252 stay 8-bit; U+0080 is not in 1252 (the euro sign is 0x80 there).
  Bin = ToBinary("object TA\n  A = #129#8364\n  B = #128\nend\n");
  EXPECT_EQ(Bin, "TPF0\x02TA\x00\x01"
                 "A\x06\x02\x81\x80\x01"
                 "B\x12\x01\x00\x00\x00\x80\x00\x00\x00"s);
  EXPECT_EQ(ToText(Bin), "object TA\n  A = #129'\xE2\x82\xAC'\n  B = #128\nend\n");
}

// What people write differently from the converter still reads as the same stream.
TEST(ObjectText, TextVariantsReadTheSame) {
  const std::string Canonical = "object Form1: TForm1\n"
                                "  Caption = 'a''b'#10'c'\n"
                                "  Ok = True\n"
                                "  Data = {\n"
                                "    ABCD}\n"
                                "  Items = <\n"
                                "    item\n"
                                "      end = 1\n"
                                "    end>\n"
                                "end\n";
  const std::string Variants[] = {
      "OBJECT Form1 : TForm1\r\n Caption='a''b'+ #10'c' Ok=true Data={ab cd}\r\n Items=<ITEM end=1 "
      "END>\r\nEND",
      "\xEF\xBB\xBFobject Form1: TForm1\n  Caption = 'a''b' +\n  #10 + 'c'\n  Ok = TRUE\n  Data = {A\nBCD}\n"
      "  Items = <item\n end = 1\n end>\nend\n\n",
  };
  const std::string Expected = ToBinary(Canonical);
  EXPECT_EQ(ToText(Expected), Canonical);
  for (const std::string& V : Variants) {
    SCOPED_TRACE(V);
    EXPECT_EQ(ToBinary(V), Expected);
  }
  // Text that is not UTF-8 is read as code page 1252.
  EXPECT_EQ(ToBinary("object TA\n  S = '\xE9\x80'\nend\n"), ToBinary("object TA\n  S = #233#8364\nend\n"));
}

// Every float pattern the writer makes (normal, denormal, zero, both signs) reads back bit for bit.
TEST(ObjectText, FloatsReadBackExactly) {
  std::mt19937_64 Rng(17);
  for (int I = 0; I < 3000; ++I) {
    std::string Bin = "TPF0\x02TA\x00\x01X"s;
    const std::uint64_t R = Rng();
    switch (I % 4) {
    case 0: { // extended: integer bit set, exponent 1..7FFE; or a denormal with exponent 0
      const std::uint64_t Mant = I % 8 == 0 ? R >> 1 : R | 0x8000000000000000ull;
      const unsigned Exp = I % 8 == 0 ? 0 : 1 + static_cast<unsigned>(Rng() % 0x7FFE);
      const unsigned SignExp = Exp | (R & 1 ? 0x8000u : 0u);
      Bin += static_cast<char>(vaExtended);
      for (int B = 0; B < 8; ++B)
        Bin += static_cast<char>(Mant >> (8 * B));
      Bin += static_cast<char>(SignExp);
      Bin += static_cast<char>(SignExp >> 8);
      break;
    }
    case 1: { // single, finite
      std::uint32_t Bits = static_cast<std::uint32_t>(R);
      if ((Bits & 0x7F800000u) == 0x7F800000u) Bits &= ~0x40000000u;
      Bin += static_cast<char>(vaSingle);
      for (int B = 0; B < 4; ++B)
        Bin += static_cast<char>(Bits >> (8 * B));
      break;
    }
    default: { // double and date, finite
      std::uint64_t Bits = R;
      if ((Bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull) Bits &= ~0x4000000000000000ull;
      Bin += static_cast<char>(I % 4 == 2 ? vaDouble : vaDate);
      for (int B = 0; B < 8; ++B)
        Bin += static_cast<char>(Bits >> (8 * B));
      break;
    }
    }
    Bin += "\x00\x00"s;
    const std::string Text = ToText(Bin);
    ASSERT_EQ(ToBinary(Text), Bin) << Text;
  }
}

TEST(ObjectText, IntegersAndCurrencyAtTheirLimits) {
  struct {
    const char* Value;
    std::string Bytes; // code and data, worked out from the format
  } const Cases[] = {
      {"127", "\x02\x7F"s},
      {"-128", "\x02\x80"s},
      {"128", "\x03\x80\x00"s},
      {"-32769", "\x04\xFF\x7F\xFF\xFF"s},
      {"2147483648", "\x13\x00\x00\x00\x80\x00\x00\x00\x00"s},
      {"-9223372036854775808", "\x13\x00\x00\x00\x00\x00\x00\x00\x80"s},
      {"-922337203685477.5808c", "\x10\x00\x00\x00\x00\x00\x00\x00\x80"s},
      {"0.0001c", "\x10\x01\x00\x00\x00\x00\x00\x00\x00"s},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Value);
    const std::string Text = std::string("object TA\n  V = ") + C.Value + "\nend\n";
    const std::string Bin = ToBinary(Text);
    EXPECT_EQ(Bin, "TPF0\x02TA\x00\x01V"s + C.Bytes + "\x00\x00"s);
    EXPECT_EQ(ToText(Bin), Text);
  }
  // Other spellings of exact currency values.
  EXPECT_EQ(ToBinary("object TA\n  V = 1.50000c\nend"), ToBinary("object TA\n  V = 1.5c\nend"));
  EXPECT_EQ(ToBinary("object TA\n  V = 15e-1c\nend"), ToBinary("object TA\n  V = 1.5c\nend"));
  EXPECT_EQ(ToBinary("object TA\n  V = 3c\nend"), ToBinary("object TA\n  V = 3.0c\nend"));
}

TEST(ObjectText, BadTextNamesTheLine) {
  const struct {
    const char* Text;
    int Line;
  } Cases[] = {
      {"", 1},
      {"thing A: B\nend", 1},
      {"object A:\n  B\nend", 1},
      {"object A: B C\nend", 1},
      {"object A: B [x]\nend", 1},
      {"object A: B\n  X = 'open\nend", 2},
      {"object A: B\n  X = #70000\nend", 2},
      {"object A: B\n  X = 12abc\nend", 2},
      {"object A: B\n  X = 1.\nend", 2},
      {"object A: B\n  X = 99999999999999999999\nend", 2},
      {"object A: B\n  X = 1e99999\nend", 2},
      {"object A: B\n  X = 1e-99999r\nend", 2},
      {"object A: B\n  X = 1.23456c\nend", 2},
      {"object A: B\n  X = 1e15c\nend", 2},
      {"object A: B\n  X = +Infc\nend", 2},
      {"object A: B\n  X = {\n  ABC}\nend", 3},
      {"object A: B\n  X = {\n  AG}\nend", 3},
      {"object A: B\n  X = [a,]\nend", 2},
      {"object A: B\n  X = 'a' +\n  1\nend", 3},
      {"object A: B\n  X = (1 2\nend", 3},
      {"object A: B\n  X = <\n  thing\n  end>\nend", 3},
      {"object A: B\n  X = <item\n  Y = 1\n  3>\nend", 4},
      {"object A: B\n  X\nend", 2},
      {"object A: B\n  X = \nend", 3},
      {"object A: B\n  object C: D\n  end\n  X = 1\nend", 4},
      {"object A: B\n  X = 1\n", 3},
      {"object A: B\nend\nobject C: D\nend", 3},
      {"object A: B\n  X = ~\nend", 2},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    auto In = MakeOwned<TBytesStream>(TBytes(C.Text, C.Text + std::strlen(C.Text)));
    auto Out = MakeOwned<TBytesStream>();
    try {
      ObjectTextToBinary(In.get(), Out.get());
      ADD_FAILURE() << "no error";
    } catch (const EParserError& E) {
      EXPECT_NE(std::string(E.what()).find("on line " + std::to_string(C.Line)), std::string::npos)
          << E.what();
    }
    EXPECT_EQ(Out->Size(), 0);
  }
  // A name longer than a short string holds.
  EXPECT_THROW(ToBinary("object " + std::string(256, 'N') + ": TA\nend"), EParserError);
}

TEST(ObjectText, BadBinaryRaisesReadError) {
  // Every truncation of a stream with each kind of value fails cleanly.
  for (const TPair& P : kPairs)
    for (std::size_t Len = 0; Len < P.Binary.size(); ++Len) {
      SCOPED_TRACE(std::string(P.What) + ", cut at " + std::to_string(Len));
      EXPECT_THROW(ToText(P.Binary.substr(0, Len)), EReadError);
    }
  const std::string Head = "TPF0\x02TA\x00\x01X"s;
  const std::string Bad[] = {
      "TPF1\x02TA\x00\x00\x00"s,         // signature
      "TPF0\xF8\x02TA\x00\x00\x00"s,     // unknown flag
      "TPF0\xF2\x06\x02TA\x00\x00\x00"s, // child position not an integer
      "TPF0\x00\x00\x00\x00"s,           // no class name
      "TPF0\x02T \x00\x00\x00"s,         // class name not an identifier
      Head + "\x16\x00\x00"s,            // value code past the last
      Head + "\x07\x02"
             "1a\x00\x00"s,            // identifier
      Head + "\x0B\x01-\x00\x00\x00"s, // set member
      Head + "\x0C\xFF\xFF\xFF\xFF"
             "ab\x00\x00"s, // length past the end
      Head + "\x12\x00\x00\x00\x80"
             "ab\x00\x00"s,                       // count past the end
      Head + "\x0A\xFF\xFF\xFF\x7F\x00\x00"s,     // binary past the end
      Head + "\x0E\x06\x00\x00\x00\x00"s,         // collection item without a list
      Head + "\x0E\x02\x01\x06\x00\x00\x00\x00"s, // index followed by no list
  };
  for (const std::string& B : Bad) {
    SCOPED_TRACE(B);
    EXPECT_THROW(ToText(B), EReadError);
  }
  // The message says where: the component, the property and the offset.
  try {
    ToText(kPairs[0].Binary.substr(0, 60));
    ADD_FAILURE() << "no error";
  } catch (const EReadError& E) {
    EXPECT_STREQ(E.what(), "Unexpected end of stream (Form1.Big, offset 54)");
  }
}

TEST(ObjectText, NestingIsLimited) {
  const int Deep = kMaxObjectTextDepth + 1;
  std::string Text, Binary = "TPF0";
  for (int I = 0; I < Deep; ++I) {
    Text += "object TA\n";
    Binary += "\x02TA\x00\x00"s;
  }
  for (int I = 0; I < Deep; ++I) {
    Text += "end\n";
    Binary += '\0';
  }
  EXPECT_THROW(ToBinary(Text), EParserError);
  EXPECT_THROW(ToText(Binary), EReadError);

  const std::string Lists = "object TA\n  X = " + std::string(Deep, '(') + std::string(Deep, ')') + "\nend\n";
  EXPECT_THROW(ToBinary(Lists), EParserError);
  EXPECT_THROW(ToText("TPF0\x02TA\x00\x01X"s + std::string(Deep, '\x01') + std::string(Deep + 2, '\0')),
               EReadError);
  // One level less is fine.
  const std::string Fits =
      "object TA\n  X = " + std::string(Deep - 2, '(') + std::string(Deep - 2, ')') + "\nend\n";
  EXPECT_NO_THROW(ToText(ToBinary(Fits)));
}

// A class name's length byte of 0xF0 or more would read as a flag byte: such a name follows one, with no
// flag set when there is none, and the text comes back whole.
TEST(ObjectText, LongClassNamesFollowAFlagByte) {
  const std::string N239(239, 'C'), N240(240, 'C'), N255(255, 'C');
  const struct {
    std::string Text;
    std::string Head; // the bytes after the signature up to the class name
  } Cases[] = {
      {"object A: " + N239 + "\nend\n", "\xEF"},
      {"object A: " + N240 + "\nend\n", "\xF0\xF0"},
      {"object " + N255 + "\nend\n", "\xF0\xFF"},
      {"inherited A: " + N240 + "\nend\n", "\xF1\xF0"},
      {"object A: B\n  object C: " + N240 + " [3]\n  end\nend\n", "\x01"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text.substr(0, 40));
    const std::string Bin = ToBinary(C.Text);
    EXPECT_EQ(Bin.substr(4, C.Head.size()), C.Head);
    EXPECT_EQ(ToText(Bin), C.Text);
  }
  // The child's header: flags, position, then the long name.
  EXPECT_NE(ToBinary(Cases[4].Text)
                .find("\x01"
                      "A\0\xF2\x02\x03\xF0"s +
                      N240),
            std::string::npos);
}

TEST(ObjectText, BinaryInputIsLeftAfterTheComponent) {
  const std::string One = "TPF0\x02TA\x01"
                          "a\x00\x00"s;
  const std::string Two = One + One;
  auto In = MakeOwned<TBytesStream>(TBytes(Two.begin(), Two.end()));
  auto Out = MakeOwned<TBytesStream>();
  ObjectBinaryToText(In.get(), Out.get());
  EXPECT_EQ(In->Position(), 11);
  ObjectBinaryToText(In.get(), Out.get());
  EXPECT_EQ(In->Position(), 22);
  const TBytes B = Out->Bytes();
  EXPECT_EQ(std::string(B.begin(), B.end()), "object a: TA\nend\nobject a: TA\nend\n");
}

// A component of each kind of value the component writer makes, with a collection and two children.
enum TTextTone { ttPlain, ttBold, ttDim };
const char16_t* const kToneNames[] = {u"ttPlain", u"ttBold", u"ttDim"};
const TIdentMapEntry kTextColors[] = {{0xFF, u"tcRed"}};

class TTextItem : public TCollectionItem {
  KX_CLASS(TTextItem, TCollectionItem)
  KX_PUBLISHED(TTextItem)
 public:
  Integer Width = 0;
};

void TTextItem::PublishProperties(TPropertyTable& T) {
  T.Int(u"Width", &TTextItem::Width, &TTextItem::Width).Default(0);
}

class TTextPart : public TComponent {
  KX_CLASS(TTextPart, TComponent)
  KX_PUBLISHED(TTextPart)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    FItems = New<TCollection>(TTextItem::StaticClass());
  }
  void Destroy() override {
    FreeAndNil(FItems);
    Inherited::Destroy();
  }
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    if (Root == this)
      for (Integer I = 0; I < ComponentCount(); ++I)
        Proc(Components(I));
  }
  TCollection* Items() const { return FItems; }

  Int64 Big = 0;
  Integer Color = 0;
  TTextTone Tone = ttPlain;
  TSet<TTextTone> Tones;
  bool Flag = false;
  Single F32 = 0;
  Double F64 = 0;
  Extended F80 = 0;
  Currency Money;
  TDateTime When = 0;
  String Text;
  TTextPart* Buddy = nullptr;
  std::string Blob;

 protected:
  void DefineProperties(TFiler* Filer) override {
    Inherited::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        u"Blob", nullptr,
        [this](TStream* S) { S->WriteBuffer(Blob.data(), static_cast<Integer>(Blob.size())); },
        !Blob.empty());
  }

 private:
  TCollection* FItems = nullptr;
};

void TTextPart::PublishProperties(TPropertyTable& T) {
  using C = TTextPart;
  T.Int(u"Big", &C::Big, &C::Big).Default(0);
  T.Int(u"Color", &C::Color, &C::Color).Idents(kTextColors).Default(0);
  T.Enum(u"Tone", &C::Tone, &C::Tone, kToneNames).Default(ttPlain);
  T.Set(u"Tones", &C::Tones, &C::Tones, kToneNames).Default(0);
  T.Bool(u"Flag", &C::Flag, &C::Flag).Default(false);
  T.Float(u"F32", &C::F32, &C::F32);
  T.Float(u"F64", &C::F64, &C::F64);
  T.Float(u"F80", &C::F80, &C::F80);
  T.Curr(u"Money", &C::Money, &C::Money);
  T.Float(u"When", &C::When, &C::When, fkDate);
  T.Str(u"Text", &C::Text, &C::Text);
  T.Component(u"Buddy", &C::Buddy, &C::Buddy);
  T.Object(u"Items", &C::Items);
}

TEST(ObjectText, WrittenTreeComesBackByteForByte) {
  auto Root = MakeOwned<TTextPart>(nullptr);
  Root->SetName(u"Root");
  Root->Big = -5000000000LL;
  Root->Color = 0xFF;
  Root->Tone = ttDim;
  Root->Tones = {ttPlain, ttBold};
  Root->Flag = true;
  Root->F32 = 0.1f;
  Root->F64 = 0.1;
  Root->F80 = 1.0L / 3;
  Root->Money = Currency::FromRaw(-123456789);
  Root->When = 45000.75;
  Root->Text = u"It's " + String(300, u'x');
  Root->Blob = std::string("\0\1\2", 3);
  static_cast<TTextItem*>(Root->Items()->Add())->Width = 20;
  Root->Items()->Add();
  auto* Kid = New<TTextPart>(Root.get());
  Kid->SetName(u"Kid");
  Kid->Text = u"\u4E16\r\n";
  Kid->Color = 300;
  auto* Other = New<TTextPart>(Root.get());
  Other->SetName(u"Other");
  Other->Buddy = Kid;

  auto Bin = MakeOwned<TBytesStream>();
  Bin->WriteComponent(Root.get());
  const TBytes Written = Bin->Bytes();
  const std::string Text = ToText(std::string(Written.begin(), Written.end()));
  EXPECT_EQ(ToBinary(Text), std::string(Written.begin(), Written.end())) << Text;
  for (const char* Line : {"Color = tcRed", "Tones = [ttPlain, ttBold]", "Money = -12345.6789c", "F32 = 0.1s",
                           "When = 45000.75d", "Text = #19990#13#10", "Buddy = Kid", "Blob = {"})
    EXPECT_NE(Text.find(Line), std::string::npos) << Line << "\n" << Text;
}

// A form written by hand loads: plain decimals into a double, currency, names of values and children.
TEST(ObjectText, HandWrittenFormLoads) {
  RegisterClasses({TTextPart::StaticClass()});
  const std::string Form = "object Root: TTextPart\n"
                           "  F64 = 0.1\n"
                           "  Money = 2.5c\n"
                           "  Color = tcRed\n"
                           "  Tones = [ttDim]\n"
                           "  Buddy = Kid\n"
                           "  object Kid: TTextPart\n"
                           "    Text = 'caf\xC3\xA9'\n"
                           "  end\n"
                           "end\n";
  const std::string Binary = ToBinary(Form);
  auto S = MakeOwned<TBytesStream>(TBytes(Binary.begin(), Binary.end()));
  TOwned<TTextPart> Root(dynamic_cast<TTextPart*>(S->ReadComponent(nullptr)));
  UnRegisterClasses({TTextPart::StaticClass()});
  ASSERT_TRUE(Root);
  EXPECT_EQ(Root->F64, 0.1);
  EXPECT_EQ(Root->Money.Raw, 25000);
  EXPECT_EQ(Root->Color, 0xFF);
  EXPECT_TRUE(Root->Tones == TSet<TTextTone>({ttDim}));
  auto* Kid = dynamic_cast<TTextPart*>(Root->FindComponent(u"Kid"));
  ASSERT_TRUE(Kid);
  EXPECT_EQ(Root->Buddy, Kid);
  EXPECT_EQ(Kid->Text, u"caf\u00E9");
}

} // namespace
