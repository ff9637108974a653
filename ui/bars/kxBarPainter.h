// The bar painter: every window of the bar manager (toolbars, dock controls, status bars, sub-menus and the
// item controls on them) measures and paints through one painter object. TkxBarPainter is the shared
// floor, plain and unthemed; the style classes (kxBarStdPainters.h and the Office 11 and XP units) override
// parts of it. The operations keep one order, which the style classes rely on; a painter holds no state
// between calls.
#pragma once

#include <vector>

#include "platform/forms/StdCtrlsListBox.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarItemControlDrawParams.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/skins/gxLookAndFeelPainters.h"

// Pointers to these three types are enough for the signatures below, so a forward declaration
// serves instead of an include. A unit that dereferences one of them, or needs its size or its
// base class, must include the header that defines it.
class TkxDockControl;
class TkxFadingOptions;
class TkxScreenTip;

// The values run sbNone 0, sbUp 1, sbDown 2, so a zero-initialized variable means sbNone. Some
// spin edit methods take this type and others a plain Integer AButtonIndex. An unscoped enum
// converts to Integer silently, so check which numbering the index uses before passing one for the
// other: sbUp arrives as 1, not 0.
enum TkxBarSpinEditButton { sbNone, sbUp, sbDown };

// What a painter that fades the toolbar's mark offers: the mark's background drawn in a state, and whether
// those pictures are opaque.
class IkxFadingPainterHelper {
 public:
  // Virtual so that deleting an implementer through a pointer to this interface runs its own
  // destructor. TkxBarPainter does not derive from this interface. A style class that offers it
  // has to inherit from both, and code that holds a TkxBarPainter pointer needs a cast across to
  // reach it.
  virtual ~IkxFadingPainterHelper() = default;
  // When this is false, whatever lies under the mark shows through, so the bar's background has to
  // be in the DC before DrawBarMarkState draws over it.
  virtual bool BarMarkIsOpaque() = 0;
  // The state is an argument and need not be the one the bar is in. The same mark can therefore be
  // drawn in two states one after the other, which is what a fade between them needs, without
  // changing the control.
  virtual void DrawBarMarkState(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                                TkxBarMarkState AState) = 0;
};

