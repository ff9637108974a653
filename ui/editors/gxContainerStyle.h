// The container's styles: a style holds ten values (border colour and style, colour, edges, font, hot
// tracking, shadow, text colour and style, transparent border). A value is the style's own when its bit
// is in AssignedValues; otherwise it comes from the style of the same state of the style controller (and
// that one's controller, and so on), and in the end from a default that depends on the state and on the
// normal style. A container carries four styles, one per state (normal, focused, disabled, hot); the
// three state styles take edges, font, hot tracking, shadow, transparent border and look-and-feel from
// the normal (base) style.
//
// A style controller is a shared component whose four styles many containers use. Its normal style's
// look-and-feel is the master of the look-and-feel of every style that uses it. A controller whose chain
// of controllers leads back to a style is refused for it; a controller that goes detaches every style
// that uses it.
#pragma once

#include <vector>

#include "platform/forms/Graphics.h"
#include "platform/runtime/Components.h"
#include "platform/runtime/TypInfo.h"
#include "ui/editors/gxContainer.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/skins/gxLookAndFeels.h"

class TFiler;
class TReader;
class TWriter;

// The assigned values of a style with room for the values its descendants add (an edit style has
// sixteen); the container's TgxContainerStyleValues holds the first ten.
using TgxContainerStyleValuesEx = TSet<TgxContainerStyleValue, 32>;

// The colour, font and text colour a style holds itself. Only a normal style that is not in direct
// access mode owns its font.
struct TgxContainerStyleData {
  TColor Color = clWindow;
  TFont* Font = nullptr;
  TColor FontColor = clWindowText;
};

// ---------------------------------------------------------------------------------------------------
// The style

class TgxContainerStyle : public TgxInterfacedPersistent, public IgxLookAndFeelNotificationListener {
  KX_CLASS(TgxContainerStyle, TgxInterfacedPersistent)
  KX_PUBLISHED(TgxContainerStyle)
 public:
  // --- introduced virtual operations, in slot order
  virtual void Changed();
  virtual void ControllerChangedNotification(TgxStyleController* AStyleController);
  virtual void ControllerFreeNotification(TgxStyleController* AStyleController);
  virtual TColor DefaultBorderColor();
  virtual TgxContainerBorderStyle DefaultBorderStyle();
  virtual TColor DefaultColor();
  virtual TColor DefaultDisabledTextColor();
  virtual TgxBorders DefaultEdges();
  virtual bool DefaultHotTrack();
  virtual bool DefaultShadow();
  virtual TColor DefaultTextColor();
  virtual TFontStyles DefaultTextStyle();
  virtual bool DefaultTransparentBorder();
  virtual void FontChanged(TObject* Sender);
  virtual TColor GetColor();
  virtual TgxStyleController* GetDefaultStyleController();
  // The colour the container gives itself: the found value first, then the parent's colour for a
  // container (not in place) with ParentColor, then the default.
  virtual TColor GetStyleColor();
  virtual TColor GetTextColor();
  virtual TFontStyles GetTextStyle();
  // The values the three state styles do not publish (they take them from the base style).
  virtual TgxContainerStyleValuesEx InternalGetNotPublishedExtendedStyleValues();
  // The designed constructor. The parent style is kept only for a state other than csNormal.
  virtual void Create(TPersistent* AOwner, bool ADirectAccessMode, TgxContainerStyle* AParentStyle = nullptr,
                      TgxContainerStateItem AState = csNormal);
  virtual Integer GetStyleValueCount();
  // The name of a value; false (and the empty name) for a value the style does not have.
  virtual bool GetStyleValueName(TgxContainerStyleValue AStyleValue, String& AName);
  virtual bool HasBorder();
  // Whether the value is the style's own or a controller's (through the controller chain).
  virtual bool IsValueAssigned(TgxContainerStyleValue AValue);
  virtual void RestoreDefaults();

