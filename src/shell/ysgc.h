#pragma once
#include <memory>
#include <QWidget>

namespace Ui { class TysgcForm; }

// The borderless progress window of compaction and clean-up: its caption
// and text are set by whichever command shows it.
class TysgcForm : public QWidget {
    Q_OBJECT
public:
    explicit TysgcForm(QWidget* parent = nullptr);
    ~TysgcForm() override;
    // Shows the window (not modally) with the text and paints it at once,
    // since the work that follows holds the user interface.
    void ShowProgress(const QString& caption, const QString& text);
private:
    std::unique_ptr<Ui::TysgcForm> ui_;
};
