// The skin model: changes travelling up to the skin and its listeners, update brackets, lazy sorting and
// case-sensitive look-up, the text colour chain, copies and clones.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Collections.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/kxSkinsCore.h"

namespace {

// A skin with one group "Common" holding one element "Button", counting what it reports.
struct CountedSkin {
  // Members are built in declaration order, and each of these three initialisers uses the one
  // before it, so Skin, Group and Element must stay in this order.
  TOwned<TkxSkin> Skin = MakeOwned<TkxSkin>(u"Foggy");
  TkxSkinControlGroup* Group = Skin->AddGroup(u"Common");
  TkxSkinElement* Element = Group->AddElement(u"Button");
  std::vector<TkxSkinChanges> Notified;
  // The handler is attached after the group and the element exist, so building the fixture leaves
  // Notified empty. It captures this, so a fixture must stay where it was made and is not to be
  // copied or moved.
  CountedSkin() {
    Skin->SetOnChange([this](TObject*, TkxSkinChanges AChanges) { Notified.push_back(AChanges); });
  }
};

// A listener of either kind that records each call; it may change the skin while it is told.
class RecordingListener : public TObject, public IkxSkinChangeListener2 {
 public:
  // The call is recorded before OnCall runs, so the kinds a test reads are those the skin passed
  // in, whatever the callback then does to the skin.
  void SkinChanged(TkxSkin* Sender, TkxSkinChanges AChanges) override {
    Calls.push_back(AChanges);
    if (OnCall) OnCall(Sender);
  }
  std::vector<TkxSkinChanges> Calls;
  std::function<void(TkxSkin*)> OnCall;
};

class PlainListener : public TObject, public IkxSkinChangeListener {
 public:
  void SkinChanged(TkxSkin* /*Sender*/) override { ++Calls; }
  Integer Calls = 0;
};

// Lists the names in the order the list holds at the moment. Reading by index does not sort, so a
// test can look at the order before and after a look-up. Each UTF-16 unit is narrowed to one char,
// which suits plain ASCII names only.
std::vector<std::string> Names(TkxSkinCustomObjectList* AList) {
  std::vector<std::string> AResult;
  for (Integer I = 0; I < AList->Count(); ++I) {
    const String N = AList->Items(I)->Name();
    AResult.emplace_back(N.begin(), N.end());
  }
  return AResult;
}

// Adds to the owner's property list. For a skin that list is separate from Colors(), which the
// tests fill directly. The addition and the value are separate changes, so a test that counts
// notifications clears them after calling this.
TkxSkinColor* AddColor(TkxSkinPersistent* AOwner, const String& AName, TColor AValue) {
  auto* AColor = static_cast<TkxSkinColor*>(AOwner->Properties()->Add(AName, TkxSkinColor::StaticClass()));
  AColor->SetValue(AValue);
  return AColor;
}

// A solid 4 x 2 texture.
void FillTexture(TkxSmartImage* ATexture, Byte ARed) {
  RGBQUAD Q{};
  Q.rgbRed = ARed;
  Q.rgbReserved = 255;
  // The array holds 4 x 2 = 8 pixels and must be resized together with the two dimensions.
  ATexture->LoadFromBits(4, 2, TRGBColorArray(8, Q), true);
}

// Adds nothing to TkxSkin but a class of its own, so that the clone test can tell a copy of the
// same class from a plain TkxSkin.
class TkxTestSkin : public TkxSkin {
  KX_CLASS(TkxTestSkin, TkxSkin)
};

} // namespace

