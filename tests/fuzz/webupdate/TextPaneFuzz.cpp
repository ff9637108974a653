// Downloaded what's-new and agreement texts, plain or RTF, as the update engine's dialogs and the wizard
// load them: the bytes decoded as a downloaded file is (byte-order mark, UTF-8 or the default code
// page), then put into the memo or the rich edit of a new dialog, shown and painted on the headless
// display. The first byte picks the dialog (bit 0: what's new or agreement); the rest is the file. The
// text goes to the rich edit exactly when it starts with "{\rtf" in any case; the other pane stays empty.
#include <cstdint>
#include <cstdlib>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/window/KxHeadless.h"
#include "webupdate/AuDialogs.h"

namespace {

void Pump() {
  while (KxHeadlessProcessMessages() > 0) {
  }
}

} // namespace

// Font matching loads the font configuration once for the program and keeps part of it unreachable.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  setenv("KAVRIN_HEADLESS", "1", 1);
  if (Size < 1) return 0;
  TOwned<TMemoryStream> file = MakeOwned<TMemoryStream>();
  file->WriteBuffer(Data + 1, static_cast<Integer>(Size - 1));
  const bool rtf = webupdate::AuIsRTFText(webupdate::AuStreamText(file.get()));
  if (file->Position() != 0) std::abort();
  // A dialog for each text, as the engine makes one, shown and painted.
  TOwned<webupdate::TAuTextDialog> dialog(webupdate::NewAuTextDialog(
      nullptr, (Data[0] & 1) ? webupdate::tdkEULA : webupdate::tdkWhatsNew, file.get()));
  dialog->Show();
  Pump();
  if (dialog->ShowsRTF() != rtf) std::abort();
  if (rtf ? !dialog->Memo->Text().empty() : !dialog->Rich->Text().empty()) std::abort();
  dialog.reset();
  Pump();
  return 0;
}
