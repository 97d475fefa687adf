/*
 * Returns a category's caption for an edition and place. Where a place has them, category 0 (and 1
 * on the category buttons) come from the edition's record, and category 14 takes a fixed word in
 * the plan labels and breakdown tabs. Every other case falls through to the shared table of
 * sixteen names.
 */
#include "app/categories.h"

namespace app {

QString categoryCaption(Banben banben, int k, CaptionPlace place)
{
    static const char16_t* const captions[kCategoryCount] = {
        u"特码", u"生肖", u"数头", u"数尾", u"数合", u"码单双", u"合单双", u"畜兽",
        u"半波", u"段数", u"大小", u"波色", u"五行", u"肖位", u"大小双", u"半头",
    };
    // A k outside 0..15 returns an empty string before the table is indexed.
    if (k < 0 || k >= kCategoryCount) return {};
    const Edition& e = edition(banben);
    switch (place) {
    case CaptionPlace::CategoryButtons:
        if (k == 0) return e.option1Caption0;
        if (k == 1) return e.option1Caption1;
        break;
    case CaptionPlace::PlanLabels:
        if (k == 0) return e.gsglLabel4Caption0;
        if (k == 14) return QStringLiteral("半单双");
        break;
    case CaptionPlace::ConditionSearch:
        if (k == 0) return e.gscsssOption1Caption0;
        break;
    case CaptionPlace::BreakdownTabs:
        if (k == 0 && banben == BanbenPingma) return QStringLiteral("平码");
        if (k == 14) return QStringLiteral("半单双");
        break;
    case CaptionPlace::PositionList:
        if (k == 0) return e.lslbOption1Caption0;
        break;
    }
    return QString::fromUtf16(captions[k]);
}

}  // namespace app
