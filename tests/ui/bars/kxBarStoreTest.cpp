// The stored layout: round trips through an ini file, a stream and the registry, what a second save leaves,
// new items, two managers, and hostile sources refused before anything changes.
#include <algorithm>
#include <utility>
#include <vector>

#include "BarsTestSupport.h"
#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "tests/support/TestSupport.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarItemControl.h"
#include "ui/bars/kxBarToolbar.h"

using namespace barstest;

namespace {

// A file in a folder of the test's own.
String TempFile(const char* AName) {
  return UTF8ToString(kxtest::MakeTempDir("bars") + "/" + AName);
}

class StoreFixture : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    Open = Item(u"Open");
    Save = Item(u"Save");
    Print = Item(u"Print");
    Standard = Bar(u"Standard");
    Floating = Bar(u"Floating");
    Standard->ItemLinks()->Add(Open);
    Standard->ItemLinks()->Add(Save);
    Standard->ItemLinks()->Add(Print);
    Floating->ItemLinks()->Add(Print);
    Standard->SetDockingStyle(dsTop);
    Standard->SetVisible(true);
    Floating->SetFloatLeft(300);
    Floating->SetFloatTop(200);
    Floating->SetFloatClientWidth(120);
    Floating->SetFloatClientHeight(40);
    Floating->SetVisible(true);
    for (Integer I = 0; I < Manager->ItemCount(); ++I)
      Manager->Items(I)->SetIsPredefined(true);
  }

  // The whole layout as the writer sees it, for comparing before and after.
  String Snapshot() {
    auto Ini = MakeOwned<TMemIniFile>(String());
    Manager->SaveBarManager(Ini.get(), u"X.", skIni);
    auto Lines = MakeOwned<TStringList>();
    Ini->GetStrings(Lines.get());
    return Lines->Text();
  }

  // The user's changes that a layout records.
  void Customize() {
    Standard->ItemLinks()->Items(0)->SetUserCaption(u"&Browse");
    Standard->ItemLinks()->Items(1)->SetViewLevels({ivlSmallIcon});
    Standard->ItemLinks()->Items(2)->SetVisible(false);
    Standard->ItemLinks()->Items(1)->BringToTopInRecentList(true);
    auto Glyph = MakeOwned<TBitmap>();
    Glyph->SetSize(2, 1);
    Glyph->Canvas()->SetPixels(1, 0, clRed);
    Floating->ItemLinks()->Items(0)->SetUserGlyph(Glyph.get());
    Floating->SetDockingStyle(dsNone);
    auto* User = New<TkxBarSubItem>(Manager);
    User->SetName(u"UserMenu");
    User->SetCaption(u"&Mine");
    User->SetCategory(0);
    User->SetVisible(ivNever);
    User->ItemLinks()->Add(Save);
    Floating->ItemLinks()->Add(User);
  }
  // Undoes what Customize did, so that a load has something to bring back.
  void Scramble() {
    Standard->ItemLinks()->Items(0)->SetUserDefine({});
    Floating->ItemLinks()->Items(0)->SetUserDefine({});
    Standard->ItemLinks()->Items(2)->SetVisible(true);
    Floating->SetFloatLeft(0);
    Floating->SetVisible(false);
    Manager->GetItemByName(u"UserMenu")->Free();
  }
  // The glyph comes back from the registry only.
  void ExpectCustomized(bool AGlyph = false) {
    TBitmap* Glyph = Floating->ItemLinks()->Items(0)->UserGlyph();
    EXPECT_TRUE(Floating->ItemLinks()->Items(0)->UserDefine().Contains(udGlyph));
    EXPECT_EQ(Glyph->Empty(), !AGlyph);
    if (AGlyph) {
      EXPECT_EQ(Glyph->Canvas()->Pixels(1, 0), clRed);
    }
    TkxBarItemLinks* L = Standard->ItemLinks();
    ASSERT_EQ(Names(L), "Open Save Print");
    EXPECT_EQ(L->Items(0)->Caption(), u"&Browse");
    EXPECT_EQ(L->Items(1)->ViewLevels(), (TkxBarItemViewLevels{ivlSmallIcon}));
    EXPECT_FALSE(L->Items(2)->Visible());
    EXPECT_EQ(L->Items(1)->RecentIndex(), 0);
    EXPECT_TRUE(Floating->Visible());
    EXPECT_EQ(Floating->FloatLeft(), 300);
    EXPECT_EQ(Floating->FloatClientWidth(), 120);
    auto* User = dynamic_cast<TkxBarSubItem*>(Manager->GetItemByName(u"UserMenu"));
    ASSERT_NE(User, nullptr);
    EXPECT_EQ(User->Caption(), u"&Mine");
    EXPECT_EQ(User->Visible(), ivNever);
    EXPECT_EQ(Names(User->ItemLinks()), "Save");
    EXPECT_EQ(Names(Floating->ItemLinks()), "Print UserMenu");
  }

  TkxBarButton *Open = nullptr, *Save = nullptr, *Print = nullptr;
  TkxBar *Standard = nullptr, *Floating = nullptr;
};

