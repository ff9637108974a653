// Dragging links and commands while customizing: the state and cursor by the pointer's place and Ctrl,
// the insertion mark, what a drop does, the category list, and a drag cut short.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BarControlTestSupport.h"
#include "BarsDesignTestSupport.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrlsButton.h"
#include "ui/bars/kxBarCustomizationForm.h"
#include "ui/bars/kxBarCustomizingForm.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarDesignPopups.h"
#include "ui/bars/kxBarDragDrop.h"
#include "ui/bars/kxBarEdit.h"
#include "ui/bars/kxBarPopupMenu.h"

namespace {

using barstest::BarControlFixture;

// Puts a component into or out of design mode.
struct TDesignAccess : TComponent {
  static void Set(TComponent* C, bool AOn) { (C->*&TDesignAccess::SetComponentState)(csDesigning, AOn); }
};

// A list of categories: 16-pixel rows, as many as the manager has categories.
class TCategoryRows : public TCustomControl, public IkxBarDragCategoriesList {
  KX_CLASS(TCategoryRows, TCustomControl)
 public:
  HWND Handle() override { return TCustomControl::Handle(); }
  Integer RowAtPos(const TPoint& P) override {
    const Integer Row = P.Y / 16;
    return P.Y >= 0 && Row < Rows ? Row : -1;
  }
  Integer Selected() override { return FSelected; }
  void SetSelected(Integer ARow) override { FSelected = ARow; }
  Integer Rows = 0;

 private:
  Integer FSelected = -1;
};

// A window standing in for the sub-menu editor: counts its activations.
class TEditorStandIn : public TCustomControl {
  KX_CLASS(TEditorStandIn, TCustomControl)
 public:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_ACTIVATE) ++Activations;
    Inherited::WndProc(Message);
  }
  Integer Activations = 0;
};

class DragDrop : public BarControlFixture {
 protected:
  void SetUp() override {
    BarControlFixture::SetUp();
    TDesignAccess::Set(Manager, true);
    // The bars' own drags in customization mode, without the customization window (which disables the
    // host form while it shows).
    SavedFormClass = kxBarCustomizationFormClass;
    kxBarCustomizationFormClass = nullptr;
    Manager->Customizing(true);
    // The sources the tests replace: the customization window's category list is registered once per
    // process and must outlive this fixture.
    SavedCategoriesListSource = TkxBarDragInfo::CategoriesListSource();
    SavedSubMenuEditorSource = TkxBarDragInfo::SubMenuEditorSource();
    Other = MakeToolbar(u"Other", {u"E", u"F"}, 30);
    Empty = MakeToolbar(u"Empty", {}, 60);
    Application->ProcessMessages();
  }
  void TearDown() override {
    KxHeadlessSetIdleHandler({});
    KxHeadlessMouseUp();
    KxHeadlessKeyUp(VK_CONTROL);
    TkxBarDragInfo::SetCategoriesListSource(SavedCategoriesListSource);
    TkxBarDragInfo::SetSubMenuEditorSource(SavedSubMenuEditorSource);
    Manager->SetDesignHelper(nullptr);
    Manager->Customizing(false);
    kxBarCustomizationFormClass = SavedFormClass;
    TDesignAccess::Set(Manager, false);
    BarControlFixture::TearDown();
  }
  TClass SavedFormClass = nullptr;
  std::function<IkxBarDragCategoriesList*(TkxBarManager*)> SavedCategoriesListSource;
  std::function<HWND()> SavedSubMenuEditorSource;

  TkxBarDragInfo* Info() const { return Manager->DragInfo(); }
  // The middle of a link's control, moved by ADX.
  TPoint At(TCustomkxBarControl* C, const char16_t* AName, Integer ADX = 0) {
    const TRect R = ControlOf(C, AName)->FBounds;
    return ScreenOf(C, {(R.Left + R.Right) / 2 + ADX, (R.Top + R.Bottom) / 2});
  }
  // A link's control's first part (its left quarter) and second part (its right quarter).
  TPoint First(TCustomkxBarControl* C, const char16_t* AName) { return At(C, AName, -8); }
  TPoint Second(TCustomkxBarControl* C, const char16_t* AName) { return At(C, AName, 8); }
  TPoint Outside() const { return Form->ClientToScreen(TPoint{150, 200}); }

  // Selects the link's control (the press drags the control selected at design), presses on it and moves the
  // pointer 2 pixels on, which starts the drag; then each step runs where the drag loop waits, and after the
  // last the button is let go. Whether all steps ran.
  bool Drag(TCustomkxBarControl* C, const char16_t* AName, std::vector<std::function<void()>> ASteps) {
    Manager->SetSelectedItem(ControlOf(C, AName));
    const TPoint P = At(C, AName);
    KxHeadlessMouseMove(P.X, P.Y);
    KxHeadlessMouseDown();
    KxHeadlessProcessMessages();
    return RunSteps([P] { KxHeadlessMouseMove(P.X + 2, P.Y); }, std::move(ASteps));
  }
  bool RunSteps(const std::function<void()>& AStart, std::vector<std::function<void()>> ASteps) {
    const std::size_t Count = ASteps.size();
    const barstest::TIdleStepsRun R = barstest::RunAtIdleSteps(AStart, std::move(ASteps));
    if (!R.Released) KxHeadlessMouseUp();
    KxHeadlessProcessMessages();
    return R.Ran == Count;
  }
  static HCURSOR Cursor(Integer AId) { return Screen->Cursors(AId); }

