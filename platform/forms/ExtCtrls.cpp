// The timer, the panel, the image and the radio group.
#include "platform/forms/ExtCtrlsImage.h"
#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/ExtCtrlsRadioGroup.h"
#include "platform/forms/ExtCtrlsTimer.h"

#include "platform/forms/AllocHWnd.h"
#include "platform/forms/Forms.h"

// Implements a timer, a bevelled panel, a picture control and a group of radio buttons on top of
// the form library. The timer turns window messages into OnTimer calls, and its setters go through
// one routine that stops and restarts it. The panel paints nested frames by passing one shrinking
// rectangle through the frame routine. The picture control works out its target rectangle afresh
// at each paint, while the radio group rebuilds its buttons from a string list whose change event
// drives it.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, Integer Width) {
  Canvas->Pen()->SetWidth(1);
  // The lines are drawn on the last pixels inside the rectangle, so right and bottom step in by
  // one and are restored at the end. A 185 by 41 rectangle with Width 1 comes back as (1, 1, 184,
  // 40); Width 0 leaves it unchanged.
  --Rect.Bottom;
  --Rect.Right;
  for (Integer i = 0; i < Width; ++i) {
    Canvas->Pen()->SetColor(TopColor);
    Canvas->Polyline(
        {TPoint(Rect.Left, Rect.Bottom), TPoint(Rect.Left, Rect.Top), TPoint(Rect.Right, Rect.Top)});
    Canvas->Pen()->SetColor(BottomColor);
    // GDI leaves out the last point of a polyline, so ending at Left - 1 still paints the
    // bottom-left corner.
    Canvas->Polyline(
        {TPoint(Rect.Right, Rect.Top), TPoint(Rect.Right, Rect.Bottom), TPoint(Rect.Left - 1, Rect.Bottom)});
    ++Rect.Left;
    ++Rect.Top;
    --Rect.Right;
    --Rect.Bottom;
  }
  ++Rect.Bottom;
  ++Rect.Right;
}

// --- TTimer ----------------------------------------------------------------------------------------

void TTimer::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FEnabled = true;
  FInterval = 1000;
  // A window of its own receives WM_TIMER, so ticks arrive only while the thread dispatches
  // messages.
  FWindowHandle = AllocateHWnd([this](TMessage& M) { WndProc(M); });
  UpdateTimer();
}

void TTimer::Destroy() {
  // With FEnabled false, UpdateTimer only stops the timer. This has to happen while the window
  // handle still exists.
  FEnabled = false;
  UpdateTimer();
  DeallocateHWnd(FWindowHandle);
  FWindowHandle = nullptr;
  Inherited::Destroy();
}

