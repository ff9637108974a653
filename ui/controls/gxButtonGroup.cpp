// The button group.
#include "ui/controls/gxButtonGroup.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxThemeManager.h"

// ---------------------------------------------------------------------------------------------------
// Items

void TgxButtonGroupItem::Create(TCollection* Collection) {
  // The update bracket opens before the item joins the collection and closes after the copAdd
  // notice, so the collection's own general update comes last. By then a group has already
  // inserted the one new button, and the counts agree.
  if (Collection) Collection->BeginUpdate();
  auto AEnd = Finally([Collection] {
    if (Collection) Collection->EndUpdate();
  });
  Inherited::Create(Collection);
  // Set before the notice, because a listening group reads Enabled while DoChanged runs.
  FEnabled = true;
  DoChanged(copAdd);
}

// Works from locals once the inherited Destroy has run, since the item is then no longer part of
// the collection. The delete notice therefore carries the old index and no item pointer.
void TgxButtonGroupItem::Destroy() {
  TCollection* ACollection = Collection();
  // The index has to be read now, while the item still has a place in the collection. A value of
  // -1 marks a collection that is itself going away and suppresses the notice below.
  const Integer AIndex = IsCollectionDestroying() ? -1 : Index();
  if (!ACollection) {
    Inherited::Destroy();
    return;
  }
  ACollection->BeginUpdate();
  auto* AItems = dynamic_cast<TgxButtonGroupItems*>(ACollection);
  Inherited::Destroy();
  // Sent after the item has left, so that the listener's item count is already the reduced one.
  if (AItems && AIndex >= 0) AItems->InternalNotify(nullptr, AIndex, copDelete);
  ACollection->EndUpdate();
}

bool TgxButtonGroupItem::IsCollectionDestroying() const {
  auto* AItems = dynamic_cast<TgxButtonGroupItems*>(Collection());
  return AItems && AItems->IsDestroying();
}

void TgxButtonGroupItem::DoChanged(TgxCollectionOperation AOperation, Integer AIndex) {
  // The cast gives null for an item without a collection or in another kind of collection, and the
  // change then passes silently.
  if (auto* AItems = dynamic_cast<TgxButtonGroupItems*>(Collection()))
    AItems->InternalNotify(AIndex == -1 ? this : nullptr, AIndex, AOperation);
}

void TgxButtonGroupItem::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  DoChanged(copChanged);
}

void TgxButtonGroupItem::Assign(TPersistent* Source) {
  // Goes through the setter, so a copied value that differs is announced like any other change.
  if (auto* A = dynamic_cast<TgxButtonGroupItem*>(Source)) SetEnabled(A->Enabled());
  Inherited::Assign(Source);
}

void TgxButtonGroupItem::PublishProperties(TPropertyTable& T) {
  using C = TgxButtonGroupItem;
  // The declared default has to agree with the value Create sets.
  T.Bool(u"Enabled", &C::Enabled, &C::SetEnabled).Default(true);
}

// Null when the owner is not a button group's properties; both callers in this class test for
// that.
TgxCustomButtonGroupProperties* TgxButtonGroupItems::Properties() const {
  return dynamic_cast<TgxCustomButtonGroupProperties*>(GetOwner());
}

// Publishes which item changed, calls the owner's Changed, and withdraws the information again.
// TgxCustomButtonGroup::SetButtonCount reads it during that call to insert or remove just one
// button.
void TgxButtonGroupItems::InternalNotify(TgxButtonGroupItem* AItem, Integer AIndex,
                                         TgxCollectionOperation AOperation) {
  TgxCustomButtonGroupProperties* AProperties = Properties();
  // While changes are locked the notice is dropped, not queued. A later general Changed then makes
  // the group compare plain counts.
  if (!AProperties || AProperties->ChangedLocked() || IsDestroying()) return;
  // A deleted item comes as null with its former index; for an added or changed item the index is
  // asked from the item itself.
  FChangedItemIndex = AItem ? AItem->Index() : AIndex;
  FChangedItemOperation = AOperation;
  FItemChanged = true;
  // Only the flag is reset, even if Changed throws. Index and operation keep their last values, so
  // they mean something only while ItemChanged is true.
  auto AEnd = Finally([this] { FItemChanged = false; });
  AProperties->Changed();
}

// A null AItem stands for a change of the collection as a whole. A single item is reported as
// copChanged with its index; otherwise the owner gets a plain Changed without item details.
void TgxButtonGroupItems::Update(TCollectionItem* AItem) {
  if (IsDestroying()) return;
  TgxCustomButtonGroupProperties* AProperties = Properties();
  if (!AProperties) return;
  if (!AProperties->ChangedLocked() && AItem) {
    InternalNotify(static_cast<TgxButtonGroupItem*>(AItem), -1, copChanged);
    Inherited::Update(AItem);
    return;
  }
  Inherited::Update(AItem);
  AProperties->Changed();
}

