// Image drawing: the image-list draw flags and the size of the current cursor.
#pragma once

#include "platform/forms/ImgList.h"
#include "ui/foundation/gxGraphics.h"

// The native list's draw flags for a drawing style and an image type.
UINT GetImageListStyle(TDrawingStyle ADrawingStyle, TImageType AImageType);
// Whether the common-controls library is version 6 or later.
bool IsXPManifestEnabled();
// Points AField at ANewValue: unlinks AChangeLink and ANotifyComponent's free-notification from the
// old list, links both to the new one and then tells the link (when given) of the change.
void gxSetImageList(TCustomImageList* ANewValue, TCustomImageList*& AField, TChangeLink* AChangeLink,
                    TComponent* ANotifyComponent);
// The size of the current cursor's visible part; the system's cursor size when it cannot be read.
TSize gxGetCursorSize();