TEST_F(StoreFixture, RoundTripsThroughFileStreamAndRegistry) {
  Customize();
  const String File = TempFile("layout.ini");
  Manager->SaveToIniFile(File);
  Scramble();
  Manager->LoadFromIniFile(File);
  ExpectCustomized();
  const String Expected = Snapshot();

  auto Stream = MakeOwned<TMemoryStream>();
  Manager->SetIniFileStream(Stream.get());
  Manager->SaveToIniFile(String());
  Scramble();
  Manager->LoadFromIniFile(String());
  Manager->SetIniFileStream(nullptr);
  ExpectCustomized();
  EXPECT_EQ(Snapshot(), Expected);
  auto Glyph = MakeOwned<TBitmap>();
  Glyph->SetSize(2, 1);
  Glyph->Canvas()->SetPixels(1, 0, clRed);
  Floating->ItemLinks()->Items(0)->SetUserGlyph(Glyph.get());

  Manager->SaveToRegistry(u"Software\\KavrinTest\\RoundTrip");
  Scramble();
  Manager->LoadFromRegistry(u"Software\\KavrinTest\\RoundTrip");
  ExpectCustomized(true);
}

// A layout stores a bar's row as the index of its dock row, so a row that emptied as a bar left it is not
// counted. A stored row past the rows in use (as older layouts hold) still loads below the rows before it.
TEST_F(StoreFixture, ARowIsStoredAsTheIndexOfTheBarsDockRow) {
  TkxBar* Tools = Bar(u"Tools");
  Tools->ItemLinks()->Add(Save);
  Tools->SetDockingStyle(dsTop);
  Tools->SetRow(1);
  Tools->SetVisible(true);
  TkxDockControl* Top = Manager->Bars()->DockControls(dsTop);
  ASSERT_EQ(Top->RowCount(), 2);
  // Standard joins Tools' row and its own row goes.
  Standard->SetRow(1);
  ASSERT_EQ(Top->RowCount(), 1);
  auto Ini = MakeOwned<TMemIniFile>(String());
  Manager->SaveBarManager(Ini.get(), u"R.", skIni);
  EXPECT_EQ(Ini->ReadInteger(u"R.Bar0", u"Row", -1), 0);
  EXPECT_EQ(Ini->ReadInteger(u"R.Bar2", u"Row", -1), 0);
  Manager->LoadBarManager(Ini.get(), u"R.", skIni);
  EXPECT_EQ(Top->RowCount(), 1);
  EXPECT_EQ(Standard->DockRow(), Tools->DockRow());

  // The rows left empty go when the loading ends: Standard is on the row after Tools'.
  Ini->WriteInteger(u"R.Bar0", u"Row", 2);
  Manager->LoadBarManager(Ini.get(), u"R.", skIni);
  EXPECT_EQ(Top->RowCount(), 2);
  EXPECT_EQ(Tools->Row(), 0);
  EXPECT_EQ(Standard->Row(), 1);
  ASSERT_NE(Standard->Control(), nullptr);
  EXPECT_EQ(Top->Rows(1)->IndexOfCol(Standard->Control()), 0);
}

// Bars are read in their order, which need not be their rows' order: the first bar read stored on row 1,
// a later one on row 0. Each keeps its row, shown or hidden, and the layout read saves as it was stored.
TEST_F(StoreFixture, BarsReadBeforeTheBarsOfTheRowsAboveKeepTheirRows) {
  struct Case {
    const char* Label;
    TkxBarDockingStyle Dock;
    bool Visible;
  } const kCases[] = {{"top, shown", dsTop, true}, {"bottom, hidden", dsBottom, false}};
  TkxBar* Tools = Bar(u"Tools");
  Tools->ItemLinks()->Add(Save);
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Label);
    TkxDockControl* Dock = Manager->Bars()->DockControls(C.Dock);
    for (TkxBar* B : {Standard, Tools}) {
      B->SetVisible(false);
      B->SetDockingStyle(C.Dock);
      B->SetRow(Dock->RowCount());
      B->SetVisible(true);
    }
    // Standard (read first) goes below Tools (read last): its row 0 empties and goes.
    Standard->SetRow(Dock->RowCount());
    Standard->SetVisible(C.Visible);
    Tools->SetVisible(C.Visible);
    ASSERT_EQ(Dock->RowCount(), 2);
    ASSERT_EQ(Tools->Row(), 0);
    ASSERT_EQ(Standard->Row(), 1);
    const String Stored = Snapshot();
    auto Ini = MakeOwned<TMemIniFile>(String());
    Manager->SaveBarManager(Ini.get(), u"X.", skIni);
    Manager->LoadBarManager(Ini.get(), u"X.", skIni);
    EXPECT_EQ(Dock->RowCount(), 2);
    EXPECT_EQ(Tools->Row(), 0);
    EXPECT_EQ(Standard->Row(), 1);
    EXPECT_EQ(Standard->Visible(), C.Visible);
    if (C.Visible) {
      ASSERT_NE(Standard->Control(), nullptr);
      ASSERT_NE(Tools->Control(), nullptr);
      EXPECT_EQ(Dock->Rows(0)->ColCount(), 1);
      EXPECT_EQ(Dock->Rows(0)->IndexOfCol(Tools->Control()), 0);
      EXPECT_EQ(Dock->Rows(1)->IndexOfCol(Standard->Control()), 0);
    }
    EXPECT_EQ(Snapshot(), Stored);
  }
}

