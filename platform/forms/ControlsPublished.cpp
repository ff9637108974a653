// The published properties of forms and the standard controls: what their text forms file and read.
#include "platform/forms/ComCtrlsPageControl.h"
#include "platform/forms/ComCtrlsTreeView.h"
#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Finally.h"

namespace {

// An enumeration is filed by name, and a name's place in the table is its ordinal, so the entries
// must keep the order of the enumeration. This table serves forms as well as edits, lists, panels
// and trees.
const char16_t* const kBorderStyles[] = {u"bsNone",   u"bsSingle",     u"bsSizeable",
                                         u"bsDialog", u"bsToolWindow", u"bsSizeToolWin"};
// Needed here for the tab sheet's Align, which is read but not filed.
const char16_t* const kAlignNames[] = {u"alNone",  u"alTop",    u"alBottom", u"alLeft",
                                       u"alRight", u"alClient", u"alCustom"};
// The centre comes last, after right, not between left and right.
const char16_t* const kAlignments[] = {u"taLeftJustify", u"taRightJustify", u"taCenter"};

// The place in the tab order and whether Tab stops there, for a windowed control whose class stops by
// default or not.
void PublishTabs(TPropertyTable& T, bool ATabStop) {
  // A value equal to its default is left out of the file, so each default in these tables must
  // match what the class sets at construction; otherwise a control comes back with a different
  // value. Here -1 stands for no tab position assigned yet.
  T.Int(u"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
  T.Bool(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(ATabStop);
}

// The colour of a control that does not take its parent's, filed when it is not the class's own. The
// class passes its access to the protected test of TControl.
void PublishOwnColor(TPropertyTable& T, TColor AColor, bool (TControl::*AIsColorStored)() const) {
  // AIsColorStored has the last word on filing, next to the default; the colour may be written by
  // name through ColorIdents.
  T.Int(u"Color", &TControl::Color, &TControl::SetColor)
      .Idents(ColorIdents())
      .Default(AColor)
      .Stored(AIsColorStored);
  // These classes start with a colour of their own, so only a control told to follow its parent
  // files this.
  T.Bool(u"ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TFiledStrings

void TFiledStrings::Create(TStrings* AStrings) {
  Inherited::Create();
  // The wrapper works on the caller's list itself, not a copy, so reading a form fills that list
  // directly.
  FStrings = AStrings;
}

void TFiledStrings::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  // Without an ancestor, an empty list is not filed at all.
  bool HasData = FStrings->Count() > 0;
  // Against an ancestor the list is filed only if it differs. A list emptied in a descendant of a
  // form with items is therefore written as an empty list, which clears the inherited items on
  // reading.
  if (auto* AAncestor = dynamic_cast<TFiledStrings*>(Filer->Ancestor()))
    HasData = !FStrings->Equals(AAncestor->Strings());
  Filer->DefineProperty(
      u"Strings", [this](TReader* Reader) { ReadStrings(Reader); },
      [this](TWriter* Writer) { WriteStrings(Writer); }, HasData);
}

void TFiledStrings::ReadStrings(TReader* Reader) {
  Reader->ReadListBegin();
  FStrings->BeginUpdate();
  // EndUpdate must match BeginUpdate even if the reader throws halfway, or the list would stay in
  // its updating state.
  auto Done = Finally([&] { FStrings->EndUpdate(); });
  // The filed list replaces what is there, including items read from an ancestor, instead of
  // adding to it.
  FStrings->Clear();
  while (!Reader->EndOfList())
    FStrings->Add(Reader->ReadString());
  Reader->ReadListEnd();
}

void TFiledStrings::WriteStrings(TWriter* Writer) {
  // This mirrors ReadStrings: a list start, one string per item and a list end. An empty list
  // writes just the two markers, which the reader's loop handles.
  Writer->WriteListBegin();
  for (Integer I = 0; I < FStrings->Count(); ++I)
    Writer->WriteString(FStrings->Strings(I));
  Writer->WriteListEnd();
}

// ---------------------------------------------------------------------------------------------------
// The standard controls

void TButton::PublishProperties(TPropertyTable& T) {
  using C = TButton;
  T.Bool(u"Cancel", &C::Cancel, &C::SetCancel).Default(false);
  T.Bool(u"Default", &C::Default, &C::SetDefault).Default(false);
  T.Int(u"ModalResult", &C::ModalResult, &C::SetModalResult).Default(mrNone);
  // Passing true says that the class stops at Tab by default, so only a button taken out of the
  // Tab order files TabStop.
  PublishTabs(T, true);
  T.Bool(u"WordWrap", &C::WordWrap, &C::SetWordWrap).Default(false);
}

void TCheckBox::PublishProperties(TPropertyTable& T) {
  using C = TCheckBox;
  // The order matters as in the shared tables: unchecked is 0, checked 1 and grayed 2.
  static const char16_t* const kStates[] = {u"cbUnchecked", u"cbChecked", u"cbGrayed"};
  // The default here is right, unlike edits and labels, which default to left.
  T.Enum(u"Alignment", &C::Alignment, &C::SetAlignment, kAlignments).Default(taRightJustify);
  T.Bool(u"AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed).Default(false);
  // The state files the check mark; Checked is read from forms that give it instead.
  T.Bool(u"Checked", &C::Checked, &C::SetChecked).Stored(false);
  T.Enum(u"State", &C::State, &C::SetState, kStates).Default(cbUnchecked);
  PublishTabs(T, true);
  T.Bool(u"WordWrap", &C::WordWrap, &C::SetWordWrap).Default(false);
}

void TComboBox::PublishProperties(TPropertyTable& T) {
  using C = TComboBox;
  static const char16_t* const kStyles[] = {u"csDropDown", u"csSimple", u"csDropDownList",
                                            u"csOwnerDrawFixed", u"csOwnerDrawVariable"};
  // The text is the combo box's Text, filed where it can be typed.
  T.Str(u"Caption", &C::Caption, &C::SetCaption).Stored(false);
  PublishOwnColor(T, clWindow, &C::IsColorStored);
  T.Enum(u"Style", &C::Style, &C::SetStyle, kStyles).Default(csDropDown);
  T.Int(u"DropDownCount", &C::DropDownCount, &C::SetDropDownCount).Default(8);
  T.Int(u"ItemHeight", &C::ItemHeight, &C::SetItemHeight).Default(16);
  T.Int(u"MaxLength", &C::MaxLength, &C::SetMaxLength).Default(0);
  // Sorted and Items both come before ItemIndex, so the index is applied to the list in its final
  // order. Moved after it, sorting could put another item at the chosen index.
  T.Bool(u"Sorted", &C::Sorted, &C::SetSorted).Default(false);
  PublishTabs(T, true);
  // The items before the index and the text that choose among them.
  T.Object(u"Items", &C::FiledItems);
  // -1 means that no item is chosen.
  T.Int(u"ItemIndex", &C::ItemIndex, &C::SetItemIndex).Default(-1);
  T.Str(u"Text", &C::Text, &C::SetText).Stored(&C::IsTextStored);
  T.Event(u"OnChange", &C::OnChange);
  T.Event(u"OnSelect", &C::OnSelect);
}

bool TComboBox::IsTextStored() const {
  // Only these two styles have an edit field whose text can differ from the items. In a
  // csDropDownList the text follows from the choice, so with the third item chosen ItemIndex 2 is
  // filed and Text is not.
  return Style() == csDropDown || Style() == csSimple;
}

void TEdit::PublishProperties(TPropertyTable& T) {
  using C = TEdit;
  static const char16_t* const kCharCases[] = {u"ecNormal", u"ecUpperCase", u"ecLowerCase"};
  // Caption is accepted from a form but not written; the contents are filed once, as Text.
  T.Str(u"Caption", &C::Caption, &C::SetCaption).Stored(false);
  PublishOwnColor(T, clWindow, &C::IsColorStored);
  T.Enum(u"Alignment", &C::Alignment, &C::SetAlignment, kAlignments).Default(taLeftJustify);
  T.Bool(u"AutoSelect", &C::AutoSelect, &C::SetAutoSelect).Default(true);
  T.Enum(u"BorderStyle", &C::BorderStyle, &C::SetBorderStyle, kBorderStyles).Default(bsSingle);
  T.Enum(u"CharCase", &C::CharCase, &C::SetCharCase, kCharCases).Default(ecNormal);
  T.Bool(u"HideSelection", &C::HideSelection, &C::SetHideSelection).Default(true);
  T.Int(u"MaxLength", &C::MaxLength, &C::SetMaxLength).Default(0);
  T.Bool(u"NumbersOnly", &C::NumbersOnly, &C::SetNumbersOnly).Default(false);
  // Zero means no masking character: the typed text is shown as it is.
  T.Char(u"PasswordChar", &C::PasswordChar, &C::SetPasswordChar).Default(0);
  T.Bool(u"ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  PublishTabs(T, true);
  T.Str(u"Text", &C::Text, &C::SetText);
  T.Event(u"OnChange", &C::OnChange);
}

void TGroupBox::PublishProperties(TPropertyTable& T) {
  // A group box holds other controls and is not a stop itself, so TabStop is filed only when it
  // was turned on.
  PublishTabs(T, false);
}

void TLabel::PublishProperties(TPropertyTable& T) {
  using C = TLabel;
  static const char16_t* const kLayouts[] = {u"tlTop", u"tlCenter", u"tlBottom"};
  T.Enum(u"Alignment", &C::Alignment, &C::SetAlignment, kAlignments).Default(taLeftJustify);
  T.Bool(u"AutoSize", &C::AutoSize, &C::SetAutoSize).Default(true);
  // This is a reference to another component, not a value, and is given no default here.
  T.Component(u"FocusControl", &C::FocusControl, &C::SetFocusControl);
  T.Enum(u"Layout", &C::Layout, &C::SetLayout, kLayouts).Default(tlTop);
  T.Bool(u"ShowAccelChar", &C::ShowAccelChar, &C::SetShowAccelChar).Default(true);
  T.Bool(u"Transparent", &C::Transparent, &C::SetTransparent).Default(false);
  T.Bool(u"WordWrap", &C::WordWrap, &C::SetWordWrap).Default(false);
}

void TListBox::PublishProperties(TPropertyTable& T) {
  using C = TListBox;
  static const char16_t* const kStyles[] = {u"lbStandard", u"lbOwnerDrawFixed", u"lbOwnerDrawVariable",
                                            u"lbVirtual", u"lbVirtualOwnerDraw"};
  PublishOwnColor(T, clWindow, &C::IsColorStored);
  T.Enum(u"BorderStyle", &C::BorderStyle, &C::SetBorderStyle, kBorderStyles).Default(bsSingle);
  T.Enum(u"Style", &C::Style, &C::SetStyle, kStyles).Default(lbStandard);
  // True by default although MultiSelect is false; it has an effect only once several items may be
  // selected.
  T.Bool(u"ExtendedSelect", &C::ExtendedSelect, &C::SetExtendedSelect).Default(true);
  T.Int(u"ItemHeight", &C::ItemHeight, &C::SetItemHeight).Default(16);
  T.Object(u"Items", &C::FiledItems);
  T.Bool(u"MultiSelect", &C::MultiSelect, &C::SetMultiSelect).Default(false);
  // No item index is published for the list box, so Sorted can follow Items without changing which
  // item a filed index means.
  T.Bool(u"Sorted", &C::Sorted, &C::SetSorted).Default(false);
  PublishTabs(T, true);
  T.Event(u"OnDrawItem", &C::OnDrawItem);
  T.Event(u"OnMeasureItem", &C::OnMeasureItem);
}

// ---------------------------------------------------------------------------------------------------
// The panel, the page control and the tree view

void TPanel::PublishProperties(TPropertyTable& T) {
  using C = TPanel;
  static const char16_t* const kBevelCuts[] = {u"bvNone", u"bvLowered", u"bvRaised", u"bvSpace"};
  // A panel's own colour is that of a button face, where edits, lists and trees use the window
  // colour.
  PublishOwnColor(T, clBtnFace, &C::IsColorStored);
  T.Enum(u"Alignment", &C::Alignment, &C::SetAlignment, kAlignments).Default(taCenter);
  T.Enum(u"BevelInner", &C::BevelInner, &C::SetBevelInner, kBevelCuts).Default(bvNone);
  T.Enum(u"BevelOuter", &C::BevelOuter, &C::SetBevelOuter, kBevelCuts).Default(bvRaised);
  T.Int(u"BevelWidth", &C::BevelWidth, &C::SetBevelWidth).Default(1);
  T.Int(u"BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(0);
  // The table is the one forms use, but a panel starts without a border and gets its edge from the
  // raised outer bevel.
  T.Enum(u"BorderStyle", &C::BorderStyle, &C::SetBorderStyle, kBorderStyles).Default(bsNone);
  T.Bool(u"ShowCaption", &C::ShowCaption, &C::SetShowCaption).Default(true);
  PublishTabs(T, false);
}

void TTabSheet::PublishProperties(TPropertyTable& T) {
  using C = TTabSheet;
  // A sheet belongs to the page control it is read under, fills it and shows while it is the active page.
  T.Int(u"Left", &C::Left, &C::SetLeft).Stored(false);
  T.Int(u"Top", &C::Top, &C::SetTop).Stored(false);
  T.Int(u"Width", &C::Width, &C::SetWidth).Stored(false);
  T.Int(u"Height", &C::Height, &C::SetHeight).Stored(false);
  T.Enum(u"Align", &C::Align, &C::SetAlign, kAlignNames).Stored(false);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Stored(false);
  // -1 means that the tab has no image.
  T.Int(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1);
  T.Component(u"PageControl", &C::PageControl, &C::SetPageControl).Stored(false);
  // TabVisible is the lasting setting and is filed, while Visible just follows which page is
  // active and is not.
  T.Bool(u"TabVisible", &C::TabVisible, &C::SetTabVisible).Default(true);
}

void TPageControl::PublishProperties(TPropertyTable& T) {
  using C = TPageControl;
  static const char16_t* const kPositions[] = {u"tpTop", u"tpBottom", u"tpLeft", u"tpRight"};
  static const char16_t* const kStyles[] = {u"tsTabs", u"tsButtons", u"tsFlatButtons"};
  // ActivePage names one of the sheets, and the sheets do not file their own visibility, so this
  // entry alone records which page is shown.
  T.Component(u"ActivePage", &C::ActivePage, &C::SetActivePage);
  T.Component(u"Images", &C::Images, &C::SetImages);
  T.Enum(u"Style", &C::Style, &C::SetStyle, kStyles).Default(tsTabs);
  T.Enum(u"TabPosition", &C::TabPosition, &C::SetTabPosition, kPositions).Default(tpTop);
  PublishTabs(T, true);
  T.Event(u"OnChange", &C::OnChange);
}

void TTreeView::PublishProperties(TPropertyTable& T) {
  using C = TTreeView;
  static const char16_t* const kSortTypes[] = {u"stNone", u"stData", u"stText", u"stBoth"};
  PublishOwnColor(T, clWindow, &C::IsColorStored);
  T.Bool(u"AutoExpand", &C::AutoExpand, &C::SetAutoExpand).Default(false);
  T.Enum(u"BorderStyle", &C::BorderStyle, &C::SetBorderStyle, kBorderStyles).Default(bsSingle);
  T.Bool(u"HideSelection", &C::HideSelection, &C::SetHideSelection).Default(true);
  T.Component(u"Images", &C::Images, &C::SetImages);
  // The indent is in pixels and is filed only when it is not 19.
  T.Int(u"Indent", &C::Indent, &C::SetIndent).Default(19);
  T.Bool(u"MultiSelect", &C::MultiSelect, &C::SetMultiSelect).Default(false);
  T.Bool(u"ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  T.Bool(u"RightClickSelect", &C::RightClickSelect, &C::SetRightClickSelect).Default(false);
  T.Bool(u"RowSelect", &C::RowSelect, &C::SetRowSelect).Default(false);
  T.Bool(u"ShowButtons", &C::ShowButtons, &C::SetShowButtons).Default(true);
  T.Bool(u"ShowLines", &C::ShowLines, &C::SetShowLines).Default(true);
  T.Bool(u"ShowRoot", &C::ShowRoot, &C::SetShowRoot).Default(true);
  T.Enum(u"SortType", &C::SortType, &C::SetSortType, kSortTypes).Default(stNone);
  PublishTabs(T, true);
  T.Bool(u"ToolTips", &C::ToolTips, &C::SetToolTips).Default(true);
}

// ---------------------------------------------------------------------------------------------------
// The form

void TCustomForm::PublishProperties(TPropertyTable& T) {
  using C = TCustomForm;
  T.Event(u"OnShortCut", &TCustomForm::OnShortCut);
  static const char16_t* const kBorderIcons[] = {u"biSystemMenu", u"biMinimize", u"biMaximize", u"biHelp"};
  static const char16_t* const kFormStyles[] = {u"fsNormal", u"fsMDIChild", u"fsMDIForm", u"fsStayOnTop"};
  static const char16_t* const kPositions[] = {u"poDesigned",        u"poDefault",        u"poDefaultPosOnly",
                                               u"poDefaultSizeOnly", u"poScreenCenter",   u"poDesktopCenter",
                                               u"poMainFormCenter",  u"poOwnerFormCenter"};
  // The outer size is filed only when IsFormSizeStored asks for it; the client size has its own
  // entries and its own test below.
  T.Int(u"Width", &C::Width, &C::SetWidth).Stored(&C::IsFormSizeStored);
  T.Int(u"Height", &C::Height, &C::SetHeight).Stored(&C::IsFormSizeStored);
  T.Component(u"ActiveControl", &C::ActiveControl, &C::SetActiveControl);
  T.Bool(u"AutoScroll", &C::AutoScroll, &C::SetAutoScroll).Default(true);
  // A set is held as bits, one per name at the name's position in the table. The default is 1 + 2
  // + 4 = 7: system menu, minimize and maximize, without the help icon, which would add 8.
  T.Set(u"BorderIcons", &C::BorderIcons, &C::SetBorderIcons, kBorderIcons)
      .Default((1 << biSystemMenu) | (1 << biMinimize) | (1 << biMaximize));
  T.Enum(u"BorderStyle", &C::BorderStyle, &C::SetBorderStyle, kBorderStyles).Default(bsSizeable);
  // The client size goes through the Filed accessors, since a form may be written or read before
  // it has a window to measure.
  T.Int(u"ClientHeight", &C::FiledClientHeight, &C::SetFiledClientHeight).Stored(&C::IsClientSizeStored);
  T.Int(u"ClientWidth", &C::FiledClientWidth, &C::SetFiledClientWidth).Stored(&C::IsClientSizeStored);
  T.Enum(u"FormStyle", &C::FormStyle, &C::SetFormStyle, kFormStyles).Default(fsNormal);
  T.Bool(u"KeyPreview", &C::KeyPreview, &C::SetKeyPreview).Default(false);
  T.Enum(u"Position", &C::Position, &C::SetPosition, kPositions).Default(poDefaultPosOnly);
  T.Event(u"OnActivate", &C::OnActivate);
  T.Event(u"OnClose", &C::OnClose);
  T.Event(u"OnCloseQuery", &C::OnCloseQuery);
  T.Event(u"OnCreate", &C::OnCreate);
  T.Event(u"OnDeactivate", &C::OnDeactivate);
  T.Event(u"OnDestroy", &C::OnDestroy);
  T.Event(u"OnHide", &C::OnHide);
  T.Event(u"OnShow", &C::OnShow);
}

bool TCustomForm::IsFormSizeStored() const {
  // When the form can scroll, its scroll bars may take room from the client area, so the client
  // size alone would not give the outer size back.
  return AutoScroll() || HorzScrollBar()->Range() != 0 || VertScrollBar()->Range() != 0;
}

TPoint TCustomForm::FrameExtent() {
  TCreateParams Params;
  CreateParams(Params);
  // Growing an empty rectangle by the frame leaves just the frame's thickness. A result of (-8,
  // -31, 8, 8) gives an extent of 16 by 39. No window is needed, as the styles come from
  // CreateParams.
  RECT Frame{0, 0, 0, 0};
  AdjustWindowRectEx(&Frame, Params.Style, FALSE, Params.ExStyle);
  return TPoint(Frame.right - Frame.left, Frame.bottom - Frame.top);
}

TPoint TCustomForm::ClientSizeWithoutHandle() {
  const TPoint Frame = FrameExtent();
  // With a width of 416 and a frame of 16, the client width is 400.
  return TPoint(Width() - Frame.X, Height() - Frame.Y);
}

Integer TCustomForm::FiledClientWidth() {
  // An existing window is measured; otherwise the size is computed from the outer size and the
  // styles, without creating a window just to ask.
  return HandleAllocated() ? ClientWidth() : ClientSizeWithoutHandle().X;
}

void TCustomForm::SetFiledClientWidth(Integer Value) {
  // While the form is being read the value is only remembered, as properties still to come may
  // change the frame. Later, a form with a window sets its client size directly, and one without
  // adds the frame to get the outer width: 400 + 16 = 416.
  if (ComponentState().Contains(csReading))
    FReadClientSize.X = Value;
  else if (HandleAllocated())
    SetClientWidth(Value);
  else
    SetWidth(Value + FrameExtent().X);
}

Integer TCustomForm::FiledClientHeight() {
  return HandleAllocated() ? ClientHeight() : ClientSizeWithoutHandle().Y;
}

void TCustomForm::SetFiledClientHeight(Integer Value) {
  // The same three cases as for the width: remembered while reading, applied to the window, or
  // converted to an outer height with the frame's vertical extent.
  if (ComponentState().Contains(csReading))
    FReadClientSize.Y = Value;
  else if (HandleAllocated())
    SetClientHeight(Value);
  else
    SetHeight(Value + FrameExtent().Y);
}

void TCustomForm::Loaded() {
  Inherited::Loaded();
  const TPoint Size = FReadClientSize;
  // The remembered size is copied and cleared before use, so a later Loaded does not apply an old
  // size over one set since.
  FReadClientSize = TPoint();
  // Zero means that the form filed no client size, and the outer size then stands. csReading must
  // be gone by now, or the setter would merely remember the value again.
  if (Size.X > 0) SetFiledClientWidth(Size.X);
  if (Size.Y > 0) SetFiledClientHeight(Size.Y);
}
