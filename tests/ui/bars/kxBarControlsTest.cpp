// The bar-control base: defaults and behaviour options, the item under a point, the repaint guards,
// activation by the mouse and the focus, the private messages, painting through the item controls, the
// drag-over parameters, the strip along which a popup touches its owner, and the drawing constants a
// window works out through its painter.
#include "BarControlTestSupport.h"
#include "BarsToolbarGallery.h"

namespace {

using namespace barstest;

Integer Mask(const TkxBarBehaviorOptions& O) {
  Integer M = 0;
  for (Integer I = 0; I < 16; ++I)
    if (O.Contains(static_cast<TkxBarBehaviorOption>(I))) M |= 1 << I;
  return M;
}

class TOptionsBarControl : public TCustomkxBarControl {
  KX_CLASS(TOptionsBarControl, TCustomkxBarControl)
 public:
  TkxBarBehaviorOptions GetBehaviorOptions() const override { return {bboUnmoved}; }
};

class BarControl : public BarControlFixture {};

// Puts a component into or out of design mode.
struct TDesignAccess : TComponent {
  static void Set(TComponent* C, bool AOn) { (C->*&TDesignAccess::SetComponentState)(csDesigning, AOn); }
};

// A new bar control is hidden at (100, 100, 50, 30) on the button face and never captures the mouse; a
// root control has the options of mask 1043 (detach, window items without focus, client items extended,
// popup on click) and a child takes its parent's.
TEST_F(BarControl, DefaultsAndBehaviorOptions) {
  auto* C = New<TkxBarControl>(Manager);
  EXPECT_FALSE(C->Visible());
  EXPECT_EQ(C->BoundsRect(), (TRect{100, 100, 150, 130}));
  EXPECT_EQ(C->Color(), clBtnFace);
  EXPECT_FALSE(C->ControlStyle().Contains(csCaptureMouse));
  EXPECT_EQ(Mask(C->GetBehaviorOptions()), 1043);
  auto* P = New<TOptionsBarControl>(Manager);
  C->SetParentBar(P);
  EXPECT_EQ(P->ChildBar(), C);
  EXPECT_EQ(Mask(C->GetBehaviorOptions()), 1 << bboUnmoved);
  // The parent frees its open child with itself.
  P->Free();
  EXPECT_FALSE(BarControlExists(C));
  // Double clicks only for the looks other than the standard one.
  for (auto [Style, Double] : {std::pair{bmsStandard, false}, std::pair{bmsEnhanced, true}}) {
    Manager->SetStyle(Style);
    auto* D = New<TkxBarControl>(Manager);
    EXPECT_EQ(D->ControlStyle().Contains(csDoubleClicks), Double) << Style;
    D->Free();
  }
}

// The item under a point, by the laid-out bounds in layout order; none outside every item, none while
// customizing unless at design time or on a bar that allows customizing, and none at an item hidden for
// customization.
TEST_F(BarControl, ItemAtPos) {
  struct Case {
    TPoint P;
    const char* Expected;
  } const kCases[] = {{{0, 0}, "A"},       {{29, 21}, "A"},    {{30, 0}, "B"},   {{119, 10}, "D"},
                      {{120, 10}, "none"}, {{10, 22}, "none"}, {{-1, 5}, "none"}};
  for (const Case& C : kCases)
    EXPECT_EQ(NameOf(Toolbar->ItemAtPos(C.P)), C.Expected) << C.P.X << "," << C.P.Y;
  Manager->Customizing(true);
  Toolbar->Bar()->SetAllowCustomizing(false);
  EXPECT_EQ(Toolbar->ItemAtPos({40, 5}), nullptr);
  TDesignAccess::Set(Manager, true);
  EXPECT_EQ(NameOf(Toolbar->ItemAtPos({40, 5})), "B");
  ControlOf(u"B")->Hidden = true;
  EXPECT_EQ(Toolbar->ItemAtPos({40, 5}), nullptr);
  TDesignAccess::Set(Manager, false);
  // A toolbar whose bar allows customizing (the default) is customized at run time too.
  ControlOf(u"B")->Hidden = false;
  Toolbar->Bar()->SetAllowCustomizing(true);
  EXPECT_EQ(NameOf(Toolbar->ItemAtPos({40, 5})), "B");
  Manager->Customizing(false);
}

// A repaint rebuilds the item controls, except while updates are locked (its own lock or the manager's),
// without a window, or while the controls are being built.
TEST_F(BarControl, RepaintGuards) {
  const Integer Start = Toolbar->RepaintCount();
  Toolbar->RepaintBar();
  EXPECT_EQ(Toolbar->RepaintCount(), Start + 1);
  Toolbar->BeginUpdate();
  Toolbar->RepaintBar();
  Toolbar->CancelUpdate();
  Manager->BeginUpdate();
  Toolbar->RepaintBar();
  Manager->CancelUpdate();
  EXPECT_EQ(Toolbar->RepaintCount(), Start + 1);
  // The private message repaints too.
  SendMessageW(Toolbar->Handle(), kxWM_REPAINTBAR, 0, 0);
  EXPECT_EQ(Toolbar->RepaintCount(), Start + 2);
  auto* Unshown = New<TkxBarControl>(Manager);
  Unshown->RepaintBar();
  EXPECT_EQ(Unshown->RepaintCount(), 0);
  Unshown->Free();
  // The controls were built anew: the links have controls again.
  EXPECT_NE(ControlOf(u"A"), nullptr);
}

// Bar controls never take activation from the mouse, and hand the focus on to the form instead of
// keeping it (unless the selected item has a window of its own).
TEST_F(BarControl, NoActivationAndNoFocus) {
  EXPECT_EQ(SendMessageW(Toolbar->Handle(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Form->Handle()),
                         MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
            MA_NOACTIVATE);
  SetFocus(Toolbar->Handle());
  EXPECT_NE(GetFocus(), Toolbar->Handle());
  EXPECT_EQ(GetFocus(), Form->Handle());
  EXPECT_EQ(SendMessageW(Toolbar->Handle(), WM_ERASEBKGND, 0, 0), 1);
}

// Painting asks the painter-facing controls to paint: every control the view info lists, none that it
// does not list, and none while updates are locked.
TEST_F(BarControl, PaintsTheListedControls) {
  Toolbar->ViewInfo()->RemoveItemControlViewInfo(ControlOf(u"C"));
  PaintLog().clear();
  Toolbar->Repaint();
  EXPECT_EQ(PaintLog(), (std::vector<std::string>{"A", "B", "D"}));
  PaintLog().clear();
  Toolbar->BeginUpdate();
  Toolbar->Repaint();
  Toolbar->CancelUpdate();
  EXPECT_TRUE(PaintLog().empty());
}

// The hide-all message closes the chain with the reason in its low byte: every control up the chain
// takes the reason and stops being active.
TEST_F(BarControl, HideAllMessageClosesTheChain) {
  auto* Child = New<TkxBarSubMenuControl>(Manager);
  Child->SetParent(Form);
  Child->HandleNeeded();
  Child->SetParentBar(Toolbar);
  Toolbar->SetIsActive(true);
  Child->SetIsActive(true);
  ASSERT_EQ(ActiveBarControl(), static_cast<IkxBarActiveControl*>(Child));
  SendMessageW(Child->Handle(), kxWM_HIDEALL, 0x100 | bcrEscape, 0);
  EXPECT_EQ(Child->CloseUpReason(), bcrEscape);
  EXPECT_EQ(Toolbar->CloseUpReason(), bcrEscape);
  EXPECT_FALSE(Child->IsActive());
  EXPECT_FALSE(Toolbar->IsActive());
  EXPECT_EQ(ActiveBarControl(), nullptr);
  Child->Free();
}

// A new docking style resets the control and tells it its font changed.
TEST_F(BarControl, DockingStyleTellsTheFontChanged) {
  auto* C = New<TCustomkxBarControl>(Manager);
  Integer FontChanges = 0;
  TWndMethod Old = C->WindowProc();
  C->SetWindowProc([&](TMessage& M) {
    if (M.Msg == CM_FONTCHANGED) ++FontChanges;
    Old(M);
  });
  C->SetDockingStyle(dsLeft);
  C->SetDockingStyle(dsLeft);
  C->SetDockingStyle(dsTop);
  EXPECT_EQ(FontChanges, 2);
  C->SetWindowProc(Old);
  C->Free();
}

// Over a customizable link: the link, before or after its middle; over the separator before it, the
// separator's rectangle decides and a point above the item counts as vertical. Worked by hand on the row
// A 0-29, B 30-59, C 60-89, D 90-119 (height 22) with a separator 0..3 wide before C at x 60-63.
TEST_F(BarControl, DragOverParameters) {
  ControlOf(u"C")->FBounds = {64, 0, 94, 22};
  Toolbar->ViewInfo()->AddSeparatorInfo({60, 0, 64, 22}, skVertical, ControlOf(u"C"));
  ControlOf(u"D")->Customizable = false;
  struct Case {
    TPoint P;
    const char* Link;
    bool OverSeparator, Before;
  } const kCases[] = {{{5, 5}, "A", false, true},  {{20, 5}, "A", false, false},
                      {{44, 5}, "B", false, true}, {{45, 5}, "B", false, false},
                      {{61, 5}, "C", true, true},  {{63, 5}, "C", true, false},
                      {{70, 5}, "C", false, true}, {{100, 5}, "none", false, false}};
  for (const Case& C : kCases) {
    TkxBarItemLink* L = nullptr;
    bool OverSeparator = true, Before = true, Vertical = true;
    Toolbar->CalcDragOverParameters(C.P, L, OverSeparator, Before, Vertical);
    SCOPED_TRACE(C.P.X);
    EXPECT_EQ(L ? NameOf(dynamic_cast<TkxBarItemControl*>(L->Control())) : std::string("none"), C.Link);
    EXPECT_EQ(OverSeparator, C.OverSeparator);
    EXPECT_EQ(Before, C.Before);
    EXPECT_FALSE(Vertical);
  }
}

// The strip along which a control touches the element that opened it: one pixel inside the control's
// edge that meets the owner, from one past the larger left to one before the smaller right; outwards
// (and in the parent's coordinates) with AOuter; nothing when they share no edge. Worked by hand for a
// control at (100, 50, 180, 150).
TEST_F(BarControl, OwnerLinkStrip) {
  auto* C = New<TkxBarSubMenuControl>(Manager);
  C->SetBounds(100, 50, 80, 100);
  struct Case {
    TRect Owner;
    TRect Inner, Outer;
  } const kCases[] = {
      {{90, 30, 140, 50}, {1, 0, 39, 1}, {101, 49, 139, 50}},          // above
      {{120, 150, 200, 170}, {21, 99, 79, 100}, {121, 150, 179, 151}}, // below
      {{60, 60, 100, 90}, {0, 11, 1, 39}, {99, 61, 100, 89}},          // left
      {{180, 40, 220, 70}, {79, 1, 80, 19}, {180, 51, 181, 69}},       // right
      {{300, 30, 340, 50}, {}, {}},                                    // apart
  };
  for (const Case& K : kCases) {
    C->FOwnerBounds = K.Owner;
    SCOPED_TRACE(K.Owner.Left);
    EXPECT_EQ(C->IsLinkedToOwner(), !K.Inner.IsEmpty());
    EXPECT_EQ(C->GetOwnerLinkBounds(false), K.Inner);
    EXPECT_EQ(C->GetOwnerLinkBounds(true), K.Outer);
  }
  C->Free();
}

// Laid out as a menu column, a bar keeps no row that its items' rectangle cuts at the bottom (a menu
// window may keep one, kxBarSubMenuTest): the rows above it stand one below the other, the rest stay empty.
TEST_F(BarControl, AMenuColumnOnABarDropsTheRowCutAtTheBottom) {
  const Integer Row = 20;
  for (const char16_t* N : {u"A", u"B", u"C", u"D"})
    ControlOf(N)->Tall = Row;
  Toolbar->FItemsRect = TRect{0, 0, 50, 2 * Row + Row / 2};
  Toolbar->CalcItemRects(ptMenu, 0);
  EXPECT_EQ(ControlOf(u"A")->FBounds, (TRect{0, 0, 50, Row}));
  EXPECT_EQ(ControlOf(u"B")->FBounds, (TRect{0, Row, 50, 2 * Row}));
  EXPECT_TRUE(ControlOf(u"C")->FBounds.IsEmpty());
  EXPECT_TRUE(ControlOf(u"D")->FBounds.IsEmpty());
}

} // namespace

namespace {

using namespace barstest;

class BarControlContainers : public BarControlFixture {};

// A container item's link gives way to the container's links, listed where it stood with the first one
// beginning a group; collapsing takes them away and puts the container's link back at its place with its
// recent index.
TEST_F(BarControlContainers, ExpandedAndCollapsedBackInPlace) {
  auto* Box = Item<TkxBarContainerItem>(u"Box");
  Box->ItemLinks()->Add(Item(u"X"));
  Box->ItemLinks()->Add(Item(u"Y"));
  auto* C = New<TkxBarControl>(Manager);
  TkxBar* B = Bar(u"Edit");
  for (TkxBarItem* I : {static_cast<TkxBarItem*>(Item(u"P")), static_cast<TkxBarItem*>(Box),
                        static_cast<TkxBarItem*>(Item(u"Q"))})
    B->ItemLinks()->Add(I);
  C->SetBar(B);
  TkxBarItemLink* BoxLink = B->ItemLinks()->Items(1);
  BoxLink->SetRecentIndex(2);
  const Integer Recent = BoxLink->RecentIndex();
  C->ExpandContainerItems();
  EXPECT_EQ(Names(B->ItemLinks()), "P X Y Q");
  EXPECT_TRUE(B->ItemLinks()->Items(1)->BeginGroup());
  EXPECT_FALSE(B->ItemLinks()->Items(2)->BeginGroup());
  EXPECT_EQ(BoxLink->Collection(), nullptr);
  C->CollapseContainerItems();
  EXPECT_EQ(Names(B->ItemLinks()), "P Box Q");
  EXPECT_EQ(B->ItemLinks()->Items(1), BoxLink);
  EXPECT_EQ(BoxLink->RecentIndex(), Recent);
  C->Free();
}

// A toolbar's window works its drawing constants out through its painter when it is made (the painter
// given after the toolbar, as a manager's painter is) and again when its font changes: the text size, the
// icon column and the mark, with the font turned on a vertical bar. Labels, sub items and container items,
// and the status bar's panels, are as high as that text size; before, every one of them measured 0 and the
// status bar was a 2-pixel strip, and a window made in the left dock wrote across the bar.
TEST(BarControlDrawingConsts, TheWindowMeasuresItsTextThroughItsPainter) {
  // The manager's font (9 points at 96 DPI) is 14 pixels high on the headless display, plus the painter's
  // 6 around it; the Flat painter's icon column adds 2, the mark is 11 wide in every style.
  struct Case {
    TkxBarManagerStyle Style;
    Integer IconArea;
  } const kCases[] = {{bmsStandard, 20}, {bmsEnhanced, 20}, {bmsFlat, 22}};
  constexpr Integer kText = 20;
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Style);
    TGalleryForm G(K.Style, TRect(20, 20, 420, 220));
    TkxBar* B = G.Bar(u"Items");
    B->ItemLinks()->Add(G.Item<TkxBarLabel>(u"Label:"));
    auto* Sub = G.Item<TkxBarSubItem>(u"Insert");
    Sub->ItemLinks()->Add(G.Item(u"Picture"));
    B->ItemLinks()->Add(Sub);
    auto* Box = G.Item<TkxBarContainerItem>(u"Box");
    Box->ItemLinks()->Add(G.Item(u"In"));
    B->ItemLinks()->Add(Box);
    TkxBarControl* C = G.Docked(B, dsTop, true, 0, true);
    B = G.Bar(u"Status");
    B->SetBorderStyle(bbsNone);
    B->SetWholeRow(true);
    B->ItemLinks()->Add(G.Item<TkxBarLabel>(u"Ready"));
    TkxBarControl* Status = G.Docked(B, dsBottom, true);
    B = G.Bar(u"Tools");
    B->ItemLinks()->Add(G.Item(u"Text", 0, psCaption));
    TkxBarControl* Tools = G.Docked(B, dsLeft, true);
    EXPECT_EQ(C->TextSize(), kText);
    EXPECT_EQ(C->IconAreaSize(), K.IconArea);
    EXPECT_EQ(C->FMarkSize, 11);
    EXPECT_EQ(G.ControlOf(C, u"Label:")->RealHeight(), kText);
    EXPECT_EQ(G.ControlOf(C, u"Insert")->RealHeight(), kText);
    EXPECT_EQ(G.ControlOf(C, u"Box")->RealHeight(), kText);
    EXPECT_EQ(G.ControlOf(Status, u"Ready")->RealHeight(), kText);
    EXPECT_GE(Status->ClientHeight(), kText);
    // A window made in the left dock measures and draws with its font turned down the bar.
    LOGFONTW LF{};
    GetObjectW(Tools->ActiveCanvas()->Font()->Handle(), sizeof(LF), &LF);
    EXPECT_EQ(LF.lfEscapement, -900);
    EXPECT_EQ(Tools->TextSize(), kText);
    // A larger font (not held at the menu font's height), a larger text size.
    G.Manager->SetScaled(false);
    G.Manager->Font()->SetSize(18);
    EXPECT_EQ(C->TextSize(), 34); // 28 pixels high at 18 points
  }
}

} // namespace
