// Messages of the class library: the message record, the control messages (CM_) and the notifications
// reflected back to the control that caused them (CN_), and the message maps through which a class
// names its handler of a message id.
//
// A class declares KX_MESSAGE_MAP in its body and lists its handlers in its source:
//
//   KX_BEGIN_MESSAGE_MAP(TMyControl)
//     KX_MESSAGE(WM_PAINT, WMPaint)
//     KX_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
//   KX_END_MESSAGE_MAP(TMyControl)
//
// DispatchMessageMap walks the class chain from the object's class to the nearest handler of the id. A
// handler passes the message on to its ancestors with Inherited::Dispatch-like InheritedMessage(...),
// which reaches the next handler up the chain or, when there is none, the object's DefaultHandler.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>

#include "platform/runtime/Object.h"
#include "platform/window/WinUser.h"

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;

  TMessage() = default;
  TMessage(UINT AMsg, WPARAM AWParam, LPARAM ALParam) : Msg(AMsg), WParam(AWParam), LParam(ALParam) {}

  WORD WParamLo() const { return LOWORD(WParam); }
  WORD WParamHi() const { return HIWORD(WParam); }
  WORD LParamLo() const { return LOWORD(static_cast<DWORD_PTR>(LParam)); }
  WORD LParamHi() const { return HIWORD(static_cast<DWORD_PTR>(LParam)); }
  // The fields of the typed records, read from the two parameters.
  // Mouse messages: Keys (MK_ flags), XPos, YPos (signed).
  WORD Keys() const { return WParamLo(); }
  SmallInt XPos() const { return static_cast<SmallInt>(LParamLo()); }
  SmallInt YPos() const { return static_cast<SmallInt>(LParamHi()); }
  // Key messages: CharCode and KeyData. A handler that sets CharCode to 0 swallows the key.
  Word CharCode() const { return static_cast<Word>(WParam); }
  void SetCharCode(Word Value) { WParam = Value; }
  LongInt KeyData() const { return static_cast<LongInt>(LParam); }
  // WM_PAINT and WM_ERASEBKGND: the device context, or 0.
  HDC DC() const { return reinterpret_cast<HDC>(WParam); }
  // Mouse wheel: the delta (signed) and the key flags.
  SmallInt WheelDelta() const { return static_cast<SmallInt>(WParamHi()); }
};
using PMessage = TMessage*;

// The typed message records are views of TMessage.
using TWMMouse = TMessage;
using TWMKey = TMessage;
using TWMPaint = TMessage;
using TWMEraseBkgnd = TMessage;
using TWMSize = TMessage;
using TWMMove = TMessage;
using TWMSetCursor = TMessage;
using TWMNCHitTest = TMessage;
using TWMWindowPosMsg = TMessage;
using TWMSetFocus = TMessage;
using TWMKillFocus = TMessage;
using TWMCommand = TMessage;
using TWMNotify = TMessage;
using TWMTimer = TMessage;
using TCMDialogKey = TMessage;
using TCMDialogChar = TMessage;
using TCMWantSpecialKey = TMessage;
using TCMChildKey = TMessage;
using TCMMouseWheel = TMessage;
using TCMHintShow = TMessage;
using TCMDesignHitTest = TMessage;
using TCMControlListChange = TMessage;
using TCMFocusChanged = TMessage;
using TCMDrag = TMessage;
using TCMCancelMode = TMessage;

using TWndMethod = std::function<void(TMessage& Message)>;

