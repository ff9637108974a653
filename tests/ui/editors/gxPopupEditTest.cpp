// The popup edit on the headless display: it lends its control to the popup and gives it back, also to
// a freed editor, refuses a circular reference, does not drop down without a control, forgets a freed
// control and is registered for the repository. The popup's modal loop is driven from its idle turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxComboBox.h"
#include "ui/editors/gxPopupEdit.h"

namespace {

class TgxPopupEditTest : public edittest::EditFixture {
 protected:
  void SetUp() override {
    EditFixture::SetUp();
    gxComboBoxUnitInitialize();
    Host = New<TPanel>(Form);
    Host->SetBoundsRect(Bounds(10, 10, 200, 60));
    Host->SetParent(Form);
    Edit = New<TgxPopupEdit>(Form);
    Edit->SetBoundsRect(Bounds(10, 10, 150, 21));
    Edit->SetParent(Host);
    Panel = New<TPanel>(Form);
    Panel->SetBoundsRect(Bounds(220, 100, 160, 90));
    Panel->SetAlign(alNone);
    Panel->SetVisible(false);
    Panel->SetParent(Form);
    Inner = MakeEdit(Bounds(5, 5, 100, 21));
    Inner->SetParent(Panel);
    Edit->Properties()->OnClosePopup = [this](TObject*, TgxEditCloseUpReason AReason) { Reason = AReason; };
    ShowForm();
    Edit->SetFocus();
    Pump();
  }

  TPanel* Host = nullptr;
  TgxPopupEdit* Edit = nullptr;
  TPanel* Panel = nullptr;
  edittest::TgxTestEdit* Inner = nullptr;
  TgxEditCloseUpReason Reason = crUnknown;

  // Drops the editor down and runs AInside on the first idle turn of the popup's modal loop: AInside
  // looks at the open popup and closes it (or frees the editor). A loop still open on the next turns is
  // closed by force and reported.
  void RunDroppedDown(const std::function<void()>& AInside) {
    int ATurns = 0;
    KxHeadlessSetIdleHandler([&] {
      if (++ATurns == 1) return AInside();
      if (ATurns > 20 && Edit && Edit->DroppedDown()) {
        ADD_FAILURE() << "the popup stays open";
        Edit->PopupWindow()->CloseUp();
      }
    });
    Edit->SetDroppedDown(true);
    Pump();
    KxHeadlessSetIdleHandler(nullptr);
    Pump();
    EXPECT_EQ(ATurns > 0, true) << "the popup's modal loop never waited";
  }
};

} // namespace

// Without a control nothing drops down; the editor itself and its parent panel are refused as popup
// controls; a freed control is forgotten.
TEST_F(TgxPopupEditTest, RefusesCircularReferencesAndForgetsAFreedControl) {
  Key(VK_F4);
  EXPECT_FALSE(Edit->DroppedDown());
  for (TControl* AControl : {static_cast<TControl*>(Edit), static_cast<TControl*>(Host)}) {
    Edit->Properties()->SetPopupControl(AControl);
    try {
      Edit->SetDroppedDown(true);
      ADD_FAILURE() << "no error";
    } catch (const EgxEditError& E) {
      EXPECT_EQ(E.Message(), u"Circular referencing is not allowed");
    }
    Pump();
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Host->Parent(), Form);
    EXPECT_EQ(Edit->Parent(), Host);
  }
  Edit->Properties()->SetPopupControl(Panel);
  FreeObject(Panel);
  EXPECT_EQ(Edit->Properties()->PopupControl(), nullptr);
}

// The properties are in the repository's registry as "PopupEdit", with the popup defaults.
TEST_F(TgxPopupEditTest, Registration) {
  TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties();
  ASSERT_NE(ARegistry, nullptr);
  const Integer AIndex = ARegistry->GetIndexByClass(TgxPopupEditProperties::StaticClass());
  ASSERT_GE(AIndex, 0);
  EXPECT_EQ(ARegistry->GetDescription(AIndex), u"PopupEdit");
  TgxPopupEditProperties* P = Edit->Properties();
  EXPECT_EQ(P->PopupWidth(), 250);
  EXPECT_EQ(P->PopupHeight(), 200);
  EXPECT_TRUE(P->PopupSizeable());
  EXPECT_TRUE(P->ImmediateDropDownWhenActivated());
}

namespace {

// How a test closes the open popup from inside its modal loop.
enum class TCloseBy { HidePopup, ModalCancel, ClickOutside };

} // namespace

