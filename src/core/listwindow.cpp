#include "core/listwindow.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"

#include <QCheckBox>
#include <QLineEdit>

namespace listwindow {

List::List(Parts parts) : parts_(std::move(parts)) {}

bool List::hasRows() const { return ui::hasRows(data()); }

void List::prepare()
{
    if (parts_.nameBox) parts_.nameBox->clear();
    if (parts_.showDisabled) parts_.showDisabled->setChecked(false);
    filter(false);
    reopen();
}

void List::reopen(const QString& field, const QVariant& value)
{
    db::DataSet& ds = data();
    ds.close();
    ds.open();
    if (!field.isEmpty() && !value.toString().isEmpty()) ds.locate(field, value, true);
    if (parts_.grid) parts_.grid->setDataSet(&ds);
    if (parts_.layout) parts_.layout();
}

void List::filter(bool withName)
{
    db::RowFilter extra = parts_.condition ? parts_.condition() : db::RowFilter{};
    const bool enabledOnly = !parts_.flagField.isEmpty() && parts_.showDisabled && !parts_.showDisabled->isChecked();
    db::RowFilter fixed;
    if (enabledOnly || extra) {
        fixed = [enabledOnly, extra, flag = parts_.flagField](const db::DataSet& ds, const db::Row& row) {
            if (enabledOnly) {
                const int i = ds.fieldIndex(flag);
                if (i >= 0 && i < row.size() && row[i].toLongLong() != 0) return false;
            }
            return !extra || extra(ds, row);
        };
    }
    const QString name = withName && parts_.nameBox ? parts_.nameBox->text() : QString();
    ui::ApplyTextFilter(data(), parts_.nameFields, name, std::move(fixed));
}

void List::toggleFlag()
{
    if (parts_.flagField.isEmpty() || !hasRows()) return;
    db::DataSet& ds = data();
    // A refused change is not left pending in the row, where the next
    // filter or close would try to post it again.
    if (!ui::guarded([&] { ui::invertFlag(ds, parts_.flagField); }) && ds.editing()) ds.cancel();
}

bool List::removeCurrent(const QString& question, const std::function<void(db::DataSet&)>& remove)
{
    if (!hasRows()) return false;
    if (ui::messageBox(question, ui::MB_QUESTION) != ui::ID_OK) return false;
    return ui::guarded([&] {
        if (remove) remove(data());
        else data().remove();
    });
}

void List::close()
{
    db::DataSet& ds = data();
    ds.setFiltered(false);
    ds.close();
}

} // namespace listwindow
