// kavrin-barsdemo: a form with a bar manager and a main menu ("&File" with "&Open" beside it), printing
// what the keyboard hook gets and what its rules ask of keyboard navigation, for the tests that press keys
// on it under X11 and compare with the same keys pressed on the headless display.
//
// It prints "ready <x> <y>" (a screen point inside the form) once shown, then one line per event:
//   "key <vk> <down|up> <repeat 0|1> <alt 0|1>"  a key message through the keyboard hook;
//   "nav begin", "nav select", "nav end", "nav end show"  what the hook rules ask of navigation;
//   "click <item>"                              an item clicked (by its accelerator);
//   "help <window kind>"                       a help request reaching the form (F1).
// With --keys it runs on the headless display instead, presses the keys named (alt, alt+o, f10, shift+f1,
// held-a: a key held long enough to repeat) and prints "end" after them.
//
// With --toolbars it shows a form with toolbars instead ("Tools" and "Long" docked at the top, "Side" on the
// left) and prints, whenever the program is idle or a 50 ms timer ticks (also in the loops of a drag or a
// size drag) and something changed:
//   "bar <caption> <dock: none|top|left|right|bottom> <left> <top> <right> <bottom> <truncated 0|1>"
//       a toolbar window's screen rectangle;
//   "grip <caption> <x> <y>"   a screen point on a docked toolbar's grip or a floating one's caption;
//   "item <caption> <x> <y>"   the middle of an item's control on the screen;
//   "dock <side> <left> <top> <right> <bottom>"  a main dock's screen rectangle;
//   "hot <caption>"            the item hot under the mouse ("-" for none);
//   "form <left> <top> <right> <bottom>"  the form's screen rectangle;
// with --mdi (an MDI form whose main menu "Menu" shows File, Edit and Window and the buttons of its
// maximized document) also:
//   "mdibuttons <0|1>"         whether the main menu shows the document's buttons;
//   "mdi <minimize|restore|close> <x> <y>"  the middle of such a button on the screen;
//   "document <maximized|normal|minimized|closed>"  the document's state;
// with --items (a toolbar "Format" with the edit "Find", the combo "Size" of 12 entries and the sub item
// "Insert" whose menu holds Picture, Chart and Table) also:
//   "text <caption> <text>"      an edit or combo item's stored text ("-" when empty);
//   "dropped <caption> <0|1>"    whether the combo's list or the sub item's menu is open;
//   "arrow <caption> <x> <y>"    a screen point on the combo's drop-down button;
//   "entry <text> <x> <y>"       the middle of a shown entry of the combo's open list;
//   "menuitem <caption> <x> <y>" the middle of an item of the sub item's open menu;
//   "active <0|1>"               whether the form is the active window;
// with --menus (a form whose main menu "Menu" holds the sub items "&File" (New, Open, the sub item "Recent"
// with One, Two and Three, Save), "&Edit" (Cut, Copy, Paste and the edit item "&Find") and "&Tools" (Pen,
// Brush: a menu that tears off into the hidden toolbar "Tools"), and the panel "Sheet" whose context menu is
// the popup menu "Context" (Undo, Redo, Select All)) also, the "&" of captions left out:
//   "dropped <menu> <0|1>"       whether the menu of the sub item or popup menu is open;
//   "menu <menu> <left> <top> <right> <bottom>"  an open menu's screen rectangle;
//   "menuitem <caption> <x> <y>" the middle of an item of an open menu;
//   "sel <menu> <caption>"       the item selected in the open menu ("-" for none);
//   "tearoff <menu> <x> <y>"     the middle of an open menu's tear-off caption;
//   "sheet <left> <top> <right> <bottom>"  the panel's screen rectangle;
//   "text <caption> <text>"      an edit item's stored text ("-" when empty);
//   "focus <sheet|edit|other>"   whether the panel has the keyboard, or an edit item's own window;
//   "idle"                     after each such report;
// and "click <caption>" as an item is clicked, "key ..." (as above) for each key message, followed by the
// report of what changed before it.
//
// With --customize it shows a form to customize instead: the main menu "Menu" (File: New, Open, Save Layout;
// Edit: Cut, Copy, Paste), the toolbar "Standard" (New, Open, Save, Cut, Copy, Paste) and below it "Format"
// (Bold, Italic, Underline and the sub item "Align": Left, Center, Right), the commands in the categories
// File, Edit and Format (Print and Find on no bar). It loads the layout from $KAVRIN_ROOT/bars-layout.ini
// when there is one (printing "loaded") and File > Save Layout saves it there ("saved"). Whenever something
// changed it prints "report", every line below, then "idle":
//   "customizing <0|1>"        whether the manager is customizing;
//   "form ...", "dock ...", "bar <caption> <dock> <left> <top> <right> <bottom>"  as above;
//   "links <bar or sub item> <caption>..."  its links in order, "~" before a hidden one, "|" before one that
//                              begins a group;
//   "moving <bar>"             a toolbar dragged by its grip or caption;
//   "mark <bar> <x> <y>"       the middle of a toolbar's mark;
//   "link <bar or menu> <index> <caption> <x> <y>"  the middle of a link's control that shows;
//   "menu <name> <left> <top> <right> <bottom>"  a menu that shows: "popup" (the customization pop-up),
//                              "quick" (the pop-up at a toolbar's mark), else its links' sub item;
//   "commands <category> <caption>..."  the items of a category;
//   "edit <caption> <text>"    an edit entry of the customization pop-up;
//   "drag <none|nodrop|begingroup|category|copy|move> <caption>"  what the drag of a link or command would
//                              do and its item's caption ("-" while nothing is dragged);
//   "window <left> <top> <right> <bottom>"  the customization window, and while it shows
//   "tab <caption> <x> <y>", "page <caption>", "category <name> <x> <y>", "command <caption> <x> <y>"
//                              (the rows shown) and "close <x> <y>".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "platform/forms/ComCtrlsPageControl.h"
#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrlsListBox.h"
#include "platform/runtime/FileUtils.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/StdWindowClasses.h"
#include "tests/ui/bars/BarsToolbarGallery.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarCustomizationForm.h"
#include "ui/bars/kxBarCustomizingForm.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarDesignPopups.h"
#include "ui/bars/kxBarDragDrop.h"
#include "ui/bars/kxBarEdit.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarQuickControl.h"
#include "ui/bars/kxBarSubMenu.h"

