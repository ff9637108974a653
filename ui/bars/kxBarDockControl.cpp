// The dock controls: rows and columns of docked toolbar windows, the row layout, the dock's own size,
// drop zones and the background the toolbars continue.
#include "ui/bars/kxBarDockControl.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarToolbar.h"

bool TkxDockControl::IsMoving(TkxBarControl* ABarControl) const {
  return ABarControl->Moving();
}

// ---------------------------------------------------------------------------------------------------
// Columns and rows

void TkxDockCol::Create(TkxDockRow* ADockRow, TkxBarControl* ABarControl) {
  Inherited::Create();
  FDockRow = ADockRow;
  FBarControl = ABarControl;
}

// Takes the window's present place as the column's wanted position, which CalcRowToolbarPositions
// starts from at the next layout.
void TkxDockCol::AssignPosition() {
  if (FBarControl) FPos = TPoint(FBarControl->Left(), FBarControl->Top());
}

void TkxDockRow::Create(TkxDockControl* ADockControl) {
  Inherited::Create();
  FDockControl = ADockControl;
}

// Besides its columns, a row must let go of its bars and of its dock. The bars would otherwise
// keep a dangling FDockRow, and the dock's own Destroy loop relies on each row taking itself out
// of the list.
void TkxDockRow::Destroy() {
  for (TkxDockCol* C : FColList)
    C->Free();
  FColList.clear();
  for (TkxBar* B : std::vector<TkxBar*>(FBars))
    if (B->FDockRow == this) B->FDockRow = nullptr;
  FBars.clear();
  if (FDockControl) FDockControl->RemoveRow(this);
  Inherited::Destroy();
}

Integer TkxDockRow::IndexOfCol(TkxBarControl* ABarControl) const {
  for (std::size_t I = 0; I < FColList.size(); ++I)
    if (FColList[I]->BarControl() == ABarControl) return static_cast<Integer>(I);
  return -1;
}

TkxDockCol* TkxDockRow::AddCol(TkxBarControl* ABarControl) {
  return InsertCol(ColCount(), ABarControl);
}

// An index outside the row is clamped, so 5 in a row of two columns appends at 2.
TkxDockCol* TkxDockRow::InsertCol(Integer AIndex, TkxBarControl* ABarControl) {
  AIndex = std::clamp(AIndex, 0, ColCount());
  TkxDockCol* C = New<TkxDockCol>(this, ABarControl);
  FColList.insert(FColList.begin() + AIndex, C);
  UpdateOneOnRows();
  return C;
}

void TkxDockRow::DeleteCol(TkxBarControl* ABarControl) {
  const Integer I = IndexOfCol(ABarControl);
  if (I >= 0) DeleteCol(I);
}

void TkxDockRow::DeleteCol(Integer AIndex) {
  if (AIndex < 0 || AIndex >= ColCount()) return;
  TkxDockCol* C = Cols(AIndex);
  FColList.erase(FColList.begin() + AIndex);
  C->Free();
  UpdateOneOnRows();
}

void TkxDockRow::AddBar(TkxBar* ABar) {
  FBars.push_back(ABar);
  TkxBarControl* W = ABar->Control();
  // AddBarControl makes the window's column before the bar enters the row, and then no second one
  // may be added here: with one bar and two columns on entry, the count of bars becomes 2 and 2 <
  // 2 fails. The column is made here when the bar comes by another way, such as SetRow.
  if (W && W->DockingStyle() != dsNone && ABar->RealDockControl() == FDockControl &&
      ColCount() < BarCount() && IndexOfCol(W) < 0) {
    TkxDockCol* C = AddCol(W);
    C->SetPos(TPoint(ABar->DockedLeft(), ABar->DockedTop()));
  }
  // The window's column may have come first. A bar with no column here keeps its OneOnRow: a layout read
  // into a hidden bar says with it whether the bar's window opens a row of its own or joins this one.
  if (W && IndexOfCol(W) >= 0) UpdateOneOnRows();
}

void TkxDockRow::DeleteBar(TkxBar* ABar, bool AFreeEmptyRow) {
  auto It = std::find(FBars.begin(), FBars.end(), ABar);
  if (It == FBars.end()) return;
  FBars.erase(It);
  if (ABar->Control()) DeleteCol(ABar->Control());
  // The row may free itself here, so a caller passing AFreeEmptyRow must not touch the row
  // afterwards.
  if (FBars.empty() && AFreeEmptyRow) Free();
}

// Counts columns, not bars: a row of three bars of which one has a column there tells all three
// that they are alone.
void TkxDockRow::UpdateOneOnRows() {
  const bool One = ColCount() == 1;
  for (TkxBar* B : FBars)
    B->SetOneOnRow(One);
}

// One docked, visible window is enough. A row that fails this gets no layout and a height of 0,
// but keeps its index.
bool TkxDockRow::Visible() const {
  for (TkxBar* B : FBars)
    if (B->Control() && B->Control()->DockingStyle() != dsNone && B->Control()->Visible()) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------------
// The bar's side of its row

TkxDockControl* TkxBar::RealDockControl() const {
  if (FDockControl) return FDockControl;
  // A dock set on the bar itself wins; otherwise the manager's dock for the bar's style is used,
  // and a floating bar has none.
  if (FDockingStyle == dsNone) return nullptr;
  TkxBarManager* M = BarManager();
  return M ? M->Bars()->DockControls(FDockingStyle) : nullptr;
}

Integer TkxBar::Row() const {
  // While the bar is in a listed row, the answer is that row's present index, so rows inserted or
  // removed before it need no update of FRow. The stored number serves only when there is no such
  // row.
  if (FDockRow && FDockRow->DockControl()) {
    const Integer I = FDockRow->DockControl()->IndexOfRow(FDockRow);
    if (I >= 0) return I;
  }
  return FRow;
}

void TkxBar::SetRow(Integer AValue) {
  FRow = AValue < 0 ? 0 : AValue;
  TkxBarManager* M = BarManager();
  TkxDockControl* D = RealDockControl();
  if (!M || !D || M->IsDestroying()) return;
  // While loading or locked, rows are added up to the wanted index, so that bars arriving in any
  // order keep their stored rows: row 3 in a dock with one row adds three. Otherwise a single row
  // is added at the end and FRow becomes its index, here 1.
  if (M->IsUpdateLocked() || M->IsLoading() || M->InternalState().Contains(bisBarsLoading)) {
    while (D->RowCount() <= FRow)
      D->AddRow();
  } else if (FRow >= D->RowCount()) {
    D->AddRow();
    FRow = D->RowCount() - 1;
  }
  SetDockRow(D->Rows(FRow));
  D->UpdateDock();
}

void TkxBar::SetDockRow(TkxDockRow* ARow) {
  if (ARow == FDockRow) return;
  if (TkxBarManager* M = BarManager(); M && M->IsDestroying()) return;
  // Leaving the old row comes first and frees it if this was its last bar. That can shift the
  // indexes of the dock's other rows, but ARow stays valid because it is a different row.
  RemoveFromDockRow(true);
  FDockRow = ARow;
  if (ARow) ARow->AddBar(this);
}

void TkxBar::RemoveFromDockRow(bool AFreeEmptyRow) {
  TkxDockRow* R = FDockRow;
  // Cleared before the row is told, because DeleteBar may free the row.
  FDockRow = nullptr;
  if (R) R->DeleteBar(this, AFreeEmptyRow);
}

// ---------------------------------------------------------------------------------------------------
// The dock control

KX_BEGIN_MESSAGE_MAP(TkxDockControl)
KX_MESSAGE(WM_SIZE, WMSize)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize)
KX_MESSAGE(WM_NCPAINT, WMNCPaint)
KX_MESSAGE(WM_MOUSEACTIVATE, WMMouseActivate)
KX_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged)
KX_MESSAGE(WM_DESTROY, WMDestroy)
KX_MESSAGE(CM_PARENTCOLORCHANGED, CMParentColorChanged)
KX_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown)
KX_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk)
KX_END_MESSAGE_MAP(TkxDockControl)

