// A control's own drag and drop (the object that drives it) and the platform drag's object and images.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/ImgList.h"

class TgxCanvas;
class TgxControl;

// Drives a control's own drag and drop; positions are in its own coordinates (client coordinates
// scaled by 100 / ZoomFactor).
class TgxDragAndDropObject : public TObject {
  KX_CLASS(TgxDragAndDropObject, TObject)
 public:
  virtual void DirtyChanged() {}
  virtual TPoint GetClientCursorPos();
  virtual TCursor GetDragAndDropCursor(bool Accepted);
  virtual bool GetImmediateStart() { return false; }
  virtual Integer GetZoomFactor() { return 100; }
  virtual void AfterDragAndDrop(bool) {}
  virtual void BeforeBeginDragAndDrop() {}
  virtual void BeginDragAndDrop() { DirtyChanged(); }
  virtual void DragAndDrop(const TPoint& P, bool& Accepted);
  virtual void EndDragAndDrop(bool Accepted);
  virtual bool ProcessKeyDown(Word, TShiftState) { return false; }
  virtual bool ProcessKeyUp(Word, TShiftState) { return false; }
  virtual TPoint TranslateCoords(const TPoint& P);
  virtual void Create(TgxControl* AControl);
  virtual bool DoProcessKeyDown(TMessage& Message);
  virtual bool DoProcessKeyUp(TMessage& Message);

  void DoBeginDragAndDrop();
  void DoDragAndDrop(const TPoint& P, bool& Accepted);
  void DoEndDragAndDrop(bool Accepted);

  TgxCanvas* Canvas() const { return FCanvas; }
  TgxControl* Control() const { return FControl; }
  bool Dirty() const { return FDirty; }
  void SetDirty(bool Value);
  bool ImmediateStart() { return GetImmediateStart(); }
  Integer ZoomFactor() { return GetZoomFactor(); }

  TPoint CurMousePos{-1, -1};
  TPoint PrevMousePos{-1, -1};

 private:
  TgxCanvas* FCanvas = nullptr;
  TgxControl* FControl = nullptr;
  bool FDirty = false;
};

// The platform drag's object of a control: the copy cursor while Ctrl is held over a target that
// accepts; frees itself when the drag ends.
class TgxDragControlObject : public TDragControlObject {
  KX_CLASS(TgxDragControlObject, TDragControlObject)
 public:
  void Finished(TObject* Target, Integer X, Integer Y, bool Accepted) override;
  TCursor GetDragCursor(bool Accepted, Integer X, Integer Y) override;
};

class TgxDragImageList : public TDragImageList {
  KX_CLASS(TgxDragImageList, TDragImageList)
};

// The platform drag object over a control, nil when the drag left it.
TDragObject* gxCurrentDragObject();
