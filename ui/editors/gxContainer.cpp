// The container control and its view info.
#include "ui/editors/gxContainer.h"

#include <algorithm>
#include <unordered_map>

#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/TypInfo.h"
#include "platform/window/UxTheme.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxContainerRefresh.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/foundation/basecontrol/gxControlsWindowedScrollBars.h"
#include "ui/foundation/basecontrol/gxScrollBar.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxDWMApi.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeelPaintersNative.h"

// Runs a windowed control that frames one inner control: it works out the state, style, border and
// colours, paints the frame and background, and fits the inner control inside. Focus, mouse, size
// and style changes lead to RefreshContainer, which under a lock has DoRefreshContainer fill the
// view info, place the inner control, pass it colour and font, and post a new window region. Paint
// draws from the view info and first refreshes it when it is stale. FInternalSetting separates
// colour and font changes that come from the style from those made outside. Regions and refreshes
// that wait for a posted message are kept in lists keyed by container.
const char16_t* const gxContainerStyleValueNameA[10] = {
    u"BorderColor", u"BorderStyle", u"Color",     u"Edges",     u"Font",
    u"HotTrack",    u"Shadow",      u"TextColor", u"TextStyle", u"TransparentBorder"};
TgxStyleController* gxContainerDefaultStyleController = nullptr;

namespace {

// One value shared by all containers: MouseDown and MouseUp store the shift state of the last
// button event, and MouseLeave empties it again.
TShiftState FLastMouseShift;

// The style's assigned-value bit taken away without a change notice (the container undoes a bit that
// its own property change set on the way).
struct TStyleBits : TgxContainerStyle {
  static void Exclude(TgxContainerStyle* AStyle, TgxContainerStyleValue AValue) {
    // Naming the member through the derived struct passes the protected access check, while the
    // pointer still has the type of the class that declares it. It can therefore be applied to a
    // style that is not a TStyleBits.
    auto Proc = &TStyleBits::ExcludeAssignedValue;
    (AStyle->*Proc)(AValue);
  }
  // Whether the style or its controller chain assigns the value.
  static bool Assigned(TgxContainerStyle* AStyle, TgxContainerStyleValue AValue) {
    auto Proc = &TStyleBits::FindAssignedValue;
    return (AStyle->*Proc)(AValue) != nullptr;
  }
};

// The inner control's drag cancellation, which only the control itself may run.
struct TDragCancel : TControl {
  static void Run(TControl* AControl) {
    auto Proc = &TDragCancel::DragCanceled;
    (AControl->*Proc)();
  }
};

// The window region each container is yet to take. One message is posted for it; a region made while
// that message waits replaces the one waiting, as the newest of several messages would have in the end.
struct TPendingRegion {
  // The window the message was posted to. A container whose window was made again has another
  // handle, so an entry for the old window can be told apart.
  HWND Wnd = nullptr;
  // Owned by the entry until the message handler takes it over. Null is a valid value: it is what
  // CreateWindowRegion returns when the container needs no special shape.
  HRGN Region = nullptr;
};
// The message's LParam bit that says the region waits in the list rather than in WParam.
constexpr LPARAM kPendingRegion = 0x100;

std::unordered_map<const TgxContainer*, TPendingRegion>& PendingRegions() {
  // Nothing locks this list, so it has to be used from one thread, the one that runs the
  // containers' windows.
  static std::unordered_map<const TgxContainer*, TPendingRegion> AList;
  return AList;
}

// Deletes the region still owned by the list together with its entry, and does nothing when none
// waits. A message already posted does no harm afterwards: GXMUpdateWindowRegion finds no entry
// and returns.
void DropPendingRegion(const TgxContainer* AContainer) {
  auto& AList = PendingRegions();
  auto I = AList.find(AContainer);
  if (I == AList.end()) return;
  if (I->second.Region) DeleteObject(I->second.Region);
  AList.erase(I);
}

// The window each container has a short refresh waiting for: the refresh calculates what is current when
// it runs, so one waiting serves every request made before it.
std::unordered_map<const TgxContainer*, HWND>& PendingShortRefreshes() {
  static std::unordered_map<const TgxContainer*, HWND> AList;
  return AList;
}

// Each range takes in key down, key up and character messages. The system key messages, such as
// WM_SYSKEYDOWN, have higher numbers than WM_CHAR and fall outside, so WndProc leaves them to the
// inherited handling.
bool IsKeyMessage(UINT AMsg) {
  return (AMsg >= WM_KEYDOWN && AMsg <= WM_CHAR) || (AMsg >= CN_KEYDOWN && AMsg <= CN_CHAR);
}

} // namespace

TShiftState gxContainerLastMouseShift() {
  return FLastMouseShift;
}

// --- view info -----------------------------------------------------------------------------------------

void TgxContainerViewInfo::DrawBorder(TgxCanvas* ACanvas, const TRect& R) {
  // Without a painter no border is drawn, which agrees with CalculateViewInfo giving BorderWidth 0
  // in that case.
  if (Painter) Painter->DrawContainerBorder(ACanvas, R, BorderStyle, BorderWidth, BorderColor, Edges);
}

TgxContainerBorderStyle TgxContainerViewInfo::GetContainerBorderStyle() {
  return BorderStyle;
}

void TgxContainerViewInfo::InternalPaint(TgxCanvas* ACanvas) {
  if (NativeStyle)
    DrawNativeBackground(ACanvas);
  else
    DrawClassicBackground(ACanvas);
}

void TgxContainerViewInfo::DrawNativeBackground(TgxCanvas* ACanvas) {
  // Without a border there is no frame to leave room for, so the background takes the whole of
  // Bounds.
  if (BorderStyle == cbsNone) {
    ACanvas->FillRect(Bounds, BackgroundColor());
    return;
  }
  TRect Content = Bounds;
  // Content starts out equal to Bounds. If the theme cannot be opened or does not give a content
  // rectangle, it stays so, and the background fill covers the whole control with no band left for
  // the frame.
  if (HTHEME Theme = static_cast<HTHEME>(OpenTheme(ThemedObjectType))) {
    RECT Outer = Bounds, Inner{};
    if (SUCCEEDED(GetThemeBackgroundContentRect(Theme, ACanvas->Handle(), 1, NativeState, &Outer, &Inner)))
      Content = Inner;
  }
  ACanvas->FillRect(Content, BackgroundColor());
  TColor FrameColor = BorderColor;
  TColor ThemeColor;
  // The themed border colour replaces the style's own when the lookup succeeds. It is read from
  // the list box theme under desktop composition and from the combo box theme otherwise.
  bool Found = IsCompositionEnabled() ? gxGetThemeColor(totListBox, 3, 1, TMT_BORDERCOLOR, ThemeColor)
                                      : gxGetThemeColor(totComboBox, 1, 1, TMT_BORDERCOLOR, ThemeColor);
  if (Found) FrameColor = ThemeColor;
  InternalFillRect(ACanvas, Bounds, Content, FrameColor);
}

void TgxContainerViewInfo::DrawClassicBackground(TgxCanvas* ACanvas) {
  // The shadow has to come first, because the call returns the rectangle that the border is then
  // drawn in. The background follows and fills BorderRect, the part inside the frame.
  DrawBorder(ACanvas, DrawContainerShadowAround(ACanvas, BorderRect, BorderWidth, Edges, Shadow));
  ACanvas->FillRect(BorderRect, BackgroundColor());
}

void TgxContainerViewInfo::SetBackgroundColor(TColor Value) {
  FBackgroundColor = Value;
}

void TgxContainerViewInfo::Create() {
  ContainerState = TgxContainerState{csNormal};
}

// Takes over ClientRect and nothing else. A null source or one of another class leaves this object
// unchanged, since the cast then gives null.
void TgxContainerViewInfo::Assign(TObject* Source) {
  if (auto* Other = dynamic_cast<TgxContainerViewInfo*>(Source)) ClientRect = Other->ClientRect;
}

TgxRegion* TgxContainerViewInfo::GetUpdateRegion(TgxContainerViewInfo*) {
  return New<TgxRegion>();
}

void TgxContainerViewInfo::Offset(Integer DX, Integer DY) {
  // Before the first calculation the rectangles hold no layout worth moving. Afterwards all three
  // move together, so that border, bounds and client area stay in line.
  if (!FCalculated) return;
  BorderRect = gxRectOffset(BorderRect, DX, DY);
  Bounds = gxRectOffset(Bounds, DX, DY);
  ClientRect = gxRectOffset(ClientRect, DX, DY);
}

void TgxContainerViewInfo::Paint(TgxCanvas* ACanvas) {
  InternalPaint(ACanvas);
}

