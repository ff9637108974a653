// The editor's auto size and anchors, the scaling of anchors read from a form, and its size and anchors
// in form streams.
#include <gtest/gtest.h>

#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "tests/ui/editors/gxEditTestEditor.h"

using namespace edittest;

namespace {

class TgxCustomEditLayoutTest : public EditFixture {
 protected:
  // An auto-width editor that keeps its centre, like a centred label.
  TgxTestEdit* MakeCentredLabel() {
    TgxTestEdit* AEdit = MakeEdit(Bounds(10, 10, 50, 21));
    AEdit->AutoWidthContent = true;
    AEdit->AnchorXUsed = true;
    AEdit->Properties()->InnerAlignment()->SetHorz(taCenter);
    return AEdit;
  }
  // The content width that makes the editor AWidth wide.
  Integer ContentFor(TgxTestEdit* AEdit, Integer AWidth) {
    return AWidth - (AEdit->Width() - AEdit->ContentWidth);
  }
  // The form-file text of the component.
  String StreamText(TComponent* AComponent) {
    auto ABinary = MakeOwned<TMemoryStream>();
    ABinary->WriteComponent(AComponent);
    ABinary->SetPosition(0);
    auto AText = MakeOwned<TStringStream>(String());
    ObjectBinaryToText(ABinary.get(), AText.get());
    return AText->DataString();
  }
};

// A centred auto-width label 101 pixels wide at Left 10 has its anchor at 61; when its content grows to
// make it 121 pixels wide it lands at Left 0, its centre kept.
TEST_F(TgxCustomEditLayoutTest, CentredAutoWidthEditorKeepsItsCentre) {
  TgxTestEdit* AEdit = MakeCentredLabel();
  ShowForm();
  AEdit->ContentWidth = ContentFor(AEdit, 101);
  AEdit->ShortRefreshContainer(false);
  AEdit->SetLeft(10);
  ASSERT_EQ(AEdit->Width(), 101);
  AEdit->CalculateAnchors();
  EXPECT_EQ(AEdit->AnchorX(), 61);

  AEdit->ContentWidth = ContentFor(AEdit, 121);
  AEdit->ShortRefreshContainer(false);
  EXPECT_EQ(AEdit->Width(), 121);
  EXPECT_EQ(AEdit->Left(), 0);
  EXPECT_EQ(AEdit->AnchorX(), 61);
}

// A centred auto-width editor read from a stream keeps the anchor filed with it (its width is not filed,
// so its bounds on loading say nothing of where it belongs) and lands around it once it has a window.
TEST_F(TgxCustomEditLayoutTest, AutoWidthEditorReadFromAStreamKeepsItsAnchor) {
  TgxTestEdit* ASource = MakeCentredLabel();
  ShowForm();
  ASource->ContentWidth = ContentFor(ASource, 101);
  ASource->ShortRefreshContainer(false);
  ASource->SetLeft(10);
  auto AStream = MakeOwned<TMemoryStream>();
  AStream->WriteComponent(ASource);

  // Read without a window, as a form reads its controls.
  auto* ATarget = New<TgxTestEdit>(Form);
  ATarget->AutoWidthContent = true;
  ATarget->AnchorXUsed = true;
  ATarget->Properties()->InnerAlignment()->SetHorz(taCenter);
  AStream->SetPosition(0);
  AStream->ReadComponent(ATarget);
  EXPECT_EQ(ATarget->AnchorX(), 61);
  ATarget->SetParent(Form);
  Pump();
  EXPECT_EQ(ATarget->AnchorX(), 61);
  EXPECT_EQ(ATarget->Left() + (ATarget->Width() + 1) / 2, 61);
  ATarget->ContentWidth = ContentFor(ATarget, 121);
  ATarget->ShortRefreshContainer(false);
  EXPECT_EQ(ATarget->Left(), 0);
}

// Aligned to the top of its parent an auto-width editor takes the parent's width, whatever its content.
TEST_F(TgxCustomEditLayoutTest, TopAlignedEditorKeepsItsWidth) {
  TgxTestEdit* AEdit = MakeCentredLabel();
  AEdit->SetAlign(alTop);
  ShowForm();
  for (Integer AContent : {10, 300}) {
    AEdit->ContentWidth = AContent;
    AEdit->ShortRefreshContainer(false);
    EXPECT_EQ(AEdit->Width(), Form->ClientWidth()) << AContent;
  }
}

// Anchors read from a form stored at 96 dpi scale once to 144 dpi; anchors computed at run time are
// never scaled.
TEST_F(TgxCustomEditLayoutTest, AnchorsFromAFormScaleOnce) {
  TgxTestEdit* ASource = MakeCentredLabel();
  ASource->SetAutoSize(false);
  ASource->SetBounds(10, 10, 101, 21);
  auto AStream = MakeOwned<TMemoryStream>();
  AStream->WriteComponent(ASource);

  struct Case {
    const char* Name;
    bool FromStream;
    Integer First, Second;
  };
  const Case kCases[] = {{"read", true, 92, 92}, {"computed", false, 61, 61}};
  for (const Case& C : kCases) {
    TgxTestEdit* AEdit = MakeCentredLabel();
    AEdit->SetAutoSize(false);
    if (C.FromStream) {
      AStream->SetPosition(0);
      AStream->ReadComponent(AEdit);
    } else {
      AEdit->SetBounds(10, 10, 101, 21);
      AEdit->CalculateAnchors();
    }
    ASSERT_EQ(AEdit->AnchorX(), 61) << C.Name;
    AEdit->ChangeScale(144, 96);
    EXPECT_EQ(AEdit->AnchorX(), C.First) << C.Name;
    AEdit->ChangeScale(144, 96);
    EXPECT_EQ(AEdit->AnchorX(), C.Second) << C.Name;
    FreeObject(AEdit);
  }
}

// What auto size decides is not filed: an auto-size editor stores no height, an auto-width one no
// width either; anchors go to the stream and come back.
TEST_F(TgxCustomEditLayoutTest, StreamsOnlyTheSizeAutoSizeLeavesAndTheAnchors) {
  struct Case {
    const char* Name;
    bool AutoSize, AutoWidth;
    bool HeightStored, WidthStored;
  };
  const Case kCases[] = {
      {"fixed size", false, false, true, true},
      {"auto size", true, false, false, true},
      {"auto width", true, true, false, false},
  };
  ShowForm();
  for (const Case& C : kCases) {
    TgxTestEdit* ASource = MakeCentredLabel();
    ASource->SetAutoSize(C.AutoSize);
    if (C.AutoWidth) ASource->Properties()->SetButtonsViewStyle(bvsButtonsAutoWidth);
    ASource->AutoWidthContent = false;
    if (!C.AutoSize) ASource->SetBounds(30, 10, 77, 33);
    const String AText = StreamText(ASource);
    EXPECT_EQ(AText.find(u"Height = ") != String::npos, C.HeightStored) << C.Name;
    EXPECT_EQ(AText.find(u"Width = ") != String::npos, C.WidthStored) << C.Name;
    EXPECT_NE(AText.find(u"AnchorX = "), String::npos) << C.Name;

    auto AStream = MakeOwned<TMemoryStream>();
    AStream->WriteComponent(ASource);
    AStream->SetPosition(0);
    TgxTestEdit* ATarget = MakeCentredLabel();
    ATarget->SetAutoSize(C.AutoSize);
    ATarget->AutoWidthContent = false;
    if (C.AutoWidth) ATarget->Properties()->SetButtonsViewStyle(bvsButtonsAutoWidth);
    AStream->ReadComponent(ATarget);
    EXPECT_EQ(ATarget->AnchorX(), ASource->AnchorX()) << C.Name;
    if (!C.AutoSize) {
      EXPECT_EQ(ATarget->Width(), 77) << C.Name;
      EXPECT_EQ(ATarget->Height(), 33) << C.Name;
    }
    FreeObject(ASource);
    FreeObject(ATarget);
  }
}

// Reading the height of an editor without a parent window makes no window.
TEST_F(TgxCustomEditLayoutTest, HeightWithoutAParentWindowMakesNoWindow) {
  auto* AEdit = New<TgxTestEdit>(Form);
  AEdit->SetAutoSize(false);
  AEdit->SetBounds(0, 0, 80, 30);
  EXPECT_EQ(AEdit->Height(), 30);
  EXPECT_FALSE(AEdit->HandleAllocated());
  FreeObject(AEdit);
}

} // namespace
