// The painter base: identity and details, the default colours, the arrows, borders and separators, and
// the small drawing primitives the element families share.
#include "ui/skins/gxLookAndFeelPainters.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/kxSkinsCore.h"

namespace {

// The icon probe and the image loads share this resource type, so a resource that was found is
// also the one that gets loaded.
const char16_t* const kImageResourceType = u"PNG";

// A filled triangle whose corners are pixels: every pixel on or inside its outline takes the colour.
// It is filled row by row so that small arrows come out whole and symmetric.
void DrawTriangle(TgxCanvas* ACanvas, const TgxArrowPoints& P, TColor AColor) {
  // The corners may come in any order, since the row range is searched for and not taken from
  // their positions. Traced for (0,0), (4,0), (2,2): row 0 spans columns 0 to 4, row 1 spans 1 to
  // 3 and row 2 is column 2 alone.
  const Integer ATop = std::min({P[0].Y, P[1].Y, P[2].Y});
  const Integer ABottom = std::max({P[0].Y, P[1].Y, P[2].Y});
  for (Integer Y = ATop; Y <= ABottom; Y++) {
    double AMin = 0, AMax = 0;
    bool AFound = false;
    for (std::size_t I = 0; I < 3; I++) {
      // The modulo closes the outline: the third edge runs from corner 2 back to corner 0.
      const TPoint A = P[I], B = P[(I + 1) % 3];
      // An edge that does not touch the row adds nothing. Both ends count as touching, so a row
      // through a corner sees both edges that meet there.
      if (Y < std::min(A.Y, B.Y) || Y > std::max(A.Y, B.Y)) continue;
      // A sloping edge gives one crossing point by interpolation. A horizontal edge gives both of
      // its ends instead, which also keeps the division by B.Y - A.Y away from zero.
      const double X1 = A.Y == B.Y ? A.X : A.X + double(B.X - A.X) * (Y - A.Y) / (B.Y - A.Y);
      const double X2 = A.Y == B.Y ? B.X : X1;
      AMin = AFound ? std::min({AMin, X1, X2}) : std::min(X1, X2);
      AMax = AFound ? std::max({AMax, X1, X2}) : std::max(X1, X2);
      AFound = true;
    }
    // Rounding inwards keeps the pixels inside the outline. The 1e-9 saves a pixel lying exactly
    // on the edge when floating-point error puts it a hair outside; without it an arrow could lose
    // a column on one side.
    const auto ALeft = static_cast<Integer>(std::ceil(AMin - 1e-9));
    const auto ARight = static_cast<Integer>(std::floor(AMax + 1e-9));
    // A very thin triangle can cross a row between two pixel columns, say at 0.5, which gives left
    // 1 and right 0 and paints nothing. The + 1 is there because the right and bottom sides of a
    // rectangle are exclusive.
    if (AFound && ALeft <= ARight) ACanvas->FillRect(TRect(ALeft, Y, ARight + 1, Y + 1), AColor);
  }
}

// P is a copy, so the caller's points stay where they are and can be drawn again, as the disabled
// scroll bar arrow does.
TgxArrowPoints Offset(TgxArrowPoints P, Integer DX, Integer DY) {
  for (TPoint& Q : P)
    Q = TPoint(Q.X + DX, Q.Y + DY);
  return P;
}

// A pen line that includes both of its ends.
void LineIncl(TgxCanvas* ACanvas, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  // LineTo stops one pixel short of its target, so a second stroke, one pixel long, paints the end
  // point itself. It also makes a line with equal ends come out as one pixel.
  ACanvas->MoveTo(X1, Y1);
  ACanvas->LineTo(X2, Y2);
  ACanvas->MoveTo(X2, Y2);
  ACanvas->LineTo(X2 + 1, Y2);
}

// The box of a sorting mark of the given size centred in R; its tip column is the middle one, the left
// of the two middle ones for an even width.
TRect SortingMarkBox(const TRect& R, const TPoint& ASize) {
  // For R from (0,0) to (20,10) and a mark of 8 x 5 this gives left 10 - 4 = 6 and top 5 / 2 = 2,
  // so the box is (6,2) to (14,7).
  const Integer ALeft = (R.Left + R.Right) / 2 - ASize.X / 2, ATop = (R.Top + R.Bottom - ASize.Y) / 2;
  return TRect(ALeft, ATop, ALeft + ASize.X, ATop + ASize.Y);
}

// The outlined sorting triangle filling the box: right edge in the second colour, the base in the second
// colour for ascending and the first for descending, the left edge (drawn last) in the first colour.
void DrawSortingTriangle(TgxCanvas* ACanvas, const TRect& ABox, TColor AColor1, TColor AColor2,
                         bool AAscendingSorting) {
  // The right and bottom sides of the box are exclusive, hence the - 1 to reach real pixels. For a
  // box from column 6 to 14 the pixels are 6 to 13 and the tip is in column 6 + 7 / 2 = 9.
  const Integer ALeft = ABox.Left, ARight = ABox.Right - 1, XTip = ABox.Left + (ABox.Width() - 1) / 2;
  const Integer ATipY = AAscendingSorting ? ABox.Top : ABox.Bottom - 1;
  const Integer ABaseY = AAscendingSorting ? ABox.Bottom - 1 : ABox.Top;
  ACanvas->Pen()->SetColor(AColor2);
  LineIncl(ACanvas, ARight, ABaseY, XTip, ATipY);
  ACanvas->Pen()->SetColor(AAscendingSorting ? AColor2 : AColor1);
  LineIncl(ACanvas, ARight, ABaseY, ALeft, ABaseY);
  // This line runs over the tip and the left base corner, which earlier lines have already
  // painted, so those two pixels end in the first colour. Another order would change them.
  ACanvas->Pen()->SetColor(AColor1);
  LineIncl(ACanvas, ALeft, ABaseY, XTip, ATipY);
}

} // namespace

