// The skinned-forms engine's controllers of standard controls and their view infos.
#include "ui/skins/kxSkinsFormStdControls.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"

namespace {

// The split button's arrow part, at its right.
constexpr Integer kSplitButtonArrowPartWidth = 16;
// A command link's glyph sits at (8, 10); its text starts beside the glyph and at the glyph's top.
constexpr Integer kCommandLinkGlyphLeft = 8;
constexpr Integer kCommandLinkGlyphTop = 10;
// Between a check mark and its text.
constexpr Integer kCheckTextGap = 4;

String WindowTextOf(HWND AWnd) {
  const int ALength = GetWindowTextLengthW(AWnd);
  if (ALength <= 0) return String();
  String AText(static_cast<size_t>(ALength) + 1, u'\0');
  AText.resize(static_cast<size_t>(std::max(0, GetWindowTextW(AWnd, AText.data(), ALength + 1))));
  return AText;
}

// The text in the rectangle with the canvas's font and the colour; DT_ flags.
void DrawCaptionText(TgxCanvas* ACanvas, const String& AText, const TRect& R, UINT AFlags, TColor AColor) {
  TRect ARect = R;
  gxDrawText(ACanvas->Canvas(), AText, ARect, AFlags, AColor);
}

// The rectangle the text takes in R with the canvas's font (DT_CALCRECT): as wide as R when it wraps.
TRect MeasureCaptionText(TgxCanvas* ACanvas, const String& AText, const TRect& R, UINT AFlags) {
  TRect ARect = R;
  if (AText.empty()) return TRect(R.Left, R.Top, R.Left, R.Top);
  gxDrawText(ACanvas->Canvas(), AText, ARect, AFlags | DT_CALCRECT, clDefault);
  return ARect;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TkxSkinCustomControlViewInfo

void TkxSkinCustomControlViewInfo::Create(TkxSkinWinController* AController) {
  FController = AController;
}

void TkxSkinCustomControlViewInfo::DrawBackground(TgxCanvas* ACanvas) {
  gxDrawTransparentControlBackground(WinControl(), ACanvas, ClientRect());
}

TRect TkxSkinCustomControlViewInfo::ClientRect() const {
  // The client area, not the whole window: what is drawn must fit inside a border (a panel's
  // WS_EX_CLIENTEDGE) on the client device context that paint messages bring.
  RECT R{};
  if (Handle()) GetClientRect(Handle(), &R);
  return TRect(0, 0, R.right - R.left, R.bottom - R.top);
}

TFont* TkxSkinCustomControlViewInfo::Font() const {
  return WinControl() ? WinControl()->Font() : nullptr;
}

bool TkxSkinCustomControlViewInfo::IsEnabled() const {
  return Handle() && IsWindowEnabled(Handle());
}

bool TkxSkinCustomControlViewInfo::IsFocused() const {
  return Handle() && GetFocus() == Handle();
}

bool TkxSkinCustomControlViewInfo::IsMouseAtControl() const {
  POINT P{};
  return Handle() && GetCursorPos(&P) && WindowFromPoint(P) == Handle();
}

DWORD TkxSkinCustomControlViewInfo::WindowStyle() const {
  return Handle() ? static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)) : 0;
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinCustomButtonViewInfo

void TkxSkinCustomButtonViewInfo::Create(TkxSkinWinController* AController) {
  Inherited::Create(AController);
  CalculateButtonState();
}

TgxButtonState TkxSkinCustomButtonViewInfo::GetWindowButtonState() const {
  if (!IsEnabled()) return gxbsDisabled;
  if (Handle() && (SendMessageW(Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0) return gxbsPressed;
  return IsMouseAtControl() ? gxbsHot : gxbsNormal;
}

void TkxSkinCustomButtonViewInfo::SetState(TgxButtonState AState) {
  if (FState == AState) return;
  FState = AState;
  if (FController->UseSkin()) FController->RedrawWindow(true);
}

void TkxSkinCustomButtonViewInfo::CalculateButtonState() {
  SetState(GetWindowButtonState());
}

void TkxSkinCustomButtonViewInfo::GetCaption(String& AText) {
  AText = WinControl() ? WinControl()->Caption() : WindowTextOf(Handle());
}

bool TkxSkinCustomButtonViewInfo::WordWrap() const {
  return (WindowStyle() & BS_MULTILINE) != 0;
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinButtonViewInfo

void TkxSkinButtonViewInfo::Create(TkxSkinWinController* AController) {
  // The button takes the default look from its window's first day, as the button itself does.
  if (auto* AButton = dynamic_cast<TButton*>(AController->WinControl())) FActive = AButton->Default();
  Inherited::Create(AController);
}

void TkxSkinButtonViewInfo::CalculateButtonState() {
  TgxButtonState AState = GetWindowButtonState();
  if (AState == gxbsNormal && FActive) AState = gxbsDefault;
  SetState(AState);
}

void TkxSkinButtonViewInfo::SetActive(bool AValue) {
  if (FActive == AValue) return;
  FActive = AValue;
  CalculateButtonState();
}

bool TkxSkinButtonViewInfo::HasButtonStyle(TButton::TButtonStyle AStyle) const {
  auto* AButton = dynamic_cast<TButton*>(WinControl());
  return AButton && AButton->Style() == AStyle && IsWinVistaOrLater;
}

bool TkxSkinButtonViewInfo::IsCommandLink() const {
  return HasButtonStyle(TButton::bsCommandLink);
}

bool TkxSkinButtonViewInfo::IsSplitButton() const {
  return HasButtonStyle(TButton::bsSplitButton);
}

void TkxSkinButtonViewInfo::GetCaption(String& AText) {
  Inherited::GetCaption(AText);
  if (IsCommandLink()) AText += u"\r\n" + static_cast<TButton*>(WinControl())->CommandLinkHint();
}

void TkxSkinButtonViewInfo::GetFocusRect(TRect& R) {
  R = ClientRect();
  if (IsSplitButton()) R.Right -= kSplitButtonArrowPartWidth;
  R = gxRectInflate(R, -4);
}

TRect TkxSkinButtonViewInfo::TextRect() const {
  TRect R;
  const_cast<TkxSkinButtonViewInfo*>(this)->GetFocusRect(R);
  if (IsCommandLink()) {
    R.Left = kCommandLinkGlyphLeft + LookAndFeelPainter()->GetCommandLinkGlyphSize().cx;
    R.Top = kCommandLinkGlyphTop;
  }
  return R;
}

void TkxSkinButtonViewInfo::DrawContent(TgxCanvas* ACanvas) {
  DrawButtonBackground(ACanvas);
  DrawButtonText(ACanvas);
}

void TkxSkinButtonViewInfo::DrawButtonBackground(TgxCanvas* ACanvas) {
  TkxSkinLookAndFeelPainter* APainter = LookAndFeelPainter();
  const TRect R = ClientRect();
  if (IsCommandLink()) {
    APainter->DrawCommandLinkBackground(ACanvas, R, FState, clDefault);
    APainter->DrawCommandLinkGlyph(ACanvas, TPoint(kCommandLinkGlyphLeft, kCommandLinkGlyphTop), FState);
  } else if (IsSplitButton()) {
    TRect ALeft = R, ARight = R;
    ALeft.Right -= kSplitButtonArrowPartWidth;
    ARight.Left = ALeft.Right;
    APainter->DrawButton(ACanvas, ALeft, String(), FState, false, clDefault, clDefault, false, false,
                         gxbpDropDownLeftPart);
    APainter->DrawButton(ACanvas, ARight, String(), FState, false, clDefault, clDefault, false, false,
                         gxbpDropDownRightPart);
  } else {
    APainter->DrawButton(ACanvas, R, String(), FState, false, clDefault, clDefault, false, false, gxbpButton);
  }
}

void TkxSkinButtonViewInfo::DrawButtonText(TgxCanvas* ACanvas) {
  String ACaption;
  GetCaption(ACaption);
  if (ACaption.empty()) return;
  UINT AFlags = 0;
  if (IsCommandLink())
    AFlags = DT_LEFT | DT_TOP;
  else
    AFlags = DT_CENTER | DT_VCENTER | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
  TRect R = TextRect();
  if (WordWrap() && !IsCommandLink()) {
    // Several lines are centred by hand: the platform centres only a single line vertically.
    const TRect AText = MeasureCaptionText(ACanvas, ACaption, R, AFlags);
    R.Top += (R.Height() - AText.Height()) / 2;
  }
  if (TFont* AFont = Font()) ACanvas->Font()->Assign(AFont);
  ACanvas->Brush()->SetStyle(bsClear);
  // A disabled caption is embossed: its highlight one pixel down and right, under the text.
  if (FState == gxbsDisabled)
    DrawCaptionText(ACanvas, ACaption, gxRectOffset(R, 1, 1), AFlags, clBtnHighlight);
  DrawCaptionText(ACanvas, ACaption, R, AFlags, LookAndFeelPainter()->ButtonSymbolColor(FState, clDefault));
  ACanvas->Brush()->SetStyle(bsSolid);
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinCustomCheckButtonViewInfo

bool TkxSkinCustomCheckButtonViewInfo::LeftText() const {
  return (WindowStyle() & BS_LEFTTEXT) != 0;
}

UINT TkxSkinCustomCheckButtonViewInfo::TextFlags() const {
  return DT_LEFT | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
}

WPARAM TkxSkinCustomCheckButtonViewInfo::CheckState() const {
  return Handle() ? static_cast<WPARAM>(SendMessageW(Handle(), BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

TRect TkxSkinCustomCheckButtonViewInfo::CheckMarkRect() {
  TSize ASize;
  GetCheckMarkSize(ASize);
  const TRect R = ClientRect();
  const Integer ALeft = LeftText() ? R.Right - ASize.cx : R.Left;
  return Bounds(ALeft, R.Top + (R.Height() - ASize.cy) / 2, ASize.cx, ASize.cy);
}

TRect TkxSkinCustomCheckButtonViewInfo::TextRect() {
  const TRect AMark = CheckMarkRect();
  TRect R = ClientRect();
  if (LeftText())
    R.Right = AMark.Left - kCheckTextGap;
  else
    R.Left = AMark.Right + kCheckTextGap;
  return R;
}

void TkxSkinCustomCheckButtonViewInfo::DrawContent(TgxCanvas* ACanvas) {
  DrawCheckMark(ACanvas, CheckMarkRect());
  DrawText(ACanvas, TextRect());
}

void TkxSkinCustomCheckButtonViewInfo::DrawText(TgxCanvas* ACanvas, const TRect& R) {
  String ACaption;
  GetCaption(ACaption);
  if (ACaption.empty()) return;
  if (TFont* AFont = Font()) ACanvas->Font()->Assign(AFont);
  TRect ARect = R;
  if (WordWrap()) {
    // Several lines are centred by hand: the platform centres only a single line vertically.
    const TRect AText = MeasureCaptionText(ACanvas, ACaption, R, TextFlags());
    ARect.Top += (R.Height() - AText.Height()) / 2;
  }
  ACanvas->Brush()->SetStyle(bsClear);
  DrawCaptionText(ACanvas, ACaption, ARect, TextFlags(),
                  LookAndFeelPainter()->DefaultEditorTextColor(!IsEnabled()));
  ACanvas->Brush()->SetStyle(bsSolid);
}

void TkxSkinCustomCheckButtonViewInfo::GetFocusRect(TRect& R) {
  const TRect ATextRect = TextRect();
  String ACaption;
  GetCaption(ACaption);
  // Nothing to frame without a caption: no stray sliver of a focus rectangle.
  if (ACaption.empty()) {
    R = TRect();
    return;
  }
  TRect AText;
  {
    TgxScreenCanvas* ACanvas = gxScreenCanvas();
    ACanvas->SaveState();
    auto ARestore = Finally([ACanvas] { ACanvas->RestoreState(); });
    if (TFont* AFont = Font()) ACanvas->Font()->Assign(AFont);
    AText = MeasureCaptionText(ACanvas, ACaption, ATextRect, TextFlags() & ~DT_VCENTER);
  }
  const Integer AHeight = AText.Height();
  AText.Top = ATextRect.Top + (ATextRect.Height() - AHeight) / 2;
  AText.Bottom = AText.Top + AHeight;
  const TRect AClient = ClientRect();
  R = gxRectInflate(AText, 1);
  R = TRect(std::max(R.Left, AClient.Left), std::max(R.Top, AClient.Top), std::min(R.Right, AClient.Right),
            std::min(R.Bottom, AClient.Bottom));
}

// ---------------------------------------------------------------------------------------------------
// Check box and radio button

void TkxSkinCheckBoxViewInfo::GetCheckMarkSize(TSize& ASize) {
  ASize = LookAndFeelPainter()->CheckButtonSize();
}

void TkxSkinCheckBoxViewInfo::DrawCheckMark(TgxCanvas* ACanvas, const TRect& R) {
  LookAndFeelPainter()->DrawCheckButton(ACanvas, R, FState, static_cast<TgxCheckBoxState>(CheckState()));
}

void TkxSkinRadioButtonViewInfo::GetCheckMarkSize(TSize& ASize) {
  ASize = LookAndFeelPainter()->RadioButtonSize();
}

void TkxSkinRadioButtonViewInfo::DrawCheckMark(TgxCanvas* ACanvas, const TRect& R) {
  LookAndFeelPainter()->DrawRadioButton(ACanvas, R.Left, R.Top, FState, CheckState() == BST_CHECKED,
                                        IsFocused(), clNone, false);
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinPanelViewInfo

TCustomPanel* TkxSkinPanelViewInfo::Panel() const {
  return dynamic_cast<TCustomPanel*>(WinControl());
}

void TkxSkinPanelViewInfo::DrawBackground(TgxCanvas* ACanvas) {
  TCustomPanel* APanel = Panel();
  if (!APanel) return;
  const TRect R = ClientRect();
  if (!APanel->ControlState().Contains(csPaintCopy))
    for (Integer I = 0; I < APanel->ControlCount(); ++I) {
      TControl* AChild = APanel->Controls(I);
      if (AChild->Visible() && AChild->ControlStyle().Contains(csOpaque))
        ACanvas->ExcludeClipRect(AChild->BoundsRect());
    }
  TkxSkinLookAndFeelPainter* APainter = LookAndFeelPainter();
  if (APanel->ParentBackground())
    Inherited::DrawBackground(ACanvas);
  else if (APanel->Color() == clBtnFace)
    APainter->DrawPanelContent(ACanvas, R, false);
  else
    APainter->DrawPanelBackground(ACanvas, APanel, R, APanel->Color(), clDefault);
  if (APanel->BevelInner() != bvNone || APanel->BevelOuter() != bvNone)
    APainter->DrawPanelBorders(ACanvas, R);
}

TRect TkxSkinPanelViewInfo::TextRect() const {
  return gxRectInflate(gxRectContent(ClientRect(), LookAndFeelPainter()->PanelBorderSize()), -1);
}

void TkxSkinPanelViewInfo::DrawContent(TgxCanvas* ACanvas) {
  TCustomPanel* APanel = Panel();
  if (!APanel || !APanel->ShowCaption()) return;
  static constexpr UINT kHorizontal[] = {DT_LEFT, DT_RIGHT, DT_CENTER}; // by TAlignment
  static constexpr UINT kVertical[] = {DT_TOP, DT_BOTTOM, DT_VCENTER};  // by TVerticalAlignment
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->Font()->Assign(APanel->Font());
  // The panel's own font keeps its colour; only the drawing takes the skin's.
  const TColor ASkinColor = LookAndFeelPainter()->PanelTextColor();
  if (APanel->Font()->Color() == clWindowText && ASkinColor != clDefault)
    ACanvas->Font()->SetColor(ASkinColor);
  const UINT AFlags =
      APanel->DrawTextBiDiModeFlags(DT_SINGLELINE | DT_EXPANDTABS | kHorizontal[APanel->Alignment()] |
                                    kVertical[APanel->VerticalAlignment()]);
  DrawCaptionText(ACanvas, APanel->Caption(), TextRect(), AFlags, clDefault);
  ACanvas->Brush()->SetStyle(bsSolid);
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinCustomControlController

void TkxSkinCustomControlController::Create(HWND AHandle) {
  Inherited::Create(AHandle);
  FViewInfo = CreateViewInfo();
}

void TkxSkinCustomControlController::Destroy() {
  // Out of the window's chain first, so that no message meets the view info going.
  UnHookWndProc();
  FreeAndNil(FViewInfo);
  Inherited::Destroy();
}

TkxSkinCustomControlViewInfo* TkxSkinCustomControlController::CreateViewInfo() {
  return New<TkxSkinCustomControlViewInfo>(static_cast<TkxSkinWinController*>(this));
}

void TkxSkinCustomControlController::WndProc(TMessage& Message) {
  bool AHandled = false;
  if (FViewInfo && UseSkin()) {
    if (Message.Msg == WM_PAINT)
      AHandled = WMPaint(Message);
    else if (Message.Msg == WM_ERASEBKGND)
      AHandled = WMEraseBk(Message);
  }
  if (!AHandled) Inherited::WndProc(Message);
}

bool TkxSkinCustomControlController::WMEraseBk(TMessage& Message) {
  Message.Result = 1;
  return true;
}

bool TkxSkinCustomControlController::WMPaint(TMessage& Message) {
  if (Message.WParam) {
    Draw(reinterpret_cast<HDC>(Message.WParam));
  } else {
    PAINTSTRUCT APaint{};
    HDC DC = BeginPaint(FHandle, &APaint);
    Draw(DC);
    EndPaint(FHandle, &APaint);
  }
  Message.Result = 0;
  return true;
}

void TkxSkinCustomControlController::Draw(HDC DC) {
  if (!FHandle || !FViewInfo) return;
  const bool AOwnDC = DC == nullptr;
  // The client device context, like the one of a paint message, whatever border the window has.
  if (AOwnDC) DC = GetDCEx(FHandle, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_VALIDATE);
  if (!DC) return;
  auto AReleaseDC = Finally([&] {
    if (AOwnDC) ReleaseDC(FHandle, DC);
  });
  if (!FDoubleBuffered) {
    DoDraw(DC);
    return;
  }
  const Integer AWidth = FViewInfo->ClientWidth(), AHeight = FViewInfo->ClientHeight();
  if (AWidth <= 0 || AHeight <= 0) return;
  HDC AMemDC = CreateCompatibleDC(DC);
  HBITMAP ABitmap = CreateCompatibleBitmap(DC, AWidth, AHeight);
  HGDIOBJ AOldBitmap = SelectObject(AMemDC, ABitmap);
  auto AFree = Finally([&] {
    SelectObject(AMemDC, AOldBitmap);
    DeleteObject(ABitmap);
    DeleteDC(AMemDC);
  });
  DoDraw(AMemDC);
  BitBlt(DC, 0, 0, AWidth, AHeight, AMemDC, 0, 0, SRCCOPY);
}

void TkxSkinCustomControlController::DoDraw(HDC DC) {
  TgxPaintCanvas* ACanvas = gxPaintCanvas();
  ACanvas->BeginPaint(DC);
  {
    auto AEndPaint = Finally([ACanvas] { ACanvas->EndPaint(); });
    ACanvas->SaveClipRegion();
    auto ARestoreClip = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
    FViewInfo->DrawBackground(ACanvas);
    FViewInfo->DrawContent(ACanvas);
    if (FViewInfo->IsFocused()) {
      TRect R;
      FViewInfo->GetFocusRect(R);
      if (!R.IsEmpty()) {
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->DrawFocusRect(R);
      }
    }
  }
  if (FWinControl) FWinControl->PaintControls(DC, nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Button controllers

void TkxSkinCustomButtonController::Create(HWND AHandle) {
  FDoubleBuffered = true;
  Inherited::Create(AHandle);
}

void TkxSkinCustomButtonController::UpdateButtonState() {
  if (!ButtonViewInfo()) return;
  ButtonViewInfo()->CalculateButtonState();
  // A hot button is told when the mouse leaves it, so that it does not stay hot.
  if (ButtonViewInfo()->State() == gxbsHot && FWinControl)
    BeginMouseTracking(FWinControl, TRect(0, 0, FWinControl->Width(), FWinControl->Height()), this);
}

void TkxSkinCustomButtonController::MouseLeave() {
  UpdateButtonState();
}

void TkxSkinCustomButtonController::WndProc(TMessage& Message) {
  Inherited::WndProc(Message);
  switch (Message.Msg) {
  case WM_ENABLE:
  case BM_SETSTATE:
  case WM_MOUSEMOVE:
  case WM_MOUSEHOVER:
  case WM_MOUSELEAVE:
  case CM_MOUSELEAVE:
    UpdateButtonState();
    break;
  case WM_SETTEXT:
    if (UseSkin()) Draw(nullptr);
    break;
  case WM_UPDATEUISTATE:
    if (UseSkin() && (LOWORD(Message.WParam) == UIS_SET || LOWORD(Message.WParam) == UIS_CLEAR))
      Draw(nullptr);
    break;
  default:
    break;
  }
}

TkxSkinCustomControlViewInfo* TkxSkinButtonController::CreateViewInfo() {
  return New<TkxSkinButtonViewInfo>(static_cast<TkxSkinWinController*>(this));
}

void TkxSkinButtonController::WndProc(TMessage& Message) {
  if (Message.Msg == CM_FOCUSCHANGED && FViewInfo) {
    auto* AFocused = reinterpret_cast<TWinControl*>(Message.LParam);
    auto* AButton = dynamic_cast<TButton*>(FWinControl);
    auto* AViewInfo = static_cast<TkxSkinButtonViewInfo*>(FViewInfo);
    if (dynamic_cast<TButton*>(AFocused))
      AViewInfo->SetActive(AFocused == FWinControl);
    else
      AViewInfo->SetActive(AButton && AButton->Default());
  }
  Inherited::WndProc(Message);
}

TkxSkinCustomControlViewInfo* TkxSkinCheckBoxController::CreateViewInfo() {
  return New<TkxSkinCheckBoxViewInfo>(static_cast<TkxSkinWinController*>(this));
}

TkxSkinCustomControlViewInfo* TkxSkinRadioButtonController::CreateViewInfo() {
  return New<TkxSkinRadioButtonViewInfo>(static_cast<TkxSkinWinController*>(this));
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinPanelController

TkxSkinCustomControlViewInfo* TkxSkinPanelController::CreateViewInfo() {
  return New<TkxSkinPanelViewInfo>(static_cast<TkxSkinWinController*>(this));
}

bool TkxSkinPanelController::WMPaint(TMessage& Message) {
  if (FPainting) return false;
  FPainting = true;
  auto AReset = Finally([this] { FPainting = false; });
  return Inherited::WMPaint(Message);
}

bool TkxSkinPanelController::WMPrintClient(TMessage& Message) {
  if (Message.Result == 1) return false;
  if ((Message.LParam & PRF_CHECKVISIBLE) != 0 && !IsWindowVisible(FHandle)) return false;
  return WMPaint(Message);
}

void TkxSkinPanelController::WndProc(TMessage& Message) {
  if (FViewInfo && UseSkin()) {
    if (Message.Msg == WM_PRINTCLIENT && WMPrintClient(Message)) return;
    if (Message.Msg == CM_COLORCHANGED) RedrawWindow(false);
  }
  Inherited::WndProc(Message);
}
