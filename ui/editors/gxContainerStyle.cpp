// The container's styles and the style controller.
#include "ui/editors/gxContainerStyle.h"

#include "platform/runtime/Filer.h"
#include "platform/runtime/SysUtils.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/foundation/gxGraphics.h"

namespace {

// Works out the colours, borders, font and look-and-feel of a container in its normal, active,
// disabled and hot states. A getter takes the style's own assigned value, then one assigned for
// the same state along the chain of style controllers, then a default, which for the other states
// mostly comes from the normal (base) style. A setter stores the value, marks it assigned and
// calls Changed, which an open update holds back until it ends. A style controller owns a set of
// such styles and tells its listeners when one changes. Direct-access styles carry values handed
// to them and send no change events.
const char16_t* const kBorderStyleNames[] = {u"cbsNone", u"cbsSingle",    u"cbsThick",   u"cbsFlat",
                                             u"cbs3D",   u"cbsUltraFlat", u"cbsOffice11"};
const char16_t* const kEdgeNames[] = {u"bLeft", u"bTop", u"bRight", u"bBottom"};
const char16_t* const kFontStyleNames[] = {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"};

// The border style a state style draws with by default, from the base style's: the focused and hot rows
// raise it one step, the normal and disabled rows keep it.
constexpr TgxContainerBorderStyle kRaised[] = {cbsFlat, cbsThick,     cbsThick,   cbs3D,
                                               cbs3D,   cbsUltraFlat, cbsOffice11};

// The base style is the index into kRaised, so a new border style needs an entry there. For
// example, cbsSingle becomes cbsThick and cbsFlat becomes cbs3D, while cbsThick, cbs3D,
// cbsUltraFlat and cbsOffice11 are already at the top and stay.
TgxContainerBorderStyle StateBorderStyle(TgxContainerStateItem ARow, TgxContainerBorderStyle ABaseStyle) {
  return ARow == csActive || ARow == csHotTrack ? kRaised[ABaseStyle] : ABaseStyle;
}

const TgxBorders kAllEdges{bLeft, bTop, bRight, bBottom};

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxContainerStyle

void TgxContainerStyle::PublishProperties(TPropertyTable& T) {
  using C = TgxContainerStyle;
  // Not stored, because loading a stored value calls its setter, which marks it assigned. The font
  // has no setter here and uses the IsFontAssigned entry from DefineProperties.
  T.Set(u"AssignedValues", &C::AssignedValues, &C::SetAssignedValues, gxContainerStyleValueNameA)
      .Stored(false);
  T.Int(u"BorderColor", &C::GetBorderColor, &C::SetBorderColor)
      .Idents(ColorIdents())
      .Stored(&C::IsBorderColorStored);
  T.Enum(u"BorderStyle", &C::GetBorderStyle, &C::SetBorderStyle, kBorderStyleNames)
      .Stored(&C::IsBorderStyleStored);
  T.Int(u"Color", &C::GetColor, &C::SetColor).Idents(ColorIdents()).Stored(&C::IsColorStored);
  T.Set(u"Edges", &C::GetEdges, &C::SetEdges, kEdgeNames).Stored(&C::IsEdgesStored);
  T.Object(u"Font", &C::GetFont).Stored(&C::IsFontStored);
  T.Bool(u"HotTrack", &C::GetHotTrack, &C::SetHotTrack).Stored(&C::IsHotTrackStored);
  T.Object(u"LookAndFeel", &C::GetLookAndFeel).Stored(&C::IsLookAndFeelStored);
  T.Bool(u"Shadow", &C::GetShadow, &C::SetShadow).Stored(&C::IsShadowStored);
  T.Component(u"StyleController", &C::StyleController, &C::SetStyleController)
      .Stored(&C::IsStyleControllerStored);
  T.Int(u"TextColor", &C::GetTextColor, &C::SetTextColor).Idents(ColorIdents()).Stored(&C::IsTextColorStored);
  T.Set(u"TextStyle", &C::GetTextStyle, &C::SetTextStyle, kFontStyleNames).Stored(&C::IsTextStyleStored);
  T.Bool(u"TransparentBorder", &C::GetTransparentBorder, &C::SetTransparentBorder)
      .Stored(&C::IsTransparentBorderStored);
}

void TgxContainerStyle::Create(TPersistent* AOwner) {
  Create(AOwner, false, nullptr, csNormal);
}

void TgxContainerStyle::Create(TPersistent* AOwner, bool ADirectAccessMode, TgxContainerStyle* AParentStyle,
                               TgxContainerStateItem AState) {
  Inherited::Create(AOwner);
  FDirectAccessMode = ADirectAccessMode;
  FState = AState;
  // A normal style keeps no parent even if one is passed. ActiveStyleController relies on this to
  // end at the style that holds the controller.
  if (AState != csNormal) FParentStyle = AParentStyle;
  FEdges = kAllEdges;
  // A direct-access style makes no font of its own. It holds the pointer that SetFont or Assign
  // gives it, and Destroy leaves that font alone.
  if (FDirectAccessMode)
    FAssignedValues = {svColor, svFont, svTextColor, svTextStyle};
  else if (IsBaseStyle()) {
    StyleData.Font = New<TFont>();
    // Editing the font object directly, without SetFont, also marks the font assigned through this
    // handler.
    StyleData.Font->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
  }
  if (IsBaseStyle()) {
    // Most containers never touch their style's look-and-feel: it is made on first use.
    FLookAndFeelDeferred = !FDirectAccessMode && Container();
    if (FLookAndFeelDeferred)
      SwitchFollowed(nullptr, false);
    else
      MakeLookAndFeel();
    // Must come last: joining the controller switches the look-and-feel followed and refreshes the
    // font, and both have to be set up by then.
    BaseSetStyleController(GetDefaultStyleController());
  }
}

// Turns a style that only listens to a shared look-and-feel into one that owns its own. It leaves
// the shared one first, or one change would reach the style twice, directly and through the new
// object.
void TgxContainerStyle::MakeLookAndFeel() {
  TgxLookAndFeel* AMaster = FFollowedLookAndFeel;
  if (AMaster) AMaster->RemoveChangeListener(this);
  FFollowedLookAndFeel = nullptr;
  FLookAndFeel = New<TgxLookAndFeel>(static_cast<TPersistent*>(this));
  // It takes the followed one's values before it tells of changes: nothing changes for the style.
  if (AMaster && AMaster != RootLookAndFeel()) FLookAndFeel->SetMasterLookAndFeel(AMaster);
  FLookAndFeel->SetOnChanged([this](TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AValues) {
    LookAndFeelChanged(Sender, AValues);
  });
}

// Changes what a style without its own look-and-feel listens to; null stands for the root.
// ARemoveFromOld is false when there is no old one or when the old one is being destroyed.
void TgxContainerStyle::SwitchFollowed(TgxLookAndFeel* AMaster, bool ARemoveFromOld) {
  if (!AMaster) AMaster = RootLookAndFeel();
  TgxLookAndFeel* AOld = FFollowedLookAndFeel;
  if (AMaster == AOld) return;
  TgxLookAndFeelValues AChanged;
  // Only real differences are reported. If the old and new ones differ in kind but share native
  // style and skin name, the set holds just lfvKind; if they agree on all three, nothing is
  // announced. The very first switch has no old one and is silent.
  if (AOld && AMaster) {
    if (AOld->Kind() != AMaster->Kind()) AChanged.Include(lfvKind);
    if (AOld->NativeStyle() != AMaster->NativeStyle()) AChanged.Include(lfvNativeStyle);
    if (AOld->SkinName() != AMaster->SkinName()) AChanged.Include(lfvSkinName);
  }
  if (AOld && ARemoveFromOld) AOld->RemoveChangeListener(this);
  FFollowedLookAndFeel = AMaster;
  if (AMaster) AMaster->AddChangeListener(this);
  if (!AChanged.Empty()) LookAndFeelChanged(AMaster, AChanged);
}

// An own look-and-feel gets a new master, while a deferred one only changes whom it listens to.
// During destruction a deferred style takes up nothing new.
void TgxContainerStyle::FollowLookAndFeel(TgxLookAndFeel* AMaster) {
  if (FLookAndFeel)
    FLookAndFeel->SetMasterLookAndFeel(AMaster);
  else if (FLookAndFeelDeferred && !FIsDestroying)
    SwitchFollowed(AMaster, true);
}

void TgxContainerStyle::MasterLookAndFeelChanged(TgxLookAndFeel* Sender,
                                                 const TgxLookAndFeelValues& AChangedValues) {
  // Once the style has its own look-and-feel, that object's handler reports the changes, so
  // notices from a followed one are ignored.
  if (!FLookAndFeel && Sender == FFollowedLookAndFeel && !AChangedValues.Empty())
    LookAndFeelChanged(Sender, AChangedValues);
}

void TgxContainerStyle::MasterLookAndFeelDestroying(TgxLookAndFeel* Sender) {
  if (Sender != FFollowedLookAndFeel) return;
  // The one going lists no more listeners; the root follows it as the own look-and-feel's master would.
  FFollowedLookAndFeel = nullptr;
  TgxLookAndFeel* ARoot = RootLookAndFeel();
  if (ARoot && ARoot != Sender && !FIsDestroying) {
    // Put back for a moment so that SwitchFollowed can compare the departing look-and-feel with
    // the root and announce the differences. When the root itself is going, the style is left
    // following nothing.
    FFollowedLookAndFeel = Sender;
    SwitchFollowed(ARoot, false);
  }
}

void TgxContainerStyle::Destroy() {
  // Set first, because RemoveListener leads back into FollowLookAndFeel, which would otherwise
  // attach a deferred style to the root again. It also keeps CheckChanges from calling the change
  // handler.
  FIsDestroying = true;
  if (IsBaseStyle() && FStyleController) FStyleController->RemoveListener(this);
  FStyleController = nullptr;
  FreeAndNil(FLookAndFeel);
  if (FFollowedLookAndFeel) FFollowedLookAndFeel->RemoveChangeListener(this);
  FFollowedLookAndFeel = nullptr;
  FreeAndNil(FVisibleFont);
  // Only this kind of style made its font. A direct-access style's font belongs to whoever handed
  // it in.
  if (IsBaseStyle() && !FDirectAccessMode) FreeAndNil(StyleData.Font);
  Inherited::Destroy();
}

TgxContainer* TgxContainerStyle::Container() const {
  return dynamic_cast<TgxContainer*>(FOwner);
}

// The controller is kept on the base style alone, and the other states read it from there.
TgxStyleController* TgxContainerStyle::ActiveStyleController() const {
  const TgxContainerStyle* Base = FParentStyle ? FParentStyle : this;
  return Base->FStyleController;
}

// Returns the style that holds the value, or null when a default must serve. The search keeps to
// one state: an active style asks the controller's active style, then that controller's own
// controller, and never a normal style. Falling back to the normal state is left to the Default
// methods. LeadsBackToSelf keeps the chain free of loops, so the recursion ends.
TgxContainerStyle* TgxContainerStyle::FindAssignedValue(TgxContainerStyleValue AValue) {
  if (FAssignedValues.Contains(AValue)) return this;
  if (FDirectAccessMode) return nullptr;
  TgxStyleController* Controller = ActiveStyleController();
  return Controller ? Controller->Styles()->Styles(FState)->FindAssignedValue(AValue) : nullptr;
}

// --- change notification

void TgxContainerStyle::Changed() {
  // The flag outlives an open update, so several setters between BeginUpdate and EndUpdate lead to
  // one OnChanged call.
  FModified = true;
  CheckChanges();
}

void TgxContainerStyle::CheckChanges() {
  if (!FModified || FUpdateCount > 0) return;
  // Cleared before the handler runs, so that a change made inside the handler is noticed as a new
  // one.
  FModified = false;
  if (!FIsDestroying && !FDirectAccessMode && FOnChanged) FOnChanged(this);
}

void TgxContainerStyle::BeginUpdate() {
  ++FUpdateCount;
}

void TgxContainerStyle::EndUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
  CheckChanges();
}

// The lock is a count, so nested locks end only with the last release.
void TgxContainerStyle::LockFontAssignedValue(bool ALock) {
  if (ALock)
    ++FFontAssignedValueLockCount;
  else if (FFontAssignedValueLockCount > 0)
    --FFontAssignedValueLockCount;
}

void TgxContainerStyle::FontChanged(TObject* /*Sender*/) {
  // Under the lock the font is being filled with an inherited or default value, which must not
  // make it the style's own.
  if (!IsFontAssignedValueLocked()) FAssignedValues.Include(svFont);
  Changed();
}

void TgxContainerStyle::LookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AValues) {
  // The container hears of this at once, even inside an update; only the general change event is
  // held back.
  if (TgxContainer* AContainer = Container()) AContainer->StyleLookAndFeelChanged(this, Sender, AValues);
  Changed();
}

