// The clipboard object: graphics and memory blocks exchanged through the window layer's clipboard.
#pragma once

#include "platform/forms/Graphics.h"
#include "platform/window/WinUser.h"

KX_EXCEPTION(EClipboardException, Exception)

class TClipboard : public TPersistent {
  KX_CLASS(TClipboard, TPersistent)
 public:
  // Nested opens count; the clipboard is closed again by the last Close. EClipboardException
  // "Cannot open clipboard" when another thread holds it.
  void Open();
  void Close();
  void Clear();
  bool HasFormat(Word AFormat) const;
  // A graphic puts its clipboard data (after emptying the clipboard); anything else is inherited.
  void Assign(TPersistent* Source) override;
  // The clipboard takes Value over; the first data set while open empties the clipboard first.
  void SetAsHandle(Word AFormat, HANDLE Value);
  // The clipboard's own data of that format (nil when absent); it stays the clipboard's.
  HANDLE GetAsHandle(Word AFormat);

 private:
  void Adding();
  Integer FOpenRefCount = 0;
  bool FEmptied = false;
};

// The process's clipboard object.
TClipboard* Clipboard();
