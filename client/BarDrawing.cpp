// Drawing of the queue bars and the layout of the bars area: agent rows, counters, the history graph, the
// saved order, resizing, wheel scrolling, full screen, hiding and reordering by drag and drop.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "client/Agents.h"
#include "client/ClientState.h"
#include "client/QueueBar.h"
#include "client/QueueForm.h"
#include "client/QueueGraph.h"
#include "client/Trace.h"
#include "client/WaitingCalls.h"
#include "client/WallboardForm.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "platform/gdi/PngFile.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxComboBox.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"

namespace dorvex {

namespace {

constexpr Integer kBorderWidth = 3;
constexpr Integer kIconSize = 19;
constexpr Integer kRowHeight = 21;
constexpr Integer kIconLeft = 180;
constexpr Integer kNameWidth = 120;
constexpr Integer kWaitColumnLeft = 720;
// The part of a bar left of its graph.
constexpr Integer kGraphOffset = 900;
// The icon tag of states drawn again on every refresh.
constexpr NativeInt kRedrawAlways = 999;

// How the display colours render while they hold the default-colour value.
TColor DisplayColor(TColor Color, TColor Default) {
  return Color == clDefault ? Default : Color;
}
TColor IconBackground() {
  return DisplayColor(wbBackGroundColor, clWhite);
}
TColor LabelColor() {
  return DisplayColor(wbDefaultFondColor, clBlack);
}
TColor GridColor() {
  return DisplayColor(wbGridLinesColor, TColor(0xD8D8D8));
}

bool ShowGraphic() {
  return WallboardForm && WallboardForm->FSettings.FShowGraphic;
}

String LanguageText(const String& Key, const String& Default) {
  return WallboardForm ? WallboardForm->LNG(Key, Default) : Default;
}

TBarLabel* NewBarLabel(TQueueRec* Bar, Integer Points) {
  auto* label = New<TBarLabel>(Bar);
  label->Font()->SetName(u"Arial");
  label->Font()->SetSize(Points);
  label->Font()->SetStyle(TFontStyles());
  label->Font()->SetColor(LabelColor());
  label->SetParent(Bar);
  return label;
}

// Places and fills a label the bar's refresh owns; what it was given last time is not given again.
void SetLabel(TBarLabel* Label, TLabelShown& Shown, Integer Left, Integer Top, const String& Text) {
  const TColor color = LabelColor();
  if (Shown.Given && Shown.Left == Left && Shown.Top == Top && Shown.Color == color && Shown.Text == Text)
    return;
  if (Label->Left() != Left || Label->Top() != Top)
    Label->SetBounds(Left, Top, Label->Width(), Label->Height());
  if (Label->Caption() != Text) Label->SetCaption(Text);
  if (Label->Font()->Color() != color) Label->Font()->SetColor(color);
  Shown = {Left, Top, Text, color, true};
}

// The icon index of a shown state, or -1 for a blinking state on its dark tick.
Integer StateIconIndex(Integer State) {
  switch (State) {
  case kStateFree:
    return 3;
  case kStateDoNotDisturb:
    return 4;
  case kStateTimeout:
    return FBlinkActive ? 6 : -1;
  case kStateLoggingOn:
  case kStateOffline:
    return 1;
  case kStateLocked:
    return 5;
  case kStateRinging:
    return FBlinkActive ? 2 : -1;
  case kStateBusyIn:
  case kStateBusyOut:
  case kStateBusyOut2:
  case kStateBusyOut3:
    return 2;
  case kStateCTIError:
    return 6;
  default:
    return 0;
  }
}

// The state icons' pictures as the rows show them: an icon of the image list drawn over a background
// colour, made once per image list, background and icon and shared by every row. They belong to the image
// list (freed with it) and are made again when its pictures change in number.
class TStateIconPictures : public TComponent {
  KX_CLASS(TStateIconPictures, TComponent)
 public:
  void Destroy() override {
    Clear();
    Inherited::Destroy();
  }
  TBitmap* Picture(TImageList* Images, TColor Background, Integer Index) {
    if (Images->Count() != FImageCount) {
      Clear();
      FImageCount = Images->Count();
    }
    TBitmap*& picture = FPictures[{Background, Index}];
    if (!picture) {
      picture = New<TBitmap>();
      picture->SetSize(kIconSize, kIconSize);
      TCanvas* canvas = picture->Canvas();
      canvas->Pen()->SetColor(Background);
      canvas->Brush()->SetColor(Background);
      canvas->Rectangle(0, 0, kIconSize, kIconSize);
      Images->Draw(canvas, 0, 0, Index);
    }
    return picture;
  }

