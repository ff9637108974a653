// The image list: its own copies of the images beside the native list, kept in step, and the layout
// properties it streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/StreamValueTypes.h"
#include "platform/runtime/Streams.h"
#include "ui/foundation/gxGraphicsImages.h"
#include "ui/foundation/gxImageList.h"

namespace {

// A bitmap of 16 x 16 cells, each filled with the next colour, left to right.
TBitmap* Strip(std::initializer_list<TColor> AColors, Integer ACellWidth = 16) {
  TBitmap* B = New<TBitmap>();
  B->SetSize(ACellWidth * static_cast<Integer>(AColors.size()), 16);
  Integer X = 0;
  for (TColor C : AColors) {
    B->Canvas()->Brush()->SetColor(C);
    B->Canvas()->FillRect(Bounds(X, 0, ACellWidth, 16));
    X += ACellWidth;
  }
  return B;
}

COLORREF ItemColor(TgxImageList* L, Integer I) {
  TgxBitmap* B = L->ImageInfos()->Items(I)->Image();
  const RGBQUAD Q = static_cast<RGBQUAD*>(B->ScanLine(0))[0];
  return RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue);
}

COLORREF NativeColor(TgxImageList* L, Integer I) {
  TBitmap* B = New<TBitmap>();
  TgxImageList::GetImageInfo(L->Handle(), I, B, nullptr);
  const RGBQUAD Q = static_cast<RGBQUAD*>(B->ScanLine(0))[0];
  B->Free();
  return RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue);
}

class ImageList : public ::testing::Test {
 protected:
  void TearDown() override {
    for (TObject* O : Owned)
      O->Free();
  }
  template <class T> T* Keep(T* O) {
    Owned.push_back(O);
    return O;
  }
  TgxImageList* NewList() { return Keep(New<TgxImageList>(nullptr)); }
  std::vector<TObject*> Owned;
};

TEST_F(ImageList, BitmapsAreCutIntoCellsOnlyWhenTheyFitTheGrid) {
  TgxImageList* L = NewList();
  EXPECT_TRUE(L->AlphaBlending());
  EXPECT_EQ(L->ColorDepth(), cd32Bit);
  EXPECT_EQ(L->Add(Keep(Strip({clRed, clLime, clBlue})), nullptr), 0);
  ASSERT_EQ(L->Count(), 3);
  ASSERT_EQ(L->ImageInfos()->Count(), 3);
  const COLORREF kColors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  for (Integer I = 0; I < 3; ++I) {
    EXPECT_EQ(ItemColor(L, I), kColors[I]);
    EXPECT_EQ(NativeColor(L, I), kColors[I]);
    EXPECT_EQ(L->ImageInfos()->Items(I)->Image()->Width(), 16);
  }
  // 20 x 16 is not a whole number of cells: one item keeps the whole bitmap.
  TgxImageList* Odd = NewList();
  Odd->Add(Keep(Strip({clRed}, 20)), nullptr);
  ASSERT_EQ(Odd->ImageInfos()->Count(), 1);
  EXPECT_EQ(Odd->ImageInfos()->Items(0)->Image()->Width(), 20);
}

TEST_F(ImageList, InsertMovesTheNewImagesIntoPlace) {
  TgxImageList* L = NewList();
  L->Add(Keep(Strip({clRed, clLime})), nullptr);
  L->Insert(0, Keep(Strip({clBlue, clYellow})), nullptr);
  L->Insert(9, Keep(Strip({clBlack})), nullptr); // outside 0 .. Count: ignored
  ASSERT_EQ(L->Count(), 4);
  const COLORREF kOrder[] = {RGB(0, 0, 255), RGB(255, 255, 0), RGB(255, 0, 0), RGB(0, 255, 0)};
  for (Integer I = 0; I < 4; ++I) {
    EXPECT_EQ(ItemColor(L, I), kOrder[I]) << I;
    EXPECT_EQ(NativeColor(L, I), kOrder[I]) << I;
  }
  L->Delete(1);
  EXPECT_EQ(L->ImageInfos()->Count(), 3);
  EXPECT_EQ(ItemColor(L, 1), RGB(255, 0, 0));
}