// Refills the base style's font as long as the font is not its own. The controller chain supplies
// it if a font is assigned there. Failing that, it is reset, unless the container uses its
// parent's font, in which case it stays as it is.
void TgxContainerStyle::UpdateFont() {
  if (!IsBaseStyle() || FDirectAccessMode || !StyleData.Font || FAssignedValues.Contains(svFont)) return;
  LockFontAssignedValue(true);
  auto Unlock = Finally([this] { LockFontAssignedValue(false); });
  TgxStyleController* Controller = FStyleController;
  TgxContainerStyle* Source = Controller ? Controller->Style()->FindAssignedValue(svFont) : nullptr;
  if (Source && Source->GetFont())
    StyleData.Font->Assign(Source->GetFont());
  else if (!Container() || !Container()->ParentFont())
    gxResetFont(StyleData.Font);
}

// --- controller

void TgxContainerStyle::ControllerChangedNotification(TgxStyleController* /*AStyleController*/) {
  // Assigning the font already raises a change through FontChanged. The update joins it with the
  // Changed below into one event.
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  UpdateFont();
  Changed();
}

// Moves the base style off a controller that is going away, to the default one or, if that is the
// one going, to none.
void TgxContainerStyle::ControllerFreeNotification(TgxStyleController* AStyleController) {
  if (!AStyleController || AStyleController != ActiveStyleController()) return;
  TgxContainerStyle* Base = BaseStyle();
  Base->BeginUpdate();
  auto Done = Finally([Base] { Base->EndUpdate(); });
  TgxStyleController* Fallback = Base->GetDefaultStyleController();
  if (Fallback == AStyleController) Fallback = nullptr;
  AStyleController->RemoveListener(Base);
  // Cleared before the fallback is set, so that BaseSetStyleController does not try to leave the
  // old controller a second time.
  Base->FStyleController = nullptr;
  if (Fallback)
    Base->BaseSetStyleController(Fallback);
  else
    Base->ControllerChangedNotification(nullptr);
}

