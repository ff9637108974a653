// The control a group hosts in place of its links: a panel parented by the group's nav bar, laid out in
// the group's items area, bound to exactly one group and filed as the nav bar's child.
#pragma once

#include "platform/forms/ExtCtrlsPanel.h"
#include "ui/navbar/kxNavBarItems.h"

enum TkxNavBarGroupControlState { gcsOverSizeGrip };
using TkxNavBarGroupControlStates = TSet<TkxNavBarGroupControlState>;

class TkxNavBarGroupControl : public TCustomPanel {
  KX_CLASS(TkxNavBarGroupControl, TCustomPanel)
  KX_PUBLISHED(TkxNavBarGroupControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // Records the height asked for as the original height; the bounds change only while visible (or while
  // placed by the group, with a window) and then re-lay the group out unless placed by it.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  // Only the group's nav bar (any nav bar while the control is read) or none. EkxException otherwise.
  void SetParent(TWinControl* AParent) override;
  // Shows or hides the control in the rectangle, keeping the original height.
  virtual void AdjustControl(const TRect& ARect, bool AVisible);

  TkxNavBarGroup* Group() const { return FGroup; }
  Integer GroupIndex() const { return FGroup ? FGroup->Index() : FGroupIndex; }
  Integer MinHeight() const;
  Integer OriginalHeight() const { return FOriginalHeight; }
  void SetOriginalHeight(Integer Value);
  bool UseStyle() const { return FUseStyle; }
  void SetUseStyle(bool Value);
  const TkxNavBarGroupControlStates& InternalState() const { return FInternalState; }

 protected:
  void ChangeScale(Integer M, Integer D) override;
  void DefineProperties(TFiler* Filer) override;
  void Paint() override;
  // The stream's parent must be a nav bar with a group at the stored index that has no other control.
  void ReadState(TReader* Reader) override;
  void CMVisibleChanged(TMessage& Message);

 private:
  friend class TkxNavBarGroup;
  bool IsLoading() const { return ComponentState().Contains(csLoading); }
  void GroupChanged();

  TkxNavBarGroupControlStates FInternalState;
  TkxNavBarGroup* FGroup = nullptr;
  Integer FGroupIndex = -1;
  TCursor FOriginalCursor = 0;
  Integer FOriginalHeight = 0;
  Integer FUpdateLock = 0;
  bool FUseStyle = false;
};
