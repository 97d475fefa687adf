#pragma once
// The five-element table of Wxset.mdb as the five-element window shows, rotates and saves it.
// Element indices 0..4 are 金 木 水 火 土; -1 stands for a number without a choice.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace platform {
class Database;
}

namespace app {

using WxBoxes = std::array<int, 50>;  // entries 1..49

struct WxTable {
    WxBoxes wx;                 // element index of each number as stored, -1 where no row
    std::optional<int> year;    // the year that the table describes (table Year)
};

// Reads WxSetting and Year, and sets intHmWx(Num) = Wx + intWxIni for every row read.
WxTable loadWxTable(platform::Database& db);

// The year difference that the rotation applies: the lunar year of the current issue less the
// table's base year. The issue counts in the previous lunar year while its serial is at most the
// year's entry of intChunjie.
int wxYearDifference(int32_t currentIssue, int baseYear);

// The boxes rotated by d years from the table as last loaded or saved (intHmWx less intWxIni):
// box n shows the element of the number d places before n, counted cyclically over 1..49.
WxBoxes rotateWx(int d);

// Stores the boxes and the base year in one transaction: every row of WxSetting takes its box's
// element (a number without a choice keeps its stored element), table Year takes year. Then
// intHmWx, the base year intWxYear and the element number sets follow the saved table. Nothing
// changes when the save fails; the reason is returned.
std::optional<QString> saveWxTable(platform::Database& db, const WxBoxes& boxes, int year);

}  // namespace app