TgxStyleController* TgxContainerStyle::GetDefaultStyleController() {
  return DefaultContainerStyleController();
}

TgxStyleController* TgxContainerStyle::StyleController() {
  if (!IsBaseStyle()) return BaseStyle()->StyleController();
  // The default controller reads as null, so the property shows only one chosen explicitly.
  // Setting null brings the default back.
  return FStyleController == GetDefaultStyleController() ? nullptr : FStyleController;
}

void TgxContainerStyle::SetStyleController(TgxStyleController* Value) {
  BaseSetStyleController(Value);
}

// Follows controller to controller and looks for this style. If the style of controller A uses B,
// then giving A to the style of B walks from A to B, finds itself and is refused.
bool TgxContainerStyle::LeadsBackToSelf(TgxStyleController* AController) {
  for (TgxStyleController* C = AController; C; C = C->Style()->FStyleController)
    if (C->Style() == this) return true;
  return false;
}

void TgxContainerStyle::BaseSetStyleController(TgxStyleController* Value) {
  if (!IsBaseStyle()) {
    BaseStyle()->BaseSetStyleController(Value);
    return;
  }
  TgxStyleController* Default = GetDefaultStyleController();
  // The default controller's own style takes no controller at all.
  if (Default && static_cast<TPersistent*>(Default) == FOwner) return;
  if (!Value) Value = Default;
  if (Value && LeadsBackToSelf(Value)) return;
  if (Value == FStyleController) return;
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  // The style leaves the old controller before joining the new one, because leaving sends it back
  // to the root look-and-feel and would undo what joining has set.
  if (FStyleController) FStyleController->RemoveListener(this);
  FStyleController = Value;
  if (Value) Value->AddListener(this);
  ControllerChangedNotification(Value);
}

