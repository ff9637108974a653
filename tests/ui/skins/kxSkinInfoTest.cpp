#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Owned.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/kxSkinInfo.h"

namespace {

std::string Narrow(const String& S) {
  return std::string(S.begin(), S.end());
}

template <class T> T* AddProperty(TkxSkinPersistent* AOwner, const String& AName) {
  return static_cast<T*>(AOwner->Properties()->Add(AName, T::StaticClass()));
}
TkxSkinColor* AddColor(TkxSkinPersistent* AOwner, const String& AName, TColor AValue) {
  TkxSkinColor* AColor = AddProperty<TkxSkinColor>(AOwner, AName);
  AColor->SetValue(AValue);
  return AColor;
}
TkxSkinIntegerProperty* AddInteger(TkxSkinPersistent* AOwner, const String& AName, Integer AValue) {
  TkxSkinIntegerProperty* AProperty = AddProperty<TkxSkinIntegerProperty>(AOwner, AName);
  AProperty->SetValue(AValue);
  return AProperty;
}
TkxSkinColor* AddSkinColor(TkxSkin* ASkin, const String& AName, TColor AValue) {
  auto* AColor = static_cast<TkxSkinColor*>(ASkin->Colors()->Add(AName, TkxSkinColor::StaticClass()));
  AColor->SetValue(AValue);
  return AColor;
}

// A skin made in code: a page control with its elements, indents and tab colours, two skin colours, the
// twelve scheduler resource colours and an alert window; no group "Editors".
TkxSkin* MakePageSkin() {
  TkxSkin* ASkin = New<TkxSkin>(u"PageSkin");
  TkxSkinControlGroup* ATabs = ASkin->AddGroup(u"PageControl");
  TkxSkinElement* AHeader = ATabs->AddElement(u"TabHeader");
  AddColor(AHeader, u"TextColor", 0x000010);
  AddColor(AHeader, u"TextColorSelected", 0x000020);
  AddColor(AHeader, u"TextColorDisabled", 0x000030);
  AddColor(AHeader, u"TextColorHot", 0x000040);
  for (const char16_t* AName : {u"TabButton", u"TabButtonHorz", u"TabButtonVert", u"TabHeaderButton",
                                u"TabHeaderCloseButton", u"TabPane"})
    ATabs->AddElement(AName);
  const char16_t* const AIndents[8] = {u"RowIndentFar",
                                       u"RowIndentNear",
                                       u"SelectedHeaderDownGrow",
                                       u"SelectedHeaderHGrow",
                                       u"SelectedHeaderUpGrow",
                                       u"HeaderDownGrow",
                                       u"HeaderDownGrowBottomRight",
                                       u"SelectedHeaderDownGrowBottomRight"};
  for (Integer I = 0; I < 8; I++)
    AddInteger(ATabs, AIndents[I], I + 1);
  AddSkinColor(ASkin, u"ContentColor", 0xFAFAFA);
  AddSkinColor(ASkin, u"ContainerBorderColor", 0x808080);
  TkxSkinControlGroup* AScheduler = ASkin->AddGroup(u"Scheduler");
  for (Integer I = 1; I <= 12; I++)
    AddColor(AScheduler, Format(u"ResourceColor%0.2d", {I}), 0x100 * I);
  AddInteger(ASkin->AddGroup(u"Common")->AddElement(u"AlertWindow"), u"CornerRadius", 6);
  return ASkin;
}

// A skin info that counts its bindings.
class TCountingSkinInfo : public TkxSkinInfo {
  KX_CLASS(TCountingSkinInfo, TkxSkinInfo)
 public:
  Integer Bindings = 0;

