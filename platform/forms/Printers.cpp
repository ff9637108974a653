// The PDF printer: pages drawn on a bitmap, placed as page images on Cairo's PDF surface.
#include "platform/forms/Printers.h"

#include <cairo-pdf.h>

#include "platform/runtime/FileUtils.h"
#include "platform/runtime/PathRoot.h"

namespace {

// A4 in inches.
constexpr double kPaperWidth = 210.0 / 25.4;
constexpr double kPaperHeight = 297.0 / 25.4;

// The slot is returned by reference, so Printer, SetPrinter and the cleanup at exit all read and
// replace the same pointer.
TPrinter*& ThePrinter() {
  static TPrinter* printer = nullptr;
  return printer;
}

// Frees whichever printer is installed at exit. A document still open then goes through
// TPrinter::Destroy, which aborts it.
struct PrinterFreer {
  ~PrinterFreer() { FreeAndNil(ThePrinter()); }
};
PrinterFreer gPrinterFreer;

cairo_surface_t* SurfaceOf(void* P) {
  return static_cast<cairo_surface_t*>(P);
}

} // namespace

TPrinter* Printer() {
  if (!ThePrinter()) ThePrinter() = New<TPrinter>();
  return ThePrinter();
}

// Passing nullptr empties the slot, and the next Printer() call makes a new object.
TPrinter* SetPrinter(TPrinter* NewPrinter) {
  TPrinter* old = ThePrinter();
  ThePrinter() = NewPrinter;
  return old;
}

void TPrinter::Create() {
  FPrinters = New<TStringList>();
  FPrinters->Add(u"PDF");
}

void TPrinter::Destroy() {
  // The test is needed because Abort throws when no document is running.
  if (FPrinting) Abort();
  FreeAndNil(FPage);
  FreeAndNil(FPrinters);
  Inherited::Destroy();
}

Integer TPrinter::PageWidth() const {
  double inches = FOrientation == poPortrait ? kPaperWidth : kPaperHeight;
  // Adding 0.5 before the cast rounds to the nearest pixel: 8.2677 inches * 150 = 1240.16 gives
  // 1240, and the long side, 1753.94, gives 1754.
  return static_cast<Integer>(inches * PixelsPerInch + 0.5);
}

Integer TPrinter::PageHeight() const {
  double inches = FOrientation == poPortrait ? kPaperHeight : kPaperWidth;
  return static_cast<Integer>(inches * PixelsPerInch + 0.5);
}

// Value is the state the caller requires, so the error text describes the opposite, actual one.
void TPrinter::CheckPrinting(bool Value) {
  if (FPrinting == Value) return;
  throw EPrinter(Value ? u"Printer is not currently printing" : u"Printing in progress");
}

void TPrinter::SetOrientation(TPrinterOrientation Value) {
  CheckPrinting(false);
  FOrientation = Value;
}

void TPrinter::SetPrinterIndex(Integer Value) {
  CheckPrinting(false);
  if (Value == -1) Value = 0;
  if (Value < 0 || Value >= FPrinters->Count()) throw EPrinter(u"Printer selected is not valid");
  FPrinterIndex = Value;
}

TCanvas* TPrinter::Canvas() {
  // Drawing also works outside a document. After a change of orientation the sizes no longer
  // match, so the page is resized and wiped.
  if (!FPage || FPage->Width() != PageWidth() || FPage->Height() != PageHeight()) ClearPage();
  return FPage->Canvas();
}

void TPrinter::ClearPage() {
  if (!FPage) {
    FPage = New<TBitmap>();
    FPage->SetPixelFormat(pf32bit);
  }
  FPage->SetSize(PageWidth(), PageHeight());
  TCanvas* c = FPage->Canvas();
  c->Font()->SetPixelsPerInch(PixelsPerInch);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clWhite);
  c->FillRect(Rect(0, 0, PageWidth(), PageHeight()));
}

