// Window-procedure chains on controls and on raw windows, and the design-time notifications.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/forms/Forms.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsWindowProc.h"

namespace {

// Lies in the range that Windows leaves to window classes, so system messages sent to the targets
// do not add to Trail.
constexpr UINT kProbe = WM_USER + 7;
// Global because CALLBACK_Own is a plain function with no object to write to.
std::string Trail; // who saw the probe message, in order

// A window that the chains subclass: a control of the forms library or a raw window.
class Target {
 public:
  // The fixture deletes its target through this base, so the destructor has to be virtual.
  virtual ~Target() = default;
  virtual TgxWindowProcLinkedObject* Add(const TWndMethod& AProc) = 0;
  virtual TgxWindowProcLinkedObjectList* Chain() = 0;
  virtual LRESULT Send() = 0;
  // The window answers with its own procedure again, untouched by any chain.
  virtual bool OwnProcRestored() = 0;
};

// Subclasses a control that has neither owner nor parent, hence the Free in the destructor. Its
// own procedure answers the probe with 5 and drops everything else; Perform hands the message to
// the control without going through a window handle.
class ControlTarget : public Target {
 public:
  ControlTarget() : FControl(New<TWinControl>(nullptr)) {
    FControl->SetWindowProc([](TMessage& M) {
      if (M.Msg == kProbe) {
        Trail += "own";
        M.Result = 5;
      }
    });
  }
  ~ControlTarget() override { FControl->Free(); }
  TgxWindowProcLinkedObject* Add(const TWndMethod& AProc) override {
    return gxWindowProcController()->Add(FControl, AProc);
  }
  TgxWindowProcLinkedObjectList* Chain() override {
    return gxWindowProcController()->GetControlWindowProcObjects(FControl);
  }
  LRESULT Send() override { return FControl->Perform(kProbe, 0, 0); }
  // Judged by behaviour: a fresh probe must return 5 and leave exactly "own", with no link's name
  // in front. It overwrites Trail, so check the earlier contents first.
  bool OwnProcRestored() override {
    Trail.clear();
    return Send() == 5 && Trail == "own";
  }

 private:
  TWinControl* FControl;
};

// Gives the same answer as the control's procedure, so one set of expectations serves both
// targets. The rest must go to DefWindowProcW, or CreateWindowExW would fail on the creation
// messages.
LRESULT CALLBACK_Own(HWND H, UINT M, WPARAM W, LPARAM L) {
  if (M == kProbe) {
    Trail += "own";
    return 5;
  }
  return DefWindowProcW(H, M, W, L);
}

class HandleTarget : public Target {
 public:
  HandleTarget() {
    // Static, so the class is registered once per process; a second RegisterClassW with the same
    // name would fail when the next test builds its target.
    static const bool Registered = [] {
      WNDCLASSW C{};
      C.lpfnWndProc = &CALLBACK_Own;
      C.lpszClassName = u"KxChainProbe";
      return RegisterClassW(&C) != 0;
    }();
    EXPECT_TRUE(Registered);
    FWnd =
        CreateWindowExW(0, u"KxChainProbe", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  ~HandleTarget() override { DestroyWindow(FWnd); }
  TgxWindowProcLinkedObject* Add(const TWndMethod& AProc) override {
    return gxWindowProcController()->Add(FWnd, AProc);
  }
  TgxWindowProcLinkedObjectList* Chain() override {
    return gxWindowProcController()->GetControlWindowProcObjects(FWnd);
  }
  LRESULT Send() override { return SendMessageW(FWnd, kProbe, 0, 0); }
  // Compares the procedure stored in the window with the original address, sends no message and
  // leaves Trail alone.
  bool OwnProcRestored() override {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(FWnd, GWLP_WNDPROC)) == &CALLBACK_Own;
  }

 private:
  HWND FWnd = nullptr;
};

// Runs each test twice: the parameter false picks the control, true the raw window.
class WindowProcChain : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    Trail.clear();
    if (GetParam())
      FTarget = std::make_unique<HandleTarget>();
    else
      FTarget = std::make_unique<ControlTarget>();
  }
  // A registration that notes its name and passes the message on through its own element.
  TgxWindowProcLinkedObject* Register(const char* AName) {
    // The procedure needs its own link to call DefaultProc, but Add returns that link after taking
    // the procedure. The shared cell closes the circle; it is null until Add returns, so no
    // message may reach the procedure before then.
    auto Slot = std::make_shared<TgxWindowProcLinkedObject*>(nullptr);
    *Slot = FTarget->Add([Slot, AName](TMessage& M) {
      if (M.Msg == kProbe) Trail += std::string(AName) + ">";
      (*Slot)->DefaultProc(M);
    });
    return *Slot;
  }
  std::unique_ptr<Target> FTarget;
};

TEST_P(WindowProcChain, NewestSeesFirstAndRemovingTheLastRestoresTheWindowsOwnProcedure) {
  TgxWindowProcLinkedObject* A = Register("A");
  TgxWindowProcLinkedObject* B = Register("B");
  ASSERT_TRUE(A && B);
  // The window's own procedure takes up an element too, so two registrations count as three. The
  // probe enters at B, and each DefaultProc passes it one step older; the 5 comes back through the
  // same TMessage.
  EXPECT_EQ(FTarget->Chain()->Count(), 3); // the window's own procedure, A, B
  EXPECT_EQ(FTarget->Send(), 5);
  EXPECT_EQ(Trail, "B>A>own");

  // Takes out an element from the middle; B must now lead straight to the window's own procedure.
  gxWindowProcController()->Remove(A);
  // Remove takes the pointer by reference and clears it, which is why the second Remove(B) below
  // gets null.
  EXPECT_EQ(A, nullptr);
  Trail.clear();
  EXPECT_EQ(FTarget->Send(), 5);
  EXPECT_EQ(Trail, "B>own");

  gxWindowProcController()->Remove(B);
  // With the last registration gone the chain itself is dropped, not kept with a single element.
  EXPECT_EQ(FTarget->Chain(), nullptr);
  EXPECT_TRUE(FTarget->OwnProcRestored());
  gxWindowProcController()->Remove(B); // nothing for none

  // Registering again after that has to build a new chain from the restored procedure.
  TgxWindowProcLinkedObject* C = Register("C");
  ASSERT_NE(FTarget->Chain(), nullptr);
  Trail.clear();
  FTarget->Send();
  EXPECT_EQ(Trail, "C>own");
  gxWindowProcController()->Remove(C);
  EXPECT_TRUE(FTarget->OwnProcRestored());
}

