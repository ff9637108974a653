// The colour picker: a self-sizing control that edits one colour with alpha through a gamut square,
// a hue or lightness slider, an alpha slider, a preview swatch and numeric editors (A, H, S, L, R, G,
// B and a hexadecimal code). Every part edits the one colour record and redraws when another part
// changes it.
//
// The parts are cells: a cell knows its bounds, measures and paints itself and turns drags or edited
// values into changes of the colour record. The colour cells paint from a cached 32-bit bitmap that is
// rebuilt when the colour or the content size changes.
#pragma once

#include <vector>

#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/basecontrol/gxControlsScrollingControl.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/foundation/kxCoreGraphics.h"

// Pointers to these are all the declarations below need, which keeps the editor classes out of
// this header.
class TgxCustomEdit;
class TkxCustomColorPicker;
class TkxColorPickerViewInfo;
class TkxColorPickerCustomViewInfoCell;

// HTML puts red first, the other blue first. The order of the values is also that of the names
// under which they are published.
enum TkxColorPickerRGBHexNotation { cphnHTML, cphnMorvane };
// The value picks a gamut and its slider together in TkxColorPickerViewInfo::CreateSubCells; a new
// style needs a pair of cells there and a name in the published list.
enum TkxColorPickerStyle { cpsGamutAndLightnessSlider, cpsGamutAndHueSlider };
// How deep a change goes: a repaint, a new placement, or new cells.
using TkxColorPickerChangeType = TkxChangeType;

extern const TResStringRec skxColorPickerAlphaCaption, skxColorPickerHueCaption,
    skxColorPickerSaturationCaption, skxColorPickerLightnessCaption, skxColorPickerRedCaption,
    skxColorPickerGreenCaption, skxColorPickerBlueCaption;

// ---------------------------------------------------------------------------------------------------
// The colour record: alpha and HSL; RGB is derived.

class TkxColorPickerColorInfo : public TObject {
  // HSL is what is stored because RGB loses information: at lightness 0 every hue is black, yet
  // here H and S survive and the colour returns when L is raised again. Setting an RGB byte that
  // changes the colour recomputes all three.
  KX_CLASS(TkxColorPickerColorInfo, TObject)
 public:
  // Worked out from HSL on each call, so it cannot disagree with the fields.
  TColor Color() const { return TkxColorSpaceConverter::HSLToColor(FHSL); }
  TkxAlphaColor AlphaColor() const { return kxColorToAlphaColor(Color(), FAlpha); }
  void SetAlphaColor(TkxAlphaColor Value);
  Byte Alpha() const { return FAlpha; }
  void SetAlpha(Byte Value);
  Double H() const { return FHSL.H; }
  Double S() const { return FHSL.S; }
  Double L() const { return FHSL.L; }
  // These three do no range check and keep the other two components as they are.
  void SetH(Double Value);
  void SetS(Double Value);
  void SetL(Double Value);
  Byte R() const { return GetRValue(Color()); }
  Byte G() const { return GetGValue(Color()); }
  Byte B() const { return GetBValue(Color()); }
  // The other bytes are read back from the derived colour and the whole goes through
  // SetAlphaColor, so H, S and L may all move when one byte is set. A byte that is already there
  // changes nothing.
  void SetR(Byte Value) { SetAlphaColor(kxMakeAlphaColor(FAlpha, Value, G(), B())); }
  void SetG(Byte Value) { SetAlphaColor(kxMakeAlphaColor(FAlpha, R(), Value, B())); }
  void SetB(Byte Value) { SetAlphaColor(kxMakeAlphaColor(FAlpha, R(), G(), Value)); }
  // Weighted brightness from 0 to 255, the weights adding up to 1: pure green gives 150.45, pure
  // blue 28.05.
  Double GrayScale() const { return 0.3 * R() + 0.59 * G() + 0.11 * B(); }
  const TkxHSL& HSL() const { return FHSL; }

  // Holds one handler, and the controller takes it. Others who want to hear of changes register
  // with the controller as listeners.
  TNotifyEvent OnChanged;

 private:
  void Changed();
  void SetComponent(Double& AField, Double Value);
  // Starts transparent; the picker's first SetColor makes it opaque.
  Byte FAlpha = 0;
  TkxHSL FHSL;
};

