// Accessibility objects and the binding of the accessibility library.
#include "ui/foundation/gxAccessibility.h"

#include <mutex>

namespace {

// The state shared by the functions below, to be touched with LibraryLock held. Loaded records
// that a load was tried, not that it succeeded, so a missing library isn't searched for again on
// every request.
struct TAccessibilityLibrary {
  HMODULE Module = nullptr;
  LPFNACCESSIBLEOBJECTFROMWINDOW AccessibleObjectFromWindow = nullptr;
  bool Loaded = false;     // the start-up has run
  bool Registered = false; // the shut-down is with the units loader
};

// Function-local statics are built on first use, with initialisation guarded by the language, so
// the state and its lock are ready even for a call made during static start-up.
TAccessibilityLibrary& Library() {
  static TAccessibilityLibrary L;
  return L;
}

std::mutex& LibraryLock() {
  static std::mutex M;
  return M;
}

// Expects the lock to be held. The function pointer is cleared with the module because it points
// into code that may be unloaded. Loaded stays set, so a later request fails and doesn't bring the
// library back; a second call finds no module and does nothing.
void DoFreeLibrary(TAccessibilityLibrary& L) {
  if (L.Module) FreeLibrary(L.Module);
  L.Module = nullptr;
  L.AccessibleObjectFromWindow = nullptr;
}

// Expects the lock to be held. Releasing the earlier module first keeps repeated loads from piling
// up module references. If the library or its export is missing, the function pointer stays null
// and requests answer E_FAIL.
void DoLoadLibrary(TAccessibilityLibrary& L) {
  DoFreeLibrary(L);
  L.Loaded = true;
  L.Module = LoadLibraryW(u"oleacc.dll");
  if (L.Module)
    L.AccessibleObjectFromWindow = reinterpret_cast<LPFNACCESSIBLEOBJECTFROMWINDOW>(
        reinterpret_cast<void*>(GetProcAddress(L.Module, "AccessibleObjectFromWindow")));
  // However often the library is loaded, the shut-down is registered once. AddUnit runs with the
  // lock held and the registered function takes the same non-recursive lock, so it must not be
  // called back from within AddUnit.
  if (!L.Registered) {
    L.Registered = true;
    if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->AddUnit(nullptr, &gxFreeAccessibilityLibrary);
  }
}

// The child id a variant carries; false for a variant that carries none.
bool ChildIdOf(const Variant& varChild, Integer& AChildID) {
  if (!VarIsOrdinal(varChild)) return false;
  AChildID = varChild.AsInteger();
  return true;
}

// Resets an optional result to its empty value: null, 0, an empty text or an empty variant. It
// accepts a null pointer, so methods that just refuse a request need no pointer check of their
// own.
template <class T> void ClearOut(T* P) {
  if (P) *P = T();
}

} // namespace

HRESULT gxGetAccessibleObjectFromWindow(HWND AWindow, DWORD AObjectID, REFIID AIID, void** AObject) {
  if (AObject) *AObject = nullptr;
  LPFNACCESSIBLEOBJECTFROMWINDOW Proc = nullptr;
  {
    // The lock covers the lazy load and the copy of the pointer, not the call that follows. That
    // call can send a message to the window and lead back into this code, where a lock still held
    // would deadlock.
    std::lock_guard<std::mutex> G(LibraryLock());
    TAccessibilityLibrary& L = Library();
    if (!L.Loaded) DoLoadLibrary(L);
    Proc = L.AccessibleObjectFromWindow;
  }
  if (!Proc) return E_FAIL;
  return Proc(AWindow, AObjectID, AIID, AObject);
}

// Loads unconditionally, so it also brings the library back after gxFreeAccessibilityLibrary,
// which the lazy path doesn't do.
void gxLoadAccessibilityLibrary() {
  std::lock_guard<std::mutex> G(LibraryLock());
  DoLoadLibrary(Library());
}

void gxFreeAccessibilityLibrary() {
  std::lock_guard<std::mutex> G(LibraryLock());
  DoFreeLibrary(Library());
}

// ---------------------------------------------------------------------------------------------------
// The virtual operations

void TgxAccessibilityHelper::Create(TObject* AOwnerObject) {
  // Clients may hold references that outlast the owner. The live flag tells Call when the owner
  // can no longer be asked.
  FOwnerObject = AOwnerObject;
  FIsOwnerObjectLive = true;
}