// ---------------------------------------------------------------------------------------------------
// Properties

void TgxCustomButtonGroupProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FColumns = 1;
  // CreateItems is virtual, so a descendant can supply its own collection class. GetColumnCount
  // and the other methods here use FItems without a null test and rely on this line.
  FItems = CreateItems();
}

void TgxCustomButtonGroupProperties::Destroy() {
  if (FItems) {
    // Deliberately has no matching EndUpdate: the collection is freed inside the update, so
    // removing its items one after another does not set off updates on properties that are being
    // torn down.
    FItems->BeginUpdate();
    FreeAndNil(FItems);
  }
  Inherited::Destroy();
}

TgxButtonGroupItems* TgxCustomButtonGroupProperties::CreateItems() {
  return New<TgxButtonGroupItems>(static_cast<TPersistent*>(this), TgxButtonGroupItem::StaticClass());
}

// Rounds up twice: first the rows that the requested columns need, then the columns needed for
// that many rows. With 5 items and Columns 4, the rows are (5 + 3) / 4 = 2 and the result is (5 +
// 1) / 2 = 3. With no items the result is 0, so callers that divide by it raise it to 1.
Integer TgxCustomButtonGroupProperties::GetColumnCount() {
  const Integer N = FItems->Count();
  Integer C = std::min(FColumns, N);
  if (N == 0) return C;
  if (C <= 0) C = 1;
  const Integer ARows = (N + C - 1) / C;
  return (N + ARows - 1) / ARows;
}

// Rounds up, so columns fill from the left and the last may be shorter: 5 items in 3 columns give
// (5 + 2) / 3 = 2, filled as 2, 2 and 1. Returns 0 without items, which callers must raise to 1
// before dividing.
Integer TgxCustomButtonGroupProperties::GetButtonsPerColumn() {
  const Integer AColumns = std::max(GetColumnCount(), 1);
  return (FItems->Count() + AColumns - 1) / AColumns;
}

void TgxCustomButtonGroupProperties::SetColumns(Integer Value) {
  // Clamped before the comparison, so setting 0 when the value is already 1 causes no change
  // notice.
  Value = std::max(Value, 1);
  if (FColumns == Value) return;
  FColumns = Value;
  Changed();
}

void TgxCustomButtonGroupProperties::SetShowEndEllipsis(bool Value) {
  if (FShowEndEllipsis == Value) return;
  FShowEndEllipsis = Value;
  Changed();
}

void TgxCustomButtonGroupProperties::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  Changed();
}

TgxEditSpecialFeatures TgxCustomButtonGroupProperties::GetSpecialFeatures() {
  TgxEditSpecialFeatures AFeatures = Inherited::GetSpecialFeatures();
  AFeatures.Include(esfNoContentPart);
  return AFeatures;
}

TgxEditSupportedOperations TgxCustomButtonGroupProperties::GetSupportedOperations() {
  TgxEditSupportedOperations AOperations{esoAlwaysHotTrack, esoAutoHeight, esoEditing,      esoFiltering,
                                         esoShowingCaption, esoSorting,    esoTransparency, esoNeedHandle};
  // Hot tracking is offered only when there is a button to track.
  if (FItems->Count() > 0) AOperations.Include(esoHotTrack);
  return AOperations;
}

void TgxCustomButtonGroupProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  Inherited::DoAssign(AProperties);
  auto* A = dynamic_cast<TgxCustomButtonGroupProperties*>(AProperties);
  // Properties of another kind supply only what the inherited copy takes from them.
  if (!A) return;
  SetColumns(A->Columns());
  // Copies the contents into this object's own collection; the two property objects never share
  // one.
  FItems->Assign(A->Items());
  SetShowEndEllipsis(A->ShowEndEllipsis());
  SetWordWrap(A->WordWrap());
}

// ---------------------------------------------------------------------------------------------------
// View infos

TRect TgxGroupBoxButtonViewInfo::GetGlyphRect(const TSize& AGlyphSize, Integer AAlignment, bool) {
  // Halves the spare height: in a button 20 high with Top 10, a glyph 13 high starts at 10 + 7 / 2
  // = 13. A glyph taller than the button sticks out at both ends.
  const Integer ATop = Bounds.Top + (Bounds.Height() - AGlyphSize.cy) / 2;
  const Integer ALeft = AAlignment == 1 ? Bounds.Left : Bounds.Right - AGlyphSize.cx;
  // The qualifier is needed because the member Bounds hides the global function of that name,
  // which takes a width and a height instead of a right and bottom edge.
  return ::Bounds(ALeft, ATop, AGlyphSize.cx, AGlyphSize.cy);
}

