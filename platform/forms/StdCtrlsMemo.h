// The memo: an edit of several lines, with its lines as strings.
#pragma once

#include "platform/forms/StdCtrlsEdit.h"
#include "platform/runtime/Strings.h"

// The memo's lines: a TStrings over the window's text (lines end with CR LF).
class TCustomMemo;
// Presents a memo's text as a list of strings. Its only field is the pointer to the memo, so it
// stores no lines of its own that could drift from the text.
class TMemoStrings : public TStrings {
  KX_CLASS(TMemoStrings, TStrings)
 public:
  // The memo is referred to, not owned: the class has no Destroy override that would free it. The
  // pointer must be set before the list is used.
  void Create(TCustomMemo* AMemo) { FMemo = AMemo; }
  String Get(Integer Index) override;
  Integer GetCount() override;
  void Put(Integer Index, const String& S) override;
  void Insert(Integer Index, const String& S) override;
  void Delete(Integer Index) override;
  void Clear() override;

 protected:
  String GetTextStr() override;
  void SetTextStr(const String& Value) override;
  void SetUpdateState(bool Updating) override;
  std::vector<String> Lines();
  void SetLines(const std::vector<String>& Lines);

 private:
  TCustomMemo* FMemo = nullptr;
};

class TCustomMemo : public TCustomEdit {
  KX_CLASS(TCustomMemo, TCustomEdit)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TStrings* Lines() const { return FLines; }
  // Assigns into the existing FLines, so the pointer that Lines() returned earlier remains the
  // memo's list.
  void SetLines(TStrings* Value) { FLines->Assign(Value); }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool WantReturns() const { return FWantReturns; }
  // Only stores the flag; the window is not rebuilt or told.
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }
  // The caret's line and column (0-based).
  TPoint CaretPos();
  void SetCaretPos(const TPoint& Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  // Key comes by reference, so the override can change the character that later handling sees.
  void KeyPress(Char& Key) override;
  TStrings* FLines = nullptr;

 private:
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FWantTabs = false;
};

class TMemo : public TCustomMemo {
  KX_CLASS(TMemo, TCustomMemo)
};
