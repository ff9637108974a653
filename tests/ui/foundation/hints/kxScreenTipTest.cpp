// Screen tips: the repository's tips, names and band fonts, the links of controls and actions, the
// "ScreenTip" style's look-up with action shortcuts and its answer to an empty hint.
#include <gtest/gtest.h>

#include "platform/forms/ActnList.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/hints/gxHint.h"
#include "ui/foundation/hints/kxScreenTip.h"
#include "ui/foundation/hints/kxScreenTipWindow.h"

namespace {

// A control that brings its own screen tip and shortcut.
class TProvidingPanel : public TPanel, public IkxScreenTipProvider {
  KX_CLASS(TProvidingPanel, TPanel)
 public:
  TBasicAction* GetAction() override { return FAction; }
  TkxScreenTip* GetScreenTip() override { return FScreenTip; }
  // The text starts with a space because it is appended to the hint as it is. It is the same
  // whether the tip comes from the panel itself or from its action.
  String GetShortCut() override { return u" (F5)"; }
  TBasicAction* FAction = nullptr;
  TkxScreenTip* FScreenTip = nullptr;
};

// A control standing for an item of another component, which provides its screen tip.
class TManagedPanel : public TPanel, public IkxManagedObject {
  KX_CLASS(TManagedPanel, TPanel)
 public:
  TComponent* GetManager() override { return FManager; }
  TComponent* FManager = nullptr;
};

// The form owns the repository and whatever the tests add to it, so the raw pointers stay valid
// until the fixture lets go of the form, and the tests free only what they want to see disappear.
class ScreenTips : public ::testing::Test {
 protected:
  void SetUp() override {
    kxScreenTipUnitInitialize();
    FForm = MakeOwned<TForm>(nullptr);
    FRepository = New<TkxScreenTipRepository>(FForm.get());
  }
  // The form is passed twice: as the owner, which frees the panel, and as the parent, which shows
  // it.
  TPanel* AddPanel() {
    auto* APanel = New<TPanel>(FForm.get());
    APanel->SetParent(FForm.get());
    return APanel;
  }

  TOwned<TForm> FForm;
  TkxScreenTipRepository* FRepository = nullptr;
};

// A new tip takes its number from the item count, and its header copies the name as long as the
// two agree. The test follows both rules through a deletion, a rename, a header edited by hand and
// a repository with a name.
TEST_F(ScreenTips, NewTipsAreNumberedAndTheirHeaderFollowsTheNameUntilEditedApart) {
  TkxScreenTip* AFirst = FRepository->Items()->Add();
  TkxScreenTip* ASecond = FRepository->Items()->Add();
  EXPECT_EQ(AFirst->Name(), u"ScreenTip1");
  EXPECT_EQ(ASecond->Name(), u"ScreenTip2");
  EXPECT_EQ(AFirst->Header()->Text(), u"ScreenTip1");
  EXPECT_EQ(AFirst->Repository(), FRepository);
  // Numbering starts at the item count and skips names in use.
  AFirst->Free();
  // One tip is left, so the new one makes two; "ScreenTip2" is taken and the next number is 3. The
  // freed "ScreenTip1" is not used again.
  EXPECT_EQ(FRepository->Items()->Add()->Name(), u"ScreenTip3");

  ASecond->SetName(u"SaveTip");
  EXPECT_EQ(ASecond->Header()->Text(), u"SaveTip");
  ASecond->Header()->SetText(u"Save");
  // The header now reads "Save" and no longer equals the old name "SaveTip", so this rename leaves
  // it alone.
  ASecond->SetName(u"SaveFileTip");
  EXPECT_EQ(ASecond->Header()->Text(), u"Save");
  EXPECT_EQ(ASecond->DisplayName(), u"SaveFileTip - 'Save'");

  // A named repository prefixes the names of its tips.
  FRepository->SetName(u"Tips");
  // Three items give the number 3. "ScreenTip3" exists already, but with the prefix the new name
  // differs from it, so nothing is skipped.
  EXPECT_EQ(FRepository->Items()->Add()->Name(), u"TipsScreenTip3");
}

// While a band's font is untouched, the repository derives it from the screen's hint font: same
// name and height, grey, and bold for header and footer. The first change to a band's font makes
// that band, and no other, assigned.
TEST_F(ScreenTips, BandFontsAreTheHintFontInGreyUntilTheUserChangesOne) {
  TFont* AHintFont = Screen->HintFont();
  struct Case {
    TkxScreenTipBandType Type;
    bool Bold;
  };
  const Case kCases[] = {{stbHeader, true}, {stbDescription, false}, {stbFooter, true}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Type);
    TFont* AFont = FRepository->GetBandFont(C.Type);
    EXPECT_EQ(AFont->Color(), TColor(0x004C4C4C));
    EXPECT_EQ(AFont->Style().Contains(fsBold), C.Bold);
    EXPECT_EQ(AFont->Name(), AHintFont->Name());
    EXPECT_EQ(AFont->Height(), AHintFont->Height());
    EXPECT_TRUE(FRepository->IsDefaultBandTextColor(C.Type));
  }
  EXPECT_TRUE(FRepository->AssignedFonts().Empty());

