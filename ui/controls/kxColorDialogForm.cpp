// The "Color Editor" form: read from its text form, palette of basic and custom colours, optional picker.
#include "ui/controls/kxColorDialogForm.h"

#include <string>

#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/controls/gxColorComboBox.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxGDIPlusClasses.h"

// Builds the colour editor from an embedded text form, then scales, wires and lays it out in code.
// A colour moves between palette and picker through SetColor, with FColor as the shared value;
// each palette item carries its colour in its Tag, which is also where the custom colours are read
// back from. Showing or hiding the picker runs UpdateLayout, which sizes the window to its
// contents. The unit's initialisation has to run before the first form is made, since it registers
// the text and classes, and it also installs this dialog as the colour combo box's advanced one.
const TkxColorDialogBasicColors kxColorDialogDefaultBasicColors = {
    0xFFFF8080, 0xFFFFFF80, 0xFF80FF80, 0xFF00FF80, 0xFF80FFFF, 0xFF0080FF, 0xFFFF80C0, 0xFFFF80FF,
    0xFFFF0000, 0xFFFFFF00, 0xFF80FF00, 0xFF00FF40, 0xFF00FFFF, 0xFF0080C0, 0xFF8080C0, 0xFFFF00FF,
    0xFF804040, 0xFFFF8040, 0xFF00FF00, 0xFF008080, 0xFF004080, 0xFF8080FF, 0xFF800040, 0xFFFF0080,
    0xFF800000, 0xFFFF8000, 0xFF008000, 0xFF008040, 0xFF0000FF, 0xFF0000A0, 0xFF800080, 0xFF8000FF,
    0xFF400000, 0xFF804000, 0xFF004000, 0xFF004040, 0xFF000080, 0xFF000040, 0xFF400040, 0xFF400080,
    0xFF000000, 0xFF808000, 0xFF808040, 0xFF808080, 0xFF408080, 0xFFC0C0C0, 0xFF400040, 0xFFFFFFFF};

namespace {

// The form as designed; captions are replaced by the resource strings at creation.
const char kFormText[] = R"(object kxColorDialogForm: TkxColorDialogForm
  Left = 0
  Top = 0
  Width = 730
  Height = 402
  Caption = 'Color Editor'
  Color = clBtnFace
  ParentColor = False
  object pnlBottom: TgxGroupBox
    Left = 0
    Top = 362
    Width = 730
    Height = 40
    Align = alBottom
    PanelStyle.Active = True
    object bvlSeparator: TkxBevel
      Left = 0
      Top = 2
      Width = 730
      Height = 4
      Anchors = [akLeft, akTop, akRight]
      Shape = kxbsLineTop
    end
    object btnOK: TgxButton
      Left = 561
      Top = 15
      Width = 80
      Height = 25
      Anchors = [akTop, akRight]
      Caption = '&OK'
    end
    object btnCancel: TgxButton
      Left = 650
      Top = 15
      Width = 80
      Height = 25
      Anchors = [akTop, akRight]
      Caption = '&Cancel'
    end
  end
  object gcPalette: TkxGalleryControl
    Left = 0
    Top = 0
    Width = 280
    Height = 321
    AutoSizeMode = asAutoSize
    OptionsBehavior.ItemCheckMode = icmSingleRadio
    OptionsView.ColumnCount = 8
    OnItemClick = gcPaletteItemClick
    object gcPaletteGroup1: TkxGalleryControlGroup
    end
    object gcPaletteGroup2: TkxGalleryControlGroup
    end
  end
  object btnDefineCustomColors: TgxButton
    Left = 0
    Top = 327
    Width = 280
    Height = 25
    Caption = '&Define Custom Colors >>'
    OnClick = btnDefineCustomColorsClick
  end
  object cpColorPicker: TkxColorPicker
    Left = 286
    Top = 0
    Width = 448
    Height = 323
    Visible = False
    OnColorChanged = cpColorPickerColorChanged
  end
  object btnAddtoCustomColors: TgxButton
    Left = 286
    Top = 327
    Width = 444
    Height = 25
    Caption = '&Add to Custom Colors'
    OnClick = btnAddtoCustomColorsClick
  end
end
)";

