#include "search/control_handlers.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>

#include "platform/choice.h"
#include "platform/colours.h"
#include "platform/vb.h"
#include "search/frmgsgl.h"
#include "search/scheduler.h"
#include "verify/verification.h"

namespace search {

void hScroll2Change(SearchControls& c, int value)
{
    c.hScroll2 = value;
    c.text7 = QString::number(value);
}

void option1GotFocus(SearchState& s, SearchControls& c, SearchSettings& settings, GsglLogic& logic, int index)
{
    if (index < 0 || index > 15) return;
    s.intDqZhonglei = static_cast<int16_t>(index);
    const int half = killIndex(s.bolSsKill);
    for (int b = 0; b < 10; ++b) c.text1[static_cast<size_t>(b)] = verify::singleText(s.sglGsFanwei[index][b][half]);
    logic.hScroll1Change(storedElementCount(settings, index));
}

void option4Click(SearchState& s, SearchControls& c, int index)
{
    c.option4Baoyou = index == 0;
    s.bolBaoyou = c.option4Baoyou;
    text5LostFocus(s, c);
}

void text5LostFocus(SearchState& s, SearchControls& c) { planTotal(s, c); }

QString label4StyleSheet(int colour)
{
    return colour == kLabelDefault ? QString() : platform::textColourRule(quint32(colour));
}

namespace {

// The boxes a timer event changes, shown without touching the others (typing elsewhere goes on).
void showProgress(frmGSGL& f)
{
    const SearchControls& c = f.controls();
    auto set = [](QLineEdit* e, const QString& t) {
        if (e->text() != t) e->setText(t);
    };
    set(f.Text3, c.text3);
    set(f.Text4, c.text4);
    if (f.Text11->text() != c.text11) {
        f.Text11->setText(c.text11);
        f.Text11->setCursorPosition(0);   // the line from its start
    }
    for (size_t j = 0; j < 16; ++j) set(f.Text1[j], c.text1[j]);
    if (f.List1->count() < c.list1.size()) {
        f.List1->addItems(c.list1.mid(f.List1->count()));
        f.List1->scrollToBottom();
    }
    // The plan search moves to the next category by code: the category's handler is the user's.
    if (c.option1 >= 0 && !f.Option1[static_cast<size_t>(c.option1)]->isChecked()) {
        const QSignalBlocker quiet(f.Option1[static_cast<size_t>(c.option1)]);
        f.Option1[static_cast<size_t>(c.option1)]->setChecked(true);
    }
    for (size_t k = 0; k < 16; ++k) {
        const QString sheet = label4StyleSheet(c.label4Colour[k]);
        if (f.Label4[k]->styleSheet() != sheet) f.Label4[k]->setStyleSheet(sheet);
    }
}

class FocusFilter : public QObject {
public:
    FocusFilter(frmGSGL& form) : QObject(&form), f_(form) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            for (QLineEdit* t : f_.Text5)
                if (o == t) {
                    f_.readControls();
                    text5LostFocus(f_.state(), f_.controls());
                    f_.showControls();
                }
        return false;
    }

private:
    frmGSGL& f_;
};

}  // namespace

std::unique_ptr<SearchEngine> windowEngine(frmGSGL& form)
{
    auto engine = std::make_unique<TimerEngine>(form.state(), form.controls());
    frmGSGL* f = &form;
    engine->beforeEvent = [f] { f->readControls(); };
    engine->afterEvent = [f] { showProgress(*f); };
    engine->append = [f] {
        f->readControls();
        f->logic().command3();
        f->showControls();
    };
    return engine;
}

void connectEngineHandlers(frmGSGL& f)
{
    frmGSGL* form = &f;
    QObject::connect(f.HScroll2, &QScrollBar::valueChanged, &f, [form](int v) {
        form->readControls();
        hScroll2Change(form->controls(), v);
        form->Text7->setText(form->controls().text7);
    });
    // The plan's target meaning and the category buttons: however the user chooses, once per
    // choice; a choice that showControls() makes is none of the user's.
    for (int i = 0; i < 2; ++i)
        platform::onChosen(f.Option4[static_cast<size_t>(i)], &f, [form, i] {
            if (form->showing()) return;
            form->readControls();
            option4Click(form->state(), form->controls(), i);
            form->showControls();
        });
    for (int k = 0; k < 16; ++k)
        platform::onChosen(f.Option1[static_cast<size_t>(k)], &f, [form, k] {
            if (form->showing()) return;
            form->readControls();
            option1GotFocus(form->state(), form->controls(), editionSettings(), form->logic(), k);
            form->showControls();
        });
    // One line each: the list lays out its lines without measuring every one (it grows by
    // thousands while a search with loose bounds runs).
    f.List1->setUniformItemSizes(true);
    auto* filter = new FocusFilter(f);
    for (QLineEdit* t : f.Text5) t->installEventFilter(filter);
}

}  // namespace search
