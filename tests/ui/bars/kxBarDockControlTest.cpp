// Dock controls: the rows and columns of docked toolbar windows, the row layout that squeezes toolbars
// that do not fit, the dock's own size, the drop zones and the placed dock control's least size.
#include <gtest/gtest.h>

#include <functional>

#include "BarsTestSupport.h"
#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarToolbar.h"

using namespace barstest;

namespace {

// A toolbar window whose sizes are given: along its dock between MinLen and MaxLen, Thick across. A
// multi-line one wraps into as many rows of Thick as its full length needs for a length.
class TSizedToolbar : public TkxBarControl {
  KX_CLASS(TSizedToolbar, TkxBarControl)
 public:
  Integer GetMinWidth(TkxBarDockingStyle S) override { return Along(S) ? MinLen : Thick; }
  Integer GetMinHeight(TkxBarDockingStyle S) override { return Along(S) ? Thick : MinLen; }
  Integer GetMaxWidth(TkxBarDockingStyle S) override { return Along(S) ? MaxLen : Thick; }
  Integer GetMaxHeight(TkxBarDockingStyle S) override { return Along(S) ? Thick : MaxLen; }
  void GetSizeForWidth(TkxBarDockingStyle, Integer AWidth, TSize& ASize) override {
    ASize = TSize{AWidth, Across(AWidth)};
  }
  void GetSizeForHeight(TkxBarDockingStyle, Integer AHeight, TSize& ASize, bool) override {
    ASize = TSize{Across(AHeight), AHeight};
  }

  // Counts the toolbar's layouts.
  void CalcControlsPositions() override {
    ++Layouts;
    Inherited::CalcControlsPositions();
  }

  // No painter: no frame around the given sizes.
  TkxBarPainter* Painter() const override { return FPainter; }

  Integer MinLen = 50, MaxLen = 200, Thick = 22;
  Integer Layouts = 0;

 private:
  static bool Along(TkxBarDockingStyle S) { return S != dsLeft && S != dsRight; }
  Integer Across(Integer ALength) const {
    if (!Bar() || !Bar()->MultiLine() || ALength <= 0) return Thick;
    return (MaxLen + ALength - 1) / ALength * Thick;
  }
};

class DockControl : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    Form->SetBounds(100, 100, 640, 480);
    Form->SetClientWidth(600);
    Form->Show();
  }
  void TearDown() override {
    FreeToolbars();
    BarsFixture::TearDown();
  }
  // The toolbars leave their docks and go.
  void FreeToolbars() {
    for (TSizedToolbar* W : Toolbars) {
      if (W->Bar()) {
        W->Bar()->RemoveFromDockRow(true);
        W->Bar()->SetControl(nullptr);
      }
      W->Free();
    }
    Toolbars.clear();
  }

  // A toolbar window of a new bar docked in D, with its origin dropped at the client point P of D.
  TSizedToolbar* Dock(TkxDockControl* D, Integer AMin, Integer AMax, const TPoint& P, Integer AThick = 22) {
    TkxBar* B = Bar((u"Bar" + IntToStr(static_cast<Integer>(Toolbars.size()))).c_str());
    if (auto* Placed = dynamic_cast<TkxBarDockControl*>(D)) B->SetDockControl(Placed);
    B->SetDockingStyle(D->GetDockingStyle());
    auto* W = New<TSizedToolbar>(Manager);
    Toolbars.push_back(W);
    W->MinLen = AMin;
    W->MaxLen = AMax;
    W->Thick = AThick;
    W->SetBar(B);
    B->SetControl(W);
    W->SetParent(D);
    W->SetBounds(P.X, P.Y, D->Horizontal() ? AMax : AThick, D->Horizontal() ? AThick : AMax);
    W->SetVisible(true);
    W->HandleNeeded();
    D->AddBarControl(W, D->ClientToScreen(P), true);
    return W;
  }
  TkxDockControl* MainDock(TkxBarDockingStyle S) { return Manager->Bars()->DockControls(S); }
  // A placed dock control at the form's top, not aligned, ALength pixels long.
  TkxBarDockControl* Placed(Integer ALength) {
    auto* D = New<TkxBarDockControl>(Form);
    D->SetBarManager(Manager);
    D->SetAlign(dalNone);
    D->SetParent(Form);
    D->SetBounds(0, 0, ALength, 0);
    return D;
  }
  static Integer RowOf(TkxDockControl* D, TkxBarControl* W) {
    return W->Bar() && W->Bar()->DockRow() ? D->IndexOfRow(W->Bar()->DockRow()) : -1;
  }

  std::vector<TSizedToolbar*> Toolbars;
};

