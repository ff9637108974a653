// The control file: sections and keys, the version, date, size and checksum decisions, prefixes, the
// file list and the last-URL registry entry.
#include <string>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "tests/webupdate/UpdateFixture.h"

using namespace webupdate;
using wutest::UpdateTest;

namespace {

// Goes on searching behind the inserted text, so a replacement that contains the placeholder
// itself cannot loop forever.
std::string Replace(std::string S, const std::string& From, const std::string& To) {
  for (std::size_t at = S.find(From); at != std::string::npos; at = S.find(From, at + To.size()))
    S.replace(at, From.size(), To);
  return S;
}

// The test program's own version and the next build after it.
std::string OwnVersion() {
  return StringToUTF8(VersionToString(GetFileVersion(ExeName())));
}
std::string NextVersion() {
  TVersionPair v = GetFileVersion(ExeName());
  v.Low += 1;
  return StringToUTF8(VersionToString(v));
}

// Lets the engine read its control file from the test's folder through a plain path, so no server
// is needed. Tests describe a control file as text, call Fetch and then question Au.
class ControlFile : public UpdateTest {
 protected:
  void SetUp() override {
    UpdateTest::SetUp();
    Write("abc.dat", "abc"); // CRC variant 1821220161, byte sum 293, size 3
    Au->SetUpdateType(fileUpdate);
    Au->SetURL(Path("ctl.inf"));
  }
  // Writes the control file with the placeholders filled in and fetches it.
  Integer Fetch(const std::string& Control) {
    // Only these placeholders are filled in here; prefixes such as {APP} stay in the text for the
    // engine to expand. {MISSING} names a file that the fixture does not create.
    std::string text = Replace(Control, "{LOCAL}", StringToUTF8(Path("abc.dat")));
    text = Replace(text, "{MISSING}", StringToUTF8(Path("none.dat")));
    text = Replace(text, "{EXE}", StringToUTF8(ExeName()));
    text = Replace(text, "{VNEXT}", NextVersion());
    text = Replace(text, "{V}", OwnVersion());
    Write("ctl.inf", text);
    return Au->GetControlFile();
  }
};

// In the table below, VersionResult 11 goes with a newer version, 10 with a different checksum, 9
// with a different size, 6 with a later date, 8 with unconditional and 7 with no reason to update.
// FetchResult is 0 on success, 4 for an empty control file and 5 for a wrong signature.
struct Case {
  const char* Name;
  const char* Control;
  TAutoUpdateVersionCheck Check;
  // Chooses how newchecksum is compared: with the CRC variant when true, with the byte sum when
  // false.
  bool UseCRC32;
  bool SignatureCheck;
  Integer FetchResult;
  Integer VersionResult;
  Integer FilesLeft; // after GetFileDetails and ProcessFileDetails; -1: not looked at
};

// A later date is found before unconditional, hence 6 and not 8 when both are given. A wrong
// signature fails the fetch, yet the version check still sees the keys and gives 8. In "files
// filtered" a.exe stays because nothing is known against it and d.dat because its checksum
// differs, while b.dat has the same size and c.dat an older date, so 2 are left. A version with a
// part that is no number, such as 9.x, never counts as newer.
const Case kCases[] = {
    {"newer version", "[update]\nnewversion={VNEXT}\nlocalversion={EXE}\n", vcUpdateOnly, false, false, 0, 11,
     -1},
    {"same version", "[update]\nnewversion={V}\nlocalversion={EXE}\n", vcUpdateOnly, false, false, 0, 7, -1},
    {"older version", "[update]\nnewversion=1.0\nlocalversion={EXE}\n", vcUpdateOnly, false, false, 0, 7, -1},
    {"comma version", "[update]\nnewversion=99,1\nlocalversion={EXE}\n", vcUpdateOnly, false, false, 0, 11,
     -1},
    {"bad version", "[update]\nnewversion=9.x\nlocalversion={EXE}\n", vcUpdateOnly, false, false, 0, 7, -1},
    {"upper-case keys", "[UPDATE]\nNEWVERSION={VNEXT}\nLocalVersion={EXE}\n", vcUpdateOnly, false, false, 0,
     11, -1},
    {"missing local, update only", "[update]\nnewversion=2.0\nlocalversion={MISSING}\n", vcUpdateOnly, false,
     false, 0, 7, -1},
    {"missing local, always", "[update]\nnewversion=2.0\nlocalversion={MISSING}\n", vcAlways, false, false, 0,
     11, -1},
    {"crc equal", "[update]\nnewchecksum=1821220161\nlocalversion={LOCAL}\n", vcUpdateOnly, true, false, 0, 7,
     -1},
    {"crc differs", "[update]\nnewchecksum=1\nlocalversion={LOCAL}\n", vcUpdateOnly, true, false, 0, 10, -1},
    {"crc as textbook value differs", "[update]\nnewchecksum=891568578\nlocalversion={LOCAL}\n", vcUpdateOnly,
     true, false, 0, 10, -1},
    {"byte sum equal", "[update]\nnewchecksum=293\nlocalversion={LOCAL}\n", vcUpdateOnly, false, false, 0, 7,
     -1},
    {"byte sum differs", "[update]\nnewchecksum=294\nlocalversion={LOCAL}\n", vcUpdateOnly, false, false, 0,
     10, -1},
    {"size equal", "[update]\nnewsize=3\nlocalversion={LOCAL}\n", vcUpdateOnly, false, false, 0, 7, -1},
    {"size differs", "[update]\nnewsize=4\nlocalversion={LOCAL}\n", vcUpdateOnly, false, false, 0, 9, -1},
    {"newer date", "[update]\ndate=01/01/2099\ntime=10:30\nlocalversion={LOCAL}\n", vcUpdateOnly, false,
     false, 0, 6, -1},
    {"older date", "[update]\ndate=01/01/2000\nlocalversion={LOCAL}\n", vcUpdateOnly, false, false, 0, 7, -1},
    {"bad date falls back to 1980", "[update]\ndate=31/02/20x9\nlocalversion={LOCAL}\n", vcUpdateOnly, false,
     false, 0, 7, -1},
    {"unconditional", "[update]\nunconditional=1\n", vcUpdateOnly, false, false, 0, 8, -1},
    {"unconditional after newer date", "[update]\ndate=01/01/2099\nunconditional=1\nlocalversion={LOCAL}\n",
     vcUpdateOnly, false, false, 0, 6, -1},
    {"empty control file is not fetched", "", vcUpdateOnly, false, false, 4, 7, 0},
    {"no known keys", "; comment\n[other]\nkey=1\n[update]\nnewversion=2.0\n", vcUpdateOnly, false, false, 0,
     7, 0},
    {"signature wrong", "[update]\nsignature=Other\nunconditional=1\n", vcUpdateOnly, false, true, 5, 8, -1},
    {"signature right", "[update]\nsignature=AutoUpdate\n", vcUpdateOnly, false, true, 0, 7, -1},
    {"signature not checked", "[update]\nsignature=Other\n", vcUpdateOnly, false, false, 0, 7, -1},
    {"files filtered",
     "[files]\ncount=4\n"
     "[file1]\nurl=a.exe\n"
     "[file2]\nurl=b.dat\nlocalversion={LOCAL}\nnewsize=3\n"
     "[file3]\nurl=c.dat\nlocalversion={LOCAL}\ndate=01/01/2000\n"
     "[FILE4]\nURL=d.dat\nLOCALVERSION={LOCAL}\nNEWCHECKSUM=1\n",
     vcUpdateOnly, true, false, 0, 7, 2},
    {"files all current",
     "[files]\ncount=2\n[file1]\nurl=b.dat\nlocalversion={LOCAL}\nnewchecksum=293\n"
     "[file2]\nurl=c.dat\nlocalversion={MISSING}\nnewversion=1.0\n",
     vcUpdateOnly, false, false, 0, 7, 0},
};

TEST_F(ControlFile, CasesGiveTheirDecisions) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    // One engine serves all cases, so each case sets all three options again and inherits none
    // from the one before.
    Au->SetVersionCheck(c.Check);
    Au->SetUseCRC32(c.UseCRC32);
    Au->SetSignatureCheck(c.SignatureCheck);
    EXPECT_EQ(Fetch(c.Control), c.FetchResult);
    // Asked even after a failed fetch, because the decision has a defined value there too.
    EXPECT_EQ(Au->DoVersionCheck(), c.VersionResult);
    if (c.FilesLeft >= 0) {
      Au->GetFileDetails();
      // GetFileDetails has to come first, as it fills the list that this call thins out. The
      // result is -1 when no file is left and 0 otherwise.
      EXPECT_EQ(Au->ProcessFileDetails(), c.FilesLeft == 0 ? -1 : 0);
      EXPECT_EQ(Au->FileList()->Count(), c.FilesLeft);
    }
    Au->StopConnection();
  }
}

