// TScreen and TMonitor: the forms of the program, the active form and control, cursors, monitors and
// the system fonts.
#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/runtime/Filer.h"

// --- TMonitor --------------------------------------------------------------------------------------

TRect TMonitor::BoundsRect() const {
  MONITORINFO mi{};
  // GetMonitorInfoW fails unless cbSize is set first. The struct starts zeroed, so a failed call
  // yields an empty rectangle.
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(FHandle, &mi);
  return mi.rcMonitor;
}

TRect TMonitor::WorkareaRect() const {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(FHandle, &mi);
  return mi.rcWork;
}

bool TMonitor::Primary() const {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(FHandle, &mi);
  return (mi.dwFlags & MONITORINFOF_PRIMARY) != 0;
}

// --- TScreen ---------------------------------------------------------------------------------------

namespace {
// The forms of the screen are the roots that references read from other forms name.
TComponent* FindScreenForm(const String& Name) {
  // The lookup is registered with the streaming code and may run while there is no screen object;
  // it then finds nothing.
  if (!Screen) return nullptr;
  for (Integer I = 0; I < Screen->CustomFormCount(); ++I)
    if (SameText(Screen->CustomForms(I)->Name(), Name)) return Screen->CustomForms(I);
  return nullptr;
}
} // namespace

void TScreen::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  RegisterFindGlobalComponentProc(FindScreenForm);
}

void TScreen::Destroy() {
  // Unregistered first, so no global lookup walks the form lists while the rest is torn down.
  UnregisterFindGlobalComponentProc(FindScreenForm);
  for (TMonitor* m : FMonitors)
    m->Free();
  FMonitors.clear();
  FreeAndNil(FMenuFont);
  FreeAndNil(FIconFont);
  FreeAndNil(FHintFont);
  FreeAndNil(FMessageFont);
  FreeAndNil(FCaptionFont);
  // Only handles stored under positive ids are destroyed; those set for zero or negative ids stay
  // with whoever supplied them.
  for (auto& [id, h] : FCursors)
    if (id > 0 && h) DestroyCursor(h);
  Inherited::Destroy();
}

// FCustomForms takes every form, FForms only those that are a TForm, so one form can have
// different indexes in the two lists.
void TScreen::AddForm(TCustomForm* AForm) {
  FCustomForms.push_back(AForm);
  if (auto* f = dynamic_cast<TForm*>(AForm)) FForms.push_back(f);
}

void TScreen::RemoveForm(TCustomForm* AForm) {
  FCustomForms.erase(std::remove(FCustomForms.begin(), FCustomForms.end(), AForm), FCustomForms.end());
  FForms.erase(std::remove(FForms.begin(), FForms.end(), AForm), FForms.end());
  // The active fields are cleared before the event fires, so a handler sees no active form rather
  // than the one being removed.
  if (FActiveCustomForm == AForm) {
    FActiveCustomForm = nullptr;
    FActiveForm = nullptr;
    FActiveControl = nullptr;
    if (OnActiveFormChange) OnActiveFormChange(this);
  }
  if (FFocusedForm == AForm) FFocusedForm = nullptr;
}

TForm* TScreen::Forms(Integer Index) const {
  if (Index < 0 || Index >= FormCount())
    throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  return FForms[static_cast<std::size_t>(Index)];
}

TCustomForm* TScreen::CustomForms(Integer Index) const {
  if (Index < 0 || Index >= CustomFormCount())
    throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  return FCustomForms[static_cast<std::size_t>(Index)];
}

// Moves the form to the front of FCustomForms only; FForms keeps its order, so Forms(0) need not
// be the active form. Both active fields are stored before either event fires, so a handler for
// one change already sees the other.
void TScreen::SetActiveState(TCustomForm* Form, TWinControl* Control) {
  bool formChanged = FActiveCustomForm != Form;
  FActiveCustomForm = Form;
  FActiveForm = dynamic_cast<TForm*>(Form);
  // The active form leads the list of forms.
  FCustomForms.erase(std::remove(FCustomForms.begin(), FCustomForms.end(), Form), FCustomForms.end());
  FCustomForms.insert(FCustomForms.begin(), Form);
  bool controlChanged = FActiveControl != Control;
  FActiveControl = Control;
  if (formChanged && OnActiveFormChange) OnActiveFormChange(this);
  if (controlChanged && OnActiveControlChange) OnActiveControlChange(this);
}