void TkxDockControl::WMRButtonDown(TMessage& Message) {
  InheritedMessage(TkxDockControl::StaticClass(), Message);
  TkxBarManager* M = FBarManager;
  // While customizing is already on, or is not allowed, the click does no more than the inherited
  // handling.
  if (!M || M->IsCustomizing() || !M->CanCustomize()) return;
  if (TkxBarDesignController* D = BarDesignController()) D->ShowToolbarsPopup(M, GetPainter());
}

void TkxDockControl::WMLButtonDblClk(TMessage& Message) {
  InheritedMessage(TkxDockControl::StaticClass(), Message);
  if (TkxBarManager* M = FBarManager; M && M->CanCustomize()) M->Customizing(true);
}

void TkxDockControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FBackgroundBitmap = New<TBitmap>();
  // A change inside the bitmap, not only its replacement, must repaint the dock and its toolbars
  // and set double buffering anew.
  FBackgroundBitmap->SetOnChange([this](TObject*) { BitmapChanged(); });
  SetParentColor(true);
}

void TkxDockControl::Create(TComponent* AOwner, TkxBarDockingStyle ADockingStyle,
                            TkxBarManager* ABarManager) {
  Create(AOwner);
  // Indexed by the docking style's value, so the order here must follow that enumeration.
  static const TAlign kAligns[] = {alNone, alLeft, alTop, alRight, alBottom};
  SetAlign(kAligns[ADockingStyle]);
  TControlStyle S = ControlStyle();
  S.Include(csDoubleClicks);
  S.Include(csNoDesignVisible);
  if (ADockingStyle == dsTop) S.Include(csActionClient);
  SetControlStyle(S);
  FDockingStyle = ADockingStyle;
  // Joining the manager comes last, when the alignment, the style flags and FDockingStyle that
  // AddDockControl could look at are in place.
  SetBarManager(ABarManager);
}

void TkxDockControl::Destroy() {
  BarAccessibilityHelperOwnerObjectDestroyed(FIAccessibilityHelper);
  // The dock leaves its manager before the rows go; without a manager UpdateDock returns at once,
  // so nothing is laid out on half-freed rows.
  SetBarManager(nullptr);
  // Each row removes itself from FRowList through RemoveRow while being destroyed, which is what
  // ends this loop.
  while (!FRowList.empty())
    FRowList.back()->Free();
  Inherited::Destroy();
  FreeAndNil(FBackgroundBitmap);
}

void TkxDockControl::SetBarManager(TkxBarManager* AValue) {
  if (FBarManager == AValue) return;
  // Registration and free notification are undone on the old manager and made on the new one in
  // pairs. The notification lets the dock drop its pointer if the manager is destroyed first.
  if (FBarManager) {
    FBarManager->RemoveFreeNotification(this);
    FBarManager->RemoveDockControl(this);
  }
  FBarManager = AValue;
  if (FBarManager) {
    FBarManager->AddDockControl(this);
    FBarManager->FreeNotification(this);
  }
  BarManagerChanged();
}

void TkxDockControl::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FBarManager) {
    // The field is cleared directly. SetBarManager would call back into a manager that is already
    // being destroyed.
    FBarManager = nullptr;
    BarManagerChanged();
  }
}

// The side follows from the alignment, not from FDockingStyle. A dock without one of the three
// other alignments counts as a top dock, alNone included.
TkxBarDockingStyle TkxDockControl::GetDockingStyle() const {
  switch (Align()) {
  case alLeft:
    return dsLeft;
  case alRight:
    return dsRight;
  case alBottom:
    return dsBottom;
  default:
    return dsTop;
  }
}

bool TkxDockControl::Horizontal() const {
  const TkxBarDockingStyle S = GetDockingStyle();
  return S == dsTop || S == dsBottom;
}

bool TkxDockControl::TopLeft() const {
  const TkxBarDockingStyle S = GetDockingStyle();
  return S == dsLeft || S == dsTop;
}

void TkxDockControl::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // The style is replaced, not extended, so flags set by the inherited method are dropped.
  // WS_CLIPCHILDREN keeps the dock's erasing off the toolbar windows in it.
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.ExStyle = 0;
  // Without this class style Windows sends no WM_LBUTTONDBLCLK, and the double click that opens
  // customizing would be lost.
  Params.WindowClass.style |= CS_DBLCLKS;
}

// There is no painter at this level, so callers must allow for null: rows then get no gap between
// them, and FillBackground falls back to the plain fill.
TkxBarPainter* TkxDockControl::GetPainter() const {
  return nullptr;
}

TClass TkxDockControl::GetDockedBarControlClass() const {
  return TkxBarControl::StaticClass();
}

bool TkxDockControl::CanDocking(TkxBar*) {
  return FAllowDocking;
}

TCustomForm* TkxDockControl::MainForm() const {
  return FBarManager ? FBarManager->MainForm() : nullptr;
}

TCustomForm* TkxDockControl::MasterForm() const {
  return FBarManager ? FBarManager->MasterForm() : nullptr;
}

TCustomForm* TkxDockControl::ParentForm() const {
  if (TCustomForm* F = GetParentForm(const_cast<TkxDockControl*>(this))) return F;
  return FBarManager ? FBarManager->ParentForm() : nullptr;
}

// --- rows

Integer TkxDockControl::IndexOfRow(TkxDockRow* ARow) const {
  auto It = std::find(FRowList.begin(), FRowList.end(), ARow);
  return It == FRowList.end() ? -1 : static_cast<Integer>(It - FRowList.begin());
}

TkxDockRow* TkxDockControl::InsertRow(Integer AIndex) {
  AIndex = std::clamp(AIndex, 0, RowCount());
  TkxDockRow* R = New<TkxDockRow>(this);
  FRowList.insert(FRowList.begin() + AIndex, R);
  return R;
}

// Only takes the row out of the list. The row calls this from its own Destroy, so freeing it here
// would free it twice.
void TkxDockControl::RemoveRow(TkxDockRow* ARow) {
  auto It = std::find(FRowList.begin(), FRowList.end(), ARow);
  if (It != FRowList.end()) FRowList.erase(It);
}

