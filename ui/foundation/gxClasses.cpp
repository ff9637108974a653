// Component bases, the shared timer, class registries, object links, auto width and small routines.
#include "ui/foundation/gxClasses.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Filer.h"

namespace {

// The unit's shared state: the timer window and the running timers' ids, made on first use; the
// object-link registry, made at start-up. After the shut-down none of them is made again.
struct TgxClassesUnit {
  // Raised once, at shut-down. gxTimerWindow and ActiveTimerList test it and return null from then
  // on, so their callers must accept null.
  bool Finalized = false;
  TgxTimerWindow* TimerWindow = nullptr;
  std::vector<UINT_PTR>* ActiveTimers = nullptr;
  std::vector<TgxObjectLink*>* Links = new std::vector<TgxObjectLink*>;

  // Finalized goes up before anything is deleted, so code that runs while the window is being
  // freed can't create the id list or the window again. Each pointer is nulled because timers and
  // links destroyed later still test it.
  ~TgxClassesUnit() {
    Finalized = true;
    delete ActiveTimers;
    ActiveTimers = nullptr;
    FreeAndNil(TimerWindow);
    delete Links;
    Links = nullptr;
  }
} Unit;

// Reaches the protected members of the runtime's classes that the routines here stand in for.
struct TComponentAccess : TComponent {
  // Access to a protected member is granted only through the derived type, hence the member
  // pointer taken from TComponentAccess. A call through it still dispatches virtually, so the
  // receiver's own override runs.
  static void Notify(TComponent* AReceiver, TComponent* AComponent, TOperation AOperation) {
    (AReceiver->*(&TComponentAccess::Notification))(AComponent, AOperation);
  }
};
struct TPersistentAccess : TPersistent {
  static TPersistent* Owner(TPersistent* APersistent) {
    return (APersistent->*(&TPersistentAccess::GetOwner))();
  }
};

// The screen's resolution now.
Integer CurrentDPI() {
  return KxScreenDpi();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Components

void TgxCustomComponent::BeforeDestruction() {
  Inherited::BeforeDestruction();
  gxBroadcastRemoveNotifications(this);
}

// Links are cleared before the inherited destructor runs, so a holder of a link finds a null Ref
// instead of a dangling pointer. The link objects survive, and their holders still release them
// with gxRemoveObjectLink.
void TgxComponent::Destroy() {
  gxClearObjectLinks(this);
  Inherited::Destroy();
}

// The base has nothing to report. An override appends its linked components in a stable order, and
// UpdateFakeLinks uses the first three.
void TgxComponent::GetFakeComponentLinks(std::vector<TComponent*>&) {}

void TgxComponent::Loaded() {
  Inherited::Loaded();
  UpdateFakeLinks();
}

// Works only at design time, for an owned component that isn't being destroyed. All three fields
// are rewritten on each call: a list of one component sets the first field and nulls the other
// two, so no stale pointer stays behind.
void TgxComponent::UpdateFakeLinks() {
  if (!IsDesigning() || IsDestroying() || !Owner()) return;
  std::vector<TComponent*> List;
  GetFakeComponentLinks(List);
  auto At = [&](std::size_t I) { return I < List.size() ? List[I] : nullptr; };
  FFakeComponentLink1 = At(0);
  FFakeComponentLink2 = At(1);
  FFakeComponentLink3 = At(2);
}

void TgxScalableComponent::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // Starting from the current resolution means that a component for which no other value is read
  // is not rescaled in Loaded.
  FPixelsPerInch = CurrentDPI();
  FScalable = true;
}

// Arguments are the new resolution, then the old one. A descendant multiplies its sizes by the
// first and divides by the second.
void TgxScalableComponent::ChangeScale(Integer, Integer) {}

void TgxScalableComponent::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  // The last argument says there is always data to store, so the resolution is written even when
  // it equals the current one. Without it the sizes in the stream could not be related to another
  // screen.
  Filer->DefineProperty(
      u"PixelsPerInch", [this](TReader* Reader) { ReadPixelsPerInch(Reader); },
      [this](TWriter* Writer) { WritePixelsPerInch(Writer); }, true);
}

