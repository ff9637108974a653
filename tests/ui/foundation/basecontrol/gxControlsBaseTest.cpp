// The base control's painting path (direct and buffered, background erasing, border and clipping,
// opaque children), bounds, invalidation and notifications.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/GoldenImage.h"
#include "tests/ui/foundation/basecontrol/BaseControlTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/basecontrol/gxControlsScrollBarsManager.h"

using namespace basecontroltest;
using paintertest::Rgb;
using paintertest::Surface;

namespace {

// A non-windowed child that fills itself with its colour.
class TTestShape : public TGraphicControl {
  KX_CLASS(TTestShape, TGraphicControl)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    SetColor(clRed);
  }
  void SetOpaque(bool Value) {
    if (Value)
      FControlStyle.Include(csOpaque);
    else
      FControlStyle.Exclude(csOpaque);
  }

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

class ControlPainting : public BaseControlFixture {
 protected:
  Integer Count(const std::vector<UINT>& Messages, UINT Msg) {
    return static_cast<Integer>(std::count(Messages.begin(), Messages.end(), Msg));
  }
};

TEST_F(ControlPainting, AMessageWithADeviceContextIsNeverBuffered) {
  auto* Control = MakeControl(Bounds(10, 10, 120, 80));
  Control->V = {0, 0, 1, 0};
  Control->H = {0, 0, 1, 0};
  ShowForm();
  ASSERT_TRUE(Control->IsDoubleBufferedNeeded());

  // Without a DC: the background is erased into the buffer, then the control paints into it.
  Control->Messages.clear();
  Control->ErasesToMemory.clear();
  Control->Paints = 0;
  Control->Invalidate();
  Control->Update();
  EXPECT_EQ(Control->Paints, 1);
  EXPECT_EQ(std::count(Control->ErasesToMemory.begin(), Control->ErasesToMemory.end(), true), 1);
  EXPECT_EQ(Count(Control->Messages, WM_PAINT), 2) << "the window's paint, then the buffer's";
  EXPECT_EQ(KxHeadlessWindowPixel(Control->Handle(), 60, 40), Rgb(kContentColor));

  // With a DC: straight onto it, no erasing.
  Surface S(120, 80, clBlack);
  Control->Messages.clear();
  Control->ErasesToMemory.clear();
  Control->Paints = 0;
  Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(S.Canvas()->Handle()), 0);
  EXPECT_EQ(Control->Paints, 1);
  EXPECT_EQ(Control->Messages, std::vector<UINT>{WM_PAINT});
  EXPECT_EQ(S.Pixel(60, 40), Rgb(kContentColor));
}

TEST_F(ControlPainting, AnEraseToMemoryAlwaysErasesAndAnswersOne) {
  auto* Control = MakeControl(Bounds(10, 10, 60, 40));
  Control->SetColor(clLime);
  ShowForm();
  Surface S(60, 40, clBlack);
  HDC DC = S.Canvas()->Handle();
  struct Case {
    const char* Name;
    LPARAM LParam;
    LRESULT Result;
    TColor Pixel;
  };
  const Case Cases[] = {
      {"another parameter: the platform erases, not the control", 0, 0, clBlack},
      {"equal parameters: drawn to memory", reinterpret_cast<LPARAM>(DC), 1, clLime},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), C.LParam), C.Result) << C.Name;
    EXPECT_EQ(S.Pixel(5, 5), Rgb(C.Pixel)) << C.Name;
  }
}

TEST_F(ControlPainting, BorderAndClippingFollowTheBorderStyle) {
  auto* Control = MakeControl(Bounds(10, 10, 120, 80));
  Control->V = {0, 999, 1, 10};
  ShowForm();
  Control->UpdateScrollBars();
  Pump();
  const Integer Thickness = GetSystemMetrics(SM_CXVSCROLL);
  struct Case {
    TgxControlBorderStyle Style;
    TColor Corner;       // (0, 0)
    TColor Inside;       // just inside the border
    TColor UnderTheBar;  // the room the vertical bar takes, as the control draws it
    Integer ClientRight; // of ClientBounds
  };
  const Case Cases[] = {
      {gxcbsNone, kContentColor, kContentColor, kContentColor, 120 - Thickness},
      {gxcbsDefault, kBorderColor, kContentColor, clBlack, 118 - Thickness},
  };
  for (const Case& C : Cases) {
    Control->SetBorderStyle(C.Style);
    EXPECT_EQ(Control->ClientBounds().Right, C.ClientRight);
    Surface S(120, 80, clBlack);
    Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(S.Canvas()->Handle()), 0);
    EXPECT_EQ(S.Pixel(0, 0), Rgb(C.Corner)) << C.Style;
    EXPECT_EQ(S.Pixel(1, 40), Rgb(C.Corner)) << C.Style;
    EXPECT_EQ(S.Pixel(2, 2), Rgb(C.Inside)) << C.Style;
    EXPECT_EQ(S.Pixel(C.ClientRight + 2, 40), Rgb(C.UnderTheBar)) << C.Style;
  }
}

