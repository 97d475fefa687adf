#include "results/value_slots.h"

#include <algorithm>

#include "app/module1.h"
#include "platform/vb.h"

namespace results {

namespace {
const char* const kZodiac[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
const char* const kBanbo[6] = {"红双", "红单", "蓝双", "蓝单", "绿双", "绿单"};
const char* const kBose[3] = {"红", "蓝", "绿"};
const char* const kWuxing[5] = {"金", "木", "水", "火", "土"};
const char* const kDaxiaoshuang[4] = {"小双", "小单", "大双", "大单"};
const int kSlotCount[16] = {49, 12, 5, 10, 13, 2, 2, 2, 6, 7, 2, 3, 5, 12, 4, 10};
const int kFirstSlot[16] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0};

QString listed(const char* const* names, int count, int i)
{
    return i >= 0 && i < count ? QString::fromUtf8(names[i]) : QString();
}

QString pair(int v, const char* even, const char* odd)
{
    return QString::fromUtf8(platform::vb::mod(v, 2).value_or(0) == 0 ? even : odd);
}
}  // namespace

std::vector<ValueSlot> valueSlots(int cat)
{
    std::vector<ValueSlot> out;
    if (cat < 0 || cat > 15) return out;
    const app::Module1& m = app::m1();
    for (int i = 0; i < kSlotCount[cat]; ++i) {
        ValueSlot s;
        s.tallyIndex = kFirstSlot[cat] + i;
        // 段数 under a segment base other than 0: index 0 stands for the seventh segment.
        s.num = cat == 9 && m.intDsIni != 0 ? (i == 0 ? 7 : i) : s.tallyIndex;
        s.name = valueName(cat, s.num);
        out.push_back(s);
    }
    if (cat == 9 && m.intDsIni != 0)
        std::rotate(out.begin(), out.begin() + 1, out.end());
    return out;
}

QString valueName(int cat, int num)
{
    const app::Module1& m = app::m1();
    switch (cat) {
    case 0: case 2: case 3: case 4: case 9: case 13:
        return QString::number(num);
    case 1:
        for (int k = 0; k < 12; ++k)
            if (platform::vb::mod(m.intSx[size_t(k)], 12) == num) return QString::fromUtf8(kZodiac[k]);
        return {};
    case 5: return pair(num, "码双", "码单");
    case 6: return pair(num, "和双", "和单");
    case 7: return pair(num, "牲畜", "野兽");
    case 8: return listed(kBanbo, 6, num);
    case 10: return pair(num, "码小", "码大");
    case 11: return listed(kBose, 3, num - 1);
    case 12: return listed(kWuxing, 5, num - 1);
    case 14: return listed(kDaxiaoshuang, 4, num);
    case 15: {
        const int v = platform::vb::mod(num, 10).value_or(0);
        return QString::number(v / 2) + QStringLiteral("头") + pair(num, "双", "单");
    }
    default:
        return {};
    }
}

}  // namespace results
