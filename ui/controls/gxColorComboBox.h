// The colour combo box: a combo box whose value is a platform colour. Its list is the most recently
// used colours (MRU) on top, then the application's custom colours, then a predefined list (the
// platform's 52 named colours, the 16 HTML 4 colours or the 140 X11 colours); each colour is shown with
// a colour box and, optionally, its description or conventional name. The second button opens a colour
// dialog: the platform's standard one, the suite's colour dialog, or none (the application supplies
// the colour).
#pragma once

#include "platform/runtime/Collections.h"
#include "ui/editors/gxComboBox.h"

// Declares the parts of a drop-down for picking a colour: the item collections, the properties
// that turn an edit value into a colour and text, the painting classes, the dialog helper and the
// control. The properties object holds the application's colours in FCustomColors, the main list
// in FItems and the recent colours in FMRUColors. Unless muted, a change in one of these
// collections refreshes the combo's lookup strings and then calls Changed on the properties. A
// list index counts the recent colours first and then FItems, and the lookup strings keep that
// order. Code that alters what a row shows must therefore end with SynchronizeLookupItems.
class TgxCustomColorComboBox;

enum TgxColorBoxAlign { cbaLeft, cbaRight };
// With gxccsComboList, a colour that has no row is shown as the default colour and description.
// With gxccsComboEdit it is shown as itself, under a name worked out from the colour alone.
enum TgxColorComboStyle { gxccsComboList, gxccsComboEdit };
enum TgxColorDialogType { gxcdtDefault, gxcdtCustom, gxcdtAdvanced };
enum TgxColorValueFormat { gxcvRGB, gxcvHexadecimal, gxcvInteger };
// Chooses how an empty value looks. Under gxdcText, ShowColorBox leaves the box out for an empty
// value, so text is all that remains.
enum TgxDefaultColorStyle { gxdcClear, gxdcColor, gxdcHatched, gxdcText, gxdcCustom };
enum TgxColorNamingConvention { gxncNone, gxncMorvane, gxncHTML4, gxncX11 };
enum TgxColorPrepareList { gxplNone, gxplMorvane, gxplHTML4, gxplX11, gxplX11Ordered };
// mcaNone means that the recent list stayed as it was, for example because its maximum is 0, the
// colour is already on top, or the colour has no row in ColorItems.
enum TgxMRUColorAction { mcaNone, mcaMoved, mcaAdded, mcaDeleted };

// One predefined colour: its value and name.
struct TgxColorTableEntry {
  TColor Color;
  const char16_t* Name;
};
// The table of a predefined list (nothing for gxplNone); its entry count in ACount.
const TgxColorTableEntry* gxColorComboBoxTable(TgxColorPrepareList AList, Integer& ACount);

// ---------------------------------------------------------------------------------------------------
// Items and their collections

class TgxColorComboBoxItem : public TCollectionItem {
  KX_CLASS(TgxColorComboBoxItem, TCollectionItem)
  KX_PUBLISHED(TgxColorComboBoxItem)
 public:
  void Create(TCollection* Collection) override;
  void Assign(TPersistent* Source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  const String& Description() const { return FDescription; }
  void SetDescription(const String& Value);
  bool IsCustomColor() const { return FIsCustomColor; }
  // The flag decides whether ClearCustom or ClearNonCustom removes the item. Changing it sends no
  // notification.
  void SetIsCustomColor(bool Value) { FIsCustomColor = Value; }
  Int64 Tag() const { return FTag; }
  // Sends no notification, so a tag changed on a custom colour reaches its copy in ColorItems only
  // at a later synchronisation.
  void SetTag(Int64 Value) { FTag = Value; }

 private:
  TColor FColor = clBlack;
  String FDescription;
  // An item counts as custom until told otherwise; PrepareColorList clears the flag on the rows it
  // loads from a table.
  bool FIsCustomColor = true;
  Int64 FTag = 0;
};

using TgxColorComboBoxItemsUpdateEvent = std::function<void(TCollectionItem* AItem)>;

// Holds each colour once as long as colours come in through AddColor or InsertColor, which refuse
// one that is already there. SetColor on an item makes no such check.
class TgxColorComboBoxItems : public TOwnedCollection {
  KX_CLASS(TgxColorComboBoxItems, TOwnedCollection)
 public:
  using TOwnedCollection::Create;
  void Create(TPersistent* AOwner, TClass ItemClass) override;
  // Returns null when the colour is already in the list, so test the result before using the item.
  virtual TgxColorComboBoxItem* AddColor(TColor AColor, const String& ADescription);
  virtual TgxColorComboBoxItem* InsertColor(Integer AIndex, TColor AColor, const String& ADescription);
  virtual TgxColorComboBoxItem* FindColorItem(TColor AColor);
  virtual void ClearCustom();
  virtual void ClearNonCustom();
  virtual void Move(Integer AFrom, Integer ATo);
  Integer GetIndexByColor(TColor AColor);
  TColor GetColorByIndex(Integer AIndex, TColor ADefault);
  // Ends an update with its notifications muted.
  void CancelUpdate();
  TgxColorComboBoxItem* Items(Integer AIndex) const {
    return static_cast<TgxColorComboBoxItem*>(TCollection::Items(AIndex));
  }
  // Runs before the owner refreshes its lookup strings, so the handler on the custom colours can
  // rebuild ColorItems first.
  TgxColorComboBoxItemsUpdateEvent OnUpdate;