// Runs one change on a fresh skin per row and compares the kinds reported: values give scContent,
// additions, removals and renames below the skin give scStruct, and the skin's own name gives
// scDetails. Setting a value that is already there reports nothing.
TEST(kxSkinModel, ChangesTravelUpToTheSkinWithTheirKind) {
  const TkxSkinChanges kContent{scContent}, kStruct{scStruct}, kDetails{scDetails}, kNone;
  struct Case {
    const char* What;
    std::function<void(CountedSkin&)> Change;
    TkxSkinChanges Expected; // what the one notification carries; empty for none
  };
  // The rows that expect kNone rely on the starting state: a new element already has the colour
  // clDefault, and the fixture has already named it Button.
  const Case kCases[] = {
      {"element colour", [](CountedSkin& C) { C.Element->SetColor(clRed); }, kContent},
      {"same element colour", [](CountedSkin& C) { C.Element->SetColor(clDefault); }, kNone},
      {"element renamed", [](CountedSkin& C) { C.Element->SetName(u"Button2"); }, kStruct},
      {"same name", [](CountedSkin& C) { C.Element->SetName(u"Button"); }, kNone},
      {"element added", [](CountedSkin& C) { C.Group->AddElement(u"Check"); }, kStruct},
      {"element removed", [](CountedSkin& C) { C.Group->RemoveElement(C.Element); }, kStruct},
      {"image count", [](CountedSkin& C) { C.Element->Image()->SetImageCount(2); }, kContent},
      {"glyph margins", [](CountedSkin& C) { C.Element->Glyph()->Margins()->SetLeft(3); }, kContent},
      {"image texture", [](CountedSkin& C) { FillTexture(C.Element->Image()->Texture(), 9); }, kContent},
      {"border colour", [](CountedSkin& C) { C.Element->Borders()->Left()->SetColor(clBlue); }, kContent},
      {"content offset", [](CountedSkin& C) { C.Element->ContentOffset()->SetTop(2); }, kContent},
      {"minimum size", [](CountedSkin& C) { C.Element->MinSize()->SetSize(TSize(3, 4)); }, kContent},
      {"element property added",
       [](CountedSkin& C) { C.Element->Properties()->Add(u"TextColorHot", TkxSkinColor::StaticClass()); },
       kStruct},
      {"group property value",
       [](CountedSkin& C) {
         auto* P = static_cast<TkxSkinIntegerProperty*>(
             C.Group->Properties()->Add(u"Size", TkxSkinIntegerProperty::StaticClass()));
         // The addition has just reported scStruct. Dropping it leaves only the notification of
         // the value, which is what this row is about.
         C.Notified.clear();
         P->SetValue(4);
       },
       kContent},
      {"skin colour added",
       [](CountedSkin& C) { C.Skin->Colors()->Add(u"ContentColor", TkxSkinColor::StaticClass()); }, kStruct},
      {"skin colour value",
       [](CountedSkin& C) {
         C.Skin->Colors()->Add(u"ContentColor", TkxSkinColor::StaticClass());
         // As with the group property, the report of the added colour is dropped so that only the
         // new value is counted.
         C.Notified.clear();
         C.Skin->GetColorByName(u"ContentColor")->SetValue(clRed);
       },
       kContent},
      {"skin name", [](CountedSkin& C) { C.Skin->SetName(u"Misty"); }, kDetails},
      {"group added", [](CountedSkin& C) { C.Skin->AddGroup(u"Editors"); }, kStruct},
  };
  for (const Case& K : kCases) {
    // A new skin for each row keeps the count at one and stops a rename or removal from reaching
    // the next row.
    CountedSkin C;
    K.Change(C);
    if (K.Expected.Empty()) {
      EXPECT_TRUE(C.Notified.empty()) << K.What;
      continue;
    }
    // The assertion guards the index below. When it fails it leaves the whole test, so the
    // remaining rows are not run.
    ASSERT_EQ(C.Notified.size(), 1u) << K.What;
    EXPECT_TRUE(C.Notified[0] == K.Expected) << K.What;
    EXPECT_TRUE(C.Skin->Modified()) << K.What;
  }
}