// SetGroupButtonCount creates its objects from this class, so an override has to return a
// descendant of TgxGroupBoxButtonViewInfo.
TClass TgxButtonGroupViewInfo::GetButtonViewInfoClass() {
  return TgxButtonGroupButtonViewInfo::StaticClass();
}

void TgxButtonGroupViewInfo::Destroy() {
  // GroupButtons holds owning raw pointers; clearing the vector alone would not free the objects.
  SetGroupButtonCount(0);
  Inherited::Destroy();
}

// Grows and shrinks at the end only. Objects that stay are reused from one calculation to the
// next, so what hangs on them, such as the fading helper, survives a recalculation.
void TgxButtonGroupViewInfo::SetGroupButtonCount(Integer ACount) {
  ACount = std::max(ACount, 0);
  while (GroupButtonCount() > ACount) {
    GroupButtons.back()->Free();
    GroupButtons.pop_back();
  }
  while (GroupButtonCount() < ACount) {
    auto* AButton = NewOf<TgxGroupBoxButtonViewInfo>(GetButtonViewInfoClass());
    AButton->EditViewInfo = this;
    GroupButtons.push_back(AButton);
  }
}

void TgxButtonGroupViewInfo::InternalPaint(TgxCanvas* ACanvas) {
  // The inherited painting goes first, because it would otherwise cover the buttons.
  Inherited::InternalPaint(ACanvas);
  // Goes on only for a cell without an active editor or for a paint copy. In the other cases the
  // child windows show the buttons.
  if (!(IsInplace && !Edit()) && !IsDBEditPaintCopyDrawing) return;
  for (Integer I = 0; I < GroupButtonCount(); ++I) {
    if (Button(I)->VisibleBounds.IsEmpty()) continue;
    // Each button gets its own clip region, so a long caption cannot run into the next column. The
    // region is restored at the end of each pass of the loop.
    ACanvas->SaveClipRegion();
    auto ARestore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
    ACanvas->IntersectClipRect(Button(I)->VisibleBounds);
    DrawEditButton(ACanvas, I);
  }
}

void TgxButtonGroupViewInfo::DrawEditButton(TgxCanvas* ACanvas, Integer AButtonVisibleIndex) {
  TgxGroupBoxButtonViewInfo* AButton = Button(AButtonVisibleIndex);
  const TRect AGlyph = AButton->GetGlyphRect(GetGlyphSize(), Alignment, IsDBEditPaintCopyDrawing);
  // The background is filled around the glyph, not beneath it, so the glyph drawing has to cover
  // its own rectangle. A paint copy or a transparent button keeps what is already on the canvas.
  if (!IsDBEditPaintCopyDrawing && !IsButtonGlypthTransparent(AButton)) {
    ACanvas->SaveClipRegion();
    ACanvas->ExcludeClipRect(AGlyph);
    ACanvas->FillRect(AButton->Bounds, BackgroundColor());
    ACanvas->RestoreClipRegion();
  }
  // A running fade draws its frame in place of the glyph. If there is no helper, or DrawImage
  // returns false, the normal glyph is drawn.
  if (!AButton->FadingHelper || !AButton->FadingHelper->DrawImage(ACanvas->Handle(), AGlyph))
    DrawButtonGlyph(ACanvas, AButton, AGlyph);
  DrawButtonCaption(ACanvas, AButton, AGlyph);
}

// ---------------------------------------------------------------------------------------------------
// View data

bool TgxButtonGroupViewData::IsButtonNativeStyle(TgxLookAndFeel* ALookAndFeel) {
  return ALookAndFeel && ALookAndFeel->NativeStyle() && AreVisualStylesAvailable(totButton);
}

Integer TgxButtonGroupViewData::GetDrawTextFlags() {
  TgxCustomButtonGroupProperties* AProperties = Properties();
  // Wrapping needs both WordWrap and the auto height option, and it wins over the ellipsis. With
  // WordWrap on but no auto height, the caption stays on a single line.
  if (PaintOptions.Contains(epoAutoHeight) && AProperties->WordWrap())
    return gxtfLeft | gxtfVCenter | gxtfNoClip | gxtfShowPrefix | gxtfWordBreak;
  if (AProperties->ShowEndEllipsis())
    return gxtfLeft | gxtfVCenter | gxtfSingleLine | gxtfShowPrefix | gxtfEndEllipsis;
  return gxtfLeft | gxtfVCenter | gxtfSingleLine | gxtfShowPrefix;
}

// The base has no corrections and a zero button size. An override has to cope with a null canvas,
// since CalculateButtonPositions passes one.
void TgxButtonGroupViewData::GetEditMetrics(bool, TgxCanvas*, TgxEditMetrics& AMetrics) {
  AMetrics = TgxEditMetrics();
}