 private:
  void Clear() {
    for (auto& [key, picture] : FPictures)
      picture->Free();
    FPictures.clear();
  }
  Integer FImageCount = -1;
  std::map<std::pair<TColor, Integer>, TBitmap*> FPictures;
};

TBitmap* StateIconPicture(TImageList* Images, TColor Background, Integer Index) {
  TStateIconPictures* pictures = nullptr;
  for (Integer i = 0; i < Images->ComponentCount() && !pictures; ++i)
    pictures = dynamic_cast<TStateIconPictures*>(Images->Components(i));
  if (!pictures) pictures = New<TStateIconPictures>(Images);
  return pictures->Picture(Images, Background, Index);
}

TImageList* StatusImages() {
  return WallboardForm ? WallboardForm->StatusImageList : nullptr;
}

void DrawStateIcon(TAgentRowView* Row, Integer State) {
  TImageList* images = StatusImages();
  Integer index = StateIconIndex(State);
  if (!images || index >= images->Count()) index = -1;
  Row->SetIcon(index, IconBackground());
  const bool redrawAlways = State == kStateTimeout || State == kStateRinging || State == kStateCTIError;
  Row->SetTag(redrawAlways ? kRedrawAlways : State);
}

// The texts of the bars and their rows: left and top in their box, an ampersand marking the next letter.
constexpr Integer kBarTextFlags = gxtfLeft | gxtfTop | gxtfShowPrefix;
// A text's margin in its box.
constexpr Integer kTextMargin = 2;
constexpr Integer kNameLeft = kIconLeft + kIconSize + 5;
constexpr Integer kStatusLeft = kNameLeft + kNameWidth + 5;

// The size a text takes in a font, as laid out for drawing (a space for none), measured on the screen.
TSize MeasureBarText(TgxScreenCanvas* screen, TFont* Font, const String& Text) {
  TOwned<TFont> kept = MakeOwned<TFont>();
  kept->Assign(screen->Font());
  auto restore = Finally([&] { screen->Font()->Assign(kept.get()); });
  AdjustCanvasFont(screen->Canvas(), Font, 0);
  TRect r;
  screen->TextExtent(Text.empty() ? String(u" ") : Text, r, kBarTextFlags | gxtfNoCharBreak);
  return TSize(r.Width(), r.Height());
}

// The same, kept by text and by what of the font makes its glyphs (not its colour): a bar sets its
// counters and captions at every change, nearly always to texts measured before. Starts again when full.
TSize BarTextExtent(TFont* Font, const String& Text) {
  TgxScreenCanvas* screen = gxScreenCanvas();
  if (!screen || !Font) return TSize();
  static std::unordered_map<String, TSize> measured;
  String key = Font->Name();
  const TFontStyles style = Font->Style();
  const Integer styles = (style.Contains(fsBold) ? 1 : 0) | (style.Contains(fsItalic) ? 2 : 0) |
                         (style.Contains(fsUnderline) ? 4 : 0) | (style.Contains(fsStrikeOut) ? 8 : 0);
  for (const Integer part : {Font->Height(), styles, Integer{Font->Charset()}, Integer{Font->Pitch()},
                             Font->Orientation(), Integer{Font->Quality()}}) {
    key += u'\0';
    key += static_cast<Char>(static_cast<Cardinal>(part) & 0xFFFFu);
    key += static_cast<Char>(static_cast<Cardinal>(part) >> 16);
  }
  key += u'\0';
  key += Text;
  if (const auto it = measured.find(key); it != measured.end()) return it->second;
  if (measured.size() >= 4096) measured.clear();
  const TSize size = MeasureBarText(screen, Font, Text);
  measured.emplace(std::move(key), size);
  return size;
}

// Draws a text of the given extent in its box as a transparent label does: left and top in the box's
// client part (the box less the margin), cut by that part.
void DrawBoxedText(TCanvas* ACanvas, const String& Text, TFont* Font, TColor Color, const TSize& Extent,
                   const TRect& Box) {
  if (Text.empty() || !Font) return;
  RECT r = Box;
  HDC dc = ACanvas->Handle();
  if (!RectVisible(dc, &r)) return;
  const TRect client = gxRectInflate(Box, -kTextMargin);
  const TRect text(client.Left, client.Top, std::min(client.Left + Extent.cx, client.Right),
                   std::min(client.Top + Extent.cy, client.Bottom));
  const int saved = SaveDC(dc);
  auto restore = Finally([&] { RestoreDC(dc, saved); });
  IntersectClipRect(dc, Box.Left, Box.Top, Box.Right, Box.Bottom);
  TOwned<TgxCanvas> canvas(New<TgxCanvas>(ACanvas));
  AdjustCanvasFont(ACanvas, Font, 0);
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->Font()->SetColor(Color);
  canvas->DrawTexT(Text, text, kBarTextFlags);
  ACanvas->Brush()->SetStyle(bsSolid);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// A bar's label

KX_BEGIN_MESSAGE_MAP(TBarLabel)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_MESSAGE(CM_FONTCHANGED, CMTextChanged)
KX_END_MESSAGE_MAP(TBarLabel)

void TBarLabel::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle.Exclude(csOpaque);
  FitText();
}

// Sized to the text as measured (a new text or font); drawn again.
void TBarLabel::FitText() {
  FExtent = BarTextExtent(Font(), Caption());
  const Integer width = FExtent.cx + 2 * kTextMargin, height = FExtent.cy + 2 * kTextMargin;
  if (width != Width() || height != Height())
    SetBounds(Left(), Top(), width, height); // the old and the new place are drawn again
  else
    Invalidate();
}

void TBarLabel::CMTextChanged(TMessage&) {
  FitText();
}

void TBarLabel::Paint() {
  DrawBoxedText(Canvas(), Caption(), Font(), Font()->Color(), FExtent, ClientRect());
}

// ---------------------------------------------------------------------------------------------------
// An agent's row

KX_BEGIN_MESSAGE_MAP(TAgentRowView)
KX_MESSAGE(CM_HITTEST, CMHitTest)
KX_MESSAGE(CM_HINTSHOW, CMHintShow)
KX_END_MESSAGE_MAP(TAgentRowView)

void TAgentRowView::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle.Exclude(csOpaque);
  SetTag(kRedrawAlways + 1);
}

void TAgentRowView::SetFonts(TFont* NameFont, TFont* StatusFont) {
  FNameFont = NameFont;
  FStatusFont = StatusFont;
  FNameHeight = BarTextExtent(FNameFont, String()).cy + 2 * kTextMargin;
  FName.Extent = BarTextExtent(FNameFont, FName.Text);
  FStatus.Extent = BarTextExtent(FStatusFont, FStatus.Text);
  Place();
}

TRect TAgentRowView::IconRect() const {
  return Bounds(kIconLeft, FRowTop, kIconSize, kIconSize);
}

TRect TAgentRowView::NameRect() const {
  return Bounds(kNameLeft, FRowTop - 4, kNameWidth, FNameHeight);
}

TRect TAgentRowView::StatusRect() const {
  return Bounds(kStatusLeft, FRowTop + 1, FStatus.Extent.cx + 2 * kTextMargin,
                FStatus.Extent.cy + 2 * kTextMargin);
}

void TAgentRowView::InvalidatePart(const TRect& Part) {
  TWinControl* bar = Parent();
  if (!Visible() || !bar || !bar->HandleAllocated()) return;
  RECT r = Part;
  InvalidateRect(bar->Handle(), &r, TRUE);
}

void TAgentRowView::Place() {
  const TRect icon = IconRect(), name = NameRect(), status = StatusRect();
  const Integer top = std::min({icon.Top, name.Top, status.Top});
  const Integer right = std::max({icon.Right, name.Right, status.Right});
  const Integer bottom = std::max({icon.Bottom, name.Bottom, status.Bottom});
  if (Left() != kIconLeft || Top() != top || Width() != right - kIconLeft || Height() != bottom - top)
    SetBounds(kIconLeft, top, right - kIconLeft, bottom - top);
}

void TAgentRowView::SetRowTop(Integer Value) {
  if (Value == FRowTop) return;
  FRowTop = Value;
  Place();
}

void TAgentRowView::SetText(TRowText& Part, TFont* Font, const String& Text, TColor Color, bool Wide) {
  if (Part.Text == Text && Part.Color == Color) return;
  const TRect before = Wide ? StatusRect() : NameRect();
  if (Part.Text != Text) {
    Part.Text = Text;
    Part.Extent = BarTextExtent(Font, Text);
  }
  Part.Color = Color;
  InvalidatePart(before);
  const TRect after = Wide ? StatusRect() : NameRect();
  if (after != before) {
    Place();
    InvalidatePart(after);
  }
}

void TAgentRowView::SetNameText(const String& Text, TColor Color) {
  SetText(FName, FNameFont, Text, Color, false);
}

void TAgentRowView::SetStatusText(const String& Text, TColor Color) {
  SetText(FStatus, FStatusFont, Text, Color, true);
}

void TAgentRowView::SetIcon(Integer Index, TColor Background) {
  if (Index == FIconIndex && Background == FIconBackground) return;
  FIconIndex = Index;
  FIconBackground = Background;
  InvalidatePart(IconRect());
}

void TAgentRowView::DrawText(TCanvas* ACanvas, const TRowText& Part, TFont* Font, const TRect& Box,
                             Integer DX, Integer DY) {
  DrawBoxedText(ACanvas, Part.Text, Font, Part.Color, Part.Extent, gxRectOffset(Box, DX, DY));
}

void TAgentRowView::DrawRow(TCanvas* ACanvas, Integer DX, Integer DY) {
  TImageList* images = StatusImages();
  if (FIconIndex >= 0 && images && FIconIndex < images->Count()) {
    const TRect icon = gxRectOffset(IconRect(), DX, DY);
    RECT r = icon;
    if (RectVisible(ACanvas->Handle(), &r)) {
      TBitmap* picture = StateIconPicture(images, FIconBackground, FIconIndex);
      picture->SetTransparent(true);
      ACanvas->StretchDraw(icon, picture);
    }
  }
  DrawText(ACanvas, FName, FNameFont, NameRect(), DX, DY);
  DrawText(ACanvas, FStatus, FStatusFont, StatusRect(), DX, DY);
}

void TAgentRowView::Paint() {
  DrawRow(Canvas(), -Left(), -Top());
}

void TAgentRowView::CMHitTest(TMessage& Message) {
  const TPoint p(Message.XPos() + Left(), Message.YPos() + Top());
  Message.Result =
      IconRect().Contains(p) || NameRect().Contains(p) || StatusRect().Contains(p) ? HTCLIENT : HTNOWHERE;
}

void TAgentRowView::CMHintShow(TMessage& Message) {
  // Only the name shows the hint; the icon and the status show none.
  auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
  Message.Result = 0;
  if (!info) return;
  const TPoint p(info->CursorPos.X + Left(), info->CursorPos.Y + Top());
  TRect part = NameRect();
  if (!part.Contains(p)) {
    part = IconRect().Contains(p) ? IconRect() : StatusRect();
    info->HintStr = String();
  }
  const TPoint origin = Parent() ? Parent()->ClientToScreen(TPoint(0, 0)) : TPoint(0, 0);
  info->CursorRect = gxRectOffset(part, origin.X, origin.Y);
}

// ---------------------------------------------------------------------------------------------------
// Routines

TBitmap* NewClientPicture(const String& ResName) {
  const TResourceBlock* block = FindResourceBlock(HInstance, ResName, u"PNG");
  if (!block) return nullptr;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  if (kxgdi::DecodePng(block->Data, block->Size, kxgdi::TPngLayout::RGBA, width, height, rgba) !=
      kxgdi::TPngResult::Ok)
    return nullptr;
  TBitmap* bitmap = New<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetSize(width, height);
  const Integer mask = ColorToRGB(kPictureMaskColor);
  for (int y = 0; y < height; ++y) {
    auto* line = static_cast<std::uint8_t*>(bitmap->ScanLine(y));
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p =
          &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      std::uint8_t* q = line + x * 4;
      if (p[3] == 0) {
        q[0] = static_cast<std::uint8_t>((mask >> 16) & 0xFF);
        q[1] = static_cast<std::uint8_t>((mask >> 8) & 0xFF);
        q[2] = static_cast<std::uint8_t>(mask & 0xFF);
      } else {
        // Blended over white, the colour of the bars and the list rows.
        for (int c = 0; c < 3; ++c)
          q[2 - c] = static_cast<std::uint8_t>((p[c] * p[3] + 255 * (255 - p[3]) + 127) / 255);
      }
      q[3] = 255;
    }
  }
  bitmap->SetModified(true);
  return bitmap;
}

