// The customization window's own pictures: the images of its actions and the Help button's glyph, drawn
// by resources/bars/make_bar_customize_images.py and linked in as bitmaps of 16 and 24 pixels.
#pragma once

class TBitmap;
class TCustomImageList;

// The action images into AImages, in this order: add group, delete group, move up, move down, add command,
// delete command. Square, 16 pixels, 24 from 144 DPI on; the list takes the size.
void kxBarLoadCustomizationImages(TCustomImageList* AImages);
// The Help button's glyph when the manager gives none: a question mark on a disc, magenta around it (the
// bottom-left pixel, which the button takes for transparent).
void kxBarLoadHelpButtonGlyph(TBitmap* AGlyph);