void TgxScalableComponent::ReadPixelsPerInch(TReader* Reader) {
  const Integer Value = Reader->ReadInteger();
  // Sizes are scaled by the ratio of the resolutions: a resolution of 0 or below has no meaning.
  if (Value <= 0) throw EReadError(u"Invalid property value");
  FPixelsPerInch = Value;
}

void TgxScalableComponent::WritePixelsPerInch(TWriter* Writer) {
  Writer->WriteInteger(FPixelsPerInch);
}

void TgxScalableComponent::Loaded() {
  Inherited::Loaded();
  // Stored at 96 and loaded at 144, the component gets ChangeScale(144, 96), which turns a size of
  // 20 into 30. FPixelsPerInch is updated after the call, so an override can still read the old
  // value, and it is updated even when scaling is off. A second Loaded at the same resolution
  // therefore scales nothing.
  Integer Current = CurrentDPI();
  if (FScalable && Current != FPixelsPerInch) ChangeScale(Current, FPixelsPerInch);
  FPixelsPerInch = Current;
}

// ---------------------------------------------------------------------------------------------------
// Timer

void TgxTimer::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FEnabled = true;
  FInterval = 1000;
  // The object's own address serves as the timer id. It is unique among living timers, and the
  // window procedure casts it back to reach the object.
  FEventID = reinterpret_cast<UINT_PTR>(this);
}

void TgxTimer::Destroy() {
  // Has to happen while the object is still whole: it takes the id off the active list, so a
  // message already queued for this address is dropped instead of reaching freed memory.
  KillTimer();
  Inherited::Destroy();
}

void TgxTimer::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  UpdateTimer();
}

// An interval of 0 is ignored and the previous one stays. A new interval restarts a running timer,
// so the wait begins again from zero.
void TgxTimer::SetInterval(Cardinal Value) {
  if (Value == 0 || FInterval == Value) return;
  FInterval = Value;
  UpdateTimer();
}

// A timer without a handler doesn't run, so assigning one may start it and assigning an empty one
// stops it.
void TgxTimer::SetOnTimer(TNotifyEvent Value) {
  FOnTimer = std::move(Value);
  UpdateTimer();
}

void TgxTimer::TimeOut() {
  if (FOnTimer) FOnTimer(this);
}

bool TgxTimer::CanSetTimer() const {
  return FEnabled && !FTimerOn && FOnTimer;
}

void TgxTimer::KillTimer() {
  if (!FTimerOn) return;
  // The id is unlisted first because the system's KillTimer does not remove a WM_TIMER message
  // that is already in the queue. After the shut-down there is no window, and just the flag
  // changes.
  SetTimerOn(false);
  if (TgxTimerWindow* Window = gxTimerWindow()) ::KillTimer(Window->Handle(), FEventID);
}

void TgxTimer::SetTimer() {
  if (!CanSetTimer()) return;
  TgxTimerWindow* Window = gxTimerWindow();
  // With no callback given, the system posts WM_TIMER to the window. If the system refuses the
  // timer, FTimerOn stays false and the next UpdateTimer tries again.
  if (Window && ::SetTimer(Window->Handle(), FEventID, FInterval, nullptr) != 0) SetTimerOn(true);
}

// Keeps the flag and the active list in step. The early return guarantees that an id is listed at
// most once, so one erase is enough.
void TgxTimer::SetTimerOn(bool Value) {
  if (FTimerOn == Value) return;
  if (std::vector<UINT_PTR>* List = ActiveTimerList()) {
    if (Value)
      List->push_back(FEventID);
    else if (auto It = std::find(List->begin(), List->end(), FEventID); It != List->end())
      List->erase(It);
  }
  FTimerOn = Value;
}