// Frees the images that LoadedImage() cached on demand; those never asked for are still null and
// are skipped. An image field added for a new getter must join this list, or it leaks. The
// inherited Destroy() comes last, after the painter's own fields are released.
void TgxCustomLookAndFeelPainter::Destroy() {
  for (TkxSmartImage** AImage :
       {&FBackButton, &FFixedGroupIndicator, &FClockFace, &FClockGlass, &FMapPushpin,
        &FNavigationBarCustomizationButton, &FRatingControlIndicator, &FSearchButtonGlyph}) {
    if (*AImage) (*AImage)->Free();
    *AImage = nullptr;
  }
  FreeLookAndFeelPainterDetailsCache();
  Inherited::Destroy();
}

// Leaves the field null, so the next GetLookAndFeelPainterDetails() builds the details afresh.
// Pointers handed out earlier are invalid from here on.
void TgxCustomLookAndFeelPainter::FreeLookAndFeelPainterDetailsCache() {
  FreeAndNil(FLookAndFeelPainterDetailsCache);
}

// ---------------------------------------------------------------------------------------------------
// Identity and details

TkxSkinDetails* TgxCustomLookAndFeelPainter::CreateLookAndFeelPainterDetails() {
  // The owning pointer frees the half-filled details if a later step throws. The release() at the
  // end passes ownership to the caller, which here is the cache.
  TOwned<TkxSkinDetails> ADetails = MakeOwned<TkxSkinDetails>();
  const String AName = LookAndFeelName();
  ADetails->SetName(AName);
  ADetails->SetDisplayName(AName);
  ADetails->SetGroupName(gxGetResourceString(&sgxBuiltInLookAndFeelStyles));
  // The resource name is this prefix, the style name in upper case and the size: a painter named
  // Flat would look for GX_LOOKANDFEELSTYLEICON_FLAT16 and GX_LOOKANDFEELSTYLEICON_FLAT48.
  const String AIconPrefix = u"GX_LOOKANDFEELSTYLEICON_" + AnsiUpperCase(AName);
  const struct {
    TkxSkinIconSize Size;
    const char16_t* Suffix;
  } kIcons[] = {{sis16, u"16"}, {sis48, u"48"}};
  for (const auto& AIcon : kIcons) {
    const String AResName = AIconPrefix + AIcon.Suffix;
    // A style may come without icons. Probing first turns a missing resource into a reset icon
    // instead of an attempt to load something that is not there.
    if (FindResourceBlock(HInstance, AResName, kImageResourceType))
      ADetails->GetIcon(AIcon.Size)->LoadFromResource(HInstance, AResName, kImageResourceType);
    else
      ADetails->ResetIcon(AIcon.Size);
  }
  return ADetails.release();
}

TkxSkinDetails* TgxCustomLookAndFeelPainter::GetLookAndFeelPainterDetails() {
  // Built on first use and kept. The painter stays the owner, so callers must not free the result.
  if (!FLookAndFeelPainterDetailsCache) FLookAndFeelPainterDetailsCache = CreateLookAndFeelPainterDetails();
  return FLookAndFeelPainterDetailsCache;
}

// ---------------------------------------------------------------------------------------------------
// Mixed group

TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorHeaderHighlightTextColor() {
  return IsWinVistaOrLater ? clHotLight : clHighlightText;
}

void TgxCustomLookAndFeelPainter::DrawBackground(TgxCanvas* ACanvas, const TRect& R, bool ATransparent,
                                                 TColor ABackgroundColor, TBitmap* ABackgroundBitmap) {
  // An opaque background ignores the bitmap. A transparent one without a usable bitmap paints
  // nothing at all, so what is already on the canvas shows through.
  if (!ATransparent)
    ACanvas->FillRect(R, ABackgroundColor);
  else if (ABackgroundBitmap && !ABackgroundBitmap->Empty())
    ACanvas->FillRect(R, ABackgroundBitmap);
}

void TgxCustomLookAndFeelPainter::DrawButtonArrow(TgxCanvas* ACanvas, const TRect& R, TColor AColor) {
  // The width is made odd so that the tip falls on a single middle column, and the height follows
  // for 45-degree sides. For a 16 x 16 R at the origin: W = 8, raised to 9, H = 5, X0 = 3, and
  // MulDiv rounds 5.5 up to Y0 = 6, giving the corners (3,6), (11,6) and (7,10).
  Integer W = (R.Right - R.Left) / 2;
  if (W % 2 == 0) W++;
  const Integer H = W / 2 + 1;
  const Integer X0 = (R.Left + R.Right - W) / 2;
  const Integer Y0 = MulDiv(R.Top + R.Bottom - H, 1, 2);
  DrawTriangle(ACanvas, {TPoint(X0, Y0), TPoint(X0 + W - 1, Y0), TPoint(X0 + W / 2, Y0 + H - 1)}, AColor);
}

