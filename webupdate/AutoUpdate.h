// AutoUpdate: the web-update engine. It reads an update control file (ini syntax) from an HTTP, FTP or
// file location, decides which files are newer, and downloads them with progress and cancel.
//
// Every step is reported as a status (DoStatus): a message id of the engine's string table (909 to 978),
// an argument, a status code and an error code. Failures come back as statuses and results, never as
// exceptions.
//
// Sources: AutoUpdate.cpp (component, file list, folders, LZ expansion), AutoUpdateStatus.cpp (texts and
// log), AutoUpdateControl.cpp (control file and version check), AutoUpdateTransport.cpp (downloads).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Components.h"
#include "platform/runtime/Owned.h"

class TStrings;
class TStringList;
class TStream;
class TMemoryStream;
class TForm;
class TMemIniFile;
struct KxInternetHandle;

// A property: a getter named like it, a Set... method and the field F<Name>.
#define AU_PROPERTY(Type, Name, Default)                                                                     \
 public:                                                                                                     \
  const Type& Name() const {                                                                                 \
    return F##Name;                                                                                          \
  }                                                                                                          \
  void Set##Name(const Type& Value) {                                                                        \
    F##Name = Value;                                                                                         \
  }                                                                                                          \
                                                                                                             \
 private:                                                                                                    \
  Type F##Name = Default;                                                                                    \
                                                                                                             \
 public:

namespace webupdate {

class TProgressForm;
class TInetThread;
class TAuTextDialog;

// ---------------------------------------------------------------------------------------------------
// Settings
enum TAutoUpdateVersionCheck { vcUpdateOnly, vcAlways };
enum TLastURLReg { lurLOCALUSER, lurLOCALMACHINE };
enum TAutoUpdateType { ftpUpdate, httpUpdate, fileUpdate };
enum TAutoUpdateConnect {
  aucNone,
  aucNoConnect,
  aucConnectPrompt,
  aucConnectPromptHangup,
  aucConnectSilent,
  aucConnectSilentHangup
};
enum TAutoUpdateAuthentication { waNever, waAlways, waAuto };
enum TAutoUpdateCertCheck { ccEnable, ccDisable };
enum TAutoUpdateUpdate { auuPromptOnce, auuPromptAll, auuSilent };

// Version-check results (DoVersionCheck).
constexpr Integer vrNewerDate = 6;
constexpr Integer vrNoUpdate = 7;
constexpr Integer vrUnconditional = 8;
constexpr Integer vrSize = 9;
constexpr Integer vrChecksum = 10;
constexpr Integer vrVersion = 11;
constexpr Integer vrCustom = 12;

// A file version as two numbers: major shl 16 or minor, release shl 16 or build. (-1, -1) is none.
struct TVersionPair {
  Integer High = -1;
  Integer Low = -1;
  bool Valid() const { return High != -1 && Low != -1; }
  bool operator==(const TVersionPair&) const = default;
};

// ---------------------------------------------------------------------------------------------------
// Events
using TAuStatusEvent =
    std::function<void(TObject* Sender, const String& StatusStr, Integer StatusCode, Integer ErrCode)>;
using TAuConvertPrefixEvent = std::function<void(TObject* Sender, String& Path)>;
using TAuSetAppParamsEvent = std::function<void(TObject* Sender, String& AppParams)>;
using TAuCustomValidateEvent =
    std::function<void(TObject* Sender, const String& Msg, const String& Param, bool& Allow)>;
using TAuFileVersionCheckEvent =
    std::function<void(TObject* Sender, const String& NewVersion, const String& LocalVersion, bool& IsNew)>;
using TAuGetFileListEvent = std::function<void(TObject* Sender, TStrings* List)>;
using TAuFileProgressEvent =
    std::function<void(TObject* Sender, const String& FileName, Integer Pos, Integer Size)>;
using TAuProgressCancelEvent = std::function<void(TObject* Sender, bool& Cancel)>;
using TAuFileDownloadedEvent = std::function<void(TObject* Sender, const String& FileName)>;
using TAuFileNameFromURLEvent = std::function<void(TObject* Sender, const String& URL, String& FName)>;

// ---------------------------------------------------------------------------------------------------
// Where the last control-file URL and the date of the last update are remembered: the values
// "LastURL", "LastDate" and "LastTime" under Key\Section.
class TLastURLEntry : public TPersistent {
  KX_CLASS(TLastURLEntry, TPersistent)
 public:
  bool Save = false;
  String Key;
  String Section;
  TLastURLReg RegRoot = lurLOCALUSER;
  void Assign(TPersistent* Source) override;
};

// The optional POST of update information.
class TPostUpdateInfo : public TPersistent {
  KX_CLASS(TPostUpdateInfo, TPersistent)
 public:
  String Server;
  String Action;
  AnsiString Data;
  bool Enabled = false;
  AnsiString PostResult;
  void Assign(TPersistent* Source) override;
};

// One [fileN] section of the control file.
class TFileDescription : public TPersistent {
  KX_CLASS(TFileDescription, TPersistent)
 public:
  bool Compressed = false;
  Integer NewCheckSum = -1;
  Integer NewSize = 0;
  String URL;
  String TargetDir;
  String LocalVersion;
  String NewVersion;
  String Description;
  String NewCustomVer;
  Integer FileSize = 0;
  String NewDate;
  String NewTime;
  bool Mandatory = false;
  bool Preselect = true;
  bool Hidden = false;
  bool Selected = false;
  void Assign(TPersistent* Source) override;
};

// The files of an update, in control-file order. Owns its items.
class TFileList : public TPersistent {
  KX_CLASS(TFileList, TPersistent)
 public:
  void Destroy() override;
  TFileDescription* Add();
  TFileDescription* Insert(Integer Index);
  void Delete(Integer Index);
  void Clear();
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TFileDescription* Items(Integer Index) const; // EListError for a bad index
  // The index of the file being downloaded.
  Integer ActiveItem = 0;
  // The sum of all FileSize values, and of those before ActiveItem.
  Int64 TotalSize() const;
  Int64 CompletedSize() const;

