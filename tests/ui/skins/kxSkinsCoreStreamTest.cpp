// The "kxSkin" stream: the header, a skin with every class and field written, read and written again byte
// for byte, every version branch of the format from hand-built streams (with the conversion of the old
// details and the reader of the details alone), pictures of size 0, pictures whose decoder stops early,
// GIF kept as GIF, and hostile streams: every prefix, counts and lengths beyond the stream, class names
// that are not property classes, enumeration bytes out of range. A refused stream leaves the skin and
// the details as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/Collections.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/skins/SkinStreamBuilder.h"
#include "ui/foundation/kxGDIPlusAPI.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/kxSkinsCore.h"
#include "ui/skins/kxSkinsCoreStream.h"

namespace {

using skinstream::Bytes;
using skinstream::kGif;
using skinstream::kPng;
using skinstream::Lagoon;
using skinstream::LagoonOptions;

TOwned<TBytesStream> StreamOf(const std::vector<std::uint8_t>& B) {
  return MakeOwned<TBytesStream>(TBytes(B.begin(), B.end()));
}

std::vector<std::uint8_t> BytesOf(TMemoryStream* S) {
  const auto* P = static_cast<const std::uint8_t*>(S->Memory());
  return std::vector<std::uint8_t>(P, P + S->Size());
}

std::vector<std::uint8_t> Save(TkxSkin* ASkin) {
  TOwned<TMemoryStream> S = MakeOwned<TMemoryStream>();
  ASkin->SaveToStream(S.get());
  return BytesOf(S.get());
}

TkxSmartImage* NewPicture(const std::vector<std::uint8_t>& B) {
  TkxSmartImage* Result = New<TkxSmartImage>();
  TOwned<TBytesStream> S = StreamOf(B);
  Result->LoadFromStream(S.get());
  return Result;
}

void SetTexture(TkxSkinImage* AImage, const std::vector<std::uint8_t>& B) {
  TOwned<TkxSmartImage> P(NewPicture(B));
  AImage->SetTexture(P.get());
}

template <class T> T* Prop(TkxSkinPersistent* AOwner, const String& AName) {
  return dynamic_cast<T*>(AOwner->GetPropertyByName(AName));
}

template <class T> T* AddProp(TkxSkinPersistent* AOwner, const String& AName) {
  return static_cast<T*>(AOwner->Properties()->Add(AName, T::StaticClass()));
}

bool Contains(const std::vector<std::uint8_t>& AHaystack, const std::vector<std::uint8_t>& ANeedle) {
  return std::search(AHaystack.begin(), AHaystack.end(), ANeedle.begin(), ANeedle.end()) != AHaystack.end();
}

// A skin with content of its own, to see that a refused stream leaves it alone; it counts its change
// notifications.
struct KeptSkin {
  TOwned<TkxSkin> Skin = MakeOwned<TkxSkin>(u"Keep");
  Integer Changes = 0;
  KeptSkin() {
    Skin->Details()->SetDisplayName(u"Kept");
    static_cast<TkxSkinColor*>(Skin->Colors()->Add(u"Ink", TkxSkinColor::StaticClass()))
        ->SetValue(0x00ABCDEF);
    Skin->AddGroup(u"Old")->AddElement(u"Part")->SetColor(0x00000123);
    Skin->SetOnChange([this](TObject*, TkxSkinChanges) { ++Changes; });
  }
  void ExpectUnchanged() const {
    EXPECT_EQ(Skin->GetName(), u"Keep");
    EXPECT_EQ(Skin->Details()->DisplayName(), u"Kept");
    ASSERT_EQ(Skin->GroupCount(), 1);
    ASSERT_NE(Skin->GetGroupByName(u"Old"), nullptr);
    ASSERT_NE(Skin->GetGroupByName(u"Old")->GetElementByName(u"Part"), nullptr);
    EXPECT_EQ(Skin->GetGroupByName(u"Old")->GetElementByName(u"Part")->Color(), TColor(0x00000123));
    ASSERT_EQ(Skin->ColorCount(), 1);
    EXPECT_EQ(Skin->GetColorByName(u"Ink")->Value(), TColor(0x00ABCDEF));
    EXPECT_EQ(Skin->PropertyCount(), 0);
    EXPECT_EQ(Changes, 0);
  }
};

// ---------------------------------------------------------------------------------------------------
// Header

TEST(kxSkinStream, WritesTheEighteenByteHeaderAndChecksOne) {
  TOwned<TMemoryStream> S = MakeOwned<TMemoryStream>();
  kxSkinWriteSignature(S.get());
  const std::vector<std::uint8_t> kHeader = {0x00, 0x00, 0x00, 0x00, 0x6B, 0x78, 0x53, 0x6B, 0x69,
                                             0x6E, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xF1, 0x3F};
  EXPECT_EQ(BytesOf(S.get()), kHeader);

  struct Case {
    const char* What;
    std::vector<std::uint8_t> Header;
    bool Accepted;
  };
  const double kNaN = std::numeric_limits<double>::quiet_NaN(),
               kInf = std::numeric_limits<double>::infinity();
  const Case kCases[] = {
      {"1.0", Bytes().Header(1.0).B, true},
      {"the double just below 1.0, still 1.00", Bytes().Header(std::nextafter(1.0, 0.0)).B, true},
      {"reserved 6", Bytes().Header(1.1, 6).B, true},
      {"far newer", Bytes().Header(7.5).B, true},
      {"0.99", Bytes().Header(0.99).B, false},
      {"signature in other case", Bytes().Header(1.1, 0, "kxskin").B, false},
      {"NaN", Bytes().Header(kNaN).B, false},
      {"infinite", Bytes().Header(kInf).B, false},
      {"17 bytes", std::vector<std::uint8_t>(kHeader.begin(), kHeader.end() - 1), false},
  };
  for (const Case& C : kCases) {
    TOwned<TBytesStream> In = StreamOf(C.Header);
    Double AVersion = 0;
    EXPECT_EQ(kxSkinCheckSignature(In.get(), AVersion), C.Accepted) << C.What;
    if (C.Accepted) continue;
    KeptSkin K;
    In->SetPosition(0);
    EXPECT_THROW(K.Skin->LoadFromStream(In.get()), EkxSkinError) << C.What;
    K.ExpectUnchanged();
    TOwned<TkxSkinDetails> D = MakeOwned<TkxSkinDetails>();
    In->SetPosition(0);
    EXPECT_FALSE(D->LoadFromStream(In.get())) << C.What;
  }
}

// ---------------------------------------------------------------------------------------------------
// Round trip

// A skin with every class and field: details with notes beyond the 8-bit code page and both icons (a
// PNG and a GIF), colours, skin properties of all eight classes, and two groups, one with an element
// whose every field differs from its default, alternate image attributes among its properties.
TOwned<TkxSkin> FullSkin() {
  TOwned<TkxSkin> S = MakeOwned<TkxSkin>(u"Harbour");
  TkxSkinDetails* D = S->Details();
  D->SetDisplayName(u"Harbour \u00C9t\u00E9");
  D->SetGroupName(u"Seaside");
  D->SetNotes(u"Notes \u4E2D\u6587 \u00E9");
  TOwned<TkxSmartImage> Png(NewPicture(kPng)), Gif(NewPicture(kGif));
  D->GetIcon(sis16)->Assign(Png.get());
  D->GetIcon(sis48)->Assign(Gif.get());
  static_cast<TkxSkinColor*>(S->Colors()->Add(u"Frame", TkxSkinColor::StaticClass()))->SetValue(0x00112233);
  static_cast<TkxSkinColor*>(S->Colors()->Add(u"System", TkxSkinColor::StaticClass()))
      ->SetValue(TColor(0xFF00000F));
  AddProp<TkxSkinIntegerProperty>(S.get(), u"Int")->SetValue(-77);
  AddProp<TkxSkinBooleanProperty>(S.get(), u"Bool")->SetValue(true);
  AddProp<TkxSkinColor>(S.get(), u"Colour")->SetValue(clNone);
  AddProp<TkxSkinRectProperty>(S.get(), u"Rect")->SetValue(TRect(-1, 2, 300, 4000));
  AddProp<TkxSkinSizeProperty>(S.get(), u"Size")->SetValue(TSize(12, 34));
  AddProp<TkxSkinStringProperty>(S.get(), u"Str")->SetValue(u"caf\u00E9");
  AddProp<TkxSkinWideStringProperty>(S.get(), u"Wide")->SetValue(u"\u4E2D\u00E9");
  TkxSkinControlGroup* G = S->AddGroup(u"Editors");
  AddProp<TkxSkinIntegerProperty>(G, u"Indent")->SetValue(3);
  TkxSkinElement* E = G->AddElement(u"Button");
  E->SetColor(0x00102030);
  E->SetAlpha(99);
  E->ContentOffset()->SetRect(TRect(1, 2, 3, 4));
  E->SetTextColor(0x00405060);
  E->MinSize()->SetSize(TSize(5, 6));
  for (Integer I = 0; I < 4; I++) {
    E->Borders()->GetBorderByIndex(I)->SetColor(TColor(0x00010000 * (I + 1)));
    E->Borders()->GetBorderByIndex(I)->SetThin(I + 2);
  }
  TkxSkinImage* Im = E->Image();
  SetTexture(Im, kPng);
  Im->Margins()->SetMargin(TRect(1, 0, 1, 0));
  Im->SetImageLayout(ilVertical);
  Im->SetImageCount(2);
  Im->SetStates(TkxSkinElementStates{esNormal, esHot, esCheckPressed});
  Im->SetStretch(smNoResize);
  Im->SetGradientBeginColor(0x000000AA);
  Im->SetGradientEndColor(0x0000AA00);
  Im->SetGradient(gmBackwardDiagonal);
  TkxSkinImage* Gl = E->Glyph();
  SetTexture(Gl, kGif);
  Gl->SetStretch(smTile);
  auto* A = AddProp<TkxSkinAlternateImageAttributes>(E, u"AlternateImage1Pressed");
  A->SetAlpha(17);
  A->SetGradient(gmVertical);
  A->SetGradientBeginColor(0x00111111);
  A->SetGradientEndColor(0x00222222);
  A->Borders()->GetBorderByIndex(2)->SetColor(0x00333333);
  A->BordersInner()->GetBorderByIndex(1)->SetThin(4);
  A->ContentOffsets()->SetRect(TRect(2, 2, 2, 2));
  S->AddGroup(u"Empty");
  return S;
}

TEST(kxSkinStream, SkinWithEveryClassAndFieldSavesAgainByteForByte) {
  TOwned<TkxSkin> Original = FullSkin();
  const std::vector<std::uint8_t> First = Save(Original.get());
  ASSERT_GT(First.size(), 18u);
  EXPECT_TRUE(Contains(First, kGif)) << "the GIF is written as the bytes it was loaded from";
  EXPECT_TRUE(Contains(First, kPng));

  KeptSkin K;
  TOwned<TBytesStream> In = StreamOf(First);
  K.Skin->LoadFromStream(In.get());
  TkxSkin* S = K.Skin.get();
  EXPECT_EQ(K.Changes, 1) << "one notification for the whole load";
  // Saved before any look-up, which would sort the lists: lists are written in their current order.
  EXPECT_EQ(Save(S), First);
  EXPECT_EQ(S->GetName(), u"Harbour");
  EXPECT_EQ(S->Details()->DisplayName(), u"Harbour \u00C9t\u00E9");
  EXPECT_EQ(S->Details()->GroupName(), u"Seaside");
  EXPECT_EQ(S->Details()->Notes(), u"Notes \u4E2D\u6587 \u00E9");
  EXPECT_EQ(S->Details()->GetIcon(sis48)->ImageDataFormat(), kxImageGif);
  EXPECT_EQ(S->GetGroupByName(u"Old"), nullptr);
  EXPECT_EQ(S->ColorCount(), 2);
  EXPECT_EQ(S->GetColorByName(u"System")->Value(), TColor(0xFF00000F));
  EXPECT_EQ(Prop<TkxSkinIntegerProperty>(S, u"Int")->Value(), -77);
  EXPECT_TRUE(Prop<TkxSkinBooleanProperty>(S, u"Bool")->Value());
  EXPECT_EQ(Prop<TkxSkinColor>(S, u"Colour")->Value(), clNone);
  EXPECT_EQ(Prop<TkxSkinRectProperty>(S, u"Rect")->Value()->Rect(), TRect(-1, 2, 300, 4000));
  EXPECT_EQ(Prop<TkxSkinSizeProperty>(S, u"Size")->Value(), TSize(12, 34));
  EXPECT_EQ(Prop<TkxSkinStringProperty>(S, u"Str")->Value(), u"caf\u00E9");
  EXPECT_EQ(Prop<TkxSkinWideStringProperty>(S, u"Wide")->Value(), u"\u4E2D\u00E9");
  TkxSkinElement* E = S->GetGroupByName(u"Editors")->GetElementByName(u"Button");
  ASSERT_NE(E, nullptr);
  TkxSkinElement* EO = Original->GetGroupByName(u"Editors")->GetElementByName(u"Button");
  EXPECT_TRUE(E->Compare(EO));
  EXPECT_EQ(E->Glyph()->Texture()->ImageDataFormat(), kxImageGif);
  EXPECT_EQ(E->Image()->States(), (TkxSkinElementStates{esNormal, esHot, esCheckPressed}));
  EXPECT_EQ(E->Image()->ImageCount(), 2);
  auto* A = Prop<TkxSkinAlternateImageAttributes>(E, u"AlternateImage1Pressed");
  ASSERT_NE(A, nullptr);
  EXPECT_TRUE(A->Compare(Prop<TkxSkinProperty>(EO, u"AlternateImage1Pressed")));
}

// ---------------------------------------------------------------------------------------------------
// Versions

// Before 1.04 the icons come from elements of "Common": none, "SkinIcon" with the PNG or with no picture,
// or "SkinIcon" and "SkinIconLarge" (the GIF).
enum class OldIcons { Small, None, EmptySmall, Both };

struct VersionCase {
  int V;
  double Stored; // the header's version when not 0 (a double that only rounds to V hundredths)
  std::int32_t Reserved;
  bool OldDetailProperties;
  OldIcons Icons;
};

// What every version of the hand-built skin "Lagoon" reads as (SkinStreamBuilder.h), also after it was
// saved again in the current version and read back.
void ExpectLagoon(TkxSkin* S, const VersionCase& C) {
  const bool Named = C.V >= 104 || C.OldDetailProperties;
  EXPECT_EQ(S->GetName(), u"Lagoon");
  EXPECT_EQ(S->Details()->DisplayName(), Named ? u"Lagoon Blue" : u"Lagoon");
  EXPECT_EQ(S->Details()->GroupName(), Named ? u"Waters" : u"Custom Skins");
  EXPECT_EQ(S->Details()->Notes(), C.V >= 104 ? u"Calm \u00FCber alles" : u"");
  // The small icon comes from the details block or, before 1.04, from the element "SkinIcon"; the large
  // one before 1.04 from "SkinIconLarge". A missing or empty element leaves the default icon.
  const bool OldSmall = C.Icons == OldIcons::Small || C.Icons == OldIcons::Both;
  EXPECT_EQ(S->Details()->GetIcon(sis16)->GetSize(), C.V >= 104 || OldSmall ? TSize(2, 1) : TSize(16, 16));
  EXPECT_EQ(S->Details()->GetIcon(sis48)->GetSize(),
            C.V < 104 && C.Icons == OldIcons::Both ? TSize(1, 1) : TSize(48, 48));
  ASSERT_EQ(S->ColorCount(), 1);
  EXPECT_EQ(S->GetColorByName(u"Frame")->Value(), TColor(0x00112233));
  ASSERT_EQ(S->PropertyCount(), 1) << "the old detail properties are taken out";
  EXPECT_EQ(Prop<TkxSkinIntegerProperty>(S, u"Margin")->Value(), 7);
  ASSERT_EQ(S->GroupCount(), 1);
  TkxSkinControlGroup* G = S->GetGroupByName(u"Common");
  ASSERT_NE(G, nullptr);
  ASSERT_EQ(G->Count(), 1) << "the icon elements are taken out, also an empty one";
  EXPECT_TRUE(Prop<TkxSkinBooleanProperty>(G, u"Flat")->Value());
  TkxSkinElement* E = G->GetElementByName(u"Button");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Color(), TColor(0x000000FF));
  EXPECT_EQ(E->Alpha(), 200);
  EXPECT_EQ(E->ContentOffset()->Rect(), TRect(1, 2, 3, 4));
  EXPECT_EQ(E->TextColor(), TColor(0x00FF0000));
  EXPECT_EQ(E->MinSize()->Size(), TSize(10, 20));
  EXPECT_EQ(Prop<TkxSkinRectProperty>(E, u"Padding")->Value()->Rect(), TRect(5, 6, 7, 8));
  for (Integer I = 0; I < 4; I++) {
    EXPECT_EQ(E->Borders()->GetBorderByIndex(I)->Color(), TColor(0x10 * (I + 1)));
    EXPECT_EQ(E->Borders()->GetBorderByIndex(I)->Thin(), I + 1);
  }
  auto* A = Prop<TkxSkinAlternateImageAttributes>(E, u"AlternateImage1Hot");
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A->Alpha(), 128);
  EXPECT_EQ(A->Gradient(), gmVertical);
  EXPECT_EQ(A->GradientEndColor(), TColor(0x00040506));
  EXPECT_EQ(A->BordersInner()->GetBorderByIndex(3)->Thin(), 4);
  EXPECT_EQ(A->ContentOffsets()->Rect(), TRect(1, 1, 2, 2));
  for (TkxSkinImage* Im : {E->Glyph(), E->Image()}) {
    EXPECT_EQ(Im->Margins()->Margin(), TRect(2, 3, 4, 5));
    EXPECT_EQ(Im->ImageLayout(), ilVertical);
    EXPECT_EQ(Im->ImageCount(), C.V >= 110 ? 4 : 3);
    EXPECT_EQ(Im->States(), (TkxSkinElementStates{esNormal, esHot}));
    EXPECT_EQ(Im->Stretch(), smTile);
    EXPECT_EQ(Im->GradientBeginColor(), C.V >= 102 ? TColor(0x0000FF00) : clNone);
    EXPECT_EQ(Im->GradientEndColor(), C.V >= 102 ? TColor(0x00FF00FF) : clNone);
    EXPECT_EQ(Im->Gradient(), C.V >= 102 ? gmForwardDiagonal : gmHorizontal);
  }
  EXPECT_TRUE(E->Glyph()->Empty());
  EXPECT_EQ(E->Image()->Texture()->GetSize(), TSize(2, 1));
}

