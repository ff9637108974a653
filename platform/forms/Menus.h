// Menus: menu items in a tree (TMenuItem), the menu component that owns the tree (TMenu) and the popup
// menu (TPopupMenu), shown through the window layer's popup menus. Short cuts are key codes with the
// modifier bits scShift, scCtrl and scAlt.
//
// A popup menu's chosen item is clicked when the window layer's WM_COMMAND reaches the menus' hidden
// window, that is after Popup has returned, from the message loop. The same window hands WM_MEASUREITEM
// and WM_DRAWITEM of owner-drawn items to the item, with a canvas. A control's PopupMenu opens on
// WM_CONTEXTMENU through PopupMenuProc, which this unit installs. TMenu::IsShortCut clicks the item of
// a key's short cut; a form offers it the keys its action lists leave (TCustomForm::IsShortCut).
//
// An item may follow an action (Action): it takes the action's caption, enabled and checked states,
// hint, image index, short cut and visibility, and a click runs the action unless the item has an
// OnClick of its own. A text form files a menu's items inside it, and each item's children inside it.
#pragma once

#include <vector>

#include "platform/forms/Controls.h"

class TMenu;
class TCustomImageList;

using TShortCut = Word;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

TShortCut ShortCut(Word Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift);
// "Ctrl+S", "Shift+F11", "F5", "Del" ...; empty for none.
String ShortCutToText(TShortCut ShortCut);
// The reverse of ShortCutToText (case-insensitive); 0 for a text it does not know.
TShortCut TextToShortCut(String Text);
// The caption without its '&' mnemonic markers ("&&" stays one '&').
String StripHotkey(const String& Text);
// The mnemonic character of a caption (after a single '&'), upper-cased; 0 when none.
Char GetHotkey(const String& Text);
// The character (a key's character code, either case) is the caption's mnemonic.
bool IsAccel(Word CharCode, const String& Caption);

constexpr const char16_t* cLineCaption = u"-";

KX_EXCEPTION(EMenuError, Exception)

enum TMenuItemAutoFlag { maAutomatic, maManual, maParent };

// An owner-drawn item's size, asked before the menu shows (Width and Height come in with the defaults).
using TMenuMeasureItemEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, Integer& Width, Integer& Height)>;
// An owner-drawn item drawn on the menu's canvas in ARect (its whole row), Selected while it is the
// highlighted item.
using TMenuDrawItemEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, const TRect& ARect, bool Selected)>;
enum TPopupAlignment { paLeft, paRight, paCenter };
enum TMenuBreak { mbNone, mbBreak, mbBarBreak };

class TMenuActionLink;

class TMenuItem : public TComponent {
  KX_CLASS(TMenuItem, TComponent)
  KX_PUBLISHED(TMenuItem)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // --- the action the item follows
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);
  TMenuActionLink* ActionLink() const { return FActionLink; }
  // Updates the action (its OnUpdate); the idle update of a form's main menu and a popup menu's items
  // before it shows.
  virtual void InitiateAction();
  // InitiateAction of every child.
  void InitiateActions();

  // --- the tree
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TMenuItem* Items(Integer Index) const;
  TMenuItem* Parent() const { return FParent; }
  void Add(TMenuItem* Item);
  void Add(const std::vector<TMenuItem*>& AItems);
  void Insert(Integer Index, TMenuItem* Item);
  // Removes and frees the item at Index.
  void Delete(Integer Index);
  // Takes the item out of the tree without freeing it.
  void Remove(TMenuItem* Item);
  // Frees every child.
  void Clear();
  Integer IndexOf(TMenuItem* Item) const;
  Integer MenuIndex() const { return FParent ? FParent->IndexOf(const_cast<TMenuItem*>(this)) : -1; }
  void SetMenuIndex(Integer Value);
  // The child whose caption (without '&') equals ACaption, case-insensitively; nil when none.
  TMenuItem* Find(const String& ACaption);
  // The menu component this item's tree belongs to, or nil.
  TMenu* GetParentMenu() const;
  bool IsLine() const { return FCaption == cLineCaption; }

  // --- properties
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool Checked() const { return FChecked; }
  // Checking a radio item unchecks the other radio items of its group among its siblings.
  void SetChecked(bool Value);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value);
  Byte GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Byte Value);
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value) { FAutoCheck = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex Value) { FImageIndex = Value; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  TMenuBreak Break() const { return FBreak; }
  void SetBreak(TMenuBreak Value) { FBreak = Value; }
  // The id of the item in the platform's menus (WM_COMMAND), unique in the process.
  Word Command() const { return FCommand; }
  // The platform menu of the children (made when asked, made afresh after a change).
  HMENU Handle();

  // Checks (AutoCheck), then runs OnClick; a disabled item does nothing.
  virtual void Click();
  TNamedEvent<void(TObject*)> OnClick;

  // An item with OnDrawItem is owner-drawn: the menu asks its size (the caption's width and a menu row's
  // height, then OnMeasureItem) and has it draw itself whenever its row is painted.
  const TMenuMeasureItemEvent& OnMeasureItem() const { return FOnMeasureItem; }
  void SetOnMeasureItem(TMenuMeasureItemEvent Value);
  const TMenuDrawItemEvent& OnDrawItem() const { return FOnDrawItem; }
  void SetOnDrawItem(TMenuDrawItemEvent Value);
  bool IsOwnerDrawn() const { return FOnDrawItem != nullptr && !IsLine(); }
  virtual void MeasureItem(TCanvas* ACanvas, Integer& Width, Integer& Height);
  virtual void DrawItem(TCanvas* ACanvas, const TRect& ARect, bool Selected);

  // Filing: the parent is the parent item (the menu's root item files as the menu).
  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;
  void ReadState(TReader* Reader) override;

 protected:
  virtual void MenuChanged(bool Rebuild);
  // Takes the action's properties; with CheckDefaults only those the item still has at their defaults.
  virtual void ActionChange(TObject* Sender, bool CheckDefaults);
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TMenu;
  friend class TMenuActionLink;
  bool IsCaptionStored() const;
  bool IsEnabledStored() const;
  bool IsCheckedStored() const;
  bool IsHintStored() const;
  bool IsImageIndexStored() const;
  bool IsShortCutStored() const;
  bool IsVisibleStored() const;
  TMenuActionLink* FActionLink = nullptr;
  void TurnSiblingsOff();
  void AppendTo(HMENU Menu);
  void DestroyHandle();

  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr; // set on the root item
  String FCaption;
  bool FChecked = false;
  bool FRadioItem = false;
  Byte FGroupIndex = 0;
  bool FAutoCheck = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FDefault = false;
  TImageIndex FImageIndex = -1;
  TShortCut FShortCut = 0;
  String FHint;
  TMenuBreak FBreak = mbNone;
  Word FCommand = 0;
  HMENU FHandle = nullptr;
  TMenuMeasureItemEvent FOnMeasureItem;
  TMenuDrawItemEvent FOnDrawItem;
};