TEST_F(StoreFixture, SecondSaveLeavesNoStaleDataAndKeepsForeignValues) {
  {
    auto Reg = MakeOwned<TRegistryIniFile>(u"\\Software\\KavrinTest\\Shared\\");
    Reg->WriteString(u"\\Software\\KavrinTest\\Shared\\", u"OtherSetting", u"kept");
    Reg->WriteString(u"\\Software\\KavrinTest\\Shared\\Other", u"Value", u"kept");
  }
  TkxBar* Third = Bar(u"Third");
  Third->ItemLinks()->Add(Open);
  Manager->SaveToRegistry(u"\\Software\\KavrinTest\\Shared\\");
  Third->Free();
  Manager->SaveToRegistry(u"\\Software\\KavrinTest\\Shared\\");
  auto Reg = MakeOwned<TRegistryIniFile>(u"\\Software\\KavrinTest\\Shared\\");
  EXPECT_FALSE(Reg->SectionExists(u"\\Software\\KavrinTest\\Shared\\Bar2"));
  EXPECT_TRUE(Reg->SectionExists(u"\\Software\\KavrinTest\\Shared\\Bar1"));
  EXPECT_EQ(Reg->ReadString(u"\\Software\\KavrinTest\\Shared\\", u"OtherSetting", u""), u"kept");
  EXPECT_EQ(Reg->ReadString(u"\\Software\\KavrinTest\\Shared\\Other", u"Value", u""), u"kept");
  EXPECT_EQ(Reg->ReadInteger(u"\\Software\\KavrinTest\\Shared\\", u"BarCount", 0), 2);
}

TEST_F(StoreFixture, BarsMadeByMergingAreLeftOutAndTheRestNumberedInOrder) {
  TkxBar* Made = Bar(u"Made");
  Made->SetCreatedByMerging(true);
  Manager->Bars()->Items(2)->SetIndex(0);
  TkxBar* Last = Bar(u"Last");
  Last->SetVisible(true);
  auto Ini = MakeOwned<TMemIniFile>(String());
  Manager->SaveBarManager(Ini.get(), u"B.", skIni);
  EXPECT_EQ(Ini->ReadInteger(u"B.Main", u"BarCount", 0), 3);
  EXPECT_EQ(Ini->ReadString(u"B.Bar2", u"Caption", u""), u"Last");
  EXPECT_FALSE(Ini->SectionExists(u"B.Bar3"));
  Last->SetVisible(false);
  Manager->LoadBarManager(Ini.get(), u"B.", skIni);
  EXPECT_TRUE(Last->Visible());
}

TEST_F(StoreFixture, NewItemTakesItsDesignTimePlace) {
  auto Ini = MakeOwned<TMemIniFile>(String());
  Manager->SaveBarManager(Ini.get(), u"N.", skIni);
  TkxBarButton* Fresh = Item(u"Fresh");
  TkxBarButton* First = Item(u"First");
  Standard->ItemLinks()->Insert(1)->SetItem(Fresh);
  Standard->ItemLinks()->Insert(0)->SetItem(First);
  ASSERT_EQ(Names(Standard->ItemLinks()), "First Open Fresh Save Print");
  Standard->ItemLinks()->Items(4)->Free();
  Manager->LoadBarManager(Ini.get(), u"N.", skIni);
  EXPECT_EQ(Names(Standard->ItemLinks()), "First Open Fresh Save Print");
}

TEST_F(StoreFixture, TwoManagersStoreApart) {
  TForm* Other = New<TForm>(Application);
  static_cast<TComponent*>(Other)->SetName(u"OtherForm");
  auto* M2 = New<TkxBarManager>(Other);
  M2->SetName(u"BarManager1");
  TkxBar* B2 = M2->Bars()->Add();
  B2->SetCaption(u"OtherBar");
  auto Ini = MakeOwned<TMemIniFile>(String());
  Manager->SaveBarManager(Ini.get(), Manager->GetBaseIniSection(), skIni);
  M2->SaveBarManager(Ini.get(), M2->GetBaseIniSection(), skIni);
  EXPECT_EQ(Manager->GetBaseIniSection(), u"MainForm.BarManager1.");
  EXPECT_EQ(Ini->ReadString(u"OtherForm.BarManager1.Bar0", u"Caption", u""), u"OtherBar");
  EXPECT_EQ(Ini->ReadString(u"MainForm.BarManager1.Bar0", u"Caption", u""), u"Standard");
  Standard->SetCaption(u"Renamed");
  Manager->LoadBarManager(Ini.get(), Manager->GetBaseIniSection(), skIni);
  EXPECT_EQ(Standard->Caption(), u"Standard");
  EXPECT_EQ(B2->Caption(), u"OtherBar");
  Other->Free();
}

