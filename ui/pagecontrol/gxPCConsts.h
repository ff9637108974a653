// The page control's texts: its resource strings, registered under "KavrinPageControl", with their
// string-table ids.
#pragma once

#include "platform/runtime/ResStrings.h"

extern const TResStringRec sgxPCImageListIndexError;
extern const TResStringRec sgxPCNoBaseImages;
extern const TResStringRec sgxPCNoRegisteredStyles;
extern const TResStringRec sgxPCPageIndexError;
extern const TResStringRec sgxPCPainterClassError;
extern const TResStringRec sgxPCStandardStyleError;
extern const TResStringRec sgxPCStyleNameError;
extern const TResStringRec sgxPCTabCountEqualsZero;
extern const TResStringRec sgxPCTabIndexError;
extern const TResStringRec sgxPCTabVisibleIndexOutsOfBounds;
extern const TResStringRec sgxPCVisibleTabListEmpty;
extern const TResStringRec sgxPCAllowRotateError;
extern const TResStringRec sgxPCDefaultHintCloseButton;
extern const TResStringRec sgxPCDefaultHintGoDialogButton;
extern const TResStringRec sgxPCDefaultHintTopLeftButton;
extern const TResStringRec sgxPCDefaultHintBottomRightButton;
extern const TResStringRec sgxPCDefaultHintTabCloseButton;
extern const TResStringRec sgxPCDefaultHintNewButton;

// The product name of the string set.
extern const char16_t* const gxPCConstsProductName;

// A string of the set with its name and string-table id.
struct TgxPCResourceStringEntry {
  const char16_t* Name;
  PResStringRec Value;
  int Id;
};
constexpr int gxPCResourceStringCount = 18;
extern const TgxPCResourceStringEntry gxPCResourceStrings[gxPCResourceStringCount];