// In design units, like the distances below; scaled to the screen's DPI at each use.
constexpr Integer kBorderWidth = 10;
// The OK and Cancel buttons' distances from the bottom panel's right edge, as designed.
constexpr Integer kOKFromRight = 730 - 561;
// Equal to the button's designed width of 80, so Cancel ends flush with the panel's edge. OK
// starts 169 from that edge and ends 89 from it, which leaves a gap of 9 between the two.
constexpr Integer kCancelFromRight = 730 - 650;

// The design's bounds of AParent's children at the screen's DPI, parents before their children so that
// no anchor moves a child after it was placed.
void ScaleDesignBounds(TWinControl* AParent) {
  for (Integer I = 0; I < AParent->ControlCount(); ++I) {
    TControl* AControl = AParent->Controls(I);
    // Scales both edges and takes the width as their difference, so that rounding cannot open or
    // close gaps between neighbours. At 150% a button from 650 to 730 goes to 975 and 1095 and is
    // 120 wide.
    const Integer L = gxGetValueCurrentDPI(AControl->Left()), T = gxGetValueCurrentDPI(AControl->Top());
    AControl->SetBounds(L, T, gxGetValueCurrentDPI(AControl->Left() + AControl->Width()) - L,
                        gxGetValueCurrentDPI(AControl->Top() + AControl->Height()) - T);
    if (auto* AWinControl = dynamic_cast<TWinControl*>(AControl)) ScaleDesignBounds(AWinControl);
  }
}

const char16_t* const sColorEditor = u"Color Editor";
const char16_t* const sOK = u"&OK";
const char16_t* const sCancel = u"&Cancel";
const char16_t* const sDefineCustomColors = u"&Define Custom Colors >>";
const char16_t* const sAddToCustomColors = u"&Add to Custom Colors";
const char16_t* const sBasicColors = u"Basic Colors";
const char16_t* const sCustomColors = u"Custom Colors";

} // namespace

void TkxColorDialogForm::PublishProperties(TPropertyTable& T) {
  using C = TkxColorDialogForm;
  // These names have to match the event lines of the form text, where the handlers are given by
  // name; renaming a method means changing both.
  T.Method(u"btnAddtoCustomColorsClick", &C::btnAddtoCustomColorsClick);
  T.Method(u"btnDefineCustomColorsClick", &C::btnDefineCustomColorsClick);
  T.Method(u"cpColorPickerColorChanged", &C::cpColorPickerColorChanged);
  T.Method(u"gcPaletteItemClick", &C::gcPaletteItemClick);
}

// Finds a component of the form text by name and type. A missing name and a wrong type both throw,
// so the fields filled in Create are never null afterwards.
template <class T> T* TkxColorDialogForm::Child(const char16_t* AName) {
  auto* AChild = dynamic_cast<T*>(FindComponent(AName));
  if (!AChild) throw EResNotFound(u"The colour dialog's form lacks " + String(AName));
  return AChild;
}

// The form has no owner component, so the caller has to free it. Both fields are set after Create
// has run, and the owner window has to be in place before the window handle is made, because
// CreateParams reads it then.
TkxColorDialogForm* TkxColorDialogForm::CreateFor(TComponent* AInvoker, HWND AOwnerWindow) {
  auto* AForm = New<TkxColorDialogForm>(static_cast<TComponent*>(nullptr));
  AForm->FInvoker = AInvoker;
  AForm->FOwnerWindow = AOwnerWindow;
  return AForm;
}