  // A normal style, not in direct access mode, without a parent.
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  void BeginUpdate();
  void EndUpdate();
  // Finds a value's name without regard to case.
  bool GetStyleValue(const String& APropertyName, TgxContainerStyleValue& AStyleValue);
  // The font with the resolved text colour and text style.
  TFont* GetVisibleFont();
  // While locked, a change of the own font does not mark the font assigned. Never below zero.
  void LockFontAssignedValue(bool ALock);
  // For a state style: whether it publishes the property (the look-and-feel, the controller and the
  // values it takes from the base style are not).
  bool IsExtendedStylePropertyPublished(const String& APropertyName);

  bool IsBaseStyle() const { return FParentStyle == nullptr; }
  TgxContainerStyle* BaseStyle() { return IsBaseStyle() ? this : FParentStyle; }
  // The owner when it is a container, else none.
  TgxContainer* Container() const;
  TgxStyleController* ActiveStyleController() const;
  TgxContainerStateItem State() const { return FState; }
  TgxContainerStyle* ParentStyle() const { return FParentStyle; }
  bool DirectAccessMode() const { return FDirectAccessMode; }
  bool IsDestroying() const { return FIsDestroying; }
  // The first ten values (a direct-access style reports all ten).
  TgxContainerStyleValues AssignedValues() const;
  // Sets the first ten values and keeps those a descendant adds.
  void SetAssignedValues(const TgxContainerStyleValues& Value);
  // Every value, the descendants' too.
  TgxContainerStyleValuesEx AssignedValuesEx() const;
  void SetAssignedValuesEx(const TgxContainerStyleValuesEx& Value);
  const TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
  // The normal style's look-and-feel. A container's normal style makes it on first use: until then the
  // style follows the look-and-feel the made one would follow (its controller's, else the root) and
  // passes that one's changes on as its own would.
  TgxLookAndFeel* GetLookAndFeel();
  TgxLookAndFeel* LookAndFeel() { return GetLookAndFeel(); }
  void SetLookAndFeel(TgxLookAndFeel* Value);
  // The look-and-feel to read values and painters from, without making the own one: the own one when it
  // was made, else the one it would follow (which has the same values and painters).
  TgxLookAndFeel* ShownLookAndFeel();
  bool HasOwnLookAndFeel() { return BaseStyle()->FLookAndFeel != nullptr; }
  // The look-and-feel a controller gives the style to follow (none: the root).
  void FollowLookAndFeel(TgxLookAndFeel* AMaster);

