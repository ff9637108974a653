// The customization window's list-box helpers, its flat pop-up button and its form text.
#include <algorithm>

#include "platform/forms/ImgList.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/SysUtils.h"
#include "ui/bars/kxBarCustomizationPainters.h"
#include "ui/bars/kxBarCustomizingForm.h"
#include "ui/bars/kxBarDragDrop.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarSelection.h"
#include "ui/bars/kxBarStrs.h"

namespace {

// The window's own components; the concrete window's text adds the visible controls.
const char kFormText[] = R"(object kxBarCustomCustomizationForm: TkxBarCustomCustomizationForm
  Left = 0
  Top = 0
  Width = 374
  Height = 344
  object alCustomize: TActionList
    object aAddItem: TAction
      Category = 'Items'
      Caption = 'Add Item'
      ImageIndex = 4
      OnExecute = aAddItemExecute
    end
    object aDeleteItem: TAction
      Category = 'Items'
      Caption = 'Delete Item'
      ImageIndex = 5
      OnExecute = aDeleteItemExecute
    end
    object aMoveUpItem: TAction
      Tag = -1
      Category = 'Items'
      Caption = 'Move Up'
      ImageIndex = 2
      OnExecute = aMoveItemExecute
    end
    object aMoveDownItem: TAction
      Tag = 1
      Category = 'Items'
      Caption = 'Move Down'
      ImageIndex = 3
      OnExecute = aMoveItemExecute
    end
    object aSubMenuEditor: TAction
      Category = 'Items'
      Caption = 'SubMenu Editor...'
      OnExecute = aSubMenuEditorExecute
    end
    object aClearItemList: TAction
      Category = 'Items'
      Caption = 'Clear'
      OnExecute = aClearItemListExecute
    end
    object aNewToolBar: TAction
      Category = 'ToolBars'
      Caption = '&New...'
      OnExecute = aNewToolBarExecute
    end
    object aRenameToolBar: TAction
      Category = 'ToolBars'
      Caption = 'R&ename...'
      OnExecute = aRenameToolBarExecute
    end
    object aDeleteToolBar: TAction
      Category = 'ToolBars'
      Caption = '&Delete'
      OnExecute = aDeleteToolBarExecute
    end
    object aResetToolBar: TAction
      Category = 'ToolBars'
      Caption = '&Reset...'
      OnExecute = aResetToolBarExecute
    end
  end
end
)";

// The cast to short keeps the sign of the packed coordinate: a low word of 0xFFFB gives -5, not
// 65531. Mouse positions left of or above the client area arrive that way.
Integer LParamX(LPARAM L) {
  return static_cast<short>(LOWORD(L));
}
Integer LParamY(LPARAM L) {
  return static_cast<short>(HIWORD(L));
}

// GetKeyState returns a negative value while a key is down, so the result is true when Shift, Ctrl
// and Alt are all up. The toggle bit of the state does not affect the test.
bool NoModifier() {
  return GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

// The category list as the command drag sees it while the window is open: rows are category indexes.
TkxBarCustomizationFormCategoriesList* FDragCategoriesList = nullptr;

} // namespace

// Gives the command drag a view of the category list without handing it the form. It stores no
// list box or row of its own: each call asks FForm again, so it must not outlive the form. The
// category helper creates and deletes it.
class TkxBarCustomizationFormCategoriesList : public IkxBarDragCategoriesList {
 public:
  explicit TkxBarCustomizationFormCategoriesList(TkxBarCustomCustomizationForm* AForm) : FForm(AForm) {}
  HWND Handle() override { return FForm->CategoriesList()->Handle(); }
  Integer RowAtPos(const TPoint& P) override { return FForm->CategoriesList()->ItemAtPos(P, true); }
  Integer Selected() override { return FForm->CategoriesList()->ItemIndex(); }
  // Setting the row from code does not pass through the helper's mouse and key handling, where a
  // changed row rebuilds the command list. The rebuild is therefore asked for here, after the new
  // row is set.
  void SetSelected(Integer ARow) override {
    FForm->CategoriesList()->SetItemIndex(ARow);
    FForm->SynchronizeListBox(FForm->ItemsListBox());
  }
  TkxBarCustomCustomizationForm* Form() const { return FForm; }