// The order matters: CanSetTimer refuses a timer that is already on, so without the kill a changed
// interval would never reach the system.
void TgxTimer::UpdateTimer() {
  KillTimer();
  SetTimer();
}

// WParam holds the id, which is a TgxTimer address. It may be cast and used only after it has been
// found in the active list.
void TgxTimerWindow::WndProc(TMessage& Message) {
  if (Message.Msg != WM_TIMER) return Inherited::WndProc(Message);
  std::vector<UINT_PTR>* List = ActiveTimerList();
  // A timer stopped while its message waited is no longer listed: nothing runs.
  if (List && std::find(List->begin(), List->end(), Message.WParam) != List->end())
    reinterpret_cast<TgxTimer*>(Message.WParam)->TimeOut();
}

TgxTimerWindow* gxTimerWindow() {
  if (!Unit.TimerWindow && !Unit.Finalized) Unit.TimerWindow = New<TgxTimerWindow>();
  return Unit.TimerWindow;
}

std::vector<UINT_PTR>* ActiveTimerList() {
  if (!Unit.ActiveTimers && !Unit.Finalized) Unit.ActiveTimers = new std::vector<UINT_PTR>;
  return Unit.ActiveTimers;
}

TgxTimer* gxCreateTimer(const TNotifyEvent& AOnTimer, Cardinal AInterval, bool AEnabled) {
  // There is no owner, so the caller has to free the timer. The handler is set last: until then
  // CanSetTimer fails, and the timer starts once, with its final interval. An interval of 0 leaves
  // the default of 1000.
  TgxTimer* Timer = New<TgxTimer>(nullptr);
  Timer->SetEnabled(AEnabled);
  Timer->SetInterval(AInterval);
  Timer->SetOnTimer(AOnTimer);
  return Timer;
}

TgxTimer* gxCreateTimer(Cardinal AInterval, bool AEnabled, const TNotifyEvent& AOnTimer) {
  return gxCreateTimer(AOnTimer, AInterval, AEnabled);
}

// ---------------------------------------------------------------------------------------------------
// Class list

void TgxRegisteredClassList::Destroy() {
  Clear();
  Inherited::Destroy();
}

// Relies on the order kept by Register, ancestors before descendants: scanning from the end meets
// the closest ancestor, or the class itself, first. On failure AIndex is the lowest position of a
// descendant of AItemClass, or unchanged if there is none, which Register uses as the place to
// insert.
bool TgxRegisteredClassList::Find(TClass AItemClass, Integer& AIndex) {
  for (Integer I = Count() - 1; I >= 0; --I) {
    TClass Entry = FItems[static_cast<std::size_t>(I)].ItemClass;
    if (TObject::ClassInheritsFrom(AItemClass, Entry)) {
      AIndex = I;
      return true;
    }
    if (TObject::ClassInheritsFrom(Entry, AItemClass)) AIndex = I;
  }
  return false;
}

TClass TgxRegisteredClassList::FindClass(TClass AItemClass) {
  Integer Index = -1;
  return Find(AItemClass, Index) ? FItems[static_cast<std::size_t>(Index)].RegisteredClass : nullptr;
}

// A new class goes right after its closest ancestor, else before its first descendant, else at the
// end. With a base at 0 and its grandchild at 1, registering the class between them finds the base
// at 0 and inserts at 1. Registering a class again puts the new entry after the old one, so the
// latest wins in FindClass.
void TgxRegisteredClassList::Register(TClass AItemClass, TClass ARegisteredClass) {
  Integer Index = -1;
  if (Find(AItemClass, Index))
    ++Index;
  else if (Index == -1)
    Index = Count();
  FItems.insert(FItems.begin() + Index, TgxRegisteredClassListItemData{AItemClass, ARegisteredClass});
}

// Removes exact pairs only, repeats included. An earlier pair for the same item class then takes
// effect again.
void TgxRegisteredClassList::Unregister(TClass AItemClass, TClass ARegisteredClass) {
  std::erase_if(FItems, [&](const TgxRegisteredClassListItemData& D) {
    return D.ItemClass == AItemClass && D.RegisteredClass == ARegisteredClass;
  });
}

