// The gallery control's layout (item size, columns, groups and cells) and its painter.
#include <algorithm>

#include "ui/controls/kxGalleryControl.h"
#include "ui/foundation/gxDrawTextUtils.h"

namespace {

// The text's extent measured by the system text routine within AWidth (0: on one line).
TSize MeasureText(const String& AText, Integer AWidth, bool AWordBreak) {
  // An empty text measures 0 by 0, so GetDescriptionOffset sees no height for it and adds no gap
  // between caption and description.
  if (AText.empty()) return TSize(0, 0);
  TRect R(0, 0, std::max(AWidth, 1), 0);
  UINT AFlags = DT_CALCRECT | DT_NOPREFIX;
  // Wrapping needs both a positive width and AWordBreak. DT_CALCRECT then breaks the text within R
  // and grows its height; on a single line it stretches R to the text instead, so the result can
  // be wider than AWidth.
  AFlags |= AWidth > 0 && AWordBreak ? UINT(DT_WORDBREAK) : UINT(DT_SINGLELINE);
  gxDrawText(gxScreenCanvas()->Handle(), AText, R, AFlags);
  return TSize(R.Width(), R.Height());
}

// The extent of a text on at most ARowCount rows, narrowest first.
TSize MeasureTextInRows(const String& AText, Integer ARowCount) {
  if (AText.empty()) return TSize(0, 0);
  const TRect R = gxGetTextRect(gxScreenCanvas()->Handle(), AText, ARowCount);
  return TSize(R.Width(), R.Height());
}

// Each side is compared on its own: (10, 40) and (30, 20) give (30, 40), a size that neither
// argument has. Folding this over the items yields a cell that holds the widest and the tallest of
// them.
TSize SizeMax(const TSize& A, const TSize& B) {
  return TSize(std::max(A.cx, B.cx), std::max(A.cy, B.cy));
}

Cardinal TextFlags(TAlignment AAlign, bool AWordBreak) {
  // The alignment value is the index, so the entries must keep the order of TAlignment: left,
  // right, center.
  static constexpr Cardinal kHorz[] = {gxTO_LEFT, gxTO_RIGHT, gxTO_CENTER_HORIZONTALLY};
  return kHorz[AAlign] | gxTO_CENTER_VERTICALLY | gxTO_PREVENT_LEFT_EXCEED | gxTO_PREVENT_TOP_EXCEED |
         (AWordBreak ? gxTO_WORDBREAK : 0);
}

TkxGalleryControlOptionsItemText* TextOptions(TkxCustomGalleryControl* AControl) {
  return AControl->OptionsView()->Item()->Text();
}

} // namespace

// ===================================================================================================
// Base

void TkxGalleryCustomViewInfo::Draw(TgxCanvas* ACanvas) {
  // The test uses the bounds left by the last Calculate, so layout has to run before painting.
  // Groups and items both come through here, which is how those outside the area being painted are
  // skipped.
  if (ACanvas->RectVisible(FBounds)) DrawContent(ACanvas);
}

// ===================================================================================================
// Item

void TkxGalleryItemViewInfo::Create(TkxGalleryControlItem* AItem) {
  Inherited::Create();
  FItem = AItem;
}

TkxCustomGalleryControl* TkxGalleryItemViewInfo::GetGalleryControl() {
  return FItem->GalleryControl();
}

// Places the item inside its cell without measuring any text: FCaptionSize and FDescriptionSize
// still hold what the control's CalculateItemSize last stored in them. A light change therefore
// reuses the earlier measurements and just moves the rectangles.
void TkxGalleryItemViewInfo::Calculate(TkxChangeType AType, const TRect& ACell) {
  if (AType != ctLight) ResetCache();
  TkxCustomGalleryControl* AControl = GetGalleryControl();
  FBounds = ACell;
  FState = AControl->Controller()->GetItemViewState(FItem);
  FContentBounds = gxRectContent(ACell, AControl->ContentOffsetItems()->Margin());
  // The text area goes first because CalculateGlyphArea cuts the image's room out of what
  // FTextArea leaves.
  CalculateTextArea(AControl->ViewInfo()->TextAreaSize());
  CalculateGlyphArea(AControl->ViewInfo()->ImageSize());
}

