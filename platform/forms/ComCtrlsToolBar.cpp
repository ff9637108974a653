/*
 * Keeps a row of self-drawn buttons laid out and painted. Buttons reach the bar through
 * CM_CONTROLCHANGE, and FButtons holds them in arrival order, which is the order of the row.
 * Changes of geometry, such as visibility, captions, a separator's width, fonts or images, end in
 * ArrangeButtons, which takes the common size from ButtonSize and calls SetBounds on the visible
 * buttons; FArranging stops those calls from starting another pass. Changes of look alone just
 * invalidate. The mouse handlers of a button keep the hot, tracking and pressed flags, which its
 * Paint combines with the bar's settings.
 */
#include "platform/forms/ComCtrlsToolBar.h"

#include <algorithm>

#include "platform/forms/ImgList.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/TypInfo.h"

namespace {

constexpr Integer kSpacerWidth = 8;
// Room round the image and the caption of a button that shows its caption.
constexpr Integer kCaptionMargin = 4;

} // namespace

// --- TToolButtonActionLink -------------------------------------------------------------------------

bool TToolButtonActionLink::IsCheckedLinked() {
  // The button counts as linked only while its Down equals the action's Checked. Once the two
  // differ, SetChecked leaves the button alone and IsDownStored has Down stored with the form.
  auto* button = static_cast<TToolButton*>(FClient);
  return Inherited::IsCheckedLinked() && button->Down() == CustomAction()->Checked();
}

bool TToolButtonActionLink::IsImageIndexLinked() {
  auto* button = static_cast<TToolButton*>(FClient);
  return Inherited::IsImageIndexLinked() && button->ImageIndex() == CustomAction()->ImageIndex();
}

void TToolButtonActionLink::SetChecked(bool Value) {
  if (IsCheckedLinked()) static_cast<TToolButton*>(FClient)->SetDown(Value);
}

void TToolButtonActionLink::SetImageIndex(Integer Value) {
  // A button given an image of its own no longer matches the action, so later changes of the
  // action's image do not overwrite it.
  if (IsImageIndexLinked()) static_cast<TToolButton*>(FClient)->SetImageIndex(Value);
}

// --- TToolButton -----------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TToolButton)
KX_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
KX_END_MESSAGE_MAP(TToolButton)

void TToolButton::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csReplicatable};
  SetBounds(0, 0, 23, 22);
}

TToolBar* TToolButton::ToolBar() const {
  return dynamic_cast<TToolBar*>(FParent);
}

void TToolButton::Rearrange() {
  // During ArrangeButtons the bar has FArranging set, so the SetBounds calls it makes do not come
  // back here as new requests. A button whose parent is not a tool bar has nothing to rearrange.
  if (TToolBar* bar = ToolBar(); bar && !bar->FArranging) bar->ArrangeButtons();
}

void TToolButton::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  Integer oldWidth = FWidth;
  Inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Only a separator's own width counts on the bar; the bar places every button.
  if (FWidth != oldWidth && IsSpacer()) Rearrange();
}

void TToolButton::SetDown(bool Value) {
  if (Value == FDown) return;
  FDown = Value;
  Invalidate();
}

void TToolButton::SetImageIndex(TImageIndex Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  Invalidate();
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
  if (Value == FStyle) return;
  bool wasSpacer = IsSpacer();
  FStyle = Value;
  // While a form loads, the width read from it is kept. FStyle is set before this, so SetBounds
  // already sees a spacer and asks for a new layout when the width changes. The Rearrange below
  // still covers a spacer turned back into a button and a spacer that was 8 wide already.
  if (IsSpacer() && !wasSpacer && !ComponentState().Contains(csLoading))
    SetBounds(FLeft, FTop, kSpacerWidth, FHeight);
  Invalidate();
  Rearrange();
}

void TToolButton::Click() {
  // With an action the flip is left out: the inherited Click runs the action, whose Checked comes
  // back through the link. Flipping here as well would make Down differ from Checked, and
  // IsCheckedLinked would then be false.
  if (FStyle == tbsCheck && !Action()) SetDown(!FDown);
  Inherited::Click();
}

void TToolButton::SetHot(bool Value) {
  if (Value == FHot) return;
  FHot = Value;
  Invalidate();
}

void TToolButton::SetPressed(bool Value) {
  if (Value == FPressed) return;
  FPressed = Value;
  Invalidate();
}

void TToolButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && Enabled() && !IsSpacer()) {
    // FTracking lasts from the press to the release, while FPressed follows the mouse in between.
    // Separators and disabled buttons start no tracking, so MouseMove leaves them unpressed.
    FTracking = true;
    SetPressed(true);
  }
  Inherited::MouseDown(Button, Shift, X, Y);
}

void TToolButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Dragging off the button shows it up and coming back shows it pressed again: on a button of 23
  // x 22, moving to X = 30 clears FPressed but keeps FTracking.
  if (FTracking) SetPressed(TRect(0, 0, FWidth, FHeight).Contains(TPoint(X, Y)));
  Inherited::MouseMove(Shift, X, Y);
}

void TToolButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    // Cleared before the inherited call, so whatever that call runs already finds the button up.
    FTracking = false;
    SetPressed(false);
  }
  Inherited::MouseUp(Button, Shift, X, Y);
}

void TToolButton::MouseEnter() {
  Inherited::MouseEnter();
  SetHot(true);
}

void TToolButton::MouseLeave() {
  Inherited::MouseLeave();
  SetHot(false);
}

void TToolButton::CMVisibleChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  Rearrange();
}

void TToolButton::CMTextChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  Invalidate();
  // A longer caption may widen every button.
  if (TToolBar* bar = ToolBar(); bar && bar->FShowCaptions) Rearrange();
}

void TToolButton::CMEnabledChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (!Enabled()) {
    // The flags are reset directly, as the one Invalidate below serves all three. A button
    // disabled in the middle of a press would otherwise keep its pressed face and go on tracking
    // the mouse.
    FHot = false;
    FTracking = false;
    FPressed = false;
  }
  Invalidate();
}

