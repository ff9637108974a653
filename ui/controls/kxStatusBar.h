// The status bar: a row of panels docked at the bottom of a form, or one simple panel over all of them.
//
// Each panel owns a panel style object that draws its content (text, state lamps, the lock keys, a hosted
// container); the styles register by description at start-up. The status bar holds a painter class,
// chosen from its paint style or its look-and-feel, whose class operations measure and draw borders,
// separators, backgrounds and the size grip; they are asked of one never-created prototype per class
// (kxStatusBarPainterOps). The view info lays the panels out with the auto-width object and runs the
// drawing pass.
#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Collections.h"
#include "platform/runtime/TypInfo.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxGraphics.h"

// These forward declarations let styles, panels, view infos and painters point at one another.
// Until the full class appears, code may pass such a pointer on but not dereference it, so an
// inline body that reaches into one of these classes has to come after its definition.
class TChangeLink;
class TCustomImageList;
class TTimer;
class TkxThemeChangedNotificator;
class TkxCustomStatusBar;
class TkxStatusBarPanel;
class TkxStatusBarPanels;
class TkxStatusBarPanelStyle;
class TkxStatusBarPainter;
class TkxStatusBarViewInfo;
class TkxStatusBarContainerControl;

enum TkxStatusBarPaintStyle { stpsStandard, stpsFlat, stpsXP, stpsOffice11, stpsUseLookAndFeel };
enum TkxStatusBarPanelBevel { kxpbNone, kxpbLowered, kxpbRaised };
// The state is a set with one possible flag at present. Callers read it through State(), and more
// flags can join without a change to that signature.
enum TkxStatusBarState { sbsCalculating };
using TkxStatusBarStates = TSet<TkxStatusBarState>;
enum TkxStatusBarEllipsisType { kxetNone, kxetTruncate, kxetSmartPath };
enum TkxStatusBarStateIndicatorType { sitOff, sitYellow, sitBlue, sitGreen, sitRed, sitTeal, sitPurple };
// These values double as indexes into the four-entry FKeyInfos array of the keyboard style:
// kxksCapsLock is 0 and kxksInsert is 3. A fifth key needs a larger array, and a new order changes
// which entry each name reaches.
enum TkxStatusBarKeyboardState { kxksCapsLock, kxksNumLock, kxksScrollLock, kxksInsert };
using TkxStatusBarKeyboardStates = TSet<TkxStatusBarKeyboardState>;

using TkxStatusBarDrawPanelEvent =
    TNamedEvent<void(TkxStatusBarPanel* Sender, TgxCanvas* ACanvas, const TRect& ARect, bool& ADone)>;
using TkxStatusBarTextEvent = TNamedEvent<void(TObject* Sender, const TRect& R, String& AText)>;

// The registered panel styles (class and description), made on first use; the status bar unit registers
// its four styles at start-up.
TgxRegisteredClasses* GetRegisteredStatusBarPanelStyles();
// The status bar unit's start-up: the four panel styles and the container's stream class. Runs once.
void kxStatusBarInitialize();
void kxStatusBarUnitInitialize();
void kxStatusBarUnitFinalize();

// The skin painter class, set by the skin painter unit's start-up; nil without it.
extern TClass kxStatusBarSkinPainterClass;

// The prototype of a painter class for its class operations (nil for nil or a class that is no painter).
TkxStatusBarPainter* kxStatusBarPainterOps(TClass APainterClass);

// The base grip: the system's size-grip glyph over AColor instead of clBtnFace.
void DrawSizeGrip(HDC DC, const TRect& R, TColor AColor);
// The lamp bitmap of an indicator type from the program's resources.
void LoadIndicatorBitmap(TBitmap* ABitmap, TkxStatusBarStateIndicatorType AType);

// ===================================================================================================
// Panel styles

class TkxStatusBarPanelStyle : public TPersistent {
  // Base of the panel styles. Its virtual hooks have neutral defaults, so a descendant overrides
  // just what differs. Colour and font each carry a flag that tells an own value from an inherited
  // one, and those flags drive what is stored.
  KX_CLASS(TkxStatusBarPanelStyle, TPersistent)
  KX_PUBLISHED(TkxStatusBarPanelStyle)
 public:
  // The virtual constructor: the style of APanel.
  virtual void Create(TkxStatusBarPanel* AOwner);
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  virtual void AdjustTextColor(TColor& AColor, bool AActive);
  // Does nothing here. The container style overrides it, since it has a hosted control whose place
  // depends on the panel's rectangle.
  virtual void BoundsChanged(const TRect&) {}
  virtual bool CanDelete() { return true; }
  // The indicator and keyboard styles answer false; the base answer is true.
  virtual bool CanSizing() { return true; }
  virtual void Changed();
  // R is passed by reference, so an override can change the grip rectangle in place.
  virtual void CheckSizeGripRect(TRect& R);
  virtual TColor DefaultColor();
  virtual void DoAssign(TkxStatusBarPanelStyle* ASource);
  virtual void DrawContent(TgxCanvas* ACanvas, const TRect& R, TkxStatusBarPainter* APainter);
  // The same value that FMinWidth starts with in the panel. The indicator and keyboard styles
  // override it because their width depends on their content.
  virtual Integer GetMinWidth() { return 20; }
  virtual Integer GetVersion() { return 0; }
  // The keyboard style overrides this with the opposite of its FullRect setting; the other styles
  // in this header keep false.
  virtual bool InternalBevel() { return false; }
  virtual void Loaded() {}
  virtual void ParentFontChanged();
  virtual void UpdateSubControlsVisibility() {}
  virtual void RestoreDefaults();

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TColor Color();
  void SetColor(TColor Value);
  // Depends on the flag alone, not on a comparison of FColor with clBtnFace. An own colour that
  // happens to equal the default therefore still counts as stored while the flag is set.
  bool IsColorStored() const { return FIsColorAssigned; }
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value);
  // The exact opposite of ParentFont(). A new style starts with FParentFont true, so its font is
  // not stored until the style stops following the parent.
  bool IsFontStored() const { return !FParentFont; }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TkxStatusBarPanel* Owner() const { return FOwner; }
  TkxCustomStatusBar* StatusBarControl() const;
  TkxStatusBarPainter* Painter() const;

 protected:
  // Has the signature of a notify event, so a font can report edits made directly on it, which do
  // not pass through SetFont.
  void FontChanged(TObject* Sender);
  TPersistent* GetOwner() const override;

 private:
  TAlignment FAlignment = taLeftJustify;
  TColor FColor = clBtnFace;
  // Nil until the object is set up by Create, as the Create methods here are ordinary virtual
  // calls that run after the C++ constructor.
  TFont* FFont = nullptr;
  bool FIsColorAssigned = false;
  TkxStatusBarPanel* FOwner = nullptr;
  bool FParentFont = true;
};

