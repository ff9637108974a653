// The tree view.
#include "ui/controls/gxTreeView.h"

#include "platform/runtime/Finally.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxContainerAccess.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"

namespace {

// Keeps class registration and removal paired, however many trees are created.
bool FUnitRegistered = false;

const char16_t* const kSortTypeNames[] = {u"stNone", u"stData", u"stText", u"stBoth"};

// The messages after which the container's bars follow the tree.
bool MovesScrollBars(UINT AMsg) {
  // Most of these messages scroll the tree or change its visible rows or selection, and the size
  // change alters the range a bar has to cover. WndProc asks after the tree has handled the
  // message, so the bars are read from the new state.
  switch (AMsg) {
  case WM_WINDOWPOSCHANGED:
  case WM_HSCROLL:
  case WM_VSCROLL:
  case WM_MOUSEWHEEL:
  case TVM_EXPAND_MSG:
  case TVM_SELECTITEM_MSG:
  case TVM_ENSUREVISIBLE_MSG:
  case TVM_INSERTITEM_MSG:
  case CN_TREEVIEWCHANGED_MSG:
    return true;
  default:
    return false;
  }
}

void gxTreeViewUnitFinalize() {
  if (!FUnitRegistered) return;
  FUnitRegistered = false;
  UnRegisterClass(TgxTreeView::StaticClass());
}

// Runs from TgxTreeViewContainer::Create, so the first container registers the class and later
// ones return at once. The flag is set after the loader is found; without a loader nothing is
// registered and the next container tries again. The finalizer handed to the loader undoes the
// registration.
void gxTreeViewUnitInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  if (!ALoader) return;
  FUnitRegistered = true;
  RegisterClasses({TgxTreeView::StaticClass()});
  ALoader->AddUnit(nullptr, &gxTreeViewUnitFinalize);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxBaseInnerTreeView

void TgxBaseInnerTreeView::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // Wraps the canvas of the base control, so it needs the inherited Create before it and is freed
  // before the inherited Destroy.
  FCanvas = New<TgxCanvas>(Canvas());
  SetBorderStyle(bsNone);
  FControlStyle.Include(csDoubleClicks);
  FControlStyle.Include(csOverrideStylePaint);
  SetParentFont(true);
}

void TgxBaseInnerTreeView::Destroy() {
  FreeAndNil(FCanvas);
  Inherited::Destroy();
}

TgxContainer* TgxBaseInnerTreeView::ControlContainer() {
  return FContainer;
}

// Mouse positions arrive relative to the inner tree, while the container's handlers expect its own
// coordinates. With the tree at (2, 2), the point (10, 5) becomes (12, 7).
TPoint TgxBaseInnerTreeView::ToContainer(Integer X, Integer Y) const {
  return TPoint(X + Left(), Y + Top());
}

