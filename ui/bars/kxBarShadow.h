// The drop shadow of a bar window: one or two shadow windows that show only the rim sticking out to the
// right and below the window (and, for a menu hanging from a toolbar, the toolbar), so that the pair casts
// one continuous shadow.
#pragma once

#include "platform/forms/Controls.h"
#include "ui/skins/kxShadowWindow.h"

class TkxBarShadow;

// One shadow window: the shape of what casts it, moved by the shadow size, cut to the visible rim.
class TkxBarShadowPart : public TkxCustomShadowWindow {
  KX_CLASS(TkxBarShadowPart, TkxCustomShadowWindow)
 public:
  using Inherited::Create;
  virtual void Create(TkxBarShadow* AOwner, TWinControl* AOwnerWindow);
  TkxBarShadow* Shadow() const { return FOwner; }

 private:
  TkxBarShadow* FOwner = nullptr;
};

class TkxBarShadow : public TObject {
  KX_CLASS(TkxBarShadow, TObject)
 public:
  // The shadow of AOwner, a bar window.
  virtual void Create(TWinControl* AOwner);
  void Destroy() override;

  // The window's screen rectangle and that of the bar it hangs from (empty when none). A window that
  // only moved (no parent before, same size) moves its shadow; anything else rebuilds a visible shadow.
  void SetOwnerBounds(const TRect& ABarBounds, const TRect& AParentBarBounds);
  const TRect& BarBounds() const { return FBarBounds; }
  const TRect& ParentBarBounds() const { return FParentBarBounds; }
  // No parent, or the window lies directly above or below it.
  bool Horizontal() const { return FHorizontal; }
  bool Visible() const { return FVisible; }
  void Show();
  void Hide();
  // Destroys and makes the parts again.
  void Refresh();
  // 4 pixels where transparent shadows can be used, else 2.
  static Integer ShadowSize();
  static bool Transparent();
  // The shadow windows (the second only for a window hanging from a toolbar); none while hidden.
  TkxBarShadowPart* Parts(Integer AIndex) const { return FShadowPart[AIndex]; }
  TWinControl* Owner() const { return FOwner; }

 private:
  void CreateParts();
  void DestroyParts();
  // The shape of the owner window in screen coordinates: its window region, else its rectangle.
  HRGN OwnerShape() const;
  // The shape the second part casts, in screen coordinates; none when the window hangs from no toolbar.
  HRGN ParentShape() const;
  void ShowPart(TkxBarShadowPart*& APart, const TRect& ABounds, HRGN AVisible);

  TRect FBarBounds{};
  TRect FParentBarBounds{};
  bool FHorizontal = true;
  TWinControl* FOwner = nullptr;
  TkxBarShadowPart* FShadowPart[2] = {};
  bool FVisible = false;
};