// Expected values: the hand-built skin's fields as SkinStreamBuilder.h writes them. Versions compare in
// hundredths: the double just below the one nearest to 1.09 still makes a 1.09 stream.
TEST(kxSkinStream, ReadsEveryVersionAndWritesItAsTheCurrentOne) {
  const VersionCase kCases[] = {
      {100, 0, 0, true, OldIcons::Small},
      {100, 0, 0, false, OldIcons::Both},
      {101, 0, 6, true, OldIcons::Small},
      {101, 0, 6, false, OldIcons::None},
      {101, 0, 0, true, OldIcons::EmptySmall},
      {102, 0, 0, true, OldIcons::Small},
      {102, std::nextafter(1.02, 0.0), 0, true, OldIcons::Small},
      {104, 0, 0, true, OldIcons::Small},
      {104, std::nextafter(1.04, 0.0), 0, true, OldIcons::Small},
      {109, 0, 0, true, OldIcons::Small},
      {109, std::nextafter(1.09, 0.0), 0, true, OldIcons::Small},
      {110, 0, 6, true, OldIcons::Small},
      {110, std::nextafter(1.1, 0.0), 0, true, OldIcons::Small},
  };
  for (const VersionCase& C : kCases) {
    SCOPED_TRACE(testing::Message() << "version " << C.V << (C.Stored != 0 ? " stored off the decimal" : "")
                                    << (C.OldDetailProperties ? "" : " without names") << ", icons "
                                    << int(C.Icons));
    if (C.Stored != 0) {
      ASSERT_LT(C.Stored, C.V / 100.0);
    }
    LagoonOptions P;
    P.V = C.V;
    P.Version = C.Stored;
    P.Reserved = C.Reserved;
    P.OldDetailProperties = C.OldDetailProperties;
    P.SkinIcon = C.Icons != OldIcons::None;
    P.SkinIconLarge = C.Icons == OldIcons::Both;
    if (C.Icons == OldIcons::EmptySmall) P.OldIcon.clear();
    const Bytes B = Lagoon(P);
    TOwned<TBytesStream> In = StreamOf(B.B);
    TOwned<TkxSkin> S = MakeOwned<TkxSkin>(u"Other");
    S->LoadFromStream(In.get());
    ExpectLagoon(S.get(), C);

    TOwned<TkxSkinDetails> D = MakeOwned<TkxSkinDetails>();
    In->SetPosition(0);
    ASSERT_TRUE(D->LoadFromStream(In.get()));
    EXPECT_EQ(D->Name(), u"Lagoon");
    EXPECT_EQ(D->DisplayName(), S->Details()->DisplayName());
    EXPECT_EQ(D->GroupName(), S->Details()->GroupName());
    EXPECT_EQ(D->Notes(), S->Details()->Notes());
    EXPECT_EQ(D->GetIcon(sis16)->GetSize(), S->Details()->GetIcon(sis16)->GetSize());
    EXPECT_EQ(D->GetIcon(sis48)->GetSize(), S->Details()->GetIcon(sis48)->GetSize());
    EXPECT_EQ(D->DataOffset(), 0);

    const std::vector<std::uint8_t> Saved = Save(S.get());
    ASSERT_GE(Saved.size(), 18u);
    EXPECT_EQ(std::vector<std::uint8_t>(Saved.begin() + 10, Saved.begin() + 18),
              std::vector<std::uint8_t>({0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xF1, 0x3F}));
    TOwned<TBytesStream> Again = StreamOf(Saved);
    TOwned<TkxSkin> S2 = MakeOwned<TkxSkin>(u"Other");
    S2->LoadFromStream(Again.get());
    ExpectLagoon(S2.get(), C);
  }
}