TEST_F(ControlFile, VersionCheckReportsBothVersions) {
  // The control file holds a backslash and an n here, not a line break; the engine turns the pair
  // into a carriage return in the description.
  ASSERT_EQ(Fetch("[update]\nnewversion={VNEXT}\nlocalversion={EXE}\ndescr=line one\\nline two\n"), 0);
  EXPECT_EQ(Au->DoVersionCheck(), 11);
  EXPECT_EQ(StringToUTF8(Au->CurVersionInfo()), OwnVersion());
  EXPECT_EQ(StringToUTF8(Au->NewVersionInfo()), NextVersion());
  EXPECT_EQ(Au->UpdateDescription(), u"line one\rline two");
  EXPECT_TRUE(Au->Sent(933));
  EXPECT_TRUE(Au->Sent(929));
}

TEST_F(ControlFile, ApplicationSection) {
  ASSERT_EQ(
      Fetch("[application]\nappupdate=1\nappname={app}\\x.exe\nappcomps={APP}\\x.exe\nsilentrestart=1\n"), 0);
  String app = ExtractFileDir(ExeName());
  EXPECT_TRUE(Au->AppClose());
  EXPECT_EQ(Au->AppName(), app + u"\\x.exe");
  EXPECT_EQ(Au->AppComps(), app + u"\\x.exe");
  // A missing appparam gives one space and not an empty text.
  EXPECT_EQ(Au->AppParam(), u" ");
  EXPECT_TRUE(Au->AppSilentRestart());

  // The handler is given the value from the control file with its trailing space already gone, so
  // "/s " and "-x" make "/s-x".
  Au->SetOnSetAppParams([](TObject*, String& Params) { Params += u"-x"; });
  ASSERT_EQ(Fetch("[application]\nappupdate=1\nappparam=/s \n"), 0);
  EXPECT_FALSE(Au->AppClose()) << "no appname, no close";
  EXPECT_EQ(Au->AppParam(), u"/s-x");
}