// --- values

TgxContainerStyleValuesEx TgxContainerStyle::AssignedValuesEx() const {
  TgxContainerStyleValuesEx Result = FAssignedValues;
  // A direct-access style answers for the whole range, whatever its own set holds.
  if (FDirectAccessMode)
    for (Integer I = svBorderColor; I <= svTransparentBorder; ++I)
      Result.Include(static_cast<TgxContainerStyleValue>(I));
  return Result;
}

TgxContainerStyleValues TgxContainerStyle::AssignedValues() const {
  const TgxContainerStyleValuesEx All = AssignedValuesEx();
  TgxContainerStyleValues Result;
  for (Integer I = svBorderColor; I <= svTransparentBorder; ++I)
    if (All.Contains(static_cast<TgxContainerStyleValue>(I)))
      Result.Include(static_cast<TgxContainerStyleValue>(I));
  return Result;
}

// Starts from the current set and changes only the range up to svTransparentBorder, so an extended
// value beyond it keeps its mark.
void TgxContainerStyle::SetAssignedValues(const TgxContainerStyleValues& Value) {
  TgxContainerStyleValuesEx All = FAssignedValues;
  for (Integer I = svBorderColor; I <= svTransparentBorder; ++I) {
    const auto V = static_cast<TgxContainerStyleValue>(I);
    if (Value.Contains(V))
      All.Include(V);
    else
      All.Exclude(V);
  }
  SetAssignedValuesEx(All);
}

void TgxContainerStyle::SetAssignedValuesEx(const TgxContainerStyleValuesEx& Value) {
  if (Value == FAssignedValues) return;
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  FAssignedValues = Value;
  // If the font's mark was just removed, this brings back the controller's or the default font.
  if (IsBaseStyle()) UpdateFont();
  Changed();
}

TColor TgxContainerStyle::GetBorderColor() {
  if (FDirectAccessMode) return clDefault;
  TgxContainerStyle* S = FindAssignedValue(svBorderColor);
  return S ? S->FBorderColor : DefaultBorderColor();
}

void TgxContainerStyle::SetBorderColor(TColor Value) {
  // Returns early only if the value is both equal and the style's own. Setting a colour that
  // matches the inherited one still marks it assigned, so later changes to the controller no
  // longer reach it. The other setters follow the same rule.
  if (HasOwnValue(svBorderColor) && FBorderColor == Value) return;
  FBorderColor = Value;
  FAssignedValues.Include(svBorderColor);
  Changed();
}

TgxContainerBorderStyle TgxContainerStyle::GetBorderStyle() {
  TgxContainerStyle* S = FindAssignedValue(svBorderStyle);
  return S ? S->FBorderStyle : DefaultBorderStyle();
}

void TgxContainerStyle::SetBorderStyle(TgxContainerBorderStyle Value) {
  if (HasOwnValue(svBorderStyle) && FBorderStyle == Value) return;
  FBorderStyle = Value;
  FAssignedValues.Include(svBorderStyle);
  Changed();
}

TColor TgxContainerStyle::GetColor() {
  if (FDirectAccessMode) return StyleData.Color;
  if (IsBaseStyle()) {
    TgxContainer* C = Container();
    // The parent's colour wins here even over a colour assigned to the style. GetStyleColor
    // reverses that order.
    if (C && C->ParentColor() && C->Parent()) return C->Parent()->Color();
  }
  TgxContainerStyle* S = FindAssignedValue(svColor);
  return S ? S->StyleData.Color : DefaultColor();
}

// Unlike GetColor, an assigned colour comes first and the parent's colour only after it, and an
// in-place container does not take the parent's colour at all.
TColor TgxContainerStyle::GetStyleColor() {
  if (FDirectAccessMode) return StyleData.Color;
  if (TgxContainerStyle* S = FindAssignedValue(svColor)) return S->StyleData.Color;
  if (IsBaseStyle()) {
    TgxContainer* C = Container();
    if (C && !C->IsInplace() && C->ParentColor() && C->Parent()) return C->Parent()->Color();
  }
  return DefaultColor();
}

void TgxContainerStyle::SetColor(TColor Value) {
  if (HasOwnValue(svColor) && StyleData.Color == Value) return;
  StyleData.Color = Value;
  FAssignedValues.Include(svColor);
  Changed();
}

