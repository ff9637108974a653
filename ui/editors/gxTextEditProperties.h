// The text editor's three companions in the editor framework: its properties (display and edit formats,
// maximum length, password echo, letter case, lookup items, the null string and the conversion of an
// edit value to display text) with their assigned-values set, its view data (the layout of one text
// look) and its view info (the painting record: text, selection, draw flags and the cached layout).
// Every editor with text derives from these.
#pragma once

#include <memory>

#include "platform/forms/StdCtrlsEdit.h"
#include "platform/runtime/Strings.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditTextUtils.h"
#include "ui/editors/gxEditViewData.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/foundation/gxFormats.h"

class TgxCustomTextEditViewInfo;

// ---------------------------------------------------------------------------------------------------
// Types

enum TgxEditEchoMode { eemNormal, eemPassword };
enum TgxEditEditingStyle { esEdit, esEditList, esFixedList, esNoEdit };
enum TgxTextEditViewStyle { vsNormal, vsHideCursor, vsButtonsOnly, vsButtonsAutoWidth };
enum TgxTextEditIncrementalFilteringOption { ifoHighlightSearchText, ifoUseContainsOperator };
using TgxTextEditIncrementalFilteringOptions = TSet<TgxTextEditIncrementalFilteringOption, 2>;
// The input method's state an edit asks for; the platform has no input methods, so it is only kept.
enum TImeMode {
  imDisable,
  imClose,
  imOpen,
  imDontCare,
  imSAlpha,
  imAlpha,
  imHira,
  imSKata,
  imKata,
  imChinese,
  imSHanguel,
  imHanguel
};
// A set of 8-bit characters.
using TgxEditCharSet = TSet<Byte, 256>;
// Which bound of a value range.
enum TgxEditValueBound { evbMin, evbMax };

using TgxNewLookupDisplayTextEvent = TNamedEvent<void(TObject* Sender, const String& AText)>;
using TgxTextEditCustomDrawHandler = std::function<void(TgxCanvas* ACanvas, const TRect& R)>;

// ---------------------------------------------------------------------------------------------------
// Assigned flags of the text editor's optional values

class TgxTextEditPropertiesValues : public TgxCustomEditPropertiesValues {
  KX_CLASS(TgxTextEditPropertiesValues, TgxCustomEditPropertiesValues)
  KX_PUBLISHED(TgxTextEditPropertiesValues)
 public:
  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;

  bool DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(bool Value);
  bool EditFormat() const { return FEditFormat; }
  void SetEditFormat(bool Value);
  bool MaxLength() const { return FMaxLength; }
  void SetMaxLength(bool Value);

 protected:
  // Filed only while set, the owner's format string is empty and its class publishes the format.
  bool IsDisplayFormatStored() const;
  bool IsEditFormatStored() const;

 private:
  bool FDisplayFormat = false;
  bool FEditFormat = false;
  bool FMaxLength = false;
};

// ---------------------------------------------------------------------------------------------------
// Properties

class TgxCustomTextEditProperties : public TgxCustomEditProperties, public IgxFormatControllerListener {
  KX_CLASS(TgxCustomTextEditProperties, TgxCustomEditProperties)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;