void LoadStatusImages(TImageList* AList) {
  AList->SetSize(kIconSize, kIconSize);
  for (Integer i = 0; i < 7; ++i) {
    TBitmap* picture = NewClientPicture(u"WB_STATE" + IntToStr(i));
    if (!picture) continue;
    AList->AddMasked(picture, kPictureMaskColor);
    picture->Free();
  }
}

void AngleTextOut(TCanvas* ACanvas, Integer Angle, Integer X, Integer Y, const String& Text) {
  LOGFONTW lf{};
  GetObject(ACanvas->Font()->Handle(), sizeof(lf), &lf);
  lf.lfEscapement = Angle * 10;
  lf.lfOrientation = Angle * 10;
  HFONT font = CreateFontIndirectW(&lf);
  HDC dc = ACanvas->Handle();
  HGDIOBJ old = SelectObject(dc, font);
  TextOutW(dc, X, Y, reinterpret_cast<LPCWSTR>(Text.c_str()), static_cast<int>(Text.size()));
  SelectObject(dc, old);
  DeleteObject(font);
}

Integer MillisecondOfDay(TDateTime Time) {
  // Rounded as the time decoding rounds: the whole value to the millisecond, half to even (the default
  // rounding mode), so 23:59:59.9999 is the next day's midnight; a time before 1899 counts its part of
  // the day from the day's start like the decoding. No calendar is needed for the time of day.
  constexpr long double kLimit = 5e10L;
  const long double days =
      std::isnan(Time) ? 0.0L : std::clamp(static_cast<long double>(Time), -kLimit, kLimit);
  const Int64 ms = static_cast<Int64>(std::rint(days * MSecsPerDay));
  return static_cast<Integer>((ms < 0 ? -ms : ms) % MSecsPerDay);
}

