// The item control base: view levels and sizes, hot parts, clicking, hints, painting through the painter,
// the layout record and the glyph cache; the static and separator controls.
#include "ui/bars/kxBarItemControl.h"

#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarPainter.h"

namespace {

// FindPartAtPos gives this for a point inside the control that lies in no part. It differs from -1
// (outside), so moving from outside onto such a spot still changes the hot part. Part indexes
// start at 0 and must stay below it.
constexpr Integer kNoPartIndex = 100;

} // namespace

// ---------------------------------------------------------------------------------------------------
// The layout record

void TkxBarItemControlViewInfo::Create(TkxBarItemControl* AControl) {
  Inherited::Create();
  FControl = AControl;
  // Taken once, from the link and images as they are now. GlyphChanged compares this stored set
  // with a fresh GetViewLevels() to find out that the available levels have changed.
  FAllowedViewLevels = AControl->GetViewLevels();
  FMinPossibleViewLevel =
      static_cast<TkxBarItemViewLevel>(GetMinViewLevel(AControl->InternalGetPossibleViewLevels()));
  // The smallest level is looked for among those the link allows. A result of 0 is not used as a
  // level here: the smallest level of the control's own possible set, taken before the link
  // narrows it, stands in.
  const Integer ForGroup = GetMinViewLevel(FAllowedViewLevels);
  FViewLevelForButtonGroup =
      ForGroup == 0 ? FMinPossibleViewLevel : static_cast<TkxBarItemViewLevel>(ForGroup);
  ResetCachedValues();
}

// Clears the flags and leaves the old numbers in place, so a width has to be read through
// GetWidth, which looks at the flag first.
void TkxBarItemControlViewInfo::ResetCachedValues() {
  for (TLevelInfo& I : FViewLevelInfos)
    I.Calculated = false;
}

// Throws for a level outside the set taken in Create. SetViewLevel lets ivlDefault pass without
// this test, while GetWidth has no such exception.
void TkxBarItemControlViewInfo::CheckViewLevel(TkxBarItemViewLevel AViewLevel) const {
  if (!FAllowedViewLevels.Contains(AViewLevel)) throw EkxException(u"The level is not allowed");
}

Integer TkxBarItemControlViewInfo::GetWidth(TkxBarItemViewLevel AViewLevel) {
  CheckViewLevel(AViewLevel);
  TLevelInfo& I = FViewLevelInfos[static_cast<std::size_t>(AViewLevel)];
  if (!I.Calculated) {
    // Measuring ends in CalcDrawParams for most controls, and that clears the flags of all levels
    // when the view size changes. Setting the flag after the call keeps this width valid, and
    // leaves it uncached if the measuring throws.
    I.Width = FControl->GetWidthByViewLevel(AViewLevel);
    I.Calculated = true;
  }
  return I.Width;
}

void TkxBarItemControlViewInfo::SetViewLevel(TkxBarItemViewLevel AValue) {
  // ivlDefault means that no level is imposed: GetViewStructure and GetViewSize then use the
  // control's own defaults.
  if (AValue != ivlDefault) CheckViewLevel(AValue);
  FViewLevel = AValue;
}

TkxBarButtonGroupRealPosition TkxBarItemControlViewInfo::GetPositionInButtonGroup() const {
  TkxBarItemLink* L = FControl->ItemLink();
  if (!L || !FControl->CanBePartOfButtonGroup()) return bgrpNone;
  // The link's value is carried over as a number, so the two enumerations have to keep matching
  // values.
  return static_cast<TkxBarButtonGroupRealPosition>(L->ButtonGroup());
}

TkxBarItemAlign TkxBarItemControlViewInfo::GetAlign() const {
  TkxBarItem* I = FControl->Item();
  // The item's own wish. Unlike the control's GetAlign, it does not ask the bar whether the
  // control can be aligned.
  return I ? I->Align() : iaLeft;
}

// ---------------------------------------------------------------------------------------------------
// The glyph cache

void TkxCachedImageOptions::Create() {
  Inherited::Create();
  FGlyph = New<TgxAlphaBitmap>(0, 0);
}

void TkxCachedImageOptions::Destroy() {
  FreeAndNil(FGlyph);
  Inherited::Destroy();
}

// Draws the image at the origin of an own bitmap of R's size; R's position plays no part. The draw
// mode and the two source pointers are then kept as the key that IsCached compares. Image index,
// colour and size are not part of that key.
void TkxCachedImageOptions::Cache(const TRect& R, TBitmap* AGlyph, TCustomImageList* AImages,
                                  Integer AImageIndex, TgxImageDrawMode ADrawMode, TColor AColor,
                                  bool ASmooth, bool AUseLeftBottomPixelAsTransparent) {
  FGlyph->SetSize(R.Width(), R.Height());
  FGlyph->Clear();
  gxDrawImage(FGlyph->Canvas()->Handle(), {0, 0, R.Width(), R.Height()}, {0, 0, R.Width(), R.Height()},
              AGlyph, AImages, AImageIndex, ADrawMode, ASmooth, nullptr, AColor,
              AUseLeftBottomPixelAsTransparent);
  FCachedDrawMode = ADrawMode;
  FCachedImages = AImages;
  FCachedGlyph = AGlyph;
  FCached = true;
}

bool TkxCachedImageOptions::IsCached(TgxImageDrawMode ADrawMode, TBitmap* AGlyph,
                                     TCustomImageList* AImages) const {
  // A glyph, when given, decides the match alone, and the image list counts without one. Sources
  // are compared by pointer, not by content. A picture cached for an empty rectangle has no pixels
  // and does not count as cached.
  return FCached && FCachedDrawMode == ADrawMode &&
         (AGlyph ? FCachedGlyph == AGlyph : FCachedImages == AImages) && !FGlyph->Empty();
}

// ---------------------------------------------------------------------------------------------------
// The item control

