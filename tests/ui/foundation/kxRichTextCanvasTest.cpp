// Rich text measuring and drawing on a canvas: measuring (empty, wrapped, plain) with the canvas's font,
// and drawing bold and coloured runs checked on pixels.
#include <gtest/gtest.h>

#include "platform/forms/Graphics.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxRichText.h"

namespace {

class RichTextHelper : public ::testing::Test {
 protected:
  void SetUp() override {
    Bitmap = New<TBitmap>();
    Bitmap->SetPixelFormat(pf32bit);
    Bitmap->SetSize(300, 200);
    Fill(clWhite);
    Canvas = New<TgxCanvas>(Bitmap->Canvas());
    Canvas->Font()->SetName(u"Arial");
    Canvas->Font()->SetSize(10);
    Canvas->Font()->SetColor(clBlue);
    Helper = New<TkxRichTextHelper>();
  }
  void TearDown() override {
    FreeObject(Helper);
    FreeObject(Canvas);
    FreeObject(Bitmap);
  }
  void Fill(TColor AColor) {
    Bitmap->Canvas()->Brush()->SetColor(AColor);
    Bitmap->Canvas()->FillRect(TRect(0, 0, 300, 200));
  }
  // R.Bottom after measuring AText laid out in R.
  Integer Measure(const String& AText, TRect R) {
    Helper->Init(Canvas, AText);
    Helper->CalculateTextHeight(Canvas, R);
    return R.Bottom;
  }
  // Pixels in the columns X0 .. X1 - 1 of the rows Y0 .. Y1 - 1 that answer Want.
  template <class F> Integer Count(F Want, Integer X0, Integer Y0, Integer X1, Integer Y1) {
    Integer N = 0;
    for (Integer Y = Y0; Y < Y1; ++Y)
      for (Integer X = X0; X < X1; ++X)
        N += Want(Bitmap->Canvas()->Pixels(X, Y)) ? 1 : 0;
    return N;
  }
  TBitmap* Bitmap = nullptr;
  TgxCanvas* Canvas = nullptr;
  TkxRichTextHelper* Helper = nullptr;
};

bool Blue(TColor C) {
  return GetBValue(C) > 150 && GetRValue(C) < 100 && GetGValue(C) < 100;
}
bool Red(TColor C) {
  return GetRValue(C) > 150 && GetGValue(C) < 100 && GetBValue(C) < 100;
}
bool Inked(TColor C) {
  return C != clWhite;
}

TEST_F(RichTextHelper, MeasuresWithTheCanvasFont) {
  const HWND Edit = GetWindow(gxMessageWindow()->Handle(), GW_CHILD);
  ASSERT_NE(Edit, nullptr);
  EXPECT_FALSE(GetWindowLongPtrW(Edit, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
  EXPECT_EQ(Measure(u"", TRect(10, 20, 290, 20)), 20);
  EXPECT_TRUE(GetWindowLongPtrW(Edit, GWL_EXSTYLE) & WS_EX_TRANSPARENT);

  const Integer Line = Measure(u"{\\rtf1 one}", TRect(10, 20, 290, 20)) - 20;
  EXPECT_GT(Line, 8);
  // The same line as plain text; a larger canvas font makes it taller.
  EXPECT_EQ(Measure(u"one", TRect(0, 0, 280, 500)), Line);
  Canvas->Font()->SetSize(20);
  EXPECT_GT(Measure(u"one", TRect(0, 0, 280, 0)), Line * 3 / 2);
  Canvas->Font()->SetSize(10);
  // Words wrap at R's width; the bottom follows R's top.
  EXPECT_EQ(Measure(u"{\\rtf1 alpha beta gamma delta}", TRect(5, 7, 65, 7)), 7 + 4 * Line);
}

TEST_F(RichTextHelper, DrawsBoldAndColouredRunsInTheCanvasFont) {
  const String Text = u"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}Plain \\b Bold\\b0  \\cf1 Red}";
  TRect R(20, 30, 280, 30);
  Helper->Init(Canvas, Text);
  Helper->CalculateTextHeight(Canvas, R);
  ASSERT_GT(R.Bottom, R.Top + 8);
  Helper->DrawText(Canvas, R);
  // Nothing outside R; the default runs in the canvas font's colour, the coloured run in red.
  EXPECT_EQ(Count(Inked, 0, 0, 300, R.Top), 0);
  EXPECT_EQ(Count(Inked, 0, 0, R.Left, 200), 0);
  EXPECT_EQ(Count(Inked, 0, R.Bottom, 300, 200), 0);
  EXPECT_GT(Count(Blue, 20, 30, 280, R.Bottom), 40);
  EXPECT_GT(Count(Red, 20, 30, 280, R.Bottom), 20);
  EXPECT_EQ(Count(Red, 20, 30, 60, R.Bottom), 0);

  // Bold inks more than the same word drawn plain.
  auto ink = [&](const String& AText) {
    Fill(clWhite);
    TRect Box(0, 0, 300, 40);
    Helper->Init(Canvas, AText);
    Helper->DrawText(Canvas, Box);
    return Count(Blue, 0, 0, 300, 40);
  };
  const Integer Plain = ink(u"{\\rtf1 Weight}");
  EXPECT_GT(ink(u"{\\rtf1\\b Weight}"), Plain * 11 / 10);

  // Drawing keeps to R's height: the second line of a two-line text does not fit a one-line box.
  Fill(clWhite);
  TRect Line(0, 0, 300, 0);
  Helper->Init(Canvas, u"{\\rtf1 top\\par bottom}");
  Helper->CalculateTextHeight(Canvas, Line);
  const Integer Half = (Line.Bottom - Line.Top) / 2;
  Fill(clWhite);
  Helper->DrawText(Canvas, TRect(0, 0, 300, Half + 1));
  EXPECT_GT(Count(Blue, 0, 0, 300, 200), 10);
  EXPECT_EQ(Count(Inked, 0, Half + 1, 300, 200), 0);
}

} // namespace
