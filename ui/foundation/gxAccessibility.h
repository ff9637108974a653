// Accessibility objects: one stands for a control or for a windowless part of one and answers the
// accessibility calls of screen readers and test tools from a few virtual operations that each kind of
// element overrides. The objects form a tree through GetParent and GetChild.
//
// An object is reference counted through its interfaces. Its owner calls OwnerObjectDestroyed when it
// goes; from then on every accessibility call answers S_OK with empty results, so a client that still
// holds the interface cannot reach the gone owner. An exception raised by an operation never leaves an
// accessibility call: the call answers E_FAIL with its results cleared.
#pragma once

#include <functional>

#include "platform/forms/Geometry.h"
#include "platform/forms/Menus.h"
#include "platform/window/OleAcc.h"
#include "ui/foundation/kxCore.h"

class TgxAccessibilityHelper;

enum TgxAccessibleObjectHitTest { aohtNone, aohtSelf, aohtChild };
enum TgxAccessibleObjectProperty {
  aopDefaultAction,
  aopDescription,
  aopFocus,
  aopLocation,
  aopShortcut,
  aopValue
};
using TgxAccessibleObjectProperties = TSet<TgxAccessibleObjectProperty>;
enum TgxAccessibilityNavigationDirection { andLeft, andUp, andRight, andDown, andPrev, andNext };

class IgxAccessibilityHelper {
 public:
  virtual TgxAccessibilityHelper* GetHelper() = 0;

 protected:
  ~IgxAccessibilityHelper() = default;
};

// The IAccessible interface identifier.
inline constexpr IID IID_IgxAccessible = IID_IAccessible;

// The bound AccessibleObjectFromWindow of the accessibility library; E_FAIL and no object when the
// library or the entry point is missing.
HRESULT gxGetAccessibleObjectFromWindow(HWND AWindow, DWORD AObjectID, REFIID AIID, void** AObject);
// The unit's start and stop: the library is loaded by name on first use and freed by the units loader's
// shut-down. Tests call them to play a machine without the library.
void gxLoadAccessibilityLibrary();
void gxFreeAccessibilityLibrary();