void TScreen::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  if (Value != crDefault) {
    ::SetCursor(Cursors(Value));
  } else {
    POINT p{};
    GetCursorPos(&p);
    SetCursorPos(p.x, p.y); // lets the window under the pointer choose again
  }
}

// A handle registered through SetCursors wins over the system cursor for the same id. A null entry
// counts as not registered, and an id that matches no case gives the arrow. The handles from
// LoadCursorW are shared system cursors and must not be destroyed.
HCURSOR TScreen::Cursors(Integer Index) {
  auto it = FCursors.find(Index);
  if (it != FCursors.end() && it->second) return it->second;
  LPCWSTR id = IDC_ARROW;
  switch (Index) {
  case crNone:
    return nullptr;
  case crCross:
    id = IDC_CROSS;
    break;
  case crIBeam:
    id = IDC_IBEAM;
    break;
  case crSizeNESW:
    id = IDC_SIZENESW;
    break;
  case crSizeNS:
  case crVSplit:
    id = IDC_SIZENS;
    break;
  case crSizeNWSE:
    id = IDC_SIZENWSE;
    break;
  case crSizeWE:
  case crHSplit:
    id = IDC_SIZEWE;
    break;
  case crUpArrow:
    id = IDC_UPARROW;
    break;
  case crHourGlass:
  case crSQLWait:
    id = IDC_WAIT;
    break;
  case crNo:
  case crNoDrop:
    id = IDC_NO;
    break;
  case crAppStart:
    id = IDC_APPSTARTING;
    break;
  case crHelp:
    id = IDC_HELP;
    break;
  case crHandPoint:
    id = IDC_HAND;
    break;
  case crSizeAll:
    id = IDC_SIZEALL;
    break;
  default:
    break;
  }
  return LoadCursorW(nullptr, id);
}

void TScreen::SetCursors(Integer Index, HCURSOR Handle) {
  // The default id can't be given a handle, so looking it up keeps falling through to the system
  // cursor.
  if (Index == crDefault) return;
  FCursors[Index] = Handle;
}

namespace {
BOOL CollectMonitor(HMONITOR h, HDC, LPRECT, LPARAM lp) {
  reinterpret_cast<std::vector<HMONITOR>*>(lp)->push_back(h);
  return TRUE;
}
} // namespace

// Brings FMonitors in line with the system. While the handles match in number and order the
// existing objects stay, so pointers handed out earlier remain usable. After a difference every
// TMonitor is freed and rebuilt, so callers must not hold a TMonitor pointer across a call that
// may refresh the list.
void TScreen::UpdateMonitors() {
  std::vector<HMONITOR> handles;
  // The enumeration calls back before it returns, so passing the address of a local vector is
  // sound.
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&handles));
  bool same = handles.size() == FMonitors.size();
  for (std::size_t i = 0; same && i < handles.size(); ++i)
    same = FMonitors[i]->FHandle == handles[i];
  if (same) return;
  for (TMonitor* m : FMonitors)
    m->Free();
  FMonitors.clear();
  for (HMONITOR h : handles) {
    auto* m = New<TMonitor>();
    m->FHandle = h;
    // Taken before push_back, so the number equals the object's index in FMonitors.
    m->FMonitorNum = static_cast<Integer>(FMonitors.size());
    FMonitors.push_back(m);
  }
}

Integer TScreen::MonitorCount() {
  UpdateMonitors();
  return static_cast<Integer>(FMonitors.size());
}

TMonitor* TScreen::Monitors(Integer Index) {
  UpdateMonitors();
  if (Index < 0 || Index >= static_cast<Integer>(FMonitors.size()))
    throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  return FMonitors[static_cast<std::size_t>(Index)];
}

TMonitor* TScreen::PrimaryMonitor() {
  UpdateMonitors();
  for (TMonitor* m : FMonitors)
    if (m->Primary()) return m;
  // Falls back to the first monitor when none reports itself primary, and to null when the list is
  // empty.
  return FMonitors.empty() ? nullptr : FMonitors[0];
}

namespace {
DWORD MonitorFlag(TDefaultMonitor Default) {
  // With dmDesktop the system returns a null handle for a place outside all monitors, and the
  // lookups below then return null. Other values fall back to the primary monitor.
  return Default == dmDesktop ? MONITOR_DEFAULTTONULL : MONITOR_DEFAULTTOPRIMARY;
}
} // namespace