// Hexadecimal codes of colours: two upper-case digits per component, red first in HTML notation and
// blue first in the other; with alpha the alpha byte leads.
class TkxColorPickerHexCodeHelper {
 public:
  // Leaving alpha out loses it for good: 0x80FF8040 gives "FF8040", which is read back as the
  // opaque 0xFFFF8040.
  static String AlphaColorToHexCode(TkxAlphaColor AColor, bool AMorvaneNotation, bool AWithAlpha);
  // 0 (no colour) for a code of more than 8 digits.
  static TkxAlphaColor HexCodeToAlphaColor(const String& AText, bool AMorvaneNotation);
  // A short code is padded to 6 digits (so its first digits are red), 6 digits become opaque and 7
  // digits get a leading 0; 8 or more are left as they are.
  static String CompleteHexCode(const String& AText, bool AMorvaneNotation);
};

// ---------------------------------------------------------------------------------------------------
// Objects, hit test, controller

class TkxColorPickerCustomObject : public TgxIUnknownObject {
  // Base of the helpers that work for one picker. The picker is borrowed, not owned, and is known
  // from Create on, so a descendant calls the inherited Create before using FControl.
  KX_CLASS(TkxColorPickerCustomObject, TgxIUnknownObject)
 public:
  virtual void Create(TkxCustomColorPicker* AControl) { FControl = AControl; }
  TkxCustomColorPicker* Control() const { return FControl; }

 protected:
  TkxCustomColorPicker* FControl = nullptr;
};

// Carries a question and its answer: the controller puts in the point, the view info's
// CalculateHitTest looks for the object there. The result stays until the next press or until
// CellRemoved clears it.
class TkxColorPickerHitTest : public TkxColorPickerCustomObject {
  KX_CLASS(TkxColorPickerHitTest, TkxColorPickerCustomObject)
 public:
  TObject* HitObject() const { return FHitObject; }
  void SetHitObject(TObject* Value) { FHitObject = Value; }
  const TPoint& HitPoint() const { return FHitPoint; }
  void SetHitPoint(const TPoint& Value) { FHitPoint = Value; }
  // False for a null object as well as for one that is not a cell.
  bool HitObjectIsViewInfoCell() const { return HitObjectAsViewInfoCell() != nullptr; }
  TkxColorPickerCustomViewInfoCell* HitObjectAsViewInfoCell() const;

 private:
  // Borrowed; the controller clears it when the cell goes away.
  TObject* FHitObject = nullptr;
  TPoint FHitPoint;
};

// Registered as a bare pointer, so an implementer must be taken off the controller's list before
// it is destroyed.
class IkxColorPickerChangeListener {
 public:
  virtual ~IkxColorPickerChangeListener() = default;
  // Called for every change of the record, including one the listener caused itself. It takes no
  // colour: read the record, because the picker's Color may not have been updated yet.
  virtual void ColorChanged() = 0;
};

// Stands between the record, the cells and the picker. Mouse input goes to the captured cell, the
// cell changes the record, and the record's change is passed to the listeners and then to the
// picker. It owns the record and the hit test and borrows the cells.
class TkxColorPickerController : public TkxColorPickerCustomObject {
  KX_CLASS(TkxColorPickerController, TkxColorPickerCustomObject)
 public:
  void Create(TkxCustomColorPicker* AControl) override;
  void Destroy() override;
  // The factories are called once from Create. A descendant can override them to supply its own
  // record or hit test; Destroy frees whatever they return.
  virtual TkxColorPickerColorInfo* CreateColorInfo() { return New<TkxColorPickerColorInfo>(); }
  virtual TkxColorPickerHitTest* CreateHitTest() { return New<TkxColorPickerHitTest>(FControl); }
  // Coordinates are the picker's client coordinates, the same in which the cells' bounds are
  // given.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

  void ListenerAdd(IkxColorPickerChangeListener* AListener);
  void ListenerRemove(IkxColorPickerChangeListener* AListener);
  TkxColorPickerColorInfo* ColorInfo() const { return FColorInfo; }
  TkxColorPickerHitTest* HitTest() const { return FHitTest; }
  // Set by a left press on a cell and null again after the release, so it also tells whether a
  // drag is going on.
  TkxColorPickerCustomViewInfoCell* CapturedCell() const { return FCapturedCell; }
  // A cell that goes away stops being the captured one.
  void CellRemoved(TkxColorPickerCustomViewInfoCell* ACell);

