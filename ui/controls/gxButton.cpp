// The button: the control, its options, colours, state machine, menus and speed-button groups.
#include "ui/controls/gxButton.h"

#include <algorithm>
#include <utility>

#include "platform/forms/Forms.h"
#include "platform/runtime/Finally.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

// ---------------------------------------------------------------------------------------------------
// TgxButtonCustomPersistent

void TgxButtonCustomPersistent::Create(TgxCustomButton* AOwner) {
  Inherited::Create();
  // The options objects reach everything through this pointer: they hold settings, while the
  // button holds the window, the glyph and the pressed state.
  FButton = AOwner;
}

TPersistent* TgxButtonCustomPersistent::GetOwner() const {
  return FButton;
}

// ---------------------------------------------------------------------------------------------------
// TgxButtonColors

namespace {

// The face and text colour entries of each button state.
struct TStateColors {
  TgxButtonAssignedColor Face, Text;
};
// Rows are picked by the numeric value of TgxButtonState, so their order has to follow that
// enumeration; reordering one without the other gives states each other's colours.
constexpr TStateColors StateToAssignedColor[5] = {{gxbcDefault, gxbcDefaultText},
                                                  {gxbcNormal, gxbcNormalText},
                                                  {gxbcHot, gxbcHotText},
                                                  {gxbcPressed, gxbcPressedText},
                                                  {gxbcDisabled, gxbcDisabledText}};

// The position of a name is the TgxButtonAssignedColor value it publishes, so this table, the one
// below and the enumeration have to keep the same order. Entry 4, for instance, is Hot here and
// gxbcHot below.
const char16_t* const kColorNames[] = {u"Default", u"DefaultText", u"Disabled", u"DisabledText",
                                       u"Hot",     u"HotText",     u"Normal",   u"NormalText",
                                       u"Pressed", u"PressedText"};
const char16_t* const kAssignedColorNames[] = {
    u"gxbcDefault", u"gxbcDefaultText", u"gxbcDisabled",   u"gxbcDisabledText", u"gxbcHot",
    u"gxbcHotText", u"gxbcNormal",      u"gxbcNormalText", u"gxbcPressed",      u"gxbcPressedText"};
const char16_t* const kLayoutNames[] = {u"blGlyphLeft", u"blGlyphRight", u"blGlyphTop", u"blGlyphBottom"};

} // namespace

void TgxButtonColors::Create(TgxCustomButton* AOwner) {
  Inherited::Create(AOwner);
}

// Colours and assigned flags are copied together, past SetColor(), so that they stay in step and
// the button is invalidated once.
void TgxButtonColors::Assign(TPersistent* Source) {
  if (auto* ASource = dynamic_cast<TgxButtonColors*>(Source)) {
    FColors = ASource->FColors;
    FAssignedColors = ASource->FAssignedColors;
    if (FButton) FButton->Invalidate();
  } else
    Inherited::Assign(Source);
}

// Both clNone and clDefault mean "not assigned": the entry goes back to clDefault and leaves the
// set. Another colour that differs from the stored one is stored and marked as assigned.
void TgxButtonColors::SetColor(TgxButtonAssignedColor AIndex, TColor Value) {
  if (Value == clNone || Value == clDefault) {
    FColors[AIndex] = clDefault;
    FAssignedColors.Exclude(AIndex);
  } else if (FColors[AIndex] != Value) {
    FColors[AIndex] = Value;
    FAssignedColors.Include(AIndex);
  }
  if (FButton) FButton->Invalidate();
}

// Works at design time only, and can only take colours away. Entries missing from Value are reset
// to clDefault, and entries that hold no colour are dropped from it. With only Hot assigned,
// writing {Hot, Normal} leaves {Hot}, since Normal still holds clDefault.
void TgxButtonColors::SetAssignedColors(TgxButtonAssignedColors Value) {
  if (!FButton || !FButton->ComponentState().Contains(csDesigning)) return;
  for (Integer I = gxbcDefault; I <= gxbcPressedText; ++I) {
    const auto AColor = static_cast<TgxButtonAssignedColor>(I);
    if (!Value.Contains(AColor))
      FColors[AColor] = clDefault;
    else if (FColors[AColor] == clDefault)
      Value.Exclude(AColor);
  }
  FAssignedColors = Value;
  FButton->Invalidate();
}

// An unassigned colour falls back one step: the normal state to the default entry, the other
// states to the normal entry. With only gxbcNormal assigned, a hot button gets that colour. With
// only gxbcDefault assigned, a normal button gets it, but a hot one gets whatever gxbcNormal
// holds, because the fallback does not go on.
TColor TgxButtonColors::ColorOf(TgxButtonState AState, bool AText) const {
  const TStateColors& AEntry = StateToAssignedColor[AState];
  const TgxButtonAssignedColor AOwn = AText ? AEntry.Text : AEntry.Face;
  if (FAssignedColors.Contains(AOwn)) return FColors[AOwn];
  if (AState == gxbsNormal) return FColors[AText ? gxbcDefaultText : gxbcDefault];
  return FColors[AText ? gxbcNormalText : gxbcNormal];
}

TColor TgxButtonColors::GetColorByState(TgxButtonState AState) const {
  return ColorOf(AState, false);
}

TColor TgxButtonColors::GetTextColorByState(TgxButtonState AState) const {
  return ColorOf(AState, true);
}

void TgxButtonColors::PublishProperties(TPropertyTable& T) {
  using C = TgxButtonColors;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (T.Int(kColorNames[I], &C::ColorAt<TgxButtonAssignedColor(I)>, &C::SetColorAt<TgxButtonAssignedColor(I)>)
         .Idents(ColorIdents())
         .Stored(&C::IsColorAssigned<TgxButtonAssignedColor(I)>),
     ...);
  }
  (std::make_index_sequence<std::size(kColorNames)>{});
  // After the colours, which assign themselves as they are read.
  T.Set(u"AssignedColors", &C::AssignedColors, &C::SetAssignedColors, kAssignedColorNames).Default(0);
}

// ---------------------------------------------------------------------------------------------------
// TgxSpeedButtonOptions

void TgxSpeedButtonOptions::Assign(TPersistent* Source) {
  if (auto* ASource = dynamic_cast<TgxSpeedButtonOptions*>(Source)) {
    SetAllowAllUp(ASource->FAllowAllUp);
    SetCanBeFocused(ASource->FCanBeFocused);
    SetGroupIndex(ASource->FGroupIndex);
    SetFlat(ASource->FFlat);
    SetTransparent(ASource->FTransparent);
    // Down comes last because the button refuses to go down while it has neither a group nor an
    // action, and a grouped button may refuse to go up until AllowAllUp has been copied.
    SetDown(ASource->Down());
  } else
    Inherited::Assign(Source);
}

// The options have an effect only on a button that belongs to a group or cannot take the focus;
// Changed() skips the redraw for other buttons.
bool TgxSpeedButtonOptions::Active() const {
  return FGroupIndex != 0 || !FCanBeFocused;
}

bool TgxSpeedButtonOptions::Down() const {
  return FButton->Down();
}