TEST_F(StoreFixture, OutOfRangeValuesAreKeptWithinLimits) {
  auto Ini = MakeOwned<TMemIniFile>(String());
  Manager->SaveBarManager(Ini.get(), u"L.", skIni);
  Ini->WriteInteger(u"L.Bar1", u"FloatClientWidth", 2000000000);
  Ini->WriteInteger(u"L.Bar1", u"FloatClientHeight", -5);
  Ini->WriteInteger(u"L.Bar0.ItemLink0", u"RecentIndex", 2000000000);
  Ini->WriteInteger(u"L.Bar0.ItemLink0", u"UseCount", 2147483647);
  Ini->WriteString(u"L.Bar0.ItemLink1", u"ItemName", u"");
  Manager->LoadBarManager(Ini.get(), u"L.", skIni);
  EXPECT_EQ(Floating->FloatClientWidth(), 30000);
  EXPECT_EQ(Floating->FloatClientHeight(), 0);
  EXPECT_EQ(Names(Standard->ItemLinks()), "Open Print");
  EXPECT_EQ(Standard->ItemLinks()->Items(0)->RecentIndex(), 1);
  EXPECT_LE(Standard->ItemLinks()->Items(0)->UseCount(), TkxBarStoreLimits::MaxUseCount);
  // A source without this manager's sections changes nothing.
  const String Before = Snapshot();
  auto Empty = MakeOwned<TMemIniFile>(String());
  Manager->LoadBarManager(Empty.get(), u"L.", skIni);
  EXPECT_EQ(Snapshot(), Before);
}

TEST_F(StoreFixture, HostileLayoutsAreRefusedBeforeAnythingChanges) {
  Customize();
  struct Case {
    const char16_t* Section;
    const char16_t* Key;
    const char16_t* Value;
    const char16_t* Named; // the section the error names
  } const kCases[] = {
      {u"H.Main", u"BarCount", u"1000000000", u"H.Main"},
      {u"H.Main", u"BarCount", u"3", u"H.Main"},
      {u"H.Main", u"BarCount", u"two", u"H.Main"},
      {u"H.Main", u"MenuAnimations", u"9", u"H.Main"},
      {u"H.Items", u"ItemCount", u"-2", u"H.Items"},
      {u"H.Bar0", u"DockingStyle", u"5", u"H.Bar0"},
      {u"H.Bar0", u"DockedDockingStyle", u"-1", u"H.Bar0"},
      {u"H.Bar0", u"Row", u"2000000000", u"H.Bar0"},
      {u"H.Bar0", u"ItemLinkCount", u"99", u"H.Bar0"},
      {u"H.Bar1", u"Caption", u"Standard", u"H.Bar1"},
      {u"H.Bar0.ItemLink0", u"UserDefine", u"x", u"H.Bar0.ItemLink0"},
      {u"H.Bar0.ItemLink0", u"UserDefine", u"F1", u"H.Bar0.ItemLink0"},
      {u"H.Bar0.ItemLink0", u"UserDefine", u"0G", u"H.Bar0.ItemLink0"},
      {u"H.Bar0.ItemLink0", u"ViewLevels", u"E0", u"H.Bar0.ItemLink0"},
      {u"H.Bar0.ItemLink0", u"UserPaintStyle", u"4", u"H.Bar0.ItemLink0"},
      {u"H.Bar0.ItemLink0", u"ButtonGroup", u"3", u"H.Bar0.ItemLink0"},
      {u"H.Bar0.ItemLink0", u"Position", u"3", u"H.Bar0.ItemLink0"},
      {u"H.CustomSubItems", u"CustomSubItemCount", u"2", u"H.CustomSubItems"},
      {u"H.SubItem_UserMenu", u"ClassName", u"TkxBarButton", u"H.SubItem_UserMenu"},
      {u"H.SubItem_UserMenu", u"ClassName", u"TNoSuchClass", u"H.SubItem_UserMenu"},
      {u"H.SubItem_UserMenu", u"Name", u"1st", u"H.SubItem_UserMenu"},
      {u"H.SubItem_UserMenu", u"Name", u"BarManager1", u"H.SubItem_UserMenu"},
      {u"H.SubItem_UserMenu", u"MergeKind", u"3", u"H.SubItem_UserMenu"},
      {u"H.SubItem_UserMenu", u"Visible", u"4", u"H.SubItem_UserMenu"},
  };
  auto Good = MakeOwned<TMemIniFile>(String());
  Manager->SaveBarManager(Good.get(), u"H.", skIni);
  auto Lines = MakeOwned<TStringList>();
  Good->GetStrings(Lines.get());
  Manager->GetItemByName(u"UserMenu")->Free();
  const String Before = Snapshot();
  for (const Case& C : kCases) {
    auto Ini = MakeOwned<TMemIniFile>(String());
    Ini->SetStrings(Lines.get());
    Ini->WriteString(C.Section, C.Key, C.Value);
    const std::string Label(C.Key, C.Key + std::char_traits<char16_t>::length(C.Key));
    try {
      Manager->LoadBarManager(Ini.get(), u"H.", skIni);
      ADD_FAILURE() << "accepted " << Label;
    } catch (EkxException& E) {
      EXPECT_NE(Pos(String(u"[") + C.Named + u"]", E.Message()), 0) << Label;
    }
    EXPECT_EQ(Snapshot(), Before) << Label;
    EXPECT_FALSE(Manager->IsUpdateLocked());
  }
}