// Draws the panel's text, with an optional image and shortening. It adds no constructor or
// destructor of its own, as its extra fields are plain values with initial settings.
class TkxStatusBarTextPanelStyle : public TkxStatusBarPanelStyle {
  KX_CLASS(TkxStatusBarTextPanelStyle, TkxStatusBarPanelStyle)
  KX_PUBLISHED(TkxStatusBarTextPanelStyle)
 public:
  void DoAssign(TkxStatusBarPanelStyle* ASource) override;
  void DrawContent(TgxCanvas* ACanvas, const TRect& R, TkxStatusBarPainter* APainter) override;
  void RestoreDefaults() override;

  bool AutoHint() const { return FAutoHint; }
  void SetAutoHint(bool Value);
  TkxStatusBarEllipsisType EllipsisType() const { return FEllipsisType; }
  void SetEllipsisType(TkxStatusBarEllipsisType Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  // AText is passed by reference, so a handler can replace the text for this use; R tells it the
  // rectangle concerned.
  TkxStatusBarTextEvent OnGetText;

 private:
  bool FAutoHint = false;
  TkxStatusBarEllipsisType FEllipsisType = kxetNone;
  // Starts at -1, the usual image list index for no image.
  Integer FImageIndex = -1;
};

// One lamp. It keeps its type and the matching bitmap together, so code that changes the type has
// to go through SetIndicatorType to keep the two in step.
class TkxStatusBarStateIndicatorItem : public TCollectionItem {
  KX_CLASS(TkxStatusBarStateIndicatorItem, TCollectionItem)
  KX_PUBLISHED(TkxStatusBarStateIndicatorItem)
 public:
  void Create(TCollection* Collection) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  TBitmap* IndicatorBitmap() const { return FIndicatorBitmap; }
  TkxStatusBarStateIndicatorType IndicatorType() const { return FIndicatorType; }
  void SetIndicatorType(TkxStatusBarStateIndicatorType Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

 private:
  TBitmap* FIndicatorBitmap = nullptr;
  TkxStatusBarStateIndicatorType FIndicatorType = sitOff;
  bool FVisible = true;
};

// The typed list of lamps. Add and Items cast without a check, so an item of another class in this
// collection would lead to undefined behaviour.
class TkxStatusBarStateIndicators : public TCollection {
  KX_CLASS(TkxStatusBarStateIndicators, TCollection)
 public:
  // Ignores the class passed in and forwards to the parameterless Create, so a caller that creates
  // collections generically cannot choose the item class.
  void Create(TClass) override { Create(); }
  virtual void Create();
  TkxStatusBarStateIndicatorItem* Add() {
    return static_cast<TkxStatusBarStateIndicatorItem*>(TCollection::Add());
  }
  TkxStatusBarStateIndicatorItem* Items(Integer Index) const {
    return static_cast<TkxStatusBarStateIndicatorItem*>(GetItem(Index));
  }
  // The way out of the collection for change notices: it has no pointer to a panel or style, so
  // its user has to attach a handler here.
  TNotifyEvent OnChange;

 protected:
  // The collection calls this after a change. By the library's convention Item is the changed
  // item, or nil when the collection as a whole is affected.
  void Update(TCollectionItem* Item) override;
};

class TkxStatusBarStateIndicatorPanelStyle : public TkxStatusBarPanelStyle {
  KX_CLASS(TkxStatusBarStateIndicatorPanelStyle, TkxStatusBarPanelStyle)
  KX_PUBLISHED(TkxStatusBarStateIndicatorPanelStyle)
 public:
  void Create(TkxStatusBarPanel* AOwner) override;
  void Destroy() override;
  // The width follows from the lamps and the spacing, see GetMinWidth, so the panel is not offered
  // for sizing.
  bool CanSizing() override { return false; }
  void DoAssign(TkxStatusBarPanelStyle* ASource) override;
  void DrawContent(TgxCanvas* ACanvas, const TRect& R, TkxStatusBarPainter* APainter) override;
  Integer GetMinWidth() override;
  void RestoreDefaults() override;

  TkxStatusBarStateIndicators* Indicators() const { return FIndicators; }
  // Passes Value to Assign on the existing collection and does not take over the pointer.
  // FIndicators must already exist, so this may not run before Create, and the caller still owns
  // Value.
  void SetIndicators(TkxStatusBarStateIndicators* Value) { FIndicators->Assign(Value); }
  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer Value);