 private:
  void ColorInfoChanged(TObject* Sender);
  TkxColorPickerCustomViewInfoCell* FCapturedCell = nullptr;
  TkxColorPickerColorInfo* FColorInfo = nullptr;
  TkxColorPickerHitTest* FHitTest = nullptr;
  // Told in the order in which they were added; not owned.
  std::vector<IkxColorPickerChangeListener*> FListeners;
};

// ---------------------------------------------------------------------------------------------------
// Options

class TkxColorPickerOptionsView : public TgxOwnedPersistent {
  // Decides which cells exist and how they edit. Each real change ends in the picker's
  // OptionsChanged, which checks the colour again and rebuilds the cells, so pointers to cells
  // should not be kept across a setter.
  KX_CLASS(TkxColorPickerOptionsView, TgxOwnedPersistent)
  KX_PUBLISHED(TkxColorPickerOptionsView)
 public:
  bool AllowEditAlpha() const { return FAllowEditAlpha; }
  // Switching this off also makes the picker's current colour opaque; switching it on again does
  // not bring the old alpha back.
  void SetAllowEditAlpha(bool Value) { SetValue(FAllowEditAlpha, Value); }
  TkxColorPickerRGBHexNotation RGBHexNotation() const { return FRGBHexNotation; }
  void SetRGBHexNotation(TkxColorPickerRGBHexNotation Value) { SetValue(FRGBHexNotation, Value); }
  bool ShowHSLEditors() const { return FShowHSLEditors; }
  void SetShowHSLEditors(bool Value) { SetValue(FShowHSLEditors, Value); }
  bool ShowPreview() const { return FShowPreview; }
  void SetShowPreview(bool Value) { SetValue(FShowPreview, Value); }
  bool ShowRGBEditors() const { return FShowRGBEditors; }
  void SetShowRGBEditors(bool Value) { SetValue(FShowRGBEditors, Value); }
  bool ShowRGBHexEditor() const { return FShowRGBHexEditor; }
  void SetShowRGBHexEditor(bool Value) { SetValue(FShowRGBHexEditor, Value); }
  TkxColorPickerStyle Style() const { return FStyle; }
  void SetStyle(TkxColorPickerStyle Value) { SetValue(FStyle, Value); }
  // Raised after the field has its new value, so the handler can read the options directly.
  TNotifyEvent OnChanged;

 protected:
  void DoAssign(TgxOwnedPersistent* Source) override;
  virtual void Changed();

 private:
  // Shared by the setters: an equal value returns early, which spares the picker a needless
  // rebuild.
  template <class T> void SetValue(T& AField, T Value) {
    if (AField == Value) return;
    AField = Value;
    Changed();
  }
  // These initial values are repeated as defaults in PublishProperties and must agree with them.
  bool FAllowEditAlpha = true;
  TkxColorPickerRGBHexNotation FRGBHexNotation = cphnHTML;
  bool FShowHSLEditors = true;
  bool FShowPreview = true;
  bool FShowRGBEditors = true;
  bool FShowRGBHexEditor = true;
  TkxColorPickerStyle FStyle = cpsGamutAndLightnessSlider;
};

// ---------------------------------------------------------------------------------------------------
// Cells

class TkxColorPickerCustomViewInfoCell : public TkxColorPickerCustomObject {
  // Base of every part, with do-nothing versions of drawing, measuring and dragging, so that a
  // part overrides just what it needs. The owner sets the bounds first and then calls Calculate.
  KX_CLASS(TkxColorPickerCustomViewInfoCell, TkxColorPickerCustomObject)
 public:
  virtual void DoDraw(TgxCanvas*) {}
  virtual Integer DoMeasureHeight() { return 0; }
  virtual Integer DoMeasureWidth() { return 0; }
  virtual void Calculate(TkxColorPickerChangeType AType);
  virtual void CalculateHitTest(TkxColorPickerHitTest* AHitTest);
  // Receives the press as well as the moves that follow, in the picker's coordinates and possibly
  // outside the cell.
  virtual void DragMove(Integer, Integer) {}

  void Draw(TgxCanvas* ACanvas);
  void Invalidate();
  bool IsCaptured();
  // Callers ask these two for a size; a descendant overrides the DoMeasure methods instead.
  Integer MeasureHeight();
  Integer MeasureWidth();
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& Value);
  TkxColorPickerController* Controller();
  TkxColorPickerColorInfo* ColorInfo();
  TgxCustomLookAndFeelPainter* Painter();
  // Captions and arrows of a disabled picker.
  TColor DisabledTextColor();

 protected:
  TRect FBounds;
  // No real measurement is negative, so -1 can stand for a size not yet taken.
  Integer FMeasureHeight = -1;
  Integer FMeasureWidth = -1;
};

