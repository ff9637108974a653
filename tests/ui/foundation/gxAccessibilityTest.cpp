/*
 * Drives the accessibility helper class through its IAccessible interface, as a client would, and
 * compares each HRESULT and output with values worked out by hand. The fixture builds a small
 * tree: Root, with Inner as its child object and two simple elements. Builders such as Name or
 * Navigate return deferred calls, and RunCases runs a table of them in order on one object, so
 * what one case changes is still there for the next. A client's id n above 0 reaches the helper as
 * element n-1, so client id 3 is element 2, while id 0 stays the object itself. Outputs are filled
 * with junk before a call, which shows whether a failing call still clears them.
 */
#include "ui/foundation/gxAccessibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The starting set of each TTestHelper and the fixed answer of TPartialHelper. Tests narrow it
// through Properties to reach the answers for an unsupported property.
const TgxAccessibleObjectProperties kAllProperties = {aopDefaultAction, aopDescription, aopFocus,
                                                      aopLocation,      aopShortcut,    aopValue};

// An element with three children: a child object (id 1) and two simple elements (ids 2 and 3, elements 1
// and 2). Element 0 is the object itself.
class TTestHelper : public TgxAccessibilityHelper {
  KX_CLASS(TTestHelper, TgxAccessibilityHelper)
 public:
  // A plain pointer that takes no reference, so whoever sets it must keep the parent alive by
  // other means, as the fixture does with RootRef. Null means no parent object.
  TgxAccessibilityHelper* ParentHelper = nullptr;
  // Index i answers to client id i + 1. The pointers hold no reference either.
  std::vector<TgxAccessibilityHelper*> Children; // null: a simple element
  TgxAccessibleObjectProperties Properties = kAllProperties;
  HWND Window = nullptr;
  // Left, top, right, bottom, whereas accLocation answers with sizes: 110 - 10 = 100 wide and 70 -
  // 20 = 50 high, so "10,20,100,50".
  TRect Bounds{10, 20, 110, 70};
  // Each value handed to SetValue in order, so a test can tell that a refused call never got this
  // far.
  std::vector<String> Values;

  // at() throws on an index outside the list, so a caller that passed on an unchecked id would
  // raise here instead of reading past the end.
  bool ChildIsSimpleElement(Integer AIndex) override {
    return Children.at(static_cast<std::size_t>(AIndex)) == nullptr;
  }
  TgxAccessibilityHelper* GetChild(Integer AIndex) override {
    return Children.at(static_cast<std::size_t>(AIndex));
  }
  Integer GetChildCount() override { return static_cast<Integer>(Children.size()); }
  // A helper that is not in the list gives Children.size(), one past the last index. Inner sits at
  // index 0, from where its navigation through Root starts.
  Integer GetChildIndex(TgxAccessibilityHelper* AChild) override {
    return static_cast<Integer>(std::find(Children.begin(), Children.end(), AChild) - Children.begin());
  }
  TgxAccessibilityHelper* GetParent() override { return ParentHelper; }
  HWND GetOwnerObjectWindow() override { return Window; }
  // The element asked about is ignored: the object and its simple elements share one set.
  TgxAccessibleObjectProperties GetSupportedProperties(Integer) override { return Properties; }
  // AChildID is the element number, not the client's id: Name(3) arrives as 2 and gives "Second",
  // Name(2) arrives as 1 and gives an empty name.
  String GetName(Integer AChildID) override {
    return AChildID == 0 ? u"Panel" : AChildID == 2 ? u"Second" : u"";
  }
  // The number carries the element it was asked for, so a wrong translation of ids shows in the
  // result: client id 3 must give 102, not 103.
  Integer GetRole(Integer AChildID) override { return 100 + AChildID; }
  Cardinal SelfState = 0;
  // Element 2 is invisible, which client id 3 sees as 32768 (0x8000).
  Cardinal GetState(Integer AChildID) override {
    return AChildID == 0 ? SelfState : AChildID == 2 ? STATE_SYSTEM_INVISIBLE : 0;
  }
  String GetValue(Integer AChildID) override { return AChildID == 0 ? u"v0" : u""; }
  String GetDescription(Integer AChildID) override { return AChildID == 0 ? u"desc" : u""; }
  String GetDefaultActionDescription(Integer AChildID) override { return AChildID == 0 ? u"Press" : u""; }
  // Covers the three outcomes of the shortcut query: element 0 has a caption with a hot key ("O"),
  // element 2 has a shortcut but no hot key ("Ctrl+S"), and element 1 has neither, which the
  // client sees as S_FALSE.
  void GetKeyboardAccessParameters(Integer AChildID, TShortCut& AShortCut, String& ACaption) override {
    AShortCut = AChildID == 2 ? static_cast<TShortCut>(scCtrl | 'S') : 0;
    ACaption = AChildID == 0 ? u"&Open" : u"Plain";
  }
  TRect GetScreenBounds(Integer) override { return Bounds; }
  // Left part: the child object; middle: the object itself; right part: the last simple element.
  TgxAccessibleObjectHitTest GetHitTest(Integer X, Integer, Integer& AChildIndex) override {
    // The index is written for a hit on the object itself too: x = 60 gives 2 with aohtSelf, and
    // the client must still get id 0. There is no answer for a miss here; x = 200 would count as
    // child 2, so the S_FALSE expected for it has to come from the class under test.
    AChildIndex = X < 50 ? 0 : 2;
    return X >= 50 && X < 80 ? aohtSelf : aohtChild;
  }
  // Element 1 has the focus, which the client must see as id 2.
  bool Focused(bool& AIsChildFocused, Integer& AIndex) override {
    AIsChildFocused = true;
    AIndex = 1;
    return true;
  }
  // Stops at the ends instead of wrapping. An unchanged index means there was nowhere to go: next
  // from client id 3 is min(2 + 1, 2) = 2, the start again, and the client gets S_FALSE. Up and
  // down take the last line and end the same way.
  Integer NavigateToChild(Integer AIndex, TgxAccessibilityNavigationDirection ADirection) override {
    if (ADirection == andNext) return std::min(AIndex + 1, GetChildCount() - 1);
    if (ADirection == andPrev) return std::max(AIndex - 1, 0);
    return AIndex;
  }
  void SetValue(Integer, const String& Value) override { Values.push_back(Value); }
};