 private:
  std::vector<TFileDescription*> FItems;
};

// ---------------------------------------------------------------------------------------------------
// Window settings for the patch utility.
class TAutoUpdateUtility : public TComponent {
  KX_CLASS(TAutoUpdateUtility, TComponent)
 public:
  bool ShowWindow = false;
  bool ShowAnimation = false;
  String StatusMessage;
  String StatusCaption;
};

using TAuNotifyEvent = std::function<void(TObject* Sender)>;
using TAuAllowEvent = std::function<void(TObject* Sender, bool& Allow)>;
// Answers whether the new executable was handed over to the program that replaces it.
using TAuExtractSelfExeEvent = std::function<bool(TObject* Sender, const String& NewExeFile)>;
using TAuCustomProcessEvent = std::function<void(TObject* Sender, const String& Msg, const String& Param)>;
using TAuTextEvent = std::function<void(TObject* Sender, TStrings* Text, Integer& Res)>;
using TAuBeforeFileDownloadEvent =
    std::function<void(TObject* Sender, Integer FileIdx, const String& FileDescription, String& URL)>;

// ---------------------------------------------------------------------------------------------------
// The engine.
class TAutoUpdate : public TComponent {
  KX_CLASS(TAutoUpdate, TComponent)
 public:
  void Create(TComponent* AOwner) override;
  // Cancels a threaded run and waits for its end first.
  void BeforeDestruction() override;
  void Destroy() override;

