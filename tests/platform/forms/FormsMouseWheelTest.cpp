// The wheel of a control goes by its form first: a form overriding MouseWheelHandler hears the wheel of
// a child list box and may keep it from the list; the default hands it to the list as before.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/window/KxHeadless.h"

namespace {

class TWheelForm : public TForm {
  KX_CLASS(TWheelForm, TForm)
 public:
  struct Heard {
    TControl* Control;
    Integer Delta;
  };
  std::vector<Heard> Wheels;
  bool Keep = false;
  void MouseWheelHandler(TMessage& Message) override {
    Wheels.push_back({WheelControl(), Message.WheelDelta()});
    if (Keep)
      Message.Result = 1;
    else
      Inherited::MouseWheelHandler(Message);
  }
};

TEST(FormMouseWheel, TheFormHearsTheWheelOfAChildListBoxFirst) {
  struct Case {
    bool Keep;
    Integer TopIndex; // after two notches down: three lines each, or none when the form keeps it
    Integer ListWheels;
  };
  const Case kCases[] = {{false, 6, 1}, {true, 0, 0}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Keep ? "kept by the form" : "passed on");
    auto* form = New<TWheelForm>(Application);
    form->SetPosition(poDesigned);
    form->SetBorderStyle(bsNone);
    form->SetBoundsRect(Bounds(40, 40, 200, 160));
    form->Keep = C.Keep;
    auto* list = New<TListBox>(form);
    list->SetBoundsRect(Bounds(10, 10, 120, 100));
    list->SetParent(form);
    for (int i = 0; i < 30; ++i)
      list->Items()->Add(u"row " + IntToStr(i));
    Integer listWheels = 0;
    list->OnMouseWheel = [&](TObject*, TShiftState, Integer, TPoint, bool&) { ++listWheels; };
    form->Show();
    Application->ProcessMessages();
    list->SetFocus();
    TPoint p = list->ClientToScreen(TPoint(20, 20));
    KxHeadlessWheel(p.X, p.Y, -2 * WHEEL_DELTA);
    Application->ProcessMessages();

    ASSERT_EQ(form->Wheels.size(), 1u);
    EXPECT_EQ(form->Wheels[0].Control, list);
    EXPECT_EQ(form->Wheels[0].Delta, -2 * WHEEL_DELTA);
    EXPECT_EQ(form->WheelControl(), nullptr);
    EXPECT_EQ(listWheels, C.ListWheels);
    EXPECT_EQ(list->TopIndex(), C.TopIndex);
    form->Free();
    Application->ProcessMessages();
  }
}

} // namespace