// Painter is null when the style shows no look and feel, and UseSkins needs a skin painter as
// well. The colour methods of the container test both before they ask the painter for a colour.
void TgxContainerViewInfo::UpdateStyle(TgxContainerStyle* AStyle) {
  Font = AStyle->GetFont();
  TgxLookAndFeel* LookAndFeel = AStyle->ShownLookAndFeel();
  Painter = LookAndFeel ? LookAndFeel->Painter() : nullptr;
  UseSkins = LookAndFeel && LookAndFeel->SkinPainter() != nullptr;
}

// --- construction --------------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TgxContainer)
KX_MESSAGE(WM_KILLFOCUS, WMKillFocus)
KX_MESSAGE(WM_SETFOCUS, WMSetFocus)
KX_MESSAGE(WM_SETCURSOR, WMSetCursor)
KX_MESSAGE(WM_WINDOWPOSCHANGING, WMWindowPosChanging)
KX_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged)
KX_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KX_MESSAGE(CM_PARENTCOLORCHANGED, CMParentColorChanged)
KX_MESSAGE(CM_PARENTFONTCHANGED, CMParentFontChanged)
KX_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
KX_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged)
KX_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
KX_MESSAGE(GXM_SHORTREFRESH, GXMShortRefresh)
KX_MESSAGE(GXM_UPDATESCROLLBARS, GXMUpdateScrollBars)
KX_MESSAGE(GXM_UPDATEWINDOWREGION, GXMUpdateWindowRegion)
KX_END_MESSAGE_MAP(TgxContainer)

void TgxContainer::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // While this is set, refreshes, style change notices and region updates return early. The steps
  // below can thus run although the styles and view info are only partly made.
  FIsCreating = true;
  FSizeGripData.Visible = false;
  FStyles = NewOf<TgxContainerStyles>(GetStylesClass(), static_cast<TPersistent*>(this), GetStyleClass());
  // The callback holds a bare pointer to this container, so Destroy takes it away before the
  // styles are freed.
  FStyles->SetOnChanged([this](TObject* Sender) { ContainerStyleChanged(Sender); });
  FActiveStyleData.ContainerState = TgxContainerState{csNormal};
  // The cached style and its state are set as a pair; GetActiveStyle trusts the style as long as
  // the state equals the view info's.
  FActiveStyleData.ActiveStyle = Style();
  FViewInfo = NewOf<TgxContainerViewInfo>(GetViewInfoClass());
  FViewInfo->Owner = this;
  if (TgxLookAndFeel* AOwn = LookAndFeelIfMade()) AOwn->SetMasterLookAndFeel(Style()->LookAndFeel());
  FControlStyle.Include(csCaptureMouse);
  FControlStyle.Include(csSetCaption);
  SetTabStop(true);
  // The parent's colour is followed only if the class wants it, the container is not in place, and
  // the style has no colour of its own. Otherwise the container starts with the window colour.
  bool UseParentColor = DefaultParentColor() && !IsInplace() && !Style()->IsValueAssigned(svColor);
  {
    // The container's own colour is no value of its style.
    FInternalSetting = true;
    auto Done = Finally([&] { FInternalSetting = false; });
    SetParentColor(UseParentColor);
    if (!UseParentColor) SetColor(clWindow);
  }
  ClearSavedChildControlRegions();
  FIsCreating = false;
}

void TgxContainer::PublishProperties(TPropertyTable& T) {
  using C = TgxContainer;
  T.Int(u"Color", &C::Color, &C::SetColor).Idents(ColorIdents()).Stored(&C::IsContainerColorStored);
  T.Bool(u"ParentColor", &C::ParentColor, &C::SetParentColor).NoDefault().Stored(&C::IsParentColorStored);
}

// The container's own colour, filed unless it is its style controller's: read back, a colour is the
// style's own, so one the controller gave would come back assigned to the style.
bool TgxContainer::IsContainerColorStored() {
  if (ParentColor()) return false;
  // With ParentColor off there are three cases. A colour the style assigns itself is filed, and so
  // is one that nobody assigns. A colour found only further up the controller chain fails both
  // tests and is left out.
  return Style()->AssignedValues().Contains(svColor) || !TStyleBits::Assigned(Style(), svColor);
}

// ParentColor may be left out only when it is on and Create would turn it on by itself. With
// DefaultParentColor returning false, as it does here, the result is true for either setting.
bool TgxContainer::IsParentColorStored() {
  return !ParentColor() || !DefaultParentColor() || IsInplace();
}

void TgxContainer::Destroy() {
  // The lists are keyed by address. An entry left behind would keep its region alive and could be
  // taken for that of a later container made at the same address.
  DropPendingRegion(this);
  PendingShortRefreshes().erase(this);
  ::EndMouseTracking(&FMouseTrackingCaller);
  FreeAndNil(FViewInfo);
  if (FStyles) FStyles->SetOnChanged(nullptr);
  // The own look and feel has the style's as its master, so the link is cut before the styles go.
  if (TgxLookAndFeel* AOwn = LookAndFeelIfMade()) AOwn->SetMasterLookAndFeel(nullptr);
  FreeAndNil(FStyles);
  Inherited::Destroy();
}

// --- introduced operations -----------------------------------------------------------------------------

void TgxContainer::MouseTrackingCallerMouseLeave() {
  EndMouseTracking();
}

bool TgxContainer::UseInnerControlScrollBarParameters() {
  return FInnerControl != nullptr;
}

// Takes the background from the view info, so it has to run after CalculateViewInfo;
// DoRefreshContainer keeps that order.
void TgxContainer::AdjustInnerControl() {
  if (!FInnerControl) return;
  FInnerControl->SetColor(FViewInfo->BackgroundColor());
  FInnerControl->Font()->Assign(GetVisibleFont());
}

// Lays the container's bar over the inner window's own scroll bar. It is hidden when that bar
// cannot be queried, is invisible or off screen, or when GetScrollBarBounds returns an empty
// rectangle.
void TgxContainer::AdjustScrollBarPosition(IgxControlScrollBar* AScrollBar) {
  SCROLLBARINFO Info{};
  bool Visible = false;
  if (GetScrollBarInfo(Info, AScrollBar->GetKind()) && IsAdjustingScrollBarPositionNeeded(Info)) {
    AScrollBar->SetEnabled(GetScrollBarEnabled(AScrollBar, Info));
    TRect R;
    GetScrollBarBounds(Info.rcScrollBar, R);
    // R holds left, top, width and height.
    AScrollBar->SetBoundsRect(TRect(R.Left, R.Top, R.Left + R.Right, R.Top + R.Bottom));
    Visible = R.Right > 0 && R.Bottom > 0;
  }
  SetScrollBarVisible(AScrollBar, Visible);
}

// Picks one base state, with disabled before design time and design time before focus, and then
// adds hot tracking on top. The point is tested against bounds that still depend on the border
// style of the last calculation, which is why CalculateViewInfo may call this twice.
void TgxContainer::CalculateContainerState(const TPoint& P, bool AIsHotTrack) {
  TgxContainerViewInfo* VI = FViewInfo;
  if (!Enabled())
    VI->ContainerState = TgxContainerState{csDisabled};
  else if (IsDesigning())
    VI->ContainerState = TgxContainerState{csNormal};
  else if (Focused())
    VI->ContainerState = TgxContainerState{csActive};
  else
    VI->ContainerState = TgxContainerState{csNormal};
  if (!IsDesigning() && AIsHotTrack && gxRectPtIn(VisibleBounds(), P)) VI->ContainerState.Include(csHotTrack);
  // The active style is chosen by ContainerState, so it may be asked for only now that the state
  // is complete.
  if (!ActiveStyle()->HotTrack())
    VI->HotState = chsNoHotTrack;
  else if (VI->ContainerState.Contains(csActive) || VI->ContainerState.Contains(csHotTrack))
    VI->HotState = chsSelected;
  else
    VI->HotState = chsNormal;
  if (VI->NativeStyle)
    VI->BorderStyle = Style()->BorderStyle();
  else {
    VI->BorderStyle = ActiveStyle()->BorderStyle();
    // Both flat styles are kept as a single border for width and drawing. What sets them apart is
    // the colour, and GetBorderColor reads the unchanged value from the active style for that.
    if (VI->BorderStyle == cbsUltraFlat || VI->BorderStyle == cbsOffice11) VI->BorderStyle = cbsSingle;
  }
}