void TgxCustomLookAndFeelPainter::DrawContent(TgxCanvas* ACanvas, const TRect& R,
                                              const TRect& ATextAreaBounds, TgxButtonState /*AState*/,
                                              TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
                                              bool AMultiLine, bool AShowEndEllipsis, const String& AText,
                                              TFont* AFont, TColor ATextColor, TColor ABkColor,
                                              const TgxDrawBackgroundEvent& AOnDrawBackground,
                                              bool /*AIsFooter*/) {
  // A handler that returns true has painted the background itself. With no handler, or one that
  // returns false, the plain fill is used; it happens before the text test, so an empty cell still
  // gets its background.
  if (!AOnDrawBackground || !AOnDrawBackground(ACanvas, R)) ACanvas->FillRect(R, ABkColor);
  if (AText.empty()) return;
  // The clear brush keeps the text output from painting a box over the background just drawn.
  // Afterwards the style is set to solid, not to what it was before the call.
  ACanvas->Brush()->SetStyle(bsClear);
  // Without a font the canvas keeps its current one. The colour must be set after Assign(), which
  // copies the colour of the given font along with the rest. The font stays changed after the
  // call.
  if (AFont) ACanvas->Font()->Assign(AFont);
  ACanvas->Font()->SetColor(ATextColor);
  ACanvas->DrawTexT(AText, ATextAreaBounds, AAlignmentHorz, AAlignmentVert, AMultiLine, AShowEndEllipsis);
  ACanvas->Brush()->SetStyle(bsSolid);
}

TRect TgxCustomLookAndFeelPainter::GetSeparatorBounds(const TRect& R, Integer AWidth, bool AIsVertical) {
  // Keeps R's full length and narrows it to AWidth around the middle of the other direction. With
  // R from 0 to 20 across and a width of 3, a vertical separator runs from 10 - 1 = 9 to 12.
  TRect AResult = R;
  if (AIsVertical) {
    AResult.Left = (R.Left + R.Right) / 2 - AWidth / 2;
    AResult.Right = AResult.Left + AWidth;
  } else {
    AResult.Top = (R.Top + R.Bottom) / 2 - AWidth / 2;
    AResult.Bottom = AResult.Top + AWidth;
  }
  return AResult;
}

// The base has no data to offer and leaves AData as the caller set it, so only the return value
// tells whether it may be read.
bool TgxCustomLookAndFeelPainter::GetPainterData(TObject*& /*AData*/) {
  return false;
}

bool TgxCustomLookAndFeelPainter::GetPainterDetails(TkxSkinDetails*& ADetails) {
  ADetails = GetLookAndFeelPainterDetails();
  return ADetails != nullptr;
}

