// The styles that colour and font every element of the navigation bar: the default styles that the
// current view fills, the repository of named style items, the per-object sets of references into that
// repository, and the nav bar's style options that hold all three.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/forms/Graphics.h"
#include "ui/navbar/kxNavBarBase.h"
#include "ui/skins/kxSkinsCore.h"

enum TkxBarStyleAssignedValue {
  savAlphaBlending,
  savAlphaBlending2,
  savBackColor,
  savBackColor2,
  savFont,
  savGradientMode,
  savHAlignment,
  savVAlignment,
  savImage
};
using TkxBarStyleAssignedValues = TSet<TkxBarStyleAssignedValue>;
// The skins' gradient modes: the same four, in the same order.
using TkxBarStyleGradientMode = TkxSkinGradientMode;
enum TkxBarStyleHAlignment { haLeft, haCenter, haRight };
// Scoped: the foundation's TgxAlignmentVert holds the same names in another order.
enum class TkxBarStyleVAlignment { vaTop, vaCenter, vaBottom };

class TkxNavBarBaseStyle;
class TkxNavBarDefaultStyles;
class TkxNavBarStyleItem;

using TkxNavBarStyleChangeEvent = std::function<void(TkxNavBarBaseStyle* Sender, TkxNavBarChangeType AType)>;

// ---------------------------------------------------------------------------------------------------
// Styles

// Colours, alpha values, gradient, font, picture and alignments of one element. Each setter stores a
// differing value only, marks it assigned and tells of the change: a repaint for colours, alphas,
// gradient and alignments, a new layout for the font and the picture.
class TkxNavBarBaseStyle : public TgxOwnedPersistent {
  KX_CLASS(TkxNavBarBaseStyle, TgxOwnedPersistent)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;
  // Every default back, the font's too, the picture emptied and nothing assigned.
  void ResetValues();

  Byte AlphaBlending() const { return FAlphaBlending; }
  void SetAlphaBlending(Byte Value);
  Byte AlphaBlending2() const { return FAlphaBlending2; }
  void SetAlphaBlending2(Byte Value);
  const TkxBarStyleAssignedValues& AssignedValues() const { return FAssignedValues; }
  void SetAssignedValues(const TkxBarStyleAssignedValues& Value);
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor Value);
  TColor BackColor2() const { return FBackColor2; }
  void SetBackColor2(TColor Value);
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TkxBarStyleGradientMode GradientMode() const { return FGradientMode; }
  void SetGradientMode(TkxBarStyleGradientMode Value);
  TkxBarStyleHAlignment HAlignment() const { return FHAlignment; }
  void SetHAlignment(TkxBarStyleHAlignment Value);
  TPicture* Image() const { return FImage; }
  void SetImage(TPicture* Value);
  TkxBarStyleVAlignment VAlignment() const { return FVAlignment; }
  void SetVAlignment(TkxBarStyleVAlignment Value);
  const TkxNavBarStyleChangeEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TkxNavBarStyleChangeEvent Value) { FOnChange = std::move(Value); }

  // A value is filed only when assigned.
  bool IsAlphaBlendingStored() const { return FAssignedValues.Contains(savAlphaBlending); }
  bool IsAlphaBlending2Stored() const { return FAssignedValues.Contains(savAlphaBlending2); }
  bool IsBackColorStored() const { return FAssignedValues.Contains(savBackColor); }
  bool IsBackColor2Stored() const { return FAssignedValues.Contains(savBackColor2); }
  bool IsFontStored() const { return FAssignedValues.Contains(savFont); }
  bool IsGradientModeStored() const { return FAssignedValues.Contains(savGradientMode); }
  bool IsHAlignmentStored() const { return FAssignedValues.Contains(savHAlignment); }
  bool IsImageStored() const { return FAssignedValues.Contains(savImage); }
  bool IsVAlignmentStored() const { return FAssignedValues.Contains(savVAlignment); }

 protected:
  virtual bool CanAssignValue() { return true; }
  // Empties the set without telling of a change.
  void ClearAssignedValues() { FAssignedValues = TkxBarStyleAssignedValues(); }
  virtual void Changed(TkxNavBarChangeType AType);

 private:
  void Assigned(TkxBarStyleAssignedValue AValue);
  void FontChanged(TObject* Sender);
  void ImageChanged(TObject* Sender);

  Byte FAlphaBlending = 255;
  Byte FAlphaBlending2 = 255;
  TkxBarStyleAssignedValues FAssignedValues;
  TColor FBackColor = 0xFFFFFF;
  TColor FBackColor2 = 0xFFFFFF;
  TkxBarStyleGradientMode FGradientMode = gmHorizontal;
  TFont* FFont = nullptr;     // owned
  TPicture* FImage = nullptr; // owned
  TkxBarStyleHAlignment FHAlignment = haLeft;
  TkxBarStyleVAlignment FVAlignment = TkxBarStyleVAlignment::vaCenter;
  TkxNavBarStyleChangeEvent FOnChange;
};

