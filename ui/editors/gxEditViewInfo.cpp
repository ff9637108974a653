// The painting of an editor: background, validation mark and buttons in every button style, natively and
// through a skin painter; hit tests, hints and repaint questions.
#include "ui/editors/gxEditViewInfo.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/window/UxTheme.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/foundation/basecontrol/kxFading.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphicsImages.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// One hint window is shared by the view infos of this unit and is used only for measuring in
// GetHintTextRect. It has no owner, so gxEditViewInfoUnitFinalize has to free it.
THintWindow* FHintWindow = nullptr;
// Set once the finalizer has been handed to the units loader. It stays set when the hint window is
// replaced by one of another class, so the finalizer is not registered a second time.
bool FHintWindowFinalizeRegistered = false;

// Halves with rounding down, also below zero, where C++ division would round towards zero: -3
// gives -((1 + 3) / 2) = -2, not -1. GetContentPosition gets negative values when the content is
// larger than its rectangle.
Integer FloorHalf(Integer A) {
  return A >= 0 ? A / 2 : -((1 - A) / 2);
}

// Glyph and text buttons fall into the general kind. A skin painter draws only their frame and
// base glyph, and DrawButtonContent adds the bitmap or caption on top.
TgxEditBtnKind PainterButtonKind(TgxEditButtonKind AKind) {
  switch (AKind) {
  case bkEllipsis:
    return gxbkEllipsisBtn;
  case bkDown:
    return gxbkComboBtn;
  default:
    return gxbkEditorBtn;
  }
}

TgxEditBtnPosition PainterButtonPosition(TgxEditButtonViewInfo* AButtonViewInfo) {
  return AButtonViewInfo->Data.LeftAlignment ? gxbpLeft : gxbpRight;
}

bool IsPressedOrHot(TgxEditButtonState AState) {
  return AState == ebsPressed || AState == ebsSelected;
}

// Draws ADraw(offset) once at (+1, +1) in clBtnHighlight and then in clBtnShadow for a disabled button,
// else once in AColor.
template <class F> void DrawInState(bool ADisabled, TColor AColor, F ADraw) {
  // The highlight copy has to come first: the shadow copy is drawn one pixel up and to the left
  // and covers most of it, which leaves the etched look of a disabled glyph.
  if (ADisabled) {
    ADraw(1, clBtnHighlight);
    ADraw(0, clBtnShadow);
  } else
    ADraw(0, AColor);
}

} // namespace

TPoint GetContentPosition(const TRect& R, const TSize& ASize, bool AOffset) {
  // Centres ASize in R. Seven pixels in a width of 16 start at 9 / 2 = 4, so a spare odd pixel
  // lies on the right. Content wider than R starts left of it: 7 in 4 gives -2.
  TPoint P(R.Left + FloorHalf(R.Width() - ASize.cx), R.Top + FloorHalf(R.Height() - ASize.cy));
  // The pressed offset is applied per axis, and only while the moved content still ends inside R.
  // With a size of 7 in a width of 16, 4 + 7 + 1 = 12 fits and X becomes 5; content that already
  // fills R stays where it is.
  if (AOffset) {
    if (P.X + ASize.cx + 1 <= R.Right) ++P.X;
    if (P.Y + ASize.cy + 1 <= R.Bottom) ++P.Y;
  }
  return P;
}

// Runs through the units loader, where GetHintTextRect registers it. FreeAndNil copes with a
// window that has already been released.
void gxEditViewInfoUnitFinalize() {
  FreeAndNil(FHintWindow);
}

// ---------------------------------------------------------------------------------------------------
// TgxEditValidateInfo

void TgxEditValidateInfo::Create() {
  Inherited::Create();
}

void TgxEditValidateInfo::Destroy() {
  FreeAndNil(FErrorIcon);
  Inherited::Destroy();
}

void TgxEditValidateInfo::SetErrorIcon(TkxSmartImage* Value) {
  // The image is copied into an icon object owned here, created on first need, so the caller keeps
  // its own. A null or empty Value clears the picture but keeps the object, which is why HasIcon
  // tests for both null and empty.
  if (Value && !Value->Empty()) {
    if (!FErrorIcon) FErrorIcon = New<TkxSmartImage>();
    FErrorIcon->Assign(Value);
  } else if (FErrorIcon)
    FErrorIcon->Clear();
}

void TgxEditValidateInfo::SetErrorType(TgxEditErrorType Value) {
  // Setting the same type again changes nothing, so an icon assigned after the type survives
  // repeated calls.
  if (FErrorType == Value) return;
  FErrorType = Value;
  switch (Value) {
  case eetError:
    SetErrorIcon(gxEditErrorIcon);
    break;
  case eetWarning:
    SetErrorIcon(gxEditWarningIcon);
    break;
  case eetInfo:
    SetErrorIcon(gxEditInfoIcon);
    break;
  // Other types, eetNone among them, leave the present icon in place. The icon alone therefore
  // does not mean there is an error to show, and DrawCustomEditValidationMark tests the type as
  // well.
  default:
    break;
  }
}

bool TgxEditValidateInfo::HasIcon() const {
  return FErrorIcon && !FErrorIcon->Empty();
}

// ---------------------------------------------------------------------------------------------------
// Life cycle and copies

void TgxCustomEditViewInfo::Create() {
  Inherited::Create();
  // -1 stands for no button. The last and the current values start equal, so
  // GetHasButtonsStateChanges reports nothing until a button is really hot or pressed.
  LastPressedButton = LastSelectedButton = PressedButton = SelectedButton = -1;
  FErrorData = New<TgxEditValidateInfo>();
}

void TgxCustomEditViewInfo::Destroy() {
  // The button infos are owned through raw pointers and hold a pointer back to this object, so
  // they are freed first, while it is still whole.
  SetButtonCount(0);
  FreeAndNil(FErrorData);
  Inherited::Destroy();
}

TClass TgxCustomEditViewInfo::GetButtonViewInfoClass() {
  return TgxEditButtonViewInfo::StaticClass();
}

void TgxCustomEditViewInfo::SetButtonCount(Integer ACount) {
  // Grows or shrinks the list at its end, so the remaining buttons keep their objects, and with
  // them what they hold between two calculations, such as a running fade. A negative count is
  // treated as 0.
  ACount = std::max(ACount, 0);
  while (ButtonCount() > ACount) {
    TgxEditButtonViewInfo* AButton = ButtonsInfo.back();
    // Taken out of the list before it is freed, so that the list does not hold a dead pointer
    // while the button's destructor runs.
    ButtonsInfo.pop_back();
    AButton->Free();
  }
  while (ButtonCount() < ACount) {
    auto* AButton = NewOf<TgxEditButtonViewInfo>(GetButtonViewInfoClass());
    // The back pointer is set before the button enters the list, so each listed button knows its
    // view info.
    AButton->EditViewInfo = this;
    ButtonsInfo.push_back(AButton);
  }
}

void TgxCustomEditViewInfo::Assign(TObject* Source) {
  // A source of another class skips this block and reaches only the inherited Assign.
  if (auto* ASource = dynamic_cast<TgxCustomEditViewInfo*>(Source)) {
    SetBackgroundColor(ASource->BackgroundColor());
    BorderColor = ASource->BorderColor;
    BorderStyle = ASource->BorderStyle;
    ContainerState = ASource->ContainerState;
    NativeState = ASource->NativeState;
    // The counts have to agree before the loop below pairs the buttons by index. Each button is
    // copied into an object of this view info, so both sides can free their own.
    SetButtonCount(ASource->ButtonCount());
    for (Integer I = 0; I < ButtonCount(); ++I)
      ButtonsInfo[I]->Assign(ASource->ButtonsInfo[I]);
    PressedButton = ASource->PressedButton;
    SelectedButton = ASource->SelectedButton;
  }
  Inherited::Assign(Source);
}