 protected:
  void Update(TCollectionItem* AItem) override;

 private:
  void ClearWhere(bool ACustom);
  // Set while CancelUpdate ends an update. Update then returns at once, and neither OnUpdate nor
  // the owner hears of the change.
  bool FUpdateLocked = false;
};

// ---------------------------------------------------------------------------------------------------
// Properties

using TgxGetDefaultColorEvent = std::function<void(TObject* Sender, TColor& AColor)>;
using TgxNamingConventionEvent =
    std::function<void(TObject* Sender, TColor AColor, String& AColorDescription)>;
using TgxSelectCustomColorEvent =
    std::function<void(TObject* Sender, TColor& AColor, String& AColorDescription, bool& AddToList)>;

class TgxColorComboBoxHelper {
 public:
  static void DrawColorBox(TgxCanvas* ACanvas, const TRect& R, TColor AFrameColor, TColor AColor,
                           TColor ABackground, TgxDefaultColorStyle AStyle);
  static String GetColorName(TColor AColor, const String& ADescription, TgxColorNamingConvention AConvention,
                             TgxColorValueFormat AFormat);
};

// Decides what a value means. StrToColor takes text to a colour, GetIndexByColor a colour to a
// row, and GetDescriptionByIndex a row to its text; the display methods combine these steps. The
// object owns its three collections and frees them in Destroy.
class TgxCustomColorComboBoxProperties : public TgxCustomComboBoxProperties {
  KX_CLASS(TgxCustomColorComboBoxProperties, TgxCustomComboBoxProperties)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;

  virtual TgxMRUColorAction AddMRUColor(TColor AColor);
  virtual TgxMRUColorAction DelMRUColor(TColor AColor);
  virtual void ClearMRUColors();
  // Leaves AColor as it is when no handler is set, so the caller must fill it first.
  virtual void DoGetDefaultColor(TColor& AColor);

  TClass GetContainerClass() const override;
  TClass GetLookupDataClass() const override;
  TClass GetViewDataClass() const override;
  TClass GetViewInfoClass() const override;
  bool IsEditValueNumeric() override { return true; }
  // No display value is refused here; TranslateValues and EditValueToColorValue fall back to the
  // default colour for text that cannot be read as one.
  bool IsDisplayValueValid(Variant&, bool) override { return true; }
  TgxEditSupportedOperations GetSupportedOperations() override;
  bool CompareDisplayValues(const Variant& AEditValue1, const Variant& AEditValue2) override;
  String GetDisplayText(const Variant& AEditValue, bool AFullText = false, bool AIsInplace = true) override;
  void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused) override;

