// Editors read from arbitrary bytes as a component stream: a host control owning editors and edit style
// controllers. Either the reader raises a read error (what it made is freed, no reference is left
// waiting), or the tree, placed on a form and laid out, files to bytes that read back, laid out the same
// way, and file to the very same bytes again: the four state styles with their assigned values and fonts,
// the style controller references, the edit properties with their buttons, and the editor's size and
// anchors.
//
// With KAVRIN_EDITSTREAM_SEEDS set to a folder, the first run writes the seed streams there: editors with
// styles and fonts assigned, a style controller and the editors that use it, an auto-size anchored one.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <utility>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"
#include "tests/fuzz/FuzzAllocator.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

const char16_t* const kAlignmentNames[] = {u"taLeftJustify", u"taRightJustify", u"taCenter"};
const char16_t* const kViewStyleNames[] = {u"bvsNormal", u"bvsButtonsOnly", u"bvsButtonsAutoWidth"};
const char16_t* const kValidationNames[] = {u"evoRaiseException", u"evoShowErrorIcon", u"evoAllowLoseFocus"};

// The base's properties, published as an editor's would be.
class TgxFuzzEditProperties : public TgxCustomEditProperties {
  KX_CLASS(TgxFuzzEditProperties, TgxCustomEditProperties)
  KX_PUBLISHED(TgxFuzzEditProperties)
 public:
  bool CanValidate() override { return true; }
  TClass GetContainerClass() const override;
  TClass GetStyleClass() const override { return TgxEditStyle::StaticClass(); }
  bool IsMaxValueStored() { return MaxValue() != 0; }
  bool IsMinValueStored() { return MinValue() != 0; }
  bool IsReadOnlyStored() { return AssignedValues()->ReadOnly(); }
};

void TgxFuzzEditProperties::PublishProperties(TPropertyTable& T) {
  using C = TgxFuzzEditProperties;
  T.Object(u"Alignment", &C::BaseGetAlignment);
  T.Object(u"AssignedValues", &C::AssignedValues);
  T.Bool(u"AutoSelect", &C::AutoSelect, &C::SetAutoSelect).Default(true);
  T.Bool(u"BeepOnError", &C::BeepOnError, &C::SetBeepOnError).Default(false);
  T.Object(u"Buttons", &C::Buttons);
  T.Enum(u"ButtonsViewStyle", &C::ButtonsViewStyle, &C::SetButtonsViewStyle, kViewStyleNames)
      .Default(bvsNormal);
  T.Int(u"ClearKey", &C::ClearKey, &C::SetClearKey).Default(0);
  T.Int(u"ClickKey", &C::ClickKey, &C::SetClickKey).Default(16397);
  T.Bool(u"ImmediatePost", &C::ImmediatePost, &C::SetImmediatePost).Default(false);
  T.Float(u"MaxValue", &C::MaxValue, &C::SetMaxValue).Stored(&C::IsMaxValueStored);
  T.Float(u"MinValue", &C::MinValue, &C::SetMinValue).Stored(&C::IsMinValueStored);
  T.Bool(u"ReadOnly", &C::ReadOnly, &C::SetReadOnly).Stored(&C::IsReadOnlyStored);
  T.Bool(u"Transparent", &C::Transparent, &C::SetTransparent).Default(false);
  T.Bool(u"UseLeftAlignmentOnEditing", &C::UseLeftAlignmentOnEditing, &C::SetUseLeftAlignmentOnEditing)
      .Default(true);
  T.Bool(u"UseMouseWheel", &C::UseMouseWheel, &C::SetUseMouseWheel).Default(true);
  T.Bool(u"ValidateOnEnter", &C::ValidateOnEnter, &C::SetValidateOnEnter).Default(false);
  T.Enum(u"ValidationErrorIconAlignment", &C::ValidationErrorIconAlignment,
         &C::SetValidationErrorIconAlignment, kAlignmentNames)
      .Default(taLeftJustify);
  T.Set(u"ValidationOptions", &C::ValidationOptions, &C::SetValidationOptions, kValidationNames)
      .Default(1 << evoRaiseException);
}

// The least editor: buttons and no inner edit, anchored when told so, auto width with the buttons'
// auto-width view.
class TgxFuzzEdit : public TgxCustomEdit {
  KX_CLASS(TgxFuzzEdit, TgxCustomEdit)
  KX_PUBLISHED(TgxFuzzEdit)
 public:
  TClass GetPropertiesClass() override { return TgxFuzzEditProperties::StaticClass(); }
  bool UseAnchorX() override { return Anchored; }
  bool UseAnchorY() override { return Anchored; }
  TgxFuzzEditProperties* FuzzProperties() const { return static_cast<TgxFuzzEditProperties*>(Properties()); }
  using Inherited::SetName;