  // Changing a property of the font is enough to mark the band; there is no separate step to
  // assign it. From here GetBandFont returns the very object that was changed.
  FRepository->HeaderFont()->SetColor(clRed);
  EXPECT_EQ(FRepository->AssignedFonts(), TkxScreenTipBandTypes{stbHeader});
  EXPECT_EQ(FRepository->GetBandFont(stbHeader), FRepository->HeaderFont());
  EXPECT_FALSE(FRepository->IsDefaultBandTextColor(stbHeader));
  EXPECT_TRUE(FRepository->GetBandFont(stbFooter)->Style().Contains(fsBold));
  EXPECT_EQ(FRepository->GetBandFont(stbDescription)->Color(), TColor(0x004C4C4C));

  // The standard footer and the bands of a tip ask the repository.
  TkxScreenTip* ATip = FRepository->Items()->Add();
  EXPECT_EQ(ATip->Header()->GetFont(), FRepository->HeaderFont());
  EXPECT_FALSE(ATip->Header()->IsDefaultTextColor());
  // The standard footer is a footer band, and only the header has been assigned, so its colour is
  // still the default.
  EXPECT_TRUE(FRepository->StandardFooter()->IsDefaultTextColor());
  EXPECT_EQ(ATip->GetBandForCalculation(stbFooter), ATip->Footer());
  // The tip keeps its own footer; the switch only decides which of the two bands the layout is
  // given.
  ATip->SetUseStandardFooter(true);
  EXPECT_EQ(ATip->GetBandForCalculation(stbFooter), FRepository->StandardFooter());
}

TEST_F(ScreenTips, AutomaticWidthFollowsTheDescriptionPictureAndTheScreen) {
  TkxScreenTip* ATip = FRepository->Items()->Add();
  TOwned<TBitmap> APicture = MakeOwned<TBitmap>();
  APicture->SetSize(32, 32);
  // Worked by hand: 210 and 318 pixels at 96 DPI, times 1.5 at 144 DPI.
  struct Case {
    int Dpi;
    bool Picture;
    Integer Width;
  };
  // 210 x 1.5 = 315 and 318 x 1.5 = 477. The rows alternate between no picture and a picture, so
  // the third also shows that the wider width goes away together with the picture.
  const Case kCases[] = {{96, false, 210}, {96, true, 318}, {144, false, 315}, {144, true, 477}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Dpi);
    // Holds for one pass of the loop; the next pass sets its own DPI.
    paintertest::ScopedDpi ADpi(C.Dpi);
    // Assigning null empties the glyph, which the third case needs after the second has filled it.
    ATip->Description()->Glyph()->Assign(C.Picture ? APicture.get() : nullptr);
    EXPECT_EQ(ATip->GetWidth(), C.Width);
  }
  // A width set by hand takes the place of the automatic one, even with the picture still in the
  // description.
  ATip->SetWidth(250);
  EXPECT_EQ(ATip->GetWidth(), 250);
}