void TgxButtonGroupViewData::Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                       TgxMouseButton Button, TShiftState Shift,
                                       TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  Inherited::Calculate(ACanvas, ABounds, P, Button, Shift, AViewInfo, AIsMouseEvent);
  auto* AInfo = static_cast<TgxButtonGroupViewInfo*>(AViewInfo);
  // Kept in the view info because the painting code works from that object and not from the view
  // data.
  AInfo->DrawTextFlags = static_cast<Cardinal>(GetDrawTextFlags());
  AInfo->CaptionExtent = GetCaptionRectExtent();
}

void TgxButtonGroupViewData::CalculateButtonsViewInfo(TgxCanvas* ACanvas, const TRect& ABounds,
                                                      const TPoint& P, TgxMouseButton Button,
                                                      TShiftState Shift, TgxCustomEditViewInfo* AViewInfo,
                                                      bool AIsMouseEvent) {
  // The group box's caption and frame come first: the buttons go in the client area they leave.
  Inherited::CalculateButtonsViewInfo(ACanvas, ABounds, P, Button, Shift, AViewInfo, AIsMouseEvent);
  auto* AInfo = static_cast<TgxButtonGroupViewInfo*>(AViewInfo);
  const Integer ACount = Properties()->Items()->Count();
  // From here on there is one button object per item, which lets the code below use the same index
  // for both.
  AInfo->SetGroupButtonCount(ACount);
  if (ACount == 0) return;
  // Has to run before CalculateButtonPositions, which reads the Column and Row assigned here.
  CalculateButtonViewInfos(AInfo);
  CalculateButtonPositions(ACanvas, AInfo);
  // Cleared on each calculation; the loop then sets one of the two if the mouse point lies on an
  // enabled button.
  AInfo->PressedButton = -1;
  AInfo->SelectedButton = -1;
  const bool ANative = IsButtonNativeStyle(Style()->LookAndFeel());
  const TgxEditButtonTransparency ATransparency =
      static_cast<TgxCustomEditStyle*>(Style())->ButtonTransparency();
  for (Integer I = 0; I < ACount; ++I) {
    TgxGroupBoxButtonViewInfo* AButton = AInfo->Button(I);
    AButton->ButtonIndex = I;
    AButton->ButtonVisibleIndex = I;
    AButton->NativeStyle = ANative;
    // With ebtInactive the button is transparent only as long as the editor is not selected.
    AButton->Transparent = ATransparency == ebtAlways || (ATransparency == ebtInactive && !IsSelected);
    AButton->BackgroundColor = AInfo->BackgroundColor();
    // Disabled is tested first, so neither an item nor a group that is disabled shows a hot or
    // pressed state.
    if (!AButton->Enabled || !Enabled)
      AButton->State = ebsDisabled;
    else if (!IsDesigning && gxRectPtIn(AButton->Bounds, P)) {
      const bool APressed = Shift.Contains(ssLeft);
      AButton->State = APressed ? ebsPressed : ebsSelected;
      if (APressed)
        AInfo->PressedButton = I;
      else
        AInfo->SelectedButton = I;
    } else
      AButton->State = ebsNormal;
    // Comes last because an override can then rely on the State and NativeStyle just set.
    CalculateButtonNativePart(AButton);
  }
}

void TgxButtonGroupViewData::CalculateButtonViewInfos(TgxCustomEditViewInfo* AViewInfo) {
  auto* AInfo = static_cast<TgxButtonGroupViewInfo*>(AViewInfo);
  TgxCustomButtonGroupProperties* AProperties = Properties();
  TgxEditButtonStyle AStyle;
  // In a cell the button style follows the look and feel, elsewhere the group's border style.
  // Kinds not listed end up as bts3D in both cases.
  if (IsInplace()) {
    switch (Style()->LookAndFeel()->Kind()) {
    case lfFlat:
      AStyle = btsFlat;
      break;
    case lfUltraFlat:
      AStyle = btsUltraFlat;
      break;
    case lfOffice11:
      AStyle = btsOffice11;
      break;
    default:
      AStyle = bts3D;
      break;
    }
  } else {
    switch (Style()->BorderStyle()) {
    case ebsUltraFlat:
      AStyle = btsUltraFlat;
      break;
    case ebsOffice11:
      AStyle = btsOffice11;
      break;
    case ebsSingle:
    case ebsThick:
    case ebsFlat:
      AStyle = btsFlat;
      break;
    default:
      AStyle = bts3D;
      break;
    }
  }
  const Integer APerColumn = std::max(AProperties->GetButtonsPerColumn(), 1);
  for (Integer I = 0; I < AInfo->GroupButtonCount(); ++I) {
    TgxGroupBoxButtonViewInfo* AButton = AInfo->Button(I);
    TgxButtonGroupItem* AItem = AProperties->Items()->Items(I);
    AButton->HasBackground = AInfo->HasBackground;
    AButton->Style = AStyle;
    AButton->Caption = AItem->Caption();
    AButton->Enabled = AItem->Enabled();
    // Outside a cell a disabled button keeps the normal text colour here; only in a cell is it
    // greyed at this point.
    if (!IsInplace())
      AButton->TextColor = AInfo->TextColor;
    else
      AButton->TextColor = AButton->Enabled ? AInfo->TextColor : clGrayText;
    // Fills column by column: with 2 buttons per column, index 3 lands in column 3 / 2 = 1, row 3
    // % 2 = 1. DoEditKeyDown uses the same arithmetic, so the two must change together.
    AButton->Column = I / APerColumn;
    AButton->Row = I % APerColumn;
  }
}

