// The packages of the catalogue and the working list of the package
// dialog (临时套餐明细). Widget-free; every routine throws db::Error.
#pragma once
#include <QPair>
#include <QString>
#include <QVector>

namespace db { class DataSet; }

namespace catalogue {
// A package as the dialog writes it (texts trimmed).
struct PackageRecord {
    QString code;       // 套餐编号
    QString name;       // 套餐名称
    double price = 0;   // 售价
    int days = 0;       // 有效期(天)
    QString remark;     // 备注
};
// One line, as 临时套餐明细 holds it.
struct PackageLine {
    QString itemNo;     // 项目编号
    QString itemName;   // 项目名称
    double listPrice = 0;  // 原价
    int count = 0;      // 服务次数
    double price = 0;   // 优惠价
    double total = 0;   // 合计
    int cycle = 0;      // 周期
    QString remark;     // 备注
};

// The current row of a package list.
PackageRecord CurrentPackage(const db::DataSet& list);
bool PackageCodeExists(const QString& code);
// The lines of the working list 临时套餐明细 in their order.
QVector<PackageLine> WorkingLines(const db::DataSet& lines);
// Writes a new package (add) or replaces a package's row and all its
// lines (change), all or nothing. 所包含的服务项目 becomes the names of
// the lines joined by ",". Nothing is written on a failure.
void SavePackage(const PackageRecord& r, bool add, const QVector<PackageLine>& lines);
// Empties 临时套餐明细 (its data set closed first).
void EmptyWorkingLines();
// Empties 临时套餐明细 and copies into it the package's lines whose
// service still exists (those the line grid can show); returns their
// number and the sum of their 合计.
QPair<int, double> LoadWorkingLines(const QString& code);
// Deletes the list's current package with its lines, all or nothing.
void DeleteCurrentPackage(db::DataSet& list);
}