  // The list: the MRU colours, then Items.
  Integer ListCount() const { return FMRUColors->Count() + FItems->Count(); }
  TgxColorComboBoxItem* ColorItemByIndex(Integer AIndex) const;
  TColor GetColorByIndex(Integer AIndex) const;
  Integer GetIndexByColor(TColor AColor) const;
  String GetDescriptionByIndex(Integer AIndex) const;
  bool GetColorByDescription(const String& AText, TColor& AColor) const;
  bool StrToColor(const String& AText, TColor& AColor) const;
  Integer IndexByValue(const Variant& AValue) const;
  TColor EditValueToColorValue(const Variant& AValue) const;
  // An AIndex of -2 asks for the row to be looked up from AValue, -1 says that there is no row,
  // and 0 or more names a row the caller already has. AIsValue comes back true when the value or
  // the given row supplies something to show.
  void GetColorComboBoxDisplayValue(const Variant& AValue, TColor& AColor, String& AText, bool& AIsValue,
                                    Integer AIndex = -2) const;
  // An empty value still gets a box unless the style is gxdcText: ShowColorBox(false) is true
  // under gxdcHatched and false under gxdcText.
  bool ShowColorBox(bool AIsValue) const { return AIsValue || FDefaultColorStyle != gxdcText; }
  void TranslateValues(const Variant& AValue, TColor& AColor, String& AText, bool AForDisplayText) const;
  void PrepareColorList(TgxColorPrepareList AList, bool AKeepCustom, bool AKeepMRU);
  void SynchronizeCustomColors();
  void DeleteOverMRUColors();
  void ValidateMRUColors();
  Integer GetActualColorBoxWidth() const;
  // The combo's lookup strings follow the list's shown texts, so list rows and list indexes agree.
  void SynchronizeLookupItems();
  void SetDropDownListStyle(TgxEditDropDownListStyle Value);

  // --- properties
  bool AllowSelectColor() const { return FAllowSelectColor; }
  void SetAllowSelectColor(bool Value);
  TgxColorBoxAlign ColorBoxAlign() const { return FColorBoxAlign; }
  void SetColorBoxAlign(TgxColorBoxAlign Value) { SetValue(FColorBoxAlign, Value); }
  TColor ColorBoxFrameColor() const { return FColorBoxFrameColor; }
  void SetColorBoxFrameColor(TColor Value) { SetValue(FColorBoxFrameColor, Value); }
  Integer ColorBoxWidth() const { return FColorBoxWidth; }
  // A negative width becomes 0 before the comparison: -5 on a width of 30 stores 0 and reports a
  // change.
  void SetColorBoxWidth(Integer Value) { SetValue(FColorBoxWidth, std::max(Value, 0)); }
  TgxColorComboStyle ColorComboStyle() const { return FColorComboStyle; }
  void SetColorComboStyle(TgxColorComboStyle Value) { SetValue(FColorComboStyle, Value); }
  bool ColorDialogShowFull() const { return FColorDialogShowFull; }
  void SetColorDialogShowFull(bool Value) { FColorDialogShowFull = Value; }
  TgxColorDialogType ColorDialogType() const { return FColorDialogType; }
  void SetColorDialogType(TgxColorDialogType Value) { FColorDialogType = Value; }
  TgxColorValueFormat ColorValueFormat() const { return FColorValueFormat; }
  void SetColorValueFormat(TgxColorValueFormat Value) {
    // The format has to be stored before the refresh, because the row texts are built from it.
    SetValue(FColorValueFormat, Value);
    SynchronizeLookupItems();
  }
  TColor DefaultColor() const { return FDefaultColor; }
  void SetDefaultColor(TColor Value) { SetValue(FDefaultColor, Value); }
  TgxDefaultColorStyle DefaultColorStyle() const { return FDefaultColorStyle; }
  void SetDefaultColorStyle(TgxDefaultColorStyle Value) { SetValue(FDefaultColorStyle, Value); }
  const String& DefaultDescription() const { return FDefaultDescription; }
  void SetDefaultDescription(const String& Value) { SetValue(FDefaultDescription, Value); }
  bool IsDefaultDescriptionStored() const;
  TgxColorComboBoxItems* CustomColors() const { return FCustomColors; }
  // Copies the contents into the existing collection, so the caller keeps its own one and the
  // OnUpdate handler set in Create stays attached.
  void SetCustomColors(TgxColorComboBoxItems* Value) { FCustomColors->Assign(Value); }
  TgxColorComboBoxItems* ColorItems() const { return FItems; }
  TgxColorComboBoxItems* MRUColors() const { return FMRUColors; }
  Byte MaxMRUColors() const { return FMaxMRUColors; }
  void SetMaxMRUColors(Byte Value);
  TgxColorNamingConvention NamingConvention() const { return FNamingConvention; }
  void SetNamingConvention(TgxColorNamingConvention Value) {
    SetValue(FNamingConvention, Value);
    // The convention changes the names of the same colours, and typed text is matched against
    // those names, so the rows must follow.
    SynchronizeLookupItems();
  }
  TgxColorPrepareList PrepareList() const { return FPrepareList; }
  void SetPrepareList(TgxColorPrepareList Value);
  bool ShowDescriptions() const { return FShowDescriptions; }
  void SetShowDescriptions(bool Value) { SetValue(FShowDescriptions, Value); }