TgxBorders TgxContainerStyle::GetEdges() {
  if (FDirectAccessMode) return {};
  // Edges exist once per container: the other states read and write them on the base style. Font,
  // hot-track, shadow and transparent border are shared in the same way.
  if (!IsBaseStyle()) return BaseStyle()->GetEdges();
  TgxContainerStyle* S = FindAssignedValue(svEdges);
  return S ? S->FEdges : DefaultEdges();
}

void TgxContainerStyle::SetEdges(TgxBorders Value) {
  if (!IsBaseStyle()) return BaseStyle()->SetEdges(Value);
  if (HasOwnValue(svEdges) && FEdges == Value) return;
  FEdges = Value;
  FAssignedValues.Include(svEdges);
  Changed();
}

TFont* TgxContainerStyle::GetFont() {
  if (!FDirectAccessMode && !IsBaseStyle()) return BaseStyle()->GetFont();
  return StyleData.Font;
}

void TgxContainerStyle::SetFont(TFont* Value) {
  if (FDirectAccessMode) {
    // The pointer is kept and nothing is copied, so the font must outlive its use here.
    StyleData.Font = Value;
    return;
  }
  if (!IsBaseStyle()) return BaseStyle()->SetFont(Value);
  // Assign raises its own change through FontChanged, and the update merges it with the one below.
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  if (Value) StyleData.Font->Assign(Value);
  FAssignedValues.Include(svFont);
  Changed();
}

bool TgxContainerStyle::GetHotTrack() {
  // A direct-access style looks only at its own mark and does not search the controllers.
  if (FDirectAccessMode) return HasOwnValue(svHotTrack) ? FHotTrack : DefaultHotTrack();
  if (!IsBaseStyle()) return BaseStyle()->GetHotTrack();
  TgxContainerStyle* S = FindAssignedValue(svHotTrack);
  return S ? S->FHotTrack : DefaultHotTrack();
}

void TgxContainerStyle::SetHotTrack(bool Value) {
  if (!FDirectAccessMode && !IsBaseStyle()) return BaseStyle()->SetHotTrack(Value);
  if (HasOwnValue(svHotTrack) && FHotTrack == Value) return;
  FHotTrack = Value;
  FAssignedValues.Include(svHotTrack);
  Changed();
}

bool TgxContainerStyle::GetShadow() {
  if (FDirectAccessMode) return false;
  if (!IsBaseStyle()) return BaseStyle()->GetShadow();
  TgxContainerStyle* S = FindAssignedValue(svShadow);
  return S ? S->FShadow : DefaultShadow();
}

void TgxContainerStyle::SetShadow(bool Value) {
  if (!FDirectAccessMode && !IsBaseStyle()) return BaseStyle()->SetShadow(Value);
  if (HasOwnValue(svShadow) && FShadow == Value) return;
  FShadow = Value;
  FAssignedValues.Include(svShadow);
  Changed();
}

TColor TgxContainerStyle::GetTextColor() {
  if (FDirectAccessMode) return StyleData.FontColor;
  TgxContainerStyle* S = FindAssignedValue(svTextColor);
  return S ? S->StyleData.FontColor : DefaultTextColor();
}

void TgxContainerStyle::SetTextColor(TColor Value) {
  if (HasOwnValue(svTextColor) && GetTextColor() == Value) return;
  StyleData.FontColor = Value;
  FAssignedValues.Include(svTextColor);
  Changed();
}

TFontStyles TgxContainerStyle::GetTextStyle() {
  // In direct mode the text style is read from the font, not from FTextStyle.
  if (FDirectAccessMode) return StyleData.Font ? StyleData.Font->Style() : TFontStyles();
  TgxContainerStyle* S = FindAssignedValue(svTextStyle);
  return S ? S->FTextStyle : DefaultTextStyle();
}

void TgxContainerStyle::SetTextStyle(TFontStyles Value) {
  if (HasOwnValue(svTextStyle) && GetTextStyle() == Value) return;
  FTextStyle = Value;
  FAssignedValues.Include(svTextStyle);
  Changed();
}

bool TgxContainerStyle::GetTransparentBorder() {
  if (FDirectAccessMode) return true;
  if (!IsBaseStyle()) return BaseStyle()->GetTransparentBorder();
  TgxContainerStyle* S = FindAssignedValue(svTransparentBorder);
  return S ? S->FTransparentBorder : DefaultTransparentBorder();
}

void TgxContainerStyle::SetTransparentBorder(bool Value) {
  if (!FDirectAccessMode && !IsBaseStyle()) return BaseStyle()->SetTransparentBorder(Value);
  if (HasOwnValue(svTransparentBorder) && FTransparentBorder == Value) return;
  FTransparentBorder = Value;
  FAssignedValues.Include(svTransparentBorder);
  Changed();
}

TgxLookAndFeel* TgxContainerStyle::GetLookAndFeel() {
  if (!IsBaseStyle()) return BaseStyle()->GetLookAndFeel();
  // Asking for the object is what creates it. Code that only needs to read the look should call
  // ShownLookAndFeel, which makes nothing.
  if (!FLookAndFeel && FLookAndFeelDeferred && !FIsDestroying) MakeLookAndFeel();
  return FLookAndFeel;
}

