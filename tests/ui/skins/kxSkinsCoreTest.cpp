/*
 * Checks the skin details object: when it reports changes, how its default icons load, and what
 * copying and clearing do. Most tests hook a counter to the change event and compare exact totals,
 * so both a missing and an extra notification fail. The last test only reads the global image-set
 * switch.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Owned.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/kxSkinsCore.h"

namespace {

// Details that count their change notifications.
struct CountedDetails {
  TOwned<TkxSkinDetails> D = MakeOwned<TkxSkinDetails>();
  Integer Changes = 0;
  CountedDetails() {
    // The handler captures this, so the struct must stay where it was constructed for the count to
    // reach it.
    D->SetOnChange([this](TObject*) { ++Changes; });
  }
};

} // namespace

TEST(kxSkinDetails, TextsNotifyOnlyWhenTheyChange) {
  CountedDetails C;
  C.D->SetName(u"Foggy");
  C.D->SetName(u"Foggy");
  C.D->SetDisplayName(u"Foggy Day");
  C.D->SetGroupName(u"Skins");
  C.D->SetNotes(u"Grey");
  // Five setter calls give four notifications, because the second SetName repeats the same text.
  EXPECT_EQ(C.Changes, 4);
  EXPECT_EQ(C.D->DisplayName(), u"Foggy Day");
}

TEST(kxSkinDetails, UpdateBracketNotifiesOnceAtItsEnd) {
  CountedDetails C;
  C.D->BeginUpdate();
  C.D->BeginUpdate();
  C.D->SetName(u"A");
  C.D->ResetIcon(sis16);
  C.D->EndUpdate();
  // Two brackets are open, so the first EndUpdate only closes the inner one.
  EXPECT_EQ(C.Changes, 0);
  C.D->EndUpdate();
  EXPECT_EQ(C.Changes, 1);
  // An empty bracket still notifies.
  C.D->BeginUpdate();
  C.D->EndUpdate();
  EXPECT_EQ(C.Changes, 2);
}

TEST(kxSkinDetails, ResetIconLoadsTheDefaultIconsAndNotifies) {
  CountedDetails C;
  EXPECT_TRUE(C.D->GetIcon(sis16)->Empty());
  C.D->ResetIcon(sis16);
  EXPECT_GE(C.Changes, 1);
  C.D->ResetIcon(sis48);
  struct Case {
    TkxSkinIconSize Size;
    Integer Pixels;
  };
  const Case kCases[] = {{sis16, 16}, {sis48, 48}};
  for (const Case& K : kCases) {
    TkxSmartImage* I = C.D->GetIcon(K.Size);
    ASSERT_FALSE(I->Empty());
    EXPECT_EQ(I->Width(), K.Pixels);
    EXPECT_EQ(I->Height(), K.Pixels);
  }
}

TEST(kxSkinDetails, AssignCopiesTextsAndIconsAndIgnoresOtherClasses) {
  auto Source = MakeOwned<TkxSkinDetails>();
  Source->SetName(u"N");
  Source->SetDisplayName(u"D");
  Source->SetGroupName(u"G");
  Source->SetNotes(u"Notes");
  Source->ResetIcon(sis48);

  CountedDetails C;
  C.D->Assign(Source.get());
  EXPECT_EQ(C.Changes, 1);
  EXPECT_EQ(C.D->Name(), u"N");
  EXPECT_EQ(C.D->DisplayName(), u"D");
  EXPECT_EQ(C.D->GroupName(), u"G");
  EXPECT_EQ(C.D->Notes(), u"Notes");
  // The source loaded only its 48 icon, so the 16 one must arrive empty.
  EXPECT_TRUE(C.D->GetIcon(sis16)->Empty());
  EXPECT_EQ(C.D->GetIcon(sis48)->Width(), 48);

  auto Other = MakeOwned<TkxSmartImage>();
  EXPECT_NO_THROW(C.D->Assign(Other.get()));
  EXPECT_EQ(C.D->Name(), u"N");
  EXPECT_EQ(C.Changes, 1);

  C.D->Clear();
  EXPECT_TRUE(C.D->Name().empty());
  EXPECT_TRUE(C.D->Notes().empty());
  EXPECT_TRUE(C.D->GetIcon(sis48)->Empty());
  // Clear empties several fields yet adds one notification, from 1 to 2.
  EXPECT_EQ(C.Changes, 2);
}

TEST(kxSkinDetails, ImageSetSwitchStartsAtDefault) {
  EXPECT_EQ(kxSkinsUseImageSet, imsDefault);
}
