// The docking guides: their geometry at 96 and 144 dpi, the plate's shape, the edge guides' places, the
// frames of the arrows, a guided drag (hot arrow under the cursor only, a tab docks without guides, a
// covered target gets no centre guide) and a drag whose pictures cannot be read.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "platform/runtime/Resources.h"
#include "tests/ui/docking/DockTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/docking/kxDockGuides.h"
#include "ui/docking/kxTabContainer.h"

namespace {

using namespace docktest;

uint32_t Pixel(TBitmap* B, Integer X, Integer Y) {
  return static_cast<const uint32_t*>(B->ScanLine(Y))[X] & 0xFFFFFFu;
}

constexpr uint32_t kMagenta = 0xFF00FFu;

class DockGuides : public DockFixture {
 protected:
  void SetUp() override {
    DockFixture::SetUp();
    kxDockingController()->SetDockStyle(dsVS2005);
  }
  void TearDown() override {
    if (TkxDockingController* C = kxDockingControllerIfMade()) {
      C->FinishDocking();
      C->SetDockStyle(dsStandard);
    }
    DockFixture::TearDown();
  }
  // Panels A (left) and B (right) on the shown form.
  void MakePair() {
    ShowForm();
    A = MakePanel(u"A", 150, 120);
    B = MakePanel(u"B", 150, 120);
    A->DockTo(Root, dtLeft, -1);
    B->DockTo(Root, dtRight, -1);
    Pump();
  }
  TkxDockingControllerVS2005Helper* Helper() {
    return dynamic_cast<TkxDockingControllerVS2005Helper*>(kxDockingController()->DockingControllerHelper());
  }
  TkxDockingCustomTargetSelector* Guide(Integer I) { return Helper()->TargetSelectors(I); }
  // The middle of the arrow of AKind in the centre guide, on the screen.
  TPoint ArrowPoint(TkxDockingTargetSelectorZoneKind AKind) {
    TkxDockingCustomTargetSelector* G = Guide(0);
    for (Integer I = 0; I < G->TargetZoneCount(); ++I)
      if (G->TargetZones(I)->Kind() == AKind) {
        const TRect R = G->TargetZones(I)->Bounds();
        return G->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
      }
    ADD_FAILURE() << "no arrow of kind " << AKind;
    return TPoint(0, 0);
  }
  TPoint Centre(TWinControl* C) {
    RECT R{};
    GetWindowRect(C->Handle(), &R);
    return TPoint((R.left + R.right) / 2, (R.top + R.bottom) / 2);
  }
  TTestPanel *A = nullptr, *B = nullptr;
};

// The centre guide's arrows and window with the shipped pictures, and at 144 dpi where each picture is
// half as large again (sizes rounded half up: 29 x 27 -> 44 x 41, 25 x 28 -> 38 x 42, 29 x 29 -> 44 x 44,
// offsets 1, 2 -> 2, 3), worked by hand from the rules: row height 44, column width 44.
TEST_F(DockGuides, TheCentreGuidesGeometryFollowsThePicturesAndTheDpi) {
  MakePair();
  struct Case {
    int Dpi;
    TRect Client, Left, Right, Top, Bottom;
    TSize Guide;
  };
  const Case kCases[] = {
      {96, TRect(30, 30, 59, 59), TRect(1, 31, 30, 58), TRect(59, 31, 88, 58), TRect(32, 2, 57, 30),
       TRect(32, 59, 57, 87), TSize(89, 89)},
      {144, TRect(46, 45, 90, 89), TRect(2, 46, 46, 87), TRect(90, 46, 134, 87), TRect(49, 3, 87, 45),
       TRect(49, 89, 87, 131), TSize(136, 134)},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Dpi);
    paintertest::ScopedDpi ADpi(C.Dpi);
    auto* P = New<TkxDockingTargetSelectorPainter>();
    auto* G = New<TkxDockingClientTargetSelector>(static_cast<TkxDockingTargetSelectorCustomPainter*>(P));
    G->SetDockControl(B);
    std::map<TkxDockingTargetSelectorZoneKind, TRect> ABounds;
    for (Integer I = 0; I < G->TargetZoneCount(); ++I)
      ABounds[G->TargetZones(I)->Kind()] = G->TargetZones(I)->Bounds();
    EXPECT_EQ(ABounds.size(), 5u);
    EXPECT_EQ(ABounds[tszClient], C.Client);
    EXPECT_EQ(ABounds[tszLeft], C.Left);
    EXPECT_EQ(ABounds[tszRight], C.Right);
    EXPECT_EQ(ABounds[tszTop], C.Top);
    EXPECT_EQ(ABounds[tszBottom], C.Bottom);
    EXPECT_EQ(TSize(G->Width(), G->Height()), C.Guide);
    EXPECT_TRUE(G->Visible());
    // Centred on the target's window.
    const TPoint M = Centre(B);
    EXPECT_LE(std::abs(G->Left() + C.Guide.cx / 2 - M.X), 1) << "centred across";
    EXPECT_LE(std::abs(G->Top() + C.Guide.cy / 2 - M.Y), 1) << "centred down";
    G->Free();
    P->Free();
  }
}