// A kind of element that has children but leaves the raising operations of the base class as they are.
class TPartialHelper : public TgxAccessibilityHelper {
  KX_CLASS(TPartialHelper, TgxAccessibilityHelper)
 public:
  TgxAccessibilityHelper* ParentHelper = nullptr;
  // With two children, id 1 is in range, so the call gets as far as the base class operation that
  // raises.
  Integer GetChildCount() override { return 2; }
  TgxAccessibilityHelper* GetParent() override { return ParentHelper; }
  // Everything is supported, so that calls are not turned away with DISP_E_MEMBERNOTFOUND before
  // they reach the raising operation.
  TgxAccessibleObjectProperties GetSupportedProperties(Integer) override { return kAllProperties; }
};

// Takes the first counted reference to a new helper; the helper lives as long as such references
// do. Call it straight after New, before anything else can take and drop a reference.
template <class T> TInterfacePtr<IAccessible> Hold(T* AHelper) {
  return TInterfacePtr<IAccessible>(static_cast<IAccessible*>(AHelper));
}

// Turns a result into text so that numbers, objects and empty results fit the one Text column of
// the tables. A null object reads differently from a real one, and an unexpected type shows up as
// "other".
String Describe(const Variant& V) {
  if (V.VType() == varEmpty) return u"empty";
  if (V.VType() == varInteger) return u"I4 " + IntToStr(V.AsInteger());
  if (V.VType() == varDispatch) return V.AsDispatch() ? u"dispatch" : u"nil dispatch";
  return u"other";
}

// What a call returned and what it wrote, the latter as text; calls without an output leave the
// text empty.
struct TCallResult {
  HRESULT Result;
  String Text;
};
using TCall = std::function<TCallResult(IAccessible*)>;

