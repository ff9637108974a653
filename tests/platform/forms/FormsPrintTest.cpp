// The form printing its own image on the PDF printer: one landscape page, the image placed by the
// print scale (checked on the page rendered back from the file).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Printers.h"
#include "tests/platform/forms/FormsTestUtil.h"

namespace {

// What the command writes (standard output and errors).
std::string Shell(const std::string& Command) {
  std::string out = formstest::TempDir() + "/out.txt";
  if (std::system((Command + " >'" + out + "' 2>&1").c_str()) != 0) return "";
  return formstest::ReadFile(out);
}

// The first page rendered at 30 dots per inch as a binary PPM: width, height and RGB bytes.
struct Page {
  int Width = 0, Height = 0;
  std::string Bytes;
  bool Red(int X, int Y) const {
    std::size_t at = (static_cast<std::size_t>(Y) * Width + X) * 3;
    return static_cast<unsigned char>(Bytes[at]) > 200 && static_cast<unsigned char>(Bytes[at + 1]) < 60;
  }
};
Page Render(const std::string& Pdf) {
  std::string out = formstest::TempDir() + "/page";
  Shell("pdftoppm -r 30 -f 1 -l 1 -singlefile '" + Pdf + "' '" + out + "'");
  std::string data = formstest::ReadFile(out + ".ppm");
  Page p;
  int maxval = 0, used = 0;
  if (std::sscanf(data.c_str(), "P6 %d %d %d%n", &p.Width, &p.Height, &maxval, &used) == 3)
    p.Bytes = data.substr(static_cast<std::size_t>(used) + 1);
  return p;
}

TEST(FormsPrint, PrintsTheFormImageOnOneLandscapePageByItsPrintScale) {
  TForm* form = New<TForm>(Application);
  form->SetPosition(poDesigned);
  form->SetBorderStyle(bsNone);
  form->SetCaption(u"Kavrin Wallboard");
  form->SetBoundsRect(Bounds(0, 0, 480, 240));
  form->SetColor(clWhite);
  auto* panel = New<TPanel>(form);
  panel->SetBevelOuter(bvNone);
  panel->SetParentBackground(false);
  panel->SetColor(clRed);
  panel->SetBoundsRect(Bounds(240, 0, 240, 240)); // the right half
  panel->SetParent(form);
  form->Show();
  Application->ProcessMessages();

  formstest::Owned<TBitmap> image(form->GetFormImage());
  EXPECT_EQ(image->Width(), 480);
  EXPECT_EQ(formstest::PixelAt(image.get(), 100, 100), clWhite);
  EXPECT_EQ(formstest::PixelAt(image.get(), 300, 100), clRed);

  // A4 landscape rendered at 30 dpi is 350 x 248; the form is 480 x 240 pixels at 96 dpi, the printer
  // has 150: pixel for pixel 96 wide, proportional 150, fitted to the page 350.
  struct Case {
    TPrintScale Scale;
    // Columns of page row 20: in the red half, in the white half, past the image (0: none).
    int RedAtX, WhiteAtX, BeyondX;
  };
  const Case cases[] = {{poNone, 70, 30, 110}, {poProportional, 120, 50, 160}, {poPrintToFit, 300, 150, 0}};
  std::string dir = formstest::TempDir();
  for (const Case& c : cases) {
    form->SetPrintScale(c.Scale);
    Printer()->SetOrientation(poLandscape);
    Printer()->SetFileName(formstest::U16(dir + "/form" + std::to_string(c.Scale) + ".pdf"));
    form->Print();
    std::string pdf = StringToUTF8(Printer()->LastFileName());
    std::string info = Shell("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("841.89 x 595.276 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Kavrin Wallboard"), std::string::npos) << info;
    Page page = Render(pdf);
    ASSERT_GT(page.Width, page.Height) << c.Scale;
    EXPECT_TRUE(page.Red(c.RedAtX, 20)) << c.Scale;
    EXPECT_FALSE(page.Red(c.WhiteAtX, 20)) << c.Scale;
    if (c.BeyondX) {
      EXPECT_FALSE(page.Red(c.BeyondX, 20)) << c.Scale;
    }
    EXPECT_FALSE(page.Red(page.Width - 3, page.Height - 3)) << c.Scale;
  }
  Printer()->SetFileName(u"");
  Printer()->SetOrientation(poPortrait);
  form->Free();
}

} // namespace