void TgxRegisteredClassList::Clear() {
  FItems.clear();
}

const TgxRegisteredClassListItemData& TgxRegisteredClassList::Items(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw EListError(u"List index out of bounds (" + IntToStr(AIndex) + u")");
  return FItems[static_cast<std::size_t>(AIndex)];
}

// ---------------------------------------------------------------------------------------------------
// Described classes

namespace {
// Keeps the part before the first bar: "Open|Opens a file" has its bar at position 5, so 4
// characters are copied. Text without a bar is returned whole.
String ShortHint(const String& AText) {
  Integer P = Pos(u"|", AText);
  return P == 0 ? AText : Copy(AText, 1, P - 1);
}
} // namespace

void TgxRegisteredClasses::Create(bool ARegisterClasses) {
  Inherited::Create();
  FRegisterClasses = ARegisterClasses;
}

void TgxRegisteredClasses::Register(TClass AClass, const String& ADescription) {
  // A class is listed once; a repeated call keeps the first description.
  if (GetIndexByClass(AClass) != -1) return;
  FItems.push_back(TItem{ADescription, AClass});
  if (FSorted) Sort();
  if (FRegisterClasses) RegisterClass(AClass);
}

void TgxRegisteredClasses::Unregister(TClass AClass) {
  Integer Index = GetIndexByClass(AClass);
  // Removing an item leaves the others in order, so a sorted list needs no new sort.
  if (Index != -1) FItems.erase(FItems.begin() + Index);
}

void TgxRegisteredClasses::Clear() {
  FItems.clear();
}

Integer TgxRegisteredClasses::GetIndexByClass(TClass AClass) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Item(I).Class == AClass) return I;
  return -1;
}

TClass TgxRegisteredClasses::FindByClassName(const String& AClassName) const {
  for (const TItem& I : FItems)
    if (UTF8ToString(I.Class->Name) == AClassName) return I.Class;
  return nullptr;
}

const TgxRegisteredClasses::TItem& TgxRegisteredClasses::Item(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw EListError(u"List index out of bounds (" + IntToStr(AIndex) + u")");
  return FItems[static_cast<std::size_t>(AIndex)];
}

TClass TgxRegisteredClasses::Items(Integer AIndex) const {
  return Item(AIndex).Class;
}

String TgxRegisteredClasses::Descriptions(Integer AIndex) const {
  return ShortHint(Item(AIndex).Description);
}

String TgxRegisteredClasses::Hints(Integer AIndex) const {
  return Item(AIndex).Description;
}

// Switching sorting off keeps the present order; later classes are simply appended.
void TgxRegisteredClasses::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  if (FSorted) Sort();
}

// Compares the short descriptions without regard to case, so text after the bar has no influence
// on the order.
Integer TgxRegisteredClasses::CompareItems(Integer AIndex1, Integer AIndex2) {
  return AnsiCompareText(Descriptions(AIndex1), Descriptions(AIndex2));
}

void TgxRegisteredClasses::Sort() {
  if (Count() < 2) return;
  // The sort works on positions and moves items only through the swap callback. Items with equal
  // descriptions may change places.
  kx_detail::QuickSort(
      0, Count() - 1, [this](Integer I, Integer J) { return CompareItems(I, J); },
      [this](Integer I, Integer J) {
        std::swap(FItems[static_cast<std::size_t>(I)], FItems[static_cast<std::size_t>(J)]);
      });
}

// ---------------------------------------------------------------------------------------------------
// Object links and free notifications

TgxObjectLink* gxAddObjectLink(TObject* AObject) {
  if (!AObject) return nullptr;
  TgxObjectLink* Link = New<TgxObjectLink>();
  Link->Ref = AObject;
  if (Unit.Links) Unit.Links->push_back(Link);
  return Link;
}