// The details alone are read where the stream stands; the old format goes through a whole skin.
TEST(kxSkinStream, DetailsReaderStartsAtTheStreamPosition) {
  for (int V : {101, 110}) {
    LagoonOptions P;
    P.V = V;
    Bytes B;
    B.Raw({0xEE, 0xEE, 0xEE});
    B.Raw(Lagoon(P).B);
    TOwned<TBytesStream> In = StreamOf(B.B);
    In->SetPosition(3);
    TOwned<TkxSkinDetails> D = MakeOwned<TkxSkinDetails>();
    ASSERT_TRUE(D->LoadFromStream(In.get())) << V;
    EXPECT_EQ(D->DataOffset(), 3);
    EXPECT_EQ(D->DisplayName(), u"Lagoon Blue");
  }
}

// ---------------------------------------------------------------------------------------------------
// Pictures

// A picture that reads only part of its bytes, or fails after a few: the stream goes on behind the
// picture's bytes either way, and the picture sees only its own bytes.
class TShortReadPicture : public TkxSmartImage {
  KX_CLASS(TShortReadPicture, TkxSmartImage)
 public:
  bool Fail = false;
  Int64 SeenSize = -1, SeekedToEnd = -1, SeekedBeforeStart = -1;
  Integer ReadAtEnd = -1;
  void LoadFromStream(TStream* AStream) override {
    SeenSize = AStream->Size();
    SeekedToEnd = AStream->Seek(100, soEnd);
    Byte Buffer[8];
    ReadAtEnd = AStream->Read(Buffer, 8);
    SeekedBeforeStart = AStream->Seek(-100, soCurrent);
    AStream->ReadBuffer(Buffer, 2);
    if (Fail) throw EReadError(u"bad picture");
  }
};