void TgxCustomEditViewInfo::Offset(Integer DX, Integer DY) {
  Inherited::Offset(DX, DY);
  // Everything kept in the same coordinates has to move together. A rectangle left out here would
  // make hit tests and painting disagree after a scroll or move; a new rectangle member belongs in
  // this list too.
  InnerEditRect = gxRectOffset(InnerEditRect, DX, DY);
  ShadowRect = gxRectOffset(ShadowRect, DX, DY);
  FEditorBounds = gxRectOffset(FEditorBounds, DX, DY);
  FErrorBounds = gxRectOffset(FErrorBounds, DX, DY);
  for (TgxEditButtonViewInfo* AButton : ButtonsInfo) {
    AButton->Bounds = gxRectOffset(AButton->Bounds, DX, DY);
    AButton->VisibleBounds = gxRectOffset(AButton->VisibleBounds, DX, DY);
  }
}

// Returns the area that differs between an older view info and this one, so that only this area
// has to be repainted.
TgxRegion* TgxCustomEditViewInfo::GetUpdateRegion(TgxContainerViewInfo* AViewInfo) {
  TgxRegion* ARegion = Inherited::GetUpdateRegion(AViewInfo);
  auto* AOld = dynamic_cast<TgxCustomEditViewInfo*>(AViewInfo);
  // Border colours are compared only when there is a border to show them. A null or foreign
  // AViewInfo fails the first test and leads to a full repaint. Equal button counts are also what
  // keeps the index into AOld->ButtonsInfo in range in the loop below.
  const bool ASameFrame = AOld && AOld->BorderStyle == BorderStyle &&
                          (BorderStyle == cbsNone || AOld->BorderColor == BorderColor) &&
                          AOld->ButtonCount() == ButtonCount() && AOld->NativeState == NativeState;
  if (!ASameFrame) {
    ARegion->Combine(Bounds, roAdd);
    return ARegion;
  }
  for (Integer I = 0; I < ButtonCount(); ++I) {
    // The button hands over a raw GDI region, or null when nothing of it changed. It belongs to
    // this loop, which must delete it after merging, or a handle is lost with each changed button.
    HRGN AButtonRegion = ButtonsInfo[I]->GetUpdateRegion(AOld->ButtonsInfo[I]);
    if (AButtonRegion) {
      CombineRgn(ARegion->Handle(), ARegion->Handle(), AButtonRegion, RGN_OR);
      DeleteObject(AButtonRegion);
    }
  }
  return ARegion;
}

bool TgxCustomEditViewInfo::GetHasButtonsStateChanges() const {
  // Compares against the values saved by StoreLastState, so that has to be called once the changes
  // have been dealt with; otherwise the same change is reported again.
  return LastPressedButton != PressedButton || LastSelectedButton != SelectedButton;
}

void TgxCustomEditViewInfo::StoreLastState() {
  LastPressedButton = PressedButton;
  LastSelectedButton = SelectedButton;
}

bool TgxCustomEditViewInfo::HasNonClientArea() {
  return FEdit && FEdit->HasNonClientArea();
}

// ---------------------------------------------------------------------------------------------------
// Hit tests and hints

Integer TgxCustomEditViewInfo::GetPart(const TPoint& P) {
  // Part codes: -3 is outside everything, -2 the validation mark, -1 the inside of the border, and
  // 0 or more a button index. GetPartRect and GetHintText take the same codes.
  Integer APart = -3;
  if (FErrorData->IsError() && FErrorBounds.Contains(P))
    APart = -2;
  else if (BorderRect.Contains(P))
    APart = -1;
  // Buttons are tested last and return at once, so they win over the border area they lie in and
  // over the mark. If two buttons overlap, the lower index wins.
  for (Integer I = 0; I < ButtonCount(); ++I)
    if (ButtonsInfo[I]->Bounds.Contains(P)) return I;
  return APart;
}

TRect TgxCustomEditViewInfo::GetPartRect(Integer APart) {
  if (APart == -2) return FErrorBounds;
  if (APart == -1) {
    // The inner part is what the buttons leave free. Only the button nearest to the text on each
    // side cuts it, so the Leftmost and Rightmost marks must be up to date. With a BorderRect from
    // 1 to 101 and a single right-aligned button from 84 to 101, the result runs from 1 to 84.
    TRect R = BorderRect;
    for (TgxEditButtonViewInfo* AButton : ButtonsInfo) {
      if (AButton->Data.LeftAlignment && AButton->Data.Rightmost) R.Left = AButton->Bounds.Right;
      if (!AButton->Data.LeftAlignment && AButton->Data.Leftmost) R.Right = AButton->Bounds.Left;
    }
    return R;
  }
  if (APart >= 0 && APart < ButtonCount()) return ButtonsInfo[APart]->Bounds;
  // Part -3 and an index past the last button give an empty rectangle.
  return TRect();
}

String TgxCustomEditViewInfo::GetHintText(Integer APart) {
  if (APart >= 0 && APart < ButtonCount()) return ButtonsInfo[APart]->Data.Hint;
  if (APart == -2) return FErrorData->ErrorText();
  return String();
}

bool TgxCustomEditViewInfo::NeedShowHint(TgxCanvas* /*ACanvas*/, const TPoint& P, String& AText,
                                         bool& AIsMultiLine, TRect& ATextRect) {
  AText.clear();
  AIsMultiLine = false;
  ATextRect = TRect();
  // P comes in the host's coordinates, while the rectangles here are relative to the editor, so
  // Left and Top are taken off for the hit test. The text rectangle is still built from P and
  // stays in the host's coordinates.
  const TPoint APoint(P.X - Left, P.Y - Top);
  const Integer APart = GetPart(APoint);
  if (APart >= 0 || APart == -2) {
    AText = GetHintText(APart);
    // Only the part before the bar is shown: "Open|Opens a file" gives "Open". A hint that begins
    // with the bar ends up empty, and then no hint is asked for.
    const auto ABar = AText.find(u'|');
    if (ABar != String::npos) AText.resize(ABar);
    if (!AText.empty()) ATextRect = GetHintTextRect(P, APart);
  }
  return !AText.empty();
}

TRect TgxCustomEditViewInfo::GetHintTextRect(const TPoint& P, Integer APart) {
  // The application may use its own hint window class, and the text has to be measured with that
  // class. If the class has changed since the last call, the cached window is dropped and built
  // anew.
  TClass AClass = TApplication::HintWindowClass();
  if (!AClass) AClass = THintWindow::StaticClass();
  if (FHintWindow && FHintWindow->ClassType() != AClass) FreeAndNil(FHintWindow);
  if (!FHintWindow) {
    FHintWindow = NewOf<THintWindow>(AClass, static_cast<TComponent*>(nullptr));
    if (!FHintWindowFinalizeRegistered) {
      FHintWindowFinalizeRegistered = true;
      kxUnitsLoader()->AddUnit(nullptr, &gxEditViewInfoUnitFinalize);
    }
  }
  String AText = GetHintText(APart);
  // The same cut as in NeedShowHint, so that the measured text is the text shown.
  const auto ABar = AText.find(u'|');
  if (ABar != String::npos) AText.resize(ABar);
  // The screen width limits the line length; 1024 stands in while there is no Screen object. The
  // result is then moved to the mouse point and down by the cursor's height, so the cursor does
  // not cover the text.
  const TRect R = FHintWindow->CalcHintRect(Screen ? Screen->Width() : 1024, AText, nullptr);
  return gxRectOffset(R, P.X, P.Y + gxGetCursorSize().cy);
}