 private:
  TkxBarCustomCustomizationForm* FForm;
};

// ===================================================================================================
// TkxBarCustomizationFormListBoxHelper

void TkxBarCustomizationFormListBoxHelper::Create(TkxBarCustomCustomizationForm* AOwner, TListBox* AListBox) {
  // FOwner and FListBox are set first because BarManager() and PainterClass() go through them.
  // Derived classes call this Create before their own setup for the same reason. The old procedure
  // has to be read before the new one is installed, or CallOldWndProc would end up calling this
  // helper again.
  FOwner = AOwner;
  FListBox = AListBox;
  FOldWndProc = FListBox->WindowProc();
  FListBox->SetWindowProc([this](TMessage& Message) { WndProc(Message); });
}

void TkxBarCustomizationFormListBoxHelper::Destroy() {
  // The installed procedure holds this helper's pointer, so it has to leave the list box before
  // the helper goes away. That requires the list box to be still alive at this point: helpers go
  // before their lists.
  if (FListBox) FListBox->SetWindowProc(FOldWndProc);
  Inherited::Destroy();
}

void TkxBarCustomizationFormListBoxHelper::WndProc(TMessage& Message) {
  CallOldWndProc(Message);
}

void TkxBarCustomizationFormListBoxHelper::CallOldWndProc(TMessage& Message) {
  if (FOldWndProc) FOldWndProc(Message);
}

TkxBarManager* TkxBarCustomizationFormListBoxHelper::BarManager() const {
  return FOwner->BarManager();
}

TClass TkxBarCustomizationFormListBoxHelper::PainterClass() const {
  return FOwner->PainterClass();
}

// ===================================================================================================
// TkxBarCustomizationFormBarListHelper

void TkxBarCustomizationFormBarListHelper::Create(TkxBarCustomCustomizationForm* AOwner, TListBox* AListBox) {
  Inherited::Create(AOwner, AListBox);
  FListBox->SetStyle(lbOwnerDrawFixed);
  FListBox->Canvas()->Font()->Assign(FListBox->Font());
  // The canvas gets the list's font first, because the height is measured on the canvas. The 2
  // extra pixels match DrawItem, which puts the text 1 pixel below the row's top: a text height of
  // 13 gives rows of 15.
  FListBox->SetItemHeight(FListBox->Canvas()->TextHeight(u"Wg") + 2);
  FListBox->SetMultiSelect(BarManager()->IsDesigning());
  FListBox->OnDrawItem = [this](TWinControl* C, Integer I, TRect R, TOwnerDrawState S) {
    DrawItem(C, I, R, S);
  };
}

void TkxBarCustomizationFormBarListHelper::DrawItem(TWinControl*, Integer AIndex, TRect ARect,
                                                    TOwnerDrawState AState) {
  TkxBar* ABar = FOwner->GetBarList(AIndex);
  TCanvas* ACanvas = FListBox->Canvas();
  // The row is filled before the test for a bar, so a row without one still comes out blank
  // instead of keeping old pixels.
  ACanvas->FillRect(ARect);
  if (!ABar) return;
  // The check box is a square as wide as the row is high. With a row 15 high starting at 0, the
  // box covers 0 to 15 and the text starts at 17. MouseDown uses the item height as the same
  // limit, so the two must change together.
  const Integer ASize = ARect.Bottom - ARect.Top;
  const TRect ACheck{ARect.Left, ARect.Top, ARect.Left + ASize, ARect.Bottom};
  // The check box keeps the list's own colours, not the selection's.
  const TColor ABrush = ACanvas->Brush()->Color();
  if (AState.Contains(odSelected)) ACanvas->Brush()->SetColor(FListBox->Color());
  kxBarCustomizationFormPainterOps(PainterClass())
      ->DrawCheckBox(ACanvas, ACheck, ABar->Visible(), ABar->CanClose());
  ACanvas->Brush()->SetColor(ABrush);
  TRect ATextRect = ARect;
  ATextRect.Left = ACheck.Right + 2;
  if (FListBox->UseRightToLeftAlignment()) {
    ATextRect.Left = ARect.Left;
    ATextRect.Right = ARect.Right - ASize - 2;
  }
  // A clear brush keeps TextRect from painting its own background over the row. The solid style is
  // put back afterwards because the canvas is shared by the rows and the next FillRect needs it.
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->TextRect(ATextRect, ATextRect.Left, ATextRect.Top + 1, ABar->Caption());
  ACanvas->Brush()->SetStyle(bsSolid);
}

