/*
 * Builds a TkxSkin from a parsed description and takes the bytes of its stream. CompileSkin runs
 * BuildSkin and then SaveSkin. BuildSkin fills in the details and icons, then the colours and
 * properties, then the groups with their elements, all between BeginUpdate and EndUpdate. An image
 * with sources goes through ComposeImage, which joins the PNG files along the layout and paints a
 * mask once for each state, and the pixels are then encoded as PNG again for the skin's texture.
 * The code relies on what the parser has checked: a Count of at least 1, alphas that fit a byte,
 * and a paint for the states of a mask.
 */
#include "tools/kavrin-skinc/SkinBuilder.h"

#include <cstring>

#include "platform/gdi/PngFile.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/kxSkinsCore.h"

namespace skinc {

namespace {

// AWhere is the place named in the message: the image's block for a source, the icon file itself
// for an icon.
Picture ReadPicture(const std::string& APath, const Location& AWhere) {
  Picture P;
  if (!kxgdi::ReadPng(APath, P.Width, P.Height, P.Rgba))
    throw DescriptionError(AWhere, "cannot read the PNG file \"" + APath + "\"");
  return P;
}

// The sources joined along the layout; they must share the other extent.
Picture JoinSources(const ImageDesc& AI) {
  Picture Result;
  std::vector<Picture> Parts;
  for (const std::string& S : AI.Sources)
    Parts.push_back(ReadPicture(S, AI.Where));
  // Layout holds the position of the word in the parser's choice, so 1 is vertical: sources stack
  // downwards and must share the width. Otherwise they stand side by side and must share the
  // height.
  const bool Vertical = AI.Layout == 1;
  for (const Picture& P : Parts) {
    int Across = Vertical ? P.Width : P.Height;
    int Have = Vertical ? Result.Width : Result.Height;
    // Rgba stays empty during this whole loop, so the zero width marks the first picture, whose
    // cross extent becomes the one the later pictures must match.
    if (Result.Rgba.empty() && Result.Width == 0) Have = Across;
    if (Across != Have) throw DescriptionError(AI.Where, "the pictures of an image differ in size");
    if (Vertical) {
      Result.Width = P.Width;
      Result.Height += P.Height;
    } else {
      Result.Height = P.Height;
      Result.Width += P.Width;
    }
  }
  // The pixels can be placed once the total size is known. The casts come before the
  // multiplication so that the product is not computed in int.
  Result.Rgba.assign(static_cast<std::size_t>(Result.Width) * static_cast<std::size_t>(Result.Height) * 4, 0);
  // Offset counts pixels along the layout: with two pictures of width 16 side by side, column 3 of
  // the second lands in column 19.
  int Offset = 0;
  for (const Picture& P : Parts) {
    for (int Y = 0; Y < P.Height; ++Y)
      for (int X = 0; X < P.Width; ++X) {
        int DX = Vertical ? X : X + Offset, DY = Vertical ? Y + Offset : Y;
        std::memcpy(&Result.Rgba[(static_cast<std::size_t>(DY) * static_cast<std::size_t>(Result.Width) +
                                  static_cast<std::size_t>(DX)) *
                                 4],
                    &P.Rgba[(static_cast<std::size_t>(Y) * static_cast<std::size_t>(P.Width) +
                             static_cast<std::size_t>(X)) *
                            4],
                    4);
      }
    Offset += Vertical ? P.Height : P.Width;
  }
  return Result;
}

// Shifts 0, 8 and 16 give red, green and blue, as the parser stores red in the lowest byte.
int Channel(std::uint32_t AColor, int AShift) {
  return static_cast<int>((AColor >> AShift) & 0xFF);
}
// A value with anything in its top byte is not a plain colour: PaintPixel leaves its role out and
// Blend does not mix it.
bool IsRgb(std::uint32_t AColor) {
  return AColor < 0x01000000;
}

// One mask pixel painted with the role colours; AFill is the fill colour at the pixel's row.
void PaintPixel(const std::uint8_t* AMask, std::uint32_t AFill, const PaintDesc& AP, std::uint8_t* AOut) {
  // The mask's red, green and blue bytes are the weights of fill, line and mark, in this order;
  // its alpha is the coverage of the pixel.
  const std::uint32_t Colors[3] = {AFill, AP.Line, AP.Mark};
  int Weight = 0;
  int Sum[3] = {0, 0, 0};
  for (int Role = 0; Role < 3; ++Role) {
    if (!IsRgb(Colors[Role])) continue;
    int W = AMask[Role];
    Weight += W;
    for (int C = 0; C < 3; ++C)
      Sum[C] += W * Channel(Colors[Role], C * 8);
  }
  // No role with a colour has weight here, or the mask is transparent. Leaving now also keeps the
  // division by Weight below from dividing by zero.
  if (Weight == 0 || AMask[3] == 0) {
    std::memset(AOut, 0, 4);
    return;
  }
  // The weighted mean of the colours, rounded: red 255 at weight 200 with red 0 at weight 55 gives
  // (51000 + 127) / 255 = 200.
  for (int C = 0; C < 3; ++C)
    AOut[C] = static_cast<std::uint8_t>((Sum[C] + Weight / 2) / Weight);
  // Total also counts the roles without a colour, so their share turns transparent: a mask pixel
  // 128, 127, 0 with alpha 255 and just a fill colour gets alpha (255 * 128 + 127) / 255 = 128.
  const int Total = AMask[0] + AMask[1] + AMask[2];
  AOut[3] = static_cast<std::uint8_t>((AMask[3] * Weight + Total / 2) / (Total ? Total : 1));
}

// Row 0 is exactly the top colour and row AHeight - 1 exactly the bottom one. From 0 to 100 over 5
// rows, row 1 is (0 * 3 + 100 * 1 + 2) / 4 = 25. A single row, or an end that is no plain colour,
// gives the top colour unmixed.
std::uint32_t Blend(std::uint32_t ATop, std::uint32_t ABottom, int AY, int AHeight) {
  if (!IsRgb(ATop) || !IsRgb(ABottom) || AHeight <= 1) return ATop;
  std::uint32_t R = 0;
  for (int Shift = 0; Shift < 24; Shift += 8) {
    int A = Channel(ATop, Shift), B = Channel(ABottom, Shift);
    R |= static_cast<std::uint32_t>((A * (AHeight - 1 - AY) + B * AY + (AHeight - 1) / 2) / (AHeight - 1))
         << Shift;
  }
  return R;
}

// The mask holds Count frames and the result holds Count times the number of states. Count must
// not be zero, which the parser ensures by its range 1..1000.
Picture PaintMask(const ImageDesc& AI, const Picture& AMask) {
  const bool Vertical = AI.Layout == 1;
  const int Extent = Vertical ? AMask.Height : AMask.Width;
  // A mask 48 pixels long with Count 3 gives frames of 16; one of 50 pixels is refused.
  if (Extent % AI.Count != 0)
    throw DescriptionError(AI.Where, "a mask " + std::to_string(Extent) +
                                         " pixels long does not divide into " + std::to_string(AI.Count) +
                                         " frames");
  const int FW = Vertical ? AMask.Width : AMask.Width / AI.Count;
  const int FH = Vertical ? AMask.Height / AI.Count : AMask.Height;
  std::vector<int> States;
  // States come out in ascending number, whatever order the description listed them in.
  for (int S = 0; S < kStateCount; ++S)
    if (AI.States >> S & 1) States.push_back(S);
  const int Frames = AI.Count * static_cast<int>(States.size());
  Picture R;
  R.Width = Vertical ? FW : FW * Frames;
  R.Height = Vertical ? FH * Frames : FH;
  R.Rgba.assign(static_cast<std::size_t>(R.Width) * static_cast<std::size_t>(R.Height) * 4, 0);
  // The image is the outer loop and the state the inner one: with three states, the second state
  // of the second image is frame 1 * 3 + 1 = 4.
  int Frame = 0;
  for (int Image = 0; Image < AI.Count; ++Image)
    for (int S : States) {
      const std::optional<PaintDesc>& P = AI.Paints[static_cast<std::size_t>(S)];
      // A state without its own paint takes that of state 0, Normal. The parser's Check refuses a
      // mask that has neither, so the dereference holds.
      const PaintDesc& Paint = P ? *P : *AI.Paints[0];
      for (int Y = 0; Y < FH; ++Y) {
        // Y counts from the top of the frame, so the fill's gradient starts afresh in each frame,
        // also when frames are stacked.
        std::uint32_t Fill = Blend(Paint.FillTop, Paint.FillBottom, Y, FH);
        for (int X = 0; X < FW; ++X) {
          // The source position depends on Image alone, so all states read the same mask frame,
          // while the target moves on with Frame.
          int SX = Vertical ? X : Image * FW + X, SY = Vertical ? Image * FH + Y : Y;
          int DX = Vertical ? X : Frame * FW + X, DY = Vertical ? Frame * FH + Y : Y;
          PaintPixel(&AMask.Rgba[(static_cast<std::size_t>(SY) * static_cast<std::size_t>(AMask.Width) +
                                  static_cast<std::size_t>(SX)) *
                                 4],
                     Fill, Paint,
                     &R.Rgba[(static_cast<std::size_t>(DY) * static_cast<std::size_t>(R.Width) +
                              static_cast<std::size_t>(DX)) *
                             4]);
        }
      }
      ++Frame;
    }
  return R;
}

// A cast is enough, as the parser has already put red in the lowest byte, which is TColor's order.
TColor ToColor(std::uint32_t AValue) {
  return static_cast<TColor>(AValue);
}

String ToString(const std::string& AText) {
  return UTF8ToString(AText);
}

void LoadTexture(TkxSmartImage* ATexture, const Picture& APicture, const Location& AWhere) {
  std::vector<std::uint8_t> Png;
  if (!kxgdi::EncodePng(APicture.Width, APicture.Height, kxgdi::TPngLayout::RGBA, APicture.Rgba.data(), Png))
    throw DescriptionError(AWhere, "cannot encode a picture of " + std::to_string(APicture.Width) + " x " +
                                       std::to_string(APicture.Height) + " pixels");
  TOwned<TMemoryStream> S = MakeOwned<TMemoryStream>();
  S->Write(Png.data(), static_cast<Integer>(Png.size()));
  // Writing left the position at the end; without this the load would start behind the data.
  S->SetPosition(0);
  ATexture->LoadFromStream(S.get());
}

void SetRect(TgxRect* ARect, const std::array<int, 4>& AValue) {
  ARect->SetRect(TRect(AValue[0], AValue[1], AValue[2], AValue[3]));
}

// Sides are numbered as the parser's Side() does: left, top, right, bottom.
void ApplyBorders(TkxSkinBorders* ABorders, const BordersDesc& AB) {
  for (int Side = 0; Side < 4; ++Side) {
    TkxSkinBorder* B = ABorders->GetBorderByIndex(Side);
    B->SetColor(ToColor(AB.Color[static_cast<std::size_t>(Side)]));
    B->SetThin(AB.Thin[static_cast<std::size_t>(Side)]);
  }
}

void ApplyImage(TkxSkinImage* AImage, const ImageDesc& AI) {
  AImage->SetImageCount(AI.Count);
  // These casts need the parser's word lists to stand in the order of the skin enums; the same
  // goes for the states, the stretch mode and the gradient mode.
  AImage->SetImageLayout(static_cast<TkxSkinImageLayout>(AI.Layout));
  TkxSkinElementStates States;
  for (int S = 0; S < kStateCount; ++S)
    if (AI.States >> S & 1) States.Include(static_cast<TkxSkinElementState>(S));
  AImage->SetStates(States);
  AImage->SetStretch(static_cast<TkxSkinStretchMode>(AI.Stretch));
  AImage->Margins()->SetMargin(TRect(AI.Margins[0], AI.Margins[1], AI.Margins[2], AI.Margins[3]));
  AImage->SetGradientBeginColor(ToColor(AI.GradientBegin));
  AImage->SetGradientEndColor(ToColor(AI.GradientEnd));
  AImage->SetGradient(static_cast<TkxSkinGradientMode>(AI.GradientMode));
  // An image without sources still gets the settings above, just no texture.
  if (AI.Sources.empty()) return;
  Picture P = ComposeImage(AI);
  TOwned<TkxSmartImage> Texture = MakeOwned<TkxSmartImage>();
  LoadTexture(Texture.get(), P, AI.Where);
  AImage->SetTexture(Texture.get());
}

// Goes with the switch in AddProperty, whose static_casts assume the class chosen here; a new kind
// needs a case in both.
TClass PropertyClass(PropertyKind AKind) {
  switch (AKind) {
  case PropertyKind::Integer:
    return TkxSkinIntegerProperty::StaticClass();
  case PropertyKind::Boolean:
    return TkxSkinBooleanProperty::StaticClass();
  case PropertyKind::Color:
    return TkxSkinColor::StaticClass();
  case PropertyKind::Rect:
    return TkxSkinRectProperty::StaticClass();
  case PropertyKind::Size:
    return TkxSkinSizeProperty::StaticClass();
  case PropertyKind::String:
    return TkxSkinStringProperty::StaticClass();
  case PropertyKind::WideString:
    return TkxSkinWideStringProperty::StaticClass();
  case PropertyKind::AlternateImage:
    return TkxSkinAlternateImageAttributes::StaticClass();
  }
  return nullptr;
}

void AddProperty(TkxSkinProperties* AList, const PropertyDesc& AP) {
  TkxSkinProperty* P = AList->Add(ToString(AP.Name), PropertyClass(AP.Kind));
  switch (AP.Kind) {
  case PropertyKind::Integer:
    static_cast<TkxSkinIntegerProperty*>(P)->SetValue(AP.Int);
    break;
  case PropertyKind::Boolean:
    static_cast<TkxSkinBooleanProperty*>(P)->SetValue(AP.Int != 0);
    break;
  case PropertyKind::Color:
    // Int carries the colour's 32 bits as a signed number, and the cast back restores them.
    static_cast<TkxSkinColor*>(P)->SetValue(ToColor(static_cast<std::uint32_t>(AP.Int)));
    break;
  case PropertyKind::Rect:
    static_cast<TkxSkinRectProperty*>(P)->SetValue(TRect(AP.Rect[0], AP.Rect[1], AP.Rect[2], AP.Rect[3]));
    break;
  case PropertyKind::Size:
    // A size travels in the first two numbers of Rect.
    static_cast<TkxSkinSizeProperty*>(P)->SetValue(TSize(AP.Rect[0], AP.Rect[1]));
    break;
  case PropertyKind::String:
  case PropertyKind::WideString:
    static_cast<TkxSkinStringProperty*>(P)->SetValue(ToString(AP.Text));
    break;
  case PropertyKind::AlternateImage: {
    auto* A = static_cast<TkxSkinAlternateImageAttributes*>(P);
    const AlternateImageDesc& D = AP.Alternate;
    A->SetAlpha(static_cast<Byte>(D.Alpha));
    A->SetGradient(static_cast<TkxSkinGradientMode>(D.GradientMode));
    A->SetGradientBeginColor(ToColor(D.GradientBegin));
    A->SetGradientEndColor(ToColor(D.GradientEnd));
    ApplyBorders(A->Borders(), D.Borders);
    ApplyBorders(A->BordersInner(), D.BordersInner);
    SetRect(A->ContentOffsets(), D.ContentOffsets);
    break;
  }
  }
}

// The icon from its file; without one, the default icon that a reader would put in its place, so that
// loading and saving a skin gives its stream back.
void LoadIcon(TkxSkinDetails* ADetails, TkxSkinIconSize ASize, const std::string& APath) {
  if (APath.empty()) {
    ADetails->ResetIcon(ASize);
    return;
  }
  Picture P = ReadPicture(APath, {APath, 0});
  LoadTexture(ADetails->GetIcon(ASize), P, {APath, 0});
}

} // namespace

Picture ComposeImage(const ImageDesc& AImage) {
  if (AImage.Sources.empty()) return {};
  Picture Joined = JoinSources(AImage);
  // A plain picture goes on as joined and must already hold the frames of its states; a mask is
  // multiplied by them here.
  return AImage.Mask ? PaintMask(AImage, Joined) : Joined;
}

TkxSkin* BuildSkin(const SkinDesc& ADesc) {
  // Owned until the release at the end, so that an error raised by a picture halfway frees the
  // unfinished skin.
  TOwned<TkxSkin> Skin = MakeOwned<TkxSkin>(ToString(ADesc.Name));
  Skin->BeginUpdate();
  TkxSkinDetails* D = Skin->Details();
  D->SetName(ToString(ADesc.Name));
  D->SetDisplayName(ToString(ADesc.DisplayName));
  D->SetGroupName(ToString(ADesc.GroupName));
  D->SetNotes(ToString(ADesc.Notes));
  // Slot 0 is the parser's "small" and slot 1 its "large".
  LoadIcon(D, sis16, ADesc.Icons[0]);
  LoadIcon(D, sis48, ADesc.Icons[1]);
  for (const PropertyDesc& C : ADesc.Colors)
    AddProperty(Skin->Colors(), C);
  for (const PropertyDesc& P : ADesc.Properties)
    AddProperty(Skin->Properties(), P);
  // Groups, elements and properties are added in the order of their first mention in the
  // description, since the parser updates a repeated name in place.
  for (const GroupDesc& G : ADesc.Groups) {
    TkxSkinControlGroup* Group = Skin->AddGroup(ToString(G.Name));
    for (const ElementDesc& E : G.Elements) {
      TkxSkinElement* El = Group->AddElement(ToString(E.Name));
      El->SetColor(ToColor(E.Color));
      El->SetAlpha(static_cast<Byte>(E.Alpha));
      El->SetTextColor(ToColor(E.TextColor));
      SetRect(El->ContentOffset(), E.ContentOffset);
      El->MinSize()->SetSize(TSize(E.MinSize[0], E.MinSize[1]));
      ApplyBorders(El->Borders(), E.Borders);
      ApplyImage(El->Image(), E.Image);
      ApplyImage(El->Glyph(), E.Glyph);
      for (const PropertyDesc& P : E.Properties)
        AddProperty(El->Properties(), P);
    }
    for (const PropertyDesc& P : G.Properties)
      AddProperty(Group->Properties(), P);
  }
  Skin->EndUpdate();
  return Skin.release();
}

std::vector<std::uint8_t> SaveSkin(TkxSkin* ASkin) {
  TOwned<TMemoryStream> S = MakeOwned<TMemoryStream>();
  ASkin->SaveToStream(S.get());
  // Copied out because the stream's memory goes away with S.
  const auto* Bytes = static_cast<const std::uint8_t*>(S->Memory());
  return std::vector<std::uint8_t>(Bytes, Bytes + S->Size());
}

std::vector<std::uint8_t> CompileSkin(const SkinDesc& ADesc) {
  // Takes over the pointer from BuildSkin, so the skin is also freed when saving raises.
  TOwned<TkxSkin> Skin(BuildSkin(ADesc));
  return SaveSkin(Skin.get());
}

} // namespace skinc
