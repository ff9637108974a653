// The update engine's component, its file list, and the folder and LZ expansion routines.
#include "webupdate/AutoUpdate.h"

#include "platform/cabinet/Cabinet.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"
#include "webupdate/AuDialogs.h"

namespace webupdate {

// ---------------------------------------------------------------------------------------------------
// Persistent parts

void TLastURLEntry::Assign(TPersistent* Source) {
  // dynamic_cast gives null for a null Source as well as for another class, and both then go to
  // Inherited::Assign. The copy runs field by field, so a field added to the class has to be added
  // here too.
  if (auto* s = dynamic_cast<TLastURLEntry*>(Source)) {
    Save = s->Save;
    Key = s->Key;
    Section = s->Section;
    RegRoot = s->RegRoot;
    return;
  }
  Inherited::Assign(Source);
}

void TPostUpdateInfo::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TPostUpdateInfo*>(Source)) {
    Server = s->Server;
    Action = s->Action;
    Data = s->Data;
    Enabled = s->Enabled;
    PostResult = s->PostResult;
    return;
  }
  Inherited::Assign(Source);
}

void TFileDescription::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TFileDescription*>(Source)) {
    // All sixteen fields are copied, the Selected flag included, so the copy stands for the same
    // file in the same state.
    Compressed = s->Compressed;
    NewCheckSum = s->NewCheckSum;
    NewSize = s->NewSize;
    URL = s->URL;
    TargetDir = s->TargetDir;
    LocalVersion = s->LocalVersion;
    NewVersion = s->NewVersion;
    Description = s->Description;
    NewCustomVer = s->NewCustomVer;
    FileSize = s->FileSize;
    NewDate = s->NewDate;
    NewTime = s->NewTime;
    Mandatory = s->Mandatory;
    Preselect = s->Preselect;
    Hidden = s->Hidden;
    Selected = s->Selected;
    return;
  }
  Inherited::Assign(Source);
}

// ---------------------------------------------------------------------------------------------------
// File list

void TFileList::Destroy() {
  // The vector holds plain pointers and would not free the items itself, so they go before the
  // inherited part does.
  Clear();
  Inherited::Destroy();
}

TFileDescription* TFileList::Add() {
  return Insert(Count());
}

TFileDescription* TFileList::Insert(Integer Index) {
  // Index may equal Count, which appends; Add relies on that. Items is stricter and refuses Count.
  if (Index < 0 || Index > Count()) throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  TFileDescription* item = New<TFileDescription>();
  FItems.insert(FItems.begin() + Index, item);
  return item;
}

void TFileList::Delete(Integer Index) {
  // Items checks the range, so a bad index raises before the list is touched. The entry leaves the
  // list before the object is freed, and later items move down by one.
  TFileDescription* item = Items(Index);
  FItems.erase(FItems.begin() + Index);
  item->Free();
}

void TFileList::Clear() {
  // The swap empties the list before the first item is freed, so the list never shows a freed
  // item.
  std::vector<TFileDescription*> items;
  items.swap(FItems);
  for (TFileDescription* item : items)
    item->Free();
}

TFileDescription* TFileList::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  return FItems[static_cast<std::size_t>(Index)];
}

Int64 TFileList::TotalSize() const {
  // The sum is 64 bits wide because FileSize has only 32: two files of 1,500,000,000 bytes already
  // exceed an Integer.
  Int64 sum = 0;
  for (const TFileDescription* item : FItems)
    sum += item->FileSize;
  return sum;
}

Int64 TFileList::CompletedSize() const {
  Int64 sum = 0;
  // The active file itself is not counted. With sizes 10, 20 and 30 and ActiveItem 2 the sum is
  // 30; an ActiveItem past the end gives the same as TotalSize.
  for (Integer i = 0; i < ActiveItem && i < Count(); ++i)
    sum += FItems[static_cast<std::size_t>(i)]->FileSize;
  return sum;
}

// ---------------------------------------------------------------------------------------------------
// Component