 private:
  // The visible items whose bitmaps are not empty.
  std::vector<TkxStatusBarStateIndicatorItem*> DrawnItems() const;
  TkxStatusBarStateIndicators* FIndicators = nullptr;
  Integer FSpacing = 4;
};

// Caption and font colour of one lock key, for both its on and off states. The key's Id and Code
// come from Create and have no setters, while the captions and colours can be changed later.
class TkxStatusBarKeyStateAppearance : public TPersistent {
  KX_CLASS(TkxStatusBarKeyStateAppearance, TPersistent)
  KX_PUBLISHED(TkxStatusBarKeyStateAppearance)
 public:
  virtual void Create(TkxStatusBarKeyboardState AId, Integer ACode, TColor AActiveFontColor,
                      TColor AInactiveFontColor, const String& AActiveCaption, const String& AInactiveCaption,
                      TNotifyEvent AOnChange);
  void Assign(TPersistent* Source) override;
  virtual void Changed();
  // The wider of the two captions in the canvas's font, + 4.
  Integer GetRectWidth(TgxCanvas* ACanvas);

  TColor ActiveFontColor() const { return FActiveFontColor; }
  void SetActiveFontColor(TColor Value);
  TColor InactiveFontColor() const { return FInactiveFontColor; }
  void SetInactiveFontColor(TColor Value);
  String ActiveCaption() const { return FActiveCaption; }
  void SetActiveCaption(const String& Value);
  String InactiveCaption() const { return FInactiveCaption; }
  void SetInactiveCaption(const String& Value);
  Integer Code() const { return FCode; }
  TkxStatusBarKeyboardState Id() const { return FId; }
  // Lets the owner learn of changes without this class knowing the owner; Create receives the
  // handler as its last argument.
  TNotifyEvent OnChange;

 private:
  TkxStatusBarKeyboardState FId = kxksCapsLock;
  Integer FCode = 0;
  TColor FActiveFontColor = clWindowText;
  TColor FInactiveFontColor = clBtnShadow;
  String FActiveCaption;
  String FInactiveCaption;
};

// Watches keys on a 100 ms timer of the runtime clock and lays the status bar out again when the low
// byte of a key's state changes.
class TkxStatusBarKeyboardStateNotifier : public TObject {
  KX_CLASS(TkxStatusBarKeyboardStateNotifier, TObject)
 public:
  virtual void Create(TkxCustomStatusBar* AStatusBar);
  void Destroy() override;
  // Takes a key code such as the one an appearance returns from Code(), not a
  // TkxStatusBarKeyboardState value.
  void SubScribeKey(Integer ACode);
  void UnSubScribeKey(Integer ACode);
  Integer KeyCount() const { return static_cast<Integer>(FKeys.size()); }
  TTimer* Timer() const { return FTimer; }

 private:
  // One watched key with the state last seen for it. A tick needs that remembered value, since a
  // change can be recognised only by comparing the current state with an earlier one.
  struct TWatchedKey {
    Integer FKeyCode;
    Integer FKeyState;
  };
  // Takes a Sender it may have no use for because the timer's event has that signature.
  void DoTimer(TObject* Sender);
  std::vector<TWatchedKey> FKeys;
  TkxCustomStatusBar* FStatusBar = nullptr;
  TTimer* FTimer = nullptr;
};

// Shows the chosen lock keys. The set FKeyboardStates says which keys take part, while the
// appearances are held for all four keys, so a key that is switched off keeps its settings.
class TkxStatusBarKeyboardStatePanelStyle : public TkxStatusBarPanelStyle {
  KX_CLASS(TkxStatusBarKeyboardStatePanelStyle, TkxStatusBarPanelStyle)
  KX_PUBLISHED(TkxStatusBarKeyboardStatePanelStyle)
 public:
  void Create(TkxStatusBarPanel* AOwner) override;
  void Destroy() override;
  bool CanSizing() override { return false; }
  void DoAssign(TkxStatusBarPanelStyle* ASource) override;
  void DrawContent(TgxCanvas* ACanvas, const TRect& R, TkxStatusBarPainter* APainter) override;
  Integer GetMinWidth() override;
  // With the initial FFullRect of false this is true, so a new keyboard panel starts with inner
  // bevels.
  bool InternalBevel() override { return !FFullRect; }
  void RestoreDefaults() override;
  // Outside design mode: the low byte of the key's state is exactly 1.
  bool IsKeyActive(TkxStatusBarKeyboardState AKey);

  bool FullRect() const { return FFullRect; }
  void SetFullRect(bool Value);
  TkxStatusBarKeyboardStates KeyboardStates() const { return FKeyboardStates; }
  void SetKeyboardStates(TkxStatusBarKeyboardStates Value);
  // Indexes the array without a range check, so AKey must be one of the four enumerators. For
  // example kxksNumLock reads entry 1, the same object that NumLockKeyAppearance() returns.
  TkxStatusBarKeyStateAppearance* KeyInfo(TkxStatusBarKeyboardState AKey) const { return FKeyInfos[AKey]; }
  TkxStatusBarKeyStateAppearance* CapsLockKeyAppearance() const { return FKeyInfos[kxksCapsLock]; }
  TkxStatusBarKeyStateAppearance* NumLockKeyAppearance() const { return FKeyInfos[kxksNumLock]; }
  TkxStatusBarKeyStateAppearance* ScrollLockKeyAppearance() const { return FKeyInfos[kxksScrollLock]; }
  TkxStatusBarKeyStateAppearance* InsertKeyAppearance() const { return FKeyInfos[kxksInsert]; }
  TkxStatusBarKeyboardStateNotifier* Notifier() const { return FNotifier; }