// A cell made of other cells. A descendant says which ones in CreateSubCells and where they go in
// CalculateSubCellsBounds. The view info is one of these and holds the two editor groups, which
// are containers in turn.
class TkxColorPickerCustomContainerViewInfoCell : public TkxColorPickerCustomViewInfoCell {
  KX_CLASS(TkxColorPickerCustomContainerViewInfoCell, TkxColorPickerCustomViewInfoCell)
 public:
  void Create(TkxCustomColorPicker* AControl) override;
  void Destroy() override;
  void DoDraw(TgxCanvas* ACanvas) override;
  void Calculate(TkxColorPickerChangeType AType) override;
  void CalculateHitTest(TkxColorPickerHitTest* AHitTest) override;
  virtual void CreateSubCells() {}
  virtual void CalculateSubCellsBounds(const TRect&) {}
  const std::vector<TkxColorPickerCustomViewInfoCell*>& Cells() const { return FCells; }

 protected:
  // The container's list is what holds the cell; the returned pointer is for the caller's
  // convenience and goes stale when the sub-cells are freed. Cells are listed in the order in
  // which they are added.
  template <class T> T* AddCell() {
    T* ACell = New<T>(FControl);
    FCells.push_back(ACell);
    return ACell;
  }
  void FreeSubCells();
  std::vector<TkxColorPickerCustomViewInfoCell*> FCells;
};

// A part that shows the colour and has to follow it. It is a cell and a listener at once, so
// before it is freed it must be off the controller's list and no longer be the captured cell or
// the hit object.
class TkxColorPickerCustomColorModifierViewInfoCell : public TkxColorPickerCustomViewInfoCell,
                                                      public IkxColorPickerChangeListener {
  KX_CLASS(TkxColorPickerCustomColorModifierViewInfoCell, TkxColorPickerCustomViewInfoCell)
 public:
  void Create(TkxCustomColorPicker* AControl) override;
  void Destroy() override;
  void Calculate(TkxColorPickerChangeType AType) override;
  // Brings what the cell shows into line with the record; empty here for cells that have nothing
  // of their own to refresh.
  virtual void UpdateEditValue() {}
  void ColorChanged() override;
};

class TkxColorPickerCustomVisualColorModifierViewInfoCell
    : public TkxColorPickerCustomColorModifierViewInfoCell {
  KX_CLASS(TkxColorPickerCustomVisualColorModifierViewInfoCell, TkxColorPickerCustomColorModifierViewInfoCell)
 public:
  void Destroy() override;
  void Calculate(TkxColorPickerChangeType AType) override;
  void DoDraw(TgxCanvas* ACanvas) override;
  void UpdateEditValue() override;
  // Gives the point that stands for the current colour, the reverse of what DragMove does. The two
  // need the same scale, or the cursor would not stay under the mouse during a drag.
  virtual TPoint CalculateCursorPosition() { return TPoint(); }
  virtual void DrawContent(TgxCanvas* ACanvas);
  virtual void FlushContentCache();
  virtual TRect GetContentBounds();
  virtual TRect GetContentFrameRect();
  virtual TColor GetCursorColor() { return clBlack; }
  // Fills the cached bitmap for a content area of the given width and height; empty here, so each
  // gamut and slider supplies its own.
  virtual void UpdateContentCache(TgxCanvas*, Integer, Integer) {}

  TgxBitmap32* ContentCache() const { return FContentCache; }
  const TPoint& CursorPosition() const { return FCursorPosition; }
  void SetCursorPosition(const TPoint& Value);

 protected:
  // The content's width and height and the point relative to its top-left, clamped to the content;
  // false when the content is empty, so a drag there changes nothing.
  bool GetDragPoint(Integer X, Integer Y, Integer& AWidth, Integer& AHeight, TPoint& APoint);
  // Null as long as nothing has been cached.
  TgxBitmap32* FContentCache = nullptr;
  TPoint FCursorPosition;
};

