// Cabinets made by gcab and LZ files made by mscompress expand to the original bytes and times.
#include <filesystem>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Strings.h"
#include "tests/webupdate/UpdateFixture.h"
#include "webupdate/cabfdi.h"

using namespace webupdate;
using wutest::Shell;
using wutest::UpdateTest;

namespace {

// The repeated phrase gives the compressors something to shorten, so that expanding it does more
// than copy bytes.
const std::string kText = "hello cabinet, hello cabinet, hello cabinet\n";

class Cabinet : public UpdateTest {
 protected:
  // src/a.txt (2021-03-04 05:06:08) and src/sub/b.bin, packed as src/t.cab.
  void MakeCabinet(const std::string& Flags) {
    Write("src/a.txt", kText);
    // With 70000 bytes the file needs three cabinet data blocks, which hold at most 32768 bytes
    // each, so extraction has to carry on across blocks.
    std::string bin(70000, '\0');
    for (std::size_t i = 0; i < bin.size(); ++i)
      bin[i] = static_cast<char>(i * 31 / 7);
    Write("src/sub/b.bin", bin);
    Binary = bin;
    // Both files get the same time. Its seconds are even because a cabinet stores times in steps
    // of two seconds.
    ASSERT_EQ(Shell(Dir + "/src", "TZ=UTC0 touch -d '2021-03-04 05:06:08' a.txt sub/b.bin"), 0);
    // gcab runs inside src so that the stored names are relative. The old cabinet goes first, as a
    // test may call this more than once.
    ASSERT_EQ(Shell(Dir + "/src", "rm -f t.cab && gcab -c " + Flags + " t.cab a.txt sub/b.bin"), 0);
  }
  std::string Binary;
};

TEST_F(Cabinet, ExtractsBytesFoldersAndTimes) {
  // Once with gcab's default and once with -z, which compresses with MSZIP.
  for (const char* flags : {"", "-z"}) {
    SCOPED_TRACE(flags);
    MakeCabinet(flags);
    // Without this the second pass could succeed on files left by the first.
    std::filesystem::remove_all(Dir + "/out");
    EXPECT_EQ(CabExtract(Path("src/t.cab"), Path("out")), 0);
    EXPECT_EQ(Read("out/a.txt"), kText);
    EXPECT_EQ(Read("out/sub/b.bin"), Binary);
    TDateTime age;
    ASSERT_TRUE(FileAge(Path("out/sub/b.bin"), age));
    // The time of src/a.txt serves for sub/b.bin as well, since one touch set both.
    EXPECT_TRUE(SameDateTime(age, FileDateToDateTime(FileAge(Path("src/a.txt")))));
    ASSERT_TRUE(FileAge(Path("out/a.txt"), age));
    EXPECT_EQ(FormatDateTime(u"yyyy-mm-dd hh:nn:ss", age),
              FormatDateTime(u"yyyy-mm-dd hh:nn:ss", FileDateToDateTime(FileAge(Path("src/a.txt")))));
  }
}

TEST_F(Cabinet, EmptyTargetExtractsBelowTheCurrentFolder) {
  MakeCabinet("");
  MakeDir("cwd");
  String before = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(Path("cwd")));
  Integer rc = CabExtract(Path("src/t.cab"), u"");
  // The current folder belongs to the whole process, so it is put back before the checks.
  SetCurrentDir(before);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Read("cwd/sub/b.bin"), Binary);
}

