#include "ui/skins/kxSkinsPainter.h"

#include <cstdio>

#include "platform/runtime/Finally.h"

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"

const char16_t* const kxSkinsResourceType = u"KXSKINS";

TClass TkxSkinLookAndFeelPainter::GetSkinInfoClass() {
  return TkxSkinLookAndFeelPainterInfo::StaticClass();
}

void TkxSkinLookAndFeelPainter::Create(const String& ASkinResName, Pointer ASkinResInstance) {
  FSkinResName = ASkinResName;
  FSkinResInstance = ASkinResInstance;
}

void TkxSkinLookAndFeelPainter::Destroy() {
  FreeAndNil(FSkinInfo);
  Inherited::Destroy();
}

TkxSkinLookAndFeelPainterInfo* TkxSkinLookAndFeelPainter::GetSkinInfo() {
  if (FSkinInfo) return FSkinInfo;
  // Stored before the skin is read, so that a failed read is not tried again.
  FSkinInfo = NewOf<TkxSkinLookAndFeelPainterInfo>(GetSkinInfoClass());
  if (!FSkinResName.empty()) {
    try {
      // A skin that fails while it is read is freed by New; one that fails while it is bound is taken
      // back from the skin info and freed here.
      TOwned<TkxSkin> ASkin = MakeOwned<TkxSkin>(FSkinResName, true, FSkinResInstance);
      auto Unbind = OnFailure([this, &ASkin] {
        if (FSkinInfo->Skin() == ASkin.get()) FSkinInfo->SetSkin(nullptr);
      });
      FSkinInfo->SetSkin(ASkin.get());
      ASkin.release();
      FreeLookAndFeelPainterDetailsCache();
    } catch (Exception& E) {
      // The painter draws the Office 11 way from now on; the reason is told once.
      std::fprintf(stderr, "kavrin: the skin \"%s\" could not be loaded: %s\n",
                   StringToUTF8(FSkinResName).c_str(), E.what());
    }
  }
  return FSkinInfo;
}

TkxSkinDetails* TkxSkinLookAndFeelPainter::GetSkinDetails() {
  return GetLookAndFeelPainterDetails();
}

bool TkxSkinLookAndFeelPainter::GetPainterData(TObject*& AData) {
  AData = GetSkinInfo();
  return true;
}

bool TkxSkinLookAndFeelPainter::GetPainterDetails(TkxSkinDetails*& ADetails) {
  ADetails = GetSkinDetails();
  return ADetails != nullptr;
}

TkxSkinDetails* TkxSkinLookAndFeelPainter::CreateLookAndFeelPainterDetails() {
  if (FSkinResName.empty()) return nullptr;
  TOwned<TResourceStream> AStream =
      MakeOwned<TResourceStream>(FSkinResInstance, FSkinResName, kxSkinsResourceType);
  TOwned<TkxSkinDetails> ADetails = MakeOwned<TkxSkinDetails>();
  ADetails->LoadFromStream(AStream.get());
  return ADetails.release();
}

TkxSkinDetails* TkxSkinLookAndFeelPainter::GetLookAndFeelPainterDetails() {
  if (FSkinInfo && FSkinInfo->Skin()) return FSkinInfo->Skin()->Details();
  return Inherited::GetLookAndFeelPainterDetails();
}

String TkxSkinLookAndFeelPainter::LookAndFeelName() {
  TkxSkin* ASkin = GetSkinInfo()->Skin();
  return ASkin ? ASkin->GetName() : String();
}

TgxLookAndFeelStyle TkxSkinLookAndFeelPainter::LookAndFeelStyle() {
  return lfsSkin;
}