namespace {

const char kUsage[] =
    "usage: kavrin-barsdemo [--keys alt|alt+o|f10|shift+f1|held-a] "
    "[--toolbars|--mdi|--items|--menus|--customize]\n"
    "Shows a form with a bar manager and prints the keys its hooks get and what they do.\n"
    "  --keys NAME  press those keys on the headless display, print what happened and end\n"
    "  --toolbars   show docked toolbars and print their places whenever they change\n"
    "  --mdi        the same for an MDI form's main menu and its maximized document\n"
    "  --items      the same for a toolbar with an edit, a combo and a sub item\n"
    "  --menus      the same for a main menu with sub-menus and a panel with a context menu\n"
    "  --customize  the same for a form to customize, its layout kept in $KAVRIN_ROOT/bars-layout.ini\n"
    "  --help       this text\n";

void Say(const std::string& ALine) {
  std::printf("%s\n", ALine.c_str());
  std::fflush(stdout);
}

class TPrintingNavigation : public TkxBarNavigationControllerBase {
  KX_CLASS(TPrintingNavigation, TkxBarNavigationControllerBase)
 public:
  void SelectDefaultObject(TkxBarManager*) override { Say("nav select"); }
  void BeginKeyTipsWaiting(TkxBarManager*) override { Say("nav begin"); }
  void EndKeyTipsWaiting(bool AShow) override { Say(AShow ? "nav end show" : "nav end"); }
};

// The --toolbars form's report of what changed.
std::function<void(bool AAlways)> Report;

void PrintKey(Integer ACode, WPARAM wParam, LPARAM lParam, LRESULT&) {
  if (ACode != HC_ACTION) return;
  const bool Down = (lParam & (LPARAM(1) << 31)) == 0;
  Say("key " + std::to_string(wParam) + (Down ? " down " : " up ") + std::to_string((lParam >> 30) & 1) +
      " " + std::to_string((lParam >> 29) & 1));
  // What the input before the key did is told right after it, ending in "idle" even when nothing changed.
  if (Report) Report(true);
}

void PrintHelp(Integer, WPARAM, LPARAM lParam, LRESULT&) {
  const auto* R = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (!R || R->message != WM_HELP || !Application->MainForm() || R->hwnd != Application->MainForm()->Handle())
    return;
  Say("help " + std::to_string(reinterpret_cast<const HELPINFO*>(R->lParam)->iContextType));
}

bool PressKeys(const std::string& AKeys) {
  if (AKeys == "alt") {
    KxHeadlessKey(VK_MENU);
  } else if (AKeys == "alt+o") {
    KxHeadlessKey('O', VK_MENU);
  } else if (AKeys == "f10") {
    KxHeadlessKey(VK_F10);
  } else if (AKeys == "shift+f1") {
    KxHeadlessKey(VK_F1, VK_SHIFT);
  } else if (AKeys == "held-a") {
    KxHeadlessKeyDown('A');
    KxHeadlessKeyDown('A');
    KxHeadlessKeyUp('A');
  } else {
    return false;
  }
  return true;
}

// Spaces in captions become underscores so that a report line splits into words; accelerator marks go.
std::string Word(const String& S) {
  std::string R;
  for (char16_t C : S)
    if (C != u'&') R += C == u' ' ? '_' : static_cast<char>(C);
  return R;
}

std::string RectWords(HWND W) {
  RECT R{};
  GetWindowRect(W, &R);
  return std::to_string(R.left) + " " + std::to_string(R.top) + " " + std::to_string(R.right) + " " +
         std::to_string(R.bottom);
}

const char* DockName(TkxBarDockingStyle S) {
  switch (S) {
  case dsLeft:
    return "left";
  case dsTop:
    return "top";
  case dsRight:
    return "right";
  case dsBottom:
    return "bottom";
  default:
    return "none";
  }
}

enum class TMode { Toolbars, MDI, Items, Menus, Customize };

std::string PointWords(HWND W, const TRect& R, Integer AX) {
  POINT P{AX, (R.Top + R.Bottom) / 2};
  ClientToScreen(W, &P);
  return std::to_string(P.x) + " " + std::to_string(P.y);
}

// The --items form's lines: the edit's and combo's texts, the combo's list and the sub item's menu.
void ReportItems(TkxBarControl* C, std::vector<std::string>& ALines) {
  for (Integer I = 0; I < C->ViewInfo()->ItemControlCount(); ++I) {
    TkxBarItemControl* IC = C->ViewInfo()->ItemControlViewInfos(I);
    const std::string N = Word(IC->Item()->Caption());
    if (auto* E = dynamic_cast<TkxBarEdit*>(IC->Item()))
      ALines.push_back("text " + N + " " + (E->Text().empty() ? std::string("-") : Word(E->Text())));
    if (auto* Combo = dynamic_cast<TkxBarComboControl*>(IC)) {
      const TRect R = IC->ItemBounds();
      ALines.push_back("arrow " + N + " " + PointWords(C->Handle(), R, R.Right - 5));
      ALines.push_back("dropped " + N + " " + (Combo->DroppedDown() ? "1" : "0"));
      const HWND L = Combo->DroppedDown() ? Combo->StringCombo()->GetDropDownWindow() : nullptr;
      for (Integer K = 0; L && K < Combo->StringCombo()->Items()->Count(); ++K) {
        RECT E{};
        if (SendMessageW(L, LB_GETITEMRECT, static_cast<WPARAM>(K), reinterpret_cast<LPARAM>(&E)) == LB_ERR)
          continue;
        RECT Client{};
        GetClientRect(L, &Client);
        if (E.top < 0 || E.bottom > Client.bottom) continue;
        ALines.push_back("entry " + Word(Combo->StringCombo()->Items()->Strings(K)) + " " +
                         PointWords(L, TRect(E.left, E.top, E.right, E.bottom), (E.left + E.right) / 2));
      }
    }
    if (auto* Sub = dynamic_cast<TkxBarSubItem*>(IC->Item())) {
      auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(Sub->ItemLinks()->BarControl());
      const bool Open = Menu && Menu->HandleAllocated() && IsWindowVisible(Menu->Handle());
      ALines.push_back("dropped " + N + " " + (Open ? "1" : "0"));
      for (Integer K = 0; Open && K < Menu->ViewInfo()->ItemControlCount(); ++K) {
        TkxBarItemControl* M = Menu->ViewInfo()->ItemControlViewInfos(K);
        const TRect R = M->ItemBounds();
        ALines.push_back("menuitem " + Word(M->Item()->Caption()) + " " +
                         PointWords(Menu->Handle(), R, (R.Left + R.Right) / 2));
      }
    }
  }
}

// The --menus form's menus: each sub item's or popup menu's links under the name reported.
struct TMenus {
  std::vector<std::pair<std::string, TkxBarItemLinks*>> Links;
  TPanel* Sheet = nullptr;
};

void Clicked(TObject* S) {
  Say("click " + Word(static_cast<TkxBarItem*>(S)->Caption()));
}

// The main menu, the hidden "Tools" toolbar that its Tools menu tears off into and the panel with its
// context menu.
TMenus BuildMenus(barstest::TGalleryForm& G, TForm* AForm) {
  TMenus R;
  TkxBar* Menu = G.Bar(u"Menu");
  Menu->SetIsMainMenu(true);
  G.Manager->SetMainMenuBar(Menu);
  Menu->SetWholeRow(true);
  auto Sub = [&](const char16_t* ACaption, std::initializer_list<const char16_t*> AItems) {
    auto* S = G.Item<TkxBarSubItem>(ACaption);
    for (const char16_t* C : AItems)
      S->ItemLinks()->Add(G.Item(C))->Item()->OnClick = Clicked;
    R.Links.emplace_back(Word(ACaption), S->ItemLinks());
    return S;
  };
  TkxBarSubItem* File = Sub(u"&File", {u"&New", u"&Open"});
  File->ItemLinks()->Add(Sub(u"&Recent", {u"&One", u"&Two", u"T&hree"}));
  File->ItemLinks()->Add(G.Item(u"&Save"))->Item()->OnClick = Clicked;
  Menu->ItemLinks()->Add(File);
  TkxBarSubItem* Edit = Sub(u"&Edit", {u"Cu&t", u"&Copy", u"&Paste"});
  auto* Find = G.Item<TkxBarEdit>(u"&Find");
  Find->SetWidth(100);
  Edit->ItemLinks()->Add(Find);
  Menu->ItemLinks()->Add(Edit);
  TkxBarSubItem* Tools = Sub(u"&Tools", {u"&Pen", u"&Brush"});
  Menu->ItemLinks()->Add(Tools);
  G.Docked(Menu, dsTop, true);
  // The toolbar the Tools menu tears off into: hidden until then.
  TkxBar* Torn = G.Bar(u"Tools");
  Torn->ItemLinks()->Add(Tools->ItemLinks()->Items(0)->Item());
  Torn->ItemLinks()->Add(Tools->ItemLinks()->Items(1)->Item());
  Torn->SetDockingStyle(dsNone);
  Tools->SetDetachable(true);
  Tools->SetDetachingBar(Torn->Index());

  R.Sheet = New<TPanel>(AForm);
  static_cast<TComponent*>(R.Sheet)->SetName(u"Sheet");
  R.Sheet->SetParent(AForm);
  R.Sheet->SetBounds(40, 80, 320, 200);
  // A click gives the sheet the keyboard, as a document's view takes it, so that Shift+F10 and the
  // context key reach it.
  R.Sheet->OnMouseDown = [Sheet = R.Sheet](TObject*, TMouseButton, TShiftState, Integer, Integer) {
    ::SetFocus(Sheet->Handle());
  };
  auto* Context = New<TkxBarPopupMenu>(AForm);
  for (const char16_t* C : {u"U&ndo", u"&Redo", u"Select &All"})
    Context->ItemLinks()->Add(G.Item(C))->Item()->OnClick = Clicked;
  R.Links.emplace_back("Context", Context->ItemLinks());
  TkxBarPopupMenuLink* L = G.Manager->PopupMenuLinks()->Add();
  L->SetControl(R.Sheet);
  L->SetPopupMenu(Context);
  return R;
}

// The --menus form's lines: the open menus, their items and selections, the edit items' texts, the sheet
// and the focus.
void ReportMenus(const TMenus& AMenus, std::vector<std::string>& ALines) {
  bool Editing = false;
  for (const auto& [Name, Links] : AMenus.Links)
    for (Integer K = 0; K < Links->Count(); ++K) {
      TkxBarItemLink* L = Links->Items(K);
      if (auto* E = dynamic_cast<TkxBarEdit*>(L->Item()))
        ALines.push_back("text " + Word(E->Caption()) + " " + (E->Text().empty() ? "-" : Word(E->Text())));
      if (auto* C = dynamic_cast<TkxBarWinControl*>(L->Control())) Editing = Editing || C->Focused();
    }
  for (const auto& [Name, Links] : AMenus.Links) {
    auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(Links->BarControl());
    const bool Open = Menu && Menu->HandleAllocated() && IsWindowVisible(Menu->Handle());
    ALines.push_back("dropped " + Name + " " + (Open ? "1" : "0"));
    if (!Open) continue;
    ALines.push_back("menu " + Name + " " + RectWords(Menu->Handle()));
    for (Integer K = 0; K < Menu->ViewInfo()->ItemControlCount(); ++K) {
      TkxBarItemControl* M = Menu->ViewInfo()->ItemControlViewInfos(K);
      const TRect R = M->ItemBounds();
      ALines.push_back("menuitem " + Word(M->Item()->Caption()) + " " +
                       PointWords(Menu->Handle(), R, (R.Left + R.Right) / 2));
    }
    TkxBarItemControl* S = Menu->SelectedControl();
    ALines.push_back("sel " + Name + " " + (S ? Word(S->Item()->Caption()) : std::string("-")));
    const TRect T = Menu->DetachCaptionRect();
    if (!T.IsEmpty()) {
      RECT W{};
      GetWindowRect(Menu->Handle(), &W);
      ALines.push_back("tearoff " + Name + " " + std::to_string(W.left + (T.Left + T.Right) / 2) + " " +
                       std::to_string(W.top + (T.Top + T.Bottom) / 2));
    }
  }
  ALines.push_back("sheet " + RectWords(AMenus.Sheet->Handle()));
  ALines.push_back(std::string("focus ") + (GetFocus() == AMenus.Sheet->Handle() ? "sheet"
                                            : Editing                            ? "edit"
                                                                                 : "other"));
}

// Runs the program, Report telling what changed whenever it is idle and every 50 ms.
int RunReporting() {
  Application->OnIdle = [](TObject*, bool& Done) {
    Done = true;
    Report(false);
  };
  // The modal loops of a drag or a size drag run no idle step; they dispatch timers.
  const UINT_PTR Timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) { Report(false); });
  kxSetHook(htKeyboard, &PrintKey);
  Application->Run();
  kxReleaseHook(&PrintKey);
  KillTimer(nullptr, Timer);
  Report = nullptr;
  return 0;
}

