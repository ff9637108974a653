/*
 * Draws a sheet of sample controls with one look-and-feel painter, one kind of control per row,
 * and gives the sheet's size and row rectangles. The table kRows joins a row's name and height to
 * the function that draws it. ForEachRow turns the heights into scaled tops, and the size, the row
 * list, the drawing and the labels all go through it, so they agree on where a row lies. A row
 * function gets a TDrawContext with its own corner as origin and lays out its controls with Box,
 * Centred and Text.
 */
#include "tests/ui/skins/ControlSet.h"

#include <algorithm>
#include <functional>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Finally.h"
#include "ui/foundation/gxGeometry.h"

namespace controlset {
namespace {

// Every measure below is in pixels at 96 dpi, scaled to the screen's resolution when drawn.
constexpr Integer kColumnWidth = 300; // one painter's set
// Not part of kColumnWidth: ControlSetSize leaves the labels out, and the caller asks
// LabelColumnWidth for their room.
constexpr Integer kLabelWidth = 96;   // the row names
constexpr Integer kRowGap = 6;

// The row functions use the index both as the state and as the column, so a new order here moves
// the samples in the picture.
const TgxButtonState kFourStates[] = {gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled};
// In the order of the captions in DrawButtons, which pairs the two arrays by index.
const TgxButtonState kFiveStates[] = {gxbsDefault, gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled};

// Scales one measure. Scaled values are whole pixels, so the sum of two scaled parts may differ by
// a pixel from the scaled sum.
Integer S(Integer AValue) {
  return gxGetValueCurrentDPI(AValue);
}

// What a row draws: the painter, the canvas, the row's top-left corner and the text font.
struct TDrawContext {
  // Null when the labels are drawn; Box, Centred and Text therefore must not use it.
  TgxCustomLookAndFeelPainter* P;
  TgxCanvas* C;
  // Already in canvas pixels, so Box adds it as it is and scales only the offsets.
  TPoint O;
  TFont* Font;

