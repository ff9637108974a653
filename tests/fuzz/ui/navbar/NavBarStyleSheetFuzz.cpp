// The shell style sheet's parser on arbitrary text: every style the explorer bar reads is applied to one
// font made once, and the border colour read, whatever the sizes, weights and colours say.
#include <cstdint>
#include <cstdlib>
#include <stdlib.h>

#include "platform/forms/Graphics.h"
#include "platform/runtime/Owned.h"
#include "ui/navbar/kxNavBarGraphics.h"

namespace {

TFont* Font = nullptr;

void ReadOne(const std::string& AText) {
  auto AParser = MakeOwned<TkxStyleSheetParser>(UTF8ToString(AText));
  Font->SetSize(8);
  Font->SetStyle(TFontStyles());
  for (const char16_t* AName : {u"BODY ", u"A ", u".LEARNABOUTCAPTION ", u"A:HOVER "})
    AParser->ParseFont(Font, AName);
  TColor ABorder = clNone;
  AParser->ParseBorderColor(ABorder, u".LEARNABOUTBOX");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static bool Initialized = (setenv("KAVRIN_HEADLESS", "1", 1), Font = New<TFont>(), true);
  (void)Initialized;
  ReadOne(std::string(reinterpret_cast<const char*>(Data), Size));
  return 0;
}
