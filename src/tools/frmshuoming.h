#pragma once
// frmShuoming "说明": the parameter codes and their current values.
#include <QDialog>

namespace tools {

class frmShuoming : public QDialog {
    Q_OBJECT
public:
    explicit frmShuoming(QWidget* parent = nullptr);
    // The program-wide instance, created on first use.
    static frmShuoming* instance();
};

}  // namespace tools
