// The windowed scroll bar: one helper drawn through a bitmap of the whole control.
#include "ui/foundation/basecontrol/gxScrollBar.h"

#include "platform/forms/Messages.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/TypInfo.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/kxGestures.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPaintersResources.h"

// clang-format off
KX_BEGIN_MESSAGE_MAP(TgxScrollBar)
  KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
  KX_MESSAGE(WM_CANCELMODE, WMCancelMode)
  KX_MESSAGE(WM_GESTURENOTIFY, WMGestureNotify)
  KX_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
  KX_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
  KX_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
  KX_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
  KX_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
  KX_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged)
  KX_MESSAGE(CN_HSCROLL, CNHScroll)
  KX_MESSAGE(CN_VSCROLL, CNVScroll)
  KX_MESSAGE(CN_CTLCOLORSCROLLBAR, CNCtlColorScrollBar)
KX_END_MESSAGE_MAP(TgxScrollBar)
// clang-format on

void TgxScrollBar::PublishProperties(TPropertyTable& T) {
  using C = TgxScrollBar;
  static const char16_t* const kKindNames[] = {u"sbHorizontal", u"sbVertical"};
  // Ctl3D is streamed only once ParentCtl3D is false, which SetCtl3D brings about when it changes
  // the window's value.
  T.Bool(u"Ctl3D", &C::Ctl3D, &C::SetCtl3D).Stored(&C::IsCtl3DStored);
  T.Enum(u"Kind", &C::Kind, &C::SetKind, kKindNames).Default(sbHorizontal);
  T.Int(u"LargeChange", &C::LargeChange, &C::SetLargeChange).Default(1);
  T.Object(u"LookAndFeel", &C::LookAndFeel);
  T.Int(u"Min", &C::Min, &C::SetMin).Default(0);
  T.Int(u"Max", &C::Max, &C::SetMax).Default(100);
  T.Int(u"PageSize", &C::PageSize, &C::SetPageSize).Default(0);
  T.Bool(u"ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D).Default(true);
  T.Int(u"Position", &C::Position, &C::SetPosition).Default(0);
  T.Int(u"SmallChange", &C::SmallChange, &C::SetSmallChange).Default(1);
  T.Bool(u"UnlimitedTracking", &C::UnlimitedTracking, &C::SetUnlimitedTracking).Default(false);
}

// Builds the bar in dependency order: the helper reaches the look-and-feel through the owner
// adapter, so the look-and-feel comes first, and the size is set only when there is a helper to
// lay out.
void TgxScrollBar::Create(TComponent* AOwner) {
  TCustomControl::Create(AOwner);
  FLookAndFeel = New<TgxLookAndFeel>(this);
  // LookAndFeelChanged uses FHelper without a null check, so nothing may change the look-and-feel
  // until the helper below exists.
  FLookAndFeel->SetOnChanged([this](TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AValues) {
    LookAndFeelChanged(Sender, AValues);
  });
  // The class comes from a virtual method, so a descendant can supply its own helper by overriding
  // GetHelperClass.
  FHelper = NewOf<TgxScrollBarHelper>(GetHelperClass(), ScrollBarOwner());
  FHelper->SetOnScroll(
      [this](TObject* Sender, TScrollCode ACode, Integer& APos) { DoScrollEvent(Sender, ACode, APos); });
  FHelper->SetOnChange([this](TObject* Sender) { DoChange(Sender); });
  // The helper starts as the control does (visible), so that hiding the bar ends a press.
  FHelper->SetVisible(Visible());
  SetWidth(121);
  // csCaptureMouse keeps mouse moves coming while the thumb is dragged outside the bar; csOpaque
  // promises that the bar covers its whole client area, which Paint does.
  SetControlStyle(TControlStyle{csCaptureMouse, csFramed, csOpaque});
  SetHeight(GetSystemMetrics(SM_CYHSCROLL));
  FThemeChangedNotificator = New<TkxThemeChangedNotificator>();
  FThemeChangedNotificator->SetOnThemeChanged([this](TObject*) { ThemeChanged(); });
  FHelper->Calculate();
}

// Frees in reverse order of need: the notificator goes first because its callback uses the helper,
// and the helper goes before the look-and-feel it reads through its owner. FHelper is cleared
// because Resize tests it.
void TgxScrollBar::Destroy() {
  if (FThemeChangedNotificator) FThemeChangedNotificator->Free();
  FThemeChangedNotificator = nullptr;
  if (FHelper) FHelper->Free();
  FHelper = nullptr;
  if (FLookAndFeel) FLookAndFeel->Free();
  FLookAndFeel = nullptr;
  TCustomControl::Destroy();
}

TClass TgxScrollBar::GetHelperClass() {
  return TgxScrollBarHelper::StaticClass();
}

// The scroll values live in the helper alone, so these accessors work only between Create and
// Destroy.
TScrollBarKind TgxScrollBar::Kind() const {
  return FHelper->Kind();
}
SmallInt TgxScrollBar::LargeChange() const {
  return FHelper->LargeChange();
}
void TgxScrollBar::SetLargeChange(SmallInt AValue) {
  FHelper->SetLargeChange(AValue);
}
SmallInt TgxScrollBar::SmallChange() const {
  return FHelper->SmallChange();
}
void TgxScrollBar::SetSmallChange(SmallInt AValue) {
  FHelper->SetSmallChange(AValue);
}
bool TgxScrollBar::UnlimitedTracking() const {
  return FHelper->UnlimitedTracking();
}
void TgxScrollBar::SetUnlimitedTracking(bool AValue) {
  FHelper->SetUnlimitedTracking(AValue);
}
Integer TgxScrollBar::Max() const {
  return FHelper->Max();
}
Integer TgxScrollBar::Min() const {
  return FHelper->Min();
}
Integer TgxScrollBar::PageSize() const {
  return FHelper->PageSize();
}
Integer TgxScrollBar::Position() const {
  return FHelper->Position();
}

// Each of these four setters passes the other three current values along, so the whole set is
// range-checked every time. With the default range 0 to 100, setting Min to 200 before Max raises
// EInvalidOperation; to move both ends, call SetScrollParams once.
void TgxScrollBar::SetMax(Integer AValue) {
  SetScrollParams(Min(), AValue, Position(), PageSize());
}
void TgxScrollBar::SetMin(Integer AValue) {
  SetScrollParams(AValue, Max(), Position(), PageSize());
}
void TgxScrollBar::SetPageSize(Integer AValue) {
  SetScrollParams(Min(), Max(), Position(), AValue);
}
void TgxScrollBar::SetPosition(Integer AValue) {
  SetScrollParams(Min(), Max(), AValue, PageSize());
}

void TgxScrollBar::SetScrollParams(Integer AMin, Integer AMax, Integer APosition, Integer APageSize,
                                   bool ARedraw) {
  FHelper->SetScrollParams(AMin, AMax, APosition, APageSize, ARedraw);
}

void TgxScrollBar::SetKind(TScrollBarKind AValue) {
  if (Kind() == AValue) return;
  FHelper->SetKind(AValue);
  // While loading, the size is left as it is and only the parts are laid out again. Otherwise
  // width and height trade places around the same top left corner: a bar 121 wide and 17 high
  // becomes 17 wide and 121 high, and Resize then recalculates the helper.
  if (ComponentState().Contains(csLoading))
    FHelper->Calculate();
  else
    SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TgxScrollBar::SetLookAndFeel(TgxLookAndFeel* AValue) {
  FLookAndFeel->Assign(AValue);
}

void TgxScrollBar::SetCtl3D(bool AValue) {
  // Stored even when FCtl3D already matches: under a skin FCtl3D is false while the wish may be
  // true, and setting false must still withdraw that wish.
  FRealCtl3D = AValue;
  if (FCtl3D != AValue) {
    FCtl3D = AValue;
    FParentCtl3D = false;
    // The handler copies FCtl3D into the wish and calls LookAndFeelChanged. Setting true under a
    // skin therefore turns FCtl3D on briefly, then off again, while FRealCtl3D stays true and
    // Ctl3D reads true.
    Perform(CM_CTL3DCHANGED, 0, 0);
  }
}

// Works out FCtl3D afresh from the wish, so leaving a skin brings the frame back. It writes the
// field directly instead of calling SetCtl3D, whose message would lead back here. Both parameters
// are ignored.
void TgxScrollBar::LookAndFeelChanged(TgxLookAndFeel*, TgxLookAndFeelValues) {
  TgxCustomLookAndFeelPainter* Painter = FLookAndFeel->GetAvailablePainter(totScrollBar);
  if (Painter && Painter->LookAndFeelStyle() == lfsSkin && FRealCtl3D)
    FCtl3D = false; // the skin draws the frame; Ctl3D keeps the wish
  else
    FCtl3D = FRealCtl3D;
  FHelper->Calculate();
  Invalidate();
}

void TgxScrollBar::ThemeChanged() {
  FHelper->Calculate();
  UpdateScrollBarBitmaps();
  Invalidate();
  if (Parent()) Parent()->Realign();
}

void TgxScrollBar::Change() {
  Changed();
  if (OnChange) OnChange(this);
}

// Last stop of the helper's scroll event, after DoScrollEvent. The position is passed by
// reference, so a handler's change to it travels back to the helper.
void TgxScrollBar::Scroll(TScrollCode AScrollCode, Integer& AScrollPos) {
  if (OnScroll) OnScroll(this, AScrollCode, AScrollPos);
}

void TgxScrollBar::DoChange(TObject*) {
  Change();
}

void TgxScrollBar::DoScrollEvent(TObject*, TScrollCode AScrollCode, Integer& AScrollPos) {
  Scroll(AScrollCode, AScrollPos);
}

void TgxScrollBar::DoPaint(TgxCanvas* ACanvas) {
  FHelper->DoPaint(ACanvas);
}

void TgxScrollBar::Paint() {
  // The bitmap is made for each paint and released on return. DoPaint draws into it, so a
  // descendant's override is buffered too, and the screen gets one finished copy.
  TOwned<TgxBitmap> Bitmap = MakeOwned<TgxBitmap>(Width(), Height());
  DoPaint(Bitmap->gxCanvas());
  const TRect R = ClientRect();
  BitBlt(Canvas()->Handle(), R.Left, R.Top, R.Width(), R.Height(), Bitmap->gxCanvas()->Handle(), R.Left,
         R.Top, SRCCOPY);
}

void TgxScrollBar::Resize() {
  TCustomControl::Resize();
  // The inherited Create can resize the control before the helper exists.
  if (!FHelper) return;
  FHelper->SetBoundsRect(ClientRect());
  FHelper->Calculate();
}

void TgxScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  FHelper->MouseDown(Button, Shift, X, Y);
}

void TgxScrollBar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  FHelper->MouseMove(Shift, X, Y);
}

void TgxScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  FHelper->MouseUp(Button, Shift, X, Y);
}

void TgxScrollBar::MouseEnter(TControl* AControl) {
  FHelper->MouseEnter(AControl);
}
void TgxScrollBar::MouseLeave(TControl* AControl) {
  FHelper->MouseLeave(AControl);
}

namespace {
// LParam holds the control the mouse entered or left; zero means the bar itself.
TControl* MessageControl(TControl* ASelf, const TMessage& Message) {
  return Message.LParam ? reinterpret_cast<TControl*>(Message.LParam) : ASelf;
}
} // namespace

// The control's own handling tells the parent and fires OnMouseEnter and OnMouseLeave for the bar itself.
void TgxScrollBar::CMMouseEnter(TMessage& Message) {
  MouseEnter(MessageControl(this, Message));
  InheritedMessage(TgxScrollBar::StaticClass(), Message);
}

void TgxScrollBar::CMMouseLeave(TMessage& Message) {
  MouseLeave(MessageControl(this, Message));
  InheritedMessage(TgxScrollBar::StaticClass(), Message);
}

void TgxScrollBar::WMEraseBkgnd(TMessage& Message) {
  // Reports the background as erased. Paint covers the whole client area, so erasing first would
  // only flicker.
  Message.Result = 1;
}