// The four main dock controls stand along the form's edges, aligned by their style, and belong to the
// manager; a placed one joins the manager's dock controls and leaves them when it goes.
TEST_F(DockControl, MainDocksAlongTheEdgesAndPlacedOnesJoinTheManager) {
  const struct {
    TkxBarDockingStyle Style;
    TAlign Align;
  } kCases[] = {{dsLeft, alLeft}, {dsTop, alTop}, {dsRight, alRight}, {dsBottom, alBottom}};
  for (const auto& C : kCases) {
    TkxDockControl* D = MainDock(C.Style);
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->Align(), C.Align);
    EXPECT_EQ(D->GetDockingStyle(), C.Style);
    EXPECT_EQ(D->Parent(), Form);
    EXPECT_TRUE(D->Main());
    EXPECT_TRUE(Manager->IsInternalDockControl(D));
  }
  EXPECT_EQ(Manager->DockControlCount(), 4);
  TkxBarDockControl* P = Placed(300);
  EXPECT_EQ(Manager->DockControlCount(), 5);
  EXPECT_FALSE(Manager->IsInternalDockControl(P));
  EXPECT_EQ(P->GetDockingStyle(), dsTop);
  P->Free();
  EXPECT_EQ(Manager->DockControlCount(), 4);
}

// One row of two toolbars (least and greatest lengths 50/200 and 60/300) laid out in a dock L pixels
// long from their stored positions; worked by hand from the row rules.
TEST_F(DockControl, RowLayoutKeepsPositionsWhenTheRowFitsAndSqueezesWhenNot) {
  struct Case {
    const char* Name;
    Integer L;
    Integer PosA, PosB;
    bool AutoAlign, RestA, RestB, MultiA;
    Integer LeftA, WidthA, LeftB, WidthB;
    bool TruncA, TruncB;
    Integer Height;
  };
  const Case kCases[] = {
      {"fits: both keep their places", 600, 0, 250, false, false, false, false, 0, 200, 250, 300, false,
       false, 22},
      {"fits: the last pulled back from the end", 600, 0, 400, false, false, false, false, 0, 200, 300, 300,
       false, false, 22},
      {"fits: pulled back, never over the one before", 500, 150, 350, false, false, false, false, 0, 200, 200,
       300, false, false, 22},
      {"400: the second squeezed to the row's end", 400, 0, 250, false, false, false, false, 0, 200, 200, 200,
       false, true, 22},
      {"300: both squeezed, the first takes the rest", 300, 0, 100, false, false, false, false, 0, 100, 100,
       200, true, true, 22},
      {"80: never below the least lengths", 80, 0, 100, false, false, false, false, 0, 50, 50, 60, true, true,
       22},
      {"a multi-line toolbar wraps instead", 300, 0, 100, false, false, false, true, 0, 100, 100, 200, false,
       true, 44},
      {"AutoAlignBars packs them", 600, 100, 350, true, false, false, false, 0, 200, 200, 300, false, false,
       22},
      {"the first takes the rest up to the next", 600, 100, 350, false, true, false, false, 0, 300, 300, 300,
       false, false, 22},
      {"the last takes the rest of the row", 600, 0, 250, false, false, true, false, 0, 200, 200, 400, false,
       false, 22},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Manager->SetAutoAlignBars(C.AutoAlign);
    TkxBarDockControl* D = Placed(C.L);
    TSizedToolbar* A = Dock(D, 50, 200, TPoint(0, 0));
    TSizedToolbar* B = Dock(D, 60, 300, TPoint(300, 0));
    ASSERT_EQ(D->RowCount(), 1);
    ASSERT_EQ(D->Rows(0)->ColCount(), 2);
    A->Bar()->SetUseRestSpace(C.RestA);
    B->Bar()->SetUseRestSpace(C.RestB);
    A->Bar()->SetMultiLine(C.MultiA);
    D->Rows(0)->Cols(0)->SetPos(TPoint(C.PosA, 0));
    D->Rows(0)->Cols(1)->SetPos(TPoint(C.PosB, 0));
    D->UpdateDock();
    EXPECT_EQ(A->BoundsRect(), Bounds(C.LeftA, 0, C.WidthA, C.Height));
    EXPECT_EQ(B->BoundsRect(), Bounds(C.LeftB, 0, C.WidthB, C.Height));
    EXPECT_EQ(A->FTruncated, C.TruncA);
    EXPECT_EQ(B->FTruncated, C.TruncB);
    EXPECT_EQ(D->Height(), C.Height);
    FreeToolbars();
    D->Free();
  }
  Manager->SetAutoAlignBars(false);
}