class TkxColorPickerCustomGamutViewInfoCell : public TkxColorPickerCustomVisualColorModifierViewInfoCell {
  KX_CLASS(TkxColorPickerCustomGamutViewInfoCell, TkxColorPickerCustomVisualColorModifierViewInfoCell)
 public:
  // Asks MeasureWidth and not the constant, so the gamut still measures square if a descendant
  // changes its width.
  Integer DoMeasureHeight() override { return MeasureWidth(); }
  // The 200 is scaled to the current DPI: at 150 percent it becomes 300.
  Integer DoMeasureWidth() override { return gxGetValueCurrentDPI(200); }
  void DrawContent(TgxCanvas* ACanvas) override;
  virtual void DrawCursor(TgxCanvas* ACanvas);
};

class TkxColorPickerCustomSliderViewInfoCell : public TkxColorPickerCustomVisualColorModifierViewInfoCell {
  KX_CLASS(TkxColorPickerCustomSliderViewInfoCell, TkxColorPickerCustomVisualColorModifierViewInfoCell)
 public:
  // A nominal height. The view info stretches the sliders over its content area and uses just
  // their width.
  Integer DoMeasureHeight() override { return gxGetValueCurrentDPI(20); }
  Integer DoMeasureWidth() override { return gxGetValueCurrentDPI(20); }
  void DoDraw(TgxCanvas* ACanvas) override;
  TRect GetContentBounds() override;
  virtual void DrawArrow(TgxCanvas* ACanvas);
  virtual TRect GetArrowBounds();
};

// Made when alpha may be edited, in either style, and placed between the other slider and the
// right-hand column.
class TkxColorPickerAlphaSliderViewInfoCell : public TkxColorPickerCustomSliderViewInfoCell {
  KX_CLASS(TkxColorPickerAlphaSliderViewInfoCell, TkxColorPickerCustomSliderViewInfoCell)
 public:
  TPoint CalculateCursorPosition() override;
  void DragMove(Integer X, Integer Y) override;
  void UpdateContentCache(TgxCanvas* ACanvas, Integer AWidth, Integer AHeight) override;
};

// Goes with the lightness slider below; the view info makes the two together when that style is
// set.
class TkxColorPickerGamutAndLightnessSliderStyleGamutViewInfoCell
    : public TkxColorPickerCustomGamutViewInfoCell {
  KX_CLASS(TkxColorPickerGamutAndLightnessSliderStyleGamutViewInfoCell, TkxColorPickerCustomGamutViewInfoCell)
 public:
  TPoint CalculateCursorPosition() override;
  void DragMove(Integer X, Integer Y) override;
  void UpdateContentCache(TgxCanvas* ACanvas, Integer AWidth, Integer AHeight) override;
};

class TkxColorPickerGamutAndLightnessSliderStyleSliderViewInfoCell
    : public TkxColorPickerCustomSliderViewInfoCell {
  KX_CLASS(TkxColorPickerGamutAndLightnessSliderStyleSliderViewInfoCell,
           TkxColorPickerCustomSliderViewInfoCell)
 public:
  // A slider moves along one axis, yet shares the point-based interface of the gamuts so that the
  // common base can handle both.
  TPoint CalculateCursorPosition() override;
  void DragMove(Integer X, Integer Y) override;
  void UpdateContentCache(TgxCanvas* ACanvas, Integer AWidth, Integer AHeight) override;
};

// The gamut of the hue slider style. Unlike the other one it chooses its cursor colour itself
// instead of taking the base's black.
class TkxColorPickerGamutAndHueSliderStyleGamutViewInfoCell : public TkxColorPickerCustomGamutViewInfoCell {
  KX_CLASS(TkxColorPickerGamutAndHueSliderStyleGamutViewInfoCell, TkxColorPickerCustomGamutViewInfoCell)
 public:
  TPoint CalculateCursorPosition() override;
  void DragMove(Integer X, Integer Y) override;
  TColor GetCursorColor() override;
  void UpdateContentCache(TgxCanvas* ACanvas, Integer AWidth, Integer AHeight) override;
};

// The partner of the gamut above. Both styles hand the view info a slider of the same base type,
// so the arrangement does not depend on the style.
class TkxColorPickerGamutAndHueSliderStyleSliderViewInfoCell : public TkxColorPickerCustomSliderViewInfoCell {
  KX_CLASS(TkxColorPickerGamutAndHueSliderStyleSliderViewInfoCell, TkxColorPickerCustomSliderViewInfoCell)
 public:
  TPoint CalculateCursorPosition() override;
  void DragMove(Integer X, Integer Y) override;
  void UpdateContentCache(TgxCanvas* ACanvas, Integer AWidth, Integer AHeight) override;
};