  // --- control file and version check
  AU_PROPERTY(String, URL, {})
  AU_PROPERTY(String, Signature, u"AutoUpdate")
  AU_PROPERTY(bool, SignatureCheck, false)
  AU_PROPERTY(String, DateFormat, u"dd/mm/yyyy")
  AU_PROPERTY(Char, DateSeparator, u'/')
  AU_PROPERTY(String, TimeFormat, u"hh:nn")
  AU_PROPERTY(Char, TimeSeparator, u':')
  AU_PROPERTY(TAutoUpdateVersionCheck, VersionCheck, vcUpdateOnly)
  AU_PROPERTY(bool, UseCRC32, false)
  AU_PROPERTY(bool, ForceUpdate, false)
  AU_PROPERTY(String, LanguageID, {})
  AU_PROPERTY(bool, HideURLInLogFile, false)
  TLastURLEntry* LastURLEntry() const { return FLastURLEntry; }

  AU_PROPERTY(TAuConvertPrefixEvent, OnConvertPrefix, {})
  AU_PROPERTY(TAuSetAppParamsEvent, OnSetAppParams, {})
  AU_PROPERTY(TAuCustomValidateEvent, OnCustomValidate, {})
  AU_PROPERTY(TAuFileVersionCheckEvent, OnFileVersionCheck, {})
  AU_PROPERTY(TAuGetFileListEvent, OnGetFileList, {})

  const String& ControlFileName() const { return FControlFileName; }
  TDateTime NewVersionDate() const { return FNewVersionDate; }
  TDateTime CurVersionDate() const { return FCurVersionDate; }
  const String& NewVersionInfo() const { return FNewVersionInfo; }
  const String& CurVersionInfo() const { return FCurVersionInfo; }
  void SetCurVersionInfo(const String& Value) { FCurVersionInfo = Value; }
  const String& UpdateDescription() const { return FUpdateDescription; }
  TFileList* FileList() const { return FFileList; }
  // What [application] asked for.
  bool AppClose() const { return FAppClose; }
  const String& AppName() const { return FAppName; }
  const String& AppParam() const { return FAppParam; }
  const String& AppComps() const { return FAppComps; }
  bool AppSilentRestart() const { return FSilentRestart; }
  // Set when the date of the last update is kept in the registry (UpdateDateGet).
  bool SaveUpdate() const { return FSaveUpdate; }

  String GetControlFileURL();
  // 0 fetched, 4 not fetched, 5 wrong signature.
  Integer GetControlFile();
  Integer DoVersionCheck();
  virtual bool CheckVersions(String& NewVersion, String& LocalFile, Integer NewCheckSum, Integer NewSize);
  virtual Integer GetFileDetails();
  virtual Integer ProcessFileDetails();
  String ExpandPath(const String& Path);
  virtual String ConvertPrefix(const String& Prefix);
  TDateTime ControlValueToDate(const String& ADate, const String& ATime);
  TDateTime UpdateDateGet();
  void UpdateDatePut(TDateTime Value);
  String URLGet();
  void URLPut(const String& Value);
  // Reads a value of the control file fetched last (empty when there is none).
  String ControlValue(const String& Section, const String& Key, const String& Default = String());

  // --- transport
  AU_PROPERTY(TAutoUpdateType, UpdateType, httpUpdate)
  AU_PROPERTY(TAutoUpdateConnect, UpdateConnect, aucNoConnect)
  AU_PROPERTY(String, Agent, u"TAutoUpdate")
  AU_PROPERTY(String, Proxy, {})
  AU_PROPERTY(String, ProxyUserID, {})
  AU_PROPERTY(String, ProxyPassword, {})
  AU_PROPERTY(String, UserID, {})
  AU_PROPERTY(String, Password, {})
  AU_PROPERTY(TAutoUpdateAuthentication, Authenticate, waNever)
  AU_PROPERTY(String, Host, {})
  AU_PROPERTY(Integer, Port, 21)
  AU_PROPERTY(String, FTPDirectory, {})
  AU_PROPERTY(bool, FTPPassive, false)
  AU_PROPERTY(Integer, TimeOut, 0)
  AU_PROPERTY(Integer, ReceiveTimeOut, 0)
  AU_PROPERTY(TAutoUpdateCertCheck, CertCheck, ccEnable)
  AU_PROPERTY(bool, HTTPKeepAliveAuthentication, false)
  AU_PROPERTY(bool, ExistingConnection, false)
  AU_PROPERTY(bool, UseWinTempDir, true)
  AU_PROPERTY(String, TempDirectory, u".")
  TPostUpdateInfo* PostUpdateInfo() const { return FPostUpdateInfo; }

