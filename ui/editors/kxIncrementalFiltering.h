// Incremental filtering in a drop-down: the popup window that can show a panel saying that nothing
// matches the text typed so far, with its view info. Drop-down editors' popups derive from it.
#pragma once

#include "ui/editors/gxContainer.h"
#include "ui/editors/gxContainerPopup.h"

// ---------------------------------------------------------------------------------------------------
// The picture of a filtering popup: the container's, plus the "No matches found" panel.
class TkxCustomIncrementalFilteringPopupWindowViewInfo : public TgxContainerViewInfo {
  KX_CLASS(TkxCustomIncrementalFilteringPopupWindowViewInfo, TgxContainerViewInfo)
 public:
  // The panel's background (the window content) and its text, in SearchInfoPanelBounds.
  virtual void DrawSearchInfoPanel(TgxCanvas* ACanvas);
  // The text height of the view info's font + 8.
  virtual Integer GetSearchInfoPanelDefaultHeight();
  // SearchInfoPanelHeight when set, else the default height.
  virtual Integer GetSearchInfoPanelHeight();
  virtual String GetSearchInfoPanelText();
  // gxTextOut flags: one line, centred vertically.
  virtual Cardinal GetSearchInfoPanelTextDrawFlags();
  virtual Integer GetSearchInfoPanelTextOffset();
  // The text width in the view info's font, with the text offset on both sides.
  virtual Integer GetSearchInfoPanelWidth();

  bool ShowSearchInfoPanel = false;
  TRect SearchInfoPanelBounds;
  // 0: the default height.
  Integer SearchInfoPanelHeight = 0;
};

// ---------------------------------------------------------------------------------------------------
class TkxCustomIncrementalFilteringPopupWindow : public TgxCustomPopupWindow {
  KX_CLASS(TkxCustomIncrementalFilteringPopupWindow, TgxCustomPopupWindow)
 public:
  using TgxCustomPopupWindow::Create;
  TClass GetViewInfoClass() override;

  TkxCustomIncrementalFilteringPopupWindowViewInfo* ViewInfo() const { return GetViewInfo(); }
  bool ShowSearchInfoPanel() const { return FShowSearchInfoPanel; }
  // Kept in the window and in its view info.
  void SetShowSearchInfoPanel(bool Value);

 protected:
  TkxCustomIncrementalFilteringPopupWindowViewInfo* GetViewInfo() const;

 private:
  bool FShowSearchInfoPanel = false;
};