void TgxSpeedButtonOptions::SetDown(bool Value) {
  FButton->SetDown(Value);
}

// A value that still follows the action is not written, since the action supplies it again.
// Without a link, or once the two differ, the button's own value is stored.
bool TgxSpeedButtonOptions::IsDownStored() const {
  TgxButtonActionLink* ALink = FButton->ButtonActionLink();
  return !ALink || !ALink->IsCheckedLinked();
}

bool TgxSpeedButtonOptions::IsGroupIndexStored() const {
  TgxButtonActionLink* ALink = FButton->ButtonActionLink();
  return !ALink || !ALink->IsGroupIndexLinked();
}

void TgxSpeedButtonOptions::PublishProperties(TPropertyTable& T) {
  using C = TgxSpeedButtonOptions;
  // GroupIndex first: a button outside a group cannot be read back down.
  T.Int(u"GroupIndex", &C::GroupIndex, &C::SetGroupIndex).Default(0).Stored(&C::IsGroupIndexStored);
  T.Bool(u"CanBeFocused", &C::CanBeFocused, &C::SetCanBeFocused).Default(true);
  T.Bool(u"AllowAllUp", &C::AllowAllUp, &C::SetAllowAllUp).Default(false);
  T.Bool(u"Down", &C::Down, &C::SetDown).Default(false).Stored(&C::IsDownStored);
  T.Bool(u"Flat", &C::Flat, &C::SetFlat).Default(false);
  T.Bool(u"Transparent", &C::Transparent, &C::SetTransparent).Default(false);
}

void TgxSpeedButtonOptions::Changed(bool AUpdateGroup) {
  if (Active()) FButton->Invalidate();
  if (AUpdateGroup) FButton->UpdateGroup();
}

void TgxSpeedButtonOptions::SetAllowAllUp(bool Value) {
  if (FAllowAllUp == Value) return;
  FAllowAllUp = Value;
  Changed(true);
}

void TgxSpeedButtonOptions::SetCanBeFocused(bool Value) {
  if (FCanBeFocused == Value) return;
  FCanBeFocused = Value;
  // Does not go through Changed(): turning CanBeFocused on for a button with group index 0 makes
  // Active() false, and the redraw would be skipped just when the look changes.
  FButton->Repaint();
  FButton->UpdateGroup();
}

void TgxSpeedButtonOptions::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  Changed(true);
}

void TgxSpeedButtonOptions::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Changed(true);
}

void TgxSpeedButtonOptions::SetGroupIndex(Integer Value) {
  if (FGroupIndex == Value) return;
  FGroupIndex = Value;
  // Leaving a group releases the button. The index is already 0 here, so the rule in
  // InternalSetDown() that keeps the last member of a group down does not apply. Joining a group
  // announces the button to the other members instead.
  if (Value == 0)
    FButton->InternalSetDown(false);
  else
    FButton->UpdateGroup();
  FButton->Invalidate();
}

// ---------------------------------------------------------------------------------------------------
// TgxButtonImageOptions

void TgxButtonImageOptions::Assign(TPersistent* Source) {
  if (auto* ASource = dynamic_cast<TgxButtonImageOptions*>(Source)) {
    SetGlyph(ASource->Glyph());
    SetNumGlyphs(ASource->NumGlyphs());
    FImageIndex = ASource->FImageIndex;
    FImages = ASource->FImages;
    FLayout = ASource->FLayout;
    FMargin = ASource->FMargin;
    FSpacing = ASource->FSpacing;
    Changed();
  } else
    Inherited::Assign(Source);
}

// The glyph object has its own image list and index, so they are handed over again before the
// redraw. The property setters of this class end here.
void TgxButtonImageOptions::Changed() {
  TgxButtonGlyph* AGlyph = FButton->ButtonGlyph();
  AGlyph->SetImages(FImages);
  AGlyph->SetImageIndex(FImageIndex);
  FButton->Invalidate();
}

TBitmap* TgxButtonImageOptions::Glyph() const {
  return FButton->ButtonGlyph()->Glyph();
}

void TgxButtonImageOptions::SetGlyph(TBitmap* Value) {
  FButton->ButtonGlyph()->SetGlyph(Value);
  Changed();
}

Integer TgxButtonImageOptions::NumGlyphs() const {
  return FButton->ButtonGlyph()->NumGlyphs();
}

void TgxButtonImageOptions::SetNumGlyphs(Integer Value) {
  FButton->ButtonGlyph()->SetNumGlyphs(Value);
  Changed();
}

void TgxButtonImageOptions::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed();
}

void TgxButtonImageOptions::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  // The free notification moves along with the reference. When the list is destroyed, the button's
  // Notification() calls this setter with null, so no dangling pointer is left.
  if (FImages) FImages->RemoveFreeNotification(FButton);
  FImages = Value;
  if (FImages) FImages->FreeNotification(FButton);
  Changed();
}

void TgxButtonImageOptions::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Changed();
}

void TgxButtonImageOptions::SetMargin(Integer Value) {
  // The lowest accepted margin is -1, which is also the default. A smaller value such as -5 is
  // ignored rather than clamped, and the old margin stays.
  if (FMargin == Value || Value < -1) return;
  FMargin = Value;
  Changed();
}

void TgxButtonImageOptions::SetSpacing(Integer Value) {
  if (FSpacing == Value) return;
  FSpacing = Value;
  Changed();
}

bool TgxButtonImageOptions::IsImageIndexStored() const {
  TgxButtonActionLink* ALink = FButton->ButtonActionLink();
  return !ALink || !ALink->IsImageIndexLinked();
}

bool TgxButtonImageOptions::HasGlyph() const {
  return !Glyph()->Empty();
}

void TgxButtonImageOptions::PublishProperties(TPropertyTable& T) {
  using C = TgxButtonImageOptions;
  // Glyph before NumGlyphs: a glyph read back does not guess its count.
  T.Object(u"Glyph", &C::Glyph).Stored(&C::HasGlyph);
  T.Int(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1).Stored(&C::IsImageIndexStored);
  T.Component(u"Images", &C::Images, &C::SetImages);
  T.Enum(u"Layout", &C::Layout, &C::SetLayout, kLayoutNames).Default(blGlyphLeft);
  T.Int(u"Margin", &C::Margin, &C::SetMargin).Default(-1);
  T.Int(u"NumGlyphs", &C::NumGlyphs, &C::SetNumGlyphs).Default(1);
  T.Int(u"Spacing", &C::Spacing, &C::SetSpacing).Default(4);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomButton

KX_BEGIN_MESSAGE_MAP(TgxCustomButton)
KX_MESSAGE(CN_DRAWITEM, CNDrawItem)
KX_MESSAGE(CN_COMMAND, CNCommand)
KX_MESSAGE(CN_MEASUREITEM, CNMeasureItem)
KX_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
KX_MESSAGE(CM_BUTTONPRESSED, CMButtonPressed)
KX_MESSAGE(CM_DROPDOWNPOPUPMENU, CMDropDownPopupMenu)
KX_MESSAGE(CM_CLOSEUPPOPUPMENU, CMCloseUpPopupMenu)
KX_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KX_MESSAGE(BM_SETSTYLE, BMSetStyle)
KX_MESSAGE(BCM_SETNOTE, BCMSetNote)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
KX_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk)
KX_MESSAGE(WM_CONTEXTMENU, WMContextMenu)
KX_MESSAGE(CN_KEYDOWN, CNKeyDown)
KX_MESSAGE(CN_SYSKEYDOWN, CNSysKeyDown)
KX_END_MESSAGE_MAP(TgxCustomButton)

