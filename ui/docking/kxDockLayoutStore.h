// The layout store: a form's docking layout (which dock controls exist, how they nest, their sizes, sides,
// visibility and the float windows' places) written to and read from an ini-style key store, one section
// per dock control, a parent's section naming its children's. Reading checks the whole store first and
// changes nothing when it is refused; then it applies it, and when applying fails the layout the form had
// comes back. A refusal raises EkxException naming the section and the reason.
#pragma once

#include "ui/docking/kxDockControl.h"

class TCustomIniFile;
class TStream;

// One control's section (named by its index among the controller's dock controls): the class, name and
// parent form, its keys, then its children's sections.
void kxSaveDockControlToCustomIni(TCustomIniFile* AIniFile, TkxCustomDockControl* AControl);

// The whole layout of AForm: the sections of an earlier layout are erased, then every top-level control
// (one no dock control holds) is saved.
void kxSaveDockLayoutToCustomIni(TCustomIniFile* AIniFile, TCustomForm* AForm);
// Reads every top-level section (one that no "Children" key names) onto AForm, or, without AForm, onto
// the form its "ParentForm" names (a section whose form is not found is left out).
void kxLoadDockLayoutFromCustomIni(TCustomIniFile* AIniFile, TCustomForm* AForm = nullptr);
// Raises what loading would raise, changing nothing.
void kxCheckDockLayout(TCustomIniFile* AIniFile, TCustomForm* AForm = nullptr);

// An ini file: written into memory, then put in place of the file at once, so that a failed save keeps
// the old file.
void kxSaveDockLayoutToIniFile(const String& AFileName, TCustomForm* AForm);
void kxLoadDockLayoutFromIniFile(const String& AFileName, TCustomForm* AForm = nullptr);
// A registry key (under HKEY_CURRENT_USER unless the path starts at a root).
void kxSaveDockLayoutToRegistry(const String& ARegistryPath, TCustomForm* AForm);
void kxLoadDockLayoutFromRegistry(const String& ARegistryPath, TCustomForm* AForm = nullptr);
// A stream: the lines of an ini file.
void kxSaveDockLayoutToStream(TStream* AStream, TCustomForm* AForm);
void kxLoadDockLayoutFromStream(TStream* AStream, TCustomForm* AForm = nullptr);

// The largest size and float position the store takes.
constexpr Integer kxDockLayoutMaxSize = 16384;
