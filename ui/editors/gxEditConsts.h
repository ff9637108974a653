// The editors' user-visible texts: three string sets (the editors', the filter control's and the extended
// editors'), each registered by name with the resource-string repository under a product name of its own,
// so that a translation can replace any text. Read every text through gxGetResourceString.
#pragma once

#include "platform/runtime/ResStrings.h"

// X(name, default text), in registration order.
#define GX_EDIT_RESOURCE_STRINGS(X)                                                                          \
  X(gxSEditButtonCancel, u"Cancel")                                                                          \
  X(gxSEditButtonOK, u"OK")                                                                                  \
  X(gxSEditDateConvertError, u"Could not convert to date")                                                   \
  X(gxSEditInvalidRepositoryItem, u"The repository item is not acceptable")                                  \
  X(gxSEditNumericValueConvertError, u"Could not convert to numeric value")                                  \
  X(gxSEditPopupCircularReferencingError, u"Circular referencing is not allowed")                            \
  X(gxSEditPostError, u"An error occurred during posting edit value")                                        \
  X(gxSEditTimeConvertError, u"Could not convert to time")                                                   \
  X(gxSEditValidateErrorText, u"Invalid input value. Use escape key to abandon changes")                     \
  X(gxSEditValueOutOfBounds, u"Value out of bounds")                                                         \
  X(gxSEditCheckBoxChecked, u"True")                                                                         \
  X(gxSEditCheckBoxGrayed, u"")                                                                              \
  X(gxSEditCheckBoxUnchecked, u"False")                                                                      \
  X(gxSRadioGroupDefaultCaption, u"")                                                                        \
  X(gxSTextTrue, u"True")                                                                                    \
  X(gxSTextFalse, u"False")                                                                                  \
  X(gxSNoMatchesFound, u"No matches found")                                                                  \
  X(gxSBlobButtonOK, u"&OK")                                                                                 \
  X(gxSBlobButtonCancel, u"&Cancel")                                                                         \
  X(gxSBlobButtonClose, u"&Close")                                                                           \
  X(gxSBlobMemo, u"(MEMO)")                                                                                  \
  X(gxSBlobMemoEmpty, u"(memo)")                                                                             \
  X(gxSBlobPicture, u"(PICTURE)")                                                                            \
  X(gxSBlobPictureEmpty, u"(picture)")                                                                       \
  X(gxSMenuItemCaptionCut, u"Cu&t")                                                                          \
  X(gxSMenuItemCaptionCopy, u"&Copy")                                                                        \
  X(gxSMenuItemCaptionPaste, u"&Paste")                                                                      \
  X(gxSMenuItemCaptionDelete, u"&Delete")                                                                    \
  X(gxSMenuItemCaptionLoad, u"&Load...")                                                                     \
  X(gxSMenuItemCaptionSave, u"Save &As...")                                                                  \
  X(gxSMenuItemCaptionAssignFromWebCam, u"Assign From Ca&mera...")                                           \
  X(gxSDatePopupClear, u"Clear")                                                                             \
  X(gxSDatePopupNow, u"Now")                                                                                 \
  X(gxSDatePopupOK, u"OK")                                                                                   \
  X(gxSDatePopupToday, u"Today")                                                                             \
  X(gxSDatePopupCancel, u"Cancel")                                                                           \
  X(gxSDateError, u"Invalid date")                                                                           \
  X(sgxSCalcError, u"Error")                                                                                 \
  X(sgxSHyperLinkPrefix, u"http:")                                                                           \
  X(sgxSHyperLinkDoubleSlash, u"//")                                                                         \
  X(gxNavigatorHint_First, u"First record")                                                                  \
  X(gxNavigatorHint_Prior, u"Prior record")                                                                  \
  X(gxNavigatorHint_PriorPage, u"Prior page")                                                                \
  X(gxNavigatorHint_Next, u"Next record")                                                                    \
  X(gxNavigatorHint_NextPage, u"Next page")                                                                  \
  X(gxNavigatorHint_Last, u"Last record")                                                                    \
  X(gxNavigatorHint_Insert, u"Insert record")                                                                \
  X(gxNavigatorHint_Append, u"Append record")                                                                \
  X(gxNavigatorHint_Delete, u"Delete record")                                                                \
  X(gxNavigatorHint_Edit, u"Edit record")                                                                    \
  X(gxNavigatorHint_Post, u"Post edit")                                                                      \
  X(gxNavigatorHint_Cancel, u"Cancel edit")                                                                  \
  X(gxNavigatorHint_Refresh, u"Refresh data")                                                                \
  X(gxNavigatorHint_SaveBookmark, u"Save bookmark")                                                          \
  X(gxNavigatorHint_GotoBookmark, u"Go to bookmark")                                                         \
  X(gxNavigatorHint_Filter, u"Filter data")                                                                  \
  X(gxNavigator_DeleteRecordQuestion, u"Delete record?")                                                     \
  X(gxNavigatorInfoPanelDefaultDisplayMask, u"[RecordIndex] of [RecordCount]")                               \
  X(sgxSEditRepositoryBlobItem, u"BlobEdit|Represents an editor of large data")                              \
  X(sgxSEditRepositoryButtonItem, u"ButtonEdit|Represents an edit control with embedded buttons")            \
  X(sgxSEditRepositoryCalcItem, u"CalcEdit|Represents an edit control with a dropdown calculator")           \
  X(sgxSEditRepositoryCheckBoxItem,                                                                          \
    u"CheckBox|Represents a check box control that allows selecting an option")                              \
  X(sgxSEditRepositoryComboBoxItem, u"ComboBox|Represents the combo box editor")                             \
  X(sgxSEditRepositoryCurrencyItem, u"CurrencyEdit|Represents an editor of currency values")                 \
  X(sgxSEditRepositoryDateItem, u"DateEdit|Represents an edit control with a dropdown calendar")             \
  X(sgxSEditRepositoryHyperLinkItem, u"HyperLink|Represents a text editor with hyperlink functionality")     \
  X(sgxSEditRepositoryImageComboBoxItem, u"ImageComboBox|Represents an editor displaying the list of "       \
                                         u"images and text strings within the dropdown window")              \
  X(sgxSEditRepositoryImageItem, u"Image|Represents an image editor")                                        \
  X(sgxSEditRepositoryLookupComboBoxItem, u"LookupComboBox|Represents a lookup combo box control")           \
  X(sgxSEditRepositoryMaskItem, u"MaskEdit|Represents a generic masked edit control.")                       \
  X(sgxSEditRepositoryMemoItem, u"Memo|Represents an edit control that allows editing memo data")            \
  X(sgxSEditRepositoryMRUItem, u"MRUEdit|Represents a text editor with the list of recently used items")     \
  X(sgxSEditRepositoryPopupItem, u"PopupEdit|Represents an edit control with a dropdown list")               \
  X(sgxSEditRepositorySpinItem, u"SpinEdit|Represents a spin editor")                                        \
  X(sgxSEditRepositoryRadioGroupItem, u"RadioGroup|Represents a group of radio buttons")                     \
  X(sgxSEditRepositoryTextItem, u"TextEdit|Represents a single line text editor")                            \
  X(sgxSEditRepositoryTimeItem, u"TimeEdit|Represents an editor displaying time values")                     \
  X(sgxSEditRepositoryToggleSwitchItem, u"ToggleSwitch|Represents a toggle switch")                          \
  X(sgxSEditRepositoryDateTimeWheelPickerItem, u"DateTimeWheelPicker|Represents a date and time picker")     \
  X(sgxSEditRepositorySparklineItem, u"Sparkline|Represents a sparkline")                                    \
  X(sgxSEditRepositoryLookupSparklineItem, u"LookupSparkline|Represents a lookup sparkline")                 \
  X(sgxRegExprLine, u"Line")                                                                                 \
  X(sgxRegExprChar, u"Char")                                                                                 \
  X(sgxRegExprNotAssignedSourceStream, u"The source stream is not assigned")                                 \
  X(sgxRegExprEmptySourceStream, u"The source stream is empty")                                              \
  X(sgxRegExprCantUsePlusQuantifier, u"The '+' quantifier cannot be applied here")                           \
  X(sgxRegExprCantUseStarQuantifier, u"The '*' quantifier cannot be applied here")                           \
  X(sgxRegExprCantCreateEmptyAlt, u"The alternative should not be empty")                                    \
  X(sgxRegExprCantCreateEmptyBlock, u"The block should not be empty")                                        \
  X(sgxRegExprIllegalSymbol, u"Illegal '%s'")                                                                \
  X(sgxRegExprIllegalQuantifier, u"Illegal quantifier '%s'")                                                 \
  X(sgxRegExprNotSupportQuantifier, u"The parameter quantifiers are not supported")                          \
  X(sgxRegExprIllegalIntegerValue, u"Illegal integer value")                                                 \
  X(sgxRegExprTooBigReferenceNumber, u"Too big reference number")                                            \
  X(sgxRegExprCantCreateEmptyEnum, u"Can't create empty enumeration")                                        \
  X(sgxRegExprSubrangeOrder, u"The starting character of the subrange must be less than the finishing one")  \
  X(sgxRegExprHexNumberExpected0, u"Hexadecimal number expected")                                            \
  X(sgxRegExprHexNumberExpected, u"Hexadecimal number expected but '%s' found")                              \
  X(sgxRegExprMissing, u"Missing '%s'")                                                                      \
  X(sgxRegExprUnnecessary, u"Unnecessary '%s'")                                                              \
  X(sgxRegExprIncorrectSpace, u"The space character is not allowed after '\\'")                              \
  X(sgxRegExprNotCompiled, u"Regular expression is not compiled")                                            \
  X(sgxRegExprIncorrectParameterQuantifier, u"Incorrect parameter quantifier")                               \
  X(sgxRegExprCantUseParameterQuantifier, u"The parameter quantifier cannot be applied here")                \
  X(sgxRegExprTooBigRepetitionCount, u"The repetition count must not exceed %d")                          \
  X(sgxRegExprTooDeepNesting, u"The blocks must not be nested deeper than %d")                              \
  X(sgxRegExprTooBigExpression, u"The expression must not expand to more than %d items")                    \
  X(sgxMaskEditRegExprError, u"Regular expression errors:")                                                  \
  X(sgxMaskEditInvalidEditValue, u"The edit value is invalid")                                               \
  X(sgxMaskEditNoMask, u"None")                                                                              \
  X(sgxMaskEditIllegalFileFormat, u"Illegal file format")                                                    \
  X(sgxMaskEditEmptyMaskCollectionFile, u"The mask collection file is empty")                                \
  X(sgxMaskEditMaskCollectionFiles, u"Mask collection files")                                                \
  X(gxSSpinEditInvalidNumericValue, u"Invalid numeric value")                                                \
  X(skxAlertWindowNavigationPanelDefaultDisplayMask, u"[MessageIndex] of [MessageCount]")                    \
  X(skxAlertWindowPreviousMessage, u"Previous")                                                              \
  X(skxAlertWindowNextMessage, u"Next")                                                                      \
  X(skxAlertWindowPin, u"Pin")                                                                               \
  X(skxAlertWindowClose, u"Close")                                                                           \
  X(skxAlertWindowDropdown, u"Show menu")                                                                    \
  X(skxBreadcrumbEditInvalidPath, u"Can't find the path \"%s\"")                                             \
  X(skxBreadcrumbEditInvalidStreamVersion, u"Invalid stream version: %d")                                    \
  X(skxColorGalleryThemeColors, u"Theme Colors")                                                             \
  X(skxColorGalleryStandardColors, u"Standard Colors")                                                       \
  X(skxColorDialogAddToCustomColors, u"&Add to Custom Colors")                                               \
  X(skxColorDialogApply, u"Apply")                                                                           \
  X(skxColorDialogCancel, u"Cancel")                                                                         \
  X(skxColorDialogDefineCustomColor, u"&Define Custom Colors >>")                                            \
  X(skxColorDialogBasicColors, u"&Basic colors:")                                                            \
  X(skxColorDialogCustomColors, u"&Custom colors:")                                                          \
  X(skxColorDialogCaption, u"Color")                                                                         \
  X(sgxShellBrowserDlgCaption, u"Browse for Folder")                                                         \
  X(sgxShellBrowserDlgCurrentFolderCaption, u"Current Folder")                                               \
  X(skxColorPickerAlphaLabel, u"A:")                                                                         \
  X(skxColorPickerBlueLabel, u"B:")                                                                          \
  X(skxColorPickerGreenLabel, u"G:")                                                                         \
  X(skxColorPickerHexCodeLabel, u"#:")                                                                       \
  X(skxColorPickerHueLabel, u"H:")                                                                           \
  X(skxColorPickerLightnessLabel, u"L:")                                                                     \
  X(skxColorPickerRedLabel, u"R:")                                                                           \
  X(skxColorPickerSaturationLabel, u"S:")                                                                    \
  X(skxCameraDialogAssign, u"&Assign")                                                                       \
  X(skxCameraDialogCancel, u"&Cancel")                                                                       \
  X(skxCameraDialogPause, u"&Pause")                                                                         \
  X(skxCameraDialogPlay, u"&Play")                                                                           \
  X(skxCameraDialogCaption, u"Camera")                                                                       \
  X(skxCameraInactive, u"Inactive")                                                                          \
  X(skxCameraRunning, u"Running")                                                                            \
  X(skxCameraPaused, u"Paused")                                                                              \
  X(skxCameraNotDetected, u"No camera found")                                                                \
  X(skxCameraInitializing, u"Starting the camera...")                                                        \
  X(skxCameraIsBusy, u"The camera is in use by another program")                                             \
  X(skxCameraControlSettingsFormSettings, u"Settings")                                                       \
  X(skxCameraControlSettingsFormDevice, u"Device:")                                                          \
  X(skxCameraControlSettingsFormDevices, u"Devices")                                                         \
  X(skxCameraControlSettingsFormResolution, u"Resolution:")                                                  \
  X(skxCameraControlSettingsFormResolutions, u"Resolutions")                                                 \
  X(skxDefaultToggleSwitchOffText, u"Off")                                                                   \
  X(skxDefaultToggleSwitchOnText, u"On")                                                                     \
  X(skxDateTimeWheelPickerHours, u"Hours")                                                                   \
  X(skxDateTimeWheelPickerMinutes, u"Minutes")                                                               \
  X(skxDateTimeWheelPickerSeconds, u"Seconds")                                                               \
  X(skxSparklineNoData, u"No data")