// A WholeRow toolbar spans the dock (at least its least length) and is truncated only when shorter than
// its greatest length; dropped on an occupied row it opens a row of its own.
TEST_F(DockControl, AWholeRowToolbarTakesARowOfItsOwn) {
  const struct {
    Integer L, Width;
    bool Truncated;
  } kCases[] = {{600, 600, false}, {150, 150, true}, {30, 50, true}};
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.L);
    TkxBarDockControl* D = Placed(C.L);
    TSizedToolbar* W = Dock(D, 50, 200, TPoint(0, 0));
    W->Bar()->SetWholeRow(true);
    D->UpdateDock();
    EXPECT_EQ(W->BoundsRect(), Bounds(0, 0, C.Width, 22));
    EXPECT_EQ(W->FTruncated, C.Truncated);
    FreeToolbars();
    D->Free();
  }

  TkxDockControl* D = MainDock(dsTop);
  TSizedToolbar* A = Dock(D, 50, 100, TPoint(0, 0));
  TSizedToolbar* B = Dock(D, 50, 100, TPoint(300, 2));
  EXPECT_EQ(D->RowCount(), 1);
  EXPECT_EQ(RowOf(D, B), 0);
  TkxBar* Whole = Bar(u"Whole");
  Whole->SetWholeRow(true);
  Whole->SetDockingStyle(dsTop);
  auto* W = New<TSizedToolbar>(Manager);
  Toolbars.push_back(W);
  W->SetBar(Whole);
  Whole->SetControl(W);
  W->SetParent(D);
  W->SetVisible(true);
  D->AddBarControl(W, D->ClientToScreen(TPoint(150, 2)), true);
  EXPECT_EQ(D->RowCount(), 2);
  EXPECT_EQ(RowOf(D, A), 1);
  EXPECT_EQ(RowOf(D, W), 0);
  EXPECT_EQ(W->BoundsRect(), Bounds(0, 0, 600, 22));
  EXPECT_EQ(A->Top(), 22);
  EXPECT_EQ(D->Height(), 44);
  // A toolbar dropped on the WholeRow toolbar's row opens one too.
  TSizedToolbar* C = Dock(D, 50, 100, TPoint(400, 2));
  EXPECT_EQ(D->RowCount(), 3);
  EXPECT_EQ(Whole->DockRow()->ColCount(), 1);
  EXPECT_TRUE(Whole->OneOnRow());
  EXPECT_TRUE(C->Bar()->OneOnRow());
}

// Where a point across a dock of two 26-pixel rows lands: the 5-pixel band of each boundary opens a
// row, 9 to 14 pixels into a top dock's row and 12 to 17 into a bottom dock's; worked by hand from the
// zone rules with the default zone size 23.
TEST_F(DockControl, GetRowAtPosOpensARowInTheFivePixelBand) {
  const struct {
    TkxBarDockingStyle Style;
    Integer Y;
    Integer Row;
    bool NewRow;
  } kCases[] = {
      {dsTop, -40, 0, true},    {dsTop, -14, 0, true},   {dsTop, -10, 0, true},   {dsTop, -9, 0, false},
      {dsTop, 0, 0, false},     {dsTop, 8, 0, false},    {dsTop, 9, 1, true},     {dsTop, 13, 1, true},
      {dsTop, 14, 1, false},    {dsTop, 34, 1, false},   {dsTop, 35, 2, true},    {dsTop, 39, 2, true},
      {dsTop, 40, 2, true},     {dsTop, 52, 2, true},    {dsTop, 90, 2, true},    {dsBottom, -12, 0, true},
      {dsBottom, 11, 0, false}, {dsBottom, 12, 1, true}, {dsBottom, 16, 1, true}, {dsBottom, 17, 1, false},
      {dsBottom, 37, 1, false}, {dsBottom, 38, 2, true},
  };
  for (TkxBarDockingStyle S : {dsTop, dsBottom}) {
    TkxDockControl* D = MainDock(S);
    Dock(D, 50, 100, TPoint(0, 0), 26);
    Dock(D, 50, 100, TPoint(0, 40), 26);
    ASSERT_EQ(D->RowCount(), 2);
    ASSERT_EQ(D->Height(), 52);
    for (const auto& C : kCases) {
      if (C.Style != S) continue;
      SCOPED_TRACE(C.Y);
      bool NewRow = false;
      EXPECT_EQ(D->GetRowAtPos(D->ClientToScreen(TPoint(300, C.Y)), NewRow), C.Row);
      EXPECT_EQ(NewRow, C.NewRow);
    }
  }
}

