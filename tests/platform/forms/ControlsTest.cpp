// Forms and controls on the headless display: a form with nested controls driven by scripted input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/ActnList.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrlsLabel.h"
#include "platform/runtime/Collections.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScreenPointers.h"

namespace {

// A windowed box that fills itself with its colour and counts clicks.
class TTestBox : public TCustomControl {
  KX_CLASS(TTestBox, TCustomControl)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
    SetBounds(0, 0, 50, 50);
    OnClick = [this](TObject*) { ++Clicks; };
  }
  using TWinControl::SetTabStop;
  int Clicks = 0;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

// A control without a window, painted by its parent.
class TTestShape : public TGraphicControl {
  KX_CLASS(TTestShape, TGraphicControl)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    SetBounds(0, 0, 20, 20);
    OnClick = [this](TObject*) { ++Clicks; };
  }
  int Clicks = 0;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

template <class T> T* Make(TComponent* Owner, TWinControl* Parent, TRect R, TColor Color = clNone) {
  T* c = New<T>(Owner);
  c->SetBoundsRect(R);
  if (Color != clNone) c->SetColor(Color);
  c->SetParent(Parent);
  return c;
}

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = New<TForm>(Application);
    form->SetPosition(poDesigned);
    form->SetBorderStyle(bsNone);
    form->SetBoundsRect(Bounds(100, 100, 300, 200));
  }
  void TearDown() override {
    Application->OnIdle = nullptr;
    Application->OnHint = nullptr;
    Application->CancelHint();
    FreeObject(form);
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }
  void Click(TControl* C, int X = 2, int Y = 2) {
    TPoint p = C->ClientToScreen(TPoint(X, Y));
    KxHeadlessClick(p.X, p.Y);
    Pump();
  }
  TForm* form = nullptr;
};

TEST_F(FormsTest, ClicksReachTheControlUnderThePointer) {
  auto* outer = Make<TTestBox>(form, form, Bounds(10, 10, 200, 150), clSilver);
  auto* inner = Make<TTestBox>(form, outer, Bounds(20, 20, 100, 80), clGray);
  auto* shape = Make<TTestShape>(form, inner, Bounds(10, 10, 30, 30), clRed);
  auto* other = Make<TTestShape>(form, outer, Bounds(150, 100, 20, 20), clBlue);
  form->Show();
  Pump();
  Click(shape, 5, 5);
  Click(inner, 60, 60);
  Click(outer, 5, 140);
  Click(other, 1, 1);
  EXPECT_EQ(shape->Clicks, 1);
  EXPECT_EQ(inner->Clicks, 1);
  EXPECT_EQ(outer->Clicks, 1);
  EXPECT_EQ(other->Clicks, 1);
  // A disabled graphic control lets its parent take the click.
  shape->SetEnabled(false);
  Click(shape, 5, 5);
  EXPECT_EQ(shape->Clicks, 1);
  EXPECT_EQ(inner->Clicks, 2);
  EXPECT_EQ(FindDragTarget(shape->ClientToScreen(TPoint(1, 1)), true), shape);
}

TEST_F(FormsTest, AlignmentFollowsTheOrderTopBottomLeftRightClient) {
  auto* host = Make<TTestBox>(form, form, Bounds(0, 0, 200, 100));
  form->Show();
  struct Case {
    TAlign Align;
    TRect Start;
    TRect Expected;
  };
  // Two tops: the one placed higher goes first, whatever order they came in.
  const Case cases[] = {
      {alTop, Bounds(0, 50, 10, 10), Bounds(0, 10, 200, 10)},
      {alTop, Bounds(0, -5, 10, 10), Bounds(0, 0, 200, 10)},
      {alBottom, Bounds(0, 0, 10, 20), Bounds(0, 80, 200, 20)},
      {alLeft, Bounds(0, 0, 30, 5), Bounds(0, 20, 30, 60)},
      {alRight, Bounds(0, 0, 40, 5), Bounds(160, 20, 40, 60)},
      {alClient, Bounds(0, 0, 1, 1), Bounds(30, 20, 130, 60)},
  };
  std::vector<TTestBox*> boxes;
  for (const Case& c : cases) {
    auto* b = Make<TTestBox>(form, host, c.Start);
    b->SetAlign(c.Align);
    boxes.push_back(b);
  }
  for (std::size_t i = 0; i < boxes.size(); ++i)
    EXPECT_EQ(boxes[i]->BoundsRect(), cases[i].Expected) << "case " << i;
  // A client control takes what is left when the host grows; a right-anchored one keeps its margin.
  auto* anchored = Make<TTestShape>(form, host, Bounds(150, 30, 10, 10));
  anchored->SetAnchors({akTop, akRight});
  host->SetBounds(0, 0, 260, 120);
  EXPECT_EQ(boxes[5]->BoundsRect(), Bounds(30, 20, 190, 80));
  EXPECT_EQ(anchored->BoundsRect(), Bounds(210, 30, 10, 10));
  // Constraints hold: the space left follows the size the control really took.
  boxes[2]->Constraints()->SetMaxHeight(10);
  EXPECT_EQ(boxes[2]->BoundsRect(), Bounds(0, 110, 260, 10));
  EXPECT_EQ(boxes[5]->BoundsRect(), Bounds(30, 20, 190, 90));
}