// ---------------------------------------------------------------------------------------------------
// Control messages
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0;
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr UINT CM_GOTFOCUS = CM_BASE + 2;
constexpr UINT CM_LOSTFOCUS = CM_BASE + 3;
constexpr UINT CM_CANCELMODE = CM_BASE + 4;
constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_HITTEST = CM_BASE + 10;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
constexpr UINT CM_CTL3DCHANGED = CM_BASE + 16;
constexpr UINT CM_PARENTCTL3DCHANGED = CM_BASE + 17;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_MENUCHANGED = CM_BASE + 21;
constexpr UINT CM_APPKEYDOWN = CM_BASE + 22;
constexpr UINT CM_APPSYSCOMMAND = CM_BASE + 23;
constexpr UINT CM_BUTTONPRESSED = CM_BASE + 24;
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr UINT CM_ENTER = CM_BASE + 26;
constexpr UINT CM_EXIT = CM_BASE + 27;
constexpr UINT CM_DESIGNHITTEST = CM_BASE + 28;
constexpr UINT CM_ICONCHANGED = CM_BASE + 29;
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr UINT CM_INVOKEHELP = CM_BASE + 31;
constexpr UINT CM_WINDOWHOOK = CM_BASE + 32;
constexpr UINT CM_RELEASE = CM_BASE + 33;
constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 36;
constexpr UINT CM_WININICHANGE = CM_BASE + 37;
constexpr UINT CM_FONTCHANGE = CM_BASE + 38;
constexpr UINT CM_TIMECHANGE = CM_BASE + 39;
constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr UINT CM_UIACTIVATE = CM_BASE + 41;
constexpr UINT CM_UIDEACTIVATE = CM_BASE + 42;
constexpr UINT CM_DOCWINDOWACTIVATE = CM_BASE + 43;
constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr UINT CM_GETDATALINK = CM_BASE + 45;
constexpr UINT CM_CHILDKEY = CM_BASE + 46;
constexpr UINT CM_DRAG = CM_BASE + 47;
constexpr UINT CM_HINTSHOW = CM_BASE + 48;
constexpr UINT CM_DIALOGHANDLE = CM_BASE + 49;
constexpr UINT CM_ISTOOLCONTROL = CM_BASE + 50;
constexpr UINT CM_RECREATEWND = CM_BASE + 51;
constexpr UINT CM_INVALIDATE = CM_BASE + 52;
constexpr UINT CM_SYSFONTCHANGED = CM_BASE + 53;
constexpr UINT CM_CONTROLCHANGE = CM_BASE + 54;
constexpr UINT CM_CHANGED = CM_BASE + 55;
constexpr UINT CM_DOCKCLIENT = CM_BASE + 56;
constexpr UINT CM_UNDOCKCLIENT = CM_BASE + 57;
constexpr UINT CM_FLOAT = CM_BASE + 58;
constexpr UINT CM_BORDERCHANGED = CM_BASE + 59;
constexpr UINT CM_BIDIMODECHANGED = CM_BASE + 60;
constexpr UINT CM_PARENTBIDIMODECHANGED = CM_BASE + 61;
constexpr UINT CM_ALLCHILDRENFLIPPED = CM_BASE + 62;
constexpr UINT CM_ACTIONUPDATE = CM_BASE + 63;
constexpr UINT CM_ACTIONEXECUTE = CM_BASE + 64;
constexpr UINT CM_HINTSHOWPAUSE = CM_BASE + 65;
constexpr UINT CM_DOCKNOTIFICATION = CM_BASE + 66;
constexpr UINT CM_MOUSEWHEEL = CM_BASE + 67;
constexpr UINT CM_ISSHORTCUT = CM_BASE + 68;
constexpr UINT CM_INVALIDATEDOCKHOST = CM_BASE + 70;
constexpr UINT CM_SETACTIVECONTROL = CM_BASE + 71;
constexpr UINT CM_POPUPHWNDDESTROY = CM_BASE + 72;
constexpr UINT CM_CREATEPOPUP = CM_BASE + 73;
constexpr UINT CM_DESTROYHANDLE = CM_BASE + 74;
constexpr UINT CM_MOUSEACTIVATE = CM_BASE + 75;
constexpr UINT CM_CONTROLLISTCHANGING = CM_BASE + 76;
constexpr UINT CM_BUFFEREDPRINTCLIENT = CM_BASE + 77;
constexpr UINT CM_UNTHEMECONTROL = CM_BASE + 78;
constexpr UINT CM_DOUBLEBUFFEREDCHANGED = CM_BASE + 79;
constexpr UINT CM_PARENTDOUBLEBUFFEREDCHANGED = CM_BASE + 80;
constexpr UINT CM_THEMECHANGED = CM_BASE + 81;
constexpr UINT CM_GESTURE = CM_BASE + 82;
constexpr UINT CM_STYLECHANGED = CM_BASE + 87;

// Notifications reflected to the control that sent them
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_CHARTOITEM = CN_BASE + 0x002F;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_COMPAREITEM = CN_BASE + 0x0039;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr UINT CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX;
constexpr UINT CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr UINT CN_DELETEITEM = CN_BASE + 0x002D;
constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr UINT CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
constexpr UINT CN_PARENTNOTIFY = CN_BASE + WM_PARENTNOTIFY;
constexpr UINT CN_VKEYTOITEM = CN_BASE + 0x002E;
constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr UINT CN_KEYUP = CN_BASE + WM_KEYUP;
constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;
constexpr UINT CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
constexpr UINT CN_SYSCHAR = CN_BASE + WM_SYSCHAR;
constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;

// ---------------------------------------------------------------------------------------------------
// Platform values the window layer does not declare yet.
// Bits of a key message's lParam, seen as the high word.
constexpr LongInt KF_EXTENDED = 0x0100;
constexpr LongInt KF_DLGMODE = 0x0800;
constexpr LongInt KF_MENUMODE = 0x1000;
constexpr LongInt KF_ALTDOWN = 0x2000;
constexpr LongInt KF_REPEAT = 0x4000;
constexpr LongInt KF_UP = 0x8000;
// The header of a WM_NOTIFY message.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
using PNMHdr = NMHDR*;

// ---------------------------------------------------------------------------------------------------
// Message maps
using TMessageHandler = void (*)(TObject* Self, TMessage& Message);

struct TMessageMapEntry {
  UINT Msg;
  TMessageHandler Handler;
};

// Registers a class's handlers; done once per class by KX_END_MESSAGE_MAP.
bool RegisterMessageMap(TClass Cls, std::initializer_list<TMessageMapEntry> Entries);
// The handler of Msg nearest to Cls on its class chain (Cls itself included), or nullptr.
TMessageHandler FindMessageHandler(TClass Cls, UINT Msg);

#define KX_MESSAGE_MAP                                                                                       \
 public:                                                                                                     \
  static bool KxRegisterMessages();                                                                          \
                                                                                                             \
 private:

#define KX_BEGIN_MESSAGE_MAP(Self)                                                                           \
  bool Self::KxRegisterMessages() {                                                                          \
    using KxSelf = Self;                                                                                     \
  return RegisterMessageMap(StaticClass(), {
#define KX_MESSAGE(Id, Method) {Id, [](TObject* Obj, TMessage& M) { static_cast<KxSelf*>(Obj)->Method(M); }},
#define KX_END_MESSAGE_MAP(Self)                                                                             \
  });                                                                                                        \
  }                                                                                                          \
  [[maybe_unused]] static const bool kx_message_map_##Self = Self::KxRegisterMessages();
