// Screen tips: large hints of up to three bands (a bold header, a description with an optional picture
// and a footer below a separator line), kept as items of a repository component and attached to
// controls and actions by the links of the "ScreenTip" hint style. The window and the layout that show
// them are in kxScreenTipWindow.h.
#pragma once

#include <array>

#include "platform/forms/Controls.h"
#include "platform/forms/Graphics.h"
#include "platform/runtime/Collections.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/hints/gxHint.h"

class TBasicAction;
class TkxScreenTip;
class TkxScreenTipRepository;
class TkxScreenTipStyle;

enum TkxScreenTipBandType { stbHeader, stbDescription, stbFooter };
using TkxScreenTipBandTypes = TSet<TkxScreenTipBandType>;
enum TkxScreenTipBandTextAlign { stbtaLeft, stbtaRight };

// The text colour of the default band fonts.
constexpr TColor kxScreenTipDefaultTextColor = TColor(RGB(76, 76, 76));

// An object that supplies its own screen tip (a bar item, a button of a composite control).
class IkxScreenTipProvider {
 public:
  virtual ~IkxScreenTipProvider() = default;
  virtual TBasicAction* GetAction() = 0;
  virtual TkxScreenTip* GetScreenTip() = 0;
  virtual String GetShortCut() = 0;
};

// ---------------------------------------------------------------------------------------------------
// Bands

// One band of a screen tip: a text (plain or rich) and an optional picture beside it.
class TkxCustomScreenTipBand : public TPersistent {
  KX_ABSTRACT_CLASS(TkxCustomScreenTipBand, TPersistent)
  KX_PUBLISHED(TkxCustomScreenTipBand)
 public:
  virtual void Create(TkxScreenTipBandType ABandType);
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  // The band has text or a picture; an empty header is shown all the same when the control's hint
  // (AHintText) stands for its text.
  bool IsVisible(const String& AHintText) const;
  bool HasGlyph() const { return !FGlyph->Empty(); }
  bool HasText() const { return !FText.empty(); }

  TkxScreenTipBandType BandType() const { return FBandType; }
  TBitmap* Glyph() const { return FGlyph; }
  void SetGlyph(TBitmap* Value);
  bool GlyphFixedWidth() const { return FGlyphFixedWidth; }
  void SetGlyphFixedWidth(bool Value);
  bool PlainText() const { return FPlainText; }
  void SetPlainText(bool Value);
  const String& Text() const { return FText; }
  void SetText(const String& Value);
  TkxScreenTipBandTextAlign TextAlign() const { return FTextAlign; }
  void SetTextAlign(TkxScreenTipBandTextAlign Value);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  // The font of the band's text, and whether its colour is the repository's default one.
  virtual TFont* GetFont() = 0;
  virtual bool IsDefaultTextColor() = 0;

 protected:
  virtual void Changed();

 private:
  TkxScreenTipBandType FBandType = stbHeader;
  TBitmap* FGlyph = nullptr; // owned
  bool FGlyphFixedWidth = true;
  bool FPlainText = true;
  String FText;
  TkxScreenTipBandTextAlign FTextAlign = stbtaRight;
  TNotifyEvent FOnChange;
};

// A band of a screen tip: its font is the repository's font of its band type.
class TkxScreenTipBand : public TkxCustomScreenTipBand {
  KX_CLASS(TkxScreenTipBand, TkxCustomScreenTipBand)
 public:
  virtual void Create(TkxScreenTip* AScreenTip, TkxScreenTipBandType ABandType);
  TFont* GetFont() override;
  bool IsDefaultTextColor() override;
  TkxScreenTip* ScreenTip() const { return FScreenTip; }

 private:
  TkxScreenTip* FScreenTip = nullptr;
};

// The repository's standard footer, which screen tips may show instead of their own.
class TkxScreenTipFooterBand : public TkxCustomScreenTipBand {
  KX_CLASS(TkxScreenTipFooterBand, TkxCustomScreenTipBand)
 public:
  virtual void Create(TkxScreenTipRepository* ARepository);
  TFont* GetFont() override;
  bool IsDefaultTextColor() override;