// S is the text area shared by the whole gallery, so texts line up from cell to cell. Beside the
// image its width counts and the height is that of the content; above or below the image its
// height counts and the width is that of the content.
void TkxGalleryItemViewInfo::CalculateTextArea(const TSize& S) {
  TkxGalleryControlOptionsItemText* AText = TextOptions(GetGalleryControl());
  const TRect& C = FContentBounds;
  switch (AText->Position()) {
  case posLeft:
    FTextArea = TRect(C.Left, C.Top, C.Left + S.cx, C.Bottom);
    break;
  case posRight:
    FTextArea = TRect(C.Right - S.cx, C.Top, C.Right, C.Bottom);
    break;
  case posTop:
    FTextArea = TRect(C.Left, C.Top, C.Right, C.Top + S.cy);
    break;
  case posBottom:
    FTextArea = TRect(C.Left, C.Bottom - S.cy, C.Right, C.Bottom);
    break;
  case posNone:
    FTextArea = TRect();
    break;
  }
  if (AText->Position() != posNone) {
    // From here on the item's own text height is used, not the shared one, so a short text can sit
    // at the top, center or bottom of the common area.
    const Integer AHeight = GetTextAreaSize().cy;
    switch (AText->AlignVert()) {
    case vaTop:
      FTextArea.Bottom = FTextArea.Top + AHeight;
      break;
    case vaBottom:
      FTextArea.Top = FTextArea.Bottom - AHeight;
      break;
    case vaCenter:
      // Bottom is derived from the moved Top, which keeps the height exact when the spare space is
      // odd. An area 41 high with a text 26 high moves Top by 15 / 2 = 7 and leaves 8 below.
      FTextArea.Top += (FTextArea.Height() - AHeight) / 2;
      FTextArea.Bottom = FTextArea.Top + AHeight;
      break;
    }
  }
  CalculateTextAreaContent();
}

// Splits the text area into caption and description, one under the other and both over its full
// width. With Top 10, a caption 13 high and a description 26 high, the caption spans 10 to 23 and
// the description 25 to 51.
void TkxGalleryItemViewInfo::CalculateTextAreaContent() {
  if (gxRectIsEmpty(FTextArea)) {
    FCaptionRect = FDescriptionRect = TRect();
    return;
  }
  FCaptionRect = TRect(FTextArea.Left, FTextArea.Top, FTextArea.Right, FTextArea.Top + FCaptionSize.cy);
  const Integer ATop = FCaptionRect.Bottom + GetDescriptionOffset();
  FDescriptionRect = TRect(FTextArea.Left, ATop, FTextArea.Right, ATop + FDescriptionSize.cy);
}

Integer TkxGalleryItemViewInfo::GetDescriptionOffset() {
  // The gap of 2 exists just between two texts; an item with one of them gets no stray space above
  // or below it.
  return FCaptionSize.cy > 0 && FDescriptionSize.cy > 0 ? 2 : 0;
}

// The wider text gives the width, and the heights add up with the gap: 13 + 2 + 26 = 41. It reads
// the stored sizes, so one of the two CalculateTextAreaSize methods must have run before.
TSize TkxGalleryItemViewInfo::GetTextAreaSize() {
  return TSize(std::max(FCaptionSize.cx, FDescriptionSize.cx),
               FCaptionSize.cy + GetDescriptionOffset() + FDescriptionSize.cy);
}