void TgxButtonGroupViewData::CalculateButtonPositions(TgxCanvas*, TgxCustomEditViewInfo* AViewInfo) {
  auto* AInfo = static_cast<TgxButtonGroupViewInfo*>(AViewInfo);
  TgxCustomButtonGroupProperties* AProperties = Properties();
  TgxEditMetrics M;
  GetEditMetrics(false, nullptr, M);
  const TRect E = GetClientExtent(nullptr, AViewInfo);
  const TRect B = AInfo->Bounds;
  const Integer C = std::max(AProperties->GetColumnCount(), 1);
  const Integer P = std::max(AProperties->GetButtonsPerColumn(), 1);
  // Shares what is left after the frame and the gaps: 200 wide, 5 of frame on each side, 3 columns
  // and no corrections give 190 / 3 = 63. The odd pixel stays unused at the right.
  const Integer AColumnWidth =
      (B.Width() + M.ClientWidthCorrection - E.Left - E.Right - (C - 1) * M.ColumnOffset) / C;
  const Integer AHeight = B.Height() - E.Top - E.Bottom;
  const Integer ARowHeight = AHeight / P;
  // Pixels that do not divide evenly among the rows are split above and below: a height of 80 with
  // 3 rows gives rows of 26, and the first starts 2 / 2 = 1 pixel lower.
  const Integer AFirstRow = B.Top + E.Top + (AHeight % P) / 2;
  for (Integer I = 0; I < AInfo->GroupButtonCount(); ++I) {
    TgxGroupBoxButtonViewInfo* AButton = AInfo->Button(I);
    const Integer ALeft =
        B.Left + E.Left + (AColumnWidth + M.ColumnOffset) * AButton->Column + M.ClientLeftBoundCorrection;
    AButton->Bounds = Bounds(ALeft, AFirstRow + ARowHeight * AButton->Row, AColumnWidth, ARowHeight);
    // Nothing is cut off here. InternalPaint clips to this rectangle and skips the button if it is
    // empty.
    AButton->VisibleBounds = AButton->Bounds;
  }
}

