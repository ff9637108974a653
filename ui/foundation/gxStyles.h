// Named visual styles and their repository: a style carries a background colour, a text colour, a font
// and a background bitmap, each counted only while its flag is assigned; a style set refers to styles by
// slot and may take defaults from a style sheet, which holds a style set of its own. A change of a style
// reaches every style set that uses it, and a change of a sheet's set every style set that uses the sheet.
#pragma once

#include <vector>

#include "platform/forms/Graphics.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/kxCoreClasses.h"

class TgxCustomStyle;
class TgxCustomStyles;
class TgxCustomStyleSheet;
class TgxStyleRepository;

// Told by a style after each of its changes, and once when the style goes.
class IgxStyleChangeListener {
 public:
  virtual void StyleChanged(TgxCustomStyle* Sender) = 0;
  virtual void StyleRemoved(TgxCustomStyle* Sender) = 0;

 protected:
  ~IgxStyleChangeListener() = default;
};

// ---------------------------------------------------------------------------------------------------
// Styles

class TgxCustomStyle : public TComponent {
  KX_CLASS(TgxCustomStyle, TComponent)
 public:
  void Create(TComponent* AOwner) override;
  // Takes each listener off the list before telling it that the style goes.
  void BeforeDestruction() override;
  void Destroy() override;

  // Tells every listener, from the last to the first.
  virtual void Changed();
  virtual void ChangeScale(Integer M, Integer D);
  // Adds a listener once; removing one that is not listed does nothing.
  virtual void AddListener(IgxStyleChangeListener* AListener);
  virtual void RemoveListener(IgxStyleChangeListener* AListener);
  virtual void RestoreDefaults();

  // The position in the repository's styles, -1 without a repository.
  Integer Index() const;
  TgxStyleRepository* StyleRepository() const { return FStyleRepository; }
  void SetStyleRepository(TgxStyleRepository* Value);
  Integer ListenerCount() const { return static_cast<Integer>(FListeners.size()); }

  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return FStyleRepository != nullptr; }
  // Outside loading: the repository (anything else raises EInvalidCast).
  void SetParentComponent(TComponent* Value) override;

 protected:
  void ReadState(TReader* Reader) override;

 private:
  std::vector<IgxStyleChangeListener*> FListeners;
  TgxStyleRepository* FStyleRepository = nullptr;
};

enum TgxStyleValue { svBitmap, svColor, svFont, svTextColor };
using TgxStyleValues = TSet<TgxStyleValue>;

class TgxStyle : public TgxCustomStyle {
  KX_CLASS(TgxStyle, TgxCustomStyle)
  KX_PUBLISHED(TgxStyle)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // Another style: bitmap, colour, font, text colour, then its assigned values.
  void Assign(TPersistent* Source) override;
  // Scales the font's height when the font is assigned.
  void ChangeScale(Integer M, Integer D) override;
  // Clears every flag, empties the bitmap and sets both colours to clDefault; the font keeps its values.
  void RestoreDefaults() override;

  const TgxStyleValues& AssignedValues() const { return FAssignedValues; }
  void SetAssignedValues(const TgxStyleValues& Value);
  TBitmap* Bitmap() const { return FBitmap; }
  void SetBitmap(TBitmap* Value);
  TColor Color() const { return FColor; }
  // clDefault clears the flag, any other value sets it.
  void SetColor(TColor Value);
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value);
  TColor TextColor() const { return FTextColor; }
  void SetTextColor(TColor Value);

 private:
  void BitmapChanged();
  void FontChanged();
  void ChangeValue(TgxStyleValue AValue, bool AAssigned);
  bool IsBitmapStored() const { return FAssignedValues.Contains(svBitmap); }
  bool IsColorStored() const { return FAssignedValues.Contains(svColor); }
  bool IsFontStored() const { return FAssignedValues.Contains(svFont); }
  bool IsTextColorStored() const { return FAssignedValues.Contains(svTextColor); }

  TgxStyleValues FAssignedValues;
  TBitmap* FBitmap = nullptr;
  TColor FColor = clDefault;
  TFont* FFont = nullptr;
  TColor FTextColor = clDefault;
  bool FRestoring = false;
};

// ---------------------------------------------------------------------------------------------------
// Style sets

class TgxCustomStylesItem : public TObject {
  KX_CLASS(TgxCustomStylesItem, TObject)
 public:
  Integer Index = 0;
  TgxCustomStyle* Item = nullptr;
};

class TgxCustomStyles : public TgxInterfacedPersistent, public IgxStyleChangeListener {
  KX_CLASS(TgxCustomStyles, TgxInterfacedPersistent)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  // Another style set: its style sheet.
  void Assign(TPersistent* Source) override;

  void StyleChanged(TgxCustomStyle* Sender) override;
  void StyleRemoved(TgxCustomStyle* Sender) override;