TEST_F(ControlPainting, OpaqueChildrenAreLeftOutAndCoverAllSkipsThePaint) {
  auto* Control = MakeControl(Bounds(10, 10, 100, 60));
  Control->SetScrollBars(ssNone);
  auto* Shape = New<TTestShape>(Form);
  Shape->SetParent(Control);
  ShowForm();
  struct Case {
    const char* Name;
    TRect ShapeBounds;
    bool Opaque;
    bool Visible;
    Integer Paints;
  };
  const Case Cases[] = {
      {"opaque, part", Bounds(10, 10, 20, 20), true, true, 1},
      {"not opaque", Bounds(10, 10, 20, 20), false, true, 1},
      {"opaque, hidden", Bounds(10, 10, 20, 20), true, false, 1},
      {"opaque, all of it", Bounds(0, 0, 100, 60), true, true, 0},
      {"opaque, larger", Bounds(-5, -5, 200, 200), true, true, 0},
  };
  for (const Case& C : Cases) {
    Shape->SetBoundsRect(C.ShapeBounds);
    Shape->SetOpaque(C.Opaque);
    Shape->SetVisible(C.Visible);
    Surface S(100, 60, clBlack);
    Control->Paints = 0;
    Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(S.Canvas()->Handle()), 0);
    EXPECT_EQ(Control->Paints, C.Paints) << C.Name;
    // The shape paints itself after the control.
    TPoint P(std::max(C.ShapeBounds.Left, 0), std::max(C.ShapeBounds.Top, 0));
    EXPECT_EQ(S.Pixel(P.X, P.Y), Rgb(C.Visible ? clRed : kContentColor)) << C.Name;
    if (C.Paints) {
      EXPECT_EQ(S.Pixel(95, 55), Rgb(kContentColor)) << C.Name;
    }
  }
}

TEST_F(ControlPainting, BoundsAndClientBounds) {
  auto* Control = MakeControl(Bounds(10, 10, 120, 80));
  EXPECT_EQ(Control->Bounds(), TRect(0, 0, 120, 80)); // no handle yet
  Control->SetBorderStyle(gxcbsDefault);
  EXPECT_EQ(Control->ClientBounds(), TRect(2, 2, 118, 78));
  Control->SetBoundsValue(TRect(5, 5, 50, 40));
  EXPECT_EQ(Control->Bounds(), TRect(5, 5, 50, 40));
  EXPECT_EQ(Control->ClientBounds(), TRect(7, 7, 48, 38));
}

TEST_F(ControlPainting, InvalidationWaitsForAHandleAndTellsTheParent) {
  auto* Outer = MakeControl(Bounds(10, 10, 200, 150));
  auto* Inner = New<TTestControl>(Form);
  Inner->SetBoundsRect(Bounds(10, 10, 50, 50));
  Inner->SetParent(Outer);
  Inner->InvalidateRect(TRect(0, 0, 5, 5), false); // no handle: nothing, no handle made
  EXPECT_FALSE(Inner->HandleAllocated());
  ShowForm();
  Outer->Messages.clear();
  Inner->Invalidate();
  EXPECT_NE(std::find(Outer->Messages.begin(), Outer->Messages.end(), UINT(CM_INVALIDATE)),
            Outer->Messages.end());
  EXPECT_TRUE(GetUpdateRect(Inner->Handle(), nullptr, false));
  Pump();
  EXPECT_FALSE(GetUpdateRect(Inner->Handle(), nullptr, false));
}

