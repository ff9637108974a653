// The waiting-calls window.
#include "client/QueueForm.h"

#include <cmath>

#include "client/ClientState.h"
#include "client/QueueBar.h"
#include "client/WaitingCalls.h"
#include "client/WallboardForm.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/ImgList.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxImageList.h"

namespace dorvex {

namespace {

// Shows the waiting calls as a grouped list that paints its own rows. ReloadData walks the bars of
// WallboardForm and stores each call as texts in a row's sub-items, so painting reads only those
// texts and never the call records. A timer flips aFlash and invalidates the list; the draw
// handler then works out the waiting time afresh. WallboardForm's VisibleQueue is the shared link
// to the open window, and both closing and destruction clear it.
constexpr Integer kIconSize = 16;

// A row icon when the resources have none: a coloured disc with a mark.
void DrawPlaceholderIcon(TBitmap* Bitmap, Integer Which) {
  Bitmap->SetSize(kIconSize, kIconSize);
  TCanvas* c = Bitmap->Canvas();
  c->Brush()->SetColor(clFuchsia);
  c->FillRect(TRect(0, 0, kIconSize, kIconSize));
  // TColor holds blue, green, red from the high byte down: 0xA46F00 is a blue, 0x00C0FF an amber
  // and 0x00A000 a green. An index that is neither of the two named ones gets the green disc with
  // the arrow.
  const TColor fill = Which == kForwardedImage ? TColor(0xA46F00)
                      : Which == kVIPImage     ? TColor(0x00C0FF)
                                               : TColor(0x00A000);
  c->Pen()->SetColor(fill);
  c->Brush()->SetColor(fill);
  c->Ellipse(1, 1, 15, 15);
  c->Pen()->SetColor(clWhite);
  c->Brush()->SetColor(clWhite);
  if (Which == kForwardedImage) { // "#"
    c->Rectangle(5, 4, 7, 12);
    c->Rectangle(9, 4, 11, 12);
    c->Rectangle(4, 6, 12, 8);
    c->Rectangle(4, 9, 12, 11);
  } else if (Which == kVIPImage) { // a star
    c->Polygon({TPoint(8, 3), TPoint(9, 7), TPoint(13, 7), TPoint(10, 9), TPoint(11, 13), TPoint(8, 11),
                TPoint(5, 13), TPoint(6, 9), TPoint(3, 7), TPoint(7, 7)});
  } else { // an arrow to the right
    c->Polygon(
        {TPoint(4, 7), TPoint(8, 7), TPoint(8, 4), TPoint(12, 8), TPoint(8, 12), TPoint(8, 9), TPoint(4, 9)});
  }
}

// Fills a list up to Index with blank images and puts the picture at Index: the resource's, else a
// drawn stand-in.
template <class TList> void PutImage(TList* List, Integer Index, const String& ResName) {
  // The picture is appended, so it lands at Index only while the list holds no more than Index
  // images. Calls for one list must therefore go in ascending order of Index.
  TOwned<TBitmap> blank = MakeOwned<TBitmap>();
  blank->SetSize(kIconSize, kIconSize);
  blank->Canvas()->Brush()->SetColor(clFuchsia);
  blank->Canvas()->FillRect(TRect(0, 0, kIconSize, kIconSize));
  while (List->Count() < Index)
    List->AddMasked(blank.get(), clFuchsia);
  // A null picture means the resource is missing; the drawn icon then takes its place, so the
  // index is filled either way.
  TOwned<TBitmap> picture(NewClientPicture(ResName));
  if (!picture) {
    picture = MakeOwned<TBitmap>();
    DrawPlaceholderIcon(picture.get(), Index);
  }
  List->AddMasked(picture.get(), kPictureMaskColor);
}

} // namespace

void TQueueForm::Create(TComponent* AOwner) {
  CreateNew(AOwner);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetColor(clSilver);
  SetFormStyle(fsStayOnTop);
  SetPosition(poOwnerFormCenter);
  SetCaption(u"Waiting calls");
  SetClientWidth(532);
  SetClientHeight(370);
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };

