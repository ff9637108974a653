// The text form of a component stream, both ways: people read and write forms and test fixtures in it,
// programs load the binary form.
//
//   object Form1: TForm1              "inherited" or "inline" instead of "object" for an inherited or an
//     Left = 10                       inline component, "inherited inline" for both; "[n]" after the class
//     Caption = 'Hello'#13#10'there'  gives the child position; a component without a name is written
//     Font.Name = 'Arial'             "object TClass". The header stays on one line.
//     Items.Strings = (
//       'one'
//       'two')
//     Options = [opA, opB]
//     Data = {
//       0A0B0C}
//     Columns = <
//       item [0]                      "[n]" only when the item carries its order index
//         Width = 20
//       end>
//     object Button1: TButton
//       OnClick = Button1Click
//     end
//   end
//
// Values:
//   integers   decimal with an optional '-'; read back with the smallest integer code that holds them.
//   floats     a decimal point or an exponent, written with the fewest digits that read back exactly. The
//              suffix keeps the stored kind: none = 10-byte extended, 's' = single, 'r' = 8-byte double,
//              'd' = date (a double), 'c' = currency (exact, at most four decimals). "+Inf", "-Inf",
//              "+NaN" and "-NaN" (with the same suffixes) stand for the values that are not numbers; a NaN
//              reads back as the quiet NaN of its sign, without any payload bits.
//   strings    quoted, '' for a quote; control characters, the unassigned places of code page 1252 and
//              characters outside it as #n (decimal UTF-16 code unit), pieces written next to each other
//              ('a'#13#10'b'); a long string is split over lines with " +". The stored kind follows the
//              text: a short 8-bit string when it fits code page 1252 and 255 characters, a long 8-bit
//              string when it fits 1252 but is longer, a UTF-16 string otherwise.
//   others     identifiers (dotted allowed: "Font", "Form2.Edit1"), True, False and nil (any case), Null
//              (any case; the null value of a property, an identifier inside a list), sets
//              in [ ], lists in ( ), binary data in { } as hex, collections in < >.
//
// The text is written as UTF-8; on reading, a byte-order mark chooses the encoding, else valid UTF-8 is
// read as UTF-8 and anything else as code page 1252. Binary to text to binary gives the same bytes for
// every stream written with the smallest integer codes and the string kinds above (what the component
// writer makes); other streams come back in that form, with extended values in their normal encoding and
// NaNs without payload.
//
// Both directions treat their input as untrusted: every length is checked against the bytes left, the
// nesting of components, lists and collections is limited to kMaxObjectTextDepth, and nothing is written
// to Output before the whole input has been converted.
#pragma once

#include <string_view>

#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"

// Bad text: the message names the line.
KX_EXCEPTION(EParserError, Exception)

inline constexpr int kMaxObjectTextDepth = 100;

// Converts one component (with its "TPF0" signature) from the position of Input, and leaves Input after it.
// A malformed or truncated stream, or a name that is not an identifier, raises EReadError naming the
// component, the property and the offset.
void ObjectBinaryToText(TStream* Input, TStream* Output);
// Converts the text from the position of Input to its end: one component, nothing but white space after
// it. Bad text raises EParserError.
void ObjectTextToBinary(TStream* Input, TStream* Output);
// Converts a form's text (as a program carries it in its source) and registers the binary form as the
// RCDATA resource AResName, which the form's class reads when it is made; the bytes are kept for the
// program's life. Bad text raises EParserError.
void RegisterFormTextResource(const char* AResName, std::string_view AText);