// Messages pass the container's menu handler and then its message event, and either can end the
// processing. Next come the cases that must act before the tree or replace its handling, then the
// inherited handling, and last the steps that need its outcome.
void TgxBaseInnerTreeView::WndProc(TMessage& Message) {
  if (FContainer) {
    if (FContainer->InnerControlMenuHandler(Message)) return;
    bool ADone = false;
    FContainer->DoInnerTreeViewWndProcHandler(Message, ADone);
    if (ADone) return;
  }
  switch (Message.Msg) {
  case WM_SETREDRAW:
    // Reported before the inherited call, so the lock state is already up to date when the scroll
    // bars are refreshed further down.
    RedrawLockChanged(Message.WParam == 0);
    break;
  case TVM_HITTEST_MSG:
    // A disabled tree has no item under any point.
    if (!HandleAllocated() || !IsWindowEnabled(Handle())) {
      Message.Result = 0;
      return;
    }
    break;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    // With automatic docking, a press on the tree drags the whole container. Returning here keeps
    // the tree from also selecting a node or starting its own drag. At design time the press takes
    // the normal path.
    if (FContainer && FContainer->DragMode() == dmAutomatic && FContainer->DragKind() == dkDock &&
        !FContainer->ComponentState().Contains(csDesigning)) {
      FContainer->BeginDrag(false);
      return;
    }
    break;
  default:
    break;
  }
  Inherited::WndProc(Message);
  // Tested again because handlers run by the inherited call may have detached the container or
  // begun destroying the tree.
  if (!FContainer || ComponentState().Contains(csDestroying)) return;
  switch (Message.Msg) {
  case WM_GETDLGCODE:
    Message.Result |= DLGC_WANTCHARS;
    // GetKeyState is negative while the key is down, so the tree claims Tab just when Ctrl is up
    // and leaves Ctrl+Tab to the normal dialog navigation.
    if (GetKeyState(VK_CONTROL) >= 0) Message.Result |= DLGC_WANTTAB;
    break;
  case WM_SETFOCUS:
  case WM_KILLFOCUS: {
    // For WM_SETFOCUS, WParam is the window losing focus. Focus moving from the container to its
    // own tree is no change for the control as a whole, so it is not reported.
    const bool AFromContainer = Message.Msg == WM_SETFOCUS && FContainer->HandleAllocated() &&
                                reinterpret_cast<HWND>(Message.WParam) == FContainer->Handle();
    if (!AFromContainer && !FContainer->ComponentState().Contains(csDestroying))
      TgxContainerAccess::CallFocusChanged(FContainer);
    break;
  }
  case WM_SETREDRAW:
    if (Message.WParam != 0) FContainer->SetScrollBarsParameters();
    break;
  case WM_NCCALCSIZE:
    // The native bar showing or hiding changes the frame.
    if (!FContainer->ScrollBarsCalculating()) FContainer->SetScrollBarsParameters();
    break;
  default:
    break;
  }
  if (MovesScrollBars(Message.Msg)) FContainer->SetScrollBarsParameters();
}

void TgxBaseInnerTreeView::KeyDown(Word& Key, TShiftState Shift) {
  // The container sees the key first and can consume it by setting Key to 0, which keeps it from
  // the tree.
  if (FContainer) TgxContainerAccess::CallKeyDown(FContainer, Key, Shift);
  if (Key != 0) Inherited::KeyDown(Key, Shift);
}

void TgxBaseInnerTreeView::KeyUp(Word& Key, TShiftState Shift) {
  // Zeroed before forwarding, so the container's handler runs with Key 0 for Tab and the tree
  // skips it.
  if (Key == VK_TAB) Key = 0;
  if (FContainer) TgxContainerAccess::CallKeyUp(FContainer, Key, Shift);
  if (Key != 0) Inherited::KeyUp(Key, Shift);
}

// Tab characters reach neither side. Return goes to the container but is then cleared, so the tree
// does not see it.
void TgxBaseInnerTreeView::KeyPress(Char& Key) {
  if (Key == Char(VK_TAB)) Key = 0;
  if (Key != 0 && FContainer) TgxContainerAccess::CallKeyPress(FContainer, Key);
  if (Key == Char(VK_RETURN)) Key = 0;
  if (Key != 0) Inherited::KeyPress(Key);
}

void TgxBaseInnerTreeView::Click() {
  Inherited::Click();
  if (FContainer) FContainer->Click();
}

void TgxBaseInnerTreeView::DblClick() {
  Inherited::DblClick();
  if (FContainer) FContainer->DblClick();
}

void TgxBaseInnerTreeView::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  if (!FContainer) return;
  const TPoint P = ToContainer(X, Y);
  // The flag is up just while the container handles the press. Finally lowers it even if a handler
  // throws, and checks FContainer again because a handler may have detached it.
  FContainer->SetInnerControlMouseDown(true);
  auto Done = Finally([this] {
    if (FContainer) FContainer->SetInnerControlMouseDown(false);
  });
  TgxContainerAccess::CallMouseDown(FContainer, Button, Shift, P.X, P.Y);
}

void TgxBaseInnerTreeView::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  if (!FContainer) return;
  const TPoint P = ToContainer(X, Y);
  TgxContainerAccess::CallMouseMove(FContainer, Shift, P.X, P.Y);
}

void TgxBaseInnerTreeView::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  if (!FContainer) return;
  const TPoint P = ToContainer(X, Y);
  TgxContainerAccess::CallMouseUp(FContainer, Button, Shift, P.X, P.Y);
}

