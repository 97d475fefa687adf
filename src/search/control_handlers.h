#pragma once
// The small handlers of the search window that keep its state in step with the controls: the
// tuning's sample count, the category buttons, the plan's target meaning and
// its running total.
#include "search/search_settings.h"
#include "search/search_state.h"
#include "search/search_window.h"

namespace search {

// HScroll2 change: Text7 follows the scroll bar.
void hScroll2Change(SearchControls& c, int value);
// Option1(index) chosen: the current category, its bounds of the kill/keep half in Text1(0..9),
// its stored element count (storedElementCount) in Text2, HScroll1 and intYuanshu.
void option1GotFocus(SearchState& s, SearchControls& c, SearchSettings& settings, GsglLogic& logic, int index);
// The style sheet of a plan label Label4(k) of colour label4Colour[k]: none for the design
// colour, else the colour as readable on the window.
QString label4StyleSheet(int colour);
// Option4(index) click: the meaning of the plan's targets, then the total again.
void option4Click(SearchState& s, SearchControls& c, int index);
// Text5 loses the focus: intFanganXinzeng and Label6 from the targets and Label5.
void text5LostFocus(SearchState& s, SearchControls& c);

// The window's engine: a TimerEngine whose events read the controls first and show the boxes of
// the candidate, the found list and the plan after. Also connects the handlers above.
class frmGSGL;
std::unique_ptr<SearchEngine> windowEngine(frmGSGL& form);
void connectEngineHandlers(frmGSGL& form);

}  // namespace search
