// The classic edit mask: a mask text compiled position by position into a list of items (which kind of
// character a position takes, or the literal standing there), with the case conversion of each position,
// right-to-left filling ("!"), whether literals belong to the value and the blank character
// (";0;*" suffixes). It lays texts onto the positions (Format), gives their stored form (Format2) and
// tells whether a text is complete (IsFullValid). It knows nothing of editors.
#pragma once

#include "platform/runtime/Lists.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Strings.h"

enum TgxCaseControl { ccUpperCase, ccLowerCase, ccUserCase };

// ---------------------------------------------------------------------------------------------------
// Position items

class TgxStandardMaskCustomItem : public TObject {
  KX_ABSTRACT_CLASS(TgxStandardMaskCustomItem, TObject)
 public:
  // Whether AChar may stand at the position; a fill position converts AChar's case either way.
  virtual bool Check(Char& AChar) = 0;
};

class TgxStandardMaskLiteralItem : public TgxStandardMaskCustomItem {
  KX_CLASS(TgxStandardMaskLiteralItem, TgxStandardMaskCustomItem)
 public:
  using Inherited::Create;
  void Create(Char ALiteral) { FLiteral = ALiteral; }
  bool Check(Char& AChar) override { return AChar == FLiteral; }
  Char Literal() const { return FLiteral; }

 private:
  Char FLiteral = 0;
};

// A position the user fills.
class TgxStandardMaskManyItem : public TgxStandardMaskCustomItem {
  KX_ABSTRACT_CLASS(TgxStandardMaskManyItem, TgxStandardMaskCustomItem)
 public:
  using Inherited::Create;
  void Create(TgxCaseControl ACaseControl, bool AOptional) {
    FCaseControl = ACaseControl;
    FOptional = AOptional;
  }
  bool Check(Char& AChar) override;
  TgxCaseControl CaseControl() const { return FCaseControl; }
  bool Optional() const { return FOptional; }

 protected:
  void DoCaseControl(Char& AChar) const;
  // The answer on the unconverted character.
  virtual bool IsValid(Char AChar) const = 0;

  TgxCaseControl FCaseControl = ccUserCase;
  bool FOptional = false;
};

class TgxStandardMaskAlphaItem : public TgxStandardMaskManyItem {
  KX_CLASS(TgxStandardMaskAlphaItem, TgxStandardMaskManyItem)
 protected:
  bool IsValid(Char AChar) const override;
};

class TgxStandardMaskAlphaNumericItem : public TgxStandardMaskManyItem {
  KX_CLASS(TgxStandardMaskAlphaNumericItem, TgxStandardMaskManyItem)
 protected:
  bool IsValid(Char AChar) const override;
};

class TgxStandardMaskASCIIItem : public TgxStandardMaskManyItem {
  KX_CLASS(TgxStandardMaskASCIIItem, TgxStandardMaskManyItem)
 protected:
  bool IsValid(Char /*AChar*/) const override { return true; }
};

class TgxStandardMaskNumericItem : public TgxStandardMaskManyItem {
  KX_CLASS(TgxStandardMaskNumericItem, TgxStandardMaskManyItem)
 protected:
  bool IsValid(Char AChar) const override;
};

// A digit or a sign; always optional.
class TgxStandardMaskNumericSymbolItem : public TgxStandardMaskManyItem {
  KX_CLASS(TgxStandardMaskNumericSymbolItem, TgxStandardMaskManyItem)
 protected:
  bool IsValid(Char AChar) const override;
};

// ---------------------------------------------------------------------------------------------------
// The mask

class TgxStandardMask : public TObject {
  KX_CLASS(TgxStandardMask, TObject)
 public:
  void Create();
  void Destroy() override;

  void Compile(const String& AMask);
  void Clear();
  // Lays the characters of AText onto the positions (from the right with "!"); characters no remaining
  // position takes are dropped. AChangeCase keeps the positions' case conversion.
  void Format(String& AText, bool AChangeCase = true, bool AMatchForBlanksAndLiterals = true);
  // The stored form: blanks become spaces, literals only when they are saved.
  void Format2(String& AText);
  bool IsBlank(Char AChar) const { return AChar == FBlank || AChar == u' '; }
  // The text is complete; positions' case conversion is applied to AText.
  bool IsFullValid(String& AText);

  Char Blank() const { return FBlank; }
  Integer Count() const { return FItems->Count(); }
  // The empty value: a space per fill position, the literals when they are saved.
  String EmptyString() const;
  // What an empty editor shows: the literals, and the blank at each fill position.
  String FullEmptyString() const;
  TgxStandardMaskCustomItem* Items(Integer Index) const {
    return static_cast<TgxStandardMaskCustomItem*>(FItems->Items(Index));
  }
  String Mask() const { return FMask; }
  bool Leading() const { return FLeading; }
  bool SaveLiteralCharacters() const { return FSaveLiteralCharacters; }

  String GetEmptyString() const { return EmptyString(); }
  String GetFullEmptyString() const { return FullEmptyString(); }
  Integer GetCount() const { return Count(); }
  TgxStandardMaskCustomItem* GetItems(Integer Index) const { return Items(Index); }

 protected:
  // A leading "!" fills from the right; it is removed from AMask.
  void DoCompileHead(String& AMask);
  void DoCompileBody(const String& AMask);

 private:
  void AddLiteral(Char ALiteral);
  void AddFill(TClass AClass, TgxCaseControl ACaseControl, bool AOptional);
  bool IsLiteral(Integer Index) const;

  // Fields in the designed order.
  Char FBlank = u'_';
  TObjectList* FItems = nullptr;
  bool FLeading = false;
  bool FSaveLiteralCharacters = true;
  String FMask;
};