  TkxBarControl* Other = nullptr;
  TkxBarControl* Empty = nullptr;
};

// The three cursors are the unit's own and differ from each other and from the arrow.
TEST_F(DragDrop, TheDragCursorsAreLoaded) {
  const HCURSOR Drag = Cursor(1041), Copy = Cursor(1042), NoDrop = Cursor(1043);
  EXPECT_NE(Drag, Copy);
  EXPECT_NE(Drag, NoDrop);
  EXPECT_NE(Copy, NoDrop);
  EXPECT_NE(Drag, Cursor(crDefault));
}

// B of A B C D dragged: what each place of the pointer, with or without Ctrl, makes of the drag, its
// cursor and whether the insertion mark shows (worked from the state rules by hand: the mark is needed
// only where a drop would move the link).
TEST_F(DragDrop, StateCursorAndMarkByPointerPlaceAndCtrl) {
  struct Case {
    const char* Place;
    std::function<TPoint()> Where;
    bool Ctrl;
    TkxBarDraggingState State;
    Integer Cursor;
    bool Mark;
  };
  const Case kCases[] = {
      {"C first part", [this] { return First(Toolbar, u"C"); }, false, dsBeginGroup, 1041, false},
      {"C second part", [this] { return Second(Toolbar, u"C"); }, false, dsDrag, 1041, true},
      {"D first part", [this] { return First(Toolbar, u"D"); }, false, dsDrag, 1041, true},
      {"D first part, Ctrl", [this] { return First(Toolbar, u"D"); }, true, dsCopy, 1042, true},
      {"B itself", [this] { return At(Toolbar, u"B", 5); }, false, dsBeginGroup, 1041, false},
      {"B itself, Ctrl", [this] { return At(Toolbar, u"B", 5); }, true, dsCopy, 1042, true},
      {"A second part", [this] { return Second(Toolbar, u"A"); }, false, dsBeginGroup, 1041, false},
      {"A first part", [this] { return First(Toolbar, u"A"); }, false, dsDrag, 1041, true},
      {"E on the other bar", [this] { return First(Other, u"E"); }, false, dsDrag, 1041, true},
      {"the empty bar",
       [this] {
         return ScreenOf(Empty, {5, 5});
       },
       false, dsDrag, 1041, true},
      {"the empty bar, Ctrl",
       [this] {
         return ScreenOf(Empty, {5, 5});
       },
       true, dsCopy, 1042, true},
      {"outside any bar", [this] { return Outside(); }, false, dsNoDrop, 1043, false},
      {"outside any bar, Ctrl", [this] { return Outside(); }, true, dsNoDrop, 1043, false},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Place);
    TkxBarDraggingState State = dsNoDrag;
    HCURSOR Shown = nullptr;
    bool Mark = false;
    const TPoint P = C.Where();
    EXPECT_TRUE(Drag(Toolbar, u"B",
                     {[&] {
                        if (C.Ctrl) KxHeadlessKeyDown(VK_CONTROL);
                        KxHeadlessMouseMove(P.X, P.Y);
                      },
                      [&] {
                        State = Info()->DraggingState();
                        Shown = GetCursor();
                        Mark = Info()->DragLineVisible();
                        KxHeadlessKeyUp(VK_CONTROL);
                        // Escape: the drop would change the bars for the next case.
                        KxHeadlessKey(VK_ESCAPE);
                      }}));
    EXPECT_EQ(State, C.State);
    EXPECT_EQ(Shown, Cursor(C.Cursor));
    EXPECT_EQ(Mark, C.Mark);
    EXPECT_EQ(Names(Toolbar->ItemLinks()), "A B C D");
  }
  EXPECT_EQ(Info()->DraggingState(), dsNoDrag);
  EXPECT_EQ(GetCursor(), Cursor(crDefault));
}

// Ctrl pressed and let go over a target switches between copy and move at once, without a move.
TEST_F(DragDrop, CtrlSwitchesBetweenCopyAndMoveWhileThePointerRests) {
  std::vector<TkxBarDraggingState> Seen;
  auto Note = [&] { Seen.push_back(Info()->DraggingState()); };
  EXPECT_TRUE(Drag(Toolbar, u"B",
                   {MoveTo(First(Toolbar, u"D")), Note, [] { KxHeadlessKeyDown(VK_CONTROL); }, Note,
                    [] { KxHeadlessKeyUp(VK_CONTROL); }, Note, [] { KxHeadlessKey(VK_ESCAPE); }}));
  EXPECT_EQ(Seen, (std::vector<TkxBarDraggingState>{dsDrag, dsCopy, dsDrag}));
}

