// The update run's what's-new and agreement texts: their downloads, the handlers and dialogs that accept
// or refuse them, and NewWhatsNew.
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"
#include "webupdate/AuDialogs.h"
#include "webupdate/AutoUpdate.h"

namespace webupdate {

namespace {

// Decodes the stream with AuStreamText and splits the text into lines; the caller owns the list.
TOwned<TStringList> LinesOf(TStream* Stream) {
  auto lines = MakeOwned<TStringList>();
  lines->SetText(AuStreamText(Stream));
  return lines;
}

} // namespace

bool TAutoUpdate::IsRTF(TStream* Stream) {
  return AuIsRTF(Stream);
}

// Downloads to the temporary folder, loads the file into memory and deletes it; null means that a
// step failed, which has then been reported or logged.
TOwned<TMemoryStream> TAutoUpdate::GetStream(const String& AURL) {
  String name = URLtoFile(AURL);
  // The name is joined to the temporary folder and the file is deleted later, so a name that is
  // empty, a dot entry or holds a separator or colon is refused before any download starts.
  if (name.empty() || name == u"." || name == u".." || name.find_first_of(u"/\\:") != String::npos ||
      !URLGetFile(Connection(), AURL, false, WinTempDir())) {
    DoStatus(946, StatusName(AURL), 2, 9);
    return nullptr;
  }
  // URLGetFile works out its target from URLtoFile again, so an OnFileNameFromURL handler must
  // give the same name both times for the file to be found here.
  String file = WinTempDir() + name;
  auto stream = MakeOwned<TMemoryStream>();
  try {
    stream->LoadFromFile(file);
  } catch (const Exception& E) {
    AddToLog(u"Cannot read " + file + u": " + E.Message());
    stream.reset();
  }
  // Reached after a failed load as well, so no temporary copy stays behind.
  DeleteFile(file);
  return stream;
}

TOwned<TStringList> TAutoUpdate::GetTextFile(const String& AURL) {
  TOwned<TMemoryStream> stream = GetStream(AURL);
  if (!stream) return nullptr;
  return LinesOf(stream.get());
}

// Looks only at the control file, in the section with the language suffix, and downloads nothing.
bool TAutoUpdate::NamesText(const String& Section) {
  return !ExpandPath(ControlValue(Section + LanguageID(), u"file")).empty();
}

TOwned<TMemoryStream> TAutoUpdate::GetWhatsNewStream() {
  String url = ExpandPath(ControlValue(u"whatsnew" + LanguageID(), u"file"));
  if (url.empty()) return nullptr;
  String description = url;
  if (OnBeforeFileDownload()) OnBeforeFileDownload()(this, 0, description, url);
  DoStatus(937, String(), 12, 0);
  return GetStream(url);
}

TOwned<TMemoryStream> TAutoUpdate::GetEULAStream() {
  String url = ExpandPath(ControlValue(u"eula" + LanguageID(), u"file"));
  if (url.empty()) return nullptr;
  DoStatus(939, String(), 13, 0);
  return GetStream(url);
}

// Null stands both for no text named and for a failed download.
TOwned<TStringList> TAutoUpdate::GetWhatsNew() {
  TOwned<TMemoryStream> stream = GetWhatsNewStream();
  return stream ? LinesOf(stream.get()) : nullptr;
}

TOwned<TStringList> TAutoUpdate::GetEULA() {
  TOwned<TMemoryStream> stream = GetEULAStream();
  return stream ? LinesOf(stream.get()) : nullptr;
}

Integer TAutoUpdate::ShowTextDialog(bool EULA, TStream* Stream) {
  // Stays -1 when the engine is being destroyed, which both callers take as a refusal.
  Integer answer = -1;
  RunOnUIThread([&] {
    if (FDestroying) return;
    // Each kind's dialog is made once and kept by the engine for its later runs.
    TAuTextDialog*& dialog = FTextDialogs[EULA ? 1 : 0];
    if (!dialog) dialog = New<TAuTextDialog>(nullptr);
    // Set up on every showing, because the dialog may still hold the previous run's text.
    dialog->Setup(this, EULA ? tdkEULA : tdkWhatsNew);
    dialog->LoadText(Stream);
    answer = dialog->Answer(RunDialog(dialog));
  });
  return answer;
}

// Returns -1 so that the callers can report a refusal and return it in one statement.
Integer TAutoUpdate::TextRefused(Integer Id, const String& What) {
  DoStatus(Id, String(), 14, 0);
  AddToLog(What + u" not accepted");
  return -1;
}

Integer TAutoUpdate::WhatsNewDialog(TStream* Stream) {
  // For plain text a handler replaces the dialog; RTF goes to the dialog even when a handler is
  // set.
  if (OnDownloadedWhatsNew() && !IsRTF(Stream)) {
    TOwned<TStringList> lines = LinesOf(Stream);
    // Starts as accepted, so a handler that leaves it alone agrees.
    Integer res = 1;
    OnDownloadedWhatsNew()(this, lines.get(), res);
    return res == 1 ? 0 : TextRefused(938, u"What's new");
  }
  return ShowTextDialog(false, Stream) == 0 ? 0 : TextRefused(938, u"What's new");
}

Integer TAutoUpdate::EULADialog(TStream* Stream) {
  bool rtf = IsRTF(Stream);
  if (OnDownloadedEULA()) {
    TOwned<TStringList> lines = LinesOf(Stream);
    Integer res = 1;
    OnDownloadedEULA()(this, lines.get(), res);
    if (res != 1) return TextRefused(940, u"License agreement");
    // For RTF the handler's consent is enough, and the dialog is skipped.
    if (rtf) return 0;
  }
  // Plain text always asks the user as well.
  return ShowTextDialog(true, Stream) == 0 ? 0 : TextRefused(940, u"License agreement");
}

// Returns the lines only for a plain, non-empty text of an available update; RTF can be shown but
// gives null.
TOwned<TStringList> TAutoUpdate::NewWhatsNew(bool ShowDialog) {
  FCancelled = false;
  if (StartConnection() != 0) return nullptr;
  if (UpdateType() == ftpUpdate) {
    if (Host().empty()) throw Exception(u"No host specified");
    if (FTPConnect() != 0) Error();
  }
  TOwned<TStringList> result;
  if (GetControlFile() == 0 && DoVersionCheck() != vrNoUpdate) {
    TOwned<TMemoryStream> stream = GetWhatsNewStream();
    if (stream && stream->Size() > 0) {
      if (!IsRTF(stream.get())) {
        result = LinesOf(stream.get());
        Integer res = 1;
        if (!ShowDialog && OnDownloadedWhatsNew()) OnDownloadedWhatsNew()(this, result.get(), res);
      }
      // The answer is ignored, since nothing is installed here.
      if (ShowDialog) WhatsNewDialog(stream.get());
    }
  }
  // Comes after the text is fetched, because it closes the handles and frees the control file.
  StopConnection();
  return result;
}

} // namespace webupdate
