// What the menu sources share: the menus' records behind their handles. Not part of the API.
#pragma once

#include <vector>

#include "platform/window/WindowInternal.h"

namespace kxwin {

struct MenuItem {
  UINT type = MFT_STRING;
  UINT state = 0;
  UINT id = 0;
  HMENU sub = nullptr;
  ULONG_PTR data = 0;
  String text;
  HBITMAP bmp = nullptr, checked = nullptr, unchecked = nullptr;
};

// A menu's items and, while it is shown, its window and the items' places in it. Guarded by the window
// layer's lock.
struct MenuData {
  bool popup = true;
  DWORD style = 0; // MNS_ styles
  ULONG_PTR menuData = 0;
  std::vector<MenuItem> items;
  HWND window = nullptr; // while shown
  int hot = -1;
  std::vector<RECT> rects; // item rectangles in the window's client area while shown
};

// The menu of a handle, or null (no error set).
MenuData* AsMenu(HMENU h);

inline bool Selectable(const MenuItem& it) {
  return !(it.type & MFT_SEPARATOR) && !(it.state & (MF_GRAYED | MF_DISABLED));
}

} // namespace kxwin