void TkxDockControl::DeleteEmptyRows() {
  // Runs from the end because each freed row leaves the list and moves the later ones down. Bars
  // are counted, not columns, so a row whose bars are all hidden stays.
  for (Integer I = RowCount() - 1; I >= 0; --I)
    if (Rows(I)->BarCount() == 0) Rows(I)->Free();
}

// --- toolbars

void TkxDockControl::AddBarControl(TkxBarControl* ABarControl, const TPoint& APoint, bool AUpdate) {
  // Picks the row, gives the window a column in it, moves the bar to that row and stores the
  // wanted position; only then is the dock laid out, since the layout reads all of these. APoint
  // is in screen coordinates, apart from a locked window in a dock without a handle, where it is
  // taken as it is.
  if (!FBarManager || !ABarControl || !ABarControl->Bar()) return;
  TkxBar* B = ABarControl->Bar();
  TkxBarManager* M = FBarManager;
  const bool Locked = ABarControl->InternallyLocked();
  const bool Preparing = M->IsLoading() || M->InternalState().Contains(bisHandleCreating);
  Integer RowIndex;
  bool NewRow;
  // A locked window goes where its bar's stored row and OneOnRow say. Any other window goes where
  // the point falls.
  if (Locked) {
    RowIndex = IsMultiRow() ? B->Row() : 0;
    NewRow = B->OneOnRow();
    if (Preparing)
      while (RowCount() <= RowIndex)
        AddRow();
  } else
    RowIndex = GetRowAtPos(APoint, NewRow);
  if (B->WholeRow()) NewRow = true;
  // An index past the end becomes a new row at the end or the last existing row: with two rows, 5
  // turns into 2 or 1. In a dock without rows the second case gives -1, which the next lines turn
  // into a new row 0.
  if (RowIndex > RowCount() - 1) RowIndex = NewRow ? RowCount() : RowCount() - 1;
  if (RowIndex < 0) RowIndex = 0;
  if (RowIndex >= RowCount()) NewRow = true;
  // A row held by another bar that wants the whole row cannot be joined; the window then opens a
  // row of its own at that index, and the other one moves down.
  if (!NewRow) {
    TkxDockRow* R = Rows(RowIndex);
    for (Integer I = 0; I < R->BarCount(); ++I)
      if (R->Bars(I) != B && R->Bars(I)->WholeRow()) NewRow = true;
  }

  TkxDockRow* Row;
  TkxDockCol* Col;
  if (NewRow) {
    // While preparing, the row already made for this index is filled. Inserting another would
    // shift the rows that the remaining bars have stored.
    Row = Locked && Preparing && RowIndex < RowCount() ? Rows(RowIndex) : InsertRow(RowIndex);
    Col = Row->AddCol(ABarControl);
  } else {
    Row = Rows(RowIndex);
    Col = Row->InsertCol(GetColAtPos(RowIndex, APoint), ABarControl);
  }
  // The column exists by now, so AddBar finds it and adds no second one. The bar's old row may be
  // freed here and the indexes may shift, so from here on only the Row and Col pointers may be
  // used, not RowIndex.
  B->SetDockRow(Row);

  TPoint P = APoint;
  if (Locked) {
    if (HandleAllocated()) P = ScreenToClient(P);
  } else {
    // For a window being dragged, the point is the mouse. The moving offset and the drag point
    // offset turn it into the window's corner; along the dock it is then kept from going below 0,
    // so -8 becomes 0.
    if (TkxBars* Bs = Bars(); Bs && Bs->MovingBarControl()) {
      P.X += Bs->MovingOffset().X;
      P.Y += Bs->MovingOffset().Y;
    }
    TPoint Offset;
    ABarControl->GetDragPointOffset(GetDockingStyle(), Offset);
    P.X -= Offset.X;
    P.Y -= Offset.Y;
    P = ScreenToClient(P);
    if (Horizontal())
      P.X = std::max(P.X, 0);
    else
      P.Y = std::max(P.Y, 0);
  }
  Col->SetPos(P);

  if (AUpdate) {
    // A window being moved is not placed here; its bounds come from the layout alone.
    if (!IsMoving(ABarControl)) ABarControl->SetBounds(P.X, P.Y, ABarControl->Width(), ABarControl->Height());
    UpdateDock();
    // The layout may have put the window elsewhere than asked, and that place now becomes the
    // wanted one. While preparing, the given position is kept, because windows still to come would
    // change the result.
    if (!Preparing) Col->AssignPosition();
  }
}

// Only the column goes. The bar remains in its row, so the row is not freed and the row indexes
// stay as they are.
void TkxDockControl::DeleteBarControl(TkxBarControl* ABarControl, TkxDockCol* ADockCol, bool AUpdate) {
  if (!FBarManager) return;
  TkxDockCol* C = ADockCol;
  if (!C)
    for (TkxDockRow* R : FRowList)
      if (Integer I = R->IndexOfCol(ABarControl); I >= 0) {
        C = R->Cols(I);
        break;
      }
  if (!C) return;
  C->DockRow()->DeleteCol(ABarControl);
  if (AUpdate) UpdateDock();
}

void TkxDockControl::MoveBarControl(TkxBarControl* ABarControl, const TPoint& APoint) {
  if (!FBarManager) return;
  // No layout runs between the two steps. As the bar stays in its row meanwhile, AddBarControl
  // still finds the same rows under the point as before the move.
  DeleteBarControl(ABarControl, nullptr, false);
  AddBarControl(ABarControl, APoint, true);
}

void TkxDockControl::AssignPositions() {
  for (TkxDockRow* R : FRowList)
    for (Integer I = 0; I < R->ColCount(); ++I)
      R->Cols(I)->AssignPosition();
}

// Only lowers the count, and not below 0. No layout follows, so whoever wants one must call
// UpdateDock.
void TkxDockControl::EndUpdate() {
  if (FLockCount > 0) --FLockCount;
}

// --- layout

void TkxDockControl::UpdateDock() {
  if (!FBarManager || FBarManager->IsUpdateLocked() || FBarManager->IsDestroying() || IsUpdateLocked())
    return;
  // Nothing to lay out in before the dock has a window or a parent for one, nor on a control that lies
  // on no form and so cannot have a window.
  if (!HandleAllocated()) {
    TWinControl* Top = Parent();
    if (!Top) return;
    while (Top->Parent())
      Top = Top->Parent();
    if (!Top->HandleAllocated() && !Top->ParentWindow() && !dynamic_cast<TCustomForm*>(Top)) return;
  }
  // The toolbars are laid out before the dock is sized, because the size is summed from the
  // heights the windows have received.
  PaintBarControls();
  SetSize();
}

namespace {

// True when a sibling window above the dock is not a dock of the same manager.
bool OtherWindowAbove(TkxDockControl* ADock) {
  // Walks up the Z order from the dock. A window that belongs to no control gives a null D and so
  // counts as another window.
  for (HWND H = GetWindow(ADock->Handle(), GW_HWNDPREV); H; H = GetWindow(H, GW_HWNDPREV)) {
    auto* D = dynamic_cast<TkxDockControl*>(FindControl(H));
    if (!D || D->BarManager() != ADock->BarManager()) return true;
  }
  return false;
}

} // namespace