void TToolButton::ActionChange(TObject* Sender, bool CheckDefaults) {
  Inherited::ActionChange(Sender, CheckDefaults);
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (!action) return;
  // With CheckDefaults set, the action fills in only what still has its default value: Down when
  // it is false, the image when it is -1. Without it, the action's values replace whatever the
  // button has.
  if (!CheckDefaults || !FDown) SetDown(action->Checked());
  if (!CheckDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
}

bool TToolButton::IsDownStored() const {
  // The cast relies on GetActionLinkClass naming TToolButtonActionLink. A value that still equals
  // the action's need not be stored, since ActionChange takes it from the action.
  auto* link = static_cast<TToolButtonActionLink*>(ActionLink());
  return !link || !link->IsCheckedLinked();
}

bool TToolButton::IsImageIndexStored() const {
  auto* link = static_cast<TToolButtonActionLink*>(ActionLink());
  return !link || !link->IsImageIndexLinked();
}

void TToolButton::Paint() {
  TCanvas* c = Canvas();
  TToolBar* bar = ToolBar();
  const bool flat = bar && bar->Flat();
  const TRect r(0, 0, FWidth, FHeight);
  if (IsSpacer()) {
    // An etched upright line in the middle.
    if (FStyle == tbsDivider || flat) {
      Integer x = FWidth / 2 - 1;
      c->Brush()->SetColor(clBtnShadow);
      c->FillRect(TRect(x, 0, x + 1, FHeight));
      c->Brush()->SetColor(clBtnHighlight);
      c->FillRect(TRect(x + 1, 0, x + 2, FHeight));
    }
    return;
  }
  const bool enabled = Enabled();
  const bool sunken = FPressed || FDown;
  // A down button that is not being pressed shows a checked face of face and highlight pixels.
  if (FDown && !FPressed) {
    // The loops leave out the outermost pixel on each side, where the edge is drawn. Pixels whose
    // x + y is even turn to highlight, so (1, 1) and (2, 2) are lit and (1, 2) keeps the face
    // colour.
    for (Integer y = 1; y < FHeight - 1; ++y)
      for (Integer x = 1; x < FWidth - 1; ++x)
        if ((x + y) % 2 == 0) c->SetPixels(x, y, clBtnHighlight);
  }
  RECT edge = r;
  if (flat) {
    if (sunken)
      DrawEdge(c->Handle(), &edge, BDR_SUNKENOUTER, BF_RECT);
    else if (FHot && enabled)
      DrawEdge(c->Handle(), &edge, BDR_RAISEDINNER, BF_RECT);
  } else {
    DrawEdge(c->Handle(), &edge, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  }
  // The image above the caption, the two centred together; pressed or down moves them by a pixel.
  TCustomImageList* images = bar ? bar->Images() : nullptr;
  const bool hasImage = images && FImageIndex >= 0 && FImageIndex < images->Count();
  const Integer imgW = images ? images->Width() : 0, imgH = images ? images->Height() : 0;
  String caption = Caption();
  const bool hasCaption = bar && bar->ShowCaptions() && !caption.empty();
  c->Font()->Assign(Font());
  TRect text(0, 0, FWidth, 0);
  if (hasCaption) c->TextRect(text, caption, {tfCalcRect, tfSingleLine});
  const Integer textH = hasCaption ? text.Height() : 0;
  // The image height counts as soon as the bar has an image list, even if this button shows no
  // image, so the captions of all buttons stand on one line. With an image of 16, a gap of 2 and a
  // text of 13 the content is 31 high; in a button 39 high it starts at 4 and the caption at 4 +
  // 16 + 2 = 22.
  const Integer contentH = (images ? imgH : 0) + (hasCaption && images ? 2 : 0) + textH;
  const Integer shift = sunken ? 1 : 0;
  Integer top = (FHeight - contentH) / 2 + shift;
  if (hasImage) images->Draw(c, (FWidth - imgW) / 2 + shift, top, FImageIndex, enabled);
  if (!hasCaption) return;
  top += images ? imgH + 2 : 0;
  TRect box((FWidth - text.Width()) / 2 + shift, top, 0, 0);
  box.Right = box.Left + text.Width();
  box.Bottom = box.Top + textH;
  // A clear brush keeps the text from painting a background over the face, and over the highlight
  // copy of a disabled caption.
  c->Brush()->SetStyle(bsClear);
  if (!enabled) {
    // Disabled: embossed, the highlight one pixel below and right of the shadow.
    TRect lit(box.Left + 1, box.Top + 1, box.Right + 1, box.Bottom + 1);
    c->Font()->SetColor(clBtnHighlight);
    c->TextRect(lit, caption, {tfSingleLine});
    c->Font()->SetColor(clBtnShadow);
  }
  c->TextRect(box, caption, {tfSingleLine});
}

void TToolButton::PublishProperties(TPropertyTable& T) {
  using C = TToolButton;
  // The names are matched to the style by position, so they must stay in the order of
  // TToolButtonStyle.
  static const char16_t* const kStyleNames[] = {u"tbsButton", u"tbsCheck", u"tbsSeparator", u"tbsDivider"};
  T.Bool(u"Down", &C::Down, &C::SetDown).Default(false).Stored(&C::IsDownStored);
  T.Int(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1).Stored(&C::IsImageIndexStored);
  T.Enum(u"Style", &C::Style, &C::SetStyle, kStyleNames).Default(tbsButton);
}

// --- TToolBar --------------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TToolBar)
KX_MESSAGE(CM_CONTROLCHANGE, CMControlChange)
KX_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KX_END_MESSAGE_MAP(TToolBar)

void TToolBar::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents,
                   csDoubleClicks,    csOpaque,       csParentBackground};
  FImageChangeLink = New<TChangeLink>();
  FImageChangeLink->SetOnChange([this](TObject* Sender) { ImageListChange(Sender); });
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TToolBar::Destroy() {
  FreeAndNil(FImageChangeLink);
  Inherited::Destroy();
}

TToolButton* TToolBar::Buttons(Integer Index) const {
  // The index counts every button on the bar, hidden ones and separators included.
  if (Index < 0 || Index >= ButtonCount())
    throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  return FButtons[static_cast<std::size_t>(Index)];
}

void TToolBar::SetButtonWidth(Integer Value) {
  if (Value == FButtonWidth) return;
  FButtonWidth = Value;
  ArrangeButtons();
}

void TToolBar::SetButtonHeight(Integer Value) {
  if (Value == FButtonHeight) return;
  FButtonHeight = Value;
  ArrangeButtons();
}

void TToolBar::SetShowCaptions(bool Value) {
  if (Value == FShowCaptions) return;
  FShowCaptions = Value;
  ArrangeButtons();
  Invalidate();
}

void TToolBar::SetFlat(bool Value) {
  if (Value == FFlat) return;
  FFlat = Value;
  Invalidate();
}

void TToolBar::SetImages(TCustomImageList* Value) {
  if (Value == FImages) return;
  // The old list must be let go before FImages changes, or it would go on reporting to a bar that
  // no longer uses it. The free notification is what lets Notification clear the pointer when the
  // list is destroyed first.
  if (FImages) {
    FImages->UnRegisterChanges(FImageChangeLink);
    FImages->RemoveFreeNotification(this);
  }
  FImages = Value;
  if (Value) {
    Value->RegisterChanges(FImageChangeLink);
    Value->FreeNotification(this);
  }
  ImageListChange(Value);
}

void TToolBar::ImageListChange(TObject*) {
  ArrangeButtons();
  Invalidate();
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) SetImages(nullptr);
}