TEST_F(ImageList, SizeMaskColourAndForeignChanges) {
  TgxImageList* L = NewList();
  L->AddMasked(Keep(Strip({clRed})), clNone); // as Add without a mask
  L->AddMasked(Keep(Strip({clLime})), clLime);
  ASSERT_EQ(L->ImageInfos()->Count(), 2);
  EXPECT_EQ(L->ImageInfos()->Items(0)->MaskColor(), clNone);
  EXPECT_EQ(L->ImageInfos()->Items(1)->MaskColor(), clLime);
  // A change made through the platform's own calls rebuilds the copies from the native list.
  static_cast<TCustomImageList*>(L)->Add(Keep(Strip({clBlue})), nullptr);
  ASSERT_EQ(L->ImageInfos()->Count(), 3);
  EXPECT_EQ(ItemColor(L, 2), RGB(0, 0, 255));
  L->SetSize(0, 0);
  EXPECT_EQ(L->Width(), 1);
  EXPECT_EQ(L->Height(), 1);
  EXPECT_EQ(L->Count(), 0);
  EXPECT_EQ(L->ImageInfos()->Count(), 0);
}

std::string Bytes(TMemoryStream* S) {
  return std::string(static_cast<const char*>(S->Memory()), static_cast<std::size_t>(S->Size()));
}

// The list as a window layout holds it (written against an ancestor when one is given).
std::string Layout(TgxImageList* L, TgxImageList* AAncestor = nullptr) {
  TOwned<TMemoryStream> S = MakeOwned<TMemoryStream>();
  if (AAncestor)
    S->WriteDescendent(L, AAncestor);
  else
    S->WriteComponent(L);
  return Bytes(S.get());
}

void ReadLayout(TgxImageList* L, const std::string& ALayout) {
  TOwned<TMemoryStream> S = MakeOwned<TMemoryStream>();
  S->WriteBuffer(ALayout.data(), static_cast<Integer>(ALayout.size()));
  S->SetPosition(0);
  S->ReadComponent(L);
}

TEST_F(ImageList, LayoutStreamsTheImagesAndReadsThemBack) {
  const std::string Empty = Layout(NewList());
  EXPECT_NE(Empty.find("FormatVersion"), std::string::npos);
  EXPECT_NE(Empty.find("DesignInfo"), std::string::npos);
  EXPECT_EQ(Empty.find("ImageInfo"), std::string::npos);
  EXPECT_EQ(Empty.find("Width"), std::string::npos); // defaults are not written

  TgxImageList* L = NewList();
  L->SetSize(8, 16);
  L->Add(Keep(Strip({clRed, clLime}, 8)), nullptr);
  L->AddMasked(Keep(Strip({clBlue}, 8)), clWhite);
  L->SetCompressData(true);
  const std::string S = Layout(L);
  EXPECT_EQ(L->FormatVersion(), AKXILVersion);
  EXPECT_NE(S.find("ImageInfo"), std::string::npos);
  EXPECT_NE(S.find("XDBM"), std::string::npos); // the compressed bitmap record
  EXPECT_EQ(S.find("Bitmap"), std::string::npos);
  EXPECT_NE(S.find("clWhite"), std::string::npos); // colours by name

  TgxImageList* R = NewList();
  ReadLayout(R, S);
  EXPECT_EQ(R->FormatVersion(), 1);
  EXPECT_EQ(R->Width(), 8);
  EXPECT_TRUE(R->CompressData());
  ASSERT_EQ(R->Count(), 3);
  EXPECT_EQ(R->ImageInfos()->Items(2)->MaskColor(), clWhite);
  EXPECT_EQ(R->ImageInfos()->Items(0)->MaskColor(), clNone);
  EXPECT_EQ(NativeColor(R, 1), RGB(0, 255, 0));
  EXPECT_TRUE(IsImageListsEqual(L, R));

  // With an equal ancestor the images are not written again.
  EXPECT_EQ(Layout(R, L).find("ImageInfo"), std::string::npos);
  R->Delete(0);
  EXPECT_FALSE(IsImageListsEqual(L, R));
  EXPECT_NE(Layout(R, L).find("ImageInfo"), std::string::npos);

  // An image of two cells in a layout that says the cells are half as wide: one entry per cell.
  TgxImageList* Wide = NewList();
  Wide->SetSize(32, 16);
  Wide->Add(Keep(Strip({clRed, clLime})), nullptr);
  std::string Narrowed = Layout(Wide);
  const std::size_t At = Narrowed.find("\x05Width");
  ASSERT_NE(At, std::string::npos);
  Narrowed[At + 7] = 16;
  ReadLayout(R, Narrowed);
  ASSERT_EQ(R->Count(), 2);
  EXPECT_EQ(R->ImageInfos()->Count(), 2);
  EXPECT_EQ(ItemColor(R, 1), RGB(0, 255, 0));

  // A layout cut inside the image infos leaves them as the native list has them.
  EXPECT_THROW(ReadLayout(R, S.substr(0, S.size() * 3 / 4)), EReadError);
  EXPECT_EQ(R->Count(), R->ImageInfos()->Count());
}