void TkxGalleryItemViewInfo::CalculateGlyphArea(const TSize& S) {
  // Both rectangles are cleared before the early return, since DrawItemImage decides by their
  // being empty whether to paint a frame or an image.
  FGlyphRect = FGlyphFrameRect = TRect();
  if (S.cx <= 0 || S.cy <= 0) return;
  TkxCustomGalleryControl* AControl = GetGalleryControl();
  const TRect M = AControl->ContentOffsetItems()->Margin();
  // D is how far the frame reaches out around the image. Capping it at the smallest margin keeps
  // the frame inside the cell: margins of 5 give 2, while a single margin of 1 gives 1.
  const Integer D = std::min({2, M.Left, M.Top, M.Right, M.Bottom});
  TRect R = FContentBounds;
  switch (TextOptions(AControl)->Position()) {
  case posLeft:
    // The distance from the text is D for the frame plus 4 of free space. DoCalculateItemSize
    // reserves the same 4 and at least as much for the frame, so a change here has to be made
    // there too.
    R.Left = FTextArea.Right + D + 4;
    break;
  case posRight:
    R.Right = FTextArea.Left - D - 4;
    break;
  case posTop:
    R.Top = FTextArea.Bottom + D + 4;
    break;
  case posBottom:
    R.Bottom = FTextArea.Top - D - 4;
    break;
  case posNone:
    break;
  }
  FGlyphRect = gxGetImageRect(R, S, ifmFit);
  if (AControl->ItemShowImageFrame()) FGlyphFrameRect = gxRectInflate(FGlyphRect, D);
}

// Measures for a text beside the image, where the height is what is limited. Apart from returning
// the extent, it stores both sizes in the item, and CalculateTextArea reads them later.
TSize TkxGalleryItemViewInfo::CalculateTextAreaSizeLimitedByRowCount(Integer ARowCount) {
  const bool AWordWrap = TextOptions(GetGalleryControl())->WordWrap();
  FCaptionSize =
      AWordWrap ? MeasureTextInRows(FItem->Caption(), ARowCount) : MeasureText(FItem->Caption(), 0, false);
  // With a caption present the description wraps to the caption's width, so the caption must be
  // measured first. Without one there is no width to follow, and the description is fitted into
  // ARowCount rows itself.
  FDescriptionSize = FItem->Caption().empty() ? MeasureTextInRows(FItem->Description(), ARowCount)
                                              : MeasureText(FItem->Description(), FCaptionSize.cx, true);
  return GetTextAreaSize();
}

TSize TkxGalleryItemViewInfo::CalculateTextAreaSizeLimitedByWidth(Integer AWidth) {
  // MeasureText takes a width of 0 as a request for one line. CalculateItemSize can pass 0 after
  // shrinking the text area, and raising it to 1 keeps the description wrapping.
  AWidth = std::max(AWidth, 1);
  FCaptionSize = MeasureText(FItem->Caption(), AWidth, TextOptions(GetGalleryControl())->WordWrap());
  FDescriptionSize = MeasureText(FItem->Description(), AWidth, true);
  return GetTextAreaSize();
}

void TkxGalleryItemViewInfo::DrawContent(TgxCanvas* ACanvas) {
  GetGalleryControl()->Painter()->DrawItem(ACanvas, this);
}

// ===================================================================================================
// Group

void TkxGalleryGroupViewInfo::Create(TkxGalleryControlGroup* AGroup) {
  Inherited::Create();
  FGroup = AGroup;
}

TkxCustomGalleryControl* TkxGalleryGroupViewInfo::GetGalleryControl() {
  return FGroup->GalleryControl();
}

TFont* TkxGalleryGroupViewInfo::GetFont() {
  return GetGalleryControl()->Font();
}

TRect TkxGalleryGroupViewInfo::GetCaptionTextOffsets() {
  return gxGetValueCurrentDPI(GetGalleryControl()->Painter()->GetGroupHeaderContentOffsets());
}

// A hidden or empty caption takes no height at all, not even the header's offsets. FCaptionRect is
// then empty, and DrawContent leaves the header out.
Integer TkxGalleryGroupViewInfo::GetCaptionHeight() {
  if (!FGroup->ShowCaption() || FGroup->Caption().empty()) return 0;
  const TRect AOffsets = GetCaptionTextOffsets();
  return gxTextHeight(GetFont()) + AOffsets.Top + AOffsets.Bottom;
}

void TkxGalleryGroupViewInfo::CalculateCaption() {
  FCaptionRect = TRect(FBounds.Left, FBounds.Top, FBounds.Right, FBounds.Top + GetCaptionHeight());
  FCaptionTextRect = gxRectContent(FCaptionRect, GetCaptionTextOffsets());
}

