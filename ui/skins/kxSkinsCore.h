// The skin model: a skin with its details, named colours, skin-wide properties and control groups, each
// group with its elements; an element with its fill colour, image and glyph strips, borders, offsets,
// text colour and named properties (among them the alternate image attributes). Changes travel upward
// from a value to its owner, its list and on to the skin, which tells its listeners once per outermost
// update bracket. Look-ups by name are case-sensitive and sort a list lazily before a binary search.
//
// Drawing (kxSkinsCoreDrawing.cpp): an image cuts a frame of its strip into nine parts by its margins and
// stretches or tiles them; an element draws its fill, its image or alternate attributes, its borders and
// its glyph; an element cache keeps the last rendering of a large element.
//
// Streams (kxSkinsCoreStream.cpp): the binary "kxSkin" format read and written by the DataRead and
// DataWrite operations, the skin's LoadFromStream, LoadFromResource and SaveToStream and the details'
// LoadFromStream.
#pragma once

#include <vector>

#include "platform/runtime/Components.h"
#include "platform/runtime/Lists.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeelPainters.h"

class TkxSmartImage;
class TkxGPCanvas;
class TStream;
class TkxSkin;
class TkxSkinControlGroup;
class TkxSkinElement;
class TkxSkinElementCache;
class TkxSkinImage;
class TkxSkinProperty;
class TkxSkinAlternateImageAttributes;

KX_EXCEPTION(EkxSkinError, EkxException)

// ---------------------------------------------------------------------------------------------------
// Types

enum TkxSkinChange { scStruct, scContent, scDetails };
using TkxSkinChanges = TSet<TkxSkinChange>;

enum TkxSkinElementState {
  esNormal,
  esHot,
  esPressed,
  esDisabled,
  esActive,
  esFocused,
  esDroppedDown,
  esChecked,
  esHotCheck,
  esActiveDisabled,
  esCheckPressed
};
using TkxSkinElementStates = TSet<TkxSkinElementState>;
inline constexpr Integer kxSkinElementStateCount = 11;
extern const char16_t* const kxSkinElementStateNames[kxSkinElementStateCount];

enum TkxSkinImageLayout { ilHorizontal, ilVertical };
enum TkxSkinStretchMode { smStretch, smTile, smNoResize };
enum TkxSkinGradientMode { gmHorizontal, gmVertical, gmForwardDiagonal, gmBackwardDiagonal };
enum TkxSkinImagePart {
  sipTopLeft,
  sipTop,
  sipTopRight,
  sipLeft,
  sipCenter,
  sipRight,
  sipBottomLeft,
  sipBottom,
  sipBottomRight
};
inline constexpr Integer kxSkinImagePartCount = 9;
enum TkxSkinIconSize { sis16, sis48 };
enum TkxSkinImageSet { imsDefault, imsOriginal, imsAlternate };
enum TkxSkinObjectState { sosUnassigned, sosUnused };
using TkxSkinObjectStates = TSet<TkxSkinObjectState>;

// An owned list's or an object's change: who changed and what kind of change it was.
using TkxSkinChangeEvent = std::function<void(TObject* Sender, TkxSkinChanges AChanges)>;

// Which image set skin elements draw from; the root look-and-feel's reset puts it back to imsDefault.
extern TkxSkinImageSet kxSkinsUseImageSet;

// The linear gradient mode of the 2-D graphics library for each skin gradient mode.
extern const LinearGradientMode kxSkinsGradientModeMap[4];
// The element property that holds the text colour of each button state; none for gxbsDefault.
extern const char16_t* const kxSkinElementTextColorPropertyNames[gxbsDisabled + 1];

// ---------------------------------------------------------------------------------------------------
// Listeners of a skin. A listener is added as the object that implements one or both interfaces; the
// second, when implemented, is told the changes too and is the one called.

class IkxSkinChangeListener {
 public:
  virtual ~IkxSkinChangeListener() = default;
  virtual void SkinChanged(TkxSkin* Sender) = 0;
};

class IkxSkinChangeListener2 {
 public:
  virtual ~IkxSkinChangeListener2() = default;
  virtual void SkinChanged(TkxSkin* Sender, TkxSkinChanges AChanges) = 0;
};

// ---------------------------------------------------------------------------------------------------
// Base objects

// A named skin object with an owner; it reports changes through OnChange.
class TkxSkinCustomObject : public TPersistent {
  KX_CLASS(TkxSkinCustomObject, TPersistent)
 public:
  virtual void Changed(TkxSkinChanges AChanges);
  // One block of the skin stream; empty here.
  virtual void DataRead(TStream* AStream, Double AVersion);
  virtual void DataWrite(TStream* AStream);
  virtual void Create(TPersistent* AOwner, const String& AName);

