// The customization window's pictures from the program's resources, at the size of the screen's DPI.
#include "ui/bars/kxBarCustomizationImages.h"

#include "platform/forms/ImgList.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Strings.h"
#include "ui/foundation/gxGraphics.h"

namespace {

// 24 pixels from 144 DPI on, else 16.
Integer PictureSize() {
  return gxGetValueCurrentDPI(16) >= 24 ? 24 : 16;
}

} // namespace

void kxBarLoadCustomizationImages(TCustomImageList* AImages) {
  const Integer ASize = PictureSize();
  AImages->Clear();
  AImages->SetSize(ASize, ASize);
  auto ABitmap = MakeOwned<TBitmap>();
  ABitmap->LoadFromResourceName(HInstance, u"KXBARCUSTOMIZEACTIONS" + IntToStr(ASize));
  AImages->AddMasked(ABitmap.get(), clFuchsia);
}

void kxBarLoadHelpButtonGlyph(TBitmap* AGlyph) {
  AGlyph->LoadFromResourceName(HInstance, u"KXBARCUSTOMIZEHELP" + IntToStr(PictureSize()));
}
