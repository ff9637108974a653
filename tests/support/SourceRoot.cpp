// The source tree's root, known to this object alone: every other test object names its files relative
// to the root, so it compiles the same in any clone folder.
#include "tests/support/TestSupport.h"

namespace kxtest {

std::string SourcePath(const std::string& Relative) {
  return std::string(KAVRIN_SOURCE_ROOT) + "/" + Relative;
}

} // namespace kxtest