TEST_F(FormsTest, ShowModalReturnsTheResultAClickSets) {
  auto* ok = Make<TTestBox>(form, form, Bounds(20, 20, 60, 30), clGreen);
  ok->OnClick = [this](TObject*) { form->SetModalResult(mrOk); };
  auto* other = New<TForm>(Application);
  other->SetPosition(poDesigned);
  other->SetBoundsRect(Bounds(500, 500, 100, 100));
  other->Show();
  Pump();
  bool otherDisabled = false;
  bool clicked = false;
  Application->OnIdle = [&](TObject*, bool& Done) {
    if (!clicked && form->Showing()) {
      clicked = true;
      otherDisabled = !IsWindowEnabled(other->Handle());
      TPoint p = ok->ClientToScreen(TPoint(5, 5));
      KxHeadlessClick(p.X, p.Y);
    }
    Done = false;
  };
  form->SetPosition(poScreenCenter);
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_TRUE(otherDisabled);
  EXPECT_TRUE(IsWindowEnabled(other->Handle()));
  EXPECT_FALSE(form->Visible());
  // Centred on the work area.
  TRect work = Screen->WorkAreaRect();
  EXPECT_EQ(form->Left(), work.Left + (work.Width() - 300) / 2);
  // Close on a modal form cancels it.
  clicked = true;
  Application->OnIdle = [&](TObject*, bool& Done) {
    form->Close();
    Done = false;
  };
  EXPECT_EQ(form->ShowModal(), mrCancel);
  other->Free();
}

TEST_F(FormsTest, TabMovesTheFocusInTabOrderWithEnterAndExit) {
  std::vector<std::string> log;
  auto* panel = Make<TTestBox>(form, form, Bounds(0, 0, 200, 100));
  auto* a = Make<TTestBox>(form, form, Bounds(0, 120, 20, 20));
  auto* b = Make<TTestBox>(form, panel, Bounds(10, 10, 20, 20));
  auto* c = Make<TTestBox>(form, panel, Bounds(40, 10, 20, 20));
  auto* hidden = Make<TTestBox>(form, panel, Bounds(70, 10, 20, 20));
  hidden->SetVisible(false);
  for (auto [box, name] :
       std::vector<std::pair<TTestBox*, const char*>>{{a, "a"}, {b, "b"}, {c, "c"}, {panel, "panel"}}) {
    box->SetTabStop(box != panel);
    box->OnEnter = [&log, name](TObject*) { log.push_back(std::string("enter ") + name); };
    box->OnExit = [&log, name](TObject*) { log.push_back(std::string("exit ") + name); };
  }
  hidden->SetTabStop(true);
  c->SetTabOrder(0); // c before b within the panel
  form->Show();
  Pump();
  a->SetFocus();
  Pump();
  EXPECT_TRUE(a->Focused());
  log.clear();
  KxHeadlessKey(VK_TAB);
  Pump();
  // The form's tab list: panel (its children c, b), then a. After a comes the panel's first: c.
  EXPECT_TRUE(c->Focused());
  EXPECT_EQ(form->ActiveControl(), c);
  EXPECT_EQ(Screen->ActiveControl(), c);
  EXPECT_EQ(log, (std::vector<std::string>{"exit a", "enter panel", "enter c"}));
  KxHeadlessKey(VK_TAB);
  Pump();
  EXPECT_TRUE(b->Focused());
  KxHeadlessKey(VK_TAB, VK_SHIFT);
  Pump();
  EXPECT_TRUE(c->Focused());
  // A control that wants Tab (WM_GETDLGCODE) keeps it: it becomes a key down, previewed by the form.
  TWndMethod old = c->WindowProc();
  c->SetWindowProc([old](TMessage& M) {
    old(M);
    if (M.Msg == WM_GETDLGCODE) M.Result |= DLGC_WANTTAB;
  });
  form->SetKeyPreview(true);
  std::vector<Word> previewed;
  form->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { previewed.push_back(Key); };
  KxHeadlessKey(VK_TAB);
  Pump();
  EXPECT_TRUE(c->Focused());
  EXPECT_EQ(previewed, std::vector<Word>{VK_TAB});
  c->SetWindowProc(old);
}