TEST_P(WindowProcChain, AProcedureMayUnregisterItselfWhileHandlingAMessage) {
  auto Slot = std::make_shared<TgxWindowProcLinkedObject*>(nullptr);
  *Slot = FTarget->Add([Slot](TMessage& M) {
    if (M.Msg == kProbe) gxWindowProcController()->Remove(*Slot); // frees this element and the chain
    M.Result = 9;
  });
  EXPECT_EQ(FTarget->Send(), 9);
  EXPECT_EQ(FTarget->Chain(), nullptr);
  EXPECT_TRUE(FTarget->OwnProcRestored());
}

// Names the two runs Control and RawWindow in the test output.
INSTANTIATE_TEST_SUITE_P(ControlAndHandle, WindowProcChain, ::testing::Bool(),
                         [](const auto& Info) { return Info.param ? "RawWindow" : "Control"; });

TEST(WindowProcController, NothingIsRegisteredForANilControlOrHandle) {
  // The casts choose between the control and the handle overload of Add.
  EXPECT_EQ(gxWindowProcController()->Add(static_cast<TControl*>(nullptr), [](TMessage&) {}), nullptr);
  EXPECT_EQ(gxWindowProcController()->Add(static_cast<HWND>(nullptr), [](TMessage&) {}), nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Design-time support

class TDesignedControl : public TWinControl {
  KX_CLASS(TDesignedControl, TWinControl)
 public:
  using TComponent::SetComponentState;
  using TControl::SetName;
};

class DesignerModified : public ::testing::Test {
 protected:
  // The form owns both controls, while Child sits inside Parent: ownership and parenthood differ
  // on purpose, and freeing the form frees all three. Child has no name yet.
  void SetUp() override {
    gxSetDesignerModifiedProc([this](TComponent* ARoot) { Roots.push_back(ARoot); });
    Form = New<TDesignedControl>(nullptr);
    Form->SetName(u"Form1");
    Parent = New<TDesignedControl>(Form);
    Parent->SetName(u"Panel1");
    Parent->SetParent(Form);
    Child = New<TDesignedControl>(Form);
    Child->SetParent(Parent);
    for (TDesignedControl* C : {Form, Parent, Child})
      C->SetComponentState(csDesigning, true);
  }
  void TearDown() override {
    // The hook captures this fixture, so it goes before the form does and before the fixture ends.
    gxSetDesignerModifiedProc(nullptr);
    Form->Free();
  }
  std::vector<TComponent*> Roots;
  TDesignedControl *Form = nullptr, *Parent = nullptr, *Child = nullptr;
};

TEST_F(DesignerModified, OnlyADesignedComponentInAValidStateReachesItsRootsDesigner) {
  SetDesignerModified(Child);
  ASSERT_EQ(Roots.size(), 1u);
  EXPECT_EQ(Roots[0], Form);

  // Child itself is still a valid designed component here; the loading state of its parent is
  // enough to hold the notification back. Roots therefore stays at the one entry from the first
  // call.
  Parent->SetComponentState(csLoading, true); // a parent being loaded
  SetDesignerModified(Child);
  Parent->SetComponentState(csLoading, false);
  Child->SetComponentState(csDesigning, false); // at run time
  SetDesignerModified(Child);
  EXPECT_EQ(Roots.size(), 1u);
}

TEST_F(DesignerModified, TheControllerSkipsLockedAndNestedNotifications) {
  TgxDesignController* D = DesignController();
  // The surplus unlock must leave no debt behind, or the single lock that follows would not hold
  // back the notification after it.
  D->UnLockDesignerModified(); // without a lock: stays unlocked
  EXPECT_FALSE(D->IsDesignerModifiedLocked());
  D->LockDesignerModified();
  D->DesignerModified(Form);
  EXPECT_TRUE(Roots.empty());
  D->UnLockDesignerModified();
  EXPECT_FALSE(D->IsDesignerModifiedLocked());
  // This hook calls the controller again from inside the notification. If the nested call were not
  // skipped, it would recurse without end; with the skip, Roots gets one entry.
  gxSetDesignerModifiedProc([&](TComponent* ARoot) {
    Roots.push_back(ARoot);
    D->DesignerModified(ARoot); // nested: skipped
  });
  D->DesignerModified(Form);
  EXPECT_EQ(Roots.size(), 1u);
}

TEST_F(DesignerModified, FullNamesSkipNamelessOwners) {
  Child->SetName(u"Edit1");
  // The path follows owners, not parents: Child sits in Panel1, yet the name goes from Form1
  // straight to Edit1.
  EXPECT_EQ(gxGetFullComponentName(Child), u"Form1.Edit1");
  TComponent* Inner = New<TComponent>(Child);
  Inner->SetName(u"Inner");
  EXPECT_EQ(gxGetFullComponentName(Inner), u"Form1.Edit1.Inner");
  EXPECT_EQ(gxGetFullComponentName(nullptr), u"");
}

} // namespace
