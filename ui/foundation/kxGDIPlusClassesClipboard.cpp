// The picture class on the clipboard: a bitmap for every image, and the image's own bytes under a
// registered format for PNG, GIF, TIFF and JPEG.
#include <cstring>

#include "platform/forms/Clipbrd.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "ui/foundation/kxGDIPlusClasses.h"

namespace {
constexpr UINT GMEM_SHARE = 0x2000;
} // namespace

Word ImageClipboardFormats[kxImageWmf + 1] = {};
// AssignFromClipboard takes the first entry the clipboard holds. The plain bitmap has to be last:
// SaveToClipboardFormat offers one for every image, so in front it would win over the encoded
// bytes.
const TkxImageDataFormat SupportedFormats[5] = {kxImagePng, kxImageGif, kxImageTiff, kxImageJpeg,
                                                kxImageBitmap};

// Windows returns the same number for the same name, so a second registration of "TIFF" for
// another extension writes the same value into the table again.
void RegisterImageClipboardFormat(TkxImageDataFormat AFormat, const String& AName, TClass AClass) {
  const Word Format = static_cast<Word>(RegisterClipboardFormatW(AName.c_str()));
  TPicture::RegisterClipboardFormat(Format, AClass);
  ImageClipboardFormats[AFormat] = Format;
}

bool TkxGPImage::IsSupportClipboardFormat(Word AFormat) {
  // Zero marks the unused slots of the table, so without this test it would match one of them and
  // count as supported.
  if (AFormat == 0) return false;
  for (Word F : ImageClipboardFormats)
    if (F == AFormat) return true;
  return false;
}

void TkxGPImage::LoadFromClipboardFormat(Word AFormat, HANDLE AData, HPALETTE APalette) {
  if (AFormat == CF_BITMAP) {
    TOwned<TBitmap> Bitmap = MakeOwned<TBitmap>();
    Bitmap->SetPixelFormat(pf32bit);
    Bitmap->SetHandleType(bmDIB);
    Bitmap->LoadFromClipboardFormat(AFormat, AData, APalette);
    SetBitmap(Bitmap.get());
  } else if (IsSupportClipboardFormat(AFormat)) {
    const void* Memory = GlobalLock(AData);
    TMemoryStream* Stream = New<TMemoryStream>();
    auto Cleanup = Finally([&] {
      Stream->Free();
      GlobalUnlock(AData);
    });
    // If the lock fails the stream stays empty, and LoadFromStream then leaves an empty image.
    if (Memory) Stream->WriteBuffer(Memory, static_cast<Integer>(GlobalSize(AData)));
    // LoadFromStream reads from the current position to the end; without the rewind it would find
    // nothing.
    Stream->SetPosition(0);
    LoadFromStream(Stream);
  }
}

void TkxGPImage::SaveToClipboardFormat(Word& AFormat, HANDLE& AData, HPALETTE& APalette) {
  {
    TOwned<TBitmap> Bitmap = MakeOwned<TBitmap>();
    Bitmap->SetSize(Width(), Height());
    // The bitmap copy is drawn over white, so transparent parts paste as white.
    Bitmap->Canvas()->Brush()->SetColor(static_cast<TColor>(0xFFFFFF));
    Bitmap->Canvas()->FillRect(TRect(0, 0, Width(), Height()));
    Bitmap->Canvas()->Draw(0, 0, this);
    Bitmap->SaveToClipboardFormat(AFormat, AData, APalette);
  }

  const TkxImageDataFormat Format = ImageDataFormat();
  // A picture held as plain pixels (kxImageMemoryBmp) has no format of its own in the table and
  // goes out as the bitmap alone.
  if (Format == kxImageBitmap || ImageClipboardFormats[Format] == 0) return;
  // The parameters can return only one format, so the bitmap goes to the clipboard here and they
  // are cleared for the encoded bytes.
  Clipboard()->SetAsHandle(AFormat, AData);
  AFormat = 0;
  AData = nullptr;
  TOwned<TMemoryStream> Stream = MakeOwned<TMemoryStream>();
  SaveToStream(Stream.get());
  HGLOBAL Block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, static_cast<std::size_t>(Stream->Size()));
  void* Memory = GlobalLock(Block);
  // GlobalLock also returns null for a null block, so this one test covers a failed allocation
  // too.
  if (!Memory) {
    GlobalFree(Block);
    throw Exception("Out of memory");
  }
  std::memcpy(Memory, Stream->Memory(), static_cast<std::size_t>(Stream->Size()));
  GlobalUnlock(Block);
  AFormat = ImageClipboardFormats[Format];
  AData = Block;
}

void TkxGPImage::PasteFromClipboard() {
  Clipboard()->Open();
  auto Cleanup = Finally([&] { Clipboard()->Close(); });
  AssignFromClipboard();
}

// Needs an open clipboard, as PasteFromClipboard provides. When no listed format is present the
// result is false and the image is left as it was.
bool TkxGPImage::AssignFromClipboard() {
  for (TkxImageDataFormat Format : SupportedFormats) {
    const Word ClipboardFormat = ImageClipboardFormats[Format];
    if (ClipboardFormat == 0 || !Clipboard()->HasFormat(ClipboardFormat)) continue;
    LoadFromClipboardFormat(ClipboardFormat, Clipboard()->GetAsHandle(ClipboardFormat), nullptr);
    return true;
  }
  return false;
}