using TTextGetter = HRESULT (IAccessible::*)(const Variant&, String*);
// Shared by the five string getters. The "junk" must be gone after failures as well: a getter that
// returned E_INVALIDARG without clearing its output would fail the comparison with an empty text.
TCall Text(TTextGetter Get, Integer Id) {
  // Captured by value, since the call runs after this function has returned.
  return [Get, Id](IAccessible* A) {
    String S = u"junk";
    HRESULT R = (A->*Get)(Variant(Id), &S);
    return TCallResult{R, S};
  };
}
TCall Name(Integer Id) {
  return Text(&IAccessible::Get_accName, Id);
}
TCall Value(Integer Id) {
  return Text(&IAccessible::Get_accValue, Id);
}
TCall Description(Integer Id) {
  return Text(&IAccessible::Get_accDescription, Id);
}
TCall DefaultAction(Integer Id) {
  return Text(&IAccessible::Get_accDefaultAction, Id);
}
TCall Shortcut(Integer Id) {
  return Text(&IAccessible::Get_accKeyboardShortcut, Id);
}
using TNumberGetter = HRESULT (IAccessible::*)(const Variant&, Variant*);
// The counterpart of Text for getters that answer with a Variant. An output left untouched would
// read "I4 -1", where failing cases expect "empty".
TCall Number(TNumberGetter Get, Integer Id) {
  return [Get, Id](IAccessible* A) {
    Variant V(Integer(-1));
    HRESULT R = (A->*Get)(Variant(Id), &V);
    return TCallResult{R, Describe(V)};
  };
}
TCall Role(Integer Id) {
  return Number(&IAccessible::Get_accRole, Id);
}
TCall State(Integer Id) {
  return Number(&IAccessible::Get_accState, Id);
}
// Written as left, top, width, height. The -1 values tell an output that was set to 0 on failure
// from one never written.
TCall Location(Integer Id) {
  return [Id](IAccessible* A) {
    Integer L = -1, T = -1, W = -1, H = -1;
    HRESULT R = A->accLocation(&L, &T, &W, &H, Variant(Id));
    return TCallResult{R, IntToStr(L) + u"," + IntToStr(T) + u"," + IntToStr(W) + u"," + IntToStr(H)};
  };
}
// Takes a Variant rather than a number, so that an empty Variant can be passed as the id too.
TCall Child(const Variant& Id) {
  return [Id](IAccessible* A) {
    TInterfacePtr<IDispatch> D;
    HRESULT R = A->Get_accChild(Id, D.Put());
    return TCallResult{R, D ? u"dispatch" : u"nil"};
  };
}
TCall Navigate(Integer Dir, Integer Start) {
  return [Dir, Start](IAccessible* A) {
    Variant V(Integer(-1));
    HRESULT R = A->accNavigate(Dir, Variant(Start), &V);
    return TCallResult{R, Describe(V)};
  };
}
// X and Y are in the same coordinates as Bounds of the test element.
TCall HitTest(Integer X, Integer Y) {
  return [X, Y](IAccessible* A) {
    Variant V(Integer(-1));
    HRESULT R = A->accHitTest(X, Y, &V);
    return TCallResult{R, Describe(V)};
  };
}
TCall Focus() {
  return [](IAccessible* A) {
    Variant V(Integer(-1));
    HRESULT R = A->Get_accFocus(&V);
    return TCallResult{R, Describe(V)};
  };
}
// Starts at -1, so the "0" expected once the owner is gone proves that the count was written.
TCall ChildCount() {
  return [](IAccessible* A) {
    Integer N = -1;
    HRESULT R = A->Get_accChildCount(&N);
    return TCallResult{R, IntToStr(N)};
  };
}
// There is nothing to read back, so the Text of such a case must be empty.
TCall DoDefault(Integer Id) {
  return [Id](IAccessible* A) { return TCallResult{A->accDoDefaultAction(Variant(Id)), u""}; };
}
// The text "new" is looked up afterwards in Values of the helper.
TCall SetValue(Integer Id) {
  return [Id](IAccessible* A) { return TCallResult{A->Set_accValue(Variant(Id), u"new"), u""}; };
}

struct TCase {
  const char* Note;
  TCall Call;
  HRESULT Result;
  const char16_t* Text;
};

// Uses EXPECT, not ASSERT, so one failing case does not hide the rest; the trace adds its note to
// the message, as all cases fail on the same lines.
void RunCases(IAccessible* A, std::initializer_list<TCase> Cases) {
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Note);
    const TCallResult R = C.Call(A);
    EXPECT_EQ(C.Result, R.Result);
    EXPECT_EQ(String(C.Text), R.Text);
  }
}

