#include "results/value_slots.h"

#include <algorithm>

#include "app/module1.h"
#include "calc/category_reading.h"

namespace results {

std::vector<ValueSlot> valueSlots(int cat)
{
    std::vector<ValueSlot> out;
    const app::Module1& m = app::m1();
    for (int s : calc::shownSlots(cat)) {
        ValueSlot v;
        v.tallyIndex = s;
        v.num = calc::slotNum(cat, s, m.intDsIni);
        v.name = valueName(cat, v.num);
        out.push_back(v);
    }
    // Rows by value number (段数 under a segment base of 1 puts slot 0, segment 7, last).
    std::stable_sort(out.begin(), out.end(), [](const ValueSlot& a, const ValueSlot& b) { return a.num < b.num; });
    return out;
}

QString valueName(int cat, int num) { return calc::valueName(cat, num, app::m1()).value_or(QString()); }

}  // namespace results