String TimeText(TDateTime Value) {
  return FormatDateTime(u"hh:nn:ss", Value);
}

Integer Seconden(TDateTime Time) {
  return MillisecondOfDay(Time) / MSecsPerSec;
}

// ---------------------------------------------------------------------------------------------------
// The bar

void TQueueRec::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetVisible(false);
  if (WallboardForm && WallboardForm->ScrollBox) SetParent(WallboardForm->ScrollBox);
  SetParentBackground(false);
  SetColor(BarColor());
  SetBorderWidth(kBorderWidth);
  SetBevelOuter(bvNone);
  SetShowCaption(false);
  SetFullRepaint(false);
  FQueueHis = new TQueueHisList;
  QRecList = new TQRecList;
  FRowNameFont = New<TFont>();
  FRowStatusFont = New<TFont>();
  for (auto [font, points] : {std::pair{FRowNameFont, 12}, std::pair{FRowStatusFont, 8}}) {
    font->SetName(u"Arial");
    font->SetSize(points);
    font->SetStyle(TFontStyles());
  }

  aNameCaption = NewBarLabel(this, 18);
  aNameCaption->SetLeft(10);
  aNameCaption->SetTop(10);
  aWaitingLabel = NewBarLabel(this, 40);
  aWaitingLabel->SetLeft(20);
  aWaitingLabel->SetTop(aNameCaption->Top() + aNameCaption->Height());
  aWaitingLabel->SetCaption(u"0");
  aWaitingLabel->SetCursor(crHandPoint);
  aWaitingLabel->OnClick = [this](TObject* Sender) { ShowQueueContent(Sender); };
  aHandledLabel = NewBarLabel(this, 16);
  aDoneLabel = NewBarLabel(this, 16);
  aAbandonedLabel = NewBarLabel(this, 16);
  aLongestTimeLabel = NewBarLabel(this, 16);
  aAverageWaitingLabel = NewBarLabel(this, 16);
  aLongestCaptionLabel = NewBarLabel(this, 8);
  aAverageCaptionLabel = NewBarLabel(this, 8);
  MakeGraphImage(100);
  FMadeBounds = {BoundsRect()};
  for (TBarLabel* label :
       {aNameCaption, aWaitingLabel, aHandledLabel, aDoneLabel, aAbandonedLabel, aLongestTimeLabel,
        aLongestCaptionLabel, aAverageWaitingLabel, aAverageCaptionLabel})
    FMadeBounds.push_back(label->BoundsRect());
  FMadeComponents = ComponentCount();
}

