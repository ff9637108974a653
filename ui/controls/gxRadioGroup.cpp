// The radio button and the radio group.
#include "ui/controls/gxRadioGroup.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Finally.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxVariants.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeelPaintersResources.h"

namespace {

// Tells the finalizer whether there is a registration to undo. It goes back to false before the
// editor is unregistered, so a second finalize call returns at once.
bool FUnitRegistered = false;

// Insets of the caption beside the circle (left, top, right, bottom): by word wrap, then caption left
// (taLeftJustify) or right of the circle.
const TRect ATextRectCorrectionA[2][2] = {{TRect(2, -1, 1, 0), TRect(5, -1, 0, 0)},
                                          {TRect(2, -1, 6, 0), TRect(5, -1, 2, 0)}};
const TRect ANativeStyleTextRectCorrectionA[2][2] = {{TRect(0, -1, 1, 0), TRect(3, -1, 0, 0)},
                                                     {TRect(0, -1, 3, 0), TRect(3, -1, 0, 0)}};
// In a radio group, by the native flag.
const TRect AInplaceTextRectCorrectionA[2] = {TRect(5, 0, 1, 0), TRect(3, 0, 0, 0)};
// A group's buttons painted in a cell.
const TRect ATextRectCorrection(5, 0, 1, 0);
// The negative insets widen the rectangle: with (3, -1, 0, -1) a caption area from top 10 to
// bottom 30 becomes 9 to 31.
const TRect ANativeStyleTextRectCorrection(3, -1, 0, -1);

TgxButtonState RadioStateToButtonState(TgxRadioButtonState AState) {
  switch (AState) {
  case rbsDisabled:
    return gxbsDisabled;
  case rbsHot:
    return gxbsHot;
  case rbsPressed:
    return gxbsPressed;
  default:
    return gxbsNormal;
  }
}

// Left and top are added, right and bottom subtracted, so a positive inset shrinks its side and a
// negative one pushes it outwards. Nothing stops the result from turning inside out on a very
// small rectangle.
TRect Inset(const TRect& R, const TRect& AInsets) {
  return TRect(R.Left + AInsets.Left, R.Top + AInsets.Top, R.Right - AInsets.Right,
               R.Bottom - AInsets.Bottom);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxRadioButton

KX_BEGIN_MESSAGE_MAP(TgxRadioButton)
KX_MESSAGE(CN_DRAWITEM, CNDrawItem)
KX_MESSAGE(CN_MEASUREITEM, CNMeasureItem)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(BM_SETCHECK, BMSetCheck)
KX_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
KX_END_MESSAGE_MAP(TgxRadioButton)

void TgxRadioButton::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  TControlStyle AStyle = ControlStyle();
  AStyle.Include(csDoubleClicks);
  SetControlStyle(AStyle);
  // FCanvas wraps FControlCanvas, so the control canvas has to exist first, and Destroy frees the
  // two in the opposite order.
  FControlCanvas = New<TControlCanvas>();
  FControlCanvas->SetControl(this);
  FCanvas = New<TgxCanvas>(static_cast<TCanvas*>(FControlCanvas));
  FLookAndFeel = New<TgxLookAndFeel>(static_cast<TPersistent*>(this));
  FLookAndFeel->SetOnChanged([this](TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AValues) {
    LookAndFeelChanged(Sender, AValues);
  });
  SetParentBackground(true);
  PrepareRadioButtonImageList();
}

void TgxRadioButton::Destroy() {
  // Mouse tracking and the fader both work with a pointer to this control, so it is withdrawn from
  // them before its look and feel and canvases are freed.
  if (FTracking) EndMouseTracking(this);
  if (kxFader()) kxFader()->Remove(this, true);
  FreeAndNil(FLookAndFeel);
  FreeAndNil(FCanvas);
  FreeAndNil(FControlCanvas);
  Inherited::Destroy();
}

void TgxRadioButton::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // The button type is a number held in the low style bits, not a set of flags. The old type must
  // be masked out first, or OR-ing in BS_OWNERDRAW would mix two types. Owner drawing is what
  // brings the CN_DRAWITEM messages that CNDrawItem answers.
  Params.Style = (Params.Style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
}

void TgxRadioButton::CreateWnd() {
  Inherited::CreateWnd();
  // FChecked outlives the window handle, so each newly created window has to be told the check
  // state again. The hover state is then read from the real cursor position, since the pointer may
  // already be over the new window.
  SendMessageW(Handle(), BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
  UpdateStateFromCursor();
}

void TgxRadioButton::BMSetCheck(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (HandleAllocated()) {
    // Only the circle changes with the check, so just its rectangle plus one pixel on each side is
    // repainted, without erasing.
    const TRect R = gxRectInflate(ButtonRect(), 1);
    ::InvalidateRect(Handle(), &static_cast<const RECT&>(R), FALSE);
  }
}

void TgxRadioButton::WMEraseBkgnd(TMessage& Message) {
  // A non-zero result tells Windows that the background is dealt with. Draw paints it together
  // with the rest, which avoids a flash of erased background between the two.
  Message.Result = 1;
}

void TgxRadioButton::CNMeasureItem(TMessage& Message) {
  auto* AItem = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
  AItem->itemWidth = static_cast<UINT>(Width());
  AItem->itemHeight = static_cast<UINT>(Height());
  Message.Result = 1;
}

void TgxRadioButton::CNDrawItem(TMessage& Message) {
  if (ComponentState().Contains(csDestroying)) return;
  const auto* AItem = reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
  // The device context belongs to the message and is valid only while it is handled. The canvas
  // borrows it, and the Finally detaches it on every way out so that no later drawing uses a stale
  // handle.
  FCanvas->Canvas()->SetHandle(AItem->hDC);
  auto ARelease = Finally([this] { FCanvas->Canvas()->SetHandle(nullptr); });
  // When the system reports nothing but a focus change, Paint is told so and can leave the
  // background alone.
  Paint(AItem->itemAction == ODA_FOCUS);
  Message.Result = 1;
}

// Unchecking stops after the window and the tab stop are updated: siblings, Changed and Click are
// for checking only. FChecked is stored before the siblings are visited, and each of them is set
// to false, which takes that early way out, so the calls do not bounce back and forth.
void TgxRadioButton::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  // Tab stops follow the check, so that the Tab key lands on the checked button of a set rather
  // than on each one in turn.
  SetTabStop(Value);
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, Value ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!Value) return;
  // Plain radio buttons of the parent go off, and the suite's of the same group index.
  if (TWinControl* AParent = Parent())
    for (Integer I = 0; I < AParent->ControlCount(); ++I) {
      auto* ASibling = dynamic_cast<TRadioButton*>(AParent->Controls(I));
      if (!ASibling || ASibling == this) continue;
      auto* ASuiteSibling = dynamic_cast<TgxRadioButton*>(ASibling);
      // Suite buttons with another group index keep their check. With indexes 0, 0, 1 and 1 under
      // one parent, checking the first button clears the second and leaves the last two as they
      // were.
      if (ASuiteSibling && ASuiteSibling->GroupIndex() != FGroupIndex) continue;
      // An action that checks itself keeps its own checked flag. It is cleared before the button
      // is, so that the action and its control do not disagree.
      if (auto* AAction = dynamic_cast<TCustomAction*>(ASibling->Action()); AAction && AAction->AutoCheck())
        AAction->SetChecked(false);
      ASibling->SetChecked(false);
    }
  Changed();
  if (!ClicksDisabled()) Click();
}