  virtual String GetName() const { return FName; }
  // A name that differs in case-sensitive comparison is stored and reported as {scStruct}.
  virtual void SetName(const String& AValue);
  String Name() const { return GetName(); }
  TPersistent* GetOwner() const override { return FOwner; }
  TPersistent* Owner() const { return FOwner; }
  const TkxSkinObjectStates& State() const { return FState; }
  void SetState(const TkxSkinObjectStates& AValue) { FState = AValue; }
  Integer Tag() const { return FTag; }
  void SetTag(Integer AValue) { FTag = AValue; }
  const TkxSkinChangeEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TkxSkinChangeEvent AValue) { FOnChange = std::move(AValue); }

 protected:
  // Fires OnChange for a non-empty set.
  virtual void DoChanged(TkxSkinChanges AChanges);

  String FName;
  TPersistent* FOwner = nullptr;
  TkxSkinObjectStates FState{sosUnused};
  Integer FTag = 0;
  TkxSkinChangeEvent FOnChange;
};

class TkxSkinProperties;

// A skin object with named properties and an update bracket: changes made inside it are gathered and
// passed on once at the outermost EndUpdate.
class TkxSkinPersistent : public TkxSkinCustomObject {
  KX_CLASS(TkxSkinPersistent, TkxSkinCustomObject)
 public:
  void Create(TPersistent* AOwner, const String& AName) override;
  void Destroy() override;
  // Copies the properties of another skin object inside an update bracket.
  void Assign(TPersistent* Source) override;
  void Changed(TkxSkinChanges AChanges) override;

  virtual void Clear();
  // Frees the property and removes it.
  virtual void DeleteProperty(TkxSkinProperty* AProperty);
  virtual void Sort(bool ASortChildren = false);

  void BeginUpdate();
  void EndUpdate();
  TkxSkinProperty* GetPropertyByName(const String& AName);
  bool GetPropertyByName(const String& AName, TkxSkinProperty*& AProperty);

  TkxSkinProperties* Properties() const { return FProperties; }
  Integer PropertyCount() const;
  TkxSkinProperty* Property(Integer AIndex) const;
  bool Modified() const { return FModified; }
  void SetModified(bool AValue) { FModified = AValue; }
  Integer UpdateCount() const { return FUpdateCount; }
  const TkxSkinChanges& Changes() const { return FChanges; }

 protected:
  TkxSkinChanges FChanges;
  bool FModified = false;
  TkxSkinProperties* FProperties = nullptr;
  Integer FUpdateCount = 0;
};

// An owning list of skin objects that gathers their changes (every add or removal is {scStruct}) and
// sorts itself by name on the first look-up after a change.
class TkxSkinCustomObjectList : public TgxObjectList {
  KX_ABSTRACT_CLASS(TkxSkinCustomObjectList, TgxObjectList)
 public:
  virtual void Changed(TkxSkinChanges AChanges);
  virtual void DataRead(TStream* AStream, Double AVersion);
  virtual void DataWrite(TStream* AStream);
  // Sorts every item's own lists; empty here.
  virtual void SortChildren();
  using Inherited::Create;
  virtual void Create(TPersistent* AOwner);
  void Create(TPersistent* AOwner, TkxSkinChangeEvent AOnChange);
  void Destroy() override;
  // Frees every item inside the update bracket: one {scStruct} for the whole list.
  void Clear() override;

  // Inside the update bracket: clears the list, then adds for each source item one of its class with
  // its name and assigns the source item to it.
  virtual void Assign(TkxSkinCustomObjectList* ASource);
  void BeginUpdate();
  void EndUpdate();
  // Sorts by name (case-sensitive, locale-aware) unless already sorted; with the flag, the children too.
  void Sort(bool ASortChildren = false);
  // Sorts first, then searches; nil when no item has the name.
  TkxSkinCustomObject* FindItemByName(const String& AName);
  // The handler each item's OnChange points to.
  void SubItemChanged(TObject* Sender, TkxSkinChanges AChanges);

  TkxSkinCustomObject* Items(Integer AIndex) const { return static_cast<TkxSkinCustomObject*>(Get(AIndex)); }
  TPersistent* Owner() const { return FOwner; }
  bool Sorted() const { return FSorted; }
  Integer UpdateCount() const { return FUpdateCount; }
  const TkxSkinChangeEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TkxSkinChangeEvent AValue) { FOnChange = std::move(AValue); }

 protected:
  void Notify(Pointer Ptr, TListNotification Action) override;
  // Makes the copy of a source item for Assign; the list's Add of the item's kind.
  virtual TkxSkinCustomObject* AddCopyOf(TkxSkinCustomObject* ASourceItem) = 0;
  // Points the item's OnChange to SubItemChanged and appends it.
  void AddItem(TkxSkinCustomObject* AItem);

  TkxSkinChanges FChanges;
  TPersistent* FOwner = nullptr;
  bool FSorted = false;
  Integer FUpdateCount = 0;
  TkxSkinChangeEvent FOnChange;
};