 private:
  TkxScreenTipRepository* FRepository = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Screen tips and their repository

class TkxScreenTipCollection;

class TkxScreenTip : public TgxComponentCollectionItem {
  KX_CLASS(TkxScreenTip, TgxComponentCollectionItem)
  KX_PUBLISHED(TkxScreenTip)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;
  // The header text follows the name while the two are equal (a new tip shows its name).
  void SetName(const String& NewName) override;

  // The footer laid out: the repository's standard one when the tip uses it.
  TkxCustomScreenTipBand* GetBandForCalculation(TkxScreenTipBandType ABandType) const;
  TkxScreenTipRepository* Repository() const;

  TkxScreenTipBand* Bands(TkxScreenTipBandType ABandType) const { return FBands[ABandType]; }
  TkxScreenTipBand* Header() const { return FBands[stbHeader]; }
  TkxScreenTipBand* Description() const { return FBands[stbDescription]; }
  TkxScreenTipBand* Footer() const { return FBands[stbFooter]; }
  void SetHeader(TkxScreenTipBand* Value) { FBands[stbHeader]->Assign(Value); }
  void SetDescription(TkxScreenTipBand* Value) { FBands[stbDescription]->Assign(Value); }
  void SetFooter(TkxScreenTipBand* Value) { FBands[stbFooter]->Assign(Value); }
  bool UseHintAsHeader() const { return FUseHintAsHeader; }
  void SetUseHintAsHeader(bool Value) { FUseHintAsHeader = Value; }
  bool UseStandardFooter() const { return FUseStandardFooter; }
  void SetUseStandardFooter(bool Value) { FUseStandardFooter = Value; }
  // The width set (0: automatic), and the width in force: 210 pixels, or 318 with a description
  // picture, at 96 DPI.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { FWidth = Value; }
  virtual Integer GetWidth() const;
  virtual TkxScreenTipCollection* GetCollection() const;

 protected:
  TgxComponentCollection* GetCollectionFromParent(TComponent* AParent) override;
  String GetDisplayName() const override;
  // A tip read from a stream joins the repository it is filed under.
  void ReadState(TReader* Reader) override;

 private:
  std::array<TkxScreenTipBand*, 3> FBands{}; // owned
  bool FUseHintAsHeader = false;
  bool FUseStandardFooter = false;
  Integer FWidth = 0;
};

class TkxScreenTipCollection : public TgxComponentCollection {
  KX_CLASS(TkxScreenTipCollection, TgxComponentCollection)
 public:
  virtual void Create(TkxScreenTipRepository* ARepository);
  TkxScreenTip* Items(Integer AIndex) const { return static_cast<TkxScreenTip*>(GetItem(AIndex)); }
  TkxScreenTip* Add() { return static_cast<TkxScreenTip*>(Inherited::Add()); }
  TkxScreenTipRepository* Repository() const { return FRepository; }

 protected:
  // ScreenTip1, ScreenTip2 ...: the class name without our prefix, numbered from the item count on.
  void SetItemName(TgxComponentCollectionItem* AItem) override;

 private:
  TkxScreenTipRepository* FRepository = nullptr;
};

class TkxScreenTipRepository : public TgxCustomComponent {
  KX_CLASS(TkxScreenTipRepository, TgxCustomComponent)
  KX_PUBLISHED(TkxScreenTipRepository)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  // The user's font of the band type once it was changed, else the default band font: the
  // application's hint font in RGB(76, 76, 76), bold for the header and the footer.
  virtual TFont* GetBandFont(TkxScreenTipBandType ABandType);
  bool IsDefaultBandTextColor(TkxScreenTipBandType ABandType);

