// The stream seam of the 2-D graphics library over the runtime's streams.
#pragma once

#include "platform/gdiplus/GdiPlusFlat.h"
#include "platform/runtime/Streams.h"

// Lends a TStream to the image loaders and savers. It does not own the stream; exceptions of the stream
// come back as E_FAIL.
class TStreamAdapter : public IStream {
 public:
  explicit TStreamAdapter(TStream* AStream) : FStream(AStream) {}
  virtual ~TStreamAdapter() = default;
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;
  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) override;
  TStream* Stream() const { return FStream; }

 private:
  TStream* FStream;
};