TEST_F(ControlFile, FileSectionKeysAndDefaults) {
  ASSERT_EQ(
      Fetch("[files]\ncount=4\n"
            "[file1]\nurl=http://h/{XYZ}/a.cab\ntargetdir={APP}\\sub\ncompressed=1\nnewchecksum=-5\n"
            "newsize=7\nlocalversion={MISSING}\nnewversion=1.2\ndescr=Main\ncustomversion=c7\nfilesize=99\n"
            "date=02/03/2024\ntime=04:05\nmandatory=1\npreselect=0\nhidden=1\n"
            "[file2]\nurl=b.dat\nnewchecksum=4294967295\n"
            "[FILE4]\n; a section of comments alone\n"),
      0);
  // The prefix handler sees every path value, those of files without a section too.
  Integer converted = 0;
  Au->SetOnConvertPrefix([&](TObject*, String&) { ++converted; });
  ASSERT_EQ(Au->GetFileDetails(), 4);
  // Four files with three path values each: the URL, the target folder and the local version.
  EXPECT_EQ(converted, 12);
  for (Integer i : {2, 3}) {
    TFileDescription* h = Au->FileList()->Items(i);
    // Joined, the three texts are empty only if each of them is, so one check covers them all.
    EXPECT_EQ(h->URL + h->TargetDir + h->LocalVersion, u"");
    EXPECT_EQ(h->NewCheckSum, -1);
    EXPECT_EQ(h->NewSize + h->FileSize, 0);
    EXPECT_TRUE(h->Preselect);
    EXPECT_FALSE(h->Mandatory || h->Hidden || h->Compressed);
    EXPECT_EQ(h->NewVersion + h->Description + h->NewCustomVer + h->NewDate + h->NewTime, u"");
  }
  Au->SetOnConvertPrefix(nullptr);
  TFileDescription* f = Au->FileList()->Items(0);
  EXPECT_TRUE(f->Compressed);
  // An unknown prefix such as {XYZ} becomes a dot.
  EXPECT_EQ(f->URL, u"http://h/./a.cab");
  // The target folder gets a trailing backslash, so that a file name can be put straight behind
  // it.
  EXPECT_EQ(f->TargetDir, ExtractFileDir(ExeName()) + u"\\sub\\");
  EXPECT_EQ(f->NewCheckSum, -5);
  EXPECT_EQ(f->NewSize, 7);
  EXPECT_EQ(f->LocalVersion, Path("none.dat"));
  EXPECT_EQ(f->NewVersion, u"1.2");
  EXPECT_EQ(f->Description, u"Main");
  EXPECT_EQ(f->NewCustomVer, u"c7");
  EXPECT_EQ(f->FileSize, 99);
  EXPECT_EQ(f->NewDate, u"02/03/2024");
  EXPECT_EQ(f->NewTime, u"04:05");
  EXPECT_TRUE(f->Mandatory);
  EXPECT_FALSE(f->Preselect);
  EXPECT_TRUE(f->Hidden);
  TFileDescription* g = Au->FileList()->Items(1);
  EXPECT_EQ(g->NewCheckSum, -1) << "an unsigned checksum of 0xFFFFFFFF is -1 read as 32 bits";
  EXPECT_EQ(g->TargetDir, u"");
  EXPECT_TRUE(g->Preselect);
  EXPECT_FALSE(g->Mandatory || g->Hidden || g->Compressed);
  // Adds up filesize and not newsize: 99 from the first file, and nothing from the others, which
  // do not give it.
  EXPECT_EQ(Au->FileList()->TotalSize(), 99);
  Au->FileList()->ActiveItem = 1;
  // With the second file active, the 99 bytes of the first count as completed.
  EXPECT_EQ(Au->FileList()->CompletedSize(), 99);

  // Each file's details are reported as it is looked at; a hidden URL shows its file name alone.
  const String details = u"[" + f->LocalVersion + u",nv=1.2,nd=02/03/2024,ns=7,nc=-5]";
  for (const bool hide : {false, true}) {
    // Emptied so that Find can only return a report of this pass.
    Au->Seen.clear();
    Au->SetHideURLInLogFile(hide);
    Au->GetFileDetails();
    Au->ProcessFileDetails();
    const wutest::TStatusSeen* s = Au->Find(971);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Argument, String(hide ? u"a.cab" : u"http://h/./a.cab") + details);
  }
}

