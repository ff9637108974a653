/*
 * Registers two byte blocks and reads them back as streams, found by type and name without regard
 * to case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SysUtils.h"

namespace {

const char kGreeting[] = "hello resource";
// Runs while globals are initialised, ahead of the tests. The - 1 leaves out the closing null, so
// Greeting has 14 bytes.
[[maybe_unused]] const bool kRegistered =
    RegisterResource("KXTESTDATA", "Greeting", kGreeting, sizeof kGreeting - 1) &&
    RegisterResource("RCDATA", "Empty", kGreeting, 0);

using StreamPtr = TOwned<TResourceStream>;

TEST(ResourcesStream, ReadsARegisteredResourceByTypeAndName) {
  StreamPtr S = MakeOwned<TResourceStream>(HInstance, u"greeting", u"KxTestData");
  EXPECT_EQ(S->Size(), 14);
  std::string Text(5, '\0');
  S->Seek(6, soBeginning);
  S->ReadBuffer(Text.data(), 5);
  EXPECT_EQ(Text, "resou");
  // Resource streams refuse writes.
  EXPECT_THROW(S->WriteBuffer("x", 1), EStreamError);

  StreamPtr E = MakeOwned<TResourceStream>(HInstance, u"EMPTY", RT_RCDATA);
  EXPECT_EQ(E->Size(), 0);
  // The name exists, but under another type, so both must match.
  EXPECT_EQ(FindResourceBlock(HInstance, u"Greeting", u"RCDATA"), nullptr);
}

TEST(ResourcesStream, MissingResourceRaises) {
  try {
    New<TResourceStream>(HInstance, u"Nope", u"KXTESTDATA");
    ADD_FAILURE() << "found a resource that does not exist";
  } catch (EResNotFound& E) {
    EXPECT_EQ(E.Message(), u"Resource Nope not found");
  }
}

} // namespace
