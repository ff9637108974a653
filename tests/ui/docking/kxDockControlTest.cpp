// The dock tree: layout sites made and dissolved by docking and undocking, cross-axis side containers, the
// rules of what may dock where, restoring a stored position, refused deletions, a failed construction,
// and the values stored beside the published properties.
#include <gtest/gtest.h>

#include "platform/runtime/Filer.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "tests/ui/docking/DockTestSupport.h"

namespace {

using namespace docktest;

// Adds nothing to the shared fixture; it gives the tree's tests a suite of their own.
class DockTree : public DockFixture {};

// Grows the tree in two steps, Root[L1, A] and then Root[L2[L1, A], B], and undocks B to get the
// first shape back. The filling layout site is expected at index 0 and the control docked last at
// index 1.
TEST_F(DockTree, DockingSplitsTheAreaIntoALayoutSiteAndAnAlignedControl) {
  TTestPanel* A = MakePanel(u"A");
  A->DockTo(Root, dtLeft, -1);
  ASSERT_EQ(Root->ChildCount(), 2);
  auto* L1 = dynamic_cast<TkxLayoutDockSite*>(Root->Children(0));
  ASSERT_NE(L1, nullptr) << "index 0: a layout site filling the rest";
  EXPECT_EQ(L1->DockType(), dtClient);
  EXPECT_EQ(Root->Children(1), A);
  EXPECT_EQ(A->DockType(), dtLeft);
  EXPECT_EQ(A->Align(), alLeft);
  EXPECT_EQ(A->Parent(), Root);

  // A second docking pushes the pair one level down into a new layout site.
  TTestPanel* B = MakePanel(u"B");
  B->DockTo(Root, dtTop, -1);
  ASSERT_EQ(Root->ChildCount(), 2);
  auto* L2 = dynamic_cast<TkxLayoutDockSite*>(Root->Children(0));
  ASSERT_NE(L2, nullptr);
  // The site made by the first docking is not reused as the outer one: it stays beside A, and a
  // new site takes both.
  EXPECT_NE(L2, L1);
  EXPECT_EQ(Root->Children(1), B);
  ASSERT_EQ(L2->ChildCount(), 2);
  EXPECT_EQ(L2->Children(0), L1);
  EXPECT_EQ(L2->Children(1), A);
  EXPECT_EQ(L1->DockType(), dtClient);
  EXPECT_EQ(A->DockType(), dtLeft);
  // The root counts as level 1, so A is at 3 while L2 stands between them and back at 2 once L2 is
  // gone.
  EXPECT_EQ(A->DockLevel(), 3);

  // Removing B dissolves L2 and lifts its two children, keeping their dock types.
  B->UnDock();
  EXPECT_EQ(B->ParentDockControl(), nullptr);
  ASSERT_EQ(Root->ChildCount(), 2);
  EXPECT_EQ(Root->Children(0), L1);
  EXPECT_EQ(Root->Children(1), A);
  EXPECT_EQ(A->DockType(), dtLeft);
  EXPECT_EQ(A->DockLevel(), 2);
  // L2 can still be asked for its state because its destruction is postponed: it is marked as
  // destroyed and left to the controller, whose count of waiting controls is at least 1.
  EXPECT_EQ(L2->DockState(), dsDestroyed);
  EXPECT_GE(kxDockingController()->PostponedCount(), 1);
}

// Follows one tree through three drops: Root's left side holds V[A, B], then V[A, H[B, C]], then
// V[D, A, H[B, C]]. A drop along a container's axis adds an item to it; a drop across the axis
// wraps the item dropped on in a new container.
TEST_F(DockTree, SideDropsMakeContainersAcrossTheAxis) {
  TTestPanel* A = MakePanel(u"A");
  TTestPanel* B = MakePanel(u"B");
  TTestPanel* C = MakePanel(u"C");
  A->DockTo(Root, dtLeft, -1);
  B->DockTo(A, dtBottom, -1);
  auto* V = dynamic_cast<TkxVertContainerDockSite*>(A->ParentDockControl());
  ASSERT_NE(V, nullptr) << "a bottom drop onto a left panel makes a vertical container in its place";
  // V takes over A's place in the tree, so it has A's former parent and dock type.
  EXPECT_EQ(V->ParentDockControl(), Root);
  EXPECT_EQ(V->DockType(), dtLeft);
  ASSERT_EQ(V->ChildCount(), 2);
  EXPECT_EQ(V->Children(0), A);
  EXPECT_EQ(V->Children(1), B);
  // The container's caption joins those of its children in their order.
  EXPECT_EQ(V->Caption(), u"A, B");

  // A right drop onto an item of the vertical container crosses the axis again.
  C->DockTo(B, dtRight, -1);
  auto* H = dynamic_cast<TkxHorizContainerDockSite*>(C->ParentDockControl());
  ASSERT_NE(H, nullptr);
  EXPECT_EQ(H->ParentDockControl(), V);
  // H inherits the index B had in V, so A keeps its place before it.
  EXPECT_EQ(H->DockIndex(), 1);
  EXPECT_EQ(H->Children(0), B);
  EXPECT_EQ(H->Children(1), C);

  // A top drop onto A stays inside the vertical container, before A.
  TTestPanel* D = MakePanel(u"D");
  D->DockTo(A, dtTop, -1);
  EXPECT_EQ(D->ParentDockControl(), V);
  // Inserting D at A's index moves A, and H behind it, one further on.
  EXPECT_EQ(V->IndexOfControl(D), 0);
  EXPECT_EQ(V->IndexOfControl(A), 1);
}

TEST_F(DockTree, RulesOfWhatMayDockWhere) {
  TTestPanel* A = MakePanel(u"A");
  TTestPanel* B = MakePanel(u"B");
  A->DockTo(Root, dtLeft, -1);
  // A docking needs a side or the client: a root and a panel alike refuse dtNone.
  for (TkxCustomDockControl* Host :
       {static_cast<TkxCustomDockControl*>(Root), static_cast<TkxCustomDockControl*>(A)})
    EXPECT_FALSE(Host->CanDockHost(B, dtNone)) << Host->ClassName().size();
  EXPECT_FALSE(A->CanDockHost(A, dtLeft)) << "not onto itself";
  EXPECT_FALSE(A->CanDockHost(Root, dtLeft)) << "the root cannot dock";

  // The control's own AllowDock and the host's AllowDockClients must both contain the type. B
  // allows only left here; once the root allows only top, no type satisfies both.
  TkxDockingTypes AAllow{dtLeft};
  B->SetAllowDock(AAllow);
  EXPECT_FALSE(Root->CanDockHost(B, dtTop));
  EXPECT_TRUE(Root->CanDockHost(B, dtLeft));
  Root->SetAllowDockClients(TkxDockingTypes{dtTop});
  EXPECT_FALSE(Root->CanDockHost(B, dtLeft));

  // A refused docking changes nothing.
  B->DockTo(Root, dtTop, -1);
  EXPECT_EQ(B->ParentDockControl(), nullptr);

  // A control of another form never docks here.
  TForm* AOther = New<TForm>(Application);
  auto* C = New<TTestPanel>(AOther);
  EXPECT_FALSE(A->CanDockHost(C, dtRight));
  FreeObject(AOther);
}

// Each round docks A, B and D in one vertical container, stores B's position, undocks B and hides
// some of the possible targets. The site that B's OnDock reports then shows which target the
// restore chose.
TEST_F(DockTree, RestoreFallsBackFromParentToPreviousToNextSibling) {
  // The flags pick what is hidden before the restore; Expected is an index into kExpected below,
  // except for -1, which must not be used as one.
  struct Case {
    const char* What;
    bool HideParent, HideBefore, HideAfter;
    int Expected; // 0 the stored parent, 1 the previous sibling, 2 the next one, -1 none
  };
  const Case kCases[] = {{"parent", false, false, false, 0},
                         {"previous sibling", true, false, false, 1},
                         {"next sibling", true, true, false, 2},
                         {"nothing to dock to", true, true, true, -1}};
  // The panels of earlier rounds stay in the tree; each round makes its own three and finds its
  // own V.
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    TTestPanel* A = MakePanel(u"A");
    TTestPanel* B = MakePanel(u"B");
    TTestPanel* D = MakePanel(u"D");
    A->DockTo(Root, dtLeft, -1);
    B->DockTo(A, dtBottom, -1);
    D->DockTo(B, dtBottom, -1);
    auto* V = dynamic_cast<TkxVertContainerDockSite*>(B->ParentDockControl());
    ASSERT_NE(V, nullptr);
    ASSERT_EQ(V->ChildCount(), 3);
    // Must be called while B is still docked: the parent and the siblings on both sides are read
    // from its place in V.
    B->StoreDockPosition();
    EXPECT_EQ(B->StoredPosition().Parent, V);
    EXPECT_EQ(B->StoredPosition().SiblingBefore, A);
    EXPECT_EQ(B->StoredPosition().SiblingAfter, D);
    EXPECT_EQ(B->StoredPosition().DockType, dtTop) << "an item that is not the tail stores the head type";
    B->UnDock();
    // Three items are needed for this: with A and D left inside, V outlives B's undocking and can
    // serve as the stored parent.
    ASSERT_EQ(V->ChildCount(), 2);
    // The siblings first: a container shows itself again while it has a visible child.
    if (C.HideBefore) A->SetVisible(false);
    if (C.HideAfter) D->SetVisible(false);
    if (C.HideParent) V->SetVisible(false);
    TkxCustomDockControl* ASite = nullptr;
    // Catches the host that takes B. ASite stays null when no docking happens, which the last case
    // relies on.
    B->OnDock = [&ASite](TkxCustomDockControl*, TkxCustomDockControl* S, TkxDockingType, Integer) {
      ASite = S;
    };
    B->RestoreDockPosition(TPoint(0, 0));
    B->OnDock = nullptr; // ASite goes with this round
    // In the order of Expected: with V and A hidden, for instance, the value is 2 and D must be
    // the host.
    TkxCustomDockControl* const kExpected[] = {V, A, D};
    if (C.Expected < 0) {
      EXPECT_EQ(ASite, nullptr);
      EXPECT_EQ(B->ParentDockControl(), nullptr);
      // A failed restore keeps the stored position, so it can be tried again; a successful one
      // clears it, as the other branch checks.
      EXPECT_EQ(B->StoredPosition().Parent, V) << "kept when nothing was restored";
    } else {
      EXPECT_EQ(ASite, kExpected[C.Expected]) << (ASite ? StringToUTF8(ASite->Caption()) : "none");
      EXPECT_NE(B->ParentDockControl(), nullptr);
      EXPECT_EQ(B->StoredPosition().Parent, nullptr) << "cleared after a restore";
    }
  }
}

