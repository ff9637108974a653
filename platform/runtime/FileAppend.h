// Appending to a file by its native path, for a file written a line at a time (a log): no stream object
// and no mapping of the path for each line. Implemented with the other file routines (FileUtils.cpp).
#pragma once

#include <cstddef>
#include <string>

// Appends Count bytes to a file named by its native path (NativePath's result), made when missing if
// Create is set. The file is opened as a stream that denies others writing would open it (a file held
// exclusively refuses) and closed again. The bytes go to the end of the file as it is then, so that two
// processes appending at once lose nothing of each other's. False, with GetLastError, when the file
// cannot be opened (missing, a folder, in use) or not all the bytes were written.
bool AppendToFile(const std::string& Native, const void* Data, std::size_t Count, bool Create);

// A file kept open for appending over a run of lines written close together: a line then costs a write
// and a look at the open file instead of an open and a close. It is opened as AppendToFile opens it, so
// it is in use while open (deleting it or opening it exclusively fails). Each append goes to the end of
// the file as it is then; once the file has lost its name (removed since it was opened) appends fail
// with ERROR_FILE_NOT_FOUND, so that the caller opens it again by its name.
class TAppendFile {
 public:
  TAppendFile() = default;
  TAppendFile(const TAppendFile&) = delete;
  TAppendFile& operator=(const TAppendFile&) = delete;
  ~TAppendFile() { Close(); }

  // False, with GetLastError, as AppendToFile; a file open before is closed first.
  bool Open(const std::string& Native, bool Create);
  bool IsOpen() const { return FHandle >= 0; }
  // False, with GetLastError, when not open, removed, or not all the bytes were written.
  bool Append(const void* Data, std::size_t Count);
  void Close();

 private:
  int FHandle = -1;
};