class TkxColorPickerPreviewViewInfoCell : public TkxColorPickerCustomColorModifierViewInfoCell {
  KX_CLASS(TkxColorPickerPreviewViewInfoCell, TkxColorPickerCustomColorModifierViewInfoCell)
 public:
  // The view info does not use this height: it gives the preview a square as wide as the column.
  // The 48 below matters when there are no edit cells to set that width.
  Integer DoMeasureHeight() override { return MeasureWidth(); }
  Integer DoMeasureWidth() override { return gxGetValueCurrentDPI(48); }
  void DoDraw(TgxCanvas* ACanvas) override;
  // Repainting is enough because the swatch keeps no value of its own.
  void UpdateEditValue() override { Invalidate(); }
};

// A caption with a real edit control beside it. Values travel both ways: EditValueChanged carries
// the edited value to the record, UpdateEditValue the record's value to the edit. Since the
// controller also tells the cell that caused a change, the second can run within the first.
class TkxColorPickerCustomEditViewInfoCell : public TkxColorPickerCustomColorModifierViewInfoCell {
  KX_ABSTRACT_CLASS(TkxColorPickerCustomEditViewInfoCell, TkxColorPickerCustomColorModifierViewInfoCell)
 public:
  void Create(TkxCustomColorPicker* AControl) override;
  void Destroy() override;
  void Calculate(TkxColorPickerChangeType AType) override;
  void DoDraw(TgxCanvas* ACanvas) override;
  Integer DoMeasureHeight() override;
  Integer DoMeasureWidth() override;
  virtual Integer CalculateTextFieldSize(Integer ACharCount);
  virtual void EditValueChanged() {}
  virtual String GetCaption() { return String(); }
  // The descendant names the kind of edit control and its width; creating, captioning and placing
  // it is common to all edit cells.
  virtual TClass GetEditClass() = 0;
  virtual void InitializeEdit();
  virtual Integer MeasureEditWidth() = 0;

  const TRect& CaptionRect() const { return FCaptionRect; }
  TgxCustomEdit* Edit() const { return FEdit; }

 protected:
  void EditChangeHandler(TObject* Sender);
  TRect FCaptionRect;
  // A child window of the picker, which is why the cells are not made before the picker has a
  // window of its own.
  TgxCustomEdit* FEdit = nullptr;
};

// Reduces a numeric edit to reading and writing one component, so a concrete cell adds just a
// caption and those two methods.
class TkxColorPickerCustomSpinEditViewInfoCell : public TkxColorPickerCustomEditViewInfoCell {
  KX_ABSTRACT_CLASS(TkxColorPickerCustomSpinEditViewInfoCell, TkxColorPickerCustomEditViewInfoCell)
 public:
  TClass GetEditClass() override;
  void InitializeEdit() override;
  Integer MeasureEditWidth() override;
  void EditValueChanged() override;
  void UpdateEditValue() override;
  // The component the cell shows on the 0..255 scale, and its change from an edited value.
  virtual Integer GetComponentValue() = 0;
  // Takes the same scale that GetComponentValue returns. The two must be inverses, or a value
  // would shift each time it is shown and stored.
  virtual void SetComponentValue(Integer AValue) = 0;
};

// Declares a cell class whose three overrides are defined separately. The macro is undefined after
// the list so that it does not leak into files that include this one.
#define KX_COLOR_PICKER_SPIN_CELL(Name)                                                                      \
  class Name : public TkxColorPickerCustomSpinEditViewInfoCell {                                             \
    KX_CLASS(Name, TkxColorPickerCustomSpinEditViewInfoCell)                                                 \
   public:                                                                                                   \
    String GetCaption() override;                                                                            \
    Integer GetComponentValue() override;                                                                    \
    void SetComponentValue(Integer AValue) override;                                                         \
  };
// One cell per component. The alpha cell stands alone in the view info, while the others belong to
// the HSL and RGB groups. As both groups show the same record, an edit in one can change the
// numbers in the other.
KX_COLOR_PICKER_SPIN_CELL(TkxColorPickerAlphaEditViewInfoCell)
KX_COLOR_PICKER_SPIN_CELL(TkxColorPickerHueEditViewInfoCell)
KX_COLOR_PICKER_SPIN_CELL(TkxColorPickerSaturationEditViewInfoCell)
KX_COLOR_PICKER_SPIN_CELL(TkxColorPickerLigthnessEditViewInfoCell)
KX_COLOR_PICKER_SPIN_CELL(TkxColorPickerRedEditViewInfoCell)
KX_COLOR_PICKER_SPIN_CELL(TkxColorPickerGreenEditViewInfoCell)
KX_COLOR_PICKER_SPIN_CELL(TkxColorPickerBlueEditViewInfoCell)
#undef KX_COLOR_PICKER_SPIN_CELL

