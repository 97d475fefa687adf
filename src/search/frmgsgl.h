#pragma once
// frmGSGL "公式搜索设置以及搜索结果": the automatic formula search window.
#include <QDialog>

namespace search {

class frmGSGL : public QDialog {
    Q_OBJECT
public:
    explicit frmGSGL(QWidget* parent = nullptr);
    // The program-wide instance, created on first use.
    static frmGSGL* instance();
};

}  // namespace search