  ImageList1 = New<TImageList>(this);
  ImageList1->SetSize(kIconSize, kIconSize);
  gxSmallImages = New<TgxImageList>(this);
  gxSmallImages->SetSize(kIconSize, kIconSize);
  // The pictures' transparent pixels are a mask colour, not alpha.
  gxSmallImages->SetColorDepth(cd24Bit);
  gxSmallImages->SetAlphaBlending(false);
  // Both lists need their size, and gxSmallImages its colour depth and blending, settled before
  // any picture goes in.
  LoadImages();

  ListView = New<TListView>(this);
  ListView->SetParent(this);
  ListView->SetAlign(alClient);
  ListView->SetViewStyle(vsReport);
  ListView->SetGroupView(true);
  ListView->SetReadOnly(true);
  ListView->SetRowSelect(true);
  ListView->SetColumnClick(false);
  ListView->SetFlatScrollBars(true);
  ListView->Font()->SetName(u"Tahoma");
  ListView->Font()->SetHeight(-13);
  // The first four widths add up to 320, the figure Resize subtracts; change them together. The
  // first column would show the call id, but the draw handler puts the icon there.
  const std::pair<const char16_t*, Integer> columns[] = {
      {u"", 20}, {u"Start", 100}, {u"Waittime", 100}, {u"Number", 100}, {u"Name", 100}};
  for (const auto& [caption, width] : columns) {
    TListColumn* column = ListView->Columns()->Add();
    column->SetCaption(caption);
    column->SetWidth(width);
  }
  ListView->OnCustomDrawItem = [this](TCustomListView* Sender, TListItem* Item, TCustomDrawState State,
                                      bool& DefaultDraw) {
    ListViewCustomDrawItem(Sender, Item, State, DefaultDraw);
  };

  RefreshTimer = New<TTimer>(this);
  // A row being delivered shows its start for 800 ms and its target for the next 800 ms.
  RefreshTimer->SetInterval(800);
  RefreshTimer->OnTimer = [this](TObject* Sender) { RefreshTimerTimer(Sender); };

  FRefreshingData = false;
  aFlash = false;
  // Size changes earlier in Create found no list or too few columns, so the "Name" width is set
  // here, once all five exist.
  Resize();
  ReloadData();
  Show();
}

void TQueueForm::Destroy() {
  if (RefreshTimer) RefreshTimer->SetEnabled(false);
  // The window can also go without FormClose, for instance together with the bar that owns it, so
  // the link is cleared here too.
  if (WallboardForm && WallboardForm->VisibleQueue == this) WallboardForm->VisibleQueue = nullptr;
  Inherited::Destroy();
}

void TQueueForm::LoadImages() {
  PutImage(ImageList1, kDeliveredImage, u"WB_CALLDELIVERED");
  // 41 blanks fill 0 to 40 and this picture becomes 41; the next call adds one blank at 42 and
  // puts its picture at 43.
  PutImage(gxSmallImages, kForwardedImage, u"WB_CALLHASH");
  PutImage(gxSmallImages, kVIPImage, u"WB_CALLVIP");
}

// Runs before the list exists as well, hence the null check. A list 532 pixels wide inside leaves
// 212 for "Name"; one of 350 would leave 30, so the floor of 50 applies.
void TQueueForm::Resize() {
  Inherited::Resize();
  // "Name" takes what the other columns leave.
  if (ListView && ListView->Columns()->Count() == 5)
    ListView->Column(4)->SetWidth(std::max<Integer>(50, ListView->ClientWidth() - 320));
}

TListItem* TQueueForm::GetCallIDItem(const String& CallID, bool Create) {
  TListItems* items = ListView->Items();
  // A linear search, run once per call during a reload, so the cost grows with the square of the
  // number of rows.
  for (Integer i = 0; i < items->Count(); ++i)
    if (items->Item(i)->Caption() == CallID) return items->Item(i);
  if (!Create) return nullptr;
  TListItem* item = items->Add();
  item->SetCaption(CallID);
  for (Integer i = 0; i < kSubCount; ++i)
    item->SubItems()->Add(String());
  return item;
}

