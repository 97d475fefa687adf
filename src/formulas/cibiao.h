#pragma once
// The vocabulary of formula text: the parameter word table CanshuCibiao (Chinese parameter
// words to terms over the columns of Lishi), the category words ZhongleiCibiao of each
// edition, and the text helpers AsReplace and Selection_Sort.
#include <QString>

#include <cstdint>
#include <vector>

#include "app/edition.h"

namespace formulas {

// The category of a word that no list holds.
constexpr int16_t kNoCategory = 88;

// Every occurrence of word in text replaced by replacement; after each replacement the search
// starts again from the beginning of the text. The text argument holds the result as well.
// word must not be empty, and replacement must not contain word.
QString AsReplace(QString& text, const QString& word, const QString& replacement);

// Sorts values[1..] in place: the non-zero values end in ascending order in the places that
// did not hold 0; every 0 keeps its place, and element 0 is never touched.
void Selection_Sort(std::vector<int16_t>& values);

// The parameter word table applied, row by row in its fixed order, to the expression part of a
// formula text. orderLetter (ShunxuZimu, "L" or "D"; any text is taken as it is) stands before
// the position in the position words. bolYear and bolDqkj choose the variants of the issue words.
QString CanshuCibiao(const QString& text, const QString& orderLetter, bool bolYear, bool bolDqkj);

// The two category word lists of an edition: the words after "下期" of a kill/keep tail, and the
// three characters after the order letter of a header.
enum class CategoryWords { Tail, Header };

// The category 0..15 that the word names in the edition's list, or kNoCategory (88).
int16_t ZhongleiCibiao(app::Banben banben, CategoryWords list, const QString& word);

// Caption of the main window's category button maType (0..15) in the edition: the category
// word that the program itself writes into the headers and tails of formula texts.
QString categoryCaption(app::Banben banben, int maType);

}  // namespace formulas
