// The flat painters: their registration and the look-and-feels they are chosen for, and one sheet per
// style.
#include <gtest/gtest.h>

#include "tests/ui/pagecontrol/PCPainterTestSupport.h"
#include "ui/pagecontrol/gxPCPaintersFlat.h"

namespace {

using pctest::TPainterTestControl;

class FlatPainters : public pctest::TabPainterTest {};

TEST_F(FlatPainters, FlatNeverDrawsThroughTheTheme) {
  TPainterTestControl* C = MakeControl(TgxPCFlatPainter::StaticClass(), 300, 100, {u"One", u"Two"});
  C->LookAndFeel()->SetNativeStyle(true);
  EXPECT_FALSE(C->Painter()->IsNativePainting());
  EXPECT_EQ(PaintersFactory()->GetPainterClass(7), TgxPCFlatPainter::StaticClass());
}

TEST_F(FlatPainters, FlatSheet) {
  EXPECT_TRUE(kxtest::MatchesGolden(pctest::DrawSheet(*this, TgxPCFlatPainter::StaticClass(), false),
                                    "tabs_style7.png"));
}

} // namespace