void TgxCustomButton::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FViewInfo = CreateViewInfo();
  FInternalState = {};
  // The class comes from a virtual method, as the view info and the image options come from
  // virtual factories, so a descendant can substitute its own types without repeating this method.
  FGlyph = NewOf<TgxButtonGlyph>(GetGlyphClass(), this);
  FGlyph->OnChange = [this](TObject* Sender) { GlyphChanged(Sender); };
  FColors = New<TgxButtonColors>(this);
  FControlCanvas = New<TControlCanvas>();
  FControlCanvas->SetControl(this);
  // This canvas wraps the control canvas, which therefore has to exist first and be freed second.
  FCanvas = New<TgxCanvas>(FControlCanvas);
  FLookAndFeel = New<TgxLookAndFeel>(static_cast<TPersistent*>(this));
  FLookAndFeel->SetOnChanged([this](TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AValues) {
    LookAndFeelChanged(Sender, AValues);
  });
  FSpeedButtonOptions = New<TgxSpeedButtonOptions>(this);
  FOptionsImage = CreateOptionsImage();
  FKind = gxbkStandard;
  FPopupAlignment = paLeft;
  FShowFocusRect = true;
  SetDoubleBuffered(true);
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReflector, csOverrideStylePaint});
}

void TgxCustomButton::Destroy() {
  // The fader goes first: it works with this button as its client, and GetFadingImages() needs the
  // view info that is freed further down.
  if (TkxFader* AFader = kxFader()) AFader->Remove(this, true);
  FreeAndNil(FOptionsImage);
  FreeAndNil(FSpeedButtonOptions);
  FreeAndNil(FLookAndFeel);
  FreeAndNil(FCanvas);
  FreeAndNil(FControlCanvas);
  FreeAndNil(FColors);
  FreeAndNil(FGlyph);
  FreeAndNil(FViewInfo);
  Inherited::Destroy();
}

TgxButtonImageOptions* TgxCustomButton::CreateOptionsImage() {
  return New<TgxButtonImageOptions>(this);
}

TgxButtonViewInfo* TgxCustomButton::CreateViewInfo() {
  return New<TgxButtonViewInfo>(this);
}

TClass TgxCustomButton::GetGlyphClass() {
  return TgxButtonGlyph::StaticClass();
}

void TgxCustomButton::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // The face is ours whatever the kind: the window's own command-link and split styles are dropped.
  if (!StandardButton()) Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

void TgxCustomButton::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The two menu fields are tested separately because one component may serve as both.
  if (AComponent == FDropDownMenu) FDropDownMenu = nullptr;
  if (AComponent == FPopupMenu) FPopupMenu = nullptr;
  if (FOptionsImage && AComponent == FOptionsImage->Images()) FOptionsImage->SetImages(nullptr);
}

// --- derived state

bool TgxCustomButton::GetAllowSpeedButtonOptions() {
  // A command link has no speed-button behaviour. CanBeFocused() and GroupIndex() consult this, so
  // such a button reads as focusable and ungrouped whatever its options hold, and the options
  // themselves stay untouched.
  return FKind != gxbkCommandLink;
}

bool TgxCustomButton::CanBeFocused() {
  // Messages that reach the window while it is destroyed find the options gone.
  return !FSpeedButtonOptions || FSpeedButtonOptions->CanBeFocused() || !GetAllowSpeedButtonOptions();
}

// The effective group, which can differ from the stored one: it is 0 for a command link and once
// the options are gone. The group logic below asks this method instead of the option.
Integer TgxCustomButton::GroupIndex() {
  return FSpeedButtonOptions && GetAllowSpeedButtonOptions() ? FSpeedButtonOptions->GroupIndex() : 0;
}

bool TgxCustomButton::SpeedButtonMode() {
  return !CanBeFocused() || GroupIndex() != 0;
}

bool TgxCustomButton::NeedDrawParts() {
  // When CanBeFocused() is false the options exist, so the right-hand side can dereference them.
  return !CanBeFocused() && (FSpeedButtonOptions->Transparent() || FSpeedButtonOptions->Flat());
}

bool TgxCustomButton::CanFocus() {
  // A button that refuses the focus at run time can still take it in the designer.
  return Inherited::CanFocus() && (CanBeFocused() || ComponentState().Contains(csDesigning));
}

TgxCustomLookAndFeelPainter* TgxCustomButton::GetButtonPainter() {
  TgxCustomLookAndFeelPainter* APainter = FLookAndFeel->Painter();
  // Without a skin, the Office 11 style is replaced for buttons: by the native painter if the
  // system has visual styles for buttons, otherwise by the standard one.
  if (!FLookAndFeel->SkinPainter() && APainter->LookAndFeelStyle() == lfsOffice11)
    APainter = gxLookAndFeelPaintersManager()->GetPainter(AreVisualStylesAvailable(totButton) ? lfsNative
                                                                                              : lfsStandard);
  return APainter;
}

bool TgxCustomButton::CanHotTrack() {
  return (!StandardButton() && GetButtonPainter()->IsButtonHotTrack()) ||
         (FKind == gxbkCommandLink && Enabled());
}

// The order of the tests is the priority: disabled, pressed, hot, default, normal. A focused
// button under the pointer therefore shows as hot, not as default. The two FIsPaint flags are
// refreshed in CNDrawItem(), so between two paints this method answers with the flags of the last
// one.
TgxButtonState TgxCustomButton::GetButtonState() {
  if (!Enabled()) return gxbsDisabled;
  if (FIsPaintPressed) return gxbsPressed;
  if (FInternalState.Contains(bisHot) && CanHotTrack()) return gxbsHot;
  if (FIsPaintDefault) return gxbsDefault;
  return gxbsNormal;
}

// The part of the face that opens the menu. It is empty for a standard button and the whole client
// area for the other kinds, except the split one, where it is a strip at the right edge. With a
// client width of 100 and a painter size of 15, the strip runs from 85 to 100.
TRect TgxCustomButton::GetMenuButtonBounds() {
  const TRect R = ClientRect();
  switch (FKind) {
  case gxbkStandard:
    return TRect();
  case gxbkDropDownButton:
    return TRect(R.Right - FViewInfo->Painter()->GetDropDownButtonSize(), R.Top, R.Right, R.Bottom);
  default:
    return R;
  }
}

void TgxCustomButton::SetInternalState(TgxButtonInternalState Value) {
  if (FInternalState == Value) return;
  // During destruction the flags are only stored, because working out the visible state needs the
  // look-and-feel, which may already be freed.
  if (ComponentState().Contains(csDestroying)) {
    FInternalState = Value;
    return;
  }
  // The old state has to be read before the flags change. The paint flags stay as they are here,
  // so the two states can differ only through bisHot.
  const TgxButtonState APrevious = GetButtonState();
  FInternalState = Value;
  CheckStartFading(APrevious, GetButtonState());
  Invalidate();
}

