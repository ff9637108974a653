// The values an item control hands the bar painter to measure and paint it: the base record every item
// control fills before each measuring and painting, and the records of the control families.
#pragma once

#include "platform/runtime/Components.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Types.h"
#include "ui/foundation/gxGraphics.h"

// Declares plain data records that hold no measuring or painting logic of their own. A common base
// carries text, state flags and sizes, and button-like, edit-like, static-like and progress
// records branch from it. Create ties a record to its control, after which the public fields are
// set directly and the view size goes through its setter. The field initialisers give a fresh
// record a neutral state: horizontal, small, enabled, selectable and not pressed.
class TkxBarItemControl;

enum TkxBarItemControlViewSize { cvsSmall, cvsMedium, cvsLarge };
enum TkxBarPaintType { ptHorz, ptMenu, ptVert };
enum TkxBarItemControlPart { cpIcon, cpText };
using TkxBarItemControlViewStructure = TSet<TkxBarItemControlPart, 8>;
enum TkxBarButtonGroupRealPosition { bgrpNone, bgrpStart, bgrpMember, bgrpFinish, bgrpSingle };
enum TkxBarItemViewLayout { ivlGlyphCaptionControl, ivlGlyphControlCaption };
enum TkxBarStaticBorderStyle { sbsNone, sbsLowered, sbsRaised, sbsEtched, sbsBump };
enum TkxBarGlyphLayout { glLeft, glRight, glTop, glBottom };

class TkxBarItemControlDrawParams : public TObject {
  KX_CLASS(TkxBarItemControlDrawParams, TObject)
 public:
  // Stores the pointer without taking ownership: nothing in the record frees the control, so the
  // control has to outlive the use of BarItemControl().
  virtual void Create(TkxBarItemControl* ABarItemControl) { FBarItemControl = ABarItemControl; }
  TkxBarItemControl* BarItemControl() const { return FBarItemControl; }
  TkxBarItemControlViewSize ViewSize() const { return FViewSize; }
  void SetViewSize(TkxBarItemControlViewSize AValue) { FViewSize = AValue; }

  TgxCanvas* Canvas = nullptr;
  String Caption;
  String Description;
  String ShortCut;
  TkxBarPaintType PaintType = ptHorz;
  TkxBarItemControlViewStructure ViewStructure;
  bool Enabled = true;
  bool CanSelect = true;
  bool DrawSelected = false;
  bool DroppedDown = false;
  bool IsDropDown = false;
  // Starts at -1, which is no valid index, so a fresh record names no hot part; 0 would already be
  // an index.
  Integer HotPartIndex = -1;
  bool IsCustomizing = false;
  bool IsPressed = false;
  bool SelectedByKey = false;
  TSize DefaultButtonSize{};

 protected:
  TkxBarItemControlViewSize FViewSize = cvsSmall;
  TkxBarItemControl* FBarItemControl = nullptr;
};

// Base of the in-place sub item, extra menu button and application menu button records, so a field
// added here reaches those three as well.
class TkxBarButtonLikeControlDrawParams : public TkxBarItemControlDrawParams {
  KX_CLASS(TkxBarButtonLikeControlDrawParams, TkxBarItemControlDrawParams)
 public:
  TSize ArrowSize{};
  TkxBarButtonGroupRealPosition ButtonGroup = bgrpNone;
  TRect ContentOffset{};
  bool Downed = false;
  bool DrawDowned = false;
  bool DropDownEnabled = true;
  bool DroppedDownFlat = false;
  bool GrayScale = false;
  bool IsFlatText = false;
  bool IsLowered = false;
  bool IsMenuItem = false;
  bool IsTextSelected = false;
  bool SplitDropDown = false;
};

class TkxBarInPlaceSubItemControlDrawParams : public TkxBarButtonLikeControlDrawParams {
  KX_CLASS(TkxBarInPlaceSubItemControlDrawParams, TkxBarButtonLikeControlDrawParams)
 public:
  bool IsExpanded = false;
};

class TkxBarExtraMenuButtonControlDrawParams : public TkxBarButtonLikeControlDrawParams {
  KX_CLASS(TkxBarExtraMenuButtonControlDrawParams, TkxBarButtonLikeControlDrawParams)
 public:
  bool Pin = false;
};

class TkxBarApplicationMenuButtonControlDrawParams : public TkxBarButtonLikeControlDrawParams {
  KX_CLASS(TkxBarApplicationMenuButtonControlDrawParams, TkxBarButtonLikeControlDrawParams)
 public:
  Integer ContentWidth = 0;
};

class TkxBarEditLikeControlDrawParams : public TkxBarItemControlDrawParams {
  KX_CLASS(TkxBarEditLikeControlDrawParams, TkxBarItemControlDrawParams)
 public:
  bool Focused = false;
  bool IsTransparent = false;
  TkxBarItemViewLayout ViewLayout = ivlGlyphCaptionControl;
};

class TkxBarSpinEditDrawParams : public TkxBarEditLikeControlDrawParams {
  KX_CLASS(TkxBarSpinEditDrawParams, TkxBarEditLikeControlDrawParams)
 public:
  // Declared again here because the edit-like branch does not descend from the button-like record
  // that has its own ArrowSize.
  TSize ArrowSize{};
  Integer ActiveButtonIndex = -1;
};

class TkxBarColorComboControlDrawParams : public TkxBarEditLikeControlDrawParams {
  KX_CLASS(TkxBarColorComboControlDrawParams, TkxBarEditLikeControlDrawParams)
 public:
  bool IsShowCustomColorButton = true;
};

class TkxBarProgressControlDrawParams : public TkxBarItemControlDrawParams {
  KX_CLASS(TkxBarProgressControlDrawParams, TkxBarItemControlDrawParams)
 public:
  bool Smooth = false;
  // Position, Min and Max are kept exactly as set; the record neither orders nor clamps them. The
  // defaults describe an empty bar, 0 in a range of 0 to 100.
  Integer Position = 0;
  Integer Min = 0;
  Integer Max = 100;
};

class TkxBarStaticLikeControlDrawParams : public TkxBarItemControlDrawParams {
  KX_CLASS(TkxBarStaticLikeControlDrawParams, TkxBarItemControlDrawParams)
 public:
  TAlignment Alignment = taLeftJustify;
  bool AllowCenter = false;
  TRect BorderOffsets{};
  TkxBarStaticBorderStyle BorderStyle = sbsNone;
};

// Derives from the static-like record, so a separator also carries the alignment and border
// fields.
class TkxBarSeparatorControlDrawParams : public TkxBarStaticLikeControlDrawParams {
  KX_CLASS(TkxBarSeparatorControlDrawParams, TkxBarStaticLikeControlDrawParams)
 public:
  bool IsTop = false;
};