  AU_PROPERTY(TAuFileProgressEvent, OnFileProgress, {})
  AU_PROPERTY(TAuProgressCancelEvent, OnProgressCancel, {})
  AU_PROPERTY(TAuFileDownloadedEvent, OnFileDownloaded, {})
  AU_PROPERTY(TAuFileNameFromURLEvent, OnFileNameFromURL, {})

  // 0 ready, 1 no connection, 2 no root handle, 3 dial-up failed.
  virtual Integer StartConnection();
  virtual Integer FTPConnect();
  virtual Integer StopConnection();
  bool Connected();
  Integer ConnectionType();
  void HangUp();
  // The handle downloads go through: the root handle for HTTP, the FTP connection for FTP.
  KxInternetHandle* Connection() const { return FConnection; }
  bool URLGetFile(KxInternetHandle* AConnection, const String& AURL, bool Uncompress,
                  const String& TargetDir);
  bool FileGetFile(const String& Source, const String& Target);
  String URLtoFile(const String& AURL);
  String WinTempDir();
  void Error();
  void DoPostUpdateInfo();
  virtual void HandleProgress(const String& FileName, Integer Pos, Integer Size);
  virtual void HandleCancel(bool& Cancel);
  bool InProgress() const { return FInProgress; }
  bool Cancelled() const { return FCancelled; }
  void Cancel() { FCancelled = true; }

  // --- update run (used here: prompts, intermediate files)
  AU_PROPERTY(TAutoUpdateUpdate, UpdateUpdate, auuPromptOnce)
  AU_PROPERTY(bool, KeepIntermediateFiles, false)

