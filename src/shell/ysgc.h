#pragma once
#include "ui_ysgc.h"
#include <QWidget>

// The borderless progress window of compaction and clean-up: its caption
// and text are set by whichever command shows it.
class TysgcForm : public QWidget, public Ui::TysgcForm {
    Q_OBJECT
public:
    explicit TysgcForm(QWidget* parent = nullptr);
    // Shows the window (not modally) with the text and paints it at once,
    // since the work that follows holds the user interface.
    void ShowProgress(const QString& caption, const QString& text);
};