void TkxBarItemControl::Create(TkxBarItemLink* AItemLink) {
  Inherited::Create(AItemLink);
  // The parent comes first because the painter, the canvas, the paint type and the text size are
  // all reached through it by the steps below.
  if (AItemLink && AItemLink->Links()) FParent = AItemLink->Links()->BarControl();
  FDrawParams = NewOf<TkxBarItemControlDrawParams>(GetDrawParamsClass(), this);
  FCachedImageOptions = New<TkxCachedImageOptions>();
  FViewInfo = NewOf<TkxBarItemControlViewInfo>(GetViewInfoClass(), this);
  CalcDrawingConsts();
  // Has to precede the full CalcDrawParams, which copies the index into the draw params.
  FHotPartIndex = -1;
  CalcDrawParams(true);
  // The level goes through the check against the allowed set, so a default level from the bar that
  // this control does not allow throws out of Create.
  SetViewLevel(FParent ? FParent->GetItemControlDefaultViewLevel() : ivlDefault);
}

void TkxBarItemControl::BeforeDestruction() {
  FIsDestroying = true;
  Inherited::BeforeDestruction();
}

void TkxBarItemControl::Destroy() {
  BarAccessibilityHelperOwnerObjectDestroyed(FIAccessibilityHelper);
  // The bar must not keep a selection that points here. With a hidden or missing link the field is
  // simply cleared; with a visible one the bar drops the selection through its own method. Nothing
  // is done while the manager is being destroyed or customizes.
  if (FParent && FParent->SelectedControl() == this) {
    TkxBarManager* M = BarManager();
    if (!(M && (M->IsDestroying() || M->IsCustomizing()))) {
      TkxBarItemLink* L = ItemLink();
      if (!L || !L->Visible())
        FParent->FSelectedLink = nullptr;
      else
        FParent->SetMouseSelectedItem(nullptr);
    }
  }
  // The manager forgets a selected item that goes (a menu rebuilding its controls as it expands).
  if (TkxBarManager* M = BarManager(); M && M->SelectedItem() == this) M->InternalSetSelectedItem(nullptr);
  // The control owns this brush. BkBrush also hands out the bar's brush and a system one, but
  // those are not stored in this field.
  if (FBkBrush) DeleteObject(FBkBrush);
  FBkBrush = nullptr;
  // Empties the links that watch this control. ControlUnclick depends on it to learn that the
  // control was freed while the menus closed.
  gxClearObjectLinks(this);
  FreeAndNil(FViewInfo);
  FreeAndNil(FCachedImageOptions);
  FreeAndNil(FDrawParams);
  FParent = nullptr;
  Inherited::Destroy();
}

TkxBarItem* TkxBarItemControl::Item() const {
  return ItemLink() ? ItemLink()->Item() : nullptr;
}

// The manager of the link's collection comes first, the bar's serves a control without such a
// link. It can differ from the item's own manager, which is the case CanSelect tests for.
TkxBarManager* TkxBarItemControl::BarManager() const {
  if (ItemLink() && ItemLink()->Links()) return ItemLink()->Links()->BarManager();
  return FParent ? FParent->BarManager() : nullptr;
}

TkxBarPainter* TkxBarItemControl::Painter() const {
  return FParent ? FParent->Painter() : nullptr;
}

// Notifications

void TkxBarItemControl::BeginGroupChanged() {
  if (FParent) FParent->RepaintBar();
}

// A client-aligned control that the bar stretches takes its width from GetMinWidth (see
// RealWidth), so a new caption is just redrawn. Elsewhere the caption can change the width and
// move the neighbours, so the whole bar is done again.
void TkxBarItemControl::CaptionChanged() {
  if (FParent && GetAlign() == iaClient &&
      FParent->GetBehaviorOptions().Contains(bboExtendItemWhenAlignedToClient))
    Repaint();
  else if (FParent)
    FParent->RepaintBar();
}

void TkxBarItemControl::EnabledChanged() {
  // The selected link is dropped before the repaint. Otherwise a control selected by keyboard
  // would still be drawn selected, as IsSelected accepts a disabled control in that case.
  if (FParent && !GetEnabled() && FParent->SelectedControl() == this) FParent->FSelectedLink = nullptr;
  if (!GetEnabled()) SetHotPartIndex(-1);
  Repaint();
}

void TkxBarItemControl::GlyphChanged() {
  // An item that gets its first small icon goes from {ivlSmallIconWithText} to that plus
  // ivlSmallIcon, so the whole bar is repainted. Swapping one icon for another leaves the levels
  // and cpIcon alike, and redrawing this control is enough.
  const bool AreaChanged = !(GetViewLevels() == FViewInfo->AllowedViewLevels()) ||
                           GetViewStructure().Contains(cpIcon) != FDrawParams->ViewStructure.Contains(cpIcon);
  if (AreaChanged && FParent)
    FParent->RepaintBar();
  else
    Repaint();
}

void TkxBarItemControl::PartsChanged() {
  CalcDrawParams(false);
  CalcParts();
  Repaint();
}

// Called when FPressed already has its new value, so this repaints on the release and not on the
// press.
void TkxBarItemControl::PressedChanged() {
  if (!FPressed) Repaint();
}

void TkxBarItemControl::VisibleChanged() {
  if (FParent) FParent->RepaintBar();
}

void TkxBarItemControl::WidthChanged() {
  // Other kinds of parent do not react to an item's new width here.
  if (dynamic_cast<TkxBarControl*>(FParent)) FParent->RepaintBar();
}

void TkxBarItemControl::Repaint() {
  if (FParent && FParent->HandleAllocated()) FParent->UpdateItem(this);
}

// States

bool TkxBarItemControl::WantsDblClick() {
  TkxBarManager* M = BarManager();
  return (M && M->IsDesigning()) || IsExpandable();
}

