/*
 * Builds the two small windows of an update run in code: one shows a file name over a progress
 * bar, the other plays an animation over a message. Create makes the controls that SetProgress and
 * Setup then fill, so it has to run first.
 */
#include "webupdate/AuProgressForm.h"

#include "platform/forms/ComCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/SysUtils.h"
#include "webupdate/AutoUpdate.h"

namespace webupdate {

void TProgressForm::Create(TComponent* AOwner) {
  CreateNew(AOwner);
  SetBorderStyle(bsDialog);
  SetBorderIcons(TBorderIcons{});
  SetPosition(poScreenCenter);
  SetWidth(300);
  SetHeight(110);
  SetCaption(AuStatusText(978));
  FileLabel = New<TLabel>(this);
  FileLabel->SetParent(this);
  FileLabel->SetLeft(10);
  FileLabel->SetTop(10);
  ProgressBar = New<TProgressBar>(this);
  ProgressBar->SetParent(this);
  ProgressBar->SetBounds(10, 40, 264, 17);
  ProgressBar->SetAnchors(TAnchors{akLeft, akTop, akRight});
}

void TProgressForm::SetProgress(const String& FileName, Integer Pos, Integer Size) {
  FileLabel->SetCaption(ExtractFileName(FileName));
  // A Size of zero or less becomes a maximum of 1, so that the bar's range is never empty.
  ProgressBar->SetMax(Size > 0 ? Size : 1);
  ProgressBar->SetPosition(Pos);
}

void TAuWaitForm::Create(TComponent* AOwner) {
  CreateNew(AOwner);
  SetBorderStyle(bsDialog);
  SetBorderIcons(TBorderIcons{});
  SetPosition(poScreenCenter);
  SetWidth(300);
  SetHeight(170);
  Animation = New<TAnimate>(this);
  Animation->SetParent(this);
  Animation->SetLeft(10);
  Animation->SetTop(10);
  Animation->SetCommonAVI(aviCopyFiles);
  MessageLabel = New<TLabel>(this);
  MessageLabel->SetParent(this);
  MessageLabel->SetLeft(10);
  // Comes after SetCommonAVI, so that the height is read once the clip has been chosen.
  MessageLabel->SetTop(Animation->Top() + Animation->Height() + 8);
}

void TAuWaitForm::Setup(const String& ACaption, const String& AMessage) {
  SetCaption(ACaption);
  MessageLabel->SetCaption(AMessage);
  Animation->SetActive(true);
}

} // namespace webupdate
