// The printed lists and the deposit ticket of products, stock and
// deposits: A4 portrait list layouts over a window's data set as
// filtered, each filled by its window before the preview.
#pragma once
#include "platform/report/report.h"
#include "stock/data/notes.h"

#include <QString>

namespace db { class DataSet; }

// "产品基本信息": the product list (the products window and the stock list).
class TcpxxreportForm {
public:
    TcpxxreportForm();
    report::Report& Prepare(const db::DataSet* list);
    report::Report QuickRep1;
};

// "库存变动明细": the change log; "当前库存" prints the stock before each change.
class TkcbdmxreportForm {
public:
    TkcbdmxreportForm();
    report::Report& Prepare(const db::DataSet* log, const QString& from, const QString& to);
    report::Report QuickRep1;
};

// "入库单据" / "出库单据": the notes of a note query.
class TrkhzdjreportForm {
public:
    explicit TrkhzdjreportForm(stock::NoteKind kind);
    report::Report& Prepare(const db::DataSet* notes, const QString& from, const QString& to);
    report::Report QuickRep1;
};

// "入库单明细查询表" / "出库单明细查询表": the note lines of a note query.
class TrkhzmxreportForm {
public:
    explicit TrkhzmxreportForm(stock::NoteKind kind);
    report::Report& Prepare(const db::DataSet* lines, const QString& from, const QString& to);
    report::Report QuickRep1;
};

// "寄存商品单": the deposit ticket over the ticket's items.
class TtjjcreportForm {
public:
    TtjjcreportForm();
    report::Report& Prepare(const db::DataSet* items, const QString& number, const QString& card,
                            const QString& name, const QString& phone);
    report::Report QuickRep1;
};

// "商品寄存记录" and "商品取出记录": the two lists of the deposits window.
class TspjcreportForm {
public:
    TspjcreportForm();
    report::Report& Prepare(const db::DataSet* deposits);
    report::Report QuickRep1;
};

class TspqcreportForm {
public:
    TspqcreportForm();
    report::Report& Prepare(const db::DataSet* takeOuts);
    report::Report QuickRep1;
};
