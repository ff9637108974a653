// The animation: a busy mark turning on a timer.
#pragma once

#include "platform/forms/Controls.h"

// The animation: the platform's stock clips are accepted by name (the control takes the clip's size,
// 272 x 60); while Active it shows a turning busy mark of FrameCount dots, one step per timer tick (on the
// clock), and nothing but its background while inactive.
enum TCommonAVI {
  aviNone,
  aviFindFolder,
  aviFindFile,
  aviFindComputer,
  aviCopyFiles,
  aviCopyFile,
  aviRecycleFile,
  aviEmptyRecycle,
  aviDeleteFile
};

class TAnimate : public TCustomControl {
  KX_CLASS(TAnimate, TCustomControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  TCommonAVI CommonAVI() const { return FCommonAVI; }
  void SetCommonAVI(TCommonAVI Value);
  static constexpr Integer FrameCount = 8;
  static constexpr UINT FrameInterval = 100; // milliseconds
  // The frame shown (0 .. FrameCount - 1).
  Integer Frame() const { return FFrame; }

 protected:
  void CreateWnd() override;
  void DestroyWnd() override;
  void Paint() override;
  void WMTimer(TMessage& Message);

 private:
  void UpdateTimer();
  bool FActive = false;
  TCommonAVI FCommonAVI = aviNone;
  Integer FFrame = 0;
};