// Nested brackets count: the first EndUpdate only closes the inner one and tells nobody. The alpha
// (scContent), the new element (scStruct) and the name set between the two ends (scDetails) then
// arrive as one set from the second EndUpdate.
TEST(kxSkinModel, BracketsGatherChangesIntoOneNotificationAtTheOutermostEnd) {
  CountedSkin C;
  C.Skin->BeginUpdate();
  C.Skin->BeginUpdate();
  C.Element->SetAlpha(100);
  C.Group->AddElement(u"Check");
  C.Skin->EndUpdate();
  EXPECT_TRUE(C.Notified.empty());
  C.Skin->SetName(u"Misty");
  C.Skin->EndUpdate();
  ASSERT_EQ(C.Notified.size(), 1u);
  EXPECT_TRUE(C.Notified[0] == (TkxSkinChanges{scContent, scStruct, scDetails}));

  // Whole-skin operations notify once, and an empty bracket not at all.
  struct Case {
    const char* What;
    std::function<void(TkxSkin*)> Run;
  };
  // Each operation makes many small changes inside, such as dropping groups and properties or
  // copying new ones, and must still be heard as one.
  const Case kCases[] = {
      {"clear", [](TkxSkin* S) { S->Clear(); }},
      {"assign",
       [](TkxSkin* S) {
         // The source lives only until the lambda returns. It has no handler, so building it adds
         // nothing to the count of the target.
         auto ASource = MakeOwned<TkxSkin>(u"Other");
         ASource->AddGroup(u"Form")->AddElement(u"Caption")->SetColor(clRed);
         AddColor(ASource.get(), u"P", clBlue);
         ASource->Details()->SetDisplayName(u"The other");
         S->Assign(ASource.get());
       }},
  };
  for (const Case& K : kCases) {
    CountedSkin D;
    // Gives the skin a second element and a property, so that clearing or replacing it has several
    // things to change. The reports of this preparation are then dropped.
    D.Group->AddElement(u"Check");
    AddColor(D.Skin.get(), u"Prop", clGreen);
    D.Notified.clear();
    K.Run(D.Skin.get());
    EXPECT_EQ(D.Notified.size(), 1u) << K.What;
  }
  C.Notified.clear();
  C.Skin->BeginUpdate();
  C.Skin->EndUpdate();
  EXPECT_TRUE(C.Notified.empty());
}

TEST(kxSkinModel, ALoadTellsTheSkinAndItsListenersOnce) {
  CountedSkin ASource;
  ASource.Element->SetColor(clRed);
  ASource.Element->Borders()->Top()->SetColor(clBlue);
  AddColor(ASource.Element, u"TextColorHot", clLime);
  ASource.Skin->AddGroup(u"Editors")->AddElement(u"Edit")->Image()->SetImageCount(3);
  ASource.Skin->Colors()->Add(u"ContentColor", TkxSkinColor::StaticClass());
  TOwned<TMemoryStream> AStream = MakeOwned<TMemoryStream>();
  ASource.Skin->SaveToStream(AStream.get());

  // The target starts with its own Common group and Button element. The group count of two after
  // the load shows that the old Common does not stay beside the loaded one, which would make three
  // groups.
  CountedSkin ATarget;
  RecordingListener AListener;
  ATarget.Skin->AddListener(&AListener);
  // Saving leaves the stream position behind the last byte written. Without going back to the
  // start the load would find nothing to read.
  AStream->SetPosition(0);
  ATarget.Skin->LoadFromStream(AStream.get());
  ASSERT_EQ(ATarget.Notified.size(), 1u);
  ASSERT_EQ(AListener.Calls.size(), 1u);
  // Only the presence of scStruct is required here, so a load may report other kinds along with
  // it.
  EXPECT_TRUE(AListener.Calls[0].Contains(scStruct));
  EXPECT_EQ(ATarget.Skin->GroupCount(), 2);
  ASSERT_NE(ATarget.Skin->GetGroupByName(u"Common"), nullptr);
  TkxSkinElement* AButton = ATarget.Skin->GetGroupByName(u"Common")->GetElementByName(u"Button");
  ASSERT_NE(AButton, nullptr);
  // Compares content and not identity, so the colour and the top border must have come through the
  // stream. The text colour below checks the added property by way of its name.
  EXPECT_TRUE(AButton->Compare(ASource.Element));
  EXPECT_EQ(AButton->GetTextColor(gxbsHot), clLime);
}