// A set file name is used as it stands; only a name taken from the title is cleaned, so "A/B: x"
// becomes "A_B_ x.pdf".
String TPrinter::OutputPath() const {
  if (!FFileName.empty()) return FFileName;
  String name = FTitle.empty() ? String(u"Document") : FTitle;
  for (Char& ch : name)
    if (ch == u'/' || ch == u'\\' || ch == u':' || ch == u'*' || ch == u'?' || ch == u'"' || ch == u'<' ||
        ch == u'>' || ch == u'|')
      ch = u'_';
  return IncludeTrailingPathDelimiter(SpecialFolderPath(CSIDL_PERSONAL)) + name + u".pdf";
}

void TPrinter::BeginDoc() {
  CheckPrinting(false);
  String path = OutputPath();
  // Cairo measures PDF pages in points, 72 to the inch: portrait A4 is about 595.28 x 841.89.
  double w = (FOrientation == poPortrait ? kPaperWidth : kPaperHeight) * 72.0;
  double h = (FOrientation == poPortrait ? kPaperHeight : kPaperWidth) * 72.0;
  cairo_surface_t* surface = cairo_pdf_surface_create(StringToUTF8(path).c_str(), w, h);
  // Cairo reports failure through the surface's status, not a null pointer, and an error surface
  // is still released. The printer's fields are untouched so far, so it stays idle after the
  // throw.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw EPrinter(u"Cannot create the document " + path);
  }
  if (!FTitle.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, StringToUTF8(FTitle).c_str());
  FSurface = surface;
  // Kept because the title and file name may change while printing, yet Abort must delete the file
  // actually opened.
  FLastFileName = path;
  FPrinting = true;
  FAborted = false;
  FPageNumber = 1;
  ClearPage();
}

void TPrinter::EmitPage() {
  FPage->Dormant();
  Integer w = FPage->Width(), h = FPage->Height();
  auto* first = static_cast<unsigned char*>(FPage->ScanLine(0));
  // The distance between two rows includes any padding; a one-row page has no second row to
  // measure, so four bytes per pixel are assumed.
  int stride = h > 1 ? static_cast<int>(static_cast<unsigned char*>(FPage->ScanLine(1)) - first) : w * 4;
  // The image borrows the bitmap's pixels without copying them, and RGB24 ignores each pixel's
  // fourth byte.
  cairo_surface_t* image = cairo_image_surface_create_for_data(first, CAIRO_FORMAT_RGB24, w, h, stride);
  cairo_t* cr = cairo_create(SurfaceOf(FSurface));
  // One pixel becomes 72 / 150 = 0.48 point, so 1240 pixels span 595.2 points, the paper's width.
  cairo_scale(cr, 72.0 / PixelsPerInch, 72.0 / PixelsPerInch);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  for (Integer i = 0; i < FCopies; ++i)
    cairo_surface_show_page(SurfaceOf(FSurface));
}

void TPrinter::NewPage() {
  CheckPrinting(true);
  // The page must be emitted before ClearPage, which paints over the same bitmap.
  EmitPage();
  ++FPageNumber;
  ClearPage();
}

void TPrinter::EndDoc() {
  CheckPrinting(true);
  EmitPage();
  cairo_surface_finish(SurfaceOf(FSurface));
  // Finishing writes out the rest of the file, so write errors may show only now; the status is
  // read before the surface is released.
  cairo_status_t status = cairo_surface_status(SurfaceOf(FSurface));
  cairo_surface_destroy(SurfaceOf(FSurface));
  FSurface = nullptr;
  FPrinting = false;
  FreeAndNil(FPage); // no drawing resources outlive the document
  // Thrown last, so that even after a failed write the printer is idle and can begin another
  // document.
  if (status != CAIRO_STATUS_SUCCESS) throw EPrinter(u"Cannot write the document " + FLastFileName);
}

void TPrinter::Abort() {
  CheckPrinting(true);
  // Finishing closes the file before it is deleted.
  cairo_surface_finish(SurfaceOf(FSurface));
  cairo_surface_destroy(SurfaceOf(FSurface));
  FSurface = nullptr;
  DeleteFile(FLastFileName);
  FreeAndNil(FPage);
  FPrinting = false;
  FAborted = true;
}
