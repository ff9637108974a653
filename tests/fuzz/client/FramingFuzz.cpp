// Fuzzes the frame reader in both layouts: any bytes, fed in any chunking, give the same frames (each
// transfer's payload pieces joined), and the reader never holds more than its bound and one chunk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/Framing.h"

using namespace dorvex;

namespace {

std::vector<TFrame> ReadAll(TFrameLayout Layout, std::size_t Bound, const std::string& Bytes,
                            std::size_t Chunk) {
  TFrameReader reader(Layout, Bound);
  std::vector<TFrame> frames;
  TFrame frame;
  for (std::size_t at = 0; at < Bytes.size(); at += Chunk) {
    reader.Feed(Bytes.data() + at, std::min(Chunk, Bytes.size() - at));
    while (reader.Next(frame)) {
      if (frame.Kind != fkData) {
        frames.push_back(frame);
        continue;
      }
      if (frames.empty() || frame.Data.empty()) std::abort();
      TFrame& header = frames.back();
      header.Data += frame.Data;
      if (header.Size - static_cast<Int64>(header.Data.size()) != frame.Left) std::abort();
    }
    if (reader.Pending() > Bound + Chunk + 2) std::abort();
  }
  if (reader.Pending() > Bytes.size()) std::abort();
  return frames;
}

bool Same(const std::vector<TFrame>& A, const std::vector<TFrame>& B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (A[i].Kind != B[i].Kind || A[i].Text != B[i].Text || A[i].Name != B[i].Name || A[i].Id != B[i].Id ||
        A[i].Size != B[i].Size || A[i].Data != B[i].Data)
      return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  const TFrameLayout layout = (Data[0] & 1) ? flClientToServer : flServerToClient;
  const std::size_t chunk = (Data[0] >> 1) % 16 + 1;
  // A small bound lets short inputs reach it.
  const std::size_t bound = (Data[0] & 0x80) ? 24 : kMaxMessageBytes;
  const std::string bytes(reinterpret_cast<const char*>(Data + 1), Size - 1);
  std::vector<TFrame> whole = ReadAll(layout, bound, bytes, bytes.size() + 1);
  std::vector<TFrame> pieces = ReadAll(layout, bound, bytes, chunk);
  if (!Same(whole, pieces)) std::abort();
  for (const TFrame& f : whole) {
    if (f.Kind == fkText && (f.Text.empty() || (layout == flServerToClient && f.Text == u"<NULL>")))
      std::abort();
    IsPlainFileName(f.Name);
  }
  return 0;
}