TEST(kxSkinStream, PictureReadingEndsBehindItsBytesWhateverTheDecoderTook) {
  for (bool AFail : {false, true}) {
    Bytes B;
    B.Raw({1, 2, 3}).Image({10, 11, 12, 13, 14, 15}).I32(0x12345678);
    TOwned<TBytesStream> In = StreamOf(B.B);
    In->SetPosition(3);
    TOwned<TShortReadPicture> P = MakeOwned<TShortReadPicture>();
    P->Fail = AFail;
    if (AFail)
      EXPECT_THROW(ReadSmartImage(In.get(), P.get()), EReadError);
    else
      ReadSmartImage(In.get(), P.get());
    EXPECT_EQ(P->SeenSize, 6);
    EXPECT_EQ(P->SeekedToEnd, 6);
    EXPECT_EQ(P->ReadAtEnd, 0);
    EXPECT_EQ(P->SeekedBeforeStart, 0);
    EXPECT_EQ(In->Position(), 13);
    EXPECT_EQ(ReadInteger(In.get()), 0x12345678);
  }
}

// A picture of size 0 or less is none and takes no bytes; a PNG followed by bytes its decoder never reads
// does not shift the fields behind it.
TEST(kxSkinStream, PictureOfSizeZeroAndTrailingBytesKeepTheFieldsInStep) {
  std::vector<std::uint8_t> Padded = kPng;
  Padded.insert(Padded.end(), {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01, 0x02});
  struct Case {
    std::vector<std::uint8_t> Texture;
    std::int64_t Size; // written over the texture's size when not 0
  };
  const Case kCases[] = {{{}, 0}, {{}, -1}, {{}, std::numeric_limits<std::int32_t>::min()}, {Padded, 0}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Texture.size() << " bytes, size " << C.Size);
    LagoonOptions P;
    P.Texture = C.Texture;
    Bytes B = Lagoon(P);
    if (C.Size != 0) B.Patch("button.image.texture", C.Size);
    TOwned<TBytesStream> In = StreamOf(B.B);
    TOwned<TkxSkin> S = MakeOwned<TkxSkin>(u"Other");
    S->LoadFromStream(In.get());
    TkxSkinElement* E = S->GetGroupByName(u"Common")->GetElementByName(u"Button");
    EXPECT_EQ(E->Image()->Empty(), C.Texture.empty());
    if (!C.Texture.empty()) {
      EXPECT_EQ(E->Image()->Texture()->GetSize(), TSize(2, 1));
    }
    EXPECT_EQ(E->Borders()->Bottom()->Thin(), 4);
    EXPECT_EQ(E->MinSize()->Size(), TSize(10, 20));
    EXPECT_TRUE(Prop<TkxSkinBooleanProperty>(S->GetGroupByName(u"Common"), u"Flat")->Value());
  }
}