// The point the bars aim at for a row (or a new row) lands on that row again.
TEST_F(DockControl, GetPosForRowAimsAtTheRowGetRowAtPosFinds) {
  for (TkxBarDockingStyle S : {dsLeft, dsTop, dsRight, dsBottom}) {
    SCOPED_TRACE(static_cast<int>(S));
    TkxDockControl* D = MainDock(S);
    const bool H = D->Horizontal();
    Dock(D, 50, 100, TPoint(0, 0), 26);
    Dock(D, 50, 100, H ? TPoint(0, 40) : TPoint(40, 0), 26);
    ASSERT_EQ(D->RowCount(), 2);
    for (Integer Row = 0; Row <= 2; ++Row)
      for (bool New : {false, true}) {
        if (Row == 2 && !New) continue;
        TPoint P = D->ClientToScreen(TPoint(5, 5));
        D->GetPosForRow(Row, New, P);
        bool Found = false;
        EXPECT_EQ(D->GetRowAtPos(P, Found), Row) << Row << " " << New;
        EXPECT_EQ(Found, New) << Row << " " << New;
      }
  }
}

// A dropped toolbar's row index is limited: far above the dock it joins or opens row 0, beyond the last
// row it opens a row at the end.
TEST_F(DockControl, AddBarControlLimitsTheRow) {
  const struct {
    Integer Y;
    Integer Rows, Row;
  } kCases[] = {{-20, 1, 0}, {-12, 2, 0}, {5, 1, 0}, {30, 2, 1}};
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Y);
    TkxBarDockControl* D = Placed(600);
    Dock(D, 50, 100, TPoint(0, 0), 26);
    TSizedToolbar* W = Dock(D, 50, 100, TPoint(300, C.Y), 26);
    EXPECT_EQ(D->RowCount(), C.Rows);
    EXPECT_EQ(RowOf(D, W), C.Row);
    FreeToolbars();
    D->Free();
  }
}

// A dock grows and shrinks to its rows; a right dock grows to the left and a bottom dock upwards, keeping
// the edge at the form's side.
TEST_F(DockControl, DocksGrowToTheirRowsKeepingTheFormSideEdge) {
  const struct { TkxBarDockingStyle Style; } kCases[] = {{dsLeft}, {dsTop}, {dsRight}, {dsBottom}};
  for (const auto& C : kCases) {
    SCOPED_TRACE(static_cast<int>(C.Style));
    TkxDockControl* D = MainDock(C.Style);
    const bool H = D->Horizontal();
    const TRect Before = D->BoundsRect();
    EXPECT_EQ(H ? Before.Height() : Before.Width(), 0);
    TSizedToolbar* A = Dock(D, 50, 100, TPoint(0, 0), 30);
    TSizedToolbar* B = Dock(D, 50, 100, H ? TPoint(0, 40) : TPoint(40, 0), 24);
    const TRect R = D->BoundsRect();
    EXPECT_EQ(H ? R.Height() : R.Width(), 54);
    switch (C.Style) {
    case dsRight:
      EXPECT_EQ(R.Right, Before.Right);
      EXPECT_EQ(R.Left, Before.Right - 54);
      break;
    case dsBottom:
      EXPECT_EQ(R.Bottom, Before.Bottom);
      break;
    case dsLeft:
      EXPECT_EQ(R.Left, Before.Left);
      break;
    default:
      EXPECT_EQ(R.Top, Before.Top);
      break;
    }
    // The second row's toolbar sits behind the first row, across the dock.
    EXPECT_EQ(H ? B->Top() : B->Left(), 30);
    // Taken out, the dock shrinks back.
    B->Bar()->RemoveFromDockRow(true);
    A->Bar()->RemoveFromDockRow(true);
    D->UpdateDock();
    EXPECT_EQ(D->RowCount(), 0);
    EXPECT_EQ(D->BoundsRect(), Before);
  }
}

