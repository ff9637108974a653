// A small editor for the editor framework's tests: buttons and no inner edit. It keeps a text that typed
// characters extend (Backspace takes the last one off), turns it into its value when validated, can be
// told how wide its content is (for auto size) and centres its anchor like a label. Also a fixture with
// a form on the headless display and the Standard look.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditViewData.h"
#include "ui/editors/gxEditViewInfo.h"

namespace edittest {

class TgxTestEdit;

// Content as wide as the editor's ContentWidth, as high as a line of its font.
class TgxTestEditViewData : public TgxCustomEditViewData {
  KX_CLASS(TgxTestEditViewData, TgxCustomEditViewData)
 public:
  TSize InternalGetEditContentSize(TgxCanvas* ACanvas, const Variant& AEditValue,
                                   const TgxEditSizeProperties& AEditSizeProperties) override;
};

// The editor's text in its client area, in the view's font and text colour.
class TgxTestEditViewInfo : public TgxCustomEditViewInfo {
  KX_CLASS(TgxTestEditViewInfo, TgxCustomEditViewInfo)
 public:
  void Paint(TgxCanvas* ACanvas) override;
};

class TgxTestEditProperties : public TgxCustomEditProperties {
  KX_CLASS(TgxTestEditProperties, TgxCustomEditProperties)
 public:
  bool CanValidate() override { return true; }
  bool IsResetEditClass() override { return true; }
  bool CanCompareEditValue() override { return true; }
  TClass GetContainerClass() const override;
  TClass GetViewDataClass() const override { return TgxTestEditViewData::StaticClass(); }
  TClass GetViewInfoClass() const override { return TgxTestEditViewInfo::StaticClass(); }
};

class TgxTestEdit : public TgxCustomEdit {
  KX_CLASS(TgxTestEdit, TgxCustomEdit)
 public:
  TClass GetPropertiesClass() override { return TgxTestEditProperties::StaticClass(); }
  String GetDisplayValue() override { return Text; }
  void SynchronizeDisplayValue() override {
    Text = VarIsNull(EditValue()) ? String() : VarToStr(EditValue());
  }
  void SetInternalDisplayValue(const Variant& Value) override { Text = VarToStr(Value); }
  void InternalSetDisplayValue(const Variant& Value) override {
    InternalSetEditValue(VarToStr(Value).empty() ? Null() : Variant(VarToStr(Value)), false);
  }
  bool CanKeyPressModifyEdit(Char) override { return true; }
  bool CanAutoWidth() override { return AutoWidthContent || Inherited::CanAutoWidth(); }
  bool UseAnchorX() override { return AnchorXUsed; }
  void DoEditKeyPress(Char& Key) override;
  void SelectAll() override { ++SelectAllCount; }

  // What the mark shows and the tests read.
  using TgxCustomEdit::CalculateAnchors;
  using TgxCustomEdit::ChangeScale;
  using TgxCustomEdit::DoSetSize;
  using TgxCustomEdit::KeyDown;
  using TgxCustomEdit::ReadState;

  String Text;
  Integer ContentWidth = 20;
  bool AutoWidthContent = false;
  bool AnchorXUsed = false;
  Integer SelectAllCount = 0;
};

// A repository item whose properties fit the test editor.
class TgxTestEditRepositoryItem : public TgxEditRepositoryItem {
  KX_CLASS(TgxTestEditRepositoryItem, TgxEditRepositoryItem)
 public:
  TClass GetEditPropertiesClass() const override { return TgxTestEditProperties::StaticClass(); }
};

TgxEditButton* AddButton(TgxCustomEdit* AEdit, TgxEditButtonKind AKind = bkEllipsis, bool ADefault = false);

// A form at (100, 100) with a 400 x 300 client area on the headless display.
class EditFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Pump();
  // Lets the given time pass on the fake clock (timers, mouse tracking, double-click times), then pumps.
  void Tick(Int64 AMilliseconds = 10);
  void ShowForm();
  // Types the text into the focused window, or presses a key (with a modifier held), then pumps.
  void Type(const String& AText);
  void Key(int AKey, int AModifier = 0);
  TgxTestEdit* MakeEdit(const TRect& R);
  TPoint ScreenOf(TControl* C, Integer X, Integer Y) { return C->ClientToScreen(TPoint(X, Y)); }
  // Clicks the first button of the message box that is open, and remembers its text and caption.
  void AnswerMessageBoxes();

  TFakeClock Clock;
  TForm* Form = nullptr;
  std::vector<String> BoxTexts;
  std::vector<String> BoxCaptions;
};

} // namespace edittest