// A style of the repository: its assigned values are filed.
class TkxNavBarStyle : public TkxNavBarBaseStyle {
  KX_CLASS(TkxNavBarStyle, TkxNavBarBaseStyle)
  KX_PUBLISHED(TkxNavBarStyle)
};

// Fills a default style with the current view's values.
using TkxNavBarDefaultValuesProc = std::function<void(TkxNavBarBaseStyle* AStyle)>;

// A style that holds the view's defaults until the user assigns a value (DefaultValues False then).
class TkxNavBarDefaultStyle : public TkxNavBarBaseStyle {
  KX_CLASS(TkxNavBarDefaultStyle, TkxNavBarBaseStyle)
  KX_PUBLISHED(TkxNavBarDefaultStyle)
 public:
  void Create(TPersistent* AOwner) override;
  // Runs the view's procedure, unless there is none or AKeepChanges is set and the user changed the
  // style; afterwards the style holds defaults only.
  void AssignDefaultValues(bool AKeepChanges);

  bool DefaultValues() const { return FDefaultValues; }
  const TkxNavBarDefaultValuesProc& DefaultValuesProc() const { return FDefaultValuesProc; }
  void SetDefaultValuesProc(TkxNavBarDefaultValuesProc Value) { FDefaultValuesProc = std::move(Value); }

 protected:
  void Changed(TkxNavBarChangeType AType) override;

 private:
  bool FDefaultValues = false;
  TkxNavBarDefaultValuesProc FDefaultValuesProc;
};

// The nav bar's 23 default styles, in the order of kxNavBarDefaultStyleNames.
enum TkxNavBarDefaultStyleIndex {
  dsBackground,
  dsButton,
  dsButtonPressed,
  dsButtonHotTracked,
  dsGroupBackground,
  dsGroupControl,
  dsGroupHeader,
  dsGroupHeaderActive,
  dsGroupHeaderActiveHotTracked,
  dsGroupHeaderActivePressed,
  dsGroupHeaderHotTracked,
  dsGroupHeaderPressed,
  dsHint,
  dsItem,
  dsItemDisabled,
  dsItemHotTracked,
  dsItemPressed,
  dsDropTargetGroup,
  dsDropTargetLink,
  dsNavigationPaneHeader,
  dsChildGroupCaption,
  dsChildGroupCaptionHotTracked,
  dsChildGroupCaptionPressed
};
constexpr Integer kxNavBarDefaultStyleCount = 23;
// The published names of the default styles, by index.
extern const char16_t* const kxNavBarDefaultStyleNames[kxNavBarDefaultStyleCount];

class TkxNavBarDefaultStyles : public TgxOwnedPersistent {
  KX_CLASS(TkxNavBarDefaultStyles, TgxOwnedPersistent)
  KX_PUBLISHED(TkxNavBarDefaultStyles)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  // Every style's AssignDefaultValues inside one update.
  void AssignDefaultValues(bool AKeepChanges);
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() { --FUpdateCount; }
  // A style changed: unless updating, the view's defaults go again to the styles the user left alone,
  // then OnChange.
  void OnStyleChange(TkxNavBarBaseStyle* AStyle, TkxNavBarChangeType AType);

