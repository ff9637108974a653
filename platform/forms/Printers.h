// Printing: the printer object behind Printer(). There is one printer, "PDF", which writes each
// document as a PDF file: the pages are drawn on a bitmap canvas at PixelsPerInch (150 dots per inch,
// A4 paper) and each page becomes one page image of the file. The file goes to the documents folder
// under the path root, named after the document's title, unless a file name is set (SetFileName).
#pragma once

#include "platform/forms/Graphics.h"
#include "platform/runtime/Strings.h"

KX_EXCEPTION(EPrinter, Exception)

enum TPrinterOrientation { poPortrait, poLandscape };

class TPrinter : public TObject {
  KX_CLASS(TPrinter, TObject)
 public:
  void Create();
  void Destroy() override;

  // Starts a document at page 1 with a blank page; EPrinter "Printing in progress" when one runs.
  void BeginDoc();
  // Writes the last page and closes the file; EPrinter "Printer is not currently printing" without a
  // document.
  void EndDoc();
  // Ends the document without a file; Aborted tells until the next BeginDoc.
  void Abort();
  // Writes the page and starts a blank one.
  void NewPage();

  // The page's canvas (white, PageWidth x PageHeight, fonts scaled to the printer's resolution).
  TCanvas* Canvas();
  HDC Handle() { return Canvas()->Handle(); }
  Integer PageWidth() const;
  Integer PageHeight() const;
  static constexpr Integer PixelsPerInch = 150;
  TPrinterOrientation Orientation() const { return FOrientation; }
  // EPrinter "Printing in progress" while printing.
  void SetOrientation(TPrinterOrientation Value);
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  Integer Copies() const { return FCopies; }
  void SetCopies(Integer Value) { FCopies = Value < 1 ? 1 : Value; }
  bool Printing() const { return FPrinting; }
  bool Aborted() const { return FAborted; }
  Integer PageNumber() const { return FPageNumber; }
  TStrings* Printers() const { return FPrinters; }
  Integer PrinterIndex() const { return FPrinterIndex; }
  // -1 chooses the default printer; EPrinter "Printer selected is not valid" outside the list.
  void SetPrinterIndex(Integer Value);

  // Where the next document goes (native path); empty: the documents folder, "<Title>.pdf".
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  // The file the last document went to.
  const String& LastFileName() const { return FLastFileName; }

 private:
  void CheckPrinting(bool Value);
  void ClearPage();
  void EmitPage();
  String OutputPath() const;

  TBitmap* FPage = nullptr;
  void* FSurface = nullptr; // the PDF surface of the document being printed
  TPrinterOrientation FOrientation = poPortrait;
  String FTitle;
  Integer FCopies = 1;
  bool FPrinting = false;
  bool FAborted = false;
  Integer FPageNumber = 0;
  TStringList* FPrinters = nullptr;
  Integer FPrinterIndex = 0;
  String FFileName;
  String FLastFileName;
};

// The application's printer, made on first use and freed at the end of the program (a page bitmap
// lives only while a document is printed).
TPrinter* Printer();
// Installs another printer object and returns the previous one (which the caller then owns).
TPrinter* SetPrinter(TPrinter* NewPrinter);