// The insertion mark inverts an I of two long lines and short bars at both ends, 7 pixels wide: at the
// left edge of the link it goes before, at the right edge of the last link of a row; drawn again it is
// gone.
TEST_F(DragDrop, TheInsertionMarkIsAnInvertedIAtTheLinksEdge) {
  struct Case {
    const char* Place;
    bool OnD;   // the pointer on D's first part, else on its second
    Integer X0; // where the mark starts (client x, worked by hand from the 30-pixel row)
  };
  const Case kCases[] = {{"before D", true, 90}, {"after D", false, 120 - 6}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Place);
    const TPoint P = C.OnD ? First(Toolbar, u"D") : Second(Toolbar, u"D");
    std::vector<COLORREF> During, After, Repainted;
    auto Read = [&](std::vector<COLORREF>& AInto) {
      AInto.clear();
      for (const TPoint Q : {TPoint{C.X0, 0}, TPoint{C.X0 + 5, 0}, TPoint{C.X0 + 1, 1}, TPoint{C.X0 + 2, 2},
                             TPoint{C.X0 + 3, 19}, TPoint{C.X0 + 1, 20}, TPoint{C.X0 + 5, 21},
                             TPoint{C.X0 + 4, 10}, TPoint{C.X0 + 6, 0}, TPoint{C.X0 + 1, 10}}) {
        const TPoint S = ScreenOf(Toolbar, Q);
        AInto.push_back(KxHeadlessScreenPixel(S.X, S.Y));
      }
    };
    EXPECT_TRUE(Drag(Toolbar, u"B", {MoveTo(P), [&] { Read(During); }, [] { KxHeadlessKey(VK_ESCAPE); }}));
    // Gone with the drag: what shows then is what a full repaint shows (the dragged-over link stays
    // selected, its frame drawn).
    Read(After);
    RedrawWindow(Toolbar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    KxHeadlessProcessMessages();
    Read(Repainted);
    EXPECT_EQ(After, Repainted);
    ASSERT_EQ(During.size(), After.size());
    for (std::size_t I = 0; I < 7; ++I)
      EXPECT_EQ(During[I], After[I] ^ 0xFFFFFFu) << "inverted point " << I;
    for (std::size_t I = 7; I < During.size(); ++I)
      EXPECT_EQ(During[I], After[I]) << "untouched point " << I;
  }
}

// What a drop does: moved, copied with Ctrl (the copy of a group's first link starts no group), taken
// onto another bar and onto an empty one, removed outside (the item stays), and a link dropped on a
// group's first link taking over its group start.
TEST_F(DragDrop, Drops) {
  struct Case {
    const char* What;
    bool BBeginsGroup, CBeginsGroup, Ctrl;
    std::function<TPoint()> Where;
    const char* Tools;
    const char* OtherBar;
    const char* EmptyBar;
    const char* Groups; // the links of Tools that begin a group
  };
  const Case kCases[] = {
      {"moved before D", false, false, false, [this] { return First(Toolbar, u"D"); }, "A C B D", "E F", "",
       ""},
      {"moved after D", false, false, false, [this] { return Second(Toolbar, u"D"); }, "A C D B", "E F", "",
       ""},
      {"moved before A", false, false, false, [this] { return First(Toolbar, u"A"); }, "B A C D", "E F", "",
       ""},
      {"copied before D", true, false, true, [this] { return First(Toolbar, u"D"); }, "A B C B D", "E F", "",
       "B"},
      {"moved onto the other bar", false, false, false, [this] { return First(Other, u"F"); }, "A C D",
       "E B F", "", ""},
      {"moved onto the empty bar", false, false, false,
       [this] {
         return ScreenOf(Empty, {5, 5});
       },
       "A C D", "E F", "B", ""},
      {"dropped outside", false, false, false, [this] { return Outside(); }, "A C D", "E F", "", ""},
      {"its group start goes on to C", true, false, false, [this] { return Outside(); }, "A C D", "E F", "",
       "C"},
      {"before C, which begins a group: the group start is the dropped link's", false, true, false,
       [this] { return First(Toolbar, u"C"); }, "A B C D", "E F", "", "B"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    // The bars as the fixture made them, with the same items.
    for (auto [Bar, Names] : {std::pair{Toolbar->Bar(), std::vector<const char16_t*>{u"A", u"B", u"C", u"D"}},
                              std::pair{Other->Bar(), std::vector<const char16_t*>{u"E", u"F"}},
                              std::pair{Empty->Bar(), std::vector<const char16_t*>{}}}) {
      Bar->ItemLinks()->Clear();
      for (const char16_t* N : Names)
        Bar->ItemLinks()->Add(Manager->GetItemByName(N));
      if (Bar->Control()) Bar->Control()->RepaintBar();
    }
    Application->ProcessMessages();
    Toolbar->ItemLinks()->Items(1)->SetBeginGroup(C.BBeginsGroup);
    Toolbar->ItemLinks()->Items(2)->SetBeginGroup(C.CBeginsGroup);
    TkxBarItem* B = Toolbar->ItemLinks()->Items(1)->Item();
    const TPoint P = C.Where();
    EXPECT_TRUE(Drag(Toolbar, u"B", {[&] {
                       if (C.Ctrl) KxHeadlessKeyDown(VK_CONTROL);
                       KxHeadlessMouseMove(P.X, P.Y);
                     }}));
    KxHeadlessKeyUp(VK_CONTROL);
    EXPECT_EQ(Names(Toolbar->ItemLinks()), C.Tools);
    EXPECT_EQ(Names(Other->Bar()->ItemLinks()), C.OtherBar);
    EXPECT_EQ(Names(Empty->Bar()->ItemLinks()), C.EmptyBar);
    std::vector<TkxBarItemLink*> Groups;
    for (Integer I = 0; I < Toolbar->ItemLinks()->Count(); ++I)
      if (Toolbar->ItemLinks()->Items(I)->BeginGroup()) Groups.push_back(Toolbar->ItemLinks()->Items(I));
    EXPECT_EQ(Names(Groups), C.Groups);
    EXPECT_EQ(Manager->GetItemByName(u"B"), B) << "the item stays";
  }
}

// A link nudged along its bar: up to 3 pixels nothing happens; 4 forward begin a group before it, 4 back
// take the group start away again.
TEST_F(DragDrop, ANudgeOfFourPixelsStartsOrEndsAGroup) {
  struct Case {
    Integer DX;
    bool Before, After;
  };
  const Case kCases[] = {{1, false, false}, {3, false, false}, {-3, true, true},  {4, false, true},
                         {-4, true, false}, {4, true, true},   {-4, false, false}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.DX);
    TkxBarItemLink* B = Toolbar->ItemLinks()->Items(1);
    B->SetBeginGroup(C.Before);
    const TPoint P = At(Toolbar, u"B");
    // The drag starts 2 pixels to the right: the nudge is counted from there.
    EXPECT_TRUE(Drag(Toolbar, u"B", {MoveTo({P.X + 2 + C.DX, P.Y})}));
    EXPECT_EQ(Names(Toolbar->ItemLinks()), "A B C D");
    EXPECT_EQ(Toolbar->ItemLinks()->Items(1)->BeginGroup(), C.After);
  }
}