TEST_F(ControlFile, FileListHandlerDropsEmptiedLinesButKeepsMandatory) {
  // None of the files has anything to compare, so the version check keeps all four and the handler
  // alone decides which go.
  ASSERT_EQ(Fetch("[files]\ncount=4\n[file1]\ndescr=one\n[file2]\ndescr=two\nmandatory=1\n"
                  "[file3]\ndescr=three\n[file4]\ndescr=four\n"),
            0);
  // Empties lines one, two and four. The second file is mandatory and stays all the same, which
  // leaves "two" and "three".
  Au->SetOnGetFileList([](TObject*, TStrings* List) {
    List->SetStrings(0, u"");
    List->SetStrings(1, u"");
    List->SetStrings(3, u"");
  });
  Au->GetFileDetails();
  EXPECT_EQ(Au->ProcessFileDetails(), 0);
  ASSERT_EQ(Au->FileList()->Count(), 2);
  EXPECT_EQ(Au->FileList()->Items(0)->Description, u"two");
  EXPECT_EQ(Au->FileList()->Items(1)->Description, u"three");
}

TEST_F(ControlFile, CustomValidateAndFileVersionHandlersDecide) {
  ASSERT_EQ(Fetch("[custom]\nvalidatemsg=m\nvalidateparam=p\n[files]\ncount=2\n[file1]\ncustomversion=A\n"
                  "[file2]\ncustomversion=B\n"),
            0);
  String msg, param;
  Au->SetOnCustomValidate([&](TObject*, const String& M, const String& P, bool& Allow) {
    msg = M;
    param = P;
    // Permission starts as refused, so a handler that does nothing does not allow the update.
    EXPECT_FALSE(Allow);
    Allow = true;
  });
  EXPECT_EQ(Au->DoVersionCheck(), 12);
  EXPECT_EQ(msg, u"m");
  EXPECT_EQ(param, u"p");
  // Decides by the custom version alone: A is reported as not new and its file drops out, B is new
  // and stays.
  Au->SetOnFileVersionCheck(
      [](TObject*, const String& New, const String&, bool& IsNew) { IsNew = New == u"B"; });
  Au->GetFileDetails();
  Au->ProcessFileDetails();
  ASSERT_EQ(Au->FileList()->Count(), 1);
  EXPECT_EQ(Au->FileList()->Items(0)->NewCustomVer, u"B");
}

