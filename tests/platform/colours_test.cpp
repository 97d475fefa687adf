// The program's colours: the contrast measure and the rule that shows a text colour readable on
// its background, over every text and back colour the windows use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/colours.h"
#include "platform/flexgrid.h"

using namespace platform;

namespace {

struct Named {
    quint32 value;
    const char* name;
};

// Every text colour the windows set, and the defaults of the grids and controls.
const std::vector<Named>& textColours()
{
    static const std::vector<Named> v = {
        {kBlackText, "black"},          {kWhiteText, "white"},       {kGreenText, "green"},
        {kRedText, "red"},              {kBlueText, "blue"},         {kMagentaText, "magenta"},
        {positionMark(1), "position 1"}, {positionMark(2), "position 2"}, {positionMark(3), "position 3"},
        {positionMark(4), "position 4"}, {positionMark(5), "position 5"}, {positionMark(6), "position 6"},
        {FlexGrid::kWindowText, "window text"}, {FlexGrid::kButtonText, "button text"},
    };
    return v;
}

// Every background a text stands on: the marks, the grids' cells and fixed cells, the windows.
const std::vector<Named>& backColours()
{
    static const std::vector<Named> v = {
        {kWhiteBack, "white"},           {kBlueMark, "blue mark"},        {kGreenMark, "green mark"},
        {kSpecialMark, "special number"}, {kMagentaButton, "export button"}, {positionMark(1), "position 1"},
        {positionMark(2), "position 2"},  {positionMark(3), "position 3"},  {positionMark(4), "position 4"},
        {positionMark(5), "position 5"},  {positionMark(6), "position 6"},  {FlexGrid::kButtonFace, "button face"},
        {FlexGrid::kWindowBackground, "window background"}, {0x80000000u | 4, "window"},
    };
    return v;
}

bool achromatic(const QColor& c) { return c.hslSaturation() == 0 || c.hslHue() < 0; }

int hueDistance(int a, int b)
{
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

}  // namespace

TEST(Colours, ContrastRatioIsTheRelativeLuminanceMeasure)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0, 255, 0), QColor(0, 255, 0)), 1.0, 1e-9);
    // The grey that just passes on white, pure green and pure blue on white.
    EXPECT_NEAR(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0, 255, 0), Qt::white), 1.37, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0, 0, 255), Qt::white), 8.59, 0.01);
}

// Whatever pair the windows use, the text is shown with contrast enough; a colour that already
// stands out is shown as it is; a coloured text keeps its hue, a grey one becomes black or white.
TEST(Colours, EveryTextOnEveryBackgroundIsShownReadableInItsOwnHue)
{
    for (const Named& t : textColours()) {
        for (const Named& b : backColours()) {
            SCOPED_TRACE(std::string(t.name) + " on " + b.name);
            const QColor text = vbColor(t.value), back = vbColor(b.value);
            const QColor shown = readableText(text, back);
            EXPECT_GE(contrastRatio(shown, back), kMinContrast);
            if (contrastRatio(text, back) >= kMinContrast) {
                EXPECT_EQ(shown, text);
            } else if (achromatic(text)) {
                EXPECT_TRUE(shown == QColor(Qt::black) || shown == QColor(Qt::white)) << shown.name().toStdString();
            } else if (!achromatic(shown)) {
                EXPECT_LE(hueDistance(shown.hslHue(), text.hslHue()), 3) << shown.name().toStdString();
            }
        }
    }
}

// The pairs whose meaning lives in the colour: the marks stay what they were, only as far from
// the background as reading needs.
TEST(Colours, MarkedTextsKeepTheirMeaning)
{
    const QColor white(Qt::white);
    // Green text on white is a darker green, and as light as reading allows.
    const QColor green = readableText(vbColor(kGreenText), white);
    EXPECT_EQ(green.red(), 0);
    EXPECT_EQ(green.blue(), 0);
    EXPECT_LT(green.green(), 160);
    EXPECT_LT(contrastRatio(QColor(0, green.green() + 8, 0), white), kMinContrast);
    // On the dark blue of positions 1 and 2, black text turns white; green marks stay bright green.
    for (int i : {1, 2}) {
        EXPECT_EQ(readableText(Qt::black, vbColor(positionMark(i))), white) << i;
        EXPECT_EQ(readableText(QColor(0, 255, 0), vbColor(positionMark(i))), QColor(0, 255, 0)) << i;
    }
    // The special number's red carries both white text and the green mark as they are.
    EXPECT_EQ(readableText(white, vbColor(kSpecialMark)), white);
    EXPECT_EQ(readableText(QColor(0, 255, 0), vbColor(kSpecialMark)), QColor(0, 255, 0));
    // Red and magenta texts on a button face are a deeper red and magenta.
    const QColor face = vbColor(FlexGrid::kButtonFace);
    const QColor red = readableText(vbColor(kRedText), face), magenta = readableText(vbColor(kMagentaText), face);
    EXPECT_GT(red.red(), 150);
    EXPECT_EQ(red.green() + red.blue(), 0);
    EXPECT_EQ(magenta.red(), magenta.blue());
    EXPECT_EQ(magenta.green(), 0);
}