// The dock zone is the dock widened by the zone size at both ends along it, and across too for top and
// bottom docks, in screen coordinates.
TEST_F(DockControl, DockZoneBoundsWidenTheDock) {
  for (TkxBarDockingStyle S : {dsLeft, dsTop, dsRight, dsBottom}) {
    SCOPED_TRACE(static_cast<int>(S));
    TkxDockControl* D = MainDock(S);
    const TPoint O = D->ClientToScreen(TPoint(0, 0));
    const TRect R = D->GetDockZoneBounds();
    if (D->Horizontal())
      EXPECT_EQ(R, TRect(O.X - 23, O.Y - 23, O.X + D->Width() + 23, O.Y + D->Height() + 23));
    else
      EXPECT_EQ(R, TRect(O.X, O.Y - 23, O.X + D->Width(), O.Y + D->Height() + 23));
  }
}

// Puts a component into or out of design mode.
struct TDesignAccess : TComponent {
  static void Set(TComponent* C, bool AOn) { (C->*&TDesignAccess::SetComponentState)(csDesigning, AOn); }
};

// A placed dock control without rows is 0 pixels across at run time, 3 at design time, 0 at design time
// when allowed; with rows it takes their size.
TEST_F(DockControl, APlacedDockWithoutRowsIsThreePixelsAtDesignTimeAndNoneAtRunTime) {
  auto* D = New<TkxBarDockControl>(Form);
  D->SetBarManager(Manager);
  D->SetParent(Form);
  EXPECT_EQ(D->Align(), dalTop);
  EXPECT_EQ(D->Height(), 0);
  D->SetHeight(40);
  EXPECT_EQ(D->Height(), 0);
  TDesignAccess::Set(D, true);
  D->SetHeight(40);
  EXPECT_EQ(D->Height(), 3);
  D->SetAllowZeroSizeInDesignTime(true);
  D->SetHeight(40);
  EXPECT_EQ(D->Height(), 0);
  TDesignAccess::Set(D, false);
  Dock(D, 50, 100, TPoint(0, 0), 26);
  EXPECT_EQ(D->Height(), 26);
}

} // namespace