// The properties of a skin object; each new property is owned by the list's owner.
class TkxSkinProperties : public TkxSkinCustomObjectList {
  KX_CLASS(TkxSkinProperties, TkxSkinCustomObjectList)
 public:
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
  TkxSkinProperty* Add(const String& AName, TClass APropertyClass);
  TkxSkinProperty* Items(Integer AIndex) const;

 protected:
  TkxSkinCustomObject* AddCopyOf(TkxSkinCustomObject* ASourceItem) override;
};

class TkxSkinColor;

// The skin's named colours: a property list of TkxSkinColor items.
class TkxSkinColors : public TkxSkinProperties {
  KX_CLASS(TkxSkinColors, TkxSkinProperties)
 public:
  TkxSkinColor* Items(Integer AIndex) const;
};

class TkxSkinControlGroups : public TkxSkinCustomObjectList {
  KX_CLASS(TkxSkinControlGroups, TkxSkinCustomObjectList)
 public:
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
  void SortChildren() override;
  // A new TkxSkinControlGroup owned by the list's owner (the skin).
  TkxSkinControlGroup* Add(const String& AName);
  void Dormant();
  TkxSkinControlGroup* Items(Integer AIndex) const;

 protected:
  TkxSkinCustomObject* AddCopyOf(TkxSkinCustomObject* ASourceItem) override;
};

class TkxSkinElements : public TkxSkinCustomObjectList {
  KX_CLASS(TkxSkinElements, TkxSkinCustomObjectList)
 public:
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
  void SortChildren() override;
  // A new element of that class owned by the list's owner (the group).
  TkxSkinElement* Add(const String& AName, TClass AElementClass);
  void Dormant();
  TkxSkinElement* Items(Integer AIndex) const;

 protected:
  TkxSkinCustomObject* AddCopyOf(TkxSkinCustomObject* ASourceItem) override;
};

// ---------------------------------------------------------------------------------------------------
// Details

// The details of a skin: its names, notes and a small and a large icon. A change of a text or of either
// icon's picture notifies OnChange, once at the end of a BeginUpdate/EndUpdate bracket.
class TkxSkinDetails : public TPersistent {
  KX_CLASS(TkxSkinDetails, TPersistent)
 public:
  // The details block of the skin stream.
  virtual void DataRead(TStream* AStream, Double AVersion);
  virtual void DataWrite(TStream* AStream);
  virtual void Create();
  void Destroy() override;
  // Copies the four texts and both icons of another details object; other classes are ignored.
  void Assign(TPersistent* Source) override;

  void BeginUpdate();
  void EndUpdate();
  // Empties the four texts and both icons.
  virtual void Clear();
  // Loads the default icon of that size.
  void ResetIcon(TkxSkinIconSize ASize);
  // Reads the details alone from a skin stream at its header; false, without an exception, when the
  // header is not a skin's.
  bool LoadFromStream(TStream* AStream);

  const String& DisplayName() const { return FDisplayName; }
  void SetDisplayName(const String& AValue);
  const String& GroupName() const { return FGroupName; }
  void SetGroupName(const String& AValue);
  const String& Name() const { return FName; }
  void SetName(const String& AValue);
  const String& Notes() const { return FNotes; }
  void SetNotes(const String& AValue);
  TkxSmartImage* GetIcon(TkxSkinIconSize ASize) const { return FIcons[ASize]; }
  TkxSmartImage* Icons(TkxSkinIconSize ASize) const { return GetIcon(ASize); }
  Integer UpdateCount() const { return FUpdateCount; }
  Int64 DataOffset() const { return FDataOffset; }

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent AValue) { FOnChange = std::move(AValue); }

 protected:
  // Fires OnChange unless an update bracket is open.
  virtual void Changed();

 private:
  void DoIconsChanged(TObject* Sender);
  void SetText(String& AField, const String& AValue);

  String FDisplayName;
  String FGroupName;
  TkxSmartImage* FIcons[2] = {nullptr, nullptr};
  String FName;
  String FNotes;
  Integer FUpdateCount = 0;
  TNotifyEvent FOnChange;
  Int64 FDataOffset = 0;
};

// ---------------------------------------------------------------------------------------------------
// The skin

class TkxSkin : public TkxSkinPersistent {
  KX_CLASS(TkxSkin, TkxSkinPersistent)
 public:
  // Opens the resource named after the skin, of type "KXSKINS", and loads it.
  virtual void LoadFromResource(Pointer AModule);
  // An empty skin named AName; with ALoadOnCreate it loads from the module's resources at once.
  using Inherited::Create;
  virtual void Create(const String& AName, bool ALoadOnCreate = false, Pointer AModule = nullptr);
  // A skin of the same class and name with this one's content; the name argument is not used.
  virtual TkxSkin* Clone(const String& AName = String());
  // Takes the group out of the list without freeing it; the caller then owns it.
  virtual void DeleteGroup(TkxSkinControlGroup* AGroup);
  // Releases decoded textures and element caches.
  virtual void Dormant();
  // Replaces the content from a skin stream at its header; one change notification for the whole load.
  virtual void LoadFromStream(TStream* AStream);
  virtual void SaveToStream(TStream* AStream);