 protected:
  void InitializeSkinInfo() override {
    Bindings++;
    Inherited::InitializeSkinInfo();
  }
};

TEST(kxSkinInfo, BindsThePageControlElementsIndentsAndTabColours) {
  TOwned<TkxSkinInfo> AInfo = MakeOwned<TkxSkinInfo>(MakePageSkin());
  TkxSkinControlGroup* ATabs = AInfo->Skin()->GetGroupByName(u"PageControl");
  ASSERT_EQ(AInfo->GroupTabs, ATabs);
  const struct {
    TkxSkinElement* Field;
    const char16_t* Name;
  } kElements[] = {{AInfo->PageControlHeader, u"TabHeader"},
                   {AInfo->PageControlButton, u"TabButton"},
                   {AInfo->PageControlButtonHorz, u"TabButtonHorz"},
                   {AInfo->PageControlButtonVert, u"TabButtonVert"},
                   {AInfo->PageControlHeaderButton, u"TabHeaderButton"},
                   {AInfo->PageControlCloseButton, u"TabHeaderCloseButton"},
                   {AInfo->PageControlPane, u"TabPane"}};
  for (const auto& AElement : kElements) {
    EXPECT_EQ(AElement.Field, ATabs->GetElementByName(AElement.Name)) << Narrow(AElement.Name);
    EXPECT_TRUE(AElement.Field->State().Empty()) << Narrow(AElement.Name); // found, so used and assigned
  }
  for (Integer I = 0; I < 8; I++)
    EXPECT_EQ(AInfo->PageControlIndents[I], I + 1) << I;
  // The tab colours come from the header element, bound before them.
  const struct {
    TkxSkinColor* Field;
    TColor Value;
  } kColors[] = {{AInfo->TabTextColor, 0x000010},         {AInfo->TabTextColorActive, 0x000020},
                 {AInfo->TabTextColorDisabled, 0x000030}, {AInfo->TabTextColorHot, 0x000040},
                 {AInfo->ContentColor, 0xFAFAFA},         {AInfo->ContainerBorderColor, 0x808080}};
  for (const auto& AColor : kColors) {
    ASSERT_NE(AColor.Field, nullptr);
    EXPECT_EQ(AColor.Field->Value(), AColor.Value);
  }
  EXPECT_EQ(AInfo->AlertWindowCornerRadius, 6);
}

// Every group and element the skin lacks is added to it: the group and each element bound from it are
// marked unassigned, and an element draws a red cross on a new (white) picture.
TEST(kxSkinInfo, AMissingGroupAndItsElementsAreAddedBlank) {
  TOwned<TkxSkinInfo> AInfo = MakeOwned<TkxSkinInfo>(MakePageSkin());
  TkxSkinControlGroup* AEditors = AInfo->Skin()->GetGroupByName(u"Editors");
  ASSERT_NE(AEditors, nullptr);
  EXPECT_EQ(AInfo->GroupEditors, AEditors);
  EXPECT_EQ(AEditors->State(), TkxSkinObjectStates{sosUnassigned});
  for (TkxSkinElement* AElement :
       {AInfo->CheckboxElement, AInfo->RadioGroupButton, AInfo->ClockElements[1]}) {
    ASSERT_NE(AElement, nullptr);
    EXPECT_EQ(AElement->Group(), AEditors);
    EXPECT_EQ(AElement->State(), TkxSkinObjectStates{sosUnassigned});
  }
  EXPECT_EQ(AInfo->CheckboxElement, AEditors->GetElementByName(u"Checkbox"));

  TkxSmartImage* ATexture = AInfo->CheckboxElement->Image()->Texture();
  ASSERT_EQ(ATexture->GetSize(), TSize(32, 32));
  EXPECT_EQ(AInfo->CheckboxElement->Image()->Stretch(), smStretch);
  EXPECT_EQ(AInfo->CheckboxElement->Image()->States(), TkxSkinElementStates{esNormal});
  const TRGBColorArray ABits = ATexture->GetBitmapBits();
  // (x, y) and whether the cross covers it: both diagonals, and points off them (worked by hand).
  const struct {
    Integer X, Y;
    bool Red;
  } kPixels[] = {{16, 16, true}, {5, 5, true}, {26, 5, true}, {5, 26, true}, {16, 3, false}, {3, 16, false}};
  for (const auto& P : kPixels) {
    const RGBQUAD& Q = ABits[static_cast<std::size_t>(P.Y * 32 + P.X)];
    EXPECT_EQ(Q.rgbReserved, 255) << P.X << "," << P.Y;
    EXPECT_EQ(Q.rgbRed, 255) << P.X << "," << P.Y;
    EXPECT_EQ(Q.rgbGreen, P.Red ? 0 : 255) << P.X << "," << P.Y;
    EXPECT_EQ(Q.rgbBlue, P.Red ? 0 : 255) << P.X << "," << P.Y;
  }
}

// The few element fields bound without a blank element, and the properties of the missing center caption
// elements, stay nil however the skin looks.
TEST(kxSkinInfo, FieldsBoundWithoutABlankStayNil) {
  TOwned<TkxSkinInfo> AInfo = MakeOwned<TkxSkinInfo>(MakePageSkin());
  TkxSkinInfo& I = *AInfo;
  const struct {
    const void* Field;
    const char* Name;
  } kNil[] = {
      {I.MainMenuCustomize, "MainMenuCustomize"},
      {I.MainMenuDrag, "MainMenuDrag"},
      {I.RibbonExtraPanePinButtonGlyph, "RibbonExtraPanePinButtonGlyph"},
      {I.RibbonBackstageViewTabArrow, "RibbonBackstageViewTabArrow"},
      {I.RibbonFormCaptionRibbonHidden, "RibbonFormCaptionRibbonHidden"},
      {I.GroupBoxCaptionElements[gxgpCenter], "GroupBoxCaptionElements[gxgpCenter]"},
      {I.GroupBoxCaptionTailSizes[gxgpCenter], "GroupBoxCaptionTailSizes[gxgpCenter]"},
      {I.GroupBoxCaptionTextPadding[gxgpCenter], "GroupBoxCaptionTextPadding[gxgpCenter]"},
      {I.LayoutViewRecordCaptionElements[gxgpCenter], "LayoutViewRecordCaptionElements[gxgpCenter]"},
      {I.LayoutViewRecordCaptionTailSizes[gxgpCenter], "LayoutViewRecordCaptionTailSizes[gxgpCenter]"},
      {I.LayoutViewRecordCaptionTextPadding[gxgpCenter], "LayoutViewRecordCaptionTextPadding[gxgpCenter]"},
      {I.FormIcons[0][sfiMenu], "FormIcons[small][sfiMenu]"},
      {I.FormIcons[0][sfiMinimize], "FormIcons[small][sfiMinimize]"},
      {I.FormIcons[1][sfiMenu], "FormIcons[normal][sfiMenu]"},
      {I.ScrollBar_Elements[0][sbpNone], "ScrollBar_Elements[vertical][sbpNone]"},
      {I.ScrollBar_Elements[1][sbpNone], "ScrollBar_Elements[horizontal][sbpNone]"},
      {I.EditorTextColors[esckNormal], "EditorTextColors[esckNormal]"},
      {I.NavPaneOffsetGroupBorders, "NavPaneOffsetGroupBorders"}};
  for (const auto& AField : kNil)
    EXPECT_EQ(AField.Field, nullptr) << AField.Name;
  EXPECT_NE(I.FormIcons[1][sfiClose], nullptr);
  EXPECT_NE(I.GroupBoxCaptionElements[gxgpTop], nullptr);
  ASSERT_NE(I.ScrollBar_Elements[1][sbpLineDown], nullptr);
  EXPECT_EQ(I.ScrollBar_Elements[1][sbpLineDown]->ImageIndex(), 3);
  EXPECT_EQ(I.ScrollBar_Elements[1][sbpLineDown]->Element(),
            I.GroupCommon->GetElementByName(u"ScrollButton"));
  EXPECT_EQ(I.ScrollBar_Elements[0][sbpThumbnail]->Element(),
            I.GroupCommon->GetElementByName(u"ScrollThumbVert"));
  EXPECT_EQ(I.EditButtonMergeBorders, false);
  EXPECT_EQ(I.DockControlCaptionNonFocusedTextColor, clDefault);
}

// A property of another class under a name the binding reads counts as missing; the binding goes on.
TEST(kxSkinInfo, APropertyOfAnotherClassCountsAsMissing) {
  TkxSkin* ASkin = MakePageSkin();
  TkxSkinElement* AAlertWindow = ASkin->GetGroupByName(u"Common")->GetElementByName(u"AlertWindow");
  AAlertWindow->DeleteProperty(AAlertWindow->GetPropertyByName(u"CornerRadius"));
  AddColor(AAlertWindow, u"CornerRadius", 7);
  TkxSkinElement* AHeader = ASkin->GetGroupByName(u"PageControl")->GetElementByName(u"TabHeader");
  AHeader->DeleteProperty(AHeader->GetPropertyByName(u"TextColor"));
  AddInteger(AHeader, u"TextColor", 5);
  AddInteger(ASkin->GetGroupByName(u"Scheduler"), u"NavigatorColor", 9);

  TOwned<TkxSkinInfo> AInfo;
  ASSERT_NO_THROW(AInfo.reset(New<TkxSkinInfo>(ASkin)));
  EXPECT_EQ(AInfo->AlertWindowCornerRadius, 0);
  EXPECT_EQ(AInfo->TabTextColor, nullptr);
  EXPECT_EQ(AInfo->SchedulerNavigatorColor, nullptr);
  // What is bound after them is there.
  ASSERT_NE(AInfo->TabTextColorActive, nullptr);
  EXPECT_EQ(AInfo->TabTextColorActive->Value(), 0x000020);
  ASSERT_NE(AInfo->ContentColor, nullptr);
  EXPECT_EQ(AInfo->ContentColor->Value(), 0xFAFAFA);
  EXPECT_EQ(AInfo->PageControlIndents[7], 8);
}

// Entry i of the scheduler's resource colours is resource i + 1, so that index 0 (every view's content
// colour) and every index taken modulo 12 find a colour.
TEST(kxSkinInfo, SchedulerResourceColoursStartAtIndexZero) {
  TOwned<TkxSkinInfo> AInfo = MakeOwned<TkxSkinInfo>(MakePageSkin());
  for (Integer I = 0; I < 12; I++) {
    ASSERT_NE(AInfo->SchedulerResourceColors[I], nullptr) << I;
    EXPECT_EQ(AInfo->SchedulerResourceColors[I]->Value(), 0x100 * (I + 1)) << I;
  }
  EXPECT_EQ(AInfo->SchedulerResourceColors[0]->GetName(), u"ResourceColor01");
  EXPECT_EQ(AInfo->SchedulerResourceColors[11]->GetName(), u"ResourceColor12");
}

TEST(kxSkinInfo, FormCaptionDeltaIsAtLeastOne) {
  const struct {
    bool HasFontDelta;
    Integer FontDelta;
    Integer Expected;
  } kCases[] = {{false, 0, 1}, {true, -3, 1}, {true, 1, 1}, {true, 4, 4}};
  for (const auto& C : kCases) {
    TkxSkin* ASkin = New<TkxSkin>(u"Form");
    TkxSkinElement* ACaption = ASkin->AddGroup(u"Form")->AddElement(u"FormCaption");
    if (C.HasFontDelta) AddInteger(ACaption, u"FontDelta", C.FontDelta);
    TOwned<TkxSkinInfo> AInfo = MakeOwned<TkxSkinInfo>(ASkin);
    EXPECT_EQ(AInfo->FormFrames[1][1], ACaption);
    EXPECT_EQ(AInfo->FormCaptionDelta, C.Expected) << C.FontDelta;
  }
}

// Unbinding frees the scroll-bar infos, leaves the skin's listeners and resets every field; binding the
// same skin again does nothing; a change of the skin's content binds it again.
TEST(kxSkinInfo, SetSkinUnbindsAndAChangeOfTheSkinBindsAgain) {
  TOwned<TkxSkin> ASkin = MakeOwned<TkxSkin>(u"Bound");
  TOwned<TCountingSkinInfo> AInfo = MakeOwned<TCountingSkinInfo>();
  EXPECT_EQ(AInfo->Bindings, 0); // made without a skin: nothing to bind
  EXPECT_EQ(AInfo->CheckboxElement, nullptr);
  EXPECT_EQ(ASkin->GroupCount(), 0);

  AInfo->SetSkin(ASkin.get());
  Integer ABindings = AInfo->Bindings;
  EXPECT_EQ(ABindings, 1); // what the binding adds blank starts no second binding
  EXPECT_EQ(ASkin->ListenerCount(), 1);
  EXPECT_EQ(AInfo->ContentColor, nullptr);
  AInfo->SetSkin(ASkin.get());
  EXPECT_EQ(AInfo->Bindings, ABindings);

  TkxSkinColor* AContent = AddSkinColor(ASkin.get(), u"ContentColor", 0x123456);
  EXPECT_GT(AInfo->Bindings, ABindings);
  EXPECT_EQ(AInfo->ContentColor, AContent);
  ABindings = AInfo->Bindings;
  AddInteger(ASkin->GetGroupByName(u"PageControl"), u"RowIndentNear", 11);
  EXPECT_GT(AInfo->Bindings, ABindings);
  EXPECT_EQ(AInfo->PageControlIndents[1], 11);

  AInfo->SetSkin(nullptr);
  EXPECT_EQ(ASkin->ListenerCount(), 0);
  for (auto& ARow : AInfo->ScrollBar_Elements)
    for (TkxSkinScrollInfo* AScrollInfo : ARow)
      EXPECT_EQ(AScrollInfo, nullptr);
  EXPECT_EQ(AInfo->GroupEditors, nullptr);
  EXPECT_EQ(AInfo->CheckboxElement, nullptr);
  EXPECT_EQ(AInfo->ContentColor, nullptr);
  EXPECT_EQ(AInfo->PageControlIndents[1], 0);
  EXPECT_EQ(AInfo->MapControlBackColor, clDefault);
  // What the binding added stays in the skin, which is still the caller's.
  EXPECT_NE(ASkin->GetGroupByName(u"Editors"), nullptr);
}

// Binding a skin that lacks a scroll-bar element adds it blank, which the skin reports while the binding
// runs: the binding started from the report must not leave a second scroll-bar info behind (the
// sanitizer build reports what is left when the test program ends).
TEST(kxSkinInfo, AScrollBarElementAddedWhileBindingBindsOnceWithOneInfoPerPart) {
  TOwned<TkxSkin> ASkin = MakeOwned<TkxSkin>(u"Scrolls");
  TOwned<TCountingSkinInfo> AInfo = MakeOwned<TCountingSkinInfo>();
  AInfo->SetSkin(ASkin.get()); // every group and element added blank
  AInfo->SetSkin(nullptr);
  for (const char16_t* AName : {u"ScrollButton", u"ScrollThumbVert", u"ScrollContentHorz"}) {
    SCOPED_TRACE(Narrow(AName));
    TkxSkinControlGroup* ACommon = ASkin->GetGroupByName(u"Common");
    ACommon->RemoveElement(ACommon->GetElementByName(AName));
    AInfo->Bindings = 0;
    AInfo->SetSkin(ASkin.get());
    EXPECT_EQ(AInfo->Bindings, 1); // the reports of the added element start no binding from within
    TkxSkinElement* AElement = ACommon->GetElementByName(AName);
    ASSERT_NE(AElement, nullptr);
    EXPECT_EQ(AElement->State(), TkxSkinObjectStates{sosUnassigned});
    for (bool AHorizontal : {false, true})
      for (Integer APart = sbpLineUp; APart <= sbpPageDown; APart++) {
        TkxSkinScrollInfo* AScrollInfo = AInfo->ScrollBar_Elements[AHorizontal][APart];
        ASSERT_NE(AScrollInfo, nullptr) << AHorizontal << " " << APart;
        EXPECT_EQ(AScrollInfo->Element()->Group(), ACommon);
      }
    AInfo->SetSkin(nullptr);
  }
}

// The caption button of height 20 keeps the element's proportions; an image that is not resized makes it
// one narrower where the glyph would sit between pixels (worked by hand: 9 + 30 is odd, 10 + 20 even).
TEST(kxSkinElementHelper, CaptionButtonSize) {
  TOwned<TkxSkin> ASkin = MakeOwned<TkxSkin>(u"Buttons");
  TkxSkinControlGroup* AGroup = ASkin->AddGroup(u"Form");
  TkxSkinElement* AWide = AGroup->AddElement(u"Wide");
  AWide->MinSize()->SetSize(TSize(30, 20));
  TkxSkinElement* AGlyph = AGroup->AddElement(u"Glyph");
  AGlyph->MinSize()->SetSize(TSize(30, 20));
  AGlyph->Image()->SetStretch(smNoResize);
  TOwned<TBitmap> APicture(gxCreateBitmap(9, 10, pf32bit));
  AGlyph->Image()->Texture()->SetBitmap(APicture.get());
  TkxSkinElement* ANoHeight = AGroup->AddElement(u"NoHeight");
  ANoHeight->MinSize()->SetSize(TSize(30, 0));

  const struct {
    Integer Height;
    TkxSkinElement* Element;
    TSize Expected;
  } kCases[] = {{20, nullptr, TSize(20, 20)},   {20, AWide, TSize(30, 20)},
                {40, AWide, TSize(60, 40)},     {15, AWide, TSize(22, 15)}, // 22.5 rounds half to even
                {20, ANoHeight, TSize(20, 20)}, {20, AGlyph, TSize(29, 20)},
                {21, AGlyph, TSize(31, 20)}}; // 31.5 rounds to 32; 9 + 32 and 10 + 21 are odd
  for (const auto& C : kCases)
    EXPECT_EQ(TkxSkinElementHelper::CalculateCaptionButtonSize(C.Height, C.Element), C.Expected)
        << C.Height << " " << (C.Element ? Narrow(C.Element->GetName()) : std::string("nil"));
}

} // namespace