 private:
  bool FFullRect = false;
  TkxStatusBarKeyboardStates FKeyboardStates;
  // The entries are nil until Create has run, and the accessors above return them as they are.
  TkxStatusBarKeyStateAppearance* FKeyInfos[4] = {};
  TkxStatusBarKeyboardStateNotifier* FNotifier = nullptr;
};

// Hosts a control inside a panel. The style and the container point at each other through
// FContainer and FPanelStyle; whoever sets or clears one of these pointers has to do the same for
// the other, or one side is left with a dangling pointer after the other is destroyed.
class TkxStatusBarContainerPanelStyle : public TkxStatusBarPanelStyle {
  KX_CLASS(TkxStatusBarContainerPanelStyle, TkxStatusBarPanelStyle)
  KX_PUBLISHED(TkxStatusBarContainerPanelStyle)
 public:
  void Create(TkxStatusBarPanel* AOwner) override;
  void Destroy() override;
  // Overrides the empty base hook, as the container is a separate control and does not move by
  // itself when the panel's rectangle changes.
  void BoundsChanged(const TRect& ABounds) override;
  // The base answers true without a test; here the answer may also depend on the hosted container.
  bool CanDelete() override;
  void DoAssign(TkxStatusBarPanelStyle* ASource) override;
  void RestoreDefaults() override;
  void UpdateSubControlsVisibility() override;

  bool AlignControl() const { return FAlignControl; }
  void SetAlignControl(bool Value);
  TkxStatusBarContainerControl* Container() const { return FContainer; }
  void SetContainer(TkxStatusBarContainerControl* Value);

 private:
  // FContainer has a public setter, but the friendship lets the container reach the private field
  // directly, for instance to clear it without going through SetContainer.
  friend class TkxStatusBarContainerControl;
  String GenContainerName();
  bool FAlignControl = true;
  TkxStatusBarContainerControl* FContainer = nullptr;
};

// The window that holds the controls placed in a panel. It refuses the focus and scroll bars for
// itself; this says nothing about the controls inside it.
class TkxStatusBarContainerControl : public TgxControl {
  KX_CLASS(TkxStatusBarContainerControl, TgxControl)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  virtual void AlignChildren();
  virtual bool NeedAlignChildren();
  bool MayFocus() override { return false; }
  bool NeedsScrollBars() override { return false; }
  // Has no public setter, since the link belongs to the container style, which is a friend for
  // this purpose. The result is nil while no style is linked.
  TkxStatusBarContainerPanelStyle* PanelStyle() const { return FPanelStyle; }

 protected:
  void BoundsChanged() override;
  void Paint() override;
  // Rect is passed by reference and comes back as the area left over, in the usual way of this
  // aligning hook.
  void AlignControls(TControl* AControl, TRect& Rect) override;

 private:
  friend class TkxStatusBarContainerPanelStyle;
  TkxStatusBarContainerPanelStyle* FPanelStyle = nullptr;
};

// ===================================================================================================
// Panels

class TkxStatusBarPanel : public TCollectionItem {
  KX_CLASS(TkxStatusBarPanel, TCollectionItem)
  KX_PUBLISHED(TkxStatusBarPanel)
 public:
  void Create(TCollection* Collection) override;
  // Runs before Destroy, while the panel is still whole. A check that may raise belongs here,
  // because nothing has been torn down yet.
  void BeforeDestruction() override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  virtual void Click();
  // The counterpart of DestroyPanelStyle. FPanelStyleClass says which style the panel wants and
  // FPanelStyle is the live object, so a change of class means destroying the old object and
  // creating a new one.
  virtual void CreatePanelStyle();
  virtual void DblClick();
  virtual Integer DefaultMinWidth();
  virtual Integer DefaultWidth();
  virtual void DestroyPanelStyle();
  virtual Integer PaintMinWidth();
  virtual Integer PaintWidth();
  // Changes AWidth in place, so what the caller passes in is the width before the adjustment.
  virtual void PreparePaintWidth(Integer& AWidth);
  virtual void StatusBarPanelStyleChanged();
  virtual void UpdateSubControlsVisibility();
  virtual void RestoreDefaults();
  // Tells the collection (and so the status bar) of a change of this panel or of every panel.
  using TCollectionItem::Changed;
  // Raises EkxException when the style may not be dropped now (an ancestor form's style, outside loading).
  void CheckCanDestroyPanelStyle();

  TkxStatusBarPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TkxStatusBarPanelBevel Value);
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  // A panel that follows its parent has nothing of its own to store; a new panel starts that way.
  bool IsBiDiModeStored() const { return !FParentBiDiMode; }
  bool Fixed();
  void SetFixed(bool Value);
  Integer MinWidth();
  void SetMinWidth(Integer Value);
  // Reports the flag, not whether FMinWidth differs from its initial 20. An explicit 20 can thus
  // be told from an untouched one.
  bool IsMinWidthStored() const { return FIsMinWidthAssigned; }
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool Value);
  TkxStatusBarPanelStyle* PanelStyle() const { return FPanelStyle; }
  void SetPanelStyle(TkxStatusBarPanelStyle* Value);
  TClass PanelStyleClass() const { return FPanelStyleClass; }
  void SetPanelStyleClass(TClass Value);
  // The style class as text, next to PanelStyleClass(), which gives the class reference itself.
  String PanelStyleClassName() const;
  void SetPanelStyleClassName(const String& Value);
  String Text() const { return FText; }
  void SetText(const String& Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  Integer Width();
  void SetWidth(Integer Value);
  // Works as for the minimum width: the flag decides, not a comparison with the initial 50.
  bool IsWidthStored() const { return FIsWidthAssigned; }
  TkxCustomStatusBar* StatusBarControl() const;

  TNamedEvent<void(TObject*)> PanelStyleEvents;
  TNamedEvent<void(TObject*)> OnClick;
  TNamedEvent<void(TObject*)> OnDblClick;
  // ADone is passed by reference, so a handler can report that it has drawn the panel itself.
  TkxStatusBarDrawPanelEvent OnDrawPanel;

 protected:
  String GetDisplayName() const override;

 private:
  friend class TkxCustomStatusBar;
  friend class TkxStatusBarPanelStyle;
  TkxStatusBarPanelBevel FBevel = kxpbLowered;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FFixed = true;
  bool FIsMinWidthAssigned = false;
  bool FIsWidthAssigned = false;
  Integer FMinWidth = 20;
  // Nil until a style is created, so code that may run early or during destruction has to test it.
  TkxStatusBarPanelStyle* FPanelStyle = nullptr;
  TClass FPanelStyleClass = nullptr;
  bool FParentBiDiMode = true;
  String FText;
  bool FVisible = true;
  Integer FWidth = 50;
};

class TkxStatusBarPanels : public TCollection {
  KX_CLASS(TkxStatusBarPanels, TCollection)
 public:
  // Ignores the class and creates panels without a status bar, so StatusBarControl() gives nil for
  // them. The cast is needed: a plain nullptr would fit both Create overloads and the call would
  // be ambiguous.
  void Create(TClass) override { Create(static_cast<TkxCustomStatusBar*>(nullptr)); }
  virtual void Create(TkxCustomStatusBar* AStatusBar);
  void Clear() override;
  void Delete(Integer Index);
  void Assign(TPersistent* Source) override;
  TkxStatusBarPanel* Add() { return static_cast<TkxStatusBarPanel*>(TCollection::Add()); }
  // Narrows the base's result with an unchecked cast, so every item must be a TkxStatusBarPanel. A
  // status bar that returns another item class has to derive it from that class.
  TkxStatusBarPanel* GetItem(Integer Index) const {
    return static_cast<TkxStatusBarPanel*>(TCollection::GetItem(Index));
  }
  TkxStatusBarPanel* Items(Integer Index) const { return GetItem(Index); }
  void Loaded();
  void UpdateSubControlsVisibility();
  TkxCustomStatusBar* StatusBarControl() const { return FStatusBarControl; }

 protected:
  // Gives persistence code the object this collection belongs to, which is how a path to a panel
  // can be built.
  TPersistent* GetOwner() const override;
  void Update(TCollectionItem* Item) override;

 private:
  TkxCustomStatusBar* FStatusBarControl = nullptr;
};

// Settings of the single panel that replaces the row of panels while Active is true. The text
// lives here and not in a TkxStatusBarPanel, so the panels keep their own texts while they are
// covered.
class TkxStatusBarSimplePanelStyle : public TPersistent {
  KX_CLASS(TkxStatusBarSimplePanelStyle, TPersistent)
  KX_PUBLISHED(TkxStatusBarSimplePanelStyle)
 public:
  virtual void Create(TkxCustomStatusBar* AStatusBar);
  void Assign(TPersistent* Source) override;

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  bool AutoHint() const { return FAutoHint; }
  // A plain store: the value matters when a hint arrives, so nothing has to be laid out or drawn
  // again.
  void SetAutoHint(bool Value) { FAutoHint = Value; }
  String Text() const { return FText; }
  void SetText(const String& Value);
  TkxCustomStatusBar* StatusBar() const { return FStatusBar; }

 protected:
  TPersistent* GetOwner() const override;

 private:
  bool FActive = false;
  bool FAutoHint = false;
  TkxCustomStatusBar* FStatusBar = nullptr;
  String FText;
};

// ===================================================================================================
// View infos

class TkxStatusBarCustomPanelViewInfo : public TObject {
  KX_ABSTRACT_CLASS(TkxStatusBarCustomPanelViewInfo, TObject)
 public:
  virtual TkxStatusBarPanelBevel GetPanelBevel() = 0;
  virtual TFont* GetPanelFont();
  // Just stores the rectangle. The normal panel overrides it, so set bounds through this method
  // and not by writing FBounds, or the extra work there is skipped.
  virtual void SetBounds(const TRect& R) { FBounds = R; }
  virtual void Create(TkxCustomStatusBar* AStatusBar);
  virtual Integer CalculateAutoHeight();
  virtual void Draw(TgxCanvas* ACanvas) = 0;

  const TRect& Bounds() const { return FBounds; }
  TkxCustomStatusBar* StatusBar() const { return FStatusBar; }
  TkxStatusBarPainter* Painter() const;

 protected:
  TRect FBounds;
  TkxCustomStatusBar* FStatusBar = nullptr;
};

class TkxStatusBarPanelViewInfo : public TkxStatusBarCustomPanelViewInfo {
  KX_CLASS(TkxStatusBarPanelViewInfo, TkxStatusBarCustomPanelViewInfo)
 public:
  // A second Create with its own virtual slot, not an override of the one-argument form. Use this
  // one, because the other knows no panel and leaves FPanel nil.
  virtual void Create(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanel* APanel);
  TkxStatusBarPanelBevel GetPanelBevel() override;
  TFont* GetPanelFont() override;
  void SetBounds(const TRect& R) override;
  void Draw(TgxCanvas* ACanvas) override;