// The window takes the plate's shape: exactly the pixels that are not magenta. Scaled up, the plate
// keeps its colours (nearest neighbour): no pixel mixes magenta with the plate, so the shape stays exact.
TEST_F(DockGuides, ThePlateShapesTheWindowByItsMagenta) {
  for (int ADpi : {96, 144}) {
    SCOPED_TRACE(ADpi);
    paintertest::ScopedDpi AScoped(ADpi);
    auto* P = New<TkxDockingTargetSelectorPainter>();
    const Integer N = gxGetValueCurrentDPI(89);
    TgxBitmap* ADrawn = New<TgxBitmap>(N, N, pf32bit);
    auto* ACanvas = New<TgxCanvas>(ADrawn->Canvas());
    P->DrawClientTargetSelectorBackground(ACanvas, TRect(0, 0, N, N));
    HRGN R = P->CalculateClientTargetSelectorRegion(TSize(N, N));
    ASSERT_NE(R, nullptr);
    std::set<uint32_t> AColours;
    Integer AInside = 0;
    for (Integer Y = 0; Y < N; ++Y)
      for (Integer X = 0; X < N; ++X) {
        const uint32_t C = Pixel(ADrawn, X, Y);
        AColours.insert(C);
        const bool AIn = PtInRegion(R, X, Y) != 0;
        AInside += AIn;
        ASSERT_EQ(AIn, C != kMagenta) << X << ", " << Y;
      }
    EXPECT_FALSE(PtInRegion(R, 0, 0)) << "a corner is cut off";
    EXPECT_TRUE(PtInRegion(R, N / 2, N / 2));
    EXPECT_TRUE(PtInRegion(R, 0, N / 2)) << "the left arm reaches the edge";
    EXPECT_GT(AInside, N * N / 2);
    if (ADpi > 96) {
      // Every colour of the scaled plate is one of the shipped plate's.
      paintertest::ScopedDpi ANormal(96);
      auto* AShipped = New<TkxDockingTargetSelectorPainter>();
      TgxBitmap* AOriginal = New<TgxBitmap>(89, 89, pf32bit);
      auto* AOriginalCanvas = New<TgxCanvas>(AOriginal->Canvas());
      AShipped->DrawClientTargetSelectorBackground(AOriginalCanvas, TRect(0, 0, 89, 89));
      std::set<uint32_t> AShippedColours;
      for (Integer Y = 0; Y < 89; ++Y)
        for (Integer X = 0; X < 89; ++X)
          AShippedColours.insert(Pixel(AOriginal, X, Y));
      for (uint32_t C : AColours)
        EXPECT_TRUE(AShippedColours.count(C)) << std::hex << C;
      AOriginalCanvas->Free();
      AOriginal->Free();
      AShipped->Free();
    }
    DeleteObject(R);
    ACanvas->Free();
    ADrawn->Free();
    P->Free();
  }
}