  void Destroy() override;
  void BeforeDestruction() override;
  // Inside the update bracket: details, colours, groups, then properties.
  void Assign(TPersistent* Source) override;
  void Clear() override;
  void DeleteProperty(TkxSkinProperty* AProperty) override;
  void Sort(bool ASortChildren = false) override;

  // The name is the details' name.
  String GetName() const override;
  void SetName(const String& AValue) override;
  // The details' display name, or the name when that is empty.
  String GetDisplayName() const;

  TkxSkinControlGroup* AddGroup(const String& AName = String());
  TkxSkinControlGroup* GetGroupByName(const String& AName);
  TkxSkinColor* GetColorByName(const String& AName);

  // AListener implements IkxSkinChangeListener or IkxSkinChangeListener2.
  void AddListener(TObject* AListener);
  void RemoveListener(TObject* AListener);
  Integer ListenerCount() const { return static_cast<Integer>(FListeners.size()); }

  TkxSkinDetails* Details() const { return FDetails; }
  TkxSkinColors* Colors() const { return FColors; }
  Integer ColorCount() const;
  TkxSkinControlGroups* Groups() const { return FGroups; }
  Integer GroupCount() const;
  TkxSkinControlGroup* Group(Integer AIndex) const;
  bool Destroying() const { return FDestroying; }

 protected:
  void DoChanged(TkxSkinChanges AChanges) override;
  void DetailsChanged(TObject* Sender);
  void NotifyListeners(TkxSkinChanges AChanges);
  void NotifyListener(TkxSkinChanges AChanges, TObject* AListener);
  // Moves the display name, group name and icons of a stream older than 1.04 from the properties and
  // the "Common" group into the details.
  void ReadDetailsFromOldSkinFormat();

  bool FDestroying = false;
  TkxSkinDetails* FDetails = nullptr;
  TkxSkinControlGroups* FGroups = nullptr;
  std::vector<TObject*> FListeners;
  TkxSkinColors* FColors = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Groups and elements

class TkxSkinControlGroup : public TkxSkinPersistent {
  KX_CLASS(TkxSkinControlGroup, TkxSkinPersistent)
 public:
  void Create(TPersistent* AOwner, const String& AName) override;
  void Destroy() override;
  // Copies the elements, then the properties.
  void Assign(TPersistent* Source) override;
  // Clears the properties and the elements.
  void Clear() override;
  void Sort(bool ASortChildren = false) override;
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
  virtual void Dormant();

  TkxSkinElement* AddElement(const String& AName);
  TkxSkinElement* AddElementEx(const String& AName, TClass AElementClass);
  TkxSkinElement* GetElementByName(const String& AName);
  // Frees the element and removes it.
  void RemoveElement(TkxSkinElement* AElement);

  TkxSkinElements* Elements() const { return FElements; }
  Integer Count() const;
  TkxSkinElement* Element(Integer AIndex) const;
  TkxSkin* Skin() const;

 protected:
  TkxSkinElements* FElements = nullptr;
};

class TkxSkinBorders;

// One drawable part: fill colour, image strip, glyph strip, four borders, content offsets, text colour
// and named properties. Every change flushes its cache.
class TkxSkinElement : public TkxSkinPersistent {
  KX_CLASS(TkxSkinElement, TkxSkinPersistent)
 public:
  virtual String ExpandName(TkxSkinImage* AImage);
  virtual bool Compare(TkxSkinElement* AElement);
  // The colour of the text in a button state, from the element's "TextColor..." properties (with
  // APrefix in front of their names), falling back on the normal state and then on TextColor.
  virtual TColor GetTextColor(TgxButtonState AState, const String& APrefix = String());
  // Releases the decoded textures and the cache.
  virtual void Dormant();
  // Draws on a device context, through the cache when there is one.
  virtual void Draw(HDC DC, const TRect& R, Integer AImageIndex = 0, TkxSkinElementState AState = esNormal);
  virtual void DrawEx(TkxGPCanvas* ACanvas, const TRect& R, Integer AImageIndex = 0,
                      TkxSkinElementState AState = esNormal);

  void Create(TPersistent* AOwner, const String& AName) override;
  void Destroy() override;
  // Copies image, glyph, colour, alpha, content offset, borders, minimum size, text colour and UseCache,
  // then the properties.
  void Assign(TPersistent* Source) override;
  void Changed(TkxSkinChanges AChanges) override;
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;

  // The alternate image attributes to draw instead of the image, when they apply (see DrawEx).
  bool CanUseAlternateImageSet(Integer AImageIndex, TkxSkinElementState AState, bool ALowColorsMode,
                               TkxSkinAlternateImageAttributes*& AAttributes);
  bool IsAlphaUsed();