// The texts of the filter control and its dialogs. Every line but the last ends in a backslash, so
// an entry added at the end needs one on the line before it, and a // comment inside the list
// would swallow the entries after it. The file extension is spelled in three texts,
// "untitled.flt", "flt" without a dot and "Filters (*.flt)|*.flt", which must change together. In
// the last one the part before the bar is the description and the part after it the pattern, so a
// translation must keep the bar and the pattern. AND and OR occur under two names each and are
// translated separately.
#define GX_FILTER_CONTROL_RESOURCE_STRINGS(X)                                                                \
  X(gxSFilterBoolOperatorAnd, u"AND")                                                                        \
  X(gxSFilterBoolOperatorOr, u"OR")                                                                          \
  X(gxSFilterBoolOperatorNotAnd, u"NOT AND")                                                                 \
  X(gxSFilterBoolOperatorNotOr, u"NOT OR")                                                                   \
  X(gxSFilterRootButtonCaption, u"Filter")                                                                   \
  X(gxSFilterAddCondition, u"Add &Condition")                                                                \
  X(gxSFilterAddGroup, u"Add &Group")                                                                        \
  X(gxSFilterRemoveRow, u"&Remove Row")                                                                      \
  X(gxSFilterClearAll, u"Clear &All")                                                                        \
  X(gxSFilterFooterAddCondition, u"press the button to add a new condition")                                 \
  X(gxSFilterGroupCaption, u"applies to the following conditions")                                           \
  X(gxSFilterRootGroupCaption, u"<root>")                                                                    \
  X(gxSFilterControlNullString, u"<empty>")                                                                  \
  X(gxSFilterErrorBuilding, u"Can't build filter from source")                                               \
  X(gxSFilterDialogCaption, u"Custom Filter")                                                                \
  X(gxSFilterDialogInvalidValue, u"Invalid value")                                                           \
  X(gxSFilterDialogUse, u"Use")                                                                              \
  X(gxSFilterDialogSingleCharacter, u"to represent any single character")                                    \
  X(gxSFilterDialogCharactersSeries, u"to represent any series of characters")                               \
  X(gxSFilterDialogOperationAnd, u"AND")                                                                     \
  X(gxSFilterDialogOperationOr, u"OR")                                                                       \
  X(gxSFilterDialogRows, u"Show rows where:")                                                                \
  X(gxSFilterControlDialogCaption, u"Filter builder")                                                        \
  X(gxSFilterControlDialogNewFile, u"untitled.flt")                                                          \
  X(gxSFilterControlDialogOpenDialogCaption, u"Open an existing filter")                                     \
  X(gxSFilterControlDialogSaveDialogCaption, u"Save the active filter to file")                              \
  X(gxSFilterControlDialogActionSaveCaption, u"&Save As...")                                                 \
  X(gxSFilterControlDialogActionSaveHint, u"Save As|Saves the active filter with a new name")                \
  X(gxSFilterControlDialogActionOpenCaption, u"&Open...")                                                    \
  X(gxSFilterControlDialogActionOpenHint, u"Open|Opens an existing filter")                                  \
  X(gxSFilterControlDialogActionApplyCaption, u"&Apply")                                                     \
  X(gxSFilterControlDialogActionOkCaption, u"OK")                                                            \
  X(gxSFilterControlDialogActionCancelCaption, u"Cancel")                                                    \
  X(gxSFilterControlDialogFileExt, u"flt")                                                                   \
  X(gxSFilterControlDialogFileFilter, u"Filters (*.flt)|*.flt")

