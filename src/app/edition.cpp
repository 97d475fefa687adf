/*
 * Holds one fixed record per edition, in enum order, and returns the record for a Banben value.
 */
#include "app/edition.h"

namespace app {

const Edition& edition(Banben b)
{
    static const Edition editions[4] = {
        {BanbenTema, "formula", "ZRVTKQTM", "[特码版]", "特码", {"formula.mdb"}, "特码", "生肖", "特码", "特码", "特码"},
        {BanbenPingte, "trelmoor", "ZRVTKQPT", "[平特版]", "平特", {"trelmoor.mdb"}, "平特码", "平特肖", "平特码", "平特码", "平特码"},
        {BanbenPingwei, "pexlund", "ZRVTKQPM", "[平位版]", "平位",
         {"formula1.mdb", "formula2.mdb", "formula3.mdb", "formula4.mdb", "formula5.mdb", "formula6.mdb"},
         "平位码", "平位肖", "号码", "号码", "平码"},
        {BanbenPingma, "vandrel", "ZRVTKQPL", "[平码版]", "平码", {"vandrel.mdb"}, "平码", "平肖", "平码", "号码", "平码"},
    };
    // The mask & 3 keeps the index in 0..3, so a value of 6 reads entry 2, the 平位 record.
    return editions[static_cast<int>(b) & 3];
}

}  // namespace app
