/*
 * Runs a list window's cycle over the data set that setup_.list() returns at each call. prepare
 * resets the controls, sets the filter and reopens; later actions change the filter or the current
 * row, and close undoes the filter. The controls are read when the filter is built, so a changed
 * box counts only after filter runs again.
 */
#include "core/listwindow.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"

#include <QCheckBox>
#include <QLineEdit>

namespace listwindow {

List::List(Setup setup) : setup_(std::move(setup)) {}

bool List::hasRows() const { return ui::hasRows(data()); }

void List::prepare()
{
    if (setup_.nameBox) setup_.nameBox->clear();
    if (setup_.showDisabled) setup_.showDisabled->setChecked(false);
    // Set before the reopen, so that the rows are already filtered when the grid gets them.
    filter(false);
    reopen();
}

void List::reopen(const QString& field, const QVariant& value)
{
    db::DataSet& ds = data();
    ds.close();
    ds.open();
    if (!field.isEmpty() && !value.toString().isEmpty()) ds.locate(field, value, true);
    if (setup_.grid) setup_.grid->setDataSet(&ds);
    if (setup_.layout) setup_.layout();
}

void List::filter(bool withName)
{
    db::RowFilter extra = setup_.condition ? setup_.condition() : db::RowFilter{};
    const bool enabledOnly = !setup_.flagField.isEmpty() && setup_.showDisabled && !setup_.showDisabled->isChecked();
    db::RowFilter fixed;
    if (enabledOnly || extra) {
        // Captures copies, because the data set keeps using the filter after this call has
        // returned.
        fixed = [enabledOnly, extra, flag = setup_.flagField](const db::DataSet& ds, const db::Row& row) {
            if (enabledOnly) {
                const int i = ds.fieldIndex(flag);
                // A flag of 1 hides the row; 0, or a field the set does not have, leaves the
                // decision to the window's own condition.
                if (i >= 0 && i < row.size() && row[i].toLongLong() != 0) return false;
            }
            return !extra || extra(ds, row);
        };
    }
    const QString name = withName && setup_.nameBox ? setup_.nameBox->text() : QString();
    ui::ApplyTextFilter(data(), setup_.nameFields, name, std::move(fixed));
}

void List::toggleFlag()
{
    if (setup_.flagField.isEmpty() || !hasRows()) return;
    db::DataSet& ds = data();
    // A refused change is not left pending in the row, where the next
    // filter or close would try to post it again.
    if (!ui::guarded([&] { ui::invertFlag(ds, setup_.flagField); }) && ds.editing()) ds.cancel();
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
    // The data set belongs to the data module and outlives the window, so the filter must not stay
    // on it.
    ds.setFiltered(false);
    ds.close();
}

} // namespace listwindow