void TkxBarCustomizationFormBarListHelper::MouseDown(TMessage& Message, bool ADoubleClick) {
  const TPoint P{LParamX(Message.LParam), LParamY(Message.LParam)};
  const Integer AIndex = FListBox->ItemAtPos(P, true);
  if (AIndex < 0) return;
  // One press in the box toggles, and so does a double click on the caption. A double click in the
  // box must not toggle again: its first press came as WM_LBUTTONDOWN and already did, so here
  // both values are true and nothing happens.
  const bool AInCheck = P.X - FListBox->ItemRect(AIndex).Left < FListBox->ItemHeight();
  if (AInCheck != ADoubleClick) FOwner->BarListToggleCheck(AIndex);
}

void TkxBarCustomizationFormBarListHelper::KeyDown(TMessage& Message) {
  switch (Message.WParam) {
  case VK_SPACE:
    FOwner->BarListToggleCheck(FListBox->ItemIndex());
    break;
  case VK_INSERT:
    FOwner->aNewToolBar->Execute();
    break;
  // Delete is tested against the action's enabled state before it runs, while Insert executes its
  // action without such a test.
  case VK_DELETE:
    if (FOwner->aDeleteToolBar->Enabled()) FOwner->aDeleteToolBar->Execute();
    break;
  default:
    break;
  }
}

void TkxBarCustomizationFormBarListHelper::Refresh(TMessage& Message) {
  TkxBarManager* M = BarManager();
  // WParam is either 0 for a full rebuild or the bar's pointer for one row. At run time hidden
  // bars are left out, so a row number need not equal the bar's index in the manager; the object
  // stored with the row tells which bar it shows.
  if (Message.WParam == 0) {
    FListBox->Items()->Clear();
    for (Integer I = 0; I < M->Bars()->Count(); ++I) {
      TkxBar* ABar = M->Bars()->Items(I);
      if (M->IsDesigning() || !ABar->Hidden()) FListBox->Items()->AddObject(ABar->Caption(), ABar);
    }
  } else {
    auto* ABar = reinterpret_cast<TkxBar*>(Message.WParam);
    const auto AIndex = static_cast<Integer>(Message.LParam);
    // The index comes with the message and may not fit the rows the list has now, so one outside
    // the range is ignored. Caption and object are written together to keep the row's text and bar
    // matched.
    if (AIndex >= 0 && AIndex < FListBox->Items()->Count()) {
      FListBox->Items()->Put(AIndex, ABar->Caption());
      FListBox->Items()->PutObject(AIndex, ABar);
    }
  }
}

void TkxBarCustomizationFormBarListHelper::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case KXM_REFRESHLISTBOX:
    Refresh(Message);
    return;
  case KXM_SYNCHRONIZESELECTION:
    FOwner->SynchronizeListBoxSelection(FListBox);
    return;
  case KXM_UPDATEEVENTS:
    FOwner->UpdateToolBarsEvents();
    return;
  case WM_LBUTTONDOWN:
    // The list box handles the press first, so that the toggle and the designer both work with the
    // new selection. The double click below does not synchronize again, since the first press of
    // the pair has done it.
    CallOldWndProc(Message);
    MouseDown(Message, false);
    FOwner->SynchronizeDesigner(FListBox);
    return;
  case WM_LBUTTONDBLCLK:
    CallOldWndProc(Message);
    MouseDown(Message, true);
    return;
  case WM_KEYDOWN:
    KeyDown(Message);
    // These three keys stop here whether or not their action ran. Passing Space on would let a
    // multi-select list box change the row's selection as well as the check.
    if (Message.WParam == VK_SPACE || Message.WParam == VK_INSERT || Message.WParam == VK_DELETE) return;
    CallOldWndProc(Message);
    FOwner->SynchronizeDesigner(FListBox);
    return;
  default:
    CallOldWndProc(Message);
  }
}

// ===================================================================================================
// TkxBarCustomizationFormCategoryListHelper