// A size notice reads the sizes when it is handled: sizes changed before the message loop runs leave one
// notice waiting, and a change after it was handled posts the next.
TEST_F(ControlPainting, SizeChangesBeforeTheLoopRunsLeaveOneSizeNotice) {
  auto* Control = MakeControl(Bounds(10, 10, 120, 80));
  ShowForm();
  auto Notices = [&] {
    Pump();
    const auto ACount =
        std::count(Control->Messages.begin(), Control->Messages.end(), UINT(KXM_NCSIZECHANGED));
    Control->Messages.clear();
    return ACount;
  };
  Notices();
  for (const Integer W : {130, 140, 150})
    Control->SetWidth(W);
  EXPECT_EQ(Notices(), 1);
  Control->SetWidth(160);
  EXPECT_EQ(Notices(), 1);
}

TEST_F(ControlPainting, MouseEnterAndLeaveAreToldOnce) {
  auto* Control = MakeControl(Bounds(10, 10, 100, 60));
  ShowForm();
  Integer Enters = 0, Leaves = 0;
  Control->OnMouseEnter = [&](TObject*) { ++Enters; };
  Control->OnMouseLeave = [&](TObject*) { ++Leaves; };
  struct Step {
    UINT Msg;
    TControl* About;
    Integer Enters, Leaves;
  };
  auto* Other = New<TTestShape>(Form);
  const Step Steps[] = {{CM_MOUSEENTER, nullptr, 1, 0}, {CM_MOUSEENTER, nullptr, 1, 0},
                        {CM_MOUSELEAVE, Other, 1, 0},   {CM_MOUSELEAVE, nullptr, 1, 1},
                        {CM_MOUSELEAVE, nullptr, 1, 1}, {CM_MOUSEENTER, Control, 2, 1}};
  for (const Step& S : Steps) {
    Control->Perform(S.Msg, 0, reinterpret_cast<LPARAM>(S.About));
    EXPECT_EQ(Enters, S.Enters);
    EXPECT_EQ(Leaves, S.Leaves);
  }
}

// A control that logs the child components it is told about.
class TChildHostControl : public TTestControl {
  KX_CLASS(TChildHostControl, TTestControl)
 public:
  std::vector<std::pair<bool, TComponent*>> Told; // (added, component)
  void AddChildComponent(TComponent* AComponent) override {
    Told.emplace_back(true, AComponent);
    Inherited::AddChildComponent(AComponent);
  }
  void RemoveChildComponent(TComponent* AComponent) override {
    Told.emplace_back(false, AComponent);
    Inherited::RemoveChildComponent(AComponent);
  }
};

TEST_F(ControlPainting, ChildComponentsBelongToTheirControlUntilEitherGoes) {
  auto* Control = MakeControl<TChildHostControl>(Bounds(10, 10, 100, 60));
  auto* Owned = New<TgxControlChildComponent>(Control, true);
  auto* Unowned = New<TgxControlChildComponent>(Control, false);
  EXPECT_EQ(Owned->Owner(), Control->Owner());
  EXPECT_EQ(Unowned->Owner(), nullptr);
  for (auto* Child : {Owned, Unowned}) {
    EXPECT_EQ(Child->Control(), Control);
    EXPECT_EQ(Child->GetParentComponent(), Control);
    EXPECT_TRUE(Child->HasParent());
  }
  // Read from a form file: the parent component makes the control take it.
  auto* Read = New<TgxControlChildComponent>(Form);
  EXPECT_FALSE(Read->HasParent());
  Read->SetParentComponent(Control);
  EXPECT_EQ(Read->Control(), Control);
  using TTold = std::vector<std::pair<bool, TComponent*>>;
  EXPECT_EQ(Control->Told, (TTold{{true, Read}}));
  // A child that goes tells its control first.
  FreeObject(Owned);
  EXPECT_EQ(Control->Told, (TTold{{true, Read}, {false, Owned}}));
  // A control that goes first leaves its children without a control, and they go quietly later.
  FreeObject(Control);
  EXPECT_EQ(Unowned->Control(), nullptr);
  EXPECT_FALSE(Read->HasParent());
  FreeObject(Unowned);
  FreeObject(Read);
}

