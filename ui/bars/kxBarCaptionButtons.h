// The caption buttons of a toolbar: small glyph buttons a bar shows on its window, with their states
// following the mouse, hints while hot, clicks, and the copies a merged bar takes over.
#pragma once

#include "ui/bars/kxBar.h"

class TkxScreenTip;
class TgxFreeNotificator;
class TkxBarCaptionButtons;

class TkxBarCaptionButton : public TgxInterfacedCollectionItem, public IkxBarHintKeeper {
  KX_CLASS(TkxBarCaptionButton, TgxInterfacedCollectionItem)
 public:
  // The states of a button.
  static constexpr Integer kNormal = 0, kDisabled = 1, kHot = 2, kPressed = 4;

  void Create(TCollection* ACollection) override;
  void Destroy() override;
  // Copies Enabled, Glyph, Hint, KeyTip, the rectangle, ScreenTip and OnClick of another button.
  void Assign(TPersistent* ASource) override;

  bool Enabled() const { return FEnabled; }
  // Disabled is state 1, enabled state 0.
  void SetEnabled(bool AValue);
  TBitmap* Glyph() const { return FGlyph; }
  void SetGlyph(TBitmap* AValue) { FGlyph->Assign(AValue); }
  const String& Hint() const { return FHint; }
  void SetHint(const String& AValue) { FHint = AValue; }
  const String& KeyTip() const { return FKeyTip; }
  void SetKeyTip(const String& AValue) { FKeyTip = AValue; }
  TkxScreenTip* ScreenTip() const { return FScreenTip; }
  // A screen tip freed elsewhere is forgotten.
  void SetScreenTip(TkxScreenTip* AValue);
  // The button's rectangle in its toolbar window, set by the toolbar.
  const TRect& Rect() const { return FRect; }
  virtual TClass GetAccessibilityHelperClass() const;
  TkxBarAccessibilityHelper* IAccessibilityHelper();
  TkxBarAccessibilityHelper* FIAccessibilityHelper = nullptr;
  void SetRect(const TRect& AValue) { FRect = AValue; }
  Integer State() const { return FState; }
  // A change shows the button's hint when it turns hot, hides it otherwise, and reports a change.
  void SetState(Integer AValue);
  const TNotifyEvent& OnClick() const { return FOnClick; }
  // Reports a change of all buttons.
  void SetOnClick(TNotifyEvent AValue);
  TkxBarCaptionButtons* CreatedFromMergingWith() const { return FCreatedFromMergingWith; }

  // Fires OnClick.
  virtual void Click();
  // The hint, only while the button is hot.
  virtual String DoHint();
  // The toolbar window of the owning bar.
  TkxBarControl* Parent() const;
  TkxBarCaptionButtons* Buttons() const;

  // IkxBarHintKeeper
  bool GetHintInfo(String& AHint, String& AShortCut, bool& ANeedHide) override;
  bool IsHintObjectEnabled() override { return FEnabled; }

 private:
  friend class TkxBarCaptionButtons;
  bool FEnabled = true;
  TBitmap* FGlyph = nullptr;
  String FHint;
  String FKeyTip;
  TgxFreeNotificator* FNotifyComponent = nullptr;
  TRect FRect{};
  TkxScreenTip* FScreenTip = nullptr;
  Integer FState = kNormal;
  TNotifyEvent FOnClick;
  TkxBarCaptionButtons* FCreatedFromMergingWith = nullptr;
};

class TkxBarCaptionButtons : public TgxOwnedInterfacedCollection {
  KX_CLASS(TkxBarCaptionButtons, TgxOwnedInterfacedCollection)
 public:
  void Create(TkxBar* ABar);
  void Destroy() override;
  virtual TClass GetAccessibilityHelperClass() const;
  TkxBarAccessibilityHelper* IAccessibilityHelper();
  TkxBarAccessibilityHelper* FIAccessibilityHelper = nullptr;
  TkxBarCaptionButton* Add() { return static_cast<TkxBarCaptionButton*>(TCollection::Add()); }
  TkxBarCaptionButton* Items(Integer AIndex) const {
    return static_cast<TkxBarCaptionButton*>(GetItem(AIndex));
  }
  TkxBar* Bar() const { return FBar; }

  // Adds a copy of each of the other buttons, remembering where it came from.
  virtual void Merge(TkxBarCaptionButtons* AButtons);
  // Frees, from the last, every button merged from those buttons (from any, given none).
  virtual void Unmerge(TkxBarCaptionButtons* AButtons);
  // The enabled buttons follow the mouse: hot under the point, pressed when the button is held there.
  void UpdateButtonStates(const TPoint& P, bool APressed);
  // The first enabled button whose rectangle holds the point; -1 over none.
  Integer GetButtonIndex(const TPoint& P) const;
  // The union of the buttons' rectangles (empty when none).
  TRect Rect() const;

 private:
  TkxBar* FBar = nullptr;
};