// Gives the look in force: the own object, else the followed one, else the root. It can be null
// only if the root is null too.
TgxLookAndFeel* TgxContainerStyle::ShownLookAndFeel() {
  if (!IsBaseStyle()) return BaseStyle()->ShownLookAndFeel();
  if (FLookAndFeel) return FLookAndFeel;
  return FFollowedLookAndFeel ? FFollowedLookAndFeel : RootLookAndFeel();
}

void TgxContainerStyle::SetLookAndFeel(TgxLookAndFeel* Value) {
  if (TgxLookAndFeel* Own = GetLookAndFeel()) Own->Assign(Value);
}

// Combines the shared base font with this state's text colour and text style. The same object is
// rewritten and returned at each call and stays owned by the style, so a caller must not free it.
TFont* TgxContainerStyle::GetVisibleFont() {
  // Made at the first call: a style whose control is never laid out needs none.
  if (!FVisibleFont) FVisibleFont = New<TFont>();
  if (TFont* Font = GetFont()) FVisibleFont->Assign(Font);
  FVisibleFont->SetColor(GetTextColor());
  FVisibleFont->SetStyle(GetTextStyle());
  return FVisibleFont;
}

bool TgxContainerStyle::HasBorder() {
  return IsBaseStyle() || BaseStyle()->HasBorder();
}

// --- defaults

TColor TgxContainerStyle::DefaultBorderColor() {
  // Tested before the base style, so a disabled style does not take over a border colour set on
  // the normal one.
  if (FState == csDisabled) return clBtnShadow;
  if (IsBaseStyle()) return clWindowFrame;
  return BaseStyle()->GetBorderColor();
}

TgxContainerBorderStyle TgxContainerStyle::DefaultBorderStyle() {
  if (IsBaseStyle()) {
    TgxLookAndFeel* LookAndFeel = ShownLookAndFeel();
    // Without a look-and-feel the standard kind picks the border.
    return gxContainerBorderStyleByKind[LookAndFeel ? LookAndFeel->Kind() : lfStandard];
  }
  // With hot tracking off, the active and hot states count as normal and are not raised. Over a
  // cbsSingle base, a hot style gives cbsThick with tracking and cbsSingle without it.
  const TgxContainerStateItem Row = GetHotTrack() || FState == csDisabled ? FState : csNormal;
  return StateBorderStyle(Row, BaseStyle()->GetBorderStyle());
}

TColor TgxContainerStyle::DefaultColor() {
  TgxContainer* C = Container();
  // A style outside a container, such as a controller's, is treated like one in a container that
  // takes its parent's colour by default.
  const bool ParentLike = !C || C->DefaultParentColor();
  if (IsBaseStyle()) return ParentLike ? clBtnFace : clWindow;
  // Only a container with the window colour as its default turns to the button face when disabled.
  // One that takes its parent's colour keeps the base colour.
  if (FState == csDisabled && !ParentLike) return clBtnFace;
  return BaseStyle()->GetColor();
}

TColor TgxContainerStyle::DefaultDisabledTextColor() {
  return clBtnShadow;
}

TgxBorders TgxContainerStyle::DefaultEdges() {
  return kAllEdges;
}

bool TgxContainerStyle::DefaultHotTrack() {
  return true;
}

bool TgxContainerStyle::DefaultShadow() {
  return false;
}

TColor TgxContainerStyle::DefaultTextColor() {
  if (FState == csDisabled) return DefaultDisabledTextColor();
  if (IsBaseStyle()) {
    // The base style's text colour comes from its font until one is assigned, so changing the
    // font's colour is enough to recolour the text.
    TFont* Font = GetFont();
    return Font ? Font->Color() : clWindowText;
  }
  return BaseStyle()->GetTextColor();
}

TFontStyles TgxContainerStyle::DefaultTextStyle() {
  if (IsBaseStyle()) {
    TFont* Font = GetFont();
    return Font ? Font->Style() : TFontStyles();
  }
  return BaseStyle()->GetTextStyle();
}

bool TgxContainerStyle::DefaultTransparentBorder() {
  return true;
}

// --- names and publishing

Integer TgxContainerStyle::GetStyleValueCount() {
  return svTransparentBorder + 1;
}

bool TgxContainerStyle::GetStyleValueName(TgxContainerStyleValue AStyleValue, String& AName) {
  const bool Result = AStyleValue >= svBorderColor && AStyleValue <= svTransparentBorder;
  AName = Result ? String(gxContainerStyleValueNameA[AStyleValue]) : String();
  return Result;
}

// The reverse of GetStyleValueName, by linear search. AStyleValue is left untouched when no name
// matches.
bool TgxContainerStyle::GetStyleValue(const String& APropertyName, TgxContainerStyleValue& AStyleValue) {
  String Name;
  for (Integer I = 0; I < GetStyleValueCount(); ++I)
    if (GetStyleValueName(static_cast<TgxContainerStyleValue>(I), Name) &&
        InternalCompareString(Name, APropertyName, false)) {
      AStyleValue = static_cast<TgxContainerStyleValue>(I);
      return true;
    }
  return false;
}

bool TgxContainerStyle::IsValueAssigned(TgxContainerStyleValue AValue) {
  if (AValue < 0 || AValue >= GetStyleValueCount()) return false;
  if (FDirectAccessMode) return AssignedValuesEx().Contains(AValue);
  // A value assigned somewhere along the controllers counts as well, not just one set on this
  // style.
  return FindAssignedValue(AValue) != nullptr;
}