void TkxColorDialogForm::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // The components exist once the inherited Create has returned, so the lookups can start only
  // here.
  btnAddtoCustomColors = Child<TgxButton>(u"btnAddtoCustomColors");
  btnCancel = Child<TgxButton>(u"btnCancel");
  btnDefineCustomColors = Child<TgxButton>(u"btnDefineCustomColors");
  btnOK = Child<TgxButton>(u"btnOK");
  bvlSeparator = Child<TkxBevel>(u"bvlSeparator");
  cpColorPicker = Child<TkxColorPicker>(u"cpColorPicker");
  gcPalette = Child<TkxGalleryControl>(u"gcPalette");
  gcPaletteGroup1 = Child<TkxGalleryControlGroup>(u"gcPaletteGroup1");
  gcPaletteGroup2 = Child<TkxGalleryControlGroup>(u"gcPaletteGroup2");
  pnlBottom = Child<TgxGroupBox>(u"pnlBottom");
  ScaleDesignBounds(this);
  // What the form text cannot carry.
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  Constraints()->SetMinWidth(200);
  Constraints()->SetMinHeight(200);
  // Enter presses OK and Escape presses Cancel; the modal results close the form and become the
  // answer of the modal run.
  btnOK->SetDefault(true);
  btnOK->SetModalResult(mrOk);
  btnCancel->SetCancel(true);
  btnCancel->SetModalResult(mrCancel);
  pnlBottom->Style()->SetBorderStyle(ebsNone);
  pnlBottom->Style()->SetTransparentBorder(false);
  pnlBottom->SetTransparent(true);
  pnlBottom->LookAndFeel()->SetNativeStyle(true);
  OnShow = [this](TObject* Sender) { FormShow(Sender); };

  gcPalette->ContentOffsetGroups()->SetMargin(TRect(0, 2, 0, 2));
  gcPalette->ContentOffsetItems()->SetAll(3);
  FLookAndFeel = New<TgxLookAndFeel>(static_cast<TPersistent*>(this));
  // Sets the size of the colour cells. InitializePaletteItem reads it for its bitmaps, so it has
  // to be set before any colours are loaded.
  gcPalette->ItemImageSize()->SetSize(TSize(gxGetValueCurrentDPI(19), gxGetValueCurrentDPI(17)));
  // All the controls follow the form's one look-and-feel, so giving that one a master, as the
  // dialog component does, restyles the whole form.
  for (TgxButton* AButton : {btnAddtoCustomColors, btnCancel, btnDefineCustomColors, btnOK})
    AButton->LookAndFeel()->SetMasterLookAndFeel(FLookAndFeel);
  cpColorPicker->LookAndFeel()->SetMasterLookAndFeel(FLookAndFeel);
  gcPalette->LookAndFeel()->SetMasterLookAndFeel(FLookAndFeel);
  btnOK->SetCaption(sOK);
  btnCancel->SetCaption(sCancel);
  btnDefineCustomColors->SetCaption(sDefineCustomColors);
  btnAddtoCustomColors->SetCaption(sAddToCustomColors);
  gcPaletteGroup1->Header()->SetCaption(sBasicColors);
  gcPaletteGroup2->Header()->SetCaption(sCustomColors);
  SetCaption(sColorEditor);
  // Has a use only beside the picker, which the form text starts hidden; UpdateLayout shows the
  // two together.
  btnAddtoCustomColors->SetVisible(false);
}

void TkxColorDialogForm::Destroy() {
  FreeAndNil(FLookAndFeel);
  Inherited::Destroy();
}

void TkxColorDialogForm::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // For a top-level window this is the owner: the dialog stays above it. Without one, the
  // inherited choice stands.
  if (FOwnerWindow) Params.WndParent = FOwnerWindow;
}

void TkxColorDialogForm::AdjustClientRect(TRect& Rect) {
  Inherited::AdjustClientRect(Rect);
  // Insets the area for aligned controls, so the bottom panel keeps the border on its sides and
  // below it; UpdateLayout counts on that.
  Rect = gxRectInflate(Rect, -gxGetValueCurrentDPI(kBorderWidth));
}