// A caption a layout gives one bar may be held by another bar the same layout renames: loading gives every
// bar its stored caption, and the design-time layout loaded after it comes back whole.
TEST_F(StoreFixture, CaptionsMoveBetweenBarsOnLoad) {
  auto Design = MakeOwned<TMemIniFile>(String());
  Manager->SaveBarManager(Design.get(), u"C.", skIni);
  const String Before = Snapshot();
  struct Case {
    const char16_t* First;
    const char16_t* Second;
  } const kCases[] = {
      {u"Floating", u"Standard"}, // swapped
      {u"Mau", u"Standard"},      // the first bar's caption goes to the second
      {u"Floating", u"Mau"},      // the second bar's caption goes to the first
  };
  for (const Case& C : kCases) {
    const std::string Label = StringToUTF8(String(C.First) + u"/" + C.Second);
    auto Ini = MakeOwned<TMemIniFile>(String());
    Manager->SaveBarManager(Ini.get(), u"C.", skIni);
    Ini->WriteString(u"C.Bar0", u"Caption", C.First);
    Ini->WriteString(u"C.Bar1", u"Caption", C.Second);
    Manager->LoadBarManager(Ini.get(), u"C.", skIni);
    EXPECT_EQ(Standard->Caption(), C.First) << Label;
    EXPECT_EQ(Floating->Caption(), C.Second) << Label;
    Manager->LoadBarManager(Design.get(), u"C.", skIni);
    EXPECT_EQ(Snapshot(), Before) << Label;
  }
}

struct LoadedAccess : TkxBarManager {
  static void CallLoaded(TkxBarManager* M) {
    void (TkxBarManager::*P)() = &LoadedAccess::Loaded;
    (M->*P)();
  }
};

Integer ReportedErrors = 0;
void CountError(TObject*) {
  ++ReportedErrors;
}

TEST_F(StoreFixture, StoredLayoutThatCannotBeReadKeepsTheFormsLayout) {
  const String File = TempFile("broken.ini");
  auto Ini = MakeOwned<TMemIniFile>(File);
  Manager->SaveBarManager(Ini.get(), Manager->GetBaseIniSection(), skIni);
  Ini->WriteString(Manager->GetBaseIniSection() + u"Bar0", u"DockingStyle", u"77");
  Ini->UpdateFile();
  const String Before = Snapshot();
  Manager->SetIniFileName(File);
  Manager->SetStoreInIniFile(true);
  ReportedErrors = 0;
  const TkxApplicationExceptionHandler Old = kxApplicationExceptionHandler;
  kxApplicationExceptionHandler = &CountError;
  LoadedAccess::CallLoaded(Manager);
  kxApplicationExceptionHandler = Old;
  EXPECT_EQ(ReportedErrors, 1);
  EXPECT_EQ(Snapshot(), Before);
  Manager->SetStoreInIniFile(false);
}

} // namespace

namespace {

TEST_F(StoreFixture, ResetBringsBackTheDesignTimeBar) {
  // A second bar on Standard's row keeps that row when Standard moves to a row of its own.
  TkxBar* Tools = Bar(u"Tools");
  Tools->ItemLinks()->Add(Save);
  Tools->SetDockingStyle(dsTop);
  Tools->SetVisible(true);
  Tools->SetRow(0);
  ASSERT_EQ(Tools->DockRow(), Standard->DockRow());
  // The one row of the top dock, in its order: Tools docked at 0, Standard after Tools's 44 pixels.
  const std::pair<TkxBar*, Integer> kSharedRow[] = {{Tools, 0}, {Standard, 44}};
  auto ExpectSharedRow = [&] {
    ASSERT_EQ(Manager->Bars()->DockControls(dsTop)->RowCount(), 1);
    TkxDockRow* R = Manager->Bars()->DockControls(dsTop)->Rows(0);
    ASSERT_EQ(R->ColCount(), 2);
    for (Integer I = 0; I < 2; ++I) {
      const auto& [B, Left] = kSharedRow[I];
      SCOPED_TRACE(B == Tools ? "Tools" : "Standard");
      EXPECT_EQ(B->DockRow(), R);
      ASSERT_NE(B->Control(), nullptr);
      EXPECT_EQ(R->Cols(I)->BarControl(), B->Control());
      EXPECT_EQ((TPoint{B->Control()->Left(), B->Control()->Top()}), (TPoint{Left, 0}));
    }
  };
  ExpectSharedRow();
  LoadedAccess::CallLoaded(Manager);
  ASSERT_TRUE(Standard->CanReset());
  Standard->ItemLinks()->Items(0)->Free();
  Standard->ItemLinks()->Add(Open);
  Standard->SetRow(1);
  ASSERT_EQ(Standard->Row(), 1);
  Standard->SetFloatLeft(77);
  Standard->Reset();
  EXPECT_EQ(Names(Standard->ItemLinks()), "Open Save Print");
  EXPECT_EQ(Standard->FloatLeft(), 77);
  EXPECT_EQ(Standard->Row(), 1);
  Standard->ItemLinks()->Items(2)->Free();
  Manager->SetUseFullReset(true);
  Standard->Reset();
  EXPECT_EQ(Names(Standard->ItemLinks()), "Open Save Print");
  EXPECT_EQ(Standard->FloatLeft(), 0);
  EXPECT_EQ(Standard->Row(), 0);
  // Back on the row it shared, not on a new one ahead of it.
  ExpectSharedRow();
  // A bar the saved state does not know stays as it is.
  TkxBar* Later = Bar(u"Later");
  Later->ItemLinks()->Add(Save);
  Later->SetIsPredefined(true);
  Later->Reset();
  EXPECT_EQ(Names(Later->ItemLinks()), "Save");
  // Usage data goes back to the saved state's: every saved link counts as recently used again.
  Standard->ItemLinks()->Items(0)->SetMostRecentlyUsed(false);
  EXPECT_EQ(Standard->ItemLinks()->Items(0)->RecentIndex(), 2);
  Manager->ResetUsageData();
  EXPECT_TRUE(Standard->ItemLinks()->Items(0)->MostRecentlyUsed());
}

} // namespace

