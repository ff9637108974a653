// The window layer's accessibility library: loading it by name and the standard object of a window.
#include "platform/window/OleAcc.h"

#include <atomic>
#include <cstring>

#include "platform/runtime/LastError.h"

namespace {

// The module handle the library answers with: a fixed value that is no address and no other handle.
HMODULE OleAccModule() {
  return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x74E50000));
}

// Read only by LoadLibraryW, so setting it stops later loads by name but leaves handles already
// given out working and freeable.
std::atomic<bool> LibraryMissing{false};
// Loads not yet undone by FreeLibrary. Every load answers with the same handle value, so this
// count alone tells whether the library is loaded.
std::atomic<int> LoadCount{0};

// Folds only the letters A to Z, which is enough for the fixed ASCII names it is given. Neither
// text may be null.
bool SameTextNoCase(LPCWSTR a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char16_t ca = *a, cb = static_cast<char16_t>(*b);
    if (ca >= u'A' && ca <= u'Z') ca = static_cast<char16_t>(ca - u'A' + u'a');
    if (cb >= u'A' && cb <= u'Z') cb = static_cast<char16_t>(cb - u'A' + u'a');
    if (ca != cb) return false;
  }
  // The loop stops at the end of the shorter text, so both must have ended: "oleacc" against
  // "oleacc.dll" stops with b at the dot and gives false.
  return !*a && !*b;
}

// The standard object of a window: it answers for itself only.
class TWindowAccessible : public TInterfacedObject, public IAccessible, public IOleWindow {
  KX_CLASS(TWindowAccessible, TInterfacedObject)
 public:
  // The handle is only noted, not owned: the window may be destroyed while callers still hold this
  // object, so the calls below must cope with a dead handle.
  void Create(HWND AWindow) { FWindow = AWindow; }

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    // IUnknown is a base of both interfaces. Always answering it through IAccessible gives one
    // pointer per object, which COM callers compare to tell objects apart.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible)
      *ppvObject = static_cast<IAccessible*>(this);
    else if (riid == IID_IOleWindow)
      *ppvObject = static_cast<IOleWindow*>(this);
    else
      return E_NOINTERFACE;
    _AddRef();
    return S_OK;
  }
  // Both interfaces share the one reference count of TInterfacedObject, so a reference taken
  // through either may be released through the other.
  std::uint32_t AddRef() override { return _AddRef(); }
  std::uint32_t Release() override { return _Release(); }

  HRESULT GetTypeInfoCount(unsigned int* pctinfo) override {
    if (pctinfo) *pctinfo = 0;
    return E_NOTIMPL;
  }
  HRESULT GetTypeInfo(unsigned int, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo) *ppTInfo = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID, const char16_t**, unsigned int, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, Word, DISPPARAMS*, Variant*, EXCEPINFO*, unsigned int*) override {
    return E_NOTIMPL;
  }

  HRESULT Get_accParent(IDispatch** ppdispParent) override {
    if (!ppdispParent) return E_POINTER;
    *ppdispParent = nullptr;
    if (IsDesktop() || !IsWindow(FWindow)) return S_FALSE;
    // For a window without WS_CHILD, GetParent would give the owner. An owned dialog therefore
    // reports the desktop as its parent, not the window that owns it.
    HWND Parent =
        (GetWindowLongW(FWindow, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) ? GetParent(FWindow) : nullptr;
    if (!Parent) Parent = GetDesktopWindow();
    // Makes a new object for the parent on each call, with a reference the caller must release.
    // Any failure becomes S_FALSE with a null pointer.
    return AccessibleObjectFromWindow(Parent, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(ppdispParent)) == S_OK
               ? S_OK
               : S_FALSE;
  }
  HRESULT Get_accChildCount(Integer* pcountChildren) override {
    if (!pcountChildren) return E_POINTER;
    *pcountChildren = 0;
    // Zero even for a window that has child windows: they are not listed here, and Get_accChild
    // refuses every id to match.
    return S_OK;
  }
  HRESULT Get_accChild(const Variant&, IDispatch** ppdispChild) override {
    if (ppdispChild) *ppdispChild = nullptr;
    return E_INVALIDARG;
  }
  HRESULT Get_accName(const Variant& varChild, String* pszName) override {
    if (!pszName) return E_POINTER;
    pszName->clear();
    if (!IsSelf(varChild)) return E_INVALIDARG;
    const int Length = GetWindowTextLengthW(FWindow);
    if (Length <= 0) return S_FALSE;
    // GetWindowTextW also writes a terminating null, so the buffer is one longer than the text.
    // For "Save" it holds 5 units, the call returns 4, and the second resize drops the terminator.
    pszName->resize(static_cast<std::size_t>(Length) + 1);
    pszName->resize(static_cast<std::size_t>(GetWindowTextW(FWindow, pszName->data(), Length + 1)));
    return S_OK;
  }
  HRESULT Get_accValue(const Variant& varChild, String* psz) override { return Unsupported(varChild, psz); }
  HRESULT Get_accDescription(const Variant& varChild, String* psz) override {
    return Unsupported(varChild, psz);
  }
  HRESULT Get_accRole(const Variant& varChild, Variant* pvarRole) override {
    if (!pvarRole) return E_POINTER;
    *pvarRole = Variant();
    if (!IsSelf(varChild)) return E_INVALIDARG;
    *pvarRole = Variant(ROLE_SYSTEM_WINDOW);
    return S_OK;
  }
  HRESULT Get_accState(const Variant& varChild, Variant* pvarState) override {
    if (!pvarState) return E_POINTER;
    *pvarState = Variant();
    if (!IsSelf(varChild)) return E_INVALIDARG;
    *pvarState = Variant(
        IsDesktop() || IsWindowVisible(FWindow) ? Integer(0) : static_cast<Integer>(STATE_SYSTEM_INVISIBLE));
    return S_OK;
  }
  HRESULT Get_accHelp(const Variant& varChild, String* psz) override { return Unsupported(varChild, psz); }
  HRESULT Get_accHelpTopic(String* pszHelpFile, const Variant&, Integer* pidTopic) override {
    if (pszHelpFile) pszHelpFile->clear();
    if (pidTopic) *pidTopic = 0;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT Get_accKeyboardShortcut(const Variant& varChild, String* psz) override {
    return Unsupported(varChild, psz);
  }
  HRESULT Get_accFocus(Variant* pvarChild) override { return UnsupportedVariant(pvarChild); }
  HRESULT Get_accSelection(Variant* pvarChildren) override { return UnsupportedVariant(pvarChildren); }
  HRESULT Get_accDefaultAction(const Variant& varChild, String* psz) override {
    return Unsupported(varChild, psz);
  }
  HRESULT accSelect(Integer, const Variant&) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT accLocation(Integer* pxLeft, Integer* pyTop, Integer* pcxWidth, Integer* pcyHeight,
                      const Variant& varChild) override {
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight) return E_POINTER;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    if (!IsSelf(varChild)) return E_INVALIDARG;
    // Starts as the whole screen, which the desktop keeps; for another window GetWindowRect
    // overwrites it. Left 100 and right 340 then give a width of 240.
    RECT R{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // A window destroyed meanwhile ends here, with the four results still zero from above.
    if (!IsDesktop() && !GetWindowRect(FWindow, &R)) return S_FALSE;
    *pxLeft = R.left;
    *pyTop = R.top;
    *pcxWidth = R.right - R.left;
    *pcyHeight = R.bottom - R.top;
    return S_OK;
  }
  HRESULT accNavigate(Integer, const Variant&, Variant* pvarEndUpAt) override {
    return UnsupportedVariant(pvarEndUpAt);
  }
  HRESULT accHitTest(Integer, Integer, Variant* pvarChild) override { return UnsupportedVariant(pvarChild); }
  HRESULT accDoDefaultAction(const Variant&) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT Set_accName(const Variant&, const String&) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT Set_accValue(const Variant&, const String&) override { return DISP_E_MEMBERNOTFOUND; }

  HRESULT GetWindow(HWND* phwnd) override {
    if (!phwnd) return E_POINTER;
    *phwnd = FWindow;
    return S_OK;
  }
  HRESULT ContextSensitiveHelp(BOOL) override { return S_OK; }

 private:
  bool IsDesktop() const { return FWindow == GetDesktopWindow(); }
  // The type is tested before the value is read, so an empty variant or one of another type does
  // not count as the object itself.
  static bool IsSelf(const Variant& varChild) {
    return varChild.VType() == varInteger && varChild.AsInteger() == CHILDID_SELF;
  }
  // Tells a valid child without this property (DISP_E_MEMBERNOTFOUND) from a child id that does
  // not exist here (E_INVALIDARG). The text is cleared either way.
  static HRESULT Unsupported(const Variant& varChild, String* psz) {
    if (psz) psz->clear();
    return IsSelf(varChild) ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
  }
  static HRESULT UnsupportedVariant(Variant* pvar) {
    if (pvar) *pvar = Variant();
    return DISP_E_MEMBERNOTFOUND;
  }

  HWND FWindow = nullptr;
};

// The signature is lost here: a caller must cast back to the function's exact type, such as
// LPFNACCESSIBLEOBJECTFROMWINDOW, before calling.
template <class F> FARPROC AsProc(F* f) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(f));
}

} // namespace

HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD dwId, REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  *ppvObject = nullptr;
  if (dwId != static_cast<DWORD>(OBJID_WINDOW) || (!IsWindow(hwnd) && hwnd != GetDesktopWindow()))
    return E_INVALIDARG;
  auto* Object = New<TWindowAccessible>(hwnd);
  // On success the reference QueryInterface adds is the caller's, so none is added or released
  // here.
  const HRESULT Result = Object->QueryInterface(riid, ppvObject);
  if (Result != S_OK) Object->Free(); // nobody took a reference
  return Result;
}

HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
  if (lpLibFileName && !LibraryMissing &&
      (SameTextNoCase(lpLibFileName, "oleacc.dll") || SameTextNoCase(lpLibFileName, "oleacc"))) {
    ++LoadCount;
    return OleAccModule();
  }
  // Nothing is loaded for other names: this only looks up a module the layer already knows, and
  // LoadCount stays as it is.
  if (lpLibFileName) return GetModuleHandleW(lpLibFileName);
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

BOOL FreeLibrary(HMODULE hLibModule) {
  if (hLibModule == OleAccModule()) {
    // A free without a matching load fails and keeps the count from going negative: after two
    // loads, the third call returns FALSE.
    if (LoadCount <= 0) return FALSE;
    --LoadCount;
    return TRUE;
  }
  // This module is not counted, so freeing it succeeds every time and changes nothing. The null
  // test keeps a null handle from matching a failed look-up.
  return hLibModule != nullptr && hLibModule == GetModuleHandleW(u"user32.dll");
}

void KxSetAccessibilityLibraryMissing(bool AMissing) {
  LibraryMissing = AMissing;
}

FARPROC KxAccessibilityProcAddress(HMODULE hModule, const char* lpProcName) {
  // A handle kept after the last FreeLibrary finds nothing, since the count is then 0. Unlike the
  // library's name, the entry point's name must match in letter case.
  if (hModule == OleAccModule() && LoadCount > 0 && lpProcName &&
      std::strcmp(lpProcName, "AccessibleObjectFromWindow") == 0)
    return AsProc(&AccessibleObjectFromWindow);
  return nullptr;
}
