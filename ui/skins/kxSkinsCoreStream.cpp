// The skin stream format: reading and writing skins, their details and every block of the model.
#include "ui/skins/kxSkinsCore.h"

namespace {

[[noreturn]] void StreamNotAvailable() {
  throw EkxSkinError(u"skin stream reading is not available");
}

} // namespace

void TkxSkin::LoadFromResource(Pointer /*AModule*/) {
  StreamNotAvailable();
}

void TkxSkin::LoadFromStream(TStream* /*AStream*/) {
  StreamNotAvailable();
}

void TkxSkin::SaveToStream(TStream* /*AStream*/) {
  StreamNotAvailable();
}

void TkxSkin::ReadDetailsFromOldSkinFormat() {
  StreamNotAvailable();
}

void TkxSkinDetails::DataRead(TStream* /*AStream*/, Double /*AVersion*/) {
  StreamNotAvailable();
}

void TkxSkinDetails::DataWrite(TStream* /*AStream*/) {
  StreamNotAvailable();
}

bool TkxSkinDetails::LoadFromStream(TStream* /*AStream*/) {
  StreamNotAvailable();
}

#define KX_SKIN_STREAM_STUBS(Class)                                                                          \
  void Class::DataRead(TStream* /*AStream*/, Double /*AVersion*/) {                                          \
    StreamNotAvailable();                                                                                    \
  }                                                                                                          \
  void Class::DataWrite(TStream* /*AStream*/) {                                                              \
    StreamNotAvailable();                                                                                    \
  }

KX_SKIN_STREAM_STUBS(TkxSkinProperties)
KX_SKIN_STREAM_STUBS(TkxSkinControlGroups)
KX_SKIN_STREAM_STUBS(TkxSkinElements)
KX_SKIN_STREAM_STUBS(TkxSkinControlGroup)
KX_SKIN_STREAM_STUBS(TkxSkinElement)
KX_SKIN_STREAM_STUBS(TkxSkinImage)
KX_SKIN_STREAM_STUBS(TkxSkinIntegerProperty)
KX_SKIN_STREAM_STUBS(TkxSkinBooleanProperty)
KX_SKIN_STREAM_STUBS(TkxSkinColor)
KX_SKIN_STREAM_STUBS(TkxSkinRectProperty)
KX_SKIN_STREAM_STUBS(TkxSkinSizeProperty)
KX_SKIN_STREAM_STUBS(TkxSkinStringProperty)
KX_SKIN_STREAM_STUBS(TkxSkinWideStringProperty)
KX_SKIN_STREAM_STUBS(TkxSkinBorder)
KX_SKIN_STREAM_STUBS(TkxSkinBorders)
KX_SKIN_STREAM_STUBS(TkxSkinAlternateImageAttributes)