  TkxStatusBarPanel* Panel() const { return FPanel; }
  const TRect& SeparatorRect() const { return FSeparatorRect; }
  void SetSeparatorRect(const TRect& R) { FSeparatorRect = R; }
  // The rectangle itself is the flag. A separator at (10, 0, 12, 20) counts as present, while (10,
  // 0, 10, 20) has no width and counts as absent; setting an empty rectangle thus removes a
  // separator.
  bool HasSeparator() const { return !FSeparatorRect.IsEmpty(); }

 private:
  TkxStatusBarPanel* FPanel = nullptr;
  TRect FSeparatorRect;
};

class TkxStatusBarSimplePanelViewInfo : public TkxStatusBarCustomPanelViewInfo {
  KX_CLASS(TkxStatusBarSimplePanelViewInfo, TkxStatusBarCustomPanelViewInfo)
 public:
  TkxStatusBarPanelBevel GetPanelBevel() override { return kxpbLowered; }
  void Draw(TgxCanvas* ACanvas) override;
};

// Holds the result of the last layout: one view info for each panel laid out, the simple panel's
// view info and the grip rectangle. Hit tests and drawing read these, so Calculate has to run
// after a change and before they are used.
class TkxStatusBarViewInfo : public TObject {
  KX_CLASS(TkxStatusBarViewInfo, TObject)
 public:
  // Returns a bare pointer whose owner is the receiver; the lists below keep such objects in
  // unique_ptr. An override must return a new object each time, or it would be freed twice.
  virtual TkxStatusBarPanelViewInfo* CreatePanelViewInfo(TkxStatusBarPanel* APanel);
  virtual TkxStatusBarSimplePanelViewInfo* CreateSimplePanelViewInfo();
  virtual bool IsSizeGripInPanelArea();
  virtual void Create(TkxCustomStatusBar* AStatusBar);
  void Destroy() override;
  virtual void Calculate(const TRect& ABounds);
  virtual Integer CalculateAutoHeight();
  virtual void Draw(TgxCanvas* ACanvas);

  TkxStatusBarPanel* GetPanelAt(const TPoint& P);
  // Counts the view infos, not the items of the status bar's Panels collection, so an index from
  // one list must not be used in the other.
  Integer PanelCount() const { return static_cast<Integer>(FPanelsViewInfos.size()); }
  TkxStatusBarPanel* Panels(Integer AIndex) const { return PanelViewInfo(AIndex)->Panel(); }
  // at() checks the index and throws std::out_of_range. A negative index throws too: -1 becomes
  // the largest std::size_t value, which is past the end of the list.
  TkxStatusBarPanelViewInfo* PanelViewInfo(Integer AIndex) const {
    return FPanelsViewInfos.at(static_cast<std::size_t>(AIndex)).get();
  }
  TkxStatusBarSimplePanelViewInfo* SimplePanelViewInfo() const { return FSimplePanelViewInfo.get(); }
  const TRect& SizeGripRect() const { return FSizeGripRect; }
  TRect SizeGripAreaRect();
  TkxStatusBarPainter* Painter() const;
  TkxCustomStatusBar* StatusBar() const { return FStatusBar; }

 private:
  // These are runtime objects that end with Free, which leads to the virtual Destroy. The default
  // deleter of unique_ptr would use delete and bypass that path.
  struct TFree {
    void operator()(TObject* AObject) const { AObject->Free(); }
  };
  void CalculatePanelsViewInfos(const TRect& R, TgxAutoWidthObject* AAutoWidth);
  void Clear();
  std::vector<std::unique_ptr<TkxStatusBarPanelViewInfo, TFree>> FPanelsViewInfos;
  std::unique_ptr<TkxStatusBarSimplePanelViewInfo, TFree> FSimplePanelViewInfo;
  TRect FSizeGripRect;
  TkxCustomStatusBar* FStatusBar = nullptr;
};

// ===================================================================================================
// The status bar

class TkxCustomStatusBar : public TgxControl {
  KX_CLASS(TkxCustomStatusBar, TgxControl)
  KX_PUBLISHED(TkxCustomStatusBar)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // An empty hook: a descendant can change the colour in place. The painter has a method of the
  // same name that also receives the status bar.
  virtual void AdjustTextColor(TColor&, bool) {}
  virtual TkxStatusBarViewInfo* CreateViewInfo();
  virtual void Calculate();
  virtual Integer CalculateAutoHeight();
  virtual TkxStatusBarPanel* CreatePanel();
  virtual TkxStatusBarPanels* CreatePanels();
  virtual bool DoHint();
  virtual TClass GetDeafultPanelStyleClass();
  virtual TClass GetPainterClass();
  // Virtual, unlike PaintStyle(), which returns the stored field as it is. Code that needs the
  // style in effect should ask this one.
  virtual TkxStatusBarPaintStyle GetPaintStyle();
  virtual TRect GetPanelsOffsets();
  virtual TClass GetStatusPanelClass();
  virtual void InitPainterClass();
  virtual void PaintStyleChanged();
  virtual bool SizeGripAllocated();
  virtual void ThemeChanged();
  virtual void UpdatePanels();
  virtual bool CanAcceptPanelStyle(TClass AClass);
  // Takes separate coordinates, while the view info's method of the same name takes a TPoint.
  virtual TkxStatusBarPanel* GetPanelAt(Integer X, Integer Y);
  // A hint action outside design mode, unless OnHint takes it: the active simple panel shows the hint
  // when its AutoHint is on; with the panels shown, the text panel whose AutoHint is on. Whether it was
  // shown.
  virtual bool ExecuteAction(TBasicAction* Action);