void TTimer::WndProc(TMessage& Message) {
  if (Message.Msg != WM_TIMER) {
    Message.Result = DefWindowProcW(FWindowHandle, Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  // An exception from a handler must not escape through the window procedure into Windows, so it
  // is handed to the application here.
  try {
    Timer();
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
}

// Always stops a running timer before starting again, so a changed interval begins a full new
// period. An interval of 0 means stopped. If SetTimer fails, FRunning stays false and no later
// KillTimer is attempted.
void TTimer::UpdateTimer() {
  if (FRunning) {
    KillTimer(FWindowHandle, 1);
    FRunning = false;
  }
  if (FEnabled && FInterval > 0 && FWindowHandle) {
    if (SetTimer(FWindowHandle, 1, FInterval, nullptr) == 0)
      throw EOutOfResources(u"Not enough timers available");
    FRunning = true;
  }
}

void TTimer::SetEnabled(bool Value) {
  // Setting the same value again must not restart the current period.
  if (FEnabled == Value) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(Cardinal Value) {
  if (FInterval == Value) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

// --- TCustomPanel ----------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TCustomPanel)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_END_MESSAGE_MAP(TCustomPanel)

void TCustomPanel::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents,  csSetCaption,
                   csOpaque,          csDoubleClicks, csReplicatable, csParentBackground};
  SetBounds(0, 0, 185, 41);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
  // Without these class styles Windows does not repaint the whole panel on each change of size.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

// Takes off the same widths that Paint draws, so aligned children stay clear of the frames. Two
// bevels of 1 and a border of 2 take 4 pixels from each side.
void TCustomPanel::AdjustClientRect(TRect& Rect) {
  Inherited::AdjustClientRect(Rect);
  Integer bevel = (FPanelBevelOuter != bvNone ? FBevelWidth : 0) +
                  (FPanelBevelInner != bvNone ? FBevelWidth : 0) + FBorderWidth;
  Rect.Left += bevel;
  Rect.Top += bevel;
  Rect.Right -= bevel;
  Rect.Bottom -= bevel;
}

void TCustomPanel::Paint() {
  TRect rect = ClientRect();
  // A raised bevel is light at the top and left and dark at the bottom and right; a lowered one
  // swaps the two.
  auto colors = [](TBevelCut Bevel, TColor& Top, TColor& Bottom) {
    Top = Bevel == bvLowered ? clBtnShadow : clBtnHighlight;
    Bottom = Bevel == bvLowered ? clBtnHighlight : clBtnShadow;
  };
  TColor top = clNone, bottom = clNone;
  if (FPanelBevelOuter != bvNone) {
    colors(FPanelBevelOuter, top, bottom);
    Frame3D(Canvas(), rect, top, bottom, FBevelWidth);
  }
  // The border is a frame in the face colour, drawn between the bevels to move the rectangle
  // inwards for the inner one.
  Frame3D(Canvas(), rect, FaceColor(), FaceColor(), FBorderWidth);
  if (FPanelBevelInner != bvNone) {
    colors(FPanelBevelInner, top, bottom);
    Frame3D(Canvas(), rect, top, bottom, FBevelWidth);
  }
  Canvas()->Brush()->SetColor(FaceColor());
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->FillRect(rect);
  if (!FShowCaption) return;
  String text = Caption();
  if (text.empty()) return;
  // Both tables are indexed by the enum values, so their order must follow TAlignment and
  // TVerticalAlignment.
  static const UINT kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  static const UINT kVAlign[] = {DT_TOP, DT_BOTTOM, DT_VCENTER};
  Canvas()->Font()->Assign(Font());
  Canvas()->Brush()->SetStyle(bsClear);
  // DrawTextW works on the raw device context, so the canvas must first have its handle and font
  // in place.
  Canvas()->RequiredState({csHandleValid, csFontValid});
  SetBkMode(Canvas()->Handle(), TRANSPARENT);
  SetTextColor(Canvas()->Handle(), ColorToRGB(Font()->Color()));
  RECT r = rect;
  // DT_VCENTER and DT_BOTTOM take effect only together with DT_SINGLELINE.
  DrawTextW(Canvas()->Handle(), text.c_str(), -1, &r,
            DT_EXPANDTABS | DT_SINGLELINE | kAlign[FAlignment] | kVAlign[FVerticalAlignment]);
}

void TCustomPanel::CMTextChanged(TMessage&) {
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment Value) {
  FVerticalAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  FPanelBevelInner = Value;
  // The bevel changes the room left for aligned children, so they are laid out again before the
  // repaint.
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  FPanelBevelOuter = Value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelWidth(Integer Value) {
  // A width below 1 is raised to 1; a bevel is hidden with bvNone instead.
  if (Value < 1) Value = 1;
  FBevelWidth = Value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderWidth(Integer Value) {
  if (Value < 0) Value = 0;
  FBorderWidth = Value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The edge is a window style applied in CreateParams, so the window has to be made again.
  RecreateWnd();
}

void TCustomPanel::SetShowCaption(bool Value) {
  FShowCaption = Value;
  Invalidate();
}

// --- TImage ----------------------------------------------------------------------------------------

void TImage::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle.Include(csReplicatable);
  FPicture = New<TPicture>();
  FPicture->SetOnChange([this](TObject* S) { PictureChanged(S); });
  SetBounds(0, 0, 105, 105);
}

void TImage::Destroy() {
  FreeAndNil(FPicture);
  Inherited::Destroy();
}

// Gives a canvas for drawing into the picture, not onto the screen. An empty picture first gets a
// bitmap of the control's current size; a graphic of another kind raises EInvalidOperation.
TCanvas* TImage::Canvas() {
  if (!FPicture->Graphic()) {
    TBitmap* bmp = FPicture->Bitmap();
    bmp->SetSize(Width(), Height());
  }
  if (!dynamic_cast<TBitmap*>(FPicture->Graphic()))
    throw EInvalidOperation(u"Can only modify an image if it contains a bitmap");
  return FPicture->Bitmap()->Canvas();
}

TRect TImage::DestRect() {
  Integer w = FPicture->Width(), h = FPicture->Height();
  Integer cw = ClientWidth(), ch = ClientHeight();
  // Proportional alone only shrinks a picture that is too large; Stretch also enlarges.
  if (FStretch || (FProportional && (w > cw || h > ch))) {
    // Fits the longer side first, then the other if that overflows. A 200 by 100 picture in 105 by
    // 105 becomes 105 by 52; in 100 by 20 it would be 100 by 50, so it becomes 40 by 20. Empty
    // pictures skip this, avoiding a division by zero.
    if (FProportional && w > 0 && h > 0) {
      double xyaspect = static_cast<double>(w) / h;
      if (w > h) {
        w = cw;
        h = static_cast<Integer>(cw / xyaspect);
        if (h > ch) {
          h = ch;
          w = static_cast<Integer>(ch * xyaspect);
        }
      } else {
        h = ch;
        w = static_cast<Integer>(ch * xyaspect);
        if (w > cw) {
          w = cw;
          h = static_cast<Integer>(cw / xyaspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect r = Rect(0, 0, w, h);
  // The offsets turn negative for a picture larger than the control, which crops both sides alike.
  if (FCenter) r = Bounds((cw - w) / 2, (ch - h) / 2, w, h);
  return r;
}

void TImage::Paint() {
  // The qualified call is needed because TImage's own Canvas draws into the picture.
  TCanvas* canvas = TGraphicControl::Canvas();
  if (TGraphic* g = FPicture->Graphic()) {
    g->SetTransparent(FTransparent);
    canvas->StretchDraw(DestRect(), g);
  }
}

bool TImage::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  // An empty picture leaves the proposed size alone, so the control does not collapse to nothing.
  if (FPicture->Width() > 0 && FPicture->Height() > 0) {
    NewWidth = FPicture->Width();
    NewHeight = FPicture->Height();
  }
  return true;
}

void TImage::PictureChanged(TObject*) {
  if (AutoSize() && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
  Invalidate();
}

void TImage::SetStretch(bool Value) {
  FStretch = Value;
  Invalidate();
}

void TImage::SetCenter(bool Value) {
  FCenter = Value;
  Invalidate();
}

void TImage::SetProportional(bool Value) {
  FProportional = Value;
  Invalidate();
}

void TImage::SetTransparent(bool Value) {
  FTransparent = Value;
  // An opaque control promises to cover its whole area, which a transparent picture does not do.
  if (Value) FControlStyle.Exclude(csOpaque);
  Invalidate();
}

// --- TCustomRadioGroup -----------------------------------------------------------------------------

void TCustomRadioGroup::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csSetCaption, csDoubleClicks, csParentBackground};
  FItems = New<TStringList>();
  FItems->SetOnChange([this](TObject* S) { ItemsChange(S); });
  FItemIndex = -1;
  FColumns = 1;
}

void TCustomRadioGroup::Destroy() {
  // Detached first, so that nothing done to the list during teardown can call ItemsChange on freed
  // buttons.
  FItems->SetOnChange(nullptr);
  // The buttons are created without an owner, so the group must free them itself.
  for (TRadioButton* b : FButtons)
    b->Free();
  FButtons.clear();
  FreeAndNil(FItems);
  Inherited::Destroy();
}

void TCustomRadioGroup::ItemsChange(TObject*) {
  // If the list shrinks, the selection moves to the last item: index 2 becomes 1 when two items
  // remain, and -1 when the list is empty.
  if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
  UpdateButtons();
}

void TCustomRadioGroup::UpdateButtons() {
  while (ButtonCount() < FItems->Count()) {
    TRadioButton* b = New<TRadioButton>(static_cast<TComponent*>(nullptr));
    b->OnClick = [this](TObject* S) { ButtonClick(S); };
    b->SetParent(this);
    FButtons.push_back(b);
  }
  while (ButtonCount() > FItems->Count()) {
    FButtons.back()->Free();
    FButtons.pop_back();
  }
  // Checking a button can raise its OnClick; the flag keeps ButtonClick from reporting that as a
  // user's choice.
  FUpdating = true;
  for (Integer i = 0; i < ButtonCount(); ++i) {
    FButtons[static_cast<std::size_t>(i)]->SetCaption(FItems->Strings(i));
    FButtons[static_cast<std::size_t>(i)]->SetChecked(i == FItemIndex);
  }
  FUpdating = false;
  ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons() {
  if (FButtons.empty()) return;
  TRect r = ClientRect();
  AdjustClientRect(r);
  Integer columns = std::max(1, FColumns);
  // Rounds up, and columns fill from top to bottom: 5 items in 2 columns give 3 rows, so item 3
  // starts the second column.
  Integer rows = (ButtonCount() + columns - 1) / columns;
  Integer width = (r.Width() - 10) / columns;
  Integer height = std::max(1, r.Height() / std::max(1, rows));
  for (Integer i = 0; i < ButtonCount(); ++i) {
    Integer col = i / rows, row = i % rows;
    Integer top = r.Top + row * height + (height - 17) / 2;
    FButtons[static_cast<std::size_t>(i)]->SetBounds(r.Left + 8 + col * width, top, width, 17);
  }
}

void TCustomRadioGroup::Resize() {
  Inherited::Resize();
  ArrangeButtons();
}

void TCustomRadioGroup::ButtonClick(TObject* Sender) {
  if (FUpdating) return;
  // Only the sender that is now checked counts, so a button being unchecked is ignored. FItemIndex
  // is set before the events, so handlers see the new choice.
  for (Integer i = 0; i < ButtonCount(); ++i)
    if (FButtons[static_cast<std::size_t>(i)] == Sender && FButtons[static_cast<std::size_t>(i)]->Checked()) {
      FItemIndex = i;
      Changed();
      Click();
    }
}

// Out-of-range values are clamped: 7 with three items selects 2, and an empty list gives -1.
// Changed and Click are not called here.
void TCustomRadioGroup::SetItemIndex(Integer Value) {
  if (Value < -1) Value = -1;
  if (Value >= FItems->Count()) Value = FItems->Count() - 1;
  if (FItemIndex == Value) return;
  FUpdating = true;
  if (FItemIndex >= 0 && FItemIndex < ButtonCount())
    FButtons[static_cast<std::size_t>(FItemIndex)]->SetChecked(false);
  FItemIndex = Value;
  if (FItemIndex >= 0 && FItemIndex < ButtonCount())
    FButtons[static_cast<std::size_t>(FItemIndex)]->SetChecked(true);
  FUpdating = false;
}

void TCustomRadioGroup::SetColumns(Integer Value) {
  // The column count is held to 1..16.
  if (Value < 1) Value = 1;
  if (Value > 16) Value = 16;
  FColumns = Value;
  ArrangeButtons();
  Invalidate();
}
