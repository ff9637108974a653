// Rich text measuring and drawing, the rich-edit side: the rich-text signature, screen twips, how a text
// is loaded, the hidden control's set-up, and formatting page by page on a device context.
#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Graphics.h"
#include "platform/runtime/Owned.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/kxRichText.h"

namespace {

TEST(RichText, SignatureUnitsAndLoading) {
  EXPECT_TRUE(kxIsRichText(u"{\\rtf1 x}"));
  EXPECT_FALSE(kxIsRichText(u"{\\RTF1 x}"));
  EXPECT_FALSE(kxIsRichText(u"{\\rt"));
  EXPECT_FALSE(kxIsRichText(u" {\\rtf1 x}"));
  EXPECT_EQ(kxPixelsToTwips(96), 1440);
  EXPECT_EQ(kxPixelsToTwips(1), 15);
  EXPECT_EQ(kxPixelsToTwips(-7), -105);

  auto helper = MakeOwned<TkxRichTextHelper>();
  TRichEdit* edit = helper->RichEdit();
  ASSERT_TRUE(edit->HandleAllocated());
  EXPECT_EQ(GetParent(edit->Handle()), gxMessageWindow()->Handle());
  EXPECT_EQ(SendMessageW(edit->Handle(), EM_GETEVENTMASK, 0, 0), 0);

  // Rich text goes through the ANSI code page (its escapes carry the rest); plain text keeps every
  // character, and the signature in capitals is shown literally.
  kxRichLoadFromString(edit->Lines(), u"{\\rtf1 caf\\'e9 \\b \\u937?\\b0}");
  EXPECT_EQ(edit->Text(), u"caf\u00e9 \u03a9");
  EXPECT_EQ(edit->Runs().size(), 2u);
  kxRichLoadFromString(edit->Lines(), u"{\\RTF1 \u03a9 \\b x}");
  EXPECT_EQ(edit->Text(), u"{\\RTF1 \u03a9 \\b x}");
  EXPECT_TRUE(edit->Runs().empty());
}

TEST(RichText, FormatsTheWholeTextOneInchAfterAnother) {
  auto helper = MakeOwned<TkxRichTextHelper>();
  TRichEdit* edit = helper->RichEdit();
  auto bitmap = MakeOwned<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetSize(300, 100);
  HDC dc = bitmap->Canvas()->Handle();
  auto measure = [&](const String& AText, const TRect& R) {
    kxRichLoadFromString(edit->Lines(), AText);
    Integer height = -1;
    kxDrawRichEdit(dc, R, edit, 0, -1, true, height);
    return height;
  };
  EXPECT_EQ(measure(u"", TRect(0, 0, 280, 0)), 0);
  const Integer line = measure(u"{\\rtf1 one}", TRect(0, 0, 280, 0));
  EXPECT_GT(line, 8);
  EXPECT_LT(line, 30);
  // Forty lines are several inches: the heights of the one-inch pages add up, wherever R lies.
  String many = u"{\\rtf1 ";
  for (Integer i = 0; i < 40; ++i)
    many += u"line " + IntToStr(i) + u"\\par ";
  const Integer tall = measure(many + u"}", TRect(0, 0, 280, 0));
  EXPECT_GT(tall, 2 * 96);
  EXPECT_NEAR(tall, 40 * line, 40);
  EXPECT_EQ(measure(many + u"}", TRect(13, 50, 293, 50)), tall);
  // A range from the middle measures only its own lines; drawing answers no height.
  Integer part = -1;
  const Integer line30 = 10 * 7 + 20 * 8; // "line 0" .. "line 29", each with its one-character break
  kxDrawRichEdit(dc, TRect(0, 0, 280, 0), edit, line30, -1, true, part);
  EXPECT_NEAR(part, 10 * line, 10);
  Integer drawn = -1;
  kxDrawRichEdit(dc, TRect(0, 0, 280, 100), edit, 0, -1, false, drawn);
  EXPECT_EQ(drawn, 0);
}

} // namespace
