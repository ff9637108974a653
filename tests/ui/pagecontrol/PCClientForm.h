// The client's main page control as its form file describes it: style 11 in a flat look-and-feel without
// native style and with skin "Foggy", three sheets, each with a button that shows the next sheet, the main
// sheet active, and the page client rectangle stored with the tabs shown (left 5, top 27, right 950, bottom
// 780). At start-up the program hides the tabs and shows the main sheet. Shared by the headless tests and
// the program that the Xvfb test runs.
#pragma once

#include "platform/forms/StdCtrlsButton.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/ObjectText.h"
#include "tests/support/ComponentStream.h"
#include "ui/pagecontrol/gxPCPageControl.h"

namespace pcclient {

constexpr Integer kWidth = 955;
constexpr Integer kHeight = 785;
inline const char16_t* const kSheetNames[] = {u"MainSheet", u"SettingsSheet", u"ViewSheet"};
inline const char16_t* const kCaptions[] = {u"Main", u"Settings", u"View"};

// The form text of the control, of class AClassName; without AClientRect the four ClientRect values are
// left out, as in a form file written before they were filed.
inline String FormText(const String& AClassName, bool AClientRect) {
  String S = u"object PageControl: " + AClassName +
             u"\n  Left = 0\n  Top = 0\n  Width = 955\n  Height = 785\n  Properties.Style = 11\n"
             u"  LookAndFeel.Kind = lfFlat\n  LookAndFeel.NativeStyle = False\n"
             u"  LookAndFeel.SkinName = 'Foggy'\n  Properties.ActivePage = MainSheet\n";
  if (AClientRect)
    S += u"  ClientRectBottom = 780\n  ClientRectLeft = 5\n  ClientRectRight = 950\n  ClientRectTop = 27\n";
  for (int I = 0; I < 3; ++I) {
    S += u"  object " + String(kSheetNames[I]) + u": TgxTabSheet\n    Caption = '" + kCaptions[I] +
         u"'\n    object " + kCaptions[I] +
         u"Button: TButton\n      Left = 16\n      Top = 16\n      Width = 120\n      Height = 25\n"
         u"      Caption = 'Show " +
         kCaptions[(I + 1) % 3] + u"'\n    end\n  end\n";
  }
  return S + u"end\n";
}

inline TBytes FromText(const String& AText) {
  auto Input = MakeOwned<TStringStream>(AText);
  auto Output = MakeOwned<TBytesStream>();
  ObjectTextToBinary(Input.get(), Output.get());
  return Output->Bytes();
}

// The classes the form file names.
inline void RegisterFormClasses() {
  RegisterClass(TgxPageControl::StaticClass());
  RegisterClass(TgxTabSheet::StaticClass());
  RegisterClass(TButton::StaticClass());
}

// Reads the form into ATarget (a page control of the class the text names) and binds each sheet's button
// to show the next sheet, as the client switches its pages by program.
inline void Load(TgxPageControl* ATarget, bool AClientRect = true) {
  RegisterFormClasses();
  streamtest::ReadRoot(FromText(FormText(ATarget->ClassName(), AClientRect)), ATarget);
  for (Integer I = 0; I < ATarget->PageCount(); ++I) {
    auto* Button = static_cast<TButton*>(ATarget->Pages(I)->Controls(0));
    Button->OnClick = [ATarget, I](TObject*) {
      ATarget->SetActivePage(ATarget->Pages((I + 1) % ATarget->PageCount()));
    };
  }
}

// The client's start-up: every tab hidden, which leaves no page active, then the main sheet shown by
// program.
inline void StartUp(TgxPageControl* AControl) {
  for (Integer I = 0; I < AControl->PageCount(); ++I)
    AControl->Pages(I)->SetTabVisible(false);
  AControl->SetActivePage(AControl->Pages(0));
}

} // namespace pcclient
