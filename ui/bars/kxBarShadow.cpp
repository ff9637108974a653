// The drop shadow of bar windows.
#include "ui/bars/kxBarShadow.h"

#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/gxControlsMisc.h"

// Builds the shadow from up to two windows whose regions leave just the rim visible.
// SetOwnerBounds records the screen rectangles. When a shadow has to be built, control goes
// through Refresh to CreateParts, which takes the shapes of owner and parent, cuts the rims and
// hands each to ShowPart to become a window. A plain move shifts the existing window; other
// changes destroy the parts and make them again.
void TkxBarShadowPart::Create(TkxBarShadow* AOwner, TWinControl* AOwnerWindow) {
  Inherited::Create(AOwnerWindow);
  FOwner = AOwner;
}

void TkxBarShadow::Create(TWinControl* AOwner) {
  Inherited::Create();
  FOwner = AOwner;
}

void TkxBarShadow::Destroy() {
  DestroyParts();
  Inherited::Destroy();
}

Integer TkxBarShadow::ShadowSize() {
  return Transparent() ? 4 : 2;
}

bool TkxBarShadow::Transparent() {
  return kxCanUseTransparentShadows();
}

void TkxBarShadow::SetOwnerBounds(const TRect& ABarBounds, const TRect& AParentBarBounds) {
  // Both tests compare with the stored rectangles, so they must be taken before the fields are
  // overwritten.
  const bool NoParentBefore = FParentBarBounds.IsEmpty();
  const bool SameSize =
      ABarBounds.Width() == FBarBounds.Width() && ABarBounds.Height() == FBarBounds.Height();
  FBarBounds = ABarBounds;
  FParentBarBounds = AParentBarBounds;
  FHorizontal = AParentBarBounds.IsEmpty() || ABarBounds.Bottom == AParentBarBounds.Top ||
                ABarBounds.Top == AParentBarBounds.Bottom;
  if (!FVisible) return;
  // A part's region is relative to its own corner, so it stays valid when the window just moves.
  // With a shadow size of 4, a bar at (100, 50) puts the part at (104, 54).
  if (NoParentBefore && SameSize && FShadowPart[0] && AParentBarBounds.IsEmpty()) {
    const Integer S = ShadowSize();
    FShadowPart[0]->SetBounds(ABarBounds.Left + S, ABarBounds.Top + S, ABarBounds.Width(),
                              ABarBounds.Height());
  } else
    Refresh();
}

void TkxBarShadow::Show() {
  FVisible = true;
  Refresh();
}

void TkxBarShadow::Hide() {
  FVisible = false;
  for (TkxBarShadowPart* P : FShadowPart)
    if (P) P->Hide();
}

void TkxBarShadow::Refresh() {
  DestroyParts();
  if (FVisible) CreateParts();
}

void TkxBarShadow::DestroyParts() {
  for (TkxBarShadowPart*& P : FShadowPart)
    FreeAndNil(P);
}

HRGN TkxBarShadow::OwnerShape() const {
  HRGN R = CreateRectRgn(0, 0, FBarBounds.Width(), FBarBounds.Height());
  // Without a window region the plain rectangle made above stays. Either shape is relative to the
  // window's corner, hence the offset that follows; the caller deletes the result.
  if (FOwner && FOwner->HandleAllocated()) GetWindowRgn(FOwner->Handle(), R);
  OffsetRgn(R, FBarBounds.Left, FBarBounds.Top);
  return R;
}

HRGN TkxBarShadow::ParentShape() const {
  if (FParentBarBounds.IsEmpty()) return nullptr;
  auto* C = dynamic_cast<TCustomkxBarControl*>(FOwner);
  if (!C || !dynamic_cast<TkxBarControl*>(C->ParentBar())) return nullptr;
  return CreateRectRgn(FParentBarBounds.Left, FParentBarBounds.Top, FParentBarBounds.Right,
                       FParentBarBounds.Bottom);
}

namespace {

// The two rectangles touch (one's bottom on the other's top, or one's right on the other's left) with
// one lying within the other's extent along the touching edge.
bool Touching(const TRect& A, const TRect& B) {
  // Either range may be the longer: 10..50 against 0..100 passes, while 10..120 against 0..100
  // fails because each sticks out at one end.
  auto Within = [](Integer A1, Integer A2, Integer B1, Integer B2) {
    return (A1 >= B1 && A2 <= B2) || (B1 >= A1 && B2 <= A2);
  };
  if (A.Bottom == B.Top || B.Bottom == A.Top) return Within(A.Left, A.Right, B.Left, B.Right);
  if (A.Right == B.Left || B.Right == A.Left) return Within(A.Top, A.Bottom, B.Top, B.Bottom);
  return false;
}

// The shape moved by the shadow size, less ACut.
HRGN Rim(HRGN AShape, HRGN ACut, Integer S) {
  // CombineRgn needs an existing region as its destination. Working on a copy leaves AShape intact
  // for the caller's later steps.
  HRGN R = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(R, AShape, nullptr, RGN_COPY);
  OffsetRgn(R, S, S);
  CombineRgn(R, R, ACut, RGN_DIFF);
  return R;
}

} // namespace

// Takes over AVisible: after SetWindowRgn the system owns the region, so callers must not delete
// or reuse it.
void TkxBarShadow::ShowPart(TkxBarShadowPart*& APart, const TRect& ABounds, HRGN AVisible) {
  APart = New<TkxBarShadowPart>(this, FOwner);
  const Integer S = ShadowSize();
  APart->SetBounds(ABounds.Left + S, ABounds.Top + S, ABounds.Width(), ABounds.Height());
  APart->HandleNeeded();
  // The region arrives in screen coordinates, but SetWindowRgn expects them relative to the
  // window's corner.
  OffsetRgn(AVisible, -(ABounds.Left + S), -(ABounds.Top + S));
  SetWindowRgn(APart->Handle(), AVisible, FALSE);
  APart->Show();
}

void TkxBarShadow::CreateParts() {
  const Integer S = ShadowSize();
  HRGN Own = OwnerShape();
  HRGN Parent = ParentShape();
  if (Parent && Touching(FBarBounds, FParentBarBounds)) {
    // One shadow for the pair: each part shows its rim outside both shapes, the second only where the
    // first does not.
    HRGN Both = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(Both, Own, Parent, RGN_OR);
    HRGN First = Rim(Own, Both, S);
    HRGN Second = Rim(Parent, Both, S);
    // Keeps the two windows from covering the same pixels, where a see-through shadow would come
    // out darker.
    CombineRgn(Second, Second, First, RGN_DIFF);
    ShowPart(FShadowPart[0], FBarBounds, First);
    ShowPart(FShadowPart[1], FParentBarBounds, Second);
    DeleteObject(Both);
  } else {
    ShowPart(FShadowPart[0], FBarBounds, Rim(Own, Own, S));
    if (Parent) ShowPart(FShadowPart[1], FParentBarBounds, Rim(Parent, Parent, S));
  }
  DeleteObject(Own);
  if (Parent) DeleteObject(Parent);
}