TEST(kxSkinModel, ListenersAreToldAndWhatTheyChangeWaitsForTheNextChange) {
  CountedSkin C;
  RecordingListener L2;
  PlainListener L1;
  C.Skin->AddListener(&L2);
  C.Skin->AddListener(&L1);

  // The first call makes a change of its own: it is neither told at once nor lost.
  L2.OnCall = [&](TkxSkin*) {
    L2.OnCall = nullptr;
    C.Element->SetTextColor(clRed);
  };
  // The rename is told as scStruct alone. The text colour set by the first listener during that
  // round is held back, so the second listener and the skin's handler are still called once each.
  C.Element->SetName(u"Button2");
  ASSERT_EQ(L2.Calls.size(), 1u);
  EXPECT_TRUE(L2.Calls[0] == TkxSkinChanges{scStruct});
  EXPECT_EQ(L1.Calls, 1);
  EXPECT_EQ(C.Notified.size(), 1u);
  // The held change must not leave an update bracket open, or later changes would never be told.
  EXPECT_EQ(C.Skin->UpdateCount(), 0);

  // The notes give scDetails, and the scContent held from the previous round goes out with it.
  // Both listeners therefore hear one combined call and not two.
  C.Skin->Details()->SetNotes(u"grey");
  ASSERT_EQ(L2.Calls.size(), 2u);
  EXPECT_TRUE(L2.Calls[1] == (TkxSkinChanges{scContent, scDetails}));
  EXPECT_EQ(L1.Calls, 2);

  C.Skin->RemoveListener(&L1);
  C.Element->SetAlpha(1);
  EXPECT_EQ(L1.Calls, 2);
  EXPECT_EQ(L2.Calls.size(), 3u);

  // Nobody is told while the skin goes.
  TkxSkin* ASkin = C.Skin.release();
  ASkin->SetOnChange(nullptr);
  ASkin->Free();
  EXPECT_EQ(L2.Calls.size(), 3u);
}

TEST(kxSkinModel, LookUpIsCaseSensitiveAndSortsTheListOnlyWhenItChanged) {
  CountedSkin C;
  C.Group->AddElement(u"Check");
  C.Group->AddElement(u"Arrow");
  // Additions go to the end and mark the list unsorted; neither Count nor Items puts it in order.
  // The first look-up by name does, which is why the same three names come back alphabetically
  // below.
  EXPECT_FALSE(C.Group->Elements()->Sorted());
  EXPECT_EQ(Names(C.Group->Elements()), (std::vector<std::string>{"Button", "Check", "Arrow"}));

  EXPECT_EQ(C.Group->GetElementByName(u"Button"), C.Element);
  EXPECT_EQ(C.Group->GetElementByName(u"button"), nullptr);
  EXPECT_EQ(C.Skin->GetGroupByName(u"common"), nullptr);
  EXPECT_EQ(C.Skin->GetGroupByName(u"Common"), C.Group);
  EXPECT_TRUE(C.Group->Elements()->Sorted());
  EXPECT_EQ(Names(C.Group->Elements()), (std::vector<std::string>{"Arrow", "Button", "Check"}));

  // A look-up that finds nothing keeps the order; an addition makes the next look-up sort again, and the
  // sort itself reports nothing.
  C.Notified.clear();
  // The new name goes to the end, behind Check, until the next look-up moves it between Arrow and
  // Button. The single notification belongs to the addition, so the sorting must stay silent.
  TkxSkinElement* ABar = C.Group->AddElement(u"Bar");
  EXPECT_FALSE(C.Group->Elements()->Sorted());
  EXPECT_EQ(C.Group->GetElementByName(u"Bar"), ABar);
  EXPECT_EQ(Names(C.Group->Elements()), (std::vector<std::string>{"Arrow", "Bar", "Button", "Check"}));
  EXPECT_EQ(C.Notified.size(), 1u);
  // A rename unsorts too.
  C.Element->SetName(u"Zoom");
  // Finding the new name and missing the old one shows that the list was sorted again. With the
  // old order, a search relying on it could miss Zoom, which still stood in the place of Button.
  EXPECT_EQ(C.Group->GetElementByName(u"Zoom"), C.Element);
  EXPECT_EQ(C.Group->GetElementByName(u"Button"), nullptr);

  // Properties: look-up keeps case, Compare does not.
  TkxSkinColor* A = AddColor(C.Element, u"TextColor", clRed);
  EXPECT_EQ(C.Element->GetPropertyByName(u"textcolor"), nullptr);
  TkxSkinProperty* AFound = nullptr;
  EXPECT_TRUE(C.Element->GetPropertyByName(u"TextColor", AFound));
  EXPECT_EQ(AFound, A);
  // TEXTCOLOR and TextColor count as the same name for Compare, so the two are equal until the
  // values differ. The integer property below has exactly the same name and still differs, because
  // its class does.
  TkxSkinColor* B = AddColor(ABar, u"TEXTCOLOR", clRed);
  EXPECT_TRUE(A->Compare(B));
  B->SetValue(clBlue);
  EXPECT_FALSE(A->Compare(B));
  auto* AInteger = ABar->Properties()->Add(u"TextColor", TkxSkinIntegerProperty::StaticClass());
  EXPECT_FALSE(A->Compare(AInteger));
}

