// The page control with its tab sheets.
#pragma once

#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/ImgList.h"

class TPageControl;

class TTabSheet : public TWinControl {
  KX_CLASS(TTabSheet, TWinControl)
  KX_PUBLISHED(TTabSheet)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* Value);
  // The position among the control's pages.
  Integer PageIndex() const;
  void SetPageIndex(Integer Value);
  // The position among the visible tabs, -1 when the tab is hidden.
  Integer TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex Value);
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

 protected:
  void CreateParams(TCreateParams& Params) override;
  // A sheet read as a child of a page control becomes one of its pages.
  void ReadState(TReader* Reader) override;

 private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
  TImageIndex FImageIndex = -1;
};

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TCustomControl {
  KX_CLASS(TPageControl, TCustomControl)
  KX_PUBLISHED(TPageControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  Integer PageCount() const { return static_cast<Integer>(FPages.size()); }
  TTabSheet* Pages(Integer Index) const;
  TTabSheet* ActivePage() const { return FActivePage; }
  // Shows the page and hides the one before (no OnChanging or OnChange: those follow the user).
  void SetActivePage(TTabSheet* Page);
  Integer ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }
  void SetActivePageIndex(Integer Value);
  // The active page's position among the visible tabs (-1 when none).
  Integer TabIndex() const { return FActivePage ? FActivePage->TabIndex() : -1; }
  void SetTabIndex(Integer Value);
  // The next (or previous) page after CurPage, wrapping; with CheckTabVisible only visible tabs.
  TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible);
  void SelectNextPage(bool GoForward, bool CheckTabVisible = true);
  TTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabPosition Value) { FTabPosition = Value; }
  TTabStyle Style() const { return FStyle; }
  void SetStyle(TTabStyle Value) { FStyle = Value; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  // The tab's rectangle (client coordinates) by its visible-tab index; empty when there is none.
  TRect TabRect(Integer Index);
  // The visible-tab index at a client point, -1 when none.
  Integer IndexOfTabAt(Integer X, Integer Y);
  // Filed in page order (showing a page brings it to the front), then the other controls.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  TNamedEvent<void(TObject*)> OnChange;
  TTabChangingEvent OnChanging;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual bool CanChange();
  virtual void Change();
  void CMDialogKey(TMessage& Message);

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void TabsChanged();
  Integer TabHeight();
  std::vector<TTabSheet*> VisibleTabs() const;
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  TTabPosition FTabPosition = tpTop;
  TTabStyle FStyle = tsTabs;
  TCustomImageList* FImages = nullptr;
};