  // The rectangle (X, Y, W, H) of the row, scaled, in canvas coordinates.
  TRect Box(Integer X, Integer Y, Integer W, Integer H) const {
    // The width is scaled apart from X, so boxes of equal W come out equally wide wherever they
    // stand in the row.
    return TRect(O.X + S(X), O.Y + S(Y), O.X + S(X) + S(W), O.Y + S(Y) + S(H));
  }
  // A rectangle of ASize centred in the box.
  TRect Centred(const TRect& ABox, const TSize& ASize) const {
    // An odd remainder goes to the right and bottom: a size of 14 in a box of 21 leaves 3 pixels
    // before and 4 after. A size larger than the box is not cut; it sticks out on both sides.
    const Integer L = ABox.Left + (ABox.Width() - ASize.cx) / 2,
                  T = ABox.Top + (ABox.Height() - ASize.cy) / 2;
    return TRect(L, T, L + ASize.cx, T + ASize.cy);
  }
  // Callers pass only the horizontal alignment in AFlags; the single line and the vertical
  // centring are added here.
  void Text(const String& AText, const TRect& R, Integer AFlags, TColor AColor = clBtnText) const {
    // Font, colour and brush are changed below, and the guard puts them back on every way out, so
    // the painter calls that follow find the canvas as it was.
    C->SaveState();
    auto Restore = Finally([this] { C->RestoreState(); });
    C->Font()->Assign(Font);
    // Set after Assign, so that AColor is the colour that counts and not the one the font brings
    // along.
    C->Font()->SetColor(AColor);
    // A clear brush keeps the text from filling its background over what the painter has just
    // drawn.
    C->Brush()->SetStyle(bsClear);
    C->DrawTexT(AText, R, AFlags | gxtfSingleLine | gxtfVCenter);
  }
};

struct TRow {
  const char16_t* Name;
  // Nothing clips a row to this height, so it has to cover all that Draw paints. The scroll bars,
  // for instance, need 77: three steps of 20 and a last bar of 17.
  Integer Height; // at 96 dpi
  std::function<void(const TDrawContext&)> Draw;
};

void DrawButtons(const TDrawContext& D) {
  const char16_t* const kCaptions[] = {u"Default", u"Normal", u"Hot", u"Pressed", u"Disabled"};
  // A step of 59 for a width of 56 leaves gaps of 3, and the fifth button ends at 4 * 59 + 56 =
  // 292, inside the column of 300.
  for (Integer I = 0; I < 5; ++I)
    D.P->DrawButton(D.C, D.Box(I * 59, 0, 56, 23), kCaptions[I], kFiveStates[I]);
}

void DrawCheckBoxes(const TDrawContext& D) {
  // The check state is also the number of the group: a group's four cells take 84 pixels of its
  // 96, which leaves 12 before the next.
  for (Integer ACheck = cbsUnchecked; ACheck <= cbsGrayed; ++ACheck)
    for (Integer I = 0; I < 4; ++I)
      D.P->DrawCheckButton(D.C, D.Centred(D.Box(ACheck * 96 + I * 21, 0, 21, 21), D.P->CheckButtonSize()),
                           kFourStates[I], static_cast<TgxCheckBoxState>(ACheck));
}

void DrawRadioButtons(const TDrawContext& D) {
  for (Integer AChecked = 0; AChecked < 2; ++AChecked)
    for (Integer I = 0; I < 4; ++I) {
      // The painter takes only a corner for a radio button, so its size serves here just to centre
      // it in the cell.
      const TRect R = D.Centred(D.Box(AChecked * 96 + I * 21, 0, 21, 21), D.P->RadioButtonSize());
      D.P->DrawRadioButton(D.C, R.Left, R.Top, kFourStates[I], AChecked == 1, false, clWindow, false);
    }
  // A focused one.
  const TRect R = D.Centred(D.Box(2 * 96, 0, 21, 21), D.P->RadioButtonSize());
  D.P->DrawRadioButton(D.C, R.Left, R.Top, gxbsNormal, true, true, clWindow, false);
}

// One bar: arrows at both ends, the page parts and the thumb between, every part in AState.
void DrawScrollBar(const TDrawContext& D, const TRect& R, bool AHorizontal, TgxButtonState AState) {
  const Integer A = AHorizontal ? R.Height() : R.Width(); // the arrow buttons are square
  // L and H are the two ends of the bar along its own direction, so the sums below serve
  // horizontal and vertical bars alike.
  const Integer L = AHorizontal ? R.Left : R.Top, H = AHorizontal ? R.Right : R.Bottom;
  // The thumb runs from a quarter to five eighths of the track between the arrows. For a bar of
  // 190 x 17 the track is 190 - 34 = 156, so the thumb goes from 17 + 39 = 56 to 17 + 97 = 114,
  // counted from L.
  const Integer AThumbFrom = L + A + (H - L - 2 * A) / 4, AThumbTo = L + A + (H - L - 2 * A) * 5 / 8;
  // Turns a stretch along the bar into a rectangle over its full thickness.
  auto Part = [&](Integer AFrom, Integer ATo) {
    return AHorizontal ? TRect(AFrom, R.Top, ATo, R.Bottom) : TRect(R.Left, AFrom, R.Right, ATo);
  };
  // The background goes first, as the parts are painted over it. Each part starts where the one
  // before it ends, so the five cover the bar without a gap.
  D.P->DrawScrollBarBackground(D.C, R, AHorizontal);
  D.P->DrawScrollBarPart(D.C, AHorizontal, Part(L, L + A), sbpLineUp, AState);
  D.P->DrawScrollBarPart(D.C, AHorizontal, Part(L + A, AThumbFrom), sbpPageUp, AState);
  D.P->DrawScrollBarPart(D.C, AHorizontal, Part(AThumbFrom, AThumbTo), sbpThumbnail, AState);
  D.P->DrawScrollBarPart(D.C, AHorizontal, Part(AThumbTo, H - A), sbpPageDown, AState);
  D.P->DrawScrollBarPart(D.C, AHorizontal, Part(H - A, H), sbpLineDown, AState);
}

void DrawScrollBars(const TDrawContext& D) {
  for (Integer I = 0; I < 4; ++I) {
    // The horizontal bars are stacked in steps of 20 while the vertical ones stand side by side
    // from 204 on; both groups end 77 below the row's top.
    DrawScrollBar(D, D.Box(0, I * 20, 190, 17), true, kFourStates[I]);
    DrawScrollBar(D, D.Box(204 + I * 24, 0, 17, 77), false, kFourStates[I]);
  }
}

void DrawHeaders(const TDrawContext& D) {
  struct Cell {
    const char16_t* Text;
    TgxButtonState State;
    Integer Mark; // 0 none, 1 ascending, 2 descending
  };
  const Cell kCells[] = {
      {u"Name", gxbsNormal, 0}, {u"Date", gxbsHot, 1}, {u"Size", gxbsPressed, 2}, {u"Type", gxbsNormal, 1}};
  const TPoint AMark = D.P->SortingMarkSize();
  for (Integer I = 0; I < 4; ++I) {
    const TRect R = D.Box(I * 72, 0, 72, 21);
    // The first cell has a neighbour only on its right, the last only on its left. The borders and
    // the text area are worked out from this set, so the same set must go to every call for the
    // cell.
    TgxNeighbors ANeighbors;
    if (I > 0) ANeighbors.Include(nLeft);
    if (I < 3) ANeighbors.Include(nRight);
    TRect AText = D.P->HeaderContentBounds(R, D.P->HeaderBorders(ANeighbors));
    AText.Left += S(4);
    // Keeps the text clear of the sorting mark: 6 pixels to the right of the mark, as placed
    // below, and 2 between text and mark.
    if (kCells[I].Mark) AText.Right -= AMark.X + S(8);
    D.P->DrawHeader(D.C, R, AText, ANeighbors, D.P->HeaderBorders(ANeighbors), kCells[I].State, taLeftJustify,
                    vaCenter, false, true, kCells[I].Text, D.Font, clBtnText, clBtnFace, nullptr, I == 3);
    // The mark comes after the header, which would otherwise paint over it.
    if (kCells[I].Mark) {
      const Integer X = R.Right - S(6) - AMark.X, Y = R.Top + (R.Height() - AMark.Y) / 2;
      D.P->DrawSortingMark(D.C, TRect(X, Y, X + AMark.X, Y + AMark.Y), kCells[I].Mark == 1);
    }
  }
}

// One tab as a tab control shows it: the painter's own tab where it has one, else the face, the borders
// and the text.
void DrawTab(const TDrawContext& D, const TRect& R, TgxBorders ABorders, const String& AText,
             TgxButtonState AState, bool AVertical) {
  // A painter may draw its own tabs in one direction and not in the other, so the question is
  // asked for the direction at hand.
  if (D.P->IsDrawTabImplemented(AVertical)) {
    D.P->DrawTab(D.C, R, ABorders, AText, AState, AVertical, D.Font, clBtnText, D.P->DefaultTabColor(),
                 false);
    return;
  }
  // From here on AState plays no part: a selected tab differs from the others only by the
  // rectangle the caller gives it.
  D.C->FillRect(R, D.P->DefaultTabColor());
  const Integer W = D.P->TabBorderSize(AVertical);
  // Indexed by border below, so the strips must stay in the order left, top, right, bottom.
  const TRect kStrips[] = {
      TRect(R.Left, R.Top, R.Left + W, R.Bottom), TRect(R.Left, R.Top, R.Right, R.Top + W),
      TRect(R.Right - W, R.Top, R.Right, R.Bottom), TRect(R.Left, R.Bottom - W, R.Right, R.Bottom)};
  for (Integer B = bLeft; B <= bBottom; ++B)
    if (ABorders.Contains(static_cast<TgxBorder>(B)))
      D.P->DrawTabBorder(D.C, kStrips[B], static_cast<TgxBorder>(B), ABorders, AVertical);
  D.Text(AText, R, gxtfHCenter, D.P->DefaultTabTextColor());
}

void DrawTabs(const TDrawContext& D) {
  // Horizontal tabs over their page; the pressed one is the selected tab, taller and joined to the page.
  const TgxButtonState kTabStates[] = {gxbsNormal, gxbsHot, gxbsPressed};
  const char16_t* const kTexts[] = {u"One", u"Two", u"Three"};
  // The page goes first so that the selected tab can cover its edge: that tab reaches from 0 to
  // 23, 2 pixels into the page that starts at 21, while the others end at 21.
  D.P->DrawTabsRoot(D.C, D.Box(0, 21, 184, 27), gxBordersAll, false);
  for (Integer I = 0; I < 3; ++I) {
    const bool ASelected = kTabStates[I] == gxbsPressed;
    // The bottom border is left out, since that is the side where the tab meets the page.
    DrawTab(D, D.Box(4 + I * 56, ASelected ? 0 : 2, 56, ASelected ? 23 : 19), TgxBorders{bLeft, bTop, bRight},
            kTexts[I], kTabStates[I], false);
  }
  // Vertical tabs at the left of their page.
  D.P->DrawTabsRoot(D.C, D.Box(244, 0, 44, 48), gxBordersAll, true);
  for (Integer I = 0; I < 3; ++I) {
    const bool ASelected = kTabStates[I] == gxbsPressed;
    // The same overlap turned sideways: the selected tab ends at 246, 2 pixels inside the page at
    // 244, and the others stop at 244.
    DrawTab(D, D.Box(ASelected ? 200 : 202, I * 16, ASelected ? 46 : 42, 16),
            TgxBorders{bLeft, bTop, bBottom}, kTexts[I], kTabStates[I], true);
  }
}

void DrawGroupBoxes(const TDrawContext& D) {
  const char16_t* const kCaptions[] = {u"Options", u"Disabled"};
  for (Integer I = 0; I < 2; ++I) {
    const bool AEnabled = I == 0;
    const TRect R = D.Box(I * 146, 0, 140, 48);
    const Integer ACaptionHeight = S(15);
    // The frame starts half a caption down, 7 pixels for a caption of 15, so that its top line
    // runs level with the middle of the text.
    const TRect AFrame(R.Left, R.Top + ACaptionHeight / 2, R.Right, R.Bottom);
    // TextWidth measures with the canvas's font, so the font must be set before the caption's
    // width is taken.
    D.C->Font()->Assign(D.Font);
    // The rectangle is 8 pixels wider than the text, which, being centred, gets 4 on each side
    // between it and the frame line.
    const TRect ACaption(R.Left + S(8), R.Top, R.Left + S(16) + D.C->TextWidth(kCaptions[I]),
                         R.Top + ACaptionHeight);
    // The frame stops short of the caption, as a group box draws it.
    D.C->SaveClipRegion();
    D.C->ExcludeClipRect(ACaption);
    D.P->DrawGroupBoxBackground(D.C, R, AFrame);
    D.P->DrawGroupBoxFrame(D.C, AFrame, AEnabled, gxgpTop, gxBordersAll);
    // Restored before the caption is drawn; with its rectangle still excluded the text would not
    // show.
    D.C->RestoreClipRegion();
    D.Text(kCaptions[I], ACaption, gxtfHCenter, D.P->GroupBoxTextColor(AEnabled, gxgpTop));
  }
}

// The painter's size, or what a track bar takes when the painter leaves it to the control.
TSize OrDefault(const TSize& ASize, const TSize& ADefault) {
  // Both sides must be positive: a size with just one of them set is dropped whole for the
  // default.
  return ASize.cx > 0 && ASize.cy > 0 ? ASize : ADefault;
}

void DrawTrackBars(const TDrawContext& D) {
  // A track with a thumb for each tick side, one thumb in each of three states.
  const TRect ATrack = D.Box(0, 10, 150, 4);
  D.P->DrawTrackBarTrack(D.C, ATrack, TRect(), false, true, true, clBtnFace);
  const TgxTrackBarTicksAlign kTicks[] = {tbtaDown, tbtaUp, tbtaBoth};
  const TgxButtonState kThumbStates[] = {gxbsNormal, gxbsHot, gxbsPressed};
  const TSize AThumb = OrDefault(D.P->TrackBarThumbSize(true), TSize(S(11), S(21)));
  for (Integer I = 0; I < 3; ++I) {
    TRect R = D.Centred(D.Box(16 + I * 48, 0, 24, 24), AThumb);
    // The painter may change R here, for the side the ticks are on, so this must come before the
    // thumb is drawn.
    D.P->CorrectThumbRect(D.C, R, true, kTicks[I]);
    D.P->DrawTrackBarThumb(D.C, R, kThumbStates[I], true, kTicks[I], clBtnFace);
  }
  // A range track with its left and right thumbs.
  const TRect ARange = D.Box(160, 10, 128, 4);
  D.P->DrawTrackBarTrack(D.C, ARange, D.Box(196, 10, 56, 4), true, true, true, clBtnFace);
  const TSize ALeft = OrDefault(D.P->RangeTrackBarLeftThumbSize(true, tbtaDown), TSize(S(8), S(20))),
              ARight = OrDefault(D.P->RangeTrackBarRightThumbSize(true, tbtaDown), TSize(S(8), S(20)));
  // The boxes touch the selected stretch from outside: the left one ends at 196, where it begins,
  // and the right one starts at 252, where it ends.
  const TRect ALeftBox = D.Box(184, 0, 12, 24), ARightBox = D.Box(252, 0, 12, 24);
  D.P->DrawRangeTrackBarLeftThumb(D.C, D.Centred(ALeftBox, ALeft), gxbsNormal, true, tbtaDown, clBtnFace);
  D.P->DrawRangeTrackBarRightThumb(D.C, D.Centred(ARightBox, ARight), gxbsNormal, true, tbtaDown, clBtnFace);
}

void DrawProgressBar(const TDrawContext& D, const TRect& R, bool AVertical, Integer APercent) {
  D.C->FillRect(R, clWindow);
  D.P->DrawProgressBarBorder(D.C, R, AVertical);
  const TRect ABorder = D.P->ProgressBarBorderSize(AVertical);
  // The percentage is taken of the room inside the border, so 100 fills it exactly and does not
  // run over the border.
  const TRect AContent(R.Left + ABorder.Left, R.Top + ABorder.Top, R.Right - ABorder.Right,
                       R.Bottom - ABorder.Bottom);
  // A vertical bar grows from the bottom, a horizontal one from the left. With a border of 1 the
  // vertical bar of 42 has 40 inside, and 40 percent gives a chunk of 16. Fractions are cut off.
  const TRect AChunk = AVertical ? TRect(AContent.Left, AContent.Bottom - AContent.Height() * APercent / 100,
                                         AContent.Right, AContent.Bottom)
                                 : TRect(AContent.Left, AContent.Top,
                                         AContent.Left + AContent.Width() * APercent / 100, AContent.Bottom);
  // The bar's colour under the painter's chunk, as a progress bar fills it.
  D.C->FillRect(AChunk, clHighlight);
  D.P->DrawProgressBarChunk(D.C, AChunk, AVertical);
}

void DrawProgressBars(const TDrawContext& D) {
  DrawProgressBar(D, D.Box(0, 0, 180, 18), false, 60);
  DrawProgressBar(D, D.Box(0, 24, 180, 18), false, 100);
  // The progress of a scheduler event, on its own bar.
  TgxViewParams AParams;
  AParams.Color = clWindow;
  const TRect AEvent = D.Box(232, 0, 56, 18);
  D.P->DrawSchedulerEventProgress(
      D.C, AEvent, TRect(AEvent.Left, AEvent.Top, AEvent.Left + AEvent.Width() / 2, AEvent.Bottom), AParams,
      false);
  DrawProgressBar(D, D.Box(200, 0, 18, 42), true, 40);
}

void DrawExpandButtons(const TDrawContext& D) {
  // The tree's expand buttons, collapsed and expanded.
  const Integer ASize = std::max<Integer>(D.P->ExpandButtonSize(), S(9));
  for (Integer I = 0; I < 2; ++I)
    D.P->DrawExpandButton(D.C, D.Centred(D.Box(I * 22, 0, 22, 22), TSize(ASize, ASize)), I == 1, clWindow);
  // The small ones.
  const Integer ASmall = D.P->SmallExpandButtonSize();
  for (Integer I = 0; I < 2; ++I)
    D.P->DrawSmallExpandButton(D.C, D.Centred(D.Box(48 + I * 18, 0, 18, 22), TSize(ASmall, ASmall)), I == 1,
                               clBtnShadow, clWindow);
  // Group expand buttons in every state.
  const Integer AGroup = D.P->GroupExpandButtonSize();
  // Odd columns are drawn expanded: normal and pressed here, hot and disabled in the state-aware
  // loop that follows.
  for (Integer I = 0; I < 5; ++I)
    D.P->DrawGroupExpandButton(D.C, D.Centred(D.Box(90 + I * 20, 0, 20, 22), TSize(AGroup, AGroup)),
                               I % 2 == 1, kFiveStates[I]);
  // The state-aware expand buttons.
  for (Integer I = 0; I < 4; ++I)
    D.P->DrawExpandButtonEx(D.C, D.Box(196 + I * 22, 3, 16, 16), kFourStates[I], I % 2 == 1, ra0);
}

void DrawSplitters(const TDrawContext& D) {
  // Normal, highlighted and clicked, horizontal then vertical.
  for (Integer I = 0; I < 3; ++I) {
    const TSize H = D.P->GetSplitterSize(true);
    // The box gives the length and the painter gives the thickness, which is centred: for a
    // thickness of 5 in 24 the edges lie at 9 and 14.
    const TRect AHorizontal = D.Box(I * 64, 0, 56, 24);
    D.P->DrawSplitter(D.C,
                      TRect(AHorizontal.Left, AHorizontal.Top + (AHorizontal.Height() - H.cy) / 2,
                            AHorizontal.Right, AHorizontal.Top + (AHorizontal.Height() + H.cy) / 2),
                      I == 1, I == 2, true);
    const TSize V = D.P->GetSplitterSize(false);
    const TRect AVertical = D.Box(200 + I * 30, 0, 24, 24);
    D.P->DrawSplitter(D.C,
                      TRect(AVertical.Left + (AVertical.Width() - V.cx) / 2, AVertical.Top,
                            AVertical.Left + (AVertical.Width() + V.cx) / 2, AVertical.Bottom),
                      I == 1, I == 2, false);
  }
}

void DrawSizeGrips(const TDrawContext& D) {
  const TkxCorner kCorners[] = {coTopLeft, coTopRight, coBottomLeft, coBottomRight};
  for (Integer I = 0; I < 4; ++I) {
    const TRect R = D.Box(I * 28, 0, 22, 22);
    // Fills the whole cell with the face colour that the grip is told it lies on, so the grip does
    // not stand out from its surroundings.
    D.C->FillRect(R, clBtnFace);
    D.P->DrawSizeGrip(D.C, D.Centred(R, D.P->SizeGripSize()), clBtnFace, kCorners[I]);
  }
}

void DrawFilterAndCloseButtons(const TDrawContext& D) {
  // A size of 0 leaves that side to the cell the button sits in.
  auto InCell = [](const TPoint& ASize, const TRect& ACell) {
    // Each side is decided by itself, so a painter can fix the width and let the height follow the
    // cell.
    return TSize(ASize.X > 0 ? ASize.X : ACell.Width(), ASize.Y > 0 ? ASize.Y : ACell.Height());
  };
  const TPoint ADropDown = D.P->FilterDropDownButtonSize(), AFilterClose = D.P->FilterCloseButtonSize();
  const TSize AClose = D.P->SmallCloseButtonSize();
  for (Integer I = 0; I < 4; ++I) {
    const TRect ADropDownCell = D.Box(I * 22, 2, 22, 18), AFilterCloseCell = D.Box(96 + I * 22, 2, 22, 18);
    D.P->DrawFilterDropDownButton(D.C, D.Centred(ADropDownCell, InCell(ADropDown, ADropDownCell)),
                                  kFourStates[I], I == 3);
    D.P->DrawFilterCloseButton(D.C, D.Centred(AFilterCloseCell, InCell(AFilterClose, AFilterCloseCell)),
                               kFourStates[I]);
    D.P->DrawSmallCloseButton(D.C, D.Centred(D.Box(196 + I * 22, 0, 22, 22), AClose), kFourStates[I]);
  }
}

void DrawFooters(const TDrawContext& D) {
  const TRect AStrip = D.Box(0, 0, 288, 24);
  TgxViewParams AParams;
  AParams.Color = D.P->DefaultFooterColor();
  // The strip and its border lie under the cells, so they are drawn first; the cells keep 4 pixels
  // from the left edge and 3 from the top.
  D.P->DrawFooterContent(D.C, AStrip, AParams);
  D.P->DrawFooterBorderEx(D.C, AStrip, gxBordersAll);
  const TAlignment kAlignments[] = {taLeftJustify, taCenter, taRightJustify};
  const char16_t* const kTexts[] = {u"12", u"Sum 40", u"3.5"};
  for (Integer I = 0; I < 3; ++I)
    D.P->DrawFooterCell(D.C, D.Box(4 + I * 94, 3, 90, 18), kAlignments[I], vaCenter, false, kTexts[I], D.Font,
                        D.P->DefaultFooterTextColor(), D.P->DefaultFooterColor(), nullptr);
}

void DrawMonthHeaders(const TDrawContext& D) {
  TgxViewParams AParams;
  AParams.Font = D.Font;
  AParams.TextColor = D.P->DefaultDateNavigatorHeaderTextColor(false);
  AParams.Color = D.P->DefaultDateNavigatorHeaderColor();
  // The first header stands alone with arrows both ways; the second has a neighbour on its left
  // and only the right arrow.
  D.P->DrawMonthHeader(D.C, D.Box(0, 0, 140, 20), u"March 2026", TgxNeighbors(), AParams,
                       TgxArrowDirections{adLeft, adRight}, S(20), nullptr);
  D.P->DrawMonthHeader(D.C, D.Box(148, 0, 140, 20), u"April 2026", TgxNeighbors{nLeft}, AParams,
                       TgxArrowDirections{adRight}, S(20), nullptr);
}

void DrawClocks(const TDrawContext& D) {
  const TRect R = D.Box(0, 0, 96, 96);
  // Fixed times keep the hands in the same place on every run.
  D.P->DrawClock(D.C, R, EncodeTime(10, 10, 30, 0), clBtnFace);
  D.P->DrawClock(D.C, D.Box(110, 0, 96, 96), EncodeTime(3, 45, 0, 0), clWindow);
}

void DrawDropDownList(const TDrawContext& D) {
  const TRect R = D.Box(0, 0, 150, 76);
  D.P->DrawDropDownListBoxBackground(D.C, R, true);
  const Integer B = D.P->DropDownListBoxBordersSize();
  const TRect AInner(R.Left + B, R.Top + B, R.Right - B, R.Bottom - B);
  const TRect AGutter(AInner.Left, AInner.Top, AInner.Left + S(24), AInner.Bottom);
  D.P->DrawDropDownListBoxGutterBackground(D.C, AGutter);
  // A null entry stands for the separator line.
  const char16_t* const kItems[] = {u"Open", u"Save", nullptr, u"Close"};
  // Y runs down the list; both the separator and the item branch must move it on, or the next
  // entry would land on top of this one.
  Integer Y = AInner.Top;
  for (Integer I = 0; I < 4; ++I) {
    if (!kItems[I]) {
      // At least 5 scaled pixels. With it and three items of 20 the list takes 65, which leaves 11
      // of the box's 76 for the borders.
      const Integer H = std::max<Integer>(D.P->DropDownListBoxSeparatorSize(), S(5));
      D.P->DrawDropDownListBoxSeparator(D.C, TRect(AInner.Left, Y, AInner.Right, Y + H), AGutter);
      Y += H;
      continue;
    }
    const TRect AItem(AInner.Left, Y, AInner.Right, Y + S(20));
    const bool ASelected = I == 1;
    // Drawn before the text, which lies on top of the selection.
    if (ASelected) D.P->DrawDropDownListBoxSelection(D.C, AItem, AGutter);
    const TRect AOffsets = D.P->DropDownListBoxItemTextOffsets();
    D.Text(kItems[I],
           TRect(AGutter.Right + AOffsets.Left + S(4), AItem.Top, AItem.Right - AOffsets.Right, AItem.Bottom),
           gxtfLeft, D.P->DropDownListBoxItemTextColor(ASelected));
    Y = AItem.Bottom;
  }
}

void DrawBreadcrumbs(const TDrawContext& D) {
  const TRect AEdit = D.Box(0, 0, 288, 24);
  D.C->FillRect(AEdit, D.P->BreadcrumbEditBackgroundColor(kxbcsNormal));
  D.P->DrawBreadcrumbEditBorders(D.C, AEdit, gxBordersAll, kxbcsNormal);
  const TRect AInner = gxRectInflate(AEdit, -S(1), -S(1));
  // Nodes in each state, each with its delimiter, then the drop-down button of the editor.
  const TkxBreadcrumbEditButtonState kNodeStates[] = {kxbcbsNormal, kxbcbsHot, kxbcbsPressed, kxbcbsFocused};
  const char16_t* const kNodes[] = {u"Home", u"Docs", u"Work", u"Kavrin"};
  const Integer ADelimiter = std::max<Integer>(D.P->BreadcrumbEditNodeDelimiterSize(), S(12));
  Integer X = AInner.Left;
  for (Integer I = 0; I < 4; ++I) {
    D.C->Font()->Assign(D.Font);
    // The width follows the font, with 5 pixels on each side of the centred text, so the nodes'
    // places are known only as X moves along.
    const Integer W = D.C->TextWidth(kNodes[I]) + S(10);
    const TRect ANode(X, AInner.Top, X + W, AInner.Bottom);
    D.P->DrawBreadcrumbEditNode(D.C, ANode, kNodeStates[I], true);
    D.Text(kNodes[I], ANode, gxtfHCenter, D.P->BreadcrumbEditNodeTextColor(kNodeStates[I]));
    const TRect ADelim(ANode.Right, AInner.Top, ANode.Right + ADelimiter, AInner.Bottom);
    D.P->DrawBreadcrumbEditNodeDelimiter(D.C, ADelim, kNodeStates[I]);
    D.P->DrawBreadcrumbEditNodeDelimiterGlyph(D.C, ADelim, kNodeStates[I]);
    // The next node starts right after this delimiter. Nothing stops X at the right edge, so
    // longer names would run under the drop-down button, which is drawn last.
    X = ADelim.Right;
  }
  const Integer ADropDown = std::max<Integer>(D.P->BreadcrumbEditDropDownButtonWidth(), S(16));
  const TRect AButton(AInner.Right - ADropDown, AInner.Top, AInner.Right, AInner.Bottom);
  D.P->DrawBreadcrumbEditDropDownButton(D.C, AButton, kxbcbsNormal, true);
  D.P->DrawBreadcrumbEditDropDownButtonGlyph(D.C, AButton, kxbcbsNormal, true);
}

void DrawToggleSwitches(const TDrawContext& D) {
  // Off, on, and half-way, in the normal, hot and disabled states.
  const TgxButtonState kSwitchStates[] = {gxbsNormal, gxbsHot, gxbsDisabled};
  for (Integer AState = 0; AState < 3; ++AState)
    for (Integer APosition = 0; APosition < 3; ++APosition) {
      const TRect R = D.Box(AState * 100 + APosition * 32, 2, 28, 16);
      const Integer W = R.Width() * D.P->GetToggleSwitchThumbPercentsWidth() / 100;
      // Position 0 is flush left, 1 half-way and 2 flush right. With a switch of 28 and a thumb of
      // 50 percent, W is 14 and the thumb starts at 0, 7 and 14.
      const Integer L = R.Left + (R.Width() - W) * APosition / 2;
      const TRect AThumb(L, R.Top, L + W, R.Bottom);
      // The switch is given the thumb's rectangle too, but the thumb is drawn after it, to lie on
      // top.
      D.P->DrawToggleSwitch(D.C, R, kSwitchStates[AState], AThumb);
      D.P->DrawToggleSwitchThumb(D.C, AThumb, kSwitchStates[AState]);
    }
}

void DrawHints(const TDrawContext& D) {
  // The text area of a hint window; a painter's frame may lie around it.
  const TRect R = D.Box(4, 4, 150, 18);
  D.P->DrawHintBackground(D.C, R, clInfoBk);
  D.Text(u"A hint for the button", gxRectInflate(R, -S(3), 0), gxtfLeft, clInfoText);
}

// The order here is the order down the sheet, and a changed height moves every row below it. The
// height is a promise about what the function paints: keep the two in step.
const TRow kRows[] = {
    {u"Buttons", 23, DrawButtons},
    {u"Check boxes", 21, DrawCheckBoxes},
    {u"Radio buttons", 21, DrawRadioButtons},
    {u"Scroll bars", 77, DrawScrollBars},
    {u"Headers", 21, DrawHeaders},
    {u"Tabs", 48, DrawTabs},
    {u"Group boxes", 48, DrawGroupBoxes},
    {u"Track bars", 24, DrawTrackBars},
    {u"Progress bars", 42, DrawProgressBars},
    {u"Expand buttons", 22, DrawExpandButtons},
    {u"Splitters", 24, DrawSplitters},
    {u"Size grips", 22, DrawSizeGrips},
    {u"Filter, close", 22, DrawFilterAndCloseButtons},
    {u"Footers", 24, DrawFooters},
    {u"Month headers", 20, DrawMonthHeaders},
    {u"Clocks", 96, DrawClocks},
    {u"Drop-down list", 76, DrawDropDownList},
    {u"Breadcrumb", 24, DrawBreadcrumbs},
    {u"Toggle switches", 20, DrawToggleSwitches},
    {u"Hints", 26, DrawHints},
};

// The top of each row, scaled, from the set's top.
template <class F> void ForEachRow(F AVisit) {
  Integer Y = 0;
  for (const TRow& ARow : kRows) {
    AVisit(ARow, Y);
    // Height and gap are scaled as one sum. At 96 dpi the tops are 0, then 23 + 6 = 29, then 29 +
    // 21 + 6 = 56, and so on.
    Y += S(ARow.Height + kRowGap);
  }
}

} // namespace

TSize ControlSetSize() {
  Integer H = 0;
  // Each row overwrites H, so the last one decides and no gap is counted below it. At 96 dpi the
  // set is 300 x 815.
  ForEachRow([&](const TRow& ARow, Integer Y) { H = Y + S(ARow.Height); });
  return TSize(S(kColumnWidth), H);
}

std::vector<TControlSetRow> ControlSetRows() {
  std::vector<TControlSetRow> ARows;
  ForEachRow([&](const TRow& ARow, Integer Y) {
    // Relative to the set's corner, so the caller adds the origin it passes to DrawControlSet. The
    // gap between rows belongs to neither rectangle.
    ARows.push_back({ARow.Name, TRect(0, Y, S(kColumnWidth), Y + S(ARow.Height))});
  });
  return ARows;
}

Integer LabelColumnWidth() {
  return S(kLabelWidth);
}

void DrawControlSet(TgxCustomLookAndFeelPainter* APainter, TgxCanvas* ACanvas, const TPoint& AOrigin,
                    TFont* AFont) {
  ForEachRow([&](const TRow& ARow, Integer Y) {
    // Saved row by row, so that what one row's drawing changes on the canvas cannot reach the next
    // and alter its picture.
    ACanvas->SaveState();
    auto Restore = Finally([ACanvas] { ACanvas->RestoreState(); });
    ACanvas->Font()->Assign(AFont);
    // Only the top is moved on for each row; AOrigin is in canvas pixels already, as is Y.
    ARow.Draw(TDrawContext{APainter, ACanvas, TPoint(AOrigin.X, AOrigin.Y + Y), AFont});
  });
}

void DrawControlSetLabels(TgxCanvas* ACanvas, const TPoint& AOrigin, TFont* AFont) {
  ForEachRow([&](const TRow& ARow, Integer Y) {
    // No painter is needed, as only Box and Text are used here. With the same AOrigin.Y as
    // DrawControlSet the names line up with their rows.
    const TDrawContext D{nullptr, ACanvas, TPoint(AOrigin.X, AOrigin.Y + Y), AFont};
    // Level with the row's first line of controls.
    D.Text(ARow.Name, D.Box(0, 0, kLabelWidth - 8, std::min<Integer>(ARow.Height, 22)), gxtfRight);
  });
}

} // namespace controlset