// Over a painted scroll bar the control shows the arrow and takes design-time clicks; over its content it
// shows its own cursor, unless the screen shows a cursor of its own.
TEST_F(ControlPainting, CursorAndDesignHitTestFollowTheScrollBarsArea) {
  auto* Control = MakeControl(Bounds(10, 10, 200, 110));
  ShowForm();
  auto* Bar = New<TgxControlScrollBarHelper>(static_cast<IgxScrollBarOwner*>(Control));
  Bar->TgxScrollBarHelper::SetBoundsRect(Bounds(0, 80, 150, 16));
  Bar->TgxScrollBarHelper::SetScrollParams(0, 100, 0, 10);
  Bar->TgxScrollBarHelper::SetVisible(true);
  Control->ScrollBarsManager()->RegisterScrollBar(Bar);
  Control->SetCursor(crHandPoint);
  const TPoint OnBar(70, 88), InContent(20, 20);
  struct Case {
    TPoint P;
    TCursor ScreenCursor;
    bool Answered;
    TCursor Shown;
    LRESULT DesignHit;
  } const Cases[] = {
      {InContent, crDefault, true, crHandPoint, 0},
      {OnBar, crDefault, true, crArrow, 1},
      {InContent, crHourGlass, false, crHandPoint, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.P.X << "," << C.P.Y << " screen cursor " << C.ScreenCursor);
    const TPoint S = ScreenOf(Control, C.P.X, C.P.Y);
    KxHeadlessMouseMove(S.X, S.Y);
    Pump();
    Screen->SetCursor(C.ScreenCursor);
    ::SetCursor(nullptr);
    const LRESULT Result = Control->Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(Control->Handle()),
                                            MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor() == Screen->Cursors(C.Shown), C.Answered);
    if (C.Answered) {
      EXPECT_EQ(Result, 1);
    }
    Screen->SetCursor(crDefault);
    EXPECT_EQ(Control->Perform(CM_DESIGNHITTEST, 0, PointToLParam(C.P)), C.DesignHit);
  }
  Control->ScrollBarsManager()->UnRegisterScrollBar(Bar);
  Bar->Free();
}

// A control that shows a frozen picture while its image is ready; it is told of font changes meanwhile.
class TLockedControl : public TTestControl, public IgxLockedStatePaint, public IgxLockedStateFontChanged {
  KX_CLASS(TLockedControl, TTestControl)
 public:
  TgxBitmap* Image = nullptr;
  TWinControl* Locking = nullptr;
  std::vector<TFont*> FontsTold;
  TgxBitmap* GetImage() override { return Image; }
  bool IsImageReady() override { return Image != nullptr; }
  TWinControl* GetLockingControl() override { return Locking; }
  void FontChanged(TFont* AFont) override { FontsTold.push_back(AFont); }
};

class TFontListener : public IgxFontListener {
 public:
  std::vector<std::pair<TObject*, TFont*>> Told;
  void Changed(TObject* Sender, TFont* AFont) override { Told.emplace_back(Sender, AFont); }
};

// A locked control shows its own picture stretched over its client, a locked child the part of the
// locking control's picture that it covers, and neither draws its content; font changes reach the
// locked control and the font listeners.
TEST_F(ControlPainting, ALockedControlShowsItsFrozenPictureAndHearsOfFontChanges) {
  auto* Outer = MakeControl<TLockedControl>(Bounds(10, 10, 100, 50));
  Outer->SetBorderStyle(gxcbsNone);
  auto* Inner = New<TLockedControl>(Form);
  Inner->SetBorderStyle(gxcbsNone);
  Inner->SetBoundsRect(Bounds(10, 5, 30, 15));
  Inner->SetParent(Outer);
  ShowForm();
  auto* Image = New<TgxBitmap>(50, 25, pf32bit); // half the size: stretched twice
  Image->Canvas()->Brush()->SetColor(clLime);
  Image->Canvas()->FillRect(TRect(0, 0, 25, 25));
  Image->Canvas()->Brush()->SetColor(clBlue);
  Image->Canvas()->FillRect(TRect(25, 0, 50, 25));
  Outer->Image = Inner->Image = Image;
  Outer->Locking = Inner->Locking = Outer;
  Outer->Paints = Inner->Paints = 0;
  Outer->Invalidate();
  Inner->Invalidate();
  Pump();
  EXPECT_EQ(Outer->Paints + Inner->Paints, 0);
  EXPECT_EQ(KxHeadlessWindowPixel(Outer->Handle(), 10, 10), Rgb(clLime));
  EXPECT_EQ(KxHeadlessWindowPixel(Outer->Handle(), 55, 45), Rgb(clBlue));
  // The inner control copies the unstretched image at its offset: columns 10..39, lime up to 24.
  EXPECT_EQ(KxHeadlessWindowPixel(Inner->Handle(), 0, 0), Rgb(clLime));
  EXPECT_EQ(KxHeadlessWindowPixel(Inner->Handle(), 20, 5), Rgb(clBlue));

  TFontListener Listener;
  Outer->FontListenerList().push_back(&Listener);
  Outer->FontsTold.clear();
  Outer->Font()->SetSize(14);
  ASSERT_EQ(Outer->FontsTold.size(), 1u);
  EXPECT_EQ(Outer->FontsTold[0], Outer->Font());
  ASSERT_EQ(Listener.Told.size(), 1u);
  EXPECT_EQ(Listener.Told[0], std::make_pair(static_cast<TObject*>(Outer), Outer->Font()));
  Outer->FontListenerList().clear();
  Outer->Image = Inner->Image = nullptr;
  Image->Free();
}