// A missing item counts as enabled, and so does a missing bar; a disabled bar disables the
// controls on it whatever their items say.
bool TkxBarItemControl::GetEnabled() const {
  TkxBarItem* I = Item();
  return (!I || I->Enabled()) && (!FParent || FParent->Enabled());
}

bool TkxBarItemControl::CanSelect() {
  // Forbidden while customizing when the link's manager is not the item's.
  TkxBarManager* M = BarManager();
  TkxBarItem* I = Item();
  return !(M && M->IsCustomizing() && I && I->BarManager() != M);
}

bool TkxBarItemControl::IsRotated() const {
  return FParent && FParent->IsVertical();
}

bool TkxBarItemControl::IsSelected() const {
  // A disabled control still counts as selected when the keyboard brought the selection to it, and
  // not when the mouse did.
  return FParent && FParent->SelectedControl() == this && (GetEnabled() || !FSelectedByMouse);
}

bool TkxBarItemControl::DrawSelected() const {
  return IsSelected();
}

void TkxBarItemControl::SetPressed(bool AValue) {
  if (FPressed == AValue) return;
  FPressed = AValue;
  PressedChanged();
}

void TkxBarItemControl::SetHotPartIndex(Integer AIndex) {
  // Forced to -1 before the comparison, so a disabled control that has no hot part returns early
  // instead of reporting a change each time the mouse moves.
  if (!GetEnabled()) AIndex = -1;
  if (FHotPartIndex == AIndex) return;
  FHotPartIndex = AIndex;
  HotPartChanged();
}

void TkxBarItemControl::CheckHotTrack(const TPoint& P) {
  SetHotPartIndex(GetEnabled() ? FindPartAtPos(P) : -1);
}

// The first part containing the point wins. CalcParts of this class gives each part the full
// bounds, so with two parts a point inside still yields 0 until a control computes narrower
// rectangles.
Integer TkxBarItemControl::FindPartAtPos(const TPoint& P) const {
  if (!FBounds.Contains(P)) return -1;
  for (std::size_t I = 0; I < FParts.size(); ++I)
    if (FParts[I].Contains(P)) return static_cast<Integer>(I);
  return kNoPartIndex;
}

// Clicking

bool TkxBarItemControl::StillOnParent(TCustomkxBarControl* AParent) const {
  // Reads this control's own fields, so it may be asked only while the control is known to be
  // alive.
  return AParent && FParent == AParent && ItemLink() && ItemLink()->Control() == this;
}

void TkxBarItemControl::Click(bool AByMouse, Char AKey) {
  if (!GetEnabled()) return;
  // Both are fetched before the click because the control may be freed by it. The test afterwards
  // asks the link first and reads FParent only if the link still names this control. The link
  // itself has to outlive the click.
  TCustomkxBarControl* P = FParent;
  TkxBarItemLink* L = ItemLink();
  ControlClick(AByMouse, AKey);
  // The click may have rebuilt the bar's controls.
  if (P && L && L->Control() == this && FParent == P) ControlUnclick(AByMouse);
}

void TkxBarItemControl::ControlActivate(bool, bool) {
  FIsActive = true;
}

void TkxBarItemControl::ControlInactivate(bool) {
  FIsActive = false;
}

// The press does nothing in this class: the item's click is done by ControlUnclick, which Click
// runs next.
void TkxBarItemControl::ControlClick(bool, Char) {}

bool TkxBarItemControl::CanVisuallyPressed() const {
  return !FParent || !FParent->NeedHideOnClick();
}

void TkxBarItemControl::ControlUnclick(bool) {
  // Local copies, since closing the menus below may free this control and its fields with it. For
  // the same reason CanClicked and CanDestroyOnClick are asked up front.
  TCustomkxBarControl* P = FParent;
  TkxBarItemLink* Link = ItemLink();
  TkxBarItem* I = Item();
  if (!Link || !I) return;
  const bool ACanClick = CanClicked();
  const bool ADestroy = CanDestroyOnClick();
  if (ADestroy) Link->BringToTopInRecentList(true);
  // A control that closes its menus on the click gets the pressed look only if its bar need not
  // hide for it; one that stays needs just UnclickAfterDoing.
  const bool ShowPressed = UnclickAfterDoing() && (!ADestroy || CanVisuallyPressed());
  if (ShowPressed) SetPressed(true);
  // The control may go away from here on (the menus close, the click may rebuild the bar): watch it.
  TgxObjectLink* Watch = gxAddObjectLink(this);
  // Runs on the normal path and on an exception alike. It touches the control only while the watch
  // still holds it, and gives the watch back in either case; without it a failed click would leave
  // the control drawn pressed.
  auto Release = [&] {
    if (Watch->Ref && ShowPressed) SetPressed(false);
    gxRemoveObjectLink(Watch);
  };
  try {
    // The menus close before the item's click runs, so the handler does not work underneath an
    // open menu. From here on the watch decides whether members may still be used.
    if (ADestroy && P) P->HideAll(bcrEnter);
    // A menu that closed freed its controls, this one too: the item is clicked without it.
    if (ACanClick && Watch->Ref)
      ClickItem(I);
    else if (ACanClick)
      I->Click();
  } catch (...) {
    Release();
    throw;
  }
  Release();
}

void TkxBarItemControl::ControlGetFocus() {
  if (!FParent) return;
  FParent->FIsDowned = false;
  FParent->SetKeySelectedItem(this);
}

