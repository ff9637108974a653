// The process lock: one holder at a time, free again when the holder lets go or ends.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/SysUtils.h"
#include "platform/system/ProcessLock.h"

namespace {

TEST(ProcessLock, OneHolderAtATimeUntilItLetsGoOrEnds) {
  TProcessLock first, second, other;
  EXPECT_EQ(first.TryAcquire(u"board"), plAcquired);
  EXPECT_EQ(second.TryAcquire(u"board"), plHeld);
  EXPECT_FALSE(second.Held());
  EXPECT_EQ(other.TryAcquire(u"another"), plAcquired);
  first.Release();
  EXPECT_EQ(second.TryAcquire(u"board"), plAcquired);

  // A holder in another process that ends without letting go: its end frees the lock.
  second.Release();
  int toParent[2], toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TProcessLock held;
    const char answer = held.TryAcquire(u"board") == plAcquired ? '1' : '0';
    (void)!write(toParent[1], &answer, 1);
    char go;
    (void)!read(toChild[0], &go, 1); // until the parent has tried
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(toParent[0], &answer, 1), 1);
  EXPECT_EQ(answer, '1');
  EXPECT_EQ(first.TryAcquire(u"board"), plHeld);
  ASSERT_EQ(write(toChild[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(first.TryAcquire(u"board"), plAcquired);
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
    close(fd);
}

} // namespace