// A command from the customization window: onto a bar it adds a link to the same item; over the category
// list the row under the pointer is selected and the drop gives the command that category, while the list's
// empty part shows no-drop, selects the command's own category again and changes nothing.
TEST_F(DragDrop, ACommandDroppedOnABarOrOnTheCategoryList) {
  for (const char16_t* N : {u"File", u"Edit", u"View"})
    Manager->Categories()->Add(N);
  auto* List = New<TCategoryRows>(Form);
  List->SetParent(Form);
  List->SetBounds(250, 100, 100, 100);
  List->Rows = Manager->Categories()->Count();
  Application->ProcessMessages();
  TkxBarDragInfo::SetCategoriesListSource([List](TkxBarManager*) { return List; });
  TkxBarItem* X = Item(u"X");
  X->SetCategory(1);
  auto DragCommand = [&](std::vector<std::function<void()>> ASteps) {
    const TPoint Start = List->ClientToScreen(TPoint{10, 20});
    KxHeadlessMouseMove(Start.X, Start.Y);
    KxHeadlessMouseDown();
    KxHeadlessProcessMessages();
    return RunSteps([this, X] { Manager->DragAndDrop(X, nullptr); }, std::move(ASteps));
  };
  TkxBarDraggingState State = dsNoDrag;
  HCURSOR Shown = nullptr;
  Integer Selected = -1;
  auto Note = [&] {
    State = Info()->DraggingState();
    Shown = GetCursor();
    Selected = List->Selected();
  };
  const Integer Rows = Manager->Categories()->Count();
  ASSERT_GE(Rows, 3);
  // The empty part of the list.
  EXPECT_TRUE(DragCommand({MoveTo(List->ClientToScreen(TPoint{10, 16 * Rows + 5})), Note}));
  EXPECT_EQ(State, dsNoDrop);
  EXPECT_EQ(Shown, Cursor(1043));
  EXPECT_EQ(Selected, 1);
  EXPECT_EQ(X->Category(), 1);
  // Row 2.
  EXPECT_TRUE(DragCommand({MoveTo(List->ClientToScreen(TPoint{10, 16 * 2 + 5})), Note}));
  EXPECT_EQ(State, dsCategory);
  EXPECT_EQ(Shown, Cursor(1041));
  EXPECT_EQ(X->Category(), 2);
  // Onto the toolbar, between B and C: a copy in any case.
  EXPECT_TRUE(DragCommand({MoveTo(First(Toolbar, u"C")), Note}));
  EXPECT_EQ(State, dsCopy);
  EXPECT_EQ(Names(Toolbar->ItemLinks()), "A B X C D");
  // Without a customization window (none at run time) the list takes nothing.
  TDesignAccess::Set(Manager, false);
  EXPECT_EQ(Info()->CategoriesList(), nullptr);
  TDesignAccess::Set(Manager, true);
}

