// The nav bar's stored layout in the sections of an ini file or a registry key: "Layout", "Style" + n,
// "Item" + n and "Group" + n. A layout is checked whole before anything of it is applied, so a corrupted
// or foreign one leaves the nav bar as it was.
#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "platform/runtime/Collections.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarGroupControl.h"

namespace {

// The section that holds the counts, the view and the values of the whole nav bar.
// CheckRegIniLayout rejects a storage without it, and a count key missing from it makes the
// matching loader leave its collection as it is.
const char16_t* const kLayout = u"Layout";

// Numbers start at 0, so the first item is in "Item0" and index 12 gives "Item12". IsLayoutSection
// accepts just such names, so a section named in another way would not be erased by the next save.
String Section(const char16_t* APrefix, Integer AIndex) {
  return APrefix + IntToStr(AIndex);
}

// The largest font sizes in points and heights in pixels that a font takes.
constexpr Integer kMaxFontSize = 1638;
constexpr Integer kMaxFontHeight = 2184;

// Ties a key of the storage to the slot number that Styles() and SetStyles() take. Keys are looked
// up by name, so the order of the rows is free, but a changed Slot would send indexes already
// stored to another style.
struct TSlotKey {
  const char16_t* Key;
  Integer Slot;
};
// Written to and read from the "Layout" section itself, not a section of their own. Slot 7 is the
// number that the navigation pane's HeaderStyle passes to NavBarStyleOf, so the two must change
// together.
const TSlotKey kNavBarStyleKeys[] = {{u"StyleBackgroundStyleIndex", 0},
                                     {u"StyleButtonStyleIndex", 4},
                                     {u"StyleButtonHotTrackedStyleIndex", 5},
                                     {u"StyleButtonPressedStyleIndex", 6},
                                     {u"StyleDropTargetGroupStyleIndex", 2},
                                     {u"StyleDropTargetLinkStyleIndex", 3},
                                     {u"StyleHintStyleIndex", 1},
                                     {u"StyleNavigationPaneHeaderStyleIndex", 7}};
// Slots 1, 4 and 5 have no key here, so neither WriteSlots nor ReadSlots touches them for a group.
const TSlotKey kGroupStyleKeys[] = {
    {u"StyleBackgroundStyleIndex", 0},        {u"StyleHeaderStyleIndex", 2},
    {u"StyleHeaderActiveStyleIndex", 3},      {u"StyleHeaderHotTrackedStyleIndex", 6},
    {u"StyleHeaderPressedStyleIndex", 7},     {u"ChildCaptionStyleIndex", 8},
    {u"ChildCaptionHotTrackedStyleIndex", 9}, {u"ChildCaptionPressedStyleIndex", 10}};
const TSlotKey kItemStyleKeys[] = {{u"StyleStyleIndex", 0},
                                   {u"StyleDisabledStyleIndex", 1},
                                   {u"StyleHotTrackedStyleIndex", 2},
                                   {u"StylePressedStyleIndex", 3}};

// Being noreturn, it lets the checks go straight on after a failed test without a return of their
// own. AKey is empty when the section itself is what is missing.
[[noreturn]] void LayoutError(const String& ASection, const String& AKey) {
  throw EkxException(Format(u"The stored layout is not valid: section [%s], key \"%s\"", {ASection, AKey}));
}

// The sections of the layout's own kinds: "Layout", and "Style", "Item" or "Group" followed by digits only.
bool IsLayoutSection(const String& AName) {
  if (AName == kLayout) return true;
  for (const char16_t* APrefix : {u"Style", u"Item", u"Group"}) {
    const String P = APrefix;
    // The size test has to be strict: all_of is true for an empty range, so a bare "Item" would
    // pass and be erased by SaveToRegIni. "Item12" passes, while "Items" and "Item1a" do not and
    // survive a save.
    if (AName.size() > P.size() && AName.compare(0, P.size(), P) == 0 &&
        std::all_of(AName.begin() + static_cast<std::ptrdiff_t>(P.size()), AName.end(),
                    [](char16_t C) { return C >= u'0' && C <= u'9'; }))
      return true;
  }
  return false;
}

// Counts names and not numbers: "Item0" and "Item7" give 2. CheckedCount uses the result as an
// upper bound and then looks for each number by itself.
Integer CountSections(TStrings* ASections, const char16_t* APrefix) {
  Integer AResult = 0;
  for (Integer I = 0; I < ASections->Count(); ++I)
    if (IsLayoutSection(ASections->Strings(I)) &&
        ASections->Strings(I).compare(0, String(APrefix).size(), APrefix) == 0)
      ++AResult;
  return AResult;
}

// Two upper-case digits for each byte, the high half first, so 0x3F becomes "3F" and no bytes give
// an empty string. HexToBytes reads this back.
String BytesToHex(const TBytes& ABytes) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  String AResult;
  AResult.reserve(ABytes.size() * 2);
  for (Byte B : ABytes) {
    AResult += kDigits[B >> 4];
    AResult += kDigits[B & 15];
  }
  return AResult;
}