// The order matters: the native flag and painter come first, then the state, then the rectangles,
// and the colours last, because each step reads what the earlier ones stored. An override that
// changes one of these values has to keep to that order.
void TgxContainer::CalculateViewInfo(const TPoint& P, bool AIsMouseEvent) {
  TgxContainerViewInfo* VI = FViewInfo;
  VI->SetCalculated(true);
  VI->NativeStyle = IsNativeStyle();
  VI->UpdateStyle(Style());
  // Read before CalculateContainerState replaces the border style, so the new width can be
  // compared with the one the visible bounds were based on.
  Integer PrevBorderWidth = GetContainerBorderWidth(VI->BorderStyle);
  CalculateContainerState(P, AIsMouseEvent);
  // The visible bounds depend on the border: a thinner one can change the hot state.
  if (!VI->NativeStyle && GetContainerBorderWidth(VI->BorderStyle) < PrevBorderWidth)
    CalculateContainerState(P, AIsMouseEvent);
  if (VI->NativeStyle) {
    VI->ThemedObjectType = GetBackgroundThemedObjectType();
    VI->NativePart = GetBackgroundNativePart();
    VI->NativeState = GetBackgroundNativeState();
  }
  VI->Bounds = TRect(0, 0, Width(), Height());
  TRect Extent;
  GetBorderExtent(Extent);
  // The extent is taken off each side. A control of 100 by 24 with an extent of 1 all round gets
  // the BorderRect 1, 1, 99, 23, and the inner control is later given the same rectangle through
  // ClientRect.
  VI->BorderRect = gxRectContent(VI->Bounds, Extent);
  VI->ClientRect = VI->BorderRect;
  VI->BorderWidth = VI->Painter ? VI->Painter->GetContainerBorderWidth(VI->BorderStyle) : 0;
  VI->Edges = ActiveStyle()->Edges();
  VI->Shadow = HasShadow();
  VI->BorderColor = GetBorderColor();
  // For a disabled native container GetBackgroundColor looks up the theme by the object type, part
  // and state stored above, so it has to come after them.
  VI->SetBackgroundColor(GetBackgroundColor());
}

bool TgxContainer::CanContainerHandleTabs() {
  return true;
}

bool TgxContainer::CanHaveTransparentBorder() {
  if (FViewInfo->NativeStyle && FViewInfo->BorderStyle != cbsNone) return false;
  return ActiveStyle()->TransparentBorder();
}

// The lock count turns away a refresh asked for while another runs or while SetSize moves the
// inner control. RefreshContainer still notes such a request, so the view info counts as stale
// afterwards.
bool TgxContainer::CanRefreshContainer() {
  return FRefreshLockCount == 0 && !FIsCreating && !IsDestroying() && !IsLoading() &&
         !ControlState().Contains(csDestroyingHandle) && HandleAllocated();
}

bool TgxContainer::CanShowPopupMenu(const TPoint&) {
  return true;
}

// Carries the style's colour and font over to the control itself. Notices that come during
// creation or loading are ignored; Loaded calls this once more when the values are complete.
void TgxContainer::ContainerStyleChanged(TObject*) {
  if (FIsCreating || IsLoading()) return;
  ShortRefreshContainer(false);
  // Taking over the style's font switches ParentFont off on the way; when no style or controller
  // assigns a font, the style's font is the parent's, and the control goes on following its parent.
  const bool AKeepParentFont = ParentFont() && !TStyleBits::Assigned(Style(), svFont);
  {
    // Setting the colour and font below calls ColorChanged and CMFontChanged. With the flag on
    // they refresh the container instead of writing the value back into the style, where it would
    // count as assigned.
    FInternalSetting = true;
    auto Done = Finally([&] { FInternalSetting = false; });
    // A container that follows its parent's colour keeps it unless the style itself assigns one.
    if (!ParentColor() || Style()->AssignedValues().Contains(svColor)) SetColor(Style()->GetStyleColor());
    Font()->Assign(Style()->GetFont());
    if (AKeepParentFont) SetParentFont(true);
  }
  if (Style()->AssignedValues().Contains(svFont)) SetParentFont(false);
}

// The caller owns the region returned. Null means that neither a shadow nor a transparent border
// calls for a special shape, and the addon is then not looked at, as there is nothing to join it
// to.
HRGN TgxContainer::CreateWindowRegion() {
  TRect ShadowBounds, ShadowExtent;
  GetShadowBounds(ShadowBounds);
  GetShadowBoundsExtent(ShadowExtent);
  HRGN Region = GetWindowShadowRegion(Handle(), ShadowBounds, ShadowExtent, FViewInfo->Shadow,
                                      FViewInfo->NativeStyle && FViewInfo->BorderStyle != cbsNone, TRect());
  if (!Region && CanHaveTransparentBorder()) {
    RECT R = ShadowBounds;
    Region = CreateRectRgnIndirect(&R);
  }
  if (Region) {
    TRect Addon;
    GetWindowRegionAddon(Addon);
    if (!Addon.IsEmpty()) {
      RECT R = Addon;
      HRGN AddonRegion = CreateRectRgnIndirect(&R);
      // CombineRgn writes the union into Region, so the addon's own region is no longer needed and
      // is deleted here.
      CombineRgn(Region, Region, AddonRegion, RGN_OR);
      DeleteObject(AddonRegion);
    }
  }
  return Region;
}

void TgxContainer::DataChange() {}

void TgxContainer::DataSetChange() {
  ShortRefreshContainer(false);
}

bool TgxContainer::DefaultParentColor() {
  return false;
}

// Any other message returns false and goes on to normal handling. For a key press, a nonzero
// answer from the application window counts as handled.
bool TgxContainer::DoInnerControlDefaultHandler(TMessage& Message) {
  // The key that reached the inner window's default handler goes to the application first.
  return (Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN) && Application &&
         Application->Handle() &&
         SendMessageW(Application->Handle(), KXM_DEFAULTHANDLERKEY, Message.WParam, Message.LParam) != 0;
}

void TgxContainer::DoProcessEventsOnViewInfoChanging() {}

// The view info is calculated first because every later step reads it: the inner control takes its
// client rectangle and background, and the window region its bounds and shadow.
bool TgxContainer::DoRefreshContainer(const TPoint& P, TgxMouseButton, TShiftState Shift, bool) {
  CalculateViewInfo(P, gxShiftStateMoveOnly(Shift) && ActiveStyle()->HotTrack());
  SetSize();
  AdjustInnerControl();
  UpdateWindowRegion();
  InvalidateFrame();
  if (FViewInfo->ContainerState.Contains(csHotTrack))
    BeginMouseTracking(this, GetControlRect(this), &FMouseTrackingCaller);
  return true;
}

void TgxContainer::InvalidateFrame() {
  if (!HandleAllocated()) return;
  if (FInnerControl)
    InternalInvalidate(Handle(), GetControlRect(this), FViewInfo->BorderRect, false);
  else
    InvalidateRect(GetControlRect(this), false);
}

// Goes through MouseLeave, so the stored shift state is emptied and the container is refreshed
// just as when the mouse really leaves.
void TgxContainer::EndMouseTracking() {
  MouseLeave(nullptr);
  ::EndMouseTracking(&FMouseTrackingCaller);
}

// Choosing a style is repeated only when the container's state differs from the one the cached
// style was chosen for.
TgxContainerStyle* TgxContainer::GetActiveStyle() {
  if (FActiveStyleData.ActiveStyle && FActiveStyleData.ContainerState == FViewInfo->ContainerState)
    return FActiveStyleData.ActiveStyle;
  // The new state is stored before the style is chosen. InternalGetActiveStyle must therefore work
  // from Style(): asking for the active style inside it would find the states equal and get the
  // previous style back.
  FActiveStyleData.ContainerState = FViewInfo->ContainerState;
  FActiveStyleData.ActiveStyle = InternalGetActiveStyle();
  return FActiveStyleData.ActiveStyle;
}

// The skin painter's colour wins, and clDefault means that it offers none. Next comes the style's
// colour, which gives way to the theme's fill colour when a native container is disabled and its
// active style assigns no colour.
TColor TgxContainer::GetBackgroundColor() {
  TColor Background, Text;
  GetColorSettingsByPainter(Background, Text);
  if (Background != clDefault) return Background;
  TColor Result = ActiveStyle()->Color();
  if (FViewInfo->NativeStyle && !Enabled() && !ActiveStyle()->IsValueAssigned(svColor)) {
    TColor ThemeColor;
    if (gxGetThemeColor(FViewInfo->ThemedObjectType, FViewInfo->NativePart, FViewInfo->NativeState,
                        TMT_FILLCOLOR, ThemeColor))
      Result = ThemeColor;
  }
  return Result;
}

TColor TgxContainer::GetBorderColor() {
  const TgxContainerState& State = FViewInfo->ContainerState;
  // An enabled container is highlighted at design time too, although its state is then normal,
  // because focus is not reported while designing.
  bool Highlight = State.Contains(csActive) || (State.Contains(csHotTrack) && ActiveStyle()->HotTrack()) ||
                   (IsDesigning() && Enabled());
  TColor Result = GetBorderColorByPainter(Highlight);
  if (Result != clDefault) return Result;
  TgxContainerBorderStyle Border = ActiveStyle()->BorderStyle();
  if (Border == cbsUltraFlat || Border == cbsOffice11)
    return GetContainerBorderColor(Highlight, Border == cbsOffice11);
  return ActiveStyle()->BorderColor();
}