class gxAccessibility : public ::testing::Test {
 protected:
  void SetUp() override {
    // Built on a null object, yet the helper answers normally until OwnerObjectDestroyed is called
    // on it.
    Root = New<TTestHelper>(static_cast<TObject*>(nullptr));
    RootRef = Hold(Root);
    Inner = New<TTestHelper>(static_cast<TObject*>(nullptr));
    InnerRef = Hold(Inner);
    Inner->ParentHelper = Root;
    // The links between the two helpers are plain pointers in both directions; RootRef and
    // InnerRef are what keeps them alive.
    Root->Children = {Inner, nullptr, nullptr};
  }
  TTestHelper* Root = nullptr;
  TTestHelper* Inner = nullptr;
  TInterfacePtr<IAccessible> RootRef, InnerRef;
};

// Expected values worked by hand from the test element above.
TEST_F(gxAccessibility, CallsByChildId) {
  // Id 1 is refused with E_INVALIDARG because a child object has to be asked directly, not through
  // its parent. Empty results differ by property: a name or description gives S_FALSE, a value or
  // default action S_OK.
  RunCases(RootRef.get(), {
                              {"name of self", Name(0), S_OK, u"Panel"},
                              {"name of a child object", Name(1), E_INVALIDARG, u""},
                              {"empty name of a simple child", Name(2), S_FALSE, u""},
                              {"name of a simple child", Name(3), S_OK, u"Second"},
                              {"name out of range", Name(4), E_INVALIDARG, u""},
                              {"name of a negative id", Name(-1), E_INVALIDARG, u""},
                              {"role of self", Role(0), S_OK, u"I4 100"},
                              {"role of a simple child", Role(3), S_OK, u"I4 102"},
                              {"role of a child object", Role(1), E_INVALIDARG, u"empty"},
                              {"state of a simple child", State(3), S_OK, u"I4 32768"},
                              {"state out of range", State(4), E_INVALIDARG, u"empty"},
                              {"value", Value(0), S_OK, u"v0"},
                              {"empty value", Value(2), S_OK, u""},
                              {"description", Description(0), S_OK, u"desc"},
                              {"empty description", Description(2), S_FALSE, u""},
                              {"empty default action", DefaultAction(2), S_OK, u""},
                              {"default action", DefaultAction(0), S_OK, u"Press"},
                              {"hot key of the caption", Shortcut(0), S_OK, u"O"},
                              {"short cut without hot key", Shortcut(3), S_OK, u"Ctrl+S"},
                              {"neither", Shortcut(2), S_FALSE, u""},
                              {"location", Location(0), S_OK, u"10,20,100,50"},
                              {"location out of range", Location(4), E_INVALIDARG, u"0,0,0,0"},
                              {"child object", Child(Variant(Integer(1))), S_OK, u"dispatch"},
                              {"simple child", Child(Variant(Integer(2))), S_FALSE, u"nil"},
                              {"child out of range", Child(Variant(Integer(4))), E_INVALIDARG, u"nil"},
                              {"child of an empty variant", Child(Variant()), E_INVALIDARG, u"nil"},
                              {"child count", ChildCount(), S_OK, u"3"},
                              {"hit on the child object", HitTest(20, 30), S_OK, u"dispatch"},
                              {"hit on self", HitTest(60, 30), S_OK, u"I4 0"},
                              {"hit on a simple child", HitTest(90, 30), S_OK, u"I4 3"},
                              {"hit outside", HitTest(200, 30), S_FALSE, u"empty"},
                              {"focus on a simple child", Focus(), S_OK, u"I4 2"},
                              {"default action done", DoDefault(3), S_OK, u""},
                              {"value set", SetValue(0), S_OK, u""},
                              {"value set out of range", SetValue(9), E_INVALIDARG, u""},
                          });
  // One entry, though two cases set a value: the one for id 9 was refused before it reached the
  // helper.
  EXPECT_EQ((std::vector<String>{u"new"}), Root->Values);

  // A client that holds only the child: it is handed out with a reference of its own.
  TInterfacePtr<IDispatch> Child;
  ASSERT_EQ(S_OK, RootRef->Get_accChild(Variant(Integer(1)), Child.Put()));
  EXPECT_EQ(static_cast<IDispatch*>(Inner->AsDispatch()), Child.get());
  EXPECT_EQ(2u, Inner->RefCount()); // the fixture's and the client's
}

