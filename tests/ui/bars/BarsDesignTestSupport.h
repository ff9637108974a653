// What the customization tests share: a form designer stand-in that the tests attach to a manager put
// into design mode, and a description of a menu's entries.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBarSelection.h"

namespace barstest {

// Puts a component into or out of design mode.
struct TDesignMode : TComponent {
  static void Set(TComponent* C, bool AOn) { (C->*&TDesignMode::SetComponentState)(csDesigning, AOn); }
};

// A designer that keeps a plain selection: TkxBarSelectionOperation::soAdd adds, soExclude removes,
// soExclusive replaces; each object that joins or leaves is told.
class TTestDesigner : public IkxBarDesigner {
 public:
  bool CanAddComponents() override { return AllowAdding; }
  bool CanDeleteComponent(TComponent*) override { return true; }
  void GetSelection(TkxBarObjectList& AList) override {
    AList.insert(AList.end(), Selection.begin(), Selection.end());
  }
  bool IsComponentSelected(TObject* AObject) override {
    return std::find(Selection.begin(), Selection.end(), AObject) != Selection.end();
  }
  void SelectComponent(TObject* AObject, TkxBarSelectionOperation AOperation) override {
    TkxBarObjectList Changed;
    if (AOperation == soExclusive) {
      Changed = Selection;
      Selection.clear();
    }
    if (AOperation == soExclude) {
      if (IsComponentSelected(AObject)) {
        std::erase(Selection, AObject);
        Changed.push_back(AObject);
      }
    } else if (AObject && !IsComponentSelected(AObject)) {
      Selection.push_back(AObject);
      Changed.push_back(AObject);
    }
    for (TObject* O : Changed)
      if (IkxBarSelectableItem* S = GetSelectableItem(O)) S->SelectionChanged();
  }
  void SetSelection(const TkxBarObjectList& AList) override { Selection = AList; }
  String UniqueName(const String& ABaseName) override { return ABaseName + u"1"; }
  void Modified() override { ++ModifiedCount; }

  TkxBarObjectList Selection;
  bool AllowAdding = true;
  Integer ModifiedCount = 0;
};

inline std::string Utf8(const String& S) {
  std::string R;
  for (char16_t C : S)
    R += static_cast<char>(C);
  return R;
}

// One entry per link: "-" before an entry that starts a group, the caption, "[x]" or "[ ]" for a check
// entry, "(off)" for a disabled one, and a sub-menu's entries in braces.
inline std::string Entries(TkxBarItemLinks* ALinks) {
  std::string S;
  for (Integer I = 0; I < ALinks->Count(); ++I) {
    TkxBarItemLink* L = ALinks->Items(I);
    TkxBarItem* It = L->Item();
    if (!S.empty()) S += "; ";
    if (L->OwnBeginGroup()) S += "-";
    S += Utf8(It->Caption());
    if (auto* B = dynamic_cast<TkxBarButton*>(It); B && B->ButtonStyle() == bsChecked)
      S += B->Down() ? "[x]" : "[ ]";
    if (!It->Enabled()) S += "(off)";
    if (auto* Sub = dynamic_cast<TCustomkxBarSubItem*>(It)) S += "{" + Entries(Sub->ItemLinks()) + "}";
  }
  return S;
}

// Runs AAction, answering the message box it shows with the key; the box's text, empty without one.
template <class F> String AnswerMessageBox(int AKey, F&& AAction) {
  String Shown;
  KxHeadlessSetIdleHandler([&] {
    HWND Box = FindWindowW(u"#32770", nullptr);
    if (!Box) return;
    char16_t Buf[256] = {};
    GetWindowTextW(GetDlgItem(Box, 0xFFFF), Buf, 256);
    Shown = Buf;
    KxHeadlessKey(AKey);
  });
  AAction();
  KxHeadlessSetIdleHandler(nullptr);
  return Shown;
}

// The entry of the links (at any depth) with the caption, or none.
inline TkxBarItem* EntryNamed(TkxBarItemLinks* ALinks, const String& ACaption) {
  for (Integer I = 0; I < ALinks->Count(); ++I) {
    TkxBarItem* It = ALinks->Items(I)->Item();
    if (It->Caption() == ACaption) return It;
    if (auto* Sub = dynamic_cast<TCustomkxBarSubItem*>(It))
      if (TkxBarItem* R = EntryNamed(Sub->ItemLinks(), ACaption)) return R;
  }
  return nullptr;
}

} // namespace barstest