void TkxDockControl::PaintBarControls() {
  if (!FBarManager || FBarManager->IsLoading() || FBarManager->IsDestroying()) return;
  // The dock stays over the form's other windows. It is raised only when one of those lies above it:
  // the manager's docks, laid out one after the other, would otherwise each raise itself over the others
  // at every layout, each time repainting the form's area under it and telling it of a move.
  if (HandleAllocated() && !ComponentState().Contains(csDesigning) && OtherWindowAbove(this))
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // AlignControls calls UpdateDock, so an alignment started by a toolbar's new bounds would enter
  // the layout from within itself. The hold is released even if CalcLayout throws.
  DisableAlign();
  {
    auto Enable = Finally([this] { EnableAlign(); });
    CalcLayout();
  }
  if (HandleAllocated()) Invalidate();
}

void TkxDockControl::CalcLayout() {
  // L is the length along the dock. The rows go in ascending order because a row's place is
  // normally the sum of the heights of the rows before it, read from windows that must already
  // have their new sizes.
  const Integer L = Vertical() ? ClientHeight() : ClientWidth();
  for (Integer I = 0; I < RowCount(); ++I)
    if (Rows(I)->Visible()) CalcRowToolbarPositions(I, L);
}

Integer TkxDockControl::GetRowHeight(Integer ARow) {
  if (ARow < 0 || ARow >= RowCount() || !Rows(ARow)->Visible()) return 0;
  TkxDockRow* R = Rows(ARow);
  Integer H = 0;
  for (Integer I = 0; I < R->ColCount(); ++I) {
    TkxBarControl* W = R->Cols(I)->BarControl();
    if (!W->ComponentState().Contains(csDestroying)) H = std::max(H, Vertical() ? W->Width() : W->Height());
  }
  // The gap to the next row is part of every visible row's height except the last row's: two rows
  // of 26 with an indent of 2 give 28 and 26, together 54.
  if (ARow < RowCount() - 1)
    if (TkxBarPainter* P = GetPainter()) H += P->BarDockedGetRowIndent();
  return H;
}

TRect TkxDockControl::GetRectForRow(Integer ARow) {
  Integer Start = 0;
  // While a toolbar is being dragged, the rows of a right or bottom dock are measured back from
  // the far edge. In a client height of 60, rows of 28 and 26 then start at 6 and 34 instead of 0
  // and 28.
  const bool FromFarEdge = !TopLeft() && Bars() && Bars()->MovingBarControl();
  if (FromFarEdge) {
    Start = Vertical() ? ClientWidth() : ClientHeight();
    for (Integer I = ARow; I < RowCount(); ++I)
      Start -= GetRowHeight(I);
  } else
    for (Integer I = 0; I < ARow; ++I)
      Start += GetRowHeight(I);
  const Integer H = GetRowHeight(ARow);
  if (Vertical()) return TRect(Start, 0, Start + H, ClientHeight());
  return TRect(0, Start, ClientWidth(), Start + H);
}

Integer TkxDockControl::GetClientSize() {
  Integer S = 0;
  for (Integer I = 0; I < RowCount(); ++I)
    S += GetRowHeight(I);
  return S;
}

Integer TkxDockControl::GetSize() {
  const Integer S = GetClientSize();
  // The 2 pixels are the border's one on each side, which WMNCCalcSize takes off again. An empty
  // dock stays at 0 and shows no border.
  return S > 0 && GetSunkenBorder() ? S + 2 : S;
}

namespace {

// A toolbar window's sizes along and across a dock (rotated for left and right docks).
struct TRowItem {
  TkxBarControl* W = nullptr;
  TkxDockCol* Col = nullptr;
  Integer MinSize = 0, MaxSize = 0, NCAlong = 0, NCAcross = 0;
  // Left and Width run along the dock and Height runs across it, so on a vertical dock Left is a
  // top coordinate and Width a window's height.
  Integer Left = 0, Width = 0, Height = 0;
  bool Truncated = false, MultiLine = false;
};

} // namespace

