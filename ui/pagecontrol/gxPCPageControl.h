// The page control: a tab control whose tabs switch between child pages (tab sheets). Page i owns tab i;
// the active page fills the page client rectangle, the others are hidden. Switching pages asks for a veto,
// hands the focus over from a control inside the old page, and holds the pages' OnHide and OnShow back
// until both pages are switched.
#pragma once

#include <vector>

#include "platform/runtime/Lists.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCTabControl.h"

// Declares a page control as four cooperating classes. The properties object holds the page list,
// the active page and the queue of waiting events, and the control's own page methods mostly
// forward to it. A tab sheet keeps pointers to its page control and to its tab, so either side can
// be reached from the other. The view info answers the painter's questions about tab and page
// colours. Tab-side actions enter through overrides such as DoCanChange and DoChange, page-side
// ones through SetActivePage.
class TgxPageControl;
class TgxTabSheet;

using TgxPageChangingEvent = std::function<void(TObject* Sender, TgxTabSheet* NewPage, bool& AllowChange)>;

class TgxPageControlProperties : public TgxCustomTabControlProperties {
  KX_CLASS(TgxPageControlProperties, TgxCustomTabControlProperties)
  KX_PUBLISHED(TgxPageControlProperties)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;

  virtual TgxTabSheet* GetActivePage() { return FActivePage; }
  // The list holds untyped pointers and the cast is unchecked, so nothing but a TgxTabSheet may
  // ever be put into FPages.
  virtual TgxTabSheet* GetPage(Integer Index) { return static_cast<TgxTabSheet*>(FPages->Items(Index)); }
  virtual void UpdateActivePage();
  virtual bool CanChangeActivePage(TgxTabSheet* NewPage);
  // The qualified call goes straight to the base class. A plain DoChange() would be dispatched to
  // this class's own override instead.
  virtual void DoPageChange() { TgxCustomTabControlProperties::DoChange(); }
  virtual void DoPageChanging(TgxTabSheet* NewPage, bool& AllowChange);

  bool CanCloseButtonShow(TgxTab* ATab) override;
  bool TabIndexTabMustBeVisible() override { return true; }
  void MoveTab(Integer ACurrentIndex, Integer ANewIndex) override;

  void SetActivePage(TgxTabSheet* Value);
  void ChangeActivePage(TgxTabSheet* Value);
  Integer GetPageCount() const { return FPages->Count(); }
  TgxPageControl* GetControl() const;
  void InsertPage(TgxTabSheet* ASheet);
  void RemovePage(TgxTabSheet* ASheet);
  void UpdateTab(TgxTabSheet* ASheet);
  void UpdateTabs();
  void UpdateTabOrders();
  TgxTabSheet* FindNextPage(TgxTabSheet* ACurrentPage, bool AGoForward, bool ACheckTabVisible, bool AWrap);
  // While locked, the pages' OnShow and OnHide wait; the last unlock calls them in their order.
  void LockNotifyEvents(bool ALock);
  // The lock is a count, not a flag: after two locks and one unlock the count is 1 and events
  // still wait.
  bool NotifyEventsLocked() const { return FLockCount > 0; }
  // The sender is passed along with the event because the call may come later, when the caller is
  // no longer there to supply it.
  void AddDeferredEvent(TObject* ASender, const TNotifyEvent& AEvent);

  TgxTabSheet* ActivePage() { return GetActivePage(); }
  Integer PageCount() const { return GetPageCount(); }
  TgxTabSheet* Pages(Integer Index) { return GetPage(Index); }
  TClass TabSheetClass() const { return FTabSheetClass; }
  void SetTabSheetClass(TClass Value) { FTabSheetClass = Value; }
  TgxPageChangingEvent OnPageChanging;

 protected:
  Integer CreateNewTab() override;
  void DoCloseTab(Integer AIndex) override;
  bool DoCanChange(Integer ANewTabIndex) override;
  void DoChange() override;
  String InternalGetTabHint(TgxTab* ATab, bool& ACanShow) override;

 private:
  friend class TgxTabSheet;
  // A waiting event and the object it will be called with. Sender is a plain pointer that keeps
  // nothing alive, so the object has to exist until the queue has run.
  struct TEventInfo {
    TNotifyEvent Event;
    TObject* Sender;
  };
  void SynchronizeTabIndex();

  // Null means that no page is active, so callers of GetActivePage have to be ready for null.
  TgxTabSheet* FActivePage = nullptr;
  bool FActivePageSetting = false;
  Integer FLockCount = 0;
  std::vector<TEventInfo> FLockedEvents;
  bool FPageInserting = false;
  TList* FPages = nullptr;
  TClass FTabSheetClass = nullptr;
};