  TkxSkinControlGroup* Group() const;
  // The group name followed by "\".
  String Path() const;
  Integer ImageCount() const;
  TSize Size();

  Byte Alpha() const { return FAlpha; }
  void SetAlpha(Byte AValue);
  TkxSkinBorders* Borders() const { return FBorders; }
  void SetBorders(TkxSkinBorders* AValue);
  TkxSkinElementCache* Cache() const { return FCache; }
  TColor Color() const { return FColor; }
  void SetColor(TColor AValue);
  TgxRect* ContentOffset() const { return FContentOffset; }
  void SetContentOffset(TgxRect* AValue);
  TkxSkinImage* Glyph() const { return FGlyph; }
  void SetGlyph(TkxSkinImage* AValue);
  TkxSkinImage* Image() const { return FImage; }
  void SetImage(TkxSkinImage* AValue);
  TgxSize* MinSize() const { return FMinSize; }
  void SetMinSize(TgxSize* AValue);
  TColor TextColor() const { return FTextColor; }
  void SetTextColor(TColor AValue);
  bool UseCache() const { return FCache != nullptr; }
  // Creates or frees the cache.
  void SetUseCache(bool AValue);
  // The image count read from a stream older than 1.1, for both image blocks.
  Integer ReadImageCount() const { return FReadImageCount; }
  void SetReadImageCount(Integer AValue) { FReadImageCount = AValue; }

 protected:
  // Re-reads the "AlternateImage<index + 1><state>" properties when the set is dirty or the index
  // differs from the one it was read for.
  void CheckAlternateImageSet(Integer AImageIndex);
  void FlushCache();
  void SubItemChanged(TObject* Sender, TkxSkinChanges AChanges);

  Byte FAlpha = 255;
  bool FAlternateImageSetDirty = true;
  Integer FAlternateImageSetIndex = -1;
  TkxSkinBorders* FBorders = nullptr;
  TkxSkinElementCache* FCache = nullptr;
  TColor FColor = clDefault;
  TgxRect* FContentOffset = nullptr;
  TkxSkinImage* FGlyph = nullptr;
  TkxSkinImage* FImage = nullptr;
  TgxSize* FMinSize = nullptr;
  TColor FTextColor = clDefault;
  TkxSkinAlternateImageAttributes* FAlternateImageSet[kxSkinElementStateCount] = {};
  Integer FReadImageCount = 1;
};

// The element drawn for one a skin lacks: white with a red frame.
class TkxSkinEmptyElement : public TkxSkinElement {
  KX_CLASS(TkxSkinEmptyElement, TkxSkinElement)
 public:
  void Draw(HDC DC, const TRect& R, Integer AImageIndex = 0, TkxSkinElementState AState = esNormal) override;
};

// ---------------------------------------------------------------------------------------------------
// Images

// A strip of frames: image-count groups, each with one frame per included state in state order. The
// frame information is computed on first use after a change.
class TkxSkinImage : public TPersistent {
  KX_CLASS(TkxSkinImage, TPersistent)
 public:
  virtual void Changed();
  virtual void InitializeInfo();
  virtual void Create(TkxSkinElement* AOwner);
  virtual bool Compare(TkxSkinImage* AImage);
  // Releases the decoded texture.
  virtual void Dormant();
  virtual void Draw(HDC DC, const TRect& R, Integer AImageIndex = 0, TkxSkinElementState AState = esNormal);
  virtual void DrawEx(TkxGPCanvas* ACanvas, const TRect& R, Integer AImageIndex = 0,
                      TkxSkinElementState AState = esNormal);

  void Destroy() override;
  // An empty source clears this image; otherwise the texture, the source name, the gradient, image
  // count, layout, margins, stretch and states are copied. Other classes are ignored.
  void Assign(TPersistent* Source) override;
  // The image block of the skin stream.
  void DataRead(TStream* AStream, Double AVersion);
  void DataWrite(TStream* AStream);

  // Empties the source name and the picture when either is set, and reports a change.
  void Clear();
  bool Empty() const;
  void LoadFromResource(Pointer AModule, const String& AName, const String& AType);
  void LoadFromStream(TStream* AStream);
  // The owner's ExpandName, or empty for an empty image.
  String Name() const;
  String SourceName() const;
  void SetSourceName(const String& AValue);

  // Recomputes the frame information when it is dirty.
  void CheckInfo();
  // The index lowered to the last image; a state not included replaced by the first included one.
  void CheckState(TkxSkinElementState& AState, Integer& AImageIndex);
  TRect GetStateBounds(Integer AImageIndex, TkxSkinElementState AState);
  TSize Size();
  Integer StateCount();
  bool PartVisible(TkxSkinImagePart APart);
  TRect PartBounds(TkxSkinImagePart APart);