// Takes digits of either case; "1f" gives 1 * 16 + 15 = 31. An odd length or a foreign character
// returns false, and ABytes may then hold the bytes before the bad one, so a caller must not use
// it. An empty text succeeds with no bytes.
bool HexToBytes(const String& AText, TBytes& ABytes) {
  if (AText.size() % 2 != 0) return false;
  auto Digit = [](char16_t C) -> int {
    if (C >= u'0' && C <= u'9') return C - u'0';
    if (C >= u'A' && C <= u'F') return C - u'A' + 10;
    if (C >= u'a' && C <= u'f') return C - u'a' + 10;
    return -1;
  };
  ABytes.clear();
  for (std::size_t I = 0; I < AText.size(); I += 2) {
    const int H = Digit(AText[I]), L = Digit(AText[I + 1]);
    if (H < 0 || L < 0) return false;
    ABytes.push_back(static_cast<Byte>(H * 16 + L));
  }
  return true;
}

// The graphic a style's "ImageClass" and "Image" name, read from its bytes; nil when there is none.
// Throws the layout error for a class that is not a registered graphic and for bytes it cannot read.
TOwned<TGraphic> ReadStyleGraphic(TCustomIniFile* AStorage, const String& ASection) {
  // The "Image" key decides: a section with "ImageClass" alone counts as one without a graphic.
  if (!AStorage->ValueExists(ASection, u"Image")) return nullptr;
  TBytes ABytes;
  if (!HexToBytes(AStorage->ReadString(ASection, u"Image", String()), ABytes))
    LayoutError(ASection, u"Image");
  const String AClassName = AStorage->ReadString(ASection, u"ImageClass", String());
  // The name comes from the storage and can be that of another registered class, so its descent
  // from TGraphic is tested before NewOf makes an object of it. Without the test an unrelated
  // object would be used as a graphic.
  TClass AClass = GetClass(AClassName);
  if (!AClass || !TObject::ClassInheritsFrom(AClass, TGraphic::StaticClass()))
    LayoutError(ASection, u"ImageClass");
  TOwned<TGraphic> AGraphic(NewOf<TGraphic>(AClass));
  // What the graphic throws over bytes it can't read is turned into the layout error, so a caller
  // of the check meets one kind of failure that names the section and key.
  try {
    auto AStream = MakeOwned<TBytesStream>(ABytes);
    AGraphic->LoadFromStream(AStream.get());
  } catch (const Exception&) {
    LayoutError(ASection, u"Image");
  }
  return AGraphic;
}

// Both bounds belong to the range. A missing key passes, because the loaders then fall back on a
// default instead of a stored value.
void CheckRange(TCustomIniFile* AStorage, const String& ASection, const char16_t* AKey, Integer AMin,
                Integer AMax) {
  if (!AStorage->ValueExists(ASection, AKey)) return;
  const Integer AValue = AStorage->ReadInteger(ASection, AKey, AMin);
  if (AValue < AMin || AValue > AMax) LayoutError(ASection, AKey);
}

// A count of the "Layout" section that the storage's sections can hold.
Integer CheckedCount(TCustomIniFile* AStorage, TStrings* ASections, const char16_t* AKey,
                     const char16_t* APrefix) {
  // A missing count means 0 here, and the loader of that collection returns early on the same
  // test.
  if (!AStorage->ValueExists(kLayout, AKey)) return 0;
  const Integer ACount = AStorage->ReadInteger(kLayout, AKey, -1);
  // The bound comes before the loop below, so a stored count of two billion fails at once instead
  // of starting as many lookups. The default of -1 makes a read that falls back on it fail too.
  if (ACount < 0 || ACount > CountSections(ASections, APrefix)) LayoutError(kLayout, AKey);
  // Enough sections are not enough, they must also be numbered without a gap: with a count of 2,
  // "Item0" and "Item2" pass the bound, and the missing "Item1" is caught here. Sections beyond
  // the count are ignored.
  for (Integer I = 0; I < ACount; ++I)
    if (!AStorage->SectionExists(Section(APrefix, I))) LayoutError(Section(APrefix, I), AKey);
  return ACount;
}

// The limits are those that ReadStyle needs for its casts: an "AlphaBlending" of 256 would turn
// into 0 as a Byte, and a "GradientMode" outside its list would become an enum value without a
// name. A new cast there needs its range here.
void CheckStyleSection(TCustomIniFile* AStorage, const String& ASection) {
  CheckRange(AStorage, ASection, u"AlphaBlending", 0, 255);
  CheckRange(AStorage, ASection, u"AlphaBlending2", 0, 255);
  CheckRange(AStorage, ASection, u"GradientMode", gmHorizontal, gmBackwardDiagonal);
  CheckRange(AStorage, ASection, u"HAlignment", haLeft, haRight);
  CheckRange(AStorage, ASection, u"VAlignment", 0, 2);
  CheckRange(AStorage, ASection, u"FontCharset", 0, 255);
  CheckRange(AStorage, ASection, u"FontPitch", fpDefault, fpFixed);
  CheckRange(AStorage, ASection, u"FontSize", -kMaxFontSize, kMaxFontSize);
  CheckRange(AStorage, ASection, u"FontHeight", -kMaxFontHeight, kMaxFontHeight);
  // Called for what it throws; the graphic itself is dropped, and ReadStyle decodes the bytes
  // again. That costs a second decoding but finds a broken image before the repository is cleared.
  ReadStyleGraphic(AStorage, ASection);
}

