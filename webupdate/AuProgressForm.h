// The small windows of the update run: the download progress window (ShowDownloadProgress: 300 x 110,
// centred, dialog border without border icons, the file name above a progress bar) and the waiting window
// while ExecAndWait runs a program with ShowAnimation (300 x 170, the copy-files animation above the
// message).
#pragma once

#include "platform/forms/Forms.h"

class TLabel;
class TProgressBar;
class TAnimate;

namespace webupdate {

class TProgressForm : public TForm {
  KX_CLASS(TProgressForm, TForm)
 public:
  void Create(TComponent* AOwner) override;
  TLabel* FileLabel = nullptr;
  TProgressBar* ProgressBar = nullptr;
  // Shows the file's name (without folder) and Pos of Size.
  void SetProgress(const String& FileName, Integer Pos, Integer Size);
};

class TAuWaitForm : public TForm {
  KX_CLASS(TAuWaitForm, TForm)
 public:
  void Create(TComponent* AOwner) override;
  // Caption and message; the animation runs from here on.
  void Setup(const String& ACaption, const String& AMessage);
  TAnimate* Animation = nullptr;
  TLabel* MessageLabel = nullptr;
};

} // namespace webupdate
