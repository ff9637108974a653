// Text-edit properties (defaults, which changes notify, display text with echo and letter case, the null
// string, value bounds), the text view data (content size, draw text) and the view info painting an
// unfocused text with its selection.
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/Owned.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/editors/gxEditViewTestHost.h"
#include "ui/editors/gxTextEditProperties.h"

using namespace editviewtest;

namespace {

// Tests text-edit properties alone first, then the drawing path built on them. The first fixture
// hooks the change event to a counter, so a test makes one change and reads how many notices it
// raised. The second fixture adds a style and a view info. There the properties create the view
// data, which measures text or lays it out into the view info, and the view info paints it. View
// data is created after the properties are set up for a case.
class TgxCustomTextEditPropertiesTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    Properties = MakeOwned<TgxTextEditProperties>(static_cast<TPersistent*>(nullptr));
    // Tests call SetUp again to start from fresh defaults, so the count must restart too. The
    // handler is attached after construction, which keeps notices raised by the constructor out of
    // the count.
    Notices = 0;
    Properties->OnPropertiesChanged = [this](TObject*) { ++Notices; };
  }
  TOwned<TgxTextEditProperties> Properties;
  Integer Notices = 0;
};

TEST_F(TgxCustomTextEditPropertiesTest, Defaults) {
  TgxTextEditProperties* P = Properties.get();
  EXPECT_EQ(P->CharCase(), ecNormal);
  EXPECT_EQ(P->EchoMode(), eemNormal);
  EXPECT_TRUE(P->FixedListSelection());
  EXPECT_TRUE(P->HideSelection());
  EXPECT_FALSE(P->HideCursor());
  EXPECT_EQ(P->ImeMode(), imDontCare);
  EXPECT_TRUE(P->IncrementalSearch());
  EXPECT_EQ(P->IncrementalFilteringOptions(),
            (TgxTextEditIncrementalFilteringOptions{ifoHighlightSearchText, ifoUseContainsOperator}));
  // The value and its assigned flag are separate: a default 0 has the flag off, while a 0 that was
  // set has it on.
  EXPECT_EQ(P->MaxLength(), 0);
  EXPECT_FALSE(P->AssignedValues()->MaxLength());
  EXPECT_EQ(P->PasswordChar(), 0);
  EXPECT_EQ(P->GetEditingStyle(), esEdit);
  EXPECT_EQ(P->ViewStyle(), vsNormal);
  EXPECT_EQ(P->GetDropDownPageRowCount(), 8);
  EXPECT_EQ(P->GetDefaultVertAlignment(), taVCenter);
  EXPECT_TRUE(P->CanIncrementalSearch());
  EXPECT_TRUE(P->GetSupportedOperations().Contains(esoEditingAutoHeight));
  EXPECT_EQ(P->GetValidateErrorText(ekValueOutOfBounds), u"Value out of bounds");
}

// Each change notifies once, an equal value not at all; a fixed-list selection notifies only in a
// fixed list; a negative MaxLength is 0 and assigned.
TEST_F(TgxCustomTextEditPropertiesTest, ChangesNotifyOnce) {
  struct Case {
    const char* Name;
    std::function<void(TgxTextEditProperties*)> Change;
    Integer Notices;
  };
  // Expected counts are relative to the defaults. With -5, MaxLength reads 0 before and after, so
  // what changes is its assigned flag. The fixed-list row expects 0 because the default editing
  // style is esEdit.
  const Case kCases[] = {
      {"char case", [](auto* P) { P->SetCharCase(ecUpperCase); }, 1},
      {"same char case", [](auto* P) { P->SetCharCase(ecNormal); }, 0},
      {"echo mode", [](auto* P) { P->SetEchoMode(eemPassword); }, 1},
      {"password char", [](auto* P) { P->SetPasswordChar(u'#'); }, 1},
      {"fixed-list selection in esEdit", [](auto* P) { P->SetFixedListSelection(false); }, 0},
      {"max length -5", [](auto* P) { P->SetMaxLength(-5); }, 1},
      {"display format", [](auto* P) { P->SetDisplayFormat(u"0.00"); }, 1},
      {"lookup item", [](auto* P) { P->LookupItems()->Add(u"UK"); }, 1},
      {"view style hides the cursor", [](auto* P) { P->SetViewStyle(vsHideCursor); }, 1},
      {"null string", [](auto* P) { P->SetNullstring(u"(none)"); }, 1},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    // Each row needs new properties. Without this, "same char case" would follow ecUpperCase and
    // be a real change, giving 1 instead of 0.
    SetUp();
    C.Change(Properties.get());
    EXPECT_EQ(Notices, C.Notices);
  }
  SetUp();
  Properties->SetMaxLength(-5);
  EXPECT_EQ(Properties->MaxLength(), 0);
  EXPECT_TRUE(Properties->AssignedValues()->MaxLength());
  Properties->SetDisplayFormat(u"0.00");
  // The first SetDisplayFormat has already notified, so the count is cleared to measure the
  // repeated call alone.
  Notices = 0;
  Properties->SetDisplayFormat(u"0.00");
  EXPECT_EQ(Notices, 0);
  Properties->SetViewStyle(vsHideCursor);
  EXPECT_EQ(Properties->GetEditingStyle(), esNoEdit);
  EXPECT_FALSE(Properties->IsResetEditClass());
}

