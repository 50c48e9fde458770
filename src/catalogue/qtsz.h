#pragma once
#include "core/data/settings.h"
#include <QDate>
#include <QDialog>
#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <memory>

class QLineEdit;
class QWidget;

namespace Ui { class TqtszForm; }

// "其它设置": the system parameters, the points rules and the reminder
// look-ahead, one tab each with its own save and close.
class TqtszForm : public QDialog {
    Q_OBJECT
public:
    explicit TqtszForm(QWidget* parent = nullptr);
    ~TqtszForm() override;

    // The opening preparation: reloads the three rows into the controls
    // and shows the first tab. Throws db::Error when a table is missing.
    void LoadSettings();

    void NumberingClick();          // rule 1, for all four boxes
    void CheckBox5Click(bool on);   // rounding boxes exclude each other
    void CheckBox6Click(bool on);
    void CheckBox9Click();          // points switch
    void CheckBox12Click();         // doubling period
    void SpeedButton1Click();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void CloseClick();

    // Leaving a width box: empty or below 3 reads "3".
    static void WidthExit(QLineEdit* box);

private:
    bool pointsItemsAvailable_ = false;  // the per-item window exists
    bool checkNumbers(std::initializer_list<QLineEdit*> boxes, bool integers);
    void reportSaved(int rows);
    std::unique_ptr<Ui::TqtszForm> ui_;
};