  // --- introduced virtual operations, in slot order
  // The format controller's notice: Changed with FormatChanging set.
  void FormatChanged() override;
  virtual void CheckEditValueBounds(Variant& AValue, String& AErrorText, bool& AError);
  virtual void CheckDisplayValueBounds(const Variant& ADisplayValue, String& AErrorText, bool& AError,
                                       TgxCustomEdit* AEdit);
  virtual String DefaultFocusedDisplayValue() { return String(); }
  virtual void DoPrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused);
  virtual bool FindLookupText(const String& AText);
  virtual String GetDefaultDisplayFormat() { return String(); }
  virtual Integer GetDefaultMaxLength();
  virtual Integer GetDropDownPageRowCount() { return 8; }
  virtual TgxEditEditingStyle GetEditingStyle();
  virtual TClass GetLookupDataClass() const;
  virtual bool HasDigitGrouping(bool /*AIsDisplayValueSynchronizing*/) { return false; }
  virtual void InternalGetEditFormat(bool& AIsCurrency, bool& AIsOnGetTextAssigned, String& AFormat,
                                     TgxCustomEdit* AEdit);
  virtual void LookupDataChanged(TObject* /*Sender*/) { Changed(); }
  virtual void MaxLengthChanged() { Changed(); }
  virtual void SetCharCase(TEditCharCase Value);
  virtual bool UseLookupData() { return GetLookupDataClass() != nullptr; }
  virtual bool UseSearchControl();
  virtual bool IsEditValueEmpty(const Variant& AEditValue) { return VarIsNull(AEditValue); }
  virtual bool IsEditValueNumeric() { return false; }
  virtual bool IsLookupDataVisual() { return false; }
  virtual bool IsLookupEdit() { return false; }
  virtual bool IsMultiLine() { return false; }
  virtual bool IsPopupKey(Word /*Key*/, TShiftState /*Shift*/) { return false; }
  virtual bool IsValueBoundDefined(TgxEditValueBound ABound);
  virtual bool IsValueBoundsDefined();
  virtual void DisplayValueToDisplayText(String& ADisplayValue);
  virtual bool IsDisplayValueValid(Variant& DisplayValue, bool AEditFocused);

  // --- overrides of the framework's properties
  bool CanValidate() override { return true; }
  TgxEditVertAlignment GetDefaultVertAlignment() override { return taVCenter; }
  TgxEditDisplayFormatOptions GetDisplayFormatOptions() override { return {dfoSupports}; }
  String GetValidateErrorText(TgxEditErrorKind AErrorKind) override;
  TClass GetViewDataClass() const override;
  bool HasDisplayValue() override { return true; }
  bool CanCompareEditValue() override { return true; }
  TClass GetContainerClass() const override;
  TClass GetViewInfoClass() const override;
  TClass GetAssignedValuesClass() const override;
  bool CompareDisplayValues(const Variant& AEditValue1, const Variant& AEditValue2) override;
  String GetDisplayText(const Variant& AEditValue, bool AFullText = false, bool AIsInplace = true) override;
  TgxEditSupportedOperations GetSupportedOperations() override;
  bool IsEditValueValid(Variant& EditValue, bool AEditFocused) override;
  bool IsResetEditClass() override { return GetEditingStyle() != esNoEdit; }
  void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused) override;
  void ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                            TgxCustomEdit* AEdit) override;
  TgxDataEditValueSource GetEditValueSource(bool AEditFocused) override;

  // --- other operations
  bool CanIncrementalSearch();
  // The display value of a value that IsEditValueValid may not accept: a date by the date-time
  // conversion, anything else by its string form.
  String GetDefaultDisplayValue(const Variant& AEditValue, bool AEditFocused);
  String GetEditFormat() {
    String S;
    bool C, G;
    InternalGetEditFormat(C, G, S, nullptr);
    return S;
  }
  bool IsDisplayFormatAssigned() { return AssignedValues()->DisplayFormat(); }
  TgxTextEditPropertiesValues* AssignedValues() const {
    return static_cast<TgxTextEditPropertiesValues*>(FAssignedValues);
  }

  // --- properties
  TEditCharCase CharCase() const { return FCharCase; }
  String DisplayFormat();
  void SetDisplayFormat(const String& Value);
  TgxEditEchoMode EchoMode() const { return FEchoMode; }
  void SetEchoMode(TgxEditEchoMode Value);
  String EditFormat() const { return FEditFormat; }
  void SetEditFormat(const String& Value);
  bool FixedListSelection() const { return FFixedListSelection; }
  void SetFixedListSelection(bool Value);
  bool FormatChanging() const { return FFormatChanging; }
  bool HideCursor() const { return FHideCursor; }
  void SetHideCursor(bool Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  TImeMode ImeMode() const { return FImeMode; }
  void SetImeMode(TImeMode Value);
  String ImeName() const { return FImeName; }
  void SetImeName(const String& Value);
  bool ImmediateUpdateText() const { return FImmediateUpdateText; }
  void SetImmediateUpdateText(bool Value) { FImmediateUpdateText = Value; }
  bool IncrementalFiltering() const { return FIncrementalFiltering; }
  void SetIncrementalFiltering(bool Value) { FIncrementalFiltering = Value; }
  TgxTextEditIncrementalFilteringOptions IncrementalFilteringOptions() const {
    return FIncrementalFilteringOptions;
  }
  void SetIncrementalFilteringOptions(TgxTextEditIncrementalFilteringOptions Value) {
    FIncrementalFilteringOptions = Value;
  }
  bool IncrementalSearch() const { return FIncrementalSearch; }
  void SetIncrementalSearch(bool Value);
  TStringList* LookupItems() const { return FLookupItems; }
  void SetLookupItems(TStrings* Value);
  bool LookupItemsSorted() const;
  void SetLookupItemsSorted(bool Value);
  Integer MaxLength();
  // A negative length is taken as 0; the value is marked assigned.
  void SetMaxLength(Integer Value);
  bool MRUMode() const { return FMRUMode; }
  void SetMRUMode(bool Value);
  String Nullstring() const { return FNullstring; }
  void SetNullstring(const String& Value);
  bool OEMConvert() const { return FOEMConvert; }
  void SetOEMConvert(bool Value);
  // #0 shows as "*".
  Char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(Char Value);
  bool UseDisplayFormatWhenEditing() const { return FUseDisplayFormatWhenEditing; }
  void SetUseDisplayFormatWhenEditing(bool Value);
  bool UseNullString() const { return FUseNullString; }
  void SetUseNullString(bool Value);
  const TgxEditCharSet& ValidChars() const { return FValidChars; }
  void SetValidChars(const TgxEditCharSet& Value) { FValidChars = Value; }
  TgxTextEditViewStyle ViewStyle();
  void SetViewStyle(TgxTextEditViewStyle Value);

  TgxNewLookupDisplayTextEvent OnNewLookupDisplayText;

 protected:
  void AlignmentChangedHandler(TObject* Sender) override;
  void BaseSetAlignment(TgxEditAlignment* Value) override;
  void DoAssign(TgxCustomEditProperties* AProperties) override;
  // Files the lookup items and reads the display format's assigned flag of older forms.
  void DefineProperties(TFiler* Filer) override;
  // The name the lookup items are filed under.
  virtual const char16_t* LookupItemsFilingName() const { return u"LookupItems"; }
  // The published settings every text editor's published properties class files; a class whose
  // constructor turns ValidateOnEnter on passes that as its default, one without password echo
  // passes AEchoMode false (no EchoMode and PasswordChar).
  static void PublishTextEditProperties(TPropertyTable& T, bool AValidateOnEnterDefault,
                                        bool AEchoMode = true);
  // What editors that take free text add: letter case, incremental search and lookup sorting (filed
  // as ASortedName), maximum length, OEM conversion.
  static void PublishTextEntryProperties(TPropertyTable& T,
                                         const char16_t* ASortedName = u"LookupItemsSorted");
  // What numeric editors add: the display and edit formats (filed once assigned), immediate posting,
  // and the display format while editing.
  static void PublishFormatProperties(TPropertyTable& T);
  // Values that fall back to a data provider's defaults are filed only once assigned.
  bool IsMaxLengthStored() { return AssignedValues()->MaxLength(); }
  bool IsDisplayFormatStored() { return AssignedValues()->DisplayFormat(); }
  bool IsEditFormatStored() { return AssignedValues()->EditFormat(); }
  bool IsReadOnlyStored() { return AssignedValues()->ReadOnly(); }
  bool IsUseLeftAlignmentOnEditingStored() {
    return UseLeftAlignmentOnEditing() != DefaultUseLeftAlignmentOnEditing();
  }
  void LookupItemsChanged(TObject* Sender);
  // The password echo or the letter case of a display text.
  String ApplyEcho(const String& AText);

  // Fields in the designed order.
  TEditCharCase FCharCase = ecNormal;
  String FDisplayFormat;
  TgxEditEchoMode FEchoMode = eemNormal;
  String FEditFormat;
  bool FFixedListSelection = true;
  bool FFormatChanging = false;
  bool FHideCursor = false;
  bool FHideSelection = true;
  TImeMode FImeMode = imDontCare;
  String FImeName;
  bool FImmediateUpdateText = false;
  bool FIncrementalFiltering = false;
  TgxTextEditIncrementalFilteringOptions FIncrementalFilteringOptions{ifoHighlightSearchText,
                                                                      ifoUseContainsOperator};
  bool FIncrementalSearch = true;
  TStringList* FLookupItems = nullptr;
  Integer FMaxLength = 0;
  bool FMRUMode = false;
  String FNullstring;
  bool FOEMConvert = false;
  Char FPasswordChar = 0;
  bool FUseDisplayFormatWhenEditing = false;
  bool FUseNullString = false;
  TgxEditCharSet FValidChars;
};

