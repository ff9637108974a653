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