// No virtual declared here is pure, so a style class overrides just the parts it changes and
// inherits the rest. Mark such overrides with the override keyword: with a parameter that differs
// slightly, the method would compile as a new one and calls through TkxBarPainter would still
// reach the inherited version. Adding or moving a virtual changes the table layout, so each unit
// that includes this header must be rebuilt.
class TkxBarPainter : public TgxIUnknownObject {
  // Names the class and its direct base a second time, so both arguments must follow if the class
  // is renamed or given another base. The access specifier after it makes the methods public
  // whatever access the macro leaves in force.
  KX_CLASS(TkxBarPainter, TgxIUnknownObject)
 public:
  // The two parts of a toolbar go to different surfaces: the content to a TgxCanvas, the
  // non-content part to a bare HDC. On a bare HDC nothing puts back a selected pen, brush or font,
  // so an override must restore what it selects or later drawing in the same DC will use it.
  virtual void DrawToolbarContentPart(TkxBarControl* ABarControl, TgxCanvas* ACanvas);
  virtual void DrawToolbarNonContentPart(TkxBarControl* ABarControl, HDC DC);
  virtual TRect GetToolbarCaptionRect(TkxBarControl* ABarControl, const TRect& ARect);
  // This question and the next two take no bar, so the answer stands for the painter as a whole. A
  // style that has to differ from bar to bar needs one of the methods that receive the control.
  virtual bool IsCompoundPainting();
  virtual bool NeedDoubleBuffer();
  virtual bool AllowLargeIcons();
  // The rectangle is a reference, so a measuring format such as DT_CALCRECT can hand the text size
  // back through it. A caller that still needs the original rectangle must keep a copy.
  virtual void DoDrawText(HDC ADC, const String& AText, TRect& ARect, UINT AFormat);
  // R is passed by value, so an override may shrink it while drawing without touching the caller's
  // copy. NeedBorder stands before the rectangle and the other flags after it. They are plain
  // bools, so a swapped pair still compiles.
  virtual void DrawGlyphBorder(TkxBarItemControl* ABarItemControl, HDC DC, HBRUSH ABrush, bool NeedBorder,
                               TRect R, TkxBarPaintType PaintType, bool IsGlyphEmpty, bool Selected,
                               bool Down, bool DrawDowned, bool ADroppedDown, bool IsSplit);
  // DoubleSize is an Integer and not a bool. Passing true compiles and arrives as 1, so hand over
  // the real number.
  virtual void DrawGlyphCheckMark(TkxBarItemControl* ABarItemControl, HDC DC, Integer X, Integer Y,
                                  Integer DoubleSize);
  virtual void DrawGlyphEmptyImage(TkxBarItemControl* ABarItemControl, HDC DC, const TRect& R,
                                   TkxBarPaintType APaintType, bool ADown);
  // Enabled comes before Selected here, while DrawLargeItemArrow takes Selected first and Enabled
  // second. Both are bools, so a call copied from one to the other compiles and draws the wrong
  // state. The colour is an argument too and has to be settled before the call; GetItemArrowColor
  // is the method here that answers for it.
  virtual void DrawItemArrow(HDC DC, const TRect& R, TgxArrowDirection ArrowType, bool Enabled, bool Selected,
                             bool Flat, TColor AColor);
  virtual void DrawLargeItemArrow(HDC DC, const TRect& R, TgxArrowDirection ArrowType, Integer Size,
                                  bool Selected, bool Enabled, bool Flat, TColor AColor);
  virtual void FrameFlatSelRect(HDC DC, const TRect& R);
  virtual TColor GetDefaultEnabledTextColor(TkxBarItemControl* ABarItemControl, bool ASelected, bool AFlat);
  // Both colours come back by reference. An override must assign the two of them on each path, for
  // a skipped one leaves the caller with whatever the variable held before. The same holds for
  // GetDisabledTextColors, which has no AEnabled parameter because its case is fixed.
  virtual void GetDefaultTextColors(TkxBarItemControl* ABarItemControl, bool AEnabled, bool ASelected,
                                    bool AFlat, TColor& AColor1, TColor& AColor2);
  virtual void GetDisabledTextColors(TkxBarItemControl* ABarItemControl, bool ASelected, bool AFlat,
                                     TColor& AColor1, TColor& AColor2);
  // The enabled state needs one colour and so returns it, while the disabled state hands back a
  // pair. Code that draws text has to branch on the state before it knows which form to ask for.
  virtual TColor GetEnabledTextColor(TkxBarItemControl* ABarItemControl, bool ASelected, bool AFlat);
  virtual TColor GetItemArrowColor(TkxBarButtonLikeControlDrawParams* ADrawParams);
  virtual bool GetFaded(TCustomkxBarControl* ABarControl);
  virtual bool IgnoreGlyphOpaque();
  virtual bool IgnoreNonRecentColor();
  virtual bool IsMenuItem(TkxBarItemControl* ABarItemControl);
  virtual bool UseTextColorForItemArrow();
  // The item rectangle and the cursor position must be in the same coordinate system, as a single
  // point is worked out from both. An override has to repeat the method name letter for letter as
  // it stands here, or calls through TkxBarPainter will not reach it.
  virtual TPoint GetBarItemContolHintPosition(TCustomkxBarControl* ABarControl, const TRect& AItemRect,
                                              const TPoint& ACursorPos, Integer ACursorHeight);
  // The result is typed as the base view info, so a style can return a descendant of its own
  // without its callers changing. A style that does so should look at IsCustomHintSupported as
  // well, since that is where it reports whether custom hints are available.
  virtual TkxBarCustomHintViewInfo* CreateHintViewInfo(TkxBarManager* ABarManager, const String& AHintText,
                                                       const String& AShortCut, TkxScreenTip* AScreenTip);
  virtual bool IsCustomHintSupported();
  // The rectangle is handed in beside the control, so the question can be asked about bounds the
  // bar does not have yet, for instance during a layout. Judge by R and not by the control's
  // current size.
  virtual bool BarIsBarSmall(TCustomkxBarControl* ABarControl, const TRect& R);
  virtual TColor BarCaptionBkColor(TkxBarControl* ABarControl, bool AMainFormActive);
  virtual TColor BarCaptionColor(TkxBarControl* ABarControl);
  virtual TColor BarMarkArrowColor(TkxBarControl* ABarControl, TkxBarMarkState AState);
  virtual void BarDrawGrip(TCustomkxBarControl* ABarControl, HDC DC, const TRect& R, HBRUSH AToolbarBrush);
  // MarkR is the mark's own rectangle, while the neighbouring mark methods take ItemRect; compare
  // BarMarkRect and BarMarkItemRect. Both are TRect, so passing the wrong one compiles and puts
  // the arrow in the wrong place.
  virtual void BarDrawMarkArrow(TkxBarControl* ABarControl, HDC DC, const TRect& MarkR);
  virtual void BarDrawMarkAtPos(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect, Integer Offset);
  virtual void BarDrawMarkBackground(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect,
                                     HBRUSH AToolbarBrush);
  virtual void BarDrawMarkElements(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect);
  // X and R are both changed in place. Call it once for each caption on freshly computed values,
  // since a second call on the same variables can shift them again.
  virtual void BarOffsetFloatingBarCaption(TkxBarControl* ABarControl, Integer& X, TRect& R);
  // Returns an Integer where the other colour getters return TColor, so the type does not tell the
  // caller how to use the value. Check the use in the drawing code before changing what an
  // override returns.
  virtual Integer GetDrawMarkElementColor(TkxBarControl* ABarControl);
  virtual void ButtonLikeControlDoDrawCaption(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                              const TRect& ATextBounds, Integer ATextAlignment, UINT AFormat);
  // Text bounds and alignment are references and may be changed, while the image bounds are
  // read-only. The image must therefore be placed first, and the corrected pair is what belongs in
  // ButtonLikeControlDoDrawCaption, which takes both as fixed input.
  virtual void ButtonLikeControlCorrectCaptionParams(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                                     TRect& ATextBounds, const TRect& AImageBounds,
                                                     Integer& ATextAlignment);
  // The TRect carries four edge distances and not a place on the bar, as do the other methods here
  // that return indents or offsets. As margins, 2, 1, 2, 1 would leave 96 by 18 of a 100 by 20
  // rectangle. Testing such a value for emptiness or taking its width says nothing useful.
  virtual TRect GetControlTextIndents();
  virtual TRect GetControlCaptionRect(TkxBarItemControlDrawParams* ADrawParams);
  virtual TkxBarGlyphLayout GetGlyphLayout(TkxBarItemControlDrawParams* ADrawParams);
  // ASize is both input and output: it has to hold the size without the arrow on entry. Calling it
  // twice on the same variable can count the arrow twice.
  virtual void InflateSizeForArrow(TkxBarButtonLikeControlDrawParams* ADrawParams, TSize& ASize);
  virtual void DrawDot(TkxBarItemControlDrawParams* ADrawParams, const TRect& ARect);
  virtual void DrawDots(TkxBarItemControlDrawParams* ADrawParams, const TRect& ARect);
  virtual void ComboControlDrawArrow(TkxBarEditLikeControlDrawParams* ADrawParams, const TRect& ARect,
                                     Integer ASize, TColor AColor);
  // No direction is passed, so one fill has to suit the arrows at both ends of the menu. The
  // direction first matters in SubMenuControlDrawScrollArrow.
  virtual void SubMenuControlFillScrollArrow(TkxBarSubMenuControl* ABarSubMenuControl, TgxCanvas* ACanvas,
                                             const TRect& ARect, TColor AColor);
  virtual void SubMenuControlDrawScrollArrow(TkxBarSubMenuControl* ABarSubMenuControl, TgxCanvas* ACanvas,
                                             const TRect& ARect, TColor AColor,
                                             TgxArrowDirection AArrowDirection);
  virtual void SubMenuControlDrawScrollBand(TkxBarSubMenuControl* ABarSubMenuControl, TgxCanvas* ACanvas,
                                            TgxArrowDirection AArrowDirection);
  virtual void SubMenuControlDrawScrollBandBackground(TkxBarSubMenuControl* ABarSubMenuControl,
                                                      TgxCanvas* ACanvas, TgxArrowDirection AArrowDirection);
  virtual void SubMenuControlDrawNonRecentGroupSeparator(TkxBarSubMenuControl* ABarSubMenuControl,
                                                         TgxCanvas* ACanvas,
                                                         TgxArrowDirection AArrowDirection);
  // The direction selects which end of the menu is meant. SubMenuControlGetScrollBandSize has no
  // such parameter, so both bands share one size, and an override of the bounds should stay in
  // line with it: layout that reserves one height and painting that fills another would leave a
  // gap or cover an item.
  virtual TRect SubMenuControlGetScrollBandBounds(TkxBarSubMenuControl* ABarSubMenuControl,
                                                  TgxArrowDirection AArrowDirection);
  virtual Integer SubMenuControlGetScrollBandSize(TkxBarSubMenuControl* ABarSubMenuControl);
  // Depends on the text size alone, so the arrow can follow the menu font.
  // SubMenuControlGetScrollBandSize takes the control instead and has to get its text size from
  // there.
  virtual Integer SubMenuControlGetScrollArrowSize(Integer ATextSize);
  virtual void SubMenuControlDrawMarkContent(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC, const TRect& R,
                                             bool ASelected);
  // Neither a DC nor a canvas is passed, unlike in the methods around it. The drawing has to go to
  // a surface reached through ABarSubMenuControl, so that surface must be ready when this is
  // called.
  virtual void SubMenuControlDrawMarkBand(TkxBarSubMenuControl* ABarSubMenuControl, const TRect& ARect,
                                          bool ASelected);
  virtual void SubMenuControlDrawMarkSelection(TkxBarSubMenuControl* ABarSubMenuControl, HDC ADC,
                                               const TRect& AMarkRect);
  virtual bool SubMenuControlUseScrollButtons();
  virtual bool SubMenuControlUseSingleMenuWindowMode();
  virtual void EditOffsetInteriorRect(TkxBarEditControl* ABarEditControl, TRect& R);
  // AArrowPos is a finished position. GetSpinEditArrowPos works one out from the button's
  // rectangle, and both calls must be given the same AButtonIndex, or one button's arrow lands in
  // the place of the other.
  virtual void DrawSpinEditArrow(TkxBarSpinEditDrawParams* ADrawParams, const TPoint& AArrowPos,
                                 Integer AButtonIndex);
  virtual TColor GetSysPanelBorderColor();
  virtual TgxCustomLookAndFeelPainter* GetLookAndFeelPainter();
  virtual void DateNavigatorDrawButtonCaption(HDC DC, const TRect& R, Integer AOffset, const String& ACaption,
                                              bool AOpaque);
  virtual void DropDownGalleryDrawVerticalSizeGrip(HDC DC, const TRect& R);
  // An ordinary virtual method and not a C++ constructor, so it has to be called on a finished
  // object, where a style's override takes effect. An override should call the inherited one
  // unless it means to replace it. AData is an unsigned integer of pointer width.
  virtual void Create(NativeUInt AData);
  // The parts go into a vector the caller owns. An override must give it the needed size before
  // writing by index, since writing past the end of a vector is undefined, and must not count on
  // it arriving empty.
  virtual void CalculateExtraMenuButtonParts(TkxBarExtraMenuButtonControlDrawParams* ADrawParams,
                                             std::vector<TRect>& AParts, const TRect& AItemRect);
  virtual void CalculateButtonParts(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                    std::vector<TRect>& AParts, const TRect& AItemRect);
  // From here on the edit-like controls fill two vectors and receive no item rectangle, so the
  // bounds have to come from ADrawParams. AParts and AAreaParts have the same type and stand side
  // by side, so a swap compiles unnoticed.
  virtual void CalculateColorComboParts(TkxBarColorComboControlDrawParams* ADrawParams,
                                        std::vector<TRect>& AParts, std::vector<TRect>& AAreaParts);
  virtual void CalculateComboParts(TkxBarEditLikeControlDrawParams* ADrawParams, std::vector<TRect>& AParts,
                                   std::vector<TRect>& AAreaParts);
  virtual void CalculateEditParts(TkxBarEditLikeControlDrawParams* ADrawParams, std::vector<TRect>& AParts,
                                  std::vector<TRect>& AAreaParts);
  virtual void CalculateSpinEditParts(TkxBarSpinEditDrawParams* ADrawParams, std::vector<TRect>& AParts,
                                      std::vector<TRect>& AAreaParts);
  virtual bool IsFadingAvailable();
  virtual TkxFadingOptions* GetBarItemControlFadingOptions();
  // Takes the bar, a docking style and the size grip flag as separate arguments, so offsets can be
  // asked for a style the bar is not docked in at the moment. Use ADockingStyle and not the bar's
  // present state.
  virtual TRect GetToolbarContentOffsets(TkxBar* ABar, TkxBarDockingStyle ADockingStyle, bool AHasSizeGrip);
  virtual Integer GetToolbarsOffsetForAutoAlign();
  virtual Integer GetBorderSize();
  virtual Integer GetIconAreaSize(TCustomkxBarControl* ABarControl);
  virtual Integer GetControlCaptionOffset(TkxBarItemControl* ABarItemControl);
  // Measured on the canvas that is passed, so the font in question must be set on it before the
  // call. A size taken with another font throws off the metrics computed from it.
  virtual Integer GetDefaultTextSize(TgxCanvas* ACanvas);
  virtual Integer GetPopupWindowBorderWidth();
  // Large glyphs are placed by this virtual, so a style can move them. GetSmallImageBounds is not
  // virtual, so a style has no override that changes where that method puts small ones.
  virtual TRect GetLargeImageBounds(TkxBarItemControl* AItemControl, const TSize& AImageSize,
                                    const TRect& ADrawRect, TkxBarPaintType APaintType,
                                    const TkxBarItemControlViewStructure& AViewStructure);
  virtual void DrawBackground(TkxBarItemControl* ABarItemControl, HDC DC, const TRect& R, HBRUSH ABrush,
                              bool AOpaque);
  virtual void DrawBackgroundFrameRect(TkxBarItemControl* ABarItemControl, HDC DC, const TRect& R,
                                       HBRUSH ABrush, bool AOpaque);
  virtual void DrawDisabledShadowRect(TkxBarItemControl* ABarItemControl, HDC DC, const TRect& R);
  virtual void DrawItemBackground(TkxBarItemControl* ABarItemControl, TgxCanvas* ACanvas,
                                  const TRect& ASourceRect, HBRUSH ABrush);
  // The short form takes no view structure, view size or grey-scale flag and reports no image
  // bounds; a caller that needs any of these has to use the other overload. A style class that
  // overrides just one of the two hides the other for calls made through that class, unless a
  // using declaration brings it back.
  virtual void DrawGlyph(TkxBarItemControl* ABarItemControl, HDC ADC, const TRect& ADrawRect,
                         const TRect& AFullBounds, TkxBarPaintType APaintType, bool AGlyphEmpty,
                         bool ASelected, bool ADowned, bool ADrawDowned, bool ADroppedDown, bool ACenter,
                         bool AForceUseBkBrush, bool AIsSplit);
  // The full form: the image bounds are stored in the item control and returned in AImageBounds.
  virtual void DrawGlyph(TkxBarItemControl* ABarItemControl, HDC ADC, const TRect& ADrawRect,
                         const TRect& AFullBounds, TRect& AImageBounds, TkxBarPaintType APaintType,
                         const TkxBarItemControlViewStructure& AViewStructure,
                         TkxBarItemControlViewSize AViewSize, bool AGlyphEmpty, bool ASelected, bool ADowned,
                         bool ADrawDowned, bool ADroppedDown, bool ACenter, bool AForceUseBkBrush,
                         bool AGrayScale, bool AIsSplit);
  // The image has two possible sources, a bitmap in AGlyph or an entry of AImages at AImageIndex,
  // and the index has no meaning without the list. R and AGlyphRect are separate, so the
  // background can cover more than the glyph does.
  virtual void DrawGlyphAndBkgnd(TkxBarItemControl* ABarItemControl, HDC ADC, const TRect& R,
                                 const TRect& AGlyphRect, TkxBarPaintType APaintType, TBitmap* AGlyph,
                                 TCustomImageList* AImages, Integer AImageIndex, bool AGlyphEmpty,
                                 bool ASelected, bool ADowned, bool ADrawDowned, bool ADroppedDown,
                                 bool AForceUseBkBrush, bool AGrayScale, bool AIsSplit);
  virtual void DrawItemBackgroundInSubMenu(TkxBarButtonLikeControlDrawParams* ADrawParams, const TRect& R);
  virtual void DrawItemText(TkxBarItemControl* ABarItemControl, HDC ADC, const String& S,
                            const TRect& APaintRect, Integer AAlignment, bool AEnabled, bool ASelected,
                            bool ARotated, bool AClipped, bool AFlatText, UINT AFormat);
  // R is a reference, so what remains inside the lowered edge can be handed back. Draw the content
  // into R as it stands after the call, and keep a copy if the outer rectangle is needed again.
  // FrameAndFillRect takes its rectangle in the same way.
  virtual void DrawLowered(HDC DC, TRect& R);
  virtual void FrameAndFillRect(TkxBarItemControl* ABarItemControl, HDC DC, TRect& R, bool Enabled,
                                bool Selected, bool Pressed);
  virtual TRect GetCaptionOffsets();
  // The flags come in the same order as in DrawGlyphAndBkgnd, without AIsSplit. The brush depends
  // on each of them, so pass the values the glyph itself is drawn with, or background and glyph
  // will show different states.
  virtual HBRUSH GlyphBkgndBrush(TkxBarItemControl* ABarItemControl, TkxBarPaintType APaintType,
                                 bool AGlyphEmpty, bool ASelected, bool ADowned, bool ADrawDowned,
                                 bool ADroppedDown, bool AForceUseBkBrush, bool AGrayScale);
  virtual Integer GlyphDownShift(TkxBarItemControl* ABarItemControl);
  virtual Integer GlyphDrawDownedShift(TkxBarItemControl* ABarItemControl, bool ADown);
  virtual bool IsFlatGlyphImage();
  virtual bool IsFlatItemText();
  virtual bool IsFlatItemTextForMenu();
  virtual bool IsCustomSelectedTextColorExists(TkxBarItemControl* ABarItemControl);
  // The flag order differs from GlyphBkgndBrush: here ADown and ADrawDowned come first, then
  // ASelected, and AGlyphEmpty last. Do not copy an argument list from one to the other.
  virtual bool IsGlyphImageBackgroundOpaque(TkxBarItemControl* ABarItemControl, bool ADown, bool ADrawDowned,
                                            bool ASelected, bool AGlyphEmpty);
  virtual bool IsGlyphImageHasShadow();
  virtual bool IsGlyphImageTransparent(TkxBarItemControl* ABarItemControl);
  virtual bool IsItemTextSelectedInverted();
  virtual Integer LoweredBorderSize(TkxBarItemControl* ABarItemControl);
  virtual Integer TextAreaOffset(TkxBarItemControl* ABarItemControl);
  virtual Integer BeforeFingersSize();
  virtual Integer BorderSizeX();
  virtual Integer BorderSizeY();
  // BarFingersSize falls back to this for a bar whose control cannot be moved and takes
  // FingersSize for one that can. A style that changes one should check the other, as the choice
  // between them shifts where the items start.
  virtual Integer EmptyFingersSize();
  virtual Integer FingersSize(TCustomkxBarControl* ABarControl);
  virtual Integer GripperSize(TCustomkxBarControl* ABarControl);
  virtual Integer RealButtonArrowWidth(TkxBarManager* ABarManager);
  virtual Integer RealLargeButtonArrowWidth(TkxBarManager* ABarManager);
  virtual Integer SubMenuBeginGroupIndent();
  // Three rectangles take part: where to paint in the DC, which piece of the background that is,
  // and the extent of the whole. With a whole of 0 to 200 and a source of 50 to 100, a gradient
  // would show its second quarter. Stretching it over ADestR instead would make neighbouring
  // pieces fail to meet.
  virtual void DockControlFillBackground(TkxDockControl* ADockControl, HDC DC, const TRect& ADestR,
                                         const TRect& ASourceR, const TRect& AWholeR, HBRUSH ABrush,
                                         TColor AColor);
  virtual bool IsNativeBackground();
  virtual bool BarChildrenHaveShadows(TCustomkxBarControl* ABarControl);
  virtual bool BarHasShadow(TCustomkxBarControl* ABarControl);
  virtual bool BarLinkedOwnerHasShadow(TCustomkxBarControl* ABarControl);
  virtual HBRUSH BarControlOwnerBrush(TkxBarManager* ABarManager);
  virtual Integer BarDockedGetRowIndent();
  // Unlike DockControlFillBackground there is no whole rectangle here, so a background that runs
  // across several bars has to take its full extent from the control.
  virtual void BarDrawDockedBackground(TCustomkxBarControl* ABarControl, HDC DC, const TRect& ADestR,
                                       const TRect& ASourceR, HBRUSH ABrush, TColor AColor);
  virtual void BarDrawFloatingBackground(TCustomkxBarControl* ABarControl, HDC DC, const TRect& ADestR,
                                         const TRect& ASourceR, HBRUSH ABrush, TColor AColor);
  virtual void BarDrawOwnerLink(TCustomkxBarControl* ABarControl, HDC DC);
  virtual HBRUSH BarToolbarBrush(TCustomkxBarControl* ABarControl);
  virtual HBRUSH BarToolbarBrushEx(TCustomkxBarControl* ABarControl);
  // The plain style uses the shared brush of kxBarPatternBrush for this background, so a caller
  // must not delete the handle it gets.
  virtual HBRUSH BarToolbarDownedBrush(TCustomkxBarControl* ABarControl);
  virtual HBRUSH BarToolbarDownedSelBrush(TCustomkxBarControl* ABarControl);
  virtual HBRUSH BarToolbarSelBrush(TCustomkxBarControl* ABarControl);
  virtual Integer ComboBoxArrowWidth(TCustomkxBarControl* ABarControl, Integer cX);
  virtual Integer EditTextSize(TCustomkxBarControl* ABarControl, Integer cY);
  // Top and bottom are separate outputs and need not be equal. An override has to assign both.
  virtual void GetEditTextVerticalOffsets(Integer& ATop, Integer& ABottom);
  // Hides the Windows function of the same name inside this class and its descendants, so their
  // code must write ::SetWindowRgn to reach the system call. That call reads a region relative to
  // the window's upper left corner, not the screen, and owns the region once it succeeds, so it
  // must not be deleted afterwards.
  virtual void SetWindowRgn(HWND AHandle, const TRect& AWindowRect, bool ARedraw);
  virtual bool BarAllowHotTrack();
  virtual bool BarAllowQuickCustomizing();
  virtual Integer BarBeginGroupSideSize();
  virtual Integer BarBeginGroupSize();
  virtual void BarBorderPaintSizes(TCustomkxBarControl* ABarControl, TRect& R);
  virtual Integer BarBorderSize();
  // Its name differs by one letter from BarBorderSize, which returns a single number. This one
  // fills R with a thickness for each side, for a docking style given by the caller;
  // BarBorderPaintSizes fills an R too but works from the control.
  virtual void BarBorderSizes(TkxBar* ABar, TkxBarDockingStyle AStyle, TRect& R);
  virtual Integer BarCaptionAreaSize();
  virtual void BarCaptionFillBackground(TkxBarControl* ABarControl, HDC DC, HBRUSH ABrush, const TRect& R);
  virtual Integer BarCaptionSize();
  virtual bool BarCaptionTransparent();
  virtual TSize BarCloseButtonSize();
  virtual void BarDrawBackground(TCustomkxBarControl* ABarControl, HDC ADC, const TRect& ADestRect,
                                 const TRect& ASourceRect, HBRUSH ABrush, TColor AColor);
  // AHorz has to come from the caller, as the rectangle alone does not settle the direction: a
  // short separator can be nearly square.
  virtual void BarDrawBeginGroup(TCustomkxBarControl* ABarControl, HDC DC, const TRect& ABeginGroupRect,
                                 HBRUSH AToolbarBrush, bool AHorz);
  virtual void BarDrawCaptionElement(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                                     TkxBarMarkState AState);
  virtual void BarDrawCloseButton(TkxBarControl* ABarControl, HDC DC, const TRect& R);
  virtual void BarDrawDockedBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                                      HBRUSH AToolbarBrush);
  virtual void BarDrawFloatingBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R, const TRect& CR,
                                        HBRUSH AToolbarBrush);
  virtual void BarDrawFloatingBarCaption(TkxBarControl* ABarControl, HDC DC, const TRect& R, const TRect& CR,
                                         HBRUSH AToolbarBrush);
  // Draws one mark from its own rectangle on a DC. BarDrawMarks starts from the item rectangle on
  // a canvas and also receives the toolbar brush.
  virtual void BarDrawMark(TkxBarControl* ABarControl, HDC DC, const TRect& MarkR);
  virtual void BarDrawMarks(TkxBarControl* ABarControl, TgxCanvas* ACanvas, const TRect& AItemRect,
                            HBRUSH AToolbarBrush);
  // AState is a plain Integer here, not a TkxBarMarkState as in BarDrawCaptionElement, so the
  // compiler will not catch a value from the wrong set.
  virtual void BarDrawMDIButton(TkxBarControl* ABarControl, TkxBarMDIButton AButton, Integer AState, HDC DC,
                                const TRect& R);
  virtual void BarDrawStatusBarGrip(TkxBarControl* ABarControl, HDC DC, const TRect& R, HBRUSH AToolbarBrush);
  virtual void BarDrawStatusBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                                      HBRUSH AToolbarBrush);
  virtual Integer BarHorSize();
  // This, BarMarkItemRect and BarMarkRectInvalidate have to agree with what the mark methods draw.
  // A style that paints outside the invalidated area leaves old pixels behind, because Windows
  // clips the repaint to the invalid region.
  virtual TRect BarMarkRect(TkxBarControl* ABarControl);
  virtual TRect BarMarkItemRect(TkxBarControl* ABarControl);
  virtual void BarMarkRectInvalidate(TkxBarControl* ABarControl);
  virtual Integer BarTopSize();
  virtual Integer BarBottomSize();
  virtual bool BarUseSystemClose();
  virtual bool BarUseSystemNCBorder();
  virtual Integer MarkSizeX(TCustomkxBarControl* ABarControl);
  virtual void StatusBarFillBackground(TCustomkxBarControl* ABarControl, HDC DC, const TRect& ADestR,
                                       const TRect& ASourceR, const TRect& AWholeR, HBRUSH ABrush,
                                       TColor AColor);
  virtual TRect StatusBarBorderOffsets();
  virtual Integer StatusBarTopBorderSize();
  virtual TSize StatusBarGripSize(TkxBarManager* ABarManager);
  virtual HBRUSH BarToolbarBrushEx2(TCustomkxBarControl* ABarControl);
  // Both rectangles may be changed by the call, whereas DrawQuickCustItemFrameSelected takes its
  // two as constants. Read them again afterwards before using them for the item itself.
  virtual void DrawQuickCustItemFrame(TkxBarItemControl* ABarItemControl, HDC DC, TRect& R, TRect& ARect,
                                      bool Selected);
  virtual void DrawQuickCustItemFrameSelected(TkxBarItemControl* ABarItemControl, HDC DC, const TRect& WholeR,
                                              const TRect& R, bool Selected);
  virtual bool IsQuickControlPopupOnRight();
  virtual Integer GetTailAreaSize(TkxBarItemControlDrawParams* ADrawParams);
  virtual TRect ItemControlGetIndents(TkxBarItemControlDrawParams* ADrawParams,
                                      TkxBarItemControlPart ADrawAreaType);
  virtual HBRUSH ButtonControlArrowBrush(TkxBarItemControlDrawParams* ADrawParams);
  virtual bool IsButtonControlArrowBackgroundOpaque(TkxBarItemControlDrawParams* ADrawParams);
  virtual bool IsButtonControlArrowDrawSelected(TkxBarItemControlDrawParams* ADrawParams);
  virtual bool IsButtonControlArrowFlat();
  virtual bool IsDropDownRepaintNeeded();
  virtual Integer GetButtonBorderHeight();
  virtual Integer GetButtonBorderWidth();
  // Height, width and GetButtonSize are computed from the same two inputs through separate
  // virtuals. A style that overrides one must keep them consistent, so that the size's cx equals
  // the width and its cy the height for the same icon and text sizes.
  virtual Integer GetButtonHeight(Integer AIconSize, Integer ATextSize);
  virtual Integer GetButtonWidth(Integer AIconSize, Integer ATextSize);
  virtual TSize GetButtonSize(Integer AIconSize, Integer ATextSize);
  virtual Integer GetLargeButtonBorderHeight();
  virtual Integer GetLargeButtonBorderWidth();
  virtual TSize GetDefaultArrowSignSize();
  // Receives the default and corrects it in place. Call it once on a fresh value, as an override
  // may add to what it finds.
  virtual void CorrectButtonControlDefaultHeight(Integer& DefaultHeight);
  virtual void CorrectButtonControlDefaultWidth(Integer& DefaultWidth);
  virtual void OffsetCaptionBounds(bool ADowned, bool ADrawDowned, TRect& R);
  virtual void OffsetEllipsisBounds(bool APressed, TRect& R);
  virtual void DrawBackButtonControl(TkxBarButtonLikeControlDrawParams* ADrawParams, const TRect& ARect);
  virtual void DrawBackButtonControlArrow(TkxBarButtonLikeControlDrawParams* ADrawParams, const TRect& ARect);
  virtual void DrawBackButtonControlBackground(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                               const TRect& ARect);
  virtual void DrawButtonLikeControl(TkxBarButtonLikeControlDrawParams* ADrawParams, const TRect& ARect);
  // AImageBounds is input, so the glyph has to be placed before the caption. The full form of
  // DrawGlyph is where those bounds are handed back.
  virtual void DrawButtonLikeControlCaption(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                            const TRect& ARect, const TRect& AImageBounds);
  virtual void DrawButtonControlArrow(TkxBarButtonLikeControlDrawParams* ADrawParams, const TRect& ARect);
  // R1 is a reference: the arrow background may change it, so an arrow drawn on top has to use the
  // value after the call.
  virtual void DrawButtonControlArrowBackground(TkxBarButtonLikeControlDrawParams* ADrawParams, TRect& R1,
                                                HBRUSH ABrush);
  virtual void DrawSplitControlArrow(TkxBarButtonLikeControlDrawParams* ADrawParams, const TRect& ARect);
  virtual void DrawAssociateControlArrow(TkxBarButtonLikeControlDrawParams* ADrawParams, const TRect& ARect);
  virtual TColor ComboControlArrowColor(TkxBarEditLikeControlDrawParams* ADrawParams);
  virtual HBRUSH ComboControlButtonBrush(TkxBarEditLikeControlDrawParams* ADrawParams);
  virtual Integer ComboControlArrowOffset();
  virtual TRect ComboControlButtonOffsets(TkxBarPaintType APaintType);
  virtual void ComboControlDrawArrowButton(TkxBarEditLikeControlDrawParams* ADrawParams, const TRect& ARect,
                                           bool AInClientArea);
  virtual void ComboControlDrawSimpleButton(TkxBarEditLikeControlDrawParams* ADrawParams, TRect& ARect,
                                            HBRUSH ABrush);
  virtual Integer DropDownListBoxBorderSize();
  // The border drawn here must be as thick as DropDownListBoxBorderSize reports. A thicker one
  // would run into the list, a thinner one would leave an unpainted strip.
  virtual void DropDownListBoxDrawBorder(HDC DC, TColor AColor, const TRect& ARect);
  virtual bool SubMenuControlHasBand();
  virtual bool SubMenuControlIsOffsetRecentGroupNeeded();
  virtual Integer SubMenuControlArrowsOffset();
  virtual Integer SubMenuControlArrowWidth(Integer ATextSize);
  virtual Integer SubMenuControlBeginGroupSize();
  virtual Integer SubMenuControlBorderSize();
  virtual Integer SubMenuControlNCBorderSize();
  virtual Integer SubMenuControlClientBorderSize();
  // The two outputs both follow from the text size, which SubMenuControlTextSize measures on a
  // canvas. The mark size is in turn the input of SubMenuControlMarkArrowSize, so the order is
  // text size, then these constants, then the arrow in the mark.
  virtual void SubMenuControlCalcDrawingConsts(TgxCanvas* ACanvas, Integer ATextSize,
                                               Integer& AMenuArrowWidth, Integer& AMarkSize);
  virtual TRect SubMenuControlContentRectOffset(TkxBarSubMenuControl* ABarSubMenuControl);
  virtual Integer SubMenuControlDetachCaptionAreaSize(TkxBarSubMenuControl* ABarSubMenuControl);
  virtual Integer SubMenuControlGetBandSize(TkxBarSubMenuControl* ABarSubMenuControl);
  virtual Integer SubMenuControlGetControlContentIndent(TkxBarSubMenuControl* ABarSubMenuControl);
  virtual Integer SubMenuControlInternalBorderSize();
  virtual Integer SubMenuControlInternalBorderOffset();
  virtual Integer SubMenuControlMarkArrowSize(Integer AMarkSize);
  virtual Integer SubMenuControlNormalItemHeight();
  // Works from its two arguments with no control or draw parameters, so the caller must bring an
  // icon area size that belongs to the menu in question.
  virtual TRect SubMenuControlGetItemIconRect(const TRect& AItemRect, Integer AIconAreaSize);
  virtual TRect SubMenuControlGetItemTextRect(TkxBarItemControlDrawParams* ADrawParams,
                                              const TRect& AItemRect);
  virtual Integer SubMenuControlGetItemTextIndent(TkxBarItemControlDrawParams* ADrawParams);
  // Yields the strip that SubMenuControlDrawBeginGroup expects as ABeginGroupRect. The two should
  // be changed together, or the separator is drawn beside the space kept for it.
  virtual TRect SubMenuControlBeginGroupRect(TkxBarSubMenuControl* ABarSubMenuControl,
                                             TkxBarItemControl* AControl, const TRect& AItemRect);
  virtual void SubMenuControlOffsetDetachCaptionRect(TkxBarSubMenuControl* ABarSubMenuControl, TRect& R);
  virtual void SubMenuControlDrawScrollButton(TkxBarSubMenuControl* ABarSubMenuControl, TgxCanvas* ACanvas,
                                              TgxArrowDirection AArrowDirection);
  virtual void SubMenuControlDrawBackground(TkxBarSubMenuControl* ABarSubMenuControl, TgxCanvas* ACanvas,
                                            const TRect& ARect, HBRUSH ABrush, TColor AColor);
  virtual void SubMenuControlDrawBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC, const TRect& R);
  virtual void SubMenuControlDrawClientBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                              const TRect& R, HBRUSH ABrush);
  virtual void SubMenuControlDrawDetachCaption(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                               const TRect& R);
  virtual void SubMenuControlDrawBeginGroup(TkxBarSubMenuControl* ABarSubMenuControl,
                                            TkxBarItemControl* AControl, TgxCanvas* ACanvas,
                                            const TRect& ABeginGroupRect);
  virtual void SubMenuControlDrawItemFrame(TkxBarSubMenuControl* ABarSubMenuControl,
                                           TkxBarItemControl* AControl, HDC DC, const TRect& AItemRect,
                                           Integer AIndex);
  virtual void SubMenuControlDrawSeparator(TgxCanvas* ACanvas, const TRect& ARect);
  // The brush handle itself is a reference, so an override can put another brush in its place. A
  // caller that owns the brush it passed must keep its own copy of the handle to delete it later.
  virtual void SubMenuControlPrepareBkBrush(TkxBarSubMenuControl* ABarSubMenuControl, HBRUSH& ABkBrush);
  virtual Integer SubMenuControlTextSize(TgxCanvas* ACanvas);
  virtual HBRUSH SubMenuControlToolbarItemsBrush(TkxBarSubMenuControl* ABarSubMenuControl);
  virtual TRect ApplicationMenuContentButtonOffsets();
  virtual void ApplicationMenuDrawBackground(TkxBarSubMenuControl* ABarSubMenuControl, TgxCanvas* ACanvas,
                                             const TRect& R, const TRect& AItemsArea);
  virtual void ApplicationMenuDrawButton(TkxBarApplicationMenuButtonControlDrawParams* ADrawParams,
                                         const TRect& R);
  virtual TColor ApplicationMenuButtonTextColor(bool AEnabled, bool ASelected);
  virtual TRect ApplicationMenuGetFrameSizes();
  virtual TColor ExtraMenuButtonTextColor();
  virtual void ExtraMenuControlDrawBackground(TCustomkxBarControl* ABarControl, TgxCanvas* ACanvas,
                                              const TRect& R, HBRUSH ABrush, TColor AColor);
  virtual void ExtraMenuControlDrawBeginGroup(TCustomkxBarControl* ABarControl, TgxCanvas* ACanvas,
                                              const TRect& R, HBRUSH ABrush, bool AHorz);
  virtual void ExtraMenuDrawButton(TkxBarExtraMenuButtonControlDrawParams* ADrawParams, const TRect& R);
  virtual TColor ExtraMenuHeaderTextColor();
  virtual Integer ExtraMenuPinButtonSize();
  virtual Integer ExtraMenuSeparatorSize();
  virtual void EditDrawInterior(TkxBarEditControl* ABarEditControl, TkxCustomBarEdit* ABarEdit,
                                TgxCanvas* ACanvas, const TRect& R, TkxBarItemLink* ItemLink);
  // Returns nothing: the result is written into the ALookAndFeel object, which the caller has to
  // create beforehand.
  virtual void EditGetRealLookAndFeel(TkxBarManager* ABarManager, TgxLookAndFeel* ALookAndFeel);
  virtual TColor EditGetEnabledBkColor(TkxBarItemControl* ABarItemControl);
  virtual TColor EditGetDisabledBkColor(TkxBarItemControl* ABarItemControl);
  virtual TColor EditGetBkColor(TkxBarItemControlDrawParams* ADrawParams);
  virtual TColor EditGetEnabledTextColor();
  virtual TColor EditGetDisabledTextColor();
  virtual TColor EditGetTextColor(TkxBarItemControl* ABarItemControl);
  // Delivers both colours in one call, while EditGetTextColor and EditGetBkColor give them singly.
  // A style that changes a single getter should make sure this pair still matches. Note that
  // EditGetBkColor starts from draw parameters and the other two from the item control.
  virtual void EditGetColors(TkxBarItemControl* ABarItemControl, TColor& ATextColor, TColor& ABkColor);
  virtual bool EditButtonAllowOffsetContent();
  virtual bool EditButtonAllowCompositeFrame();
  virtual bool EditButtonAllowHotTrack(TkxBarItemControlDrawParams* ADrawParams);
  virtual bool EditButtonIsCustomBorder();
  virtual bool EditButtonIsCustomBackground();
  virtual void EditButtonCorrectDefaultWidth(Integer& ADefaultWidth);
  virtual void EditButtonDrawBackground(TkxBarItemControlDrawParams* ADrawParams, TgxButtonState AState,
                                        const TRect& R);
  // AContentRect is the output: what the border leaves for the button's content. The content can
  // be placed only after this has run.
  virtual void EditButtonDrawBorder(TkxBarItemControlDrawParams* ADrawParams, TgxButtonState AState,
                                    const TRect& R, TRect& AContentRect);
  // The same routine serves the list rows and the edit's interior, told apart by
  // AInteriorIsDrawing. AIndex belongs to the combo's items, so check its range before reading an
  // item: an interior can be shown with nothing selected.
  virtual void CustomComboDrawItem(TkxBarCustomCombo* ABarCustomCombo, TgxCanvas* ACanvas, Integer AIndex,
                                   const TRect& ARect, const TOwnerDrawState& AState,
                                   bool AInteriorIsDrawing);
  virtual void DrawEditLikeControl(TkxBarEditLikeControlDrawParams* ADrawParams, const TRect& ARect);
  virtual TRect EditControlBorderOffsets(TkxBarPaintType APaintType);
  virtual void EditControlDrawBackground(TkxBarEditLikeControlDrawParams* ADrawParams);
  // ARect is handed on by reference, so the border can take its share and leave the inner area for
  // the parts drawn next. Drawing it after them would give them the outer rectangle and paint over
  // their edges.
  virtual void EditControlDrawBorder(TkxBarEditLikeControlDrawParams* ADrawParams, TRect& ARect);
  virtual void EditControlDrawCaption(TkxBarEditLikeControlDrawParams* ADrawParams);
  virtual void EditControlDrawSelectionFrame(TkxBarEditLikeControlDrawParams* ADrawParams,
                                             const TRect& ARect);
  virtual void EditControlDrawGlyph(TkxBarEditLikeControlDrawParams* ADrawParams);
  virtual bool EditControlCaptionBackgroundIsOpaque(TkxBarEditLikeControlDrawParams* ADrawParams);
  virtual bool EditControlCaptionRightIndentIsOpaque(TkxBarEditLikeControlDrawParams* ADrawParams);
  virtual void EditControlDrawTextField(TkxBarEditControl* ABarEditControl, TgxCanvas* ACanvas,
                                        const TRect& ARect);
  virtual bool EditControlShowIconDefault(TkxBarEditLikeControlDrawParams* ADrawParams);
  virtual TRect EditControlIndents(TkxBarEditLikeControlDrawParams* ADrawParams,
                                   TkxBarItemControlPart ADrawAreaType);
  virtual Integer EditControlCaptionSubMenuIndent(TkxBarEditLikeControlDrawParams* ADrawParams);
  virtual Integer EditControlCaptionSimpleIndent(TkxBarEditLikeControlDrawParams* ADrawParams);
  virtual Integer EditControlCaptionComplexIndent(TkxBarEditLikeControlDrawParams* ADrawParams);
  virtual TRect EditControlSubMenuGlyphIndents(TkxBarEditLikeControlDrawParams* ADrawParams);
  virtual HBRUSH EditControlGetRightCaptionIndentBrush(TkxBarEditControl* ABarEditControl);
  virtual bool EditControlGlyphIsDrawSelected(TkxBarEditControl* ABarEditControl);
  virtual void EditControlUpdateWndText(TkxBarEditControl* ABarEditControl, HWND AHandle, bool ANotEqual);
  virtual bool HasEditControlExternalFrame(TkxBarPaintType APaintType, bool ASelected);
  virtual bool ColorComboHasCompleteFrame();
  // Ask this before using the custom button's bounds, width or indents: those methods return plain
  // values and have no way to say that no button is shown.
  virtual bool IsCustomColorButtonVisible(TkxBarColorComboControlDrawParams* ADrawParams);
  virtual void ColorComboCorrectFrameRect(TkxBarColorComboControlDrawParams* ADrawParams, TRect& ARect);
  virtual Integer GetDotSpaceAfter(Integer ADotWidth);
  virtual TRect GetCustomColorButtonBounds(TkxBarColorComboControlDrawParams* ADrawParams,
                                           const TRect& ARect);
  virtual Integer GetCustomColorButtonWidth(TkxBarPaintType APaintType, const TRect& ARect);
  virtual TRect GetCustomColorButtonIndents(TkxBarPaintType APaintType);
  virtual void ColorComboDrawCustomButton(TkxBarColorComboControlDrawParams* ADrawParams, const TRect& ARect);
  virtual void ColorComboDrawCustomButtonAdjacentZone(TkxBarColorComboControlDrawParams* ADrawParams,
                                                      const TRect& ARect);
  // The client, grip and close button rectangles and the corner are references, and SysPanelDraw
  // needs the last three, so this runs first. Mind the order: the grip comes before the close
  // button here, but SysPanelDraw takes the close button first. Combo is a bare TObject, so an
  // override must check its type before casting.
  virtual void SysPanelCalcSize(TRect& AClientRect, TRect& AGripRect, TRect& ACloseButtonRect,
                                TkxCorner& Corner, TObject* Combo, bool AllowResizing);
  virtual void SysPanelDraw(HWND AHandle, bool AllowResizing, bool MouseAboveCloseButton,
                            bool CloseButtonIsTracking, const TRect& CloseButtonRect, const TRect& GripRect,
                            TkxCorner Corner);
  virtual Integer SysPanelSize();
  virtual bool IsDateNavigatorFlat();
  virtual void DateNavigatorDrawButton(TkxBarItem* ABarItem, HDC DC, const TRect& R, const String& ACaption,
                                       bool APressed);
  virtual TColor DateNavigatorHeaderColor();
  virtual TPoint GetSpinEditArrowPos(TkxBarSpinEditDrawParams* ADrawParams, const TRect& ARect,
                                     Integer AButtonIndex);
  virtual void SpinEditCorrectFrameRect(TkxBarSpinEditDrawParams* ADrawParams, TRect& ARect);
  virtual TSize GetSpinEditArrowSize(Integer AHeight);
  // Chooses the button by TkxBarSpinEditButton, while the state, arrow and drawing methods go by
  // an Integer index. The value sbNone names no button, so a caller should not expect a usable
  // rectangle for it.
  virtual TRect GetSpinEditButtonBounds(TkxBarSpinEditDrawParams* ADrawParams, const TRect& ARect,
                                        TkxBarSpinEditButton AButton);
  virtual TRect GetSpinEditButtonIndents(TkxBarPaintType APaintType);
  virtual Integer GetSpinEditButtonWidth(TkxBarPaintType APaintType, const TRect& ARect);
  virtual TgxButtonState GetSpinEditButtonState(TkxBarSpinEditDrawParams* ADrawParams, Integer AButtonIndex);
  // For one button the same index has to go through the state, the arrow position and the drawing;
  // mixing them shows one button pressed while the other is held.
  virtual void SpinEditControlDrawButton(TkxBarSpinEditDrawParams* ADrawParams, const TRect& ARect,
                                         Integer AButtonIndex);
  virtual void SpinEditControlDrawButtonsAdjacentZone(TkxBarSpinEditDrawParams* ADrawParams,
                                                      const TRect& ARect);
  virtual TColor ProgressControlBarBrushColor();
  virtual bool CanUpdateBarPartly();
  virtual Integer ProgressControlBarHeight(TkxBarItemControl* ABarItemControl);
  virtual Integer ProgressControlIndent(TkxBarProgressControlDrawParams* ADrawParams);
  virtual void ProgressControlDrawBar(TkxBarProgressControlDrawParams* ADrawParams, const TRect& BarR,
                                      TColor ABarBrushColor);
  // BarR is a reference, so the background may reduce it to the area left for the bar. It
  // therefore comes before ProgressControlDrawBar, which takes the rectangle as fixed input.
  virtual void ProgressControlDrawBackground(TkxBarProgressControlDrawParams* ADrawParams, TRect& BarR);
  // Takes a finished brush where ProgressControlDrawBar takes a colour, so somewhere between the
  // two a brush has to be made from the colour and, as with any GDI brush so created, deleted
  // after the last chunk.
  virtual void ProgressControlDrawChunks(TkxBarProgressControlDrawParams* ADrawParams, const TRect& BarR,
                                         HBRUSH ABarBrush);
  virtual void ProgressControlFillContent(TkxBarProgressControlDrawParams* ADrawParams, const TRect& R,
                                          HBRUSH ABarBrush);
  virtual void ProgressControlFillDiscreteContent(TkxBarProgressControlDrawParams* ADrawParams,
                                                  const TRect& R, HBRUSH ABarBrush);
  virtual Integer ContainerControlSubMenuOffset();
  virtual HBRUSH InPlaceSubItemControlBrush();
  virtual Integer InPlaceSubItemGetArrowWidth(TkxBarInPlaceSubItemControlDrawParams* ADrawParams);
  virtual Integer InPlaceSubItemGetTextIndent();
  virtual bool InPlaceSubItemControlIsFlatItemText(TkxBarInPlaceSubItemControlDrawParams* ADrawParams);
  virtual bool InPlaceSubItemControlIsArrowSelected(TkxBarInPlaceSubItemControlDrawParams* ADrawParams);
  // The direction is supplied by the caller, while IsArrowSelected and IsFlatItemText answer from
  // the draw parameters.
  virtual void InPlaceSubItemControlDrawArrow(TkxBarInPlaceSubItemControlDrawParams* ADrawParams,
                                              TgxArrowDirection ADirection, const TRect& ARect);
  virtual void InPlaceSubItemControlDrawBackground(TkxBarInPlaceSubItemControlDrawParams* ADrawParams,
                                                   const TRect& ARect);
  virtual void InPlaceSubItemControlDrawInMenu(TkxBarInPlaceSubItemControlDrawParams* ADrawParams,
                                               const TRect& ARect);
  virtual void DrawStaticBackground(TkxBarStaticLikeControlDrawParams* ADrawParams, const TRect& ARect);
  virtual void DrawStaticBorder(TkxBarStaticLikeControlDrawParams* ADrawParams, TRect& ARect);
  virtual void DrawStaticGlyphAndCaption(TkxBarStaticLikeControlDrawParams* ADrawParams, const TRect& ARect);
  // ARect may change during the call, just as in DrawStaticBorder, while the indents are constant.
  // DrawStaticGlyphAndCaption takes a constant rectangle, so it should get what the border has
  // left.
  virtual void DrawStaticLikeControl(TkxBarStaticLikeControlDrawParams* ADrawParams, TRect& ARect,
                                     const TRect& AIndentsRect);
  virtual bool StaticBackgroundIsOpaque(TkxBarStaticLikeControlDrawParams* ADrawParams);
  virtual TRect StaticControlGetBorderOffsets(TCustomkxBarControl* AParent,
                                              TkxBarStaticBorderStyle ABorderStyle);
  virtual TRect SeparatorControlGetIndents(TkxBarItemControlDrawParams* ADrawParams,
                                           TkxBarItemControlPart ADrawAreaType);
  // Same parameter list as GetDefaultTextColors, so the two can stand in for each other where text
  // colours are fetched; both colours must be assigned here as well.
  virtual void SeparatorControlGetTextColors(TkxBarItemControl* ABarItemControl, bool AEnabled,
                                             bool ASelected, bool AFlat, TColor& AColor1, TColor& AColor2);
  virtual Integer SeparatorControlSeparatorSize();
  virtual Integer SubMenuGetSeparatorSize();
  virtual void DrawSeparatorGlyphAndCaption(TkxBarStaticLikeControlDrawParams* ADrawParams,
                                            const TRect& ARect);
  virtual void DrawSeparatorControl(TkxBarSeparatorControlDrawParams* ADrawParams, const TRect& ARect);
  virtual void DrawSeparatorControlLine(TgxCanvas* ACanvas, const TRect& R);
  virtual void DropDownGalleryDrawBackground(HDC DC, const TRect& R);
  virtual void DropDownGalleryDrawBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC, const TRect& R);
  virtual void DropDownGalleryDrawBottomSizeGrip(HDC DC, const TRect& R);
  virtual void DropDownGalleryDrawBottomSizingBand(HDC DC, const TRect& R);
  virtual void DropDownGalleryDrawBottomVerticalSizeGrip(HDC DC, const TRect& R);
  virtual void DropDownGalleryDrawFilterband(HDC DC, const TRect& R);
  virtual void DropDownGalleryDrawGroupHeaderBackground(TgxCanvas* ACanvas, const TRect& R);
  // AState is an Integer here, while DropDownGalleryDrawScrollBarPart uses TgxButtonState. The
  // compiler would accept either in this place, so make sure the number comes from the gallery's
  // own set of states.
  virtual void DropDownGalleryDrawItem(TgxCanvas* ACanvas, const TRect& R, Integer AState);
  virtual void DropDownGalleryDrawScrollBarBackground(TgxCanvas* ACanvas, const TRect& R);
  // One method draws each kind of scroll bar part, chosen by APart. An override that handles just
  // some of them should pass the others to the inherited version.
  virtual void DropDownGalleryDrawScrollBarPart(TgxCanvas* ACanvas, const TRect& R, TgxScrollBarPart APart,
                                                TgxButtonState AState);
  virtual void DropDownGalleryDrawTopSizeGrip(HDC DC, const TRect& R);
  virtual void DropDownGalleryDrawTopSizingBand(HDC DC, const TRect& R);
  virtual void DropDownGalleryDrawTopVerticalSizeGrip(HDC DC, const TRect& R);
  virtual Integer DropDownGalleryGetClientBorderSize();
  virtual TRect DropDownGalleryGetContentOffsets();
  virtual TColor DropDownGalleryGetGroupHeaderTextColor();
  virtual String DropDownGalleryGetName();
  virtual Integer DropDownGalleryGetNCBorderSize();
  virtual TColor DropDownGalleryGetPartColor(Integer APart, Integer AState);
  virtual Integer DropDownGalleryGetScrollBarWidth(Integer AWidth, const TRect& AMargins);
  // Takes both the glyph height and the font because the band may have to hold a grip and text.
  // The font must be the one the band is drawn with, or the text may not fit.
  virtual Integer DropDownGalleryGetSizingBandHeight(Integer AGlyphHeight, TFont* AFont);
  virtual void DropDownGalleryItemGetTextColors(TkxBarItemControl* ABarItemControl, bool AEnabled,
                                                bool ASelected, bool AFlat, TColor& AColor1, TColor& AColor2);
  virtual TColor ScreenTipGetDescriptionTextColor();
  virtual TColor ScreenTipGetTitleTextColor();
  // The line drawn by ScreenTipDrawFooterLine has to fit into this size, as the space for it is
  // fixed before the tip is painted.
  virtual Integer ScreenTipGetFooterLineSize();
  virtual void ScreenTipDrawBackground(TgxCanvas* ACanvas, const TRect& R);
  virtual void ScreenTipDrawFooterLine(TgxCanvas* ACanvas, const TRect& R);

  // FingersSize of the bar's control when that control can be moved, else EmptyFingersSize.
  Integer BarFingersSize(TkxBar* ABar);
  // The image rectangle of a small glyph in ADrawRect.
  TRect GetSmallImageBounds(TkxBarItemControl* AItemControl, const TSize& AImageSize, const TRect& ADrawRect,
                            TkxBarPaintType APaintType, const TkxBarItemControlViewStructure& AViewStructure,
                            bool ACenter, bool AGlyphEmpty, bool AStretchGlyph, bool ADowned,
                            bool ADrawDowned);
  // Menu items: the caption (with its description) and shortcut, lines of text, glyph and text together.
  void DrawItemTextInSubMenu(TkxBarButtonLikeControlDrawParams* ADrawParams, TRect R);
  // Not virtual, like the other helpers at the end of the class: a style changes its outcome
  // through the virtual methods it uses. AMaxLineCount limits the lines, so text that needs more
  // will not be shown in full.
  void DrawItemMultilineText(TkxBarItemControlDrawParams* ADrawParams, const String& AText,
                             const TRect& ATextRect, Integer AAlignment, Integer AMaxLineCount);
  // R is constant here but passed by value in DrawItemTextInSubMenu, so neither call changes the
  // caller's rectangle.
  void DrawGlyphAndTextInSubMenu(TkxBarButtonLikeControlDrawParams* ADrawParams, const TRect& R);
  // The three points of a scroll arrow, set on whole pixels.
  void CalculateArrowPoints(const TRect& R, Integer ASize, TgxArrowDirection ADirection,
                            TPoint (&APoints)[3]);
};

// The unit's 50 % pattern brush (the downed background of the plain style), made on first use; the bar
// unit frees it when it finalizes.
HBRUSH kxBarPatternBrush();
// Must come after the last painting: a handle fetched earlier from kxBarPatternBrush is invalid
// once the brush is deleted, even if a caller still holds it. For the same reason nobody else may
// delete that handle, since it is shared.
void kxBarFreePatternBrush();
