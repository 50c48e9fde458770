#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TcztcForm; }

// "充值提成": adds or modifies one amount bracket of the top-up or the
// renewal commission; the bracket is written at "确定".
class TcztcForm : public QDialog {
    Q_OBJECT
public:
    explicit TcztcForm(QWidget* parent = nullptr);
    ~TcztcForm() override;

    int BracketKind = 0;      // 1 top-up brackets, 2 renewal brackets
    bool AddMode = false;
    qint64 BracketId = 0;     // 编号 of the bracket modified; 0 when adding

    void PrepareAdd(int kind);
    void PrepareModify(int kind, qint64 id, double from, double to, double rate);

    void Edit3Exit();
    void BitBtn1Click();

Q_SIGNALS:
    // The bracket that a refused range overlaps, so its list can show it.
    void overlapFound(qint64 bracketId);

private:
    std::unique_ptr<Ui::TcztcForm> ui_;
};