bool TgxCustomEditViewInfo::IsHotTrack() {
  // This form asks for the calculated state and is true only if a button is already hot.
  for (TgxEditButtonViewInfo* AButton : ButtonsInfo)
    if (AButton->Data.State == ebsSelected) return true;
  return false;
}

bool TgxCustomEditViewInfo::IsHotTrack(const TPoint& P) {
  // This form looks at the geometry alone, so a disabled or pressed button under P counts as well.
  // P must be relative to the editor, as in GetPart.
  for (TgxEditButtonViewInfo* AButton : ButtonsInfo)
    if (AButton->Bounds.Contains(P)) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Repaint

void TgxCustomEditViewInfo::InvalidateRect(TWinControl* AControl, const TRect& R, const TRect& AExcludeRect) {
  InternalInvalidate(AControl->Handle(), R, AExcludeRect, HasBackground, HasNonClientArea());
}

bool TgxCustomEditViewInfo::Repaint(TWinControl* AControl, TgxCustomEditViewInfo* AViewInfo) {
  return Repaint(AControl, TRect(), AViewInfo);
}

bool TgxCustomEditViewInfo::Repaint(TWinControl* AControl, const TRect& AInnerEditRect,
                                    TgxCustomEditViewInfo* AViewInfo) {
  // Without a window handle there is nothing to invalidate, and asking for Handle below could
  // create the window too early.
  if (!AControl || !AControl->HandleAllocated()) return false;
  const TRect R = gxRectOffset(Bounds, Left, Top);
  TRect AInnerRect = AInnerEditRect;
  if (!AInnerRect.IsEmpty()) {
    // Only the part of the inner editor inside the client rectangle may be left out of the
    // repaint. If the two do not overlap, the clipped values can cross over, so they are replaced
    // by a plain empty rectangle, which excludes nothing.
    AInnerRect.Left = std::max(AInnerRect.Left, ClientRect.Left);
    AInnerRect.Top = std::max(AInnerRect.Top, ClientRect.Top);
    AInnerRect.Right = std::min(AInnerRect.Right, ClientRect.Right);
    AInnerRect.Bottom = std::min(AInnerRect.Bottom, ClientRect.Bottom);
    if (AInnerRect.IsEmpty()) AInnerRect = TRect();
  }
  // With no earlier state the whole editor is invalidated, yet the result is false: it tells
  // whether a difference was found, not whether anything was invalidated.
  if (!AViewInfo) {
    InvalidateRect(AControl, R, AInnerRect);
    return false;
  }
  bool AChanged = false;
  // A change here touches the whole face, so everything but the inner editor is invalidated. The
  // container state counts only for editors whose look depends on it.
  if (AViewInfo->NativeState != NativeState || AViewInfo->BackgroundColor() != BackgroundColor() ||
      (IsRepaintOnStateChangingNeeded() && AViewInfo->ContainerState != ContainerState) ||
      AViewInfo->ButtonCount() != ButtonCount()) {
    InvalidateRect(AControl, R, AInnerRect);
    AChanged = true;
  } else if ((BorderStyle != cbsNone && AViewInfo->BorderColor != BorderColor) ||
             AViewInfo->BorderStyle != BorderStyle) {
    // Only the border differs, so the inside of BorderRect is excluded and just the ring around it
    // is repainted, which avoids flicker in the text.
    InvalidateRect(AControl, R, gxRectOffset(BorderRect, Left, Top));
    AChanged = true;
  }
  // Buttons can be compared one by one only when both sides have the same number. The button's
  // Repaint stands before the "||" on purpose: the other way round, the first change found would
  // keep the remaining buttons from being invalidated.
  if (AViewInfo->ButtonCount() == ButtonCount())
    for (Integer I = 0; I < ButtonCount(); ++I)
      AChanged = ButtonsInfo[I]->Repaint(AControl, AViewInfo->ButtonsInfo[I], TPoint(Left, Top)) || AChanged;
  return AChanged;
}

// ---------------------------------------------------------------------------------------------------
// Painting

void TgxCustomEditViewInfo::Paint(TgxCanvas* ACanvas) {
  // The event comes before the painting, so what a handler changes in this view info still takes
  // effect in the same pass.
  if (OnPaint) OnPaint(this, ACanvas);
  Inherited::Paint(ACanvas);
}

void TgxCustomEditViewInfo::InternalPaint(TgxCanvas* ACanvas) {
  DrawCustomEdit(ACanvas, true, true);
}

void TgxCustomEditViewInfo::DrawCustomEdit(TgxCanvas* ACanvas, bool ACanDrawBackground,
                                           bool ACanDrawValidationMark) {
  // Paints from back to front: the parent's background where it can show through, the fade image
  // or the editor's own background, the validation mark, and the buttons last.
  bool AFaderDrew = false;
  if (!IsInplace && FEdit) {
    TkxFader* AFader = kxFader();
    const bool AAnimating = AFader && AFader->Contains(FEdit);
    // Partly transparent themes and fade images blend with what lies beneath them. Without the
    // parent's background drawn first, remains of the last painting would show through.
    if (IsBackgroundPartiallyTransparent() || AAnimating)
      gxDrawTransparentControlBackground(FEdit, ACanvas, Bounds);
    if (AAnimating) AFaderDrew = AFader->DrawFadeImage(FEdit, ACanvas->Handle(), Bounds);
  }
  // The fade image replaces only the background. The mark and the buttons are still drawn over it
  // in their present state.
  if (!AFaderDrew) DrawCustomEditBackground(ACanvas, this, ACanDrawBackground);
  if (ACanDrawValidationMark) DrawCustomEditValidationMark(ACanvas);
  DrawButtons(ACanvas);
}

void TgxCustomEditViewInfo::DrawCustomEditValidationMark(TgxCanvas* ACanvas) {
  if (FErrorData->ErrorType() == eetNone || !FErrorData->HasIcon()) return;
  TkxSmartImage* AIcon = FErrorData->ErrorIcon();
  // The icon keeps its own size and is shrunk, each dimension by itself, only when the area is
  // smaller. A 16 by 16 icon in an area of 20 by 12 becomes 16 by 12 and starts 2 pixels in from
  // the left.
  const Integer AWidth = std::min(AIcon->Width(), FErrorBounds.Width());
  const Integer AHeight = std::min(AIcon->Height(), FErrorBounds.Height());
  if (AWidth <= 0 || AHeight <= 0) return;
  const TPoint P = GetContentPosition(FErrorBounds, TSize(AWidth, AHeight), false);
  AIcon->StretchDraw(ACanvas->Handle(), TRect(P.X, P.Y, P.X + AWidth, P.Y + AHeight));
}

void TgxCustomEditViewInfo::DrawButtons(TgxCanvas* ACanvas) {
  // Keeps a nested call from painting the buttons again, for example when a handler run by
  // DrawButton causes the editor to be drawn. The Finally object clears the flag even if a handler
  // throws; otherwise the buttons would stay unpainted from then on.
  if (FState.Contains(evsPaintButtons)) return;
  if (FEdit && FEdit->IsButtonDC(ACanvas->Handle())) return;
  FState.Include(evsPaintButtons);
  auto AUnlock = Finally([this] { FState.Exclude(evsPaintButtons); });
  for (Integer I = 0; I < ButtonCount(); ++I)
    DrawButton(ACanvas, I);
}

void TgxCustomEditViewInfo::DrawButton(TgxCanvas* ACanvas, Integer AButtonVisibleIndex) {
  TgxEditButtonViewInfo* AButton = ButtonsInfo[AButtonVisibleIndex];
  // The border routines below read this colour for transparent faces and outer frames, so it is
  // brought up to date before each drawing.
  AButton->Data.BackgroundColor = BackgroundColor();
  if (AButton->VisibleBounds.IsEmpty()) return;
  const TRect& B = AButton->Bounds;
  // Saving and restoring the clip region is needed only for a button that sticks out of the border
  // rectangle; one that lies fully inside is drawn without it.
  const bool AClip = B.Left < BorderRect.Left || B.Top < BorderRect.Top || B.Right > BorderRect.Right ||
                     B.Bottom > BorderRect.Bottom;
  if (AClip) {
    ACanvas->SaveClipRegion();
    ACanvas->IntersectClipRect(AButton->VisibleBounds);
  }
  bool AHandled = false;
  // A handler that sets AHandled takes over the whole button: border, background and content. The
  // finer events are raised only in the default drawing.
  if (OnDrawButton) OnDrawButton(AButton, ACanvas, AHandled);
  if (!AHandled) DrawEditButton(ACanvas, AButtonVisibleIndex);
  if (AClip) ACanvas->RestoreClipRegion();
}

void TgxCustomEditViewInfo::DrawEditButton(TgxCanvas* ACanvas, Integer AButtonVisibleIndex) {
  TgxEditButtonViewInfo* AButton = ButtonsInfo[AButtonVisibleIndex];
  const bool AFading = AButton->FadingHelper && AButton->FadingHelper->Active();
  // While a fade runs, its image stands for border and background. The normal routines still have
  // to run because they work out the colours and the content rectangle, so the button's area is
  // clipped away and their output is lost. The clip is restored before the content is drawn over
  // the image.
  if (AFading) {
    AButton->FadingHelper->DrawImage(ACanvas->Handle(), AButton->Bounds);
    ACanvas->SaveClipRegion();
    ACanvas->ExcludeClipRect(AButton->Bounds);
  }
  TColor APenColor = clBtnText, ABrushColor = 0;
  TRect R = AButton->Bounds;
  // R is narrowed by the border routines to the area the background has to fill, while
  // AContentRect receives the place for the glyph or text. The two may differ, and either may come
  // back empty, which skips its step.
  TRect AContentRect = R;
  DrawButtonBorder(ACanvas, AButton, ABrushColor, APenColor, AContentRect, R);
  if (!R.IsEmpty()) DrawButtonBackground(ACanvas, AButton, ABrushColor, R);
  if (AFading) ACanvas->RestoreClipRegion();
  if (!AContentRect.IsEmpty()) {
    // Pressed content moves by a pixel. An editor can switch this off through its content options;
    // without an editor the content always moves.
    const bool AOffsetContent = AButton->Data.State == ebsPressed &&
                                (!FEdit || FEdit->ContentParams.Options.Contains(ecoOffsetButtonContent));
    DrawButtonContent(ACanvas, AButton, AOffsetContent, ABrushColor, APenColor, AContentRect);
  }
}

TColor TgxCustomEditViewInfo::ButtonFaceColor(TgxEditButtonViewInfo* AButtonViewInfo) {
  return AButtonViewInfo->Data.Transparent ? AButtonViewInfo->Data.BackgroundColor : clBtnFace;
}

void TgxCustomEditViewInfo::DrawButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                             TColor& ABrushColor, TColor& APenColor, TRect& AContentRect,
                                             TRect& ARect) {
  bool AHandled = false;
  // The event has no colour parameters. If it is handled, the brush and pen colours stay as
  // DrawEditButton set them.
  if (OnDrawButtonBorder) OnDrawButtonBorder(AButtonViewInfo, ACanvas, ARect, AContentRect, AHandled);
  if (AHandled) return;
  const TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  // The order of choice is native theme, then skin, then the plain style. DrawButtonBackground
  // decides in the same order, and the two must agree, or a border of one look would surround a
  // face of another.
  if (AData.NativePart != 0) {
    DrawNativeButtonBorder(ACanvas, AButtonViewInfo, ARect, AContentRect);
    return;
  }
  if (AData.UseSkins) {
    // Nothing is drawn here for a skin, only the colours are found. The painter draws the frame
    // together with the face in DrawButtonBackground, so the content gets the whole rectangle.
    DrawButtonBorderByPainter(AButtonViewInfo, ABrushColor, APenColor);
    AContentRect = ARect;
    return;
  }
  TgxEditButtonStyle AStyle = AData.Style;
  // A simple button has no edge of its own; while hot or pressed it borrows the flat one.
  if (AStyle == btsSimple && IsPressedOrHot(AData.State)) AStyle = btsFlat;
  switch (AStyle) {
  case bts3D:
    Draw3DButtonBorder(ACanvas, AButtonViewInfo, ARect, AContentRect, APenColor, ABrushColor);
    break;
  case btsFlat:
    DrawFlatButtonBorder(ACanvas, AButtonViewInfo, ARect, AContentRect, APenColor, ABrushColor);
    break;
  case btsSimple:
    DrawSimpleButtonBorder(ACanvas, AButtonViewInfo, ARect, AContentRect, APenColor, ABrushColor);
    break;
  case btsHotFlat:
    DrawHotFlatButtonBorder(ACanvas, AButtonViewInfo, ARect, AContentRect, APenColor, ABrushColor);
    break;
  case btsUltraFlat:
  case btsOffice11:
    DrawUltraFlatButtonBorder(ACanvas, AButtonViewInfo, AStyle == btsOffice11, ARect, AContentRect, APenColor,
                              ABrushColor);
    break;
  default:
    // Styles without a border keep the full rectangle for the content and leave the caller's
    // colours alone.
    AContentRect = ARect;
    break;
  }
}

