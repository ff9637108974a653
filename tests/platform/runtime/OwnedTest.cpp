#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"

namespace {

// Records its Destroy chain running, so that a leak or a double free shows.
class TWatched : public TObject {
  KX_CLASS(TWatched, TObject)
 public:
  static inline int Alive = 0;
  static inline int Destroyed = 0;
  void Create() { ++Alive; }
  void Destroy() override {
    --Alive;
    ++Destroyed;
    Inherited::Destroy();
  }
};

class OwnedTest : public ::testing::Test {
 protected:
  void SetUp() override { TWatched::Alive = TWatched::Destroyed = 0; }
};

TEST_F(OwnedTest, FreesOnScopeExitAndOnException) {
  { TOwned<TWatched> A = MakeOwned<TWatched>(); }
  EXPECT_EQ(TWatched::Destroyed, 1);
  EXPECT_THROW(
      {
        TOwned<TWatched> B = MakeOwned<TWatched>();
        throw EConvertError(u"bad");
      },
      EConvertError);
  EXPECT_EQ(TWatched::Destroyed, 2);
  EXPECT_EQ(TWatched::Alive, 0);
}

TEST_F(OwnedTest, ReleaseHandsOnAndResetFreesNow) {
  TWatched* Kept = nullptr;
  {
    TOwned<TWatched> A = MakeOwned<TWatched>();
    Kept = A.release();
  }
  EXPECT_EQ(TWatched::Destroyed, 0);
  TOwned<TWatched> B = Owned(Kept);
  B.reset(New<TWatched>());
  EXPECT_EQ(TWatched::Destroyed, 1);
  B.reset();
  EXPECT_EQ(TWatched::Destroyed, 2);
  EXPECT_EQ(TWatched::Alive, 0);
}

TEST(FinallyTest, RunsOnEveryExitAndKeepsTheFirstError) {
  std::string Log;
  {
    auto Done = Finally([&] { Log += "normal;"; });
  }
  try {
    auto Done = Finally([&] { Log += "unwind;"; });
    throw EConvertError(u"first");
  } catch (const EConvertError& E) {
    Log += "caught " + std::string(E.what()) + ";";
  }
  // The action's own error reaches the caller on a normal exit ...
  try {
    auto Done = Finally([] { throw EConvertError(u"cleanup"); });
  } catch (const EConvertError& E) {
    Log += "caught " + std::string(E.what()) + ";";
  }
  // ... and does not replace (or terminate) an error already leaving the scope.
  try {
    auto Done = Finally([] { throw EConvertError(u"cleanup"); });
    throw EConvertError(u"first");
  } catch (const EConvertError& E) {
    Log += "caught " + std::string(E.what()) + ";";
  }
  EXPECT_EQ(Log, "normal;unwind;caught first;caught cleanup;caught first;");
}

TEST(FinallyTest, OnFailureRunsOnlyWhenAnExceptionLeaves) {
  int Undone = 0;
  {
    auto Undo = OnFailure([&] { ++Undone; });
  }
  EXPECT_EQ(Undone, 0);
  EXPECT_THROW(
      {
        auto Undo = OnFailure([&] { ++Undone; });
        throw EConvertError(u"bad");
      },
      EConvertError);
  EXPECT_EQ(Undone, 1);
}

} // namespace
