// The bitmap button, drawn by itself in the classic look.
#include "platform/forms/Buttons.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/window/StdWindowClasses.h"

namespace {

struct KindInfo {
  const char16_t* Caption;
  TModalResult Result;
};
// SetKind indexes this table with the TBitBtnKind value, so the rows must stay in the order of the
// enum.
const KindInfo kKinds[] = {{u"", mrNone},          {u"OK", mrOk},       {u"Cancel", mrCancel},
                           {u"&Help", mrNone},     {u"&Yes", mrYes},    {u"&No", mrNo},
                           {u"&Close", mrNone},    {u"Abort", mrAbort}, {u"&Retry", mrRetry},
                           {u"&Ignore", mrIgnore}, {u"&All", mrAll}};
constexpr Integer kKindGlyph = 16;

} // namespace

KX_BEGIN_MESSAGE_MAP(TBitBtn)
KX_MESSAGE(CN_DRAWITEM, CNDrawItem)
KX_MESSAGE(BM_SETSTYLE, BMSetStyle)
KX_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_END_MESSAGE_MAP(TBitBtn)

void TBitBtn::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FGlyph = New<TBitmap>();
}

void TBitBtn::Destroy() {
  FreeAndNil(FGlyph);
  Inherited::Destroy();
}

void TBitBtn::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // The button types are numbers within the mask, not separate flags, so the old type is cleared
  // before owner drawing is set.
  Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

// The push-button styles the button asks for only say whether it shows as the default one.
void TBitBtn::BMSetStyle(TMessage& Message) {
  // The message is not passed on, as the inherited handling could replace the owner-drawn type
  // with the requested push-button one.
  FShowDefault = (Message.WParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  Invalidate();
}

void TBitBtn::Click() {
  if (FKind == bkClose) {
    // Without a parent form a bkClose button falls through to the inherited click. With one,
    // TControl::Click is called directly, stepping over the button class's own Click.
    if (TCustomForm* form = GetParentForm(this)) {
      form->Close();
      TControl::Click();
      return;
    }
  }
  Inherited::Click();
}

void TBitBtn::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  // Only the kind changes; the caption and modal result set by an earlier kind remain.
  FKind = bkCustom;
  Invalidate();
}

void TBitBtn::SetNumGlyphs(TNumGlyphs Value) {
  // The lower bound also matters to CNDrawItem, which divides the bitmap's width by this number.
  FNumGlyphs = std::clamp<Integer>(Value, 1, 4);
  Invalidate();
}

void TBitBtn::SetKind(TBitBtnKind Value) {
  FKind = Value;
  // For bkCustom the caption, modal result, flags and glyph stay as they are.
  if (Value != bkCustom) {
    const KindInfo& k = kKinds[Value];
    SetCaption(k.Caption);
    SetModalResult(k.Result);
    SetDefault(Value == bkOK || Value == bkYes);
    SetCancel(Value == bkCancel || Value == bkNo);
    // An own bitmap takes precedence when drawing, so it is shrunk to nothing to let the kind's
    // glyph show. Going through SetGlyph instead would turn the kind back into bkCustom.
    FGlyph->SetWidth(0);
    FGlyph->SetHeight(0);
    FNumGlyphs = 1;
  }
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout Value) {
  FLayout = Value;
  Invalidate();
}

void TBitBtn::SetMargin(Integer Value) {
  // Any negative margin is stored as -1, the value for centring.
  FMargin = std::max(-1, Value);
  Invalidate();
}

void TBitBtn::SetSpacing(Integer Value) {
  FSpacing = Value;
  Invalidate();
}

void TBitBtn::CMFontChanged(TMessage& Message) {
  InheritedMessage(TBitBtn::StaticClass(), Message);
  Invalidate();
}

void TBitBtn::CMTextChanged(TMessage& Message) {
  InheritedMessage(TBitBtn::StaticClass(), Message);
  Invalidate();
}

// The kinds' glyphs: a check mark, a cross, a question mark, a door, an arrow round, a stop bar and a
// double check, 16 pixels square.
void TBitBtn::DrawKindGlyph(TCanvas* C, Integer X, Integer Y, bool Enabled) {
  auto color = [&](TColor Value) { return Enabled ? Value : clGrayText; };
  // Points are relative to the glyph's top-left corner. The pen is 2 pixels wide for the stroke
  // only and goes back to 1 afterwards.
  auto stroke = [&](TColor Color, std::initializer_list<TPoint> Points) {
    C->Pen()->SetColor(color(Color));
    C->Pen()->SetWidth(2);
    std::vector<TPoint> pts;
    for (TPoint p : Points)
      pts.push_back(TPoint(X + p.X, Y + p.Y));
    C->Polyline(pts);
    C->Pen()->SetWidth(1);
  };
  switch (FKind) {
  case bkOK:
  case bkYes:
    stroke(clGreen, {{2, 8}, {6, 12}, {14, 3}});
    break;
  case bkAll:
    stroke(clGreen, {{1, 8}, {4, 11}, {10, 3}});
    stroke(clGreen, {{6, 11}, {8, 13}, {15, 5}});
    break;
  case bkCancel:
  case bkNo:
  case bkAbort:
    stroke(clRed, {{3, 3}, {13, 13}});
    stroke(clRed, {{13, 3}, {3, 13}});
    break;
  case bkHelp:
    stroke(clNavy, {{4, 5}, {6, 2}, {10, 2}, {12, 5}, {8, 8}, {8, 10}});
    stroke(clNavy, {{8, 13}, {8, 14}});
    break;
  case bkClose:
    C->Brush()->SetColor(color(clOlive));
    C->FillRect(TRect(X + 3, Y + 1, X + 12, Y + 15));
    C->Brush()->SetColor(color(clYellow));
    C->FillRect(TRect(X + 9, Y + 7, X + 11, Y + 9));
    break;
  case bkRetry:
    stroke(clGreen, {{12, 4}, {8, 2}, {4, 4}, {2, 8}, {4, 12}, {8, 14}, {12, 12}});
    stroke(clGreen, {{9, 4}, {13, 4}, {13, 0}});
    break;
  case bkIgnore:
    stroke(clMaroon, {{2, 8}, {14, 8}});
    stroke(clMaroon, {{10, 4}, {14, 8}, {10, 12}});
    break;
  case bkCustom:
    break;
  }
}