void TkxBarCustomizationFormCategoryListHelper::Create(TkxBarCustomCustomizationForm* AOwner,
                                                       TListBox* AListBox) {
  Inherited::Create(AOwner, AListBox);
  FDragList = new TkxBarCustomizationFormCategoriesList(AOwner);
  // The newest helper's list becomes the one the drag sees. Destroy clears the pointer only if it
  // still refers to its own list, so closing one window does not cut off a list registered after
  // it.
  FDragCategoriesList = FDragList;
}

void TkxBarCustomizationFormCategoryListHelper::Destroy() {
  if (FDragCategoriesList == FDragList) FDragCategoriesList = nullptr;
  delete FDragList;
  FDragList = nullptr;
  Inherited::Destroy();
}

void TkxBarCustomizationFormCategoryListHelper::Refresh() {
  TkxBarManager* M = BarManager();
  // Clearing the rows also loses the selection, so the first row is selected again when there is
  // one. At design time every category has a row and row numbers equal category indexes, which
  // DragOver depends on; at run time invisible categories are skipped.
  FListBox->Items()->Clear();
  for (Integer I = 0; I < M->Categories()->Count(); ++I)
    if (M->IsDesigning() || M->GetCategoryVisible(I)) FListBox->Items()->Add(M->Categories()->Strings(I));
  if (FListBox->Items()->Count() > 0) FListBox->SetItemIndex(0);
}

void TkxBarCustomizationFormCategoryListHelper::DragOver(Integer X, Integer Y) {
  if (FDraggingCategoryIndex < 0) return;
  const Integer ARow = FListBox->ItemAtPos(TPoint{X, Y}, true);
  // A position outside the rows, or still on the dragged row, changes nothing. This also stops
  // repeated mouse moves over the same row from marking the designer modified each time.
  if (ARow < 0 || ARow == FDraggingCategoryIndex) return;
  // Manager, list rows and dragged index move in step. Dragging category 1 onto row 3 shifts the
  // former 2 and 3 to 1 and 2 and sets the index to 3, so the next move starts from the right
  // place. Leaving out one of the steps would make the rows name the wrong categories.
  BarManager()->Categories()->Move(FDraggingCategoryIndex, ARow);
  FListBox->Items()->Move(FDraggingCategoryIndex, ARow);
  FListBox->SetItemIndex(ARow);
  FDraggingCategoryIndex = ARow;
  BarManager()->DesignerModified();
}

void TkxBarCustomizationFormCategoryListHelper::EndDrag() {
  FDraggingCategoryIndex = -1;
  FListBox->SetDragMode(dmManual);
}