// Each arrow draws the frame of its state: normal, hot, disabled (a disabled arrow is never hot).
TEST_F(DockGuides, EachArrowDrawsTheFrameOfItsState) {
  auto* P = New<TkxDockingTargetSelectorPainter>();
  struct Case {
    bool Enabled, Active;
    Integer Frame;
  };
  const Case kCases[] = {{true, false, 0}, {true, true, 1}, {false, false, 2}, {false, true, 2}};
  for (int K = 0; K < kxDockingTargetSelectorZoneKindCount; ++K) {
    const auto AKind = static_cast<TkxDockingTargetSelectorZoneKind>(K);
    const TSize S = P->GetZoneSize(AKind);
    TBitmap* APicture = P->ZoneBitmap(AKind);
    ASSERT_EQ(APicture->Height(), 3 * S.cy);
    for (const Case& C : kCases) {
      SCOPED_TRACE(testing::Message() << "kind " << K << " enabled " << C.Enabled << " active " << C.Active);
      TgxBitmap* ADrawn = New<TgxBitmap>(S.cx, S.cy, pf32bit);
      auto* ACanvas = New<TgxCanvas>(ADrawn->Canvas());
      P->DrawZone(ACanvas, TRect(0, 0, S.cx, S.cy), C.Active, C.Enabled, AKind);
      Integer ADiffer = 0;
      for (Integer Y = 0; Y < S.cy; ++Y)
        for (Integer X = 0; X < S.cx; ++X)
          ADiffer += Pixel(ADrawn, X, Y) != Pixel(APicture, X, C.Frame * S.cy + Y);
      EXPECT_EQ(ADiffer, 0);
      ACanvas->Free();
      ADrawn->Free();
    }
  }
  // The three frames differ from each other.
  TBitmap* APicture = P->ZoneBitmap(tszLeft);
  const TSize S = P->GetZoneSize(tszLeft);
  for (Integer F = 1; F < 3; ++F) {
    Integer ADiffer = 0;
    for (Integer Y = 0; Y < S.cy; ++Y)
      for (Integer X = 0; X < S.cx; ++X)
        ADiffer += Pixel(APicture, X, Y) != Pixel(APicture, X, F * S.cy + Y);
    EXPECT_GT(ADiffer, 0) << "frame " << F;
  }
  P->Free();
}

