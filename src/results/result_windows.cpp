#include "results/result_windows.h"

namespace results {

// The ranking windows are not built yet: a calculation's result stays in Module1.
void showNumberRanking(bool) {}
void showValueRanking(bool) {}

}  // namespace results
