// Dialog metrics: a dialog class comes back where its last dialog was closed, with the border rules for
// the client size, the maximized state, and the two interfaces a dialog may answer.
#include "ui/foundation/gxClassesDialogMetrics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class TDialogA : public TForm {
  KX_CLASS(TDialogA, TForm)
};
class TDialogB : public TForm {
  KX_CLASS(TDialogB, TForm)
};

// Keeps a client size of its own and a few bytes of custom data.
class TDialogWithData : public TForm, public IgxDialogMetricsClientSize, public IgxDialogMetricsInfoData {
  KX_CLASS(TDialogWithData, TForm)
 public:
  TSize OwnSize{0, 0};
  char Text[8] = {};
  std::string Restored;
  TSize GetClientSize() override { return OwnSize; }
  void SetClientSize(const TSize& AValue) override { OwnSize = AValue; }
  Pointer GetInfoData() override { return Text; }
  Integer GetInfoDataSize() override { return static_cast<Integer>(std::strlen(Text)); }
  void SetInfoData(Pointer AData, Integer ASize) override {
    Restored.assign(static_cast<const char*>(AData), static_cast<std::size_t>(ASize));
  }
};

TEST(DialogMetrics, ADialogClassComesBackWhereItsLastDialogWas) {
  struct Case {
    TFormBorderStyle Border;
    bool Maximized;
    bool SizeBack;
  } const kCases[] = {
      {bsSizeable, false, true}, {bsSizeToolWin, false, true}, {bsDialog, false, false},
      {bsSingle, false, false},  {bsSizeable, true, false},
  };
  for (const Case& C : kCases) {
    const int Line = static_cast<int>(&C - kCases);
    auto* Store = New<TgxDialogsMetricsStore>();
    EXPECT_EQ(poMainFormCenter, Store->DefaultPosition());
    TDialogA* First = New<TDialogA>(nullptr);
    First->SetBorderStyle(C.Border);
    First->SetBounds(10, 20, 300, 200);
    Store->InitDialog(First); // an unknown class: placed by default, its metrics kept
    EXPECT_EQ(poMainFormCenter, First->Position()) << Line;
    ASSERT_EQ(1, Store->Metrics()->Count()) << Line;
    First->SetBounds(110, 120, 400, 250);
    if (C.Maximized) First->SetWindowState(wsMaximized);
    const Integer Width = First->ClientWidth(), Height = First->ClientHeight();
    Store->StoreMetrics(First);
    First->Free();

    // What the next dialog would be on its own (maximized: nothing but the state comes back).
    TDialogA* Twin = New<TDialogA>(nullptr);
    Twin->SetBorderStyle(C.Border);
    Twin->SetBounds(0, 0, 150, 100);
    if (C.Maximized) Twin->SetWindowState(wsMaximized);
    TDialogA* Next = New<TDialogA>(nullptr);
    Next->SetBorderStyle(C.Border);
    Next->SetBounds(0, 0, 150, 100);
    Store->InitDialog(Next);
    EXPECT_EQ(poDesigned, Next->Position()) << Line;
    EXPECT_EQ(C.Maximized ? wsMaximized : wsNormal, Next->WindowState()) << Line;
    EXPECT_EQ(C.Maximized ? Twin->Left() : 110, Next->Left()) << Line;
    EXPECT_EQ(C.Maximized ? Twin->Top() : 120, Next->Top()) << Line;
    EXPECT_EQ(C.SizeBack ? Width : Twin->ClientWidth(), Next->ClientWidth()) << Line;
    EXPECT_EQ(C.SizeBack ? Height : Twin->ClientHeight(), Next->ClientHeight()) << Line;
    Twin->Free();

    // Another class knows nothing of it; storing an unknown class keeps nothing.
    TDialogB* Other = New<TDialogB>(nullptr);
    Store->StoreMetrics(Other);
    EXPECT_EQ(nullptr, Store->FindMetrics(TDialogB::StaticClass())) << Line;
    Store->InitDialog(Other);
    EXPECT_EQ(poMainFormCenter, Other->Position()) << Line;
    EXPECT_EQ(2, Store->Metrics()->Count()) << Line;
    Other->Free();
    Next->Free();
    Store->Free();
  }
  ASSERT_NE(nullptr, gxDialogsMetricsStore());
  EXPECT_EQ(gxDialogsMetricsStore(), gxDialogsMetricsStore());
}

TEST(DialogMetrics, TheClientSizeAndCustomDataGoThroughTheDialogsInterfaces) {
  auto* Store = New<TgxDialogsMetricsStore>();
  TDialogWithData* First = New<TDialogWithData>(nullptr);
  Store->InitDialog(First);
  First->OwnSize = TSize{640, 480};
  std::strcpy(First->Text, "abc");
  Store->StoreMetrics(First);
  std::strcpy(First->Text, "xyz"); // the store keeps its own copy
  TgxDialogMetricsInfo* Info = Store->FindMetrics(TDialogWithData::StaticClass());
  ASSERT_NE(nullptr, Info);
  EXPECT_EQ(640, Info->ClientWidth());
  EXPECT_EQ(3, Info->DataSize());
  First->Free();

  TDialogWithData* Next = New<TDialogWithData>(nullptr);
  Store->InitDialog(Next);
  EXPECT_EQ(640, Next->OwnSize.cx);
  EXPECT_EQ(480, Next->OwnSize.cy);
  EXPECT_EQ("abc", Next->Restored);

  // Without data to keep, the old copy goes and nothing is handed back.
  Next->Text[0] = 0;
  Store->StoreMetrics(Next);
  EXPECT_EQ(nullptr, Info->Data());
  Next->Restored.clear();
  Store->InitDialog(Next);
  EXPECT_EQ("", Next->Restored);
  Next->Free();
  Store->Free();
}

} // namespace