TgxContainerStyleValuesEx TgxContainerStyle::InternalGetNotPublishedExtendedStyleValues() {
  // These are the values that the other states share with the base style, so listing them for each
  // state would show the same setting again.
  return {svEdges, svFont, svHotTrack, svShadow, svTransparentBorder};
}

bool TgxContainerStyle::IsExtendedStylePropertyPublished(const String& APropertyName) {
  if (InternalCompareString(APropertyName, u"LookAndFeel", false) ||
      InternalCompareString(APropertyName, u"StyleController", false))
    return false;
  TgxContainerStyleValue Value;
  // A name that belongs to no style value is treated as published.
  if (!GetStyleValue(APropertyName, Value)) return true;
  return !InternalGetNotPublishedExtendedStyleValues().Contains(Value);
}

bool TgxContainerStyle::IsStylePropertyPublished(const String& APropertyName) {
  // The container decides when there is one, and is told whether the question concerns a style
  // other than the base.
  if (TgxContainer* C = Container()) return C->IsStylePropertyPublished(APropertyName, !IsBaseStyle());
  return IsBaseStyle() || IsExtendedStylePropertyPublished(APropertyName);
}

bool TgxContainerStyle::IsStylePropertyStored(TgxContainerStyleValue AValue) {
  String Name;
  // Only the style's own value is written; one inherited from a controller is left to that
  // controller.
  return HasOwnValue(AValue) && GetStyleValueName(AValue, Name) && IsStylePropertyPublished(Name);
}

void TgxContainerStyle::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  Filer->DefineProperty(
      u"IsFontAssigned", [this](TReader* Reader) { ReadIsFontAssigned(Reader); },
      [this](TWriter* Writer) { WriteIsFontAssigned(Writer); }, IsFontStored());
}

void TgxContainerStyle::ReadIsFontAssigned(TReader* Reader) {
  // The value is read only to move the reader past it. The entry's presence marks the font
  // assigned, as the writer puts down nothing but true.
  Reader->ReadBoolean();
  FAssignedValues.Include(svFont);
}

void TgxContainerStyle::WriteIsFontAssigned(TWriter* Writer) {
  Writer->WriteBoolean(true);
}

// --- copying and defaults

void TgxContainerStyle::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TgxContainerStyle*>(Source);
  if (!S) {
    Inherited::Assign(Source);
    return;
  }
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  if (IsBaseStyle()) {
    // Goes first, because a new controller refreshes the font and the look-and-feel, which the
    // copies below then overwrite.
    SetStyleController(S->StyleController());
    // Two look-and-feels not made, following the same one, are alike already.
    if (FLookAndFeel || S->FLookAndFeel || FFollowedLookAndFeel != S->FFollowedLookAndFeel)
      if (GetLookAndFeel() && S->GetLookAndFeel()) FLookAndFeel->Assign(S->GetLookAndFeel());
  }
  FBorderColor = S->FBorderColor;
  FBorderStyle = S->FBorderStyle;
  FEdges = S->FEdges;
  FHotTrack = S->FHotTrack;
  FShadow = S->FShadow;
  FTransparentBorder = S->FTransparentBorder;
  StyleData.Color = S->StyleData.Color;
  if (FDirectAccessMode) {
    // A direct-access style shares the source's font and does not copy it, so the source's font
    // must stay alive.
    StyleData.Font = S->GetFont();
    StyleData.FontColor = S->GetTextColor();
  } else {
    if (IsBaseStyle() && StyleData.Font && S->GetFont()) {
      StyleData.Font->Assign(S->GetFont());
      // A direct-access source keeps its text colour apart from its font, so the colour is written
      // into the copied font here.
      if (S->FDirectAccessMode) StyleData.Font->SetColor(S->GetTextColor());
    }
    StyleData.FontColor = S->GetTextColor();
    FTextStyle = S->GetTextStyle();
  }
  // Comes after the font copy, which has marked svFont through FontChanged. Overwriting the whole
  // set leaves the source's marks; a direct-access source passes on the full range.
  FAssignedValues = S->AssignedValuesEx();
  Changed();
}

void TgxContainerStyle::RestoreDefaults() {
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  FAssignedValues = {};
  Changed();
  // What follows concerns the look-and-feel, font and parent settings, which only the base style
  // handles.
  if (!IsBaseStyle()) return;
  if (FLookAndFeel) FLookAndFeel->Reset();
  TgxContainer* C = Container();
  if (C) {
    C->SetParentColor(false);
    C->SetParentFont(true);
  } else if (!FDirectAccessMode && StyleData.Font) {
    // Resetting the font raises FontChanged, which without the lock would mark the font assigned
    // again.
    LockFontAssignedValue(true);
    auto Unlock = Finally([this] { LockFontAssignedValue(false); });
    gxResetFont(StyleData.Font);
  }
  TgxStyleController* Controller = ActiveStyleController();
  // The parent's colour hides the others in GetColor. It is therefore switched back on only when
  // the container uses it by default and no controller assigns a colour.
  if (C && C->DefaultParentColor() && !(Controller && Controller->Style()->IsValueAssigned(svColor)))
    C->SetParentColor(true);
}

