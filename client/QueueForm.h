// The waiting-calls window: a stay-on-top list of the calls that wait in every queue, grouped by
// queue, with a live waiting time that turns red after 2 minutes. One at a time; the main window's
// VisibleQueue points to it while it is open.
#pragma once

#include "platform/forms/ComCtrlsListView.h"
#include "platform/forms/Forms.h"

class TImageList;
class TTimer;
class TgxImageList;
class TBitmap;

namespace dorvex {

class TQueueRec;
class TKvCall;

// The pictures of the rows' first column.
inline constexpr Integer kForwardedImage = 41; // gxSmallImages: delivered to a "#" target
inline constexpr Integer kVIPImage = 43;       // gxSmallImages: a VIP caller
inline constexpr Integer kDeliveredImage = 9;  // ImageList1: being delivered

// Sub-items of a row (its caption is the call id).
enum : Integer {
  kSubStart = 0,
  kSubWait = 1,
  kSubNumber = 2,
  kSubName = 3,
  kSubDelivered = 4,
  kSubVIP = 5,
  kSubCount = 6
};

// The red wait begins after this many milliseconds.
inline constexpr Int64 kLongWaitMs = 2 * 60 * 1000;

class TQueueForm : public TForm {
  KX_CLASS(TQueueForm, TForm)
 public:
  // Builds the window, loads the rows and shows it.
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  TImageList* ImageList1 = nullptr;
  TTimer* RefreshTimer = nullptr;
  TgxImageList* gxSmallImages = nullptr;
  TListView* ListView = nullptr;
  bool aFlash = false;
  bool FRefreshingData = false;

  // The first row whose caption is the call id; with Create a new row with six empty sub-items.
  TListItem* GetCallIDItem(const String& CallID, bool Create);
  // Fills a row from a call (the start as a server date-time text).
  static void SetCallRow(TListItem* Item, const String& StartText, const TKvCall& Call, Integer GroupID);
  // The group of a bar, made when missing.
  TListGroup* BarGroup(TQueueRec* Bar);
  // All bars' calls again, the bars from the last to the first.
  void ReloadData();
  void RefreshTimerTimer(TObject* Sender);
  void ListViewCustomDrawItem(TCustomListView* Sender, TListItem* Item, TCustomDrawState State,
                              bool& DefaultDraw);
  // Forgets the window in VisibleQueue; the close action frees it after the handler.
  void FormClose(TObject* Sender, TCloseAction& Action);

  // The icon of a row: (the list, index), or (nil, -1) for none.
  static Integer RowImage(const String& DeliveredTo, bool IsVIP, bool& FromSmallImages);
  // The waiting time of a call started at Start (server time), and whether it shows in red.
  static TDateTime WaitTime(TDateTime Start, bool& Long);

 protected:
  void Resize() override;

 private:
  void LoadImages();
};

// Opens the waiting-calls window owned by a bar unless one is open; answers the open window.
TQueueForm* OpenWaitingCalls(TQueueRec* Bar);

} // namespace dorvex