// A local file that cannot be read must not pass for up to date.
TEST_F(ControlFile, UnreadableLocalFileIsNeverEqual) {
  String nv, lf = Path("abc.dat");
  // Opened for exclusive use, so that the checksum functions cannot open the file while it exists
  // and has a size.
  TFileStream* lock = New<TFileStream>(lf, static_cast<Word>(fmOpenRead | fmShareExclusive));
  for (bool crc : {true, false}) {
    Au->SetUseCRC32(crc);
    // The failed CRC reads as 0, the very value asked for here, so comparing the numbers alone
    // would call the file up to date. The -2 below covers a checksum that matches neither failure
    // value.
    EXPECT_TRUE(Au->CheckVersions(nv, lf, 0, 0)) << crc;
    EXPECT_TRUE(Au->CheckVersions(nv, lf, -2, 0)) << crc;
  }
  // The lock has to go before the file can be read for the equal case and overwritten for the
  // empty one.
  lock->Free();
  Au->SetUseCRC32(true);
  EXPECT_FALSE(Au->CheckVersions(nv, lf, 1821220161, 0));
  // An empty file's checksum is 0 and equals a new checksum of 0.
  Write("abc.dat", "");
  EXPECT_FALSE(Au->CheckVersions(nv, lf, 0, 0));
}