bool TgxBaseInnerTreeView::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  // The container has the first say; once it reports the wheel as handled, the tree does not
  // scroll too.
  if (FContainer && TgxContainerAccess::CallDoMouseWheel(FContainer, Shift, WheelDelta, MousePos))
    return true;
  return Inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
}

void TgxBaseInnerTreeView::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  if (!FContainer) {
    Inherited::DragOver(Source, X, Y, State, Accept);
    return;
  }
  // With a container present, the answer in Accept is the container's alone and the inherited
  // handler is not called.
  const TPoint P = ToContainer(X, Y);
  TgxContainerAccess::CallDragOver(FContainer, Source, P.X, P.Y, State, Accept);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomInnerTreeView

void TgxCustomInnerTreeView::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // -1 means no height was chosen, so CreateWnd leaves the native height alone.
  FItemHeight = -1;
  FLookAndFeel = New<TgxLookAndFeel>(this);
}

void TgxCustomInnerTreeView::Destroy() {
  FreeAndNil(FLookAndFeel);
  Inherited::Destroy();
}

void TgxCustomInnerTreeView::SetItemHeight(Integer Value) {
  if (FItemHeight == Value) return;
  FItemHeight = Value;
  // Without a window the value is just stored; CreateWnd applies it later.
  if (HandleAllocated()) TTreeView::SetItemHeight(std::max(FItemHeight, 0));
}

void TgxCustomInnerTreeView::CreateWnd() {
  Inherited::CreateWnd();
  // A recreated window starts with the native height, so the stored one is applied each time.
  if (FItemHeight >= 0) TTreeView::SetItemHeight(FItemHeight);
  if (Container()) Container()->SetScrollBarsParameters();
}

void TgxCustomInnerTreeView::DestroyWindowHandle() {
  // The redraw lock belongs to the window that is going away. Left set, it would make
  // TgxCustomTreeView::SetScrollBarsParameters skip updates for the next window.
  FIsRedrawLocked = false;
  Inherited::DestroyWindowHandle();
}

// ---------------------------------------------------------------------------------------------------
// TgxTreeViewContainer

void TgxTreeViewContainer::Create(TComponent* AOwner) {
  gxTreeViewUnitInitialize();
  Inherited::Create(AOwner);
  InternalInitTreeView();
  InitializeInternalTreeView();
}

void TgxTreeViewContainer::Destroy() {
  // Detaches the tree first, so messages it receives during teardown are not forwarded to a
  // container that is partly destroyed.
  if (FInnerTreeView) FInnerTreeView->SetContainer(nullptr);
  Inherited::Destroy();
}

TClass TgxTreeViewContainer::GetInnerTreeViewClass() {
  return TgxBaseInnerTreeView::StaticClass();
}

void TgxTreeViewContainer::InternalInitTreeView() {
  FInnerTreeView = NewOf<TgxBaseInnerTreeView>(GetInnerTreeViewClass(), this);
}

void TgxTreeViewContainer::InitializeInternalTreeView() {
  // The container link is set after the parent, so messages caused by parenting are not yet
  // forwarded.
  FInnerTreeView->SetParent(this);
  FInnerTreeView->SetContainer(this);
  FInnerTreeView->SetParentShowHint(false);
  SetInnerControl(FInnerTreeView);
}

void TgxTreeViewContainer::DoInnerTreeViewWndProcHandler(TMessage& Message, bool& ADone) {
  if (OnInnerTreeViewWndProc) OnInnerTreeViewWndProc(FInnerTreeView, Message, ADone);
}

void TgxTreeViewContainer::DoSetReadOnly(bool Value) {
  // The tree itself holds the read-only state; an equal value returns early and causes no data
  // change.
  if (FInnerTreeView->ReadOnly() == Value) return;
  FInnerTreeView->SetReadOnly(Value);
  DataSetChange();
}

void TgxTreeViewContainer::SetScrollBarsParameters(bool AIsScrolling) {
  // The inherited Create runs before the tree exists, and a call arriving then has nothing to
  // measure.
  if (!FInnerTreeView) return;
  Inherited::SetScrollBarsParameters(AIsScrolling);
}

