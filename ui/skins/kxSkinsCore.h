// The skin model's shared pieces: the image-set switch and the descriptive details of a skin or painter
// (names, notes and two icons) that pickers and lists of styles show.
#pragma once

#include "platform/runtime/Components.h"

class TkxSmartImage;

enum TkxSkinIconSize { sis16, sis48 };
enum TkxSkinImageSet { imsDefault, imsOriginal, imsAlternate };

// Which image set skin elements draw from; the root look-and-feel's reset puts it back to imsDefault.
extern TkxSkinImageSet kxSkinsUseImageSet;

// The details of a skin: its names, notes and a small and a large icon. A change of a text or of either
// icon's picture notifies OnChange, once at the end of a BeginUpdate/EndUpdate bracket.
class TkxSkinDetails : public TPersistent {
  KX_CLASS(TkxSkinDetails, TPersistent)
 public:
  virtual void Create();
  void Destroy() override;
  // Copies the four texts and both icons of another details object; other classes are ignored.
  void Assign(TPersistent* Source) override;

  void BeginUpdate();
  void EndUpdate();
  // Empties the four texts and both icons.
  virtual void Clear();
  // Loads the default icon of that size.
  void ResetIcon(TkxSkinIconSize ASize);

  const String& DisplayName() const { return FDisplayName; }
  void SetDisplayName(const String& AValue);
  const String& GroupName() const { return FGroupName; }
  void SetGroupName(const String& AValue);
  const String& Name() const { return FName; }
  void SetName(const String& AValue);
  const String& Notes() const { return FNotes; }
  void SetNotes(const String& AValue);
  TkxSmartImage* GetIcon(TkxSkinIconSize ASize) const { return FIcons[ASize]; }
  TkxSmartImage* Icons(TkxSkinIconSize ASize) const { return GetIcon(ASize); }
  Integer UpdateCount() const { return FUpdateCount; }
  Int64 DataOffset() const { return FDataOffset; }

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent AValue) { FOnChange = std::move(AValue); }

 protected:
  // Fires OnChange unless an update bracket is open.
  virtual void Changed();

 private:
  void DoIconsChanged(TObject* Sender);
  void SetText(String& AField, const String& AValue);

  String FDisplayName;
  String FGroupName;
  TkxSmartImage* FIcons[2] = {nullptr, nullptr};
  String FName;
  String FNotes;
  Integer FUpdateCount = 0;
  TNotifyEvent FOnChange;
  Int64 FDataOffset = 0;
};