void TkxBarCustomizationFormCategoryListHelper::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case KXM_REFRESHLISTBOX:
    Refresh();
    return;
  case KXM_SYNCHRONIZESELECTION:
  case KXM_UPDATEEVENTS:
    return;
  case WM_LBUTTONDOWN: {
    // The row is remembered before the list box handles the press, so the command list is rebuilt
    // only if the selection really changed. A press on the row already selected leaves the
    // commands and their scroll position alone.
    const Integer APrevious = FListBox->ItemIndex();
    CallOldWndProc(Message);
    if (FListBox->ItemIndex() != APrevious) FOwner->SynchronizeListBox(FOwner->ItemsListBox());
    if (BarManager()->IsDesigning()) {
      FDraggingCategoryIndex = FListBox->ItemIndex();
      FListBox->SetDragMode(dmAutomatic);
    }
    return;
  }
  case WM_MOUSEMOVE:
    CallOldWndProc(Message);
    // MK_LBUTTON is checked on each move as well as the index, so the category stops following the
    // mouse if the button was released without a WM_LBUTTONUP reaching this list.
    if (FDraggingCategoryIndex >= 0 && (Message.WParam & MK_LBUTTON))
      DragOver(LParamX(Message.LParam), LParamY(Message.LParam));
    return;
  case WM_LBUTTONUP:
    CallOldWndProc(Message);
    if (FDraggingCategoryIndex >= 0) EndDrag();
    return;
  case WM_RBUTTONDOWN: {
    // The old procedure is not called for this message; focus and selection are set by hand. The
    // clicked row is selected and its commands listed before the pop-up opens, so the menu comes
    // up for the category under the mouse.
    if (FListBox->CanFocus()) FListBox->SetFocus();
    const Integer ARow = FListBox->ItemAtPos(TPoint{LParamX(Message.LParam), LParamY(Message.LParam)}, true);
    if (ARow >= 0 && ARow != FListBox->ItemIndex()) {
      FListBox->SetItemIndex(ARow);
      FOwner->SynchronizeListBox(FOwner->ItemsListBox());
    }
    if (BarManager()->IsDesigning()) {
      TPoint P = FListBox->ClientToScreen(TPoint{LParamX(Message.LParam), LParamY(Message.LParam)});
      FOwner->ShowCategoryPopupMenu(P);
    }
    return;
  }
  case WM_KEYDOWN:
    // Insert and Delete act only at design time and without modifiers; otherwise they go to the
    // list box like other keys. Delete is used up even when the category cannot be deleted.
    if (BarManager()->IsDesigning() && NoModifier()) {
      if (Message.WParam == VK_INSERT) {
        FOwner->CategoriesInsertClick(FListBox);
        return;
      }
      if (Message.WParam == VK_DELETE) {
        if (FOwner->CanDeleteSelectedCategory()) FOwner->CategoriesDeleteClick(FListBox);
        return;
      }
    }
    {
      // Arrow keys and type-ahead may move the selection inside the old procedure, so the row is
      // compared before and after, as for a mouse press.
      const Integer APrevious = FListBox->ItemIndex();
      CallOldWndProc(Message);
      if (FListBox->ItemIndex() != APrevious) FOwner->SynchronizeListBox(FOwner->ItemsListBox());
    }
    return;
  default:
    CallOldWndProc(Message);
  }
}

// ===================================================================================================
// TkxBarCustomizationFormItemsListHelper

void TkxBarCustomizationFormItemsListHelper::Create(TkxBarCustomCustomizationForm* AOwner,
                                                    TListBox* AListBox) {
  Inherited::Create(AOwner, AListBox);
  FListBox->SetStyle(lbOwnerDrawFixed);
  FListBox->SetItemHeight(22);
  // Several commands can be selected at design time only. Later code asks MultiSelect to tell
  // which way of selecting applies.
  FListBox->SetMultiSelect(BarManager()->IsDesigning());
  TControlStyle AStyle = FListBox->ControlStyle();
  // The list is not treated as opaque because its rows do not cover the whole client area;
  // WM_ERASEBKGND below paints the rest.
  AStyle.Exclude(csOpaque);
  FListBox->SetControlStyle(AStyle);
  FListBox->OnDrawItem = [this](TWinControl* C, Integer I, TRect R, TOwnerDrawState S) {
    DrawItem(C, I, R, S);
  };
}

void TkxBarCustomizationFormItemsListHelper::DrawItem(TWinControl*, Integer AIndex, TRect ARect,
                                                      TOwnerDrawState AState) {
  TkxBarItem* AItem = FOwner->ItemList(AIndex);
  if (!AItem) {
    FListBox->Canvas()->FillRect(ARect);
    return;
  }
  // The command draws its own row. The focus rectangle comes last so that the row's drawing does
  // not cover it.
  AItem->DrawCustomizingImage(FListBox->Canvas(), ARect, AState);
  if (AState.Contains(odFocused) && FListBox->Items()->Count() > 0)
    kxBarCustomizationFormPainterOps(PainterClass())->DrawFocusedRect(FListBox->Canvas(), ARect, AItem);
}

void TkxBarCustomizationFormItemsListHelper::Refresh(TMessage& Message) {
  if (Message.WParam == 0) {
    FListBox->Items()->Clear();
    TListBox* ACategories = FOwner->CategoriesList();
    // With no category selected the list stays empty, as the rows were cleared just before.
    if (ACategories->ItemIndex() < 0) return;
    // The category is looked up by name because the category list leaves out invisible ones at run
    // time. With File, Tools and View where Tools is invisible, row 1 is View but its index in the
    // manager is 2.
    const Integer ACategory =
        BarManager()->Categories()->IndexOf(ACategories->Items()->Strings(ACategories->ItemIndex()));
    std::vector<TkxBarItem*> AItems;
    BarManager()->GetAllItemsByCategory(ACategory, AItems);
    for (TkxBarItem* AItem : AItems)
      FListBox->Items()->AddObject(AItem->Caption(), AItem);
  } else {
    auto* AItem = reinterpret_cast<TkxBarItem*>(Message.WParam);
    const auto AIndex = static_cast<Integer>(Message.LParam);
    if (AIndex >= 0 && AIndex < FListBox->Items()->Count()) {
      FListBox->Items()->Put(AIndex, AItem->Caption());
      FListBox->Items()->PutObject(AIndex, AItem);
    }
  }
}