std::string Le16(unsigned V) {
  return {static_cast<char>(V & 0xFF), static_cast<char>((V >> 8) & 0xFF)};
}
std::string Le32(unsigned V) {
  return Le16(V & 0xFFFF) + Le16(V >> 16);
}

// A BMP file of 32 or 1 bits (palette black, white); the pixels are 0xRRGGBB, top row first.
std::string BmpFile(unsigned W, unsigned H, unsigned ABits, const std::vector<unsigned>& APixels) {
  const unsigned Stride = (W * ABits + 31) / 32 * 4;
  const unsigned Palette = ABits == 1 ? 8 : 0;
  std::string Rows;
  for (unsigned Y = H; Y-- > 0;) {
    std::string Row(Stride, '\0');
    for (unsigned X = 0; X < W; ++X) {
      const unsigned P = APixels[Y * W + X];
      if (ABits == 32)
        Row.replace(X * 4, 4, Le32(P));
      else if (P != 0)
        Row[X / 8] = static_cast<char>(Row[X / 8] | (0x80 >> (X % 8)));
    }
    Rows += Row;
  }
  const unsigned Offset = 14 + 40 + Palette;
  return "BM" + Le32(Offset + static_cast<unsigned>(Rows.size())) + Le32(0) + Le32(Offset) + Le32(40) +
         Le32(W) + Le32(H) + Le16(1) + Le16(ABits) + Le32(0) + Le32(static_cast<unsigned>(Rows.size())) +
         Le32(0) + Le32(0) + Le32(0) + Le32(0) + (ABits == 1 ? Le32(0) + Le32(0xFFFFFF) : "") + Rows;
}

// A version-0 layout, as the older writer left it: the component without "FormatVersion" and with the
// native list's images as "Bitmap" (with the length declared for them).
std::string VersionZeroLayout(const std::string& AData, unsigned ADeclaredSize,
                              const std::string& AFirst = std::string()) {
  return "TPF0\x0c"
         "TgxImageList" +
         std::string(1, '\0') + AFirst + "\x06" + "Bitmap" + std::string(1, static_cast<char>(vaBinary)) +
         Le32(ADeclaredSize) + AData + std::string(2, '\0');
}