// The toolbars' form: "Tools" (six buttons) and "Long" (twelve) docked at the top, on two rows, "Side" on
// the left. With TMode::MDI an MDI main form instead, whose main menu ("Menu": File, Edit, Window) takes the
// whole top row and shows the buttons of its maximized document; with TMode::Items the "Format" toolbar
// alone at the top.
int RunToolbars(TMode AMode) {
  const bool AMDI = AMode == TMode::MDI;
  TForm* AForm = nullptr;
  Application->CreateForm(TForm::StaticClass(), AForm);
  if (AMDI) AForm->SetFormStyle(fsMDIForm);
  AForm->SetCaption(AMDI                    ? u"Bars MDI"
                    : AMode == TMode::Items ? u"Bars items"
                    : AMode == TMode::Menus ? u"Bars menus"
                                            : u"Bars toolbars");
  AForm->SetPosition(poDesigned);
  // Wide enough for "Long" to show all twelve buttons until the form is narrowed.
  AForm->SetBounds(100, 100, AMDI ? 640 : 800, 400);
  barstest::TGalleryForm G(bmsEnhanced, AForm);
  TForm* Document = nullptr;
  TkxBar* B = nullptr;
  if (AMDI) {
    B = G.Bar(u"Menu");
    B->SetIsMainMenu(true);
    G.Manager->SetMainMenuBar(B);
    for (const char16_t* C : {u"File", u"Edit", u"Window"})
      B->ItemLinks()->Add(G.Item(C, 0, psCaption));
    Document = New<TForm>(Application);
    Document->SetFormStyle(fsMDIChild);
    Document->SetCaption(u"Document");
    Document->SetBounds(10, 10, 300, 200);
    Document->Show();
    SendMessageW(Document->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    Application->ProcessMessages();
    B->SetWholeRow(true);
    G.Docked(B, dsTop, true);
  }
  if (AMode == TMode::Items) {
    B = G.Bar(u"Format");
    auto* Find = G.Item<TkxBarEdit>(u"Find");
    Find->SetWidth(140);
    B->ItemLinks()->Add(Find);
    auto* Size = G.Item<TkxBarCombo>(u"Size");
    Size->SetWidth(70);
    for (const char16_t* E :
         {u"8", u"9", u"10", u"11", u"12", u"14", u"16", u"18", u"20", u"24", u"28", u"36"})
      Size->Items()->Add(E);
    Size->SetItemIndex(4);
    B->ItemLinks()->Add(Size);
    auto* Insert = G.Item<TkxBarSubItem>(u"Insert");
    for (const char16_t* C : {u"Picture", u"Chart", u"Table"})
      Insert->ItemLinks()->Add(G.Item(C))->Item()->OnClick = [](TObject* S) {
        Say("click " + Word(static_cast<TkxBarItem*>(S)->Caption()));
      };
    B->ItemLinks()->Add(Insert);
    G.Docked(B, dsTop, true);
  }
  TMenus Menus;
  if (AMode == TMode::Menus) Menus = BuildMenus(G, AForm);
  B = AMode == TMode::Toolbars ? G.Bar(u"Tools") : nullptr;
  if (B) {
    for (const char16_t* C : {u"New", u"Open", u"Save", u"Cut", u"Copy", u"Paste"})
      B->ItemLinks()->Add(G.Item(C, 0, psCaption))->Item()->OnClick = [](TObject* S) {
        Say("click " + Word(static_cast<TkxBarItem*>(S)->Caption()));
      };
    G.Docked(B, dsTop, true);
    B = G.Bar(u"Long");
    for (Integer I = 1; I <= 12; ++I)
      B->ItemLinks()->Add(G.Item(u"Cmd " + IntToStr(I), 0, psCaption));
    G.Docked(B, dsTop, true, 0, true);
    B = G.Bar(u"Side");
    for (const char16_t* C : {u"Up", u"Down", u"Go"})
      B->ItemLinks()->Add(G.Item(C, 0, psCaption));
    G.Docked(B, dsLeft, true);
  }
  std::map<std::string, std::string> Reported;
  Report = [&](bool AAlways) {
    std::vector<std::string> Lines;
    for (TkxBarDockingStyle S : {dsLeft, dsTop, dsRight, dsBottom})
      Lines.push_back(std::string("dock ") + DockName(S) + " " + RectWords(G.Dock(S)->Handle()));
    std::string Hot = "-";
    for (Integer K = 0; K < G.Manager->Bars()->Count(); ++K) {
      TkxBarControl* C = G.Manager->Bars()->Items(K)->Control();
      if (!C || !C->HandleAllocated() || !IsWindowVisible(C->Handle())) continue;
      const std::string N = Word(C->Bar()->Caption());
      Lines.push_back("bar " + N + " " + DockName(C->DockingStyle()) + " " + RectWords(C->Handle()) + " " +
                      (C->Truncated() ? "1" : "0"));
      RECT W{};
      GetWindowRect(C->Handle(), &W);
      POINT O{0, 0};
      ClientToScreen(C->Handle(), &O);
      // The grip lies before the client area of a docked toolbar, the caption above a floating one's.
      const POINT Grip = C->Floating()        ? POINT{(W.left + W.right) / 2, (W.top + O.y) / 2}
                         : C->GetHorizontal() ? POINT{(W.left + O.x) / 2, (W.top + W.bottom) / 2}
                                              : POINT{(W.left + W.right) / 2, (W.top + O.y) / 2};
      Lines.push_back("grip " + N + " " + std::to_string(Grip.x) + " " + std::to_string(Grip.y));
      for (Integer I = 0; I < C->ViewInfo()->ItemControlCount(); ++I) {
        TkxBarItemControl* IC = C->ViewInfo()->ItemControlViewInfos(I);
        const TRect R = IC->ItemBounds();
        POINT P{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
        ClientToScreen(C->Handle(), &P);
        Lines.push_back("item " + Word(IC->Item()->Caption()) + " " + std::to_string(P.x) + " " +
                        std::to_string(P.y));
      }
      if (TkxBarItemControl* S = C->SelectedControl()) Hot = Word(S->Item()->Caption());
      if (AMode == TMode::Items) ReportItems(C, Lines);
      if (!C->IsMainMenu()) continue;
      Lines.push_back(std::string("mdibuttons ") + (C->MDIButtonsOnBar() ? "1" : "0"));
      if (!C->MDIButtonsOnBar()) continue;
      for (TkxBarMDIButton M : {mdibMinimize, mdibRestore, mdibClose}) {
        const TRect R = C->RectMDI(M);
        POINT P{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
        ClientToScreen(C->Handle(), &P);
        const char* Name = M == mdibMinimize ? "minimize" : M == mdibRestore ? "restore" : "close";
        Lines.push_back(std::string("mdi ") + Name + " " + std::to_string(P.x) + " " + std::to_string(P.y));
      }
    }
    if (Document)
      Lines.push_back(std::string("document ") + (!Document->HandleAllocated()   ? "closed"
                                                  : IsZoomed(Document->Handle()) ? "maximized"
                                                  : IsIconic(Document->Handle()) ? "minimized"
                                                                                 : "normal"));
    Lines.push_back("hot " + Hot);
    if (AMode == TMode::Items)
      Lines.push_back(std::string("active ") + (GetActiveWindow() == AForm->Handle() ? "1" : "0"));
    if (AMode == TMode::Menus) ReportMenus(Menus, Lines);
    Lines.push_back("form " + RectWords(AForm->Handle()));
    bool Any = false;
    for (const std::string& L : Lines) {
      // One line a thing: its first two words name it, the first alone for the single things.
      bool Single = false;
      for (const char* W : {"hot ", "form ", "document ", "mdibuttons ", "active ", "sheet ", "focus "})
        Single = Single || L.rfind(W, 0) == 0;
      const std::string Key = L.substr(0, Single ? L.find(' ') : L.find(' ', L.find(' ') + 1));
      if (Reported[Key] == L) continue;
      Reported[Key] = L;
      Say(L);
      Any = true;
    }
    if (Any || AAlways) Say("idle");
  };
  return RunReporting();
}

// The --customize form's name of a list of links: the caption of the item that holds them, "menu" else.
std::string OwnerName(TkxBarItemLinks* ALinks) {
  IkxBarLinksOwner* O = ALinks ? ALinks->LinksOwner() : nullptr;
  if (auto* I = dynamic_cast<TkxBarItem*>(O ? O->GetLinksOwnerComponent() : nullptr))
    return Word(I->Caption());
  return "menu";
}

// The name of a menu that shows: the customization pop-up, the quick pop-up at a toolbar's mark, else the
// name of its links.
std::string MenuName(TCustomkxBarControl* AMenu) {
  if (dynamic_cast<TkxBarCustomizingPopup*>(AMenu)) return "popup";
  if (dynamic_cast<TkxBarQuickControl*>(AMenu)) return "quick";
  return OwnerName(AMenu->ItemLinks());
}

// A bar control's links as "link <owner> <index> <caption> <x> <y>" at their controls' middles.
void ReportLinks(TCustomkxBarControl* C, const std::string& AOwner, std::vector<std::string>& ALines) {
  for (Integer I = 0; I < C->ViewInfo()->ItemControlCount(); ++I) {
    TkxBarItemControl* IC = C->ViewInfo()->ItemControlViewInfos(I);
    const TRect R = IC->ItemBounds();
    TkxBarItemLink* L = IC->ItemLink();
    // A quick pop-up's entry stands for a link of its toolbar.
    if (auto* Q = dynamic_cast<TkxBarQuickCustItemControl*>(IC)) L = Q->LinkedItemLink();
    const std::string Caption = L ? Word(L->Caption()) : std::string();
    ALines.push_back("link " + AOwner + " " + std::to_string(IC->ItemLink()->Index()) + " " +
                     (Caption.empty() ? "-" : Caption) + " " +
                     PointWords(C->Handle(), R, (R.Left + R.Right) / 2));
  }
}

// The rows of a list box of the customization window that show, "<word> <text> <x> <y>".
void ReportRows(TListBox* AList, const char* AWord, std::vector<std::string>& ALines) {
  if (!AList->HandleAllocated() || !IsWindowVisible(AList->Handle())) return;
  RECT Client{};
  GetClientRect(AList->Handle(), &Client);
  for (Integer K = AList->TopIndex(); K < AList->Items()->Count(); ++K) {
    const TRect R = AList->ItemRect(K);
    if (R.Bottom > Client.bottom) break;
    auto* Item = dynamic_cast<TkxBarItem*>(AList->Items()->Objects(K));
    ALines.push_back(std::string(AWord) + " " + Word(Item ? Item->Caption() : AList->Items()->Strings(K)) +
                     " " + PointWords(AList->Handle(), R, (R.Left + R.Right) / 2));
  }
}

// The customization window's lines: its place, the tabs, the categories and commands shown, Close.
void ReportWindow(std::vector<std::string>& ALines) {
  auto* W = dynamic_cast<TkxBarCustomizationForm*>(kxBarCustomizingForm());
  if (!W || !W->HandleAllocated() || !IsWindowVisible(W->Handle())) return;
  ALines.push_back("window " + RectWords(W->Handle()));
  TPageControl* P = W->PageControl;
  for (Integer K = 0; K < P->PageCount(); ++K) {
    TTabSheet* T = P->Pages(K);
    if (!T->TabVisible()) continue;
    const TRect R = P->TabRect(T->TabIndex());
    ALines.push_back("tab " + Word(Trim(T->Caption())) + " " +
                     PointWords(P->Handle(), R, (R.Left + R.Right) / 2));
  }
  ALines.push_back("page " + Word(Trim(P->ActivePage()->Caption())));
  ReportRows(W->lbCategories, "category", ALines);
  ReportRows(W->lbItems, "command", ALines);
  const TRect B = W->BClose->BoundsRect();
  ALines.push_back("close " + PointWords(W->BClose->Parent()->Handle(), B, (B.Left + B.Right) / 2));
}

// The layout file of the --customize form.
String LayoutFile() {
  const char* Root = std::getenv("KAVRIN_ROOT");
  return UTF8ToString(std::string(Root ? Root : ".") + "/bars-layout.ini");
}

// The --customize form: a main menu "Menu" (File: New, Open, Save Layout; Edit: Cut, Copy, Paste), the
// toolbar "Standard" (New, Open, Save, Cut, Copy, Paste) and below it "Format" (Bold, Italic, Underline and
// the sub item "Align": Left, Center, Right); the commands in the categories File, Edit and Format, Print
// and Find on no bar. The layout comes from the layout file when there is one.
int RunCustomize() {
  TForm* AForm = nullptr;
  Application->CreateForm(TForm::StaticClass(), AForm);
  static_cast<TComponent*>(AForm)->SetName(u"CustomizeForm");
  AForm->SetCaption(u"Bars customize");
  AForm->SetPosition(poDesigned);
  AForm->SetBounds(100, 100, 760, 460);
  barstest::TGalleryForm G(bmsEnhanced, AForm);
  TkxBarManager* M = G.Manager;
  M->SetName(u"BarManager1");
  // The manager's first category, its default, becomes File.
  M->Categories()->SetStrings(0, u"File");
  for (const char16_t* C : {u"Edit", u"Format"})
    M->Categories()->Add(C);
  // Each item named by its caption without spaces, in the category given.
  std::map<String, TkxBarItem*> Items;
  auto Add = [&](TkxBarItem* AItem, Integer ACategory) {
    String Name;
    for (char16_t C : AItem->Caption())
      if (C != u' ' && C != u'&') Name += C;
    AItem->SetName(Name);
    AItem->SetCategory(ACategory);
    Items[AItem->Caption()] = AItem;
    return AItem;
  };
  for (const char16_t* C : {u"New", u"Open", u"Save", u"Print"})
    Add(G.Item(C, 0, psCaption), 0);
  Add(G.Item(u"Save Layout", 0, psCaption), 0)->OnClick = [M](TObject*) {
    M->SaveToIniFile(LayoutFile());
    Say("saved");
  };
  for (const char16_t* C : {u"Cut", u"Copy", u"Paste", u"Find"})
    Add(G.Item(C, 0, psCaption), 1);
  for (const char16_t* C : {u"Bold", u"Italic", u"Underline", u"Left", u"Center", u"Right"})
    Add(G.Item(C, 0, psCaption), 2);
  auto* Align = static_cast<TkxBarSubItem*>(Add(G.Item<TkxBarSubItem>(u"Align"), 2));
  auto* File = static_cast<TkxBarSubItem*>(Add(G.Item<TkxBarSubItem>(u"&File"), 0));
  auto* Edit = static_cast<TkxBarSubItem*>(Add(G.Item<TkxBarSubItem>(u"&Edit"), 1));
  const std::vector<std::pair<TkxBarItemLinks*, std::vector<const char16_t*>>> Links{
      {File->ItemLinks(), {u"New", u"Open", u"Save Layout"}},
      {Edit->ItemLinks(), {u"Cut", u"Copy", u"Paste"}},
      {Align->ItemLinks(), {u"Left", u"Center", u"Right"}}};
  for (const auto& [L, Captions] : Links)
    for (const char16_t* C : Captions)
      L->Add(Items[C]);

  TkxBar* Menu = G.Bar(u"Menu");
  Menu->SetName(u"MenuBar");
  Menu->SetIsMainMenu(true);
  M->SetMainMenuBar(Menu);
  Menu->SetWholeRow(true);
  Menu->ItemLinks()->Add(File);
  Menu->ItemLinks()->Add(Edit);
  G.Docked(Menu, dsTop, true);
  TkxBar* Standard = G.Bar(u"Standard");
  for (const char16_t* C : {u"New", u"Open", u"Save", u"Cut", u"Copy", u"Paste"})
    Standard->ItemLinks()->Add(Items[C]);
  G.Docked(Standard, dsTop, true, 0, true);
  TkxBar* Format = G.Bar(u"Format");
  for (const char16_t* C : {u"Bold", u"Italic", u"Underline", u"Align"})
    Format->ItemLinks()->Add(Items[C]);
  G.Docked(Format, dsTop, true, 0, true);
  if (FileExists(LayoutFile())) {
    M->LoadFromIniFile(LayoutFile());
    Application->ProcessMessages();
    Say("loaded");
  }

  std::vector<std::string> Reported;
  Report = [&, M, AForm](bool AAlways) {
    std::vector<std::string> Lines;
    Lines.push_back(std::string("customizing ") + (M->IsCustomizing() ? "1" : "0"));
    Lines.push_back("form " + RectWords(AForm->Handle()));
    for (TkxBarDockingStyle S : {dsLeft, dsTop, dsRight, dsBottom})
      Lines.push_back(std::string("dock ") + DockName(S) + " " + RectWords(G.Dock(S)->Handle()));
    // Each bar's and sub item's links: "|" before a link that begins a group, "~" before a hidden one.
    auto LinkWords = [](TkxBarItemLinks* L) {
      std::string R;
      for (Integer K = 0; K < L->Count(); ++K) {
        TkxBarItemLink* Link = L->Items(K);
        R += std::string(" ") + (Link->Visible() ? "" : "~") + (Link->BeginGroup() ? "|" : "") +
             Word(Link->Caption());
      }
      return R;
    };
    for (Integer K = 0; K < M->Bars()->Count(); ++K) {
      TkxBar* B = M->Bars()->Items(K);
      const std::string N = Word(B->Caption());
      Lines.push_back("links " + N + LinkWords(B->ItemLinks()));
      TkxBarControl* C = B->Control();
      if (!C || !C->HandleAllocated() || !IsWindowVisible(C->Handle())) continue;
      Lines.push_back("bar " + N + " " + DockName(C->DockingStyle()) + " " + RectWords(C->Handle()));
      if (C->Moving()) Lines.push_back("moving " + N);
      const TRect Mark = C->MarkScreenRect();
      if (C->MarkExists() && !Mark.IsEmpty())
        Lines.push_back("mark " + N + " " + std::to_string((Mark.Left + Mark.Right) / 2) + " " +
                        std::to_string((Mark.Top + Mark.Bottom) / 2));
      ReportLinks(C, N, Lines);
    }
    for (const auto& [L, Captions] : Links) {
      (void)Captions;
      Lines.push_back("links " + OwnerName(L) + LinkWords(L));
    }
    for (Integer K = 0; K < M->Categories()->Count(); ++K) {
      std::string Line = "commands " + Word(M->Categories()->Strings(K));
      for (Integer I = 0; I < M->ItemCount(); ++I)
        if (M->Items(I)->Category() == K) Line += " " + Word(M->Items(I)->Caption());
      Lines.push_back(Line);
    }
    // The menus and pop-ups that show.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND W, LPARAM P) -> BOOL {
          auto* C = dynamic_cast<TCustomkxBarControl*>(FindControl(W));
          if (!C || !IsWindowVisible(W) || (dynamic_cast<TkxBarControl*>(C) && !C->IsPopup())) return TRUE;
          auto& L = *reinterpret_cast<std::vector<std::string>*>(P);
          const std::string N = MenuName(C);
          L.push_back("menu " + N + " " + RectWords(W));
          ReportLinks(C, N, L);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&Lines));
    if (auto* P = BarDesignController()->CustomizationPopup())
      for (Integer K = 0; K < P->ItemLinks()->Count(); ++K)
        if (auto* E = dynamic_cast<TkxBarEdit*>(P->ItemLinks()->Items(K)->Item()))
          Lines.push_back("edit " + Word(E->Caption()) + " " + (E->Text().empty() ? "-" : Word(E->Text())));
    const TkxBarDraggingState D = M->DragInfo()->DraggingState();
    static const char* const kStates[] = {"none", "nodrop", "begingroup", "category", "copy", "move"};
    TkxBarItem* Dragged = M->DragInfo()->DraggingItem();
    Lines.push_back(std::string("drag ") + kStates[D] + " " + (Dragged ? Word(Dragged->Caption()) : "-"));
    ReportWindow(Lines);
    if (Lines != Reported || AAlways) {
      Reported = Lines;
      Say("report");
      for (const std::string& L : Lines)
        Say(L);
      Say("idle");
    }
  };
  return RunReporting();
}

} // namespace