// The look-up tries prefix + TextColor + state, then prefix + TextColor, then the element's own
// text colour. A property holding clDefault counts as unset and passes the search on. With the
// prefix Header and the pressed state, HeaderTextColor wins over TextColorPressed, since the
// prefix is kept while falling back.
TEST(kxSkinModel, TextColorFallsBackFromTheStateToNormalToTheElement) {
  struct Case {
    const char* What;
    std::vector<std::pair<const char16_t*, TColor>> Properties;
    TgxButtonState State;
    const char16_t* Prefix;
    TColor Expected;
  };
  // Differs from every colour used in the rows, so a result of kOwn proves that the search went
  // all the way to the element.
  constexpr TColor kOwn = 0x000011;
  const Case kCases[] = {
      {"own property", {{u"TextColorHot", clRed}, {u"TextColor", clBlue}}, gxbsHot, u"", clRed},
      {"hot falls back to TextColor", {{u"TextColor", clBlue}}, gxbsHot, u"", clBlue},
      {"TextColor unset falls back to the element", {{u"TextColor", clDefault}}, gxbsHot, u"", kOwn},
      {"no property at all", {}, gxbsPressed, u"", kOwn},
      {"hot set to default", {{u"TextColorHot", clDefault}, {u"TextColor", clBlue}}, gxbsHot, u"", clBlue},
      {"default state has no name", {{u"TextColor", clBlue}}, gxbsDefault, u"", clBlue},
      {"disabled", {{u"TextColorDisabled", clGray}}, gxbsDisabled, u"", clGray},
      {"prefix",
       {{u"HeaderTextColorPressed", clLime}, {u"TextColorPressed", clRed}},
       gxbsPressed,
       u"Header",
       clLime},
      {"prefix falls back with the prefix",
       {{u"HeaderTextColor", clLime}, {u"TextColorPressed", clRed}},
       gxbsPressed,
       u"Header",
       clLime},
      {"name differs in case", {{u"textcolorhot", clRed}}, gxbsHot, u"", kOwn},
  };
  for (const Case& K : kCases) {
    CountedSkin C;
    C.Element->SetTextColor(kOwn);
    for (const auto& [AName, AColor] : K.Properties)
      AddColor(C.Element, AName, AColor);
    EXPECT_EQ(C.Element->GetTextColor(K.State, K.Prefix), K.Expected) << K.What;
  }
}