// The window a picture is read through: positions relative to it, seeking clamped to it, writing going
// to the source and putting the window's end where the writing stopped.
TEST(kxSkinStream, PartStreamIsAWindowOnItsSource) {
  TOwned<TBytesStream> Source = StreamOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  TOwned<TkxSkinPartStream> Part = MakeOwned<TkxSkinPartStream>(Source.get(), 3, 6);
  EXPECT_EQ(Part->Size(), 6);
  EXPECT_EQ(Part->Position(), 0);
  EXPECT_EQ(Part->Seek(-2, soEnd), 4);
  Byte Buffer[8] = {};
  EXPECT_EQ(Part->Read(Buffer, 8), 2);
  EXPECT_EQ(Buffer[0], 7);
  EXPECT_EQ(Buffer[1], 8);
  EXPECT_EQ(Part->Seek(1, soBeginning), 1);
  const Byte AWritten[] = {0xA0, 0xA1};
  EXPECT_EQ(Part->Write(AWritten, 2), 2);
  EXPECT_EQ(Part->Size(), 3) << "the end moved back to where the writing stopped";
  EXPECT_EQ(Part->Seek(0, soEnd), 3);
  const Byte AMore[] = {0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5};
  Part->WriteBuffer(AMore, 6);
  EXPECT_EQ(Part->Size(), 9) << "and on past the old end";
  EXPECT_EQ(BytesOf(Source.get()),
            std::vector<std::uint8_t>({0, 1, 2, 3, 0xA0, 0xA1, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5}));
}