// Focus alone checks a plain radio button. Clicks are held back while SetChecked runs, because it
// would raise Click itself, and Click is then raised once here unless the form is still loading.
void TgxRadioButton::DoEnter() {
  Inherited::DoEnter();
  if (Checked()) return;
  SetClicksDisabled(true);
  {
    auto ARestore = Finally([this] { SetClicksDisabled(false); });
    SetChecked(true);
  }
  if (!ComponentState().Contains(csLoading)) Click();
}

TgxCustomLookAndFeelPainter* TgxRadioButton::Painter() {
  return FLookAndFeel->GetAvailablePainter(totButton);
}

// A skin wins over the system theme: with a skin painter present the button never counts as
// native, even if NativeStyle is on and visual styles are available.
bool TgxRadioButton::IsNativeStyle() {
  return FLookAndFeel->NativeStyle() && AreVisualStylesAvailable(totButton) && !FLookAndFeel->SkinPainter();
}

bool TgxRadioButton::IsNativeBackground() {
  return IsNativeStyle() && ParentBackground() && !IsTransparent();
}

// Skins and running fades go through an off-screen bitmap; other buttons draw straight to the
// window's device context.
bool TgxRadioButton::NeedDoubleBuffered() {
  return FLookAndFeel->SkinPainter() != nullptr || (kxFader() && kxFader()->Contains(this));
}

// Centres the circle vertically and puts it at the right edge when the caption is on the left.
// With a 13 by 13 glyph in a control 100 wide and 17 high, the top is (17 - 13) / 2 = 2 and the
// left edge is 87; with the caption on the right the left edge is 1, or 0 for native or in-place
// buttons.
TRect TgxRadioButton::ButtonRect() {
  const TSize ASize = Painter()->RadioButtonSize();
  const Integer ATop = (Height() - ASize.cy) / 2;
  if (Alignment() == taLeftJustify) return Bounds(Width() - ASize.cx, ATop, ASize.cx, ASize.cy);
  return Bounds(IsNativeStyle() || IsInplace() ? 0 : 1, ATop, ASize.cx, ASize.cy);
}

void TgxRadioButton::CorrectTextRect(TRect& R, bool ANativeStyle) {
  const Integer ASide = Alignment() == taLeftJustify ? 0 : 1;
  // Being in place takes precedence: there the insets depend only on the native flag, and word
  // wrap and caption side are ignored.
  if (IsInplace())
    R = Inset(R, AInplaceTextRectCorrectionA[ANativeStyle ? 1 : 0]);
  else if (ANativeStyle)
    R = Inset(R, ANativeStyleTextRectCorrectionA[WordWrap() ? 1 : 0][ASide]);
  else
    R = Inset(R, ATextRectCorrectionA[WordWrap() ? 1 : 0][ASide]);
}

// The caption gets the client area left over beside the circle, then the insets. For a 13-pixel
// glyph at left 1 in a standalone, non-native button without wrapping, the circle ends at 14 and
// the text starts at 14 + 5 = 19. Both DrawCaption's text and its focus rectangle start from this
// area.
TRect TgxRadioButton::TextRect() {
  TRect R = ClientRect();
  const TRect AButton = ButtonRect();
  if (Alignment() == taLeftJustify)
    R.Right = AButton.Left;
  else
    R.Left = AButton.Right;
  CorrectTextRect(R, IsNativeStyle());
  return R;
}

// Word wrap is tested first, so ShowEndEllipsis has an effect only on single-line captions.
Integer TgxRadioButton::GetDrawTextFlags() {
  if (WordWrap()) return gxtfLeft | gxtfVCenter | gxtfNoClip | gxtfShowPrefix | gxtfWordBreak;
  if (FShowEndEllipsis) return gxtfLeft | gxtfVCenter | gxtfSingleLine | gxtfShowPrefix | gxtfEndEllipsis;
  return gxtfLeft | gxtfVCenter | gxtfSingleLine | gxtfShowPrefix;
}

void TgxRadioButton::SetShowEndEllipsis(bool Value) {
  if (FShowEndEllipsis == Value) return;
  FShowEndEllipsis = Value;
  Invalidate();
}

void TgxRadioButton::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Invalidate();
}

void TgxRadioButton::LookAndFeelChanged(TgxLookAndFeel*, const TgxLookAndFeelValues&) {
  Invalidate();
}

void TgxRadioButton::DoShowPopupMenu(const TPoint& P) {
  if (TPopupMenu* AMenu = PopupMenu()) AMenu->Popup(P.X, P.Y);
}

// --- state, hot tracking and fading

void TgxRadioButton::UpdateState(TMouseButton, TShiftState Shift, const TPoint& P) {
  // A disabled button stays in the disabled state wherever the pointer is, so this test has to
  // come before the pointer and capture are looked at.
  if (!Enabled()) {
    SetState(rbsDisabled);
    return;
  }
  const bool AInside = ClientRect().Contains(P);
  const bool ADesigning = ComponentState().Contains(csDesigning);
  // Pressed is judged by mouse capture rather than by the button argument. While this window holds
  // the capture, dragging off the button shows hot and dragging back shows pressed again. Without
  // capture, a pointer that enters with a mouse button already held leaves the state normal. At
  // design time the state is normal for an enabled button.
  if (!ADesigning && HandleAllocated() && GetCapture() == Handle())
    SetState(AInside ? rbsPressed : rbsHot);
  else if (!ADesigning && AInside && !Shift.Contains(ssLeft) && !Shift.Contains(ssRight) &&
           !Shift.Contains(ssMiddle))
    SetState(rbsHot);
  else
    SetState(rbsNormal);
}

// Used when no mouse message supplies a position, such as after the window is created or Enabled
// changes. GetKeyState is negative while a key is down. Without a handle the point (-1, -1) stands
// in, which lies outside the client area and so gives normal, or disabled.
void TgxRadioButton::UpdateStateFromCursor() {
  const TPoint P = GetMouseCursorPos();
  TShiftState AShift;
  if (GetKeyState(VK_LBUTTON) < 0) AShift.Include(ssLeft);
  if (GetKeyState(VK_RBUTTON) < 0) AShift.Include(ssRight);
  UpdateState(mbLeft, AShift, HandleAllocated() ? ScreenToClient(P) : TPoint(-1, -1));
}

void TgxRadioButton::SetState(TgxRadioButtonState Value) {
  if (FState == Value) return;
  const TgxRadioButtonState APrev = FState;
  // The new state is stored before the fader is told, so that any painting the fader sets off
  // already sees it. Only the circle depends on this state, hence the small repaint rectangle.
  FState = Value;
  CheckStartFading(APrev, Value);
  if (HandleAllocated()) {
    const TRect R = gxRectInflate(ButtonRect(), 1);
    ::InvalidateRect(Handle(), &static_cast<const RECT&>(R), FALSE);
  }
}

// Only the step between normal and hot is animated, in either direction. Any other change, such as
// hot to pressed, drops a running fade so that the new glyph shows at once.
void TgxRadioButton::CheckStartFading(TgxRadioButtonState APrevState, TgxRadioButtonState AState) {
  TkxFader* AFader = kxFader();
  if (!AFader) return;
  if (APrevState == rbsNormal && AState == rbsHot)
    AFader->FadeIn(this);
  else if (APrevState == rbsHot && AState == rbsNormal)
    AFader->FadeOut(this);
  else
    AFader->Remove(this, false);
}