TEST(kxSkinModel, CloneIsAnIndependentSkinOfTheSameClassWithEqualContent) {
  auto ASkin = MakeOwned<TkxTestSkin>(u"Foggy");
  ASkin->Details()->SetDisplayName(u"Foggy day");
  ASkin->Details()->SetGroupName(u"Standard Skins");
  ASkin->Details()->ResetIcon(sis16);
  AddColor(ASkin.get(), u"Unused", 0);
  ASkin->Colors()->Add(u"ContentColor", TkxSkinColor::StaticClass());
  static_cast<TkxSkinColor*>(ASkin->Colors()->Items(0))->SetValue(0x00F0E0D0);
  TkxSkinControlGroup* AGroup = ASkin->AddGroup(u"Common");
  // Created as the wide string class but used through the string base class. The clone is later
  // asked for the exact class, so a copy made as the base class would be noticed.
  static_cast<TkxSkinStringProperty*>(
      AGroup->Properties()->Add(u"Kind", TkxSkinWideStringProperty::StaticClass()))
      ->SetValue(u"wide");
  TkxSkinElement* AElement = AGroup->AddElementEx(u"Button", TkxSkinElement::StaticClass());
  AElement->SetColor(clRed);
  AElement->SetAlpha(200);
  AElement->SetUseCache(true);
  AElement->ContentOffset()->SetRect(TRect(1, 2, 3, 4));
  AElement->MinSize()->SetSize(TSize(5, 6));
  AElement->Borders()->Bottom()->SetColor(clBlue);
  AElement->Borders()->Bottom()->SetThin(2);
  FillTexture(AElement->Image()->Texture(), 200);
  // With two images of two states, the 4-pixel-wide strip holds four frames side by side, each 4 /
  // (2 * 2) = 1 pixel wide and 2 high. That is the size expected of the cloned element.
  AElement->Image()->SetImageCount(2);
  AElement->Image()->SetStates({esNormal, esHot});
  AElement->Image()->Margins()->SetMargin(TRect(1, 0, 1, 0));
  auto* AAlternate = static_cast<TkxSkinAlternateImageAttributes*>(
      AElement->Properties()->Add(u"AlternateImage1Normal", TkxSkinAlternateImageAttributes::StaticClass()));
  AAlternate->SetGradientBeginColor(clGreen);
  AAlternate->BordersInner()->Top()->SetColor(clBlack);
  static_cast<TkxSkinRectProperty*>(
      AElement->Properties()->Add(u"Offsets", TkxSkinRectProperty::StaticClass()))
      ->SetValue(TRect(1, 1, 2, 2));
  static_cast<TkxSkinSizeProperty*>(AElement->Properties()->Add(u"Grip", TkxSkinSizeProperty::StaticClass()))
      ->SetValue(TSize(7, 8));

  // The name passed in has no effect: the clone is called Foggy like its source. The caller owns
  // the result.
  TOwned<TkxSkin> AClone(ASkin->Clone(u"ignored"));
  EXPECT_EQ(AClone->ClassType(), TkxTestSkin::StaticClass());
  EXPECT_EQ(AClone->GetName(), u"Foggy");
  EXPECT_EQ(AClone->GetDisplayName(), u"Foggy day");
  EXPECT_EQ(AClone->Details()->GroupName(), u"Standard Skins");
  EXPECT_FALSE(AClone->Details()->GetIcon(sis16)->Empty());
  ASSERT_NE(AClone->GetColorByName(u"ContentColor"), nullptr);
  EXPECT_EQ(AClone->GetColorByName(u"ContentColor")->Value(), TColor(0x00F0E0D0));
  EXPECT_EQ(AClone->PropertyCount(), ASkin->PropertyCount());
  TkxSkinControlGroup* ACloneGroup = AClone->GetGroupByName(u"Common");
  ASSERT_NE(ACloneGroup, nullptr);
  EXPECT_NE(ACloneGroup, AGroup);
  // The copied group and element must point to their new owners. A pointer still aimed at the
  // source would send the clone's changes to the wrong skin.
  EXPECT_EQ(ACloneGroup->Skin(), AClone.get());
  EXPECT_EQ(ACloneGroup->Property(0)->ClassType(), TkxSkinWideStringProperty::StaticClass());
  TkxSkinElement* ACloneElement = ACloneGroup->GetElementByName(u"Button");
  ASSERT_NE(ACloneElement, nullptr);
  EXPECT_EQ(ACloneElement->Group(), ACloneGroup);
  EXPECT_TRUE(ACloneElement->UseCache());
  EXPECT_TRUE(ACloneElement->Compare(AElement));
  // The texture was filled from memory and no source name was set, so the path is built from the
  // group name, the element name and the role of the image.
  EXPECT_EQ(ACloneElement->Image()->SourceName(), u"Common\\Button_Image.png");
  EXPECT_EQ(ACloneElement->Size(), TSize(1, 2));

  // Independent: changing the clone leaves the original alone, and the element comparison sees it.
  ACloneElement->Borders()->Bottom()->SetThin(3);
  EXPECT_EQ(AElement->Borders()->Bottom()->Thin(), 2);
  EXPECT_FALSE(ACloneElement->Compare(AElement));
  static_cast<TkxSkinAlternateImageAttributes*>(ACloneElement->GetPropertyByName(u"AlternateImage1Normal"))
      ->SetAlpha(10);
  EXPECT_EQ(AAlternate->Alpha(), 255);
  AClone->SetName(u"Misty");
  EXPECT_EQ(ASkin->GetName(), u"Foggy");
}

