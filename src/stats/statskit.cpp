/*
 * Gives the statistics windows their common steps: running a query over whole days, moving the
 * till figures to and from labels, building row filters and composing report lines. The till
 * figures travel as a list of nineteen texts whose position alone says what each one is, so
 * figureTexts, the label numbers and the ticket captions must keep the same order.
 */
#include "stats/statskit.h"
#include "platform/text/text.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

namespace stats {

QString dayOf(const QDateEdit* e) { return text::dateText(e->date()); }

QString periodLine(const QString& caption, const QDateEdit* from, const QDateEdit* to)
{
    return caption + dayOf(from) + QStringLiteral(" 至 ") + dayOf(to);
}

void reopenDays(db::DataSet& ds, const QString& from, const QString& to, const QList<QPair<QString, QVariant>>& more)
{
    ds.close();
    // Both ends are included: with from equal to to, the range runs from the first to the last
    // second of that one day.
    ds.setParam(QStringLiteral("time1"), from + QStringLiteral(" 00:00:00"));
    ds.setParam(QStringLiteral("time2"), to + QStringLiteral(" 23:59:59"));
    for (const auto& [name, value] : more) ds.setParam(name, value);
    ds.open();
}

QStringList figureTexts(const TillFigures& f)
{
    // Six payment figures, seven bill figures, then six combined ones. The payment total at index
    // 5 goes to Label6, the bill total at index 12 to Label13.
    const double values[] = {f.payCash,       f.payAlipay,      f.payWeChat,     f.payCreditCard, f.payVoucher,
                             f.payTotal(),    f.billCash,       f.billStoredValue, f.billAlipay,  f.billWeChat,
                             f.billCreditCard, f.billVoucher,   f.billTotal(),   f.cash(),        f.storedValue(),
                             f.alipay(),      f.weChat(),       f.creditCard(),  f.voucher()};
    QStringList texts;
    for (double v : values) texts << text::moneyYuan(v);
    return texts;
}

void showFigures(QWidget* form, const QStringList& texts)
{
    // A missing label is skipped, and value(i) gives an empty text past the end of a short list.
    for (int i = 0; i < 19; ++i)
        if (auto* l = form->findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1))) l->setText(texts.value(i));
}

QStringList shownFigures(const QWidget* form)
{
    QStringList texts;
    for (int i = 0; i < 19; ++i) {
        auto* l = form->findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1));
        // A missing label still adds an empty text, so the figures after it keep their positions.
        texts << (l ? l->text() : QString());
    }
    return texts;
}

db::RowFilter fieldEquals(const QString& field, const QString& value)
{
    // Field and value are captured by copy because the filter runs after this call has ended. The
    // comparison is case-sensitive.
    return [field, value](const db::DataSet& ds, const db::Row& r) { return db::asText(r[ds.fieldIndex(field)]) == value; };
}

db::RowFilter fieldContains(const QString& field, const QString& typed)
{
    if (typed.isEmpty()) return {};
    return [field, typed](const db::DataSet& ds, const db::Row& r) {
        return db::containsText(r[ds.fieldIndex(field)], typed, Qt::CaseInsensitive);
    };
}

db::RowFilter bothFilters(db::RowFilter a, db::RowFilter b)
{
    // If both are empty the result is empty too, so no filter is made.
    if (!a) return b;
    if (!b) return a;
    return [a, b](const db::DataSet& ds, const db::Row& r) { return a(ds, r) && b(ds, r); };
}

void fillChoices(QComboBox* box, const QString& first, const QStringList& names)
{
    box->clear();
    if (!first.isEmpty()) box->addItem(first);
    box->addItems(names);
    // With neither a first entry nor names, nothing is selected.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

QString printDateLine()
{
    return QStringLiteral("打印日期：") + text::dateTimeText(text::now()) + QStringLiteral("  ");
}

QString printTimeLine()
{
    return QStringLiteral("打印时间：") + text::now().toString(QStringLiteral("yyyy-MM-dd hh:mm")) + QStringLiteral("    ");
}

} // namespace stats