// Fading needs a native or skin painter and a button that reacts to the pointer. A custom draw
// handler rules it out, since the fading images come from the view info and would not show what
// the handler draws.
bool TgxCustomButton::CanFade() {
  const TgxLookAndFeelStyle AStyle = FViewInfo->Painter()->LookAndFeelStyle();
  return (AStyle == lfsNative || AStyle == lfsSkin) && (FKind != gxbkCommandLink || IsWinVistaOrLater) &&
         CanHotTrack() && !OnCustomDraw;
}

void TgxCustomButton::CheckStartFading(TgxButtonState APrevious, TgxButtonState ACurrent) {
  TkxFader* AFader = kxFader();
  if (!AFader || APrevious == ACurrent) return;
  // Only a change between hot and one of the two quiet states fades. Others, such as hot to
  // disabled, drop a running fade so that the new state shows at once.
  const auto AQuiet = [](TgxButtonState AState) { return AState == gxbsNormal || AState == gxbsDefault; };
  if (ACurrent == gxbsHot && AQuiet(APrevious))
    AFader->FadeIn(this);
  else if (APrevious == gxbsHot && AQuiet(ACurrent))
    AFader->FadeOut(this);
  else
    AFader->Remove(this, false);
}

void TgxCustomButton::GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) {
  const TRect R = ClientRect();
  const TgxButtonState AState = FViewInfo->State();
  // The images are made by switching the shared view info to other states, so the real state is
  // put back on the way out, even if drawing throws.
  auto ARestore = Finally([this, AState] { FViewInfo->SetState(AState); });
  FViewInfo->Calculate(R);
  auto Image = [&](TgxButtonState AImageState) {
    // The bitmaps leave through the reference parameters and are not freed here.
    auto* ABitmap = New<TgxBitmap>(R.Width(), R.Height(), pf32bit);
    FViewInfo->SetState(AImageState);
    FViewInfo->Painter()->DrawParentBackground(ABitmap->gxCanvas(), R);
    FViewInfo->DrawBackground(ABitmap->gxCanvas());
    return ABitmap;
  };
  // The image to fade from has to match how the resting button looks: a focused one rests in the
  // default state, not in the normal one.
  AFadeOutImage = Image(CanBeFocused() && Focused() ? gxbsDefault : gxbsNormal);
  AFadeInImage = Image(gxbsHot);
}

// --- properties

void TgxCustomButton::SetKind(TgxButtonKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  SetStyle(Value == gxbkCommandLink ? bsCommandLink : bsPushButton);
  // Window styles are applied in CreateParams(), so an existing window has to be rebuilt to take
  // up the new kind.
  if (HandleAllocated()) RecreateWnd();
}

void TgxCustomButton::SetDescription(const String& Value) {
  if (FDescription == Value) return;
  FDescription = Value;
  SetCommandLinkHint(Value);
  Invalidate();
}

void TgxCustomButton::SetMenuField(TComponent*& AField, TComponent* Value) {
  // A component that is not a popup menu counts as null, so assigning one clears the field.
  if (!IsPopupMenu(Value)) Value = nullptr;
  if (AField == Value) return;
  if (AField) AField->RemoveFreeNotification(this);
  AField = Value;
  if (AField) AField->FreeNotification(this);
}

void TgxCustomButton::SetDropDownMenu(TComponent* Value) {
  SetMenuField(FDropDownMenu, Value);
}

void TgxCustomButton::SetPaintStyle(TgxButtonPaintStyle Value) {
  if (FPaintStyle == Value) return;
  FPaintStyle = Value;
  Invalidate();
}

void TgxCustomButton::SetShowFocusRect(bool Value) {
  if (FShowFocusRect == Value) return;
  FShowFocusRect = Value;
  Invalidate();
}

void TgxCustomButton::LookAndFeelChanged(TgxLookAndFeel*, const TgxLookAndFeelValues&) {
  // With system painting the window is built anew, so that CreateParams() runs again; in the other
  // case a redraw is enough.
  if (FUseSystemPaint && HandleAllocated())
    RecreateWnd();
  else
    Invalidate();
}

void TgxCustomButton::GlyphChanged(TObject*) {
  Invalidate();
}

void TgxCustomButton::DoGetDrawParams(TgxButtonState AState, TColor& AColor, TFont* AFont) {
  if (OnGetDrawParams) OnGetDrawParams(this, AState, AColor, AFont);
}

// --- size

TSize TgxCustomButton::GetOptimalSize() {
  TgxScreenCanvas* ACanvas = gxScreenCanvas();
  ACanvas->Font()->Assign(Font());
  String ACaption = RemoveAccelChars(Caption(), false);
  // A blank stands in for an empty caption, so that the text still has a height to measure.
  if (ACaption.empty()) ACaption = u" ";
  // The width is the caption plus room for three letters R; the height is the text height times
  // 14/8, rounded by MulDiv. Text 13 pixels high gives 22.75, hence a button 23 high.
  return TSize(ACanvas->TextWidth(ACaption) + 3 * ACanvas->TextWidth(u"R"),
               MulDiv(ACanvas->TextHeight(ACaption), 14, 8));
}

void TgxCustomButton::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  AdjustToOptimalSize();
}

bool TgxCustomButton::CanResize(Integer& NewWidth, Integer& NewHeight) {
  const bool Result = Inherited::CanResize(NewWidth, NewHeight);
  // With auto-size on, the requested size is overwritten, so neither code nor the user can give
  // the button another one.
  if (FAutoSize) {
    const TSize ASize = GetOptimalSize();
    NewWidth = ASize.cx;
    NewHeight = ASize.cy;
  }
  return Result;
}

void TgxCustomButton::AdjustToOptimalSize() {
  if (!FAutoSize) return;
  const TSize ASize = GetOptimalSize();
  SetBounds(Left(), Top(), ASize.cx, ASize.cy);
}

void TgxCustomButton::CMTextChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  AdjustToOptimalSize();
  Invalidate();
}

void TgxCustomButton::CMFontChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  AdjustToOptimalSize();
  Invalidate();
}

// --- drawing