TEST(kxSkinModel, ValuesAndNamesOfTheSmallerObjects) {
  CountedSkin C;
  TkxSkinImage* AImage = C.Element->Image();
  // Counts below one are raised to one, so dividing a strip by the image count can never divide by
  // zero.
  AImage->SetImageCount(0);
  EXPECT_EQ(AImage->ImageCount(), 1);
  AImage->SetImageCount(-4);
  EXPECT_EQ(AImage->ImageCount(), 1);

  // Names: empty images have none; a picture gives the element's file name and the group path.
  EXPECT_TRUE(AImage->Empty());
  EXPECT_EQ(AImage->Name(), u"");
  EXPECT_EQ(AImage->SourceName(), u"");
  FillTexture(C.Element->Glyph()->Texture(), 1);
  EXPECT_EQ(C.Element->Glyph()->Name(), u"Button_Glyph.png");
  EXPECT_EQ(C.Element->Glyph()->SourceName(), u"Common\\Button_Glyph.png");
  // A source name alone makes the image count as not empty, even with no picture loaded. Name
  // still comes from the element and does not follow the file given here.
  AImage->SetSourceName(u"pictures\\button.png");
  EXPECT_FALSE(AImage->Empty());
  EXPECT_EQ(AImage->Name(), u"Button_Image.png");
  C.Notified.clear();
  // Clear has to drop the source name as well, or the image would not be empty. The second call
  // finds nothing to drop and stays silent.
  AImage->Clear();
  EXPECT_TRUE(AImage->Empty());
  EXPECT_EQ(C.Notified.size(), 1u);
  AImage->Clear();
  EXPECT_EQ(C.Notified.size(), 1u);

  // A size property reports a different size once, the same size never.
  auto* ASize = static_cast<TkxSkinSizeProperty*>(
      C.Element->Properties()->Add(u"Grip", TkxSkinSizeProperty::StaticClass()));
  C.Notified.clear();
  ASize->SetValue(TSize(3, 4));
  ASize->SetValue(TSize(3, 4));
  // Index 1 is the height, which is already 4, so only the first of these three calls changes
  // anything. Index 0 below is the width and turns (3, 4) into (9, 4).
  ASize->SetValueByIndex(1, 4);
  EXPECT_EQ(C.Notified.size(), 1u);
  ASize->SetValueByIndex(0, 9);
  EXPECT_EQ(ASize->Value(), TSize(9, 4));

  struct Case {
    TClass Class;
    const char16_t* Description;
  };
  // The description is the class name without the leading TkxSkin and, where there is one, the
  // trailing Property.
  const Case kCases[] = {{TkxSkinIntegerProperty::StaticClass(), u"Integer"},
                         {TkxSkinColor::StaticClass(), u"Color"},
                         {TkxSkinWideStringProperty::StaticClass(), u"WideString"},
                         {TkxSkinAlternateImageAttributes::StaticClass(), u"AlternateImageAttributes"}};
  for (const Case& K : kCases)
    EXPECT_EQ(TkxSkinProperty::Description(K.Class), K.Description);
  // The count covers every registered property class, so registering another one means raising it.
  EXPECT_EQ(RegisteredPropertyTypes().size(), 8u);
  EXPECT_EQ(GetClass(u"TkxSkinRectProperty"), TkxSkinRectProperty::StaticClass());

  // Borders: content margins count only coloured sides; one side takes another's values but keeps its side.
  TkxSkinBorders* ABorders = C.Element->Borders();
  // The left side is three wide but has no colour, so it adds nothing to the margins. The top side
  // has a colour and adds its two.
  ABorders->Left()->SetThin(3);
  ABorders->Top()->SetColor(clRed);
  ABorders->Top()->SetThin(2);
  EXPECT_EQ(ABorders->ContentMargins(), TRect(0, 2, 0, 0));
  // Index 3 is the bottom side. It takes the colour and width of the top one, so the margins gain
  // two at the bottom, while its kind stays bBottom.
  ABorders->SetBorderByIndex(3, ABorders->Top());
  EXPECT_EQ(ABorders->Bottom()->Kind(), bBottom);
  EXPECT_EQ(ABorders->ContentMargins(), TRect(0, 2, 0, 2));
  ABorders->ResetToDefaults();
  EXPECT_EQ(ABorders->ContentMargins(), TRect(0, 0, 0, 0));
  EXPECT_EQ(ABorders->Left()->Thin(), 1);

  // String properties take each other's values.
  auto* APlain = static_cast<TkxSkinStringProperty*>(
      C.Element->Properties()->Add(u"Plain", TkxSkinStringProperty::StaticClass()));
  auto* AWide = static_cast<TkxSkinStringProperty*>(
      C.Element->Properties()->Add(u"Wide", TkxSkinWideStringProperty::StaticClass()));
  APlain->SetValue(u"text");
  // The plain and the wide string property are different classes, yet each accepts the other as a
  // source. A source with no string to give, such as the borders below, raises EConvertError.
  AWide->Assign(APlain);
  EXPECT_EQ(AWide->Value(), u"text");
  AWide->SetValue(u"wide");
  APlain->Assign(AWide);
  EXPECT_EQ(APlain->Value(), u"wide");
  EXPECT_THROW(APlain->Assign(C.Element->Borders()), EConvertError);

  // The empty element stands in for a missing one.
  EXPECT_EQ(kxSkinCheckSkinElement(C.Element), C.Element);
  ASSERT_NE(kxSkinCheckSkinElement(nullptr), nullptr);
  EXPECT_EQ(kxSkinCheckSkinElement(nullptr)->ClassType(), TkxSkinEmptyElement::StaticClass());
}