TEST_F(ImageList, VersionZeroLayoutBuildsTheImageInfosFromTheNativeImages) {
  // The native list's binary form (TCustomImageList::ReadData): two 2 x 2 images, red and blue, one
  // below the other, with masks; pixel (1, 1) of the red image is transparent.
  const std::string Data =
      std::string("KXIM") + Le16(1) + Le16(2) + Le16(2) + Le16(2) + Le32(0xFFFFFFFF) + Le16(1) +
      BmpFile(2, 4, 32, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF}) +
      BmpFile(2, 4, 1, {0, 0, 0, 1, 0, 0, 0, 0});
  TgxImageList* L = NewList();
  L->Add(Keep(Strip({clLime})), nullptr); // replaced by what is read
  ReadLayout(L, VersionZeroLayout(Data, static_cast<unsigned>(Data.size())));
  EXPECT_EQ(L->FormatVersion(), 0);
  EXPECT_EQ(L->Width(), 2);
  ASSERT_EQ(L->Count(), 2);
  ASSERT_EQ(L->ImageInfos()->Count(), 2);
  EXPECT_EQ(ItemColor(L, 0), RGB(255, 0, 0));
  EXPECT_EQ(ItemColor(L, 1), RGB(0, 0, 255));
  TBitmap* AMask = Keep(New<TBitmap>());
  L->GetImageInfo(0, nullptr, AMask);
  EXPECT_EQ(GetPixel(AMask->Canvas()->Handle(), 1, 1) & 0xFFFFFF, RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(AMask->Canvas()->Handle(), 0, 1) & 0xFFFFFF, RGB(0, 0, 0));

  // A length past the end, damaged native data, or the old property in a newer layout: refused, and the
  // image infos still match the native list.
  const std::string Newer = VersionZeroLayout(Data, static_cast<unsigned>(Data.size()),
                                              "\x0d"
                                              "FormatVersion" +
                                                  std::string(1, static_cast<char>(vaInt8)) + "\x01");
  for (const std::string& Bad :
       {VersionZeroLayout(Data, 0x7FFFFFFF),
        VersionZeroLayout("KXIN" + Data.substr(4), static_cast<unsigned>(Data.size())), Newer}) {
    EXPECT_THROW(ReadLayout(L, Bad), EReadError);
    EXPECT_EQ(L->ImageInfos()->Count(), L->Count());
  }
}

// A one-bit mask of 16 x 16 cells, black (opaque) but for the white (transparent) rectangle.
TBitmap* MaskWithHole(Integer ACells, const TRect& AHole) {
  TBitmap* B = New<TBitmap>();
  B->SetSize(16 * ACells, 16);
  B->Canvas()->Brush()->SetColor(clBlack);
  B->Canvas()->FillRect(TRect(0, 0, 16 * ACells, 16));
  B->Canvas()->Brush()->SetColor(clWhite);
  B->Canvas()->FillRect(AHole);
  B->SetPixelFormat(pf1bit);
  return B;
}

COLORREF PixelOf(TBitmap* B, Integer X, Integer Y) {
  return GetPixel(B->Canvas()->Handle(), X, Y) & 0xFFFFFF;
}

// Image and mask of every entry, as the list hands them out.
void ExpectImages(TgxImageList* L, std::initializer_list<COLORREF> AColors, const TPoint& AHole) {
  ASSERT_EQ(L->Count(), static_cast<Integer>(AColors.size()));
  ASSERT_EQ(L->ImageInfos()->Count(), L->Count());
  Integer I = 0;
  for (COLORREF C : AColors) {
    TBitmap* AImage = New<TBitmap>();
    TBitmap* AMask = New<TBitmap>();
    L->GetImageInfo(I, AImage, AMask);
    EXPECT_EQ(PixelOf(AImage, 12, 12), C) << I;
    EXPECT_EQ(NativeColor(L, I), C) << I;
    EXPECT_EQ(PixelOf(AMask, AHole.X, AHole.Y), RGB(255, 255, 255)) << I;
    EXPECT_EQ(PixelOf(AMask, 12, 12), RGB(0, 0, 0)) << I;
    AImage->Free();
    AMask->Free();
    ++I;
  }
}