int main(int argc, char** argv) {
  std::string AKeys;
  bool AToolbars = false;
  TMode AMode = TMode::Toolbars;
  for (int I = 1; I < argc; ++I) {
    const std::map<std::string, TMode> kModes{{"--toolbars", TMode::Toolbars},
                                              {"--mdi", TMode::MDI},
                                              {"--items", TMode::Items},
                                              {"--menus", TMode::Menus},
                                              {"--customize", TMode::Customize}};
    if (const auto M = kModes.find(argv[I]); M != kModes.end()) {
      AToolbars = true;
      AMode = M->second;
      continue;
    }
    if (std::strcmp(argv[I], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[I], "--keys") == 0 && I + 1 < argc) {
      AKeys = argv[++I];
      continue;
    }
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!AKeys.empty()) setenv("KAVRIN_HEADLESS", "1", 1);
  kxBarsInitialize();
  Application->Initialize();
  if (AToolbars) {
    const int R = AMode == TMode::Customize ? RunCustomize() : RunToolbars(AMode);
    DoneApplication();
    return R;
  }
  TForm* AForm = nullptr;
  Application->CreateForm(TForm::StaticClass(), AForm);
  static_cast<TComponent*>(AForm)->SetName(u"DemoForm");
  AForm->SetCaption(u"Bars demo");
  AForm->SetBounds(100, 100, 400, 300);
  TkxBarManager* M = New<TkxBarManager>(AForm);
  M->SetName(u"BarManager1");
  TkxBar* Menu = M->Bars()->Add();
  Menu->SetCaption(u"Main Menu");
  Menu->SetIsMainMenu(true);
  M->SetMainMenuBar(Menu);
  auto* File = New<TkxBarSubItem>(AForm);
  File->SetName(u"File");
  File->SetCaption(u"&File");
  auto* Open = New<TkxBarButton>(AForm);
  Open->SetName(u"Open");
  Open->SetCaption(u"&Open");
  Open->OnClick = [](TObject*) { Say("click Open"); };
  Menu->ItemLinks()->Add(File);
  Menu->ItemLinks()->Add(Open);
  Menu->SetVisible(true);
  TPrintingNavigation* Nav = New<TPrintingNavigation>();
  kxBarSetNavigationController(Nav);
  kxSetHook(htKeyboard, &PrintKey);
  kxSetHook(htWndProc, &PrintHelp);
  AForm->Show();
  SetFocus(AForm->Handle());
  if (!AKeys.empty()) {
    const bool Known = PressKeys(AKeys);
    Application->ProcessMessages();
    Say("end");
    if (!Known) {
      std::fputs(kUsage, stderr);
      return 2;
    }
  } else {
    RECT R{};
    GetWindowRect(AForm->Handle(), &R);
    Say("ready " + std::to_string((R.left + R.right) / 2) + " " + std::to_string((R.top + R.bottom) / 2));
    Application->Run();
  }
  kxReleaseHook(&PrintKey);
  kxReleaseHook(&PrintHelp);
  kxBarSetNavigationController(nullptr);
  Nav->Free();
  DoneApplication();
  return 0;
}