void TgxAccessibilityHelper::OwnerObjectDestroyed() {
  // FOwnerObject keeps its old value, so code has to test the flag and not the pointer.
  FIsOwnerObjectLive = false;
}

// The base class has no children, so CheckChildElement rejects positive child ids before reaching
// this. A descendant that reports children has to override it, or the exception ends the client's
// call as E_FAIL.
bool TgxAccessibilityHelper::ChildIsSimpleElement(Integer /*AIndex*/) {
  throw EkxException(u"");
}

void TgxAccessibilityHelper::DoDefaultAction(Integer /*AChildID*/) {}

bool TgxAccessibilityHelper::Focused(bool& AIsChildFocused, Integer& AFocusedChildIndex) {
  AIsChildFocused = false;
  AFocusedChildIndex = -1;
  return false;
}

TgxAccessibilityHelper* TgxAccessibilityHelper::GetChild(Integer /*AIndex*/) {
  return nullptr;
}

Integer TgxAccessibilityHelper::GetChildCount() {
  return 0;
}

// NavigateThroughParent calls this on the parent, so a helper that others return from GetParent
// has to override it.
Integer TgxAccessibilityHelper::GetChildIndex(TgxAccessibilityHelper* /*AChild*/) {
  throw EkxException(u"");
}

String TgxAccessibilityHelper::GetDefaultActionDescription(Integer /*AChildID*/) {
  return String();
}

String TgxAccessibilityHelper::GetDescription(Integer /*AChildID*/) {
  return String();
}

TgxAccessibleObjectHitTest TgxAccessibilityHelper::GetHitTest(Integer /*AScreenX*/, Integer /*AScreenY*/,
                                                              Integer& AChildIndex) {
  AChildIndex = -1;
  return aohtNone;
}

void TgxAccessibilityHelper::GetKeyboardAccessParameters(Integer /*AChildID*/, TShortCut& AShortCut,
                                                         String& ACaptionWithAccelChars) {
  AShortCut = 0;
  ACaptionWithAccelChars.clear();
}

String TgxAccessibilityHelper::GetName(Integer /*AChildID*/) {
  return String();
}

HWND TgxAccessibilityHelper::GetOwnerObjectWindow() {
  return nullptr;
}

TgxAccessibilityHelper* TgxAccessibilityHelper::GetParent() {
  return nullptr;
}

Integer TgxAccessibilityHelper::GetRole(Integer /*AChildID*/) {
  return 0;
}

bool TgxAccessibilityHelper::GetSelectable() {
  return false;
}

Cardinal TgxAccessibilityHelper::GetState(Integer /*AChildID*/) {
  return 0;
}

// The empty set makes the calls that depend on a property answer DISP_E_MEMBERNOTFOUND. Name, role
// and state aren't tied to a property and work without an override.
TgxAccessibleObjectProperties TgxAccessibilityHelper::GetSupportedProperties(Integer /*AChildID*/) {
  return TgxAccessibleObjectProperties();
}

// Get_accValue gets here after aopValue has been found among the supported properties, so a
// descendant that declares aopValue has to override this as well.
String TgxAccessibilityHelper::GetValue(Integer /*AChildID*/) {
  throw EkxException(u"");
}

// Takes and returns zero-based child indexes, while clients use ids from 1. Returning the index
// passed in means that there is no neighbour in that direction.
Integer TgxAccessibilityHelper::NavigateToChild(Integer /*ACurrentChildIndex*/,
                                                TgxAccessibilityNavigationDirection /*ADirection*/) {
  throw EkxException(u"");
}

void TgxAccessibilityHelper::SetValue(Integer /*AChildID*/, const String& /*Value*/) {}

TRect TgxAccessibilityHelper::GetScreenBounds(Integer /*AChildID*/) {
  return TRect();
}

// Climbs until a helper has no parent and returns this helper if it has none. The parent chain
// must not contain a cycle, or the loop wouldn't end.
TgxAccessibilityHelper* TgxAccessibilityHelper::GetRootHelper() {
  TgxAccessibilityHelper* Result = this;
  while (TgxAccessibilityHelper* Parent = Result->GetParent())
    Result = Parent;
  return Result;
}

