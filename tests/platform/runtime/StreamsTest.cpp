/*
 * Exercises the memory, string, byte and file streams through the interface they share: position,
 * size, reading, writing and seeking. The file tests go on to failures while opening, to Windows
 * paths mapped under the root, and to share modes. Those modes are tried between two streams in
 * one process and then against a forked child, because a hold on a file has to work in both
 * settings. Many checks depend on a stream being closed first, which happens when its owner goes
 * out of scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/Owned.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"

namespace {

// Reads from the current position to the end and leaves the stream there, so callers rewind first
// if they want the whole content.
std::string ReadAll(TStream* S) {
  std::string Result(static_cast<std::size_t>(S->Size() - S->Position()), '\0');
  S->ReadBuffer(Result.data(), static_cast<Integer>(Result.size()));
  return Result;
}

TEST(StreamsMemory, ReadsWritesSeeksAndResizes) {
  auto M = MakeOwned<TMemoryStream>();
  M->WriteBuffer("hello", 5);
  EXPECT_EQ(M->Position(), 5);
  EXPECT_EQ(M->Seek(-2, soCurrent), 3);
  M->WriteBuffer("p!", 2);
  EXPECT_EQ(M->Seek(2, soFromEnd), 7); // past the end: a write there fills the gap with zeros
  M->WriteBuffer("x", 1);
  M->SetPosition(0);
  EXPECT_EQ(ReadAll(M.get()), std::string("help!\0\0x", 8));
  char C;
  // At the end Read reports 0 bytes, while ReadBuffer treats anything short of the full count as
  // an error.
  EXPECT_EQ(M->Read(&C, 1), 0);
  EXPECT_THROW(M->ReadBuffer(&C, 1), EReadError);

  // Shrinking from 8 to 3 bytes pulls the position back from 8 to 3.
  M->SetSize(3);
  EXPECT_EQ(M->Position(), 3);
  // The bytes gained by growing must read as zeros; the "p!" that stood there before must not come
  // back.
  M->SetSize(5);
  M->SetPosition(0);
  EXPECT_EQ(ReadAll(M.get()), std::string("hel\0\0", 5));
  EXPECT_EQ(std::string(static_cast<const char*>(M->Memory()), 3), "hel");
  M->Clear();
  EXPECT_EQ(M->Size(), 0);
  EXPECT_EQ(M->Position(), 0);
}

TEST(StreamsMemory, CopyFromAndFiles) {
  auto Src = MakeOwned<TStringStream>(u"abcdef");
  Src->SetPosition(4);
  auto Dst = MakeOwned<TMemoryStream>();
  // A count of 0 rewinds the source first: it stands at 4, yet all 6 bytes are copied, not the
  // last 2.
  EXPECT_EQ(Dst->CopyFrom(Src.get(), 0), 6); // 0: the whole source
  Src->SetPosition(1);
  EXPECT_EQ(Dst->CopyFrom(Src.get(), 2), 2);
  // The source stands at 3 with 3 bytes left, so asking for 10 raises. Nothing of the failed copy
  // may stay in Dst, as the file below holds just 6 + 2 bytes.
  EXPECT_THROW(Dst->CopyFrom(Src.get(), 10), EReadError);

  const String Name = UTF8ToString(kxtest::MakeTempDir("streams-mem") + "/m.bin");
  Dst->SaveToFile(Name);
  auto Back = MakeOwned<TMemoryStream>();
  Back->LoadFromFile(Name);
  EXPECT_EQ(ReadAll(Back.get()), "abcdefbc");
}

TEST(StreamsString, DataStringInTheChosenEncoding) {
  auto Ansi = MakeOwned<TStringStream>(u"\u00FC");
  // The same letter takes one byte in the default encoding and two in UTF-8.
  EXPECT_EQ(Ansi->Size(), 1);
  EXPECT_EQ(Ansi->Encoding(), TEncoding::Default());
  auto Utf8 = MakeOwned<TStringStream>(u"\u00FC", TEncoding::UTF8());
  EXPECT_EQ(Utf8->Size(), 2);
  Utf8->Seek(0, soEnd);
  Utf8->WriteString(u"+x");
  EXPECT_EQ(Utf8->DataString(), u"\u00FC+x");
  // Positions count bytes: 2 is just past the two-byte letter, and the read of 10 is cut to what
  // is left.
  Utf8->SetPosition(2);
  EXPECT_EQ(Utf8->ReadString(10), u"+x");
  auto Bytes = MakeOwned<TBytesStream>(TBytes{1, 2, 3});
  Bytes->Seek(0, soEnd);
  Bytes->WriteBuffer("\4", 1);
  EXPECT_EQ(Bytes->Bytes(), (TBytes{1, 2, 3, 4}));
}

// Gives each test a new folder with a four-byte file, named both as a plain path in Dir and as a
// runtime string in Name.
class StreamsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = kxtest::MakeTempDir("streams-file");
    Name = UTF8ToString(Dir + "/f.txt");
    kxtest::WriteFileBytes(Dir + "/f.txt", "data");
  }
  std::string Dir;
  String Name;
};

TEST_F(StreamsFile, OpensReadsWritesAndReportsFailures) {
  {
    auto F = MakeOwned<TFileStream>(Name, fmOpenReadWrite);
    EXPECT_EQ(F->Size(), 4);
    F->Seek(0, soEnd);
    F->WriteBuffer("+", 1);
    // The position was 5 after the append and has to follow the new end. The next block then finds
    // "da" on disk.
    F->SetSize(2);
    EXPECT_EQ(F->Position(), 2);
  }
  {
    auto F = MakeOwned<TFileStream>(Name, fmOpenRead);
    EXPECT_EQ(ReadAll(F.get()), "da");
    EXPECT_THROW(F->WriteBuffer("x", 1), EWriteError);
  }
  {
    // Creating over an existing file empties it.
    auto F = MakeOwned<TFileStream>(Name, fmCreate);
    EXPECT_EQ(F->Size(), 0);
    EXPECT_EQ(F->FileName(), Name);
  }
  try {
    MakeOwned<TFileStream>(UTF8ToString(Dir + "/none.txt"), fmOpenRead);
    ADD_FAILURE() << "opened a missing file";
  } catch (EFOpenError& E) {
    EXPECT_EQ(E.Message(),
              u"Cannot open file \"" + UTF8ToString(Dir) + u"/none.txt\". No such file or directory");
  }
  EXPECT_THROW(MakeOwned<TFileStream>(UTF8ToString(Dir + "/no/dir.txt"), fmCreate), EFCreateError);
  // On POSIX systems a folder can be opened for reading, so the stream has to refuse it itself.
  EXPECT_THROW(MakeOwned<TFileStream>(UTF8ToString(Dir), fmOpenRead), EFOpenError);
}

TEST_F(StreamsFile, WindowsPathsLandUnderTheRoot) {
  const String WinName = u"C:\\Kavrin\\Streams\\w.txt";
  std::filesystem::create_directories(std::filesystem::path(NativePath(WinName)).parent_path());
  // The unnamed stream is closed at the end of this statement, before the file is read back.
  MakeOwned<TFileStream>(WinName, fmCreate)->WriteBuffer("w", 1);
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(WinName)), "w");
}

TEST_F(StreamsFile, ShareModesBetweenTwoStreams) {
  struct Case {
    Word First, Second;
    bool SecondOpens;
  };
  // Both sides count: a second stream that wants exclusive use is refused even when the first one
  // denies nothing. A mode without a share flag, fmCreate included, is exclusive too, which is why
  // the last row fails.
  const Case kCases[] = {
      {fmOpenRead | fmShareDenyNone, fmOpenReadWrite | fmShareDenyNone, true},
      {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyWrite, true},
      {fmOpenRead | fmShareDenyNone, fmOpenRead | fmShareExclusive, false},
      {fmOpenRead | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
      {fmOpenRead | fmShareDenyRead, fmOpenReadWrite, false}, // fmShareCompat is exclusive
      {fmOpenReadWrite, fmOpenRead | fmShareDenyNone, false},
      {fmCreate, fmOpenRead | fmShareDenyNone, false},
      {fmCreate | fmShareDenyNone, fmOpenRead | fmShareDenyWrite, true},
      {fmOpenRead | fmShareDenyNone, fmCreate, false},
  };
  for (const Case& C : kCases) {
    auto First = MakeOwned<TFileStream>(Name, C.First);
    bool Opened = true;
    try {
      MakeOwned<TFileStream>(Name, C.Second);
    } catch (EFileStreamError& E) {
      Opened = false;
      EXPECT_NE(E.Message().find(u"being used by another process"), String::npos);
    }
    EXPECT_EQ(Opened, C.SecondOpens) << std::hex << C.First << " then " << C.Second;
  }
}

TEST_F(StreamsFile, CreateDoesNotEmptyAFileHeldByAnother) {
  auto Holder = MakeOwned<TFileStream>(Name, static_cast<Word>(fmOpenReadWrite | fmShareExclusive));
  // The share check has to come before the file is emptied, otherwise the refused create would
  // already have destroyed the holder's data.
  EXPECT_THROW(MakeOwned<TFileStream>(Name, fmCreate), EFCreateError);
  EXPECT_EQ(kxtest::ReadFileBytes(Dir + "/f.txt"), "data");
}

// Runs Body in a child process that opens the file with ChildMode and holds it until told to finish.
// Returns after the child has either opened the file (true) or failed to (false).
class ChildHolder {
 public:
  // One pipe carries the child's result to the parent, the other the parent's signal to stop. The
  // parent blocks in read until the child has tried to open the file, so no test needs to wait for
  // a guessed time.
  ChildHolder(const String& Name, Word ChildMode) {
    if (pipe(FReady) != 0 || pipe(FFinish) != 0) throw std::runtime_error("pipe");
    FPid = fork();
    if (FPid == 0) {
      char Result = '1';
      TFileStream* F = nullptr;
      try {
        F = New<TFileStream>(Name, ChildMode);
      } catch (EFileStreamError&) {
        Result = '0';
      }
      (void)!write(FReady[1], &Result, 1);
      char Done;
      (void)!read(FFinish[0], &Done, 1);
      if (F) F->Free();
      // Leaves without running the destructors and gtest code that the child copied from its
      // parent.
      _exit(0);
    }
    char Result = '0';
    EXPECT_EQ(read(FReady[0], &Result, 1), 1);
    Opened = Result == '1';
  }
  ~ChildHolder() { Finish(); }
  // Waiting for the child to exit makes sure its hold on the file is gone on return. FPid is then
  // set to -1, so the destructor does nothing after an explicit call.
  void Finish() {
    if (FPid <= 0) return;
    (void)!write(FFinish[1], "x", 1);
    int Status = 0;
    waitpid(FPid, &Status, 0);
    FPid = -1;
    for (int Fd : {FReady[0], FReady[1], FFinish[0], FFinish[1]})
      close(Fd);
  }
  bool Opened = false;

 private:
  pid_t FPid = -1;
  int FReady[2] = {-1, -1}, FFinish[2] = {-1, -1};
};

TEST_F(StreamsFile, ExclusiveOpensHoldAcrossProcesses) {
  {
    ChildHolder Child(Name, fmOpenRead | fmShareExclusive);
    ASSERT_TRUE(Child.Opened);
    EXPECT_THROW(MakeOwned<TFileStream>(Name, static_cast<Word>(fmOpenRead | fmShareDenyNone)), EFOpenError);
    Child.Finish();
    EXPECT_NO_THROW(MakeOwned<TFileStream>(Name, static_cast<Word>(fmOpenRead | fmShareExclusive)));
  }
  {
    ChildHolder Child(Name, fmOpenRead | fmShareDenyNone);
    ASSERT_TRUE(Child.Opened);
    // Even a child that denies nothing blocks an exclusive open, because it still has the file in
    // use.
    EXPECT_THROW(MakeOwned<TFileStream>(Name, static_cast<Word>(fmOpenReadWrite | fmShareExclusive)),
                 EFOpenError);
  }
  auto Parent = MakeOwned<TFileStream>(Name, static_cast<Word>(fmOpenReadWrite | fmShareExclusive));
  // The fork copies Parent into the child, but that must not let the child open the file a second
  // time.
  EXPECT_FALSE(ChildHolder(Name, fmOpenRead | fmShareDenyNone).Opened);
  EXPECT_FALSE(ChildHolder(Name, fmOpenRead | fmShareExclusive).Opened);
}

} // namespace