  // --- update run (AutoUpdatePipeline.cpp)
  AU_PROPERTY(bool, ExtractCAB, false)
  AU_PROPERTY(bool, ApplyPatch, false)
  TAutoUpdateUtility* Utility() const { return FUtility; }
  void SetUtility(TAutoUpdateUtility* Value) { FUtility = Value; }
  AU_PROPERTY(bool, ShowDownloadProgress, false)
  // How long ExecAndWait lets a program run before it ends it, in milliseconds of the clock.
  AU_PROPERTY(Cardinal, ExecTimeOut, 600000)
  AU_PROPERTY(TAuAllowEvent, OnAppRestart, {})
  AU_PROPERTY(TAuNotifyEvent, OnAppDoClose, {})
  AU_PROPERTY(TAuExtractSelfExeEvent, OnExtractSelfExe, {})
  AU_PROPERTY(TAuNotifyEvent, OnThreadUpdateDone, {})
  AU_PROPERTY(TAuNotifyEvent, OnSuccess, {})
  AU_PROPERTY(TAuCustomProcessEvent, OnCustomProcess, {})
  AU_PROPERTY(TAuSetAppParamsEvent, OnSetAppParamBefore, {})
  AU_PROPERTY(TAuSetAppParamsEvent, OnSetAppParamAfter, {})
  AU_PROPERTY(TAuTextEvent, OnDownloadedWhatsNew, {})
  AU_PROPERTY(TAuTextEvent, OnDownloadedEULA, {})
  AU_PROPERTY(TAuBeforeFileDownloadEvent, OnBeforeFileDownload, {})
  AU_PROPERTY(TAuAllowEvent, OnBeforePost, {})
  AU_PROPERTY(TAuAllowEvent, OnProcessPostResult, {})
  String Version() const { return u"2.2.1.2"; }
  bool AppNeedsRestart() const { return FAppClose && !FCancelled && FComponentDownloaded; }
  void DoUpdate(bool InitPath = true);
  // DoUpdate on a worker thread (TInetThread). Its dialogs and questions run on the UI thread through
  // Synchronize; ThreadDone (OnThreadUpdateDone, status 960, the restart when needed) runs there when it
  // ends. Refused (with a log line) while a threaded run is going on. Freeing the engine during the run
  // cancels it and waits for it.
  void DoThreadUpdate(bool InitPath = true);
  bool ThreadRunning() const { return FThreaded; }
  // The end of a threaded run, on the UI thread: OnThreadUpdateDone, status 960, then status 961 and
  // DoRestart when the application needs a restart.
  virtual void ThreadDone();
  bool NewVersionAvailable(bool InitPath = true);
  // The what's-new text as a new list (nil for RTF or when there is none); the caller owns it. Without
  // ShowDialog OnDownloadedWhatsNew may edit the list; with it, WhatsNewDialog shows the text.
  TOwned<TStringList> NewWhatsNew(bool ShowDialog);
  // The what's-new and agreement steps of the run: 0 accepted, -1 refused. A plain what's-new text goes
  // to OnDownloadedWhatsNew when assigned; otherwise, and always for RTF, the dialog shows it. The
  // agreement goes to OnDownloadedEULA when assigned (a refusal ends it; so does its consent for RTF);
  // otherwise, and always for plain text, the agreement dialog asks.
  virtual Integer WhatsNewDialog(TStream* Stream);
  virtual Integer EULADialog(TStream* Stream);
  // The texts named by [whatsnew<LanguageID>] and [eula<LanguageID>] "file", downloaded; nil when none
  // is named or the download failed.
  virtual TOwned<TStringList> GetWhatsNew();
  virtual TOwned<TStringList> GetEULA();
  virtual TOwned<TMemoryStream> GetWhatsNewStream();
  virtual TOwned<TMemoryStream> GetEULAStream();
  // True when the control file names a what's-new or agreement text ("whatsnew" or "eula").
  bool NamesText(const String& Section);
  // Download into the temporary folder, load, and delete the file; nil on failure.
  TOwned<TStringList> GetTextFile(const String& AURL);
  TOwned<TMemoryStream> GetStream(const String& AURL);
  // The first five bytes, upper-cased, begin "{\RTF"; the stream is rewound.
  static bool IsRTF(TStream* Stream);
  // The download progress window while one is shown (ShowDownloadProgress).
  TProgressForm* ProgressForm() const { return FProgressForm; }
  virtual Integer HandleActions();
  virtual Integer GetFileUpdates();
  Integer UpdateActions();
  // Hands a new executable found in a cabinet over and ends the application; true when it ended it.
  virtual bool DoRestart();
  // Runs a program with an argument list (no shell) and waits at most ExecTimeOut while messages run;
  // a program still running then is ended. True when it ended with exit code 0.
  bool ExecAndWait(const String& Program, const std::vector<String>& Args, bool ShowWindow,
                   bool ShowAnimation, const String& Caption, const String& Message);
  // This system carries no utility or updater resource: both fail with a status.
  bool ExtractUtility();
  bool ExtractUpdateResource();
  // True when Path lies inside one of the prefix-named folders, the application's folder or one of
  // PrefixFolders.
  bool InsideAllowedFolders(const String& Path);
  // The folders of the caller's own prefixes (those its OnConvertPrefix replaces), allowed as the
  // built-in ones are.
  AU_PROPERTY(std::vector<String>, PrefixFolders, {})
  // Puts back targets whose replacement a killed run left half done, and drops older backups.
  void RecoverReplacements();

