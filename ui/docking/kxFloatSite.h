// Floating: the invisible site that holds a floating dock control and the tool window that holds the site
// and turns drags of its caption into docking drags.
#pragma once

#include "platform/forms/Forms.h"
#include "ui/docking/kxDockControl.h"

class TkxFloatForm;

using TkxSetFloatFormCaptionEvent = std::function<void(TkxCustomDockControl* Sender, TCustomForm* AForm)>;

// The site and its form point at each other, through FFloatForm here and FDockSite in
// TkxFloatForm. Both are plain pointers, so whichever object goes first has to get the other's
// pointer cleared; FloatFormDestroyed does it when that is the form.
class TkxFloatDockSite : public TkxCustomDockSite {
  KX_CLASS(TkxFloatDockSite, TkxCustomDockSite)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  String DeletionRefusal() override;
  bool CanDestroy() override;
  bool CanDock() override { return true; }
  bool HasParent() const override { return false; }

  virtual TClass GetFloatFormClass();
  virtual void CreateFloatForm();
  virtual void DestroyFloatForm();
  virtual void UpdateFloatPosition();
  void ShowFloatForm();
  void HideFloatForm();
  // Inside the work area of the monitor at the point: left and top are kept on screen last.
  void SetFloatFormPosition(Integer ALeft, Integer ATop);
  void SetFloatFormSize(Integer AWidth, Integer AHeight);
  TkxCustomDockControl* GetDockPanel();
  TkxCustomDockControl* Child();

  // Refuses every control and every docking type, while CanDock still answers true: the site may
  // itself be docked, but this query does not let it act as a host.
  bool CanDockHost(TkxCustomDockControl*, TkxDockingType) override { return false; }
  void CheckDockClientsRules() override {}
  bool CanUndock(TkxCustomDockControl* AControl) override;
  void StartDocking(const TPoint& pt) override;
  void Activate() override;
  void DoClose() override;
  void RestoreDockPosition(const TPoint& pt) override;
  void AdjustControlBounds(TkxCustomDockControl* AControl) override;
  void UpdateControlOriginalSize(TkxCustomDockControl* AControl) override;
  void ChildVisibilityChanged(TkxCustomDockControl* AChild) override;
  void CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) override;
  void DestroyLayout(TkxCustomDockControl* AControl) override;
  void UpdateCaption() override;
  void UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) override;
  void SetParent(TWinControl* AParent) override;

  TCustomForm* FloatForm() const { return FFloatForm; }
  Integer FloatLeft();
  void SetFloatLeft(Integer Value);
  Integer FloatTop();
  void SetFloatTop(Integer Value);
  Integer FloatWidth();
  void SetFloatWidth(Integer Value);
  Integer FloatHeight();
  void SetFloatHeight(Integer Value);
  // Empty until a handler is assigned. Calling an empty std::function throws
  // std::bad_function_call, so test it before the call.
  TkxSetFloatFormCaptionEvent OnSetFloatFormCaption;

  // The form detaches itself when it is freed first.
  void FloatFormDestroyed() { FFloatForm = nullptr; }

 protected:
  void Loaded() override;

 private:
  TCustomForm* FFloatForm = nullptr;
  Integer FFloatLeft = 0;
  Integer FFloatTop = 0;
  Integer FFloatWidth = 0;
  Integer FFloatHeight = 0;
};

class TkxFloatForm : public TCustomForm {
  KX_CLASS(TkxFloatForm, TCustomForm)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  void InsertDockSite(TkxFloatDockSite* ADockSite);
  void RemoveDockSite();
  void BringToFront(bool ATopMost);
  void ShowWindow();
  void HideWindow();

  TkxFloatDockSite* DockSite() const { return FDockSite; }
  TCustomForm* ParentForm();
  bool OnTopMost() const { return FOnTopMost; }
  bool CaptionIsDown() const { return FCaptionIsDown; }
  // The client size applied when the window is made; -1 when none.
  Integer PendingClientWidth() const { return FClientWidth; }
  Integer PendingClientHeight() const { return FClientHeight; }
  // Records the two numbers and resizes nothing. To withdraw a request pass -1 for both, the value
  // the fields start with.
  void SetPendingClientSize(Integer AWidth, Integer AHeight) {
    FClientWidth = AWidth;
    FClientHeight = AHeight;
  }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;

  // A caption drag meets both families of mouse messages: the press arrives as a non-client
  // message, but once a window holds the mouse capture Windows sends it the moves and the release
  // as client messages.
  void WMNCLButtonDown(TMessage& Message);
  void WMNCMouseMove(TMessage& Message);
  void WMNCLButtonUp(TMessage& Message);
  // Windows sends this in place of the second WM_NCLBUTTONDOWN, so a double click on the caption
  // reaches WMNCLButtonDown once.
  void WMNCLButtonDblClk(TMessage& Message);
  void WMMouseMove(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  // Windows also sends this when the window releases the capture itself, so the handler can be
  // entered in the middle of the form's own release.
  void WMCaptureChanged(TMessage& Message);
  void WMClose(TMessage& Message);
  void WMMove(TMessage& Message);
  void WMSize(TMessage& Message);
  void WMMouseActivate(TMessage& Message);
  // Comes before the window moves or resizes, while the proposed position can still be altered;
  // WMMove and WMSize are told afterwards.
  void WMWindowPosChanging(TMessage& Message);

 private:
  void StartCaptionDrag(const TPoint& P);

  bool FCanDesigning = false;
  bool FCaptionIsDown = false;
  TPoint FCaptionPoint;
  Integer FClientHeight = -1;
  Integer FClientWidth = -1;
  TkxFloatDockSite* FDockSite = nullptr;
  bool FOnTopMost = false;
};
