// The form's own printing: its client area as a bitmap, put on one printer page.
#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/forms/Printers.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"

// Paints the form into a 24-bit bitmap of its client size, then stretches that bitmap onto the
// page between BeginDoc and EndDoc, at a size chosen by FPrintScale. The caller of GetFormImage
// owns the bitmap it returns.
TBitmap* TCustomForm::GetFormImage() {
  TOwned<TBitmap> image = MakeOwned<TBitmap>();
  image->SetPixelFormat(pf24bit);
  image->SetWidth(ClientWidth());
  image->SetHeight(ClientHeight());
  image->Canvas()->Brush()->SetColor(FaceColor());
  image->Canvas()->FillRect(TRect(0, 0, image->Width(), image->Height()));
  PaintTo(image->Canvas()->Handle(), 0, 0);
  return image.release();
}

void TCustomForm::Print() {
  TOwned<TBitmap> image(GetFormImage());
  TPrinter* printer = Printer();
  printer->SetTitle(Caption());
  printer->BeginDoc();
  {
    // The guard's scope ends before EndDoc, so a failure while drawing aborts the job.
    auto abort = OnFailure([printer] { printer->Abort(); });
    Integer w = image->Width(), h = image->Height();
    switch (FPrintScale) {
    case poNone:
      break;
    case poProportional:
      // Keeps the physical size: at 96 form pixels and 600 printer pixels per inch, 480 becomes
      // 3000.
      w = MulDiv(w, TPrinter::PixelsPerInch, FPixelsPerInch);
      h = MulDiv(h, TPrinter::PixelsPerInch, FPixelsPerInch);
      break;
    case poPrintToFit:
      if (image->Width() > 0 && image->Height() > 0) {
        // The larger scale that keeps the whole image on the page.
        w = printer->PageWidth();
        // A 400 by 300 image on a 2000 by 1000 page first gets h = 1500; that is too tall, so h
        // becomes 1000 and w 1333.
        h = MulDiv(image->Height(), w, image->Width());
        if (h > printer->PageHeight()) {
          h = printer->PageHeight();
          w = MulDiv(image->Width(), h, image->Height());
        }
      }
      break;
    }
    printer->Canvas()->StretchDraw(TRect(0, 0, w, h), image.get());
  }
  printer->EndDoc();
}