// The bottom of R is a placeholder; the real one is set at the end from the caption, the rows and
// the margins. The control reads it back to place the next group.
void TkxGalleryGroupViewInfo::Calculate(TkxChangeType AType, const TRect& R) {
  FBounds = R;
  if (!FGroup->Visible()) {
    // A hidden group collapses to zero height, so the next group starts at the same top.
    FBounds.Bottom = FBounds.Top;
    return;
  }
  CalculateCaption();
  TkxGalleryControlViewInfo* AControlInfo = GetGalleryControl()->ViewInfo();
  FColumnCount = AControlInfo->ColumnCount();
  // Rounds up, so a partly filled row counts: 11 items in 5 columns give (11 + 4) / 5 = 3, and no
  // items give 4 / 5 = 0. The column count must not be zero, so the control needs a full
  // calculation before its first light one.
  FRowCount = (FGroup->ItemCount() + FColumnCount - 1) / FColumnCount;
  const TRect AGroups = GetGalleryControl()->ContentOffsetGroups()->Margin();
  const TSize AItemSize = AControlInfo->ItemSize();
  FItemsRect = ::Bounds(FBounds.Left + AGroups.Left, FCaptionRect.Bottom + AGroups.Top,
                        FColumnCount * AItemSize.cx, FRowCount * AItemSize.cy);
  CalculateItems(AType);
  FBounds.Bottom = FItemsRect.Bottom + AGroups.Bottom;
}

void TkxGalleryGroupViewInfo::CalculateItems(TkxChangeType AType) {
  const TSize S = GetGalleryControl()->ViewInfo()->ItemSize();
  for (Integer I = 0; I < FGroup->ItemCount(); ++I) {
    TkxGalleryItemViewInfo* AInfo = FGroup->Item(I)->ViewInfo();
    // Items fill row by row: with 5 columns, item 7 lands in column 2 of row 1, both counted from
    // 0.
    const Integer AColumn = I % FColumnCount, ARow = I / FColumnCount;
    AInfo->FCellPositionInGroup = TPoint(AColumn, ARow);
    AInfo->Calculate(AType,
                     ::Bounds(FItemsRect.Left + AColumn * S.cx, FItemsRect.Top + ARow * S.cy, S.cx, S.cy));
  }
}

void TkxGalleryGroupViewInfo::DrawContent(TgxCanvas* ACanvas) {
  TkxGalleryControlPainter* APainter = GetGalleryControl()->Painter();
  // The rectangle is empty when GetCaptionHeight gave 0, so a group without a caption paints no
  // header.
  if (!gxRectIsEmpty(FCaptionRect)) {
    APainter->DrawGroupHeader(ACanvas, FCaptionRect);
    APainter->DrawGroupHeaderText(ACanvas, FCaptionTextRect, FGroup->Caption());
  }
  for (Integer I = 0; I < FGroup->ItemCount(); ++I)
    FGroup->Item(I)->ViewInfo()->Draw(ACanvas);
}

// ===================================================================================================
// Control

void TkxGalleryControlViewInfo::Create(TkxCustomGalleryControl* AGalleryControl) {
  Inherited::Create();
  FGalleryControl = AGalleryControl;
}

bool TkxGalleryControlViewInfo::AutoWidth() {
  const TkxAutoSizeMode M = FGalleryControl->AutoSizeMode();
  return M == asAutoWidth || M == asAutoSize;
}

bool TkxGalleryControlViewInfo::AutoHeight() {
  const TkxAutoSizeMode M = FGalleryControl->AutoSizeMode();
  return M == asAutoHeight || M == asAutoSize;
}

// Columns are stretched to a width given from outside. When the control takes its width from its
// content there is no such width, so the option is ignored then.
bool TkxGalleryControlViewInfo::ColumnAutoWidth() {
  return FGalleryControl->OptionsView()->ColumnAutoWidth() && !AutoWidth();
}

// The item count of the largest group. Under ColumnAutoWidth it caps the columns, as further ones
// would stay empty in each group and take width from the others.
Integer TkxGalleryControlViewInfo::MaxColumnCount() {
  Integer AResult = 0;
  TkxGalleryControlGroups* AGroups = FGalleryControl->Gallery()->Groups();
  for (Integer G = 0; G < AGroups->Count(); ++G)
    AResult = std::max(AResult, AGroups->Groups(G)->ItemCount());
  return AResult;
}