void TkxBarCustomizationFormItemsListHelper::MouseDown(TMessage& Message) {
  const TPoint P{LParamX(Message.LParam), LParamY(Message.LParam)};
  if (Message.Msg == WM_RBUTTONDOWN) {
    if (FListBox->CanFocus()) FListBox->SetFocus();
    const Integer ARow = FListBox->ItemAtPos(P, true);
    if (ARow >= 0) {
      // A right press on a row already in a multiple selection keeps the whole selection, so the
      // pop-up can act on all of it. On an unselected row, that row replaces the selection. The
      // list box would not select on a right press by itself.
      if (FListBox->MultiSelect() && !FListBox->Selected(ARow)) {
        FListBox->ClearSelection();
        FListBox->SetSelected(ARow, true);
      }
      FListBox->SetItemIndex(ARow);
    }
  } else
    CallOldWndProc(Message);
  // The designer learns of the selection before a drag can start. DragDetect then waits until the
  // mouse moves far enough or the button is released, and only the first counts as a drag; a plain
  // click ends here. It takes the point in screen coordinates.
  FOwner->SynchronizeDesigner(FListBox);
  if (Message.Msg == WM_LBUTTONDOWN && FListBox->HandleAllocated() &&
      DragDetect(FListBox->Handle(), FListBox->ClientToScreen(P)))
    if (TkxBarItem* AItem = FOwner->SelectedItem()) BarManager()->DragAndDrop(AItem, nullptr);
}

void TkxBarCustomizationFormItemsListHelper::KeyDown(TMessage& Message) {
  // This handler is reached at design time only. The actions' enabled states are refreshed before
  // each test because they may date from an earlier selection. A shortcut whose action is disabled
  // is still used up, so Ctrl+Up never moves the focus row instead of the command.
  const bool ACtrl = GetKeyState(VK_CONTROL) < 0;
  if (ACtrl && (Message.WParam == VK_UP || Message.WParam == VK_DOWN)) {
    TAction* AAction = Message.WParam == VK_UP ? FOwner->aMoveUpItem : FOwner->aMoveDownItem;
    FOwner->UpdateItemsListEvents();
    if (AAction->Enabled()) AAction->Execute();
    return;
  }
  if (NoModifier() && Message.WParam == VK_INSERT) {
    FOwner->UpdateItemsListEvents();
    if (FOwner->aAddItem->Enabled()) FOwner->aAddItem->Execute();
    return;
  }
  if (NoModifier() && Message.WParam == VK_DELETE) {
    FOwner->UpdateItemsListEvents();
    if (FOwner->aDeleteItem->Enabled()) FOwner->aDeleteItem->Execute();
    return;
  }
  CallOldWndProc(Message);
  FOwner->SynchronizeDesigner(FListBox);
}