// Gives how far the content lies inside each side, as four positive distances rather than a
// rectangle. The shadow adds to the right and bottom only.
void TgxContainer::GetBorderExtent(TRect& R) {
  if (ActiveStyle()->TransparentBorder())
    R = gxContainerDefaultBorderExtent;
  else if (!ActiveStyle()->HasBorder() || (IsNativeStyle() && Style()->BorderStyle() == cbsNone))
    R = TRect();
  else if (IsNativeStyle())
    R = gxContainerDefaultBorderExtent;
  else {
    R = TRect();
    ExtendRectByBorders(R, GetContainerBorderWidth(FViewInfo->BorderStyle), ActiveStyle()->Edges());
    // ExtendRectByBorders moves the left and top out (negative); the extent counts inwards.
    R.Left = -R.Left;
    // With a border of 1 on all edges the rectangle is -1, -1, 1, 1 after the call, and turning
    // the signs of left and top makes it 1, 1, 1, 1.
    R.Top = -R.Top;
  }
  if (HasShadow()) {
    R.Right += gxContainerShadowWidth;
    R.Bottom += gxContainerShadowWidth;
  }
}

TgxEditStateColorKind TgxContainer::GetEditStateColorKind() {
  if (!Enabled()) return esckDisabled;
  return IsContainerFocused() ? esckNormal : esckInactive;
}

// Finds the part of the control that lies in the given area, in the control's own coordinates, so
// that it can serve as a window region.
void TgxContainer::GetInnerControlBounds(const TRect& AInnerControlsRegion, TControl* AControl,
                                         TgxContainerInnerControlBounds& Bounds) {
  TRect ControlBounds = AControl->BoundsRect();
  TRect Whole(0, 0, ControlBounds.Width(), ControlBounds.Height());
  // A control at 10, 10, 110, 60 in an area ending at 90, 60 is 100 by 50 and loses 20 on the
  // right, so R becomes 0, 0, 80, 50. Were it to lie at 100 to 150 beside an area ending at 80,
  // R.Right would be 50 - 70 = -20, and is raised to 0.
  TRect R = Whole;
  if (ControlBounds.Left < AInnerControlsRegion.Left)
    R.Left += AInnerControlsRegion.Left - ControlBounds.Left;
  if (ControlBounds.Top < AInnerControlsRegion.Top) R.Top += AInnerControlsRegion.Top - ControlBounds.Top;
  if (ControlBounds.Right > AInnerControlsRegion.Right)
    R.Right -= ControlBounds.Right - AInnerControlsRegion.Right;
  if (ControlBounds.Bottom > AInnerControlsRegion.Bottom)
    R.Bottom -= ControlBounds.Bottom - AInnerControlsRegion.Bottom;
  // A control wholly outside the area shows nothing: a reversed rectangle would become a region of
  // the wrong part once normalised.
  R.Right = std::max(R.Right, R.Left);
  R.Bottom = std::max(R.Bottom, R.Top);
  // IsEmpty means that nothing is cut off and no region is needed, not that Rect is empty. A
  // control wholly outside has an empty Rect and IsEmpty false.
  Bounds.IsEmpty = R == Whole;
  Bounds.Rect = R;
}

// Goes in by the full extent and out again by the border width on the edges in use. With 100 by
// 24, an extent of 1 and a border of 1, that is 1, 1, 99, 23 and then 0, 0, 100, 24. Room for a
// shadow is part of the extent and stays excluded.
void TgxContainer::GetShadowBounds(TRect& R) {
  TRect Extent;
  GetBorderExtent(Extent);
  R = gxRectContent(FViewInfo->Bounds, Extent);
  Integer W = FViewInfo->Painter
                  ? FViewInfo->Painter->GetContainerBorderWidth(FViewInfo->GetContainerBorderStyle())
                  : GetContainerBorderWidth(FViewInfo->GetContainerBorderStyle());
  ExtendRectByBorders(R, W, ActiveStyle()->Edges());
}

void TgxContainer::GetShadowBoundsExtent(TRect& R) {
  R = TRect();
}

TClass TgxContainer::GetStyleClass() {
  return TgxContainerStyle::StaticClass();
}

TClass TgxContainer::GetStylesClass() {
  return TgxContainerStyles::StaticClass();
}

TClass TgxContainer::GetViewInfoClass() {
  return TgxContainerViewInfo::StaticClass();
}

void TgxContainer::GetWindowRegionAddon(TRect& R) {
  R = TRect();
}

bool TgxContainer::HasShadow() {
  return ActiveStyle()->Shadow() && !IsNativeStyle();
}

TgxContainerStyle* TgxContainer::InternalGetActiveStyle() {
  const TgxContainerState& State = FViewInfo->ContainerState;
  // Disabled wins over focused and focused over hot, so the hot style is seen only on an enabled
  // container without the focus.
  if (State.Contains(csDisabled)) return StyleDisabled();
  if (State.Contains(csActive)) return StyleFocused();
  if (State.Contains(csHotTrack) && Style()->HotTrack()) return StyleHot();
  return Style();
}

TgxContainerStyleValues TgxContainer::InternalGetNotPublishedStyleValues() {
  return {};
}

// clDefault tells GetBorderColor that the skin has no say. When a skin is in use, a border colour
// assigned by a style still goes before the painter's.
TColor TgxContainer::GetBorderColorByPainter(bool AIsHighlight) {
  if (!FViewInfo->UseSkins || !FViewInfo->Painter) return clDefault;
  if (IsStyleAssigned(svBorderColor)) return ActiveStyle()->BorderColor();
  return FViewInfo->Painter->GetContainerBorderColor(AIsHighlight);
}

// Each colour stays clDefault unless a skin supplies it, and callers test for that value. An
// assigned style value keeps its colour out, and for the background so does following the parent.
void TgxContainer::GetColorSettingsByPainter(TColor& ABackgroundColor, TColor& ATextColor) {
  ABackgroundColor = clDefault;
  ATextColor = clDefault;
  if (!FViewInfo->UseSkins || !FViewInfo->Painter) return;
  if (!IsStyleAssigned(svTextColor)) ATextColor = GetDefaultTextColorByPainter();
  if (!ParentColor() && !IsStyleAssigned(svColor)) ABackgroundColor = GetDefaultBackgroundColorByPainter();
}

TColor TgxContainer::GetDefaultBackgroundColorByPainter() {
  // Uses Painter without a test; GetColorSettingsByPainter has made sure that it is there before
  // calling.
  return FViewInfo->Painter->DefaultEditorBackgroundColorEx(GetEditStateColorKind());
}

TColor TgxContainer::GetDefaultTextColorByPainter() {
  return FViewInfo->Painter->DefaultEditorTextColorEx(GetEditStateColorKind());
}

bool TgxContainer::HandleInnerContolGestures() {
  return false;
}

bool TgxContainer::IsAdjustingScrollBarPositionNeeded(const SCROLLBARINFO& Info) {
  return (Info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) == 0;
}

bool TgxContainer::IsContainerFocused() {
  return Focused();
}

bool TgxContainer::IsContainerClass() {
  return false;
}

bool TgxContainer::IsMouseTracking() {
  return ::IsMouseTracking(&FMouseTrackingCaller);
}

bool TgxContainer::IsNativeStyle() {
  return AreVisualStylesMustBeUsed(Style()->ShownLookAndFeel()->NativeStyle(),
                                   GetBackgroundThemedObjectType());
}

bool TgxContainer::IsReadOnly() {
  return false;
}

void TgxContainer::DoSetSize() {
  if (!FViewInfo->Calculated() || !FInnerControl) return;
  // Compared first, so a refresh that changes nothing does not move the inner window.
  if (FInnerControl->BoundsRect() != FViewInfo->ClientRect)
    FInnerControl->SetBoundsRect(FViewInfo->ClientRect);
}

// Used for a paint copy, which is drawn on a canvas the window's region does not limit. The same
// shape is applied as a clip region instead, and it may have to be made without a window handle.
void TgxContainer::SetVisibleBoundsClipRect() {
  TRect ShadowBounds, ShadowExtent;
  GetShadowBounds(ShadowBounds);
  GetShadowBoundsExtent(ShadowExtent);
  HRGN Region = GetWindowShadowRegion(HandleAllocated() ? Handle() : nullptr, ShadowBounds, ShadowExtent,
                                      FViewInfo->Shadow, !CanHaveTransparentBorder(), TRect());
  if (Region) Canvas()->SetClipRegion(New<TgxRegion>(Region), roIntersect);
}