void TgxCustomButton::CNDrawItem(TMessage& Message) {
  if (ComponentState().Contains(csDestroying)) return;
  const auto* AItem = reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
  // Several things make the face look pressed: the system's selected state, unless the press is on
  // the arrow part; an open menu, if the whole face opens it; a button that is down; and a press
  // with the pointer still over the button. The last one serves buttons that cannot take the
  // focus, whose mouse messages the system's button procedure does not see.
  FIsPaintPressed =
      ((AItem->itemState & ODS_SELECTED) && !FInternalState.Contains(bisMenuButtonPressed)) ||
      (FInternalState.Contains(bisMenuVisible) && (FKind == gxbkDropDown || FKind == gxbkOfficeDropDown)) ||
      Down() || (FInternalState.Contains(bisHot) && FInternalState.Contains(bisPressed));
  FIsPaintDefault = CanBeFocused() && ((AItem->itemState & ODS_FOCUS) || FIsFocused ||
                                       (Default() && ComponentState().Contains(csDesigning)));
  const TRect R = ClientRect();
  // Comes after both paint flags are set, because GetButtonState() depends on them.
  FViewInfo->Calculate(R);
  // The face is drawn into a bitmap and copied in one step, so no half-drawn state reaches the
  // screen. The Finally frees the bitmap even when a draw handler throws.
  auto* ABitmap = New<TgxBitmap>(R.Width(), R.Height());
  auto AFree = Finally([ABitmap] { ABitmap->Free(); });
  Draw(ABitmap->gxCanvas());
  BitBlt(AItem->hDC, 0, 0, R.Width(), R.Height(), ABitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
  Message.Result = 1;
}

void TgxCustomButton::Draw(TgxCanvas* ACanvas) {
  bool AHandled = false;
  // The handler may draw everything itself and set AHandled, or leave it false and let the view
  // info draw over the same canvas.
  if (OnCustomDraw) OnCustomDraw(this, ACanvas, FViewInfo, AHandled);
  if (!AHandled) FViewInfo->Draw(ACanvas);
}

void TgxCustomButton::CNMeasureItem(TMessage& Message) {
  auto* AItem = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
  AItem->itemWidth = static_cast<UINT>(Width());
  AItem->itemHeight = static_cast<UINT>(Height());
  Message.Result = 1;
}

// The window tells the button whether it shows as the default one; the window's own type stays
// owner-drawn.
void TgxCustomButton::BMSetStyle(TMessage& Message) {
  if (StandardButton()) {
    InheritedMessage(StaticClass(), Message);
    return;
  }
  const DWORD AType = static_cast<DWORD>(Message.WParam) & BS_TYPEMASK;
  const bool ADefault = AType == BS_DEFPUSHBUTTON || AType == BS_DEFSPLITBUTTON || AType == BS_DEFCOMMANDLINK;
  if (ADefault == FIsFocused) return;
  FIsFocused = ADefault;
  Invalidate();
}

void TgxCustomButton::BCMSetNote(TMessage&) {
  Invalidate();
}

void TgxCustomButton::WMEraseBkgnd(TMessage& Message) {
  // Claims that the background is erased. CNDrawItem() covers the whole client area anyway, and
  // erasing first would flicker.
  Message.Result = 1;
}

// --- mouse and keys

void TgxCustomButton::WndProc(TMessage& Message) {
  // The system's button procedure takes the focus on a left press. A button that must not be
  // focused therefore handles the press itself and returns before that procedure sees the message;
  // designing keeps the normal route.
  if (!CanBeFocused() && SpeedButtonMode() && !ComponentState().Contains(csDesigning)) {
    if (Message.Msg == WM_LBUTTONDOWN) {
      MouseDown(mbLeft, KeysToShiftState(static_cast<Word>(Message.WParam)), Message.XPos(), Message.YPos());
      return;
    }
    if (Message.Msg == WM_LBUTTONDBLCLK) {
      DblClick();
      return;
    }
  }
  Inherited::WndProc(Message);
}

void TgxCustomButton::WMLButtonDblClk(TMessage& Message) {
  // The second press of a quick pair is passed on as an ordinary press, so that fast clicking
  // counts each click.
  TMessage ADown(WM_LBUTTONDOWN, Message.WParam, Message.LParam);
  Inherited::WndProc(ADown);
  Message.Result = ADown.Result;
}

// Records which part was pressed, and Click() and CNCommand() later act on that. On a split button
// 100 wide with a 15-pixel arrow, a press at X = 90 sets bisMenuButtonPressed and one at X = 40
// sets bisPressed.
void TgxCustomButton::CheckPressedState(const TPoint& P) {
  TgxButtonInternalState AState = FInternalState;
  if (FKind == gxbkStandard || FKind == gxbkCommandLink || !GetMenuButtonBounds().Contains(P))
    AState.Include(bisPressed);
  else
    AState.Include(bisMenuButtonPressed);
  SetInternalState(AState);
}

void TgxCustomButton::CheckShowMenu(const TPoint& P) {
  // FIsDropDownMenuClosing marks a press on the button that has just closed the menu; without this
  // test the same press would open it again.
  if (GetMenuButtonBounds().Contains(P) && !FInternalState.Contains(bisMenuVisible) &&
      !FIsDropDownMenuClosing)
    DoDropDownMenu();
}

void TgxCustomButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The press did not go through the system's procedure, which would have captured the mouse, so
  // the capture is taken here; it brings the release to MouseUp() even outside the button.
  if (!CanBeFocused()) SetMouseCapture(true);
  Inherited::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft) {
    CheckPressedState(TPoint(X, Y));
    // The split button opens its menu on the press; the other drop-down kinds open it from
    // Click().
    if (FKind == gxbkDropDownButton) CheckShowMenu(TPoint(X, Y));
  }
  Invalidate();
}

void TgxCustomButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  // While the mouse is captured, moves outside the window still arrive here, so the hot flag is
  // worked out from the position instead of relying on enter and leave alone.
  const bool AInside = ClientRect().Contains(TPoint(X, Y));
  if (AInside && !FInternalState.Contains(bisHot))
    MouseEnter();
  else if (!AInside && FInternalState.Contains(bisHot))
    MouseLeave();
}

void TgxCustomButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Decides whether this release is a click on a button that cannot take the focus. It has to be
  // read before the pressed flags are cleared below. Dragging off the button clears bisHot, so
  // releasing there does not click.
  const bool AFlag =
      !CanBeFocused() && Button == mbLeft && FInternalState.Contains(bisHot) &&
      (FInternalState.Contains(bisPressed) || (FInternalState.Contains(bisMenuButtonPressed) &&
                                               (FKind == gxbkDropDown || FKind == gxbkOfficeDropDown)));
  // The toggle comes before Click(), so a click handler already sees the new Down. Click() itself
  // toggles only focusable buttons, so the state changes once.
  if (AFlag && SpeedButtonMode() && !Action()) SetDown(!Down());
  Inherited::MouseUp(Button, Shift, X, Y);
  TgxButtonInternalState AState = FInternalState;
  AState.Exclude(bisPressed);
  AState.Exclude(bisMenuButtonPressed);
  SetInternalState(AState);
  if (!CanBeFocused()) SetMouseCapture(false);
  if (AFlag) Click();
  Invalidate();
  // The release ends the press that closed the menu, so the next press may open it again.
  if (!FInternalState.Contains(bisMenuVisible)) FIsDropDownMenuClosing = false;
}

void TgxCustomButton::MouseEnter() {
  if (ComponentState().Contains(csDesigning)) return;
  TgxButtonInternalState AState = FInternalState;
  AState.Include(bisHot);
  SetInternalState(AState);
}

void TgxCustomButton::MouseLeave() {
  TgxButtonInternalState AState = FInternalState;
  AState.Exclude(bisHot);
  SetInternalState(AState);
}

