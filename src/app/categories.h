#pragma once
// The sixteen formula categories (MaType 0..15) and their captions per edition and per place: the
// one table of the category names that every window and formula text takes its captions from.
#include <QString>

#include "app/edition.h"

namespace app {

constexpr int kCategoryCount = 16;

// Where a caption stands. The places share the names of the special-number edition and differ in
// the first two categories and in category 14:
enum class CaptionPlace {
    // The category buttons Option1 of the main window and of the formula search window, the formula
    // grid's column 种类 and the category word of a formula text: categories 0 and 1 bear the
    // edition's names ("平特码" and "平特肖" in the 平特 edition ...).
    CategoryButtons,
    // The plan labels Label4 of the formula search window: category 0 as the edition names its
    // numbers ("特码", "平特码" or "平码"), 1 "生肖" in every edition, 14 "半单双".
    PlanLabels,
    // The category buttons Option1 of the parameter-condition search window: category 0 by the
    // edition ("特码", "平特码", "号码", "平码"), 1 "生肖" in every edition.
    ConditionSearch,
    // The tabs of the per-category breakdown window: category 0 "特码" ("平码" in the 平码 edition),
    // 1 "生肖" in every edition, 14 "半单双".
    BreakdownTabs,
    // The category buttons of the position-value list window: category 0 "特码", "平特码" or, in the
    // 平位 and 平码 editions, "号码"; 1 "生肖" in every edition.
    PositionList,
};

// Caption of category k (0..15) in the edition at that place; empty for k outside 0..15.
QString categoryCaption(Banben banben, int k, CaptionPlace place = CaptionPlace::CategoryButtons);

}  // namespace app
