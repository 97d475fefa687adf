#pragma once
// frmGscsSs "参数设置公式搜索": the parameter-condition search window.
#include <QDialog>

namespace tools {

class frmGscsSs : public QDialog {
    Q_OBJECT
public:
    explicit frmGscsSs(QWidget* parent = nullptr);
    // The program-wide instance, created on first use.
    static frmGscsSs* instance();
};

}  // namespace tools