  bool MayFocus() override { return false; }
  bool HasBackground() override { return false; }
  bool NeedsScrollBars() override { return false; }
  void Loaded() override;
  void Recalculate();
  void CheckAutoSize();
  TRect GetPanelsBounds();
  // Loading, reading, destroying or updating: panel styles may be dropped without the ancestor check.
  bool IsStyleChangeUnchecked() const;

  Integer BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  // A class reference, not an object. To call an operation such as SeparatorSize use PainterOps().
  TClass Painter() const { return FPainter; }
  // Looks the prototype up on each call, so a change of FPainter takes effect at once. The result
  // is nil while FPainter is nil.
  TkxStatusBarPainter* PainterOps() const { return kxStatusBarPainterOps(FPainter); }
  TkxStatusBarPaintStyle PaintStyle() const { return FPaintStyle; }
  void SetPaintStyle(TkxStatusBarPaintStyle Value);
  TkxStatusBarPanels* Panels() const { return FPanels; }
  // Assigns into the existing collection, so pointers to FPanels stay valid and the caller keeps
  // its own object.
  void SetPanels(TkxStatusBarPanels* Value) { FPanels->Assign(Value); }
  TkxStatusBarSimplePanelStyle* SimplePanelStyle() const { return FSimplePanelStyle; }
  void SetSimplePanelStyle(TkxStatusBarSimplePanelStyle* Value) { FSimplePanelStyle->Assign(Value); }
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);
  void SetStatusBarLookAndFeel(TgxLookAndFeel* Value);
  bool ThemeAvailable() const { return FThemeAvailable; }
  TkxStatusBarViewInfo* ViewInfo() const { return FViewInfo; }
  const TkxStatusBarStates& State() const { return FState; }
  bool StatusBarAutoSize() const { return AutoSize(); }
  void SetStatusBarAutoSize(bool Value) { SetAutoSize(Value); }
  TNamedEvent<void(TObject*)> OnHint;

 protected:
  // Images may point at a component owned by someone else. The library reports the removal of
  // components here, which is the moment to drop a pointer that would otherwise dangle.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The proposed size is passed by reference, and the override can correct it before it is
  // applied.
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  void Paint() override;
  void BoundsChanged() override;
  void ColorChanged() override;
  void FontChanged() override;
  void LookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

  // Handles the Windows message that asks which part of a window lies under the mouse. A size grip
  // relies on the answer, as the system starts its own resizing when told that the point is on a
  // sizing corner.
  void WMNCHitTest(TMessage& Message);
  void CMBiDiModeChanged(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMParentFontChanged(TMessage& Message);
  void CMSysColorChange(TMessage& Message);
  void CMWinIniChange(TMessage& Message);
  void CMActionExecute(TMessage& Message);

 private:
  // Has the signature the change link needs. It covers edits inside the image list, which do not
  // pass through SetImages.
  void ImageListChange(TObject* Sender);
  Integer FBorderWidth = 0;
  TChangeLink* FImageChangeLink = nullptr;
  TCustomImageList* FImages = nullptr;
  // The class in use now. FPaintStyle is what was asked for, and InitPainterClass is the step that
  // connects the two, so a change of style or look-and-feel has to lead there.
  TClass FPainter = nullptr;
  TkxStatusBarPaintStyle FPaintStyle = stpsStandard;
  TkxStatusBarPanels* FPanels = nullptr;
  TkxStatusBarSimplePanelStyle* FSimplePanelStyle = nullptr;
  bool FSizeGrip = true;
  bool FThemeAvailable = false;
  TkxThemeChangedNotificator* FThemeChangedNotificator = nullptr;
  TkxStatusBarViewInfo* FViewInfo = nullptr;
  TkxStatusBarStates FState;
};

// Adds no behaviour. It gives the status bar a class name of its own, apart from the custom base
// that descendants build on.
class TkxStatusBar : public TkxCustomStatusBar {
  KX_CLASS(TkxStatusBar, TkxCustomStatusBar)
};

// ===================================================================================================
// Painters: class operations only, asked of the class's prototype.