TEST_F(gxAccessibility, UnsupportedPropertiesAndCalls) {
  // With nothing supported, the value for id 4 still gives E_INVALIDARG, so the id is checked
  // before the property.
  Root->Properties = {};
  RunCases(RootRef.get(),
           {
               {"value", Value(0), DISP_E_MEMBERNOTFOUND, u""},
               {"description", Description(0), DISP_E_MEMBERNOTFOUND, u""},
               {"default action", DefaultAction(3), DISP_E_MEMBERNOTFOUND, u""},
               {"short cut", Shortcut(0), DISP_E_MEMBERNOTFOUND, u""},
               {"location", Location(0), DISP_E_MEMBERNOTFOUND, u"0,0,0,0"},
               {"hit test", HitTest(60, 30), DISP_E_MEMBERNOTFOUND, u"empty"},
               {"focus", Focus(), DISP_E_MEMBERNOTFOUND, u"empty"},
               {"do default action", DoDefault(0), DISP_E_MEMBERNOTFOUND, u""},
               {"set value", SetValue(0), DISP_E_MEMBERNOTFOUND, u""},
               {"first child", Navigate(NAVDIR_FIRSTCHILD, 0), DISP_E_MEMBERNOTFOUND, u"empty"},
               {"a bad id before the property", Value(4), E_INVALIDARG, u""},
               {"name needs no property", Name(0), S_OK, u"Panel"},
           });
  IAccessible* A = RootRef.get();
  // S, Topic and V start out filled, so the check after the calls proves that these refused
  // operations clear their outputs.
  String S = u"junk";
  Integer Topic = 5;
  Variant V(Integer(1));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, A->accSelect(1, Variant(Integer(0))));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, A->Get_accHelp(Variant(Integer(0)), &S));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, A->Get_accHelpTopic(&S, Variant(Integer(0)), &Topic));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, A->Set_accName(Variant(Integer(0)), u"x"));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, A->Get_accSelection(&V));
  EXPECT_TRUE(S.empty() && Topic == 0 && VarIsEmpty(V));
  unsigned int Count = 7;
  EXPECT_EQ(E_NOTIMPL, A->GetTypeInfoCount(&Count));
  EXPECT_EQ(E_NOTIMPL, A->Invoke(0, IID_IDispatch, 0, 0, nullptr, nullptr, nullptr, nullptr));
  void* Other = nullptr;
  const IID Unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(E_NOINTERFACE, A->QueryInterface(Unknown, &Other));
  TInterfacePtr<IOleWindow> Window;
  ASSERT_EQ(S_OK, A->QueryInterface(IID_IOleWindow, Window.PutVoid()));
  // Starts as a non-null handle: a helper without a window must answer S_OK and write null.
  HWND W = reinterpret_cast<HWND>(1);
  EXPECT_EQ(S_OK, Window->GetWindow(&W));
  EXPECT_EQ(nullptr, W);
}