// The display text: password characters ("*" for #0, letter case not applied to them), else the letter
// case (ß has no capital and stays); a null value shows the null string only while not focused.
TEST_F(TgxCustomTextEditPropertiesTest, DisplayText) {
  struct Case {
    TgxEditEchoMode Echo;
    Char PasswordChar;
    TEditCharCase CharCase;
    const char16_t* Value;
    const char16_t* Shown;
  };
  const Case kCases[] = {
      {eemPassword, 0, ecNormal, u"abcd", u"****"},  {eemPassword, u'#', ecNormal, u"ab", u"##"},
      {eemPassword, 0, ecUpperCase, u"abc", u"***"}, {eemNormal, 0, ecUpperCase, u"Grüße", u"GRÜßE"},
      {eemNormal, 0, ecLowerCase, u"AbC", u"abc"},   {eemNormal, 0, ecNormal, u"AbC", u"AbC"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << &C - kCases);
    // One properties object serves all rows, so each row sets all three inputs. Otherwise the '#'
    // of the second row would carry over and the third would show "###" instead of "***".
    Properties->SetEchoMode(C.Echo);
    Properties->SetPasswordChar(C.PasswordChar);
    Properties->SetCharCase(C.CharCase);
    // The conversion rewrites its argument in place, so it gets a copy of the row's value.
    String AText = C.Value;
    Properties->DisplayValueToDisplayText(AText);
    EXPECT_EQ(AText, C.Shown);
  }
  Properties->SetEchoMode(eemNormal);
  Properties->SetCharCase(ecNormal);
  Properties->SetUseNullString(true);
  Properties->SetNullstring(u"(none)");
  Variant AShown;
  Properties->PrepareDisplayValue(Null(), AShown, false);
  EXPECT_EQ(VarToStr(AShown), u"(none)");
  // AShown still holds "(none)" here, so an empty result also proves that the call overwrites its
  // output.
  Properties->PrepareDisplayValue(Null(), AShown, true);
  EXPECT_EQ(VarToStr(AShown), u"");
}

// Bounds count as defined by their assigned flags, or by MaxValue > MinValue when both flags agree.
TEST_F(TgxCustomTextEditPropertiesTest, ValueBounds) {
  struct Case {
    bool MinAssigned, MaxAssigned;
    Double Min, Max;
    bool MinDefined, MaxDefined;
  };
  // With both flags on, 0 and 10 define both bounds since 10 > 0, while 10 and 0 define neither.
  // When the flags differ the values are not compared: a minimum of 5 counts although the maximum
  // is 0.
  const Case kCases[] = {
      {false, false, 0, 0, false, false}, {true, true, 0, 10, true, true},  {true, true, 10, 0, false, false},
      {true, false, 5, 0, true, false},   {false, true, 0, 0, false, true},
  };
  for (const Case& C : kCases) {
    SetUp();
    Properties->SetMinValue(C.Min);
    Properties->SetMaxValue(C.Max);
    // The flags go in after the values, so the row's flags hold whatever the value setters did to
    // them.
    Properties->AssignedValues()->SetMinValue(C.MinAssigned);
    Properties->AssignedValues()->SetMaxValue(C.MaxAssigned);
    EXPECT_EQ(Properties->IsValueBoundDefined(evbMin), C.MinDefined) << C.Min << " " << C.Max;
    EXPECT_EQ(Properties->IsValueBoundDefined(evbMax), C.MaxDefined) << C.Min << " " << C.Max;
  }
  SetUp();
  Properties->SetMinValue(0);
  Properties->SetMaxValue(10);
  Variant AValue = 11;
  String AError;
  bool AIsError = false;
  Properties->CheckEditValueBounds(AValue, AError, AIsError);
  EXPECT_TRUE(AIsError);
  EXPECT_EQ(AError, u"Value out of bounds");
}

