#include "ui/editors/kxIncrementalFiltering.h"

#include "ui/editors/gxEditConsts.h"
#include "ui/foundation/gxDrawTextUtils.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"

// ---------------------------------------------------------------------------------------------------
// TkxCustomIncrementalFilteringPopupWindowViewInfo

void TkxCustomIncrementalFilteringPopupWindowViewInfo::DrawSearchInfoPanel(TgxCanvas* ACanvas) {
  if (!Painter || SearchInfoPanelBounds.IsEmpty()) return;
  Painter->DrawWindowContent(ACanvas, SearchInfoPanelBounds);
  const Integer AOffset = GetSearchInfoPanelTextOffset();
  TRect R = SearchInfoPanelBounds;
  R.Left += AOffset;
  R.Right -= AOffset;
  ACanvas->SaveClipRegion();
  ACanvas->IntersectClipRect(SearchInfoPanelBounds);
  gxTextOut(ACanvas->Canvas(), GetSearchInfoPanelText(), R, GetSearchInfoPanelTextDrawFlags(), Font, 0, 0, 0,
            Painter->GetWindowContentTextColor());
  ACanvas->RestoreClipRegion();
}

Integer TkxCustomIncrementalFilteringPopupWindowViewInfo::GetSearchInfoPanelDefaultHeight() {
  return gxTextHeight(Font) + 8;
}

Integer TkxCustomIncrementalFilteringPopupWindowViewInfo::GetSearchInfoPanelHeight() {
  return SearchInfoPanelHeight != 0 ? SearchInfoPanelHeight : GetSearchInfoPanelDefaultHeight();
}

String TkxCustomIncrementalFilteringPopupWindowViewInfo::GetSearchInfoPanelText() {
  return gxGetResourceString(&gxSNoMatchesFound);
}

Cardinal TkxCustomIncrementalFilteringPopupWindowViewInfo::GetSearchInfoPanelTextDrawFlags() {
  return gxTO_CENTER_VERTICALLY | gxTO_SINGLELINE;
}

Integer TkxCustomIncrementalFilteringPopupWindowViewInfo::GetSearchInfoPanelTextOffset() {
  return 4;
}

Integer TkxCustomIncrementalFilteringPopupWindowViewInfo::GetSearchInfoPanelWidth() {
  return gxTextWidth(Font, GetSearchInfoPanelText()) + 2 * GetSearchInfoPanelTextOffset();
}

// ---------------------------------------------------------------------------------------------------
// TkxCustomIncrementalFilteringPopupWindow

TClass TkxCustomIncrementalFilteringPopupWindow::GetViewInfoClass() {
  return TkxCustomIncrementalFilteringPopupWindowViewInfo::StaticClass();
}

TkxCustomIncrementalFilteringPopupWindowViewInfo*
TkxCustomIncrementalFilteringPopupWindow::GetViewInfo() const {
  return static_cast<TkxCustomIncrementalFilteringPopupWindowViewInfo*>(TgxCustomPopupWindow::ViewInfo());
}

void TkxCustomIncrementalFilteringPopupWindow::SetShowSearchInfoPanel(bool Value) {
  FShowSearchInfoPanel = Value;
  GetViewInfo()->ShowSearchInfoPanel = Value;
}