Integer TkxGalleryControlViewInfo::RowCount() {
  Integer AResult = 0;
  TkxGalleryControlGroups* AGroups = FGalleryControl->Gallery()->Groups();
  for (Integer G = 0; G < AGroups->Count(); ++G)
    AResult += AGroups->Groups(G)->ViewInfo()->RowCount();
  return AResult;
}

TRect TkxGalleryControlViewInfo::GetBorderWidths() {
  const TRect M = FGalleryControl->ContentOffset()->Margin();
  const Integer B = FGalleryControl->BorderSize();
  return TRect(M.Left + B, M.Top + B, M.Right + B, M.Bottom + B);
}

void TkxGalleryControlViewInfo::Calculate(TkxChangeType AType, const TRect& ABounds) {
  FBounds = ABounds;
  // The item size comes before the column count, which is divided out of it. A light change, such
  // as a new scroll position, keeps both and just places the groups again.
  if (AType != ctLight) {
    CalculateItemSize();
    CalculateColumnCount();
  }
  CalculateContentBounds(AType);
}

TSize TkxGalleryControlViewInfo::CalculateMaxItemImageSize() {
  const TSize AOption = FGalleryControl->ItemImageSize()->Size();
  // A size set in the options is taken whole as soon as one side is not zero; otherwise the
  // largest image of the gallery decides.
  if (AOption.cx != 0 || AOption.cy != 0) return AOption;
  TSize AResult(0, 0);
  TkxGalleryControlItemList AItems;
  FGalleryControl->Gallery()->GetAllItems(AItems);
  for (TkxGalleryControlItem* AItem : AItems)
    AResult =
        SizeMax(AResult, AItem->HasGlyph() ? TSize(AItem->Glyph()->Width(), AItem->Glyph()->Height())
                                           : kxGetImageSize(nullptr, AItem->Images(), AItem->ImageIndex()));
  return AResult;
}

// The number of text rows that fit beside the image: 48 high with a 13 high font gives 3. There is
// at least one row even without an image, and the inner maximum avoids a division by zero.
Integer TkxGalleryControlViewInfo::GetTextAreaMaxRowCount(const TSize& AImageSize) {
  return std::max(1, AImageSize.cy / std::max(1, gxTextHeight(FGalleryControl->Font())));
}

Integer TkxGalleryControlViewInfo::GetTextAreaMaxWidth(const TSize& AImageSize) {
  // Three wide letters are the least width, so texts above or below a small or absent image are
  // not squeezed into a sliver.
  return std::max(AImageSize.cx, 3 * gxTextWidth(FGalleryControl->Font(), u"W"));
}

TSize TkxGalleryControlViewInfo::CalculateMaxItemTextAreaSizeLimitedByRowCount(Integer ARowCount) {
  // The items measure on the screen canvas, so it must carry the gallery's font before the loop
  // starts.
  gxScreenCanvas()->Font()->Assign(FGalleryControl->Font());
  TSize AResult(0, 0);
  TkxGalleryControlItemList AItems;
  FGalleryControl->Gallery()->GetAllItems(AItems);
  for (TkxGalleryControlItem* AItem : AItems)
    AResult = SizeMax(AResult, AItem->ViewInfo()->CalculateTextAreaSizeLimitedByRowCount(ARowCount));
  return AResult;
}

TSize TkxGalleryControlViewInfo::CalculateMaxItemTextAreaSizeLimitedByWidth(Integer AWidth) {
  gxScreenCanvas()->Font()->Assign(FGalleryControl->Font());
  TSize AResult(0, 0);
  TkxGalleryControlItemList AItems;
  FGalleryControl->Gallery()->GetAllItems(AItems);
  for (TkxGalleryControlItem* AItem : AItems)
    AResult = SizeMax(AResult, AItem->ViewInfo()->CalculateTextAreaSizeLimitedByWidth(AWidth));
  return AResult;
}