  Integer DefaultStyleCount() const { return static_cast<Integer>(FDefaultStylesList.size()); }
  TkxNavBarDefaultStyle* DefaultStyles(Integer AIndex) const;
  TkxNavBarDefaultStyle* Background() const { return DefaultStyles(dsBackground); }
  void SetDefaultStyles(Integer AIndex, TkxNavBarDefaultStyle* Value) {
    DefaultStyles(AIndex)->Assign(Value);
  }
  const TkxNavBarStyleChangeEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TkxNavBarStyleChangeEvent Value) { FOnChange = std::move(Value); }

 protected:
  virtual void CreateDefaultStyleList();
  virtual void DestroyDefaultStyleList();

 private:
  std::vector<TkxNavBarDefaultStyle*> FDefaultStylesList; // owned
  Integer FUpdateCount = 0;
  TkxNavBarStyleChangeEvent FOnChange;
};

// ---------------------------------------------------------------------------------------------------
// The repository of named styles

class TkxNavBarStyleItem : public TkxNavBarComponentCollectionItem {
  KX_CLASS(TkxNavBarStyleItem, TkxNavBarComponentCollectionItem)
  KX_PUBLISHED(TkxNavBarStyleItem)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  // Handlers called with a pointer to the change type whenever the style changes.
  void RegisterChanges(const TgxEventHandler& AHandler);
  void UnRegisterChanges(const TgxEventHandler& AHandler);

  TkxNavBarStyle* Style() const { return FStyle; }
  void SetStyle(TkxNavBarStyle* Value) { FStyle->Assign(Value); }

 protected:
  TgxComponentCollection* GetCollectionFromParent(TComponent* AParent) override;
  // An item read from a form joins the repository of the nav bar it is filed under.
  void ReadState(TReader* Reader) override;

 private:
  TkxNavBarStyle* FStyle = nullptr;                          // owned
  TgxEventHandlerCollection* FChangeStyleHandlers = nullptr; // owned
};

class TkxNavBarStyleRepository : public TkxNavBarComponentCollection {
  KX_CLASS(TkxNavBarStyleRepository, TkxNavBarComponentCollection)
 public:
  TkxNavBarStyleItem* Add() { return static_cast<TkxNavBarStyleItem*>(Inherited::Add()); }
  TkxNavBarStyleItem* Items(Integer AIndex) const {
    return static_cast<TkxNavBarStyleItem*>(GetItem(AIndex));
  }

 protected:
  // With a design helper, the helper's unique name of the nav bar's name and "StyleItem".
  void SetItemName(TgxComponentCollectionItem* AItem) override;
};

// ---------------------------------------------------------------------------------------------------
// References into the repository

// Slots that each refer to a style item or to none. A slot is cleared when its item is freed; a change
// of a slot or of a referred style fires OnChange.
class TkxNavBarBaseCustomStyles : public TkxNavBarNexusPersistent {
  KX_ABSTRACT_CLASS(TkxNavBarBaseCustomStyles, TkxNavBarNexusPersistent)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  virtual Integer GetStyleCount() = 0;
  TkxNavBarStyleItem* Styles(Integer AIndex) const;
  void SetStyles(Integer AIndex, TkxNavBarStyleItem* Value);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  void FreeNotification(TComponent* AComponent) override;
  virtual void AddNotificator(Integer AIndex);
  virtual void RemoveNotificator(Integer AIndex);
  void Changed();

 private:
  bool IsHeldElsewhere(Integer AIndex) const;
  void StyleItemChanged(TObject* Sender, const void* AEventArgs);

  std::vector<TkxNavBarStyleItem*> FStyles;
  TNotifyEvent FOnChange;
};

// A named slot: the getter and setter of one index.
#define KX_NAVBAR_STYLE_SLOT(Name, Index)                                                                    \
  TkxNavBarStyleItem* Name() const {                                                                         \
    return Styles(Index);                                                                                    \
  }                                                                                                          \
  void Set##Name(TkxNavBarStyleItem* Value) {                                                                \
    SetStyles(Index, Value);                                                                                 \
  }