namespace {

TEST_F(StoreFixture, RegistryGlyphThatIsNoPictureIsRefused) {
  auto Glyph = MakeOwned<TBitmap>();
  Glyph->SetSize(2, 2);
  Standard->ItemLinks()->Items(0)->SetUserGlyph(Glyph.get());
  const String Path = u"\\Software\\KavrinTest\\Glyph\\";
  Manager->SaveToRegistry(Path);
  {
    auto Reg = MakeOwned<TRegistryIniFile>(Path);
    auto Junk = MakeOwned<TMemoryStream>();
    const Byte Bytes[] = {'B', 'M', 1, 2, 3};
    Junk->WriteBuffer(Bytes, 5);
    Junk->SetPosition(0);
    Reg->WriteBinaryStream(Path + u"Bar0\\ItemLink0", u"UserGlyph", Junk.get());
  }
  const String Before = Snapshot();
  try {
    Manager->LoadFromRegistry(Path);
    FAIL() << "a glyph of five bytes was read";
  } catch (EkxException& E) {
    EXPECT_NE(Pos(u"UserGlyph", E.Message()), 0);
  }
  EXPECT_EQ(Snapshot(), Before);
}

} // namespace

namespace {

TEST_F(StoreFixture, LinksThatWouldMakeAMenuContainItselfAreDropped) {
  auto* Outer = Item<TkxBarSubItem>(u"Outer");
  auto* Inner = Item<TkxBarSubItem>(u"Inner");
  Outer->SetIsPredefined(true);
  Inner->SetIsPredefined(true);
  Outer->ItemLinks()->Add(Inner);
  Inner->ItemLinks()->Add(Open);
  Standard->ItemLinks()->Add(Outer);
  auto Ini = MakeOwned<TMemIniFile>(String());
  Manager->SaveBarManager(Ini.get(), u"R.", skIni);
  ASSERT_EQ(Ini->ReadString(u"R.SubItem_Inner.ItemLink0", u"ItemName", String()), u"Open");
  // Inner would hold Outer, which holds Inner; Outer would hold itself.
  Ini->WriteInteger(u"R.SubItem_Inner", u"ItemLinkCount", 2);
  Ini->WriteString(u"R.SubItem_Inner.ItemLink1", u"ItemName", u"Outer");
  Ini->WriteInteger(u"R.SubItem_Outer", u"ItemLinkCount", 2);
  Ini->WriteString(u"R.SubItem_Outer.ItemLink1", u"ItemName", u"Outer");
  Manager->LoadBarManager(Ini.get(), u"R.", skIni);
  EXPECT_EQ(Names(Inner->ItemLinks()), "Open");
  EXPECT_EQ(Names(Outer->ItemLinks()), "Inner");
}

} // namespace

namespace {

// A layout read into a form that has no window yet: its floating bar gets its window when the form is
// shown, at its stored place. Hidden, the form takes its floating bars along, those of a manager on a
// panel of the form too, and shown again it brings them back where they were.
// The windows the calling thread creates, and those of Watched it destroys, while a spy lives.
class TWindowSpy {
 public:
  explicit TWindowSpy(std::vector<HWND> AWatched) : FWatched(std::move(AWatched)) {
    tActive = this;
    FHook = SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
  }
  ~TWindowSpy() {
    UnhookWindowsHookEx(FHook);
    tActive = nullptr;
  }
  int Created = 0, WatchedDestroyed = 0;

