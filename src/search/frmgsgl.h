#pragma once
// frmGSGL "公式搜索设置以及搜索结果": the automatic formula search window. Its controls are
// indexed arrays named as the window's logic names them; every showing builds them afresh at their
// design state and runs the load. The handlers copy the controls into SearchControls, run the
// logic (search_window.h) and show the result. The window's variables (SearchState) outlive the
// window; closing it stops every activity of the engine.
#include <QDialog>

#include <array>
#include <memory>

#include "search/search_engine.h"
#include "search/search_state.h"
#include "search/search_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace search {

class frmGSGL : public QDialog {
    Q_OBJECT
public:
    explicit frmGSGL(QWidget* parent = nullptr);
    ~frmGSGL() override;
    // The program-wide instance, created on first use.
    static frmGSGL* instance();

    // The engine that runs the activities.
    SearchEngine& engine() { return *engine_; }

    SearchState& state() { return state_; }
    SearchControls& controls() { return controls_; }
    GsglLogic& logic() { return logic_; }
    // Copies the controls into controls() / shows controls() in the controls.
    void readControls();
    void showControls();
    // True while showControls() sets the controls: a choice made by it is no user's choice.
    bool showing() const { return showing_; }

    // --- controls ---
    std::array<QRadioButton*, 16> Option1{};
    std::array<QRadioButton*, 2> Option2{};
    QLineEdit* Text2 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QCheckBox*, 17> Check2{};
    std::array<QLineEdit*, 16> Text1{};
    std::array<QRadioButton*, 3> Option3{};
    std::array<QRadioButton*, 2> Option5{};
    QLineEdit* Text6 = nullptr;
    std::array<QRadioButton*, 2> Option6{};
    QScrollBar* HScroll2 = nullptr;
    QLineEdit* Text7 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    std::array<QLabel*, 12> Label1{};   // 0 and 11
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text11 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label1Tail = nullptr;       // "合格", the words of Label1(11) after Text4
    QLabel* Label3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command20 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command3 = nullptr;
    std::array<QRadioButton*, 2> Option4{};
    std::array<QLabel*, 16> Label4{};
    std::array<QLineEdit*, 16> Text5{};
    std::array<QLabel*, 16> Label5{};
    QLabel* Label7 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QCheckBox* chkAutApd = nullptr;

    // Closing the window (close box, Escape) stops every activity of the engine.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs a handler between readControls() and showControls().
    template <class F>
    void handle(F&& f);
    QGroupBox* buildLeft();
    QWidget* buildMiddle();
    QGroupBox* buildPlan();
    void stopActivities();

    SearchState& state_;
    SearchControls controls_;
    std::unique_ptr<SearchEngine> engine_;
    GsglLogic logic_;
    bool showing_ = false;
};

}  // namespace search