// Escape ends the drag without a drop; a bar destroyed during the drag is forgotten (no mark drawn on
// it, no drop into it), and the drop then changes nothing.
TEST_F(DragDrop, EscapeAndABarDestroyedDuringTheDrag) {
  EXPECT_TRUE(Drag(Toolbar, u"B", {MoveTo(First(Toolbar, u"D")), [] { KxHeadlessKey(VK_ESCAPE); }}));
  EXPECT_EQ(Names(Toolbar->ItemLinks()), "A B C D");
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(BarDesignController()->IsDragging());

  bool Marked = false;
  EXPECT_TRUE(Drag(Toolbar, u"B", {MoveTo(First(Other, u"F")), [&] {
                                     Marked = Info()->DragLineBarControl() == Other;
                                     Other->Bar()->Free();
                                     Other = nullptr;
                                   }}));
  EXPECT_TRUE(Marked);
  EXPECT_EQ(Names(Toolbar->ItemLinks()), "A B C D");
  EXPECT_EQ(Info()->DragOverBarControl(), nullptr);
  EXPECT_EQ(Info()->DraggingState(), dsNoDrag);
}

// The designer's selection takes in what a drop made (a link stands there for its item), beside what it
// held.
TEST_F(DragDrop, ADropAddsTheNewLinkToTheDesignersSelection) {
  barstest::TTestDesigner Designer;
  Manager->SetDesignHelper(&Designer);
  TkxBarItem* E = Other->ItemLinks()->Items(0)->Item();
  Designer.Selection = {E};
  TkxBarItem* X = Item(u"X");
  const TPoint Start = Outside();
  KxHeadlessMouseMove(Start.X, Start.Y);
  KxHeadlessMouseDown();
  KxHeadlessProcessMessages();
  EXPECT_TRUE(RunSteps([this, X] { Manager->DragAndDrop(X, nullptr); }, {MoveTo(First(Toolbar, u"C"))}));
  ASSERT_EQ(Names(Toolbar->ItemLinks()), "A B X C D");
  EXPECT_EQ(Designer.Selection, (TkxBarObjectList{E, X}));
}

// The pointer over the open sub-menu editor's window activates the editor (which opens its sub-menu),
// once per move over it; elsewhere it is left alone.
TEST_F(DragDrop, ADragOverTheSubMenuEditorActivatesIt) {
  auto* Editor = New<TEditorStandIn>(Form);
  Editor->SetParent(Form);
  Editor->SetBounds(250, 100, 100, 40);
  Application->ProcessMessages();
  TkxBarDragInfo::SetSubMenuEditorSource([Editor] { return Editor->Handle(); });
  const TPoint Over = Editor->ClientToScreen(TPoint{20, 20});
  EXPECT_TRUE(Drag(Toolbar, u"B",
                   {MoveTo(Over), MoveTo({Over.X + 5, Over.Y}), MoveTo(First(Other, u"F")),
                    [] { KxHeadlessKey(VK_ESCAPE); }}));
  EXPECT_EQ(Editor->Activations, 2);
  TkxBarDragInfo::SetSubMenuEditorSource({});
  EXPECT_TRUE(Drag(Toolbar, u"B", {MoveTo(Over)}));
  EXPECT_EQ(Editor->Activations, 2);
}

// ---------------------------------------------------------------------------------------------------
// At run time, with the customization window open: it disables the host form, whose bars still take the
// customizing mouse while the rest of the form takes none.

class RunTimeCustomizing : public BarControlFixture {
 protected:
  void SetUp() override {
    BarControlFixture::SetUp();
    X = Item(u"X");
    Button = New<TButton>(Form);
    Button->SetParent(Form);
    Button->SetBounds(20, 150, 80, 24);
    Button->OnClick = [this](TObject*) { ++ButtonClicks; };
    Application->ProcessMessages();
    Manager->Customizing(true);
    Window = dynamic_cast<TkxBarCustomizationForm*>(kxBarCustomizingForm());
    ASSERT_NE(Window, nullptr);
    // Beside the host form, on the page of the commands.
    Window->SetBounds(600, 100, Window->Width(), Window->Height());
    Window->SwitchToItemsPage();
    Application->ProcessMessages();
  }
  void TearDown() override {
    KxHeadlessSetIdleHandler({});
    KxHeadlessMouseUp();
    KxHeadlessMouseUp(VK_RBUTTON);
    if (TkxBarCustomizingPopup* P = BarDesignController()->CustomizationPopup()) P->Free();
    Manager->Customizing(false);
    BarControlFixture::TearDown();
  }
  TPoint At(TCustomkxBarControl* C, const char16_t* AName, Integer ADX = 0) {
    const TRect R = ControlOf(C, AName)->FBounds;
    return ScreenOf(C, {(R.Left + R.Right) / 2 + ADX, (R.Top + R.Bottom) / 2});
  }
  // The middle of the command's row in the window's command list.
  TPoint CommandRow(TkxBarItem* AItem) {
    TListBox* L = Window->lbItems;
    const Integer Row = L->Items()->IndexOfObject(AItem);
    EXPECT_GE(Row, 0);
    const TRect R = L->ItemRect(Row);
    return L->ClientToScreen(TPoint{R.Left + 10, (R.Top + R.Bottom) / 2});
  }
  // Presses the left button at P; the press itself, or AStart after it, begins a loop at whose waits each
  // step runs; after the last the button is let go. Whether all steps ran.
  static bool PressAndRun(const TPoint& P, std::function<void()> AStart,
                          std::vector<std::function<void()>> ASteps) {
    KxHeadlessMouseMove(P.X, P.Y);
    if (AStart) {
      KxHeadlessMouseDown();
      KxHeadlessProcessMessages();
    } else {
      AStart = [] { KxHeadlessMouseDown(); };
    }
    const std::size_t Count = ASteps.size();
    const barstest::TIdleStepsRun R = barstest::RunAtIdleSteps(AStart, std::move(ASteps));
    if (!R.Released) KxHeadlessMouseUp();
    KxHeadlessProcessMessages();
    return R.Ran == Count;
  }