void TkxBarCustomizationFormItemsListHelper::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case KXM_REFRESHLISTBOX:
    Refresh(Message);
    return;
  case KXM_SYNCHRONIZESELECTION:
    FOwner->SynchronizeListBoxSelection(FListBox);
    return;
  case KXM_UPDATEEVENTS:
    FOwner->UpdateItemsListEvents();
    return;
  case WM_ERASEBKGND: {
    const Integer ACount = FListBox->Items()->Count();
    TRect R = FListBox->ClientRect();
    // Only the area below the last row is filled, since the rows paint themselves and erasing them
    // first would flicker. Three rows of 22 in a client height of 100 leave 66 to 100 to fill.
    // With ten rows the last bottom lies past the client area, is cut to 100, and nothing is
    // filled.
    if (ACount > 0) R.Top = std::min(R.Bottom, FListBox->ItemRect(ACount - 1).Bottom);
    if (R.Top < R.Bottom) {
      HDC DC = reinterpret_cast<HDC>(Message.WParam);
      RECT Rc = R;
      FillRect(DC, &Rc, FListBox->Brush()->Handle());
    }
    // A nonzero result tells Windows the background is done, so it is not erased again over the
    // rows.
    Message.Result = 1;
    return;
  }
  case WM_MOUSEACTIVATE: {
    CallOldWndProc(Message);
    // WM_MOUSEACTIVATE carries no mouse position, so the cursor is asked and converted to client
    // coordinates. The row under it is selected as the window is activated, except in a
    // multi-select list, where the press that follows decides the selection.
    POINT P{};
    GetCursorPos(&P);
    const Integer ARow = FListBox->ItemAtPos(FListBox->ScreenToClient(TPoint{P.x, P.y}), true);
    if (ARow >= 0 && !FListBox->MultiSelect()) FListBox->SetItemIndex(ARow);
    return;
  }
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
    MouseDown(Message);
    return;
  case WM_RBUTTONUP:
    CallOldWndProc(Message);
    // The matching WM_RBUTTONDOWN has already set the selection, so the menu only needs the
    // cursor's position, which is in screen coordinates as Popup gets them elsewhere.
    if (BarManager()->IsDesigning()) {
      POINT P{};
      GetCursorPos(&P);
      FOwner->CommandsPopupMenu->Popup(P.x, P.y);
    }
    return;
  case WM_KEYDOWN:
    if (BarManager()->IsDesigning()) {
      KeyDown(Message);
      return;
    }
    CallOldWndProc(Message);
    FOwner->SynchronizeDesigner(FListBox);
    return;
  default:
    CallOldWndProc(Message);
  }
}

// ===================================================================================================
// TCheckableButton

KX_BEGIN_MESSAGE_MAP(TCheckableButton)
KX_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
KX_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
KX_END_MESSAGE_MAP(TCheckableButton)

void TCheckableButton::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  TControlStyle AStyle = ControlStyle();
  // A press opens the menu from within MouseDown, so the button must not hold the mouse capture
  // while the menu is in use.
  AStyle.Exclude(csCaptureMouse);
  SetControlStyle(AStyle);
}

void TCheckableButton::SetDown(bool AValue) {
  // FDown changes before the menu opens, because MenuClosed calls SetDown(false), which would
  // return here if the button still counted as up.
  if (FDown == AValue) return;
  FDown = AValue;
  Invalidate();
  if (FDown && FDropDownMenu) {
    // Invalidate only marks the button for painting; Update paints it at once, so it looks pressed
    // before the menu appears. The menu's top left corner goes to the button's bottom left, in
    // screen coordinates.
    Update();
    const TPoint P = ClientToScreen(TPoint{0, Height()});
    // The handler is set on each opening and replaces whatever the menu had. It holds this button,
    // so the button must still exist when the menu closes.
    FDropDownMenu->OnCloseUp = [this](TObject*) { MenuClosed(); };
    FDropDownMenu->Popup(P.X, P.Y);
  }
}

void TCheckableButton::MenuClosed() {
  POINT P{};
  GetCursorPos(&P);
  const TPoint C = ScreenToClient(TPoint{P.x, P.y});
  // The flag records that the left button is held over this button as the menu closes, meaning the
  // press that closed the menu is about to arrive in MouseDown. For a button 80 wide and 20 high,
  // (79, 19) counts as inside and (80, 19) does not.
  LButtonDownFlag = GetKeyState(VK_LBUTTON) < 0 && C.X >= 0 && C.Y >= 0 && C.X < Width() && C.Y < Height();
  SetDown(false);
}

void TCheckableButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // The press that closed the menu is not a new one.
  if (LButtonDownFlag) {
    // The flag covers one press only. Clearing it here lets the next press open the menu again.
    LButtonDownFlag = false;
    return;
  }
  SetDown(true);
}

void TCheckableButton::CMMouseEnter(TMessage&) {
  FMouseInside = true;
  Invalidate();
}

void TCheckableButton::CMMouseLeave(TMessage&) {
  FMouseInside = false;
  Invalidate();
}