  bool Anchored = false;
};

TClass TgxFuzzEditProperties::GetContainerClass() const {
  return TgxFuzzEdit::StaticClass();
}

void TgxFuzzEdit::PublishProperties(TPropertyTable& T) {
  using C = TgxFuzzEdit;
  T.Bool(u"Anchored", &C::Anchored, &C::Anchored).Default(false);
  T.Bool(u"AutoSize", &C::AutoSize, &C::SetAutoSize).Default(true);
  T.Bool(u"AutoWidth", &C::AutoWidth, &C::SetAutoWidth).Default(true);
  T.Object(u"Properties", &C::FuzzProperties);
  T.Object(u"Style", &C::Style);
  T.Object(u"StyleDisabled", &C::StyleDisabled);
  T.Object(u"StyleFocused", &C::StyleFocused);
  T.Object(u"StyleHot", &C::StyleHot);
}

// The root: its controls, then the components without a parent (the style controllers), as a form files
// them.
class TgxFuzzHost : public TWinControl {
  KX_CLASS(TgxFuzzHost, TWinControl)
 public:
  using Inherited::SetName;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    Inherited::GetChildren(Proc, Root);
    if (Root != this) return;
    for (Integer I = 0; I < ComponentCount(); ++I)
      if (!Components(I)->HasParent()) Proc(Components(I));
  }
};

TForm* HostForm = nullptr;

TBytes WriteTree(TComponent* Root) {
  auto S = MakeOwned<TBytesStream>();
  S->WriteComponent(Root);
  return S->Bytes();
}

// The tree read from the bytes, placed on the form and laid out.
TOwned<TgxFuzzHost> ReadTree(const TBytes& Bytes) {
  auto S = MakeOwned<TBytesStream>(Bytes);
  TComponent* Root = S->ReadComponent(nullptr);
  auto* Host = dynamic_cast<TgxFuzzHost*>(Root);
  if (!Host) {
    FreeObject(Root);
    return nullptr;
  }
  TOwned<TgxFuzzHost> Kept(Host);
  Host->SetParent(HostForm);
  for (Integer I = 0; I < Host->ComponentCount(); ++I)
    if (auto* Edit = dynamic_cast<TgxFuzzEdit*>(Host->Components(I))) {
      Edit->ActiveStyle();
      Edit->ShortRefreshContainer(false);
    }
  return Kept;
}

TgxFuzzEdit* AddEdit(TgxFuzzHost* Host, const String& Name, const TRect& R) {
  auto* Edit = New<TgxFuzzEdit>(Host);
  Edit->SetName(Name);
  Edit->SetBoundsRect(R);
  Edit->SetParent(Host);
  return Edit;
}

using TSeeds = std::vector<std::pair<const char*, TBytes>>;

void AddSeed(TSeeds& Seeds, const char* Name, TgxFuzzHost* Host) {
  Seeds.emplace_back(Name, WriteTree(Host));
  FreeObject(Host);
}

TgxFuzzHost* NewHost() {
  auto* Host = New<TgxFuzzHost>(nullptr);
  Host->SetName(u"Host");
  Host->SetBounds(0, 0, 300, 200);
  return Host;
}

