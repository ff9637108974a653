// The container's protected input handling, for the inner controls that hand their input to it first:
// reached through pointers to members named by a descendant, never through a cast to a class the object
// is not.
#pragma once

#include "ui/editors/gxContainer.h"

struct TgxContainerAccess : TgxContainer {
  static void CallKeyDown(TgxContainer* C, Word& Key, TShiftState Shift) {
    (C->*&TgxContainerAccess::KeyDown)(Key, Shift);
  }
  static void CallKeyUp(TgxContainer* C, Word& Key, TShiftState Shift) {
    (C->*&TgxContainerAccess::KeyUp)(Key, Shift);
  }
  static void CallKeyPress(TgxContainer* C, Char& Key) { (C->*&TgxContainerAccess::KeyPress)(Key); }
  static void CallMouseDown(TgxContainer* C, TMouseButton B, TShiftState S, Integer X, Integer Y) {
    (C->*&TgxContainerAccess::MouseDown)(B, S, X, Y);
  }
  static void CallMouseMove(TgxContainer* C, TShiftState S, Integer X, Integer Y) {
    (C->*&TgxContainerAccess::MouseMove)(S, X, Y);
  }
  static void CallMouseUp(TgxContainer* C, TMouseButton B, TShiftState S, Integer X, Integer Y) {
    (C->*&TgxContainerAccess::MouseUp)(B, S, X, Y);
  }
  static bool CallDoMouseWheel(TgxContainer* C, TShiftState S, Integer Delta, TPoint P) {
    return (C->*&TgxContainerAccess::DoMouseWheel)(S, Delta, P);
  }
  static void CallDragOver(TgxContainer* C, TObject* Source, Integer X, Integer Y, TDragState State,
                           bool& Accept) {
    (C->*&TgxContainerAccess::DragOver)(Source, X, Y, State, Accept);
  }
  static TPopupMenu* CallGetPopupMenu(TgxContainer* C) { return (C->*&TgxContainerAccess::GetPopupMenu)(); }
  static void CallFocusChanged(TgxContainer* C) { (C->*&TgxContainerAccess::FocusChanged)(); }
};