void TAutoUpdate::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // These three parts live until Destroy, so the other methods use them without a null test.
  // FControl is different: it stays null until GetControlFile has fetched a file.
  FLastURLEntry = New<TLastURLEntry>();
  FPostUpdateInfo = New<TPostUpdateInfo>();
  FFileList = New<TFileList>();
  FLogFileName = AuLogFileName();
}

void TAutoUpdate::Destroy() {
  CloseHandles();
  // The loop takes each pointer by reference so that the member itself is cleared. A dialog that
  // was never shown is still null, which FreeAndNil accepts. FUtility is not freed, as it comes in
  // through SetUtility.
  for (TAuTextDialog*& dialog : FTextDialogs)
    FreeAndNil(dialog);
  FreeAndNil(FControl);
  FreeAndNil(FFileList);
  FreeAndNil(FPostUpdateInfo);
  FreeAndNil(FLastURLEntry);
  Inherited::Destroy();
}

// ---------------------------------------------------------------------------------------------------
// Folders and LZ expansion

bool ForceDirectories(const String& Dir) {
  String dir = Dir;
  // With the separator left on, ExtractFileDir would return the same folder instead of its parent.
  if (!dir.empty() && (dir.back() == u'\\' || dir.back() == u'/')) dir.pop_back();
  // An empty name or a bare drive such as "C:" counts as present, which also ends the recursion.
  if (dir.size() <= 2 || DirectoryExists(dir)) return true;
  String parent = ExtractFileDir(dir);
  if (parent == dir) return true;
  // Parents come first: for "C:\a\b" the call for "C:\a" creates that folder before "b" is made in
  // it.
  if (!ForceDirectories(parent)) return false;
  // CreateDir also fails when someone else made the folder since the test above; the second look
  // counts that as success.
  return CreateDir(dir) || DirectoryExists(dir);
}

namespace {

// The name the compression header gives: a trailing '_' stands for the missing last character, or,
// when the header keeps none, was appended to the name.
String ExpandedName(const String& FileName, char MissingChar) {
  // A name without the '_' comes back unchanged. ExpandFile then finds source and target equal and
  // leaves the file alone.
  if (FileName.empty() || FileName.back() != u'_') return FileName;
  String name = FileName;
  // With no character kept, "README_" becomes "README"; with 'E' kept, "SETUP.EX_" becomes
  // "SETUP.EXE".
  if (MissingChar == 0) {
    name.pop_back();
    return name;
  }
  Char c = AnsiToString(std::string(1, MissingChar))[0];
  // A character that would make the name a folder or a drive gives no name.
  if (c < u' ' || c == u'\\' || c == u'/' || c == u':') return FileName;
  name.back() = c;
  return name;
}

} // namespace

String ExpandFile(const String& FileName) {
  TKxLzHeader header;
  if (!KxLzReadHeader(FileName, header)) return FileName; // not LZ-compressed
  String expanded = ExpandedName(FileName, header.MissingChar);
  // Expanding a file onto itself would destroy it.
  String temp;
  // The temporary file is made in the target's own folder, so the later rename stays on one
  // volume. Passing 0 makes GetTempFileName create the file at once, which is why the failure path
  // below deletes it.
  if (ExpandFileName(expanded) == ExpandFileName(FileName) ||
      GetTempFileName(ExtractFilePath(ExpandFileName(expanded)), u"AUPD", 0, temp) == 0)
    return FileName;
  // The length from the header is compared too, so an expansion that ends early is not taken as
  // whole.
  bool whole = KxLzExpand(FileName, temp) && FileSize(temp) == header.Length;
  if (whole && FileExists(expanded)) {
    // A read-only file cannot be deleted on Windows, so the attributes are cleared first. The old
    // target goes only after the new content is complete, and a failed delete drops the new
    // content instead.
    FileSetNotReadOnlyOrHidden(expanded);
    whole = DeleteFile(expanded);
  }
  // The source goes only once the expanded file is complete in its place.
  if (!whole || !RenameFile(temp, expanded)) {
    DeleteFile(temp);
    return FileName;
  }
  // The result is not looked at: a source that cannot be deleted stays behind, while the expanded
  // file is still valid.
  DeleteFile(FileName);
  return expanded;
}

} // namespace webupdate
