/*
 * Creates the catalogue's item windows once, registers them by name and sets the openers that run
 * FormShow as each list window is shown. A list window receives its dialog in the constructor, so
 * the dialog has to be created first. The other functions help the dialogs: they run the look-up
 * list editor for a combo box, select an entry by name and switch a field together with its
 * labels.
 */
#include "catalogue/itemwindows.h"
#include "catalogue/cwsz.h"
#include "catalogue/cwxx.h"
#include "catalogue/fwlbsz.h"
#include "catalogue/fwlbszs.h"
#include "catalogue/fwxmsz.h"
#include "catalogue/fwxmszs.h"
#include "catalogue/yggl.h"
#include "catalogue/ygxx.h"
#include "core/data/datamodule.h"
#include "core/services.h"
#include "core/registry.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/keys.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>

namespace catalogue {

// findText gives -1 for an unknown name, and that index clears the selection.
void selectName(QComboBox* box, const QString& name) { box->setCurrentIndex(box->findText(name)); }

void setSwitchedField(QWidget* field, std::initializer_list<QLabel*> labels, bool on)
{
    field->setEnabled(on);
    for (QLabel* l : labels) ui::setTextColour(l, on ? QColor(0, 0, 0) : QColor(128, 128, 128));
}

void createCatalogueItemForms()
{
    // One form stands for all eight, because they are created and registered together.
    if (registry::form("TfwxmszForm")) return;

    auto* fwlbszs = new TfwlbszsForm;
    auto* fwlbsz = new TfwlbszForm(fwlbszs);
    auto* fwxmszs = new TfwxmszsForm;
    auto* fwxmsz = new TfwxmszForm(fwxmszs);
    auto* ygxx = new TygxxForm;
    auto* yggl = new TygglForm(ygxx);
    auto* cwxx = new TcwxxForm;
    auto* cwsz = new TcwszForm(cwxx);

    registry::addForm("TfwlbszsForm", fwlbszs);
    registry::addForm("TfwlbszForm", fwlbsz);
    registry::addForm("TfwxmszsForm", fwxmszs);
    registry::addForm("TfwxmszForm", fwxmsz);
    registry::addForm("TygxxForm", ygxx);
    registry::addForm("TygglForm", yggl);
    registry::addForm("TcwxxForm", cwxx);
    registry::addForm("TcwszForm", cwsz);

    services::entries().editLookupList = editLookupList;

    // QPointer becomes null when the window is deleted, so an opener called after that returns
    // instead of using a dangling pointer. The two openers below rely on the same check.
    QPointer<TfwxmszForm> services(fwxmsz);
    registry::setOpener("TfwxmszForm", [services] {
        if (!services) return;
        registry::showPrepared(services, [services] {
            services->FormShow();
            return true;
        });
    });
    QPointer<TygglForm> employees(yggl);
    registry::setOpener("TygglForm", [employees] {
        if (!employees) return;
        registry::showPrepared(employees, [employees] {
            employees->FormShow();
            return true;
        });
    });
    QPointer<TcwszForm> beds(cwsz);
    registry::setOpener("TcwszForm", [beds] {
        if (!beds) return;
        registry::showPrepared(beds, [beds] {
            beds->FormShow();
            return true;
        });
    });
}

bool editLookupList(int listKind, QComboBox* target)
{
    auto* editor = registry::form<TfwlbszForm>("TfwlbszForm");
    if (!editor) return false;
    const std::optional<TfwlbszForm::Pick> pick = editor->Open(listKind);
    // Leaves before target is touched, so without a pick it keeps its entries and selection.
    if (!pick) return false;
    // A null target is allowed: the pick still returns true, with no box to refill.
    if (target) {
        target->clear();
        target->addItems(pick->names);
        // The first entry of that name, also when the list holds it twice.
        target->setCurrentIndex(target->findText(pick->picked));
    }
    return true;
}

} // namespace catalogue