TSize TgxButtonGroupViewData::InternalGetEditConstantPartSize(
    TgxCanvas* ACanvas, bool AIsInplace, const TgxEditSizeProperties& AEditSizeProperties,
    TSize& AMinContentSize, TgxCustomEditViewInfo* AViewInfo) {
  AMinContentSize = TSize(0, 0);
  // Measuring has to work without a canvas from the caller, so the screen canvas stands in.
  TgxCanvas* C = ACanvas ? ACanvas : gxScreenCanvas();
  C->Font()->Assign(Style()->GetVisibleFont());
  const bool AWidthGiven = AEditSizeProperties.Width > 0;
  TgxEditMetrics M;
  GetEditMetrics(AWidthGiven, C, M);
  const Integer ACorrection = GetEditContentSizeCorrection().cy;
  // A row never gets lower than a line of text or the button.
  const Integer AMinRowHeight = std::max(C->TextHeight(u"Zg") + ACorrection, M.ButtonSize.cy);
  TgxCustomButtonGroupProperties* AProperties = Properties();
  const Integer ACount = AProperties->Items()->Count();
  // Without items the height is one minimum row, and the column and caption arithmetic below is
  // skipped.
  if (ACount == 0) return TSize(AWidthGiven ? AEditSizeProperties.Width : 0, AMinRowHeight);
  const Integer AColumns = std::max(AProperties->GetColumnCount(), 1);
  const Integer ARows = std::max(AProperties->GetButtonsPerColumn(), 1);
  // The group's frame and caption, which a cell does not have.
  const TRect E = AIsInplace ? TRect() : GetClientExtent(C, AViewInfo);
  TSize ASize;
  if (!AWidthGiven) {
    Integer AWidest = 0;
    for (Integer I = 0; I < ACount; ++I) {
      TRect R(0, 0, 0, 0);
      C->TextExtent(AProperties->Items()->Items(I)->Caption(), R, gxtfSingleLine | gxtfShowPrefix);
      AWidest = std::max(AWidest, R.Width());
    }
    // All columns are as wide as the widest caption needs. With a widest caption of 60, a button
    // of 20, 2 columns, a gap of 4 and no corrections, that is 80 * 2 + 4 = 164 plus the frame.
    ASize.cx = (AWidest + M.ColumnWidthCorrection + M.ButtonSize.cx) * AColumns +
               (AColumns - 1) * M.ColumnOffset + M.WidthCorrection + E.Left + E.Right;
    ASize.cy = ARows * AMinRowHeight + E.Top + E.Bottom;
    return ASize;
  }
  ASize.cx = AEditSizeProperties.Width;
  const TRect O = EditContentParams.Offsets;
  // Works back from the given width to the room for one caption: 200 wide, 10 of frame in all, 2
  // columns, a gap of 4 and a button of 20 give 186 / 2 - 20 = 73. The lower limit of 1 keeps the
  // measuring rectangle valid when the group is too narrow.
  const Integer ACaptionWidth = std::max((AEditSizeProperties.Width + M.AutoHeightWidthCorrection - O.Left -
                                          O.Right - E.Left - E.Right - (AColumns - 1) * M.ColumnOffset) /
                                                 AColumns -
                                             M.ButtonSize.cx - M.AutoHeightColumnWidthCorrection,
                                         1);
  // Must be set before GetDrawTextFlags is called below, which returns wrapping flags only with
  // this option. The option stays set in the view data afterwards.
  PaintOptions.Include(epoAutoHeight);
  Integer ARowHeight = AMinRowHeight;
  if (AProperties->WordWrap()) {
    // Vertical centring is swapped for top alignment while measuring, since only the text's height
    // is wanted.
    const Integer AFlags = (GetDrawTextFlags() & ~gxtfVCenter) | gxtfTop;
    for (Integer I = 0; I < ACount; ++I) {
      const String ACaption = AProperties->Items()->Items(I)->Caption();
      if (ACaption.empty()) continue;
      // The width is fixed and the height is simply very large, so the wrapped text is not limited
      // by it.
      TRect R(0, 0, ACaptionWidth, 32000);
      C->TextExtent(ACaption, R, AFlags);
      // The tallest caption sets the height of every row, matching the equal rows that
      // CalculateButtonPositions lays out.
      ARowHeight = std::max(ARowHeight, R.Height() + ACorrection);
    }
  }
  ASize.cy = ARowHeight * ARows + E.Top + E.Bottom;
  return ASize;
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomButtonGroup

void TgxCustomButtonGroup::Initialize() {
  Inherited::Initialize();
  SetEditAutoSize(false);
  SetTabStop(true);
}

void TgxCustomButtonGroup::Destroy() {
  // A count of 0 always takes the general path in SetButtonCount, which frees every button before
  // the inherited part goes.
  SetButtonCount(0);
  Inherited::Destroy();
}

HDC TgxCustomButtonGroup::GetButtonDC(Integer) {
  // There is no device context at this level; a descendant whose buttons have one overrides this
  // so that IsButtonDC can recognise it.
  return nullptr;
}

bool TgxCustomButtonGroup::IsButtonDC(HDC ADC) {
  for (Integer I = 0; I < ButtonCount(); ++I)
    if (GetButtonDC(I) == ADC) return true;
  return false;
}

void TgxCustomButtonGroup::InitButtonInstance(TWinControl* AButton) {
  AButton->SetParentShowHint(false);
  // The handlers below capture the group and the button as plain pointers. That holds because the
  // group frees its buttons before it goes itself.
  AButton->SetParent(this);
  // The buttons' mouse and keys reach the group, the points in the group's coordinates.
  AButton->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) { KeyDown(Key, Shift); };
  // Key is passed on by reference, so a change the group makes to it gets back to the button.
  AButton->OnKeyPress = [this](TObject*, Char& Key) { KeyPress(Key); };
  AButton->OnKeyUp = [this](TObject*, Word& Key, TShiftState Shift) { KeyUp(Key, Shift); };
  AButton->OnMouseDown = [this, AButton](TObject*, TMouseButton Button, TShiftState Shift, Integer X,
                                         Integer Y) {
    // Marks the press as coming from an inner control while MouseDown runs; the flag is cleared
    // even if that call throws.
    SetInnerControlMouseDown(true);
    auto AEnd = Finally([this] { SetInnerControlMouseDown(false); });
    // A button's points count from its own corner: a press at X 7 in a button whose Left is 50
    // reaches the group as 57.
    MouseDown(Button, Shift, X + AButton->Left(), Y + AButton->Top());
  };
  AButton->OnMouseMove = [this, AButton](TObject*, TShiftState Shift, Integer X, Integer Y) {
    MouseMove(Shift, X + AButton->Left(), Y + AButton->Top());
  };
  AButton->OnMouseUp = [this, AButton](TObject*, TMouseButton Button, TShiftState Shift, Integer X,
                                       Integer Y) {
    MouseUp(Button, Shift, X + AButton->Left(), Y + AButton->Top());
  };
  // A wheel over a button is never used up by the group.
  AButton->OnMouseWheel = [](TObject*, TShiftState, Integer, TPoint, bool& Handled) { Handled = false; };
}

