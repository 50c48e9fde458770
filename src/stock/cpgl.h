#pragma once
#include "platform/ui/periodbar.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TcpglForm; }
class QMenu;
class TcpxxForm;
class TcpxxreportForm;
class TkcbdmxreportForm;
namespace listwindow { class List; }
namespace stock { class ChangeLogView; }

// "产品管理": the product list (tab "产品基本信息") and the stock change log
// (tab "库存变动明细").
class TcpglForm : public QDialog {
    Q_OBJECT
public:
    explicit TcpglForm(TcpxxForm* editor, QWidget* parent = nullptr);
    ~TcpglForm() override;

    QString PeriodStart, PeriodEnd;

    // The opener's preparation: filters reset, enabled products, today's
    // change log, the first tab. Throws db::Error.
    bool Prepare();

    void SpeedButton1Click();   // 添加
    void SpeedButton2Click();   // 修改
    void SpeedButton3Click();   // 删除
    void SpeedButton4Click();   // 库存明细
    void SpeedButton5Click();   // 打印
    void BitBtn1Click();        // 查询
    void N4Click();             // 禁用
    void reject() override;

private:
    ui::PeriodBar bar() const;

    std::unique_ptr<Ui::TcpglForm> ui_;
    TcpxxForm* editor_;
    QMenu* PopupMenu1;
    std::unique_ptr<listwindow::List> list_;
    std::unique_ptr<stock::ChangeLogView> log_;
    std::unique_ptr<TcpxxreportForm> report_;
    std::unique_ptr<TkcbdmxreportForm> logReport_;
};
