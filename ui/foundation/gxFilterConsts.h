// The data filter's operator and caption words.
#pragma once

#include "platform/runtime/ResStrings.h"

// Declares the resource-string records behind the words a data filter shows: the comparison,
// pattern, list and range operators, the date periods, the and/or/not captions and the entries of
// a filter box. The header reserves no storage, so a name added here links only once a definition
// of the same name and type exists. A const object at namespace scope has internal linkage in C++
// unless it was declared extern, so the source that defines the records has to see these
// declarations or repeat extern.
extern const TResStringRec gxSFilterOperatorEqual, gxSFilterOperatorNotEqual, gxSFilterOperatorLess,
    gxSFilterOperatorLessEqual, gxSFilterOperatorGreater, gxSFilterOperatorGreaterEqual,
    gxSFilterOperatorLike, gxSFilterOperatorNotLike, gxSFilterOperatorBetween, gxSFilterOperatorNotBetween,
    gxSFilterOperatorInList, gxSFilterOperatorNotInList, gxSFilterOperatorYesterday, gxSFilterOperatorToday,
    gxSFilterOperatorTomorrow, gxSFilterOperatorLast7Days, gxSFilterOperatorLastWeek,
    gxSFilterOperatorLast14Days, gxSFilterOperatorLastTwoWeeks, gxSFilterOperatorLast30Days,
    gxSFilterOperatorLastMonth, gxSFilterOperatorLastYear, gxSFilterOperatorPast, gxSFilterOperatorThisWeek,
    gxSFilterOperatorThisMonth, gxSFilterOperatorThisYear, gxSFilterOperatorNext7Days,
    gxSFilterOperatorNextWeek, gxSFilterOperatorNext14Days, gxSFilterOperatorNextTwoWeeks,
    gxSFilterOperatorNext30Days, gxSFilterOperatorNextMonth, gxSFilterOperatorNextYear,
    gxSFilterOperatorFuture, gxSFilterAndCaption, gxSFilterOrCaption, gxSFilterNotCaption,
    gxSFilterBlankCaption, gxSFilterOperatorIsNull, gxSFilterOperatorIsNotNull, gxSFilterOperatorBeginsWith,
    gxSFilterOperatorDoesNotBeginWith, gxSFilterOperatorEndsWith, gxSFilterOperatorDoesNotEndWith,
    gxSFilterOperatorContains, gxSFilterOperatorDoesNotContain, gxSFilterBoxAllCaption,
    gxSFilterBoxCustomCaption, gxSFilterBoxBlanksCaption, gxSFilterBoxNonBlanksCaption;
// The name under which the set is registered with the resource-string repository.
extern const char16_t* const gxFilterConstsProductName;