// A fade needs a window, and either native themes or a skin; it is refused at design time.
bool TgxRadioButton::CanFade() {
  return HandleAllocated() && !ComponentState().Contains(csDesigning) &&
         (IsNativeStyle() || FLookAndFeel->SkinPainter() != nullptr);
}

void TgxRadioButton::DrawFadeImage() {
  if (!HandleAllocated()) return;
  const TRect R = gxRectInflate(ButtonRect(), 1);
  ::InvalidateRect(Handle(), &static_cast<const RECT&>(R), FALSE);
}

// Renders the glyph in its normal and hot looks with the current check mark and without focus.
// Both bitmaps are newly allocated and handed out through the reference parameters; they are not
// freed here, so they pass to the caller.
void TgxRadioButton::GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) {
  const TRect R = ButtonRect();
  auto Make = [&](TgxRadioButtonState AState) {
    auto* AImage = New<TgxBitmap32>(R.Width(), R.Height(), true);
    Painter()->DrawRadioButton(AImage->gxCanvas(), 0, 0, RadioStateToButtonState(AState), Checked(), false,
                               FLookAndFeel->SkinPainter() ? clNone : clDefault,
                               ComponentState().Contains(csDesigning));
    return AImage;
  };
  AFadeOutImage = Make(rbsNormal);
  AFadeInImage = Make(rbsHot);
}

bool TgxRadioButton::PtInCaller(const TPoint& P) {
  return ClientRect().Contains(P);
}

void TgxRadioButton::MouseEnter() {
  Inherited::MouseEnter();
  // FTracking pairs each BeginMouseTracking with one EndMouseTracking, here, in MouseLeave and in
  // Destroy. Starting without the test could register the control twice.
  if (!FTracking && HandleAllocated()) {
    FTracking = true;
    BeginMouseTracking(this, ClientRect(), this);
  }
  UpdateStateFromCursor();
}

void TgxRadioButton::MouseLeave() {
  if (FTracking) {
    // The flag is cleared before tracking ends, so a nested leave finds nothing more to stop.
    FTracking = false;
    EndMouseTracking(this);
  }
  // A point outside the client area forces the button out of hot, or keeps it hot while it still
  // holds the capture.
  UpdateState(mbLeft, TShiftState(), TPoint(-1, -1));
}

void TgxRadioButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  UpdateState(Button, Shift, TPoint(X, Y));
}

void TgxRadioButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  // Starts tracking as MouseEnter does, for the case where moves arrive over the button while
  // tracking is off.
  if (!FTracking && HandleAllocated() && ClientRect().Contains(TPoint(X, Y))) {
    FTracking = true;
    BeginMouseTracking(this, ClientRect(), this);
  }
  UpdateState(mbLeft, Shift, TPoint(X, Y));
}

void TgxRadioButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  // UpdateState gives hot only when no mouse button is in Shift. Taking the left one out lets a
  // release over the button go back to hot instead of normal.
  Shift.Exclude(ssLeft);
  UpdateState(Button, Shift, TPoint(X, Y));
}

void TgxRadioButton::CMEnabledChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  UpdateStateFromCursor();
  // SetState repaints just the circle, and only if the state changed, but the caption colour
  // depends on Enabled too, so the whole control is invalidated.
  Invalidate();
}

// --- painting