// Three calls differ here: DeletionRefusal only returns the reason, CheckedFree raises it as an
// exception, and Free does not raise it.
TEST_F(DockTree, ARefusedDeletionRaisesWhereItIsAskedAndNeverInsideFree) {
  TTestPanel* A = MakePanel(u"A");
  A->DockTo(Root, dtLeft, -1);
  // Docking A made this site to fill the rest of the root, so it is in use and may not be deleted
  // on request.
  auto* L = dynamic_cast<TkxLayoutDockSite*>(Root->Children(0));
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->DeletionRefusal(), u"You cannot delete a TkxLayoutDockSite.");
  try {
    L->CheckedFree();
    FAIL() << "a layout site in use is refused";
  } catch (EkxException& E) {
    EXPECT_EQ(E.Message(), u"You cannot delete a TkxLayoutDockSite.");
  }
  EXPECT_EQ(Root->Children(0), L) << "the refusal leaves the tree as it was";

  // Freed anyway (as an owner or a postponed destruction would): no exception, the tree stays whole.
  EXPECT_NO_THROW(L->Free());
  // Only the layout site leaves the tree; A stays docked directly under the root.
  EXPECT_EQ(Root->IndexOfControl(L), -1);
  EXPECT_EQ(A->ParentDockControl(), Root);
}