// Every group section: its link count within its keys, a parent that is another group and closes no
// cycle, positions of 0 or more, and a control name no other group takes.
void CheckGroupSections(TCustomIniFile* AStorage, Integer ACount, Integer AGroupCount,
                        bool AAllowChildGroups) {
  // Filled with -1, the mark of a root group. When child groups are not allowed it stays that way,
  // and the search for cycles at the end stops at once for each group.
  std::vector<Integer> AParents(static_cast<std::size_t>(ACount), -1);
  std::set<String> AControls;
  auto AKeys = MakeOwned<TStringList>();
  for (Integer N = 0; N < ACount; ++N) {
    const String ASection = Section(u"Group", N);
    if (AStorage->ValueExists(ASection, u"LinkCount")) {
      const Integer ALinks = AStorage->ReadInteger(ASection, u"LinkCount", -1);
      if (ALinks < 0) LayoutError(ASection, u"LinkCount");
      if (ALinks > 0) {
        AStorage->ReadSection(ASection, AKeys.get());
        // A coarse bound: the section has other keys beside those of its links, so a count above
        // the number of keys can't be right. It also keeps the loop in the group's LoadFromIniFile
        // to a sensible length.
        if (ALinks > AKeys->Count()) LayoutError(ASection, u"LinkCount");
      }
    }
    if (AAllowChildGroups) {
      const Integer AParent = AStorage->ReadInteger(ASection, u"ParentGroupIndex", -1);
      // The parent may be -1 for none, or a group that the nav bar has beyond the stored ones,
      // since AGroupCount is the larger of the two counts. With 3 stored groups and 5 present, -1
      // to 4 pass, except the group's own number.
      if (AParent < -1 || AParent >= AGroupCount || AParent == N) LayoutError(ASection, u"ParentGroupIndex");
      AParents[static_cast<std::size_t>(N)] = AParent;
      CheckRange(AStorage, ASection, u"Position", 0, INT_MAX);
    }
    if (AStorage->ReadBool(ASection, u"UseControl", false)) {
      const String AName = AStorage->ReadString(ASection, u"ControlName", String());
      // insert reports false for a name that is there already. An empty name is let through any
      // number of times, as the loader looks up no control for it.
      if (!AName.empty() && !AControls.insert(AName).second) LayoutError(ASection, u"ControlName");
    }
  }
  for (Integer N = 0; N < ACount; ++N) {
    Integer AStep = 0;
    // Follows the parents up from group N until it meets a root or a group without a section. P ==
    // N finds a cycle through N. The step count ends a walk that runs into a cycle without N: with
    // three groups and parents 0 to 1, 1 to 2 and 2 to 1, the walk from 0 goes 1, 2, 1, 2 and
    // fails at its fourth step.
    for (Integer P = AParents[static_cast<std::size_t>(N)]; P >= 0 && P < ACount;
         P = AParents[static_cast<std::size_t>(P)])
      if (P == N || ++AStep > ACount) LayoutError(Section(u"Group", N), u"ParentGroupIndex");
  }
}

// Writes just the values that the style has assigned, so a missing key tells ReadStyle to keep the
// default. The caller passes the section with the item's own index, on which the indexes stored by
// WriteSlots depend.
void WriteStyle(TCustomIniFile* AStorage, const String& ASection, TkxNavBarStyleItem* AItem) {
  TkxNavBarStyle* S = AItem->Style();
  const TkxBarStyleAssignedValues& A = S->AssignedValues();
  if (A.Contains(savBackColor)) AStorage->WriteInteger(ASection, u"BackColor", S->BackColor());
  if (A.Contains(savBackColor2)) AStorage->WriteInteger(ASection, u"BackColor2", S->BackColor2());
  if (A.Contains(savAlphaBlending)) AStorage->WriteInteger(ASection, u"AlphaBlending", S->AlphaBlending());
  if (A.Contains(savAlphaBlending2)) AStorage->WriteInteger(ASection, u"AlphaBlending2", S->AlphaBlending2());
  // The font is assigned as a whole, so all its parts are written even if a single one was
  // changed.
  if (A.Contains(savFont)) {
    TFont* F = S->Font();
    AStorage->WriteInteger(ASection, u"FontCharset", F->Charset());
    AStorage->WriteInteger(ASection, u"FontColor", F->Color());
    AStorage->WriteInteger(ASection, u"FontHeight", F->Height());
    AStorage->WriteString(ASection, u"FontName", F->Name());
    AStorage->WriteInteger(ASection, u"FontPitch", F->Pitch());
    AStorage->WriteInteger(ASection, u"FontSize", F->Size());
    AStorage->WriteBool(ASection, u"FontStyleBold", F->Style().Contains(fsBold));
    AStorage->WriteBool(ASection, u"FontStyleItalic", F->Style().Contains(fsItalic));
    AStorage->WriteBool(ASection, u"FontStyleUnderline", F->Style().Contains(fsUnderline));
    AStorage->WriteBool(ASection, u"FontStyleStrikeOut", F->Style().Contains(fsStrikeOut));
  }
  if (A.Contains(savGradientMode)) AStorage->WriteInteger(ASection, u"GradientMode", S->GradientMode());
  // An image that is assigned but has no graphic, or an empty one, is left out, so on loading it
  // counts as no image at all.
  if (A.Contains(savImage) && S->Image()->Graphic() && !S->Image()->Graphic()->Empty()) {
    auto AStream = MakeOwned<TBytesStream>();
    S->Image()->Graphic()->SaveToStream(AStream.get());
    // The class name is needed beside the bytes, because ReadStyleGraphic has to create the
    // graphic before it can load it.
    AStorage->WriteString(ASection, u"ImageClass", S->Image()->Graphic()->ClassName());
    AStorage->WriteString(ASection, u"Image", BytesToHex(AStream->Bytes()));
  }
  if (A.Contains(savHAlignment)) AStorage->WriteInteger(ASection, u"HAlignment", S->HAlignment());
  if (A.Contains(savVAlignment))
    AStorage->WriteInteger(ASection, u"VAlignment", static_cast<Integer>(S->VAlignment()));
  AStorage->WriteInteger(ASection, u"Tag", static_cast<Integer>(AItem->Tag()));
}