void TgxCustomButton::CMEnabledChanged(TMessage& Message) {
  if (!Enabled()) {
    TgxButtonInternalState AState = FInternalState;
    AState.Exclude(bisHot);
    // Written directly, past SetInternalState(), so that losing the hot flag starts no fade; the
    // Invalidate() below does the redraw.
    FInternalState = AState;
  }
  InheritedMessage(StaticClass(), Message);
  Invalidate();
}

void TgxCustomButton::WMCaptureChanged(TMessage& Message) {
  if (!ComponentState().Contains(csDesigning)) {
    POINT P{};
    GetCursorPos(&P);
    // When the capture is lost and the pointer is over another window, the release may never
    // arrive, so the hot and pressed flags are dropped here. If the pointer is still over the
    // button they stay.
    if (WindowFromPoint(P) != Handle()) {
      TgxButtonInternalState AState = FInternalState;
      AState.Exclude(bisHot);
      AState.Exclude(bisPressed);
      AState.Exclude(bisMenuButtonPressed);
      SetInternalState(AState);
    }
  }
  InheritedMessage(StaticClass(), Message);
}

void TgxCustomButton::DblClick() {
  if (!CanBeFocused()) SetMouseCapture(true);
  if (GroupIndex() != 0) Inherited::DblClick();
  POINT P{};
  GetCursorPos(&P);
  // Marks the button as pressed again, so that the release after a double click passes the test in
  // MouseUp() and counts as a second click. The position comes from the cursor because this method
  // gets none.
  CheckPressedState(ScreenToClient(TPoint(P.x, P.y)));
  Invalidate();
}

void TgxCustomButton::Click() {
  // False only if the arrow part alone was pressed. With neither flag set, as for a click from the
  // keyboard or from code, the click belongs to the main part.
  const bool AMainPart =
      FInternalState.Contains(bisPressed) ||
      !(FInternalState.Contains(bisPressed) || FInternalState.Contains(bisMenuButtonPressed));
  // Toggles a focusable speed button. An accelerator does not toggle it, and a button with an
  // action takes its state from that action.
  if (SpeedButtonMode() && CanBeFocused() && !Action() && !FInternalState.Contains(bisAccelExecute) &&
      AMainPart)
    SetDown(!Down());
  // For these kinds a click only asks for the menu; the inherited click, and with it the click
  // event, does not run.
  if (FKind == gxbkDropDown || FKind == gxbkOfficeDropDown)
    DoDropDownMenu();
  else
    Inherited::Click();
}

void TgxCustomButton::CNCommand(TMessage& Message) {
  if (FKind == gxbkDropDownButton && HIWORD(Message.WParam) == BN_CLICKED &&
      !(FInternalState.Contains(bisPressed) ||
        !(FInternalState.Contains(bisPressed) || FInternalState.Contains(bisMenuButtonPressed))))
    return; // a press on the arrow part opens the menu only
  InheritedMessage(StaticClass(), Message);
}

void TgxCustomButton::KeyDown(Word& Key, TShiftState Shift) {
  if (FKind == gxbkDropDownButton && (Key == VK_UP || Key == VK_DOWN) &&
      (Shift.Contains(ssAlt) || Shift.Contains(ssShift))) {
    if (!FInternalState.Contains(bisMenuVisible)) DoDropDownMenu();
    // The key is swallowed even when the menu is already open, so the arrow does not go on to the
    // inherited handling.
    Key = 0;
    return;
  }
  Inherited::KeyDown(Key, Shift);
}

