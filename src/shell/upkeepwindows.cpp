/*
 * Creates the backup, restore, compaction and clean-up windows, registers them and installs
 * openers for the four commands. The progress window and the folder picker are helpers passed to
 * the commands that use them, so they get no opener here.
 */
#include "shell/upkeepwindows.h"
#include "shell/backup.h"
#include "shell/restore.h"
#include "shell/selctdirectory.h"
#include "shell/sjql.h"
#include "shell/sjys.h"
#include "shell/ysgc.h"
#include "core/registry.h"
#include "platform/ui/modal.h"

void createUpkeepForms()
{
    // Compaction and clean-up share this one window and keep a bare pointer to it, so it has to
    // exist before they are built.
    auto* progress = new TysgcForm;
    auto* picker = new TselctdirectoryForm;
    auto* backup = new TbackupForm(picker);
    auto* restore = new TrestoreForm;
    auto* sjys = new TsjysForm(progress);
    auto* sjql = new TsjqlForm(progress);
    registry::addForm("TysgcForm", progress);
    registry::addForm("TselctdirectoryForm", picker);
    registry::addForm("TbackupForm", backup);
    registry::addForm("TrestoreForm", restore);
    registry::addForm("TsjysForm", sjys);
    registry::addForm("TsjqlForm", sjql);
    // The dispatch table runs the rights check before each opener.
    registry::setOpener("TbackupForm", [backup] {
        // The window is reused, so its starting state is set again at each opening.
        backup->FormOpen();
        ui::showModal(backup);
    });
    registry::setOpener("TrestoreForm", [restore] {
        restore->FormOpen();
        ui::showModal(restore);
    });
    registry::setOpener("TsjysForm", [sjys] { ui::showModal(sjys); });
    registry::setOpener("TsjqlForm", [sjql] { ui::showModal(sjql); });
}
