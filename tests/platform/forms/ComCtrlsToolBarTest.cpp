// The tool bar and its buttons on the headless display: buttons following their actions and running
// them, the row layout at two scales, the flat look by mouse state, golden images at 96 and 144 DPI,
// and a small text form with a bevel, a tool bar and an action list read and written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/runtime/Collections.h"
#include "platform/window/KxHeadless.h"
#include "tests/platform/forms/FormsTestUtil.h"
#include "tests/support/ComponentStream.h"
#include "tests/support/GoldenImage.h"

namespace {

using formstest::Find;
using formstest::Make;
using formstest::Owned;

// A 16 x 16 glyph: a square of Color in a black frame on the mask colour.
Owned<TBitmap> Glyph(TColor Color) {
  auto b = formstest::SolidBitmap(16, 16, clFuchsia);
  b->Canvas()->Brush()->SetColor(clBlack);
  b->Canvas()->FillRect(Rect(2, 2, 14, 14));
  b->Canvas()->Brush()->SetColor(Color);
  b->Canvas()->FillRect(Rect(3, 3, 13, 13));
  return b;
}

class ToolBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = formstest::FaceForm(Bounds(40, 40, 260, 90));
    images = New<TImageList>(form);
    for (TColor c : {clRed, clLime, clBlue, clYellow})
      images->AddMasked(Glyph(c).get(), clFuchsia);
    bar = New<TToolBar>(form);
    bar->SetParent(form);
    bar->SetImages(images);
  }
  void TearDown() override {
    FreeObject(form);
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }
  TToolButton* AddButton(TToolButtonStyle Style = tbsButton) {
    auto* b = New<TToolButton>(form);
    b->SetParent(bar);
    b->SetStyle(Style);
    return b;
  }
  TPoint Centre(TControl* C) { return C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2)); }
  void ClickOn(TControl* C) {
    TPoint p = Centre(C);
    KxHeadlessClick(p.X, p.Y);
    Pump();
  }
  // The mouse moved there and the application idled (which tells controls the mouse entered them).
  void HoverAt(TPoint P) {
    KxHeadlessMouseMove(P.X, P.Y);
    Pump();
    Application->DoMouseIdle();
  }
  TForm* form = nullptr;
  TImageList* images = nullptr;
  TToolBar* bar = nullptr;
};

TEST_F(ToolBarTest, ButtonsFollowTheirActionsAndAClickRunsThem) {
  auto* list = New<TActionList>(form);
  list->SetImages(images);
  auto* open = New<TAction>(form);
  open->SetActionList(list);
  open->SetCaption(u"&Open");
  open->SetHint(u"Open a file");
  open->SetImageIndex(1);
  auto* bold = New<TAction>(form);
  bold->SetActionList(list);
  bold->SetAutoCheck(true);
  bold->SetImageIndex(2);
  std::vector<String> runs;
  open->SetOnExecute([&](TObject*) { runs.push_back(open->ActionComponent()->Name()); });
  bold->SetOnExecute([&](TObject*) { runs.push_back(u"bold"); });

  TToolButton* openButton = AddButton();
  static_cast<TComponent*>(openButton)->SetName(u"tbOpen");
  openButton->SetAction(open);
  AddButton(tbsSeparator);
  TToolButton* boldButton = AddButton(tbsCheck);
  boldButton->SetAction(bold);
  TToolButton* plainCheck = AddButton(tbsCheck);
  bar->SetShowHint(true);
  form->Show();
  Pump();

  EXPECT_EQ(openButton->Caption(), u"&Open");
  EXPECT_EQ(openButton->Hint(), u"Open a file");
  EXPECT_EQ(openButton->ImageIndex(), 1);
  open->SetImageIndex(3);
  open->SetHint(u"Open another file");
  EXPECT_EQ(openButton->ImageIndex(), 3);
  Application->ActivateHint(Centre(openButton));
  ASSERT_NE(Application->HintWindow(), nullptr);
  EXPECT_EQ(Application->HintWindow()->Caption(), u"Open another file");
  Application->CancelHint();

  // A click runs the action with the button as its component; a disabled action's button does not.
  ClickOn(openButton);
  open->SetEnabled(false);
  EXPECT_FALSE(openButton->Enabled());
  ClickOn(openButton);
  EXPECT_EQ(runs, (std::vector<String>{u"tbOpen"}));

  // An auto-checking action checks itself and so its button; the action checked elsewhere shows too.
  ClickOn(boldButton);
  EXPECT_TRUE(bold->Checked());
  EXPECT_TRUE(boldButton->Down());
  ClickOn(boldButton);
  EXPECT_FALSE(boldButton->Down());
  bold->SetChecked(true);
  EXPECT_TRUE(boldButton->Down());
  EXPECT_EQ(runs, (std::vector<String>{u"tbOpen", u"bold", u"bold"}));
  // A check button without an action keeps its own state.
  ClickOn(plainCheck);
  EXPECT_TRUE(plainCheck->Down());
  ClickOn(plainCheck);
  EXPECT_FALSE(plainCheck->Down());

  // The idle update reaches the buttons' actions.
  open->OnUpdate = [&](TObject*) { open->SetEnabled(true); };
  form->UpdateActions();
  EXPECT_TRUE(openButton->Enabled());

  // The action freed, the button keeps what it showed.
  open->Free();
  EXPECT_EQ(openButton->Action(), nullptr);
  EXPECT_EQ(openButton->Caption(), u"&Open");
  EXPECT_EQ(openButton->ImageIndex(), 3);
}

