#pragma once
// frmGSGuolv "公式过滤设置窗口": the formula filter by statistic ranges.
#include <QDialog>

namespace tools {

class frmGSGuolv : public QDialog {
    Q_OBJECT
public:
    explicit frmGSGuolv(QWidget* parent = nullptr);
    // The program-wide instance, created on first use.
    static frmGSGuolv* instance();
};

}  // namespace tools