bool TkxBarItemControl::MousePressed() const {
  if (!GetEnabled() || !FParent || !FParent->HandleAllocated()) return false;
  // The pointer is read as it is now, in screen coordinates, and has to be converted because
  // FBounds is relative to the bar's window.
  POINT P{};
  GetCursorPos(&P);
  ScreenToClient(FParent->Handle(), &P);
  if (!FBounds.Contains(TPoint{P.x, P.y})) return false;
  // The mouse hook runs before the press reaches the queue's key state.
  return kxBarKeyState().InMouseHook ? LeftButtonPressed() : (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
}

bool TkxBarItemControl::IsChildWindow(HWND AWnd) {
  if (!AWnd || !FParent || !FParent->HandleAllocated()) return false;
  const HWND H = FParent->Handle();
  // IsChild is false for a window compared with itself, hence the separate equality test.
  return AWnd == H || IsChild(H, AWnd);
}

// View levels

TkxBarItemViewLevels TkxBarItemControl::GetPossibleViewLevels() const {
  // The icon-only level is offered just when a small icon exists; without one the control would
  // have nothing to show at that level.
  if (IconAssigned(cvsSmall)) return {ivlSmallIconWithText, ivlSmallIcon};
  return {ivlSmallIconWithText};
}

// Guarantees a non-empty set to its callers: an override of GetPossibleViewLevels that returns
// nothing raises an error naming the class.
TkxBarItemViewLevels TkxBarItemControl::InternalGetPossibleViewLevels() const {
  const TkxBarItemViewLevels R = GetPossibleViewLevels();
  if (R.Empty()) throw EkxException(ClassName() + u".GetPossibleViewLevels = []");
  return R;
}

TkxBarItemViewLevels TkxBarItemControl::GetViewLevels() const {
  const TkxBarItemViewLevels Possible = InternalGetPossibleViewLevels();
  if (!ItemLink()) return Possible;
  // The link can narrow the levels but not remove them all. If the control can do
  // {ivlSmallIconWithText} and the link allows {ivlSmallIcon}, the intersection is empty and the
  // control keeps its own set.
  const TkxBarItemViewLevels Both = Possible * ItemLink()->ViewLevels();
  return Both.Empty() ? Possible : Both;
}

TkxBarItemViewLevel TkxBarItemControl::ViewLevel() const {
  // There is no view info yet while Create is still building it, and none late in Destroy;
  // ivlDefault answers for those moments.
  return FViewInfo ? FViewInfo->ViewLevel() : ivlDefault;
}

void TkxBarItemControl::SetViewLevel(TkxBarItemViewLevel AValue) {
  if (FViewInfo) FViewInfo->SetViewLevel(AValue);
}

// The text levels add cpText and fall through to the icon test, so ivlSmallIconWithText without an
// icon yields {cpText}. The control-only levels yield an empty set, and ivlDefault leaves the
// choice to the control's default.
TkxBarItemControlViewStructure TkxBarItemControl::GetViewStructure() const {
  TkxBarItemControlViewStructure R;
  switch (ViewLevel()) {
  case ivlLargeIconWithText:
  case ivlSmallIconWithText:
    R.Include(cpText);
    [[fallthrough]];
  case ivlSmallIcon:
    if (IconAssigned(GetViewSize())) R.Include(cpIcon);
    return R;
  case ivlLargeControlOnly:
  case ivlControlOnly:
    return R;
  case ivlDefault:
    break;
  }
  return GetDefaultViewStructure();
}

TkxBarItemControlViewSize TkxBarItemControl::GetViewSize() const {
  switch (ViewLevel()) {
  case ivlLargeIconWithText:
    return cvsLarge;
  case ivlSmallIconWithText:
  case ivlSmallIcon:
    return cvsSmall;
  default:
    return GetDefaultViewSize();
  }
}

bool TkxBarItemControl::UseLargeIcons() const {
  TkxBarManager* M = BarManager();
  TkxBarPainter* P = Painter();
  return M && M->LargeIcons() && P && P->AllowLargeIcons();
}

// Large menu items win over the large icons setting. The metrics treat just cvsLarge as the
// stacked layout, so cvsMedium is still measured with the icon beside the text.
TkxBarItemControlViewSize TkxBarItemControl::GetDefaultViewSize() const {
  if (GetMenuItemSize() == misLarge) return cvsLarge;
  return UseLargeIcons() ? cvsMedium : cvsSmall;
}

TkxBarMenuItemSize TkxBarItemControl::GetMenuItemSize() const {
  TkxBarItemLink* L = ItemLink();
  TkxBarItemLinks* Links = L ? L->Links() : nullptr;
  return Links ? Links->ItemSize() : misNormal;
}

bool TkxBarItemControl::ShowDescription() const {
  TkxBarItemLink* L = ItemLink();
  TkxBarItemLinks* Links = L ? L->Links() : nullptr;
  return Links && GetMenuItemSize() == misLarge && Links->ItemShowDescriptions();
}

bool TkxBarItemControl::CanShowShortCut() const {
  TkxBarItemLink* L = ItemLink();
  TkxBarItemLinks* Links = L ? L->Links() : nullptr;
  return !Links || Links->ItemShowShortCuts();
}

// The large size takes large images in any place. For the other sizes they need the manager's two
// settings and the painter's consent, and a menu does not use them.
bool TkxBarItemControl::UseLargeImageSource(TkxBarItemControlViewSize AViewSize) const {
  if (AViewSize == cvsLarge) return true;
  TkxBarManager* M = BarManager();
  return GetPaintType() != ptMenu && UseLargeIcons() && M && M->UseLargeImagesForLargeIcons();
}

bool TkxBarItemControl::UseLargeImageList(TkxBarItemControlViewSize AViewSize) const {
  return UseLargeImageSource(AViewSize) && IsImageAssigned(GetLargeImages(), GetCurrentImageIndex(AViewSize));
}

bool TkxBarItemControl::UseLargeGlyph(TkxBarItemControlViewSize AViewSize) const {
  TBitmap* G = GetLargeGlyph();
  return G && !G->Empty() && UseLargeImageSource(AViewSize);
}

TkxBarPaintType TkxBarItemControl::GetPaintType() const {
  if (!FParent) return ptHorz;
  if (FParent->Kind() == bkSubMenu) return ptMenu;
  return FParent->GetHorizontal() ? ptHorz : ptVert;
}

// Images

Integer TkxBarItemControl::GetImageIndex() const {
  TkxBarItem* I = Item();
  return I ? I->ImageIndex() : -1;
}

// The disabled list replaces the normal one only if it is assigned. GetImageEnabled makes the same
// distinction for the drawing, so the two have to change together.
TCustomImageList* TkxBarItemControl::GetImages() const {
  TkxBarManager* M = BarManager();
  if (!M) return nullptr;
  return !GetEnabled() && M->DisabledImages() ? M->DisabledImages() : M->Images();
}

TCustomImageList* TkxBarItemControl::GetLargeImages() const {
  TkxBarManager* M = BarManager();
  if (!M) return nullptr;
  return !GetEnabled() && M->DisabledLargeImages() ? M->DisabledLargeImages() : M->LargeImages();
}

TCustomImageList* TkxBarItemControl::GetHotImages() const {
  TkxBarManager* M = BarManager();
  return M ? M->HotImages() : nullptr;
}

TCustomImageList* TkxBarItemControl::GetCurrentImages(TkxBarItemControlViewSize AViewSize) const {
  return UseLargeImageList(AViewSize) ? GetLargeImages() : GetImages();
}

// Without a large index the ordinary one is looked up in the large list too. With image index 5
// and large index -1, picture 5 of the large list is used if it exists; if not, GetCurrentImages
// goes back to GetImages() with the same 5.
Integer TkxBarItemControl::GetCurrentImageIndex(TkxBarItemControlViewSize AViewSize) const {
  TkxBarItem* I = Item();
  if (I && I->LargeImageIndex() != -1 && UseLargeImageSource(AViewSize) && GetLargeImages())
    return I->LargeImageIndex();
  return GetImageIndex();
}

// True for a disabled control whose picture comes from a disabled image list, since that picture
// already looks disabled. A glyph has no such counterpart and gives false. The sources are tested
// in the order in which GetCurrentImage picks them.
bool TkxBarItemControl::GetImageEnabled() const {
  if (GetEnabled()) return true;
  TkxBarManager* M = BarManager();
  if (!M) return false;
  const TkxBarItemControlViewSize S = GetViewSize();
  if (UseLargeGlyph(S)) return false;
  if (UseLargeImageList(S)) return M->DisabledLargeImages() != nullptr;
  TBitmap* G = GetGlyph();
  return !(G && !G->Empty()) && M->DisabledImages() != nullptr;
}

// The order is large glyph, large list, own glyph, then the ordinary list. The list and index are
// filled in even when a glyph is returned, so a caller must look at the glyph first.
bool TkxBarItemControl::GetCurrentImage(TkxBarItemControlViewSize AViewSize, TBitmap*& AGlyph,
                                        TCustomImageList*& AImages, Integer& AImageIndex) const {
  AImages = GetCurrentImages(AViewSize);
  AImageIndex = GetCurrentImageIndex(AViewSize);
  if (UseLargeGlyph(AViewSize))
    AGlyph = GetLargeGlyph();
  else if (UseLargeImageList(AViewSize))
    AGlyph = nullptr;
  else
    AGlyph = GetGlyph();
  // A bitmap object without pixels counts as no glyph, so that the image list gets its turn.
  if (AGlyph && AGlyph->Empty()) AGlyph = nullptr;
  return AGlyph || IsImageAssigned(AImages, AImageIndex);
}

bool TkxBarItemControl::IconAssigned(TkxBarItemControlViewSize AViewSize) const {
  TBitmap* G = nullptr;
  TCustomImageList* L = nullptr;
  Integer I = -1;
  return GetCurrentImage(AViewSize, G, L, I);
}

TSize TkxBarItemControl::GetGlyphSize(TkxBarItemControlViewSize AViewSize) const {
  TBitmap* G = nullptr;
  TCustomImageList* L = nullptr;
  Integer I = -1;
  if (GetCurrentImage(AViewSize, G, L, I))
    return G ? TSize{G->Width(), G->Height()} : kxGetImageSize(nullptr, L, I);
  // A control without an image still reports a size, so the room reserved for an icon does not
  // collapse to zero.
  if (AViewSize == cvsLarge) return gxGetValueCurrentDPI(TSize{20, 20});
  const Integer S = gxGetValueCurrentDPI(16);
  return {S, S};
}

// Metrics

Integer TkxBarItemControl::Height() {
  // The short pass refreshes the canvas, view size, structure and button size. Caption and
  // description remain those of the last full pass.
  CalcDrawParams(false);
  return GetDefaultHeight();
}

Integer TkxBarItemControl::Width() {
  CalcDrawParams(false);
  return GetDefaultWidth();
}

TkxBarItemAlign TkxBarItemControl::GetAlign() const {
  // Alignment applies only where the bar can align this control; everywhere else it counts as
  // iaLeft.
  if (!FParent || !FParent->CanAlignControl(const_cast<TkxBarItemControl*>(this))) return iaLeft;
  TkxBarItem* I = Item();
  return I ? I->Align() : iaLeft;
}

Integer TkxBarItemControl::RealHeight() {
  // Along a vertical bar a client-aligned control asks just for its minimum. If the bar also draws
  // its items rotated, the control's width runs along the bar, so the minimum width is the one
  // that counts.
  if (FParent && GetAlign() == iaClient && FParent->IsRealVertical())
    return FParent->IsVertical() ? GetMinWidth() : GetMinHeight();
  return Height();
}

Integer TkxBarItemControl::RealWidth() {
  if (FParent && GetAlign() == iaClient && FParent->GetHorizontal() &&
      FParent->GetBehaviorOptions().Contains(bboExtendItemWhenAlignedToClient))
    return GetMinWidth();
  // With a width of 40 and a minimum of 60 the result is 60. The stretched case above skips this
  // and returns the minimum even if the caption is wider.
  return std::max(Width(), GetMinWidth());
}

// On a rotated bar the height is the unrotated width, and GetDefaultWidth swaps the other way. A
// sub menu is tested first and has its own height. The touch adjustment comes last, on the result
// of whichever case applied.
Integer TkxBarItemControl::GetDefaultHeight() {
  Integer R;
  if (FParent && FParent->Kind() == bkSubMenu)
    R = GetDefaultHeightInSubMenu();
  else if (IsRotated())
    R = InternalGetDefaultWidth();
  else
    R = InternalGetDefaultHeight();
  if (gxIsTouchModeEnabled) kxAdjustToTouchableSize(R);
  return R;
}

Integer TkxBarItemControl::GetDefaultWidth() {
  if (GetPaintType() == ptMenu) return GetDefaultWidthInSubMenu();
  return IsRotated() ? InternalGetDefaultHeight() : InternalGetDefaultWidth();
}

Integer TkxBarItemControl::GetCaptionWidth() {
  TkxBarPainter* P = Painter();
  return P ? P->GetControlCaptionRect(FDrawParams).Width() : 0;
}

Integer TkxBarItemControl::GetCaptionAreaWidth() {
  if (!FDrawParams->ViewStructure.Contains(cpText)) return 0;
  TkxBarPainter* P = Painter();
  if (GetPaintType() == ptMenu) {
    // With a caption of 80, a shortcut of 40 and a text size of 20 the line needs 80 + 40 + 20 - 6
    // = 134. A description of 150 needs 150 + 20 = 170, so 170 is kept, and the indents and the
    // tail area are added to that.
    Integer R = GetCaptionWidth();
    if (CanShowShortCut() && !FDrawParams->ShortCut.empty())
      R += Canvas()->TextWidth(FDrawParams->ShortCut) + (FParent ? FParent->TextSize() : 0) - 6;
    // The description's line runs from the caption's left to the menu's text size before its right.
    if (ShowDescription() && !FDrawParams->Description.empty())
      R = std::max(R, Canvas()->TextWidth(FDrawParams->Description) + (FParent ? FParent->TextSize() : 0));
    const TRect Ind = GetIndents(cpText);
    R += Ind.Left + Ind.Right;
    if (P) R += P->GetTailAreaSize(FDrawParams);
    return R;
  }
  // A caption without an icon gets the same margin on both sides: a font size of 9 gives an offset
  // of 4 by integer division, 8 in total. Next to an icon the painter's left indent is added
  // instead.
  if (!FDrawParams->ViewStructure.Contains(cpIcon)) return GetCaptionWidth() + 2 * GetControlCaptionOffset();
  return GetCaptionWidth() + (P ? P->GetControlTextIndents().Left : 0);
}

Integer TkxBarItemControl::GetGlyphAreaWidth() {
  // In a menu the icon column takes its full width whether or not this item has an icon.
  if (GetPaintType() == ptMenu) return FParent ? FParent->IconAreaSize() : 0;
  if (FDrawParams->ViewStructure.Contains(cpIcon))
    return GetRotationDependentWidth(FDrawParams->DefaultButtonSize);
  return 0;
}

Integer TkxBarItemControl::GetControlCaptionOffset() {
  return FParent && FParent->Font() ? FParent->Font()->Size() / 2 : 0;
}

// Icon, caption and control area stand side by side, so their widths add up: 32, 50 and 10 give
// 92. In GetDefaultLargeWidth the icon and caption share the width, and the same numbers give 50 +
// 10 = 60.
Integer TkxBarItemControl::GetDefaultSmallWidth() {
  return GetGlyphAreaWidth() + GetCaptionAreaWidth() + GetControlAreaWidth();
}

Integer TkxBarItemControl::GetDefaultLargeWidth() {
  return std::max(GetGlyphAreaWidth(), GetCaptionAreaWidth()) + GetControlAreaWidth();
}

Integer TkxBarItemControl::GetDefaultHeightInSubMenu() {
  Integer R = FParent ? FParent->GetDefaultItemHeight(this) : GetTextSize();
  if (TkxBarPainter* P = Painter()) P->CorrectButtonControlDefaultHeight(R);
  return R;
}

Integer TkxBarItemControl::GetDefaultWidthInSubMenu() {
  Integer R = GetDefaultSmallWidth();
  if (TkxBarPainter* P = Painter()) P->CorrectButtonControlDefaultWidth(R);
  return R;
}

// The taller of text and icon button decides. A control that shows neither, as at the control-only
// levels, gets 0 from here.
Integer TkxBarItemControl::GetSmallHeight() {
  Integer R = 0;
  if (FDrawParams->ViewStructure.Contains(cpText)) R = std::max(0, GetTextSize());
  if (FDrawParams->ViewStructure.Contains(cpIcon))
    R = std::max(R, GetRotationDependentHeight(FDrawParams->DefaultButtonSize));
  return R;
}

Integer TkxBarItemControl::InternalGetDefaultHeight() {
  return FDrawParams->ViewSize() == cvsLarge ? GetLargeHeight() : GetSmallHeight();
}

Integer TkxBarItemControl::InternalGetDefaultWidth() {
  return FDrawParams->ViewSize() == cvsLarge ? GetDefaultLargeWidth() : GetDefaultSmallWidth();
}

TRect TkxBarItemControl::GetIndents(TkxBarItemControlPart APart) {
  TkxBarPainter* P = Painter();
  return P ? P->ItemControlGetIndents(FDrawParams, APart) : TRect{};
}

Integer TkxBarItemControl::GetTextAreaOffset() const {
  TkxBarPainter* P = Painter();
  return P ? P->TextAreaOffset(const_cast<TkxBarItemControl*>(this)) : 0;
}

Integer TkxBarItemControl::GetTextSize() const {
  // Items have no font of their own yet: the bar control's text size serves.
  return FParent ? FParent->TextSize() : FTextSize;
}

Integer TkxBarItemControl::GetTextHeight() const {
  return Canvas() ? Canvas()->TextHeight(u"Zq") : 0;
}

Integer TkxBarItemControl::GetWidthByViewLevel(TkxBarItemViewLevel AViewLevel) {
  // The level is switched for the measuring and put back on both paths. The draw params are not
  // put back and may still describe the measured level, which is why Height, Width and Paint run
  // CalcDrawParams first.
  const TkxBarItemViewLevel Saved = FViewInfo->ViewLevel();
  FViewInfo->SetViewLevel(AViewLevel);
  Integer R = 0;
  try {
    R = RealWidth();
  } catch (...) {
    FViewInfo->SetViewLevel(Saved);
    throw;
  }
  FViewInfo->SetViewLevel(Saved);
  return R;
}

void TkxBarItemControl::ResetCachedValues(bool AResetViewInfo) {
  if (AResetViewInfo && FViewInfo) FViewInfo->ResetCachedValues();
  if (FCachedImageOptions) FCachedImageOptions->Reset();
}

// Drawing

void TkxBarItemControl::CalcDrawParams(bool AFull) {
  // The full pass also copies the state that painting needs; the short one updates what depends on
  // the canvas and the view level. Tolerates missing draw params, so an override must check them
  // as well.
  if (!FDrawParams) return;
  if (AFull) {
    TkxBarItem* I = Item();
    FDrawParams->Caption = GetCaption();
    FDrawParams->Description = I ? I->Description() : String();
    // Left empty in this class. GetCaptionAreaWidth adds no room for a shortcut unless the control
    // fills it in after this call.
    FDrawParams->ShortCut.clear();
    FDrawParams->PaintType = GetPaintType();
    FDrawParams->Enabled = GetEnabled();
    FDrawParams->CanSelect = CanSelect();
    FDrawParams->DrawSelected = DrawSelected();
    FDrawParams->IsDropDown = IsDropDown();
    FDrawParams->HotPartIndex = FHotPartIndex;
    FDrawParams->IsCustomizing = FParent && FParent->GetIsCustomizing();
    FDrawParams->SelectedByKey = FDrawParams->DrawSelected && !FSelectedByMouse;
  }
  FDrawParams->Canvas = Canvas();
  const TkxBarItemControlViewSize S = GetViewSize();
  // Level widths and the cached picture were made for the old view size, so both are dropped as
  // soon as the size differs.
  if (S != FDrawParams->ViewSize()) {
    FDrawParams->SetViewSize(S);
    ResetCachedValues(true);
  }
  FDrawParams->ViewStructure = GetViewStructure();
  if (TkxBarPainter* P = Painter())
    FDrawParams->DefaultButtonSize = P->GetButtonSize(gxGetValueCurrentDPI(16), GetTextSize());
}

void TkxBarItemControl::CalcParts() {
  FParts.assign(static_cast<std::size_t>(GetPartCount()), FBounds);
}

void TkxBarItemControl::CalcDrawingConsts() {
  DoCalcDrawingConsts();
}

void TkxBarItemControl::DoCalcDrawingConsts() {
  FTextSize = FParent ? FParent->TextSize() : 0;
}

TgxCanvas* TkxBarItemControl::Canvas() const {
  // Set only while Paint runs, so text is then measured on the canvas being painted. At other
  // times the bar's canvas serves, or the screen's for a control without a bar.
  if (FActiveCanvas) return FActiveCanvas;
  return FParent ? FParent->ActiveCanvas() : gxScreenCanvas();
}

void TkxBarItemControl::Paint(TgxCanvas* ACanvas, const TRect& R, TkxBarPaintType APaintType) {
  if (R.IsEmpty() || !ACanvas) return;
  // Drawn elsewhere (a picture of the control), it keeps the bar control's font.
  if (FParent && ACanvas != FParent->ActiveCanvas()) ACanvas->Font()->Assign(FParent->ActiveCanvas()->Font());
  // Whatever the painting selects into the device context or clips is undone by the matching
  // RestoreDC, which both the normal path and the exception path reach.
  const Integer Saved = SaveDC(ACanvas->Handle());
  FActiveCanvas = ACanvas;
  try {
    CalcDrawParams(true);
    DoPaint(R, APaintType);
  } catch (...) {
    FActiveCanvas = nullptr;
    CalcDrawParams(false);
    RestoreDC(ACanvas->Handle(), Saved);
    throw;
  }
  // Cleared before CalcDrawParams, which stores Canvas() in the draw params. In the other order
  // they would keep pointing at the caller's canvas, which may be gone by the next measuring.
  FActiveCanvas = nullptr;
  CalcDrawParams(false);
  RestoreDC(ACanvas->Handle(), Saved);
  // The canvas selects its objects afresh: the device context given back may hold a font that the
  // painting freed (an item changed the canvas's font for a part of itself).
  ACanvas->Canvas()->Refresh();
}

// Callers must not delete the result: it belongs to this control, to the bar or to the system.
HBRUSH TkxBarItemControl::BkBrush() const {
  if (FBkBrush) return FBkBrush;
  return FParent && FParent->FBkBrush ? FParent->FBkBrush : GetSysColorBrush(COLOR_BTNFACE);
}

String TkxBarItemControl::GetCaption() const {
  return ItemLink() ? ItemLink()->Caption() : String();
}

void TkxBarItemControl::GetDefaultTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor1,
                                             TColor& AColor2) {
  if (TkxBarPainter* P = Painter()) {
    P->GetDefaultTextColors(this, AEnabled, ASelected, AFlat, AColor1, AColor2);
    return;
  }
  AColor1 = AColor2 = AEnabled ? clBtnText : clGrayText;
}

