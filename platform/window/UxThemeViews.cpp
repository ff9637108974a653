// The theme's views: edit and list-box borders, list-view frames and items, header items, popup menus,
// tabs with their pane and page body, tool tips and the hyperlink text style.
#include <algorithm>

#include "platform/window/UxThemeInternal.h"

namespace kxtheme {

namespace {

constexpr COLORREF kLine = RGB(0xD8, 0xD8, 0xD8);

// A one-pixel border round the content's fill (white, or quiet when disabled or read-only).
void DrawBox(const TDraw& D) {
  Fill(D.DC, D.R, D.C.Fill);
  Frame(D.DC, D.R, D.Line(), D.C.Border);
}

// The edit's background without its border.
void DrawFill(const TDraw& D) {
  Fill(D.DC, D.R, D.C.Fill);
}

// Header items: white, tinted under the mouse, with a line at the right and at the bottom.
void HeaderColors(const TDraw& D, TColors& C) {
  C.Face = D.Mode == TMode::Hot ? kHotFace : D.Mode == TMode::Pressed ? kPressedFace : kWhite;
  C.Border = kLine;
}

void DrawHeaderItem(const TDraw& D) {
  const int W = D.Line();
  Fill(D.DC, D.R, D.C.Face);
  Fill(D.DC, {D.R.right - W, D.R.top, D.R.right, D.R.bottom}, D.C.Border);
  Fill(D.DC, {D.R.left, D.R.bottom - W, D.R.right, D.R.bottom}, D.C.Border);
}

// List items and menu items: a rounded tint where hot or selected, nothing otherwise.
void ItemColors(const TDraw& D, TColors& C) {
  switch (D.Mode) {
  case TMode::Hot:
    C.Face = kHotFace, C.Border = Mix(kAccent, kWhite, 50);
    break;
  case TMode::Selected:
    C.Face = kPressedFace, C.Border = kAccent;
    break;
  case TMode::HotSelected:
    C.Face = Mix(kPressedFace, kAccent, 10), C.Border = kAccent;
    break;
  case TMode::Inactive:
    break;
  default:
    C.Border = C.Face;
    break;
  }
  C.Text = D.Mode == TMode::Disabled ? C.Text : ColorsOf(TMode::Normal).Text;
}

void DrawItem(const TDraw& D) {
  if (D.Mode == TMode::Normal || D.Mode == TMode::Disabled) return;
  RoundBox(D.DC, D.R, D.S(2), D.C.Face, D.C.Border, D.Line());
}

void MenuColors(const TDraw&, TColors& C) {
  C.Face = RGB(0xFC, 0xFC, 0xFC);
  C.Fill = C.Face;
  C.EdgeLight = RGB(0xA0, 0xA0, 0xA0);
  C.EdgeHighlight = kWhite;
}

void DrawMenuBackground(const TDraw& D) {
  Fill(D.DC, D.R, D.C.Face);
}

void DrawGutter(const TDraw& D) {
  const int W = D.Line();
  Fill(D.DC, D.R, RGB(0xF3, 0xF3, 0xF3));
  Fill(D.DC, {D.R.right - W, D.R.top, D.R.right, D.R.bottom}, kLine);
}

void DrawMenuSeparator(const TDraw& D) {
  const int W = D.Line(), Y = D.R.top + (D.R.bottom - D.R.top - W) / 2;
  Fill(D.DC, {D.R.left, Y, D.R.right, Y + W}, kLine);
}

// Tabs: grey and framed on three sides, the selected one white with an accent line on top; the pane
// below is white and framed.
void TabColors(const TDraw& D, TColors& C) {
  if (D.Mode == TMode::Disabled) return; // the greyed face, border and text
  C.Face = D.Mode == TMode::Selected ? kWhite : D.Mode == TMode::Hot ? kHotFace : RGB(0xF3, 0xF3, 0xF3);
  C.Border = RGB(0xC8, 0xC8, 0xC8);
  C.Text = ColorsOf(TMode::Normal).Text;
}

void DrawTab(const TDraw& D) {
  const int W = D.Line();
  const RECT& R = D.R;
  Fill(D.DC, R, D.C.Face);
  Fill(D.DC, {R.left, R.top, R.left + W, R.bottom}, D.C.Border);
  Fill(D.DC, {R.right - W, R.top, R.right, R.bottom}, D.C.Border);
  if (D.Mode == TMode::Selected || D.Mode == TMode::Focused)
    Fill(D.DC, {R.left, R.top, R.right, R.top + 2 * W}, kAccent);
  else
    Fill(D.DC, {R.left, R.top, R.right, R.top + W}, D.C.Border),
        Fill(D.DC, {R.left, R.bottom - W, R.right, R.bottom}, D.C.Border);
}

void PaneColors(const TDraw&, TColors& C) {
  C.Border = RGB(0xC8, 0xC8, 0xC8);
}

// The body of a tab control's page: the paper white of the panes.
void BodyColors(const TDraw&, TColors& C) {
  C.Face = RGB(0xFC, 0xFC, 0xFC);
  C.Fill = C.Gradient1 = C.Gradient2 = C.Face;
}

void DrawBody(const TDraw& D) {
  Fill(D.DC, D.R, D.C.Face);
}

void ToolTipColors(const TDraw&, TColors& C) {
  C.Face = kWhite;
  C.Fill = kWhite;
  C.Border = RGB(0x76, 0x76, 0x76);
}

void LinkColors(const TDraw& D, TColors& C) {
  if (D.Mode != TMode::Disabled) C.Text = D.Mode == TMode::Normal ? kAccent : Mix(kAccent, 0, 25);
}

void DrawNothing(const TDraw&) {}

constexpr MARGINS k1 = {1, 1, 1, 1};

const TPart kEdit[] = {
    {1, "NHFDFR", DrawBox, {0, 0}, k1, k1},
    {3, "NHFDFR", DrawFill, {0, 0}, {}, {}},
    {6, "NHFDFR", DrawBox, {0, 0}, k1, k1},
};
const TPart kHeader[] = {
    {1, "NHP", DrawHeaderItem, {0, 0}, {3, 3, 1, 1}, k1, TOutline::Rect, false, HeaderColors},
    {2, "NHP", DrawHeaderItem, {0, 0}, {3, 3, 1, 1}, k1, TOutline::Rect, false, HeaderColors},
    {3, "NHP", DrawHeaderItem, {0, 0}, {3, 3, 1, 1}, k1, TOutline::Rect, false, HeaderColors},
};
const TPart kListBox[] = {
    {3, "NFHD", DrawBox, {0, 0}, k1, k1},
};
const TPart kListView[] = {
    {5, "N", DrawBox, {0, 0}, k1, k1},
};
const TPart kExplorerListView[] = {
    {1, "NHSDGT", DrawItem, {0, 0}, {2, 2, 2, 2}, {2, 2, 2, 2}, TOutline::Rounded, true, ItemColors},
};
const TPart kMenu[] = {
    {9, "N", DrawMenuBackground, {0, 0}, {2, 2, 2, 2}, {}, TOutline::Rect, false, MenuColors},
    {13, "N", DrawGutter, {0, 0}, {}, {}},
    {14, "NHDG", DrawItem, {0, 0}, {2, 2, 2, 2}, {2, 2, 2, 2}, TOutline::Rounded, true, ItemColors},
    {15, "N", DrawMenuSeparator, {5, 5}, {}, {}, TOutline::Rect, true},
};
const TPart kTab[] = {
    {1, "NHSDF", DrawTab, {0, 0}, {6, 6, 3, 3}, k1, TOutline::Rect, false, TabColors},
    // The first and the last tab of a row look like the others.
    {2, "NHSDF", DrawTab, {0, 0}, {6, 6, 3, 3}, k1, TOutline::Rect, false, TabColors},
    {3, "NHSDF", DrawTab, {0, 0}, {6, 6, 3, 3}, k1, TOutline::Rect, false, TabColors},
    // A tab standing alone at the top of its pane.
    {5, "NHSDF", DrawTab, {0, 0}, {6, 6, 3, 3}, k1, TOutline::Rect, false, TabColors},
    {9, "N", DrawBox, {0, 0}, k1, k1, TOutline::Rect, false, PaneColors},
    {10, "N", DrawBody, {0, 0}, {}, {}, TOutline::Rect, false, BodyColors},
};
const TPart kToolTip[] = {
    {1, "N", DrawBox, {0, 0}, {3, 3, 2, 2}, k1, TOutline::Rect, false, ToolTipColors},
};
const TPart kTextStyle[] = {
    {6, "NHPD", DrawNothing, {0, 0}, {}, {}, TOutline::Rect, true, LinkColors},
};

const TClass kClasses[] = {
    MakeClass(u"Edit", kEdit),
    MakeClass(u"Header", kHeader),
    MakeClass(u"ListBox", kListBox),
    MakeClass(u"ListView", kListView),
    MakeClass(u"Explorer::ListView", kExplorerListView),
    MakeClass(u"Menu", kMenu),
    MakeClass(u"Tab", kTab),
    MakeClass(u"ToolTip", kToolTip),
    MakeClass(u"TEXTSTYLE", kTextStyle),
};

} // namespace

TClassList ViewClasses() {
  return MakeList(kClasses);
}

} // namespace kxtheme