// Also right for a link whose object has gone: it is no longer registered, so the erase finds
// nothing and the link is just freed.
void gxRemoveObjectLink(TgxObjectLink* ALink) {
  if (!ALink) return;
  if (Unit.Links) std::erase(*Unit.Links, ALink);
  ALink->Free();
}

void gxClearObjectLinks(TObject* AObject) {
  if (!Unit.Links || !AObject) return;
  std::vector<TgxObjectLink*>& Links = *Unit.Links;
  // Goes backwards so that erasing an entry doesn't shift those still to be checked.
  for (std::size_t I = Links.size(); I-- > 0;)
    if (Links[I]->Ref == AObject) {
      Links[I]->Ref = nullptr;
      Links.erase(Links.begin() + static_cast<std::ptrdiff_t>(I));
    }
}

void gxAddFreeNotification(TComponent* AReceiver, TComponent* AComponent) {
  if (AComponent && AReceiver) AReceiver->FreeNotification(AComponent);
}

void gxRemoveFreeNotification(TComponent* AReceiver, TComponent* AComponent) {
  if (AComponent && AReceiver) AReceiver->RemoveFreeNotification(AComponent);
}

void gxBroadcastRemoveNotifications(TComponent* AComponent) {
  // The runtime tells the components that asked for the destruction notice itself; the owner hears
  // here (and passes it to the components it owns), before the destruction begins.
  if (AComponent && AComponent->Owner()) TComponentAccess::Notify(AComponent->Owner(), AComponent, opRemove);
}

// ---------------------------------------------------------------------------------------------------
// Auto width

void TgxAutoWidthObject::Create(Integer ACount) {
  Inherited::Create();
  // The count only reserves room, with a negative one taken as 0; the items themselves come from
  // AddItem.
  FItems.reserve(static_cast<std::size_t>(std::max(0, ACount)));
}

void TgxAutoWidthObject::Destroy() {
  Clear();
  Inherited::Destroy();
}

// The list keeps ownership: the caller fills the item in but must not free it, and the pointer is
// dead after Clear.
TgxAutoWidthItem* TgxAutoWidthObject::AddItem() {
  TgxAutoWidthItem* Item = New<TgxAutoWidthItem>();
  FItems.push_back(Item);
  return Item;
}

void TgxAutoWidthObject::Clear() {
  for (TgxAutoWidthItem* Item : FItems)
    Item->Free();
  FItems.clear();
}

Integer TgxAutoWidthObject::Width() const {
  Integer Result = 0;
  for (TgxAutoWidthItem* Item : FItems)
    Result += Item->Width;
  return Result;
}

// Shares out FAvailableWidth in proportion to Width, respecting minimums. An AutoWidth of -1 marks
// an item still to be assigned; it isn't reset here, so items must hold -1 on entry. Example: 100
// available, widths 50, 50, 100, first minimum 40. The first share is 25, so that item takes 40;
// the other two split the remaining 60 as 20 and 40.
void TgxAutoWidthObject::Calculate() {
  Integer NextAvailable = FAvailableWidth;
  Integer NextTotal = Width();
  for (TgxAutoWidthItem* Item : FItems)
    if (Item->Fixed) {
      Item->AutoWidth = Item->Width;
      NextAvailable -= Item->AutoWidth;
      NextTotal -= Item->Width;
    }
  bool AssignAll = false;
  bool MinFound;
  do {
    // The pass works on copies, so a minimum found midway doesn't alter the shares of the items
    // after it; the reduced totals count from the next pass.
    Integer Available = NextAvailable, Total = NextTotal, Offset = 0;
    MinFound = false;
    for (TgxAutoWidthItem* Item : FItems) {
      if (Item->AutoWidth != -1) continue;
      // Cumulative shares: the shares of one pass add up to the available width exactly.
      Integer Share = MulDiv(Offset + Item->Width, Available, Total) - MulDiv(Offset, Available, Total);
      if (AssignAll)
        Item->AutoWidth = Share;
      else if (Item->MinWidth >= Share) {
        Item->AutoWidth = Item->MinWidth;
        NextAvailable -= Item->AutoWidth;
        NextTotal -= Item->Width;
        MinFound = true;
      }
      // Advances for items given their minimum too, as they are part of this pass's Total. Three
      // widths of 1 in 100 end at 33, 67 and 100, giving 33, 34 and 33.
      Offset += Item->Width;
    }
    // A pass that meets no minimum turns AssignAll on, and one more pass stores the shares. That
    // pass turns it off again, which ends the loop.
    if (!MinFound) AssignAll = !AssignAll;
  } while (NextTotal != 0 && (AssignAll || MinFound));
}