  // IgxLookAndFeelNotificationListener, while the own look-and-feel is not made
  TObject* GetObject() override { return this; }
  void MasterLookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues) override;
  void MasterLookAndFeelDestroying(TgxLookAndFeel* Sender) override;
  // None when the style uses the default controller.
  TgxStyleController* StyleController();
  void SetStyleController(TgxStyleController* Value);

  // --- the ten values
  TColor GetBorderColor();
  TColor BorderColor() { return GetBorderColor(); }
  void SetBorderColor(TColor Value);
  TgxContainerBorderStyle GetBorderStyle();
  TgxContainerBorderStyle BorderStyle() { return GetBorderStyle(); }
  void SetBorderStyle(TgxContainerBorderStyle Value);
  TColor Color() { return GetColor(); }
  void SetColor(TColor Value);
  TgxBorders GetEdges();
  TgxBorders Edges() { return GetEdges(); }
  void SetEdges(TgxBorders Value);
  TFont* GetFont();
  TFont* Font() { return GetFont(); }
  void SetFont(TFont* Value);
  bool GetHotTrack();
  bool HotTrack() { return GetHotTrack(); }
  void SetHotTrack(bool Value);
  bool GetShadow();
  bool Shadow() { return GetShadow(); }
  void SetShadow(bool Value);
  TColor TextColor() { return GetTextColor(); }
  void SetTextColor(TColor Value);
  TFontStyles TextStyle() { return GetTextStyle(); }
  void SetTextStyle(TFontStyles Value);
  bool GetTransparentBorder();
  bool TransparentBorder() { return GetTransparentBorder(); }
  void SetTransparentBorder(bool Value);

  // The style's own colour, font and text colour.
  TgxContainerStyleData StyleData;

 protected:
  // The style that assigns the value: this one when the bit is its own, else the controller's style
  // of the same state, asked the same way; none when nothing along the chain assigns it.
  TgxContainerStyle* FindAssignedValue(TgxContainerStyleValue AValue);
  bool HasOwnValue(TgxContainerStyleValue AValue) const { return FAssignedValues.Contains(AValue); }
  // Stores the bit; false when it was already there.
  void IncludeAssignedValue(TgxContainerStyleValue AValue) { FAssignedValues.Include(AValue); }
  void ExcludeAssignedValue(TgxContainerStyleValue AValue) { FAssignedValues.Exclude(AValue); }
  void CheckChanges();
  // The base style without an assigned font takes the font of the controller chain, or the default font.
  void UpdateFont();
  bool IsFontAssignedValueLocked() const { return FFontAssignedValueLockCount > 0; }
  // Whether a value is stored: its bit is set and the owner publishes the property for this style.
  bool IsStylePropertyStored(TgxContainerStyleValue AValue);
  bool IsStylePropertyPublished(const String& APropertyName);

  void DefineProperties(TFiler* Filer) override;

  bool IsBorderColorStored() { return IsStylePropertyStored(svBorderColor); }
  bool IsBorderStyleStored() { return IsStylePropertyStored(svBorderStyle); }
  bool IsColorStored() { return IsStylePropertyStored(svColor); }
  bool IsEdgesStored() { return IsStylePropertyStored(svEdges); }
  bool IsFontStored() { return IsStylePropertyStored(svFont); }
  bool IsHotTrackStored() { return IsStylePropertyStored(svHotTrack); }
  bool IsShadowStored() { return IsStylePropertyStored(svShadow); }
  bool IsTextColorStored() { return IsStylePropertyStored(svTextColor); }
  bool IsTextStyleStored() { return IsStylePropertyStored(svTextStyle); }
  bool IsTransparentBorderStored() { return IsStylePropertyStored(svTransparentBorder); }
  // A look-and-feel not made assigns nothing, so it has nothing to file.
  bool IsLookAndFeelStored() {
    return IsBaseStyle() && FLookAndFeel && IsStylePropertyPublished(u"LookAndFeel");
  }
  bool IsStyleControllerStored() { return IsBaseStyle() && IsStylePropertyPublished(u"StyleController"); }

  TColor FBorderColor = clWindowFrame;
  TgxContainerBorderStyle FBorderStyle = cbsNone;
  TgxBorders FEdges;
  bool FHotTrack = true;
  bool FShadow = false;
  bool FTransparentBorder = true;
  bool FDirectAccessMode = false;
  Integer FFontAssignedValueLockCount = 0;
  bool FIsDestroying = false;
  TgxLookAndFeel* FLookAndFeel = nullptr;
  // Whether the own look-and-feel waits for its first use, and the one followed meanwhile.
  bool FLookAndFeelDeferred = false;
  TgxLookAndFeel* FFollowedLookAndFeel = nullptr;
  bool FModified = false;
  TgxContainerStyle* FParentStyle = nullptr;
  TgxContainerStateItem FState = csNormal;
  TFontStyles FTextStyle;
  Integer FUpdateCount = 0;
  TFont* FVisibleFont = nullptr;
  TNotifyEvent FOnChanged;
  TgxContainerStyleValuesEx FAssignedValues;
  TgxStyleController* FStyleController = nullptr;

 private:
  // Step 4 of assigning a controller: whether its chain of controllers leads back to this style.
  bool LeadsBackToSelf(TgxStyleController* AController);
  void BaseSetStyleController(TgxStyleController* Value);
  void LookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues);
  void MakeLookAndFeel();
  // Follows AMaster (the root when none) while the own look-and-feel is not made, telling what changes
  // as the own one would on taking a new master.
  void SwitchFollowed(TgxLookAndFeel* AMaster, bool ARemoveFromOld);
  void ReadIsFontAssigned(TReader* Reader);
  void WriteIsFontAssigned(TWriter* Writer);
};

// ---------------------------------------------------------------------------------------------------
// The four styles of a container or a controller