void TkxDockControl::CalcRowToolbarPositions(Integer ARowIndex, Integer AClientSize) {
  // Works in four steps: measure the windows, give each a length and a start by one of three
  // cases, pack them if asked, then hand the bounds to the windows. Nothing is moved before the
  // last step, so the measuring sees the old bounds throughout.
  TkxDockRow* Row = Rows(ARowIndex);
  const Integer L = AClientSize;
  const TkxBarDockingStyle Style = GetDockingStyle();
  const bool V = Vertical();
  TkxBarPainter* Painter = GetPainter();
  const bool QuickCustomizing = Painter && Painter->BarAllowQuickCustomizing();
  std::vector<TRowItem> Items;
  Integer FullLength = 0;
  for (Integer I = 0; I < Row->ColCount(); ++I) {
    // A window on its way out keeps its column until its bar leaves the dock.
    if (Row->Cols(I)->BarControl()->ComponentState().Contains(csDestroying)) continue;
    TRowItem& It = Items.emplace_back();
    It.Col = Row->Cols(I);
    It.W = It.Col->BarControl();
    TkxBarControl* W = It.W;
    W->FTruncated = false;
    if (W->ItemLinks()) W->ItemLinks()->SetRecentItemCount(-1);
    const Integer NCX = W->Width() - W->ClientWidth(), NCY = W->Height() - W->ClientHeight();
    It.NCAlong = V ? NCY : NCX;
    It.NCAcross = V ? NCX : NCY;
    It.MinSize = (V ? W->GetMinHeight(Style) : W->GetMinWidth(Style)) + It.NCAlong;
    It.MaxSize = (V ? W->GetMaxHeight(Style) : W->GetMaxWidth(Style)) + It.NCAlong;
    // A window that can shrink but shows no mark yet will need one when shortened, so the mark is
    // added to its least length: 40 with a mark of 12 becomes 52. Where least and full length are
    // equal nothing can be hidden and no room is needed.
    if (!W->MarkExists() && It.MinSize != It.MaxSize) It.MinSize += W->FMarkSize;
    It.MultiLine = W->GetMultiLine();
    FullLength += It.MaxSize;
  }
  // The window's size across for a length along.
  auto FullSize = [&](const TRowItem& It, Integer ALength) {
    // The window is asked by its client length: 200 along, less 6 of frame and, without quick
    // customizing, less a mark of 12, asks for 182. The frame across is added to the answer.
    Integer Client = ALength - It.NCAlong;
    if (!QuickCustomizing) Client -= It.W->FMarkSize;
    TSize S{};
    if (V)
      It.W->GetSizeForHeight(Style, Client, S, false);
    else
      It.W->GetSizeForWidth(Style, Client, S);
    return (V ? S.cx : S.cy) + It.NCAcross;
  };
  auto MaxAcross = [&](const TRowItem& It) {
    // A multi-line window's size across depends on its length, so it is worked out for the full
    // length instead of taken from the fixed maximum.
    if (It.MultiLine) return FullSize(It, It.MaxSize);
    return (V ? It.W->GetMaxWidth(Style) : It.W->GetMaxHeight(Style)) + It.NCAcross;
  };
  // The room taken by the windows before AIndex, at their full or their least lengths. It bounds
  // how far towards the row's start a window may go.
  auto SumBefore = [&](std::size_t AIndex, bool AMax) {
    Integer S = 0;
    for (std::size_t I = 0; I < AIndex; ++I)
      S += AMax ? Items[I].MaxSize : Items[I].MinSize;
    return S;
  };
  const std::size_t N = Items.size();
  if (N == 0) return;
  TkxBarControl* Moving = Bars() ? Bars()->MovingBarControl() : nullptr;

  // Looked for only at the front, since AddBarControl gives such a bar a row of its own. It takes
  // the full length but not less than its least one: 300 of room and a minimum of 340 give 340.
  if (Items[0].W->Bar() && Items[0].W->Bar()->WholeRow()) {
    TRowItem& It = Items[0];
    It.Left = 0;
    It.Width = std::max(L, It.MinSize);
    It.Height = FullSize(It, It.Width);
    It.Truncated = !(It.MultiLine || It.Width >= It.MaxSize);
  } else if (L >= FullLength) {
    // Everything fits, so each window keeps its full length and, where possible, its wanted place.
    // Going from the last to the first, E is where the next window begins. With 500 of room,
    // windows of 200 and 100 wanting 350 and 450 end up at 200 and 400.
    Integer E = L;
    for (std::size_t I = N; I-- > 0;) {
      TRowItem& It = Items[I];
      It.Width = It.MaxSize;
      It.Height = MaxAcross(It);
      Integer Left = V ? It.Col->Pos().Y : It.Col->Pos().X;
      if (Left + It.Width > E) Left = E - It.Width;
      It.Left = std::max(Left, SumBefore(I, true));
      E = It.Left;
    }
  } else {
    // Too long for the row, so lengths are cut from the last window backwards; E is the end of the
    // room still free. With 250 of room and two windows of full length 200 and least length 50,
    // wanting 0 and 200, the second is cut to 50 at 200 and the first keeps its 200.
    Integer E = L;
    for (std::size_t I = N; I-- > 0;) {
      TRowItem& It = Items[I];
      const Integer MinBefore = SumBefore(I, false), MaxBefore = SumBefore(I, true);
      Integer P = std::clamp(V ? It.Col->Pos().Y : It.Col->Pos().X, MinBefore, MaxBefore);
      // The window behind the dragged one follows it towards the row's start. Dragged to 30 with a
      // full length of 100, and with one window of least length 20 before it, it ends at 130, so a
      // neighbour at 180 comes to 130. The place is stored in the column and so outlasts this
      // layout.
      if (I > 0 && Items[I - 1].W == Moving) {
        const TRowItem& Prev = Items[I - 1];
        const Integer Q =
            std::max(V ? Prev.Col->Pos().Y : Prev.Col->Pos().X, SumBefore(I - 1, false)) + Prev.MaxSize;
        if (Q < P) {
          P = Q;
          TPoint Pos = It.Col->Pos();
          (V ? Pos.Y : Pos.X) = P;
          It.Col->SetPos(Pos);
        }
      }
      if (E - P < It.MaxSize) {
        // Only a single-line window that can shrink is marked as truncated; a multi-line one wraps
        // and grows across instead.
        It.Truncated = !(It.MultiLine || It.MinSize == It.MaxSize);
        It.Width = std::max(E - P, It.MinSize);
        It.Height = FullSize(It, It.Width);
      } else {
        It.Width = It.MaxSize;
        It.Height = MaxAcross(It);
      }
      // The first window takes all the room left before E, so a row that is too full has no gap at
      // its start.
      if (I == 0) It.Width = std::max(It.Width, E);
      It.Left = std::clamp(E - It.Width, MinBefore, std::max(MinBefore, MaxBefore));
      E -= It.Width;
    }
  }

  // Packing: the first from the row's start, each other right behind its predecessor; a window taking
  // the rest of the row reaches the next one (or the row's end).
  const bool AutoAlign = FBarManager && FBarManager->AutoAlignBars();
  for (std::size_t I = 0; I < N; ++I) {
    TRowItem& It = Items[I];
    const bool RestSpace = It.W->Bar() && It.W->Bar()->UseRestSpace();
    // Goes forward, because each start needs the final start and length of the window before it.
    if (!AutoAlign && !RestSpace) continue;
    It.Left = I == 0 ? 0 : Items[I - 1].Left + Items[I - 1].Width;
    // The next window's Left is still the one from the cases above, as this loop has not reached
    // it. If that is 300 and this window starts at 0, it becomes 300 long.
    if (RestSpace) It.Width = std::max((I + 1 < N ? Items[I + 1].Left : L) - It.Left, It.MinSize);
  }

  // The tallest window sets the size for the whole row: beside one of 28, a window of 22 is given
  // 28 as well.
  Integer H = 0;
  for (const TRowItem& It : Items)
    H = std::max(H, It.Height);
  const TRect RowRect = GetRectForRow(ARowIndex);
  const Integer Across = V ? RowRect.Left : RowRect.Top;
  for (std::size_t I = 0; I < N; ++I) {
    TRowItem& It = Items[I];
    // Packing may have moved the last window, so a truncated one has its length set again to reach
    // the row's end, but not below its least length.
    if (It.Truncated && I == N - 1) It.Width = std::max(L - It.Left, It.MinSize);
    TkxBarControl* W = It.W;
    W->FTruncated = It.Truncated;
    if (V) {
      W->NewLeft = Across;
      W->NewTop = It.Left;
      W->NewWidth = H;
      W->NewHeight = It.Width;
    } else {
      W->NewLeft = It.Left;
      W->NewTop = Across;
      W->NewWidth = It.Width;
      W->NewHeight = H;
    }
    W->SetNewBounds();
    W->CalcLayout();
  }
}

void TkxDockControl::SetSize() {
  const Integer S = GetSize();
  const bool Changed = Vertical() ? Width() != S : Height() != S;
  // With the size unchanged, the parent is not realigned and open menus stay open.
  if (!Changed) return;
  TWinControl* P = Parent();
  // The parent's alignment waits until the new bounds are complete, so its other controls are not
  // placed in between.
  if (P) P->DisableAlign();
  {
    auto Enable = Finally([P] {
      if (P) P->EnableAlign();
    });
    switch (GetDockingStyle()) {
    case dsRight:
      // A right or bottom dock keeps its outer edge and grows inwards: at 780 with a width of 20,
      // a new size of 46 moves it to 754, and its right edge stays at 800.
      SetBounds(Left() + Width() - S, Top(), S, Height());
      break;
    case dsBottom:
      SetBounds(Left(), Top() + Height() - S, Width(), S);
      break;
    case dsLeft:
      SetWidth(S);
      break;
    default:
      SetHeight(S);
      break;
    }
  }
  // The open menus of this manager close, unless one is capturing the mouse.
  if (Visible() && FBarManager)
    if (IkxBarActiveControl* A = ActiveBarControl())
      if (auto* C = dynamic_cast<TCustomkxBarControl*>(A);
          C && C->BarManager() == FBarManager && !(C->HandleAllocated() && GetCapture() == C->Handle()))
        A->HideAll();
}