  // Raised by AddMRUColor both for a new colour and for one moved to the top.
  TNotifyEvent OnAddedMRUColor;
  // Raised once per entry removed by DelMRUColor or by the size limit, but not by ClearMRUColors
  // or ValidateMRUColors.
  TNotifyEvent OnDeletedMRUColor;
  TgxGetDefaultColorEvent OnGetDefaultColor;
  // Raised after PrepareColorList has ended its update, so the handler sees the completed list.
  TNotifyEvent OnLoadColorList;
  // Called for row after row when texts are built, compared or searched, so a handler should be
  // quick and give the same answer for the same colour.
  TgxNamingConventionEvent OnNamingConvention;
  TgxSelectCustomColorEvent OnSelectCustomColor;

 protected:
  void DoAssign(TgxCustomEditProperties* AProperties) override;

 private:
  // Reports a change only when the value differs, so assigning the current value stays silent.
  template <class T> void SetValue(T& AField, const T& Value) {
    if (AField == Value) return;
    AField = Value;
    Changed();
  }
  String ConvertedName(TColor AColor, const String& ADescription) const;
  void CustomColorsChanged(TCollectionItem* AItem);
  bool FAllowSelectColor = false;
  TgxColorBoxAlign FColorBoxAlign = cbaLeft;
  TColor FColorBoxFrameColor = clBtnShadow;
  // An unscaled width; GetActualColorBoxWidth converts it for the current DPI.
  Integer FColorBoxWidth = 30;
  TgxColorComboStyle FColorComboStyle = gxccsComboEdit;
  bool FColorDialogShowFull = false;
  TgxColorDialogType FColorDialogType = gxcdtDefault;
  TgxColorValueFormat FColorValueFormat = gxcvRGB;
  TColor FDefaultColor = clWindow;
  TgxDefaultColorStyle FDefaultColorStyle = gxdcColor;
  String FDefaultDescription;
  // The source of the custom rows in FItems. Custom rows edited directly in FItems are lost when
  // SynchronizeCustomColors next rebuilds them.
  TgxColorComboBoxItems* FCustomColors = nullptr;
  TgxColorComboBoxItems* FItems = nullptr;
  // Newest first. The entries are copies of rows in FItems, so a recent colour normally has two
  // rows in the list.
  TgxColorComboBoxItems* FMRUColors = nullptr;
  // As a Byte it allows at most 255 entries; 0 turns the adding of recent colours off.
  Byte FMaxMRUColors = 10;
  TgxColorNamingConvention FNamingConvention = gxncMorvane;
  TgxColorPrepareList FPrepareList = gxplMorvane;
  bool FShowDescriptions = true;
  // While this is set, SynchronizeCustomColors returns at once. It is set during a rebuild and
  // while DoAssign copies the custom colours.
  bool FSynchronizing = false;
};

class TgxColorComboBoxProperties : public TgxCustomColorComboBoxProperties {
  KX_CLASS(TgxColorComboBoxProperties, TgxCustomColorComboBoxProperties)
};

// ---------------------------------------------------------------------------------------------------
// The control

class TgxCustomColorComboBoxViewInfo : public TgxCustomComboBoxViewInfo {
  KX_CLASS(TgxCustomColorComboBoxViewInfo, TgxCustomComboBoxViewInfo)
 public:
  void InternalPaint(TgxCanvas* ACanvas) override;
  void Offset(Integer DX, Integer DY) override;

  TColor BkColor = clWindow;
  TgxColorBoxAlign ColorBoxAlign = cbaLeft;
  TColor ColorBoxColor = clNone;
  TColor ColorBoxFrameColor = clBtnShadow;
  TRect ColorBoxRect;
  Integer ColorBoxWidth = 0;
  TgxDefaultColorStyle DefaultColorStyle = gxdcColor;
  bool FoundItem = false;
  bool ShowDescriptions = true;
  bool HasPopupOpen = false;
};

class TgxCustomColorComboBoxViewData : public TgxCustomComboBoxViewData {
  KX_CLASS(TgxCustomColorComboBoxViewData, TgxCustomComboBoxViewData)
 public:
  void Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, TgxMouseButton Button,
                 TShiftState Shift, TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void EditValueToDrawValue(const Variant& AEditValue, TgxCustomEditViewInfo* AViewInfo) override;
  void DisplayValueToDrawValue(const Variant& ADisplayValue, TgxCustomEditViewInfo* AViewInfo) override;
};