void TgxContainer::UpdateData() {}

void TgxContainer::UpdateWindowRegion() {
  // FIsCreating is also set while GXMUpdateWindowRegion applies a region, so the size messages
  // that causes do not ask for yet another region.
  if (!HandleAllocated() || Width() < 1 || Height() < 1 || FIsCreating) return;
  HRGN Region = CreateWindowRegion();
  auto& APending = PendingRegions();
  auto I = APending.find(this);
  // A message is already on its way to this window. The region waiting is deleted and replaced,
  // and no second message is posted.
  if (I != APending.end() && I->second.Wnd == Handle()) {
    if (I->second.Region) DeleteObject(I->second.Region);
    I->second.Region = Region;
    return;
  }
  DropPendingRegion(this);
  APending[this] = {Handle(), Region};
  // If the message cannot be posted, the entry has to go. It would otherwise look like a message
  // under way and keep later regions from being posted.
  if (!PostMessageW(Handle(), GXM_UPDATEWINDOWREGION, 0, roSet | kPendingRegion)) DropPendingRegion(this);
}

TkxThemedObjectType TgxContainer::GetBackgroundThemedObjectType() {
  return totEdit;
}

Integer TgxContainer::GetBackgroundNativePart() {
  return IsWinVistaOrLater ? 3 : 1; // EP_BACKGROUND, else EP_EDITTEXT
}

Integer TgxContainer::GetBackgroundNativeState() {
  // The first match counts: disabled before read-only, read-only before focused, and focused
  // before hot.
  if (!Enabled()) return 4;
  if (IsReadOnly()) return 6;
  if (Focused()) return 5;
  if (FViewInfo->ContainerState.Contains(csHotTrack)) return 2;
  return 1;
}

void TgxContainer::GetScrollBarBounds(const TRect& AScrollBarRect, TRect& R) {
  TPoint P = ScreenToClient(AScrollBarRect.TopLeft());
  // R takes a position and a size, not two corners. A bar 17 by 20 at client point 80, 2 gives 80,
  // 2, 17, 20, and AdjustScrollBarPosition turns that into the corners 80, 2, 97, 22.
  R = TRect(P.X, P.Y, AScrollBarRect.Width(), AScrollBarRect.Height());
  if (R.Left < 0 || R.Top < 0 || R.Right > Width() || R.Bottom > Height()) R = TRect();
}

bool TgxContainer::GetScrollBarEnabled(IgxControlScrollBar* AScrollBar, const SCROLLBARINFO& Info) {
  auto* Control = dynamic_cast<TWinControl*>(AScrollBar);
  return Control && Control->Parent() && Control->Parent()->Enabled() &&
         (Info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) == 0;
}

bool TgxContainer::GetScrollBarInfo(SCROLLBARINFO& Info, TScrollBarKind AKind) {
  if (IsDestroying() || !Parent() || !HandleAllocated() || !HasInnerControlHandle()) return false;
  return gxGetScrollBarInfo(FInnerControl->Handle(), AKind == sbHorizontal ? OBJID_HSCROLL : OBJID_VSCROLL,
                            Info);
}

void TgxContainer::SafeSelectionFocusInnerControl() {
  if (FInnerControl) FInnerControl->SetFocus();
}

void TgxContainer::SetDragKind(TDragKind Value) {
  TControl::SetDragKind(Value);
  if (FInnerControl) FInnerControl->SetDragKind(Value);
}

void TgxContainer::SetScrollBarVisible(IgxControlScrollBar* AScrollBar, bool AVisible) {
  AScrollBar->SetVisible(AVisible);
  // The platform's windows have no 3-D look to switch off; the bar only has to lie over the inner window.
  if (AVisible)
    if (auto* Control = dynamic_cast<TWinControl*>(AScrollBar)) Control->BringToFront();
}

void TgxContainer::ClearSavedChildControlRegions() {
  // The same value as for an inner control that is not cut off, so AlignControls sets a region the
  // next time only if one is needed.
  FInnerControlBounds.IsEmpty = true;
}

// Gives the area in which the mouse counts as over the container. Shadow, native flag and border
// style come from the view info, so the result follows the last calculation.
void TgxContainer::GetVisibleBounds(TRect& R) {
  R = TRect(0, 0, Width(), Height());
  if (IsInplace()) return;
  if (FViewInfo->Shadow) {
    R.Right -= gxContainerShadowWidth;
    R.Bottom -= gxContainerShadowWidth;
  }
  if (Style()->HasBorder()) {
    if (FViewInfo->NativeStyle) {
      if (Style()->TransparentBorder() && Style()->BorderStyle() == cbsNone) R = gxRectInflate(R, -2, -2);
    } else if (Style()->TransparentBorder()) {
      Integer W = GetContainerBorderWidth(FViewInfo->BorderStyle);
      // A border of 1 draws the rectangle in by 1 on every side and a border of 2 leaves it as it
      // is, before InflateRectByBorders takes the edges into account.
      R = gxRectInflate(R, W - 2, W - 2);
      InflateRectByBorders(R, W, FViewInfo->Edges);
    }
  } else if (Style()->TransparentBorder())
    R = gxRectInflate(R, -2, -2);
  // A control smaller than its frame is visible nowhere: no reversed rectangle, in either direction.
  if (R.Bottom < R.Top) R = TRect(R.Left, 0, R.Right, 0);
  if (R.Right < R.Left) R = TRect(0, R.Top, 0, R.Bottom);
}

bool TgxContainer::HasPopupWindow() {
  return false;
}

bool TgxContainer::InnerControlMenuHandler(TMessage& Message) {
  if (Message.Msg != CN_KEYDOWN && Message.Msg != CN_SYSKEYDOWN) return false;
  // The result is 1 while IsMenuKey looks at the message and goes back to 0 if it is no menu key.
  // Other messages return above with their result untouched.
  Message.Result = 1;
  bool Result = IsMenuKey(Message);
  if (!Result) Message.Result = 0;
  return Result;
}

bool TgxContainer::IsInplace() {
  return false;
}

// Copies range, position and page from the inner window's scroll bars to the container's own.
// While scrolling, the bars stay where they are and only these numbers are renewed.
void TgxContainer::SetScrollBarsParameters(bool AIsScrolling) {
  if (!FInnerControl || !NeedsScrollBars() || IsDestroying() || !UsegxScrollBars()) return;
  FScrollBarsCalculating = true;
  auto Done = Finally([&] { FScrollBarsCalculating = false; });
  for (TScrollBarKind Kind : {sbHorizontal, sbVertical}) {
    IgxControlScrollBar* Bar = Kind == sbHorizontal ? HScrollBar() : VScrollBar();
    if (!Bar) continue;
    if (!AIsScrolling) AdjustScrollBarPosition(Bar);
    if (!Bar->GetVisible() || !FInnerControl->HandleAllocated()) continue;
    SCROLLINFO Info{};
    // GetScrollInfo needs the structure size and the mask filled in before the call.
    Info.cbSize = sizeof(Info);
    Info.fMask = SIF_ALL;
    if (!::GetScrollInfo(FInnerControl->Handle(), Kind == sbHorizontal ? SB_HORZ : SB_VERT, &Info)) continue;
    // The page is held to the maximum: a range of 0 to 9 with a page of 20 is passed on as a page
    // of 9.
    Integer Page = std::min(static_cast<Integer>(Info.nPage), Info.nMax);
    Bar->SetScrollParams(Info.nMin, Info.nMax, Info.nPos, Page, true);
  }
  TgxContainerSizeGripData Grip;
  IgxControlScrollBar *H = HScrollBar(), *V = VScrollBar();
  Grip.Visible = H && V && H->GetVisible() && V->GetVisible() && FInnerControl->HandleAllocated() &&
                 dynamic_cast<IgxContainerInnerControl*>(FInnerControl) != nullptr;
  if (Grip.Visible) Grip.Bounds = GetSizeGripRect(this);
  // The inner window repaints its non-client part only when the size grip appears or moves, not on
  // each call. SendMessageW returns after the window has handled the message, so the region can be
  // deleted right away.
  if (Grip.Visible && (!FSizeGripData.Visible || Grip.Bounds != FSizeGripData.Bounds)) {
    RECT R = Grip.Bounds;
    HRGN Region = CreateRectRgnIndirect(&R);
    SendMessageW(FInnerControl->Handle(), WM_NCPAINT, reinterpret_cast<WPARAM>(Region), 0);
    DeleteObject(Region);
  }
  FSizeGripData = Grip;
}

// --- operations other units use ------------------------------------------------------------------------

