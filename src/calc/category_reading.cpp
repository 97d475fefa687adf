#include "calc/category_reading.h"

#include "app/lookup.h"
#include "app/module1.h"

namespace calc {

namespace {

// Keep bound, listed slots, compared attribute, named by number.
constexpr CategoryEntry kCatalogue[kCategoryCount] = {
    {49, 1, 49, 'A', true},    // 特码
    {12, 0, 11, 'B', false},   // 生肖
    {5, 0, 4, 'E', true},      // 数头
    {10, 0, 9, 'F', true},     // 数尾
    {13, 1, 13, 'G', true},    // 数合
    {2, 0, 1, 'K', false},     // 码单双
    {2, 0, 1, 'L', false},     // 合单双
    {2, 0, 1, 'B', false},     // 畜兽
    {6, 0, 5, 'P', false},     // 半波
    {7, 0, 6, 'H', true},      // 段数
    {2, 0, 1, 'M', false},     // 大小
    {3, 1, 3, 'C', false},     // 波色
    {5, 1, 5, 'D', false},     // 五行
    {12, 1, 12, 'I', true},    // 肖位
    {4, 0, 3, 'N', false},     // 大小双
    {10, 0, 9, 'Q', false},    // 半头
};

// Remainder with the sign of the dividend, as the program's integer arithmetic has it.
int imod(int a, int b) { return a % b; }

QString pick(std::initializer_list<const char*> names, int i)
{
    if (i < 0 || i >= static_cast<int>(names.size())) return {};
    return QString::fromUtf8(names.begin()[i]);
}

}  // namespace

const CategoryEntry& categoryEntry(int maType) { return kCatalogue[maType]; }

std::vector<int> shownSlots(int maType)
{
    std::vector<int> out;
    if (!isCategory(maType)) return out;
    const CategoryEntry& e = kCatalogue[maType];
    for (int s = e.firstShown; s <= e.lastShown; ++s) out.push_back(s);
    return out;
}

int slotNum(int maType, int slot, int16_t dsIni)
{
    if (maType == maDuanshu && dsIni != 0 && slot == 0) return 7;
    return slot;
}

std::optional<int> slotOfNum(int maType, int num, int16_t dsIni)
{
    if (!isCategory(maType)) return std::nullopt;
    for (int s : shownSlots(maType))
        if (slotNum(maType, s, dsIni) == num) return s;
    return std::nullopt;
}

std::optional<QString> valueName(int maType, int num, const app::Module1& m)
{
    const bool even = imod(num, 2) == 0;
    switch (maType) {
    case maTema:
    case maShutou:
    case maShuwei:
    case maShuhe:
    case maDuanshu:
    case maXiaowei:
        return QString::number(num);
    case maShengxiao:
        for (int k = 0; k < 12; ++k)
            if (imod(m.intSx[static_cast<size_t>(k)], 12) == num) return app::strSxName[k];
        return std::nullopt;
    case maMaDanshuang: return even ? QStringLiteral("码双") : QStringLiteral("码单");
    case maHeDanshuang: return even ? QStringLiteral("和双") : QStringLiteral("和单");
    case maChushou: return even ? QStringLiteral("牲畜") : QStringLiteral("野兽");
    case maDaxiao: return even ? QStringLiteral("码小") : QStringLiteral("码大");
    case maBanbo: {
        const QString s = pick({"红双", "红单", "蓝双", "蓝单", "绿双", "绿单"}, num);
        return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
    }
    case maBose: {
        const QString s = pick({"红", "蓝", "绿"}, num - 1);
        return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
    }
    case maWuxing: {
        const QString s = pick({"金", "木", "水", "火", "土"}, num - 1);
        return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
    }
    case maDaxiaoshuang: {
        const QString s = pick({"小双", "小单", "大双", "大单"}, num);
        return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
    }
    case maBantou:
        return QString::number(imod(num, 10) / 2) + QStringLiteral("头") +
               (even ? QStringLiteral("双") : QStringLiteral("单"));
    default:
        return std::nullopt;
    }
}

std::optional<int> countedValue(int maType, int slot, const app::Module1& m)
{
    switch (maType) {
    case maShengxiao:
        for (int k = 0; k < 12; ++k)
            if (imod(m.intSx[static_cast<size_t>(k)], 12) == slot) return m.intSx[static_cast<size_t>(k)];
        return std::nullopt;
    case maMaDanshuang:
    case maHeDanshuang:
        // Even numbers are stored as 0, or as 1 under the 单0双1 setting.
        return m.bolDasSetup ? 1 - slot : slot;
    case maBanbo: {
        const int16_t colour[3] = {m.intBsHong, m.intBsLan, m.intBsLv};
        if (slot < 0 || slot > 5) return std::nullopt;
        return 2 * colour[slot / 2] + slot % 2;
    }
    case maBose: {
        const int16_t colour[3] = {m.intBsHong, m.intBsLan, m.intBsLv};
        if (slot < 1 || slot > 3) return std::nullopt;
        return colour[slot - 1];
    }
    case maWuxing: {
        const int16_t element[5] = {m.intWxJin, m.intWxMu, m.intWxShui, m.intWxHuo, m.intWxTu};
        if (slot < 1 || slot > 5) return std::nullopt;
        return element[slot - 1];
    }
    case maDuanshu: return slotNum(maType, slot, m.intDsIni);
    default: return slot;
    }
}

bool countsAsDomestic(int storedZodiacValue, const app::Module1& m)
{
    for (int k : {1, 6, 7, 9, 10, 11})
        if (m.intSx[static_cast<size_t>(k)] == storedZodiacValue) return true;
    return false;
}

}  // namespace calc