void TgxRadioButton::Paint(bool AFocusOnly) {
  if (!NeedDoubleBuffered()) {
    Draw(FCanvas, AFocusOnly);
    return;
  }
  const TRect R = ClientRect();
  auto* ABitmap = New<TgxBitmap>(R.Width(), R.Height());
  auto AFree = Finally([ABitmap] { ABitmap->Free(); });
  // A fresh bitmap holds no earlier background, so everything is drawn even when only the focus
  // changed. The finished picture is then copied in one step, which hides the layers being built
  // up.
  Draw(ABitmap->gxCanvas(), false);
  BitBlt(FCanvas->Handle(), 0, 0, R.Width(), R.Height(), ABitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// Works together with DrawBackground so that one source supplies the background: a copy of the
// parent for transparent buttons, the themed parent background for native ones, and otherwise a
// plain fill with Color. Transparency is tested first.
void TgxRadioButton::PrepareBackground(TgxCanvas* ACanvas) {
  if (IsTransparentBackground())
    gxDrawTransparentControlBackground(this, ACanvas, ClientRect());
  else if (IsNativeBackground())
    gxDrawThemeParentBackground(this, ACanvas, ClientRect());
}

void TgxRadioButton::DrawBackground(TgxCanvas* ACanvas) {
  if (!IsTransparentBackground() && !IsNativeBackground()) ACanvas->FillRect(ClientRect(), Color());
}

void TgxRadioButton::DrawRadioButton(TgxCanvas* ACanvas, const TRect& R) {
  TColor ABackground = Color();
  // The background passed to the painter has to match what is already on the canvas: clNone with a
  // skin, clDefault when the parent's background shows through, and the control's own colour where
  // DrawBackground filled with it.
  if (FLookAndFeel->SkinPainter())
    ABackground = clNone;
  else if (IsTransparentBackground() || IsNativeBackground())
    ABackground = clDefault;
  Painter()->DrawRadioButton(ACanvas, R.Left, R.Top, RadioStateToButtonState(FState), Checked(), Focused(),
                             ABackground, ComponentState().Contains(csDesigning));
}

TColor TgxRadioButton::GetTextColor() {
  TColor AColor = Font()->Color();
  // clWindowText counts as no colour chosen, which lets the painter supply its own for the enabled
  // or disabled look. An explicit font colour is kept while the button is enabled and gives way to
  // clBtnShadow when it is disabled.
  if (AColor == clWindowText) {
    const TColor APainterColor = Painter()->DefaultEditorTextColor(!Enabled());
    if (APainterColor != clDefault) return APainterColor;
  }
  return Enabled() ? AColor : clBtnShadow;
}

void TgxRadioButton::DrawCaption(TgxCanvas* ACanvas) {
  const String ACaption = Caption();
  const TRect R = TextRect();
  ACanvas->Font()->Assign(Font());
  ACanvas->Font()->SetColor(GetTextColor());
  const bool APainterDisabledColor = Painter()->DefaultEditorTextColor(true) != clDefault;
  // The text is passed as disabled only when the button is disabled, stands alone, is not native,
  // and its painter has no disabled text colour of its own. In the other cases GetTextColor alone
  // decides how the caption looks.
  const bool AEnabled = APainterDisabledColor || IsInplace() || IsNativeStyle() || Enabled();
  // A clear brush keeps the text from painting a box over the background drawn earlier. It is set
  // back to solid for whatever is drawn next.
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->DrawTexT(ACaption, R, GetDrawTextFlags(), AEnabled);
  ACanvas->Brush()->SetStyle(bsSolid);
  if (!Focused() || ACaption.empty()) return;
  TRect AFocus = R;
  // Shrinks the focus rectangle from the caption area to the text itself, then adds one pixel all
  // round and one more row below. Text measured at 20 to 60 across and 3 to 16 down gives 19 to 61
  // and 2 to 18, before clipping to the control.
  ACanvas->TextExtent(ACaption, AFocus, GetDrawTextFlags());
  AFocus = gxRectInflate(AFocus, 1);
  ++AFocus.Bottom;
  if (IsInplace()) {
    AFocus.Top = std::max(AFocus.Top, 1);
    AFocus.Bottom = std::min(AFocus.Bottom, Height() - 1);
    AFocus.Right = std::min(AFocus.Right, Width());
  } else {
    const TRect AClient = ClientRect();
    AFocus.Left = std::max(AFocus.Left, AClient.Left);
    AFocus.Top = std::max(AFocus.Top, AClient.Top);
    AFocus.Right = std::min(AFocus.Right, AClient.Right);
    AFocus.Bottom = std::min(AFocus.Bottom, AClient.Bottom);
    // With the caption on the left, the extra pixel on the right could run into the circle, so the
    // frame stops at the circle's left edge.
    if (Alignment() == taLeftJustify) AFocus.Right = std::min(AFocus.Right, ButtonRect().Left);
  }
  ACanvas->Font()->SetColor(Color());
  ACanvas->DrawFocusRect(AFocus);
}

void TgxRadioButton::Draw(TgxCanvas* ACanvas, bool AFocusOnly) {
  if (!AFocusOnly) {
    PrepareBackground(ACanvas);
    DrawBackground(ACanvas);
  }
  const TRect AButton = ButtonRect();
  // While a fade is running the fader draws the blended glyph itself and reports that it did;
  // otherwise the glyph for the current state is drawn. The caption comes last, over the
  // background in either case.
  if (!kxFader() || !kxFader()->DrawFadeImage(this, ACanvas->Handle(), AButton))
    DrawRadioButton(ACanvas, AButton);
  DrawCaption(ACanvas);
}

void TgxRadioButton::PublishProperties(TPropertyTable& T) {
  using C = TgxRadioButton;
  T.Int(u"GroupIndex", &C::GroupIndex, &C::SetGroupIndex).Default(0);
  T.Object(u"LookAndFeel", &C::LookAndFeel);
  T.Bool(u"ShowEndEllipsis", &C::ShowEndEllipsis, &C::SetShowEndEllipsis).Default(false);
  T.Bool(u"Transparent", &C::Transparent, &C::SetTransparent).Default(false);
}

// ---------------------------------------------------------------------------------------------------
// Items and properties

void TgxRadioGroupItem::SetValue(const Variant& Value) {
  if (InternalVarEqualsExact(FValue, Value)) return;
  FValue = Value;
  DoChanged(copChanged);
}

void TgxRadioGroupItem::Assign(TPersistent* Source) {
  if (auto* A = dynamic_cast<TgxRadioGroupItem*>(Source)) SetValue(A->Value());
  Inherited::Assign(Source);
}

void TgxRadioGroupItem::PublishProperties(TPropertyTable& T) {
  using C = TgxRadioGroupItem;
  T.Var(u"Value", &C::Value, &C::SetValue).Stored(&C::IsValueStored);
}

void TgxCustomRadioGroupProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  // Null is the edit value of a group with nothing selected, unless DefaultValue is set to
  // something else.
  FDefaultValue = Null();
}

TClass TgxCustomRadioGroupProperties::GetContainerClass() const {
  return TgxRadioGroup::StaticClass();
}
TClass TgxCustomRadioGroupProperties::GetViewDataClass() const {
  return TgxCustomRadioGroupViewData::StaticClass();
}
TClass TgxCustomRadioGroupProperties::GetViewInfoClass() const {
  return TgxCustomRadioGroupViewInfo::StaticClass();
}

TgxButtonGroupItems* TgxCustomRadioGroupProperties::CreateItems() {
  return New<TgxRadioGroupItems>(static_cast<TPersistent*>(this), TgxRadioGroupItem::StaticClass());
}

// Never more columns than items, and never fewer than one: Columns 3 with two items gives 2, and
// with no items gives 1, so a layout may divide by the result.
Integer TgxCustomRadioGroupProperties::GetColumnCount() {
  return std::max(std::min(Columns(), Items()->Count()), 1);
}

// Maps an item index to its edit value: the item's Value, else its caption, else the index itself.
// An item at index 2 without a value gives "Red" if that is its caption, and 2 if the caption is
// empty. Index -1 means no selection and gives DefaultValue; other indexes must be within Items.
Variant TgxCustomRadioGroupProperties::GetButtonValue(Integer AIndex) {
  if (AIndex == -1) return FDefaultValue;
  TgxRadioGroupItem* AItem = Items()->Items(AIndex);
  if (!VarIsNull(AItem->Value())) return AItem->Value();
  if (!AItem->Caption().empty()) return Variant(AItem->Caption());
  return Variant(AIndex);
}

// The way back from GetButtonValue, searching from the first item. When two items share a value
// the lower index is found, and a value that matches none gives -1.
Integer TgxCustomRadioGroupProperties::GetRadioGroupItemIndex(const Variant& AValue) {
  for (Integer I = 0; I < Items()->Count(); ++I)
    if (InternalVarEqualsExact(GetButtonValue(I), AValue)) return I;
  return -1;
}

bool TgxCustomRadioGroupProperties::CompareDisplayValues(const Variant& AEditValue1,
                                                         const Variant& AEditValue2) {
  // Values compare by the item they select, so two different values that match no item count as
  // equal, both being -1.
  return GetRadioGroupItemIndex(AEditValue1) == GetRadioGroupItemIndex(AEditValue2);
}

String TgxCustomRadioGroupProperties::GetDisplayText(const Variant& AEditValue, bool, bool) {
  const Integer AIndex = GetRadioGroupItemIndex(AEditValue);
  return AIndex == -1 ? DefaultCaption() : Items()->Items(AIndex)->Caption();
}

void TgxCustomRadioGroupProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                        bool) {
  // The display value is the item index, not the text. PrepareEditValue in the group turns such an
  // index back into an edit value.
  DisplayValue = Variant(GetRadioGroupItemIndex(AEditValue));
}

TgxEditSupportedOperations TgxCustomRadioGroupProperties::GetSupportedOperations() {
  TgxEditSupportedOperations AOperations = Inherited::GetSupportedOperations();
  AOperations.Include(esoHorzAlignment);
  AOperations.Include(esoSortingByDisplayText);
  return AOperations;
}

String TgxCustomRadioGroupProperties::DefaultCaption() const {
  // Until a caption is assigned the resource string is read on each call, so a change to that
  // string shows without further work.
  return FIsDefaultCaptionAssigned ? FDefaultCaption : gxGetResourceString(&gxSRadioGroupDefaultCaption);
}

void TgxCustomRadioGroupProperties::SetDefaultCaption(const String& Value) {
  if (DefaultCaption() == Value) return;
  FDefaultCaption = Value;
  // Setting the caption back to the resource text clears the flag, and the property is then no
  // longer stored.
  FIsDefaultCaptionAssigned = Value != gxGetResourceString(&gxSRadioGroupDefaultCaption);
  Changed();
}

bool TgxCustomRadioGroupProperties::IsDefaultCaptionStored() const {
  return FIsDefaultCaptionAssigned;
}

void TgxCustomRadioGroupProperties::SetDefaultValue(const Variant& Value) {
  if (InternalVarEqualsExact(FDefaultValue, Value)) return;
  FDefaultValue = Value;
  Changed();
}

void TgxCustomRadioGroupProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  Inherited::DoAssign(AProperties);
  auto* A = dynamic_cast<TgxCustomRadioGroupProperties*>(AProperties);
  if (!A) return;
  // Copying through the setters recomputes the assigned flag and raises Changed only for real
  // differences. The source's default caption, if it is just the resource text, therefore does not
  // become an explicit one here.
  SetDefaultCaption(A->DefaultCaption());
  SetDefaultValue(A->DefaultValue());
}

void TgxRadioGroupProperties::PublishProperties(TPropertyTable& T) {
  using C = TgxRadioGroupProperties;
  T.Int(u"Columns", &C::Columns, &C::SetColumns).Default(1);
  T.Str(u"DefaultCaption", &C::DefaultCaption, &C::SetDefaultCaption).Stored(&C::IsDefaultCaptionStored);
  T.Var(u"DefaultValue", &C::DefaultValue, &C::SetDefaultValue).Stored(&C::IsDefaultValueStored);
  T.Object(u"Items", &C::Items);
  T.Bool(u"ShowEndEllipsis", &C::ShowEndEllipsis, &C::SetShowEndEllipsis).Default(false);
  T.Bool(u"WordWrap", &C::WordWrap, &C::SetWordWrap).Default(false);
  PublishPropertiesEvents(T);
}

// ---------------------------------------------------------------------------------------------------
// View data and view info

void TgxCustomRadioGroupViewData::Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                            TgxMouseButton Button, TShiftState Shift,
                                            TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  auto* AInfo = static_cast<TgxCustomRadioGroupViewInfo*>(AViewInfo);
  AInfo->Alignment = 1;
  Inherited::Calculate(ACanvas, ABounds, P, Button, Shift, AViewInfo, AIsMouseEvent);
  TgxCustomLookAndFeelPainter* APainter = Style()->LookAndFeel()->GetAvailablePainter(totButton);
  // A 13 by 13 glyph is assumed when the look and feel offers no painter; GetEditMetrics uses the
  // same fallback, and the two have to agree for the layout to fit the drawing.
  AInfo->GlyphSize = APainter ? APainter->RadioButtonSize() : TSize(13, 13);
  AInfo->SetBackgroundColor(Style()->Color());
}

void TgxCustomRadioGroupViewData::EditValueToDrawValue(const Variant& AEditValue,
                                                       TgxCustomEditViewInfo* AViewInfo) {
  auto* AInfo = static_cast<TgxCustomRadioGroupViewInfo*>(AViewInfo);
  // A preview shows the first item as selected, whatever the edit value is.
  AInfo->ItemIndex = PreviewMode ? 0 : Properties()->GetRadioGroupItemIndex(AEditValue);
}

void TgxCustomRadioGroupViewData::GetEditMetrics(bool, TgxCanvas* ACanvas, TgxEditMetrics& AMetrics) {
  const bool AInplace = IsInplace();
  AMetrics = TgxEditMetrics();
  AMetrics.ClientLeftBoundCorrection = AInplace ? 1 : 6;
  AMetrics.ClientWidthCorrection = AInplace ? -2 : -6;
  AMetrics.ColumnOffset = 0;
  // The client corrections above need no canvas. Without one the remaining metrics stay as the
  // reset at the top left them.
  if (!ACanvas) return;
  const bool ANative = IsButtonNativeStyle(Style()->LookAndFeel());
  TgxCustomLookAndFeelPainter* APainter = Style()->LookAndFeel()->GetAvailablePainter(totButton);
  AMetrics.ButtonSize = APainter ? APainter->RadioButtonSize() : TSize(13, 13);
  AMetrics.ColumnWidthCorrection = ANative ? 5 : 7;
  AMetrics.AutoHeightColumnWidthCorrection = ANative ? 1 : 3;
  AMetrics.WidthCorrection = AInplace ? 1 : 6;
  AMetrics.AutoHeightWidthCorrection = AInplace ? -5 : -6;
}

void TgxCustomRadioGroupViewData::CalculateButtonNativePart(TgxGroupBoxButtonViewInfo* AButton) {
  auto* AInfo = static_cast<TgxCustomRadioGroupViewInfo*>(AButton->EditViewInfo);
  const bool AChecked = AInfo && AButton->ButtonIndex == AInfo->ItemIndex;
  // The row is the check and the column the button's State. Each checked entry is the unchecked
  // one plus 4: State 1 gives 1 when unchecked and 5 when checked. The columns follow the numeric
  // order of the State enum, so reordering that enum would break the lookup. Without view info the
  // button counts as unchecked.
  static const Integer AStates[2][4] = {{4, 1, 3, 2}, {8, 5, 7, 6}};
  AButton->Data.NativePart = 2;
  AButton->Data.NativeState = AStates[AChecked ? 1 : 0][AButton->State];
}

TClass TgxCustomRadioGroupViewInfo::GetButtonViewInfoClass() {
  return TgxRadioGroupButtonViewInfo::StaticClass();
}

void TgxCustomRadioGroupViewInfo::Assign(TObject* Source) {
  if (auto* A = dynamic_cast<TgxCustomRadioGroupViewInfo*>(Source)) ItemIndex = A->ItemIndex;
  Inherited::Assign(Source);
}

bool TgxCustomRadioGroupViewInfo::IsButtonGlypthTransparent(TgxGroupBoxButtonViewInfo* AButton) {
  return Transparent || AButton->NativeStyle;
}

void TgxCustomRadioGroupViewInfo::DrawButtonGlyph(TgxCanvas* ACanvas, TgxGroupBoxButtonViewInfo* AButton,
                                                  const TRect& AGlyphRect) {
  // Clipping to the button's bounds keeps a glyph larger than its cell from spilling over. The
  // Finally restores the region on the early return as well.
  ACanvas->SaveClipRegion();
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  ACanvas->IntersectClipRect(AButton->Bounds);
  TgxCustomLookAndFeelPainter* APainter = UseSkins ? Painter : nullptr;
  if (!APainter) {
    TgxLookAndFeelStyle AStyle = lfsStandard;
    // The native flag is tested before Style, so a themed button gets the native painter whatever
    // its style says; styles not listed fall back to the standard one.
    if (AButton->NativeStyle)
      AStyle = lfsNative;
    else if (AButton->Style == btsFlat)
      AStyle = lfsFlat;
    else if (AButton->Style == btsUltraFlat)
      AStyle = lfsUltraFlat;
    else if (AButton->Style == btsOffice11)
      AStyle = lfsOffice11;
    APainter = gxLookAndFeelPaintersManager()->GetPainter(AStyle);
  }
  if (!APainter) return;
  // clNone is used only for a skinned group that stands alone. A skinned group in a cell follows
  // the other rule: clDefault if transparent, else the cell's background colour.
  const TColor ABackground = UseSkins && !IsInplace ? clNone : Transparent ? clDefault : BackgroundColor();
  APainter->DrawRadioButton(ACanvas, AGlyphRect.Left, AGlyphRect.Top,
                            EditButtonStateToButtonState(AButton->State), AButton->ButtonIndex == ItemIndex,
                            false, ABackground, IsDesigning);
}

