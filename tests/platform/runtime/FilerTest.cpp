/*
 * Files trees of sample components into the binary "TPF0" form, reads them back, and checks both
 * the objects and the exact bytes, along with the text form, the errors for damaged input and the
 * registry of classes. The sample classes list their properties in PublishProperties; the Write
 * and Read helpers run a tree through a memory stream by way of WriteDescendent and ReadComponent.
 * The fixture registers classes and a lookup over gRoots before each test, and afterwards clears
 * the roots and waiting references, because that state outlives a test. Streams built by hand with
 * TBytesOf keep writer and reader from agreeing on a shared mistake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "platform/runtime/Filer.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"

namespace {

// The values double as indexes into kShadeNames, so the two have to stay in the same order.
enum TShade { shNone, shLight, shDark, shDeep };
const char16_t* const kShadeNames[] = {u"shNone", u"shLight", u"shDark", u"shDeep"};
using TShades = TSet<TShade>;
// Names for some values of Tint. A listed value is filed as its name, such as 0x0000FF as tnRed;
// one without an entry, such as 1234, is filed as a number.
const TIdentMapEntry kTints[] = {{0x0000FF, u"tnRed"}, {0x00FF00, u"tnGreen"}, {-1, u"tnNone"}};

// A nested object filed under its property's name.
class TSampleFont : public TPersistent {
  KX_CLASS(TSampleFont, TPersistent)
  KX_PUBLISHED(TSampleFont)
 public:
  String Face() const { return FFace; }
  void SetFace(const String& V) { FFace = V; }
  Integer Size() const { return FSize; }
  void SetSize(Integer V) { FSize = V; }
  TShades Style() const { return FStyle; }
  void SetStyle(TShades V) { FStyle = V; }

 private:
  String FFace;
  // Has to equal the default given in PublishProperties. A size of 8 is not written, so a reader
  // gets it from this initializer.
  Integer FSize = 8;
  TShades FStyle;
};

void TSampleFont::PublishProperties(TPropertyTable& T) {
  // No default is given, yet an empty face is not filed either, as the case "defaults are not
  // written" shows.
  T.Str(u"Face", &TSampleFont::Face, &TSampleFont::SetFace);
  T.Int(u"Size", &TSampleFont::Size, &TSampleFont::SetSize).Default(8);
  T.Set(u"Style", &TSampleFont::Style, &TSampleFont::SetStyle, kShadeNames).Default(0);
}

// Declared ahead because items point to components while components create the items.
class TSampleComp;

// An item of the sample's collection. Link lets a test file a reference to a component from inside
// a collection, and not just from a component's own property.
class TSampleItem : public TCollectionItem {
  KX_CLASS(TSampleItem, TCollectionItem)
  KX_PUBLISHED(TSampleItem)
 public:
  String Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  Integer Value() const { return FValue; }
  void SetValue(Integer V) { FValue = V; }
  TSampleComp* Link() const { return FLink; }
  void SetLink(TSampleComp* V) { FLink = V; }

 private:
  String FCaption;
  Integer FValue = 0;
  TSampleComp* FLink = nullptr;
};

// Every kind of property, values defined by the class, and children through a parent link.
class TSampleComp : public TComponent {
  KX_CLASS(TSampleComp, TComponent)
  KX_PUBLISHED(TSampleComp)
 public:
  // Both nested objects must exist before reading, since their properties have no setter and are
  // filled in place. The collection is given the item class, on which the casts of Add() to
  // TSampleItem in the tests depend.
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    FFont = New<TSampleFont>();
    FItems = New<TCollection>(TSampleItem::StaticClass());
  }
  // Cuts the links in both directions before anything is freed. Parent and children are not owned
  // through these links, and a component destroyed later would otherwise reach into this one.
  void Destroy() override {
    for (TSampleComp* Kid : FKids)
      Kid->FParent = nullptr;
    if (FParent) std::erase(FParent->FKids, this);
    FreeAndNil(FFont);
    FreeAndNil(FItems);
    Inherited::Destroy();
  }

  // The starting values below have to match the defaults in PublishProperties, since a value equal
  // to its default is not filed. Letter and Tint, for example, start at u'a' and -1 and not at
  // zero.
  ShortInt I8 = 0;
  Byte U8 = 0;
  SmallInt I16 = 0;
  Word U16 = 0;
  Integer I32 = 0;
  Cardinal U32 = 0;
  Int64 I64 = 0;
  TShade Shade = shNone;
  TShades Shades;
  bool Flag = false;
  Char Letter = u'a';
  Single F32 = 0;
  Double F64 = 0;
  Extended F80 = 0;
  Currency Money;
  TDateTime When = 0;
  String Text;
  Integer Tint = -1;
  Integer Hidden = 0; // filed only while it is not 42
  TSampleComp* Buddy = nullptr;
  TNamedEvent<void(TObject*)> FOnPing;
  // Defined values: an integer "Extra" (written when not 0, or when it differs from the ancestor's) and
  // bytes "Blob" (written when any).
  Integer Extra = 0;
  std::string Blob;
  Integer LoadedCount = 0;
  // Stays -1 until Loaded has run; then it holds the number of components the owner had at that
  // moment.
  Integer SiblingsWhenLoaded = -1;

  TSampleFont* Font() const { return FFont; }
  TCollection* Items() const { return FItems; }
  TSampleComp* ParentComp() const { return FParent; }
  const std::vector<TSampleComp*>& Kids() const { return FKids; }

  TComponent* GetParentComponent() const override { return FParent; }
  bool HasParent() const override { return FParent != nullptr; }
  // Leaves the old parent's list before joining the new one, so a component is never in two lists.
  // Null, or a parent of another class, leaves it without a parent.
  void SetParentComponent(TComponent* Value) override {
    if (FParent) std::erase(FParent->FKids, this);
    FParent = dynamic_cast<TSampleComp*>(Value);
    if (FParent) FParent->FKids.push_back(this);
  }
  // Children owned by another root are passed over, so they do not get filed as part of this tree.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    for (TSampleComp* Kid : FKids)
      if (Kid->Owner() == Root) Proc(Kid);
  }

 protected:
  void DefineProperties(TFiler* Filer) override {
    Inherited::DefineProperties(Filer);
    // The last argument decides whether the value is written. With an ancestor it is compared with
    // the ancestor's Extra, so even 0 is written when the ancestor has 77; without one anything
    // but 0 is. The ancestor must itself be a TSampleComp.
    Filer->DefineProperty(
        u"Extra", [this](TReader* R) { Extra = R->ReadInteger(); },
        [this](TWriter* W) { W->WriteInteger(Extra); },
        Filer->Ancestor() ? dynamic_cast<TSampleComp*>(Filer->Ancestor())->Extra != Extra : Extra != 0);
    // The condition looks at this object alone. A blob equal to the ancestor's is therefore
    // written again, which the descendent test expects.
    Filer->DefineBinaryProperty(
        u"Blob",
        [this](TStream* S) {
          // The stream holds just this value, so its size is the length of the blob; the string
          // has to be sized before the bytes go in.
          Blob.resize(static_cast<std::size_t>(S->Size()));
          S->ReadBuffer(Blob.data(), static_cast<Integer>(Blob.size()));
        },
        [this](TStream* S) { S->WriteBuffer(Blob.data(), static_cast<Integer>(Blob.size())); },
        !Blob.empty());
  }
  void ReadState(TReader* Reader) override {
    // The root's own children have no parent; deeper ones hang under the component read around them.
    if (Reader->Parent() != Reader->Root()) SetParentComponent(Reader->Parent());
    Inherited::ReadState(Reader);
  }
  // Counts its own calls, to show that each component is told once.
  void Loaded() override {
    Inherited::Loaded();
    ++LoadedCount;
    // Taken from the owner, or from the component itself when it is the root. If Loaded ran before
    // the tree was complete, the number would be too small.
    SiblingsWhenLoaded = Owner() ? Owner()->ComponentCount() : ComponentCount();
  }

 private:
  // Keeps 42 out of the stream although it differs from the default 0, so this predicate acts in
  // addition to the default.
  bool IsHiddenStored() const { return Hidden != 42; }
  TSampleFont* FFont = nullptr;
  TCollection* FItems = nullptr;
  TSampleComp* FParent = nullptr;
  // Plain pointers in the order of joining, which is also the order GetChildren hands them out.
  std::vector<TSampleComp*> FKids;
};

// The byte tests expect properties in the order of this table, whatever order they are set in.
// Moving a line changes the stream.
void TSampleComp::PublishProperties(TPropertyTable& T) {
  using C = TSampleComp;
  // For a plain field the same member serves for reading and for writing.
  T.Int(u"I8", &C::I8, &C::I8).Default(0);
  T.Int(u"U8", &C::U8, &C::U8).Default(0);
  T.Int(u"I16", &C::I16, &C::I16).Default(0);
  T.Int(u"U16", &C::U16, &C::U16).Default(0);
  T.Int(u"I32", &C::I32, &C::I32).Default(0);
  T.Int(u"U32", &C::U32, &C::U32).Default(0);
  T.Int(u"I64", &C::I64, &C::I64).Default(0);
  T.Enum(u"Shade", &C::Shade, &C::Shade, kShadeNames).Default(shNone);
  T.Set(u"Shades", &C::Shades, &C::Shades, kShadeNames).Default(0);
  T.Bool(u"Flag", &C::Flag, &C::Flag).Default(false);
  T.Char(u"Letter", &C::Letter, &C::Letter).Default(u'a');
  // The number kinds without a default are left out while they are zero.
  T.Float(u"F32", &C::F32, &C::F32);
  T.Float(u"F64", &C::F64, &C::F64);
  T.Float(u"F80", &C::F80, &C::F80);
  T.Curr(u"Money", &C::Money, &C::Money);
  T.Float(u"When", &C::When, &C::When, fkDate);
  T.Str(u"Text", &C::Text, &C::Text);
  T.Int(u"Tint", &C::Tint, &C::Tint).Idents(kTints).Default(-1);
  // Filed when it differs from 0 and the predicate agrees: 7 is written, 0 and 42 are not.
  T.Int(u"Hidden", &C::Hidden, &C::Hidden).Default(0).Stored(&C::IsHiddenStored);
  // Without a setter the object is not replaced on reading; its own properties are filed under
  // dotted names such as Font.Size.
  T.Object(u"Font", &C::Font);
  T.Object(u"Items", &C::Items);
  T.Component(u"Buddy", &C::Buddy, &C::Buddy);
  T.Event(u"OnPing", &C::FOnPing);
}

// An item with nothing set still leaves an empty list in the stream, so the number of items
// survives.
void TSampleItem::PublishProperties(TPropertyTable& T) {
  T.Str(u"Caption", &TSampleItem::Caption, &TSampleItem::SetCaption);
  T.Int(u"Value", &TSampleItem::Value, &TSampleItem::SetValue).Default(0);
  T.Component(u"Link", &TSampleItem::Link, &TSampleItem::SetLink);
}

// A root: files its components that have no parent besides its own children, and has methods the
// events of its tree name.
class TSampleRoot : public TSampleComp {
  KX_CLASS(TSampleRoot, TSampleComp)
  KX_PUBLISHED(TSampleRoot)
 public:
  // Ping adds 1 and Pong adds 100, so the total tells which handler ran.
  Integer Pings = 0;
  void Ping(TObject*) { ++Pings; }
  void Pong(TObject*) { Pings += 100; }
  // Takes another argument type than the OnPing event, for the case where a stream names a method
  // that exists but does not fit.
  void Wrong(Integer) {}
  // Hands out the children that hang under the root first, then the owned components with no
  // parent. Components with a parent are skipped in the loop, since they are filed below that
  // parent and would otherwise appear twice.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    Inherited::GetChildren(Proc, Root);
    for (Integer I = 0; I < ComponentCount(); ++I)
      if (!Components(I)->HasParent()) Proc(Components(I));
  }
};

// Adds the methods that a stream may name for an event. The properties of TSampleComp are filed
// for a root as well, without being repeated here.
void TSampleRoot::PublishProperties(TPropertyTable& T) {
  T.Method(u"Ping", &TSampleRoot::Ping);
  T.Method(u"Pong", &TSampleRoot::Pong);
  T.Method(u"Wrong", &TSampleRoot::Wrong);
}

// Roots other trees may refer to by name.
std::vector<TComponent*> gRoots;
// Case does not matter, the first match wins, and null means that no such root is known yet. The
// list does not own its entries.
TComponent* FindSampleRoot(const String& Name) {
  for (TComponent* R : gRoots)
    if (SameText(R->Name(), Name)) return R;
  return nullptr;
}

class FilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Just the classes a stream names for components are needed here; the font and the items are
    // made by the component itself.
    RegisterClasses({TSampleComp::StaticClass(), TSampleRoot::StaticClass()});
    RegisterFindGlobalComponentProc(FindSampleRoot);
  }
  // Undoes the registration and drops references still waiting, so that a test that counts them
  // starts from zero.
  void TearDown() override {
    UnregisterFindGlobalComponentProc(FindSampleRoot);
    gRoots.clear();
    RemoveFixupReferences(nullptr);
  }
};

// Without an ancestor the whole tree is filed; with one, what differs from it.
TBytes Write(TComponent* Root, TComponent* Ancestor = nullptr) {
  auto S = MakeOwned<TBytesStream>();
  S->WriteDescendent(Root, Ancestor);
  return S->Bytes();
}

// Makes a new root from the class named in the stream, or fills the given one.
TOwned<TSampleRoot> Read(const TBytes& Bytes, TSampleRoot* Into = nullptr) {
  auto S = MakeOwned<TBytesStream>(Bytes);
  TComponent* R = S->ReadComponent(Into);
  // The caller already owns the object it passed in; returning it as well would give it two owners
  // and free it twice.
  if (Into) return nullptr;
  return TOwned<TSampleRoot>(dynamic_cast<TSampleRoot*>(R));
}

// A tree with every property kind set away from its default.
TOwned<TSampleRoot> MakeTree() {
  // The components are all owned by the root and die with it, so plain pointers are enough. Grand
  // is owned by the root too, but hangs under Kid and is filed inside it.
  auto Root = MakeOwned<TSampleRoot>(nullptr);
  Root->SetName(u"Root");
  Root->Text = u"root";
  auto* Kid = New<TSampleComp>(Root.get());
  Kid->SetName(u"Kid");
  auto* Grand = New<TSampleComp>(Root.get());
  Grand->SetName(u"Grand");
  Grand->SetParentComponent(Kid);
  auto* Loose = New<TSampleComp>(Root.get());
  Loose->SetName(u"Loose");

  // Values that need the full width of their type: 200 does not fit a signed byte, 65000 not a
  // signed 16-bit number, 4000000000 not a signed 32-bit one.
  Kid->I8 = -100;
  Kid->U8 = 200;
  Kid->I16 = -30000;
  Kid->U16 = 65000;
  Kid->I32 = -2000000000;
  Kid->U32 = 4000000000u;
  Kid->I64 = -5000000000000LL;
  Kid->Shade = shDark;
  Kid->Shades = {shLight, shDeep};
  Kid->Flag = true;
  // The euro sign lies above 0xFF, so a character cut to one byte would show.
  Kid->Letter = u'\u20AC';
  Kid->F32 = 1.5f;
  Kid->F64 = 0.1;
  // A third has no exact binary form, so the comparison after reading holds only if no bit of the
  // wide format is lost.
  Kid->F80 = 1.0L / 3;
  // The raw value counts ten-thousandths, so this is -12345.6789.
  Kid->Money = Currency::FromRaw(-123456789);
  Kid->When = 45000.75;
  // The last character is outside code page 1252, which forces the UTF-16 form for the whole text.
  Kid->Text = u"gr\u00FC\u00DFe \u4E16";
  Kid->Tint = 0x00FF00;
  Kid->Hidden = 7;
  Kid->Font()->SetFace(u"Sans");
  Kid->Font()->SetSize(12);
  Kid->Font()->SetStyle({shDark});
  // Loose comes after Kid in the stream, so this reference cannot be resolved at the moment it is
  // read and has to wait for the rest of the tree.
  Kid->Buddy = Loose;
  // The name is what gets filed; the lambda just makes the event callable in this tree. Reading
  // binds the name to a method of the new root.
  Kid->FOnPing.Bind(u"Ping", [R = Root.get()](TObject* S) { R->Ping(S); });
  Kid->Extra = 77;
  // The length is given because the bytes begin with a zero, at which a plain C string would end:
  // three control bytes and five letters make 8.
  Kid->Blob = std::string("\0\1\2bytes", 8);
  auto* Item = static_cast<TSampleItem*>(Kid->Items()->Add());
  Item->SetCaption(u"first");
  Item->SetValue(5);
  // Refers from a collection to a component that is read later, as Grand comes after Kid's
  // properties.
  Item->SetLink(Grand);
  static_cast<TSampleItem*>(Kid->Items()->Add())->SetCaption(u"second");
  Grand->Tint = 1234;
  // Longer than 255 characters, so the length does not fit the one-byte count of the short string
  // form.
  Grand->Text = String(300, u'x');
  // A reference from deep inside the tree back to its root.
  Grand->Buddy = Root.get();
  return Root;
}

TEST_F(FilerTest, TreeOfEveryKindRoundTrips) {
  auto Tree = MakeTree();
  TBytes First = Write(Tree.get());
  auto Copy = Read(First);
  ASSERT_TRUE(Copy);
  // Catches whatever the field checks below might pass over, for anything that reaches the stream.
  EXPECT_EQ(Write(Copy.get()), First); // the copy files to the same bytes

  EXPECT_EQ(Copy->Name(), u"Root");
  auto* Kid = dynamic_cast<TSampleComp*>(Copy->FindComponent(u"Kid"));
  auto* Grand = dynamic_cast<TSampleComp*>(Copy->FindComponent(u"Grand"));
  auto* Loose = dynamic_cast<TSampleComp*>(Copy->FindComponent(u"Loose"));
  // Later lines use these pointers without asking, so the test stops here if a component is
  // missing.
  ASSERT_TRUE(Kid && Grand && Loose);
  EXPECT_EQ(Kid->ParentComp(), nullptr);
  // Grand hangs under Kid again, while the other two get no parent, since children of the root
  // itself are read without one.
  EXPECT_EQ(Grand->ParentComp(), Kid);
  EXPECT_EQ(Loose->ParentComp(), nullptr);
  EXPECT_EQ(Kid->I8, -100);
  EXPECT_EQ(Kid->U8, 200);
  EXPECT_EQ(Kid->I16, -30000);
  EXPECT_EQ(Kid->U16, 65000);
  EXPECT_EQ(Kid->I32, -2000000000);
  EXPECT_EQ(Kid->U32, 4000000000u);
  EXPECT_EQ(Kid->I64, -5000000000000LL);
  EXPECT_EQ(Kid->Shade, shDark);
  EXPECT_TRUE(Kid->Shades == TShades({shLight, shDeep}));
  EXPECT_TRUE(Kid->Flag);
  EXPECT_EQ(Kid->Letter, u'\u20AC');
  EXPECT_EQ(Kid->F32, 1.5f);
  EXPECT_EQ(Kid->F64, 0.1);
  EXPECT_EQ(Kid->F80, 1.0L / 3);
  EXPECT_EQ(Kid->Money.Raw, -123456789);
  EXPECT_EQ(Kid->When, 45000.75);
  EXPECT_EQ(Kid->Text, u"gr\u00FC\u00DFe \u4E16");
  EXPECT_EQ(Kid->Tint, 0x00FF00);
  EXPECT_EQ(Kid->Hidden, 7);
  EXPECT_EQ(Kid->Font()->Face(), u"Sans");
  EXPECT_EQ(Kid->Font()->Size(), 12);
  EXPECT_TRUE(Kid->Font()->Style() == TShades({shDark}));
  EXPECT_EQ(Kid->Buddy, Loose);
  // The reference leads to the new root and not to the one that was written.
  EXPECT_EQ(Grand->Buddy, Copy.get());
  EXPECT_EQ(Grand->Tint, 1234);
  EXPECT_EQ(Grand->Text, String(300, u'x'));
  EXPECT_EQ(Kid->Extra, 77);
  EXPECT_EQ(Kid->Blob, std::string("\0\1\2bytes", 8));
  ASSERT_EQ(Kid->Items()->Count(), 2);
  auto* Item = static_cast<TSampleItem*>(Kid->Items()->Items(0));
  EXPECT_EQ(Item->Caption(), u"first");
  EXPECT_EQ(Item->Value(), 5);
  EXPECT_EQ(Item->Link(), Grand);
  EXPECT_EQ(static_cast<TSampleItem*>(Kid->Items()->Items(1))->Caption(), u"second");
  ASSERT_TRUE(Kid->FOnPing);
  EXPECT_EQ(Kid->FOnPing.MethodName(), u"Ping");
  // Calls the event through the copy. Had the binding kept the old target, the counter of Tree
  // would move instead.
  Kid->FOnPing(Kid);
  EXPECT_EQ(Copy->Pings, 1); // bound to the new root, not the old one
  EXPECT_EQ(Tree->Pings, 0);
}

TEST_F(FilerTest, LoadedRunsOncePerComponentAfterTheWholeTree) {
  auto Tree = MakeTree();
  auto Copy = Read(Write(Tree.get()));
  // Grand is reached here as well, because the loop goes over what the root owns and not over the
  // parent links.
  for (Integer I = 0; I < Copy->ComponentCount(); ++I) {
    auto* C = dynamic_cast<TSampleComp*>(Copy->Components(I));
    EXPECT_EQ(C->LoadedCount, 1) << StringToUTF8(C->Name());
    // The root owns three components, so a 3 in each of them means that the whole tree existed
    // before the first Loaded ran.
    EXPECT_EQ(C->SiblingsWhenLoaded, 3) << StringToUTF8(C->Name());
    EXPECT_FALSE(C->ComponentState().Contains(csLoading));
    EXPECT_FALSE(C->ComponentState().Contains(csReading));
  }
  // The root is not among its own components and is checked apart.
  EXPECT_EQ(Copy->LoadedCount, 1);
  EXPECT_FALSE(Copy->ComponentState().Contains(csLoading));
}

// Expected bytes below are worked out by hand from the format.
struct TBytesOf {
  TBytes B;
  // Takes ints so that value codes, characters and bytes above 0x7F can stand in one list; each is
  // cut to a byte. Returning the object lets the calls be chained.
  TBytesOf& Raw(std::initializer_list<int> Bytes) {
    for (int V : Bytes)
      B.push_back(static_cast<Byte>(V));
    return *this;
  }
  // Adds the bare characters with no count, as the signature at the start of a stream needs.
  TBytesOf& Chars(const char* S) {
    B.insert(B.end(), S, S + std::strlen(S));
    return *this;
  }
  // One count byte and then the characters, the form of the names in the stream. It works for
  // texts of up to 255 bytes.
  TBytesOf& Str(const char* S) { return Raw({static_cast<int>(std::strlen(S))}).Chars(S); }
};

// Signature, class name and object name. The property list follows directly.
TBytes Header(const char* Name) {
  return TBytesOf().Chars("TPF0").Str("TSampleRoot").Str(Name).B;
}

TEST_F(FilerTest, WritesTheExpectedBytes) {
  // Set changes a fresh root, and Props holds the bytes that this change alone must add.
  struct Case {
    const char* What;
    std::function<void(TSampleRoot*)> Set;
    TBytes Props; // between the header and the end of the property list
  };
  // Integers take the smallest code that holds them, low byte first: 300 is 0x012C, too big for
  // one byte, hence vaInt16 with 2C 01. The value -2 fits one byte as FE, and 0x100000000 is one
  // past 32 bits, so eight bytes are needed with the 1 in the fifth.
  const Case kCases[] = {
      {"defaults are not written", [](TSampleRoot*) {}, {}},
      {"smallest integer code", [](TSampleRoot* R) { R->I32 = 300; },
       TBytesOf().Str("I32").Raw({vaInt16, 0x2C, 0x01}).B},
      {"negative int8", [](TSampleRoot* R) { R->I8 = -2; }, TBytesOf().Str("I8").Raw({vaInt8, 0xFE}).B},
      {"int64 only past 32 bits", [](TSampleRoot* R) { R->I64 = 0x100000000LL; },
       TBytesOf().Str("I64").Raw({vaInt64, 0, 0, 0, 0, 1, 0, 0, 0}).B},
      {"stored predicate", [](TSampleRoot* R) { R->Hidden = 42; }, {}},
      {"enumeration and set by name",
       [](TSampleRoot* R) {
         // The set is written as its member names in order of value, closed by an empty name,
         // which is the lone zero byte.
         R->Shade = shDeep;
         R->Shades = {shNone, shDark};
       },
       TBytesOf()
           .Str("Shade")
           .Raw({vaIdent})
           .Str("shDeep")
           .Str("Shades")
           .Raw({vaSet})
           .Str("shNone")
           .Str("shDark")
           .Raw({0})
           .B},
      {"named value and Boolean",
       [](TSampleRoot* R) {
         // True has a code of its own and needs no value after it. The tint 0xFF is in the name
         // table, so tnRed is filed and not a number.
         R->Flag = true;
         R->Tint = 0xFF;
       },
       TBytesOf().Str("Flag").Raw({vaTrue}).Str("Tint").Raw({vaIdent}).Str("tnRed").B},
      {"extended, single, currency",
       [](TSampleRoot* R) {
         // F80 is set first, yet F32 comes first in the bytes. The raw amount 10000 is 0x2710,
         // stored as 10 27 and six zero bytes, and stands for 1.
         R->F80 = -2.5L;
         R->F32 = 1.0f;
         R->Money = Currency::FromRaw(10000);
       },
       TBytesOf()
           .Str("F32")
           .Raw({vaSingle, 0, 0, 0x80, 0x3F})
           .Str("F80")
           .Raw({vaExtended, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0})
           .Str("Money")
           .Raw({vaCurrency, 0x10, 0x27, 0, 0, 0, 0, 0, 0})
           .B},
      {"1252 text", [](TSampleRoot* R) { R->Text = u"\u00E9t\u00E9"; },
       TBytesOf().Str("Text").Raw({vaString, 3, 0xE9, 't', 0xE9}).B},
      {"other text as UTF-16", [](TSampleRoot* R) { R->Text = u"\u4E16"; },
       TBytesOf().Str("Text").Raw({vaWString, 1, 0, 0, 0, 0x16, 0x4E}).B},
      {"nested object with dotted names", [](TSampleRoot* R) { R->Font()->SetSize(9); },
       TBytesOf().Str("Font.Size").Raw({vaInt8, 9}).B},
      {"collection",
       [](TSampleRoot* R) {
         // The first item has nothing to file and is just vaList and 0. The second holds Value 3
         // and its own 0; the last 0 ends the collection.
         R->Items()->Add();
         static_cast<TSampleItem*>(R->Items()->Add())->SetValue(3);
       },
       TBytesOf().Str("Items").Raw({vaCollection, vaList, 0, vaList}).Str("Value").Raw({vaInt8, 3, 0, 0}).B},
      {"event by method name", [](TSampleRoot* R) { R->FOnPing.Bind(u"Pong", [](TObject*) {}); },
       TBytesOf().Str("OnPing").Raw({vaIdent}).Str("Pong").B},
      {"an unnamed handler is not written", [](TSampleRoot* R) { R->FOnPing = [](TObject*) {}; }, {}},
      {"defined values",
       [](TSampleRoot* R) {
         // The value -1 fits one byte as FF. The blob has a four-byte length, low byte first,
         // before its two bytes.
         R->Extra = -1;
         R->Blob = "ab";
       },
       TBytesOf().Str("Extra").Raw({vaInt8, 0xFF}).Str("Blob").Raw({vaBinary, 2, 0, 0, 0, 'a', 'b'}).B},
  };
  for (const Case& C : kCases) {
    // A new root in each round, so that one case leaves nothing behind for the next.
    auto Root = MakeOwned<TSampleRoot>(nullptr);
    Root->SetName(u"R");
    C.Set(Root.get());
    // Puts the frame round the case: header, properties, then one zero for the end of the property
    // list and one for the empty list of children.
    TBytes Expected = Header("R");
    Expected.insert(Expected.end(), C.Props.begin(), C.Props.end());
    Expected.push_back(0); // end of properties
    Expected.push_back(0); // end of children
    EXPECT_EQ(Write(Root.get()), Expected) << C.What;
  }
}

// Feeds codes by hand, so the reader is tested on forms other than the one the writer would pick
// for the same value.
TEST_F(FilerTest, ReadsEveryStringAndNumberCode) {
  struct Case {
    TBytes Value;
    String Text;
  };
  // The counts differ in kind: vaWString counts characters, so 1 is followed by two bytes, while
  // vaUTF8String counts bytes, so the same letter takes a 2. The short form has a one-byte count
  // and the others four bytes.
  const Case kStrings[] = {
      {TBytesOf().Raw({vaString, 2, 'h', 0xE9}).B, u"h\u00E9"},
      {TBytesOf().Raw({vaLString, 2, 0, 0, 0, 'h', 0xE9}).B, u"h\u00E9"},
      {TBytesOf().Raw({vaWString, 1, 0, 0, 0, 0xE9, 0}).B, u"\u00E9"},
      {TBytesOf().Raw({vaUTF8String, 2, 0, 0, 0, 0xC3, 0xA9}).B, u"\u00E9"},
  };
  for (const Case& C : kStrings) {
    TBytes S = Header("R");
    TBytes Prop = TBytesOf().Str("Text").B;
    S.insert(S.end(), Prop.begin(), Prop.end());
    S.insert(S.end(), C.Value.begin(), C.Value.end());
    // Ends the property list and the empty list of children.
    S.insert(S.end(), {0, 0});
    EXPECT_EQ(Read(S)->Text, C.Text);
  }
  // A double read into an extended property, an integer into a float one.
  TBytes S = Header("R");
  // The double is 0x3FF8000000000000, low byte first, which is 1.5. The character arrives as the
  // number 0x20AC, since a character property also accepts an integer.
  TBytes Props = TBytesOf()
                     .Str("F80")
                     .Raw({vaDouble, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F})
                     .Str("F64")
                     .Raw({vaInt8, 7})
                     .Str("Letter")
                     .Raw({vaInt16, 0xAC, 0x20})
                     .Raw({0, 0})
                     .B;
  S.insert(S.end(), Props.begin(), Props.end());
  auto R = Read(S);
  EXPECT_EQ(R->F80, 1.5L);
  EXPECT_EQ(R->F64, 7.0);
  EXPECT_EQ(R->Letter, u'\u20AC');
}

TEST_F(FilerTest, DescendentWritesOnlyWhatDiffers) {
  // Two separate trees with equal contents, so that what is written comes from the changes made
  // below.
  auto Ancestor = MakeTree();
  auto Tree = MakeTree();
  auto* Kid = dynamic_cast<TSampleComp*>(Tree->FindComponent(u"Kid"));
  Kid->I32 = 5;
  Kid->Font()->SetSize(20);
  // Expected bytes worked out by hand: the root and its children are inherited (0xF1), only Kid's I32
  // and Font.Size and the bytes Blob (always written when any) are; Extra equals the ancestor's.
  TBytes Expected = TBytesOf()
                        .Chars("TPF0")
                        .Raw({0xF1})
                        .Str("TSampleRoot")
                        .Str("Root")
                        .Raw({0})
                        .Raw({0xF1})
                        .Str("TSampleComp")
                        .Str("Kid")
                        .Str("I32")
                        .Raw({vaInt8, 5})
                        .Str("Font.Size")
                        .Raw({vaInt8, 20})
                        .Str("Blob")
                        .Raw({vaBinary, 8, 0, 0, 0, 0, 1, 2, 'b', 'y', 't', 'e', 's'})
                        .Raw({0})
                        .Raw({0xF1})
                        .Str("TSampleComp")
                        .Str("Grand")
                        .Raw({0, 0, 0})
                        .Raw({0xF1})
                        .Str("TSampleComp")
                        .Str("Loose")
                        .Raw({0, 0, 0})
                        .B;
  // The three zeros after Grand end its properties, its children and the children of Kid; those
  // after Loose do the same for Loose and the root. Kid's Buddy points to a different object in
  // each tree but is not written, because both are the Loose of their own tree.
  EXPECT_EQ(Write(Tree.get(), Ancestor.get()), Expected);

  // Read over a tree made from the ancestor, the inherited components are found by name.
  auto Target = Read(Write(Ancestor.get()));
  // This call fills Target and returns nothing, since Target stays with the test.
  Read(Write(Tree.get(), Ancestor.get()), Target.get());
  auto* Got = dynamic_cast<TSampleComp*>(Target->FindComponent(u"Kid"));
  // Still three components: the inherited ones were found and changed, not made a second time.
  EXPECT_EQ(Target->ComponentCount(), 3);
  EXPECT_EQ(Got->I32, 5);
  EXPECT_EQ(Got->Font()->Size(), 20);
  // This value was not in the second stream and stems from the ancestor's.
  EXPECT_EQ(Got->I8, -100);
}

TEST_F(FilerTest, ReferencesToARootLoadedLaterAreFixedWhenItAppears) {
  auto Other = MakeOwned<TSampleRoot>(nullptr);
  Other->SetName(u"Other");
  auto* Target = New<TSampleComp>(Other.get());
  Target->SetName(u"Target");
  // Makes Other known by name before First is written, as First refers to it and to a component
  // inside it.
  gRoots.push_back(Other.get());
  auto First = MakeOwned<TSampleRoot>(nullptr);
  First->SetName(u"First");
  First->Buddy = Target;
  static_cast<TSampleItem*>(First->Items()->Add())->SetLink(Other.get());
  // Both streams are made while the two roots are alive, since Other is freed before anything is
  // read.
  TBytes FirstBytes = Write(First.get());
  TBytes OtherBytes = Write(Other.get());
  // Now nothing answers to the name Other, so the references in the first stream have to wait.
  gRoots.clear();
  Other.reset();

  auto Copy = Read(FirstBytes);
  EXPECT_EQ(Copy->Buddy, nullptr);
  // The two that wait are the Buddy of the root and the Link of its collection item.
  EXPECT_EQ(PendingFixupCount(), 2);
  auto OtherCopy = Read(OtherBytes);
  // The new root has to be in the list before the fix-up runs, because the lookup goes through
  // that list.
  gRoots.push_back(OtherCopy.get());
  GlobalFixupReferences();
  EXPECT_EQ(PendingFixupCount(), 0);
  EXPECT_EQ(Copy->Buddy, OtherCopy->FindComponent(u"Target"));
  EXPECT_EQ(static_cast<TSampleItem*>(Copy->Items()->Items(0))->Link(), OtherCopy.get());

  // A tree freed while its references wait leaves nothing behind to be fixed.
  gRoots.clear();
  auto Waiting = Read(FirstBytes);
  EXPECT_EQ(PendingFixupCount(), 2);
  // Destroying the root withdraws its waiting references. Had they stayed, the fix-up below would
  // write into freed memory.
  Waiting.reset();
  EXPECT_EQ(PendingFixupCount(), 0);
  gRoots.push_back(OtherCopy.get());
  // Runs with the sought root present, so that a leftover reference would really be followed.
  GlobalFixupReferences();
}

// A small stream to damage: a root with one property, a collection and one child.
TBytes SmallStream() {
  // Kept short because the truncation test reads it once for each of its lengths, but it still
  // holds text, a collection, a nested component, binary data and a reference.
  auto Root = MakeOwned<TSampleRoot>(nullptr);
  Root->SetName(u"R");
  Root->Text = u"hi";
  static_cast<TSampleItem*>(Root->Items()->Add())->SetValue(1);
  auto* Kid = New<TSampleComp>(Root.get());
  Kid->SetName(u"K");
  Kid->I16 = 1000;
  Kid->Blob = "z";
  Kid->Buddy = Root.get();
  return Write(Root.get());
}

TEST_F(FilerTest, EveryTruncationFailsCleanly) {
  TBytes Whole = SmallStream();
  // Covers the empty stream and goes up to one byte short of the whole. Even the last byte is
  // needed, as it ends the root's list of children.
  for (std::size_t Len = 0; Len < Whole.size(); ++Len) {
    TBytes Part(Whole.begin(), Whole.begin() + static_cast<std::ptrdiff_t>(Len));
    EXPECT_THROW(Read(Part), EReadError) << "length " << Len;
  }
  // A reading that fails halfway must not leave references waiting for objects that are gone.
  EXPECT_EQ(PendingFixupCount(), 0);
  // Shows that the failures above came from the missing bytes and not from the stream as such.
  EXPECT_TRUE(Read(Whole));
}

TEST_F(FilerTest, CorruptedStreamsRaiseAClearError) {
  // Message is compared in full, so the path to the failing property and the wording are both
  // pinned.
  struct Case {
    const char* What;
    TBytes Props; // the root's property list, then its end and the children
    const char16_t* Message;
  };
  // Builds one property with its value, then the end of the properties and of the children, so
  // that the bad value is the sole defect.
  auto Prop = [](const char* Name, std::initializer_list<int> Value) {
    return TBytesOf().Str(Name).Raw(Value).Raw({0, 0}).B;
  };
  // For a property the message names the root and the dotted path, as in R.Font.Nope; for a
  // component it names the component. The value 00 01 for U8 is 256, one more than a byte holds,
  // and 2^768 fits a double but not a single. Counts larger than the rest of the stream have to
  // end as a read error.
  const Case kCases[] = {
      {"unknown property", Prop("Nope", {vaInt8, 1}), u"Error reading R.Nope: Property Nope does not exist"},
      {"unknown nested property", Prop("Font.Nope", {vaInt8, 1}),
       u"Error reading R.Font.Nope: Property Nope does not exist"},
      {"name ending in a dot", Prop("Font.", {vaInt8, 1}),
       u"Error reading R.Font.: Property Font. does not exist"},
      {"wrong value type", Prop("I32", {vaString, 1, 'x'}), u"Error reading R.I32: Invalid property value"},
      {"out of range", Prop("U8", {vaInt16, 0, 1}), u"Error reading R.U8: Invalid property value"},
      {"float beyond a single's range (2^768)", Prop("F32", {vaDouble, 0, 0, 0, 0, 0, 0, 0xF0, 0x6F}),
       u"Error reading R.F32: Invalid property value"},
      {"unknown value code", Prop("I32", {0x7F}), u"Error reading R.I32: Invalid property value"},
      {"unknown enumeration value", TBytesOf().Str("Shade").Raw({vaIdent}).Str("shBlue").Raw({0, 0}).B,
       u"Error reading R.Shade: Invalid property value"},
      {"unknown method", TBytesOf().Str("OnPing").Raw({vaIdent}).Str("Nope").Raw({0, 0}).B,
       u"Error reading R.OnPing: Method Nope not found"},
      {"method of another signature", TBytesOf().Str("OnPing").Raw({vaIdent}).Str("Wrong").Raw({0, 0}).B,
       u"Error reading R.OnPing: Method Wrong does not suit the event"},
      {"string count past the end", Prop("Text", {vaLString, 0xFF, 0xFF, 0xFF, 0x7F}),
       u"Error reading R.Text: Stream read error"},
      {"wide count past the end", Prop("Text", {vaWString, 0xFF, 0xFF, 0xFF, 0xFF}),
       u"Error reading R.Text: Stream read error"},
      {"binary length past the end", Prop("Blob", {vaBinary, 0, 0, 0, 0x10, 1}),
       u"Error reading R.Blob: Stream read error"},
      {"unknown class", TBytesOf().Raw({0}).Str("TNoSuchClass").Str("X").Raw({0, 0, 0}).B,
       u"Error reading X: Class TNoSuchClass not found"},
      {"not a component class", TBytesOf().Raw({0}).Str("TSampleFont").Str("X").Raw({0, 0, 0}).B,
       u"Error reading X: Invalid class type"},
      {"duplicate name",
       TBytesOf()
           .Raw({0})
           .Str("TSampleComp")
           .Str("X")
           .Raw({0, 0})
           .Str("TSampleComp")
           .Str("X")
           .Raw({0, 0, 0})
           .B,
       u"Error reading X: A component named X already exists"},
      {"inherited component missing", TBytesOf().Raw({0, 0xF1}).Str("TSampleComp").Str("Y").Raw({0, 0, 0}).B,
       u"Error reading Y: Ancestor for 'Y' not found"},
      {"inherited component inside itself",
       TBytesOf()
           .Raw({0})
           .Str("TSampleComp")
           .Str("A")
           .Raw({0, 0xF1})
           .Str("TSampleComp")
           .Str("A")
           .Raw({0, 0, 0, 0})
           .B,
       u"Error reading A: Component A is read inside itself"},
  };
  // Without this the case of a class that is no component would fail because the name is unknown,
  // and not because of the kind of class.
  RegisterClass(TSampleFont::StaticClass());
  for (const Case& C : kCases) {
    TBytes S = Header("R");
    S.insert(S.end(), C.Props.begin(), C.Props.end());
    try {
      Read(S);
      // A reading that succeeds is a failure of the test, since each of these streams is damaged.
      ADD_FAILURE() << C.What << ": no error";
    } catch (EReadError& E) {
      EXPECT_EQ(E.Message(), C.Message) << C.What;
    }
  }
  // The fourth byte of the signature is wrong, so reading ends before any class name.
  EXPECT_THROW(Read(TBytesOf().Chars("TPF1").B), EReadError);
}

TEST_F(FilerTest, DeepNestingIsRefused) {
  TBytes S = Header("R");
  S.push_back(0);
  // Each round opens a component with no name and no properties and leaves its list of children
  // open, so the next one lies inside it.
  for (int I = 0; I < 200; ++I) {
    TBytes Child = TBytesOf().Str("TSampleComp").Str("").Raw({0}).B;
    S.insert(S.end(), Child.begin(), Child.end());
  }
  // Closes 200 lists of children and that of the root. The stream is complete, so its depth is the
  // sole reason to refuse it.
  S.insert(S.end(), 201, 0);
  try {
    Read(S);
    ADD_FAILURE() << "read 200 nested components";
  } catch (EReadError& E) {
    // Just a part of the message is compared, since the start depends on the place where reading
    // stopped.
    EXPECT_NE(E.Message().find(u"nesting too deep"), String::npos);
  }
}

TEST_F(FilerTest, AFailedReadIntoARootFreesWhatItMade) {
  // C's property is bad: A and its child B, already read, go too; the root stays.
  TBytes S = Header("R");
  // The first zero ends the root's properties. The three after B end its properties, its children
  // and the children of A, so C is a sibling of A. C gives text for an integer property, which
  // fails after A and B are complete.
  TBytes Rest = TBytesOf()
                    .Raw({0})
                    .Str("TSampleComp")
                    .Str("A")
                    .Raw({0})
                    .Str("TSampleComp")
                    .Str("B")
                    .Raw({0, 0, 0})
                    .Str("TSampleComp")
                    .Str("C")
                    .Str("I8")
                    .Raw({vaString, 0})
                    .Raw({0, 0, 0})
                    .B;
  S.insert(S.end(), Rest.begin(), Rest.end());
  // The caller owns this root, so a failed reading may free the components it added but not the
  // root.
  auto Root = MakeOwned<TSampleRoot>(nullptr);
  EXPECT_THROW(Read(S, Root.get()), EReadError);
  EXPECT_EQ(Root->ComponentCount(), 0);
  // The loading mark has to be taken off on the way out too, or the root would count as half
  // loaded from then on.
  EXPECT_FALSE(Root->ComponentState().Contains(csLoading));
}

// An object that files itself as its own nested object.
class TSelfHolder : public TComponent {
  KX_CLASS(TSelfHolder, TComponent)
  KX_PUBLISHED(TSelfHolder)
 public:
  // Returning itself makes the nested path endless: Me, Me.Me, and so on.
  TSelfHolder* Me() { return this; }
};

void TSelfHolder::PublishProperties(TPropertyTable& T) {
  // Published without a setter, so the writer goes into the object instead of filing a reference
  // to it.
  T.Object(u"Me", &TSelfHolder::Me);
}

TEST_F(FilerTest, AnObjectHoldingItselfIsRefusedOnWriting) {
  auto Loop = MakeOwned<TSelfHolder>(nullptr);
  // The writer has to notice the loop and raise an error; following it would not come to an end.
  EXPECT_THROW(Write(Loop.get()), EWriteError);
}

// Variant properties: Value has no default (only empty is not written), Grayed's default is null.
class TVarSample : public TComponent {
  KX_CLASS(TVarSample, TComponent)
  KX_PUBLISHED(TVarSample)
 public:
  Variant Value;
  // Starts as null to match the default in PublishProperties, so a new object files nothing for
  // it.
  Variant Grayed = Null();
};

void TVarSample::PublishProperties(TPropertyTable& T) {
  // The two properties differ in what stands for "nothing to file": empty for Value and null for
  // Grayed. An empty Grayed is therefore written, as nil in the text form.
  T.Var(u"Value", &TVarSample::Value, &TVarSample::Value);
  T.Var(u"Grayed", &TVarSample::Grayed, &TVarSample::Grayed).Default(Null());
}

// Both converters take a source and a target stream, so one helper serves both directions between
// binary and text.
TBytes Converted(void (*Fn)(TStream*, TStream*), const TBytes& Input) {
  auto In = MakeOwned<TBytesStream>(Input);
  auto Out = MakeOwned<TBytesStream>();
  Fn(In.get(), Out.get());
  return Out->Bytes();
}

// The counterpart of Read for this class. The caller has to register TVarSample first, because the
// stream names it.
TOwned<TVarSample> ReadVarSample(const TBytes& Bytes) {
  auto S = MakeOwned<TBytesStream>(Bytes);
  return TOwned<TVarSample>(dynamic_cast<TVarSample*>(S->ReadComponent(nullptr)));
}

TEST_F(FilerTest, VariantsRoundTripAsValuesOfTheirOwnType) {
  RegisterClass(TVarSample::StaticClass());
  // Integers of every width come back as Integer (Int64 beyond 32 bits): the text form keeps no width.
  struct Case {
    // Both are set on the sample; Type is the type Value must have after reading, which may be
    // wider than the one it started with.
    Variant Value, Grayed;
    TVarType Type;    // of Value read back
    const char* Text; // the lines of the text form
  };
  // The letter at the end of a number keeps its kind in the text: 0.1r comes back as a double,
  // 1.5s as a single, 12.3456c as a currency and 2.5d as a date. The raw currency 123456 counts
  // ten-thousandths. The last character of the string is written as its code, 0x4E16 being 19990.
  const Case kCases[] = {
      {Null(), Null(), varNull, "  Value = Null\n"},
      {Variant(Integer(-5)), Null(), varInteger, "  Value = -5\n"},
      {Variant(Byte(200)), Null(), varInteger, "  Value = 200\n"},
      {Variant(Int64(5000000000)), Null(), varInt64, "  Value = 5000000000\n"},
      {Variant(u"gr\u00FC\u00DF \u4E16"), Null(), varUString, "  Value = 'gr\xC3\xBC\xC3\x9F '#19990\n"},
      {Variant(u""), Null(), varUString, "  Value = ''\n"},
      {Variant(0.1), Null(), varDouble, "  Value = 0.1r\n"},
      {Variant(1.5f), Null(), varSingle, "  Value = 1.5s\n"},
      {Variant(Currency::FromRaw(123456)), Null(), varCurrency, "  Value = 12.3456c\n"},
      {Variant::FromDate(2.5), Null(), varDate, "  Value = 2.5d\n"},
      {Variant(true), Null(), varBoolean, "  Value = True\n"},
      // Not written: empty without a default, null where null is the default.
      {Variant(), Null(), varEmpty, ""},
      {Variant(false), Variant(), varBoolean, "  Value = False\n  Grayed = nil\n"},
      {Variant(), Variant(Integer(2)), varEmpty, "  Grayed = 2\n"},
  };
  for (const Case& C : kCases) {
    // Names the case in any failure below, since the checks themselves do not.
    SCOPED_TRACE(C.Text);
    auto Sample = MakeOwned<TVarSample>(nullptr);
    Sample->Value = C.Value;
    Sample->Grayed = C.Grayed;
    const TBytes Binary = Write(Sample.get());
    const TBytes Text = Converted(ObjectBinaryToText, Binary);
    EXPECT_EQ(std::string(Text.begin(), Text.end()), std::string("object TVarSample\n") + C.Text + "end\n");
    // The way through text loses nothing: the same bytes come out again.
    EXPECT_EQ(Converted(ObjectTextToBinary, Text), Binary);
    for (const TBytes& Stream : {Binary, Converted(ObjectTextToBinary, Text)}) {
      auto Copy = ReadVarSample(Stream);
      ASSERT_TRUE(Copy);
      EXPECT_EQ(VarType(Copy->Value), C.Type);
      // Compares values across widths, so the Byte 200 that went in equals the Integer 200 that
      // came out. The type is checked apart for that reason.
      EXPECT_TRUE(VarSameFiled(Copy->Value, C.Value));
      EXPECT_EQ(VarType(Copy->Grayed), VarType(C.Grayed));
      EXPECT_TRUE(VarSameFiled(Copy->Grayed, C.Grayed));
    }
  }
}

// Against an ancestor, a variant is written when it differs in kind or value, whatever the default.
TEST_F(FilerTest, VariantsOfADescendentAreWrittenWhenTheyDiffer) {
  auto Ancestor = MakeOwned<TVarSample>(nullptr);
  Ancestor->Value = Variant(Integer(1));
  Ancestor->Grayed = Variant(u"x");
  auto Sample = MakeOwned<TVarSample>(nullptr);
  // A change of width alone does not count as a difference, so Value is absent from the text.
  Sample->Value = Variant(Int64(1)); // the same value of another width
  Sample->Grayed = Null();           // the default, but not the ancestor's
  TBytes Text = Converted(ObjectBinaryToText, Write(Sample.get(), Ancestor.get()));
  EXPECT_EQ(std::string(Text.begin(), Text.end()), "inherited TVarSample\n  Grayed = Null\nend\n");
  // The text '1' and the number 1 differ in kind, so Value is written. Grayed now equals the
  // ancestor's and is left out, although it is not the default.
  Sample->Value = Variant(u"1");
  Sample->Grayed = Variant(u"x");
  Text = Converted(ObjectBinaryToText, Write(Sample.get(), Ancestor.get()));
  EXPECT_EQ(std::string(Text.begin(), Text.end()), "inherited TVarSample\n  Value = '1'\nend\n");
}

TEST_F(FilerTest, VariantsThatCannotBeFiledAreRefused) {
  RegisterClass(TVarSample::StaticClass());
  auto Sample = MakeOwned<TVarSample>(nullptr);
  // An array has no form in the stream, so writing is where it is refused.
  Sample->Value = VarArrayOf({Variant(Integer(1))});
  EXPECT_THROW(Write(Sample.get()), EWriteError);
  // A set, an identifier or a list is no variant value.
  for (const char* Value : {"[a]", "Checked", "(1)"}) {
    const std::string Text = std::string("object TVarSample\n  Value = ") + Value + "\nend\n";
    // The converter accepts these texts, because it does not know the type of the property. The
    // refusal comes when the reader tries to put the value into a variant.
    const TBytes Binary = Converted(ObjectTextToBinary, TBytes(Text.begin(), Text.end()));
    EXPECT_THROW(ReadVarSample(Binary), EReadError) << Value;
  }
}

TEST(FilerExtended, TenByteFormat) {
  // Bytes worked out by hand: mantissa with its integer bit, then exponent biased 16383 and sign.
  struct Case {
    Extended Value;
    Byte Bytes[10];
  };
  // For -2.5 the value is 1.25 times 2, so the exponent is 16383 + 1 = 0x4000; the sign bit makes
  // it C000, and A0 is the top of the mantissa for 1.25. For 0.1 the exponent is 16383 - 4 =
  // 0x3FFB. The low byte comes first throughout.
  const Case kCases[] = {
      {0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {-2.5L, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
      {0.1L, {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
      {std::numeric_limits<Extended>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
  };
  for (const Case& C : kCases) {
    Byte Got[10];
    ExtendedToBytes(C.Value, Got);
    // Ten bytes are compared, the size of the filed format, whatever the type takes up in memory.
    EXPECT_EQ(std::memcmp(Got, C.Bytes, 10), 0) << static_cast<double>(C.Value);
    EXPECT_EQ(BytesToExtended(C.Bytes), C.Value);
  }
  // A NaN is not equal to itself and its exact bits are not pinned, so the test just asks that it
  // is still a NaN after the way through bytes.
  Byte Nan[10];
  ExtendedToBytes(std::numeric_limits<Extended>::quiet_NaN(), Nan);
  EXPECT_TRUE(std::isnan(BytesToExtended(Nan)));
}

// Classes read by name: a class brings its ancestors into the registry; a different class of a name
// already there is refused.
class TRegistryProbe : public TPersistent {
  KX_CLASS(TRegistryProbe, TPersistent)
};
// Derived from the class above, to show that registering a child also makes the parent known.
class TRegistryProbeChild : public TRegistryProbe {
  KX_CLASS(TRegistryProbeChild, TRegistryProbe)
};
namespace twin {
// Has the same name as the class outside this namespace but is a different class, which is what
// the registry must notice.
class TRegistryProbe : public TPersistent {
  KX_CLASS(TRegistryProbe, TPersistent)
};
} // namespace twin

TEST(ClassRegistry, FindsRegisteredClassesByNameInAnyCase) {
  const TClass AProbe = TRegistryProbe::StaticClass(), AChild = TRegistryProbeChild::StaticClass();
  // Before registration GetClass answers with null, while FindClass throws.
  EXPECT_EQ(GetClass(u"TRegistryProbeChild"), nullptr);
  EXPECT_THROW(FindClass(u"TRegistryProbe"), EClassNotFound);
  // The parent is not named here, yet FindClass finds it below.
  RegisterClass(AChild);
  for (const String Name : {u"TRegistryProbeChild", u"tregistryprobechild", u"TREGISTRYPROBECHILD"})
    EXPECT_EQ(GetClass(Name), AChild) << StringToUTF8(Name);
  EXPECT_EQ(FindClass(u"tRegistryProbe"), AProbe);
  // Case is the one freedom: a name that lacks its last letter or has a blank at the end is not
  // found.
  EXPECT_EQ(GetClass(u"TRegistryProbeChil"), nullptr);
  EXPECT_EQ(GetClass(u"TRegistryProbeChild "), nullptr);

  // The refused class must not displace the one already there, so the name still leads to the
  // first.
  EXPECT_THROW(RegisterClass(twin::TRegistryProbe::StaticClass()), EFilerError);
  EXPECT_EQ(GetClass(u"TRegistryProbe"), AProbe);
  // Letting go of a class that was never registered leaves the one of its name.
  UnRegisterClass(twin::TRegistryProbe::StaticClass());
  // Removal goes by the class and not by its name, otherwise this call would have taken out the
  // wrong one.
  EXPECT_EQ(GetClass(u"TREGISTRYPROBE"), AProbe);

  // Taking out the child leaves the parent in, although it came in through the child.
  UnRegisterClass(AChild);
  EXPECT_EQ(GetClass(u"TRegistryProbeChild"), nullptr);
  EXPECT_EQ(GetClass(u"TRegistryProbe"), AProbe);
  RegisterClass(AChild);
  EXPECT_EQ(GetClass(u"tregistryprobechild"), AChild);

  UnRegisterClasses({AChild, AProbe});
  EXPECT_EQ(GetClass(u"TRegistryProbe"), nullptr);
  // Once its name is free, the other class of that name comes in.
  RegisterClass(twin::TRegistryProbe::StaticClass());
  EXPECT_EQ(GetClass(u"TRegistryProbe"), twin::TRegistryProbe::StaticClass());
  // The registry outlives the test, so the last class is taken out again.
  UnRegisterClass(twin::TRegistryProbe::StaticClass());
}

} // namespace
