// The skin-based layer under the navigation pane and the explorer bar: a painter helper that owns a skin
// of the program's "KXNAVBARSKINS" resources (loaded on first need) and hands out the element of each
// part, and painters that draw a part with its element when there is one and otherwise as their parent
// view draws it. A missing skin, a missing or blank element, or a system without the 2-D graphics
// library therefore still gives a complete picture in the parent's look.
#pragma once

#include "platform/runtime/Strings.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/navbar/kxNavBarNavPanePainter.h"
#include "ui/navbar/kxNavBarOffice11Views.h"
#include "ui/skins/kxSkinInfo.h"
#include "ui/skins/kxSkinsCore.h"

class TgxCustomLookAndFeelPainter;

// ---------------------------------------------------------------------------------------------------
// Skins

// A skin read from the program's "KXNAVBARSKINS" resource of its name.
class TkxNavBarSkin : public TkxSkin {
  KX_CLASS(TkxNavBarSkin, TkxSkin)
 public:
  void LoadFromResource(Pointer AModule) override;
};

// The skin info with the nav bar group's drop mark and separator bound as well.
class TkxNavBarSkinInfo : public TkxSkinInfo {
  KX_CLASS(TkxNavBarSkinInfo, TkxSkinInfo)
 public:
  TkxSkinElement* NavBarDragDropItemTarget = nullptr;
  TkxSkinElement* NavBarSeparator = nullptr;

 protected:
  void InitializeSkinInfo() override;
  virtual void InitializeAdditionalNavBarElements();
};

// The colour scheme of a painter: its name, to read and to set, and the names it offers.
class IkxNavBarColorSchemes {
 public:
  virtual ~IkxNavBarColorSchemes() = default;
  virtual String GetSkinName() = 0;
  virtual void SetSkinName(const String& AValue) = 0;
  virtual void PopulateSkinNames(TStrings* AList) = 0;
};

// ---------------------------------------------------------------------------------------------------
// The painter helper

// Owns the skin info of the skin named by the helper (made on first need, only while the 2-D graphics
// library is there, and kept until the name changes). Every accessor answers nil without a skin and for
// a part the skin lacks (the skin info's blank element), so that the painter draws that part itself.
// A skin that cannot be loaded (no resource of that name, a damaged stream) counts as no skin and is not
// tried again until the name changes.
class TkxNavBarSkinBasedPainterHelper : public TgxIUnknownObject, public IkxNavBarColorSchemes {
  KX_CLASS(TkxNavBarSkinBasedPainterHelper, TgxIUnknownObject)
 public:
  void Destroy() override;

  // OnChanged with the helper as sender.
  virtual void DoChanged();
  // The resource the skin is read from.
  virtual String GetFullSkinName() { return GetSkinName(); }
  virtual TClass GetSkinInfoClass() { return TkxNavBarSkinInfo::StaticClass(); }
  String GetSkinName() override { return FSkinName; }
  virtual bool GetSkinPainterData(TkxSkinInfo*& ASkinInfo);
  virtual bool IsSkinAvailable();
  void PopulateSkinNames(TStrings*) override {}
  // Another name (compared with case) frees the skin and tells OnChanged; the same name does nothing.
  void SetSkinName(const String& AValue) override;
  virtual void Create(const String& ASkinName);

  // The elements of the parts
  virtual TkxSkinElement* NavBarBackground();
  virtual TkxSkinElement* NavBarDragDropItemTarget();
  virtual TkxSkinElement* NavBarChildGroupExpandButton() { return nullptr; }
  virtual TkxSkinElement* NavBarGroupButtonCaption();
  virtual TkxSkinElement* NavBarGroupClient();
  virtual TkxSkinElement* NavBarGroupSigns(bool AExpanded);
  virtual TkxSkinElement* NavBarItem();
  virtual TkxSkinScrollInfo* NavBarScrollBarElements(bool AHorizontal, TgxScrollBarPart APart);
  virtual TkxSkinElement* NavBarSeparator();
  virtual TkxSkinIntegerProperty* NavPaneCaptionFontSize();
  virtual TkxSkinIntegerProperty* NavPaneCaptionHeight();
  virtual bool NavPaneDoesGroupCaptionButtonRequireOffset() { return true; }
  virtual TkxSkinElement* NavPaneGroupButtonCaption(bool AActive);
  virtual TkxSkinElement* NavPaneGroupClient();
  virtual TkxSkinElement* NavPaneHeader();
  virtual TkxSkinElement* NavePaneHeaderSign(bool ACollapse);
  virtual TkxSkinElement* NavPaneItem(bool ASelected);
  virtual TkxSkinElement* NavPaneItemPanel();
  virtual TkxSkinElement* NavPaneOverflowPanel();
  virtual TkxSkinElement* NavPaneOverflowPanelSign();
  virtual TkxSkinElement* NavPaneOverflowPanelItem();
  virtual TkxSkinElement* NavPanePopupControl();
  virtual TkxSkinElement* NavPanePopupMenu();
  virtual TkxSkinElement* NavPanePopupMenuSelection();
  virtual TkxSkinElement* NavPanePopupMenuSeparator();
  virtual TkxSkinElement* NavPanePopupMenuSideStrip();
  virtual TkxSkinElement* NavPaneScrollButtons(Integer AIndex);
  virtual TkxSkinElement* NavPaneSplitter();
  virtual TkxSkinElement* NavPaneSizeGrip();

  const TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(TNotifyEvent AValue) { FOnChanged = std::move(AValue); }
  // The bound skin info, without loading it.
  TkxSkinInfo* CachedPainterData() const { return FCachedPainterData; }

 protected:
  // The element of the skin info's field, nil without a skin or for a blank element.
  TkxSkinElement* Element(TkxSkinElement* TkxSkinInfo::*AField);
  static TkxSkinElement* Checked(TkxSkinElement* AElement);

 private:
  void LoadSkin();
  void FreeSkin();

  TkxSkinInfo* FCachedPainterData = nullptr; // owned, with its skin
  String FSkinName;
  bool FSkinLoadFailed = false;
  TNotifyEvent FOnChanged;
};

// ---------------------------------------------------------------------------------------------------
// Routines of the layer

// The skin state of a nav bar object: pressed (also for selected), else hot, else disabled, else normal.
TkxSkinElementState NavBarObjectStateToSkinState(const TkxNavBarObjectStates& AState);
// The element's content offsets, else the widths of its four borders; a null rectangle without one.
void GetSkinElementOffsets(TkxSkinElement* AElement, TRect& AOffsets);
// Draws the element into R (grown outward by its offsets when asked), clipped to R, the canvas's clip
// restored afterwards; false without an element.
bool DrawSkinElement(TkxSkinElement* AElement, TCanvas* ACanvas, const TRect& R, Integer AImageIndex = 0,
                     TkxSkinElementState AState = esNormal, bool AExpandByContentOffsets = false);
// The skin state of each state of a part of the navigation pane.
extern const TkxSkinElementState AElementMap[oisDroppedDown + 1];