TEST_F(FormsTest, FontAndColourReachChildrenThatFollowTheirParent) {
  auto* panel = Make<TTestBox>(form, form, Bounds(0, 0, 100, 100));
  auto* follows = Make<TTestShape>(form, panel, Bounds(0, 0, 10, 10));
  auto* own = Make<TTestShape>(form, panel, Bounds(20, 0, 10, 10), clRed);
  own->Font()->SetName(u"Courier New");
  EXPECT_EQ(panel->Color(), form->Color()); // taken from the parent on insertion
  form->SetColor(clYellow);
  form->Font()->SetName(u"Arial");
  form->Font()->SetColor(clBlue);
  EXPECT_EQ(panel->Color(), clYellow);
  EXPECT_EQ(follows->Color(), clYellow);
  EXPECT_EQ(own->Color(), clRed);
  EXPECT_EQ(follows->Font()->Name(), u"Arial");
  EXPECT_EQ(follows->Font()->Color(), clBlue);
  EXPECT_TRUE(follows->ParentFont());
  EXPECT_EQ(own->Font()->Name(), u"Courier New");
  own->SetParentColor(true);
  EXPECT_EQ(own->Color(), clYellow);
}

// The default colour fills a control's background with the face its class gives it (not black), also
// after other colours were set; colours set once the control is made are not taken for its face.
TEST_F(FormsTest, DefaultColourPaintsTheControlsFace) {
  auto* panel = Make<TPanel>(form, form, Bounds(0, 0, 100, 100));
  panel->SetCaption(u"");
  panel->SetBevelOuter(bvNone);
  auto* box = Make<TScrollBox>(form, form, Bounds(120, 0, 100, 100));
  box->SetBorderStyle(bsNone);
  for (TControl* c : std::initializer_list<TControl*>{form, panel, box}) {
    c->SetColor(clRed);
    c->SetColor(clDefault);
  }
  form->Show();
  Pump();
  kxtest::RgbaImage image = kxtest::WindowImage(form->Handle());
  struct Case {
    const char* name;
    int x, y;
    TColor face;
  };
  const Case cases[] = {
      {"panel", 50, 50, clBtnFace}, {"scroll box", 170, 50, clWindow}, {"form", 250, 150, clBtnFace}};
  for (const Case& k : cases) {
    const std::uint8_t* p = image.At(k.x, k.y);
    EXPECT_EQ(static_cast<LongInt>(RGB(p[0], p[1], p[2])), ColorToRGB(k.face)) << k.name;
  }
}

TEST_F(FormsTest, MouseEnterAndLeaveFollowThePointer) {
  std::vector<std::string> log;
  auto* panel = Make<TTestBox>(form, form, Bounds(10, 10, 150, 100), clSilver);
  auto* shape = Make<TTestShape>(form, panel, Bounds(50, 50, 30, 30), clRed);
  for (auto [c, name] : std::vector<std::pair<TControl*, const char*>>{{panel, "panel"}, {shape, "shape"}}) {
    c->OnMouseEnter = [&log, name](TObject*) { log.push_back(std::string("enter ") + name); };
    c->OnMouseLeave = [&log, name](TObject*) { log.push_back(std::string("leave ") + name); };
  }
  form->Show();
  Pump();
  auto move = [&](TControl* C, int X, int Y) {
    TPoint p = C->ClientToScreen(TPoint(X, Y));
    KxHeadlessMouseMove(p.X, p.Y);
    Pump();
  };
  move(panel, 5, 5);
  move(shape, 5, 5);
  move(panel, 5, 5);
  move(form, 250, 150);
  EXPECT_EQ(log, (std::vector<std::string>{"enter panel", "leave panel", "enter shape", "leave shape",
                                           "enter panel", "leave panel"}));
}