void TBitBtn::CNDrawItem(TMessage& Message) {
  auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
  TCanvas* c = New<TCanvas>();
  // The canvas only borrows the device context that came with the message; it is detached again
  // before the canvas is freed.
  c->SetHandle(d->hDC);
  bool pushed = d->itemState & ODS_SELECTED, focused = d->itemState & ODS_FOCUS;
  bool enabled = !(d->itemState & ODS_DISABLED);
  TRect r = d->rcItem;
  // The face: a black frame round the default (or focused) button, then the raised or pushed edge.
  if (FShowDefault || focused) {
    c->Brush()->SetColor(clWindowFrame);
    c->FrameRect(r);
    // The rest of the drawing works inside the frame, so the whole layout shrinks by one pixel on
    // each side.
    r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  }
  RECT face = r;
  DrawFrameControl(d->hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  // The glyph's size: one image of the bitmap, or the kind's own.
  bool own = !FGlyph->Empty();
  // A bitmap 64 pixels wide with 4 images gives a glyph width of 16; a custom button without a
  // bitmap gets 0, which means no glyph.
  Integer gw = own ? FGlyph->Width() / FNumGlyphs : FKind != bkCustom ? kKindGlyph : 0;
  Integer gh = own ? FGlyph->Height() : gw;
  c->Font()->Assign(Font());
  if (!enabled) c->Font()->SetColor(clGrayText);
  String caption = Caption();
  TRect textBox(0, 0, r.Width() - 8, 0);
  // With tfCalcRect this call measures the caption into textBox and draws nothing.
  c->TextRect(textBox, caption, {tfCalcRect, tfSingleLine});
  Integer tw = caption.empty() ? 0 : textBox.Width(), th = caption.empty() ? 0 : textBox.Height();
  // Spacing counts only when there is both a glyph and a caption, so that either one alone is
  // centred properly.
  Integer space = gw > 0 && tw > 0 ? FSpacing : 0;
  bool horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
  Integer total = horizontal ? gw + space + tw : gh + space + th;
  Integer extent = horizontal ? r.Width() : r.Height();
  // For a face 75 wide, a 16 pixel glyph, spacing 4 and a caption of 30, the total is 50 and start
  // is 12. With the glyph on the left it sits at 12 and the text at 32; on the right, the glyph
  // sits at 47 and the text at 13.
  Integer start = FMargin < 0 ? (extent - total) / 2 : FMargin;
  TPoint glyph, text;
  switch (FLayout) {
  case blGlyphLeft:
    glyph = TPoint(start, (r.Height() - gh) / 2);
    text = TPoint(start + gw + space, (r.Height() - th) / 2);
    break;
  case blGlyphRight:
    // For the right and bottom layouts start is measured from the far edge, so a margin lies on
    // the glyph's side.
    glyph = TPoint(extent - start - gw, (r.Height() - gh) / 2);
    text = TPoint(extent - start - gw - space - tw, (r.Height() - th) / 2);
    break;
  case blGlyphTop:
    glyph = TPoint((r.Width() - gw) / 2, start);
    text = TPoint((r.Width() - tw) / 2, start + gh + space);
    break;
  case blGlyphBottom:
    glyph = TPoint((r.Width() - gw) / 2, extent - start - gh);
    text = TPoint((r.Width() - tw) / 2, extent - start - gh - space - th);
    break;
  }
  // A pushed button moves its glyph and caption one pixel right and down.
  Integer shift = pushed ? 1 : 0;
  glyph = TPoint(r.Left + glyph.X + shift, r.Top + glyph.Y + shift);
  text = TPoint(r.Left + text.X + shift, r.Top + text.Y + shift);
  if (own) {
    // The image for the state: up, disabled, pushed; the bottom-left colour shows the face.
    Integer index = !enabled && FNumGlyphs > 1 ? 1 : pushed && FNumGlyphs > 2 ? 2 : 0;
    TCanvas* g = FGlyph->Canvas();
    // The colour is taken from the first image and applies to the others as well.
    TColor transparent = g->Pixels(0, gh - 1);
    for (Integer y = 0; y < gh; ++y)
      for (Integer x = 0; x < gw; ++x) {
        TColor p = g->Pixels(index * gw + x, y);
        if (p == transparent) continue;
        // A disabled button with a single image paints each opaque pixel grey, which leaves a
        // silhouette.
        c->SetPixels(glyph.X + x, glyph.Y + y, enabled || FNumGlyphs > 1 ? p : clGrayText);
      }
  } else if (gw > 0) {
    DrawKindGlyph(c, glyph.X, glyph.Y, enabled);
  }
  if (tw > 0) {
    // A clear brush keeps the text output from filling its background over the face.
    c->Brush()->SetStyle(bsClear);
    TRect tr(text.X, text.Y, text.X + tw, text.Y + th);
    c->TextRect(tr, caption, {tfSingleLine});
  }
  if (focused) {
    RECT fr = r;
    InflateRect(&fr, -4, -4);
    DrawFocusRect(d->hDC, &fr);
  }
  c->SetHandle(nullptr);
  c->Free();
  Message.Result = 1;
}