TEST_F(ScreenTips, BandVisibilityAndAssignment) {
  TkxScreenTip* ATip = FRepository->Items()->Add();
  // A new tip's header holds the tip's name, so it has to be emptied before its visibility can
  // depend on the hint.
  ATip->Header()->SetText(String());
  EXPECT_FALSE(ATip->Header()->IsVisible(String()));
  EXPECT_TRUE(ATip->Header()->IsVisible(u"Hint")); // the control's hint stands for the header
  EXPECT_FALSE(ATip->Description()->IsVisible(u"Hint"));
  // A picture makes the band visible by itself, with neither a text nor a hint.
  ATip->Description()->Glyph()->SetSize(8, 8);
  EXPECT_TRUE(ATip->Description()->IsVisible(String()));

  int AChanges = 0;
  ATip->Footer()->SetOnChange([&](TObject*) { ++AChanges; });
  ATip->Footer()->SetText(u"Press F1");
  ATip->Footer()->SetText(u"Press F1");
  ATip->Footer()->SetTextAlign(stbtaLeft);
  // Two of the three calls count: the first text and the alignment. Setting the same text again is
  // no change and must not notify.
  EXPECT_EQ(AChanges, 2);

  TkxScreenTip* ACopy = FRepository->Items()->Add();
  ATip->SetUseHintAsHeader(true);
  ATip->SetWidth(300);
  // The copy takes over the bands with their texts, alignment and picture as well as the tip's own
  // settings.
  ACopy->Assign(ATip);
  EXPECT_EQ(ACopy->Footer()->Text(), u"Press F1");
  EXPECT_EQ(ACopy->Footer()->TextAlign(), stbtaLeft);
  EXPECT_EQ(ACopy->Description()->Glyph()->Width(), 8);
  EXPECT_TRUE(ACopy->UseHintAsHeader());
  EXPECT_EQ(ACopy->Width(), 300);
}

} // namespace

namespace {

// Adds a controller with the screen tip style to the form and repository of the base fixture. The
// links belong to the style, so the helpers below work only after the style has been chosen.
class ScreenTipStyle : public ScreenTips {
 protected:
  void SetUp() override {
    // The form that owns the controller, and the unit whose style is asked for by name, must both
    // be there first.
    ScreenTips::SetUp();
    FController = New<TgxHintStyleController>(FForm.get());
    FController->SetHintStyleClassName(u"TkxScreenTipStyle");
    // Read only after the name is set, since that replaces the controller's style. A failed cast
    // would mean the name was not registered and the controller kept its former style.
    FStyle = dynamic_cast<TkxScreenTipStyle*>(FController->HintStyle());
    ASSERT_NE(FStyle, nullptr);
  }
  TkxScreenTipLink* LinkControl(TControl* AControl, TkxScreenTip* ATip) {
    TkxScreenTipLink* ALink = FStyle->ScreenTipLinks()->Add();
    ALink->SetControl(AControl);
    ALink->SetScreenTip(ATip);
    return ALink;
  }
  TkxScreenTipActionLink* LinkAction(TBasicAction* AAction, TkxScreenTip* ATip) {
    TkxScreenTipActionLink* ALink = FStyle->ScreenTipActionLinks()->Add();
    ALink->SetAction(AAction);
    ALink->SetScreenTip(ATip);
    return ALink;
  }
  TAction* AddAction(TShortCut AShortCut) {
    auto* AAction = New<TAction>(FForm.get());
    AAction->SetShortCut(AShortCut);
    return AAction;
  }