TEST_F(FormsTest, WindowProcChainSeesEveryMessageAndCloseActionsDecide) {
  auto* box = Make<TTestBox>(form, form, Bounds(0, 0, 50, 50));
  int seen = 0;
  TWndMethod old = box->WindowProc();
  box->SetWindowProc([&seen, old](TMessage& M) {
    if (M.Msg == CM_COLORCHANGED) ++seen;
    old(M);
  });
  box->SetColor(clRed);
  EXPECT_EQ(seen, 1);
  box->SetWindowProc(old);
  box->SetText(u"hello");
  EXPECT_EQ(box->Text(), u"hello");
  box->HandleNeeded(); // the text moves into the window and stays
  EXPECT_EQ(box->Text(), u"hello");
  EXPECT_EQ(FindControl(box->Handle()), box);

  struct Case {
    TCloseAction Action;
    bool Visible;
  };
  for (Case c : {Case{caNone, true}, Case{caHide, false}}) {
    form->Show();
    form->OnClose = [c](TObject*, TCloseAction& A) { A = c.Action; };
    form->Close();
    EXPECT_EQ(form->Visible(), c.Visible);
  }
  bool asked = false;
  form->Show();
  form->OnCloseQuery = [&](TObject*, bool& CanClose) {
    asked = true;
    CanClose = false;
  };
  form->Close();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(form->Visible());
}

TEST_F(FormsTest, OwnershipAndCaFreeReleaseEverything) {
  auto* temp = New<TForm>(Application);
  auto* box = Make<TTestBox>(temp, temp, Bounds(0, 0, 50, 50));
  Make<TTestShape>(temp, box, Bounds(0, 0, 10, 10));
  auto* action = New<TAction>(temp);
  action->SetCaption(u"Go");
  box->SetAction(action);
  EXPECT_EQ(box->Caption(), u"Go");
  action->SetCaption(u"Went");
  EXPECT_EQ(box->Caption(), u"Went");
  int executed = 0;
  action->SetOnExecute([&](TObject*) { ++executed; });
  box->OnClick = nullptr;
  box->Click();
  EXPECT_EQ(executed, 1);
  action->SetEnabled(false);
  EXPECT_FALSE(box->Enabled());
  bool destroyed = false;
  temp->OnDestroy = [&](TObject*) { destroyed = true; };
  temp->OnClose = [](TObject*, TCloseAction& A) { A = caFree; };
  temp->Show();
  temp->Close();
  Pump(); // CM_RELEASE frees it
  EXPECT_TRUE(destroyed);
  for (Integer i = 0; i < Application->ComponentCount(); ++i)
    EXPECT_NE(Application->Components(i), static_cast<TComponent*>(temp));
}

// What a form's components refer to among the form's other components (a label's focus control, a popup
// menu, an action, the form's active control) is let go when that component is freed while the form
// lives, though an owner no longer passes every removal on to all it owns.
TEST_F(FormsTest, ReferencesToAFreedSiblingAreLetGo) {
  auto* box = Make<TTestBox>(form, form, Bounds(0, 0, 50, 50));
  auto* label = Make<TLabel>(form, form, Bounds(60, 0, 40, 20));
  form->Show();
  Pump();
  auto newBox = [&] {
    auto* b = Make<TTestBox>(form, form, Bounds(0, 60, 20, 20));
    b->SetTabStop(true);
    return b;
  };
  struct Case {
    const char* What;
    std::function<TComponent*()> Refer;
    std::function<bool()> Refers;
  };
  const Case kCases[] = {
      {"a label's focus control",
       [&] {
         TTestBox* b = newBox();
         label->SetFocusControl(b);
         return b;
       },
       [&] { return label->FocusControl() != nullptr; }},
      {"a popup menu",
       [&] {
         auto* m = New<TPopupMenu>(form);
         box->SetPopupMenu(m);
         return m;
       },
       [&] { return box->PopupMenu() != nullptr; }},
      {"an action",
       [&] {
         auto* a = New<TAction>(form);
         box->SetAction(a);
         return a;
       },
       [&] { return box->Action() != nullptr; }},
      {"the form's active control",
       [&] {
         TTestBox* b = newBox();
         form->SetActiveControl(b);
         return b;
       },
       [&] { return form->ActiveControl() != nullptr; }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.What);
    TComponent* referred = c.Refer();
    ASSERT_TRUE(c.Refers());
    referred->Free();
    EXPECT_FALSE(c.Refers());
  }
}

