// Helpers shared by the sources of the calendar tables.
#pragma once

#include "ui/foundation/gxCalendarTables.h"

namespace gx_calendar {

// A number as the runtime's encoders take it; a value they cannot take becomes 0, which they reject.
Word ToWord(Int64 AValue);
// EncodeDate with range checks on the way in; EConvertError for an impossible date.
TDateTime EncodeDay(Int64 AYear, Int64 AMonth, Int64 ADay);
TDateTime TimeOfDate(const TgxDateTime& ADate);
void SetTimeOfDate(TgxDateTime& ADate, TDateTime AValue);
// A day (whole number) and a time of day as one value; before 1899-12-30 the time counts away from zero.
TDateTime ComposeDateTime(TDateTime ADay, TDateTime ATime);
// The moment a value stands for, on one scale: before 1899-12-30 the value's fraction counts forward
// from the start of the day while its whole part counts back.
double LinearTime(TDateTime AValue);
TgxDateTime MakeDate(Integer AEra, Integer AYear, Integer AMonth, Integer ADay, const TgxDateTime& ATime);
// The era of the Gregorian, Hijri and Hebrew tables: era -1, offset 0, years 1 to 9999.
TgxEra* NewDefaultEra();

} // namespace gx_calendar