void TCheckableButton::Paint() {
  TCanvas* ACanvas = Canvas();
  RECT R = ClientRect();
  TCustomForm* AForm = GetParentForm(this);
  // The raised edge shows only while the form is active, so passing the mouse over an inactive
  // window leaves the button flat. A pressed button keeps its edge wherever the mouse is.
  if ((FMouseInside && AForm && AForm->Active()) || FDown)
    DrawEdge(ACanvas->Handle(), &R, Borders[FDown ? 1 : 0], BF_RECT);
  R = ClientRect();
  // The caption moves 1 pixel right and down with the sunken edge, which gives the pressed look.
  if (FDown) OffsetRect(&R, 1, 1);
  ACanvas->Font()->Assign(Font());
  ACanvas->Font()->SetColor(clBtnText);
  ACanvas->Brush()->SetStyle(bsClear);
  String AText = Caption();
  DrawText(ACanvas->Handle(), AText.c_str(), -1, &R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// ===================================================================================================
// The form's other public operations

TCheckableButton* TkxBarCustomCustomizationForm::ReplaceByCheckableButton(TControl* APlaceHolder,
                                                                          TControl* ALabel,
                                                                          TkxBarPopupMenu* APopupMenu,
                                                                          const String& ACaption) {
  TCheckableButton* AButton = nullptr;
  // Outside design time no button is made and the result is null, so callers must allow for that.
  // The button is owned by the form, which frees it.
  if (FBarManager->IsDesigning()) {
    AButton = New<TCheckableButton>(this);
    AButton->SetParent(APlaceHolder->Parent());
    AButton->SetBoundsRect(APlaceHolder->BoundsRect());
    // The label decides only the left edge; top and size come from the place-holder. A label at 8
    // with a width of 60 puts the button at 73.
    if (ALabel) AButton->SetLeft(ALabel->Left() + ALabel->Width() + 5);
    AButton->SetCaption(ACaption);
    AButton->SetDropDownMenu(APopupMenu);
  }
  // The place-holder is freed in both cases, and only after its parent and bounds have been read.
  // The caller's pointer to it is invalid from here on.
  APlaceHolder->Free();
  return AButton;
}

Integer TkxBarCustomCustomizationForm::PrepareMenuAnimationsComboBox(TFont* AFont, TStrings* AStrings) {
  const TResStringRec* ATexts[] = {&kxSBAR_MENUANIM1, &kxSBAR_MENUANIM2, &kxSBAR_MENUANIM3, &kxSBAR_MENUANIM4,
                                   &kxSBAR_MENUANIM5};
  // The method is static and has no window to measure with, so a temporary bitmap lends its
  // canvas, set to the given font. A widest text of 120 pixels gives a result of 174.
  auto* ABitmap = New<TBitmap>();
  ABitmap->Canvas()->Font()->Assign(AFont);
  Integer AWidth = 0;
  AStrings->Clear();
  for (const TResStringRec* AText : ATexts) {
    const String S = LoadResString(AText);
    AStrings->Add(S);
    AWidth = std::max(AWidth, ABitmap->Canvas()->TextWidth(S));
  }
  ABitmap->Free();
  return AWidth + 54;
}

// ===================================================================================================
// The unit's start-up

void kxBarCustomizingFormInitialize() {
  static bool ARegistered = false;
  // Later calls do nothing, so the form text, the classes and the drag source are registered once.
  if (ARegistered) return;
  ARegistered = true;
  RegisterFormTextResource("TKXBARCUSTOMCUSTOMIZATIONFORM",
                           std::string_view(kFormText, sizeof(kFormText) - 1));
  // The form text names these classes, and reading it can create their objects only once the names
  // are registered.
  RegisterClasses({TActionList::StaticClass(), TAction::StaticClass()});
  TkxBarDragInfo::SetCategoriesListSource([](TkxBarManager* ABarManager) -> IkxBarDragCategoriesList* {
    // The pointer is read at each call, not captured, so this single registration also serves
    // windows opened later. A drag belonging to another manager gets no list, even while a window
    // is open.
    if (FDragCategoriesList && FDragCategoriesList->Form()->BarManager() == ABarManager)
      return FDragCategoriesList;
    return nullptr;
  });
}