void TgxScrollBar::WMCancelMode(TMessage& Message) {
  // Ends a press or drag in the helper before the default handling of the cancelled mode.
  FHelper->CancelMode();
  InheritedMessage(TgxScrollBar::StaticClass(), Message);
}

// Touch panning stays locked on the bar.
void TgxScrollBar::WMGestureNotify(TMessage& Message) {
  kxLockGestures(Handle(), Message);
}

void TgxScrollBar::CMEnabledChanged(TMessage& Message) {
  InheritedMessage(TgxScrollBar::StaticClass(), Message);
  // Part states are computed from the helper's enabled flag, so it must be up to date before the
  // recalculation and repaint.
  FHelper->SetEnabled(Enabled());
  FHelper->Calculate();
  Invalidate();
}

void TgxScrollBar::CMVisibleChanged(TMessage& Message) {
  // The helper is told first, so a press ends before the inherited handling of the change.
  FHelper->SetVisible(Visible());
  InheritedMessage(TgxScrollBar::StaticClass(), Message);
}

void TgxScrollBar::CMSysColorChange(TMessage& Message) {
  UpdateScrollBarBitmaps();
  InheritedMessage(TgxScrollBar::StaticClass(), Message);
}

void TgxScrollBar::CMCtl3DChanged(TMessage& Message) {
  InheritedMessage(TgxScrollBar::StaticClass(), Message);
  FRealCtl3D = FCtl3D;
  LookAndFeelChanged(FLookAndFeel, TgxLookAndFeelValues());
}

void TgxScrollBar::CNHScroll(TMessage& Message) {
  // The parent's scroll message comes back to the bar with the scroll code in the low word of
  // WParam. The cast relies on TScrollCode following the Windows order, so 1 (SB_LINEDOWN) becomes
  // scLineDown. The position in the high word is not used.
  FHelper->Controller()->InternalScroll(static_cast<TScrollCode>(LOWORD(Message.WParam)));
}

void TgxScrollBar::CNVScroll(TMessage& Message) {
  FHelper->Controller()->InternalScroll(static_cast<TScrollCode>(LOWORD(Message.WParam)));
}

void TgxScrollBar::CNCtlColorScrollBar(TMessage& Message) {
  UpdateScrollBarBitmaps();
  DefaultHandler(Message);
}
