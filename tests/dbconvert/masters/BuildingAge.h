#pragma once
#include <ctime>
#include <string>

// The building age in months as the old search screens write it, ending before the comparison.
inline const std::string BuildingAge =
    "DATEDIFF('m',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月 = '' , '1900/01', IIF(LEN(西暦築年月) <> 7 ,'1900/01' "
    ",IIF(RIGHT(西暦築年月, 2) = '00', LEFT(西暦築年月, 4) & '/01' , 西暦築年月))),'YYYY/MM'),Now)";

// "yyyy/mm" of the month the given number of months before this one.
inline std::string MonthsAgo(int months) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int index = local.tm_year * 12 + local.tm_mon - months;
    return std::to_string(index / 12 + 1900) + "/" + (index % 12 < 9 ? "0" : "") + std::to_string(index % 12 + 1);
}
