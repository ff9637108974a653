// The controllers that the skinned-forms engine attaches (kxSkinsForm.h): the bases of the form-frame
// controllers and of the standard-control controllers, and the classes the engine picks for forms and MDI
// clients. Here they decide whether their window uses the skin; drawing comes with their descendants. The
// standard controls' controllers are in kxSkinsFormStdControls.h.
#pragma once

#include "ui/skins/kxSkinsForm.h"

// ---------------------------------------------------------------------------------------------------
// Form frames

class TkxSkinCustomFormController : public TkxSkinWinController {
  KX_CLASS(TkxSkinCustomFormController, TkxSkinWinController)
 public:
  // The window's form, or none.
  TCustomForm* Form() const;
};

// The controller of a top-level form or an MDI child: it has no master and takes its painter from the
// registered skin controllers.
class TkxSkinFormController : public TkxSkinCustomFormController {
  KX_CLASS(TkxSkinFormController, TkxSkinCustomFormController)
 public:
  TkxSkinLookAndFeelPainter* FindLookAndFeelPainter() override;
  TkxSkinWinController* FindMasterController() override { return nullptr; }
  bool GetCanUseSkin() override;
};

// The controller of an MDI client: the MDI frame's controller is its master, and it uses the skin while
// the frame does.
class TkxSkinFormMDIClientController : public TkxSkinCustomFormController {
  KX_CLASS(TkxSkinFormMDIClientController, TkxSkinCustomFormController)
 public:
  TkxSkinWinController* FindMasterController() override;
  bool GetCanUseSkin() override { return true; }
  bool GetUseSkin() override;
};

// Class methods about forms.
class TkxSkinFormHelper {
 public:
  // The form exists and does not refuse the skin (kxSkinsMsgRefuseSkin answers 0).
  static bool CanUseSkin(TCustomForm* AForm);
  // The window's control when it is a form.
  static TCustomForm* GetForm(HWND AWnd);
};