TEST_F(ImageList, CopyingAndAssigningKeepImagesAndMasks) {
  TgxImageList* L = NewList();
  L->Add(Keep(Strip({clRed, clLime, clBlue})), Keep(MaskWithHole(3, TRect(0, 0, 48, 4))));

  TgxImageList* A = NewList();
  A->Add(Keep(Strip({clYellow})), nullptr);
  A->Assign(L);
  ExpectImages(A, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}, TPoint(3, 1));

  // From the second image to the end, appended.
  TgxImageList* C = NewList();
  C->Add(Keep(Strip({clRed})), Keep(MaskWithHole(1, TRect(0, 0, 16, 4))));
  C->CopyImages(L, 1);
  ExpectImages(C, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}, TPoint(3, 1));
  C->CopyImages(L, 0, 0);
  ExpectImages(C, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 0)}, TPoint(3, 1));

  // A platform list gives its native images and masks.
  TImageList* P = Keep(New<TImageList>(nullptr));
  P->SetColorDepth(cd32Bit);
  P->Add(Keep(Strip({clLime, clBlue})), Keep(MaskWithHole(2, TRect(0, 0, 32, 4))));
  TgxImageList* F = NewList();
  F->Assign(P);
  ExpectImages(F, {RGB(0, 255, 0), RGB(0, 0, 255)}, TPoint(3, 1));
  F->Clear();
  F->CopyImages(P, 1, 5);
  ExpectImages(F, {RGB(0, 0, 255)}, TPoint(3, 1));

  // Anything else is ignored.
  F->Assign(Keep(New<TBitmap>()));
  EXPECT_EQ(F->Count(), 1);
}

// A 32-bit 16 x 16 image, opaque red but for its transparent top-left quarter.
TgxBitmap32* AlphaImage() {
  TgxBitmap32* B = New<TgxBitmap32>(16, 16);
  for (Integer Y = 0; Y < 16; ++Y)
    for (Integer X = 0; X < 16; ++X)
      static_cast<RGBQUAD*>(B->ScanLine(Y))[X] =
          X < 8 && Y < 8 ? RGBQUAD{0, 0, 0, 0} : RGBQUAD{0, 0, 255, 255};
  return B;
}

TgxBitmap32* Surface(TColor AColor) {
  TgxBitmap32* B = New<TgxBitmap32>(32, 32);
  B->Canvas()->Brush()->SetColor(AColor);
  B->Canvas()->FillRect(TRect(0, 0, 32, 32));
  return B;
}

TEST_F(ImageList, DrawBlendsTheImageOverTheBackground) {
  TgxImageList* L = NewList();
  L->Add(Keep(AlphaImage()), nullptr);
  const COLORREF ARed = RGB(255, 0, 0), ALime = RGB(0, 255, 0);

  // Not stretched: the list's size centred in the rectangle.
  TgxBitmap32* S = Keep(Surface(clLime));
  L->Draw(S->Canvas(), TRect(0, 0, 32, 32), 0, false);
  EXPECT_EQ(PixelOf(S, 20, 20), ARed);
  EXPECT_EQ(PixelOf(S, 10, 10), ALime); // the transparent quarter
  EXPECT_EQ(PixelOf(S, 4, 28), ALime);  // outside the image

  // Stretched over the whole rectangle.
  TgxBitmap32* T = Keep(Surface(clLime));
  L->Draw(T->Canvas(), TRect(0, 0, 32, 32), 0);
  EXPECT_EQ(PixelOf(T, 30, 30), ARed);
  EXPECT_EQ(PixelOf(T, 4, 4), ALime);

  // Disabled: the opaque part is dimmed, the transparent part still shows the background.
  TgxBitmap32* D = Keep(Surface(clLime));
  L->Draw(D->Canvas(), TRect(0, 0, 32, 32), 0, false, false, false);
  EXPECT_NE(PixelOf(D, 20, 20), ARed);
  EXPECT_NE(PixelOf(D, 20, 20), ALime);
  EXPECT_EQ(PixelOf(D, 10, 10), ALime);

  // The platform's drawing entry takes the same road, at the list's size.
  TgxBitmap32* N = Keep(Surface(clLime));
  L->TCustomImageList::Draw(N->Canvas(), 4, 4, 0);
  EXPECT_EQ(PixelOf(N, 18, 18), ARed);
  EXPECT_EQ(PixelOf(N, 6, 6), ALime);
  EXPECT_EQ(PixelOf(N, 22, 22), ALime);
  TgxBitmap32* ND = Keep(Surface(clLime));
  L->TCustomImageList::Draw(ND->Canvas(), 4, 4, 0, false);
  EXPECT_EQ(PixelOf(ND, 18, 18), PixelOf(D, 20, 20));
}

} // namespace

