// Helpers of the forms tests: owned objects, solid bitmaps and pixel reads.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/forms/Graphics.h"
#include "platform/runtime/Components.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/WinUser.h"

class TForm;

namespace formstest {

struct Freer {
  void operator()(TObject* Obj) const { Obj->Free(); }
};
template <class T> using Owned = std::unique_ptr<T, Freer>;
template <class T, class... A> Owned<T> Make(A&&... Args) {
  return Owned<T>(New<T>(std::forward<A>(Args)...));
}

// The component of that name Root owns, as a T; a failure (and nil) when there is none.
template <class T> T* Find(TComponent* Root, const char16_t* Name) {
  auto* C = dynamic_cast<T*>(Root->FindComponent(Name));
  EXPECT_NE(C, nullptr) << StringToUTF8(Name);
  return C;
}

// A form of the application at Bounds, without border, placed where it is put, in the button face.
TForm* FaceForm(const TRect& Bounds);

// A 32-bit bitmap filled with one colour.
Owned<TBitmap> SolidBitmap(int Width, int Height, TColor Color);
// The colour at (X, Y) read from the bitmap's memory (alpha dropped).
TColor PixelAt(TBitmap* Bitmap, int X, int Y);
// The alpha byte at (X, Y).
int AlphaAt(TBitmap* Bitmap, int X, int Y);
// Count of pixels of that colour.
int CountColor(TBitmap* Bitmap, TColor Color);
// A fresh folder for files; runs ImageMagick's convert with Args writing Out there (with a format
// prefix such as "BMP3:"), returns the path.
std::string TempDir();
std::string Convert(const std::string& Args, const std::string& Out, const std::string& Prefix = "");
std::string ReadFile(const std::string& Path);
String U16(const std::string& S);
// A text form turned into its binary stream.
TBytes TextToBinary(const char* Text);
// A form's resource (RCDATA of that name) made from its text, kept for the program's life.
void RegisterFormText(const char* ResName, const char* Text);

} // namespace formstest