void TgxContainer::ShortRefreshContainer(bool AIsMouseEvent) {
  // The point stays invalid unless the window under the cursor is the container or one of its
  // children. A container covered by another window at that place thus does not turn hot.
  TPoint P = gxInvalidPoint;
  if (HandleAllocated()) {
    POINT Cursor{};
    if (GetCursorPos(&Cursor)) {
      HWND Under = WindowFromPoint(Cursor);
      if (Under && (Under == Handle() || IsChild(Handle(), Under))) P = ScreenToClient(TPoint(Cursor));
    }
  }
  RefreshContainer(P, gxmbNone, KeyboardStateToShiftState(), AIsMouseEvent);
}

bool TgxContainer::RefreshContainer(const TPoint& P, TgxMouseButton Button, TShiftState Shift,
                                    bool AIsMouseEvent) {
  // Set before the test, so a refused refresh leaves the flag on. A call made from within a
  // running refresh is refused by the lock, and the outer call then finds the flag on again at its
  // end.
  FHasChanges = true;
  bool Result = false;
  if (CanRefreshContainer()) {
    ++FRefreshLockCount;
    auto Done = Finally([&] { --FRefreshLockCount; });
    FHasChanges = false;
    Result = DoRefreshContainer(P, Button, Shift, AIsMouseEvent);
  }
  // Runs after the lock of the refresh has been released; the handlers may therefore start a
  // refresh of their own.
  if (AIsMouseEvent && CanRefreshContainer()) ProcessEventsOnViewInfoChanging();
  // A refresh asked for while this one ran leaves the view info stale.
  FIsViewInfoCalculated = Result && !FHasChanges;
  return Result;
}

void TgxContainer::SetSize() {
  // Moving the inner control can send messages that ask for a refresh. The lock holds these back,
  // and it also makes WndProc answer WM_NCCALCSIZE itself.
  ++FRefreshLockCount;
  auto Done = Finally([&] { --FRefreshLockCount; });
  DoSetSize();
}

void TgxContainer::CheckIsViewInfoCalculated() {
  if (!FIsViewInfoCalculated) ShortRefreshContainer(false);
}

bool TgxContainer::IsStyleAssigned(TgxContainerStyleValue AValue) {
  return Style()->IsValueAssigned(AValue) || ActiveStyle()->IsValueAssigned(AValue);
}

bool TgxContainer::IsStylePropertyPublished(const String& APropertyName, bool AExtended) {
  if (AExtended && !Style()->IsExtendedStylePropertyPublished(APropertyName)) return false;
  TgxContainerStyleValue Value;
  // Only the container's ten values can be left unpublished here; a descendant style's own values (an
  // edit style has more) count as published.
  if (Style()->GetStyleValue(APropertyName, Value) && Value <= svTransparentBorder)
    return !InternalGetNotPublishedStyleValues().Contains(Value);
  return true;
}

void TgxContainer::LockAlignControls(bool ALock) {
  if (ALock)
    ++FLockAlignControlsCount;
  else if (FLockAlignControlsCount > 0)
    --FLockAlignControlsCount;
}

HWND TgxContainer::GetScrollBarHandle(TScrollBarKind AKind) {
  IgxControlScrollBar* Bar = AKind == sbHorizontal ? HScrollBar() : VScrollBar();
  auto* Control = dynamic_cast<TWinControl*>(Bar);
  return Control && Control->HandleAllocated() ? Control->Handle() : nullptr;
}

TFont* TgxContainer::GetVisibleFont() {
  TFont* Result = ActiveStyle()->GetVisibleFont();
  TColor Background, Text;
  GetColorSettingsByPainter(Background, Text);
  if (Text != clDefault) Result->SetColor(Text);
  return Result;
}

bool TgxContainer::InnerControlDefaultHandler(TMessage& Message) {
  return HasInnerControlHandle() && !IsDestroying() && DoInnerControlDefaultHandler(Message);
}

void TgxContainer::ProcessEventsOnViewInfoChanging() {
  // Handlers that lead back here are not run a second time inside themselves.
  if (FProcessEventsLockCount > 0) return;
  ++FProcessEventsLockCount;
  auto Done = Finally([&] { --FProcessEventsLockCount; });
  DoProcessEventsOnViewInfoChanging();
}

// --- properties ----------------------------------------------------------------------------------------

TgxContainerStyle* TgxContainer::Style() const {
  return FStyles->Style();
}

void TgxContainer::SetStyle(TgxContainerStyle* Value) {
  FStyles->SetStyle(Value);
}

TgxContainerStyle* TgxContainer::StyleDisabled() const {
  return FStyles->StyleDisabled();
}

void TgxContainer::SetStyleDisabled(TgxContainerStyle* Value) {
  FStyles->SetStyleDisabled(Value);
}

TgxContainerStyle* TgxContainer::StyleFocused() const {
  return FStyles->StyleFocused();
}

void TgxContainer::SetStyleFocused(TgxContainerStyle* Value) {
  FStyles->SetStyleFocused(Value);
}

TgxContainerStyle* TgxContainer::StyleHot() const {
  return FStyles->StyleHot();
}

void TgxContainer::SetStyleHot(TgxContainerStyle* Value) {
  FStyles->SetStyleHot(Value);
}

// The free notification lets Notification clear the pointer when the inner control is destroyed
// first. It is moved from the old control to the new, and the remembered region is forgotten
// because it belonged to the old one.
void TgxContainer::SetInnerControl(TWinControl* Value) {
  if (FInnerControl == Value) return;
  if (FInnerControl) FInnerControl->RemoveFreeNotification(this);
  FInnerControl = Value;
  ClearSavedChildControlRegions();
  if (FInnerControl) FInnerControl->FreeNotification(this);
}

TWinControl* TgxContainer::ActiveControl() {
  return FInnerControl ? FInnerControl : this;
}

void TgxContainer::SetDragMode(TDragMode Value) {
  Inherited::SetDragMode(Value);
  if (FInnerControl) FInnerControl->SetDragMode(Value);
}

TgxStyleController* TgxContainer::FakeStyleController() const {
  return Style()->StyleController();
}

// --- overrides -----------------------------------------------------------------------------------------

bool TgxContainer::Focused() {
  if (IsDesigning() || ControlState().Contains(csDestroyingHandle)) return false;
  HWND Focus = GetFocus();
  if (!Focus) return false;
  return (HandleAllocated() && Focus == Handle()) ||
         (HasInnerControlHandle() && Focus == FInnerControl->Handle());
}

void TgxContainer::SetFocus() {
  if (IsDesigning() || IsContainerFocused()) return;
  Inherited::SetFocus();
  // The container's window takes the focus first and hands it on. The form is told as well, so
  // that its active control is the inner one.
  if (HandleAllocated() && GetFocus() == Handle() && HasInnerControlHandle()) {
    SafeSelectionFocusInnerControl();
    if (TCustomForm* Form = GetParentForm(this)) Form->FocusControl(FInnerControl);
  }
}

void TgxContainer::GetTabOrderList(TList* List) {
  Inherited::GetTabOrderList(List);
  if (IsContainerClass() || !FInnerControl) return;
  // Container and inner control are one tab stop. The container's entry stands for both, except
  // while the inner control is the form's active control: it then takes over that place, so a
  // search from the active control finds where it is.
  List->Remove(FInnerControl);
  TCustomForm* Form = GetParentForm(this);
  if (Form && Form->ActiveControl() == FInnerControl && CanFocus()) {
    Integer Index = List->IndexOf(static_cast<TWinControl*>(this));
    if (Index >= 0) List->Put(Index, FInnerControl);
  }
}

void TgxContainer::Invalidate() {
  Inherited::Invalidate();
  if (FInnerControl) FInnerControl->Invalidate();
}

void TgxContainer::Update() {
  Inherited::Update();
  if (FInnerControl) FInnerControl->Update();
}

bool TgxContainer::IsGestureTarget(HWND AWnd) {
  return Inherited::IsGestureTarget(AWnd) ||
         (HandleInnerContolGestures() && HasInnerControlHandle() && AWnd == FInnerControl->Handle());
}

bool TgxContainer::DefersOwnLookAndFeel() {
  return true;
}

void TgxContainer::OwnLookAndFeelMade() {
  // When the look and feel is made before the styles exist there is no master to give it yet;
  // Create makes the link later.
  if (FStyles) LookAndFeelIfMade()->SetMasterLookAndFeel(Style()->LookAndFeel());
}

void TgxContainer::StyleLookAndFeelChanged(TgxContainerStyle* AStyle, TgxLookAndFeel* Sender,
                                           const TgxLookAndFeelValues& AChangedValues) {
  // Handles the change only for the main style and only while the container has no look and feel
  // of its own; one that has been made is tied to the style's as its master.
  if (!LookAndFeelIfMade() && FStyles && AStyle == FStyles->Style())
    LookAndFeelChangeHandler(Sender, AChangedValues);
}

