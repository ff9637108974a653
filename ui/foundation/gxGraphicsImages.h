// Image drawing: the image-list draw flags and the size of the current cursor.
#pragma once

#include "platform/forms/ImgList.h"
#include "ui/foundation/gxGraphics.h"

// The native list's draw flags for a drawing style and an image type.
UINT GetImageListStyle(TDrawingStyle ADrawingStyle, TImageType AImageType);
// The size of the current cursor's visible part; the system's cursor size when it cannot be read.
TSize gxGetCursorSize();