TEST_F(gxAccessibility, Navigation) {
  // First and last child start from id 0 only; from a child id they are an error. Next and
  // previous from id 0 concern the object's own siblings and so need a parent, which Root lacks.
  RunCases(RootRef.get(),
           {
               {"first child is an object", Navigate(NAVDIR_FIRSTCHILD, 0), S_OK, u"dispatch"},
               {"last child", Navigate(NAVDIR_LASTCHILD, 0), S_OK, u"I4 3"},
               {"first child from a child id", Navigate(NAVDIR_FIRSTCHILD, 2), E_INVALIDARG, u"empty"},
               {"next from a child id", Navigate(NAVDIR_NEXT, 2), S_OK, u"I4 3"},
               {"previous to the child object", Navigate(NAVDIR_PREVIOUS, 2), S_OK, u"dispatch"},
               {"next from the last", Navigate(NAVDIR_NEXT, 3), S_FALSE, u"empty"},
               {"up goes nowhere", Navigate(NAVDIR_UP, 2), S_FALSE, u"empty"},
               {"next out of range", Navigate(NAVDIR_NEXT, 5), E_INVALIDARG, u"empty"},
               {"unknown direction", Navigate(9, 2), E_INVALIDARG, u"empty"},
               {"from self without a parent", Navigate(NAVDIR_NEXT, 0), S_FALSE, u"empty"},
           });
  // From the child object through its parent: the parent's answer, in the parent's ids.
  Inner->Children = {};
  // Inner is element 0 of Root, so next gives element 1, which is id 2 counted in Root.
  RunCases(InnerRef.get(), {
                               {"next through the parent", Navigate(NAVDIR_NEXT, 0), S_OK, u"I4 2"},
                               {"no children", Navigate(NAVDIR_LASTCHILD, 0), S_FALSE, u"empty"},
                           });
  // Going to a sibling depends on the location property of the parent; without it the answer is a
  // quiet S_FALSE, not DISP_E_MEMBERNOTFOUND.
  Root->Properties = {aopValue};
  RunCases(InnerRef.get(), {{"parent without location", Navigate(NAVDIR_NEXT, 0), S_FALSE, u"empty"}});
  // Comes last, as a helper cannot be used normally afterwards. Root still lacks the location
  // property here, yet the answer changes from S_FALSE to S_OK: the missing owner is noticed
  // first.
  Root->OwnerObjectDestroyed();
  RunCases(InnerRef.get(), {{"parent's owner gone", Navigate(NAVDIR_NEXT, 0), S_OK, u"empty"}});
}

TEST_F(gxAccessibility, BaseOperationsThatRaiseAnswerEFail) {
  TPartialHelper* Partial = New<TPartialHelper>(static_cast<TObject*>(nullptr));
  TInterfacePtr<IAccessible> PartialRef = Hold(Partial);
  // An exception must not cross the interface, so it comes out as E_FAIL with the output cleared.
  // The name of the object itself does not raise in the base class: it is empty, hence S_FALSE.
  RunCases(PartialRef.get(), {
                                 {"simple-element test", Name(1), E_FAIL, u""},
                                 {"value", Value(0), E_FAIL, u""},
                                 {"child", Child(Variant(Integer(1))), E_FAIL, u"nil"},
                                 {"navigate to a child", Navigate(NAVDIR_NEXT, 1), E_FAIL, u"empty"},
                                 {"first child", Navigate(NAVDIR_FIRSTCHILD, 0), E_FAIL, u"empty"},
                                 {"name of self", Name(0), S_FALSE, u""},
                             });
  Inner->Children = {};
  Inner->ParentHelper = Partial; // the parent cannot say which child this is
  RunCases(InnerRef.get(), {{"through the parent", Navigate(NAVDIR_NEXT, 0), E_FAIL, u"empty"}});
}

TEST_F(gxAccessibility, OwnerGoneAnswersSOkWithEmptyResults) {
  // From here on the owner is looked at before the id: even id 9, otherwise E_INVALIDARG, gives
  // S_OK.
  Root->OwnerObjectDestroyed();
  EXPECT_FALSE(Root->IsOwnerObjectLive());
  RunCases(RootRef.get(), {
                              {"child count is written", ChildCount(), S_OK, u"0"},
                              {"name", Name(0), S_OK, u""},
                              {"role", Role(0), S_OK, u"empty"},
                              {"out of range", Name(9), S_OK, u""},
                              {"location", Location(0), S_OK, u"0,0,0,0"},
                              {"child", Child(Variant(Integer(1))), S_OK, u"nil"},
                              {"navigate", Navigate(NAVDIR_FIRSTCHILD, 0), S_OK, u"empty"},
                              {"hit test", HitTest(60, 30), S_OK, u"empty"},
                          });
  TInterfacePtr<IDispatch> Parent;
  // ParentHelper of Inner is still set, but with its own owner gone Inner no longer reports it.
  Inner->OwnerObjectDestroyed();
  EXPECT_EQ(S_OK, InnerRef->Get_accParent(Parent.Put()));
  EXPECT_FALSE(Parent);
}