class TkxNavBarCustomStyles : public TkxNavBarBaseCustomStyles {
  KX_CLASS(TkxNavBarCustomStyles, TkxNavBarBaseCustomStyles)
  KX_PUBLISHED(TkxNavBarCustomStyles)
 public:
  Integer GetStyleCount() override { return 8; }
  KX_NAVBAR_STYLE_SLOT(Background, 0)
  KX_NAVBAR_STYLE_SLOT(Hint, 1)
  KX_NAVBAR_STYLE_SLOT(DropTargetGroup, 2)
  KX_NAVBAR_STYLE_SLOT(DropTargetLink, 3)
  KX_NAVBAR_STYLE_SLOT(Button, 4)
  KX_NAVBAR_STYLE_SLOT(ButtonHotTracked, 5)
  KX_NAVBAR_STYLE_SLOT(ButtonPressed, 6)
  KX_NAVBAR_STYLE_SLOT(NavigationPaneHeader, 7)
};

class TkxNavBarGroupCustomStyles : public TkxNavBarBaseCustomStyles {
  KX_CLASS(TkxNavBarGroupCustomStyles, TkxNavBarBaseCustomStyles)
  KX_PUBLISHED(TkxNavBarGroupCustomStyles)
 public:
  Integer GetStyleCount() override { return 11; }
  KX_NAVBAR_STYLE_SLOT(Background, 0)
  KX_NAVBAR_STYLE_SLOT(Control, 1)
  KX_NAVBAR_STYLE_SLOT(Header, 2)
  KX_NAVBAR_STYLE_SLOT(HeaderActive, 3)
  KX_NAVBAR_STYLE_SLOT(HeaderActiveHotTracked, 4)
  KX_NAVBAR_STYLE_SLOT(HeaderActivePressed, 5)
  KX_NAVBAR_STYLE_SLOT(HeaderHotTracked, 6)
  KX_NAVBAR_STYLE_SLOT(HeaderPressed, 7)
  KX_NAVBAR_STYLE_SLOT(ChildCaption, 8)
  KX_NAVBAR_STYLE_SLOT(ChildCaptionHotTracked, 9)
  KX_NAVBAR_STYLE_SLOT(ChildCaptionPressed, 10)
};

class TkxNavBarItemCustomStyles : public TkxNavBarBaseCustomStyles {
  KX_CLASS(TkxNavBarItemCustomStyles, TkxNavBarBaseCustomStyles)
  KX_PUBLISHED(TkxNavBarItemCustomStyles)
 public:
  Integer GetStyleCount() override { return 4; }
  KX_NAVBAR_STYLE_SLOT(Item, 0)
  KX_NAVBAR_STYLE_SLOT(ItemDisabled, 1)
  KX_NAVBAR_STYLE_SLOT(ItemHotTracked, 2)
  KX_NAVBAR_STYLE_SLOT(ItemPressed, 3)
};

// ---------------------------------------------------------------------------------------------------
// The nav bar's style options

class TkxNavBarStyleOptions : public TgxOwnedPersistent {
  KX_CLASS(TkxNavBarStyleOptions, TgxOwnedPersistent)
  KX_PUBLISHED(TkxNavBarStyleOptions)
 public:
  // AOwner is the nav bar, the repository's parent component.
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  TkxNavBarDefaultStyles* DefaultStyles() const { return FDefaultStyles; }
  void SetDefaultStyles(TkxNavBarDefaultStyles* Value) { FDefaultStyles->Assign(Value); }
  TkxNavBarCustomStyles* CustomStyles() const { return FCustomStyles; }
  void SetCustomStyles(TkxNavBarCustomStyles* Value) { FCustomStyles->Assign(Value); }
  TkxNavBarStyleRepository* CustomStyleRepository() const { return FCustomStyleRepository; }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 private:
  void Changed();

  TkxNavBarDefaultStyles* FDefaultStyles = nullptr;           // owned
  TkxNavBarCustomStyles* FCustomStyles = nullptr;             // owned
  TkxNavBarStyleRepository* FCustomStyleRepository = nullptr; // owned
  TNotifyEvent FOnChange;
};