// The same contract for the site that carries a floating panel: asking is refused, while Free goes
// through and must not take the panel along.
TEST_F(DockTree, AFloatSiteWithItsChildRefusesDeletionAndStillFreesSafely) {
  ShowForm();
  TTestPanel* A = MakePanel(u"A");
  A->DockTo(Root, dtLeft, -1);
  A->MakeFloating(300, 300);
  // Floating has put A into a float site of its own, the one tested below.
  TkxFloatDockSite* S = A->FloatDockSite();
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->DeletionRefusal(), u"You cannot delete a TkxFloatDockSite.");
  EXPECT_THROW(S->CheckedFree(), EkxException);
  EXPECT_NO_THROW(S->Free());
  // A is still a live control after its site is gone, without a parent and in the undocked state,
  // so it could be docked again.
  EXPECT_EQ(A->ParentDockControl(), nullptr) << "the child is undocked first";
  EXPECT_EQ(A->DockState(), dsUndocked);
}

TEST_F(DockTree, AFailedConstructionLeavesNothingRegistered) {
  // Counted before the attempt, so the check does not depend on what the fixture has already
  // registered.
  const Integer ABefore = kxDockingController()->DockControlCount();
  // A plain component is no form, so the panel's constructor raises while the object is partly
  // built and must undo its registrations.
  TComponent* ANotAForm = New<TComponent>(nullptr);
  try {
    New<TTestPanel>(ANotAForm);
    FAIL();
  } catch (EkxException& E) {
    EXPECT_EQ(E.Message(), u"The Owner of the TkxCustomDockControl must be TCustomForm.");
  }
  // An entry left in this list would be freed again by the FreeObject call below.
  EXPECT_EQ(ANotAForm->ComponentCount(), 0) << "not left in the owner's list to be freed twice";
  EXPECT_EQ(kxDockingController()->DockControlCount(), ABefore);
  FreeObject(ANotAForm);
}