// Lefts and widths worked out by hand: buttons ButtonWidth wide, separators their own width, hidden
// buttons left out; at 144 DPI 23 x 22 becomes 35 x 33 and an 8-pixel separator 12.
TEST_F(ToolBarTest, ButtonsStandInOneRowInTheirOrder) {
  TToolButton* a = AddButton();
  TToolButton* sep = AddButton(tbsSeparator);
  TToolButton* b = AddButton();
  TToolButton* hidden = AddButton();
  TToolButton* c = AddButton();
  hidden->SetVisible(false);
  struct Place {
    TToolButton* Button;
    Integer Left, Width;
  };
  auto expectRow = [&](const std::vector<Place>& Row, Integer Height) {
    for (const Place& p : Row) {
      EXPECT_EQ(p.Button->Left(), p.Left);
      EXPECT_EQ(p.Button->Top(), 0);
      EXPECT_EQ(p.Button->Width(), p.Width);
      EXPECT_EQ(p.Button->Height(), Height);
    }
  };
  EXPECT_EQ(bar->ButtonCount(), 5);
  EXPECT_EQ(bar->Buttons(2), b);
  EXPECT_EQ(bar->Align(), alTop);
  expectRow({{a, 0, 23}, {sep, 23, 8}, {b, 31, 23}, {c, 54, 23}}, 22);

  bar->SetButtonWidth(30);
  sep->SetWidth(6);
  hidden->SetVisible(true);
  expectRow({{a, 0, 30}, {sep, 30, 6}, {b, 36, 30}, {hidden, 66, 30}, {c, 96, 30}}, 22);

  hidden->Free();
  bar->SetButtonWidth(23);
  sep->SetWidth(8);
  form->Show();
  Pump();
  form->ScaleBy(144, 96);
  EXPECT_EQ(bar->ButtonWidth(), 35);
  EXPECT_EQ(bar->ButtonHeight(), 33);
  expectRow({{a, 0, 35}, {sep, 35, 12}, {b, 47, 35}, {c, 82, 35}}, 33);
}

