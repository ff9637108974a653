/*
 * Gives the forms tests their building blocks: a plain form, solid bitmaps, pixel reads, files
 * made by ImageMagick and form texts registered as resources. The pixel readers take a row
 * straight from memory as 32-bit values, so they fit bitmaps such as SolidBitmap makes, and they
 * do not check X or Y.
 */
#include "tests/platform/forms/FormsTestUtil.h"

#include <cstdlib>
#include <cstring>
#include <list>

#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "tests/support/TestSupport.h"

namespace formstest {

TForm* FaceForm(const TRect& Bounds) {
  auto* form = New<TForm>(Application);
  form->SetPosition(poDesigned);
  form->SetBorderStyle(bsNone);
  form->SetColor(clBtnFace);
  form->SetBoundsRect(Bounds);
  return form;
}

Owned<TBitmap> SolidBitmap(int Width, int Height, TColor Color) {
  auto b = Make<TBitmap>();
  b->SetPixelFormat(pf32bit);
  b->SetSize(Width, Height);
  b->Canvas()->Brush()->SetColor(Color);
  b->Canvas()->FillRect(Rect(0, 0, Width, Height));
  return b;
}

// Memory holds red in the high colour byte while a TColor holds it in the low one, so the two are
// swapped: 0xFF0000FF, opaque blue, comes back as 0xFF0000.
TColor PixelAt(TBitmap* Bitmap, int X, int Y) {
  DWORD p = static_cast<const DWORD*>(Bitmap->ScanLine(Y))[X];
  return static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

int AlphaAt(TBitmap* Bitmap, int X, int Y) {
  return static_cast<int>(static_cast<const DWORD*>(Bitmap->ScanLine(Y))[X] >> 24);
}

int CountColor(TBitmap* Bitmap, TColor Color) {
  int n = 0;
  for (int y = 0; y < Bitmap->Height(); ++y)
    for (int x = 0; x < Bitmap->Width(); ++x)
      n += PixelAt(Bitmap, x, y) == Color;
  return n;
}

// The folder is made on the first call and shared by later ones, so files of the same name
// overwrite each other.
std::string TempDir() {
  static std::string dir = kxtest::MakeTempDir("forms");
  return dir;
}

std::string Convert(const std::string& Args, const std::string& Out, const std::string& Prefix) {
  std::string path = TempDir() + "/" + Out;
  std::string cmd =
      "OMP_NUM_THREADS=1 MAGICK_THREAD_LIMIT=1 convert " + Args + " '" + Prefix + path + "' 2>&1";
  // A failing command marks the test failed but does not stop it; the path comes back even so.
  EXPECT_EQ(0, std::system(cmd.c_str())) << cmd;
  return path;
}

std::string ReadFile(const std::string& Path) {
  return kxtest::ReadFileBytes(Path);
}

String U16(const std::string& S) {
  return String(S.begin(), S.end());
}

TBytes TextToBinary(const char* Text) {
  auto In = MakeOwned<TBytesStream>(TBytes(Text, Text + std::strlen(Text)));
  auto Out = MakeOwned<TBytesStream>();
  ObjectTextToBinary(In.get(), Out.get());
  return Out->Bytes();
}

void RegisterFormText(const char* ResName, const char* Text) {
  // The resource is registered by pointer and size, and a list does not move its elements as it
  // grows.
  static std::list<TBytes> Kept;
  const TBytes& Binary = Kept.emplace_back(TextToBinary(Text));
  RegisterResource("RCDATA", ResName, Binary.data(), Binary.size());
}

} // namespace formstest