void TkxBarItemControl::GetTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor1,
                                      TColor& AColor2) {
  GetDefaultTextColors(AEnabled, ASelected, AFlat, AColor1, AColor2);
}

// Hints

String TkxBarItemControl::GetHint() const {
  TkxBarItem* I = Item();
  return I ? I->Hint() : String();
}

TShortCut TkxBarItemControl::GetShortCut() const {
  TkxBarItem* I = Item();
  return I ? I->ShortCut() : 0;
}

void TkxBarItemControl::GetHintParams(String& AHint, String& AShortCut) const {
  AHint = GetShortHint(GetHint());
  AShortCut = GetShortCutToHint(GetShortCut());
}

bool TkxBarItemControl::DoHint(bool& ACancel, String& AHint, String& AShortCut) {
  // The results are cleared first, so a false return for a bar that shows no hints leaves no old
  // text behind. ACancel is set only when the item's action refuses the hint, which tells that
  // case from the other.
  ACancel = false;
  AHint.clear();
  AShortCut.clear();
  if (!FParent || !FParent->CanShowHint()) return false;
  GetHintParams(AHint, AShortCut);
  TkxBarItem* I = Item();
  // The action gets the text already prepared, and its answer decides whether the hint goes on.
  if (auto* A = I ? dynamic_cast<TCustomAction*>(I->Action()) : nullptr)
    if (!A->DoHint(AHint)) {
      ACancel = true;
      return false;
    }
  return true;
}

