// TWinControl: invalidating and painting its window and the graphic controls on it, background and cursor.
#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Finally.h"

// --- painting --------------------------------------------------------------------------------------

void TWinControl::Invalidate() {
  Perform(CM_INVALIDATE, 0, 0);
}

void TWinControl::CMInvalidate(TMessage& Message) {
  if (!FHandle) return;
  // A WParam of 1 only passes the word up the chain of parents: this handler then skips the block
  // below, so the ancestors' own windows are not invalidated.
  if (FParent) FParent->Perform(CM_INVALIDATE, 1, 0);
  if (Message.WParam == 0) {
    InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
    // These children show this control's background, so they are out of date whenever it is.
    for (Integer i = 0; i < ControlCount(); ++i)
      if (Controls(i)->ControlStyle().Contains(csParentBackground)) Controls(i)->Invalidate();
  }
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
  // Must come before Update, as UpdateWindow paints only when there is an invalid region.
  Invalidate();
  Update();
}

void TWinControl::SetDoubleBuffered(bool Value) {
  if (FDoubleBuffered == Value) return;
  FDoubleBuffered = Value;
  FParentDoubleBuffered = false;
  Perform(CM_DOUBLEBUFFEREDCHANGED, 0, 0);
}

void TWinControl::SetParentBackground(bool Value) {
  if (ParentBackground() == Value) return;
  if (Value)
    FControlStyle.Include(csParentBackground);
  else
    FControlStyle.Exclude(csParentBackground);
  Invalidate();
}

void TWinControl::WMPaint(TMessage& Message) {
  // A nonzero WParam is a DC supplied by the caller, such as the memory DC below or the one from
  // PaintTo. It is painted into directly, which also ends the recursion of the buffered path.
  if (!FDoubleBuffered || Message.WParam != 0) {
    if (!FControlState.Contains(csCustomPaint) && ControlCount() == 0)
      DefaultHandler(Message);
    else
      PaintHandler(Message);
    return;
  }
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(FHandle, &ps);
  auto Painted = Finally([&] { EndPaint(FHandle, &ps); });
  Integer w = ps.rcPaint.right - ps.rcPaint.left, h = ps.rcPaint.bottom - ps.rcPaint.top;
  if (w > 0 && h > 0) {
    HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bmp);
    // The bitmap covers only the update rectangle. With its corner at (40, 20), the client point
    // (40, 20) falls on bitmap pixel (0, 0), so the painting code keeps using client coordinates.
    SetWindowOrgEx(mem, ps.rcPaint.left, ps.rcPaint.top, nullptr);
    auto Released = Finally([&] {
      // The old bitmap goes back first, since GDI does not delete a bitmap that is still selected
      // into a DC.
      SelectObject(mem, old);
      DeleteDC(mem);
      DeleteObject(bmp);
    });
    // The same DC in both parameters is the sign by which WMEraseBkgnd fills the background
    // although the control is double buffered.
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(mem), reinterpret_cast<LPARAM>(mem));
    Message.WParam = reinterpret_cast<WPARAM>(mem);
    WMPaint(Message);
    Message.WParam = 0;
    BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, w, h, mem, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
  }
}

void TWinControl::PaintHandler(TMessage& Message) {
  HDC dc = Message.DC();
  PAINTSTRUCT ps{};
  if (!dc) dc = BeginPaint(FHandle, &ps);
  auto Painted = Finally([&] {
    // EndPaint belongs only to a BeginPaint made here; a DC that came with the message stays with
    // its sender.
    if (!Message.DC()) EndPaint(FHandle, &ps);
  });
  {
    if (FControls.empty()) {
      PaintWindow(dc);
    } else {
      int saved = SaveDC(dc);
      int clip = SIMPLEREGION;
      for (TControl* c : FControls)
        if (c->Visible() && c->ControlStyle().Contains(csOpaque)) {
          // Opaque controls cover their area themselves, so it is cut out of the window's own
          // painting to avoid flicker. Once nothing is left, PaintWindow is skipped.
          clip = ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
          if (clip == NULLREGION) break;
        }
      if (clip != NULLREGION) PaintWindow(dc);
      // Brings the cut-out areas back, or PaintControls could not draw the opaque controls.
      RestoreDC(dc, saved);
    }
    PaintControls(dc, nullptr);
  }
}

void TWinControl::PaintWindow(HDC DC) {
  TMessage m(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
  DefaultHandler(m);
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
  std::size_t i = 0;
  if (First) {
    auto it = std::find(FControls.begin(), FControls.end(), First);
    // If First is not in the list, painting starts with the first control.
    if (it != FControls.end()) i = static_cast<std::size_t>(it - FControls.begin());
  }
  for (; i < FControls.size(); ++i) {
    TControl* c = FControls[i];
    RECT r = c->BoundsRect();
    if (!c->Visible() || !RectVisible(DC, &r)) continue;
    if (FControlState.Contains(csPaintCopy)) c->FControlState.Include(csPaintCopy);
    int saved = SaveDC(DC);
    // The origin moves before clipping, so both the clip and the control's painting use its own
    // coordinates: a control 50 wide at Left 10 is clipped to 0..50, which is 10..60 on the
    // parent.
    MoveWindowOrg(DC, c->Left(), c->Top());
    IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    RestoreDC(DC, saved);
    c->FControlState.Exclude(csPaintCopy);
  }
}

void TWinControl::PaintTo(HDC DC, Integer X, Integer Y) {
  FControlState.Include(csPaintCopy);
  int saved = SaveDC(DC);
  MoveWindowOrg(DC, X, Y);
  IntersectClipRect(DC, 0, 0, FWidth, FHeight);
  Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), reinterpret_cast<LPARAM>(DC));
  Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
  // Child windows are not reached by painting the parent into a DC, so each visible one is drawn
  // here in turn. Left and Top suffice because the origin already stands at this control.
  for (TWinControl* c : FWinControls)
    if (c->Visible()) c->PaintTo(DC, c->Left(), c->Top());
  RestoreDC(DC, saved);
  FControlState.Exclude(csPaintCopy);
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
  HDC dc = Message.DC();
  // When double buffered, an erase sent by Windows is skipped and only the one from WMPaint or
  // PaintTo fills. Result is 1 in both cases, so that Windows does not erase either.
  if (!FDoubleBuffered || Message.WParam == static_cast<WPARAM>(Message.LParam)) {
    RECT r = GetClientRect();
    if (FControlStyle.Contains(csParentBackground) && FParent)
      ::FillRect(dc, &r, FParent->Brush()->Handle());
    else
      ::FillRect(dc, &r, FBrush->Handle());
  }
  Message.Result = 1;
}

void TWinControl::WMSetCursor(TMessage& Message) {
  if (reinterpret_cast<HWND>(Message.WParam) == FHandle &&
      static_cast<SmallInt>(Message.LParamLo()) == HTCLIENT) {
    // The screen's cursor wins, then that of the control under the mouse, then this control's own.
    // crDefault at each step means that the next one decides, and if it remains, DefaultHandler
    // does.
    TCursor cursor = Screen ? Screen->Cursor() : crDefault;
    if (cursor == crDefault) {
      POINT p{};
      GetCursorPos(&p);
      if (TControl* c = ControlAtPos(ScreenToClient(p), false)) cursor = c->Cursor();
      if (cursor == crDefault) cursor = Cursor();
    }
    if (cursor != crDefault && Screen) {
      ::SetCursor(Screen->Cursors(cursor));
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(Message);
}