// Makes an item owned by AOwner with the caption, short cut, check mark, enabled state and OnClick.
TMenuItem* NewItem(const String& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled,
                   TNotifyEvent AOnClick, const String& AName = String(), TComponent* AOwner = nullptr);
TMenuItem* NewLine(TComponent* AOwner = nullptr);

class TMenu : public TComponent {
  KX_CLASS(TMenu, TComponent)
  KX_PUBLISHED(TMenu)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // The root item; its children are the menu's items.
  TMenuItem* Items() const { return FItems; }
  HMENU Handle() { return FItems->Handle(); }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  // The item of the tree with the command id, or nil.
  TMenuItem* FindItem(UINT Value);
  // The enabled, visible item with the key's short cut is clicked; returns whether one was.
  bool IsShortCut(TMessage& Message);
  // Runs the item of a command id (WM_COMMAND); returns whether one was found.
  bool DispatchCommand(Word ACommand);
  // The items the root owns (a text form files them inside the menu).
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TMenuItem* FItems = nullptr;
  TCustomImageList* FImages = nullptr;
};

class TPopupMenu : public TMenu {
  KX_CLASS(TPopupMenu, TMenu)
  KX_PUBLISHED(TPopupMenu)
 public:
  void Create(TComponent* AOwner) override;
  // OnPopup and the update of the items' actions, then the menu shows at the screen point until an item is
  // chosen or it is dismissed.
  virtual void Popup(Integer X, Integer Y);
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }
  // The point of the last Popup.
  TPoint PopupPoint() const { return FPopupPoint; }
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
  TNotifyEvent OnPopup;
  TNotifyEvent OnClose;

 protected:
  virtual void DoPopup(TObject* Sender);
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TComponent* FPopupComponent = nullptr;
  TPoint FPopupPoint;
  bool FAutoPopup = true;
  TPopupAlignment FAlignment = paLeft;
};

// The link of a menu item to an action.
class TMenuActionLink : public TActionLink {
  KX_CLASS(TMenuActionLink, TActionLink)
 public:
  bool IsAutoCheckLinked();
  bool IsCaptionLinked() override;
  bool IsCheckedLinked() override;
  bool IsEnabledLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsShortCutLinked() override;
  bool IsVisibleLinked() override;
  void SetAutoCheck(bool Value) override;
  void SetCaption(const String& Value) override;
  void SetChecked(bool Value) override;
  void SetEnabled(bool Value) override;
  void SetHint(const String& Value) override;
  void SetImageIndex(Integer Value) override;
  void SetShortCut(TShortCut Value) override;
  void SetVisible(bool Value) override;

 protected:
  void AssignClient(TObject* AClient) override;
  TMenuItem* FClient = nullptr;
};