void TgxCustomEditViewInfo::DrawButtonBorderByPainter(TgxEditButtonViewInfo* AButtonViewInfo,
                                                      TColor& ABrushColor, TColor& APenColor) {
  const bool ADisabled = AButtonViewInfo->Data.State == ebsDisabled;
  // clDefault means that the painter has no colour of its own, just as if there were no painter.
  // The two lines below then put usable colours in its place.
  ABrushColor = Painter ? Painter->DefaultEditorBackgroundColor(ADisabled) : clDefault;
  APenColor = Painter ? Painter->EditButtonTextColor() : clDefault;
  if (ABrushColor == clDefault) ABrushColor = FEdit ? BackgroundColor() : (ADisabled ? clBtnFace : clWindow);
  if (APenColor == clDefault) APenColor = clBtnText;
}

void TgxCustomEditViewInfo::Draw3DButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                               TRect& ARect, TRect& AContentRect, TColor& APenColor,
                                               TColor& ABrushColor) {
  APenColor = clBtnText;
  ABrushColor = ButtonFaceColor(AButtonViewInfo);
  // Either state draws two frames, one inside the other, so the content area does not change in
  // size when the button is pressed. The pressed state uses the face colour for the inner frame.
  if (AButtonViewInfo->Data.State == ebsPressed) {
    FrameRectEx(ACanvas, ARect, clBtnShadow);
    FrameRectEx(ACanvas, ARect, ABrushColor);
  } else {
    DrawComplexFrameEx(ACanvas, ARect, cl3DLight, cl3DDkShadow);
    DrawComplexFrameEx(ACanvas, ARect, clBtnHighlight, clBtnShadow);
  }
  AContentRect = ARect;
}

