#pragma once
#include "platform/ui/periodbar.h"
#include "stock/data/notes.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TrkcxForm; }
namespace db { class DataSet; }
class TrkhzdjreportForm;
class TrkhzmxreportForm;

// "入库查询": the stock-in notes of a period with the lines of the note
// clicked, or all their lines; TckcxForm ("出库查询") is its stock-out twin.
class TrkcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TrkcxForm(QWidget* parent = nullptr);
    ~TrkcxForm() override;

    QString PeriodStart, PeriodEnd;

    // Today's notes and lines, no filter, the notes page. Throws db::Error.
    bool Prepare();
    void BitBtn1Click();        // 查询
    void ComboBox1Change();     // the type alone
    void DBGrid1CellClick();    // the lines of the note clicked
    void SpeedButton1Click();   // 打印
    void reject() override;

protected:
    TrkcxForm(stock::NoteKind kind, QWidget* parent);

private:
    void query(const QString& from, const QString& to);
    void applyFilters(bool withNumber);
    void showNoteLines();
    void layoutNotes();
    void layoutLines();
    db::DataSet& notes() const;
    db::DataSet& lines() const;
    QString side() const;
    ui::PeriodBar bar() const;

    std::unique_ptr<Ui::TrkcxForm> ui_;
    stock::NoteKind kind_;
    std::unique_ptr<TrkhzdjreportForm> notesReport_;
    std::unique_ptr<TrkhzmxreportForm> linesReport_;
};

// "出库查询"
class TckcxForm : public TrkcxForm {
    Q_OBJECT
public:
    explicit TckcxForm(QWidget* parent = nullptr);
};