  TgxHintStyleController* FController = nullptr;
  TkxScreenTipStyle* FStyle = nullptr;
};

TEST_F(ScreenTipStyle, IsRegisteredAndShowsItsHintsInTheScreenTipWindow) {
  TgxRegisteredClasses* AStyles = gxRegisteredHintStyles();
  ASSERT_NE(AStyles, nullptr);
  const Integer AIndex = AStyles->GetIndexByClass(TkxScreenTipStyle::StaticClass());
  // The index is used to fetch the description next, so a class that was not found must stop the
  // test here.
  ASSERT_GE(AIndex, 0);
  EXPECT_EQ(AStyles->GetDescription(AIndex), u"ScreenTip");
  EXPECT_EQ(FController->HintStyleClassName(), u"TkxScreenTipStyle");
  EXPECT_EQ(FController->GetHintWindowClass(), TkxScreenTipWindow::StaticClass());
  EXPECT_EQ(FController->HintWindow()->ClassType(), TkxScreenTipWindow::StaticClass());
  EXPECT_EQ(FStyle->NotificationReceiver(), FController);
}

// A tip is looked for in the control's own link, in the link of its action, in what the control
// provides and in what its manager provides. The shortcut is found separately and need not come
// from the same place as the tip.
TEST_F(ScreenTipStyle, FindsTheTipOfAControlItsActionOrWhatItProvides) {
  TkxScreenTip* AOwnTip = FRepository->Items()->Add();
  TkxScreenTip* AActionTip = FRepository->Items()->Add();
  TkxScreenTip* AProvidedTip = FRepository->Items()->Add();
  TAction* ASave = AddAction(ShortCut(u'S', TShiftState{ssCtrl}));
  TAction* APlain = AddAction(scNone);
  LinkAction(ASave, AActionTip);

  TPanel* ALinked = AddPanel();
  LinkControl(ALinked, AOwnTip);
  TPanel* ALinkedWithAction = AddPanel();
  ALinkedWithAction->SetAction(ASave);
  // This panel has two candidates, its own link and the link of its action. Its own link wins, but
  // the shortcut still comes from the action: " (Ctrl+S)".
  LinkControl(ALinkedWithAction, AOwnTip);
  TPanel* AByAction = AddPanel();
  AByAction->SetAction(ASave);
  TPanel* AByPlainAction = AddPanel();
  AByPlainAction->SetAction(APlain);
  LinkAction(APlain, AActionTip);
  auto* AProvider = New<TProvidingPanel>(FForm.get());
  AProvider->FScreenTip = AProvidedTip;
  auto* AProviderOfAction = New<TProvidingPanel>(FForm.get());
  // This provider has no tip of its own, so the link of its action supplies one. The shortcut
  // remains the provider's " (F5)", not the action's Ctrl+S.
  AProviderOfAction->FAction = ASave;
  auto* AManaged = New<TManagedPanel>(FForm.get());
  // The managed panel has neither a link nor an action; its tip and shortcut are reached through
  // the manager, which is the provider above.
  AManaged->FManager = AProvider;
  TPanel* AUnlinked = AddPanel();

  struct Case {
    const char* Name;
    TControl* Control;
    TkxScreenTip* Tip;
    const char16_t* ShortCut;
  };
  const Case kCases[] = {
      {"own link", ALinked, AOwnTip, u""},
      {"own link, action with shortcut", ALinkedWithAction, AOwnTip, u" (Ctrl+S)"},
      {"action link", AByAction, AActionTip, u" (Ctrl+S)"},
      {"action without shortcut", AByPlainAction, AActionTip, u""},
      {"provider's tip", AProvider, AProvidedTip, u" (F5)"},
      {"provider's action", AProviderOfAction, AActionTip, u" (F5)"},
      {"manager's tip", AManaged, AProvidedTip, u" (F5)"},
      {"nothing", AUnlinked, nullptr, u""},
      {"no control", nullptr, nullptr, u""},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    TkxScreenTip* ATip = nullptr;
    // Starts with a wrong text to show that the look-up writes the shortcut each time, also when
    // it finds nothing or is given no control; a caller need not clear it first.
    String AShortCut = u"stale";
    FStyle->GetScreenTipInfo(C.Control, ATip, AShortCut);
    EXPECT_EQ(ATip, C.Tip);
    EXPECT_EQ(AShortCut, C.ShortCut);
  }
}

// Only an empty hint is filled in, and only if the tip doesn't use the hint as its header. A hint
// of the control's own, such as "Store", passes unchanged.
TEST_F(ScreenTipStyle, AnEmptyHintOfALinkedControlBecomesTheHeaderText) {
  TkxScreenTip* ATip = FRepository->Items()->Add();
  TPanel* APanel = AddPanel();
  LinkControl(APanel, ATip);
  struct Case {
    const char* Name;
    bool UseHintAsHeader;
    const char16_t* Header;
    const char16_t* Hint;
    const char16_t* Shown;
  };
  // With an empty header the hint becomes a single space, so it is no longer empty although there
  // is nothing to read. In the last row the hint itself is the header, so it stays empty even
  // though the tip has the text "Save".
  const Case kCases[] = {
      {"header", false, u"Save", u"", u"Save"},
      {"empty header: one space", false, u"", u"", u" "},
      {"own hint kept", false, u"Save", u"Store", u"Store"},
      {"hint as header", true, u"Save", u"", u""},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    ATip->SetUseHintAsHeader(C.UseHintAsHeader);
    ATip->Header()->SetText(C.Header);
    THintInfo AInfo;
    AInfo.HintControl = APanel;
    String AHint = C.Hint;
    bool ACanShow = true;
    // Called on the controller directly, so neither the application's event nor the mouse takes
    // part.
    FController->DoShowHint(AHint, ACanShow, AInfo);
    EXPECT_EQ(AHint, C.Shown);
    EXPECT_TRUE(ACanShow);
  }
  // A control without a tip keeps its empty hint.
  THintInfo AInfo;
  AInfo.HintControl = AddPanel();
  String AHint;
  bool ACanShow = true;
  FController->DoShowHint(AHint, ACanShow, AInfo);
  EXPECT_EQ(AHint, u"");
}

// Links hold plain pointers to controls, actions and tips that others may free at any time.
// Freeing one clears just that side of each link to it; the link itself and its other side stay.
TEST_F(ScreenTipStyle, FreedControlsActionsAndTipsLeaveTheirLinks) {
  TkxScreenTip* AShared = FRepository->Items()->Add();
  TkxScreenTip* AOther = FRepository->Items()->Add();
  TPanel* APanel = AddPanel();
  TPanel* AKept = AddPanel();
  TAction* AAction = AddAction(scNone);
  TkxScreenTipLink* APanelLink = LinkControl(APanel, AOther);
  TkxScreenTipLink* AKeptLink = LinkControl(AKept, AShared);
  TkxScreenTipActionLink* AActionLink = LinkAction(AAction, AShared);

  APanel->Free();
  EXPECT_EQ(FStyle->ScreenTipLinks()->Count(), 2); // the link stays, empty
  EXPECT_EQ(APanelLink->Control(), nullptr);
  EXPECT_EQ(APanelLink->ScreenTip(), AOther);

  AAction->Free();
  EXPECT_EQ(AActionLink->Action(), nullptr);

  // A link let go of the shared tip; the others still hear of its end.
  APanelLink->SetScreenTip(AShared);
  APanelLink->SetScreenTip(AOther);
  AShared->Free();
  EXPECT_EQ(AKeptLink->ScreenTip(), nullptr);
  EXPECT_EQ(AActionLink->ScreenTip(), nullptr);
  EXPECT_EQ(AKeptLink->Control(), AKept);
  EXPECT_EQ(APanelLink->ScreenTip(), AOther);

  // A deleted link stops listening, and the controller outlives what it no longer links.
  FStyle->ScreenTipLinks()->Delete(APanelLink->Index());
  AOther->Free();
  EXPECT_EQ(FStyle->ScreenTipLinks()->Count(), 1);
}

} // namespace