// A flat bar draws a button's edge only while the mouse is over it, pressed or down: the corner pixels
// of the button (top left, bottom right) in each state.
TEST_F(ToolBarTest, AFlatButtonShowsItsEdgeWhenHotPressedOrDown) {
  bar->SetFlat(true);
  TToolButton* a = AddButton();
  a->SetImageIndex(0);
  TToolButton* b = AddButton(tbsCheck);
  b->SetImageIndex(1);
  form->Show();
  Pump();
  const COLORREF face = static_cast<COLORREF>(ColorToRGB(clBtnFace));
  const COLORREF light = static_cast<COLORREF>(ColorToRGB(clBtnHighlight));
  const COLORREF shadow = static_cast<COLORREF>(ColorToRGB(clBtnShadow));
  auto corners = [&](TToolButton* B) {
    TPoint tl = B->ClientToScreen(TPoint(0, 0));
    TPoint br = B->ClientToScreen(TPoint(B->Width() - 1, B->Height() - 1));
    return std::pair(KxHeadlessScreenPixel(tl.X, tl.Y), KxHeadlessScreenPixel(br.X, br.Y));
  };
  using Pair = std::pair<COLORREF, COLORREF>;
  EXPECT_EQ(corners(a), Pair(face, face));

  HoverAt(Centre(a));
  EXPECT_TRUE(a->Hot());
  EXPECT_EQ(corners(a), Pair(light, shadow));
  KxHeadlessMouseDown();
  Pump();
  EXPECT_EQ(corners(a), Pair(shadow, light));
  // Dragged off while held it rises again; let go outside, it runs nothing and is flat again once the
  // application learns the mouse left.
  Integer clicks = 0;
  a->OnClick = [&](TObject*) { ++clicks; };
  TPoint off = form->ClientToScreen(TPoint(200, 60));
  KxHeadlessMouseMove(off.X, off.Y);
  Pump();
  EXPECT_EQ(corners(a), Pair(light, shadow));
  KxHeadlessMouseUp();
  Pump();
  HoverAt(off);
  EXPECT_FALSE(a->Hot());
  EXPECT_EQ(corners(a), Pair(face, face));
  EXPECT_EQ(clicks, 0);

  ClickOn(b);
  HoverAt(off);
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(corners(b), Pair(shadow, light));
  EXPECT_EQ(corners(a), Pair(face, face));
  // A plain bar raises every button.
  bar->SetFlat(false);
  Pump();
  EXPECT_NE(corners(a).second, face);
}

// A flat bar with images (a hot button, a pressed-down check button, a disabled one and a separator)
// above a plain bar with captions under the images.
TEST_F(ToolBarTest, FlatAndCaptionedBarsMatchTheirGoldenImages) {
  struct Case {
    int Dpi;
    const char* Golden;
  };
  const Case kCases[] = {{96, "tool_bars_96.png"}, {144, "tool_bars_144.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    TearDown();
    SetUp();
    bar->SetFlat(true);
    TToolButton* hot = nullptr;
    for (int i = 0; i < 6; ++i) {
      TToolButton* b = AddButton(i == 2 ? tbsSeparator : i == 3 ? tbsCheck : tbsButton);
      b->SetImageIndex(i % 4);
      if (i == 1) hot = b;
      if (i == 3) b->SetDown(true);
      if (i == 5) b->SetEnabled(false);
    }
    auto* captioned = New<TToolBar>(form);
    captioned->SetTop(40);
    captioned->SetParent(form);
    captioned->SetImages(images);
    captioned->SetShowCaptions(true);
    const char16_t* captions[] = {u"&New", u"Open", u"Save as", u"Close"};
    for (int i = 0; i < 4; ++i) {
      auto* b = New<TToolButton>(form);
      b->SetParent(captioned);
      b->SetCaption(captions[i]);
      b->SetImageIndex(i);
      if (i == 3) b->SetEnabled(false);
    }
    captioned->SetHeight(50);
    if (C.Dpi != 96) form->ScaleBy(C.Dpi, 96);
    form->Show();
    Pump();
    HoverAt(Centre(hot));
    Pump();
    EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(form->Handle()), C.Golden));
    HoverAt(TPoint(0, 0));
  }
}

// --- a text form ---------------------------------------------------------------------------------

