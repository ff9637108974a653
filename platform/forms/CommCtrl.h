// The image lists of the common controls, on our GDI: the platform's names, flags and results.
//
// A list keeps every image at 32 bits with a mask of its own (one bit a pixel: set where the image is
// transparent). Lists of 32 bits (ILC_COLOR32, or ILC_COLORDDB: the screen is 32 bits) keep alpha: an
// image with any non-zero alpha byte is drawn by its alpha, others by their mask. Shallower lists
// drop the alpha bytes. Drawing is pixel-exact: masked pixels keep the destination, blends are
// (3 x image + colour) / 4 for 25 % and (image + colour) / 2 for 50 %, rounded.
//
// Handles that are not live lists give the failure result (-1, FALSE, null).
#pragma once

#include "platform/gdi/WinGDI.h"

struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

constexpr UINT ILC_MASK = 0x00000001;
constexpr UINT ILC_COLOR = 0x00000000;
constexpr UINT ILC_COLORDDB = 0x000000FE;
constexpr UINT ILC_COLOR4 = 0x00000004;
constexpr UINT ILC_COLOR8 = 0x00000008;
constexpr UINT ILC_COLOR16 = 0x00000010;
constexpr UINT ILC_COLOR24 = 0x00000018;
constexpr UINT ILC_COLOR32 = 0x00000020;

constexpr UINT ILD_NORMAL = 0x00000000;
constexpr UINT ILD_TRANSPARENT = 0x00000001;
constexpr UINT ILD_BLEND25 = 0x00000002;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND50 = 0x00000004;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_BLEND = ILD_BLEND50;
constexpr UINT ILD_MASK = 0x00000010;
constexpr UINT ILD_IMAGE = 0x00000020;

constexpr UINT ILCF_MOVE = 0x00000000;
constexpr UINT ILCF_SWAP = 0x00000001;

struct IMAGEINFO {
  HBITMAP hbmImage; // the list's image strip (32 bits), owned by the list
  HBITMAP hbmMask;  // its mask strip (1 bit), owned by the list; null for a list without masks
  int Unused1;
  int Unused2;
  RECT rcImage; // the image's cell in the strips
};

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST himl);
// A copy with the same size, flags, background colour and images.
HIMAGELIST ImageList_Duplicate(HIMAGELIST himl);
int ImageList_GetImageCount(HIMAGELIST himl);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
// Changes the image size and removes every image.
BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy);
COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk);
COLORREF ImageList_GetBkColor(HIMAGELIST himl);

// Adds the cells of a bitmap (left to right, then row by row when both sides are whole multiples of the
// image size; else the cells of the top row). The mask bitmap's white pixels are transparent; without a
// mask the images are opaque. Returns the first new index, -1 on failure. The bitmaps stay the caller's.
int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
// As Add, with the pixels of colour crMask transparent (and black in the stored image).
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
// Replaces image i (-1 appends) by an icon, scaled to the image size. Returns the index, -1 on failure.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon);
inline int ImageList_AddIcon(HIMAGELIST himl, HICON hicon) {
  return ImageList_ReplaceIcon(himl, -1, hicon);
}
// Replaces image i by the first cell of the bitmap.
BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask);
// Removes image i; -1 removes all.
BOOL ImageList_Remove(HIMAGELIST himl, int i);
inline BOOL ImageList_RemoveAll(HIMAGELIST himl) {
  return ImageList_Remove(himl, -1);
}
// Within one list: ILCF_MOVE copies image iSrc over iDst, ILCF_SWAP exchanges them.
BOOL ImageList_Copy(HIMAGELIST himlDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags);

// ILD_NORMAL fills the transparent pixels with the background colour (none when it is CLR_NONE);
// ILD_TRANSPARENT leaves them; ILD_MASK draws the mask (black where opaque, white where transparent);
// ILD_IMAGE draws the image without its mask; ILD_BLEND25 and ILD_BLEND50 blend the opaque pixels with
// rgbFg (CLR_DEFAULT: the highlight colour; CLR_NONE: with the destination, by lowering the alpha).
// dx and dy (0: the whole image) draw the top-left part of that size.
BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle);
// A new icon of image i (the caller destroys it).
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags);
BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo);

// Dragging. The window layer draws the drag image through the painter it registers; until it does, the
// calls keep their state only.
BOOL ImageList_BeginDrag(HIMAGELIST himlTrack, int iTrack, int xHotspot, int yHotspot);
void ImageList_EndDrag();
BOOL ImageList_DragEnter(HWND hwndLock, int x, int y);
BOOL ImageList_DragLeave(HWND hwndLock);
BOOL ImageList_DragMove(int x, int y);
BOOL ImageList_DragShowNolock(BOOL fShow);
// The list being dragged (null when none), with the drag position and the hot spot.
HIMAGELIST ImageList_GetDragImage(POINT* ppt, POINT* pptHotspot);

// Our addition: the seam for the window layer. The painter is told whenever the drag image appears,
// moves or disappears (visible false), with the window it is locked to and the position in it.
using KxDragImagePainter = void (*)(HWND hwndLock, HIMAGELIST himl, int index, POINT pos, BOOL visible);
void KxSetDragImagePainter(KxDragImagePainter painter);