namespace {

// A root that files the components it owns, as a data module does.
class TTipsRoot : public TComponent {
  KX_CLASS(TTipsRoot, TComponent)
 public:
  // Without this override the stream would hold the root alone. The repository, the action and the
  // controller have an owner but no parent, so all three pass the test and are stored.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    for (Integer I = 0; I < ComponentCount(); ++I)
      if (Components(I)->Owner() == Root && !Components(I)->HasParent()) Proc(Components(I));
  }
};

// Writes a repository, an action and a controller whose link joins the two, destroys them with
// their root, and reads them into an empty one. What is read back must have the same values, and
// the link must point at the new objects.
TEST(ScreenTipStreaming, TipsLinksAndAssignedFontsComeBackFromAStream) {
  kxScreenTipUnitInitialize();
  RegisterClasses({TTipsRoot::StaticClass(), TkxScreenTipRepository::StaticClass(),
                   TgxHintStyleController::StaticClass(), TAction::StaticClass()});
  auto AStream = MakeOwned<TMemoryStream>();
  {
    auto ASource = MakeOwned<TTipsRoot>(nullptr);
    auto* ARepository = New<TkxScreenTipRepository>(ASource.get());
    ARepository->SetName(u"Tips");
    ARepository->SetShowDescription(false);
    // Only the footer's font is touched, so after reading only the footer may count as assigned;
    // the other bands go on using the default.
    ARepository->FooterFont()->SetColor(clNavy);
    ARepository->StandardFooter()->SetText(u"Press F1 for help.");
    TkxScreenTip* ATip = ARepository->Items()->Add();
    ATip->SetName(u"SaveTip");
    ATip->Header()->SetText(u"Save");
    ATip->Description()->SetText(u"Keep the document.");
    ATip->Description()->SetTextAlign(stbtaLeft);
    TOwned<TBitmap> APicture = MakeOwned<TBitmap>();
    // Width and height differ so that a mix-up of the two would show.
    APicture->SetSize(8, 6);
    ATip->Description()->SetGlyph(APicture.get());
    ATip->SetUseStandardFooter(true);
    ATip->SetWidth(250);
    auto* AAction = New<TAction>(ASource.get());
    // The action needs a name because the link refers to it, and a reference to another component
    // is stored by name.
    AAction->SetName(u"SaveAction");
    auto* AController = New<TgxHintStyleController>(ASource.get());
    AController->SetName(u"Hints");
    // The style must be chosen before the cast below, which is unchecked and relies on the
    // controller's style being a TkxScreenTipStyle.
    AController->SetHintStyleClassName(u"TkxScreenTipStyle");
    TkxScreenTipActionLink* ALink =
        static_cast<TkxScreenTipStyle*>(AController->HintStyle())->ScreenTipActionLinks()->Add();
    ALink->SetAction(AAction);
    ALink->SetScreenTip(ATip);
    AStream->WriteComponent(ASource.get());
  }
  AStream->SetPosition(0);
  auto ATarget = MakeOwned<TTipsRoot>(nullptr);
  AStream->ReadComponent(ATarget.get());

  auto* ARepository = dynamic_cast<TkxScreenTipRepository*>(ATarget->FindComponent(u"Tips"));
  ASSERT_NE(ARepository, nullptr);
  EXPECT_FALSE(ARepository->ShowDescription());
  EXPECT_EQ(ARepository->AssignedFonts(), TkxScreenTipBandTypes{stbFooter});
  EXPECT_EQ(ARepository->GetBandFont(stbFooter)->Color(), clNavy);
  EXPECT_EQ(ARepository->StandardFooter()->Text(), u"Press F1 for help.");
  ASSERT_EQ(ARepository->Items()->Count(), 1);
  TkxScreenTip* ATip = ARepository->Items()->Items(0);
  EXPECT_EQ(ATip->Name(), u"SaveTip");
  EXPECT_EQ(ATip->Header()->Text(), u"Save"); // read after the name, not replaced by it
  EXPECT_EQ(ATip->Description()->Text(), u"Keep the document.");
  EXPECT_EQ(ATip->Description()->TextAlign(), stbtaLeft);
  EXPECT_EQ(ATip->Description()->Glyph()->Width(), 8);
  EXPECT_EQ(ATip->Description()->Glyph()->Height(), 6);
  // Nothing above sets this on the picture; the description's glyph comes back transparent all the
  // same.
  EXPECT_TRUE(ATip->Description()->Glyph()->Transparent());
  EXPECT_TRUE(ATip->UseStandardFooter());
  EXPECT_EQ(ATip->Width(), 250);

  auto* AController = dynamic_cast<TgxHintStyleController*>(ATarget->FindComponent(u"Hints"));
  ASSERT_NE(AController, nullptr);
  auto* AStyle = dynamic_cast<TkxScreenTipStyle*>(AController->HintStyle());
  ASSERT_NE(AStyle, nullptr);
  ASSERT_EQ(AStyle->ScreenTipActionLinks()->Count(), 1);
  // Both ends are compared by identity with the objects in the target root, so a link with a mere
  // copy of the tip would fail.
  EXPECT_EQ(AStyle->ScreenTipActionLinks()->Items(0)->Action(), ATarget->FindComponent(u"SaveAction"));
  EXPECT_EQ(AStyle->ScreenTipActionLinks()->Items(0)->ScreenTip(), ATip);
  // The links read from the stream are watched like those made in code.
  ATip->Free();
  EXPECT_EQ(AStyle->ScreenTipActionLinks()->Items(0)->ScreenTip(), nullptr);
}

} // namespace