// ---------------------------------------------------------------------------------------------------
// Hostile streams

TEST(kxSkinStream, EveryPrefixIsRefusedAndChangesNothing) {
  for (int V : {101, 110}) {
    LagoonOptions P;
    P.V = V;
    const Bytes B = Lagoon(P);
    const std::size_t DetailsEnd = B.Marks.at("colors");
    for (std::size_t N = 0; N < B.B.size(); N++) {
      SCOPED_TRACE(testing::Message() << "version " << V << ", " << N << " bytes");
      TOwned<TBytesStream> In = StreamOf(std::vector<std::uint8_t>(B.B.begin(), B.B.begin() + long(N)));
      KeptSkin K;
      EXPECT_THROW(K.Skin->LoadFromStream(In.get()), Exception);
      K.ExpectUnchanged();
      // The details alone need only the header and the details block from 1.04 on.
      TOwned<TkxSkinDetails> D = MakeOwned<TkxSkinDetails>();
      D->SetName(u"Kept");
      In->SetPosition(0);
      const bool Read = D->LoadFromStream(In.get());
      EXPECT_EQ(Read, V >= 104 && N >= DetailsEnd);
      if (!Read) {
        EXPECT_EQ(D->Name(), u"Kept");
      }
    }
  }
}

// Who refuses a stream: the skin reader (EkxSkinError), the class registry or the image class.
enum class Refusal { Skin, ClassNotFound, Picture };

