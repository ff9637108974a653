// What the view data and view info tests share: a host that lays out and paints an editor without an
// editor control (properties, a normal edit style and a view info), as hosts that draw editors do.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Owned.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditViewData.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace editviewtest {

class ViewHost {
 public:
  ViewHost()
      : Properties(MakeOwned<TgxCustomEditProperties>(static_cast<TPersistent*>(nullptr))),
        Style(MakeOwned<TgxEditStyle>(static_cast<TPersistent*>(nullptr))),
        ViewInfo(MakeOwned<TgxCustomEditViewInfo>()) {
    SetLook(lfStandard, false);
    Style->SetBorderStyle(cbsSingle);
    Style->SetTransparentBorder(false);
    Style->SetColor(clWindow);
  }

  void SetLook(TgxLookAndFeelKind AKind, bool ANativeStyle) {
    Style->LookAndFeel()->SetKind(AKind);
    Style->LookAndFeel()->SetNativeStyle(ANativeStyle);
  }

  TgxEditButton* AddButton(TgxEditButtonKind AKind, bool ALeftAlignment = false, Integer AWidth = 0) {
    TgxEditButton* AButton = Properties->Buttons()->Add();
    AButton->SetKind(AKind);
    AButton->SetLeftAlignment(ALeftAlignment);
    AButton->SetWidth(AWidth);
    return AButton;
  }

  // Lays the editor out in R for the mouse at P with the buttons in Shift.
  TOwned<TgxCustomEditViewData> CreateViewData() {
    return MakeOwned<TgxCustomEditViewData>(Properties.get(), static_cast<TgxCustomEditStyle*>(Style.get()),
                                            false);
  }

  void Calculate(TgxCanvas* ACanvas, const TRect& R, const TPoint& P = gxInvalidPoint,
                 TShiftState AShift = TShiftState(), bool AIsMouseEvent = false) {
    TOwned<TgxCustomEditViewData> AViewData = CreateViewData();
    AViewData->Enabled = Enabled;
    AViewData->Focused = Focused;
    AViewData->Calculate(ACanvas, R, P, gxmbNone, AShift, ViewInfo.get(), AIsMouseEvent);
  }

  TRect Button(Integer AVisibleIndex) const { return ViewInfo->ButtonsInfo[AVisibleIndex]->Bounds; }
  std::vector<Integer> ButtonWidths() const {
    std::vector<Integer> AWidths;
    for (TgxEditButtonViewInfo* AButton : ViewInfo->ButtonsInfo)
      AWidths.push_back(AButton->Bounds.Width());
    return AWidths;
  }

  bool Enabled = true;
  bool Focused = false;
  TOwned<TgxCustomEditProperties> Properties;
  TOwned<TgxEditStyle> Style;
  TOwned<TgxCustomEditViewInfo> ViewInfo;
};

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { kxSkinsInitialize(); }
};

} // namespace editviewtest
