// The container control and its view info.
#include "ui/editors/gxContainer.h"

const char16_t* const gxContainerStyleValueNameA[10] = {
    u"BorderColor", u"BorderStyle", u"Color",     u"Edges",     u"Font",
    u"HotTrack",    u"Shadow",      u"TextColor", u"TextStyle", u"TransparentBorder"};
TgxStyleController* gxContainerDefaultStyleController = nullptr;

TShiftState gxContainerLastMouseShift() {
  return {};
}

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
}
void TgxContainer::Destroy() {
  Inherited::Destroy();
}
void TgxContainerViewInfo::DrawBorder(TgxCanvas*, const TRect&) {}
TgxContainerBorderStyle TgxContainerViewInfo::GetContainerBorderStyle() {
  return {};
}
void TgxContainerViewInfo::InternalPaint(TgxCanvas*) {}
void TgxContainerViewInfo::SetBackgroundColor(TColor) {}
void TgxContainerViewInfo::Create() {}
void TgxContainerViewInfo::Assign(TObject*) {}
TgxRegion* TgxContainerViewInfo::GetUpdateRegion(TgxContainerViewInfo*) {
  return nullptr;
}
void TgxContainerViewInfo::Offset(Integer, Integer) {}
void TgxContainerViewInfo::Paint(TgxCanvas*) {}
void TgxContainerViewInfo::UpdateStyle(TgxContainerStyle*) {}
void TgxContainerViewInfo::DrawNativeBackground(TgxCanvas*) {}
void TgxContainerViewInfo::DrawClassicBackground(TgxCanvas*) {}
void TgxContainer::MouseTrackingCallerMouseLeave() {}
bool TgxContainer::UseInnerControlScrollBarParameters() {
  return false;
}
void TgxContainer::AdjustInnerControl() {}
void TgxContainer::AdjustScrollBarPosition(IgxControlScrollBar*) {}
void TgxContainer::CalculateViewInfo(const TPoint&, bool) {}
bool TgxContainer::CanContainerHandleTabs() {
  return false;
}
bool TgxContainer::CanHaveTransparentBorder() {
  return false;
}
bool TgxContainer::CanRefreshContainer() {
  return false;
}
bool TgxContainer::CanShowPopupMenu(const TPoint&) {
  return false;
}
void TgxContainer::ContainerStyleChanged(TObject*) {}
HRGN TgxContainer::CreateWindowRegion() {
  return nullptr;
}
void TgxContainer::DataChange() {}
void TgxContainer::DataSetChange() {}
bool TgxContainer::DefaultParentColor() {
  return false;
}
bool TgxContainer::DoInnerControlDefaultHandler(TMessage&) {
  return false;
}
void TgxContainer::DoProcessEventsOnViewInfoChanging() {}
bool TgxContainer::DoRefreshContainer(const TPoint&, TgxMouseButton, TShiftState, bool) {
  return false;
}
void TgxContainer::EndMouseTracking() {}
TgxContainerStyle* TgxContainer::GetActiveStyle() {
  return nullptr;
}
TColor TgxContainer::GetBackgroundColor() {
  return clDefault;
}
TColor TgxContainer::GetBorderColor() {
  return clDefault;
}
void TgxContainer::GetBorderExtent(TRect&) {}
TgxEditStateColorKind TgxContainer::GetEditStateColorKind() {
  return {};
}
void TgxContainer::GetShadowBounds(TRect&) {}
void TgxContainer::GetShadowBoundsExtent(TRect&) {}
TClass TgxContainer::GetStyleClass() {
  return nullptr;
}
TClass TgxContainer::GetStylesClass() {
  return nullptr;
}
TClass TgxContainer::GetViewInfoClass() {
  return nullptr;
}
void TgxContainer::GetWindowRegionAddon(TRect&) {}
bool TgxContainer::HasShadow() {
  return false;
}
TgxContainerStyle* TgxContainer::InternalGetActiveStyle() {
  return nullptr;
}
TgxContainerStyleValues TgxContainer::InternalGetNotPublishedStyleValues() {
  return {};
}
TColor TgxContainer::GetBorderColorByPainter(bool) {
  return clDefault;
}
void TgxContainer::GetColorSettingsByPainter(TColor&, TColor&) {}
TColor TgxContainer::GetDefaultBackgroundColorByPainter() {
  return clDefault;
}
TColor TgxContainer::GetDefaultTextColorByPainter() {
  return clDefault;
}
bool TgxContainer::HandleInnerContolGestures() {
  return false;
}
bool TgxContainer::IsAdjustingScrollBarPositionNeeded(const SCROLLBARINFO&) {
  return false;
}
bool TgxContainer::IsContainerFocused() {
  return false;
}
bool TgxContainer::IsContainerClass() {
  return false;
}
bool TgxContainer::IsMouseTracking() {
  return false;
}
bool TgxContainer::IsNativeStyle() {
  return false;
}
bool TgxContainer::IsReadOnly() {
  return false;
}
void TgxContainer::DoSetSize() {}
void TgxContainer::SetVisibleBoundsClipRect() {}
void TgxContainer::UpdateData() {}
void TgxContainer::UpdateWindowRegion() {}
TkxThemedObjectType TgxContainer::GetBackgroundThemedObjectType() {
  return {};
}
Integer TgxContainer::GetBackgroundNativePart() {
  return 0;
}
Integer TgxContainer::GetBackgroundNativeState() {
  return 0;
}
void TgxContainer::GetScrollBarBounds(const TRect&, TRect&) {}
bool TgxContainer::GetScrollBarEnabled(IgxControlScrollBar*, const SCROLLBARINFO&) {
  return false;
}
bool TgxContainer::GetScrollBarInfo(SCROLLBARINFO&, TScrollBarKind) {
  return false;
}
void TgxContainer::SafeSelectionFocusInnerControl() {}
void TgxContainer::SetDragKind(TDragKind) {}
void TgxContainer::SetScrollBarVisible(IgxControlScrollBar*, bool) {}
void TgxContainer::ClearSavedChildControlRegions() {}
void TgxContainer::GetVisibleBounds(TRect&) {}
bool TgxContainer::HasPopupWindow() {
  return false;
}
bool TgxContainer::InnerControlMenuHandler(TMessage&) {
  return false;
}
bool TgxContainer::IsInplace() {
  return false;
}
void TgxContainer::SetScrollBarsParameters(bool) {}
void TgxContainer::ShortRefreshContainer(bool) {}
bool TgxContainer::RefreshContainer(const TPoint&, TgxMouseButton, TShiftState, bool) {
  return false;
}
void TgxContainer::SetSize() {}
void TgxContainer::CheckIsViewInfoCalculated() {}
bool TgxContainer::IsStyleAssigned(TgxContainerStyleValue) {
  return false;
}
bool TgxContainer::IsStylePropertyPublished(const String&, bool) {
  return false;
}
void TgxContainer::LockAlignControls(bool) {}
void TgxContainer::LockPopupMenu(bool) {}
HWND TgxContainer::GetScrollBarHandle(TScrollBarKind) {
  return nullptr;
}
TFont* TgxContainer::GetVisibleFont() {
  return nullptr;
}
bool TgxContainer::InnerControlDefaultHandler(TMessage&) {
  return false;
}
void TgxContainer::ProcessEventsOnViewInfoChanging() {}
TgxContainerStyle* TgxContainer::Style() const {
  return nullptr;
}
void TgxContainer::SetStyle(TgxContainerStyle*) {}
TgxContainerStyle* TgxContainer::StyleDisabled() const {
  return nullptr;
}
void TgxContainer::SetStyleDisabled(TgxContainerStyle*) {}
TgxContainerStyle* TgxContainer::StyleFocused() const {
  return nullptr;
}
void TgxContainer::SetStyleFocused(TgxContainerStyle*) {}
TgxContainerStyle* TgxContainer::StyleHot() const {
  return nullptr;
}
void TgxContainer::SetStyleHot(TgxContainerStyle*) {}
void TgxContainer::SetInnerControl(TWinControl*) {}
TWinControl* TgxContainer::ActiveControl() {
  return nullptr;
}
void TgxContainer::SetDragMode(TDragMode) {}
TgxStyleController* TgxContainer::FakeStyleController() const {
  return nullptr;
}
bool TgxContainer::Focused() {
  return false;
}
void TgxContainer::SetFocus() {}
void TgxContainer::GetTabOrderList(TList*) {}
void TgxContainer::Invalidate() {}
void TgxContainer::Update() {}
bool TgxContainer::IsGestureTarget(HWND) {
  return false;
}
TgxLookAndFeel* TgxContainer::GetLookAndFeelValue() {
  return nullptr;
}
void TgxContainer::UpdateScrollBars() {}
void TgxContainer::TranslationChanged() {}
void TgxContainer::DragCanceled() {}
void TgxContainer::AdjustClientRect(TRect&) {}
TRect TgxContainer::GetClientBounds() {
  return {};
}
void TgxContainer::AlignControls(TControl*, TRect&) {}
bool TgxContainer::CanFocusOnClick() {
  return false;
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
void TgxContainer::FocusChanged() {}
void TgxContainer::CreateHandle() {}
void TgxContainer::CreateParams(TCreateParams&) {}
void TgxContainer::CreateWindowHandle(const TCreateParams&) {}
void TgxContainer::DestroyWnd() {}
void TgxContainer::Loaded() {}
void TgxContainer::Notification(TComponent*, TOperation) {}
void TgxContainer::Paint() {}
void TgxContainer::ChangeScale(Integer, Integer) {}
void TgxContainer::ColorChanged() {}
void TgxContainer::CursorChanged() {}
void TgxContainer::DoContextPopup(TPoint, bool&) {}
void TgxContainer::KeyDown(Word&, TShiftState) {}
bool TgxContainer::MayFocus() {
  return false;
}
void TgxContainer::MouseDown(TMouseButton, TShiftState, Integer, Integer) {}
void TgxContainer::MouseMove(TShiftState, Integer, Integer) {}
void TgxContainer::MouseUp(TMouseButton, TShiftState, Integer, Integer) {}
void TgxContainer::MouseEnter(TControl*) {}
void TgxContainer::MouseLeave(TControl*) {}
void TgxContainer::WndProc(TMessage&) {}
void TgxContainer::EnabledChanged() {}
bool TgxContainer::IsInnerControlBoundsChanged(TControl*, const TgxContainerInnerControlBounds&) {
  return false;
}
void TgxContainer::InvalidateFrame() {}
void TgxContainer::WMKillFocus(TMessage&) {}
void TgxContainer::WMSetFocus(TMessage&) {}
void TgxContainer::WMSetCursor(TMessage&) {}
void TgxContainer::WMWindowPosChanging(TMessage&) {}
void TgxContainer::WMWindowPosChanged(TMessage&) {}
void TgxContainer::CMFontChanged(TMessage&) {}
void TgxContainer::CMParentColorChanged(TMessage&) {}
void TgxContainer::CMParentFontChanged(TMessage&) {}
void TgxContainer::CMEnabledChanged(TMessage&) {}
void TgxContainer::CMCtl3DChanged(TMessage&) {}
void TgxContainer::CMSysColorChange(TMessage&) {}
void TgxContainer::GXMShortRefresh(TMessage&) {}
void TgxContainer::GXMUpdateScrollBars(TMessage&) {}
void TgxContainer::GXMUpdateWindowRegion(TMessage&) {}
TgxContainerState TgxContainer::CalculateContainerState(const TPoint&, bool) {
  return {};
}
