/*
 * Defines the design texts of the bound boxes, the growth of the found list and the design state
 * of the controls.
 */
#include "search/search_state.h"

namespace search {

const std::array<const char*, 10> kText1Design = {"99", "100", "0", "1", "256", "32768", "0", "32768", "64", "32768"};

void FoundFormulas::add(const QString& gongshi, const QString& gongshiCN, int16_t zhonglei, bool kill)
{
    // A full list drops the formula. The pre-increment keeps entry 0 unused, so the first formula
    // lands in entry 1.
    if (full()) return;
    const size_t i = static_cast<size_t>(++intHegeCount);
    // All four arrays grow together to i + 1, so index i is valid in each.
    if (strHegeGongshi.size() <= i) {
        strHegeGongshi.resize(i + 1);
        strHegeGongshiCN.resize(i + 1);
        intHegeZhonglei.resize(i + 1);
        bolHegeKill.resize(i + 1);
    }
    strHegeGongshi[i] = gongshi;
    strHegeGongshiCN[i] = gongshiCN;
    intHegeZhonglei[i] = zhonglei;
    bolHegeKill[i] = kill;
}

// Only the count is reset; old entries stay in the vectors and are overwritten by later adds.
void FoundFormulas::clear() { intHegeCount = 0; }

SearchControls::SearchControls()
{
    check2.fill(1);
    // Only Text1(0..9) and Text1(15) get design texts; Text1(10..14) stay empty.
    for (size_t j = 0; j < kText1Design.size(); ++j) text1[j] = QString::fromLatin1(kText1Design[j]);
    text1[15] = kText15Design;
    label4Colour.fill(kLabelDefault);
}

}  // namespace search