class TToolsForm : public TForm {
  KX_CLASS(TToolsForm, TForm)
  KX_PUBLISHED(TToolsForm)
 public:
  std::vector<String> Runs;
  Integer Updates = 0;
  void AddExecute(TObject* Sender) { Runs.push_back(static_cast<TComponent*>(Sender)->Name()); }
  void ActionsUpdate(TBasicAction*, bool&) { ++Updates; }
};

void TToolsForm::PublishProperties(TPropertyTable& T) {
  T.Method(u"AddExecute", &TToolsForm::AddExecute);
  T.Method(u"ActionsUpdate", &TToolsForm::ActionsUpdate);
}

const char kToolsFormText[] = R"(object ToolsForm: TToolsForm
  Left = 0
  Top = 0
  Width = 240
  Height = 120
  Caption = 'Tools'
  object Bevel1: TBevel
    Left = 8
    Top = 60
    Width = 220
    Height = 2
    Shape = bsTopLine
  end
  object Bevel2: TBevel
    Left = 8
    Top = 70
    Width = 4
    Height = 30
    Shape = bsSpacer
    Style = bsRaised
  end
  object tbGroups: TToolBar
    Left = 0
    Top = 0
    Width = 240
    Height = 26
    Align = alTop
    ButtonHeight = 24
    ButtonWidth = 25
    Flat = True
    Images = ilGroups
    object btnAddGroup: TToolButton
      Left = 0
      Top = 0
      Width = 25
      Height = 24
      Action = aAddGroup
    end
    object btnDeleteGroup: TToolButton
      Left = 25
      Top = 0
      Width = 25
      Height = 24
      Action = aDeleteGroup
    end
    object ToolButton3: TToolButton
      Left = 50
      Top = 0
      Width = 8
      Height = 24
      Style = tbsSeparator
    end
    object btnMoveUpGroup: TToolButton
      Left = 58
      Top = 0
      Width = 25
      Height = 24
      Action = aMoveUpGroup
      Style = tbsCheck
    end
  end
  object ilGroups: TImageList
  end
  object alGroups: TActionList
    Images = ilGroups
    OnUpdate = ActionsUpdate
    object aAddGroup: TAction
      Category = 'Groups'
      Caption = 'Add Group'
      Hint = 'Add Group (Ins)'
      ImageIndex = 0
      ShortCut = 45
      OnExecute = AddExecute
    end
    object aDeleteGroup: TAction
      Category = 'Groups'
      Caption = 'Delete Group'
      Enabled = False
      Hint = 'Delete Group (Del)'
      ImageIndex = 1
      ShortCut = 46
    end
    object aMoveUpGroup: TAction
      Tag = -1
      Category = 'Groups'
      Caption = 'Move Up Group'
      Checked = True
      ImageIndex = 2
    end
  end
end
)";

