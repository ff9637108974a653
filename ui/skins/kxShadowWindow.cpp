/*
 * Drives a popup that shows a shadow behind its owner window along one of two paths, chosen by
 * FTransparent. When it is on, the window is layered and Refresh hands the stretched mask to the
 * system through UpdateLayer; when it is off, Refresh invalidates and Paint fills the client area
 * with one colour. CreateParams reads the same flag, so changing it means recreating an existing
 * handle. Hide destroys the handle and Show asks for a new one, so the styles are worked out again
 * at the next showing.
 */
#include "ui/skins/kxShadowWindow.h"

#include "platform/forms/Messages.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsMisc.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/skins/kxSkinsCore.h"

namespace {

const char16_t* const kShadowMaskResName = u"KXSHADOWMASK";
const char16_t* const kShadowMaskResType = u"PNG";
constexpr Integer kShadowMaskMargin = 5;

} // namespace

KX_BEGIN_MESSAGE_MAP(TkxCustomShadowWindow)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(WM_NCHITTEST, WMNCHitTest)
KX_MESSAGE(WM_PAINT, WMPaint)
KX_END_MESSAGE_MAP(TkxCustomShadowWindow)

void TkxCustomShadowWindow::Create(TWinControl* AOwnerWindow) {
  Inherited::Create(nullptr);
  FOwnerWindow = AOwnerWindow;
  FShadowMask = New<TkxSkinImage>(nullptr);
  FShadowMask->LoadFromResource(HInstance, kShadowMaskResName, kShadowMaskResType);
  FShadowMask->Margins()->SetAll(kShadowMaskMargin);
  FShadowColor = 0;
  SetTransparent(true);
  TControlStyle AStyle = ControlStyle();
  AStyle.Include(csOverrideStylePaint);
  SetControlStyle(AStyle);
  SetEnabled(false);
}

void TkxCustomShadowWindow::Destroy() {
  Inherited::Destroy();
  FreeAndNil(FShadowMask);
}

void TkxCustomShadowWindow::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  Params.Style = WS_POPUP;
  Params.WndParent = FOwnerWindow && FOwnerWindow->HandleAllocated() ? FOwnerWindow->Handle() : nullptr;
  Params.WindowClass.style = 0;
  Params.ExStyle = FTransparent ? WS_EX_LAYERED : 0;
  // A topmost window stands above all ordinary ones, so the shadow can sit directly behind a
  // topmost owner only if it is topmost too.
  if (Params.WndParent &&
      (static_cast<DWORD>(GetWindowLongPtrW(Params.WndParent, GWL_EXSTYLE)) & WS_EX_TOPMOST) != 0)
    Params.ExStyle |= WS_EX_TOPMOST;
  // Style was overwritten above, so the disabled bit is added again here; Create has switched the
  // control off.
  if (!Enabled()) Params.Style |= WS_DISABLED;
}

void TkxCustomShadowWindow::DrawShadowImage(TgxCanvas* ACanvas) {
  FShadowMask->Draw(ACanvas->Handle(), ClientRect(), 0, esNormal);
}

void TkxCustomShadowWindow::Show() {
  // The window must be visible before Refresh, since UpdateLayer returns at once for a hidden one.
  kxSetZOrder(Handle(), FOwnerWindow ? FOwnerWindow->Handle() : nullptr, false, SWP_SHOWWINDOW);
  Refresh();
}

void TkxCustomShadowWindow::Hide() {
  if (!HandleAllocated()) return;
  ShowWindow(Handle(), SW_HIDE);
  DestroyHandle();
}

void TkxCustomShadowWindow::Refresh() {
  if (FTransparent)
    UpdateLayer();
  else
    Invalidate();
}

void TkxCustomShadowWindow::Resize() {
  Inherited::Resize();
  Refresh();
}

bool TkxCustomShadowWindow::GetVisible() {
  return HandleAllocated() && IsWindowVisible(Handle());
}

void TkxCustomShadowWindow::SetTransparent(bool AValue) {
  // Compared after being limited to what the system allows, so asking for transparency where it is
  // unavailable leaves an opaque window as it is.
  const bool AEffective = AValue && kxCanUseTransparentShadows();
  if (AEffective == FTransparent) return;
  FTransparent = AEffective;
  if (HandleAllocated()) RecreateWnd();
}

void TkxCustomShadowWindow::Paint() {
  Canvas()->Brush()->SetColor(cl3DDkShadow);
  Canvas()->FillRect(ClientRect());
}

void TkxCustomShadowWindow::UpdateLayer() {
  if (!GetVisible()) return;
  TkxUpdateLayeredWindowProc AUpdateLayeredWindow = kxUpdateLayeredWindowProc();
  if (!AUpdateLayeredWindow) return;
  const TRect R = ClientRect();
  TOwned<TgxBitmap32> ABitmap = MakeOwned<TgxBitmap32>(R.Width(), R.Height(), true);
  DrawShadowImage(ABitmap->gxCanvas());
  SIZE ASize{R.Width(), R.Height()};
  POINT ASourcePoint{0, 0};
  // Constant alpha 255 leaves the bitmap's own per-pixel alpha as the only source of transparency.
  BLENDFUNCTION ABlend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AUpdateLayeredWindow(Handle(), nullptr, nullptr, &ASize, ABitmap->gxCanvas()->Handle(), &ASourcePoint, 0,
                       &ABlend, ULW_ALPHA);
}

void TkxCustomShadowWindow::WMEraseBkgnd(TMessage& Message) {
  if (FTransparent)
    InheritedMessage(TkxCustomShadowWindow::StaticClass(), Message);
  else
    Message.Result = 0;
}

// The mouse goes through to the window below.
void TkxCustomShadowWindow::WMNCHitTest(TMessage& Message) {
  InheritedMessage(TkxCustomShadowWindow::StaticClass(), Message);
  Message.Result = HTTRANSPARENT;
}

void TkxCustomShadowWindow::WMPaint(TMessage& Message) {
  // A layered window gets its picture from UpdateLayer, so the default handler only has to settle
  // the paint request and Paint is not involved.
  if (FTransparent) {
    DefaultHandler(Message);
    Message.Result = 0;
  } else
    InheritedMessage(TkxCustomShadowWindow::StaticClass(), Message);
}
