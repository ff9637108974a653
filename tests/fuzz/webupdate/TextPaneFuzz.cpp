// Downloaded what's-new and agreement texts, plain or RTF, as the update engine's dialogs and the wizard
// load them: the bytes decoded as a downloaded file is (byte-order mark, UTF-8 or the default code
// page), then put into the memo or the rich edit of the dialog, shown and painted on the headless
// display. The first byte picks the dialog (bit 0: what's new or agreement); the rest is the file. The
// text goes to the rich edit exactly when it starts with "{\rtf" in any case; the other pane is empty.
// Each dialog is made once and loads every input's text in turn, as the wizard's pages do; time stands
// still, so no timer fires.
#include <cstdint>
#include <cstdlib>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/window/KxHeadless.h"
#include "tests/fuzz/FuzzAllocator.h"
#include "webupdate/AuDialogs.h"

namespace {

webupdate::TAuTextDialog* Dialogs[2] = {};

void Pump() {
  while (KxHeadlessProcessMessages() > 0) {
  }
}

bool Setup() {
  setenv("KAVRIN_HEADLESS", "1", 1);
  static TFakeClock clock;
  SetClock(&clock);
  TOwned<TMemoryStream> empty = MakeOwned<TMemoryStream>();
  Dialogs[0] = webupdate::NewAuTextDialog(nullptr, webupdate::tdkWhatsNew, empty.get());
  Dialogs[1] = webupdate::NewAuTextDialog(nullptr, webupdate::tdkEULA, empty.get());
  // Panes a few lines high and a few words wide: the text wraps and scrolls as at full size, with less
  // area to paint.
  for (webupdate::TAuTextDialog* d : Dialogs) {
    d->Memo->SetBounds(10, 10, 160, 80);
    d->Rich->SetBounds(10, 10, 160, 80);
    d->Show();
  }
  Pump();
  // The dialogs go before the units shut down at exit, while the thread's message queue still exists.
  thread_local const struct TFreeAtExit {
    ~TFreeAtExit() {
      for (webupdate::TAuTextDialog*& d : Dialogs)
        FreeAndNil(d);
      Pump();
    }
  } AFreeAtExit;
  (void)AFreeAtExit;
  return true;
}

} // namespace

// Font matching loads the font configuration once for the program and keeps part of it unreachable.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const bool Ready = Setup();
  (void)Ready;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  LLVMFuzzerInitialize(nullptr, nullptr); // the replay program does not call it
  if (Size < 1) return 0;
  TOwned<TMemoryStream> file = MakeOwned<TMemoryStream>();
  file->WriteBuffer(Data + 1, static_cast<Integer>(Size - 1));
  const bool rtf = webupdate::AuIsRTFText(webupdate::AuStreamText(file.get()));
  if (file->Position() != 0) std::abort();
  webupdate::TAuTextDialog* dialog = Dialogs[Data[0] & 1];
  dialog->LoadText(file.get());
  if (file->Position() != 0) std::abort();
  Pump();
  if (dialog->ShowsRTF() != rtf) std::abort();
  if (rtf ? !dialog->Memo->Text().empty() : !dialog->Rich->Text().empty()) std::abort();
  return 0;
}
