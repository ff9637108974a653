// Small drawing steps the painter units share: scaled lengths, system brushes, fills, frames, edges,
// one-pixel strokes and rectangle arithmetic.
#pragma once

#include <initializer_list>

#include "ui/bars/kxBarItemControl.h"
#include "ui/bars/kxBarToolbar.h"

namespace kxbarpaint {

inline Integer Scaled(Integer AValue) {
  return gxGetValueCurrentDPI(AValue);
}
inline HBRUSH SysBrush(int AIndex) {
  return GetSysColorBrush(AIndex);
}
inline COLORREF SysRgb(int AIndex) {
  return GetSysColor(AIndex);
}
inline void Fill(HDC DC, const TRect& R, HBRUSH ABrush) {
  RECT Rc = R;
  FillRect(DC, &Rc, ABrush);
}
void FillColor(HDC DC, const TRect& R, COLORREF AColor);
inline void Frame(HDC DC, const TRect& R, HBRUSH ABrush) {
  RECT Rc = R;
  FrameRect(DC, &Rc, ABrush);
}
inline void Edge(HDC DC, const TRect& R, UINT AEdge, UINT AFlags) {
  RECT Rc = R;
  DrawEdge(DC, &Rc, AEdge, AFlags);
}
inline TRect Shrunk(const TRect& R, Integer DX, Integer DY) {
  return {R.Left + DX, R.Top + DY, R.Right - DX, R.Bottom - DY};
}
inline TRect Shrunk(const TRect& R, Integer D) {
  return Shrunk(R, D, D);
}
inline TRect Moved(const TRect& R, Integer DX, Integer DY) {
  return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}
// A one-pixel polyline in AColor (each segment leaves out its end point, as the platform's LineTo does).
void Stroke(HDC DC, COLORREF AColor, std::initializer_list<TPoint> APoints);
// The skins' look-and-feel painter of the style; none in a program that never started the skins or has
// shut them down, where the bars fall back to the plain system colours and draw no skinned part.
TgxCustomLookAndFeelPainter* LookAndFeelPainterOf(TgxLookAndFeelStyle AStyle);
// The DC's clip region kept while an operation narrows it, put back (or none) and freed at the end.
class TSavedClip {
 public:
  explicit TSavedClip(HDC DC);
  ~TSavedClip();
  TSavedClip(const TSavedClip&) = delete;
  TSavedClip& operator=(const TSavedClip&) = delete;

 private:
  HDC FDC;
  HRGN FRegion;
  bool FHad;
};

inline COLORREF Rgb(TColor AColor) {
  return static_cast<COLORREF>(ColorToRGB(AColor));
}
// The draw parameters' bar control, device context, shown parts and part rectangles.
inline TCustomkxBarControl* ParentOf(TkxBarItemControlDrawParams* P) {
  return P->BarItemControl()->Parent();
}
inline HDC DCOf(TkxBarItemControlDrawParams* P) {
  return P->Canvas->Handle();
}
inline bool Shown(TkxBarItemControlDrawParams* P, TkxBarItemControlPart APart) {
  return P->ViewStructure.Contains(APart);
}
inline TRect Part(TkxBarItemControl* C, std::size_t AIndex) {
  return AIndex < C->FParts.size() ? C->FParts[AIndex] : TRect{};
}
inline void SetPart(std::vector<TRect>& AParts, std::size_t AIndex, const TRect& R) {
  if (AParts.size() <= AIndex) AParts.resize(AIndex + 1);
  AParts[AIndex] = R;
}
// The grip (finger or gripper) of a docked toolbar inside its border R: ASize deep along the bar, ABefore
// from R's start, and shortened by AShorten at both ends across the bar.
inline TRect GripRect(const TRect& R, bool AHorizontal, Integer ABefore, Integer ASize, Integer AShorten) {
  if (AHorizontal) return {R.Left + ABefore, R.Top + AShorten, R.Left + ABefore + ASize, R.Bottom - AShorten};
  return {R.Left + AShorten, R.Top + ABefore, R.Right - AShorten, R.Top + ABefore + ASize};
}
inline UINT DTAlignment(TAlignment A) {
  return A == taCenter ? DT_CENTER : A == taRightJustify ? DT_RIGHT : DT_LEFT;
}

} // namespace kxbarpaint