void TgxCustomRadioGroupViewInfo::DrawButtonCaption(TgxCanvas* ACanvas, TgxGroupBoxButtonViewInfo* AButton,
                                                    const TRect& AGlyphRect) {
  TRect R = AButton->Bounds;
  // The caption always starts to the right of the glyph here. With a glyph ending at 20, text
  // begins at 25, or at 23 for a native button.
  R.Left = AGlyphRect.Right;
  R = Inset(R, AButton->NativeStyle ? ANativeStyleTextRectCorrection : ATextRectCorrection);
  ACanvas->Font()->Assign(Font);
  ACanvas->Font()->SetColor(AButton->TextColor);
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->DrawTexT(AButton->Caption, R, static_cast<Integer>(DrawTextFlags), AButton->Enabled);
  ACanvas->Brush()->SetStyle(bsSolid);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomRadioGroupButton

KX_BEGIN_MESSAGE_MAP(TgxCustomRadioGroupButton)
KX_MESSAGE(CN_COMMAND, CNCommand)
KX_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
KX_END_MESSAGE_MAP(TgxCustomRadioGroupButton)

void TgxCustomRadioGroupButton::WMGetDlgCode(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  // Arrow keys are claimed so that the dialog manager passes them on instead of moving the focus.
  // Tab is claimed only if the group wants tabs and Ctrl is up, which leaves Ctrl+Tab to the
  // dialog. The bits are added to the inherited answer, so that has to be fetched first.
  Message.Result |= DLGC_WANTARROWS;
  if (FRadioGroup && FRadioGroup->TabsNeeded() && GetKeyState(VK_CONTROL) >= 0)
    Message.Result |= DLGC_WANTTAB;
}

void TgxCustomRadioGroupButton::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // The group is found through the owner and may be null for another kind of owner, which is why
  // the overrides below test it and fall back to the inherited behaviour. With a group, the
  // button's look and feel follows the group's.
  FRadioGroup = dynamic_cast<TgxCustomRadioGroup*>(AOwner);
  if (FRadioGroup) LookAndFeel()->SetMasterLookAndFeel(FRadioGroup->Style()->LookAndFeel());
}

void TgxCustomRadioGroupButton::Destroy() {
  // Detached from the group's look and feel first, because the inherited Destroy frees the
  // button's own.
  if (LookAndFeel()) LookAndFeel()->SetMasterLookAndFeel(nullptr);
  Inherited::Destroy();
}

bool TgxCustomRadioGroupButton::IsNativeBackground() {
  return FRadioGroup ? FRadioGroup->IsNativeBackground() : Inherited::IsNativeBackground();
}

bool TgxCustomRadioGroupButton::IsNativeStyle() {
  return FRadioGroup ? FRadioGroup->IsButtonNativeStyle() : Inherited::IsNativeStyle();
}

bool TgxCustomRadioGroupButton::IsTransparent() {
  return FRadioGroup ? FRadioGroup->IsTransparent() || LookAndFeel()->SkinPainter() != nullptr
                     : Inherited::IsTransparent();
}

void TgxCustomRadioGroupButton::PrepareBackground(TgxCanvas* ACanvas) {
  if (!FRadioGroup || !FRadioGroup->ViewInfo()) {
    Inherited::PrepareBackground(ACanvas);
    return;
  }
  ACanvas->SaveState();
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreState(); });
  ACanvas->IntersectClipRect(ClientRect());
  const TPoint AOrigin = ACanvas->GetWindowOrg();
  // Paints the group's own picture behind the button by moving the origin by the button's
  // position. For a button at (10, 20) the group's point (10, 20) lands on the button's top left
  // corner, and the clip rectangle limits the drawing to the button.
  ACanvas->SetWindowOrg(TPoint(AOrigin.X + Left(), AOrigin.Y + Top()));
  FRadioGroup->ViewInfo()->Paint(ACanvas);
}

void TgxCustomRadioGroupButton::SetChecked(bool Value) {
  // The old state is noted before the inherited call overwrites it. The group hears only of a
  // change from unchecked to checked that it did not make itself, and Click is held back during
  // the change.
  const bool AWasChecked = Checked();
  SetClicksDisabled(true);
  {
    auto ARestore = Finally([this] { SetClicksDisabled(false); });
    Inherited::SetChecked(Value);
  }
  if (Value && !AWasChecked && !FInternalSettingChecked && FRadioGroup) FRadioGroup->ButtonChecked(this);
}

// The group's way to set a button to match the edit value. The flag keeps SetChecked from calling
// ButtonChecked, which would run SetInternalValues again in the middle of its own work.
void TgxCustomRadioGroupButton::InternalSetChecked(bool Value) {
  FInternalSettingChecked = true;
  auto AEnd = Finally([this] { FInternalSettingChecked = false; });
  SetChecked(Value);
}

// Leaves out the inherited DoEnter on purpose of the conditions below, since that one checks an
// unchecked button on any focus, even in a cell or a group that cannot be modified.
void TgxCustomRadioGroupButton::DoEnter() {
  // The focus alone checks a button only when it did not come from a click.
  if (FRadioGroup) FRadioGroup->ShortRefreshContainer(false);
  if (!Checked() && !FFocusingByMouse && FRadioGroup && !FRadioGroup->IsInplace() && FRadioGroup->CanModify())
    SetChecked(true);
}

void TgxCustomRadioGroupButton::DoExit() {
  Inherited::DoExit();
  if (FRadioGroup) FRadioGroup->ShortRefreshContainer(false);
}

void TgxCustomRadioGroupButton::KeyPress(Char& Key) {
  // Space and backspace are swallowed while the group cannot be modified, so the inherited
  // handling does not see them.
  if ((Key == u'\b' || Key == u' ') && FRadioGroup && !FRadioGroup->CanModify()) Key = 0;
  Inherited::KeyPress(Key);
}

void TgxCustomRadioGroupButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The flag covers the inherited call, during which the focus may arrive and DoEnter run. The
  // check is then left to the click that follows.
  FFocusingByMouse = Button == mbLeft;
  auto AEnd = Finally([this] { FFocusingByMouse = false; });
  Inherited::MouseDown(Button, Shift, X, Y);
}

void TgxCustomRadioGroupButton::CNCommand(TMessage& Message) {
  // A command that arrives while one is still being handled is dropped. The lock is released on
  // every exit, including the early returns below.
  if (FIsClickLocked) return;
  FIsClickLocked = true;
  auto AEnd = Finally([this] { FIsClickLocked = false; });
  const Word ACode = HIWORD(Message.WParam);
  if (ACode != BN_CLICKED && ACode != BN_DOUBLECLICKED) return;
  // An unchecked button in a group that cannot be modified ignores the click, while a click on the
  // checked one still goes through.
  if (!Checked() && !(FRadioGroup && FRadioGroup->CanModify())) return;
  try {
    InheritedMessage(StaticClass(), Message);
  } catch (Exception&) {
    // Exceptions from click handlers are reported here and do not travel out through the window
    // procedure.
    Application->HandleException(this);
  }
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomRadioGroup

void TgxCustomRadioGroup::Initialize() {
  Inherited::Initialize();
  TControlStyle AStyle = ControlStyle();
  for (TControlStyleItem AItem :
       {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable, csParentBackground})
    AStyle.Include(AItem);
  SetControlStyle(AStyle);
  FLoadedItemIndex = -1;
  SetBounds(Left(), Top(), 185, 105);
}

TClass TgxCustomRadioGroup::GetPropertiesClass() {
  return TgxRadioGroupProperties::StaticClass();
}

TWinControl* TgxCustomRadioGroup::GetButtonInstance() {
  // The group is passed as owner, and the button's Create relies on that to find its group.
  return New<TgxCustomRadioGroupButton>(this);
}

Integer TgxCustomRadioGroup::CheckedIndex() {
  for (Integer I = 0; I < ButtonCount(); ++I)
    if (Buttons(I)->Checked()) return I;
  return -1;
}

Integer TgxCustomRadioGroup::ItemIndex() {
  // While the component is being read, the buttons cannot be trusted to reflect the selection, so
  // the index is kept in FLoadedItemIndex and applied later by UpdateValues. Afterwards the
  // checked button is the only source.
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading) ||
      ComponentState().Contains(csUpdating))
    return FLoadedItemIndex;
  return CheckedIndex();
}

