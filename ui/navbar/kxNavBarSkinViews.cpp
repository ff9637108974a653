/*
 * Lays out and paints two nav bar views, the explorer bar and the navigation pane, from the
 * elements of a look-and-feel's skin. Each painter gets its skin through a helper that owns that
 * look-and-feel and reports its changes as scheme changes. The view infos turn the elements'
 * offsets and sizes into metrics, and the painters draw the same elements into the space so
 * reserved, so a metric and its drawing have to change together. Where the skin or a needed
 * element is absent, the overrides mostly hand over to the inherited layout or drawing.
 */
#include "ui/navbar/kxNavBarSkinViews.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/TypInfo.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarViews.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

void DrawElementPart(TkxSkinElement* AElement, TCanvas* ACanvas, const TRect& R, const TRect& AClipRect) {
  if (!AElement) return;
  // The wrapper works on the same canvas and is here for its clip methods; the element itself is
  // drawn to the canvas handle.
  TOwned<TgxCanvas> ACanvasWrapper = MakeOwned<TgxCanvas>(ACanvas);
  ACanvasWrapper->SaveClipRegion();
  // Restores the clip on every way out, also when Draw throws, so later painting isn't cut to
  // AClipRect.
  auto Restore = Finally([&] { ACanvasWrapper->RestoreClipRegion(); });
  // Intersecting rather than setting keeps whatever clip the caller already has in force.
  ACanvasWrapper->IntersectClipRect(AClipRect);
  AElement->Draw(ACanvas->Handle(), R, 0, esNormal);
}

