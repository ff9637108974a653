// What the class registry of Collections.h holds, for programs that look at more than one name.
#pragma once

#include <vector>

#include "platform/runtime/Object.h"

// The registered classes in the order they came in (a class before the ancestors it brought along).
std::vector<TClass> GetRegisteredClasses();