  TkxSkinGradientMode Gradient() const { return FGradient; }
  void SetGradient(TkxSkinGradientMode AValue);
  TColor GradientBeginColor() const { return FGradientBeginColor; }
  void SetGradientBeginColor(TColor AValue);
  TColor GradientEndColor() const { return FGradientEndColor; }
  void SetGradientEndColor(TColor AValue);
  Integer ImageCount() const { return FImageCount; }
  // Values below 1 store 1.
  void SetImageCount(Integer AValue);
  TkxSkinImageLayout ImageLayout() const { return FImageLayout; }
  void SetImageLayout(TkxSkinImageLayout AValue);
  bool IsDirty() const { return FIsDirty; }
  void SetIsDirty(bool AValue) { FIsDirty = AValue; }
  TgxMargin* Margins() const { return FMargins; }
  void SetMargins(TgxMargin* AValue);
  TkxSkinElement* Owner() const { return FOwner; }
  TPersistent* GetOwner() const override;
  const TkxSkinElementStates& States() const { return FStates; }
  void SetStates(const TkxSkinElementStates& AValue);
  TkxSkinStretchMode Stretch() const { return FStretch; }
  void SetStretch(TkxSkinStretchMode AValue);
  TkxSmartImage* Texture() const { return FTexture; }
  void SetTexture(TkxSmartImage* AValue);
  TColor TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(TColor AValue);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent AValue) { FOnChange = std::move(AValue); }

 protected:
  void TextureChanged(TObject* Sender);

  TkxSkinGradientMode FGradient = gmHorizontal;
  TColor FGradientBeginColor = clNone;
  TColor FGradientEndColor = clNone;
  Integer FImageCount = 1;
  TkxSkinImageLayout FImageLayout = ilHorizontal;
  bool FIsDirty = true;
  TgxMargin* FMargins = nullptr;
  TkxSkinElement* FOwner = nullptr;
  TRect FPartsBounds[kxSkinImagePartCount] = {};
  bool FPartsVisibility[kxSkinImagePartCount] = {};
  TSize FSize = {};
  String FSourceName;
  TRect FStateBounds[kxSkinElementStateCount] = {};
  Integer FStateCount = 0;
  TkxSkinElementStates FStates{esNormal};
  TkxSkinStretchMode FStretch = smStretch;
  TkxSmartImage* FTexture = nullptr;
  TColor FTransparentColor = clNone;
  TNotifyEvent FOnChange;
};

// ---------------------------------------------------------------------------------------------------
// Properties

// A named value of a skin object. Compare matches names ignoring case, and in the subclasses also the
// class and the value.
class TkxSkinProperty : public TkxSkinCustomObject {
  KX_CLASS(TkxSkinProperty, TkxSkinCustomObject)
 public:
  // The class name without "TkxSkin" and "Property" (ignoring case): "Integer" for the integer property.
  static String Description(TClass AClass);
  String Description() const { return Description(ClassType()); }
  virtual bool Compare(TkxSkinProperty* AProperty);
  // Adds the class to RegisteredPropertyTypes and to the class registry, or takes it out of both.
  static void Register(TClass AClass);
  static void Unregister(TClass AClass);
};

// The property classes registered so far.
const std::vector<TClass>& RegisteredPropertyTypes();

class TkxSkinIntegerProperty : public TkxSkinProperty {
  KX_CLASS(TkxSkinIntegerProperty, TkxSkinProperty)
 public:
  void Assign(TPersistent* Source) override;
  bool Compare(TkxSkinProperty* AProperty) override;
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
  Integer Value() const { return FValue; }
  void SetValue(Integer AValue);

 protected:
  Integer FValue = 0;
};

class TkxSkinBooleanProperty : public TkxSkinProperty {
  KX_CLASS(TkxSkinBooleanProperty, TkxSkinProperty)
 public:
  void Assign(TPersistent* Source) override;
  bool Compare(TkxSkinProperty* AProperty) override;
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
  bool Value() const { return FValue; }
  void SetValue(bool AValue);

 protected:
  bool FValue = false;
};

class TkxSkinColor : public TkxSkinProperty {
  KX_CLASS(TkxSkinColor, TkxSkinProperty)
 public:
  void Assign(TPersistent* Source) override;
  bool Compare(TkxSkinProperty* AProperty) override;
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
  TColor Value() const { return FValue; }
  void SetValue(TColor AValue);

 protected:
  TColor FValue = clDefault;
};

class TkxSkinRectProperty : public TkxSkinProperty {
  KX_CLASS(TkxSkinRectProperty, TkxSkinProperty)
 public:
  void Create(TPersistent* AOwner, const String& AName) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;
  bool Compare(TkxSkinProperty* AProperty) override;
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
  TgxRect* Value() const { return FValue; }
  // Copies the rectangle of AValue.
  void SetValue(TgxRect* AValue);
  void SetValue(const TRect& AValue);
  // 0 Left, 1 Top, 2 Right, 3 Bottom.
  Integer GetValueByIndex(Integer AIndex) const;
  void SetValueByIndex(Integer AIndex, Integer AValue);
  Integer Left() const { return GetValueByIndex(0); }
  Integer Top() const { return GetValueByIndex(1); }
  Integer Right() const { return GetValueByIndex(2); }
  Integer Bottom() const { return GetValueByIndex(3); }