class TgxAccessibilityHelper : public TInterfacedObject,
                               public IgxAccessibilityHelper,
                               public IAccessible,
                               public IOleWindow {
  KX_CLASS(TgxAccessibilityHelper, TInterfacedObject)
 public:
  // Stores the owner and marks it live.
  virtual void Create(TObject* AOwnerObject);

  // The virtual operations each kind of element overrides; element 0 is the object itself.
  virtual void OwnerObjectDestroyed();
  // Raise EkxException here: no element of this class has simple children.
  virtual bool ChildIsSimpleElement(Integer AIndex);
  virtual void DoDefaultAction(Integer AChildID);
  virtual bool Focused(bool& AIsChildFocused, Integer& AFocusedChildIndex);
  virtual TgxAccessibilityHelper* GetChild(Integer AIndex);
  virtual Integer GetChildCount();
  virtual Integer GetChildIndex(TgxAccessibilityHelper* AChild);
  virtual String GetDefaultActionDescription(Integer AChildID);
  virtual String GetDescription(Integer AChildID);
  virtual TgxAccessibleObjectHitTest GetHitTest(Integer AScreenX, Integer AScreenY, Integer& AChildIndex);
  virtual void GetKeyboardAccessParameters(Integer AChildID, TShortCut& AShortCut,
                                           String& ACaptionWithAccelChars);
  virtual String GetName(Integer AChildID);
  virtual HWND GetOwnerObjectWindow();
  virtual TgxAccessibilityHelper* GetParent();
  virtual Integer GetRole(Integer AChildID);
  virtual bool GetSelectable();
  virtual Cardinal GetState(Integer AChildID);
  virtual TgxAccessibleObjectProperties GetSupportedProperties(Integer AChildID);
  virtual String GetValue(Integer AChildID);
  virtual Integer NavigateToChild(Integer ACurrentChildIndex, TgxAccessibilityNavigationDirection ADirection);
  virtual void SetValue(Integer AChildID, const String& Value);
  virtual TRect GetScreenBounds(Integer AChildID);

  TgxAccessibilityHelper* GetHelper() override { return this; }
  // The topmost object up the GetParent chain.
  TgxAccessibilityHelper* GetRootHelper();
  // True unless GetState(0) holds STATE_SYSTEM_INVISIBLE.
  bool GetVisible();

  TgxAccessibilityHelper* Childs(Integer AIndex) { return GetChild(AIndex); }
  Integer ChildCount() { return GetChildCount(); }
  bool IsOwnerObjectLive() const { return FIsOwnerObjectLive; }
  TObject* OwnerObject() const { return FOwnerObject; }
  HWND OwnerObjectWindow() { return GetOwnerObjectWindow(); }
  TgxAccessibilityHelper* Parent() { return GetParent(); }
  bool Selectable() { return GetSelectable(); }
  Cardinal States(Integer AChildID) { return GetState(AChildID); }
  bool Visible() { return GetVisible(); }
  // The object as IDispatch, the form in which children and parents are handed out.
  IDispatch* AsDispatch() { return static_cast<IAccessible*>(this); }

  // IUnknown
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  std::uint32_t AddRef() override { return _AddRef(); }
  std::uint32_t Release() override { return _Release(); }
  // IDispatch: E_NOTIMPL throughout.
  HRESULT GetTypeInfoCount(unsigned int* pctinfo) override;
  HRESULT GetTypeInfo(unsigned int iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT GetIDsOfNames(REFIID riid, const char16_t** rgszNames, unsigned int cNames, LCID lcid,
                        DISPID* rgDispId) override;
  HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, Word wFlags, DISPPARAMS* pDispParams,
                 Variant* pVarResult, EXCEPINFO* pExcepInfo, unsigned int* puArgErr) override;
  // IAccessible
  HRESULT Get_accParent(IDispatch** ppdispParent) override;
  HRESULT Get_accChildCount(Integer* pcountChildren) override;
  HRESULT Get_accChild(const Variant& varChild, IDispatch** ppdispChild) override;
  HRESULT Get_accName(const Variant& varChild, String* pszName) override;
  HRESULT Get_accValue(const Variant& varChild, String* pszValue) override;
  HRESULT Get_accDescription(const Variant& varChild, String* pszDescription) override;
  HRESULT Get_accRole(const Variant& varChild, Variant* pvarRole) override;
  HRESULT Get_accState(const Variant& varChild, Variant* pvarState) override;
  HRESULT Get_accHelp(const Variant& varChild, String* pszHelp) override;
  HRESULT Get_accHelpTopic(String* pszHelpFile, const Variant& varChild, Integer* pidTopic) override;
  HRESULT Get_accKeyboardShortcut(const Variant& varChild, String* pszKeyboardShortcut) override;
  HRESULT Get_accFocus(Variant* pvarChild) override;
  HRESULT Get_accSelection(Variant* pvarChildren) override;
  HRESULT Get_accDefaultAction(const Variant& varChild, String* pszDefaultAction) override;
  HRESULT accSelect(Integer flagsSelect, const Variant& varChild) override;
  HRESULT accLocation(Integer* pxLeft, Integer* pyTop, Integer* pcxWidth, Integer* pcyHeight,
                      const Variant& varChild) override;
  HRESULT accNavigate(Integer navDir, const Variant& varStart, Variant* pvarEndUpAt) override;
  HRESULT accHitTest(Integer xLeft, Integer yTop, Variant* pvarChild) override;
  HRESULT accDoDefaultAction(const Variant& varChild) override;
  HRESULT Set_accName(const Variant& varChild, const String& szName) override;
  HRESULT Set_accValue(const Variant& varChild, const String& szValue) override;
  // IOleWindow
  HRESULT GetWindow(HWND* phwnd) override;
  HRESULT ContextSensitiveHelp(BOOL fEnterMode) override;

 protected:
  TObject* FOwnerObject = nullptr;

 private:
  template <class TClear, class TBody> HRESULT Call(TClear&& AClear, TBody&& ABody);
  // The element a child id names (S_OK), or E_INVALIDARG.
  HRESULT CheckChildElement(const Variant& varChild, Integer& AElement);
  // E_INVALIDARG for a bad child id, DISP_E_MEMBERNOTFOUND when the element lacks the property.
  HRESULT CheckProperty(const Variant& varChild, TgxAccessibleObjectProperty AProperty, Integer& AElement);
  // A child id that names a child object becomes that object's IDispatch.
  void CheckSimpleChildElementToBeReturned(Variant& AChild);
  HRESULT NavigateThroughParent(Integer navDir, Variant* pvarEndUpAt);
  // The element's call after the child id (and the property, when one is given) checked out.
  HRESULT ElementCall(const Variant& varChild, const TgxAccessibleObjectProperty* AProperty,
                      const std::function<HRESULT(Integer)>& ABody);
  // A text of the element; AEmptyIsFalse: S_FALSE for an empty one.
  HRESULT TextCall(const Variant& varChild, String* AText, const TgxAccessibleObjectProperty* AProperty,
                   bool AEmptyIsFalse, String (TgxAccessibilityHelper::*AGet)(Integer));
  // A number of the element as VT_I4.
  HRESULT NumberCall(const Variant& varChild, Variant* ANumber, const std::function<Integer(Integer)>& AGet);

  bool FIsOwnerObjectLive = false;
};