// A layout host for the text editor's view data and view info.
class TgxCustomTextEditViewDataTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    Properties = MakeOwned<TgxTextEditProperties>(static_cast<TPersistent*>(nullptr));
    Style = MakeOwned<TgxEditStyle>(static_cast<TPersistent*>(nullptr));
    // A fixed look and feel without native style keeps sizes and the golden picture independent of
    // the system theme.
    Style->LookAndFeel()->SetKind(lfStandard);
    Style->LookAndFeel()->SetNativeStyle(false);
    Style->SetBorderStyle(cbsSingle);
    Style->SetColor(clWindow);
    ViewInfo = MakeOwned<TgxCustomTextEditViewInfo>();
  }
  // The caller owns the result. The downcast is unchecked and relies on the text properties
  // creating view data of this class.
  TOwned<TgxCustomTextEditViewData> CreateViewData() {
    return TOwned<TgxCustomTextEditViewData>(static_cast<TgxCustomTextEditViewData*>(
        Properties->CreateViewData(static_cast<TgxCustomEditStyle*>(Style.get()), false)));
  }
  TOwned<TgxTextEditProperties> Properties;
  TOwned<TgxEditStyle> Style;
  TOwned<TgxCustomTextEditViewInfo> ViewInfo;
};

// The content is as wide as the display text (echo applied) and one line high, plus the correction.
TEST_F(TgxCustomTextEditViewDataTest, ContentSizeFollowsTheDisplayText) {
  TOwned<TgxCustomTextEditViewData> AViewData = CreateViewData();
  TgxCanvas* ACanvas = gxScreenCanvas();
  ACanvas->SetFont(Style->GetVisibleFont());
  const Integer ATextHeight = ACanvas->TextHeight(u"Wg");
  const TSize ACorrection = AViewData->GetEditContentSizeCorrection();
  struct Case {
    TgxEditEchoMode Echo;
    const char16_t* Value;
    const char16_t* Measured;
  };
  const Case kCases[] = {{eemNormal, u"Hello world", u"Hello world"}, {eemPassword, u"abc", u"***"}};
  for (const Case& C : kCases) {
    Properties->SetEchoMode(C.Echo);
    AViewData = CreateViewData();
    // The screen canvas is shared, so the style's font is selected again before measuring;
    // expected and actual widths must use the same font.
    ACanvas->SetFont(Style->GetVisibleFont());
    const Integer AWidth = ACanvas->TextWidth(C.Measured);
    const TSize ASize =
        AViewData->InternalGetEditContentSize(ACanvas, Variant(String(C.Value)), TgxEditSizeProperties());
    EXPECT_EQ(ASize.cx, AWidth + ACorrection.cx) << &C - kCases;
    EXPECT_EQ(ASize.cy, ATextHeight + ACorrection.cy) << &C - kCases;
  }
  // The echo mode is still eemPassword from the last row, but no characters give no stars, so only
  // the correction remains.
  const TSize AEmpty =
      AViewData->InternalGetEditContentSize(ACanvas, Variant(String()), TgxEditSizeProperties());
  EXPECT_EQ(AEmpty.cx, ACorrection.cx);
}

// An unfocused right-aligned text with a selection: the text ends at the right inset, the selection is
// drawn in the highlight colours.
TEST_F(TgxCustomTextEditViewDataTest, PaintsUnfocusedTextWithSelection) {
  paintertest::Surface ASurface(140, 25);
  ASurface.Fill(clBtnFace);
  Properties->BaseGetAlignment()->SetHorz(taRightJustify);
  TOwned<TgxCustomTextEditViewData> AViewData = CreateViewData();
  AViewData->HorzAlignment = taRightJustify;
  AViewData->VertAlignment = taVCenter;
  // "Hello " takes six characters, so start 6 and length 5 select "world", the end of the text.
  AViewData->SelStart = 6;
  AViewData->SelLength = 5;
  ViewInfo->Font = Style->GetVisibleFont();
  // The bounds leave a margin of 2 pixels on the 140 x 25 surface. Calculate lays out the view
  // info first, then the value is turned into its text, and only then can it be painted.
  AViewData->Calculate(ASurface.Canvas(), TRect(2, 2, 138, 23), gxInvalidPoint, gxmbNone, TShiftState(),
                       ViewInfo.get(), false);
  AViewData->EditValueToDrawValue(Variant(String(u"Hello world")), ViewInfo.get());
  ViewInfo->Paint(ASurface.Canvas());
  EXPECT_EQ(ViewInfo->Text, u"Hello world");
  const TRect AHighlight = ASurface.BoxOf(clHighlight);
  // Fatal, because the edge checks below mean nothing if no highlight was painted.
  ASSERT_GT(AHighlight.Width(), 0);
  EXPECT_LE(AHighlight.Right, ViewInfo->TextRect.Right);
  // The selection ends with the text, so both right edges should nearly meet: for a text edge at
  // 130, a highlight ending at 128 to 130 passes.
  EXPECT_GE(AHighlight.Right, ViewInfo->TextRect.Right - 2);
  EXPECT_TRUE(kxtest::MatchesGolden(ASurface.Image(), "text_edit_unfocused_selection.png"));
}

} // namespace
