/*
 * Gives a drop-down a text editor for typing a filter and a panel that tells the user nothing
 * matches. The helper makes the editor on first request and routes its change, key and wheel
 * events to its own virtual handlers, where derived classes decide how to filter. The popup window
 * names the class of its view info, which measures the panel and paints it with the container's
 * painter and font. The two halves share no state: the panel's flag and bounds are set from
 * outside.
 */
#include "ui/editors/kxIncrementalFiltering.h"

#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/editors/gxTextEdit.h"
#include "ui/foundation/gxDrawTextUtils.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"

// ---------------------------------------------------------------------------------------------------
// TkxCustomIncrementalFilteringHelper

void TkxCustomIncrementalFilteringHelper::Destroy() {
  // The editor's events hold a pointer to this helper, so the editor has to go before the helper
  // does.
  DestroySearchEdit();
  Inherited::Destroy();
}

TgxCustomTextEdit* TkxCustomIncrementalFilteringHelper::SearchEdit() {
  // Creation and wiring are separate virtual steps, and InitSearchEdit relies on FSearchEdit being
  // set by then. After DestroySearchEdit the next call makes a fresh editor.
  if (!FSearchEdit) {
    CreateSearchEdit();
    InitSearchEdit();
  }
  return FSearchEdit;
}

void TkxCustomIncrementalFilteringHelper::CreateSearchEdit() {
  FSearchEdit = New<TgxTextEdit>(static_cast<TComponent*>(nullptr));
}

void TkxCustomIncrementalFilteringHelper::DestroySearchEdit() {
  FreeAndNil(FSearchEdit);
}

void TkxCustomIncrementalFilteringHelper::InitSearchEdit() {
  TgxCustomTextEditProperties* AProperties = FSearchEdit->Properties();
  AProperties->OnChange = [this](TObject* Sender) { SearchEditValueChanged(Sender); };
  FSearchEdit->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
    SearchEditKeyDown(Sender, Key, Shift);
  };
  FSearchEdit->OnKeyPress = [this](TObject* Sender, Char& Key) { SearchEditKeyPress(Sender, Key); };
  FSearchEdit->OnMouseWheel = [this](TObject* Sender, TShiftState Shift, Integer WheelDelta, TPoint MousePos,
                                     bool& Handled) {
    SearchEditMouseWheel(Sender, Shift, WheelDelta, MousePos, Handled);
  };
  // The search glyph needs a button to sit on.
  if (AProperties->Buttons()->Count() == 0) AProperties->Buttons()->Add();
  AProperties->Buttons()->Items(0)->SetKind(bkGlyph);
  TgxCustomTextEdit* AEdit = FSearchEdit;
  FSearchEdit->ViewInfo()->OnDrawButton = [this, AEdit](TgxEditButtonViewInfo* AButtonViewInfo,
                                                        TgxCanvas* ACanvas, bool& AHandled) {
    DrawSearchEditButton(AEdit->ViewInfo(), ACanvas, AButtonViewInfo, AHandled);
  };
}

void TkxCustomIncrementalFilteringHelper::DrawSearchEditButton(TgxCustomEditViewInfo* /*AViewInfo*/,
                                                               TgxCanvas* ACanvas,
                                                               TgxEditButtonViewInfo* AButtonViewInfo,
                                                               bool& AHandled) {
  // Set even without a canvas or painter, so the button's standard drawing does not step in.
  AHandled = true;
  if (!ACanvas) return;
  if (TgxCustomLookAndFeelPainter* APainter = GetLookAndFeelPainter())
    APainter->DrawSearchEditButtonGlyph(ACanvas, AButtonViewInfo->Bounds, gxbsNormal);
}

String TkxCustomIncrementalFilteringHelper::GetSearchText() {
  // Asking for the text does not create the editor; with none made yet the filter is simply empty.
  return FSearchEdit ? FSearchEdit->Text() : String();
}

// ---------------------------------------------------------------------------------------------------
// TkxCustomIncrementalFilteringPopupWindowViewInfo

void TkxCustomIncrementalFilteringPopupWindowViewInfo::DrawSearchInfoPanel(TgxCanvas* ACanvas) {
  // ShowSearchInfoPanel is not tested here, so the caller decides whether to draw; empty bounds or
  // no painter draw nothing.
  if (!Painter || SearchInfoPanelBounds.IsEmpty()) return;
  Painter->DrawWindowContent(ACanvas, SearchInfoPanelBounds);
  const Integer AOffset = GetSearchInfoPanelTextOffset();
  TRect R = SearchInfoPanelBounds;
  R.Left += AOffset;
  R.Right -= AOffset;
  ACanvas->SaveClipRegion();
  // The clip keeps a text wider than the panel from running over the rest of the popup.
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
  // A text 120 pixels wide needs 120 + 2 * 4 = 128, which leaves room for the inset
  // DrawSearchInfoPanel takes from each side.
  return gxTextWidth(Font, GetSearchInfoPanelText()) + 2 * GetSearchInfoPanelTextOffset();
}

// ---------------------------------------------------------------------------------------------------
// TkxCustomIncrementalFilteringPopupWindow

TClass TkxCustomIncrementalFilteringPopupWindow::GetViewInfoClass() {
  // GetViewInfo casts to this class unchecked, so a derived window has to return this class or a
  // descendant of it.
  return TkxCustomIncrementalFilteringPopupWindowViewInfo::StaticClass();
}

TkxCustomIncrementalFilteringPopupWindowViewInfo*
TkxCustomIncrementalFilteringPopupWindow::GetViewInfo() const {
  return static_cast<TkxCustomIncrementalFilteringPopupWindowViewInfo*>(TgxCustomPopupWindow::ViewInfo());
}

void TkxCustomIncrementalFilteringPopupWindow::SetShowSearchInfoPanel(bool Value) {
  FShowSearchInfoPanel = Value;
  // The view info has its own copy of the flag; setting one without the other would let window and
  // picture disagree. No repaint is asked for here.
  GetViewInfo()->ShowSearchInfoPanel = Value;
}