TEST(Checksums, OfThreeBytes) {
  std::string dir = kxtest::MakeTempDir("checksums");
  kxtest::WriteFileBytes(dir + "/abc", "abc");
  String f = U8(dir + "/abc");
  EXPECT_EQ(CRC32ChecksumOfFile(f), 0x6C8D9D41u);
  // The bytes are 97, 98 and 99, which make 294; added to 0xFFFFFFFF in 32 bits they give 293. A
  // missing file gives 0xFFFFFFFF itself.
  EXPECT_EQ(GetCheckSumOfFile(f), 293u);
  EXPECT_EQ(GetSizeOfFile(f), 3u);
  // An empty file also has the checksum 0, so this value alone does not tell a failure from an
  // empty file.
  EXPECT_EQ(CRC32ChecksumOfFile(U8(dir + "/none")), 0u);
  EXPECT_EQ(GetCheckSumOfFile(U8(dir + "/none")), 0xFFFFFFFFu);
  // Larger than one block, so that the blocks are chained.
  std::string big(10000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<char>(i * 7);
  kxtest::WriteFileBytes(dir + "/big", big);
  // Works the checksum out a second time, bit by bit and without blocks, to have an independent
  // value for the large file.
  Cardinal v = 0xFFFFFFFFu;
  for (unsigned char b : big) {
    Cardinal step = 0;
    Cardinal c = (v ^ b) & 0xFF;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    step = c ^ (v >> 8);
    // Here the variant leaves the textbook: each step is added to the running value, where
    // ordinary CRC-32 replaces it. That is why "abc" gives 1821220161 and not 891568578.
    v += step;
  }
  EXPECT_EQ(CRC32ChecksumOfFile(U8(dir + "/big")), ~v);
}

TEST(Versions, TextAndPairs) {
  struct VCase {
    const char16_t* Text;
    Integer High, Low;
    const char16_t* Back;
  };
  const VCase kVersions[] = {
      {u"3", 3 << 16, 0, u"3.0.0.0"},
      {u"2,1", (2 << 16) | 1, 0, u"2.1.0.0"},
      {u"1.2.3", (1 << 16) | 2, 3 << 16, u"1.2.3.0"},
      {u"1.2.3.4", (1 << 16) | 2, (3 << 16) | 4, u"1.2.3.4"},
      {u"1.2.3.4.5", (1 << 16) | 2, -1, u"1.2.65535.65535"},
      {u"1.x.3.4", -1, (3 << 16) | 4, u"65535.65535.3.4"},
      {u"", -1, 0, u"65535.65535.0.0"},
  };
  for (const VCase& c : kVersions) {
    TVersionPair v = StringToVersion(c.Text);
    EXPECT_EQ(v.High, c.High) << StringToUTF8(c.Text);
    EXPECT_EQ(v.Low, c.Low) << StringToUTF8(c.Text);
    EXPECT_EQ(VersionToString(v), c.Back);
  }
  EXPECT_EQ(VersionToString(TVersionPair{}), u"65535.65535.65535.65535");
  EXPECT_EQ(GetFileVersion(ExeName()), StringToVersion(ProgramVersion()));
  // A file without a version gives a pair that is not valid instead of an exception.
  EXPECT_FALSE(GetFileVersion(u"/nonexistent/file").Valid());
}

TEST_F(ControlFile, PrefixesAndBackslashes) {
  String app = ExtractFileDir(ExeName());
  EXPECT_EQ(Au->ExpandPath(u"{APP}\\x.exe"), app + u"\\x.exe");
  EXPECT_EQ(Au->ExpandPath(u"{app}\\x.exe"), app + u"\\x.exe");
  EXPECT_EQ(Au->ExpandPath(u"{XYZ}\\a.exe"), u".\\a.exe");
  // The temporary folder comes without a trailing delimiter and none is added, so the control file
  // has to write its own.
  EXPECT_EQ(Au->ExpandPath(u"{TMP}a"), ExcludeTrailingPathDelimiter(U8(Temp)) + u"a");
  EXPECT_EQ(Au->ExpandPath(u"{{APP}x"), u".x") << "a second '{' belongs to the name";
  EXPECT_EQ(Au->ExpandPath(u"no {prefix"), u"no {prefix");
  for (const char16_t* p : {u"WIN", u"SYS", u"DOC", u"PF", u"LAD", u"APPDATA"})
    EXPECT_TRUE(DirectoryExists(Au->ConvertPrefix(p))) << StringToUTF8(p);
  // The handler runs before the prefixes are expanded, so it may itself return text with a prefix
  // in it: %ME% becomes {APP}, and that becomes the folder.
  Au->SetOnConvertPrefix([](TObject*, String& Path) { Path = StringReplace(Path, u"%ME%", u"{APP}", {}); });
  EXPECT_EQ(Au->ExpandPath(u"%ME%\\y"), app + u"\\y");

  EXPECT_EQ(RemoveBackslash(u"C:\\Data\\"), u"C:\\Data");
  EXPECT_EQ(RemoveBackslash(u"C:\\Data"), u"C:\\Data");
  // A root cannot lose its backslash without changing its meaning, so a dot is added behind it
  // instead. A bare share counts as a root too, and an empty path becomes the current folder.
  EXPECT_EQ(RemoveBackslash(u"C:\\"), u"C:\\.");
  EXPECT_EQ(RemoveBackslash(u"\\\\srv\\share"), u"\\\\srv\\share\\.");
  EXPECT_EQ(RemoveBackslash(u""), u".");
  EXPECT_EQ(RemoveBackslash(u"/opt/app/"), u"/opt/app");
  EXPECT_EQ(AddBackslash(u"C:\\x"), u"C:\\x\\");
  // An empty path stays empty, as a lone backslash would point to the root of the drive.
  EXPECT_EQ(AddBackslash(u""), u"");
}

TEST_F(ControlFile, DatesUseTheirOwnFormats) {
  struct DCase {
    const char16_t* Format;
    Char Sep;
    const char16_t* Date;
    const char16_t* Time;
    TDateTime Expected;
  };
  // An impossible or empty date falls back to 1 January 1980, and a valid time still counts on top
  // of it. An impossible time such as 99:99 is dropped and the date kept.
  const DCase kDates[] = {
      {u"dd/mm/yyyy", u'/', u"02/03/2024", u"", EncodeDate(2024, 3, 2)},
      {u"dd/mm/yyyy", u'/', u"02/03/2024", u"13:45", EncodeDateTime(2024, 3, 2, 13, 45, 0, 0)},
      {u"dd/mm/yyyy", u'/', u"02/03/2024", u"99:99", EncodeDate(2024, 3, 2)},
      {u"dd/mm/yyyy", u'/', u"31/02/2024", u"", EncodeDate(1980, 1, 1)},
      {u"yyyy-mm-dd", u'-', u"2024-03-02", u"", EncodeDate(2024, 3, 2)},
      {u"mm.dd.yyyy", u'.', u"03.02.2024", u"", EncodeDate(2024, 3, 2)},
      {u"dd/mm/yyyy", u'/', u"", u"10:00", EncodeDateTime(1980, 1, 1, 10, 0, 0, 0)},
  };
  String before = FormatSettings.ShortDateFormat;
  for (const DCase& c : kDates) {
    Au->SetDateFormat(c.Format);
    Au->SetDateSeparator(c.Sep);
    EXPECT_TRUE(SameDateTime(Au->ControlValueToDate(c.Date, c.Time), c.Expected)) << StringToUTF8(c.Date);
  }
  EXPECT_EQ(FormatSettings.ShortDateFormat, before) << "the process-wide format stays untouched";
}

TEST_F(ControlFile, LastURLEntryKeepsURLAndDate) {
  TLastURLEntry* e = Au->LastURLEntry();
  e->Key = u"Software\\Kavrin Test";
  e->Section = u"Update";
  e->RegRoot = lurLOCALUSER;
  // Without Save the call leaves no trace, so the read below gives an empty text.
  Au->URLPut(u"http://ignored/");
  EXPECT_EQ(Au->URLGet(), u"") << "nothing is kept without Save";
  e->Save = true;
  Au->URLPut(Path("ctl.inf"));
  Au->SetURL(u"http://never.used/ctl.inf");
  // A remembered URL goes before the one set on the engine.
  EXPECT_EQ(Au->GetControlFileURL(), Path("ctl.inf"));
  ASSERT_EQ(Fetch("[update]\ndate=01/01/2040\ntime=08:00\n"), 0) << "fetched from the remembered URL";

  TDateTime stamp = EncodeDateTime(2031, 12, 24, 18, 30, 15, 0);
  Au->UpdateDatePut(stamp);
  EXPECT_TRUE(SameDateTime(Au->UpdateDateGet(), stamp));
  EXPECT_TRUE(Au->SaveUpdate());
  // The control file names no local file, so its date is compared with the saved one.
  EXPECT_EQ(Au->DoVersionCheck(), 6) << "2040 is after 2031";
  Au->UpdateDatePut(EncodeDate(2041, 1, 1));
  // The saved date is now 2041, later than the 2040 of the control file, so there is nothing to
  // update.
  EXPECT_EQ(Au->DoVersionCheck(), 7);
}

} // namespace