TEST(Colours, ControlsTakeTheirTextColourReadableOnTheirOwnBackground)
{
    QRadioButton b(QStringLiteral("特码位"));
    setTextColour(&b, kRedText);
    const QColor shown = b.palette().color(QPalette::WindowText);
    EXPECT_GE(contrastRatio(shown, b.palette().color(b.backgroundRole())), kMinContrast);
    EXPECT_EQ(shown.green() + shown.blue(), 0);
    EXPECT_EQ(b.palette().color(QPalette::ButtonText), shown);

    // Measured on what the style paints behind it: inside a group box the panel is a shade darker
    // than the window's colour.
    QGroupBox frame(QStringLiteral("码位"));
    auto* inFrame = new QRadioButton(QStringLiteral("特码位"));
    (new QVBoxLayout(&frame))->addWidget(inFrame);
    setTextColour(inFrame, kRedText);
    frame.resize(160, 80);
    const QImage shot = frame.grab().toImage();
    QHash<QRgb, int> counts;
    const QRect r = inFrame->geometry();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++counts[shot.pixel(x, y)];
    QRgb painted = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(painted)) painted = it.key();
    EXPECT_GE(contrastRatio(inFrame->palette().color(QPalette::WindowText), QColor(painted)), kMinContrast)
        << QColor(painted).name().toStdString();

    const QString rule = textColourRule(kRedText);
    ASSERT_TRUE(rule.startsWith(QStringLiteral("color: #")));
    const QColor ruled(rule.mid(7));
    EXPECT_GE(contrastRatio(ruled, QPalette().color(QPalette::Window)), kMinContrast);
}

// On the style's own light palette and on a dark system palette alike.
TEST(Colours, DisabledTextsAreReadableOnWhatTheStylePaintsBehindThem)
{
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    for (auto [role, colour] : {std::pair{QPalette::Window, "#2a2a2a"}, {QPalette::Base, "#1e1e1e"},
                                {QPalette::Button, "#353535"}, {QPalette::WindowText, "#ffffff"},
                                {QPalette::Text, "#ffffff"}, {QPalette::ButtonText, "#ffffff"}})
        dark.setColor(role, QColor(colour));
    for (const auto& [name, palette] : {std::pair{"light", before}, {"dark", dark}}) {
        SCOPED_TRACE(name);
        QApplication::setPalette(palette);
        applyReadablePalette();
        const QPalette applied = QApplication::palette();
        // A box that takes no typing (the five-element window's year difference), alone and in a frame.
        QGroupBox frame(QStringLiteral("公式参数"));
        auto* inFrame = new QLineEdit(QStringLiteral("0"));
        (new QVBoxLayout(&frame))->addWidget(inFrame);
        QLineEdit alone(QStringLiteral("0"));
        for (QLineEdit* box : {inFrame, static_cast<QLineEdit*>(&alone)}) {
            box->setEnabled(false);
            QWidget* top = box->window();
            top->resize(160, 80);
            const QImage shot = top->grab().toImage();
            QHash<QRgb, int> counts;
            const QRect r(box->mapTo(top, QPoint(0, 0)), box->size());
            for (int y = r.top() + 3; y <= r.bottom() - 3; ++y)
                for (int x = r.left() + 3; x <= r.right() - 3; ++x) ++counts[shot.pixel(x, y)];
            QRgb painted = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > counts.value(painted)) painted = it.key();
            EXPECT_GE(contrastRatio(box->palette().color(QPalette::Disabled, QPalette::Text), QColor(painted)),
                      kMinContrast)
                << QColor(painted).name().toStdString();
        }
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            const QColor text = applied.color(QPalette::Disabled, role);
            // Still a grey, fainter than the texts of what can be used.
            EXPECT_EQ(text.red(), text.green());
            EXPECT_EQ(text.green(), text.blue());
            EXPECT_GT(std::abs(text.lightness() - applied.color(QPalette::Active, role).lightness()), 40);
            // Readable on every disabled background, and on the shade a frame paints behind it.
            for (QPalette::ColorRole back : {QPalette::Window, QPalette::Base, QPalette::Button}) {
                const QColor b = applied.color(QPalette::Disabled, back);
                for (const QColor& shade : {b, b.lightness() >= 128 ? b.darker(110) : b.lighter(110)})
                    EXPECT_GE(contrastRatio(text, shade), kMinContrast)
                        << text.name().toStdString() << " on " << shade.name().toStdString();
            }
        }
    }
    QApplication::setPalette(before);
}