void TgxCustomEditViewInfo::DrawFlatButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                                 TRect& ARect, TRect& AContentRect, TColor& /*APenColor*/,
                                                 TColor& ABrushColor) {
  ABrushColor = ButtonFaceColor(AButtonViewInfo);
  ::DrawButtonBorder(ACanvas, ARect, TgxBorders{bLeft}, ABrushColor);
  // Pressing swaps highlight and shadow, which turns the raised edge into a sunken one. The pen
  // colour is not touched and stays the clBtnText set by DrawEditButton.
  if (AButtonViewInfo->Data.State == ebsPressed)
    DrawComplexFrameEx(ACanvas, ARect, clBtnShadow, clBtnHighlight);
  else
    DrawComplexFrameEx(ACanvas, ARect, clBtnHighlight, clBtnShadow);
  ::DrawButtonBorder(ACanvas, ARect, TgxBorders{bRight}, ABrushColor);
  AContentRect = ARect;
}

void TgxCustomEditViewInfo::DrawSimpleButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                                   TRect& ARect, TRect& AContentRect, TColor& /*APenColor*/,
                                                   TColor& ABrushColor) {
  if (!IsTransparent()) {
    // The frame is drawn on a copy, so ARect changes only by the inflate below and has the same
    // size whether or not the editor is transparent.
    TRect AFrame = ARect;
    FrameRectEx(ACanvas, AFrame, AButtonViewInfo->Data.BackgroundColor);
  }
  ARect = gxRectInflate(ARect, -1, -1);
  ABrushColor = ButtonFaceColor(AButtonViewInfo);
  ::DrawButtonBorder(ACanvas, ARect, TgxBorders{bLeft, bRight}, ABrushColor);
  AContentRect = ARect;
}

void TgxCustomEditViewInfo::DrawHotFlatButtonBorder(TgxCanvas* ACanvas,
                                                    TgxEditButtonViewInfo* AButtonViewInfo, TRect& ARect,
                                                    TRect& AContentRect, TColor& APenColor,
                                                    TColor& ABrushColor) {
  const TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  if (AData.Transparent)
    ABrushColor = AData.BackgroundColor;
  else
    switch (AData.State) {
    case ebsPressed:
      ABrushColor = clBtnText;
      break;
    case ebsSelected:
      ABrushColor = clBtnShadow;
      break;
    default:
      ABrushColor = clBtnFace;
      break;
    }
  // True for the button next to the text on either side. It gets a full frame; those further out
  // leave off the line facing the text, because the neighbour's frame already separates them. Of
  // two right-aligned buttons, the left one has four lines and the right one has none on its left.
  const bool AInner = (AData.LeftAlignment && AData.Rightmost) || (!AData.LeftAlignment && AData.Leftmost);
  if (AInner)
    FrameRectEx(ACanvas, ARect, clBtnShadow);
  else if (AData.LeftAlignment) {
    ::DrawButtonBorder(ACanvas, ARect, TgxBorders{bLeft, bTop, bBottom}, clBtnShadow);
    ::DrawButtonBorder(ACanvas, ARect, TgxBorders{bRight}, ABrushColor);
  } else {
    ::DrawButtonBorder(ACanvas, ARect, TgxBorders{bRight, bTop, bBottom}, clBtnShadow);
    ::DrawButtonBorder(ACanvas, ARect, TgxBorders{bLeft}, ABrushColor);
  }
  // The pen has to stand out from the face: hot and pressed faces are dark, so the content turns
  // clWindow. A transparent hot button keeps the light background, and therefore takes
  // clBtnShadow.
  if (AData.State == ebsDisabled || AData.State == ebsNormal)
    APenColor = clBtnText;
  else if (AData.Transparent && AData.State == ebsSelected)
    APenColor = clBtnShadow;
  else
    APenColor = clWindow;
  ::DrawButtonBorder(ACanvas, ARect, TgxBorders{bLeft, bRight}, ABrushColor);
  AContentRect = ARect;
}

void TgxCustomEditViewInfo::DrawUltraFlatButtonBorder(TgxCanvas* ACanvas,
                                                      TgxEditButtonViewInfo* AButtonViewInfo,
                                                      bool AIsOffice11Style, TRect& ARect,
                                                      TRect& AContentRect, TColor& /*APenColor*/,
                                                      TColor& ABrushColor) {
  const TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  const bool AActive = IsPressedOrHot(AData.State);
  if (AData.Transparent)
    ABrushColor = AData.BackgroundColor;
  else if (AData.State == ebsDisabled)
    ABrushColor = clBtnFace;
  else if (!AActive)
    ABrushColor = AIsOffice11Style ? kxOffice11DockColor1 : clBtnFace;
  else
    ABrushColor = GetEditButtonHighlightColor(AData.State == ebsPressed, AIsOffice11Style);
  const TColor AHighlightColor = GetEditBorderHighlightColor(AIsOffice11Style);
  // In place the host may draw a border around the editor, and the paint option tells so.
  // Standalone, the editor's own border style decides.
  const bool ANoOuterBorder =
      IsInplace ? !PaintOptions.Contains(epoHasExternalBorder) : BorderStyle == cbsNone;
  if (!AActive || ANoOuterBorder) {
    // With no outer border to lean on, an active button needs all four lines. An inactive one gets
    // a one-pixel margin in the background colour, left undrawn when transparent, so that the face
    // does not jump when the mouse enters.
    if (AActive)
      FrameRectEx(ACanvas, ARect, AHighlightColor);
    else {
      if (!AData.Transparent) {
        TRect AFrame = ARect;
        FrameRectEx(ACanvas, AFrame, AData.BackgroundColor);
      }
      ARect = gxRectInflate(ARect, -1, -1);
    }
    AContentRect = gxRectInflate(ARect, -1, 0);
    return;
  }
  // A pressed or hot button inside a bordered editor: lines only where no border or outer edge is.
  TgxBorders ASides;
  // The rightmost right-aligned button that touches the top and bottom of BorderRect gets only its
  // left line; the editor's border closes the other three sides.
  if (!(AData.LeftAlignment && AData.Leftmost) && ARect.Left != BorderRect.Left) ASides.Include(bLeft);
  if (!(!AData.LeftAlignment && AData.Rightmost) && ARect.Right != BorderRect.Right) ASides.Include(bRight);
  if (ARect.Top != BorderRect.Top) ASides.Include(bTop);
  if (ARect.Bottom != BorderRect.Bottom) ASides.Include(bBottom);
  ::DrawButtonBorder(ACanvas, ARect, ASides, AHighlightColor);
  AContentRect = gxRectInflate(ARect, -1, -1);
}

void TgxCustomEditViewInfo::DrawNativeButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                                   TRect& ARect, TRect& AContentRect) {
  const TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  if (IsCustomDrawButton(0))
    AContentRect = ARect;
  else if (AData.ComboBoxStyle)
    AContentRect = TRect();
  else {
    // The full rectangle is the fallback, kept when the theme cannot be opened or does not answer.
    // Otherwise the theme tells which area its edge leaves free.
    AContentRect = ARect;
    if (TkxTheme ATheme = OpenTheme(totButton)) {
      const RECT ABounds = ARect;
      RECT AContent = ABounds;
      if (SUCCEEDED(GetThemeBackgroundContentRect(ATheme, ACanvas->Handle(), 1, AData.NativeState, &ABounds,
                                                  &AContent)))
        AContentRect = TRect(AContent.left, AContent.top, AContent.right, AContent.bottom);
    }
  }
}

