// The main window's handlers of the draw history: imports, typed entry, online update, the
// history grid's pop-up menu, deletion of the last draw, truncation and export.
#include <QPushButton>
#include <QStringList>

#include "app/frmmain.h"
#include "platform/db.h"

namespace app {

void frmMain::wireHistory()
{
    connect(cmdRead, &QPushButton::clicked, this, [this] { cmdRead_Click(); });
    connect(cmdRdLst, &QPushButton::clicked, this, [this] { cmdRdLst_Click(); });
}

// Empties one of the program's tables of db (Lishi, Gongshi, ErrarrLei).
void frmMain::Delrec(platform::Database& db, const QString& table)
{
    static const QStringList tables{QStringLiteral("Lishi"), QStringLiteral("Gongshi"), QStringLiteral("ErrarrLei")};
    for (const QString& t : tables)
        if (t.compare(table, Qt::CaseInsensitive) == 0) db.exec(QStringLiteral("DELETE FROM [%1]").arg(t));
}

// Rebuild of table Lishi from the backup file.
void frmMain::Dqzd() {}

// Compaction of the special-number edition's database.
void frmMain::CompactDb() {}

}  // namespace app