 private:
  static LRESULT Hook(int Code, WPARAM W, LPARAM L) {
    const auto* M = reinterpret_cast<const CWPSTRUCT*>(L);
    if (Code == HC_ACTION && tActive) {
      if (M->message == WM_CREATE) ++tActive->Created;
      if (M->message == WM_DESTROY &&
          std::find(tActive->FWatched.begin(), tActive->FWatched.end(), M->hwnd) != tActive->FWatched.end())
        ++tActive->WatchedDestroyed;
    }
    return CallNextHookEx(nullptr, Code, W, L);
  }
  static inline TWindowSpy* tActive = nullptr;
  std::vector<HWND> FWatched;
  HHOOK FHook = nullptr;
};

// A bar shown before and after a load keeps its window, docked or floating: the window takes the links
// read (an item control for each, on it) and the place a window made by the load would take.
TEST_F(StoreFixture, ABarShownBeforeAndAfterALoadKeepsItsWindow) {
  RestoreItemControlClasses();
  Form->Show();
  Standard->ItemLinks()->Items(1)->Free();
  Standard->ItemLinks()->Items(1)->SetIndex(0);
  auto Ini = MakeOwned<TMemIniFile>(String());
  Manager->SaveBarManager(Ini.get(), u"K.", skIni);
  const String Stored = Snapshot();
  struct Case {
    TkxBar* Bar;
    TWinControl* Parent;
    const char* Links;
    TRect Made{}; // where the window goes when the load makes it
    TkxBarControl* Window = nullptr;
    HWND Handle = nullptr;
  } Cases[] = {{Standard, Manager->Bars()->DockControls(dsTop), "Print Open"}, {Floating, nullptr, "Print"}};
  for (Case& C : Cases)
    C.Bar->SetVisible(false);
  Manager->LoadBarManager(Ini.get(), u"K.", skIni);
  for (Case& C : Cases) {
    ASSERT_NE(C.Bar->Control(), nullptr);
    C.Made = C.Bar->Control()->BoundsRect();
  }

  Standard->ItemLinks()->Add(Save);
  Standard->ItemLinks()->Items(1)->SetIndex(0);
  Floating->ItemLinks()->Add(Open);
  std::vector<HWND> Handles;
  for (Case& C : Cases) {
    C.Window = C.Bar->Control();
    ASSERT_TRUE(C.Window->HandleAllocated());
    C.Handle = C.Window->Handle();
    Handles.push_back(C.Handle);
  }
  {
    TWindowSpy Spy(Handles);
    Manager->LoadBarManager(Ini.get(), u"K.", skIni);
    EXPECT_EQ(Spy.Created, 0);
    EXPECT_EQ(Spy.WatchedDestroyed, 0);
  }
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Links);
    ASSERT_EQ(C.Bar->Control(), C.Window);
    EXPECT_EQ(C.Window->Handle(), C.Handle);
    EXPECT_TRUE(IsWindowVisible(C.Handle));
    EXPECT_EQ(C.Window->Parent(), C.Parent);
    EXPECT_EQ(C.Window->BoundsRect(), C.Made);
    TkxBarItemLinks* L = C.Bar->ItemLinks();
    ASSERT_EQ(Names(L), C.Links);
    for (Integer I = 0; I < L->Count(); ++I) {
      auto* Item = dynamic_cast<TkxBarItemControl*>(L->Items(I)->Control());
      ASSERT_NE(Item, nullptr) << I;
      EXPECT_EQ(Item->Parent(), C.Window) << I;
    }
  }
  EXPECT_EQ(Snapshot(), Stored);
}

TEST_F(StoreFixture, FloatingBarsReadBeforeTheFormHasAWindowFollowItsShowing) {
  auto Ini = MakeOwned<TMemIniFile>(String());
  Manager->SaveBarManager(Ini.get(), u"F.", skIni);
  auto* Other = New<TForm>(Application);
  // Hidden before it goes, so that no floating bar left on the screen takes the activation meanwhile.
  auto FreeOther = Finally([Other] {
    Other->Hide();
    FreeObject(Other);
  });
  static_cast<TComponent*>(Other)->SetName(u"OtherForm");
  Other->SetBounds(100, 100, 640, 480);
  auto* Panel = New<TPanel>(Other);
  static_cast<TComponent*>(Panel)->SetName(u"Side");
  Panel->SetParent(Other);
  Panel->SetAlign(alRight);
  auto* PanelManager = New<TkxBarManager>(Panel);
  TkxBar* PanelBar = PanelManager->Bars()->Add();
  PanelBar->SetDockingStyle(dsNone);
  PanelBar->SetFloatLeft(500);
  PanelBar->SetFloatTop(120);
  PanelBar->SetVisible(true);
  auto* M = New<TkxBarManager>(Other);
  M->LoadBarManager(Ini.get(), u"F.", skIni);
  ASSERT_EQ(M->Bars()->Count(), 2);
  TkxBar* Read = M->Bars()->Items(1);
  ASSERT_TRUE(Read->IsFloat());
  ASSERT_TRUE(Read->Visible());
  const std::pair<TkxBar*, TPoint> Expected[] = {{Read, {300, 200}}, {PanelBar, {500, 120}}};
  auto ExpectFloating = [&](bool AShown) {
    for (const auto& [B, Place] : Expected) {
      SCOPED_TRACE(B == Read ? "read" : "panel's");
      ASSERT_NE(B->Control(), nullptr);
      ASSERT_TRUE(B->Control()->HandleAllocated());
      EXPECT_EQ(IsWindowVisible(B->Control()->Handle()) != FALSE, AShown);
      RECT R;
      GetWindowRect(B->Control()->Handle(), &R);
      EXPECT_EQ((TPoint{R.left, R.top}), Place);
    }
  };
  {
    SCOPED_TRACE("shown");
    Other->Show();
    ExpectFloating(true);
  }
  {
    SCOPED_TRACE("hidden");
    Other->Hide();
    ExpectFloating(false);
    EXPECT_TRUE(Read->Visible());
  }
  {
    SCOPED_TRACE("shown again");
    Other->Show();
    ExpectFloating(true);
  }
}

} // namespace