namespace {

// The element's content offsets; a null rectangle without an element or without offsets.
TRect ContentOffsets(TkxSkinElement* AElement) {
  // The values come back as the skin holds them; the height and width addons below scale the sums
  // themselves.
  return AElement && AElement->ContentOffset() ? AElement->ContentOffset()->Rect() : TRect();
}

// The DPI-scaled size of a sign's element: its image's, or for the glyph-only buttons of the general
// skins (an image without size) its glyph's, so that the sign shows and can be clicked; empty without
// the element or without either size.
TSize SignSize(TkxSkinElement* AElement) {
  TSize S = AElement ? AElement->Size() : TSize{0, 0};
  // Both dimensions are replaced together, even if just one is missing: an image of 12 x 0 with a
  // glyph of 16 x 16 gives 16 x 16 before scaling.
  if ((S.cx <= 0 || S.cy <= 0) && AElement) S = AElement->Glyph()->Size();
  // The unscaled size is either positive both ways or zero both ways, which is why the callers
  // test cx alone.
  if (S.cx <= 0 || S.cy <= 0) return TSize{0, 0};
  return TSize{gxGetValueCurrentDPI(S.cx), gxGetValueCurrentDPI(S.cy)};
}

TRect SkinElementOffsets(TkxSkinElement* AElement) {
  TRect R;
  GetSkinElementOffsets(AElement, R);
  return R;
}

// Moves each edge outwards by its own offset, the reverse of taking borders off: (10, 10, 110, 60)
// with offsets (2, 3, 2, 4) becomes (8, 7, 112, 64).
TRect Grown(const TRect& R, const TRect& AOffsets) {
  return TRect(R.Left - AOffsets.Left, R.Top - AOffsets.Top, R.Right + AOffsets.Right,
               R.Bottom + AOffsets.Bottom);
}

// Folds two cases into one null result, a painter without a skin helper and a helper whose skin is
// not available, so callers need a single test before using the elements.
TkxNavBarSkinBasedPainterHelper* HelperWithSkin(TkxNavBarPainter* APainter) {
  TkxNavBarSkinBasedPainterHelper* H = kxNavBarSkinHelper(APainter);
  return H && H->IsSkinAvailable() ? H : nullptr;
}

// A separator: the lowest rows of the pane's caption element, as high as the skin's caption height, when
// the skin has both.
bool DrawCaptionSeparator(TkxNavBarSkinBasedPainterHelper* H, TCanvas* ACanvas, const TRect& R) {
  // H is used without a test, so it must not be null. A false result means that nothing was drawn
  // and the caller has to draw its own separator.
  TkxSkinElement* AHeader = H->NavPaneHeader();
  TkxSkinIntegerProperty* AHeight = H->NavPaneCaptionHeight();
  if (!AHeader || !AHeight) return false;
  // The element is placed by its bottom edge and clipped to R. With R from 100 to 102 and a
  // caption height of 20 it spans 82 to 102, and its last two rows show.
  DrawElementPart(AHeader, ACanvas, TRect(R.Left, R.Bottom - AHeight->Value(), R.Right, R.Bottom), R);
  return true;
}

void SetSkinNameAssignedOf(TgxLookAndFeel* ALookAndFeel, bool AValue) {
  if (!ALookAndFeel) return;
  // The set is read, changed in one flag and written back whole, so the other assigned values stay
  // as they were.
  TgxLookAndFeelValues AValues = ALookAndFeel->AssignedValues();
  if (AValue)
    AValues.Include(lfvSkinName);
  else
    AValues.Exclude(lfvSkinName);
  ALookAndFeel->SetAssignedValues(AValues);
}

bool IsSkinNameAssigned(TgxLookAndFeel* ALookAndFeel) {
  return ALookAndFeel && ALookAndFeel->AssignedValues().Contains(lfvSkinName);
}

// From a painter of the same class its look-and-feel; false for any other source.
template <class P> bool AssignLookAndFeelOf(P* APainter, TPersistent* Source) {
  // The cast also accepts classes derived from P, and turns a null source into a false result.
  auto* ASource = dynamic_cast<P*>(Source);
  if (!ASource) return false;
  // If either side has no look-and-feel nothing is copied, yet the result is still true, so the
  // caller does not go on to the inherited assignment.
  if (APainter->LookAndFeel() && ASource->LookAndFeel())
    APainter->LookAndFeel()->Assign(ASource->LookAndFeel());
  return true;
}

void FollowLookAndFeel(TgxLookAndFeel* AScrollBarLookAndFeel, TgxLookAndFeel* AMaster) {
  // Clearing the assigned values leaves the scroll bar no setting of its own that could take
  // precedence over the master's.
  AScrollBarLookAndFeel->SetAssignedValues({});
  AScrollBarLookAndFeel->SetMasterLookAndFeel(AMaster);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The helper

void TkxNavBarSkinPainterHelper::Create(const String& ASkinName) {
  Inherited::Create(ASkinName);
  // GetSkinName, SetSkinName and GetSkinPainterData use this object without a test, so they may be
  // called only once it exists and until Destroy frees it.
  FLookAndFeel = New<TgxLookAndFeel>(static_cast<TPersistent*>(nullptr));
  FLookAndFeel->SetNativeStyle(false);
  // Attached last, so that the set-up above is not reported as a change. The handler captures this
  // and must be detached before the helper goes away.
  FLookAndFeel->SetOnChanged([this](TgxLookAndFeel*, const TgxLookAndFeelValues&) { LookAndFeelChanged(); });
}

void TkxNavBarSkinPainterHelper::Destroy() {
  // Detached before the release, so that nothing the look-and-feel does while being freed calls
  // back into a half-destroyed helper. The test covers a helper whose look-and-feel was never
  // made.
  if (FLookAndFeel) FLookAndFeel->SetOnChanged(nullptr);
  FreeAndNil(FLookAndFeel);
  Inherited::Destroy();
}

void TkxNavBarSkinPainterHelper::LookAndFeelChanged() {
  DoChanged();
}

String TkxNavBarSkinPainterHelper::GetSkinName() {
  return FLookAndFeel->SkinName();
}

void TkxNavBarSkinPainterHelper::SetSkinName(const String& AValue) {
  // There is no DoChanged here: the look-and-feel reports the change through the handler set in
  // Create, and a call of its own would tell it twice.
  FLookAndFeel->SetSkinName(AValue);
}

bool TkxNavBarSkinPainterHelper::GetSkinPainterData(TkxSkinInfo*& ASkinInfo) {
  // Cleared first, so that every false return leaves the caller with a null pointer.
  ASkinInfo = nullptr;
  TgxCustomLookAndFeelPainter* APainter = FLookAndFeel->SkinPainter();
  TObject* AData = nullptr;
  if (!APainter || !APainter->GetPainterData(AData)) return false;
  // A skin painter whose skin could not be read hands out a skin info without a skin.
  auto* AInfo = dynamic_cast<TkxSkinInfo*>(AData);
  // The cast gives null for painter data of another class, which counts as having no skin.
  if (!AInfo || !AInfo->Skin()) return false;
  ASkinInfo = AInfo;
  return true;
}

// Names are appended to what AList already holds, and painters of a style other than lfsSkin are
// left out. Without a manager the list stays as it is.
void TkxNavBarSkinPainterHelper::PopulateSkinNames(TStrings* AList) {
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  if (!AManager) return;
  for (Integer I = 0; I < AManager->Count(); ++I)
    if (AManager->Items(I)->LookAndFeelStyle() == lfsSkin) AList->Add(AManager->Items(I)->LookAndFeelName());
}

bool TkxNavBarSkinPainterHelper::NavPaneDoesGroupCaptionButtonRequireOffset() {
  TkxSkinInfo* AInfo = nullptr;
  // Only a skin that states the flag as false gives false; a missing skin and a skin without the
  // property both end here.
  if (!GetSkinPainterData(AInfo) || !AInfo->NavPaneOffsetGroupBorders) return true;
  return AInfo->NavPaneOffsetGroupBorders->Value();
}

TkxSkinElement* TkxNavBarSkinPainterHelper::NavPanePopupControl() {
  return Element(&TkxSkinInfo::NavPaneFormBorder);
}

// The painters' LookAndFeel methods come through here, so they have to reckon with null. The
// object remains the helper's and is not the caller's to free.
TgxLookAndFeel* kxNavBarSkinViewLookAndFeel(TkxNavBarPainter* APainter) {
  auto* H = dynamic_cast<TkxNavBarSkinPainterHelper*>(kxNavBarSkinHelper(APainter));
  return H ? H->LookAndFeel() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// View 15: layout

TColor TkxNavBarSkinNavPaneViewInfo::BorderColor() {
  return IsSkinAvailable() ? HeaderFontColor() : Inherited::BorderColor();
}

Integer TkxNavBarSkinNavPaneViewInfo::BorderWidth() {
  // With a skin the border takes no width of its own; GetGroupBorderOffsets reserves the rows that
  // DrawBorder paints.
  return IsSkinAvailable() ? 0 : Inherited::BorderWidth();
}

// With a skin the border lines are a row of the header and splitter elements, and the groups keep clear
// of the group client's side borders; a popup's inner nav bar has neither.
TRect TkxNavBarSkinNavPaneViewInfo::GetGroupBorderOffsets() {
  TRect R = Inherited::GetGroupBorderOffsets();
  TkxNavBarSkinBasedPainterHelper* H = HelperWithSkin(Painter());
  if (!H || NavBar()->IsInternal()) return R;
  // One pixel for each line that DrawBorder paints, under the same conditions; if the two differ,
  // a line covers the groups or leaves a gap. Zero inherited offsets, both lines and client side
  // offsets of 2 give (2, 1, 2, 1).
  if (IsTopBorderNeeded()) R.Top += 1;
  if (IsBottomBorderNeeded() && !NavBar()->IsNavigationClient()) R.Bottom += 1;
  const TRect O = SkinElementOffsets(H->NavPaneGroupClient());
  R.Left += O.Left;
  R.Right += O.Right;
  return R;
}

Integer TkxNavBarSkinNavPaneViewInfo::GetGroupCaptionHeightAddon() {
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  TkxSkinElement* E = H ? H->NavPaneGroupButtonCaption(false) : nullptr;
  if (!E) return Inherited::GetGroupCaptionHeightAddon();
  const TRect O = ContentOffsets(E);
  // Top and bottom are added before scaling, so rounding can happen only once.
  return gxGetValueCurrentDPI(O.Top + O.Bottom);
}

TRect TkxNavBarSkinNavPaneViewInfo::GetGroupCaptionImageOffsets() {
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  TkxSkinElement* E = H ? H->NavPaneGroupButtonCaption(false) : nullptr;
  return E ? SkinElementOffsets(E) : Inherited::GetGroupCaptionImageOffsets();
}

TSize TkxNavBarSkinNavPaneViewInfo::GetGroupCaptionSignSize() {
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  const TSize S = SignSize(H ? H->NavePaneHeaderSign(false) : nullptr);
  return S.cx > 0 ? S : Inherited::GetGroupCaptionSignSize();
}

Integer TkxNavBarSkinNavPaneViewInfo::GetGroupHeaderTextIndent() {
  return IsSkinAvailable() ? 0 : Inherited::GetGroupHeaderTextIndent();
}

TRect TkxNavBarSkinNavPaneViewInfo::GetHeaderClientOffset() {
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  TkxSkinElement* E = H ? H->NavPaneHeader() : nullptr;
  return E ? ContentOffsets(E) : Inherited::GetHeaderClientOffset();
}

Integer TkxNavBarSkinNavPaneViewInfo::GetHeaderHeightAddon() {
  if (!IsSkinAvailable()) return Inherited::GetHeaderHeightAddon();
  // Takes the offsets from the method that places the header's content, so height and content
  // agree: 4 above and 5 below add 9. For a skin without a header element these are the inherited
  // offsets.
  const TRect O = GetHeaderClientOffset();
  return O.Top + O.Bottom;
}

TRect TkxNavBarSkinNavPaneViewInfo::GetHeaderSignIndents() {
  TRect R = Inherited::GetHeaderSignIndents();
  if (IsSkinAvailable()) R.Right = 0;
  return R;
}

TRect TkxNavBarSkinNavPaneViewInfo::GetLinksImageEdges() {
  TkxNavBarSkinBasedPainterHelper* H = HelperWithSkin(Painter());
  if (!H) return Inherited::GetLinksImageEdges();
  TRect R(4, 4, 4, 4);
  // The left edge also clears the group client's border: an offset of 2 gives 6, while a popup's
  // inner nav bar keeps 4.
  if (!NavBar()->IsInternal()) R.Left += SkinElementOffsets(H->NavPaneGroupClient()).Left;
  return R;
}

TClass TkxNavBarSkinNavPaneViewInfo::GetOverflowPanelViewInfoClass() {
  // The overflow panel's class is chosen by the view info, while the link, group and popup classes
  // are chosen by the painter.
  return TkxNavBarSkinOverflowPanelViewInfo::StaticClass();
}

TRect TkxNavBarSkinNavPaneLinkViewInfo::SelectionRect() {
  TkxNavBarSkinBasedPainterHelper* H = HelperWithSkin(Painter());
  if (!H) return Inherited::SelectionRect();
  // Built from the link's rectangle, not from the inherited selection. A link at (0, 20, 100, 40)
  // with client offsets (2, 1, 2, 1) is first narrowed to (1, 20, 99, 40) and ends as (3, 21, 97,
  // 39).
  const TRect R(Rect().Left + 1, Rect().Top, Rect().Right - 1, Rect().Bottom);
  if (NavBar()->IsInternal()) return R;
  const TRect O = SkinElementOffsets(H->NavPaneGroupClient());
  return TRect(R.Left + O.Left, R.Top + O.Top, R.Right - O.Right, R.Bottom - O.Bottom);
}

TRect TkxNavBarSkinNavPaneLinkViewInfo::SeparatorRect() {
  TRect R = Inherited::SeparatorRect();
  TkxNavBarSkinBasedPainterHelper* H = HelperWithSkin(Painter());
  if (!H || NavBar()->IsInternal()) return R;
  // Only the sides move in; the inherited top and bottom stay, so the separator keeps its row and
  // thickness.
  const TRect O = SkinElementOffsets(H->NavPaneGroupClient());
  R.Left += O.Left;
  R.Right -= O.Right;
  return R;
}

Integer TkxNavBarSkinOverflowPanelViewInfo::GetHeight() {
  const Integer AHeight = Inherited::GetHeight();
  // A height of zero or less is passed through, so that a panel taking no room is not raised to
  // the minimum height.
  if (AHeight <= 0 || !HelperWithSkin(Painter())) return AHeight;
  return std::max(AHeight, GetMinHeight());
}

Integer TkxNavBarSkinOverflowPanelViewInfo::GetMinHeight() {
  const TRect AClient = GetClientOffset();
  // For example, client offsets of 1 and 1, an image of 16 and item offsets of 3 and 3 at unscaled
  // DPI give 2 + 16 + 6 = 24. Without an item element the last part is left out.
  Integer AResult = AClient.Top + AClient.Bottom + ImageHeight();
  TkxNavBarSkinBasedPainterHelper* H = kxNavBarSkinHelper(Painter());
  if (TkxSkinElement* E = H ? H->NavPaneOverflowPanelItem() : nullptr) {
    const TRect O = ContentOffsets(E);
    AResult += gxGetValueCurrentDPI(O.Top + O.Bottom);
  }
  return AResult;
}

Integer TkxNavBarSkinOverflowPanelViewInfo::GetImageWidthAddon() {
  TkxNavBarSkinBasedPainterHelper* H = kxNavBarSkinHelper(Painter());
  TkxSkinElement* E = H ? H->NavPaneOverflowPanelItem() : nullptr;
  if (!E) return Inherited::GetImageWidthAddon();
  const TRect O = ContentOffsets(E);
  // Half of the sum, because the addon counts once for each side of the image. Offsets of 4 and 5
  // at unscaled DPI give 9 / 2 = 4, the odd pixel being dropped; GetSignWidth then makes an image
  // of 16 into 16 + 2 * 4 = 24.
  return gxGetValueCurrentDPI(O.Left + O.Right) / 2;
}

Integer TkxNavBarSkinOverflowPanelViewInfo::GetSignWidth() {
  if (!HelperWithSkin(Painter())) return Inherited::GetSignWidth();
  return ImageWidth() + 2 * GetImageWidthAddon();
}

TRect TkxNavBarSkinPopupControlViewInfo::GetBorderOffsets() {
  TkxNavBarSkinBasedPainterHelper* H = kxNavBarSkinHelper(Painter());
  TkxSkinElement* E = H ? H->NavPanePopupControl() : nullptr;
  if (!E) return Inherited::GetBorderOffsets();
  // A border drawn from an image is as wide as the image's margins, so these go before the line
  // widths.
  if (E->Image() && !E->Image()->Empty()) return E->Image()->Margins()->Margin();
  TkxSkinBorders* B = E->Borders();
  // An element with neither image nor borders gives zero offsets, not the inherited ones, which
  // serve only when the element itself is missing.
  if (!B) return TRect();
  return TRect(B->Left()->Thin(), B->Top()->Thin(), B->Right()->Thin(), B->Bottom()->Thin());
}

// ---------------------------------------------------------------------------------------------------
// View 15: painter

void TkxNavBarSkinNavPanePainter::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarSkinNavPanePainter;
  // The name is stored only while it is assigned on this look-and-feel, so a skin taken over from
  // the master is not fixed in the stored properties.
  T.Str(u"SkinName", &C::SkinName, &C::SetSkinName).Stored(&C::SkinNameAssigned);
  T.Bool(u"SkinNameAssigned", &C::SkinNameAssigned, &C::SetSkinNameAssigned).Default(false);
}

void TkxNavBarSkinNavPanePainter::Assign(TPersistent* Source) {
  if (!AssignLookAndFeelOf(this, Source)) Inherited::Assign(Source);
}

bool TkxNavBarSkinNavPanePainter::SkinNameAssigned() {
  return IsSkinNameAssigned(LookAndFeel());
}

void TkxNavBarSkinNavPanePainter::SetSkinNameAssigned(bool AValue) {
  SetSkinNameAssignedOf(LookAndFeel(), AValue);
}

TgxCustomLookAndFeelPainter* TkxNavBarSkinNavPanePainter::GetLookAndFeelPainter() {
  return LookAndFeel() ? LookAndFeel()->Painter() : Inherited::GetLookAndFeelPainter();
}

void TkxNavBarSkinNavPanePainter::UpdateScrollBarLookAndFeel(TgxLookAndFeel* ALookAndFeel) {
  FollowLookAndFeel(ALookAndFeel, LookAndFeel());
}

// The client filled with the background element's colour.
void TkxNavBarSkinNavPanePainter::DrawBackground() {
  TkxSkinElement* E = SkinHelper()->NavBarBackground();
  // Only the element's colour is used here, so an element without a valid colour counts as
  // missing.
  if (!E || !gxColorIsValid(E->Color())) {
    Inherited::DrawBackground();
    return;
  }
  FillRectByColor(Canvas()->Handle(), NavBar()->ClientRect(), E->Color());
}

// The top line is the last row of the header element, the bottom line the first row of the splitter's.
void TkxNavBarSkinNavPanePainter::DrawBorder() {
  if (!IsSkinAvailable()) {
    Inherited::DrawBorder();
    return;
  }
  if (NavBar()->IsInternal()) return;
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  const TRect C = NavBar()->ClientRect();
  // Both lines use a rectangle as high as the client, shifted until a single row of it lies inside
  // the client.
  const Integer H = C.Height();
  // With a client from 0 to 200 the header element spans -199 to 1 and the clip keeps row 0, which
  // is the element's last row.
  if (V->IsTopBorderNeeded())
    DrawElementPart(SkinHelper()->NavPaneHeader(), Canvas(), TRect(C.Left, C.Top + 1 - H, C.Right, C.Top + 1),
                    TRect(C.Left, C.Top, C.Right, C.Top + 1));
  // With the same client the splitter element spans 199 to 399 and the clip keeps row 199, its
  // first. The condition matches the one in GetGroupBorderOffsets.
  if (V->IsBottomBorderNeeded() && !NavBar()->IsNavigationClient())
    DrawElementPart(SkinHelper()->NavPaneSplitter(), Canvas(),
                    TRect(C.Left, C.Bottom - 1, C.Right, C.Bottom - 1 + H),
                    TRect(C.Left, C.Bottom - 1, C.Right, C.Bottom));
}

void TkxNavBarSkinNavPanePainter::DrawGroupBackground(TkxNavBarGroupViewInfo* AInfo) {
  // A false result from DrawSkinElement is the cue for the inherited drawing; the other skin
  // drawing methods use it in the same way.
  if (!DrawSkinElement(SkinHelper()->NavPaneGroupClient(), Canvas(), AInfo->ItemsRect(), 0, esNormal,
                       NavBar()->IsInternal()))
    Inherited::DrawGroupBackground(AInfo);
}

void TkxNavBarSkinNavPanePainter::DrawGroupControl(TCanvas* ACanvas, const TRect& R,
                                                   TkxNavBarGroupViewInfo* AInfo) {
  TkxSkinElement* E = SkinHelper()->NavPaneGroupClient();
  // R is the control's own rectangle, so it is grown by the element's offsets to put the element's
  // borders outside the control and its inner area behind it.
  if (!DrawSkinElement(E, ACanvas, Grown(R, SkinElementOffsets(E))))
    Inherited::DrawGroupControl(ACanvas, R, AInfo);
}

void TkxNavBarSkinNavPanePainter::DrawSeparator(TkxNavBarLinkViewInfo* AInfo) {
  if (!DrawCaptionSeparator(SkinHelper(), Canvas(), AInfo->SeparatorRect())) Inherited::DrawSeparator(AInfo);
}

void TkxNavBarSkinNavPanePainter::DoDrawSizeGrip(TCanvas* ACanvas, const TRect& R) {
  if (!DrawSkinElement(SkinHelper()->NavPaneSizeGrip(), ACanvas, R)) Inherited::DoDrawSizeGrip(ACanvas, R);
}

// ---------------------------------------------------------------------------------------------------
// View 14: layout

bool TkxNavBarSkinExplorerBarViewInfo::IsEmbedded() {
  auto* APainter = dynamic_cast<TkxNavBarSkinExplorerBarPainter*>(Painter());
  // A painter of another class counts as not embedded.
  return APainter && APainter->Embedded();
}

TRect TkxNavBarSkinExplorerBarViewInfo::GetGroupBorderOffsets() {
  return IsEmbedded() ? TRect() : Inherited::GetGroupBorderOffsets();
}

Integer TkxNavBarSkinExplorerBarViewInfo::GetGroupCaptionHeightAddon() {
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  TkxSkinElement* E = H ? H->NavBarGroupButtonCaption() : nullptr;
  if (!E) return Inherited::GetGroupCaptionHeightAddon();
  const TRect O = ContentOffsets(E);
  return gxGetValueCurrentDPI(O.Top + O.Bottom);
}

TSize TkxNavBarSkinExplorerBarViewInfo::GetGroupCaptionSignSize() {
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  const TSize S = SignSize(H ? H->NavBarGroupSigns(true) : nullptr);
  // The qualified call goes straight to that ancestor's version and passes over whatever the
  // classes in between define.
  return S.cx > 0 ? S : TkxNavBarOffice11ExplorerBarViewInfo::GetGroupCaptionSignSize();
}

TPoint TkxNavBarSkinExplorerBarViewInfo::GetGroupEdges() {
  if (!IsEmbedded()) return Inherited::GetGroupEdges();
  // The edge of 1 is scaled too, so it keeps its proportion at higher DPI.
  return TPoint{gxGetValueCurrentDPI(1), gxGetValueCurrentDPI(1)};
}

// ---------------------------------------------------------------------------------------------------
// View 14: painter

void TkxNavBarSkinExplorerBarPainter::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarSkinExplorerBarPainter;
  T.Str(u"SkinName", &C::SkinName, &C::SetSkinName).Stored(&C::SkinNameAssigned);
  T.Bool(u"SkinNameAssigned", &C::SkinNameAssigned, &C::SetSkinNameAssigned).Default(false);
}

void TkxNavBarSkinExplorerBarPainter::Assign(TPersistent* Source) {
  // Between painters of this class only the look-and-feel is carried over; Embedded keeps the
  // target's value.
  if (!AssignLookAndFeelOf(this, Source)) Inherited::Assign(Source);
}

bool TkxNavBarSkinExplorerBarPainter::SkinNameAssigned() {
  return IsSkinNameAssigned(LookAndFeel());
}

void TkxNavBarSkinExplorerBarPainter::SetSkinNameAssigned(bool AValue) {
  SetSkinNameAssignedOf(LookAndFeel(), AValue);
}

TgxCustomLookAndFeelPainter* TkxNavBarSkinExplorerBarPainter::GetLookAndFeelPainter() {
  return LookAndFeel() ? LookAndFeel()->Painter() : Inherited::GetLookAndFeelPainter();
}

void TkxNavBarSkinExplorerBarPainter::UpdateScrollBarLookAndFeel(TgxLookAndFeel* ALookAndFeel) {
  FollowLookAndFeel(ALookAndFeel, LookAndFeel());
}

void TkxNavBarSkinExplorerBarPainter::DrawBackground() {
  // Draws the whole element, where the navigation pane fills with its colour alone.
  if (!DrawSkinElement(SkinHelper()->NavBarBackground(), Canvas(), NavBar()->ClientRect()))
    Inherited::DrawBackground();
}

// The group client element, drawn as the group's border, fills the group.
void TkxNavBarSkinExplorerBarPainter::DrawGroupBackground(TkxNavBarGroupViewInfo* AInfo) {
  if (!IsSkinAvailable()) Inherited::DrawGroupBackground(AInfo);
}

void TkxNavBarSkinExplorerBarPainter::DrawGroupBorder(TkxNavBarGroupViewInfo* AInfo) {
  Inherited::DrawGroupBorder(AInfo);
  // Comes after the inherited border, which would otherwise paint over the line. With a visible
  // caption the caption closes the group at the top.
  if (!AInfo->IsCaptionVisible()) DrawGroupTopBorder(AInfo);
}

void TkxNavBarSkinExplorerBarPainter::DrawGroupTopBorder(TkxNavBarGroupViewInfo* AInfo) {
  TkxSkinElement* E = SkinHelper()->NavBarGroupButtonCaption();
  if (!E) return;
  const TRect R = AInfo->ItemsRect();
  TOwned<TgxCanvas> ACanvas = MakeOwned<TgxCanvas>(Canvas());
  ACanvas->SaveClipRegion();
  auto Restore = Finally([&] { ACanvas->RestoreClipRegion(); });
  // Unlike DrawElementPart this replaces the clip instead of narrowing it, leaving one row at the
  // top of the items; the saved clip has to be put back afterwards.
  ACanvas->SetClipRegion(New<TgxRegion>(R.Left, R.Top, R.Right, R.Top + 1), roSet);
  // The element ends one row inside the items. With R.Top at 50 and an element 22 high it spans 28
  // to 51, and only row 50, its last, passes the clip.
  E->Draw(Canvas()->Handle(), TRect(R.Left, R.Top - E->Size().cy, R.Right, R.Top + 1), 0, esNormal);
}

void TkxNavBarSkinExplorerBarPainter::DrawGroupControl(TCanvas* ACanvas, const TRect& R,
                                                       TkxNavBarGroupViewInfo* AInfo) {
  TkxSkinElement* E = SkinHelper()->NavBarGroupClient();
  // Grown so that the client element's borders lie around the control's rectangle and not under
  // it.
  if (!DrawSkinElement(E, ACanvas, Grown(R, SkinElementOffsets(E))))
    Inherited::DrawGroupControl(ACanvas, R, AInfo);
}

// The general skins draw no splitter under a group's control; without a skin the explorer bar's own.
void TkxNavBarSkinExplorerBarPainter::DrawGroupControlSplitter(TkxNavBarExplorerBarGroupViewInfo* AInfo) {
  if (!IsSkinAvailable()) Inherited::DrawGroupControlSplitter(AInfo);
}

void TkxNavBarSkinExplorerBarPainter::DrawSeparator(TkxNavBarLinkViewInfo* AInfo) {
  if (!DrawCaptionSeparator(SkinHelper(), Canvas(), AInfo->SeparatorRect())) Inherited::DrawSeparator(AInfo);
}

// ---------------------------------------------------------------------------------------------------
// Registration

void kxNavBarSkinViewsInitialize() {
  // Only the painter class is registered with the id and name; the painter in turn names the view
  // info and helper classes.
  RegisterView(kxNavBarSkinExplorerBarViewID, u"SkinExplorerBarView",
               TkxNavBarSkinExplorerBarPainter::StaticClass());
  RegisterView(kxNavBarSkinNavigationPaneViewID, u"SkinNavigationPaneView",
               TkxNavBarSkinNavPanePainter::StaticClass());
}

void kxNavBarSkinViewsFinalize() {
  // Views are removed by id, so each id registered above needs its counterpart here.
  UnRegisterView(kxNavBarSkinExplorerBarViewID);
  UnRegisterView(kxNavBarSkinNavigationPaneViewID);
}