  TkxScreenTipBandTypes AssignedFonts() const { return FAssignedFonts; }
  void SetAssignedFonts(TkxScreenTipBandTypes Value) { FAssignedFonts = Value; }
  TFont* HeaderFont() const { return FFonts[stbHeader]; }
  void SetHeaderFont(TFont* Value) { FFonts[stbHeader]->Assign(Value); }
  TFont* DescriptionFont() const { return FFonts[stbDescription]; }
  void SetDescriptionFont(TFont* Value) { FFonts[stbDescription]->Assign(Value); }
  TFont* FooterFont() const { return FFonts[stbFooter]; }
  void SetFooterFont(TFont* Value) { FFonts[stbFooter]->Assign(Value); }
  TkxScreenTipCollection* Items() const { return FItems; }
  void SetItems(TkxScreenTipCollection* Value) { FItems->Assign(Value); }
  bool ShowDescription() const { return FShowDescription; }
  void SetShowDescription(bool Value) { FShowDescription = Value; }
  TkxScreenTipFooterBand* StandardFooter() const { return FStandardFooter; }
  void SetStandardFooter(TkxScreenTipFooterBand* Value) { FStandardFooter->Assign(Value); }

 protected:
  virtual TkxScreenTipCollection* CreateScreenTips();

 private:
  void FontChanged(TkxScreenTipBandType ABandType);
  bool IsHeaderFontStored() const { return FAssignedFonts.Contains(stbHeader); }
  bool IsDescriptionFontStored() const { return FAssignedFonts.Contains(stbDescription); }
  bool IsFooterFontStored() const { return FAssignedFonts.Contains(stbFooter); }

  TkxScreenTipBandTypes FAssignedFonts;
  std::array<TFont*, 3> FFonts{};           // owned
  TkxScreenTipCollection* FItems = nullptr; // owned
  bool FShowDescription = true;
  TkxScreenTipFooterBand* FStandardFooter = nullptr; // owned
  TFont* FSystemFont = nullptr;                      // owned scratch font of GetBandFont
};

// Sets AFont to the default font of a band type.
void kxSetDefaultScreenTipBandFont(TFont* AFont, TkxScreenTipBandType ABandType);

// ---------------------------------------------------------------------------------------------------
// Links of controls and actions to screen tips

class TkxCustomScreenTipLinks;

// A link holds references only: the component that owns the style (the hint style controller) hears
// when the linked component or screen tip goes, and the style clears the link.
class TkxCustomScreenTipLink : public TCollectionItem {
  KX_CLASS(TkxCustomScreenTipLink, TCollectionItem)
  KX_PUBLISHED(TkxCustomScreenTipLink)
 public:
  // Lets the linked component and screen tip go.
  void Destroy() override;
  void Assign(TPersistent* Source) override;
  TComponent* Component() const { return FComponent; }
  void SetComponent(TComponent* Value);
  TkxScreenTip* ScreenTip() const { return FScreenTip; }
  void SetScreenTip(TkxScreenTip* Value);

 private:
  friend class TkxScreenTipStyle;
  TComponent* NotifiedComponent() const;
  void ReplaceReference(TComponent* AOld, TComponent* ANew);

  TComponent* FComponent = nullptr;
  TkxScreenTip* FScreenTip = nullptr;
};

class TkxCustomScreenTipLinks : public TOwnedCollection {
  KX_ABSTRACT_CLASS(TkxCustomScreenTipLinks, TOwnedCollection)
 public:
  virtual void Create(TkxScreenTipStyle* AScreenTipStyle);
  // The first link whose component or screen tip is AComponent.
  TkxCustomScreenTipLink* FindLinkByComponent(TComponent* AComponent) const;
  TkxCustomScreenTipLink* Items(Integer AIndex) const {
    return static_cast<TkxCustomScreenTipLink*>(GetItem(AIndex));
  }
  TkxCustomScreenTipLink* Add() { return static_cast<TkxCustomScreenTipLink*>(Inherited::Add()); }
  TkxScreenTipStyle* ScreenTipStyle() const { return FScreenTipStyle; }

