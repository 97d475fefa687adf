#include "calc/frmgscsarr.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

#include "app/frmmain.h"
#include "app/module1.h"
#include "app/uifonts.h"
#include "calc/run_opening.h"
#include "calc/sort_clause.h"
#include "platform/vb.h"

namespace calc {

namespace {

// Default keep limit by category, special-number and 平位 editions.
constexpr std::array<int, 16> kKeepLimit{16, 4, 1, 3, 2, 1, 1, 1, 2, 2, 1, 1, 2, 4, 1, 3};

const std::array<QString, 5> kCaptions{
    QStringLiteral("码均正确率"),   QStringLiteral("码均最大连错"), QStringLiteral("码均最大连对"),
    QStringLiteral("码均最后连错"), QStringLiteral("码均最后连对"),
};

// Client area in twips, at 15 twips a pixel.
constexpr int kTwipsPerPixel = 15;

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The digit filter of text that reaches the box other than by a key: pasted, dropped, composed by
// an input method. Every character but 0..9 is dropped, as the key filter drops it when typed.
class DigitsOnly : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        QString digits;
        int before = 0;   // digits left of the cursor
        for (int i = 0; i < input.size(); ++i) {
            if (!isAsciiDigit(input[i])) continue;
            digits += input[i];
            if (i < pos) ++before;
        }
        input = digits;
        pos = before;
        return Acceptable;
    }
};

QPointer<frmGsCsArr>& slot()
{
    static QPointer<frmGsCsArr> s;
    return s;
}

}  // namespace

int defaultKeepLimit(app::Banben banben, int intZhonglei)
{
    if (banben == app::BanbenPingte || banben == app::BanbenPingma) return intZhonglei == 0 ? 3 : 1;
    if (intZhonglei < 0 || intZhonglei > 15) return -1;
    return kKeepLimit[static_cast<size_t>(intZhonglei)];
}

int16_t keepLimitOf(const QString& text)
{
    const double v = platform::vb::roundHalfEven(platform::vb::val(text));
    if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(v);
}

frmGsCsArr::frmGsCsArr(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGsCsArr"));
    setWindowTitle(QStringLiteral("公式排序设置"));
    const bool tema = app::m1().intBanben == app::BanbenTema;
    setFixedSize((tema ? 6510 : 6630) / kTwipsPerPixel, (tema ? 3750 : 4170) / kTwipsPerPixel);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 10);
    outer->setSpacing(10);
    auto* frames = new QHBoxLayout;
    frames->setSpacing(8);
    const QString frameCaptions[3] = {QStringLiteral("第一排序"), QStringLiteral("第二排序"), QStringLiteral("第三排序")};
    std::array<QRadioButton*, 5>* arrays[3] = {&Option1, &Option2, &Option3};
    const char* arrayNames[3] = {"Option1", "Option2", "Option3"};
    const int initial[3] = {0, 2, 4};
    for (int f = 0; f < 3; ++f) {
        Frame1[f] = new QGroupBox(frameCaptions[f], this);
        Frame1[f]->setObjectName(QStringLiteral("Frame1_%1").arg(f));
        auto* column = new QVBoxLayout(Frame1[f]);
        column->setContentsMargins(10, 6, 6, 6);
        for (int i = 0; i < 5; ++i) {
            QRadioButton* b = new QRadioButton(kCaptions[size_t(i)], Frame1[f]);
            b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(arrayNames[f])).arg(i));
            b->setProperty("Tag", kSortColumns[size_t(i)]);
            (*arrays[f])[size_t(i)] = b;
            column->addWidget(b);
        }
        (*arrays[f])[size_t(initial[f])]->setChecked(true);
        frames->addWidget(Frame1[f]);
    }
    outer->addLayout(frames, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    Label1 = new QLabel(QStringLiteral("设置需要保留的项目个数限额(少于或等于)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(QStringLiteral("20"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(app::songti(12));
    Text1->setFixedWidth(56);
    Command1 = new QPushButton(QStringLiteral("确定(&O)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // No default button: Enter in the box does not confirm the dialog.
    Command1->setAutoDefault(false);
    Command1->setDefault(false);
    bottom->addWidget(Label1);
    bottom->addWidget(Text1);
    bottom->addStretch(1);
    bottom->addWidget(Command1);
    outer->addLayout(bottom);

    // The digit filter of the special-number edition, for keys and for any other way in.
    if (tema) {
        Text1->installEventFilter(this);
        Text1->setValidator(new DigitsOnly(Text1));
    }
    connect(Command1, &QPushButton::clicked, this, &frmGsCsArr::Command1_Click);
}

frmGsCsArr* frmGsCsArr::instance()
{
    QPointer<frmGsCsArr>& s = slot();
    if (!s) s = new frmGsCsArr(app::mainWindow());
    return s;
}

void frmGsCsArr::Form_Activate()
{
    const int limit = defaultKeepLimit(app::m1().intBanben, app::m1().intZhonglei);
    if (limit >= 0) Text1->setText(QString::number(limit));
}

void frmGsCsArr::Command1_Click()
{
    app::Module1& m = app::m1();
    const int16_t limit = keepLimitOf(Text1->text());
    if (limit < 0 || limit > valueCount) {
        tellCalc(keepLimitOutOfRangeText(Text1->text(), valueCount), windowTitle());
        Text1->setFocus();
        Text1->selectAll();
        return;
    }
    m.intBaoliu = limit;
    const std::array<QRadioButton*, 5>* arrays[3] = {&Option1, &Option2, &Option3};
    for (size_t k = 0; k < 3; ++k)
        for (QRadioButton* b : *arrays[k])
            if (b->isChecked()) {
                m.strPaixu[k] = b->property("Tag").toString();
                m.bolPaixuDesc[k] = true;   // every key descending, the miss runs too
            }
    accept();   // hides the window; it stays loaded with the user's selection
}

void frmGsCsArr::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

bool frmGsCsArr::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // A key that types a character other than a digit is dropped, Backspace and Enter
        // included; keys that type nothing (Delete, the arrows) still work, and so do the edit
        // shortcuts, whose text reaches the box through the validator's digit filter.
        const bool shortcut = k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Copy) ||
                              k->matches(QKeySequence::Cut) || k->matches(QKeySequence::SelectAll) ||
                              k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo);
        const bool types = !shortcut && (!k->text().isEmpty() || k->key() == Qt::Key_Backspace ||
                                         k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
        const bool digit = k->text().size() == 1 && isAsciiDigit(k->text()[0]);
        if (types && !digit) return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool showSortDialog(int valueCount)
{
    frmGsCsArr* f = frmGsCsArr::instance();
    f->valueCount = valueCount;
    const bool ok = f->exec() == QDialog::Accepted;
    // Closed with the close box: the window is unloaded, and the next show makes it afresh.
    if (!ok) delete slot().data();
    return ok;
}

}  // namespace calc
