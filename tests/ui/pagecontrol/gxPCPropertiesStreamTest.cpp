// Tab control properties filed and read back: changed values only, sets and enumerations by name, the
// custom buttons with their collection, and image lists by reference.
#include <gtest/gtest.h>

#include "platform/runtime/TypInfo.h"
#include "tests/support/ComponentStream.h"
#include "tests/ui/pagecontrol/PCTestSupport.h"

namespace {

// A root that files one properties object and lists the components it owns as children.
class TPropertiesHolder : public TComponent {
  KX_CLASS(TPropertiesHolder, TComponent)
  KX_PUBLISHED(TPropertiesHolder)
 public:
  // The inherited Create runs first, so the holder is a working component before it is handed to
  // the properties object as its owner. Destroy goes the other way round: the properties are freed
  // before the base is torn down.
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    FProperties = New<TgxCustomTabControlProperties>(static_cast<TPersistent*>(this));
  }
  void Destroy() override {
    FreeAndNil(FProperties);
    Inherited::Destroy();
  }
  // Reporting the owned components as children puts the image list into the same stream as the
  // holder. Without it the filed reference to Images would have no component to resolve to on
  // reading.
  void GetChildren(const TGetChildProc& Proc, TComponent*) override {
    for (Integer I = 0; I < ComponentCount(); ++I)
      Proc(Components(I));
  }
  TgxCustomTabControlProperties* Properties() const { return FProperties; }
  TgxCustomTabControlProperties* FProperties = nullptr;
};

} // namespace

// The property is published through its getter alone, so reading fills the object made in Create
// and does not replace it.
void TPropertiesHolder::PublishProperties(TPropertyTable& T) {
  T.Object(u"Properties", &TPropertiesHolder::Properties);
}

namespace {

using streamtest::AsText;
using streamtest::ReadRoot;
using streamtest::WriteRoot;

class PropertiesStream : public pctest::PageControlTest {
 protected:
  void SetUp() override {
    PageControlTest::SetUp();
    // The reader makes the child image list from the class name in the stream, which works only
    // for a registered class.
    RegisterClass(TCustomImageList::StaticClass());
  }
};

TEST_F(PropertiesStream, RoundTrip) {
  auto Source = MakeOwned<TPropertiesHolder>(nullptr);
  Source->SetName(u"Holder");
  auto* Images = New<TCustomImageList>(Source.get());
  Images->SetName(u"Images");
  TgxCustomTabControlProperties* P = Source->Properties();
  P->SetStyle(pctest::TTestPainter::StyleID);
  P->SetHideTabs(true);
  P->SetOptions(TgxPCOptions{pcoGoDialog, pcoSort});
  P->SetTabPosition(tpLeft);
  P->SetTabCaptionAlignment(taRightJustify);
  P->SetTabsScroll(false);
  P->SetTabWidth(-3);
  // The list is owned by Source, so it is filed as a child and the property holds just its name.
  P->SetImages(Images);
  P->TabSlants()->SetPositions({spLeft, spRight});
  P->CustomButtons()->SetMode(cbmEveryTab);
  TgxPCButton* B = P->CustomButtons()->Buttons()->Add();
  B->SetHint(u"Pin");
  B->SetPosition(pcbpTabsAndHeader);

  const TBytes Bytes = WriteRoot(Source.get());
  const String Text = AsText(Bytes);
  for (const char16_t* Line :
       {u"Properties.HideTabs = True", u"Properties.Options = [pcoGoDialog, pcoSort]",
        u"Properties.TabPosition = tpLeft", u"Properties.TabsScroll = False", u"Properties.Images = Images",
        u"Properties.TabSlants.Positions = [spLeft, spRight]",
        u"Properties.CustomButtons.Mode = cbmEveryTab"})
    EXPECT_NE(Text.find(Line), String::npos) << StringToUTF8(Line);
  // Neither this property nor NavigatorPosition was set above, so both still have their defaults
  // and must be absent.
  EXPECT_EQ(Text.find(u"ActivateFocusedTab"), String::npos); // the default
  EXPECT_EQ(Text.find(u"NavigatorPosition"), String::npos);

  // The target starts without an image list. The one checked below is created by the reader and
  // bound by name.
  auto Target = MakeOwned<TPropertiesHolder>(nullptr);
  ReadRoot(Bytes, Target.get());
  TgxCustomTabControlProperties* T = Target->Properties();
  EXPECT_EQ(T->Style(), pctest::TTestPainter::StyleID);
  EXPECT_TRUE(T->HideTabs());
  EXPECT_EQ(T->Options(), (TgxPCOptions{pcoGoDialog, pcoSort}));
  EXPECT_EQ(T->TabPosition(), tpLeft);
  EXPECT_EQ(T->TabCaptionAlignment(), taRightJustify);
  EXPECT_EQ(T->TabWidth(), -3);
  ASSERT_NE(T->Images(), nullptr);
  EXPECT_EQ(T->Images()->Name(), u"Images");
  EXPECT_EQ(T->TabSlants()->Positions(), (TgxTabSlantPositions{spLeft, spRight}));
  ASSERT_EQ(T->CustomButtons()->Buttons()->Count(), 1);
  EXPECT_EQ(T->CustomButtons()->Buttons()->Items(0)->Hint(), u"Pin");
  EXPECT_EQ(T->CustomButtons()->Buttons()->Items(0)->Position(), pcbpTabsAndHeader);
  // Filing the target again must give the same text, which also covers values not compared one by
  // one, such as TabsScroll and the custom buttons' mode.
  EXPECT_EQ(AsText(WriteRoot(Target.get())), Text);
}

} // namespace
