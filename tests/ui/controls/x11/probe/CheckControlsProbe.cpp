// The program the check controls test runs on its own X server: the client's check boxes and 100-queue
// list (tests/ui/controls/CheckClientForm.h) on their form at (20, 20). It prints
//   "ready <x> <y>"             the form's client top-left on the screen, once it has painted;
//   "box <n> <x> <y>"           the middle of check box n (0 total bar, 1 auto start, 2 trace);
//   "check <i> <x> <y>"         the middle of list item i's check, for the first six items;
//   "text <i> <x> <y>"          a point on list item i's text, for the first six items;
//   "click <n>"                 when check box n fires OnClick;
//   "boxes <s0><s1><s2>"        the boxes' states (0 unchecked, 1 checked, 2 grayed) after an edit value
//                               change;
//   "clickcheck <i> <p> <n>"    when the list fires OnClickCheck for item i, previous and new state;
//   "ticked <n> <value>"        after it, the ticked items and the list's value;
//   "closed"                    when the form closes; then the program ends.
#include <string>

#include "tests/support/ProbeMain.h"
#include "tests/ui/controls/CheckClientForm.h"

int main() {
  TForm* Form = kxtest::ProbeStart();
  Form->SetLeft(20);
  Form->SetTop(20);
  const checkclient::TCheckClientControls C = checkclient::Build(Form);
  TgxCheckBox* Boxes[] = {C.TotalBarCheck, C.AutoStartBox, C.TraceBox};
  for (int N = 0; N < 3; ++N) {
    Boxes[N]->OnClick = [N](TObject*) { kxtest::ProbeSay("click " + std::to_string(N)); };
    Boxes[N]->ActiveProperties()->OnEditValueChanged = [&Boxes](TObject*) {
      std::string S = "boxes ";
      for (TgxCheckBox* B : Boxes)
        S += std::to_string(static_cast<int>(B->State()));
      kxtest::ProbeSay(S);
    };
  }
  TgxCheckListBox* List = C.QueueListBox;
  List->SetOnClickCheck([List](TObject*, Integer AIndex, TgxCheckBoxState APrev, TgxCheckBoxState ANew) {
    kxtest::ProbeSay("clickcheck " + std::to_string(AIndex) + " " + std::to_string(static_cast<int>(APrev)) +
                     " " + std::to_string(static_cast<int>(ANew)));
    int Ticked = 0;
    for (Integer I = 0; I < List->Count(); ++I)
      Ticked += List->Items()->Items(I)->Checked() ? 1 : 0;
    kxtest::ProbeSay("ticked " + std::to_string(Ticked) + " " + std::to_string(List->EditValue().AsInt64()));
  });
  bool Ready = false;
  Form->OnPaint = [&](TObject*) {
    if (Ready) return;
    Ready = true;
    kxtest::ProbeSay("ready " + kxtest::ScreenPointText(Form, TPoint(0, 0)));
    for (int N = 0; N < 3; ++N)
      kxtest::ProbeSay(
          "box " + std::to_string(N) + " " +
          kxtest::ScreenPointText(Boxes[N], TPoint(Boxes[N]->Width() / 2, Boxes[N]->Height() / 2)));
    TgxCustomInnerCheckListBox* Inner = List->InnerCheckListBox();
    for (Integer I = 0; I < 6; ++I) {
      const TRect Item = Inner->ItemRect(I);
      const TRect Check = Inner->GetCheckAreaRect(Item);
      kxtest::ProbeSay("check " + std::to_string(I) + " " +
                       kxtest::ScreenPointText(
                           Inner, TPoint((Check.Left + Check.Right) / 2, (Check.Top + Check.Bottom) / 2)));
      kxtest::ProbeSay("text " + std::to_string(I) + " " +
                       kxtest::ScreenPointText(Inner, TPoint(Item.Left + 60, (Item.Top + Item.Bottom) / 2)));
    }
  };
  Form->OnClose = [](TObject*, TCloseAction&) { kxtest::ProbeSay("closed"); };
  Form->Show();
  checkclient::FillQueues(List);
  Application->Run();
  // The form and its windows go while the program's units still live.
  FreeObject(Form);
  return 0;
}