class TkxStatusBarPainter : public TObject {
  KX_CLASS(TkxStatusBarPainter, TObject)
 public:
  virtual void DrawContainerControl(TkxStatusBarContainerPanelStyle* APanelStyle);
  virtual void AdjustTextColor(TkxCustomStatusBar*, TColor&, bool) {}
  // The rectangle is not an area but four insets, one for each side. The other extents, margins
  // and border sizes here work the same way.
  virtual TRect ContentExtents(TkxCustomStatusBar* AStatusBar);
  virtual TSize GripAreaSize();
  virtual TSize GripSize();
  virtual bool IsNativeBackground() { return false; }
  virtual bool IsSizeGripInPanelArea(TkxCustomStatusBar*) { return true; }
  // Four zero widths, which matches the empty DrawPanelBorder below.
  virtual TRect PanelBorderSizes(TkxStatusBarPanelBevel) { return TRect(); }
  virtual TRect PanelContentExtents(TkxCustomStatusBar* AStatusBar, bool AHasBorders);
  virtual Integer SeparatorSize() { return 2; }
  // Layout code that has a status bar can ask this form. It forwards to the virtual SeparatorSize,
  // so a painter that overrides only the simple form is still honoured; override this one when the
  // width depends on the status bar.
  virtual Integer SeparatorSizeEx(TkxCustomStatusBar*) { return SeparatorSize(); }
  virtual TRect SizeGripMargins(TkxCustomStatusBar*) { return TRect(1, 1, 1, 1); }
  virtual Integer TopBorderSize() { return 2; }
  // R is passed by reference, so the painter can shrink it to what is left inside the border.
  // DrawPanelBorder works the same way, while the methods with a const rectangle leave the
  // caller's copy alone.
  virtual void DrawBorder(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, TRect& R);
  virtual void DrawEmptyPanel(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawPanel(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanel* APanel, TgxCanvas* ACanvas,
                         const TRect& R);
  virtual void DrawPanelBorder(TkxCustomStatusBar*, TkxStatusBarPanelBevel, TgxCanvas*, TRect&) {}
  virtual void DrawPanelSeparator(TkxCustomStatusBar*, TgxCanvas*, const TRect&) {}
  virtual void DrawSimplePanel(TkxCustomStatusBar* AStatusBar, const String& AText, TgxCanvas* ACanvas,
                               const TRect& R);
  virtual void DrawSizeGrip(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawTopBorder(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, const TRect& R);
  // Draws nothing here. A painter that needs a filled background has to override it, as the
  // standard painter does.
  virtual void FillBackground(TkxCustomStatusBar*, TkxStatusBarPanel*, TgxCanvas*, const TRect&) {}
  virtual TkxStatusBarPanelBevel GetPanelBevel(TkxStatusBarPanel* APanel);
  virtual TColor GetPanelColor(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanel* APanel);
  // Returns the rectangle unchanged; an override can narrow it to keep text off a painter's own
  // decoration.
  virtual TRect ValidatePanelTextRect(TkxCustomStatusBar*, TkxStatusBarPanel*, const TRect& R) { return R; }

 protected:
  // Text never covers the grip: its area leaves the clip region.
  void ExcludeSizeGripArea(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas);
  // Takes R by value, so it can inset its own copy without touching the caller's rectangle.
  void DrawSimplePanelText(TkxCustomStatusBar* AStatusBar, const String& AText, TgxCanvas* ACanvas, TRect R);
};

// Adds borders, separators and a background to the base. The separator width of 2 and the grip
// margins of 1 are inherited, so the separator has to fit a rectangle of that width.
class TkxStatusBarStandardPainter : public TkxStatusBarPainter {
  KX_CLASS(TkxStatusBarStandardPainter, TkxStatusBarPainter)
 public:
  TRect PanelBorderSizes(TkxStatusBarPanelBevel ABevel) override;
  void DrawPanelBorder(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanelBevel ABevel, TgxCanvas* ACanvas,
                       TRect& R) override;
  void DrawPanelSeparator(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, const TRect& R) override;
  void FillBackground(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanel* APanel, TgxCanvas* ACanvas,
                      const TRect& R) override;
};

// Differs from the standard painter in the panel borders alone; separators and background come
// from there. A change to those methods in the standard painter therefore shows here too.
class TkxStatusBarFlatPainter : public TkxStatusBarStandardPainter {
  KX_CLASS(TkxStatusBarFlatPainter, TkxStatusBarStandardPainter)
 public:
  TRect PanelBorderSizes(TkxStatusBarPanelBevel ABevel) override;
  void DrawPanelBorder(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanelBevel ABevel, TgxCanvas* ACanvas,
                       TRect& R) override;
};

// Derives from the base and not from the standard painter, so the separator and background methods
// stay empty here. Whatever should be visible has to come from the methods overridden below.
class TkxStatusBarOffice11Painter : public TkxStatusBarPainter {
  KX_CLASS(TkxStatusBarOffice11Painter, TkxStatusBarPainter)
 public:
  // One pixel on each side: a bar of (0, 0, 200, 22) leaves (1, 1, 199, 21) for its content.
  TRect ContentExtents(TkxCustomStatusBar*) override { return TRect(1, 1, 1, 1); }
  TRect PanelBorderSizes(TkxStatusBarPanelBevel ABevel) override;
  TRect SizeGripMargins(TkxCustomStatusBar*) override { return TRect(0, 1, 0, 1); }
  void DrawBorder(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, TRect& R) override;
  void DrawPanelBorder(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanelBevel ABevel, TgxCanvas* ACanvas,
                       TRect& R) override;
  void DrawSizeGrip(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, const TRect& R) override;
};

// Leaves panel borders at zero and marks the panels with separators. It replaces the separator
// width and grip area size as well, so layout must ask the painter for them and not assume the
// base values.
class TkxStatusBarXPPainter : public TkxStatusBarPainter {
  KX_CLASS(TkxStatusBarXPPainter, TkxStatusBarPainter)
 public:
  // Reserves room at the top only. TopBorderSize() is virtual and gives 2 here, so the insets are
  // (0, 2, 0, 0) and a bar 22 high keeps 20 for its panels.
  TRect ContentExtents(TkxCustomStatusBar*) override { return TRect(0, TopBorderSize(), 0, 0); }
  TSize GripAreaSize() override;
  // Also changes the result of SeparatorSizeEx, which forwards to this method.
  Integer SeparatorSize() override;
  TRect SizeGripMargins(TkxCustomStatusBar*) override { return TRect(1, 0, 1, 0); }
  void DrawBorder(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, TRect& R) override;
  void DrawPanelSeparator(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, const TRect& R) override;
  void DrawSizeGrip(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, const TRect& R) override;
};