  TkxBarItem* X = nullptr;
  TButton* Button = nullptr;
  Integer ButtonClicks = 0;
  TkxBarCustomizationForm* Window = nullptr;
};

// A command pressed in the window's list and dragged onto the host form's toolbar is linked where it is
// dropped; a link of that toolbar dragged along it moves there. The host form stays disabled.
TEST_F(RunTimeCustomizing, CommandsAndLinksAreDraggedOntoTheDisabledHostFormsToolbar) {
  ASSERT_FALSE(Manager->IsDesigning());
  ASSERT_FALSE(IsWindowEnabled(Form->Handle()));
  const TPoint Row = CommandRow(X);
  TkxBarDraggingState State = dsNoDrag;
  // The press waits in the list for the pointer to leave the drag rectangle.
  EXPECT_TRUE(PressAndRun(Row, nullptr, {MoveTo({Row.X + 10, Row.Y}), MoveTo(At(Toolbar, u"C", -8)), [&] {
                                           State = Manager->DragInfo()->DraggingState();
                                         }}));
  EXPECT_EQ(State, dsCopy);
  EXPECT_EQ(Names(Toolbar->ItemLinks()), "A B X C D");

  const TPoint B = At(Toolbar, u"B");
  // The press arms the drag on the bar; a move 2 pixels on starts it.
  EXPECT_TRUE(PressAndRun(B, MoveTo({B.X + 2, B.Y}), {MoveTo(At(Toolbar, u"D", 8))}));
  EXPECT_EQ(Names(Toolbar->ItemLinks()), "A X C D B");
  EXPECT_FALSE(IsWindowEnabled(Form->Handle()));
  EXPECT_EQ(GetCapture(), nullptr);
}

// A right click on a link of the host form's toolbar opens the customization pop-up over that link.
TEST_F(RunTimeCustomizing, ARightClickOnALinkOpensTheCustomizationPopup) {
  const TPoint C = At(Toolbar, u"C");
  KxHeadlessMouseMove(C.X, C.Y);
  KxHeadlessMouseDown(VK_RBUTTON);
  KxHeadlessProcessMessages();
  TkxBarDesignController* D = BarDesignController();
  ASSERT_NE(D->CustomizationPopup(), nullptr);
  EXPECT_EQ(D->CustomizingItemLink(), Toolbar->ItemLinks()->Items(2));
  EXPECT_EQ(D->CustomizingBarControl(), Toolbar);
}

// Where the press lands on the disabled host form, and what takes it: a link selects it while the
// customization window is active, but not while another window is; the form's own button never.
TEST_F(RunTimeCustomizing, OnlyTheBarsOfTheDisabledFormTakeThePressAndOnlyWhileCustomizingIsActive) {
  auto* Elsewhere = New<TForm>(Application);
  Elsewhere->Show();
  Elsewhere->SetBounds(600, 600, 100, 100);
  struct Case {
    const char* What;
    bool OnButton;
    bool ElsewhereActive;
    bool Selected;
  };
  const Case kCases[] = {{"a link", false, false, true},
                         {"a link, another window active", false, true, false},
                         {"the form's button", true, false, false}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    Manager->SetSelectedItem(nullptr);
    KxHeadlessActivate(C.ElsewhereActive ? Elsewhere->Handle() : Window->Handle());
    KxHeadlessProcessMessages();
    const TPoint P = C.OnButton ? Button->ClientToScreen(TPoint{10, 10}) : At(Toolbar, u"B");
    KxHeadlessClick(P.X, P.Y);
    KxHeadlessProcessMessages();
    EXPECT_EQ(Manager->SelectedItem() == ControlOf(u"B"), C.Selected);
    EXPECT_EQ(ButtonClicks, 0);
    EXPECT_EQ(GetActiveWindow(), C.ElsewhereActive ? Elsewhere->Handle() : Window->Handle());
  }
  Elsewhere->Free();
}

// An edit control that keeps its window hidden: focused, it takes no focus from the window that has it.
class TQuietEditControl : public TkxBarEditControl {
  KX_CLASS(TQuietEditControl, TkxBarEditControl)
 public:
  void Show() override {}
};