// The set is decided by the list and not by the prefix of a name: gxSEditRichEditCutCaption starts
// like the names of the first set but is registered with the extended editors, so its translation
// belongs there. The limit of 64 items is written into its message and not filled in through a
// placeholder, so a changed limit needs a changed text. The blanks around " is already associated
// with " and after the semicolon in "; " are part of the texts. The accelerators of the rich edit
// captions, U, R, T, C, P, D and A, are all different, which a translation should preserve.
#define GX_EXT_EDIT_RESOURCE_STRINGS(X)                                                                      \
  X(sgxSEditRepositoryColorComboBoxItem,                                                                     \
    u"ColorComboBox|Represents a combo box to allow selection of a color")                                   \
  X(sgxSEditRepositoryColorEditItem, u"ColorEdit|Represents an editor of colours")                           \
  X(sgxSEditRepositoryFontNameComboBoxItem, u"FontNameComboBox|Represents a combo box of font names")        \
  X(sgxSEditRepositoryLabelItem, u"Label|Represents a label")                                                \
  X(sgxSEditRepositoryProgressBarItem, u"ProgressBar|Represents a progress bar")                             \
  X(sgxSEditRepositoryTrackBarItem, u"TrackBar|Represents a track bar")                                      \
  X(sgxSEditRepositoryRangeTrackBarItem, u"RangeTrackBar|Represents a track bar with a range")               \
  X(sgxSEditRepositorySpinButtonItem, u"SpinButton|Represents a spin button")                                \
  X(sgxSEditRepositoryCheckComboBox, u"CheckComboBox|Represents a combo box with check boxes")               \
  X(sgxSEditRepositoryShellComboBoxItem, u"ShellComboBox|Represents a combo box of folders")                 \
  X(sgxSEditRepositoryCheckGroupItem, u"CheckGroup|Represents a group of check boxes")                       \
  X(sgxSEditRepositoryRatingControlItem, u"RatingControl|Represents a rating control")                       \
  X(sgxUDAssociated, u" is already associated with ")                                                        \
  X(sgxHotZoneStyleMediaPlayer9, u"MediaPlayer9")                                                            \
  X(sgxHotZoneStyleMediaPlayer8, u"MediaPlayer8")                                                            \
  X(sgxHotZoneStyleXPTaskBar, u"XPTaskBar")                                                                  \
  X(sgxHotZoneStyleSimple, u"Simple")                                                                        \
  X(sgxLoadingFonts, u"Loading...")                                                                          \
  X(gxSEditCheckGroupCaptionStateDelimiter, u"-")                                                            \
  X(gxSEditCheckGroupFilterColumnSeparator, u"; ")                                                           \
  X(gxSEditCheckGroupChecked, u"Checked")                                                                    \
  X(gxSEditCheckGroupGrayed, u"Grayed")                                                                      \
  X(gxSEditCheckGroupUnchecked, u"Unchecked")                                                                \
  X(gxSCheckComboBoxStatesItemsPropertyDlgCaption, u"Edit items")                                            \
  X(gxSCheckControlIncorrectItemCount,                                                                       \
    u"The number of items cannot be greater than 64, if the EditValueFormat is cvfInteger")                  \
  X(gxSCheckGroupStatesItemsPropertyDlgCaption, u"Edit items")                                               \
  X(gxSCheckComboBoxEmptySelectionText, u"None selected")                                                    \
  X(gxSColorComboBoxDefaultDescription, u"Color not selected")                                               \
  X(gxSEditRichEditLibraryError, u"Cannot load the rich edit library")                                       \
  X(gxSEditRichEditLineInsertionError, u"Rich edit line insertion error")                                    \
  X(gxSEditRichEditLoadFail, u"Failed to load the stream")                                                   \
  X(gxSEditRichEditSaveFail, u"Failed to save the stream")                                                   \
  X(gxSEditRichEditSelectionSaveFail, u"Failed to save the selection")                                       \
  X(gxSEditRichEditOleInterfaceFail, u"Cannot get the OLE interface")                                        \
  X(gxSEditRichEditCallBackFail, u"Cannot set the OLE call-back")                                            \
  X(gxSEditRichEditLinkFail, u"Cannot open the link")                                                        \
  X(sgxSEditRepositoryRichEditItem, u"RichEdit|Represents a rich text editor")                               \
  X(gxSEditRichEditUndoCaption, u"&Undo")                                                                    \
  X(gxSEditRichEditRedoCaption, u"&Redo")                                                                    \
  X(gxSEditRichEditCutCaption, u"Cu&t")                                                                      \
  X(gxSEditRichEditCopyCaption, u"&Copy")                                                                    \
  X(gxSEditRichEditPasteCaption, u"&Paste")                                                                  \
  X(gxSEditRichEditDeleteCaption, u"&Delete")                                                                \
  X(gxSEditRichEditSelectAllCaption, u"Select &All")