void TQueueForm::SetCallRow(TListItem* Item, const String& StartText, const TKvCall& Call, Integer GroupID) {
  TStrings* sub = Item->SubItems();
  while (sub->Count() < kSubCount)
    sub->Add(String());
  sub->Put(kSubStart, StartText);
  // Stays empty because the waiting time changes all the time; the draw handler computes it from
  // the start.
  sub->Put(kSubWait, String());
  sub->Put(kSubNumber, Call.FOriginationNumber);
  sub->Put(kSubName, Call.FOriginationName);
  sub->Put(kSubDelivered, Call.FDeliveredTo);
  // The draw handler recognises a VIP by comparing this text with "-1", so the two places must
  // agree.
  sub->Put(kSubVIP, VIPText(Call.IsVIP));
  Item->SetGroupID(GroupID);
}

TListGroup* TQueueForm::BarGroup(TQueueRec* Bar) {
  // Bars are told apart by FGroupID alone: two bars with the same id would share the group and
  // header of the first one added.
  if (TListGroup* group = ListView->Groups()->FindItemByGroupID(Bar->FGroupID)) return group;
  TListGroup* group = ListView->Groups()->Add();
  group->SetHeader(Bar->Name());
  group->SetGroupID(Bar->FGroupID);
  return group;
}

void TQueueForm::ReloadData() {
  FRefreshingData = true;
  try {
    ListView->Items()->BeginUpdate();
    ListView->Items()->Clear();
    ListView->Groups()->Clear();
    TQueueRecList* bars = WallboardForm ? WallboardForm->FQueueRecList : nullptr;
    if (bars)
      for (Integer b = bars->Count() - 1; b >= 0; --b) {
        TQueueRec* bar = bars->Items(b);
        // Comes before the check for a call list, so a queue with no calls still gets its group.
        BarGroup(bar);
        if (!bar->QRecList) continue;
        for (Integer c = 0; c < bar->QRecList->Count(); ++c) {
          const TKvCall* call = bar->QRecList->Calls(c);
          // A call id found again, in this bar or another, reuses its row: the later call
          // overwrites the texts and moves the row to its own group.
          SetCallRow(GetCallIDItem(call->FCallID, true), ServerDateTimeToStr(call->FStartCall), *call,
                     bar->FGroupID);
        }
      }
    ListView->Items()->EndUpdate();
  } catch (Exception& E) {
    // Updating ends and the flag drops before the message, as ShowMessage waits for the user. Rows
    // added before the failure stay in the list.
    ListView->Items()->EndUpdate();
    FRefreshingData = false;
    ShowMessage(E.Message());
  }
  FRefreshingData = false;
}

void TQueueForm::RefreshTimerTimer(TObject*) {
  aFlash = !aFlash;
  ListView->Invalidate();
}

// The order of the tests sets the priority. "#12" gives 41 even for a VIP, "205" gives 9 for an
// ordinary caller but 43 for a VIP, and an empty target without VIP gives -1.
Integer TQueueForm::RowImage(const String& DeliveredTo, bool IsVIP, bool& FromSmallImages) {
  FromSmallImages = true;
  if (Copy(DeliveredTo, 1, 1) == u"#") return kForwardedImage;
  if (!IsVIP && !DeliveredTo.empty()) {
    FromSmallImages = false;
    return kDeliveredImage;
  }
  if (IsVIP) return kVIPImage;
  return -1;
}

TDateTime TQueueForm::WaitTime(TDateTime Start, bool& Long) {
  // Taking aDeltaTime off the local clock brings it to server time, the clock Start is in. The
  // result is a fraction of a day.
  const TDateTime wait = Now() - aDeltaTime - Start;
  // Rounding to whole milliseconds keeps floating-point noise out of the comparison: 120000 is not
  // yet long, 120001 is.
  Long = std::llround(wait * MSecsPerDay) > kLongWaitMs;
  return wait;
}