 protected:
  TgxRect* FValue = nullptr;
};

class TkxSkinSizeProperty : public TkxSkinProperty {
  KX_CLASS(TkxSkinSizeProperty, TkxSkinProperty)
 public:
  void Assign(TPersistent* Source) override;
  bool Compare(TkxSkinProperty* AProperty) override;
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
  const TSize& Value() const { return FValue; }
  void SetValue(const TSize& AValue);
  // 0 cx, 1 cy.
  Integer GetValueByIndex(Integer AIndex) const;
  void SetValueByIndex(Integer AIndex, Integer AValue);
  Integer cx() const { return FValue.cx; }
  Integer cy() const { return FValue.cy; }

 protected:
  TSize FValue = {};
};

class TkxSkinStringProperty : public TkxSkinProperty {
  KX_CLASS(TkxSkinStringProperty, TkxSkinProperty)
 public:
  void Assign(TPersistent* Source) override;
  bool Compare(TkxSkinProperty* AProperty) override;
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
  const String& Value() const { return FValue; }
  void SetValue(const String& AValue);

 protected:
  String FValue;
};

// A string stored in streams as 16-bit text; Assign also takes a plain string property.
class TkxSkinWideStringProperty : public TkxSkinStringProperty {
  KX_CLASS(TkxSkinWideStringProperty, TkxSkinStringProperty)
 public:
  void Assign(TPersistent* Source) override;
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
};

// One side's border line: a colour (clNone: none) and a thickness.
class TkxSkinBorder : public TkxSkinProperty {
  KX_CLASS(TkxSkinBorder, TkxSkinProperty)
 public:
  // Copies colour, thin and kind; other classes are ignored.
  void Assign(TPersistent* Source) override;
  // Class, colour, thin and kind; not the name.
  bool Compare(TkxSkinProperty* AProperty) override;
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
  // The strip of width Thin inside R along the border's side, unless the colour is clNone.
  void Draw(HDC DC, const TRect& R);
  void DrawEx(TkxGPCanvas* ACanvas, const TRect& R);
  // Colour clNone and thin 1.
  void ResetToDefaults();
  // Thin, or 0 when the colour is clNone.
  Integer ContentMargin() const;

  TColor Color() const { return FColor; }
  void SetColor(TColor AValue);
  TgxBorder Kind() const { return FKind; }
  void SetKind(TgxBorder AValue);
  Integer Thin() const { return FThin; }
  void SetThin(Integer AValue);

 protected:
  TColor FColor = clNone;
  TgxBorder FKind = bLeft;
  Integer FThin = 1;
};

// The four borders of an element, named "Left", "Top", "Right" and "Bottom".
class TkxSkinBorders : public TkxSkinProperty {
  KX_CLASS(TkxSkinBorders, TkxSkinProperty)
 public:
  void Create(TPersistent* AOwner, const String& AName) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;
  // The four borders.
  bool Compare(TkxSkinProperty* AProperty) override;
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
  // Left, Top, Right, Bottom, in that order.
  void Draw(TkxGPCanvas* ACanvas, const TRect& R);
  // The four content margins as a rectangle.
  TRect ContentMargins() const;
  void ResetToDefaults();

  TkxSkinBorder* GetBorder(TgxBorder ASide) const { return FBorders[ASide]; }
  TkxSkinBorder* GetBorderByIndex(Integer AIndex) const { return FBorders[AIndex]; }
  // Assigns ABorder's values to that side.
  void SetBorderByIndex(Integer AIndex, TkxSkinBorder* ABorder);
  TkxSkinBorder* Left() const { return FBorders[bLeft]; }
  TkxSkinBorder* Top() const { return FBorders[bTop]; }
  TkxSkinBorder* Right() const { return FBorders[bRight]; }
  TkxSkinBorder* Bottom() const { return FBorders[bBottom]; }

 protected:
  void BorderChanged(TObject* Sender, TkxSkinChanges AChanges);

  TkxSkinBorder* FBorders[4] = {nullptr, nullptr, nullptr, nullptr};
};

// What an element draws instead of its image in some modes: a gradient, outer and inner borders.
class TkxSkinAlternateImageAttributes : public TkxSkinProperty {
  KX_CLASS(TkxSkinAlternateImageAttributes, TkxSkinProperty)
 public:
  void Create(TPersistent* AOwner, const String& AName) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;
  bool Compare(TkxSkinProperty* AProperty) override;
  void DataRead(TStream* AStream, Double AVersion) override;
  void DataWrite(TStream* AStream) override;
  // The gradient over R less the content offsets, the borders on R, the inner borders inside them.
  void Draw(TkxGPCanvas* ACanvas, const TRect& R);