// ---------------------------------------------------------------------------------------------------
// TgxContainerStyles

void TgxContainerStyles::Create(TPersistent* AOwner, TClass AStyleClass) {
  Inherited::Create();
  FOwner = AOwner;
  FStyleClass = AStyleClass;
  // Only the normal style is made now. It must exist first, as the others are given it as their
  // parent.
  FStyles[csNormal] = NewOf<TgxContainerStyle>(AStyleClass, AOwner, false, nullptr, csNormal);
}

void TgxContainerStyles::Destroy() {
  // Keeps Styles from making a style again while the set is being freed.
  FDestroying = true;
  // Counts down so that the normal style, to which the others point as their parent, goes last.
  for (Integer I = csHotTrack; I >= csNormal; --I)
    FreeAndNil(FStyles[I]);
  Inherited::Destroy();
}

// Makes a state's style at the first request and gives it the current change handler. The result
// is null only if the style is missing and the set is being destroyed or has no normal style.
TgxContainerStyle* TgxContainerStyles::Styles(TgxContainerStateItem AState) const {
  TgxContainerStyle*& S = FStyles[AState];
  if (!S && !FDestroying && FStyles[csNormal]) {
    S = NewOf<TgxContainerStyle>(FStyleClass, FOwner, false, FStyles[csNormal], AState);
    if (FOnChanged) S->SetOnChanged(FOnChanged);
  }
  return S;
}

void TgxContainerStyles::SetStyle(TgxContainerStateItem AState, TgxContainerStyle* AValue) {
  Styles(AState)->Assign(AValue);
}

void TgxContainerStyles::SetOnChanged(const TNotifyEvent& AValue) {
  // Remembered as well as passed on, for the styles that are made later.
  FOnChanged = AValue;
  for (TgxContainerStyle* S : FStyles)
    if (S) S->SetOnChanged(AValue);
}

// ---------------------------------------------------------------------------------------------------
// TgxStyleController

void TgxStyleController::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // The controller owns these styles and is no container, so their Container is null and the base
  // style makes its look-and-feel at once.
  FStyles = NewOf<TgxContainerStyles>(GetStylesClass(), static_cast<TPersistent*>(this), GetStyleClass());
  FStyles->SetOnChanged([this](TObject* Sender) { StyleChanged(Sender); });
}

void TgxStyleController::Destroy() {
  // From here on Changed no longer tells the listeners, though OnStyleChanged still fires.
  FIsDestruction = true;
  while (!FListeners.empty()) {
    TgxContainerStyle* Listener = FListeners.back();
    Listener->ControllerFreeNotification(this);
    // A style that did not leave is taken off here, so every listener is detached.
    if (!FListeners.empty() && FListeners.back() == Listener) RemoveListener(Listener);
  }
  // Freed after the listeners have left, because they read these styles while attached.
  FreeAndNil(FStyles);
  Inherited::Destroy();
}

void TgxStyleController::Loaded() {
  Inherited::Loaded();
  Changed();
}

void TgxStyleController::StyleChanged(TObject* /*Sender*/) {
  Changed();
}

void TgxStyleController::Changed() {
  if (FOnStyleChanged) FOnStyleChanged(this);
  if (FIsDestruction) return;
  // The size is read again at each step, so a style that joins during the calls is told as well.
  for (std::size_t I = 0; I < FListeners.size(); ++I)
    FListeners[I]->ControllerChangedNotification(this);
}

void TgxStyleController::AddListener(TgxContainerStyle* AStyle) {
  // Adding a style twice has no effect, so it gets one notice per change and one removal takes it
  // off.
  if (!AStyle || std::find(FListeners.begin(), FListeners.end(), AStyle) != FListeners.end()) return;
  FListeners.push_back(AStyle);
  // Joining a controller also means following its look-and-feel, until RemoveListener passes null
  // and the style falls back to the root.
  AStyle->BaseStyle()->FollowLookAndFeel(Style()->GetLookAndFeel());
}

void TgxStyleController::RemoveListener(TgxContainerStyle* AStyle) {
  auto It = std::find(FListeners.begin(), FListeners.end(), AStyle);
  if (It == FListeners.end()) return;
  FListeners.erase(It);
  AStyle->BaseStyle()->FollowLookAndFeel(nullptr);
}

TClass TgxStyleController::GetStyleClass() {
  return TgxContainerStyle::StaticClass();
}

TClass TgxStyleController::GetStylesClass() {
  return TgxContainerStyles::StaticClass();
}

void TgxStyleController::ChangeScale(Integer M, Integer D) {
  Inherited::ChangeScale(M, D);
  for (TgxContainerStateItem State : {csNormal, csActive, csDisabled, csHotTrack}) {
    // Uses only the styles that exist already, so that scaling does not create the others.
    TgxContainerStyle* S = FStyles->StyleIfMade(State);
    if (S && S->AssignedValuesEx().Contains(svFont) && S->GetFont())
      S->GetFont()->SetHeight(MulDiv(S->GetFont()->Height(), M, D));
  }
}

TgxStyleController* TgxStyleController::FakeStyleController() const {
  // Null when the controller's base style uses the default controller.
  return Style()->StyleController();
}

TgxStyleController* DefaultContainerStyleController() {
  return gxContainerDefaultStyleController;
}