  // Frees the item at APosition and reports its slot changed. The set stays the style's listener while
  // another slot still uses the style.
  void Delete(Integer APosition);
  void Clear();

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  bool Destroying() const { return FDestroying; }
  TgxCustomStylesItem* Items(Integer APosition) const {
    return FItems.at(static_cast<std::size_t>(APosition));
  }
  TgxCustomStyleSheet* OwnerStyleSheet() const { return FOwnerStyleSheet; }
  TgxCustomStyleSheet* StyleSheet() const { return FStyleSheet; }
  // A sheet of another style-set class, this set's own sheet or one whose chain leads back to it is
  // ignored.
  void SetStyleSheet(TgxCustomStyleSheet* Value);
  bool IsValidStyleSheet(TgxCustomStyleSheet* AStyleSheet) const;
  // The style of a slot, or nil; setting nil empties the slot.
  TgxCustomStyle* Values(Integer AIndex) const;
  void SetValues(Integer AIndex, TgxCustomStyle* Value);

  // A no-op here: descendants react to a slot's change.
  virtual void Changed(Integer /*AIndex*/) {}
  // Changed, then the owner sheet's sets; nothing while the set is destroyed.
  virtual void DoChanged(Integer AIndex);

 private:
  friend class TgxCustomStyleSheet;
  Integer FindPosition(Integer AIndex) const;
  bool UsesStyle(TgxCustomStyle* AStyle) const;
  // The slots of the sheet's own set and of the sheets down its chain, each once.
  static void CollectSlots(TgxCustomStyleSheet* AStyleSheet, std::vector<Integer>& ASlots);

  bool FDestroying = false;
  std::vector<TgxCustomStylesItem*> FItems;
  TgxCustomStyleSheet* FStyleSheet = nullptr;
  TgxCustomStyleSheet* FOwnerStyleSheet = nullptr;
};
using TgxCustomStylesClass = TClass;

// ---------------------------------------------------------------------------------------------------
// Style sheets

class TgxCustomStyleSheet : public TgxComponent {
  KX_CLASS(TgxCustomStyleSheet, TgxComponent)
  KX_PUBLISHED(TgxCustomStyleSheet)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // Another sheet: its caption and its style set's sheet.
  void Assign(TPersistent* Source) override;

  // The class of the sheet's own style set; each kind of control has its own sheet class.
  virtual TgxCustomStylesClass GetStylesClass() const { return TgxCustomStyles::StaticClass(); }
  // Every style set that uses the sheet gets DoChanged, then the sheet's own change notification.
  void DoStyleChanged(Integer AIndex);

  bool BuiltIn() const { return FBuiltIn; }
  void SetBuiltIn(bool Value) { FBuiltIn = Value; }
  // The caption, or the component's name when it has none.
  String Caption() const;
  // A caption equal to the name (ignoring case) clears the caption.
  void SetCaption(const String& Value);
  Integer Index() const;
  TgxStyleRepository* StyleRepository() const { return FStyleRepository; }
  void SetStyleRepository(TgxStyleRepository* Value);
  TgxCustomStyles* Styles() const { return FStyles; }
  Integer UserCount() const { return static_cast<Integer>(FStylesList.size()); }

  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return FStyleRepository != nullptr; }
  void SetParentComponent(TComponent* Value) override;

 protected:
  void DefineProperties(TFiler* Filer) override;
  void GetFakeComponentLinks(std::vector<TComponent*>& AList) override;
  void ReadState(TReader* Reader) override;

 private:
  friend class TgxCustomStyles;
  bool IsCaptionStored() const { return !FCaption.empty(); }
  void ReadBuiltIn(TReader* Reader);
  void WriteBuiltIn(TWriter* Writer);

  bool FBuiltIn = false;
  String FCaption;
  TgxCustomStyles* FStyles = nullptr;
  std::vector<TgxCustomStyles*> FStylesList;
  TgxStyleRepository* FStyleRepository = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Repository

class TgxStyleRepository : public TgxScalableComponent {
  KX_CLASS(TgxStyleRepository, TgxScalableComponent)
 public:
  void Create(TComponent* AOwner) override;
  // Frees every style from the last to the first, then every sheet likewise.
  void Destroy() override;

  TgxCustomStyle* CreateItem(TClass AStyleClass) { return CreateItemEx(AStyleClass, this); }
  virtual TgxCustomStyle* CreateItemEx(TClass AStyleClass, TComponent* AOwner);
  TgxCustomStyleSheet* CreateStyleSheet(TClass ASheetClass) { return CreateStyleSheetEx(ASheetClass, this); }
  virtual TgxCustomStyleSheet* CreateStyleSheetEx(TClass ASheetClass, TComponent* AOwner);

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TgxCustomStyle* Items(Integer AIndex) const { return FItems.at(static_cast<std::size_t>(AIndex)); }
  Integer StyleSheetCount() const { return static_cast<Integer>(FStyleSheets.size()); }
  TgxCustomStyleSheet* StyleSheets(Integer AIndex) const {
    return FStyleSheets.at(static_cast<std::size_t>(AIndex));
  }

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  // The inherited scaling, then every style's.
  void ChangeScale(Integer M, Integer D) override;

 private:
  friend class TgxCustomStyle;
  friend class TgxCustomStyleSheet;
  std::vector<TgxCustomStyle*> FItems;
  std::vector<TgxCustomStyleSheet*> FStyleSheets;
};

// The style-sheet classes registered by the kinds of controls, in order of registration.
void RegisterStyleSheetClass(TClass AStyleSheetClass);
void UnregisterStyleSheetClass(TClass AStyleSheetClass);
std::vector<TClass> GetRegisteredStyleSheetClasses();