// A top-level window that is no form (as a floating tool window is): it takes the activation like any
// window and hands the focus it gets on to another window, as such a window hands it back to the controls
// of its form.
class TTestPopup : public TCustomControl {
  KX_CLASS(TTestPopup, TCustomControl)
 public:
  HWND Owner = nullptr;
  HWND HandBackTo = nullptr;
  int HandedBack = 0;

 protected:
  void CreateParams(TCreateParams& Params) override {
    Inherited::CreateParams(Params);
    Params.Style = WS_POPUP;
    Params.ExStyle = 0;
    Params.WndParent = Owner;
  }
  void WndProc(TMessage& Message) override {
    Inherited::WndProc(Message);
    if (Message.Msg == WM_SETFOCUS && HandBackTo) {
      ++HandedBack;
      ::SetFocus(HandBackTo);
    }
  }
};

// A form freed while it is shown and active: hiding it activates another top-level window, which hands
// the focus back to a control of the form. The screen is left with no pointer into the freed form, from
// the hide nor from the destruction of the form's window (which takes a window the form owns along, and
// activates one it does not own).
TEST_F(FormsTest, FreeingAShownFormLeavesTheScreenNoPointerIntoIt) {
  for (const bool ownedByTheForm : {true, false}) {
    SCOPED_TRACE(ownedByTheForm ? "a window the form owns" : "a window of its own");
    auto* freed = New<TForm>(Application);
    freed->SetPosition(poDesigned);
    freed->SetBorderStyle(bsNone);
    freed->SetBoundsRect(Bounds(100, 320, 100, 100));
    auto* box = Make<TTestBox>(freed, freed, Bounds(10, 10, 30, 30));
    box->SetTabStop(true);
    auto* popup = New<TTestPopup>(nullptr);
    popup->Owner = ownedByTheForm ? freed->Handle() : nullptr;
    popup->SetBounds(450, 100, 40, 40);
    freed->Show();
    ShowWindow(popup->Handle(), SW_SHOWNOACTIVATE);
    Pump();
    box->SetFocus();
    Pump();
    ASSERT_EQ(Screen->ActiveControl(), box);
    ASSERT_EQ(Screen->FocusedForm(), freed);
    popup->HandBackTo = box->Handle();
    const auto formAt = kxtest::AddressOf(freed);
    const auto boxAt = kxtest::AddressOf(box);
    freed->Free();
    popup->HandBackTo = nullptr;
    EXPECT_GE(popup->HandedBack, 1); // the focus really went back into the form
    EXPECT_EQ(kxtest::ScreenPointersInto(formAt, boxAt), "");
    popup->Free();
    Pump();
  }
}

TEST_F(FormsTest, HintShowsAfterThePauseOnTheClock) {
  auto* box = Make<TTestBox>(form, form, Bounds(10, 10, 80, 40));
  box->SetHint(u"Short|Long text");
  box->SetShowHint(true);
  String statusHint;
  Application->OnHint = [&](TObject*) { statusHint = Application->Hint(); };
  form->Show();
  Pump();
  TPoint p = box->ClientToScreen(TPoint(10, 10));
  KxHeadlessMouseMove(p.X, p.Y);
  Pump();
  EXPECT_EQ(statusHint, u"Long text");
  Application->ActivateHint(p); // what the hint timer does when the pause is over
  ASSERT_NE(Application->HintWindow(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Application->HintWindow()->Handle()));
  EXPECT_EQ(Application->HintWindow()->Caption(), u"Short");
  KxHeadlessClick(p.X, p.Y); // a click hides it
  Pump();
  EXPECT_FALSE(IsWindowVisible(Application->HintWindow()->Handle()));
}