TEST(kxSkinModel, DeletingAGroupOrPropertyHandsItBackOrFreesIt) {
  CountedSkin C;
  TkxSkinColor* AColor = AddColor(C.Skin.get(), u"Prop", clRed);
  C.Skin->Colors()->Add(u"ContentColor", TkxSkinColor::StaticClass());
  C.Skin->DeleteProperty(AColor);
  EXPECT_EQ(C.Skin->PropertyCount(), 0);
  // DeleteProperty also takes an entry of the colour list, so one call serves both lists of the
  // skin.
  C.Skin->DeleteProperty(C.Skin->GetColorByName(u"ContentColor"));
  EXPECT_EQ(C.Skin->ColorCount(), 0);

  C.Notified.clear();
  // The group is taken out of the skin but not destroyed, so the pointer in the fixture stays
  // valid and the caller becomes responsible for it.
  C.Skin->DeleteGroup(C.Group);
  EXPECT_EQ(C.Skin->GroupCount(), 0);
  ASSERT_EQ(C.Notified.size(), 1u);
  // Takes over the detached group, which the skin will no longer free. Adding an element to it
  // then leaves the count at one, because the group has no way up to the skin any more.
  TOwned<TkxSkinControlGroup> AGroup(C.Group);
  AGroup->AddElement(u"Other");
  EXPECT_EQ(C.Notified.size(), 1u);
}
