// Message maps: the handler found for a class and a message is the nearest one on the class chain, and
// stays so when a map is registered after the first look-ups, on this thread or another.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/forms/Messages.h"
#include "platform/runtime/Object.h"

namespace {

class TMapBase : public TObject {
  KX_CLASS(TMapBase, TObject)
};
class TMapMiddle : public TMapBase {
  KX_CLASS(TMapMiddle, TMapBase)
};
class TMapLeaf : public TMapMiddle {
  KX_CLASS(TMapLeaf, TMapMiddle)
};

constexpr UINT kFirst = WM_USER + 0x7101;
constexpr UINT kSecond = WM_USER + 0x7102;

void BaseFirst(TObject*, TMessage&) {}
void LeafFirst(TObject*, TMessage&) {}
void MiddleSecond(TObject*, TMessage&) {}

TEST(MessageMaps, NearestHandlerFollowsMapsRegisteredLater) {
  RegisterMessageMap(TMapBase::StaticClass(), {{kFirst, BaseFirst}});
  // Looked up before the other maps exist: the base's handler, and none for the second message.
  EXPECT_EQ(FindMessageHandler(TMapLeaf::StaticClass(), kFirst), &BaseFirst);
  EXPECT_EQ(FindMessageHandler(TMapLeaf::StaticClass(), kSecond), nullptr);
  EXPECT_EQ(FindMessageHandler(TMapMiddle::StaticClass(), kSecond), nullptr);

  RegisterMessageMap(TMapLeaf::StaticClass(), {{kFirst, LeafFirst}});
  RegisterMessageMap(TMapMiddle::StaticClass(), {{kSecond, MiddleSecond}});
  struct Case {
    TClass Cls;
    UINT Msg;
    TMessageHandler Expected;
  };
  // Worked from the three maps above.
  const Case kCases[] = {
      {TMapLeaf::StaticClass(), kFirst, LeafFirst},     {TMapLeaf::StaticClass(), kSecond, MiddleSecond},
      {TMapMiddle::StaticClass(), kFirst, BaseFirst},   {TMapMiddle::StaticClass(), kSecond, MiddleSecond},
      {TMapBase::StaticClass(), kFirst, BaseFirst},     {TMapBase::StaticClass(), kSecond, nullptr},
      {TMapLeaf::StaticClass(), kFirst + 100, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.Cls->Name) + " " + std::to_string(c.Msg));
    // Twice: the second answer comes from what the first look-up kept.
    EXPECT_EQ(FindMessageHandler(c.Cls, c.Msg), c.Expected);
    EXPECT_EQ(FindMessageHandler(c.Cls, c.Msg), c.Expected);
  }
}

class TOtherBase : public TObject {
  KX_CLASS(TOtherBase, TObject)
};
class TOtherLeaf : public TOtherBase {
  KX_CLASS(TOtherLeaf, TOtherBase)
};

// A thread that looked a message up before another thread registered a nearer handler finds that one
// afterwards.
TEST(MessageMaps, AThreadSeesMapsAnotherThreadRegistered) {
  constexpr UINT kMsg = WM_USER + 0x7103;
  RegisterMessageMap(TOtherBase::StaticClass(), {{kMsg, BaseFirst}});
  std::promise<void> looked, registered;
  std::promise<TMessageHandler> before, after;
  std::thread worker([&] {
    before.set_value(FindMessageHandler(TOtherLeaf::StaticClass(), kMsg));
    looked.set_value();
    registered.get_future().wait();
    after.set_value(FindMessageHandler(TOtherLeaf::StaticClass(), kMsg));
  });
  looked.get_future().wait();
  RegisterMessageMap(TOtherLeaf::StaticClass(), {{kMsg, LeafFirst}});
  registered.set_value();
  worker.join();
  EXPECT_EQ(before.get_future().get(), &BaseFirst);
  EXPECT_EQ(after.get_future().get(), &LeafFirst);
}

} // namespace