// --- stored extras ---------------------------------------------------------------------------------

class DockStream : public DockFixture {
 protected:
  // Reads one panel from its text form into a new panel of the form.
  void ReadInto(TTestPanel* P, const String& ALines) {
    // ALines goes in unchanged between the header and the end, so each property line has to bring
    // its own line break.
    auto AText = MakeOwned<TStringStream>(String(u"object P: TTestPanel\n") + ALines + u"end\n");
    auto ABinary = MakeOwned<TBytesStream>();
    ObjectTextToBinary(AText.get(), ABinary.get());
    // The conversion leaves the stream at its end; without going back, the read would find
    // nothing.
    ABinary->SetPosition(0);
    ABinary->ReadComponent(P);
  }
};

// Writes a docked panel and reads it into a fresh one. B is never docked, so its dock type and
// original size can come only from the stream.
TEST_F(DockStream, WrittenExtrasReadBack) {
  TTestPanel* A = MakePanel(u"A", 140, 90);
  A->DockTo(Root, dtRight, -1);
  auto S = MakeOwned<TMemoryStream>();
  S->WriteComponent(A);
  S->SetPosition(0);
  auto* B = New<TTestPanel>(Form);
  S->ReadComponent(B);
  EXPECT_EQ(B->DockType(), dtRight);
  EXPECT_EQ(B->OriginalWidth(), 140);
  EXPECT_EQ(B->OriginalHeight(), 90);
}