namespace {

// The docks' colour follows the form while the manager's AutoDockColor is set, else the manager's
// DockColor; a placed dock given a colour keeps it until UseOwnColor is switched off. Each step runs
// after the ones before it.
TEST_F(DockControl, ColourFollowsTheFormOrTheManagerUnlessAPlacedDockHasItsOwn) {
  TkxDockControl* Main = MainDock(dsTop);
  TkxBarDockControl* P = Placed(300);
  TForm* F = Form;
  TkxBarManager* M = Manager;
  Form->SetColor(clRed);
  const struct {
    const char* Step;
    std::function<void()> Do;
    TColor MainColor, PlacedColor;
    bool OwnColor;
  } kSteps[] = {
      {"the form's colour", [] {}, clRed, clRed, false},
      {"the form changes", [F] { F->SetColor(clBlue); }, clBlue, clBlue, false},
      {"the manager's colour", [M] { M->SetDockColor(clGreen); }, clGreen, clGreen, false},
      {"the form changes, the docks stay", [F] { F->SetColor(clNavy); }, clGreen, clGreen, false},
      {"the placed dock's own", [P] { P->SetColor(clYellow); }, clGreen, clYellow, true},
      {"the manager's again, not for the placed one", [M] { M->SetDockColor(clMaroon); }, clMaroon, clYellow,
       true},
      {"back to the form's", [M] { M->SetAutoDockColor(true); }, clNavy, clYellow, true},
      {"the placed one gives its own up", [P] { P->SetUseOwnColor(false); }, clNavy, clNavy, false},
      {"and follows the form", [F] { F->SetColor(clTeal); }, clTeal, clTeal, false},
  };
  for (const auto& S : kSteps) {
    SCOPED_TRACE(S.Step);
    S.Do();
    EXPECT_EQ(Main->Color(), S.MainColor);
    EXPECT_EQ(P->Color(), S.PlacedColor);
    EXPECT_EQ(P->UseOwnColor(), S.OwnColor);
  }
}

// A sunken border takes a pixel on each side: a dock with rows is 2 pixels larger than they are, an empty
// one stays empty; a placed dock follows the manager until it is given its own border.
TEST_F(DockControl, ASunkenBorderTakesAPixelOnEachSide) {
  TkxDockControl* Main = MainDock(dsTop);
  TkxBarDockControl* P = Placed(300);
  TkxBarManager* M = Manager;
  P->SetTop(200);
  Dock(Main, 50, 100, TPoint(0, 0), 26);
  Dock(P, 50, 100, TPoint(0, 0), 26);
  const struct {
    const char* Step;
    std::function<void()> Do;
    Integer MainHeight, PlacedHeight;
  } kSteps[] = {
      {"no border", [] {}, 26, 26},
      {"the manager's border", [M] { M->SetSunkenBorder(true); }, 28, 28},
      {"the placed dock's own", [P] { P->SetSunkenBorder(false); }, 28, 26},
      {"the manager's again", [P] { P->SetUseOwnSunkenBorder(false); }, 28, 28},
      {"its own, keeping the border in force", [P] { P->SetUseOwnSunkenBorder(true); }, 28, 28},
      {"the manager drops its border, not the placed one", [M] { M->SetSunkenBorder(false); }, 26, 28},
  };
  for (const auto& S : kSteps) {
    SCOPED_TRACE(S.Step);
    S.Do();
    EXPECT_EQ(Main->Height(), S.MainHeight);
    EXPECT_EQ(P->Height(), S.PlacedHeight);
    EXPECT_EQ(Main->ClientHeight(), 26);
    EXPECT_EQ(P->ClientHeight(), 26);
  }
  EXPECT_EQ(MainDock(dsBottom)->Height(), 0);
}

// A dock that changes size closes the open menus of its manager, unless the menu holds the mouse.
TEST_F(DockControl, ResizingADockClosesTheManagersOpenMenu) {
  for (bool Capturing : {false, true}) {
    SCOPED_TRACE(Capturing ? "capturing" : "not capturing");
    TkxDockControl* D = MainDock(dsTop);
    TSizedToolbar* W = Dock(D, 50, 100, TPoint(0, 0), 26);
    auto* Menu = New<TkxBarSubMenuControl>(Manager);
    Menu->SetParent(Form);
    Menu->HandleNeeded();
    Menu->SetParentBar(W);
    W->SetIsActive(true);
    Menu->SetIsActive(true);
    if (Capturing) SetCapture(Menu->Handle());
    Dock(D, 50, 100, TPoint(0, 40), 26);
    EXPECT_EQ(D->Height(), 52);
    EXPECT_EQ(Menu->IsActive(), Capturing);
    EXPECT_EQ(ActiveBarControl() == static_cast<IkxBarActiveControl*>(Menu), Capturing);
    ReleaseCapture();
    if (Menu->IsActive()) Menu->HideAll(bcrCancel);
    Menu->Free();
    FreeToolbars();
    D->UpdateDock();
  }
}

// A double click on the dock beside its toolbar opens the customization when the manager lets the user
// customize, and does nothing when it does not.
TEST_F(DockControl, ADoubleClickOnTheDockOpensTheCustomization) {
  TkxDockControl* D = MainDock(dsTop);
  Dock(D, 50, 100, TPoint(0, 0), 26);
  Integer Shown = 0;
  Manager->OnShowCustomizingForm = [&](TObject*) { ++Shown; };
  const TPoint Empty = D->ClientToScreen(TPoint(300, 13));
  for (bool Allowed : {false, true}) {
    SCOPED_TRACE(Allowed ? "allowed" : "not allowed");
    Manager->SetCanCustomize(Allowed);
    KxHeadlessDoubleClick(Empty.X, Empty.Y);
    KxHeadlessProcessMessages();
    EXPECT_EQ(Manager->IsCustomizing(), Allowed);
    EXPECT_EQ(Shown, Allowed ? 1 : 0);
  }
  Manager->Customizing(false);
  Manager->OnShowCustomizingForm = nullptr;
}

// A click does not activate a dock of a manager: the form comes forward instead; a dock without a manager
// takes the default answer.
TEST_F(DockControl, AClickDoesNotActivateTheDock) {
  TkxDockControl* Main = MainDock(dsTop);
  auto* Lone = New<TkxBarDockControl>(Form);
  Lone->SetParent(Form);
  EXPECT_EQ(SendMessageW(Main->Handle(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Form->Handle()), 0),
            MA_NOACTIVATE);
  EXPECT_EQ(SendMessageW(Lone->Handle(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Form->Handle()), 0),
            MA_ACTIVATE);
}

// An own background picture makes the dock double-buffered and is tiled from the dock's origin.
TEST_F(DockControl, AnOwnBackgroundPictureIsTiled) {
  TkxDockControl* D = MainDock(dsTop);
  EXPECT_FALSE(D->IsTransparent());
  EXPECT_FALSE(D->DoubleBuffered());
  auto Pic = MakeOwned<TBitmap>();
  Pic->SetSize(2, 1);
  Pic->Canvas()->SetPixels(0, 0, clRed);
  Pic->Canvas()->SetPixels(1, 0, clBlue);
  D->SetBackgroundBitmap(Pic.get());
  EXPECT_TRUE(D->IsTransparent());
  EXPECT_TRUE(D->DoubleBuffered());
  auto Out = MakeOwned<TBitmap>();
  Out->SetSize(4, 1);
  D->FillBackground(Out->Canvas()->Handle(), TRect(0, 0, 4, 1), TRect(1, 0, 5, 1), nullptr, clNone);
  EXPECT_EQ(Out->Canvas()->Pixels(0, 0), clBlue);
  EXPECT_EQ(Out->Canvas()->Pixels(1, 0), clRed);
  EXPECT_EQ(Out->Canvas()->Pixels(2, 0), clBlue);
}

} // namespace