 protected:
  virtual TClass GetScreenTipLinkClass() = 0;

 private:
  TkxScreenTipStyle* FScreenTipStyle = nullptr;
};

class TkxScreenTipLink : public TkxCustomScreenTipLink {
  KX_CLASS(TkxScreenTipLink, TkxCustomScreenTipLink)
  KX_PUBLISHED(TkxScreenTipLink)
 public:
  TControl* Control() const { return dynamic_cast<TControl*>(Component()); }
  void SetControl(TControl* Value) { SetComponent(Value); }
};

class TkxScreenTipLinks : public TkxCustomScreenTipLinks {
  KX_CLASS(TkxScreenTipLinks, TkxCustomScreenTipLinks)
 public:
  TkxScreenTipLink* Items(Integer AIndex) const { return static_cast<TkxScreenTipLink*>(GetItem(AIndex)); }
  TkxScreenTipLink* Add() { return static_cast<TkxScreenTipLink*>(TCollection::Add()); }
  // The screen tip of the control's link, or nil.
  TkxScreenTip* FindScreenTipByControl(TControl* AControl) const;

 protected:
  TClass GetScreenTipLinkClass() override { return TkxScreenTipLink::StaticClass(); }
};

class TkxScreenTipActionLink : public TkxCustomScreenTipLink {
  KX_CLASS(TkxScreenTipActionLink, TkxCustomScreenTipLink)
  KX_PUBLISHED(TkxScreenTipActionLink)
 public:
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);
};

class TkxScreenTipActionLinks : public TkxCustomScreenTipLinks {
  KX_CLASS(TkxScreenTipActionLinks, TkxCustomScreenTipLinks)
 public:
  TkxScreenTipActionLink* Items(Integer AIndex) const {
    return static_cast<TkxScreenTipActionLink*>(GetItem(AIndex));
  }
  TkxScreenTipActionLink* Add() { return static_cast<TkxScreenTipActionLink*>(TCollection::Add()); }
  // The screen tip of the action's link, or nil.
  TkxScreenTip* FindScreenTipByAction(TBasicAction* AAction) const;

 protected:
  TClass GetScreenTipLinkClass() override { return TkxScreenTipActionLink::StaticClass(); }
};

// ---------------------------------------------------------------------------------------------------
// The "ScreenTip" hint style

class TkxScreenTipStyle : public TgxCustomHintStyle {
  KX_CLASS(TkxScreenTipStyle, TgxCustomHintStyle)
  KX_PUBLISHED(TkxScreenTipStyle)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  // The screen tip of a control (its own link, its action's link, or what it or its manager provides)
  // and the text of its action's shortcut, " (Ctrl+S)", or "".
  void GetScreenTipInfo(TControl* AControl, TkxScreenTip*& AScreenTip, String& AShortCut);

  TkxScreenTipLinks* ScreenTipLinks() const { return FScreenTipLinks; }
  void SetScreenTipLinks(TkxScreenTipLinks* Value) { FScreenTipLinks->Assign(Value); }
  TkxScreenTipActionLinks* ScreenTipActionLinks() const { return FScreenTipActionLinks; }
  void SetScreenTipActionLinks(TkxScreenTipActionLinks* Value) { FScreenTipActionLinks->Assign(Value); }

  // The component the links ask to hear from: the component that owns the style.
  TComponent* NotificationReceiver() const;
  // Some link of either list holds the component or screen tip.
  bool IsReferenced(TComponent* AComponent) const;

 protected:
  void DoShowHint(String& AHintStr, bool& ACanShow, THintInfo& AHintInfo) override;
  void ComponentRemoved(TComponent* AComponent) override;
  TClass GetHintWindowClass() override;

 private:
  TkxScreenTipLinks* FScreenTipLinks = nullptr;             // owned
  TkxScreenTipActionLinks* FScreenTipActionLinks = nullptr; // owned
};

// Registers the screen-tip classes for streaming and the style as "ScreenTip" (once).
void kxScreenTipUnitInitialize();