void TgxTreeViewContainer::Scroll(TScrollBarKind AScrollBarKind, TScrollCode AScrollCode,
                                  Integer& AScrollPos) {
  Inherited::Scroll(AScrollBarKind, AScrollCode, AScrollPos);
  if (!Enabled() || !FInnerTreeView || !FInnerTreeView->HandleAllocated()) return;
  const int ABar = AScrollBarKind == sbHorizontal ? SB_HORZ : SB_VERT;
  // WM_VSCROLL carries the position in 16 bits, so 70000 would arrive as 4464. Storing the full
  // value in the native bar beforehand keeps it available to the tree.
  if (AScrollBarKind == sbVertical && (AScrollCode == scPosition || AScrollCode == scTrack)) {
    SCROLLINFO AInfo{};
    AInfo.cbSize = sizeof(AInfo);
    AInfo.fMask = SIF_POS;
    AInfo.nPos = AScrollPos;
    SetScrollInfo(FInnerTreeView->Handle(), ABar, &AInfo, false);
  }
  SendMessageW(FInnerTreeView->Handle(), AScrollBarKind == sbHorizontal ? WM_HSCROLL : WM_VSCROLL,
               MAKEWPARAM(static_cast<WORD>(AScrollCode), static_cast<WORD>(AScrollPos)), 0);
  // The tree may settle on another position than requested, so the caller gets back the one its
  // native bar now holds.
  AScrollPos = GetScrollPos(FInnerTreeView->Handle(), ABar);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomTreeView

void TgxTreeView::PublishProperties(TPropertyTable& T) {
  using C = TgxTreeView;
  T.Bool(u"AutoExpand", &C::AutoExpand, &C::SetAutoExpand).Default(false);
  T.Bool(u"HideSelection", &C::HideSelection, &C::SetHideSelection).Default(true);
  T.Int(u"Indent", &C::Indent, &C::SetIndent).Default(19);
  T.Bool(u"MultiSelect", &C::MultiSelect, &C::SetMultiSelect).Default(false);
  T.Bool(u"ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  T.Bool(u"RightClickSelect", &C::RightClickSelect, &C::SetRightClickSelect).Default(false);
  T.Bool(u"RowSelect", &C::RowSelect, &C::SetRowSelect).Default(false);
  T.Bool(u"ShowButtons", &C::ShowButtons, &C::SetShowButtons).Default(true);
  T.Bool(u"ShowLines", &C::ShowLines, &C::SetShowLines).Default(true);
  T.Bool(u"ShowRoot", &C::ShowRoot, &C::SetShowRoot).Default(true);
  T.Enum(u"SortType", &C::SortType, &C::SetSortType, kSortTypeNames).Default(stNone);
  T.Bool(u"ToolTips", &C::ToolTips, &C::SetToolTips).Default(true);
  T.Component(u"Images", &C::Images, &C::SetImages);
}

void TgxCustomTreeView::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetBounds(Left(), Top(), 120, 100);
}

TClass TgxCustomTreeView::GetTreeViewClass() {
  return TgxCustomInnerTreeView::StaticClass();
}

void TgxCustomTreeView::InitializeInternalTreeView() {
  Inherited::InitializeInternalTreeView();
  FInnerTreeView->SetAutoSize(false);
  FInnerTreeView->SetAlign(alClient);
  GetInnerTreeView()->LookAndFeel()->SetMasterLookAndFeel(Style()->LookAndFeel());
}

void TgxCustomTreeView::SetScrollBarsParameters(bool AIsScrolling) {
  // While redraw is locked the bars stay as they are; the WM_SETREDRAW that ends the lock makes
  // WndProc refresh them once.
  if (!FInnerTreeView || GetInnerTreeView()->IsRedrawLocked()) return;
  Inherited::SetScrollBarsParameters(AIsScrolling);
}

void TgxCustomTreeView::DoSetSize() {
  if (!IsLoading()) Inherited::DoSetSize();
}

TTreeNode* TgxCustomTreeView::GetNodeAt(Integer X, Integer Y) {
  // The reverse of ToContainer: a point in the container's coordinates is shifted into the tree's
  // before the lookup.
  return FInnerTreeView->GetNodeAt(X - FInnerTreeView->Left(), Y - FInnerTreeView->Top());
}

// Reports no children, so the inner tree, which Create builds itself, is not written out as a
// streamed child.
void TgxCustomTreeView::GetChildren(const TGetChildProc&, TComponent*) {}
