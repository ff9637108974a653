/*
 * Checks the image list from its editing calls down to the ImageList_ functions, mostly by drawing
 * images and reading single pixels back. The fixture starts a test with an empty 4 x 4 list; the
 * drawing fixture adds one masked image and a white 6 x 6 canvas to it. Colours are chosen so that
 * a wrong index, a lost mask or a missed blend shows as another pixel value. Other tests follow
 * change notices, copying and sharing of handles, the binary stream with cut and damaged input,
 * and the drag image.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/ImgList.h"
#include "tests/platform/forms/FormsTestUtil.h"

using namespace formstest;

namespace {

// A 4 x 4 list; Strip gives N images side by side, image i filled with Colors[i].
class ImageListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list = Make<TImageList>(nullptr);
    list->SetSize(4, 4);
  }
  // Image i takes columns 4 * i to 4 * i + 3, so three colours give a 12 x 4 bitmap that the list
  // cuts into three images.
  Owned<TBitmap> Strip(std::initializer_list<TColor> Colors) {
    auto b = SolidBitmap(4 * static_cast<int>(Colors.size()), 4, clBlack);
    int i = 0;
    for (TColor c : Colors) {
      b->Canvas()->Brush()->SetColor(c);
      b->Canvas()->FillRect(Rect(4 * i, 0, 4 * i + 4, 4));
      ++i;
    }
    return b;
  }
  // One pixel is enough, as the images read this way are filled with a single colour.
  TColor ImageColor(int Index) {
    auto b = Make<TBitmap>();
    EXPECT_TRUE(list->GetBitmap(Index, b.get()));
    return PixelAt(b.get(), 1, 1);
  }
  Owned<TImageList> list;
};

TEST_F(ImageListTest, AddInsertReplaceMoveDelete) {
  // Add returns the index of the first image it added, not the count.
  EXPECT_EQ(0, list->Add(Strip({clRed, clLime, clBlue}).get(), nullptr));
  EXPECT_EQ(3, list->Count());
  EXPECT_EQ(clLime, ImageColor(1));

  // Both images go in before the old image 1, which moves up to index 3.
  list->Insert(1, Strip({clYellow, clAqua}).get(), nullptr);
  const TColor kAfterInsert[] = {clRed, clYellow, clAqua, clLime, clBlue};
  ASSERT_EQ(5, list->Count());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(kAfterInsert[i], ImageColor(i)) << i;

  list->Replace(0, Strip({clNavy}).get(), nullptr);
  EXPECT_EQ(clNavy, ImageColor(0));
  // Navy goes to the end and the four others move down by one, which brings yellow to the front.
  list->Move(0, 4);
  EXPECT_EQ(clYellow, ImageColor(0));
  EXPECT_EQ(clNavy, ImageColor(4));
  list->Delete(0);
  EXPECT_EQ(4, list->Count());
  EXPECT_EQ(clAqua, ImageColor(0));

  // Four images are left, so 4 is the first index out of range.
  EXPECT_THROW(list->Delete(4), EInvalidOperation);
  EXPECT_THROW(list->Insert(9, Strip({clRed}).get(), nullptr), EInvalidOperation);
  EXPECT_THROW(list->Add(SolidBitmap(3, 4, clRed).get(), nullptr), EInvalidOperation); // too small
  EXPECT_THROW(list->Replace(7, Strip({clRed}).get(), nullptr), EInvalidOperation);
  // Reading a missing image returns false, where the changing calls above throw.
  EXPECT_FALSE(list->GetBitmap(7, Make<TBitmap>().get()));

  // A bitmap two images high and two wide gives four, row by row.
  auto square = SolidBitmap(8, 8, clRed);
  // Pixel (5, 5) is (1, 1) of the lower right quarter, the fourth image cut; added after four
  // others it has index 7.
  square->Canvas()->SetPixels(5, 5, clLime);
  EXPECT_EQ(4, list->Add(square.get(), nullptr));
  EXPECT_EQ(8, list->Count());
  auto last = Make<TBitmap>();
  list->GetBitmap(7, last.get());
  EXPECT_EQ(clLime, PixelAt(last.get(), 1, 1));

  list->Clear();
  EXPECT_EQ(0, list->Count());
  // The list needs an image here, or the count of 0 after SetSize would prove nothing.
  list->Add(Strip({clRed}).get(), nullptr);
  list->SetSize(8, 8); // a new size empties the list
  EXPECT_EQ(0, list->Count());
}

// One image: magenta (the mask colour) left half, dark grey right half, on a white canvas.
class ImageListDrawTest : public ImageListTest {
 protected:
  // The base SetUp comes first because it makes the list that AddMasked fills. A failed ASSERT
  // here keeps the test body from running.
  void SetUp() override {
    ImageListTest::SetUp();
    auto img = SolidBitmap(4, 4, clFuchsia);
    img->Canvas()->Brush()->SetColor(0x202020);
    img->Canvas()->FillRect(Rect(2, 0, 4, 4));
    ASSERT_EQ(0, list->AddMasked(img.get(), clFuchsia));
    dst = SolidBitmap(6, 6, clWhite);
  }
  TColor At(int x, int y) { return PixelAt(dst.get(), x, y); }
  Owned<TBitmap> dst;
};

TEST_F(ImageListDrawTest, DrawingStylesOnPixels) {
  struct Case {
    const char* name;
    TDrawingStyle style;
    TImageType type;
    TColor bk, blend;
    TColor left, right; // pixels (1, 1) and (3, 1) of the image drawn at (0, 0)
  };
  const TColor grey = 0x202020;
  // Worked per channel on the grey 0x20 with white: half is (0x20 + 0xFF + 1) / 2 = 0x90, a
  // quarter is (3 * 0x20 + 0xFF) / 4, rounded to 0x58. The masked left half takes no blend.
  // clDefault stands for the highlight colour, so that row computes its value from the system
  // colour.
  const Case kCases[] = {
      {"normal, no background", dsNormal, itImage, clNone, clNone, clWhite, grey},
      {"normal with background", dsNormal, itImage, clBlue, clNone, clBlue, grey},
      {"transparent ignores background", dsTransparent, itImage, clBlue, clNone, clWhite, grey},
      {"mask", dsNormal, itMask, clNone, clNone, clWhite, clBlack},
      {"selected: half the blend colour", dsSelected, itImage, clNone, clWhite, clWhite, 0x909090},
      {"focus: a quarter", dsFocus, itImage, clNone, clWhite, clWhite, 0x585858},
      {"selected with the highlight", dsSelected, itImage, clNone, clDefault, clWhite,
       static_cast<TColor>((((ColorToRGB(clHighlight) & 0xFF) + 0x20 + 1) / 2) |
                           (((((ColorToRGB(clHighlight) >> 8) & 0xFF) + 0x20 + 1) / 2) << 8) |
                           (((((ColorToRGB(clHighlight) >> 16) & 0xFF) + 0x20 + 1) / 2) << 16))},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    // The canvas is painted white again for each case; otherwise a transparent left half would
    // show what the case before had drawn.
    dst->Canvas()->Brush()->SetColor(clWhite);
    dst->Canvas()->FillRect(Rect(0, 0, 6, 6));
    list->SetBkColor(k.bk);
    list->SetBlendColor(k.blend);
    list->Draw(dst->Canvas(), 0, 0, 0, k.style, k.type);
    EXPECT_EQ(k.left, At(1, 1));
    EXPECT_EQ(k.right, At(3, 1));
    EXPECT_EQ(clWhite, At(4, 4)); // outside the image
  }
}

TEST_F(ImageListDrawTest, DisabledImagesAreEmbossed) {
  // The last argument, false, asks for the disabled look. At offset (1, 1) the image covers rows
  // and columns 1 to 4, and its shifted copy still fits the 6 x 6 canvas.
  list->Draw(dst->Canvas(), 1, 1, 0, false);
  const TColor shadow = ColorToRGB(clBtnShadow), light = ColorToRGB(clBtnHighlight);
  // The dark half (columns 3..4 at the offset) in the shadow colour; its copy one pixel down and right
  // in the highlight colour shows beside it; the transparent half stays white.
  for (int y = 1; y < 5; ++y) {
    EXPECT_EQ(clWhite, At(1, y));
    EXPECT_EQ(clWhite, At(2, y));
    EXPECT_EQ(shadow, At(3, y));
    EXPECT_EQ(shadow, At(4, y));
    // The copy covers columns 4 to 5 and rows 2 to 5, and the shadow lies over it, so it shows
    // only in column 5 and in row 5.
    EXPECT_EQ(light, At(5, y + 1));
  }
  EXPECT_EQ(light, At(4, 5));
  EXPECT_EQ(clWhite, At(3, 0));
  EXPECT_EQ(clWhite, dst->Canvas()->Brush()->Color()); // the canvas's brush is given back
}

TEST_F(ImageListDrawTest, AlphaImagesIconsAndStripsComeBackOut) {
  // The icon keeps the mask.
  auto icon = Make<TIcon>();
  // The image goes out as an icon and back in as image 1; white at (1, 1) afterwards shows that
  // the left half is still transparent.
  list->GetIcon(0, icon.get());
  ASSERT_TRUE(icon->HandleAllocated());
  EXPECT_EQ(1, list->AddIcon(icon.get()));
  list->Draw(dst->Canvas(), 0, 0, 1);
  EXPECT_EQ(clWhite, At(1, 1));
  EXPECT_EQ(0x202020, At(3, 1));

  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(list->Handle(), 1, &info));
  // The images are stacked downwards in the list's bitmap, so image 1 of height 4 starts at row 4.
  EXPECT_EQ(4, info.rcImage.top);
  EXPECT_NE(nullptr, info.hbmMask);

  // A 32-bit image with alpha is blended by it.
  auto a = SolidBitmap(4, 4, clBlack);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      static_cast<DWORD*>(a->ScanLine(y))[x] = x < 2 ? 0x00000000 : 0xFF0000FF; // clear | opaque blue
  // The depth is set before Add, since changing it drops the images held; the new image therefore
  // has index 0.
  list->SetColorDepth(cd32Bit);
  EXPECT_EQ(0, list->Count()); // a new depth starts empty
  list->Add(a.get(), nullptr);
  dst->Canvas()->Brush()->SetColor(clRed);
  dst->Canvas()->FillRect(Rect(0, 0, 6, 6));
  list->Draw(dst->Canvas(), 0, 0, 0);
  EXPECT_EQ(clRed, At(1, 1));
  EXPECT_EQ(clBlue, At(3, 1));
}

TEST_F(ImageListTest, ChangeLinksAndUpdateBrackets) {
  int changes = 0, linkChanges = 0;
  list->SetOnChange([&](TObject*) { ++changes; });
  auto link = Make<TChangeLink>();
  // The link must name the list itself as the sender, not the link.
  link->SetOnChange([&](TObject* Sender) {
    EXPECT_EQ(list.get(), Sender);
    ++linkChanges;
  });
  list->RegisterChanges(link.get());
  EXPECT_EQ(list.get(), link->Sender());

  list->Add(Strip({clRed}).get(), nullptr);
  EXPECT_EQ(1, changes);
  EXPECT_EQ(1, linkChanges);

  // Three changes inside the bracket stay silent, and EndUpdate reports them as one: both counters
  // go from 1 to 2.
  list->BeginUpdate();
  list->Add(Strip({clRed, clBlue}).get(), nullptr);
  list->Insert(0, Strip({clLime}).get(), nullptr);
  list->Delete(1);
  EXPECT_EQ(1, changes);
  list->EndUpdate();
  EXPECT_EQ(2, changes);
  EXPECT_EQ(2, linkChanges);

  // A link freed first leaves the list; a list freed first lets go of its links.
  auto second = Make<TChangeLink>();
  list->RegisterChanges(second.get());
  // This link is freed while still registered, so the Delete that follows must notify the first
  // link alone.
  second.reset();
  list->Delete(0);
  EXPECT_EQ(3, linkChanges);
  // The link outlives the list here, and its Sender must become null rather than keep pointing at
  // a freed object.
  list.reset();
  EXPECT_EQ(nullptr, link->Sender());
}

TEST_F(ImageListTest, AssignCopiesImagesAndShareImagesKeepsTheHandle) {
  list->Add(Strip({clRed, clBlue}).get(), nullptr);
  list->SetBkColor(clLime);
  auto copy = Make<TImageList>(nullptr);
  copy->Assign(list.get());
  EXPECT_EQ(2, copy->Count());
  EXPECT_EQ(clLime, copy->BkColor());
  EXPECT_NE(copy->Handle(), list->Handle());
  // Deleting from the source shows that the copy has images of its own.
  list->Delete(0);
  EXPECT_EQ(2, copy->Count());

  auto shared = Make<TImageList>(nullptr);
  // Sharing is switched on before the handle is taken, so that freeing this list leaves the handle
  // to its owner, copy.
  shared->SetShareImages(true);
  shared->SetHandle(copy->Handle());
  EXPECT_EQ(4, shared->Width());
  shared.reset(); // does not destroy the shared handle
  EXPECT_EQ(2, ImageList_GetImageCount(copy->Handle()));
}

TEST_F(ImageListTest, BinaryFormKeepsImagesMasksAndBackground) {
  // In the mask black is opaque and white transparent. Column 5 of the strip is column 1 of the
  // second image.
  auto mask = SolidBitmap(8, 4, clBlack);
  mask->Canvas()->SetPixels(5, 2, clWhite); // one transparent pixel in the second image
  list->Add(Strip({clRed, clBlue}).get(), mask.get());
  list->SetBkColor(clLime);
  auto data = Make<TMemoryStream>();
  list->WriteData(data.get());
  const std::string bytes(static_cast<const char*>(data->Memory()), static_cast<std::size_t>(data->Size()));
  EXPECT_EQ(bytes.substr(0, 4), "KXIM");

  auto copy = Make<TImageList>(nullptr);
  data->SetPosition(0);
  copy->ReadData(data.get());
  EXPECT_EQ(data->Position(), data->Size());
  EXPECT_EQ(2, copy->Count());
  EXPECT_EQ(4, copy->Width());
  EXPECT_EQ(clLime, copy->BkColor());
  auto drawn = SolidBitmap(8, 4, clYellow);
  // The background colour came back with the stream and would fill the transparent pixel; with
  // clNone the yellow canvas shows through at (5, 2).
  copy->SetBkColor(clNone);
  copy->Draw(drawn->Canvas(), 0, 0, 0);
  copy->Draw(drawn->Canvas(), 4, 0, 1);
  EXPECT_EQ(clRed, PixelAt(drawn.get(), 1, 2));
  EXPECT_EQ(clBlue, PixelAt(drawn.get(), 4, 0));
  EXPECT_EQ(clYellow, PixelAt(drawn.get(), 5, 2)); // the mask came along

  // In a window layout, as "Bitmap".
  auto layout = Make<TMemoryStream>();
  layout->WriteComponent(list.get());
  auto fromLayout = Make<TImageList>(nullptr);
  layout->SetPosition(0);
  layout->ReadComponent(fromLayout.get());
  EXPECT_EQ(2, fromLayout->Count());
  EXPECT_EQ(clLime, fromLayout->BkColor());
  auto same = Make<TMemoryStream>();
  // The original list serves as the ancestor, and only what differs from it is written.
  same->WriteDescendent(fromLayout.get(), list.get());
  const std::string sameBytes(static_cast<const char*>(same->Memory()),
                              static_cast<std::size_t>(same->Size()));
  EXPECT_EQ(sameBytes.find("Bitmap"), std::string::npos); // nothing differs from the ancestor

  // Every truncation, and data that disagrees with itself, is refused and leaves the list empty.
  for (std::size_t n = 0; n < bytes.size(); n += (n < 40 ? 1 : 23)) {
    // Lengths up to 40 are tried one by one, longer ones in steps of 23. The list still holds two
    // images when the first cut, of no bytes, is read, so a count of 0 shows that the failed read
    // emptied it.
    auto cut = Make<TMemoryStream>();
    cut->WriteBuffer(bytes.data(), static_cast<Integer>(n));
    cut->SetPosition(0);
    EXPECT_THROW(copy->ReadData(cut.get()), EReadError) << n;
    EXPECT_EQ(0, copy->Count()) << n;
  }
  // Each entry changes one byte in a new copy of the good stream, so that byte alone causes the
  // refusal; the first breaks the leading "KXIM".
  struct Damage {
    std::size_t Offset;
    char Byte;
  } const damages[] = {{0, 'X'}, {4, 2}, {6, 3}, {8, 5}, {8, 0}};
  for (const Damage& d : damages) {
    std::string bad = bytes;
    bad[d.Offset] = d.Byte;
    auto in = Make<TMemoryStream>();
    in->WriteBuffer(bad.data(), static_cast<Integer>(bad.size()));
    in->SetPosition(0);
    EXPECT_THROW(copy->ReadData(in.get()), EReadError) << d.Offset;
  }
}

// The painter in the test below captures nothing and leaves what it was given in these variables.
HIMAGELIST gPainted = nullptr;
POINT gPaintedAt{0, 0};
BOOL gVisible = FALSE;

TEST_F(ImageListTest, DragImageStateReachesThePainter) {
  list->Add(Strip({clRed}).get(), nullptr);
  KxSetDragImagePainter([](HWND, HIMAGELIST himl, int, POINT pos, BOOL visible) {
    gPainted = himl;
    gPaintedAt = pos;
    gVisible = visible;
  });
  // The hot spot (2, 3) is taken off the pointer position: a drag begun at (10, 10) paints at (8,
  // 7), and a move to x = 20 paints at 18.
  list->SetDragImage(0, 2, 3);
  ASSERT_TRUE(list->BeginDrag(nullptr, 10, 10));
  EXPECT_TRUE(list->Dragging());
  EXPECT_EQ(list->Handle(), gPainted);
  EXPECT_TRUE(gVisible);
  EXPECT_EQ(8, gPaintedAt.x);
  EXPECT_EQ(7, gPaintedAt.y);
  list->DragMove(20, 30);
  EXPECT_EQ(18, gPaintedAt.x);
  list->HideDragImage();
  EXPECT_FALSE(gVisible);
  list->ShowDragImage();
  EXPECT_TRUE(gVisible);
  EXPECT_TRUE(list->EndDrag());
  EXPECT_FALSE(gVisible);
  EXPECT_EQ(nullptr, ImageList_GetDragImage(nullptr, nullptr));
  // The painter is taken out again so that later tests do not run it.
  KxSetDragImagePainter(nullptr);
}

TEST(ImageListApiTest, BadHandlesAndIndexesFail) {
  // The address of an ordinary variable poses as a handle; the calls must report failure instead
  // of using it as a list.
  HIMAGELIST bogus = reinterpret_cast<HIMAGELIST>(&gPaintedAt);
  EXPECT_EQ(0, ImageList_GetImageCount(bogus));
  EXPECT_EQ(-1, ImageList_Add(bogus, nullptr, nullptr));
  EXPECT_FALSE(ImageList_Destroy(bogus));
  // The two last arguments reserve room but add no image, so index 0 is already out of range for
  // the calls below.
  HIMAGELIST l = ImageList_Create(2, 2, ILC_COLOR24 | ILC_MASK, 1, 1);
  EXPECT_FALSE(ImageList_Remove(l, 0));
  EXPECT_FALSE(ImageList_Draw(l, 0, nullptr, 0, 0, ILD_NORMAL));
  EXPECT_EQ(nullptr, ImageList_GetIcon(l, 0, ILD_NORMAL));
  EXPECT_EQ(nullptr, ImageList_Create(0, 2, ILC_COLOR32, 1, 1));
  EXPECT_TRUE(ImageList_Destroy(l));
}

} // namespace
