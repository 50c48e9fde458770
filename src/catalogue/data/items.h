// The catalogue's small registers: services, employees and beds, and the
// names their dialogs choose a category or a type from. Widget-free; every
// routine throws db::Error.
#pragma once
#include <QString>
#include <QStringList>

namespace db { class DataSet; }

namespace catalogue {

// One service as the dialog writes it (all texts already trimmed).
struct ServiceRecord {
    QString code;       // 项目编号
    QString name;       // 项目名称
    QString category;   // 所属类别, "" for none
    double price = 0;   // 单价
    double floorPrice = 0;  // 底价
    int minutes = 0;    // 服务时间(分钟)
    bool disabled = false;
    bool followUp = false;
    int followUpDays = 0;
    bool nursing = false;
    int nursingDays = 0;
    QString remark;
};
// The current row of a service list.
ServiceRecord CurrentService(const db::DataSet& list);
// True when a service of that code exists.
bool ServiceCodeExists(const QString& code);
// A new service: its points per item start switched off at 0.
void InsertService(const ServiceRecord& r);
// Every column but the code and the points per item, by code.
void UpdateService(const ServiceRecord& r);
// A service that a member still holds package uses of, or that a package
// lists, cannot go: its deletion would take away uses already paid for.
bool ServiceInUse(const QString& code);
// The service categories, in table order.
QStringList ServiceCategoryNames();

struct EmployeeRecord {
    QString code;    // 员工编号
    QString name;    // 员工姓名
    QString type;    // 员工类型, "" for none
    QString phone;   // 员工电话
    QString remark;  // 备注
};
EmployeeRecord CurrentEmployee(const db::DataSet& list);
bool EmployeeCodeExists(const QString& code);
// A new employee is never disabled.
void InsertEmployee(const EmployeeRecord& r);
// Name, type, phone and remark, by code.
void UpdateEmployee(const EmployeeRecord& r);
// The employee types, in table order.
QStringList EmployeeTypeNames();

struct BedRecord {
    QString seat;    // 座号
    QString remark;  // 备注
};
BedRecord CurrentBed(const db::DataSet& list);
bool SeatExists(const QString& seat);
void InsertBed(const BedRecord& r);
void UpdateBed(const BedRecord& r);

} // namespace catalogue