// Draws the colour as the item's picture and stores it in the Tag. The Tag is what clicks, lookups
// and CustomColors() read, so picture and Tag have to be changed together, as here.
void TkxColorDialogForm::InitializePaletteItem(TkxGalleryControlItem* AItem, TkxAlphaColor AColor) {
  const TSize ASize(gcPalette->ItemImageSize()->Width(), gcPalette->ItemImageSize()->Height());
  TOwned<TBitmap> ABitmap = MakeOwned<TBitmap>();
  ABitmap->SetPixelFormat(pf32bit);
  ABitmap->SetSize(ASize.cx, ASize.cy);
  const TRect R(0, 0, ASize.cx, ASize.cy);
  HDC ADC = ABitmap->Canvas()->Handle();
  // Shows through a colour that is not opaque. An empty custom slot, colour 0, has alpha 0 and so
  // appears as the bare checkerboard.
  if (kxGetAlpha(AColor) != 255) gxDrawTransparencyCheckerboard(ADC, R, gxGetValueCurrentDPI(4));
  kxGpFillRect(ADC, R, kxAlphaColorToColor(AColor), kxGetAlpha(AColor));
  AItem->SetGlyph(ABitmap.get());
  // SetColor searches with the same cast, and readers cast back to TkxAlphaColor, so the
  // comparison holds whatever the width of NativeInt.
  AItem->SetTag(static_cast<NativeInt>(AColor));
}

void TkxColorDialogForm::LoadGroup(TkxGalleryControlGroup* AGroup, const TkxAlphaColor* AColors,
                                   Integer ACount) {
  gcPalette->BeginUpdate();
  auto End = Finally([this] { gcPalette->EndUpdate(); });
  // The old items go, and a check on one of them goes too, so colours are loaded before SetColor
  // chooses an item.
  AGroup->Items()->Clear();
  for (Integer I = 0; I < ACount; ++I)
    InitializePaletteItem(AGroup->AddItem(), AColors[I]);
}

void TkxColorDialogForm::LoadBasicColors(const TkxColorDialogBasicColors& AColors) {
  LoadGroup(gcPaletteGroup1, AColors.data(), kxColorDialogBasicColorCount);
}

void TkxColorDialogForm::LoadCustomColors(const TkxColorDialogCustomColors& AColors) {
  LoadGroup(gcPaletteGroup2, AColors.data(), kxColorDialogCustomColorCount);
}

TkxColorDialogCustomColors TkxColorDialogForm::CustomColors() const {
  TkxColorDialogCustomColors AColors{};
  // Bounded by both counts: slots without an item stay 0, and items past the array are left out.
  for (Integer I = 0; I < std::min(kxColorDialogCustomColorCount, gcPaletteGroup2->Items()->Count()); ++I)
    AColors[static_cast<size_t>(I)] = static_cast<TkxAlphaColor>(gcPaletteGroup2->Item(I)->Tag());
  return AColors;
}

// The meeting point of palette clicks, picker changes and outside callers. FColor is stored before
// the picker is told, so if the picker reports the change back, the nested call finds the same
// colour and ends at the first test.
void TkxColorDialogForm::SetColor(TkxAlphaColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  cpColorPicker->SetColor(Value);
  // The change came from the picker, so the palette's check is left alone while the user adjusts
  // the colour there.
  if (FLockPaletteChanging > 0) return;
  TkxGalleryControlItem* AChecked = gcPalette->Gallery()->GetCheckedItem();
  // Keeps the user's cell when a colour occurs twice. 0xFF400040 is in both the fifth and the
  // sixth row of the default colours, and a search by colour alone could move the check from one
  // to the other.
  if (AChecked && static_cast<TkxAlphaColor>(AChecked->Tag()) == Value) return;
  // No item of the colour: the previous check stays.
  if (TkxGalleryItem* AItem = gcPalette->Gallery()->FindItemByTag(static_cast<NativeInt>(Value)))
    AItem->SetChecked(true);
}

void TkxColorDialogForm::SetShowFull(bool Value) {
  // A request to show the picker is turned down while FPreventShowFull is set; hiding it is always
  // possible.
  const bool AValue = Value && !FPreventShowFull;
  if (AValue == cpColorPicker->Visible()) return;
  cpColorPicker->SetVisible(AValue);
  // The button only opens the picker, so it is disabled while the picker is open.
  btnDefineCustomColors->SetEnabled(!AValue);
  UpdateLayout();
}

