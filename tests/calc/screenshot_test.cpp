// The sort dialog drawn offscreen in the special-number and 平特 editions. The pictures are left
// in the temporary folder (frmgscsarr-tema.png, frmgscsarr-pingte.png) for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/module1.h"
#include "calc/frmgscsarr.h"

TEST(SortDialogScreenshot, EveryControlIsWhollyInsideTheClientArea)
{
    const struct {
        app::Banben banben;
        const char* file;
        QSize client;
    } editions[] = {
        {app::BanbenTema, "frmgscsarr-tema.png", QSize(434, 250)},
        {app::BanbenPingte, "frmgscsarr-pingte.png", QSize(442, 278)},
    };
    for (const auto& e : editions) {
        SCOPED_TRACE(e.file);
        app::resetModule1(e.banben);
        app::m1().intZhonglei = 1;
        calc::frmGsCsArr f;
        f.show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(f.size(), e.client);
        f.grab().save(QDir::temp().filePath(QString::fromLatin1(e.file)));

        const QRect client = f.rect();
        QList<QWidget*> controls{f.Label1, f.Text1, f.Command1};
        for (QGroupBox* g : f.Frame1) controls << g;
        for (auto* arr : {&f.Option1, &f.Option2, &f.Option3})
            for (QRadioButton* b : *arr) controls << b;
        for (QWidget* w : controls) {
            const QRect r(w->mapTo(&f, QPoint(0, 0)), w->size());
            EXPECT_TRUE(client.contains(r)) << w->objectName().toStdString();
            // Captions are not cut: each control is at least as wide as its text needs.
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
        }
        // The radio buttons of a frame lie inside it.
        for (int k = 0; k < 3; ++k) {
            const auto& arr = k == 0 ? f.Option1 : k == 1 ? f.Option2 : f.Option3;
            for (QRadioButton* b : arr) {
                EXPECT_TRUE(f.Frame1[k]->rect().contains(QRect(b->mapTo(f.Frame1[k], QPoint(0, 0)), b->size())));
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
            }
        }
        EXPECT_GE(f.Label1->width(), f.Label1->sizeHint().width());
        EXPECT_EQ(f.Text1->text(), e.banben == app::BanbenTema ? QStringLiteral("4") : QStringLiteral("1"));
    }
}