bool TgxCustomLookAndFeelPainter::IsInternalPainter() {
  return false;
}
String TgxCustomLookAndFeelPainter::LookAndFeelName() {
  return String();
}
TgxLookAndFeelStyle TgxCustomLookAndFeelPainter::LookAndFeelStyle() {
  return lfsStandard;
}
bool TgxCustomLookAndFeelPainter::NeedRedrawOnResize() {
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Default colours

TColor TgxCustomLookAndFeelPainter::DefaultContentColor() {
  return clWindow;
}
TColor TgxCustomLookAndFeelPainter::DefaultContentEvenColor() {
  // Even and odd content follow DefaultContentColor() through the virtual call, so a painter that
  // overrides that one method recolours both, and the layout view content as well.
  return DefaultContentColor();
}
TColor TgxCustomLookAndFeelPainter::DefaultContentOddColor() {
  return DefaultContentColor();
}
TColor TgxCustomLookAndFeelPainter::DefaultContentTextColor() {
  return clWindowText;
}

TColor TgxCustomLookAndFeelPainter::DefaultEditorBackgroundColor(bool AIsDisabled) {
  // The bool form only picks a kind and passes it on. A painter should override the Ex form, or
  // the two could disagree; the text colour below works the same way.
  return DefaultEditorBackgroundColorEx(AIsDisabled ? esckDisabled : esckNormal);
}

TColor TgxCustomLookAndFeelPainter::DefaultEditorBackgroundColorEx(TgxEditStateColorKind /*AKind*/) {
  // clDefault says that the painter has no colour of its own here.
  // DefaultDateNavigatorContentColor() tests for exactly this value before it falls back.
  return clDefault;
}

TColor TgxCustomLookAndFeelPainter::DefaultEditorTextColor(bool AIsDisabled) {
  return DefaultEditorTextColorEx(AIsDisabled ? esckDisabled : esckNormal);
}

TColor TgxCustomLookAndFeelPainter::DefaultEditorTextColorEx(TgxEditStateColorKind /*AKind*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultFilterBoxColor() {
  return clBtnShadow;
}
TColor TgxCustomLookAndFeelPainter::DefaultFilterBoxTextColor() {
  return clBtnHighlight;
}
TColor TgxCustomLookAndFeelPainter::DefaultFixedSeparatorColor() {
  return clBtnText;
}
TColor TgxCustomLookAndFeelPainter::DefaultFooterColor() {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::DefaultFooterTextColor() {
  return clBtnText;
}
TColor TgxCustomLookAndFeelPainter::DefaultGridDetailsSiteColor() {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::DefaultGridLineColor() {
  return clBtnShadow;
}
TColor TgxCustomLookAndFeelPainter::DefaultGroupByBoxColor() {
  return clBtnShadow;
}
TColor TgxCustomLookAndFeelPainter::DefaultGroupByBoxTextColor() {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::DefaultGroupColor() {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::DefaultGroupTextColor() {
  return clBtnText;
}
TColor TgxCustomLookAndFeelPainter::DefaultHeaderBackgroundColor() {
  return clBtnShadow;
}
TColor TgxCustomLookAndFeelPainter::DefaultHeaderBackgroundTextColor() {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::DefaultHeaderColor() {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::DefaultHeaderTextColor() {
  return clBtnText;
}
TColor TgxCustomLookAndFeelPainter::DefaultHyperlinkTextColor() {
  // Colour numbers hold blue in the high byte and red in the low one, so 0xFF0000 is pure blue.
  return 0xFF0000;
}
TColor TgxCustomLookAndFeelPainter::DefaultInactiveColor() {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::DefaultInactiveTextColor() {
  return clBtnText;
}
TColor TgxCustomLookAndFeelPainter::DefaultPreviewTextColor() {
  return 0xFF0000;
}
TColor TgxCustomLookAndFeelPainter::DefaultRecordSeparatorColor() {
  // Record separators and the tree list lines all follow DefaultGridLineColor(), so an override of
  // that one moves them together.
  return DefaultGridLineColor();
}
TColor TgxCustomLookAndFeelPainter::DefaultSizeGripAreaColor() {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::DefaultTreeListGridLineColor() {
  return DefaultGridLineColor();
}
TColor TgxCustomLookAndFeelPainter::DefaultTreeListTreeLineColor() {
  return DefaultGridLineColor();
}
TColor TgxCustomLookAndFeelPainter::DefaultVGridBandLineColor() {
  // Band lines follow the vertical grid's own line colour, not DefaultGridLineColor(), so
  // overriding the general grid line leaves them as they are.
  return DefaultVGridLineColor();
}
TColor TgxCustomLookAndFeelPainter::DefaultVGridCategoryColor() {
  return DefaultHeaderColor();
}
TColor TgxCustomLookAndFeelPainter::DefaultVGridCategoryTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultVGridHeaderColor() {
  return DefaultHeaderColor();
}
TColor TgxCustomLookAndFeelPainter::DefaultVGridHeaderTextColor() {
  return DefaultHeaderTextColor();
}
TColor TgxCustomLookAndFeelPainter::DefaultVGridLineColor() {
  return 0x000000;
}

TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorContentColor() {
  // An editor colour of clDefault cannot be painted as a content colour, so the content colour
  // steps in. With the base methods the editor answers clDefault and the result is clWindow.
  const TColor AColor = DefaultEditorBackgroundColor(false);
  return AColor == clDefault ? DefaultContentColor() : AColor;
}

TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorHeaderColor() {
  return clBtnFace;
}

TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorHeaderTextColor(bool AIsHighlighted) {
  return AIsHighlighted ? DefaultDateNavigatorHeaderHighlightTextColor() : DefaultHeaderTextColor();
}

TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorHolydayTextColor() {
  // Red is the low byte, so this is pure red; 0x000080 and 0x800000 further down are dark red and
  // dark blue.
  return 0x0000FF;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorInactiveTextColor() {
  return clGrayText;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorSelectionColor() {
  return clHighlight;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorSelectionTextColor() {
  return clHighlightText;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorSeparator1Color() {
  return clBtnShadow;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorSeparator2Color() {
  return clWindow;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorTextColor() {
  return clWindowText;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorTodayFrameColor() {
  return 0x000080;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorTodayTextColor() {
  return 0x800000;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerBackgroundColor() {
  return clWindow;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerBorderColor() {
  return 0x9D9DA1;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerContentColor(Integer /*AResourceIndex*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerControlColor() {
  return clBtnFace;
}

TColor TgxCustomLookAndFeelPainter::DefaultSchedulerEventColor(bool AIsSelected) {
  return AIsSelected ? TColor(0xFFFFFF) : clWindow;
}

TColor TgxCustomLookAndFeelPainter::DefaultSchedulerNavigatorColor() {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerTextColor() {
  return clWindowText;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerTimeRulerColor() {
  return DefaultHeaderColor();
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerTimeRulerTextColor() {
  return DefaultHeaderTextColor();
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerViewContentColor() {
  // Read from the low byte up this is red 255, green 255 and blue 213, a pale yellow.
  return 0xD5FFFF;
}

TColor TgxCustomLookAndFeelPainter::DefaultSchedulerViewSelectedTextColor() {
  return DefaultSelectionTextColor();
}

TColor TgxCustomLookAndFeelPainter::DefaultSchedulerViewTextColor() {
  return clWindowText;
}

TColor TgxCustomLookAndFeelPainter::DefaultSchedulerYearViewUnusedContentColor(bool /*AIsSelected*/) {
  return clDefault;
}

TColor TgxCustomLookAndFeelPainter::DefaultSelectionColor() {
  return clHighlight;
}
TColor TgxCustomLookAndFeelPainter::DefaultSelectionTextColor() {
  return clHighlightText;
}
TColor TgxCustomLookAndFeelPainter::DefaultSeparatorColor() {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::DefaultTabColor() {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::DefaultTabTextColor() {
  return clBtnText;
}
TColor TgxCustomLookAndFeelPainter::DefaultTabsBackgroundColor() {
  return clWindow;
}
TColor TgxCustomLookAndFeelPainter::DefaultRootTabsBackgroundColor() {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::DefaultTimeGridMajorScaleColor() {
  // A fixed white that goes with the fixed black text of the next method. Neither follows the
  // system colours, so change them as a pair to keep the scale readable.
  return 0xFFFFFF;
}
TColor TgxCustomLookAndFeelPainter::DefaultTimeGridMajorScaleTextColor() {
  return 0x000000;
}
TColor TgxCustomLookAndFeelPainter::DefaultTimeGridMinorScaleColor() {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::DefaultTimeGridMinorScaleTextColor() {
  return clBtnText;
}
TColor TgxCustomLookAndFeelPainter::DefaultTimeGridSelectionBarColor() {
  return 0xFFFFFF;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartDiagramValueBorderColor() {
  return 0x000000;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartDiagramValueCaptionTextColor() {
  return 0x000000;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartHistogramAxisColor() {
  return 0x000000;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartHistogramGridLineColor() {
  return 0xCFCFCF;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartHistogramPlotColor() {
  return 0xFFFFFF;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartPieDiagramSeriesSiteBorderColor() {
  return clBtnShadow;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartPieDiagramSeriesSiteCaptionColor() {
  // Red 166, green 202 and blue 240: a light blue behind the dark blue caption text of the next
  // method.
  return 0xF0CAA6;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartPieDiagramSeriesSiteCaptionTextColor() {
  return 0x800000;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartToolBoxDataLevelInfoBorderColor() {
  return clBtnShadow;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartToolBoxItemSeparatorColor() {
  return clBtnShadow;
}

TColor TgxCustomLookAndFeelPainter::DefaultLayoutViewCaptionTextColor(
    TgxGroupBoxCaptionPosition /*ACaptionPosition*/, TgxButtonState AState) {
  // Captions take the content's text colour for the same state, wherever the caption stands, so a
  // painter that overrides the content colour gets matching captions.
  return DefaultLayoutViewContentTextColor(AState);
}

TColor TgxCustomLookAndFeelPainter::DefaultLayoutViewContentColor() {
  return DefaultContentColor();
}

TColor TgxCustomLookAndFeelPainter::DefaultLayoutViewContentTextColor(TgxButtonState AState) {
  // Pressed is treated as selected and takes the selection text colour; states not named here,
  // such as hot or normal, read as plain content.
  switch (AState) {
  case gxbsPressed:
    return DefaultSelectionTextColor();
  case gxbsDisabled:
    return clInactiveCaptionText;
  default:
    return DefaultContentTextColor();
  }
}

TColor TgxCustomLookAndFeelPainter::DefaultGridOptionsTreeViewCategoryColor(bool ASelected) {
  // Must stay in step with the text colour method below: both switch on the same flag, so
  // highlight text always stands on the highlight colour.
  return ASelected ? clHighlight : clBtnShadow;
}

TColor TgxCustomLookAndFeelPainter::DefaultGridOptionsTreeViewCategoryTextColor(bool ASelected) {
  return ASelected ? clHighlightText : clBtnText;
}

// ---------------------------------------------------------------------------------------------------
// Arrows, borders, separators

void TgxCustomLookAndFeelPainter::DrawArrow(TgxCanvas* ACanvas, const TRect& R,
                                            TgxArrowDirection AArrowDirection, TColor AColor) {
  TgxArrowPoints P;
  // Proportional: the arrow is sized from the largest centred square, so it keeps its size in a
  // long, narrow R.
  CalculateArrowPoints(R, P, AArrowDirection, true);
  DrawTriangle(ACanvas, P, AColor);
}

void TgxCustomLookAndFeelPainter::DrawArrow(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                            TgxArrowDirection AArrowDirection, bool ADrawBorder) {
  // DrawArrowBorder() fills the background itself, so the plain fill is needed only without a
  // border. One of the two must come before the triangle, or it would cover it.
  if (ADrawBorder)
    DrawArrowBorder(ACanvas, R, AState);
  else
    ACanvas->FillRect(R, ButtonColor(AState));
  TgxArrowPoints P;
  CalculateArrowPoints(R, P, AArrowDirection, false);
  DrawTriangle(ACanvas, P, ButtonSymbolColor(AState, clDefault));
}

void TgxCustomLookAndFeelPainter::DrawArrowBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  // The fill covers the whole of R, so the border has to be drawn after it.
  ACanvas->FillRect(R, ButtonColor(AState));
  DrawButtonBorder(ACanvas, R, AState);
}

void TgxCustomLookAndFeelPainter::DrawCollapseArrow(TgxCanvas* ACanvas, const TRect& R, TColor AColor,
                                                    Integer ALineWidth) {
  // Draws two chevrons pointing left. In a 17 x 17 R with line width 1 each has 4 steps and the
  // strip is 4 + 3 - 1 = 6 wide, so they start in columns 5 and 7, around row 8. A box less than 5
  // pixels wide or high gives size 0 and draws nothing.
  const Integer ASize = (std::min(R.Width(), R.Height()) - 1) / 4;
  const Integer AStripWidth = ASize + 3 * ALineWidth - 1;
  const Integer X = R.Left + (R.Width() - AStripWidth) / 2;
  const Integer Y = (R.Top + R.Bottom) / 2;
  // The fills below pass clDefault, so the arrow colour comes from the brush set here.
  ACanvas->Brush()->SetColor(AColor);
  for (const Integer AStart : {X, X + 2 * ALineWidth})
    for (Integer I = 0; I < ASize; I++) {
      ACanvas->FillRect(TRect(AStart + I, Y - I, AStart + I + ALineWidth, Y - I + 1), clDefault);
      ACanvas->FillRect(TRect(AStart + I, Y + I, AStart + I + ALineWidth, Y + I + 1), clDefault);
    }
}

void TgxCustomLookAndFeelPainter::DrawScrollBarArrow(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxButtonState AState,
                                                     TgxArrowDirection AArrowDirection) {
  TRect ARect = R;
  // The rectangle moves before the points are worked out, so a pressed arrow shifts as a whole and
  // keeps its shape.
  if (AState == gxbsPressed) ARect = gxRectOffset(ARect, ButtonTextShift(), ButtonTextShift());
  TgxArrowPoints P;
  CalculateArrowPoints(ARect, P, AArrowDirection, true);
  if (AState == gxbsDisabled) {
    // The light copy, one pixel down and right, goes first and the dark arrow over it. That leaves
    // a light rim on one side, the engraved look of a disabled symbol; the other order would hide
    // the dark arrow's edge.
    DrawTriangle(ACanvas, Offset(P, 1, 1), clBtnHighlight);
    DrawTriangle(ACanvas, P, clBtnShadow);
  } else
    DrawTriangle(ACanvas, P, ButtonSymbolColor(AState, clDefault));
}

Integer TgxCustomLookAndFeelPainter::BorderSize() {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::SeparatorSize() {
  // Follows BorderSize() until a painter overrides it, so a change of the border also changes the
  // separators.
  return BorderSize();
}
// Draws nothing, in keeping with a BorderSize() of 0; a painter that gives a size should override
// both.
void TgxCustomLookAndFeelPainter::DrawBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}

void TgxCustomLookAndFeelPainter::DrawContainerBorder(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxContainerBorderStyle AStyle, Integer AWidth,
                                                      TColor AColor, TgxBorders ABorders) {
  // Single and thick share one branch: the thickness comes from AWidth alone, which the flat and
  // 3D styles ignore. Styles not listed draw nothing.
  switch (AStyle) {
  case cbsSingle:
  case cbsThick:
    ACanvas->FrameRect(R, AColor, AWidth, ABorders);
    break;
  case cbsFlat:
    ACanvas->DrawEdge(R, true, true, ABorders);
    ACanvas->FrameRect(TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1), clBtnFace);
    break;
  case cbs3D:
    ACanvas->DrawEdge(R, true, true, ABorders);
    ACanvas->DrawEdge(TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1), true, false, ABorders);
    break;
  default:
    break;
  }
}

void TgxCustomLookAndFeelPainter::DoDrawSeparator(TgxCanvas* ACanvas, const TRect& R, bool /*AIsVertical*/) {
  // The light rectangle has the same size as the dark one but sits one pixel down and right and
  // covers all but its first column and row. For R from (0,0) to (2,10) a dark column 0 is left
  // beside a light column 1. This works in both directions, so the flag is not needed.
  const TRect AShadow(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
  ACanvas->FillRect(AShadow, clBtnShadow);
  ACanvas->FillRect(TRect(AShadow.Left + 1, AShadow.Top + 1, AShadow.Right + 1, AShadow.Bottom + 1),
                    clBtnHighlight);
}

// ---------------------------------------------------------------------------------------------------
// Non-virtual methods

TkxSmartImage* TgxCustomLookAndFeelPainter::LoadedImage(TkxSmartImage*& AImage, const char16_t* AResName) {
  // The field is set only after the load has succeeded. If loading throws, the new image is freed,
  // the field stays null and a later call tries again. The painter owns the result, and Destroy()
  // frees it.
  if (!AImage) {
    TOwned<TkxSmartImage> ANewImage = MakeOwned<TkxSmartImage>();
    ANewImage->LoadFromResource(HInstance, AResName, kImageResourceType);
    AImage = ANewImage.release();
  }
  return AImage;
}

TkxSmartImage* TgxCustomLookAndFeelPainter::GetBackButton() {
  return LoadedImage(FBackButton, u"GX_BACKBUTTON");
}
TkxSmartImage* TgxCustomLookAndFeelPainter::GetClockFace() {
  return LoadedImage(FClockFace, u"GX_CLOCKFACE");
}
TkxSmartImage* TgxCustomLookAndFeelPainter::GetClockGlass() {
  return LoadedImage(FClockGlass, u"GX_CLOCKGLASS");
}

TkxSmartImage* TgxCustomLookAndFeelPainter::GetFixedGroupIndicator() {
  return LoadedImage(FFixedGroupIndicator, u"GX_FIXEDGROUPINDICATOR");
}

TkxSmartImage* TgxCustomLookAndFeelPainter::GetMapPushpin() {
  // The prefix is KX_ here and GX_ for others such as the back button. The names are looked up as
  // written, so they must match the resources letter for letter.
  return LoadedImage(FMapPushpin, u"KX_MAPPUSHPIN");
}

TkxSmartImage* TgxCustomLookAndFeelPainter::GetNavigationBarCustomizationButton() {
  return LoadedImage(FNavigationBarCustomizationButton, u"KX_NAVIGATIONBARCUSTOMIZATIONBUTTON");
}

TkxSmartImage* TgxCustomLookAndFeelPainter::GetRatingControlIndicator() {
  return LoadedImage(FRatingControlIndicator, u"GX_RATINGCONTROLINDICATOR");
}

TkxSmartImage* TgxCustomLookAndFeelPainter::GetSearchButtonGlyph() {
  return LoadedImage(FSearchButtonGlyph, u"KX_SEARCHBUTTONGLYPH");
}

// N is the arrow's length from base to tip and W = 2N - 1 the width of its base, so each step
// widens it by one pixel on both sides. W is odd, which gives the tip an exact middle. The points
// are pixels, meant to be filled including their outline.
void TgxCustomLookAndFeelPainter::CalculateArrowPoints(const TRect& R, TgxArrowPoints& P,
                                                       TgxArrowDirection AArrowDirection, bool AProportional,
                                                       Integer AArrowSize) {
  TRect ARect = R;
  if (AProportional) {
    const Integer W = ARect.Width(), H = ARect.Height();
    // Trims the longer side to make a centred square. Both ends lose the same amount, so an odd
    // difference leaves one pixel over: 11 x 8 becomes 9 x 8.
    if (W > H) {
      ARect.Left += (W - H) / 2;
      ARect.Right -= (W - H) / 2;
    } else {
      ARect.Top += (H - W) / 2;
      ARect.Bottom -= (H - W) / 2;
    }
  }
  const bool AVertical = AArrowDirection == adUp || AArrowDirection == adDown;
  Integer N = AArrowSize;
  // A size of 0 asks for one worked out from the side along the base: 17 pixels give 16 / 4 + 1 =
  // 5, and so a base of 9.
  if (N == 0) N = ((AVertical ? ARect.Width() : ARect.Height()) - 1) / 4 + 1;
  const Integer W = 2 * N - 1;
  const Integer L = ARect.Left, T = ARect.Top, Rt = ARect.Right, B = ARect.Bottom;
  if (AVertical) {
    // In a 17 x 17 square at the origin a down arrow gets XL = 4, XC = 8 and YT = 6, so its
    // corners are (12,6), (8,10) and (4,6).
    const Integer XL = (L + Rt - W) / 2, XC = (L + Rt - 1) / 2, YT = MulDiv(T + B - N, 1, 2);
    if (AArrowDirection == adUp)
      P = {TPoint(XL, YT + N - 1), TPoint(XC, YT), TPoint(XL + W - 1, YT + N - 1)};
    else
      P = {TPoint(XL + W - 1, YT), TPoint(XC, YT + N - 1), TPoint(XL, YT)};
  } else {
    // Here N runs across and W down. MulDiv rounds halves up, and the tip row depends on it: with
    // T + B = 16 and W = 7, YT is 5 and the middle row 5 + 3 matches YC = 8. Plain division would
    // give 4 and a lopsided arrow.
    const Integer XL = (L + Rt - N) / 2, YT = MulDiv(T + B - W, 1, 2), YC = (T + B) / 2;
    if (AArrowDirection == adLeft)
      P = {TPoint(XL + N - 1, YT + W - 1), TPoint(XL, YC), TPoint(XL + N - 1, YT)};
    else
      P = {TPoint(XL, YT), TPoint(XL + N - 1, YC), TPoint(XL, YT + W - 1)};
  }
}

TgxArrowDirection TgxCustomLookAndFeelPainter::GetArrowDirection(bool AHorizontal, TgxScrollBarPart APart) {
  // Any part other than sbpLineUp gives right or down, so the answer is meaningful for the two
  // arrow buttons only.
  if (AHorizontal) return APart == sbpLineUp ? adLeft : adRight;
  return APart == sbpLineUp ? adUp : adDown;
}

void TgxCustomLookAndFeelPainter::DrawExpandButtonCross(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                        TColor AColor) {
  const Integer CX = GetRangeCenter(R.Left, R.Right), CY = GetRangeCenter(R.Top, R.Bottom);
  // Both bars take their length from the width of R, so the box should be square. A width of 9
  // gives a half length of 2 and bars of 5 pixels; the upright one is left out when expanded,
  // turning the plus into a minus.
  const Integer AHalf = (R.Right - R.Left - 4) / 2;
  ACanvas->Brush()->SetColor(AColor);
  ACanvas->FillRect(TRect(CX - AHalf, CY, CX + AHalf + 1, CY + 1), clDefault);
  if (!AExpanded) ACanvas->FillRect(TRect(CX, CY - AHalf, CX + 1, CY + AHalf + 1), clDefault);
}

void TgxCustomLookAndFeelPainter::DrawExpandMark(TgxCanvas* ACanvas, const TRect& R, TColor AColor,
                                                 bool AExpanded) {
  // The mark is 7 columns wide: for R from column 0 to 15, X is 4 and the columns are 4 to 10.
  const Integer X = (R.Left + R.Right - 7) / 2;
  const Integer Y = (R.Top + R.Bottom - 8) / 2;
  ACanvas->Pen()->SetColor(AColor);
  // Each chevron spans rows Row .. Row + 3 and is drawn on two adjacent rows.
  for (const Integer ARow : {Y, Y + 1, Y + 4, Y + 5}) {
    // Expanded chevrons have their tip in the upper row and point up; collapsed ones have it three
    // rows lower and point down.
    const Integer AEnds = AExpanded ? ARow + 3 : ARow, ATip = AExpanded ? ARow : ARow + 3;
    ACanvas->MoveTo(X, AEnds);
    ACanvas->LineTo(X + 3, ATip);
    // Aims one step past the last pixel, because LineTo leaves its end point out. The extra row
    // keeps the slope at 45 degrees, so the stroke ends in column X + 6 on the same row as it
    // began.
    ACanvas->LineTo(X + 7, AExpanded ? AEnds + 1 : AEnds - 1);
  }
}

void TgxCustomLookAndFeelPainter::DrawButtonCross(TgxCanvas* ACanvas, const TRect& R, TColor AColor,
                                                  TgxButtonState AState) {
  // The size comes from the filter close button, not from R, which only centres the cross. It is
  // made odd so that both diagonals share a middle pixel: a width of 16 gives 8, then 7. A width
  // of 1 ends at -1 and draws nothing.
  Integer ASize = FilterCloseButtonSize().X / 2;
  if (ASize % 2 == 0) ASize--;
  if (ASize <= 0) return;
  Integer X = R.Left + (R.Width() - ASize) / 2, Y = R.Top + (R.Height() - ASize) / 2;
  if (AState == gxbsPressed) X++, Y++;
  ACanvas->Pen()->SetColor(AColor);
  // The cross is drawn twice, one column apart, for strokes two pixels wide. Each line aims one
  // pixel beyond the square because its end point is not painted.
  for (const Integer ALeft : {X, X + 1}) {
    ACanvas->MoveTo(ALeft, Y);
    ACanvas->LineTo(ALeft + ASize, Y + ASize);
    ACanvas->MoveTo(ALeft + ASize - 1, Y);
    ACanvas->LineTo(ALeft - 1, Y + ASize);
  }
}

// For a pinned pin in a 20 x 20 R the head is 11 wide and 10 long, the collar 19 by 2 and the
// needle 3 wide from row 12 to the end.
void TgxCustomLookAndFeelPainter::DrawPin(TgxCanvas* ACanvas, const TRect& R, TColor AColor, bool APinned) {
  // In the pin's own frame the axis runs along its length: down when pinned, to the left when not.
  const Integer AWidth = APinned ? R.Width() : R.Height();
  const Integer ALength = APinned ? R.Height() : R.Width();
  struct Part {
    double Breadth, Length;
  };
  const Part kParts[] = {{0.5, 0.5}, {0.9, 0.1}, {0.1, 0.5}}; // head, collar, needle
  // A part in the pin's frame (across from -breadth / 2, along from the start) turned into R; parts that
  // would reach beyond R's far end are cut there.
  const auto ToRect = [&](Integer ABreadth, Integer AStart, Integer AEnd) {
    const Integer ACross = (AWidth - ABreadth) / 2;
    // The part lengths add up to 1.1 of the pin, so the needle overruns: with a length of 20 it
    // would end at 22 and is cut to 20.
    AEnd = std::min(AEnd, ALength);
    if (APinned) return TRect(R.Left + ACross, R.Top + AStart, R.Left + ACross + ABreadth, R.Top + AEnd);
    // Lying down, the pin starts at R's right side, so distances along it are taken off R.Right
    // and the part's end becomes the left edge.
    return TRect(R.Right - AEnd, R.Top + ACross, R.Right - AStart, R.Top + ACross + ABreadth);
  };
  ACanvas->Brush()->SetColor(AColor);
  Integer AStart = 0;
  for (std::size_t I = 0; I < std::size(kParts); I++) {
    // Halving, truncating and doubling plus one makes every breadth odd, so head, collar and
    // needle line up on one middle column: 11, 19 and 3 in a width of 20 all centre on 9.
    const Integer ABreadth = static_cast<Integer>(std::trunc(AWidth * kParts[I].Breadth / 2)) * 2 + 1;
    const auto APartLength = static_cast<Integer>(Round(ALength * kParts[I].Length));
    const TRect APart = ToRect(ABreadth, AStart, AStart + APartLength);
    // Only the head is hollow: it gets an outline, and its first half along the pin is filled.
    if (I == 0) {
      ACanvas->FrameRect(APart, AColor);
      ACanvas->FillRect(ToRect(ABreadth, AStart, AStart + APartLength / 2), clDefault);
    } else
      ACanvas->FillRect(APart, clDefault);
    AStart += APartLength;
  }
}

void TgxCustomLookAndFeelPainter::DrawSeparator(TgxCanvas* ACanvas, const TRect& R, bool AIsVertical) {
  // Narrows R to a centred strip first, so a painter that overrides DoDrawSeparator() gets the
  // exact strip to paint.
  DoDrawSeparator(ACanvas, GetSeparatorBounds(R, SeparatorSize(), AIsVertical), AIsVertical);
}

void TgxCustomLookAndFeelPainter::DrawSortingArrow(TgxCanvas* ACanvas, const TRect& R, TColor AColor1,
                                                   TColor AColor2, bool AAscendingSorting) {
  const TPoint ASize = SortingMarkSize();
  // A mark size of zero or less in either direction draws nothing, so a painter can switch the
  // arrow off by its size.
  if (ASize.X > 0 && ASize.Y > 0)
    DrawSortingTriangle(ACanvas, SortingMarkBox(R, ASize), AColor1, AColor2, AAscendingSorting);
}

void TgxCustomLookAndFeelPainter::DrawSummarySortingArrow(TgxCanvas* ACanvas, const TRect& R, TColor AColor1,
                                                          TColor AColor2, bool AAscendingSorting) {
  const TPoint ASize = SummarySortingMarkSize();
  // The first two rows belong to the bar above the triangle, so a height of 2 or less leaves no
  // room for the triangle and nothing is drawn. A mark 8 x 7 in a 20 x 20 R starts at (6,6): bar
  // from row 6, triangle in rows 8 to 12.
  if (ASize.X <= 0 || ASize.Y <= 2) return;
  const TRect ABox = SortingMarkBox(R, ASize);
  ACanvas->FillRect(TRect(ABox.Left, ABox.Top, ABox.Right, ABox.Top + 1), AColor1);
  // With two different colours the bar is two rows thick. With equal ones the second row stays
  // unpainted and separates the bar from the triangle.
  if (AColor2 != AColor1)
    ACanvas->FillRect(TRect(ABox.Left, ABox.Top + 1, ABox.Right, ABox.Top + 2), AColor2);
  DrawSortingTriangle(ACanvas, TRect(ABox.Left, ABox.Top + 2, ABox.Right, ABox.Bottom), AColor1, AColor2,
                      AAscendingSorting);
}

void TgxCustomLookAndFeelPainter::DrawMonthHeaderArrows(TgxCanvas* ACanvas, const TRect& R,
                                                        TgxArrowDirections AArrows, Integer /*ASideWidth*/,
                                                        TColor AColor) {
  // Each arrow gets a square at its end of the header, as wide as the header is high; the side
  // width passed in is not used. A header 100 x 20 has the left arrow in columns 0 to 19 and the
  // right one in 80 to 99.
  const Integer ASide = R.Height();
  if (AArrows.Contains(adLeft))
    DrawArrow(ACanvas, TRect(R.Left, R.Top, R.Left + ASide, R.Bottom), adLeft, AColor);
  if (AArrows.Contains(adRight))
    DrawArrow(ACanvas, TRect(R.Right - ASide, R.Top, R.Right, R.Bottom), adRight, AColor);
}
