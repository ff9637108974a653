// The text editor under the scripted mouse: a click places the caret at the character under it, a drag
// selects, Shift+click extends, a double click selects a word; the right button's menu acts and greys
// its items as the editor allows (a read-only editor offers Copy and Select All only).
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/editors/gxTextEditTestHost.h"

using namespace edittest;

namespace {

class TgxTextEditMouseTest : public TextEditFixture {
 protected:
  // The screen point over the left part of character AIndex of the editor's text.
  TPoint At(TgxTextEdit* AEdit, Integer AIndex) {
    TgxCustomInnerTextEdit* AInner = Inner(AEdit);
    const LRESULT APos = SendMessageW(AInner->Handle(), EM_POSFROMCHAR, static_cast<WPARAM>(AIndex), 0);
    const TPoint P(static_cast<SmallInt>(LOWORD(static_cast<DWORD_PTR>(APos))) + 1,
                   static_cast<SmallInt>(HIWORD(static_cast<DWORD_PTR>(APos))) + 3);
    return AInner->ClientToScreen(P);
  }
};

TEST_F(TgxTextEditMouseTest, ClickDragShiftClickAndDoubleClick) {
  TgxTextEdit* AEdit = MakeTextEdit(Bounds(20, 20, 200, 21));
  AEdit->SetText(u"one two three");
  Integer AClicks = 0;
  AEdit->OnClick = [&](TObject*) { ++AClicks; };
  TPoint P = At(AEdit, 4);
  KxHeadlessClick(P.X, P.Y);
  Pump();
  EXPECT_EQ(AEdit->SelStart(), 4);
  EXPECT_EQ(AEdit->SelLength(), 0);
  EXPECT_EQ(AClicks, 1);
  Tick(1000);
  const TPoint AFrom = At(AEdit, 0), ATo = At(AEdit, 3);
  KxHeadlessDrag(AFrom.X, AFrom.Y, ATo.X, ATo.Y);
  Pump();
  EXPECT_EQ(AEdit->SelStart(), 0);
  EXPECT_EQ(AEdit->SelLength(), 3);
  Tick(1000);
  P = At(AEdit, 8);
  KxHeadlessKeyDown(VK_SHIFT);
  KxHeadlessClick(P.X, P.Y);
  KxHeadlessKeyUp(VK_SHIFT);
  Pump();
  EXPECT_EQ(AEdit->SelStart(), 0);
  EXPECT_EQ(AEdit->SelLength(), 8);
  Tick(1000);
  P = At(AEdit, 5);
  KxHeadlessDoubleClick(P.X, P.Y);
  Pump();
  EXPECT_EQ(AEdit->SelText().substr(0, 3), u"two");
  EXPECT_EQ(AEdit->SelStart(), 4);
}

// The menu's items by position: Undo, -, Cut, Copy, Paste, Delete, -, Select All; "1" enabled.
TEST_F(TgxTextEditMouseTest, ContextMenuActsAndGreysByWhatTheEditorAllows) {
  TgxTextEdit* AEdit = MakeTextEdit(Bounds(20, 20, 200, 21));
  TgxCustomInnerTextEdit* AInner = Inner(AEdit);
  HMENU AShown = nullptr;
  const TWndMethod AOld = AInner->WindowProc();
  AInner->SetWindowProc([&AShown, AOld](TMessage& Message) {
    if (Message.Msg == WM_INITMENUPOPUP) AShown = reinterpret_cast<HMENU>(Message.WParam);
    AOld(Message);
  });
  auto ARestore = Finally([&] { AInner->SetWindowProc(AOld); });
  auto AStates = [&] {
    std::string S;
    for (UINT I : {0u, 2u, 3u, 4u, 5u, 7u})
      S += (GetMenuState(AShown, I, MF_BYPOSITION) & MF_GRAYED) ? '0' : '1';
    return S;
  };
  // Opens the menu with a right click, reads it and chooses the item at AChoose (-1: Escape).
  auto AMenu = [&](int AChoose) {
    std::string ASeen;
    KxHeadlessSetIdleHandler([&] {
      if (!AShown) return;
      KxHeadlessSetIdleHandler(nullptr);
      ASeen = AStates();
      RECT R{};
      if (AChoose >= 0 && GetMenuItemRect(nullptr, AShown, static_cast<UINT>(AChoose), &R))
        KxHeadlessClick((R.left + R.right) / 2, (R.top + R.bottom) / 2);
      else
        KxHeadlessKey(VK_ESCAPE);
    });
    AShown = nullptr;
    const TPoint P = AInner->ClientToScreen(TPoint(100, 8));
    KxHeadlessClick(P.X, P.Y, VK_RBUTTON);
    Pump();
    KxHeadlessSetIdleHandler(nullptr);
    return ASeen;
  };
  SetClip(u"pasted");
  AEdit->SetText(u"abc def");
  AEdit->SetSelection(0, 3);
  EXPECT_EQ(AMenu(-1), "011111");
  AMenu(5); // Delete
  EXPECT_EQ(AEdit->Text(), u" def");
  EXPECT_TRUE(AEdit->ModifiedAfterEnter());
  AMenu(7); // Select All
  EXPECT_EQ(AEdit->SelLength(), 4);
  AMenu(4); // Paste
  EXPECT_EQ(AEdit->Text(), u"pasted");

  AEdit->SetText(u"abc def");
  AEdit->Properties()->SetReadOnly(true);
  Pump();
  AEdit->SetSelection(4, 3);
  EXPECT_EQ(AMenu(-1), "001001");
  AMenu(3); // Copy
  EXPECT_EQ(Clip(), u"def");
  AMenu(7); // Select All
  EXPECT_EQ(AEdit->SelLength(), 7);
  EXPECT_EQ(AEdit->Text(), u"abc def");
}

} // namespace