class TkxColorPickerRGBHexEditViewInfoCell : public TkxColorPickerCustomEditViewInfoCell {
  // Edits the whole colour as one text and so builds on the plain edit cell, not on the spin edit
  // with its single component.
  KX_CLASS(TkxColorPickerRGBHexEditViewInfoCell, TkxColorPickerCustomEditViewInfoCell)
 public:
  TClass GetEditClass() override;
  String GetCaption() override;
  void InitializeEdit() override;
  Integer MeasureEditWidth() override;
  void EditValueChanged() override;
  void UpdateEditValue() override;

 private:
  bool MorvaneNotation();
  bool WithAlpha();
};

// Measures and places a group of edit cells. The descendants below differ just in the cells they
// create.
class TkxColorPickerCustomEditBoxViewInfoCell : public TkxColorPickerCustomContainerViewInfoCell {
  KX_CLASS(TkxColorPickerCustomEditBoxViewInfoCell, TkxColorPickerCustomContainerViewInfoCell)
 public:
  Integer DoMeasureHeight() override;
  Integer DoMeasureWidth() override;
  void CalculateSubCellsBounds(const TRect& R) override;
};

class TkxColorPickerHSLEditViewInfoCell : public TkxColorPickerCustomEditBoxViewInfoCell {
  KX_CLASS(TkxColorPickerHSLEditViewInfoCell, TkxColorPickerCustomEditBoxViewInfoCell)
 public:
  void CreateSubCells() override;
};

class TkxColorPickerRGBEditViewInfoCell : public TkxColorPickerCustomEditBoxViewInfoCell {
  KX_CLASS(TkxColorPickerRGBEditViewInfoCell, TkxColorPickerCustomEditBoxViewInfoCell)
 public:
  void CreateSubCells() override;
};

// The outermost container, which turns the options into cells and arranges them: gamut at the
// left, sliders in the middle, the other parts in a column at the right. The picker gives it its
// bounds and reads its measured size for AutoSize.
class TkxColorPickerViewInfo : public TkxColorPickerCustomContainerViewInfoCell {
  KX_CLASS(TkxColorPickerViewInfo, TkxColorPickerCustomContainerViewInfoCell)
 public:
  void CreateSubCells() override;
  void CalculateSubCellsBounds(const TRect& R) override;
  Integer DoMeasureHeight() override;
  Integer DoMeasureWidth() override;
  // The width of the right-hand column. Measuring and placing both use it, so an override affects
  // the two alike.
  virtual Integer CalculateEditBoxes();

  // Each of these is null while the options leave the part out or the picker has no window, and
  // changes with every rebuild, so test it and do not keep it.
  TkxColorPickerAlphaEditViewInfoCell* AlphaEdit() const { return FAlphaEdit; }
  TkxColorPickerCustomGamutViewInfoCell* Gamut() const { return FGamut; }
  TkxColorPickerHSLEditViewInfoCell* HSLEditors() const { return FHSLEditors; }
  TkxColorPickerPreviewViewInfoCell* Preview() const { return FPreview; }
  TkxColorPickerRGBEditViewInfoCell* RGBEditors() const { return FRGBEditors; }
  TkxColorPickerRGBHexEditViewInfoCell* RGBHexEdit() const { return FRGBHexEdit; }
  TkxColorPickerCustomSliderViewInfoCell* Slider1() const { return FSlider1; }
  TkxColorPickerAlphaSliderViewInfoCell* Slider2() const { return FSlider2; }

