// What the common controls' sources share: index checks and the vertical scroll bar of the views that
// scroll by pixels.
#pragma once

#include "platform/forms/Controls.h"

namespace comctrls {

// EListError "List index out of bounds (%d)" outside 0 .. Count - 1.
void CheckIndex(Integer Index, Integer Count);
// The position a WM_VSCROLL request asks for (clamp it to the content), Pos for an unknown request.
Integer VScrollRequest(WPARAM WParam, Integer Pos, Integer Line, Integer Page, Integer Content);
// Sets the window's vertical scroll bar, shown only while Content exceeds Page; returns Pos clamped to
// 0 .. Content - Page.
Integer SetVScroll(HWND Handle, Integer Pos, Integer Page, Integer Content);

// The row a navigation key moves to from At (-1: none yet) among Count rows, Page rows a page, not
// clamped; false for a key that does not move.
bool RowKeyTarget(Word Key, Integer At, Integer Count, Integer Page, Integer& Target);

} // namespace comctrls