void TgxCustomButton::CMDialogChar(TMessage& Message) {
  if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && CanFocus()) {
    TgxButtonInternalState AState = FInternalState;
    AState.Include(bisAccelExecute);
    FInternalState = AState;
    // The flag holds only during Click(), which reads it to leave Down alone; it is cleared even
    // if a click handler throws.
    auto AClear = Finally([this] { FInternalState.Exclude(bisAccelExecute); });
    Click();
    Message.Result = 1;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

// --- drop-down menu

void TgxCustomButton::DoDropDownMenu() {
  if (FInternalState.Contains(bisMenuVisible) || FIsDropDownMenuClosing || !HandleAllocated()) return;
  // Posted rather than sent, so that the mouse, key or click handler asking for the menu returns
  // before the menu opens.
  PostMessageW(Handle(), CM_DROPDOWNPOPUPMENU, 0, 0);
}

bool TgxCustomButton::DoOnDropDownMenuPopupEx(TComponent*& APopupMenu) {
  bool AHandled = false;
  if (OnDropDownMenuPopupEx) OnDropDownMenuPopupEx(this, APopupMenu, AHandled);
  return AHandled;
}

bool TgxCustomButton::DoOnDropDownMenuPopup(TPopupMenu*& APopupMenu) {
  bool AHandled = false;
  if (OnDropDownMenuPopup) OnDropDownMenuPopup(this, APopupMenu, AHandled);
  return AHandled;
}

// Runs the two events in turn and returns true if one of them has shown a menu itself. The first
// event takes any component. The second is reached only with a TPopupMenu or with null, so a
// handler can also supply a menu where none is set. Either may replace the menu through the
// reference.
bool TgxCustomButton::DoDropDownMenuPopup(TComponent*& APopupMenu) {
  if (DoOnDropDownMenuPopupEx(APopupMenu)) return true;
  if (APopupMenu && !dynamic_cast<TPopupMenu*>(APopupMenu)) return false;
  TPopupMenu* AMenu = static_cast<TPopupMenu*>(APopupMenu);
  const bool Result = DoOnDropDownMenuPopup(AMenu);
  APopupMenu = AMenu;
  return Result;
}

void TgxCustomButton::CMDropDownPopupMenu(TMessage&) {
  if (FKind == gxbkStandard) return;
  // A local copy, so a menu put in by a handler serves this popup only and FDropDownMenu stays as
  // it was.
  TComponent* AMenu = FDropDownMenu;
  if (DoDropDownMenuPopup(AMenu) || !AMenu) return;
  TgxButtonInternalState AState = FInternalState;
  // The pressed flags make way for bisMenuVisible, so an open menu no longer counts as a press on
  // either part.
  AState.Exclude(bisPressed);
  AState.Exclude(bisMenuButtonPressed);
  AState.Include(bisMenuVisible);
  FInternalState = AState;
  FIsDropDownMenuClosing = false;
  // Paints at once instead of waiting for a paint message, so the button already shows its open
  // state when the menu appears.
  Repaint();
  const TRect R = ClientRect();
  const TPoint ATopLeft = ClientToScreen(R.TopLeft()), ABottomRight = ClientToScreen(R.BottomRight());
  ShowPopupMenu(this, AMenu, TRect(ATopLeft.X, ATopLeft.Y, ABottomRight.X, ABottomRight.Y), FPopupAlignment);
  // The handle is checked again because a command chosen from the menu may have destroyed the
  // window.
  if (HandleAllocated()) PostMessageW(Handle(), CM_CLOSEUPPOPUPMENU, 0, 0);
}

void TgxCustomButton::CMCloseUpPopupMenu(TMessage&) {
  // Finds out whether the menu was closed by a press on the button's own menu area. Such a press
  // may still wait in the queue, so it is looked at but not removed. The flag then makes
  // CheckShowMenu() ignore that press when it arrives, and MouseUp() clears it: one click on the
  // arrow closes the menu instead of reopening it.
  bool AClosing = FInternalState.Contains(bisMenuButtonPressed);
  MSG AMsg{};
  if (!AClosing && HandleAllocated() &&
      (PeekMessageW(&AMsg, Handle(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE) ||
       PeekMessageW(&AMsg, Handle(), WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK, PM_NOREMOVE)))
    AClosing = GetMenuButtonBounds().Contains(TPoint(LOWORD(AMsg.lParam), HIWORD(AMsg.lParam)));
  FIsDropDownMenuClosing = AClosing;
  TgxButtonInternalState AState = FInternalState;
  AState.Exclude(bisMenuVisible);
  SetInternalState(AState);
}

// --- speed-button groups

void TgxCustomButton::UpdateGroup() {
  // Locked() stops an echo: a member that is taking over options from the sender would otherwise
  // broadcast each change back to the group.
  if (FSpeedButtonOptions->Locked() || !FSpeedButtonOptions->Active() || GroupIndex() == 0 || !Parent())
    return;
  // The message carries the group index and the sender, and goes to the parent's controls, so a
  // group consists of buttons with one index on one parent.
  TMessage AMessage(CM_BUTTONPRESSED, static_cast<WPARAM>(GroupIndex()), reinterpret_cast<LPARAM>(this));
  Parent()->Broadcast(AMessage);
}

void TgxCustomButton::UpdateGroupValues(TgxSpeedButtonOptions* AOptions) {
  // The setters below call UpdateGroup(), which stays silent while the options are locked.
  FSpeedButtonOptions->BeginUpdate();
  auto AUnlock = Finally([this] { FSpeedButtonOptions->EndUpdate(); });
  FSpeedButtonOptions->SetCanBeFocused(AOptions->CanBeFocused());
  FSpeedButtonOptions->SetAllowAllUp(AOptions->AllowAllUp());
  FSpeedButtonOptions->SetFlat(AOptions->Flat());
  FSpeedButtonOptions->SetTransparent(AOptions->Transparent());
}

void TgxCustomButton::CMButtonPressed(TMessage& Message) {
  auto* ASender = dynamic_cast<TgxCustomButton*>(reinterpret_cast<TObject*>(Message.LParam));
  // The sender gets its own broadcast too and has to skip it, or it would release itself.
  if (!ASender || ASender == this || !SpeedButtonMode() || GroupIndex() == 0 ||
      static_cast<Integer>(Message.WParam) != GroupIndex())
    return;
  // A group shares these options: whichever member changes last passes its values to the others.
  UpdateGroupValues(ASender->SpeedButtonOptions());
  // Two members cannot be down together unless they share one action. With A down in group 1,
  // pressing B sets B down and broadcasts 1; A then finds both down and goes up.
  if (ASender->Down() && Down() && !(Action() && Action() == ASender->Action())) {
    // The flag is cleared directly because InternalSetDown(false) would refuse while AllowAllUp is
    // off.
    FInternalState.Exclude(bisDown);
    if (auto* AAction = dynamic_cast<TCustomAction*>(Action())) AAction->SetChecked(false);
    Invalidate();
  }
}

void TgxCustomButton::InternalSetDown(bool Value) {
  // Without a group or an action the button cannot stay down, so the request is dropped.
  if (Value && GroupIndex() == 0 && !Action()) return;
  if (Value == Down()) return;
  if (!Value && !FSpeedButtonOptions->AllowAllUp() && !FSpeedButtonOptions->Locked() && GroupIndex() != 0 &&
      !Action() && !ComponentState().Contains(csDesigning))
    return; // a member of a group goes up only when another one goes down
  if (Value) {
    // Set before the broadcast, because the other members ask the sender whether it is down. Going
    // up needs no broadcast.
    FInternalState.Include(bisDown);
    UpdateGroup();
  } else
    FInternalState.Exclude(bisDown);
  Invalidate();
}

void TgxCustomButton::SetDown(bool Value) {
  // With an action attached, the state comes from the action through ActionChange() and the link,
  // so direct writes are ignored.
  if (!Action()) InternalSetDown(Value);
}

// --- context menu

void TgxCustomButton::SetPopupMenuComponent(TComponent* Value) {
  SetMenuField(FPopupMenu, Value);
}

TPopupMenu* TgxCustomButton::GetPopupMenu() {
  // Gives null for a menu component of another type; DoContextPopup() still shows such a menu,
  // since it uses the field itself.
  return dynamic_cast<TPopupMenu*>(FPopupMenu);
}

bool TgxCustomButton::DoShowPopupMenu(TComponent* AMenu, Integer X, Integer Y) {
  return AMenu && ShowPopupMenu(this, AMenu, X, Y);
}

void TgxCustomButton::DoContextPopup(TPoint MousePos, bool& Handled) {
  Inherited::DoContextPopup(MousePos, Handled);
  if (Handled) return;
  // A position of (-1, -1) means the request came from the keyboard; the menu then opens at the
  // top left corner of the client area.
  const bool AByKeyboard = MousePos.X == -1 && MousePos.Y == -1;
  const TPoint P = ClientToScreen(AByKeyboard ? TPoint(0, 0) : MousePos);
  Handled = DoShowPopupMenu(FPopupMenu, P.X, P.Y);
}

// A request from the keyboard or from outside the client area (the window's frame) is ours; the
// window's own handling sees only points inside.
void TgxCustomButton::WMContextMenu(TMessage& Message) {
  if (Message.Result != 0 || ComponentState().Contains(csDesigning)) {
    InheritedMessage(StaticClass(), Message);
    return;
  }
  const TPoint P = LParamToPoint(Message.LParam);
  const bool AByKeyboard = P.X == -1 && P.Y == -1;
  // The keyboard marker is passed on unconverted, because DoContextPopup() recognises it by the
  // value (-1, -1).
  const TPoint AClientPoint = AByKeyboard ? P : ScreenToClient(P);
  if (!AByKeyboard && ClientRect().Contains(AClientPoint)) {
    InheritedMessage(StaticClass(), Message);
    return;
  }
  bool AHandled = false;
  DoContextPopup(AClientPoint, AHandled);
  Message.Result = AHandled ? 1 : 0;
}

void TgxCustomButton::CNKeyDown(TMessage& Message) {
  // The menu gets the first look at the key. If it is one of the menu's shortcuts, the result 1
  // reports it as handled and the button does not process it.
  if (FPopupMenu && !ComponentState().Contains(csDesigning) &&
      IsPopupMenuShortCut(FPopupMenu, reinterpret_cast<TWMKey&>(Message)))
    Message.Result = 1;
  else
    InheritedMessage(StaticClass(), Message);
}

void TgxCustomButton::CNSysKeyDown(TMessage& Message) {
  CNKeyDown(Message);
}

// --- actions

void TgxCustomButton::UpdateImageInfo() {
  FGlyph->SetImages(FOptionsImage->Images());
  FGlyph->SetImageIndex(FOptionsImage->ImageIndex());
}

void TgxCustomButton::ActionChange(TObject* Sender, bool CheckDefaults) {
  Inherited::ActionChange(Sender, CheckDefaults);
  if (auto* AAction = dynamic_cast<TCustomAction*>(Sender)) {
    // With CheckDefaults set, an image index already chosen on the button keeps all three values
    // from being overwritten, not just the image.
    if (!CheckDefaults || FOptionsImage->ImageIndex() == -1) {
      FOptionsImage->SetImageIndex(AAction->ImageIndex());
      // The group is set before the state, so that going down releases the members of the new
      // group.
      FSpeedButtonOptions->SetGroupIndex(AAction->GroupIndex());
      InternalSetDown(AAction->Checked());
    }
  }
  UpdateImageInfo();
}

TgxCustomButton* TgxButtonActionLink::Button() const {
  return dynamic_cast<TgxCustomButton*>(FClient);
}

void TgxButtonActionLink::Destroy() {
  TgxCustomButton* AButton = Button();
  // A button that is being destroyed may already have freed its glyph, so it is left alone.
  if (AButton && !AButton->ComponentState().Contains(csDestroying)) {
    AButton->FGlyph->SetImages(nullptr);
    AButton->FGlyph->SetImageIndex(-1);
  }
  Inherited::Destroy();
}

bool TgxButtonActionLink::IsCheckedLinked() {
  TgxCustomButton* AButton = Button();
  // The link counts only while both sides agree. Once the button's state differs from the
  // action's, it is the button's own value: it is stored with the form and no longer follows the
  // action.
  return Inherited::IsCheckedLinked() && AButton && AButton->Down() == CustomAction()->Checked();
}

bool TgxButtonActionLink::IsGroupIndexLinked() {
  TgxCustomButton* AButton = Button();
  return CustomAction() && AButton && AButton->GroupIndex() == CustomAction()->GroupIndex();
}

bool TgxButtonActionLink::IsImageIndexLinked() {
  TgxCustomButton* AButton = Button();
  return Inherited::IsImageIndexLinked() && AButton &&
         AButton->OptionsImage()->ImageIndex() == CustomAction()->ImageIndex();
}

void TgxButtonActionLink::SetChecked(bool Value) {
  // Uses InternalSetDown() because SetDown() does nothing on a button with an action.
  if (TgxCustomButton* AButton = Button(); AButton && IsCheckedLinked()) AButton->InternalSetDown(Value);
}

void TgxButtonActionLink::SetGroupIndex(Integer Value) {
  if (TgxCustomButton* AButton = Button(); AButton && IsGroupIndexLinked())
    AButton->SpeedButtonOptions()->SetGroupIndex(Value);
}

void TgxButtonActionLink::SetImageIndex(Integer Value) {
  if (TgxCustomButton* AButton = Button(); AButton && IsImageIndexLinked())
    AButton->OptionsImage()->SetImageIndex(Value);
}

void TgxButton::PublishProperties(TPropertyTable& T) {
  using C = TgxButton;
  static const char16_t* const kKindNames[] = {u"gxbkStandard", u"gxbkDropDown", u"gxbkDropDownButton",
                                               u"gxbkCommandLink", u"gxbkOfficeDropDown"};
  static const char16_t* const kPaintStyleNames[] = {u"bpsDefault", u"bpsCaption", u"bpsGlyph"};
  static const char16_t* const kPopupAlignmentNames[] = {u"paLeft", u"paRight", u"paCenter"};
  using S = TgxSpeedButtonOptions;
  using I = TgxButtonImageOptions;
  // The flat properties below forward to the two nested options objects. They can be read from a
  // form but are not stored; the nested objects write the values, so nothing is saved twice.
  constexpr auto kSpeed = &C::SpeedButtonOptions;
  constexpr auto kImage = &C::OptionsImage;
  T.Object(u"Glyph", &C::Forwarded<kImage, &I::Glyph>).Stored(false);
  T.Enum(u"Layout", &C::Forwarded<kImage, &I::Layout>, &C::SetForwarded<kImage, &I::SetLayout, TButtonLayout>,
         kLayoutNames)
      .Default(blGlyphLeft)
      .Stored(false);
  T.Int(u"Margin", &C::Forwarded<kImage, &I::Margin>, &C::SetForwarded<kImage, &I::SetMargin, Integer>)
      .Default(-1)
      .Stored(false);
  T.Int(u"NumGlyphs", &C::Forwarded<kImage, &I::NumGlyphs>,
        &C::SetForwarded<kImage, &I::SetNumGlyphs, Integer>)
      .Default(1)
      .Stored(false);
  T.Int(u"Spacing", &C::Forwarded<kImage, &I::Spacing>, &C::SetForwarded<kImage, &I::SetSpacing, Integer>)
      .Default(4)
      .Stored(false);
  T.Bool(u"UseSystemPaint", &C::UseSystemPaint, &C::SetUseSystemPaint).Default(false);
  T.Bool(u"CanBeFocused", &C::Forwarded<kSpeed, &S::CanBeFocused>,
         &C::SetForwarded<kSpeed, &S::SetCanBeFocused, bool>)
      .Default(true)
      .Stored(false);
  // Published before Down, since a button without a group or an action refuses to go down when its
  // properties are read.
  T.Int(u"GroupIndex", &C::Forwarded<kSpeed, &S::GroupIndex>,
        &C::SetForwarded<kSpeed, &S::SetGroupIndex, Integer>)
      .Default(0)
      .Stored(false);
  T.Bool(u"Down", &C::Forwarded<kSpeed, &S::Down>, &C::SetForwarded<kSpeed, &S::SetDown, bool>)
      .Default(false)
      .Stored(false);
  T.Bool(u"AllowAllUp", &C::Forwarded<kSpeed, &S::AllowAllUp>,
         &C::SetForwarded<kSpeed, &S::SetAllowAllUp, bool>)
      .Default(false)
      .Stored(false);
  T.Object(u"Colors", &C::Colors);
  T.Str(u"Description", &C::Description, &C::SetDescription);
  T.Component(u"DropDownMenu", &C::DropDownMenu, &C::SetDropDownMenu);
  T.Enum(u"Kind", &C::Kind, &C::SetKind, kKindNames).Default(gxbkStandard);
  T.Object(u"LookAndFeel", &C::LookAndFeel);
  T.Object(u"OptionsImage", &C::OptionsImage);
  T.Enum(u"PaintStyle", &C::PaintStyle, &C::SetPaintStyle, kPaintStyleNames).Default(bpsDefault);
  T.Enum(u"PopupAlignment", &C::PopupAlignment, &C::SetPopupAlignment, kPopupAlignmentNames).Default(paLeft);
  T.Component(u"PopupMenu", &C::PopupMenuComponent, &C::SetPopupMenuComponent);
  T.Object(u"SpeedButtonOptions", &C::SpeedButtonOptions);
  T.Event(u"OnDropDownMenuPopup", &C::OnDropDownMenuPopup);
  T.Event(u"OnDropDownMenuPopupEx", &C::OnDropDownMenuPopupEx);
  T.Event(u"OnGetDrawParams", &C::OnGetDrawParams);
  T.Event(u"OnCustomDraw", &C::OnCustomDraw);
}