void TgxCustomEditViewInfo::DrawButtonBackground(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                                 TColor ABrushColor, const TRect& ARect) {
  bool AHandled = false;
  if (OnDrawButtonBackground) OnDrawButtonBackground(AButtonViewInfo, ACanvas, ARect, AHandled);
  if (AHandled) return;
  const TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  if (AData.NativePart != 0)
    DrawNativeButtonBackground(ACanvas, AButtonViewInfo, ARect);
  else if (AData.UseSkins && Painter)
    Painter->DrawEditorButton(ACanvas, ARect, PainterButtonKind(AData.Kind),
                              EditButtonStateToButtonState(AData.State),
                              PainterButtonPosition(AButtonViewInfo));
  else
    DrawUsualButtonBackground(ACanvas, AButtonViewInfo, ARect, ABrushColor);
}

void TgxCustomEditViewInfo::DrawNativeButtonBackground(TgxCanvas* ACanvas,
                                                       TgxEditButtonViewInfo* AButtonViewInfo,
                                                       const TRect& ARect) {
  const TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  // The object type has to fit the native part and state chosen by the layout. If the theme cannot
  // be opened, nothing is drawn.
  if (TkxTheme ATheme = OpenTheme(AData.ComboBoxStyle ? totComboBox : totButton))
    DrawThemeBackground(ATheme, ACanvas->Handle(), AData.NativePart, AData.NativeState, ARect);
}

void TgxCustomEditViewInfo::DrawUsualButtonBackground(TgxCanvas* ACanvas,
                                                      TgxEditButtonViewInfo* AButtonViewInfo,
                                                      const TRect& ARect, TColor ABrushColor) {
  const TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  if (AData.Style == btsOffice11 && AData.Gradient && !AData.Transparent && AData.State != ebsDisabled) {
    // The gradient spans the height of the editor's inside rather than that of the button, and is
    // clipped to the button, so neighbouring buttons show one continuous run of colour.
    TRect AGradientRect(ARect.Left, BorderRect.Top, ARect.Right, BorderRect.Bottom);
    TColor AColor1 = kxOffice11ToolbarsColor1, AColor2 = kxOffice11ToolbarsColor2;
    if (AData.State == ebsNormal) {
      // A normal button lies one pixel inside, as DrawUltraFlatButtonBorder leaves it, so the
      // gradient is shortened to match: a BorderRect from 0 to 20 gives 1 to 19.
      ++AGradientRect.Top;
      --AGradientRect.Bottom;
    } else if (AData.State == ebsPressed) {
      AColor1 = kxOffice11SelectedDownColor1;
      AColor2 = kxOffice11SelectedDownColor2;
    } else {
      AColor1 = kxOffice11SelectedColor1;
      AColor2 = kxOffice11SelectedColor2;
    }
    ACanvas->SaveClipRegion();
    ACanvas->IntersectClipRect(ARect);
    FillGradientRect(ACanvas->Handle(), AGradientRect, AColor1, AColor2, false);
    ACanvas->RestoreClipRegion();
  } else
    gxEditFillRect(ACanvas, ARect, ABrushColor);
}

void TgxCustomEditViewInfo::DrawButtonContent(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                              bool AOffsetContent, TColor ABrushColor, TColor APenColor,
                                              const TRect& AContentRect) {
  // Asked before any content is drawn, so that a handler's colour reaches the ellipsis, the arrow
  // and the caption alike.
  if (OnGetButtonContentColor) OnGetButtonContentColor(AButtonViewInfo, APenColor);
  const TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  ACanvas->SaveClipRegion();
  ACanvas->IntersectClipRect(AContentRect);
  if (AData.UseSkins && Painter) {
    Painter->DrawEditorButtonGlyph(ACanvas, AContentRect, PainterButtonKind(AData.Kind),
                                   EditButtonStateToButtonState(AData.State),
                                   PainterButtonPosition(AButtonViewInfo));
    // The painter's glyph covers the ellipsis and the arrow. A bitmap or caption belongs to the
    // button, is unknown to the painter and is added here.
    if (AData.Kind == bkGlyph)
      DrawButtonGlyph(ACanvas, AButtonViewInfo, AContentRect, AOffsetContent, ABrushColor);
    else if (AData.Kind == bkText)
      DrawButtonText(ACanvas, AButtonViewInfo, AContentRect, AOffsetContent, APenColor);
  } else
    switch (AData.Kind) {
    case bkEllipsis:
      DrawEllipsis(ACanvas, AButtonViewInfo, AContentRect, AOffsetContent, APenColor);
      break;
    case bkDown:
      DrawDownArrow(ACanvas, AButtonViewInfo, AContentRect, AOffsetContent, APenColor);
      break;
    case bkGlyph:
      DrawButtonGlyph(ACanvas, AButtonViewInfo, AContentRect, AOffsetContent, ABrushColor);
      break;
    case bkText:
      DrawButtonText(ACanvas, AButtonViewInfo, AContentRect, AOffsetContent, APenColor);
      break;
    }
  ACanvas->RestoreClipRegion();
}

void TgxCustomEditViewInfo::DrawEllipsis(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                         const TRect& AContentRect, bool AOffsetContent, TColor APenColor) {
  // Dots are 2 pixels wide from a content width of 12 on, with 2-pixel gaps: 3 * 2 + 4 = 10. In a
  // width of 16 the first starts at 3, the others at 7 and 11, and the last ends at 13, so 3
  // pixels stay free on both sides. Narrower buttons use 1-pixel dots, 7 pixels in all.
  const Integer ADot = AContentRect.Width() > 11 ? 2 : 1;
  const TSize ASize(3 * ADot + 2 * 2, ADot);
  const TPoint P = GetContentPosition(AContentRect, ASize, AOffsetContent);
  DrawInState(AButtonViewInfo->Data.State == ebsDisabled, APenColor, [&](Integer AShift, TColor AColor) {
    for (Integer I = 0; I < 3; ++I) {
      const Integer X = P.X + AShift + I * (ADot + 2);
      gxEditFillRect(ACanvas, TRect(X, P.Y + AShift, X + ADot, P.Y + AShift + ADot), AColor);
    }
  });
}

void TgxCustomEditViewInfo::DrawDownArrow(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                          const TRect& AContentRect, bool AOffsetContent, TColor APenColor) {
  TRect R = AContentRect;
  // Widened or narrowed symmetrically to the button's full width; an odd pixel goes right with the
  // content offset and left without.
  auto Fit = [AOffsetContent](Integer& ALow, Integer& AHigh, Integer ADifference) {
    // With a button width of 17 and a content width of 14 the difference is 3, split into 1 and 2.
    // Without the offset the left side takes 2 and the right side 1; with it, the other way round.
    const Integer AHalf = ADifference / 2, ARest = ADifference - ADifference / 2;
    if (AOffsetContent) {
      ALow -= AHalf;
      AHigh += ARest;
    } else {
      ALow -= ARest;
      AHigh += AHalf;
    }
  };
  const Integer ADX = AButtonViewInfo->Bounds.Width() - R.Width();
  Fit(R.Left, R.Right, ADX);
  if (IsInplace) Fit(R.Top, R.Bottom, AButtonViewInfo->Bounds.Height() - R.Height());
  // The arrow moves right by one pixel in both cases: for an odd difference Fit has already done
  // it by giving the spare pixel to the other side, so a step is added only for an even one.
  if (AOffsetContent) R = gxRectOffset(R, ADX % 2 == 0 ? 1 : 0, 1);
  // The arrow always comes from the standard painter, whatever the editor's look, and is left out
  // if there is no painter manager or no such painter.
  TgxCustomLookAndFeelPainter* APainter =
      gxLookAndFeelPaintersManager() ? gxLookAndFeelPaintersManager()->GetPainter(lfsStandard) : nullptr;
  if (!APainter) return;
  DrawInState(AButtonViewInfo->Data.State == ebsDisabled, APenColor, [&](Integer AShift, TColor AColor) {
    APainter->DrawArrow(ACanvas, gxRectOffset(R, AShift, AShift), adDown, AColor);
  });
}