namespace {

// A toolbar dropped on a row goes before the first column whose bar's docked position along the dock is
// at or beyond the point, else at the end; a missing or empty row answers 0.
TEST_F(DockControl, GetColAtPosFollowsTheDockedPositions) {
  TkxDockControl* D = MainDock(dsTop);
  TSizedToolbar* A = Dock(D, 50, 100, TPoint(0, 0));
  TSizedToolbar* B = Dock(D, 50, 100, TPoint(300, 0));
  A->Bar()->SetDockedLeft(0);
  B->Bar()->SetDockedLeft(300);
  ASSERT_EQ(D->Rows(0)->ColCount(), 2);
  const struct {
    Integer Row, X, Col;
  } kCases[] = {{0, 0, 0}, {0, 1, 1}, {0, 300, 1}, {0, 301, 2}, {0, 500, 2}, {1, 100, 0}, {-1, 100, 0}};
  for (const auto& C : kCases)
    EXPECT_EQ(D->GetColAtPos(C.Row, D->ClientToScreen(TPoint(C.X, 5))), C.Col) << C.Row << " " << C.X;
}

// While a toolbar is dragged, right and bottom docks stack their rows from the far edge, so that they stay
// at the form's edge while the dock changes size; left and top docks always from their start.
TEST_F(DockControl, WhileDraggingRightAndBottomDocksStackFromTheFarEdge) {
  const struct {
    TkxBarDockingStyle Style;
    Integer Row0Start, Row1Start;
  } kCases[] = {{dsLeft, 0, 26}, {dsTop, 0, 26}, {dsRight, 28, 54}, {dsBottom, 28, 54}};
  for (const auto& C : kCases) {
    SCOPED_TRACE(static_cast<int>(C.Style));
    TkxDockControl* D = MainDock(C.Style);
    const bool H = D->Horizontal();
    TSizedToolbar* A = Dock(D, 50, 100, TPoint(0, 0), 26);
    Dock(D, 50, 100, H ? TPoint(0, 40) : TPoint(40, 0), 26);
    // Locked, the dock keeps a size larger than its rows.
    D->BeginUpdate();
    if (H)
      D->SetHeight(80);
    else
      D->SetWidth(80);
    auto Start = [&](Integer ARow) {
      const TRect R = D->GetRectForRow(ARow);
      return H ? R.Top : R.Left;
    };
    EXPECT_EQ(Start(0), 0);
    EXPECT_EQ(Start(1), 26);
    Manager->Bars()->SetMovingBarControl(A);
    EXPECT_EQ(Start(0), C.Row0Start);
    EXPECT_EQ(Start(1), C.Row1Start);
    Manager->Bars()->SetMovingBarControl(nullptr);
    D->EndUpdate();
    FreeToolbars();
    D->UpdateDock();
  }
}

} // namespace