 protected:
  // Questions and messages; the tests answer them. The run calls them through Ask and Inform, so that
  // they run on the UI thread.
  virtual bool AskYesNo(const String& Text);
  virtual void ShowInfo(const String& Text);
  bool Ask(const String& Text);
  void Inform(const String& Text);
  // Shows a dialog of the run (what's new, agreement) modally and answers its modal result; tests
  // answer it. Always called on the UI thread.
  virtual Integer RunDialog(TForm* Dialog);
  // Runs Method on the UI thread: at once on it, through Synchronize from the update thread.
  void RunOnUIThread(const std::function<void()>& Method);
  // Starts a program without waiting (runbefore, runafter); false when it could not start.
  virtual bool StartProgram(const String& Program, const std::vector<String>& Args);
  // Runs a program and waits for it; its exit code, or -1 when it did not start or was ended.
  virtual Integer RunProgram(const String& Program, const std::vector<String>& Args, Cardinal TimeOut);
  // Ends the application.
  virtual void CloseApplication();
  // Writes New over Target in one rename, keeping the old file as a backup until the run succeeds; false
  // (with a status and a log line) when the old file stays.
  virtual bool ReplaceKeepingBackup(const String& New, const String& Target);
  // Each step of a replacement: 1 the backup journalled, 2 the old file kept under the backup's name
  // too, 3 the new file in place.
  // Tests stop a run there to kill it.
  virtual void ReplacementStep(Integer /*Step*/, const String& /*Target*/) {}
  // Drops the backups of this run.
  void DropBackups();
  // Starts runbefore or runafter when it lies inside the allowed folders.
  void RunAction(const String& Key, const String& Params);
  // Extracts a cabinet and replaces its files in TargetDir, each as ReplaceKeepingBackup does.
  bool InstallCabinet(const String& Cabinet, const String& TargetDir);
  bool ReplaceFolderFiles(const String& From, const String& TargetDir);
  void RemoveTree(const String& Folder);
  // Shows the what's-new or agreement dialog on the UI thread; 0 accepted, -1 refused.
  Integer ShowTextDialog(bool EULA, TStream* Stream);
  // Sends the status of a refused text and logs it; -1.
  Integer TextRefused(Integer Id, const String& What);

 public:
  // --- status texts and log
  AU_PROPERTY(bool, Logging, false)
  AU_PROPERTY(TAuStatusEvent, OnStatus, {})
  virtual void DoStatus(Integer Id, const String& Argument, Integer StatusCode, Integer ErrCode);
  void AddToLog(const String& Text);
  String LogFileName() const { return FLogFileName; }
  // Sets the name for this engine and for every engine of the program.
  void SetLogFileName(const String& Value);

 protected:
  // Gives the host's window layer a chance to handle pending messages during transfers.
  virtual void ProcessMessages() {}
  // Shows an error text to the user when no status handler is assigned.
  virtual void ShowErrorMessage(const String& Text);
  // The name shown in statuses for a URL: the URL, or its file name with HideURLInLogFile.
  String StatusName(const String& AURL);
  // Replaces Target with the downloaded Temp; sends 972 or 973 and logs on failure.
  bool ReplaceTarget(const String& Temp, const String& Target);
  // Expands or extracts a download when asked to.
  void UncompressDownload(const String& Target, const String& TargetDir, bool IsCabinet);
  // Open the download's source; on failure the statuses are sent and false comes back.
  bool HttpOpen(KxInternetHandle* AConnection, const String& AURL, KxInternetHandle*& Request,
                Int64& Expected);
  bool FtpOpen(KxInternetHandle* AConnection, const String& AURL, KxInternetHandle*& FileHandle,
               Int64& Expected);

  bool FAppClose = false;
  bool FComponentDownloaded = false;
  bool FFTPDirSet = false;
  // Set on the UI thread before the update thread starts and cleared there after it ended.
  std::atomic<bool> FThreaded{false};
  TAutoUpdateUtility* FUtility = nullptr;
  TProgressForm* FProgressForm = nullptr;
  bool FDestroying = false; // UI thread only