// Takes one of two ways. When the items report a single addition or deletion, only that button is
// made or freed and the others keep their windows and order. Otherwise buttons are added or
// removed at the end until the count fits. Deleting the last item gives a count of 0 and takes the
// second way.
void TgxCustomButtonGroup::SetButtonCount(Integer ACount) {
  TgxButtonGroupItems* AItems = Properties() ? Properties()->Items() : nullptr;
  if (AItems && AItems->ItemChanged() && ACount > 0) {
    switch (AItems->ChangedItemOperation()) {
    // Adds exactly one button without comparing counts, so it relies on one call per added item.
    // The index is clamped in case the list is shorter than the items.
    case copAdd: {
      TWinControl* AButton = GetButtonInstance();
      const Integer AIndex = std::clamp(AItems->ChangedItemIndex(), 0, ButtonCount());
      FButtons.insert(FButtons.begin() + AIndex, AButton);
      InitButtonInstance(AButton);
      return;
    }
    case copDelete: {
      const Integer AIndex = AItems->ChangedItemIndex();
      if (AIndex >= 0 && AIndex < ButtonCount()) {
        TWinControl* AButton = FButtons[static_cast<size_t>(AIndex)];
        // Taken out of the list before it is freed, so code that runs during the freeing does not
        // find a dying button there.
        FButtons.erase(FButtons.begin() + AIndex);
        FreeObject(AButton);
      }
      return;
    }
    default:
      if (ButtonCount() == ACount) return;
      break;
    }
  }
  if (ButtonCount() == ACount) return;
  // Holds back realigning while several child windows come or go; the guard switches it on again
  // on every way out.
  DisableAlign();
  auto AEnable = Finally([this] { EnableAlign(); });
  while (ButtonCount() > ACount) {
    TWinControl* AButton = FButtons.back();
    FButtons.pop_back();
    FreeObject(AButton);
  }
  while (ButtonCount() < ACount) {
    TWinControl* AButton = GetButtonInstance();
    FButtons.push_back(AButton);
    InitButtonInstance(AButton);
  }
}

void TgxCustomButtonGroup::UpdateButtons() {
  // The count has to be settled first, because the loop below uses the button's index to fetch its
  // item.
  SetButtonCount(ActiveProperties()->Items()->Count());
  ShortRefreshContainer(false);
  // A button is enabled only if both the group and its item are.
  for (Integer I = 0; I < ButtonCount(); ++I)
    FButtons[static_cast<size_t>(I)]->SetEnabled(Enabled() &&
                                                 ActiveProperties()->Items()->Items(I)->Enabled());
  SynchronizeButtonsStyle();
  for (TWinControl* AButton : FButtons)
    AButton->SetCursor(Cursor());
}

void TgxCustomButtonGroup::SynchronizeButtonsStyle() {
  // The view info may not exist yet, and the control's own colour then serves.
  const TColor AColor = ViewInfo() ? ViewInfo()->BackgroundColor() : Color();
  for (TWinControl* AButton : FButtons)
    AButton->SetColor(AColor);
}

void TgxCustomButtonGroup::ArrangeButtons() {
  TgxButtonGroupViewInfo* AInfo = ViewInfo();
  // Stops at the shorter list, since buttons and view infos are counted separately and may differ
  // for a moment after an item change.
  for (Integer I = 0; I < ButtonCount() && I < AInfo->GroupButtonCount(); ++I)
    FButtons[static_cast<size_t>(I)]->SetBoundsRect(AInfo->Button(I)->Bounds);
}

bool TgxCustomButtonGroup::DoRefreshContainer(const TPoint& P, TgxMouseButton Button, TShiftState Shift,
                                              bool AIsMouseEvent) {
  const bool AResult = Inherited::DoRefreshContainer(P, Button, Shift, AIsMouseEvent);
  // The child windows follow the rectangles in the view info, so they are moved after the
  // inherited refresh.
  ArrangeButtons();
  return AResult;
}