TSeeds MakeSeeds() {
  TSeeds Seeds;
  {
    TgxFuzzHost* Host = NewHost();
    AddEdit(Host, u"Edit1", Bounds(8, 8, 120, 21));
    AddSeed(Seeds, "plain", Host);
  }
  {
    TgxFuzzHost* Host = NewHost();
    TgxFuzzEdit* Edit = AddEdit(Host, u"Edit1", Bounds(8, 8, 140, 24));
    Edit->Style()->SetColor(0x00E0FFFF);
    Edit->Style()->SetBorderStyle(cbsFlat);
    Edit->Style()->SetBorderColor(0x00808000);
    Edit->Style()->SetShadow(true);
    Edit->Style()->GetFont()->SetName(u"DejaVu Sans");
    Edit->Style()->GetFont()->SetSize(11);
    Edit->StyleHot()->SetColor(0x00C0FFC0);
    Edit->StyleHot()->SetTextStyle(TFontStyles{fsUnderline});
    Edit->StyleFocused()->SetBorderStyle(cbsThick);
    Edit->StyleFocused()->SetTextColor(0x000000FF);
    Edit->StyleDisabled()->SetColor(0x00C0C0C0);
    Edit->StyleDisabled()->SetTransparentBorder(false);
    Edit->Style()->SetButtonStyle(btsUltraFlat);
    Edit->Style()->SetHotTrack(false);
    AddSeed(Seeds, "styles", Host);
  }
  {
    TgxFuzzHost* Host = NewHost();
    auto* Controller = New<TgxEditStyleController>(Host);
    Controller->SetName(u"Controller1");
    Controller->Style()->SetColor(0x00F0F0D0);
    Controller->Style()->GetFont()->SetStyle(TFontStyles{fsBold});
    Controller->StyleHot()->SetBorderStyle(cbsUltraFlat);
    Controller->StyleFocused()->SetColor(0x00FFFFFF);
    TgxFuzzEdit* First = AddEdit(Host, u"Edit1", Bounds(8, 8, 120, 21));
    First->Style()->SetStyleController(Controller);
    TgxFuzzEdit* Second = AddEdit(Host, u"Edit2", Bounds(8, 40, 120, 21));
    Second->Style()->SetStyleController(Controller);
    Second->Style()->SetColor(0x0000FFFF);
    Second->StyleFocused()->GetFont()->SetSize(12);
    Second->SetEnabled(false);
    AddSeed(Seeds, "controller", Host);
  }
  {
    TgxFuzzHost* Host = NewHost();
    TgxFuzzEdit* Edit = AddEdit(Host, u"Edit1", Bounds(20, 30, 100, 21));
    Edit->Anchored = true;
    TgxFuzzEditProperties* P = Edit->FuzzProperties();
    P->BaseGetAlignment()->SetHorz(taCenter);
    P->BaseGetAlignment()->SetVert(taVCenter);
    P->Buttons()->Add()->SetKind(bkEllipsis);
    TgxEditButton* Button = P->Buttons()->Add();
    Button->SetKind(bkText);
    Button->SetCaption(u"Go");
    Button->SetDefault(true);
    Button->SetWidth(30);
    P->SetButtonsViewStyle(bvsButtonsAutoWidth);
    P->SetReadOnly(true);
    P->SetMaxValue(250);
    P->SetClearKey(46);
    P->SetValidationOptions(TgxEditValidationOptions{evoShowErrorIcon, evoAllowLoseFocus});
    Edit->SetAutoWidth(true);
    Edit->SetAutoSize(true);
    TgxFuzzEdit* Fixed = AddEdit(Host, u"Edit2", Bounds(20, 80, 150, 40));
    Fixed->Anchored = true;
    Fixed->FuzzProperties()->SetButtonsViewStyle(bvsButtonsOnly);
    Fixed->FuzzProperties()->Buttons()->Add();
    AddSeed(Seeds, "anchored", Host);
  }
  return Seeds;
}

bool Setup() {
  setenv("KAVRIN_HEADLESS", "1", 1);
  kxSkinsInitialize();
  gxEditUtilsInitialize();
  gxEditPropertiesUnitInitialize();
  RootLookAndFeel()->SetNativeStyle(false);
  RootLookAndFeel()->SetKind(lfStandard);
  RegisterClasses(
      {TgxFuzzHost::StaticClass(), TgxFuzzEdit::StaticClass(), TgxEditStyleController::StaticClass()});
  HostForm = New<TForm>(Application);
  HostForm->SetPosition(poDesigned);
  HostForm->SetBoundsRect(Bounds(100, 100, 400, 300));
  HostForm->Show();
  const TSeeds Seeds = MakeSeeds();
  if (const char* Folder = std::getenv("KAVRIN_EDITSTREAM_SEEDS")) {
    std::filesystem::create_directories(Folder);
    for (const auto& [Name, Bytes] : Seeds)
      std::ofstream(std::filesystem::path(Folder) / Name, std::ios::binary)
          .write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
  }
  // The font and theme caches the layout fills once for the program are made now, not in an input.
  for (const auto& Seed : Seeds)
    ReadTree(Seed.second);
  return true;
}

} // namespace

// Font matching loads the font configuration once for the program and keeps part of it unreachable.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const bool Ready = Setup();
  (void)Ready;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  LLVMFuzzerInitialize(nullptr, nullptr); // the replay program does not call it
  {
    TOwned<TgxFuzzHost> First;
    try {
      First = ReadTree(TBytes(Data, Data + Size));
    } catch (const EReadError&) {
    }
    if (First) {
      // The input may use other codes than the writer's, so the first written form is the reference.
      const TBytes Written = WriteTree(First.get());
      TOwned<TgxFuzzHost> Second = ReadTree(Written);
      if (!Second || WriteTree(Second.get()) != Written) std::abort();
    }
  }
  // Whatever waited for a root that never came went with the components holding it.
  if (PendingFixupCount() != 0) std::abort();
  return 0;
}