namespace {

// The alternate image set is used for an element without an image, or for any element while the
// alternate set is switched on, when the element has attributes for that frame and state (a state the
// image does not hold counts as its first, esNormal); never without an element.
TEST(kxSkinElementHelper, AlternateImageSetUse) {
  TOwned<TkxSkin> ASkin = MakeOwned<TkxSkin>(u"Alternates");
  TkxSkinControlGroup* AGroup = ASkin->AddGroup(u"Common");
  TkxSkinElement* APlain = AGroup->AddElement(u"Plain");
  TkxSkinElement* AAlternate = AGroup->AddElement(u"Alternate");
  AddProperty<TkxSkinAlternateImageAttributes>(AAlternate, u"AlternateImage1Normal");
  TkxSkinElement* ATextured = AGroup->AddElement(u"Textured");
  AddProperty<TkxSkinAlternateImageAttributes>(ATextured, u"AlternateImage1Normal");
  TOwned<TBitmap> APicture(gxCreateBitmap(4, 4, pf32bit));
  ATextured->Image()->Texture()->SetBitmap(APicture.get());

  const TkxSkinImageSet ASaved = kxSkinsUseImageSet;
  auto Restore = Finally([ASaved] { kxSkinsUseImageSet = ASaved; });
  const struct {
    TkxSkinElement* Element;
    TkxSkinImageSet ImageSet;
    TkxSkinElementState State;
    bool Used;
  } kCases[] = {{APlain, imsDefault, esNormal, false},     {AAlternate, imsDefault, esNormal, true},
                {AAlternate, imsDefault, esHot, true},     {ATextured, imsDefault, esNormal, false},
                {ATextured, imsAlternate, esNormal, true}, {ATextured, imsOriginal, esNormal, false},
                {nullptr, imsAlternate, esNormal, false}};
  for (const auto& C : kCases) {
    kxSkinsUseImageSet = C.ImageSet;
    EXPECT_EQ(TkxSkinElementHelper::IsAlternateImageSetUsed(C.Element, 0, C.State), C.Used)
        << (C.Element ? Narrow(C.Element->GetName()) : std::string("nil")) << " " << C.ImageSet << " "
        << C.State;
  }
}

} // namespace