void TQueueForm::ListViewCustomDrawItem(TCustomListView* Sender, TListItem* Item, TCustomDrawState State,
                                        bool& DefaultDraw) {
  // Set before anything can throw: the control never draws the row itself, and a failure further
  // down leaves the row partly painted.
  DefaultDraw = false;
  try {
    TCanvas* c = Sender->Canvas();
    const bool selected = State.Contains(cdsSelected);
    const TColor back = selected ? clHighlight : clWindow;
    const TColor fore = selected ? clHighlightText : clWindowText;
    c->Font()->Assign(Sender->Font());
    c->Font()->SetSize(10);
    c->Font()->SetStyle({});
    c->Brush()->SetStyle(bsSolid);
    TStrings* sub = Item->SubItems();
    auto field = [&](Integer I) { return I < sub->Count() ? sub->Strings(I) : String(); };
    const String delivered = field(kSubDelivered);
    const bool vip = field(kSubVIP) == u"-1";
    TDateTime start = 0;
    TryServerStrToDateTime(field(kSubStart), start);

    const TRect row = Item->DisplayRect(drBounds);
    Integer left = row.Left;
    // Each call moves left on by one column, so the cells must be taken once each, from 0 to 4.
    // With row.Left at 0, cell 0 spans 0 to 20 and cell 1 spans 20 to 120. It also resets the font
    // colour, which keeps the red of a long wait out of the next columns.
    auto cell = [&](Integer Column) {
      const Integer width = ListView->Column(Column)->Width();
      TRect r(left, row.Top, left + width, row.Bottom);
      left += width;
      c->Brush()->SetColor(back);
      c->FillRect(r);
      c->Font()->SetColor(fore);
      return r;
    };
    const Integer textTop = row.Top + 2;
    auto rightText = [&](const TRect& R, Integer Margin, const String& Text) {
      // The width is measured with the canvas font, so the font must be set first. With R.Right at
      // 220, a margin of 10 and a text 50 wide, drawing starts at 160.
      c->TextRect(R, R.Right - Margin - c->TextWidth(Text), textTop, Text);
    };

    // The icon.
    TRect r = cell(0);
    bool small = true;
    const Integer image = RowImage(delivered, vip, small);
    if (image >= 0)
      (small ? static_cast<TCustomImageList*>(gxSmallImages) : ImageList1)
          ->Draw(c, r.Left + 1, r.Top + 1, image);
    // Start, or where the call goes on every other tick.
    r = cell(1);
    if (aFlash && !delivered.empty())
      c->TextRect(r, r.Left + 2, textTop, u"->" + delivered);
    else
      rightText(r, 3, TimeText(start));
    // The waiting time.
    r = cell(2);
    bool longWait = false;
    const TDateTime wait = WaitTime(start, longWait);
    // Must follow cell(2), which sets the normal text colour. The red replaces the highlight
    // colour on a selected row too.
    if (longWait) c->Font()->SetColor(TColor(0x0000FF));
    rightText(r, 10, TimeText(wait));
    r = cell(3);
    c->TextRect(r, r.Left + 2, textTop, field(kSubNumber));
    r = cell(4);
    c->TextRect(r, r.Left + 2, textTop, field(kSubName));
  } catch (Exception&) {
  }
}

void TQueueForm::FormClose(TObject*, TCloseAction& Action) {
  // Cleared at once because caFree frees the form only later; until then OpenWaitingCalls would
  // hand out a window about to go.
  if (WallboardForm && WallboardForm->VisibleQueue == this) WallboardForm->VisibleQueue = nullptr;
  Action = caFree;
}

TQueueForm* OpenWaitingCalls(TQueueRec* Bar) {
  if (!WallboardForm) return nullptr;
  // Bar matters only when a window is made, as its owner; an open window is returned whichever bar
  // asks.
  if (!WallboardForm->VisibleQueue) WallboardForm->VisibleQueue = New<TQueueForm>(Bar);
  return WallboardForm->VisibleQueue;
}

} // namespace dorvex
