// Incremental filtering in a drop-down: the helper that owns the search edit (a text editor in which
// the user types the filter text) and hands its events to the drop-down, and the popup window that can
// show a panel saying that nothing matches the text typed so far, with its view info. Drop-down
// editors' popups derive from the window; the combo box derives its filtering helper from the helper.
#pragma once

#include "ui/editors/gxContainer.h"
#include "ui/editors/gxContainerPopup.h"

class TgxCustomEditViewInfo;
class TgxCustomTextEdit;
class TgxEditButtonViewInfo;

// ---------------------------------------------------------------------------------------------------
class TkxCustomIncrementalFilteringHelper : public TObject {
  KX_ABSTRACT_CLASS(TkxCustomIncrementalFilteringHelper, TObject)
 public:
  virtual void Create() {}
  void Destroy() override;

  // Made with its events wired the first time it is asked for.
  TgxCustomTextEdit* SearchEdit();
  bool HasSearchEdit() const { return FSearchEdit != nullptr; }
  virtual String GetSearchText();

 protected:
  // A text editor without owner.
  virtual void CreateSearchEdit();
  virtual void DestroySearchEdit();
  // Reports the button drawn; with a canvas, the painter draws its search glyph in the button.
  virtual void DrawSearchEditButton(TgxCustomEditViewInfo* AViewInfo, TgxCanvas* ACanvas,
                                    TgxEditButtonViewInfo* AButtonViewInfo, bool& AHandled);
  virtual TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() = 0;
  // The search edit's change, key and wheel events go to these; its first button shows the search glyph.
  virtual void InitSearchEdit();
  virtual void SearchEditKeyDown(TObject* Sender, Word& Key, TShiftState Shift) = 0;
  virtual void SearchEditKeyPress(TObject* Sender, Char& Key) = 0;
  virtual void SearchEditMouseWheel(TObject* Sender, TShiftState Shift, Integer WheelDelta,
                                    const TPoint& MousePos, bool& Handled) = 0;
  virtual void SearchEditValueChanged(TObject* Sender) = 0;

  TgxCustomTextEdit* FSearchEdit = nullptr;
};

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