void ExpectToolsFormTree(TToolsForm* Form) {
  auto* top = Find<TBevel>(Form, u"Bevel1");
  auto* spacer = Find<TBevel>(Form, u"Bevel2");
  auto* bar = Find<TToolBar>(Form, u"tbGroups");
  auto* images = Find<TImageList>(Form, u"ilGroups");
  auto* list = Find<TActionList>(Form, u"alGroups");
  auto* add = Find<TAction>(Form, u"aAddGroup");
  auto* del = Find<TAction>(Form, u"aDeleteGroup");
  auto* up = Find<TAction>(Form, u"aMoveUpGroup");
  ASSERT_TRUE(top && spacer && bar && images && list && add && del && up);
  EXPECT_EQ(top->Shape(), bsTopLine);
  EXPECT_EQ(top->Style(), bsLowered);
  EXPECT_EQ(spacer->Shape(), bsSpacer);
  EXPECT_EQ(spacer->Style(), bsRaised);
  EXPECT_TRUE(bar->Flat());
  EXPECT_EQ(bar->Images(), images);
  EXPECT_EQ(bar->ButtonWidth(), 25);
  EXPECT_EQ(bar->ButtonHeight(), 24);
  EXPECT_FALSE(bar->ShowCaptions());
  ASSERT_EQ(bar->ButtonCount(), 4);
  const char16_t* names[] = {u"btnAddGroup", u"btnDeleteGroup", u"ToolButton3", u"btnMoveUpGroup"};
  const Integer lefts[] = {0, 25, 50, 58};
  for (Integer i = 0; i < 4; ++i) {
    EXPECT_EQ(bar->Buttons(i)->Name(), names[i]);
    EXPECT_EQ(bar->Buttons(i)->Left(), lefts[i]);
  }
  TToolButton* addButton = bar->Buttons(0);
  TToolButton* delButton = bar->Buttons(1);
  TToolButton* upButton = bar->Buttons(3);
  EXPECT_EQ(bar->Buttons(2)->Style(), tbsSeparator);
  EXPECT_EQ(bar->Buttons(2)->Width(), 8);
  EXPECT_EQ(upButton->Style(), tbsCheck);
  EXPECT_EQ(addButton->Action(), add);
  EXPECT_EQ(addButton->Hint(), u"Add Group (Ins)");
  EXPECT_EQ(addButton->ImageIndex(), 0);
  EXPECT_FALSE(delButton->Enabled());
  EXPECT_EQ(delButton->ImageIndex(), 1);
  EXPECT_TRUE(upButton->Down());
  EXPECT_EQ(upButton->ImageIndex(), 2);

  EXPECT_EQ(list->Images(), images);
  ASSERT_EQ(list->ActionCount(), 3);
  EXPECT_EQ(list->Actions(0), add);
  EXPECT_EQ(list->Actions(2), up);
  EXPECT_EQ(add->Category(), u"Groups");
  EXPECT_EQ(add->ShortCut(), VK_INSERT);
  EXPECT_EQ(del->ShortCut(), VK_DELETE);
  EXPECT_EQ(up->Tag(), -1);

  // The handlers named in the text run: the button's click and the list's update.
  Form->Runs.clear();
  Form->Updates = 0;
  addButton->Click();
  EXPECT_EQ(Form->Runs, (std::vector<String>{u"aAddGroup"}));
  EXPECT_EQ(Form->Updates, 1);
}

TEST(ToolBarStream, ABevelAToolBarAndItsActionsReadFromATextFormAndWriteBackTheSameText) {
  RegisterClasses({TBevel::StaticClass(), TToolBar::StaticClass(), TToolButton::StaticClass(),
                   TImageList::StaticClass(), TActionList::StaticClass(), TAction::StaticClass()});
  formstest::RegisterFormText("TTOOLSFORM", kToolsFormText);
  auto form = Owned<TToolsForm>(New<TToolsForm>(Application));
  ExpectToolsFormTree(form.get());

  // Written back, what the buttons show of their actions stays with the actions, and the same tree
  // reads again and writes the same text.
  const TBytes bytes = streamtest::WriteRoot(form.get());
  const std::string written = StringToUTF8(streamtest::AsText(bytes));
  for (const char* line :
       {"Shape = bsTopLine", "Style = bsRaised", "Style = tbsSeparator", "Style = tbsCheck", "Flat = True",
        "ButtonWidth = 25", "Images = ilGroups", "Category = 'Groups'"})
    EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
  for (const char* line : {"Down = ", "ImageIndex = 2", "Style = bsLowered"})
    EXPECT_EQ(written.find(line), written.rfind(line)) << line << "\n" << written;
  EXPECT_EQ(written.find("Down = "), std::string::npos) << written;
  auto copy = Owned<TToolsForm>(New<TToolsForm>(Application));
  copy->DestroyComponents();
  streamtest::ReadRoot(bytes, copy.get());
  ExpectToolsFormTree(copy.get());
  const std::string again = StringToUTF8(streamtest::AsText(streamtest::WriteRoot(copy.get())));
  // The copy's root has a name of its own.
  EXPECT_EQ(again.substr(again.find('\n')), written.substr(written.find('\n')));
}

} // namespace