void TQueueRec::Destroy() {
  delete QRecList;
  QRecList = nullptr;
  delete FQueueHis;
  FQueueHis = nullptr;
  FAgentRows.clear();
  FSpareRows.clear();
  FRowOf.clear();
  Inherited::Destroy();
  FreeAndNil(FRowNameFont);
  FreeAndNil(FRowStatusFont);
}

void TQueueRec::MakeGraphImage(Integer Width) {
  if (FGraphImage) FGraphImage->Free();
  FGraphImage = New<TQueueGraph>(this);
  FGraphImage->SetParent(this);
  FGraphImage->SetAlign(alRight);
  FGraphImage->SetWidth(std::max(Width, 1));
  FGraphImage->Constraints()->SetMaxHeight(XBarHeight - 2 * kBorderWidth);
  FGraphImage->SetVisible(Width > 0 && ShowGraphic());
  // Behind the labels (a long caption reaches over it) and the rows.
  FGraphImage->SendToBack();
}

void TQueueRec::Paint() {
  Canvas()->Brush()->SetColor(Color());
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->FillRect(ClientRect());
}

String TQueueRec::Name() const {
  return aNameCaption->Caption();
}

void TQueueRec::SetName(const String& Value) {
  aNameCaption->SetCaption(Value);
}

void TQueueRec::SetCurrentWaiting(Integer Value) {
  // The label shows FWaiting from its creation ("0") on: an unchanged count leaves it alone (the total
  // is set again on every queue message).
  if (Value == FWaiting) return;
  FWaiting = Value;
  if (OutOfView()) {
    FWaitingStale = FViewStale = true;
    return;
  }
  FWaitingStale = false;
  aWaitingLabel->SetCaption(IntToStr(Value));
}

bool TQueueRec::OutOfView() {
  // Only a bar stacked into the bars area (the bars are shown) on an area on the screen can be out of
  // view: a bar not placed yet, or an area not shown (a page not shown, a window not shown yet), has no
  // view to go by, and its bar is kept filled.
  TWinControl* area = Parent();
  if (!Visible() || Align() != alTop || !area || !area->HandleAllocated() || !IsWindowVisible(area->Handle()))
    return false;
  const TRect client = area->ClientRect();
  return Top() >= client.Bottom || Top() + Height() <= client.Top || Left() >= client.Right ||
         Left() + Width() <= client.Left;
}

void TQueueRec::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  Inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FViewStale && !FRefreshing && !OutOfView()) RefreshInformationElements();
}

void TQueueRec::ShowQueueContent(TObject*) {
  OpenWaitingCalls(this);
}

TQueueRec::TAgentRow* TQueueRec::FindAgentRow(const TQMember* Member) {
  auto it = FRowOf.find(Member);
  return it == FRowOf.end() ? nullptr : &FAgentRows[it->second];
}

void TQueueRec::FreeRow(TAgentRow& Row) {
  Row.View->Free();
}

void TQueueRec::ShowRow(TAgentRow& Row, bool Shown) {
  Row.View->SetVisible(Shown);
}

void TQueueRec::RequestAlign() {
  if (!Visible() && Align() == alNone) return;
  Inherited::RequestAlign();
}

TBarsAlignBatch::TBarsAlignBatch(bool Whole) {
  FArea = WallboardForm ? WallboardForm->ScrollBox : nullptr;
  if (!FArea) return;
  // Only the outermost batch holds the drawing, and only of a shown area that stays.
  FFrozen = Whole && !FArea->AlignDisabled() && FArea->HandleAllocated() &&
            !FArea->ComponentState().Contains(csDestroying) && IsWindowVisible(FArea->Handle());
  FArea->DisableAlign();
  if (FFrozen) FArea->Perform(WM_SETREDRAW, 0, 0);
}