 private:
  bool AskLogin(const String& AURL);
  void CloseHandles();
  bool ChecksumDiffers(const String& LocalFile, Integer NewCheckSum);

  TLastURLEntry* FLastURLEntry = nullptr;
  TPostUpdateInfo* FPostUpdateInfo = nullptr;
  TFileList* FFileList = nullptr;
  TMemIniFile* FControl = nullptr;
  String FControlFileName;
  TAuTextDialog* FTextDialogs[2] = {}; // what's new, agreement: made when first shown
  TDateTime FNewVersionDate = 0;
  TDateTime FCurVersionDate = 0;
  String FNewVersionInfo;
  String FCurVersionInfo;
  String FUpdateDescription;
  String FAppName;
  String FAppParam;
  String FAppComps;
  bool FSilentRestart = false;
  String FDateCheckFile;
  bool FSaveUpdate = false;

  KxInternetHandle* FRoot = nullptr;
  KxInternetHandle* FConnection = nullptr;
  bool FDialled = false;
  bool FInProgress = false;
  std::atomic<bool> FCancelled{false}; // Cancel may come from the UI thread during a threaded run

  // The prefixes' folders as a run maps them at its first check and keeps them until it ends (they do
  // not change while it goes on): each as ConvertPrefix gives it, with its native form when that does
  // not depend on the current folder. Used by the thread of the run going on alone (FRunThread, 0 when
  // none).
  struct TMappedFolder {
    String Folder;
    std::string Native;
    bool Rooted = false;
  };
  std::vector<TMappedFolder> FRunFolders;
  bool FRunFoldersMapped = false;
  std::atomic<Cardinal> FRunThread{0};

  String FLogFileName;
};

// ---------------------------------------------------------------------------------------------------
// Free routines
// The text of a status id, empty for an id without one.
String AuStatusText(Integer Id);
// Appends a line to the program-wide log file ("AUPDATE.LOG" unless changed); never raises.
void Log(const String& Text);
// Keeps the log open from the first line written while a hold lives until the last hold ends, for a loop
// that may write a line for each of thousands of files: a line then costs one write instead of an open
// and a close. The held log is in use meanwhile (deleting it or opening it exclusively fails). A log
// removed meanwhile, another log name or root, or a log that cannot be written is found as without a hold.
class TLogHold {
 public:
  TLogHold();
  TLogHold(const TLogHold&) = delete;
  TLogHold& operator=(const TLogHold&) = delete;
  ~TLogHold();
};
// The program-wide log file name.
String AuLogFileName();
// The log file's path as Log resolves it.
String AuLogFilePath();

TVersionPair StringToVersion(const String& Text);
String VersionToString(const TVersionPair& Version);
// The file's version from its version information, (-1, -1) when it has none.
TVersionPair GetFileVersion(const String& FileName);
// Checksums of a whole file; a file that cannot be read gives 0 (CRC) or 0xFFFFFFFF (byte sum).
Cardinal CRC32ChecksumOfFile(const String& FileName);
Cardinal GetCheckSumOfFile(const String& FileName);
// The same, false when the file cannot be read.
bool TryFileChecksum(const String& FileName, bool UseCRC32, Cardinal& Sum);
Cardinal GetSizeOfFile(const String& FileName);
String AddBackslash(const String& S);
// A folder without its trailing separator; a root keeps it and gains a ".".
String RemoveBackslash(const String& S);
String URLToDomain(const String& AURL);
String MakeProxyUrl(const String& AURL, const String& User, const String& APassword);
void FileSetNotReadOnlyOrHidden(const String& FileName);

// Creates a folder with every missing parent.
bool ForceDirectories(const String& Dir);
// Expands an LZ (SZDD) compressed file next to it and returns the expanded file's name. The source is
// deleted only when the expanded file was written whole; otherwise the source's name comes back.
String ExpandFile(const String& FileName);

} // namespace webupdate