// The published class behind a plain text editor.
class TgxTextEditProperties : public TgxCustomTextEditProperties {
  KX_CLASS(TgxTextEditProperties, TgxCustomTextEditProperties)
  KX_PUBLISHED(TgxTextEditProperties)
};

// ---------------------------------------------------------------------------------------------------
// View data

class TgxCustomTextEditViewData : public TgxCustomEditViewData {
  KX_CLASS(TgxCustomTextEditViewData, TgxCustomEditViewData)
 public:
  // --- introduced virtual operations, in slot order
  virtual bool GetIsEditClass();
  virtual Integer GetMaxLineCount() { return 0; }
  virtual bool IsComboBoxStyle() { return false; }
  virtual void PrepareDrawTextFlags(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo);
  virtual void DisplayValueToDrawValue(const Variant& ADisplayValue, TgxCustomEditViewInfo* AViewInfo);
  virtual Cardinal GetDrawTextFlags();
  virtual TRect GetDrawTextOffset() { return GetTextEditDrawTextOffset(this); }

  // --- overrides
  void Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, TgxMouseButton Button,
                 TShiftState Shift, TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void CalculateButtonNativePartInfo(TkxTheme ATheme, TgxEditButtonViewInfo* AButtonViewInfo) override;
  void EditValueToDrawValue(const Variant& AEditValue, TgxCustomEditViewInfo* AViewInfo) override;
  TRect GetClientExtent(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo) override;
  void InitCacheData() override;
  String InternalEditValueToDisplayText(const Variant& AEditValue) override;
  TSize InternalGetEditContentSize(TgxCanvas* ACanvas, const Variant& AEditValue,
                                   const TgxEditSizeProperties& AEditSizeProperties) override;

