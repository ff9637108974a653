// The image list: its own copies of the images beside the native list, kept in step, and the layout
// properties it streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Streams.h"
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

TEST_F(ImageList, LayoutStreamsTheImagesAndReadsThemBack) {
  TMemoryStream* Empty = Keep(New<TMemoryStream>());
  NewList()->WriteLayout(Empty);
  EXPECT_NE(Bytes(Empty).find("FormatVersion"), std::string::npos);
  EXPECT_NE(Bytes(Empty).find("DesignInfo"), std::string::npos);
  EXPECT_EQ(Bytes(Empty).find("ImageInfo"), std::string::npos);

  TgxImageList* L = NewList();
  L->Add(Keep(Strip({clRed, clLime})), nullptr);
  L->AddMasked(Keep(Strip({clBlue})), clWhite);
  L->SetCompressData(true);
  TMemoryStream* S = Keep(New<TMemoryStream>());
  L->WriteLayout(S);
  EXPECT_EQ(L->FormatVersion(), ADXILVersion);
  EXPECT_NE(Bytes(S).find("ImageInfo"), std::string::npos);
  EXPECT_NE(Bytes(S).find("XDBM"), std::string::npos); // the compressed bitmap record

  TgxImageList* R = NewList();
  S->SetPosition(0);
  R->ReadLayout(S);
  EXPECT_EQ(R->FormatVersion(), 1);
  ASSERT_EQ(R->Count(), 3);
  EXPECT_EQ(R->ImageInfos()->Items(2)->MaskColor(), clWhite);
  EXPECT_EQ(NativeColor(R, 1), RGB(0, 255, 0));
  EXPECT_TRUE(IsImageListsEqual(L, R));

  // With an equal ancestor nothing but the version is written.
  TMemoryStream* Same = Keep(New<TMemoryStream>());
  R->WriteLayout(Same, L);
  EXPECT_EQ(Bytes(Same).find("ImageInfo"), std::string::npos);
  R->Delete(0);
  EXPECT_FALSE(IsImageListsEqual(L, R));
}

} // namespace