void TkxColorDialogForm::SetPreventShowFull(bool Value) {
  if (FPreventShowFull == Value) return;
  FPreventShowFull = Value;
  if (Value) SetShowFull(false);
  // Has to follow SetShowFull(false), which enables the button when it hides an open picker.
  // Clearing the flag enables the button, as the picker is hidden at that point.
  btnDefineCustomColors->SetEnabled(!Value);
}

// Measures the palette and the picker at their natural sizes, gives both the greater height,
// places the buttons beneath them and fits the window around the result.
void TkxColorDialogForm::UpdateLayout() {
  const Integer B = gxGetValueCurrentDPI(kBorderWidth);
  // Left and top are the origin of the contents. Right and bottom are replaced below by the edges
  // of what has been placed, and the window's size is taken from them.
  TRect R(B, B, ClientWidth() - B, ClientHeight() - B);
  // An earlier call left the gallery in asAutoWidth with a fixed height, so its natural height has
  // to be asked for again.
  gcPalette->SetAutoSizeMode(asAutoSize);
  Integer AHeight = gcPalette->Height();
  const bool AFull = cpColorPicker->Visible();
  if (AFull) {
    cpColorPicker->SetAutoSize(true);
    AHeight = std::max(AHeight, cpColorPicker->Height());
  }
  // Keeps the width automatic but lets the height be set, so that the gallery can be stretched to
  // the picker's height.
  gcPalette->SetAutoSizeMode(asAutoWidth);
  gcPalette->SetBounds(R.Left, R.Top, gcPalette->Width(), AHeight);
  btnDefineCustomColors->SetBounds(R.Left, gcPalette->Top() + gcPalette->Height() + B, gcPalette->Width(),
                                   btnDefineCustomColors->Height());
  R.Bottom = btnDefineCustomColors->Top() + btnDefineCustomColors->Height();
  R.Right = gcPalette->Left() + gcPalette->Width();
  btnAddtoCustomColors->SetVisible(AFull);
  if (AFull) {
    R.Left = R.Right + B;
    // Switched off before the bounds are set, or the picker could go back to its natural height.
    cpColorPicker->SetAutoSize(false);
    cpColorPicker->SetBounds(R.Left, R.Top, cpColorPicker->Width(), AHeight);
    btnAddtoCustomColors->SetBounds(R.Left, cpColorPicker->Top() + cpColorPicker->Height() + B,
                                    cpColorPicker->Width(), btnAddtoCustomColors->Height());
    R.Right = cpColorPicker->Left() + cpColorPicker->Width();
  }
  SetClientWidth(R.Right + B);
  // R.Bottom already includes the top border; the two others lie above and below the panel. At
  // 100% a gallery 321 high ends at 331 and the button beneath it spans 341 to 366, so the client
  // height is 40 + 366 + 10 + 10 = 426.
  SetClientHeight(pnlBottom->Height() + R.Bottom + B + B);
  // The bevel and the buttons follow the panel's right edge (placed here rather than left to their
  // anchors, which a panel shrunk and widened again before it has a window leaves misplaced).
  const Integer W = pnlBottom->Width();
  bvlSeparator->SetBounds(bvlSeparator->Left(), bvlSeparator->Top(), W - bvlSeparator->Left(),
                          bvlSeparator->Height());
  btnOK->SetLeft(W - gxGetValueCurrentDPI(kOKFromRight));
  btnCancel->SetLeft(W - gxGetValueCurrentDPI(kCancelFromRight));
}

void TkxColorDialogForm::FormShow(TObject*) {
  // Needed even when SetShowFull was called before, since that returns without a layout if the
  // picker's visibility does not change.
  UpdateLayout();
}