void TgxCustomEditViewInfo::DrawButtonGlyph(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                            const TRect& AContentRect, bool AOffsetContent,
                                            TColor ABrushColor) {
  const bool AEnabled = AButtonViewInfo->Data.State != ebsDisabled;
  // The button's own bitmap goes before the image list. With neither, or with an index outside the
  // list, the button stays without a picture.
  if (AButtonViewInfo->Glyph && !AButtonViewInfo->Glyph->Empty()) {
    TBitmap* AGlyph = AButtonViewInfo->Glyph;
    const TPoint P =
        GetContentPosition(AContentRect, TSize(AGlyph->Width(), AGlyph->Height()), AOffsetContent);
    DrawGlyph(ACanvas, P.X, P.Y, AGlyph, AEnabled, clNone);
  } else if (AButtonViewInfo->Images && AButtonViewInfo->ImageIndex >= 0 &&
             AButtonViewInfo->ImageIndex < AButtonViewInfo->Images->Count()) {
    TCustomImageList* AImages = AButtonViewInfo->Images;
    const TSize ASize(AImages->Width(), AImages->Height());
    const TPoint P = GetContentPosition(AContentRect, ASize, AOffsetContent);
    DrawGlyph(ACanvas->Canvas(), AImages, AButtonViewInfo->ImageIndex,
              TRect(P.X, P.Y, P.X + ASize.cx, P.Y + ASize.cy), ABrushColor, AEnabled);
  }
}

void TgxCustomEditViewInfo::DrawButtonText(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                           const TRect& AContentRect, bool AOffsetContent, TColor APenColor) {
  const TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  // The caption keeps 1 pixel free on the left and 2 on the right, so the pressed offset of 1
  // still leaves a pixel at the right edge.
  TRect R(AContentRect.Left + 1, AContentRect.Top, AContentRect.Right - 2, AContentRect.Bottom);
  if (!IsInplace) {
    ++R.Top;
    --R.Bottom;
  }
  if (AOffsetContent) R = gxRectOffset(R, 1, 1);
  TColor AColor;
  // Hot and pressed flat buttons change their face colour, so the pen colour chosen along with it
  // is used. Otherwise the button's own text colour counts, and clDefault falls back to the
  // editor's.
  if (AData.Style == btsHotFlat && IsPressedOrHot(AData.State))
    AColor = APenColor;
  else
    AColor = AData.TextColor != clDefault ? AData.TextColor : TextColor;
  // Indexed by the alignment's ordinal value, in which right comes before centre, so the order of
  // the entries must not be changed.
  static const Integer AAlignments[3] = {gxtfLeft, gxtfRight, gxtfHCenter};
  const Integer AFlags =
      gxtfSingleLine | gxtfVCenter | gxtfShowPrefix | gxtfEndEllipsis | AAlignments[AData.ContentAlignment];
  if (Font) ACanvas->Font()->Assign(Font);
  ACanvas->Brush()->SetStyle(bsClear);
  DrawInState(AData.State == ebsDisabled, AColor, [&](Integer AShift, TColor ATextColor) {
    ACanvas->Font()->SetColor(ATextColor);
    ACanvas->DrawTexT(AData.Caption, gxRectOffset(R, AShift, AShift), AFlags);
  });
}

// ---------------------------------------------------------------------------------------------------
// Background

TgxEditDrawBackgroundStyle TgxCustomEditViewInfo::GetDrawBackgroundStyle() {
  if (IsInplace) {
    // The host's handler is asked with a null canvas, only to learn whether it would draw.
    // Handlers must therefore set AHandled without touching the canvas when it is null;
    // DrawBackground calls them again with a real one.
    if (FOnDrawBackground) {
      bool AHandled = false;
      FOnDrawBackground(this, nullptr, AHandled);
      if (AHandled) return dbsCustom;
    }
    if (IsTransparent()) return dbsNone;
  } else {
    // Transparency is tested before the themed background, so a transparent editor shows its
    // parent even when native styles are on. A native editor without a themed parent background
    // falls through to the plain fill.
    if (IsTransparent()) return dbsSimpleParent;
    if (FEdit && FEdit->IsNativeBackground()) return dbsThemeParent;
    if (!NativeStyle) return dbsCustomEdit;
  }
  return dbsSimpleFill;
}

bool TgxCustomEditViewInfo::IsTransparent() {
  return Transparent || (FEdit && FEdit->Transparent());
}

bool TgxCustomEditViewInfo::IsBackgroundTransparent() {
  const TgxEditDrawBackgroundStyle AStyle = GetDrawBackgroundStyle();
  // Only the two styles in which the editor fills its own face count as opaque. A background drawn
  // by the host counts as transparent too.
  return AStyle != dbsCustomEdit && AStyle != dbsSimpleFill;
}

bool TgxCustomEditViewInfo::IsCustomBackground() {
  return GetDrawBackgroundStyle() == dbsCustom;
}

void TgxCustomEditViewInfo::SetOnDrawBackground(TgxEditDrawBackgroundEvent AValue) {
  FOnDrawBackground = std::move(AValue);
}

bool TgxCustomEditViewInfo::DrawBackground(TgxCanvas* ACanvas) {
  bool AHandled = false;
  if (IsInplace && FOnDrawBackground) FOnDrawBackground(this, ACanvas, AHandled);
  return AHandled;
}

bool TgxCustomEditViewInfo::DrawBackground(TgxCanvas* ACanvas, const TPoint& P) {
  const TPoint AOrigin = ACanvas->WindowOrg();
  // Moving the origin back by P shifts the output forward by P: with an origin of 0 and P.X = 10
  // the origin becomes -10, and what is drawn at 0 appears at 10. The handler goes on using the
  // editor's coordinates, and the old origin returns even if it throws.
  ACanvas->SetWindowOrg(TPoint(AOrigin.X - P.X, AOrigin.Y - P.Y));
  auto ARestore = Finally([&] { ACanvas->SetWindowOrg(AOrigin); });
  return DrawBackground(ACanvas);
}

void TgxCustomEditViewInfo::DrawEditBackground(TgxCanvas* ACanvas, const TRect& ARect,
                                               const TRect& AContentRect, bool AIncludeContent) {
  ACanvas->SaveClipRegion();
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  // Unless the caller wants the content covered as well, its area is cut out first, so none of the
  // styles below paints over it.
  if (!AIncludeContent) ACanvas->ExcludeClipRect(AContentRect);
  switch (GetDrawBackgroundStyle()) {
  case dbsCustom:
    ACanvas->IntersectClipRect(ARect);
    DrawBackground(ACanvas);
    break;
  case dbsCustomEdit:
    // Draws the whole editor, buttons included, but without the validation mark.
    DrawCustomEdit(ACanvas, true, false);
    break;
  case dbsSimpleFill:
    gxEditFillRect(ACanvas, ARect, BackgroundColor());
    break;
  case dbsSimpleParent:
    if (FEdit) gxDrawTransparentControlBackground(FEdit, ACanvas, ARect);
    break;
  case dbsThemeParent:
    if (FEdit) gxDrawThemeParentBackground(FEdit, ACanvas, ARect);
    break;
  case dbsNone:
    break;
  }
}