TEST_F(ImageList, ImageHandlesAndDormantEntries) {
  EXPECT_EQ(TgxImageList::GetImageHandle(nullptr), nullptr);
  TBitmap* B = Keep(Strip({clRed, clBlue}));
  EXPECT_EQ(TgxImageList::GetImageHandle(B), B->Handle());

  TgxImageList* L = NewList();
  L->Add(B, nullptr);
  TgxBitmap* AFirst = L->ImageInfos()->Items(0)->Image();
  TgxBitmap* ASecond = L->ImageInfos()->Items(1)->Image();
  AFirst->Canvas()->Handle();
  ASecond->Canvas()->Handle();
  L->DormantImage(1);
  EXPECT_TRUE(AFirst->Canvas()->HandleAllocated());
  EXPECT_FALSE(ASecond->Canvas()->HandleAllocated());
  EXPECT_EQ(ItemColor(L, 1), static_cast<COLORREF>(clBlue));
}

class TImageListWatcher : public TComponent {
  KX_CLASS(TImageListWatcher, TComponent)
 public:
  std::vector<TComponent*> Removed;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    Inherited::Notification(AComponent, Operation);
    if (Operation == opRemove) Removed.push_back(AComponent);
  }
};

TEST_F(ImageList, SetImageListMovesLinkAndFreeNotification) {
  EXPECT_FALSE(IsXPManifestEnabled());

  TImageListWatcher* W = Keep(New<TImageListWatcher>(nullptr));
  TChangeLink* ALink = Keep(New<TChangeLink>());
  Integer AChanges = 0;
  ALink->SetOnChange([&](TObject*) { ++AChanges; });
  TgxImageList* A = New<TgxImageList>(nullptr);
  TgxImageList* B = New<TgxImageList>(nullptr);
  TBitmap* ABitmap = Keep(Strip({clRed}));

  TCustomImageList* AField = nullptr;
  gxSetImageList(A, AField, ALink, W);
  EXPECT_EQ(AField, A);
  EXPECT_EQ(AChanges, 1);
  gxSetImageList(A, AField, ALink, W);
  EXPECT_EQ(AChanges, 1);
  A->Add(ABitmap, nullptr);
  EXPECT_EQ(AChanges, 2);

  gxSetImageList(B, AField, ALink, W);
  EXPECT_EQ(AField, B);
  EXPECT_EQ(AChanges, 3);
  EXPECT_EQ(ALink->Sender(), B);
  A->Add(ABitmap, nullptr);
  EXPECT_EQ(AChanges, 3);
  B->Add(ABitmap, nullptr);
  EXPECT_EQ(AChanges, 4);

  A->Free();
  EXPECT_TRUE(W->Removed.empty());
  B->Free();
  ASSERT_EQ(W->Removed.size(), 1u);
  EXPECT_EQ(W->Removed[0], B);

  // Without a link only the free-notification moves and nothing is told.
  TgxImageList* C = New<TgxImageList>(nullptr);
  AField = nullptr;
  gxSetImageList(C, AField, nullptr, W);
  EXPECT_EQ(AField, C);
  C->Free();
  EXPECT_EQ(W->Removed.size(), 2u);
}