TMonitor* TScreen::MonitorFromPoint(const TPoint& Point, TDefaultMonitor Default) {
  HMONITOR h = ::MonitorFromPoint(Point, MonitorFlag(Default));
  // Refreshed before the search, so that a monitor attached since the last call has an object to
  // match.
  UpdateMonitors();
  for (TMonitor* m : FMonitors)
    if (m->FHandle == h) return m;
  return nullptr;
}

TMonitor* TScreen::MonitorFromRect(const TRect& Rect, TDefaultMonitor Default) {
  RECT r = Rect;
  HMONITOR h = ::MonitorFromRect(&r, MonitorFlag(Default));
  UpdateMonitors();
  for (TMonitor* m : FMonitors)
    if (m->FHandle == h) return m;
  return nullptr;
}

TMonitor* TScreen::MonitorFromWindow(HWND Handle, TDefaultMonitor Default) {
  HMONITOR h = ::MonitorFromWindow(Handle, MonitorFlag(Default));
  UpdateMonitors();
  for (TMonitor* m : FMonitors)
    if (m->FHandle == h) return m;
  return nullptr;
}

// SPI_GETWORKAREA covers the primary monitor only; TMonitor::WorkareaRect gives the area of a
// particular one.
TRect TScreen::WorkAreaRect() {
  RECT r{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

// Joins the bounds of the monitors into one rectangle, whose origin can be negative. Monitors at
// (-1920, 0, 0, 1080) and (0, 0, 2560, 1440) give (-1920, 0, 2560, 1440).
TRect TScreen::DesktopRect() {
  UpdateMonitors();
  TRect r;
  bool first = true;
  for (TMonitor* m : FMonitors) {
    TRect b = m->BoundsRect();
    if (first) {
      r = b;
      first = false;
    } else {
      r = TRect(std::min(r.Left, b.Left), std::min(r.Top, b.Top), std::max(r.Right, b.Right),
                std::max(r.Bottom, b.Bottom));
    }
  }
  return r;
}

// SM_CXSCREEN, like SM_CYSCREEN below, measures the primary monitor; DesktopRect spans them all.
Integer TScreen::Width() {
  return GetSystemMetrics(SM_CXSCREEN);
}

Integer TScreen::Height() {
  return GetSystemMetrics(SM_CYSCREEN);
}

Integer TScreen::PixelsPerInch() {
  HDC dc = GetDC(nullptr);
  Integer dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  // Falls back to 96, the Windows default, so callers can divide by the result.
  return dpi > 0 ? dpi : 96;
}

void TScreen::LoadFonts() {
  // FMenuFont doubles as the mark that the fonts are loaded, so the system is asked once, on the
  // first use of one of the getters below.
  if (FMenuFont) return;
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof ncm;
  bool ok = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
  auto make = [&](const LOGFONTW& lf) {
    TFont* f = New<TFont>();
    // If the metrics could not be read, the font keeps the state it was constructed with, and the
    // getter still returns an object.
    if (ok) f->SetHandle(CreateFontIndirectW(&lf));
    return f;
  };
  FMenuFont = make(ncm.lfMenuFont);
  FHintFont = make(ncm.lfStatusFont);
  // A LOGFONTW carries no colour, so the hint text colour is set separately.
  FHintFont->SetColor(clInfoText);
  FMessageFont = make(ncm.lfMessageFont);
  FCaptionFont = make(ncm.lfCaptionFont);
  LOGFONTW icon{};
  // The icon title font is not part of the non-client metrics and needs its own query; the message
  // font stands in if that fails.
  if (SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof icon, &icon, 0)) {
    FIconFont = New<TFont>();
    FIconFont->SetHandle(CreateFontIndirectW(&icon));
  } else {
    FIconFont = make(ncm.lfMessageFont);
  }
}

// The screen keeps ownership of the fonts returned here and by the getters below, and frees them
// in Destroy.
TFont* TScreen::MenuFont() {
  LoadFonts();
  return FMenuFont;
}
TFont* TScreen::IconFont() {
  LoadFonts();
  return FIconFont;
}
TFont* TScreen::HintFont() {
  LoadFonts();
  return FHintFont;
}
TFont* TScreen::MessageFont() {
  LoadFonts();
  return FMessageFont;
}
TFont* TScreen::CaptionFont() {
  LoadFonts();
  return FCaptionFont;
}