TgxLookAndFeel* TgxContainer::GetLookAndFeelValue() {
  // The base control asks before the styles exist.
  return FStyles ? Style()->ShownLookAndFeel() : Inherited::GetLookAndFeelValue();
}

void TgxContainer::UpdateScrollBars() {
  if (UseInnerControlScrollBarParameters())
    SetScrollBarsParameters(false);
  else
    Inherited::UpdateScrollBars();
}

void TgxContainer::TranslationChanged() {
  Inherited::TranslationChanged();
  ShortRefreshContainer(false);
}

void TgxContainer::DragCanceled() {
  Inherited::DragCanceled();
  if (FInnerControl) TDragCancel::Run(FInnerControl);
}

// Until the view info has been calculated, and while loading or being destroyed, the rectangle
// comes from the base control.
void TgxContainer::AdjustClientRect(TRect& R) {
  if (FViewInfo && FViewInfo->Calculated() && !IsDestroying() && !IsLoading())
    R = FViewInfo->ClientRect;
  else
    Inherited::AdjustClientRect(R);
}

TRect TgxContainer::GetClientBounds() {
  // The base control may ask while the container is made or goes.
  return FViewInfo ? FViewInfo->ClientRect : Inherited::GetClientBounds();
}

bool TgxContainer::IsInnerControlBoundsChanged(TControl* AControl,
                                               const TgxContainerInnerControlBounds& ABounds) {
  // Nothing is remembered for other controls, so their region is set each time.
  if (AControl != FInnerControl) return true;
  if (ABounds.IsEmpty != FInnerControlBounds.IsEmpty) return true;
  // When neither the old nor the new bounds cut anything off, the rectangles are not compared,
  // since no region is needed either way.
  return !ABounds.IsEmpty && ABounds.Rect != FInnerControlBounds.Rect;
}

// Unless the container is to act as a parent of many controls, a child is not moved here: it gets
// a window region that hides whatever lies outside R.
void TgxContainer::AlignControls(TControl* AControl, TRect& R) {
  if (IsContainerClass()) {
    Inherited::AlignControls(AControl, R);
    return;
  }
  if (FLockAlignControlsCount > 0 || (AControl && IsInternalControl(AControl))) return;
  if (!AControl) {
    if (NeedsScrollBars()) Inherited::AlignControls(AControl, R);
    return;
  }
  auto* Control = dynamic_cast<TWinControl*>(AControl);
  // A region can only be set on an existing window, so a control without a handle or still being
  // made is passed over.
  if (!Control || !Control->HandleAllocated() || FIsCreating || Control->ControlState().Contains(csCreating))
    return;
  TgxContainerInnerControlBounds Bounds;
  GetInnerControlBounds(R, Control, Bounds);
  if (!IsInnerControlBoundsChanged(Control, Bounds)) return;
  SetWindowRegion(Control, Bounds);
  // Only the inner control's part is remembered: another control's would spoil the comparison.
  if (Control == FInnerControl) FInnerControlBounds = Bounds;
}

bool TgxContainer::CanFocusOnClick() {
  // The container must not take the focus back from an inner control that has it or has just had
  // the mouse pressed in it.
  return Inherited::CanFocusOnClick() && !(FInnerControl && FInnerControl->Focused()) &&
         !FInnerControlMouseDown;
}

bool TgxContainer::FocusWhenChildIsClicked(TControl*) {
  return false;
}

bool TgxContainer::NeedsScrollBars() {
  return false;
}

bool TgxContainer::AllowAutoDragAndDropAtDesignTime(Integer, Integer, TShiftState) {
  return false;
}

void TgxContainer::FocusChanged() {
  Inherited::FocusChanged();
  ShortRefreshContainer(false);
}

void TgxContainer::CreateHandle() {
  Inherited::CreateHandle();
  // The inner window is made before the refresh, so that the refresh can already deal with its
  // handle.
  if (FInnerControl && FInnerControl->Parent()) FInnerControl->HandleNeeded();
  ShortRefreshContainer(false);
}

void TgxContainer::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // These class styles have Windows redraw the whole window whenever its size changes. The
  // container's refresh invalidates what it needs itself.
  Params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TgxContainer::CreateWindowHandle(const TCreateParams& Params) {
  // A caption of 65,535 characters still goes through window creation; one of 65,536 takes the
  // path below.
  if (Params.Caption.size() < 65536) {
    Inherited::CreateWindowHandle(Params);
    return;
  }
  // A caption this long would not reach the window through its creation: it goes afterwards.
  TCreateParams Short = Params;
  Short.Caption.clear();
  Inherited::CreateWindowHandle(Short);
  if (HandleAllocated())
    CallWindowProcW(DefWndProc(), Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Params.Caption.c_str()));
}

void TgxContainer::DestroyWnd() {
  // The message waiting for this window is lost with it, so the region would have no one left to
  // take it over.
  DropPendingRegion(this);
  // Buffered painting has to be finished while both windows still exist.
  if (FInnerControl) kxForceProcessBufferedPaintMessages(FInnerControl);
  kxForceProcessBufferedPaintMessages(this);
  Inherited::DestroyWnd();
}

void TgxContainer::Loaded() {
  Inherited::Loaded();
  SetSize();
  // Style changes were ignored during loading, so the colour and font read are brought over to the
  // control now.
  ContainerStyleChanged(Style());
}

void TgxContainer::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FInnerControl) FInnerControl = nullptr;
}

void TgxContainer::Paint() {
  if (!FViewInfo || !Canvas()->RectVisible(FViewInfo->Bounds)) return;
  if (ControlState().Contains(csPaintCopy)) SetVisibleBoundsClipRect();
  CheckIsViewInfoCalculated();
  FViewInfo->Paint(Canvas());
}

void TgxContainer::ChangeScale(Integer M, Integer D) {
  // Decided before the inherited scaling, which can itself change the font.
  bool ScaleFont = M != D && Style()->AssignedValues().Contains(svFont) && !IsLoading();
  {
    // Unless the parent's font is followed, the font change made by the inherited scaling then
    // refreshes the container and is not written to the style. An assigned style font is scaled
    // separately below.
    FInternalSetting = !ParentFont();
    auto Done = Finally([&] { FInternalSetting = false; });
    Inherited::ChangeScale(M, D);
  }
  if (ScaleFont) {
    TFont* StyleFont = Style()->Font();
    // Going from 96 to 120, a size of 8 becomes 8 * 120 / 96 = 10.
    StyleFont->SetSize(MulDiv(StyleFont->Size(), M, D));
  }
}

void TgxContainer::ColorChanged() {
  // A colour set from outside goes into the style below. When the style reports its change,
  // ContainerStyleChanged sets the colour with the flag on, and this branch then does the refresh.
  if (FInternalSetting) {
    Inherited::ColorChanged();
    ShortRefreshContainer(false);
  } else
    Style()->SetColor(Color());
}

void TgxContainer::CursorChanged() {
  Inherited::CursorChanged();
  if (FInnerControl) FInnerControl->SetCursor(Cursor());
}

void TgxContainer::DoContextPopup(TPoint MousePos, bool& Handled) {
  // The point -1, -1 means that the menu was called from the keyboard, so there is no position to
  // ask CanShowPopupMenu about.
  if (FPopupMenuLockCount > 0 || (MousePos != TPoint(-1, -1) && !CanShowPopupMenu(MousePos)))
    Handled = true;
  else
    Inherited::DoContextPopup(MousePos, Handled);
}

void TgxContainer::KeyDown(Word& Key, TShiftState Shift) {
  Inherited::KeyDown(Key, Shift);
  if (Key != VK_TAB || !Focused() || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl) ||
      !CanContainerHandleTabs())
    return;
  // Tab is used up here, so nothing later in the chain acts on it a second time.
  Key = 0;
  if (TCustomForm* Form = GetParentForm(this))
    Form->SelectNext(Form->ActiveControl(), !Shift.Contains(ssShift), true);
  // If the search for the next control ended at this container again, the inner control takes the
  // focus.
  if (HandleAllocated() && GetFocus() == Handle() && FInnerControl) FInnerControl->SetFocus();
}

bool TgxContainer::MayFocus() {
  return !FInnerControl || !FInnerControl->Focused();
}

void TgxContainer::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  // A press is passed on to a refresh only while the mouse is being tracked; MouseMove and
  // MouseEnter start that.
  if (!IsMouseTracking()) return;
  FLastMouseShift = Shift;
  RefreshContainer(TPoint(X, Y), ButtonTogxButton(Button), Shift, true);
}

void TgxContainer::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  RefreshContainer(TPoint(X, Y), gxmbNone, Shift, true);
  BeginMouseTracking(this, GetControlRect(this), &FMouseTrackingCaller);
}