// ---------------------------------------------------------------------------------------------------
// Small routines

String gxGetClassName(HWND AHandle) {
  // Room for the longest window class name, 256 characters, and the closing null. A failed call
  // returns 0 and gives an empty string.
  Char Buffer[257];
  int Length = GetClassNameW(AHandle, Buffer, 257);
  return Length > 0 ? String(Buffer, static_cast<std::size_t>(Length)) : String();
}

// Counts the UTF-16 units of the character at a 1-based index: 2 at the start of a surrogate pair,
// 0 outside the text, otherwise 1, also for half a pair on its own.
Integer gxStrCharLength(const String& AText, Integer AIndex) {
  if (AIndex < 1 || AIndex > Length(AText)) return 0;
  Char C = AText[static_cast<std::size_t>(AIndex - 1)];
  if (C >= 0xD800 && C <= 0xDBFF && AIndex < Length(AText)) {
    // AIndex is 1-based while the subscript is 0-based, so this reads the unit after C; the length
    // test above keeps it in range.
    Char Next = AText[static_cast<std::size_t>(AIndex)];
    if (Next >= 0xDC00 && Next <= 0xDFFF) return 2;
  }
  return 1;
}

// Zero counts as positive, so the result is never 0.
Integer gxSign(Double AValue) {
  return AValue >= 0 ? 1 : -1;
}

Integer GetRangeCenter(Integer A, Integer B) {
  // Adding as Double avoids integer overflow, and floor rounds down below zero as well: -3 and 0
  // give -2, where integer division would give -1.
  return static_cast<Integer>(std::floor((static_cast<Double>(A) + B) / 2));
}

TSize Size(Integer ACX, Integer ACY) {
  return TSize(ACX, ACY);
}

LRESULT gxSendStructMessageEx(HWND AHandle, UINT AMsg, const void* AStructure, WPARAM AValue,
                              bool AStructureInLParam) {
  auto Structure = reinterpret_cast<std::uintptr_t>(AStructure);
  // SendMessageW returns only after the message has been handled, so the structure may be a local
  // variable of the caller. AValue travels in whichever parameter the structure doesn't use.
  if (AStructureInLParam) return SendMessageW(AHandle, AMsg, AValue, static_cast<LPARAM>(Structure));
  return SendMessageW(AHandle, AMsg, static_cast<WPARAM>(Structure), static_cast<LPARAM>(AValue));
}

LRESULT gxSendStructMessage(HWND AHandle, UINT AMsg, WPARAM WParam, const void* AStructure) {
  return gxSendStructMessageEx(AHandle, AMsg, AStructure, WParam, true);
}

void CallNotify(const TNotifyEvent& ANotifyEvent, TObject* ASender) {
  if (ANotifyEvent) ANotifyEvent(ASender);
}

TPersistent* GetPersistentOwner(TPersistent* APersistent) {
  return APersistent ? TPersistentAccess::Owner(APersistent) : nullptr;
}

// Climbs to the topmost owner. A component without an owner is its own result, and null gives
// null.
TComponent* GetMainOwner(TComponent* AComponent) {
  TComponent* Result = AComponent;
  while (Result && Result->Owner())
    Result = Result->Owner();
  return Result;
}