// A guided drag: the centre guide over the control under the cursor, the edge guides on the edges of the
// form's site; only the arrow under the cursor is hot, a disabled one never; a drop on an arrow docks.
TEST_F(DockGuides, AGuidedDragDocksOnTheArrowUnderTheCursorOnly) {
  MakePair();
  const TPoint AStart = CaptionPoint(A);
  A->StartDocking(AStart);
  ASSERT_NE(Helper(), nullptr);
  A->Docking(Centre(B));
  TkxDockingCustomTargetSelector* G = Guide(0);
  ASSERT_TRUE(G->Visible());
  EXPECT_EQ(G->DockControl(), B);
  EXPECT_EQ(A->DockingTargetZone(), nullptr) << "the middle of the plate is no arrow of B (no client zone)";

  // The edge guides sit in the middle of the root's edges.
  RECT W{};
  GetWindowRect(Root->Handle(), &W);
  struct Edge {
    Integer Index;
    TPoint TopLeft;
  };
  const TSize SL = Guide(1)->Painter()->GetZoneSize(tszDockSiteLeft);
  const TSize ST = Guide(1)->Painter()->GetZoneSize(tszDockSiteTop);
  const Integer MX = (W.left + W.right) / 2, MY = (W.top + W.bottom) / 2;
  const Edge kEdges[] = {
      {1, TPoint(W.left, W.top + (W.bottom - W.top - SL.cy) / 2)},
      {2, TPoint(W.left + (W.right - W.left - ST.cx) / 2, W.top)},
      {3, TPoint(W.right - SL.cx, W.top + (W.bottom - W.top - SL.cy) / 2)},
      {4, TPoint(W.left + (W.right - W.left - ST.cx) / 2, W.bottom - ST.cy)},
  };
  for (const Edge& E : kEdges) {
    SCOPED_TRACE(E.Index);
    EXPECT_TRUE(Guide(E.Index)->Visible());
    EXPECT_EQ(Guide(E.Index)->DockControl(), Root);
    EXPECT_EQ(TPoint(Guide(E.Index)->Left(), Guide(E.Index)->Top()), E.TopLeft);
  }
  EXPECT_LE(std::abs(Guide(2)->Left() + ST.cx / 2 - MX), 1);
  EXPECT_LE(std::abs(Guide(1)->Top() + SL.cy / 2 - MY), 1);

  struct Hover {
    TkxDockingTargetSelectorZoneKind Kind;
    Integer Guide;
    TkxCustomDockControl* Owner; // none: disabled
    TkxDockingType Type;
  };
  const Hover kHovers[] = {
      {tszLeft, 0, B, dtLeft},           {tszTop, 0, B, dtTop},
      {tszRight, 0, B, dtRight},         {tszBottom, 0, B, dtBottom},
      {tszClient, 0, nullptr, dtClient},
  };
  for (const Hover& H : kHovers) {
    SCOPED_TRACE(H.Kind);
    A->Docking(ArrowPoint(H.Kind));
    Integer AActive = 0;
    for (Integer I = 0; I < TkxDockingControllerVS2005Helper::TargetSelectorCount; ++I)
      for (Integer J = 0; J < Guide(I)->TargetZoneCount(); ++J)
        AActive += Guide(I)->TargetZones(J)->Active();
    TkxZone* Z = A->DockingTargetZone();
    if (H.Owner) {
      EXPECT_EQ(AActive, 1);
      ASSERT_NE(G->ActiveTargetZone(), nullptr);
      EXPECT_EQ(G->ActiveTargetZone()->Kind(), H.Kind);
      ASSERT_NE(Z, nullptr);
      EXPECT_EQ(Z->Owner(), H.Owner);
      EXPECT_EQ(Z->DockType(), H.Type);
    } else {
      EXPECT_EQ(AActive, 0) << "a disabled arrow never becomes hot";
      EXPECT_EQ(Z, nullptr);
    }
  }
  // The root's left edge guide docks to the site's left.
  A->Docking(Guide(1)->ClientToScreen(TPoint(SL.cx / 2, SL.cy / 2)));
  ASSERT_NE(A->DockingTargetZone(), nullptr);
  EXPECT_EQ(A->DockingTargetZone()->Owner(), Root);
  EXPECT_EQ(Guide(0)->ActiveTargetZone(), nullptr);

  // Let go on B's top arrow: A goes above B.
  const TPoint ATop = ArrowPoint(tszTop);
  A->Docking(ATop);
  A->EndDocking(ATop, false);
  EXPECT_EQ(kxDockingController()->DockingControllerHelper(), nullptr);
  EXPECT_EQ(A->DockState(), dsDocked);
  EXPECT_EQ(A->DockType(), dtTop);
  EXPECT_EQ(A->ParentDockControl(), B->ParentDockControl());
}

// Over a tab of a tab container the drop goes to that tab, and no guide shows; a target whose middle
// another dock control covers gets no centre guide, the site's edge guides still show.
TEST_F(DockGuides, NoGuideOverATabAndNoCentreGuideOnACoveredTarget) {
  MakePair();
  TTestPanel* T = MakePanel(u"Tab");
  T->DockTo(B, dtClient, -1);
  auto* ATabs = dynamic_cast<TkxTabContainerDockSite*>(B->ParentDockControl());
  ASSERT_NE(ATabs, nullptr);
  Pump();
  A->StartDocking(CaptionPoint(A));
  const TRect ATab = ATabs->TabsRects(0);
  A->Docking(ATabs->WindowToScreen(TPoint((ATab.Left + ATab.Right) / 2, (ATab.Top + ATab.Bottom) / 2)));
  for (Integer I = 0; I < TkxDockingControllerVS2005Helper::TargetSelectorCount; ++I)
    EXPECT_FALSE(Guide(I)->Visible()) << I;
  ASSERT_NE(A->DockingTargetZone(), nullptr);
  EXPECT_TRUE(A->DockingTargetZone()->IsTabZone());
  EXPECT_EQ(A->DockingTargetZone()->Owner(), ATabs);
  EXPECT_EQ(A->DockingTargetZone()->DockIndex(), 0);
  A->EndDocking(TPoint(0, 0), true);
  T->DockTo(Root, dtBottom, -1);
  Pump();

  // A float form over B's middle.
  TTestPanel* C = MakePanel(u"C", 60, 60);
  C->DockTo(Root, dtBottom, -1);
  const TPoint M = Centre(B);
  C->MakeFloating(M.X - 30, M.Y - 30);
  Pump();
  ASSERT_EQ(kxDockingController()->GetDockControlAtPos(M), C);
  A->StartDocking(CaptionPoint(A));
  RECT W{};
  GetWindowRect(B->Handle(), &W);
  A->Docking(TPoint(W.left + 10, W.bottom - 10));
  EXPECT_FALSE(Guide(0)->Visible());
  EXPECT_EQ(Guide(0)->DockControl(), nullptr);
  for (Integer I = 1; I < TkxDockingControllerVS2005Helper::TargetSelectorCount; ++I)
    EXPECT_TRUE(Guide(I)->Visible()) << I;
  A->EndDocking(TPoint(0, 0), true);
}