TBarsAlignBatch::~TBarsAlignBatch() {
  if (!FArea) return;
  try {
    // A scroll bar that came or went with the alignment changed the room the bars have: once more.
    const bool sized = FArea->HandleAllocated();
    const Integer width = sized ? FArea->ClientWidth() : 0, height = sized ? FArea->ClientHeight() : 0;
    FArea->EnableAlign();
    if (sized && !FArea->AlignDisabled() &&
        (FArea->ClientWidth() != width || FArea->ClientHeight() != height))
      FArea->Realign();
    if (FFrozen) {
      FArea->Perform(WM_SETREDRAW, 1, 0);
      RedrawWindow(FArea->Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
  } catch (...) {
    // A destructor: the next alignment of the area places the bars.
  }
}

TQueueRec::TAgentRow& TQueueRec::MakeAgentRow(const TQMember* Member) {
  TAgentRow row;
  row.Member = Member;
  row.View = New<TAgentRowView>(this);
  row.View->SetFonts(FRowNameFont, FRowStatusFont);
  row.View->SetNameText(Member->FName, LabelColor());
  String extensions;
  for (const String& e : Member->FExtensions)
    extensions += (extensions.empty() ? u"" : u",") + e;
  const String hint = Member->FName + u" (" + extensions + u")";
  row.View->SetHint(hint);
  row.View->SetShowHint(true);
  row.View->SetParent(this);
  Trace(1, u"Create label \"" + Member->FName + u"\" for " + hint);
  FRowOf[Member] = FAgentRows.size();
  FAgentRows.push_back(row);
  return FAgentRows.back();
}

void TQueueRec::RefreshInformationElements() {
  FInformationDirty = false;
  if (!Visible()) return;
  FRefreshing = true;
  auto refreshed = Finally([this] { FRefreshing = false; });
  try {
    if (Font()->Size() != 12) Font()->SetSize(12);
    // The agents the bar shows, in order, each with whether it counts as in this queue; agents of this
    // queue that are offline while only logged-on agents show: their rows wait hidden.
    std::vector<std::pair<const TQMember*, bool>> members;
    std::unordered_map<const TQMember*, bool> resting;
    if (!IsTotalBar() && FQMemberList) {
      const String queueID = IntToStr(QueueID);
      const std::vector<TQMember*>& inQueue = FQMemberList->InQueue(queueID);
      if (FViewMemberType == 0) {
        // Every agent in every bar (but those that only hold counters: no name, no queue); those of
        // other queues show as offline.
        std::unordered_map<const TQMember*, bool> ofQueue;
        for (const TQMember* member : inQueue)
          ofQueue[member] = true;
        for (Integer i = 0; i < FQMemberList->Count(); ++i) {
          const TQMember* member = FQMemberList->Items(i);
          if (!member->CountersOnly()) members.emplace_back(member, ofQueue.count(member) != 0);
        }
      } else if (FViewMemberType == 1) {
        // The logged-on agents of this queue only, found through the list's index by queue.
        for (const TQMember* member : inQueue)
          if (member->FPauzeID != kStateOffline)
            members.emplace_back(member, true);
          else
            resting[member] = true;
      }
    }
    const Integer needed = members.empty()
                               ? XBarHeight
                               : std::max(XBarHeight, kRowHeight * static_cast<Integer>(members.size() - 1) +
                                                          11 + kIconSize + 5);
    if (OutOfView()) {
      // Out of view only the height counts; a bar that grows into view is filled at once.
      if (Height() != needed) SetHeight(needed);
      if (OutOfView()) {
        FViewStale = true;
        return;
      }
    }
    FViewStale = false;
    Integer row = -1;
    std::vector<bool> shown(FAgentRows.size(), false);
    for (const auto& [member, inQueue] : members) {
      ++row;
      TAgentRow* agentRow = FindAgentRow(member);
      if (!agentRow) {
        auto spare = std::find_if(FSpareRows.begin(), FSpareRows.end(),
                                  [m = member](const TAgentRow& R) { return R.Member == m; });
        if (spare != FSpareRows.end()) {
          ShowRow(*spare, true);
          FRowOf[member] = FAgentRows.size();
          FAgentRows.push_back(*spare);
          FSpareRows.erase(spare);
          agentRow = &FAgentRows.back();
        } else {
          agentRow = &MakeAgentRow(member);
        }
        shown.push_back(false);
      }
      shown[static_cast<size_t>(agentRow - FAgentRows.data())] = true;
      const Integer state = inQueue ? member->FPauzeID : kStateOffline;
      TAgentRowView* view = agentRow->View;
      view->SetRowTop(kRowHeight * row + 11);
      if (view->Tag() != state) DrawStateIcon(view, state);
      const TColor color = LabelColor();
      view->SetNameText(member->FName, color);
      String status;
      if (inQueue)
        status = member->FPauzeID == kStateDoNotDisturb ? LanguageText(u"StrDoNotDisturb", u"Do not disturb")
                                                        : member->FStatusText;
      view->SetStatusText(status, color);
    }
    // Rows of agents not shown here: kept hidden for an offline agent of this queue, freed for the others
    // (another view mode, another queue, or gone from the list).
    bool dropped = false;
    for (size_t i = FAgentRows.size(); i-- > 0;)
      if (!shown[i]) {
        if (resting.count(FAgentRows[i].Member)) {
          ShowRow(FAgentRows[i], false);
          FSpareRows.push_back(FAgentRows[i]);
        } else {
          FreeRow(FAgentRows[i]);
        }
        FAgentRows.erase(FAgentRows.begin() + static_cast<std::ptrdiff_t>(i));
        dropped = true;
      }
    for (size_t i = FSpareRows.size(); i-- > 0;)
      if (!resting.count(FSpareRows[i].Member)) {
        FreeRow(FSpareRows[i]);
        FSpareRows.erase(FSpareRows.begin() + static_cast<std::ptrdiff_t>(i));
      }
    if (dropped) {
      FRowOf.clear();
      for (size_t i = 0; i < FAgentRows.size(); ++i)
        FRowOf[FAgentRows[i].Member] = i;
    }
    if (Height() != needed) SetHeight(needed);
    const Integer height = Height();

    TWallboardForm* form = WallboardForm;
    auto columnLeft = [](TControl* Title, Integer Default) { return Title ? Title->Left() : Default; };
    SetLabel(aHandledLabel, FHandledShown, columnLeft(form ? form->HandledTitle : nullptr, 455), height - 34,
             IntToStr(Handled));
    SetLabel(aDoneLabel, FDoneShown, columnLeft(form ? form->DoneTitle : nullptr, 550), height - 34,
             IntToStr(Int64(Handled) - Abandoned - DTMFExits));
    SetLabel(aAbandonedLabel, FAbandonedShown, columnLeft(form ? form->AbandonedTitle : nullptr, 650),
             height - 34,
             DTMFExits > 0 ? IntToStr(Abandoned) + u" - " + IntToStr(DTMFExits) : IntToStr(Abandoned));

    if (QRecList->Count() > 0) {
      SetLabel(aLongestTimeLabel, FLongestShown, kWaitColumnLeft, height - 76,
               TimeText(ServerNow() - QRecList->OldestRecord()));
      SetLabel(aLongestCaptionLabel, FLongestCaptionShown, kWaitColumnLeft, height - 94,
               LanguageText(u"strCurLongWait", u"Current longest waitingtime"));
    } else {
      SetLabel(aLongestTimeLabel, FLongestShown, kWaitColumnLeft, height - 76, String());
      SetLabel(aLongestCaptionLabel, FLongestCaptionShown, kWaitColumnLeft, height - 94, String());
    }
    if (FWaitingStale) {
      FWaitingStale = false;
      aWaitingLabel->SetCaption(IntToStr(FWaiting));
    }
    if (!IsTotalBar()) {
      SetLabel(aAverageWaitingLabel, FAverageShown, kWaitColumnLeft, height - 34, TimeText(AverageWaitTime));
      SetLabel(aAverageCaptionLabel, FAverageCaptionShown, kWaitColumnLeft, height - 50,
               LanguageText(u"strAverageWaitingTime", u"Average waiting time") + u" (" +
                   LanguageText(u"strLast10Calls", u"Last 10 calls") + u")");
    }

    // A bar narrower than its left part has no graph.
    const Integer graphWidth = Width() - kGraphOffset;
    if (graphWidth <= 0) {
      FGraphImage->SetVisible(false);
      return;
    }
    FGraphImage->SetVisible(ShowGraphic());
    if (FGraphImage->Width() != graphWidth) FGraphImage->SetWidth(graphWidth);
    PaintHistory(FGraphImage, FQueueHis);
  } catch (Exception&) {
    // The bar keeps what was set.
  }
}

void TQueueRec::PaintHistory(TQueueGraph* AGraph, TQueueHisList* AHistory) {
  if (!Visible() || aBufferSize > 10 || !ShowGraphic()) return;
  try {
    AGraph->Layout(AHistory, GridColor(), XBarHeight - 15);
  } catch (Exception&) {
  }
}

// The bars take the colour of the settings page's editors; white before that page exists.
TColor TQueueRec::BarColor() {
  TgxComboBox* styleSource = WallboardForm ? WallboardForm->LanguageBox : nullptr;
  return styleSource ? styleSource->Style()->Color() : clWhite;
}

void TQueueRecList::RefreshGraphs() {
  TBarsAlignBatch batch;
  const bool styled = WallboardForm && WallboardForm->LanguageBox;
  const TColor color = TQueueRec::BarColor();
  for (TQueueRec* bar : FList) {
    if (styled && bar->Color() != color) bar->SetColor(color);
    bar->RefreshInformationElements();
  }
}

void TQueueRecList::RefreshInView() {
  TBarsAlignBatch batch;
  for (TQueueRec* bar : FList)
    if (bar->ViewStale() && !bar->OutOfView()) bar->RefreshInformationElements();
}

void TQueueRecList::RefreshChanged() {
  TBarsAlignBatch batch;
  for (auto it = FList.rbegin(); it != FList.rend(); ++it)
    if ((*it)->FInformationDirty) (*it)->RefreshInformationElements();
}

// ---------------------------------------------------------------------------------------------------
// Layout of the bars area

void TWallboardForm::ShowLines() {
  try {
    {
      // The bars are placed once, when all of them are set, and drawn once they are placed; the list
      // is sorted by the tops they were placed at (a hidden bar keeps the top it was given).
      TBarsAlignBatch batch(true);
      const auto& hidden = FSettings.FHiddenList;
      for (Integer i = 0; i < FQueueRecList->Count(); ++i) {
        TQueueRec* bar = FQueueRecList->Items(i);
        bar->SetVisible(bar->IsTotalBar() ? FSettings.FTotalBarCheck
                                          : std::find(hidden.begin(), hidden.end(), IntToStr(bar->QueueID)) ==
                                                hidden.end());
      }
      for (Integer i = 0; i < FQueueRecList->Count(); ++i)
        FQueueRecList->Items(i)->SetAlign(alNone);
      Integer top = 0;
      auto stack = [&](TQueueRec* Bar) {
        Bar->SetTop(top);
        Bar->SetAlign(alTop);
        top += Bar->Height();
      };
      TOwned<TStringList> order = MakeOwned<TStringList>();
      order->SetCommaText(FSettings.FSortCommaText);
      for (Integer k = 0; k < order->Count(); ++k) {
        const String id = order->Strings(k);
        try {
          if (TQueueRec* bar = FQueueRecList->GetQueueWithID(StrToInt(id))) stack(bar);
        } catch (Exception& E) {
          Trace(-1, u"Error sorting Queue : " + E.Message());
        }
      }
      for (Integer i = FQueueRecList->Count() - 1; i >= 0; --i)
        if (FQueueRecList->Items(i)->Align() != alTop) stack(FQueueRecList->Items(i));
    }
    FQueueRecList->Sort();
    if (Enabled() && Visible() && CanFocus()) SetFocus();
  } catch (Exception& E) {
    Trace(-1, u"General error loading queues : " + E.Message());
  }
}

void TWallboardForm::FormResize(TObject*) {
  if (FSettings.FShowGraphic && FQueueRecList) {
    try {
      for (Integer i = 0; i < FQueueRecList->Count(); ++i) {
        TQueueRec* bar = FQueueRecList->Items(i);
        bar->MakeGraphImage(ClientWidth() - 900);
        if (bar->FGraphImage->Visible()) bar->PaintHistory(bar->FGraphImage, bar->FQueueHis);
      }
    } catch (Exception&) {
    }
  }
  Repaint();
  Application->ProcessMessages();
}

void TWallboardForm::FormMouseWheel(TObject*, TShiftState, Integer WheelDelta, const TPoint& MousePos,
                                    bool& Handled) {
  if (!ScrollBox || !ScrollBox->ClientRect().Contains(ScrollBox->ScreenToClient(MousePos))) return;
  Handled = true;
  const WPARAM step = WheelDelta < 1 ? SB_LINEDOWN : SB_LINEUP;
  for (Integer line = 0; line < Mouse->WheelScrollLines(); ++line) {
    ScrollBox->Perform(WM_VSCROLL, step, LPARAM(0));
    ScrollBox->Perform(WM_VSCROLL, step, LPARAM(0));
    ScrollBox->Perform(WM_VSCROLL, SB_ENDSCROLL, LPARAM(0));
  }
}

void TWallboardForm::SetFullScreen(bool On) {
  if (On) {
    SetBorderStyle(bsNone);
    SetWindowState(wsMaximized);
  } else {
    SetWindowState(wsNormal);
    SetBorderStyle(bsSizeable);
  }
}

void TWallboardForm::FullscreenMenuClick(TObject*) {
  FFullScreen = !FFullScreen;
  if (FullScreenMenu) FullScreenMenu->SetChecked(FFullScreen);
  SetFullScreen(FFullScreen);
  RefreshWindow();
}

void TWallboardForm::Hide1Click(TObject*) {
  if (!FClickedBar) return;
  FClickedBar->Hide();
  const String id = IntToStr(FClickedBar->QueueID);
  auto& hidden = FSettings.FHiddenList;
  if (std::find(hidden.begin(), hidden.end(), id) == hidden.end()) hidden.push_back(id);
  WriteSettings();
}

void TWallboardForm::OnButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer,
                                       Integer) {
  if (auto* bar = dynamic_cast<TQueueRec*>(Sender)) FClickedBar = bar;
  if (Button == mbLeft && !Shift.Contains(ssDouble))
    if (auto* control = dynamic_cast<TControl*>(Sender)) control->BeginDrag(false, 5);
}

void TWallboardForm::RzBackgroundDragOver(TObject* Sender, TObject* Source, Integer, Integer, TDragState,
                                          bool& Accept) {
  Accept = !(dynamic_cast<TImage*>(Source) && Source == Sender);
}

void TWallboardForm::ScrollBoxDragOver(TObject*, TObject*, Integer, Integer, TDragState, bool& Accept) {
  Accept = true;
}

void TWallboardForm::RzBackgroundDragDrop(TObject* Sender, TObject* Source, Integer, Integer Y) {
  auto* dragged = dynamic_cast<TControl*>(Source);
  if (!dragged) return;
  dragged->SetTag(1);
  if (Sender == this) {
    dragged->SetTop(Y);
  } else if (auto* target = dynamic_cast<TPanel*>(Sender)) {
    if (Y > target->Height() / 2)
      dragged->SetTop(target->Top() + 1);
    else
      dragged->SetTop(target->Top() - Y - 1);
  } else if (Sender == ScrollBox) {
    dragged->SetTop(Y + ScrollBox->Top());
  }
  RefreshWindow();
  WriteSettings();
}

} // namespace dorvex