void TkxDockControl::RepaintBarControls() {
  for (TkxDockRow* R : FRowList)
    for (Integer I = 0; I < R->ColCount(); ++I)
      if (TkxBarControl* W = R->Cols(I)->BarControl(); W && W->HandleAllocated()) W->Invalidate();
}

void TkxDockControl::AlignControls(TControl* AControl, TRect& Rect) {
  if (FBarManager && !FBarManager->IsLoading()) UpdateDock();
  Inherited::AlignControls(AControl, Rect);
}

void TkxDockControl::RequestAlign() {
  // Requests made while the flag is set are dropped, so none of them can reach the layout through
  // AlignControls.
  if (FIsBarHandleDestroying) return;
  Inherited::RequestAlign();
}

void TkxDockControl::WMSize(TMessage& Message) {
  // The inherited handling realigns the dock once for its new size, which lays its rows out; a second
  // realignment would lay every toolbar out again with the same result.
  InheritedMessage(TkxDockControl::StaticClass(), Message);
}

// A bottom dock moved or sized (grown by a row below the status bar, its form sized, maximized or restored)
// works out again whether its status bars lie at the form's bottom edge, where their grip can size it; the
// dock's layout is held meanwhile.
void TkxDockControl::WMWindowPosChanged(TMessage& Message) {
  InheritedMessage(TkxDockControl::StaticClass(), Message);
  const auto* Pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
  // A message that reports neither a move nor a new size, such as a change of Z order only, needs
  // no rebuilding. Docks on the other sides are left out as well.
  if (!Pos || ((Pos->flags & SWP_NOSIZE) && (Pos->flags & SWP_NOMOVE)) || GetDockingStyle() != dsBottom)
    return;
  // With the count raised, UpdateDock returns at once, so a rebuilt bar cannot start a layout that
  // moves this dock again from within its own message.
  ++FLockCount;
  auto Unlock = Finally([this] { --FLockCount; });
  for (TkxDockRow* R : FRowList)
    for (Integer I = 0; I < R->ColCount(); ++I)
      if (TkxBarControl* W = R->Cols(I)->BarControl(); W && W->Bar() && W->Bar()->IsStatusBar())
        W->RebuildBar();
  // The toolbars continue the dock's background, which has moved under them.
  if (IsTransparent()) RepaintBarControls();
}

// --- drop zones

TRect TkxDockControl::GetDockZoneBounds() {
  const Integer Z = Bars() ? Bars()->DockingZoneSize() : 23;
  TRect R = BoundsRect();
  // BoundsRect is relative to the parent's client area, while the zone is wanted in screen
  // coordinates.
  if (Parent()) {
    const TPoint P = Parent()->ClientToScreen(TPoint(R.Left, R.Top));
    R = Bounds(P.X, P.Y, R.Width(), R.Height());
  }
  if (Horizontal()) {
    R.Left -= Z;
    R.Right += Z;
    R.Top -= Z;
    R.Bottom += Z;
  } else {
    R.Top -= Z;
    R.Bottom += Z;
  }
  return R;
}

void TkxDockControl::GetDockZoneMargins(Integer ARow, Integer AZone, Integer& AStart, Integer& AEnd) {
  const Integer Z = Bars() ? Bars()->DockingZoneSize() : 23;
  const Integer Across = Vertical() ? ClientWidth() : ClientHeight();
  Integer Start, End;
  // Row -1 is the strip of one zone size before the first row, and RowCount() the one behind the
  // last; both lie outside the rows and give a dragged window room to open a new row there.
  if (ARow < 0) {
    Start = TopLeft() ? -Z : Across - GetClientSize() - Z;
    End = TopLeft() ? 0 : Start + Z;
  } else if (ARow < RowCount()) {
    const TRect R = GetRectForRow(ARow);
    Start = Vertical() ? R.Left : R.Top;
    End = Vertical() ? R.Right : R.Bottom;
  } else {
    Start = TopLeft() ? GetClientSize() : Across;
    End = Start + Z;
  }
  // Each row is split in three: zone 0 stands for the row itself, the band of 5 pixels for a new
  // row after it, and the rest for the next row. With Z at 23 and a row from 0 to 28, the band is
  // 9 to 14 on a top or left dock and, mirrored, 14 to 19 on a bottom or right one.
  const Integer Band = TopLeft() ? Start + (Z - 5) / 2 : End - (Z - 5) / 2 - 5;
  switch (AZone) {
  case 0:
    AStart = Start;
    AEnd = Band;
    break;
  case 1:
    AStart = Band;
    AEnd = Band + 5;
    break;
  default:
    AStart = Band + 5;
    AEnd = End;
    break;
  }
}

Integer TkxDockControl::GetRowAtPos(const TPoint& APoint, bool& ANewRow) {
  ANewRow = false;
  if (RowCount() == 0) {
    ANewRow = true;
    return 0;
  }
  const TPoint P = ScreenToClient(APoint);
  const Integer X = Vertical() ? P.X : P.Y;
  // -2 means not found, because -1 is a possible result: it comes from zone 0 of the strip before
  // the first row, and AddBarControl raises it to 0.
  Integer Result = -2;
  for (Integer K = -1; K < RowCount() && Result == -2; ++K)
    for (Integer Zone = 0; Zone < 3; ++Zone) {
      Integer S, E;
      GetDockZoneMargins(K, Zone, S, E);
      if (X < S || X >= E) continue;
      // The band and the part after it both lead to index K + 1; only the band asks for a new row
      // there.
      Result = Zone == 0 ? K : K + 1;
      ANewRow = Zone == 1;
      break;
    }
  // A point beyond all strips opens a new row at the nearer end.
  if (Result == -2) {
    ANewRow = true;
    Result = X >= GetClientSize() ? RowCount() : 0;
  }
  // The last part of the last row leads to an index with no row behind it, so a new one is needed
  // even though the band was not hit.
  if (Result >= RowCount()) ANewRow = true;
  return Result;
}

Integer TkxDockControl::GetColAtPos(Integer ARow, const TPoint& APoint) {
  if (ARow < 0 || ARow >= RowCount() || Rows(ARow)->ColCount() == 0) return 0;
  TPoint P = APoint;
  // For a dragged window, the start of the window decides its column and not the mouse, so the
  // drag offset along the dock is taken off first. A locked window's point is used as it is.
  if (TkxBars* Bs = Bars(); Bs && Bs->MovingBarControl() && !Bs->MovingBarControl()->InternallyLocked()) {
    TPoint Offset;
    Bs->MovingBarControl()->GetDragPointOffset(GetDockingStyle(), Offset);
    if (Horizontal())
      P.X -= Offset.X;
    else
      P.Y -= Offset.Y;
  }
  P = ScreenToClient(P);
  TkxDockRow* R = Rows(ARow);
  for (Integer I = 0; I < R->ColCount(); ++I) {
    TkxBar* B = R->Cols(I)->BarControl()->Bar();
    if (!B) continue;
    // The new column goes before the first bar that starts at or behind the point: with bars at 0,
    // 120 and 260, a point at 130 gives 2. Columns whose window has no bar are passed over.
    if (Horizontal() ? B->DockedLeft() >= P.X : B->DockedTop() >= P.Y) return I;
  }
  return R->ColCount();
}