TEST_F(Cabinet, RefusesNamesThatLeaveTheFolder) {
  struct Case {
    const char* Stored; // same length as the name it replaces
  };
  const Case kCases[] = {{"..\\evil.txt"}, {"\\aaevil.txt"}, {"C:aaevil.txt"}, {"d\\..\\..\\e.t"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Stored);
    std::string stored = c.Stored;
    // Builds a harmless name of equal length: "..\evil.txt" has 11 characters, so it gets seven q
    // and ".txt". gcab packs that name and the bytes are then swapped in the finished cabinet.
    // Equal length keeps the offsets in the cabinet valid, and its block checksums do not cover
    // names.
    std::string placeholder(stored.size() - 4, 'q');
    placeholder += ".txt";
    std::filesystem::remove_all(Dir + "/evil");
    Write("evil/src/ok.txt", "fine");
    Write("evil/src/" + placeholder, "bad");
    ASSERT_EQ(Shell(Dir + "/evil/src", "gcab -c ../t.cab ok.txt " + placeholder), 0);
    std::string cab = Read("evil/t.cab");
    std::size_t at = cab.find(placeholder);
    ASSERT_NE(at, std::string::npos);
    cab.replace(at, stored.size(), stored);
    Write("evil/t.cab", cab);
    // The target lies two folders deep, so "..\evil.txt" would land in evil/out, which the next
    // check would find.
    EXPECT_EQ(CabExtract(Path("evil/t.cab"), Path("evil/out/in")), -1);
    // The cabinet also holds the harmless ok.txt, so one bad name has to stop the extraction
    // before the first file is written.
    EXPECT_FALSE(std::filesystem::exists(Dir + "/evil/out")) << "nothing is written";
    EXPECT_FALSE(std::filesystem::exists(Dir + "/evil/evil.txt"));
  }
  // Dots are refused only as a whole path part: "..a" and "a..\b" are ordinary names.
  for (const char16_t* name : {u"a.txt", u"sub\\a.txt", u"sub/x/a.txt", u"..a", u"a..\\b"})
    EXPECT_TRUE(CabNameIsSafe(name)) << StringToUTF8(name);
  for (const char16_t* name : {u"", u"..", u"/a", u"a/../../b", u"\\\\srv\\s\\a"})
    EXPECT_FALSE(CabNameIsSafe(name)) << StringToUTF8(name);
}

TEST_F(Cabinet, WhatIsNoCabinetFails) {
  // Has the right first four bytes, so the signature alone must not be enough.
  Write("plain.cab", "MSCF but not really a cabinet at all");
  EXPECT_EQ(CabExtract(Path("plain.cab"), Path("out")), -1);
  EXPECT_EQ(CabExtract(Path("missing.cab"), Path("out")), -1);
  MakeCabinet("-z");
  std::string cab = Read("src/t.cab");
  // Loses its last 200 bytes, so the headers are still there but the compressed data ends too
  // early.
  Write("cut.cab", cab.substr(0, cab.size() - 200));
  EXPECT_EQ(CabExtract(Path("cut.cab"), Path("cut")), -1);
  EXPECT_FALSE(std::filesystem::exists(Dir + "/out"));
}

TEST_F(UpdateTest, ExpandFileRestoresLzFiles) {
  Write("lz/a.txt", kText);
  // The original is removed so that a.txt can only come back through ExpandFile.
  ASSERT_EQ(Shell(Dir + "/lz", "mscompress a.txt && rm a.txt"), 0);
  // Kept for the damaged case below, because a successful expansion deletes the packed file.
  std::string packed = Read("lz/a.txt_");
  EXPECT_EQ(ExpandFile(Path("lz/a.txt_")), Path("lz/a.txt"));
  EXPECT_EQ(Read("lz/a.txt"), kText);
  EXPECT_FALSE(FileExists(Path("lz/a.txt_")));

  // Damaged: the source stays and what was there before is not touched.
  Write("lz/a.txt", "previous");
  Write("lz/a.txt_", packed.substr(0, packed.size() - 6));
  // Getting its own argument back is how a caller learns that nothing was expanded.
  EXPECT_EQ(ExpandFile(Path("lz/a.txt_")), Path("lz/a.txt_"));
  EXPECT_TRUE(FileExists(Path("lz/a.txt_")));
  EXPECT_EQ(Read("lz/a.txt"), "previous");

  // Not compressed: left as it is.
  Write("lz/plain.bin", kText);
  EXPECT_EQ(ExpandFile(Path("lz/plain.bin")), Path("lz/plain.bin"));
  EXPECT_EQ(Read("lz/plain.bin"), kText);
  for (const std::string& name : {std::string("a.txt"), std::string("a.txt_"), std::string("plain.bin")})
    EXPECT_TRUE(std::filesystem::exists(Dir + "/lz/" + name)) << name;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir + "/lz"), {}), 3)
      << "no temporary file left";
}

TEST_F(UpdateTest, ForceDirectoriesCreatesParents) {
  // A trailing delimiter, an existing folder, mixed slashes and a bare drive all count as success;
  // a plain file in the middle of the path does not.
  EXPECT_TRUE(webupdate::ForceDirectories(Path("f/a/b/")));
  EXPECT_TRUE(DirectoryExists(Path("f/a/b")));
  EXPECT_TRUE(webupdate::ForceDirectories(Path("f/a/b")));
  EXPECT_TRUE(ForceDir(Path("f/c\\d\\")));
  EXPECT_TRUE(DirectoryExists(Path("f/c/d")));
  EXPECT_TRUE(webupdate::ForceDirectories(u"C:"));
  Write("f/file", "x");
  EXPECT_FALSE(webupdate::ForceDirectories(Path("f/file/sub")));
}

} // namespace