class TgxCustomColorComboBoxListBox : public TgxComboBoxListBox {
  KX_CLASS(TgxCustomColorComboBoxListBox, TgxComboBoxListBox)
 protected:
  bool DoDrawItem(Integer AIndex, const TRect& ARect, TOwnerDrawState AState) override;
};

class TgxColorComboBoxLookupData : public TgxComboBoxLookupData {
  KX_CLASS(TgxColorComboBoxLookupData, TgxComboBoxLookupData)
 public:
  TClass GetListBoxClass() override;
  bool NeedLocateItemWithFullString() override { return true; }
};

// Runs a colour dialog for the colour combo box: the platform's standard dialog or the suite's own.
class TgxColorDialogHelper : public TObject {
  KX_CLASS(TgxColorDialogHelper, TObject)
 public:
  virtual void Create();
  void Destroy() override;
  // There is no owner by default; a descendant overrides this to supply one.
  virtual TComponent* GetOwner() { return nullptr; }
  // True when the user confirmed; Color and CustomColors then hold the choice.
  virtual bool Execute();
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TStrings* CustomColors() const { return FCustomColors; }
  bool DialogIsShown() const { return FDialogIsShown; }
  bool DialogShowFull() const { return FDialogShowFull; }
  void SetDialogShowFull(bool Value) { FDialogShowFull = Value; }
  TgxColorDialogType DialogType() const { return FDialogType; }
  void SetDialogType(TgxColorDialogType Value) { FDialogType = Value; }
  TComponent* Dialog() const { return FDialog; }

 protected:
  virtual bool ExecuteStandard();
  virtual bool ExecuteAdvanced();
  TColor FColor = clBlack;
  TStrings* FCustomColors = nullptr;
  bool FDialogIsShown = false;
  bool FDialogShowFull = false;
  TgxColorDialogType FDialogType = gxcdtDefault;
  TComponent* FDialog = nullptr;
};

// The suite's own colour dialog as the combo's advanced dialog: installed by its unit.
using TgxAdvancedColorDialogProc =
    std::function<bool(TComponent* AOwner, TColor& AColor, TStrings* ACustomColors, bool AShowFull)>;
void gxSetAdvancedColorDialogProc(TgxAdvancedColorDialogProc AProc);

class TgxCustomColorComboBox : public TgxCustomComboBox {
  KX_CLASS(TgxCustomColorComboBox, TgxCustomComboBox)
 public:
  void Destroy() override;
  TClass GetPropertiesClass() override;
  virtual TgxColorDialogHelper* CreateColorDialogHelper();
  virtual Integer DoSelectCustomColor(TColor& AColor, bool AForce);
  virtual void ClearEditValue();
  virtual void SelectCustomColor();

  TColor ColorValue();
  void SetColorValue(TColor Value);
  TgxColorDialogHelper* ColorDialogHelper();
  // Hides the base accessor to narrow its type. The cast is unchecked, so the active properties
  // must derive from TgxCustomColorComboBoxProperties, or using the result is undefined.
  TgxCustomColorComboBoxProperties* ActiveProperties() {
    return static_cast<TgxCustomColorComboBoxProperties*>(TgxCustomComboBox::ActiveProperties());
  }
  TgxCustomColorComboBoxProperties* Properties() const {
    return static_cast<TgxCustomColorComboBoxProperties*>(TgxCustomComboBox::Properties());
  }

 protected:
  void Initialize() override;
  void PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool AEditFocused) override;
  Variant LookupKeyToEditValue(const Variant& AKey) override;
  void DoButtonClick(Integer AButtonVisibleIndex) override;
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  void HandleSelectItem(TObject* Sender) override;
  void PropertiesChanged(TObject* Sender) override;

 private:
  void LoadColorListHandler(TObject* Sender);
  TgxColorDialogHelper* FColorDialogHelper = nullptr;
  bool FPropertiesUpdate = false;
};

class TgxColorComboBox : public TgxCustomColorComboBox {
  KX_CLASS(TgxColorComboBox, TgxCustomColorComboBox)
 public:
  // Narrows one level further, again unchecked: the properties object must be a
  // TgxColorComboBoxProperties, not merely its base class.
  TgxColorComboBoxProperties* Properties() const {
    return static_cast<TgxColorComboBoxProperties*>(TgxCustomColorComboBox::Properties());
  }
};

// The unit's start-up: the edit-properties registration and the stream class (once).
void gxColorComboBoxUnitInitialize();