void TkxDockControl::GetPosForRow(Integer ARow, bool ANewRow, TPoint& APoint) {
  // The reverse of GetRowAtPos: moves the point across the dock to the middle of the area that
  // stands for this row, and leaves its place along the dock alone.
  TPoint P = ScreenToClient(APoint);
  Integer Middle;
  if (ANewRow && ARow < RowCount()) {
    // The band that opens a new row at ARow belongs to the strip of the row before it; for row 1
    // of a top dock with a band from 9 to 14 the middle is 11.
    Integer S, E;
    GetDockZoneMargins(ARow - 1, 1, S, E);
    Middle = (S + E) / 2;
  } else {
    Integer UpperStart, UpperEnd, LowerStart, LowerEnd;
    GetDockZoneMargins(ARow - 1, 2, UpperStart, UpperEnd);
    GetDockZoneMargins(ARow, 0, LowerStart, LowerEnd);
    // A row is reached from the end of the strip before it and from its own beginning. The longer
    // upper part is cut to the length of the lower one, so the middle falls on the border between
    // them: 14 to 28 and 28 to 37 become 19 to 37, with 28 in the middle.
    if (UpperEnd - UpperStart > LowerEnd - LowerStart) UpperStart = UpperEnd - (LowerEnd - LowerStart);
    Middle = (UpperStart + LowerEnd) / 2;
  }
  (Vertical() ? P.X : P.Y) = Middle;
  APoint = ClientToScreen(P);
}

// --- colour, background and border

void TkxDockControl::ColorChanged() {
  if (FColorChanging) return;
  // Switching the parent colour makes the control ask its parent, and the answer arrives in
  // CMParentColorChanged. The flag sends that message to the inherited handling there; without it
  // the two methods would call each other without end.
  FColorChanging = true;
  auto Done = Finally([this] { FColorChanging = false; });
  if (!FBarManager || FBarManager->AutoDockColor()) {
    // Taking the parent's colour anew: the switch on asks the parent.
    if (ParentColor()) SetParentColor(false);
    SetParentColor(true);
  } else
    SetColor(FBarManager->DockColor());
}

void TkxDockControl::CMParentColorChanged(TMessage& Message) {
  if (FColorChanging)
    InheritedMessage(TkxDockControl::StaticClass(), Message);
  else
    ColorChanged();
}

bool TkxDockControl::IsBackgroundBitmap() const {
  return FBackgroundBitmap && !FBackgroundBitmap->Empty();
}

bool TkxDockControl::IsTransparent() {
  // A background bitmap decides first and needs neither a manager nor a painter.
  if (IsBackgroundBitmap()) return true;
  if (!FBarManager || FBarManager->IsDestroying()) return false;
  TkxBarPainter* P = GetPainter();
  return P && P->IsNativeBackground();
}

void TkxDockControl::UpdateDoubleBuffered() {
  SetDoubleBuffered(IsTransparent());
}

void TkxDockControl::BitmapChanged() {
  if (HandleAllocated()) Invalidate();
  UpdateDoubleBuffered();
  // The toolbars draw the dock's background on their own windows, so invalidating the dock alone
  // would leave the old picture under them.
  RepaintBarControls();
}

void TkxDockControl::NCChanged() {
  // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE although nothing moves, which is how a
  // changed border takes effect on the dock and on its toolbars. The layout comes last, as it
  // works from the new client sizes.
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  for (TkxDockRow* R : FRowList)
    for (Integer I = 0; I < R->ColCount(); ++I)
      if (TkxBarControl* W = R->Cols(I)->BarControl(); W && W->HandleAllocated())
        SetWindowPos(W->Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  UpdateDock();
}

void TkxDockControl::WMEraseBkgnd(TMessage& Message) {
  const HDC DC = reinterpret_cast<HDC>(Message.WParam);
  const HBRUSH B = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color())));
  const RECT R = ClientRect();
  FillRect(DC, &R, B);
  DeleteObject(B);
  // Tells Windows that the background is erased, so it does not do so itself.
  Message.Result = 1;
}

void TkxDockControl::WMNCCalcSize(TMessage& Message) {
  InheritedMessage(TkxDockControl::StaticClass(), Message);
  if (!GetSunkenBorder()) return;
  // LParam points either to a RECT or to an NCCALCSIZE_PARAMS, whose first member is a RECT, so
  // the cast serves both forms of the message.
  auto* R = reinterpret_cast<RECT*>(Message.LParam);
  R->left += 1;
  R->top += 1;
  // Keeps the client area from turning negative in a very small dock: from 10 to 11, left becomes
  // 11 and right stays at 11 instead of 10.
  R->right = std::max(R->left, R->right - 1);
  R->bottom = std::max(R->top, R->bottom - 1);
}

void TkxDockControl::WMNCPaint(TMessage& Message) {
  InheritedMessage(TkxDockControl::StaticClass(), Message);
  if (!GetSunkenBorder() || !HandleAllocated()) return;
  // The border lies outside the client area, so the window's own DC is needed, with coordinates
  // that start at the window's corner.
  const HDC DC = GetWindowDC(Handle());
  RECT R{0, 0, Width(), Height()};
  DrawEdge(DC, &R, BDR_SUNKENOUTER, BF_RECT);
  ReleaseDC(Handle(), DC);
}