// A picture that cannot be read (replaced by broken bytes, or too small for its three frames): the drag
// a person starts is undone at once and the error is reported once; later moves start nothing and the
// panel stays where it was; with the picture back a drag shows its guides.
TEST_F(DockGuides, ABrokenPictureUndoesTheDragAndIsReportedOnce) {
  MakePair();
  const TResourceBlock* AShipped = FindResourceBlock(HInstance, u"KXDOCKINGVS2005TARGETTOP", u"BITMAP");
  ASSERT_NE(AShipped, nullptr);
  const Byte* AShippedData = AShipped->Data;
  const std::size_t AShippedSize = AShipped->Size;
  // A 24-bit picture 25 x 2: too small for three frames.
  std::vector<Byte> ASmall(54 + 2 * 76, 0);
  {
    const uint32_t AInfo[] = {40, 25, 2};
    ASmall[0] = 'B';
    ASmall[1] = 'M';
    ASmall[10] = 54;
    std::memcpy(&ASmall[14], AInfo, sizeof(AInfo));
    ASmall[26] = 1;
    ASmall[28] = 24;
  }
  const std::vector<Byte> ABroken = {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<Byte>* kPictures[] = {&ABroken, &ASmall};
  TExceptionEvent ASaved = Application->OnException;
  std::vector<String> AReports;
  Application->OnException = [&AReports](TObject*, Exception& E) { AReports.push_back(E.Message()); };
  for (const std::vector<Byte>* APicture : kPictures) {
    SCOPED_TRACE(APicture->size());
    AReports.clear();
    RegisterResource("BITMAP", "KXDOCKINGVS2005TARGETTOP", APicture->data(), APicture->size());
    const Integer AForms = Screen->CustomFormCount();
    // Past the double-click time, so that the press is a new one.
    Clock.Advance(1000);
    const TPoint C = CaptionPoint(A);
    Move(C);
    KxHeadlessMouseDown();
    Pump();
    Move(TPoint(C.X, C.Y + 40));
    Move(TPoint(C.X + 200, C.Y + 60));
    Move(Centre(B));
    EXPECT_EQ(AReports.size(), 1u);
    EXPECT_FALSE(kxDockingController()->IsDocking());
    EXPECT_EQ(kxDockingController()->DockingControllerHelper(), nullptr);
    EXPECT_EQ(Screen->CustomFormCount(), AForms) << "no frame or guide left";
    EXPECT_NE(GetCapture(), A->Handle());
    KxHeadlessMouseUp();
    Pump();
    EXPECT_EQ(AReports.size(), 1u);
    EXPECT_EQ(A->DockState(), dsDocked);
    EXPECT_EQ(A->DockType(), dtLeft);
  }
  Application->OnException = ASaved;
  RegisterResource("BITMAP", "KXDOCKINGVS2005TARGETTOP", AShippedData, AShippedSize);
  A->StartDocking(CaptionPoint(A));
  A->Docking(Centre(B));
  ASSERT_NE(Helper(), nullptr);
  EXPECT_TRUE(Guide(0)->Visible());
  A->EndDocking(TPoint(0, 0), true);
}

} // namespace