namespace {

// A user's menu on a shown toolbar that a layout hides keeps its control until the toolbar's controls go
// (controls are not remade while the layout is read); the toolbar hidden then takes it along, so that
// no control is left pointing at the toolbar's freed window. A second load frees the link itself.
TEST_F(StoreFixture, AMenuALayoutHidesLeavesNoControlOnTheToolbarItsControlsGoFrom) {
  RestoreItemControlClasses();
  Form->HandleNeeded();
  auto* User = New<TkxBarSubItem>(Manager);
  User->SetName(u"UserMenu");
  User->SetCaption(u"&Mine");
  User->SetCategory(0);
  Standard->ItemLinks()->Add(User);
  Standard->SetVisible(false);
  Standard->SetVisible(true);
  ASSERT_NE(Standard->ItemLinks()->Items(3)->Control(), nullptr);
  auto Ini = MakeOwned<TMemIniFile>(String());
  Manager->SaveBarManager(Ini.get(), u"R.", skIni);
  ASSERT_EQ(Ini->ReadInteger(u"R.SubItem_UserMenu", u"Visible", -1), User->Visible());
  Ini->WriteInteger(u"R.SubItem_UserMenu", u"Visible", ivNever);
  Manager->LoadBarManager(Ini.get(), u"R.", skIni);
  ASSERT_EQ(User->Visible(), ivNever);
  ASSERT_TRUE(Standard->Visible());
  Standard->SetVisible(false);
  for (Integer I = 0; I < Standard->ItemLinks()->Count(); ++I)
    EXPECT_EQ(Standard->ItemLinks()->Items(I)->Control(), nullptr) << I;
  Manager->LoadBarManager(Ini.get(), u"R.", skIni);
  EXPECT_EQ(Names(Standard->ItemLinks()), "Open Save Print UserMenu");
}

} // namespace

// A layout read shows its bars before it reads its items: a toolbar showing a menu the layout makes is laid
// out again once the menu has its caption, so the layout saves the place the toolbar took, and that saved
// layout reads back to the same toolbar.
TEST_F(BarsFixture, AToolbarShowingAMenuTheLayoutMakesIsLaidOutWithTheMenusCaption) {
  RestoreItemControlClasses();
  for (const char16_t* N : {u"Open", u"Save", u"Close"})
    Item(N);
  auto* File = Item<TkxBarSubItem>(u"FileMenu", u"&File");
  File->ItemLinks()->Add(Manager->GetItemByName(u"Open"));
  TkxBar* Main = Bar(u"Main");
  Main->SetIsMainMenu(true);
  Main->ItemLinks()->Add(File);
  TkxBar* Tools = Bar(u"Tools");
  for (const char16_t* N : {u"Open", u"Save", u"Close"})
    Tools->ItemLinks()->Add(Manager->GetItemByName(N));
  Main->SetVisible(true);
  Tools->SetVisible(true);
  // The menu bar goes, the toolbar moves to the left dock with a menu whose caption is longer than the dock.
  auto Ini = MakeOwned<TMemIniFile>(String());
  Ini->SetText(
      UTF8ToString("[\\S\\]\nBarCount=2\n"
                   "[\\S\\CustomSubItems]\nCustomSubItemCount=1\nCustomSubItem0Section=\\S\\SubItem_Recent\n"
                   "[\\S\\Bar0]\nVisible=0\n"
                   "[\\S\\Bar1]\nDockingStyle=1\nDockedTop=1\nVisible=1\nItemLinkCount=2\n"
                   "[\\S\\Bar1\\ItemLink0]\nItemName=Close\n[\\S\\Bar1\\ItemLink1]\nItemName=Recent\n"
                   "[\\S\\SubItem_Recent]\nClassName=TkxBarSubItem\nName=Recent\nCaption="
                   "RecentlyOpenedWallboardLayouts\n"));
  struct Shown {
    Integer Height, DockedTop;
    String Layout;
  };
  auto Load = [&](TCustomIniFile* AFrom) {
    Manager->LoadBarManager(AFrom, u"\\S\\", skReg);
    EXPECT_EQ(Tools->DockingStyle(), dsLeft);
    EXPECT_NE(Tools->Control(), nullptr);
    auto Saved = MakeOwned<TMemIniFile>(String());
    Manager->SaveBarManager(Saved.get(), u"\\S\\", skReg);
    auto Lines = MakeOwned<TStringList>();
    Saved->GetStrings(Lines.get());
    return Shown{Tools->Control() ? Tools->Control()->Height() : 0, Tools->DockedTop(), Lines->Text()};
  };
  const Shown First = Load(Ini.get());
  Ini->SetText(First.Layout);
  const Shown Again = Load(Ini.get());
  EXPECT_EQ(First.Height, Again.Height);
  EXPECT_EQ(First.DockedTop, Again.DockedTop);
  EXPECT_EQ(First.Layout, Again.Layout);
  // The caption is longer than the dock: the toolbar fills it from its start.
  EXPECT_EQ(First.Height, Manager->Bars()->DockControls(dsLeft)->ClientHeight());
  EXPECT_EQ(First.DockedTop, 0);
}