 private:
  // The sliders reach 6 less the border beyond the content area at top and bottom, so with sliders
  // the margin is 12 to hold them: with a border of 2 they take 4 of it and leave 8.
  Integer ContentOffset() const { return FSlider1 || FSlider2 ? 12 : 6; }
  Integer SlidersWidth();
  Integer ColumnHeight(Integer AColumnWidth);
  // These fields are shortcuts to cells held in FCells and are not freed on their own.
  TkxColorPickerAlphaEditViewInfoCell* FAlphaEdit = nullptr;
  TkxColorPickerCustomGamutViewInfoCell* FGamut = nullptr;
  TkxColorPickerHSLEditViewInfoCell* FHSLEditors = nullptr;
  TkxColorPickerPreviewViewInfoCell* FPreview = nullptr;
  TkxColorPickerRGBEditViewInfoCell* FRGBEditors = nullptr;
  TkxColorPickerRGBHexEditViewInfoCell* FRGBHexEdit = nullptr;
  TkxColorPickerCustomSliderViewInfoCell* FSlider1 = nullptr;
  TkxColorPickerAlphaSliderViewInfoCell* FSlider2 = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The control

class TkxCustomColorPicker : public TgxControl {
  // Holds the colour twice: FColor is the value seen from outside, the controller's record the one
  // the cells edit. SetColor carries a change from the first to the second and the controller
  // carries it back; the comparisons on both sides stop the circle.
  KX_CLASS(TkxCustomColorPicker, TgxControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // Corrects a colour in place before it is compared and stored. SetColor calls it for each value,
  // those coming from the cells included.
  virtual void CheckColor(TkxAlphaColor& AColor);
  // The factories run inside Create in the order options, controller, view info, so an override
  // can rely on just the objects made before its own.
  virtual TkxColorPickerController* CreateController() { return New<TkxColorPickerController>(this); }
  virtual TkxColorPickerOptionsView* CreateOptionsView() {
    return New<TkxColorPickerOptionsView>(static_cast<TPersistent*>(this));
  }
  virtual TkxColorPickerViewInfo* CreateViewInfo() { return New<TkxColorPickerViewInfo>(this); }
  virtual void DoColorChanged();
  // A hard change replaces the cells, so earlier pointers to them are no longer valid. Does
  // nothing until there is a window.
  virtual void LayoutChanged(TkxColorPickerChangeType AType);

  void FullRefresh() { LayoutChanged(ctHard); }
  TkxAlphaColor Color() const { return FColor; }
  void SetColor(TkxAlphaColor Value);
  // Opaque black is the colour Create sets, so it need not be written to the form text. The two
  // constants must stay the same.
  bool IsColorStored() const { return FColor != 0xFF000000u; }
  TkxColorPickerController* Controller() const { return FController; }
  TkxColorPickerOptionsView* OptionsView() const { return FOptionsView; }
  // Copies the settings into the picker's own object; the one passed in stays with the caller.
  void SetOptionsView(TkxColorPickerOptionsView* Value) { FOptionsView->Assign(Value); }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  TkxColorPickerViewInfo* ViewInfo() const { return FViewInfo; }
  // The size that just holds the content and the borders. It needs the view info, so the callers
  // check for that first.
  TSize MinSize();
  // Raised once FColor has the new value, for changes made in code as well as by the user.
  TNamedEvent<void(TObject* Sender)> OnColorChanged;

 protected:
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;
  void CreateHandle() override;
  void Loaded() override;
  void BoundsChanged() override;
  void FontChanged() override;
  void LookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues) override;
  // Captions may change their length with the language, so the cells are made and measured anew.
  void TranslationChanged() override { LayoutChanged(ctHard); }
  void DoPaint() override;
  void EraseBackground(TgxCanvas* ACanvas, const TRect& ARect) override;
  bool HasBackground() override { return true; }
  bool NeedRedrawOnResize() override { return true; }
  bool NeedsScrollBars() override { return false; }
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

 private:
  void CMEnabledChanged(TMessage& Message);
  void OptionsChanged(TObject* Sender);
  // Create overwrites this with 0 for a moment so that its first SetColor takes effect.
  TkxAlphaColor FColor = 0xFF000000u;
  TkxColorPickerController* FController = nullptr;
  // A count and not a flag, so that the end of a nested layout does not unlock the outer one.
  Integer FLockUpdate = 0;
  TkxColorPickerOptionsView* FOptionsView = nullptr;
  bool FTransparent = false;
  TkxColorPickerViewInfo* FViewInfo = nullptr;
};

// Adds nothing but the published properties. This is the class that is registered, so it is the
// one a form text can name.
class TkxColorPicker : public TkxCustomColorPicker {
  KX_CLASS(TkxColorPicker, TkxCustomColorPicker)
  KX_PUBLISHED(TkxColorPicker)
};

// Registers the picker's classes for streaming (once).
void kxColorPickerUnitInitialize();