// Uses only the name of an entry and drops its text, so an includer sees that the object exists
// but gets its content from the one definition in the .cpp file. With extern there is a single
// object per text in the whole program, and the address registered for a name is the same one that
// any includer takes. Without it each line would define an object instead of declaring one.
#define GX_DECLARE_RESOURCE_STRING(AName, AText) extern const TResStringRec AName;
// Expands to lines such as extern const TResStringRec gxSEditButtonOK; for each entry. All three
// sets land in the global namespace, so a name must be unique across the lists and not just within
// its own: the same name in two lists would pass here as a repeated declaration but fail in the
// .cpp file as a second definition. A new text needs only its X line, since declaration,
// definition and registration are all generated from the list. The list macros stay defined after
// this block because the .cpp file expands them again.
GX_EDIT_RESOURCE_STRINGS(GX_DECLARE_RESOURCE_STRING)
GX_FILTER_CONTROL_RESOURCE_STRINGS(GX_DECLARE_RESOURCE_STRING)
GX_EXT_EDIT_RESOURCE_STRINGS(GX_DECLARE_RESOURCE_STRING)
#undef GX_DECLARE_RESOURCE_STRING

class TkxProductResourceStrings;

// The product names the three sets are registered under.
extern const char16_t* const gxEditorsProductName;
// Its value is "kxFilterControlStrings", with another prefix than the constant's own name. Refer
// to the set through the constant, as a name spelled after the identifier would not match.
extern const char16_t* const gxFilterControlProductName;
// Its value writes the word out, "kxExtendedEditorsStrings", where the identifiers have the short
// Ext. Both the characters and the pointer are const, so the name cannot be redirected at run
// time.
extern const char16_t* const gxExtEditorsProductName;

// The add routines the repository calls for each set.
void AddEditorsResourceStringNames(TkxProductResourceStrings* AProduct);
// Takes the product by pointer, which is why the forward declaration above is enough here and
// includers are spared the header that defines the class; only the .cpp file, which calls Add,
// needs it. The routine adds the filter control's entries alone and does not look at what the
// product already holds, so a second call on the same product passes every name to Add again.
void AddgxFilterControlResourceStringNames(TkxProductResourceStrings* AProduct);
// Has the same signature as the two routines above, since all three are passed by address to the
// same kind of registration object. A further set would need its own list, its expansion in the
// declaration and definition blocks, a product name, an add routine of this form and a
// registration; leaving out the last would still compile, but the texts would not be registered
// under any product.
void AddgxExtEditResourceStringNames(TkxProductResourceStrings* AProduct);