// The colours of a page control's tabs follow their pages.
class TgxPageControlViewInfo : public TgxCustomTabControlViewInfo {
  KX_CLASS(TgxPageControlViewInfo, TgxCustomTabControlViewInfo)
 public:
  TColor GetActivePageColor() override;
  TColor GetTabColor(Integer ATabVisibleIndex) override;
  // Goes by the active page itself, so a control that has pages but no active one answers false.
  bool HasActivePage() override { return ActivePage() != nullptr; }
  bool UseActivePageColor() override;
  TgxTabSheet* ActivePage() const;
  TgxPageControlProperties* PageProperties() const;
};

class TgxPageControl : public TgxCustomTabControl {
  KX_CLASS(TgxPageControl, TgxCustomTabControl)
  KX_PUBLISHED(TgxPageControl)
 public:
  void Create(TComponent* AOwner) override;

  // Hides the base method to give the narrower type. The unchecked cast holds because
  // GetPropertiesClass names TgxPageControlProperties; a descendant that overrides that method
  // must name a class derived from it.
  TgxPageControlProperties* Properties() const {
    return static_cast<TgxPageControlProperties*>(TgxCustomTabControl::Properties());
  }
  TgxTabSheet* ActivePage() { return Properties()->ActivePage(); }
  void SetActivePage(TgxTabSheet* Value) { Properties()->SetActivePage(Value); }
  Integer ActivePageIndex();
  void SetActivePageIndex(Integer Value);
  Integer PageCount() const { return Properties()->PageCount(); }
  TgxTabSheet* Pages(Integer Index) { return Properties()->Pages(Index); }
  // Passes true for AWrap. A caller that wants the search to stop at the last or first page has to
  // use FindNextPageEx with false.
  TgxTabSheet* FindNextPage(TgxTabSheet* ACurrentPage, bool AGoForward, bool ACheckTabVisible) {
    return FindNextPageEx(ACurrentPage, AGoForward, ACheckTabVisible, true);
  }
  TgxTabSheet* FindNextPageEx(TgxTabSheet* ACurrentPage, bool AGoForward, bool ACheckTabVisible, bool AWrap) {
    return Properties()->FindNextPage(ACurrentPage, AGoForward, ACheckTabVisible, AWrap);
  }
  void SelectNextPage(bool AGoForward, bool ACheckTabVisible = true);
  void RequestLayout() override;
  void AfterLoaded() override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  TClass GetPropertiesClass() override { return TgxPageControlProperties::StaticClass(); }
  TClass GetViewInfoClass() override { return TgxPageControlViewInfo::StaticClass(); }
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;

  TgxPageChangingEvent OnPageChanging;
};

class TgxTabSheet : public TCustomControl {
  KX_CLASS(TgxTabSheet, TCustomControl)
  KX_MESSAGE_MAP
  KX_PUBLISHED(TgxTabSheet)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void SetParent(TWinControl* AParent) override;
  virtual void SetParentPageControl(TgxPageControl* APageControl);

  TgxPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TgxPageControl* AControl);
  Integer PageIndex() const;
  void SetPageIndex(Integer Value);
  // The visible index of the page's tab, -1 without one.
  Integer TabIndex() const;
  bool AllowCloseButton() const { return FAllowCloseButton; }
  void SetAllowCloseButton(bool Value);
  bool Highlighted() const { return FHighlighted; }
  void SetHighlighted(bool Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  const String& TabHint() const { return FTabHint; }
  // Stores the text and nothing more; no change notice is sent from here.
  void SetTabHint(const String& Value) { FTabHint = Value; }
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  // Null while the page has no tab, so test it before use.
  TgxTab* Tab() const { return FTab; }
  // A border of this width around the client area, drawn by a native painter as the pane's continuation.
  Integer BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer Value);
  TNotifyEvent OnHide;
  TNotifyEvent OnShow;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void DoShow();
  void DoHide();
  void PagePropertyChanged();
  void CMShowingChanged(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void CMInvalidate(TMessage& Message);

 private:
  // Lets the properties object reach FTab and FPageControl directly. The friendship is mutual: the
  // sheet can also reach the private members of the properties.
  friend class TgxPageControlProperties;
  void CallOrDefer(const TNotifyEvent& AEvent);
  // The page control's painter when it paints natively, else nil.
  TgxPCCustomPainter* NativePainter() const;

  bool FAllowCloseButton = true;
  Integer FBorderWidth = 0;
  bool FHighlighted = false;
  // -1 stands for no image, the same value that the painter's IsTabHasImage tests on the tab.
  Integer FImageIndex = -1;
  // Null until the page belongs to a page control, which is also its state right after
  // construction.
  TgxPageControl* FPageControl = nullptr;
  TgxTab* FTab = nullptr;
  String FTabHint;
  bool FTabVisible = true;
};