// The pop-up's name entry gives the focus back to the customization window's command list, which comes to
// the front from behind another window: the pop-up is lifted meanwhile and stays above the window, no longer
// top-most.
TEST_F(RunTimeCustomizing, TheNameEntryGivesTheFocusBackBelowThePopup) {
  RegkxItemList()->SetItemControlClass(TkxBarEdit::StaticClass(), TQuietEditControl::StaticClass());
  auto* Elsewhere = New<TForm>(Application);
  Elsewhere->SetBounds(600, 500, 100, 100);
  Elsewhere->Show();
  KxHeadlessActivate(Elsewhere->Handle());
  KxHeadlessProcessMessages();
  TkxBarDesignController* D = BarDesignController();
  TkxBarItemLink* C = Toolbar->ItemLinks()->Items(2);
  D->SelectItem(C, soExclusive);
  D->ShowCustomizePopup(Toolbar, C);
  TkxBarCustomizingPopup* Popup = D->CustomizationPopup();
  ASSERT_NE(Popup, nullptr);
  TkxBarItem* Name = barstest::EntryNamed(Popup->ItemLinks(), u"&Name:");
  ASSERT_NE(Name, nullptr);
  auto* Edit = dynamic_cast<TQuietEditControl*>(Name->Links(0)->Control());
  ASSERT_NE(Edit, nullptr);
  Edit->ControlClick(false);
  ASSERT_TRUE(Edit->Focused());
  // The window it gives the focus back to.
  Manager->FPrevFocusedControl = Window->lbItems->Handle();
  auto Above = [](HWND AUpper, HWND ALower) {
    for (HWND W = GetWindow(AUpper, GW_HWNDNEXT); W; W = GetWindow(W, GW_HWNDNEXT))
      if (W == ALower) return true;
    return false;
  };
  ASSERT_TRUE(Above(Elsewhere->Handle(), Window->Handle()));
  Edit->ControlInactivate(true);
  EXPECT_EQ(GetFocus(), Window->lbItems->Handle());
  ASSERT_EQ(D->CustomizationPopup(), Popup);
  EXPECT_TRUE(Above(Popup->Handle(), Window->Handle()));
  EXPECT_EQ(GetWindowLongW(Popup->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  Elsewhere->Free();
}

// A right click on a link of the host form's toolbar opens the pop-up; a click into its name entry, made
// while the customization window is active, leaves the pop-up open with the entry's own window taking the
// keys; a caption typed there and Enter rename the link.
TEST_F(RunTimeCustomizing, ACaptionTypedIntoThePopupsNameEntry) {
  // The pop-up's entries are the real ones: the name entry is an edit window.
  RestoreItemControlClasses();
  KxHeadlessActivate(Window->Handle());
  KxHeadlessProcessMessages();
  const TPoint C = At(Toolbar, u"C");
  KxHeadlessMouseMove(C.X, C.Y);
  KxHeadlessMouseDown(VK_RBUTTON);
  KxHeadlessMouseUp(VK_RBUTTON);
  KxHeadlessProcessMessages();
  TkxBarCustomizingPopup* Popup = BarDesignController()->CustomizationPopup();
  ASSERT_NE(Popup, nullptr);
  TkxBarItem* Name = barstest::EntryNamed(Popup->ItemLinks(), u"&Name:");
  ASSERT_NE(Name, nullptr);
  auto* Edit = dynamic_cast<TkxBarEditControl*>(Name->Links(0)->Control());
  ASSERT_NE(Edit, nullptr);
  // The middle of the entry's edit box.
  const TRect Box = Edit->FParts.empty() ? TRect{} : Edit->FParts[0];
  ASSERT_FALSE(Box.IsEmpty());
  const TPoint In = ScreenOf(Popup, {(Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2});
  KxHeadlessClick(In.X, In.Y);
  KxHeadlessProcessMessages();
  ASSERT_EQ(BarDesignController()->CustomizationPopup(), Popup) << "the click keeps the pop-up open";
  ASSERT_TRUE(Edit->Focused());
  EXPECT_EQ(GetFocus(), Edit->GetHandle());
  KxHeadlessText(u"Renamed");
  KxHeadlessProcessMessages();
  ASSERT_EQ(BarDesignController()->CustomizationPopup(), Popup) << "the keys go to the entry";
  EXPECT_EQ(Edit->GetText(), u"Renamed");
  KxHeadlessKey(VK_RETURN);
  KxHeadlessProcessMessages();
  TkxBarItemLink* Link = Toolbar->ItemLinks()->Items(2);
  EXPECT_EQ(Link->Caption(), u"Renamed");
  EXPECT_EQ(Link->Item()->Caption(), u"C") << "the item keeps its caption";
  EXPECT_EQ(BarDesignController()->CustomizationPopup(), nullptr) << "Enter closes the pop-up";
  EXPECT_EQ(GetActiveWindow(), Window->Handle());
}

// The customization window's own menu, its combo entry holding the focus, closes when the customized
// manager's form goes inactive in favour of another window, but not when in favour of that menu itself.
TEST_F(RunTimeCustomizing, TheWindowsOwnMenuClosesWhenTheHostFormGoesInactiveToAnotherWindow) {
  RestoreItemControlClasses();
  auto* Elsewhere = New<TForm>(Application);
  Elsewhere->SetBounds(600, 600, 100, 100);
  Elsewhere->Show();
  KxHeadlessActivate(Window->Handle());
  KxHeadlessProcessMessages();
  TkxBarPopupMenu* Popup = Window->CategoriesPopupMenu;
  for (bool ToTheMenu : {true, false}) {
    SCOPED_TRACE(ToTheMenu ? "to the menu" : "to another window");
    const TPoint At = Window->ClientToScreen(TPoint{20, 20});
    Popup->PopupEx(At.X, At.Y, 0, 0, false, nullptr, false, nullptr);
    TkxBarSubMenuControl* Menu = Popup->SubMenuControl();
    ASSERT_NE(Menu, nullptr);
    auto* Combo = dynamic_cast<TkxBarWinControl*>(Window->CategoriesItemsVisible->Links(0)->Control());
    ASSERT_NE(Combo, nullptr);
    Menu->SetKeySelectedItem(Combo);
    Combo->ControlClick(false);
    ASSERT_TRUE(Combo->Focused());
    Manager->ActivateFloatToolbars(false, true, ToTheMenu ? Menu->Handle() : Elsewhere->Handle());
    EXPECT_EQ(Popup->SubMenuControl() == Menu, ToTheMenu);
    if (Popup->SubMenuControl()) Popup->SubMenuControl()->HideAll();
    KxHeadlessProcessMessages();
  }
  Elsewhere->Free();
}

// The customization window at design time (the designer double), on the page of the commands, with the
// categories Default, Edit and View holding X, Y and Z.
class DesignTimeCategories : public BarControlFixture {
 protected:
  void SetUp() override {
    BarControlFixture::SetUp();
    TDesignAccess::Set(Form, true);
    TDesignAccess::Set(Manager, true);
    Manager->SetDesignHelper(&Designer);
    for (const char16_t* N : {u"Edit", u"View"})
      Manager->Categories()->Add(N);
    Integer Category = 0;
    for (const char16_t* N : {u"X", u"Y", u"Z"})
      Item(N)->SetCategory(Category++);
    Manager->Customizing(true);
    Window = dynamic_cast<TkxBarCustomizationForm*>(kxBarCustomizingForm());
    ASSERT_NE(Window, nullptr);
    Window->SetBounds(450, 100, Window->Width(), Window->Height());
    Window->SwitchToItemsPage();
    Application->ProcessMessages();
  }
  void TearDown() override {
    KxHeadlessMouseUp();
    Manager->Customizing(false);
    Manager->SetDesignHelper(nullptr);
    TDesignAccess::Set(Manager, false);
    TDesignAccess::Set(Form, false);
    BarControlFixture::TearDown();
  }
  TPoint Row(Integer AIndex) const {
    const TRect R = Window->lbCategories->ItemRect(AIndex);
    return Window->lbCategories->ClientToScreen(TPoint{R.Left + 10, (R.Top + R.Bottom) / 2});
  }
  std::string Categories() const {
    std::string S;
    for (Integer I = 0; I < Manager->Categories()->Count(); ++I)
      S += (S.empty() ? "" : " ") + barstest::Utf8(Manager->Categories()->Strings(I));
    return S;
  }
  static std::string Rows(TListBox* AList) {
    std::string S;
    for (Integer I = 0; I < AList->Items()->Count(); ++I)
      S += (S.empty() ? "" : " ") + barstest::Utf8(AList->Items()->Strings(I));
    return S;
  }
  std::string CategoryOf(const char16_t* AItem) const {
    return barstest::Utf8(Manager->Categories()->Strings(Manager->GetItemByName(AItem)->Category()));
  }

  barstest::TTestDesigner Designer;
  TkxBarCustomizationForm* Window = nullptr;
};

// A category pressed in the list and dragged down or up takes the place of each row it passes, in the
// manager and in the list, its commands with it; it stays selected with its commands listed, and the list
// leaves the drag mode.
TEST_F(DesignTimeCategories, ADraggedCategoryTakesThePlaceOfEachRowItPasses) {
  TListBox* L = Window->lbCategories;
  ASSERT_EQ(Rows(L), "Default Edit View");
  struct Drag {
    Integer From, To;
    const char* Expected;
    const char* Commands;
  };
  const Drag kDrags[] = {{0, 2, "Edit View Default", "A B C D X"}, {1, 0, "View Edit Default", "Z"}};
  for (const Drag& D : kDrags) {
    SCOPED_TRACE(D.Expected);
    const TPoint From = Row(D.From);
    KxHeadlessMouseMove(From.X, From.Y);
    KxHeadlessMouseDown();
    KxHeadlessProcessMessages();
    for (Integer R = D.From; R != D.To;) {
      R += D.To > D.From ? 1 : -1;
      const TPoint P = Row(R);
      KxHeadlessMouseMove(P.X, P.Y);
      KxHeadlessProcessMessages();
    }
    KxHeadlessMouseUp();
    KxHeadlessProcessMessages();
    EXPECT_EQ(Categories(), D.Expected);
    EXPECT_EQ(Rows(L), D.Expected);
    EXPECT_EQ(L->ItemIndex(), D.To);
    EXPECT_EQ(Rows(Window->lbItems), D.Commands);
    EXPECT_EQ(L->DragMode(), dmManual);
  }
  EXPECT_EQ(CategoryOf(u"X"), "Default");
  EXPECT_EQ(CategoryOf(u"Y"), "Edit");
  EXPECT_EQ(CategoryOf(u"Z"), "View");
  EXPECT_GT(Designer.ModifiedCount, 0);
}

} // namespace