void TgxContainer::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  FLastMouseShift = Shift;
  RefreshContainer(TPoint(X, Y), ButtonTogxButton(Button), Shift, true);
}

void TgxContainer::MouseEnter(TControl* AControl) {
  Inherited::MouseEnter(AControl);
  ShortRefreshContainer(true);
  BeginMouseTracking(this, GetControlRect(this), &FMouseTrackingCaller);
}

void TgxContainer::MouseLeave(TControl* AControl) {
  Inherited::MouseLeave(AControl);
  // The shift state belongs to the visit that has just ended, so it is emptied before the refresh.
  FLastMouseShift = TShiftState();
  ShortRefreshContainer(true);
  ::EndMouseTracking(&FMouseTrackingCaller);
}

void TgxContainer::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_SETFOCUS:
    // A hidden container does not let the message through, so none of the focus handling below
    // runs.
    if (!Visible()) return;
    break;
  case WM_NCCALCSIZE:
    if (FRefreshLockCount > 0) {
      // With the result 0 the proposed window rectangle is taken as the client area unchanged.
      Message.Result = 0;
      return;
    }
    break;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    // With automatic dragging the press starts the drag and is not handled as a click.
    if (DragMode() == dmAutomatic && !IsDesigning()) {
      BeginDrag(false);
      return;
    }
    break;
  default:
    if (IsKeyMessage(Message.Msg) && HasInnerControlHandle()) {
      // Keys that arrive while the container's own window has the focus are meant for the inner
      // control, whose answer becomes the result. The inherited handling is left out.
      Message.Result = SendMessageW(FInnerControl->Handle(), Message.Msg, Message.WParam, Message.LParam);
      return;
    }
  }
  Inherited::WndProc(Message);
}

void TgxContainer::EnabledChanged() {
  // A disabled window that kept the focus would go on receiving keys. The test covers the inner
  // control too, because Focused does.
  if (!Enabled() && HandleAllocated() && Focused()) ::SetFocus(nullptr);
  for (Integer I = 0; I < ControlCount(); ++I)
    if (auto* Bar = dynamic_cast<TgxScrollBar*>(Controls(I))) Bar->SetEnabled(Enabled());
  ShortRefreshContainer(false);
}

// --- message handlers ----------------------------------------------------------------------------------

void TgxContainer::WMKillFocus(TMessage& Message) {
  // WParam is the window receiving the focus. Passing it to the inner control does not mean
  // leaving the container, so the message is cleared and no loss of focus is reported.
  if (HasInnerControlHandle() && reinterpret_cast<HWND>(Message.WParam) == FInnerControl->Handle()) {
    Message.Msg = 0;
    Message.Result = 0;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

void TgxContainer::WMSetFocus(TMessage& Message) {
  // WParam is the window losing the focus. When it comes from the inner control, handing it on
  // would send it straight back there.
  if (HasInnerControlHandle() && reinterpret_cast<HWND>(Message.WParam) == FInnerControl->Handle()) {
    Message.Result = 0;
    return;
  }
  InheritedMessage(StaticClass(), Message);
  if (HasInnerControlHandle() && FInnerControl->CanFocus()) FInnerControl->SetFocus();
}

void TgxContainer::WMSetCursor(TMessage& Message) {
  if (FInnerControl && HandleAllocated() && reinterpret_cast<HWND>(Message.WParam) == Handle() &&
      LOWORD(static_cast<DWORD_PTR>(Message.LParam)) == HTCLIENT) {
    POINT Cursor{};
    GetCursorPos(&Cursor);
    // Outside the client rectangle, over the frame, the arrow is shown rather than the container's
    // cursor. The result 1 tells Windows that the cursor has been set.
    if (!gxRectPtIn(FViewInfo->ClientRect, ScreenToClient(TPoint(Cursor)))) {
      ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      Message.Result = 1;
      return;
    }
  }
  InheritedMessage(StaticClass(), Message);
}

void TgxContainer::WMWindowPosChanging(TMessage& Message) {
  if (IsDestroying()) {
    Message.Result = 0;
    return;
  }
  InheritedMessage(StaticClass(), Message);
  // If the container's window still holds the focus although the inner control could have it, the
  // form passes it on. This is left out while a focus change is already under way.
  if (HandleAllocated() && GetFocus() == Handle() && HasInnerControlHandle() && FInnerControl->CanFocus() &&
      !ControlState().Contains(csFocusing))
    if (TCustomForm* Form = GetParentForm(this)) Form->FocusControl(FInnerControl);
}

void TgxContainer::WMWindowPosChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  // FIsCreating is on while a window region is being applied, so the position message this sends
  // does not start another refresh.
  if (!IsDestroying() && !FIsCreating) ShortRefreshContainer(false);
}

void TgxContainer::CMFontChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (FInternalSetting) {
    SetSize();
    SetScrollBarsParameters(false);
    ShortRefreshContainer(false);
    return;
  }
  // SetFont marks the font as assigned. If it was not so before, the mark is taken away again, and
  // the style has the font's values while still counting as having none of its own.
  bool WasAssigned = Style()->AssignedValues().Contains(svFont);
  Style()->SetFont(Font());
  if (!WasAssigned) TStyleBits::Exclude(Style(), svFont);
}

void TgxContainer::CMParentColorChanged(TMessage& Message) {
  // Read before the inherited handler, which may change the colour and, through ColorChanged, mark
  // it as assigned in the style.
  bool HadColor = Style()->AssignedValues().Contains(svColor);
  InheritedMessage(StaticClass(), Message);
  // The mark stays only if the style had a colour of its own and the container does not follow its
  // parent.
  if (!HadColor || ParentColor()) TStyleBits::Exclude(Style(), svColor);
  if (Style()->GetColor() != Color()) ContainerStyleChanged(Style());
  if (IsTransparentBackground() && !ParentColor()) Invalidate();
}

void TgxContainer::CMParentFontChanged(TMessage& Message) {
  // As with the colour, the state before the inherited handler decides whether the style's font
  // still counts as assigned afterwards.
  bool HadFont = Style()->AssignedValues().Contains(svFont);
  InheritedMessage(StaticClass(), Message);
  if (!ParentFont()) Style()->SetFont(Font());
  if (!HadFont || ParentFont()) TStyleBits::Exclude(Style(), svFont);
}

void TgxContainer::CMEnabledChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  EnabledChanged();
}

void TgxContainer::CMCtl3DChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  ShortRefreshContainer(false);
}

void TgxContainer::CMSysColorChange(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  ShortRefreshContainer(false);
}

void TgxContainer::GXMShortRefresh(TMessage&) {
  // Taken out before the refresh, so that a request made while it runs posts a new message.
  PendingShortRefreshes().erase(this);
  ShortRefreshContainer(false);
}

void gxPostShortRefresh(TgxContainer* AContainer) {
  if (!AContainer->HandleAllocated()) return;
  const HWND AWnd = AContainer->Handle();
  HWND& AWaiting = PendingShortRefreshes()[AContainer];
  // One waiting refresh for the same window is enough. An entry holding another handle belongs to
  // an earlier window whose message will not arrive here, so a new message is posted.
  if (AWaiting == AWnd) return;
  AWaiting = AWnd;
  // Without a message the entry has to go, or later requests would wait for one that never comes.
  if (!PostMessageW(AWnd, GXM_SHORTREFRESH, 0, 0)) PendingShortRefreshes().erase(AContainer);
}

void TgxContainer::GXMUpdateScrollBars(TMessage&) {
  SetScrollBarsParameters(false);
}

void TgxContainer::GXMUpdateWindowRegion(TMessage& Message) {
  HRGN Region = reinterpret_cast<HRGN>(Message.WParam);
  if (Message.LParam & kPendingRegion) {
    auto& APending = PendingRegions();
    auto I = APending.find(this);
    // The region was dropped or belongs to another window of this container, so the message has
    // nothing left to do.
    if (I == APending.end() || I->second.Wnd != Handle()) return;
    Region = I->second.Region;
    // From here on the entry no longer owns the region; DropPendingRegion could otherwise delete
    // it after it had been handed to the window.
    APending.erase(I);
  }
  bool WasCreating = FIsCreating;
  // Setting a region sends position messages. The flag keeps them from refreshing the container
  // and posting the next region, which would go on without end; the former value is put back
  // afterwards.
  FIsCreating = true;
  auto Done = Finally([&] { FIsCreating = WasCreating; });
  // The low byte of LParam holds the region operation, and the mask keeps the kPendingRegion bit
  // out of it.
  SetWindowRegion(Handle(), Region, static_cast<TgxRegionOperation>(Message.LParam & 0xFF), true);
}