// Covers both forms of the dock type and the auto-hide position, at the edges of their ranges and
// outside them.
TEST_F(DockStream, ExtrasOutsideTheirRangeAreRefused) {
  // An old-format DockType v is read as v - 1 (0 or less: none).
  EXPECT_EQ(GetDockingTypeFromOldFormat(0), dtNone);
  EXPECT_EQ(GetDockingTypeFromOldFormat(-3), dtNone);
  // The old format counts one higher: 1 becomes 0, the client, and 5 becomes 4, the bottom.
  EXPECT_EQ(GetDockingTypeFromOldFormat(1), dtClient);
  EXPECT_EQ(GetDockingTypeFromOldFormat(5), dtBottom);

  struct Case {
    const char16_t* Line;
    bool Refused;
    TkxDockingTypeEx Type; // when read
  };
  // DockingType holds the value itself: 4 is the bottom, 5 is accepted as none and 6 is refused.
  // DockType is shifted first, so 3 becomes 2, the top, and 7 becomes 6 and is refused. An
  // accepted AutoHidePosition leaves the dock type at none.
  const Case kCases[] = {
      {u"  DockingType = 4\n", false, dtBottom},    {u"  DockingType = 5\n", false, dtNone},
      {u"  DockingType = 6\n", true, dtNone},       {u"  DockingType = -1\n", true, dtNone},
      {u"  DockingType = 1000000\n", true, dtNone}, {u"  DockType = 3\n", false, dtTop},
      {u"  DockType = 0\n", false, dtNone},         {u"  DockType = 7\n", true, dtNone},
      {u"  AutoHidePosition = 4\n", false, dtNone}, {u"  AutoHidePosition = 5\n", true, dtNone},
      {u"  AutoHidePosition = -2\n", true, dtNone}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(StringToUTF8(C.Line));
    auto* P = New<TTestPanel>(Form);
    if (C.Refused) {
      // Type is not looked at for a refused line; only the read error counts.
      EXPECT_THROW(ReadInto(P, C.Line), EReadError);
    } else {
      EXPECT_NO_THROW(ReadInto(P, C.Line));
      EXPECT_EQ(P->DockType(), C.Type);
    }
    P->Free();
  }
}

// The same refusals inside a whole form, where the reader has created other controls before it
// meets the bad value.
TEST_F(DockStream, ARefusedFormStreamLeavesNothingOnTheForm) {
  // The reader creates the nested objects from the class names in the text, so both classes must
  // be registered first.
  RegisterClasses({TTestDockRoot::StaticClass(), TTestPanel::StaticClass()});
  const char16_t* const kValues[] = {u"DockingType = 9", u"DockType = 12", u"AutoHidePosition = 7"};
  for (const char16_t* AValue : kValues) {
    SCOPED_TRACE(StringToUTF8(AValue));
    // The bad value stands in the last panel. By then the root and panel A, with a valid
    // DockingType, have been read, so there is something to clean up.
    auto AText = MakeOwned<TStringStream>(String(u"object G: TForm\n"
                                                 u"  object R: TTestDockRoot\n"
                                                 u"    object A: TTestPanel\n"
                                                 u"      DockingType = 1\n"
                                                 u"    end\n"
                                                 u"    object P: TTestPanel\n"
                                                 u"      ") +
                                          AValue + u"\n    end\n  end\nend\n");
    auto ABinary = MakeOwned<TBytesStream>();
    ObjectTextToBinary(AText.get(), ABinary.get());
    ABinary->SetPosition(0);
    TForm* G = New<TForm>(Application);
    // Taken after the form exists and before the read, so any difference afterwards comes from
    // controls the failed read left behind.
    const Integer ABefore = kxDockingController()->DockControlCount();
    EXPECT_THROW(ABinary->ReadComponent(G), EReadError);
    // The form itself survives the failed read, since the test made it; only what the reader added
    // must be gone.
    EXPECT_EQ(G->ComponentCount(), 0);
    EXPECT_EQ(G->ControlCount(), 0);
    EXPECT_EQ(kxDockingController()->DockControlCount(), ABefore);
    G->Free();
  }
}

} // namespace