bool TkxBarItemControl::HasHint() const {
  // Items on parents that are not a TkxBarControl report no hint, even if the item has one.
  return !GetHint().empty() && dynamic_cast<TkxBarControl*>(FParent);
}

// ---------------------------------------------------------------------------------------------------
// Static and separator controls

bool TkxBarCustomStaticControl::CanSelect() {
  // At run time a static control cannot be selected; while the bar is being customized it can,
  // provided the base rule allows it.
  return Inherited::CanSelect() && FParent && FParent->GetIsCustomizing();
}

TkxBarItemControlViewStructure TkxBarCustomStaticControl::GetDefaultViewStructure() const {
  TkxBarItemControlViewStructure R;
  TkxBarItem* I = Item();
  if (I && I->ShowCaption()) R.Include(cpText);
  if (IconAssigned(GetViewSize())) R.Include(cpIcon);
  return R;
}

// The cast is unchecked, so GetDrawParamsClass of a static control must name
// TkxBarStaticLikeControlDrawParams or a class derived from it.
void TkxBarCustomStaticControl::DoPaint(const TRect& R, TkxBarPaintType) {
  if (TkxBarPainter* P = Painter())
    P->DrawStaticGlyphAndCaption(static_cast<TkxBarStaticLikeControlDrawParams*>(FDrawParams), R);
}

