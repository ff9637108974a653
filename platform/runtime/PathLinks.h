// A native path looked at without following a symbolic link at its end, and a link's target read: one
// step of a walk that resolves a path a name at a time. Both take the path as the system does (up to a
// null character).
#pragma once

#include <string>

// 0 when something lies at Path (IsLink: whether it is a symbolic link), else the error number of the look
// (ENOENT, ENOTDIR, ENAMETOOLONG, EACCES ...).
int LinkStatus(const std::string& Path, bool& IsLink);

// The target of the symbolic link at Path; false when there is none or it cannot be read.
bool ReadLink(const std::string& Path, std::string& Target);