  Byte Alpha() const { return FAlpha; }
  void SetAlpha(Byte AValue);
  TkxSkinBorders* Borders() const { return FBorders; }
  void SetBorders(TkxSkinBorders* AValue);
  TkxSkinBorders* BordersInner() const { return FBordersInner; }
  void SetBordersInner(TkxSkinBorders* AValue);
  TgxRect* ContentOffsets() const { return FContentOffsets; }
  void SetContentOffsets(TgxRect* AValue);
  TkxSkinGradientMode Gradient() const { return FGradient; }
  void SetGradient(TkxSkinGradientMode AValue);
  TColor GradientBeginColor() const { return FGradientBeginColor; }
  void SetGradientBeginColor(TColor AValue);
  TColor GradientEndColor() const { return FGradientEndColor; }
  void SetGradientEndColor(TColor AValue);

 protected:
  void SubItemChanged(TObject* Sender, TkxSkinChanges AChanges);

  Byte FAlpha = 255;
  TkxSkinBorders* FBorders = nullptr;
  TkxSkinBorders* FBordersInner = nullptr;
  TgxRect* FContentOffsets = nullptr;
  TkxSkinGradientMode FGradient = gmHorizontal;
  TColor FGradientBeginColor = clNone;
  TColor FGradientEndColor = clNone;
};

// ---------------------------------------------------------------------------------------------------
// Drawing helpers and the element cache

// The last rendering of an element at one size, state, image index and image set; drawing the same
// again copies the bitmap. An element with alpha keeps a 32-bit bitmap with alpha of the 2-D graphics
// library, one without a plain 32-bit bitmap.
class TkxSkinElementCache : public TObject {
  KX_CLASS(TkxSkinElementCache, TObject)
 public:
  void Destroy() override;
  // Renders anew unless element, state, image index, size and image set are what it holds.
  void CheckCacheState(TkxSkinElement* AElement, const TRect& R, TkxSkinElementState AState = esNormal,
                       Integer AImageIndex = 0);
  void Draw(HDC DC, const TRect& R);
  void DrawEx(HDC DC, TkxSkinElement* AElement, Integer AImageIndex, TkxSkinElementState AState,
              const TRect& R);
  // Forgets the element and frees the bitmaps.
  void Flush();

  TkxSkinElement* Element() const { return FElement; }
  Integer ImageIndex() const { return FImageIndex; }
  TkxSkinImageSet ImageSet() const { return FImageSet; }
  const TRect& Rect() const { return FRect; }
  TkxSkinElementState State() const { return FState; }
  // How many times the element was rendered into the cache.
  Integer RenderCount() const { return FRenderCount; }
  bool HasAlphaCache() const { return FCache != nullptr; }
  bool HasOpaqueCache() const { return FCacheOpaque != nullptr; }

 protected:
  void FreeCache();
  void InitCache(const TRect& R);
  void InitOpaqueCache(const TRect& R);

  GpBitmap* FCache = nullptr;
  TgxBitmap* FCacheOpaque = nullptr;
  TkxSkinElement* FElement = nullptr;
  Integer FImageIndex = 0;
  TkxSkinImageSet FImageSet = imsDefault;
  TRect FRect = {};
  TkxSkinElementState FState = esNormal;
  Integer FRenderCount = 0;
};

class TkxSkinCanvasHelper {
 public:
  // Nothing for an invalid first colour; the first colour alone when the second equals it or is not
  // valid; a linear gradient otherwise.
  static void FillRectByGradient(TkxGPCanvas* ACanvas, const TRect& R, TColor AColor1, TColor AColor2,
                                 TkxSkinGradientMode AMode, Byte AAlpha);
};

// The nine parts of R by the margins (left, top, right, bottom in a rectangle), in TkxSkinImagePart order.
void kxSkinsCalculatePartsBounds(const TRect& R, const TRect& AMargins,
                                 TRect (&AParts)[kxSkinImagePartCount]);
// Shrinks the margins so that each pair fits R's width or height, each side by its own share.
void kxSkinsCheckMargins(TRect& AMargins, const TRect& R);
// "AlternateImage", the index + 1 and the state's name: "AlternateImage1Normal".
String kxSkinGetAlternateImageAttrsPropertyName(TkxSkinElementState AState, Integer AImageIndex);

// ---------------------------------------------------------------------------------------------------
// Unit state

// Registers the model's classes and property classes and makes the empty element, once per process;
// the skin's constructor and the look-ups below call it.
void kxSkinsCoreInitialize();
// The element drawn for one a skin lacks.
TkxSkinElement* kxSkinEmptyElement();
// AElement, or the empty element for nil.
TkxSkinElement* kxSkinCheckSkinElement(TkxSkinElement* AElement);
// Case-sensitive, locale-aware comparison of two skin objects' names.
Integer kxCompareByName(Pointer AItem1, Pointer AItem2);