// The control moves into the popup window and fills it while the popup is open (the modal loop's idle
// turn looks at it), then goes back to its old parent, bounds, align and visibility however the popup
// closes; the same editor lends it again each time.
TEST_F(TgxPopupEditTest, LendsItsControlAndGivesItBack) {
  const struct {
    bool Visible;
    TAlign Align;
    TCloseBy CloseBy;
    TgxEditCloseUpReason Reason;
  } kCases[] = {
      {false, alNone, TCloseBy::HidePopup, crEnter},
      {true, alNone, TCloseBy::ModalCancel, crCancel},
      {true, alRight, TCloseBy::ClickOutside, crUnknown},
      {false, alBottom, TCloseBy::HidePopup, crClose},
  };
  Edit->Properties()->SetPopupControl(Panel);
  for (const auto& C : kCases) {
    SCOPED_TRACE(testing::Message() << "visible " << C.Visible << ", align " << int(C.Align) << ", close "
                                    << int(C.CloseBy));
    Panel->SetAlign(C.Align);
    Panel->SetVisible(C.Visible);
    const TRect ABounds = Panel->BoundsRect();
    Reason = crUnknown;
    bool ALooked = false;
    RunDroppedDown([&] {
      ALooked = true;
      TgxCustomEditPopupWindow* APopup = Edit->PopupWindow();
      EXPECT_TRUE(Edit->DroppedDown());
      EXPECT_EQ(Panel->Parent(), APopup);
      EXPECT_TRUE(Panel->Visible());
      EXPECT_EQ(Panel->Align(), alClient);
      EXPECT_EQ(Panel->BoundsRect(), APopup->ViewInfo()->ClientRect);
      EXPECT_EQ(Panel->Width(), 160);
      EXPECT_TRUE(Panel->Focused()) << "the lent control takes the focus";
      switch (C.CloseBy) {
      case TCloseBy::HidePopup:
        Edit->HidePopup(Edit, C.Reason);
        break;
      case TCloseBy::ModalCancel:
        APopup->SetModalResult(mrCancel);
        break;
      case TCloseBy::ClickOutside: {
        const TPoint P = ScreenOf(Form, 380, 280);
        KxHeadlessClick(P.X, P.Y);
      }
      }
    });
    EXPECT_TRUE(ALooked);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Reason, C.Reason);
    EXPECT_EQ(Panel->Parent(), Form);
    EXPECT_EQ(Panel->BoundsRect(), ABounds);
    EXPECT_EQ(Panel->Align(), C.Align);
    EXPECT_EQ(Panel->Visible(), C.Visible);
    EXPECT_FALSE(Inner->Focused());
  }
}

// A form lent as the popup control loses its border while it is in the popup and gets it back, with
// no parent again, after the popup closes.
TEST_F(TgxPopupEditTest, LendsAFormWithoutItsBorder) {
  auto* APopupForm = New<TForm>(Form);
  APopupForm->SetPosition(poDesigned);
  APopupForm->SetBorderStyle(bsSizeToolWin);
  APopupForm->SetBoundsRect(Bounds(400, 300, 180, 120));
  Edit->Properties()->SetPopupControl(APopupForm);
  RunDroppedDown([&] {
    EXPECT_EQ(APopupForm->Parent(), Edit->PopupWindow());
    EXPECT_EQ(APopupForm->BorderStyle(), bsNone);
    EXPECT_TRUE(APopupForm->Visible());
    Edit->HidePopup(Edit, crClose);
  });
  EXPECT_EQ(APopupForm->Parent(), nullptr);
  EXPECT_EQ(APopupForm->BorderStyle(), bsSizeToolWin);
  EXPECT_FALSE(APopupForm->Visible());
  EXPECT_EQ(APopupForm->BoundsRect(), Bounds(400, 300, 180, 120));
}

// Freeing the editor while its popup is open (from inside the popup's modal loop) ends the loop and
// gives the control back first; the control lives on where it was.
TEST_F(TgxPopupEditTest, FreedWhileDroppedDownGivesTheControlBack) {
  Edit->Properties()->SetPopupControl(Panel);
  RunDroppedDown([&] {
    EXPECT_EQ(Panel->Parent(), Edit->PopupWindow());
    FreeObject(Edit);
    Edit = nullptr;
  });
  EXPECT_EQ(Panel->Parent(), Form);
  EXPECT_EQ(Panel->BoundsRect(), Bounds(220, 100, 160, 90));
  EXPECT_EQ(Panel->Align(), alNone);
  EXPECT_FALSE(Panel->Visible());
  Panel->SetVisible(true);
  Pump();
  EXPECT_TRUE(Panel->Showing());
}

// The Standard look of the dropped-down popup edit: the lent panel (caption "Queues", an empty editor) fills
// the popup below the editor, with the sizeable system panel (grip and close button) under it.
TEST_F(TgxPopupEditTest, DroppedDownGolden) {
  Edit->SetText(u"Queue 3");
  Panel->SetCaption(u"Queues");
  Edit->Properties()->SetPopupControl(Panel);
  Edit->Properties()->SetPopupSysPanelStyle(true);
  RunDroppedDown([&] {
    Pump();
    const TRect APopup = Edit->PopupWindow()->BoundsRect();
    const TPoint AEdit = Edit->ClientToScreen(TPoint(0, 0));
    const kxtest::RgbaImage AImage = kxtest::ScreenImage(
        AEdit.X - 4, AEdit.Y - 4, std::max(APopup.Right, AEdit.X + Edit->Width()) + 4, APopup.Bottom + 4);
    EXPECT_TRUE(kxtest::MatchesGolden(AImage, "popup_edit_dropped_down.png"));
    Edit->HidePopup(Edit, crClose);
  });
}
