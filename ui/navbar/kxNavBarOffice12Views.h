// The Office 12 views: 17, "Office12NavigationPaneView", and 18, "Office12ExplorerBarView", the skin-based
// navigation pane and explorer bar drawn from the program's own skins in three colour schemes, "Blue",
// "Black" and "Silver" (the resources Office12_<scheme>). The scheme last set on any Office 12 painter is
// the one the next Office 12 painter starts with.
#pragma once

#include "ui/foundation/basecontrol/gxControlsScrollBarsManager.h"
#include "ui/foundation/basecontrol/gxScrollBar.h"
#include "ui/navbar/kxNavBarSkinBasedPainters.h"

inline constexpr Integer kxNavBarOffice12NavigationPaneViewID = 17;
inline constexpr Integer kxNavBarOffice12ExplorerBarViewID = 18;

// The schemes offered, in order, and the scheme a new Office 12 painter starts with.
extern const char16_t* const AColorSchemeNames[3];
extern String ADefaultColorSchemeName;

// Reads the resource "Office12_" followed by the scheme; a scheme set becomes the default.
class TkxNavBarOffice12PainterHelper : public TkxNavBarSkinBasedPainterHelper {
  KX_CLASS(TkxNavBarOffice12PainterHelper, TkxNavBarSkinBasedPainterHelper)
 public:
  String GetFullSkinName() override { return u"Office12_" + GetSkinName(); }
  void PopulateSkinNames(TStrings* AList) override;
  void SetSkinName(const String& AValue) override;
};

// The skin state of a scroll bar button's state.
TkxSkinElementState ButtonState2SkinState(TgxButtonState AState);
// The vertical scroll bar's element of the part drawn into R in that state; false (nothing drawn) without
// the element. The thumb's least size is the height of the thumb's element, 0 without it.
bool kxNavBarOffice12DrawScrollBarPart(TkxNavBarSkinBasedPainterHelper* AHelper, TgxCanvas* ACanvas,
                                       const TRect& R, TgxScrollBarPart APart, TgxButtonState AState);
Integer kxNavBarOffice12ScrollBarMinimalThumbSize(TkxNavBarSkinBasedPainterHelper* AHelper);

// A scroll bar of an Office 12 nav bar: its parts from the nav bar painter's skin; where the skin has no
// element for a part (or the bar is not on such a nav bar) the look-and-feel draws it.
class TkxNavBargxOffice12ScrollBarPainter : public TgxScrollBarPainter {
  KX_CLASS(TkxNavBargxOffice12ScrollBarPainter, TgxScrollBarPainter)
 public:
  void DoDrawScrollBarPart(TgxCanvas* ACanvas, const TRect& R, TgxScrollBarPart APart,
                           TgxButtonState AState) override;
  bool FadingAvailable() override { return true; }
  Integer GetMinThumbnailSize() override;
  bool IsButtonHotTrack() override { return true; }
  // The skin helper of the nav bar's painter when that painter is of the expected class, else nil.
  TkxNavBarSkinBasedPainterHelper* GetNavBarPainterHelper();

 protected:
  virtual TClass GetExpectedNavBarPainterClass();
};

class TkxNavBargxOffice12NavPaneScrollBarPainter : public TkxNavBargxOffice12ScrollBarPainter {
  KX_CLASS(TkxNavBargxOffice12NavPaneScrollBarPainter, TkxNavBargxOffice12ScrollBarPainter)

 protected:
  TClass GetExpectedNavBarPainterClass() override;
};

class TkxNavBargxOffice12ScrollBarHelper : public TgxControlScrollBarHelper {
  KX_CLASS(TkxNavBargxOffice12ScrollBarHelper, TgxControlScrollBarHelper)

 protected:
  TClass GetPainterClass() override { return TkxNavBargxOffice12ScrollBarPainter::StaticClass(); }
};

class TkxNavBargxOffice12NavPaneScrollBarHelper : public TgxControlScrollBarHelper {
  KX_CLASS(TkxNavBargxOffice12NavPaneScrollBarHelper, TgxControlScrollBarHelper)

 protected:
  TClass GetPainterClass() override { return TkxNavBargxOffice12NavPaneScrollBarPainter::StaticClass(); }
};

class TkxNavBarOffice12NavPanePainter : public TkxNavBarSkinBasedNavPanePainter {
  KX_CLASS(TkxNavBarOffice12NavPanePainter, TkxNavBarSkinBasedNavPanePainter)
  KX_PUBLISHED(TkxNavBarOffice12NavPanePainter)
 public:
  // From another Office 12 navigation pane painter its scheme; else the inherited assignment.
  void Assign(TPersistent* Source) override;
  TClass GetSkinPainterHelperClass() override { return TkxNavBarOffice12PainterHelper::StaticClass(); }
  String GetDefaultColorSchemeName() override { return ADefaultColorSchemeName; }
  TClass GetgxScrollBarHelperClass() override {
    return TkxNavBargxOffice12NavPaneScrollBarHelper::StaticClass();
  }
  String ColorSchemeName() { return GetColorSchemeName(); }
};

class TkxNavBarOffice12ExplorerBarPainter : public TkxNavBarSkinBasedExplorerBarPainter {
  KX_CLASS(TkxNavBarOffice12ExplorerBarPainter, TkxNavBarSkinBasedExplorerBarPainter)
  KX_PUBLISHED(TkxNavBarOffice12ExplorerBarPainter)
 public:
  void Assign(TPersistent* Source) override;
  TClass GetSkinPainterHelperClass() override { return TkxNavBarOffice12PainterHelper::StaticClass(); }
  String GetDefaultColorSchemeName() override { return ADefaultColorSchemeName; }
  TClass GetgxScrollBarHelperClass() override { return TkxNavBargxOffice12ScrollBarHelper::StaticClass(); }
  String ColorSchemeName() { return GetColorSchemeName(); }
  // The scheme's nav bar background under and below the groups; without it the Office 11 explorer bar's.
  void DrawBackground() override;
  // Links show no selection.
  void DrawItemSelection(TkxNavBarLinkViewInfo*) override {}
  // Only the first group's caption button is drawn grown by its element's content offsets.
  bool IsGroupCaptionButtonCompositeDraw(TkxNavBarGroupViewInfo* AInfo) override;
};

// Sets the default scheme to "Blue" and registers views 17 and 18; the shut-down unregisters them and
// clears the default.
void kxNavBarOffice12ViewsInitialize();
void kxNavBarOffice12ViewsFinalize();