// Visibility is derived from the helper's own state, so the base class, whose state is 0, counts
// as visible.
bool TgxAccessibilityHelper::GetVisible() {
  return (GetState(0) & static_cast<Cardinal>(STATE_SYSTEM_INVISIBLE)) == 0;
}

// ---------------------------------------------------------------------------------------------------
// Common steps of the accessibility calls

// Clears the results, answers S_OK with them cleared once the owner is gone, and is the boundary of the
// call: whatever an operation raises ends as E_FAIL with the results cleared.
template <class TClear, class TBody> HRESULT TgxAccessibilityHelper::Call(TClear&& AClear, TBody&& ABody) {
  // Runs first so that each early answer leaves defined results, and may run a second time after
  // an exception, so it has to be repeatable and must not raise. It writes through the client's
  // pointers, which is why callers refuse null ones before coming here.
  AClear();
  if (!FIsOwnerObjectLive) return S_OK;
  try {
    return ABody();
  } catch (...) {
    // The body may have written part of its results before it raised.
    AClear();
    return E_FAIL;
  }
}

HRESULT TgxAccessibilityHelper::CheckChildElement(const Variant& varChild, Integer& AElement) {
  Integer ID = 0;
  // Accepts ids from 0, the object itself, to the child count. With 5 children, 6 and -1 are
  // refused, as is a variant that holds no ordinal.
  if (!ChildIdOf(varChild, ID) || ID < 0 || ID > GetChildCount()) return E_INVALIDARG;
  if (ID == CHILDID_SELF) {
    AElement = 0;
    return S_OK;
  }
  // A child with an accessible object of its own isn't addressed through its parent; the client
  // has to ask that object. Id 3 is looked up as index 2.
  if (!ChildIsSimpleElement(ID - 1)) return E_INVALIDARG;
  AElement = ID - 1;
  return S_OK;
}

HRESULT TgxAccessibilityHelper::CheckProperty(const Variant& varChild, TgxAccessibleObjectProperty AProperty,
                                              Integer& AElement) {
  // The child is checked first, so a bad id gives E_INVALIDARG whatever the property. Support is
  // asked for the element and may differ between elements.
  const HRESULT R = CheckChildElement(varChild, AElement);
  if (R != S_OK) return R;
  return GetSupportedProperties(AElement).Contains(AProperty) ? S_OK : DISP_E_MEMBERNOTFOUND;
}

// Turns a child id into the form a client can use: a simple element stays a number, while a child
// with its own object is replaced by that object's IDispatch. If id 2 isn't simple, the child at
// index 1 is returned. Variants that hold no integer are left alone.
void TgxAccessibilityHelper::CheckSimpleChildElementToBeReturned(Variant& AChild) {
  if (AChild.VType() != varInteger) return;
  const Integer ID = AChild.AsInteger();
  if (ID == CHILDID_SELF || ChildIsSimpleElement(ID - 1)) return;
  TgxAccessibilityHelper* Child = GetChild(ID - 1);
  AChild = Variant(Child ? Child->AsDispatch() : nullptr);
}

namespace {

// S_FALSE for an empty text, S_OK otherwise.
HRESULT TextResult(const String& AText) {
  return AText.empty() ? S_FALSE : S_OK;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// IUnknown, IDispatch and IOleWindow

HRESULT TgxAccessibilityHelper::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  *ppvObject = nullptr;
  // IAccessible derives from IDispatch and so from IUnknown, and one pointer serves all three. COM
  // identity needs the IUnknown answer to be the same each time. The casts matter because a void
  // pointer has to address the exact interface the client asked for.
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IgxAccessible)
    *ppvObject = static_cast<IAccessible*>(this);
  else if (riid == IID_IOleWindow)
    *ppvObject = static_cast<IOleWindow*>(this);
  else
    return E_NOINTERFACE;
  // The reference belongs to the client, which releases it; a refused interface returns earlier
  // and adds none.
  _AddRef();
  return S_OK;
}

// Late binding isn't offered: the four IDispatch methods answer E_NOTIMPL, and clients use the
// IAccessible methods directly.
HRESULT TgxAccessibilityHelper::GetTypeInfoCount(unsigned int* pctinfo) {
  ClearOut(pctinfo);
  return E_NOTIMPL;
}

