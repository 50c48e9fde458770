/*
 * Builds the printed member list. The constructor sets up the title and columns once, and Prepare
 * binds a data set and refreshes the count, so it can be called again for another list. The
 * returned reference points into this object, which must outlive its use.
 */
#include "members/hyxxreport.h"
#include "platform/db/db.h"

using report::Column;
using report::Format;

ThyxxreportForm::ThyxxreportForm()
{
    const QVector<Column> columns = {
        {QStringLiteral("会员卡号"), QStringLiteral("会员卡号"), 22},
        {QStringLiteral("会员姓名"), QStringLiteral("会员姓名"), 22},
        {QStringLiteral("性别"), QStringLiteral("性别"), 10, Qt::AlignHCenter | Qt::AlignVCenter},
        {QStringLiteral("会员类型"), QStringLiteral("会员类型"), 20},
        {QStringLiteral("会员生日"), QStringLiteral("会员生日"), 18},
        {QStringLiteral("到期日期"), QStringLiteral("到期日期"), 22, Qt::AlignLeft | Qt::AlignVCenter, Format::Date},
        {QStringLiteral("联系电话"), QStringLiteral("联系电话"), 28},
        {QStringLiteral("备    注"), QStringLiteral("备注"), 0},
    };
    QuickRep1 = report::Report::makeList(QStringLiteral("会员基本信息"), nullptr, columns);
}

report::Report& ThyxxreportForm::Prepare(const db::DataSet* list)
{
    QuickRep1.setDataSet(list);
    // A null or closed list gives a count of 0 instead of being asked for its records.
    QuickRep1.setText(QStringLiteral("Summary"),
                      QStringLiteral("记录数：") + QString::number(list && list->isOpen() ? list->recordCount() : 0));
    return QuickRep1;
}
