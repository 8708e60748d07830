#pragma once

struct sqlite3;

namespace jet::detail {

// The runtime's Format (value, pattern) and DateDiff (interval, date1, date2) as SQL functions, so
// that saved queries computing an age in months run: DateDiff('m', Format(…, 'YYYY/MM'), Now).
// DateDiff knows the intervals yyyy, q, m, y, d, h, n and s; a Null date gives Null. A date is a
// stored date, a date text, or a year and month ("2005/04", read as its first day).
void RegisterJetDateFunctions(sqlite3* db);

}  // namespace jet::detail