HRESULT TgxAccessibilityHelper::GetTypeInfo(unsigned int, LCID, ITypeInfo** ppTInfo) {
  ClearOut(ppTInfo);
  return E_NOTIMPL;
}

HRESULT TgxAccessibilityHelper::GetIDsOfNames(REFIID, const char16_t**, unsigned int, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT TgxAccessibilityHelper::Invoke(DISPID, REFIID, LCID, Word, DISPPARAMS*, Variant*, EXCEPINFO*,
                                       unsigned int*) {
  return E_NOTIMPL;
}

HRESULT TgxAccessibilityHelper::GetWindow(HWND* phwnd) {
  if (!phwnd) return E_POINTER;
  *phwnd = nullptr;
  // This method doesn't go through Call, so it needs its own barrier to keep exceptions from
  // crossing the COM boundary. A null window is still answered with S_OK.
  try {
    *phwnd = GetOwnerObjectWindow();
    return S_OK;
  } catch (...) {
    *phwnd = nullptr;
    return E_FAIL;
  }
}

HRESULT TgxAccessibilityHelper::ContextSensitiveHelp(BOOL) {
  return S_OK;
}

// ---------------------------------------------------------------------------------------------------
// IAccessible

HRESULT TgxAccessibilityHelper::Get_accParent(IDispatch** ppdispParent) {
  if (!ppdispParent) return E_POINTER;
  return Call([&] { *ppdispParent = nullptr; },
              [&]() -> HRESULT {
                // A parent helper takes precedence over the window hierarchy. The reference added
                // here is handed to the client.
                if (TgxAccessibilityHelper* Parent = GetParent()) {
                  *ppdispParent = Parent->AsDispatch();
                  Parent->_AddRef();
                  return S_OK;
                }
                HWND Window = GetOwnerObjectWindow();
                if (!Window) return S_FALSE;
                // For a top-level window the system's GetParent may return the owner window, which
                // isn't its container, so windows without WS_CHILD report the desktop.
                HWND Container = (GetWindowLongW(Window, GWL_STYLE) & static_cast<LONG>(WS_CHILD))
                                     ? ::GetParent(Window)
                                     : GetDesktopWindow();
                void* Object = nullptr;
                // The system call hands over an object whose reference is already counted for the
                // receiver, so this path adds none, unlike the helper path above.
                if (Container &&
                    gxGetAccessibleObjectFromWindow(Container, static_cast<DWORD>(OBJID_WINDOW),
                                                    IID_IgxAccessible, &Object) == S_OK &&
                    Object) {
                  *ppdispParent = static_cast<IAccessible*>(Object);
                  return S_OK;
                }
                return S_FALSE;
              });
}

HRESULT TgxAccessibilityHelper::Get_accChildCount(Integer* pcountChildren) {
  if (!pcountChildren) return E_POINTER;
  return Call([&] { *pcountChildren = 0; },
              [&] {
                *pcountChildren = GetChildCount();
                return S_OK;
              });
}

HRESULT TgxAccessibilityHelper::Get_accChild(const Variant& varChild, IDispatch** ppdispChild) {
  if (!ppdispChild) return E_POINTER;
  return Call([&] { *ppdispChild = nullptr; },
              [&]() -> HRESULT {
                Integer ID = 0;
                // Starts at 1 because id 0 is the object itself and not one of its children.
                if (!ChildIdOf(varChild, ID) || ID < 1 || ID > GetChildCount()) return E_INVALIDARG;
                // S_FALSE tells the client that the child exists without an object of its own and
                // is reached through this object and its id.
                if (ChildIsSimpleElement(ID - 1)) return S_FALSE;
                TgxAccessibilityHelper* Child = GetChild(ID - 1);
                if (!Child) return E_INVALIDARG;
                *ppdispChild = Child->AsDispatch();
                // Returning a COM object passes a reference to the client, which will release it.
                Child->_AddRef();
                return S_OK;
              });
}

// A null AProperty skips the support test and leaves the check of the child id. The body runs once
// the checks have passed; otherwise their error code becomes the answer.
HRESULT TgxAccessibilityHelper::ElementCall(const Variant& varChild,
                                            const TgxAccessibleObjectProperty* AProperty,
                                            const std::function<HRESULT(Integer)>& ABody) {
  Integer Element = 0;
  const HRESULT R =
      AProperty ? CheckProperty(varChild, *AProperty, Element) : CheckChildElement(varChild, Element);
  return R == S_OK ? ABody(Element) : R;
}

// The getter comes as a member pointer to a virtual operation, so a descendant's override is what
// runs. AEmptyIsFalse decides whether an empty text is reported as S_FALSE or as a valid S_OK
// answer.
HRESULT TgxAccessibilityHelper::TextCall(const Variant& varChild, String* AText,
                                         const TgxAccessibleObjectProperty* AProperty, bool AEmptyIsFalse,
                                         String (TgxAccessibilityHelper::*AGet)(Integer)) {
  if (!AText) return E_POINTER;
  return Call([&] { AText->clear(); },
              [&] {
                return ElementCall(varChild, AProperty, [&](Integer Element) {
                  *AText = (this->*AGet)(Element);
                  return AEmptyIsFalse ? TextResult(*AText) : S_OK;
                });
              });
}

// No property is tested here, so role and state are available for every element that passes the
// child check.
HRESULT TgxAccessibilityHelper::NumberCall(const Variant& varChild, Variant* ANumber,
                                           const std::function<Integer(Integer)>& AGet) {
  if (!ANumber) return E_POINTER;
  return Call([&] { *ANumber = Variant(); },
              [&] {
                return ElementCall(varChild, nullptr, [&](Integer Element) {
                  *ANumber = Variant(AGet(Element));
                  return S_OK;
                });
              });
}

HRESULT TgxAccessibilityHelper::Get_accName(const Variant& varChild, String* pszName) {
  return TextCall(varChild, pszName, nullptr, true, &TgxAccessibilityHelper::GetName);
}
// Tied to aopValue, and an empty value is still S_OK, whereas an empty name or description gives
// S_FALSE.
HRESULT TgxAccessibilityHelper::Get_accValue(const Variant& varChild, String* pszValue) {
  static constexpr TgxAccessibleObjectProperty kProperty = aopValue;
  return TextCall(varChild, pszValue, &kProperty, false, &TgxAccessibilityHelper::GetValue);
}
HRESULT TgxAccessibilityHelper::Get_accDescription(const Variant& varChild, String* pszDescription) {
  static constexpr TgxAccessibleObjectProperty kProperty = aopDescription;
  return TextCall(varChild, pszDescription, &kProperty, true, &TgxAccessibilityHelper::GetDescription);
}
HRESULT TgxAccessibilityHelper::Get_accRole(const Variant& varChild, Variant* pvarRole) {
  return NumberCall(varChild, pvarRole, [this](Integer Element) { return GetRole(Element); });
}
HRESULT TgxAccessibilityHelper::Get_accState(const Variant& varChild, Variant* pvarState) {
  // The state is a set of bits. The cast stores the same bit pattern as a signed number, so a set
  // top bit reads as negative.
  return NumberCall(varChild, pvarState,
                    [this](Integer Element) { return static_cast<Integer>(GetState(Element)); });
}
HRESULT TgxAccessibilityHelper::Get_accHelp(const Variant&, String* pszHelp) {
  ClearOut(pszHelp);
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT TgxAccessibilityHelper::Get_accHelpTopic(String* pszHelpFile, const Variant&, Integer* pidTopic) {
  ClearOut(pszHelpFile);
  ClearOut(pidTopic);
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT TgxAccessibilityHelper::Get_accKeyboardShortcut(const Variant& varChild,
                                                        String* pszKeyboardShortcut) {
  if (!pszKeyboardShortcut) return E_POINTER;
  return Call([&] { pszKeyboardShortcut->clear(); },
              [&] {
                Integer Element = 0;
                HRESULT R = CheckProperty(varChild, aopShortcut, Element);
                if (R != S_OK) return R;
                TShortCut Key = 0;
                String Caption;
                GetKeyboardAccessParameters(Element, Key, Caption);
                // An accelerator character in the caption wins over the shortcut: it is returned
                // as a one-character text, and Key is converted to text when the caption has none.
                // If both are missing, the base class's answer, the result depends on the text
                // made from 0.
                const Char HotKey = GetHotkey(Caption);
                *pszKeyboardShortcut = HotKey ? String(1, HotKey) : ShortCutToText(Key);
                return TextResult(*pszKeyboardShortcut);
              });
}

HRESULT TgxAccessibilityHelper::Get_accFocus(Variant* pvarChild) {
  if (!pvarChild) return E_POINTER;
  return Call([&] { *pvarChild = Variant(); },
              [&] {
                // Asked of the object itself, since the question concerns the whole object and
                // carries no child id.
                if (!GetSupportedProperties(0).Contains(aopFocus)) return DISP_E_MEMBERNOTFOUND;
                bool IsChildFocused = false;
                Integer Index = -1;
                // With neither the object nor a child focused, the answer is S_FALSE and the
                // variant stays empty.
                if (!Focused(IsChildFocused, Index)) return S_FALSE;
                *pvarChild = Variant(IsChildFocused ? Index + 1 : Integer(0));
                // A focused child at index 2 has become id 3 by now; if it has an object of its
                // own, the client receives that object.
                CheckSimpleChildElementToBeReturned(*pvarChild);
                return S_OK;
              });
}

HRESULT TgxAccessibilityHelper::Get_accSelection(Variant* pvarChildren) {
  ClearOut(pvarChildren);
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT TgxAccessibilityHelper::Get_accDefaultAction(const Variant& varChild, String* pszDefaultAction) {
  static constexpr TgxAccessibleObjectProperty kProperty = aopDefaultAction;
  return TextCall(varChild, pszDefaultAction, &kProperty, false,
                  &TgxAccessibilityHelper::GetDefaultActionDescription);
}
HRESULT TgxAccessibilityHelper::accSelect(Integer, const Variant&) {
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT TgxAccessibilityHelper::accLocation(Integer* pxLeft, Integer* pyTop, Integer* pcxWidth,
                                            Integer* pcyHeight, const Variant& varChild) {
  // All four pointers are required because clearing the results writes through each of them.
  if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight) return E_POINTER;
  return Call([&] { *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0; },
              [&] {
                Integer Element = 0;
                HRESULT R = CheckProperty(varChild, aopLocation, Element);
                if (R != S_OK) return R;
                // COM clients expect a position and a size, so a rectangle from 10 to 110 across
                // is reported as left 10 and width 100, not as right 110.
                const TRect Bounds = GetScreenBounds(Element);
                *pxLeft = Bounds.Left;
                *pyTop = Bounds.Top;
                *pcxWidth = Bounds.Width();
                *pcyHeight = Bounds.Height();
                return S_OK;
              });
}

// Moves between siblings, which the parent alone can order, by asking the parent with this
// helper's id as the start. The result has already been cleared by accNavigate, so the early
// answers leave it empty.
HRESULT TgxAccessibilityHelper::NavigateThroughParent(Integer navDir, Variant* pvarEndUpAt) {
  TgxAccessibilityHelper* Parent = GetParent();
  if (!Parent) return S_FALSE;
  if (!Parent->IsOwnerObjectLive()) return S_OK; // what the parent's own call answers
  // Tested here because the parent itself would answer DISP_E_MEMBERNOTFOUND; for the child it
  // just means that there is nowhere to go.
  if (!Parent->GetSupportedProperties(0).Contains(aopLocation)) return S_FALSE;
  // Index 0 becomes id 1. A non-zero start also keeps the parent from passing the request on to
  // its own parent.
  const Variant Start(Parent->GetChildIndex(this) + 1);
  // The parent's answer is already in the parent's terms: its child objects come as their IDispatch.
  return Parent->accNavigate(navDir, Start, pvarEndUpAt) == S_OK ? S_OK : S_FALSE;
}

HRESULT TgxAccessibilityHelper::accNavigate(Integer navDir, const Variant& varStart, Variant* pvarEndUpAt) {
  if (!pvarEndUpAt) return E_POINTER;
  return Call([&] { *pvarEndUpAt = Variant(); },
              [&]() -> HRESULT {
                Integer Start = 0;
                if (!ChildIdOf(varStart, Start) || Start < 0) return E_INVALIDARG;
                const bool ToChild = navDir == NAVDIR_FIRSTCHILD || navDir == NAVDIR_LASTCHILD;
                // Comes before the support test below because a move from the object itself
                // depends on the parent's aopLocation and not on this object's.
                if (!ToChild && Start == CHILDID_SELF) return NavigateThroughParent(navDir, pvarEndUpAt);
                // First and last child can be asked from the object itself alone, while the other
                // directions need the id of an existing child. With 3 children, a start of 4 is
                // refused.
                if (ToChild ? Start != CHILDID_SELF : Start > GetChildCount()) return E_INVALIDARG;
                if (!GetSupportedProperties(0).Contains(aopLocation)) return DISP_E_MEMBERNOTFOUND;
                Integer End = 0;
                if (ToChild) {
                  const Integer Count = GetChildCount();
                  if (Count == 0) return S_FALSE;
                  // Ids run from 1 to the child count, so the count is also the last child's id.
                  End = navDir == NAVDIR_FIRSTCHILD ? 1 : Count;
                } else {
                  TgxAccessibilityNavigationDirection Direction;
                  switch (navDir) {
                  case NAVDIR_UP:
                    Direction = andUp;
                    break;
                  case NAVDIR_DOWN:
                    Direction = andDown;
                    break;
                  case NAVDIR_LEFT:
                    Direction = andLeft;
                    break;
                  case NAVDIR_RIGHT:
                    Direction = andRight;
                    break;
                  case NAVDIR_NEXT:
                    Direction = andNext;
                    break;
                  case NAVDIR_PREVIOUS:
                    Direction = andPrev;
                    break;
                  // Refuses unknown directions, so Direction has a value whenever NavigateToChild
                  // is called.
                  default:
                    return E_INVALIDARG;
                  }
                  // Starting from id 2 passes index 1. An answer of 2 becomes id 3, while an
                  // answer of 1 means that nothing lies that way and gives S_FALSE.
                  const Integer Index = NavigateToChild(Start - 1, Direction);
                  if (Index == Start - 1) return S_FALSE;
                  End = Index + 1;
                }
                Variant Result(End);
                // The destination may be a child with its own object, which goes out as that
                // object and not as a number. NavigateThroughParent relies on this conversion
                // being done here.
                CheckSimpleChildElementToBeReturned(Result);
                *pvarEndUpAt = Result;
                return S_OK;
              });
}

HRESULT TgxAccessibilityHelper::accHitTest(Integer xLeft, Integer yTop, Variant* pvarChild) {
  if (!pvarChild) return E_POINTER;
  return Call([&] { *pvarChild = Variant(); },
              [&] {
                if (!GetSupportedProperties(0).Contains(aopLocation)) return DISP_E_MEMBERNOTFOUND;
                // A point outside the object's own bounds is settled without calling GetHitTest,
                // so overrides see points inside the bounds that GetScreenBounds(0) reports.
                if (!GetScreenBounds(0).Contains(TPoint(xLeft, yTop))) return S_FALSE;
                Integer Index = -1;
                switch (GetHitTest(xLeft, yTop, Index)) {
                case aohtSelf:
                  *pvarChild = Variant(Integer(CHILDID_SELF));
                  break;
                case aohtChild: {
                  // The child index counts from 0 and ids from 1, so a hit on index 0 is reported
                  // as id 1, or as that child's object if it has one.
                  Variant Result(Index + 1);
                  CheckSimpleChildElementToBeReturned(Result);
                  *pvarChild = Result;
                  break;
                }
                default:
                  return S_FALSE;
                }
                return S_OK;
              });
}

HRESULT TgxAccessibilityHelper::accDoDefaultAction(const Variant& varChild) {
  static constexpr TgxAccessibleObjectProperty kProperty = aopDefaultAction;
  // There is no result to clear, so the first step is empty. Call still supplies the S_OK answer
  // once the owner is gone and turns exceptions into E_FAIL.
  return Call([] {},
              [&] {
                return ElementCall(varChild, &kProperty, [&](Integer Element) {
                  DoDefaultAction(Element);
                  return S_OK;
                });
              });
}

HRESULT TgxAccessibilityHelper::Set_accName(const Variant&, const String&) {
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT TgxAccessibilityHelper::Set_accValue(const Variant& varChild, const String& szValue) {
  static constexpr TgxAccessibleObjectProperty kProperty = aopValue;
  return Call([] {},
              [&] {
                // The same aopValue test guards reading and writing. A descendant that shows a
                // value but doesn't override SetValue answers S_OK and changes nothing, because
                // the base operation is empty.
                return ElementCall(varChild, &kProperty, [&](Integer Element) {
                  SetValue(Element, szValue);
                  return S_OK;
                });
              });
}
