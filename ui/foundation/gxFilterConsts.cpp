/*
 * Defines the English texts of the data filter's operators and captions and makes them known by
 * name under one product. Each text is a constant record, and a callback pairs the address of each
 * record with its identifier as a string. A static object at the end hands the product name and
 * that callback to the resource string registry while the program starts up. The records come
 * before that object because statics in one source file are initialised from top to bottom.
 */
#include "ui/foundation/gxFilterConsts.h"

#include "ui/foundation/kxCore.h"

// The records live as long as the program, which lets the callback below hand out their addresses.
// A namespace-level const has internal linkage unless an earlier declaration says extern, so a new
// record needs such a declaration to be usable from other source files.
const TResStringRec gxSFilterOperatorEqual{u"equals"};
// Negated operators are complete phrases of their own, not "not" put in front of the positive
// text: "equals" becomes "does not equal", while "like" becomes "not like". Changing a positive
// text therefore leaves its negation as it was, and both need editing.
const TResStringRec gxSFilterOperatorNotEqual{u"does not equal"};
const TResStringRec gxSFilterOperatorLess{u"is less than"};
const TResStringRec gxSFilterOperatorLessEqual{u"is less than or equal to"};
const TResStringRec gxSFilterOperatorGreater{u"is greater than"};
const TResStringRec gxSFilterOperatorGreaterEqual{u"is greater than or equal to"};
const TResStringRec gxSFilterOperatorLike{u"like"};
const TResStringRec gxSFilterOperatorNotLike{u"not like"};
const TResStringRec gxSFilterOperatorBetween{u"between"};
const TResStringRec gxSFilterOperatorNotBetween{u"not between"};
const TResStringRec gxSFilterOperatorInList{u"in"};
const TResStringRec gxSFilterOperatorNotInList{u"not in"};
// The date operators are worded to follow a field name, as in "OrderDate is yesterday", so the
// verb belongs to the text.
const TResStringRec gxSFilterOperatorYesterday{u"is yesterday"};
const TResStringRec gxSFilterOperatorToday{u"is today"};
const TResStringRec gxSFilterOperatorTomorrow{u"is tomorrow"};
const TResStringRec gxSFilterOperatorLast7Days{u"is last 7 days"};
const TResStringRec gxSFilterOperatorLastWeek{u"is last week"};
// The 14-day and two-week operators are separate records with separate names, as are the 30-day
// and month ones; do not merge them as duplicates.
const TResStringRec gxSFilterOperatorLast14Days{u"is last 14 days"};
const TResStringRec gxSFilterOperatorLastTwoWeeks{u"is last two weeks"};
const TResStringRec gxSFilterOperatorLast30Days{u"is last 30 days"};
const TResStringRec gxSFilterOperatorLastMonth{u"is last month"};
const TResStringRec gxSFilterOperatorLastYear{u"is last year"};
const TResStringRec gxSFilterOperatorPast{u"is past"};
const TResStringRec gxSFilterOperatorThisWeek{u"is this week"};
const TResStringRec gxSFilterOperatorThisMonth{u"is this month"};
const TResStringRec gxSFilterOperatorThisYear{u"is this year"};
const TResStringRec gxSFilterOperatorNext7Days{u"is next 7 days"};
const TResStringRec gxSFilterOperatorNextWeek{u"is next week"};
const TResStringRec gxSFilterOperatorNext14Days{u"is next 14 days"};
const TResStringRec gxSFilterOperatorNextTwoWeeks{u"is next two weeks"};
const TResStringRec gxSFilterOperatorNext30Days{u"is next 30 days"};
const TResStringRec gxSFilterOperatorNextMonth{u"is next month"};
const TResStringRec gxSFilterOperatorNextYear{u"is next year"};
const TResStringRec gxSFilterOperatorFuture{u"is future"};
// These are bare words without a verb, unlike the operator texts around them.
const TResStringRec gxSFilterAndCaption{u"and"};
const TResStringRec gxSFilterOrCaption{u"or"};
const TResStringRec gxSFilterNotCaption{u"not"};
const TResStringRec gxSFilterBlankCaption{u"blank"};
// The identifier speaks of null but the user reads "is blank". It is also distinct from
// gxSFilterBlankCaption, which is "blank" alone, and from the "(Blanks)" entry further down.
const TResStringRec gxSFilterOperatorIsNull{u"is blank"};
const TResStringRec gxSFilterOperatorIsNotNull{u"is not blank"};
const TResStringRec gxSFilterOperatorBeginsWith{u"begins with"};
const TResStringRec gxSFilterOperatorDoesNotBeginWith{u"does not begin with"};
const TResStringRec gxSFilterOperatorEndsWith{u"ends with"};
const TResStringRec gxSFilterOperatorDoesNotEndWith{u"does not end with"};
const TResStringRec gxSFilterOperatorContains{u"contains"};
const TResStringRec gxSFilterOperatorDoesNotContain{u"does not contain"};
// The parentheses, and the dots in "(Custom...)", are part of the text itself, so a replacement
// text has to bring its own.
const TResStringRec gxSFilterBoxAllCaption{u"(All)"};
const TResStringRec gxSFilterBoxCustomCaption{u"(Custom...)"};
const TResStringRec gxSFilterBoxBlanksCaption{u"(Blanks)"};
const TResStringRec gxSFilterBoxNonBlanksCaption{u"(NonBlanks)"};

