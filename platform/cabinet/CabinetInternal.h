// The file routines that the cabinet and LZ decompressors use: every file goes through the runtime's
// streams, so paths map like every other path of the program. File names are passed as UTF-8.
#pragma once

struct mspack_system;

namespace kxcab {

mspack_system* MsPackSystem();

} // namespace kxcab