// The image limits the text along the side they share: its height gives the rows for a text at the
// left or right, its width the wrapping for a text above or below.
TSize TkxGalleryControlViewInfo::CalculateMaxItemTextAreaSize(const TSize& AImageSize) {
  switch (TextOptions(FGalleryControl)->Position()) {
  case posLeft:
  case posRight:
    return CalculateMaxItemTextAreaSizeLimitedByRowCount(GetTextAreaMaxRowCount(AImageSize));
  case posTop:
  case posBottom:
    return CalculateMaxItemTextAreaSizeLimitedByWidth(GetTextAreaMaxWidth(AImageSize));
  case posNone:
    break;
  }
  return TSize(0, 0);
}

// The image size is settled first because the limits for the text derive from it. The text may be
// measured twice, and the last pass leaves in each item the sizes its layout uses.
void TkxGalleryControlViewInfo::CalculateItemSize() {
  FImageSize = CalculateMaxItemImageSize();
  FTextAreaSize = CalculateMaxItemTextAreaSize(FImageSize);
  // An axis with neither image nor text would shrink to the margins, so 16 stands in. Width and
  // height are checked separately.
  if (FImageSize.cx == 0 && FTextAreaSize.cx == 0) FImageSize.cx = 16;
  if (FImageSize.cy == 0 && FTextAreaSize.cy == 0) FImageSize.cy = 16;
  const TgxPosition APosition = TextOptions(FGalleryControl)->Position();
  if (ColumnAutoWidth()) {
    // A provisional size is needed to count columns; the width left over is then shared among
    // them. With 500 available and items 90 wide there are 5 columns and (500 - 450) / 5 = 10
    // extra each. A fixed column count that does not fit makes the spread negative: (400 - 450) /
    // 5 = -10.
    FItemSize = DoCalculateItemSize();
    CalculateColumnCount();
    const Integer ASpread = (GetAvailableGroupsAreaWidth() - FItemSize.cx * FColumnCount) / FColumnCount;
    Integer& AWidth = APosition == posNone ? FImageSize.cx : FTextAreaSize.cx;
    AWidth = std::max(0, AWidth + ASpread);
  }
  // A changed width breaks the lines differently, so the height is measured again at the final
  // width. The measured width is dropped, as the area keeps the one just computed.
  if (APosition != posNone)
    FTextAreaSize.cy = CalculateMaxItemTextAreaSizeLimitedByWidth(FTextAreaSize.cx).cy;
  FItemSize = DoCalculateItemSize();
}

// Adds margins, text, image and the gap along the axis on which text and image follow each other,
// and takes the larger of the two on the other. With margins of 5, a text of 60 by 26 at the left
// and an image of 32 by 32, the item is 2 + 10 + 60 + 32 + 4 = 108 wide and 10 + 32 = 42 high.
TSize TkxGalleryControlViewInfo::DoCalculateItemSize() {
  const TRect M = FGalleryControl->ContentOffsetItems()->Margin();
  const TSize &I = FImageSize, &T = FTextAreaSize;
  switch (TextOptions(FGalleryControl)->Position()) {
  case posLeft:
  case posRight:
    return TSize(std::min({M.Left, M.Right, 2}) + M.Left + M.Right + T.cx + I.cx + 4,
                 M.Top + M.Bottom + std::max(T.cy, I.cy));
  case posTop:
  case posBottom:
    return TSize(M.Left + M.Right + std::max(T.cx, I.cx),
                 std::min({M.Top, M.Bottom, 2}) + M.Top + M.Bottom + T.cy + I.cy + 4);
  case posNone:
    break;
  }
  return TSize(M.Left + M.Right + I.cx, M.Top + M.Bottom + I.cy);
}

Integer TkxGalleryControlViewInfo::GetAvailableGroupsAreaWidth() {
  const TRect ABorders = GetBorderWidths();
  const TRect AGroups = FGalleryControl->ContentOffsetGroups()->Margin();
  Integer AResult = FGalleryControl->Width() - ABorders.Left - ABorders.Right - AGroups.Left - AGroups.Right;
  // Without ColumnAutoWidth the scroll bar's width is set aside even while the bar is hidden, so
  // its appearing does not change the column count. Stretched columns give the width up just while
  // the bar is visible. A control that grows to its full height reserves nothing.
  if (!AutoHeight() && (!ColumnAutoWidth() || FGalleryControl->VScrollBarVisible()))
    AResult -= GetSystemMetrics(SM_CXVSCROLL);
  return AResult;
}