// This value, not the variable's name, is what the registration below passes as the product name.
const char16_t* const gxFilterConstsProductName = u"kxDataFilterStrings";

namespace {

// Must list every record defined above; at present the 50 definitions and 50 calls match one to
// one and in the same order. A record left out still compiles, but is not added to the product
// under its name. AProduct is used without a null check and is not owned here.
void AddResourceStringNames(TkxProductResourceStrings* AProduct) {
  // The name is an ordinary string literal that the compiler does not compare with the variable
  // beside it, so a typo or a mismatched pair goes unnoticed. When renaming a record, change both.
  AProduct->Add(u"gxSFilterOperatorEqual", &gxSFilterOperatorEqual);
  AProduct->Add(u"gxSFilterOperatorNotEqual", &gxSFilterOperatorNotEqual);
  AProduct->Add(u"gxSFilterOperatorLess", &gxSFilterOperatorLess);
  AProduct->Add(u"gxSFilterOperatorLessEqual", &gxSFilterOperatorLessEqual);
  AProduct->Add(u"gxSFilterOperatorGreater", &gxSFilterOperatorGreater);
  AProduct->Add(u"gxSFilterOperatorGreaterEqual", &gxSFilterOperatorGreaterEqual);
  AProduct->Add(u"gxSFilterOperatorLike", &gxSFilterOperatorLike);
  AProduct->Add(u"gxSFilterOperatorNotLike", &gxSFilterOperatorNotLike);
  AProduct->Add(u"gxSFilterOperatorBetween", &gxSFilterOperatorBetween);
  AProduct->Add(u"gxSFilterOperatorNotBetween", &gxSFilterOperatorNotBetween);
  AProduct->Add(u"gxSFilterOperatorInList", &gxSFilterOperatorInList);
  AProduct->Add(u"gxSFilterOperatorNotInList", &gxSFilterOperatorNotInList);
  AProduct->Add(u"gxSFilterOperatorYesterday", &gxSFilterOperatorYesterday);
  AProduct->Add(u"gxSFilterOperatorToday", &gxSFilterOperatorToday);
  AProduct->Add(u"gxSFilterOperatorTomorrow", &gxSFilterOperatorTomorrow);
  AProduct->Add(u"gxSFilterOperatorLast7Days", &gxSFilterOperatorLast7Days);
  AProduct->Add(u"gxSFilterOperatorLastWeek", &gxSFilterOperatorLastWeek);
  AProduct->Add(u"gxSFilterOperatorLast14Days", &gxSFilterOperatorLast14Days);
  AProduct->Add(u"gxSFilterOperatorLastTwoWeeks", &gxSFilterOperatorLastTwoWeeks);
  AProduct->Add(u"gxSFilterOperatorLast30Days", &gxSFilterOperatorLast30Days);
  AProduct->Add(u"gxSFilterOperatorLastMonth", &gxSFilterOperatorLastMonth);
  AProduct->Add(u"gxSFilterOperatorLastYear", &gxSFilterOperatorLastYear);
  AProduct->Add(u"gxSFilterOperatorPast", &gxSFilterOperatorPast);
  AProduct->Add(u"gxSFilterOperatorThisWeek", &gxSFilterOperatorThisWeek);
  AProduct->Add(u"gxSFilterOperatorThisMonth", &gxSFilterOperatorThisMonth);
  AProduct->Add(u"gxSFilterOperatorThisYear", &gxSFilterOperatorThisYear);
  AProduct->Add(u"gxSFilterOperatorNext7Days", &gxSFilterOperatorNext7Days);
  AProduct->Add(u"gxSFilterOperatorNextWeek", &gxSFilterOperatorNextWeek);
  AProduct->Add(u"gxSFilterOperatorNext14Days", &gxSFilterOperatorNext14Days);
  AProduct->Add(u"gxSFilterOperatorNextTwoWeeks", &gxSFilterOperatorNextTwoWeeks);
  AProduct->Add(u"gxSFilterOperatorNext30Days", &gxSFilterOperatorNext30Days);
  AProduct->Add(u"gxSFilterOperatorNextMonth", &gxSFilterOperatorNextMonth);
  AProduct->Add(u"gxSFilterOperatorNextYear", &gxSFilterOperatorNextYear);
  AProduct->Add(u"gxSFilterOperatorFuture", &gxSFilterOperatorFuture);
  AProduct->Add(u"gxSFilterAndCaption", &gxSFilterAndCaption);
  AProduct->Add(u"gxSFilterOrCaption", &gxSFilterOrCaption);
  AProduct->Add(u"gxSFilterNotCaption", &gxSFilterNotCaption);
  AProduct->Add(u"gxSFilterBlankCaption", &gxSFilterBlankCaption);
  // Lookup names follow the identifiers, not the wording: this one pairs "gxSFilterOperatorIsNull"
  // with the text "is blank".
  AProduct->Add(u"gxSFilterOperatorIsNull", &gxSFilterOperatorIsNull);
  AProduct->Add(u"gxSFilterOperatorIsNotNull", &gxSFilterOperatorIsNotNull);
  AProduct->Add(u"gxSFilterOperatorBeginsWith", &gxSFilterOperatorBeginsWith);
  AProduct->Add(u"gxSFilterOperatorDoesNotBeginWith", &gxSFilterOperatorDoesNotBeginWith);
  AProduct->Add(u"gxSFilterOperatorEndsWith", &gxSFilterOperatorEndsWith);
  AProduct->Add(u"gxSFilterOperatorDoesNotEndWith", &gxSFilterOperatorDoesNotEndWith);
  AProduct->Add(u"gxSFilterOperatorContains", &gxSFilterOperatorContains);
  AProduct->Add(u"gxSFilterOperatorDoesNotContain", &gxSFilterOperatorDoesNotContain);
  AProduct->Add(u"gxSFilterBoxAllCaption", &gxSFilterBoxAllCaption);
  AProduct->Add(u"gxSFilterBoxCustomCaption", &gxSFilterBoxCustomCaption);
  AProduct->Add(u"gxSFilterBoxBlanksCaption", &gxSFilterBoxBlanksCaption);
  AProduct->Add(u"gxSFilterBoxNonBlanksCaption", &gxSFilterBoxNonBlanksCaption);
}

// Nothing refers to this object by name; it exists for the effect of its constructor, so do not
// remove it as unused. Keep it below the records: moved above them, it could run before they are
// initialised. If this code is linked from a static library, the linker takes in the object file
// only when something else in it is referenced.
const TkxResourceStringsRegistration Registration(gxFilterConstsProductName, &AddResourceStringNames);

} // namespace