// A style read with the new item's values as defaults; a stored value equal to the default stays
// unassigned.
void ReadStyle(TCustomIniFile* AStorage, const String& ASection, TkxNavBarStyleItem* AItem) {
  TkxNavBarStyle* S = AItem->Style();
  S->SetBackColor(AStorage->ReadInteger(ASection, u"BackColor", S->BackColor()));
  S->SetBackColor2(AStorage->ReadInteger(ASection, u"BackColor2", S->BackColor2()));
  S->SetAlphaBlending(
      static_cast<Byte>(AStorage->ReadInteger(ASection, u"AlphaBlending", S->AlphaBlending())));
  S->SetAlphaBlending2(
      static_cast<Byte>(AStorage->ReadInteger(ASection, u"AlphaBlending2", S->AlphaBlending2())));
  TFont* F = S->Font();
  F->SetCharset(static_cast<TFontCharset>(AStorage->ReadInteger(ASection, u"FontCharset", F->Charset())));
  F->SetColor(AStorage->ReadInteger(ASection, u"FontColor", F->Color()));
  F->SetHeight(AStorage->ReadInteger(ASection, u"FontHeight", F->Height()));
  F->SetName(AStorage->ReadString(ASection, u"FontName", F->Name()));
  F->SetPitch(static_cast<TFontPitch>(AStorage->ReadInteger(ASection, u"FontPitch", F->Pitch())));
  // The height goes before the size, and the size's default is asked for only then. With no
  // "FontSize" stored, the font is given back the size it has at this point, not one from before
  // the new height.
  F->SetSize(AStorage->ReadInteger(ASection, u"FontSize", F->Size()));
  TFontStyles AStyle = F->Style();
  // The flags add to the style that the new item's font starts with; a key that is false or
  // missing adds nothing.
  if (AStorage->ReadBool(ASection, u"FontStyleBold", false)) AStyle.Include(fsBold);
  if (AStorage->ReadBool(ASection, u"FontStyleItalic", false)) AStyle.Include(fsItalic);
  if (AStorage->ReadBool(ASection, u"FontStyleUnderline", false)) AStyle.Include(fsUnderline);
  if (AStorage->ReadBool(ASection, u"FontStyleStrikeOut", false)) AStyle.Include(fsStrikeOut);
  F->SetStyle(AStyle);
  S->SetGradientMode(static_cast<TkxBarStyleGradientMode>(
      AStorage->ReadInteger(ASection, u"GradientMode", S->GradientMode())));
  // Without an "Image" key the result is nil and the picture is left alone.
  if (TOwned<TGraphic> AGraphic = ReadStyleGraphic(AStorage, ASection))
    S->Image()->SetGraphic(AGraphic.get());
  S->SetHAlignment(
      static_cast<TkxBarStyleHAlignment>(AStorage->ReadInteger(ASection, u"HAlignment", S->HAlignment())));
  S->SetVAlignment(static_cast<TkxBarStyleVAlignment>(
      AStorage->ReadInteger(ASection, u"VAlignment", static_cast<Integer>(S->VAlignment()))));
  AItem->SetTag(AStorage->ReadInteger(ASection, u"Tag", static_cast<Integer>(AItem->Tag())));
}

// Stores the position of each style in the repository, so the indexes mean something only beside
// the "Style" sections written in the same order. An empty slot gets no key.
void WriteSlots(TCustomIniFile* AStorage, const String& ASection, TkxNavBarBaseCustomStyles* AStyles,
                const TSlotKey* AKeys, std::size_t ACount) {
  for (std::size_t I = 0; I < ACount; ++I)
    if (TkxNavBarStyleItem* AItem = AStyles->Styles(AKeys[I].Slot))
      AStorage->WriteInteger(ASection, AKeys[I].Key, AItem->Index());
}