void TToolBar::Loaded() {
  Inherited::Loaded();
  // ArrangeButtons returns at once while csLoading is set, so the layout put off during loading is
  // done here.
  ArrangeButtons();
}

void TToolBar::CMControlChange(TMessage& Message) {
  auto* button = dynamic_cast<TToolButton*>(reinterpret_cast<TControl*>(Message.WParam));
  if (!button) return;
  auto it = std::find(FButtons.begin(), FButtons.end(), button);
  if (Message.LParam != 0) {
    // WParam carries the control and a nonzero LParam means it was put on the bar. The search
    // before it keeps a button that is reported twice from taking two places in the row.
    if (it == FButtons.end()) FButtons.push_back(button);
  } else if (it != FButtons.end()) {
    FButtons.erase(it);
  }
  if (!ComponentState().Contains(csDestroying)) ArrangeButtons();
}

void TToolBar::CMFontChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (FShowCaptions) ArrangeButtons();
}

TPoint TToolBar::ButtonSize() {
  TPoint size(FButtonWidth, FButtonHeight);
  if (!FShowCaptions) return size;
  // Measured on a bitmap so that a bar without a window measures the same.
  auto* bitmap = New<TBitmap>();
  auto Cleanup = Finally([&] { bitmap->Free(); });
  TCanvas* c = bitmap->Canvas();
  c->Font()->Assign(Font());
  Integer textW = 0, textH = 0;
  for (TToolButton* b : FButtons) {
    String caption = b->Caption();
    if (b->IsSpacer() || caption.empty()) continue;
    TRect r(0, 0, 0, 0);
    c->TextRect(r, caption, {tfCalcRect, tfSingleLine});
    textW = std::max(textW, r.Width());
    textH = std::max(textH, r.Height());
  }
  const Integer imgW = FImages ? FImages->Width() : 0, imgH = FImages ? FImages->Height() : 0;
  // The fixed button size is a lower bound. With a widest caption of 60 x 13 and images of 16 x
  // 16, a 23 x 22 bar gets buttons of 60 + 8 = 68 by 16 + 2 + 13 + 8 = 39. The gap of 2 and the
  // order of the parts must agree with TToolButton::Paint.
  size.X = std::max(size.X, std::max(textW, imgW) + 2 * kCaptionMargin);
  size.Y = std::max(size.Y, imgH + (FImages && textH ? 2 : 0) + textH + 2 * kCaptionMargin);
  return size;
}

void TToolBar::ArrangeButtons() {
  if (FArranging || ComponentState().Contains(csLoading)) return;
  FArranging = true;
  // The guard also clears the flag when measuring or placing throws; a flag left set would block
  // all later layouts.
  auto Cleanup = Finally([&] { FArranging = false; });
  const TPoint size = ButtonSize();
  Integer x = 0;
  for (TToolButton* b : FButtons) {
    if (!b->Visible()) continue;
    // A hidden button takes no room and keeps its old bounds; a spacer keeps its own width but
    // gets the common height. Widths of 23, 8 and 23 put the buttons at 0, 23 and 31.
    Integer w = b->IsSpacer() ? b->Width() : size.X;
    b->SetBounds(x, 0, w, size.Y);
    x += w;
  }
}

void TToolBar::AlignControls(TControl* AControl, TRect& Rect) {
  Inherited::AlignControls(AControl, Rect);
  ArrangeButtons();
}

void TToolBar::ChangeScale(Integer M, Integer D) {
  // The fields are scaled directly, not through the setters, so that the row is arranged once with
  // both new values. MulDiv rounds to the nearest: from 96 to 120 a width of 23 becomes 29.
  FButtonWidth = MulDiv(FButtonWidth, M, D);
  FButtonHeight = MulDiv(FButtonHeight, M, D);
  Inherited::ChangeScale(M, D);
  ArrangeButtons();
}

void TToolBar::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(FaceColor());
  c->FillRect(ClientRect());
}

void TToolBar::PublishProperties(TPropertyTable& T) {
  using C = TToolBar;
  T.Int(u"ButtonHeight", &C::ButtonHeight, &C::SetButtonHeight).Default(22);
  T.Int(u"ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth).Default(23);
  T.Bool(u"Flat", &C::Flat, &C::SetFlat).Default(false);
  T.Component(u"Images", &C::Images, &C::SetImages);
  T.Bool(u"ShowCaptions", &C::ShowCaptions, &C::SetShowCaptions).Default(false);
}