void TgxCustomEditViewInfo::CalculateNativeInfo(TkxThemedObjectType& AThemedObjectType,
                                                Integer& ANativePart) {
  AThemedObjectType = totEdit;
  ANativePart = IsWinVistaOrLater ? 6 : 1;
  // From Windows Vista on, an editor that only picks from a list is drawn with the button theme,
  // so both type and part are replaced together. Part numbers have meaning only within their own
  // theme class.
  if (IsWinVistaOrLater && GetBackgroundPaintingStyle() == bpsComboListEdit) {
    AThemedObjectType = totButton;
    ANativePart = 1;
  }
}

void TgxCustomEditViewInfo::DrawNativeStyleEditBackground(TgxCanvas* ACanvas, bool ADrawBackground,
                                                          TColor ABackgroundColor) {
  const bool ATransparent = IsTransparent();
  // Without a border there is no themed frame to draw, and a plain fill of the whole bounds is
  // enough.
  if (IsInplace || BorderStyle == cbsNone) {
    if (ADrawBackground && !ATransparent) gxEditFillRect(ACanvas, Bounds, ABackgroundColor);
    return;
  }
  TkxThemedObjectType AType;
  Integer APart;
  CalculateNativeInfo(AType, APart);
  const TgxEditBackgroundPaintingStyle APaintingStyle = GetBackgroundPaintingStyle();
  // The inside that the theme must leave out and that is filled with the editor's colour
  // afterwards. If it stays empty, the theme paints everything and no fill follows.
  TRect AContent;
  TkxTheme ATheme = OpenTheme(AType);
  switch (APaintingStyle) {
  case bpsSolid:
    if (IsWinVistaOrLater)
      AContent = gxRectInflate(FEditorBounds, -2, -2);
    else if (ATheme) {
      const RECT ABounds = FEditorBounds;
      RECT AResult = ABounds;
      if (SUCCEEDED(GetThemeBackgroundContentRect(ATheme, ACanvas->Handle(), APart, NativeState, &ABounds,
                                                  &AResult)))
        AContent = TRect(AResult.left, AResult.top, AResult.right, AResult.bottom);
    }
    break;
  case bpsComboEdit:
    // Three pixels on each side and one more on the right: bounds of 0, 0, 100, 22 give 3, 3, 96,
    // 19.
    AContent = gxRectInflate(FEditorBounds, -3, -3);
    --AContent.Right;
    break;
  case bpsComboListEdit:
    AContent = IsWinVistaOrLater ? TRect() : ClientRect;
    break;
  }
  if (ATheme) {
    ACanvas->SaveClipRegion();
    if (!AContent.IsEmpty()) ACanvas->ExcludeClipRect(AContent);
    // The button theme is drawn one pixel larger on all sides than the editor's bounds; the other
    // styles use the bounds as they are.
    const TRect AThemeRect = APaintingStyle == bpsComboListEdit && IsWinVistaOrLater
                                 ? gxRectInflate(FEditorBounds, 1, 1)
                                 : FEditorBounds;
    DrawThemeBackground(ATheme, ACanvas->Handle(), APart, NativeState, AThemeRect);
    ACanvas->RestoreClipRegion();
  }
  if (ATransparent || !ADrawBackground || APaintingStyle == bpsComboListEdit || AContent.IsEmpty()) return;
  if (!IsInplace && BorderStyle != cbsNone) {
    // The inside of BorderRect is the container's.
    ACanvas->SaveClipRegion();
    ACanvas->ExcludeClipRect(BorderRect);
    gxEditFillRect(ACanvas, AContent, ABackgroundColor);
    ACanvas->RestoreClipRegion();
  } else
    gxEditFillRect(ACanvas, AContent, ABackgroundColor);
}

bool TgxCustomEditViewInfo::IsBackgroundPartiallyTransparent() {
  // DrawCustomEdit uses the answer to decide whether the parent's background has to be painted
  // first. A visible validation mark is enough by itself; otherwise only a native frame can let
  // something through, and the theme is asked.
  if (FNeedShowErrorIcon) return true;
  if (!NativeStyle || BorderStyle == cbsNone) return false;
  TkxThemedObjectType AType;
  Integer APart;
  CalculateNativeInfo(AType, APart);
  TkxTheme ATheme = OpenTheme(AType);
  return ATheme && IsThemeBackgroundPartiallyTransparent(ATheme, APart, NativeState);
}

void TgxCustomEditViewInfo::GetColorSettingsByPainter(TColor& ABackgroundColor, TColor& ATextColor) {
  // clDefault tells the caller that the painter has no say. It stays so in place or without an
  // editor.
  ABackgroundColor = clDefault;
  ATextColor = clDefault;
  if (!IsInplace && FEdit) FEdit->GetColorSettingsByPainter(ABackgroundColor, ATextColor);
}

// ---------------------------------------------------------------------------------------------------
// Fading and custom drawing

bool TgxCustomEditViewInfo::IsFadingAvailable() {
  // Fading needs a look that draws its states as images, so it is offered only with native themes
  // or with a skin and its painter.
  return NativeStyle || (UseSkins && Painter);
}

bool TgxCustomEditViewInfo::DoCanStartButtonFading() {
  // Fading is allowed unless a handler forbids it.
  bool ACanStart = true;
  if (OnCanStartButtonFading) OnCanStartButtonFading(this, ACanStart);
  return ACanStart;
}

bool TgxCustomEditViewInfo::DoPrepareButtonFadingImage(TgxEditButtonViewInfo* AButtonViewInfo,
                                                       TgxButtonState AState, TgxBitmap32*& AImage) {
  bool AHandled = false;
  // True means that the handler has supplied AImage; on false the caller has to produce the
  // picture itself.
  if (OnPrepareButtonFadingImage) OnPrepareButtonFadingImage(AButtonViewInfo, AState, AImage, AHandled);
  return AHandled;
}

bool TgxCustomEditViewInfo::IsCustomButton(Integer AButtonVisibleIndex) {
  bool AHandled = false;
  // A trial call with a null canvas, made only to read AHandled. Handlers of the drawing events
  // must expect it. An index past the last button answers false.
  if (OnDrawButton && AButtonVisibleIndex < ButtonCount())
    OnDrawButton(ButtonsInfo[AButtonVisibleIndex], nullptr, AHandled);
  return AHandled;
}

bool TgxCustomEditViewInfo::IsCustomButtonBackground(Integer AButtonVisibleIndex) {
  bool AHandled = false;
  if (OnDrawButtonBackground && AButtonVisibleIndex < ButtonCount())
    OnDrawButtonBackground(ButtonsInfo[AButtonVisibleIndex], nullptr, TRect(), AHandled);
  return AHandled;
}

bool TgxCustomEditViewInfo::IsCustomButtonBorder(Integer AButtonVisibleIndex) {
  bool AHandled = false;
  if (OnDrawButtonBorder && AButtonVisibleIndex < ButtonCount()) {
    // The border event writes to its rectangles, so the trial call gets throwaway ones and the
    // layout is not changed by asking.
    TRect ABackground, AContent;
    OnDrawButtonBorder(ButtonsInfo[AButtonVisibleIndex], nullptr, ABackground, AContent, AHandled);
  }
  return AHandled;
}

bool TgxCustomEditViewInfo::IsCustomDrawButton(Integer AButtonVisibleIndex) {
  // One custom step is enough, and the questions stop at the first yes, so handlers cannot count
  // on being asked each time.
  return IsCustomButton(AButtonVisibleIndex) || IsCustomButtonBackground(AButtonVisibleIndex) ||
         IsCustomButtonBorder(AButtonVisibleIndex);
}