namespace {

// Inside a manager update the docks keep their layout; the last unlock drops their empty rows and lays
// them out.
TEST_F(DockControl, TheManagersLastUnlockLaysTheDocksOut) {
  TkxDockControl* D = MainDock(dsTop);
  Manager->BeginUpdate();
  Manager->BeginUpdate();
  TSizedToolbar* W = Dock(D, 50, 100, TPoint(0, 0), 26);
  D->AddRow();
  EXPECT_EQ(D->Height(), 0);
  Manager->EndUpdate();
  EXPECT_EQ(D->Height(), 0);
  EXPECT_EQ(D->RowCount(), 2);
  Manager->EndUpdate();
  EXPECT_EQ(D->RowCount(), 1);
  EXPECT_EQ(D->Height(), 26);
  EXPECT_EQ(W->BoundsRect(), Bounds(0, 0, 100, 26));
}

// A form resized lays the toolbars of each dock it resizes out once (the dock's rows once for its new
// size), and leaves those of a dock it does not resize alone.
TEST_F(DockControl, AFormResizeLaysTheToolbarsOfADockItResizesOutOnce) {
  TSizedToolbar* T = Dock(MainDock(dsTop), 50, 200, TPoint(0, 0));
  TSizedToolbar* L = Dock(MainDock(dsLeft), 50, 200, TPoint(0, 0));
  Application->ProcessMessages();
  T->Layouts = L->Layouts = 0;
  Form->SetClientWidth(500);
  EXPECT_EQ(T->Layouts, 1);
  EXPECT_EQ(L->Layouts, 0);
  Form->SetClientHeight(Form->ClientHeight() - 50);
  EXPECT_EQ(T->Layouts, 1);
  EXPECT_EQ(L->Layouts, 1);
}

// A placed dock given another alignment gives its toolbars the docking style of it and lays them out
// along its new direction; it refuses a bar whose window holds it.
TEST_F(DockControl, APlacedDocksAlignmentTurnsItsToolbars) {
  const struct {
    TkxBarDockAlign Align;
    TkxBarDockingStyle Style;
    TRect Toolbar;
  } kCases[] = {{dalLeft, dsLeft, {0, 0, 26, 100}},
                {dalBottom, dsBottom, {0, 0, 100, 26}},
                {dalRight, dsRight, {0, 0, 26, 100}},
                {dalTop, dsTop, {0, 0, 100, 26}}};
  TkxBarDockControl* P = New<TkxBarDockControl>(Form);
  P->SetBarManager(Manager);
  P->SetParent(Form);
  TSizedToolbar* W = Dock(P, 50, 100, TPoint(0, 0), 26);
  for (const auto& C : kCases) {
    SCOPED_TRACE(static_cast<int>(C.Align));
    P->SetAlign(C.Align);
    EXPECT_EQ(P->GetDockingStyle(), C.Style);
    EXPECT_EQ(W->Bar()->DockingStyle(), C.Style);
    EXPECT_EQ(W->BoundsRect(), C.Toolbar);
  }
  EXPECT_TRUE(P->CanDocking(W->Bar()));
  TkxBar* Outer = Bar(u"Outer");
  auto* Holder = New<TSizedToolbar>(Manager);
  Toolbars.push_back(Holder);
  Holder->SetBar(Outer);
  Outer->SetControl(Holder);
  Holder->SetParent(Form);
  auto* Inner = New<TkxBarDockControl>(Form);
  Inner->SetBarManager(Manager);
  Inner->SetParent(Holder);
  EXPECT_FALSE(Inner->CanDocking(Outer));
  EXPECT_TRUE(Inner->CanDocking(W->Bar()));
  Inner->SetAllowDocking(false);
  EXPECT_FALSE(Inner->CanDocking(W->Bar()));
}

} // namespace

// A layout keeps the dock over the form's other windows: one raised above it goes under again, and the
// form repaints what the dock covers. Among the manager's own docks, which lie side by side, the order
// stays as it is: a dock on top, or under another dock, is not raised, and the form repaints nothing.
TEST_F(DockControl, ALayoutRaisesTheDockOverTheFormsOtherWindowsOnly) {
  TkxDockControl* D = MainDock(dsTop);
  Dock(D, 50, 100, TPoint(0, 0));
  TkxBarDockControl* OtherDock = Placed(100);
  OtherDock->HandleNeeded();
  auto* Panel = New<TPanel>(Form);
  Panel->SetParent(Form);
  Panel->SetBounds(0, 0, 200, 100);
  Panel->HandleNeeded();
  const struct {
    const char* Name;
    TWinControl* Above; // raised over the dock first, none for the dock itself
    bool Raised;
  } Cases[] = {
      {"the dock on top", nullptr, false},
      {"another dock above", OtherDock, false},
      {"a panel above", Panel, true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetWindowPos(C.Above ? C.Above->Handle() : D->Handle(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    KxHeadlessProcessMessages();
    ValidateRect(Form->Handle(), nullptr);
    D->UpdateDock();
    EXPECT_EQ(GetWindow(D->Handle(), GW_HWNDPREV), C.Raised || !C.Above ? nullptr : C.Above->Handle());
    RECT R{};
    EXPECT_EQ(GetUpdateRect(Form->Handle(), &R, FALSE) != FALSE, C.Raised);
  }
}