void TkxGalleryControlViewInfo::CalculateColumnCount() {
  // A count set by the user wins unchanged. Otherwise it is 5 when the control sizes its own
  // width, or as many items as fit: 500 / 90 gives 5. The result is not zero on either path, which
  // the groups' row arithmetic depends on.
  FColumnCount = FGalleryControl->ColumnCount();
  if (FColumnCount != 0) return;
  FColumnCount = AutoWidth() ? 5 : GetAvailableGroupsAreaWidth() / std::max(1, FItemSize.cx);
  if (ColumnAutoWidth()) FColumnCount = std::min(FColumnCount, MaxColumnCount());
  FColumnCount = std::max(FColumnCount, 1);
}

void TkxGalleryControlViewInfo::CalculateContentBounds(TkxChangeType AType) {
  TkxGalleryControlGroups* AGroups = FGalleryControl->Gallery()->Groups();
  if (!FGalleryControl->HandleAllocated() || AGroups->Count() == 0) {
    FContentBounds = TRect();
    return;
  }
  const TRect AOffset = FGalleryControl->ContentOffset()->Margin();
  const TRect AGroupOffsets = FGalleryControl->ContentOffsetGroups()->Margin();
  // Stretched columns let the groups span the whole control, while otherwise they are as wide as
  // their columns and margins.
  const Integer AWidth = ColumnAutoWidth()
                             ? FBounds.Width() - AOffset.Left - AOffset.Right
                             : AGroupOffsets.Left + AGroupOffsets.Right + FColumnCount * FItemSize.cx;
  // The scroll position is subtracted here, so the group and item rectangles are already scrolled
  // and painting needs no further offset.
  const Integer ALeft = FBounds.Left + AOffset.Left - FGalleryControl->LeftPos();
  const Integer ATop = FBounds.Top + AOffset.Top - FGalleryControl->TopPos();
  Integer ARunningTop = ATop;
  for (Integer G = 0; G < AGroups->Count(); ++G) {
    TkxGalleryGroupViewInfo* AInfo = AGroups->Groups(G)->ViewInfo();
    // Groups are stacked: 32000 is a provisional bottom that the group replaces, and its real
    // bottom becomes the next group's top.
    AInfo->Calculate(AType, TRect(ALeft, ARunningTop, ALeft + AWidth, 32000));
    ARunningTop = AInfo->Bounds().Bottom;
  }
  FContentBounds = TRect(ALeft, ATop, ALeft + AWidth, ARunningTop);
}

void TkxGalleryControlViewInfo::DrawContent(TgxCanvas* ACanvas) {
  FGalleryControl->Painter()->DrawBackground(ACanvas, FBounds);
  TkxGalleryControlGroups* AGroups = FGalleryControl->Gallery()->Groups();
  for (Integer G = 0; G < AGroups->Count(); ++G)
    if (TkxGalleryControlGroup* AGroup = AGroups->Groups(G); AGroup->Visible())
      AGroup->ViewInfo()->Draw(ACanvas);
}

// ===================================================================================================
// Painter

TgxCustomLookAndFeelPainter* TkxGalleryControlPainter::LookAndFeelPainter() const {
  return GalleryControl()->LookAndFeelPainter();
}

bool TkxGalleryControlPainter::DrawItemSelectionFirst() {
  return LookAndFeelPainter()->DrawGalleryItemSelectionFirst();
}

TColor TkxGalleryControlPainter::GetGroupCaptionTextColor() {
  return LookAndFeelPainter()->GetGalleryGroupTextColor();
}

TColor TkxGalleryControlPainter::GetItemCaptionTextColor(const TkxGalleryItemViewState& AState) {
  return LookAndFeelPainter()->GetGalleryItemCaptionTextColor(AState);
}

TColor TkxGalleryControlPainter::GetItemDescriptionTextColor(const TkxGalleryItemViewState& AState) {
  return LookAndFeelPainter()->GetGalleryItemDescriptionTextColor(AState);
}

void TkxGalleryControlPainter::DrawBackground(TgxCanvas* ACanvas, const TRect& R) {
  LookAndFeelPainter()->DrawGalleryBackground(ACanvas, R);
}