void TkxDockControl::WMMouseActivate(TMessage& Message) {
  // A dock inside a popup window (not a top-level form of its own) is left to the default.
  bool InPopup = false;
  // The first window up the chain without WS_CHILD is the top-level one; its style decides, and
  // the main form is not counted as a popup even if it has that style.
  if (HandleAllocated())
    for (HWND W = GetParent(Handle()); W; W = GetParent(W))
      if ((GetWindowLongPtrW(W, GWL_STYLE) & WS_CHILD) == 0) {
        InPopup =
            (GetWindowLongPtrW(W, GWL_STYLE) & WS_POPUP) != 0 && (!MainForm() || W != MainForm()->Handle());
        break;
      }
  if (!FBarManager || ComponentState().Contains(csDesigning) || InPopup) {
    InheritedMessage(TkxDockControl::StaticClass(), Message);
    return;
  }
  // The click does not activate the window under it but is still delivered. The main form is
  // raised and activated by hand instead.
  Message.Result = MA_NOACTIVATE;
  if (TCustomForm* F = MainForm(); F && F->HandleAllocated()) {
    SetWindowPos(F->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetActiveWindow(F->Handle());
  }
}

void TkxDockControl::WMDestroy(TMessage& Message) {
  // The list is made before the inherited handling, while the dock still has its window and
  // toolbars. TkxBarDockControl uses it in WMCreate to show the bars again when its window is
  // created anew.
  if (FBarManager && !FBarManager->IsDestroying()) FBarManager->CreateBarRestoringList();
  InheritedMessage(TkxDockControl::StaticClass(), Message);
}

void TkxDockControl::FillBackground(HDC DC, const TRect& ADestRect, const TRect& ASourceRect, HBRUSH ABrush,
                                    TColor AColor) {
  if (ADestRect.IsEmpty()) return;
  // A background bitmap takes precedence over the painter, and the plain fill also serves when
  // there is no painter.
  TkxBarPainter* P = IsBackgroundBitmap() ? nullptr : GetPainter();
  if (P)
    P->DockControlFillBackground(this, DC, ADestRect, ASourceRect, ClientRect(), ABrush, AColor);
  else
    FillBackgroundRect(DC, ADestRect, ASourceRect, IsBackgroundBitmap() ? FBackgroundBitmap : nullptr, AColor,
                       ABrush);
}

// ---------------------------------------------------------------------------------------------------
// The placed dock control

KX_BEGIN_MESSAGE_MAP(TkxBarDockControl)
KX_MESSAGE(WM_CREATE, WMCreate)
KX_MESSAGE(CM_COLORCHANGED, CMColorChanged)
KX_END_MESSAGE_MAP(TkxBarDockControl)

void TkxBarDockControl::WMCreate(TMessage& Message) {
  InheritedMessage(TkxBarDockControl::StaticClass(), Message);
  // Follows the inherited handling, because the bars shown again need the dock's new window.
  if (TkxBarManager* M = BarManager(); M && !M->IsDestroying()) M->ShowBarsFromRestoringList(this);
}

void TkxBarDockControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // The alignment must come before the bounds, as it decides which side of the dock is its
  // thickness. A top dock is laid across, so the least size goes into the height.
  SetAlign(dalTop);
  const Integer S = GetMinSize();
  SetBounds(Left(), Top(), Width(), S);
}

void TkxBarDockControl::SetAlign(TkxBarDockAlign AValue) {
  // Both tables are indexed by the dock's alignment value and must follow its order. Without an
  // alignment the dock counts as a top dock, as in GetDockingStyle.
  static const TAlign kAligns[] = {alNone, alTop, alBottom, alLeft, alRight};
  static const TkxBarDockingStyle kStyles[] = {dsTop, dsTop, dsBottom, dsLeft, dsRight};
  const bool Changed = FAlign != AValue;
  FAlign = AValue;
  // The inherited alignment is set even when the value is the same, since it may differ from
  // FAlign, as it can on the first call from Create.
  if (!Changed) {
    TControl::SetAlign(kAligns[AValue]);
    return;
  }
  // Layout is held until every bar has its new style and the dock its new alignment; a layout in
  // between would mix horizontal and vertical toolbars. The lock is released even if a step
  // throws.
  if (FBarManager) FBarManager->BeginUpdate();
  {
    auto Unlock = Finally([this] {
      if (FBarManager) FBarManager->EndUpdate(true);
    });
    for (TkxDockRow* R : FRowList)
      for (Integer I = 0; I < R->ColCount(); ++I)
        if (TkxBar* B = R->Cols(I)->BarControl()->Bar()) B->SetDockingStyle(kStyles[AValue]);
    TControl::SetAlign(kAligns[AValue]);
  }
  RepaintBarControls();
  if (Parent()) Parent()->Invalidate();
}

void TkxBarDockControl::ColorChanged() {
  if (!FUseOwnColor) Inherited::ColorChanged();
}

void TkxBarDockControl::CMColorChanged(TMessage& Message) {
  // Only a colour set from outside counts as the dock's own. Colours set by ColorChanged come with
  // FColorChanging raised, and those read from a stored form with csLoading.
  if (!FColorChanging && !ComponentState().Contains(csLoading)) FUseOwnColor = true;
  InheritedMessage(TkxBarDockControl::StaticClass(), Message);
}

void TkxBarDockControl::SetUseOwnColor(bool AValue) {
  if (FUseOwnColor == AValue) return;
  FUseOwnColor = AValue;
  // Switched off, the dock takes the manager's or the parent's colour again at once.
  if (!AValue) ColorChanged();
}

bool TkxBarDockControl::GetSunkenBorder() const {
  return FUseOwnSunkenBorder ? FSunkenBorder : Inherited::GetSunkenBorder();
}

void TkxBarDockControl::SetSunkenBorder(bool AValue) {
  // The border in force is read before the fields change, so the frame is worked out again only
  // when the visible result differs. Setting a value also makes the border the dock's own, even if
  // it equals the inherited one.
  const bool Old = GetSunkenBorder();
  FUseOwnSunkenBorder = true;
  FSunkenBorder = AValue;
  if (Old != AValue) NCChanged();
}

void TkxBarDockControl::SetUseOwnSunkenBorder(bool AValue) {
  if (FUseOwnSunkenBorder == AValue) return;
  const bool Old = GetSunkenBorder();
  // Switched on, the border in force stays.
  if (AValue) FSunkenBorder = Old;
  FUseOwnSunkenBorder = AValue;
  if (GetSunkenBorder() != Old) NCChanged();
}

void TkxBarDockControl::SetAllowZeroSizeInDesignTime(bool AValue) {
  if (FAllowZeroSizeInDesignTime == AValue) return;
  FAllowZeroSizeInDesignTime = AValue;
  // The message sends the dock through its normal resizing, where an empty dock takes on the new
  // least size.
  if (HandleAllocated()) Perform(WM_SIZE, 0, 0);
}

Integer TkxBarDockControl::GetMinSize() const {
  // A dock without toolbars would have no thickness and could not be seen in the designer, so it
  // keeps 3 pixels there unless zero is allowed.
  if (ComponentState().Contains(csDesigning)) return FAllowZeroSizeInDesignTime ? 0 : 3;
  return 0;
}

Integer TkxBarDockControl::GetClientSize() {
  // While loading, the present size is reported, so a dock whose toolbars have not arrived yet is
  // not shrunk to nothing.
  if (ComponentState().Contains(csLoading)) return Vertical() ? ClientWidth() : ClientHeight();
  const Integer S = Inherited::GetClientSize();
  return S == 0 ? GetMinSize() : S;
}

bool TkxBarDockControl::CanDocking(TkxBar* ABar) {
  if (!Inherited::CanDocking(ABar)) return false;
  // The dock may itself lie on a toolbar. Docking that toolbar here would make a window the child
  // of its own descendant, so the chain of parents is searched for it.
  if (TkxBarControl* W = ABar ? ABar->Control() : nullptr)
    for (TWinControl* P = Parent(); P; P = P->Parent())
      if (P == W) return false;
  return true;
}

void TkxBarDockControl::Resize() {
  Inherited::Resize();
  // A dock without rows is put back to its least size. SetSize does nothing once the size fits, so
  // the Resize that it causes ends there.
  if (RowCount() == 0 && !ComponentState().Contains(csLoading)) {
    const Integer S = GetMinSize();
    if (Vertical() ? Width() != S : Height() != S) SetSize();
  }
}