// A stored index outside the repository is left out.
void ReadSlots(TCustomIniFile* AStorage, const String& ASection, TkxNavBarBaseCustomStyles* AStyles,
               const TSlotKey* AKeys, std::size_t ACount, TkxNavBarStyleRepository* ARepository) {
  for (std::size_t I = 0; I < ACount; ++I) {
    // A missing key leaves the slot as it is and does not clear it.
    if (!AStorage->ValueExists(ASection, AKeys[I].Key)) continue;
    const Integer AIndex = AStorage->ReadInteger(ASection, AKeys[I].Key, -1);
    if (AIndex >= 0 && AIndex < ARepository->Count())
      AStyles->SetStyles(AKeys[I].Slot, ARepository->Items(AIndex));
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Items

void TkxNavBarItem::LoadFromIniFile(TCustomIniFile* AStorage, const String& ASection, bool AStyles) {
  // Each read takes the present value as its default, so a key that the section lacks changes
  // nothing. The stored name is not applied here; TkxNavBarItems uses it to find the item.
  SetCaption(AStorage->ReadString(ASection, u"Caption", Caption()));
  SetEnabled(AStorage->ReadBool(ASection, u"Enabled", Enabled()));
  SetHint(AStorage->ReadString(ASection, u"Hint", Hint()));
  SetLargeImageIndex(AStorage->ReadInteger(ASection, u"LargeImageIndex", LargeImageIndex()));
  SetSmallImageIndex(AStorage->ReadInteger(ASection, u"SmallImageIndex", SmallImageIndex()));
  TkxCustomNavBar* ANavBar = NavBar();
  // The stored numbers are looked up in the repository as it is now, which is why LoadFromRegIni
  // reads the styles before the items. With an empty repository there is nothing to point to.
  if (AStyles && ANavBar && ANavBar->OptionsStyle()->CustomStyleRepository()->Count() > 0)
    ReadSlots(AStorage, ASection, FCustomStyles, kItemStyleKeys, std::size(kItemStyleKeys),
              ANavBar->OptionsStyle()->CustomStyleRepository());
  SetTag(AStorage->ReadInteger(ASection, u"Tag", static_cast<Integer>(Tag())));
  SetVisible(AStorage->ReadBool(ASection, u"Visible", Visible()));
}

void TkxNavBarItem::SaveToIniFile(TCustomIniFile* AStorage, const String& ASection, bool AStyles) {
  AStorage->WriteString(ASection, u"Caption", Caption());
  AStorage->WriteBool(ASection, u"Enabled", Enabled());
  AStorage->WriteString(ASection, u"Hint", Hint());
  AStorage->WriteInteger(ASection, u"LargeImageIndex", LargeImageIndex());
  // Kept for the lookup on loading, where a name goes before the caption.
  AStorage->WriteString(ASection, u"Name", Name());
  AStorage->WriteInteger(ASection, u"SmallImageIndex", SmallImageIndex());
  TkxCustomNavBar* ANavBar = NavBar();
  if (AStyles && ANavBar && ANavBar->OptionsStyle()->CustomStyleRepository()->Count() > 0)
    WriteSlots(AStorage, ASection, FCustomStyles, kItemStyleKeys, std::size(kItemStyleKeys));
  AStorage->WriteInteger(ASection, u"Tag", static_cast<Integer>(Tag()));
  AStorage->WriteBool(ASection, u"Visible", Visible());
}

// ---------------------------------------------------------------------------------------------------
// Groups

void TkxNavBarGroup::SaveToIniFile(TCustomIniFile* AStorage, const String& ASection, bool AStyles) {
  // Read once, so that the group's own place and the positions of its links are either all stored
  // or all left out.
  const bool AAllow = AllowChildGroups();
  AStorage->WriteString(ASection, u"Caption", Caption());
  AStorage->WriteBool(ASection, u"Expanded", Expanded());
  AStorage->WriteString(ASection, u"Hint", Hint());
  AStorage->WriteInteger(ASection, u"LargeImageIndex", LargeImageIndex());
  // Counts links without an item as well, though the loop below writes no keys for them. The
  // numbers then have gaps, which the loader passes over.
  AStorage->WriteInteger(ASection, u"LinkCount", LinkCount());
  if (AAllow) {
    // The parent is stored as its index among all groups, with -1 for a root group, the range that
    // CheckGroupSections accepts.
    AStorage->WriteInteger(ASection, u"ParentGroupIndex", FParent ? FParent->Index() : -1);
    AStorage->WriteInteger(ASection, u"Position", Position());
  }
  for (Integer I = 0; I < LinkCount(); ++I) {
    TkxNavBarItemLink* ALink = Links(I);
    if (!ALink->Item()) continue;
    AStorage->WriteInteger(ASection, u"Link" + IntToStr(I) + u"ItemIndex", ALink->Item()->Index());
    if (AAllow) AStorage->WriteInteger(ASection, u"Link" + IntToStr(I) + u"Position", ALink->Position());
  }
  AStorage->WriteBool(ASection, u"LinksUseSmallImages", LinksUseSmallImages());
  AStorage->WriteString(ASection, u"Name", Name());
  AStorage->WriteInteger(ASection, u"SelectedLinkIndex", SelectedLinkIndex());
  AStorage->WriteBool(ASection, u"ShowControl", OptionsGroupControl()->ShowControl());
  AStorage->WriteBool(ASection, u"ShowAsIconView", ShowAsIconView());
  AStorage->WriteBool(ASection, u"ShowExpandButton", ShowExpandButton());
  AStorage->WriteInteger(ASection, u"SmallImageIndex", SmallImageIndex());
  TkxCustomNavBar* ANavBar = NavBar();
  if (AStyles && ANavBar && ANavBar->OptionsStyle()->CustomStyleRepository()->Count() > 0)
    WriteSlots(AStorage, ASection, FCustomStyles, kGroupStyleKeys, std::size(kGroupStyleKeys));
  AStorage->WriteInteger(ASection, u"Tag", static_cast<Integer>(Tag()));
  AStorage->WriteInteger(ASection, u"TopVisibleLinkIndex", TopVisibleLinkIndex());
  AStorage->WriteBool(ASection, u"UseSmallImages", UseSmallImages());
  AStorage->WriteBool(ASection, u"Visible", Visible());
  AStorage->WriteBool(ASection, u"UseControl", OptionsGroupControl()->UseControl());
  if (OptionsGroupControl()->UseControl()) {
    AStorage->WriteBool(ASection, u"ShowControl", OptionsGroupControl()->ShowControl());
    // The control is stored by name alone, so its contents are not part of the layout. The loader
    // finds it again among the components of the group's owner.
    if (FControl) AStorage->WriteString(ASection, u"ControlName", FControl->Name());
  }
}

void TkxNavBarGroup::LoadFromIniFile(TCustomIniFile* AStorage, const String& ASection, bool AStyles) {
  TkxCustomNavBar* ANavBar = NavBar();
  const bool AAllow = AllowChildGroups();
  SetCaption(AStorage->ReadString(ASection, u"Caption", Caption()));
  SetExpanded(AStorage->ReadBool(ASection, u"Expanded", Expanded()));
  SetHint(AStorage->ReadString(ASection, u"Hint", Hint()));
  SetLargeImageIndex(AStorage->ReadInteger(ASection, u"LargeImageIndex", LargeImageIndex()));
  SetLinksUseSmallImages(AStorage->ReadBool(ASection, u"LinksUseSmallImages", LinksUseSmallImages()));
  // The links are rebuilt from the section and not merged with the present ones. A section without
  // "LinkCount" therefore leaves the group empty.
  ClearLinks();
  const Integer ALinkCount = AStorage->ReadInteger(ASection, u"LinkCount", 0);
  TkxNavBarItems* AItems = ANavBar ? ANavBar->Items() : nullptr;
  for (Integer I = 0; I < ALinkCount && AItems; ++I) {
    const Integer AItemIndex = AStorage->ReadInteger(ASection, u"Link" + IntToStr(I) + u"ItemIndex", -1);
    // Covers both a gap left by a link without an item, which reads as -1, and an index beyond the
    // items there are. The link is skipped and the rest still load.
    if (AItemIndex < 0 || AItemIndex >= AItems->Count()) continue;
    TkxNavBarItemLink* ALink = CreateLink(AItems->Items(AItemIndex));
    if (AAllow)
      ALink->FLoadedPosition = AStorage->ReadInteger(ASection, u"Link" + IntToStr(I) + u"Position", -1);
  }
  if (AAllow) {
    // Noted and not yet applied: the parent may be a group that is read later.
    // TkxNavBarGroups::LoadFromIniFile sets both fields beforehand to the present place, which
    // serves as the default, and calls UpdateGroupPositions when all groups are read.
    FLoadedPosition = AStorage->ReadInteger(ASection, u"Position", FLoadedPosition);
    FLoadedParentGroupIndex = AStorage->ReadInteger(ASection, u"ParentGroupIndex", FLoadedParentGroupIndex);
  }
  SetSelectedLinkIndex(AStorage->ReadInteger(ASection, u"SelectedLinkIndex", SelectedLinkIndex()));
  SetShowAsIconView(AStorage->ReadBool(ASection, u"ShowAsIconView", ShowAsIconView()));
  SetShowExpandButton(AStorage->ReadBool(ASection, u"ShowExpandButton", ShowExpandButton()));
  SetSmallImageIndex(AStorage->ReadInteger(ASection, u"SmallImageIndex", SmallImageIndex()));
  if (AStyles && ANavBar && ANavBar->OptionsStyle()->CustomStyleRepository()->Count() > 0)
    ReadSlots(AStorage, ASection, FCustomStyles, kGroupStyleKeys, std::size(kGroupStyleKeys),
              ANavBar->OptionsStyle()->CustomStyleRepository());
  SetTag(AStorage->ReadInteger(ASection, u"Tag", static_cast<Integer>(Tag())));
  SetTopVisibleLinkIndex(AStorage->ReadInteger(ASection, u"TopVisibleLinkIndex", TopVisibleLinkIndex()));
  SetUseSmallImages(AStorage->ReadBool(ASection, u"UseSmallImages", UseSmallImages()));
  SetVisible(AStorage->ReadBool(ASection, u"Visible", Visible()));
  if (AStorage->ReadBool(ASection, u"UseControl", UseControl())) {
    const String AName = AStorage->ReadString(ASection, u"ControlName", String());
    TComponent* AOwner = Owner();
    // The cast gives null for a component of another class that happens to have the stored name,
    // and the group then goes without a control.
    auto* AControl = AOwner && !AName.empty()
                         ? dynamic_cast<TkxNavBarGroupControl*>(AOwner->FindComponent(AName))
                         : nullptr;
    if (AControl) {
      AcceptControl(AControl);
      // AcceptControl is not taken at its word: the options are set only if the group really holds
      // this control afterwards.
      if (FControl == AControl) {
        SetUseControl(true);
        SetShowControl(AStorage->ReadBool(ASection, u"ShowControl", ShowControl()));
      }
    }
  }
  // Keeps the rule that a loaded group uses a control only if it has one.
  // TkxNavBarGroups::LoadFromIniFile depends on it to decide which of the controls it set aside
  // are still wanted.
  if (!FControl) SetUseControl(false);
}

// ---------------------------------------------------------------------------------------------------
// Collections

void TkxNavBarItems::LoadFromIniFile(TCustomIniFile* AStorage, bool AStyles) {
  // Without a count the items stay as they are. With one, stored items are matched to present ones
  // and added where none matches; items that the layout doesn't mention are kept.
  if (!AStorage->ValueExists(kLayout, u"ItemCount")) return;
  const Integer ACount = AStorage->ReadInteger(kLayout, u"ItemCount", 0);
  for (Integer N = 0; N < ACount; ++N) {
    const String ASection = Section(u"Item", N);
    const String AName = AStorage->ReadString(ASection, u"Name", String());
    const String ACaption = AStorage->ReadString(ASection, u"Caption", String());
    TkxNavBarCustomItem* AItem = nullptr;
    // The caption is tried only for a section without a name. A stored name that finds nothing
    // leads to a new item, even if the caption would have matched.
    if (!AName.empty())
      AItem = static_cast<TkxNavBarCustomItem*>(ItemByName(AName));
    else if (!ACaption.empty())
      AItem = ItemByCaption(ACaption);
    if (!AItem) AItem = Add();
    static_cast<TkxNavBarItem*>(AItem)->LoadFromIniFile(AStorage, ASection, AStyles);
  }
}

// The section number is the group's index, so the order of the sections is also the order that
// loading restores.
void TkxNavBarGroups::SaveToIniFile(TCustomIniFile* AStorage, bool AStyles) {
  AStorage->WriteInteger(kLayout, u"GroupCount", Count());
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->SaveToIniFile(AStorage, Section(u"Group", I), AStyles);
}

void TkxNavBarGroups::LoadFromIniFile(TCustomIniFile* AStorage, bool AStyles) {
  if (!AStorage->ValueExists(kLayout, u"GroupCount")) return;
  // Controls are released while the groups read, each kept with its group.
  std::vector<std::pair<TkxNavBarGroup*, TkxNavBarGroupControl*>> AControls;
  for (Integer I = 0; I < Count(); ++I) {
    TkxNavBarGroup* AGroup = Items(I);
    // Releasing them first leaves each control free to be taken by another group of the layout.
    // The pairs stay valid during the load, which adds and moves groups but deletes none.
    if (AGroup->UseControl() && AGroup->Control()) {
      AControls.emplace_back(AGroup, AGroup->Control());
      AGroup->ReleaseControl();
    }
    // Notes where each group stands now, so that one whose section has no place, or that has no
    // section, goes into UpdateGroupPositions with its present place.
    AGroup->FLoadedPosition = AGroup->Position();
    AGroup->FLoadedParentGroupIndex = AGroup->FParent ? AGroup->FParent->Index() : -1;
  }
  const Integer ACount = AStorage->ReadInteger(kLayout, u"GroupCount", 0);
  for (Integer N = 0; N < ACount; ++N) {
    const String ASection = Section(u"Group", N);
    const String AName = AStorage->ReadString(ASection, u"Name", String());
    const String ACaption = AStorage->ReadString(ASection, u"Caption", String());
    TkxNavBarGroup* AGroup = nullptr;
    if (!AName.empty())
      AGroup = static_cast<TkxNavBarGroup*>(ItemByName(AName));
    else if (!ACaption.empty())
      AGroup = static_cast<TkxNavBarGroup*>(ItemByCaption(ACaption));
    if (!AGroup) AGroup = Add();
    AGroup->LoadFromIniFile(AStorage, ASection, AStyles);
    // Puts the stored groups first and in their stored order. With A, B, C present and a layout of
    // C, A, C moves to 0 and A to 1, which leaves B behind them at 2.
    AGroup->SetIndex(N);
  }
  // Has to wait for the end of the loop, when each parent index can refer to a group that exists.
  UpdateGroupPositions();
  for (auto [AGroup, AControl] : AControls) {
    // Settles the controls set aside above. One that has a group by now was taken up by the layout
    // and stays there. Otherwise its old group gets it back if it still uses a control and has
    // none, and failing that it is freed, as nobody else would hold it.
    if (AControl->Group()) continue;
    if (AGroup->UseControl() && !AGroup->Control())
      AGroup->BindControl(AControl);
    else
      AControl->Free();
  }
}

// ---------------------------------------------------------------------------------------------------
// The nav bar

// Only the layout's own sections go: "Layout", and "Style", "Item" or "Group" followed by digits.
void TkxCustomNavBar::SaveToRegIni(TCustomIniFile* AStorage, bool ASaveStyles) {
  // The names are copied to a list first, so erasing does not disturb the walk. Old sections must
  // go before the new ones are written: if 5 items shrink to 3, "Item3" and "Item4" would
  // otherwise stay behind.
  auto ASections = MakeOwned<TStringList>();
  AStorage->ReadSections(ASections.get());
  for (Integer I = 0; I < ASections->Count(); ++I)
    if (IsLayoutSection(ASections->Strings(I))) AStorage->EraseSection(ASections->Strings(I));
  AStorage->WriteInteger(kLayout, u"View", FView);
  TkxNavBarStyleRepository* ARepository = FOptionsStyle->CustomStyleRepository();
  // Without styles no "StyleCount" is written, and a later load then leaves the repository alone.
  // The old "Style" sections have been erased above in either case.
  if (ASaveStyles) {
    AStorage->WriteInteger(kLayout, u"StyleCount", ARepository->Count());
    for (Integer I = 0; I < ARepository->Count(); ++I)
      WriteStyle(AStorage, Section(u"Style", I), ARepository->Items(I));
  }
  AStorage->WriteInteger(kLayout, u"ItemCount", FItems->Count());
  for (Integer I = 0; I < FItems->Count(); ++I)
    FItems->Items(I)->SaveToIniFile(AStorage, Section(u"Item", I), ASaveStyles);
  FGroups->SaveToIniFile(AStorage, ASaveStyles);
  if (ASaveStyles && ARepository->Count() > 0)
    WriteSlots(AStorage, kLayout, FOptionsStyle->CustomStyles(), kNavBarStyleKeys,
               std::size(kNavBarStyleKeys));
  TkxNavBarGroup* AActive = ActiveGroup();
  // Stored as an index, with -1 when no group is active; the loader takes -1 as no change.
  AStorage->WriteInteger(kLayout, u"ActiveGroup", AActive ? AActive->Index() : -1);
  AStorage->WriteInteger(kLayout, u"NavigationPaneMaxVisibleGroups",
                         FOptionsView->NavigationPane()->MaxVisibleGroups());
}

// Reads only and reports a fault by throwing, so that LoadFromRegIni can call it before the first
// change. Styles are checked only if they are to be loaded; a broken style section does not stop a
// load without them.
void TkxCustomNavBar::CheckRegIniLayout(TCustomIniFile* AStorage, bool ALoadStyles) {
  auto ASections = MakeOwned<TStringList>();
  AStorage->ReadSections(ASections.get());
  if (!AStorage->SectionExists(kLayout)) LayoutError(kLayout, String());
  if (ALoadStyles) {
    const Integer AStyles = CheckedCount(AStorage, ASections.get(), u"StyleCount", u"Style");
    for (Integer N = 0; N < AStyles; ++N)
      CheckStyleSection(AStorage, Section(u"Style", N));
  }
  // The count itself isn't needed here, just the error thrown for a bad one.
  CheckedCount(AStorage, ASections.get(), u"ItemCount", u"Item");
  const Integer AGroups = CheckedCount(AStorage, ASections.get(), u"GroupCount", u"Group");
  // The larger count is taken because the load keeps groups that the layout lacks, and these may
  // be parents too.
  CheckGroupSections(AStorage, AGroups, std::max(AGroups, FGroups->Count()),
                     FOptionsBehavior->Common()->AllowChildGroups());
}

void TkxCustomNavBar::LoadFromRegIni(TCustomIniFile* AStorage, bool ALoadStyles) {
  // Stands before BeginUpdate, so a rejected layout leaves no update open and nothing to undo.
  CheckRegIniLayout(AStorage, ALoadStyles);
  BeginUpdate();
  // Ends the update on each way out, also when a property setter or a handler throws in the middle
  // of the load.
  auto Cleanup = Finally([&] { EndUpdate(); });
  SetView(AStorage->ReadInteger(kLayout, u"View", FView));
  TkxNavBarStyleRepository* ARepository = FOptionsStyle->CustomStyleRepository();
  if (ALoadStyles && AStorage->ValueExists(kLayout, u"StyleCount")) {
    // The repository is replaced and not merged. Section N becomes entry N, which is what the
    // stored slot indexes count on.
    ARepository->Clear();
    const Integer ACount = AStorage->ReadInteger(kLayout, u"StyleCount", 0);
    for (Integer N = 0; N < ACount; ++N)
      ReadStyle(AStorage, Section(u"Style", N), ARepository->Add());
  }
  // Items go before groups, since a group's links are made from entries of the item list. Both
  // come after the styles that their slots refer to.
  FItems->LoadFromIniFile(AStorage, ALoadStyles);
  FGroups->LoadFromIniFile(AStorage, ALoadStyles);
  const Integer AActive = AStorage->ReadInteger(kLayout, u"ActiveGroup", ActiveGroupIndex());
  // Runs after the groups have taken their stored order, because the index refers to that order.
  // An index of -1 or beyond the groups keeps the active group.
  if (AActive >= 0 && AActive < FGroups->Count()) SetActiveGroup(FGroups->Items(AActive));
  FOptionsView->NavigationPane()->SetMaxVisibleGroups(AStorage->ReadInteger(
      kLayout, u"NavigationPaneMaxVisibleGroups", FOptionsView->NavigationPane()->MaxVisibleGroups()));
  if (ALoadStyles && ARepository->Count() > 0)
    ReadSlots(AStorage, kLayout, FOptionsStyle->CustomStyles(), kNavBarStyleKeys, std::size(kNavBarStyleKeys),
              ARepository);
}