void TkxGalleryControlPainter::DrawGroupHeader(TgxCanvas* ACanvas, const TRect& R) {
  LookAndFeelPainter()->DrawGalleryGroupHeader(ACanvas, R);
}

void TkxGalleryControlPainter::DrawGroupHeaderText(TgxCanvas* ACanvas, const TRect& R, const String& AText) {
  ACanvas->SaveState();
  // Restoring through Finally also covers an exception, so the bold style does not leak into the
  // item texts painted afterwards.
  auto Restore = Finally([&] { ACanvas->RestoreState(); });
  TFont* AFont = ACanvas->Font();
  TFontStyles AStyle = AFont->Style();
  AStyle.Include(fsBold);
  AFont->SetStyle(AStyle);
  // The text routine takes a rectangle it may modify, so it gets a copy.
  TRect ATextRect = R;
  gxDrawText(ACanvas->Handle(), AText, ATextRect,
             DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX, -1,
             GetGroupCaptionTextColor());
}

TRect TkxGalleryControlPainter::GetGroupHeaderContentOffsets() {
  return LookAndFeelPainter()->GetGalleryGroupHeaderContentOffsets();
}

// The look-and-feel decides whether the selection lies under or over the image; the text comes
// last and stays readable in both cases.
void TkxGalleryControlPainter::DrawItem(TgxCanvas* ACanvas, TkxGalleryItemViewInfo* AViewInfo) {
  const bool ASelectionFirst = DrawItemSelectionFirst();
  if (ASelectionFirst) DrawItemSelection(ACanvas, AViewInfo);
  DrawItemImage(ACanvas, AViewInfo);
  if (!ASelectionFirst) DrawItemSelection(ACanvas, AViewInfo);
  DrawItemText(ACanvas, AViewInfo);
}

void TkxGalleryControlPainter::DrawItemImage(TgxCanvas* ACanvas, TkxGalleryItemViewInfo* AViewInfo) {
  if (!gxRectIsEmpty(AViewInfo->GlyphFrameRect()))
    LookAndFeelPainter()->DrawGalleryItemImageFrame(ACanvas, AViewInfo->GlyphFrameRect());
  TkxGalleryControlItem* AItem = AViewInfo->Item();
  if (gxRectIsEmpty(AViewInfo->GlyphRect())) return;
  // An item's own glyph takes precedence over its image list, the same choice
  // CalculateMaxItemImageSize makes when measuring.
  if (AItem->HasGlyph())
    AItem->Glyph()->StretchDraw(ACanvas->Handle(), AViewInfo->GlyphRect(), 255);
  else if (IsImageAssigned(AItem->Images(), AItem->ImageIndex()))
    gxDrawImage(ACanvas, AViewInfo->GlyphRect(), nullptr, AItem->Images(), AItem->ImageIndex(), ifmStretch,
                AItem->Enabled() ? idmNormal : idmDisabled);
}

void TkxGalleryControlPainter::DrawItemSelection(TgxCanvas* ACanvas, TkxGalleryItemViewInfo* AViewInfo) {
  LookAndFeelPainter()->DrawGalleryItemSelection(ACanvas, AViewInfo->Bounds(), AViewInfo->State());
}

void TkxGalleryControlPainter::DrawItemText(TgxCanvas* ACanvas, TkxGalleryItemViewInfo* AViewInfo) {
  TkxGalleryControlOptionsItemText* AText = TextOptions(GalleryControl());
  if (AText->Position() == posNone) return;
  TkxGalleryControlItem* AItem = AViewInfo->Item();
  TRect R = AViewInfo->CaptionRect();
  // The wrapping flags must match the measuring: the caption follows the WordWrap option, while
  // the description below wraps regardless of it.
  gxTextOut(ACanvas->Canvas(), AItem->Caption(), R, TextFlags(AText->AlignHorz(), AText->WordWrap()), nullptr,
            0, 0, 0, GetItemCaptionTextColor(AViewInfo->State()));
  R = AViewInfo->DescriptionRect();
  gxTextOut(ACanvas->Canvas(), AItem->Description(), R, TextFlags(AText->AlignHorz(), true), nullptr, 0, 0, 0,
            GetItemDescriptionTextColor(AViewInfo->State()));
}
