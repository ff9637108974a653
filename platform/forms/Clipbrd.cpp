/*
 * Wraps the system clipboard in counted opens and moves graphics to and from it. SetAsHandle and
 * Assign open it, let Adding empty it and hand over one handle, which Assign gets from the
 * graphic's SaveToClipboardFormat. The emptied flag lasts as long as the outermost open, so
 * formats added between one Open and its Close stand side by side, while separate calls replace
 * each other's data.
 */
#include "platform/forms/Clipbrd.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"

#include <memory>

// ---------------------------------------------------------------------------------------------------
// TClipboard

void TClipboard::Open() {
  if (FOpenRefCount == 0) {
    if (!OpenClipboard(nullptr)) throw EClipboardException("Cannot open clipboard");
    // Reset only by the outermost open; a nested one must not make Adding discard formats already
    // put.
    FEmptied = false;
  }
  ++FOpenRefCount;
}

void TClipboard::Close() {
  if (FOpenRefCount == 0) return;
  if (--FOpenRefCount == 0) CloseClipboard();
}

void TClipboard::Clear() {
  Open();
  EmptyClipboard();
  Close();
}

void TClipboard::Adding() {
  if (FOpenRefCount != 0 && !FEmptied) {
    // Clear opens and closes once more, but the count is already at least 1, so the clipboard
    // stays open.
    Clear();
    FEmptied = true;
  }
}

bool TClipboard::HasFormat(Word AFormat) const {
  return IsClipboardFormatAvailable(AFormat);
}

void TClipboard::SetAsHandle(Word AFormat, HANDLE Value) {
  Open();
  auto Cleanup = Finally([&] { Close(); });
  Adding();
  SetClipboardData(AFormat, Value);
}

HANDLE TClipboard::GetAsHandle(Word AFormat) {
  Open();
  HANDLE Result = GetClipboardData(AFormat);
  Close();
  return Result;
}

void TClipboard::Assign(TPersistent* Source) {
  auto* Graphic = dynamic_cast<TGraphic*>(Source);
  if (!Graphic) {
    Inherited::Assign(Source);
    return;
  }
  Open();
  auto Cleanup = Finally([&] { Close(); });
  Adding();
  Word Format = 0;
  HANDLE Data = nullptr;
  HPALETTE Palette = nullptr;
  Graphic->SaveToClipboardFormat(Format, Data, Palette);
  if (Format != 0 && Data) SetClipboardData(Format, Data);
}

TClipboard* Clipboard() {
  static TClipboard* Instance = New<TClipboard>();
  return Instance;
}

// ---------------------------------------------------------------------------------------------------
// Graphics on the clipboard

void TGraphic::LoadFromClipboardFormat(Word, HANDLE, HPALETTE) {}

void TGraphic::SaveToClipboardFormat(Word& AFormat, HANDLE& AData, HPALETTE& APalette) {
  AFormat = 0;
  AData = nullptr;
  APalette = nullptr;
}

void TBitmap::LoadFromClipboardFormat(Word AFormat, HANDLE AData, HPALETTE) {
  if (AFormat != CF_BITMAP || !AData) return;
  // The clipboard keeps its own handle, so the bitmap takes a copy it can own.
  HANDLE Copy = CopyImage(AData, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
  if (!Copy) throw EInvalidGraphic("Invalid bitmap handle");
  SetHandle(static_cast<HBITMAP>(Copy));
}

void TBitmap::SaveToClipboardFormat(Word& AFormat, HANDLE& AData, HPALETTE& APalette) {
  TOwned<TBitmap> Copy = MakeOwned<TBitmap>();
  Copy->Assign(this);
  AFormat = CF_BITMAP;
  // Releasing the handle keeps it alive when the temporary bitmap is freed, ready for the
  // clipboard to take over.
  AData = Copy->ReleaseHandle();
  APalette = nullptr;
}