// Each case corrupts one field of the hand-built skin (version 1.1, or 1.01 where noted). The details
// read alone answer False when the fault lies in the details block or, before 1.04, anywhere (the whole
// stream goes through a skin of their own), and keep what they held.
TEST(kxSkinStream, CorruptedCountsClassNamesAndEnumerationsAreRefused) {
  struct Case {
    const char* What;
    std::function<void(LagoonOptions&)> Options;
    const char* Field; // an int32 to overwrite, or nullptr
    std::int64_t Value;
    Refusal By = Refusal::Skin;
    TClass Registered = nullptr; // registered with the class registry for the case when it is not yet
  };
  const auto None = [](LagoonOptions&) {};
  const auto Old = [](LagoonOptions& P) { P.V = 101; };
  const auto Named = [](const char* AClass) {
    return [AClass](LagoonOptions& P) { P.PropertyClass = AClass; };
  };
  const auto OldNamed = [](const char* AClass) {
    return [AClass](LagoonOptions& P) {
      P.V = 101;
      P.PropertyClass = AClass;
    };
  };
  const Case kCases[] = {
      {"groups beyond the stream", None, "groups", 0x7FFFFFFF},
      {"negative groups", None, "groups", -1},
      {"elements beyond the stream", None, "elements", 0x40000000},
      {"negative elements", None, "elements", std::numeric_limits<std::int32_t>::min()},
      {"colours beyond the stream", None, "colors", 0x7FFFFFFF},
      {"negative colours", None, "colors", -5},
      {"skin properties beyond the stream", None, "properties", 0x7FFFFFFF},
      {"element properties beyond the stream", None, "button.properties", 0x20000000},
      {"group properties beyond the stream", None, "group.properties", 0x7FFFFFFF},
      {"name longer than the stream", None, "name", 0x7FFFFFFF},
      {"notes longer than the stream", None, "notes", 0x40000000},
      {"icon larger than the stream", None, "icon16", 0x7FFFFFF0},
      {"texture larger than the stream", None, "button.image.texture", 0x7FFFFFFF},
      {"1.01: old border text longer than the stream", Old, "button.borders", 0x7FFFFFFF},
      {"1.01: groups beyond the stream", Old, "groups", 0x7FFFFFFF},
      {"1.01: name longer than the stream", Old, "name", 0x7FFFFFFF},
      {"an integer in the colour list", [](LagoonOptions& P) { P.ColorClass = "TkxSkinIntegerProperty"; },
       nullptr, 0},
      {"an element as a property", Named("TkxSkinElement"), nullptr, 0},
      {"a group as a property", Named("TkxSkinControlGroup"), nullptr, 0},
      {"an image as a property", Named("TkxSkinImage"), nullptr, 0},
      {"the property base", Named("TkxSkinProperty"), nullptr, 0},
      {"the persistent base", Named("TkxSkinPersistent"), nullptr, 0},
      {"the object base", Named("TkxSkinCustomObject"), nullptr, 0},
      {"a persistent", Named("TPersistent"), nullptr, 0},
      {"a registered property that is not one of the eight", Named("TkxSkinBorders"), nullptr, 0,
       Refusal::Skin, TkxSkinBorders::StaticClass()},
      {"1.01: an element as a property", OldNamed("TkxSkinElement"), nullptr, 0},
      {"an unknown class", Named("TkxSkinNoSuchProperty"), nullptr, 0, Refusal::ClassNotFound},
      {"a picture no decoder takes",
       [](LagoonOptions& P) { P.Texture = {'n', 'o', 't', ' ', 'a', 'n', 'y'}; }, nullptr, 0,
       Refusal::Picture},
      {"layout 2", [](LagoonOptions& P) { P.Layout = 2; }, nullptr, 0},
      {"stretch 3", [](LagoonOptions& P) { P.Stretch = 3; }, nullptr, 0},
      {"gradient 4", [](LagoonOptions& P) { P.Gradient = 4; }, nullptr, 0},
      {"gradient 255", [](LagoonOptions& P) { P.Gradient = 255; }, nullptr, 0},
      {"alternate gradient 4", [](LagoonOptions& P) { P.AlternateGradient = 4; }, nullptr, 0},
      {"1.01: layout 255",
       [](LagoonOptions& P) {
         P.V = 101;
         P.Layout = 255;
       },
       nullptr, 0},
      {"1.01: alternate gradient 4",
       [](LagoonOptions& P) {
         P.V = 101;
         P.AlternateGradient = 4;
       },
       nullptr, 0},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    LagoonOptions P;
    C.Options(P);
    Bytes B = Lagoon(P);
    if (C.Field) B.Patch(C.Field, C.Value);
    const bool ARegister = C.Registered && !GetClass(U8(C.Registered->Name));
    if (ARegister) RegisterClass(C.Registered);
    TOwned<TBytesStream> In = StreamOf(B.B);
    KeptSkin K;
    switch (C.By) {
    case Refusal::Skin:
      EXPECT_THROW(K.Skin->LoadFromStream(In.get()), EkxSkinError);
      break;
    case Refusal::ClassNotFound:
      EXPECT_THROW(K.Skin->LoadFromStream(In.get()), EClassNotFound);
      break;
    case Refusal::Picture:
      EXPECT_THROW(K.Skin->LoadFromStream(In.get()), EkxGdipException);
      break;
    }
    K.ExpectUnchanged();

    TOwned<TkxSkinDetails> D = MakeOwned<TkxSkinDetails>();
    D->SetName(u"Kept");
    In->SetPosition(0);
    const bool InDetails = C.Field && B.Marks.at(C.Field) < B.Marks.at("colors");
    EXPECT_EQ(D->LoadFromStream(In.get()), P.V >= 104 && !InDetails);
    if (P.V < 104 || InDetails) {
      EXPECT_EQ(D->Name(), u"Kept");
    }
    if (ARegister) UnRegisterClass(C.Registered);
  }
}