TEST_F(gxAccessibility, TreeAndVisibility) {
  TInterfacePtr<IDispatch> Parent;
  EXPECT_EQ(S_OK, InnerRef->Get_accParent(Parent.Put()));
  EXPECT_EQ(Root->AsDispatch(), Parent.get());
  EXPECT_EQ(Root, Inner->GetRootHelper());
  // Parent still holds the object from the call above, so the check after this one shows that the
  // output was reset to null.
  EXPECT_EQ(S_FALSE, RootRef->Get_accParent(Parent.Put())); // no parent object and no window
  EXPECT_FALSE(Parent);
  EXPECT_TRUE(Root->Visible());
  // A second bit is set as well, so that a comparison of the whole state with the invisible flag
  // would not pass.
  Root->SelfState = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_FOCUSED;
  EXPECT_FALSE(Root->Visible());
}

// The window's parent comes from the accessibility library: the standard object of the container window.
TEST_F(gxAccessibility, ParentFromTheWindowAndWithoutTheLibrary) {
  // A window class name can be registered once per process, so the static keeps a repeated run of
  // the test from failing on a duplicate.
  static const bool Registered = [] {
    WNDCLASSW C{};
    C.lpfnWndProc = &DefWindowProcW;
    C.lpszClassName = u"KxAccessibilityProbe";
    return RegisterClassW(&C) != 0;
  }();
  ASSERT_TRUE(Registered);
  HWND Frame = CreateWindowExW(0, u"KxAccessibilityProbe", u"Board", WS_POPUP | WS_VISIBLE, 30, 40, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
  HWND Panel = CreateWindowExW(0, u"KxAccessibilityProbe", u"", WS_CHILD | WS_VISIBLE, 5, 6, 50, 60, Frame,
                               nullptr, nullptr, nullptr);
  ASSERT_TRUE(Frame && Panel);
  // Destroying the frame destroys its child window Panel too. The guard also runs when an ASSERT
  // leaves the test early.
  auto Done = Finally([&] { DestroyWindow(Frame); });
  // Root has no ParentHelper, so its parent is sought through this window. The object found
  // belongs to Frame, the window around Panel, as the name "Board" and the rectangle 30,40,300,200
  // show.
  Root->Window = Panel;

  TInterfacePtr<IDispatch> Parent;
  ASSERT_EQ(S_OK, RootRef->Get_accParent(Parent.Put()));
  TInterfacePtr<IAccessible> Standard;
  ASSERT_EQ(S_OK, Parent->QueryInterface(IID_IAccessible, Standard.PutVoid()));
  RunCases(Standard.get(), {
                               {"window text as name", Name(0), S_OK, u"Board"},
                               {"window role", Role(0), S_OK, u"I4 9"},
                               {"visible", State(0), S_OK, u"I4 0"},
                               {"window rectangle", Location(0), S_OK, u"30,40,300,200"},
                               {"only itself", Name(1), E_INVALIDARG, u""},
                               {"no value", Value(0), DISP_E_MEMBERNOTFOUND, u""},
                           });
  TInterfacePtr<IDispatch> Desktop;
  EXPECT_EQ(S_OK, Standard->Get_accParent(Desktop.Put())); // a top-level window's parent is the desktop
  TInterfacePtr<IAccessible> DesktopAccessible;
  ASSERT_EQ(S_OK, Desktop->QueryInterface(IID_IAccessible, DesktopAccessible.PutVoid()));
  TInterfacePtr<IDispatch> Beyond;
  // The chain ends at the desktop, which has no parent of its own.
  EXPECT_EQ(S_FALSE, DesktopAccessible->Get_accParent(Beyond.Put()));
  RunCases(DesktopAccessible.get(), {{"the screen", Location(0), S_OK, u"0,0,1920,1080"}});

  // The library has to be loaded again for the setting to take effect, here and when it is undone.
  KxSetAccessibilityLibraryMissing(true);
  gxLoadAccessibilityLibrary();
  // Brings the library back for the tests that follow in the same process, even after a failed
  // ASSERT.
  auto Restore = Finally([] {
    KxSetAccessibilityLibraryMissing(false);
    gxLoadAccessibilityLibrary();
  });
  // Root still has its window, but without the library it yields no parent object, and the answer
  // is the same as for no window at all.
  EXPECT_EQ(S_FALSE, RootRef->Get_accParent(Parent.Put()));
  EXPECT_FALSE(Parent);
  // Not null beforehand, to show that the failing call clears it.
  void* Object = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_FAIL, gxGetAccessibleObjectFromWindow(Frame, 0, IID_IAccessible, &Object));
  EXPECT_EQ(nullptr, Object);
}

} // namespace