TEST_F(ControlPainting, HintAndPopupMenu) {
  auto* Control = MakeControl(Bounds(10, 10, 100, 60));
  Control->SetHint(u"original");
  Control->UpdateStatusHint(TPoint(5, 5));
  EXPECT_EQ(Control->GetHint(), u"original");
  auto* NotAMenu = New<TTestShape>(Form);
  Control->SetPopupMenuComponent(NotAMenu);
  EXPECT_EQ(Control->PopupMenuComponent(), nullptr);
  auto* Menu = New<TPopupMenu>(Form);
  Control->SetPopupMenuComponent(Menu);
  EXPECT_EQ(Control->PopupMenuComponent(), Menu);
  Menu->Free();
  EXPECT_EQ(Control->PopupMenuComponent(), nullptr);
}

} // namespace

namespace {

// A window's own pixels, its frame included, as an opaque image.
kxtest::RgbaImage WindowPicture(HWND AWnd) {
  RECT R{};
  GetWindowRect(AWnd, &R);
  kxtest::RgbaImage Image(R.right - R.left, R.bottom - R.top);
  for (int Y = 0; Y < Image.Height; ++Y)
    for (int X = 0; X < Image.Width; ++X) {
      const COLORREF C = KxHeadlessWindowPixel(AWnd, X, Y);
      Image.Set(X, Y, GetRValue(C), GetGValue(C), GetBValue(C));
    }
  return Image;
}

// A form with a bordered test control whose content is larger than its client both ways: both windowed
// bars and the size grip between them.
TEST_F(ControlPainting, GoldenFormWithWindowedBarsAndGrip) {
  for (int Dpi : {96, 144}) {
    paintertest::ScopedDpi Scoped(Dpi);
    auto S = [Dpi](Integer V) { return MulDiv(V, Dpi, 96); };
    auto* AForm = New<TForm>(Application);
    AForm->SetPosition(poDesigned);
    AForm->SetBorderStyle(bsSingle);
    AForm->SetCaption(u"Scroll bars");
    AForm->SetBoundsRect(Bounds(40, 40, S(260), S(180)));
    auto* Control = New<TTestControl>(AForm);
    Control->SetBoundsRect(Bounds(S(12), S(12), S(200), S(110)));
    Control->SetBorderStyle(gxcbsDefault);
    Control->SetParent(AForm);
    Control->OnInitScrollBars = [](TTestControl* Self) {
      TRect R = Self->ClientBounds();
      Self->SetScrollBarInfo(sbHorizontal, 0, 399, 1, R.Width(), 100, true, true);
      Self->SetScrollBarInfo(sbVertical, 0, 299, 1, R.Height(), 50, true, true);
    };
    AForm->Show();
    Pump();
    Control->UpdateScrollBars();
    Pump();
    EXPECT_TRUE(Control->HScrollBarVisible() && Control->VScrollBarVisible());
    EXPECT_TRUE(Control->SizeGrip()->Visible());
    EXPECT_TRUE(kxtest::MatchesGolden(WindowPicture(AForm->Handle()),
                                      "form_windowed_bars_" + std::to_string(Dpi) + ".png"));
    FreeObject(AForm);
    Pump();
  }
}

} // namespace