// The skin "Keep" has no resource of type "KXSKINS".
TEST(kxSkinStream, MissingResourceIsRefused) {
  KeptSkin K;
  EXPECT_THROW(K.Skin->LoadFromResource(HInstance), EResNotFound);
  K.ExpectUnchanged();
}

TEST(kxSkinStream, StateBitsAboveTheLastStateAreIgnored) {
  LagoonOptions P;
  P.States = 0xF803; // Normal, Hot and the five bits above CheckPressed
  TOwned<TBytesStream> In = StreamOf(Lagoon(P).B);
  TOwned<TkxSkin> S = MakeOwned<TkxSkin>(u"Other");
  S->LoadFromStream(In.get());
  EXPECT_EQ(S->GetGroupByName(u"Common")->GetElementByName(u"Button")->Image()->States(),
            (TkxSkinElementStates{esNormal, esHot}));
}

// The fuzz targets' seed corpora hold the hand-built streams of every version and the skin with every
// class; KAVRIN_UPDATE_GOLDEN=1 writes them anew.
TEST(kxSkinStream, FuzzSeedsAreTheHandBuiltStreams) {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Seeds;
  for (int V : {100, 101, 102, 104, 109, 110}) {
    LagoonOptions P;
    P.V = V;
    P.Texture = V == 109 ? kGif : std::vector<std::uint8_t>{};
    Seeds.emplace_back("lagoon-" + std::to_string(V), Lagoon(P).B);
  }
  Seeds.emplace_back("harbour", Save(FullSkin().get()));
  const std::string Corpus = kxtest::SourcePath("tests/fuzz/ui/corpus/");
  const char* Update = std::getenv("KAVRIN_UPDATE_GOLDEN");
  for (const char* Target : {"fuzz_ui_skin/", "fuzz_ui_skindetails/"}) {
    for (const auto& [Name, Expected] : Seeds) {
      const std::string Path = Corpus + Target + Name;
      if (Update && std::string(Update) == "1") {
        std::ofstream(Path, std::ios::binary)
            .write(reinterpret_cast<const char*>(Expected.data()), std::streamsize(Expected.size()));
      }
      std::ifstream F(Path, std::ios::binary);
      const std::vector<std::uint8_t> Actual((std::istreambuf_iterator<char>(F)),
                                             std::istreambuf_iterator<char>());
      EXPECT_EQ(Actual, Expected) << Path;
    }
  }
}

} // namespace
