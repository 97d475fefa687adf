#pragma once
// The sixteen formula categories (MaType 0..15) and their captions per edition: the captions of
// the category buttons Option1 and of the formula grid's column 种类.
#include <QString>

#include "app/edition.h"

namespace app {

constexpr int kCategoryCount = 16;
// Caption of category k (0..15) in the edition; categories 0 and 1 bear the edition's names.
QString categoryCaption(Banben banben, int k);

}  // namespace app