bool TgxCustomButtonGroup::CanAutoSize() {
  return !IsInplace() && AutoSize();
}

// Focus on one of the child buttons counts as focus of the group. During creation the buttons are
// not asked.
bool TgxCustomButtonGroup::Focused() {
  if (Inherited::Focused()) return true;
  if (FIsCreating) return false;
  for (TWinControl* AButton : FButtons)
    if (AButton->Focused()) return true;
  return false;
}

// Tests the calculated rectangles, not the windows, so P is in the group's coordinates and
// disabled buttons are found too. A point in a gap or on the frame gives -1.
Integer TgxCustomButtonGroup::GetButtonIndexAt(const TPoint& P) {
  TgxButtonGroupViewInfo* AInfo = ViewInfo();
  for (Integer I = 0; I < AInfo->GroupButtonCount(); ++I)
    if (gxRectPtIn(AInfo->Button(I)->Bounds, P)) return I;
  return -1;
}

Integer TgxCustomButtonGroup::GetFocusedButtonIndex() {
  for (Integer I = 0; I < ButtonCount(); ++I)
    if (FButtons[static_cast<size_t>(I)]->Focused()) return I;
  return -1;
}

void TgxCustomButtonGroup::DoEditKeyDown(Word& Key, TShiftState Shift) {
  const Integer I = GetFocusedButtonIndex();
  if (I >= 0 && (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN)) {
    const Integer N = ButtonCount();
    const Integer P = std::max(ActiveProperties()->GetButtonsPerColumn(), 1);
    const Integer c = I / P, r = I % P;
    // The number of buttons in the focused one's column. With 5 buttons, 2 per column, index 4
    // starts the last column: 4 + 2 exceeds 5, so it holds 5 - 4 = 1 and Down has nowhere to go.
    const Integer K = (I - r) + P <= N ? P : N - (I - r);
    Integer ATarget = -1;
    if (Key == VK_LEFT && c > 0) ATarget = I - P;
    if (Key == VK_UP && r > 0) ATarget = I - 1;
    // A shorter last column may have no neighbour in this row: from index 3 of 5 with 2 per
    // column, 3 + 2 is out of range and the focus stays.
    if (Key == VK_RIGHT && I + P < N) ATarget = I + P;
    if (Key == VK_DOWN && r < K - 1) ATarget = I + 1;
    // A disabled target is not skipped in favour of the one behind it; the focus stays and the key
    // goes on unchanged.
    if (ATarget >= 0 && FButtons[static_cast<size_t>(ATarget)]->Enabled()) {
      FButtons[static_cast<size_t>(ATarget)]->SetFocus();
      // Marks the key as used; the inherited handler still runs, but sees 0.
      Key = 0;
    }
  }
  Inherited::DoEditKeyDown(Key, Shift);
}

void TgxCustomButtonGroup::PropertiesChanged(TObject* Sender) {
  Inherited::PropertiesChanged(Sender);
  // During loading the items may be incomplete, so the buttons wait for ReadState, which builds
  // them once the inherited reading is done.
  if (!ComponentState().Contains(csReading)) UpdateButtons();
}

void TgxCustomButtonGroup::CreateHandle() {
  Inherited::CreateHandle();
  UpdateButtons();
  // Follows UpdateButtons so that the buttons exist when the value is brought to them.
  SynchronizeDisplayValue();
}

void TgxCustomButtonGroup::ReadState(TReader* Reader) {
  Inherited::ReadState(Reader);
  UpdateButtons();
  SynchronizeDisplayValue();
}

void TgxCustomButtonGroup::CursorChanged() {
  Inherited::CursorChanged();
  // UpdateButtons hands the new cursor on to each button.
  UpdateButtons();
}

void TgxCustomButtonGroup::EnabledChanged() {
  Inherited::EnabledChanged();
  UpdateButtons();
}

void TgxCustomButtonGroup::ContainerStyleChanged(TObject* Sender) {
  Inherited::ContainerStyleChanged(Sender);
  // Style changes can arrive during creation, before there is a view info to lay out the buttons
  // with.
  if (!FIsCreating && ViewInfo()) UpdateButtons();
}

void TgxCustomButtonGroup::GetTabOrderList(TList* List) {
  Inherited::GetTabOrderList(List);
  // In a cell the parent is taken out of the tab order, leaving the group's own entries in it.
  if (IsInplace() && Visible() && Parent()) List->Remove(Parent());
}

void TgxCustomButtonGroup::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  Inherited::GetChildren(
      [this, &Proc](TComponent* AChild) {
        // Recognises the group's own buttons by their presence in FButtons; other child components
        // are passed on.
        if (std::find(FButtons.begin(), FButtons.end(), AChild) == FButtons.end()) Proc(AChild);
      },
      Root);
}