TkxBarItemControlViewStructure TkxBarSeparatorControl::GetDefaultViewStructure() const {
  TkxBarItem* I = Item();
  // A separator shows its caption just in a menu. On a bar the set is empty and GetBeginGroupSize
  // supplies its width.
  if (GetPaintType() == ptMenu && I && I->ShowCaption()) return {cpText};
  return {};
}

void TkxBarSeparatorControl::DoPaint(const TRect& R, TkxBarPaintType) {
  if (TkxBarPainter* P = Painter())
    P->DrawSeparatorControl(static_cast<TkxBarSeparatorControlDrawParams*>(FDrawParams), R);
}

void TkxBarSeparatorControl::CalcDrawParams(bool AFull) {
  Inherited::CalcDrawParams(AFull);
  // Updated on the short pass too, because the height in a sub menu depends on it and the item's
  // place may have changed. The checked cast also covers missing draw params, for which the
  // inherited call returns early.
  if (auto* D = dynamic_cast<TkxBarSeparatorControlDrawParams*>(FDrawParams))
    D->IsTop = ItemLink() && ItemLink()->VisibleIndex() == 0;
}

void TkxBarSeparatorControl::GetDefaultTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor1,
                                                  TColor& AColor2) {
  if (TkxBarPainter* P = Painter())
    P->SeparatorControlGetTextColors(this, AEnabled, ASelected, AFlat, AColor1, AColor2);
  else
    Inherited::GetDefaultTextColors(AEnabled, ASelected, AFlat, AColor1, AColor2);
}

