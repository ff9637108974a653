// The small download progress window of the update run (ShowDownloadProgress): 300 x 110, centred,
// dialog border without border icons, the file name above a progress bar.
#pragma once

#include "platform/forms/Forms.h"

class TLabel;
class TProgressBar;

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

} // namespace webupdate