// A control linked to an action shows its hint as the action's OnHint leaves it, or none when the
// handler says it cannot show; Application's OnShowHint sees the hint after the action.
TEST_F(FormsTest, TheLinkedActionMayChangeOrRefuseTheHint) {
  struct Case {
    const char* What;
    THintEvent OnHint;
    bool Shown;
    String Caption;
  };
  const Case kCases[] = {
      {"no handler", nullptr, true, u"Save"},
      {"refused", [](String&, bool& CanShow) { CanShow = false; }, false, u""},
      {"changed", [](String& HintStr, bool&) { HintStr += u" (Ctrl+S)"; }, true, u"Save (Ctrl+S)"},
  };
  auto* box = Make<TTestBox>(form, form, Bounds(10, 10, 80, 40));
  auto* action = New<TAction>(form);
  action->SetHint(u"Save|Saves the file");
  box->SetAction(action);
  box->SetShowHint(true);
  form->Show();
  Pump();
  const TPoint p = box->ClientToScreen(TPoint(10, 10));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.What);
    action->OnHint = c.OnHint;
    String seen = u"-";
    Application->OnShowHint = [&](String& HintStr, bool&, THintInfo&) { seen = HintStr; };
    Application->CancelHint();
    Application->ActivateHint(p);
    const bool shown = Application->HintWindow() && IsWindowVisible(Application->HintWindow()->Handle());
    EXPECT_EQ(shown, c.Shown);
    if (c.Shown) {
      EXPECT_EQ(Application->HintWindow()->Caption(), c.Caption);
    }
    EXPECT_EQ(seen, c.Shown ? c.Caption : u"-");
  }
  Application->OnShowHint = nullptr;
}

TEST_F(FormsTest, SimpleFormMatchesItsGoldenImage) {
  form->SetColor(clBtnFace);
  auto* top = Make<TTestBox>(form, form, Bounds(0, 0, 10, 30), clNavy);
  top->SetAlign(alTop);
  auto* left = Make<TTestBox>(form, form, Bounds(0, 0, 60, 10), clTeal);
  left->SetAlign(alLeft);
  auto* body = Make<TTestBox>(form, form, Bounds(0, 0, 10, 10), clWhite);
  body->SetAlign(alClient);
  Make<TTestShape>(form, body, Bounds(20, 20, 40, 40), clRed);
  Make<TTestShape>(form, body, Bounds(50, 50, 40, 40), clLime);
  auto* db = Make<TTestBox>(form, body, Bounds(120, 30, 60, 60), clYellow);
  db->SetDoubleBuffered(true);
  form->Show();
  Pump();
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(form->Handle()), "simple_form.png"));
}

TEST(CollectionsTest, ItemsKeepIdsOrderAndNotifyTheirCollection) {
  struct TLogged : TCollection {
    std::vector<std::string> Log;
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
      static const char* names[] = {"added", "extracting", "deleting"};
      Log.push_back(std::string(names[Action]) + " " + std::to_string(Item->ID()));
    }
    void Update(TCollectionItem* Item) override { Log.push_back(Item ? "update one" : "update all"); }
  };
  auto* c = new TLogged();
  c->Create(TCollectionItem::StaticClass());
  c->Add();
  c->Add();
  c->Insert(0);
  EXPECT_EQ(c->Items(0)->ID(), 2);
  EXPECT_EQ(c->Items(2)->Index(), 2);
  c->Log.clear();
  c->Delete(1);
  EXPECT_EQ(c->Log, (std::vector<std::string>{"deleting 0", "extracting 0", "update all"}));
  EXPECT_EQ(c->FindItemID(0), nullptr);
  c->Log.clear();
  c->BeginUpdate();
  c->Add();
  c->Items(0)->SetIndex(2);
  c->EndUpdate();
  EXPECT_EQ(c->Log, (std::vector<std::string>{"added 3", "update all"}));
  EXPECT_EQ(c->Items(2)->ID(), 2);
  EXPECT_THROW(c->Items(9), EListError);
  c->Free();

  RegisterClass(TForm::StaticClass());
  EXPECT_EQ(FindClass(u"tform"), TForm::StaticClass());
  EXPECT_EQ(GetClass(u"TControl"), TControl::StaticClass()); // ancestors come along
  UnRegisterClass(TForm::StaticClass());
  EXPECT_EQ(GetClass(u"TForm"), nullptr);
  EXPECT_THROW(FindClass(u"TForm"), EClassNotFound);
}

class FormsEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { DoneApplication(); }
};
const auto* kEnvironment = ::testing::AddGlobalTestEnvironment(new FormsEnvironment);

} // namespace