TRect TkxBarSeparatorControl::GetIndents(TkxBarItemControlPart APart) {
  TkxBarPainter* P = Painter();
  return P ? P->SeparatorControlGetIndents(FDrawParams, APart) : TRect{};
}

Integer TkxBarSeparatorControl::GetDefaultHeightInSubMenu() {
  // Without a caption the separator is as high as the gap that begins a group.
  if (!FDrawParams->ViewStructure.Contains(cpText)) return FParent ? FParent->GetBeginGroupSize() : 0;
  TkxBarPainter* P = Painter();
  const bool IsTop = static_cast<TkxBarSeparatorControlDrawParams*>(FDrawParams)->IsTop;
  // The first visible item has one separator line, the others have two. With a separator size of 3
  // and a text row of 20 the height is 23 at the top and 26 further down.
  return (P ? P->SeparatorControlSeparatorSize() : 0) * (IsTop ? 1 : 2) +
         Inherited::GetDefaultHeightInSubMenu();
}

Integer TkxBarSeparatorControl::GetMinWidth() {
  TkxBarPainter* P = Painter();
  // The caption is left out of the minimum, which covers just the tail and the icon column.
  return (P ? P->GetTailAreaSize(FDrawParams) : 0) + (FParent ? FParent->IconAreaSize() : 0);
}

// The gap measured along the bar. On a rotated bar GetDefaultHeight uses this same value as the
// height.
Integer TkxBarSeparatorControl::InternalGetDefaultWidth() {
  return FParent ? FParent->GetBeginGroupSize() : 0;
}