  // --- other operations
  void PrepareSelection(TgxCustomEditViewInfo* AViewInfo);
  TgxCustomTextEditProperties* Properties() const {
    return static_cast<TgxCustomTextEditProperties*>(FProperties);
  }
  bool IsValueFormatted() const { return FIsValueFormatted; }

 protected:
  bool FIsValueFormatted = false;
};

// ---------------------------------------------------------------------------------------------------
// View info

class TgxCustomTextEditViewInfo : public TgxCustomEditViewInfo {
  KX_CLASS(TgxCustomTextEditViewInfo, TgxCustomEditViewInfo)
 public:
  // --- introduced virtual operations, in slot order
  virtual bool IsMouseHoveredOverText(const TPoint& P);
  virtual void DrawText(TgxCanvas* ACanvas);
  virtual TRect GetActuallyTextBounds();
  virtual Integer GetTextBaseLine();

  // --- overrides
  void InternalPaint(TgxCanvas* ACanvas) override;
  void Destroy() override;
  void Offset(Integer DX, Integer DY) override;
  TgxEditBackgroundPaintingStyle GetBackgroundPaintingStyle() override;
  bool NeedShowHint(TgxCanvas* ACanvas, const TPoint& P, String& AText, bool& AIsMultiLine,
                    TRect& ATextRect) override;

  // --- the calculated look
  bool ComboBoxStyle = false;
  TgxTextEditCustomDrawHandler CustomDrawHandler;
  bool DrawSelectionBar = false;
  Cardinal DrawTextFlags = 0;
  TgxEditEditingStyle EditingStyle = esEdit;
  bool HasPopupWindow = false;
  bool IsEditClass = false;
  bool IsOwnerDrawing = false;
  Integer MaxLineCount = 0;
  Integer SelStart = 0;
  Integer SelLength = 0;
  TColor SelTextColor = clHighlightText;
  TColor SelBackgroundColor = clHighlight;
  String Text;
  TRect TextRect;

  // The laid-out rows of the text, made when the text is first drawn through them: view infos that
  // draw their text themselves (the label's) never need them.
  TgxTextOutData& TextOutData();
  TgxTextOutData* TextOutDataIfMade() const { return FTextOutData.get(); }

 private:
  std::unique_ptr<TgxTextOutData> FTextOutData;
};

// ---------------------------------------------------------------------------------------------------
// The text layout routines that need the text view info

// TextRect: the client rectangle less the text insets, at least one text height when not in place.
void CalculateTextEditViewInfo(TgxCanvas* ACanvas, TgxCustomTextEditViewData* AViewData,
                               TgxCustomTextEditViewInfo* AViewInfo, bool AIsMouseEvent);
// The multi-line decision into the view info's DrawTextFlags.
void PrepareTextEditDrawTextFlags(TgxCanvas* ACanvas, TgxCustomTextEditViewData* AViewData,
                                  TgxCustomTextEditViewInfo* AViewInfo);
// Border, background, text and focus rectangle.
void DrawTextEdit(TgxCanvas* ACanvas, TgxCustomTextEditViewInfo* AViewInfo);
// The text with its selection highlighted.
void DrawEditText(TgxCanvas* ACanvas, TgxCustomTextEditViewInfo* AViewInfo);

// The text-edit unit's start-up: tells the text layout which view data are a text edit's.
void gxTextEditPropertiesUnitInitialize();