class TgxContainerStyles : public TObject {
  KX_CLASS(TgxContainerStyles, TObject)
 public:
  // Creates the normal style of AStyleClass. The three state styles (with the normal style as their
  // parent) are made on first use: most controls are never disabled, focused or hot, and a state style
  // made late is the one that would have been made at once, since it holds nothing of its own until
  // something is assigned to it.
  virtual void Create(TPersistent* AOwner, TClass AStyleClass);
  void Destroy() override;

  TgxContainerStyle* Styles(TgxContainerStateItem AState) const;
  TgxContainerStyle* GetStyle(TgxContainerStateItem AState) const { return Styles(AState); }
  // The style of the state when it was made, without making it.
  TgxContainerStyle* StyleIfMade(TgxContainerStateItem AState) const { return FStyles[AState]; }
  // Copies AValue into the style of the state.
  void SetStyle(TgxContainerStateItem AState, TgxContainerStyle* AValue);
  TgxContainerStyle* Style() const { return FStyles[csNormal]; }
  void SetStyle(TgxContainerStyle* AValue) { SetStyle(csNormal, AValue); }
  TgxContainerStyle* StyleDisabled() const { return Styles(csDisabled); }
  void SetStyleDisabled(TgxContainerStyle* AValue) { SetStyle(csDisabled, AValue); }
  TgxContainerStyle* StyleFocused() const { return Styles(csActive); }
  void SetStyleFocused(TgxContainerStyle* AValue) { SetStyle(csActive, AValue); }
  TgxContainerStyle* StyleHot() const { return Styles(csHotTrack); }
  void SetStyleHot(TgxContainerStyle* AValue) { SetStyle(csHotTrack, AValue); }
  // Writes every style's OnChanged, and that of the state styles made later.
  void SetOnChanged(const TNotifyEvent& AValue);

 private:
  TPersistent* FOwner = nullptr;
  TClass FStyleClass = nullptr;
  TNotifyEvent FOnChanged;
  bool FDestroying = false;
  mutable TgxContainerStyle* FStyles[4] = {};
};

// ---------------------------------------------------------------------------------------------------
// The style controller

class TgxStyleController : public TgxScalableComponent {
  KX_CLASS(TgxStyleController, TgxScalableComponent)
 public:
  // --- introduced virtual operations, in slot order
  // Joins the base style (none and duplicates are ignored); the controller's look-and-feel becomes the
  // master of the style's.
  virtual void AddListener(TgxContainerStyle* AStyle);
  virtual TClass GetStyleClass();
  virtual TClass GetStylesClass();
  virtual void RemoveListener(TgxContainerStyle* AStyle);

  void Create(TComponent* AOwner) override;
  // Tells every style that uses the controller, newest first, that it goes.
  void Destroy() override;

  // Fires OnStyleChanged, then (unless the controller is going) tells every listener in list order.
  void Changed();

  TgxContainerStyle* Style() const { return FStyles->Style(); }
  void SetStyle(TgxContainerStyle* Value) { FStyles->SetStyle(Value); }
  TgxContainerStyles* Styles() const { return FStyles; }
  const std::vector<TgxContainerStyle*>& Listeners() const { return FListeners; }
  bool IsDestruction() const { return FIsDestruction; }
  const TNamedEvent<void(TObject*)>& OnStyleChanged() const { return FOnStyleChanged; }
  void SetOnStyleChanged(TNotifyEvent Value) { FOnStyleChanged = std::move(Value); }
  // The normal style's controller; setting it does nothing.
  TgxStyleController* FakeStyleController() const;
  void SetFakeStyleController(TgxStyleController*) {}

 protected:
  void Loaded() override;
  // Scales the fonts the styles assign.
  void ChangeScale(Integer M, Integer D) override;

  bool FIsDestruction = false;
  std::vector<TgxContainerStyle*> FListeners;
  TNamedEvent<void(TObject*)> FOnStyleChanged;
  TgxContainerStyles* FStyles = nullptr;

 private:
  void StyleChanged(TObject* Sender);
};

// The unit's default controller (gxContainerDefaultStyleController): none unless a unit installs one.
TgxStyleController* DefaultContainerStyleController();
