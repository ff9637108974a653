// The skinned-forms engine's controllers of standard controls (kxSkinsForm.h): buttons, check boxes, radio
// buttons and panels.
#pragma once

#include "ui/skins/kxSkinsForm.h"

// ---------------------------------------------------------------------------------------------------
// Standard controls: their master is their parent form's controller, whose painter they draw with.

class TkxSkinCustomControlController : public TkxSkinWinController {
  KX_CLASS(TkxSkinCustomControlController, TkxSkinWinController)
};

class TkxSkinCustomButtonController : public TkxSkinCustomControlController {
  KX_CLASS(TkxSkinCustomButtonController, TkxSkinCustomControlController)
};

class TkxSkinButtonController : public TkxSkinCustomButtonController {
  KX_CLASS(TkxSkinButtonController, TkxSkinCustomButtonController)
};

class TkxSkinCheckBoxController : public TkxSkinCustomButtonController {
  KX_CLASS(TkxSkinCheckBoxController, TkxSkinCustomButtonController)
};

class TkxSkinRadioButtonController : public TkxSkinCustomButtonController {
  KX_CLASS(TkxSkinRadioButtonController, TkxSkinCustomButtonController)
};

class TkxSkinPanelController : public TkxSkinCustomControlController {
  KX_CLASS(TkxSkinPanelController, TkxSkinCustomControlController)
};
