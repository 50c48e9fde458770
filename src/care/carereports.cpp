/*
 * Lays out three printed lists of customer care and hands each back as a filled report. Two forms
 * build their columns once in the constructor and only exchange the rows in Prepare; the reminder
 * list is built anew on each Prepare, because the caller names one of its fields. The returned
 * reference points to the form's own QuickRep1, so the form must outlive its use, and the next
 * Prepare changes the same report.
 */
#include "care/carereports.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

using report::Column;

namespace {
// The last step of each Prepare. A null list prints a count of 0.
void count(report::Report& r, const db::DataSet* list)
{
    r.setDataSet(list);
    r.setText(QStringLiteral("Summary"), QStringLiteral("记录数：") + QString::number(list ? list->recordCount() : 0));
}
}

// Each column gives its heading, then the field it reads. Three headings differ from their fields,
// 消费项目, 消费日期 and 回访内容, so a renamed field in the list must be followed here in the second place.
ThyxfhfreportForm::ThyxfhfreportForm()
{
    QuickRep1 = report::Report::makeList(QStringLiteral("会员消费回访"), nullptr,
                                         {{QStringLiteral("会员卡号"), QStringLiteral("会员卡号"), 20},
                                          {QStringLiteral("会员姓名"), QStringLiteral("会员姓名"), 18},
                                          {QStringLiteral("消费项目"), QStringLiteral("服务项目"), 22},
                                          {QStringLiteral("消费日期"), QStringLiteral("哪天做的"), 40},
                                          {QStringLiteral("回访日期"), QStringLiteral("回访日期"), 22},
                                          {QStringLiteral("回访内容"), QStringLiteral("回访描述"), 0},
                                          {QStringLiteral("回访员工"), QStringLiteral("回访员工"), 22}},
                                         {QPageLayout::Landscape});
}

report::Report& ThyxfhfreportForm::Prepare(const db::DataSet* list)
{
    count(QuickRep1, list);
    return QuickRep1;
}

ThyhfreportForm::ThyhfreportForm()
{
    QuickRep1 = report::Report::makeList(QStringLiteral("会员回访"), nullptr,
                                         {{QStringLiteral("会员卡号"), QStringLiteral("会员卡号"), 20},
                                          {QStringLiteral("会员姓名"), QStringLiteral("会员姓名"), 18},
                                          {QStringLiteral("联系电话"), QStringLiteral("联系电话"), 26},
                                          {QStringLiteral("回访日期"), QStringLiteral("回访日期"), 40},
                                          {QStringLiteral("回访描述"), QStringLiteral("回访描述"), 0},
                                          {QStringLiteral("回访员工"), QStringLiteral("回访员工"), 18}});
}

report::Report& ThyhfreportForm::Prepare(const db::DataSet* list)
{
    count(QuickRep1, list);
    return QuickRep1;
}

// The layout must be assigned first, since that replaces the whole report, and with it any text,
// alignment or rows set before.
report::Report& ThytxreportForm::Prepare(const db::DataSet* list, const QString& timeField)
{
    report::ListOptions o;
    // The name asked for here is the one the loop and setText below look for, so all three must
    // stay the same.
    o.titleSlots = {QStringLiteral("PrintTime")};
    QuickRep1 = report::Report::makeList(QStringLiteral("会员提醒查询"), nullptr,
                                         {{QStringLiteral("会员卡号"), QStringLiteral("会员卡号"), 24},
                                          {QStringLiteral("会员姓名"), QStringLiteral("会员姓名"), 22},
                                          {QStringLiteral("联系电话"), QStringLiteral("联系电话"), 30},
                                          {QStringLiteral("提醒时间"), timeField, 40},
                                          {QStringLiteral("提醒内容"), QStringLiteral("提醒内容"), 0}},
                                         o);
    for (report::BandType b : {report::BandType::PageHeader, report::BandType::Title})
        for (report::Item& item : QuickRep1.band(b).items)
            if (item.name == QStringLiteral("PrintTime")) item.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The time is that of Prepare, not of the printing itself. The trailing spaces hold the
    // right-aligned text off the edge.
    QuickRep1.setText(QStringLiteral("PrintTime"), QStringLiteral("打印日期：") +
                                                       text::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                                                       QStringLiteral("    "));
    count(QuickRep1, list);
    return QuickRep1;
}
