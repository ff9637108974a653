// The popup edit on the headless display: it refuses a circular reference, does not drop down
// without a control, forgets a freed control and is registered for the repository.
#include <gtest/gtest.h>

#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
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
