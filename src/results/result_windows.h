#pragma once
// How a calculation hands its result to the ranking windows. The tallies travel in Module1
// (intETrrcount ... for the numbers, intLeiETrrcount ... and intJsZhonglei for one category,
// intXxlbRows for the detail list); these calls store them, fill the window and show it.
namespace results {

// frmErrarr: FormActivate, shown modeless; its Command2 (detail list) visible when detailList.
void showNumberRanking(bool detailList);
// frmErrarrLei: FormActivate, shown modeless; its Command2 visible when detailList.
void showValueRanking(bool detailList);

}  // namespace results
