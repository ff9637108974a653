// The program the language combo test runs on its own X server: the client's language selector (a
// fixed-list combo with "UK", "NL", "DE", "FR", "DEFAULT", "UK" chosen) on a form at (100, 80), on the
// X11 back end. It prints
//   "ready <x> <y> <ox> <oy>"  a point on the combo and a point of the form outside it, once painted;
//   "state <text> <open|closed>"  whenever the combo's text or its list's state changes;
//   "list <x> <y> <w> <h> <fx> <fy>"  when the list opens: its window's screen bounds and the point of
//                              the "FR" row;
//   "spot <x> <y> <r> <g> <b>"  after each "list": pixels the open list must show (the current row in
//                              the selection colour, another row and the list's background in the
//                              window colour).
#include <string>

#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/ProbeMain.h"
#include "ui/editors/gxComboBox.h"
#include "ui/editors/gxEditors.h"

using kxtest::ProbeSay;

namespace {

std::string SpotText(const TPoint& P, TColor AColor) {
  const TColor C = ColorToRGB(AColor);
  return "spot " + kxtest::PointText(P.X, P.Y) + " " + std::to_string(GetRValue(C)) + " " +
         std::to_string(GetGValue(C)) + " " + std::to_string(GetBValue(C));
}

} // namespace

int main() {
  TForm* Form = kxtest::ProbeStart([] {
    gxEditorsInitialize();
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
  });
  Form->SetPosition(poDesigned);
  Form->SetBoundsRect(Bounds(100, 80, 320, 240));
  Form->SetCaption(u"Language");
  auto* ACombo = New<TgxComboBox>(Form);
  ACombo->SetBoundsRect(Bounds(20, 20, 160, 21));
  ACombo->SetParent(Form);
  ACombo->Properties()->SetDropDownListStyle(lsFixedList);
  for (const char16_t* AItem : {u"UK", u"NL", u"DE", u"FR", u"DEFAULT"})
    ACombo->Properties()->Items()->Add(AItem);
  ACombo->SetItemIndex(0);

  bool AReady = false;
  std::string ALast;
  Form->OnPaint = [&](TObject*) {
    if (AReady) return;
    AReady = true;
    ProbeSay("ready " + kxtest::ScreenPointText(ACombo, TPoint(40, 10)) + " " +
             kxtest::ScreenPointText(Form, TPoint(250, 180)));
  };
  Application->OnIdle = [&](TObject*, bool& Done) {
    Done = true;
    if (!AReady) return;
    const bool AOpen = ACombo->DroppedDown();
    const std::string ALine = "state " + StringToUTF8(ACombo->EditingText()) + (AOpen ? " open" : " closed");
    if (ALine == ALast) return;
    ProbeSay(ALast = ALine);
    if (!AOpen) return;
    auto* AList = static_cast<TgxComboBoxListBox*>(ACombo->LookupData()->List());
    const TRect R = ACombo->PopupWindow()->BoundsRect();
    const Integer H = AList->GetItemHeight();
    const Integer ACurrent = std::max<Integer>(AList->ItemIndex(), 0);
    const Integer AOther = ACurrent == 0 ? 1 : 0;
    ProbeSay("list " + kxtest::PointText(R.Left, R.Top) + " " + kxtest::PointText(R.Width(), R.Height()) +
             " " + kxtest::ScreenPointText(AList, TPoint(10, 3 * H + H / 2)));
    ProbeSay(
        SpotText(AList->ClientToScreen(TPoint(AList->ClientWidth() / 2, ACurrent * H + H / 2)), clHighlight));
    ProbeSay(SpotText(AList->ClientToScreen(TPoint(AList->ClientWidth() / 2, AOther * H + H / 2)), clWindow));
  };
  Form->Show();
  Application->Run();
  DoneApplication();
  return 0;
}