void TgxCustomRadioGroup::SetItemIndex(Integer Value) {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading) ||
      ComponentState().Contains(csUpdating)) {
    FLoadedItemIndex = Value;
    return;
  }
  // Out-of-range indexes are pulled in rather than refused: with three buttons 5 becomes 2 and -7
  // becomes -1, and with no buttons the result is -1. The index then becomes an edit value, so of
  // two items with equal values the first is the one that gets checked.
  Value = std::clamp(Value, -1, ButtonCount() - 1);
  Variant AValue;
  PrepareEditValue(Variant(Value), AValue, Focused());
  SetInternalValues(AValue, true, false);
}

void TgxCustomRadioGroup::Clear() {
  SetItemIndex(-1);
}

void TgxCustomRadioGroup::PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool) {
  EditValue = ActiveProperties()->GetButtonValue(ADisplayValue.AsInteger());
}

void TgxCustomRadioGroup::InternalSetEditValue(const Variant& Value, bool AValidateEditValue) {
  SetInternalValues(Value, AValidateEditValue, false);
}

// Every change of value meets here, from code and from a button. Change events stay locked until
// the value and the buttons agree, then the Finally unlocks them and refreshes the container. A
// call from code raises click and change only if the selected item differs; a call from a button
// always does, as that button is already checked.
void TgxCustomRadioGroup::SetInternalValues(const Variant& AEditValue, bool AValidateEditValue,
                                            bool AFromButton) {
  LockChangeEvents(true);
  auto AUnlock = Finally([this] {
    LockChangeEvents(false);
    ShortRefreshContainer(false);
  });
  // The base class is named explicitly because the group's own InternalSetEditValue leads back to
  // this method.
  TgxCustomEdit::InternalSetEditValue(AEditValue, AValidateEditValue);
  // The index is taken from the stored edit value, not from the argument, since validation may
  // have altered it.
  const Integer AIndex = ActiveProperties()->GetRadioGroupItemIndex(EditValue());
  const Integer AChecked = CheckedIndex();
  if (AFromButton || AIndex != AChecked) {
    if (!AFromButton) {
      if (AIndex == -1) {
        if (AChecked >= 0) Buttons(AChecked)->InternalSetChecked(false);
      } else if (AIndex < ButtonCount()) {
        Buttons(AIndex)->InternalSetChecked(true);
        // When one of the buttons rather than the group's own window holds the focus, it moves
        // along to the newly checked button.
        if (Focused() && HandleAllocated() && GetFocus() != Handle() && Buttons(AIndex)->CanFocus())
          Buttons(AIndex)->SetFocus();
      }
    }
    DoClick();
    DoChange();
  }
  // A value set by code does not count as an edit by the user; ButtonChecked marks the user action
  // beforehand so that its change is kept as one.
  if (!IsUserAction()) SetModifiedAfterEnter(false);
}

void TgxCustomRadioGroup::ButtonChecked(TgxCustomRadioGroupButton* AButton) {
  LockChangeEvents(true);
  auto AUnlock = Finally([this] { LockChangeEvents(false); });
  SetIsUserAction(Focused());
  auto AEnd = Finally([this] { SetIsUserAction(false); });
  Variant AValue;
  // Buttons and items run in the same order, so the button's position in FButtons is the item
  // index. The button has to be in that list.
  const auto AIt = std::find(FButtons.begin(), FButtons.end(), AButton);
  PrepareEditValue(Variant(static_cast<Integer>(AIt - FButtons.begin())), AValue, Focused());
  SetInternalValues(AValue, true, true);
  // The post is attempted only for a focused group with ImmediatePost on. Validation comes last in
  // the chain, so it runs only when a post could really follow, and a failure leaves the value
  // unposted.
  if (Focused() && ActiveProperties()->ImmediatePost() && CanPostEditValue() && InternalValidateEdit())
    InternalPostEditValue();
}

void TgxCustomRadioGroup::UpdateValues() {
  {
    // Clicks and change events are locked while the starting value is set, so that loading does
    // not run the user's handlers. The inner block ends the locks before the buttons are
    // refreshed.
    LockChangeEvents(true);
    LockClick(true);
    auto AUnlock = Finally([this] {
      LockClick(false);
      LockChangeEvents(false, false);
    });
    if (!IsDBEdit()) {
      // The default value goes in first, then the loaded index. With a loaded index of -1 the
      // group keeps DefaultValue, since that is what GetButtonValue returns for -1. Data-bound
      // groups skip both.
      TgxCustomEdit::InternalSetEditValue(ActiveProperties()->DefaultValue(), false);
      SetItemIndex(FLoadedItemIndex);
    }
  }
  UpdateButtons();
}

void TgxCustomRadioGroup::Loaded() {
  // Has to come first: the inherited Loaded takes the component out of the loading state, and
  // until then SetItemIndex would only store the index again.
  Inherited::Loaded();
  UpdateValues();
}

void TgxCustomRadioGroup::UpdateButtons() {
  // Remembered before the inherited call, which may change the set of buttons. If the selection
  // was lost it is put back below, clamped to the buttons that remain: index 4 with three buttons
  // left becomes 2.
  const Integer AIndex = ItemIndex();
  Inherited::UpdateButtons();
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading) ||
      ComponentState().Contains(csUpdating))
    return;
  if (ItemIndex() != AIndex) SetItemIndex(AIndex);
  // The checked button always shows the edit value.
  const Integer AValueIndex = ActiveProperties()->GetRadioGroupItemIndex(EditValue());
  for (Integer I = 0; I < ButtonCount(); ++I) {
    TgxCustomRadioGroupButton* AButton = Buttons(I);
    // Relies on there being an item for each button at the same index.
    TgxRadioGroupItem* AItem = ActiveProperties()->Items()->Items(I);
    AButton->SetCaption(AItem->Caption());
    AButton->SetShowEndEllipsis(ActiveProperties()->ShowEndEllipsis());
    AButton->SetWordWrap(ActiveProperties()->WordWrap());
    AButton->OnClick = [this](TObject*) { Click(); };
    // Only buttons that differ are touched, and silently, so that refreshing the captions never
    // looks like a choice by the user.
    if (AButton->Checked() != (I == AValueIndex)) AButton->InternalSetChecked(I == AValueIndex);
    AButton->Invalidate();
  }
}