void TkxColorDialogForm::btnAddtoCustomColorsClick(TObject*) {
  const Integer ACount = gcPaletteGroup2->Items()->Count();
  // Also keeps the remainder below from dividing by zero.
  if (ACount == 0) return;
  InitializePaletteItem(gcPaletteGroup2->Item(FCustomColorIndex), cpColorPicker->Color());
  // Moves on to the next slot and starts again after the last: with 16 items, 15 is followed by 0.
  // Repeated additions therefore fill the slots in turn.
  FCustomColorIndex = (FCustomColorIndex + 1) % ACount;
}

void TkxColorDialogForm::btnDefineCustomColorsClick(TObject*) {
  SetShowFull(true);
}

void TkxColorDialogForm::cpColorPickerColorChanged(TObject*) {
  // Tells SetColor that the change started in the picker. A counter rather than a flag, so nested
  // changes unlock only at the outermost one, and Finally lowers it even after an exception.
  ++FLockPaletteChanging;
  auto Unlock = Finally([this] { --FLockPaletteChanging; });
  SetColor(cpColorPicker->Color());
}

void TkxColorDialogForm::gcPaletteItemClick(TObject*, TkxGalleryControlItem* AItem) {
  // A click on a custom cell also makes it the next one to be overwritten; a click on a basic cell
  // leaves that position alone.
  if (AItem->Group() == gcPaletteGroup2) FCustomColorIndex = AItem->Index();
  SetColor(static_cast<TkxAlphaColor>(AItem->Tag()));
}

// ===================================================================================================
// The unit

namespace {

bool FUnitRegistered = false;

// Withdraws the combo box's hook and clears the flag, so that a later initialisation registers
// everything again.
void kxColorDialogFormUnitFinalize() {
  gxSetAdvancedColorDialogProc(nullptr);
  FUnitRegistered = false;
}

} // namespace

void kxColorDialogFormUnitInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  // Leaves before the flag is set, so a call made once the loader exists can still register the
  // unit.
  if (!ALoader) return;
  // Set before the other units are initialised, so a call that comes back here from one of them
  // returns at once.
  FUnitRegistered = true;
  kxColorPickerUnitInitialize();
  kxGalleryControlInitialize();
  // The length leaves out the literal's terminating zero. The name is the form's class name in
  // capitals.
  RegisterFormTextResource("TKXCOLORDIALOGFORM", std::string_view(kFormText, sizeof(kFormText) - 1));
  // The form text names its components' classes, and these have to be registered before it can be
  // read.
  RegisterClasses({TgxButton::StaticClass(), TkxBevel::StaticClass(), TgxGroupBox::StaticClass()});
  // The colour combo box's advanced dialog.
  gxSetAdvancedColorDialogProc(
      [](TComponent* AOwner, TColor& AColor, TStrings* ACustomColors, bool AShowFull) {
        TOwned<TkxColorDialog> ADialog = MakeOwned<TkxColorDialog>(AOwner);
        // A TColor has no alpha, so the colour goes in as opaque.
        ADialog->SetColor(kxColorToAlphaColor(AColor, 255));
        if (ACustomColors) ADialog->SetCustomColors(ACustomColors);
        // The combo box's values have no alpha: none is edited, and the custom colours are written in
        // blue-green-red order as the platform's dialog keeps them.
        if (auto* ACombo = dynamic_cast<TgxCustomColorComboBox*>(AOwner))
          ADialog->LookAndFeel()->SetMasterLookAndFeel(ACombo->Style()->LookAndFeel());
        TkxColorDialogColorPickerOptions* APicker = ADialog->Options()->ColorPicker();
        APicker->SetAllowEditAlpha(false);
        APicker->SetDefaultVisible(AShowFull);
        APicker->SetRGBHexNotation(cphnMorvane);
        // On Cancel the caller's colour and custom colours stay as they were.
        if (!ADialog->Execute()) return false;
        AColor = kxAlphaColorToColor(ADialog->Color());
        if (ACustomColors) ACustomColors->Assign(ADialog->CustomColors());
        return true;
      });
  // No initialiser is passed, because the work has just been done here; the loader gets only the
  // finaliser.
  ALoader->AddUnit(nullptr, &kxColorDialogFormUnitFinalize);
}