void TgxCustomRadioGroup::ArrangeButtons() {
  Inherited::ArrangeButtons();
  TgxCustomRadioGroupViewInfo* AInfo = ViewInfo();
  // Bounded by both counts, because the view info may hold fewer or more entries than there are
  // buttons at this moment.
  for (Integer I = 0; I < ButtonCount() && I < AInfo->GroupButtonCount(); ++I) {
    Buttons(I)->SetColumn(AInfo->Button(I)->Column);
    Buttons(I)->SetRow(AInfo->Button(I)->Row);
  }
}

void TgxCustomRadioGroup::SynchronizeButtonsStyle() {
  Inherited::SynchronizeButtonsStyle();
  TgxCustomRadioGroupViewInfo* AInfo = ViewInfo();
  if (!AInfo || AInfo->GroupButtonCount() == 0) return;
  TgxLookAndFeelKind AKind = lfStandard;
  // The first button's style speaks for the whole group; styles without a case here leave the kind
  // at standard.
  switch (AInfo->Button(0)->Style) {
  case btsFlat:
    AKind = lfFlat;
    break;
  case btsUltraFlat:
    AKind = lfUltraFlat;
    break;
  case btsOffice11:
    AKind = lfOffice11;
    break;
  default:
    break;
  }
  for (Integer I = 0; I < ButtonCount(); ++I) {
    Buttons(I)->LookAndFeel()->SetKind(AKind);
    Buttons(I)->SetTransparent(IsTransparent());
  }
}

// The focus goes straight to the checked button; the group's own window takes it only if none is
// checked or that button cannot be focused.
void TgxCustomRadioGroup::SetFocus() {
  const Integer AIndex = CheckedIndex();
  if (AIndex >= 0 && Buttons(AIndex)->CanFocus())
    Buttons(AIndex)->SetFocus();
  else
    Inherited::SetFocus();
}

bool TgxCustomRadioGroup::IsContainerFocused() {
  for (Integer I = 0; I < ButtonCount(); ++I)
    if (Buttons(I)->Focused()) return false;
  return Inherited::IsContainerFocused();
}

void TgxCustomRadioGroup::GetTabOrderList(TList* List) {
  Inherited::GetTabOrderList(List);
  // The group gives up its own place, and its enabled buttons stand in for it when it is a tab
  // stop or focused and one of them is checked.
  List->Remove(this);
  if ((TabStop() || Focused()) && CheckedIndex() >= 0)
    for (Integer I = 0; I < ButtonCount(); ++I)
      if (Buttons(I)->Enabled()) List->Add(Buttons(I));
}

void TgxRadioGroup::PublishProperties(TPropertyTable& T) {
  using C = TgxRadioGroup;
  // The names carry no values, so their order ties them to the alignment enum and has to change
  // with it.
  static const char16_t* const kAlignmentNames[] = {
      u"alTopLeft",     u"alTopCenter",   u"alTopRight",    u"alBottomLeft", u"alBottomCenter",
      u"alBottomRight", u"alLeftTop",     u"alLeftCenter",  u"alLeftBottom", u"alRightTop",
      u"alRightCenter", u"alRightBottom", u"alCenterCenter"};
  T.Enum(u"Alignment", &C::Alignment, &C::SetAlignment, kAlignmentNames).Default(alTopLeft);
  T.Object(u"Properties", &C::Properties);
  T.Int(u"ItemIndex", &C::ItemIndex, &C::SetItemIndex).Default(-1);
}

// ---------------------------------------------------------------------------------------------------
// TgxFilterRadioGroupHelper

void TgxFilterRadioGroupHelper::GetFilterValue(TgxCustomEdit* AEdit, TgxCustomEditProperties* AEditProperties,
                                               Variant& AValue, Variant& ADisplayValue) const {
  auto* ACombo = dynamic_cast<TgxCustomComboBox*>(AEdit);
  auto* AProperties = dynamic_cast<TgxCustomRadioGroupProperties*>(AEditProperties);
  if (!ACombo || !AProperties)
    return Inherited::GetFilterValue(AEdit, AEditProperties, AValue, ADisplayValue);
  const Integer AIndex = ACombo->ItemIndex();
  // With no selection, or an index beyond the items, the filter takes the default value and
  // caption. The combo's index can be used on Items directly because InitializeProperties fills
  // its list in the same order.
  if (AIndex < 0 || AIndex >= AProperties->Items()->Count()) {
    AValue = AProperties->DefaultValue();
    ADisplayValue = Variant(AProperties->DefaultCaption());
    return;
  }
  AValue = AProperties->Items()->Items(AIndex)->Value();
  ADisplayValue = Variant(AProperties->Items()->Items(AIndex)->Caption());
}

TgxFilterControlOperators TgxFilterRadioGroupHelper::GetSupportedFilterOperators(TgxCustomEditProperties*,
                                                                                 TgxValueTypeClass,
                                                                                 bool AExtendedSet) const {
  TgxFilterControlOperators AOperators{fcoEqual, fcoNotEqual, fcoBlanks, fcoNonBlanks};
  if (AExtendedSet) {
    AOperators.Include(fcoInList);
    AOperators.Include(fcoNotInList);
  }
  return AOperators;
}

void TgxFilterRadioGroupHelper::InitializeProperties(TgxCustomEditProperties* AProperties,
                                                     TgxCustomEditProperties* AEditProperties,
                                                     bool AHasButtons) const {
  Inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* ARadioProperties = dynamic_cast<TgxCustomRadioGroupProperties*>(AEditProperties);
  TStringList* AItems = ARadioProperties ? FixedListItems(AProperties) : nullptr;
  if (!AItems) return;
  // Adds one caption for each item, in order and without skipping empty ones, which keeps the
  // combo's indexes equal to the item indexes.
  for (Integer I = 0; I < ARadioProperties->Items()->Count(); ++I)
    AItems->Add(ARadioProperties->Items()->Items(I)->Caption());
}

void TgxFilterRadioGroupHelper::SetFilterValue(TgxCustomEdit* AEdit, TgxCustomEditProperties* AEditProperties,
                                               const Variant& AValue) const {
  auto* ACombo = dynamic_cast<TgxCustomComboBox*>(AEdit);
  auto* AProperties = dynamic_cast<TgxCustomRadioGroupProperties*>(AEditProperties);
  if (!ACombo || !AProperties) return Inherited::SetFilterValue(AEdit, AEditProperties, AValue);
  // A value that matches no item gives -1 and leaves the combo without a selection, which
  // GetFilterValue reads back as the default value.
  ACombo->SetItemIndex(AProperties->GetRadioGroupItemIndex(AValue));
}

// ---------------------------------------------------------------------------------------------------
// The unit

void gxRadioGroupUnitFinalize() {
  if (!FUnitRegistered) return;
  FUnitRegistered = false;
  // Names the same properties and helper classes as the registration, so the two calls have to be
  // changed together.
  gxUnregisterEditor(TgxRadioGroupProperties::StaticClass(), TgxFilterRadioGroupHelper::StaticClass());
}

void gxRadioGroupUnitInitialize() {
  // The flag is handed over so that the start routine can decide whether to go on; when it
  // declines, neither the editor nor the finalizer is registered.
  if (!gxStartComboFilterEditorUnit(FUnitRegistered)) return;
  gxRegisterEditor(TgxRadioGroupProperties::StaticClass(),
                   gxGetResourceString(&sgxSEditRepositoryRadioGroupItem),
                   TgxFilterRadioGroupHelper::StaticClass());
  kxUnitsLoader()->AddUnit(nullptr, &gxRadioGroupUnitFinalize);
}
